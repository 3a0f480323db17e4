/*
 * Tests the session editor's lookup. CargaEdicionSesion and CargaEdicionTexto fill the global edit
 * fields and report to the installed TAvisosEdicion, and IdentificaEdicion turns typed names into
 * indexes. BuscaSesionEdicion and OtraSesion walk the sessions for one matching the fields and
 * make it SesionAColocar. EscuelaPrueba builds the school, AsignaClav must succeed before sessions
 * are made from new lines, and ScriptedMessages collects the message boxes shown on failure.
 * Status-line, panel and message texts are compared exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/EscuelaPrueba.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "editing/Edicion.h"
#include "editing/TextosEdicion.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

class AvisosGuion : public TAvisosEdicion {
 public:
  // Installs itself on construction and removes itself on destruction. Both texts start at '?' so
  // a test can tell a load wrote them, even when it wrote an empty text.
  AvisosGuion() { PonAvisosEdicion(this); }
  ~AvisosGuion() override { PonAvisosEdicion(nullptr); }
  void LineaEstado(std::string_view t) override { estado = t; }
  void SesionEditada(std::string_view t) override { panel = t; }
  std::string estado = "?", panel = "?";
};

// Reads an edit field as a string of at most tamano characters, TamEdicion by default.
std::string Texto(const char* campo, int tamano = TamEdicion) {
  return std::string(plat::fieldView(campo, static_cast<std::size_t>(tamano)));
}

// Sets all six edit fields at once. Omitted ones are made empty, and the search tests show an
// empty field does not filter.
void Escribe(const char* asig, const char* grupo = "", const char* prof = "", const char* aula = "",
             const char* sesiones = "", const char* tipo = "") {
  plat::setField(EdicionAsig, asig);
  plat::setField(EdicionGrupo, grupo);
  plat::setField(EdicionProf, prof);
  plat::setField(EdicionAula, aula);
  plat::setField(EdicionSesiones, sesiones);
  plat::setField(EdicionTipo, tipo);
}

// Groups 1A, 1B; teachers PA, PB, PC; rooms A1, A2, B1.
//   mat: MAT 1A PA A1; len: LEN 1B PB A2; ing: ING 1A "*" (pool {PA, PB}) in a room A*.
class BuscaSesionTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    for (const char* a : {"MAT", "LEN", "ING"}) NomAsig(a);
    g1a = Grupo("1A", "ESO", "1");
    g1b = Grupo("1B", "ESO", "1");
    pa = Profesor("PA");
    pb = Profesor("PB");
    pc = Profesor("PC");
    a1 = Aula("A1");
    a2 = Aula("A2");
    b1 = Aula("B1");
    mat = Linea("MAT", "1A", "PA", "A1", "4", "1111");
    len = Linea("LEN", "1B", "PB", "A2", "2", "2");
    // ing has '*' for its teacher and 'A*' for its room. Its pool lists PA and PB, whose indexes
    // are written into the pool row after AsigProf.
    ing = Linea("ING", "1A", "*", "A*", "2", "11");
    LineasAsig[mat].TIPO = 'G';
    const int bolsa = AsigProf("ING", "ESO", "1", {{"PA", 1}, {"PB", 1}});
    AsigProfs[bolsa].Profesores[0] = pa;
    AsigProfs[bolsa].Profesores[1] = pb;
    // The setup stops here unless AsignaClav returns 1; tests that add a line call it again before
    // making sessions.
    ASSERT_EQ(AsignaClav(), 1);
    UltimaSesion = -1;
    SesionAColocar = -1;
    Escribe("");
  }
  void TearDown() override {
    SesionAColocar = -1;
    UsarMediasHoras = 0;
    LimpiaTextoLibre(TextoAColocar);
  }

  // Creates n pieces of a line and links them in a ring through Siguiente: the head points to the
  // last piece and every other piece to the index before it. If Pieza returns 5, 6 and 7, the
  // links are 5→7, 7→6 and 6→5. Each piece also gets its number, the piece count and the line's
  // pool row.
  static int Sesion(int linea, int n = 1) {
    std::vector<int> p;
    for (int k = 0; k < n; ++k) {
      const int i = Pieza(linea);
      Sesiones[i].NumPieza = static_cast<int16_t>(k);
      Sesiones[i].NumPiezas = static_cast<int16_t>(n);
      Sesiones[i].FilaBolsa = AuxLineas[linea].FilaBolsa;
      p.push_back(i);
    }
    for (int k = 0; k < n; ++k) Sesiones[p[k]].Siguiente = k == 0 ? p[n - 1] : p[k] - 1;
    return p[0];
  }

  int g1a = 0, g1b = 0, pa = 0, pb = 0, pc = 0, a1 = 0, a2 = 0, b1 = 0;
  int mat = 0, len = 0, ing = 0;
  ScriptedMessages mensajes;
  AvisosGuion avisos;
};

// ---------------------------------------------------------------------------------
// Loading the edit texts

TEST_F(BuscaSesionTest, CargarUnaSesionLlenaLosTextosYLaLineaDeEstado) {
  const int s = Sesion(len, 2);
  Sesiones[s].Posicion = Slot(1, 2, 1);  // the second half of the third hour of day 2
  Sesiones[s].GrupoReasignado = g1a;
  Sesiones[s].AulaReasignada = b1;
  // A held free-text position must be cleared by loading a session.
  TextoAColocar.Posicion = 4;

  CargaEdicionSesion(s);

  EXPECT_EQ(SesionAColocar, s);
  EXPECT_EQ(Texto(EdicionAsig), "LEN");
  EXPECT_EQ(Texto(EdicionGrupo), "1B");
  EXPECT_EQ(Texto(EdicionProf), "PB");
  EXPECT_EQ(Texto(EdicionAula), "A2");
  EXPECT_EQ(Texto(EdicionSesiones), "2");
  EXPECT_EQ(Texto(EdicionProfIndet), "");
  EXPECT_EQ(Texto(EdicionAulaPatron), "");
  EXPECT_EQ(EdicionPosicionNum, Slot(1, 2, 1));
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion),
            "D\xED"
            "a: 2, Hora: 3.5");
  EXPECT_EQ(TextoAColocar.Posicion, -1);
  // The reassigned group and room follow the line's own in parentheses, in both the status line
  // and the panel.
  EXPECT_EQ(avisos.estado,
            "Asig: LEN  Grup: 1B(1A)  Prof: PB  Aula: A2(B1)  Ses: 2  Tipo:  (D\xED"
            "a: 2, Hora: "
            "3.5)");
  EXPECT_EQ(avisos.panel,
            "LEN 1B(1A) PB A2(B1)  2    \nD\xED"
            "a: 2, Hora: 3.5");
}

TEST_F(BuscaSesionTest, UnAsteriscoMuestraLoElegido) {
  const int s = Sesion(ing);
  CargaEdicionSesion(s);
  // Before any choice, a '*' line leaves the teacher and room fields empty and shows its patterns
  // in EdicionProfIndet and EdicionAulaPatron. Once a teacher and room are chosen, they fill the
  // plain fields.
  EXPECT_EQ(Texto(EdicionProf), "");
  EXPECT_EQ(Texto(EdicionProfIndet), "*");
  EXPECT_EQ(Texto(EdicionAula), "");
  EXPECT_EQ(Texto(EdicionAulaPatron), "A*");
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "Sin colocar");

  Sesiones[s].ProfesorElegido = pb;
  Sesiones[s].AulaElegida = a2;
  CargaEdicionSesion(s);
  EXPECT_EQ(Texto(EdicionProf), "PB");
  EXPECT_EQ(Texto(EdicionAula), "A2");
  EXPECT_EQ(Texto(EdicionTipo), "");
}

TEST_F(BuscaSesionTest, TresMediasHorasSonUnaYMedia) {
  // With half hours on, three pieces show as one and a half in EdicionSesiones, and the type 'G'
  // set on mat in SetUp shows in EdicionTipo.
  UsarMediasHoras = 1;
  const int s = Sesion(mat, 3);
  CargaEdicionSesion(s);
  EXPECT_EQ(Texto(EdicionSesiones), "1\xBD");
  EXPECT_EQ(Texto(EdicionTipo), "G");
}

TEST_F(BuscaSesionTest, SinSesionSeVacianLosTextos) {
  CargaEdicionSesion(Sesion(mat));
  Sesiones[Sesion(len)].Linea = Ninguno;  // a placeholder
  // The indexes tried are -1, UltimaSesion after a placeholder session was made, and one past it.
  // Each must empty every field, both notices and the position number, while SesionAColocar keeps
  // the 0 set just before.
  for (int p : {-1, UltimaSesion, UltimaSesion + 1}) {
    SCOPED_TRACE(p);
    SesionAColocar = 0;
    CargaEdicionSesion(p);
    for (const char* t : {EdicionAsig, EdicionGrupo, EdicionProf, EdicionAula, EdicionSesiones,
                          EdicionTipo, EdicionProfIndet, EdicionAulaPatron})
      EXPECT_EQ(Texto(t), "");
    EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "");
    EXPECT_EQ(EdicionPosicionNum, -1);
    EXPECT_EQ(SesionAColocar, 0);
    EXPECT_EQ(avisos.estado, "");
    EXPECT_EQ(avisos.panel, "");
  }
}

// Every free text can be held, the last record too; an index outside the table clears
// the position texts.
TEST_F(BuscaSesionTest, CualquierTextoLibreSePuedeRetener) {
  // Indexes 0, 400 and 2999 must all load, while -1 and 3000 fall outside the table. Loading a
  // text drops the held session and copies the record into TextoAColocar, and the status line
  // shows an empty group.
  for (int t : {0, 400, 2999}) {
    SCOPED_TRACE(t);
    TTextoLibre& r = TextosLibres[t];
    LimpiaTextoLibre(r);
    r.Posicion = static_cast<int16_t>(Slot(4, 5));
    r.Profesor = pc;
    r.Aula = b1;
    plat::setField(r.Lineas[0], "Guardia");
    SesionAColocar = 3;

    CargaEdicionTexto(t);

    EXPECT_EQ(SesionAColocar, -1);
    EXPECT_EQ(TextoAColocar.Posicion, Slot(4, 5));
    EXPECT_EQ(plat::fieldView(TextoAColocar.Lineas[0]), "Guardia");
    EXPECT_EQ(EdicionPosicionNum, Slot(4, 5));
    EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion),
              "D\xED"
              "a: 5, Hora: 6.0");
    EXPECT_EQ(avisos.estado,
              "Grup:   Prof: PC  Aula: B1  Texto: Guardia  (D\xED"
              "a: 5, Hora: 6.0)");
    EXPECT_EQ(avisos.panel,
              " PC B1 Guardia \nD\xED"
              "a: 5, Hora: 6.0");
  }
  for (int t : {-1, 3000}) {
    SCOPED_TRACE(t);
    CargaEdicionTexto(t);
    EXPECT_EQ(EdicionPosicionNum, -1);
    EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "");
    EXPECT_EQ(avisos.estado, "");
  }
}

// ---------------------------------------------------------------------------------
// Resolving the typed texts

struct CasoTecleado {
  const char* nombre;
  const char *asig, *grupo, *prof, *aula;
  const char* error;
};

class TecleadoTest : public BuscaSesionTest, public ::testing::WithParamInterface<CasoTecleado> {};

TEST_P(TecleadoTest, UnTextoDesconocidoNoBusca) {
  const CasoTecleado& c = GetParam();
  Sesion(mat);
  Escribe(c.asig, c.grupo, c.prof, c.aula);
  SesionAColocar = 0;

  // An empty subject or a name matching nothing stops the search with a Stop message, and the held
  // session is cleared even though it was 0. The last case leaves the group empty, so only the
  // unknown room is reported.
  EXPECT_EQ(BuscaSesionEdicion(0), -1);

  EXPECT_EQ(SesionAColocar, -1);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text, c.error);
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Stop);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TecleadoTest,
    ::testing::Values(CasoTecleado{"SinAsignatura", "", "1A", "", "",
                                   "Se debe escribir un nombre de asignatura."},
                      CasoTecleado{"Asignatura", "FIS", "", "", "", "Asignatura desconocida."},
                      CasoTecleado{"Grupo", "MAT", "9Z", "", "", "Grupo desconocido."},
                      CasoTecleado{"Profesor", "MAT", "1A", "PX", "", "Profesor desconocido."},
                      CasoTecleado{"Aula", "MAT", "", "PA", "C9", "Aula desconocida."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BuscaSesionTest, UnComodinNoEsError) {
  int32_t asig = 0, grupo = 0, prof = 0, aula = 0;
  Escribe("MAT", "1*", "", "A*");
  // Wildcards are not errors: '1*' and 'A*' come back as Indeterminado, an empty teacher as
  // Ninguno, and MAT as index 0, the first subject named in SetUp.
  EXPECT_EQ(IdentificaEdicion(asig, grupo, prof, aula), 0);
  EXPECT_EQ(asig, 0);
  EXPECT_EQ(grupo, Indeterminado);
  EXPECT_EQ(prof, Ninguno);
  EXPECT_EQ(aula, Indeterminado);
}

// ---------------------------------------------------------------------------------
// The search

TEST_F(BuscaSesionTest, DesdeCeroPrefiereUnaSinColocar) {
  // The order of creation is colocada, otra, libre. From start 0 the unplaced libre wins over the
  // earlier placed colocada.
  const int colocada = Sesion(mat), otra = Sesion(len), libre = Sesion(mat);
  Sesiones[colocada].Posicion = 3;
  Escribe("MAT");

  EXPECT_EQ(BuscaSesionEdicion(0), libre);
  EXPECT_EQ(SesionAColocar, libre);
  EXPECT_EQ(BuscaSesionEdicion(-5), libre);  // a negative start counts as 0

  // From any other start the first match after it wins, placed or not, wrapping round.
  EXPECT_EQ(BuscaSesionEdicion(otra), libre);
  // Starting past libre, the walk wraps round and finds colocada first.
  EXPECT_EQ(BuscaSesionEdicion(libre + 1), colocada);

  Sesiones[libre].Posicion = 8;
  EXPECT_EQ(BuscaSesionEdicion(0), colocada);  // none unplaced: the second walk takes any
  EXPECT_TRUE(mensajes.shown().empty());
}

TEST_F(BuscaSesionTest, LargoTipoYGrupoFiltran) {
  const int corta = Sesion(mat);
  const int larga = Sesion(mat, 2);
  const int lenB = Sesion(len, 2);
  // The fifth field filters by number of pieces and the sixth by type. '2' finds the two-piece MAT
  // session, and '1' with 'G' finds the single one.
  Escribe("MAT", "", "", "", "2");
  EXPECT_EQ(BuscaSesionEdicion(0), larga);
  Escribe("MAT", "", "", "", "1", "G");
  EXPECT_EQ(BuscaSesionEdicion(0), corta);
  Escribe("LEN", "1B", "PB", "A2", "2");
  EXPECT_EQ(BuscaSesionEdicion(0), lenB);

  // No MAT session has type 'B'. The search fails with an Exclamation message, and the position
  // field marks the session unknown.
  Escribe("MAT", "", "", "", "", "B");
  EXPECT_EQ(BuscaSesionEdicion(0), -1);
  EXPECT_EQ(SesionAColocar, -1);
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "Sesi\xF3n desconocida");
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text, "Esta sesi\xF3n no existe en los datos");
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);
}

// A typed teacher finds a "*" session whose chosen teacher it is, or, unchosen, whose
// pool holds it.
TEST_F(BuscaSesionTest, UnProfesorTecleadoYElAsterisco) {
  const int elegida = Sesion(ing);
  const int libre = Sesion(ing);
  Sesiones[elegida].ProfesorElegido = pb;

  Escribe("ING", "", "PB");
  // PB matches the session that chose PB. PA is in the pool, so it matches the unchosen session
  // but not the one that chose PB.
  EXPECT_EQ(BuscaSesionEdicion(0), elegida);
  Escribe("ING", "", "PA");
  EXPECT_EQ(BuscaSesionEdicion(0), libre);
  Escribe("ING", "", "PC");  // in no pool
  EXPECT_EQ(BuscaSesionEdicion(0), -1);
}

// A room typed for a session whose room is to be chosen matches the line's pattern and
// becomes the chosen room of the ring's members of the typed teacher.
TEST_F(BuscaSesionTest, UnAulaTecleadaSeEligeParaLaSesion) {
  // A line added after SetUp needs AsignaClav again before sessions are made from it.
  const int lab = Linea("LEN", "1A", "PC", "A*", "2", "2");
  ASSERT_EQ(AsignaClav(), 1);
  const int s = Sesion(lab, 2);
  const int segunda = Sesiones[s].Siguiente;

  Escribe("LEN", "", "PC", "B1");
  EXPECT_EQ(BuscaSesionEdicion(0), -1);  // B1 does not match A*
  Escribe("LEN", "", "PC", "A2");
  EXPECT_EQ(BuscaSesionEdicion(0), s);
  EXPECT_EQ(Sesiones[s].AulaElegida, a2);
  EXPECT_EQ(Sesiones[segunda].AulaElegida, a2);

  // A member of another teacher keeps its room, and a chosen room -1 becomes Ninguno.
  Sesiones[s].AulaElegida = Ninguno;
  // The second piece now belongs to PB, so typing PC leaves its room alone apart from turning -1
  // into Ninguno.
  Sesiones[segunda].Profesor = pb;
  Sesiones[segunda].AulaElegida = -1;
  EXPECT_EQ(BuscaSesionEdicion(0), s);
  EXPECT_EQ(Sesiones[s].AulaElegida, a2);
  EXPECT_EQ(Sesiones[segunda].AulaElegida, Ninguno);
}

// A line with two room entries: the texts loaded from a session placed in the second room
// find that session again (closing the session editor looks it up by them), as a room of
// neither entry does not.
TEST_F(BuscaSesionTest, UnaSesionEnLaSegundaAulaDeSuLineaSeEncuentra) {
  const int dos = Linea("LEN", "1A", "PC", "A1", "2", "11");
  plat::setField(LineasAsig[dos].AULA[1], "A2");
  // The line has A1 in its first room column, A2 in its second and Indeterminado as its room. Each
  // session's chosen room decides what CargaEdicionSesion writes into EdicionAula.
  LineasAsig[dos].Aula = Indeterminado;
  ASSERT_EQ(AsignaClav(), 1);
  const int primera = Sesion(dos);
  const int segunda = Sesion(dos);
  Sesiones[primera].AulaElegida = a1;
  Sesiones[segunda].AulaElegida = a2;
  Sesiones[primera].Posicion = 3;
  Sesiones[segunda].Posicion = 9;

  for (int s : {primera, segunda}) {
    CargaEdicionSesion(s);
    // Searching from each session itself must return that session and show no message.
    EXPECT_EQ(BuscaSesionEdicion(s), s) << Texto(EdicionAula);
    EXPECT_TRUE(mensajes.shown().empty());
  }
  Escribe("LEN", "1A", "PC", "B1");
  EXPECT_EQ(BuscaSesionEdicion(0), -1);
}

// ---------------------------------------------------------------------------------
// The next session of the same subject, group and teacher

TEST_F(BuscaSesionTest, OtraSesionDaLaSiguienteYVuelveAEmpezar) {
  // Two MAT sessions with a LEN session between them. OtraSesion moves from one to the other and
  // back, loading each one's position text, and a negative index comes back unchanged.
  const int a = Sesion(mat, 2);
  Sesion(len);
  const int b = Sesion(mat);
  Sesiones[b].Posicion = Slot(1, 2, 1);

  EXPECT_EQ(OtraSesion(a), b);
  EXPECT_EQ(SesionAColocar, b);
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "Dia: 2, Hora: 3.5");
  EXPECT_EQ(OtraSesion(b), a);
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "Sin colocar");
  EXPECT_EQ(OtraSesion(-3), -3);
}

TEST_F(BuscaSesionTest, LaUnicaSesionSeDevuelveASiMisma) {
  const int s = Sesion(len, 2);
  // A line with a single two-piece session has no other session, so the walk returns s itself.
  EXPECT_EQ(OtraSesion(s), s);
  // From its second piece the walk finds the first.
  EXPECT_EQ(OtraSesion(s + 1), s);
}

TEST_F(BuscaSesionTest, OtraSesionDeUnAsteriscoSigueAlElegido) {
  const int a = Sesion(ing), b = Sesion(ing), c = Sesion(ing);
  Sesiones[a].ProfesorElegido = pa;
  Sesiones[b].ProfesorElegido = pb;
  Sesiones[c].ProfesorElegido = pa;
  // For '*' sessions the walk follows the chosen teacher. From a, which chose PA, it skips b (PB)
  // and reaches c (PA); b has no partner and returns itself.
  EXPECT_EQ(OtraSesion(a), c);
  EXPECT_EQ(OtraSesion(b), b);

  Sesiones[a].ProfesorElegido = pc;
  Sesiones[c].NumPieza = 1;  // not a first piece: not even itself matches
  // a now has PC and c is marked as a later piece, so from c nothing matches. The result is -1,
  // SesionAColocar is cleared, and the position shows the session as unknown.
  EXPECT_EQ(OtraSesion(c), -1);
  EXPECT_EQ(SesionAColocar, -1);
  EXPECT_EQ(Texto(EdicionPosicion, TamEdicionPosicion), "Sesi\xF3n desconocida");
}

}  // namespace
