#include "platform/qt/GuardaCaracteres.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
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
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/qt/Pitido.h"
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

// How a box is guarded: the one-line rule alone, or also the characters of the file.
constexpr const char* kGuardada = "tavimeroGuardaCaracteres";
constexpr int kSoloLinea = 1;
constexpr int kConCaracteres = 2;

// Whether the box refuses what the file cannot hold: a box guarded for the line alone
// takes any character; every other box (a memo, a box of a file) refuses them.
bool RefusaCaracteresEn(const QWidget* caja) {
  return !caja || caja->property(kGuardada).toInt() != kSoloLinea;
}

// The room a one-line box has for a text put in at its cursor (its selection replaced):
// what it takes whole, cut, or nothing at all. A mask sets its own room.
JuezArrastre::Veredicto SitioEnLinea(const QLineEdit* l, const QString& t, bool sustituye) {
  if (!l->inputMask().isEmpty()) return JuezArrastre::Entero;
  const qsizetype usados = l->text().size() - (sustituye ? l->selectedText().size() : 0);
  const qsizetype libres = l->maxLength() - usados;
  if (t.size() <= libres) return JuezArrastre::Entero;
  return libres > 0 ? JuezArrastre::Recortado : JuezArrastre::Rechazado;
}

// Whether the typed key would add a character to a box already as long as it may be.
bool Lleno(const QLineEdit* l, const QKeyEvent& k) {
  if (l->isReadOnly() || !l->inputMask().isEmpty() || l->hasSelectedText() ||
      l->text().size() < l->maxLength())
    return false;
  if (k.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const QString t = k.text();
  return !t.isEmpty() && t.at(0).isPrint();
}

void Guardar(QWidget* caja, bool caracteres);

class Guarda : public QObject {
 public:
  Guarda(QWidget* caja, bool caracteres) : QObject(caja), caja_(caja), caracteres_(caracteres) {
    setObjectName(QStringLiteral("tavimeroGuarda"));
  }

  void ConCaracteres() { caracteres_ = true; }

  // Refuses (after the message) a text that cannot go in as it stands or composed.
  bool Refusa(const QString& t) {
    if (!caracteres_ || t.isEmpty() || SoloLectura(caja_)) return false;
    const QString malos = CaracteresNoAdmitidos(t);
    if (malos.isEmpty() || CaracteresNoAdmitidos(Compuesto(t)).isEmpty()) return false;
    Avisa(caja_, malos);
    return true;
  }

  // The one-line box the text goes into: the box, or a combo box's line edit.
  QLineEdit* Linea() const {
    if (auto* l = qobject_cast<QLineEdit*>(caja_)) return l;
    if (auto* c = qobject_cast<QComboBox*>(caja_)) return c->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(caja_))
      return caja_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
  }

  // A paste into the line edit: the text read once, checked, and that text put in; cut to
  // the box's width, with a beep.
  void PegaEnLinea(QLineEdit* l, const QString& leido) {
    QPointer<QLineEdit> linea(l);
    const QString t = TextoAdmitido(caja_, leido, true);
    if (t.isEmpty() || !linea) return;
    if (SitioEnLinea(linea, t, true) != JuezArrastre::Entero) Pitido();
    linea->insert(t);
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
        // A character typed into a full box is dropped by the box without a sound: the user
        // hears that the field holds no more.
        if (enLinea && Lleno(linea, *k)) Pitido();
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
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // A memo judges its drags itself (TMemoLimitado).
        if (reenviando_ || !linea || o != linea || linea->isReadOnly()) break;
        auto* d = static_cast<QDragMoveEvent*>(e);
        // A move within the box's own text is the box's affair.
        if (d->source() == linea) break;
        QLineEdit* l = linea;
        if (juez_.Juzga(caja_, d, true,
                        [l](const QString& t) { return SitioEnLinea(l, t, false); }))
          return true;
        // The line edit shows where the text read would go (the source need not serve it
        // again); cut, the source hears a copy.
        QMimeData leido;
        leido.setText(juez_.Leido());
        std::unique_ptr<QDragMoveEvent> copia;
        if (e->type() == QEvent::DragEnter)
          copia = std::make_unique<QDragEnterEvent>(d->position().toPoint(), d->possibleActions(),
                                                    &leido, d->buttons(), d->modifiers());
        else
          copia = std::make_unique<QDragMoveEvent>(d->position().toPoint(), d->possibleActions(),
                                                   &leido, d->buttons(), d->modifiers());
        copia->setDropAction(d->dropAction());
        copia->setAccepted(d->isAccepted());
        reenviando_ = true;
        QCoreApplication::sendEvent(linea, copia.get());
        reenviando_ = false;
        d->setAccepted(copia->isAccepted());
        d->setDropAction(!copia->isAccepted()                        ? Qt::IgnoreAction
                         : juez_.Ultimo() == JuezArrastre::Recortado ? Qt::CopyAction
                                                                     : copia->dropAction());
        return true;
      }
      case QEvent::DragLeave:
        if (linea && o == linea) juez_.Sale();
        break;
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // A memo checks its drops itself (TMemoLimitado).
        if (reenviando_ || qobject_cast<QPlainTextEdit*>(caja_)) break;
        if (linea && o == linea) {
          if (linea->isReadOnly()) break;
          SueltaEnLinea(linea, d, juez_.Toma(d->mimeData()));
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
              Guardar(hijo, caracteres_);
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
    if (!caracteres_ || CaracteresNoAdmitidos(t).isEmpty()) return;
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
    if (!caracteres_ || reponiendo_ || CaracteresNoAdmitidos(m->toPlainText()).isEmpty()) return;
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

  // The line edit's text followed: what was there before a refused insertion.
  void Enlaza() {
    QLineEdit* linea = Linea();
    if (!linea || linea == enlazada_) return;
    enlazada_ = linea;
    if (linea != caja_) linea->installEventFilter(this);
    if (CaracteresNoAdmitidos(linea->text()).isEmpty()) previo_ = linea->text();
    QObject::connect(linea, &QLineEdit::textChanged, this, [this](const QString& t) {
      if (CaracteresNoAdmitidos(t).isEmpty()) previo_ = t;
    });
    QObject::connect(linea, &QLineEdit::textEdited, this,
                     [this, linea](const QString& t) { ReponLinea(linea, t); });
  }

  QString previo_;  // the box's last text that the file can hold

 private:
  // A drop into the line edit: its text read once and checked; the line edit then takes
  // what was checked, where it was dropped. Refused or empty, the drop is ignored: the
  // drag's source hears that nothing was taken, so a move keeps its text.
  void SueltaEnLinea(QLineEdit* l, QDropEvent* d, const QString& leido) {
    const QString t = TextoAdmitido(caja_, leido, true);
    const JuezArrastre::Veredicto sitio =
        t.isEmpty() || d->source() == l ? JuezArrastre::Entero : SitioEnLinea(l, t, false);
    if (t.isEmpty() || sitio == JuezArrastre::Rechazado) {
      if (!t.isEmpty()) Pitido();
      d->setDropAction(Qt::IgnoreAction);
      d->ignore();
      return;
    }
    if (sitio == JuezArrastre::Recortado) Pitido();
    QMimeData admitido;
    admitido.setText(t);
    QDropEvent copia(d->position(), d->possibleActions(), &admitido, d->buttons(), d->modifiers());
    copia.setDropAction(d->dropAction());
    reenviando_ = true;
    QCoreApplication::sendEvent(l, &copia);
    reenviando_ = false;
    // Cut, the text is taken as a copy: the source keeps what did not fit.
    d->setDropAction(sitio == JuezArrastre::Recortado && copia.isAccepted() ? Qt::CopyAction
                                                                            : copia.dropAction());
    d->setAccepted(copia.isAccepted());
  }

  QWidget* caja_;
  QPointer<QLineEdit> enlazada_;
  bool caracteres_;
  JuezArrastre juez_;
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

namespace {

Guarda* GuardaDe(const QWidget* caja) {
  for (QObject* h : caja->children())
    if (h->objectName() == QLatin1String("tavimeroGuarda"))
      if (auto* g = dynamic_cast<Guarda*>(h)) return g;
  return nullptr;
}

void Guardar(QWidget* caja, bool caracteres) {
  if (!caja) return;
  if (Guarda* ya = GuardaDe(caja)) {
    // A box guarded for its line alone that turns out to reach a file.
    if (caracteres) {
      caja->setProperty(kGuardada, kConCaracteres);
      ya->ConCaracteres();
    }
    ya->Enlaza();
    return;
  }
  caja->setProperty(kGuardada, caracteres ? kConCaracteres : kSoloLinea);
  auto* g = new Guarda(caja, caracteres);
  caja->installEventFilter(g);
  if (auto* vista = qobject_cast<QAbstractItemView*>(caja)) {
    vista->viewport()->installEventFilter(g);
    return;
  }
  g->Enlaza();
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

// A lookup list open under a box has the keyboard, and hands the box its keys past the
// box's filters: a paste there goes to the box as the box's own keys do, through its guard.
// The box may go while the paste is told (a refusal's message, its editor closed): only a
// box still there hears it.
bool PegaDesdeLista(QWidget* w, QKeyEvent* k) {
  if (!k->matches(QKeySequence::Paste)) return false;
  QWidget* lista = w->window();
  if (lista->windowType() != Qt::Popup) return false;
  QPointer<QWidget> caja = lista->focusProxy();
  // The list of an editable combo box answers to the combo box, which hands its line edit
  // the keys and is guarded with it.
  const auto* combo = qobject_cast<QComboBox*>(caja.data());
  if (!caja || lista->isAncestorOf(caja) ||
      (!qobject_cast<QLineEdit*>(caja.data()) && !(combo && combo->lineEdit())))
    return false;
  QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                  static_cast<ushort>(k->count()));
  QCoreApplication::sendEvent(caja, &copia);
  k->accept();
  return true;
}

// Every one-line box, as it is first shown: the line edit, or the combo box or spin box
// that hands it its keys.
class GuardaDeLineas : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && o->isWidgetType())
      return PegaDesdeLista(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
    if (e->type() != QEvent::Polish || !o->isWidgetType()) return false;
    auto* linea = qobject_cast<QLineEdit*>(o);
    if (!linea) return false;
    QWidget* caja = linea;
    if (auto* combo = qobject_cast<QComboBox*>(linea->parentWidget());
        combo && combo->lineEdit() == linea)
      caja = combo;
    else if (qobject_cast<QAbstractSpinBox*>(linea->parentWidget()))
      caja = linea->parentWidget();
    Guardar(caja, false);
    return false;
  }
};

QPointer<GuardaDeLineas> guardaDeLineas;

// The end of a drag that a box refused as it entered. Refused, the box hears nothing more
// of the drag (its moves, its leave, a drop go to the widget that took it), so its window
// is watched: the drag given up or let go with the pointer over the box, the user hears
// why nothing went in.
class FinDeArrastre : public QObject {
 public:
  FinDeArrastre(QWidget* caja, const QString& malos) : QObject(caja), caja_(caja), malos_(malos) {
    if (QWindow* v = caja->window()->windowHandle()) v->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::DragLeave && e->type() != QEvent::Drop) return false;
    if (!hecho_) {
      hecho_ = true;
      QTimer::singleShot(0, this, [this] { Termina(); });
    }
    return false;
  }

 private:
  void Termina() {
    QWidget* caja = caja_;
    deleteLater();
    if (!caja || !caja->isVisible() || !caja->rect().contains(caja->mapFromGlobal(QCursor::pos())))
      return;
    if (malos_.isEmpty())
      Pitido();
    else
      Avisa(caja, malos_);
  }

  QPointer<QWidget> caja_;
  QString malos_;
  bool hecho_ = false;
};

}  // namespace

