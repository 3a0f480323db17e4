/*
 * Creates and describes the program's own tables. These are the generation settings table confgen,
 * with one default row, and the blank template set under the templates root, copied into the
 * template "general". CreaArchivosPrograma creates confgen when missing, makes the three folders,
 * creates the missing blank tables in the root, copies the root's .dbf and .mdx files into general
 * without overwriting, and then makes there any table still missing. EsquemaTablaPrograma finds
 * the schema of any of these tables by its name, with or without .dbf.
 */
#include "files/ArchivosPrograma.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/CopiaArchivo.h"
#include "files/modulo.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Table.h"

namespace fs = std::filesystem;
using plat::FieldDef;
using plat::IndexDef;

// The weights in the order of the presets' descriptions: HUECOS, PROHIB, PREFER, ALTER,
// PONDER.
const char* const kDescripcionConfGenDefecto = "Configuraci\xF3n por defecto (50,20,10,50,5)";

namespace {

// Strips a trailing ".dbf" in any case only when something precedes it: "NomAsgpl.DBF" becomes
// "NomAsgpl", while ".dbf" alone stays as it is.
std::string_view SinExtension(std::string_view nombre) {
  if (nombre.size() > 4 && plat::equalsNoCaseAscii(nombre.substr(nombre.size() - 4), ".dbf"))
    nombre.remove_suffix(4);
  return nombre;
}

// Creates the table with its one default row.
plat::DbStatus CreaConfGen(const plat::Database& base) {
  const TablaPrograma& tabla = TablaConfGenPrograma();
  if (auto st = base.createTable(tabla.nombre, tabla.esquema); !st) return st;
  plat::Cursor cursor(base, tabla.nombre);
  if (auto st = cursor.open(); !st) return st;
  // Each step runs only while every earlier one succeeded, so the first failing status is the one
  // returned, and the cursor is closed in either case.
  plat::DbStatus st = cursor.append();
  if (st) st = cursor.field("DESCRIP").setString(kDescripcionConfGenDefecto);
  if (st) st = cursor.field("HUECOS").setInt(kPesoHuecosDefecto);
  if (st) st = cursor.field("PROHIB").setInt(kPesoProhibDefecto);
  if (st) st = cursor.field("PREFER").setInt(kPesoPreferDefecto);
  if (st) st = cursor.field("ALTER").setInt(kPesoAlterDefecto);
  if (st) st = cursor.field("PONDER").setInt(kPesoPonderDefecto);
  if (st) st = cursor.post();
  cursor.close();
  return st;
}

}  // namespace

// Copies into destino the .dbf and .mdx files of origen, with the extension in any case, skipping
// names that begin with '.' or have four characters or fewer. False when origen cannot be listed
// or any copy failed.
bool CopiaConjuntoPlantilla(const fs::path& origen, const fs::path& destino) {
  std::error_code ec;
  std::vector<fs::path> archivos;
  for (fs::directory_iterator e(origen, ec), fin; !ec && e != fin; e.increment(ec)) {
    std::error_code ec2;
    if (!e->is_regular_file(ec2)) continue;
    const std::string nombre = plat::pathTo1252(e->path().filename());
    if (nombre.empty() || nombre.front() == '.' || nombre.size() <= 4) continue;
    const std::string_view ext = std::string_view(nombre).substr(nombre.size() - 4);
    if (plat::equalsNoCaseAscii(ext, ".dbf") || plat::equalsNoCaseAscii(ext, ".mdx"))
      archivos.push_back(e->path());
  }
  // A listing error ends here, before anything is copied.
  if (ec) return false;
  // The tables first, then their index files.
  std::stable_sort(archivos.begin(), archivos.end(), [](const fs::path& a, const fs::path& b) {
    auto mdx = [](const fs::path& p) {
      return plat::equalsNoCaseAscii(plat::pathTo1252(p.extension()), ".mdx");
    };
    // a goes before b only when a is a table and b an index file, so each kind keeps the order of
    // the listing.
    return !mdx(a) && mdx(b);
  });
  bool bien = true;
  for (const fs::path& archivo : archivos) {
    const std::string nombre = plat::pathTo1252(archivo.filename());
    // A file that findNoCase finds under its name in destino is left as it is, so a template
    // already edited there is not overwritten.
    if (plat::findNoCase(destino, nombre)) continue;
    // A table goes with its index tags (and its .mdx); a lone index file as it is.
    const bool tabla = !plat::equalsNoCaseAscii(plat::pathTo1252(archivo.extension()), ".mdx");
    // A failed copy only marks the result; the remaining files are still copied.
    if (tabla ? !plat::copyTableFiles(archivo, destino / archivo.filename())
              : !CopiaArchivo(destino / archivo.filename(), archivo))
      bien = false;
  }
  return bien;
}

