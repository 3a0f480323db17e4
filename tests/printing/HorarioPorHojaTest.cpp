// One timetable per block over the small school: what each page holds, read from the
// laid-out primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EscuelaImpresion.h"
#include "solution/TextoCelda.h"

using namespace impresion_prueba;

TEST_F(HorarioPorHojaTest, TituloCabecerasYHoras) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  const TDocumentoInforme d = Grupos1A(c);
  ASSERT_EQ(d.Paginas.size(), 1u);
  ASSERT_EQ(Textos(d, "Tavimero Q10").size(), 1u);
  ASSERT_EQ(Textos(d, "IES Prueba").size(), 1u);
  EXPECT_DOUBLE_EQ(Textos(d, "IES Prueba")[0]->r.x, kMargen + 112);
  ASSERT_EQ(Textos(d, "HORARIO - GRUPO").size(), 1u);
  ASSERT_EQ(Textos(d, "P.: 1").size(), 1u);
  EXPECT_DOUBLE_EQ(Textos(d, "P.: 1")[0]->r.x, kMargen + 368);
  ASSERT_EQ(Textos(d, "N\xBA 1").size(), 1u);
  // Day headers: the column is 96 wide, the first column 20 (hour labels "1".."4").
  const auto lunes = Textos(d, " Lunes");
  ASSERT_EQ(lunes.size(), 1u);
  EXPECT_DOUBLE_EQ(lunes[0]->r.x, kMargen + 20 + 2);
  EXPECT_DOUBLE_EQ(lunes[0]->r.y, kMargen + 0.2 * 16 + 70);
  EXPECT_EQ(lunes[0]->fondo, ColorGrisCabecera);
  EXPECT_TRUE(lunes[0]->opaco);
  // A name wider than the column less 3 pixels is cut: 15 characters (90 pixels).
  EXPECT_EQ(Textos(d, " Miercolesmierc").size(), 1u);
  for (const char* h : {" 1", " 2", " 3", " 4"}) EXPECT_EQ(Textos(d, h).size(), 1u) << h;
  // Rows start under the title band (16 x 1.5 + 70 = 94) and are 2 x 24 + 4 high.
  EXPECT_DOUBLE_EQ(Textos(d, " 1")[0]->r.y, kMargen + 94 + 2);
  EXPECT_DOUBLE_EQ(Textos(d, " 2")[0]->r.y, kMargen + 94 + 52 + 2);
}

TEST_F(HorarioPorHojaTest, ElementosEnSuRectanguloYColorDeAsignatura) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  c.VerColor = 1;
  c.Borrador = 0;
  const TDocumentoInforme d = Grupos1A(c);
  const auto mats = Textos(d, "MAT");
  ASSERT_EQ(mats.size(), 1u);
  // Day 0, sub-row 0: x = 0 x 96 + 20, y = 4; the entry's rectangle (4, 4, 44, 20).
  EXPECT_DOUBLE_EQ(mats[0]->r.x, kMargen + 20 + 7 + 4);
  EXPECT_DOUBLE_EQ(mats[0]->r.y, kMargen + 94 + 4 + 4);
  EXPECT_DOUBLE_EQ(mats[0]->r.w, 40);
  EXPECT_EQ(mats[0]->fuente.Color, 0xFFFFFF);
  ASSERT_EQ(Textos(d, "ANA").size(), 1u);
  EXPECT_DOUBLE_EQ(Textos(d, "ANA")[0]->r.x, kMargen + 20 + 7 + 48);
  bool cajaRoja = false;
  for (const TPrimitiva& p : d.Paginas[0].elementos)
    if (p.tipo == TPrimitiva::Caja && p.colorBrocha == 0x0000FF) cajaRoja = true;
  EXPECT_TRUE(cajaRoja);

  c.Borrador = 1;
  const TDocumentoInforme b = Grupos1A(c);
  EXPECT_EQ(Textos(b, "MAT")[0]->fuente.Color, ColorNegro);
  EXPECT_EQ(Textos(b, " Lunes")[0]->fondo, ColorBlanco);
  for (const TPrimitiva& p : b.Paginas[0].elementos) {
    if (p.tipo == TPrimitiva::Caja) {
      EXPECT_EQ(p.colorBrocha, ColorBlanco);
    }
  }
}

