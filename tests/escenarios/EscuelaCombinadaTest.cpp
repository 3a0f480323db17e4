// A school merged from two files of another folder has no file of its own: it is named in
// the data folder, not beside the first file. Running "Poner > Todas las sesiones" over its
// changed timetable asks to save it first; "Sí" asks for its name (it has none yet), and
// the school is saved there before the run: read back, it is the merged school. Another
// command's save question over the merged school asks for its name before anything is
// written. "Combinar horarios" of the data menu closed at its first page leaves no school
// open: the start menu and only the tool buttons that open one; "Abrir datos" there opens
// the school again, which is saved and read back.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "Escenario.h"
#include "engine/forms/TFormGenerar.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TMainForm.h"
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
      // What is saved, and where: the school has no file yet.
      QCOMPARE(pregunta,
               QString::fromUtf8("Solución actual han sido modificada. ¿Salvar?\n\nSe salvarán "
                                 "los datos y la solución en el archivo que elija."));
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

  // The merged school, never saved, and "Abrir datos": "Sí" to saving its changes asks
  // whether to keep the name ANONIMO; "Sí" there asks for a name in the save dialog, and
  // the school is written under it (no anonimo.dat), before the file to open is asked for.
  void sinNombreSePideAntesDeEscribir() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path guardada = carpeta.Ruta() / "con_nombre.dat";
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
      const fs::path anonima = fs::current_path() / "anonimo.dat";

      QStringList preguntas;
      bool guardar = false;
      AlAbrirse<QMessageBox>([&](QMessageBox* modificado) {
        preguntas << modificado->text();
        AlAbrirse<QMessageBox>([&](QMessageBox* anonimo) {
          preguntas << anonimo->text();
          AlAbrirse<QFileDialog>([&](QFileDialog* d) {
            guardar = d->acceptMode() == QFileDialog::AcceptSave;
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!nombre) return d->reject();
            nombre->setText(QString::fromStdString(guardada.string()));
            // Then the file to open.
            EligeArchivo(escuela);
            QTest::keyClick(nombre, Qt::Key_Return);
          });
          QTest::mouseClick(anonimo->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(modificado->button(QMessageBox::Yes), Qt::LeftButton);
      });
      p.Orden("MAbrirDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QCOMPARE(preguntas.size(), 2);
      QVERIFY2(preguntas[0].startsWith(QStringLiteral("Archivo actual (anonimo)")),
               qPrintable(preguntas[0]));
      QCOMPARE(preguntas[1], QString::fromUtf8("Es recomendable guardar el archivo con un nombre "
                                               "distinto de ANONIMO. ¿Salvar?"));
      QVERIFY(guardar);
      QVERIFY(fs::exists(guardada));
      QVERIFY(!fs::exists(anonima));
      // The file asked for is open.
      QCOMPARE(QString::fromStdString(std::string(plat::fieldView(RutaDatos))),
               QString::fromStdString(plat::pathTo1252(escuela)));
      QVERIFY(p.Cierra());
    }
    Modelo m(guardada);
    QVERIFY(m.Leido());
    QCOMPARE(NumHoras, horas);
  }

  // "Combinar horarios" of the open school's menu, its assistant closed at once: no school
  // is open, so the start menu shows and of the tool bar only the buttons that open a school;
  // "Abrir datos" there opens it again with its own buttons, and "Salvar datos" writes it.
  void combinarCerradoDejaSoloLoQueFunciona() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(escuela));
      bool cerrado = false;
      AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
        QTest::mouseClick(w->BCerrar, Qt::LeftButton);
        cerrado = true;
      });
      p.Orden("MAsistenteCombinarHorarios2");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(cerrado);
      QVERIFY(!p.Datos());
      QCOMPARE(m.Menus->currentWidget(), m.MenuInicio);
      auto botones = [&m] {
        QStringList r;
        for (QToolButton* b : m.SpeedBarInicio->findChildren<QToolButton*>())
          if (b->isVisible())
            r << b->objectName() + (b->isEnabled() ? QString() : QStringLiteral("(off)"));
        r.sort();
        return r;
      };
      QCOMPARE(botones(),
               (QStringList{QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton8")}));
      // Of the start menus, printing waits for a school too.
      QVERIFY(!m.findChild<QAction*>(QStringLiteral("MImprimir0"))->isEnabled());

      EligeArchivo(escuela);
      QTest::mouseClick(m.SpeedButton8, Qt::LeftButton);
      QVERIFY(Espera([&p] { return p.Datos() != nullptr; }, 20000));
      QVERIFY(m.SpeedButton3->isVisible() && m.SpeedButton3->isEnabled());
      // The file gone from the disk: the button writes the school anew.
      fs::remove(escuela);
      QTest::mouseClick(m.SpeedButton3, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(fs::exists(escuela));
      QVERIFY(p.Cierra());
    }
    QCOMPARE(GruposLeidos(escuela), 36);
  }
};

ESCENARIO_MAIN(EscuelaCombinadaTest)
#include "EscuelaCombinadaTest.moc"
