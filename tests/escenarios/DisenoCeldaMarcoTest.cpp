// The cell layout designer opened from the tool bar over a teacher's timetable: the
// element the user clicks is framed so that the frame shows on the band (not only its
// corner grips) without hiding its text (the "A" of ASIG stays), an element's outline keeps
// clear of its text where no other element is near, the two elements side by side read as
// two boxes, and the layout the user keeps with OK is the one the school's
// settings file holds; Escape closes the designer as Cancelar does, keeping nothing.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "Escenario.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TSizeControl.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

class DisenoCeldaMarcoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void elMarcoNoTapaElTexto() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo) && GeneraTodas(p));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    Activa(w->Rejilla());
    ClicPestana(w->PageControl(), w->PageControl()->widget(0));
    QTest::mouseClick(w->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->Vista(), VistaProf);
    auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
    QVERIFY(boton && boton->isEnabled());

    QColor fondoBanda;
    int bordeVisible = 0, bordeLargo = 0;
    bool separada = false;
    int letraAntes = 0, letraDespues = 0, bandaEntre = 0;
    QRect asig;
    AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
      QLabel* a = d->EtiquetaElemento[0];
      QLabel* g = d->EtiquetaElemento[2];
      if (a->text() != QStringLiteral("ASIG") || g->text() != QStringLiteral("GRUPO")) {
        d->reject();
        return;
      }
      asig = a->geometry();
      fondoBanda = d->PanelCelda->palette().color(QPalette::Window);
      // The dark pixels of the first letter's columns, before and after the click.
      const auto letra = [&](const QImage& img) {
        int n = 0;
        for (int y = asig.top() + 3; y <= asig.bottom() - 3; ++y)
          for (int x = asig.left() + 1; x < asig.left() + 9; ++x)
            n += img.pixelColor(x, y).lightness() < 128;
        return n;
      };
      const QImage antes = d->PanelCelda->grab().toImage();
      letraAntes = letra(antes);
      for (int x = asig.right() + 2; x <= g->geometry().left() - 2; ++x)
        bandaEntre += antes.pixelColor(x, asig.center().y()) == fondoBanda;
      // On its free sides (left and top) the outline keeps a pixel of band from the box,
      // whose letters reach its edge.
      const QPoint izq(asig.left(), asig.center().y()), arriba(asig.center().x(), asig.top());
      separada = antes.pixelColor(izq - QPoint(1, 0)) == fondoBanda &&
                 antes.pixelColor(izq - QPoint(2, 0)).lightness() < 128 &&
                 antes.pixelColor(arriba - QPoint(0, 1)) == fondoBanda &&
                 antes.pixelColor(arriba - QPoint(0, 2)).lightness() < 128;
      QTest::mouseClick(a, Qt::LeftButton, {}, a->rect().center());
      QApplication::processEvents();
      if (d->SizeControl1->Target() != a) return d->reject();
      const QImage despues = d->PanelCelda->grab().toImage();
      letraDespues = letra(despues);
      // The frame's top edge between the corner grips: clearly apart from the band.
      for (int x = asig.left() + asig.width() / 4; x <= asig.right() - asig.width() / 4; ++x) {
        const QColor c = despues.pixelColor(x, asig.top());
        ++bordeLargo;
        bordeVisible += std::max({std::abs(c.red() - fondoBanda.red()),
                                  std::abs(c.green() - fondoBanda.green()),
                                  std::abs(c.blue() - fondoBanda.blue())}) >= 64;
      }
      QTest::mouseClick(d->BOK, Qt::LeftButton);
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(asig.isValid());
    QVERIFY(letraAntes > 0);
    QCOMPARE(letraDespues, letraAntes);
    QVERIFY(bordeLargo >= 8);
    QVERIFY2(bordeVisible * 3 >= bordeLargo,
             qPrintable(QStringLiteral("%1 of %2").arg(bordeVisible).arg(bordeLargo)));
    QCOMPARE(bandaEntre, 2);
    QVERIFY(separada);

    // Kept with OK: the school's settings file holds the layout as the designer showed it.
    p.Orden("MSalvarDatos");
    const TConfigCelda antes = ConfigCeldas[ConfigProf];
    ConfigCeldas[ConfigProf].RectElemento[0] = {};
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Left, antes.RectElemento[0].Left);
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Right, asig.left() + asig.width());
    SolucionModificada = false;
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // Escape closes the designer as Cancelar does, whatever the user was doing in it: a
  // moved element first gives the band the handle (the handle climbs, as in a form
  // designer), and with nowhere left to climb the key is the dialog's. Nothing done in the
  // dialog is kept, in the model or in the school's settings file.
  void escapeCierraComoCancelar_data() {
    QTest::addColumn<QString>("antes");  // what the user does before the Escapes
    QTest::addColumn<int>("escapes");    // the Escapes that close it
    QTest::newRow("recien abierto") << "" << 1;
    QTest::newRow("elemento movido") << "mover" << 2;
    QTest::newRow("lineas cambiadas") << "lineas" << 1;
  }

  void escapeCierraComoCancelar() {
    QFETCH(QString, antes);
    QFETCH(int, escapes);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    Activa(w->Rejilla());
    ClicPestana(w->PageControl(), w->PageControl()->widget(0));
    QTest::mouseClick(w->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->Vista(), VistaProf);
    // What the settings file holds before: the designer's Escape must leave it so.
    p.Orden("MSalvarDatos");
    const TConfigCelda guardada = ConfigCeldas[ConfigProf];
    auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
    QVERIFY(boton && boton->isEnabled());

    QList<bool> abierto;  // after each Escape
    bool cambiado = false;
    AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
      Activa(d);
      QLabel* a = d->EtiquetaElemento[0];
      if (antes == QLatin1String("mover") || antes == QLatin1String("lineas")) {
        QTest::mouseClick(a, Qt::LeftButton, {}, a->rect().center());
        QApplication::processEvents();
        if (d->SizeControl1->Target() != a) return d->reject();
      }
      if (antes == QLatin1String("mover")) {
        const QRect r = a->geometry();
        PulsaTecla(Qt::Key_Right);
        cambiado = a->geometry() != r;
      } else if (antes == QLatin1String("lineas")) {
        const int n = d->SpinNLin->value();
        QTest::mouseClick(d->SpinNLin, Qt::LeftButton);
        PulsaTecla(Qt::Key_Up);
        cambiado = d->SpinNLin->value() != n;
      } else {
        cambiado = true;
      }
      // The dialog is the window the user works in (the offscreen platform may leave the
      // activation of a dialog just shown for later).
      QApplication::processEvents();
      Activa(d);
      for (int k = 0; k < 3 && d->isVisible(); ++k) {
        PulsaTecla(Qt::Key_Escape);
        abierto << d->isVisible();
      }
      if (d->isVisible()) d->reject();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(cambiado);
    QList<bool> esperado;
    for (int k = 1; k <= escapes; ++k) esperado << (k < escapes);
    QCOMPARE(abierto, esperado);
    // Nothing of the dialog was kept.
    const TConfigCelda& c = ConfigCeldas[ConfigProf];
    QCOMPARE(c.NumLineas, guardada.NumLineas);
    QCOMPARE(c.RectElemento[0].Left, guardada.RectElemento[0].Left);
    QCOMPARE(c.AnchoCelda, guardada.AnchoCelda);
    p.Orden("MSalvarDatos");
    ConfigCeldas[ConfigProf].RectElemento[0] = {};
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Left, guardada.RectElemento[0].Left);
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Right, guardada.RectElemento[0].Right);
    QCOMPARE(ConfigCeldas[ConfigProf].NumLineas, guardada.NumLineas);
    SolucionModificada = false;
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(DisenoCeldaMarcoTest)
#include "DisenoCeldaMarcoTest.moc"
