// The layout buttons of the assembled program over the example school: each gives the
// info panel the window's width less 700 pixels, whatever width the user had dragged it
// to, and the program keeps that width for the next start.
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// Drags the splitter's handle sideways by delta pixels, as the mouse does.
void Arrastra(QSplitter* s, int delta) {
  QSplitterHandle* asa = s->handle(1);
  QVERIFY(asa);
  const QPoint desde = asa->rect().center();
  const QPoint origen = asa->mapToGlobal(QPoint(0, 0));
  auto envia = [asa, origen](QEvent::Type tipo, QPoint p, Qt::MouseButton boton,
                             Qt::MouseButtons botones) {
    QMouseEvent e(tipo, asa->mapFromGlobal(origen + p), origen + p, boton, botones, Qt::NoModifier);
    QApplication::sendEvent(asa, &e);
  };
  envia(QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
  envia(QEvent::MouseMove, desde + QPoint(delta / 2, 0), Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseMove, desde + QPoint(delta, 0), Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, desde + QPoint(delta, 0), Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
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
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      Redimensiona(m, 1220, 800);
      QCOMPARE(m.frameGeometry().width(), 1220);
      for (QToolButton* boton : {m.SBLayout1, m.SBLayout2, m.SBLayout1, m.SBLayout3}) {
        // The groups' tab shows its side window in the info panel.
        ClicPestana(d->PageControl, d->TabGrupos);
        QVERIFY(m.PanelInfo->width() > 0);
        Arrastra(m.SplitVert, 90);
        QVERIFY2(m.PanelInfo->width() != 520, qPrintable(boton->objectName()));
        QTest::mouseClick(boton, Qt::LeftButton);
        QApplication::processEvents();
        ClicPestana(d->PageControl, d->TabGrupos);
        QCOMPARE(AnchoPanelInfo, 520);
        QVERIFY2(m.PanelInfo->width() == 520,
                 qPrintable(
                     QStringLiteral("%1: %2").arg(boton->objectName()).arg(m.PanelInfo->width())));
      }
      QVERIFY(p.Cierra());
    }
    // The next start gives the side windows the same width.
    {
      Programa p;
      TMainForm& m = p.Principal();
      Redimensiona(m, 1220, 800);
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      QCOMPARE(m.PanelInfo->width(), 520);
      QVERIFY(p.Cierra());
    }
  }
};

ESCENARIO_MAIN(AnchoPanelInfoTest)
#include "AnchoPanelInfoTest.moc"
