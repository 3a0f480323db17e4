/*
 * Finds, lists, creates and opens the template folders under the program folder, and works on the
 * rows of the open template tables. Creating a template first makes sure the root holds every
 * template table (AseguraConjuntoBlanco), then copies that set into the template's own folder.
 * AbrePlantilla points the data module's template database at a folder, recreates any missing
 * table and opens the five cursors of TablasDePlantilla, closing them all again when one fails.
 * Template names are looked up without regard to case, so an existing folder's spelling is reused
 * rather than a second folder made. The row helpers rewrite field N in the walked order and then
 * return the cursor to its row and to the N index.
 */
#include "dataentry/Plantillas.h"

#include <algorithm>
#include <system_error>

#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/MotivoTabla.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// A limit in bytes of the Windows-1252 name, checked by NombrePlantillaValido before any folder is
// looked up or made.
constexpr std::size_t kMaxNombrePlantilla = 40;

fs::path Programa() {
  // An empty CarpetaPrograma means no folder was set, so the platform's program folder is used.
  return CarpetaPrograma.empty() ? plat::programFolder() : CarpetaPrograma;
}

// The root holds the blank set whole: a table missing there is made empty.
bool AseguraConjuntoBlanco(const fs::path& raiz) {
  // The error code keeps filesystem failures from throwing; the is_directory test that follows
  // decides success whether or not the folder already existed.
  std::error_code ec;
  fs::create_directories(raiz, ec);
  if (!fs::is_directory(raiz, ec)) return false;
  // Tables already present are left as they are; only missing ones are created from
  // TablasPlantilla's schema, and the first creation that fails makes the whole call fail,
  // possibly with some tables already made.
  const plat::Database blanco("VastelPl", raiz);
  for (const TablaPrograma& t : TablasPlantilla())
    if (!blanco.tableExists(t.nombre) && !blanco.createTable(t.nombre, t.esquema)) return false;
  return true;
}

// The five cursors of a template, in the order AbrePlantilla opens them; CierraPlantilla closes
// them in the same order.
std::vector<plat::Cursor*> TablasDePlantilla() {
  TDataMod& dm = *DataMod;
  return {&dm.TablaNomAsgPl, &dm.TablaNomAsgPlList, &dm.TablaNivCurPl, &dm.TablaNivCurPlList,
          &dm.TablaAsigCurPl};
}

}  // namespace

fs::path CarpetaPlantillas() {
  // resolveUnder finds an existing folder whatever its case; when none exists the plain lower-case
  // path is returned, for the caller to create.
  const auto raiz = plat::resolveUnder(Programa(), "\\plantillas");
  return raiz ? *raiz : Programa() / "plantillas";
}

