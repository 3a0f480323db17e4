// The department exchange set: what export writes (read back by a reader of its own,
// straight from the bytes), what import applies, and copies that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dataentry/IntercambioDepart.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/TablasModelo.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "support/ErroresPrueba.h"

namespace {

namespace fs = std::filesystem;
using errores_prueba::ErroresPrueba;

// A dBASE III table read from its bytes: each row a map of field name to trimmed text.
std::vector<std::map<std::string, std::string>> LeeDbf(const fs::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::map<std::string, std::string>> filas;
  if (b.size() < 32) return filas;
  auto u16 = [&](std::size_t o) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[o])) |
           static_cast<unsigned>(static_cast<unsigned char>(b[o + 1])) << 8;
  };
  const unsigned n = u16(4) | u16(6) << 16, cabecera = u16(8), ancho = u16(10);
  struct Campo {
    std::string nombre;
    unsigned desde, ancho;
  };
  std::vector<Campo> campos;
  unsigned desde = 1;
  for (std::size_t o = 32; o + 32 <= cabecera && b[o] != '\x0D'; o += 32) {
    const unsigned w = static_cast<unsigned char>(b[o + 16]);
    campos.push_back({std::string(b.c_str() + o), desde, w});
    desde += w;
  }
  for (unsigned r = 0; r < n; ++r) {
    const std::size_t base = cabecera + static_cast<std::size_t>(r) * ancho;
    if (base + ancho > b.size()) break;
    if (b[base] == '*') continue;
    std::map<std::string, std::string> fila;
    for (const Campo& c : campos) {
      std::string v = b.substr(base + c.desde, c.ancho);
      while (!v.empty() && v.back() == ' ') v.pop_back();
      while (!v.empty() && v.front() == ' ') v.erase(v.begin());
      fila[c.nombre] = v;
    }
    filas.push_back(std::move(fila));
  }
  return filas;
}

class IntercambioDepartTest : public ErroresPrueba {
 protected:
  void SetUp() override {
    ErroresPrueba::SetUp();
    NumDias = 5;
    NumHoras = 6;
    ASSERT_TRUE(dataMod_.TablaAsigDepart.open().ok());
    salida_ = folder_.path() / "salida";
    fs::create_directories(salida_);
    for (const char* l : {"A", "B", "C"}) NuevoGrupo((std::string("1") + l).c_str(), "ESO", "1", l);
    const int mat = NuevaAsignatura("MAT");
    plat::setField(NomAsigs[mat].NOMBRE, "Matem\xE1ticas");
    NuevaAsignatura("LEN");
    Profe("PEP", "Ciencias", 'x');
    Profe("ANA", "Ciencias", '.');
    Profe("LUI", "Letras", '.');
    EscribirProf();
    // Four lines of Ciencias, three marked; one of Letras.
    Plan("MAT", "2\xBD", 3, "Ciencias", true, {{"PEP", "1"}, {"X1", ""}, {"ANA", ""}});
    Plan("LEN", "4", 1, "Ciencias", true, {});
    Plan("FIS", "1", 2, "Ciencias", true, {});
    Plan("QUI", "1", 2, "Ciencias", false, {});
    Plan("LAT", "3", 1, "Letras", true, {});
    EscribirAsigDepart();
    LeerAsigDepart();
    dataMod_.TablaAsigDepart.setFilter(FiltroDepartamento("Ciencias"));
    dataMod_.TablaAsigDepart.setFiltered(true);
    DatosModificados = false;
    CambiosSinComprobar = 0;
  }

  static void Profe(const char* abrev, const char* dep, char cuadro) {
    const int p = NuevaEntidad(Profesores, abrev);
    plat::setField(Profesores[p].NOMBRE, std::string("Nombre ") + abrev);
    plat::setField(Profesores[p].TEXTO, dep);
    std::memset(Profesores[p].CuadroHorario, cuadro, static_cast<std::size_t>(SlotsSemana()));
    Profesores[p].CuadroHorario[3] = '0';
  }

  static void Plan(const char* asig, const char* nhoras, int ngrupos, const char* dep, bool marca,
                   const std::vector<std::pair<const char*, const char*>>& profes) {
    const int s = NumAsigDeparts++;
    TAsigDepart& a = AsigDeparts[s];
    a.id = s;
    a.MARCA = marca;
    plat::setField(a.ASIG, asig);
    plat::setField(a.NIVEL, "ESO");
    plat::setField(a.CURSO, "1");
    plat::setField(a.NHORAS, nhoras);
    plat::setField(a.DEPART, dep);
    a.NGRUPOS = ngrupos;
    for (std::size_t k = 0; k < profes.size(); ++k) {
      plat::setField(a.PR[k], profes[k].first);
      a.NGR[k] = std::atoi(profes[k].second);
    }
  }

