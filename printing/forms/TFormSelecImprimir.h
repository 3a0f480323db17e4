// The print selection dialog (FormSelecImprimir): which timetables of the solution
// window's view are printed, how they are drawn, and on which paper. OK checks every
// value first and only then stores the options and the paper in the view's cell layout;
// the launcher then takes the selection from Seleccion.
#pragma once

#include <QDialog>

#include "printing/SeleccionImpresion.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormSelecImprimir : public QDialog {
  Q_OBJECT
 public:
  // vista: the solution window's active view (1 Prof., 2 Grupo, 3 Aula, 4 Profes.,
  // 5 Grupos, 6 Aulas); config: that view's cell layout (null: a fresh one of defaults).
  TFormSelecImprimir(QWidget* parent, int vista, TConfigCelda* config);

  void FormCreate(int vista);
  // A new paper row or orientation: the width and height of the row in that orientation.
  void CBTamPapelChange();
  // A click on an orientation item: a named paper's size in that orientation; the user's
  // own size (row 0) turned when the other orientation is chosen, kept when the same one.
  void OrientacionPulsada(int orientacion);
  // A width or height typed, judged when its edit ends: a size that is a named paper's
  // selects that paper (and the orientation that gives it), any other the list's
  // "Definido por el usuario" (row 0); the sizes typed are kept.
  void TamanoTecleado();
  // Reads and checks; on success stores into the layout and closes with 1.
  void BOKClick();

  // The selection read by the last accepted OK.
  TSeleccionImpresion Seleccion;

  QCheckBox* CBHorActual = nullptr;
  QLabel* LDesde = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLabel* Lhasta = nullptr;
  QLineEdit* EdHasta = nullptr;
  QLabel* LabAbrev = nullptr;
  QLineEdit* EdAbrevHorarios = nullptr;
  QLabel* LDepart = nullptr;
  QComboBox* EdDepart = nullptr;
  QCheckBox* CBBorrador = nullptr;
  QCheckBox* CBColor = nullptr;
  QCheckBox* CBLineas = nullptr;
  QCheckBox* CBComentarios = nullptr;
  QCheckBox* CBListaProf = nullptr;
  QCheckBox* CBUnoSolo = nullptr;
  QCheckBox* CBAjustarCeldas = nullptr;
  QGroupBox* GBPapel = nullptr;
  QLabel* LTamPapel = nullptr;
  QComboBox* CBTamPapel = nullptr;
  QLabel* LAncho = nullptr;
  QLineEdit* EditAncho = nullptr;
  QLabel* LAlto = nullptr;
  QLineEdit* EditAlto = nullptr;
  QLabel* LColumnas = nullptr;
  QLineEdit* EditColumnas = nullptr;
  QGroupBox* RGOrienta = nullptr;
  QRadioButton* RBVertical = nullptr;
  QRadioButton* RBHorizontal = nullptr;
  QLabel* DibujoVertical = nullptr;  // the pictures beside the orientation items
  QLabel* DibujoHorizontal = nullptr;
  QGroupBox* GBMargenes = nullptr;
  QLabel* LSuperior = nullptr;
  QLineEdit* EditMargenSup = nullptr;
  QLabel* LInferior = nullptr;
  QLineEdit* EditMargenInf = nullptr;
  QLabel* LIzquierdo = nullptr;
  QLineEdit* EditMargenIzq = nullptr;
  QLabel* LDerecho = nullptr;
  QLineEdit* EditMargenDer = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 private:
  TConfigCelda* config_;
  TConfigCelda propia_{};
  int vista_ = 0;
  int orientacion_ = 0;  // the orientation the sizes shown are in

 protected:
  // The caption from its base once the dialog is translated.
  void showEvent(QShowEvent* e) override;
};
