// The search dialog of a navigator: the rows of its table in a list ordered by the field
// searched, a choice of that field ("Buscar por") and the characters typed ("Buscar
// caracteres"), which take the list to the first row that starts with them. Accepted, the
// navigator's table moves to the row chosen; cancelled, nothing moves. Its caption and
// its labels come from the language file.
#pragma once

#include <QDialog>
#include <string>

#include "platform/Table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct BusquedaNav;
namespace plat {
class TableModel;
}

class DialogoBusqueda : public QDialog {
  Q_OBJECT
 public:
  DialogoBusqueda(const BusquedaNav& busqueda, plat::Cursor& tabla, QWidget* parent = nullptr);
  ~DialogoBusqueda() override;

  QLabel *LBuscarPor = nullptr, *LBuscarCar = nullptr;
  QComboBox* CBBuscarPor = nullptr;
  QLineEdit* EdBuscar = nullptr;
  QTableView* RejillaBusqueda = nullptr;
  QPushButton *BAceptar = nullptr, *BCancelar = nullptr;

  // The field searched now.
  std::string CampoBuscado() const;
  // The row the list is on (a mark on the table's file); invalid when the list is empty.
  plat::Bookmark Elegida() const;
  // The list's cursor (its order and current row).
  const plat::Cursor& Lista() const { return lista_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void PorCampo(int indice);
  void Busca(const QString& texto);
  void Muestra();
  void AjustaAncho();

  plat::Cursor lista_;
  plat::TableModel* modelo_ = nullptr;
  std::vector<std::string> campos_;
  bool enTodas_ = false;
};
