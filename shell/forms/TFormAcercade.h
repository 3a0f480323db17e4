// The about box "Acerca de Tavimero": the product, its version and the school's name.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TFormAcercade : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAcercade(QWidget* owner = nullptr);

  QLabel* Logo = nullptr;
  QLabel* LProducto = nullptr;
  QLabel* LGenerador = nullptr;
  QLabel* OvcLabel3 = nullptr;
  QLabel* OvcLabelNombre = nullptr;
  QPushButton* BOK = nullptr;

  // The school's name into OvcLabelNombre.
  void FormCreate();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
