#include "platform/qt/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace plat {

int AnchoTituloMensaje(const QString& titulo) {
  // Title bars write their caption in bold; beside it the window's icon and its three
  // buttons, each about a line high, and the bar's padding.
  QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
  fuente.setBold(true);
  const QFontMetrics medida(fuente);
  const int boton = std::max(medida.height(), 16) + 6;
  return medida.horizontalAdvance(titulo) + 4 * boton + 24;
}

MsgAnswer QtMessageService::show(std::string_view text, std::string_view caption, MsgIcon icon,
                                 MsgButtons buttons) {
  return muestra(text, {}, caption, icon, buttons);
}

void QtMessageService::showList(std::string_view text, std::string_view list,
                                std::string_view caption, MsgIcon icon) {
  muestra(text, list, caption, icon, MsgButtons::Ok);
}

MsgAnswer QtMessageService::muestra(std::string_view text, std::string_view list,
                                    std::string_view caption, MsgIcon icon, MsgButtons buttons) {
  QMessageBox box(parent_ ? parent_() : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(toQString(caption));
  box.setText(toQString(text));
  switch (icon) {
    case MsgIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoDefaultNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::YesNoCancelDefaultCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Cancel);
      break;
    case MsgButtons::YesNoEscapeCancels:
      // The box would make No its escape button; a Cancel it does not show takes Escape
      // and the close button instead.
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      box.button(QMessageBox::Cancel)->hide();
      break;
  }
  // A word longer than the box would make its line (a folder's path) is not broken at one
  // of its "/": the text's column is made as wide as that word, within the screen.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    if (auto* rejilla = qobject_cast<QGridLayout*>(box.layout())) {
      int palabra = 0;
      for (const QString& p :
           label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        palabra = std::max(palabra, label->fontMetrics().horizontalAdvance(p));
      const QScreen* pantalla = box.screen();
      const int limite = pantalla ? pantalla->availableGeometry().width() * 3 / 4 : 900;
      int fila = 0, columna = 0, filas = 0, columnas = 0;
      rejilla->getItemPosition(rejilla->indexOf(label), &fila, &columna, &filas, &columnas);
      rejilla->addItem(new QSpacerItem(std::min(palabra + 4, limite), 0, QSizePolicy::Minimum,
                                       QSizePolicy::Minimum),
                       rejilla->rowCount(), columna, 1, columnas);
    }
  // The window manager writes the caption in the title bar beside its icon and buttons: a
  // short text ("Filtro activado") would make a box too narrow for it, and the caption
  // shows cut ("Ate…on"). The box is made as wide as its caption needs.
  if (auto* rejilla = qobject_cast<QGridLayout*>(box.layout())) {
    const int titulo = AnchoTituloMensaje(box.windowTitle());
    const QMargins m = rejilla->contentsMargins();
    rejilla->addItem(new QSpacerItem(titulo - m.left() - m.right(), 0, QSizePolicy::Minimum,
                                     QSizePolicy::Minimum),
                     rejilla->rowCount(), 0, 1, std::max(1, rejilla->columnCount()));
  }
  // The list goes between the text and the buttons: the buttons leave the grid and come
  // back under it. Done last, since setting the icon lays the box out again.
  if (!list.empty())
    if (auto* rejilla = qobject_cast<QGridLayout*>(box.layout())) {
      auto* botones = box.findChild<QDialogButtonBox*>();
      auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      int fila = 0, columna = 0, filas = 0, columnas = 1;
      if (label)
        rejilla->getItemPosition(rejilla->indexOf(label), &fila, &columna, &filas, &columnas);
      auto* lista = new QPlainTextEdit(&box);
      lista->setObjectName(QStringLiteral("ListaMensaje"));
      lista->setReadOnly(true);
      lista->setLineWrapMode(QPlainTextEdit::NoWrap);
      QString texto = toQString(list);
      while (texto.startsWith(QLatin1Char('\n'))) texto.remove(0, 1);
      lista->setPlainText(texto);
      const QFontMetrics medida(lista->font());
      int ancho = 0;
      for (const QString& linea : texto.split(QLatin1Char('\n')))
        ancho = std::max(ancho, medida.horizontalAdvance(linea));
      const QScreen* pantalla = box.screen();
      const int limite = pantalla ? pantalla->availableGeometry().width() * 3 / 4 : 900;
      const int lineas = std::clamp(static_cast<int>(texto.count(QLatin1Char('\n'))) + 1, 3, 15);
      lista->setMinimumSize(std::min(ancho + 40, limite), medida.lineSpacing() * lineas + 12);
      if (botones) rejilla->removeWidget(botones);
      rejilla->addWidget(lista, rejilla->rowCount(), columna, 1, columnas);
      if (botones) rejilla->addWidget(botones, rejilla->rowCount(), 0, 1, rejilla->columnCount());
    }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                          : MsgAnswer::Cancel;
  }
}

}  // namespace plat
