/*
 * Writes the Export folder and fills the working tables from the Import folder. Exportar copies
 * every .dbf, then every .mdx, of six working tables found in the program folder into Export, sets
 * the indexes of each copied .dbf from its working schema, deletes the "*" rows from the prof and
 * aula copies, and refills soluc through EscribeSoluc. The import resets the model with
 * PreparaImportacion and then hands CopiaTablas the list from CopiasQ10, where each entry pairs a
 * source table with a working table, the fields it needs, a capacity and a filler for one
 * destination row. Espera keeps the wait cursor on for the scope of each routine.
 */
#include "shell/TablasIntercambio.h"

#include <cmath>
#include <string>
#include <system_error>

#include "files/ArchivoDatos.h"
#include "files/CopiaArchivo.h"
#include "files/TablasTrabajo.h"
#include "model/Entorno.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;
using namespace intercambio;

namespace {

// The hourglass for the length of a routine, whatever way it ends.
struct Espera {
  Espera() { EntornoPreparacion().CursorEspera(true); }
  // The destructor runs on every return, so the early Abandona returns of Exportar also turn the
  // wait cursor off.
  ~Espera() { EntornoPreparacion().CursorEspera(false); }
};

// The ABREV of a record of an entity table, or "" for no record.
std::string Abrev(const TEntidad* tabla, int32_t i) {
  // A null table or an index outside the table gives "", so a piece with no teacher or room writes
  // an empty field.
  if (!tabla || !EsIndiceValido(i, MaxEntidades(tabla))) return {};
  return plat::fieldString(tabla[i].ABREV);
}

// The first of the candidates that names a record (below 29998 and within the table).
int32_t Primero(const TEntidad* tabla, std::initializer_list<int32_t> candidatos) {
  // Candidates are tried in order and invalid indexes are skipped, e.g. a reassigned teacher that
  // is not a valid index falls through to the planned one.
  for (int32_t c : candidatos)
    if (tabla && EsIndiceValido(c, MaxEntidades(tabla))) return c;
  return Ninguno;
}

// An existing entry of folder named name without regard to case, else name as given.
fs::path EnCarpeta(const fs::path& carpeta, std::string_view nombre) {
  // Reusing the existing entry makes a copy overwrite a file whose name differs only in case,
  // instead of adding a second file beside it.
  if (auto e = plat::findNoCase(carpeta, nombre)) return *e;
  return carpeta / plat::pathFrom1252(nombre);
}

// Deletes the rows whose ABREV is "*" (the pseudo teacher or room).
plat::DbStatus QuitaAsteriscos(const fs::path& tabla) {
  plat::Cursor c;
  c.setTablePath(tabla);
  if (auto st = c.open(); !st) return st;
  // The loop steps forward only past kept rows; after a delete it reads the same position again as
  // the next row.
  c.first();
  while (!c.eof()) {
    // SinBlancos lets a padded field such as "*  " match.
    if (SinBlancos(Texto(c, "ABREV")) == "*") {
      if (auto st = c.deleteRecord(); !st) return st;
    } else {
      c.next();
    }
  }
  return plat::DbStatus::success();
}

// Exportar walks these names once for .dbf and once for .mdx, so every table file is copied before
// any index file.
const char* const kTablasExport[] = {"nomasg", "prof", "grup", "aula", "asig", "soluc"};

}  // namespace

void PreparaImportacion(const TEntornoIntercambio& entorno) {
  HayErrores = 0;
  IniciaModelo();
  IniciaSesiones(1);
  UsarMediasHoras = 0;
  // With no callback set, the parameters dialog is skipped.
  if (entorno.pideParametros) entorno.pideParametros();
  DatosCargados = true;
  SolucionEnMemoria = false;
  SolucionModificada = false;
  SolucionAlDia = 0;
  DatosModificados = false;
  ClavesPendientes = true;
  AvisosDatos().PoneTitulo();
}

