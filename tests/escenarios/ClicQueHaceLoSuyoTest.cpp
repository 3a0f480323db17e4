// Clicks that must do what they clicked, the first time: a drag in the "Pr/Gr/As" cross
// table started right after typing into a box of its panel moves the line; a click on a
// cell of the subject lines while the quick-filter bar's list is open closes the list,
// filters by what was typed, and selects the cell clicked with the focus in the grid. The
// school is saved and read back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMap>

#include "Escenario.h"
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

// A click as the user makes it at a point of w: while a list is open the desktop gives
// the press to the list's window (it holds the pointer), else to the window under it.
void ClicComoUsuario(QWidget* w, QPoint punto) {
  const QPoint global = w->mapToGlobal(punto);
  QWidget* ventana = QApplication::activePopupWidget();
  if (!ventana) ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    ventana->mapFromGlobal(global));
  QApplication::processEvents();
}

}  // namespace

class ClicQueHaceLoSuyoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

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

  // A teacher's abbreviation typed into the bar's "Prof:" box (its list open under it),
  // then a click on the hours of the second line: the list closes, the lines are those of
  // the teacher, the cell clicked is the grid's current one and the grid has the focus, so
  // that the hours typed next go into that line.
  void clicEnCeldaConLaListaDelFiltroAbierta() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString profesor, nuevas;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int todas = g->model()->rowCount();
      // The teacher of most lines.
      QMap<QString, int> suyas;
      for (int f = 0; f < todas; ++f) ++suyas[Celda(g, f, QStringLiteral("PROF")).trimmed()];
      for (auto it = suyas.begin(); it != suyas.end(); ++it)
        if (it.key().size() >= 2 && it.key() != QStringLiteral("*") &&
            (profesor.isEmpty() || it.value() > suyas.value(profesor)))
          profesor = it.key();
      QVERIFY(!profesor.isEmpty());
      QComboBox* caja = d->CBProfFiltro;
      QLineEdit* e = caja->lineEdit();
      Activa(e);
      QTest::mouseClick(e, Qt::LeftButton);
      for (const QChar c : profesor) {
        QWidget* destino = QApplication::activePopupWidget();
        QTest::keyClicks(destino ? destino : QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
      }
      QAbstractItemView* lista = caja->completer()->popup();
      QVERIFY(lista->isVisible());
      QCOMPARE(g->model()->rowCount(), todas);

      // The hours of the first line that the open list leaves in sight.
      const int horas = Columna(g, QStringLiteral("NHORAS"));
      QVERIFY(horas >= 0);
      g->scrollTo(g->model()->index(0, horas));
      const QRect tapa(lista->mapToGlobal(QPoint(0, 0)), lista->size());
      int fila = 0;
      while (fila < suyas.value(profesor) &&
             tapa.contains(g->viewport()->mapToGlobal(
                 g->visualRect(g->model()->index(fila, horas)).center())))
        ++fila;
      QVERIFY2(fila < suyas.value(profesor), "the list hides the teacher's lines");
      const QModelIndex celda = g->model()->index(fila, horas);
      ClicComoUsuario(g->viewport(), g->visualRect(celda).center());
      QVERIFY(!lista->isVisible());
      QVERIFY(!QApplication::activePopupWidget());
      QCOMPARE(caja->currentText().trimmed(), profesor);
      QVERIFY(g->model()->rowCount() < todas);
      for (int f = 0; f < g->model()->rowCount(); ++f)
        QCOMPARE(Celda(g, f, QStringLiteral("PROF")).trimmed(), profesor);
      QVERIFY2(g->hasFocus(), QApplication::focusWidget()
                                  ? qPrintable(QApplication::focusWidget()->objectName())
                                  : "nothing has the focus");
      QCOMPARE(g->currentIndex().row(), fila);
      QCOMPARE(g->currentIndex().column(), horas);
      id = IdDeFila(g, fila);
      QVERIFY(id >= 0);
      nuevas = Celda(g, fila, QStringLiteral("NHORAS")).trimmed() == QStringLiteral("7")
                   ? QStringLiteral("6")
                   : QStringLiteral("7");

      // The hours typed go into the line clicked.
      QTest::keyClick(g, Qt::Key_F2);
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(editor && editor != g);
      if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->selectAll();
      QTest::keyClicks(editor, nuevas);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaDeId(id);
    QVERIFY(l);
    QCOMPARE(Campo(l->PROF, sizeof l->PROF), profesor);
    QCOMPARE(Campo(l->NHORAS, sizeof l->NHORAS), nuevas);
  }
};

ESCENARIO_MAIN(ClicQueHaceLoSuyoTest)
#include "ClicQueHaceLoSuyoTest.moc"
