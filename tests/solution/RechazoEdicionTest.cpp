// A hand edit of the solution that the user refuses ("&No poner", Escape on the report) or
// that turns out impossible changes nothing: the drag, the paste, the permutation and both
// exchanges, each with the real placement analysis, whose room question is answered with
// the first free room, with another room free at the session's own slot, or with a room
// another session holds there. Afterwards every piece keeps its slot, flags, teachers and
// rooms, every timetable its cells, the pool its counts and the free texts their records.
// A seeded random run of refused edits over a planted school leaves the data file's image
// and every timetable as they were.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editing/AnalisisColocacion.h"
#include "editing/CambiosSolucion.h"
#include "editing/Informe.h"
#include "files/ArchivoDatos.h"
#include "model/Retenida.h"
#include "solution/EdicionCeldas.h"
#include "solution/ListaPermutacion.h"
#include "support/EdicionPrueba.h"

// The school generator is a benchmark tool, not a unit of the library: compiled here.
#include "bench/EscuelaSintetica.cpp"

namespace {

using namespace edicion_prueba;

enum class Orden { Arrastre, Pegado, Permutacion, Celdas, Profesores };
enum class AulaPedida { Defecto, LibreEnOrigen, OcupadaEnOrigen };
enum class Rechazo { NoPoner, Escape, Imposible };

// The answer of the report: "&No poner", Escape (the dialog rejected), or an impossible
// placement, whose report the user cannot accept whatever is pressed.
int RespuestaInforme(Rechazo r) {
  switch (r) {
    case Rechazo::NoPoner:
      return ResultadoNoPoner;
    case Rechazo::Escape:
      return 0;
    case Rechazo::Imposible:
      return ResultadoPoner;
  }
  return 0;
}

// The model's own analysis; the report is always shown (avisos) and answered as scripted.
class InformeAnalizado : public TInformeAnalisis {
 public:
  InformeAnalizado(int respuesta, bool imposible, int& mostrados)
      : respuesta_(respuesta), imposible_(imposible), mostrados_(mostrados) {}
  void Analiza(int slot, int& imposible, int& avisos, int32_t* desplazadas) override {
    TInformeAnalisis::Analiza(slot, imposible, avisos, desplazadas);
    avisos = 1;
    if (imposible_) imposible = 1;
  }
  int Muestra() override {
    ++mostrados_;
    return respuesta_;
  }

 private:
  int respuesta_;
  bool imposible_;
  int& mostrados_;
};

// "Seleccionar aula" answered with OK: "Cualquiera de las disponibles." ticked, or unticked
// with a room typed.
class SelectorGuion : public TSelectorAula {
 public:
  SelectorGuion() { anterior_ = PonSelectorAula(this); }
  ~SelectorGuion() override { PonSelectorAula(anterior_); }
  TRespuestaAula Selecciona(const TPeticionAula& p) override {
    ++preguntas;
    TRespuestaAula r;
    r.Resultado = ResultadoOK;
    r.Cualquiera = aula.empty();
    r.Aula = aula.empty() && !p.Aulas.empty() ? p.Aulas[0] : aula;
    return r;
  }
  std::string aula;  // empty: any of the free ones
  int preguntas = 0;

 private:
  TSelectorAula* anterior_ = nullptr;
};

// What a refusal must leave as it was, field by field.
std::vector<int64_t> Imagen() {
  std::vector<int64_t> v;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    v.insert(v.end(), {i, s.Posicion, s.Indicadores, s.Profesor, s.ProfesorElegido,
                       s.ProfesorGuardado, s.ProfesorReasignado, s.Grupo, s.GrupoReasignado, s.Aula,
                       s.AulaElegida, s.AulaGuardada, s.AulaReasignada, s.Siguiente});
  }
  for (const TEntidad* t : {Grupos, Profesores, Aulas}) {
    const int capas = t == Aulas ? CapasAula : 1;
    for (int e = 0; e < NumEntidades(t); ++e)
      v.insert(v.end(), t[e].Ocupacion, t[e].Ocupacion + CeldasSemana * capas);
  }
  for (int k = 0; k < MaxTextosLibres; ++k) {
    const TTextoLibre& t = TextosLibres[k];
    v.insert(v.end(), {k, t.Posicion, t.Profesor, t.Grupo, t.Aula});
    for (const auto& l : t.Lineas) v.insert(v.end(), l, l + sizeof l);
  }
  for (int k = 0; k < NumAsigProfs; ++k)
    v.insert(v.end(), std::begin(AsigProfs[k].Asignados), std::end(AsigProfs[k].Asignados));
  v.push_back(SolucionModificada);
  return v;
}

