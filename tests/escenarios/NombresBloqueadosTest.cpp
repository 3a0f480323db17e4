// Names locked in the general parameters (as after an import, "Impedir cambiar nombres de
// asigs, profes, grupos y aulas."): no abbreviation of a subject name, a teacher, a group
// or a room changes, in its record edit or its grid, also after a move to another row. With
// the lock taken off again a group is renamed and the new name reaches its lines. The file
// saved holds what the user sees.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"

using namespace escenario;

namespace {

QString Abrev(const char* campo) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, 5))).trimmed();
}

// Lines whose subject, group or single room (campo 0, 1, 2) is this abbreviation.
int Lineas(int campo, const QString& abrev) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    const char* texto = campo == 0 ? l->ASIG : campo == 1 ? l->GRUP : l->AULA[0];
    if (Abrev(texto) == abrev) ++n;
  }
  return n;
}

// The user clicks a cell, presses F2 and types a new text with Enter; whether an editor
// took it.
bool IntentaEscribir(QTableView* g, int fila, const QString& campo, const QString& texto) {
  const QModelIndex i = g->model()->index(fila, Columna(g, campo));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  QTest::keyClick(g, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  const bool abierto = editor && g->isAncestorOf(editor);
  if (abierto) editor->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), texto);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  return abierto;
}

// A row of an entity grid, other than "*", whose abbreviation names the single room or the
// group (campo 1, 2) of some line; -1 when none, from the k-th such row on.
int FilaConLineas(QTableView* g, int campo, int k = 0) {
  for (int i = 0; i < g->model()->rowCount(); ++i) {
    const QString a = Celda(g, i, QStringLiteral("ABREV")).trimmed();
    if (a != QStringLiteral("*") && Lineas(campo, a) > 0 && k-- == 0) return i;
  }
  return -1;
}

}  // namespace

class NombresBloqueadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }
  void cleanup() { ImpedirCambiarNombres = 0; }

  void ningunNombreCambiaMientrasEstaBloqueado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString nuevo = QStringLiteral("ZZ9");
    // What each grid held before the user tried: subject name, teacher, group, two rooms.
    QString asig, profesor, grupo, aula1, aula2, renombrado;
    int lineasGrupo = 0;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = BloqueaNombres(p, true);
      QVERIFY(d);
      QCOMPARE(ImpedirCambiarNombres, 1);

      // Teachers: neither the record edit nor the grid takes a new abbreviation.
      ClicPestana(d->PageControl, d->TabProfes);
      const int fp = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("RE03"));
      QVERIFY(fp >= 0);
      profesor = Celda(d->DBGridProf, fp, QStringLiteral("ABREV")).trimmed();
      QVERIFY(!IntentaEscribir(d->DBGridProf, fp, QStringLiteral("ABREV"), nuevo));
      QVERIFY(!d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"))->isEnabled());
      QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"))->isEnabled());

      // Groups: the same.
      ClicPestana(d->PageControl, d->TabGrupos);
      const int fg = FilaConLineas(d->DBGridGrup, 1);
      QVERIFY(fg >= 0);
      grupo = Celda(d->DBGridGrup, fg, QStringLiteral("ABREV")).trimmed();
      QVERIFY(!IntentaEscribir(d->DBGridGrup, fg, QStringLiteral("ABREV"), nuevo));
      QVERIFY(!d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevGrup"))->isEnabled());

      // Rooms: the same, and still after a click on another room's row.
      ClicPestana(d->PageControl, d->TabAulas);
      auto* abrevAula = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevAula"));
      const int fa1 = FilaConLineas(d->DBGridAula, 2), fa2 = FilaConLineas(d->DBGridAula, 2, 1);
      QVERIFY(fa1 >= 0 && fa2 >= 0);
      aula1 = Celda(d->DBGridAula, fa1, QStringLiteral("ABREV")).trimmed();
      aula2 = Celda(d->DBGridAula, fa2, QStringLiteral("ABREV")).trimmed();
      QVERIFY(!IntentaEscribir(d->DBGridAula, fa1, QStringLiteral("ABREV"), nuevo));
      QVERIFY(!abrevAula->isEnabled());
      ClicCelda(d->DBGridAula, fa2, "NOMBRE");
      QCOMPARE(d->DBGridAula->currentIndex().row(), fa2);
      QVERIFY(!abrevAula->isEnabled());
      QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomAula"))->isEnabled());
      QVERIFY(!IntentaEscribir(d->DBGridAula, fa2, QStringLiteral("ABREV"), nuevo));

      // Subject names: the fixed abbreviation opens no editor on a double click nor on F2.
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      auto* fijas = n->findChild<ColumnasFijas*>();
      QVERIFY(fijas && fijas->isVisible());
      asig = Celda(n, 0, QStringLiteral("ABREV")).trimmed();
      const QModelIndex celda = n->model()->index(0, Columna(n, QStringLiteral("ABREV")));
      Activa(n);
      QTest::mouseDClick(fijas->viewport(), Qt::LeftButton, {}, fijas->visualRect(celda).center());
      QApplication::processEvents();
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(!(editor && n->isAncestorOf(editor)));
      QVERIFY(!IntentaEscribir(n, 0, QStringLiteral("ABREV"), nuevo));

      QCOMPARE(Celda(d->DBGridProf, fp, QStringLiteral("ABREV")).trimmed(), profesor);
      QCOMPARE(Celda(d->DBGridGrup, fg, QStringLiteral("ABREV")).trimmed(), grupo);
      QCOMPARE(Celda(d->DBGridAula, fa1, QStringLiteral("ABREV")).trimmed(), aula1);
      QCOMPARE(Celda(d->DBGridAula, fa2, QStringLiteral("ABREV")).trimmed(), aula2);
      QCOMPARE(Celda(n, 0, QStringLiteral("ABREV")).trimmed(), asig);

      // The lock taken off: a group's new abbreviation reaches its lines.
      d = BloqueaNombres(p, false);
      QVERIFY(d);
      QCOMPARE(ImpedirCambiarNombres, 0);
      ClicPestana(d->PageControl, d->TabGrupos);
      ClicCelda(d->DBGridGrup, fg, "ABREV");
      renombrado = Celda(d->DBGridGrup, fg, QStringLiteral("ABREV")).trimmed();
      lineasGrupo = Lineas(1, renombrado);
      auto* abrevGrup = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevGrup"));
      QVERIFY(abrevGrup->isEnabled());
      EscribeEn(abrevGrup, nuevo);
      ClicPestana(d->PageControl, d->TabAsig);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(ImpedirCambiarNombres, 0);
    QVERIFY(Lineas(0, asig) > 0);
    QVERIFY(Lineas(2, aula1) > 0);
    QVERIFY(Lineas(2, aula2) > 0);
    bool hay = false;
    for (int i = 0; i < NumProfesores; ++i) hay = hay || Abrev(Profesores[i].ABREV) == profesor;
    QVERIFY(hay);
    QCOMPARE(grupo, renombrado);
    QCOMPARE(Lineas(1, renombrado), 0);
    QCOMPARE(Lineas(1, nuevo), lineasGrupo);
    QVERIFY(lineasGrupo > 0);
  }
};

ESCENARIO_MAIN(NombresBloqueadosTest)
#include "NombresBloqueadosTest.moc"