TEST_F(HorarioPorHojaTest, SesionDeDosHorasUnaVezConLaCeldaAbierta) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  const TDocumentoInforme d = Grupos1A(c);
  ASSERT_EQ(Textos(d, "LEN").size(), 1u);
  // Frames of Tuesday (x = 96 + 20 + 2): open below in hour 2, open above in hour 3.
  std::vector<const TPrimitiva*> marcos;
  for (const TPrimitiva& p : d.Paginas[0].elementos)
    if (p.tipo == TPrimitiva::Texto && p.marcos && std::abs(p.r.x - (kMargen + 118)) < 1e-9)
      marcos.push_back(&p);
  ASSERT_EQ(marcos.size(), 4u);
  EXPECT_EQ(marcos[0]->marcos, MarcoTodos);
  EXPECT_EQ(marcos[1]->marcos, MarcoTodos & ~MarcoAbajo);
  EXPECT_EQ(marcos[2]->marcos, MarcoTodos & ~MarcoArriba);
  EXPECT_DOUBLE_EQ(marcos[2]->r.y, kMargen + 94 + 2 * 52 - 5);
  EXPECT_EQ(marcos[3]->marcos, MarcoTodos);

  // Written in every cell it covers with the layout's repetition, and always for rooms.
  c.RepetirEnCeldas = 1;
  EXPECT_EQ(Textos(Grupos1A(c), "LEN").size(), 2u);
  c.RepetirEnCeldas = 0;
  sel.Abreviaturas = ",A1,";
  const TDocumentoInforme aula =
      InformeHorarioPorHoja(3, ConfigCeldas[ConfigAula], sel, {Reg("A1")}, "A1", medidor);
  EXPECT_EQ(Textos(aula, "LEN").size(), 2u);
}

// Two sessions of one line side by side are two blocks: each is written in its frame, as
// the screen shows them.
TEST_F(HorarioPorHojaTest, DosSesionesSeguidasDeUnaLineaSeEscribenLasDos) {
  Colocada(Sesiones[pMat].Linea, Slot(0, 1));
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  EXPECT_EQ(Textos(Grupos1A(c), "MAT").size(), 2u);
  sel.Abreviaturas = ",ANA,";
  EXPECT_EQ(Textos(InformeHorarioPorHoja(1, ConfigCeldas[ConfigProf], sel, RegistrosProfes(), "ANA",
                                         medidor),
                   "MAT")
                .size(),
            3u);  // with 1B's on Wednesday
}

TEST_F(HorarioPorHojaTest, CeldasAjustadasTextoLibreComentarioYLista) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  c.AjustarCeldas = 1;
  c.AnadirComentarios = 1;
  c.AnadirLista = 1;
  const TDocumentoInforme d = Grupos1A(c);
  // One session a cell at most: every row is one line (24 + 4) high.
  EXPECT_DOUBLE_EQ(Textos(d, " 2")[0]->r.y, kMargen + 94 + 28 + 2);
  ASSERT_EQ(Textos(d, "Tutoria").size(), 1u);
  EXPECT_DOUBLE_EQ(Textos(d, "Tutoria")[0]->r.x, kMargen + 2 * 96 + 20 + 5);
  // Only one sub-row: the second line of the free text does not show.
  EXPECT_TRUE(Textos(d, "libre").empty());
  const auto coment = Textos(d, "Salida el viernes");
  ASSERT_EQ(coment.size(), 1u);
  EXPECT_TRUE(coment[0]->ajusta);
  EXPECT_DOUBLE_EQ(coment[0]->r.y, kMargen + 94 + 4 * 28 + 2);
  // The subject list: abbreviation, name, no group for a group, the teacher's name.
  ASSERT_EQ(Textos(d, "Matematicas").size(), 1u);
  ASSERT_EQ(Textos(d, "Lengua").size(), 1u);
  EXPECT_DOUBLE_EQ(Textos(d, "Matematicas")[0]->r.x, kMargen + 6 * 6);
  EXPECT_EQ(Textos(d, "LUIS").size(), 2u);  // the cell's Pr4 and the list's name
}

