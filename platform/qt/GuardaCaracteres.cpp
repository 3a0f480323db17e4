#include "platform/qt/GuardaCaracteres.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace plat {

namespace {

TextoDeClave textos = nullptr;
int rechazados = 0;
bool avisando = false;

QString Texto(const char* clave, const char* defecto) {
  return toQString(textos ? textos(clave, defecto) : std::string(defecto));
}

bool Cabe(char32_t c) {
  if (c < 0x80) return true;
  const QString uno = QString::fromUcs4(&c, 1);
  // What Windows-1252 cannot hold comes back as another character.
  return toQString(fromQString(uno)) == uno;
}

// The characters, each with its code, for a reader whose font lacks one; a text of a
// foreign script has hundreds: the first few tell what is refused.
constexpr qsizetype kNombrados = 10;
QString Nombres(const QString& caracteres) {
  QStringList r;
  const QList<uint> todos = caracteres.toUcs4();
  for (const char32_t c : todos.first(std::min(todos.size(), kNombrados)))
    r << QStringLiteral("%1 (U+%2)")
             .arg(
                 QString::fromUcs4(&c, 1),
                 QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper());
  if (todos.size() > kNombrados) r << QString(QChar(0x2026));
  return r.join(QStringLiteral(", "));
}

// The focus widget does not hear that the message took its focus: a cell's editor or a
// field that stores itself when the focus leaves stays open with its text as it was.
class SinSalida : public QObject {
 public:
  explicit SinSalida(QWidget* foco) : foco_(foco) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    return e->type() == QEvent::FocusOut && foco_ && o == foco_.data();
  }

 private:
  QPointer<QWidget> foco_;
};

// The "Pegar" of a line edit's own menu: its text as the line edit gives it (the menu's
// actions have no names), the key after a tab where the desktop shows keys in menus.
QAction* AccionPegar(QMenu* menu) {
  const QString pegar = QLineEdit::tr("&Paste");
  for (QAction* a : menu->actions())
    if (a->text() == pegar || a->text().startsWith(pegar + QLatin1Char('\t'))) return a;
  return nullptr;
}

