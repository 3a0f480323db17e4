// The templates window "MarcoPlanti" (Configuración de plantillas): the template chosen
// or created in the top band, its subject names in one tab and its levels/courses with
// their subjects in the other. It edits the template tables of the data module directly;
// nothing of it touches the school's model or working tables. Made, shown modally and
// freed by the main window's command.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class ModeloRejilla;
class NavegadorDatos;
class RejillaDatos;
class TMuestraColor;
namespace plat {
class Cursor;
}

// The sort field of the templates window for the whole run: component name + field.
extern std::string CampoOrdenPl;

class TMarcoPlanti : public QDialog {
  Q_OBJECT
 public:
  explicit TMarcoPlanti(QWidget* owner = nullptr);
  ~TMarcoPlanti() override;

  QComboBox* cbPlantillas = nullptr;
  QPushButton *BCrearPlantilla = nullptr, *BSalir = nullptr, *BColorAsig = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabNomAsg = nullptr, *TabCursos = nullptr;
  QSplitter *SplitNomAsgPl = nullptr, *SplitCursosPl = nullptr;
  RejillaDatos *DBGridNomAsgPl = nullptr, *DBGridAsigCurPl = nullptr;
  // The subject's colours as the timetables show them: in its brush style and solid.
  TMuestraColor *ShapeMuestra = nullptr, *ShapeMuestraSolido = nullptr;
  QLineEdit *EditNivel = nullptr, *EditCurso = nullptr;
  NavegadorDatos* wwDBNavigator1 = nullptr;
  QAction *MInsertar = nullptr, *MSuprimirLinea = nullptr;

  // Translation of the windows this one makes (the colour dialog); none: as built.
  std::function<void(QWidget*)> Traducir;
  // The name asked by "&Crear Plantilla" (an input box); tests may answer it.
  std::function<QString()> PideNombre;

  plat::Cursor* TablaActual() const { return tablaActual_; }
  // The listed templates, as the combo holds them.
  const std::vector<std::string>& Plantillas() const { return lista_; }

  void cbPlantillasChange(const QString& texto);
  void BCrearPlantillaClick();
  void TabNomAsgEnter();
  void TabCursosEnter();
  void MInsertarClick();
  void MSuprimirLineaClick();
  void BColorAsigClick();
  void DBGridPlTitleButtonClick(RejillaDatos* rejilla, const std::string& campo);
  void TraducirTitulos();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // However the window closes, what is being typed is stored first.
  void done(int resultado) override;

 private:
  void ElegirPlantilla(const std::string& nombre);
  void NivCurCambiado();
  void EscribeNivCur(const char* campo, const QString& texto);
  void PintaMuestra();
  // Ctrl+Delete in a grid: its row goes once the user confirms; false when nothing went.
  bool SuprimirConTecla(RejillaDatos* rejilla);
  void RecargaModelos();
  // The grids' columns as the design gives them in characters of their font.
  void AjustaAnchos();
  void AnchoNombreBuscado();
  // The width a grid needs to show its columns whole.
  static int AnchoRejilla(RejillaDatos* rejilla);

  plat::Cursor* tablaActual_ = nullptr;
  std::vector<std::string> lista_;
  std::string abierta_;  // the template whose tables are open, "" none
  ModeloRejilla *modeloNomAsg_ = nullptr, *modeloAsigCur_ = nullptr;
  std::string nivCurFiltrado_;
  // The caption of the subject chooser of the level subjects.
  std::string tituloListaNomAsig_ = "Nombres de asignaturas";
  int escuchaNivCur_ = 0;
  int escuchaNomAsg_ = 0;
  bool cambiando_ = false;
};
