// A school merged from two files of another folder has no file of its own: it is named in
// the data folder, not beside the first file. Running "Poner > Todas las sesiones" over its
// changed timetable asks to save it first; "Sí" asks for its name (it has none yet), and
// the school is saved there before the run: read back, it is the merged school.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "Escenario.h"
#include "engine/forms/TFormGenerar.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/EscuelaDosPiezas.h"

using namespace escenario;
namespace fs = std::filesystem;

class EscuelaCombinadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void combinadaSeNombraEnLaCarpetaDeDatosYSeGuardaConNombre() {
    Carpeta carpeta;
    const fs::path origen = carpeta.Ruta() / "origen";
    fs::create_directories(origen);
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "origen/escuela.dat");
    const fs::path primera = origen / "primera.dat";
    const fs::path guardada = carpeta.Ruta() / "combinada.dat";
    int horas = 0;
    {
      Programa p;
      QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
      bool aceptado = false;
      AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
        EligeArchivo(primera);
        QTest::mouseClick(w->BHorario1, Qt::LeftButton);
        EligeArchivo(escuela);
        QTest::mouseClick(w->BHorario2, Qt::LeftButton);
        if (w->LHorario11->text().isEmpty() || w->LHorario12->text().isEmpty()) return;
        QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
        QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
        aceptado = w->Tag == 1;
      });
      p.Orden("MAsistenteCombinarHorarios1");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(aceptado);
      horas = NumHoras;
      // No data folder yet: the program's folder, the current one, is it.
      const fs::path anonima = fs::current_path() / "anonimo.dat";
      QCOMPARE(QString::fromStdString(std::string(plat::fieldView(RutaDatos))),
               QString::fromStdString(plat::pathTo1252(anonima)));
      QVERIFY(SolucionModificada);

      // "Sí" to saving the changed timetable: the school has no name, so it is asked for.
      QString pregunta, titulo;
      QString aviso;
      bool guardar = false, terminada = false, conErrores = false;
      AlAbrirse<TFormGenerar>([&](TFormGenerar* ventana) {
        QPointer<TFormGenerar> f(ventana);
        AlAbrirse<QMessageBox>([&](QMessageBox* caja) {
          pregunta = caja->text();
          AlAbrirse<QFileDialog>([&](QFileDialog* dialogo) {
            titulo = dialogo->windowTitle();
            guardar = dialogo->acceptMode() == QFileDialog::AcceptSave;
            auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!nombre) return dialogo->reject();
            nombre->setText(QString::fromStdString(guardada.string()));
            // The run's own question next, "¿HACER COMPROBACIONES?": No.
            Responde(QMessageBox::No);
            QTest::keyClick(nombre, Qt::Key_Return);
          });
          QTest::mouseClick(caja->button(QMessageBox::Yes), Qt::LeftButton);
        });
        // Once saved the run goes on: "Parar" as soon as it places sessions.
        QTimer parar;
        QObject::connect(&parar, &QTimer::timeout, [f] {
          if (f && f->BParar->isVisible()) QTest::mouseClick(f->BParar, Qt::LeftButton);
        });
        parar.start(50);
        QTest::mouseClick(f->BGenerar, Qt::LeftButton);
        // The run stops, or the window closes by itself over the merged data's errors.
        terminada = Espera(
            [f] { return !f || !f->isVisible() || (!f->EnMarcha() && f->BSalir->isVisible()); },
            60000);
        if (f && f->isVisible()) QTest::mouseClick(f->BSalir, Qt::LeftButton);
        // A run the data check stopped says so once its window is gone ("ZZZ" of the first
        // file has no weight): the notice is read and closed.
        conErrores = f && f->CerroConErrores();
        if (conErrores) Responde(QMessageBox::Ok, &aviso);
      });
      p.Orden("MPonerTodas");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 60000));
      QCOMPARE(pregunta, QString::fromUtf8("Solución actual han sido modificada. ¿Salvar?"));
      QVERIFY2(guardar, qPrintable(titulo));
      QVERIFY(terminada);
      if (conErrores)
        QVERIFY2(aviso.startsWith(QString::fromUtf8("No se han generado los horarios")),
                 qPrintable(aviso));
      QVERIFY(fs::exists(guardada));
      QCOMPARE(QString::fromStdString(std::string(plat::fieldView(RutaDatos))),
               QString::fromStdString(plat::pathTo1252(guardada)));
      SolucionModificada = false;
      DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    Modelo m(guardada);
    QVERIFY(m.Leido());
    QCOMPARE(NumHoras, horas);
  }
};

ESCENARIO_MAIN(EscuelaCombinadaTest)
#include "EscuelaCombinadaTest.moc"
