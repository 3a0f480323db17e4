// The cross table of teachers, groups and subject names over the subject lines in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataentry/TablaPGA.h"
#include "support/ModeloPrueba.h"

namespace {

// Builds a small model with two teachers, three groups and three subject names. t_ is the cross
// table under test, and its default axes are teachers on rows ('P') and groups on columns ('G').
class TablaPGATest : public ModeloPrueba {
 protected:
  void SetUp() override {
    ModeloPrueba::SetUp();
    // Two teachers, three groups, three subject names, in slot order on every axis.
    for (const char* p : {"ANA", "LUIS"}) NuevaEntidad(Profesores, p);
    for (const char* g : {"1A", "1B", "2A"}) NuevaEntidad(Grupos, g);
    for (const char* a : {"MAT", "LEN", "ING"}) NuevoNomAsig(a);
    // The axis orders list the model slots shown along each axis. Identity orders here make row or
    // column k show slot k-1, because cells count from 1.
    t_.OrdenProf = {0, 1};
    t_.OrdenGrup = {0, 1, 2};
    t_.OrdenNomAsg = {0, 1, 2};
  }

  // A line with its texts and the indexes they resolve to.
  static int Linea(const char* asig, const char* grup, const char* prof) {
    // Takes the next slot, clears it, sets id to the slot, writes the three texts and resolves
    // them to model indexes. Consecutive calls therefore fix the slot order the tests rely on.
    const int i = NumLineasAsig++;
    TLineaAsig& l = LineasAsig[i];
    LiberaLineaAsig(l);
    l.id = i;
    plat::setField(l.ASIG, asig);
    plat::setField(l.GRUP, grup);
    plat::setField(l.PROF, prof);
    ResuelveLineaAsig(l);
    return i;
  }
  // Reads a five-byte fixed field as a std::string through plat::fieldString.
  static std::string Texto(const char (&campo)[5]) { return plat::fieldString(campo); }

  TablaPGA t_;
};

TEST_F(TablaPGATest, TheLastLineInSlotOrderShowsInACell) {
  // MAT and LEN both fall on ANA/1A. The later slot wins the cell, so (1,1) shows LEN.
  Linea("MAT", "1A", "ANA");
  const int segunda = Linea("LEN", "1A", "ANA");
  const int otra = Linea("ING", "2A", "LUIS");
  t_.Llenar();
  ASSERT_EQ(t_.Filas(), 2);
  ASSERT_EQ(t_.Columnas(), 3);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), segunda);
  EXPECT_EQ(t_.TextoCelda(1, 1), "LEN");
  // ING for LUIS/2A sits at row 2, column 3.
  EXPECT_EQ(t_.AsigDeCelda(2, 3), otra);
  EXPECT_EQ(t_.AsigDeCelda(1, 2), Ninguno);
  // Rows 0 and 3 lie outside the two teacher rows, so they give Ninguno rather than a line.
  EXPECT_EQ(t_.AsigDeCelda(0, 1), Ninguno);
  EXPECT_EQ(t_.AsigDeCelda(3, 1), Ninguno);
}

