/*
 * Writes, copies, reads and applies the department exchange set. EscribeIntercambio recreates the
 * four tables in the given folder. It fills Depart with the day and hour frame, asigdepart with
 * the marked plan lines, and Profe and AsigDeProf with each teacher of the department crossed with
 * every line. LeeIntercambio reads AsigDeProf and Profe whole into a ConjuntoIntercambio, checking
 * fields and counts. AplicaIntercambio calls it first and changes nothing on failure; it then
 * writes group counts into plan rows and grids into teacher rows, reading each changed row into
 * the model. Each walked cursor's position is restored by bookmark afterwards.
 */
#include "dataentry/IntercambioDepart.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <system_error>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/TablasModelo.h"
#include "files/Config.h"
#include "files/CopiaArchivo.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "model/Utilidades.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;
using plat::FieldDef;
using plat::IndexDef;

namespace {

// Width of CUAD1 and CUAD2, used both in the Profe schema written and in the fields required when
// reading it back.
constexpr int kAnchoCuad = 200;
// A dBASE field name keeps ten characters: NGRUPOSUSADOS and NGRUPOSPROF as stored.
constexpr const char* kGruposUsados = "NGRUPOSUSA";
constexpr const char* kGruposProf = "NGRUPOSPRO";

// Lowers ASCII A-Z only; other Windows-1252 letters are left as they are.
std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Takes the message text under clave (with defecto), fills its one %s with nombre into a 512-char
// buffer whose size is passed along, and returns a not-ok result with nothing applied.
ResultadoIntercambio Fallo(std::string_view clave, std::string_view defecto,
                           const std::string& nombre) {
  const std::string formato = TextoDeMensaje(clave, defecto);
  char texto[512];
  FormateaMensaje(texto, sizeof texto, formato.c_str(), nombre.c_str());
  return {false, texto, 0, {}};
}

ResultadoIntercambio FalloTabla(const std::string& tabla, const plat::DbStatus& st) {
  ResultadoIntercambio r = Fallo("SErrTablaDepart", "No se ha podido escribir la tabla %s", tabla);
  // The table's reason goes on a new line, only when MotivoTabla gives one.
  if (!MotivoTabla(st).empty()) r.error += "\n" + MotivoTabla(st);
  return r;
}

// Deletes the table when present and creates it again, empty.
plat::DbStatus Recrea(const plat::Database& db, const std::string& nombre,
                      const plat::TableSchema& esquema) {
  if (db.tableExists(nombre)) {
    const plat::DbStatus borrado = db.deleteTable(nombre);
    // A failed delete is returned as is, and no create is attempted.
    if (!borrado) return borrado;
  }
  return db.createTable(nombre, esquema);
}

// Subject name + " (" + NIVEL + " - " + CURSO + " )"; the abbreviation without a name.
std::string TextoAsig(const std::string& asig, const std::string& nivel, const std::string& curso) {
  // With -1 passed as the second argument, a found index gives the subject's NOMBRE; otherwise the
  // abbreviation stands in, e.g. "XY", "1", "A" gives "XY (1 - A )".
  const int32_t i = BuscaNomAsig(asig.c_str(), -1);
  const std::string nombre =
      EsIndiceValido(i, MaxNomAsigs) ? plat::fieldString(NomAsigs[i].NOMBRE) : asig;
  return nombre + " (" + nivel + " - " + curso + " )";
}

// One exported plan line, with horas in hours rather than half-hours.
struct LineaMarcada {
  std::string asig, nivel, curso, texto;
  int ngrupos;
  double horas;
};

std::vector<LineaMarcada> LineasMarcadas(plat::Cursor& plan) {
  std::vector<LineaMarcada> r;
  VuelcaEdicion(plan);
  const plat::Bookmark marca = plan.bookmark();
  plan.disableControls();
  for (plan.first(); !plan.eof(); plan.next()) {
    // A row without its subject yet is no plan line: the department has nothing to plan.
    if (!plan.field("MARCA").asBool() || !EsLineaPlan(plan.field("ASIG").asString())) continue;
    LineaMarcada l;
    l.asig = plan.field("ASIG").asString();
    l.nivel = plan.field("NIVEL").asString();
    l.curso = plan.field("CURSO").asString();
    l.texto = TextoAsig(l.asig, l.nivel, l.curso);
    l.ngrupos = plan.field("NGRUPOS").asInt();
    // HorasAMedias gives half-hours, so 5 half-hours become 2.5 hours.
    l.horas = HorasAMedias(plan.field("NHORAS").asString().c_str()) * 0.5;
    r.push_back(std::move(l));
  }
  if (!marca.valid() || !plan.gotoBookmark(marca)) plan.first();
  plan.enableControls();
  return r;
}

// Sets DataMod->CargaMasiva to 1 for its lifetime and restores the earlier value on destruction,
// early exits included; it does nothing without DataMod.
class CargaMasivaEnCurso {
 public:
  CargaMasivaEnCurso() : antes_(DataMod ? DataMod->CargaMasiva : 0) {
    if (DataMod) DataMod->CargaMasiva = 1;
  }
  ~CargaMasivaEnCurso() {
    if (DataMod) DataMod->CargaMasiva = antes_;
  }

