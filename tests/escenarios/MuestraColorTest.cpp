// The subject colour sample beside the data window draws a subject's background pattern
// as the colour dialog showed it when the user chose it: the diagonal and the inverse
// diagonal each lean the same way in both. The saved file keeps the chosen pattern.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "solution/forms/TFormColor.h"
#include "support/TramaPrueba.h"

using namespace escenario;
using testing_support::Trama;
using testing_support::TramasEsperadas;

namespace {

// A strip along the top of a sample, clear of its frame and of the word in its middle.
QRect Franja(const QImage& imagen) {
  return QRect(3, 3, std::min(40, imagen.width() - 6), 8);
}

}  // namespace

class MuestraColorTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void diagonalesComoEnElDialogo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // From another tab, as the user comes to it.
      ClicPestana(d->PageControl, d->TabAsig);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
      RejillaDatos* g = d->DBGridNomAsg;
      ClicCelda(g, 0, "ABREV");
      asig = Celda(g, 0, QStringLiteral("ABREV")).trimmed();
      for (const int estilo : {4, 5}) {
        char enDialogo = '?';
        AlAbrirse<TFormColor>([&](TFormColor* f) {
          // Black background (the first colour of the list, double-clicked), so the
          // pattern reads against the white; the style chosen with the keys.
          QListWidget* lista = f->fcColorListFondo;
          const QPoint punto = lista->visualItemRect(lista->item(0)).center();
          QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
          QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
          f->ComboBoxEstilo->setFocus(Qt::TabFocusReason);
          QTest::keyClick(f->ComboBoxEstilo, Qt::Key_Home);
          for (int k = 0; k < estilo; ++k) QTest::keyClick(f->ComboBoxEstilo, Qt::Key_Down);
          const QImage muestra = f->ShapeMuestra->pixmap().toImage();
          enDialogo = Trama(muestra, Franja(muestra));
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        });
        QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        QCOMPARE(enDialogo, TramasEsperadas[estilo]);
        QCOMPARE(FormColorNomAsg->ShapeMuestra->Estilo, estilo);
        const QImage muestra = FormColorNomAsg->ShapeMuestra->grab().toImage();
        QCOMPARE(Trama(muestra, Franja(muestra)), enDialogo);
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int leidos = 0;
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i &&
          QString::fromLatin1(NomAsigs[i].ABREV, static_cast<int>(strnlen(
                                                     NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV)))
                  .trimmed() == asig) {
        QCOMPARE(NomAsigs[i].ESTILOFOND, 5);
        QCOMPARE(NomAsigs[i].COLORFONDO, 0);
        ++leidos;
      }
    QCOMPARE(leidos, 1);
  }
};

ESCENARIO_MAIN(MuestraColorTest)
#include "MuestraColorTest.moc"
