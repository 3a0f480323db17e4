// "Buscar": the find and replace window of the data window. It searches the column
// selected in the grid of the shown tab (shown after "Buscar por"), in the table of that
// tab, at the moment of each click; after a search that reached the end it says whether
// the column holds the text at all. It stays over the main window and closing it only
// hides it. Its texts that are no captions follow the language file's keys (TraduceTextos).
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "dataentry/Busqueda.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat {
class Cursor;
}

class TFormBuscar : public QWidget {
  Q_OBJECT

 public:
  // Where the window searches: the table and the field of the selected column (none when
  // the shown tab has no grid), what it does after storing an edit, and how the grid
  // shows the row reached.
  struct Destino {
    plat::Cursor* tabla = nullptr;
    std::string campo;
  };
  struct Enlace {
    std::function<Destino()> destino;
    TrasEdicion trasEdicion;
    std::function<void(const std::string& campo)> mostrar;
  };

  explicit TFormBuscar(QWidget* owner = nullptr, Enlace enlace = {});

  QLabel* LBuscarPor = nullptr;
  QLabel* LCampoBuscado = nullptr;
  QLabel* LBuscar = nullptr;
  QLineEdit* TextoBuscar = nullptr;
  QLabel* LReemplazar = nullptr;
  QLineEdit* TextoReemplazar = nullptr;
  QCheckBox* CBPalabraCompleta = nullptr;
  QCheckBox* CBMayoMin = nullptr;
  QGroupBox* RBDireccion = nullptr;
  QRadioButton* RBAdelante = nullptr;
  QRadioButton* RBAtras = nullptr;
  QPushButton* BBusca = nullptr;
  QPushButton* BReemplazar = nullptr;
  QPushButton* BReemplazaTodo = nullptr;
  QLabel* LResultado = nullptr;

  void TraduceTextos();
  // The title of the column searched.
  void PonCampoBuscado(const QString& titulo);

  int BuscarSiguiente();
  void BBuscaClick();
  void BReemplazarClick();
  void ReemplazaTodo0Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  OpcionesBusqueda Opciones() const;
  void FinalLista();

  Enlace enlace_;
};
