// "Asistente para importar datos": the choice of the source of an import; for the
// management programs with a converter it starts the converter and waits for it.
#pragma once

#include <functional>

#include "shell/forms/TFormAsistenteIntercambio.h"

class TFormAsistenteImportarDatos : public TFormAsistenteIntercambio {
  Q_OBJECT

 public:
  explicit TFormAsistenteImportarDatos(QWidget* owner = nullptr,
                                       TEntornoIntercambio entorno = EntornoIntercambioPrograma());
  // The chosen source (-1: closed without a choice), as the import command reads it.
  int Tag() const { return Logica().Tag(); }

 protected:
  // Esc acts as "Cerrar".
  void reject() override { BCerrarClick(); }
};

// The import command's assistant: made over owner, translated when traduce is given,
// shown modally; its Tag.
int MuestraAsistenteImportar(QWidget* owner, const std::function<void(QWidget*)>& traduce = {});
