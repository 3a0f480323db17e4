/*
 * Keeps a dialog's caption as two dynamic properties, the base and the view's word, so that
 * CompletaTituloSeleccion can rebuild it later from whatever base the dialog then holds.
 */
#include "printing/forms/TituloSeleccion.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kBase = "tavimeroTituloBase";
const char* const kPalabra = "tavimeroPalabraVista";

QString BaseDisenada() {
  return QStringLiteral("Selección");
}

}  // namespace

void PonTituloSeleccion(QWidget* dialogo, int vista) {
  static const char* const palabras[] = {"",
                                         " de profesores",
                                         " de grupos",
                                         " de horarios de aulas",
                                         " de horarios de profesores",
                                         " de horarios de grupos",
                                         " de horarios de aulas"};
  // A view outside 1 to 6 gives no word, so the caption is the bare base; view 2 gives "Selección
  // de grupos".
  const char* palabra = vista >= 1 && vista <= 6 ? palabras[vista] : "";
  dialogo->setProperty(kBase, BaseDisenada());
  dialogo->setProperty(kPalabra, QString::fromUtf8(palabra));
  CompletaTituloSeleccion(dialogo);
}

void CompletaTituloSeleccion(QWidget* dialogo) {
  const QString base = dialogo->property(kBase).toString();
  // The word is added only while the base still equals the designed Spanish text; any other base
  // is the whole caption.
  dialogo->setWindowTitle(base == BaseDisenada() ? base + dialogo->property(kPalabra).toString()
                                                 : base);
}
