// The connection distribution as the timetabler uses it: the connections tab of the
// example school, a flexible connection's row clicked, its level row rearranged with
// "Otra combinación por nivel", the connection fixed with "Fijar", a generation that lays
// the sessions out as arranged, the data saved; the file read back holds the fixed kind
// and the new distribution.
#include <QCheckBox>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "model/Modelo.h"
#include "solution/forms/TRejillaDistribucion.h"

using namespace escenario;

namespace {

std::vector<int32_t> FilaRejilla(int n, int f) {
  std::vector<int32_t> r;
  for (int k = 0; k < Conexiones[n].Columnas; ++k) r.push_back(CeldaConexion(n, f, k)->Linea);
  return r;
}

}  // namespace

class DistriConexTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void porNivelYFijadaVuelvenDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int n = -1;
    std::vector<int32_t> fila;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabConex);
      QVERIFY(FormDistriConex);
      QCOMPARE(VentanaLateralVisible(), FormDistriConex);
      for (int c = 1; c < MaxEntradasConexion && n < 0; ++c)
        if (Conexiones[c].Celdas && Conexiones[c].Filas > 1 && Conexiones[c].Tipo == 1) n = c;
      QVERIFY(n > 0);
      RejillaDatos* g = d->DBGridListaConex;
      int r = -1;
      for (int i = 0; i < g->model()->rowCount() && r < 0; ++i)
        if (Celda(g, i, QStringLiteral("ABREV")).trimmed().toInt() == n) r = i;
      QVERIFY(r >= 0);
      const QModelIndex celda = g->model()->index(r, Columna(g, QStringLiteral("ABREV")));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
      QApplication::processEvents();
      QCOMPARE(FormDistriConex->Estado().ConexionMostrada, n);

      // The level row: a click on a cell of grid row 1.
      TRejillaDistribucion* rej = FormDistriConex->DGConex;
      QTest::mouseClick(rej, Qt::LeftButton, {}, rej->RectCelda(1, 3).center());
      const auto antes = FilaRejilla(n, 1);
      QTest::mouseClick(FormDistriConex->BOtra2, Qt::LeftButton);
      fila = FilaRejilla(n, 1);
      QVERIFY(fila != antes);
      QTest::mouseClick(FormDistriConex->CBFijarConex, Qt::LeftButton);
      QCOMPARE(Conexiones[n].Tipo, 2);
      // The generation lays the connection out as the user left it.
      QVERIFY(GeneraTodas(p));
      QVERIFY(FilaRejilla(n, 1) == fila);
      for (int i = 0; i <= UltimaSesion; ++i) {
        const TSesion& s = Sesiones[i];
        if (s.NCONFLEX != n || s.Fila != 1) continue;
        QCOMPARE(CeldaConexion(n, 1, s.Columna)->Linea, s.Linea);
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Conexiones[n].Tipo, 2);
    QVERIFY(FilaRejilla(n, 1) == fila);
  }
};

ESCENARIO_MAIN(DistriConexTest)
#include "DistriConexTest.moc"
