// The general parameters dialog "Parámetros generales": days, hours, cuts, teacher
// limits, options and the school's name. Its OK stores them (files/ParametrosGenerales.h)
// and gives the modal result 1; 2 when refused or cancelled; 3 asks the caller to show it
// again. For a new school it only takes the values: the open school stays as it is until
// they are accepted, so that Cancel there changes nothing.
#pragma once

#include <QDialog>
#include <QSpinBox>
#include <string>

#include "files/ParametrosGenerales.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A number box of the dialog that takes every number of its width as it is typed: one out
// of its range is refused at OK with a message, and the number typed stays for correction
// (a box bounded while typing would drop, without a word, the digit that takes it out of
// range). Its arrows keep within the range.
class TSpinParametro : public QSpinBox {
 public:
  TSpinParametro(QWidget* padre, int minimo, int maximo);
  int Minimo() const { return minimo_; }
  int Maximo() const { return maximo_; }
  bool EnRango() const { return value() >= minimo_ && value() <= maximo_; }
  void stepBy(int pasos) override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int minimo_, maximo_;
};

class TFormParaGen : public QDialog {
  Q_OBJECT

 public:
  // nuevos: the dialog of a new school, with the parameters of a school that has none yet
  // and an empty name; its OK keeps the values in Parametros() and NombreNuevo() only.
  explicit TFormParaGen(QWidget* owner = nullptr, bool nuevos = false);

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
  // The school's name printed in every report header (kept with the school).
  QLabel* LNombreCentro = nullptr;
  QLineEdit* EdNombreCentro = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

  // Loads every control from the model.
  void FormCreate();
  void PonParametros(const TParametrosGenerales& p);
  TParametrosGenerales Parametros() const;
  std::string NombreNuevo() const;

 public slots:
  void BOKClick();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // False, after a message and with the box focused, when a number is out of its range.
  bool ValoresEnRango();

  bool nuevos_ = false;
};

// The dialog shown modally over owner, translated first when traduce is given, again as
// long as it returns 3 (with the values as entered). Returns the last modal result.
int MuestraFormParaGen(QWidget* owner, void (*traduce)(QWidget*) = nullptr);

// The dialog of a new school, shown modally over owner: true with OK, the values taken in
// p and centro; false with Cancel, both untouched. Nothing of the open school changes.
bool PideParametrosNuevos(QWidget* owner, void (*traduce)(QWidget*), TParametrosGenerales& p,
                          std::string& centro);
