#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"

namespace {

using namespace escuela_prueba;

class MedidasTest : public EscuelaPrueba {};

// A packed condition code from its entries of four characters (day, kind, from, to).
struct Codigo {
  char c[41] = {};
  Codigo(std::initializer_list<const char*> entradas) {
    int k = 0;
    for (const char* e : entradas) std::memcpy(c + 4 * k++, e, 4);
  }
};

// ---------------------------------------------------------------------------------
// Class hours and weights

TEST_F(MedidasTest, HorasDeClaseCuentanUnaConexionUnaVez) {
  NomAsig("MAT");
  NomAsig("REL");
  NomAsig("ETI");
  const int g = Grupo("1A");
  const int p1 = Profesor("P1");
  const int p2 = Profesor("P2");
  const int a1 = Aula("A1");
  Linea("MAT", "1A", "P2", "A1", "3", "111");
  for (const char* asig : {"REL", "ETI"}) {
    DatosLinea d;
    d.asig = asig, d.grup = "1A", d.prof = asig[0] == 'R' ? "P1" : "P2", d.aulas = {"A1"};
    d.nhoras = "2", d.sesi = "11", d.sesicon = "11", d.ncon = 4;
    Linea(d);
  }
  ASSERT_EQ(AsignaClav(), 1);
  ASSERT_EQ(Conexiones[4].Filas, 2);
  // 6 half-hours of its own line and 4 of the connection's two one-hour columns.
  EXPECT_EQ(HorasClaseGrupo(g), 10);
  EXPECT_EQ(HorasClase(1, g), 10);
  EXPECT_EQ(HorasClaseProfesor(p1), 4);
  EXPECT_EQ(HorasClaseProfesor(p2), 6 + 4);
  EXPECT_EQ(HorasClase(2, p2), 10);
  EXPECT_EQ(HorasClaseAula(a1), 10);
  EXPECT_EQ(HorasClase(3, a1), 10);
  EXPECT_EQ(HorasClase(4, a1), 0);
  Linea("MAT", "", "", "", "2", "11");  // a line without group is nobody's
  EXPECT_EQ(HorasClaseGrupo(Ninguno), 0);
  EXPECT_EQ(HorasClaseGrupo(-1), 0);
}

TEST_F(MedidasTest, HorasDeClaseDeUnaConexionFlexibleYDeLineasSinProfesor) {
  NomAsig("OPT");
  const int g = Grupo("2A");
  const int p = Profesor("P1");
  DatosLinea d;
  d.asig = "OPT", d.grup = "2A", d.prof = "P1", d.nhoras = "3", d.sesi = "111", d.sesicon = "1";
  d.nconflex = 6, d.nivelcon = 1;
  Linea(d);
  Linea("OPT", "2A", "*", "", "2", "11");  // a "*" teacher counts for no teacher
  ASSERT_EQ(AsignaClav(), 1);
  // 4 half-hours outside the connection, 2 inside, 4 of the "*" line.
  EXPECT_EQ(HorasClaseGrupo(g), 4 + 2 + 4);
  EXPECT_EQ(HorasClaseProfesor(p), 4 + 2);
}

TEST_F(MedidasTest, HorasDeLaPrimeraLineaDeBolsaDelNivel) {
  NomAsig("ING");
  Grupo("2A", "ESO", "2");
  Grupo("2B", "ESO", "2");
  Linea("ING", "2B", "*", "", "4", "1111");
  Linea("ING", "2A", "*", "", "3", "111");
  Linea("ING", "2A", "P1", "", "5", "11111");  // not a "*" line
  // The first group of that level and course in group order decides: 2A, 3 hours.
  EXPECT_EQ(HorasAsigNivelCurso("ING", "ESO", "2"), 6);
  EXPECT_EQ(HorasAsigNivelCurso("ING", "ESO", "3"), 0);
  EXPECT_EQ(HorasAsigNivelCurso("MAT", "ESO", "2"), 0);
}

// A pool teacher's class hours are those of the lines he holds: chosen on their sessions
// where the pool has chosen, the groups his place counts otherwise, each line counted
// once and with its own hours. PX is in two rows: ING ESO 3 (one group, 3A) and ING ESO 4
// after PY (one group each: 4A of 4 hours, 4D of 3), and teaches MAT 4A himself.
TEST_F(MedidasTest, ProfesorDeLaBolsaCuentaLasLineasQueTiene) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> dePx, dePy;  // lines whose sessions chose him
    int px, py;                           // half-hours
  };
  const Caso casos[] = {
      // Nothing chosen: 3A, then 4A for PY, 4D for PX.
      {"ninguna elegida", {}, {}, 2 + 8 + 6, 8},
      // Chosen on 4D, the second level's lines: 3A's 4 hours and 4D's 3, not 4A's 4.
      {"elegido en 4D", {"4D"}, {}, 2 + 8 + 6, 8},
      {"elegido en 4A", {"4A"}, {}, 2 + 8 + 8, 6},
      {"PY en 4D", {}, {"4D"}, 2 + 8 + 8, 6},
      // Two lines chosen for one place count both; nothing is left for PY.
      {"dos lineas", {"4A", "4D"}, {}, 2 + 8 + 8 + 6, 0},
      // In the first level too: 3A chosen for PY, who has no place there.
      {"3A de otro", {"4D"}, {"3A"}, 2 + 6, 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaEscuela();
    NomAsig("ING");
    NomAsig("MAT");
    Grupo("3A", "ESO", "3");
    Grupo("4A", "ESO", "4");
    Grupo("4D", "ESO", "4");
    const int px = Profesor("PX");
    const int py = Profesor("PY");
    std::map<std::string, int> lineas;
    lineas["3A"] = Linea("ING", "3A", "*", "", "4", "1111");
    lineas["4A"] = Linea("ING", "4A", "*", "", "4", "1111");
    lineas["4D"] = Linea("ING", "4D", "*", "", "3", "111");
    Linea("MAT", "4A", "PX", "", "1", "1");
    AsigProf("ING", "ESO", "3", {{"PX", 1}});
    AsigProf("ING", "ESO", "4", {{"PY", 1}, {"PX", 1}});
    ASSERT_EQ(AsignaClav(), 1);
    // Every session of a chosen line, placed or not, stands for its teacher.
    for (const auto& [quien, suyas] : {std::pair{px, c.dePx}, std::pair{py, c.dePy}})
      for (const char* g : suyas)
        for (int k = 0; k < AuxLineas[lineas[g]].Total; ++k) {
          const int pieza = Pieza(lineas[g]);
          Sesiones[pieza].ProfesorElegido = quien;
          if (k == 0) Ocupa(pieza, Slot(k, 0));
        }
    EXPECT_EQ(HorasClaseProfesor(px), c.px);
    EXPECT_EQ(HorasClaseProfesor(py), c.py);
    EXPECT_EQ(MediasBolsaDe("PX") + 2, c.px);
  }
}

