// The sheet orientation box of the print dialogs: two items without text, each beside a
// small picture of the sheet upright or lying. A click on a picture is a click on its item
// (the item takes the focus first, so an edit in progress ends before the item acts).
#pragma once

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

struct TCajaOrientacion {
  QGroupBox* Caja = nullptr;           // "RGOrienta"
  QRadioButton* Vertical = nullptr;    // "RBVertical", button id 0
  QRadioButton* Horizontal = nullptr;  // "RBHorizontal", button id 1
  QButtonGroup* Grupo = nullptr;
  QLabel* DibujoVertical = nullptr;  // the pictures beside the items
  QLabel* DibujoHorizontal = nullptr;
};

// The box, child of padre; the two items side by side (enFila) or one above the other.
TCajaOrientacion CreaCajaOrientacion(QWidget* padre, bool enFila);
