/*
 * Runs a print command and keeps the preview it shows. Before the command runs, OK is set to be
 * clicked on the paper or selection dialog once it opens. The command's preview is rebuilt as a
 * new translated window over the same document, and that window is returned.
 */
#include "galeria/VistaImpresa.h"

#include <QPushButton>

#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/Traduce.h"
#include "support/ModalPrueba.h"

std::unique_ptr<QWidget> VistaImpresa(
    TPreguntaImpresion pregunta, const std::function<void(const TServiciosImpresion&)>& imprime) {
  std::unique_ptr<TFormVistaPrevia> vista;
  TServiciosImpresion s;
  s.Traduce = [](QWidget* w) { TraduceForm(w); };
  // `vista` is captured by reference and stays null if the command never shows a preview.
  s.MuestraVistaPrevia = [&vista](TFormVistaPrevia& v) {
    vista = std::make_unique<TFormVistaPrevia>(nullptr, v.Documento());
    TraduceForm(vista.get());
    vista->resize(1100, 820);
  };
  // The paper of a list, the selection of a timetable: as they show.
  if (pregunta == TPreguntaImpresion::Papel)
    testing_support::AlAbrirse<TFormConfImp>([](TFormConfImp* c) { c->BOK->click(); });
  else
    testing_support::AlAbrirse<TFormSelecImprimir>([](TFormSelecImprimir* d) { d->BOK->click(); });
  // Must come after the answer is registered, or the dialog would wait for a user.
  imprime(s);
  return vista;
}
