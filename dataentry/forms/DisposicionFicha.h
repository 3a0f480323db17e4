#pragma once

#include <QWidget>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;

// The parts of a record page whose rows follow the width they are given: laid out in as few
// rows as that width takes, and again after every resize. Their least width is that of their
// narrowest arrangement (the splitters round them size them as before); their height that of
// the arrangement they show.
class DisposicionPorAncho : public QWidget {
 public:
  explicit DisposicionPorAncho(QWidget* padre = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // The arrangement for this width (0 the narrowest), its least width, and its placing.
  virtual int DisposicionPara(int ancho) const = 0;
  virtual int AnchoMinimo() const = 0;
  virtual void Coloca(int disposicion) = 0;
  // Laid out for the widget's width as it is (afresh when its parts changed).
  void Disponer(bool rehacer = false);
  void resizeEvent(QResizeEvent* e) override;
  QGridLayout* Rejilla() const { return rejilla_; }

 private:
  QGridLayout* rejilla_;
  int disposicion_ = -1;
};

// The navigator, the sort buttons and the add button: on one row when it takes them, else
// the sort buttons on a row of their own below.
class CabeceraFicha : public DisposicionPorAncho {
 public:
  CabeceraFicha(QWidget* navegador, QWidget* orden, QWidget* anadir, QWidget* padre = nullptr);

 protected:
  int DisposicionPara(int ancho) const override;
  int AnchoMinimo() const override;
  void Coloca(int disposicion) override;

 private:
  QWidget* navegador_;
  QWidget* orden_;
  QWidget* anadir_;
};

// The record's boxes, each after its caption, in columns that line up from row to row: three
// a row at least, more when the width holds them and that saves a row.
class CajasFicha : public DisposicionPorAncho {
 public:
  explicit CajasFicha(QWidget* padre = nullptr);
  // A box and its caption, in the order the user goes through them.
  void Anade(QLabel* etiqueta, QWidget* caja);
  int Columnas() const { return columnas_; }
  // Every box the user is not typing into shows its text from its start (after the record
  // changed: a text that did not change keeps the cursor its setting left at the end).
  void MuestraDesdeElPrincipio();

 protected:
  int DisposicionPara(int ancho) const override;
  int AnchoMinimo() const override;
  void Coloca(int disposicion) override;
  void changeEvent(QEvent* e) override;

 private:
  // How wide `columnas` pairs a row need at least.
  int AnchoDe(int columnas) const;
  std::vector<std::pair<QLabel*, QWidget*>> campos_;
  int columnas_ = 0;
};
