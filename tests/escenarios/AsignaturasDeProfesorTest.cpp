// The "Asig. de prof." grid as a new user types into it: a teacher and its number of
// groups, a letter refused on the way; the saved file holds what the grid shows, and a
// teacher that nobody has is named in the errors list. A teacher given no groups in a row
// takes his "*" sessions of that row with him at the save.
#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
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

// The placed pieces of the timetable in memory as (line, piece number, slot), sorted,
// leaving out those of the lines named.
using Colocada = std::tuple<int32_t, int, int32_t>;
std::vector<Colocada> ColocadasMenos(const std::set<int32_t>& fuera) {
  std::vector<Colocada> r;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.Posicion >= 0 && !fuera.count(s.Linea))
      r.emplace_back(s.Linea, s.NumPieza, s.Posicion);
  }
  std::sort(r.begin(), r.end());
  return r;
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

  // A placed "*" session and the teacher chosen for it from its row: another teacher of
  // the school typed over him (his groups go to the other, so the row's sum still agrees
  // with its lines and the data check lets the save rebuild the sessions) and the data
  // saved. The session is taken out, its teacher to be chosen again; every session of the
  // other lines (but those placed with it) stays where it was.
  void profesorQuitadoDeLaBolsaDejaSusSesionesPorElegir() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = Ninguno, profesor = Ninguno;
    std::set<int32_t> juntas;  // the line and those placed in a block with it
    std::vector<Colocada> otras;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const auto colocadas = [] { return ColocadasMenos({}).size(); };
      if (colocadas() == 0) {
        QVERIFY(GeneraTodas(p));
        p.Orden("MSalvarDatos");
        d = p.Datos();
      }
      QVERIFY(colocadas() > 0);
      QString asig, nivel, curso;
      int columna = -1;
      for (int i = 0; i <= UltimaSesion && columna < 0; ++i) {
        const TSesion& s = Sesiones[i];
        if (!TieneLineaReal(s) || s.Profesor != Indeterminado || s.Posicion < 0 ||
            !EsIndiceValido(s.FilaBolsa, NumAsigProfs) ||
            !EsIndiceValido(s.ProfesorElegido, MaxProfesores))
          continue;
        const TAsigProf& f = AsigProfs[s.FilaBolsa];
        for (int k = 0; k < 10 && columna < 0; ++k)
          if (f.Profesores[k] == s.ProfesorElegido && f.NGR[k] > 0) columna = k;
        if (columna < 0) continue;
        linea = s.Linea;
        profesor = s.ProfesorElegido;
        asig = Texto(f.ASIG, sizeof f.ASIG);
        nivel = Texto(f.NIVEL, sizeof f.NIVEL);
        curso = Texto(f.CURSO, sizeof f.CURSO);
      }
      QVERIFY2(columna >= 0, "no placed \"*\" session in the example");
      // A teacher of the school that the row does not name.
      QString otro;
      const TAsigProf* bolsa = RowDe(asig, nivel, curso);
      QVERIFY(bolsa);
      for (int32_t t = 0; t < NumProfesores && otro.isEmpty(); ++t)
        if (Profesores[t].id != Ninguno &&
            std::find(std::begin(bolsa->Profesores), std::end(bolsa->Profesores), t) ==
                std::end(bolsa->Profesores))
          otro = Texto(Profesores[t].ABREV, sizeof Profesores[t].ABREV);
      QVERIFY(!otro.isEmpty());
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == linea && Sesiones[i].Posicion >= 0)
          RecorreAnillo(i, [&juntas](int j) {
            juntas.insert(Sesiones[j].Linea);
            return true;
          });
      otras = ColocadasMenos(juntas);

      ClicPestana(d->PageControl, d->TabAsigProf);
      RejillaDatos* g = d->DBGridAsigDeProf;
      const int fila = FilaDe(g, asig, nivel, curso);
      QVERIFY(fila >= 0);
      const QString campo = QStringLiteral("PR%1").arg(columna + 1);
      EscribeCelda(g, fila, campo, otro);
      QCOMPARE(Celda(g, fila, campo).trimmed(), otro);

      QStringList textos;
      {
        RespondeSiempre respuestas;  // "Se han quitado algunas sesiones..."
        p.Orden("MSalvarDatos");
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        textos = respuestas.Textos();
      }
      QVERIFY2(textos.join(QLatin1Char('|')).contains(QStringLiteral("Se han quitado")),
               qPrintable(textos.join(QLatin1Char('|'))));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int piezas = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.Linea != linea) continue;
      ++piezas;
      QVERIFY2(s.ProfesorElegido != profesor, qPrintable(QString::number(i)));
      // A "*" session stands in the timetable only with its teacher.
      QVERIFY2(s.Posicion < 0 || EsIndiceValido(s.ProfesorElegido, MaxProfesores),
               qPrintable(QString::number(i)));
    }
    QVERIFY(piezas > 0);
    QCOMPARE(static_cast<int>(ColocadasMenos(juntas).size()), static_cast<int>(otras.size()));
    QVERIFY(ColocadasMenos(juntas) == otras);
  }
};

ESCENARIO_MAIN(AsignaturasDeProfesorTest)
#include "AsignaturasDeProfesorTest.moc"
