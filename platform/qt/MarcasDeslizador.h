// The numbers under a horizontal slider's stops: one label per value, each centred under
// the place the slider's handle takes for that value, kept there as the slider resizes.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QSlider;

namespace plat {

class MarcasDeslizador : public QWidget {
 public:
  // One label per value of the slider's range, named base + the value.
  MarcasDeslizador(QSlider* deslizador, const QString& base, QWidget* padre);

  // The x, in this widget, of the handle's centre at value v.
  int CentroValor(int v) const;
  const std::vector<QLabel*>& Etiquetas() const { return etiquetas_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Coloca();

  QSlider* deslizador_;
  std::vector<QLabel*> etiquetas_;
};

}  // namespace plat
