// The connection distribution (FormDistriConex): a side window of the data window's
// connections tab (docked through VentanaLateral.h) that shows how the sessions of one
// connection lie over the week's time units and lets the user give them their first
// distribution, step to another one, exchange them by level, drag them, fix the
// connection and choose its colours. The work lies in dataentry/DistriConex.h.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "dataentry/DistriConex.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TRejillaDistribucion;

class TFormDistriConex;
// The window while it exists (null otherwise).
extern TFormDistriConex* FormDistriConex;

class TFormDistriConex : public QWidget {
  Q_OBJECT
 public:
  explicit TFormDistriConex(QWidget* parent = nullptr);
  ~TFormDistriConex() override;

  void MostrarConexion(int32_t n);
  void MostrarDiaHora();
  // The colour sample: background (as stored), brush style index and text colour; a
  // negative colour leaves that part as it was.
  void PonMuestra(int32_t fondo, int estilo, int32_t letra);

  void BActDistribSesClick();
  void BOtraClick();
  void BOtra2Click();
  void CBFijarConexClick();
  void BColorConexClick();

  TDistriConex& Estado() { return estado_; }

  // What the window asks of the data window that made it: after a first distribution, the
  // current connections row shown again and the filter command disabled; after the colour
  // dialog, the connections grid repainted; the translation of the colour dialog.
  std::function<void()> TrasPrimeraDistribucion;
  std::function<void()> TrasColor;
  std::function<void(QWidget*)> Traducir;

  QWidget* Panel6 = nullptr;
  QScrollArea* Desplazamiento = nullptr;
  TRejillaDistribucion* DGConex = nullptr;
  QFrame* Draw3D8 = nullptr;
  QPushButton* BColorConex = nullptr;
  QFrame* Panel3 = nullptr;
  QLabel* ShapeMuestraConex = nullptr;
  QLabel* LMuestraConex = nullptr;
  QLabel* ShapeMuestraSolidoConex = nullptr;
  QLabel* LMuestraSolidoConex = nullptr;
  QLabel* LDistribucion = nullptr;
  QPushButton* BActDistribSes = nullptr;
  QPushButton* BOtra = nullptr;
  QPushButton* BOtra2 = nullptr;
  QCheckBox* CBFijarConex = nullptr;
  QLabel* LDiaHora = nullptr;

 private:
  void Dimensiona();
  void PintaMuestra();
  void Pulsada(int x, int y);
  void Soltada(int columna);

  TDistriConex estado_;
  int32_t fondo_ = 0xFFFFFF;
  int estilo_ = 0;
  int32_t letra_ = 0;
};