void GuardaCaracteres(QWidget* caja) {
  Guardar(caja, true);
}

void GuardaUnaLinea(QWidget* caja) {
  Guardar(caja, false);
}

void GuardaCadaLinea() {
  if (guardaDeLineas || !qApp) return;
  guardaDeLineas = new GuardaDeLineas(qApp);
  qApp->installEventFilter(guardaDeLineas);
}

bool CadaLineaGuardada() {
  return !guardaDeLineas.isNull();
}

bool JuezArrastre::Juzga(QWidget* caja, QDragMoveEvent* e, bool unaLinea, const Sitio& sitio) {
  if (e->type() == QEvent::DragEnter || !juzgado_) {
    juzgado_ = true;
    malos_.clear();
    // Read once, as it enters: the drop reads it again, from a source that still has it.
    datos_ = e->mimeData();
    leido_ = TextoDeDatos(datos_);
    const QString& leido = leido_;
    bool saltos = false;
    QString t = unaLinea ? UnaLinea(leido, &saltos) : leido;
    if (t.isEmpty()) {
      veredicto_ = Rechazado;
    } else if (const QString malos = CaracteresNoAdmitidos(t);
               RefusaCaracteresEn(caja) && !malos.isEmpty() &&
               !CaracteresNoAdmitidos(Compuesto(t)).isEmpty()) {
      veredicto_ = Rechazado;
      malos_ = malos;
    } else {
      if (!malos.isEmpty()) t = Compuesto(t);
      veredicto_ = sitio(t);
    }
  }
  if (veredicto_ != Rechazado) return false;
  e->setDropAction(Qt::IgnoreAction);
  e->ignore();
  if (e->type() == QEvent::DragEnter) {
    delete fin_.data();
    fin_ = new FinDeArrastre(caja, malos_);
  }
  return true;
}