// Every pair of axes shows the third entity, on the row and column of the line's others.
TEST_F(TablaPGATest, EveryPairOfAxesShowsTheThirdEntity) {
  // The line joins LUIS (slot 1), 1B (slot 1) and ING (slot 2). Each case places it by the slots
  // of the two axis entities and shows the third entity's text.
  const int l = Linea("ING", "1B", "LUIS");
  struct Caso {
    // Axis letters are 'P' for teachers, 'G' for groups and 'A' for subject names.
    char filas, columnas;
    int fila, columna;
    const char* texto;
  };
  const Caso casos[] = {
      {'P', 'G', 2, 2, "ING"}, {'G', 'P', 2, 2, "ING"},  {'P', 'A', 2, 3, "1B"},
      {'A', 'P', 3, 2, "1B"},  {'G', 'A', 2, 3, "LUIS"}, {'A', 'G', 3, 2, "LUIS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(1, c.filas) + c.columnas);
    t_.EjeFilas = c.filas;
    t_.EjeColumnas = c.columnas;
    t_.Llenar();
    EXPECT_EQ(t_.AsigDeCelda(c.fila, c.columna), l);
    EXPECT_EQ(t_.TextoCelda(c.fila, c.columna), c.texto);
    EXPECT_EQ(t_.Coincidentes(c.fila, c.columna), 1);
  }
}

TEST_F(TablaPGATest, AnAxisRefusesTheEntityOfTheOtherAxis) {
  // Rows cannot take 'G' while the columns hold it, and after the refusal rows stay 'P'. With rows
  // 'A' and columns 'G' the third entity is 'P'; columns then refuse 'A', accept 'P', and leave
  // 'G' as the third.
  EXPECT_FALSE(t_.PonEjeFilas('G'));
  EXPECT_EQ(t_.EjeFilas, 'P');
  EXPECT_TRUE(t_.PonEjeFilas('A'));
  EXPECT_EQ(t_.Tercero(), 'P');
  EXPECT_FALSE(t_.PonEjeColumnas('A'));
  EXPECT_TRUE(t_.PonEjeColumnas('P'));
  EXPECT_EQ(t_.Tercero(), 'G');
}

TEST_F(TablaPGATest, ALineOfAnyTeacherIsNotOnTheTeacherAxis) {
  // A "*" teacher resolves to Indeterminado, which has no place on the teacher axis, so the
  // default teacher-by-group grid stays empty.
  const int l = Linea("MAT", "1A", "*");
  EXPECT_EQ(LineasAsig[l].Profesor, Indeterminado);
  t_.Llenar();
  for (int r = 1; r <= t_.Filas(); ++r)
    for (int c = 1; c <= t_.Columnas(); ++c) EXPECT_EQ(t_.AsigDeCelda(r, c), Ninguno);
  // Groups by subject names show it, by its teacher "*".
  t_.EjeFilas = 'G';
  t_.EjeColumnas = 'A';
  t_.Llenar();
  // With teachers as the third entity, the cell at 1A/MAT shows the typed text "*".
  EXPECT_EQ(t_.TextoCelda(1, 1), "*");
}

TEST_F(TablaPGATest, ASubjectPastTheAxisLimitGetsNoCell) {
  // The axis comes from the table: a slot at the limit is left out.
  t_.OrdenNomAsg = {0, 1, 2};
  // Uses a slot at LimiteEjePGA, beyond the three slots in OrdenNomAsg. NumNomAsigs is raised to
  // cover it so that Linea can resolve "FIS".
  const int lejos = LimiteEjePGA;
  NomAsigs[lejos].id = lejos;
  plat::setField(NomAsigs[lejos].ABREV, "FIS");
  NumNomAsigs = lejos + 1;
  const int l = Linea("FIS", "1A", "ANA");
  EXPECT_EQ(LineasAsig[l].NomAsig, lejos);
  // With subject names on rows, this slot has no row, so no cell holds the line.
  t_.EjeFilas = 'A';
  t_.Llenar();
  for (int r = 1; r <= t_.Filas(); ++r)
    for (int c = 1; c <= t_.Columnas(); ++c) EXPECT_NE(t_.AsigDeCelda(r, c), l);
  // Back on teacher rows, subject names become the third entity and the line appears at ANA/1A.
  t_.EjeFilas = 'P';
  t_.Llenar();
  EXPECT_EQ(t_.AsigDeCelda(1, 1), l);
}

TEST_F(TablaPGATest, OtraAsigCyclesThroughTheLinesOfACell) {
  // a and b share cell ANA/1A, and the middle line sits at 2A. The cell shows b, the last slot.
  // OtraAsigDeCelda steps to a and then wraps back to b, skipping the line from the other cell.
  const int a = Linea("MAT", "1A", "ANA");
  Linea("ING", "2A", "ANA");
  const int b = Linea("LEN", "1A", "ANA");
  t_.Llenar();
  ASSERT_EQ(t_.AsigDeCelda(1, 1), b);
  t_.OtraAsigDeCelda(1, 1);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), a);
  t_.OtraAsigDeCelda(1, 1);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), b);
}

