/*
 * Plays a looping sound effect or beeps, and keeps the requested file name and whether a beep
 * replaced it.
 */
#include "engine/forms/SonidoGenerar.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <filesystem>

#include "platform/Paths.h"

TSonidoGenerar::TSonidoGenerar(QObject* parent) : QObject(parent) {}

void TSonidoGenerar::Reproduce(const QString& archivo) {
  // Any previous sound stops first. sonando_ records the request even when a beep stands in for
  // it.
  Para();
  sonando_ = archivo;
  pito_ = false;
  std::error_code ec;
  // The error_code overload keeps current_path from throwing. The name is matched ignoring case.
  const auto ruta = plat::findNoCase(std::filesystem::current_path(ec), archivo.toStdString());
  if (!ruta || QMediaDevices::audioOutputs().isEmpty()) {
    pito_ = true;
    QApplication::beep();
    return;
  }
  // The effect is created once, parented to this object and reused.
  if (!efecto_) efecto_ = new QSoundEffect(this);
  efecto_->setSource(QUrl::fromLocalFile(QString::fromStdString(ruta->string())));
  efecto_->setLoopCount(QSoundEffect::Infinite);
  efecto_->play();
}

void TSonidoGenerar::Para() {
  if (efecto_) efecto_->stop();
  sonando_.clear();
  pito_ = false;
}
