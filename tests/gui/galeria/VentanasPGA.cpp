// The cross table on two pairs of axes and on a narrow window, and the data window with
// rows in its errors list.
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/Errores.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/qt/TableModel.h"

namespace {

// The data window on the cross table's tab, the current cell on a filled cell. The tab
// is offered once the general parameters ask for it ("Usar Vista Pr/Gr/As"), as the user
// ticks it; the data window is made anew then.
std::unique_ptr<TMarcoDatos> MarcoPGA() {
  AsignaClav();
  UsarVistaPrGrAs = 1;
  auto w = std::make_unique<TMarcoDatos>();
  w->resize(1000, 650);
  w->PageControl->setCurrentWidget(w->TabPGA);
  return w;
}

void CeldaConLinea(TPestanaPGA* t) {
  for (int r = 1; r <= t->Tabla.Filas(); ++r)
    for (int c = 1; c <= t->Tabla.Columnas(); ++c)
      if (t->Tabla.AsigDeCelda(r, c) != Ninguno) {
        t->ActiveCellChanged(r, c);
        return;
      }
}

// The errors list goes empty with the window, so that no other window shows its rows.
class MarcoConErrores : public TMarcoDatos {
 public:
  ~MarcoConErrores() override { VaciaErrores(); }
};

}  // namespace

GALERIA_VENTANA(DatosPGAProfGrup, "datos_05_prgras_profes_grupos") {
  auto w = MarcoPGA();
  CeldaConLinea(w->PestanaPGA);
  return w;
}

GALERIA_VENTANA(DatosPGAGrupAsig, "datos_05_prgras_grupos_asig") {
  auto w = MarcoPGA();
  w->PestanaPGA->BColumClick(3);
  w->PestanaPGA->BFilasClick(2);
  CeldaConLinea(w->PestanaPGA);
  return w;
}

// The cross table's page on a window narrower than its parts need: the squeezed buttons
// show their captions' beginnings and "…".
GALERIA_VENTANA(DatosPGAEstrecha, "datos_05_prgras_estrecha") {
  auto w = MarcoPGA();
  // As narrow as a panel of the main window may leave it (its layout asks no more).
  w->setMinimumSize(1, 1);
  w->resize(560, 650);
  CeldaConLinea(w->PestanaPGA);
  return w;
}

GALERIA_VENTANA(DatosErrores, "datos_11_errores") {
  AsignaClav();
  auto w = std::make_unique<MarcoConErrores>();
  w->resize(1000, 650);
  VaciaErrores();
  AnadeSeccionError("Asignaturas", "ASIG");
  AnadeError("Grupo inexistente en l\xEDnea n\xBA 3", "ASIG", 2, 2);
  AnadeError("Profesor inexistente en l\xEDnea n\xBA 5", "ASIG", 4, 3);
  AnadeSeccionError("Profesores", "PROFES");
  AnadeError("Abreviatura repetida en n\xBA 2", "PROFES", 1, 1);
  if (auto* m = qobject_cast<plat::TableModel*>(w->gridErrores->model())) m->reload();
  w->SplitErrores->setSizes({480, 170});
  return w;
}
