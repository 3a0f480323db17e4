// What the data window refuses to store in a field of a working table: letters in a
// number, a text longer than the field.
#include <gtest/gtest.h>

#include <string>

#include "dataentry/ValorCampo.h"
#include "model/Mensajes.h"
#include "support/ErroresPrueba.h"

namespace {

using errores_prueba::ErroresPrueba;

enum class Rechazo { Ninguno, NoEsNumero, Largo, Mascara };

struct Caso {
  const char* tabla;  // component name in the data module
  const char* campo;
  const char* texto;  // Windows-1252
  Rechazo rechazo;
};

// Fourteen sessions of an hour and a half fill the 28 characters of a pattern's field.
// (the half sign, 0xBD, is written in octal: a hex escape would swallow the next digit).
constexpr char kCatorceDeHoraYMedia[] =
    "1\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\275";
constexpr char kQuinceDeHoraYMedia[] =
    "1\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751\2751";

// Named by their place in the table, so a failure names its case.
const Caso kCasos[] = {
    // Text fields holding a number: pupils, connections, levels, a teacher's groups.
    {"TablaAsig", "NALUM", "24", Rechazo::Ninguno},
    {"TablaAsig", "NALUM", " 24 ", Rechazo::Ninguno},
    {"TablaAsig", "NALUM", "ab", Rechazo::NoEsNumero},
    {"TablaAsig", "NALUM", "2a", Rechazo::NoEsNumero},
    {"TablaAsig", "NALUM", "12345", Rechazo::Largo},
    {"TablaAsig", "NALUM", "", Rechazo::Ninguno},
    {"TablaAsig", "NCON", "7", Rechazo::Ninguno},
    {"TablaAsig", "NCON", "x7", Rechazo::NoEsNumero},
    {"TablaAsig", "NIVELCON", "3", Rechazo::Ninguno},
    {"TablaAsig", "NIVELCON", "b", Rechazo::NoEsNumero},
    // Within their fields, the entry masks: one to three digits for pupils and
    // connections, a blank or one digit for a level; no sign.
    {"TablaAsig", "NALUM", "999", Rechazo::Ninguno},
    {"TablaAsig", "NALUM", "-5", Rechazo::Mascara},
    {"TablaAsig", "NALUM", "+5", Rechazo::Mascara},
    {"TablaAsig", "NALUM", "1234", Rechazo::Mascara},
    {"TablaAsig", "NCON", "-1", Rechazo::Mascara},
    {"TablaAsig", "NCON", "1000", Rechazo::Largo},
    {"TablaAsig", "NIVELCON", "12", Rechazo::Mascara},
    {"TablaAsig", "NIVELCON", "-1", Rechazo::Mascara},
    {"TablaAsig", "NCONFLEX", "12", Rechazo::Ninguno},
    {"TablaAsig", "NCONFLEX", "-12", Rechazo::Mascara},
    {"TablaAsigProf", "NGR1", "2", Rechazo::Ninguno},
    {"TablaAsigProf", "NGR10", "dos", Rechazo::NoEsNumero},
    {"TablaAsigDepart", "NGR3", "x", Rechazo::NoEsNumero},
    // Hours: a whole number, a half sign at its end.
    {"TablaAsig", "NHORAS", "3", Rechazo::Ninguno},
    {"TablaAsig", "NHORAS", "2\xBD", Rechazo::Ninguno},
    {"TablaAsig", "NHORAS", "\xBD", Rechazo::Ninguno},
    {"TablaAsig", "NHORAS",
     "\xBD"
     "2",
     Rechazo::NoEsNumero},
    {"TablaAsig", "NHORAS", "1,5", Rechazo::NoEsNumero},
    {"TablaAsig", "NHORAS", "dos", Rechazo::NoEsNumero},
    {"TablaAsig", "NHORAS", "1234", Rechazo::Largo},
    {"TablaAsigDepart", "NHORAS", "ab", Rechazo::NoEsNumero},
    // Plain texts: any characters, no more than the field holds (trailing blanks aside).
    {"TablaAsig", "ASIG", "MAT", Rechazo::Ninguno},
    {"TablaAsig", "ASIG", "MATE", Rechazo::Ninguno},
    {"TablaAsig", "ASIG", "MATE  ", Rechazo::Ninguno},
    {"TablaAsig", "ASIG", "MATEM", Rechazo::Largo},
    {"TablaAsig", "SESI", "11\xBD", Rechazo::Ninguno},
    // Session patterns: only what their entry masks allow.
    {"TablaAsig", "SESI", "1.1\xBD", Rechazo::Ninguno},
    {"TablaAsig", "SESI", "2x", Rechazo::Mascara},
    {"TablaAsig", "SESI", "1-1", Rechazo::Mascara},
    // A pattern may fill its field (sessions of an hour and a half take two characters
    // each); past the field it is too long, whatever its characters.
    {"TablaAsig", "SESI", kCatorceDeHoraYMedia, Rechazo::Ninguno},
    {"TablaAsig", "SESI", kQuinceDeHoraYMedia, Rechazo::Largo},
    {"TablaAsig", "SESICON", "(11)2", Rechazo::Ninguno},
    {"TablaAsig", "SESICON", "(1a)", Rechazo::Mascara},
    {"TablaProf", "NOMBRE", "Ana P\xE9rez", Rechazo::Ninguno},
    {"TablaProf", "NOMBRE", "1234567890123456789012345678901234567890", Rechazo::Ninguno},
    {"TablaProf", "NOMBRE", "12345678901234567890123456789012345678901", Rechazo::Largo},
    // Numeric fields: whole numbers that fit the field.
    {"TablaProf", "MAXHDIA", "5", Rechazo::Ninguno},
    {"TablaProf", "MAXHDIA", "-1", Rechazo::Ninguno},
    {"TablaProf", "MAXHDIA", "cinco", Rechazo::NoEsNumero},
    {"TablaProf", "MAXHDIA", "2.5", Rechazo::NoEsNumero},
    {"TablaProf", "MAXHDIA", "1234567", Rechazo::Largo},
    {"TablaNomAsg", "POND", "x", Rechazo::NoEsNumero},
    {"TablaNomAsg", "COLORFONDO", "-16777216", Rechazo::Ninguno},
    {"TablaNomAsg", "COLORFONDO", "rojo", Rechazo::NoEsNumero},
    // A field with decimals takes any number.
    {"TablaAsigDepart", "THORAS", "2.5", Rechazo::Ninguno},
    {"TablaAsigDepart", "THORAS", "dos", Rechazo::NoEsNumero},
    // The same texts are plain texts elsewhere: a teacher's department is a name.
    {"TablaProf", "DEPART", "12x", Rechazo::Ninguno},
};

class ValorCampoTest : public ErroresPrueba, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    ASSERT_TRUE(dataMod_.TablaAsigDepart.open().ok());
  }
  plat::Cursor& Tabla(const std::string& nombre) {
    if (nombre == "TablaAsig") return dataMod_.TablaAsig;
    if (nombre == "TablaAsigProf") return dataMod_.TablaAsigProf;
    if (nombre == "TablaAsigDepart") return dataMod_.TablaAsigDepart;
    if (nombre == "TablaProf") return dataMod_.TablaProf;
    return dataMod_.TablaNomAsg;
  }
};