plat::DbStatus EscribeSoluc(plat::Cursor& soluc, bool conTarea) {
  // Emptying first keeps no row of an earlier solution; if it fails nothing is appended.
  if (auto st = soluc.emptyTable(); !st) return st;
  if (!Sesiones) return plat::DbStatus::success();
  // Posicion counts half hours from the first day. With medias 12 and Posicion 27: DIA = 27/12+1 =
  // 3 and HORA = (27%12+2)*0.5 = 2.5.
  const int medias = MediasDia();
  // Bounded by both the last used session and the array size.
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    // Pieces with no subject line get no row.
    if (s.Linea == Ninguno) continue;
    if (auto st = soluc.append(); !st) return st;
    if (EsIndiceValido(s.NomAsig, MaxNomAsigs))
      soluc.field("ASIG").setString(plat::fieldView(NomAsigs[s.NomAsig].ABREV));
    soluc.field("PROF").setString(Abrev(
        Profesores, Primero(Profesores, {s.ProfesorReasignado, s.Profesor, s.ProfesorElegido})));
    const int32_t g = Primero(Grupos, {s.GrupoReasignado, s.Grupo});
    // With no valid group the group fields keep the values of the newly appended row.
    if (g != Ninguno) {
      const TEntidad& grupo = Grupos[g];
      soluc.field("CODGRUPO").setString(plat::fieldView(grupo.ABREV));
      soluc.field("TURNO").setString(plat::fieldView(grupo.G.TURNO));
      soluc.field("NIVEL").setString(plat::fieldView(grupo.G.NIVEL));
      soluc.field("CURSO").setString(plat::fieldView(grupo.G.CURSO));
      soluc.field("GRUPO").setString(plat::fieldView(grupo.G.GRUPO));
    }
    soluc.field("AULA").setString(
        Abrev(Aulas, Primero(Aulas, {s.AulaReasignada, s.Aula, s.AulaElegida})));
    if (conTarea)
      if (const TLineaAsig* l = LineaAsig(s.Linea))
        soluc.field("TAREA").setString(plat::fieldView(l->ACTIV));
    // An unplaced piece is written as day 0, hour 0.
    if (s.Posicion >= 0) {
      soluc.field("DIA").setInt(s.Posicion / medias + 1);
      soluc.field("HORA").setDouble((s.Posicion % medias + 2) * 0.5);
    } else {
      soluc.field("DIA").setInt(0);
      soluc.field("HORA").setDouble(0);
    }
    // Longitud is in half hours: 3 becomes 1.5.
    soluc.field("SESIONES").setDouble(s.Longitud * 0.5);
    // The failed row is cancelled so it is not left pending on the cursor.
    if (auto st = soluc.post(); !st) {
      soluc.cancel();
      return st;
    }
  }
  return plat::DbStatus::success();
}

TResultadoIntercambio Exportar(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  Espera espera;
  // The folder may fail to resolve; create_directories reports into ec, and the is_directory test
  // below decides.
  const auto exportar = plat::resolveUnder(entorno.carpetaPrograma, "Export");
  std::error_code ec;
  if (exportar) fs::create_directories(*exportar, ec);
  // The message builds its path from carpetaPrograma, since exportar may hold no value.
  if (!exportar || !fs::is_directory(*exportar, ec)) {
    r.Abandona(Mensaje("SExportCarpeta", "No se puede crear la carpeta %s",
                       plat::pathTo1252(entorno.carpetaPrograma / "Export")));
    return r;
  }

  bool solucCopiada = false;
  for (const char* ext : {".dbf", ".mdx"})
    for (const char* base : kTablasExport) {
      const std::string nombre = std::string(base) + ext;
      const auto origen = plat::findNoCase(entorno.carpetaPrograma, nombre);
      // A working table that is missing is not an error; it is just not copied.
      if (!origen) continue;
      // The copy keeps the source file's name.
      const fs::path destino = EnCarpeta(*exportar, plat::pathTo1252(origen->filename()));
      if (!CopiaArchivo(destino, *origen)) {
        r.Abandona(Mensaje("SExportCopia", "No se ha podido copiar %s en %s",
                           plat::pathTo1252(*origen), plat::pathTo1252(destino)));
        return r;
      }
      if (std::string_view(ext) == ".dbf") {
        // A table with no working schema keeps its indexes as copied.
        if (const plat::TableSchema* esquema = EsquemaTablaTrabajo(base))
          plat::setTableIndexes(destino, esquema->indexes);
        if (std::string_view(base) == "soluc") solucCopiada = true;
      }
    }

  // Only the copies lose their "*" rows; the working tables keep them.
  for (const char* tabla : {"prof.dbf", "aula.dbf"})
    if (const auto ruta = plat::findNoCase(*exportar, tabla))
      if (auto st = QuitaAsteriscos(*ruta); !st) {
        r.Abandona(Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s",
                           plat::pathTo1252(*ruta), MotivoTabla(st)));
        return r;
      }

  // The solution table: the copy of the working one, or a new one in its layout.
  const fs::path soluc = EnCarpeta(*exportar, "soluc.dbf");
  plat::DbStatus st;
  // A copied soluc is opened and refilled as is; otherwise a new file in the working layout is
  // created first.
  if (!solucCopiada) st = plat::createTableFile(soluc, *EsquemaTablaTrabajo("Soluc"));
  if (st.ok()) {
    plat::Cursor c;
    c.setTablePath(soluc);
    st = c.open();
    // This export writes no TAREA.
    if (st.ok()) st = EscribeSoluc(c, false);
  }
  // A failure here is reported, and the result is returned as on success.
  if (!st.ok())
    r.Abandona(Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s",
                       plat::pathTo1252(soluc), MotivoTabla(st)));
  return r;
}