 private:
  int antes_;
};

}  // namespace

fs::path CarpetaDepartamentos() {
  return CarpetaPrograma / "Departamentos";
}

bool CreaCarpetaDepartamentos() {
  std::error_code ec;
  // The creation error is ignored; success is judged by whether the folder exists afterwards, so a
  // folder already there counts.
  fs::create_directories(CarpetaDepartamentos(), ec);
  return fs::is_directory(CarpetaDepartamentos(), ec);
}

ResultadoIntercambio EscribeIntercambio(const fs::path& carpeta, plat::Cursor& plan,
                                        plat::Cursor& profes, const std::string& dep) {
  std::error_code ec;
  // A creation error is not checked here; it shows up when the tables can't be recreated.
  fs::create_directories(carpeta, ec);
  const plat::Database db("VastelDepart", carpeta);

  plat::TableSchema depart{{FieldDef::text("DEPART", 40), FieldDef::smallInt("NDIAS"),
                            FieldDef::smallInt("NHORAS"), FieldDef::smallInt("USARMH")},
                           {}};
  // Depart has four fixed fields plus HORA1 to HORA20, each 20 characters wide.
  for (int k = 1; k <= 20; ++k)
    depart.fields.push_back(FieldDef::text("HORA" + std::to_string(k), 20));
  const plat::TableSchema profe{
      {FieldDef::text("NOMBRE", 40), FieldDef::text("ABREV", 4), FieldDef::floating("THORAS"),
       FieldDef::text("DEPART", 40), FieldDef::text("CUAD1", kAnchoCuad),
       FieldDef::text("CUAD2", kAnchoCuad)},
      {IndexDef::on("NOMBRE"), IndexDef::on("ABREV")}};
  const plat::TableSchema asigDepart{
      {FieldDef::text("ASIG", 4), FieldDef::text("ASIGTEXT", 100), FieldDef::text("NIVEL", 5),
       FieldDef::text("CURSO", 3), FieldDef::smallInt("NGRUPOS"), FieldDef::floating("NHORAS"),
       FieldDef::smallInt(kGruposUsados), FieldDef::floating("THORAS")},
      {IndexDef::on("ASIGTEXT")}};
  const plat::TableSchema asigDeProf{
      {FieldDef::text("PROF", 4), FieldDef::text("ASIG", 4), FieldDef::text("ASIGTEXT", 100),
       FieldDef::text("NIVEL", 5), FieldDef::text("CURSO", 3), FieldDef::smallInt(kGruposProf),
       FieldDef::floating("THORASPROF")},
      {IndexDef::on("PROF"), IndexDef::on("ASIGTEXT")}};
  const std::vector<std::pair<std::string, const plat::TableSchema*>> tablas = {
      {"Depart", &depart},
      {"Profe", &profe},
      {"asigdepart", &asigDepart},
      {"AsigDeProf", &asigDeProf}};
  // All four tables are deleted and recreated empty before any row is written; the first failure
  // names its .dbf.
  for (const auto& [nombre, esquema] : tablas) {
    const plat::DbStatus st = Recrea(db, nombre, *esquema);
    if (!st) return FalloTabla(nombre + ".dbf", st);
  }

  // One cursor per table, each row posted; the first failure stops the export.
  auto escribe = [&](const std::string& nombre,
                     const std::function<bool(plat::Cursor&)>& filas) -> ResultadoIntercambio {
    plat::Cursor t(db, nombre);
    const plat::DbStatus st = t.open();
    if (!st || !filas(t)) return FalloTabla(nombre + ".dbf", st);
    return {};
  };
  // Appends a row, lets campos fill it and posts it; false when the append or the post fails.
  auto fila = [](plat::Cursor& t, const std::function<void(plat::Cursor&)>& campos) {
    if (!t.append()) return false;
    campos(t);
    return static_cast<bool>(t.post());
  };

  ResultadoIntercambio r = escribe("Depart", [&](plat::Cursor& t) {
    return fila(t, [&](plat::Cursor& c) {
      c.field("DEPART").setString(dep);
      c.field("NDIAS").setInt(NumDias);
      c.field("NHORAS").setInt(NumHoras);
      c.field("USARMH").setInt(UsarMediasHoras ? 1 : 0);
      // HORA k takes TablaHoras entry 2(k-1): k=1 takes 0, k=2 takes 2, k=20 takes 38.
      for (int k = 1; k <= 20; ++k)
        c.field("HORA" + std::to_string(k))
            .setString(plat::fieldView(TablaHoras[2 * (k - 1)].Texto));
    });
  });
  if (!r.ok) return r;

  // The lines are gathered once and used both for asigdepart and for every teacher's AsigDeProf
  // rows.
  const std::vector<LineaMarcada> lineas = LineasMarcadas(plan);
  r = escribe("asigdepart", [&](plat::Cursor& t) {
    for (const LineaMarcada& l : lineas)
      if (!fila(t, [&](plat::Cursor& c) {
            c.field("ASIG").setString(l.asig);
            c.field("ASIGTEXT").setString(l.texto);
            c.field("NIVEL").setString(l.nivel);
            c.field("CURSO").setString(l.curso);
            c.field("NGRUPOS").setInt(l.ngrupos);
            c.field("NHORAS").setDouble(l.horas);
            c.field(kGruposUsados).setInt(0);
            // THORAS is groups times hours, e.g. 3 groups of 2.5 hours give 7.5; the used-groups
            // count starts at 0.
            c.field("THORAS").setDouble(l.ngrupos * l.horas);
          }))
        return false;
    return true;
  });
  if (!r.ok) return r;

  // Profe and AsigDeProf are filled in the same walk of the teachers, so both are opened first.
  plat::Cursor tProfe(db, "Profe"), tAsigDeProf(db, "AsigDeProf");
  plat::DbStatus st = tProfe.open();
  if (!st) return FalloTabla("Profe.dbf", st);
  st = tAsigDeProf.open();
  if (!st) return FalloTabla("AsigDeProf.dbf", st);
  VuelcaEdicion(profes);
  const plat::Bookmark marca = profes.bookmark();
  bool bien = true;
  std::string fallida;
  // bien ends both loops at the first failed row, and fallida names its table.
  for (profes.first(); bien && !profes.eof(); profes.next()) {
    // Only teachers whose DEPART equals dep exactly go out.
    if (profes.field("DEPART").asString() != dep) continue;
    const std::string abrev = profes.field("ABREV").asString();
    // The teacher's own grid goes out as the teachers table holds it, so that a set
    // imported back unchanged leaves the availability as it was.
    bien = fila(tProfe, [&](plat::Cursor& c) {
      c.field("NOMBRE").setString(profes.field("NOMBRE").asString());
      c.field("ABREV").setString(abrev);
      c.field("THORAS").setDouble(0);
      c.field("DEPART").setString(dep);
      c.field("CUAD1").setString(profes.field("CUAD1").asString());
      c.field("CUAD2").setString(profes.field("CUAD2").asString());
    });
    if (!bien) fallida = "Profe.dbf";
    // Each teacher gets one row per line: 3 teachers and 4 lines give 12 rows, with counts and
    // hours at 0.
    for (std::size_t i = 0; bien && i < lineas.size(); ++i) {
      const LineaMarcada& l = lineas[i];
      bien = fila(tAsigDeProf, [&](plat::Cursor& c) {
        c.field("PROF").setString(abrev);
        c.field("ASIG").setString(l.asig);
        c.field("ASIGTEXT").setString(l.texto);
        c.field("NIVEL").setString(l.nivel);
        c.field("CURSO").setString(l.curso);
        c.field(kGruposProf).setInt(0);
        c.field("THORASPROF").setDouble(0);
      });
      if (!bien) fallida = "AsigDeProf.dbf";
    }
  }
  if (!marca.valid() || !profes.gotoBookmark(marca)) profes.first();
  // The failure is reported with an empty status, so the message names only the table that failed.
  if (!bien) return FalloTabla(fallida, plat::DbStatus());
  return {};
}

