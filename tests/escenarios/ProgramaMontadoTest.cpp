// The program as its entry assembles it: every hook its windows call is installed, and
// the steps those hooks lead to are reached by a user: the errors list after a check with
// errors, the solution window following the data window's row, the open school kept when
// "Abrir datos" is cancelled or refused, the menu following the file's settings.
#include <QAction>
#include <QSplitter>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/FabricasVentanas.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

TMarcoSoluc* Soluc() {
  return MainForm ? qobject_cast<TMarcoSoluc*>(MainForm->MarcoSoluc.data()) : nullptr;
}

QString AbrevSoluc() {
  TMarcoSoluc* s = Soluc();
  if (!s || !s->TablaEntidad()) return {};
  const TEntidad& e = s->TablaEntidad()[s->EntidadActual()];
  return QString::fromLatin1(e.ABREV, static_cast<int>(strnlen(e.ABREV, sizeof e.ABREV))).trimmed();
}

QStringList Historia() {
  QStringList r;
  for (const std::string& e : ElementosHistoria()) r << QString::fromLatin1(e);
  return r;
}

}  // namespace

class ProgramaMontadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The program started as main starts it has every hook set.
  void ganchosInstalados() {
    Carpeta carpeta;
    Programa p;
    const auto faltan = GanchosSinInstalar(FabricasVentanas());
    QStringList nombres;
    for (const std::string& g : faltan) nombres << QString::fromStdString(g);
    QVERIFY2(faltan.empty(), qPrintable(nombres.join(QLatin1Char(' '))));
  }

  // A line with more hours than the week has: leaving the tab checks the data and the
  // errors list opens under the tabs.
  void comprobacionConErroresAbreLaLista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QCOMPARE(d->SplitErrores->sizes().value(1), 0);
    ClicPestana(d->PageControl, d->TabAsig);
    EscribeCelda(d->DBGridAsig, 1, "NHORAS", QStringLiteral("40"));
    ClicPestana(d->PageControl, d->TabProfes);
    QVERIFY2(HayErrores != 0, qPrintable(Errores()));
    QVERIFY(Espera([d] { return d->SplitErrores->sizes().value(1) > 0; }, 2000));
    QVERIFY(d->gridErrores->isVisible());
    QVERIFY(d->gridErrores->height() > 20);
  }

  // With "Sincro" on, choosing a teacher in the data window shows that teacher's
  // timetable; with it off the solution window stays where it was.
  void sincroSigueLaFila() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QVERIFY(Soluc());
    QVERIFY(SincroActiva);
    ClicPestana(d->PageControl, d->TabProfes);
    RejillaDatos* g = d->DBGridProf;
    QVERIFY(g->model()->rowCount() > 3);
    for (int fila : {3, 1}) {
      const QString abrev = Celda(g, fila, "ABREV").trimmed();
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                        g->visualRect(g->model()->index(fila, Columna(g, "ABREV"))).center());
      QVERIFY(Espera([&] { return AbrevSoluc() == abrev; }, 2000));
    }
    const QString antes = AbrevSoluc();
    p.Orden("MSincro");
    QVERIFY(!SincroActiva);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(2, Columna(g, "ABREV"))).center());
    QApplication::processEvents();
    QCOMPARE(AbrevSoluc(), antes);
  }

  // Cancel in "Abrir datos", then a file that is not a data file: the school, its windows
  // and the recent list stay as they were.
  void abrirCanceladoORechazadoConservaLaEscuela() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto malo = carpeta.Ruta() / "malo.dat";
    {
      std::FILE* f = std::fopen(malo.c_str(), "wb");
      QVERIFY(f);
      std::fputs("esto no es un archivo de datos", f);
      std::fclose(f);
    }
    Programa p;
    QPointer<TMarcoDatos> d = p.Abre(archivo);
    QPointer<QWidget> s = Soluc();
    QVERIFY(d && s);
    const int grupos = NumGrupos;
    const QString titulo = p.Principal().windowTitle();
    const QStringList historia = Historia();
    QVERIFY(historia.value(0).endsWith(QStringLiteral("escuela.dat")));

    CancelaArchivo();
    p.Orden("MAbrirDatos");
    QVERIFY(d && s);
    QCOMPARE(NumGrupos, grupos);
    QCOMPARE(p.Principal().windowTitle(), titulo);

    QString aviso;
    Responde(QMessageBox::Ok, &aviso);
    EligeArchivo(malo);
    p.Orden("MAbrirDatos");
    QVERIFY(!aviso.isEmpty());
    QVERIFY(d && s);
    QCOMPARE(NumGrupos, grupos);
    QCOMPARE(p.Principal().windowTitle(), titulo);
    QCOMPARE(Historia(), historia);
    QVERIFY(!DatosModificados);
    QVERIFY(p.Cierra());
  }

  // "Reorganizar automáticamente" shows the setting of the file just opened.
  void reorganizacionSigueAlArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    p.Abre(archivo);
    QAction* reorganizar = p.Principal().MReorganizarAutomat;
    if (reorganizar->isChecked()) p.Orden("MReorganizarAutomat");
    QVERIFY(!ReorganizacionAuto);
    p.Orden("MSalvarDatos");
    p.Orden("MReorganizarAutomat");
    QVERIFY(ReorganizacionAuto && reorganizar->isChecked());
    EligeArchivo(archivo);
    p.Orden("MAbrirDatos");
    QVERIFY(!ReorganizacionAuto);
    QVERIFY(!reorganizar->isChecked());
  }
};

ESCENARIO_MAIN(ProgramaMontadoTest)
#include "ProgramaMontadoTest.moc"
