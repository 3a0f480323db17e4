// The window gallery: every window of the program, opened over the example school and
// saved as a PNG image for review. Each window registers itself in a file of this
// folder with GALERIA_VENTANA; the gallery test opens them in the order of their names.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TVentanaGaleria {
  std::string nombre;  // the image's file name, without ".png"
  // Makes the window over the model as it stands (the example school, loaded once).
  // It is shown, given time to lay itself out, grabbed and destroyed.
  std::function<std::unique_ptr<QWidget>()> crea;
};

int RegistraVentanaGaleria(const char* nombre, std::function<std::unique_ptr<QWidget>()> crea);
// Every registered window, in the order of registration. Read by the gallery test and
// by the tool that writes the language files (every window's captions).
std::vector<TVentanaGaleria>& RegistroGaleria();

// GALERIA_VENTANA(MiVentana, "nombre") { return std::make_unique<...>(); }
#define GALERIA_VENTANA(id, nombre)                         \
  static std::unique_ptr<QWidget> galeria_crea_##id();      \
  [[maybe_unused]] static const int galeria_registro_##id = \
      RegistraVentanaGaleria(nombre, galeria_crea_##id);    \
  static std::unique_ptr<QWidget> galeria_crea_##id()
