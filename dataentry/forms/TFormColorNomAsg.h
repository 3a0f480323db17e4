// The subject colour sample (FormColorNomAsg): a side window of the data window (docked
// through VentanaLateral.h) showing the current subject name's colours and brush.
#pragma once

#include <QWidget>

class TFormColorNomAsg;
// The sample while it exists (null otherwise).
extern TFormColorNomAsg* FormColorNomAsg;

class TFormColorNomAsg : public QWidget {
  Q_OBJECT
 public:
  explicit TFormColorNomAsg(QWidget* parent = nullptr);
  ~TFormColorNomAsg() override;
};
