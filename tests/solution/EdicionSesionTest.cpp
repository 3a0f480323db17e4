// The session editor's work without its widgets: what its page shows for a piece, the
// steps of its buttons, its subject-line grid's filter and row, its page "Texto libre".
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dataentry/TablasModelo.h"
#include "editing/TextosEdicion.h"
#include "engine/PasosMotor.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Retenida.h"
#include "platform/FixedText.h"
#include "solution/DistribucionSesiones.h"
#include "solution/EdicionSesion.h"
#include "solution/SolucionPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

std::vector<int> eligeLlamadas;
// Records every piece passed to the engine's EligeIndeterminados step and always returns 1, so
// that the close tests can check which pieces are sent.
int EligeRegistrada(int pieza, int) {
  eligeLlamadas.push_back(pieza);
  return 1;
}

class EdicionSesionTest : public EscuelaPrueba {
 protected:
  // Builds a school with the default settings and its tables, then sets up MAT 1A with a two-piece
  // session placed on Monday and a one-piece session left unplaced, and REL 1A and REL 1B as the
  // unplaced pieces of connection 5.
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    ASSERT_TRUE(dm_.EstadoBases().ok());
    ASSERT_TRUE(CreaTablas().ok());
    mat_ = NomAsig("MAT");
    rel_ = NomAsig("REL");
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    ana_ = Profesor("ANA");
    luis_ = Profesor("LUIS");
    a1_ = Aula("A1");
    a2_ = Aula("A2");
    // The first two records of each table get a timetable made all of '.', one character for each
    // of the CeldasSemana cells.
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < 2; ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
    // MAT 1A ANA A1: one session of two pieces placed Monday, one of one piece unplaced.
    matA_ = Texto(Linea("MAT", "1A", "ANA", "A1", "3", "21"), mat_, g1_, ana_, a1_);
    p0_ = Colocada(matA_, Slot(0, 0));
    p1_ = Colocada(matA_, Slot(0, 1));
    // The two placed pieces form one session of block 0: NumPiezas 2, with p1 as piece number 1,
    // linked into one ring by Anillo.
    Sesiones[p0_].NumPiezas = Sesiones[p1_].NumPiezas = 2;
    Sesiones[p1_].NumPieza = 1;
    Sesiones[p0_].NumBloque = Sesiones[p1_].NumBloque = 0;
    Anillo({p0_, p1_});
    p2_ = Colocada(matA_, -1);
    // REL 1A and REL 1B, joined by connection 5.
    DatosLinea d;
    d.nhoras = "1";
    d.sesi = "1";
    d.sesicon = "1";
    d.ncon = 5;
    d.asig = "REL", d.grup = "1A", d.prof = "LUIS", d.aulas = {"A2"};
    relA_ = Texto(Linea(d), rel_, g1_, luis_, a2_);
    d.grup = "1B", d.aulas = {"*"};
    // The "*" room of REL 1B is stored as Indeterminado.
    relB_ = Texto(Linea(d), rel_, g2_, luis_, Indeterminado);
    r0_ = Colocada(relA_, -1);
    r1_ = Colocada(relB_, -1);
    // The sessions carry connection 5 as well as their lines, which the grid filter and the colour
    // test read.
    Sesiones[r0_].NCON = Sesiones[r1_].NCON = 5;
    // The lines are written to the table, so that the grid tests see three records.
    EscribirAsig();
    SesionEditada = TextoEditado = -1;
    SesionAColocar = -1;
    ConexionMostrada = Ninguno;
    CargandoLineasEdicion = 0;
    eligeLlamadas.clear();
  }
  void TearDown() override {
    // The hook is cleared so that no later test calls EligeRegistrada, and the page is unloaded.
    PasosMotor.EligeIndeterminados = nullptr;
    CargaEdicionSesion(-1);
  }
  // Fills in a line's subject, group, teacher and room indexes and returns the line, so that the
  // call can wrap Linea.
  static int Texto(int l, int asig, int grupo, int prof, int aula) {
    LineasAsig[l].NomAsig = asig;
    LineasAsig[l].Grupo = grupo;
    LineasAsig[l].Profesor = prof;
    LineasAsig[l].Aula = aula;
    return l;
  }
  // Reads an edit field up to TamEdicion characters as a string.
  static std::string Campo(const char* c) { return std::string(plat::fieldView(c, TamEdicion)); }

  testing_support::TempProgramFolder carpeta_;
  testing_support::ScriptedMessages mensajes_;
  TDataMod dm_;
  int mat_ = 0, rel_ = 0, g1_ = 0, g2_ = 0, ana_ = 0, luis_ = 0, a1_ = 0, a2_ = 0;
  int matA_ = 0, relA_ = 0, relB_ = 0, p0_ = 0, p1_ = 0, p2_ = 0, r0_ = 0, r1_ = 0;
};

