// The grid "Distribución de las sesiones" (DGConex) painted into an image and probed
// pixel by pixel: joined pieces over the grid line, the summary row of a connection, the
// red mark of placed pieces, white for a subject without colour; presses and double
// clicks.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/OrdenLineas.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "support/EscuelaPrueba.h"

using namespace escuela_prueba;

namespace {

const QColor kRojo(255, 0, 0), kVerde(0, 255, 0), kBlanco(255, 255, 255), kNegro(0, 0, 0);
const QColor kFondo(0xFE, 0xFE, 0xEB);  // 15466238 = 0xEBFEFE as stored: blue, green, red



QImage Imagen(const TRejillaDistribucion& g) {
  QImage img(g.sizeHint() + QSize(4, 4), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  g.Pinta(p);
  p.end();
  return img;
}

}  // namespace

class TRejillaDistribucionTest : public QObject {
  Q_OBJECT

  int mat_ = 0, len_ = 0;

 private slots:
  void init() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
    ConexionMostrada = Ninguno;
    mat_ = NomAsig("MAT");
    len_ = NomAsig("LEN");
    NomAsigs[mat_].COLORFONDO = 0x0000FF;  // red
    NomAsigs[mat_].COLORFUENT = 0xFF0000;  // blue
    NomAsigs[len_].COLORFONDO = 0x00FF00;  // green
    Grupo("1A");
    Grupo("1B");
    Grupo("2A");
    Profesor("PA");
    Profesor("PB");
    Profesor("PC");
    Aula("A1");
    Aula("A2");
    Aula("A3");
    for (TEntidad* t : {Grupos, Profesores, Aulas})
      for (int i = 0; i < NumEntidades(t); ++i) std::memset(t[i].CuadroHorario, '.', CeldasSemana);
  }
  void cleanup() {
    LiberaOrdenLineas();
    ConexionMostrada = Ninguno;
  }

