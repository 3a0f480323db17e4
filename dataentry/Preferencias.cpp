/*
 * Backs the preference editor of the data window: one owner at a time (a teacher, group or room
 * record, or a subject line) whose hand-set grid of day/hour cells and condition text are shown,
 * edited and stored both in its table row and in the records in memory. CargarPreferencias picks
 * the owner from the current tab and row and fills TEditorPref; ComponerCuadro lays the grid the
 * condition text yields over the hand-set one; FinEdicionCelda, GuardarCuadro and GuardarTextoPref
 * write changes back and mark the data as changed. Writes run under CargaMasivaEnCurso, and while
 * its flag is set ReglasCeldaLinea, ReglasCeldaPlan and ReglasPlan return at once. Helpers also
 * build the status line, the preference summary table and the cell and subject colours.
 */
#include "dataentry/Preferencias.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dataentry/MarcoDatosComun.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Entorno.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace {

int Celdas() {
  // Two cells per day and hour, never more than the grid arrays hold; with NumDias 5 and NumHoras
  // 6 that is 60 cells.
  return std::clamp(NumDias * NumHoras * 2, 0, CeldasSemana);
}

TEntidad* TablaDeTipo(char tipo) {
  // Any type other than teacher or group falls through to the rooms, so callers check the type
  // before using the result.
  return tipo == PrefProfesor ? Profesores : tipo == PrefGrupo ? Grupos : Aulas;
}

// The owner's record in memory, when exactly one has its abbreviation.
TEntidad* RegistroDe(const TEditorPref& e) {
  if (e.TipoPref != PrefProfesor && e.TipoPref != PrefGrupo && e.TipoPref != PrefAula)
    return nullptr;
  TEntidad* tabla = TablaDeTipo(e.TipoPref);
  if (!tabla || e.AbrevPref.empty()) return nullptr;
  const int32_t i = BuscaEntidad(tabla, e.AbrevPref.c_str(), -1);
  // The index must lie inside both the used count and the array's capacity, whichever is smaller.
  if (i < 0 || i >= std::min(NumEntidades(tabla), MaxEntidades(tabla))) return nullptr;
  return &tabla[i];
}

TLineaAsig* LineaDe(const TEditorPref& e) {
  if (e.TipoPref != PrefLinea || !LineasAsig || e.LineaPref < 0 ||
      e.LineaPref >= std::min(NumLineasAsig, MaxLineasAsig))
    return nullptr;
  TLineaAsig& l = LineasAsig[e.LineaPref];
  // A slot whose id is Ninguno holds no line, so it gives no owner.
  return l.id == Ninguno ? nullptr : &l;
}

bool EsEntidad(char tipo) {
  return tipo == PrefProfesor || tipo == PrefGrupo || tipo == PrefAula;
}

// Every edit of the data window and its side windows marks the data as changed.
void Modificado() {
  // Every flag is set on each edit; nothing in this file clears them.
  DatosModificados = true;
  CambiosPestana = 1;
  CambiosSinComprobar = 1;
  ClavesPendientes = true;
}

// Holds the data module's bulk flag while a side window writes a row.
class CargaMasivaEnCurso {
 public:
  // The earlier value is saved so that nested holders restore the outer one, not zero; with no
  // data module nothing is touched.
  CargaMasivaEnCurso() {
    if (DataMod) {
      antes_ = DataMod->CargaMasiva;
      DataMod->CargaMasiva = 1;
    }
  }
  ~CargaMasivaEnCurso() {
    if (DataMod) DataMod->CargaMasiva = antes_;
  }
  CargaMasivaEnCurso(const CargaMasivaEnCurso&) = delete;
  CargaMasivaEnCurso& operator=(const CargaMasivaEnCurso&) = delete;

 private:
  int32_t antes_ = 0;
};

// Sets fields of the table's current row; true when one of them changed. A row that
// does not enter edit state is left alone.
bool EscribeFila(plat::Cursor& t,
                 std::initializer_list<std::pair<const char*, std::string>> campos) {
  // An empty table has no current row to write, so nothing is done.
  if (!t.isOpen() || t.isEmpty()) return false;
  bool cambia = false;
  // Fields the table does not have are ignored; if none of the named fields differs, no edit is
  // begun and false is returned.
  for (const auto& [campo, valor] : campos)
    if (t.field(campo).exists() && t.field(campo).asString() != valor) cambia = true;
  if (!cambia) return false;
  // A row already in edit or insert state is written into but not posted, leaving the store to
  // whoever began the edit.
  const bool yaEditando = t.state() != plat::CursorState::Browse;
  if (!yaEditando && !t.edit()) return false;
  for (const auto& [campo, valor] : campos)
    if (t.field(campo).exists()) t.field(campo).setString(valor);
  if (!yaEditando && !t.post()) {
    t.cancel();
    return false;
  }
  return true;
}

