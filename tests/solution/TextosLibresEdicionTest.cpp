// The page "Texto libre" without its widgets: the list of lines used before, the storing
// of a free text with the checks of its owners, and the claiming of a record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/TextosLibres.h"
#include "solution/TextosLibresEdicion.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using testing_support::ScriptedMessages;

namespace {

// Compares every field that storing may touch. The lines are compared as raw bytes, so bytes after
// a line's terminator count too.
bool Igual(const TTextoLibre& a, const TTextoLibre& b) {
  return a.Posicion == b.Posicion && a.Profesor == b.Profesor && a.Grupo == b.Grupo &&
         a.Aula == b.Aula && std::memcmp(a.Lineas, b.Lineas, sizeof a.Lineas) == 0;
}

// A data module with work tables in a temporary folder. Index 0 is 1A, PA and A1; the fixture also
// keeps 1B, PB and A2.
class TextosLibresEdicionTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ASSERT_TRUE(dm_.EstadoBases().ok());
    ASSERT_TRUE(CreaTablas().ok());
    Grupo("1A");
    g1b = Grupo("1B");
    Profesor("PA");
    pb = Profesor("PB");
    Aula("A1");
    a2 = Aula("A2");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) {
        // Rooms keep CapasAula layers of CeldasSemana cells each. Every layer is cleared, so only
        // the occupancies set below count.
        const int capas = t == Aulas ? CapasAula : 1;
        for (int k = 0; k < capas * CeldasSemana; ++k) t[i].Ocupacion[k] = -1;
      }
    slot = Slot(1, 2);
    // PA, 1B and (first layer) A2 have a session in that cell; A1 only in its second layer.
    Profesores[0].Ocupacion[slot] = 0;
    Grupos[g1b].Ocupacion[slot] = 0;
    Aulas[a2].Ocupacion[slot] = 0;
    Aulas[0].Ocupacion[CeldasSemana + slot] = 0;
    // Cleared so that each test can tell whether storing marked the solution as changed.
    SolucionModificada = false;
  }
  // Reads the TEXTO column in table order and restores the table's open or closed state. Tests can
  // then check that state after calling it.
  std::vector<std::string> Lista() {
    plat::Cursor& t = dm_.TablaTextosCelda;
    const bool abierta = t.isOpen();
    if (!abierta) {
      EXPECT_TRUE(t.open().ok());
    }
    std::vector<std::string> r;
    for (t.first(); !t.eof(); t.next()) r.push_back(t.field("TEXTO").asString());
    if (!abierta) t.close();
    return r;
  }
  // A record holding an older text of another cell.
  static void Viejo(int registro) {
    TTextoLibre& t = TextosLibres[registro];
    LimpiaTextoLibre(t);
    t.Posicion = 3;
    std::strcpy(t.Lineas[0], "Antes");
    t.Profesor = 1;
    t.Grupo = Ninguno;
    t.Aula = Ninguno;
  }

  testing_support::TempProgramFolder carpeta_;
  TDataMod dm_;
  ScriptedMessages mensajes;
  int g1b = 0, pb = 0, a2 = 0, slot = 0;
};

// ---------------------------------------------------------------------------------
// AnadeTextoLista

TEST_F(TextosLibresEdicionTest, AnadeCadaLineaUnaVez) {
  AnadeTextoLista("Guardia");
  AnadeTextoLista("Reuni\xF3n");
  AnadeTextoLista("Guardia");
  // Empty and all-blank lines add nothing.
  AnadeTextoLista("");
  AnadeTextoLista("   ");
  AnadeTextoLista("Guardia  ");  // the table keeps no trailing blanks either
  AnadeTextoLista("guardia");    // another text, listed beside its capital
  // A repeated "Guardia", with or without trailing blanks, is stored once. "guardia" differs only
  // in case and gets its own entry.
  EXPECT_EQ(Lista(), (std::vector<std::string>{"Guardia", "guardia", "Reuni\xF3n"}));
  // The table was closed before the calls, so they close it again.
  EXPECT_FALSE(dm_.TablaTextosCelda.isOpen());
}

TEST_F(TextosLibresEdicionTest, UnaLineaLargaSeCortaA25) {
  // Two lines sharing their first 25 characters collapse into one entry, cut at 25.
  const std::string larga = "Atenci\xF3n a padres de 1\xBA ESO y 2\xBA";
  AnadeTextoLista(larga);
  AnadeTextoLista(larga.substr(0, 25) + "otro final");
  EXPECT_EQ(Lista(), std::vector<std::string>{larga.substr(0, 25)});
}

