// The report tables of the solution window: which list takes which piece, the row of a
// piece, sorting by a title, teacher statistics and free hours, and the column titles.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "solution/Informes.h"
#include "solution/SolucionPrueba.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

// Fixture with a data module whose tables are created, two days named, MAT, groups 1A and 1B,
// teachers ANA and LUIS and room A1. One direct line joins MAT, 1A, ANA and A1.
class InformesTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    ConfigPorDefecto();
    ASSERT_TRUE(dm_.EstadoBases().ok());
    ASSERT_TRUE(CreaTablas().ok());
    std::strcpy(NombresDias[0], "Lunes");
    std::strcpy(NombresDias[1], "Martes");
    // The remembered sort column is cleared so a sort from another test does not carry over.
    ColumnaOrden.clear();
    asig_ = NomAsig("MAT");
    grupo_ = Grupo("1A");
    grupo2_ = Grupo("1B");
    prof_ = Profesor("ANA");
    prof2_ = Profesor("LUIS");
    aula_ = Aula("A1");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < 3; ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
    linea_ = LineaDirecta(asig_, grupo_, prof_, aula_);
  }
  // Rows of a table as field -> text, in its order.
  std::vector<std::map<std::string, std::string>> Filas(plat::Cursor& t) {
    // Walks the cursor from its first row and maps each declared field to its text, keeping the
    // table's row order.
    std::vector<std::map<std::string, std::string>> filas;
    for (t.first(); !t.eof(); t.next()) {
      std::map<std::string, std::string> f;
      for (const auto& def : t.fieldDefs()) f[def.name] = t.field(def.name).asString();
      filas.push_back(f);
    }
    return filas;
  }
  // Temporary program folder for the tables the data module creates.
  testing_support::TempProgramFolder carpeta_;
  TDataMod dm_;
  int asig_ = 0, grupo_ = 0, grupo2_ = 0, prof_ = 0, prof2_ = 0, aula_ = 0, linea_ = 0;
};

