// A click on a tab of the assembled program opens the tab under the pointer, also when the
// click moves the focus into another window and the main window, laid out anew for it,
// scrolls the tab strip: the data window narrowed by the session information panel of a
// timetable cell, widened again by the click on its tab.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// A left click at the middle of the tab that shows `pagina`, where the strip shows it at
// the moment of the click; the page shown afterwards.
QWidget* Pulsa(QTabWidget* pestanas, QWidget* pagina) {
  QTabBar* barra = pestanas->tabBar();
  const int i = pestanas->indexOf(pagina);
  if (i < 0 || !pestanas->isTabVisible(i)) return nullptr;
  QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
  QApplication::processEvents();
  return pestanas->currentWidget();
}

// The window's outer size (its frame included) becomes ancho x alto.
void Redimensiona(TMainForm& m, int ancho, int alto) {
  const int w = ancho - (m.frameGeometry().width() - m.width());
  const int h = alto - (m.frameGeometry().height() - m.height());
  m.resize(w, h);
  QVERIFY(Espera([&] { return m.width() == w && m.height() == h; }, 2000));
  QApplication::processEvents();
}

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

QString Titulo(QTabWidget* pestanas, QWidget* pagina) {
  return pagina ? pestanas->tabText(pestanas->indexOf(pagina)) : QStringLiteral("ninguna");
}

}  // namespace

class PestanaPulsadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // From the preference summary, a timetable cell and then a tab of the data window: the
  // tab clicked opens, and its page takes the typing that is saved.
  void laPestanaPulsadaSeAbre() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      QStringList fallos;
      for (int ancho : {1220, 1000}) {
        Redimensiona(m, ancho, 760);
        QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < d->PageControl->count(); ++i) {
          QWidget* destino = d->PageControl->widget(i);
          if (destino == d->TabResPref || !d->PageControl->isTabVisible(i)) continue;
          QCOMPARE(Pulsa(d->PageControl, d->TabResPref), d->TabResPref);
          PulsaCelda(Horario(m), 2, 2);
          QWidget* abierta = Pulsa(d->PageControl, destino);
          if (abierta != destino)
            fallos << QStringLiteral("%1: %2 instead of %3")
                          .arg(ancho)
                          .arg(Titulo(d->PageControl, abierta), Titulo(d->PageControl, destino));
        }
      }
      QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QStringLiteral("; "))));
      Pulsa(d->PageControl, d->TabAulas);
      // The rooms' page edits the room chosen in its grid.
      const int fila = Fila(d->DBGridAula, "ABREV", Texto(Aulas[NumAulas - 1].ABREV));
      QVERIFY(fila >= 0);
      abrev = Celda(d->DBGridAula, fila, "ABREV").trimmed();
      ClicCelda(d->DBGridAula, fila, "ABREV");
      auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomAula"));
      QVERIFY(nombre && nombre->isVisible() && nombre->isEnabled());
      EscribeEn(nombre, QStringLiteral("Aula pulsada"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QString guardado;
    for (int a = 0; a < NumAulas; ++a)
      if (Aulas[a].id == a && Texto(Aulas[a].ABREV) == abrev) guardado = Texto(Aulas[a].NOMBRE);
    QCOMPARE(guardado, QStringLiteral("Aula pulsada"));
  }

  // The timetable panel's tabs: on its comments (no session panel), a tab of the data
  // window with a side window narrows it and scrolls its strip; a click on one of its tabs
  // brings the focus back and the side windows go. The tab clicked opens; on the comments
  // the text typed is saved with the timetable.
  void laPestanaPulsadaDelHorarioSeAbre() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QTabWidget* h = w->PageControl();
      QWidget* comentarios = h->widget(h->count() - 1);
      QStringList fallos;
      for (int ancho : {1220, 1000}) {
        Redimensiona(m, ancho, 760);
        QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < h->count(); ++i) {
          QWidget* destino = h->widget(i);
          QCOMPARE(Pulsa(h, comentarios), comentarios);
          QCOMPARE(Pulsa(d->PageControl, d->TabResPref), d->TabResPref);
          QCOMPARE(Pulsa(d->PageControl, d->TabGrupos), d->TabGrupos);
          QWidget* abierta = Pulsa(h, destino);
          if (abierta != destino)
            fallos << QStringLiteral("%1: %2 instead of %3")
                          .arg(ancho)
                          .arg(Titulo(h, abierta), Titulo(h, destino));
        }
      }
      QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QStringLiteral("; "))));
      QCOMPARE(h->currentWidget(), comentarios);
      auto* memo = comentarios->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
      QVERIFY(memo && memo->isVisible());
      QTest::mouseClick(memo->viewport(), Qt::LeftButton);
      QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(memo, QStringLiteral(" Visto en su sitio"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY2(QString::fromLatin1(ComentarioSolucion).contains(QStringLiteral("Visto en su sitio")),
             ComentarioSolucion);
  }
};

ESCENARIO_MAIN(PestanaPulsadaTest)
#include "PestanaPulsadaTest.moc"
