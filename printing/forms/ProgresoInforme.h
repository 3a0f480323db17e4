// The progress of a run over a report's pages (printing, saving): the wait cursor while
// it lasts and, for more than a few pages, a progress dialog whose Cancel stops the run.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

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
  // Told at each page the dialog shows (the dialog, pages done), before Cancel is looked
  // at: tests press Cancel here at the page they choose instead of racing a timer. The
  // program leaves it empty.
  static std::function<void(QProgressDialog&, int hechas)> AlAvanzar;
  bool Cancelado() const { return cancelado_; }

 private:
  QPointer<QProgressDialog> dialogo_;
  bool cancelado_ = false;
};
