/*
 * Moves the model's in-memory records to and from the data module's table cursors: teachers,
 * groups and rooms, subject names, subject lines, teacher-subject lines, connections and the
 * department plan. Each writer closes and empties its table, opens it again with controls off and
 * CargaMasiva set, and appends one row per record whose id is in range. It then goes back to the
 * first row and turns the controls on again. Each reader walks every row, puts it into the record
 * its ID column names, and ends with that kind's checks and a refresh of the error panel. The row
 * readers resolve texts against whatever entity and subject-name records are already in memory.
 * The per-row readers are also exported so that a single edited row can be read on its own.
 */
#include "dataentry/TablasModelo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/Preferencias.h"
#include "engine/CompruebaAsig.h"
#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Condiciones.h"
#include "model/IdentidadLinea.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

namespace {

// A background colour above this becomes ColorConexion of the slot or connection number, and a
// font colour above it becomes 0. The clamp helpers and the subject-name reader both apply this
// rule.
constexpr int32_t ColorMaximo = 16777214;  // above it: "no colour of its own"
// The week grid is split over two text fields: the first 200 cells go to CUAD1 and the rest to
// CUAD2. For example, 260 slots a week give 200 cells and then 60.
constexpr int AnchoCuad = 200;             // CUAD1 and CUAD2

// Selects one of the three entity kinds. Each ...De helper below maps it to that kind's global
// array, count, maximum, cursor, list twin or row-number table.
enum class Tipo { Prof, Grup, Aula };

// Sets CargaMasiva for the life of a writer, whatever way it ends.
class CargaMasivaActiva {
 public:
  CargaMasivaActiva() { DataMod->CargaMasiva = 1; }
  ~CargaMasivaActiva() { DataMod->CargaMasiva = 0; }
};

// Closes the component, empties its file and opens it again with its controls off.
bool AbreVacia(plat::Cursor& t) {
  t.close();
  // If the file cannot be emptied, the cursor stays closed and every caller returns without
  // writing.
  if (!DataMod->VaciaTabla(t)) return false;
  if (!t.open()) return false;
  // Controls stay off for the whole bulk append. Only CierraEscritura turns them on again, so a
  // writer that fails after this point leaves them off.
  t.disableControls();
  return true;
}

void CierraEscritura(plat::Cursor& t) {
  // The bound controls come back showing the first row of the rebuilt table.
  t.first();
  t.enableControls();
}

// These four are thin wrappers over a field looked up by name. Each call pays for the name lookup.
void Texto(plat::Cursor& t, const char* campo, std::string_view valor) {
  t.field(campo).setString(valor);
}
void Numero(plat::Cursor& t, const char* campo, long long valor) {
  t.field(campo).setInt(valor);
}
std::string Leer(plat::Cursor& t, const char* campo) {
  return t.field(campo).asString();
}
int Entero(plat::Cursor& t, const char* campo) {
  return t.field(campo).asInt();
}

// A one-character field of the model as text ("" for a zero byte).
std::string Caracter(char c) {
  // Readers take the first character of the text, which is a zero byte for an empty text, so a
  // zero byte round-trips through an empty field.
  return c ? std::string(1, c) : std::string();
}

// "%03d" of a connection number 1..999, else "".
std::string TextoConexion(int32_t n) {
  // For example, 7 gives "007", and 0, negatives and values from 1000 up give "". The line
  // reader's range check of 1..999 matches this.
  if (n < 1 || n > 999) return {};
  char b[8];
  std::snprintf(b, sizeof b, "%03d", static_cast<int>(n));
  return b;
}

// The condition as its 80-character field stores it: on one line when a line each
// would not fit, so that the reader finds every entry.
std::string TextoCondicion(const char* pref) {
  return TextoCondicionGuardado(pref);
}

// A record of the model table for a slot; null outside the table.
TEntidad* Entidades(Tipo tipo) {
  // Returns the base of the kind's array, not one record. Callers index it by slot and test it for
  // null before use.
  return tipo == Tipo::Prof ? Profesores : tipo == Tipo::Grup ? Grupos : Aulas;
}
// A reference, so that readers can reset the count and grow it in place.
int32_t& NumDe(Tipo tipo) {
  return tipo == Tipo::Prof ? NumProfesores : tipo == Tipo::Grup ? NumGrupos : NumAulas;
}
int32_t MaxDe(Tipo tipo) {
  return tipo == Tipo::Prof ? MaxProfesores : tipo == Tipo::Grup ? MaxGrupos : MaxAulas;
}
plat::Cursor& TablaDe(Tipo tipo) {
  return tipo == Tipo::Prof   ? DataMod->TablaProf
         : tipo == Tipo::Grup ? DataMod->TablaGrup
                              : DataMod->TablaAula;
}
plat::Cursor& ListaDe(Tipo tipo) {
  return tipo == Tipo::Prof   ? DataMod->TablaProfList
         : tipo == Tipo::Grup ? DataMod->TablaGrupList
                              : DataMod->TablaAulaList;
}
// The table that maps an entity id to its row number in the cursor.
TablaNumLineas& NumLineasDe(Tipo tipo) {
  return tipo == Tipo::Prof ? NumLineaProf : tipo == Tipo::Grup ? NumLineaGrup : NumLineaAula;
}
// The name passed to CompruebaEntidades for the kind being checked.
const char* NombreCheck(Tipo tipo) {
  return tipo == Tipo::Prof ? "Prof" : tipo == Tipo::Grup ? "Grup" : "Aula";
}

// Reopens a list twin that was open before the table under it was rebuilt.
class ListaCerrada {
 public:
  // The open state is taken before closing. The destructor reopens the twin only if it was open.
  // Writers declare this object before their CargaMasivaActiva, so the twin reopens after
  // CargaMasiva is back to 0.
  explicit ListaCerrada(plat::Cursor& lista) : lista_(lista), abierta_(lista.isOpen()) {
    lista_.close();
  }
  ~ListaCerrada() {
    if (abierta_) lista_.open();
  }

