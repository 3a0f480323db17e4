// The list reports without windows: the columns each table prints, the structure and
// connection reports over the working tables, the cross table and the summary from
// their cells, the solution lists, the layout on the page, and the print command's
// choice of report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "printing/EleccionImpresion.h"
#include "printing/Listados.h"
#include "printing/ListadosDatos.h"
#include "solution/Informes.h"
#include "support/ModeloPrueba.h"
#include "support/TempProgramFolder.h"

namespace {

using Fila = std::map<std::string, std::string>;

// Fixed metrics: "O" is 8 pixels wide, a line 14 high, whatever the text.
class MedidorFijo : public TMedidor {
 public:
  double Ancho(const TFuente&, std::string_view texto) override {
    return 8.0 * static_cast<double>(texto.size());
  }
  double Alto(const TFuente&) override { return 14; }
  // A size's ascent grows with its points.
  double Ascenso(const TFuente& f) override { return 1.1 * f.Tamano; }
};

class ListadosTest : public ModeloPrueba {
 protected:
  void SetUp() override {
    ModeloPrueba::SetUp();
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    datos_ = std::make_unique<TDataMod>();
    ASSERT_TRUE(CreaTablas().ok());
  }
  void TearDown() override {
    datos_.reset();
    carpeta_.reset();
    ModeloPrueba::TearDown();
  }

