// The merge wizard: its first page, and its second with the example school as both files.
#include <QLabel>
#include <memory>
#include <string>

#include "files/RutaDatos.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "galeria/Galeria.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

GALERIA_VENTANA(AsistenteFundirHorarios, "archivos_fundir_horarios") {
  return std::make_unique<TFormAsistenteFundirHorarios>();
}

GALERIA_VENTANA(AsistenteFundirHorarios2, "archivos_fundir_horarios_2") {
  auto asistente = std::make_unique<TFormAsistenteFundirHorarios>();
  const QString escuela = plat::toQString(plat::fieldView(RutaDatos));
  asistente->LHorario11->setText(escuela);
  asistente->LHorario12->setText(escuela);
  asistente->BSiguienteClick();
  return asistente;
}