struct Caso {
  Orden orden;
  AulaPedida aula;
  Rechazo rechazo;
};

std::string Nombre(const ::testing::TestParamInfo<Caso>& i) {
  static const char* const ordenes[] = {"Arrastre", "Pegado", "Permutacion", "Celdas",
                                        "Profesores"};
  static const char* const aulas[] = {"Defecto", "LibreEnOrigen", "OcupadaEnOrigen"};
  static const char* const rechazos[] = {"NoPoner", "Escape", "Imposible"};
  return std::string(ordenes[static_cast<int>(i.param.orden)]) + "_" +
         aulas[static_cast<int>(i.param.aula)] + "_" + rechazos[static_cast<int>(i.param.rechazo)];
}

std::vector<Caso> Casos() {
  std::vector<Caso> r;
  for (Orden o :
       {Orden::Arrastre, Orden::Pegado, Orden::Permutacion, Orden::Celdas, Orden::Profesores})
    for (AulaPedida a :
         {AulaPedida::Defecto, AulaPedida::LibreEnOrigen, AulaPedida::OcupadaEnOrigen})
      for (Rechazo x : {Rechazo::NoPoner, Rechazo::Escape, Rechazo::Imposible})
        r.push_back({o, a, x});
  return r;
}

// The small school of the editing tests with a third room and three more lines:
//   bio: BIO 1A PA, room to be chosen among A*, two sessions; fis: FIS 1B PB, room among A*;
//   rel: REL 1B PC A3.
class RechazoEdicion : public EdicionPrueba {
 protected:
  void SetUp() override {
    EdicionPrueba::SetUp();
    for (const char* a : {"BIO", "FIS", "REL"}) NomAsig(a);
    a3 = escuela_prueba::Aula("A3");
    std::fill(std::begin(Aulas[a3].CuadroHorario), std::end(Aulas[a3].CuadroHorario), '.');
    bio = Linea("BIO", "1A", "PA", "A*", "2", "11");
    fis = Linea("FIS", "1B", "PB", "A*", "1", "1");
    rel = Linea("REL", "1B", "PC", "A3", "1", "1");
    ASSERT_EQ(AsignaClav(), 1);
    SesionEditada = TextoEditado = SesionActual = TextoActual = -1;
    VaciaListaPermutacion();
    DatosIntercambio = TDatosIntercambio{};
  }
  void TearDown() override {
    VaciaListaPermutacion();
    EdicionPrueba::TearDown();
  }

  // A timetable whose refusals would show: the session under test x (BIO 1A, marked, in A1
  // at o) and its unplaced twin (its room kept aside, as a cut leaves it); REL 1B in A3 at
  // o; MAT 1A at d under a free text of 1A; FIS 1B in A2; ING 1A with PB from the pool.
  void Horario() {
    x = Sesion(bio);
    Sesiones[x].AulaElegida = a1;
    Coloca(x, o);
    Sesiones[x].Indicadores = IndMarcada;
    gemela = Sesion(bio);
    Sesiones[gemela].AulaGuardada = a2;
    Coloca(Sesion(rel), o);
    w = Sesion(mat);
    Coloca(w, d);
    TTextoLibre& t = TextosLibres[5];
    LimpiaTextoLibre(t);
    t.Posicion = static_cast<int16_t>(d);
    t.Grupo = Grupos[g1a].id;
    plat::setField(t.Lineas[0], "Tutoria");
    const int f = Sesion(fis);
    Sesiones[f].AulaElegida = a2;
    Coloca(f, Slot(2, 2));
    const int i = Sesion(ing, 2);
    for (int m : Miembros(i)) Sesiones[m].ProfesorElegido = pb, Sesiones[m].AulaElegida = a1;
    Coloca(i, Slot(3, 0));
    AsigProfs[bolsa].Asignados[1] = 1;
    SolucionModificada = false;
  }

