// The connection distribution as the timetabler uses it: the connections tab of the
// example school, a flexible connection's row clicked, its level row rearranged with
// "Otra combinación por nivel", the connection fixed with "Fijar", a generation that lays
// the sessions out as arranged, the data saved; the file read back holds the fixed kind
// and the new distribution.
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <map>
#include <set>

#include "Escenario.h"
#include "dataentry/DistriConex.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "model/Modelo.h"
#include "platform/qt/TableModel.h"
#include "solution/DistribucionSesiones.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"

using namespace escenario;

namespace {

std::vector<int32_t> FilaRejilla(int n, int f) {
  std::vector<int32_t> r;
  for (int k = 0; k < Conexiones[n].Columnas; ++k) r.push_back(CeldaConexion(n, f, k)->Linea);
  return r;
}

// Of the flexible connection n as a grid draws it (marcada: whether its cell at row f,
// column k is drawn as placed), each line whose cells drawn as placed are not as many as its
// pieces placed there ("connection line: drawn/placed"); *vistas adds up the placed pieces.
QStringList Desmarcadas(int n, const std::function<bool(int, int)>& marcada, int* vistas) {
  std::map<int32_t, std::pair<int, int>> cuenta;  // line: cells drawn placed, pieces placed
  const TConexion& con = Conexiones[n];
  for (int f = 0; f < con.Filas; ++f)
    for (int k = 0; k < con.Columnas; ++k) {
      const TCeldaConexion* cel = CeldaConexion(n, f, k);
      if (cel && EsIndiceValido(cel->Linea, MaxLineasAsig) && cel->Linea < NumLineasAsig)
        cuenta[cel->Linea].first += marcada(f, k) ? 1 : 0;
    }
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].NCONFLEX == n && Sesiones[i].Posicion >= 0 && cuenta.count(Sesiones[i].Linea))
      ++cuenta[Sesiones[i].Linea].second;
  QStringList faltas;
  for (const auto& [linea, c] : cuenta) {
    *vistas += c.second;
    if (c.first != c.second)
      faltas << QStringLiteral("%1 %2: %3/%4").arg(n).arg(linea).arg(c.first).arg(c.second);
  }
  return faltas;
}

// Desmarcadas of every flexible connection as the connections tab draws it.
QStringList SinMarca(TMarcoDatos* d, int* vistas) {
  QStringList faltas;
  *vistas = 0;
  ClicPestana(d->PageControl, d->TabConex);
  for (int n = 1; n < MaxEntradasConexion; ++n) {
    const TConexion& con = Conexiones[n];
    if (!con.Celdas || con.Tipo == 0 || con.Filas <= 0) continue;
    if (!ClicFilaNumero(d->DBGridListaConex, QStringLiteral("ABREV"), n)) {
      faltas << QStringLiteral("%1 sin fila").arg(n);
      continue;
    }
    faltas << Desmarcadas(
        n,
        [](int f, int k) {
          return CeldaDistriConex(FormDistriConex->Estado(), f + 2, k + 1, 0, 0).Colocada;
        },
        vistas);
  }
  return faltas;
}