// Sets fields of the owner's row: the table's current row when it is that row, else the
// owner's row found by its ID through a cursor of its own, so that the table (and the
// grid that shows it) stays where the user moved it.
bool EscribeFilaDueno(const TEditorPref& e, plat::Cursor& t,
                      std::initializer_list<std::pair<const char*, std::string>> campos) {
  if (!t.isOpen()) return false;
  // The current row counts as the owner's only when it has an ID field, the ID is set and it
  // equals IdFila.
  const bool actual = !t.isEmpty() && t.fieldIndex("ID") >= 0 && !t.field("ID").isNull() &&
                      t.field("ID").asInt() == e.IdFila;
  // IdFila below zero means the owner's row was never identified, so the current row is written.
  if (e.IdFila < 0 || actual) return EscribeFila(t, campos);
  plat::Cursor propia;
  propia.setTablePath(t.filePath());
  if (!propia.open() || !propia.locate({{"ID", plat::Value(e.IdFila)}})) return false;
  return EscribeFila(propia, campos);
}

// Only blanks are trimmed; tabs and other white space stay.
std::string Recorta(std::string_view v) {
  std::size_t a = 0, b = v.size();
  while (a < b && v[a] == ' ') ++a;
  while (b > a && v[b - 1] == ' ') --b;
  return std::string(v.substr(a, b - a));
}

}  // namespace

TEditorPref::TEditorPref() {
  // The copied grid is set only here, not in Limpia, so a copy survives changing the owner.
  std::memset(CuadroCopiado, '.', sizeof CuadroCopiado);
  Limpia();
}

// The clipboard fields (CuadroCopiado, PrefCopiada, HayCopia) are not reset, so Copy on one owner
// can be pasted on another.
void TEditorPref::Limpia() {
  TipoPref = PrefNinguno;
  AbrevPref.clear();
  LineaPref = -1;
  IdFila = -1;
  TextoPref.clear();
  CuadroEditable = false;
  std::memset(CuadroPropio, '.', sizeof CuadroPropio);
  std::memset(CuadroMostrado, '.', sizeof CuadroMostrado);
  std::memset(CuadroCondicion, '.', sizeof CuadroCondicion);
}

// --- Grid geometry ---

int PosicionCuadro(int hora, int columna) {
  // Cells are stored day by day, two per hour: with NumHoras 6, hora 2 and columna 3 give 1*12 + 4
  // + 1 = 17.
  return (columna / 2) * NumHoras * 2 + hora * 2 + columna % 2;
}

bool ColumnaVisible(int columna) {
  if (columna < 0 || columna >= NumDias * 2) return false;
  // Without half hours only even columns are shown, one per day.
  return UsarMediasHoras || columna % 2 == 0;
}

void SiguienteCelda(int& hora, int& columna) {
  // The last column that can be visible: without half hours it is the last day's even column, with
  // them its odd one.
  const int ultima = UsarMediasHoras ? NumDias * 2 - 1 : NumDias * 2 - 2;
  if (columna < ultima) {
    int c = columna + 1;
    while (c < ultima && !ColumnaVisible(c)) ++c;
    columna = c;
    return;
  }
  // At the last column of the last hour nothing changes, so the cursor stays on the final cell.
  if (hora + 1 < NumHoras) {
    ++hora;
    columna = 0;
  }
}

// --- Codes and keys ---

namespace {
constexpr char kCicloLetras[] = ".pxzado";
constexpr char kCicloAula[] = ".pxzado123456789";
}  // namespace

bool CodigoPermitido(char tipo, char codigo) {
  // The zero byte is refused before strchr, which would otherwise find the string's terminator and
  // accept it.
  if (codigo == 0) return false;
  if (tipo == PrefProfesor || tipo == PrefGrupo) return std::strchr(kCicloLetras, codigo);
  if (tipo == PrefAula) return std::strchr(kCicloAula, codigo);
  return false;
}

char SiguienteCodigo(char tipo, char codigo) {
  const char* ciclo = tipo == PrefProfesor || tipo == PrefGrupo ? kCicloLetras
                      : tipo == PrefAula                        ? kCicloAula
                                                                : nullptr;
  if (!ciclo || codigo == 0) return 0;
  const char* p = std::strchr(ciclo, codigo);
  if (!p) return 0;
  // Codes cycle in the string's order and wrap: for a teacher 'x' gives 'z' and 'o' gives '.'.
  return p[1] ? p[1] : ciclo[0];
}

TTeclaPref TeclaCelda(char tipo, char tecla, char actual) {
  TTeclaPref r;
  r.avanzar = true;
  // Enter keeps the cell's code and only asks to advance.
  if (tecla == '\r' || tecla == '\n') return r;  // Enter only moves on
  char c = tecla;
  // A blank steps the cell to the next code of its cycle and stays on the cell; when the current
  // code is not in the cycle the blank itself goes on below.
  if (c == ' ') {
    if (const char siguiente = SiguienteCodigo(tipo, actual)) {
      c = siguiente;
      r.avanzar = false;
    }
  }
  // Capital codes become lower case; the test on c keeps a zero byte, which strchr matches at the
  // terminator, from being shifted.
  if (std::strchr("PXZADO", c) && c) c = static_cast<char>(c - 'A' + 'a');
  // For teachers, groups and rooms any code outside their cycle becomes '.'; for other owners the
  // key passes as typed.
  if (EsEntidad(tipo) && !CodigoPermitido(tipo, c)) c = '.';
  r.codigo = c;
  return r;
}

// --- Composition and cell edits ---