// When the table is already open, adding leaves it open.
TEST_F(TextosLibresEdicionTest, ConLaTablaAbiertaLaDejaAbierta) {
  ASSERT_TRUE(dm_.TablaTextosCelda.open().ok());
  AnadeTextoLista("Guardia");
  AnadeTextoLista("Guardia");
  EXPECT_TRUE(dm_.TablaTextosCelda.isOpen());
  EXPECT_EQ(Lista(), std::vector<std::string>{"Guardia"});
}

// ---------------------------------------------------------------------------------
// GuardaTextoLibre

struct CasoDuenos {
  const char* nombre;
  const char* prof;
  const char* grupo;
  const char* aula;
  const char* mensaje;  // "" when stored
};

class DuenosTest : public TextosLibresEdicionTest,
                   public ::testing::WithParamInterface<CasoDuenos> {};

TEST_P(DuenosTest, RechazaODeja) {
  const CasoDuenos& c = GetParam();
  // Record 4 starts with another cell's text, so the comparisons below show whether it was
  // overwritten.
  Viejo(4);
  const TTextoLibre antes = TextosLibres[4];
  const std::string lineas[5] = {"Guardia", "", "de patio y pasillos de la planta alta", "", "Fin"};

  const bool guardado = GuardaTextoLibre(4, slot, lineas, c.prof, c.grupo, c.aula);

  const TTextoLibre& t = TextosLibres[4];
  // A refusal shows one Stop message with an Ok button. It leaves the record, the changed flag and
  // the list untouched.
  if (*c.mensaje) {
    EXPECT_FALSE(guardado);
    ASSERT_EQ(mensajes.shown().size(), 1u);
    const auto& m = mensajes.shown()[0];
    EXPECT_EQ(m.text, c.mensaje);
    EXPECT_EQ(m.caption, "Atenci\xF3n");
    EXPECT_EQ(m.icon, plat::MsgIcon::Stop);
    EXPECT_EQ(m.buttons, plat::MsgButtons::Ok);
    EXPECT_TRUE(Igual(t, antes));
    EXPECT_FALSE(SolucionModificada);
    EXPECT_TRUE(Lista().empty());
  } else {
    EXPECT_TRUE(guardado);
    EXPECT_TRUE(mensajes.shown().empty());
    EXPECT_TRUE(SolucionModificada);
    EXPECT_EQ(t.Posicion, slot);
    EXPECT_STREQ(t.Lineas[0], "Guardia");
    EXPECT_STREQ(t.Lineas[1], "");
    EXPECT_STREQ(t.Lineas[2], "de patio y pasillos de la");  // 25 characters
    EXPECT_STREQ(t.Lineas[4], "Fin");
    // The lines placed join the list the session windows offer, as the record holds them.
    EXPECT_EQ(Lista(), (std::vector<std::string>{"de patio y pasillos de la", "Fin", "Guardia"}));
  }
}

