// Clipboard (or drag) data as the program that owns it serves it, for the tests of the
// paste: for good, once (a one-shot owner; after that it has gone), or not at all (its
// owner has gone: no format is left, as the X11 clipboard's data is then). Set it with
// QClipboard::setMimeData, which takes it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace testing_support {

enum class Dueno { Dura, UnaVez, Ido };

class DatosDeDueno : public QMimeData {
 public:
  DatosDeDueno(const QString& texto, Dueno dueno)
      : texto_(texto), unaVez_(dueno == Dueno::UnaVez), servido_(dueno == Dueno::Ido) {}
  QStringList formats() const override {
    return servido_ ? QStringList() : QStringList{QStringLiteral("text/plain")};
  }
  bool hasFormat(const QString& f) const override { return formats().contains(f); }
  // How many times the data (not its formats) was asked for.
  int Lecturas() const { return lecturas_; }

 protected:
  QVariant retrieveData(const QString& formato, QMetaType) const override {
    if (servido_ || !formato.startsWith(QLatin1String("text/plain"))) return QVariant();
    ++lecturas_;
    if (unaVez_) servido_ = true;
    return texto_;
  }

 private:
  QString texto_;
  bool unaVez_;
  mutable bool servido_;
  mutable int lecturas_ = 0;
};

// The "Pegar" of a box's own menu: a memo's is named, a line edit's is known by its text.
inline QAction* AccionPegar(QMenu* menu) {
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste") ||
        a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
      return a;
  return nullptr;
}

// The context menu opened with the mouse on `superficie` (the box, or a memo's viewport) and
// its "Pegar" clicked (the menu closed when it is greyed); false when no menu came.
inline bool PegaConMenuEn(QWidget* superficie) {
  const QPoint punto = superficie->rect().center();
  bool visto = false;
  QTimer::singleShot(0, [&visto] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    visto = true;
    QAction* pegar = AccionPegar(menu);
    if (pegar && pegar->isEnabled())
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pegar).center());
    if (menu->isVisible()) menu->close();
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, punto, superficie->mapToGlobal(punto));
  QApplication::sendEvent(superficie, &e);
  return QTest::qWaitFor([&visto] { return visto; }, 5000);
}

// What a drag's source hears of a drop: refused as it entered (the source then leaves),
// taken, and with which action.
struct Soltado {
  bool entro = false;
  bool tomado = false;
  Qt::DropAction accion = Qt::IgnoreAction;
};

// A drag from another program, with a move (Shift held), over the middle of `superficie`
// (the box, or a memo's viewport), as the window system hands its events to the box's
// window; let go there when the box takes it, else given up there (the source leaves with
// the pointer over the box, as the desktop does when the user lets go over a box that
// refuses).
inline Soltado SueltaEn(QWidget* superficie, const QMimeData* datos) {
  QWindow* ventana = superficie->window()->windowHandle();
  const QPoint punto = superficie->mapTo(superficie->window(), superficie->rect().center());
  QCursor::setPos(superficie->mapToGlobal(superficie->rect().center()));
  const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
  Soltado r;
  QDragEnterEvent entra(punto, acciones, datos, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(ventana, &entra);
  QDragMoveEvent mueve(punto, acciones, datos, Qt::LeftButton, Qt::ShiftModifier);
  if (entra.isAccepted()) {
    mueve.setDropAction(entra.dropAction());
    mueve.accept();
  } else {
    mueve.ignore();
  }
  QApplication::sendEvent(ventana, &mueve);
  r.entro = entra.isAccepted() && mueve.isAccepted();
  if (!r.entro) {
    QDragLeaveEvent sale;
    QApplication::sendEvent(ventana, &sale);
    return r;
  }
  QDropEvent suelta(punto, acciones, datos, Qt::LeftButton, Qt::ShiftModifier);
  suelta.setDropAction(mueve.dropAction());
  QApplication::sendEvent(ventana, &suelta);
  r.tomado = suelta.isAccepted();
  r.accion = r.tomado ? suelta.dropAction() : Qt::IgnoreAction;
  return r;
}

}  // namespace testing_support