TEST_F(EdicionSesionTest, PaginaDeUnaSesionColocadaYDeUnaSinColocar) {
  SesionEditada = p0_;
  // A reassigned teacher is shown in the teacher box, while Prof keeps the line's teacher.
  Sesiones[p0_].ProfesorReasignado = luis_;
  TVistaSesionEdicion v = MuestraSesionEdicion(p0_);
  EXPECT_EQ(v.Asig, "MAT");
  EXPECT_EQ(v.Prof, "ANA");
  EXPECT_EQ(v.Grupo, "1A");
  EXPECT_EQ(v.Aula, "A1");
  EXPECT_EQ(v.CajaProf, "LUIS");
  EXPECT_EQ(v.CajaGrupo, "");
  EXPECT_FALSE(v.CajasActivas);  // placed: its reassignment cannot change here
  EXPECT_TRUE(v.Disgregar);      // two pieces, no flexible connection
  EXPECT_EQ(v.Duracion, "Sesi\xF3n actual - Duraci\xF3n : 2");
  EXPECT_EQ(v.Posicion.rfind("D\xED"
                             "a: 1",
                             0),
            0u);

  SesionEditada = p2_;
  v = MuestraSesionEdicion(p2_);
  EXPECT_TRUE(v.CajasActivas);
  EXPECT_FALSE(v.Disgregar);  // one piece
  EXPECT_EQ(v.Posicion, "Sin colocar");

  // Partida set to 1 switches the duration text to its split form.
  Sesiones[p0_].Partida = 1;
  SesionEditada = p0_;
  EXPECT_EQ(MuestraSesionEdicion(p0_).Duracion.rfind("Sesi\xF3n actual disgregada", 0), 0u);

  // Without a piece: the edit texts alone, no duration or position.
  SesionEditada = -1;
  v = MuestraSesionEdicion(-1);
  EXPECT_EQ(v.Duracion, "");
  EXPECT_EQ(v.Posicion, "");
  EXPECT_FALSE(v.CajasActivas);
  EXPECT_FALSE(v.Disgregar);
}

TEST_F(EdicionSesionTest, UnaConexionFlexibleNoSeDisgregaDesdeElEditor) {
  // Any flexible connection on the piece rules out splitting it, even with two pieces.
  Sesiones[p0_].NCONFLEX = 7;
  SesionEditada = p0_;
  EXPECT_FALSE(MuestraSesionEdicion(p0_).Disgregar);
}

TEST_F(EdicionSesionTest, ReasignaVaciaSesionesConPuntoYTomaElTipoDeSuEtiqueta) {
  SesionEditada = p0_;
  CargaEdicionSesion(p0_);
  plat::setField(EdicionSesiones, TamEdicion, ".5");
  // The sessions text ".5" starts with a point and is emptied; the type is the first non-blank
  // character of the label "  G  xyz".
  ReasignaEdicion(p0_, "", "", "", "ANA", "1A", "A1", "  G  xyz");
  EXPECT_EQ(Campo(EdicionSesiones), "");
  EXPECT_EQ(Campo(EdicionTipo), "G");
}

TEST_F(EdicionSesionTest, OtraSesionPasaALaSiguienteSesionDeLaAsignatura) {
  // p2 is the first piece of the other MAT session of the line.
  CargaEdicionSesion(p0_);
  // The session found is also made the edited one.
  const int m = OtraSesionEdicion(p0_);
  EXPECT_EQ(m, p2_);
  EXPECT_EQ(SesionEditada, p2_);
  // And round the table back to the first.
  CargaEdicionSesion(p2_);
  EXPECT_EQ(OtraSesionEdicion(p2_), p0_);
}

TEST_F(EdicionSesionTest, OtraSesionSinCoincidenciaNiPiezaNoTomaUnaPiezaAjena) {
  VaciaTextosEdicion();
  // A subject abbreviation the school does not have.
  plat::setField(EdicionAsig, TamEdicion, "QZQ");
  // An unknown abbreviation gives -1, holds no piece, and shows a message.
  EXPECT_EQ(OtraSesionEdicion(-1), -1);
  EXPECT_EQ(SesionEditada, -1);
  ASSERT_FALSE(mensajes_.shown().empty());  // "Asignatura desconocida."
}

