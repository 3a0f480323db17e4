/*
 * Keeps the data module's error table: appends faults and section rows, reads them back, rewrites
 * them and decides which rows a list shows. Each row holds a text, a table name, a line and an
 * item; line and item of -1 mark a heading or a section, told apart by comparing the trimmed text
 * with the message texts. Headings and sections are shown only when a fault follows beneath them.
 * HayErrores, ErrorEnLineasAsig and ListaErroresParcial are set as rows are added or the table is
 * emptied.
 */
#include "files/Errores.h"

#include <algorithm>
#include <vector>

#include "files/modulo.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

int32_t ErrorEnLineasAsig = 0;
int32_t VentanasActivas = 1;
int32_t ListaErroresParcial = 0;

namespace {

// Set by PonAjustaPanelErrores; AjustaPanelErrores does nothing while it is empty.
std::function<void()> ajustaPanelErrores;

}  // namespace

// The error table, opened when it is not; null without a data module or when it
// cannot be opened.
plat::Cursor* TablaErrores() {
  if (!DataMod) return nullptr;
  plat::Cursor& t = DataMod->TablaErrores;
  if (!t.isOpen() && !t.open()) return nullptr;
  return &t;
}

std::string TextoDeMensaje(std::string_view clave, std::string_view defecto) {
  const std::string texto = TextoMensaje(clave, defecto, BufMensaje, TamBufMensaje);
  // With a language file the buffer holds the chosen text with its line breaks made.
  return IniIdioma ? std::string(plat::fieldView(BufMensaje)) : texto;
}

// Texts longer than AnchoTextoError are cut, and a failed post is cancelled so no half-filled row
// stays pending. The flags are set even when the table cannot be opened; only a row with a line
// number of 0 or more sets HayErrores.
void AnadeError(std::string_view texto, std::string_view tabla, int32_t linea, int32_t item) {
  if (plat::Cursor* t = TablaErrores()) {
    if (t->append()) {
      t->field("TABLA").setString(tabla);
      t->field("LINEA").setInt(linea);
      t->field("ITEM").setInt(item);
      t->field("TEXTO").setString(texto.substr(0, AnchoTextoError));
      if (!t->post()) t->cancel();
    }
  }
  if (linea >= 0) HayErrores = 1;
  if (tabla == "ASIG") ErrorEnLineasAsig = 1;
}

namespace {

// Drops trailing spaces and NULs, the padding of fixed-width fields, but only leading spaces.
std::string SinBlancos(std::string texto) {
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\0')) texto.pop_back();
  std::size_t k = 0;
  while (k < texto.size() && texto[k] == ' ') ++k;
  return texto.substr(k);
}

// The rank of a row of the error table: 0 a heading of the check before generation, 1 a
// check's section row, 2 anything else (faults, warnings, notes). Told by their texts: a
// fault of an entity never numbered has no line either.
int Rango(const std::string& texto, const std::string& tabla, int32_t linea, int32_t item) {
  // Any row with a line or item number is a plain row, whatever its text.
  if (linea != -1 || item != -1) return 2;
  struct Clave {
    const char* clave;
    const char* defecto;
  };
  static const Clave encabezados[] = {{"SErrores", "ERRORES:"},
                                      {"SADVERTENCIAS", "ADVERTENCIAS"}};
  static const Clave secciones[] = {{"SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"},
                                    {"SErrAsig", "EN ASIGNATURAS"},
                                    {"SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"},
                                    {"SErrGrup", "EN GRUPOS"},
                                    {"SErrProf", "EN PROFESORES"},
                                    {"SErrAula", "EN AULAS"},
                                    {"SErrDepart", "EN DEPARTAMENTOS"}};
  const std::string t = SinBlancos(texto);
  // Headings carry no table name and sections carry one, so each is compared only with its own
  // list of texts, in the language in use.
  if (tabla.empty()) {
    for (const Clave& c : encabezados)
      if (t == SinBlancos(TextoDeMensaje(c.clave, c.defecto))) return 0;
  } else {
    for (const Clave& c : secciones)
      if (t == SinBlancos(TextoDeMensaje(c.clave, c.defecto))) return 1;
  }
  return 2;
}

}  // namespace

