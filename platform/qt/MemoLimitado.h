// A memo that holds at most as many bytes as the model keeps of its text (Windows-1252,
// every line break taking two): a key that would pass the limit is refused with a beep,
// and a paste or drop takes only the part that fits, so what shows is what is stored. A
// character the file cannot hold is refused with a message (GuardaCaracteres).
#pragma once

#include <QPlainTextEdit>
#include <cstddef>

class TMemoLimitado : public QPlainTextEdit {
 public:
  TMemoLimitado(std::size_t limite, QWidget* parent = nullptr);
  std::size_t Limite() const { return limite_; }
  // The bytes the text takes where it is kept: Windows-1252, a line break as CR LF.
  static std::size_t Bytes(const QString& texto);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The bytes left once the selection is replaced.
  std::size_t Libres() const;
  // The longest start of the text that fits in `libres` bytes.
  static QString Cabe(const QString& texto, std::size_t libres);

  std::size_t limite_;
};
