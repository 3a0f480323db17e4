// The font dialog of the cell layouts: Qt's own font dialog with the colour the layouts
// keep with every font, chosen from the sixteen basic colours in its effects box (a
// stored colour outside them is offered as "Personalizado").
#pragma once

#include <QColor>
#include <QFontDialog>
#include <cstdint>

class QComboBox;

class TDialogoFuente : public QFontDialog {
  Q_OBJECT
 public:
  TDialogoFuente(const QFont& fuente, const QColor& color, QWidget* parent = nullptr);

  QColor Color() const;
  void PonColor(const QColor& color);

  QComboBox* CBColorFuente = nullptr;

 private:
  void MuestraColorMuestra();
};

// A colour as the layouts store it (0x00BBGGRR) and back.
int32_t ColorRefDe(const QColor& color);
