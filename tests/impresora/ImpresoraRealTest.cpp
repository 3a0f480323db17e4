// A print sent to a real printer queue the way a user sends it: the example school opened
// and generated in the assembled program, the group timetables chosen in the print
// selection dialog, "Imprimir" in the preview, the queue picked in the system's print
// dialog. Run by impresora_cups.py, which starts the print system, makes the queue and
// reads back what the printer produced; the queue's name comes in TAVIMERO_COLA and the
// group abbreviations expected on paper go to the file named by TAVIMERO_GRUPOS.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "../escenarios/Escenario.h"
#include "model/Modelo.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// Acts on each modal window as it shows, as the user would.
class Usuario : public QObject {
 public:
  QString cola;
  QStringList vistos, colas;
  bool enviado = false;
  int paginas = 0;
  bool progreso = false;

  Usuario() {
    reloj_.setInterval(50);
    connect(&reloj_, &QTimer::timeout, this, [this] { Actua(); });
    reloj_.start();
  }

 private:
  void Actua() {
    QWidget* m = QApplication::activeModalWidget();
    // The printing's progress is left to run.
    if (qobject_cast<QProgressDialog*>(m)) {
      progreso = true;
      return;
    }
    if (!m || m == ultimo_) return;
    ultimo_ = m;
    vistos << (m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className())
                                         : m->objectName());
    if (auto* d = qobject_cast<TFormSelecImprimir*>(m)) {
      // Every group, each on a sheet of its own, on A4 portrait.
      d->CBHorActual->setChecked(false);
      d->CBUnoSolo->setChecked(true);
      d->EdAbrevHorarios->clear();
      d->CBTamPapel->setCurrentIndex(7);
      d->RBVertical->click();
      d->BOK->click();
    } else if (auto* v = qobject_cast<TFormVistaPrevia*>(m)) {
      if (vistaVista_) return;
      vistaVista_ = true;
      paginas = static_cast<int>(v->Documento().Paginas.size());
      // The print dialog runs a loop of its own: the click comes from the event loop, not
      // from inside this timer's slot (a timer does not fire again inside its own slot).
      QPointer<TFormVistaPrevia> vista(v);
      QTimer::singleShot(0, this, [vista] {
        if (!vista) return;
        QTest::mouseClick(vista->BImprimir, Qt::LeftButton);
        // Back from the print dialog: the preview is closed.
        if (vista && vista->isVisible()) vista->done(1);
      });
    } else if (auto* p = qobject_cast<QPrintDialog*>(m)) {
      // The printer list of the system's dialog: the test queue is chosen there.
      QComboBox* lista = nullptr;
      for (QComboBox* c : p->findChildren<QComboBox*>())
        if (c->findText(cola) >= 0) lista = c;
      if (lista) {
        for (int i = 0; i < lista->count(); ++i) colas << lista->itemText(i);
        lista->setCurrentIndex(lista->findText(cola));
        enviado = true;
        p->accept();
      } else {
        for (QComboBox* c : p->findChildren<QComboBox*>())
          for (int i = 0; i < c->count(); ++i) colas << c->itemText(i);
        p->reject();
      }
    } else if (auto* dlg = qobject_cast<QDialog*>(m)) {
      dlg->reject();
    } else {
      m->close();
    }
  }

  QTimer reloj_;
  QWidget* ultimo_ = nullptr;
  bool vistaVista_ = false;
};

}  // namespace

class ImpresoraRealTest : public QObject {
  Q_OBJECT
 private slots:
  void horariosDeGruposEnLaCola() {
    const QString cola = qEnvironmentVariable("TAVIMERO_COLA");
    const QString grupos = qEnvironmentVariable("TAVIMERO_GRUPOS");
    if (cola.isEmpty() || grupos.isEmpty())
      QFAIL("run through impresora_cups.py (TAVIMERO_COLA and TAVIMERO_GRUPOS unset)");

    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    QVERIFY(GeneraTodas(p));
    // "Ver solo Solución", then the groups' timetables, one a page.
    p.Orden("SBLayout1");
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    ClicPestana(w->PageControl(), w->PageControl()->widget(1));
    QCOMPARE(w->Vista(), VistaGrupo);
    // A click into the timetable makes the solution window the one the commands act on.
    Activa(w->Rejilla());
    QTest::mouseClick(w->Rejilla()->viewport(), Qt::LeftButton, {}, QPoint(60, 60));

    QStringList abrevs;
    for (int g = 0; g < NumGrupos; ++g)
      if (Grupos[g].id != Ninguno && Grupos[g].ABREV[0] != '*')
        abrevs << QString::fromLatin1(Grupos[g].ABREV,
                                      static_cast<int>(strnlen(Grupos[g].ABREV, 5)));
    QVERIFY(abrevs.size() >= 2);

    Usuario usuario;
    usuario.cola = cola;
    p.Orden("MImprimir");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 60000));
    QVERIFY2(usuario.enviado,
             qPrintable(QStringLiteral("queue %1 not offered; the dialog listed: %2")
                            .arg(cola, usuario.colas.join(QStringLiteral(", ")))));
    QCOMPARE(usuario.vistos.mid(0, 2),
             (QStringList{QStringLiteral("FormSelecImprimir"), QStringLiteral("FormVistaPrevia")}));

    // One sheet a group in the preview; the printer is checked against the same.
    QCOMPARE(usuario.paginas, abrevs.size());
    QVERIFY(usuario.progreso);
    QFile salida(grupos);
    QVERIFY(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    salida.write(abrevs.join(QLatin1Char('\n')).toUtf8());
    SolucionModificada = false;
    DatosModificados = false;
  }
};

ESCENARIO_MAIN(ImpresoraRealTest)
#include "ImpresoraRealTest.moc"
