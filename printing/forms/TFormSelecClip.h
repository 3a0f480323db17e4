// The clipboard selection dialog (FormSelecClip): which timetables of the solution
// window's view go to the clipboard, and which headers and marks the text carries.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormSelecClip : public QDialog {
  Q_OBJECT
 public:
  // vista: the solution window's active view (1 Prof., 2 Grupo, 3 Aula, 4 Profes.,
  // 5 Grupos, 6 Aulas; anything else names none).
  explicit TFormSelecClip(QWidget* parent = nullptr, int vista = 0);

  // Builds the title from the view and shows the department only for the teacher views.
  void FormCreate(int vista);
  // Checking the marks box clears the identifier and both header boxes.
  void CBMarcasClick();

  QCheckBox* CBHorActual = nullptr;
  QLabel* LDesde = nullptr;
  QLineEdit* EdDesde = nullptr;
  QLabel* Lhasta = nullptr;
  QLineEdit* EdHasta = nullptr;
  QLabel* LAbrev = nullptr;
  QLineEdit* EdAbrevHorarios = nullptr;
  QLabel* LDepart = nullptr;
  QComboBox* EdDepart = nullptr;
  QCheckBox* CBMarcas = nullptr;
  QCheckBox* CBIdent = nullptr;
  QCheckBox* CBDias = nullptr;
  QCheckBox* CBHoras = nullptr;
  QLabel* LTexto = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 protected:
  // The caption from its base once the dialog is translated.
  void showEvent(QShowEvent* e) override;
};