  ResultadoIntercambio Exporta() {
    return EscribeIntercambio(CarpetaDepartamentos(), dataMod_.TablaAsigDepart, dataMod_.TablaProf,
                              "Ciencias");
  }
  ResultadoIntercambio Importa() {
    return AplicaIntercambio(CarpetaDepartamentos(), dataMod_.TablaAsigDepart, dataMod_.TablaProf,
                             "Ciencias");
  }

  // Sets NGRUPOSPROF of the AsigDeProf row of that teacher and subject.
  void CuentaGrupos(const char* prof, const char* asig, int n) {
    plat::Database db("VastelDepart", CarpetaDepartamentos());
    plat::Cursor t(db, "AsigDeProf");
    ASSERT_TRUE(t.open().ok());
    ASSERT_TRUE(t.locate({{"PROF", prof}, {"ASIG", asig}}));
    ASSERT_TRUE(t.edit().ok());
    t.field("NGRUPOSPRO").setInt(n);
    ASSERT_TRUE(t.post().ok());
  }

  std::string Cuadro(int p) const {
    return std::string(Profesores[p].CuadroHorario, static_cast<std::size_t>(SlotsSemana()));
  }

  fs::path salida_;
};

TEST_F(IntercambioDepartTest, ExportWritesTheFourTables) {
  ASSERT_TRUE(CreaCarpetaDepartamentos());
  const ResultadoIntercambio r = Exporta();
  ASSERT_TRUE(r.ok) << r.error;
  const fs::path c = CarpetaDepartamentos();
  const auto depart = LeeDbf(*plat::findNoCase(c, "depart.dbf"));
  const auto profe = LeeDbf(*plat::findNoCase(c, "profe.dbf"));
  const auto asig = LeeDbf(*plat::findNoCase(c, "asigdepart.dbf"));
  const auto asigProf = LeeDbf(*plat::findNoCase(c, "asigdeprof.dbf"));
  ASSERT_EQ(depart.size(), 1u);
  ASSERT_EQ(profe.size(), 2u);
  ASSERT_EQ(asig.size(), 3u);
  ASSERT_EQ(asigProf.size(), 6u);
  EXPECT_EQ(depart[0].at("DEPART"), "Ciencias");
  EXPECT_EQ(depart[0].at("NDIAS"), "5");
  EXPECT_EQ(depart[0].at("NHORAS"), "6");
  EXPECT_EQ(profe[0].at("ABREV"), "PEP");
  EXPECT_EQ(profe[0].at("DEPART"), "Ciencias");
  EXPECT_EQ(plat::leadingDecimal(profe[0].at("THORAS")), 0.0);
  // The teacher's own grid, not an all-free one.
  EXPECT_EQ(profe[0].at("CUAD1").substr(0, 5), "xxx0x");
  EXPECT_EQ(asig[0].at("ASIG"), "MAT");
  EXPECT_EQ(asig[0].at("ASIGTEXT"), "Matem\xE1ticas (ESO - 1 )");
  EXPECT_EQ(plat::leadingDecimal(asig[0].at("NHORAS")), 2.5);
  EXPECT_EQ(plat::leadingDecimal(asig[0].at("THORAS")), 7.5);
  EXPECT_EQ(asig[0].at("NGRUPOS"), "3");
  EXPECT_EQ(asig[2].at("ASIGTEXT"), "FIS (ESO - 1 )");
  for (const auto& f : asigProf) {
    EXPECT_EQ(f.at("NGRUPOSPRO"), "0");
    EXPECT_EQ(plat::leadingDecimal(f.at("THORASPROF")), 0.0);
  }
  EXPECT_EQ(asigProf[3].at("PROF"), "ANA");

  // Copied to the folder picked, names in lower case.
  ASSERT_TRUE(CopiaIntercambio(c, salida_, false).ok);
  for (const char* n : {"depart.dbf", "profe.dbf", "asigdepart.dbf", "asigdeprof.dbf"})
    EXPECT_TRUE(fs::exists(salida_ / n)) << n;
  EXPECT_TRUE(HayDatosIntercambio(salida_));
  EXPECT_FALSE(HayDatosIntercambio(folder_.path() / "nada"));
}

