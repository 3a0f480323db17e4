// The synthetic schools of the benchmarks: a school made around a planted timetable
// passes the data checks and the check before generation, its lines are resolved by the
// key assignment, and the planted timetable stands in the model: every block the
// stacking makes goes to its planted slot with ColocaBloque, the occupancy is
// consistent, the grids allow every piece and the engine's hard rules hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/ErroresPrueba.h"
#include "files/ArchivoDatos.h"
#include "files/RutaDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Consistencia.h"
#include "engine/Numerar.h"
#include "model/Utilidades.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "support/ScriptedMessages.h"

// The generator is a benchmark tool, not a unit of the library: it is compiled here.
#include "bench/EscuelaSintetica.cpp"
#include "support/RaizFuentes.h"

namespace {

using ::testing::IsEmpty;

struct Caso {
  const char* nombre;
  ParametrosEscuela p;
};
void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.nombre;
}

ParametrosEscuela Parametros(int dias, int horas, int grupos, uint64_t semilla, bool medias,
                             bool flex, int corte = -1, int ocupacion = 100) {
  ParametrosEscuela p;
  p.dias = dias;
  p.horas = horas;
  p.grupos = grupos;
  p.semilla = semilla;
  p.mediasHoras = medias;
  p.flexibles = flex;
  p.corte = corte;
  p.ocupacion = ocupacion;
  return p;
}

const Caso kCasos[] = {
    {"SemanaDeTreintaHoras", Parametros(5, 6, 8, 3, false, false)},
    {"MediasHoras", Parametros(5, 6, 8, 4, true, false)},
    {"ConexionesFlexibles", Parametros(5, 6, 12, 5, false, true)},
    {"MediasHorasYFlexibles", Parametros(4, 7, 10, 6, true, true)},
    {"SemanaCortaSinCorteNiOcupacionCompleta", Parametros(3, 4, 7, 7, false, false, 0, 80)},
};

class EscuelaSinteticaTest : public errores_prueba::ErroresPrueba {
 protected:
  void TearDown() override {
    LiberaTablasNumerar();
    // The general parameters back to those of a new data set, for the tests that follow.
    NumDias = 5;
    NumHoras = 6;
    for (int32_t& c : Cortes) c = 0;
    MaxHorasProf = 5;
    MinHorasProf = 2;
    UsarMediasHoras = SesionesEnMitad = 0;
    UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
    TablaBandas[0] = 1;
    TablaBandas[1] = 0;
    for (int i = 2; i < 11; ++i) TablaBandas[i] = -1;
    ClavesPendientes = true;
    ErroresPrueba::TearDown();
  }

  // A row in the working tables for every record, as the data window keeps them.
  void FilasDeTrabajo() {
    FilasNomAsigs();
    FilasEntidades(Grupos);
    FilasEntidades(Profesores);
    FilasEntidades(Aulas);
    FilasAsigProfs();
    FilasLineas();
  }
};

class EscuelaSinteticaCasoTest : public EscuelaSinteticaTest,
                                 public ::testing::WithParamInterface<Caso> {};

std::string Pieza(int i) {
  const TSesion& s = Sesiones[i];
  return "pieza " + std::to_string(i) + " (línea " + std::to_string(s.Linea) + ", slot " +
         std::to_string(s.Posicion) + ")";
}

// Segment of the day that holds half-hour o (cuts from TablaBandas).
int Tramo(int o) {
  int t = 0;
  for (int k = 1; k < TablaBandas[0] && k + 1 < 11; ++k)
    if (TablaBandas[1 + k] >= 0 && o >= TablaBandas[1 + k]) t = k;
  return t;
}

