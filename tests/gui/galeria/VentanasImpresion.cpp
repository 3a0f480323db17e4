// The printing and report dialogs: the clipboard and print selections as the teachers'
// view opens them, the preview of both timetable reports printed from the solution window
// over the example school, and the cell layout designer over each of the six views'
// layouts as the defaults leave them.
#include <QLabel>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "dataentry/TablasModelo.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/ConfigCelda.h"
#include "galeria/Galeria.h"
#include "galeria/VistaImpresa.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/Horarios.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/ImprimeHorarios.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecClip.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "printing/forms/TSizeControl.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"

namespace {

void ConSolucion() {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
}

}  // namespace

GALERIA_VENTANA(SelecClip, "impresion_selec_clip") {
  return std::make_unique<TFormSelecClip>(nullptr, VistaProf);
}

namespace {

std::unique_ptr<QWidget> Disenador(int vista) {
  PonDefectosVista(IndiceConfigVista(vista));
  return std::make_unique<TFormConfCelda>(nullptr, vista);
}

}  // namespace

GALERIA_VENTANA(ConfCeldaProf, "impresion_conf_celda_1_profesor") {
  return Disenador(VistaProf);
}
GALERIA_VENTANA(ConfCeldaGrupo, "impresion_conf_celda_2_grupo") {
  return Disenador(VistaGrupo);
}
GALERIA_VENTANA(ConfCeldaAula, "impresion_conf_celda_3_aula") {
  return Disenador(VistaAula);
}
GALERIA_VENTANA(ConfCeldaProfes, "impresion_conf_celda_4_profesores") {
  return Disenador(VistaProfes);
}
GALERIA_VENTANA(ConfCeldaGrupos, "impresion_conf_celda_5_grupos") {
  return Disenador(VistaGrupos);
}
GALERIA_VENTANA(ConfCeldaAulas, "impresion_conf_celda_6_aulas") {
  return Disenador(VistaAulas);
}

// The subject's element chosen: the handle over it holds the focus (the arrow keys move
// it), also when the window is activated again after its font dialog.
GALERIA_VENTANA(ConfCeldaElegido, "impresion_conf_celda_7_elemento_elegido") {
  auto d = Disenador(VistaProf);
  auto* f = static_cast<TFormConfCelda*>(d.get());
  f->SizeControl1->SetTarget(f->EtiquetaElemento[0]);
  return d;
}

GALERIA_VENTANA(FuenteConColor, "impresion_conf_celda_fuente") {
  return std::make_unique<TDialogoFuente>(QFont(QStringLiteral("Arial"), 10), QColor(128, 0, 0));
}

GALERIA_VENTANA(SelecImprimir, "impresion_selec_imprimir") {
  return std::make_unique<TFormSelecImprimir>(nullptr, VistaProf, &ConfigCeldas[ConfigProf]);
}

namespace {

// Imprimir on a timetable tab of the solution window, over the tables of teachers, groups
// and rooms as the data window writes them (the records that head the timetables).
std::unique_ptr<QWidget> ImprimeSolucion(int pagina) {
  ConSolucion();
  EscribirProf();
  EscribirGrup();
  EscribirAula();
  TMarcoSoluc marco(1);
  marco.resize(1100, 700);
  marco.PageControl()->setCurrentIndex(pagina);
  return VistaImpresa(TPreguntaImpresion::Seleccion,
                      [&marco](const TServiciosImpresion& s) { ImprimeVista(&marco, nullptr, s); });
}

}  // namespace

// The timetable of the group shown, one per page.
GALERIA_VENTANA(VistaPreviaHorario, "impresion_vista_horario") {
  return ImprimeSolucion(1);
}

// Every group's timetable in a grid.
GALERIA_VENTANA(VistaPreviaHorarios, "impresion_vista_horarios") {
  return ImprimeSolucion(4);
}
