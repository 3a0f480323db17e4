// The permutation dialog (FormPermutar): each button closes it with its answer.
#pragma once

#include <QDialog>

class TFormPermutar : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPermutar(QWidget* parent = nullptr);
};
