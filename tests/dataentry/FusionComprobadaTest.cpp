// The merge's promise over generated schools: two schools that each pass the data check,
// merged at random start hours, give a school that passes it, and every session of both is
// in the result, piece by piece: with its line (unless the days overlap and the line
// repeats one taken before), its length, and at its own hour moved into the combined day
// (or unplaced, and then counted in the merge's message, when its cells are taken).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dataentry/MarcoDatosNucleo.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "files/Fusion.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/ErroresPrueba.h"
#include "support/EscuelaSeisProfesores.h"
#include "support/ScriptedMessages.h"

// The generator is a benchmark tool, not a unit of the library: it is compiled here.
#include "bench/EscuelaSintetica.cpp"

namespace {

namespace fs = std::filesystem;
using errores_prueba::ErroresPrueba;
using errores_prueba::MarcoDatosGuion;

// A subject line by its texts, as the merge compares repeated lines.
using ClaveLinea = std::tuple<std::string, std::string, std::string, std::string>;

ClaveLinea Clave(const TLineaAsig& l) {
  return {plat::fieldString(l.ASIG), plat::fieldString(l.GRUP), plat::fieldString(l.PROF),
          plat::fieldString(l.AULA[0])};
}

// One piece as its file holds it: its line's texts (none for a placeholder), its length
// and its slot (-1 unplaced).
struct Pieza {
  bool real = false;
  ClaveLinea linea;
  int32_t longitud = 0;
  int32_t posicion = -1;
};

struct Archivo {
  fs::path ruta;
  int32_t horas = 0;
  std::vector<ClaveLinea> lineas;  // in file order
  std::vector<Pieza> piezas;
};

// A school of one "*" pool, ING ESO 4 with PY and PX one group each: its groups 4A<letra>
// (ING of 4 hours) and 4D<letra> (ING of 3), one-hour sessions placed, 4A's given to PY and
// 4D's to PX. PX's days are Monday to Wednesday, two hours each. Uses the model that is
// reserved and leaves it empty.
bool EscribeEscuelaBolsa(const fs::path& ruta, char letra) {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  UsarProfIndet = 1;
  const std::string l(1, letra);
  NomAsigs[0].id = 0;
  NomAsigs[0].POND = 1;
  plat::setField(NomAsigs[0].ABREV, "ING");
  NumNomAsigs = 1;
  const char* profesores[] = {"PY", "PX"};
  for (int p = 0; p < 2; ++p) {
    TEntidad& t = Profesores[p];
    t.id = p;
    t.N = 10 * (p + 1);
    plat::setField(t.ABREV, profesores[p]);
    std::memset(t.CuadroHorario, '.', CeldasSemana);
  }
  std::memset(Profesores[1].CuadroHorario + 3 * NumHoras * 2, 'z', 2 * NumHoras * 2);
  Profesores[1].MAXIMO = 2;
  NumProfesores = 2;
  Aulas[0].id = 0;
  Aulas[0].N = 10;
  plat::setField(Aulas[0].ABREV, "AU" + l);
  std::memset(Aulas[0].CuadroHorario, '.', CeldasSemana);
  NumAulas = 1;
  const char* letras[] = {"A", "D"};
  const char* horas[] = {"4", "3"};
  const char* sesiones[] = {"1111", "111"};
  int32_t pieza = 0;
  for (int g = 0; g < 2; ++g) {
    TEntidad& t = Grupos[g];
    t.id = g;
    t.N = 10 * (g + 1);
    plat::setField(t.ABREV, std::string("4") + letras[g] + l);
    plat::setField(t.G.NIVEL, "ESO");
    plat::setField(t.G.CURSO, "4");
    plat::setField(t.G.GRUPO, letras[g] + l);
    std::memset(t.CuadroHorario, '.', CeldasSemana);
    TLineaAsig& x = LineasAsig[g];
    x.id = g;
    plat::setField(x.ASIG, "ING");
    plat::setField(x.GRUP, plat::fieldString(t.ABREV));
    plat::setField(x.PROF, "*");
    plat::setField(x.AULA[0], plat::fieldString(Aulas[0].ABREV));
    plat::setField(x.NHORAS, horas[g]);
    plat::setField(x.SESI, sesiones[g]);
    x.NomAsig = 0;
    x.Grupo = g;
    x.Profesor = Indeterminado;
    x.Aula = 0;
    x.Actividad = Ninguno;
    x.NCON = x.NCONFLEX = static_cast<int16_t>(Ninguno);
    // One session a day from Monday, 4A's at the first hour, 4D's at the second.
    for (int d = 0; d < static_cast<int>(std::strlen(sesiones[g])); ++d, ++pieza) {
      TSesion& s = Sesiones[pieza];
      s.Linea = g;
      s.NomAsig = 0;
      s.Grupo = g;
      s.Profesor = Indeterminado;
      s.ProfesorElegido = g == 0 ? 0 : 1;
      s.Aula = s.AulaElegida = 0;
      s.Siguiente = pieza;
      s.Posicion = (d * NumHoras + g) * 2;
      s.Longitud = 2;
    }
  }
  NumGrupos = 2;
  NumLineasAsig = 2;
  UltimaSesion = pieza - 1;
  TAsigProf& ap = AsigProfs[0];
  ap.id = 0;
  ap.NomAsig = 0;
  plat::setField(ap.ASIG, "ING");
  plat::setField(ap.NIVEL, "ESO");
  plat::setField(ap.CURSO, "4");
  for (int k = 0; k < 10; ++k) ap.Profesores[k] = Ninguno;
  for (int k = 0; k < 2; ++k) {
    plat::setField(ap.PR[k], profesores[k]);
    ap.Profesores[k] = k;
    ap.NGR[k] = 1;
  }
  NumAsigProfs = 1;
  const std::vector<uint8_t> imagen = ImagenDatos();
  const bool ok = plat::writeFileAtomically(ruta, imagen.data(), imagen.size());
  IniciaModelo();
  return ok;
}

class FusionComprobadaTest : public ErroresPrueba {
 protected:
  void TearDown() override {
    LiberaTablasNumerar();
    ErroresPrueba::TearDown();
  }

