// The help as the user reads it: opened by F1 in "Parámetros generales", it stays where it
// is after Cancelar closes the dialog, until the user closes it; F1 in the subject colour
// dialog opens that dialog's own page; F1 in the side panel opens the help beside the
// panel, not over the data grid at the screen's corner. The school is saved and read back.
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/forms/TFormParaGen.h"
#include "shell/forms/TFormAyuda.h"
#include "solution/forms/TFormColor.h"

using namespace escenario;

namespace {

// F1 where the focus is in the window w, as the user presses it.
void F1En(QWidget* w) {
  QWidget* foco = QApplication::focusWidget();
  QTest::keyClick(foco && foco->window() == w->window() ? foco : w, Qt::Key_F1);
  QApplication::processEvents();
}

QString Pagina() {
  return VentanaAyuda() ? VentanaAyuda()->Navegador->source().fileName() : QString();
}

bool Guarda(Programa& p, const std::filesystem::path& archivo) {
  if (!GuardaYCierra(p)) return false;
  Modelo leido(archivo);
  return leido.Leido();
}

}  // namespace

class AyudaSigueTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ayudaSigueTrasCancelar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    QString pagina;
    bool vista = false;
    AlAbrirse<TFormParaGen>([&](TFormParaGen* f) {
      Activa(f->EdDias);
      QTest::mouseClick(f->EdDias, Qt::LeftButton);
      F1En(f);
      vista = VentanaAyuda() && VentanaAyuda()->isVisible();
      pagina = Pagina();
      Activa(f->BCancelar);
      QTest::mouseClick(f->BCancelar, Qt::LeftButton);
    });
    p.Orden("MParametrosGenerales");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(vista);
    QCOMPARE(pagina, QStringLiteral("parametros.html"));
    // The dialog has gone; the help stays, in its place, on the same page.
    QApplication::processEvents();
    QPointer<TFormAyuda> ayuda = VentanaAyuda();
    QVERIFY(ayuda && ayuda->isVisible());
    QCOMPARE(Pagina(), QStringLiteral("parametros.html"));
    QVERIFY(ayuda->frameGeometry().intersects(ayuda->screen()->availableGeometry()));
    // Until the user closes it.
    ayuda->close();
    QApplication::processEvents();
    QVERIFY(!ayuda || !ayuda->isVisible());
    QVERIFY(Guarda(p, archivo));
  }

  void f1EnColorAbreSuPagina() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabProfes);
    ClicPestana(d->PageControl, d->TabNomAsg);
    ClicCelda(d->DBGridNomAsg, 1, "NOMBRE");
    QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
    QString pagina;
    AlAbrirse<TFormColor>([&](TFormColor* f) {
      Activa(f->BOK);
      F1En(f);
      pagina = Pagina();
      if (VentanaAyuda()) VentanaAyuda()->close();
      Activa(f->BCancelar);
      QTest::mouseClick(f->BCancelar, Qt::LeftButton);
    });
    Activa(FormColorNomAsg->BColorAsig);
    QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(pagina, QStringLiteral("color.html"));
    QVERIFY(Guarda(p, archivo));
  }

  // F1 in the availability editor docked in the side panel: the help beside the panel.
  void f1EnPanelAlLado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabProfes);
    ClicCelda(d->DBGridProf, 1, "NOMBRE");
    QVERIFY(FormPref && FormPref->isVisible());
    Activa(FormPref->gridPref);
    QTest::mouseClick(FormPref->gridPref, Qt::LeftButton);
    QWidget* foco = QApplication::focusWidget();
    QVERIFY2(foco && FormPref->isAncestorOf(foco), qPrintable(foco ? foco->objectName() : QString()));
    F1En(FormPref->gridPref);
    QPointer<TFormAyuda> ayuda = VentanaAyuda();
    QVERIFY(ayuda && ayuda->isVisible());
    QWidget* panel = PanelLateral();
    QVERIFY(panel);
    const QRect lado(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    // Where the screen is smaller than the window (the offscreen platform's), there is no
    // place beside the panel to look for.
    if (!ayuda->screen()->availableGeometry().contains(lado))
      QSKIP("the panel lies outside the screen");
    const QRect lugar = ayuda->frameGeometry();
    QVERIFY2(!lugar.intersects(lado), qPrintable(QStringLiteral("help %1,%2 %3x%4 panel %5,%6")
                                                     .arg(lugar.x())
                                                     .arg(lugar.y())
                                                     .arg(lugar.width())
                                                     .arg(lugar.height())
                                                     .arg(lado.x())
                                                     .arg(lado.y())));
    // Next to it: its edge at the panel's edge.
    QVERIFY2(std::abs(lugar.right() + 1 - lado.left()) <= 2 ||
                 std::abs(lugar.left() - (lado.right() + 1)) <= 2,
             qPrintable(QStringLiteral("help x %1..%2 panel x %3..%4")
                            .arg(lugar.left())
                            .arg(lugar.right())
                            .arg(lado.left())
                            .arg(lado.right())));
    ayuda->close();
    QVERIFY(Guarda(p, archivo));
  }
};

ESCENARIO_MAIN(AyudaSigueTest)
#include "AyudaSigueTest.moc"
