// Typing in the data window around the subject names, as a user does on escuela.dat: a
// renamed subject reaches the department plan as it reaches the lines; the plan's Sesiones
// takes only what the lines' Sesiones take; "Reemplazar todo" replaces the match the cursor
// stands on too; under the names' lock Ctrl+S says what Editar > Suprimir línea says; and
// right after "Abrir datos" the names tab offers Suprimir línea and Buscar. Each saves and
// reads the file back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

// Lines whose subject is this abbreviation.
int LineasDe(const QString& asig) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id == i && Texto(l->ASIG) == asig) ++n;
  return n;
}

bool HayNombre(const QString& abrev) {
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id == i && Texto(NomAsigs[i].ABREV) == abrev) return true;
  return false;
}

QStringList Nombres() {
  QStringList r;
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id == i) r << Texto(NomAsigs[i].ABREV);
  return r;
}

// A plan row typed into the department shown: subject, level, course, hours, sessions.
int FilaPlan(TMarcoDatos* d, const QString& asig, const QString& nivel, const QString& curso) {
  ClicPestana(d->PageControl, d->TabDepart);
  RejillaDatos* g = d->DBGridAsigDepart;
  if (g->model()->rowCount() < 1) return -1;
  const int fila = g->model()->rowCount() - 1;
  EscribeCelda(g, fila, QStringLiteral("ASIG"), asig);
  EscribeCelda(g, fila, QStringLiteral("NIVEL"), nivel);
  EscribeCelda(g, fila, QStringLiteral("CURSO"), curso);
  EscribeCelda(g, fila, QStringLiteral("NHORAS"), QStringLiteral("2"));
  EscribeCelda(g, fila, QStringLiteral("SESI"), QStringLiteral("11"));
  return fila;
}

// The find window opened with Ctrl+U on the grid, the texts typed; null when it did not.
TFormBuscar* Busca(TMarcoDatos* d, const QString& buscado, const QString& reemplazo) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
  QApplication::processEvents();
  TFormBuscar* b = d->FormBuscar;
  if (!b || !b->isVisible()) return nullptr;
  Activa(b);
  QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
  Teclas(b->TextoBuscar, buscado);
  QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
  Teclas(b->TextoReemplazar, reemplazo);
  return b;
}

}  // namespace

class TecleoNombresAsigTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }
  void cleanup() { ImpedirCambiarNombres = 0; }

  // Depart.: a plan row BYG ESO 2, 2 h, "11"; Nombres de asig: BYG's Abrev typed BYX.
  // The lines and the plan row say BYX, in the grid and in the file.
  void renombreLlegaAlPlan() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      lineas = LineasDe(QStringLiteral("BYG"));
      QVERIFY(lineas > 0);
      const int fila =
          FilaPlan(d, QStringLiteral("BYG"), QStringLiteral("ESO"), QStringLiteral("2"));
      QVERIFY(fila >= 0);
      QCOMPARE(PlanesDe(QStringLiteral("BYG")).size(), std::size_t{1});

      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      const int byg = Fila(n, QStringLiteral("ABREV"), QStringLiteral("BYG"));
      QVERIFY(byg >= 0);
      EscribeCelda(n, byg, QStringLiteral("ABREV"), QStringLiteral("BYX"));
      QCOMPARE(LineasDe(QStringLiteral("BYX")), lineas);
      QCOMPARE(PlanesDe(QStringLiteral("BYX")).size(), std::size_t{1});
      QVERIFY(PlanesDe(QStringLiteral("BYG")).empty());

      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QCOMPARE(Celda(g, fila, QStringLiteral("ASIG")).trimmed(), QStringLiteral("BYX"));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(QStringLiteral("BYX")), lineas);
    QCOMPARE(PlanesDe(QStringLiteral("BYX")).size(), std::size_t{1});
    QVERIFY(PlanesDe(QStringLiteral("BYG")).empty());
  }

  // The plan's Sesiones refuses what the lines' Sesiones refuse (letters), with a message,
  // and keeps what it had; digits, "½" and "." pass.
  void sesionesDelPlanComoLasDeLasLineas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const int fila =
          FilaPlan(d, QStringLiteral("BYG"), QStringLiteral("ESO"), QStringLiteral("2"));
      QVERIFY(fila >= 0);
      RejillaDatos* g = d->DBGridAsigDepart;
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      EscribeCelda(g, fila, QStringLiteral("SESI"), QStringLiteral("CTM"));
      QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(Celda(g, fila, QStringLiteral("SESI")).trimmed(), QStringLiteral("11"));
      // The editor left as it was refused: Escape gives the cell back.
      if (QApplication::focusWidget()) PulsaTecla(Qt::Key_Escape);
      EscribeCelda(g, fila, QStringLiteral("SESI"), QStringLiteral("2"));
      QCOMPARE(Celda(g, fila, QStringLiteral("SESI")).trimmed(), QStringLiteral("2"));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const std::vector<TAsigDepart> planes = PlanesDe(QStringLiteral("BYG"));
    QCOMPARE(planes.size(), std::size_t{1});
    QCOMPARE(Texto(planes.front().SESI), QStringLiteral("2"));
  }

  // Nombres de asig: GRI's Abrev clicked, Ctrl+U, Buscar GRI, Reemplazar GRX, Reemplazar
  // todo: the name the cursor is on is replaced, and its lines follow.
  void reemplazarTodoIncluyeLaCeldaActual() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(HayNombre(QStringLiteral("GRI")));
      lineas = LineasDe(QStringLiteral("GRI"));
      RejillaDatos* n = d->DBGridNomAsg;
      const int gri = Fila(n, QStringLiteral("ABREV"), QStringLiteral("GRI"));
      QVERIFY(gri >= 0);
      ClicCelda(n, gri, "ABREV");
      TFormBuscar* b = Busca(d, QStringLiteral("GRI"), QStringLiteral("GRX"));
      QVERIFY(b);
      QTest::mouseClick(b->BReemplazaTodo, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY(HayNombre(QStringLiteral("GRX")));
      QVERIFY(!HayNombre(QStringLiteral("GRI")));
      QCOMPARE(LineasDe(QStringLiteral("GRX")), lineas);
      QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(HayNombre(QStringLiteral("GRX")));
    QVERIFY(!HayNombre(QStringLiteral("GRI")));
    QCOMPARE(LineasDe(QStringLiteral("GRX")), lineas);
  }

  // Under the names' lock, Ctrl+S on a name in use says what Editar > Suprimir línea says,
  // and deletes nothing.
  void ctrlSBloqueadoDiceLoMismoQueElMenu() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = BloqueaNombres(p);
      QVERIFY(d);
      antes = Nombres();
      RejillaDatos* n = d->DBGridNomAsg;
      const int bio = Fila(n, QStringLiteral("ABREV"), QStringLiteral("BIO"));
      QVERIFY(bio >= 0);
      ClicCelda(n, bio, "NOMBRE");
      QString porMenu, porTeclas;
      Responde(QMessageBox::Ok, &porMenu);
      p.Orden("MSuprimirLinea");
      QVERIFY2(porMenu.contains(QStringLiteral("Impedir cambiar nombres")), qPrintable(porMenu));
      Activa(n);
      n->setFocus();
      Responde(QMessageBox::Ok, &porTeclas);
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      QVERIFY(Espera([&] { return !porTeclas.isEmpty(); }, 5000));
      QCOMPARE(porTeclas, porMenu);
      QCOMPARE(Nombres(), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Nombres(), antes);
  }

  // Right after "Abrir datos", on the names tab without visiting another: Suprimir línea
  // and Buscar are offered, Ctrl+U opens the find window and finds a name, and Ctrl+S asks
  // about a name in use (answered No: it stays).
  void ordenesNadaMasAbrir() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Nombres();
      QCOMPARE(d->PageControl->currentWidget(), d->TabNomAsg);
      QVERIFY(d->Accion(QStringLiteral("MSuprimirLinea"))->isEnabled());
      QVERIFY(d->Accion(QStringLiteral("MBuscar"))->isEnabled());
      RejillaDatos* n = d->DBGridNomAsg;
      ClicCelda(n, 0, "NOMBRE");
      TFormBuscar* b = Busca(d, QStringLiteral("BIO"), QString());
      QVERIFY(b);
      QTest::mouseClick(b->BBusca, Qt::LeftButton);
      QApplication::processEvents();
      QCOMPARE(Celda(n, n->currentIndex().row(), QStringLiteral("ABREV")).trimmed(),
               QStringLiteral("BIO"));
      QTest::keyClick(b->TextoBuscar, Qt::Key_Escape);
      Activa(n);
      n->setFocus();
      QString pregunta;
      Responde(QMessageBox::No, &pregunta);
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      QVERIFY(Espera([&] { return !pregunta.isEmpty(); }, 5000));
      QVERIFY2(pregunta.contains(QStringLiteral("Borrar")), qPrintable(pregunta));
      QCOMPARE(Nombres(), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Nombres(), antes);
  }

  // Depart.: a plan row BYG ESO 2; Nombres de asig: an edit (a Pond typed, an Abrev
  // renamed) stored with Enter, then the Depart. tab clicked. Editar > Suprimir línea is
  // offered at once, and Ctrl+S suppresses the plan row the cursor is on: the file keeps
  // no plan row of that subject.
  void suprimirEnDepartTrasEditarNombres_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("Pond tecleada") << QStringLiteral("POND") << QStringLiteral("3");
    QTest::newRow("Abrev cambiada") << QStringLiteral("ABREV") << QStringLiteral("QWZ");
  }
  void suprimirEnDepartTrasEditarNombres() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const int fila =
          FilaPlan(d, QStringLiteral("BYG"), QStringLiteral("ESO"), QStringLiteral("2"));
      QVERIFY(fila >= 0);
      QCOMPARE(PlanesDe(QStringLiteral("BYG")).size(), std::size_t{1});

      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      // A name the plan does not use.
      const int otra = Fila(n, QStringLiteral("ABREV"), QStringLiteral("GRI"));
      QVERIFY(otra >= 0);
      EscribeCelda(n, otra, campo, valor);
      QCOMPARE(Celda(n, otra, campo).trimmed(), valor);

      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(d->Accion(QStringLiteral("MSuprimirLinea"))->isEnabled());
      QCOMPARE(Celda(g, g->currentIndex().row(), QStringLiteral("ASIG")).trimmed(),
               QStringLiteral("BYG"));
      {
        RespondeSiempre si;
        PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      }
      QVERIFY(PlanesDe(QStringLiteral("BYG")).empty());
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(PlanesDe(QStringLiteral("BYG")).empty());
    if (campo == QLatin1String("ABREV")) QVERIFY(HayNombre(valor));
  }
};

ESCENARIO_MAIN(TecleoNombresAsigTest)
#include "TecleoNombresAsigTest.moc"
