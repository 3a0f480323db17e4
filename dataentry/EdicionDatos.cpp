#include "dataentry/EdicionDatos.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/ValorTecleado.h"
#include "engine/DatosComunes.h"
#include "files/modulo.h"
#include "model/IdentidadLinea.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/Dbf.h"
#include "platform/MessageService.h"
#include "platform/Text.h"

namespace {

using plat::Cursor;

// CargaMasiva for the life of a bulk step: the data module's new-row handlers and the
// window's change handlers leave the rows alone.
class Carga {
 public:
  Carga() { DataMod->CargaMasiva = 1; }
  ~Carga() { DataMod->CargaMasiva = 0; }
};

// The display of a table suspended for the life of a step.
class SinPantalla {
 public:
  explicit SinPantalla(Cursor& t) : t_(t) { t_.disableControls(); }
  ~SinPantalla() { t_.enableControls(); }

 private:
  Cursor& t_;
};

// The model tables whose rows the edit commands insert.
enum class Modelo { NomAsg, Asig, AsigProf, AsigDepart, Otra };

Modelo ModeloDe(const Cursor& t) {
  const std::string nombre = plat::toLower1252(t.filePath().filename().string());
  if (nombre == "nomasg.dbf") return Modelo::NomAsg;
  if (nombre == "asig.dbf") return Modelo::Asig;
  if (nombre == "asigprof.dbf") return Modelo::AsigProf;
  if (nombre == "asigdepart.dbf") return Modelo::AsigDepart;
  return Modelo::Otra;
}

template <class T>
int32_t RanuraLibre(const T* tabla, int32_t capacidad) {
  if (!tabla) return -1;
  for (int32_t i = 0; i < capacidad; ++i)
    if (tabla[i].id == Ninguno) return i;
  return -1;
}

// The lowest free slot of t's model table; -1 when it is full; -2 for a table that has
// no model records of its own.
int32_t RanuraDe(Modelo m) {
  switch (m) {
    case Modelo::NomAsg:
      return RanuraLibre(NomAsigs, MaxNomAsigs);
    case Modelo::Asig:
      return RanuraLibre(LineasAsig, MaxLineasAsig);
    case Modelo::AsigProf:
      return RanuraLibre(AsigProfs, MaxAsigProfs);
    case Modelo::AsigDepart:
      return RanuraLibre(AsigDeparts, MaxAsigDeparts);
    case Modelo::Otra:
      break;
  }
  return -2;
}

void LeeFila(Modelo m, Cursor& t, int32_t slot) {
  switch (m) {
    case Modelo::NomAsg:
      LeerFilaNomAsg(t, slot);
      break;
    case Modelo::Asig:
      LeerFilaAsig(t, slot);
      break;
    case Modelo::AsigProf:
      LeerFilaAsigProf(t, slot);
      break;
    case Modelo::AsigDepart:
      LeerFilaAsigDepart(t, slot);
      break;
    case Modelo::Otra:
      break;
  }
}

// The ID a pasted or recovered teacher, group or room row takes: its own while neither
// another row of the table nor a record of the model has it (a row cut or suppressed and
// brought back before its place was taken), else the lowest free in both (a new record took
// its place since, or it is a copy): two rows of one ID would be read into one record, and
// one of them lost. -1 when the model is full.
int32_t IdDeEntidadPegada(const Cursor& t, const TEntidad* tabla, int32_t capacidad,
                          int32_t propio) {
  std::vector<bool> usado(static_cast<std::size_t>(capacidad), false);
  for (int32_t i = 0; i < capacidad; ++i)
    usado[static_cast<std::size_t>(i)] = tabla[i].id != Ninguno;
  for (int p = 0; p < t.recordCount(); ++p)
    if (const plat::FieldReader id = t.row(p).field("ID");
        !id.isNull() && EsIndiceValido(id.asInt(), capacidad))
      usado[static_cast<std::size_t>(id.asInt())] = true;
  if (EsIndiceValido(propio, capacidad) && !usado[static_cast<std::size_t>(propio)]) return propio;
  for (int32_t i = 0; i < capacidad; ++i)
    if (!usado[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// The pasted teacher, group or room row read into its model record: a record added next
// takes another place, and the lines name it at once.
void LeeEntidadPegada(Cursor& t, int32_t id) {
  const TDataMod& dm = *DataMod;
  if (&t == &dm.TablaProf) LeerFilaProf(t, id);
  if (&t == &dm.TablaGrup) LeerFilaGrup(t, id);
  if (&t == &dm.TablaAula) LeerFilaAula(t, id);
}

void AvisoLlena() {
  const std::string texto = TextoMensaje("STablaLlena",
                                         "La tabla est\xE1 llena: no se pueden a\xF1"
                                         "adir m\xE1s l\xEDneas.",
                                         BufMensaje, TamBufMensaje);
  plat::showMessage(texto, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

void MarcaEdicion() {
  DatosModificados = true;
  CambiosPestana = 1;
  CambiosSinComprobar = 1;
}

// The undo table of the subject lines holds, past the table's own fields, the identity of
// each line it keeps (the working table has no place for it): a suppressed line comes
// back as itself, a pasted one is a new line.
constexpr const char* kCampoIdentidad = "IDLINEA";

std::vector<plat::FieldDef> CamposDeposito(const Cursor& actual) {
  std::vector<plat::FieldDef> campos = actual.fieldDefs();
  if (ModeloDe(actual) == Modelo::Asig) campos.push_back(plat::FieldDef::integer(kCampoIdentidad));
  return campos;
}

// The row just copied into the undo table notes the identity of its line.
void AnotaIdentidad(Cursor& t, Cursor& deposito) {
  if (ModeloDe(t) != Modelo::Asig || deposito.fieldIndex(kCampoIdentidad) < 0) return;
  const int32_t id = t.field("ID").isNull() ? Ninguno : t.field("ID").asInt();
  const TLineaAsig* l = LineaAsig(id);
  deposito.field(kCampoIdentidad).setInt(l && l->id == id ? l->Identidad : 0);
}

// Inserts deposito's current row into t with N := n, in a new model slot. False when the
// model table is full (nothing inserted) or the row could not be stored. recupera: the row
// is a suppressed line brought back, which is that line again; otherwise a pasted line is
// a new one.
bool PegaFila(Cursor& t, Cursor& deposito, const std::string& n, bool recupera) {
  // A code another record has would make two records of one code, merged by every lookup.
  if (deposito.fieldIndex("ABREV") >= 0)
    if (const std::string por = AbreviaturaDeOtroRegistro(t, deposito.field("ABREV").asString());
        !por.empty()) {
      plat::showMessage(por, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
      return false;
    }
  if (deposito.edit()) {
    deposito.field("N").setString(n);
    deposito.post();
  }
  const Modelo m = ModeloDe(t);
  // A plan row still without its subject holds its slot too: a pasted row sharing its ID
  // would lose its record once that row got a subject.
  int32_t slot = m == Modelo::AsigDepart ? RanuraLibreAsigDepart(t) : RanuraDe(m);
  int32_t capacidad = 0;
  TEntidad* entidades = EntidadesDe(t, capacidad);
  if (entidades) {
    const int32_t propio = deposito.field("ID").isNull() ? Ninguno : deposito.field("ID").asInt();
    slot = IdDeEntidadPegada(t, entidades, capacidad, propio);
  }
  if (slot == -1) {
    // A full table: the row would keep the ID it had, which another row already has.
    AvisoLlena();
    return false;
  }
  // Set for every row: the row reader clears it.
  DataMod->CargaMasiva = 1;
  if (!t.insert()) return false;
  CopiaCampos(deposito, t);
  if (slot >= 0) {
    t.field("ID").setInt(slot);
    LeeFila(m, t, slot);
    if (entidades) LeeEntidadPegada(t, slot);
    if (recupera && m == Modelo::Asig && deposito.fieldIndex(kCampoIdentidad) >= 0)
      if (TLineaAsig* l = LineaAsig(slot))
        RecuperaIdentidad(*l, deposito.field(kCampoIdentidad).asInt());
  }
  if (!t.post()) {
    t.cancel();
    return false;
  }
  return true;
}

bool MismosCampos(const std::vector<plat::FieldDef>& a, const std::vector<plat::FieldDef>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].width != b[i].width || a[i].decimals != b[i].decimals)
      return false;
  return true;
}

}  // namespace

std::filesystem::path RutaDeposito(const Cursor& actual) {
  std::filesystem::path carpeta =
      actual.database() ? actual.database()->folder() : actual.filePath().parent_path();
  if (const plat::Database* db = actual.database())
    if (auto ruta = db->tablePath("deposito.dbf")) return *ruta;
  return carpeta / "Deposito.dbf";
}

int DepositoDistinto(const Cursor& actual, const Cursor& deposito) {
  if (!actual.isOpen()) return 1;
  if (deposito.isOpen()) return MismosCampos(CamposDeposito(actual), deposito.fieldDefs()) ? 0 : 1;
  std::vector<plat::FieldDef> campos;
  if (!plat::readTableFields(RutaDeposito(actual), campos)) return 1;
  return MismosCampos(CamposDeposito(actual), campos) ? 0 : 1;
}

plat::DbStatus PrepararDeposito(const Cursor& actual, Cursor& deposito) {
  const std::filesystem::path ruta = RutaDeposito(actual);
  deposito.close();
  deposito.setTablePath(ruta);
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec) || DepositoDistinto(actual, deposito)) {
    plat::TableSchema esquema;
    esquema.fields = CamposDeposito(actual);
    if (auto st = plat::createTableFile(ruta, esquema); !st) return st;
  }
  if (auto st = plat::emptyTableFile(ruta); !st) return st;
  return deposito.open();
}

void CopiaCampos(Cursor& de, Cursor& a) {
  const int n = std::min(de.fieldCount(), a.fieldCount());
  for (int i = 0; i < n; ++i) a.field(i).setValue(de.field(i).value());
}

int Cortar(Cursor& t, Cursor& deposito, SeleccionFilas& seleccion) {
  if (!t.isOpen() || t.recordCount() == 0) return 0;
  if (!PrepararDeposito(t, deposito)) return 0;
  const plat::Bookmark vuelta = t.bookmark();
  int n = 0;
  {
    SinPantalla pantalla(t);
    for (const plat::Bookmark& b : seleccion.Filas()) {
      if (!t.gotoBookmark(b)) continue;
      if (!deposito.append()) break;
      CopiaCampos(t, deposito);
      AnotaIdentidad(t, deposito);
      deposito.post();
      if (!t.deleteRecord()) break;
      ++n;
    }
    seleccion.Limpia();
    if (!t.gotoBookmark(vuelta)) t.first();
  }
  if (n > 0) DatosModificados = true;
  return n;
}

int Copiar(Cursor& t, Cursor& deposito, const SeleccionFilas& seleccion) {
  if (!t.isOpen()) return 0;
  if (!PrepararDeposito(t, deposito)) return 0;
  const plat::Bookmark vuelta = t.bookmark();
  int n = 0;
  SinPantalla pantalla(t);
  for (const plat::Bookmark& b : seleccion.Filas()) {
    if (!t.gotoBookmark(b)) continue;
    if (!deposito.append()) break;
    CopiaCampos(t, deposito);
    AnotaIdentidad(t, deposito);
    if (deposito.post()) ++n;
  }
  t.gotoBookmark(vuelta);
  return n;
}

int Pegar(Cursor& t, Cursor& deposito) {
  if (!t.isOpen() || !deposito.isOpen() || DepositoDistinto(t, deposito)) return 0;
  const std::string n = t.field("N").asString();
  int pegadas = 0;
  {
    Carga carga;
    for (deposito.first(); !deposito.eof(); deposito.next()) {
      if (!PegaFila(t, deposito, n, false)) break;
      ++pegadas;
    }
  }
  if (pegadas > 0) {
    // The pasted rows took the number of the row they go beside: every row gets its own.
    IntercalaNumeros(t);
    MarcaEdicion();
  }
  return pegadas;
}

int Borrar(Cursor& t, SeleccionFilas& seleccion) {
  if (!t.isOpen() || t.recordCount() == 0) return 0;
  int n = 0;
  {
    SinPantalla pantalla(t);
    for (const plat::Bookmark& b : seleccion.Filas()) {
      if (!t.gotoBookmark(b)) continue;
      if (!t.deleteRecord()) break;
      ++n;
    }
    seleccion.Limpia();
    t.first();
  }
  // Deleted rows are a change to save, also when none remains.
  if (n > 0) DatosModificados = true;
  return n;
}

bool InsertarLinea(Cursor& t) {
  if (!t.isOpen()) return false;
  const int n = t.recordCount() == 0 ? 0 : t.field("N").asInt();
  if (!t.insert()) return false;
  if (t.state() == plat::CursorState::Browse) t.edit();
  if (t.state() != plat::CursorState::Insert && t.state() != plat::CursorState::Edit) return false;
  t.field("N").setInt(n);
  if (!t.post()) {
    t.cancel();
    return false;
  }
  // The new row goes after the row whose number it took; every row keeps one of its own.
  IntercalaNumeros(t);
  // The new row is a model record at once, as an edit of it would make it.
  const Modelo m = ModeloDe(t);
  if (m != Modelo::Otra && !t.field("ID").isNull()) {
    const int32_t id = t.field("ID").asInt();
    if (m == Modelo::Asig)
      ActualizarFilaAsig(t, id, 1);
    else
      LeeFila(m, t, id);
  }
  return true;
}

bool NomAsigEnUso(int32_t id) {
  if (id == Ninguno) return false;
  if (Sesiones)
    for (int32_t s = 0; s <= std::min(UltimaSesion, MaxSesiones - 1); ++s)
      if (Sesiones[s].NomAsig == id) return true;
  if (LineasAsig)
    for (int32_t i = 0; i < std::min(NumLineasAsig, MaxLineasAsig); ++i)
      if (LineasAsig[i].NomAsig == id || LineasAsig[i].Actividad == id) return true;
  if (AsigProfs)
    for (int32_t i = 0; i < std::min(NumAsigProfs, MaxAsigProfs); ++i)
      if (AsigProfs[i].NomAsig == id) return true;
  return false;
}

std::string TextoNombresBloqueados() {
  return TextoMensaje("SNombresBloqueados",
                      "Los nombres de asignaturas, profesores, grupos y aulas no se pueden "
                      "borrar ni cambiar mientras est\xE9 marcado \"Impedir cambiar nombres "
                      "de asigs, profes, grupos y aulas.\" en los par\xE1metros generales.",
                      BufMensaje, TamBufMensaje);
}

bool AvisaNombresBloqueados(const Cursor& t) {
  if (!ImpedirCambiarNombres || !DataMod) return false;
  const TDataMod& dm = *DataMod;
  if (&t != &dm.TablaNomAsg && &t != &dm.TablaProf && &t != &dm.TablaGrup && &t != &dm.TablaAula)
    return false;
  plat::showMessage(TextoNombresBloqueados(), TituloAtencion, plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
  return true;
}

bool SuprimirLinea(Cursor& t, Cursor& deposito, SeleccionFilas& seleccion) {
  if (!t.isOpen() || t.recordCount() == 0) return false;
  // Locked names are not deleted: the user hears why, and is asked nothing that would
  // come to nothing.
  if (AvisaNombresBloqueados(t)) return false;
  if (ModeloDe(t) == Modelo::NomAsg && !t.field("ID").isNull() &&
      NomAsigEnUso(t.field("ID").asInt())) {
    const std::string texto =
        TextoMensaje("SAsigUsada",
                     "Hay asignaturas que usan este nombre. Si lo borra, ser\xE1 eliminado de "
                     "ellas. Puede cambiar la abreviatura. \xBF"
                     "Borrar?",
                     BufMensaje, TamBufMensaje);
    if (plat::showMessage(texto, "Atenci\xF3n", plat::MsgIcon::Question, plat::MsgButtons::YesNo) !=
        plat::MsgAnswer::Yes)
      return false;
  }
  const plat::Bookmark fila = t.bookmark();
  if (!PrepararDeposito(t, deposito)) return false;
  t.gotoBookmark(fila);
  bool borrada = false;
  {
    SinPantalla pantalla(t);
    if (deposito.append()) {
      CopiaCampos(t, deposito);
      AnotaIdentidad(t, deposito);
      deposito.post();
    }
    {
      Carga carga;
      borrada = t.deleteRecord().ok();
    }
    seleccion.Limpia();
  }
  if (borrada) {
    DatosModificados = true;
    CambiosSinComprobar = 1;
  }
  return borrada;
}

bool RecuperarLinea(Cursor& t, Cursor& deposito) {
  if (!t.isOpen() || !deposito.isOpen() || DepositoDistinto(t, deposito)) return false;
  deposito.first();
  if (deposito.eof()) return false;
  bool hecho = false;
  {
    Carga carga;
    hecho = PegaFila(t, deposito, t.field("N").asString(), true);
  }
  if (hecho) {
    IntercalaNumeros(t);
    MarcaEdicion();
  }
  return hecho;
}
