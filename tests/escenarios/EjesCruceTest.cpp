// The axes of the "Pr/Gr/As" cross table changed while the focus is in an editor of the
// current line: what was typed there goes into the line the editor was showing, and the
// change of axes writes no line. Each case chooses a cell, puts the focus into an editor
// (typing into it or not), clicks an axis button, saves and reads the file back: every
// line is as it was, but the one typed into.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

// A line as the file keeps it, one text per line in slot order.
QString Describe(const TLineaAsig& l) {
  QStringList c;
  c << Texto(l.ASIG, sizeof l.ASIG) << Texto(l.GRUP, sizeof l.GRUP) << Texto(l.PROF, sizeof l.PROF);
  for (const auto& a : l.AULA) c << Texto(a, sizeof a);
  c << Texto(l.ACTIV, sizeof l.ACTIV) << QString(QChar::fromLatin1(l.EDIFICIO ? l.EDIFICIO : ' '))
    << Texto(l.NHORAS, sizeof l.NHORAS) << Texto(l.SESI, sizeof l.SESI) << QString::number(l.NALUM)
    << QString(QChar::fromLatin1(l.TIPO ? l.TIPO : ' ')) << QString::number(l.NCON)
    << QString::number(l.NCONFLEX) << QString::number(l.NIVELCON)
    << Texto(l.SESICON, sizeof l.SESICON);
  return c.join(QLatin1Char('|'));
}

QStringList Lineas() {
  QStringList r;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
      r << QString::number(i) + QLatin1Char(':') + Describe(*l);
  return r;
}

void Clic(QWidget* w) {
  Activa(w);
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

// The axis buttons by their captions' place: 'P', 'G', 'A'.
QToolButton* BotonFilas(TPestanaPGA* t, char e) {
  return e == 'P' ? t->BProfFilas : e == 'G' ? t->BGrupFilas : t->BAsigFilas;
}
QToolButton* BotonColumnas(TPestanaPGA* t, char e) {
  return e == 'P' ? t->BProfColum : e == 'G' ? t->BGrupColum : t->BAsigColum;
}

}  // namespace

class EjesCruceEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ejeConElFocoEnUnEditor_data() {
    QTest::addColumn<QString>("antes");    // axis clicked before the editor: "F.", "C."
    QTest::addColumn<QString>("editor");   // the editor's component name
    QTest::addColumn<QString>("teclas");   // typed into it (none: only the focus)
    QTest::addColumn<QString>("despues");  // the axis clicked with the focus there
    // The lookups of the third entity lose the focus as their entity becomes an axis.
    QTest::newRow("Asig. y columnas Asig.")
        << QString() << "wwDBLookupComboDlgAsig2" << QString() << "CA";
    QTest::newRow("Prof. y columnas Profes.") << "FA"
                                              << "wwDBLookupComboDlgProf2" << QString() << "CP";
    QTest::newRow("Grupo y columnas Grupos") << "CA"
                                             << "wwDBLookupComboDlgGrup2" << QString() << "CG";
    // What is typed goes into the line the editor showed.
    QTest::newRow("Horas tecleadas y columnas Asig.") << QString() << "EdNHoras"
                                                      << "7"
                                                      << "CA";
    QTest::newRow("Sesiones tecleadas y filas Asig.") << QString() << "EdSesion"
                                                      << "2"
                                                      << "FA";
  }

  void ejeConElFocoEnUnEditor() {
    QFETCH(QString, antes);
    QFETCH(QString, editor);
    QFETCH(QString, teclas);
    QFETCH(QString, despues);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList esperadas;
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      esperadas = Lineas();
    }
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      auto eje = [t](const QString& cual) {
        const char e = cual.at(1).toLatin1();
        Clic(cual.at(0) == QLatin1Char('F') ? BotonFilas(t, e) : BotonColumnas(t, e));
      };
      // A cell with a line, chosen as the user does: the first click takes the focus, the
      // second the cell. When the columns change, one whose place in the cells laid out
      // with the new number of columns holds another line: a write meant for the chosen
      // line that went by that place would damage it.
      const int nuevas =
          despues.at(0) == QLatin1Char('C') ? t->Tabla.Cuenta(despues.at(1).toLatin1()) : 0;
      auto elige = [t, nuevas] {
        int r = 0, c = 0, vacia = 0;
        QVERIFY(Celdas(t->Tabla, r, c, vacia));
        const TablaPGA& x = t->Tabla;
        bool hallada = false;
        for (int i = x.Filas(); i >= 1 && nuevas && !hallada; --i)
          for (int j = 1; j <= x.Columnas() && !hallada; ++j) {
            const int32_t s = x.AsigDeCelda(i, j);
            const long k = long(i - 1) * nuevas + (j - 1);
            const int32_t otra =
                x.AsigDeCelda(int(k / x.Columnas()) + 1, int(k % x.Columnas()) + 1);
            if (s != Ninguno && otra != Ninguno && otra != s) {
              r = i;
              c = j;
              hallada = true;
            }
          }
        PulsaCruce(t, r, c);
        PulsaCruce(t, r, c);
        QCOMPARE(t->Tabla.Fila, r);
        QCOMPARE(t->Tabla.Columna, c);
      };
      elige();
      if (!antes.isEmpty()) {
        eje(antes);
        elige();
      }
      const int32_t linea = t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna);
      QVERIFY2(linea != Ninguno, "the current cell shows a line");
      QWidget* w = t->findChild<QWidget*>(editor);
      QVERIFY(w);
      QVERIFY(w->isEnabled());
      auto* caja = qobject_cast<QComboBox*>(w);
      QLineEdit* e = caja ? caja->lineEdit() : qobject_cast<QLineEdit*>(w);
      QVERIFY(e);
      Clic(e);
      QVERIFY(e->hasFocus());
      if (!teclas.isEmpty()) {
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, teclas);
        // The line the editor shows takes what was typed, as leaving the editor stores it.
        QString& l =
            esperadas[esperadas.indexOf(QRegularExpression(QStringLiteral("^%1:.*").arg(linea)))];
        QStringList campos = l.mid(l.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char('|'));
        campos[editor == QLatin1String("EdNHoras") ? 10 : 11] = teclas;
        l = QString::number(linea) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
      }
      eje(despues);
      QApplication::processEvents();
      // The table's cells are those of the new axes, the focus wherever it went.
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), esperadas);
  }
};

ESCENARIO_MAIN(EjesCruceEscenario)
#include "EjesCruceTest.moc"
