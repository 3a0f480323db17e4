// Clicks that must do what they clicked, the first time: a click on a cell of the subject
// lines while the list of a quick-filter box is open closes the list, selects that cell
// and takes the focus there, so the keys that follow edit it; a drag in the "Pr/Gr/As"
// cross table started right after typing into a box of its panel moves the line. Each
// school is saved and read back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QWindow>

#include "Escenario.h"
#include "dataentry/Preferencias.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

const TLineaAsig* LineaDeId(int id) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (LineaAsig(i) && LineaAsig(i)->id == id) return LineaAsig(i);
  return nullptr;
}

QString Campo(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

}  // namespace

class ClicQueHaceLoSuyoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The list of a quick-filter box opened (F4 and the box's arrow); a click on the
  // "Nº Hor" cell of a line: the list closes, the cell is the grid's current one with the
  // focus, and F2 and the digits typed then edit that line.
  void clicEnLaRejillaConLaListaAbierta_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<bool>("flecha");  // opened by the box's arrow, not F4
    QTest::newRow("Prof, F4") << "CBProfFiltro" << false;
    QTest::newRow("Asig, flecha") << "CBAsigFiltro" << true;
  }

  void clicEnLaRejillaConLaListaAbierta() {
    QFETCH(QString, caja);
    QFETCH(bool, flecha);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString horas, sesiones;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int f = -1;
      for (int k = 2; k < g->model()->rowCount() && f < 0; ++k)
        if (Celda(g, k, QStringLiteral("NHORAS")).trimmed().toInt() > 0 &&
            Celda(g, k, QStringLiteral("SESICON")).trimmed().isEmpty())
          f = k;
      QVERIFY(f >= 0);
      id = IdDeFila(g, f);
      const int columna = Columna(g, QStringLiteral("NHORAS"));
      const QModelIndex celda = g->model()->index(f, columna);
      g->scrollTo(celda);

      auto* filtro = d->findChild<QComboBox*>(caja);
      QVERIFY(filtro);
      QLineEdit* linea = filtro->lineEdit();
      Activa(linea);
      QTest::mouseClick(linea, Qt::LeftButton);
      if (flecha) {
        QAction* abre = linea->findChild<QAction*>(QStringLiteral("AbreLista"));
        QVERIFY(abre);
        abre->trigger();
      } else {
        QTest::keyClick(linea, Qt::Key_F4);
      }
      QAbstractItemView* lista = filtro->completer()->popup();
      QVERIFY(Espera([lista] { return lista->isVisible(); }, 5000));

      // The click as the window system gives it: the open list takes it first.
      QWidget* ventana = g->window();
      QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        g->viewport()->mapTo(ventana, g->visualRect(celda).center()));
      QApplication::processEvents();
      QVERIFY(!lista->isVisible());
      QVERIFY(!QApplication::activePopupWidget());
      QCOMPARE(g->currentIndex(), celda);
      QVERIFY2(QApplication::focusWidget() == g,
               qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                      : QStringLiteral("nada")));
      QVERIFY(filtro->currentText().isEmpty());

      // The keys go to the cell clicked.
      horas = QString::number(Celda(g, f, QStringLiteral("NHORAS")).trimmed().toInt() + 1);
      sesiones = QString::fromStdString(SesionesPorDefecto(horas.toStdString()));
      QTest::keyClick(g, Qt::Key_F2);
      QWidget* editor = QApplication::focusWidget();
      if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
      QTest::keyClicks(editor, horas);
      QTest::keyClick(editor, Qt::Key_Tab);
      QApplication::processEvents();
      ClicCelda(g, f, "SESI");
      QTest::keyClick(g, Qt::Key_F2);
      editor = QApplication::focusWidget();
      if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
      QTest::keyClicks(editor, sesiones);
      QTest::keyClick(editor, Qt::Key_Tab);
      QApplication::processEvents();
      QCOMPARE(IdDeFila(g, f), id);
      QCOMPARE(Celda(g, f, QStringLiteral("NHORAS")).trimmed(), horas);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaDeId(id);
    QVERIFY(l);
    QCOMPARE(Campo(l->NHORAS, sizeof l->NHORAS).toInt(), horas.toInt());
    QCOMPARE(Campo(l->SESI, sizeof l->SESI), sesiones);
  }

  // A filled cell of the cross table chosen, its sessions typed into the panel's box, and
  // at once a drag from that cell to an empty one of its row: the line moves there, with
  // the sessions typed.
  void arrastreTrasEscribirEnElPanel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString grupo, profesor;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      QTableView* v = t->OvcTablePGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      QVERIFY(t->CeldaElegida());
      const int32_t linea = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(linea != Ninguno);
      id = LineaAsig(linea)->id;
      const QString antes = Campo(LineaAsig(linea)->GRUP, sizeof LineaAsig(linea)->GRUP) +
                            QLatin1Char('|') +
                            Campo(LineaAsig(linea)->PROF, sizeof LineaAsig(linea)->PROF);

      // Typed, not ended: the press on the table ends it.
      Activa(t->EdSesion);
      QTest::mouseClick(t->EdSesion, Qt::LeftButton);
      t->EdSesion->selectAll();
      QTest::keyClicks(t->EdSesion, QStringLiteral("11"));
      QVERIFY(t->EdSesion->hasFocus());
      v->scrollTo(v->model()->index(r - 1, c - 1));
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                        v->visualRect(v->model()->index(r - 1, c - 1)).center());
      QVERIFY(v->hasFocus());
      v->scrollTo(v->model()->index(r - 1, cVacia - 1));
      const QPoint suelta = v->visualRect(v->model()->index(r - 1, cVacia - 1)).center();
      QTest::mouseMove(v->viewport(), suelta);
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, suelta);
      QApplication::processEvents();
      QCOMPARE(t->Tabla.AsigDeCelda(r, cVacia), linea);
      QCOMPARE(t->Tabla.AsigDeCelda(r, c), Ninguno);
      const TLineaAsig* l = LineaAsig(linea);
      QCOMPARE(Campo(l->SESI, sizeof l->SESI), QStringLiteral("11"));
      grupo = Campo(l->GRUP, sizeof l->GRUP);
      profesor = Campo(l->PROF, sizeof l->PROF);
      QVERIFY(grupo + QLatin1Char('|') + profesor != antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaDeId(id);
    QVERIFY(l);
    QCOMPARE(Campo(l->GRUP, sizeof l->GRUP), grupo);
    QCOMPARE(Campo(l->PROF, sizeof l->PROF), profesor);
    QCOMPARE(Campo(l->SESI, sizeof l->SESI), QStringLiteral("11"));
  }
};

ESCENARIO_MAIN(ClicQueHaceLoSuyoTest)
#include "ClicQueHaceLoSuyoTest.moc"
