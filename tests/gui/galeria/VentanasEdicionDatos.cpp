// The side windows of the data window's editing: find and replace, and the filter dialog
// of the subject lines.
#include <QLineEdit>

#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "platform/Table.h"

GALERIA_VENTANA(FormBuscar, "datos_buscar") {
  auto w = std::make_unique<TFormBuscar>();
  w->TextoBuscar->setText(QStringLiteral("MAT"));
  return w;
}

GALERIA_VENTANA(FiltroAsig, "datos_filtro_asig") {
  std::vector<std::string> campos;
  if (DataMod) {
    plat::Cursor asig(DataMod->Database, "asig.dbf");
    if (asig.open())
      for (const plat::FieldDef& f : asig.fieldDefs()) campos.push_back(f.name);
  }
  if (campos.empty()) campos = {"N", "ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI"};
  auto w = std::make_unique<TFiltroDialogo>(campos, "ASIG");
  w->PonCriterio("ASIG", "MAT or LEN");
  return w;
}
