// A key pressed on a filled cell of the "Pr/Gr/As" cross table edits nothing: the line's
// subject stays until the user opens the cell's editor (F2 or a double click), and Escape
// in that editor gives back the line's value. Random keys on filled cells leave the saved
// lines exactly as they were; an opened editor still changes its line.
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}
#define TEXTO(l, f) Texto((l).f, sizeof(l).f)

// Every used line as the file keeps it, one text a line, sorted.
QStringList Lineas() {
  QStringList r;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    QStringList c{TEXTO(*l, ASIG),   TEXTO(*l, GRUP), TEXTO(*l, PROF),    TEXTO(*l, ACTIV),
                  TEXTO(*l, NHORAS), TEXTO(*l, SESI), TEXTO(*l, SESICON), TEXTO(*l, PREF)};
    for (const auto& a : l->AULA) c << Texto(a, sizeof a);
    c << QString::number(l->NALUM) << QString::number(l->TIPO) << QString::number(l->NCON);
    r << c.join(QLatin1Char('|'));
  }
  r.sort();
  return r;
}

// The line of a subject, group and teacher; null when none.
const TLineaAsig* Linea(const QString& asig, const QString& grup, const QString& prof) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno && TEXTO(*l, ASIG) == asig &&
                                            TEXTO(*l, GRUP) == grup && TEXTO(*l, PROF) == prof)
      return l;
  return nullptr;
}

// The row or column (from 1) of an axis that shows this abbreviation; 0 when none.
int Indice(const TablaPGA& t, char eje, int cuantos, const QString& abrev) {
  for (int i = 1; i <= cuantos; ++i)
    if (QString::fromStdString(t.Abrev(eje, i)).trimmed() == abrev) return i;
  return 0;
}

// The filled cells of the table, as (row, column).
QList<QPoint> Llenas(const TablaPGA& t) {
  QList<QPoint> r;
  for (int f = 1; f <= t.Filas(); ++f)
    for (int c = 1; c <= t.Columnas(); ++c)
      if (t.AsigDeCelda(f, c) != Ninguno) r << QPoint(c, f);
  return r;
}

}  // namespace

class TeclaSueltaCruceTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The user's steps on escuela.dat (teachers by groups): RE01 x 1A (REL), `x`, a click on
  // RE02 x 1C; RE01 x 1B, `y` then Escape, a click away. Neither line changes, the cell
  // shows its subject and the errors list says nothing of an unknown subject. With F2 the
  // editor opens, `y` and Escape give back REL; a double click opens it too. The saved
  // file keeps both REL lines.
  void teclaEnCeldaLlenaNoCambiaLaLinea() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      TablaPGA& tabla = t->Tabla;
      QCOMPARE(tabla.EjeFilas, 'P');
      QCOMPARE(tabla.EjeColumnas, 'G');
      const int re01 = Indice(tabla, 'P', tabla.Filas(), QStringLiteral("RE01"));
      const int re02 = Indice(tabla, 'P', tabla.Filas(), QStringLiteral("RE02"));
      const int g1a = Indice(tabla, 'G', tabla.Columnas(), QStringLiteral("1A"));
      const int g1b = Indice(tabla, 'G', tabla.Columnas(), QStringLiteral("1B"));
      const int g1c = Indice(tabla, 'G', tabla.Columnas(), QStringLiteral("1C"));
      QVERIFY(re01 && re02 && g1a && g1b && g1c);
      QVERIFY(Linea(QStringLiteral("REL"), QStringLiteral("1A"), QStringLiteral("RE01")));
      QVERIFY(Linea(QStringLiteral("REL"), QStringLiteral("1B"), QStringLiteral("RE01")));
      antes = Lineas();
      QComboBox* asig = t->wwDBLookupComboDlgAsig2;

      PulsaCruce(t, re01, g1a);
      QCOMPARE(asig->currentText(), QStringLiteral("REL"));
      EscribeTeclas(QStringLiteral("x"));
      QVERIFY(t->OvcTablePGA->hasFocus());
      QCOMPARE(tabla.Fila, re01);
      QCOMPARE(tabla.Columna, g1a);
      QCOMPARE(asig->currentText(), QStringLiteral("REL"));
      PulsaCruce(t, re02, g1c);
      QCOMPARE(tabla.Columna, g1c);

      PulsaCruce(t, re01, g1b);
      EscribeTeclas(QStringLiteral("y"));
      PulsaTecla(Qt::Key_Escape);
      PulsaCruce(t, re02, g1c);
      QCOMPARE(Lineas(), antes);
      QVERIFY2(!Errores().contains(QStringLiteral("desconocida")), qPrintable(Errores()));
      const QModelIndex celda = t->OvcTablePGA->model()->index(re01 - 1, g1a - 1);
      QCOMPARE(celda.data().toString().trimmed(), QStringLiteral("REL"));

      // F2 opens the editor; Escape there gives back the line's value.
      PulsaCruce(t, re01, g1b);
      PulsaTecla(Qt::Key_F2);
      QVERIFY(asig->lineEdit()->hasFocus());
      EscribeTeclas(QStringLiteral("y"));
      QCOMPARE(asig->currentText(), QStringLiteral("y"));
      PulsaTecla(Qt::Key_Escape);
      QTRY_COMPARE(asig->currentText(), QStringLiteral("REL"));
      PulsaCruce(t, re02, g1c);
      QCOMPARE(Lineas(), antes);

      // A double click opens it too.
      QTableView* v = t->OvcTablePGA;
      const QPoint punto = v->visualRect(v->model()->index(re01 - 1, g1a - 1)).center();
      Activa(v);
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
      QApplication::processEvents();
      QCOMPARE(tabla.Columna, g1a);
      QVERIFY(asig->lineEdit()->hasFocus());
      PulsaTecla(Qt::Key_Escape);
      PulsaCruce(t, re02, g1c);
      QCOMPARE(Lineas(), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
    QVERIFY(Linea(QStringLiteral("REL"), QStringLiteral("1A"), QStringLiteral("RE01")));
    QVERIFY(Linea(QStringLiteral("REL"), QStringLiteral("1B"), QStringLiteral("RE01")));
  }

  // An editor opened with F2 on a filled cell still changes the line: another subject typed
  // and Enter, saved and read back.
  void editorAbiertoCambiaLaLinea() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grup, prof, otra;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      TablaPGA& tabla = t->Tabla;
      const QList<QPoint> llenas = Llenas(tabla);
      QVERIFY(!llenas.isEmpty());
      const QPoint celda = llenas.constFirst();
      const TLineaAsig* l = LineaAsig(tabla.AsigDeCelda(celda.y(), celda.x()));
      QVERIFY(l);
      grup = TEXTO(*l, GRUP);
      prof = TEXTO(*l, PROF);
      for (const QString& a : NombresAsignatura(1000))
        if (a != TEXTO(*l, ASIG) && !a.isEmpty() && a.at(0).isLetter() &&
            std::all_of(a.begin(), a.end(), [](QChar c) { return c.isLetterOrNumber(); }) &&
            !Linea(a, grup, prof)) {
          otra = a;
          break;
        }
      QVERIFY(!otra.isEmpty());
      PulsaCruce(t, celda.y(), celda.x());
      PulsaTecla(Qt::Key_F2);
      EscribeTeclas(otra);
      PulsaTecla(Qt::Key_Return);
      QVERIFY(Linea(otra, grup, prof));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(Linea(otra, grup, prof));
  }

  // Random keys (letters, digits, signs, blanks) on random filled cells, each reached by a
  // click: nothing reaches a line, and the saved lines are those of the file opened.
  void teclasAlAzarNoCambianNada_data() {
    QTest::addColumn<quint32>("semilla");
    for (quint32 s : {7u, 1979u, 424242u}) QTest::newRow(qPrintable(QString::number(s))) << s;
  }
  void teclasAlAzarNoCambianNada() {
    QFETCH(quint32, semilla);
    QRandomGenerator azar(semilla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      const QList<QPoint> llenas = Llenas(t->Tabla);
      QVERIFY(llenas.size() > 10);
      antes = Lineas();
      const QString teclas = QStringLiteral("abxyzREL019 .,-*+/");
      for (int paso = 0; paso < 12; ++paso) {
        const QPoint celda = llenas.at(static_cast<int>(azar.bounded(llenas.size())));
        PulsaCruce(t, celda.y(), celda.x());
        const int cuantas = 1 + static_cast<int>(azar.bounded(4));
        for (int k = 0; k < cuantas; ++k) {
          const QChar c = teclas.at(static_cast<int>(azar.bounded(teclas.size())));
          const Qt::Key tecla = c == QLatin1Char(' ') ? Qt::Key_Space : TeclaDe(c);
          PulsaTecla(tecla, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        }
        QVERIFY(t->OvcTablePGA->hasFocus());
        QCOMPARE(t->Tabla.Fila, celda.y());
        QCOMPARE(t->Tabla.Columna, celda.x());
      }
      QCOMPARE(Lineas(), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }
};

ESCENARIO_MAIN(TeclaSueltaCruceTest)
#include "TeclaSueltaCruceTest.moc"