  // A generated school with its planted timetable, written as a data file.
  void Escribe(const ParametrosEscuela& p, const fs::path& ruta, Archivo& a) {
    Reinicia();
    EscuelaSintetica e;
    ASSERT_EQ(GeneraEscuela(p, e), "");
    ASSERT_TRUE(ColocaSolucionPlantada(e).empty());
    a.ruta = ruta;
    a.horas = NumHoras;
    for (int32_t i = 0; i < NumLineasAsig; ++i)
      if (LineasAsig[i].id != Ninguno && LineasAsig[i].ASIG[0])
        a.lineas.push_back(Clave(LineasAsig[i]));
    for (int32_t i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      Pieza x;
      x.real = TieneLineaReal(s);
      if (x.real) x.linea = Clave(LineasAsig[s.Linea]);
      x.longitud = s.Longitud;
      x.posicion = s.Posicion;
      a.piezas.push_back(x);
    }
    // The school passes the data check as it is written.
    AbrirDatos(0);
    ASSERT_EQ(ComprobarDatos(), 0) << Texto();
    const std::vector<uint8_t> imagen = ImagenDatos();
    ASSERT_TRUE(plat::writeFileAtomically(ruta, imagen.data(), imagen.size()));
  }

  // The rows of the errors list, one a line, for a failure's message.
  std::string Texto() {
    std::string r;
    for (const auto& f : Filas()) r += f.texto + "\n";
    return r;
  }