TEST_F(InformesTest, CadaPiezaEnSusListas) {
  // Three one-hour pieces of one session placed Tuesday from the second hour.
  const int s3 = Colocada(linea_, Slot(1, 1));
  const int s3b = Colocada(linea_, Slot(1, 2));
  const int s3c = Colocada(linea_, Slot(1, 3));
  // Three pieces numbered 0, 1 and 2 of one session, tied into one ring.
  Sesiones[s3].NumPiezas = Sesiones[s3b].NumPiezas = Sesiones[s3c].NumPiezas = 3;
  Sesiones[s3b].NumPieza = 1;
  Sesiones[s3c].NumPieza = 2;
  Anillo({s3, s3b, s3c});
  const int suelta = Colocada(linea_, -1);
  const int fija = Colocada(linea_, Slot(0, 0));
  Sesiones[fija].Indicadores = IndFijada;
  const int marcada = Colocada(linea_, Slot(0, 1));
  Sesiones[marcada].Indicadores = IndMarcada;
  const int reasig = Colocada(linea_, -1);
  Sesiones[reasig].GrupoReasignado = grupo2_;
  const int prohibida = Colocada(linea_, Slot(0, 4));
  Grupos[grupo_].CuadroHorario[Slot(0, 4)] = 'x';
  Profesores[prof_].CuadroHorario[Slot(0, 4)] = 'p';  // not desired as well
  const int noDeseada = Colocada(linea_, Slot(0, 5));
  Profesores[prof_].CuadroHorario[Slot(0, 5)] = 'p';
  const int vacia = Colocada(linea_, Slot(0, 3));
  // A piece with no line stands for an empty cell and must appear in no list.
  Sesiones[vacia].Linea = Ninguno;  // an empty cell of a connection block

  struct Caso {
    const char* clave;
    std::vector<int> piezas;
  };
  // A session split in pieces is listed once, by its first piece s3. The piece without a line is
  // left out. The reassigned unplaced session is in both "sincolocar" and "libres". A cell both
  // prohibited to the group and not desired by the teacher goes only to "noprohib".
  const Caso casos[] = {
      {"sincolocar", {suelta, reasig}},
      {"colocadas", {s3, fija, marcada, prohibida, noDeseada}},
      {"fijas", {fija}},
      {"marcadas", {marcada}},
      {"libres", {reasig}},
      {"noprohib", {prohibida}},
      {"nopref", {noDeseada}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    EXPECT_EQ(RellenaLista(dm_, c.clave), static_cast<int>(c.piezas.size()));
    const auto filas = Filas(*TablaDeInforme(dm_, c.clave));
    ASSERT_EQ(filas.size(), c.piezas.size());
    for (std::size_t k = 0; k < filas.size(); ++k) {
      // POSICION holds the session index, and NUM numbers the rows from 1 in their order.
      EXPECT_EQ(filas[k].at("POSICION"), std::to_string(c.piezas[k]));
      EXPECT_EQ(filas[k].at("NUM"), std::to_string(k + 1));
    }
  }
  RellenaLista(dm_, "colocadas");
  const auto filas = Filas(dm_.TablaColocadas);
  // Three one-hour pieces make 3.0. Slot(1,1) is day index 1, named Martes, and hour index 1,
  // shown as 2.0.
  EXPECT_EQ(filas[0].at("SESION"), "3.0");
  EXPECT_EQ(filas[0].at("DIAHORA"), "Martes (2.0)");
  EXPECT_EQ(filas[0].at("ASIG"), "MAT");
  EXPECT_EQ(filas[0].at("PROF"), "ANA");
  EXPECT_EQ(filas[0].at("GRUP"), "1A");
  EXPECT_EQ(filas[0].at("AULA"), "A1");
  EXPECT_EQ(filas[0].at("CON"), "");
  EXPECT_EQ(filas[1].at("DIAHORA"), "Lunes (1.0)");
  RellenaLista(dm_, "libres");
  const auto r = Filas(dm_.TablaReasig);
  EXPECT_EQ(r[0].at("GRUPR"), "1B");
  // An unplaced session shows dots instead of a day and hour.
  EXPECT_EQ(r[0].at("DIAHORA"), ".......");
  // The filling flag is back at 0 once the list is done.
  EXPECT_EQ(RellenandoInforme, 0);
}

TEST_F(InformesTest, SesionEnMediasHorasYProfesorElegido) {
  UsarMediasHoras = 1;
  LineasAsig[linea_].Profesor = Indeterminado;
  int p[3];
  for (int k = 0; k < 3; ++k) {
    p[k] = Colocada(linea_, -1);
    Sesiones[p[k]].Longitud = 1;
    Sesiones[p[k]].NumPiezas = 3;
    Sesiones[p[k]].NumPieza = static_cast<int16_t>(k);
    Sesiones[p[k]].Profesor = Indeterminado;
  }
  Anillo({p[0], p[1], p[2]});
  Sesiones[p[0]].ProfesorElegido = prof2_;
  // Slot(0,0,1) is the second half of Monday's first hour, so it shows as 1.5.
  Ocupa(p[0], Slot(0, 0, 1));
  RellenaLista(dm_, "colocadas");
  const auto f = Filas(dm_.TablaColocadas);
  ASSERT_EQ(f.size(), 1u);
  // Three half-hour pieces add up to 1.5. With the line's teacher undetermined, the row shows the
  // teacher chosen on the first piece.
  EXPECT_EQ(f[0].at("SESION"), "1.5");
  EXPECT_EQ(f[0].at("PROF"), "LUIS");
  EXPECT_EQ(f[0].at("DIAHORA"), "Lunes (1.5)");
}

TEST_F(InformesTest, TituloOrdenaYSePoneRojo) {
  Colocada(linea_, Slot(0, 0));
  RellenaLista(dm_, "colocadas");
  // Sorting by a title sets the table's index and remembers the sort as table name followed by
  // field name.
  EXPECT_TRUE(OrdenaPorTitulo(dm_, "colocadas", "ASIG"));
  EXPECT_EQ(dm_.TablaColocadas.indexName(), "ASIG");
  EXPECT_EQ(ColumnaOrden, "TablaColocadasASIG");
  // The title reads red only for the table and field remembered, whatever the field name's case.
  EXPECT_TRUE(TituloEnRojo(dm_, "colocadas", "asig"));
  EXPECT_FALSE(TituloEnRojo(dm_, "colocadas", "PROF"));
  EXPECT_FALSE(TituloEnRojo(dm_, "fijas", "ASIG"));
  EXPECT_FALSE(OrdenaPorTitulo(dm_, "", "ASIG"));
  RellenaProfDisp(dm_);
  // Of the availability columns, S1 and L9 refuse to sort while L8 sorts, so only columns inside
  // the configured week can be a sort key.
  EXPECT_FALSE(OrdenaPorTitulo(dm_, "profdisp", "S1"));
  EXPECT_FALSE(OrdenaPorTitulo(dm_, "profdisp", "L9"));
  EXPECT_TRUE(OrdenaPorTitulo(dm_, "profdisp", "L8"));
  // A refill goes back to NUM; the red title stays until another click.
  RellenaLista(dm_, "colocadas");
  // Refilling returns the table to its NUM order.
  EXPECT_EQ(dm_.TablaColocadas.indexName(), "NUM");
}

TEST_F(InformesTest, InfoProfYProfDisp) {
  // ANA has 4 hours on one line, placed at Monday hours 0 and 3. That gives 2 placed, 2 unplaced,
  // gaps at hours 1 and 2 and a permanence of 4.
  std::strcpy(LineasAsig[linea_].NHORAS, "4");
  MinHorasProf = 1;
  MaxHorasProf = 5;
  Ocupa(Colocada(linea_, -1), Slot(0, 0));
  Ocupa(Colocada(linea_, -1), Slot(0, 3));
  // Marking LUIS's slot free drops him from the report, so EVA's row keeps number 3 from her slot.
  Profesores[prof2_].id = Ninguno;  // a free slot: no row
  Profesor("EVA");
  RellenaInfoProf(dm_);
  const auto f = Filas(dm_.TablaInfoProf);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].at("NUM"), "1");
  EXPECT_EQ(f[0].at("PROF"), "ANA");
  EXPECT_EQ(f[0].at("PUESTAS"), "2");
  EXPECT_EQ(f[0].at("SINPONER"), "2");
  EXPECT_EQ(f[0].at("HUECOS"), "2");
  EXPECT_EQ(f[0].at("PERMANEN"), "4");
  // ANA's 26 is four fewer than EVA's 30, with EVA having nothing placed.
  EXPECT_EQ(f[0].at("HDISPEXT"), "26");
  EXPECT_EQ(f[0].at("MAXMIN"), "Si / No");  // Tuesday to Friday are empty
  EXPECT_EQ(f[1].at("NUM"), "3");
  EXPECT_EQ(f[1].at("HDISPEXT"), "30");
  // After sorting by gaps, ANA, with 2 gaps against EVA's none, is the first row.
  EXPECT_TRUE(OrdenaPorTitulo(dm_, "infoprof", "HUECOS"));
  dm_.TablaInfoProf.first();
  EXPECT_EQ(dm_.TablaInfoProf.field("PROF").asString(), "ANA");

  // "D" marks an hour where the teacher is free; ANA's hours 0 and 3 on Monday are blank.
  RellenaProfDisp(dm_);
  const auto d = Filas(dm_.TablaProfDisp);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].at("L1"), "");
  EXPECT_EQ(d[0].at("L2"), "D");
  EXPECT_EQ(d[0].at("L4"), "");
  EXPECT_EQ(d[1].at("V6"), "D");
  EXPECT_EQ(d[1].at("V7"), "");  // beyond the day
  EXPECT_EQ(d[1].at("S1"), "");  // beyond the week
}

