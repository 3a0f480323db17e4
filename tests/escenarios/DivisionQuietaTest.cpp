// The split between the data and the solution panels, and the side panel's, stay where
// the user sees them: taller cells (Ctrl+D, a line more a cell), "Salvar datos como",
// "Salvar datos", a click on another tab of the solution window and a print preview closed
// move neither, and the timetable keeps its first row in sight. The school saved under its
// new name reads back.
// A view made taller shows no empty band under the last row while rows above it are
// scrolled away. Maximised, restored and resized, and maximised again, in every timetable
// view, the data and solution panels keep their shares of the height (a share the user
// dragged too); a data error takes the solution panel's height while it stands, and once
// mended the panel comes back at its place, and the errors list opens as high as the user
// dragged it. The lines mended are saved and read back. A timetable scrolled by the user
// keeps its scroll through a visit to another page.
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <cmath>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The split above the solution panel dragged until the timetable's view is `alto` high;
// false when the panel cannot give it.
bool VistaDeAlto(QSplitter* division, TRejillaHorario* g, int alto) {
  for (int k = 0; k < 5 && g->AltoVista() != alto; ++k) {
    QList<int> alturas = division->sizes();
    const int delta = alto - g->AltoVista();
    alturas[0] -= delta;
    alturas[1] += delta;
    if (alturas[0] < 0 || alturas[1] < 0) return false;
    division->setSizes(alturas);
    QApplication::processEvents();
  }
  return g->AltoVista() == alto;
}

// The split between the data and the solution panels, "data + solution", for a message.
QString Division(const QSplitter* s) {
  return QStringLiteral("%1 + %2").arg(s->sizes().value(0)).arg(s->sizes().value(1));
}

// The solution panel's share of the height the two panels have.
double Parte(const QSplitter* s) {
  const int total = s->sizes().value(0) + s->sizes().value(1);
  return total > 0 ? static_cast<double>(s->sizes().value(1)) / total : 0.0;
}

// Whether the split gives the solution panel the share `parte`, to the pixel.
bool ConParte(const QSplitter* s, double parte) {
  const int total = s->sizes().value(0) + s->sizes().value(1);
  return std::abs(s->sizes().value(1) - parte * total) <= 1.0;
}

// The main window maximised by the desktop (whatever frame it tells of meanwhile).
bool Maximizada(TMainForm& m) {
  const QRect libre = m.screen()->availableGeometry();
  return m.isMaximized() && m.geometry().width() == libre.width();
}

// Maximising is the window manager's: only a real desktop has one.
bool ConEscritorio() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

class DivisionQuietaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ningunaOrdenMueveLaDivision_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addRow("1366 x 768") << 1366 << 768;
    QTest::addRow("1600 x 1000") << 1600 << 1000;
  }

  void ningunaOrdenMueveLaDivision() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path otro = carpeta.Ruta() / "otra.dat";
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QApplication::processEvents();
      auto* hor = m.findChild<QSplitter*>(QStringLiteral("SplitHor"));
      auto* vert = m.findChild<QSplitter*>(QStringLiteral("SplitVert"));
      QVERIFY(hor && vert);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      TRejillaHorario* g = w->Rejilla();
      PulsaCelda(g, 1, 1);
      const QList<int> alturas = hor->sizes(), anchos = vert->sizes();
      QVERIFY(alturas.value(1) > 0);
      auto quieta = [&](const char* tras) {
        QApplication::processEvents();
        QVERIFY2(hor->sizes() == alturas && vert->sizes() == anchos, tras);
        QCOMPARE(g->Geometria().PrimeraFila, 1);
      };

      // Ctrl+D: the cell layout designer, a line more a cell, OK.
      const int vista = w->Vista();
      bool mas = false;
      AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
        Activa(d);
        const int n = d->SpinNLin->value();
        QTest::mouseClick(d->SpinNLin, Qt::LeftButton);
        PulsaTecla(Qt::Key_Up);
        mas = d->SpinNLin->value() > n;
        QTest::mouseClick(d->BOK, Qt::LeftButton);
      });
      Activa(g);
      PulsaTecla(Qt::Key_D, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(mas);
      QCOMPARE(w->Vista(), vista);
      quieta("Ctrl+D");

      EligeArchivo(otro);
      p.Orden("MSalvarDatosComo");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(fs::exists(otro));
      quieta("Salvar datos como");

      p.Orden("MSalvarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      quieta("Salvar datos");

      QTabWidget* pestanas = w->PageControl();
      const int pagina = pestanas->currentIndex();
      ClicPestana(pestanas, pestanas->widget((pagina + 1) % pestanas->count()));
      ClicPestana(pestanas, pestanas->widget(pagina));
      quieta("a tab");

      // Imprimir: the teacher's timetable in the preview, which the user closes.
      const TEntidad& prof = Profesores[w->EntidadActual()];
      const QString abrev =
          QString::fromLatin1(prof.ABREV, static_cast<int>(strnlen(prof.ABREV, sizeof prof.ABREV)));
      bool previa = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        QTest::mouseClick(s->EdAbrevHorarios, Qt::LeftButton);
        s->EdAbrevHorarios->selectAll();
        QTest::keyClicks(s->EdAbrevHorarios, abrev);
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          previa = true;
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(previa);
      quieta("print preview");
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(otro);
    QVERIFY(leido.Leido());
  }

  void vistaMasAltaSinBandaVacia() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo, true));
    TMainForm& m = p.Principal();
    m.resize(1600 - (m.frameGeometry().width() - m.width()),
             1000 - (m.frameGeometry().height() - m.height()));
    QApplication::processEvents();
    auto* hor = m.findChild<QSplitter*>(QStringLiteral("SplitHor"));
    QVERIFY(hor);
    TRejillaHorario* g = ListaMarcoSoluc[0]->Rejilla();
    PulsaCelda(g, 1, 1);
    const TGeometriaRejilla& geo = g->Geometria();
    const int ultima = geo.NumFilas - 1;
    QVERIFY(ultima >= 4);
    // Low: three rows in sight, the last row's cell chosen (the view scrolls to it).
    QVERIFY(VistaDeAlto(hor, g, geo.RectCelda(0, 3).bottom + 2));
    g->PonCelda(1, ultima);
    QVERIFY(geo.PrimeraFila > 1);
    // Taller, though not for every row: row 1 comes back, the last row cut.
    g->PonCelda(1, 1);
    const TRect ultimaFila = geo.RectCelda(0, ultima);
    g->PonCelda(1, ultima);
    QVERIFY(VistaDeAlto(hor, g, ultimaFila.bottom - (ultimaFila.bottom - ultimaFila.top) / 2));
    QCOMPARE(geo.PrimeraFila, 1);
    QVERIFY(geo.RectCelda(0, ultima).bottom + 1 >= g->AltoVista());
    SolucionModificada = DatosModificados = false;
    QVERIFY(p.Cierra());
  }

  // Maximised, with a generated school: in every timetable view the window restored to its
  // smaller size, then maximised again, leaves the split where it was, each panel's share
  // kept while restored; a share dragged by the user as well.
  void maximizarYRestaurarNoMueveLaDivision() {
    if (!ConEscritorio()) QSKIP("maximising needs a desktop");
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      // Shown at three quarters of the screen first, the size the desktop restores it to.
      Programa p;
      TMainForm& m = p.Principal();
      const QRect libre = m.screen()->availableGeometry();
      m.resize(libre.width() * 3 / 4, libre.height() * 3 / 4);
      QVERIFY(Espera(
          [&] { return m.size() == QSize(libre.width() * 3 / 4, libre.height() * 3 / 4); }, 5000));
      m.showMaximized();
      QVERIFY(Espera([&] { return Maximizada(m); }, 5000));
      QVERIFY(AbreConHorario(p, archivo, true));
      const int alto = m.height();
      QSplitter* hor = m.SplitHor;
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      auto ciclo = [&](const QString& donde) {
        QApplication::processEvents();
        const QList<int> antes = hor->sizes();
        const double parte = Parte(hor);
        QVERIFY2(antes.value(1) > 0, qPrintable(donde));
        m.showNormal();
        // Restored by the desktop, to the size it keeps for the window, framed again.
        QVERIFY2(Espera(
                     [&] {
                       return !m.isMaximized() && m.frameGeometry().width() > m.width() &&
                              m.height() < alto && ConParte(hor, parte);
                     },
                     5000),
                 qPrintable(QStringLiteral("%1, restored %2 x %3: %4 after %5 + %6")
                                .arg(donde)
                                .arg(m.width())
                                .arg(m.height())
                                .arg(Division(hor))
                                .arg(antes.value(0))
                                .arg(antes.value(1))));
        m.showMaximized();
        QVERIFY2(Espera([&] { return Maximizada(m) && hor->sizes() == antes; }, 5000),
                 qPrintable(QStringLiteral("%1, maximised again: %2 after %3 + %4")
                                .arg(donde, Division(hor))
                                .arg(antes.value(0))
                                .arg(antes.value(1))));
      };
      QTabWidget* pestanas = w->PageControl();
      for (int v = 0; v < 6; ++v) {
        ClicPestana(pestanas, pestanas->widget(v));
        ciclo(pestanas->tabText(v));
        if (QTest::currentTestFailed()) return;
      }
      // A split the user dragged: its share holds the same way.
      ArrastraAsa(hor->handle(1), -60);
      ciclo(QStringLiteral("dragged"));
      if (QTest::currentTestFailed()) return;
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // A generated school, maximised as main starts it: a line's sessions typed short of its
  // hours stop the timetables at the next tab (the solution panel gives its height to the
  // data window and its errors); typed right again, the next tab brings the solution panel
  // back at its place. The mended line is saved as it was.
  void errorYArregloDevuelvenLaDivision() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int linea = -1;
    QString sesiones;
    {
      Programa p(true);
      TMainForm& m = p.Principal();
      QVERIFY(!ConEscritorio() || Espera([&] { return Maximizada(m); }, 5000));
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      QSplitter* hor = m.SplitHor;
      ClicPestana(d->PageControl, d->TabAsig);
      QApplication::processEvents();
      const QList<int> antes = hor->sizes();
      QVERIFY(antes.value(1) > 0);
      RejillaDatos* g = d->DBGridAsig;
      // A line of two hours or more: one session of one hour is short of them.
      auto filaDe = [g](const std::function<bool(int)>& es) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
          if (es(r)) return r;
        return -1;
      };
      int fila = filaDe(
          [g](int r) { return Celda(g, r, QStringLiteral("NHORAS")).trimmed().toInt() >= 2; });
      QVERIFY(fila >= 0);
      linea = IdDeFila(g, fila);
      sesiones = Celda(g, fila, QStringLiteral("SESI")).trimmed();
      EscribeCelda(g, fila, QStringLiteral("SESI"), QStringLiteral("1"));
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY2(HayErrores, qPrintable(Errores()));
      QCOMPARE(m.AlturaSolActual(), 0);
      ClicPestana(d->PageControl, d->TabAsig);
      fila = filaDe([g, linea](int r) { return IdDeFila(g, r) == linea; });
      QVERIFY(fila >= 0);
      EscribeCelda(g, fila, QStringLiteral("SESI"), sesiones);
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY2(!HayErrores, qPrintable(Errores()));
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY2(Espera([&] { return hor->sizes() == antes; }, 5000),
               qPrintable(QStringLiteral("%1 after %2 + %3")
                              .arg(Division(hor))
                              .arg(antes.value(0))
                              .arg(antes.value(1))));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaAsig(linea);
    QVERIFY(l && l->id == linea);
    QCOMPARE(QString::fromLatin1(plat::fieldString(l->SESI).c_str()).trimmed(), sesiones);
  }

  // The errors list dragged taller while an error stands: once mended and wrong again, the
  // list opens as high as the user left it. The line is saved mended.
  void alturaDeErroresArrastradaSeQueda() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int linea = -1;
    QString sesiones;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      auto filaDe = [g](const std::function<bool(int)>& es) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
          if (es(r)) return r;
        return -1;
      };
      const int fila = filaDe(
          [g](int r) { return Celda(g, r, QStringLiteral("NHORAS")).trimmed().toInt() >= 2; });
      QVERIFY(fila >= 0);
      linea = IdDeFila(g, fila);
      sesiones = Celda(g, fila, QStringLiteral("SESI")).trimmed();
      // The line's sessions typed on the lines' page, the errors seen from the groups' page.
      auto escribe = [&](const QString& texto) {
        ClicPestana(d->PageControl, d->TabAsig);
        EscribeCelda(g, filaDe([g, linea](int r) { return IdDeFila(g, r) == linea; }),
                     QStringLiteral("SESI"), texto);
        ClicPestana(d->PageControl, d->TabGrupos);
      };
      QSplitter* errores = d->SplitErrores;
      escribe(QStringLiteral("1"));
      QVERIFY2(HayErrores, qPrintable(Errores()));
      const int abierta = errores->sizes().value(1);
      QVERIFY(abierta > 0);
      ArrastraAsa(errores->handle(1), -100);
      const int arrastrada = errores->sizes().value(1);
      QVERIFY2(arrastrada > abierta, qPrintable(Division(errores)));
      escribe(sesiones);
      QVERIFY2(!HayErrores, qPrintable(Errores()));
      QCOMPARE(errores->sizes().value(1), 0);
      escribe(QStringLiteral("1"));
      QVERIFY(HayErrores);
      QCOMPARE(errores->sizes().value(1), arrastrada);
      escribe(sesiones);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaAsig(linea);
    QVERIFY(l && l->id == linea);
    QCOMPARE(QString::fromLatin1(plat::fieldString(l->SESI).c_str()).trimmed(), sesiones);
  }

  // A timetable of three-line cells scrolled by the user (to its last row, or back to its
  // first) keeps its scroll when another page of the solution window is shown and the
  // timetable again: the last row stays whole in sight, the first row where it was.
  void volverAlHorarioNoLoDesplaza() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo, true));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QTabWidget* pc = w->PageControl();
    const int grupo = 1;
    ClicPestana(pc, pc->widget(grupo));
    AlAbrirse<TFormConfCelda>([](TFormConfCelda* dd) {
      Activa(dd);
      QTest::mouseClick(dd->SpinNLin, Qt::LeftButton);
      PulsaTecla(Qt::Key_Up);
      QTest::mouseClick(dd->BOK, Qt::LeftButton);
    });
    Activa(w->Rejilla());
    PulsaTecla(Qt::Key_D, Qt::ControlModifier);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    TRejillaHorario* g = w->Rejilla();
    const int ultima = g->Geometria().NumFilas - 1;
    for (int otra = 0; otra < pc->count(); ++otra) {
      if (otra == grupo) continue;
      for (bool alFinal : {true, false}) {
        PulsaCelda(g, 2, alFinal ? ultima : 1);
        QApplication::processEvents();
        const int primera = g->Geometria().PrimeraFila;
        QVERIFY(!alFinal || primera > 1);
        ClicPestana(pc, pc->widget(otra));
        ClicPestana(pc, pc->widget(grupo));
        QApplication::processEvents();
        const QString donde = QStringLiteral("via %1, %2").arg(pc->tabText(otra)).arg(alFinal);
        QVERIFY2(
            g->Geometria().PrimeraFila == primera,
            qPrintable(donde +
                       QStringLiteral(": %1 -> %2").arg(primera).arg(g->Geometria().PrimeraFila)));
        if (alFinal)
          QVERIFY2(g->Geometria().RectCelda(0, ultima).bottom < g->AltoVista(), qPrintable(donde));
      }
    }
    SolucionModificada = DatosModificados = false;
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(DivisionQuietaTest)
#include "DivisionQuietaTest.moc"