void ComponerCuadro(TEditorPref& e) {
  // The shown grid and editability are reset first, so an owner of no known type ends with an
  // all-'.' grid that cannot be edited.
  std::memset(e.CuadroMostrado, '.', sizeof e.CuadroMostrado);
  e.CuadroEditable = false;
  const int n = Celdas();
  if (EsEntidad(e.TipoPref)) {
    std::memset(e.CuadroCondicion, '.', sizeof e.CuadroCondicion);
    char codigo[TamCondicion];
    // The condition text is turned into its code and then into a grid; cells it fixes stay in
    // CuadroCondicion and block hand edits.
    TextoACondicion(codigo, e.TextoPref.c_str());
    CondicionACuadro(e.CuadroCondicion, codigo, 1);
    std::memcpy(e.CuadroMostrado, e.CuadroCondicion, sizeof e.CuadroMostrado);
    // The condition text wins over the hand-set grid.
    for (int s = 0; s < n; ++s)
      if (e.CuadroMostrado[s] == '.') e.CuadroMostrado[s] = e.CuadroPropio[s];
    e.CuadroEditable = true;
  } else if (e.TipoPref == PrefLinea) {
    // A subject line's grid comes entirely from CuadroPermitido; all three grids are made equal so
    // nothing hand-set is kept for lines.
    if (LineaDe(e)) CuadroPermitido(e.LineaPref, e.CuadroMostrado, 0);
    std::memcpy(e.CuadroPropio, e.CuadroMostrado, sizeof e.CuadroPropio);
    std::memcpy(e.CuadroCondicion, e.CuadroMostrado, sizeof e.CuadroCondicion);
  }
}

bool FinEdicionCelda(TEditorPref& e, int slot, char codigo) {
  // A slot outside the used cells is refused without touching any grid.
  if (slot < 0 || slot >= Celdas()) return false;
  if (!e.CuadroEditable || e.CuadroCondicion[slot] != '.') {
    // A cell fixed by the condition text, or a grid that is only shown, keeps its code.
    e.CuadroMostrado[slot] = e.CuadroCondicion[slot];
    return false;
  }
  e.CuadroMostrado[slot] = codigo;
  bool cambia = e.CuadroPropio[slot] != codigo;
  e.CuadroPropio[slot] = codigo;
  // Without half hours one visible cell stands for both halves of the hour, so an edit of even
  // slot 4 also sets slot 5; a condition on slot 5 still wins in the shown grid.
  if (!UsarMediasHoras && slot % 2 == 0 && slot + 1 < CeldasSemana) {
    cambia = cambia || e.CuadroPropio[slot + 1] != codigo;
    e.CuadroPropio[slot + 1] = codigo;
    if (e.CuadroCondicion[slot + 1] == '.') e.CuadroMostrado[slot + 1] = codigo;
  }
  return cambia;
}

// --- Stored forms ---

std::pair<std::string, std::string> PartirCuadro(const char* cuadro, int celdas) {
  // The first field takes up to AnchoCuad1 cells and the second the rest; with fewer cells than
  // that the second string is empty.
  celdas = std::clamp(celdas, 0, CeldasSemana);
  const int primera = std::min(celdas, AnchoCuad1);
  std::string cuad1(cuadro, static_cast<std::size_t>(primera));
  std::string cuad2 =
      celdas > AnchoCuad1
          ? std::string(cuadro + AnchoCuad1, static_cast<std::size_t>(celdas - AnchoCuad1))
          : std::string();
  return {std::move(cuad1), std::move(cuad2)};
}

void LeerCuadro(char* cuadro, const std::string& cuad1, const std::string& cuad2, int celdas) {
  // The whole grid is reset to '.' first, so cells the stored strings do not reach stay free.
  std::memset(cuadro, '.', CeldasSemana);
  celdas = std::clamp(celdas, 0, CeldasSemana);
  auto copia = [cuadro](int desde, int ancho, const std::string& texto) {
    // A zero byte ends the stored text: what follows it is free.
    const int n = std::min<int>(ancho, static_cast<int>(strnlen(texto.c_str(), texto.size())));
    if (n > 0) std::memcpy(cuadro + desde, texto.data(), static_cast<std::size_t>(n));
  };
  copia(0, std::min(celdas, AnchoCuad1), cuad1);
  if (celdas > AnchoCuad1) copia(AnchoCuad1, celdas - AnchoCuad1, cuad2);
}

std::string SaneaTextoPref(char tipo, const std::string& texto) {
  // The text is cut to 99 bytes before anything else; only its first LargoTextoPref bytes are
  // searched for entries to blank.
  std::string t = texto.substr(0, std::min<std::size_t>(texto.size(), 99));
  const std::size_t limite = std::min<std::size_t>(t.size(), LargoTextoPref);
  if (tipo != PrefLinea) {
    // Alternation entries belong to subject lines only.
    for (std::size_t i = 0; i + 3 <= limite; ++i)
      if (plat::toLower1252(static_cast<unsigned char>(t[i])) == 'a' &&
          plat::toLower1252(static_cast<unsigned char>(t[i + 1])) == 'l' &&
          plat::toLower1252(static_cast<unsigned char>(t[i + 2])) == 't')
        t.replace(i, 3, "---");
  }
  if (tipo != PrefAula) {
    // Capacity entries (a digit before "(") belong to rooms only: the entry's "(" and the
    // two characters before it are blanked, never a position before the text.
    for (std::size_t i = 1; i < limite; ++i)
      if (t[i] == '(' && t[i - 1] >= '1' && t[i - 1] <= '9')
        for (std::size_t k = i >= 2 ? i - 2 : 0; k <= i; ++k) t[k] = ' ';
  }
  char codigo[TamCondicion];
  // Passing through the condition code and back gives the stored text its normal form, whatever
  // spacing the user typed.
  TextoACondicion(codigo, t.c_str());
  return TextoCondicionGuardado(codigo);
}

