// The dialog "FormAnadirGrupo" (Añadir grupo): a group and its subject lines made from a
// level/course of a template. The template and level are chosen at the top, the turn and
// group letter give the abbreviation, the optional subjects are moved into the group's
// list, and "3 - Crear grupo" writes the working tables (GrupoDesdePlantilla). The data
// window reads them back after the dialog closes.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "dataentry/AnadirGrupo.h"
#include "platform/Table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class ModeloRejilla;
class NavegadorDatos;
class RejillaDatos;

class TFormAnadirGrupo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAnadirGrupo(QWidget* owner = nullptr);
  ~TFormAnadirGrupo() override;

  QComboBox *cbPlantillas = nullptr, *wwDBLookupComboNivCur = nullptr;
  QLabel* lnivelcur = nullptr;
  QLineEdit *EdTurno = nullptr, *EdGrupo = nullptr, *EdAbrev = nullptr;
  QPushButton *BCrearGrupo = nullptr, *BSalir = nullptr;
  QTableWidget* SGOptativas = nullptr;
  QToolButton *SBDer = nullptr, *SBDerTodo = nullptr, *SBIzq = nullptr, *SIzqTodo = nullptr;
  RejillaDatos* DBGridAsigGrup = nullptr;
  QTableView* wwDBGridGrupos = nullptr;
  NavegadorDatos *wwDBNavigator1 = nullptr, *wwDBNavigator2 = nullptr;

  std::string AbrevGrupo;
  std::string NivCurGrupo;
  GrupoDesdePlantilla& Datos() { return datos_; }
  // The groups list's own cursor over grup.DBF (N order).
  plat::Cursor TablaGrup2;

  void cbPlantillasChange(const QString& texto);
  void wwDBLookupComboNivCurChange();
  void EdGrupoChange();
  void EdAbrevChange();
  void SBDerClick();
  void SBDerTodoClick();
  void SBIzqClick();
  void SIzqTodoClick();
  void BCrearGrupoClick();
  void wwDBGridGruposRowChanged();
  void TraducirTitulos();

 private:
  void MostrarAsignaturas();
  void LlenaOptativas();
  void LlenaNiveles();
  std::string NivCurElegido() const;
  void AjustaListaNiveles();
  std::string NivelElegido(const char* campo) const;

  GrupoDesdePlantilla datos_;
  std::vector<std::string> lista_;
  std::string abierta_;  // the template whose tables are open, "" none
  ModeloRejilla *modeloLista_ = nullptr, *modeloGrupos_ = nullptr;
  bool cambiando_ = false;
  // The row of "Grupos creados" whose group the edits show (none once they are typed in),
  // and the list being filled anew (no row change of the user's).
  plat::Bookmark grupoMostrado_;
  bool recargandoGrupos_ = false;
  std::vector<plat::DeclaredField> declaradosLista_;
};