  int Ejecuta(Orden orden) {
    switch (orden) {
      case Orden::Arrastre:
        IniciaArrastre({Grupos, g1a, Dia(o), Media(o)});
        return SueltaArrastre(Grupos, Dia(d), Media(d));
      case Orden::Pegado:
        SesionEditada = x;  // placed: its twin is the one pasted
        return PegaCelda({Grupos, g1a, Dia(d), Media(d)});
      case Orden::Permutacion:
        MarcaPermutacion(x, o);
        MarcaPermutacion(w, d);
        return RotaPermutacion();
      case Orden::Celdas:
        DatosIntercambio.Dia1 = Dia(o), DatosIntercambio.Hora1 = Media(o) / 2;
        DatosIntercambio.Dia2 = Dia(d), DatosIntercambio.Hora2 = Media(d) / 2;
        DatosIntercambio.Grupo = "1A";
        return IntercambiaCeldas();
      case Orden::Profesores:
        DatosIntercambio.Asig1 = "BIO", DatosIntercambio.Grupo1 = "1A";
        DatosIntercambio.Prof1 = "PA";
        DatosIntercambio.Asig2 = "FIS", DatosIntercambio.Grupo2 = "1B";
        DatosIntercambio.Prof2 = "PB";
        return IntercambiaProfesores().Resultado;
    }
    return -1;
  }

  int a3 = 0, bio = 0, fis = 0, rel = 0;
  int x = -1, gemela = -1, w = -1;
  const int o = Slot(0, 1), d = Slot(1, 3);
};

class RechazoEdicionTest : public RechazoEdicion, public ::testing::WithParamInterface<Caso> {};

TEST_P(RechazoEdicionTest, UnRechazoLoDevuelveTodo) {
  const Caso& k = GetParam();
  Horario();
  SelectorGuion selector;
  if (k.aula == AulaPedida::LibreEnOrigen) selector.aula = "A2";
  if (k.aula == AulaPedida::OcupadaEnOrigen) selector.aula = "A3";
  int mostrados = 0;
  PonFabricaInformeColocacion([&] {
    return std::make_unique<InformeAnalizado>(RespuestaInforme(k.rechazo),
                                              k.rechazo == Rechazo::Imposible, mostrados);
  });
  const std::vector<int64_t> antes = Imagen();

  EXPECT_EQ(Ejecuta(k.orden), ResultadoNoPoner);
  EXPECT_EQ(mostrados, 1);
  EXPECT_GE(selector.preguntas, 1);  // the analysis asked for the room, and wrote it
  EXPECT_TRUE(Imagen() == antes);
  EXPECT_EQ(Sesiones[x].Posicion, o);
  EXPECT_EQ(Sesiones[x].AulaElegida, a1);
  EXPECT_EQ(Sesiones[x].Indicadores, IndMarcada);
  EXPECT_EQ(Sesiones[x].Profesor, pa);
  EXPECT_EQ(Sesiones[gemela].AulaElegida, Ninguno);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_EQ(InformeConsistencia(), "");
  if (k.orden == Orden::Permutacion) {
    EXPECT_EQ(ListaPermutacion[1].Sesion, x);
  }
  if (k.orden == Orden::Profesores) {
    EXPECT_EQ(LineasAsig[bio].Profesor, pa);
    EXPECT_FALSE(DatosModificados);
  }
}

INSTANTIATE_TEST_SUITE_P(Tabla, RechazoEdicionTest, ::testing::ValuesIn(Casos()), Nombre);

// The same edits accepted keep the room answered: the table above proves the refusal,
// not a question that wrote nothing.
TEST_F(RechazoEdicion, AceptadoSeQuedaElAulaRespondida) {
  for (Orden orden : {Orden::Arrastre, Orden::Permutacion, Orden::Celdas}) {
    Horario();
    SelectorGuion selector;
    selector.aula = "A2";
    int mostrados = 0;
    PonFabricaInformeColocacion(
        [&] { return std::make_unique<InformeAnalizado>(ResultadoPoner, false, mostrados); });
    EXPECT_EQ(Ejecuta(orden), ResultadoPoner);
    EXPECT_EQ(Sesiones[x].Posicion, d);
    EXPECT_EQ(Sesiones[x].AulaElegida, a2);
    EXPECT_TRUE(SolucionModificada);
    EXPECT_EQ(InformeConsistencia(), "");
    // The next command starts from an empty timetable.
    IniciaSesiones(1);
    UltimaSesion = -1;
    InvalidaIndicesPiezas();
    for (int k = 0; k < MaxTextosLibres; ++k) LimpiaTextoLibre(TextosLibres[k]);
    VaciaListaPermutacion();
    DatosIntercambio = TDatosIntercambio{};
  }
}

// ---------------------------------------------------------------------------------
// Random refused edits over a planted school whose rooms are chosen among many

