// Clicks that must do what they clicked, the first time: a drag in the "Pr/Gr/As" cross
// table started right after typing into a box of its panel moves the line. The school is
// saved and read back.
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

const TLineaAsig* LineaDeId(int id) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (LineaAsig(i) && LineaAsig(i)->id == id) return LineaAsig(i);
  return nullptr;
}

QString Campo(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

}  // namespace

class ClicQueHaceLoSuyoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A filled cell of the cross table chosen, its sessions typed into the panel's box, and
  // at once a drag from that cell to an empty one of its row: the line moves there, with
  // the sessions typed.
  void arrastreTrasEscribirEnElPanel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString grupo, profesor;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      QTableView* v = t->OvcTablePGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      QVERIFY(t->CeldaElegida());
      const int32_t linea = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(linea != Ninguno);
      id = LineaAsig(linea)->id;
      const QString antes = Campo(LineaAsig(linea)->GRUP, sizeof LineaAsig(linea)->GRUP) +
                            QLatin1Char('|') +
                            Campo(LineaAsig(linea)->PROF, sizeof LineaAsig(linea)->PROF);

      // Typed, not ended: the press on the table ends it.
      Activa(t->EdSesion);
      QTest::mouseClick(t->EdSesion, Qt::LeftButton);
      t->EdSesion->selectAll();
      QTest::keyClicks(t->EdSesion, QStringLiteral("11"));
      QVERIFY(t->EdSesion->hasFocus());
      v->scrollTo(v->model()->index(r - 1, c - 1));
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                        v->visualRect(v->model()->index(r - 1, c - 1)).center());
      QVERIFY(v->hasFocus());
      v->scrollTo(v->model()->index(r - 1, cVacia - 1));
      const QPoint suelta = v->visualRect(v->model()->index(r - 1, cVacia - 1)).center();
      QTest::mouseMove(v->viewport(), suelta);
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, suelta);
      QApplication::processEvents();
      QCOMPARE(t->Tabla.AsigDeCelda(r, cVacia), linea);
      QCOMPARE(t->Tabla.AsigDeCelda(r, c), Ninguno);
      const TLineaAsig* l = LineaAsig(linea);
      QCOMPARE(Campo(l->SESI, sizeof l->SESI), QStringLiteral("11"));
      grupo = Campo(l->GRUP, sizeof l->GRUP);
      profesor = Campo(l->PROF, sizeof l->PROF);
      QVERIFY(grupo + QLatin1Char('|') + profesor != antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = LineaDeId(id);
    QVERIFY(l);
    QCOMPARE(Campo(l->GRUP, sizeof l->GRUP), grupo);
    QCOMPARE(Campo(l->PROF, sizeof l->PROF), profesor);
    QCOMPARE(Campo(l->SESI, sizeof l->SESI), QStringLiteral("11"));
  }
};

ESCENARIO_MAIN(ClicQueHaceLoSuyoTest)
#include "ClicQueHaceLoSuyoTest.moc"
