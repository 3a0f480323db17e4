// The progress of a run over a report's pages (printing, saving): the wait cursor while
// it lasts and, for more than a few pages, a progress dialog whose Cancel stops the run.
#pragma once

#include <QPointer>
#include <QString>

#include "printing/forms/PintaInforme.h"

class QProgressDialog;
class QWidget;

class TProgresoInforme {
 public:
  // Runs up to this many pages show only the wait cursor.
  static constexpr int PaginasSinDialogo = 5;

  TProgresoInforme(QWidget* padre, const QString& texto, int paginas);
  ~TProgresoInforme();
  TProgresoInforme(const TProgresoInforme&) = delete;
  TProgresoInforme& operator=(const TProgresoInforme&) = delete;

  // What the run calls after each page: false once the user pressed Cancel.
  TAvanceInforme Avance();
  bool Cancelado() const { return cancelado_; }

 private:
  QPointer<QProgressDialog> dialogo_;
  bool cancelado_ = false;
};
