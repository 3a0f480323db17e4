#include "dataentry/MarcoDatosNucleo.h"

#include <algorithm>
#include <cstring>

#include "dataentry/PlanDepart.h"
#include "dataentry/TablasModelo.h"
#include "engine/CompruebaAsig.h"
#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "engine/ErroresGeneracion.h"
#include "engine/SesionesAlDia.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Text.h"

namespace {

using plat::Cursor;
using plat::RecordView;

void Indexa(Cursor& t, const std::string& campo) {
  // A field without its own index leaves the table in its previous order.
  if (t.isOpen()) t.setIndexName(campo);
}

void Abre(Cursor& t) {
  if (!t.isOpen()) t.open();
}

std::string TextoDe(const RecordView& v, const char* campo) {
  return v.field(campo).asString();
}

// A whole decimal number and nothing else.
bool NumeroEntero(const std::string& texto, int& valor) {
  if (texto.empty() || texto.size() > 6) return false;
  valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
    valor = valor * 10 + (c - '0');
  }
  return true;
}

std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// The commit of an entity or connection tab: the whole lines table renumbered in the
// tab's order, then the checks of lines and pool.
void ConfirmaLineas(Pestana p, ServicioMarcoDatos& marco) {
  TDataMod& dm = *DataMod;
  VuelcaEdicion(dm.TablaAsigEstruct);
  dm.TablaAsig.close();
  dm.TablaAsig.open();
  marco.PonTablaActual(&dm.TablaAsig);
  Indexa(dm.TablaAsig, *CampoOrdenDe(p));
  dm.TablaAsigEstruct.close();
  marco.Renumerar();
  dm.TablaAsigEstruct.open();
  AsignaClav();
  if (p == Pestana::Profes) CompruebaEntidades("Prof", -1);
  if (p == Pestana::Grupos) CompruebaEntidades("Grup", -1);
  if (p == Pestana::Aulas) CompruebaEntidades("Aula", -1);
  CompletarAsigProf();
  CompruebaAsig();
  CompruebaAsigProf();
  if (p == Pestana::Profes || p == Pestana::Grupos) EscribirConex();
}

// Re-reads every row the table shows into the model with the row reader.
template <class Lector>
void ReleeFilas(Cursor& t, int32_t capacidad, Lector lee) {
  for (t.first(); !t.eof(); t.next()) {
    if (t.field("ID").isNull()) continue;
    const int32_t id = t.field("ID").asInt();
    if (EnRango(id, capacidad)) lee(t, id);
  }
}

template <class T>
int32_t Recuento(const T* tabla, int32_t capacidad) {
  int32_t ultimo = -1;
  for (int32_t i = 0; i < capacidad; ++i)
    if (tabla[i].id != Ninguno) ultimo = i;
  return ultimo + 1;
}

}  // namespace

void AbrirDatos(int tag) {
  if (!DataMod) return;
  TDataMod& dm = *DataMod;
  dm.CargaMasiva = dm.RecorriendoTablas = dm.Sincronizando = 0;
  // No check has looked at these data yet: a subject-line error of the data shown before
  // keeps no filter command of these off.
  HayErroresAsig = 0;
  for (Cursor* t : {&dm.TablaAsigProf, &dm.TablaConex, &dm.TablaDepart}) Abre(*t);
  CambiosSinComprobar = SoloPorComprobar;
  CambiosPestana = SoloPorComprobar;
  Abre(dm.TablaAsig);
  dm.TablaAsig.setFiltered(false);
  dm.TablaAsig.close();

  if (tag != 0) {
    for (Cursor* t :
         {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList, &dm.TablaGrup,
          &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList, &dm.TablaAsig, &dm.TablaAsigEstruct})
      Abre(*t);
    VentanasActivas = 0;
    LeerNomAsg();
    LeerProf();
    LeerGrup();
    LeerAula();
    LeerAsig();
    AsignaClav();
    // A name that a line read in between uses as its activity is now one.
    LeerNomAsg();
    LeerAsig();
    AsignaClav();
    EscribirAsig();
  } else {
    EscribirNomAsg();
    EscribirProf();
    EscribirGrup();
    EscribirAula();
    EscribirConex();
    EscribirAsig();
    EscribirAsigProf();
    EscribirAsigDepart();
  }
  for (Cursor* t : {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList,
                    &dm.TablaGrup, &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList,
                    &dm.TablaAsig, &dm.TablaAsigEstruct, &dm.TablaAsigProf, &dm.TablaConex})
    Abre(*t);
  // The numbers the rows keep while the window lives: in the order the tabs show them.
  const std::pair<Cursor*, const std::string*> ordenes[] = {
      {&dm.TablaNomAsg, &CampoOrdenNomAsg},
      {&dm.TablaAsig, &CampoOrdenAsig},
      {&dm.TablaAsigProf, &CampoOrdenAsigProf}};
  for (const auto& [t, campo] : ordenes) {
    Indexa(*t, *campo);
    RenumeraTabla(*t);
  }
  VaciaErrores();
  // Other data, or the same made anew: what stopped a run on them, or a plan refused on
  // them, is told by the next.
  OlvidaErroresGeneracion();
  OlvidaPlanRechazado();
  AjustaPanelErrores();
  Indexa(dm.TablaNomAsg, CampoOrdenNomAsg);
  VentanasActivas = 1;
}

