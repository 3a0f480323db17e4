// The dialogs of hand editing in the timetables: the placement report, the room choice,
// the permutation and exchange dialogs, the colour dialog and the session search.
#include <QCheckBox>
#include <QComboBox>

#include "editing/Informe.h"
#include "editing/forms/TFormInforme.h"
#include "galeria/Galeria.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TFormPermutar.h"
#include "solution/forms/TFormSelecAula.h"

GALERIA_VENTANA(FormInforme, "FormInforme") {
  auto f = std::make_unique<TFormInforme>();
  // This global is reset before the lines go in, so a value left by an earlier window does not
  // carry into this report.
  InformeImposible = 0;
  AnadeLineaInforme(f->Lineas(), "Para poner MAT  1A   ANA  A1   1.0         -> LUNES(2.0)");
  AnadeLineaInforme(f->Lineas(), "Celda no deseada por el profesor ANA");
  AnadeLineaInforme(f->Lineas(), "Es necesario desplazar: LEN  1A   LUIS A2");
  return f;
}

GALERIA_VENTANA(FormSelecAula, "FormSelecAula") {
  auto f = std::make_unique<TFormSelecAula>();
  // The suggested rooms in the list match those named in the message text.
  f->Prepara({"El aula A1 est\xE1 ocupada.",
              "Puede intentar poner MAT en una de las siguientes:\nA2, LAB, ", {"A2", "LAB"}, false});
  // Left unchecked, as the window is pictured.
  f->CBCualquiera->setChecked(false);
  return f;
}

GALERIA_VENTANA(FormPermutar, "FormPermutar") {
  return std::make_unique<TFormPermutar>();
}

GALERIA_VENTANA(FormIntercambiar, "FormIntercambiar") {
  return std::make_unique<TFormIntercambiar>();
}

GALERIA_VENTANA(FormColor, "FormColor") {
  auto f = std::make_unique<TFormColor>();
  // The colours and style are set straight on the form's fields after it is built, before the
  // gallery shows it.
  f->ColorFondo = 0x8080FF;
  f->ColorFuente = 0;
  f->EstiloFondo = 4;
  return f;
}

GALERIA_VENTANA(FormBuscarSesion, "FormBuscarSesion") {
  return std::make_unique<TFormBuscarSesion>();
}
