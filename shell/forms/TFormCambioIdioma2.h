// The language chooser and editor "Cambio de idioma": picks the language of the whole
// program among the language files of the program folder and edits the texts of any
// section of the current file row by row; a row can be restored from the untouched copy
// (<language>.INI). Every change reaches the open windows at once.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The section whose rows the editor shows (empty at program start; kept between uses).
extern std::string SeccionActual;

class TFormCambioIdioma2 : public QDialog {
  Q_OBJECT

 public:
  // retraduce: the main window's part of a change: itself, its data window and its
  // active solution window translated again.
  explicit TFormCambioIdioma2(QWidget* owner = nullptr, std::function<void()> retraduce = {});

  QWidget* PanelSuperior = nullptr;
  QLabel *LIdiomaActual = nullptr, *labIdioma = nullptr, *LParaCambiar = nullptr,
         *LSelecSeccion = nullptr;
  QComboBox *ComboBoxIdiomas = nullptr, *ComboBoxSecciones = nullptr;
  QPushButton *BRecuperar = nullptr, *BSalir = nullptr;
  QTableWidget* ValueListEditor1 = nullptr;

  void FormCreate();
  void ComboBoxIdiomasChange();
  void ComboBoxSeccionesChange();
  void BRecuperarClick();
  void BSalirClick();
  // Writes every row of the grid into SeccionActual of the language file and translates
  // the dialog, the open windows and the message texts again.
  void AplicaCambios();

 private:
  void PonTitulos();
  void LlenaSecciones();
  std::function<void()> retraduce_;
  bool cambiando_ = false;
};

// The menu command: the dialog translated and shown modally, freed when it closes.
void MuestraFormCambioIdioma2(QWidget* owner, std::function<void()> retraduce);
