// The availability and preference editor (FormPref): a side window of the data window
// (docked through VentanaLateral.h) that shows and edits the weekly availability grid and
// the condition text of a teacher, group or room, and shows the combined grid of a
// subject line.
#pragma once

#include <QWidget>

class TFormPref;
// The editor while it exists (null otherwise).
extern TFormPref* FormPref;

class TFormPref : public QWidget {
  Q_OBJECT
 public:
  explicit TFormPref(QWidget* parent = nullptr);
  ~TFormPref() override;
};