std::string TextoCondicionGuardado(const char* codigo) {
  char salida[TamTextoCondicion];
  CondicionATexto(codigo, salida, sizeof salida);
  std::string texto = salida;
  // A text that fits the field is kept as the condition writer produced it, one entry a line.
  if (texto.size() <= static_cast<std::size_t>(LargoTextoPref)) return texto;
  // Ten entries of a line each are more than the field holds: one line is fewer bytes.
  std::string linea;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Each CRLF pair becomes one blank, saving a byte per line break: "a\r\nb" becomes "a b".
    if (texto.compare(i, 2, "\r\n") == 0) {
      linea += ' ';
      ++i;
    } else {
      linea += texto[i];
    }
  }
  return linea;
}

bool TextoPrefCabe(char tipo, const std::string& texto) {
  // The reader takes no more than the field's bytes of the text either.
  const auto largo = static_cast<std::size_t>(LargoTextoPref);
  // Both the raw text and its stored form must fit; a long text that would shrink when sanitised
  // is still refused.
  return texto.size() <= largo && SaneaTextoPref(tipo, texto).size() <= largo;
}

std::string RecortaTextoPref(const std::string& texto) {
  if (texto.size() <= static_cast<std::size_t>(LargoTextoPref)) return texto;
  std::size_t n = static_cast<std::size_t>(LargoTextoPref);
  // When the cut would leave a lone CR as the last byte, it is dropped too so no half line break
  // is kept.
  if (texto[n - 1] == '\r' && texto[n] == '\n') --n;
  return texto.substr(0, n);
}

// --- Storing ---

bool GuardarCuadro(const TEditorPref& e, plat::Cursor* tabla) {
  // Only teachers, groups and rooms keep a hand-set grid; lines and owners of no type store
  // nothing.
  if (!EsEntidad(e.TipoPref) || !tabla) return false;
  CargaMasivaEnCurso carga;
  const int n = Celdas();
  // Only the used cells are written, split over CUAD1 and CUAD2 as PartirCuadro does.
  const auto [cuad1, cuad2] = PartirCuadro(e.CuadroPropio, n);
  const bool cambia = EscribeFilaDueno(e, *tabla, {{"CUAD1", cuad1}, {"CUAD2", cuad2}});
  if (TEntidad* r = RegistroDe(e)) {
    // The record in memory is compared and copied over the used cells only; when it differs, true
    // is returned even if the row was unchanged.
    if (std::memcmp(r->CuadroHorario, e.CuadroPropio, static_cast<std::size_t>(n)) != 0) {
      std::memcpy(r->CuadroHorario, e.CuadroPropio, static_cast<std::size_t>(n));
      Modificado();
      return true;
    }
  }
  if (cambia) Modificado();
  return cambia;
}

bool GuardarTextoPref(TEditorPref& e, const std::string& texto, plat::Cursor* tabla) {
  // An owner of no type has nowhere to store text; a text that does not fit is refused whole and
  // TextoPref keeps its old value.
  if (e.TipoPref == PrefNinguno) return false;
  // Entries the field cannot hold would be lost when the row is read back.
  if (!TextoPrefCabe(e.TipoPref, texto)) return false;
  // The sanitised form is what is stored and shown, not what was typed.
  e.TextoPref = SaneaTextoPref(e.TipoPref, texto);
  CargaMasivaEnCurso carga;
  char codigo[TamCondicion];
  TextoACondicion(codigo, e.TextoPref.c_str());
  bool cambia = false;
  if (e.TipoPref == PrefLinea) {
    if (tabla) cambia = EscribeFilaDueno(e, *tabla, {{"PREF", e.TextoPref}});
    if (TLineaAsig* l = LineaDe(e)) {
      // The line's condition is compared as code, so a text that differs only in layout from the
      // stored one does not count as a change.
      if (std::memcmp(l->PREF, codigo, TamCondicion) != 0) cambia = true;
      std::memcpy(l->PREF, codigo, TamCondicion);
    }
  } else {
    if (tabla) cambia = EscribeFilaDueno(e, *tabla, {{"PREF", e.TextoPref}});
    if (TEntidad* r = RegistroDe(e)) {
      if (std::memcmp(r->PREF, codigo, TamCondicion) != 0) cambia = true;
      std::memcpy(r->PREF, codigo, TamCondicion);
    }
  }
  if (cambia) Modificado();
  // The shown grid is rebuilt from the new text even when nothing changed.
  ComponerCuadro(e);
  return cambia;
}

// --- Clipboard ---

void CopiarCuadro(TEditorPref& e) {
  // The whole hand-set grid is copied, used cells or not, together with the text.
  std::memcpy(e.CuadroCopiado, e.CuadroPropio, sizeof e.CuadroCopiado);
  e.PrefCopiada = e.TextoPref;
  e.HayCopia = true;
}

