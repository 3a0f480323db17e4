// The subject names sorted by a click on their "NOMBRE" title, with Spanish names: each
// accented name where a Spanish reader looks for it ("Física" after "Filosofía" and before
// "Francés", "Ñ" after "N" and before "O"); the names saved with the school come back, and
// sort the same way when the saved school is opened again.
#include <QHeaderView>
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

// Typed into the grid in this order.
const QStringList kNombres = {QString::fromUtf8("Francés"), QString::fromUtf8("Física y Química"),
                              QString::fromUtf8("Ñandú"),   QString::fromUtf8("Filosofía"),
                              QString::fromUtf8("Física"),  QString::fromUtf8("Nutrición"),
                              QString::fromUtf8("Óptica")};
// As a Spanish reader files them.
const QStringList kOrdenados = {QString::fromUtf8("Filosofía"),
                                QString::fromUtf8("Física"),
                                QString::fromUtf8("Física y Química"),
                                QString::fromUtf8("Francés"),
                                QString::fromUtf8("Nutrición"),
                                QString::fromUtf8("Ñandú"),
                                QString::fromUtf8("Óptica")};

// A name typed into a NOMBRE cell as on a Spanish keyboard: F2 opens the
// editor, the accented letters come as their own keys ("Ñ" is Qt::Key_Ntilde), Enter.
void EscribeNombre(QTableView* g, int fila, const QString& nombre) {
  ClicCelda(g, fila, "NOMBRE");
  QTest::keyClick(g, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor && editor->parentWidget() == g->viewport());
  if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->selectAll();
  for (const QChar c : nombre) {
    const Qt::Key tecla = c.unicode() < 0x80 ? TeclaDe(c) : Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, editor, tecla, QString(c), Qt::NoModifier);
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

// The names of these subjects (by abbreviation) along the grid's rows.
QStringList NombresEnRejilla(QTableView* g, const QStringList& abrevs) {
  QStringList r;
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (abrevs.contains(Celda(g, f, QStringLiteral("ABREV")).trimmed()))
      r << Celda(g, f, QStringLiteral("NOMBRE")).trimmed();
  return r;
}

// The names the model holds for these subjects.
QStringList NombresEnModelo(const QStringList& abrevs) {
  QStringList r;
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno &&
        abrevs.contains(plat::toQString(plat::fieldString(NomAsigs[i].ABREV)).trimmed()))
      r << plat::toQString(plat::fieldString(NomAsigs[i].NOMBRE)).trimmed();
  r.sort();
  return r;
}

// A click on the grid's NOMBRE title.
void ClicTitulo(QTableView* g) {
  QHeaderView* cabecera = g->horizontalHeader();
  const int nombre = Columna(g, QStringLiteral("NOMBRE"));
  Activa(g);
  QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cabecera->sectionViewportPosition(nombre) + 5, cabecera->height() / 2));
  QApplication::processEvents();
}

}  // namespace

class OrdenTituloTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void nombresConAcentosYEnesEnSuSitio() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList abrevs;  // of the subjects renamed
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      QVERIFY(g->model()->rowCount() >= kNombres.size());
      for (int f = 0; f < kNombres.size(); ++f) {
        abrevs << Celda(g, f, QStringLiteral("ABREV")).trimmed();
        EscribeNombre(g, f, kNombres[f]);
      }
      QCOMPARE(NombresEnRejilla(g, abrevs), kNombres);

      ClicTitulo(g);
      QCOMPARE(NombresEnRejilla(g, abrevs), kOrdenados);

      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      QVERIFY(p.Cierra());
    }
    {
      Modelo leido(archivo);
      QVERIFY(leido.Leido());
      QStringList esperados = kNombres;
      esperados.sort();
      QCOMPARE(NombresEnModelo(abrevs), esperados);
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      ClicTitulo(d->DBGridNomAsg);
      QCOMPARE(NombresEnRejilla(d->DBGridNomAsg, abrevs), kOrdenados);
      QVERIFY(p.Cierra());
    }
  }
};

ESCENARIO_MAIN(OrdenTituloTest)
#include "OrdenTituloTest.moc"