 private:
  plat::Cursor& lista_;
  bool abierta_;
};

// Corrects the in-memory record itself as well as the row that gets written. A fill style above 7
// falls back to 0.
void ClampColoresNomAsig(TNomAsig& n, int32_t slot) {
  if (n.COLORFONDO > ColorMaximo) n.COLORFONDO = ColorConexion(slot);
  if (n.ESTILOFOND > 7) n.ESTILOFOND = 0;
  if (n.COLORFUENT > ColorMaximo) n.COLORFUENT = 0;
}

void ClampColoresConexion(TConexion& c, int32_t numero) {
  if (c.COLORFONDO > ColorMaximo) c.COLORFONDO = ColorConexion(numero);
  if (c.ESTILOFOND > 7) c.ESTILOFOND = 0;
  if (c.COLORFUENT > ColorMaximo) c.COLORFUENT = 0;
}

// The whole record goes back to its defaults, and its id, subject name and all ten teacher places
// are marked Ninguno.
void LimpiaAsigProf(TAsigProf& a) {
  a = TAsigProf{};
  a.id = a.NomAsig = Ninguno;
  for (int32_t& p : a.Profesores) p = Ninguno;
}

// --- Entities ---

void EscribeEntidades(Tipo tipo) {
  if (!DataMod) return;
  plat::Cursor& t = TablaDe(tipo);
  // The list twin stays closed while its table is emptied and refilled.
  ListaCerrada lista(ListaDe(tipo));
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  TEntidad* tabla = Entidades(tipo);
  // The count is capped at the array's maximum, so a larger count never reads past the array.
  const int32_t n = std::min(NumDe(tipo), MaxDe(tipo));
  const int celdas = SlotsSemana();
  for (int32_t slot = 0; slot < n; ++slot) {
    TEntidad& e = tabla[slot];
    // A record whose id is out of range gets no row and no row number.
    if (!EnRango(e.id, MaxDe(tipo))) continue;
    // The value stored is the slot's 1-based position, not the count of rows appended so far. If
    // slot 1 is skipped, slot 2 still maps to 3.
    NumLineasDe(tipo).Pon(e.id, slot + 1);
    if (!t.append()) continue;
    // The entity's own N is written as it stands. The subject-name and line writers renumber
    // theirs instead.
    Numero(t, "N", e.N);
    Numero(t, "ID", e.id);
    Texto(t, "ABREV", plat::fieldView(e.ABREV));
    // MAXIMO and TEXTO land in different columns for each kind. TEXTO is DEPART for teachers,
    // DESCRIP for groups and EDIFICIO for rooms.
    switch (tipo) {
      case Tipo::Prof:
        Texto(t, "NOMBRE", plat::fieldView(e.NOMBRE));
        Numero(t, "MAXHDIA", e.MAXIMO);
        Numero(t, "MINHDIA", e.MINHDIA);
        Texto(t, "DEPART", plat::fieldView(e.TEXTO));
        break;
      case Tipo::Grup:
        Texto(t, "TURNO", plat::fieldView(e.G.TURNO));
        Texto(t, "NIVEL", plat::fieldView(e.G.NIVEL));
        Texto(t, "CURSO", plat::fieldView(e.G.CURSO));
        Texto(t, "GRUPO", plat::fieldView(e.G.GRUPO));
        Texto(t, "TUTOR", plat::fieldView(e.G.TUTOR));
        Texto(t, "DESCRIP", plat::fieldView(e.TEXTO));
        Numero(t, "MAXALUM", e.MAXIMO);
        break;
      case Tipo::Aula:
        Texto(t, "NOMBRE", plat::fieldView(e.NOMBRE));
        Numero(t, "MAXALUM", e.MAXIMO);
        Texto(t, "EDIFICIO", plat::fieldView(e.TEXTO));
        break;
    }
    Texto(t, "PREF", TextoCondicion(e.PREF));
    // With 150 slots a week, CUAD1 takes 150 cells and CUAD2 is not written. With 260 slots, CUAD1
    // takes 200 and CUAD2 takes 60.
    const int primera = std::min(AnchoCuad, celdas);
    Texto(t, "CUAD1", plat::fieldView(e.CuadroHorario, static_cast<std::size_t>(primera)));
    if (celdas > AnchoCuad)
      Texto(t, "CUAD2",
            plat::fieldView(e.CuadroHorario + AnchoCuad,
                            static_cast<std::size_t>(celdas - AnchoCuad)));
    // A row that fails to post is cancelled and the loop goes on with the next record.
    if (!t.post()) t.cancel();
  }
  // A pseudo row with N 0, ID Indeterminado and ABREV "*" follows the real ones, only for teachers
  // or rooms and only when its flag is set. Groups never get one.
  const bool pseudo =
      (tipo == Tipo::Prof && UsarProfIndet) || (tipo == Tipo::Aula && UsarAulaIndet);
  if (pseudo && t.append()) {
    Numero(t, "N", 0);
    Numero(t, "ID", Indeterminado);
    Texto(t, "ABREV", "*");
    Texto(t, "NOMBRE",
          tipo == Tipo::Prof ? "***Asig. con Prof. indeterminado***"
                             : "***Asig. con Aula indeterminada***");
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
}

// Copies a text over positions [desde, desde + ancho) of a grid: the text's characters
// up to its end (or a zero byte), then free slots (".") to the end of the range, so that
// a grid stored for a shorter week reads as free where it says nothing.
void CopiaCuadro(char* cuadro, int desde, int ancho, const std::string& texto) {
  // strnlen stops at a zero byte, and the count is capped at the range. With a range of 200 and a
  // 150-character text, 150 characters are copied and 50 dots follow. A longer text is cut at 200.
  const int n = std::min<int>(ancho, static_cast<int>(strnlen(texto.c_str(), texto.size())));
  if (n > 0) std::memcpy(cuadro + desde, texto.data(), static_cast<std::size_t>(n));
  if (ancho > n) std::memset(cuadro + desde + n, '.', static_cast<std::size_t>(ancho - n));
}

void LeeFilaEntidad(plat::Cursor& t, Tipo tipo, int32_t slot) {
  // An out-of-range slot, or a kind with no array, leaves every record as it was.
  if (!EnRango(slot, MaxDe(tipo)) || !Entidades(tipo)) return;
  TEntidad& e = Entidades(tipo)[slot];
  ClavesPendientes = true;  // the keys follow the data the row brings
  plat::setField(e.ABREV, Leer(t, "ABREV"));
  e.N = Entero(t, "N");
  // After a read, the record's id always equals its position in the array.
  e.id = slot;
  switch (tipo) {
    case Tipo::Prof:
      plat::setField(e.NOMBRE, Leer(t, "NOMBRE"));
      e.MAXIMO = Entero(t, "MAXHDIA");
      e.MINHDIA = Entero(t, "MINHDIA");
      plat::setField(e.TEXTO, Leer(t, "DEPART"));
      break;
    case Tipo::Grup:
      // Groups have no NOMBRE column, so their NOMBRE is kept all zero.
      std::memset(e.NOMBRE, 0, sizeof e.NOMBRE);
      plat::setField(e.G.TURNO, Leer(t, "TURNO"));
      plat::setField(e.G.NIVEL, Leer(t, "NIVEL"));
      plat::setField(e.G.CURSO, Leer(t, "CURSO"));
      plat::setField(e.G.GRUPO, Leer(t, "GRUPO"));
      plat::setField(e.G.TUTOR, Leer(t, "TUTOR"));
      plat::setField(e.TEXTO, Leer(t, "DESCRIP"));
      e.MAXIMO = Entero(t, "MAXALUM");
      break;
    case Tipo::Aula:
      std::memset(e.NOMBRE, 0, sizeof e.NOMBRE);
      plat::setField(e.NOMBRE, Leer(t, "NOMBRE"));
      e.MAXIMO = Entero(t, "MAXALUM");
      plat::setField(e.TEXTO, Leer(t, "EDIFICIO"));
      break;
  }
  TextoACondicion(e.PREF, Leer(t, "PREF").c_str());
  const int celdas = SlotsSemana();
  // The whole week is first marked free, and then the two stored halves are copied over it.
  std::memset(e.CuadroHorario, '.', static_cast<std::size_t>(celdas));
  CopiaCuadro(e.CuadroHorario, 0, std::min(AnchoCuad, celdas), Leer(t, "CUAD1"));
  if (celdas > AnchoCuad)
    CopiaCuadro(e.CuadroHorario, AnchoCuad, celdas - AnchoCuad, Leer(t, "CUAD2"));
  int32_t& num = NumDe(tipo);
  // The count grows to cover the highest slot read, whatever order the rows come in.
  num = std::max(num, slot + 1);
}

void LeeEntidades(Tipo tipo) {
  if (!DataMod || !Entidades(tipo)) return;
  plat::Cursor& t = TablaDe(tipo);
  if (!t.isOpen() && !t.open()) return;
  VuelcaEdicion(t);
  // An empty group table leaves the group records and their count untouched and runs no check.
  if (tipo == Tipo::Grup && t.tableRecordCount() == 0) return;
  const plat::Bookmark marca = t.bookmark();
  t.disableControls();
  // Only the count is reset here. The records themselves are overwritten one by one as rows name
  // them.
  NumDe(tipo) = 0;
  // Counts every row, skipped ones included, so the row-number table gets each row's position in
  // the cursor's current order.
  int fila = 0;
  for (t.first(); !t.eof(); t.next()) {
    ++fila;
    const int32_t id = Entero(t, "ID");
    // A row whose ID is null or out of range is skipped, but it still counts as a row position.
    if (!EnRango(id, MaxDe(tipo)) || t.field("ID").isNull()) continue;
    NumLineasDe(tipo).Pon(id, fila);
    LeeFilaEntidad(t, tipo, id);
  }
  // Goes back to the row that was current, or to the first row when the bookmark is invalid or
  // gone.
  if (!marca.valid() || !t.gotoBookmark(marca)) t.first();
  t.enableControls();
  CompruebaEntidades(NombreCheck(tipo), -1);
  AjustaPanelErrores();
}

}  // namespace

// --- The room rule ---

int32_t ReglaAula(const char (&aulas)[5][5]) {
  // The rule works like this. Two or more filled rooms, or any '*', give Indeterminado. Otherwise
  // only AULA0 is looked up. {"A1"} gives A1's index, {"A1","B2"} gives Indeterminado, and
  // {"","B2"} gives Ninguno.
  int llenas = 0;
  bool patron = false;
  for (const auto& a : aulas) {
    const std::string_view v = plat::fieldView(a);
    if (!v.empty()) ++llenas;
    if (v.find('*') != std::string_view::npos) patron = true;
  }
  if (llenas >= 2 || patron) return Indeterminado;
  const std::string primera(plat::fieldView(aulas[0]));
  // Without a room array, or with an empty AULA0, the line has no room.
  if (primera.empty() || !Aulas) return Ninguno;
  return BuscaEntidad(Aulas, primera.c_str(), -1);
}

// --- Subject names ---

void EscribirNomAsg() {
  if (!DataMod || !NomAsigs) return;
  plat::Cursor& t = DataMod->TablaNomAsg;
  ListaCerrada lista(DataMod->TablaNomAsgList);
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  const int32_t n = std::min(NumNomAsigs, MaxNomAsigs);
  // N is renumbered 1, 2, 3 over the rows actually appended. The stored N of the records is not
  // used.
  int numero = 1;
  for (int32_t slot = 0; slot < n; ++slot) {
    TNomAsig& r = NomAsigs[slot];
    if (!EnRango(r.id, MaxNomAsigs)) continue;
    NumLineaNomAsg.Pon(r.id, slot + 1);
    // The clamp runs before the append, so the in-memory colours are corrected even when the
    // append fails.
    ClampColoresNomAsig(r, slot);
    if (!t.append()) continue;
    Numero(t, "N", numero++);
    Numero(t, "ID", r.id);
    Texto(t, "NOMBRE", plat::fieldView(r.NOMBRE));
    Texto(t, "ABREV", plat::fieldView(r.ABREV));
    Texto(t, "ABREV8", plat::fieldView(r.ABREV8));
    Numero(t, "POND", r.POND);
    Numero(t, "ACTIV", r.ACTIV);
    Numero(t, "COLORFONDO", r.COLORFONDO);
    Numero(t, "ESTILOFOND", r.ESTILOFOND);
    Numero(t, "COLORFUENT", r.COLORFUENT);
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
}

void LeerFilaNomAsg(plat::Cursor& t, int32_t slot) {
  if (!NomAsigs || !EnRango(slot, MaxNomAsigs)) return;
  TNomAsig& r = NomAsigs[slot];
  ClavesPendientes = true;
  // The record is reset as a whole, so no field from an earlier content survives the read.
  r = TNomAsig{};
  r.id = slot;
  plat::setField(r.NOMBRE, Leer(t, "NOMBRE"));
  plat::setField(r.ABREV, Leer(t, "ABREV"));
  plat::setField(r.ABREV8, Leer(t, "ABREV8"));
  r.POND = static_cast<uint8_t>(Entero(t, "POND"));
  r.ACTIV = Entero(t, "ACTIV");
  // ACTIV is forced to 1 when any line in use names this slot as its Actividad, whatever the row
  // says. The loop stops as soon as it is 1.
  const int32_t nl = std::min(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < nl && r.ACTIV != 1; ++i)
    if (LineasAsig[i].id != Ninguno && LineasAsig[i].Actividad == slot) r.ACTIV = 1;
  // Read as 64-bit, so that an out-of-range stored value is compared with ColorMaximo before it is
  // narrowed.
  const long long fondo = t.field("COLORFONDO").asInt64();
  const long long fuente = t.field("COLORFUENT").asInt64();
  r.COLORFONDO = fondo > ColorMaximo ? ColorConexion(slot) : static_cast<int32_t>(fondo);
  r.ESTILOFOND = Entero(t, "ESTILOFOND");
  if (r.ESTILOFOND > 7) r.ESTILOFOND = 0;
  r.COLORFUENT = fuente > ColorMaximo ? 0 : static_cast<int32_t>(fuente);
  // The row number comes from the N column, not from the row's position.
  NumLineaNomAsg.Pon(slot, Entero(t, "N"));
  NumNomAsigs = std::max(NumNomAsigs, slot + 1);
}

void LeerNomAsg() {
  if (!DataMod || !NomAsigs) return;
  plat::Cursor& t = DataMod->TablaNomAsg;
  if (!t.isOpen() && !t.open()) return;
  VuelcaEdicion(t);
  const plat::Bookmark marca = t.bookmark();
  // Every record is freed first, so a slot that no row names ends up free.
  for (int32_t i = 0; i < MaxNomAsigs; ++i) {
    NomAsigs[i] = TNomAsig{};
    NomAsigs[i].id = Ninguno;
  }
  NumNomAsigs = 0;
  t.disableControls();
  for (t.first(); !t.eof(); t.next()) {
    const int32_t id = Entero(t, "ID");
    if (t.field("ID").isNull() || !EnRango(id, MaxNomAsigs)) continue;
    LeerFilaNomAsg(t, id);
  }
  if (!marca.valid() || !t.gotoBookmark(marca)) t.first();
  t.enableControls();
  CompruebaNomAsig();
  AjustaPanelErrores();
}

// --- Teachers, groups, rooms ---

void EscribirProf() {
  // Thin entry points that fix the entity kind for the shared writer and readers.
  EscribeEntidades(Tipo::Prof);
}
void EscribirGrup() {
  EscribeEntidades(Tipo::Grup);
}
void EscribirAula() {
  EscribeEntidades(Tipo::Aula);
}
void LeerProf() {
  LeeEntidades(Tipo::Prof);
}
void LeerGrup() {
  LeeEntidades(Tipo::Grup);
}
void LeerAula() {
  LeeEntidades(Tipo::Aula);
}
// Per-row readers for a single row. They do not run the checks that the table readers run at the
// end.
void LeerFilaProf(plat::Cursor& t, int32_t slot) {
  LeeFilaEntidad(t, Tipo::Prof, slot);
}
void LeerFilaGrup(plat::Cursor& t, int32_t slot) {
  LeeFilaEntidad(t, Tipo::Grup, slot);
}
void LeerFilaAula(plat::Cursor& t, int32_t slot) {
  LeeFilaEntidad(t, Tipo::Aula, slot);
}

// --- Subject lines ---

void EscribirAsig() {
  if (!DataMod || !LineasAsig) return;
  plat::Cursor& t = DataMod->TablaAsig;
  // The structure twin is closed here and not reopened by this writer. LeerAsig opens it at its
  // end.
  DataMod->TablaAsigEstruct.close();
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  const int32_t n = std::min(NumLineasAsig, MaxLineasAsig);
  int numero = 1;
  for (int32_t slot = 0; slot < n; ++slot) {
    const TLineaAsig& l = LineasAsig[slot];
    if (!EnRango(l.id, MaxLineasAsig)) continue;
    // The line's auxiliary record takes the slot's 1-based position as its row.
    if (TAuxLinea* aux = AuxLinea(l.id)) aux->Fila = slot + 1;
    if (!t.append()) continue;
    Numero(t, "N", numero++);
    Numero(t, "ID", l.id);
    Texto(t, "ASIG", plat::fieldView(l.ASIG));
    Texto(t, "GRUP", plat::fieldView(l.GRUP));
    Texto(t, "PROF", plat::fieldView(l.PROF));
    static const char* const kAulas[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
    for (int k = 0; k < 5; ++k) Texto(t, kAulas[k], plat::fieldView(l.AULA[k]));
    Texto(t, "ACTIV", plat::fieldView(l.ACTIV));
    Texto(t, "EDIFICIO", Caracter(l.EDIFICIO));
    // A zero student count is stored as an empty text.
    Texto(t, "NALUM", l.NALUM ? std::to_string(l.NALUM) : std::string());
    Texto(t, "NHORAS", plat::fieldView(l.NHORAS));
    Texto(t, "SESI", plat::fieldView(l.SESI));
    Texto(t, "TIPO", Caracter(l.TIPO));
    Texto(t, "NCON", TextoConexion(l.NCON));
    Texto(t, "SESICON", plat::fieldView(l.SESICON));
    Texto(t, "NCONFLEX", TextoConexion(l.NCONFLEX));
    // Only levels 1..20 are written, the same range the reader accepts.
    Texto(t, "NIVELCON",
          l.NIVELCON >= 1 && l.NIVELCON <= 20 ? std::to_string(l.NIVELCON) : std::string());
    Texto(t, "PREF", TextoCondicion(l.PREF));

    // PROFN takes priority in this order: a PROF text starting with '*' is Indeterminado whatever
    // Profesor holds, then the resolved teacher's N, and otherwise Ninguno.
    int32_t profn = Ninguno;
    if (l.PROF[0] == '*')
      profn = Indeterminado;
    else if (EsIndiceValido(l.Profesor, MaxProfesores))
      profn = Profesores[l.Profesor].N;
    Numero(t, "PROFN", profn);
    Numero(t, "GRUPN", EsIndiceValido(l.Grupo, MaxGrupos) ? Grupos[l.Grupo].N : Ninguno);
    // The room rule is computed again from the texts, not taken from l.Aula. A real room gives
    // that room's N, and Indeterminado or Ninguno is written as it is.
    const int32_t aula = ReglaAula(l.AULA);
    Numero(t, "AULAN", EsIndiceValido(aula, MaxAulas) ? Aulas[aula].N : aula);
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
}

void NumeraAsigComoSeMuestra() {
  // Does nothing while the line table is closed.
  if (!DataMod || !DataMod->TablaAsig.isOpen()) return;
  plat::Cursor& t = DataMod->TablaAsig;
  t.setIndexName(CampoOrdenAsig);
  // Left in the order of N, as the tab leaves it once shown.
  RenumeraTabla(t);
}

namespace {

// The row read into its record. identidad: the line's own when the row is a line the record
// already held (an edit, a table read again), 0 for a line new to the record.
void LeeFilaAsig(plat::Cursor& t, int32_t slot, int32_t identidad) {
  if (!LineasAsig || !EnRango(slot, MaxLineasAsig)) return;
  // The auxiliary row is taken from the row's N column.
  if (TAuxLinea* aux = AuxLinea(slot)) aux->Fila = Entero(t, "N");
  TLineaAsig& l = LineasAsig[slot];
  ClavesPendientes = true;
  // The record is freed before it is filled. It then either keeps the identity passed in or
  // becomes a new line.
  LiberaLineaAsig(l);
  if (identidad != 0)
    l.Identidad = identidad;
  else
    HazLineaNueva(l);

  plat::setField(l.ASIG, Leer(t, "ASIG"));
  l.id = slot;
  l.NomAsig = BuscaNomAsig(l.ASIG, -1);
  plat::setField(l.GRUP, Leer(t, "GRUP"));
  if (Grupos) {
    const int32_t g = BuscaEntidad(Grupos, l.GRUP, -1);
    // A lookup result that is not below Indeterminado is kept as Ninguno, so only a real group
    // index is stored.
    l.Grupo = g < Indeterminado ? g : Ninguno;
  }
  plat::setField(l.PROF, Leer(t, "PROF"));
  if (Profesores) {
    const int32_t p = BuscaEntidad(Profesores, l.PROF, -1);
    l.Profesor = p < Indeterminado ? p : Ninguno;
  }
  // A PROF text starting with '*' overrides whatever the lookup found.
  if (l.PROF[0] == '*') l.Profesor = Indeterminado;
  static const char* const kAulas[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
  for (int k = 0; k < 5; ++k) plat::setField(l.AULA[k], Leer(t, kAulas[k]));
  // Rooms are closed up to the left: a gap between two rooms is never kept.
  for (bool movida = true; movida;) {
    movida = false;
    for (int k = 0; k < 4; ++k)
      if (l.AULA[k][0] == 0 && l.AULA[k + 1][0] != 0) {
        std::memcpy(l.AULA[k], l.AULA[k + 1], sizeof l.AULA[k]);
        std::memset(l.AULA[k + 1], 0, sizeof l.AULA[k + 1]);
        movida = true;
      }
  }
  // Because of the compaction above, the room rule always sees the first filled room in AULA0.
  l.Aula = ReglaAula(l.AULA);
  plat::setField(l.ACTIV, Leer(t, "ACTIV"));
  l.Actividad = BuscaNomAsig(l.ACTIV, -1);
  if (DataMod) DataMod->CargaMasiva = 0;

  // Takes the first character of the text, or a zero byte when the text is empty.
  l.EDIFICIO = Leer(t, "EDIFICIO").c_str()[0];
  l.NALUM = static_cast<int16_t>(Entero(t, "NALUM"));
  plat::setField(l.NHORAS, Leer(t, "NHORAS"));
  plat::setField(l.SESI, Leer(t, "SESI"));
  l.TIPO = Leer(t, "TIPO").c_str()[0];
  const int ncon = Entero(t, "NCON");
  // Connection numbers outside 1..999 become Ninguno, matching TextoConexion's range.
  l.NCON = static_cast<int16_t>(ncon >= 1 && ncon <= 999 ? ncon : Ninguno);
  const int nconflex = Entero(t, "NCONFLEX");
  l.NCONFLEX = static_cast<int16_t>(nconflex >= 1 && nconflex <= 999 ? nconflex : Ninguno);
  const int nivel = Entero(t, "NIVELCON");
  l.NIVELCON = static_cast<int16_t>(nivel >= 1 && nivel <= 20 ? nivel : Ninguno);
  plat::setField(l.SESICON, Leer(t, "SESICON"));
  TextoACondicion(l.PREF, Leer(t, "PREF").c_str());
  // The count grows to cover this slot.
  NumLineasAsig = std::max(NumLineasAsig, slot + 1);
  // Writes the resolved room, group and teacher values back to the row. It only acts when
  // ActualizarFilaAsig's flags allow it.
  ActualizarFilaAsig(t, slot, 0);
}

}  // namespace

void LeerFilaAsig(plat::Cursor& t, int32_t slot) {
  // A row is read into the record its ID names: the line that record holds, edited; into a
  // free record, a new line.
  const TLineaAsig* antes = LineaAsig(slot);
  // A record in use by this same slot keeps its line's identity. A free or mismatched record gets
  // 0 and becomes a new line.
  LeeFilaAsig(t, slot, antes && antes->id == slot ? antes->Identidad : 0);
}

void ActualizarFilaAsig(plat::Cursor& t, int32_t slot, int releer) {
  // Nothing is written while a bulk load or a walk over the tables is under way.
  if (!DataMod || DataMod->CargaMasiva || DataMod->RecorriendoTablas) return;
  if (!LineasAsig || !EnRango(slot, MaxLineasAsig)) return;
  if (releer) {
    LeerFilaAsig(t, slot);
    // The row reader itself ends with a call here with releer 0, so returning avoids a second
    // write.
    return;  // the row reader ends with this write-back
  }
  // With CargaMasiva set, any nested call of this function during the edit returns at the first
  // check.
  CargaMasivaActiva carga;
  if (!t.isOpen() || !t.edit()) return;
  const TLineaAsig& l = LineasAsig[slot];
  static const char* const kAulas[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};
  for (int k = 0; k < 5; ++k) Texto(t, kAulas[k], plat::fieldView(l.AULA[k]));
  // These are the line's resolved indexes themselves, unlike EscribirAsig, which stores the
  // entities' N.
  Numero(t, "GRUPN", l.Grupo);
  Numero(t, "PROFN", l.Profesor);
  Numero(t, "AULAN", l.Aula);
  // The connection text is rewritten only when the line has a number and the row's text differs. A
  // line without a number leaves the field as it stands.
  if (l.NCON != Ninguno && Leer(t, "NCON") != TextoConexion(l.NCON))
    Texto(t, "NCON", TextoConexion(l.NCON));
  if (l.NCONFLEX != Ninguno && Leer(t, "NCONFLEX") != TextoConexion(l.NCONFLEX))
    Texto(t, "NCONFLEX", TextoConexion(l.NCONFLEX));
  if (!t.post()) t.cancel();
}

void LeerAsig() {
  if (!DataMod || !LineasAsig) return;
  plat::Cursor& t = DataMod->TablaAsig;
  if (!t.isOpen() && !t.open()) return;
  VuelcaEdicion(t);
  if (DataMod->TablaAsigEstruct.isOpen()) DataMod->TablaAsigEstruct.refresh();
  // An empty table leaves the lines in memory untouched.
  if (t.tableRecordCount() == 0) return;

  ServicioMarcoDatos* marco = ServicioDatos();
  // The row is only bookmarked when the data frame's current table is this one.
  const bool marcar = marco && marco->TablaActual() == &t;
  const plat::Bookmark marca = marcar ? t.bookmark() : plat::Bookmark{};
  // Each row names its record by ID: the line the record held keeps its identity.
  std::vector<int32_t> identidades(static_cast<std::size_t>(MaxLineasAsig), 0);
  for (int32_t i = 0; i < MaxLineasAsig; ++i) {
    if (LineasAsig[i].id == i) identidades[static_cast<std::size_t>(i)] = LineasAsig[i].Identidad;
    LiberaLineaAsig(LineasAsig[i]);
  }

  t.disableControls();
  const bool filtrada = t.filtered();
  // The filter is switched off so that every row is read. Afterwards the window's quick filter, or
  // else the earlier state, puts it back.
  t.setFiltered(false);
  DataMod->TablaAsigEstruct.close();
  NumLineasAsig = 0;
  if (marco) marco->PonTablaActual(&t);
  for (t.first(); !t.eof(); t.next()) {
    const int32_t id = Entero(t, "ID");
    if (t.field("ID").isNull() || !EnRango(id, MaxLineasAsig)) continue;
    // A second row of one ID is another line.
    LeeFilaAsig(t, id, std::exchange(identidades[static_cast<std::size_t>(id)], 0));
  }
  // Keys are assigned once, after all rows are in memory.
  AsignaClav();
  if (VentanaDatos* v = VentanaDeDatos())
    v->AplicarFiltroRapido();
  else
    t.setFiltered(filtrada);
  if (marca.valid()) t.gotoBookmark(marca);
  t.enableControls();
  CompletarAsigProf();
  AjustaPanelErrores();
  // The structure twin is reopened only after the lines and keys are settled.
  DataMod->TablaAsigEstruct.open();
}

// --- Teacher-subject lines ---

void EscribirAsigProf() {
  if (!DataMod || !AsigProfs) return;
  plat::Cursor& t = DataMod->TablaAsigProf;
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  const int32_t n = std::min(NumAsigProfs, MaxAsigProfs);
  int numero = 1;
  for (int32_t slot = 0; slot < n; ++slot) {
    const TAsigProf& a = AsigProfs[slot];
    if (!EnRango(a.id, MaxAsigProfs)) continue;
    NumLineaAsigProf.Pon(a.id, slot + 1);
    if (!t.append()) continue;
    Numero(t, "N", numero++);
    Numero(t, "ID", a.id);
    Texto(t, "ASIG", plat::fieldView(a.ASIG));
    Texto(t, "NIVEL", plat::fieldView(a.NIVEL));
    Texto(t, "CURSO", plat::fieldView(a.CURSO));
    // Ten PRn and NGRn pairs, numbered from 1. A zero group count is stored as an empty text.
    for (int k = 0; k < 10; ++k) {
      const std::string i = std::to_string(k + 1);
      Texto(t, ("PR" + i).c_str(), plat::fieldView(a.PR[k]));
      Texto(t, ("NGR" + i).c_str(), a.NGR[k] ? std::to_string(a.NGR[k]) : std::string());
    }
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
}

namespace {

// The row into its record, its teachers' given groups not yet counted.
void LeeFilaAsigProf(plat::Cursor& t, int32_t slot) {
  if (!AsigProfs || !EnRango(slot, MaxAsigProfs)) return;
  const std::string asig = Leer(t, "ASIG");
  // A row whose ASIG is empty, "-" or "." is not read, and its record keeps what it had.
  // LeerAsigProf has cleared it beforehand.
  if (asig.empty() || asig == "-" || asig == ".") return;
  TAsigProf& a = AsigProfs[slot];
  ClavesPendientes = true;
  LimpiaAsigProf(a);
  a.id = slot;
  plat::setField(a.ASIG, asig);
  a.NomAsig = BuscaNomAsig(a.ASIG, -1);
  plat::setField(a.NIVEL, Leer(t, "NIVEL"));
  plat::setField(a.CURSO, Leer(t, "CURSO"));
  for (int k = 0; k < 10; ++k) {
    const std::string i = std::to_string(k + 1);
    std::string pr = Leer(t, ("PR" + i).c_str());
    // A "*" teacher is kept as an empty place.
    if (pr == "*") pr.clear();
    plat::setField(a.PR[k], pr);
    // Only a teacher named by exactly one record takes the place. The groups are kept as
    // typed whatever the teacher: what the grid shows is what is saved, and the check
    // names an unknown teacher.
    int32_t encontrado = Ninguno;
    int coincidencias = 0;
    const int32_t np = Profesores ? std::min(NumProfesores, MaxProfesores) : 0;
    for (int32_t p = 0; p < np && !pr.empty(); ++p)
      if (Profesores[p].id != Ninguno && plat::fieldView(Profesores[p].ABREV) == pr) {
        encontrado = Profesores[p].id;
        ++coincidencias;
      }
    // No match, or two or more records with the same abbreviation, leave the place as Ninguno.
    if (coincidencias == 1) a.Profesores[k] = encontrado;
    a.NGR[k] = static_cast<uint8_t>(Entero(t, ("NGR" + i).c_str()));
  }
  NumLineaAsigProf.Pon(slot, Entero(t, "N"));
  NumAsigProfs = std::max(NumAsigProfs, slot + 1);
}

}  // namespace

// Recounts only this slot. LeerAsigProf recounts once, for all slots, after its walk.
void LeerFilaAsigProf(plat::Cursor& t, int32_t slot) {
  LeeFilaAsigProf(t, slot);
  // The groups the timetable gives each teacher of the row, as the pieces stand.
  if (AsigProfs && EnRango(slot, MaxAsigProfs)) RecuentaAsignados(slot);
}

void LeerAsigProf() {
  if (!DataMod || !AsigProfs) return;
  plat::Cursor& t = DataMod->TablaAsigProf;
  if (!t.isOpen() && !t.open()) return;
  const plat::Bookmark marca = t.bookmark();
  // Every record is freed first, so slots that no row names end up free.
  for (int32_t i = 0; i < MaxAsigProfs; ++i) LimpiaAsigProf(AsigProfs[i]);
  NumAsigProfs = 0;
  t.disableControls();
  for (t.first(); !t.eof(); t.next()) {
    const int32_t id = Entero(t, "ID");
    if (t.field("ID").isNull() || !EnRango(id, MaxAsigProfs)) continue;
    LeeFilaAsigProf(t, id);
  }
  RecuentaAsignados();
  if (!marca.valid() || !t.gotoBookmark(marca)) t.first();
  t.enableControls();
  CompruebaAsigProf();
  AjustaPanelErrores();
}

// --- Connections ---

void EscribirConex() {
  if (!DataMod || !Conexiones) return;
  plat::Cursor& t = DataMod->TablaConex;
  // The connection the user is on stays the current one once the table is written anew.
  const std::string actual =
      t.isOpen() && t.recordCount() > 0 ? t.field("ABREV").asString() : std::string();
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  // Only entries with members get a row. Their ABREV is the entry's own index in three digits, so
  // entry 0 is "000".
  for (int32_t n = 0; n < MaxEntradasConexion; ++n) {
    TConexion& c = Conexiones[n];
    if (!c.Miembros) continue;
    ClampColoresConexion(c, n);
    char abrev[8];
    std::snprintf(abrev, sizeof abrev, "%03d", static_cast<int>(n));
    if (!t.append()) continue;
    Texto(t, "ABREV", abrev);
    Numero(t, "COLORFONDO", c.COLORFONDO);
    Numero(t, "ESTILOFOND", c.ESTILOFOND);
    Numero(t, "COLORFUENT", c.COLORFUENT);
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
  // With no connection current beforehand, the table stays on the first row where CierraEscritura
  // left it.
  if (!actual.empty()) t.locate({{"ABREV", actual}});
}

// --- Department plan ---

namespace {

// The teacher named by exactly one record, else Ninguno.
int32_t ProfesorUnico(const std::string& abrev) {
  // The same rule the teacher-subject reader applies inline: exactly one record with that
  // abbreviation, or no teacher at all.
  if (abrev.empty() || !Profesores) return Ninguno;
  int32_t encontrado = Ninguno;
  int coincidencias = 0;
  const int32_t np = std::min(NumProfesores, MaxProfesores);
  for (int32_t p = 0; p < np; ++p)
    if (Profesores[p].id != Ninguno && plat::fieldView(Profesores[p].ABREV) == abrev) {
      encontrado = Profesores[p].id;
      ++coincidencias;
    }
  return coincidencias == 1 ? encontrado : Ninguno;
}

void LimpiaAsigDepart(TAsigDepart& a) {
  a = TAsigDepart{};
  a.id = a.NomAsig = Ninguno;
  for (int32_t& p : a.Profesores) p = Ninguno;
}

}  // namespace

void EscribirAsigDepart() {
  if (!DataMod || !AsigDeparts) return;
  plat::Cursor& t = DataMod->TablaAsigDepart;
  CargaMasivaActiva carga;
  if (!AbreVacia(t)) return;
  const int32_t n = std::min(NumAsigDeparts, MaxAsigDeparts);
  int numero = 1;
  for (int32_t slot = 0; slot < n; ++slot) {
    const TAsigDepart& a = AsigDeparts[slot];
    if (!EnRango(a.id, MaxAsigDeparts)) continue;
    if (!t.append()) continue;
    Numero(t, "N", numero++);
    Numero(t, "ID", a.id);
    Texto(t, "DEPART", plat::fieldView(a.DEPART));
    // MARCA and PROFINDET are stored as booleans, and the reader turns them back into 1 or 0.
    t.field("MARCA").setBool(a.MARCA != 0);
    Texto(t, "ASIG", plat::fieldView(a.ASIG));
    Texto(t, "NIVEL", plat::fieldView(a.NIVEL));
    Texto(t, "CURSO", plat::fieldView(a.CURSO));
    Texto(t, "NHORAS", plat::fieldView(a.NHORAS));
    Texto(t, "SESI", plat::fieldView(a.SESI));
    Texto(t, "TIPO", Caracter(a.TIPO));
    Numero(t, "NGRUPOS", a.NGRUPOS);
    Numero(t, "THORAS", a.THORAS);
    Texto(t, "GRUPOS", plat::fieldView(a.GRUPOS));
    t.field("PROFINDET").setBool(a.PROFINDET != 0);
    // Ten PRn, NGRn and GRn triples, numbered from 1. A zero group count is stored as an empty
    // text.
    for (int k = 0; k < 10; ++k) {
      const std::string i = std::to_string(k + 1);
      Texto(t, ("PR" + i).c_str(), plat::fieldView(a.PR[k]));
      Texto(t, ("NGR" + i).c_str(), a.NGR[k] ? std::to_string(a.NGR[k]) : std::string());
      Texto(t, ("GR" + i).c_str(), plat::fieldView(a.GR[k]));
    }
    if (!t.post()) t.cancel();
  }
  CierraEscritura(t);
}

void LeerFilaAsigDepart(plat::Cursor& t, int32_t slot) {
  if (!AsigDeparts || !EnRango(slot, MaxAsigDeparts)) return;
  // A row that EsLineaPlan rejects is not read. Its record stays free, because LeerAsigDepart
  // cleared it before the walk.
  if (!EsLineaPlan(Leer(t, "ASIG"))) return;  // no subject yet: the row stays in the table
  TAsigDepart& a = AsigDeparts[slot];
  LimpiaAsigDepart(a);
  a.id = slot;
  PonNumLineaAsigDepart(slot, Entero(t, "N"));
  plat::setField(a.DEPART, Leer(t, "DEPART"));
  a.MARCA = t.field("MARCA").asBool() ? 1 : 0;
  plat::setField(a.ASIG, Leer(t, "ASIG"));
  a.NomAsig = BuscaNomAsig(a.ASIG, -1);
  plat::setField(a.NIVEL, Leer(t, "NIVEL"));
  plat::setField(a.CURSO, Leer(t, "CURSO"));
  plat::setField(a.NHORAS, Leer(t, "NHORAS"));
  plat::setField(a.SESI, Leer(t, "SESI"));
  a.TIPO = Leer(t, "TIPO").c_str()[0];
  a.NGRUPOS = Entero(t, "NGRUPOS");
  a.THORAS = Entero(t, "THORAS");
  plat::setField(a.GRUPOS, Leer(t, "GRUPOS"));
  a.PROFINDET = t.field("PROFINDET").asBool() ? 1 : 0;
  for (int k = 0; k < 10; ++k) {
    const std::string i = std::to_string(k + 1);
    plat::setField(a.PR[k], Leer(t, ("PR" + i).c_str()));
    a.Profesores[k] = ProfesorUnico(plat::fieldString(a.PR[k]));
    // The teacher text is kept even when no single teacher matches, but that place's NGR and GR
    // stay cleared.
    if (!EsReal(a.Profesores[k])) continue;  // names no teacher: no groups either
    a.NGR[k] = Entero(t, ("NGR" + i).c_str());
    plat::setField(a.GR[k], Leer(t, ("GR" + i).c_str()));
  }
  NumAsigDeparts = std::max(NumAsigDeparts, slot + 1);
}

void LeerAsigDepart() {
  if (!DataMod || !AsigDeparts) return;
  plat::Cursor& t = DataMod->TablaAsigDepart;
  if (!t.isOpen() && !t.open()) return;
  VuelcaEdicion(t);
  const plat::Bookmark marca = t.bookmark();
  for (int32_t i = 0; i < MaxAsigDeparts; ++i) LimpiaAsigDepart(AsigDeparts[i]);
  NumAsigDeparts = 0;
  t.disableControls();
  // Every department's lines, not only those the tab shows.
  const bool filtrada = t.filtered();
  t.setFiltered(false);
  for (t.first(); !t.eof(); t.next()) {
    const int32_t id = Entero(t, "ID");
    if (t.field("ID").isNull() || !EnRango(id, MaxAsigDeparts)) continue;
    LeerFilaAsigDepart(t, id);
  }
  t.setFiltered(filtrada);
  if (!marca.valid() || !t.gotoBookmark(marca)) t.first();
  t.enableControls();
  AjustaPanelErrores();
}