ResultadoIntercambio CopiaIntercambio(const fs::path& origen, const fs::path& destino,
                                      bool soloTablas) {
  std::error_code ec;
  fs::directory_iterator it(origen, ec);
  // An unreadable origin folder stops the copy, and the error names that folder.
  if (ec)
    return Fallo("SErrCarpetaDepart", "No se puede leer la carpeta %s", plat::pathTo1252(origen));
  for (const fs::directory_entry& e : it) {
    // Anything not an ordinary file is skipped, including an entry whose type can't be read.
    if (!e.is_regular_file(ec)) continue;
    const std::string nombre = Minusculas(plat::pathTo1252(e.path().filename()));
    if (soloTablas) {
      // The extension is the last four characters; a name of four characters or fewer has none and
      // is skipped.
      const std::string ext = nombre.size() > 4 ? nombre.substr(nombre.size() - 4) : std::string();
      if (ext != ".dbf" && ext != ".mdx") continue;
    }
    const fs::path hacia = destino / plat::pathFrom1252(nombre);
    // Any file of that name in another case goes too: the tables are found by name
    // without regard to case.
    while (auto viejo = plat::findNoCase(destino, nombre))
      if (!fs::remove(*viejo, ec) || ec)
        return Fallo("SErrCopiaDepart", "No se ha podido copiar el archivo %s", nombre);
    // CopiaArchivo takes the destination first and the source second.
    if (!CopiaArchivo(hacia, e.path()))
      return Fallo("SErrCopiaDepart", "No se ha podido copiar el archivo %s", nombre);
  }
  return {};
}

