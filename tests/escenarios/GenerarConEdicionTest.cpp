// "Poner > Todas las sesiones" run while a value of the subject lines is still in its cell
// editor: the run takes the lines as the user sees them (the data window's tables read
// into the model before the sessions are made): the line's sessions typed as one make one
// session, in the run and in the timetable saved.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormGenerar.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

// The half-hours of the sessions of the line with this ID, placed or not.
int MediasDeLinea(int id) {
  int medias = 0;
  for (int s = 0; s <= UltimaSesion; ++s) {
    const int l = Sesiones[s].Linea;
    if (l >= 0 && l < NumLineasAsig && LineasAsig[l].id == id) medias += Sesiones[s].Longitud;
  }
  return medias;
}

// The sessions of that line: the pieces of one session are linked in a ring, each one
// names the next.
int SesionesDeLinea(int id) {
  int sesiones = 0;
  for (int s = 0; s <= UltimaSesion; ++s) {
    const int l = Sesiones[s].Linea;
    if (l < 0 || l >= NumLineasAsig || LineasAsig[l].id != id) continue;
    // Counted at the first piece of its ring.
    int menor = s;
    for (int p = Sesiones[s].Siguiente, pasos = 0; p != s && p >= 0 && pasos <= UltimaSesion;
         p = Sesiones[p].Siguiente, ++pasos)
      menor = std::min(menor, p);
    sesiones += menor == s;
  }
  return sesiones;
}

}  // namespace

class GenerarConEdicionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void generarTomaLoQueSeEstaEscribiendo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1, horas = 0, sesiones = 0;
    QString una;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      // A line of two hours outside connections, written as two sessions ("11"): typed as
      // one session of two hours ("2").
      int fila = -1;
      for (int f = 0; f < g->model()->rowCount() && fila < 0; ++f) {
        const QString sesi = Celda(g, f, QStringLiteral("SESI")).trimmed();
        bool entero = false;
        const int h = Celda(g, f, QStringLiteral("NHORAS")).trimmed().toInt(&entero);
        int suma = 0;
        bool digitos = sesi.size() >= 2;
        for (QChar c : sesi) {
          digitos = digitos && c.isDigit();
          suma += c.digitValue();
        }
        if (entero && h == 2 && digitos && suma == h &&
            Celda(g, f, QStringLiteral("NCON")).trimmed().toInt() == 0 &&
            Celda(g, f, QStringLiteral("SESICON")).trimmed().isEmpty() &&
            Celda(g, f, QStringLiteral("NCONFLEX")).trimmed().toInt() == 0) {
          fila = f;
          horas = h;
          sesiones = static_cast<int>(sesi.size());
          una = QString::number(h);
        }
      }
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      QVERIFY(id >= 0);
      // Typed, and left in its editor.
      ClicCelda(g, fila, "SESI");
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      editor->selectAll();
      QTest::keyClicks(editor, una);
      QVERIFY(editor->isVisible());

      // Generar; once the run has made its sessions and is placing them, "Parar".
      QString pregunta;
      bool parada = false;
      {
        AlAbrirse<TFormGenerar>([&parada, &pregunta](TFormGenerar* ventana) {
          QPointer<TFormGenerar> f(ventana);
          QTimer parar;
          QObject::connect(&parar, &QTimer::timeout, [f] {
            if (f && f->BParar->isVisible()) QTest::mouseClick(f->BParar, Qt::LeftButton);
          });
          parar.start(50);
          // "¿HACER COMPROBACIONES?": No, the data as they stand.
          Responde(QMessageBox::No, &pregunta);
          QTest::mouseClick(f->BGenerar, Qt::LeftButton);
          parada =
              Espera([f] { return !f || (!f->EnMarcha() && f->BSalir->isVisible()); }, 60000) && f;
          if (f) QTest::mouseClick(f->BSalir, Qt::LeftButton);
        });
        p.Orden("MPonerTodas");
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 60000));
      }
      QVERIFY2(pregunta.contains(QStringLiteral("HACER COMPROBACIONES")), qPrintable(pregunta));
      QVERIFY(parada);
      QVERIFY(sesiones >= 2);
      QCOMPARE(SesionesDeLinea(id), 1);
      QCOMPARE(MediasDeLinea(id), 2 * horas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int linea = -1;
    for (int l = 0; l < NumLineasAsig; ++l)
      if (LineasAsig[l].id == id) linea = l;
    QVERIFY(linea >= 0);
    QCOMPARE(QString::fromLatin1(plat::fieldView(LineasAsig[linea].SESI).data(),
                                 static_cast<int>(plat::fieldView(LineasAsig[linea].SESI).size()))
                 .trimmed(),
             una);
    QCOMPARE(SesionesDeLinea(id), 1);
    QCOMPARE(MediasDeLinea(id), 2 * horas);
  }
};

ESCENARIO_MAIN(GenerarConEdicionTest)
#include "GenerarConEdicionTest.moc"
