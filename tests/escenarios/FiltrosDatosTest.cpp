// The subject-lines tab as the user filters it: its column titles from the shipped
// language file, the lines of one group and teacher picked in the quick-filter boxes,
// renumbered by a title click, a subject looked up in a line's list and the file saved.
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

class FiltrosDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void lineasDeUnGrupoYProfesorRenumeradasYConOtraAsignatura() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grupo, profesor, nueva;
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      auto titulo = [g](const char* campo) {
        return g->model()
            ->headerData(Columna(g, QString::fromLatin1(campo)), Qt::Horizontal)
            .toString();
      };
      QCOMPARE(titulo("N"), QString::fromUtf8("N\xC2\xBA"));
      QCOMPARE(titulo("SESICON"), QString::fromUtf8("Sesiones\nConexi\xC3\xB3n"));
      QCOMPARE(titulo("NHORAS"), QString::fromUtf8("N\xC2\xBA\nHor"));

      // A line with a teacher of its own: its group and teacher.
      for (int f = 0; f < g->model()->rowCount() && profesor.isEmpty(); ++f) {
        const QString pr = Celda(g, f, "PROF").trimmed();
        if (!pr.isEmpty() && pr != QLatin1String("*")) {
          profesor = pr;
          grupo = Celda(g, f, "GRUP").trimmed();
        }
      }
      QVERIFY(!profesor.isEmpty());
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno &&
                                                QString::fromLatin1(x->GRUP) == grupo &&
                                                QString::fromLatin1(x->PROF) == profesor)
          ++antes;
      QVERIFY(antes > 0);

      EscribeEn(d->CBGrupFiltro->lineEdit(), grupo);
      EscribeEn(d->CBProfFiltro->lineEdit(), profesor);
      QCOMPARE(g->model()->rowCount(), antes);
      for (int f = 0; f < g->model()->rowCount(); ++f) {
        QCOMPARE(Celda(g, f, "GRUP").trimmed(), grupo);
        QCOMPARE(Celda(g, f, "PROF").trimmed(), profesor);
        QCOMPARE(Celda(g, f, "N").trimmed(), QString::number(f + 1));
      }

      // A title click sorts the shown lines by subject and numbers them 1 to k.
      QHeaderView* cabecera = g->horizontalHeader();
      const int asig = Columna(g, QStringLiteral("ASIG"));
      QTest::mouseClick(
          cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
          QPoint(cabecera->sectionViewportPosition(asig) + 5, cabecera->height() / 2));
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), antes);
      for (int f = 0; f < g->model()->rowCount(); ++f) {
        QCOMPARE(Celda(g, f, "N").trimmed(), QString::number(f + 1));
        if (f > 0) QVERIFY(Celda(g, f - 1, "ASIG") <= Celda(g, f, "ASIG"));
      }

      // The subject lookup of the first line lists the names; another one is chosen.
      const QString actual = Celda(g, 0, "ASIG").trimmed();
      for (int i = 0; i < NumNomAsigs && nueva.isEmpty(); ++i)
        if (NomAsigs[i].id != Ninguno &&
            QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV)) != actual)
          nueva = QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV));
      Activa(g);
      const QModelIndex celda = g->model()->index(0, asig);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(celda).center());
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->completer());
      QCOMPARE(editor->toolTip(), QStringLiteral("Lista de nombres de asignaturas"));
      QStringList lista;
      for (int r = 0; r < editor->completer()->model()->rowCount(); ++r)
        lista << editor->completer()->model()->index(r, 0).data().toString();
      QVERIFY(lista.contains(nueva));
      QVERIFY(lista.contains(actual));
      QTest::keyClick(editor, Qt::Key_Escape);
      QApplication::processEvents();
      EscribeCelda(g, 0, QStringLiteral("ASIG"), nueva);
      QCOMPARE(Celda(g, 0, "ASIG").trimmed(), nueva);

      // A quote in a box is just a character: no line, no message.
      EscribeEn(d->CBAsigFiltro->lineEdit(), QStringLiteral("M'T"));
      QCOMPARE(g->model()->rowCount(), 0);
      QLineEdit* caja = d->CBAsigFiltro->lineEdit();
      QTest::mouseClick(caja, Qt::LeftButton);
      caja->selectAll();
      QTest::keyClick(caja, Qt::Key_Backspace);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), antes);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int conNueva = 0, total = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno &&
                                              QString::fromLatin1(x->GRUP) == grupo &&
                                              QString::fromLatin1(x->PROF) == profesor) {
        ++total;
        if (QString::fromLatin1(x->ASIG) == nueva) ++conNueva;
      }
    QCOMPARE(total, antes);
    QVERIFY(conNueva >= 1);
  }
};

ESCENARIO_MAIN(FiltrosDatosTest)
#include "FiltrosDatosTest.moc"
