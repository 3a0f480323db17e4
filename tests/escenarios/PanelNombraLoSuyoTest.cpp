// The side panel names what it shows, at once, however the user got there: the
// availability editor after a double click on an error of the errors list, on the
// "Pr/Gr/As" tab as it opens and as the keys move its cell, and on a data tab clicked
// after a timetable's cell (the session panel does not stay over the data). Each school
// is saved with the value typed and read back.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "Escenario.h"
#include "EscuelaEnArchivo.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Campo(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

const TLineaAsig* LineaDeId(int id) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (LineaAsig(i) && LineaAsig(i)->id == id) return LineaAsig(i);
  return nullptr;
}

// What the availability editor names, as the user reads it: its owner line and its
// caption; "(oculto)" when it is not on show.
QString Editor() {
  if (!FormPref || !FormPref->isVisible()) return QStringLiteral("(oculto)");
  return FormPref->stNombre->text() + QLatin1Char('|') + FormPref->windowTitle();
}

// Whether the editor names the owner whose abbreviation is `abrev`: its owner line begins
// with it and its caption ends with it.
bool Nombra(const QString& abrev) {
  if (!FormPref || !FormPref->isVisible()) return false;
  return FormPref->stNombre->text().startsWith(abrev + QStringLiteral(" >> ")) &&
         FormPref->windowTitle().endsWith(QStringLiteral(": ") + abrev);
}

}  // namespace

class PanelNombraLoSuyoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A line with an unknown value in Asignaturas (read from the file), another tab clicked,
  // and the error's row double-clicked: the grid shows the line's cell and the editor names
  // the line.
  void dobleClicEnErrorNombraLaLinea_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("error");
    QTest::newRow("aula") << "AULA1" << "ZZ9" << "Aula desconocida";
    QTest::newRow("profesor") << "PROF" << "ZZ9" << "Profesor desconocido";
    QTest::newRow("grupo") << "GRUP" << "ZZ9" << "Grupo desconocido";
    QTest::newRow("asignatura") << "ASIG" << "ZZ9" << "Asignatura desconocida";
  }
  void dobleClicEnErrorNombraLaLinea() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, error);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    {
      // The line the grid shows fourth.
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      id = IdDeFila(d->DBGridAsig, 3);
      QVERIFY(p.Cierra());
    }
    QVERIFY(EscribeDesconocido(archivo, id, campo, valor));
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      ClicPestana(d->PageControl, d->TabProfes);
      QVERIFY2(Errores().contains(error), qPrintable(Errores()));
      QString texto;
      QVERIFY(DobleClicError(d, error, &texto));
      QCOMPARE(d->PageControl->currentWidget(), d->TabAsig);
      const int actual = g->currentIndex().row();
      QCOMPARE(IdDeFila(g, actual), id);
      const QString asig = Celda(g, actual, QStringLiteral("ASIG")).trimmed();
      QVERIFY2(Nombra(asig), qPrintable(Editor()));
      RespondeSiempre respuestas;
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaDeId(id);
    QVERIFY(l);
    const QString guardado = campo == QLatin1String("AULA1")  ? Campo(l->AULA[1], sizeof l->AULA[1])
                             : campo == QLatin1String("PROF") ? Campo(l->PROF, sizeof l->PROF)
                             : campo == QLatin1String("GRUP") ? Campo(l->GRUP, sizeof l->GRUP)
                                                              : Campo(l->ASIG, sizeof l->ASIG);
    QCOMPARE(guardado, valor);
  }

  // The cross table's tab clicked: the editor names the line of the cell the table shows
  // current, before any click; the arrow keys move the cell and the editor with it, out of
  // sight on an empty cell (there is no line to name) and back on the next filled one.
  void elCruceNombraSuCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      auto nombraLaCelda = [t](const char* paso) -> bool {
        const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna));
        const bool bien = l ? Nombra(Campo(l->ASIG, sizeof l->ASIG)) : Editor() == QStringLiteral("(oculto)");
        if (!bien)
          qWarning("%s (%d, %d), %s: %s", paso, t->Tabla.Fila, t->Tabla.Columna,
                   l ? "con linea" : "vacia", qPrintable(Editor()));
        return bien;
      };
      QVERIFY(LineaAsig(t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna)));
      QVERIFY(nombraLaCelda("al entrar"));
      QWidget* panel = FormPref->parentWidget();
      const QRect lugar = panel->geometry();
      Activa(t->OvcTablePGA);
      t->OvcTablePGA->setFocus();
      int vacias = 0, llenas = 0;
      for (int k = 0; k < 12 && (vacias == 0 || llenas < 2); ++k) {
        QTest::keyClick(t->OvcTablePGA, Qt::Key_Right);
        QApplication::processEvents();
        QVERIFY(nombraLaCelda("derecha"));
        (t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna) == Ninguno ? vacias : llenas) += 1;
        // The panel keeps its place: nothing beside it moves under the pointer.
        QCOMPARE(panel->geometry(), lugar);
      }
      QVERIFY(vacias > 0 && llenas > 1);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // A timetable's cell pressed (the session panel shows its session), then a data tab
  // clicked and a cell of its grid: the side panel is the data window's editor, naming
  // that cell's owner.
  void laPestanaDeDatosQuitaElPanelDeSesion_data() {
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::newRow("1600 x 1000") << 1600 << 1000;
    QTest::newRow("1366 x 749") << 1366 << 749;
  }
  void laPestanaDeDatosQuitaElPanelDeSesion() {
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QApplication::processEvents();
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      TRejillaHorario* h = Horario(p.Principal());
      QVERIFY(h);
      // The editor names the owner of the grid's current row (by the field given), and the
      // session panel is gone.
      auto nombra = [](QTableView* g, const char* campo, const char* paso) -> bool {
        const QString abrev = Celda(g, g->currentIndex().row(), QString::fromLatin1(campo)).trimmed();
        const bool bien = Nombra(abrev) && !FormInfoSesion->isVisible();
        if (!bien)
          qWarning("%s: %s esperado, %s%s", paso, qPrintable(abrev), qPrintable(Editor()),
                   FormInfoSesion->isVisible() ? " con el panel de sesion" : "");
        return bien;
      };
      PulsaCelda(h, 2, 2);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY(nombra(d->DBGridGrup, "ABREV", "pestana"));
      ClicCelda(d->DBGridGrup, 2, "ABREV");
      QVERIFY(nombra(d->DBGridGrup, "ABREV", "clic"));
      QTest::keyClick(d->DBGridGrup, Qt::Key_Down);
      QApplication::processEvents();
      QVERIFY(nombra(d->DBGridGrup, "ABREV", "flecha"));
      PulsaCelda(h, 2, 2);
      QVERIFY(FormInfoSesion->isVisible());
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY(nombra(d->DBGridAsig, "ASIG", "pestana de lineas"));
      ClicCelda(d->DBGridAsig, 2, "GRUP");
      QVERIFY(nombra(d->DBGridAsig, "GRUP", "clic en el grupo"));
      QTest::keyClick(d->DBGridAsig, Qt::Key_Down);
      QApplication::processEvents();
      QVERIFY(nombra(d->DBGridAsig, "GRUP", "flecha en el grupo"));
      QVERIFY(GuardaYCierra(p));
    }
  }
};

ESCENARIO_MAIN(PanelNombraLoSuyoTest)
#include "PanelNombraLoSuyoTest.moc"