// The guard's message, over the box's window; the focus goes back where it was.
void Muestra(QWidget* caja, const QString& texto) {
  // One box at a time: a second refusal while it shows tells nothing more.
  if (avisando) return;
  avisando = true;
  QPointer<QWidget> foco = QApplication::focusWidget();
  if (!foco) foco = caja;
  {
    QMessageBox box(caja ? caja->window() : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(Texto("SAtencion", "Atenci\xF3n"));
    box.setText(texto);
    box.setStandardButtons(QMessageBox::Ok);
    SinSalida tapon(foco);
    qApp->installEventFilter(&tapon);
    box.exec();
    qApp->removeEventFilter(&tapon);
  }
  avisando = false;
  // The user goes on typing where the refused text was to go.
  if (foco && foco->isVisible() && foco->isEnabled()) {
    foco->activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
  }
}

void Avisa(QWidget* caja, const QString& caracteres) {
  ++rechazados;
  QString texto = Texto("SCaracteresNoAdmitidos",
                        "Estos caracteres no se pueden guardar en el archivo y no se han "
                        "escrito: %s");
  const QString nombres = Nombres(caracteres);
  if (texto.contains(QStringLiteral("%s")))
    texto.replace(QStringLiteral("%s"), nombres);
  else
    texto += QLatin1Char(' ') + nombres;
  Muestra(caja, texto);
}

// Told once the paste or the drop is over, so the box shows what it took behind the message
// and a drag's source hears its answer first.
void AvisaSaltos(QWidget* caja) {
  QPointer<QWidget> c(caja);
  QTimer::singleShot(0, caja, [c] {
    if (c)
      Muestra(c, Texto("SUnaLinea",
                       "Esta casilla admite una sola l\xEDnea: cada salto de l\xEDnea se ha "
                       "cambiado por un espacio."));
  });
}

bool EsSalto(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text on one line: each break (CR LF counts as one) a blank.
QString UnaLinea(const QString& t, bool* habia) {
  // A line copied whole brings its end along: that break is no part of the value.
  qsizetype fin = t.size();
  while (fin > 0 && EsSalto(t.at(fin - 1))) --fin;
  QString r;
  r.reserve(fin);
  for (qsizetype i = 0; i < fin; ++i) {
    const QChar c = t.at(i);
    if (!EsSalto(c)) {
      r += c;
      continue;
    }
    if (c == u'\r' && i + 1 < fin && t.at(i + 1) == u'\n') ++i;
    r += QLatin1Char(' ');
    *habia = true;
  }
  return r;
}

bool SoloLectura(const QWidget* caja) {
  if (const auto* l = qobject_cast<const QLineEdit*>(caja)) return l->isReadOnly();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(caja)) return p->isReadOnly();
  if (const auto* c = qobject_cast<const QComboBox*>(caja)) return !c->isEditable();
  return false;
}

QString Compuesto(const QString& t) {
  return t.normalized(QString::NormalizationForm_C);
}

// Where two texts first differ: where an insertion began.
qsizetype Comun(const QString& a, const QString& b) {
  qsizetype p = 0;
  while (p < a.size() && p < b.size() && a.at(p) == b.at(p)) ++p;
  return p;
}

constexpr const char* kGuardada = "tavimeroGuardaCaracteres";

class Guarda : public QObject {
 public:
  explicit Guarda(QWidget* caja) : QObject(caja), caja_(caja) {}

  // Refuses (after the message) a text that cannot go in as it stands or composed.
  bool Refusa(const QString& t) {
    if (t.isEmpty() || SoloLectura(caja_)) return false;
    const QString malos = CaracteresNoAdmitidos(t);
    if (malos.isEmpty() || CaracteresNoAdmitidos(Compuesto(t)).isEmpty()) return false;
    Avisa(caja_, malos);
    return true;
  }

  // The one-line box the text goes into: the box, or a combo box's line edit.
  QLineEdit* Linea() const {
    if (auto* l = qobject_cast<QLineEdit*>(caja_)) return l;
    if (auto* c = qobject_cast<QComboBox*>(caja_)) return c->lineEdit();
    return nullptr;
  }

  // A paste into the line edit: the text read once, checked, and that text put in.
  void PegaEnLinea(QLineEdit* l, const QString& leido) {
    QPointer<QLineEdit> linea(l);
    const QString t = TextoAdmitido(caja_, leido, true);
    if (!t.isEmpty() && linea) linea->insert(t);
  }

  // The line edit's own menu, its "Pegar" pasting what the clipboard held as it opened.
  void MenuDeLinea(QLineEdit* l, const QPoint& donde) {
    // Read before the menu reads it: an owner that serves once has served us.
    const QString leido = QApplication::clipboard()->text();
    QMenu* menu = l->createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* pegar = AccionPegar(menu)) {
      QObject::disconnect(pegar, &QAction::triggered, l, nullptr);
      pegar->setEnabled(!leido.isEmpty());
      QPointer<QLineEdit> linea(l);
      connect(pegar, &QAction::triggered, this, [this, linea, leido] {
        if (linea) PegaEnLinea(linea, leido);
      });
    }
    menu->popup(donde);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    QLineEdit* linea = Linea();
    const bool enLinea = linea && !linea->isReadOnly() && (o == linea || o == caja_);
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) {
          // A memo reads and checks its paste itself (TMemoLimitado).
          if (!enLinea) break;
          QClipboard::Mode modo = QClipboard::Clipboard;
          if (QApplication::clipboard()->supportsSelection() && k->key() == Qt::Key_Insert &&
              k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
            modo = QClipboard::Selection;
          PegaEnLinea(linea, QApplication::clipboard()->text(modo));
          k->accept();
          return true;
        }
        if (Refusa(k->text())) {
          k->accept();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonRelease: {
        // The middle click pastes the selection where the X11 desktop has one.
        auto* m = static_cast<QMouseEvent*>(e);
        if (enLinea && o == linea && m->button() == Qt::MiddleButton &&
            QApplication::clipboard()->supportsSelection()) {
          linea->deselect();
          PegaEnLinea(linea, QApplication::clipboard()->text(QClipboard::Selection));
          m->accept();
          return true;
        }
        break;
      }
      case QEvent::ContextMenu: {
        // A combo box shows its line edit's menu: it hands the line edit the event past its
        // filters.
        const bool propio = o == linea && linea->contextMenuPolicy() == Qt::DefaultContextMenu;
        const bool deCombo = o == caja_ && o != linea && qobject_cast<QComboBox*>(caja_) &&
                             caja_->contextMenuPolicy() == Qt::DefaultContextMenu;
        if (enLinea && (propio || deCombo)) {
          MenuDeLinea(linea, static_cast<QContextMenuEvent*>(e)->globalPos());
          e->accept();
          return true;
        }
        break;
      }
      case QEvent::InputMethod: {
        auto* m = static_cast<QInputMethodEvent*>(e);
        if (Refusa(m->commitString())) {
          m->accept();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // A memo checks its drops itself (TMemoLimitado).
        if (reenviando_ || qobject_cast<QPlainTextEdit*>(caja_)) break;
        if (linea && o == linea) {
          if (linea->isReadOnly()) break;
          SueltaEnLinea(linea, d);
          return true;
        }
        if (d->mimeData() && d->mimeData()->hasText() && Refusa(d->mimeData()->text())) {
          // Refused: the drag's source hears that nothing was taken, so a move keeps it.
          d->setDropAction(Qt::IgnoreAction);
          d->ignore();
          return true;
        }
        break;
      }
      case QEvent::ChildPolished: {
        // A cell editor of a guarded view, about to show.
        if (qobject_cast<QAbstractItemView*>(caja_) && o != caja_)
          if (auto* hijo = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            if (qobject_cast<QLineEdit*>(hijo) || qobject_cast<QComboBox*>(hijo) ||
                qobject_cast<QPlainTextEdit*>(hijo))
              GuardaCaracteres(hijo);
        break;
      }
      default:
        break;
    }
    return false;
  }

  // What got past the guard by a way of its own (a program's setText aside, a shortcut of
  // the desktop): the box is given its text back once the insertion is over, composed when
  // that is enough.
  void ReponLinea(QLineEdit* l, const QString& t) {
    if (CaracteresNoAdmitidos(t).isEmpty()) return;
    QPointer<QLineEdit> linea(l);
    QTimer::singleShot(0, this, [this, linea] {
      if (!linea) return;
      const QString ahora = linea->text();
      const QString malos = CaracteresNoAdmitidos(ahora);
      if (malos.isEmpty()) return;
      const QString compuesto = Compuesto(ahora);
      if (CaracteresNoAdmitidos(compuesto).isEmpty()) {
        const qsizetype cursor = linea->cursorPosition() - (ahora.size() - compuesto.size());
        linea->setText(compuesto);
        linea->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, cursor)));
        return;
      }
      linea->setText(previo_);
      linea->setCursorPosition(static_cast<int>(Comun(previo_, ahora)));
      Avisa(linea, malos);
    });
  }

  void ReponMemo(QPlainTextEdit* m) {
    if (reponiendo_ || CaracteresNoAdmitidos(m->toPlainText()).isEmpty()) return;
    QPointer<QPlainTextEdit> memo(m);
    reponiendo_ = true;
    QTimer::singleShot(0, this, [this, memo] {
      reponiendo_ = false;
      if (!memo) return;
      const QString ahora = memo->toPlainText();
      const QString malos = CaracteresNoAdmitidos(ahora);
      if (malos.isEmpty()) return;
      const QString compuesto = Compuesto(ahora);
      const bool basta = CaracteresNoAdmitidos(compuesto).isEmpty();
      const QString texto = basta ? compuesto : previo_;
      const qsizetype cursor = Comun(texto, ahora);
      memo->setPlainText(texto);
      QTextCursor c = memo->textCursor();
      c.setPosition(static_cast<int>(std::min<qsizetype>(cursor, texto.size())));
      memo->setTextCursor(c);
      if (!basta) Avisa(memo, malos);
    });
  }

  QString previo_;  // the box's last text that the file can hold

 private:
  // A drop into the line edit: its text read once and checked; the line edit then takes
  // what was checked, where it was dropped. Refused or empty, the drop is ignored: the
  // drag's source hears that nothing was taken, so a move keeps its text.
  void SueltaEnLinea(QLineEdit* l, QDropEvent* d) {
    const QString leido = TextoDeDatos(d->mimeData());
    const QString t = TextoAdmitido(caja_, leido, true);
    if (t.isEmpty()) {
      d->setDropAction(Qt::IgnoreAction);
      d->ignore();
      return;
    }
    QMimeData admitido;
    admitido.setText(t);
    QDropEvent copia(d->position(), d->possibleActions(), &admitido, d->buttons(), d->modifiers());
    copia.setDropAction(d->dropAction());
    reenviando_ = true;
    QCoreApplication::sendEvent(l, &copia);
    reenviando_ = false;
    d->setDropAction(copia.dropAction());
    d->setAccepted(copia.isAccepted());
  }

  QWidget* caja_;
  bool reponiendo_ = false;
  bool reenviando_ = false;
};

}  // namespace