// What the grids, the condition codes and the engine's hard rules say of the placed
// pieces: every real piece placed; its group, teacher and room grids free there (for a
// teacher also its condition code); one block a day per subject and group; a block in
// one segment of one day; each teacher within its daily maximum.
std::vector<std::string> FaltasDeReglas() {
  std::vector<std::string> f;
  const int medias = MediasDia();
  auto admite = [](char c) { return c == '.' || c == 'o' || c == 'a' || c == 'd'; };
  std::map<std::tuple<int, int, int>, int> materiaDia;  // (group, subject, day) -> block
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s)) continue;
    if (s.Posicion < 0) {
      f.push_back(Pieza(i) + " sin colocar");
      continue;
    }
    const int g = GrupoOcupado(s), p = ProfesorOcupado(s), a = AulaOcupada(s);
    if (g < 0 || p < 0 || a < 0) {
      f.push_back(Pieza(i) + " sin grupo, profesor o aula");
      continue;
    }
    char condicion[CeldasSemana];
    std::memset(condicion, '.', sizeof condicion);
    CondicionACuadro(condicion, Profesores[p].PREF, 1);
    for (int c = s.Posicion; c < s.Posicion + s.Longitud; ++c) {
      if (!admite(Grupos[g].CuadroHorario[c])) f.push_back(Pieza(i) + ": cuadro del grupo");
      if (!admite(Profesores[p].CuadroHorario[c]) || !admite(condicion[c]))
        f.push_back(Pieza(i) + ": cuadro o condición del profesor");
      const char ca = Aulas[a].CuadroHorario[c];
      if (CapacidadAula(Aulas[a].CuadroHorario, c, 1) < 1 || ca == 'p' || ca == 'x' || ca == 'z')
        f.push_back(Pieza(i) + ": cuadro del aula");
    }
    // A block is known by its lowest piece (the head may differ with the piece asked).
    int bloque = i;
    RecorreAnillo(i, [&](int j) {
      bloque = std::min(bloque, j);
      return true;
    });
    const auto clave = std::make_tuple(g, s.NomAsig, s.Posicion / medias);
    const auto [it, nueva] = materiaDia.insert({clave, bloque});
    if (!nueva && it->second != bloque)
      f.push_back(Pieza(i) + ": " + plat::fieldString(NomAsigs[s.NomAsig].ABREV) + " de " +
                  plat::fieldString(Grupos[g].ABREV) + " ya está ese día en la " +
                  Pieza(it->second));
    // Every piece stays on the day and in the segment where its block starts.
    const int inicio = s.Posicion - (s.DesplBloque + s.NumPieza) * UnidadPieza();
    const int fin = s.Posicion + s.Longitud - 1;
    if (inicio < 0 || fin / medias != inicio / medias ||
        Tramo(fin % medias) != Tramo(inicio % medias))
      f.push_back(Pieza(i) + ": el bloque cruza un corte o un día");
  }
  for (int p = 0; p < NumProfesores; ++p)
    for (int d = 0; d < NumDias; ++d) {
      int n = 0;
      for (int o = 0; o < medias; ++o) n += Profesores[p].Ocupacion[d * medias + o] != -1;
      if (n > 2 * Profesores[p].MAXIMO)
        f.push_back("el profesor " + std::to_string(p) + " pasa su máximo el día " +
                    std::to_string(d));
    }
  return f;
}

// The rows of errores.dbf that concern a record (errors and warnings), not headings.
std::vector<errores_prueba::Fila> FilasDeFalta(const std::vector<errores_prueba::Fila>& filas) {
  std::vector<errores_prueba::Fila> r;
  for (const auto& x : filas)
    if (x.linea >= 0) r.push_back(x);
  return r;
}

TEST_P(EscuelaSinteticaCasoTest, PasaLasComprobacionesYLaSolucionPlantadaSeColocaPiezaAPieza) {
  EscuelaSintetica e;
  ASSERT_EQ(GeneraEscuela(GetParam().p, e), "");
  ASSERT_FALSE(e.sesiones.empty());
  if (GetParam().p.flexibles) {
    EXPECT_GT(e.conexionesFlexibles, 0);
  }
  FilasDeTrabajo();

  // The check before generation, with its warnings, finds nothing to say.
  testing_support::ScriptedMessages mensajes;
  mensajes.setDefault(plat::MsgAnswer::Yes);
  PreguntarComprobar = true;
  const int numerado = Numerar();
  PreguntarComprobar = false;
  ASSERT_EQ(numerado, 1) << ::testing::PrintToString(FilasDeFalta(Filas()));
  EXPECT_THAT(FilasDeFalta(Filas()), IsEmpty());

  // The pieces the stacking makes are those counted, and each of its blocks stands at
  // its planted slot.
  const int piezas = PiezasEscuela();
  ASSERT_EQ(Apila(), 1);
  EXPECT_EQ(UltimaSesion + 1, piezas);
  EXPECT_THAT(ColocaPlantacion(e), IsEmpty());
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_THAT(FaltasDeReglas(), IsEmpty());
}

