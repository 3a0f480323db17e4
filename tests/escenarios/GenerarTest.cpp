// The generation window as the user meets it in the assembled program: its options tree
// speaks the language file (the "??" of "Asig. con ponderación alta" by its key), and
// "Tiempo total" counts the run only, not the minute and a half "¿HACER COMPROBACIONES?"
// waits for its answer nor the time the window stays open after the finish. The
// timetable made is saved and read back.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include "Escenario.h"
#include "engine/ModosGeneracion.h"
#include "engine/forms/TFormGenerar.h"
#include "model/Modelo.h"

using namespace escenario;

namespace {

// "hh:mm:ss" as seconds.
int Segundos(const QString& reloj) {
  const QStringList p = reloj.split(QLatin1Char(':'));
  return p.size() == 3 ? p[0].toInt() * 3600 + p[1].toInt() * 60 + p[2].toInt() : -1;
}

}  // namespace

class GenerarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }
  void cleanup() { TFormGenerar::PonRelojPorDefecto({}); }

  void relojTotalYArbolTraducido() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    // The shipped language file names the option's key; a translator changes its text.
    {
      QFile idioma(QString::fromStdString((carpeta.Ruta() / "Castellano.IDI").string()));
      QVERIFY(idioma.open(QIODevice::ReadOnly));
      QByteArray texto = idioma.readAll();
      idioma.close();
      QVERIFY(texto.contains("\r\nSIndiferente=??\r\n"));
      texto.replace("\r\nSIndiferente=??\r\n", "\r\nSIndiferente=Da igual\r\n");
      QVERIFY(idioma.open(QIODevice::WriteOnly | QIODevice::Truncate));
      idioma.write(texto);
    }
    // The windows' clock: the real one, plus what the test adds to stand for the user's
    // waiting.
    QElapsedTimer real;
    real.start();
    double anadido = 0;
    TFormGenerar::PonRelojPorDefecto(
        [&] { return static_cast<double>(real.nsecsElapsed()) / 1e9 + anadido; });

    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QString opcion, pregunta, totalFin, totalDespues;
      double duracion = -1;
      bool terminada = false;
      AlAbrirse<TFormGenerar>([&](TFormGenerar* ventana) {
        QPointer<TFormGenerar> f(ventana);
        for (int i = 0; i < f->TreeCondiciones->topLevelItemCount(); ++i) {
          QTreeWidgetItem* o = f->TreeCondiciones->topLevelItem(i);
          if (o->data(0, Qt::UserRole).toString() ==
              QString::fromLatin1("Asig. con ponderaci\xF3n alta"))
            opcion = o->child(0)->text(0);
        }
        f->EdTiempoParada->setValue(0);  // a stop resumes at once
        // The data check's question waits a minute and a half for its answer.
        AlAbrirse<QMessageBox>([&](QMessageBox* m) {
          pregunta = m->text();
          anadido += 90;
          QTest::mouseClick(m->button(QMessageBox::No), Qt::LeftButton);
        });
        const qint64 inicio = real.elapsed();
        QTest::mouseClick(f->BGenerar, Qt::LeftButton);
        terminada = Espera([f] { return !f || GeneracionTerminada(); }, 300000) && f;
        if (!f) return;
        duracion = static_cast<double>(real.elapsed() - inicio) / 1000.0;
        // The window's one-second timer shows the clocks: its next tick waited for (the
        // spy hears it after the window's own handler), however long the machine takes.
        QSignalSpy tic(f->Timer1, &QTimer::timeout);
        QVERIFY(tic.wait(60000));
        totalFin = f->OvcClockTotal->text();
        anadido += 60;  // the window stays open a minute after the finish
        QVERIFY(tic.wait(60000));
        totalDespues = f->OvcClockTotal->text();
        QTest::mouseClick(f->BSalir, Qt::LeftButton);
      });
      p.Orden("MPonerTodas");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 300000));
      QCOMPARE(opcion, QStringLiteral("Da igual"));
      QVERIFY2(pregunta.contains(QStringLiteral("HACER COMPROBACIONES")), qPrintable(pregunta));
      QVERIFY(terminada);
      // The run's own time only: not the ninety seconds of the question, nothing after.
      QVERIFY2(Segundos(totalFin) >= 0 && Segundos(totalFin) <= duracion + 1,
               qPrintable(totalFin + QStringLiteral(" / ") + QString::number(duracion)));
      QCOMPARE(totalDespues, totalFin);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int colocadas = 0;
    for (int i = 0; i <= UltimaSesion; ++i) colocadas += Sesiones[i].Posicion >= 0;
    QVERIFY(colocadas > 0);
  }

  // Escape at "¿HACER COMPROBACIONES?" (or its window closed) backs out: nothing is
  // generated, the window stays ready to start, and the saved timetable has nothing placed.
  void escapeEnLaPreguntaNoGenera_data() {
    QTest::addColumn<bool>("cierre");  // the box's close button instead of Escape
    QTest::newRow("Escape") << false;
    QTest::newRow("cierre") << true;
  }

  void escapeEnLaPreguntaNoGenera() {
    QFETCH(bool, cierre);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(NuevaSolucion(p));
      QString pregunta;
      bool preparada = false, sigue = false;
      AlAbrirse<TFormGenerar>([&](TFormGenerar* ventana) {
        QPointer<TFormGenerar> f(ventana);
        AlAbrirse<QMessageBox>([&](QMessageBox* m) {
          pregunta = m->text();
          if (cierre)
            m->close();
          else
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QTest::mouseClick(f->BGenerar, Qt::LeftButton);
        QVERIFY(Espera([&] { return !pregunta.isEmpty(); }, 60000));
        QApplication::processEvents();
        sigue = f && f->isVisible();
        preparada = f && f->BGenerar->isEnabled() && f->BSalir->isEnabled();
        if (f) QTest::mouseClick(f->BSalir, Qt::LeftButton);
      });
      p.Orden("MPonerTodas");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 60000));
      QVERIFY2(pregunta.contains(QStringLiteral("HACER COMPROBACIONES")), qPrintable(pregunta));
      QVERIFY(sigue);
      QVERIFY(preparada);
      QVERIFY(!GeneracionTerminada());
      int colocadas = 0;
      for (int i = 0; i <= UltimaSesion; ++i) colocadas += Sesiones[i].Posicion >= 0;
      QCOMPARE(colocadas, 0);
      p.Orden("MSalvarDatos");
      SolucionModificada = DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int colocadas = 0;
    for (int i = 0; i <= UltimaSesion; ++i) colocadas += Sesiones[i].Posicion >= 0;
    QCOMPARE(colocadas, 0);
  }
};

ESCENARIO_MAIN(GenerarTest)
#include "GenerarTest.moc"
