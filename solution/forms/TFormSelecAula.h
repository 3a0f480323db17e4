// The room choice (FormSelecAula) that the placement analysis opens for a session whose
// room is to be chosen, and the selector through which the analysis reaches it.
#pragma once

#include <QDialog>
#include <functional>

#include "editing/AnalisisColocacion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TFormSelecAula : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSelecAula(QWidget* parent = nullptr);
  // Fills the labels and the list as the analysis asks.
  void Prepara(const TPeticionAula& peticion);
  TRespuestaAula Respuesta(int resultado) const;
  void CBCualquieraClick();

  QLabel* labAulaActual = nullptr;
  QLabel* labAulasDisp = nullptr;
  QCheckBox* CBCualquiera = nullptr;
  QLabel* LCualquiera = nullptr;
  QComboBox* CBAula = nullptr;
  QLabel* LAula = nullptr;
  QLabel* LEscriba = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AjustaAlto();
  bool soloCancelar_ = false;
};

// Shows TFormSelecAula modally, made by the maker (owner, translation) or parentless.
class TSelectorAulaVentana : public TSelectorAula {
 public:
  explicit TSelectorAulaVentana(std::function<void(TFormSelecAula&)> prepara = {})
      : prepara_(std::move(prepara)) {}
  TRespuestaAula Selecciona(const TPeticionAula& peticion) override;

 private:
  std::function<void(TFormSelecAula&)> prepara_;
};
