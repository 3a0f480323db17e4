// Clipboard (or drag) data as the program that owns it serves it, for the tests of the
// paste: for good, once (a one-shot owner; after that it has gone), or not at all (its
// owner has gone: no format is left, as the X11 clipboard's data is then). Set it with
// QClipboard::setMimeData, which takes it.
#pragma once

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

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

}  // namespace testing_support