  MarcoDatosGuion marco_;
};

// The seeds of the cases: a failure repeats with its seed.
const uint64_t kSemillas[] = {11, 12, 13, 14, 15, 16};

TEST_F(FusionComprobadaTest, TwoCheckedSchoolsMergeIntoACheckedSchoolWithEverySession) {
  for (const uint64_t semilla : kSemillas) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937_64 azar(semilla);
    const auto entre = [&azar](int a, int b) {
      return std::uniform_int_distribution<int>(a, b)(azar);
    };
    Archivo a[2];
    for (int k = 0; k < 2; ++k) {
      ParametrosEscuela p;
      p.dias = 5;
      p.horas = entre(4, 7);
      p.grupos = entre(4, 8);
      p.semilla = semilla * 10 + static_cast<uint64_t>(k);
      p.flexibles = entre(0, 1) == 1;
      p.ocupacion = 100;
      Escribe(p, folder_.path() / ("escuela" + std::to_string(k) + ".dat"), a[k]);
      if (HasFatalFailure()) return;
    }
    TFusion f;
    f.Horas1 = a[0].horas;
    f.Horas2 = a[1].horas;
    f.Comienzo1 = entre(1, 3);
    f.Comienzo2 = entre(1, 21 - f.Horas2);
    f.ArchivosValidos = 2;
    int32_t primera = 0;
    DiaCombinado(f.Comienzo1, f.Horas1, f.Comienzo2, f.Horas2, primera, f.HoraUltima);
    SCOPED_TRACE("comienzos " + std::to_string(f.Comienzo1) + " y " + std::to_string(f.Comienzo2));
    const bool solapados = std::max(f.Comienzo1, f.Comienzo2) <
                           std::min(f.Comienzo1 + f.Horas1, f.Comienzo2 + f.Horas2);

    Reinicia();
    testing_support::ScriptedMessages mensajes;
    ASSERT_EQ(FundeHorarios(f, plat::pathTo1252(a[0].ruta), plat::pathTo1252(a[1].ruta)), 1);

    // The lines taken: where the days overlap, a line that repeats one taken before is
    // taken once.
    std::set<ClaveLinea> tomadas;
    std::vector<std::set<ClaveLinea>> repetidas(2);
    for (int k = 0; k < 2; ++k)
      for (const ClaveLinea& l : a[k].lineas)
        if (!tomadas.insert(l).second && solapados)
          repetidas[static_cast<std::size_t>(k)].insert(l);

    // Every piece of both files, in file order after one another.
    int32_t base = 0;
    std::set<int> perdidas;  // rings placed in their file and not in the merge
    for (int k = 0; k < 2; ++k) {
      const int32_t comienzo = k == 0 ? f.Comienzo1 : f.Comienzo2;
      for (std::size_t i = 0; i < a[k].piezas.size(); ++i) {
        const Pieza& x = a[k].piezas[i];
        const int32_t m = base + static_cast<int32_t>(i);
        ASSERT_LE(m, UltimaSesion);
        const TSesion& s = Sesiones[m];
        SCOPED_TRACE("archivo " + std::to_string(k + 1) + ", pieza " + std::to_string(i));
        if (!x.real) continue;
        if (!solapados || !repetidas[static_cast<std::size_t>(k)].count(x.linea)) {
          ASSERT_TRUE(TieneLineaReal(s));
          EXPECT_EQ(Clave(LineasAsig[s.Linea]), x.linea);
        }
        if (!TieneLineaReal(s)) continue;
        EXPECT_EQ(s.Longitud, x.longitud);
        if (x.posicion < 0) {
          EXPECT_LT(s.Posicion, 0);
          continue;
        }
        const int32_t medias = 2 * a[k].horas;
        const int32_t movida =
            x.posicion / medias * NumHoras * 2 + x.posicion % medias + 2 * (comienzo - 1);
        if (s.Posicion < 0) {
          // Unplaced only where the days overlap, and told.
          EXPECT_TRUE(solapados);
          perdidas.insert(CabezaBloque(m));
        } else {
          EXPECT_EQ(s.Posicion, movida);
        }
      }
      base += static_cast<int32_t>(a[k].piezas.size());
    }
    EXPECT_EQ(base, UltimaSesion + 1);
    if (!solapados) {
      EXPECT_EQ(f.BloquesSinColocar, 0);
    }
    EXPECT_EQ(f.BloquesSinColocar > 0, !perdidas.empty());

    // The merged school passes the data check, but for a teacher whose joined week holds
    // more classes than his days admit (the merge named him, and the check says so too),
    // and a group whose joined lines hold more classes than its week.
    std::set<std::string> gruposDeMas;
    for (int32_t g = 0; g < NumGrupos; ++g)
      if (Grupos[g].id != Ninguno &&
          HorasClaseGrupo(g) > CuentaCeldasLibres(Grupos[g].CuadroHorario, Grupos[g].PREF))
        gruposDeMas.insert(plat::fieldString(Grupos[g].ABREV));
    std::set<std::string> semanaDeMas;
    for (const TProfesorExcedido& p : f.ProfesoresExcedidos)
      if (p.SemanaDeMas()) semanaDeMas.insert(p.Abrev);
    AbrirDatos(0);
    ComprobarDatos();
    for (const auto& fila : Filas()) {
      if (fila.linea < 0) continue;
      const bool grupo =
          std::any_of(gruposDeMas.begin(), gruposDeMas.end(), [&fila](const std::string& g) {
            return fila.texto.find("admite la semana de " + g + " (") != std::string::npos;
          });
      const bool nombrado =
          grupo ||
          (fila.texto.find("M\xE1s horas de clase") != std::string::npos &&
           std::any_of(semanaDeMas.begin(), semanaDeMas.end(), [&fila](const std::string& p) {
             return fila.texto.find("de " + p + " (") != std::string::npos;
           }));
      EXPECT_TRUE(nombrado) << fila.texto;
    }
    LiberaTablasNumerar();
  }
}

