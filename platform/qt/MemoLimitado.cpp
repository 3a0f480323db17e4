#include "platform/qt/MemoLimitado.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"

std::size_t TMemoLimitado::Bytes(const QString& texto) {
  return plat::fromQString(texto).size() + static_cast<std::size_t>(texto.count(u'\n'));
}

namespace {

// Every line break of a pasted text as the memo keeps it.
QString Lineas(QString t) {
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar(u'\r'), QChar(u'\n'));
  t.replace(QChar::ParagraphSeparator, QChar(u'\n'));
  t.replace(QChar::LineSeparator, QChar(u'\n'));
  return t;
}

}  // namespace

TMemoLimitado::TMemoLimitado(std::size_t limite, QWidget* parent)
    : QPlainTextEdit(parent), limite_(limite) {
  plat::GuardaCaracteres(this);
}

QString TMemoLimitado::Admitido(const QString& leido) {
  // A text composed apart (a letter and its accent) is kept composed, as the file holds it.
  return plat::TextoAdmitido(this, Lineas(leido).normalized(QString::NormalizationForm_C), false);
}

std::size_t TMemoLimitado::Libres() const {
  const std::size_t usados = Bytes(toPlainText()) - Bytes(textCursor().selection().toPlainText());
  return usados >= limite_ ? 0 : limite_ - usados;
}

QString TMemoLimitado::Cabe(const QString& texto, std::size_t libres) {
  std::size_t n = 0;
  qsizetype i = 0;
  while (i < texto.size()) {
    // A surrogate pair is one character of the stored text.
    const qsizetype largo =
        texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
    const std::size_t c = Bytes(texto.mid(i, largo));
    if (n + c > libres) break;
    n += c;
    i += largo;
  }
  return texto.left(i);
}

void TMemoLimitado::keyPressEvent(QKeyEvent* e) {
  if (!isReadOnly()) {
    QString texto;
    // Any Return may break the line: refusing one that would not costs nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
      texto = QStringLiteral("\n");
    else if (e->key() == Qt::Key_Tab && !tabChangesFocus() && e->modifiers() == Qt::NoModifier)
      texto = QStringLiteral("\t");
    else if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !e->text().isEmpty() &&
             e->text().at(0).isPrint())
      texto = e->text();
    if (!texto.isEmpty() && Bytes(texto) > Libres()) {
      plat::Pitido();
      e->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TMemoLimitado::inputMethodEvent(QInputMethodEvent* e) {
  if (!isReadOnly() && !e->commitString().isEmpty()) {
    const QString cabe = Cabe(Lineas(e->commitString()), Libres());
    if (cabe.size() < e->commitString().size()) {
      plat::Pitido();
      QInputMethodEvent recortado(e->preeditString(), e->attributes());
      recortado.setCommitString(cabe, e->replacementStart(), e->replacementLength());
      QPlainTextEdit::inputMethodEvent(&recortado);
      e->accept();
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(e);
}

bool TMemoLimitado::canInsertFromMimeData(const QMimeData* source) const {
  // Only the formats are asked (the context menu's "Pegar" asks): an owner that serves its
  // data once keeps it for the paste.
  // A drag under way was read as it entered, and a drop under way checked: their owner
  // may not serve them again.
  return !isReadOnly() && (soltando_ || juez_.Leyo(source) || (source && source->hasText()));
}

void TMemoLimitado::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly()) return;
  const QString texto = soltando_ ? soltado_ : Admitido(plat::TextoDeDatos(source));
  if (texto.isEmpty()) return;
  const QString cabe = Cabe(texto, Libres());
  if (cabe.size() < texto.size()) {
    plat::Pitido();
    recortado_ = soltando_;
  }
  if (!cabe.isEmpty()) {
    QTextCursor c = textCursor();
    c.insertText(cabe);
    setTextCursor(c);
    ensureCursorVisible();
  }
}

void TMemoLimitado::dragEnterEvent(QDragEnterEvent* e) {
  dragMoveEvent(e);
}

void TMemoLimitado::dragMoveEvent(QDragMoveEvent* e) {
  // A move within the memo's own text is the memo's affair.
  if (isReadOnly() || e->source() == this) {
    QPlainTextEdit::dragMoveEvent(e);
    return;
  }
  const auto sitio = [this](const QString& t) {
    const std::size_t usados = Bytes(toPlainText());
    const std::size_t libres = usados >= limite_ ? 0 : limite_ - usados;
    if (Bytes(Lineas(t)) <= libres) return plat::JuezArrastre::Entero;
    return libres > 0 ? plat::JuezArrastre::Recortado : plat::JuezArrastre::Rechazado;
  };
  if (juez_.Juzga(this, e, false, sitio)) return;
  if (e->type() == QEvent::DragEnter)
    QPlainTextEdit::dragEnterEvent(static_cast<QDragEnterEvent*>(e));
  else
    QPlainTextEdit::dragMoveEvent(e);
  // What does not fit stays with the source.
  if (juez_.Ultimo() == plat::JuezArrastre::Recortado && e->isAccepted())
    e->setDropAction(Qt::CopyAction);
}

void TMemoLimitado::dragLeaveEvent(QDragLeaveEvent* e) {
  juez_.Sale();
  QPlainTextEdit::dragLeaveEvent(e);
}

void TMemoLimitado::dropEvent(QDropEvent* e) {
  if (isReadOnly() || soltando_) {
    QPlainTextEdit::dropEvent(e);
    return;
  }
  // Read as the drag entered: the source may serve it once.
  const QString leido = juez_.Toma(e->mimeData());
  // Refused (or with no text), the drop is ignored: the drag's source hears that nothing
  // was taken, so a move keeps its text.
  const QString texto = Admitido(leido);
  const bool lleno = e->source() != this && Bytes(toPlainText()) >= limite_;
  if (texto.isEmpty() || lleno) {
    if (lleno) plat::Pitido();
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
    return;
  }
  soltado_ = texto;
  soltando_ = true;
  recortado_ = false;
  QPlainTextEdit::dropEvent(e);
  soltando_ = false;
  soltado_.clear();
  // Cut, the text is taken as a copy: the source keeps what did not fit.
  if (recortado_ && e->isAccepted() && e->source() != this) e->setDropAction(Qt::CopyAction);
  recortado_ = false;
}
