// A clock of the generation window in timer mode: the elapsed time on a dial with an
// hour, a minute and a second hand, its reading beneath (painted by PintaReloj).
#pragma once

#include <QString>
#include <QWidget>

class TRelojGenerar : public QWidget {
  Q_OBJECT
 public:
  TRelojGenerar(QWidget* padre, const char* nombre);

  // The elapsed time shown, in seconds.
  void PonSegundos(double segundos);
  double Segundos() const { return segundos_; }
  // The reading "hh:mm:ss".
  QString text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  double segundos_ = 0;
};
