// The data window's grids as the program opens them show what the user works on: the
// department plan's teacher assignments are in view beside the line, the subject lines'
// columns show their titles whole, and no column is far wider than what it shows. The
// user reaches the cells where they lie, without scrolling, and the saved file keeps
// what was typed there.
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

// Where a column lies when nothing was scrolled: whole in the grid's view, or not.
bool EnVista(QTableView* g, int fila, const QString& campo) {
  const QRect r = g->visualRect(g->model()->index(fila, Columna(g, campo)));
  return !r.isEmpty() && g->viewport()->rect().contains(r);
}

// Clicks a cell where it shows and types into it, as the user does with a cell in view.
void EscribeEnVista(QTableView* g, int fila, const QString& campo, const QString& texto) {
  const QModelIndex i = g->model()->index(fila, Columna(g, campo));
  Activa(g);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QTest::keyClick(g, Qt::Key_F2);
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  QApplication::processEvents();
}

// Every line of the column's title fits it.
bool TituloEntero(QTableView* g, const QString& campo) {
  const int c = Columna(g, campo);
  const QFontMetrics letra(g->horizontalHeader()->font());
  for (const QString& linea : g->model()->headerData(c, Qt::Horizontal).toString().split('\n'))
    if (letra.horizontalAdvance(linea) > g->horizontalHeader()->sectionSize(c) - 8) return false;
  return true;
}

// The widest text of a column over its rows, in the grid's font.
int AnchoValores(QTableView* g, const QString& campo) {
  const int c = Columna(g, campo);
  const QFontMetrics letra(g->font());
  int ancho = 0;
  for (int f = 0; f < g->model()->rowCount(); ++f)
    ancho = std::max(ancho, letra.horizontalAdvance(g->model()->index(f, c).data().toString()));
  return ancho;
}

}  // namespace

class AnchosColumnasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void lasColumnasMuestranLoQueSeTrabaja() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, prof, nalum;
    int idLinea = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      asig = NombresAsignatura(1).value(0);
      for (int i = 0; i < NumProfesores && prof.isEmpty(); ++i)
        if (Profesores[i].id == i &&
            Texto(Profesores[i].ABREV, sizeof Profesores[i].ABREV) != QLatin1String("*"))
          prof = Texto(Profesores[i].ABREV, sizeof Profesores[i].ABREV);

      // The plan: the line and its first two teachers' assignments in view at once.
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(g->model()->rowCount() >= 1);
      const int fila = g->model()->rowCount() - 1;
      QCOMPARE(g->horizontalScrollBar()->value(), g->horizontalScrollBar()->minimum());
      for (const char* campo :
           {"ASIG", "GRUPOS", "PROFINDET", "PR1", "NGR1", "GR1", "PR2", "NGR2", "GR2"})
        QVERIFY2(EnVista(g, fila, QString::fromLatin1(campo)), campo);
      for (const char* campo : {"SESI", "GRUPOS", "PROFINDET", "NGR1"})
        QVERIFY2(TituloEntero(g, QString::fromLatin1(campo)), campo);
      EscribeEnVista(g, fila, QStringLiteral("ASIG"), asig);
      EscribeEnVista(g, fila, QStringLiteral("PR1"), prof);
      EscribeEnVista(g, fila, QStringLiteral("NGR1"), QStringLiteral("1"));
      EscribeEnVista(g, fila, QStringLiteral("GR1"), QStringLiteral("A"));
      QCOMPARE(Celda(g, fila, QStringLiteral("PR1")).trimmed(), prof);

      // The teachers: a column the design gives no width is as wide as its widest value
      // (a teacher's name), not as its field's forty characters.
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* pr = d->DBGridProf;
      const int nombre = pr->horizontalHeader()->sectionSize(Columna(pr, QStringLiteral("NOMBRE")));
      const int valores = AnchoValores(pr, QStringLiteral("NOMBRE"));
      QVERIFY(valores > 0);
      QVERIFY2(nombre >= valores &&
                   nombre <= valores + pr->fontMetrics().horizontalAdvance(QStringLiteral("0000")),
               qPrintable(QString::number(nombre) + QLatin1Char('/') + QString::number(valores)));

      // The subject lines: the sessions column no wider than its title and values need,
      // the connection's sessions titled whole and in view.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      QVERIFY(a->model()->rowCount() >= 1);
      const int sesi = a->horizontalHeader()->sectionSize(Columna(a, QStringLiteral("SESI")));
      const QFontMetrics letra(a->font());
      QVERIFY2(sesi <= std::max(AnchoValores(a, QStringLiteral("SESI")),
                                a->horizontalHeader()->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Sesiones"))) +
                           letra.horizontalAdvance(QStringLiteral("0000")),
               qPrintable(QString::number(sesi)));
      for (const char* campo : {"SESI", "SESICON", "NCON", "NALUM", "NHORAS"})
        QVERIFY2(TituloEntero(a, QString::fromLatin1(campo)), campo);
      QVERIFY(EnVista(a, 0, QStringLiteral("SESICON")));
      QVERIFY(EnVista(a, 0, QStringLiteral("NALUM")));
      auto* m = qobject_cast<ModeloRejilla*>(a->model());
      idLinea = m->cursor()->row(0).field("ID").asInt();
      nalum = Celda(a, 0, QStringLiteral("NALUM")).trimmed() == QLatin1String("23")
                  ? QStringLiteral("24")
                  : QStringLiteral("23");
      EscribeEnVista(a, 0, QStringLiteral("NALUM"), nalum);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int planes = 0;
    for (const TAsigDepart& x : PlanesDe(asig)) {
      ++planes;
      QCOMPARE(Texto(x.PR[0], sizeof x.PR[0]), prof);
      QCOMPARE(x.NGR[0], 1);
      QCOMPARE(Texto(x.GR[0], sizeof x.GR[0]), QStringLiteral("A"));
    }
    QCOMPARE(planes, 1);
    const TLineaAsig* l = LineaAsig(idLinea);
    QVERIFY(l && l->id == idLinea);
    QCOMPARE(QString::number(l->NALUM), nalum);
  }
};

ESCENARIO_MAIN(AnchosColumnasTest)
#include "AnchosColumnasTest.moc"