TEST_P(ValorCampoTest, RefusesWhatTheFieldCannotHold) {
  const Caso& c = GetParam();
  const std::string por = ValorRechazado(Tabla(c.tabla), c.campo, c.texto);
  switch (c.rechazo) {
    case Rechazo::Ninguno:
      EXPECT_EQ(por, "");
      break;
    case Rechazo::NoEsNumero:
      EXPECT_EQ(por, "'" + std::string(c.texto) + "' no es un valor entero v\xE1lido");
      break;
    case Rechazo::Mascara:
      EXPECT_EQ(por.rfind("Caracteres inv\xE1lidos. Campo : ", 0), 0u) << por;
      break;
    case Rechazo::Largo:
      EXPECT_NE(por.find("demasiado largo"), std::string::npos) << por;
      EXPECT_EQ(por.rfind("'" + std::string(c.texto) + "'", 0), 0u) << por;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorCampoTest, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) {
                           return "caso" + std::to_string(i.index);
                         });

class ValorCampoMensajeTest : public ErroresPrueba {};

// The message names the field by its label.
TEST_F(ValorCampoMensajeTest, InvalidCharactersNameTheField) {
  EXPECT_EQ(ValorRechazado(dataMod_.TablaAsig, "SESI", "2x"),
            "Caracteres inv\xE1lidos. Campo : Sesiones");
  EXPECT_EQ(ValorRechazado(dataMod_.TablaAsig, "SESICON", "x"),
            "Caracteres inv\xE1lidos. Campo : Sesiones Conexi\xF3n");
  EXPECT_EQ(ValorRechazado(dataMod_.TablaAsig, "NALUM", "-5"),
            "Caracteres inv\xE1lidos. Campo : N\xBA Alum");
}

