// The "Asig. de prof." grid as a new user types into it: a teacher and its number of
// groups, a letter refused on the way; the saved file holds what the grid shows, and a
// teacher that nobody has is named in the errors list.
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, ancho))).trimmed();
}

// The grid's row of that subject, level and course; -1 when none.
int FilaDe(QTableView* g, const QString& asig, const QString& nivel, const QString& curso) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, "ASIG").trimmed() == asig && Celda(g, f, "NIVEL").trimmed() == nivel &&
        Celda(g, f, "CURSO").trimmed() == curso)
      return f;
  return -1;
}

// The teacher-subject row of the open (or just read) school; null when none.
const TAsigProf* RowDe(const QString& asig, const QString& nivel, const QString& curso) {
  for (int i = 0; i < NumAsigProfs; ++i) {
    const TAsigProf& a = AsigProfs[i];
    if (a.id == i && Texto(a.ASIG, sizeof a.ASIG) == asig &&
        Texto(a.NIVEL, sizeof a.NIVEL) == nivel && Texto(a.CURSO, sizeof a.CURSO) == curso)
      return &a;
  }
  return nullptr;
}

}  // namespace

class AsignaturasDeProfesorTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void gruposTecleadosSeGuardanComoSeVen_data() {
    QTest::addColumn<QString>("profesor");
    QTest::addColumn<bool>("conocido");
    QTest::newRow("profesor que nadie tiene") << QStringLiteral("ZZ99") << false;
    QTest::newRow("profesor de la escuela") << QStringLiteral("IG09") << true;
  }
  // Row ING ESO 2, 4th teacher: the abbreviation, Tab, a letter in the number of groups
  // (refused, the message closed with Enter), then Ctrl+A, 1, Enter. The grid shows 1 and
  // the file keeps 1, whether the school has that teacher or not.
  void gruposTecleadosSeGuardanComoSeVen() {
    QFETCH(QString, profesor);
    QFETCH(bool, conocido);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString asig = QStringLiteral("ING"), nivel = QStringLiteral("ESO"),
                  curso = QStringLiteral("2");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsigProf);
      RejillaDatos* g = d->DBGridAsigDeProf;
      const int fila = FilaDe(g, asig, nivel, curso);
      QVERIFY(fila >= 0);
      QCOMPARE(Celda(g, fila, "PR4").trimmed(), QString());

      ClicCelda(g, fila, "PR4");
      EscribeTeclas(profesor);
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("NGR4")));
      QString aviso;
      AlAbrirse<QMessageBox>([&aviso](QMessageBox* caja) {
        aviso = caja->text();
        QTest::keyClick(caja, Qt::Key_Return);
      });
      EscribeTeclas(QStringLiteral("y"));
      PulsaTecla(Qt::Key_Tab);
      QVERIFY2(!aviso.isEmpty(), "the letter was not refused");
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QStringLiteral("1"));
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(Celda(g, fila, "PR4").trimmed(), profesor);
      QCOMPARE(Celda(g, fila, "NGR4").trimmed(), QStringLiteral("1"));

      p.Orden("MSalvarDatos");
      // The grid still shows what was typed; an unknown teacher is named, a known one not.
      QCOMPARE(Celda(g, FilaDe(g, asig, nivel, curso), "NGR4").trimmed(), QStringLiteral("1"));
      QCOMPARE(Errores().contains(QStringLiteral("Profesor desconocido en columna 4")), !conocido);
      QCOMPARE(Errores().contains(QStringLiteral("Profesor desconocido")), !conocido);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TAsigProf* a = RowDe(asig, nivel, curso);
    QVERIFY(a);
    QCOMPARE(Texto(a->PR[3], sizeof a->PR[3]), profesor);
    QCOMPARE(int(a->NGR[3]), 1);
  }
};

ESCENARIO_MAIN(AsignaturasDeProfesorTest)
#include "AsignaturasDeProfesorTest.moc"
