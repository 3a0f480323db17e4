#include "dataentry/Manejadores.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/OrdenEntidades.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/ValorTecleado.h"
#include "engine/DatosComunes.h"
#include "model/Bloques.h"
#include "model/IdentidadLinea.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace {

using plat::Cursor;

// RanuraNueva back to idle on every way out of a handler.
class RanuraEnCurso {
 public:
  explicit RanuraEnCurso(int32_t valor) { DataMod->RanuraNueva = valor; }
  ~RanuraEnCurso() { DataMod->RanuraNueva = -1; }
};

void MarcaCambios(bool sinComprobar) {
  ClavesPendientes = true;
  CambiosPestana = 1;
  if (sinComprobar) CambiosSinComprobar = 1;
}

std::string Recortado(const std::string& s) {
  std::size_t a = 0, b = s.size();
  // Blanks, tabs and line ends only, whatever the locale says of the bytes above 127.
  auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (a < b && blanco(s[a])) ++a;
  while (b > a && blanco(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// A whole decimal number, nothing else; false for any other text.
bool NumeroEntero(const std::string& texto, int& valor) {
  if (texto.empty() || texto.size() > 6) return false;
  valor = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
    valor = valor * 10 + (c - '0');
  }
  return true;
}

// The table is full: moving to the first row drops the untouched new row.
bool TablaLlena(Cursor& t) {
  t.first();
  return true;
}

template <class T>
int32_t RanuraLibre(const T* tabla, int32_t capacidad) {
  if (!tabla) return -1;
  for (int32_t i = 0; i < capacidad; ++i)
    if (tabla[i].id == Ninguno) return i;
  return -1;
}

template <class T>
int32_t Recuento(const T* tabla, int32_t capacidad) {
  int32_t ultimo = -1;
  for (int32_t i = 0; i < capacidad; ++i)
    if (tabla[i].id != Ninguno) ultimo = i;
  return ultimo + 1;
}

// The row's ID names a record of the table and that record is the row's: only then does
// a deletion touch the model (a row inserted during a bulk load carries no real slot).
template <class T>
int32_t SlotDeFila(Cursor& t, const T* tabla, int32_t capacidad) {
  if (!tabla || t.field("ID").isNull()) return -1;
  const int32_t id = t.field("ID").asInt();
  if (!EsIndiceValido(id, capacidad) || tabla[id].id != id) return -1;
  return id;
}

int32_t UltimaPieza() {
  return Sesiones ? std::min(UltimaSesion, MaxSesiones - 1) : -1;
}

int32_t LineasUsadas() {
  return LineasAsig ? std::min(NumLineasAsig, MaxLineasAsig) : 0;
}

// --- New rows ---

bool NuevaNomAsig(Cursor& t) {
  if (DataMod->CargaMasiva) return true;
  if (ImpedirCambiarNombres) return false;
  const int32_t slot = RanuraLibre(NomAsigs, MaxNomAsigs);
  if (slot < 0) return TablaLlena(t);
  RanuraEnCurso ranura(1);
  DataMod->SiguienteN = t.recordCount() + 1;
  // The colour by the row's place; the number one no row has (after a suppressed row
  // the count is one that is in use).
  t.field("N").setInt(NumeroLibre(t));
  t.field("ID").setInt(slot);
  t.field("POND").setInt(1);
  t.field("COLORFONDO").setInt(ColoresBase[DataMod->SiguienteN % 23]);
  t.field("ESTILOFOND").setInt(4);
  t.field("COLORFUENT").setInt(0);
  MarcaCambios(false);
  return true;
}

enum class Tipo { Prof, Grup, Aula };

bool NuevaEntidad(Cursor& t, Tipo tipo) {
  if (DataMod->CargaMasiva) return true;
  if (ImpedirCambiarNombres) return false;
  TEntidad* tabla = tipo == Tipo::Prof ? Profesores : tipo == Tipo::Grup ? Grupos : Aulas;
  const int32_t capacidad = tipo == Tipo::Prof   ? MaxProfesores
                            : tipo == Tipo::Grup ? MaxGrupos
                                                 : MaxAulas;
  const int32_t slot = RanuraLibre(tabla, capacidad);
  if (slot < 0 || t.tableRecordCount() >= 1000) return TablaLlena(t);
  RanuraEnCurso ranura(slot);
  int32_t mayor = 0;
  const int32_t usados = std::min(NumEntidades(tabla), capacidad);
  for (int32_t i = 0; i < usados; ++i)
    if (tabla[i].id != Ninguno) mayor = std::max(mayor, tabla[i].N);
  const int32_t n = mayor + 10;
  t.field("N").setInt(n);
  t.field("ID").setInt(slot);
  t.field("ABREV").setString(std::to_string(n));
  if (tipo == Tipo::Prof) {
    t.field("MAXHDIA").setInt(MaxHorasProf);
    t.field("MINHDIA").setInt(MinHorasProf);
  } else {
    t.field("MAXALUM").setInt(0);
  }
  t.field("CUAD1").setString(std::string(200, '.'));
  t.field("CUAD2").setString(std::string(200, '.'));
  if (VentanaDatos* v = VentanaDeDatos()) v->ActualizarPreferencias();
  if (!t.post()) return false;
  MarcaCambios(true);
  if (tipo == Tipo::Prof) LeerFilaProf(t, slot);
  if (tipo == Tipo::Grup) LeerFilaGrup(t, slot);
  if (tipo == Tipo::Aula) LeerFilaAula(t, slot);
  return true;
}

// Stores the new row and shows the table in N order (a switch of index ends an insert).
void GuardaEnOrdenN(Cursor& t) {
  if (t.post()) t.setIndexName("N");
}

bool NuevaLineaAsig(Cursor& t) {
  if (DataMod->CargaMasiva) return true;
  const int32_t slot = RanuraLibre(LineasAsig, MaxLineasAsig);
  if (slot < 0) return TablaLlena(t);
  RanuraEnCurso ranura(slot);
  const bool primera = t.recordCount() == 0;
  // A number no row has, those a filter hides included: the new line goes last.
  DataMod->SiguienteN = NumeroLibre(t);
  t.field("ID").setInt(slot);
  t.field("N").setInt(DataMod->SiguienteN);
  t.field("ASIG").setString(".");
  if (VentanaDatos* v = VentanaDeDatos()) {
    // The new line takes the quick filter's values, so that the filtered view shows it.
    const FiltroRapido f = v->TextosFiltroRapido();
    const std::pair<const char*, const std::string*> campos[] = {
        {"ASIG", &f.asig}, {"PROF", &f.prof}, {"GRUP", &f.grup}, {"AULA0", &f.aula}};
    for (const auto& [campo, texto] : campos)
      if (!Recortado(*texto).empty()) t.field(campo).setString(*texto);
    int n = 0;
    // A text that is no whole number names no connection.
    if (!Recortado(f.conex).empty() && NumeroEntero(Recortado(f.conex), n) && n > 0 && n < 1000) {
      const bool flexible = Conexiones && Conexiones[n].Tipo != 0;
      t.field(flexible ? "NCONFLEX" : "NCON").setString(f.conex);
    }
  }
  if (!primera) GuardaEnOrdenN(t);
  MarcaCambios(true);
  return true;
}

std::string Minusculas(std::string s) {
  return plat::toLower1252(s);
}

bool NuevaLineaEstruct(Cursor& t) {
  if (DataMod->CargaMasiva) return true;
  const int32_t slot = RanuraLibre(LineasAsig, MaxLineasAsig);
  if (slot < 0) return TablaLlena(t);
  RanuraEnCurso ranura(slot);
  t.disableControls();
  t.field("ID").setInt(slot);
  // The entity's lines are a view of the whole table: the new line takes a number that no
  // line of any entity has, and goes last.
  t.field("N").setInt(NumeroLibre(t));
  t.field("ASIG").setString(".");
  const Pestana p = VentanaDeDatos() ? VentanaDeDatos()->PestanaActiva() : Pestana::Ninguna;
  auto abrev = [](Cursor& e) { return e.isOpen() ? e.field("ABREV").asString() : std::string(); };
  switch (p) {
    case Pestana::Profes:
      t.field("PROF").setString(abrev(DataMod->TablaProf));
      break;
    case Pestana::Grupos:
      t.field("GRUP").setString(abrev(DataMod->TablaGrup));
      break;
    case Pestana::Aulas: {
      const std::string a = abrev(DataMod->TablaAula);
      t.field("AULA0").setString(a);
      for (const char* c : {"AULA1", "AULA2", "AULA3", "AULA4"}) t.field(c).setString("");
      if (a == "*") t.field("AULAN").setInt(Indeterminado);
      break;
    }
    case Pestana::Conex: {
      const bool flexible = Minusculas(VentanaDeDatos()->TextoEtiquetaFlex()) == "flexible";
      t.field(flexible ? "NCONFLEX" : "NCON").setString(abrev(DataMod->TablaConex));
      break;
    }
    default:
      break;
  }
  GuardaEnOrdenN(t);
  t.enableControls();
  MarcaCambios(true);
  return true;
}

bool NuevaAsigProf(Cursor& t) {
  if (DataMod->CargaMasiva) return true;
  if (DataMod->TablaNomAsgList.isOpen()) DataMod->TablaNomAsgList.first();
  const int32_t slot = RanuraLibre(AsigProfs, MaxAsigProfs);
  if (slot < 0) return TablaLlena(t);
  RanuraEnCurso ranura(slot);
  DataMod->SiguienteN = NumeroLibre(t);
  t.field("ID").setInt(slot);
  t.field("N").setInt(DataMod->SiguienteN);
  t.field("ASIG").setString(".");
  MarcaCambios(true);
  return true;
}

bool NuevaAsigDepart(Cursor& t) {
  if (DataMod->CargaMasiva) return true;
  // Not only free in the model: a row still without its subject holds its slot too.
  const int32_t slot = RanuraLibreAsigDepart(t);
  if (slot < 0) return TablaLlena(t);
  {
    RanuraEnCurso ranura(1);
    if (DataMod->SiguienteN < 1) DataMod->SiguienteN = t.recordCount() + 1;
    t.field("MARCA").setBool(true);
    Cursor& dep = DataMod->TablaDepart;
    t.field("DEPART").setString(dep.isOpen() ? dep.field("DEP").asString() : std::string());
    t.field("ID").setInt(slot);
    t.field("N").setInt(DataMod->SiguienteN);
    t.field("ASIG").setString(".");
  }
  if (!t.post()) return false;
  MarcaCambios(true);
  t.edit();
  return true;
}

bool NuevaNomAsgPl(Cursor& t) {
  const int32_t n = DataMod->SiguienteN;
  t.field("N").setInt(n);
  t.field("POND").setInt(1);
  t.field("COLORFONDO").setInt(ColoresBase[((n % 23) + 23) % 23]);
  t.field("ESTILOFOND").setInt(4);
  t.field("COLORFUENT").setInt(0);
  return true;
}

bool NuevaAsigCurPl(Cursor& t) {
  t.field("N").setInt(DataMod->SiguienteN);
  Cursor& nc = DataMod->TablaNivCurPl;
  t.field("NIVCUR").setString(nc.isOpen() ? nc.field("NIVCUR").asString() : std::string());
  return true;
}

// --- Deletions ---

void LiberaEntidad(TEntidad& e, int capas) {
  int32_t* ocupacion = e.Ocupacion;
  e = TEntidad{};
  e.Ocupacion = ocupacion;
  e.id = Ninguno;
  if (ocupacion) {
    std::fill(e.CuadroHorario, e.CuadroHorario + CeldasSemana, '.');
    // Every layer of a room: a freed slot keeps no piece of its former room.
    std::fill(ocupacion, ocupacion + CeldasSemana * capas, -1);
  }
}

bool BorraNomAsig(Cursor& t) {
  if (ImpedirCambiarNombres) return false;
  const int32_t id = SlotDeFila(t, NomAsigs, MaxNomAsigs);
  if (id < 0) return true;
  NomAsigs[id] = TNomAsig{};
  NomAsigs[id].id = Ninguno;
  NumNomAsigs = Recuento(NomAsigs, MaxNomAsigs);
  MarcaCambios(false);
  for (int32_t i = 0; i < LineasUsadas(); ++i) {
    TLineaAsig& l = LineasAsig[i];
    if (l.NomAsig == id) {
      plat::setField(l.ASIG, "-");
      l.NomAsig = Ninguno;
    }
    if (l.Actividad == id) {
      plat::setField(l.ACTIV, "-");
      l.Actividad = Ninguno;
    }
  }
  EscribirAsig();
  const int32_t na = AsigProfs ? std::min(NumAsigProfs, MaxAsigProfs) : 0;
  for (int32_t i = 0; i < na; ++i)
    if (AsigProfs[i].NomAsig == id) {
      plat::setField(AsigProfs[i].ASIG, "-");
      AsigProfs[i].NomAsig = Ninguno;
    }
  EscribirAsigProf();
  for (int32_t s = 0; s <= UltimaPieza(); ++s)
    if (Sesiones[s].NomAsig == id) Sesiones[s].NomAsig = Ninguno;
  return true;
}

// The session fields that name an entity of the kind.
std::vector<int32_t TSesion::*> CamposSesion(Tipo tipo) {
  switch (tipo) {
    case Tipo::Prof:
      return {&TSesion::Profesor, &TSesion::ProfesorElegido, &TSesion::ProfesorGuardado,
              &TSesion::ProfesorReasignado};
    case Tipo::Grup:
      return {&TSesion::Grupo, &TSesion::GrupoReasignado};
    case Tipo::Aula:
      return {&TSesion::Aula, &TSesion::AulaElegida, &TSesion::AulaGuardada,
              &TSesion::AulaReasignada};
  }
  return {};
}

int32_t TLineaAsig::*IndiceLinea(Tipo tipo) {
  return tipo == Tipo::Prof   ? &TLineaAsig::Profesor
         : tipo == Tipo::Grup ? &TLineaAsig::Grupo
                              : &TLineaAsig::Aula;
}

bool EnUso(Tipo tipo, int32_t id) {
  for (int32_t s = 0; s <= UltimaPieza(); ++s)
    for (auto campo : CamposSesion(tipo))
      if (Sesiones[s].*campo == id) return true;
  for (int32_t i = 0; i < LineasUsadas(); ++i)
    if (LineasAsig[i].id != Ninguno && LineasAsig[i].*IndiceLinea(tipo) == id) return true;
  if (tipo == Tipo::Prof && AsigProfs) {
    const int32_t na = std::min(NumAsigProfs, MaxAsigProfs);
    for (int32_t i = 0; i < na; ++i)
      for (int32_t p : AsigProfs[i].Profesores)
        if (AsigProfs[i].id != Ninguno && p == id) return true;
  }
  return false;
}

bool BorraEntidad(Cursor& t, Tipo tipo) {
  if (ImpedirCambiarNombres) return false;
  if (tipo != Tipo::Grup && t.field("ABREV").asString() == "*") return false;
  TEntidad* tabla = tipo == Tipo::Prof ? Profesores : tipo == Tipo::Grup ? Grupos : Aulas;
  const int32_t capacidad = tipo == Tipo::Prof   ? MaxProfesores
                            : tipo == Tipo::Grup ? MaxGrupos
                                                 : MaxAulas;
  int32_t& num = tipo == Tipo::Prof ? NumProfesores : tipo == Tipo::Grup ? NumGrupos : NumAulas;
  const int capas = tipo == Tipo::Aula ? CapasAula : 1;
  const int32_t id = SlotDeFila(t, tabla, capacidad);
  if (id < 0) return true;
  const bool enUso = EnUso(tipo, id);
  if (enUso) {
    const std::string texto = TextoMensaje(
        "SAsigUsada",
        "Hay asignaturas que usan este nombre. Si lo borra, ser\xE1 eliminado de ellas. "
        "Puede cambiar la abreviatura. \xBF"
        "Borrar?",
        BufMensaje, TamBufMensaje);
    if (plat::showMessage(texto, "Atenci\xF3n", plat::MsgIcon::Question, plat::MsgButtons::YesNo) !=
        plat::MsgAnswer::Yes)
      return false;
  }
  LiberaEntidad(tabla[id], capas);
  num = Recuento(tabla, capacidad);
  MarcaCambios(true);
  if (!enUso) return true;

  for (int32_t i = 0; i < LineasUsadas(); ++i) {
    TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || l.*IndiceLinea(tipo) != id) continue;
    if (tipo == Tipo::Prof) plat::setField(l.PROF, "");
    if (tipo == Tipo::Grup) plat::setField(l.GRUP, "");
    if (tipo == Tipo::Aula) plat::setField(l.AULA[0], "");
    l.*IndiceLinea(tipo) = Ninguno;
  }
  NumLineasAsig = Recuento(LineasAsig, MaxLineasAsig);
  EscribirAsig();
  DataMod->TablaAsigEstruct.open();
  if (tipo == Tipo::Prof && AsigProfs) {
    const int32_t na = std::min(NumAsigProfs, MaxAsigProfs);
    for (int32_t i = 0; i < na; ++i)
      for (int k = 0; k < 10; ++k)
        if (AsigProfs[i].Profesores[k] == id) {
          plat::setField(AsigProfs[i].PR[k], "");
          AsigProfs[i].Profesores[k] = Ninguno;
        }
    EscribirAsigProf();
  }
  for (int32_t s = 0; s <= UltimaPieza(); ++s)
    for (auto campo : CamposSesion(tipo))
      if (Sesiones[s].*campo == id) {
        Sesiones[s].*campo = Ninguno;
        QuitaBloque(s);
      }
  return true;
}

bool BorraLineaAsig(Cursor& t) {
  const int32_t id = SlotDeFila(t, LineasAsig, MaxLineasAsig);
  if (id < 0) return true;
  LiberaLineaAsig(LineasAsig[id]);
  NumLineasAsig = Recuento(LineasAsig, MaxLineasAsig);
  MarcaCambios(true);
  return true;
}

// A teacher-subject or department line freed: every reference cleared.
template <class T>
bool BorraLineaPlan(Cursor& t, T* tabla, int32_t max, int32_t& num) {
  const int32_t id = SlotDeFila(t, tabla, max);
  if (id < 0) return true;
  T& a = tabla[id];
  a = T{};
  a.id = a.NomAsig = Ninguno;
  for (int32_t& p : a.Profesores) p = Ninguno;
  num = Recuento(tabla, max);
  MarcaCambios(true);
  return true;
}

bool BorraAsigProf(Cursor& t) {
  return BorraLineaPlan(t, AsigProfs, MaxAsigProfs, NumAsigProfs);
}

bool BorraAsigDepart(Cursor& t) {
  return BorraLineaPlan(t, AsigDeparts, MaxAsigDeparts, NumAsigDeparts);
}

// --- Abbreviations stay unique ---

// Why abrev cannot be the abbreviation of the record id of a name, teacher, group or room
// table: another record of the model table has it (two records of one abbreviation would
// be merged by every later lookup and rename). Empty when it can.
// sinMayusculas: a code that differs only in case is the other's too (what a new code is
// judged by; a stored row keeps the exact rule its file was written under). The message
// names the other record's code.
template <class T>
std::string AbreviaturaEnOtro(const T* tabla, int32_t capacidad, int32_t usados,
                              const std::string& abrev, int32_t id, bool sinMayusculas = false) {
  if (!tabla || abrev.empty()) return {};
  const int32_t n = std::min(usados, capacidad);
  for (int32_t i = 0; i < n; ++i) {
    if (i == id || tabla[i].id == Ninguno) continue;
    const std::string otra = Recortado(plat::fieldString(tabla[i].ABREV));
    if (otra == abrev || (sinMayusculas && plat::equalsNoCase1252(otra, abrev)))
      return TextoAbrevRepetida(otra);
  }
  return {};
}

// AbreviaturaEnOtro for a row typed or stored one by one; a bulk load (reading the tables,
// a template's rows) brings codes that the model is still being filled with.
template <class T>
std::string AbreviaturaDeOtro(const T* tabla, int32_t capacidad, int32_t usados,
                              const std::string& abrev, int32_t id, bool sinMayusculas = false) {
  if (DataMod->CargaMasiva || DataMod->RecorriendoTablas) return {};
  return AbreviaturaEnOtro(tabla, capacidad, usados, abrev, id, sinMayusculas);
}

// A name, teacher, group or room row is stored only when no other record of its model
// table has its abbreviation. The user is told and the row stays in edit.
template <class T>
bool AbreviaturaUnica(Cursor& t, const T* tabla, int32_t capacidad, int32_t usados) {
  const int32_t id = t.field("ID").isNull() ? Ninguno : t.field("ID").asInt();
  const std::string abrev = Recortado(t.field("ABREV").asString());
  std::string texto = AbreviaturaDeOtro(tabla, capacidad, usados, abrev, id);
  // A stored record whose code is emptied would lose every line that names it: the rename
  // would write the empty code into them.
  if (texto.empty() && abrev.empty() && !DataMod->CargaMasiva && !DataMod->RecorriendoTablas &&
      t.state() == plat::CursorState::Edit && tabla && EsIndiceValido(id, capacidad) &&
      tabla[id].id == id && !Recortado(plat::fieldString(tabla[id].ABREV)).empty())
    texto = TextoAbrevVacia();
  if (texto.empty()) return true;
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  return false;
}

}  // namespace