TEST_P(EscuelaSinteticaCasoTest, LaAsignacionDeClavesResuelveCadaLinea) {
  EscuelaSintetica e;
  ASSERT_EQ(GeneraEscuela(GetParam().p, e), "");
  ASSERT_GT(NumLineasAsig, 0);
  int conexas = 0, profesorIndet = 0;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    SCOPED_TRACE("línea " + std::to_string(i));
    EXPECT_TRUE(EsIndiceValido(l.NomAsig, NumNomAsigs));
    ASSERT_TRUE(EsIndiceValido(l.Grupo, NumGrupos));
    EXPECT_TRUE(EsIndiceValido(l.Aula, NumAulas) || l.Aula == Indeterminado);
    if (l.NCON != Ninguno || l.NCONFLEX != Ninguno) ++conexas;
    if (plat::fieldView(l.PROF) != "*") {
      EXPECT_TRUE(EsIndiceValido(l.Profesor, NumProfesores));
      continue;
    }
    // A "*" line finds the teacher-subject row of its subject and its group's level.
    ++profesorIndet;
    EXPECT_EQ(l.Profesor, Indeterminado);
    const int fila = AuxLinea(i)->FilaBolsa;
    ASSERT_TRUE(EsIndiceValido(fila, NumAsigProfs));
    EXPECT_EQ(AsigProfs[fila].NomAsig, l.NomAsig);
    EXPECT_EQ(plat::fieldView(AsigProfs[fila].NIVEL), plat::fieldView(Grupos[l.Grupo].G.NIVEL));
    EXPECT_EQ(plat::fieldView(AsigProfs[fila].CURSO), plat::fieldView(Grupos[l.Grupo].G.CURSO));
  }
  EXPECT_EQ(profesorIndet, e.lineasProfIndet);
  EXPECT_GT(profesorIndet, 0);
  EXPECT_GT(conexas, 0);
  // Every planted "*" teacher is one of its row's teachers.
  for (const SesionPlantada& s : e.sesiones) {
    const TLineaAsig& l = LineasAsig[s.linea];
    if (l.Profesor != Indeterminado) continue;
    const TAsigProf& fila = AsigProfs[AuxLinea(s.linea)->FilaBolsa];
    EXPECT_THAT(fila.Profesores, ::testing::Contains(s.profesor)) << "línea " << s.linea;
  }
}

INSTANTIATE_TEST_SUITE_P(Escuelas, EscuelaSinteticaCasoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EscuelaSinteticaTest, LaMismaSemillaDaLaMismaEscuelaYOtraSemillaOtra) {
  EscuelaSintetica e;
  const ParametrosEscuela p = Parametros(5, 6, 9, 11, false, true);
  ASSERT_EQ(GeneraEscuela(p, e), "");
  const std::vector<uint8_t> primera = ImagenDatos();
  ASSERT_EQ(GeneraEscuela(p, e), "");
  EXPECT_EQ(ImagenDatos(), primera);
  ParametrosEscuela otra = p;
  otra.semilla = 12;
  ASSERT_EQ(GeneraEscuela(otra, e), "");
  EXPECT_NE(ImagenDatos(), primera);
}

TEST_F(EscuelaSinteticaTest, RechazaParametrosFueraDeSuRango) {
  for (const ParametrosEscuela& p :
       {Parametros(0, 6, 8, 1, false, false), Parametros(8, 6, 8, 1, false, false),
        Parametros(5, 0, 8, 1, false, false), Parametros(5, 21, 8, 1, false, false),
        Parametros(5, 6, 0, 1, false, false), Parametros(5, 6, 8, 1, false, false, 6),
        Parametros(5, 6, 8, 1, false, false, -1, 0)}) {
    EscuelaSintetica e;
    EXPECT_NE(GeneraEscuela(p, e), "") << p.dias << "x" << p.horas << " " << p.grupos;
  }
}

// The example shipped with the program is the school bench_escuela makes with its
// documented parameters, and the data-file reader takes it.
TEST_F(EscuelaSinteticaTest, ElEjemploSeLeeYEsLaEscuelaDeSusParametros) {
  const std::filesystem::path ejemplo =
      testing_support::raizFuentes() / "examples" / "escuela.dat";
  ASSERT_TRUE(std::filesystem::exists(ejemplo));
  EscuelaSintetica e;
  ASSERT_EQ(GeneraEscuela(Parametros(5, 6, 36, 1, false, true), e), "");
  const std::vector<int32_t> generada = {NumNomAsigs, NumGrupos,     NumProfesores,
                                         NumAulas,    NumLineasAsig, NumAsigProfs};
  // Read from a copy in the program folder: whatever the program writes beside its
  // current data file (settings, backups) stays out of the source tree.
  std::vector<uint8_t> archivo;
  ASSERT_TRUE(plat::readWholeFile(ejemplo, archivo));
  const std::filesystem::path copia = folder_.write(
      "escuela.dat",
      std::string_view(reinterpret_cast<const char*>(archivo.data()), archivo.size()));
  ASSERT_EQ(LeeDatosActuales(copia.string().c_str()), 1);
  EXPECT_EQ((std::vector<int32_t>{NumNomAsigs, NumGrupos, NumProfesores, NumAulas, NumLineasAsig,
                                  NumAsigProfs}),
            generada);
  EXPECT_TRUE(ImagenDatos() == archivo);  // written back, the same bytes
  ClavesPendientes = true;
  ASSERT_EQ(AsignaClav(), 1);
  EXPECT_NEAR(PiezasEscuela(), 1200, 50);
  plat::setField(RutaDatos, "");
}

}  // namespace