QString JuezArrastre::Toma(const QMimeData* datos) {
  const bool mismo = juzgado_ && datos == datos_;
  juzgado_ = false;
  datos_ = nullptr;
  return mismo ? std::exchange(leido_, QString()) : TextoDeDatos(datos);
}

void JuezArrastre::Sale() {
  juzgado_ = false;
  datos_ = nullptr;
  leido_.clear();
}

namespace {

constexpr const char* kAncho = "tavimeroAncho";
constexpr const char* kAnchoLista = "tavimeroAnchoLista";

// The line edit a box types into: the box, or the line edit of its combo box or spin box.
QLineEdit* LineaDe(QWidget* caja) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) return l;
  if (auto* c = qobject_cast<QComboBox*>(caja)) return c->lineEdit();
  if (qobject_cast<QAbstractSpinBox*>(caja))
    return caja->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

// The line edit's room from what it was given: the field's width, and its list's longest
// entry. A text it already holds is never cut by it (Qt would cut it without a word).
void AplicaAncho(QLineEdit* linea) {
  const int ancho = linea->property(kAncho).toInt();
  const int lista = linea->property(kAnchoLista).toInt();
  if (ancho <= 0) return;
  const int sitio = std::max({ancho, lista, static_cast<int>(linea->text().size())});
  if (linea->maxLength() != sitio) linea->setMaxLength(sitio);
}

}  // namespace