QString CaracteresNoAdmitidos(const QString& texto) {
  QString r;
  QList<char32_t> vistos;
  for (const char32_t c : texto.toUcs4())
    if (!Cabe(c) && !vistos.contains(c)) {
      vistos << c;
      r += QString::fromUcs4(&c, 1);
    }
  return r;
}

void GuardaCaracteres(QWidget* caja) {
  if (!caja || caja->property(kGuardada).toBool()) return;
  caja->setProperty(kGuardada, true);
  auto* g = new Guarda(caja);
  caja->installEventFilter(g);
  if (auto* vista = qobject_cast<QAbstractItemView*>(caja)) {
    vista->viewport()->installEventFilter(g);
    return;
  }
  QLineEdit* linea = qobject_cast<QLineEdit*>(caja);
  if (auto* combo = qobject_cast<QComboBox*>(caja)) {
    // The combo box hands its keys to its line edit without its filters.
    linea = combo->lineEdit();
    if (linea) linea->installEventFilter(g);
  }
  if (linea) {
    if (CaracteresNoAdmitidos(linea->text()).isEmpty()) g->previo_ = linea->text();
    QObject::connect(linea, &QLineEdit::textChanged, g, [g](const QString& t) {
      if (CaracteresNoAdmitidos(t).isEmpty()) g->previo_ = t;
    });
    QObject::connect(linea, &QLineEdit::textEdited, g,
                     [g, linea](const QString& t) { g->ReponLinea(linea, t); });
    return;
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(caja)) {
    memo->viewport()->installEventFilter(g);
    g->previo_ = memo->toPlainText();
    QObject::connect(memo, &QPlainTextEdit::textChanged, g, [g, memo] {
      const QString t = memo->toPlainText();
      if (CaracteresNoAdmitidos(t).isEmpty())
        g->previo_ = t;
      else
        g->ReponMemo(memo);
    });
  }
}

