// The weight-set editor "Configurar generación avanzada": the rows of confgen.DBF with
// their description and five weights, edited in the table directly; the row the user
// leaves it on is the weight set in use.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace plat {
class Cursor;
}

class TFormConfGenAv2 : public QDialog {
  Q_OBJECT

 public:
  // Puts the table on the row of the weights in use (the first row when none matches).
  // tabla: the weight sets' table (by default the data module's TablaConfGen, opened
  // when closed).
  explicit TFormConfGenAv2(QWidget* owner = nullptr, plat::Cursor* tabla = nullptr);
  ~TFormConfGenAv2() override;

  QLabel* LDescripcion = nullptr;
  QLineEdit* wwDBEdit1 = nullptr;
  QWidget* wwDBNavigator1 = nullptr;
  QLabel* LPeso = nullptr;
  QSpinBox *SEHuecos = nullptr, *SEProhib = nullptr, *SEPrefer = nullptr, *SEAlter = nullptr,
           *SEPonder = nullptr;
  QPushButton* BOK = nullptr;

  void BOKClick();
  plat::Cursor* Tabla() const { return tabla_; }

 public slots:
  void reject() override;

 private:
  void MuestraFila();
  void Escribe(const char* campo, const QString& texto);
  void Escribe(const char* campo, int valor);

  plat::Cursor* tabla_ = nullptr;
  int oyente_ = -1;
  bool cargando_ = false;
};