  void nombreYTamano() {
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "111"));
    QVERIFY(ApilaEnOrdenDeTabla());
    TRejillaDistribucion editor(TModoDistribucion::Editor);
    TRejillaDistribucion panel(TModoDistribucion::Panel);
    QCOMPARE(editor.objectName(), QString("DGConex"));
    QVERIFY(editor.font().bold());
    QCOMPARE(editor.font().family(), QString("Liberation Sans"));
    QVERIFY(editor.Dispone(0, Ninguno));
    QCOMPARE(editor.Columnas(), 3);
    QCOMPARE(editor.sizeHint(), QSize(3 * 11, 11));
    QVERIFY(panel.Dispone(0, Ninguno));
    QCOMPARE(panel.sizeHint(), QSize(3 * 16, 16));
    QCOMPARE(panel.RectCelda(1, 0), QRect(16, 0, 14, 14));
  }

  // A two-hour session: its two pieces joined over the line between them.
  void piezasUnidasSobreLaLinea() {
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "3", "21"));
    QVERIFY(ApilaEnOrdenDeTabla());
    TRejillaDistribucion g(TModoDistribucion::Editor);
    g.Dispone(0, Ninguno);
    const QImage img = Imagen(g);
    QCOMPARE(img.pixelColor(4, 4), kRojo);
    QCOMPARE(img.pixelColor(9, 4), kRojo);  // the line after column 0, covered
    QCOMPARE(img.pixelColor(10, 4), kRojo);
    QCOMPARE(img.pixelColor(15, 4), kRojo);
    QVERIFY(img.pixelColor(20, 4) != kRojo);  // column 1 ends its session
    QCOMPARE(img.pixelColor(25, 4), kRojo);
    QVERIFY(img.pixelColor(4, 9) != kRojo);  // the line under the row
  }

  // Connection 5 over four time units in two blocks: a 3-px summary row, white over an
  // odd block and black over an even one, joined within a block.
  void filaResumenDeLaConexion() {
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "4", "22", "22", 5));
    Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "4", "22", "22", 5));
    QVERIFY(ApilaEnOrdenDeTabla());
    TRejillaDistribucion g(TModoDistribucion::Panel);
    QVERIFY(g.Dispone(0, 5));
    QCOMPARE(g.Filas(), 3);
    QCOMPARE(g.Columnas(), 4);
    QCOMPARE(g.RectCelda(0, 1), QRect(0, 5, 14, 14));
    QCOMPARE(g.sizeHint(), QSize(4 * 16, 5 + 2 * 16));
    const QImage img = Imagen(g);
    const TCeldaConexion* b0 = CeldaConexion(5, 2, 0);
    const TCeldaConexion* b1 = CeldaConexion(5, 2, 2);
    QVERIFY(b0->Unidad % 2 != b1->Unidad % 2);
    const QColor primero = b0->Unidad % 2 ? kBlanco : kNegro;
    const QColor segundo = b1->Unidad % 2 ? kBlanco : kNegro;
    for (int y : {0, 2}) {
      QCOMPARE(img.pixelColor(5, y), primero);
      QCOMPARE(img.pixelColor(15, y), primero);  // joined within the block
      QCOMPARE(img.pixelColor(20, y), primero);
      QVERIFY(img.pixelColor(30, y) != primero);  // the line between the blocks
      QCOMPARE(img.pixelColor(37, y), segundo);
    }
    QVERIFY(img.pixelColor(5, 3) != primero);  // the row is 3 px high
    // Member rows in their subjects' colours.
    QCOMPARE(img.pixelColor(12, 6), kRojo);
    QCOMPARE(img.pixelColor(12, 22), kVerde);
    // The panel writes the subject's letters in its text colour.
    bool azul = false;
    for (int y = 5; y < 19; ++y)
      for (int x = 0; x < 14; ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.blue() > 150 && c.red() < 150) azul = true;
      }
    QVERIFY(azul);
  }

  void marcaRojaDeLasColocadas() {
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "2", "11"));
    QVERIFY(ApilaEnOrdenDeTabla());
    ColocaBloque(1, Slot(0, 0));
    TRejillaDistribucion g(TModoDistribucion::Panel);
    g.Dispone(0, Ninguno);
    const QImage img = Imagen(g);
    // Column 1 holds the placed piece: white top, red line 1 px below the top.
    QCOMPARE(img.pixelColor(18, 0), kBlanco);
    QCOMPARE(img.pixelColor(18, 1), kRojo);
    QCOMPARE(img.pixelColor(29, 1), kRojo);
    QCOMPARE(img.pixelColor(18, 2), kBlanco);
    QCOMPARE(img.pixelColor(16, 13), kRojo);
    // Column 0 is not placed.
    QCOMPARE(img.pixelColor(2, 0), kRojo);
    QCOMPARE(img.pixelColor(2, 1), kRojo);
    // The editor draws no mark.
    TRejillaDistribucion e(TModoDistribucion::Editor);
    e.Dispone(0, Ninguno);
    QCOMPARE(Imagen(e).pixelColor(13, 1), kRojo);
    QCOMPARE(Imagen(e).pixelColor(13, 0), kRojo);
  }

  void blancoSinColorDeAsignatura() {
    const int l = Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "1", "1"));
    QVERIFY(ApilaEnOrdenDeTabla());
    LineasAsig[l].NomAsig = Ninguno;
    TRejillaDistribucion g(TModoDistribucion::Panel);
    g.Dispone(0, Ninguno);
    const QImage img = Imagen(g);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) QCOMPARE(img.pixelColor(x, y), kBlanco);
    QCOMPARE(img.pixelColor(14, 5), QColor(192, 192, 192));
    // Past the cells: the control's colour.
    g.resize(40, 30);
    QImage mayor(40, 30, QImage::Format_RGB32);
    QPainter p(&mayor);
    g.Pinta(p);
    p.end();
    QCOMPARE(mayor.pixelColor(35, 25), kFondo);
  }

  void pulsacionYDobleClic() {
    Linea(DatosDeLinea("MAT", "1A", "PA", "A1", "4", "22", "22", 5));
    Linea(DatosDeLinea("LEN", "1B", "PB", "A2", "4", "22", "22", 5));
    QVERIFY(ApilaEnOrdenDeTabla());
    TRejillaDistribucion g(TModoDistribucion::Panel);
    g.Dispone(0, 5);
    g.resize(g.sizeHint());
    QSignalSpy celdas(&g, &TRejillaDistribucion::CeldaElegida);
    QSignalSpy dobles(&g, &TRejillaDistribucion::DobleClic);
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(20, 25));  // column 1, row 2
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(50, 1));   // column 3, row 0
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(15, 4));   // lines count with the cell before
    QCOMPARE(celdas.count(), 3);
    QCOMPARE(celdas.at(0), (QList<QVariant>{1, 2}));
    QCOMPARE(celdas.at(1), (QList<QVariant>{3, 0}));
    QCOMPARE(celdas.at(2), (QList<QVariant>{0, 0}));
    QTest::mouseDClick(&g, Qt::LeftButton, {}, QPoint(20, 25));
    QCOMPARE(dobles.count(), 1);
    int x = 0, y = 0;
    QVERIFY(!g.CeldaEn(QPoint(64, 5), x, y));  // past the last column
  }
};

QTEST_MAIN(TRejillaDistribucionTest)
#include "TRejillaDistribucionTest.moc"
