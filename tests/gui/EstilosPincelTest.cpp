// A stored brush style looks the same wherever it is drawn: in the colour dialog's
// sample, in the subject colour sample beside the data window, in the connection's sample
// and on the printed page. Each is rendered to an image and its hatch read from the
// pixels, against what the style's name says.
#include <QLabel>
#include <QPixmap>
#include <QtTest>

#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "printing/Informe.h"
#include "printing/forms/PintaInforme.h"
#include "solution/forms/TFormColor.h"
#include "support/TramaPrueba.h"

using testing_support::Trama;
using testing_support::TramasEsperadas;

namespace {

// A strip along the top of a sample, clear of its frame and of the word in its middle.
QRect Franja(const QImage& imagen) {
  return QRect(3, 3, std::min(40, imagen.width() - 6), 8);
}

}  // namespace

class EstilosPincelTest : public QObject {
  Q_OBJECT
 private slots:
  void cadaEstiloIgualEnTodasPartes_data() {
    QTest::addColumn<int>("estilo");
    const char* const nombres[8] = {"solido",   "limpio",           "horizontal", "vertical",
                                    "diagonal", "diagonal inversa", "cruz",       "cruz diagonal"};
    for (int k = 0; k < 8; ++k) QTest::newRow(nombres[k]) << k;
  }

  void cadaEstiloIgualEnTodasPartes() {
    QFETCH(int, estilo);
    const char esperada = TramasEsperadas[estilo];

    // The colour dialog: black on white, the patterned sample.
    TFormColor dialogo;
    dialogo.ColorFondo = 0;
    dialogo.ColorFuente = 0;
    dialogo.EstiloFondo = estilo;
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    const QImage enDialogo = dialogo.ShapeMuestra->pixmap().toImage();
    QVERIFY(enDialogo.height() >= 14);
    QCOMPARE(Trama(enDialogo, Franja(enDialogo)), esperada);
    // The solid sample beside it stays solid.
    const QImage solido = dialogo.ShapeMuestraSolido->pixmap().toImage();
    QCOMPARE(Trama(solido, Franja(solido)), '#');

    // The subject colour sample.
    TMuestraColor muestra;
    muestra.Fondo = 0;
    muestra.Estilo = estilo;
    muestra.resize(60, 40);
    const QImage enMuestra = muestra.grab().toImage();
    QCOMPARE(Trama(enMuestra, Franja(enMuestra)), esperada);

    // The connection's sample beside its distribution.
    TFormDistriConex conexion;
    conexion.resize(400, 300);
    conexion.show();
    QVERIFY(QTest::qWaitForWindowExposed(&conexion));
    conexion.PonMuestra(0, estilo, 0);
    const QImage enConexion = conexion.ShapeMuestraConex->grab().toImage();
    QCOMPARE(Trama(enConexion, QRect(enConexion.width() - 30, 1, 26, 8)), esperada);

    // The printed page: a box of that style, as a timetable cell's background prints.
    TDocumentoInforme doc;
    doc.Paginas.emplace_back();
    doc.Paginas[0].elementos.push_back(CajaInforme(40, 40, 60, 30, 0, estilo, TPluma::Ninguna));
    const QImage pagina = ImagenPagina(doc, 0);
    QCOMPARE(Trama(pagina, QRect(44, 44, 40, 20)), esperada);
  }
};

QTEST_MAIN(EstilosPincelTest)
#include "EstilosPincelTest.moc"
