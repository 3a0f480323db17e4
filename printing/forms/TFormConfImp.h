// The paper question of the list reports (FormConfImp, "Imprimir en " and the paper chosen):
// A4 or A3, upright or lying. It opens on A4 and upright every time; OK closes with 1,
// Cancelar with 2.
#pragma once

#include <QDialog>
#include <functional>

#include "printing/Listados.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFormConfImp : public QDialog {
  Q_OBJECT
 public:
  explicit TFormConfImp(QWidget* parent = nullptr);

  // The paper shown in the dialog (whatever the answer was).
  TPapelListado Papel() const;
  // The caption: its base and the paper chosen (again after a translation of the base).
  void PonTitulo();

  QGroupBox* RGPapel = nullptr;
  QRadioButton* RBA4 = nullptr;
  QRadioButton* RBA3 = nullptr;
  QGroupBox* RGOrienta = nullptr;
  QRadioButton* RBVertical = nullptr;
  QRadioButton* RBHorizontal = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BitBtn1 = nullptr;
};

// The question asked over the window: true when it was confirmed; the paper shown goes
// to *papel either way.
bool PreguntaPapel(QWidget* parent, const std::function<void(QWidget*)>& traduce,
                   TPapelListado* papel);
