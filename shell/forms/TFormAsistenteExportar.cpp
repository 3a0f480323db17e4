/*
 * Sets up the shared exchange assistant for export: its title, size and closing hint. It then
 * tells the logic whether the tables were written. MuestraAsistenteExportar builds the dialog on
 * the stack, lets the caller translate it and runs it modally.
 */
#include "shell/forms/TFormAsistenteExportar.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/QtText.h"

TFormAsistenteExportar::TFormAsistenteExportar(QWidget* owner, bool exportado,
                                               TEntornoIntercambio entorno)
    : TFormAsistenteIntercambio(TDireccionAsistente::Exportar, owner, std::move(entorno)) {
  setObjectName(QStringLiteral("FormAsistenteExportar"));
  setWindowTitle(plat::toQString("Asistente para exportar"));
  setFixedSize(634, 351);
  LTexto11->setText(
      plat::toQString("Despu\xE9s de efectuar este proceso, es necesario que importe desde su "
                      "programa de gesti\xF3n."));
  LTitulo->setText(plat::toQString("Asistente para exportar "));
  BCerrar->setText(plat::toQString("&Cerrar"));
  // This runs after the shared constructor has already shown the first page.
  Logica().PonExportado(exportado);
}

void MuestraAsistenteExportar(QWidget* owner, bool exportado,
                              const std::function<void(QWidget*)>& traduce) {
  TFormAsistenteExportar asistente(owner, exportado);
  if (traduce) traduce(&asistente);
  asistente.exec();
}