void PonAncho(QWidget* caja, int ancho) {
  QLineEdit* linea = caja ? LineaDe(caja) : nullptr;
  if (!linea || ancho <= 0) return;
  caja->setProperty(kAncho, ancho);
  linea->setProperty(kAncho, ancho);
  AplicaAncho(linea);
}

void PonAnchoLista(QLineEdit* linea, int largo) {
  if (!linea) return;
  linea->setProperty(kAnchoLista, largo);
  AplicaAncho(linea);
}

int AnchoDe(const QWidget* caja) {
  if (!caja) return 0;
  if (const int a = caja->property(kAncho).toInt(); a > 0) return a;
  if (QLineEdit* l = LineaDe(const_cast<QWidget*>(caja))) return l->property(kAncho).toInt();
  return 0;
}

QString PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta, bool* aceptado,
                  int ancho) {
  QInputDialog d(padre);
  d.setWindowTitle(titulo);
  d.setLabelText(etiqueta);
  d.setInputMode(QInputDialog::TextInput);
  // Its line edit is made with the text mode.
  GuardaCaracteres(d.findChild<QLineEdit*>());
  PonAncho(d.findChild<QLineEdit*>(), ancho);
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
      // A box whose text reaches no file takes them as they are.
      if (RefusaCaracteresEn(caja)) {
        Avisa(caja, malos);
        return QString();
      }
    } else {
      t = compuesto;
    }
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
