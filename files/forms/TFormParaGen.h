// The general parameters dialog "Parámetros generales": days, hours, cuts, teacher
// limits and options. Its OK stores them (files/ParametrosGenerales.h) and gives the
// modal result 1; 2 when refused or cancelled; 3 asks the caller to show it again.
#pragma once

#include <QDialog>

#include "files/ParametrosGenerales.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFormParaGen : public QDialog {
  Q_OBJECT

 public:
  explicit TFormParaGen(QWidget* owner = nullptr);

  QLabel* LDias = nullptr;
  QSpinBox* EdDias = nullptr;
  QLabel* LHoras = nullptr;
  QSpinBox* EdHoras = nullptr;
  QLabel* LCortes = nullptr;
  QSpinBox* EdCorte[6] = {};
  QLabel* LMaxHoras = nullptr;
  QSpinBox* EdMaxHoras = nullptr;
  QLabel* LMinHoras = nullptr;
  QSpinBox* EdMinHoras = nullptr;
  QCheckBox* CBMediasHoras = nullptr;
  QCheckBox* CBPrGrAs = nullptr;
  QCheckBox* CBProfIndet = nullptr;
  QCheckBox* CBAulaIndet = nullptr;
  QCheckBox* CBConexFlex = nullptr;
  QCheckBox* CBMacrosPref = nullptr;
  QCheckBox* CBNoNuevosNomasgProfGrupAula = nullptr;
  // The school's name printed in every report header (kept in Tavimero.ini).
  QLabel* LNombreCentro = nullptr;
  QLineEdit* EdNombreCentro = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

  // Loads every control from the model.
  void FormCreate();
  void PonParametros(const TParametrosGenerales& p);
  TParametrosGenerales Parametros() const;

 public slots:
  void BOKClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The dialog shown modally over owner, translated first when traduce is given, again as
// long as it returns 3 (with the values as entered). Returns the last modal result.
int MuestraFormParaGen(QWidget* owner, void (*traduce)(QWidget*) = nullptr);
