// The exchange dialog (FormIntercambiar): two cells, hour bands or day bands with the
// teacher, group and room patterns ("Días y horas", OK = 1), or the teachers of two subject
// lines ("Profesores", OK = 6). Cancel on either tab is 2.
#pragma once

#include <QDialog>

#include "model/Modelo.h"
#include "solution/EdicionCeldas.h"

class QComboBox;
class QSpinBox;
class QTabWidget;

class TFormIntercambiar : public QDialog {
  Q_OBJECT
 public:
  explicit TFormIntercambiar(QWidget* parent = nullptr);
  // The window's entity table and entity, whose pattern the activation fills in.
  void PonEntidad(const TEntidad* tabla, int entidad);
  void FormActivate();
  // DatosIntercambio from the controls: days and hours minus one, texts cut to 4.
  TDatosIntercambio Datos() const;

  QTabWidget* PageControl = nullptr;
  QSpinBox *EdDia1 = nullptr, *EdHora1 = nullptr, *EdDia2 = nullptr, *EdHora2 = nullptr;
  QComboBox *Profes = nullptr, *Grupos = nullptr, *Aulas = nullptr;
  QComboBox *NomAsig1 = nullptr, *Grupos1 = nullptr, *Profes1 = nullptr;
  QComboBox *NomAsig2 = nullptr, *Grupos2 = nullptr, *Profes2 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  const TEntidad* tabla_ = nullptr;
  int entidad_ = -1;
};