bool HayDatosIntercambio(const fs::path& carpeta) {
  return plat::findNoCase(carpeta, "AsigDeProf.dbf").has_value();
}

namespace {

// The fields import reads of each table; other fields may be there too.
const std::vector<FieldDef>& CamposGruposProf() {
  // Built once; the Contains match in AbreParaLeer lets a table have further fields besides these.
  static const std::vector<FieldDef> c = {FieldDef::text("PROF", 4), FieldDef::text("ASIG", 4),
                                          FieldDef::text("NIVEL", 5), FieldDef::text("CURSO", 3),
                                          FieldDef::smallInt(kGruposProf)};
  return c;
}
const std::vector<FieldDef>& CamposProfe() {
  static const std::vector<FieldDef> c = {FieldDef::text("ABREV", 4), FieldDef::text("DEPART", 40),
                                          FieldDef::text("CUAD1", kAnchoCuad),
                                          FieldDef::text("CUAD2", kAnchoCuad)};
  return c;
}

ResultadoIntercambio FalloLectura(const fs::path& archivo, const std::string& detalle) {
  ResultadoIntercambio r =
      Fallo("SErrLeerTablaDepart", "No se ha podido leer la tabla %s", plat::pathTo1252(archivo));
  if (!detalle.empty()) r.error += "\n" + detalle;
  return r;
}

// Opens a table of the set for reading, with the fields import needs.
ResultadoIntercambio AbreParaLeer(const fs::path& carpeta, const std::string& nombre,
                                  const std::vector<FieldDef>& campos, plat::Cursor& t) {
  // The path only names the file in a message: the one found without regard to case, else the
  // plain name.
  const fs::path archivo =
      plat::findNoCase(carpeta, nombre + ".dbf").value_or(carpeta / (nombre + ".dbf"));
  plat::DbStatus st = t.open();
  // The fields are checked only when the table opened; either failure is reported with its reason.
  if (st) st = plat::compareFields(t.fieldDefs(), campos, plat::SchemaMatch::Contains);
  if (!st) return FalloLectura(archivo, MotivoTabla(st));
  return {};
}

// A group count as the plan's NGRk holds it (two digits): a whole number 0 to 99. A
// blank field is 0.
bool CuentaGrupos(const std::string& texto, int& n) {
  if (texto.empty()) {
    n = 0;
    return true;
  }
  double v = 0;
  // The negated range test also refuses NaN. "" gives 0 and "12" gives 12; "2.5", "100" and "-1"
  // are refused.
  if (!plat::parseDecimal(texto, v) || !(v >= 0 && v <= 99) || v != std::floor(v)) return false;
  n = static_cast<int>(v);
  return true;
}

}  // namespace