QString PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta, bool* aceptado) {
  QInputDialog d(padre);
  d.setWindowTitle(titulo);
  d.setLabelText(etiqueta);
  d.setInputMode(QInputDialog::TextInput);
  // Its line edit is made with the text mode.
  GuardaCaracteres(d.findChild<QLineEdit*>());
  const bool si = d.exec() == QDialog::Accepted;
  if (aceptado) *aceptado = si;
  return si ? d.textValue() : QString();
}

QString TextoDeDatos(const QMimeData* datos) {
  // text() asks the owner once; data that no longer answers gives nothing.
  return datos ? datos->text() : QString();
}

QString TextoAdmitido(QWidget* caja, const QString& texto, bool unaLinea) {
  if (texto.isEmpty()) return QString();
  bool saltos = false;
  QString t = unaLinea ? UnaLinea(texto, &saltos) : texto;
  if (const QString malos = CaracteresNoAdmitidos(t); !malos.isEmpty()) {
    const QString compuesto = Compuesto(t);
    if (!CaracteresNoAdmitidos(compuesto).isEmpty()) {
      Avisa(caja, malos);
      return QString();
    }
    t = compuesto;
  }
  if (saltos) AvisaSaltos(caja);
  return t;
}

bool RechazaCaracteres(QWidget* caja, const QString& texto) {
  const QString malos = CaracteresNoAdmitidos(texto);
  if (malos.isEmpty()) return false;
  Avisa(caja, malos);
  return true;
}

void PonTextosGuarda(TextoDeClave t) {
  textos = t;
}

bool TextosGuardaPuestos() {
  return textos != nullptr;
}

int CaracteresRechazados() {
  return rechazados;
}

}  // namespace plat
