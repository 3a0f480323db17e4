#include "solution/EdicionCeldas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "editing/AnalisisColocacion.h"
#include "editing/CambiosSolucion.h"
#include "editing/Edicion.h"
#include "editing/Informe.h"
#include "editing/TextosEdicion.h"
#include "engine/Error.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Mensajes.h"
#include "model/Retenida.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "solution/ListaPermutacion.h"

TOrigenArrastre OrigenArrastre;
TDatosIntercambio DatosIntercambio;

namespace {

// The held free text as it was when copied or cut, for a paste after the record is gone.
TTextoLibre textoRetenido = [] {
  TTextoLibre t{};
  t.Posicion = -1;
  return t;
}();

bool EsTabla(const TEntidad* t) {
  return t && (t == Grupos || t == Profesores || t == Aulas);
}

bool EsPieza(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

int SlotsDia() {
  return 2 * NumHoras;
}

bool CeldaValida(const TCeldaEdicion& c) {
  return EsTabla(c.Tabla) && EnRango(c.Entidad, MaxEntidades(c.Tabla)) && c.Dia >= 0 &&
         c.Dia < NumDias && c.Media >= 0 && c.Media < SlotsDia();
}

// The lowest slot of the ring, -1 when none of it is placed.
int PrimerSlot(int pieza) {
  int menor = -1;
  RecorreAnillo(pieza, [&](int j) {
    const int p = Sesiones[j].Posicion;
    if (p >= 0 && (menor < 0 || p < menor)) menor = p;
    return true;
  });
  return menor;
}

TTextoLibre TextoVacio() {
  TTextoLibre t{};
  LimpiaTextoLibre(t);
  t.Posicion = -1;
  return t;
}

// The copy of free text k to place; the copy kept at the cut when the record is gone.
TTextoLibre CopiaTexto(int k) {
  if (k < 0 || !TextosLibres || k >= MaxTextosLibres) return TextoVacio();
  if (TextosLibres[k].Posicion != -1) return TextosLibres[k];
  return textoRetenido;
}

void Retiene(int texto) {
  textoRetenido =
      texto >= 0 && TextosLibres && texto < MaxTextosLibres ? TextosLibres[texto] : TextoVacio();
}

// Whether the answer of a placement placed: anything else is given back.
bool Coloco(int r) {
  return r == ResultadoPoner || r == ResultadoPonerDesplazadas;
}

void LimpiaTrabajo() {
  for (int j = 0; j <= UltimaSesion && j < MaxSesiones; ++j) Sesiones[j].Indicadores &= ~IndTrabajo;
}

// Places SesionAColocar's ring at the target after the analysis accepted it: the blocks in
// the way leave first. False when the ring did not go in whole.
bool ApartaYColoca(int pieza, int destino, const int32_t* desplazadas) {
  for (int k = 0; k < DesplazadasQuitadas; ++k)
    if (EsPieza(desplazadas[k])) QuitaBloque(desplazadas[k]);
  return ColocaBloqueEntero(pieza, destino) == 1;
}

void Caja(const char* clave, const char* defecto) {
  plat::showMessage(TextoDeMensaje(clave, defecto), plat::fieldView(TituloAtencion),
                    plat::MsgIcon::Stop, plat::MsgButtons::Ok);
}

// A piece moved by an exchange: where it stood and where it goes.
struct TMovida {
  int Pieza;
  int Origen;
  int Destino;
};

}  // namespace

std::vector<int> PrimerasDeLinea(int pieza) {
  std::vector<int32_t> lineas;
  std::vector<int> r;
  RecorreAnillo(pieza, [&](int j) {
    const int32_t l = Sesiones[j].Linea;
    if (std::find(lineas.begin(), lineas.end(), l) == lineas.end()) {
      lineas.push_back(l);
      r.push_back(j);
    }
    return true;
  });
  return r;
}

int SesionDeCelda(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return -1;
  const int32_t* o = c.Tabla[c.Entidad].Ocupacion;
  if (!o) return -1;
  const int v = o[c.Dia * SlotsDia() + c.Media];
  return EsPieza(v) ? v : -1;
}

int TextoDeCelda(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return -1;
  return BuscaTextoLibre(c.Dia, c.Media, c.Tabla, c.Entidad);
}

void CambiaIndicador(TIndicadorCelda orden, const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return;
  // A fixed or marked flag is part of the solution: changing one is a change to keep.
  if (SesionDeCelda(c) >= 0) SolucionModificada = true;
  switch (orden) {
    case TIndicadorCelda::Fijar:
      AlternaFija(c.Tabla, c.Entidad, c.Dia, c.Media);
      break;
    case TIndicadorCelda::FijarTodo:
      CopiaFijaHorario(c.Tabla, c.Entidad, c.Dia, c.Media);
      break;
    case TIndicadorCelda::FijarHorario:
      CopiaFijaSolucion(c.Tabla, c.Entidad, c.Dia, c.Media);
      break;
    case TIndicadorCelda::Marcar:
      AlternaMarcada(c.Tabla, c.Entidad, c.Dia, c.Media);
      break;
    case TIndicadorCelda::MarcarTodo:
      CopiaMarcaHorario(c.Tabla, c.Entidad, c.Dia, c.Media);
      break;
  }
}

// ---------------------------------------------------------------------------------
// Copy, cut and paste

void CopiaCelda(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return;
  SesionEditada = SesionDeCelda(c);
  TextoEditado = TextoDeCelda(c);
  Retiene(TextoEditado);
  if (SesionEditada >= 0)
    CargaEdicionSesion(SesionEditada);
  else if (TextoEditado >= 0)
    CargaEdicionTexto(TextoEditado);
}

void CortaCelda(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return;
  SesionEditada = SesionDeCelda(c);
  TextoEditado = TextoDeCelda(c);
  Retiene(TextoEditado);
  QuitaCelda(c.Tabla, c.Entidad, c.Dia, c.Media);
  if (SesionEditada >= 0) {
    CargaEdicionSesion(SesionEditada);
  } else if (TextoEditado >= 0) {
    // The record is cleared; the held copy stays for a paste.
    CargaEdicionTexto(TextoEditado);
    TextoAColocar = textoRetenido;
  }
}

int PegaCelda(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return ResultadoNoPoner;
  BorraCombinaciones(1);
  SesionAColocar = SesionEditada;
  TextoAColocar = CopiaTexto(TextoEditado);
  const TCambiosSolucion antes;
  const int r = PonEditada(c.Dia, c.Media);
  // The analysis may have chosen a teacher and a room for the held session.
  if (!Coloco(r)) antes.Devuelve();
  // With the displaced sessions to place, the caller clears after the generator has run.
  if (r == ResultadoPoner) DepuraTextosLibres();
  return r;
}

// ---------------------------------------------------------------------------------
// Drag and drop

void IniciaArrastre(const TCeldaEdicion& c) {
  OrigenArrastre.Dia = c.Dia;
  OrigenArrastre.Media = c.Media;
  OrigenArrastre.Entidad = c.Entidad;
  OrigenArrastre.Sesion = SesionDeCelda(c);
  OrigenArrastre.Texto = TextoDeCelda(c);
}

int SueltaArrastre(const TEntidad* tabla, int diaDestino, int mediaDestino) {
  TOrigenArrastre& o = OrigenArrastre;
  if (diaDestino == o.Dia && mediaDestino == o.Media) return -1;
  if (o.Sesion < 0 && o.Texto < 0) return -1;
  TCeldaEdicion fuente{tabla, o.Entidad, o.Dia, o.Media};
  if (!CeldaValida(fuente) || diaDestino < 0 || diaDestino >= NumDias || mediaDestino < 0 ||
      mediaDestino >= SlotsDia())
    return -1;
  BorraCombinaciones(1);

  // A session dragged by any of its hours moves by its first hour.
  const bool conSesion = EsPieza(o.Sesion);
  int primero = -1;
  if (conSesion) {
    primero = PrimerSlot(o.Sesion);
    int representante = -1;
    bool tras = false;
    RecorreAnillo(o.Sesion, [&](int j) {
      if (tras && (representante < 0 || j < representante)) representante = j;
      tras = Sesiones[j].Linea >= 0 && Sesiones[j].Linea < NumLineasAsig;
      return true;
    });
    if (representante < 0) representante = o.Sesion;
    if (primero >= 0) {
      o.Dia = primero / SlotsDia();
      o.Media = primero % SlotsDia();
      fuente.Dia = o.Dia;
      fuente.Media = o.Media;
    }
    TCombinacion& fila = Combinaciones[FilaTrabajo];
    if (fila.Cuenta >= 0 && fila.Cuenta < MaxMovimientos)
      fila.Movimientos[fila.Cuenta++] = {representante, -1, primero};
  }

  TextoEditado = TextoActual = TextoDeCelda(fuente);
  SesionEditada = SesionActual = SesionDeCelda(fuente);
  SesionAColocar = SesionEditada;
  TextoAColocar = CopiaTexto(TextoEditado);

  const TCambiosSolucion antes;
  QuitaCelda(tabla, o.Entidad, o.Dia, o.Media);
  const int r = PonEditada(diaDestino, mediaDestino);
  if (Coloco(r)) {
    if (r == ResultadoPoner) DepuraTextosLibres();
    if (SesionEditada >= 0)
      CargaEdicionSesion(SesionEditada);
    else if (TextoEditado >= 0)
      CargaEdicionTexto(TextoEditado);
    return r;
  }

  // Refused (or every twin placed): everything back as it was, the free text in its own
  // record; nothing of a session stays held.
  antes.Devuelve();
  if (conSesion) {
    SesionAColocar = SesionEditada = -1;
    CargaEdicionSesion(-1);
  } else if (TextoEditado >= 0) {
    CargaEdicionTexto(TextoEditado);
  }
  return r;
}

// ---------------------------------------------------------------------------------
// Permutation

int SesionParaPermutar(const TCeldaEdicion& c) {
  if (!CeldaValida(c)) return -1;
  int s = SesionDeCelda(c);
  if (s < 0 && (EdicionAsig[0] || EdicionGrupo[0] || EdicionProf[0] || EdicionAula[0]))
    s = BuscaSesionEdicion(0);
  return s;
}

void MarcaPermutacion(int sesion, int posicion) {
  if (!EsPieza(sesion)) return;
  for (int i = 1; i < TamListaPermutacion; ++i) {
    const int e = ListaPermutacion[i].Sesion;
    if (e < 0) break;
    if (e == sesion || MismoBloque(e, sesion)) {
      for (int k = i; k + 1 < TamListaPermutacion; ++k)
        ListaPermutacion[k] = ListaPermutacion[k + 1];
      ListaPermutacion[TamListaPermutacion - 1] = TEntradaPermutacion{};
      return;
    }
  }
  for (int i = 1; i < TamListaPermutacion; ++i)
    if (ListaPermutacion[i].Sesion < 0) {
      ListaPermutacion[i] = {sesion, posicion};
      return;
    }
}

int RotaPermutacion() {
  int n = 0, ultima = 0;
  for (int i = 1; i < TamListaPermutacion; ++i)
    if (EsPieza(ListaPermutacion[i].Sesion)) {
      ++n;
      ultima = i;
    }
  if (n < 2) return 0;
  std::unique_ptr<TInformeColocacion> informe = CreaInformeColocacion();
  if (!informe) return ResultadoNoPoner;

  const TCambiosSolucion antes;
  LimpiaTrabajo();
  for (int i = 1; i <= ultima; ++i)
    if (EsPieza(ListaPermutacion[i].Sesion)) QuitaBloque(ListaPermutacion[i].Sesion);
  int imposible = 0, avisos = 0;
  for (int i = 1; i <= ultima && !imposible; ++i) {
    const int s = ListaPermutacion[i].Sesion;
    if (!EsPieza(s)) continue;
    int j = i + 1;
    while (j <= ultima && !EsPieza(ListaPermutacion[j].Sesion)) ++j;
    const int destino = j <= ultima ? ListaPermutacion[j].Posicion : ListaPermutacion[1].Posicion;
    EdicionPosicionNum = destino;
    SesionAColocar = s;
    int32_t lista[TamListaDesplazadas];
    std::fill(std::begin(lista), std::end(lista), -1);
    informe->Analiza(destino, imposible, avisos, lista);
    if (imposible) break;
    // A ring that does not go in whole makes the rotation impossible, as the analysis would.
    if (!ApartaYColoca(s, destino, lista)) imposible = 1;
  }
  if (imposible)
    informe->AnadeLinea(
        TextoDeMensaje("SImposibleCambios", "\xA1\xA1\xA1Imposible efectuar cambios!!!."));
  int r = ResultadoPoner;
  if (imposible || avisos) r = informe->Muestra();
  informe.reset();
  // Every listed and displaced session back where it stood, with the room and teacher
  // it had; the list stays, so that the user can change it and try again.
  if (imposible || !Coloco(r)) {
    antes.Devuelve();
    return ResultadoNoPoner;
  }
  SolucionModificada = true;
  VaciaListaPermutacion();
  if (r == ResultadoPoner) DepuraTextosLibres();
  return r;
}

// ---------------------------------------------------------------------------------
// Exchanges

namespace {

bool CoincideEntidad(const std::string& patron, const TEntidad* tabla, int32_t indice) {
  if (indice >= Indeterminado) return true;  // undefined: no test
  if (!EnRango(indice, MaxEntidades(tabla))) return true;
  char abrev[sizeof tabla[0].ABREV + 1] = {};
  std::memcpy(abrev, tabla[indice].ABREV, sizeof tabla[0].ABREV);
  return Coincide(patron.c_str(), abrev, 1) != 0;
}

bool PasaPatrones(const TSesion& s, const TDatosIntercambio& d) {
  for (int32_t p : {s.ProfesorReasignado, s.Profesor, s.ProfesorElegido})
    if (!CoincideEntidad(d.Profesor, Profesores, p)) return false;
  for (int32_t g : {s.GrupoReasignado, s.Grupo})
    if (!CoincideEntidad(d.Grupo, Grupos, g)) return false;
  for (int32_t a : {s.AulaReasignada, s.Aula, s.AulaElegida})
    if (!CoincideEntidad(d.Aula, Aulas, a)) return false;
  return true;
}

bool EnLado(int d, int s, int dia, int media) {
  if (dia >= 0 && media >= 0) return d == dia && (s == media || s == media + 1);
  if (dia < 0 && media >= 0) return s == media || s == media + 1;
  if (dia >= 0 && media < 0) return d == dia;
  return false;
}

// Where the ring that starts at the slot goes: the other side's day and hour, or its own
// day (hour band) or its own hour (day band); a second half goes to the first half.
int Destino(int slot, int diaOtro, int mediaOtro) {
  const int d = slot / SlotsDia(), s = slot % SlotsDia();
  const int dd = diaOtro >= 0 ? diaOtro : d;
  const int ss = mediaOtro >= 0 ? mediaOtro : s - s % 2;
  return dd * SlotsDia() + ss;
}

// The analysis and placement shared by both exchanges, once every listed ring is out.
// cambia(i) gives piece i its new state before its analysis; a refusal gives every change
// back.
template <class Cambia>
int AnalizaYColoca(std::vector<TMovida>& movidas, Cambia cambia) {
  std::unique_ptr<TInformeColocacion> informe = CreaInformeColocacion();
  if (!informe) return -2;
  const TCambiosSolucion antes;
  LimpiaTrabajo();
  for (const TMovida& m : movidas) QuitaBloque(m.Pieza);
  int imposible = 0, avisos = 0;
  for (std::size_t i = 0; i < movidas.size() && !imposible; ++i) {
    cambia(i);
    EdicionPosicionNum = movidas[i].Destino;
    SesionAColocar = movidas[i].Pieza;
    std::vector<int32_t> lista(TamListaDesplazadas, -1);
    informe->Analiza(movidas[i].Destino, imposible, avisos, lista.data());
  }
  if (imposible)
    informe->AnadeLinea(
        TextoDeMensaje("SImposibleCambios", "\xA1\xA1\xA1Imposible efectuar cambios!!!."));
  int r = ResultadoPoner;
  if (imposible || avisos) r = informe->Muestra();
  informe.reset();
  // Every ring back at its slot with the teacher and room it had, whatever the analysis
  // chose or the exchange gave it.
  if (imposible || !Coloco(r)) {
    antes.Devuelve();
    return ResultadoNoPoner;
  }
  for (std::size_t i = 0; i < movidas.size(); ++i) {
    SesionAColocar = movidas[i].Pieza;
    EdicionPosicionNum = movidas[i].Destino;
    if (movidas[i].Destino < 0) continue;
    RecorreAnillo(movidas[i].Pieza, [&](int j) {
      int32_t enMedio[TamListaDesplazadas];
      std::fill(std::begin(enMedio), std::end(enMedio), -1);
      if (TieneLineaReal(Sesiones[j])) CompruebaColocacion(j, movidas[i].Destino, enMedio);
      for (int k = 0; k < DesplazadasQuitadas; ++k)
        if (EsPieza(enMedio[k])) QuitaBloque(enMedio[k]);
      return true;
    });
    // A ring that does not go in whole leaves the exchange undone, as a refusal does.
    if (ColocaBloqueEntero(movidas[i].Pieza, movidas[i].Destino) == 0) {
      antes.Devuelve();
      return ResultadoNoPoner;
    }
  }
  SolucionModificada = true;
  return r;
}

}  // namespace

int IntercambiaCeldas() {
  const TDatosIntercambio& d = DatosIntercambio;
  int d1 = d.Dia1, h1 = d.Hora1, d2 = d.Dia2, h2 = d.Hora2;
  if (d1 == d2 && h1 == h2) return -1;
  if (d1 >= NumDias || d2 >= NumDias || h1 >= NumHoras || h2 >= NumHoras) return -1;
  if ((d1 < 0) != (d2 < 0) || (h1 < 0) != (h2 < 0)) return -1;
  if (h1 >= 0) h1 *= 2;
  if (h2 >= 0) h2 *= 2;

  std::vector<TMovida> lado1, lado2;
  for (int i = std::min<int>(UltimaSesion, MaxSesiones - 1); i >= 0;) {
    const TSesion& s = Sesiones[i];
    if (s.Posicion < 0 || !PasaPatrones(s, d)) {
      --i;
      continue;
    }
    const int dia = s.Posicion / SlotsDia(), media = s.Posicion % SlotsDia();
    const bool en1 = EnLado(dia, media, d1, h1), en2 = EnLado(dia, media, d2, h2);
    if (!en1 && !en2) {
      --i;
      continue;
    }
    // The ring moves with its first hour, whichever of its pieces was found.
    const int origen = PrimerSlot(i);
    if (en2)
      lado2.push_back({i, origen, Destino(origen, d1, h1)});
    else
      lado1.push_back({i, origen, Destino(origen, d2, h2)});
    // Strictly downwards, so that no piece is visited twice.
    i = std::min(PrimeraDeConexion(i), i - 1);
  }
  if (lado1.empty() && lado2.empty()) return -1;
  // One ring is moved once, by the first of its pieces found.
  std::vector<TMovida> movidas;
  for (auto* lado : {&lado1, &lado2})
    for (const TMovida& m : *lado) {
      bool vista = false;
      for (const TMovida& o : movidas) vista = vista || MismoBloque(o.Pieza, m.Pieza);
      if (!vista) movidas.push_back(m);
    }
  const int r = AnalizaYColoca(movidas, [](std::size_t) {});
  if (r == -2) return ResultadoNoPoner;
  if (Coloco(r)) DepuraTextosLibres();
  return r;
}

namespace {

// The two lines of "Profesores" from the six texts, their pieces on either side; false after
// the box that tells why not (a text missing, the same teacher, a name unknown, a line
// that is not there).
bool LadosProfesores(const TDatosIntercambio& d, int32_t pro[2], std::vector<TMovida> lados[2],
                     int linea[2]) {
  const std::string t[6] = {TextoDeCaja(d.Asig1), TextoDeCaja(d.Grupo1), TextoDeCaja(d.Prof1),
                            TextoDeCaja(d.Asig2), TextoDeCaja(d.Grupo2), TextoDeCaja(d.Prof2)};
  for (const std::string& x : t)
    if (x.empty()) {
      Caja("SDatosImcompl", "Datos incompletos");
      return false;
    }
  if (t[2] == t[5]) {
    Caja("SMismoProf", "El profesor es el mismo.");
    return false;
  }
  int32_t nom[2], gru[2], aula;
  for (int k = 0; k < 2; ++k) {
    plat::setField(EdicionAsig, t[3 * k]);
    plat::setField(EdicionGrupo, t[3 * k + 1]);
    plat::setField(EdicionProf, t[3 * k + 2]);
    plat::setField(EdicionAula, "");
    if (IdentificaEdicion(nom[k], gru[k], pro[k], aula)) return false;
  }
  for (int i = std::min<int>(UltimaSesion, MaxSesiones - 1); i >= 0;) {
    const TSesion& s = Sesiones[i];
    int lado = -1;
    for (int k = 0; k < 2 && lado < 0; ++k)
      if (TieneLineaReal(s) && s.NomAsig == nom[k] && s.Grupo == gru[k] && s.Profesor == pro[k])
        lado = k;
    if (lado < 0) {
      --i;
      continue;
    }
    linea[lado] = s.Linea;
    lados[lado].push_back({i, s.Posicion, s.Posicion});
    i = std::min(PrimeraDeConexion(i), i - 1);
  }
  if (lados[0].empty()) {
    Caja("SPrimAsig1", "La primera asignatura, no existe o no tiene profesor fijo");
    return false;
  }
  if (lados[1].empty()) {
    Caja("SPrimAsig2", "La primera asignatura, no existe o no tiene profesor fijo");
    return false;
  }
  return true;
}

}  // namespace

bool ProfesoresIntercambiables(const TDatosIntercambio& d) {
  // The check reads the edit texts: they hold the dialog's texts only while it runs.
  char* const textos[] = {EdicionAsig, EdicionProf, EdicionGrupo, EdicionAula};
  char antes[4][TamEdicion];
  for (int k = 0; k < 4; ++k) std::memcpy(antes[k], textos[k], TamEdicion);
  int32_t pro[2];
  std::vector<TMovida> lados[2];
  int linea[2] = {-1, -1};
  const bool bien = LadosProfesores(d, pro, lados, linea);
  for (int k = 0; k < 4; ++k) std::memcpy(textos[k], antes[k], TamEdicion);
  return bien;
}

TResultadoProfesores IntercambiaProfesores() {
  TResultadoProfesores res;
  int32_t pro[2];
  std::vector<TMovida> lados[2];
  int linea[2] = {-1, -1};
  if (!LadosProfesores(DatosIntercambio, pro, lados, linea)) return res;
  const std::string profes[2] = {TextoDeCaja(DatosIntercambio.Prof1),
                                 TextoDeCaja(DatosIntercambio.Prof2)};
  // Placed pieces pass through the analysis; unplaced ones only take the new teacher.
  std::vector<TMovida> movidas;
  std::vector<int> ladoDe;
  for (int k = 0; k < 2; ++k)
    for (const TMovida& m : lados[k]) {
      if (m.Origen >= 0) {
        movidas.push_back(m);
        ladoDe.push_back(k);
      }
    }
  // Only the pieces of the held piece's line: a connection ring holds other lines too.
  auto ponProfesor = [](int pieza, int32_t profesor) {
    const int32_t linea = Sesiones[pieza].Linea;
    RecorreAnillo(pieza, [&](int j) {
      if (Sesiones[j].Linea == linea) Sesiones[j].Profesor = profesor;
      return true;
    });
  };
  const int r = AnalizaYColoca(movidas, [&](std::size_t i) {
    ponProfesor(movidas[i].Pieza, pro[1 - ladoDe[i]]);
  });
  if (r == -2) return res;
  res.Resultado = r;
  if (r != ResultadoPoner && r != ResultadoPonerDesplazadas) return res;
  for (int k = 0; k < 2; ++k)
    for (const TMovida& m : lados[k])
      if (m.Origen < 0) ponProfesor(m.Pieza, pro[1 - k]);
  for (int k = 0; k < 2; ++k) {
    TLineaAsig* l = LineaAsig(linea[k]);
    if (!l) continue;
    plat::setField(l->PROF, profes[1 - k]);
    l->Profesor = pro[1 - k];
  }
  res.Linea1 = linea[0];
  res.Linea2 = linea[1];
  // The working table too: the next read of the tables would bring the old teachers back.
  if (DataMod) {
    plat::Cursor asig(DataMod->Database, "asig.DBF");
    if (asig.open().ok()) {
      for (asig.first(); !asig.eof(); asig.next()) {
        for (int k = 0; k < 2; ++k) {
          const TLineaAsig* l = LineaAsig(linea[k]);
          if (!l || asig.field("ID").asInt() != l->id) continue;
          if (!asig.edit().ok()) continue;
          asig.field("PROF").setString(profes[1 - k]);
          asig.post();
        }
      }
      asig.close();
    }
  }
  DatosModificados = true;
  SolucionModificada = true;
  DepuraTextosLibres();
  return res;
}
