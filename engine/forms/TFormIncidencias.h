// The incidents list "Incidencias en la generación": the rows the last run wrote into
// Inciden.dbf, shown after the generation window has closed, with a print button.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
struct TServiciosGenerar;
namespace plat {
class Cursor;
class TableModel;
}  // namespace plat

class TFormIncidencias : public QDialog {
  Q_OBJECT

 public:
  explicit TFormIncidencias(QWidget* owner = nullptr, const TServiciosGenerar* servicios = nullptr);
  ~TFormIncidencias() override;

  QLabel* LDurante = nullptr;
  QPushButton* BImprimir = nullptr;
  QPushButton* BCerrar = nullptr;
  QTableView* DBGrid1 = nullptr;

  void BImprimirClick();
  // The form's own table on Inciden.dbf (index NASIG); open while the form exists.
  plat::Cursor& Tabla() { return *tabla_; }

 private:
  const TServiciosGenerar* servicios_;
  std::unique_ptr<plat::Cursor> tabla_;
  plat::TableModel* modelo_ = nullptr;
};

// The window while it is shown, null otherwise (the print command looks at it).
extern TFormIncidencias* FormIncidencias;

// Shows the list modally when Inciden.dbf holds rows; nothing otherwise.
void MuestraIncidencias(QWidget* owner, const TServiciosGenerar& servicios);
