/*
 * Reads and writes the converter's exchange tables in the scratch folder. On import,
 * CopiasEntidades maps subject names, groups, teachers and rooms onto the working tables, and
 * CopiasGestion adds the subject lines of ASIGT. LeeDiasHoras then loads day names and hour rows
 * from DIASHORAST into the global hour table. The CompruebaX functions run the same source and
 * field checks beforehand without writing. On export, Exportar2 adds to each converter table the
 * working rows it lacks, copies and fills the solution table, and writes each day and hour back to
 * DiasHorast. Each export step does nothing once the shared result holds a failure.
 */
#include "shell/TablasConversor.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>

#include "files/Config.h"
#include "files/CopiaArchivo.h"
#include "files/TablasTrabajo.h"
#include "model/Entorno.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/TablasIntercambio.h"

namespace fs = std::filesystem;
using namespace intercambio;

namespace {

// The longest an hour row can last: a day.
constexpr double MaxMinutosHora = 24 * 60;

// Keeps the wait cursor on for the object's lifetime, so every return path restores it.
struct Espera {
  Espera() { EntornoPreparacion().CursorEspera(true); }
  ~Espera() { EntornoPreparacion().CursorEspera(false); }
};

// Copies one field's text from the source row to the destination row, under the same name unless a
// is given.
void Copia(plat::Cursor& o, plat::Cursor& d, const char* de, const char* a = nullptr) {
  d.field(a ? a : de).setString(Texto(o, de));
}

// Minutes since midnight of a time of day "H:mm" or "H:mm:ss"; -1 when it does not read.
int LeeHora(std::string_view t) {
  // sscanf must read two or three numbers: "8:" reads one and "8:30:15x" reads four, and both are
  // refused. The character check then catches what sscanf stopped before or accepted, such as
  // "8:30x" or "+8:30". For example, "8:30" gives 510, and "8:30:15" also gives 510, with the
  // seconds range-checked but dropped.
  const std::string s = SinBlancos(t);
  int h = 0, m = 0, seg = 0;
  char sobra = 0;
  const int n = std::sscanf(s.c_str(), "%d:%d:%d%c", &h, &m, &seg, &sobra);
  if (n < 2 || n > 3 || h < 0 || h > 23 || m < 0 || m > 59 || seg < 0 || seg > 59) return -1;
  if (s.find_first_not_of("0123456789:") != std::string::npos) return -1;
  return h * 60 + m;
}

// An existing entry of folder named name without regard to case, else name as given.
fs::path EnCarpeta(const fs::path& carpeta, std::string_view nombre) {
  // When no entry matches, the name is converted from code page 1252 and joined as given.
  if (auto e = plat::findNoCase(carpeta, nombre)) return *e;
  return carpeta / plat::pathFrom1252(nombre);
}

// Adds to a converter table the working rows it lacks, matched on one key field.
// campos pairs each converter field with its working field.
void AnadeQueFaltan(const TEntornoIntercambio& entorno, const char* tabla, const char* trabajo,
                    const char* clave, const char* claveTrabajo, bool sinAsterisco,
                    std::vector<std::pair<const char*, const char*>> campos,
                    TResultadoIntercambio& r) {
  // Does nothing once r holds a failure, and a missing converter table is not an error; only one
  // that exists and will not open abandons. Every converter field in campos must exist before
  // anything is appended. Example: if AsigNomt has COD values A and B and NomAsg has ABREV values
  // A, C, C, then one row for C is appended.
  if (!r.ok()) return;
  plat::Cursor conv;
  plat::DbStatus st;
  if (!AbreSiExiste(conv, entorno.carpetaTemporal, tabla, st)) {
    if (!st.ok())
      r.Abandona(
          Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", tabla, MotivoTabla(st)));
    return;
  }
  for (const auto& [c, w] : campos)
    if (conv.fieldIndex(c) < 0) {
      r.Abandona(Mensaje("SImportFaltaCampo", "La tabla %s no tiene el campo %s", tabla, c));
      return;
    }
  // Each added key joins the set, so a key repeated in the working table is carried over once.
  std::set<std::string> hay;
  for (conv.first(); !conv.eof(); conv.next()) hay.insert(Texto(conv, clave));

  plat::Cursor w;
  const auto ruta = plat::Database("VASTEL", entorno.carpetaPrograma).tablePath(trabajo);
  if (ruta) {
    w.setTablePath(*ruta);
    st = w.open();
  }
  if (!ruta || !st.ok()) {
    r.Abandona(
        Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", trabajo, MotivoTabla(st)));
    return;
  }
  for (w.first(); !w.eof(); w.next()) {
    const std::string abrev = Texto(w, claveTrabajo);
    // With sinAsterisco, a working key of "*" alone is never carried over.
    if (sinAsterisco && SinBlancos(abrev) == "*") continue;
    if (!hay.insert(abrev).second) continue;
    // Fields are set in campos order, and the first failure skips the rest. A failed append, set
    // or post cancels the row and abandons.
    st = conv.append();
    for (const auto& [c, t] : campos)
      if (st.ok()) st = conv.field(c).setString(Texto(w, t));
    if (st.ok()) st = conv.post();
    if (!st.ok()) {
      conv.cancel();
      r.Abandona(
          Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", tabla, MotivoTabla(st)));
      return;
    }
  }
}

// The solution table of the scratch folder: a fresh copy of the working one, filled
// with the pieces and their activities.
void EscribeSolucTemporal(const TEntornoIntercambio& entorno, TResultadoIntercambio& r) {
  // The working soluc.dbf, found without regard to case in the program folder, is copied over the
  // scratch SOLUC.DBF, along with soluc.mdx when one exists. The copy's indexes are then set from
  // the working schema. Without a working file, a new table is created from that schema. Either
  // way, the result is opened and filled by EscribeSoluc.
  if (!r.ok()) return;
  const fs::path destino = EnCarpeta(entorno.carpetaTemporal, "SOLUC.DBF");
  plat::DbStatus st;
  if (const auto origen = plat::findNoCase(entorno.carpetaPrograma, "soluc.dbf")) {
    if (!CopiaArchivo(destino, *origen)) {
      r.Abandona(Mensaje("SExportCopia", "No se ha podido copiar %s en %s",
                         plat::pathTo1252(*origen), plat::pathTo1252(destino)));
      return;
    }
    if (const auto mdx = plat::findNoCase(entorno.carpetaPrograma, "soluc.mdx"))
      if (!CopiaArchivo(EnCarpeta(entorno.carpetaTemporal, "SOLUC.MDX"), *mdx)) {
        r.Abandona(Mensaje("SExportCopia", "No se ha podido copiar %s en %s",
                           plat::pathTo1252(*mdx), plat::pathTo1252(entorno.carpetaTemporal)));
        return;
      }
    plat::setTableIndexes(destino, EsquemaTablaTrabajo("Soluc")->indexes);
  } else {
    st = plat::createTableFile(destino, *EsquemaTablaTrabajo("Soluc"));
  }
  if (st.ok()) {
    plat::Cursor c;
    c.setTablePath(destino);
    st = c.open();
    if (st.ok()) st = EscribeSoluc(c, true);
  }
  if (!st.ok())
    r.Abandona(Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s",
                       plat::pathTo1252(destino), MotivoTabla(st)));
}

// With UsarMediasHoras every row of TablaHoras is an hour of its own. Otherwise only even rows
// are, and hour h sits at row 2h - 2.
int Paso() {
  return UsarMediasHoras ? 1 : 2;
}

// Minutes of an hour row's length text; 0 with a warning when it does not read or lies
// beyond a day.
int Minutos(const TFilaHora& fila, int p, TResultadoIntercambio& r) {
  // p + 1 names the row in the warning. A failed read gives 0 minutes, so HoraHasta returns the
  // start time itself.
  double v = 0;
  if (!NumeroEnRango({"DiasHorast", p + 1, "MINUTOS"}, plat::fieldView(fila.Duracion), 0,
                     MaxMinutosHora, true, "0", v, r.avisos))
    return 0;
  return static_cast<int>(v);
}

// A missing DiasHorast is skipped, but one lacking a field the writing needs abandons. Days run up
// to NumDias and at most 7. For each day and hour, every existing row with that DIA and HORA is
// updated; when none matches, a row is appended.
void EscribeDiasHoras(const TEntornoIntercambio& entorno, TResultadoIntercambio& r) {
  if (!r.ok()) return;
  plat::Cursor t;
  plat::DbStatus st;
  if (!AbreSiExiste(t, entorno.carpetaTemporal, "DiasHorast", st)) {
    if (!st.ok())
      r.Abandona(Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", "DiasHorast",
                         MotivoTabla(st)));
    return;
  }
  const std::string falta =
      CampoQueFalta(t, {"DIA", "TEXTODIA", "HORA", "HORADESDE", "HORAHASTA", "MINUTOS", "DIHO"});
  if (!falta.empty()) {
    r.Abandona(
        Mensaje("SImportFaltaCampo", "La tabla %s no tiene el campo %s", "DiasHorast", falta));
    return;
  }
  const bool conTextoHora = t.fieldIndex("TEXTOHOR") >= 0;
  const int paso = Paso();
  auto falla = [&](const plat::DbStatus& s) {
    t.cancel();
    r.Abandona(Mensaje("SExportTabla", "No se puede escribir la tabla %s: %s", "DiasHorast",
                       MotivoTabla(s)));
  };
  for (int d = 0; d < NumDias && d < 7; ++d)
    for (int p = 0; p < 2 * NumHoras && p < NumFilasHora; p += paso) {
      const std::string dia = std::to_string(d + 1);
      const std::string hora = std::to_string(p / paso + 1);
      const TFilaHora& fila = TablaHoras[p];
      const std::string inicio = plat::fieldString(fila.Inicio);
      // The end is the start plus MINUTOS. A start that does not read gives an empty end, and
      // HORAHASTA is then not written.
      const std::string hasta = HoraHasta(inicio, Minutos(fila, p, r));
      bool hallada = false;
      // The whole table is scanned for every day and hour, and every matching row is updated, not
      // just the first.
      for (t.first(); !t.eof(); t.next()) {
        if (SinBlancos(Texto(t, "DIA")) != dia || SinBlancos(Texto(t, "HORA")) != hora) continue;
        hallada = true;
        st = t.edit();
        if (st.ok()) {
          t.field("TEXTODIA").setString(plat::fieldView(NombresDias[d]));
          if (conTextoHora) t.field("TEXTOHOR").setString(plat::fieldView(fila.Texto));
          // Updated times are padded to five characters with one leading zero, so 8:30 is stored
          // as 08:30. Appended rows keep the time as it is.
          t.field("HORADESDE").setString(inicio.size() < 5 ? "0" + inicio : inicio);
          if (!hasta.empty())
            t.field("HORAHASTA").setString(hasta.size() < 5 ? "0" + hasta : hasta);
          t.field("MINUTOS").setString(plat::fieldView(fila.Duracion));
          st = t.post();
        }
        if (!st.ok()) return falla(st);
      }
      if (hallada) continue;
      st = t.append();
      if (st.ok()) {
        t.field("DIA").setString(dia);
        t.field("HORA").setString(hora);
        // DIHO is the day followed by the hour: day 2, hour 11 gives "211".
        t.field("DIHO").setString(dia + hora);
        t.field("TEXTODIA").setString(plat::fieldView(NombresDias[d]));
        t.field("HORADESDE").setString(inicio);
        if (!hasta.empty()) t.field("HORAHASTA").setString(hasta);
        t.field("MINUTOS").setString(plat::fieldView(fila.Duracion));
        st = t.post();
      }
      if (!st.ok()) return falla(st);
    }
}

}  // namespace

// A start that does not read, or midnight itself, gives an empty result, since LeeHora then
// returns -1 or 0. The end wraps past midnight: 23:30 plus 45 minutes gives 0:15, and negative
// minutes wrap back. The hour is written without a leading zero.
std::string HoraHasta(std::string_view inicio, int minutos) {
  const int desde = LeeHora(inicio);
  if (desde <= 0) return {};
  int fin = (desde + minutos) % (24 * 60);
  if (fin < 0) fin += 24 * 60;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d:%02d", fin / 60, fin % 60);
  return buf;
}

// Each entry lists a converter table, a working table, the source fields that must exist, a cap,
// and a filler called with the row index k from 0. Subject names get N = k + 1, while groups,
// teachers and rooms get N in tens: 10, 20, 30.
std::vector<TCopiaTabla> CopiasEntidades() {
  std::vector<TCopiaTabla> c;
  c.push_back({"AsigNomt",
               "NomAsg",
               {"NOMBRE", "COD", "CODLARGO"},
               MaxNomAsigs,
               [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>&) {
                 d.field("N").setInt(k + 1);
                 d.field("ID").setInt(k);
                 Copia(o, d, "NOMBRE");
                 Copia(o, d, "COD", "ABREV");
                 Copia(o, d, "CODLARGO", "ABREV8");
                 d.field("COLORFONDO").setInt(ColorConexion(k));
                 d.field("COLORFUENT").setInt(0);
                 d.field("ESTILOFOND").setInt(5);
                 d.field("POND").setInt(1);
                 // ACTIV is 1 only when the source has an ESTAREA field and it reads true; a table
                 // without that field gives 0 for every row.
                 const int tarea = o.fieldIndex("ESTAREA");
                 d.field("ACTIV").setInt(tarea >= 0 && o.field(tarea).asBool() ? 1 : 0);
               }});
  c.push_back({"GRUPOST",
               "Grup",
               {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"},
               MaxGrupos,
               [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>&) {
                 d.field("N").setInt(10 * (k + 1));
                 d.field("ID").setInt(k);
                 for (const char* f : {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}) Copia(o, d, f);
                 d.field("MAXALUM").setInt(0);
                 d.field("CUAD1").setString(RejillaVacia());
                 d.field("CUAD2").setString(RejillaVacia());
                 // DESCRIP is optional in GRUPOST and copied only when present, which is why it is
                 // not among the required fields.
                 if (o.fieldIndex("DESCRIP") >= 0) Copia(o, d, "DESCRIP");
               }});
  c.push_back({"proft",
               "Prof",
               {"ABREV", "NOMBRE", "DEPART"},
               MaxProfesores,
               [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>&) {
                 d.field("N").setInt(10 * (k + 1));
                 d.field("ID").setInt(k);
                 for (const char* f : {"ABREV", "NOMBRE", "DEPART"}) Copia(o, d, f);
                 // Teachers start with a daily maximum of 5 hours and a minimum of 2, and with
                 // empty grids.
                 d.field("MAXHDIA").setInt(5);
                 d.field("MINHDIA").setInt(2);
                 d.field("CUAD1").setString(RejillaVacia());
                 d.field("CUAD2").setString(RejillaVacia());
               }});
  c.push_back({"AULAT",
               "Aula",
               {"ABREV", "NOMBRE", "EDIFICIO"},
               MaxAulas,
               [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>&) {
                 d.field("N").setInt(10 * (k + 1));
                 d.field("ID").setInt(k);
                 for (const char* f : {"ABREV", "NOMBRE", "EDIFICIO"}) Copia(o, d, f);
                 d.field("MAXALUM").setInt(0);
                 d.field("CUAD1").setString(RejillaVacia());
                 d.field("CUAD2").setString(RejillaVacia());
               }});
  return c;
}

void ImportarEntidades(const TEntornoIntercambio& entorno, TResultadoIntercambio& r) {
  // Copies only the four entity tables, reading from the scratch folder.
  CopiaTablas(entorno, entorno.carpetaTemporal, CopiasEntidades(), r);
}

// Rows update the global day names and hour rows in place, with no prior reset, so anything a row
// does not give keeps its old value. A DIA from 1 to 7 with a TEXTODIA renames that day, cut to 20
// characters; 0 or a day above 7 is taken without effect. A negative or fractional DIA only warns,
// and the row still goes on to its hour.
void LeeDiasHoras(const TEntornoIntercambio& entorno, TResultadoIntercambio& r) {
  plat::Cursor t;
  plat::DbStatus st;
  if (!AbreSiExiste(t, entorno.carpetaTemporal, "DIASHORAST", st)) {
    if (!st.ok())
      r.Abandona(Mensaje("SImportTablaIlegible", "No se puede leer la tabla %s: %s", "DIASHORAST",
                         MotivoTabla(st)));
    return;
  }
  const bool conTextoHora = t.fieldIndex("TEXTOHOR") >= 0;
  const int paso = Paso();
  int fila = 0;
  for (t.first(); !t.eof(); t.next()) {
    ++fila;
    const std::string dia = SinBlancos(Texto(t, "DIA"));
    double v = 0;
    if (!dia.empty()) {
      if (!LeeNumero(dia, v) || v != std::floor(v) || v < 0) {
        r.avisos.push_back(AvisoNumero("DIASHORAST", fila, "DIA", dia, "-"));
      } else {
        const std::string nombre = Texto(t, "TEXTODIA");
        if (v >= 1 && v <= 7 && !nombre.empty())
          plat::setField(NombresDias[static_cast<int>(v) - 1], Corta(nombre, 20));
      }
    }
    // A row without an hour names only its day.
    const std::string hora = SinBlancos(Texto(t, "HORA"));
    if (hora.empty()) continue;
    // HORA must be whole, then lie between 1 and NumFilasHora.
    if (!LeeNumero(hora, v) || v != std::floor(v)) {
      r.avisos.push_back(AvisoNumero("DIASHORAST", fila, "HORA", hora, "-"));
      continue;
    }
    if (!NumeroEnRango({"DIASHORAST", fila, "HORA"}, hora, 1, NumFilasHora, true, "-", v, r.avisos))
      continue;
    // An hour the day has not (yet) is left alone.
    const int h = static_cast<int>(v);
    // With paso 2 and NumHoras 6, hours up to 6 are taken and hour 4 goes to row 6. With paso 1,
    // hours up to 12 are taken.
    if (h > 2 * NumHoras / paso) continue;
    const int p = (h - 1) * paso;
    if (p >= NumFilasHora) continue;
    TFilaHora& f = TablaHoras[p];
    if (conTextoHora) {
      const std::string texto = Texto(t, "TEXTOHOR");
      if (!texto.empty()) plat::setField(f.Texto, Corta(texto, 20));
    }
    // HORADESDE is stored as text, cut to 10 characters, without being read as a time. MINUTOS
    // must read between 0 and a day, or the old length stays.
    const std::string desde = Texto(t, "HORADESDE");
    if (!desde.empty()) plat::setField(f.Inicio, Corta(desde, 10));
    const std::string minutos = SinBlancos(Texto(t, "MINUTOS"));
    if (!minutos.empty() &&
        NumeroEnRango({"DIASHORAST", fila, "MINUTOS"}, minutos, 0, MaxMinutosHora, false,
                      plat::fieldString(f.Duracion), v, r.avisos))
      plat::setField(f.Duracion, Corta(minutos, 10));
  }
}

namespace {

// The entities and the subject lines of ASIGT.
std::vector<TCopiaTabla> CopiasGestion() {
  std::vector<TCopiaTabla> copias = CopiasEntidades();
  copias.push_back(
      {"ASIGT",
       "Asig",
       {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"},
       MaxLineasAsig,
       [](plat::Cursor& o, plat::Cursor& d, int k, std::vector<std::string>& avisos) {
         // Subject lines are numbered like subject names: N is k + 1 and ID is k.
         d.field("N").setInt(k + 1);
         d.field("ID").setInt(k);
         Copia(o, d, "CASIG", "ASIG");
         Copia(o, d, "CPROF", "PROF");
         Copia(o, d, "CGRUP", "GRUP");
         Copia(o, d, "CAULA", "AULA0");
         // ACTIV takes CTAREA when the source has that field and is empty otherwise.
         d.field("ACTIV").setString(o.fieldIndex("CTAREA") >= 0 ? Texto(o, "CTAREA") : "");
         d.field("NALUM").setInt(0);
         // HORAS is read as a whole number between 0 and MaxHorasLinea, and any result under 1 is
         // stored as 1, so every line has at least one hour.
         const long long h = EnteroO(o, {"ASIGT", k + 1, "HORAS"}, 0, MaxHorasLinea, 1, avisos);
         d.field("NHORAS").setInt(h < 1 ? 1 : h);
         d.field("SESI").setString(Corta(Texto(o, "SESIONES"), 14));
       }});
  return copias;
}

// DIASHORAST, when it exists, opens and has the fields its reading takes: what LeeDiasHoras
// would refuse is refused before the open school goes.
void CompruebaDiasHoras(const TEntornoIntercambio& entorno, TResultadoIntercambio& r) {
  plat::Cursor t;
  plat::DbStatus st;
  if (!AbreSiExiste(t, entorno.carpetaTemporal, "DIASHORAST", st)) {
    if (!st.ok())
      r.Abandona(Mensaje("SImportTablaIlegible", "No se puede leer la tabla %s: %s", "DIASHORAST",
                         MotivoTabla(st)));
    return;
  }
  // Fewer fields than EscribeDiasHoras needs: HORAHASTA and DIHO are written only on export, and
  // TEXTOHOR is optional.
  const std::string falta = CampoQueFalta(t, {"DIA", "TEXTODIA", "HORA", "HORADESDE", "MINUTOS"});
  if (!falta.empty())
    r.Abandona(
        Mensaje("SImportFaltaCampo", "La tabla %s no tiene el campo %s", "DIASHORAST", falta));
}

}  // namespace

// Stops at the first failure: DIASHORAST first, then the sources of every entity and of ASIGT.
TResultadoIntercambio CompruebaImportardatosGestion(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  CompruebaDiasHoras(entorno, r);
  if (r.ok()) CompruebaOrigenes(entorno.carpetaTemporal, CopiasGestion(), r);
  return r;
}

// The hours are read last, only once every table has been copied. No step returns early, so the
// status text is always cleared.
TResultadoIntercambio ImportardatosGestion(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  PreparaImportacion(entorno);
  EntornoPreparacion().TextoEstado(Mensaje("SImportando", "Importando"));
  Espera espera;

  // DIASHORAST is checked with the tables, before anything is copied.
  CompruebaDiasHoras(entorno, r);
  if (r.ok()) CopiaTablas(entorno, entorno.carpetaTemporal, CopiasGestion(), r);
  if (r.ok()) LeeDiasHoras(entorno, r);
  EntornoPreparacion().TextoEstado("");
  return r;
}

// The steps run in this order and each does nothing after a failure, so r keeps the first reason.
// The solution table is written before DiasHorast.
TResultadoIntercambio Exportar2(const TEntornoIntercambio& entorno) {
  TResultadoIntercambio r;
  Espera espera;
  AnadeQueFaltan(entorno, "AsigNomt", "NomAsg", "COD", "ABREV", false,
                 {{"NOMBRE", "NOMBRE"}, {"COD", "ABREV"}, {"CODLARGO", "ABREV8"}}, r);
  AnadeQueFaltan(entorno, "GRUPOST", "Grup", "ABREV", "ABREV", false,
                 {{"ABREV", "ABREV"},
                  {"TURNO", "TURNO"},
                  {"NIVEL", "NIVEL"},
                  {"CURSO", "CURSO"},
                  {"GRUPO", "GRUPO"}},
                 r);
  AnadeQueFaltan(entorno, "proft", "Prof", "ABREV", "ABREV", true,
                 {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}}, r);
  AnadeQueFaltan(entorno, "AULAT", "Aula", "ABREV", "ABREV", true,
                 {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}}, r);
  EscribeSolucTemporal(entorno, r);
  EscribeDiasHoras(entorno, r);
  return r;
}
