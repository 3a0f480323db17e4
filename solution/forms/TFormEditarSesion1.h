// The session editor "Editar" (FormEditarSesion1): the held session with its subject line
// and the grid of its connection, its reassignment, stepping to another session or
// searching one, breaking it into one-piece blocks; and the page "Texto libre" that
// writes the free text of the cell it was opened on. Modal, made for one use.
#pragma once

#include <QDialog>
#include <string>

#include "model/Modelo.h"
#include "platform/Table.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TRejillaDistribucion;
class TModeloLineasEdicion;

class TFormEditarSesion1 : public QDialog {
  Q_OBJECT
 public:
  explicit TFormEditarSesion1(QWidget* parent = nullptr);
  // FormDestroy: the subject-line table is closed.
  ~TFormEditarSesion1() override;

  // The cell the dialog was opened on, set by the opener: entity table and index, day and
  // half-hour of the day.
  const TEntidad* Entidades = nullptr;
  int Entidad = 0;
  int Dia = 0;
  int MediaHora = 0;

  // The piece the page "Sesión" describes (-1 none).
  int PiezaMostrada() const { return mostrada_; }

  // Activation: the tables, the held session or free text, the subject-line grid and the
  // distribution grid; then the texts set in code.
  void Inicia();
  void TraduceTextos();
  void MuestraSesion();
  void MuestraTexto();

  // Handlers (the buttons call them).
  void BOtraSesionClick();
  void BOtraAsigClick();  // "&Buscar Sesión"
  void BLimpiarClick();
  void BCerrarClick();
  void BDisgregarClick();
  void BAyudaClick();
  void BOKTextosClick();
  // Leaving text box k (0 to 4): its line joins the list of lines.
  void wwDBLookupComboDlgTextoExit(int k);

  QTabWidget* PageControl = nullptr;
  QWidget* TabSesion = nullptr;
  QWidget* TabTexto = nullptr;
  QLabel* labNomAsg = nullptr;
  QLabel* labProf = nullptr;
  QLabel* labGrup = nullptr;
  QLabel* labAula = nullptr;
  QLabel* labSesion = nullptr;
  QLabel* labTipo = nullptr;
  QLabel* labProfVar = nullptr;
  QLabel* labAulaVar = nullptr;
  QLabel* labses = nullptr;
  QLabel* labdh = nullptr;
  // "Reasignar a:"
  QComboBox* wwDBLookupComboDlgProf = nullptr;
  QComboBox* wwDBLookupComboDlgGrup = nullptr;
  QComboBox* wwDBLookupComboDlgAula = nullptr;
  QTableView* DBGridAsig = nullptr;
  QPushButton* BOtraSesion = nullptr;
  QPushButton* BLimpiar = nullptr;
  QPushButton* BBuscaSesion = nullptr;
  QPushButton* BCerrar = nullptr;
  QPushButton* BDisgregar = nullptr;
  QPushButton* BAyuda = nullptr;
  TRejillaDistribucion* DGConex = nullptr;
  // Page "Texto libre": five lines and the owners under "Poner estos textos en:".
  QComboBox* wwDBLookupComboDlgTexto[5] = {};
  QComboBox* wwDBLookupComboDlgProfTexto = nullptr;
  QComboBox* wwDBLookupComboDlgGrupTexto = nullptr;
  QComboBox* wwDBLookupComboDlgAulaTexto = nullptr;
  QPushButton* BOKTextos = nullptr;
  QPushButton* BCancelarTextos = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Reasigna();
  // The three "Reasignar a:" boxes judged (TCajaBusqueda::Juzga): false after a refusal,
  // and the command that reads them changes nothing.
  bool CajasReasignacion();
  void LlenaListas();
  void LlenaTextos();
  void AnchosColumnas();
  void DataSourceAsigEditSesDataChange();

  int mostrada_ = -1;
  bool iniciado_ = false;
  // The activation comes back from another dialog of the program (one this one opened):
  // the page is loaded again. The help, a message box, a pop-up list or another program
  // does not count, so that what was typed or chosen is not wiped out.
  bool vueltaDeVentana_ = false;
  TModeloLineasEdicion* modelo_ = nullptr;
  plat::Cursor::ListenerId oyente_ = 0;
};
