// The side windows of the data window's editing: find and replace, and the filter dialog
// of the subject lines.
#include <QLineEdit>

#include "dataentry/TextosDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"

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
  // The lines grid's titles, as the data window gives them when it opens the dialog.
  std::vector<std::pair<std::string, QString>> titulos;
  for (const std::string& c : campos)
    if (const std::string t = TituloColumna("DBGridAsig", c); !t.empty())
      titulos.emplace_back(c, plat::toQString(t).replace(QLatin1Char('~'), QLatin1Char(' ')));
  w->PonTitulos(std::move(titulos));
  w->PonCriterio("ASIG", "MAT or LEN");
  return w;
}