// An "Asig. de prof." row holds ten teachers. Two schools whose ING ESO 1 rows name six
// teachers each (of their own) merge into a row of the first ten; the two left out are
// named, with their row, in one warning at the merge, and nothing else is lost: the MAT row
// joins its four teachers, every session of both schools stands at its hour with the
// teacher who gave it (those two as well), both files stay as they were, and the data
// check finds only the short row.
TEST_F(FusionComprobadaTest, ARowWithoutRoomForEveryTeacherIsNamedAndNothingElseIsLost) {
  const fs::path ruta[2] = {folder_.path() / "manana.dat", folder_.path() / "tarde.dat"};
  std::vector<uint8_t> antes[2];
  for (int k = 0; k < 2; ++k) {
    Reinicia();
    ASSERT_TRUE(testing_support::EscribeEscuelaSeisProfesores(ruta[k], k == 0 ? 'A' : 'B'));
    ASSERT_TRUE(plat::readWholeFile(ruta[k], antes[k]));
    // Each school passes the data check as it is written.
    Reinicia();
    {
      testing_support::ScriptedMessages mensajes;
      ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta[k]).c_str(), false), 1);
      EXPECT_TRUE(mensajes.shown().empty());
    }
    AbrirDatos(0);
    ASSERT_EQ(ComprobarDatos(), 0) << Texto();
  }

  TFusion f;
  f.Horas1 = f.Horas2 = 6;
  f.Comienzo1 = 1;
  f.Comienzo2 = 7;
  f.ArchivosValidos = 2;
  f.HoraUltima = 12;
  Reinicia();
  testing_support::ScriptedMessages mensajes;
  ASSERT_EQ(FundeHorarios(f, plat::pathTo1252(ruta[0]), plat::pathTo1252(ruta[1])), 1);

  // One warning, naming the row and the two teachers left out.
  ASSERT_EQ(mensajes.shown().size(), 1u);
  const testing_support::ShownMessage& aviso = mensajes.shown()[0];
  EXPECT_EQ(aviso.icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(aviso.caption, plat::fieldString(TituloAdvertencia));
  EXPECT_NE(aviso.text.find("diez profesores"), std::string::npos) << aviso.text;
  EXPECT_NE(aviso.text.find("\nING ESO 1: PB5, PB6"), std::string::npos) << aviso.text;
  EXPECT_EQ(aviso.text.find("MAT"), std::string::npos) << aviso.text;
  ASSERT_EQ(f.FilasIncompletas.size(), 1u);
  EXPECT_EQ(f.FilasIncompletas[0].Asig, "ING");
  EXPECT_EQ(f.FilasIncompletas[0].Nivel, "ESO");
  EXPECT_EQ(f.FilasIncompletas[0].Curso, "1");
  EXPECT_EQ(f.FilasIncompletas[0].Profesores, (std::vector<std::string>{"PB5", "PB6"}));
  EXPECT_EQ(f.BloquesSinColocar, 0);

  // The rows: ING with the first ten teachers, MAT with all four.
  std::vector<std::string> filas;
  for (int32_t i = 0; i < NumAsigProfs; ++i) {
    const TAsigProf& ap = AsigProfs[i];
    std::string fila = plat::fieldString(ap.ASIG) + " " + plat::fieldString(ap.NIVEL) + " " +
                       plat::fieldString(ap.CURSO) + ":";
    for (int k = 0; k < 10; ++k)
      if (ap.PR[k][0])
        fila += " " + plat::fieldString(ap.PR[k]) + "=" +
                std::to_string(static_cast<int8_t>(ap.NGR[k]));
    filas.push_back(fila);
  }
  EXPECT_EQ(filas, (std::vector<std::string>{
                       "ING ESO 1: PA1=1 PA2=1 PA3=1 PA4=1 PA5=1 PA6=1 PB1=1 PB2=1 PB3=1 PB4=1",
                       "MAT ESO 1: MA1=3 MA2=3 MB1=3 MB2=3"}));

  // Every session of both schools at its hour (the second's six hours later) with its
  // line, group and chosen teacher.
  ASSERT_EQ(UltimaSesion, 23);
  for (int32_t m = 0; m <= UltimaSesion; ++m) {
    const TSesion& s = Sesiones[m];
    SCOPED_TRACE("pieza " + std::to_string(m));
    const int k = m / 12, i = m % 12, g = i / 2, a = i % 2;
    const std::string letra(1, k == 0 ? 'A' : 'B');
    ASSERT_TRUE(TieneLineaReal(s));
    const TLineaAsig& l = LineasAsig[s.Linea];
    EXPECT_EQ(plat::fieldString(l.ASIG), a == 0 ? "ING" : "MAT");
    EXPECT_EQ(plat::fieldString(l.GRUP), "1" + letra + std::to_string(g + 1));
    EXPECT_EQ(plat::fieldString(l.PROF), "*");
    EXPECT_EQ(s.Posicion, (a * NumHoras + g + 6 * k) * 2);
    ASSERT_GE(s.ProfesorElegido, 0);
    EXPECT_EQ(
        plat::fieldString(Profesores[s.ProfesorElegido].ABREV),
        a == 0 ? "P" + letra + std::to_string(g + 1) : "M" + letra + std::to_string(g / 3 + 1));
  }

  // The files the user merged are as they were.
  for (int k = 0; k < 2; ++k) {
    std::vector<uint8_t> despues;
    ASSERT_TRUE(plat::readWholeFile(ruta[k], despues));
    EXPECT_EQ(despues, antes[k]);
  }

  // The data check finds the short row, and only it.
  AbrirDatos(0);
  EXPECT_NE(ComprobarDatos(), 0);
  int suma = 0, otras = 0;
  for (const auto& fila : Filas()) {
    if (fila.texto.find("Suma de grupos") != std::string::npos) {
      ++suma;
      EXPECT_NE(fila.texto.find("puestos: 10; en asignaturas:12"), std::string::npos) << fila.texto;
    } else if (fila.linea >= 0) {
      ++otras;
    }
  }
  EXPECT_EQ(suma, 1) << Texto();
  EXPECT_EQ(otras, 0) << Texto();
}