std::vector<std::string> ListaPlantillas() {
  std::vector<std::string> lista;
  const fs::path raiz = CarpetaPlantillas();
  std::error_code ec;
  // Any error from the iterator ends the listing with what was gathered so far; a missing root
  // gives an empty list.
  for (fs::directory_iterator e(raiz, ec), fin; !ec && e != fin; e.increment(ec)) {
    std::error_code ec2;
    // symlink_status does not follow links, so a link to a folder reports as a link and is skipped
    // by the directory test.
    const fs::file_status st = e->symlink_status(ec2);
    if (ec2 || !fs::is_directory(st)) continue;
    const std::string nombre = plat::pathTo1252(e->path().filename());
    // Hidden and read-only folders are no templates; nor is a name the settings cannot
    // keep.
    if (nombre.empty() || nombre.front() == '.') continue;
    // Only the owner write bit is tested; a folder without it is left out even if others could
    // write to it.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
    if (!NombrePlantillaValido(nombre)) continue;
    lista.push_back(nombre);
  }
  // Names compare in Spanish order; when that order calls two names equal, plain byte order
  // decides, so the sort is the same on every run.
  std::sort(lista.begin(), lista.end(), [](const std::string& a, const std::string& b) {
    const int c = plat::compareSpanish1252(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  return lista;
}

std::vector<std::string> AseguraPlantillas() {
  std::vector<std::string> lista = ListaPlantillas();
  if (!lista.empty()) return lista;
  // Never the root's blank set for editing: every new template copies it.
  CreaPlantilla("general");
  // Listing again, rather than adding "general" by hand, means the name appears only if the folder
  // was really made and passes the same filters as any other.
  return ListaPlantillas();
}

// An exact match wins over a case-blind one: with lista {"General", "general"} and preferida
// "general", the second is returned; with only "General" listed, "General" is.
std::string PlantillaInicial(const std::vector<std::string>& lista, std::string_view preferida) {
  for (const std::string& n : lista)
    if (n == preferida) return n;
  for (const std::string& n : lista)
    if (plat::equalsNoCase1252(n, preferida)) return n;
  return lista.empty() ? std::string() : lista.front();
}

bool NombrePlantillaValido(std::string_view nombre) {
  // Size is in bytes, so a 40-byte name is accepted and a 41-byte one refused.
  if (nombre.empty() || nombre.size() > kMaxNombrePlantilla) return false;
  if (!plat::isBareName(nombre)) return false;
  for (const char c : nombre) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes below 0x20 and DEL are refused; bytes from 0x80 up (Windows-1252 letters)
    // pass.
    if (u < 0x20 || u == 0x7F) return false;
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  // A trailing blank or dot is refused, as file systems that drop them would make the folder's
  // name differ from the template's.
  return nombre.back() != ' ' && nombre.back() != '.';
}

CreacionPlantilla CreaPlantilla(std::string_view nombre) {
  // The empty name is tested first so the caller can tell "nothing typed" (Vacia) from a name that
  // breaks the rules.
  if (nombre.empty()) return CreacionPlantilla::Vacia;
  if (!NombrePlantillaValido(nombre)) return CreacionPlantilla::NombreNoValido;
  const fs::path raiz = CarpetaPlantillas();
  if (!AseguraConjuntoBlanco(raiz)) return CreacionPlantilla::Fallida;
  // An existing folder spelt in another case is reused, so "General" and "general" never become
  // two templates.
  const auto existente = plat::findNoCase(raiz, nombre);
  const fs::path carpeta = existente ? *existente : raiz / plat::pathFrom1252(nombre);
  std::error_code ec;
  fs::create_directories(carpeta, ec);
  if (!fs::is_directory(carpeta, ec)) return CreacionPlantilla::Fallida;
  // The blank set is copied into the folder even when it already existed; the result is Creada
  // only if that copy succeeds.
  return CopiaConjuntoPlantilla(raiz, carpeta) ? CreacionPlantilla::Creada
                                               : CreacionPlantilla::Fallida;
}

void CierraPlantilla() {
  if (!DataMod) return;
  for (plat::Cursor* t : TablasDePlantilla()) {
    // The filter is switched off before closing so that the next open starts with every row
    // visible.
    t->setFiltered(false);
    t->close();
  }
}

plat::DbStatus AbrePlantilla(std::string_view nombre) {
  if (!DataMod)
    return plat::DbStatus::error(
        "Sin m\xF3"
        "dulo de datos");
  // Closing first lets a failure below leave no cursor open on the previous template's folder.
  CierraPlantilla();
  const fs::path raiz = CarpetaPlantillas();
  fs::path carpeta = raiz;
  // An empty name keeps carpeta at the root, so the blank set itself is opened.
  if (!nombre.empty()) {
    char buf[TamBufMensaje];
    // Only a single folder name is looked up under the root; anything else is refused before the
    // filesystem is searched.
    if (!plat::isBareName(nombre))
      return plat::DbStatus::error(
          TextoMensaje("SNombrePlantillaNoValido", "Plantilla no v\xE1lida", buf, sizeof buf));
    const auto existente = plat::findNoCase(raiz, nombre);
    if (!existente)
      return plat::DbStatus::error(
          TextoMensaje("SNoExistePlantilla", "No existe la plantilla ", buf, sizeof buf) +
          CitaValor(nombre));
    carpeta = *existente;
  }
  DataMod->DatabasePlanti.setName("VastelPl");
  DataMod->DatabasePlanti.setFolder(carpeta);
  // A template that lost a table gets it back empty, so that it still opens.
  for (const TablaPrograma& t : TablasPlantilla())
    if (!DataMod->DatabasePlanti.tableExists(t.nombre))
      if (auto st = DataMod->DatabasePlanti.createTable(t.nombre, t.esquema); !st) return st;
  // The cursors open in TablasDePlantilla's order; the first one that fails closes all of them and
  // its status is returned.
  for (plat::Cursor* t : TablasDePlantilla())
    if (auto st = t->open(); !st) {
      CierraPlantilla();
      return st;
    }
  return plat::DbStatus::success();
}

plat::DbStatus CambiaPlantilla(std::string_view nombre, std::string_view anterior) {
  plat::DbStatus st = AbrePlantilla(nombre);
  // The status of reopening the previous template is not looked at; the caller always gets the
  // refusal of nombre.
  if (!st && !anterior.empty()) AbrePlantilla(anterior);
  return st;
}

std::string TextoPlantillaRechazada(std::string_view nombre, const plat::DbStatus& estado) {
  char buf[TamBufMensaje];
  std::string texto =
      TextoMensaje("SPlantillaNoAbre", "No se ha podido abrir la plantilla", buf, sizeof buf);
  texto += " " + std::string(nombre) + ".";
  // The reason goes on its own line only when MotivoTabla has something to say for this status.
  if (!MotivoTabla(estado).empty()) texto += "\n" + MotivoTabla(estado);
  return texto;
}

void RenumeraPlantilla(plat::Cursor& tabla) {
  if (!tabla.isOpen()) return;
  // The bookmark taken before the walk lets the user stay on the same row once the numbering is
  // done.
  const plat::Bookmark marca = tabla.bookmark();
  tabla.disableControls();
  int n = 1;
  for (tabla.first(); !tabla.eof(); tabla.next(), ++n) {
    // Rows already holding the right non-null N are not edited, so a table in order is walked
    // without writes.
    if (tabla.field("N").asInt() == n && !tabla.field("N").isNull()) continue;
    // A row that cannot be edited or stored is cancelled and the walk stops; the rows after it
    // keep their old N.
    if (!tabla.edit() || !tabla.field("N").setInt(n) || !tabla.post()) {
      tabla.cancel();
      break;
    }
  }
  if (marca.valid()) tabla.gotoBookmark(marca);
  // Switching to the N index after numbering makes the N order equal the order that was walked.
  if (tabla.indexName() != "N") tabla.setIndexName("N");
  tabla.enableControls();
}

int HuecoPlantilla(plat::Cursor& tabla) {
  // A closed or empty table has nothing to shift, so a new row takes number 1.
  if (!tabla.isOpen() || tabla.isEmpty()) return 1;
  const plat::Bookmark marca = tabla.bookmark();
  const int actual = tabla.position();
  tabla.disableControls();
  int n = 1;
  for (tabla.first(); !tabla.eof(); tabla.next(), ++n) {
    // At the current row n is raised once before it is written, so that row and every row after it
    // get one more than their place in the walk.
    if (tabla.position() == actual) ++n;
    if (tabla.field("N").asInt() == n && !tabla.field("N").isNull()) continue;
    if (!tabla.edit() || !tabla.field("N").setInt(n) || !tabla.post()) {
      tabla.cancel();
      break;
    }
  }
  if (marca.valid()) tabla.gotoBookmark(marca);
  if (tabla.indexName() != "N") tabla.setIndexName("N");
  tabla.enableControls();
  // The number handed back is taken from the current position, not from the walk.
  return actual + 1;
}

std::string OrdenaPlantillaPorCampo(plat::Cursor& tabla, std::string_view componente,
                                    std::string_view campo) {
  // Clicking the N title, or a closed table, changes nothing and gives no sort field.
  if (plat::equalsNoCaseAscii(campo, "N") || !tabla.isOpen()) return {};
  // Only an index named like the field and built on that one field alone is taken; otherwise the
  // table keeps its current order and the renumbering follows that.
  for (const plat::IndexDef& d : tabla.indexDefs())
    if (plat::equalsNoCaseAscii(d.name, campo) && d.fields.size() == 1 &&
        plat::equalsNoCaseAscii(d.fields.front(), campo)) {
      tabla.setIndexName(d.name);
      break;
    }
  // The walk numbers the rows in the chosen order; the N order then follows it.
  RenumeraPlantilla(tabla);
  // The key is component and field joined without a separator; TituloRojoPlantilla compares it
  // without regard to ASCII case.
  return std::string(componente) + std::string(campo);
}

bool TituloRojoPlantilla(std::string_view componente, std::string_view campo,
                         std::string_view campoOrden) {
  return !campoOrden.empty() &&
         plat::equalsNoCaseAscii(std::string(componente) + std::string(campo), campoOrden);
}

plat::Cursor::Filter FiltroNivCur(const std::string& nivcur) {
  // nivcur is captured by value, so the filter stays valid after the caller's string is gone; the
  // field is compared exactly, with no trimming or case folding.
  return [nivcur](const plat::RecordView& r) { return r.field("NIVCUR").asString() == nivcur; };
}

void FiltraAsigCurPl(plat::Cursor& asigCurPl, const std::string& nivcur) {
  if (!asigCurPl.isOpen()) return;
  // The filter is set before switching it on, so the rows are never shown under an older filter
  // once filtering is active.
  asigCurPl.setFilter(FiltroNivCur(nivcur));
  asigCurPl.setFiltered(true);
  // The subjects keep the order the user gave them (their N), also the first time the
  // table is walked after it opened in its level order.
  if (asigCurPl.indexName() != "N") asigCurPl.setIndexName("N");
  RenumeraPlantilla(asigCurPl);
}