// "*" and "P*" are refused as teachers. PA, 1B and A2 are refused because piece 0 holds them at
// slot. A1 passes because only its second layer is taken. Boxes are cut to four characters and
// trimmed, so "1A  1B" reads as 1A.
INSTANTIATE_TEST_SUITE_P(
    Casos, DuenosTest,
    ::testing::Values(
        CasoDuenos{"ProfesorDesconocido", "ZZ", "", "", "Profesor desconocido."},
        CasoDuenos{"ProfesorAsterisco", "*", "", "", "Profesor desconocido."},
        CasoDuenos{"ProfesorPatron", "P*", "1A", "", "Profesor desconocido."},
        CasoDuenos{"ProfesorOcupado", "PA", "", "",
                   "El profesor tiene la celda ocupada por una sesi\xF3n normal"},
        CasoDuenos{"GrupoDesconocido", "PB", "9Z", "", "Grupo desconocido"},
        CasoDuenos{"GrupoOcupado", "PB", "1B", "A1",
                   "El grupo tiene la celda ocupada por una sesi\xF3n normal"},
        CasoDuenos{"AulaDesconocida", "", "1A", "*", "Aula desconocida."},
        CasoDuenos{"AulaOcupada", "PB", "1A", "A2",
                   "El aula tiene la celda ocupada por una sesi\xF3n normal"},
        // The first refusal ends it: the teacher is looked at before the group and room.
        CasoDuenos{"PrimeroElProfesor", "ZZ", "9Z", "ZZ", "Profesor desconocido."},
        CasoDuenos{"LuegoElGrupo", "PB", "1B", "ZZ",
                   "El grupo tiene la celda ocupada por una sesi\xF3n normal"},
        CasoDuenos{"TodoLibre", "PB", "1A", "A1", ""}, CasoDuenos{"SoloGrupo", "", "1A", "", ""},
        // Only the room's first layer counts.
        CasoDuenos{"AulaConSegundaCapa", "", "", "A1", ""},
        // The first four characters, blanks trimmed.
        CasoDuenos{"RecortaLasCajas", " PB ", "1A  1B", "A1", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The owners are stored as array indexes: PB, then group 0 (1A). An empty room box stores Ninguno.
TEST_F(TextosLibresEdicionTest, GuardaLosDuenos) {
  Viejo(4);
  const std::string lineas[5] = {"Guardia", "", "", "", ""};
  ASSERT_TRUE(GuardaTextoLibre(4, slot, lineas, " PB ", "1A  1B", ""));
  EXPECT_EQ(TextosLibres[4].Profesor, pb);
  EXPECT_EQ(TextosLibres[4].Grupo, 0);
  EXPECT_EQ(TextosLibres[4].Aula, Ninguno);
}

// With no owners at all the record is emptied, Posicion -1 and every owner Ninguno. This still
// counts as a change and shows no message.
TEST_F(TextosLibresEdicionTest, SinDuenosSeVacia) {
  Viejo(4);
  const std::string lineas[5] = {"Guardia", "", "", "", ""};
  EXPECT_TRUE(GuardaTextoLibre(4, slot, lineas, "", "  ", ""));
  const TTextoLibre& t = TextosLibres[4];
  EXPECT_EQ(t.Posicion, -1);
  EXPECT_EQ(t.Profesor, Ninguno);
  EXPECT_EQ(t.Grupo, Ninguno);
  EXPECT_EQ(t.Aula, Ninguno);
  EXPECT_STREQ(t.Lineas[0], "");
  EXPECT_TRUE(SolucionModificada);
  EXPECT_TRUE(mensajes.shown().empty());
  EXPECT_TRUE(Lista().empty());
}

// A record outside 0 .. MaxTextosLibres - 1 or a slot outside 0 .. SlotsSemana() - 1 returns
// false. Nothing is stored and the changed flag stays unset.
TEST_F(TextosLibresEdicionTest, RegistroOCeldaFueraDeLasTablasNoGuardaNada) {
  const std::string lineas[5] = {"Guardia", "", "", "", ""};
  EXPECT_FALSE(GuardaTextoLibre(-1, slot, lineas, "PB", "", ""));
  EXPECT_FALSE(GuardaTextoLibre(MaxTextosLibres, slot, lineas, "PB", "", ""));
  Viejo(4);
  const TTextoLibre antes = TextosLibres[4];
  EXPECT_FALSE(GuardaTextoLibre(4, -1, lineas, "PB", "", ""));
  EXPECT_FALSE(GuardaTextoLibre(4, SlotsSemana(), lineas, "PB", "", ""));
  EXPECT_TRUE(Igual(TextosLibres[4], antes));
  EXPECT_FALSE(SolucionModificada);
}

// ---------------------------------------------------------------------------------
// ReclamaTextoLibre

TEST_F(TextosLibresEdicionTest, ReclamaElPrimeroLibre) {
  // Record 0 now holds a text, so the claim returns record 1 without a message.
  Viejo(0);
  EXPECT_EQ(ReclamaTextoLibre(), 1);
  EXPECT_TRUE(mensajes.shown().empty());
}

TEST_F(TextosLibresEdicionTest, SinRegistroLibreAvisaDelLimite) {
  // With every record holding a text, the claim returns -1 and one Stop message quoting the limit.
  for (int i = 0; i < MaxTextosLibres; ++i) Viejo(i);
  EXPECT_EQ(ReclamaTextoLibre(), -1);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  const auto& m = mensajes.shown()[0];
  EXPECT_EQ(m.text, "Se ha alcanzado el l\xEDmite de textos libres disponible (" +
                        std::to_string(MaxTextosLibres) + ")");
  EXPECT_EQ(m.caption, "Atenci\xF3n");
  EXPECT_EQ(m.icon, plat::MsgIcon::Stop);
  EXPECT_EQ(MaxTextosLibres, 3000);
}

}  // namespace
