/*
 * Sets up the shared exchange assistant for import, with its title, size and hint, and preselects
 * the first source. MuestraAsistenteImportar runs it modally on the stack and returns the logic's
 * Tag after exec ends, while the dialog still exists.
 */
#include "shell/forms/TFormAsistenteImportarDatos.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/QtText.h"

TFormAsistenteImportarDatos::TFormAsistenteImportarDatos(QWidget* owner,
                                                         TEntornoIntercambio entorno)
    : TFormAsistenteIntercambio(TDireccionAsistente::Importar, owner, std::move(entorno)) {
  setObjectName(QStringLiteral("FormAsistenteImportarDatos"));
  setWindowTitle(plat::toQString("Asistente para importar datos"));
  setFixedSize(731, 361);
  LTexto11->setText(plat::toQString(
      "Antes de efectuar este proceso, es necesario que exporte desde su programa de gesti\xF3n."));
  LTitulo->setText(plat::toQString("Asistente para importar datos"));
  SetItemIndex(0);
}

int MuestraAsistenteImportar(QWidget* owner, const std::function<void(QWidget*)>& traduce) {
  TFormAsistenteImportarDatos asistente(owner);
  if (traduce) traduce(&asistente);
  asistente.exec();
  return asistente.Tag();
}