TEST_F(EdicionSesionTest, TextosVaciosYLimpiar) {
  CargaEdicionSesion(p0_);
  EXPECT_FALSE(TextosEdicionVacios());
  SesionAColocar = p0_;
  // Clearing also drops SesionAColocar and the "*" teacher text.
  LimpiaEdicionSesion();
  EXPECT_TRUE(TextosEdicionVacios());
  EXPECT_EQ(SesionAColocar, -1);
  EXPECT_EQ(Campo(EdicionProfIndet), "");
}

TEST_F(EdicionSesionTest, BuscarTomaLosTextosYPasaAlSiguienteDelAnillo) {
  CargaEdicionSesion(p2_);
  plat::setField(EdicionTipo, TamEdicion, "X");
  // The teacher text " ANA" is stored as "ANA"; the type field is not among the search texts, so
  // it keeps "X".
  TextosBusquedaEdicion("MAT  ", " ANA", "1A", "A1", "2");
  EXPECT_EQ(Campo(EdicionProf), "ANA");
  EXPECT_EQ(Campo(EdicionTipo), "X");  // the type stays
  plat::setField(EdicionTipo, TamEdicion, "");
  // From p0 the match is p0 itself; the next piece of its ring is p1.
  EXPECT_EQ(BuscaSesionEdicionAnillo(p0_), p1_);
}

TEST_F(EdicionSesionTest, CerrarDejaElegidoNegativoEnNingunoYEligeLosAsterisco) {
  PasosMotor.EligeIndeterminados = EligeRegistrada;
  // A "*" piece without chosen or reassigned teacher, and one with a reassigned teacher.
  Sesiones[p2_].Profesor = Indeterminado;
  Sesiones[p2_].ProfesorElegido = -1;
  CargaEdicionSesion(p2_);
  plat::setField(EdicionProf, TamEdicion, "");
  // A "*" piece with no chosen and no reassigned teacher has ProfesorElegido -1 turned into
  // Ninguno, and the hook is called exactly once with that piece.
  EXPECT_EQ(CierraEdicionSesion(p2_), p2_);
  EXPECT_EQ(Sesiones[p2_].ProfesorElegido, Ninguno);
  EXPECT_EQ(eligeLlamadas, std::vector<int>{p2_});

  eligeLlamadas.clear();
  // With a reassigned teacher the piece is not sent to the hook.
  Sesiones[p2_].ProfesorReasignado = luis_;
  CierraEdicionSesion(p2_);
  EXPECT_TRUE(eligeLlamadas.empty());
}

TEST_F(EdicionSesionTest, CerrarSobreUnaSesionNormalNoEligeNada) {
  PasosMotor.EligeIndeterminados = EligeRegistrada;
  CargaEdicionSesion(p0_);
  EXPECT_EQ(CierraEdicionSesion(p0_), p0_);
  EXPECT_TRUE(eligeLlamadas.empty());
  // Closing a normal piece leaves it as the session to place.
  EXPECT_EQ(SesionAColocar, p0_);
}

TEST_F(EdicionSesionTest, FilaDeLaRejillaHaceRetenidaLaPrimeraSinColocar) {
  SesionEditada = p0_;
  // The length is the first of SESI: one hour gives the unplaced one-piece session.
  EXPECT_EQ(FilaLineaEdicion("MAT", "ANA", "1A", "A1", "12"), p2_);
  EXPECT_EQ(SesionEditada, p2_);
  EXPECT_EQ(Campo(EdicionSesiones), "1");
  // Two hours: no unplaced one, so the placed two-hour session.
  EXPECT_EQ(FilaLineaEdicion("MAT", "ANA", "1A", "A1", "21"), p0_);
  EXPECT_EQ(SesionEditada, p0_);
}