void CortarCuadro(TEditorPref& e, plat::Cursor* tabla) {
  CopiarCuadro(e);
  std::memset(e.CuadroPropio, '.', sizeof e.CuadroPropio);
  // A line's grid is not hand-set (ComponerCuadro derives it), so only the text is cleared for
  // lines.
  if (e.TipoPref != PrefLinea) GuardarCuadro(e, tabla);
  GuardarTextoPref(e, std::string(), tabla);
  ComponerCuadro(e);
}

void PegarCuadro(TEditorPref& e, plat::Cursor* tabla) {
  // Paste does nothing until something has been copied or cut.
  if (!e.HayCopia) return;
  std::memcpy(e.CuadroPropio, e.CuadroCopiado, sizeof e.CuadroPropio);
  // The grid is written before the text; GuardarTextoPref then rebuilds the shown grid from the
  // pasted condition.
  if (e.TipoPref != PrefLinea) GuardarCuadro(e, tabla);
  GuardarTextoPref(e, e.PrefCopiada, tabla);
  ComponerCuadro(e);
}

// --- Status line ---

TRecuentoPref Recuento(const TEditorPref& e) {
  TRecuentoPref r;
  const int lineas = LineasAsig ? std::min(NumLineasAsig, MaxLineasAsig) : 0;
  const std::string_view abrev = e.AbrevPref;
  auto sumaLineas = [&](auto campo) {
    for (int i = 0; i < lineas; ++i) {
      const TLineaAsig& l = LineasAsig[i];
      // Each line whose teacher, group or first room equals the owner's abbreviation adds its
      // hours, counted in halves.
      if (l.id != Ninguno && plat::fieldView(campo(l)) == abrev) r.tot += HorasAMedias(l.NHORAS);
    }
  };
  if (EsEntidad(e.TipoPref)) {
    // The legend is wider for rooms than for teachers, groups and lines.
    r.anchoLeyenda = e.TipoPref == PrefAula ? 186 : 82;
    if (e.TipoPref == PrefProfesor) {
      sumaLineas([](const TLineaAsig& l) -> const char(&)[5] { return l.PROF; });
      // Teachers also count the halves of their pool from MediasBolsaDe.
      r.tot += MediasBolsaDe(abrev);
    } else if (e.TipoPref == PrefGrupo) {
      sumaLineas([](const TLineaAsig& l) -> const char(&)[5] { return l.GRUP; });
    } else {
      sumaLineas([](const TLineaAsig& l) -> const char(&)[5] { return l.AULA[0]; });
    }
    if (TEntidad* reg = RegistroDe(e)) {
      // The record's index is its distance from the start of its table, as the per-index hour
      // counters expect.
      const int i = static_cast<int>(reg - TablaDeTipo(e.TipoPref));
      r.nombre = std::string(plat::fieldView(reg->ABREV)) + " >> ";
      if (e.TipoPref == PrefGrupo) {
        r.nombre += std::string(plat::fieldView(reg->G.TURNO)) + " " +
                    std::string(plat::fieldView(reg->G.NIVEL)) + " " +
                    std::string(plat::fieldView(reg->G.CURSO)) + " " +
                    std::string(plat::fieldView(reg->G.GRUPO));
        r.real = HorasClaseGrupo(i);
      } else {
        r.nombre += std::string(plat::fieldView(reg->NOMBRE));
        r.real = e.TipoPref == PrefProfesor ? HorasClaseProfesor(i) : HorasClaseAula(i);
      }
      // Free cells are counted on the record's stored grid and condition, not on the editor's
      // unsaved grid.
      r.disp = CuentaCeldasLibres(reg->CuadroHorario, reg->PREF);
    }
  } else if (const TLineaAsig* l = LineaDe(e)) {
    // For a line the total and the real hours are both its own hours; its free cells are counted
    // on the shown grid.
    r.anchoLeyenda = 82;
    r.nombre = std::string(plat::fieldView(l->ASIG)) + " >> ";
    // The subject name is added only when the line's index into NomAsigs lies in range.
    if (NomAsigs && l->NomAsig >= 0 && l->NomAsig < std::min(NumNomAsigs, MaxNomAsigs))
      r.nombre += std::string(plat::fieldView(NomAsigs[l->NomAsig].NOMBRE));
    r.tot = r.real = HorasAMedias(l->NHORAS);
    r.disp = CuentaCeldasLibres(e.CuadroMostrado, l->PREF);
  }
  return r;
}

std::string TextoRecuento(const TRecuentoPref& r) {
  // The words come from the language file: they are joined, never read as a format.
  auto numero = [](int medias) {
    char b[32];
    // Values are halves shown as hours with one decimal: 7 halves print as ":3.5 ".
    plat::formatTo(b, sizeof b, ":%3.1f ", medias * 0.5);
    return std::string(b);
  };
  return TextoMensaje("STot", "Tot", BufMensaje, TamBufMensaje) + numero(r.tot) +
         TextoMensaje("SReal", "Real", BufMensaje, TamBufMensaje) + numero(r.real) +
         TextoMensaje("SDisp", "Disp", BufMensaje, TamBufMensaje) + numero(r.disp);
}

// --- Default session pattern ---

