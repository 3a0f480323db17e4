#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/Numerar.h"
#include "engine/SesionesAlDia.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

// Two groups, three teachers, three rooms; MAT 1A PA A1 with two one-hour sessions placed
// on Monday and Tuesday at the first hour, LEN 1B PB A2 with one placed on Monday too.
struct Escuela {
  int mat, len;
};

int Sesion(int linea, int k = 0) {
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].NumPieza == 0 && k-- == 0) return i;
  return -1;
}

// The placed pieces whose group, teacher or room is not their line's.
int Desacuerdos() {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Posicion < 0) continue;
    const TLineaAsig& l = LineasAsig[s.Linea];
    if (s.Grupo != l.Grupo || s.Profesor != l.Profesor || s.Aula != l.Aula) ++n;
  }
  return n;
}

int Piezas(int linea, bool colocadas) {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && (!colocadas || Sesiones[i].Posicion >= 0)) ++n;
  return n;
}

class SesionesAlDiaTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
    plat::setField(CabeceraDatos, EtiquetaDatos);
    PreguntarComprobar = false;
    ReorganizacionAuto = true;
  }
  void TearDown() override {
    LiberaTablasNumerar();
    ReorganizacionAuto = false;
    PreguntarComprobar = false;
    HayErrores = 0;
    DatosModificados = false;
  }

  // The school as a file leaves it: loaded, its pieces placed, not yet matched.
  static Escuela Colocada() {
    Escuela e{};
    for (const char* a : {"MAT", "LEN"}) NomAsig(a);
    Grupo("1A", "ESO", "1");
    Grupo("1B", "ESO", "1");
    for (const char* p : {"PA", "PB", "PC"}) Profesor(p);
    for (const char* a : {"A1", "A2", "A3"}) Aula(a);
    e.mat = Linea("MAT", "1A", "PA", "A1", "2", "11");
    e.len = Linea("LEN", "1B", "PB", "A2", "1", "1");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
    for (int t = 0; t < NumProfesores; ++t) Profesores[t].MAXIMO = 10;
    IniciaSesiones(1);
    ClavesPendientes = true;
    EXPECT_EQ(Numerar(), 1);
    EXPECT_EQ(Apila(), 1);
    ColocaBloque(Sesion(e.mat, 0), Slot(0, 0));
    ColocaBloque(Sesion(e.mat, 1), Slot(1, 0));
    ColocaBloque(Sesion(e.len, 0), Slot(0, 0));
    DatosCargados = true;
    SolucionEnMemoria = true;
    SolucionAlDia = 0;
    DatosModificados = false;
    HayErrores = 0;
    ClavesPendientes = true;
    return e;
  }

  bool MostroCaja() const {
    for (const auto& m : mensajes.shown())
      if (m.text.find("Se han quitado algunas sesiones") != std::string::npos) return true;
    return false;
  }

  ScriptedMessages mensajes;
};

// A data change, then the save's step: the sessions follow the lines; the box tells only
// of placed sessions the change took out.
struct Caso {
  const char* nombre;
  std::function<void(const Escuela&)> cambia;
  TSesionesAlDia resultado;
  int desacuerdos;  // placed pieces not agreeing with their line after
  int colocadas;    // placed pieces after
  int matPiezas;    // pieces of MAT after
  bool caja;        // the box of sessions taken out
};

TEST_F(SesionesAlDiaTest, LasSesionesSiguenALasLineasAntesDeSalvar) {
  const Caso casos[] = {
      {"nothing changed since the file was read", [](const Escuela&) {}, TSesionesAlDia::Rehechas,
       0, 3, 2, false},
      {"a free teacher typed",
       [](const Escuela& e) { plat::setField(LineasAsig[e.mat].PROF, "PC"); },
       TSesionesAlDia::Rehechas, 0, 3, 2, false},
      {"a free room typed",
       [](const Escuela& e) { plat::setField(LineasAsig[e.mat].AULA[0], "A3"); },
       TSesionesAlDia::Rehechas, 0, 3, 2, false},
      {"one hour more: a new unplaced session, no box",
       [](const Escuela& e) {
         plat::setField(LineasAsig[e.mat].NHORAS, "3");
         plat::setField(LineasAsig[e.mat].SESI, "111");
       },
       TSesionesAlDia::Rehechas, 0, 3, 3, false},
      {"a busy teacher typed: the clashing session is taken out, with the box",
       [](const Escuela& e) { plat::setField(LineasAsig[e.len].PROF, "PA"); },
       TSesionesAlDia::Rehechas, 0, 2, 2, true},
      {"the data check lists errors: nothing is rebuilt",
       [](const Escuela& e) {
         plat::setField(LineasAsig[e.mat].PROF, "PC");
         HayErrores = 1;
       },
       TSesionesAlDia::SinActualizar, 2, 3, 2, false},
      {"automatic reorganisation off: nothing is rebuilt",
       [](const Escuela& e) {
         plat::setField(LineasAsig[e.mat].PROF, "PC");
         ReorganizacionAuto = false;
       },
       TSesionesAlDia::YaAlDia, 2, 3, 2, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    mensajes.clear();
    ReorganizacionAuto = true;
    const Escuela e = Colocada();
    c.cambia(e);
    DatosModificados = true;
    ClavesPendientes = true;
    // The placed pieces still carry the old line where the check refused.
    if (c.resultado != TSesionesAlDia::Rehechas) AsignaClav();
    EXPECT_EQ(PonSesionesAlDia(), c.resultado);
    EXPECT_EQ(Desacuerdos(), c.desacuerdos);
    EXPECT_EQ(Piezas(e.mat, true) + Piezas(e.len, true), c.colocadas);
    EXPECT_EQ(Piezas(e.mat, false), c.matPiezas);
    EXPECT_EQ(MostroCaja(), c.caja);
    if (c.resultado == TSesionesAlDia::Rehechas) {
      EXPECT_EQ(SolucionAlDia, 1);
    }
  }
}

// Sessions already in line and no data changed since: a save leaves them alone.
TEST_F(SesionesAlDiaTest, AlDiaYSinCambiosNoSeRehace) {
  const Escuela e = Colocada();
  SolucionAlDia = 1;
  DatosModificados = false;
  plat::setField(LineasAsig[e.mat].PROF, "PC");  // not yet taken in: nothing says it changed
  EXPECT_EQ(PonSesionesAlDia(), TSesionesAlDia::YaAlDia);
  EXPECT_EQ(Sesiones[Sesion(e.mat)].Profesor, 0);
}

// Before a timetable prints: the pieces follow the lines, or, while the data check lists
// errors, nothing prints and the user reads why.
TEST_F(SesionesAlDiaTest, ImprimirPideHorariosAlDia) {
  for (const bool errores : {false, true}) {
    SCOPED_TRACE(errores);
    VaciaEscuela();
    mensajes.clear();
    ReorganizacionAuto = true;
    const Escuela e = Colocada();
    plat::setField(LineasAsig[e.mat].PROF, "PC");
    ClavesPendientes = true;
    if (errores) {
      AsignaClav();
      HayErrores = 1;
    }
    EXPECT_EQ(HorariosAlDiaParaImprimir(), !errores);
    EXPECT_EQ(Desacuerdos(), errores ? 2 : 0);
    bool avisado = false;
    for (const auto& m : mensajes.shown())
      avisado = avisado || m.text.find(
                               "Los horarios no est\xE1n al d\xED"
                               "a") != std::string::npos;
    EXPECT_EQ(avisado, errores);
  }
}

}  // namespace
