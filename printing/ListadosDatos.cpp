/*
 * Builds the TListado of each printable list from a table's cursor, from whole DBF tables read
 * with LeeTabla, or from the model arrays (Profesores, Grupos, NomAsigs, LineasAsig, Conexiones).
 * Every list starts from Encabezado. Titles come through Tx, translated with a fallback text, and
 * widths are counted in "O" letters. ColumnasClave picks the key columns that repeat on every
 * column slice. CamposListado chooses which cursor fields a table list shows and how wide, from
 * the grid widths of ColumnasRejilla and the omissions of Omitido. The structure and connection
 * lists push a master row followed by its lines.
 */
#include "printing/ListadosDatos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "files/Errores.h"
#include "files/NombreCentro.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

namespace {

// The key's translated message, or the default. TextoMensaje works in the 500-byte buffer, and the
// std::string is built before buf goes out of scope.
std::string Tx(std::string_view clave, std::string_view defecto) {
  char buf[500];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// Field and key names compare ignoring ASCII case, so "abrev" matches "ABREV".
bool Igual(std::string_view a, std::string_view b) {
  return plat::equalsNoCaseAscii(a, b);
}

bool En(std::string_view nombre, std::initializer_list<std::string_view> lista) {
  for (std::string_view s : lista)
    if (Igual(nombre, s)) return true;
  return false;
}

// The header every list shares: title, school name, date and time.
TListado Encabezado(std::string titulo) {
  TListado l;
  l.Titulo = std::move(titulo);
  // The school name is read from a fixed-width field, and the date and time are taken once per
  // list.
  l.Centro = std::string(plat::fieldView(NombreCentro));
  l.FechaHora = FechaHoraListado();
  return l;
}

// The first "~" taken out, the two parts joined.
std::string SinSalto(std::string titulo) {
  // Only the first '~' goes: "Max~HDia" becomes "MaxHDia".
  const std::size_t p = titulo.find('~');
  if (p != std::string::npos) titulo.erase(p, 1);
  return titulo;
}

// Titles and widths the hidden grids of the report give the teachers, groups and rooms.
struct Columna {
  const char* campo;
  int ancho;
  const char* titulo;
};
// Entries match field names ignoring case. A null title keeps the cursor's own title, and a table
// without a grid gets the empty list, so its fields keep their defaults.
const std::vector<Columna>& ColumnasRejilla(TTablaListada t) {
  static const std::vector<Columna> prof{{"ABREV", 4, "Abrev."},
                                         {"NOMBRE", 40, "Nombre"},
                                         {"MAXHDIA", 10, "MaxHDia"},
                                         {"MINHDIA", 10, "MinHDia"},
                                         {"PREF", 80, "Preferencias"}};
  static const std::vector<Columna> grup{{"ABREV", 4, "Abrev"},       {"TURNO", 4, "Turno"},
                                         {"NIVEL", 5, "Nivel"},       {"CURSO", 4, "Curso"},
                                         {"GRUPO", 4, "Grupo"},       {"MAXALUM", 10, "MaxAlum"},
                                         {"PREF", 80, "Preferencias"}};
  static const std::vector<Columna> aula{{"ABREV", 4, "Abrev."},
                                         {"NOMBRE", 40, "Nombre"},
                                         {"MAXALUM", 10, "MaxAlum"},
                                         {"PREF", 80, "Preferencias"}};
  // The display widths the data module gives the subject names' and the subject lines'
  // fields.
  static const std::vector<Columna> nomAsg{{"N", 10, nullptr},
                                           {"ABREV", 4, nullptr},
                                           {"ABREV8", 8, nullptr},
                                           {"NOMBRE", 40, nullptr},
                                           {"POND", 10, nullptr}};
  static const std::vector<Columna> asig{
      {"N", 4, nullptr},       {"ASIG", 6, nullptr},     {"GRUP", 6, nullptr},
      {"PROF", 6, nullptr},    {"AULA0", 6, nullptr},    {"AULA1", 6, nullptr},
      {"ACTIV", 4, nullptr},   {"EDIFICIO", 3, nullptr}, {"NALUM", 4, nullptr},
      {"NHORAS", 3, nullptr},  {"SESI", 8, nullptr},     {"TIPO", 4, nullptr},
      {"NCON", 4, nullptr},    {"SESICON", 8, nullptr},  {"NCONFLEX", 4, nullptr},
      {"NIVELCON", 4, nullptr}};
  static const std::vector<Columna> ninguna;
  switch (t) {
    case TTablaListada::NomAsg:
      return nomAsg;
    case TTablaListada::Prof:
      return prof;
    case TTablaListada::Grup:
      return grup;
    case TTablaListada::Aula:
      return aula;
    case TTablaListada::Asig:
      return asig;
    default:
      return ninguna;
  }
}

// A field's display width when nothing sets it: a text its width, a number by its kind.
int AnchoPorDefecto(const plat::FieldDef& f) {
  // Logical fields get 5 and numbers with decimals get 10. Other numbers get 6 up to width 6 and
  // 11 beyond, so width 4 gives 6 and width 8 gives 11.
  if (f.isText()) return f.width;
  if (f.type == 'L') return 5;
  if (f.decimals > 0) return 10;
  return f.width <= 6 ? 6 : 11;
}

bool Omitido(TTablaListada t, const std::string& campo, const std::string& titulo) {
  switch (t) {
    case TTablaListada::Incidencias:
      return Igual(campo, "NASIG");
    case TTablaListada::NomAsg:
      return En(campo, {"COLORFUENT", "COLORFONDO", "ESTILOFOND", "ID"});
    case TTablaListada::Asig:
      return En(campo, {"PREF", "ID", "N2", "PROFN", "GRUPN", "AULAN", "AULA2", "AULA3", "AULA4"});
    case TTablaListada::Prof:
    case TTablaListada::Grup:
    case TTablaListada::Aula:
      // For the three entity tables, fields are also hidden by their settled title, which is
      // compared exactly.
      return Igual(campo, "ID") || titulo == "CUAD1" || titulo == "CUAD2";
    default:
      return false;
  }
}

// The translated title of the usual fields; empty for another field.
std::string TituloTraducido(const std::string& c) {
  // An empty result tells CamposListado to keep the grid or cursor title. Rooms are numbered from
  // 1 in titles, so AULA0 reads as room 1.
  if (Igual(c, "N")) return Tx("SNum", "N\xBA");
  if (Igual(c, "ABREV")) return Tx("SAbrev", "Abrev");
  if (Igual(c, "ABREV8")) return Tx("SAbrevLarga", "Abrev.larga");
  if (Igual(c, "NOMBRE")) return Tx("SNombre", "Nombre");
  if (Igual(c, "POND")) return Tx("SPond", "Pond.");
  if (Igual(c, "ASIG")) return Tx("SAsig", "Asig.");
  if (Igual(c, "GRUP")) return Tx("SGrupo", "Grupo");
  if (Igual(c, "PROF")) return Tx("SProf", "Prof.");
  if (Igual(c, "AULA0")) return Tx("SAula", "Aula") + "1";
  if (Igual(c, "AULA1")) return Tx("SAula", "Aula") + "2";
  if (Igual(c, "ACTIV")) return Tx("SActiv", "Activ");
  if (Igual(c, "NALUM")) return Tx("SAlum", "Alum");
  if (Igual(c, "NHORAS")) return Tx("SHoras", "Horas");
  if (Igual(c, "SESI")) return Tx("SSesiones", "Sesiones");
  if (Igual(c, "TIPO")) return Tx("STipo", "Tipo");
  if (Igual(c, "NCON")) return Tx("SConex", "Conex");
  if (Igual(c, "SESICON")) return Tx("SSesiones", "Sesiones") + Tx("SCon", "Con");
  if (Igual(c, "NCONFLEX")) return Tx("SConex", "Conex") + Tx("SFlex", "Flex");
  if (Igual(c, "NIVEL")) return Tx("SNivel", "Nivel");
  if (Igual(c, "NIVELCON")) return Tx("SNivel", "Nivel") + Tx("SCon", "Con") + Tx("SFlex", "Flex");
  if (Igual(c, "EDIFICIO")) return Tx("SEdif", "Edif");
  if (Igual(c, "CURSO")) return Tx("SCurso", "Curso");
  return {};
}

const plat::FieldDef* Definicion(const plat::Cursor& c, const std::string& campo) {
  const int k = c.fieldIndex(campo);
  // Null when the cursor has no such field; callers skip it.
  if (k < 0) return nullptr;
  return &c.fieldDefs()[static_cast<std::size_t>(k)];
}

// The rows of a cursor, the named fields of each.
void Filas(const plat::Cursor& c, const std::vector<std::string>& campos, TListado& l) {
  std::vector<int> indices;
  // Indexes are looked up once. A field the cursor lacks (index -1) gives an empty cell in every
  // row. A closed cursor adds no rows, and new rows go after those already in the list.
  for (const std::string& campo : campos) indices.push_back(c.fieldIndex(campo));
  const int n = c.isOpen() ? c.recordCount() : 0;
  l.Filas.reserve(l.Filas.size() + static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const plat::RecordView r = c.row(i);
    TFilaListado f;
    f.Celdas.reserve(indices.size());
    for (int k : indices) f.Celdas.push_back(k < 0 ? std::string() : r.field(k).asString());
    l.Filas.push_back(std::move(f));
  }
}

// Every row of a table of the database in file order (none when it cannot be opened).
struct Registro {
  // std::less<> lets find take a string_view. A missing field returns a static empty string, so
  // the returned reference holds for any name.
  std::map<std::string, std::string, std::less<>> campos;
  const std::string& operator[](std::string_view campo) const {
    static const std::string vacio;
    auto it = campos.find(campo);
    return it == campos.end() ? vacio : it->second;
  }
};
// A missing table, or one that fails to open, gives no records. Otherwise every record keeps only
// the named fields, and the cursor is closed before returning.
std::vector<Registro> LeeTabla(const plat::Database& base, const char* nombre,
                               std::initializer_list<const char*> campos) {
  std::vector<Registro> v;
  if (!base.tableExists(nombre)) return v;
  plat::Cursor t(base, nombre);
  if (!t.open().ok()) return v;
  for (int i = 0, n = t.recordCount(); i < n; ++i) {
    const plat::RecordView r = t.row(i);
    Registro reg;
    for (const char* campo : campos) reg.campos[campo] = r.field(campo).asString();
    v.push_back(std::move(reg));
  }
  t.close();
  return v;
}

// The key columns of a list: its number field N (or NUM) and the first of the
// identifying fields it has, in that order of preference; none without a number.
std::vector<int> ColumnasClave(const std::vector<std::string>& campos,
                               std::initializer_list<std::string_view> identificadores) {
  auto indice = [&campos](std::string_view nombre) {
    for (std::size_t k = 0; k < campos.size(); ++k)
      if (Igual(campos[k], nombre)) return static_cast<int>(k);
    return -1;
  };
  // N is preferred over NUM, and a list with neither gets no keys.
  int numero = indice("N");
  if (numero < 0) numero = indice("NUM");
  if (numero < 0) return {};
  std::vector<int> claves{numero};
  // Only the first identifier present, in the given order, is added.
  for (std::string_view id : identificadores)
    if (const int k = indice(id); k >= 0) {
      claves.push_back(k);
      break;
    }
  // Puts the keys in column order: fields {ASIG, N} with identifier ASIG give {1, 0}, sorted to
  // {0, 1}.
  std::sort(claves.begin(), claves.end());
  return claves;
}

std::string Trim(std::string s) {
  // Only spaces are trimmed, and a text of spaces alone becomes empty.
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

namespace {

// The errors list as it shows: the rows it shows, each with the number it shows beside it,
// and the message alone (the table, line and item are for the jump to the field).
void FilasErrores(const plat::Cursor& errores, TListado& l) {
  TColumnaListado numero;
  numero.Titulo = Tx("SNum", "N\xBA");
  numero.Ancho = 4;
  TColumnaListado texto;
  texto.Titulo = "TEXTO";  // the list's column, as its grid shows it
  texto.Ancho = AnchoTextoError;
  // The message title is the one CamposListado gives the cursor's TEXTO field, and stays "TEXTO"
  // when it has none.
  for (const TCampoListado& c : CamposListado(TTablaListada::Errores, errores))
    if (Igual(c.Campo, "TEXTO")) texto.Titulo = c.Titulo;
  l.Columnas = {numero, texto};
  l.Claves = {0};
  l.EstrechaColumnas = true;
  // One entry per cursor record, by record index. Entries of 0 or less are hidden and skipped; the
  // others print that number, not their position.
  const std::vector<int> numeros = NumerosErroresVisibles(errores);
  for (std::size_t k = 0; k < numeros.size(); ++k) {
    if (numeros[k] <= 0) continue;
    TFilaListado f;
    f.Celdas = {std::to_string(numeros[k]),
                Trim(errores.row(static_cast<int>(k)).field("TEXTO").asString())};
    l.Filas.push_back(std::move(f));
  }
}

}  // namespace

std::vector<TCampoListado> CamposListado(TTablaListada tabla, const plat::Cursor& cursor) {
  std::vector<TCampoListado> r;
  const std::vector<Columna>& rejilla = ColumnasRejilla(tabla);
  const bool entidad =
      tabla == TTablaListada::Prof || tabla == TTablaListada::Grup || tabla == TTablaListada::Aula;
  // Declared fields are visited in order, and those without a definition are dropped.
  for (int i = 0; i < cursor.declaredCount(); ++i) {
    const std::string& campo = cursor.declared(i).name;
    const plat::FieldDef* def = Definicion(cursor, campo);
    if (!def) continue;
    std::string titulo = cursor.declared(i).title;
    int ancho = AnchoPorDefecto(*def);
    // A grid entry overrides the default width and, when it has one, the title. With no break, the
    // last matching entry wins.
    for (const Columna& c : rejilla)
      if (Igual(c.campo, campo)) {
        ancho = c.ancho;
        if (c.titulo) titulo = c.titulo;
      }
    if (titulo.empty()) titulo = campo;
    // The omission check sees the title before '~' is removed and before translation.
    if (Omitido(tabla, campo, titulo)) continue;
    // The entity grids give "Preferencias" 80 letters; here it is cut to 30. Other widths below 3
    // rise to 3.
    if (entidad && titulo == "Preferencias") ancho = 30;
    TCampoListado col;
    col.Campo = campo;
    col.Ancho = std::max(3, ancho);
    col.Titulo = TituloTraducido(campo);
    if (col.Titulo.empty()) col.Titulo = SinSalto(titulo);
    r.push_back(std::move(col));
  }
  return r;
}

TListado ListadoTabla(TTablaListada tabla, const plat::Cursor& cursor) {
  std::string titulo;
  // A kind not named in the switch keeps an empty title.
  switch (tabla) {
    case TTablaListada::Incidencias:
      titulo = Tx("SListaInciden", "Lista de incidencias");
      break;
    case TTablaListada::Errores:
      titulo = Tx("SListaErrores", "Errores");
      break;
    case TTablaListada::NomAsg:
      titulo = Tx("SListaNomAsig", "Lista de nombres de asignaturas");
      break;
    case TTablaListada::Asig:
      titulo = Tx("SListaAsig", "Lista de asignaturas");
      break;
    case TTablaListada::Prof:
      titulo = Tx("SListaProf", "Lista de profesores");
      break;
    case TTablaListada::Grup:
      titulo = Tx("SListaGrup", "Lista de grupos");
      break;
    case TTablaListada::Aula:
      titulo = Tx("SListaAulas", "Lista de aulas");
      break;
    case TTablaListada::AsigProf:
      titulo = Tx("SListaAsigProf", "Lista de asignaturas de profesores");
      break;
  }
  TListado l = Encabezado(std::move(titulo));
  // The errors list builds its own columns and rows.
  if (tabla == TTablaListada::Errores) {
    FilasErrores(cursor, l);
    return l;
  }
  std::vector<std::string> campos;
  for (const TCampoListado& c : CamposListado(tabla, cursor)) {
    TColumnaListado col;
    col.Titulo = c.Titulo;
    col.Ancho = c.Ancho;
    l.Columnas.push_back(std::move(col));
    campos.push_back(c.Campo);
  }
  // Column indexes match campos because both are filled in the same loop.
  l.Claves = ColumnasClave(campos, {"ABREV", "ASIG", "NOMBRE"});
  l.EstrechaColumnas = true;
  Filas(cursor, campos, l);
  return l;
}

std::string NombreGrupoEstructura(const std::string& turno, const std::string& nivel,
                                  const std::string& curso, const std::string& grupo) {
  // The parts are joined by two spaces: "M", "ESO", "1", "A" give "M  ESO  1  A".
  return turno + "  " + nivel + "  " + curso + "  " + grupo;
}

TListado ListadoEstructura(int kind, const plat::Database& base) {
  // The clamp keeps both arrays indexed. kind picks the master file and the line field matched
  // against each master's ABREV: PROF, GRUP or AULA0.
  kind = std::clamp(kind, 0, 2);
  static const char* const kArchivos[] = {"Prof.dbf", "Grup.dbf", "Aula.dbf"};
  static const char* const kClaves[] = {"PROF", "GRUP", "AULA0"};
  TListado l = Encabezado(kind == 0   ? Tx("SListaProf", "Lista de profesores")
                          : kind == 1 ? Tx("SListaGrup", "Lista de grupos")
                                      : Tx("SListaAulas", "Lista de aulas"));
  l.TitulosEnMaestro = true;
  const std::string sesiones = Tx("SSesiones", "Sesiones");
  auto col = [&l](std::string titulo, int ancho, int puntos = 0) {
    TColumnaListado c;
    c.Titulo = std::move(titulo);
    c.Ancho = ancho;
    c.Puntos = puntos;
    l.Columnas.push_back(std::move(c));
  };
  col(Tx("SNum", "N\xBA"), 4);
  // The subject prints in 7 points. Fila lowers it so that it shares the row's baseline.
  col(Tx("SAsig", "Asig."), 20, 7);
  col(Tx("SGrupo", "Grupo"), 5);
  col(Tx("SProf", "Prof."), 5);
  col(Tx("SAula", "Aula"), 24);
  col("NALUM", 6);
  col("N\xBAH", 4);
  col(sesiones, 10);
  col("TIPO", 5);
  col("NCon", 5);
  col("NCFlex", 6);
  col("NivCon", 6);
  col(sesiones + Tx("SCon", "Con"), 10);
  // The line's number and its subject on every slice.
  l.Claves = {0, 1};

  const std::vector<Registro> maestros =
      LeeTabla(base, kArchivos[kind], {"ABREV", "NOMBRE", "TURNO", "NIVEL", "CURSO", "GRUPO"});
  const std::vector<Registro> lineas =
      LeeTabla(base, "asig.DBF",
               {"N", "ASIG", "GRUP", "PROF", "AULA0", "AULA1", "AULA2", "AULA3", "AULA4", "NALUM",
                "NHORAS", "SESI", "TIPO", "NCON", "NCONFLEX", "NIVELCON", "SESICON"});
  std::map<std::string, std::string> nombres;
  // emplace keeps the first name of an abbreviation that appears twice.
  for (const Registro& r : LeeTabla(base, "NomAsg.DBF", {"ABREV", "NOMBRE"}))
    nombres.emplace(r["ABREV"], r["NOMBRE"]);
  // The lines of each key, in record order (the index keeps it among equal keys).
  std::map<std::string, std::vector<const Registro*>> porClave;
  // Line keys are trimmed to match the trimmed master abbreviation. Rooms match only through
  // AULA0.
  for (const Registro& r : lineas) porClave[Trim(r[kClaves[kind]])].push_back(&r);

  for (const Registro& m : maestros) {
    TFilaListado cabeza;
    cabeza.Maestro = true;
    cabeza.Celdas = {m["ABREV"], kind == 1 ? NombreGrupoEstructura(m["TURNO"], m["NIVEL"],
                                                                   m["CURSO"], m["GRUPO"])
                                           : m["NOMBRE"]};
    // Every master gets its heading even with no lines. A blank abbreviation gets no lines, so
    // lines with a blank key print under no master.
    l.Filas.push_back(std::move(cabeza));
    auto it = porClave.find(Trim(m["ABREV"]));
    if (it == porClave.end() || Trim(m["ABREV"]).empty()) continue;
    for (const Registro* r : it->second) {
      const Registro& a = *r;
      // Looked up by the untrimmed ASIG text, which must equal NomAsg's ABREV exactly. An unknown
      // subject prints empty.
      auto nombre = nombres.find(a["ASIG"]);
      TFilaListado f;
      // Thirteen cells in the order of the thirteen columns. The five room fields share one cell,
      // joined by single spaces.
      f.Celdas = {
          a["N"],
          nombre == nombres.end() ? std::string() : nombre->second,
          a["GRUP"],
          a["PROF"],
          a["AULA0"] + " " + a["AULA1"] + " " + a["AULA2"] + " " + a["AULA3"] + " " + a["AULA4"],
          a["NALUM"],
          a["NHORAS"],
          a["SESI"],
          a["TIPO"],
          a["NCON"],
          a["NCONFLEX"],
          a["NIVELCON"],
          a["SESICON"]};
      l.Filas.push_back(std::move(f));
    }
  }
  return l;
}

TListado ListadoConexiones(const plat::Database& base) {
  TListado l = Encabezado(Tx("SConexiones", "Conexi\xF3nes"));
  l.Producto = "Tavimero Q9";
  l.TitulosEnMaestro = true;
  auto col = [&l](std::string titulo, int ancho) {
    TColumnaListado c;
    c.Titulo = std::move(titulo);
    c.Ancho = ancho;
    l.Columnas.push_back(std::move(c));
  };
  const std::string con = Tx("SCon", "Con");
  col(Tx("SNum", "N\xBA"), 4);
  col(Tx("SAsig", "Asig"), 5);
  col(Tx("SGrup", "Grup"), 5);
  col(Tx("SProf", "Prof"), 5);
  col(Tx("SAula", "Aula"), 5);
  col("NALUM", 6);
  col("N\xBAH", 4);
  col(Tx("SSesiones", "Sesiones"), 10);
  col("TIPO", 5);
  col(con, 5);
  col(con + Tx("SFlex", "Flex"), 8);
  col(Tx("SNiv", "Niv") + con, 7);
  col(Tx("SSesiones", "Sesiones"), 10);
  l.Claves = {0, 1};

  const std::vector<Registro> conexiones = LeeTabla(base, "conex.DBF", {"ABREV"});
  const std::vector<Registro> lineas =
      LeeTabla(base, "asig.DBF",
               {"N", "ASIG", "GRUP", "PROF", "AULA0", "NALUM", "NHORAS", "SESI", "TIPO", "NCON",
                "NCONFLEX", "NIVELCON", "SESICON"});
  for (const Registro& c : conexiones) {
    const std::string abrev = Trim(c["ABREV"]);
    // atoi reads a non-numeric abbreviation as 0.
    const int n = std::atoi(abrev.c_str());
    // A connection is flexible when the Conexiones array exists, n is in range and its entry has a
    // non-zero Tipo. Flexible ones match lines by NCONFLEX, the others by NCON.
    const bool flexible =
        Conexiones && n >= 0 && n < MaxEntradasConexion && Conexiones[n].Tipo != 0;
    TFilaListado cabeza;
    cabeza.Maestro = true;
    cabeza.Celdas = {
        (flexible ? Tx("SConexionFlex", "Conexi\xF3n flexible") : Tx("SConexion", "Conexi\xF3n")) +
            " n\xBA:",
        c["ABREV"]};
    l.Filas.push_back(std::move(cabeza));
    if (abrev.empty()) continue;
    const char* clave = flexible ? "NCONFLEX" : "NCON";
    // Each connection scans every line in record order. Blank keys never match, and keys compare
    // as numbers, so "07" matches 7.
    for (const Registro& a : lineas) {
      const std::string k = Trim(a[clave]);
      if (k.empty() || std::atoi(k.c_str()) != n) continue;
      TFilaListado f;
      for (const char* campo : {"N", "ASIG", "GRUP", "PROF", "AULA0", "NALUM", "NHORAS", "SESI",
                                "TIPO", "NCON", "NCONFLEX", "NIVELCON", "SESICON"})
        f.Celdas.push_back(a[campo]);
      l.Filas.push_back(std::move(f));
    }
  }
  return l;
}

TListado ListadoCuadroPGA(const TCuadroPGA& q) {
  const char f = q.EjeFilas, c = q.EjeColumnas;
  std::string titulo;
  // An axis pair other than these six leaves the title empty.
  if (f == 'P' && c == 'G')
    titulo = Tx("SAsigProfGrup", "Cuadro de asignaturas por profesor y grupo");
  if (f == 'P' && c == 'A')
    titulo = Tx("SGrupProfAsig", "Cuadro de grupos por profesor y asignatura");
  if (f == 'G' && c == 'P')
    titulo = Tx("SAsigGrupProf", "Cuadro de asignaturas por grupo y profesor");
  if (f == 'G' && c == 'A')
    titulo = Tx("SProfGrupAsig", "Cuadro de profesores por grupo y asignatura");
  if (f == 'A' && c == 'P')
    titulo = Tx("SGrupAsigProf", "Cuadro de grupos por asignatura y profesor");
  if (f == 'A' && c == 'G')
    titulo = Tx("SProfAsigGrup", "Cuadro de profesores por asignatura y grupo");
  TListado l = Encabezado(std::move(titulo));
  l.Claves = {0};
  // Column 0 holds the row labels under an empty title and is the only key. Every column is 4
  // letters wide.
  l.Columnas.push_back({"", 4, 0, 0});
  for (const std::string& c : q.Columnas) l.Columnas.push_back({c, 4, 0, 0});
  // The cell shows the dimension on neither axis: the teacher if no axis is 'P', else the group if
  // none is 'G', else the subject. Rows 'P' with columns 'G' print subjects.
  const bool sinP = q.EjeFilas != 'P' && q.EjeColumnas != 'P';
  const bool sinG = q.EjeFilas != 'G' && q.EjeColumnas != 'G';
  const int nc = static_cast<int>(q.Columnas.size());
  l.Filas.reserve(q.Filas.size());
  for (int r = 0; r < static_cast<int>(q.Filas.size()); ++r) {
    TFilaListado f;
    f.Celdas.reserve(static_cast<std::size_t>(nc) + 1);
    f.Celdas.push_back(q.Filas[static_cast<std::size_t>(r)]);
    for (int k = 0; k < nc; ++k) {
      TLineaCuadro linea;
      // No callback, or one returning false, leaves the cell empty.
      if (!q.Celda || !q.Celda(r, k, linea))
        f.Celdas.emplace_back();
      else
        f.Celdas.push_back(sinP ? linea.Prof : sinG ? linea.Grup : linea.Asig);
    }
    l.Filas.push_back(std::move(f));
  }
  return l;
}

TCuadroPGA CuadroPGADelModelo(char ejeFilas, char ejeColumnas, const std::vector<int>& ordenFilas,
                              const std::vector<int>& ordenColumnas,
                              std::function<int(int fila, int columna)> asigDeCelda) {
  // An unknown axis, an unset array or an out-of-range index gives an empty label.
  auto abrev = [](char eje, int i) -> std::string {
    if (eje == 'P' && Profesores && i >= 0 && i < NumProfesores)
      return std::string(plat::fieldView(Profesores[i].ABREV));
    if (eje == 'G' && Grupos && i >= 0 && i < NumGrupos)
      return std::string(plat::fieldView(Grupos[i].ABREV));
    if (eje == 'A' && NomAsigs && i >= 0 && i < NumNomAsigs)
      return std::string(plat::fieldView(NomAsigs[i].ABREV));
    return {};
  };
  TCuadroPGA q;
  q.EjeFilas = ejeFilas;
  q.EjeColumnas = ejeColumnas;
  for (int i : ordenFilas) q.Filas.push_back(abrev(ejeFilas, i));
  for (int i : ordenColumnas) q.Columnas.push_back(abrev(ejeColumnas, i));
  // The callback gets row and column numbered from 1. A line index below 0, or past NumLineasAsig
  // or MaxLineasAsig, leaves the cell empty.
  q.Celda = [celda = std::move(asigDeCelda)](int r, int k, TLineaCuadro& l) {
    if (!celda || !LineasAsig) return false;
    const int s = celda(r + 1, k + 1);
    if (s < 0 || s >= NumLineasAsig || s >= MaxLineasAsig) return false;
    const TLineaAsig& a = LineasAsig[s];
    l.Asig = std::string(plat::fieldView(a.ASIG));
    l.Grup = std::string(plat::fieldView(a.GRUP));
    l.Prof = std::string(plat::fieldView(a.PROF));
    return true;
  };
  return q;
}

TListado ListadoResumenPref(const std::vector<std::vector<std::string>>& celdas,
                            const std::vector<double>& anchosPx) {
  TListado l = Encabezado(Tx("SRecPref", "Recuento de preferencias"));
  // Columns are as many as the given widths or the longest row, whichever is more. Missing cells
  // read as empty through celda.
  std::size_t columnas = anchosPx.size();
  for (const auto& fila : celdas) columnas = std::max(columnas, fila.size());
  auto celda = [&celdas](std::size_t r, std::size_t k) -> std::string {
    if (r >= celdas.size() || k >= celdas[r].size()) return {};
    return celdas[r][k];
  };
  // The grid centres every cell.
  for (std::size_t k = 0; k < columnas; ++k) {
    TColumnaListado c;
    c.Titulo = celda(0, k);
    // Widths are in pixels, 64 when not given and never under 3.
    c.AnchoPx = std::max(3.0, k < anchosPx.size() ? anchosPx[k] : 64.0);
    c.Alineacion = TAlineacion::Centro;
    l.Columnas.push_back(std::move(c));
  }
  l.Claves = {0};
  // ultima is the last row whose first cell has text. Later rows are dropped, while empty rows
  // before it stay. With labels up to row 3 of 5, rows 1 to 3 print; row 0 holds the titles.
  std::size_t ultima = 0;
  for (std::size_t r = 0; r < celdas.size(); ++r)
    if (!celda(r, 0).empty()) ultima = r;
  for (std::size_t r = 1; r <= ultima; ++r) {
    TFilaListado f;
    for (std::size_t k = 0; k < columnas; ++k) f.Celdas.push_back(celda(r, k));
    l.Filas.push_back(std::move(f));
  }
  return l;
}

bool EsListaSesionesImprimible(const std::string& clave) {
  return En(clave, {"sincolocar", "colocadas", "libres", "marcadas", "fijas", "nopref", "noprohib",
                    "noalter"});
}

TListado ListadoSesiones(const std::string& clave, const plat::Cursor& cursor) {
  std::string titulo;
  // An unknown key leaves the title empty.
  if (clave == "sincolocar") titulo = Tx("SSesSinColoc", "Sesiones sin colocar");
  if (clave == "colocadas") titulo = Tx("SSesColocadas", "Sesiones colocadas");
  if (clave == "libres") titulo = Tx("SSesReasig", "Sesiones reasignadas");
  if (clave == "marcadas") titulo = Tx("SSesMarcadas", "Sesiones marcadas");
  if (clave == "fijas") titulo = Tx("SSesFijadas", "Sesiones fijadas");
  if (clave == "nopref") titulo = Tx("SSesNoPref", "Sesiones que no cumplen preferencias");
  if (clave == "noprohib") titulo = Tx("SSesNoProhib", "Sesiones que no cumplen prohibiciones");
  if (clave == "noalter") titulo = Tx("SSesNoAlter", "Sesiones que no cumplen alternancia");
  TListado l = Encabezado(std::move(titulo));
  const std::string reasig = Tx("SReasig", "Reasig");
  const std::string prof = Tx("SProf", "Prof."), grup = Tx("SGrup", "Grup."),
                    aula = Tx("SAula", "Aula");
  struct C {
    const char* campo;
    std::string titulo;
    int ancho;
  };
  const std::vector<C> columnas{
      {"NUM", Tx("SNum", "N\xBA"), 5},
      {"ASIG", Tx("SAsig", "Asig."), 5},
      {"PROF", prof, 5},
      {"PROFR", prof + reasig, 10},
      {"GRUP", grup, 5},
      {"GRUPR", grup + reasig, 10},
      {"AULA", aula, 5},
      {"AULAR", aula + reasig, 10},
      {"SESION", Tx("SSesiones", "Sesiones"), 8},
      {"TIPO", Tx("STipo", "Tipo"), 4},
      {"CON", Tx("SConexion", "Conexi\xF3n"), 8},
      {"CONFLEX", Tx("SCon", "Con") + Tx("SFlex", "Flex"), 7},
      {"NIVELCON", Tx("SNivel", "Nivel"), 5},
      {"DIAHORA", Tx("SDia", "Dia") + " (" + Tx("SHora", "Hora") + ")", 14},
  };
  // Fields the cursor lacks print empty through Filas.
  std::vector<std::string> campos;
  for (const C& c : columnas) {
    l.Columnas.push_back({c.titulo, c.ancho, 0, 0});
    campos.push_back(c.campo);
  }
  // NUM and ASIG become the keys, columns 0 and 1.
  l.Claves = ColumnasClave(campos, {"ASIG"});
  Filas(cursor, campos, l);
  return l;
}

namespace {

// An hour column of the availability list: one width of "O" more than its title ("M1",
// "L10") has letters, so that every title prints whole as the grid shows it.
int AnchoHoraDisponible(const std::string& titulo) {
  return static_cast<int>(titulo.size()) + 1;
}

}  // namespace

TListado ListadoInfoProfesores(bool disponibilidad, const plat::Cursor& cursor, int numDias,
                               int numHoras) {
  TListado l = Encabezado(disponibilidad ? Tx("SProfDisp", "Disponibilidad de horas de profesores")
                                         : Tx("SInfoProf", "Informe de horarios de profesores"));
  // Day letters in week order, so a letter's position plus 1 is its day.
  static const char kDias[] = "LMXJVSD";
  std::vector<std::string> campos;
  for (int i = 0; i < cursor.declaredCount(); ++i) {
    const std::string& campo = cursor.declared(i).name;
    const plat::FieldDef* def = Definicion(cursor, campo);
    if (!def) continue;
    std::string titulo = cursor.declared(i).title;
    if (titulo.empty()) titulo = campo;
    // Only declared fields from the fourth on are hour columns. "X3" with 5 days and 6 hours is
    // day 3, hour 3 and prints. "S1" is day 6 and is skipped. A letter outside the list gives day
    // 99, and a missing hour reads as 0 and is skipped.
    if (disponibilidad && i >= 3) {
      // The day letter and the hour of the title: only the week's days and hours print.
      const char* d = titulo.empty() ? nullptr : std::strchr(kDias, titulo[0]);
      const int dia = d ? static_cast<int>(d - kDias) + 1 : 99;
      const int hora = std::atoi(titulo.c_str() + 1);
      if (dia > std::max(1, numDias) || hora > numHoras || hora < 1) continue;
    }
    int ancho = AnchoPorDefecto(*def);
    // Hour columns are title length + 1 in availability mode and 7 otherwise. Every width is
    // capped at 20.
    if (i >= 3) ancho = disponibilidad ? AnchoHoraDisponible(titulo) : 7;
    ancho = std::min(ancho, 20);
    TColumnaListado c;
    c.Titulo = Igual(campo, "NOMPROF") ? Tx("SNombre", "Nombre") : SinSalto(titulo);
    c.Ancho = ancho;
    l.Columnas.push_back(std::move(c));
    campos.push_back(campo);
  }
  // The keys are N or NUM, plus PROF when present.
  l.Claves = ColumnasClave(campos, {"PROF"});
  Filas(cursor, campos, l);
  return l;
}