namespace {

// a renames the destination field, e.g. source AULA is written to AULA0.
void CopiaTexto(plat::Cursor& o, plat::Cursor& d, const char* campo, const char* a = nullptr) {
  d.field(a ? a : campo).setString(Texto(o, campo));
}
// CUAD1 and CUAD2: the source's grid, or the empty grid when it has none.
void Cuadros(plat::Cursor& o, plat::Cursor& d) {
  for (const char* c : {"CUAD1", "CUAD2"}) {
    const std::string v = Texto(o, c);
    d.field(c).setString(v.empty() ? RejillaVacia() : v);
  }
}
// A whole number of the source row; beyond the 16-bit working fields, or negative, it
// is nothing the school can mean: the fallback, with a warning.
long long Entero(plat::Cursor& o, const char* campo, const char* tabla, int k, int defecto,
                 std::vector<std::string>& avisos, long long maximo = INT16_MAX) {
  // The warning names the row counting from 1; values below 0 or above maximo take defecto.
  return EnteroO(o, {tabla, k + 1, campo}, 0, maximo, defecto, avisos);
}

// The tables of the Import folder and their copies into the working tables.
std::vector<TCopiaTabla> CopiasQ10() {
  std::vector<TCopiaTabla> copias;
  copias.push_back({"ASIG",
                    "Asig",
                    {"ASIG", "PROF", "GRUP", "AULA", "NHORAS", "SESI", "TIPO", "NCON", "SESICON",
                     "EDIFICIO", "PREF"},
                    MaxLineasAsig,
                    [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>& avisos) {
                      // N counts rows from 1, ID from 0: the first row gets N 1, ID 0.
                      d.field("N").setInt(k + 1);
                      d.field("ID").setInt(k);
                      CopiaTexto(o, d, "ASIG");
                      CopiaTexto(o, d, "PROF");
                      CopiaTexto(o, d, "GRUP");
                      CopiaTexto(o, d, "AULA", "AULA0");
                      d.field("NALUM").setInt(0);
                      const long long horas =
                          Entero(o, "NHORAS", "ASIG", k, 1, avisos, MaxHorasLinea);
                      // Unreadable hours take 1, and any value below 1 is raised to 1.
                      d.field("NHORAS").setInt(horas < 1 ? 1 : horas);
                      // Cut to 14 characters to fit the working field.
                      d.field("SESI").setString(Corta(Texto(o, "SESI"), 14));
                      CopiaTexto(o, d, "TIPO");
                      CopiaTexto(o, d, "NCON");
                      d.field("SESICON").setString(Corta(Texto(o, "SESICON"), 14));
                      // NCONFLEX is not among the required fields, so it is copied only when the
                      // source has it.
                      if (o.fieldIndex("NCONFLEX") >= 0) CopiaTexto(o, d, "NCONFLEX");
                      CopiaTexto(o, d, "EDIFICIO");
                      CopiaTexto(o, d, "PREF");
                    }});
  copias.push_back({"NOMASG",
                    "NomAsg",
                    {"NOMBRE", "ABREV", "ABREV8"},
                    MaxNomAsigs,
                    [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>&) {
                      d.field("N").setInt(k + 1);
                      d.field("ID").setInt(k);
                      CopiaTexto(o, d, "NOMBRE");
                      CopiaTexto(o, d, "ABREV");
                      CopiaTexto(o, d, "ABREV8");
                      // The background colour is derived from the row index.
                      d.field("COLORFONDO").setInt(ColorConexion(k));
                      d.field("COLORFUENT").setInt(0);
                      d.field("ESTILOFOND").setInt(5);
                      d.field("POND").setInt(1);
                    }});
  copias.push_back(
      {"GRUP",
       "Grup",
       {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "MAXALUM", "PREF", "CUAD1", "CUAD2"},
       MaxGrupos,
       [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>& avisos) {
         // N advances in steps of 10: rows 0 and 2 get 10 and 30.
         d.field("N").setInt(10 * (k + 1));
         d.field("ID").setInt(k);
         for (const char* c : {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "PREF"})
           CopiaTexto(o, d, c);
         d.field("MAXALUM").setInt(Entero(o, "MAXALUM", "GRUP", k, 0, avisos));
         Cuadros(o, d);
         // DESCRIP is optional, like NCONFLEX.
         if (o.fieldIndex("DESCRIP") >= 0) CopiaTexto(o, d, "DESCRIP");
       }});
  copias.push_back({"PROF",
                    "Prof",
                    {"ABREV", "NOMBRE", "DEPART", "MAXHDIA", "MINHDIA", "PREF", "CUAD1", "CUAD2"},
                    MaxProfesores,
                    [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>& avisos) {
                      d.field("N").setInt(10 * (k + 1));
                      d.field("ID").setInt(k);
                      for (const char* c : {"ABREV", "NOMBRE", "DEPART", "PREF"})
                        CopiaTexto(o, d, c);
                      // Unreadable values take 5 and 2, and a 0 read from the row is treated the
                      // same way.
                      const long long maximo = Entero(o, "MAXHDIA", "PROF", k, 5, avisos);
                      const long long minimo = Entero(o, "MINHDIA", "PROF", k, 2, avisos);
                      d.field("MAXHDIA").setInt(maximo == 0 ? 5 : maximo);
                      d.field("MINHDIA").setInt(minimo == 0 ? 2 : minimo);
                      Cuadros(o, d);
                    }});
  copias.push_back({"AULA",
                    "Aula",
                    {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD1", "CUAD2"},
                    MaxAulas,
                    [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>& avisos) {
                      d.field("N").setInt(10 * (k + 1));
                      d.field("ID").setInt(k);
                      for (const char* c : {"ABREV", "NOMBRE", "EDIFICIO", "PREF"})
                        CopiaTexto(o, d, c);
                      d.field("MAXALUM").setInt(Entero(o, "MAXALUM", "AULA", k, 0, avisos));
                      Cuadros(o, d);
                    }});
  return copias;
}

// When no entry matches, the plain path is returned and the missing folder is left to the checks
// of CopiaTablas and CompruebaOrigenes.
fs::path CarpetaImport(const TEntornoIntercambio& entorno) {
  if (auto e = plat::findNoCase(entorno.carpetaPrograma, "Import")) return *e;
  return entorno.carpetaPrograma / "Import";
}

}  // namespace

TResultadoIntercambio CompruebaImportarDatosGestionQ10(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  // The same copy list as the import, so the check and the import demand the same fields.
  CompruebaOrigenes(CarpetaImport(entorno), CopiasQ10(), r);
  return r;
}

TResultadoIntercambio ImportarDatosGestionQ10(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  // The model is reset and the parameters asked before the wait cursor and status text are shown.
  PreparaImportacion(entorno);
  Espera espera;
  EntornoPreparacion().TextoEstado(Mensaje("SImportando", "Importando"));
  CopiaTablas(entorno, CarpetaImport(entorno), CopiasQ10(), r);
  // The status text is cleared whatever the copy reported.
  EntornoPreparacion().TextoEstado("");
  return r;
}
