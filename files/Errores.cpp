#include "files/Errores.h"

#include <vector>

#include "files/modulo.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

int32_t ErrorEnLineasAsig = 0;
int32_t VentanasActivas = 1;

namespace {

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

bool PonSeccionErrorPrimera(std::string_view texto, std::string_view tabla) {
  plat::Cursor* t = TablaErrores();
  if (!t || !DataMod) return false;
  const std::string fila(texto.substr(0, AnchoTextoError));
  struct Fila {
    std::string texto, tabla;
    int32_t linea, item;
  };
  std::vector<Fila> filas;
  for (int p = 0; p < t->recordCount(); ++p) {
    const plat::RecordView r = t->row(p);
    filas.push_back({r.field("TEXTO").asString(), r.field("TABLA").asString(),
                     r.field("LINEA").asInt(), r.field("ITEM").asInt()});
  }
  if (!filas.empty() && filas.front().texto == fila && filas.front().linea < 0) return false;
  // The table holds no index: its rows show in the order written, so it is written anew.
  t->close();
  if (!DataMod->VaciaTabla(*t)) {
    t->open();
    AnadeSeccionError(fila, tabla);
    return true;
  }
  if (!t->open()) return true;
  auto escribe = [t](std::string_view x, std::string_view tb, int32_t linea, int32_t item) {
    if (!t->append()) return;
    t->field("TABLA").setString(tb);
    t->field("LINEA").setInt(linea);
    t->field("ITEM").setInt(item);
    t->field("TEXTO").setString(x.substr(0, AnchoTextoError));
    if (!t->post()) t->cancel();
  };
  escribe(fila, tabla, -1, -1);
  for (const Fila& f : filas)
    if (f.texto != fila || f.linea >= 0) escribe(f.texto, f.tabla, f.linea, f.item);
  t->first();
  return true;
}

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

void VaciaErrores() {
  if (DataMod) {
    plat::Cursor& t = DataMod->TablaErrores;
    t.close();
    DataMod->VaciaTabla(t);
    t.open();
  }
  HayErrores = 0;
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

void VuelcaEdicion(plat::Cursor& t) {
  if (t.state() != plat::CursorState::Edit && t.state() != plat::CursorState::Insert) return;
  if (!t.modified() || !t.post()) t.cancel();
}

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