TEST_F(MedidasTest, PonderacionDelGrupo) {
  const Basica e = EscuelaBasica();
  ASSERT_EQ(AsignaClav(), 1);
  // MAT 3 x 6 + LEN 2 x 4 + REL 1 x 2 (ETI shares its connection) + EF 1 x 4 + ING 1 x 6.
  EXPECT_EQ(PonderacionGrupo(e.g1a, 10), 38 / 10 + 1);
  EXPECT_EQ(PonderacionGrupo(e.g1a, 38), 2);
  EXPECT_EQ(PonderacionGrupo(e.g1a, 0), 1);
  EXPECT_EQ(PonderacionGrupo(e.g1a, -4), 1);
  EXPECT_EQ(PonderacionGrupo(e.g2a, 10), 1);
}

// ---------------------------------------------------------------------------------
// Gaps

TEST_F(MedidasTest, HuecosEntreCortes) {
  const int p = Profesor("P1");
  int32_t* o = Profesores[p].Ocupacion;
  for (int s : {0, 1, 6, 7}) o[s] = 0;  // Monday, first and fourth hours
  int huecos, prohibidas, noDeseadas;
  CuentaHuecos(Profesores, p, huecos, prohibidas, noDeseadas);
  EXPECT_EQ(huecos, 4);
  EXPECT_EQ(prohibidas, 0);
  EXPECT_EQ(noDeseadas, 0);

  Cortes[0] = 2;  // a cut after the second hour parts the day
  CuentaHuecos(Profesores, p, huecos, prohibidas, noDeseadas);
  EXPECT_EQ(huecos, 0);

  // The grid and the condition code tell the cells not desired and prohibited.
  Cortes[0] = 0;
  Profesores[p].CuadroHorario[0] = 'x';
  Profesores[p].CuadroHorario[1] = 'p';
  TextoACondicion(Profesores[p].PREF, "Lx(3,4)");
  o[30] = 0;  // Wednesday, alone: no gap
  CuentaHuecos(Profesores, p, huecos, prohibidas, noDeseadas);
  EXPECT_EQ(huecos, 4);
  EXPECT_EQ(prohibidas, 3);
  EXPECT_EQ(noDeseadas, 4);

  CuentaHuecos(Profesores, 999999, huecos, prohibidas, noDeseadas);
  EXPECT_EQ(huecos + prohibidas + noDeseadas, 0);
}