// The same as the session panel beside the timetable draws its grid, each connection shown
// through a row of "Colocadas" of one of its placed pieces.
QStringList SinMarcaPanel(TMarcoSoluc* w, int* vistas) {
  QStringList faltas;
  *vistas = 0;
  ClicPestana(w->PageControl(), w->PageControl()->widget(7));
  QTableView* v = w->VistaInforme("colocadas");
  if (!v) return {QStringLiteral("sin lista")};
  auto* modelo = static_cast<plat::TableModel*>(v->model());
  for (int n = 1; n < MaxEntradasConexion; ++n) {
    const TConexion& con = Conexiones[n];
    if (!con.Celdas || con.Tipo == 0 || con.Filas <= 0) continue;
    int fila = -1;
    for (int r = 0; r < v->model()->rowCount() && fila < 0; ++r) {
      const int k = modelo->cursor()->row(r).field("POSICION").asInt();
      if (k >= 0 && k <= UltimaSesion && Sesiones[k].NCONFLEX == n &&
          EsIndiceValido(Sesiones[k].Linea, MaxLineasAsig))
        fila = r;
    }
    if (fila < 0) continue;
    v->scrollTo(v->model()->index(fila, 1));
    Activa(v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      v->visualRect(v->model()->index(fila, 1)).center());
    QApplication::processEvents();
    if (!FormInfoSesion || !FormInfoSesion->DGConex->isVisible()) {
      faltas << QStringLiteral("%1 sin rejilla").arg(n);
      continue;
    }
    const int pieza = FormInfoSesion->PiezaMostrada();
    faltas << Desmarcadas(
        n,
        [pieza](int f, int k) {
          return CeldaDistribucion(pieza, k, f + 1, TModoDistribucion::Panel).Colocada;
        },
        vistas);
  }
  return faltas;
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
      QVERIFY(ClicFilaNumero(g, QStringLiteral("ABREV"), n));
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

  // The school's flexible connections placed by a generation: in the connections tab and
  // in the session panel each line has as many cells drawn as placed (a red line along
  // their top) as it has pieces placed, and still after the school is saved, and after it
  // is opened again.
  void colocadasSeVenTrasReabrir() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int tab = 0, panel = 0;
    // The two grids of the program shown, their placed pieces as many as first looked at.
    auto comprueba = [&tab, &panel](Programa& p) {
      int enTab = 0, enPanel = 0;
      const QStringList faltas =
          SinMarca(p.Datos(), &enTab) + SinMarcaPanel(ListaMarcoSoluc[0], &enPanel);
      QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char(' '))));
      if (tab == 0 && panel == 0) {
        tab = enTab;
        panel = enPanel;
      }
      QVERIFY(tab > 0 && panel > 0);
      QCOMPARE(enTab, tab);
      QCOMPARE(enPanel, panel);
    };
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      comprueba(p);
      if (QTest::currentTestFailed()) return;
      p.Orden("MSalvarDatos");
      comprueba(p);
      if (QTest::currentTestFailed()) return;
      SolucionModificada = DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    comprueba(p);
    SolucionModificada = DatosModificados = false;
    QVERIFY(p.Cierra());
  }

  // "Otra combinación" on connection 010, whose rows each hold two sessions of two pieces
  // of one line and then two of another, the last one ending in the last column: every
  // click gives an arrangement not seen before with every session whole, until there is
  // none left; that click changes nothing, and the next starts again. The arrangement
  // shown last is the one saved.
  void otraCombinacionDaCadaDistribucionUnaVez() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    constexpr int n = 10;
    std::vector<std::vector<int32_t>> guardada;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabConex);
      QVERIFY(FormDistriConex);
      RejillaDatos* g = d->DBGridListaConex;
      int r = -1;
      for (int i = 0; i < g->model()->rowCount() && r < 0; ++i)
        if (Celda(g, i, QStringLiteral("ABREV")).trimmed().toInt() == n) r = i;
      QVERIFY(r >= 0);
      const QModelIndex celda = g->model()->index(r, Columna(g, QStringLiteral("ABREV")));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
      QApplication::processEvents();
      QCOMPARE(FormDistriConex->Estado().ConexionMostrada, n);
      QCOMPARE(Conexiones[n].Tipo, 1);

      bool colocada = false;
      for (int f = 0; f < Conexiones[n].Filas; ++f)
        for (int k = 0; k < Conexiones[n].Columnas; ++k)
          colocada = colocada || CeldaConexion(n, f, k)->Posicion >= 0;
      if (colocada) Responde(QMessageBox::Yes);
      QTest::mouseClick(FormDistriConex->BActDistribSes, Qt::LeftButton);
      QApplication::processEvents();

      auto rejilla = [] {
        std::vector<std::vector<int32_t>> v;
        for (int f = 0; f < Conexiones[n].Filas; ++f) v.push_back(FilaRejilla(n, f));
        return v;
      };
      // Every session of two pieces lies whole in its row.
      auto enteras = [] {
        for (int f = 0; f < Conexiones[n].Filas; ++f)
          for (int k = 0; k < Conexiones[n].Columnas; ++k) {
            const TCeldaConexion* x = CeldaConexion(n, f, k);
            if (x->Linea == Ninguno || x->NumPiezas < 2 || x->NumPieza != 0) continue;
            const TCeldaConexion* y = CeldaConexion(n, f, k + 1);
            if (!y || y->Linea != x->Linea || y->NumPieza != 1) return false;
          }
        return true;
      };
      const auto primera = rejilla();
      QCOMPARE(Conexiones[n].Filas, 5);
      QCOMPARE(CeldaConexion(n, 1, 7)->NumPieza, int16_t{1});  // a last piece in the last column
      std::set<std::vector<std::vector<int32_t>>> vistas{primera};
      int clics = 0;
      for (; clics < 400; ++clics) {
        const auto antes = rejilla();
        QTest::mouseClick(FormDistriConex->BOtra, Qt::LeftButton);
        const auto ahora = rejilla();
        if (ahora == antes) break;  // none left
        QVERIFY(enteras());
        QVERIFY2(vistas.insert(ahora).second, qPrintable(QString::number(clics)));
        QVERIFY(FilaRejilla(n, 0) == primera[0]);  // the first row stays
      }
      QVERIFY2(clics > 10 && clics < 400, qPrintable(QString::number(clics)));
      QCOMPARE(vistas.size(), static_cast<std::size_t>(clics + 1));
      // The next click starts again from the arrangement shown.
      QTest::mouseClick(FormDistriConex->BOtra, Qt::LeftButton);
      QVERIFY(enteras());
      QVERIFY(vistas.contains(rejilla()));
      guardada = rejilla();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (int f = 0; f < static_cast<int>(guardada.size()); ++f)
      QVERIFY(FilaRejilla(n, f) == guardada[static_cast<std::size_t>(f)]);
  }
};

ESCENARIO_MAIN(DistriConexTest)
#include "DistriConexTest.moc"