TEST_F(TablaPGATest, OtraAsigAlternatesOneLineWithAnEmptyCell) {
  // With a single line the cycle has two states, the line and an empty cell. The hidden line keeps
  // its id.
  const int a = Linea("MAT", "1A", "ANA");
  t_.Llenar();
  t_.OtraAsigDeCelda(1, 1);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), Ninguno);
  EXPECT_EQ(LineasAsig[a].id, a) << "the line stays in memory";
  t_.OtraAsigDeCelda(1, 1);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), a);
}

TEST_F(TablaPGATest, OtraAsigWithNoLinesAtAllLeavesTheCellEmpty) {
  // With no lines at all, the cycle has nothing to show: the cell stays empty with zero matches.
  ASSERT_EQ(NumLineasAsig, 0);
  t_.Llenar();
  t_.OtraAsigDeCelda(1, 1);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), Ninguno);
  EXPECT_EQ(t_.Coincidentes(1, 1), 0);
}

TEST_F(TablaPGATest, TheCurrentCellIsGreyAndYellowWhenItHidesLines) {
  // Sets the colours for slot 0 (MAT) and slot 1 (LEN). In ColoresPGA the first value is the
  // background and the second the font.
  NomAsigs[0].COLORFONDO = 0x112233;
  NomAsigs[0].COLORFUENT = 0x445566;
  NomAsigs[1].COLORFONDO = 0x0000FF;
  NomAsigs[1].COLORFUENT = 0xFFFFFF;
  // Cell (1,1) holds MAT and LEN, (1,2) holds MAT at 1B, and (2,1) holds nothing.
  Linea("MAT", "1A", "ANA");
  Linea("LEN", "1A", "ANA");
  Linea("MAT", "1B", "ANA");
  t_.Llenar();
  t_.Fila = 1;
  t_.Columna = 1;
  // Two lines in the current cell: marked.
  EXPECT_EQ(t_.Colores(1, 1), (ColoresPGA{ColorGrisPGA, ColorAmarilloPGA}));
  // Another cell with a line: its subject's colours.
  EXPECT_EQ(t_.Colores(1, 2), (ColoresPGA{0x112233, 0x445566}));
  // An empty cell: the window's.
  EXPECT_EQ(t_.Colores(2, 1), ColoresPGA{});
  // One line in the current cell, shown: the current line in black.
  t_.Columna = 2;
  // With its only line shown, the current cell gets a black background and white font instead of
  // the subject's colours.
  EXPECT_EQ(t_.Colores(1, 2), (ColoresPGA{0x000000, 0xFFFFFF}));
  // The same line hidden: marked.
  t_.OtraAsigDeCelda(1, 2);
  // Hiding that only line makes the current cell marked grey and yellow, like a cell that holds
  // more than one line.
  EXPECT_EQ(t_.Colores(1, 2), (ColoresPGA{ColorGrisPGA, ColorAmarilloPGA}));
}

TEST_F(TablaPGATest, LinesOfTheCurrentConnectionShowInBlack) {
  const int a = Linea("MAT", "1A", "ANA");
  const int b = Linea("LEN", "2A", "LUIS");
  // Both lines share connection 7, so the connection's colours and the current line's connection
  // decide how line b is drawn.
  LineasAsig[a].NCON = LineasAsig[b].NCON = 7;
  Conexiones[7].COLORFONDO = 0x00AA00;
  Conexiones[7].COLORFUENT = 0x000001;
  t_.Llenar();
  t_.Fila = 1;
  t_.Columna = 1;
  // The current cell (1,1) shows a, so b, in the same connection at LUIS/ING, is drawn black.
  EXPECT_EQ(t_.Colores(2, 3), (ColoresPGA{0x000000, 0xFFFFFF}));
  t_.Fila = 2;
  t_.Columna = 1;
  // With an empty current cell no connection is current, and b takes connection 7's own colours.
  EXPECT_EQ(t_.Colores(2, 3), (ColoresPGA{0x00AA00, 0x000001}));
}