// A teacher's day counts the half-hours he is busy: REL taught to 1A and 1B at once is one
// hour of his Monday, however many groups share it; a piece reassigned to him counts for
// him and not for its own teacher, a group's own session for nobody.
TEST_F(MedidasTest, MediasColocadasCuentanCadaHuecoUnaVez) {
  NomAsig("REL");
  NomAsig("TUT");
  Grupo("1A");
  Grupo("1B");
  const int re = Profesor("RE01");
  const int ot = Profesor("OT01");
  const int relA = Linea("REL", "1A", "RE01", "", "2", "11");
  const int relB = Linea("REL", "1B", "RE01", "", "2", "11");
  const int tut = Linea("TUT", "1A", "OT01", "", "1", "1");
  ASSERT_EQ(AsignaClav(), 1);
  const int a1 = Pieza(relA), b1 = Pieza(relB), a2 = Pieza(relA), b2 = Pieza(relB);
  Ocupa(a1, Slot(0, 0));
  Ocupa(b1, Slot(0, 0));  // shared with 1A's session
  Ocupa(a2, Slot(0, 1));
  Ocupa(b2, Slot(2, 3));
  const int t = Pieza(tut);
  Ocupa(t, Slot(0, 3));
  Sesiones[t].ProfesorReasignado = re;
  const int g = Pieza(tut);
  Sesiones[g].TIPO = 'G';
  Ocupa(g, Slot(1, 0));
  const std::vector<int> dias = MediasColocadasPorDia(re);
  EXPECT_EQ(dias, (std::vector<int>{6, 0, 2, 0, 0}));
  EXPECT_EQ(MediasColocadasPorDia(ot), (std::vector<int>(5, 0)));
}

// ---------------------------------------------------------------------------------
// Alternation

class AlternanciaTest : public MedidasTest {
 protected:
  void SetUp() override {
    MedidasTest::SetUp();
    e = EscuelaBasica();
    ASSERT_EQ(AsignaClav(), 1);
    ASSERT_EQ(AuxLineas[e.matA].Total, 3);
    for (int k = 0; k < 3; ++k) mat[k] = Pieza(e.matA);
  }
  Basica e;
  int mat[3];
};

TEST_F(AlternanciaTest, NivelDosConUnaSesionElMartes) {
  Ocupa(mat[1], Slot(1, 0));
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 0);  // Monday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 2), 2), 0);  // Wednesday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(3, 2), 2), 3);  // Thursday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(4, 2), 2), 3);  // Friday
  // Level 1 only refuses three days in a row.
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 1), 1);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 2), 1), 1);
  Ocupa(mat[2], Slot(3, 0));
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 2), 1), 0);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 0), 3);  // level 0 asks for nothing
}