// A set the department program filled in: counts into the plan rows, grids into the
// teachers, table and model, with the data marked changed.
TEST_F(IntercambioDepartTest, ImportAppliesCountsAndGrids) {
  ASSERT_TRUE(Exporta().ok);
  CuentaGrupos("ANA", "MAT", 2);  // ANA is PR3 of MAT: NGR3
  CuentaGrupos("ANA", "LEN", 1);  // LEN has no teachers: PR1
  CuentaGrupos("PEP", "FIS", 0);  // nothing
  {
    plat::Database db("VastelDepart", CarpetaDepartamentos());
    plat::Cursor t(db, "Profe");
    ASSERT_TRUE(t.open().ok());
    ASSERT_TRUE(t.locate({{"ABREV", "ANA"}}));
    ASSERT_TRUE(t.edit().ok());
    t.field("CUAD1").setString(std::string(200, '0'));
    ASSERT_TRUE(t.post().ok());
  }
  const ResultadoIntercambio r = Importa();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.aplicados, 4);
  EXPECT_EQ(AsigDeparts[0].NGR[2], 2);
  EXPECT_EQ(plat::fieldView(AsigDeparts[1].PR[0]), "ANA");
  EXPECT_EQ(AsigDeparts[1].NGR[0], 1);
  EXPECT_EQ(AsigDeparts[1].Profesores[0], 1);
  EXPECT_EQ(plat::fieldView(AsigDeparts[2].PR[0]), "");
  EXPECT_EQ(Cuadro(1).substr(0, 10), std::string(10, '0'));
  EXPECT_EQ(Cuadro(0).substr(0, 5), "xxx0x");
  EXPECT_TRUE(DatosModificados);
  EXPECT_EQ(CambiosSinComprobar, 1);
}

// Exported and imported back unchanged: every teacher keeps the availability.
TEST_F(IntercambioDepartTest, RoundTripKeepsAvailability) {
  const std::string pep = Cuadro(0), ana = Cuadro(1);
  ASSERT_TRUE(Exporta().ok);
  ASSERT_TRUE(Importa().ok);
  EXPECT_EQ(Cuadro(0), pep);
  EXPECT_EQ(Cuadro(1), ana);
  EXPECT_EQ(AsigDeparts[0].NGR[0], 1);
  EXPECT_EQ(dataMod_.TablaProf.locate({{"ABREV", "PEP"}}), true);
  EXPECT_EQ(dataMod_.TablaProf.field("CUAD1").asString().substr(0, 5), "xxx0x");
}

// Another department's set matches nothing.
TEST_F(IntercambioDepartTest, ImportOfAnotherDepartmentMatchesNothing) {
  ASSERT_TRUE(Exporta().ok);
  CuentaGrupos("ANA", "MAT", 2);
  const ResultadoIntercambio r = AplicaIntercambio(CarpetaDepartamentos(), dataMod_.TablaAsigDepart,
                                                   dataMod_.TablaProf, "Letras");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.aplicados, 0);
  EXPECT_FALSE(DatosModificados);
}

