/*
 * Helpers for template lists: showing a template's name in a combo box and reporting a template
 * whose tables were refused.
 */
#include "dataentry/forms/ListaPlantillas.h"

#include <QComboBox>

#include "dataentry/Plantillas.h"
#include "model/Mensajes.h"
#include "platform/MessageService.h"
#include "platform/qt/QtText.h"

void PonNombrePlantilla(QComboBox* lista, const std::string& nombre) {
  const QString texto = plat::toQString(nombre);
  const int i = lista->findText(texto);
  // findText gives -1 for an unlisted name, and then only the text is set.
  if (i >= 0)
    lista->setCurrentIndex(i);
  else
    lista->setCurrentText(texto);
}

void AvisaPlantillaRechazada(const std::string& nombre, const plat::DbStatus& estado) {
  plat::showMessage(TextoPlantillaRechazada(nombre, estado), TituloAtencion,
                    plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}