// A pool teacher's hours are those of the lines chosen for him. PX, in the ING ESO 4 row of
// two schools with one group each, was chosen on 4D's lines (3 hours) and not on 4A's (4):
// the merged school gives him 6 hours, and his three days of two hours admit them. Neither
// the merge's warning nor the data check names him, nor anything else.
TEST_F(FusionComprobadaTest, APoolTeachersHoursAreThoseOfTheLinesChosenForHim) {
  const fs::path ruta[2] = {folder_.path() / "manana.dat", folder_.path() / "tarde.dat"};
  for (int k = 0; k < 2; ++k) {
    Reinicia();
    ASSERT_TRUE(EscribeEscuelaBolsa(ruta[k], k == 0 ? 'M' : 'T'));
    Reinicia();
    testing_support::ScriptedMessages mensajes;
    ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta[k]).c_str(), false), 1);
    AbrirDatos(0);
    ASSERT_EQ(ComprobarDatos(), 0) << Texto();
    ASSERT_EQ(HorasClaseProfesor(1), 6);
  }
  TFusion f;
  f.Horas1 = f.Horas2 = 6;
  f.Comienzo1 = 1;
  f.Comienzo2 = 7;
  f.ArchivosValidos = 2;
  f.HoraUltima = 12;
  Reinicia();
  testing_support::ScriptedMessages mensajes;
  ASSERT_EQ(FundeHorarios(f, plat::pathTo1252(ruta[0]), plat::pathTo1252(ruta[1])), 1);
  int px = -1;
  for (int32_t t = 0; t < NumProfesores; ++t)
    if (Profesores[t].id == t && plat::fieldString(Profesores[t].ABREV) == "PX") px = t;
  ASSERT_GE(px, 0);
  EXPECT_EQ(HorasClaseProfesor(px), 12);
  EXPECT_EQ(MediasAdmitidasProfesor(px), 12);
  for (const TProfesorExcedido& p : f.ProfesoresExcedidos) EXPECT_NE(p.Abrev, "PX");
  for (const testing_support::ShownMessage& m : mensajes.shown())
    EXPECT_EQ(m.text.find("PX:"), std::string::npos) << m.text;
  AbrirDatos(0);
  EXPECT_EQ(ComprobarDatos(), 0) << Texto();
}

}  // namespace