std::string SesionesPorDefecto(const std::string& nhoras) {
  // h counts halves of an hour; anything outside 1 to 56 halves has no default pattern.
  const int h = HorasAMedias(nhoras.c_str());
  const std::string medio = "\xBD";  // the half-hour sign
  if (h <= 0 || h > 56) return {};
  // Up to 28 halves, one-hour sessions plus a half when odd: 7 halves give "111" and the half-hour
  // sign.
  if (h <= 28) return std::string(static_cast<std::size_t>(h / 2), '1') + (h % 2 ? medio : "");
  // Above 28 halves, two-hour sessions and then the rest: 30 halves give seven '2's and a '1' (30
  // = 7*4 + 2).
  std::string s(static_cast<std::size_t>(h / 4), '2');
  switch (h % 4) {
    case 1:
      s += medio;
      break;
    case 2:
      s += '1';
      break;
    case 3:
      s += '1' + medio;
      break;
    default:
      break;
  }
  return s;
}

// --- The owner of the current row ---

namespace {

// The text and the grid of the owner's row.
void LeeFila(TEditorPref& e, plat::Cursor& t) {
  // A row without ID gets -1, so later writes fall back to the table's current row.
  e.IdFila = t.field("ID").isNull() ? -1 : t.field("ID").asInt();
  e.TextoPref = t.field("PREF").asString();
  // The grid is read over the used cells only; LeerCuadro resets the rest to '.'.
  LeerCuadro(e.CuadroPropio, t.field("CUAD1").asString(), t.field("CUAD2").asString(), Celdas());
}

void LineaComoDueno(TEditorPref& e, int32_t linea, bool textoDeLinea) {
  const TLineaAsig& l = LineasAsig[linea];
  e.TipoPref = PrefLinea;
  // The PGA tab takes the text from the line's stored condition; the Asig tab passes false and
  // sets it from its row.
  if (textoDeLinea) e.TextoPref = TextoCondicionGuardado(l.PREF);
  // A line has no hand-set grid, so CuadroPropio is cleared.
  std::memset(e.CuadroPropio, '.', sizeof e.CuadroPropio);
  e.AbrevPref = std::string(plat::fieldView(l.ASIG));
  e.LineaPref = linea;
}

}  // namespace

plat::Cursor* CargarPreferencias(TEditorPref& e, const TOrigenPref& o) {
  // The departments view has no preference owner: no cursor is returned and the editor is left as
  // it was.
  if (o.departamentos) return nullptr;
  // Clearing first means each early return leaves an editor with no owner.
  e.Limpia();
  const int lineas = LineasAsig ? std::min(NumLineasAsig, MaxLineasAsig) : 0;
  if (o.pestana == Pestana::Asig) {
    plat::Cursor* t = o.tablaAsig;
    if (!t || !t->isOpen() || t->isEmpty()) return nullptr;
    const std::string asig = t->field("ASIG").asString();
    const std::string grup = t->field("GRUP").asString();
    const std::string prof = t->field("PROF").asString();
    const std::string pref = t->field("PREF").asString();
    const std::string ncon = Recorta(t->field("NCON").asString());
    // A blank connection number compares as Ninguno, which is what free lines hold.
    const int numCon = ncon.empty() ? Ninguno : std::atoi(ncon.c_str());
    char tipo = PrefNinguno;
    std::string abrev;
    plat::Cursor* lista = nullptr;
    // The clicked column names the owner: GRUP a group, PROF a teacher unless "*", AULA0 to AULA4
    // a room unless the value holds '*'.
    if (o.campo == "GRUP") {
      tipo = PrefGrupo, abrev = grup, lista = o.listaGrupos;
    } else if (o.campo == "PROF") {
      if (prof != "*") tipo = PrefProfesor, abrev = prof, lista = o.listaProfes;
    } else if (o.campo.size() == 5 && o.campo.compare(0, 4, "AULA") == 0 && o.campo[4] >= '0' &&
               o.campo[4] <= '4') {
      const std::string aula = t->field(o.campo).asString();
      if (aula.find('*') == std::string::npos) tipo = PrefAula, abrev = aula, lista = o.listaAulas;
    }
    abrev = Recorta(abrev);
    if (tipo != PrefNinguno && !abrev.empty() && lista) {
      // The type is set before the lookup so that the owner found is read as that type.
      e.TipoPref = tipo;
      if (!lista->isOpen()) lista->open();
      if (lista->isOpen() && lista->locate({{"ABREV", plat::Value(abrev)}})) {
        e.AbrevPref = lista->field("ABREV").asString();
        LeeFila(e, *lista);
        return lista;
      }
      // An abbreviation no record has (the data check lists it, and its jump lands here):
      // the line itself is what the editor shows, under its own name.
      e.TipoPref = PrefNinguno;
    }
    // The line itself: the first in memory with the row's subject, group, teacher,
    // connection and condition. The conditions are compared by their entries: the row
    // keeps a long condition on one line, a short one an entry a line.
    char codigo[TamCondicion];
    TextoACondicion(codigo, pref.c_str());
    char textoFila[TamTextoCondicion];
    CondicionATexto(codigo, textoFila, sizeof textoFila);
    // The first line in memory matching every key field and the condition's entries becomes the
    // owner; when none matches, nothing is returned and the editor has no owner.
    for (int i = 0; i < lineas; ++i) {
      const TLineaAsig& l = LineasAsig[i];
      if (l.id == Ninguno || plat::fieldView(l.ASIG) != asig || plat::fieldView(l.GRUP) != grup ||
          plat::fieldView(l.PROF) != prof || l.NCON != numCon)
        continue;
      char texto[TamTextoCondicion];
      CondicionATexto(l.PREF, texto, sizeof texto);
      if (std::strcmp(texto, textoFila) != 0) continue;
      LineaComoDueno(e, i, false);
      // The row's own text is kept as typed, so the row cursor shows it unchanged.
      e.TextoPref = pref;
      e.IdFila = t->field("ID").isNull() ? -1 : t->field("ID").asInt();
      return t;
    }
    return nullptr;
  }
  if (o.pestana == Pestana::PGA) {
    // A crossing line out of range or in a free slot gives no owner.
    if (o.lineaCruce < 0 || o.lineaCruce >= lineas || LineasAsig[o.lineaCruce].id == Ninguno)
      return nullptr;
    LineaComoDueno(e, o.lineaCruce, true);
    // The PGA owner is loaded but no cursor is returned, so text edits reach only the line in
    // memory.
    return nullptr;
  }
  // The Grupos, Profes and Aulas tabs make the current row of the entity table the owner; any
  // other tab gives no owner.
  e.TipoPref = o.pestana == Pestana::Grupos   ? PrefGrupo
               : o.pestana == Pestana::Profes ? PrefProfesor
               : o.pestana == Pestana::Aulas  ? PrefAula
                                              : PrefNinguno;
  plat::Cursor* t = o.tablaEntidad;
  if (e.TipoPref == PrefNinguno || !t || !t->isOpen() || t->isEmpty()) return nullptr;
  e.AbrevPref = t->field("ABREV").asString();
  LeeFila(e, *t);
  return t;
}

