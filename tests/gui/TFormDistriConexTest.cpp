// The connection distribution beside the connections tab, over the example school: the
// row chooses the connection shown, a flexible connection gets its buttons and the empty
// column to drop into, a normal one only its grid; "Otra combinación por nivel" exchanges
// sessions of the level row, a drag moves one to the free column, "Fijar" fixes the
// connection; the grid is painted into an image and probed.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

class TFormDistriConexTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::unique_ptr<TMainForm> w_;
  std::filesystem::path escuela_;

  TMarcoDatos* Datos() const { return qobject_cast<TMarcoDatos*>(w_->MarcoDatos.data()); }

  // Clicks the connections list's row of connection n; false when there is none.
  bool EligeConexion(int n) {
    RejillaDatos* g = Datos()->DBGridListaConex;
    auto* m = qobject_cast<ModeloRejilla*>(g->model());
    if (!m) return false;
    const int columna = m->ColumnaDeCampo("ABREV");
    for (int f = 0; f < m->rowCount(); ++f) {
      const QModelIndex i = m->index(f, columna);
      if (i.data().toString().trimmed().toInt() != n) continue;
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
      QCoreApplication::processEvents();
      return true;
    }
    return false;
  }

  // The first connection of the kind (flexible or normal) with a grid of rows.
  static int Conexion(bool flexible) {
    for (int n = 1; n < 1000; ++n) {
      const TConexion& c = Conexiones[n];
      if (c.Celdas && c.Filas > 1 && (c.Tipo > 0) == flexible) return n;
    }
    return -1;
  }

  static std::vector<int32_t> Fila(int n, int f) {
    std::vector<int32_t> r;
    for (int k = 0; k < Conexiones[n].Columnas; ++k) r.push_back(CeldaConexion(n, f, k)->Linea);
    return r;
  }

  QPoint Centro(int x, int y) const { return FormDistriConex->DGConex->RectCelda(x, y).center(); }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    TFabricasVentanas f;
    InstalaVentanasPrograma(f);
    QVERIFY(GanchosSinInstalar(f).empty());
    w_ = std::make_unique<TMainForm>(std::move(f));
    QVERIFY(w_->ModeloListo());
    w_->resize(1220, 760);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
  }

  void init() {
    DatosModificados = SolucionModificada = false;
    QCOMPARE(::MHistClick(*w_, escuela_.string()), 1);
    QVERIFY(Datos());
    Datos()->PageControl->setCurrentWidget(Datos()->TabConex);
    QCoreApplication::processEvents();
    QVERIFY(FormDistriConex);
    QCOMPARE(VentanaLateralVisible(), FormDistriConex);
  }

  void cleanupTestCase() {
    DatosModificados = SolucionModificada = false;
    w_.reset();
    QCOMPARE(FormDistriConex, nullptr);
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void laFilaEligeLaConexionMostrada() {
    const int flex = Conexion(true), normal = Conexion(false);
    QVERIFY(flex > 0);
    QVERIFY(EligeConexion(flex));
    TDistriConex& e = FormDistriConex->Estado();
    QCOMPARE(e.ConexionMostrada, flex);
    QVERIFY(FormDistriConex->BOtra->isVisible());
    QVERIFY(FormDistriConex->BOtra2->isVisible());
    QVERIFY(FormDistriConex->CBFijarConex->isVisible());
    QCOMPARE(FormDistriConex->DGConex->Columnas(), e.ColumnasUsadas + 2);
    QCOMPARE(FormDistriConex->DGConex->Filas(), Conexiones[flex].Filas + 2);
    QCOMPARE(Datos()->LFlex->text(), QStringLiteral("Flexible"));
    if (normal > 0) {
      QVERIFY(EligeConexion(normal));
      QCOMPARE(e.ConexionMostrada, normal);
      QVERIFY(!FormDistriConex->BOtra->isVisible());
      QVERIFY(!FormDistriConex->CBFijarConex->isVisible());
      QCOMPARE(FormDistriConex->DGConex->Columnas(), e.ColumnasUsadas + 1);
      QVERIFY(Datos()->LFlex->text().isEmpty());
    }
  }

  void laRejillaPintaCabecerasYNivel() {
    const int flex = Conexion(true);
    QVERIFY(EligeConexion(flex));
    TRejillaDistribucion* g = FormDistriConex->DGConex;
    QImage img(g->sizeHint(), QImage::Format_RGB32);
    QPainter p(&img);
    g->Pinta(p);
    p.end();
    // Column header 1 is grey, 2 white; the block strip is 3 px high.
    QCOMPARE(img.pixelColor(g->RectCelda(1, 0).topLeft() + QPoint(12, 1)), QColor(128, 128, 128));
    QCOMPARE(img.pixelColor(g->RectCelda(2, 0).topLeft() + QPoint(12, 1)), QColor(255, 255, 255));
    QCOMPARE(g->RectCelda(0, 1).height(), 3);
  }

  void porNivelArrastreYFijar() {
    const int flex = Conexion(true);
    QVERIFY(EligeConexion(flex));
    TDistriConex& e = FormDistriConex->Estado();
    TRejillaDistribucion* g = FormDistriConex->DGConex;
    // A click on a cell of grid row 1 makes it the level row.
    QTest::mouseClick(g, Qt::LeftButton, {}, Centro(1, 3));
    QCOMPARE(g->FilaActual(), 3);
    QCOMPARE(e.FilaNivel, 1);
    const auto antes = Fila(flex, 1);
    const int historial = EntradasHistorialUsadas(e);
    QTest::mouseClick(FormDistriConex->BOtra2, Qt::LeftButton);
    QCOMPARE(EntradasHistorialUsadas(e), historial + 1);
    QVERIFY(Fila(flex, 1) != antes);
    QCOMPARE(InformeConsistencia(), std::string());

    // "Actualizar/Primera/Quitar", Yes to the question: the connection's placed sessions
    // are removed and it gets its first distribution.
    mensajes_->clear();
    mensajes_->answer(plat::MsgAnswer::Yes);
    QTest::mouseClick(FormDistriConex->BActDistribSes, Qt::LeftButton);
    for (int f = 0; f <= Conexiones[flex].Filas; ++f)
      for (int k = 0; k < Conexiones[flex].Columnas; ++k)
        QVERIFY(CeldaConexion(flex, f, k)->Posicion < 0);
    QCOMPARE(InformeConsistencia(), std::string());
    QVERIFY(!Datos()->Accion(QStringLiteral("MFiltro"))->isEnabled());

    // Drag the first session of a row that has no normal connection to the free column
    // after the used ones; the pointer grabs its last piece.
    int fila = -1, columna = -1;
    for (int f = 0; f < Conexiones[flex].Filas && fila < 0; ++f)
      for (int k = 0; k < e.ColumnasUsadas && fila < 0; ++k) {
        const TCeldaConexion* c = CeldaConexion(flex, f, k);
        if (c->Linea != Ninguno && c->NumPieza == 0 && LineasAsig[c->Linea].NCON == Ninguno)
          fila = f, columna = k;
      }
    QVERIFY(fila >= 0);
    const TCeldaConexion arrastrada = *CeldaConexion(flex, fila, columna);
    const int piezas = arrastrada.NumPiezas;
    const int libre = e.ColumnasUsadas;
    QTest::mousePress(g, Qt::LeftButton, {}, Centro(columna + piezas, fila + 2));
    QCOMPARE(e.ColumnaArrastre, columna);
    QCOMPARE(e.LongitudArrastre, piezas);
    QTest::mouseRelease(g, Qt::LeftButton, {}, Centro(libre + 1, fila + 2));
    for (int o = 0; o < piezas; ++o) {
      QCOMPARE(CeldaConexion(flex, fila, libre + o)->Linea, arrastrada.Linea);
      QCOMPARE(CeldaConexion(flex, fila, libre + o)->NumPieza, o);
    }
    QCOMPARE(CeldaConexion(flex, fila, columna)->Linea, Ninguno);
    QCOMPARE(e.ColumnasUsadas, libre + piezas);
    QCOMPARE(g->Columnas(), e.ColumnasUsadas + 2);
    QCOMPARE(InformeConsistencia(), std::string());

    // "Fijar" toggles the kind.
    QTest::mouseClick(FormDistriConex->CBFijarConex, Qt::LeftButton);
    QCOMPARE(Conexiones[flex].Tipo, 2);
    QTest::mouseClick(FormDistriConex->CBFijarConex, Qt::LeftButton);
    QCOMPARE(Conexiones[flex].Tipo, 1);
  }
};

QTEST_MAIN(TFormDistriConexTest)
#include "TFormDistriConexTest.moc"
