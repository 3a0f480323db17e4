// "Asistente para exportar": the export tables are already written when it shows; for
// the management programs with a converter it starts the converter and waits for it.
#pragma once

#include <functional>

#include "shell/forms/TFormAsistenteIntercambio.h"

class TFormAsistenteExportar : public TFormAsistenteIntercambio {
  Q_OBJECT

 public:
  // exportado: whether the export tables were written (else no "Proceso terminado").
  explicit TFormAsistenteExportar(QWidget* owner = nullptr, bool exportado = true,
                                  TEntornoIntercambio entorno = EntornoIntercambioPrograma());

 protected:
  // Esc does nothing here; only "&Cerrar" closes.
  void reject() override {}
};

// The export command's assistant: made over owner, translated when traduce is given,
// shown modally.
void MuestraAsistenteExportar(QWidget* owner, bool exportado,
                              const std::function<void(QWidget*)>& traduce = {});
