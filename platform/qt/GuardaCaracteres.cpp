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
#include <QMessageBox>
#include <QMimeData>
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

// The characters, each with its code, for a reader whose font lacks one.
QString Nombres(const QString& caracteres) {
  QStringList r;
  for (const char32_t c : caracteres.toUcs4())
    r << QStringLiteral("%1 (U+%2)")
             .arg(
                 QString::fromUcs4(&c, 1),
                 QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper());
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

void Avisa(QWidget* caja, const QString& caracteres) {
  ++rechazados;
  // One box at a time: a second refusal while it shows tells nothing more.
  if (avisando) return;
  avisando = true;
  QPointer<QWidget> foco = QApplication::focusWidget();
  if (!foco) foco = caja;
  QString texto = Texto("SCaracteresNoAdmitidos",
                        "Estos caracteres no se pueden guardar en el archivo y no se han "
                        "escrito: %s");
  const QString nombres = Nombres(caracteres);
  if (texto.contains(QStringLiteral("%s")))
    texto.replace(QStringLiteral("%s"), nombres);
  else
    texto += QLatin1Char(' ') + nombres;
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

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t =
            k->matches(QKeySequence::Paste) ? QApplication::clipboard()->text() : k->text();
        if (Refusa(t)) {
          k->accept();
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
        if (d->mimeData() && d->mimeData()->hasText() && Refusa(d->mimeData()->text())) {
          d->setDropAction(Qt::IgnoreAction);
          d->accept();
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

  // What got past the keys (a paste from the context menu, a middle click): the box is
  // given its text back once the insertion is over, composed when that is enough.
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
  QWidget* caja_;
  bool reponiendo_ = false;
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