TEST_F(AlternanciaTest, ModoAvanzadoGradua) {
  GeneracionAvanzada = 1;
  Ocupa(mat[1], Slot(1, 0));
  // Exactly one placed with the week two days longer than the sessions: 0 off Monday.
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 1);  // next to Tuesday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(3, 2), 2), 0);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(4, 2), 2), 0);

  NumDias = 7;  // the rule of the one placed session no longer applies
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 1);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(3, 2), 2), 2);  // two days after Tuesday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(5, 2), 2), 2);
  Ocupa(mat[2], Slot(3, 0));
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 2), 2), 0);  // between Tuesday and Thursday
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(4, 2), 2), 1);

  // "Alt" in the line's code asks for the strict rule whatever the mode and level.
  TextoACondicion(LineasAsig[e.matA].PREF, "Alt");
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 4), 1), 0);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(4, 4), 0), 0);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(6, 4), 1), 3);
}

TEST_F(AlternanciaTest, SinNadaColocadoSoloElLunesEsBueno) {
  // Normal mode, none placed and NumDias = sessions + 2: only the first day passes.
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 3), 2), 3);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 3), 2), 0);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 3), 1), 1);  // level 1 skips that rule
  // The same line's pieces are counted wherever they lie, not only in the timetable.
  Sesiones[mat[2]].Posicion = Slot(4, 5);
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(2, 3), 2), 3);
}

TEST_F(AlternanciaTest, CasosQueNoPidenAlternancia) {
  Ocupa(mat[1], Slot(1, 0));
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 0);
  Sesiones[mat[0]].TIPO = 'G';  // the line's type, as the piece carries it
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 3);
  Sesiones[mat[0]].TIPO = 0;
  for (int dias : {2, 3}) {  // too few days for three sessions
    NumDias = dias;
    EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 3) << dias;
  }
  NumDias = 4;  // 4 - 3 < 2
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 3);
  NumDias = 5;
  AuxLineas[e.matA].Total = 1;
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 3);
  EXPECT_EQ(GradoAlternancia(-1, 0, 2), 3);
  EXPECT_EQ(GradoAlternancia(UltimaSesion + 5, 0, 2), 3);
}

TEST_F(AlternanciaTest, UnDiaOcupadoPorUnAnilloConLaAsignatura) {
  // A piece of another line that shares a ring (a connection block) with a MAT piece of
  // the same group takes Tuesday for MAT.
  const int otra = Pieza(e.lenA);
  Anillo({otra, mat[2]});
  Grupos[e.g1a].Ocupacion[Slot(1, 1)] = otra;
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 0);
  Anillo({mat[2]});
  Anillo({otra});
  EXPECT_EQ(GradoAlternancia(mat[0], Slot(0, 2), 2), 3);
}

// The alternation grade exactly as the rules read, scanning every piece and walking
// every ring; the fast form must give the same on any timetable.
int GradoLiteral(int p, int slot, int nivel) {
  const TSesion& s = Sesiones[p];
  if (!EsIndiceValido(s.Linea, MaxLineasAsig)) return 3;
  const TLineaAsig& l = LineasAsig[s.Linea];
  bool alt = false;
  for (int k = 0; k < 10; ++k)
    if (l.PREF[4 * k] == 'T') alt = true;
  if (alt) nivel = 3;
  const int32_t* h = nullptr;
  if (s.GrupoReasignado < Indeterminado)
    h = Grupos[s.GrupoReasignado].Ocupacion;
  else if (s.Grupo < Indeterminado)
    h = Grupos[s.Grupo].Ocupacion;
  else if (s.ProfesorReasignado < Indeterminado)
    h = Profesores[s.ProfesorReasignado].Ocupacion;
  else if (s.Profesor < Indeterminado)
    h = Profesores[s.Profesor].Ocupacion;
  else if (s.ProfesorElegido < Indeterminado)
    h = Profesores[s.ProfesorElegido].Ocupacion;
  else if (s.AulaReasignada < Indeterminado)
    h = Aulas[s.AulaReasignada].Ocupacion;
  else if (s.Aula < Indeterminado)
    h = Aulas[s.Aula].Ocupacion;
  else if (s.AulaElegida < Indeterminado)
    h = Aulas[s.AulaElegida].Ocupacion;
  if (!h) return 3;
  if (s.TIPO == 'G' || nivel == 0) return 3;
  const int ses = AuxLineas[s.Linea].Total;
  if (ses <= 1 || NumDias <= 2 || (NumDias == 3 && ses != 2) || (NumDias > 3 && NumDias - ses < 2))
    return 3;
  const bool adv = GeneracionAvanzada != 0;
  const int medias = NumHoras * 2;
  if (NumDias == ses + 2 && (adv || nivel >= 2)) {
    int n = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea == s.Linea && Sesiones[i].Posicion >= 0) ++n;
    if (((!adv && n == 0) || (adv && n == 1)) && slot / medias != 0) return 0;
  }
  const int d = slot / medias;
  auto tomado = [&](int dd) {
    if (dd < 0 || dd >= NumDias) return false;
    for (int i = 0; i < medias; ++i) {
      const int j = h[dd * medias + i];
      if (j == -1) continue;
      int k = j;
      do {
        if (Sesiones[k].NomAsig == s.NomAsig && Sesiones[k].Grupo == s.Grupo) return true;
        k = Sesiones[k].Siguiente;
      } while (k != j);
    }
    return false;
  };
  const bool p1 = tomado(d - 1), p2 = tomado(d - 2), n1 = tomado(d + 1), n2 = tomado(d + 2);
  if (adv && !alt) {
    if ((p1 && p2) || (n1 && n2) || (p1 && n1)) return 0;
    return p1 || n1 ? 1 : 2;
  }
  if (nivel >= 2) return p1 || n1 ? 0 : 3;
  return (p1 && p2) || (n1 && n2) || (p1 && n1) ? 0 : 1;
}

