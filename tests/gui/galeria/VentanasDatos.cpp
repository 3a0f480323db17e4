// The data window on each of its tabs, over the example school.
#include <QTabWidget>

#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

namespace {

// Builds the data window as the main window does, sized 1000 by 650 and turned to tab number
// pestana. The gallery entries below pass 0 to 10, and DatosDepartPlan reaches PanelDepart through
// the window it returns.
std::unique_ptr<QWidget> MarcoEnPestana(int pestana) {
  // As the main window opens it over a file: the keys first, so the connections exist.
  AsignaClav();
  auto w = std::make_unique<TMarcoDatos>();
  w->resize(1000, 650);
  w->PageControl->setCurrentIndex(pestana);
  return w;
}

}  // namespace

GALERIA_VENTANA(DatosNomAsg, "datos_00_nombres") {
  return MarcoEnPestana(0);
}
GALERIA_VENTANA(DatosProfes, "datos_01_profes") {
  return MarcoEnPestana(1);
}
GALERIA_VENTANA(DatosGrupos, "datos_02_grupos") {
  return MarcoEnPestana(2);
}
GALERIA_VENTANA(DatosAulas, "datos_03_aulas") {
  return MarcoEnPestana(3);
}
GALERIA_VENTANA(DatosDepart, "datos_04_depart") {
  return MarcoEnPestana(4);
}
// The departments tab with a plan: two lines of the department shown, the first over
// every group of a level and course, the second marked off.
GALERIA_VENTANA(DatosDepartPlan, "datos_04_depart_plan") {
  auto w = MarcoEnPestana(4);
  // The cast holds because MarcoEnPestana always makes a TMarcoDatos.
  auto* marco = static_cast<TMarcoDatos*>(w.get());
  plat::Cursor& plan = DataMod->TablaAsigDepart;
  std::string nivel, curso, asig[2], prof;
  int grupos = 0;
  // Only a live group (id equal to its index) counts, and nivel.empty() keeps the level and course
  // of the first one found.
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id == g && nivel.empty()) {
      nivel = plat::fieldString(Grupos[g].G.NIVEL);
      curso = plat::fieldString(Grupos[g].G.CURSO);
    }
  // Counts the live groups of that level and course. For example, if 1A and 1B share them, grupos
  // is 2, which goes into NGRUPOS and NGR1.
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id == g && plat::fieldView(Grupos[g].G.NIVEL) == nivel &&
        plat::fieldView(Grupos[g].G.CURSO) == curso)
      ++grupos;
  // Takes the first two live subject abbreviations; with fewer than two, the rest of asig stays
  // empty.
  for (int i = 0, k = 0; i < NumNomAsigs && k < 2; ++i)
    if (NomAsigs[i].id == i) asig[k++] = plat::fieldString(NomAsigs[i].ABREV);
  // The first live teacher whose abbreviation is not "*".
  for (int i = 0; i < NumProfesores && prof.empty(); ++i)
    if (Profesores[i].id == i && plat::fieldView(Profesores[i].ABREV) != "*")
      prof = plat::fieldString(Profesores[i].ABREV);
  for (int k = 0; k < 2; ++k) {
    if (k == 1 || plan.recordCount() == 0) plan.append();
    if (k == 0) {
      plan.first();
      plan.edit();
    }
    plan.field("ASIG").setString(asig[k]);
    // MARCA and TIPO "G" are set only on the first line.
    plan.field("MARCA").setBool(k == 0);
    plan.field("NIVEL").setString(nivel);
    plan.field("CURSO").setString(curso);
    plan.field("NHORAS").setString(k == 0 ? "2\xBD" : "3");
    plan.field("SESI").setString(k == 0 ? "1\xBD"
                                          "1"
                                        : "111");
    plan.field("TIPO").setString(k == 0 ? "G" : "");
    plan.field("NGRUPOS").setInt(grupos);
    plan.field("PR1").setString(prof);
    plan.field("NGR1").setString(std::to_string(grupos));
    // Each line is posted before the loop appends the next one.
    plan.post();
  }
  // Called after both posts, so the panel is filled from the written plan.
  marco->PanelDepart->Mostrar();
  return w;
}
GALERIA_VENTANA(DatosPGA, "datos_05_prgras") {
  return MarcoEnPestana(5);
}
GALERIA_VENTANA(DatosAsig, "datos_06_asignaturas") {
  return MarcoEnPestana(6);
}
GALERIA_VENTANA(DatosAsigProf, "datos_07_asigprof") {
  return MarcoEnPestana(7);
}
GALERIA_VENTANA(DatosConex, "datos_08_conex") {
  return MarcoEnPestana(8);
}
GALERIA_VENTANA(DatosResPref, "datos_09_respref") {
  return MarcoEnPestana(9);
}
GALERIA_VENTANA(DatosComent, "datos_10_coment") {
  return MarcoEnPestana(10);
}
