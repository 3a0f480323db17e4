// The memo of every multi-line box of the program. It holds at most as many bytes as the
// model keeps of its text (Windows-1252, every line break taking two): a key that would
// pass the limit is refused with a beep, and a paste or drop takes only the part that fits,
// so what shows is what is stored. A character the file cannot hold is refused with a
// message (GuardaCaracteres).
// Every paste and drop comes in here (Ctrl+V, Shift+Insert, the middle click, the context
// menu's "Pegar", a drop): the data is read once and only its plain text goes in. A drag the
// memo would refuse (characters the file cannot hold, no room left) is refused as it enters,
// so its source keeps its text; one the memo would cut is taken as a copy. Qt's own
// insertion is never reached: it crashes on data that lists no format, as the clipboard's
// is once the program that owned it has closed.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>

#include "platform/qt/GuardaCaracteres.h"

class TMemoLimitado : public QPlainTextEdit {
 public:
  TMemoLimitado(std::size_t limite, QWidget* parent = nullptr);
  std::size_t Limite() const { return limite_; }
  // The bytes the text takes where it is kept: Windows-1252, a line break as CR LF.
  static std::size_t Bytes(const QString& texto);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // What the memo takes of a pasted or dropped text (null when refused, with a message).
  QString Admitido(const QString& leido);
  // The bytes left once the selection is replaced.
  std::size_t Libres() const;
  // The longest start of the text that fits in `libres` bytes.
  static QString Cabe(const QString& texto, std::size_t libres);

  std::size_t limite_;
  // The text of the drop under way, read and checked once.
  QString soltado_;
  bool soltando_ = false;
  // The drop under way took only part of its text.
  bool recortado_ = false;
  plat::JuezArrastre juez_;
};