TEST_F(MedidasTest, AlternanciaIgualQueLaLecturaLiteralEnHorariosAlAzar) {
  std::mt19937 azar(20240611);
  auto uno = [&](int n) { return static_cast<int>(azar() % n); };
  for (int ronda = 0; ronda < 12; ++ronda) {
    VaciaEscuela();
    NumDias = 3 + uno(5);
    NumHoras = 2 + uno(3);
    for (const char* a : {"A", "B", "C"}) NomAsig(a);
    for (const char* g : {"G1", "G2", "G3"}) Grupo(g);
    for (const char* p : {"P1", "P2", "P3"}) Profesor(p);
    for (const char* a : {"R1", "R2"}) Aula(a);
    const char* asigs[] = {"A", "B", "C"};
    const char* grupos[] = {"G1", "G2", "G3", ""};
    const char* profes[] = {"P1", "P2", "P3", "", "*"};
    const char* aulas[] = {"R1", "R2", ""};
    const int numLineas = 6 + uno(5);
    for (int i = 0; i < numLineas; ++i) {
      DatosLinea d;
      d.asig = asigs[uno(3)], d.grup = grupos[uno(4)], d.prof = profes[uno(5)];
      d.aulas[0] = aulas[uno(3)];
      d.sesi = std::string(1 + uno(5), '1');
      d.nhoras = std::to_string(d.sesi.size());
      d.tipo = uno(8) == 0 ? 'G' : 0;
      const int l = Linea(d);
      if (uno(6) == 0) TextoACondicion(LineasAsig[l].PREF, "Alt");
    }
    ASSERT_EQ(AsignaClav(), 1);
    for (int i = 0; i < numLineas; ++i)
      for (int k = 0; k < AuxLineas[i].NumElementos; ++k) {
        const int p = Pieza(i);
        if (uno(5) == 0) Sesiones[p].GrupoReasignado = uno(3);
      }
    // Random rings of two or three pieces.
    for (int r = 0; r < 4 && UltimaSesion >= 3; ++r) {
      const int a = uno(UltimaSesion + 1), b = uno(UltimaSesion + 1);
      if (a != b && Sesiones[a].Siguiente == a && Sesiones[b].Siguiente == b) Anillo({a, b});
    }
    const int slots = NumDias * NumHoras * 2;
    auto revuelve = [&] {
      for (int i = 0; i <= UltimaSesion; ++i) Sesiones[i].Posicion = uno(3) == 0 ? uno(slots) : -1;
      for (TEntidad* t : {Grupos, Profesores, Aulas})
        for (int e = 0; e < 3; ++e)
          for (int c = 0; c < slots; ++c)
            t[e].Ocupacion[c] = uno(3) == 0 ? uno(UltimaSesion + 1) : -1;
    };
    revuelve();
    InvalidaIndicesPiezas();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      for (int avanzada = 0; avanzada < 2; ++avanzada) {
        GeneracionAvanzada = avanzada;
        for (int p = 0; p <= UltimaSesion; ++p)
          for (int s = 0; s < slots; ++s)
            for (int nivel = 0; nivel <= 3; ++nivel)
              ASSERT_EQ(GradoAlternancia(p, s, nivel), GradoLiteral(p, s, nivel))
                  << "ronda " << ronda << " pieza " << p << " slot " << s << " nivel " << nivel
                  << " avanzada " << avanzada;
      }
      revuelve();  // placing and removing need no new index
    }
  }
}