// A set whose table is missing, damaged or foreign is refused whole: the counts of
// AsigDeProf are not applied before Profe is found unreadable, and the message names the
// file and says it could not be read.
TEST_F(IntercambioDepartTest, RefusedSetChangesNothing) {
  const fs::path c = CarpetaDepartamentos();
  struct Caso {
    const char* nombre;
    const char* archivo;  // the table damaged
    std::function<void(const fs::path&)> dana;
  };
  auto trunca = [](std::size_t n) {
    return [n](const fs::path& f) {
      std::string b;
      {
        std::ifstream in(f, std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      std::ofstream(f, std::ios::binary | std::ios::trunc).write(b.data(), std::min(n, b.size()));
    };
  };
  const Caso casos[] = {
      {"Profe missing", "profe.dbf", [](const fs::path& f) { fs::remove(f); }},
      {"Profe cut inside its header", "profe.dbf", trunca(40)},
      {"Profe cut inside its rows", "profe.dbf", trunca(900)},
      {"Profe without the grids", "profe.dbf",
       [](const fs::path& f) {
         fs::remove(f);
         const plat::Database db("Otra", f.parent_path());
         ASSERT_TRUE(db.createTable("Profe", {{plat::FieldDef::text("ABREV", 4),
                                               plat::FieldDef::text("DEPART", 40)},
                                              {}})
                         .ok());
       }},
      {"AsigDeProf cut inside its rows", "asigdeprof.dbf", trunca(400)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    fs::remove_all(c);
    ASSERT_TRUE(Exporta().ok);
    CuentaGrupos("ANA", "MAT", 2);
    {
      plat::Database db("VastelDepart", c);
      plat::Cursor t(db, "Profe");
      ASSERT_TRUE(t.open().ok());
      ASSERT_TRUE(t.locate({{"ABREV", "ANA"}}));
      ASSERT_TRUE(t.edit().ok());
      t.field("CUAD1").setString(std::string(200, '0'));
      ASSERT_TRUE(t.post().ok());
    }
    const fs::path danado = *plat::findNoCase(c, caso.archivo);
    caso.dana(danado);
    const std::string cuadroAna = Cuadro(1);

    const ResultadoIntercambio r = Importa();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("No se ha podido leer la tabla"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(plat::pathTo1252(danado)), std::string::npos) << r.error;
    // Nothing of the set reached the plan, the teachers or the flags.
    EXPECT_EQ(AsigDeparts[0].NGR[2], 0);
    ASSERT_TRUE(dataMod_.TablaAsigDepart.locate({{"ASIG", "MAT"}}));
    EXPECT_EQ(dataMod_.TablaAsigDepart.field("NGR3").asString(), "");
    EXPECT_EQ(Cuadro(1), cuadroAna);
    ASSERT_TRUE(dataMod_.TablaProf.locate({{"ABREV", "ANA"}}));
    EXPECT_EQ(dataMod_.TablaProf.field("CUAD1").asString().substr(0, 3), "...");
    EXPECT_FALSE(DatosModificados);
    EXPECT_EQ(CambiosSinComprobar, 0);
  }
}

// A group count goes into NGRk, two digits: one that does not fit (or is negative) refuses
// the set, naming the row; 99 is taken.
TEST_F(IntercambioDepartTest, CountsThatDoNotFitAreRefused) {
  struct Caso {
    int cuenta;
    bool aceptada;
  };
  for (const Caso& caso : {Caso{100, false}, Caso{150, false}, Caso{-1, false}, Caso{99, true}}) {
    SCOPED_TRACE(caso.cuenta);
    fs::remove_all(CarpetaDepartamentos());
    ASSERT_TRUE(Exporta().ok);
    CuentaGrupos("ANA", "MAT", caso.cuenta);
    CuentaGrupos("PEP", "LEN", 1);
    const ResultadoIntercambio r = Importa();
    EXPECT_EQ(r.ok, caso.aceptada) << r.error;
    if (caso.aceptada) {
      EXPECT_EQ(AsigDeparts[0].NGR[2], 99);
      continue;
    }
    // AsigDeProf rows: PEP's three lines, then ANA's; ANA MAT is the fourth.
    EXPECT_NE(r.error.find("fila 4"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(std::to_string(caso.cuenta)), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("ANA"), std::string::npos) << r.error;
    EXPECT_EQ(AsigDeparts[0].NGR[2], 0);
    EXPECT_EQ(plat::fieldView(AsigDeparts[1].PR[0]), "");  // PEP's good row neither
    EXPECT_FALSE(DatosModificados);
  }
}

// Profe rows of the department reach only its own teachers: a teacher of another
// department, or none, keeps its grid and is reported.
TEST_F(IntercambioDepartTest, ProfeRowsReachOnlyTheDepartmentsTeachers) {
  ASSERT_TRUE(Exporta().ok);
  {
    plat::Database db("VastelDepart", CarpetaDepartamentos());
    plat::Cursor t(db, "Profe");
    ASSERT_TRUE(t.open().ok());
    for (const char* abrev : {"LUI", "ZZZ"}) {
      ASSERT_TRUE(t.append().ok());
      t.field("ABREV").setString(abrev);
      t.field("DEPART").setString("Ciencias");
      t.field("CUAD1").setString(std::string(200, '0'));
      ASSERT_TRUE(t.post().ok());
    }
  }
  const std::string lui = Cuadro(2);
  const ResultadoIntercambio r = Importa();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Cuadro(2), lui);
  ASSERT_TRUE(dataMod_.TablaProf.locate({{"ABREV", "LUI"}}));
  EXPECT_EQ(dataMod_.TablaProf.field("CUAD1").asString().substr(0, 3), "...");
  EXPECT_EQ(r.omitidos, (std::vector<std::string>{"LUI", "ZZZ"}));
  EXPECT_EQ(r.aplicados, 2);  // PEP and ANA
}

// A file that cannot be replaced in the folder picked is named; nothing is claimed done.
TEST_F(IntercambioDepartTest, FailedCopyIsReportedWithTheFileName) {
  ASSERT_TRUE(Exporta().ok);
  fs::create_directories(salida_ / "profe.dbf" / "dentro");
  const ResultadoIntercambio r = CopiaIntercambio(CarpetaDepartamentos(), salida_, false);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("profe.dbf"), std::string::npos) << r.error;
  const ResultadoIntercambio r2 = CopiaIntercambio(folder_.path() / "nada", salida_, true);
  EXPECT_FALSE(r2.ok);
}

}  // namespace
