// Buttons that may be given less width than their caption: the caption then shows its
// beginning and "…" (a centred caption would be cut at both ends), and the whole caption
// is the button's tip.
#pragma once

#include <QPushButton>
#include <QToolButton>

namespace plat {

class BotonCortado : public QPushButton {
 public:
  explicit BotonCortado(const QString& texto, QWidget* padre = nullptr);
  // The caption as the button draws it.
  QString TextoMostrado() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  // The whole caption as the tip while it is cut (a tip of the button's own stays).
  void PonPista();
  // Whether the tip is ours, to be taken back when the caption fits again.
  bool pistaPropia_ = false;
};

// The same of a tool button (a caption without icon).
class BotonHerramientaCortado : public QToolButton {
 public:
  explicit BotonHerramientaCortado(QWidget* padre = nullptr);
  QString TextoMostrado() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void PonPista();
  bool pistaPropia_ = false;
};

}  // namespace plat