std::string TextoAbrevRepetida(const std::string& abrev) {
  char buf[TamBufMensaje];
  std::string texto =
      TextoMensaje("SAbrevRepetida", "La abreviatura %s ya existe.", buf, sizeof buf);
  if (const auto p = texto.find("%s"); p != std::string::npos) texto.replace(p, 2, abrev);
  return texto;
}

namespace {

// A teacher's minimum of hours a day above the maximum could never be met: refused.
bool HorasDiaValidas(Cursor& t) {
  if (DataMod->CargaMasiva || DataMod->RecorriendoTablas) return true;
  // A blank limit takes the school's: stored as 0 it would fail every session of the day.
  if (t.field("MAXHDIA").exists() && t.field("MAXHDIA").isNull())
    t.field("MAXHDIA").setInt(MaxHorasProf);
  if (t.field("MINHDIA").exists() && t.field("MINHDIA").isNull())
    t.field("MINHDIA").setInt(MinHorasProf);
  if (t.field("MINHDIA").isNull() || t.field("MAXHDIA").isNull()) return true;
  if (t.field("MINHDIA").asInt() <= t.field("MAXHDIA").asInt()) return true;
  const std::string texto = TextoMensaje("SMinMayorMax",
                                         "El m\xEDnimo de horas por d\xED"
                                         "a no puede ser mayor que el m\xE1ximo.",
                                         BufMensaje, TamBufMensaje);
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  return false;
}

// --- Template posts ---

std::string TextoExiste(const char* clave, const char* defecto) {
  return TextoMensaje(clave, defecto, BufMensaje, TamBufMensaje);
}

void AvisoExiste(const char* clave, const char* defecto) {
  plat::showMessage(TextoExiste(clave, defecto), TituloAtencion, plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
}

// Whether a stored row of a template table satisfies every criterion.
bool ExistePlantilla(const char* tabla, const char* indice,
                     const std::vector<std::pair<std::string, std::string>>& criterios) {
  Cursor c(DataMod->DatabasePlanti, tabla, indice);
  if (!c.open()) return false;
  bool hay = false;
  for (c.first(); !c.eof() && !hay; c.next()) {
    hay = true;
    for (const auto& [campo, valor] : criterios)
      if (c.field(campo).asString() != valor) hay = false;
  }
  c.close();
  return hay;
}

// Whether a template's subject names, or the subjects of its current level and course,
// already hold this abbreviation.
bool AsignaturaPlantillaExiste(const std::string& abrev) {
  return !abrev.empty() && ExistePlantilla("NomAsgpl.dbf", "ABREV", {{"ABREV", abrev}});
}

bool AsignaturaCursoExiste(const std::string& abrev) {
  Cursor& nc = DataMod->TablaNivCurPl;
  const std::string nivcur = nc.isOpen() ? nc.field("NIVCUR").asString() : std::string();
  // The level and course is compared as a value, never spliced into a filter text.
  return !abrev.empty() &&
         ExistePlantilla("AsigCurPl.DBF", "ABREV", {{"ABREV", abrev}, {"NIVCUR", nivcur}});
}

bool PostNivCurPl(Cursor& t) {
  if (!t.isOpen() || t.state() != plat::CursorState::Insert) return true;
  const std::string nivel = t.field("NIVEL").asString();
  const std::string curso = t.field("CURSO").asString();
  if (nivel.empty() || curso.empty()) return true;
  const std::string clave = nivel + curso;
  if (ExistePlantilla("NivCurPl.dbf", "NIVCUR", {{"NIVCUR", clave}})) {
    AvisoExiste("SCursoExist", "Este curso ya existe.");
    return false;
  }
  t.field("NIVCUR").setString(clave);
  return true;
}

bool PostNomAsgPl(Cursor& t) {
  if (t.state() != plat::CursorState::Insert) return true;
  if (AsignaturaPlantillaExiste(t.field("ABREV").asString())) {
    AvisoExiste("SAsigExist", "Esta asignatura ya existe.");
    return false;
  }
  return true;
}

bool PostAsigCurPl(Cursor& t) {
  if (t.state() != plat::CursorState::Insert) return true;
  if (AsignaturaCursoExiste(t.field("ABREV").asString())) {
    AvisoExiste("SAsigExist", "Esta asignatura ya existe.");
    return false;
  }
  return true;
}

bool Nada(Cursor&) {
  return true;
}

}  // namespace

bool AsignaturaDePlantilla(const std::string& abrev) {
  return DataMod && AsignaturaPlantillaExiste(Recortado(abrev));
}

std::string AbreviaturaRepetida(const plat::Cursor& tabla, const plat::RecordView& fila,
                                std::string_view campo, std::string_view texto) {
  if (!DataMod || !fila.valid() || !plat::equalsNoCaseAscii(campo, "ABREV")) return {};
  const std::string abrev = Recortado(std::string(texto));
  // The row's own abbreviation, blanks aside, is no other record's.
  if (abrev.empty() || abrev == Recortado(fila.field("ABREV").asString())) return {};
  TDataMod& dm = *DataMod;
  if (&tabla == &dm.TablaNomAsgPl)
    return AsignaturaPlantillaExiste(abrev)
               ? TextoExiste("SAsigExist", "Esta asignatura ya existe.")
               : std::string();
  if (&tabla == &dm.TablaAsigCurPl)
    return AsignaturaCursoExiste(abrev) ? TextoExiste("SAsigExist", "Esta asignatura ya existe.")
                                        : std::string();
  const plat::FieldReader campoId = fila.field("ID");
  const int32_t id = !campoId.exists() || campoId.isNull() ? Ninguno : campoId.asInt();
  if (&tabla == &dm.TablaNomAsg)
    return AbreviaturaDeOtro(NomAsigs, MaxNomAsigs, NumNomAsigs, abrev, id, true);
  if (&tabla == &dm.TablaProf)
    return AbreviaturaDeOtro(Profesores, MaxProfesores, NumProfesores, abrev, id, true);
  if (&tabla == &dm.TablaGrup)
    return AbreviaturaDeOtro(Grupos, MaxGrupos, NumGrupos, abrev, id, true);
  if (&tabla == &dm.TablaAula) return AbreviaturaDeOtro(Aulas, MaxAulas, NumAulas, abrev, id, true);
  return {};
}

std::string AbreviaturaDeOtroRegistro(const plat::Cursor& tabla, std::string_view abrev) {
  if (!DataMod) return {};
  const std::string a = Recortado(std::string(abrev));
  TDataMod& dm = *DataMod;
  std::string texto;
  if (&tabla == &dm.TablaNomAsg)
    texto = AbreviaturaEnOtro(NomAsigs, MaxNomAsigs, NumNomAsigs, a, Ninguno, true);
  else if (&tabla == &dm.TablaProf)
    texto = AbreviaturaEnOtro(Profesores, MaxProfesores, NumProfesores, a, Ninguno, true);
  else if (&tabla == &dm.TablaGrup)
    texto = AbreviaturaEnOtro(Grupos, MaxGrupos, NumGrupos, a, Ninguno, true);
  else if (&tabla == &dm.TablaAula)
    texto = AbreviaturaEnOtro(Aulas, MaxAulas, NumAulas, a, Ninguno, true);
  else
    return {};
  if (!texto.empty() || a.empty()) return texto;
  // A row pasted or recovered a moment ago is in the table before the model reads it.
  for (int p = 0; p < tabla.recordCount(); ++p)
    if (const std::string otra = Recortado(tabla.row(p).field("ABREV").asString());
        plat::equalsNoCase1252(otra, a))
      return TextoAbrevRepetida(otra);
  return {};
}

ManejadoresModulo ManejadoresDatos() {
  ManejadoresModulo m;
  m.TablaNomAsgNewRecord = NuevaNomAsig;
  m.TablaProfNewRecord = [](Cursor& t) { return NuevaEntidad(t, Tipo::Prof); };
  m.TablaGrupNewRecord = [](Cursor& t) { return NuevaEntidad(t, Tipo::Grup); };
  m.TablaAulaNewRecord = [](Cursor& t) { return NuevaEntidad(t, Tipo::Aula); };
  m.TablaAsigNewRecord = NuevaLineaAsig;
  m.TablaAsigEstructNewRecord = NuevaLineaEstruct;
  m.TablaAsigProfNewRecord = NuevaAsigProf;
  m.TablaAsigDepartNewRecord = NuevaAsigDepart;
  m.TablaNomAsgPlNewRecord = NuevaNomAsgPl;
  m.TablaAsigCurPlNewRecord = NuevaAsigCurPl;

  m.TablaNomAsgBeforeDelete = BorraNomAsig;
  m.TablaProfBeforeDelete = [](Cursor& t) { return BorraEntidad(t, Tipo::Prof); };
  m.TablaGrupBeforeDelete = [](Cursor& t) { return BorraEntidad(t, Tipo::Grup); };
  m.TablaAulaBeforeDelete = [](Cursor& t) { return BorraEntidad(t, Tipo::Aula); };
  m.TablaAsigBeforeDelete = BorraLineaAsig;
  m.TablaAsigEstructBeforeDelete = BorraLineaAsig;
  m.TablaAsigProfBeforeDelete = BorraAsigProf;
  m.TablaAsigDepartBeforeDelete = BorraAsigDepart;
  m.TablaNivCurPlBeforeDelete = Nada;
  m.TablaGrupListBeforeDelete = Nada;

  m.TablaNivCurPlBeforePost = PostNivCurPl;
  m.TablaNomAsgPlBeforePost = PostNomAsgPl;
  m.TablaAsigCurPlBeforePost = PostAsigCurPl;
  m.TablaNomAsgBeforePost = [](Cursor& t) {
    return AbreviaturaUnica(t, NomAsigs, MaxNomAsigs, NumNomAsigs);
  };
  m.TablaProfBeforePost = [](Cursor& t) {
    if (!AbreviaturaUnica(t, Profesores, MaxProfesores, NumProfesores) || !HorasDiaValidas(t))
      return false;
    if (DataMod && !DataMod->CargaMasiva) DepartamentoDeProfesor(t, DataMod->TablaDepart);
    return true;
  };
  m.TablaGrupBeforePost = [](Cursor& t) {
    return AbreviaturaUnica(t, Grupos, MaxGrupos, NumGrupos);
  };
  m.TablaAulaBeforePost = [](Cursor& t) { return AbreviaturaUnica(t, Aulas, MaxAulas, NumAulas); };
  return m;
}

void EnlazaManejadoresDatos(TDataMod& dm) {
  dm.EnlazaManejadores(ManejadoresDatos());
}

void DesenlazaManejadoresDatos(TDataMod& dm) {
  dm.EnlazaManejadores(ManejadoresModulo{});
}
