// The colour dialog of a subject name takes the colour the user selects: one click on a
// background or a text colour (or the arrow keys in the list) shows it in the sample, and
// OK stores it; a double click still takes it too. The saved file holds it.
#include <QListWidget>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "solution/forms/TFormColor.h"

using namespace escenario;

namespace {

enum class Modo { Clic, DobleClic, Teclas };

const TNomAsig* Nombre(const QString& abrev) {
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno &&
        QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV)) == abrev)
      return &NomAsigs[i];
  return nullptr;
}

// A row of the list whose colour differs from both given.
int OtraFila(QListWidget* l, int evita1, int evita2) {
  for (int i = 3; i < l->count(); ++i) {
    const int c = l->item(i)->data(Qt::UserRole).toInt();
    if (c != evita1 && c != evita2 && i != l->currentRow()) return i;
  }
  return -1;
}

// The user picks row `fila` of the list in the way given; the colour it holds.
int Elige(QListWidget* l, int fila, Modo modo) {
  switch (modo) {
    case Modo::Clic:
      l->scrollToItem(l->item(fila));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                        l->visualItemRect(l->item(fila)).center());
      break;
    case Modo::DobleClic:
      l->scrollToItem(l->item(fila));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                        l->visualItemRect(l->item(fila)).center());
      QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                         l->visualItemRect(l->item(fila)).center());
      break;
    case Modo::Teclas:
      l->setFocus(Qt::TabFocusReason);
      QTest::keyClick(l, Qt::Key_Home);
      for (int k = 0; k < fila; ++k) QTest::keyClick(l, Qt::Key_Down);
      break;
  }
  return l->item(fila)->data(Qt::UserRole).toInt();
}

}  // namespace

class ColorElegidoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void okGuardaElColorSeleccionado_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("un clic") << static_cast<int>(Modo::Clic);
    QTest::newRow("doble clic") << static_cast<int>(Modo::DobleClic);
    QTest::newRow("teclas") << static_cast<int>(Modo::Teclas);
  }

  void okGuardaElColorSeleccionado() {
    QFETCH(int, modo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString asig = QStringLiteral("FIS");
    int fondo = -1, letra = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      const int fila = Fila(g, QStringLiteral("ABREV"), asig);
      QVERIFY(fila >= 0);
      ClicCelda(g, fila, "ABREV");
      QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
      const TNomAsig* n = Nombre(asig);
      QVERIFY(n);
      const int fondoAntes = n->COLORFONDO, letraAntes = n->COLORFUENT;
      QString fallo;
      AlAbrirse<TFormColor>([&](TFormColor* f) {
        const int ff = OtraFila(f->fcColorListFondo, fondoAntes, letraAntes);
        const int fl = OtraFila(f->fcColorListLetra, fondoAntes, letraAntes);
        if (ff < 0 || fl < 0) fallo = QStringLiteral("no other colour");
        fondo = Elige(f->fcColorListFondo, ff, static_cast<Modo>(modo));
        letra = Elige(f->fcColorListLetra, fl, static_cast<Modo>(modo));
        // The sample shows what was picked at once.
        if (f->ColorFondo != fondo || f->ColorFuente != letra)
          fallo = QStringLiteral("the dialog did not take the colours selected");
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QCOMPARE(static_cast<int>(FormColorNomAsg->ShapeMuestraSolido->Fondo), fondo);
      QCOMPARE(static_cast<int>(FormColorNomAsg->ShapeMuestraSolido->Fuente), letra);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TNomAsig* n = Nombre(asig);
    QVERIFY(n);
    QCOMPARE(n->COLORFONDO, fondo);
    QCOMPARE(n->COLORFUENT, letra);
  }
};

ESCENARIO_MAIN(ColorElegidoTest)
#include "ColorElegidoTest.moc"