// ---------------------------------------------------------------------------------
// Condition misses

struct CasoFaltas {
  const char* nombre;
  std::vector<const char*> entradas;
  std::vector<int> ocupadas;  // occupied slots of the timetable
  int slot;
  char nivel;
  int esperado;
};

class FaltasCondicionTest : public EscuelaPrueba,
                            public ::testing::WithParamInterface<CasoFaltas> {};

// Five days of six hours, cuts after the second and fourth hours: three segments of
// four half-hours a day. Monday is slots 0-11, Tuesday 12-23.
TEST_P(FaltasCondicionTest, PrimeraEntradaIncumplida) {
  const CasoFaltas& c = GetParam();
  Cortes[0] = 2;
  Cortes[1] = 4;
  TablaBandasDeCortes();
  ASSERT_EQ(TablaBandas[0], 3);
  const int g = Grupo("1A");
  for (int s : c.ocupadas) Grupos[g].Ocupacion[s] = 0;
  Codigo codigo{};
  for (std::size_t k = 0; k < c.entradas.size(); ++k)
    std::memcpy(codigo.c + 4 * k, c.entradas[k], 4);
  EXPECT_EQ(FaltasCondicion(Grupos[g].Ocupacion, codigo.c, c.slot, c.nivel), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaltasCondicionTest,
    ::testing::Values(
        CasoFaltas{"CodigoVacio", {}, {0, 1, 2}, 3, 'p', 0},
        // B(2): the slot takes Monday's first segment, the last one is busy.
        CasoFaltas{"DosSegmentosLibres", {"@B2@"}, {9}, 0, 'p', 1},
        CasoFaltas{"DosSegmentosLibresOtroDia", {"@B2@"}, {9}, 12, 'p', 0},
        CasoFaltas{"SegmentosDeUnDiaFijo", {"AB2@"}, {9}, 12, 'p', 0},
        CasoFaltas{"SegmentosDeUnDiaFijoEseDia", {"AB2@"}, {9}, 1, 'p', 1},
        CasoFaltas{"MasSegmentosDeLosQueHay", {"@B7@"}, {9}, 0, 'p', 1},
        // 5p(0,1): the first hour free on five days; the slot takes Tuesday's.
        CasoFaltas{"DiasLibres", {"5p02"}, {}, 13, 'p', 1},
        CasoFaltas{"DiasLibresFueraDelRango", {"5p02"}, {}, 14, 'p', 0},
        CasoFaltas{"DiasLibresOcupados", {"5p02"}, {0, 24}, 14, 'p', 2},
        CasoFaltas{"DiasLibresDeTipoMenorQueElNivel", {"5p02"}, {0, 24}, 14, 'x', 0},
        CasoFaltas{"DiasLibresDeTipoMayor", {"5z02"}, {0, 24}, 14, 'x', 2},
        // LI(1,2)M(4,5): Monday 2-3 or Tuesday 8-9 stays free.
        CasoFaltas{"AlternativasAmbasOcupadas", {"AI24", "Bi8:"}, {2}, 20, 'p', 2},
        CasoFaltas{"AlternativasUnaLibre", {"AI24", "Bi8:"}, {2}, 12, 'p', 0},
        CasoFaltas{"AlternativasOtroDia", {"AI24", "Bi8:"}, {2, 20}, 26, 'p', 0},
        CasoFaltas{"AlternativasCualquierDia", {"@I24", "@i8:"}, {2}, 8, 'p', 2},
        CasoFaltas{"AlternativasCualquierDiaOtro", {"@I24", "@i8:"}, {2}, 20, 'p', 0},
        CasoFaltas{"LaPrimeraIncumplidaManda", {"Ax02", "@B2@", "5p02"}, {9, 24}, 0, 'p', 1},
        CasoFaltas{"LaPrimeraIncumplidaMandaOtra", {"5p02", "@B2@"}, {9, 24}, 0, 'p', 2},
        CasoFaltas{"EntradaDeCuadroNoCuenta", {"Ax02"}, {}, 0, 'p', 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MedidasTest, FaltasDeLaSesionSoloVenSuLinea) {
  const Basica e = EscuelaBasica();
  ASSERT_EQ(AsignaClav(), 1);
  const int mat = Pieza(e.matA);
  const int len = Pieza(e.lenA);
  Ocupa(len, Slot(0, 0));
  const Codigo codigo{"5p02"};
  const int32_t* horario = Grupos[e.g1a].Ocupacion;
  EXPECT_EQ(FaltasCondicion(horario, codigo.c, Slot(1, 3), 'p'), 1);
  EXPECT_EQ(FaltasCondicionSesion(mat, codigo.c, Slot(1, 3), 'p'), 0);
  EXPECT_EQ(FaltasCondicionSesion(mat, codigo.c, Slot(1, 0), 'p'), 1);  // the slot counts
  const int mat2 = Pieza(e.matA);
  Ocupa(mat2, Slot(2, 0));
  EXPECT_EQ(FaltasCondicionSesion(mat, codigo.c, Slot(1, 0), 'p'), 2);
  // A reassigned group is the timetable the piece counts in.
  const int otro = Grupo("9Z");
  Sesiones[mat].GrupoReasignado = otro;
  EXPECT_EQ(FaltasCondicionSesion(mat, codigo.c, Slot(1, 0), 'p'), 1);
  EXPECT_EQ(FaltasCondicionSesion(-1, codigo.c, 0, 'p'), 0);
}

struct CasoSemana {
  const char* nombre;
  std::vector<const char*> entradas;
  std::vector<int> ocupadas;
  int esperado;
};

class FaltasSemanaTest : public EscuelaPrueba, public ::testing::WithParamInterface<CasoSemana> {};

TEST_P(FaltasSemanaTest, SumaDeTerminos) {
  const CasoSemana& c = GetParam();
  Cortes[0] = 2;
  Cortes[1] = 4;
  TablaBandasDeCortes();
  const int g = Grupo("1A");
  for (int s : c.ocupadas) Grupos[g].Ocupacion[s] = 0;
  Codigo codigo{};
  for (std::size_t k = 0; k < c.entradas.size(); ++k)
    std::memcpy(codigo.c + 4 * k, c.entradas[k], 4);
  EXPECT_EQ(FaltasCondicionSemana(Grupos[g].Ocupacion, codigo.c), c.esperado);
}

// Monday slots 0-11, Tuesday 12-23; segments of four half-hours.
const std::vector<int> kLunesYMartesLlenos = [] {
  std::vector<int> v;
  for (int s = 0; s < 24; ++s) v.push_back(s);
  return v;
}();

INSTANTIATE_TEST_SUITE_P(
    Casos, FaltasSemanaTest,
    ::testing::Values(
        CasoSemana{"DiasLibres", {"5p02"}, {0, 12}, 2},
        CasoSemana{"DiasLibresDeSobra", {"2p02"}, {0, 12}, 0},  // 2 - 3 stays at 0
        CasoSemana{"DiasLibresMasAlternativas", {"5p02", "AI24", "Bi8:"}, {0, 2, 12}, 3},
        CasoSemana{"AlternativasCadaDia", {"@I24", "@i8:"}, {2, 8, 14}, 3},
        CasoSemana{"SegmentosCadaDia", {"@B3@"}, kLunesYMartesLlenos, 6},
        CasoSemana{"SegmentosDeUnDia", {"AB3@"}, kLunesYMartesLlenos, 3},
        // n = 2 after the lowering: 2 + 2 - 5 = -1, kept at 0.
        CasoSemana{"SegmentosDeMas", {"@B9@"}, kLunesYMartesLlenos, 0},
        // The days that count negative lower the other terms: 2 + (2 + 2 - 5).
        CasoSemana{"TerminosConSigno", {"5p02", "@B2@"}, {0, 4, 8, 12, 16, 20}, 1},
        CasoSemana{"TerminosConSignoQueQuedan", {"5p02", "@B1@"}, kLunesYMartesLlenos, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------
// Summary of preferences

TEST_F(MedidasTest, ResumenDeGruposProfesoresYAulas) {
  const Basica e = EscuelaBasica();
  Grupos[e.g1a].CuadroHorario[0] = 'x';
  Grupos[e.g1a].CuadroHorario[1] = 'z';
  Grupos[e.g1a].CuadroHorario[2] = 'p';
  Grupos[e.g1a].CuadroHorario[3] = '5';  // digits count nowhere
  TResumenHora c[HorasSemanaMax];
  ResumenPreferencias("*", "1*", "*", "*", 1, c);
  EXPECT_EQ(c[0].LibresPrimera, 1);  // 1B
  EXPECT_EQ(c[0].ProhibidasPrimera, 1);
  EXPECT_EQ(c[0].LibresSegunda, 1);
  EXPECT_EQ(c[0].ProhibidasSegunda, 1);
  EXPECT_EQ(c[1].LibresPrimera, 2);
  EXPECT_EQ(c[1].LibresSegunda, 1);
  EXPECT_EQ(c[1].ProhibidasSegunda, 0);
  EXPECT_EQ(c[29].LibresPrimera, 2);  // Friday, last hour
  ResumenPreferencias("*", "1A", "*", "*", 1, c);
  EXPECT_EQ(c[0].LibresPrimera, 0);
  EXPECT_EQ(c[5].LibresPrimera, 1);
  ResumenPreferencias("*", "*", "P*", "*", 2, c);
  EXPECT_EQ(c[0].LibresPrimera, 5);
  ResumenPreferencias("*", "*", "*", "A*", 3, c);
  EXPECT_EQ(c[0].LibresPrimera, 2);
}

TEST_F(MedidasTest, ResumenDeLineasCuentaUnaConexionUnaVez) {
  const Basica e = EscuelaBasica();
  ASSERT_EQ(AsignaClav(), 1);
  Profesores[e.pRel].CuadroHorario[0] = 'x';
  TResumenHora c[HorasSemanaMax];
  // MAT, LEN, the REL/ETI connection once, EF and ING (whose teacher is "*").
  ResumenPreferencias("*", "*", "*", "*", 0, c);
  EXPECT_EQ(c[0].LibresPrimera, 4);
  EXPECT_EQ(c[0].ProhibidasPrimera, 1);
  EXPECT_EQ(c[0].LibresSegunda, 5);
  // Group 1B: REL 1B brings the whole connection; ETI 1B is done with it.
  ResumenPreferencias("*", "1B", "*", "*", 0, c);
  EXPECT_EQ(c[0].ProhibidasPrimera, 1);
  EXPECT_EQ(c[0].LibresPrimera, 0);
  EXPECT_EQ(c[0].LibresSegunda, 1);
  // Only the lines with a room entry matching "GIM".
  ResumenPreferencias("*", "*", "*", "GIM", 0, c);
  EXPECT_EQ(c[0].LibresPrimera, 1);

  char cuadro[CeldasSemana];
  std::vector<uint8_t> hechas(NumLineasAsig, 0);
  CuadroResumenLinea(e.etiB, "1B", "*", "*", cuadro, hechas.data());
  EXPECT_EQ(cuadro[0], 'x');  // REL's teacher, through the connection
  EXPECT_EQ(hechas, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 0}));
  CuadroResumenLinea(e.matA, "*", "*", "*", cuadro, hechas.data());
  EXPECT_EQ(cuadro[0], '.');
  EXPECT_EQ(hechas[e.matA], 1);
}

}  // namespace
