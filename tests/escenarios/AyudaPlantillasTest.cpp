// F1 in the windows of templates and blocks ("Configuración de plantillas", "Añadir grupo",
// "Añadir profesores", "Añadir aulas"), each opened as the user opens it: the help window
// shows the page of that window's help context, asked through the program's own F1 of
// dialogs.
#include <QPushButton>
#include <QTextBrowser>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "shell/forms/TFormAyuda.h"

using namespace escenario;

namespace {

// F1 pressed in the window with the focus where it is (on the control given, when there
// is one): the window's help context and the page the help window shows, "-" for none.
QString AyudaEn(QWidget* ventana, QWidget* control = nullptr) {
  Activa(ventana);
  if (control) control->setFocus(Qt::MouseFocusReason);
  QWidget* foco = QApplication::focusWidget();
  if (!foco || foco->window() != ventana) foco = ventana;
  QTest::keyClick(foco, Qt::Key_F1);
  QApplication::processEvents();
  TFormAyuda* ayuda = VentanaAyuda();
  const QString pagina = ayuda && ayuda->isVisible()
                             ? ayuda->Navegador->source().fileName() + QLatin1Char(' ') +
                                   ayuda->Navegador->documentTitle()
                             : QStringLiteral("-");
  if (ayuda) ayuda->close();
  QApplication::processEvents();
  return ventana->property("contextoAyuda").toString() + QLatin1Char(' ') + pagina;
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

class AyudaPlantillasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void f1AbreLaPaginaDeCadaVentana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QStringList paginas;

    AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
      paginas << AyudaEn(w);
      Pulsa(w->BSalir);
    });
    p.Orden("MConfigurarplantillas0");

    ClicPestana(d->PageControl, d->TabGrupos);
    AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* w) {
      paginas << AyudaEn(w);
      Pulsa(w->BSalir);
    });
    Pulsa(d->BAnadirGrupo);

    ClicPestana(d->PageControl, d->TabProfes);
    AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* w) {
      paginas << AyudaEn(w, w->DBGridProfes);
      Pulsa(w->BCancelar);
    });
    Pulsa(d->BAnadirProfes);

    ClicPestana(d->PageControl, d->TabAulas);
    AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* w) {
      paginas << AyudaEn(w);
      Pulsa(w->BCancelar);
    });
    Pulsa(d->BAnadirAulas);

    QCOMPARE(
        paginas,
        (QStringList{QString::fromUtf8("4020 plantillas.html Configuraci\xC3\xB3n de plantillas"),
                     QString::fromUtf8("4003 grupo_plantilla.html A\xC3\xB1"
                                       "adir grupo"),
                     QString::fromUtf8("4005 anadir_profesores.html A\xC3\xB1"
                                       "adir profesores"),
                     QString::fromUtf8("4001 anadir_aulas.html A\xC3\xB1"
                                       "adir aulas")}));
    // The block dialogs mark the data changed, whatever the user did in them.
    Responde(QMessageBox::No);
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(AyudaPlantillasTest)
#include "AyudaPlantillasTest.moc"
