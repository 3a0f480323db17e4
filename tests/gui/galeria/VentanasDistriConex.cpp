// The connection distribution beside the connections tab, over the example school: on a
// flexible connection (its buttons, the level row in red, the free column) and on a
// normal one (only the grid, the colour and the first distribution).
#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "dataentry/forms/TFormDistriConex.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"

namespace {

std::unique_ptr<QWidget> DistriConex(bool flexible) {
  AsignaClav();
  auto w = std::make_unique<TFormDistriConex>();
  w->resize(320, 560);
  for (int n = 1; n < MaxEntradasConexion; ++n) {
    const TConexion& c = Conexiones[n];
    if (!c.Celdas || c.Filas < 2 || (c.Tipo > 0) != flexible) continue;
    w->PonMuestra(c.COLORFONDO, c.ESTILOFOND, c.COLORFUENT);
    w->MostrarConexion(n);
    break;
  }
  if (!flexible)
    for (QWidget* b : {static_cast<QWidget*>(w->BOtra), static_cast<QWidget*>(w->BOtra2),
                       static_cast<QWidget*>(w->CBFijarConex)})
      b->hide();
  return w;
}

}  // namespace

GALERIA_VENTANA(DistriConexFlexible, "datos_distri_conex_flexible") {
  return DistriConex(true);
}
GALERIA_VENTANA(DistriConexNormal, "datos_distri_conex_normal") {
  return DistriConex(false);
}