TEST_F(HorarioPorHojaTest, FiltrosPorPrecedencia) {
  TConfigCelda& c = ConfigCeldas[ConfigProf];
  struct Caso {
    bool actual;
    int desde, hasta;
    const char* abrev;
    const char* depart;
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {false, 0, 0, "", "", {"ANA", "LUIS"}},  // "*" never printed
      {false, 3, 3, ",ANA,", "", {"LUIS"}},    // the "*" record counts
      {false, 3, 0, ",ANA,", "", {"ANA"}},     // one bound 0: the list applies
      {true, 1, 3, ",LUIS,", "", {"ANA"}},     // current only wins
      {false, 0, 0, "", "ciencias", {"ANA"}},  // department, case ignored
      {false, 0, 0, ",AN,", "", {}},           // whole abbreviations only
  };
  for (const Caso& k : casos) {
    sel = {};
    sel.SoloHorarioActual = k.actual;
    sel.Desde = k.desde;
    sel.Hasta = k.hasta;
    sel.Abreviaturas = k.abrev;
    sel.Departamento = k.depart;
    const TDocumentoInforme d = InformeHorarioPorHoja(1, c, sel, RegistrosProfes(), "ANA", medidor);
    EXPECT_EQ(Impresos(d), k.esperado) << k.desde << " " << k.abrev << " " << k.depart;
  }
  // The department applies to teachers only.
  sel = {};
  sel.Departamento = "Ciencias";
  EXPECT_EQ(Impresos(InformeHorarioPorHoja(2, ConfigCeldas[ConfigGrupo], sel, RegistrosGrupos(),
                                           "1A", medidor))
                .size(),
            2u);
}

TEST_F(HorarioPorHojaTest, RegistroQueElModeloNoTieneSaleVacio) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  const TDocumentoInforme d = InformeHorarioPorHoja(2, c, sel, {Reg("ZZ"), Reg("1*")}, "", medidor);
  EXPECT_EQ(Impresos(d), (std::vector<std::string>{"ZZ", "1*"}));
  EXPECT_TRUE(Textos(d, "MAT").empty());
  EXPECT_EQ(Textos(d, " Lunes").size(), 2u);
}

TEST_F(HorarioPorHojaTest, HorasFueraDeRangoSeRecortanYGuardan) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  struct Caso {
    int primera, ultima, p, u;
  };
  for (const Caso& k : {Caso{3, 9, 3, 4}, Caso{0, 2, 1, 2}, Caso{4, 2, 2, 2}, Caso{7, 8, 4, 4},
                        Caso{-5, -1, 1, 1}}) {
    c.PrimeraHora = k.primera;
    c.UltimaHora = k.ultima;
    const TDocumentoInforme d = Grupos1A(c);
    EXPECT_EQ(c.PrimeraHora, k.p) << k.primera << ".." << k.ultima;
    EXPECT_EQ(c.UltimaHora, k.u);
    EXPECT_EQ(Textos(d, " " + std::to_string(k.p)).size(), 1u);
  }
}

TEST_F(HorarioPorHojaTest, UnoPorHojaEmpiezaPaginaNueva) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  c.UnoPorHoja = 0;
  EXPECT_EQ(InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "", medidor).Paginas.size(), 1u);
  c.UnoPorHoja = 1;
  const TDocumentoInforme d = InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "", medidor);
  ASSERT_EQ(d.Paginas.size(), 2u);
  EXPECT_EQ(Textos(d, "P.: 2", 1).size(), 1u);
  sel.Columnas = 2;
  const TDocumentoInforme dos = InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "", medidor);
  EXPECT_EQ(dos.Paginas.size(), 1u);
}

// A cell of two sessions lists them as the screen's cell does: round the ring from its
// head, not by piece number. Here the ring runs 1B's piece, VAL, REL while REL's piece
// has the lower number.
TEST_F(HorarioPorHojaTest, SesionesDeUnaCeldaEnElOrdenDeLaPantalla) {
  const int val = NomAsig("VAL"), rel = NomAsig("REL");
  const int otro = Colocada(LineaDirecta(mat, g1b, luis, a1), Slot(0, 2));
  const int pRel = Colocada(LineaDirecta(rel, g1a, ana, a1), Slot(0, 2));
  const int pVal = Colocada(LineaDirecta(val, g1a, luis, a1), Slot(0, 2));
  ASSERT_LT(pRel, pVal);
  Anillo({otro, pVal, pRel});
  // The screen's walk of that cell.
  TTablaDia dia;
  LlenaTablaDia(Grupos, g1a, 0, dia);
  std::vector<int> pantalla;
  RecorreCelda(dia, 4, Slot(0, 2), [&](int p) {
    if (GrupoEfectivo(p) == g1a) pantalla.push_back(p);
    return TPasoCelda::Sigue;
  });
  ASSERT_EQ(pantalla, (std::vector<int>{pVal, pRel}));

  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  const TDocumentoInforme d = Grupos1A(c);
  ASSERT_EQ(Textos(d, "VAL").size(), 1u);
  ASSERT_EQ(Textos(d, "REL").size(), 1u);
  EXPECT_LT(Textos(d, "VAL")[0]->r.y, Textos(d, "REL")[0]->r.y);
  // The cell's text in the table formats in the same order.
  bool hallada = false;
  for (const auto& fila : d.Tablas[0].filas)
    if (fila.size() > 1 && fila[1].find("VAL") != std::string::npos) {
      hallada = true;
      EXPECT_LT(fila[1].find("VAL"), fila[1].find("REL")) << fila[1];
    }
  EXPECT_TRUE(hallada);
}

