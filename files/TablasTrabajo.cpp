/*
 * Describes the working dBASE tables of the program folder and creates them anew. HazTablas builds
 * the list of TablaTrabajo records (table name, files to delete, schema, optional copy name), and
 * TablasTrabajo keeps it in a static. EsquemaTablaTrabajo and AnchoCampoTrabajo look up schemas by
 * table or copy name. CreaTablas closes the data module's tables, deletes and creates each table
 * in list order, and makes its scratch copy when it names one. It then seeds the Import folder and
 * resets Import\Asig. The first failing status stops CreaTablas and is returned.
 */
#include "files/TablasTrabajo.h"

#include <cstdio>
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

namespace {

// Field kinds of the working tables: every numeric kind is a dBASE numeric field.
FieldDef Texto(const char* nombre, int ancho) {
  return FieldDef::text(nombre, ancho);
}
FieldDef Corto(const char* nombre) {
  return FieldDef::smallInt(nombre);
}
FieldDef Entero(const char* nombre) {
  return FieldDef::integer(nombre);
}
FieldDef Real(const char* nombre) {
  return FieldDef::floating(nombre);
}
FieldDef Logico(const char* nombre) {
  return FieldDef::logical(nombre);
}

// Ascending tags, each on the field of its name.
std::vector<IndexDef> Indices(std::initializer_list<const char*> campos, bool desc = false) {
  // With desc true every tag is descending, as infoprof's figure tags use.
  std::vector<IndexDef> r;
  for (const char* c : campos) r.push_back(IndexDef::on(c, desc));
  return r;
}

void Anade(std::vector<IndexDef>& a, const std::vector<IndexDef>& b) {
  // b's tags follow a's, so a keeps its order.
  a.insert(a.end(), b.begin(), b.end());
}

std::vector<std::string> Archivos(const std::string& base) {
  // The .dbf and .mdx names, in the case given.
  return {base + ".dbf", base + ".mdx"};
}

std::vector<TablaTrabajo> HazTablas() {
  std::vector<TablaTrabajo> t;

  // The name keeps ".dbf"; SinExtension strips it wherever names are compared.
  t.push_back({"NomAsg.dbf",
               Archivos("nomasg"),
               {{Corto("N"), Corto("N2"), Corto("ID"), Texto("ABREV", 4), Texto("ABREV8", 8),
                 Texto("NOMBRE", 40), Corto("POND"), Corto("ACTIV"), Texto("COLORFUENT", 10),
                 Texto("COLORFONDO", 10), Corto("ESTILOFOND")},
                Indices({"N", "N2", "ABREV", "ABREV8", "NOMBRE", "POND", "ACTIV"})},
               ""});

  // The copy name "AsigTemp" is also a key of EsquemaTablaTrabajo, so it resolves to this schema.
  t.push_back(
      {"Asig",
       Archivos("asig"),
       {{Corto("N"),           Corto("N2"),          Corto("ID"),          Texto("ASIG", 4),
         Texto("GRUP", 4),     Texto("PROF", 4),     Texto("AULA0", 4),    Texto("AULA1", 4),
         Texto("AULA2", 4),    Texto("AULA3", 4),    Texto("AULA4", 4),    Texto("ACTIV", 4),
         Texto("NALUM", 4),    Texto("NHORAS", 3),   Texto("SESI", 28),    Texto("TIPO", 1),
         Texto("NCON", 3),     Texto("SESICON", 28), Texto("NCONFLEX", 3), Texto("NIVELCON", 2),
         Texto("EDIFICIO", 1), Texto("PREF", 80),    Corto("PROFN"),       Corto("GRUPN"),
         Corto("AULAN")},
        Indices({"N", "N2", "ID", "ASIG", "GRUP", "PROF", "AULA0", "AULA1", "AULA2", "AULA3",
                 "AULA4", "ACTIV", "NCON", "NCONFLEX", "NIVELCON", "EDIFICIO", "PROFN", "GRUPN",
                 "AULAN"})},
       "AsigTemp"});

  t.push_back({"Prof",
               Archivos("prof"),
               {{Corto("N"), Corto("ID"), Texto("NOMBRE", 40), Texto("ABREV", 4), Corto("MAXHDIA"),
                 Corto("MINHDIA"), Texto("DEPART", 40), Texto("PREF", 80), Texto("CUAD1", 200),
                 Texto("CUAD2", 200)},
                Indices({"N", "NOMBRE", "ABREV", "DEPART"})},
               "profTemp"});

  {
    TablaTrabajo grup{
        "Grup",
        Archivos("grup"),
        {{Corto("N"), Corto("ID"), Texto("ABREV", 4), Texto("TURNO", 1), Texto("NIVEL", 5),
          Texto("CURSO", 3), Texto("GRUPO", 1), Corto("MAXALUM"), Texto("DESCRIP", 40),
          Texto("TUTOR", 4), Texto("PREF", 80), Texto("CUAD1", 200), Texto("CUAD2", 200)},
         Indices({"N", "ABREV"})},
        "grupTemp"};
    // A compound ascending tag over four fields, added after the single-field tags.
    grup.esquema.indexes.push_back({"TNCG", {"TURNO", "NIVEL", "CURSO", "GRUPO"}, false});
    t.push_back(std::move(grup));
  }

  t.push_back({"Aula",
               Archivos("aula"),
               {{Corto("N"), Corto("ID"), Texto("ABREV", 4), Texto("NOMBRE", 40), Corto("MAXALUM"),
                 Texto("EDIFICIO", 1), Texto("PREF", 80), Texto("CUAD1", 200), Texto("CUAD2", 200)},
                Indices({"N", "ABREV", "NOMBRE", "EDIFICIO"})},
               "aulaTemp"});

  t.push_back(
      {"Conex",
       Archivos("conex"),
       {{Texto("ABREV", 4), Texto("COLORFUENT", 10), Texto("COLORFONDO", 10), Corto("ESTILOFOND")},
        Indices({"ABREV"})},
       ""});

  // Only the .dbf goes: the error table has no index, and an old errores.mdx stays.
  t.push_back({"Errores",
               {"errores.dbf"},
               {{Texto("TEXTO", 100), Texto("TABLA", 20), Corto("LINEA"), Corto("ITEM")}, {}},
               ""});

  {
    TablaTrabajo asigProf{"Asigprof",
                          Archivos("asigprof"),
                          {{Corto("N"), Corto("N2"), Corto("ID"), Texto("ASIG", 4),
                            Texto("NIVEL", 5), Texto("CURSO", 3)},
                           Indices({"N", "N2", "ASIG", "NIVEL", "CURSO"})},
                          ""};
    // Appended after the base fields, interleaved PR1, NGR1, PR2, … up to NGR10: twenty fields.
    for (int k = 1; k <= 10; ++k) {
      asigProf.esquema.fields.push_back(FieldDef::text("PR" + std::to_string(k), 4));
      asigProf.esquema.fields.push_back(FieldDef::text("NGR" + std::to_string(k), 2));
    }
    t.push_back(std::move(asigProf));
  }

  t.push_back({"Soluc",
               Archivos("soluc"),
               {{Texto("ASIG", 4), Texto("PROF", 4), Texto("CODGRUPO", 4), Texto("TURNO", 1),
                 Texto("NIVEL", 5), Texto("CURSO", 3), Texto("GRUPO", 1), Texto("AULA", 4),
                 Texto("TAREA", 4), Corto("DIA"), Real("HORA"), Real("SESIONES")},
                Indices({"ASIG", "PROF"})},
               ""});

  // The eight session reports of the solution window share one layout.
  for (const char* informe :
       {"SinColoc", "Coloc", "Fijas", "Marcadas", "Reasig", "noprohib", "noprefer", "noalter"}) {
    // Each report's files take its name in the case written here; BorraArchivo finds them in any
    // case.
    t.push_back({informe,
                 Archivos(informe),
                 {{Corto("POSICION"), Corto("NUM"), Texto("ASIG", 4), Texto("PROF", 4),
                   Texto("PROFR", 4), Texto("GRUP", 4), Texto("GRUPR", 4), Texto("AULA", 4),
                   Texto("AULAR", 4), Texto("SESION", 3), Texto("TIPO", 1), Texto("CON", 3),
                   Texto("CONFLEX", 3), Texto("NIVELCON", 2), Texto("DIAHORA", 15)},
                  Indices({"POSICION", "NUM", "ASIG", "PROF", "PROFR", "GRUP", "GRUPR", "AULA",
                           "AULAR", "SESION", "TIPO", "CON", "NIVELCON", "CONFLEX", "DIAHORA"})},
                 ""});
  }

  {
    TablaTrabajo infoProf{
        "infoprof",
        Archivos("infoprof"),
        {{Corto("NUM"), Texto("PROF", 4), Texto("NOMPROF", 40), Real("PUESTAS"), Real("SINPONER"),
          Real("HUECOS"), Real("PERMANEN"), Real("HDISPEXT"), Texto("MAXMIN", 10)},
         Indices({"NUM", "PROF", "NOMPROF"})},
        ""};
    // A second group of tags on the figures, all descending.
    Anade(infoProf.esquema.indexes,
          Indices({"PUESTAS", "SINPONER", "HUECOS", "PERMANEN", "HDISPEXT", "MAXMIN"}, true));
    t.push_back(std::move(infoProf));
  }

  {
    // One field per day letter and hour of the largest week; the report sorts on the
    // first eight hours of the first five days only.
    TablaTrabajo profDisp{"profdisp",
                          Archivos("profdisp"),
                          {{Corto("NUM"), Texto("PROF", 4), Texto("NOMPROF", 40)},
                           Indices({"NUM", "PROF", "NOMPROF"})},
                          ""};
    // Seven letters times twenty hours give 140 one-character fields, L1…D20; "D20" plus its
    // terminator fits in nombre.
    static const char* const kDias[] = {"L", "M", "X", "J", "V", "S", "D"};
    char nombre[8];
    for (const char* dia : kDias)
      for (int hora = 1; hora <= 20; ++hora) {
        std::snprintf(nombre, sizeof nombre, "%s%d", dia, hora);
        profDisp.esquema.fields.push_back(FieldDef::text(nombre, 1));
      }
    // 5 × 8 = 40 descending tags, L1 to V8.
    for (int d = 0; d < 5; ++d)
      for (int hora = 1; hora <= 8; ++hora) {
        std::snprintf(nombre, sizeof nombre, "%s%d", kDias[d], hora);
        profDisp.esquema.indexes.push_back(IndexDef::on(nombre, true));
      }
    t.push_back(std::move(profDisp));
  }

  // The table that the cell text functions search by key on TEXTO and fill.
  t.push_back({"Textocel", Archivos("textocel"), {{Texto("TEXTO", 25)}, Indices({"TEXTO"})}, ""});

  t.push_back(
      {"Depart",
       Archivos("Depart"),
       {{Texto("DEP", 40), Corto("NPROFES"), Real("THORAS"), Texto("CLAVE", 20)}, Indices({"DEP"})},
       ""});

  {
    TablaTrabajo asigDepart{
        "AsigDepart",
        Archivos("asigdepart"),
        {{Corto("N"), Corto("N2"), Corto("ID"), Texto("DEPART", 40), Logico("MARCA"),
          Texto("ASIG", 4), Texto("NIVEL", 5), Texto("CURSO", 3), Texto("NHORAS", 3),
          Texto("SESI", 28), Texto("TIPO", 1), Corto("NGRUPOS"), Real("THORAS"),
          Texto("GRUPOS", 40), Logico("PROFINDET")},
         Indices({"N", "N2", "DEPART", "ASIG", "NIVEL", "CURSO"})},
        ""};
    // Thirty fields appended in groups of three: PRk, NGRk, GRk for k from 1 to 10.
    for (int k = 1; k <= 10; ++k) {
      asigDepart.esquema.fields.push_back(FieldDef::text("PR" + std::to_string(k), 4));
      asigDepart.esquema.fields.push_back(FieldDef::text("NGR" + std::to_string(k), 2));
      asigDepart.esquema.fields.push_back(FieldDef::text("GR" + std::to_string(k), 20));
    }
    t.push_back(std::move(asigDepart));
  }

  t.push_back({"inciden.dbf",
               Archivos("inciden"),
               {{Entero("NASIG"), Texto("TEXTO", 200)}, Indices({"NASIG"})},
               ""});
  return t;
}

std::string Minusculas(std::string_view s) {
  // ASCII letters only; bytes above 127 are left as they are.
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The name without a ".dbf" extension.
std::string_view SinExtension(std::string_view nombre) {
  // Needs more than four characters, so ".dbf" alone is returned unchanged.
  if (nombre.size() > 4 && plat::equalsNoCaseAscii(nombre.substr(nombre.size() - 4), ".dbf"))
    nombre.remove_suffix(4);
  return nombre;
}

// Removes every file of folder named name without regard to case. A file that cannot go
// (a table some cursor holds open, a file the system refuses) is passed over: creating
// the table then fails or overwrites it.
void BorraArchivo(const fs::path& carpeta, std::string_view nombre) {
  // Searched again after each removal, so names differing only in case all go. It stops at the
  // first entry that cannot go, so the same file is never retried in a loop.
  while (auto encontrado = plat::findNoCase(carpeta, nombre)) {
    std::error_code ec;
    if (!fs::is_regular_file(*encontrado, ec)) return;
    if (plat::isTableFileOpen(*encontrado)) return;
    if (!fs::remove(*encontrado, ec) || ec) return;
  }
}

// An existing entry of folder named name without regard to case, else the name as given.
fs::path EnCarpeta(const fs::path& carpeta, std::string_view nombre) {
  // Reusing an existing entry's case keeps a second file of the same name in another case from
  // being made.
  if (auto encontrado = plat::findNoCase(carpeta, nombre)) return *encontrado;
  return carpeta / plat::pathFrom1252(nombre);
}

// The scratch copy of the table just created: through the scratch folder, where the
// base table is copied and renamed, then back into the program folder under the copy's
// name in lower case. The scratch folder keeps the copy under its own name.
plat::DbStatus HazCopiaTemporal(const plat::Database& base, const TablaTrabajo& tabla) {
  const fs::path carpeta = base.folder();
  const fs::path temporal = plat::scratchFolder();
  // b is the base table's name in lower case; the copy name c keeps its case for the rename and is
  // lowered only for the program folder's file.
  const std::string b = Minusculas(SinExtension(tabla.nombre));
  const std::string& c = tabla.copia;
  const std::string cMin = Minusculas(c);

  // Old copies are removed from both folders before anything is copied.
  BorraArchivo(carpeta, cMin + ".dbf");
  BorraArchivo(carpeta, cMin + ".mdx");
  BorraArchivo(temporal, cMin + ".dbf");
  BorraArchivo(temporal, cMin + ".mdx");
  // The base table's files replace whatever the scratch folder held under its name; an
  // index file left there would otherwise travel with the rename.
  BorraArchivo(temporal, b + ".dbf");
  BorraArchivo(temporal, b + ".mdx");

  const auto origen = base.tablePath(tabla.nombre);
  if (!origen) return plat::DbStatus::error("No se encuentra la tabla " + tabla.nombre);
  // The base table is copied into the scratch folder under its lower-case name.
  if (auto st = plat::copyTableFiles(*origen, EnCarpeta(temporal, b + ".dbf")); !st) return st;

  const plat::Database ktemp("\\KTEMP", temporal);
  // A database over the scratch folder renames b to c there, so the scratch folder ends up holding
  // the copy under c.
  if (auto st = ktemp.renameTable(b, c); !st) return st;

  const auto copia = ktemp.tablePath(c);
  if (!copia) return plat::DbStatus::error("No se encuentra la tabla " + c);
  // The renamed copy goes back to the program folder as cMin.dbf.
  return plat::copyTableFiles(*copia, carpeta / (cMin + ".dbf"));
}

// The exchange tables of the Import folder: what is missing there is copied from the
// program folder; what is there is never overwritten.
void SiembraImport(const fs::path& carpeta, const fs::path& import) {
  // Only these five tables are seeded. Each extension pass lists the program folder again, .dbf
  // first, then .mdx.
  static const char* const kBases[] = {"nomasg", "prof", "grup", "aula", "asig"};
  for (const char* ext : {".dbf", ".mdx"}) {
    std::error_code ec;
    std::vector<fs::path> entradas;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
      if (it->is_regular_file(ec)) entradas.push_back(it->path());
    for (const fs::path& entrada : entradas) {
      const std::string nombre = plat::pathTo1252(entrada.filename());
      bool buscado = false;
      // Compared ignoring ASCII case: "PROF.DBF" matches "prof.dbf".
      for (const char* b : kBases) buscado |= plat::equalsNoCaseAscii(nombre, std::string(b) + ext);
      // Skipped when Import holds the file under any case.
      if (!buscado || plat::findNoCase(import, nombre)) continue;
      const fs::path destino = import / entrada.filename();
      // Tags are set only after a successful .dbf copy, taken from the working schema found by the
      // file name.
      if (CopiaArchivo(destino, entrada) && std::string_view(ext) == ".dbf") {
        // The copy takes the tags of its table, as an index file copied beside it would.
        if (const plat::TableSchema* esquema = EsquemaTablaTrabajo(nombre))
          plat::setTableIndexes(destino, esquema->indexes);
      }
    }
  }
}

// Import\Asig in the working layout (no TIPOCON) is replaced by an empty table of the
// exchange layout; one that already has TIPOCON keeps its rows.
plat::DbStatus AjustaImportAsig(const fs::path& import) {
  const plat::Database base("Import", import);
  const auto ruta = base.tablePath("Asig");
  if (!ruta) return plat::DbStatus::error("No se encuentra la tabla Import\\Asig");
  std::vector<FieldDef> campos;
  if (auto st = plat::readTableFields(*ruta, campos); !st) return st;
  // A TIPOCON field in any case means the exchange layout; the table and its rows stay.
  for (const FieldDef& f : campos)
    if (plat::equalsNoCaseAscii(f.name, "TIPOCON")) return plat::DbStatus::success();
  // Otherwise the files are deleted and the table made again, empty, with the exchange schema.
  if (auto st = plat::deleteTableFiles(*ruta); !st) return st;
  return plat::createTableFile(*ruta, EsquemaImportAsig());
}

}  // namespace

const std::vector<TablaTrabajo>& TablasTrabajo() {
  // Built on the first call and shared afterwards; C++ makes that first initialisation happen once
  // even with concurrent calls.
  static const std::vector<TablaTrabajo> tablas = HazTablas();
  return tablas;
}

const plat::TableSchema* EsquemaTablaTrabajo(std::string_view tabla) {
  // Matches the table name without ".dbf", or the copy name against the stripped query. Example:
  // "asigtemp.dbf" gives Asig's schema, and "NomAsg" gives NomAsg's.
  const std::string_view buscada = SinExtension(tabla);
  for (const TablaTrabajo& t : TablasTrabajo()) {
    if (plat::equalsNoCaseAscii(SinExtension(t.nombre), buscada)) return &t.esquema;
    if (!t.copia.empty() && plat::equalsNoCaseAscii(t.copia, buscada)) return &t.esquema;
  }
  return nullptr;
}

int AnchoCampoTrabajo(std::string_view tabla, std::string_view campo) {
  // 0 when the table or the field is unknown.
  if (const plat::TableSchema* esquema = EsquemaTablaTrabajo(tabla))
    for (const FieldDef& f : esquema->fields)
      if (plat::equalsNoCaseAscii(f.name, campo)) return f.width;
  return 0;
}

const plat::TableSchema& EsquemaImportAsig() {
  // TIPOCON is what AjustaImportAsig looks for to tell this layout from the working Asig.
  static const plat::TableSchema esquema{
      {Corto("N"), Texto("ASIG", 4), Texto("GRUP", 4), Texto("PROF", 4), Texto("AULA", 4),
       Texto("NALUM", 4), Texto("NHORAS", 3), Texto("SESI", 28), Texto("TIPO", 1), Texto("NCON", 3),
       Texto("SESICON", 28), Texto("TIPOCON", 1), Texto("NIVELCON", 2), Texto("EDIFICIO", 1),
       Texto("PREF", 80)},
      Indices({"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"})};
  return esquema;
}

plat::DbStatus CreaTablas() {
  // No file below may be held open by the data module.
  if (DataMod) DataMod->CierraTablas();
  const plat::Database* vastel = DataMod ? DataMod->BaseDeDatos("VASTEL") : nullptr;
  // The data module's VASTEL database when it has one, else one over the program folder.
  const plat::Database base = vastel ? *vastel : plat::Database("VASTEL", plat::programFolder());
  const fs::path carpeta = base.folder();

  for (const TablaTrabajo& tabla : TablasTrabajo()) {
    // Files that cannot be deleted are passed over, and createTable then decides.
    for (const std::string& archivo : tabla.borrar) BorraArchivo(carpeta, archivo);
    if (auto st = base.createTable(tabla.nombre, tabla.esquema); !st) return st;
    if (!tabla.copia.empty())
      if (auto st = HazCopiaTemporal(base, tabla); !st) return st;
  }

  const auto import = plat::resolveUnder(carpeta, "Import");
  // An Import path that cannot be resolved under the program folder stops here; every table has
  // already been made.
  if (!import) return plat::DbStatus::error("Carpeta Import no v\xE1lida");
  std::error_code ec;
  // The error of create_directories is not checked; is_directory below decides.
  fs::create_directories(*import, ec);
  if (!fs::is_directory(*import, ec))
    return plat::DbStatus::error("No se puede crear la carpeta " + plat::pathTo1252(*import));
  SiembraImport(carpeta, *import);
  // SiembraImport reports no failures; only Import\Asig's status is returned.
  return AjustaImportAsig(*import);
}
