// F1 in a dialog as the user presses it (the print selection over a teacher's timetable,
// the dialog moved to the screen's corner): the help opens beside it (below, where the
// screen has room), not over it nor its buttons; Escape closes the help and leaves the
// dialog open, and the dialog's Cancelar still answers. The school saved is read back.
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include "Escenario.h"
#include "model/Modelo.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "shell/forms/TFormAyuda.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

class AyudaDialogoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void f1AlLadoYEscapeLaCierra() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      TMarcoSoluc* m = ListaMarcoSoluc[0];
      QVERIFY(m);
      Activa(m->Rejilla());
      QTest::mouseClick(m->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
      bool abierta = false, tapaBotones = true, cerrada = false, dialogoSigue = false;
      QString pagina, donde;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        // The user has moved the dialog to the screen's top left corner.
        s->move(s->screen()->availableGeometry().topLeft());
        QApplication::processEvents();
        Activa(s->EdDesde);
        QTest::mouseClick(s->EdDesde, Qt::LeftButton);
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == s ? foco : s->EdDesde, Qt::Key_F1);
        QApplication::processEvents();
        QPointer<TFormAyuda> ayuda = VentanaAyuda();
        abierta = ayuda && ayuda->isVisible();
        if (!abierta) return s->reject();
        pagina = ayuda->Navegador->source().fileName();
        // Nothing of the dialog's buttons lies under the help.
        const QRect lugar = ayuda->frameGeometry();
        tapaBotones = lugar.intersects(s->frameGeometry());
        QDebug(&donde) << "help" << lugar << "dialog" << s->frameGeometry();
        for (QPushButton* b : {s->BOK, s->BCancelar})
          tapaBotones =
              tapaBotones || lugar.intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        // Escape in the help, where the user reads.
        QVERIFY(QTest::qWaitForWindowActive(ayuda));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        cerrada = ayuda.isNull() || !ayuda->isVisible();
        dialogoSigue = s->isVisible();
        Activa(s->BCancelar);
        QTest::mouseClick(s->BCancelar, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(abierta);
      QVERIFY(!pagina.isEmpty());
      QVERIFY2(!tapaBotones, qPrintable(donde));
      QVERIFY(cerrada);
      QVERIFY(dialogoSigue);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(AyudaDialogoTest)
#include "AyudaDialogoTest.moc"