// The subject list leaves a piece out when a listed one has its line, or its subject with
// the listed piece's own teacher and group fields (reassigned, chosen, assigned) all
// equal to its teacher and group; two lines of one subject, teacher and group whose
// pieces carry no such fields list two rows.
TEST_F(HorarioPorHojaTest, ListaDeAsignaturasComparaLosCamposDeLaPiezaListada) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  c.AnadirLista = 1;
  // A second line MAT / 1A / ANA beside the school's one.
  Colocada(LineaDirecta(mat, g1a, ana, a1), Slot(1, 0));
  struct Caso {
    bool camposDeLaListada;
    std::size_t filas;
  };
  for (const Caso& k : {Caso{false, 2}, Caso{true, 1}}) {
    TSesion& listada = Sesiones[pMat];
    listada.ProfesorReasignado = listada.ProfesorElegido = k.camposDeLaListada ? ana : Ninguno;
    listada.GrupoReasignado = k.camposDeLaListada ? g1a : Ninguno;
    const TDocumentoInforme d = Grupos1A(c);
    EXPECT_EQ(Textos(d, "Matematicas").size(), k.filas) << k.camposDeLaListada;
    EXPECT_EQ(Textos(d, "Lengua").size(), 1u);  // one line, two pieces: one row
  }
}

// The department typed in the dialog matches whatever its case and accents.
TEST_F(HorarioPorHojaTest, DepartamentoSinCasoNiAcentos) {
  plat::setField(Profesores[ana].TEXTO, "Matem\xE1ticas");
  std::vector<TRegistroHorario> regs = RegistrosProfes();
  regs[0].Depart = "Matem\xE1ticas";
  for (const char* escrito : {"matematicas", "MATEM\xC1TICAS", " Matem\xE1ticas ", "Matematicas"}) {
    sel = {};
    sel.Departamento = escrito;
    EXPECT_EQ(Impresos(InformeHorarioPorHoja(1, ConfigCeldas[ConfigProf], sel, regs, "", medidor)),
              (std::vector<std::string>{"ANA"}))
        << escrito;
    EXPECT_TRUE(DepartamentoConProfesores(escrito)) << escrito;
  }
  EXPECT_FALSE(DepartamentoConProfesores("Musica"));
}

// The dialog offers the departments of the table and those the teachers name, once each.
TEST_F(HorarioPorHojaTest, DepartamentosDeLaTablaYDeLosProfesores) {
  EXPECT_EQ(DepartamentosSeleccion({"Musica", "ciencias ", "", "M\xFAsica"}),
            (std::vector<std::string>{"ciencias", "Letras", "Musica"}));
  EXPECT_EQ(DepartamentosSeleccion({}), (std::vector<std::string>{"Ciencias", "Letras"}));
}

TEST(MismoDepartamento, CasoAcentosYBlancos) {
  struct Caso {
    const char *a, *b;
    bool igual;
  };
  for (const Caso& k :
       {Caso{"Matem\xE1ticas", "matematicas", true},
        Caso{"Educaci\xF3n F\xEDsica", "EDUCACION FISICA", true},
        Caso{"Ingl\xE9s", "  ingl\xC9s ", true}, Caso{"Espa\xF1ol", "ESPANOL", true},
        Caso{"Lengua", "Lenguas", false}, Caso{"Fisica", "Quimica", false}, Caso{"", "", true},
        Caso{"Arte", "", false}})
    EXPECT_EQ(MismoDepartamento(k.a, k.b), k.igual) << k.a << " / " << k.b;
}

