// The change-set view "Cambios": one small weekly grid for every teacher, group and room
// that the moves of the current change set touch, each cell coloured when a moved block
// leaves it (lime), arrives in it (aqua) or both (yellow), showing what the cell holds
// after the change.
#pragma once

#include <QDialog>
#include <QWidget>
#include <vector>

#include "engine/VerCambios.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

// Paints one entity's grid of a change set; needs no widget (tests paint into images).
class TPintorCambio {
 public:
  static int AnchoRejilla();
  static int AltoRejilla();
  // The grid of the entity for the row of Combinaciones, at (0, 0).
  static void Pinta(QPainter& p, TTablaCambio tabla, int entidad, int fila);
};

// One grid; its Tag is 1000, 2000 or 3000 plus the entity's index.
class TRejillaCambio : public QWidget {
  Q_OBJECT
 public:
  TRejillaCambio(TTablaCambio tabla, int entidad, QWidget* parent);
  int Tag() const { return static_cast<int>(tabla_) * 1000 + entidad_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TTablaCambio tabla_;
  int entidad_;
};

class TFormVerCambios : public QDialog {
  Q_OBJECT

 public:
  enum TOrigen { DesdeInforme = 1, DesdeLista = 2 };  // the Tag
  static constexpr int ResultadoPoner = 1;
  static constexpr int ResultadoNoPoner = 2;
  static constexpr int ResultadoAlto = 3;
  static constexpr int ResultadoDesplazadas = 6;

  TFormVerCambios(QWidget* owner, TOrigen tag);

  QTabWidget* PageControl1 = nullptr;
  QScrollArea *ScrollBoxProfes = nullptr, *ScrollBoxGrupos = nullptr, *ScrollBoxAulas = nullptr;
  QLabel *LCombinaciones = nullptr, *LNCombinaciones = nullptr, *LActual = nullptr,
         *LNActual = nullptr;
  QPushButton *BPoner = nullptr, *BCancel = nullptr, *BAlto = nullptr, *BPonerDesplazadas = nullptr,
              *BPrimera = nullptr, *BAnterior = nullptr, *BSiguiente = nullptr, *BUltima = nullptr;

  void Actualiza();
  void FormResize();
  void BPrimeraClick();
  void BAnteriorClick();
  void BSiguienteClick();
  void BUltimaClick();

  // The grids of one kind, in list order.
  std::vector<TRejillaCambio*> Rejillas(TTablaCambio tabla) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct TLista {
    QWidget* contenido = nullptr;
    std::vector<TRejillaCambio*> rejillas;
    std::vector<QLabel*> titulos;
  };
  TLista listas_[3];
  TOrigen tag_;
};