// The room question answered at random: any free room, a room of the list, any room of
// the school (taken or not allowed), or Cancelar.
class SelectorAzar : public TSelectorAula {
 public:
  explicit SelectorAzar(std::mt19937& azar) : azar_(azar) { anterior_ = PonSelectorAula(this); }
  ~SelectorAzar() override { PonSelectorAula(anterior_); }
  TRespuestaAula Selecciona(const TPeticionAula& p) override {
    TRespuestaAula r;
    r.Resultado = ResultadoOK;
    switch (azar_() % 4) {
      case 0:
        r.Cualquiera = true;
        break;
      case 1:
        r.Cualquiera = false;
        if (!p.Aulas.empty()) r.Aula = p.Aulas[azar_() % p.Aulas.size()];
        break;
      case 2:
        r.Cualquiera = false;
        r.Aula = plat::fieldString(Aulas[azar_() % std::max(1, NumAulas)].ABREV);
        break;
      default:
        r.Resultado = ResultadoCancelar;
    }
    return r;
  }

 private:
  std::mt19937& azar_;
  TSelectorAula* anterior_ = nullptr;
};

class RechazosAlAzarTest : public escuela_prueba::EscuelaPrueba,
                           public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    escuela_prueba::EscuelaPrueba::SetUp();
    ASSERT_EQ(ReservaAuxLineas(), 1);
    LimpiaAuxLineas();
    mensajes.setDefault(plat::MsgAnswer::Ok);
    SesionEditada = TextoEditado = SesionActual = TextoActual = -1;
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
    VaciaListaPermutacion();
    DatosIntercambio = TDatosIntercambio{};
  }
  void TearDown() override {
    PonFabricaInformeColocacion(nullptr);
    VaciaListaPermutacion();
    SesionAColocar = -1;
    LimpiaTextoLibre(TextoAColocar);
  }
  ScriptedMessages mensajes;
};

// The saved image of the school and every timetable's cells.
std::vector<uint8_t> EstadoSolucion() {
  std::vector<uint8_t> v = ImagenDatos();
  for (const TEntidad* t : {Grupos, Profesores, Aulas}) {
    const int capas = t == Aulas ? CapasAula : 1;
    for (int e = 0; e < NumEntidades(t); ++e) {
      const auto* o = reinterpret_cast<const uint8_t*>(t[e].Ocupacion);
      v.insert(v.end(), o, o + sizeof(int32_t) * CeldasSemana * capas);
    }
  }
  for (int k = 0; k < NumAsigProfs; ++k)
    v.insert(v.end(), std::begin(AsigProfs[k].Asignados), std::end(AsigProfs[k].Asignados));
  v.push_back(SolucionModificada ? 1 : 0);
  return v;
}

