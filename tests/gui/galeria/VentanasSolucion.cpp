// The solution window over the example school after a generation: the six timetable
// views, every report tab and the navigators' search.
#include <QTabWidget>
#include <cstring>
#include <string>

#include "dataentry/forms/DialogoBusqueda.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "platform/Table.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TMarcoSoluc.h"

namespace {

// The teachers, groups and rooms tables as the data window leaves them: one row per
// entity in use, its model index in ID.
void LlenaTablasEntidades() {
  struct Tabla {
    const char* nombre;
    TEntidad* entidades;
    int32_t num;
  };
  for (const Tabla& t :
       {Tabla{"prof.dbf", Profesores, NumProfesores}, Tabla{"grup.DBF", Grupos, NumGrupos},
        Tabla{"aula.DBF", Aulas, NumAulas}}) {
    plat::Cursor c(DataMod->Database, t.nombre);
    if (!c.open()) continue;
    if (c.recordCount() > 0) continue;
    for (int i = 0; i < t.num; ++i) {
      const TEntidad& e = t.entidades[i];
      if (e.id == Ninguno) continue;
      c.append();
      c.field("N").setInt(i + 1);
      c.field("ID").setInt(i);
      c.field("ABREV").setString(std::string(e.ABREV, strnlen(e.ABREV, 5)));
      if (t.entidades == Grupos) {
        c.field("TURNO").setString(std::string(e.G.TURNO, strnlen(e.G.TURNO, 2)));
        c.field("NIVEL").setString(std::string(e.G.NIVEL, strnlen(e.G.NIVEL, 6)));
        c.field("CURSO").setString(std::string(e.G.CURSO, strnlen(e.G.CURSO, 4)));
        c.field("GRUPO").setString(std::string(e.G.GRUPO, strnlen(e.G.GRUPO, 2)));
      } else {
        c.field("NOMBRE").setString(std::string(e.NOMBRE, strnlen(e.NOMBRE, 41)));
      }
      c.post();
    }
  }
}

// The example school holds no placed session: one generation while nothing is placed,
// so that a school read afresh before a window gets its generation again.
void PreparaSolucion() {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
  LlenaTablasEntidades();
}

std::unique_ptr<QWidget> Marco(int pagina, int otros = -1) {
  PreparaSolucion();
  auto w = std::make_unique<TMarcoSoluc>(1);
  w->resize(1100, 700);
  if (otros >= 0) w->PageControlOtros()->setCurrentIndex(otros);
  w->PageControl()->setCurrentIndex(pagina);
  return w;
}

}  // namespace

GALERIA_VENTANA(SolProf, "solucion_1_prof") {
  return Marco(0);
}
GALERIA_VENTANA(SolGrupo, "solucion_2_grupo") {
  return Marco(1);
}
GALERIA_VENTANA(SolAula, "solucion_3_aula") {
  return Marco(2);
}
GALERIA_VENTANA(SolProfes, "solucion_4_profes") {
  return Marco(3);
}
GALERIA_VENTANA(SolGrupos, "solucion_5_grupos") {
  return Marco(4);
}
GALERIA_VENTANA(SolAulas, "solucion_6_aulas") {
  return Marco(5);
}
GALERIA_VENTANA(SolSinColocar, "solucion_7_sincolocar") {
  return Marco(6);
}
GALERIA_VENTANA(SolColocadas, "solucion_8_colocadas") {
  return Marco(7);
}
GALERIA_VENTANA(SolFijas, "solucion_9a_fijas") {
  return Marco(8, 0);
}
GALERIA_VENTANA(SolMarcadas, "solucion_9b_marcadas") {
  return Marco(8, 1);
}
GALERIA_VENTANA(SolReasig, "solucion_9c_reasignadas") {
  return Marco(8, 2);
}
GALERIA_VENTANA(SolNoProhib, "solucion_9d_noprohib") {
  return Marco(8, 3);
}
GALERIA_VENTANA(SolNoPref, "solucion_9e_nopref") {
  return Marco(8, 4);
}
GALERIA_VENTANA(SolNoAlter, "solucion_9f_noalter") {
  return Marco(8, 5);
}
GALERIA_VENTANA(SolInfoProf, "solucion_9g_infoprof") {
  return Marco(8, 6);
}
GALERIA_VENTANA(SolProfDisp, "solucion_9h_profdisp") {
  return Marco(8, 7);
}
GALERIA_VENTANA(SolComent, "solucion_9i_comentarios") {
  return Marco(9);
}
// The search of the teachers' and rooms' navigators, as their search buttons open it.
GALERIA_VENTANA(SolBuscarProf, "solucion_buscar_profesor") {
  PreparaSolucion();
  return DialogoBuscaHorario(0, DataMod->TablaProf, nullptr);
}
GALERIA_VENTANA(SolBuscarAula, "solucion_buscar_aula") {
  PreparaSolucion();
  return DialogoBuscaHorario(2, DataMod->TablaAula, nullptr);
}
