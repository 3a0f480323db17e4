// The cell layout designer: the layout of the view a solution window shows (lines per
// cell, hours shown, the size of one cell line, which elements a line shows, where and
// in which font, and three display options). The cell line is a band on which the
// elements are framed labels: a button chooses an element, a click on the band places
// it, and the move and resize handle moves and sizes labels and band. OK writes the
// dialog into the layout; "Borrar elemento" and "Volver a valores por defecto" act on
// the layout at once, also when the dialog is then cancelled.
#pragma once

#include <QDialog>
#include <array>

#include "files/ConfigCelda.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TSizeControl;

class TFormConfCelda : public QDialog {
  Q_OBJECT
 public:
  // Over the layout of a view kind (1 one teacher ... 6 all rooms): ConfigCeldas at
  // that view's index.
  TFormConfCelda(QWidget* owner, int vista);
  ~TFormConfCelda() override;

  TConfigCelda& Config() const { return *config_; }
  int Vista() const { return vista_; }

  QScrollArea* ScrollBox1;
  QWidget* PanelCelda;  // the cell line band
  QWidget* fcButtonGroup1;
  QButtonGroup* GrupoElementos;
  std::array<QPushButton*, 20> BotonesElemento{};  // BPreferencias ... BDescripGrup
  QLabel* LExplicacion;
  QLabel* LNumLineas;
  QSpinBox* SpinNLin;
  QLabel* LMostrar;
  QSpinBox* SpinDesde;
  QLabel* LHasta;
  QSpinBox* SpinHasta;
  QCheckBox* CBColor;
  QCheckBox* CBAcumularGrupos;
  QCheckBox* CBRepEnCadaCelda;
  QCheckBox* CBLineas;
  QCheckBox* CBBorrador;
  QCheckBox* CBComentarios;
  QCheckBox* CBListaProf;
  QCheckBox* CBUnoSolo;
  QPushButton* BFuenteTextos;
  QPushButton* BFuente;
  QFontComboBox* FontCombo;
  QComboBox* FontSizeCombo;
  QPushButton* BBorrar;
  QPushButton* BDefecto;
  QPushButton* BOK;
  QPushButton* BCancelar;
  TSizeControl* SizeControl1;
  // Label i stands for element entry i; its "Tag" property holds its element number
  // (0: unused).
  std::array<QLabel*, MaxElementosCelda> EtiquetaElemento{};

  int ElementoPendiente() const { return elementoPendiente_; }
  // The font an element label carries (what OK stores for its entry).
  const TFuente& FuenteEtiqueta(int i) const { return fuentes_[static_cast<std::size_t>(i)]; }
  const TFuente& FuenteTextos() const { return fuenteTextos_; }

  // The handlers, as the buttons and the band call them.
  void ElementoClick(int numero);
  void PanelCeldaMouseDown(int x, int y);
  void FormClick();
  void BFuente0Click();
  void BFuenteTextosClick();
  void FontComboChange();
  void FontSizeComboChange();
  void BBorrarClick();
  void BDefectoClick();
  void BOKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormCreate();
  void FormActivate();
  void CargaElementos(bool crear);
  bool SizeControl1TargetChanging(QWidget* nuevo);
  void SizeControl1TargetChanged(QWidget* nuevo);
  int EtiquetaObjetivo() const;  // index of the label the handle holds, -1 none
  void PonFuenteEtiqueta(int i, const TFuente& f);
  void MuestraFuente(const TFuente& f);
  void ControlesFuente(bool activos);
  void AjustaContenido();
  void QuitaCursorArrastre();
  // The font dialog: starts from f, true when the user accepted (f then holds it).
  bool DialogoFuente(TFuente& f);

  TConfigCelda* config_;
  int vista_;
  int indice_;
  int elementoPendiente_ = -1;
  bool activada_ = false;
  bool cursorArrastre_ = false;
  bool cargando_ = false;
  std::array<TFuente, MaxElementosCelda> fuentes_{};
  std::array<bool, MaxElementosCelda> autoTamano_{};
  TFuente fuenteTextos_;
  QWidget* contenido_ = nullptr;
};