TEST(CumpleMascaraTest, TheMasksOfTheWorkingTables) {
  const struct {
    const char* mascara;
    const char* texto;
    bool cumple;
  } casos[] = {
      {"#[#][#]", "7", true},
      {"#[#][#]", "123", true},
      {"#[#][#]", "1234", false},
      {"#[#][#]", "", false},
      {"#[#][#]", "1a", false},
      {"*3[#,\xBD]", "2\xBD", true},
      {"*3[#,\xBD]", "", true},
      {"*3[#,\xBD]", "1234", false},
      {"*14[#,\xBD,.]", "11.\xBD", true},
      {"*14[#,(,),\xBD,.]", "(1.1)2", true},
      {"*14[#,(,),\xBD,.]", "(1;1)", false},
      {"{ ,#}", " ", true},
      {"{ ,#}", "4", true},
      {"{ ,#}", "44", false},
      {"{C,O}", "O", true},
      {"{C,O}", "X", false},
      {"*#", "", true},
      {"*#", "2026", true},
      {"&?@", "ab!", true},
      {"&?@", "1b!", false},
      {";#", "#", true},
      {";#", "1", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CumpleMascara(c.mascara, c.texto), c.cumple) << c.mascara << " / " << c.texto;
}

// The width the message names is the field's.
TEST_F(ValorCampoMensajeTest, TooLongNamesTheWidthOfTheField) {
  EXPECT_EQ(ValorRechazado(dataMod_.TablaAsig, "ASIG", "MATEM"),
            "'MATEM' es demasiado largo: el campo admite 4 caracteres");
  // A closed table or an unknown field refuses nothing.
  EXPECT_EQ(ValorRechazado(dataMod_.TablaAsig, "NOHAY", "x"), "");
}

// A refused value is quoted by its start only: a whole pasted document still gives a
// message that fits on the screen.
TEST_F(ValorCampoMensajeTest, ALongRefusedValueIsQuotedByItsStart) {
  const std::string megabyte(1 << 20, 'x');
  const std::string cita = "'" + std::string(CitaMaxima, 'x') + "\x85'";
  for (const char* campo : {"NOMBRE", "MAXHDIA"}) {
    const std::string por = ValorRechazado(dataMod_.TablaProf, campo, megabyte);
    EXPECT_EQ(por.rfind(cita, 0), 0u) << campo << ": " << por.substr(0, 200);
    EXPECT_LT(por.size(), 200u) << campo;
  }
  // A value of CitaMaxima characters is quoted whole.
  const std::string justo(CitaMaxima, '9');
  EXPECT_EQ(ValorRechazado(dataMod_.TablaProf, "MAXHDIA", justo).rfind("'" + justo + "' ", 0), 0u);
}

}  // namespace