// --- Cell rules of the subject-line grids ---

bool ReglasCeldaLinea(plat::Cursor& t, bool conSesiones) {
  // Rules never run on an empty table or during a bulk write, so the editor's own writes do not
  // trigger them.
  if (!t.isOpen() || t.isEmpty() || (DataMod && DataMod->CargaMasiva)) return false;
  // A row being inserted is left alone until it has been stored.
  if (t.state() == plat::CursorState::Insert) return false;
  // A subject of "." becomes "-"; that rule alone is applied in the call, and the sessions wait
  // for the next one.
  if (Recorta(t.field("ASIG").asString()) == ".") return EscribeFila(t, {{"ASIG", "-"}});
  if (!conSesiones) return false;
  const std::string nhoras = Recorta(t.field("NHORAS").asString());
  // A default pattern is written only when hours are given and the sessions are still blank; typed
  // sessions are never replaced.
  if (nhoras.empty() || !Recorta(t.field("SESI").asString()).empty()) return false;
  return EscribeFila(t, {{"SESI", SesionesPorDefecto(nhoras)}});
}

bool ReglasCeldaPlan(plat::Cursor& t) {
  if (!t.isOpen() || t.isEmpty() || (DataMod && DataMod->CargaMasiva)) return false;
  if (t.state() == plat::CursorState::Insert) return false;
  // A row left in edit by the new-row handler is stored first, so each rule stores its own.
  if (t.state() == plat::CursorState::Edit) VuelcaEdicion(t);
  bool cambio = false;
  if (Recorta(t.field("ASIG").asString()) == ".") cambio = EscribeFila(t, {{"ASIG", "-"}});
  const std::string nhoras = Recorta(t.field("NHORAS").asString());
  if (!nhoras.empty() && Recorta(t.field("SESI").asString()).empty())
    cambio = EscribeFila(t, {{"SESI", SesionesPorDefecto(nhoras)}}) || cambio;
  // The row's total hours follow its groups and hours.
  const float total = static_cast<float>(t.field("NGRUPOS").asInt()) *
                      static_cast<float>(HorasAMedias(nhoras.c_str())) * 0.5f;
  // edit is tried only when the stored total differs; a failing post is cancelled and counts as no
  // change.
  if (t.field("THORAS").asDouble() != total && t.edit()) {
    t.field("THORAS").setDouble(total);
    if (t.post())
      cambio = true;
    else
      t.cancel();
  }
  return cambio;
}

int ReglasPlan(plat::Cursor& t) {
  if (!t.isOpen() || (DataMod && DataMod->CargaMasiva)) return 0;
  // A pending edit is stored before the walk so that moving between rows cannot lose it.
  VuelcaEdicion(t);
  const plat::Bookmark donde = t.bookmark();
  t.disableControls();
  int cambiadas = 0;
  // Each row gets ReglasCeldaPlan; the result counts rows it changed, not fields.
  for (t.first(); !t.eof(); t.next())
    if (ReglasCeldaPlan(t)) ++cambiadas;
  // When the row cannot be found again, the first row is current.
  if (!donde.valid() || !t.gotoBookmark(donde)) t.first();
  t.enableControls();
  return cambiadas;
}

// --- The preference summary ---