ResultadoIntercambio LeeIntercambio(const fs::path& carpeta, ConjuntoIntercambio& conjunto) {
  conjunto = {};
  ConjuntoIntercambio leido;
  const plat::Database db("VastelDepart", carpeta);
  {
    plat::Cursor t(db, "AsigDeProf");
    ResultadoIntercambio r = AbreParaLeer(carpeta, "AsigDeProf", CamposGruposProf(), t);
    if (!r.ok) return r;
    int fila = 0;
    for (t.first(); !t.eof(); t.next()) {
      FilaGruposProf g;
      // Every row is counted, including those without a teacher, so the number in a message is the
      // row's place in the file.
      g.fila = ++fila;
      g.prof = t.field("PROF").asString();
      g.asig = t.field("ASIG").asString();
      g.nivel = t.field("NIVEL").asString();
      g.curso = t.field("CURSO").asString();
      // A row without a teacher is passed over whatever its count.
      if (g.prof.empty()) continue;
      // The count is taken as raw text so CuentaGrupos sees it as stored; a bad one stops the read
      // with the text, row, file, teacher and line in the message.
      const std::string cuenta = t.current().field(kGruposProf).rawText();
      if (!CuentaGrupos(cuenta, g.grupos)) {
        const std::string formato = TextoDeMensaje(
            "SErrGruposImportDepart",
            "N\xBA de grupos %s no v\xE1lido en la fila %d de %s (profesor %s, %s %s %s): "
            "debe ser un n\xFAmero entero de 0 a 99");
        char texto[512];
        FormateaMensaje(texto, sizeof texto, formato.c_str(), cuenta.c_str(), g.fila,
                        plat::pathTo1252(t.filePath()).c_str(), g.prof.c_str(), g.asig.c_str(),
                        g.nivel.c_str(), g.curso.c_str());
        return {false, texto, 0, {}};
      }
      leido.grupos.push_back(std::move(g));
    }
  }
  {
    plat::Cursor t(db, "Profe");
    ResultadoIntercambio r = AbreParaLeer(carpeta, "Profe", CamposProfe(), t);
    if (!r.ok) return r;
    // Every Profe row is kept whatever its department; AplicaIntercambio filters them.
    for (t.first(); !t.eof(); t.next())
      leido.profes.push_back({t.field("ABREV").asString(), t.field("DEPART").asString(),
                              t.field("CUAD1").asString(), t.field("CUAD2").asString()});
  }
  conjunto = std::move(leido);
  return {};
}