// The width a timetable takes bounds everything it prints, with and without the subject
// list; the page's columns are refused when one such timetable does not fit in each, and
// one column when the timetable would run past the paper's edge.
TEST_F(HorarioPorHojaTest, ColumnasQueNoCabenRechazadas) {
  TConfigCelda& c = ConfigCeldas[ConfigGrupo];
  for (const uint8_t lista : {uint8_t{0}, uint8_t{1}}) {
    c.AnadirLista = lista;
    const double ancho = AnchoHorarioPorHoja(c, medidor);
    // Hour column 20 and three days of 96; the page number at 368, "P.: 0000" 48 wide
    // and 2 more; the list 72 letters "O" of 6.
    EXPECT_DOUBLE_EQ(ancho, lista ? 432 : 418);
    const TDocumentoInforme d = InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "", medidor);
    double derecha = 0;
    for (const TPaginaInforme& p : d.Paginas)
      for (const TPrimitiva& e : p.elementos) derecha = std::max(derecha, e.r.x + e.r.w);
    EXPECT_LE(derecha, kMargen + ancho + 1e-9);
    EXPECT_GT(derecha, kMargen + ancho - 1);
  }
  c.AnadirLista = 0;
  struct Caso {
    double ancho;
    int columnas;
    const char* mensaje;  // empty: accepted
  };
  for (const Caso& k : {
           Caso{210, 1, ""},
           // One timetable may run into the right margin, not past the paper's edge.
           Caso{121, 1, ""},
           Caso{120, 1,
                "El horario no cabe en el papel: necesita 111 mm de ancho y el papel tiene 110 mm "
                "desde el margen izquierdo."},
           Caso{105, 1,
                "El horario no cabe en el papel: necesita 111 mm de ancho y el papel tiene 95 mm "
                "desde el margen izquierdo."},
           Caso{210, 2,
                "Los horarios no caben uno al lado del otro en 2 columnas: cada horario necesita "
                "111 mm de ancho y cada columna tiene 95 mm."},
           Caso{297, 2, ""},
           Caso{297, 3,
                "Los horarios no caben uno al lado del otro en 3 columnas: cada horario necesita "
                "111 mm de ancho y cada columna tiene 92 mm."},
       }) {
    sel.Ancho = k.ancho;
    sel.Columnas = k.columnas;
    EXPECT_EQ(CompruebaColumnas(sel, c, medidor), k.mensaje) << k.ancho << " " << k.columnas;
  }
  // With the subject list: when only the list is too wide the message names it; when the
  // timetable itself is, the timetable.
  c.AnadirLista = 1;
  for (const Caso& k : {
           Caso{125, 1, ""},
           Caso{123, 1,
                "La lista de asignaturas no cabe en el papel: necesita 115 mm de ancho y el "
                "papel tiene 113 mm desde el margen izquierdo (el horario solo necesita 111 mm). "
                "Quite \"A\xF1"
                "adir lista de asignaturas\" o elija un papel m\xE1s ancho."},
           // Both too wide: each with its own width.
           Caso{120, 1,
                "Ni el horario ni la lista de asignaturas caben en el papel: el horario necesita "
                "111 mm de ancho, la lista de asignaturas 115 mm, y el papel tiene 110 mm desde "
                "el margen izquierdo."},
           Caso{210, 2,
                "Los horarios no caben uno al lado del otro en 2 columnas: cada horario necesita "
                "111 mm de ancho, la lista de asignaturas 115 mm, y cada columna tiene 95 mm."},
           Caso{246, 2,
                "Los horarios no caben uno al lado del otro en 2 columnas: la lista de "
                "asignaturas necesita 115 mm de ancho y cada columna tiene 113 mm (el horario "
                "solo necesita 111 mm). Quite \"A\xF1"
                "adir lista de asignaturas\" o ponga menos columnas."},
       }) {
    sel.Ancho = k.ancho;
    sel.Columnas = k.columnas;
    EXPECT_EQ(CompruebaColumnas(sel, c, medidor), k.mensaje) << k.ancho << " " << k.columnas;
  }
  c.AnadirLista = 0;
  // Accepted, two timetables side by side: nothing of the first reaches the second column.
  sel.Ancho = 297;
  sel.Columnas = 2;
  c.UnoPorHoja = 1;
  const TDocumentoInforme d = InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "", medidor);
  ASSERT_EQ(d.Paginas.size(), 1u);
  const double segunda = kMargen + d.AnchoUtil() / 2;
  int enSegunda = 0;
  for (const TPrimitiva& e : d.Paginas[0].elementos) {
    if (e.r.x >= segunda - 1e-9)
      ++enSegunda;
    else
      EXPECT_LE(e.r.x + e.r.w, segunda + 1e-9) << e.texto;
  }
  EXPECT_GT(enSegunda, 0);
}
