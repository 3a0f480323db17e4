// What a user does to the subject lines and the department plan in the data window, and
// what the saved file then holds: the lines and plan lines the tables hold, one record
// each, and no free record. Cases as users met them (lines deleted and one added; a plan
// row left empty beside a typed one, saved, reopened and saved; a plan line pasted while
// that empty row is still there), then seeded sequences of rows typed, inserted, added
// below the last one, edits given up with Escape, rows deleted, suppressed and taken back,
// copied and pasted.
#include <QAction>
#include <random>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Recortado(const std::string& s) {
  return QString::fromLatin1(s).trimmed();
}

bool EsLineaPlan(const QString& asig) {
  return !asig.isEmpty() && asig != QLatin1String(".") && asig != QLatin1String("-");
}

QString FirmaLinea(const QString& asig, const QString& grup, const QString& prof,
                   const QString& horas) {
  return asig + QLatin1Char('|') + grup + QLatin1Char('|') + prof + QLatin1Char('|') + horas;
}

// The lines of asig.dbf, or the plan lines of AsigDepart.DBF with a subject, as read anew
// from the table file, sorted.
QStringList FilasDe(const fs::path& tabla, bool plan) {
  QStringList r;
  plat::Cursor c;
  c.setTablePath(tabla);
  if (!c.open()) return r;
  for (int p = 0; p < c.recordCount(); ++p) {
    const plat::RecordView v = c.row(p);
    const QString asig = Recortado(v.field("ASIG").asString());
    if (plan && !EsLineaPlan(asig)) continue;
    r << FirmaLinea(asig, Recortado(v.field(plan ? "NIVEL" : "GRUP").asString()),
                    Recortado(v.field(plan ? "CURSO" : "PROF").asString()),
                    Recortado(v.field("NHORAS").asString()));
  }
  r.sort();
  return r;
}

// What a file just read holds: its lines (or plan lines), sorted, and how many of its
// records are free.
struct Registros {
  QStringList filas;
  int libres = 0;
};

// Whether a piece or a connection cell names the line. A save made while the data check
// lists errors leaves the timetable as it was, and a deleted line its pieces still name
// keeps a free record of its own until the next rebuild: only a free record nothing
// names is one too many.
bool LineaNombrada(int32_t linea) {
  for (int32_t i = 0; i <= std::min(UltimaSesion, MaxSesiones - 1); ++i)
    if (Sesiones[i].Linea == linea) return true;
  for (int k = 0; Conexiones && k < MaxEntradasConexion; ++k) {
    const TConexion& con = Conexiones[k];
    for (long long c = 0; con.Celdas && c < con.CeldasReservadas; ++c)
      if (con.Celdas[c].Linea == linea) return true;
  }
  return false;
}

Registros LineasLeidas() {
  Registros r;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno) {
      if (!LineaNombrada(i)) ++r.libres;
      continue;
    }
    r.filas << FirmaLinea(
        Recortado(plat::fieldString(l.ASIG)), Recortado(plat::fieldString(l.GRUP)),
        Recortado(plat::fieldString(l.PROF)), Recortado(plat::fieldString(l.NHORAS)));
  }
  r.filas.sort();
  return r;
}

Registros PlanesLeidos() {
  Registros r;
  for (int i = 0; i < NumAsigDeparts; ++i) {
    const TAsigDepart& a = AsigDeparts[i];
    if (a.id == Ninguno) {
      ++r.libres;
      continue;
    }
    r.filas << FirmaLinea(
        Recortado(plat::fieldString(a.ASIG)), Recortado(plat::fieldString(a.NIVEL)),
        Recortado(plat::fieldString(a.CURSO)), Recortado(plat::fieldString(a.NHORAS)));
  }
  r.filas.sort();
  return r;
}

void Clic(QTableView* g, int fila, const char* campo, Qt::KeyboardModifiers teclas = {}) {
  const QModelIndex i = g->model()->index(fila, Columna(g, QString::fromLatin1(campo)));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, teclas, g->visualRect(i).center());
  QApplication::processEvents();
}

void Tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) {
  QTest::keyClick(QApplication::focusWidget(), k, m);
  QApplication::processEvents();
}

// A command of the Edit menu, when the menu offers it.
void SiSePuede(Programa& p, TMarcoDatos* d, const char* accion) {
  QAction* a = d->Accion(QString::fromLatin1(accion));
  if (a && a->isEnabled()) p.Orden(accion);
}

// One seeded sequence of steps over a grid of the data window.
void Secuencia(Programa& p, TMarcoDatos* d, RejillaDatos* g, unsigned semilla, bool plan) {
  std::mt19937 azar(semilla);
  auto dado = [&azar](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
  const QStringList asigs = NombresAsignatura(5);
  const char* campoEdicion = plan ? "SESI" : "NALUM";
  for (int paso = 0; paso < 24; ++paso) {
    const int filas = g->model()->rowCount();
    const int fila = dado(std::max(filas, 1));
    switch (filas == 0 ? 1 : dado(9)) {
      case 0:  // a value typed
        EscribeCelda(g, fila, "NHORAS", QString::number(1 + dado(4)));
        break;
      case 1:  // "Inserta línea"
        if (filas > 0) Clic(g, fila, "NHORAS");
        SiSePuede(p, d, "MInsertar");
        break;
      case 2:  // Down on the last row: a new row, typed into or given up
        Clic(g, filas - 1, "NHORAS");
        Tecla(Qt::Key_Down);
        if (dado(2) || !g->currentIndex().isValid())
          Tecla(Qt::Key_Escape);
        else
          EscribeCelda(g, g->currentIndex().row(), "ASIG", asigs.value(dado(5)));
        break;
      case 3:  // an edit given up
        Clic(g, fila, campoEdicion);
        Tecla(Qt::Key_F2);
        Teclas(QApplication::focusWidget(), QStringLiteral("12"));
        Tecla(Qt::Key_Escape);
        break;
      case 4:  // "Borrar" on a selected row
        Clic(g, fila, "NHORAS", Qt::ControlModifier);
        SiSePuede(p, d, "MBorrar");
        break;
      case 5:
        Clic(g, fila, "NHORAS");
        SiSePuede(p, d, "MSuprimirLinea");
        break;
      case 6:
        Clic(g, fila, "NHORAS");
        SiSePuede(p, d, "MRecuperarLinea");
        break;
      case 7:  // a row copied and pasted elsewhere
        Clic(g, fila, "NHORAS", Qt::ControlModifier);
        SiSePuede(p, d, "MCopiar");
        Clic(g, dado(std::max(1, g->model()->rowCount())), "NHORAS");
        SiSePuede(p, d, "MPegar");
        break;
      case 8:  // the subject typed, or a dash
        EscribeCelda(g, fila, "ASIG", dado(4) ? asigs.value(dado(5)) : QStringLiteral("-"));
        break;
    }
    QApplication::processEvents();
  }
}

}  // namespace

class SecuenciasDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Two lines deleted and one added: the file holds the table's lines and nothing else.
  void lineasBorradasYUnaNueva() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList tabla;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The questions on the way (a delete, a refused value, saving once more at closing
      // the lines the check finds incomplete) are answered Yes or OK.
      RespondeSiempre si;
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int antes = g->model()->rowCount();
      Clic(g, 3, "NHORAS", Qt::ControlModifier);
      Clic(g, 7, "NHORAS", Qt::ControlModifier);
      p.Orden("MBorrar");
      QCOMPARE(g->model()->rowCount(), antes - 2);
      Clic(g, antes - 3, "NHORAS");
      Tecla(Qt::Key_Down);
      EscribeCelda(g, g->currentIndex().row(), "ASIG", NombresAsignatura(1).value(0));
      EscribeCelda(g, g->currentIndex().row(), "NHORAS", QStringLiteral("2"));
      QCOMPARE(g->model()->rowCount(), antes - 1);
      p.Orden("MSalvarDatos");
      tabla = FilasDe(DataMod->TablaAsig.filePath(), false);
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const Registros r = LineasLeidas();
    QCOMPARE(r.libres, 0);
    QCOMPARE(r.filas, tabla);
  }

  // A department's first plan row left empty and the next one typed: saved, reopened and
  // saved again, the file holds that one plan line and no empty record.
  void filaDePlanVaciaNoSeGuarda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList tabla;
    for (int vez = 0; vez < 2; ++vez) {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The questions on the way (a delete, a refused value, saving once more at closing
      // the lines the check finds incomplete) are answered Yes or OK.
      RespondeSiempre si;
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      if (vez == 0) {
        QCOMPARE(g->model()->rowCount(), 1);
        Clic(g, 0, "NHORAS");
        Tecla(Qt::Key_Down);
        const int fila = g->currentIndex().row();
        QCOMPARE(fila, 1);
        EscribeCelda(g, fila, "ASIG", NombresAsignatura(1).value(0));
        EscribeCelda(g, fila, "NHORAS", QStringLiteral("3"));
      }
      p.Orden("MSalvarDatos");
      tabla = FilasDe(DataMod->TablaAsigDepart.filePath(), true);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(tabla.size(), 1);
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const Registros r = PlanesLeidos();
    QCOMPARE(r.libres, 0);
    QCOMPARE(r.filas, tabla);
  }

  // A plan line pasted while the department's first row is still empty, and then that row
  // typed into: each keeps its own record, and the file holds both.
  void planPegadoJuntoAFilaVacia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList tabla;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RespondeSiempre si;
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QCOMPARE(g->model()->rowCount(), 1);
      const QStringList asigs = NombresAsignatura(2);
      Clic(g, 0, "NHORAS");
      Tecla(Qt::Key_Down);
      QCOMPARE(g->currentIndex().row(), 1);
      EscribeCelda(g, 1, "ASIG", asigs.value(0));
      EscribeCelda(g, 1, "NHORAS", QStringLiteral("3"));
      Clic(g, 1, "NHORAS", Qt::ControlModifier);
      p.Orden("MCopiar");
      Clic(g, 1, "NHORAS");
      p.Orden("MPegar");
      QCOMPARE(g->model()->rowCount(), 3);
      int vacia = -1;
      for (int f = 0; f < g->model()->rowCount() && vacia < 0; ++f)
        if (!EsLineaPlan(Celda(g, f, "ASIG").trimmed())) vacia = f;
      QVERIFY(vacia >= 0);
      EscribeCelda(g, vacia, "ASIG", asigs.value(1));
      EscribeCelda(g, vacia, "NHORAS", QStringLiteral("2"));
      p.Orden("MSalvarDatos");
      tabla = FilasDe(DataMod->TablaAsigDepart.filePath(), true);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(tabla.size(), 3);
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(PlanesLeidos().filas, tabla);
  }

  void secuencias_data() {
    QTest::addColumn<bool>("plan");
    QTest::addColumn<unsigned>("semilla");
    for (unsigned s : {1u, 2u, 3u, 4u}) {
      QTest::newRow(qPrintable(QStringLiteral("lineas %1").arg(s))) << false << s;
      QTest::newRow(qPrintable(QStringLiteral("plan %1").arg(s))) << true << s;
    }
  }

  void secuencias() {
    QFETCH(bool, plan);
    QFETCH(unsigned, semilla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList tabla;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The questions on the way (a delete, a refused value, saving a line the check
      // finds incomplete once more at closing) are answered Yes or OK.
      RespondeSiempre si;
      ClicPestana(d->PageControl, plan ? d->TabDepart : d->TabAsig);
      Secuencia(p, d, plan ? d->DBGridAsigDepart : d->DBGridAsig, semilla, plan);
      p.Orden("MSalvarDatos");
      tabla = FilasDe((plan ? DataMod->TablaAsigDepart : DataMod->TablaAsig).filePath(), plan);
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const Registros r = plan ? PlanesLeidos() : LineasLeidas();
    QCOMPARE(r.libres, 0);
    QCOMPARE(r.filas, tabla);
  }
};

ESCENARIO_MAIN(SecuenciasDatosTest)
#include "SecuenciasDatosTest.moc"
