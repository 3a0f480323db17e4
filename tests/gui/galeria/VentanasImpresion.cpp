// The printing and report dialogs: the clipboard and print selections as the teachers'
// view opens them, the preview of both timetable reports over the example school, the
// cell layout designer over each of the six views' layouts as the defaults leave them,
// and its font dialog with the colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/ConfigCelda.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/Horarios.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecClip.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "solution/Rejilla.h"

namespace {

void ConSolucion() {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
}

std::unique_ptr<QWidget> Vista(TDocumentoInforme doc) {
  auto v = std::make_unique<TFormVistaPrevia>(nullptr, std::move(doc));
  v->resize(1100, 820);
  return v;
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

GALERIA_VENTANA(FuenteConColor, "impresion_conf_celda_fuente") {
  return std::make_unique<TDialogoFuente>(QFont(QStringLiteral("Arial"), 10), QColor(128, 0, 0));
}

GALERIA_VENTANA(SelecImprimir, "impresion_selec_imprimir") {
  return std::make_unique<TFormSelecImprimir>(nullptr, VistaProf, &ConfigCeldas[ConfigProf]);
}

GALERIA_VENTANA(VistaPreviaHorario, "impresion_vista_horario") {
  ConSolucion();
  std::vector<TRegistroHorario> registros;
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id != Ninguno) {
      TRegistroHorario r;
      r.Abrev = std::string(plat::fieldView(Grupos[g].ABREV));
      registros.push_back(r);
    }
  TSeleccionImpresion sel;
  TMedidorQt medidor;
  TConfigCelda config = ConfigCeldas[ConfigGrupo];
  return Vista(InformeHorarioPorHoja(VistaGrupo, config, sel, registros, "", medidor));
}

GALERIA_VENTANA(VistaPreviaHorarios, "impresion_vista_horarios") {
  ConSolucion();
  std::vector<int> filas;
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id != Ninguno) filas.push_back(g);
  TSeleccionImpresion sel;
  sel.Ancho = 297;
  sel.Alto = 210;
  TMedidorQt medidor;
  TConfigCelda config = ConfigCeldas[ConfigGrupos];
  return Vista(InformeHorariosRejilla(VistaGrupos, config, sel, filas, medidor));
}
