// The texts a window shows cut: labels and buttons in sight whose caption is wider than
// the room they were given. Window tests call it at the window's size as opened.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace testing_support {

inline QStringList TextosCortados(const QWidget& ventana) {
  QStringList cortados;
  const auto sinAtajo = [](QString t) { return t.remove(QLatin1Char('&')); };
  for (const QLabel* l : ventana.findChildren<QLabel*>()) {
    if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
      continue;
    int ancho = 0;
    for (const QString& linea : sinAtajo(l->text()).split(QLatin1Char('\n')))
      ancho = std::max(ancho, l->fontMetrics().horizontalAdvance(linea));
    if (l->contentsRect().width() < ancho)
      cortados << QStringLiteral("%1 \"%2\" (%3 < %4)")
                      .arg(l->objectName(), l->text())
                      .arg(l->contentsRect().width())
                      .arg(ancho);
  }
  for (const QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->text().isEmpty()) continue;
    // A check box or radio button needs its mark beside the text; a push button its frame.
    const bool marca = qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b);
    int ancho = 0;
    for (const QString& linea : sinAtajo(b->text()).split(QLatin1Char('\n')))
      ancho = std::max(ancho, b->fontMetrics().horizontalAdvance(linea));
    const int necesario = marca ? b->sizeHint().width() : ancho;
    if (b->width() < necesario)
      cortados << QStringLiteral("%1 \"%2\" (%3 < %4)")
                      .arg(b->objectName(), b->text())
                      .arg(b->width())
                      .arg(necesario);
  }
  return cortados;
}

}  // namespace testing_support
