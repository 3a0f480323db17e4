// The data window is laid out before the user sees it and stays so under the pointer: the
// teachers' and rooms' record fields keep their place when the availability editor comes
// in for a record, and the grids keep their columns at the first click after "Ver solo
// Datos". A click lands on what was under it, and what is typed there is saved there.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

QRect EnPantalla(QWidget* w) {
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString NombreDe(const TEntidad* tabla, int cuantos, const QString& abrev) {
  for (int i = 0; tabla && i < cuantos; ++i)
    if (tabla[i].id != Ninguno &&
        QString::fromLatin1(plat::fieldString(tabla[i].ABREV)).trimmed() == abrev)
      return QString::fromLatin1(plat::fieldString(tabla[i].NOMBRE)).trimmed();
  return {};
}

QList<int> Anchos(QTableView* g) {
  QList<int> r;
  for (int c = 0; c < g->horizontalHeader()->count(); ++c) r << g->columnWidth(c);
  return r;
}

}  // namespace

class DisposicionFijaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void fichaQuietaAlAparecerElEditor_data() {
    QTest::addColumn<bool>("aulas");
    QTest::newRow("profesores") << false;
    QTest::newRow("aulas") << true;
  }
  // On the "*" row the editor is out of sight; a click on another row brings it in, and
  // the record's name field is still where the user saw it: a click there and the name
  // typed go into that record.
  void fichaQuietaAlAparecerElEditor() {
    QFETCH(bool, aulas);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, aulas ? d->TabAulas : d->TabProfes);
      RejillaDatos* g = aulas ? d->DBGridAula : d->DBGridProf;
      const int asterisco = Fila(g, "ABREV", QStringLiteral("*"));
      QVERIFY(asterisco >= 0);
      ClicCelda(g, asterisco, "ABREV");
      QVERIFY(!FormPref || !FormPref->isVisible());
      auto* nombre = d->findChild<QLineEdit*>(aulas ? QStringLiteral("wwDBEditNomAula")
                                                    : QStringLiteral("wwDBEditNomProf"));
      QVERIFY(nombre && nombre->isVisible());
      const QRect visto = EnPantalla(nombre);
      const QRect rejilla = EnPantalla(g);

      const int fila = asterisco == 0 ? 1 : 0;
      ClicCelda(g, fila, "ABREV");
      abrev = Celda(g, fila, "ABREV").trimmed();
      QVERIFY(FormPref && FormPref->isVisible());
      QCOMPARE(EnPantalla(nombre), visto);
      QCOMPARE(EnPantalla(g), rejilla);

      // Where the name field was seen.
      QWidget* ventana = nombre->window();
      const QPoint punto = ventana->mapFromGlobal(visto.center());
      QWidget* bajo = ventana->childAt(punto);
      QVERIFY(bajo);
      QTest::mouseClick(bajo, Qt::LeftButton, Qt::NoModifier, bajo->mapFrom(ventana, punto));
      QApplication::processEvents();
      QCOMPARE(QApplication::focusWidget(), nombre);
      nombre->selectAll();
      Teclas(nombre, QStringLiteral("Nombre Visto"));
      QTest::keyClick(nombre, Qt::Key_Return);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(aulas ? NombreDe(Aulas, NumAulas, abrev) : NombreDe(Profesores, NumProfesores, abrev),
             QStringLiteral("Nombre Visto"));
  }

  // "Ver solo Datos", then a click into the subject lines: the columns are as wide as
  // they were shown, and the cell clicked takes what is typed.
  void columnasQuietasTrasVerSoloDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString id;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SBLayout2"));
      QVERIFY(boton && boton->isVisible() && boton->isEnabled());
      QTest::mouseClick(boton, Qt::LeftButton);
      QApplication::processEvents();
      const QList<int> anchos = Anchos(g);
      const QRect celda = g->visualRect(g->model()->index(2, Columna(g, "EDIFICIO")));
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
      QApplication::processEvents();
      QCOMPARE(Anchos(g), anchos);
      QCOMPARE(g->currentIndex().row(), 2);
      QCOMPARE(g->currentIndex().column(), Columna(g, "EDIFICIO"));
      id = QString::number(IdDeFila(g, 2));
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      Teclas(editor, QStringLiteral("Q"));
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool hallada = false;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id == id.toInt()) {
        hallada = true;
        QCOMPARE(QString(QLatin1Char(l->EDIFICIO)), QStringLiteral("Q"));
      }
    QVERIFY(hallada);
  }

  // A value being typed when the user clicks a column title: it is stored in its line,
  // the lines sort, and the line typed into stays the current one, in sight, so the next
  // keys go on there.
  void tituloConUnValorAMedias() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    const auto edificiosQ = [] {
      int n = 0;
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* o = LineaAsig(i); o && o->id != Ninguno && o->EDIFICIO == 'Q') ++n;
      return n;
    };
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = edificiosQ();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = 5;
      id = IdDeFila(g, fila);
      ClicCelda(g, fila, "NALUM");
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      Teclas(editor, QStringLiteral("33"));
      // The group's title clicked, the editor still open.
      QHeaderView* titulos = g->horizontalHeader();
      const int grupo = Columna(g, "GRUP");
      const QPoint punto(titulos->sectionViewportPosition(grupo) + titulos->sectionSize(grupo) / 2,
                         titulos->height() / 2);
      QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
      QApplication::processEvents();
      QVERIFY(g->currentIndex().isValid());
      QCOMPARE(IdDeFila(g, g->currentIndex().row()), id);
      QVERIFY(g->viewport()->rect().contains(g->visualRect(g->currentIndex()).center()));
      QCOMPARE(Celda(g, g->currentIndex().row(), "NALUM").trimmed(), QStringLiteral("33"));
      // The next keys go on in that line.
      QTest::keyClick(g, Qt::Key_F2);
      editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      Teclas(editor, QStringLiteral("Q"));
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l && l->id == id);
    QCOMPARE(int(l->NALUM), 33);
    QCOMPARE(QString(QLatin1Char(l->EDIFICIO)), QStringLiteral("Q"));
    QCOMPARE(edificiosQ(), antes + 1);
  }

  // The subject names grid keeps the rows the user looks at: a name typed into a row, the
  // grid paged on past it, then the general parameters' dialog opened and closed, a save
  // and a print leave those rows where they were. The school opened again shows its
  // current row in sight, so keys typed go where the user sees them.
  void nombresQuietosConDialogosYSalvar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* g = d->DBGridNomAsg;
      QVERIFY(g->isVisible());
      QVERIFY(g->viewport()->rect().contains(g->visualRect(g->currentIndex()).center()));
      const int fila = 1;
      id = IdDeFila(g, fila);
      EscribeCelda(g, fila, "NOMBRE", QStringLiteral("Nombre Visto"));
      // The rows further down, paged to with the scroll bar.
      QScrollBar* barra = g->verticalScrollBar();
      QVERIFY(barra->maximum() > 0);
      QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier,
                        QPoint(barra->width() / 2, barra->height() - barra->width() - 4));
      QApplication::processEvents();
      const int arriba = g->rowAt(0);
      QVERIFY(arriba > fila);
      int enDialogo = -1;
      AlAbrirse<TFormParaGen>([&enDialogo, g](TFormParaGen* f) {
        enDialogo = g->rowAt(0);
        QTest::mouseClick(f->BCancelar, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QApplication::processEvents();
      QCOMPARE(enDialogo, arriba);
      QCOMPARE(g->rowAt(0), arriba);
      p.Orden("MSalvarDatos");
      QApplication::processEvents();
      QCOMPARE(g->rowAt(0), arriba);
      ImprimeLista(p, QString::fromStdString((carpeta.Ruta() / "nombres.pdf").string()));
      QCOMPARE(g->rowAt(0), arriba);
      QVERIFY(p.Cierra());
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* g = d->DBGridNomAsg;
      QCOMPARE(g->rowAt(0), 0);
      QVERIFY(g->currentIndex().isValid());
      QVERIFY(g->viewport()->rect().contains(g->visualRect(g->currentIndex()).center()));
      p.Orden("MSalvarDatos");
      QApplication::processEvents();
      QCOMPARE(g->rowAt(0), 0);
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(id >= 0 && id < NumNomAsigs);
    QCOMPARE(QString::fromLatin1(plat::fieldString(NomAsigs[id].NOMBRE)).trimmed(),
             QStringLiteral("Nombre Visto"));
  }
};

ESCENARIO_MAIN(DisposicionFijaTest)
#include "DisposicionFijaTest.moc"
