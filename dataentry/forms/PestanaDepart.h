// The departments tab of the data window: one department at a time, its teachers and
// its plan lines, the totals, "Crear Asignaturas", the marking of all lines and the
// exchange with the department's own program.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/Table.h"

class QFileDialog;
class QLabel;
class QPushButton;
class QTableWidget;
class RejillaDatos;
class TMarcoDatos;
class NavegadorDatos;

class PestanaDepart : public QWidget {
  Q_OBJECT
 public:
  // rejilla: the plan grid over AsigDepart.DBF, made by the data window.
  PestanaDepart(TMarcoDatos& marco, RejillaDatos* rejilla, QWidget* parent = nullptr);
  ~PestanaDepart() override;

  // The tab is shown: the current department's teachers and lines.
  void Mostrar();
  // The department of the current row of Depart.dbf ("" when none).
  std::string Departamento() const;

  void CrearAsignaturas();
  void Exportar();
  void Importar();
  void MarcarTodas(bool marca);
  // The folder dialog of the exchange, as export and import show it: it opens where the
  // last export went or the last import came from, at first in the program folder.
  std::unique_ptr<QFileDialog> DialogoCarpeta(const QString& titulo);
  // The focus entering and leaving the plan grid (its cell editors are part of it).
  void DBGridAsigDepartEnter();
  void DBGridAsigDepartExit();

  QLabel *LDepartDepart2 = nullptr, *LNumProfDepart2 = nullptr, *LTotalHorasDepart2 = nullptr;
  QPushButton *BCrearAsignaturas = nullptr, *BExportarDepart = nullptr, *BImportarDepart = nullptr,
              *BMarcarDepart = nullptr, *BDesmarcarDepart = nullptr;
  QTableWidget* DBGridProfesDepart = nullptr;
  NavegadorDatos* wwDBNavigator4 = nullptr;
  RejillaDatos* DBGridAsigDepart = nullptr;

 private:
  bool Visible() const;
  // An edit still open in the plan grid is stored first.
  void Confirma();
  void Repinta();
  // Another department became current: both lists follow it.
  void DepartCambiado();
  void Filtra();
  void Totales(bool escribeFilas = true);
  void TotalesLuego();
  // The hours label after an edit of the grid; the rows are only read.
  void TotalHoras();
  // A folder from the folder dialog, "" when cancelled.
  std::string EligeCarpeta(const QString& titulo);
  // The department's first plan row, numbered 1, when it has none.
  void PrimeraFila();
  // "Crear Asignaturas" refused: the errors list shows the plan's rows, the first fault
  // current, and a message names it.
  void Rechazado();

  TMarcoDatos& marco_;
  plat::Cursor::ListenerId escuchaDepart_ = -1, escuchaPlan_ = -1;
  QMetaObject::Connection foco_;
  bool enRejilla_ = false;  // the focus last stood in the plan grid, within the main window
  // The department the plan and the header were last filtered for; none when the tab is
  // shown anew (a department may have any name, even a blank one).
  std::optional<std::string> departFiltrado_;
  bool ocupado_ = false;
  bool totalesPendientes_ = false;
};