std::size_t PrimeraDiferencia(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST_P(RechazosAlAzarTest, LasEdicionesRechazadasNoCambianNada) {
  ParametrosEscuela p;
  p.grupos = 6;
  p.semilla = GetParam();
  p.aulasElegidas = true;
  EscuelaSintetica e;
  ASSERT_EQ(GeneraEscuela(p, e), "");
  ASSERT_TRUE(ColocaSolucionPlantada(e).empty());
  // A few free texts and fixed or marked sessions, which a refusal must leave too.
  std::mt19937 azar(GetParam());
  for (int k = 0; k < 4; ++k) {
    TTextoLibre& t = TextosLibres[k];
    LimpiaTextoLibre(t);
    t.Posicion = static_cast<int16_t>(azar() % (NumDias * 2 * NumHoras));
    t.Grupo = Grupos[azar() % NumGrupos].id;
    plat::setField(t.Lineas[0], "Texto");
  }
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Posicion >= 0 && azar() % 8 == 0)
      RecorreAnillo(i, [&](int j) {
        Sesiones[j].Indicadores = azar() % 2 ? IndFijada : IndMarcada;
        return true;
      });
  SolucionModificada = false;
  ASSERT_EQ(InformeConsistencia(), "");

  std::vector<int> colocadas;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Posicion >= 0 && TieneLineaReal(Sesiones[i])) colocadas.push_back(i);
  ASSERT_FALSE(colocadas.empty());
  std::vector<int> conProfesor;
  for (int l = 0; l < NumLineasAsig; ++l)
    if (EsIndiceValido(LineasAsig[l].Profesor, MaxProfesores)) conProfesor.push_back(l);
  ASSERT_GE(conProfesor.size(), 2u);

  SelectorAzar selector(azar);
  const int semana = NumDias * 2 * NumHoras;
  int mostrados = 0;
  for (int vez = 0; vez < 60; ++vez) {
    const int respuesta = std::vector<int>{ResultadoNoPoner, 0, 3}[azar() % 3];
    const bool imposible = azar() % 4 == 0;
    PonFabricaInformeColocacion([&] {
      return std::make_unique<InformeAnalizado>(imposible ? ResultadoPoner : respuesta, imposible,
                                                mostrados);
    });
    const int pieza = colocadas[azar() % colocadas.size()];
    const int grupo = GrupoOcupado(Sesiones[pieza]);
    const int destino = static_cast<int>(azar() % semana) & ~1;
    const std::vector<uint8_t> antes = EstadoSolucion();
    const int orden = static_cast<int>(azar() % 5);
    int r = -1;
    if (grupo < 0 || Sesiones[pieza].Posicion < 0) continue;
    VentanaGuion ventana(Grupos, grupo);
    BorraCombinaciones(1);
    switch (orden) {
      case 0: {  // a drag
        const int desde = Sesiones[pieza].Posicion;
        IniciaArrastre({Grupos, grupo, desde / (2 * NumHoras), desde % (2 * NumHoras)});
        r = SueltaArrastre(Grupos, destino / (2 * NumHoras), destino % (2 * NumHoras));
        break;
      }
      case 1:  // a paste of any session
        SesionEditada = static_cast<int>(azar() % (UltimaSesion + 1));
        TextoEditado = -1;
        r = PegaCelda({Grupos, grupo, destino / (2 * NumHoras), destino % (2 * NumHoras)});
        break;
      case 2:  // a rotation of two or three sessions
        VaciaListaPermutacion();
        for (int k = 0; k < 2 + static_cast<int>(azar() % 2); ++k) {
          const int s = colocadas[azar() % colocadas.size()];
          if (Sesiones[s].Posicion >= 0) MarcaPermutacion(s, Sesiones[s].Posicion);
        }
        r = RotaPermutacion();
        break;
      case 3: {  // two cells, two hours of every day or two days
        auto valor = [&](int n) { return azar() % 5 == 0 ? -1 : static_cast<int>(azar() % n); };
        DatosIntercambio = TDatosIntercambio{};
        DatosIntercambio.Dia1 = valor(NumDias), DatosIntercambio.Hora1 = valor(NumHoras);
        DatosIntercambio.Dia2 = DatosIntercambio.Dia1 < 0 ? -1 : valor(NumDias);
        DatosIntercambio.Hora2 = DatosIntercambio.Hora1 < 0 ? -1 : valor(NumHoras);
        if (DatosIntercambio.Dia2 < 0 && DatosIntercambio.Dia1 >= 0) DatosIntercambio.Dia2 = 0;
        if (DatosIntercambio.Hora2 < 0 && DatosIntercambio.Hora1 >= 0) DatosIntercambio.Hora2 = 0;
        r = IntercambiaCeldas();
        break;
      }
      default: {  // the teachers of two lines
        const TLineaAsig& l1 = LineasAsig[conProfesor[azar() % conProfesor.size()]];
        const TLineaAsig& l2 = LineasAsig[conProfesor[azar() % conProfesor.size()]];
        DatosIntercambio = TDatosIntercambio{};
        DatosIntercambio.Asig1 = plat::fieldString(l1.ASIG);
        DatosIntercambio.Grupo1 = plat::fieldString(l1.GRUP);
        DatosIntercambio.Prof1 = plat::fieldString(l1.PROF);
        DatosIntercambio.Asig2 = plat::fieldString(l2.ASIG);
        DatosIntercambio.Grupo2 = plat::fieldString(l2.GRUP);
        DatosIntercambio.Prof2 = plat::fieldString(l2.PROF);
        r = IntercambiaProfesores().Resultado;
        break;
      }
    }
    EXPECT_NE(r, ResultadoPoner) << vez << " " << orden;
    EXPECT_NE(r, ResultadoPonerDesplazadas) << vez << " " << orden;
    const std::vector<uint8_t> despues = EstadoSolucion();
    EXPECT_TRUE(despues == antes) << "semilla " << GetParam() << ", vez " << vez << ", orden "
                                  << orden << ", primera diferencia en el byte "
                                  << PrimeraDiferencia(antes, despues) << " de " << antes.size();
    EXPECT_EQ(InformeConsistencia(), "") << vez << " " << orden;
    if (despues != antes) break;
  }
  EXPECT_GT(mostrados, 10);  // the refusals were refusals of shown reports
}

INSTANTIATE_TEST_SUITE_P(Semillas, RechazosAlAzarTest, ::testing::Values(1u, 7u, 19u, 42u, 2024u));

}  // namespace
