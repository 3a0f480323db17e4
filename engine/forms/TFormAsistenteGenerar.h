// The generation assistant "Asistente para generar horarios": the action (what to place
// or move, with how many sessions each concerns) on its first page, the strength on its
// second, and then the generator in the matching mode.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "engine/AsistenteGenerar.h"
#include "engine/forms/TFormGenerar.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The captions of the seven counted actions as the window has them when constructed
// (before its translation): counts and descriptions are appended to them.
extern QString TextosBaseAcciones[7];

class TFormAsistenteGenerar : public QDialog {
  Q_OBJECT

 public:
  // Runs the generator: by default AbreVentanaGenerar with the assistant's choice.
  using TGenerador = std::function<void(std::string_view modo, const TEleccionAsistente&)>;

  explicit TFormAsistenteGenerar(QWidget* owner = nullptr, TServiciosGenerar servicios = {},
                                 TGenerador generador = {});

  // 1 from the menu, 2 to preselect placing the current session, 3 to preselect moving it.
  int Tag = 1;
  int Paso = 1;

  QWidget* Draw3Dbajo = nullptr;
  QLabel* LTitulo = nullptr;
  QPushButton *BAyuda = nullptr, *BCerrar = nullptr, *BAnterior = nullptr, *BSiguiente = nullptr;
  QWidget* Draw3D1 = nullptr;
  QRadioButton *RBPonerTodas = nullptr, *RBPonerNoColocadas = nullptr, *RBPonerEditada = nullptr,
               *RBPonerActual = nullptr, *RBMoverNoCondic = nullptr, *RBMoverMarcadas = nullptr,
               *RBMoverEditada = nullptr, *RBMoverActual = nullptr;
  QWidget* Draw3D2 = nullptr;
  QRadioButton *RBPrueba = nullptr, *RBMedia1 = nullptr, *RBMedia2 = nullptr, *RBAlta = nullptr;
  QCheckBox* CBMostrarCambios = nullptr;

  void FormActivate();
  void BAnteriorClick();
  void BSiguienteClick();
  void BCerrarClick();
  void MuestraPaso();

  // The radio button of an action, and the first checked action.
  QRadioButton* Boton(TAccionAsistente accion) const;
  TAccionAsistente AccionElegida() const;
  TEleccionAsistente Eleccion() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Ejecuta();

  TServiciosGenerar servicios_;
  TGenerador generador_;
};

// TMainForm::MAsistenteGenerarClick: the assistant with its Tag (2 or 3 from the solution
// window's pop-up items), translated, shown modally and freed.
void AbreAsistenteGenerar(QWidget* owner, int tag = 1, const TServiciosGenerar& servicios = {});