void ConfirmarPestana(Pestana p, ServicioMarcoDatos& marco, const std::string& comentario) {
  if (!DataMod) return;
  TDataMod& dm = *DataMod;
  const int32_t erroresAntes = HayErrores;
  // A commit with nothing changed since the last one that found no error, or since the
  // data were read, changes nothing to save.
  const bool cambios = CambiosPestana == 1 || CambiosSinComprobar == 1;
  if (CambiosPestana == 1) DatosCambiadosTrasGeneracion();
  switch (p) {
    case Pestana::NomAsg:
      marco.PonTablaActual(&dm.TablaNomAsg);
      Indexa(dm.TablaNomAsg, CampoOrdenNomAsg);
      marco.Renumerar();
      AsignaClav();
      CompruebaNomAsig();
      break;
    case Pestana::Profes:
    case Pestana::Grupos:
    case Pestana::Aulas:
    case Pestana::Conex:
      ConfirmaLineas(p, marco);
      break;
    case Pestana::PGA:
      EscribirAsig();
      marco.PonTablaActual(&dm.TablaAsig);
      Indexa(dm.TablaAsig, CampoOrdenAsig);
      marco.Renumerar();
      AsignaClav();
      CompletarAsigProf();
      CompruebaAsig();
      CompruebaAsigProf();
      EscribirConex();
      break;
    case Pestana::Depart:
      // The rows' totals as their groups and hours give them, the last row typed too.
      TotalesDepart(dm.TablaAsigDepart, std::string());
      LeerAsigDepart();
      marco.PonTablaActual(&dm.TablaAsigDepart);
      Indexa(dm.TablaAsigDepart, CampoOrdenDepart);
      marco.Renumerar();
      break;
    case Pestana::Asig:
      if (Cursor* t = marco.TablaActual()) Indexa(*t, CampoOrdenAsig);
      dm.TablaAsigEstruct.close();
      marco.Renumerar();
      dm.TablaAsigEstruct.open();
      AsignaClav();
      CompletarAsigProf();
      CompruebaAsig();
      CompruebaAsigProf();
      EscribirConex();
      break;
    case Pestana::AsigProf:
      VuelcaEdicion(dm.TablaAsigProf);
      marco.PonTablaActual(&dm.TablaAsigProf);
      Indexa(dm.TablaAsigProf, CampoOrdenAsigProf);
      marco.Renumerar();
      AsignaClav();
      CompruebaAsigProf();
      break;
    case Pestana::Coment:
      ComentarioAlModelo(comentario);
      break;
    default:
      break;
  }
  if (HayErrores == 0) {
    CambiosSinComprobar = 0;
    if (cambios) DatosModificados = true;
  }
  if (CambiosPestana || CambiosSinComprobar) SolucionAlDia = 0;
  CambiosPestana = 0;
  if (HayErrores != erroresAntes) AjustaPanelErrores();
}

void ConfirmaYComprueba(Pestana confirmada, ServicioMarcoDatos& marco,
                        const std::string& comentario) {
  HayErrores = 0;
  ConfirmarPestana(confirmada, marco, comentario);
  ComprobarDatos();
}

namespace {

// The rows of each heading in the order of the rows they name, whichever record the
// check met first: a new error takes its place among the older ones. True when they were
// so already.
bool OrdenaPorFila(std::vector<FilaError>& filas) {
  bool ordenadas = true;
  auto desde = filas.begin();
  while (desde != filas.end()) {
    if (desde->linea < 0) {
      ++desde;
      continue;
    }
    auto hasta = std::find_if(desde, filas.end(), [](const FilaError& f) { return f.linea < 0; });
    auto menor = [](const FilaError& a, const FilaError& b) { return a.linea < b.linea; };
    if (!std::is_sorted(desde, hasta, menor)) {
      ordenadas = false;
      std::stable_sort(desde, hasta, menor);
    }
    desde = hasta;
  }
  return ordenadas;
}

}  // namespace

