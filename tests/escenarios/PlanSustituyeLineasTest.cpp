// "Crear Asignaturas" over lines that exist already, as a head of department does it on
// escuela.dat: the plan says the subject, group, teacher, hours and sessions, and the line
// takes them; what the plan does not hold (rooms, pupils, connections, preferences) the
// line keeps. The message says how many lines were replaced; the file saved keeps it all.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}
#define TEXTO(x, f) Texto((x).f, sizeof(x).f)

// What a line holds that the plan does not, and what it says.
struct Guardado {
  QString grupo, prof, aulas, activ, sesicon, pref, nhoras, sesi;
  int nalum = 0, ncon = 0;
  bool operator==(const Guardado&) const = default;
};

const TLineaAsig* Linea(const QString& asig, const QString& grup) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id == i && TEXTO(*l, ASIG) == asig && TEXTO(*l, GRUP) == grup)
      return l;
  return nullptr;
}

Guardado De(const TLineaAsig& l) {
  Guardado g;
  g.grupo = TEXTO(l, GRUP);
  g.prof = TEXTO(l, PROF);
  QStringList aulas;
  for (const auto& a : l.AULA) aulas << Texto(a, sizeof a);
  g.aulas = aulas.join(QLatin1Char(','));
  g.activ = TEXTO(l, ACTIV);
  g.sesicon = TEXTO(l, SESICON);
  g.pref = TEXTO(l, PREF);
  g.nhoras = TEXTO(l, NHORAS);
  g.sesi = TEXTO(l, SESI);
  g.nalum = l.NALUM;
  g.ncon = l.NCON;
  return g;
}

int Usadas() {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id == i) ++n;
  return n;
}

// The group of this abbreviation: its level, course and letter.
bool DatosGrupo(const QString& abrev, QString& nivel, QString& curso, QString& letra) {
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id == g && TEXTO(Grupos[g], ABREV) == abrev) {
      nivel = TEXTO(Grupos[g].G, NIVEL);
      curso = TEXTO(Grupos[g].G, CURSO);
      letra = TEXTO(Grupos[g].G, GRUPO);
      return true;
    }
  return false;
}

QString DepartamentoDe(const QString& prof) {
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id == i && TEXTO(Profesores[i], ABREV) == prof)
      return Texto(Profesores[i].TEXTO, sizeof Profesores[i].TEXTO);
  return {};
}

}  // namespace

class PlanSustituyeLineasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A plan line over the existing lines of a subject (MAT for 1A; BYG for 1A and 1B): the
  // lines keep their rooms, pupils and the rest, take the plan's teacher, hours and
  // sessions, and the message counts them; no line is added.
  void lineasSustituidasConservanLoDemas_data() {
    QTest::addColumn<QString>("asig");
    QTest::addColumn<QStringList>("grupos");
    QTest::newRow("MAT 1A") << QStringLiteral("MAT") << QStringList{QStringLiteral("1A")};
    QTest::newRow("BYG 1A, 1B") << QStringLiteral("BYG")
                                << QStringList{QStringLiteral("1A"), QStringLiteral("1B")};
  }

  void lineasSustituidasConservanLoDemas() {
    QFETCH(QString, asig);
    QFETCH(QStringList, grupos);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<Guardado> antes;
    int usadas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      usadas = Usadas();
      QString nivel, curso, letras, prof;
      for (const QString& g : grupos) {
        const TLineaAsig* l = Linea(asig, g);
        QVERIFY2(l, qPrintable(g));
        antes.push_back(De(*l));
        // The plan names the same teacher for every group.
        if (prof.isEmpty()) prof = antes.back().prof;
        QCOMPARE(antes.back().prof, prof);
        QString letra;
        QVERIFY(DatosGrupo(g, nivel, curso, letra));
        letras += (letras.isEmpty() ? QString() : QStringLiteral(",")) + letra;
      }
      // Something the plan does not hold, to be kept.
      QVERIFY(antes.front().aulas != QStringLiteral(",,,,") || antes.front().nalum > 0);
      const QString dep = DepartamentoDe(prof);
      QVERIFY(!dep.isEmpty());

      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      auto* siguiente = d->findChild<QToolButton*>(QStringLiteral("wwDBNavigator4Next"));
      auto* primero = d->findChild<QToolButton*>(QStringLiteral("wwDBNavigator4First"));
      QVERIFY(siguiente && primero);
      Activa(primero);
      QTest::mouseClick(primero, Qt::LeftButton);
      for (int i = 0; i < 100 && pd->LDepartDepart2->text() != dep; ++i) {
        QTest::mouseClick(siguiente, Qt::LeftButton);
        QApplication::processEvents();
      }
      QCOMPARE(pd->LDepartDepart2->text(), dep);

      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(g->model()->rowCount() >= 1);
      int fila = g->model()->rowCount() - 1;
      if (Celda(g, fila, QStringLiteral("ASIG")).trimmed().size() > 1) {
        ClicCelda(g, fila, "ASIG");
        PulsaTecla(Qt::Key_Insert);
        fila = g->currentIndex().row();
      }
      const QString n = QString::number(grupos.size());
      EscribeCelda(g, fila, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, fila, QStringLiteral("NIVEL"), nivel);
      EscribeCelda(g, fila, QStringLiteral("CURSO"), curso);
      EscribeCelda(g, fila, QStringLiteral("NHORAS"), antes.front().nhoras);
      EscribeCelda(g, fila, QStringLiteral("SESI"), antes.front().sesi);
      EscribeCelda(g, fila, QStringLiteral("NGRUPOS"), n);
      EscribeCelda(g, fila, QStringLiteral("GRUPOS"), letras);
      EscribeCelda(g, fila, QStringLiteral("PR1"), prof);
      EscribeCelda(g, fila, QStringLiteral("NGR1"), n);

      QString texto;
      Responde(QMessageBox::Ok, &texto);
      Activa(pd->BCrearAsignaturas);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(Errores()));
      QVERIFY2(texto.contains(QStringLiteral("sustituidas: %1").arg(grupos.size())),
               qPrintable(texto));
      QCOMPARE(Usadas(), usadas);
      for (std::size_t k = 0; k < antes.size(); ++k) {
        const TLineaAsig* l = Linea(asig, grupos.at(static_cast<int>(k)));
        QVERIFY(l);
        QCOMPARE(De(*l), antes[k]);
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Usadas(), usadas);
    for (std::size_t k = 0; k < antes.size(); ++k) {
      const TLineaAsig* l = Linea(asig, grupos.at(static_cast<int>(k)));
      QVERIFY(l);
      QCOMPARE(De(*l), antes[k]);
    }
  }
};

ESCENARIO_MAIN(PlanSustituyeLineasTest)
#include "PlanSustituyeLineasTest.moc"
