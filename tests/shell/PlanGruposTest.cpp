/*
 * Checks the import that builds the working lines from the plan tables. PatronPlanGrupos turns
 * weekly hours into a session pattern. ImportarDatosGrupos reads group types (TIPGRUP), groups
 * (GRUPOST), plan hours (ASIGCURT) and connection keys (CONEX) into the working Grup and Asig
 * tables, and writes connection numbers back into CONEX. NumeraConexiones gives those numbers for
 * an open CONEX cursor. The PlanGrupos fixture creates the four source tables in the temporary
 * folder with a five-day week, three groups and hours for ESO 1 only. Each test adds the type or
 * connection rows it needs, runs the import and reads the lines back through Lineas.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "IntercambioPrueba.h"
#include "shell/PlanGrupos.h"

using namespace intercambio_prueba;
using plat::FieldDef;

namespace {

// Each case pairs weekly hours with the pattern expected when 5 is the second argument. Up to five
// hours give one-hour sessions (5 gives 11111). More hours use two-hour sessions with a one-hour
// one where needed (7 gives 2221, 8 gives 2222). Zero gives an empty pattern, and 2.5 counts only
// its 2 whole hours, giving 11.
TEST(PatronPlanGrupos, SessionsOfOneOrTwoHours) {
  struct Caso {
    double horas;
    const char* sesi;
  } casos[] = {{4, "1111"},
               {5, "11111"},
               {7, "2221"},
               {8, "2222"},
               {40, "22222222222222"},
               {41, "222222222222221"},
               {0, ""},
               {2.5, "11"}};
  // The hours are streamed into the failure message, so a failing case names itself.
  for (const Caso& c : casos) EXPECT_EQ(PatronPlanGrupos(c.horas, 5), c.sesi) << c.horas;
}

// SetUp leaves TIPGRUP and CONEX empty, so each test adds only the type and connection rows it is
// about, while GRUPOST and ASIGCURT are already filled.
class PlanGrupos : public IntercambioPrueba {
 protected:
  void SetUp() override {
    IntercambioPrueba::SetUp();
    // With five days, the patterns in the expected lines are the ones PatronPlanGrupos gives with
    // 5; for example, LEN's 7 hours give 2221.
    NumDias = 5;
    std::vector<FieldDef> tip = Textos({"TNCG", "TNC"});
    // TIPGRUP holds four subject slots, ASIG1, CON1 and DIV1 up to ASIG4, CON4 and DIV4, each 4
    // wide, so one type row names at most four subjects.
    for (int n = 1; n <= 4; ++n)
      for (const char* c : {"ASIG", "CON", "DIV"})
        tip.push_back(FieldDef::text(c + std::to_string(n), 4));
    Crea(Temporal("TIPGRUP.DBF"), tip);
    Crea(Temporal("CONEX.DBF"), {FieldDef::text("TNCCON", 10), FieldDef::smallInt("NCON")});
    // TURNO, NIVEL, CURSO and GRUPO joined give the TNCG key the types use; for example, 1A is
    // MESO1A. 2A is ESO 2, which has no plan hours.
    Crea(Temporal("GRUPOST.DBF"), Textos({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}));
    Crea(Temporal("ASIGCURT.DBF"), {FieldDef::text("NIVEL", 5), FieldDef::text("CURSO", 3),
                                    FieldDef::text("ASIG", 4), FieldDef::floating("HORAS")});
    Anade(Temporal("GRUPOST.DBF"),
          {{{"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}},
           {{"ABREV", "1B"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "B"}},
           {{"ABREV", "2A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "2"}, {"GRUPO", "A"}}});
    // Only ESO 1 has plan hours. FIS has a half hour, which a line keeps, while QUI's 2.3 is a
    // fraction the import cuts to 2 with a warning.
    Anade(Temporal("ASIGCURT.DBF"),
          {{{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "MAT"}, {"HORAS", "4"}},
           {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "LEN"}, {"HORAS", "7"}},
           {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "FIS"}, {"HORAS", "2.5"}},
           {{"NIVEL", "ESO"}, {"CURSO", "1"}, {"ASIG", "QUI"}, {"HORAS", "2.3"}}});
  }
  // The lines made, as "GRUP ASIG NHORAS SESI NCON SESICON".
  std::vector<std::string> Lineas() const {
    std::vector<std::string> r;
    // Rows come back in table order. N and ID after the bar check the numbering, which runs 1, 2,
    // 3 for N and 0, 1, 2 for ID.
    for (const Leida& f : Lee(Trabajo("Asig")))
      r.push_back(f.at("GRUP") + " " + f.at("ASIG") + " " + f.at("NHORAS") + " " + f.at("SESI") +
                  " " + f.at("NCON") + " " + f.at("SESICON") + "|" + f.at("N") + "/" + f.at("ID"));
    return r;
  }
};

TEST_F(PlanGrupos, OneLinePerGroupSubjectAndDivision) {
  // The CONEX rows are added out of key order; the import numbers them by sorted key, not by row.
  Anade(Temporal("CONEX.DBF"), {{{"TNCCON", "T1Y"}}, {{"TNCCON", "@"}}, {{"TNCCON", "T1X"}}});
  Anade(Temporal("TIPGRUP.DBF"),
        {// The same subject and division twice: one line; "LE"+"Nb" is not "LEN"+"b".
         {{"TNCG", "MESO1A"},
          {"TNC", "T1"},
          {"ASIG1", "MAT"},
          {"CON1", "X"},
          {"ASIG2", "MAT"},
          {"ASIG3", "LEN"},
          {"DIV3", "b"},
          {"ASIG4", "LE"},
          {"DIV4", "Nb"}},
         // A second type of the same group: LEN b again is no new line, LEN c is.
         {{"TNCG", "MESO1A"},
          {"TNC", "T1"},
          {"ASIG1", "LEN"},
          {"DIV1", "b"},
          {"ASIG2", "LEN"},
          {"DIV2", "c"},
          {"CON2", "Y"},
          {"ASIG3", "FIS"},
          {"CON3", "Z"},
          {"ASIG4", "QUI"}},
         {{"TNCG", "MESO1B"}, {"TNC", "T1"}, {"ASIG1", "MAT"}, {"CON1", "X"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  // The key is TNC plus the code, so T1 with X is T1X, connection 1, for MAT in both 1A and 1B,
  // and LEN c takes T1Y, connection 2. MAT named twice in one type makes a single line, which
  // keeps the X of its first slot. LEN b in both types is also one line.
  EXPECT_EQ(Lineas(), (std::vector<std::string>{
                          "1A MAT 4 1111 1 1111|1/0",
                          "1A LEN 7 2221  |2/1",
                          "1A LE    |3/2",  // no hours for LE at ESO 1
                          "1A LEN 7 2221 2 2221|4/3",
                          "1A FIS 2\xBD 11  |5/4",  // code Z is no connection
                          "1A QUI 2 11  |6/5",      // 2.3 hours: cut, with a warning
                          "1B MAT 4 1111 1 1111|7/6",
                      }));
  // Only QUI warns. FIS keeps its half hour, and neither LE without hours nor the unknown key T1Z
  // adds a warning.
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("QUI"), std::string::npos) << r.avisos[0];
  // The connection numbers: "@" sorts first and takes 0, then T1X 1 and T1Y 2.
  std::map<std::string, std::string> ncon;
  for (const Leida& f : Lee(Temporal("CONEX.DBF"))) ncon[f.at("TNCCON")] = f.at("NCON");
  EXPECT_EQ(ncon, (std::map<std::string, std::string>{{"@", "0"}, {"T1X", "1"}, {"T1Y", "2"}}));
  // Every group came in, also 2A, which no type names.
  EXPECT_EQ(Lee(Trabajo("Grup")).size(), 3u);
}

// Weekly hours no line can hold: the line comes in without hours, with a warning naming
// table, row and field; the readable row beside them gives its hours.
TEST_F(PlanGrupos, HoursOutOfRangeLeaveTheLineWithoutHoursAndWarn) {
  // Each bad number gets its own subject, M0, M1 and so on, after the good MAT row, so bad value k
  // sits on table row k + 2.
  const std::vector<std::string>& malos = NumerosAjenos();
  std::vector<std::vector<std::string>> filas = {{"ESO", "1", "MAT", "4"}};
  for (std::size_t k = 0; k < malos.size(); ++k)
    filas.push_back({"ESO", "1", "M" + std::to_string(k), malos[k]});
  // HORAS is written as a numeric field 20 wide with 4 decimals, so each bad number is stored as
  // given.
  fs::remove(Temporal("ASIGCURT.DBF"));
  EscribeTablaAjena(Temporal("ASIGCURT.DBF"),
                    {FieldDef::text("NIVEL", 5),
                     FieldDef::text("CURSO", 3),
                     FieldDef::text("ASIG", 4),
                     {"HORAS", 'N', 20, 4}},
                    filas);
  Anade(Temporal("TIPGRUP.DBF"),
        {{{"TNCG", "MESO1A"}, {"TNC", "T1"}, {"ASIG1", "MAT"}, {"ASIG2", "M0"}, {"ASIG3", "M1"}},
         {{"TNCG", "MESO1A"}, {"TNC", "T1"}, {"ASIG1", "M2"}, {"ASIG2", "M3"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  // MAT keeps 4 hours and 1111. These types have no CON fields, so no line has a connection. Each
  // M line comes in with no hours and no pattern.
  EXPECT_EQ(Lineas(),
            (std::vector<std::string>{"1A MAT 4 1111  |1/0", "1A M0    |2/1", "1A M1    |3/2",
                                      "1A M2    |4/3", "1A M3    |5/4"}));
  ASSERT_EQ(r.avisos.size(), malos.size());
  for (std::size_t k = 0; k < malos.size(); ++k)
    EXPECT_TRUE(AvisoDe(r.avisos[k], "ASIGCURT", static_cast<int>(k) + 2, "HORAS", malos[k], "-"));
}

TEST_F(PlanGrupos, AtSignTakesTheNumberOfTheRowBefore) {
  Anade(Temporal("CONEX.DBF"), {{{"TNCCON", "A"}}, {{"TNCCON", "B"}}, {{"TNCCON", "C"}}});
  // "B@" sorts after "B" and before "C"; the at sign alone sorts first.
  plat::Cursor c;
  // NumeraConexiones needs the cursor open and reports failure through st; its result maps each
  // key to its number.
  c.setTablePath(Temporal("CONEX.DBF"));
  ASSERT_TRUE(c.open().ok());
  plat::DbStatus st;
  auto numeros = NumeraConexiones(c, st);
  ASSERT_TRUE(st.ok());
  // Without an at sign, numbering starts at 1 in key order.
  EXPECT_EQ(numeros, (std::map<std::string, int>{{"A", 1}, {"B", 2}, {"C", 3}}));
  // The cursor is closed around the append and opened again before the second count.
  c.close();
  Anade(Temporal("CONEX.DBF"), {{{"TNCCON", "@"}}});
  c.open();
  numeros = NumeraConexiones(c, st);
  // The at sign alone takes 0, and the other keys keep their numbers, with C still 3.
  EXPECT_EQ(numeros.at("@"), 0);
  EXPECT_EQ(numeros.at("C"), 3);
}

TEST_F(PlanGrupos, ConnectionsPast999StayUnconnectedWithAWarning) {
  std::vector<Fila> filas;
  // Eight bytes hold the longest key, K1001, with its terminator.
  char clave[8];
  // Keys K0001 to K1001 sort in row order, so K0999 is the 999th key and takes 999, while K1000
  // and K1001 would pass 999.
  for (int i = 1; i <= 1001; ++i) {
    std::snprintf(clave, sizeof clave, "K%04d", i);
    // Every row starts with NCON 77, so a row the import leaves unnumbered still shows 77
    // afterwards.
    filas.push_back({{"TNCCON", clave}, {"NCON", "77"}});
  }
  Anade(Temporal("CONEX.DBF"), filas);
  // TNC K with codes 0999 and 1000 gives the keys K0999 and K1000; LEN's key is beyond 999 and
  // gets no connection.
  Anade(Temporal("TIPGRUP.DBF"), {{{"TNCG", "MESO1A"},
                                   {"TNC", "K"},
                                   {"ASIG1", "MAT"},
                                   {"CON1", "0999"},
                                   {"ASIG2", "LEN"},
                                   {"CON2", "1000"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  EXPECT_EQ(Lineas(),
            (std::vector<std::string>{"1A MAT 4 1111 999 1111|1/0", "1A LEN 7 2221  |2/1"}));
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("K1000"), std::string::npos) << r.avisos[0];
  const auto conex = Lee(Temporal("CONEX.DBF"));
  // Zero-based rows 998, 999 and 1000 are K0999, K1000 and K1001.
  EXPECT_EQ(conex[998].at("NCON"), "999");
  EXPECT_EQ(conex[999].at("NCON"), "77");
  EXPECT_EQ(conex[1000].at("NCON"), "77");
}

TEST_F(PlanGrupos, WithoutATypeTableOnlyTheEntitiesComeIn) {
  fs::remove(Temporal("TIPGRUP.DBF"));
  // An OLD line already in Asig shows that the lines are left as they were when TIPGRUP is
  // missing.
  Anade(Trabajo("Asig"), {{{"ASIG", "OLD"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  EXPECT_EQ(Lee(Trabajo("Grup")).size(), 3u);
  EXPECT_EQ(Lee(Trabajo("Asig")).size(), 1u);
}

TEST_F(PlanGrupos, AMissingPlanTableAbandonsNamingIt) {
  fs::remove(Temporal("ASIGCURT.DBF"));
  // OLD in Grup shows that no group is written once the plan table is found missing.
  Anade(Trabajo("Grup"), {{{"ABREV", "OLD"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.motivo.find("ASIGCURT"), std::string::npos) << r.motivo;
  EXPECT_EQ(Lee(Trabajo("Grup")).at(0).at("ABREV"), "OLD");
}

TEST_F(PlanGrupos, LinesStopAtTheModelCapacity) {
  // MaxLineasAsig caps the lines the model holds, and this one type asks for three.
  MaxLineasAsig = 2;
  Anade(Temporal("TIPGRUP.DBF"),
        {{{"TNCG", "MESO1A"}, {"ASIG1", "MAT"}, {"ASIG2", "LEN"}, {"ASIG3", "FIS"}}});
  const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Lineas().size(), 2u);
  ASSERT_EQ(r.avisos.size(), 1u);
  // The warning counts the lines that came in against those asked for.
  EXPECT_NE(r.avisos[0].find("2 filas de 3"), std::string::npos) << r.avisos[0];
}

// A CONEX whose NCON cannot hold the numbers the import gives: the check before the import
// refuses it naming the table, and so does the import, before any table is written; the
// source table is left byte for byte as it came. A field that holds them passes.
TEST_F(PlanGrupos, ConnectionNumbersThatDoNotFitRefuseTheImportBeforeAnyWrite) {
  // ncon is the layout of the NCON field, filas the number of CONEX rows, and cabe whether numbers
  // 1 to filas fit that field.
  struct Caso {
    FieldDef ncon;
    int filas;
    bool cabe;
  };
  // With n rows the largest number is n. N1.0 holds 9 but not 10. N3.1 spends a digit and the
  // point on decimals, so 9 fits as 9.0 and 10 does not. N4.2 leaves one integer digit and N5.2
  // two, so only N5.2 holds 10. Text 3 wide holds 999, and a logical field holds none.
  const Caso casos[] = {
      {{"NCON", 'N', 1, 0}, 9, true},         {{"NCON", 'N', 1, 0}, 10, false},
      {{"NCON", 'N', 3, 1}, 9, true},         {{"NCON", 'N', 3, 1}, 10, false},
      {{"NCON", 'N', 4, 2}, 10, false},       {{"NCON", 'N', 5, 2}, 10, true},
      {FieldDef::text("NCON", 1), 10, false}, {FieldDef::text("NCON", 3), 999, true},
      {FieldDef::logical("NCON"), 1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(1, c.ncon.type) + std::to_string(c.ncon.width) + "." +
                 std::to_string(c.ncon.decimals) + " x" + std::to_string(c.filas));
    // Each case starts from a fresh CONEX with its own NCON layout and keys from K1000 on.
    fs::remove(Temporal("CONEX.DBF"));
    Crea(Temporal("CONEX.DBF"), {FieldDef::text("TNCCON", 10), c.ncon});
    std::vector<Fila> filas;
    for (int i = 0; i < c.filas; ++i) filas.push_back({{"TNCCON", "K" + std::to_string(1000 + i)}});
    Anade(Temporal("CONEX.DBF"), filas);
    // The file's bytes before the check, to show that a refused import writes nothing to CONEX.
    const std::string antes = LeeBytes(Temporal("CONEX.DBF"));
    // An OLD group is appended each round; finding it still last in Grup shows that no table was
    // written.
    Anade(Trabajo("Grup"), {{{"ABREV", "OLD"}}});

    const TResultadoIntercambio comprobado = CompruebaImportarDatosGrupos(entorno_);
    EXPECT_EQ(comprobado.ok(), c.cabe) << comprobado.motivo;
    // For a field that fits, only the check is run, not the import.
    if (c.cabe) continue;
    EXPECT_NE(comprobado.motivo.find("CONEX"), std::string::npos) << comprobado.motivo;
    const TResultadoIntercambio r = ImportarDatosGrupos(entorno_);
    ASSERT_FALSE(r.ok());
    // The import refuses with exactly the reason the check gave.
    EXPECT_EQ(r.motivo, comprobado.motivo);
    EXPECT_EQ(LeeBytes(Temporal("CONEX.DBF")), antes);
    EXPECT_EQ(Lee(Trabajo("Grup")).back().at("ABREV"), "OLD");
  }
}

}  // namespace
