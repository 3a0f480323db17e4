// "Buscar": the find and replace window of the data window. It searches the column
// selected in the grid of the shown tab (shown after "Buscar por"), in the table of that
// tab, at the moment of each click; after a search that reached the end it says whether
// the column holds the text at all. A new search (the window shown, or another text,
// column, option or row) starts on the current row; a repeated one goes on after the row
// it found. It stays over the main window; closing it (or Escape) only hides it. Its texts that are
// no captions follow the language file's keys (TraduceTextos).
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
    // The rows whose field the grid does not let the user change.
    FilaFija fija;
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
  // The next search starts on the current row.
  void NuevaBusqueda() { ultima_.valida = false; }
  // Takes the keyboard: the window activated, its text to search focused and selected,
  // so that every key typed goes into it and replaces the last search.
  void TomaElTeclado();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  OpcionesBusqueda Opciones() const;
  void FinalLista();
  // Tells that rows matched but may not change, and were left as they are.
  void AvisaFijas(const Destino& d, int filas);
  void AjustaTamano();

  // Where the last search left the table: a search that starts there again goes on after
  // that row.
  struct Ultima {
    bool valida = false;
    const plat::Cursor* tabla = nullptr;
    std::string campo, texto;
    int posicion = -1;
  };
  Ultima ultima_;
  Enlace enlace_;
};
