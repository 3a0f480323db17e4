/*
 * Checks the exchange with a management program's converter tables in the temporary folder.
 * ImportarEntidades and ImportardatosGestion read names, groups, teachers, rooms and subject lines
 * into the working tables. LeeDiasHoras reads days and hours into NombresDias and TablaHoras.
 * Exportar2 writes the model back to the converter tables and SOLUC, and HoraHasta computes when
 * an hour ends. Before each test the fixture names the seven days Dia1 to Dia7 and clears
 * TablaHoras, so day names and hour rows start known. Tests build tables with Crea and Anade, run
 * one call and read rows or model fields back. Warnings are checked by table, row, field, bad
 * value and the value taken.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "IntercambioPrueba.h"
#include "files/Config.h"
#include "platform/FixedText.h"
#include "shell/TablasConversor.h"

using namespace intercambio_prueba;
using plat::FieldDef;

namespace {

class TablasConversor : public IntercambioPrueba {
 protected:
  void SetUp() override {
    IntercambioPrueba::SetUp();
    // Dia1 to Dia7 are what a day keeps when the days table names it not, and what an export
    // writes as its TEXTODIA.
    for (int d = 0; d < 7; ++d) plat::setField(NombresDias[d], "Dia" + std::to_string(d + 1));
    for (auto& f : TablaHoras) f = TFilaHora{};
  }
  fs::path Conv(const char* nombre) const {
    // The result is dereferenced, so the name must resolve to a file under the temporary folder.
    return *plat::resolveUnder(entorno_.carpetaTemporal, nombre);
  }
  void CreaEntidades() {
    Crea(Temporal("AsigNomt.dbf"), Textos({"NOMBRE", "COD", "CODLARGO"}));
    Crea(Temporal("GRUPOST.DBF"), Textos({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}));
    Crea(Temporal("proft.dbf"), Textos({"ABREV", "NOMBRE", "DEPART"}));
    Crea(Temporal("AULAT.DBF"), Textos({"ABREV", "NOMBRE", "EDIFICIO"}));
  }
  void CreaDiasHoras() {
    Crea(Temporal("DIASHORAST.DBF"), Textos({"DIA", "TEXTODIA", "HORA", "TEXTOHOR", "HORADESDE",
                                             "HORAHASTA", "MINUTOS", "DIHO"}));
  }
};

TEST_F(TablasConversor, EntitiesComeInWithTheirDefaults) {
  // ESTAREA is a logical field: T makes the name an activity (ACTIV 1), and F does not (ACTIV 0).
  Crea(Temporal("AsigNomt.dbf"), {FieldDef::text("NOMBRE", 40), FieldDef::text("COD", 4),
                                  FieldDef::text("CODLARGO", 8), FieldDef::logical("ESTAREA")});
  Anade(Temporal("AsigNomt.dbf"),
        {{{"NOMBRE", "Guardia"}, {"COD", "GUA"}, {"ESTAREA", "T"}},
         {{"NOMBRE", "Lengua"}, {"COD", "LEN"}, {"CODLARGO", "LENGUA"}, {"ESTAREA", "F"}}});
  Crea(Temporal("GRUPOST.DBF"), Textos({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "DESCRIP"}));
  Anade(Temporal("GRUPOST.DBF"), {{{"ABREV", "1A"},
                                   {"TURNO", "M"},
                                   {"NIVEL", "ESO"},
                                   {"CURSO", "1"},
                                   {"GRUPO", "A"},
                                   {"DESCRIP", "Primero A"}}});
  Crea(Temporal("proft.dbf"), Textos({"ABREV", "NOMBRE", "DEPART"}));
  Anade(Temporal("proft.dbf"), {{{"ABREV", "ANA"}, {"NOMBRE", "Ana"}, {"DEPART", "Ciencias"}}});
  Crea(Temporal("aulat.dbf"), Textos({"ABREV", "NOMBRE", "EDIFICIO"}));
  Anade(Temporal("aulat.dbf"), {{{"ABREV", "A1"}, {"NOMBRE", "Aula 1"}, {"EDIFICIO", "B"}}});

  TResultadoIntercambio r;
  ImportarEntidades(entorno_, r);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto nomasg = Lee(Trabajo("NomAsg"));
  ASSERT_EQ(nomasg.size(), 2u);
  // Rows keep table order; COD becomes ABREV, and CODLARGO becomes ABREV8.
  EXPECT_EQ(nomasg[0].at("ABREV"), "GUA");
  EXPECT_EQ(nomasg[0].at("ACTIV"), "1");
  EXPECT_EQ(nomasg[1].at("ACTIV"), "0");
  EXPECT_EQ(nomasg[1].at("ABREV8"), "LENGUA");
  // Names are numbered 1, 2 by row, while the first teacher gets N 10.
  EXPECT_EQ(nomasg[1].at("N"), "2");
  const auto grup = Lee(Trabajo("Grup"));
  ASSERT_EQ(grup.size(), 1u);
  EXPECT_EQ(grup[0].at("DESCRIP"), "Primero A");
  // Fields the converter tables lack take defaults: MAXALUM 0 for groups, MAXHDIA 5 and MINHDIA 2
  // for teachers, and grids of 200 dots.
  EXPECT_EQ(grup[0].at("MAXALUM"), "0");
  EXPECT_EQ(grup[0].at("CUAD1"), std::string(200, '.'));
  const auto prof = Lee(Trabajo("Prof"));
  EXPECT_EQ(prof.at(0).at("MAXHDIA"), "5");
  EXPECT_EQ(prof.at(0).at("MINHDIA"), "2");
  EXPECT_EQ(prof.at(0).at("CUAD2"), std::string(200, '.'));
  EXPECT_EQ(prof.at(0).at("N"), "10");
  EXPECT_EQ(Lee(Trabajo("Aula")).at(0).at("EDIFICIO"), "B");

  // Without ESTAREA every name is no activity.
  fs::remove(Conv("AsigNomt.dbf"));
  Crea(Temporal("AsigNomt.dbf"), Textos({"NOMBRE", "COD", "CODLARGO"}));
  Anade(Temporal("AsigNomt.dbf"), {{{"COD", "MAT"}}});
  ImportarEntidades(entorno_, r);
  EXPECT_EQ(Lee(Trabajo("NomAsg")).at(0).at("ACTIV"), "0");
}

TEST_F(TablasConversor, SubjectLinesOfAManagementProgram) {
  Crea(Temporal("ASIGT.DBF"),
       {FieldDef::text("CASIG", 4), FieldDef::text("CPROF", 4), FieldDef::text("CGRUP", 4),
        FieldDef::text("CAULA", 4), FieldDef::text("CTAREA", 4), FieldDef::floating("HORAS"),
        FieldDef::text("SESIONES", 30)});
  Anade(Temporal("ASIGT.DBF"), {{{"CASIG", "MAT"},
                                 {"CPROF", "ANA"},
                                 {"CGRUP", "1A"},
                                 {"CAULA", "A1"},
                                 {"CTAREA", "TUT"},
                                 {"HORAS", "3.7"},
                                 {"SESIONES", "11111111112222222222"}},
                                {{"CASIG", "LEN"}, {"HORAS", "0"}}});
  TResultadoIntercambio r = ImportardatosGestion(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  auto asig = Lee(Trabajo("Asig"));
  ASSERT_EQ(asig.size(), 2u);
  EXPECT_EQ(asig[0].at("ASIG"), "MAT");
  EXPECT_EQ(asig[0].at("PROF"), "ANA");
  EXPECT_EQ(asig[0].at("GRUP"), "1A");
  // CAULA goes to AULA0 and CTAREA to ACTIV, and NALUM starts at 0.
  EXPECT_EQ(asig[0].at("AULA0"), "A1");
  EXPECT_EQ(asig[0].at("ACTIV"), "TUT");
  EXPECT_EQ(asig[0].at("NHORAS"), "3");
  EXPECT_EQ(asig[0].at("NALUM"), "0");
  EXPECT_EQ(asig[0].at("SESI"), "11111111112222");
  EXPECT_EQ(asig[1].at("NHORAS"), "1");
  // A successful import marks the data as loaded.
  EXPECT_TRUE(DatosCargados);

  // Hours as text that does not read: one hour and a warning; no CTAREA: no activity.
  fs::remove(Conv("ASIGT.DBF"));
  // This ASIGT is all text and has no CTAREA field.
  Crea(Temporal("ASIGT.DBF"), Textos({"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"}));
  Anade(Temporal("ASIGT.DBF"), {{{"CASIG", "MAT"}, {"HORAS", "tres"}}});
  r = ImportardatosGestion(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  asig = Lee(Trabajo("Asig"));
  EXPECT_EQ(asig.at(0).at("NHORAS"), "1");
  EXPECT_EQ(asig.at(0).at("ACTIV"), "");
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("tres"), std::string::npos);
}

// Hours no subject line can hold: one hour and a warning naming table, row and field;
// the readable row beside them is taken as it is.
TEST_F(TablasConversor, HoursOutOfRangeTakeOneHourWithAWarning) {
  // The good row MAT 2.5 comes first, then each bad number in its own LEN row, so bad value k is
  // table row k + 2.
  std::vector<std::vector<std::string>> filas = {{"MAT", "2.5"}};
  for (const std::string& n : NumerosAjenos()) filas.push_back({"LEN", n});
  EscribeTablaAjena(Temporal("ASIGT.DBF"),
                    {FieldDef::text("CASIG", 4),
                     FieldDef::text("CPROF", 4),
                     FieldDef::text("CGRUP", 4),
                     FieldDef::text("CAULA", 4),
                     {"HORAS", 'N', 20, 4},
                     FieldDef::text("SESIONES", 30)},
                    [&] {
                      std::vector<std::vector<std::string>> r;
                      // Only CASIG and HORAS are filled; the other four fields are left empty.
                      for (const auto& f : filas) r.push_back({f[0], "", "", "", f[1], ""});
                      return r;
                    }());
  const TResultadoIntercambio r = ImportardatosGestion(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto asig = Lee(Trabajo("Asig"));
  ASSERT_EQ(asig.size(), filas.size());
  // 2.5 reads as 2 hours, without a warning.
  EXPECT_EQ(asig[0].at("NHORAS"), "2");
  ASSERT_EQ(r.avisos.size(), NumerosAjenos().size());
  for (std::size_t k = 0; k < NumerosAjenos().size(); ++k) {
    EXPECT_EQ(asig[k + 1].at("ASIG"), "LEN");
    EXPECT_EQ(asig[k + 1].at("NHORAS"), "1") << NumerosAjenos()[k];
    EXPECT_TRUE(
        AvisoDe(r.avisos[k], "ASIGT", static_cast<int>(k) + 2, "HORAS", NumerosAjenos()[k], "1"));
  }
}

TEST_F(TablasConversor, DaysAndHourRowsAreRead) {
  // Six whole hours a day: hour h goes to TablaHoras slot (h - 1) * 2, so hour 3 fills slot 4 and
  // the odd slots stay empty.
  NumHoras = 6;
  UsarMediasHoras = 0;
  CreaDiasHoras();
  std::vector<Fila> filas;
  // Rows for hours 1 to 7, starting from 8:00 to 14:00, each 55 minutes long; hour 7 is past
  // NumHoras.
  for (int h = 1; h <= 7; ++h)
    filas.push_back({{"HORA", std::to_string(h)},
                     {"TEXTOHOR", "H" + std::to_string(h)},
                     {"HORADESDE", std::to_string(7 + h) + ":00"},
                     {"MINUTOS", "55"}});
  // The row of hour 2 also names day 2, with a text longer than a day name holds.
  filas[1].push_back({"DIA", "2"});
  filas[1].push_back({"TEXTODIA", "Martes con un nombre largo"});
  // A last row for hour 2 with a bad day and bad minutes; hour 2 keeps what its first row set, 55
  // minutes and H2.
  filas.push_back({{"DIA", "x"}, {"TEXTODIA", "Nada"}, {"HORA", "2"}, {"MINUTOS", "muchos"}});
  Anade(Temporal("DIASHORAST.DBF"), filas);
  TResultadoIntercambio r;
  LeeDiasHoras(entorno_, r);
  ASSERT_TRUE(r.ok());
  for (int h = 1; h <= 6; ++h) {
    const TFilaHora& f = TablaHoras[(h - 1) * 2];
    EXPECT_EQ(plat::fieldString(f.Texto), "H" + std::to_string(h));
    EXPECT_EQ(plat::fieldString(f.Inicio), std::to_string(7 + h) + ":00");
    EXPECT_EQ(plat::fieldString(f.Duracion), "55");
  }
  EXPECT_EQ(plat::fieldString(TablaHoras[12].Texto), "");  // hour 7: beyond the day
  EXPECT_EQ(plat::fieldString(TablaHoras[1].Texto), "");
  EXPECT_EQ(plat::fieldString(NombresDias[1]), "Martes con un nombre");  // cut to 20
  EXPECT_EQ(plat::fieldString(NombresDias[0]), "Dia1");
  EXPECT_EQ(r.avisos.size(), 2u);  // the day "x" and the minutes "muchos"
}

// Hour numbers and minutes no hour row can mean: the row is left alone (an hour) or keeps
// its length (minutes), with a warning naming table, row and field; the good row reads.
TEST_F(TablasConversor, HourRowNumbersOutOfRangeAreLeftWithAWarning) {
  NumHoras = 6;
  UsarMediasHoras = 0;
  // Slot 2, which is hour 2, starts with 50 minutes, so a bad MINUTOS can be seen to keep it.
  plat::setField(TablaHoras[2].Duracion, "50");
  CreaDiasHoras();
  // Rows in order: hour 1, good; one row per bad HORA; one row per bad MINUTOS on hour 2; then a
  // day row with no hour.
  std::vector<Fila> filas = {{{"HORA", "1"}, {"MINUTOS", "55"}}};
  for (const std::string& n : NumerosAjenos()) filas.push_back({{"HORA", n}, {"MINUTOS", "40"}});
  for (const std::string& n : NumerosAjenos()) filas.push_back({{"HORA", "2"}, {"MINUTOS", n}});
  filas.push_back({{"DIA", "3"}, {"TEXTODIA", "Mi\xE9rcoles"}});  // a day alone: no hour
  Anade(Temporal("DIASHORAST.DBF"), filas);
  // A copy of every hour slot, compared byte for byte from slot 3 on after the read.
  const auto antes = std::vector<TFilaHora>(std::begin(TablaHoras), std::end(TablaHoras));
  TResultadoIntercambio r;
  LeeDiasHoras(entorno_, r);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(plat::fieldString(TablaHoras[0].Duracion), "55");
  EXPECT_EQ(plat::fieldString(TablaHoras[2].Duracion), "50");
  for (int p = 3; p < NumFilasHora; ++p)
    EXPECT_EQ(std::memcmp(&TablaHoras[p], &antes[static_cast<std::size_t>(p)], sizeof(TFilaHora)),
              0)
        << p;
  EXPECT_EQ(plat::fieldString(NombresDias[2]), "Mi\xE9rcoles");
  const std::size_t n = NumerosAjenos().size();
  ASSERT_EQ(r.avisos.size(), 2 * n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::string& numero = NumerosAjenos()[k];
    // HORA warnings take - and follow the good row, on rows 2 to n + 1. MINUTOS warnings take 50,
    // the length kept, on rows n + 2 on.
    EXPECT_TRUE(AvisoDe(r.avisos[k], "DIASHORAST", static_cast<int>(k) + 2, "HORA", numero, "-"));
    EXPECT_TRUE(AvisoDe(r.avisos[n + k], "DIASHORAST", static_cast<int>(n + k) + 2, "MINUTOS",
                        numero, "50"));
  }
}

// A length of an hour row beyond a day is no length: the export counts 0 minutes, warns,
// and writes the other rows as they are.
TEST_F(TablasConversor, ExportTakesNoMinutesBeyondADay) {
  // One day of two hours with half hours off, so slot 0 is hour 1 and slot 2 is hour 2.
  NumDias = 1;
  NumHoras = 2;
  UsarMediasHoras = 0;
  plat::setField(TablaHoras[0].Inicio, "8:00");
  // A duration of ten digits, more than a day's minutes.
  plat::setField(TablaHoras[0].Duracion, "9999999999");
  plat::setField(TablaHoras[2].Inicio, "9:00");
  plat::setField(TablaHoras[2].Duracion, "60");
  CreaDiasHoras();
  const TResultadoIntercambio r = Exportar2(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto t = Lee(Conv("DIASHORAST.DBF"));
  ASSERT_EQ(t.size(), 2u);
  // Hour 1 takes 0 minutes and ends at its start. Hour 2 runs 60 minutes, from 9:00 to 10:00.
  EXPECT_EQ(t[0].at("HORAHASTA"), "8:00");
  EXPECT_EQ(t[1].at("HORAHASTA"), "10:00");
  ASSERT_EQ(r.avisos.size(), 1u);
  // The warning names DiasHorast, row 1, MINUTOS and the length given, with 0 as the minutes
  // counted.
  EXPECT_TRUE(AvisoDe(r.avisos[0], "DiasHorast", 1, "MINUTOS", "9999999999", "0"));
}

TEST_F(TablasConversor, HourUntil) {
  // A leading zero is dropped (08:30 plus 45 gives 9:15), and seconds are ignored (8:00:00 plus 90
  // gives 9:30). The end wraps past midnight (23:30 plus 60 gives 0:30). A start of 0:00, an hour
  // of 25 or text that does not read gives an empty end.
  struct Caso {
    const char* inicio;
    int minutos;
    const char* fin;
  } casos[] = {{"8:00", 60, "9:00"},  {"08:30", 45, "9:15"}, {"8:00:00", 90, "9:30"},
               {"0:00", 60, ""},      {"x", 60, ""},         {"23:30", 60, "0:30"},
               {"14:00", 0, "14:00"}, {"25:00", 60, ""}};
  for (const Caso& c : casos) EXPECT_EQ(HoraHasta(c.inicio, c.minutos), c.fin) << c.inicio;
}

TEST_F(TablasConversor, ExportAddsWhatTheConverterTablesLack) {
  CreaEntidades();
  // proft already holds ANA under another name, and the export must leave that row as it is.
  Anade(Temporal("proft.dbf"), {{{"ABREV", "ANA"}, {"NOMBRE", "Ana de antes"}}});
  // The star teacher and the star room are not written to the converter tables.
  Anade(Trabajo("Prof"), {{{"ABREV", "ANA"}, {"NOMBRE", "Ana"}},
                          {{"ABREV", "*"}},
                          {{"ABREV", "LUIS"}, {"NOMBRE", "Luis"}, {"DEPART", "Letras"}}});
  Anade(Trabajo("Aula"), {{{"ABREV", "*"}}, {{"ABREV", "A1"}, {"EDIFICIO", "B"}}});
  Anade(Trabajo("NomAsg"), {{{"ABREV", "MAT"}, {"ABREV8", "MATES"}, {"NOMBRE", "Mates"}}});
  Anade(Trabajo("Grup"), {{{"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}}});
  // Running the export twice gives the same tables, because rows already there are not added
  // again.
  for (int vez = 0; vez < 2; ++vez) {
    const TResultadoIntercambio r = Exportar2(entorno_);
    ASSERT_TRUE(r.ok()) << r.motivo;
    const auto prof = Lee(Conv("proft.dbf"));
    ASSERT_EQ(prof.size(), 2u);
    EXPECT_EQ(prof[0].at("NOMBRE"), "Ana de antes");
    EXPECT_EQ(prof[1].at("ABREV"), "LUIS");
    EXPECT_EQ(prof[1].at("DEPART"), "Letras");
    const auto aula = Lee(Conv("AULAT.DBF"));
    ASSERT_EQ(aula.size(), 1u);
    EXPECT_EQ(aula[0].at("EDIFICIO"), "B");
    const auto nom = Lee(Conv("AsigNomt.dbf"));
    ASSERT_EQ(nom.size(), 1u);
    EXPECT_EQ(nom[0].at("COD"), "MAT");
    // ABREV goes out as COD, and ABREV8 as CODLARGO.
    EXPECT_EQ(nom[0].at("CODLARGO"), "MATES");
    EXPECT_EQ(Lee(Conv("GRUPOST.DBF")).size(), 1u);
    EXPECT_TRUE(fs::exists(Conv("SOLUC.DBF")));
  }
}

TEST_F(TablasConversor, SolutionCarriesTheActivityOfTheLine) {
  // A model with one name, one line and a single session; UltimaSesion 0 is that session's index,
  // and that session is exported.
  NumNomAsigs = 1;
  plat::setField(NomAsigs[0].ABREV, "GUA");
  NumLineasAsig = 1;
  plat::setField(LineasAsig[0].ACTIV, "TUT");
  UltimaSesion = 0;
  Sesiones[0].Linea = 0;
  Sesiones[0].NomAsig = 0;
  // Position -1 is unplaced, yet the session still gets a SOLUC row.
  Sesiones[0].Posicion = -1;
  Sesiones[0].Longitud = 2;
  ASSERT_TRUE(Exportar2(entorno_).ok());
  const auto s = Lee(Conv("SOLUC.DBF"));
  ASSERT_EQ(s.size(), 1u);
  // Exportar2 writes the line's ACTIV as TAREA.
  EXPECT_EQ(s[0].at("TAREA"), "TUT");
  EXPECT_EQ(s[0].at("ASIG"), "GUA");
}

TEST_F(TablasConversor, DaysAndHoursAreUpdatedOrAppended) {
  NumDias = 2;
  NumHoras = 3;
  UsarMediasHoras = 0;
  // Slots 0, 2 and 4 hold hours 1 to 3, starting from 8:00 and 60 minutes each.
  for (int p = 0; p < 6; p += 2) {
    plat::setField(TablaHoras[p].Texto, "Hora" + std::to_string(p / 2 + 1));
    plat::setField(TablaHoras[p].Inicio, std::to_string(8 + p / 2) + ":00");
    plat::setField(TablaHoras[p].Duracion, "60");
  }
  CreaDiasHoras();
  // Existing rows: day 1 hour 1 with an old day text, and day 2 hour 1 twice. Each is rewritten in
  // place, including both copies of day 2 hour 1.
  Anade(Temporal("DIASHORAST.DBF"), {{{"DIA", "1"}, {"HORA", "1"}, {"TEXTODIA", "viejo"}},
                                     {{"DIA", "2"}, {"HORA", "1"}},
                                     {{"DIA", "2"}, {"HORA", "1"}, {"MINUTOS", "5"}}});
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(Exportar2(entorno_).ok());
    const auto t = Lee(Conv("DIASHORAST.DBF"));
    ASSERT_EQ(t.size(), 6u + 1u);  // 2 days x 3 hours, day 2 hour 1 twice
    EXPECT_EQ(t[0].at("TEXTODIA"), "Dia1");
    EXPECT_EQ(t[0].at("TEXTOHOR"), "Hora1");
    // Rows updated in place get two-digit hours, as in 08:00.
    EXPECT_EQ(t[0].at("HORADESDE"), "08:00");
    EXPECT_EQ(t[0].at("HORAHASTA"), "09:00");
    EXPECT_EQ(t[0].at("MINUTOS"), "60");
    for (int i : {1, 2}) {
      EXPECT_EQ(t[i].at("TEXTODIA"), "Dia2");
      EXPECT_EQ(t[i].at("MINUTOS"), "60");
    }
    // Appended: day 1 hours 2 and 3, then day 2 hours 2 and 3; the second export
    // finds them and updates them in place.
    EXPECT_EQ(t[3].at("DIHO"), "12");
    // A row the first export appends has 9:00 and no hour text; the second export, updating that
    // row, writes 09:00 and Hora2.
    EXPECT_EQ(t[3].at("HORADESDE"), vez == 0 ? "9:00" : "09:00");
    EXPECT_EQ(t[3].at("HORAHASTA"), "10:00");
    EXPECT_EQ(t[3].at("TEXTOHOR"), vez == 0 ? "" : "Hora2");
    // DIHO joins the day and hour digits, so day 2 hour 3 gives 23.
    EXPECT_EQ(t[6].at("DIHO"), "23");
    EXPECT_EQ(t[6].at("DIA"), "2");
    EXPECT_EQ(t[6].at("HORA"), "3");
    EXPECT_EQ(t[6].at("TEXTODIA"), "Dia2");
  }
}

TEST_F(TablasConversor, ExportReportsAConverterTableWithoutItsFields) {
  // With proft lacking DEPART, the export fails and its reason names the missing field.
  Crea(Temporal("proft.dbf"), Textos({"ABREV", "NOMBRE"}));
  const TResultadoIntercambio r = Exportar2(entorno_);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.motivo.find("DEPART"), std::string::npos) << r.motivo;
}

// Names, groups, teachers and rooms go out to the converter tables and come back.
TEST_F(TablasConversor, RoundTripThroughTheConverterTables) {
  CreaEntidades();
  Anade(Trabajo("NomAsg"), {{{"ABREV", "MAT"}, {"ABREV8", "MATES"}, {"NOMBRE", "Matem\xE1ticas"}},
                            {{"ABREV", "LEN"}, {"ABREV8", "LENGUA"}, {"NOMBRE", "Lengua"}}});
  Anade(Trabajo("Grup"),
        {{{"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}}});
  Anade(Trabajo("Prof"), {{{"ABREV", "ANA"}, {"NOMBRE", "Ana"}, {"DEPART", "Ciencias"}}});
  Anade(Trabajo("Aula"), {{{"ABREV", "A1"}, {"NOMBRE", "Aula"}, {"EDIFICIO", "B"}}});
  Anade(Trabajo("Asig"), {{{"ASIG", "MAT"},
                           {"GRUP", "1A"},
                           {"PROF", "ANA"},
                           {"AULA0", "A1"},
                           {"NHORAS", "4"},
                           {"SESI", "22"},
                           {"ACTIV", "LEN"}}});
  // The four entity tables as they stand before the export, compared field by field with what the
  // import brings back.
  const auto antes = std::vector{Lee(Trabajo("NomAsg")), Lee(Trabajo("Grup")), Lee(Trabajo("Prof")),
                                 Lee(Trabajo("Aula"))};
  const auto asig = Lee(Trabajo("Asig"));
  ASSERT_TRUE(Exportar2(entorno_).ok());
  // The management program's lines, as its converter writes them.
  Crea(Temporal("ASIGT.DBF"),
       Textos({"CASIG", "CPROF", "CGRUP", "CAULA", "CTAREA", "HORAS", "SESIONES"}));
  // Each working field goes to its ASIGT counterpart: AULA0 to CAULA, ACTIV to CTAREA, NHORAS to
  // HORAS and SESI to SESIONES.
  for (const Leida& f : asig)
    Anade(Temporal("ASIGT.DBF"), {{{"CASIG", f.at("ASIG")},
                                   {"CPROF", f.at("PROF")},
                                   {"CGRUP", f.at("GRUP")},
                                   {"CAULA", f.at("AULA0")},
                                   {"CTAREA", f.at("ACTIV")},
                                   {"HORAS", f.at("NHORAS")},
                                   {"SESIONES", f.at("SESI")}}});
  // CreaTablas runs between the export and the import and must succeed.
  ASSERT_TRUE(CreaTablas().ok());
  const TResultadoIntercambio r = ImportardatosGestion(entorno_);
  ASSERT_TRUE(r.ok()) << r.motivo;
  const auto despues = std::vector{Lee(Trabajo("NomAsg")), Lee(Trabajo("Grup")),
                                   Lee(Trabajo("Prof")), Lee(Trabajo("Aula"))};
  // Only these fields are compared, table by table in the same order as antes and despues.
  const std::vector<std::vector<const char*>> campos = {
      {"ABREV", "ABREV8", "NOMBRE"},
      {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"},
      {"ABREV", "NOMBRE", "DEPART"},
      {"ABREV", "NOMBRE", "EDIFICIO"}};
  for (std::size_t t = 0; t < 4; ++t) {
    ASSERT_EQ(antes[t].size(), despues[t].size()) << t;
    for (std::size_t i = 0; i < antes[t].size(); ++i)
      for (const char* c : campos[t]) EXPECT_EQ(antes[t][i].at(c), despues[t][i].at(c)) << c;
  }
  const auto lineas = Lee(Trabajo("Asig"));
  ASSERT_EQ(lineas.size(), 1u);
  for (const char* c : {"ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "ACTIV"})
    EXPECT_EQ(lineas[0].at(c), asig[0].at(c)) << c;
}

// A DIASHORAST that does not open (cut short, or no table at all) is refused by the check
// made before the open school goes, naming the table, as the import itself refuses it.
TEST_F(TablasConversor, UnreadableDaysAndHoursAreRefusedByTheCheck) {
  CreaEntidades();
  CreaDiasHoras();
  Anade(Temporal("DIASHORAST.DBF"), {{{"DIA", "1"}, {"TEXTODIA", "Lunes"}, {"HORA", "1"}},
                                     {{"DIA", "2"}, {"TEXTODIA", "Martes"}, {"HORA", "2"}}});
  // The first case is the good table's bytes cut 40 short; the second is plain text.
  const std::string bueno = LeeBytes(Temporal("DIASHORAST.DBF"));
  const std::string casos[] = {bueno.substr(0, bueno.size() - 40), "no es una tabla"};
  for (const std::string& bytes : casos) {
    EscribeBytes(Temporal("DIASHORAST.DBF"), bytes);
    // The check must refuse and name DIASHORAST; the import then refuses with the very same
    // reason.
    const TResultadoIntercambio comprobado = CompruebaImportardatosGestion(entorno_);
    ASSERT_FALSE(comprobado.ok());
    EXPECT_NE(comprobado.motivo.find("DIASHORAST"), std::string::npos) << comprobado.motivo;
    const TResultadoIntercambio r = ImportardatosGestion(entorno_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.motivo, comprobado.motivo);
  }
}

}  // namespace
