// The dialog "Cambio de idioma" of the menu "Cambio de textos en impresión de horarios":
// the words printed timetables use for timetable, teacher, group and room, the seven day
// names and the forty rows of the hour table. The grids edit the globals as they are
// typed; OK writes the four words and the day names to the language file (section
// "Otros"). The hour table reaches the disk with the next settings write. Closing the
// dialog any other way (the close box, Escape) keeps none of the changes: the day names
// and the hours are put back as they were when it opened.
#pragma once

#include <QDialog>
#include <string>

#include "files/Config.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFormCambioIdioma : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCambioIdioma(QWidget* owner = nullptr);

  QLabel *LHorario = nullptr, *LProfesor = nullptr, *LGrupo = nullptr, *LAula = nullptr;
  QLineEdit *EdHorario = nullptr, *EdProf = nullptr, *EdGrup = nullptr, *EdAula = nullptr;
  QLabel* LDIAS = nullptr;
  QTableWidget* OvcTableDias = nullptr;
  QLabel *LHORAS = nullptr, *LTexto = nullptr, *Linicio = nullptr, *LDuracion = nullptr;
  QTableWidget* OvcTableHoras = nullptr;
  QPushButton* BOK = nullptr;

  void FormCreate();
  void BOKClick();

  // The widest text each column of the hour grid takes (number, text, start, duration).
  static int AnchoColumnaHoras(int columna);
  // Whether a typed start hour (hh:mm) or length in minutes can be stored.
  static bool HoraValida(const QString& texto);
  static bool DuracionValida(const QString& texto);

  // The close box and Escape: the grids' edits are undone.
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Rechaza(QTableWidgetItem* item, const QString& anterior, const std::string& aviso);
  void DiaCambiado(QTableWidgetItem* item);
  void HoraCambiada(QTableWidgetItem* item);
  // The hours of the day stay in order: a start typed at a row (hh:mm) that is not later
  // than the start of the hour before it is refused; the hours after it that would start
  // before it are moved to follow it (refused when they would pass midnight). The message
  // of the refusal, or empty when the start is taken.
  std::string HoraEnOrden(int fila, const QString& inicio);
  bool rellenando_ = false;
  // The day names and the hours as the dialog found them.
  char diasAntes_[7][21] = {};
  TFilaHora horasAntes_[NumFilasHora] = {};
};

// The menu command: the dialog translated, shown modally and freed.
void MuestraFormCambioIdioma(QWidget* owner);
