/*
 * Shows a wait cursor while a report run lasts and, for more than PaginasSinDialogo pages, a
 * window-modal progress dialog. Avance gives the run a callback that moves the dialog and reports
 * whether Cancel was pressed. The destructor deletes the dialog and restores the cursor, so the
 * object must outlive every use of that callback.
 */
#include "printing/forms/ProgresoInforme.h"

#include <QApplication>
#include <QProgressDialog>

#include "model/Mensajes.h"
#include "platform/qt/QtText.h"

std::function<void(QProgressDialog&, int)> TProgresoInforme::AlAvanzar;

TProgresoInforme::TProgresoInforme(QWidget* padre, const QString& texto, int paginas) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // With 5 pages or fewer, dialogo_ stays null and the callback returns true until cancelled.
  if (paginas <= PaginasSinDialogo) return;
  char buf[100];
  dialogo_ = new QProgressDialog(
      texto, plat::toQString(TextoMensaje("SCancelar", "Cancelar", buf, sizeof buf)), 0, paginas,
      padre);
  dialogo_->setObjectName(QStringLiteral("FormProgresoInforme"));
  dialogo_->setWindowModality(Qt::WindowModal);
  dialogo_->setMinimumDuration(0);
  // With both off, the dialog stays open at the last page until the destructor deletes it.
  dialogo_->setAutoClose(false);
  dialogo_->setAutoReset(false);
  dialogo_->setValue(0);
}

TProgresoInforme::~TProgresoInforme() {
  // If the parent already destroyed the dialog, QPointer yields null and the delete does nothing.
  delete dialogo_.data();
  QApplication::restoreOverrideCursor();
}

TAvanceInforme TProgresoInforme::Avance() {
  return [this](int hechas, int /*total*/) {
    if (cancelado_) return false;
    if (!dialogo_) return true;
    // A window-modal dialog takes the events (and the Cancel click) as its value moves.
    dialogo_->setValue(hechas);
    if (AlAvanzar) AlAvanzar(*dialogo_, hechas);
    // Once true, the flag sticks: later calls return false at once without touching the dialog.
    cancelado_ = dialogo_->wasCanceled();
    return !cancelado_;
  };
}
