#include "dataentry/Busqueda.h"

#include <string_view>
#include <utility>
#include <vector>

#include "dataentry/ValorTecleado.h"
#include "model/Mensajes.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace {

bool Coincide(plat::Cursor& t, int campo, const std::string& texto, const OpcionesBusqueda& op) {
  return CoincideTexto(t.field(campo).asString(), texto, op) == 1;
}

void AvisoNoNumero() {
  const std::string aviso =
      TextoMensaje("SNoEsNumero", "El texto no es un n\xFAmero v\xE1lido para esta columna.",
                   BufMensaje, TamBufMensaje);
  plat::showMessage(aviso, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

// Two rows, named by the text they hold, would both take the value: nothing is replaced.
void AvisoRepetido(std::string_view valor, std::string_view una, std::string_view otra) {
  std::string aviso = TextoMensaje("SReemplazoRepite",
                                   "Reemplazar todo dar\xED"
                                   "a %s a %s y a %s, y no puede haber dos "
                                   "iguales: no se ha cambiado ninguna fila.",
                                   BufMensaje, TamBufMensaje);
  std::size_t desde = 0;
  for (std::string_view parte : {valor, una, otra}) {
    while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
    while (!parte.empty() && parte.back() == ' ') parte.remove_suffix(1);
    const auto p = aviso.find("%s", desde);
    if (p == std::string::npos) break;
    aviso.replace(p, 2, parte);
    desde = p + parte.size();
  }
  plat::showMessage(aviso, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

// The replacement as the current row's field would take it typed: the one judgement of
// every editor of the field (an unknown group, an emptied code, another record's number),
// told with its words. False, after the box, when it is refused.
bool Juzgado(plat::Cursor& t, int campo, const std::string& reemplazo, std::string& valor) {
  const JuicioValor juicio =
      JuzgaValor(t, t.current(), t.fieldDefs()[static_cast<std::size_t>(campo)].name, reemplazo);
  if (!juicio.Admitido()) {
    plat::showMessage(juicio.rechazo, TituloAtencion, plat::MsgIcon::Exclamation,
                      plat::MsgButtons::Ok);
    return false;
  }
  valor = juicio.valor;
  return true;
}

// The current row's field takes the whole replacement; false (box shown, row untouched)
// when the field refuses it.
bool PonTexto(plat::Cursor& t, int campo, const std::string& reemplazo, const TrasEdicion& tras) {
  std::string valor;
  if (!Juzgado(t, campo, reemplazo, valor)) return false;
  if (!t.edit()) return false;
  if (!t.field(campo).setString(valor)) {
    t.cancel();
    AvisoNoNumero();
    return false;
  }
  if (!t.post()) {
    t.cancel();
    return false;
  }
  if (tras) tras(t);
  return true;
}

}  // namespace

int CoincideTexto(std::string_view a, std::string_view b, const OpcionesBusqueda& op) {
  std::string x(a), y(b);
  if (op.mayoMin) {
    x = plat::toUpper1252(x);
    y = plat::toUpper1252(y);
  }
  if (op.palabraCompleta) return x == y ? 1 : 0;
  if (y.empty()) return 0;
  return x.find(y) != std::string::npos ? 1 : 0;
}

std::string IndiceDeCampo(const plat::Cursor& t, std::string_view campo) {
  if (!t.isOpen()) return {};
  for (const plat::IndexDef& d : t.indexDefs())
    if (!d.fields.empty() && plat::equalsNoCaseAscii(d.fields.front(), campo)) return d.name;
  return {};
}

bool BuscaComienzo(plat::Cursor& t, const std::string& campo, const std::string& texto) {
  if (!t.isOpen() || t.fieldIndex(campo) < 0 || t.recordCount() == 0) return false;
  const std::string buscado = plat::toUpper1252(texto);
  for (int p = 0; p < t.recordCount(); ++p)
    if (plat::toUpper1252(t.row(p).field(campo).asString()).starts_with(buscado))
      return t.moveTo(p);
  return false;
}

int BuscarSiguiente(plat::Cursor& t, const std::string& campo, const std::string& texto,
                    const OpcionesBusqueda& op, bool desdeActual) {
  const int f = t.fieldIndex(campo);
  if (!t.isOpen() || f < 0 || t.recordCount() == 0) return 0;
  if (desdeActual && t.position() >= 0 && Coincide(t, f, texto, op)) return 1;
  t.disableControls();
  bool hallada = false;
  if (op.adelante) {
    for (t.next(); !t.eof(); t.next())
      if (Coincide(t, f, texto, op)) {
        hallada = true;
        break;
      }
  } else {
    for (t.prior(); !t.bof(); t.prior())
      if (Coincide(t, f, texto, op)) {
        hallada = true;
        break;
      }
  }
  t.enableControls();
  return hallada ? 1 : 0;
}

bool HayCoincidencia(const plat::Cursor& t, const std::string& campo, const std::string& texto,
                     const OpcionesBusqueda& op) {
  if (!t.isOpen() || t.fieldIndex(campo) < 0) return false;
  for (int p = 0; p < t.recordCount(); ++p)
    if (CoincideTexto(t.row(p).field(campo).asString(), texto, op)) return true;
  return false;
}

int Reemplazar(plat::Cursor& t, const std::string& campo, const std::string& texto,
               const std::string& reemplazo, const OpcionesBusqueda& op, const TrasEdicion& tras,
               const FilaFija& fija) {
  const int f = t.fieldIndex(campo);
  if (!t.isOpen() || f < 0 || t.recordCount() == 0) return 0;
  // Only a matching row is replaced: after a failed search the row left current is not
  // one the user asked for.
  if (Coincide(t, f, texto, op)) {
    if (fija && fija(t.current())) return -2;
    return PonTexto(t, f, reemplazo, tras) ? 1 : -1;
  }
  return BuscarSiguiente(t, campo, texto, op) ? 2 : 0;
}

int ReemplazarTodo(plat::Cursor& t, const std::string& campo, const std::string& texto,
                   const std::string& reemplazo, const OpcionesBusqueda& op,
                   const TrasEdicion& tras, const FilaFija& fija, int* saltadas) {
  if (saltadas) *saltadas = 0;
  const int f = t.fieldIndex(campo);
  if (!t.isOpen() || f < 0 || t.recordCount() == 0) return 0;
  // The rows are collected before any is changed: a replaced row that moves in the order
  // (the sorted field itself) is neither met again nor makes another be skipped.
  std::vector<plat::Bookmark> filas;
  {
    const plat::Bookmark inicio = t.bookmark();
    auto toma = [&] {
      if (fija && fija(t.current())) {
        if (saltadas) ++*saltadas;
        return;
      }
      filas.push_back(t.bookmark());
    };
    // The cell the user is on is the first one replaced, as Reemplazar would.
    if (t.position() >= 0 && Coincide(t, f, texto, op)) toma();
    while (BuscarSiguiente(t, campo, texto, op)) toma();
    t.gotoBookmark(inicio);
  }
  // Every row is judged before any changes, as it will be after the rows before it took
  // the replacement: a refused value changes none of them, and no two rows are given one
  // code or number (each row alone would find it free).
  {
    const plat::Bookmark inicio = t.bookmark();
    const std::string nombre = t.fieldDefs()[static_cast<std::size_t>(f)].name;
    std::vector<std::pair<std::string, std::string>> dados;  // each row's text and new value
    std::string valor;
    for (const plat::Bookmark& b : filas) {
      if (!t.gotoBookmark(b)) continue;
      if (!Juzgado(t, f, reemplazo, valor)) {
        t.gotoBookmark(inicio);
        return -1;
      }
      const std::string actual = t.field(f).asString();
      for (const auto& [otra, dado] : dados)
        if (ValorRepetido(t, nombre, dado, valor)) {
          t.gotoBookmark(inicio);
          AvisoRepetido(valor, otra, actual);
          return -1;
        }
      dados.emplace_back(actual, valor);
    }
    t.gotoBookmark(inicio);
  }
  int n = 0;
  for (const plat::Bookmark& b : filas) {
    if (!t.gotoBookmark(b)) continue;
    if (!PonTexto(t, f, reemplazo, tras)) return n == 0 ? -1 : n;
    ++n;
  }
  return n;
}