int ComprobarDatos() {
  // The checks do nothing while the windows are made anew: the list stays as it is.
  if (!VentanasActivas) return HayErrores;
  const bool cambios = CambiosSinComprobar == 1;
  const int32_t erroresAntes = HayErrores;
  VaciaErrores();
  int suma = 0;
  // In the order the check before generation lists them, so that the rows keep their
  // places after it.
  CompruebaNomAsig();
  suma += HayErrores;
  CompruebaAsig();
  suma += HayErrores;
  AsignaClav();
  CompletarAsigProf();
  CompruebaAsigProf();
  suma += HayErrores;
  for (const char* tipo : {"Grup", "Prof", "Aula"}) {
    CompruebaEntidades(tipo, -1);
    suma += HayErrores;
  }
  HayErrores = suma != 0 ? 1 : 0;
  if (HayErrores == 0) {
    CambiosSinComprobar = 0;
    // Checked data that nothing changed since the last check stay as saved.
    if (cambios) DatosModificados = true;
  }
  const int32_t errores = HayErrores;
  // What stopped a generation and stands still, each row naming what it finds where the
  // grids now show it; the heading goes with its last row.
  const std::vector<FilaError> generacion = ErroresGeneracionVigentes(errores != 0);
  // A refused department plan, on every tab until it is mended: its rows follow the
  // data's.
  const bool plan = ComprobarPlanRechazado();
  // Errors to see and reach as the data's are.
  if (plan || !generacion.empty()) HayErrores = 1;
  // While errors stand the timetables wait for them, and the list says so first.
  const bool sinActualizar = HayErrores && HorariosPorRehacer();
  std::vector<FilaError> datos = LeeFilasError();
  const bool ordenadas = OrdenaPorFila(datos);
  if (!generacion.empty() || sinActualizar || !ordenadas) {
    std::vector<FilaError> filas;
    if (sinActualizar) filas.push_back({TextoSinActualizar(), std::string(), -1, -1});
    if (!generacion.empty()) {
      filas.push_back({TextoDeMensaje("SErrores", "ERRORES:"), std::string(), -1, -1});
      filas.insert(filas.end(), generacion.begin(), generacion.end());
    }
    for (FilaError& f : datos) filas.push_back(std::move(f));
    ReescribeErrores(filas);
  }
  ListaErroresParcial = 0;
  if (HayErrores || HayErrores != erroresAntes) AjustaPanelErrores();
  return errores;
}

void LeerTablas(const std::string& comentario) {
  LeerNomAsg();
  LeerProf();
  LeerGrup();
  LeerAula();
  LeerAsig();
  LeerAsigProf();
  LeerAsigDepart();
  ComentarioAlModelo(comentario);
}

void ComentarioAlModelo(std::string_view texto) {
  std::memset(ComentarioGeneral, 0, sizeof ComentarioGeneral);
  const std::size_t n = std::min<std::size_t>(texto.size(), 1190);
  std::memcpy(ComentarioGeneral, texto.data(), n);
}

std::string ComentarioDelModelo() {
  std::string texto(plat::fieldView(ComentarioGeneral, sizeof ComentarioGeneral));
  // The memo would show a trailing line break as an empty last line.
  if (!texto.empty() && texto.back() == '\n') texto.pop_back();
  if (!texto.empty() && texto.back() == '\r') texto.pop_back();
  return texto;
}

bool ConexionFlexible(const std::string& x) {
  int n = 0;
  if (!NumeroEntero(x, n) || n < 0 || n >= MaxEntradasConexion || !Conexiones) return false;
  return Conexiones[n].Tipo != 0;
}