TEST_F(TablaPGATest, ASubjectTypedIntoAnEmptyCellMakesALineInTheFirstFreeSlot) {
  Linea("MAT", "1A", "ANA");
  const int libre = Linea("LEN", "1B", "ANA");
  // Slot 1 is freed so that TerminaEdicion reuses it rather than appending past NumLineasAsig.
  LiberaLineaAsig(LineasAsig[libre]);
  t_.Llenar();
  t_.Fila = 2;
  t_.Columna = 3;
  // Text typed into empty cell LUIS/2A is only held in the table, so the cell still has no line
  // until the edit ends.
  t_.PonTercero("ING");
  EXPECT_EQ(t_.AsigDeCelda(2, 3), Ninguno);
  DetallePGA d;
  d.NHORAS = "3";
  d.NALUM = "25";
  d.NCON = "0";
  d.TIPO = "G";
  // The new line takes the first free slot. Its ASIG comes from the typed text and its GRUP and
  // PROF from the cell's axes, all resolved to indexes, and the held text is cleared.
  const int32_t slot = t_.TerminaEdicion(d);
  ASSERT_EQ(slot, libre);
  EXPECT_EQ(t_.AsigDeCelda(2, 3), libre);
  const TLineaAsig& l = LineasAsig[libre];
  EXPECT_EQ(l.id, libre);
  EXPECT_EQ(Texto(l.ASIG), "ING");
  EXPECT_EQ(Texto(l.GRUP), "2A");
  EXPECT_EQ(Texto(l.PROF), "LUIS");
  EXPECT_EQ(l.NomAsig, 2);
  EXPECT_EQ(l.Profesor, 1);
  EXPECT_EQ(l.Grupo, 2);
  EXPECT_EQ(plat::fieldString(l.NHORAS), "3");
  EXPECT_EQ(l.NALUM, 25);
  EXPECT_EQ(l.NCON, Ninguno);
  EXPECT_EQ(l.TIPO, 'G');
  EXPECT_TRUE(t_.TextoCeldaVacia.empty());
  // Nothing typed into an empty cell: nothing made.
  t_.Fila = 1;
  t_.Columna = 3;
  // Cell (1,3) is empty and nothing has been typed, so no line is made and the count stays at 2.
  EXPECT_EQ(t_.TerminaEdicion(d), Ninguno);
  EXPECT_EQ(NumLineasAsig, 2);
}

TEST_F(TablaPGATest, NuevaAsigEmptiesTheCellAndANewLineJoinsIt) {
  const int a = Linea("MAT", "1A", "ANA");
  t_.Llenar();
  t_.Fila = t_.Columna = 1;
  // The current cell is emptied without freeing a. A subject typed there then goes to slot 1, and
  // the cell afterwards matches two lines.
  t_.NuevaAsig();
  EXPECT_EQ(t_.AsigDeCelda(1, 1), Ninguno);
  t_.PonTercero("LEN");
  const int32_t b = t_.TerminaEdicion(DetallePGA{});
  EXPECT_EQ(b, 1);
  EXPECT_EQ(NumLineasAsig, 2);
  EXPECT_EQ(Texto(LineasAsig[a].ASIG), "MAT");
  EXPECT_EQ(t_.Coincidentes(1, 1), 2);
}

TEST_F(TablaPGATest, TheDetailIsWrittenIntoTheCellsLine) {
  const int lab = NuevaEntidad(Aulas, "LAB");
  const int a = Linea("MAT", "1A", "ANA");
  t_.Llenar();
  t_.Fila = t_.Columna = 1;
  // The line is read into text fields. A line without a connection shows "" for NCON.
  DetallePGA d = DetalleDeLinea(LineasAsig[a]);
  EXPECT_EQ(d.NCON, "");
  d.AULA0 = "LAB";
  d.SESI = "2+1";
  d.NCON = "12";
  d.NIVELCON = "3";
  d.EDIFICIO = "B";
  // Writing the detail returns the cell's line. Setting AULA0 to "LAB" also sets Aula to LAB's
  // index.
  EXPECT_EQ(t_.TerminaEdicion(d), a);
  const DetallePGA leido = DetalleDeLinea(LineasAsig[a]);
  EXPECT_EQ(leido.AULA0, "LAB");
  EXPECT_EQ(leido.SESI, "2+1");
  EXPECT_EQ(leido.NCON, "12");
  EXPECT_EQ(leido.NIVELCON, "3");
  EXPECT_EQ(leido.EDIFICIO, "B");
  EXPECT_EQ(LineasAsig[a].Aula, lab) << "the room's index follows its text";
  // The third entity's lookup rewrites the line's subject.
  t_.PonTercero("ING");
  EXPECT_EQ(Texto(LineasAsig[a].ASIG), "ING");
  EXPECT_EQ(LineasAsig[a].NomAsig, 2);
}

