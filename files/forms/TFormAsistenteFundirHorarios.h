// The merge wizard "Asistente para combinar horarios": page 1 chooses the two data files,
// page 2 checks their headers and sets the hour at which each timetable begins in the
// combined day, page 3 merges them into the model (files/Fusion.h). The form's Tag tells
// the caller the outcome: 1 when the two files were merged into memory, 0 otherwise.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "files/Fusion.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormAsistenteFundirHorarios : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAsistenteFundirHorarios(QWidget* owner = nullptr);

  // Bottom panel and the three pages.
  QFrame* Draw3Dbajo = nullptr;
  QLabel* LTitulo = nullptr;
  QPushButton* BAnterior = nullptr;
  QPushButton* BSiguiente = nullptr;
  QPushButton* BAyuda = nullptr;
  QPushButton* BCerrar = nullptr;

  QFrame* Draw3D1 = nullptr;
  QLabel* LTexto11 = nullptr;
  QLabel* LTexto12 = nullptr;
  QPushButton* BHorario1 = nullptr;
  QPushButton* BHorario2 = nullptr;
  QLabel* LHorario11 = nullptr;
  QLabel* LHorario12 = nullptr;

  QFrame* Draw3D2 = nullptr;
  QLabel* LTexto21 = nullptr;
  QLabel* LTexto22 = nullptr;
  QLabel* LHorario = nullptr;
  QLabel* LHoras = nullptr;
  QLabel* LComienzo = nullptr;
  QLabel* LHorario21 = nullptr;
  QLabel* LHorario22 = nullptr;
  QLabel* LnHoras1 = nullptr;
  QLabel* LnHoras2 = nullptr;
  QLineEdit* EdCom1 = nullptr;
  QLineEdit* EdCom2 = nullptr;
  QLabel* LHorComb = nullptr;
  QLabel* LComienzoHorComb = nullptr;
  QLabel* LComHor = nullptr;
  QLabel* LFinalHorComb = nullptr;
  QLabel* LFinHor = nullptr;

  QFrame* Draw3D3 = nullptr;
  QLabel* LTexto3 = nullptr;

  int32_t Pagina = 1;
  int32_t HorasLeidas = 0;
  int32_t Horas1 = 0, Horas2 = 0;
  int32_t Comienzo1 = 0, Comienzo2 = 0;
  int32_t HoraPrimera = 0, HoraUltima = 0;
  int32_t ArchivosValidos = 0;
  int Tag = 0;
  // The correspondence tables the merge fills; they stay until the form is freed.
  TFusion Fusion;

  // The file dialog OpenDialog1 ("Seleccionar archivo", "Archivos Vastel (*.dat)");
  // the full path chosen in Windows-1252, empty when cancelled. Tests replace it.
  std::function<std::string(QWidget*)> OpenDialog1;

  void BHorario1Click(QPushButton* sender);
  void BSiguienteClick();
  void BAnteriorClick();
  void BCerrarClick();
  void BAyudaClick() {}
  void EdComChange();
  void MuestraPagina();
  int CompruebaCabecera(const std::string& ruta);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Fusiona();
};

// The command "Combinar horarios": the wizard, translated first when traduce is given,
// shown modally over owner. Returns its Tag: 1 when the two files were merged into the
// model (loaded and modified, without a file of its own), 0 when nothing usable was
// loaded (after a failed merge the model is empty).
int EjecutaAsistenteFundirHorarios(QWidget* owner,
                                   const std::function<void(QWidget*)>& traduce = {});
