/*
 * Checks the exchange through the program's Import and Export folders. Exportar copies the working
 * tables to Export without their star rows and writes the model's sessions to soluc.dbf.
 * ImportarDatosGestionQ10 reads Import's tables into the working ones: it fills defaults, stops at
 * the model's capacity and warns on values it cannot take. LlenaTrabajo builds a small school for
 * the export and round-trip tests. Other tests write Import tables with Crea, Anade or
 * EscribeTablaAjena, then read the working tables back, checking that a refused import changes
 * none of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "IntercambioPrueba.h"
#include "files/CopiaArchivo.h"
#include "platform/FixedText.h"
#include "shell/TablasIntercambio.h"

using namespace intercambio_prueba;

namespace {

// 200 dots, the value the import gives an empty CUAD1 or CUAD2.
std::string Puntos() {
  return std::string(200, '.');
}

class TablasIntercambio : public IntercambioPrueba {
 protected:
  // Files of Import and Export, found without regard to case as the program names them.
  fs::path Import(const char* nombre) const {
    // The result is dereferenced, so the file must resolve under the folder.
    return *plat::resolveUnder(Programa("Import"), nombre);
  }
  fs::path Export(const char* nombre) const {
    return *plat::resolveUnder(Programa("Export"), nombre);
  }

  // A small school in the working tables: two names, three teachers ("*" among them),
  // two groups, two rooms ("*" too), three lines.
  void LlenaTrabajo() {
    Anade(Trabajo("NomAsg"), {{{"N", "1"},
                               {"ID", "0"},
                               {"ABREV", "MAT"},
                               {"ABREV8", "MATEM"},
                               {"NOMBRE", "Matem\xE1ticas"},
                               {"POND", "1"}},
                              {{"N", "2"},
                               {"ID", "1"},
                               {"ABREV", "LEN"},
                               {"ABREV8", "LENGUA"},
                               {"NOMBRE", "Lengua"},
                               {"POND", "1"}}});
    // ANA's CUAD2 begins with X, a grid that is not all dots. The star teacher carries only N, ID
    // 29998, ABREV and NOMBRE.
    Anade(Trabajo("Prof"),
          {{{"N", "10"},
            {"ID", "0"},
            {"ABREV", "ANA"},
            {"NOMBRE", "Ana Ruiz"},
            {"MAXHDIA", "6"},
            {"MINHDIA", "1"},
            {"DEPART", "Ciencias"},
            {"PREF", "P1"},
            {"CUAD1", Puntos()},
            {"CUAD2", "X" + Puntos().substr(1)}},
           {{"N", "20"}, {"ID", "29998"}, {"ABREV", "*"}, {"NOMBRE", "Cualquiera"}},
           {{"N", "30"},
            {"ID", "1"},
            {"ABREV", "LUIS"},
            {"NOMBRE", "Luis Gil"},
            {"MAXHDIA", "5"},
            {"MINHDIA", "2"},
            {"DEPART", "Letras"},
            {"CUAD1", Puntos()},
            {"CUAD2", Puntos()}}});
    Anade(Trabajo("Grup"), {{{"N", "10"},
                             {"ID", "0"},
                             {"ABREV", "1A"},
                             {"TURNO", "M"},
                             {"NIVEL", "ESO"},
                             {"CURSO", "1"},
                             {"GRUPO", "A"},
                             {"MAXALUM", "30"},
                             {"DESCRIP", "Primero A"},
                             {"CUAD1", Puntos()},
                             {"CUAD2", Puntos()}},
                            {{"N", "20"},
                             {"ID", "1"},
                             {"ABREV", "1B"},
                             {"TURNO", "M"},
                             {"NIVEL", "ESO"},
                             {"CURSO", "1"},
                             {"GRUPO", "B"},
                             {"MAXALUM", "28"},
                             {"CUAD1", Puntos()},
                             {"CUAD2", Puntos()}}});
    // The star room comes first, with ID 29998 like the star teacher.
    Anade(Trabajo("Aula"), {{{"N", "10"}, {"ID", "29998"}, {"ABREV", "*"}},
                            {{"N", "20"},
                             {"ID", "0"},
                             {"ABREV", "A1"},
                             {"NOMBRE", "Aula uno"},
                             {"MAXALUM", "32"},
                             {"EDIFICIO", "B"},
                             {"CUAD1", Puntos()},
                             {"CUAD2", Puntos()}}});
    // The MAT line carries a connection, its pattern, a building and a preference. The LEN line of
    // 1B uses the star teacher and the star room, and the last line has no room.
    Anade(Trabajo("Asig"), {{{"N", "1"},
                             {"ID", "0"},
                             {"ASIG", "MAT"},
                             {"GRUP", "1A"},
                             {"PROF", "ANA"},
                             {"AULA0", "A1"},
                             {"NHORAS", "4"},
                             {"SESI", "1111"},
                             {"TIPO", "N"},
                             {"NCON", "3"},
                             {"SESICON", "11"},
                             {"EDIFICIO", "B"},
                             {"PREF", "x"}},
                            {{"N", "2"},
                             {"ID", "1"},
                             {"ASIG", "LEN"},
                             {"GRUP", "1B"},
                             {"PROF", "*"},
                             {"AULA0", "*"},
                             {"NHORAS", "3"},
                             {"SESI", "21"}},
                            {{"N", "3"},
                             {"ID", "2"},
                             {"ASIG", "LEN"},
                             {"GRUP", "1A"},
                             {"PROF", "LUIS"},
                             {"NHORAS", "5"},
                             {"SESI", "11111"}}});
  }
};

TEST_F(TablasIntercambio, ExportCopiesTheWorkingTablesWithoutTheStarRows) {
  LlenaTrabajo();
  // Two more star rows, one right after the other, so the copy must drop consecutive star rows and
  // not only single ones.
  Anade(Trabajo("Prof"), {{{"ABREV", "*"}}, {{"ABREV", "*"}}});  // consecutive "*" rows
  const TResultadoIntercambio r = Exportar(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  for (const char* t : {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf", "soluc.dbf"})
    EXPECT_TRUE(fs::exists(Export(t))) << t;
  std::vector<std::string> prof, aula;
  for (const Leida& f : Lee(Export("prof.dbf"))) prof.push_back(f.at("ABREV"));
  for (const Leida& f : Lee(Export("aula.dbf"))) aula.push_back(f.at("ABREV"));
  EXPECT_EQ(prof, (std::vector<std::string>{"ANA", "LUIS"}));
  EXPECT_EQ(aula, (std::vector<std::string>{"A1"}));
  // Lines and groups have no star rows and go out unchanged.
  EXPECT_EQ(Lee(Export("asig.dbf")), Lee(Trabajo("Asig")));
  EXPECT_EQ(Lee(Export("grup.dbf")), Lee(Trabajo("Grup")));
  // The working tables themselves keep their "*" rows.
  EXPECT_EQ(Lee(Trabajo("Prof")).size(), 5u);
}

TEST_F(TablasIntercambio, SolutionRowsPerPiece) {
  // With six hours a day, positions count half hours, 12 per day: position 24 is day 3, hour 1,
  // and position 25 is day 3, hour 1.5.
  NumHoras = 6;
  NumNomAsigs = 1;
  plat::setField(NomAsigs[0].ABREV, "MAT");
  NumProfesores = 2;
  plat::setField(Profesores[0].ABREV, "ANA");
  plat::setField(Profesores[1].ABREV, "LUIS");
  NumGrupos = 1;
  plat::setField(Grupos[0].ABREV, "1A");
  plat::setField(Grupos[0].G.TURNO, "M");
  plat::setField(Grupos[0].G.NIVEL, "ESO");
  plat::setField(Grupos[0].G.CURSO, "1");
  plat::setField(Grupos[0].G.GRUPO, "A");
  NumAulas = 1;
  plat::setField(Aulas[0].ABREV, "A1");
  NumLineasAsig = 1;
  // The line has activity TUT, yet this export leaves TAREA empty.
  plat::setField(LineasAsig[0].ACTIV, "TUT");

  struct Caso {
    // The first six fields are set on a session; the strings are the SOLUC row expected for it.
    int32_t posicion, profesor, elegido, reasignado, aula;
    int8_t longitud;
    const char *dia, *hora, *sesiones, *prof, *aulaAbrev;
  };
  // Length counts half hours, so 2 gives 1 session and 1 gives 0.5. Position -1 gives day 0, hour
  // 0. An undetermined teacher or room is written empty. A chosen teacher fills an undetermined
  // one, and a reassigned teacher replaces the session's own.
  const Caso casos[] = {
      {24, 0, Ninguno, Ninguno, 0, 2, "3", "1", "1", "ANA", "A1"},  // third day, first hour
      {25, 0, Ninguno, Ninguno, 0, 1, "3", "1.5", "0.5", "ANA", "A1"},
      {-1, 0, Ninguno, Ninguno, 0, 2, "0", "0", "1", "ANA", "A1"},  // unplaced
      {2, Indeterminado, Ninguno, Ninguno, Indeterminado, 2, "1", "2", "1", "", ""},
      {2, Indeterminado, 1, Ninguno, Ninguno, 2, "1", "2", "1", "LUIS", ""},
      {2, 0, Ninguno, 1, 0, 2, "1", "2", "1", "LUIS", "A1"},  // reassigned teacher wins
  };
  UltimaSesion = static_cast<int32_t>(std::size(casos));  // plus one placeholder at the end
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    TSesion& s = Sesiones[i];
    s.Linea = 0;
    s.NomAsig = 0;
    s.Grupo = 0;
    s.Profesor = casos[i].profesor;
    s.ProfesorElegido = casos[i].elegido;
    s.ProfesorReasignado = casos[i].reasignado;
    s.Aula = casos[i].aula;
    s.Posicion = casos[i].posicion;
    s.Longitud = casos[i].longitud;
  }
  // The session past the last one has Linea Ninguno and yields no row, so six sessions give six
  // rows.
  Sesiones[UltimaSesion].Linea = Ninguno;

  ASSERT_TRUE(Exportar(entorno_).ok());
  const auto filas = Lee(Export("soluc.dbf"));
  ASSERT_EQ(filas.size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(filas[i].at("ASIG"), "MAT");
    EXPECT_EQ(filas[i].at("DIA"), casos[i].dia);
    EXPECT_EQ(filas[i].at("HORA"), casos[i].hora);
    EXPECT_EQ(filas[i].at("SESIONES"), casos[i].sesiones);
    EXPECT_EQ(filas[i].at("PROF"), casos[i].prof);
    EXPECT_EQ(filas[i].at("AULA"), casos[i].aulaAbrev);
    EXPECT_EQ(filas[i].at("CODGRUPO"), "1A");
    EXPECT_EQ(filas[i].at("NIVEL"), "ESO");
    EXPECT_EQ(filas[i].at("GRUPO"), "A");
    EXPECT_EQ(filas[i].at("TAREA"), "");
  }
  // A second export replaces the rows.
  ASSERT_TRUE(Exportar(entorno_).ok());
  EXPECT_EQ(Lee(Export("soluc.dbf")).size(), std::size(casos));
}

TEST_F(TablasIntercambio, ExportReportsACopyThatFails) {
  LlenaTrabajo();
  // A folder where the copy of prof.dbf must go: the copy cannot replace it.
  fs::create_directories(Export("prof.dbf"));
  const TResultadoIntercambio r = Exportar(entorno_);
  EXPECT_FALSE(r.ok());
  // The reason names the file whose copy failed.
  EXPECT_NE(r.motivo.find("prof.dbf"), std::string::npos) << r.motivo;
}

TEST_F(TablasIntercambio, ImportFillsTheWorkingRowsAsTheExchangeSays) {
  // Import's asig.dbf is made anew in the exchange layout, with AULA for the room and NHORAS as
  // text.
  fs::remove(Import("asig.dbf"));
  Crea(Import("asig.dbf"), {plat::FieldDef::smallInt("N"), plat::FieldDef::text("ASIG", 4),
                            plat::FieldDef::text("GRUP", 4), plat::FieldDef::text("PROF", 4),
                            plat::FieldDef::text("AULA", 4), plat::FieldDef::text("NHORAS", 3),
                            plat::FieldDef::text("SESI", 28), plat::FieldDef::text("TIPO", 1),
                            plat::FieldDef::text("NCON", 3), plat::FieldDef::text("SESICON", 28),
                            plat::FieldDef::text("EDIFICIO", 1), plat::FieldDef::text("PREF", 80)});
  // NHORAS 2 reads as 2, 0 takes 1 without a warning, x takes 1 with a warning, and 3 followed by
  // a non-digit byte reads as 3. SESI and SESICON are cut to 14 characters.
  Anade(Import("asig.dbf"), {{{"ASIG", "MAT"},
                              {"GRUP", "1A"},
                              {"PROF", "ANA"},
                              {"AULA", "A1"},
                              {"NHORAS", "2"},
                              {"SESI", "11111111112222222222"},
                              {"SESICON", "1234567890123456"},
                              {"NCON", "7"}},
                             {{"ASIG", "LEN"}, {"NHORAS", "0"}},
                             {{"ASIG", "FIS"}, {"NHORAS", "x"}},
                             {{"ASIG", "QUI"}, {"NHORAS", "3\xBD"}}});
  // Zeros in ANA's MAXHDIA and MINHDIA take the defaults 5 and 2. LUIS keeps his 4 and his CUAD1.
  Anade(Import("prof.dbf"),
        {{{"ABREV", "ANA"}, {"MAXHDIA", "0"}, {"MINHDIA", "0"}},
         {{"ABREV", "LUIS"}, {"MAXHDIA", "4"}, {"MINHDIA", "1"}, {"CUAD1", "X"}}});

  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto asig = Lee(Trabajo("Asig"));
  ASSERT_EQ(asig.size(), 4u);
  EXPECT_EQ(asig[0].at("N"), "1");
  EXPECT_EQ(asig[0].at("ID"), "0");
  EXPECT_EQ(asig[0].at("AULA0"), "A1");
  EXPECT_EQ(asig[0].at("NALUM"), "0");
  EXPECT_EQ(asig[0].at("NHORAS"), "2");
  EXPECT_EQ(asig[0].at("SESI"), "11111111112222");
  EXPECT_EQ(asig[0].at("SESICON"), "12345678901234");
  EXPECT_EQ(asig[0].at("NCON"), "7");
  EXPECT_EQ(asig[0].at("NCONFLEX"), "");
  EXPECT_EQ(asig[1].at("NHORAS"), "1");
  EXPECT_EQ(asig[2].at("NHORAS"), "1");  // unreadable: one hour, and a warning
  EXPECT_EQ(asig[3].at("NHORAS"), "3");
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("NHORAS"), std::string::npos) << r.avisos[0];

  const auto prof = Lee(Trabajo("Prof"));
  ASSERT_EQ(prof.size(), 2u);
  // Teachers are numbered 10, 20 by row, while lines are numbered 1, 2, 3, 4.
  EXPECT_EQ(prof[0].at("N"), "10");
  EXPECT_EQ(prof[1].at("N"), "20");
  EXPECT_EQ(prof[0].at("MAXHDIA"), "5");
  EXPECT_EQ(prof[0].at("MINHDIA"), "2");
  EXPECT_EQ(prof[1].at("MAXHDIA"), "4");
  EXPECT_EQ(prof[0].at("CUAD1"), Puntos());
  EXPECT_EQ(prof[0].at("CUAD2"), Puntos());
  EXPECT_EQ(prof[1].at("CUAD1"), "X");
  EXPECT_EQ(prof[1].at("CUAD2"), Puntos());
  // The seeded tables of the other kinds were empty: nothing there.
  EXPECT_TRUE(Lee(Trabajo("Grup")).empty());
  // A successful import marks the data as loaded and keys as pending, with no solution in memory.
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(ClavesPendientes);
  EXPECT_FALSE(SolucionEnMemoria);
}

TEST_F(TablasIntercambio, ImportWithoutTheLinesFileKeepsTheLinesTableAsItWas) {
  // Without asig.dbf in Import, the working lines are not replaced.
  fs::remove(Import("asig.dbf"));
  Anade(Trabajo("Asig"), {{{"ASIG", "OLD"}}});
  Anade(Import("nomasg.dbf"), {{{"ABREV", "MAT"}, {"NOMBRE", "Mates"}, {"ABREV8", "MATES"}}});
  Anade(Import("grup.dbf"), {{{"ABREV", "1A"}, {"DESCRIP", "Primero"}, {"MAXALUM", "25"}}});
  Anade(Import("aula.dbf"), {{{"ABREV", "A1"}, {"MAXALUM", "30"}}});
  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  EXPECT_EQ(Lee(Trabajo("Asig")).at(0).at("ASIG"), "OLD");
  const auto nomasg = Lee(Trabajo("NomAsg"));
  ASSERT_EQ(nomasg.size(), 1u);
  // Fields the exchange tables lack take the import's defaults: ESTILOFOND 5, POND 1, COLORFUENT 0
  // and the colour of connection 0.
  EXPECT_EQ(nomasg[0].at("ESTILOFOND"), "5");
  EXPECT_EQ(nomasg[0].at("POND"), "1");
  EXPECT_EQ(nomasg[0].at("COLORFUENT"), "0");
  EXPECT_EQ(nomasg[0].at("COLORFONDO"), std::to_string(ColorConexion(0)));
  EXPECT_EQ(Lee(Trabajo("Grup")).at(0).at("DESCRIP"), "Primero");
  EXPECT_EQ(Lee(Trabajo("Grup")).at(0).at("MAXALUM"), "25");
  EXPECT_EQ(Lee(Trabajo("Aula")).at(0).at("CUAD1"), Puntos());
}

TEST_F(TablasIntercambio, AMissingFieldAbandonsBeforeAnyTableIsTouched) {
  Anade(Trabajo("NomAsg"), {{{"ABREV", "OLD"}}});
  Anade(Import("nomasg.dbf"), {{{"ABREV", "MAT"}}});
  fs::remove(Import("aula.dbf"));
  fs::remove(Import("aula.mdx"));
  // The new aula.dbf lacks MAXALUM, a field the import needs.
  Crea(Import("aula.dbf"), Textos({"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD1", "CUAD2"}));
  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.motivo.find("MAXALUM"), std::string::npos) << r.motivo;
  EXPECT_NE(r.motivo.find("AULA"), std::string::npos) << r.motivo;
  // nomasg.dbf held MAT, yet NomAsg keeps OLD, because the field check comes before any write.
  EXPECT_EQ(Lee(Trabajo("NomAsg")).at(0).at("ABREV"), "OLD");
}

TEST_F(TablasIntercambio, ImportStopsAtTheModelCapacityWithCounts) {
  // MaxGrupos caps the groups: Import holds three, and two come in.
  MaxGrupos = 2;
  Anade(Import("grup.dbf"), {{{"ABREV", "1A"}}, {{"ABREV", "1B"}}, {{"ABREV", "1C"}}});
  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Lee(Trabajo("Grup")).size(), 2u);
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("GRUP: se han importado 2 filas de 3"), std::string::npos)
      << r.avisos[0];
}

TEST_F(TablasIntercambio, ATableWrittenByAnotherProgramIsRead) {
  // The lower-case prof files are removed, so only PROF.DBF remains, written with numeric MAXHDIA
  // and MINHDIA fields.
  for (const char* f : {"prof.dbf", "prof.mdx"}) fs::remove(Import(f));
  using plat::FieldDef;
  EscribeTablaAjena(Import("PROF.DBF"),
                    {FieldDef::text("ABREV", 4),
                     FieldDef::text("NOMBRE", 40),
                     FieldDef::text("DEPART", 40),
                     {"MAXHDIA", 'N', 2, 0},
                     {"MINHDIA", 'N', 2, 0},
                     FieldDef::text("PREF", 80),
                     FieldDef::text("CUAD1", 200),
                     FieldDef::text("CUAD2", 200)},
                    {{"PEP", "Pepe", "Artes", "6", "", "", "", ""},
                     {"ROSA", "Rosa", "Artes", "", "3", "", "", ""}});
  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto prof = Lee(Trabajo("Prof"));
  ASSERT_EQ(prof.size(), 2u);
  EXPECT_EQ(prof[0].at("ABREV"), "PEP");
  EXPECT_EQ(prof[0].at("MAXHDIA"), "6");
  // Empty numbers take the defaults: MINHDIA 2 and MAXHDIA 5.
  EXPECT_EQ(prof[0].at("MINHDIA"), "2");
  EXPECT_EQ(prof[1].at("MAXHDIA"), "5");
  EXPECT_EQ(prof[1].at("MINHDIA"), "3");
  EXPECT_EQ(prof[1].at("CUAD2"), Puntos());
}

// Numbers the exchange tables hold that no working field can mean: each takes the
// import's fallback with a warning naming table, row and field; the readable row beside
// them and the other fields come in as they are.
TEST_F(TablasIntercambio, NumbersOutOfRangeTakeTheFallbackWithAWarning) {
  // Each file is looked up without regard to case and removed only if present, so the three tables
  // can be written afresh.
  for (const char* f : {"prof.dbf", "prof.mdx", "aula.dbf", "aula.mdx", "asig.dbf", "asig.mdx"})
    if (const auto e = plat::resolveUnder(Programa("Import"), f); e && fs::exists(*e))
      fs::remove(*e);
  using plat::FieldDef;
  // A numeric field 20 wide with 4 decimals, wide enough for every bad number; campo gives it a
  // name.
  const FieldDef numero = {"", 'N', 20, 4};
  auto campo = [&](const char* nombre) {
    FieldDef d = numero;
    d.name = nombre;
    return d;
  };
  const std::vector<std::string>& malos = NumerosAjenos();
  const std::size_t n = malos.size();

  // Teachers: the bad value in MAXHDIA, then in MINHDIA, beside a good one.
  auto profesor = [](const char* abrev, const std::string& maximo, const std::string& minimo) {
    return std::vector<std::string>{abrev, "", "", maximo, minimo, "", "", ""};
  };
  // PEP holds good values. Then come one MAX row per bad MAXHDIA and one MIN row per bad MINHDIA,
  // each with a good value in the other field.
  std::vector<std::vector<std::string>> prof = {profesor("PEP", "6", "3")};
  for (const std::string& m : malos) prof.push_back(profesor("MAX", m, "1"));
  for (const std::string& m : malos) prof.push_back(profesor("MIN", "4", m));
  EscribeTablaAjena(
      Programa("Import") / "PROF.DBF",
      {FieldDef::text("ABREV", 4), FieldDef::text("NOMBRE", 40), FieldDef::text("DEPART", 40),
       campo("MAXHDIA"), campo("MINHDIA"), FieldDef::text("PREF", 80), FieldDef::text("CUAD1", 200),
       FieldDef::text("CUAD2", 200)},
      prof);
  std::vector<std::vector<std::string>> aula = {{"A1", "", "", "25", "", "", ""}};
  for (const std::string& m : malos) aula.push_back({"A2", "", "", m, "", "", ""});
  EscribeTablaAjena(Programa("Import") / "AULA.DBF",
                    {FieldDef::text("ABREV", 4), FieldDef::text("NOMBRE", 40),
                     FieldDef::text("EDIFICIO", 1), campo("MAXALUM"), FieldDef::text("PREF", 80),
                     FieldDef::text("CUAD1", 200), FieldDef::text("CUAD2", 200)},
                    aula);
  std::vector<std::vector<std::string>> asig = {{"MAT", "3"}};
  for (const std::string& m : malos) asig.push_back({"LEN", m});
  // Each lines row is filled out to the eleven fields: the subject, group 1A, the hours and TIPO
  // N, with the rest empty.
  for (auto& f : asig) f = {f[0], "1A", "", "", f[1], "", "N", "", "", "", ""};
  EscribeTablaAjena(
      Programa("Import") / "ASIG.DBF",
      {FieldDef::text("ASIG", 4), FieldDef::text("GRUP", 4), FieldDef::text("PROF", 4),
       FieldDef::text("AULA", 4), campo("NHORAS"), FieldDef::text("SESI", 28),
       FieldDef::text("TIPO", 1), FieldDef::text("NCON", 3), FieldDef::text("SESICON", 28),
       FieldDef::text("EDIFICIO", 1), FieldDef::text("PREF", 80)},
      asig);

  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto lp = Lee(Trabajo("Prof")), la = Lee(Trabajo("Aula")), ls = Lee(Trabajo("Asig"));
  ASSERT_EQ(lp.size(), 1 + 2 * n);
  ASSERT_EQ(la.size(), 1 + n);
  ASSERT_EQ(ls.size(), 1 + n);
  EXPECT_EQ(lp[0].at("MAXHDIA"), "6");
  EXPECT_EQ(lp[0].at("MINHDIA"), "3");
  EXPECT_EQ(la[0].at("MAXALUM"), "25");
  EXPECT_EQ(ls[0].at("NHORAS"), "3");
  std::vector<std::string> esperados;
  for (std::size_t k = 0; k < n; ++k) {
    SCOPED_TRACE(malos[k]);
    // A bad MAXHDIA takes 5, a bad MINHDIA 2, a bad MAXALUM 0 and a bad NHORAS 1, while the good
    // value beside each is kept.
    EXPECT_EQ(lp[1 + k].at("MAXHDIA"), "5");
    EXPECT_EQ(lp[1 + k].at("MINHDIA"), "1");
    EXPECT_EQ(lp[1 + n + k].at("MAXHDIA"), "4");
    EXPECT_EQ(lp[1 + n + k].at("MINHDIA"), "2");
    EXPECT_EQ(la[1 + k].at("MAXALUM"), "0");
    EXPECT_EQ(la[1 + k].at("ABREV"), "A2");
    EXPECT_EQ(ls[1 + k].at("NHORAS"), "1");
    EXPECT_EQ(ls[1 + k].at("TIPO"), "N");
  }
  // The warnings, table by table in the order of the copies.
  ASSERT_EQ(r.avisos.size(), 4 * n);
  for (std::size_t k = 0; k < n; ++k) {
    // Bad value k sits on row k + 2, after the good first row. The MINHDIA rows follow the n
    // MAXHDIA rows, so theirs is row k + 2 + n.
    const int fila = static_cast<int>(k) + 2;
    EXPECT_TRUE(AvisoDe(r.avisos[k], "ASIG", fila, "NHORAS", malos[k], "1"));
    EXPECT_TRUE(AvisoDe(r.avisos[n + k], "PROF", fila, "MAXHDIA", malos[k], "5"));
    EXPECT_TRUE(
        AvisoDe(r.avisos[2 * n + k], "PROF", fila + static_cast<int>(n), "MINHDIA", malos[k], "2"));
    EXPECT_TRUE(AvisoDe(r.avisos[3 * n + k], "AULA", fila, "MAXALUM", malos[k], "0"));
  }
}

// What went out through Export comes back through Import as it went, once the
// management program has given the lines table its exchange layout.
TEST_F(TablasIntercambio, RoundTripThroughExportAndImport) {
  LlenaTrabajo();
  ASSERT_TRUE(Exportar(entorno_).ok());
  const auto nomasg = Lee(Trabajo("NomAsg"));
  const auto asig = Lee(Trabajo("Asig"));
  const auto grup = Lee(Trabajo("Grup"));
  // Export drops star rows, so the comparison leaves them out of the working tables too.
  auto sinAsterisco = [](std::vector<Leida> filas) {
    std::erase_if(filas, [](const Leida& f) { return f.at("ABREV") == "*"; });
    return filas;
  };
  const auto prof = sinAsterisco(Lee(Trabajo("Prof")));
  const auto aula = sinAsterisco(Lee(Trabajo("Aula")));

  // Each exported entity table, and its .mdx where present, is copied from Export into Import, and
  // CopiaArchivo must return 1.
  for (const char* t : {"nomasg", "prof", "grup", "aula"})
    for (const char* ext : {".dbf", ".mdx"}) {
      const std::string f = std::string(t) + ext;
      if (fs::exists(Export(f.c_str()))) {
        ASSERT_EQ(CopiaArchivo(Import(f.c_str()), Export(f.c_str())), 1);
      }
    }
  // asig.dbf is rebuilt in Import's layout from the exported lines, with AULA0 going to AULA.
  for (const Leida& f : Lee(Export("asig.dbf")))
    Anade(Import("asig.dbf"), {{{"ASIG", f.at("ASIG")},
                                {"GRUP", f.at("GRUP")},
                                {"PROF", f.at("PROF")},
                                {"AULA", f.at("AULA0")},
                                {"NHORAS", f.at("NHORAS")},
                                {"SESI", f.at("SESI")},
                                {"TIPO", f.at("TIPO")},
                                {"NCON", f.at("NCON")},
                                {"SESICON", f.at("SESICON")},
                                {"EDIFICIO", f.at("EDIFICIO")},
                                {"PREF", f.at("PREF")}}});

  ASSERT_TRUE(CreaTablas().ok());  // as the import command does
  // CreaTablas seeds only what Import lacks: the copies stay.
  const TResultadoIntercambio r = ImportarDatosGestionQ10(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  // Every value that went out reads back, so no warning comes out.
  EXPECT_TRUE(r.avisos.empty());

  // compara checks that the row counts match, then compares each named field row by row, naming
  // the field and the row on a mismatch.
  auto compara = [](const std::vector<Leida>& antes, const std::vector<Leida>& despues,
                    std::initializer_list<const char*> campos) {
    ASSERT_EQ(antes.size(), despues.size());
    for (std::size_t i = 0; i < antes.size(); ++i)
      for (const char* c : campos) EXPECT_EQ(antes[i].at(c), despues[i].at(c)) << c << " " << i;
  };
  compara(nomasg, Lee(Trabajo("NomAsg")), {"ABREV", "ABREV8", "NOMBRE"});
  compara(prof, Lee(Trabajo("Prof")),
          {"ABREV", "NOMBRE", "DEPART", "MAXHDIA", "MINHDIA", "PREF", "CUAD1", "CUAD2"});
  compara(grup, Lee(Trabajo("Grup")),
          {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "MAXALUM", "DESCRIP", "CUAD1", "CUAD2"});
  compara(aula, Lee(Trabajo("Aula")),
          {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD1", "CUAD2"});
  compara(asig, Lee(Trabajo("Asig")),
          {"ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "TIPO", "NCON", "SESICON", "EDIFICIO",
           "PREF"});
}

}  // namespace