TEST_F(EdicionSesionTest, RejillaDeLineasSegunLaPieza) {
  plat::Cursor& t = dm_.TablaAsigEditSes;
  ASSERT_TRUE(t.open().ok());
  // A line alone.
  ASSERT_TRUE(FiltraLineasEdicion(t, p0_));
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.field("ASIG").asString(), "MAT");
  // A line with no connection leaves ConexionMostrada as Ninguno.
  EXPECT_EQ(ConexionMostrada, Ninguno);
  // A connection: every line of it.
  ASSERT_TRUE(FiltraLineasEdicion(t, r1_));
  EXPECT_EQ(t.recordCount(), 2);
  EXPECT_EQ(ConexionMostrada, 5);
  // No piece: an empty grid.
  ASSERT_TRUE(FiltraLineasEdicion(t, -1));
  EXPECT_EQ(t.recordCount(), 0);
  // A line missing from the table: the whole table, reported.
  Sesiones[p0_].Linea = 40;
  EXPECT_FALSE(FiltraLineasEdicion(t, p0_));
  EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(EdicionSesionTest, LaRejillaSeSituaEnLaFilaDeLosTextos) {
  plat::Cursor& t = dm_.TablaAsigEditSes;
  ASSERT_TRUE(t.open().ok());
  ASSERT_TRUE(FiltraLineasEdicion(t, r1_));
  int avisos = 0;
  // Counts the cursor's events, to show that moving the row tells subscribers only once.
  const auto id = t.subscribe([&](plat::Cursor&, const plat::CursorEvent&) { ++avisos; });
  // The room of REL 1B is "*", which any room text matches.
  CargaEdicionSesion(r1_);
  plat::setField(EdicionAula, TamEdicion, "A9");
  SituaLineaEdicion(t);
  EXPECT_EQ(t.field("GRUP").asString(), "1B");
  EXPECT_EQ(avisos, 1);  // told once, at the end
  CargaEdicionSesion(r0_);
  // For REL 1A, whose room is A2, the row is the 1A line.
  SituaLineaEdicion(t);
  EXPECT_EQ(t.field("GRUP").asString(), "1A");
  t.unsubscribe(id);
}

TEST_F(EdicionSesionTest, TitulosYColumnasFlexibles) {
  plat::Cursor& t = dm_.TablaAsigEditSes;
  // Returns a default DeclaredField when no column has that name.
  const auto declarado = [&t](const char* nombre) {
    for (int i = 0; i < t.declaredCount(); ++i)
      if (t.declared(i).name == nombre) return t.declared(i);
    return plat::DeclaredField{};
  };
  // With flexible connections off, both flexible columns are hidden and untitled.
  UsarConexFlex = 0;
  DeclaraCamposEdicion(t);
  EXPECT_TRUE(declarado("NCONFLEX").hidden);
  EXPECT_TRUE(declarado("NIVELCON").hidden);
  EXPECT_EQ(declarado("NCONFLEX").title, "");
  EXPECT_TRUE(declarado("ID").hidden);
  EXPECT_EQ(declarado("NALUM").title,
            "N\xBA~"
            "Alum");
  EXPECT_EQ(declarado("SESICON").title, "Sesiones~Conexi\xF3n");
  UsarConexFlex = 1;
  DeclaraCamposEdicion(t);
  EXPECT_FALSE(declarado("NCONFLEX").hidden);
  EXPECT_EQ(declarado("NCONFLEX").title, "Conex~Flex");
  EXPECT_EQ(declarado("NIVELCON").title, "Nivel~ConFlex");
  // UsarConexFlex is global, so it is reset for later tests.
  UsarConexFlex = 0;
}

TEST_F(EdicionSesionTest, ColoresDeAsignaturaYConexion) {
  NomAsigs[mat_].COLORFONDO = 0x0000FF;
  NomAsigs[mat_].COLORFUENT = 0xFFFFFF;
  Conexiones[5].COLORFONDO = 0x00FF00;
  int32_t fondo = 0, fuente = 0;
  ASSERT_TRUE(ColoresLineaEdicion("ASIG", "MAT", fondo, fuente));
  EXPECT_EQ(fondo, 0x0000FF);
  EXPECT_EQ(fuente, 0xFFFFFF);
  // The connection text "005" is read as connection 5.
  ASSERT_TRUE(ColoresLineaEdicion("NCON", "005", fondo, fuente));
  EXPECT_EQ(fondo, 0x00FF00);
  // An empty number, an unknown subject or any other column gives false.
  EXPECT_FALSE(ColoresLineaEdicion("NCON", "", fondo, fuente));
  EXPECT_FALSE(ColoresLineaEdicion("ASIG", "ZZZ", fondo, fuente));
  EXPECT_FALSE(ColoresLineaEdicion("GRUP", "1A", fondo, fuente));
}

TEST_F(EdicionSesionTest, SlotDeLaCelda) {
  // A day holds NumHoras * 2 slots, so day 2 at 3 gives 4 * NumHoras + 3.
  EXPECT_EQ(SlotEdicion(2, 3), 2 * NumHoras * 2 + 3);
}