std::vector<bool> FilasErroresVisibles(const plat::Cursor& errores) {
  const int n = errores.isOpen() ? errores.recordCount() : 0;
  std::vector<int> rangos(static_cast<std::size_t>(std::max(0, n)));
  for (int k = 0; k < n; ++k) {
    const plat::RecordView v = errores.row(k);
    rangos[static_cast<std::size_t>(k)] =
        Rango(v.field("TEXTO").asString(), SinBlancos(v.field("TABLA").asString()),
              v.field("LINEA").asInt(), v.field("ITEM").asInt());
  }
  std::vector<bool> visibles(rangos.size(), true);
  // A heading or section stays visible only when a rank-2 row appears before the next row of the
  // same or lower rank. Example: ranks 0, 1, 2, 1, 0, 2 give visible, visible, visible, hidden,
  // visible, visible, since the second section has nothing under it.
  for (std::size_t i = 0; i < rangos.size(); ++i) {
    if (rangos[i] == 2) continue;
    visibles[i] = false;
    for (std::size_t j = i + 1; j < rangos.size() && rangos[j] > rangos[i]; ++j)
      if (rangos[j] == 2) {
        visibles[i] = true;
        break;
      }
  }
  return visibles;
}

// Rank-0 headings skipped by sinEncabezados do not count toward maximo.
std::vector<std::string> TextosErroresVisibles(std::size_t maximo, bool sinEncabezados) {
  std::vector<std::string> textos;
  plat::Cursor* errores = TablaErrores();
  if (!errores) return textos;
  const std::vector<bool> visibles = FilasErroresVisibles(*errores);
  for (std::size_t k = 0; k < visibles.size() && textos.size() < maximo; ++k) {
    if (!visibles[k]) continue;
    const plat::RecordView v = errores->row(static_cast<int>(k));
    const std::string texto = SinBlancos(v.field("TEXTO").asString());
    if (sinEncabezados && Rango(texto, SinBlancos(v.field("TABLA").asString()),
                                v.field("LINEA").asInt(), v.field("ITEM").asInt()) == 0)
      continue;
    textos.push_back(texto);
  }
  return textos;
}

// Example: visibility true, false, true gives 1, 0, 2; hidden rows get 0 and visible ones are
// numbered from 1 in table order.
std::vector<int> NumerosErroresVisibles(const plat::Cursor& errores) {
  const std::vector<bool> visibles = FilasErroresVisibles(errores);
  std::vector<int> numeros(visibles.size(), 0);
  int n = 0;
  for (std::size_t k = 0; k < visibles.size(); ++k)
    if (visibles[k]) numeros[k] = ++n;
  return numeros;
}

bool EsEncabezadoError(std::string_view texto, std::string_view tabla, int32_t linea,
                       int32_t item) {
  return Rango(SinBlancos(std::string(texto)), SinBlancos(std::string(tabla)), linea, item) == 0;
}

// Texts and table names come back untrimmed, as stored, in table order.
std::vector<FilaError> LeeFilasError() {
  std::vector<FilaError> filas;
  plat::Cursor* t = TablaErrores();
  if (!t) return filas;
  for (int p = 0; p < t->recordCount(); ++p) {
    const plat::RecordView r = t->row(p);
    filas.push_back({r.field("TEXTO").asString(), r.field("TABLA").asString(),
                     r.field("LINEA").asInt(), r.field("ITEM").asInt()});
  }
  return filas;
}

namespace {

void EscribeFila(plat::Cursor& t, const FilaError& f) {
  if (!t.append()) return;
  t.field("TABLA").setString(f.tabla);
  t.field("LINEA").setInt(f.linea);
  t.field("ITEM").setInt(f.item);
  t.field("TEXTO").setString(std::string_view(f.texto).substr(0, AnchoTextoError));
  if (!t.post()) t.cancel();
}

}  // namespace

// The table is closed to be emptied; when emptying fails it is reopened and false returned before
// any row is written. Rows are appended in the order given and the cursor is left on the first
// row.
bool ReescribeErrores(const std::vector<FilaError>& filas) {
  plat::Cursor* t = TablaErrores();
  if (!t || !DataMod) return false;
  t->close();
  if (!DataMod->VaciaTabla(*t)) {
    t->open();
    return false;
  }
  if (!t->open()) return false;
  for (const FilaError& f : filas) EscribeFila(*t, f);
  t->first();
  return true;
}