std::vector<std::vector<std::string>> TablaResumenPref(int boton, const std::string& asig,
                                                       const std::string& grupo,
                                                       const std::string& profesor,
                                                       const std::string& aula) {
  // Column 0 holds the hour numbers and each day two columns; row 0 has day names, row 1 the half
  // titles, row 2 the legend, and rows 3 on one row per hour.
  const int columnas = NumDias * 2 + 1, filas = NumHoras + 3;
  std::vector<std::vector<std::string>> c(
      static_cast<std::size_t>(filas),
      std::vector<std::string>(static_cast<std::size_t>(columnas)));
  // Each filter is at most the first four bytes, trimmed, as the summary compares abbreviations.
  auto filtro = [](const std::string& s) { return Recorta(std::string_view(s).substr(0, 4)); };
  std::vector<TResumenHora> cuenta(HorasSemanaMax);
  {
    // " - Trabajando . . ." and the hourglass while it counts; a blank and the normal
    // cursor after.
    struct Trabajando {
      Trabajando() {
        EntornoPreparacion().TextoEstado(
            TextoMensaje("STrabajando", " - Trabajando . . .", BufMensaje, TamBufMensaje));
        EntornoPreparacion().CursorEspera(true);
      }
      ~Trabajando() {
        EntornoPreparacion().TextoEstado(" ");
        EntornoPreparacion().CursorEspera(false);
      }
    } trabajando;
    ResumenPreferencias(filtro(asig).c_str(), filtro(grupo).c_str(), filtro(profesor).c_str(),
                        filtro(aula).c_str(), std::clamp(boton, 1, 4) - 1, cuenta.data());
  }
  c[1][0] = TextoMensaje("SHora", "Hora", BufMensaje, TamBufMensaje);
  char buf[40];
  for (int d = 0; d < NumDias; ++d) {
    const auto uno = static_cast<std::size_t>(2 * d + 1), dos = uno + 1;
    c[0][uno] = std::string(plat::fieldView(NombresDias[d]));
    // Half titles appear only with half hours; without them row 1 has only the "Hora" title.
    if (UsarMediasHoras) {
      c[1][uno] = "1\xAA/2";
      c[1][dos] = "2\xAA/2";
    }
    c[2][uno] = c[2][dos] = ".p/xz";
    for (int h = 0; h < NumHoras; ++h) {
      // The counts come day by day, NumHoras per day, so day 1 hour 2 with 6 hours a day is entry
      // 8.
      const TResumenHora& r = cuenta[static_cast<std::size_t>(h + d * NumHoras)];
      std::snprintf(buf, sizeof buf, "%d/%d", r.LibresPrimera, r.ProhibidasPrimera);
      c[static_cast<std::size_t>(3 + h)][uno] = buf;
      std::snprintf(buf, sizeof buf, "%d/%d", r.LibresSegunda, r.ProhibidasSegunda);
      c[static_cast<std::size_t>(3 + h)][dos] = buf;
    }
  }
  for (int h = 0; h < NumHoras; ++h) {
    std::snprintf(buf, sizeof buf, "%2d", h + 1);
    c[static_cast<std::size_t>(3 + h)][0] = buf;
  }
  return c;
}

// --- Cell colours ---

TColoresCodigo ColoresCodigo(char codigo) {
  constexpr uint32_t negro = 0x000000, blanco = 0xFFFFFF;
  switch (codigo) {
    case 'p':
      return {0x808080, blanco};
    case 'x':
      return {0x0000FF, blanco};
    case 'z':
      return {0x800080, blanco};
    case 'a':
      return {0x00FFFF, negro};
    case 'd':
      return {0xFFFF00, negro};
    case 'o':
      return {0x800000, blanco};
    default:
      // Digits, the room codes, share one colour pair; any other code, '.' included, gets the last
      // pair.
      if (codigo >= '1' && codigo <= '9') return {negro, blanco};
      return {0xC0C0C0, negro};
  }
}

// --- Subject colours ---

TColoresNomAsg LeeColoresNomAsg(plat::Cursor& t) {
  TColoresNomAsg c;
  if (!t.isOpen() || t.isEmpty()) return c;
  const std::string fondo = Recorta(t.field("COLORFONDO").asString());
  const std::string fuente = Recorta(t.field("COLORFUENT").asString());
  // A blank colour field gives no colour and 0, so the caller can keep its default.
  c.hayFondo = !fondo.empty();
  // Colours are read as decimal and cut to 32 bits; text that is not a number gives 0.
  c.fondo = c.hayFondo ? static_cast<int32_t>(std::strtoll(fondo.c_str(), nullptr, 10)) : 0;
  c.estilo = t.field("ESTILOFOND").asInt();
  c.hayFuente = !fuente.empty();
  c.fuente = c.hayFuente ? static_cast<int32_t>(std::strtoll(fuente.c_str(), nullptr, 10)) : 0;
  return c;
}

bool EscribeColoresNomAsg(plat::Cursor& t, int32_t fondo, int32_t estilo, int32_t fuente) {
  if (!t.isOpen() || t.isEmpty()) return false;
  // Unlike EscribeFila, every field is written whether it changed or not, and the row is posted
  // even when it was already in edit.
  const bool yaEditando = t.state() != plat::CursorState::Browse;
  if (!yaEditando && !t.edit()) return false;
  t.field("COLORFONDO").setString(std::to_string(fondo));
  t.field("ESTILOFOND").setInt(estilo);
  t.field("COLORFUENT").setString(std::to_string(fuente));
  if (!t.post()) {
    t.cancel();
    return false;
  }
  return true;
}