// ---------------------------------------------------------------------------------
// The page "Texto libre"

TEST_F(EdicionSesionTest, TextoMostradoConElPropietarioDeLaVentana) {
  TTextoLibre& r = TextosLibres[4];
  r.Posicion = static_cast<int16_t>(Slot(1, 2));
  r.Profesor = ana_;
  r.Grupo = g2_;
  r.Aula = Ninguno;
  plat::setField(r.Lineas[0], "Guardia");
  TextoEditado = 4;
  // The window shows group 1A: its box is prefilled over the stored owner.
  const TTextoEdicion t = MuestraTextoEdicion(Grupos, g1_);
  ASSERT_TRUE(t.Valido);
  EXPECT_EQ(t.Lineas[0], "Guardia");
  EXPECT_EQ(t.Prof, "ANA");
  EXPECT_EQ(t.Grupo, "1A");
  EXPECT_EQ(t.Aula, "");
  EXPECT_EQ(EdicionPosicionNum, Slot(1, 2));
}

TEST_F(EdicionSesionTest, SinTextoRetenidoSeReclamaUnRegistro) {
  TextoEditado = -1;
  // With no text held, a record is claimed and the window's teacher is prefilled.
  const TTextoEdicion t = MuestraTextoEdicion(Profesores, luis_);
  ASSERT_TRUE(t.Valido);
  EXPECT_GE(TextoEditado, 0);
  EXPECT_EQ(t.Prof, "LUIS");
  EXPECT_EQ(t.Lineas[0], "");
}

TEST_F(EdicionSesionTest, GuardarRechazadoNoCambiaNada) {
  TextoEditado = -1;
  const std::string lineas[5] = {"Reunion", "", "", "", ""};
  // ANA teaches at Monday 1st hour: the cell is taken.
  Profesores[ana_].Ocupacion[Slot(0, 0)] = p0_;
  // ANA's cell is taken, so the save is refused, no record is claimed, and a message is shown.
  EXPECT_EQ(GuardaTextoEdicion(lineas, "ANA", "", "", Slot(0, 0)), TGuardaTexto::Rechazado);
  EXPECT_EQ(TextoEditado, -1);
  EXPECT_FALSE(mensajes_.shown().empty());
  // An unknown teacher is refused as well, on a free cell.
  EXPECT_EQ(GuardaTextoEdicion(lineas, "ZZZ", "", "", Slot(3, 3)), TGuardaTexto::Rechazado);
}

TEST_F(EdicionSesionTest, GuardarSinPropietariosBorraElTexto) {
  TTextoLibre& r = TextosLibres[2];
  r.Posicion = static_cast<int16_t>(Slot(1, 1));
  r.Profesor = luis_;
  r.Grupo = r.Aula = Ninguno;
  plat::setField(r.Lineas[0], "Guardia");
  TextoEditado = 2;
  const std::string lineas[5] = {"Guardia", "", "", "", ""};
  // With no owner left, saving erases the text: it loses its slot, its teacher and its lines.
  EXPECT_EQ(GuardaTextoEdicion(lineas, "", "", "", Slot(1, 1)), TGuardaTexto::Guardado);
  EXPECT_EQ(r.Posicion, -1);
  EXPECT_EQ(r.Profesor, Ninguno);
  EXPECT_EQ(std::string(plat::fieldView(r.Lineas[0])), "");
}

TEST_F(EdicionSesionTest, GuardarEnUnaCeldaLibreLoRetiene) {
  TextoEditado = -1;
  const std::string lineas[5] = {"Tutoria", "con padres", "", "", ""};
  // On a free cell a record is claimed and held, with the two named owners and an empty room
  // stored as Ninguno.
  EXPECT_EQ(GuardaTextoEdicion(lineas, "LUIS", "1B", "", Slot(4, 5)), TGuardaTexto::Guardado);
  ASSERT_GE(TextoEditado, 0);
  const TTextoLibre& r = TextosLibres[TextoEditado];
  EXPECT_EQ(r.Posicion, Slot(4, 5));
  EXPECT_EQ(r.Profesor, luis_);
  EXPECT_EQ(r.Grupo, g2_);
  EXPECT_EQ(r.Aula, Ninguno);
  EXPECT_EQ(std::string(plat::fieldView(r.Lineas[1])), "con padres");
}

}  // namespace