Cursor::Filter FiltroLineas(Pestana p, const std::string& x, bool sinFilas, bool flexible) {
  auto igual = [](const char* campo, std::string valor) {
    return [campo, valor](const RecordView& v) { return TextoDe(v, campo) == valor; };
  };
  switch (p) {
    case Pestana::Profes:
      return igual("PROF", sinFilas ? "####" : x);
    case Pestana::Grupos:
      return igual("GRUP", sinFilas ? "####" : x);
    case Pestana::Aulas:
      if (sinFilas) return igual("AULA0", "####");
      if (x == "*")
        return [](const RecordView& v) {
          return !v.field("AULAN").isNull() && v.field("AULAN").asInt() == Indeterminado;
        };
      // The lines whose only room is x, in whichever of the five columns it stands.
      return [x](const RecordView& v) {
        static const char* const kAulas[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
        for (int k = 0; k < 5; ++k) {
          bool cumple = true;
          for (int j = 0; j < 5 && cumple; ++j)
            cumple = TextoDe(v, kAulas[j]) == (j == k ? x : std::string());
          if (cumple) return true;
        }
        return false;
      };
    case Pestana::Conex:
      return igual(flexible ? "NCONFLEX" : "NCON", x);
    default:
      return {};
  }
}

bool NumeroConexFiltro(const std::string& texto, int& n) {
  n = 0;
  const std::size_t a = texto.find_first_not_of(' ');
  if (a == std::string::npos) return true;
  std::string t = texto.substr(a, texto.find_last_not_of(' ') - a + 1);
  bool negativo = false;
  if (t[0] == '+' || t[0] == '-') {
    negativo = t[0] == '-';
    t.erase(0, 1);
  }
  // Leading zeros are part of the number: "007" is 7.
  const std::size_t cifras = t.find_first_not_of('0');
  if (!t.empty() && cifras == std::string::npos)
    t = "0";
  else if (cifras != std::string::npos)
    t.erase(0, cifras);
  if (!NumeroEntero(t, n)) return false;
  if (negativo) n = -n;
  return true;
}

Cursor::Filter FiltroDeRapido(const FiltroRapido& f) {
  if (f.Vacio()) return {};
  // A field holds its text without trailing blanks; leading blanks stay and so match no
  // abbreviation stored without them.
  auto valor = [](const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
  std::vector<std::pair<const char*, std::string>> criterios;
  if (!FiltroRapido::EnBlanco(f.asig)) criterios.push_back({"ASIG", valor(f.asig)});
  if (!FiltroRapido::EnBlanco(f.prof)) criterios.push_back({"PROF", valor(f.prof)});
  if (!FiltroRapido::EnBlanco(f.grup)) criterios.push_back({"GRUP", valor(f.grup)});
  if (!FiltroRapido::EnBlanco(f.aula)) criterios.push_back({"AULA0", valor(f.aula)});
  int n = 0;
  if (NumeroConexFiltro(f.conex, n) && n >= 1 && n <= 999) {
    const bool flexible = Conexiones && n < MaxEntradasConexion && Conexiones[n].Tipo != 0;
    criterios.push_back({flexible ? "NCONFLEX" : "NCON", valor(f.conex)});
  }
  if (criterios.empty()) return {};
  return [criterios](const RecordView& v) {
    for (const auto& [campo, valor] : criterios)
      if (TextoDe(v, campo) != valor) return false;
    return true;
  };
}

std::string TituloPar(std::string_view columna, std::string_view campoOrden) {
  std::string t, abr, num;
  if (plat::equalsNoCaseAscii(columna, "PROF")) {
    t = Mensaje("SProf", "Prof.");
    abr = "PROF";
    num = "PROFN";
  } else if (plat::equalsNoCaseAscii(columna, "GRUP")) {
    t = Mensaje("SGrupo", "Grupo");
    abr = "GRUP";
    num = "GRUPN";
  } else if (plat::equalsNoCaseAscii(columna, "AULA0")) {
    t = Mensaje("SAula", "Aula");
    if (UsarAulaIndet) t += "1";
    abr = "AULA0";
    num = "AULAN";
  } else {
    return {};
  }
  if (campoOrden == abr) t += "~(abr)";
  if (campoOrden == num) t += "~(num)";
  return t;
}

bool TituloEnRojo(std::string_view columna, std::string_view campoOrden, bool tablaLineas) {
  if (campoOrden.empty()) return false;
  if (tablaLineas) {
    static const std::pair<const char*, const char*> pares[] = {
        {"PROF", "PROFN"}, {"GRUP", "GRUPN"}, {"AULA0", "AULAN"}};
    for (const auto& [abr, num] : pares)
      if (plat::equalsNoCaseAscii(columna, abr))
        return plat::equalsNoCaseAscii(campoOrden, abr) || plat::equalsNoCaseAscii(campoOrden, num);
  }
  return plat::equalsNoCaseAscii(columna, campoOrden);
}

std::string CampoTrasClic(std::string_view campo, std::string_view anterior) {
  static const std::pair<const char*, const char*> pares[] = {
      {"PROF", "PROFN"}, {"GRUP", "GRUPN"}, {"AULA0", "AULAN"}};
  for (const auto& [abr, num] : pares)
    if (campo == abr && anterior == abr) return num;
  return std::string(campo);
}

void OrdenarPorCampo(Pestana p, Cursor& tabla, const std::string& campo) {
  if (!DataMod || !tabla.isOpen() || plat::equalsNoCaseAscii(campo, "N")) return;
  TDataMod& dm = *DataMod;
  Indexa(tabla, campo);
  if (std::string* orden = CampoOrdenDe(p)) *orden = campo;
  RenumeraTabla(tabla);
  // The rows a stopped generation named by their place no longer find them.
  DatosCambiadosTrasGeneracion();

  const plat::Bookmark marca = tabla.bookmark();
  if (&tabla == &dm.TablaAsig || &tabla == &dm.TablaAsigEstruct) {
    Cursor& otra = &tabla == &dm.TablaAsig ? dm.TablaAsigEstruct : dm.TablaAsig;
    const bool otraAbierta = otra.isOpen();
    tabla.disableControls();
    otra.close();
    ReleeFilas(tabla, MaxLineasAsig, [](Cursor& t, int32_t id) { LeerFilaAsig(t, id); });
    tabla.enableControls();
    if (otraAbierta) otra.open();
    NumLineasAsig = Recuento(LineasAsig, MaxLineasAsig);
    if (&tabla == &dm.TablaAsigEstruct)
      tabla.first();
    else if (!marca.valid() || !tabla.gotoBookmark(marca))
      tabla.first();
  } else if (&tabla == &dm.TablaNomAsg) {
    tabla.disableControls();
    ReleeFilas(tabla, MaxNomAsigs, [](Cursor& t, int32_t id) { LeerFilaNomAsg(t, id); });
    tabla.enableControls();
    NumNomAsigs = Recuento(NomAsigs, MaxNomAsigs);
    if (!marca.valid() || !tabla.gotoBookmark(marca)) tabla.first();
  } else if (&tabla == &dm.TablaAsigProf) {
    tabla.disableControls();
    ReleeFilas(tabla, MaxAsigProfs, [](Cursor& t, int32_t id) { LeerFilaAsigProf(t, id); });
    tabla.enableControls();
    NumAsigProfs = Recuento(AsigProfs, MaxAsigProfs);
    if (!marca.valid() || !tabla.gotoBookmark(marca)) tabla.first();
  } else if (&tabla == &dm.TablaAsigDepart) {
    tabla.disableControls();
    ReleeFilas(tabla, MaxAsigDeparts, [](Cursor& t, int32_t id) { LeerFilaAsigDepart(t, id); });
    tabla.enableControls();
    NumAsigDeparts = Recuento(AsigDeparts, MaxAsigDeparts);
    if (!marca.valid() || !tabla.gotoBookmark(marca)) tabla.first();
  }
  SolucionAlDia = 0;
  // The whole list again, each row at its line's new place.
  ComprobarDatos();
}

// --- Selection ---

bool SeleccionFilas::Contiene(const plat::Bookmark& b) const {
  return std::find(filas_.begin(), filas_.end(), b) != filas_.end();
}

void SeleccionFilas::Alterna(const plat::Bookmark& b) {
  if (!b.valid()) return;
  auto it = std::find(filas_.begin(), filas_.end(), b);
  if (it == filas_.end())
    filas_.push_back(b);
  else
    filas_.erase(it);
}

void SeleccionFilas::Extiende(Cursor& t) {
  if (filas_.empty() || !t.isOpen()) return;
  const int c = t.field("N").asInt();
  t.disableControls();
  // The selection in table order.
  std::vector<std::pair<int, plat::Bookmark>> orden;
  for (const plat::Bookmark& b : filas_)
    if (t.gotoBookmark(b)) orden.push_back({t.position(), b});
  std::sort(orden.begin(), orden.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<plat::Bookmark> ordenadas;
  for (const auto& o : orden) ordenadas.push_back(o.second);
  filas_ = ordenadas;
  auto selecciona = [this, &t] {
    const plat::Bookmark b = t.bookmark();
    if (!Contiene(b)) filas_.push_back(b);
  };
  if (!ordenadas.empty()) {
    const int ultima = t.recordCount() - 1;
    t.gotoBookmark(ordenadas.front());
    if (t.field("N").asInt() <= c) {
      for (;;) {
        selecciona();
        if (t.field("N").asInt() >= c || t.position() >= ultima) break;
        t.next();
      }
    } else {
      t.gotoBookmark(ordenadas.back());
      if (t.field("N").asInt() >= c) {
        for (;;) {
          selecciona();
          if (t.field("N").asInt() <= c || t.position() <= 0) break;
          t.prior();
        }
      }
    }
  }
  t.enableControls();
}