TEST_F(TablaPGATest, ADraggedLineMovesToTheReleaseCell) {
  const int a = Linea("MAT", "1A", "ANA");
  const int b = Linea("LEN", "1A", "ANA");
  const int c = Linea("ING", "2A", "LUIS");
  t_.Llenar();
  DatosModificados = false;
  // Onto itself: nothing.
  EXPECT_FALSE(t_.MueveLinea(1, 1, 1, 1));
  // From an empty cell: nothing.
  EXPECT_FALSE(t_.MueveLinea(2, 1, 1, 2));
  // b, the line shown at ANA/1A, is freed and made again at LUIS/2A. Its own slot is the first
  // free one, so the moved line is still b, and the current cell follows it to the release cell.
  ASSERT_TRUE(t_.MueveLinea(1, 1, 2, 3));
  EXPECT_TRUE(DatosModificados);
  // The origin shows its next line; the moved one now joins LUIS and 2A.
  EXPECT_EQ(t_.AsigDeCelda(1, 1), a);
  const int32_t movida = t_.AsigDeCelda(2, 3);
  ASSERT_NE(movida, Ninguno);
  EXPECT_EQ(movida, b) << "the freed slot is the first free one";
  EXPECT_EQ(Texto(LineasAsig[movida].ASIG), "LEN");
  EXPECT_EQ(Texto(LineasAsig[movida].PROF), "LUIS");
  EXPECT_EQ(Texto(LineasAsig[movida].GRUP), "2A");
  EXPECT_EQ(LineasAsig[movida].Profesor, 1);
  EXPECT_EQ(LineasAsig[movida].Grupo, 2);
  // The line the release cell showed stays in memory, hidden.
  EXPECT_EQ(LineasAsig[c].id, c);
  // The release cell now matches both c and the moved line.
  EXPECT_EQ(t_.Coincidentes(2, 3), 2);
  EXPECT_EQ(t_.Fila, 2);
  EXPECT_EQ(t_.Columna, 3);
  // A refill shows the moved line at its new cell.
  t_.EjeFilas = 'G';
  t_.EjeColumnas = 'A';
  t_.Llenar();
  // On the groups-by-subjects grid, 2A is row 3 and LEN is column 2, and that cell shows LUIS.
  EXPECT_EQ(t_.TextoCelda(3, 2), "LUIS");
}

TEST_F(TablaPGATest, CutAndPasteMoveALineThroughTheKeptCopy) {
  const int a = Linea("MAT", "1A", "ANA");
  t_.Llenar();
  t_.Fila = t_.Columna = 1;
  // Cortar frees the current line (its id becomes Ninguno) but keeps a copy. Pegar at LUIS/1B
  // recreates it with that cell's teacher and group while keeping the subject.
  ASSERT_TRUE(t_.Cortar());
  EXPECT_EQ(LineasAsig[a].id, Ninguno);
  EXPECT_EQ(t_.AsigDeCelda(1, 1), Ninguno);
  t_.Fila = 2;
  t_.Columna = 2;
  ASSERT_TRUE(t_.Pegar());
  const int32_t p = t_.AsigDeCelda(2, 2);
  ASSERT_NE(p, Ninguno);
  EXPECT_EQ(Texto(LineasAsig[p].ASIG), "MAT");
  EXPECT_EQ(Texto(LineasAsig[p].PROF), "LUIS");
  EXPECT_EQ(Texto(LineasAsig[p].GRUP), "1B");
  // Borrar frees it without keeping it.
  ASSERT_TRUE(t_.Borrar());
  EXPECT_EQ(LineasAsig[p].id, Ninguno);
}

}  // namespace
