// The departments tab as a head of department uses it: a plan line typed in, turned into
// subject lines, sent to the department's program and its answer taken back; the saved
// file keeps the plan and the new lines.
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

// Lines of that subject and teacher in the model.
int LineasDe(const QString& asig, const QString& prof) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* x = LineaAsig(i);
        x && x->id == i && Texto(x->ASIG) == asig && Texto(x->PROF) == prof)
      ++n;
  return n;
}

}  // namespace

class DepartamentosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void planCreaLineasYViajaAlDepartamento() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString asig, prof, otro, nivel, curso;
    int grupos = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // A level and course of the school, a subject name, two teachers.
      for (int g = 0; g < NumGrupos && nivel.isEmpty(); ++g)
        if (Grupos[g].id == g) {
          nivel = Texto(Grupos[g].G.NIVEL);
          curso = Texto(Grupos[g].G.CURSO);
        }
      for (int g = 0; g < NumGrupos; ++g)
        if (Grupos[g].id == g && Texto(Grupos[g].G.NIVEL) == nivel &&
            Texto(Grupos[g].G.CURSO) == curso)
          ++grupos;
      for (int i = 0; i < NumNomAsigs && asig.isEmpty(); ++i)
        if (NomAsigs[i].id == i) asig = Texto(NomAsigs[i].ABREV);
      for (int i = 0; i < NumProfesores && otro.isEmpty(); ++i) {
        if (Profesores[i].id != i || Texto(Profesores[i].ABREV) == QLatin1String("*")) continue;
        (prof.isEmpty() ? prof : otro) = Texto(Profesores[i].ABREV);
      }
      QVERIFY(grupos > 0 && !asig.isEmpty() && !otro.isEmpty());

      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(pd->isVisible());
      // The department's first row is ready to fill.
      QVERIFY(g->model()->rowCount() >= 1);
      const int fila = g->model()->rowCount() - 1;
      const QString n = QString::number(grupos);
      EscribeCelda(g, fila, "ASIG", asig);
      EscribeCelda(g, fila, "NIVEL", nivel);
      EscribeCelda(g, fila, "CURSO", curso);
      EscribeCelda(g, fila, "NHORAS", QStringLiteral("2"));
      EscribeCelda(g, fila, "SESI", QStringLiteral("11"));
      EscribeCelda(g, fila, "NGRUPOS", n);
      EscribeCelda(g, fila, "PR1", prof);
      EscribeCelda(g, fila, "NGR1", n);
      QVERIFY(Espera([&] { return pd->LTotalHorasDepart2->text() == QString::number(2 * grupos); },
                     5000));

      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      QCOMPARE(LineasDe(asig, prof), grupos);

      // Export to the folder picked: the four tables land there.
      texto.clear();
      EligeArchivo(destino);
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BExportarDepart, Qt::LeftButton);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      for (const char* t : {"depart.dbf", "profe.dbf", "asigdepart.dbf", "asigdeprof.dbf"})
        QVERIFY2(fs::exists(destino / t), t);

      // The department's program gives one group to another teacher.
      {
        plat::Database db("Fuera", destino);
        plat::Cursor t(db, "asigdeprof");
        QVERIFY(t.open().ok());
        QVERIFY(t.append().ok());
        t.field("PROF").setString(otro.toStdString());
        t.field("ASIG").setString(asig.toStdString());
        t.field("NIVEL").setString(nivel.toStdString());
        t.field("CURSO").setString(curso.toStdString());
        t.field("NGRUPOSPRO").setInt(1);
        QVERIFY(t.post().ok());
      }
      texto.clear();
      EligeArchivo(destino);
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BImportarDepart, Qt::LeftButton);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      QCOMPARE(Celda(g, fila, "PR2").trimmed(), otro);
      QCOMPARE(Celda(g, fila, "NGR2").trimmed(), QStringLiteral("1"));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(asig, prof), grupos);
    int planes = 0;
    for (int i = 0; i < NumAsigDeparts; ++i) {
      const TAsigDepart& a = AsigDeparts[i];
      if (a.id != i || Texto(a.ASIG) != asig) continue;
      ++planes;
      QCOMPARE(Texto(a.NIVEL), nivel);
      QCOMPARE(a.NGRUPOS, grupos);
      QCOMPARE(Texto(a.PR[0]), prof);
      QCOMPARE(Texto(a.PR[1]), otro);
      QCOMPARE(a.NGR[1], 1);
    }
    QCOMPARE(planes, 1);
  }
};

ESCENARIO_MAIN(DepartamentosTest)
#include "DepartamentosTest.moc"