ResultadoIntercambio AplicaIntercambio(const fs::path& carpeta, plat::Cursor& plan,
                                       plat::Cursor& profes, const std::string& dep) {
  ConjuntoIntercambio conjunto;
  ResultadoIntercambio r = LeeIntercambio(carpeta, conjunto);
  if (!r.ok) return r;
  bool cambios = false;

  {  // Group counts into the marked plan rows of the department.
    VuelcaEdicion(plan);
    const plat::Bookmark marca = plan.bookmark();
    for (const FilaGruposProf& g : conjunto.grupos) {
      // A zero count is skipped, so it never clears a teacher already in a plan row.
      if (g.grupos == 0) continue;
      bool hecho = false;
      // The first matching row that takes the teacher ends the search for this group row. Later
      // rows are tried only when a row has ten other teachers or its edit or post fails.
      for (plan.first(); !hecho && !plan.eof(); plan.next()) {
        if (!plan.field("MARCA").asBool() || plan.field("DEPART").asString() != dep ||
            !EsLineaPlan(plan.field("ASIG").asString()) ||
            plan.field("ASIG").asString() != g.asig || plan.field("NIVEL").asString() != g.nivel ||
            plan.field("CURSO").asString() != g.curso)
          continue;
        // Counts every matching row reached, including one then passed over, so one group row may
        // count more than once.
        ++r.aplicados;
        // The slot is the one already holding this teacher, else the first empty one. With PR1
        // "AB" and PR2 empty, "CD" goes to 2, and "AB" stays in 1 with its count replaced.
        int k = 0;
        for (int i = 1; i <= 10 && !k; ++i)
          if (plan.field("PR" + std::to_string(i)).asString() == g.prof) k = i;
        for (int i = 1; i <= 10 && !k; ++i)
          if (plan.field("PR" + std::to_string(i)).asString().empty()) k = i;
        if (!k) continue;  // ten other teachers: the next matching row
        if (!plan.edit()) continue;
        plan.field("PR" + std::to_string(k)).setString(g.prof);
        // NGRk holds the count as text, e.g. "3".
        plan.field("NGR" + std::to_string(k)).setString(std::to_string(g.grupos));
        if (!plan.post()) {
          plan.cancel();
          continue;
        }
        // The posted row is read into the model under its ID.
        LeerFilaAsigDepart(plan, plan.field("ID").asInt());
        cambios = hecho = true;
      }
    }
    if (!marca.valid() || !plan.gotoBookmark(marca)) plan.first();
  }

  {  // The availability grids of the department's own teachers.
    // CargaMasiva stays set while teacher rows are edited and is restored when this block ends.
    CargaMasivaEnCurso carga;
    VuelcaEdicion(profes);
    const plat::Bookmark marca = profes.bookmark();
    for (const FilaProfe& p : conjunto.profes) {
      if (p.depart != dep) continue;
      // Only a teacher of this department: the set never changes another one.
      if (!profes.locate({{"ABREV", p.abrev}, {"DEPART", dep}})) {
        r.omitidos.push_back(p.abrev);
        continue;
      }
      ++r.aplicados;
      if (!profes.edit()) continue;
      profes.field("CUAD1").setString(p.cuad1);
      profes.field("CUAD2").setString(p.cuad2);
      if (!profes.post()) {
        profes.cancel();
        continue;
      }
      // The model takes the new grid now: the import is not lost on save or close.
      if (!profes.field("ID").isNull()) LeerFilaProf(profes, profes.field("ID").asInt());
      cambios = true;
    }
    if (!marca.valid() || !profes.gotoBookmark(marca)) profes.first();
  }

  // The change flags are set only when at least one plan or teacher row was posted.
  if (cambios) {
    DatosModificados = true;
    CambiosSinComprobar = 1;
    CambiosPestana = 1;
  }
  return r;
}