// Table names are compared trimmed; when no row matches nothing is rewritten and the result is
// true.
bool QuitaFilasError(std::string_view tabla) {
  if (!TablaErrores() || !DataMod) return false;
  const std::vector<FilaError> antes = LeeFilasError();
  std::vector<FilaError> filas;
  for (const FilaError& f : antes)
    if (SinBlancos(f.tabla) != tabla) filas.push_back(f);
  return filas.size() == antes.size() || ReescribeErrores(filas);
}

// Otherwise the section goes first, other copies of it (same text, no line) are dropped and the
// remaining rows keep their order; if the rewrite fails the section is appended at the end
// instead, and the result is still true.
bool PonSeccionErrorPrimera(std::string_view texto, std::string_view tabla) {
  plat::Cursor* t = TablaErrores();
  if (!t || !DataMod) return false;
  const std::string fila(texto.substr(0, AnchoTextoError));
  const std::vector<FilaError> antes = LeeFilasError();
  // The text was cut to AnchoTextoError first, so it compares with the stored width; a section
  // already first changes nothing and gives false.
  if (!antes.empty() && antes.front().texto == fila && antes.front().linea < 0) return false;
  std::vector<FilaError> filas{{fila, std::string(tabla), -1, -1}};
  for (const FilaError& f : antes)
    if (f.texto != fila || f.linea >= 0) filas.push_back(f);
  if (!ReescribeErrores(filas)) {
    if (!t->isOpen()) t->open();
    AnadeSeccionError(fila, tabla);
  }
  return true;
}

// Line and item of -1 keep HayErrores untouched and leave Rango to rank the row by its text.
void AnadeSeccionError(std::string_view texto, std::string_view tabla) {
  if (plat::Cursor* t = TablaErrores()) {
    if (t->append()) {
      t->field("TABLA").setString(tabla);
      t->field("LINEA").setInt(-1);
      t->field("ITEM").setInt(-1);
      t->field("TEXTO").setString(texto.substr(0, AnchoTextoError));
      if (!t->post()) t->cancel();
    }
  }
}

// The flags are reset even without a data module.
void VaciaErrores() {
  if (DataMod) {
    plat::Cursor& t = DataMod->TablaErrores;
    t.close();
    DataMod->VaciaTabla(t);
    t.open();
  }
  HayErrores = 0;
  ListaErroresParcial = 1;
}

void PonAjustaPanelErrores(std::function<void()> ajusta) {
  ajustaPanelErrores = std::move(ajusta);
}

void AjustaPanelErrores() {
  if (ajustaPanelErrores) ajustaPanelErrores();
}

bool AjustaPanelErroresInstalado() {
  return static_cast<bool>(ajustaPanelErrores);
}

// An edit or insert is posted only when it holds changes; an unchanged one, or one whose post
// fails, is cancelled.
void VuelcaEdicion(plat::Cursor& t) {
  if (t.state() != plat::CursorState::Edit && t.state() != plat::CursorState::Insert) return;
  if (!t.modified() || !t.post()) t.cancel();
}

// Pending edits are settled first so the rows read are the stored ones. Rows without an ID, with a
// null one, or with an id EnRango rejects are skipped; numera gets each other id with its 1-based
// row position, e.g. ID 7 on the third row gives numera(7, 3).
void NumeraFilas(plat::Cursor& tabla, int32_t capacidad,
                 const std::function<void(int32_t id, int32_t fila)>& numera) {
  if (!tabla.isOpen()) return;
  VuelcaEdicion(tabla);
  // Read in place: the current row and the grids stay where they are.
  const int filas = tabla.recordCount();
  for (int p = 0; p < filas; ++p) {
    const plat::RecordView r = tabla.row(p);
    const plat::FieldReader id = r.field("ID");
    if (!id.exists() || id.isNull()) continue;
    const int32_t v = id.asInt();
    if (EnRango(v, capacidad)) numera(v, p + 1);
  }
}
