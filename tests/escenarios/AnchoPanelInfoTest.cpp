// The layout buttons of the assembled program over the example school: each gives the
// info panel the width of the program's own layout, whatever width the user had dragged it
// to (the window's width less 700 pixels, no wider than leaves the data side its room, as
// the program starts with), and the program keeps that width for the next start. The
// session information panel fills the info panel, at every size of the window.
#include <QComboBox>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormInfoSesion.h"

using namespace escenario;

namespace {

// Drags the splitter's handle sideways by delta pixels, as the mouse does.
void Arrastra(QSplitter* s, int delta) {
  QSplitterHandle* asa = s->handle(1);
  QVERIFY(asa);
  ArrastraAsa(asa, delta);
}

// The window's outer size (its frame included) becomes ancho x alto.
void Redimensiona(TMainForm& m, int ancho, int alto) {
  const int w = ancho - (m.frameGeometry().width() - m.width());
  const int h = alto - (m.frameGeometry().height() - m.height());
  m.resize(w, h);
  QVERIFY(Espera([&] { return m.width() == w && m.height() == h; }, 2000));
  QApplication::processEvents();
}

}  // namespace

class AnchoPanelInfoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaBotonDeDisposicionDaSuAnchoAlPanel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int ancho = 0;
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      Redimensiona(m, 1220, 800);
      QCOMPARE(m.frameGeometry().width(), 1220);
      // The program's layout at this size: a third of the window's working width.
      const int propio = (m.SplitVert->width() - m.SplitVert->handleWidth()) / 3;
      for (QToolButton* boton : {m.SBLayout1, m.SBLayout2, m.SBLayout1, m.SBLayout3}) {
        // The groups' tab shows its side window in the info panel.
        ClicPestana(d->PageControl, d->TabGrupos);
        QVERIFY(m.PanelInfo->width() > 0);
        Arrastra(m.SplitVert, 90);
        QVERIFY2(m.PanelInfo->width() != propio, qPrintable(boton->objectName()));
        QTest::mouseClick(boton, Qt::LeftButton);
        QApplication::processEvents();
        ClicPestana(d->PageControl, d->TabGrupos);
        QCOMPARE(AnchoPanelInfo, 520);
        QVERIFY2(m.PanelInfo->width() == propio, qPrintable(QStringLiteral("%1: %2, not %3")
                                                                .arg(boton->objectName())
                                                                .arg(m.PanelInfo->width())
                                                                .arg(propio)));
      }
      ancho = propio;
      QVERIFY(p.Cierra());
    }
    // The next start reads the width back. This screen is not 1220 wide, so that width is
    // not its default one: it stands as one the user chose, whole while the data side keeps
    // what it needs.
    QVERIFY(ancho < 520);
    {
      Programa p;
      TMainForm& m = p.Principal();
      QCOMPARE(AnchoPanelInfo, 520);
      Redimensiona(m, 1220, 800);
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      QCOMPARE(m.PanelInfo->width(), 520);
      QVERIFY(p.Cierra());
    }
  }

  // A press on a timetable cell shows the session information in the info panel: the whole
  // panel, its reassignment boxes sharing its width; so again once the window is resized.
  void elPanelDeSesionLlenaElPanel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(archivo));
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      Redimensiona(m, 1220, 800);
      QTest::mouseClick(m.SBLayout1, Qt::LeftButton);
      for (const QSize tamano : {QSize(1220, 800), QSize(1500, 900), QSize(1100, 700)}) {
        Redimensiona(m, tamano.width(), tamano.height());
        PulsaCelda(Horario(m), 2, 2);
        QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
        QApplication::processEvents();
        const QString donde = QStringLiteral("%1x%2: panel %3x%4, session %5,%6 %7x%8")
                                  .arg(tamano.width())
                                  .arg(tamano.height())
                                  .arg(m.PanelInfo->width())
                                  .arg(m.PanelInfo->height())
                                  .arg(FormInfoSesion->x())
                                  .arg(FormInfoSesion->y())
                                  .arg(FormInfoSesion->width())
                                  .arg(FormInfoSesion->height());
        QVERIFY2(m.PanelInfo->width() > 300, qPrintable(donde));
        QVERIFY2(FormInfoSesion->geometry() == m.PanelInfo->rect(), qPrintable(donde));
        // The three boxes share the panel's width (a box takes an abbreviation and its
        // arrow in far less).
        for (QComboBox* c :
             {FormInfoSesion->wwDBLookupComboDlgLibProf, FormInfoSesion->wwDBLookupComboDlgLibGrupo,
              FormInfoSesion->wwDBLookupComboDlgLibAula})
          QVERIFY2(c->width() > m.PanelInfo->width() / 4,
                   qPrintable(QStringLiteral("%1: %2 wide; %3")
                                  .arg(c->objectName())
                                  .arg(c->width())
                                  .arg(donde)));
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(NumGrupos, 36);
  }
};

ESCENARIO_MAIN(AnchoPanelInfoTest)
#include "AnchoPanelInfoTest.moc"
