// After a generation of the example school the teachers' "unplaced" figure agrees with the
// pieces left unplaced: a teacher given "*" groups whose hours differ from the first group
// of their level shows no hours that no list has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "solution/Estadisticas.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/RaizFuentes.h"

namespace {

class SinPonerEscuelaTest : public MotorPrueba {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    mensajes_.setDefault(plat::MsgAnswer::Yes);
    PonEntornoGenerar(nullptr);
    PonRegenera(nullptr);
  }
  void TearDown() override { LiberaTablasNumerar(); }
  testing_support::TempProgramFolder carpeta_;
  testing_support::ScriptedMessages mensajes_;
};

int Profesor(const char* abrev) {
  for (int t = 0; t < NumProfesores; ++t)
    if (Profesores[t].id != Ninguno && plat::fieldView(Profesores[t].ABREV) == abrev) return t;
  return -1;
}

TEST_F(SinPonerEscuelaTest, CadaProfesorSinPiezasSinColocarNoTieneHorasSinPoner) {
  // A copy: reading a data file writes its settings file beside it.
  const auto datos = carpeta_.path() / "escuela.dat";
  std::filesystem::copy_file(
      testing_support::raizFuentes() / "examples" / "escuela.dat", datos);
  ASSERT_EQ(LeeDatos(datos.string().c_str()), 1);
  AjustesDeInicio();
  EXPECT_EQ(GeneraSinVentana(ModoPonerTodas, 1u), TResultadoGenerar::Sigue);
  // The teachers whose pool groups have other hours than the level's first group.
  for (const char* abrev : {"IG04", "IG09"}) ASSERT_GE(Profesor(abrev), 0) << abrev;
  int comprobados = 0;
  for (int t = 0; t < NumProfesores; ++t) {
    if (Profesores[t].id == Ninguno) continue;
    bool pendiente = false;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.Linea != Ninguno && s.Posicion < 0 && (s.Profesor == t || s.ProfesorElegido == t))
        pendiente = true;
    }
    int32_t perm = 0, huecos = 0, sin = 0, puestas = 0;
    CalculaEstadisticas(Profesores, t, perm, huecos, sin, puestas);
    const std::string abrev(plat::fieldView(Profesores[t].ABREV));
    if (pendiente) {
      EXPECT_GT(sin, 0) << abrev;
    } else {
      EXPECT_EQ(sin, 0) << abrev;
      ++comprobados;
    }
  }
  EXPECT_GT(comprobados, 10);
  for (const char* abrev : {"IG04", "IG09"}) {
    int32_t perm = 0, huecos = 0, sin = -1, puestas = 0;
    CalculaEstadisticas(Profesores, Profesor(abrev), perm, huecos, sin, puestas);
    EXPECT_EQ(sin, 0) << abrev;
    EXPECT_GT(puestas, 0) << abrev;
  }
}

}  // namespace
