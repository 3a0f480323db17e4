// The colour of a subject name or a connection (FormColor): background, font colour and
// the brush style used when printing. The caller sets the three values, shows the dialog
// and reads them back only after OK (1).
#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QColorDialog;

// The colours of both lists: the grey scale in steps of 10, then the 26 custom colours.
int NumColoresLista();
int32_t ColorLista(int i);  // as stored (0x00BBGGRR)

class TFormColor : public QDialog {
  Q_OBJECT
 public:
  explicit TFormColor(QWidget* parent = nullptr);

  int ColorFondo = 0xFFFFFF;
  int ColorFuente = 0;
  int EstiloFondo = 0;

  void FormActivate();
  void fcColorListFondoDblClick();
  void fcColorListLetraDblClick();
  void ComboBoxEstiloChange();
  void BOtrosColoresClick();

  QListWidget* fcColorListFondo = nullptr;
  QListWidget* fcColorListLetra = nullptr;
  QComboBox* ComboBoxEstilo = nullptr;
  QLabel* ShapeMuestraSolido = nullptr;
  QLabel* ShapeMuestra = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;
  QPushButton* BOtrosColores = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void PintaMuestras();
  bool activando_ = false;
};