TEST_F(InformesTest, TitulosYColumnasSegunParametros) {
  UsarConexFlex = 0;
  NumDias = 5;
  NumHoras = 5;
  // Column titles and hidden flags follow the settings: with UsarConexFlex off, 12 of the placed
  // list's columns stay visible.
  TraduceColumnas(dm_);
  plat::Cursor& c = dm_.TablaColocadas;
  ASSERT_TRUE(c.open().ok());
  // Names of the declared columns not hidden, in declaration order.
  auto visibles = [](plat::Cursor& t) {
    std::vector<std::string> v;
    for (int i = 0; i < t.declaredCount(); ++i)
      if (!t.declared(i).hidden) v.push_back(t.declared(i).name);
    return v;
  };
  EXPECT_EQ(visibles(c).size(), 12u);
  EXPECT_EQ(c.declared(0).title, "N\xBA");
  EXPECT_EQ(c.declared(3).title, "Prof.~Reasig");
  EXPECT_EQ(c.declared(13).title, "Dia (Hora)");
  plat::Cursor& d = dm_.TablaProfDisp;
  ASSERT_TRUE(d.open().ok());
  const auto vd = visibles(d);
  // Three leading columns plus 5 days of 5 hours give 28, with L1 at index 3 and V5 last.
  ASSERT_EQ(vd.size(), 28u);
  EXPECT_EQ(vd[3], "L1");
  EXPECT_EQ(vd.back(), "V5");
  // The columns come back when the setting changes.
  UsarConexFlex = 1;
  NumHoras = 6;
  // Calling again with the settings changed shows columns hidden before: 14 in the placed list,
  // and 3 + 5 * 6 = 33 in the availability table.
  TraduceColumnas(dm_);
  EXPECT_EQ(visibles(c).size(), 14u);
  EXPECT_EQ(visibles(d).size(), 33u);
  EXPECT_EQ(dm_.TablaInfoProf.declared(7).title, "H.Disp.Exteriores");
}

}  // namespace
