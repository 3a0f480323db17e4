// "Nuevos datos" over an open, edited school, the save question answered "No", then
// "Cancelar" in "Parámetros generales": the school stays open as it was (its windows, its
// caption, its path, its edit and its modified flag); saved afterwards, the edit is in
// the file. OK there does make the new school, with the days, hours and name entered.
#include <QPushButton>
#include <QSpinBox>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/NombreCentro.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;
namespace fs = std::filesystem;

class NuevosDatosCanceladoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cancelarLosParametrosDejaLaEscuela() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString nombre = QStringLiteral("Sigue en la escuela");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
      QVERIFY(DatosModificados);
      const QString titulo = m.windowTitle();
      const std::string ruta = plat::fieldString(RutaDatos);
      QWidget* datos = MarcoDatos;
      QWidget* solucion = ListaMarcoSoluc[0];
      const int grupos = NumGrupos, dias = NumDias, horas = NumHoras;

      // "No" (do not save), then the parameters of the new school cancelled.
      // Any message after the Cancel is answered (and told): none should show.
      QString pregunta;
      bool mostrado = false;
      std::unique_ptr<RespondeSiempre> despues;
      Responde(QMessageBox::No, &pregunta);
      AlAbrirse<TFormParaGen>([&mostrado, &despues](TFormParaGen* f) {
        mostrado = true;
        f->EdDias->setValue(3);
        despues = std::make_unique<RespondeSiempre>();
        QTest::mouseClick(f->BCancelar, Qt::LeftButton);
      });
      p.Orden("MNuevosdatos0");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      const QStringList avisos = despues ? despues->Textos() : QStringList();
      despues.reset();
      QVERIFY2(pregunta.contains(QStringLiteral("modificado")), qPrintable(pregunta));
      QVERIFY(mostrado);
      QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('|'))));
      QCOMPARE(m.windowTitle(), titulo);
      QCOMPARE(plat::fieldString(RutaDatos), ruta);
      QCOMPARE(MarcoDatos, datos);
      QCOMPARE(ListaMarcoSoluc[0], solucion);
      QCOMPARE(NumGrupos, grupos);
      QCOMPARE(NumDias, dias);
      QCOMPARE(NumHoras, horas);
      QVERIFY(DatosCargados);
      QVERIFY(DatosModificados);
      QVERIFY(HayProfesor(nombre));

      // The school is still the user's: saved over its file with the edit.
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);

      // OK makes the new school with what was entered.
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
        f->EdDias->setValue(4);
        f->EdHoras->setValue(7);
        f->EdNombreCentro->setFocus();
        QTest::keyClicks(f->EdNombreCentro, QStringLiteral("IES Recien Creado"));
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      Responde(QMessageBox::Ok);
      p.Orden("MNuevosdatos0");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(NumDias, 4);
      QCOMPARE(NumHoras, 7);
      QCOMPARE(NumGrupos, 0);
      QCOMPARE(QString::fromLatin1(plat::fieldString(NombreCentro)),
               QStringLiteral("IES Recien Creado"));
      QVERIFY(m.windowTitle().contains(QStringLiteral("anonimo")));
      QVERIFY(p.Cierra());
    }
    Modelo leido(escuela);
    QVERIFY(leido.Leido());
    QCOMPARE(NumGrupos, 36);
    QVERIFY(HayProfesor(nombre));
  }
};

ESCENARIO_MAIN(NuevosDatosCanceladoTest)
#include "NuevosDatosCanceladoTest.moc"
