// A data page without a side window ("Depart.", "Asig. de prof.", "Resumen de pref.",
// "Coment.") takes the whole width beside the data window, with no blank band where the side
// panel shows on the other pages, while the tab strip keeps the captions and places it has
// beside the panel: at 1366 x 768 and 1600 x 1000, with the default panel and after the user
// drags the side splitter, every tab lies where it lay on every page and a click on its
// caption opens it. The teachers' and rooms' pages keep the editor's place on their "*" row,
// so that a record is not laid out again when a row brings the editor in; moving on the page
// from a teacher's row to "*" keeps the page's width and the row clicked under the pointer. A
// comment typed on a page without a side window is saved and read back.
#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// Where each tab lies on the screen, by caption.
QMap<QString, QRect> Lugares(QTabWidget* t) {
  QMap<QString, QRect> r;
  QTabBar* barra = t->tabBar();
  for (int i = 0; i < barra->count(); ++i)
    if (barra->isTabVisible(i))
      r[barra->tabText(i)] = barra->tabRect(i).translated(barra->mapToGlobal(QPoint(0, 0)));
  return r;
}

// How much farther the page's content (its grids, lists and text boxes) stays from the right
// edge of the window's working area (the splitter beside the side panel) than from its left
// edge: a blank band on the right beyond the page's own margins.
int Banda(TMainForm& m, QWidget* pagina) {
  int izquierda = m.SplitVert->width(), derecha = 0;
  for (QAbstractScrollArea* a : pagina->findChildren<QAbstractScrollArea*>())
    if (a->isVisible()) {
      izquierda = std::min(izquierda, a->mapTo(m.SplitVert, QPoint(0, 0)).x());
      derecha = std::max(derecha, a->mapTo(m.SplitVert, QPoint(a->width(), 0)).x());
    }
  return (m.SplitVert->width() - derecha) - izquierda;
}

}  // namespace

class PaginaEnteraTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void paginasSinLateral_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::newRow("1366 x 768") << 1366 << 768;
    QTest::newRow("1600 x 1000") << 1600 << 1000;
  }
  void paginasSinLateral() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString comentario = QStringLiteral("Revisar las aulas");
    {
      Programa p;
      TMainForm& m = p.Principal();
      RedimensionaConMarco(m, ancho, alto);
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      QTabWidget* t = d->PageControl;
      // Every page, and whether the side panel shows beside it: its side window, or the
      // place the availability editor keeps on the teachers' and rooms' "*" row, the row
      // those pages open on.
      const QList<std::pair<QWidget*, bool>> paginas = {
          {d->TabNomAsg, true},   {d->TabProfes, true},    {d->TabGrupos, true},
          {d->TabAulas, true},    {d->TabDepart, false},   {d->TabPGA, true},
          {d->TabAsig, true},     {d->TabAsigProf, false}, {d->TabConex, true},
          {d->TabResPref, false}, {d->TabComent, false}};
      for (const bool arrastrado : {false, true}) {
        ClicPestana(t, d->TabGrupos);
        QVERIFY(m.PanelInfo->isVisible());
        // The user drags the side panel wider, to x 580 or as far as the data side lets it.
        if (arrastrado)
          ArrastraAsa(m.SplitVert->handle(1),
                      580 - m.SplitVert->handle(1)->mapTo(m.SplitVert, QPoint(0, 0)).x());
        const int panel = m.PanelInfo->width();
        QVERIFY(panel > 0);
        const QMap<QString, QRect> lugares = Lugares(t);
        QCOMPARE(lugares.size(), static_cast<int>(paginas.size()));
        for (const auto& [pagina, lateral] : paginas) {
          const QString caption = t->tabText(t->indexOf(pagina));
          const QString donde = QStringLiteral("%1x%2%3, %4")
                                    .arg(ancho)
                                    .arg(alto)
                                    .arg(arrastrado ? QStringLiteral(" dragged") : QString())
                                    .arg(caption);
          // A click on the caption where it showed.
          QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier,
                            t->tabBar()->mapFromGlobal(lugares.value(caption).center()));
          QApplication::processEvents();
          QVERIFY2(t->currentWidget() == pagina, qPrintable(donde));
          QVERIFY2(Lugares(t) == lugares, qPrintable(donde));
          QVERIFY2(m.PanelInfo->isVisible() == lateral, qPrintable(donde));
          if (lateral) {
            // Beside the panel, as wide as the user left it.
            QCOMPARE(m.PanelInfo->width(), panel);
            continue;
          }
          // No side window: the page's grids reach the window's right part.
          QVERIFY2(!VentanaLateralVisible(), qPrintable(donde));
          const int banda = Banda(m, pagina);
          QVERIFY2(banda <= m.SplitVert->handleWidth(),
                   qPrintable(donde + QStringLiteral(": %1 px blank").arg(banda)));
        }
        // Back beside a side window, the panel as wide as it was.
        ClicPestana(t, d->TabGrupos);
        QVERIFY(m.PanelInfo->isVisible());
        QCOMPARE(m.PanelInfo->width(), panel);
      }
      // On the teachers' page, from a teacher's row back to "*": the page keeps its width
      // while the user moves on it, the row clicked stays under the pointer.
      ClicPestana(t, d->TabProfes);
      const int fila = FilaProfesor(d->DBGridProf, 0);
      ClicCelda(d->DBGridProf, fila, "ABREV");
      QVERIFY(m.PanelInfo->isVisible());
      const int panel = m.PanelInfo->width();
      const int estrella = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("*"));
      QVERIFY(estrella >= 0);
      const QModelIndex celda =
          d->DBGridProf->model()->index(estrella, Columna(d->DBGridProf, QStringLiteral("ABREV")));
      d->DBGridProf->scrollTo(celda);
      QApplication::processEvents();
      const QRect antes = d->DBGridProf->visualRect(celda);
      ClicCelda(d->DBGridProf, estrella, "ABREV");
      QCOMPARE(m.PanelInfo->width(), panel);
      QCOMPARE(d->DBGridProf->visualRect(celda), antes);
      // A comment typed on a page without a side window.
      ClicPestana(t, d->TabComent);
      QTest::mouseClick(d->MemoComent->viewport(), Qt::LeftButton);
      QTest::keyClicks(d->MemoComent, comentario);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY2(QString::fromLatin1(ComentarioGeneral).contains(comentario), ComentarioGeneral);
  }
};

ESCENARIO_MAIN(PaginaEnteraTest)
#include "PaginaEnteraTest.moc"
