// The templates window, the group from a template and the blocks of teachers and rooms,
// over the example school and a small template.
#include <QLineEdit>
#include <QTabWidget>

#include "dataentry/Plantillas.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "platform/Table.h"

namespace {

// Appends one row and sets each named field from its string. If the append fails, nothing is
// written. If the post fails, the row is cancelled rather than left pending on the cursor.
void Fila(plat::Cursor& t, const std::vector<std::pair<const char*, const char*>>& campos) {
  if (!t.append()) return;
  for (const auto& [c, v] : campos) t.field(c).setString(v);
  if (!t.post()) t.cancel();
}

// "general" with three subjects and one level that takes two of them and offers one.
void PlantillaDeEjemplo() {
  // The program's files are created before the template is opened. If "general" cannot be opened,
  // no rows are added and the template is not closed.
  CreaArchivosPrograma();
  if (!AbrePlantilla("general")) return;
  TDataMod& dm = *DataMod;
  // Rows are added only while the subjects table is empty. Each window calls this function, so
  // later calls add no duplicates. Only the subjects table is checked; the level and subject-line
  // tables are not.
  if (dm.TablaNomAsgPl.isEmpty()) {
    Fila(dm.TablaNomAsgPl, {{"N", "1"},
                            {"ABREV", "MAT"},
                            {"ABREV8", "Matem"},
                            {"NOMBRE", "Matem\xE1ticas"},
                            {"POND", "2"},
                            {"COLORFUENT", "0"},
                            {"COLORFONDO", "16719904"},
                            {"ESTILOFOND", "4"}});
    Fila(dm.TablaNomAsgPl, {{"N", "2"},
                            {"ABREV", "LEN"},
                            {"ABREV8", "Lengua"},
                            {"NOMBRE", "Lengua castellana"},
                            {"POND", "1"}});
    Fila(dm.TablaNomAsgPl, {{"N", "3"},
                            {"ABREV", "FRA"},
                            {"ABREV8", "Franc\xE9s"},
                            {"NOMBRE", "Franc\xE9s"},
                            {"POND", "1"}});
    // The level's NIVCUR "ESO1" is the key that the three subject lines below refer to.
    Fila(dm.TablaNivCurPl, {{"NIVCUR", "ESO1"}, {"NIVEL", "ESO"}, {"CURSO", "1"}});
    // Each line's ABREV names a subject above. The digits of SESIONES add up to NHORAS: "1111" and
    // "22" make 4, and "11" makes 2.
    Fila(dm.TablaAsigCurPl, {{"N", "1"},
                             {"NIVCUR", "ESO1"},
                             {"ABREV", "MAT"},
                             {"BLOQUE", "C"},
                             {"NHORAS", "4"},
                             {"SESIONES", "1111"}});
    Fila(dm.TablaAsigCurPl, {{"N", "2"},
                             {"NIVCUR", "ESO1"},
                             {"ABREV", "LEN"},
                             {"BLOQUE", "C"},
                             {"NHORAS", "4"},
                             {"SESIONES", "22"}});
    Fila(dm.TablaAsigCurPl, {{"N", "3"},
                             {"NIVCUR", "ESO1"},
                             {"ABREV", "FRA"},
                             {"BLOQUE", "O"},
                             {"NHORAS", "2"},
                             {"SESIONES", "11"}});
  }
  // The template is closed before any window is made, whether or not rows were added.
  CierraPlantilla();
}

}  // namespace

GALERIA_VENTANA(MarcoPlanti, "plantillas_00_configurar") {
  // The template windows and the group form fill the template first. The teachers and rooms forms
  // below make no call to it.
  PlantillaDeEjemplo();
  return std::make_unique<TMarcoPlanti>();
}
// The levels of the template, with their navigator.
GALERIA_VENTANA(MarcoPlantiCursos, "plantillas_00_configurar_cursos") {
  PlantillaDeEjemplo();
  auto w = std::make_unique<TMarcoPlanti>();
  // Opens on the levels tab instead of the first one.
  w->PageControl1->setCurrentWidget(w->TabCursos);
  return w;
}
GALERIA_VENTANA(FormAnadirGrupo, "plantillas_01_anadir_grupo") {
  PlantillaDeEjemplo();
  auto w = std::make_unique<TFormAnadirGrupo>();
  // The group name is filled in, so the form is shown with an entry rather than empty.
  w->EdGrupo->setText(QStringLiteral("Z"));
  return w;
}
GALERIA_VENTANA(FormAnadirProfes, "plantillas_02_anadir_profesores") {
  return std::make_unique<TFormAnadirProfes>();
}
GALERIA_VENTANA(FormAnadirAulas, "plantillas_03_anadir_aulas") {
  return std::make_unique<TFormAnadirAulas>();
}