  static plat::Cursor& Abierta(plat::Cursor& t) {
    if (!t.isOpen()) {
      EXPECT_TRUE(t.open().ok()) << t.tableName();
    }
    return t;
  }
  static void Anade(plat::Cursor& t, const Fila& fila) {
    Abierta(t);
    ASSERT_TRUE(t.append().ok());
    for (const auto& [campo, valor] : fila)
      ASSERT_TRUE(t.field(campo).setString(valor).ok()) << campo;
    ASSERT_TRUE(t.post().ok());
  }
  // The columns as "FIELD:Title:width", comma-separated.
  static std::string Columnas(TTablaListada tabla, plat::Cursor& t) {
    std::string r;
    for (const TCampoListado& c : CamposListado(tabla, Abierta(t)))
      r += (r.empty() ? "" : ",") + c.Campo + ":" + c.Titulo + ":" + std::to_string(c.Ancho);
    return r;
  }
  static std::vector<std::string> Titulos(const TListado& l) {
    std::vector<std::string> v;
    for (const TColumnaListado& c : l.Columnas) v.push_back(c.Titulo);
    return v;
  }

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<TDataMod> datos_;
};

TEST_F(ListadosTest, ColumnasTituloYAnchoDeCadaTabla) {
  TDataMod& d = *datos_;
  struct Caso {
    TTablaListada tabla;
    plat::Cursor* cursor;
    const char* columnas;
  } casos[] = {
      {TTablaListada::NomAsg, &d.TablaNomAsg,
       "N:N\xBA:10,N2:N2:6,ABREV:Abrev:4,ABREV8:Abrev.larga:8,NOMBRE:Nombre:40,POND:Pond.:10,"
       "ACTIV:Activ:6"},
      {TTablaListada::Asig, &d.TablaAsig,
       "N:N\xBA:4,ASIG:Asig.:6,GRUP:Grupo:6,PROF:Prof.:6,AULA0:Aula1:6,AULA1:Aula2:6,"
       "ACTIV:Activ:4,EDIFICIO:Edif:3,NALUM:Alum:4,NHORAS:Horas:3,SESI:Sesiones:8,TIPO:Tipo:4,"
       "NCON:Conex:4,SESICON:SesionesCon:8,NCONFLEX:ConexFlex:4,NIVELCON:NivelConFlex:4"},
      {TTablaListada::Prof, &d.TablaProf,
       "N:N\xBA:6,NOMBRE:Nombre:40,ABREV:Abrev:4,MAXHDIA:MaxHDia:10,MINHDIA:MinHDia:10,"
       "DEPART:DEPART:40,PREF:Preferencias:30"},
      {TTablaListada::Grup, &d.TablaGrup,
       "N:N\xBA:6,ABREV:Abrev:4,TURNO:Turno:4,NIVEL:Nivel:5,CURSO:Curso:4,GRUPO:Grupo:4,"
       "MAXALUM:MaxAlum:10,DESCRIP:DESCRIP:40,TUTOR:TUTOR:4,PREF:Preferencias:30"},
      {TTablaListada::Aula, &d.TablaAula,
       "N:N\xBA:6,ABREV:Abrev:4,NOMBRE:Nombre:40,MAXALUM:MaxAlum:10,EDIFICIO:Edif:3,"
       "PREF:Preferencias:30"},
      {TTablaListada::Errores, &d.TablaErrores,
       "TEXTO:TEXTO:100,TABLA:TABLA:20,LINEA:LINEA:6,ITEM:ITEM:6"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Columnas(c.tabla, *c.cursor), c.columnas);
  // The teacher-subject lines print every field: N, N2, ID, ASIG, NIVEL, CURSO, then the
  // ten teacher and group pairs.
  const std::vector<TCampoListado> ap =
      CamposListado(TTablaListada::AsigProf, Abierta(d.TablaAsigProf));
  ASSERT_EQ(ap.size(), 26u);
  EXPECT_EQ(ap[2].Campo, "ID");
  EXPECT_EQ(ap[5].Titulo, "Curso");
  EXPECT_EQ(ap[24].Campo, "PR10");
  EXPECT_EQ(ap[25].Ancho, 3);  // NGR10 is two wide
}

// The key columns every slice of a wide list repeats: the number and the first
// identifying field of the table (none for a table without a number).
TEST_F(ListadosTest, ColumnasClaveDeCadaListado) {
  TDataMod& d = *datos_;
  TraduceColumnas(d);
  auto claves = [](const TListado& l) {
    std::vector<std::string> v;
    for (int k : l.Claves) v.push_back(l.Columnas[static_cast<std::size_t>(k)].Titulo);
    return v;
  };
  struct Caso {
    TTablaListada tabla;
    plat::Cursor* cursor;
    std::vector<std::string> claves;
  } casos[] = {
      {TTablaListada::NomAsg, &d.TablaNomAsg, {"N\xBA", "Abrev"}},
      {TTablaListada::Asig, &d.TablaAsig, {"N\xBA", "Asig."}},
      {TTablaListada::Prof, &d.TablaProf, {"N\xBA", "Abrev"}},
      {TTablaListada::Grup, &d.TablaGrup, {"N\xBA", "Abrev"}},
      {TTablaListada::AsigProf, &d.TablaAsigProf, {"N\xBA", "Asig."}},
      {TTablaListada::Errores, &d.TablaErrores, {"N\xBA"}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(claves(ListadoTabla(c.tabla, Abierta(*c.cursor))), c.claves)
        << static_cast<int>(c.tabla);
  EXPECT_EQ(claves(ListadoSesiones("colocadas", *TablaDeInforme(d, "colocadas"))),
            (std::vector<std::string>{"N\xBA", "Asig."}));
  EXPECT_EQ(ListadoEstructura(0, d.Database).Claves, (std::vector<int>{0, 1}));
  EXPECT_EQ(ListadoConexiones(d.Database).Claves, (std::vector<int>{0, 1}));
  EXPECT_EQ(claves(ListadoInfoProfesores(false, Abierta(d.TablaInfoProf), 5, 6)).size(), 2u);
}

TEST_F(ListadosTest, TituloSinSaltoYAnchoMinimo) {
  plat::Cursor& t = datos_->TablaErrores;
  t.declareFields({{"TEXTO", "Texto~largo", false, 100},
                   {"TABLA", "Tabla", false, 20},
                   {"LINEA", "", false, 0},
                   {"ITEM", "Ite~m~s", false, 0}});
  EXPECT_EQ(Columnas(TTablaListada::Errores, t),
            "TEXTO:Textolargo:100,TABLA:Tabla:20,LINEA:LINEA:6,ITEM:Item~s:6");
  // A field of width 1 or 2 prints 3 wide; the incidents leave NASIG out.
  plat::TableSchema esquema{{plat::FieldDef::text("TEXTO", 2), plat::FieldDef::smallInt("NASIG")},
                            {}};
  ASSERT_TRUE(datos_->Database.createTable("inciden.dbf", esquema).ok());
  plat::Cursor inc(datos_->Database, "inciden.dbf");
  EXPECT_EQ(Columnas(TTablaListada::Incidencias, inc), "TEXTO:TEXTO:3");
}

TEST_F(ListadosTest, ListaDeTablaSigueOrdenYFiltro) {
  plat::Cursor& t = datos_->TablaAsig;
  Anade(t, {{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "ANA"}});
  Anade(t, {{"N", "2"}, {"ASIG", "LEN"}, {"GRUP", "1B"}, {"PROF", "LUIS"}});
  Anade(t, {{"N", "3"}, {"ASIG", "FIS"}, {"GRUP", "1A"}, {"PROF", "ANA"}});
  t.setFilter([](const plat::RecordView& r) { return r.field("GRUP").asString() == "1A"; });
  t.setFiltered(true);
  const TListado l = ListadoTabla(TTablaListada::Asig, t);
  EXPECT_EQ(l.Titulo, "Lista de asignaturas");
  ASSERT_EQ(l.Filas.size(), 2u);
  // The table's order is ASIG: FIS before MAT.
  EXPECT_EQ(l.Filas[0].Celdas[1], "FIS");
  EXPECT_EQ(l.Filas[1].Celdas[1], "MAT");
  EXPECT_EQ(l.Filas[1].Celdas[0], "1");
}

// The errors list prints what it shows: the rows it shows (no heading or section without a
// row of its own under it), each with the number it shows beside it, and only the message.
TEST_F(ListadosTest, ListaDeErroresComoSeVe) {
  plat::Cursor& t = datos_->TablaErrores;
  const std::vector<std::array<const char*, 4>> filas = {
      {"ERRORES:", "", "-1", "-1"},
      {"EN NOMBRES DE ASIGNATURAS", "NOMASG", "-1", "-1"},
      {"EN ASIGNATURAS", "ASIG", "-1", "-1"},
      {"Aula desconocida en l\xEDnea n\xBA 5", "ASIG", "4", "3"},
      {"EN ASIGNATURAS DE PROFESORES", "ASIGPROF", "-1", "-1"},
      {"EN GRUPOS ", "GRUPOS", "-1", "-1"},
      {"N\xBA 3 sin abreviatura", "GRUPOS", "2", "-1"},
      {"EN AULAS ", "AULAS", "-1", "-1"},
  };
  for (const auto& f : filas)
    Anade(t, {{"TEXTO", f[0]}, {"TABLA", f[1]}, {"LINEA", f[2]}, {"ITEM", f[3]}});
  const TListado l = ListadoTabla(TTablaListada::Errores, t);
  EXPECT_EQ(l.Titulo, "Errores");
  std::vector<std::string> titulos;
  for (const TColumnaListado& c : l.Columnas) titulos.push_back(c.Titulo);
  EXPECT_EQ(titulos, (std::vector<std::string>{"N\xBA", "TEXTO"}));
  std::vector<std::vector<std::string>> impresas;
  for (const TFilaListado& f : l.Filas) impresas.push_back(f.Celdas);
  EXPECT_EQ(impresas,
            (std::vector<std::vector<std::string>>{{"1", "ERRORES:"},
                                                   {"2", "EN ASIGNATURAS"},
                                                   {"3", "Aula desconocida en l\xEDnea n\xBA 5"},
                                                   {"4", "EN GRUPOS"},
                                                   {"5", "N\xBA 3 sin abreviatura"}}));
}

TEST_F(ListadosTest, EstructuraListaLasLineasDeCadaEntidad) {
  TDataMod& d = *datos_;
  Anade(d.TablaNomAsg, {{"ABREV", "MAT"}, {"NOMBRE", "Matem\xE1ticas"}});
  Anade(d.TablaAula, {{"ABREV", "A1"}, {"NOMBRE", "Aula uno"}});
  Anade(d.TablaAula, {{"ABREV", "A2"}, {"NOMBRE", "Aula dos"}});
  Anade(d.TablaGrup, {{"ABREV", "1A"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}});
  Anade(d.TablaAsig, {{"N", "7"},
                      {"ASIG", "MAT"},
                      {"GRUP", "1A"},
                      {"AULA0", "A1"},
                      {"AULA1", "A2"},
                      {"SESI", "2.2"},
                      {"NCONFLEX", "3"}});
  d.TablaAsig.close();

  const TListado aulas = ListadoEstructura(2, d.Database);
  EXPECT_EQ(aulas.Titulo, "Lista de aulas");
  EXPECT_TRUE(aulas.TitulosEnMaestro);
  EXPECT_EQ(Titulos(aulas), (std::vector<std::string>{"N\xBA", "Asig.", "Grupo", "Prof.", "Aula",
                                                      "NALUM", "N\xBAH", "Sesiones", "TIPO", "NCon",
                                                      "NCFlex", "NivCon", "SesionesCon"}));
  // A1 holds the line as its first room; A2 only as the second: it lists nothing.
  ASSERT_EQ(aulas.Filas.size(), 3u);
  EXPECT_TRUE(aulas.Filas[0].Maestro);
  EXPECT_EQ(aulas.Filas[0].Celdas, (std::vector<std::string>{"A1", "Aula uno"}));
  const std::vector<std::string>& linea = aulas.Filas[1].Celdas;
  EXPECT_EQ(linea[0], "7");
  EXPECT_EQ(linea[1], "Matem\xE1ticas");
  EXPECT_EQ(linea[4], "A1 A2   ");  // the rooms joined by one blank, empty ones too
  EXPECT_EQ(linea[7], "2.2");
  EXPECT_EQ(linea[10], "3");
  EXPECT_TRUE(aulas.Filas[2].Maestro);
  EXPECT_EQ(aulas.Filas[2].Celdas[0], "A2");
  EXPECT_EQ(aulas.Columnas[1].Puntos, 7);
  // Laid out, the subject's name keeps its small size and stands on the row's baseline.
  {
    MedidorFijo m;
    const TFuente fuente = FuenteInforme("Arial", 10);
    const TDocumentoInforme doc = MaquetaListado(aulas, {}, fuente, m);
    const TPrimitiva *nombre = nullptr, *numero = nullptr;
    for (const TPaginaInforme& pg : doc.Paginas)
      for (const TPrimitiva& e : pg.elementos) {
        if (e.texto == "Matem\xE1ticas") nombre = &e;
        if (e.texto == "7") numero = &e;
      }
    ASSERT_TRUE(nombre && numero);
    EXPECT_EQ(nombre->fuente.Tamano, 7);
    EXPECT_EQ(numero->fuente.Tamano, 10);
    EXPECT_DOUBLE_EQ(nombre->r.y + m.Ascenso(nombre->fuente),
                     numero->r.y + m.Ascenso(numero->fuente));
    EXPECT_LE(nombre->r.y + nombre->r.h, numero->r.y + numero->r.h + 1e-9);
  }

  const TListado grupos = ListadoEstructura(1, d.Database);
  ASSERT_EQ(grupos.Filas.size(), 2u);
  // An empty shift leaves its two blanks in front.
  EXPECT_EQ(grupos.Filas[0].Celdas[1], "  ESO  1  A");
  EXPECT_EQ(NombreGrupoEstructura("M", "BACH", "2", "B"), "M  BACH  2  B");
}

TEST_F(ListadosTest, ConexionesPorNconONconflexSegunElModelo) {
  TDataMod& d = *datos_;
  Anade(d.TablaConex, {{"ABREV", "001"}});
  Anade(d.TablaConex, {{"ABREV", "002"}});
  Anade(d.TablaAsig, {{"N", "1"}, {"ASIG", "MAT"}, {"NCON", "1"}});
  Anade(d.TablaAsig, {{"N", "2"}, {"ASIG", "LEN"}, {"NCON", "2"}});
  Anade(d.TablaAsig, {{"N", "3"}, {"ASIG", "FIS"}, {"NCONFLEX", "2"}, {"NIVELCON", "1"}});
  d.TablaAsig.close();
  d.TablaConex.close();
  Conexiones[2].Tipo = 1;

  const TListado l = ListadoConexiones(d.Database);
  EXPECT_EQ(l.Titulo, "Conexi\xF3nes");
  EXPECT_EQ(l.Producto, "Tavimero Q9");
  EXPECT_EQ(Titulos(l),
            (std::vector<std::string>{"N\xBA", "Asig", "Grup", "Prof", "Aula", "NALUM", "N\xBAH",
                                      "Sesiones", "TIPO", "Con", "ConFlex", "NivCon", "Sesiones"}));
  ASSERT_EQ(l.Filas.size(), 4u);
  EXPECT_EQ(l.Filas[0].Celdas, (std::vector<std::string>{"Conexi\xF3n n\xBA:", "001"}));
  EXPECT_EQ(l.Filas[1].Celdas[1], "MAT");
  // Connection 2 is flexible: its member is the line of NCONFLEX 2, not that of NCON 2.
  EXPECT_EQ(l.Filas[2].Celdas, (std::vector<std::string>{"Conexi\xF3n flexible n\xBA:", "002"}));
  EXPECT_EQ(l.Filas[3].Celdas[1], "FIS");
  EXPECT_EQ(l.Filas[3].Celdas[10], "2");

  // A number beyond the model's connections (a hand-edited table) is read as a normal
  // connection, never looked up past the model's table.
  Anade(d.TablaConex, {{"ABREV", "5000"}});
  d.TablaConex.close();
  const TListado fuera = ListadoConexiones(d.Database);
  ASSERT_EQ(fuera.Filas.size(), 5u);
  EXPECT_EQ(fuera.Filas[4].Celdas, (std::vector<std::string>{"Conexi\xF3n n\xBA:", "5000"}));

  // No connection in use: nothing listed.
  d.TablaConex.close();
  ASSERT_TRUE(d.VaciaTabla(d.TablaConex).ok());
  EXPECT_TRUE(ListadoConexiones(d.Database).Filas.empty());
}

TEST_F(ListadosTest, CuadroTitulosPorEjesYCeldaConLaTerceraEntidad) {
  struct Caso {
    char filas, columnas;
    const char* titulo;
    const char* celda;
  } casos[] = {
      {'P', 'G', "Cuadro de asignaturas por profesor y grupo", "MAT"},
      {'P', 'A', "Cuadro de grupos por profesor y asignatura", "1A"},
      {'G', 'P', "Cuadro de asignaturas por grupo y profesor", "MAT"},
      {'G', 'A', "Cuadro de profesores por grupo y asignatura", "ANA"},
      {'A', 'P', "Cuadro de grupos por asignatura y profesor", "1A"},
      {'A', 'G', "Cuadro de profesores por asignatura y grupo", "ANA"},
  };
  for (const Caso& c : casos) {
    TCuadroPGA q;
    q.EjeFilas = c.filas;
    q.EjeColumnas = c.columnas;
    q.Filas = {"F1", "F2"};
    q.Columnas = {"C1", "C2", "C3"};
    q.Celda = [](int r, int k, TLineaCuadro& l) {
      if (r != 1 || k != 2) return false;
      l = {"MAT", "1A", "ANA"};
      return true;
    };
    const TListado l = ListadoCuadroPGA(q);
    EXPECT_EQ(l.Titulo, c.titulo);
    EXPECT_EQ(Titulos(l), (std::vector<std::string>{"", "C1", "C2", "C3"}));
    ASSERT_EQ(l.Filas.size(), 2u);
    EXPECT_EQ(l.Filas[0].Celdas, (std::vector<std::string>{"F1", "", "", ""}));
    EXPECT_EQ(l.Filas[1].Celdas, (std::vector<std::string>{"F2", "", "", c.celda}));
  }
}

// The cross table read from the model: the axes' abbreviations in the orders given, an
// empty slot or one out of range an empty cell.
TEST_F(ListadosTest, CuadroDesdeElModelo) {
  const int ana = NuevaEntidad(Profesores, "ANA"), luis = NuevaEntidad(Profesores, "LUIS");
  const int g1 = NuevaEntidad(Grupos, "1A");
  const int mat = NuevoNomAsig("MAT");
  const int linea = NuevaLinea(mat, g1, luis, Ninguno);
  plat::setField(LineasAsig[linea].ASIG, "MAT");
  plat::setField(LineasAsig[linea].GRUP, "1A");
  plat::setField(LineasAsig[linea].PROF, "LUIS");
  const TCuadroPGA q = CuadroPGADelModelo('P', 'G', {luis, ana}, {g1}, [&](int r, int c) {
    if (r == 1 && c == 1) return linea;
    return r == 2 ? 99999 : static_cast<int>(Ninguno);
  });
  const TListado l = ListadoCuadroPGA(q);
  ASSERT_EQ(l.Filas.size(), 2u);
  EXPECT_EQ(l.Filas[0].Celdas, (std::vector<std::string>{"LUIS", "MAT"}));
  EXPECT_EQ(l.Filas[1].Celdas, (std::vector<std::string>{"ANA", ""}));
  EXPECT_EQ(l.Columnas[1].Titulo, "1A");
}

TEST_F(ListadosTest, ResumenImprimeHastaLaUltimaFilaConTexto) {
  const std::vector<double> anchos{40, 1, 30};
  TListado l = ListadoResumenPref(
      {{"Prof", "Pref", "Prohib"}, {"ANA", "3", "1"}, {"", "", ""}, {"LUIS", "2"}, {"", "9", ""}},
      anchos);
  EXPECT_EQ(l.Titulo, "Recuento de preferencias");
  EXPECT_EQ(Titulos(l), (std::vector<std::string>{"Prof", "Pref", "Prohib"}));
  EXPECT_DOUBLE_EQ(l.Columnas[1].AnchoPx, 3);
  ASSERT_EQ(l.Filas.size(), 3u);  // rows 1 to 3: the last ones without a first cell go
  EXPECT_EQ(l.Filas[2].Celdas, (std::vector<std::string>{"LUIS", "2", ""}));
  l = ListadoResumenPref({{"Prof", "Pref", "Prohib"}, {"", "", ""}}, anchos);
  EXPECT_TRUE(l.Filas.empty());
  EXPECT_EQ(l.Columnas.size(), 3u);
  // Centred as the grid shows its cells; the first column on every slice.
  for (const TColumnaListado& c : l.Columnas) EXPECT_EQ(c.Alineacion, TAlineacion::Centro);
  EXPECT_EQ(l.Claves, (std::vector<int>{0}));
}

TEST_F(ListadosTest, ListaDeSesionesConSusCatorceTitulos) {
  TraduceColumnas(*datos_);
  plat::Cursor* t = TablaDeInforme(*datos_, "fijas");
  ASSERT_TRUE(t);
  Anade(*t, {{"NUM", "4"}, {"ASIG", "MAT"}, {"PROFR", "LUIS"}, {"DIAHORA", "Lunes (1)"}});
  const TListado l = ListadoSesiones("fijas", *t);
  EXPECT_EQ(l.Titulo, "Sesiones fijadas");
  EXPECT_EQ(Titulos(l),
            (std::vector<std::string>{"N\xBA", "Asig.", "Prof.", "Prof.Reasig", "Grup.",
                                      "Grup.Reasig", "Aula", "AulaReasig", "Sesiones", "Tipo",
                                      "Conexi\xF3n", "ConFlex", "Nivel", "Dia (Hora)"}));
  ASSERT_EQ(l.Filas.size(), 1u);
  EXPECT_EQ(l.Filas[0].Celdas[0], "4");
  EXPECT_EQ(l.Filas[0].Celdas[3], "LUIS");
  EXPECT_EQ(l.Filas[0].Celdas[13], "Lunes (1)");
  for (const char* clave : {"sincolocar", "colocadas", "libres", "marcadas", "fijas", "nopref",
                            "noprohib", "noalter"}) {
    EXPECT_TRUE(EsListaSesionesImprimible(clave)) << clave;
    EXPECT_FALSE(ListadoSesiones(clave, *t).Titulo.empty()) << clave;
  }
  EXPECT_FALSE(EsListaSesionesImprimible("infoprof"));
}

TEST_F(ListadosTest, DisponibilidadSoloDeLosDiasYHorasDeLaSemana) {
  TraduceColumnas(*datos_);
  plat::Cursor& disp = Abierta(datos_->TablaProfDisp);
  TListado l = ListadoInfoProfesores(true, disp, 5, 6);
  EXPECT_EQ(l.Titulo, "Disponibilidad de horas de profesores");
  ASSERT_EQ(l.Columnas.size(), 3u + 30u);
  EXPECT_EQ(l.Columnas[2].Titulo, "Nombre");
  EXPECT_EQ(l.Columnas[2].Ancho, 20);  // never more than 20
  EXPECT_EQ(l.Columnas[3].Titulo, "L1");
  EXPECT_EQ(l.Columnas[8].Titulo, "L6");
  EXPECT_EQ(l.Columnas[9].Titulo, "M1");
  EXPECT_EQ(l.Columnas.back().Titulo, "V6");
  // Each hour as wide as its title needs.
  EXPECT_EQ(l.Columnas[3].Ancho, 3);
  EXPECT_EQ(l.Columnas[9].Ancho, 3);
  EXPECT_EQ(l.Columnas.back().Ancho, 3);
  // Seven days of ten hours: every column of them.
  const TListado semana = ListadoInfoProfesores(true, disp, 7, 10);
  EXPECT_EQ(semana.Columnas.size(), 3u + 70u);
  EXPECT_EQ(semana.Columnas[3 + 9].Titulo, "L10");
  EXPECT_EQ(semana.Columnas[3 + 9].Ancho, 4);
  EXPECT_EQ(semana.Columnas.back().Titulo, "D10");
  EXPECT_EQ(semana.Columnas.back().Ancho, 4);

  plat::Cursor& info = Abierta(datos_->TablaInfoProf);
  Anade(info, {{"NUM", "1"}, {"PROF", "ANA"}, {"NOMPROF", "Ana Mar\xEDn"}, {"PUESTAS", "12.5"}});
  l = ListadoInfoProfesores(false, info, 5, 6);
  EXPECT_EQ(l.Titulo, "Informe de horarios de profesores");
  ASSERT_EQ(l.Columnas.size(), 9u);
  EXPECT_EQ(l.Columnas[3].Titulo, "Puestas");
  EXPECT_EQ(l.Columnas[3].Ancho, 7);
  EXPECT_EQ(l.Columnas[8].Titulo, "Cumple Max/Min.Ses.Prof");
  ASSERT_EQ(l.Filas.size(), 1u);
  EXPECT_EQ(l.Filas[0].Celdas[3], "12.5");
}

TEST(MaquetaListado, PapelDaTamanoYOrientacion) {
  struct Caso {
    bool a3, apaisado;
    double ancho, alto;
  } casos[] = {{false, false, 210, 297},
               {false, true, 297, 210},
               {true, false, 297, 420},
               {true, true, 420, 297}};
  MedidorFijo m;
  TListado l;
  l.Columnas = {{"A", 3, 0, 0}};
  l.Filas = {{false, {"1"}}};
  for (const Caso& c : casos) {
    const TDocumentoInforme d = MaquetaListado(l, {c.a3, c.apaisado}, FuenteInforme("Arial", 8), m);
    EXPECT_DOUBLE_EQ(d.AnchoMm, c.ancho);
    EXPECT_DOUBLE_EQ(d.AltoMm, c.alto);
    EXPECT_EQ(d.Paginas.size(), 1u);
  }
}

// A list without rows has no page at all, however many slices its columns need: the
// print command tells the user instead of previewing headers.
TEST(MaquetaListado, SinFilasNoHayPaginas) {
  MedidorFijo m;
  TListado l;
  for (int k = 0; k < 40; ++k) l.Columnas.push_back({"C" + std::to_string(k), 10, 0, 0});
  l.Claves = {0};
  EXPECT_TRUE(MaquetaListado(l, {}, FuenteInforme("Arial", 8), m).Paginas.empty());
}

// A title is cut to its column, leaving room before the next column: no two titles
// touch or overlap ("HorasSesiones").
TEST(MaquetaListado, TitulosCortadosASuColumna) {
  MedidorFijo m;  // "O" and every character 8 pixels wide
  TListado l;
  l.Columnas = {{"Horas", 3, 0, 0},
                {"Sesiones", 8, 0, 0},
                {"NivelConFlex", 4, 0, 0},
                {"Curso", 3, 0, 0},
                {"PR1", 4, 0, 0}};
  l.Filas = {{false, {"12345", "2 1 1", "3", "1", "ANA"}}};
  const TDocumentoInforme d = MaquetaListado(l, {}, FuenteInforme("Arial", 8), m);
  ASSERT_EQ(d.Paginas.size(), 1u);
  // The titles' line: the primitives at the height of "PR1".
  double y = -1;
  for (const TPrimitiva& p : d.Paginas[0].elementos)
    if (p.texto == "PR1") y = p.r.y;
  ASSERT_GE(y, 0);
  std::vector<const TPrimitiva*> v;
  for (const TPrimitiva& p : d.Paginas[0].elementos)
    if (p.tipo == TPrimitiva::Texto && p.r.y == y) v.push_back(&p);
  ASSERT_EQ(v.size(), 5u);
  for (std::size_t k = 0; k < v.size(); ++k) {
    const double fin = v[k]->r.x + m.Ancho(v[k]->fuente, v[k]->texto);
    EXPECT_LE(fin, v[k]->r.x + v[k]->r.w) << v[k]->texto;
    if (k + 1 < v.size()) {
      EXPECT_LE(fin + 2, v[k + 1]->r.x) << v[k]->texto;
    }
  }
  bool corto = false;
  for (const TPrimitiva& p : d.Paginas[0].elementos) corto = corto || p.texto == "Ho";
  EXPECT_TRUE(corto);
}

// Columns in slices: every slice repeats the key columns (the row's number and its first
// identifying field), in column order; every other column prints once.
TEST(MaquetaListado, TramosRepitenLasColumnasClave) {
  MedidorFijo m;
  TListado l;
  for (int k = 0; k < 30; ++k) l.Columnas.push_back({"T" + std::to_string(k), 10, 0, 0});
  l.Claves = {0, 2};
  for (int r = 0; r < 3; ++r) {
    TFilaListado f;
    for (int k = 0; k < 30; ++k)
      f.Celdas.push_back("f" + std::to_string(r) + "c" + std::to_string(k));
    l.Filas.push_back(f);
  }
  const TDocumentoInforme d = MaquetaListado(l, {}, FuenteInforme("Arial", 8), m);
  const auto tramos = TramosColumnas(l, d.AnchoUtil(), 8);
  ASSERT_GT(tramos.size(), 2u);
  std::map<int, int> veces;
  for (const auto& t : tramos) {
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_NE(std::find(t.begin(), t.end(), 0), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), 2), t.end());
    for (int k : t) ++veces[k];
  }
  for (int k = 0; k < 30; ++k)
    EXPECT_EQ(veces[k], k == 0 || k == 2 ? static_cast<int>(tramos.size()) : 1) << k;
  // On paper: one page a slice, each with every row's key cells beside its other cells.
  ASSERT_EQ(d.Paginas.size(), tramos.size());
  for (const TPaginaInforme& p : d.Paginas) {
    std::map<std::string, int> vistos;
    for (const TPrimitiva& e : p.elementos) ++vistos[e.texto];
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(vistos["f" + std::to_string(r) + "c0"], 1);
      EXPECT_EQ(vistos["f" + std::to_string(r) + "c2"], 1);
    }
    EXPECT_EQ(vistos["T0"], 1);
    EXPECT_EQ(vistos["T2"], 1);
  }
}

// A table's list whose fields are wider than the page narrows its columns to what they
// hold before it slices them: the subject names print on one page. Columns that fit keep
// their widths, and a list that does not ask for it keeps them too.
TEST(MaquetaListado, ColumnasEstrechadasAntesDeCortar) {
  MedidorFijo m;  // every character 8 pixels wide; A4 upright holds 718 pixels
  struct Caso {
    const char* nombre;
    std::vector<int> anchos;
    bool estrecha;
    std::size_t paginas;
    std::vector<double> izquierdas;  // of the cells of the first row
  } casos[] = {
      {"ancha", {10, 11, 4, 8, 40, 10, 11}, true, 1, {5, 29, 53, 85, 149, 317, 357}},
      {"ancha sin estrechar", {10, 11, 4, 8, 40, 10, 11}, false, 2, {}},
      {"cabe", {10, 6, 4, 8, 20}, true, 1, {5, 85, 133, 165, 229}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TListado l;
    const char* titulos[] = {"N\xBA", "N2", "Abrev", "Abrev.larga", "Nombre", "Pond.", "Activ."};
    for (std::size_t k = 0; k < c.anchos.size(); ++k)
      l.Columnas.push_back({titulos[k], c.anchos[k], 0, 0});
    l.Claves = {0, 2};
    l.EstrechaColumnas = c.estrecha;
    const char* celdas[] = {"31", "0", "MAT", "MATEMAT", "Matem\xE1ticas aplicadas    ", "1", "0"};
    for (int r = 0; r < 31; ++r) {
      TFilaListado f;
      for (std::size_t k = 0; k < c.anchos.size(); ++k) f.Celdas.push_back(celdas[k]);
      l.Filas.push_back(f);
    }
    l.Filas[0].Celdas[0] = "1";
    const TDocumentoInforme d = MaquetaListado(l, {}, FuenteInforme("Arial", 8), m);
    ASSERT_EQ(d.Paginas.size(), c.paginas);
    if (c.izquierdas.empty()) continue;
    // The first row: the cells on the line of its number "1", the leftmost "1".
    const TPrimitiva* uno = nullptr;
    for (const TPrimitiva& p : d.Paginas[0].elementos)
      if (p.texto == "1" && (!uno || p.r.x < uno->r.x)) uno = &p;
    ASSERT_TRUE(uno);
    std::vector<double> x;
    for (const TPrimitiva& p : d.Paginas[0].elementos)
      if (p.tipo == TPrimitiva::Texto && p.r.y == uno->r.y) x.push_back(p.r.x);
    std::sort(x.begin(), x.end());
    ASSERT_EQ(x.size(), c.izquierdas.size());
    for (std::size_t k = 0; k < x.size(); ++k)
      EXPECT_DOUBLE_EQ(x[k] - x[0], c.izquierdas[k] - c.izquierdas[0]) << k;
  }
}

// No page ends on a heading of the structure or connection report: a heading and its
// titles go over to the next page with their first line.
TEST(MaquetaListado, CabeceraDeMaestroConSuPrimeraLinea) {
  MedidorFijo m;
  TListado l;
  l.TitulosEnMaestro = true;
  l.Columnas = {{"N", 4, 0, 0}, {"Asig", 10, 0, 0}};
  for (int i = 0; i < 80; ++i) {
    l.Filas.push_back({true, {"P" + std::to_string(i), "Nombre"}});
    for (int k = 0; k <= i % 3; ++k)
      l.Filas.push_back({false, {"d" + std::to_string(i) + "-" + std::to_string(k), "x"}});
  }
  const TDocumentoInforme d = MaquetaListado(l, {}, FuenteInforme("Arial", 8), m);
  ASSERT_GT(d.Paginas.size(), 3u);
  for (std::size_t k = 0; k < d.Paginas.size(); ++k) {
    double maestro = -1, linea = -1;
    for (const TPrimitiva& e : d.Paginas[k].elementos) {
      if (e.texto.size() > 1 && e.texto[0] == 'P' &&
          std::isdigit(static_cast<unsigned char>(e.texto[1])))
        maestro = std::max(maestro, e.r.y);
      if (e.texto.size() > 1 && e.texto[0] == 'd') linea = std::max(linea, e.r.y);
    }
    EXPECT_GT(linea, maestro) << "page " << k + 1;
  }
}

TEST(MaquetaListado, FilasEnPaginasConCabeceraYTabla) {
  MedidorFijo m;
  TListado l;
  l.Titulo = "Lista";
  l.Centro = "IES Uno";
  l.Columnas = {{"Uno", 4, 0, 0}, {"Dos", 6, 0, 0}};
  for (int i = 0; i < 200; ++i) l.Filas.push_back({false, {std::to_string(i), "x"}});
  const TDocumentoInforme d = MaquetaListado(l, {}, FuenteInforme("Arial", 8), m);
  ASSERT_GT(d.Paginas.size(), 2u);
  int filas = 0;
  for (const TPaginaInforme& p : d.Paginas) {
    int titulos = 0;
    for (const TPrimitiva& e : p.elementos) {
      if (e.texto == "Lista" || e.texto == "IES Uno" || e.texto == "Dos") ++titulos;
      if (e.texto == "x") ++filas;
      EXPECT_LE(e.r.y + e.r.h, d.AltoPx() + 1e-6);
    }
    EXPECT_EQ(titulos, 3);  // every page has the header with the column titles
  }
  EXPECT_EQ(filas, 200);
  ASSERT_EQ(d.Tablas.size(), 1u);
  EXPECT_EQ(d.Tablas[0].filas.size(), 201u);
  EXPECT_EQ(d.Tablas[0].filas[0], (std::vector<std::string>{"Uno", "Dos"}));
}

// A cross table of 2,000 subject-name columns never runs past the page: its columns go
// in slices, each repeating the row labels, and every column prints once.
TEST(MaquetaListado, ColumnasDeMasEnTramosSinSalirDeLaPagina) {
  MedidorFijo m;
  TCuadroPGA q;
  q.EjeFilas = 'G';
  q.EjeColumnas = 'A';
  q.Filas = {"1A", "1B", "1C"};
  for (int k = 0; k < 2000; ++k) q.Columnas.push_back("A" + std::to_string(k));
  q.Celda = [](int r, int k, TLineaCuadro& l) {
    l = {"X", "Y", "P" + std::to_string(k)};
    return r == 1;
  };
  const TListado l = ListadoCuadroPGA(q);
  const TDocumentoInforme d = MaquetaListado(l, {false, true}, FuenteInforme("Arial", 8), m);
  std::map<std::string, int> vistos;
  int etiquetasFila = 0;
  for (const TPaginaInforme& p : d.Paginas)
    for (const TPrimitiva& e : p.elementos) {
      EXPECT_LE(e.r.x + e.r.w, d.AnchoPx() - MmAPixeles(d.MargenDerMm) + 1e-6) << e.texto;
      if (e.texto.rfind("P", 0) == 0) ++vistos[e.texto];
      if (e.texto == "1B") ++etiquetasFila;
    }
  EXPECT_EQ(vistos.size(), 2000u);
  for (const auto& [texto, n] : vistos) EXPECT_EQ(n, 1) << texto;
  const auto tramos = TramosColumnas(l, d.AnchoUtil(), 8);
  EXPECT_GT(tramos.size(), 1u);
  EXPECT_EQ(etiquetasFila, static_cast<int>(tramos.size()));
  for (const auto& t : tramos) EXPECT_EQ(t.front(), 0);
}

TEST(EleccionImpresion, TablaDeReglas) {
  using I = TInformeElegido;
  const auto D = TPanelImpresion::Datos;
  const auto S = TPanelImpresion::Soluc;
  const auto N = TPanelImpresion::Ninguno;
  struct Caso {
    bool incidencias;
    TPanelImpresion panel;
    bool errores;
    Pestana datos;
    const char* soluc;
    const char* otros;
    I informe;
    bool refresca;
  } casos[] = {
      {true, S, false, Pestana::Ninguna, "TabProfe", "", I::Listas, true},
      {true, N, false, Pestana::Ninguna, "", "", I::Listas, true},
      {false, D, true, Pestana::Depart, "", "", I::Listas, true},
      {false, D, false, Pestana::Conex, "", "", I::ConexPrint, false},
      {false, D, false, Pestana::NomAsg, "", "", I::Listas, false},
      {false, D, false, Pestana::Asig, "", "", I::Listas, false},
      {false, D, false, Pestana::AsigProf, "", "", I::Listas, false},
      {false, D, false, Pestana::Profes, "", "", I::PreguntaEstructura, false},
      {false, D, false, Pestana::Grupos, "", "", I::PreguntaEstructura, false},
      {false, D, false, Pestana::Aulas, "", "", I::PreguntaEstructura, false},
      {false, D, false, Pestana::ResPref, "", "", I::ResumenPref, false},
      {false, D, false, Pestana::PGA, "", "", I::CuadroPGA, false},
      {false, D, false, Pestana::Depart, "", "", I::Nada, false},
      {false, D, false, Pestana::Coment, "", "", I::Nada, false},
      {false, S, false, Pestana::Ninguna, "TabGrupo", "", I::Horario, false},
      {false, S, false, Pestana::Ninguna, "TabAulas", "", I::Horarios, false},
      {false, S, false, Pestana::Ninguna, "TabColocadas", "TabProfDisp", I::ListaSesiones, false},
      {false, S, false, Pestana::Ninguna, "TabOtros", "TabNoAlter", I::ListaSesiones, false},
      {false, S, false, Pestana::Ninguna, "TabComent", "TabMarcadas", I::ListaSesiones, false},
      {false, S, false, Pestana::Ninguna, "TabOtros", "TabInfHorProf", I::InfoProfesores, false},
      {false, S, false, Pestana::Ninguna, "TabComent", "TabProfDisp", I::InfoProfesores, false},
      {false, S, true, Pestana::Asig, "TabOtros", "", I::Nada, false},
      {false, N, true, Pestana::Asig, "TabProfe", "TabFijas", I::Nada, false},
  };
  for (const Caso& c : casos) {
    TEstadoImpresion e;
    e.IncidenciasActivas = c.incidencias;
    e.Panel = c.panel;
    e.ErroresConFoco = c.errores;
    e.PestanaDatos = c.datos;
    e.PestanaSoluc = c.soluc;
    e.PestanaOtros = c.otros;
    const TEleccionImpresion r = EligeImpresion(e);
    EXPECT_EQ(r.Informe, c.informe)
        << c.soluc << " " << c.otros << " " << static_cast<int>(c.datos);
    EXPECT_EQ(r.RefrescaLaterales, c.refresca);
  }
}

}  // namespace