// Built once, on the first call; every caller gets the same object.
const TablaPrograma& TablaConfGenPrograma() {
  // DESCRIP holds the longest description of the generation assistant's presets whole.
  static const TablaPrograma tabla{
      "confgen.DBF",
      {{FieldDef::text("DESCRIP", 150), FieldDef::smallInt("HUECOS"), FieldDef::smallInt("PROHIB"),
        FieldDef::smallInt("PREFER"), FieldDef::smallInt("ALTER"), FieldDef::smallInt("PONDER")},
       {}}};
  return tabla;
}

const std::vector<TablaPrograma>& TablasPlantilla() {
  static const std::vector<TablaPrograma> tablas{
      {"NomAsgpl.dbf",
       {{FieldDef::smallInt("N"), FieldDef::text("ABREV", 4), FieldDef::text("ABREV8", 8),
         FieldDef::text("NOMBRE", 40), FieldDef::smallInt("POND"), FieldDef::text("COLORFUENT", 10),
         FieldDef::text("COLORFONDO", 10), FieldDef::smallInt("ESTILOFOND")},
        {IndexDef::on("NOMBRE"), IndexDef::on("ABREV8"), IndexDef::on("ABREV"),
         IndexDef::on("N")}}},
      {"NivCurPl.dbf",
       {{FieldDef::text("NIVCUR", 8), FieldDef::text("NIVEL", 5), FieldDef::text("CURSO", 3)},
        {IndexDef::on("NIVCUR")}}},
      {"AsigCurPl.DBF",
       {{FieldDef::integer("N"), FieldDef::text("NIVCUR", 8), FieldDef::text("ABREV", 4),
         FieldDef::text("BLOQUE", 1), FieldDef::text("NHORAS", 3), FieldDef::text("SESIONES", 28)},
        {IndexDef::on("NIVCUR"), IndexDef::on("ABREV")}}},
  };
  return tablas;
}

// Looks in confgen first, then in the template tables, comparing names without .dbf and ignoring
// ASCII case, so "nivcurpl" finds NivCurPl.dbf. Null for any other table.
const plat::TableSchema* EsquemaTablaPrograma(std::string_view tabla) {
  const std::string_view buscada = SinExtension(tabla);
  const TablaPrograma& confGen = TablaConfGenPrograma();
  if (plat::equalsNoCaseAscii(SinExtension(confGen.nombre), buscada)) return &confGen.esquema;
  for (const TablaPrograma& t : TablasPlantilla())
    if (plat::equalsNoCaseAscii(SinExtension(t.nombre), buscada)) return &t.esquema;
  return nullptr;
}

plat::DbStatus CreaArchivosPrograma() {
  // Without a data module, or when it has no Vastel database, a Vastel database in the program
  // folder is used.
  const plat::Database* vastel = DataMod ? DataMod->BaseDeDatos("Vastel") : nullptr;
  const plat::Database base = vastel ? *vastel : plat::Database("Vastel", plat::programFolder());
  // An existing confgen is kept with its rows; only a missing one is made with the default row.
  if (!base.tableExists(TablaConfGenPrograma().nombre))
    if (auto st = CreaConfGen(base); !st) return st;

  // The templates root with the blank set every new template copies, then the template
  // "general", whatever template the template window last chose.
  const auto raiz = plat::resolveUnder(base.folder(), "\\plantillas");
  const auto general = plat::resolveUnder(base.folder(), "\\plantillas\\general");
  const auto depart = plat::resolveUnder(base.folder(), "\\Departamentos");
  if (!raiz || !general || !depart)
    return plat::DbStatus::error("Carpeta de plantillas no v\xE1lida");
  for (const fs::path* carpeta : {&*raiz, &*general, &*depart}) {
    std::error_code ec;
    fs::create_directories(*carpeta, ec);
    // create_directories on an existing folder is not a failure; whether the path is now a folder
    // is what decides.
    if (!fs::is_directory(*carpeta, ec))
      return plat::DbStatus::error("No se puede crear la carpeta " + plat::pathTo1252(*carpeta));
  }
  // The blank tables go into the root first, so the copy below carries them into general.
  const plat::Database blanco("VastelPl", *raiz);
  for (const TablaPrograma& tabla : TablasPlantilla())
    if (!blanco.tableExists(tabla.nombre))
      if (auto st = blanco.createTable(tabla.nombre, tabla.esquema); !st) return st;
  if (!CopiaConjuntoPlantilla(*raiz, *general))
    return plat::DbStatus::error("No se puede copiar la plantilla en " +
                                 plat::pathTo1252(*general));
  // A table the root's set lacks under its own name (another program's spelling kept
  // there) is made in "general" from its schema.
  const plat::Database plantilla("VastelPl", *general);
  for (const TablaPrograma& tabla : TablasPlantilla())
    if (!plantilla.tableExists(tabla.nombre))
      if (auto st = plantilla.createTable(tabla.nombre, tabla.esquema); !st) return st;
  return plat::DbStatus::success();
}
