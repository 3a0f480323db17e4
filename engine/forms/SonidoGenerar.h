// The generation window's sounds: a WAV file of the current folder played asynchronously
// and in a loop through Qt Multimedia, or a single beep where no audio output exists or
// the file cannot be found.
#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

class TSonidoGenerar : public QObject {
  Q_OBJECT

 public:
  explicit TSonidoGenerar(QObject* parent = nullptr);
  // Plays the file (looping until Para); a missing file or no audio output beeps once.
  void Reproduce(const QString& archivo);
  void Para();
  // The file last asked for ("" after Para): what the tests read.
  const QString& Sonando() const { return sonando_; }
  bool PitoEnLugar() const { return pito_; }

 private:
  QSoundEffect* efecto_ = nullptr;
  QString sonando_;
  bool pito_ = false;
};
