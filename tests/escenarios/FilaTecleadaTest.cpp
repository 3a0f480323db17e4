// A row being typed keeps its place until the user leaves it, wherever its new value sorts
// it or whether the grid's filter still takes it: the keys typed next land in that row.
// A record's number typed in the record fields of the teachers, groups and rooms (ordered
// by number) and ended with Tab or Enter goes into that record and no other, and the
// fields stay on it; a line of a room's lines grid given a second room stays in the grid
// while it is typed, and leaves it once the user moves to another line. Each case saves
// and reads the file back.
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QWindow>
#include <map>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

struct Tabla {
  TEntidad* filas;
  int cuenta;
};

Tabla DeLaPestana(const QString& p) {
  if (p == QLatin1String("Profes")) return {Profesores, NumProfesores};
  if (p == QLatin1String("Grupos")) return {Grupos, NumGrupos};
  return {Aulas, NumAulas};
}

// Every record of the tab's table as number and name, by abbreviation.
std::map<QString, QString> Registros(const QString& pestana) {
  std::map<QString, QString> r;
  const Tabla t = DeLaPestana(pestana);
  for (int i = 0; i < t.cuenta; ++i) {
    const TEntidad& e = t.filas[i];
    if (e.id == Ninguno) continue;
    const QString nombre =
        pestana == QLatin1String("Grupos") ? QString() : Texto(e.NOMBRE, sizeof e.NOMBRE);
    r[Texto(e.ABREV, sizeof e.ABREV)] = QString::number(e.N) + QLatin1Char('|') + nombre;
  }
  return r;
}

QString DescribeLinea(const TLineaAsig& l) {
  QStringList c;
  c << Texto(l.ASIG, sizeof l.ASIG) << Texto(l.GRUP, sizeof l.GRUP) << Texto(l.PROF, sizeof l.PROF);
  for (const auto& a : l.AULA) c << Texto(a, sizeof a);
  c << Texto(l.NHORAS, sizeof l.NHORAS) << Texto(l.SESI, sizeof l.SESI);
  return c.join(QLatin1Char('|'));
}

// The line of the model with these subject, group and teacher; null when none.
const TLineaAsig* Linea(const QString& asig, const QString& grup, const QString& prof) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id != Ninguno && Texto(l->ASIG, sizeof l->ASIG) == asig &&
        Texto(l->GRUP, sizeof l->GRUP) == grup && Texto(l->PROF, sizeof l->PROF) == prof)
      return l;
  return nullptr;
}

// The row of a lines grid that shows this line, -1 when none.
int FilaDeLinea(QTableView* g, const QStringList& clave) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, QStringLiteral("ASIG")).trimmed() == clave[0] &&
        Celda(g, f, QStringLiteral("GRUP")).trimmed() == clave[1] &&
        Celda(g, f, QStringLiteral("PROF")).trimmed() == clave[2])
      return f;
  return -1;
}

QStringList ClaveDeFila(QTableView* g, int f) {
  return {Celda(g, f, QStringLiteral("ASIG")).trimmed(),
          Celda(g, f, QStringLiteral("GRUP")).trimmed(),
          Celda(g, f, QStringLiteral("PROF")).trimmed()};
}

}  // namespace

class FilaTecleadaEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void numeroDeUnRegistro_data() {
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<int>("fin");          // the key that ends the number
    QTest::addColumn<QString>("despues");  // typed next into the field the focus is in
    for (const char* p : {"Profes", "Grupos", "Aulas"}) {
      const bool conNombre = QLatin1String(p) != QLatin1String("Grupos");
      QTest::addRow("%s Tab", p) << p << int(Qt::Key_Tab)
                                 << (conNombre ? QStringLiteral("Nuevo nombre") : QString());
      QTest::addRow("%s Enter", p) << p << int(Qt::Key_Return) << QString();
    }
  }

  void numeroDeUnRegistro() {
    QFETCH(QString, pestana);
    QFETCH(int, fin);
    QFETCH(QString, despues);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::map<QString, QString> esperados;
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      esperados = Registros(pestana);
    }
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const bool prof = pestana == QLatin1String("Profes");
      const bool grup = pestana == QLatin1String("Grupos");
      ClicPestana(d->PageControl, prof ? d->TabProfes : grup ? d->TabGrupos : d->TabAulas);
      RejillaDatos* g = prof ? d->DBGridProf : grup ? d->DBGridGrup : d->DBGridAula;
      auto* porNumero = d->findChild<QToolButton*>(prof   ? QStringLiteral("BNumProf")
                                                   : grup ? QStringLiteral("BNumGrup")
                                                          : QStringLiteral("BNumAula"));
      QVERIFY(porNumero);
      Activa(porNumero);
      QTest::mouseClick(porNumero, Qt::LeftButton);
      QApplication::processEvents();
      // A record with three before it, given a number free between the first two of them:
      // it sorts two places up.
      const int primera = FilaProfesor(g, 0);
      QVERIFY(primera >= 0);
      const int f = primera + 3;
      QVERIFY(f < g->model()->rowCount());
      auto numero = [g](int fila) { return Celda(g, fila, QStringLiteral("N")).toInt(); };
      QSet<int> usados;
      for (int r = 0; r < g->model()->rowCount(); ++r) usados << numero(r);
      int nuevo = 0;
      for (int n = numero(f - 2) - 1; n > numero(f - 3) && !nuevo; --n)
        if (!usados.contains(n)) nuevo = n;
      QVERIFY2(nuevo > 0, "a number free between two records");
      abrev = Celda(g, f, QStringLiteral("ABREV")).trimmed();
      ClicCelda(g, f, "ABREV");
      const QString sufijo = prof   ? QStringLiteral("Prof")
                             : grup ? QStringLiteral("Grup")
                                    : QStringLiteral("Aula");
      auto* num = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNum") + sufijo);
      auto* ab = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrev") + sufijo);
      QVERIFY(num && ab);
      QCOMPARE(ab->text().trimmed(), abrev);
      Activa(num);
      QTest::mouseClick(num, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY(num->hasFocus());
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QString::number(nuevo));
      PulsaTecla(fin);
      // The fields stay on the record typed into, the focus on to the next field (Tab) or
      // in the number (Enter).
      QCOMPARE(ab->text().trimmed(), abrev);
      QCOMPARE(num->text().trimmed(), QString::number(nuevo));
      QWidget* foco = QApplication::focusWidget();
      QVERIFY(foco);
      if (fin == Qt::Key_Tab) {
        QVERIFY2(foco != num && foco->objectName().endsWith(sufijo),
                 qPrintable(foco->objectName()));
      } else {
        QCOMPARE(foco, static_cast<QWidget*>(num));
      }
      esperados[abrev].replace(0, esperados[abrev].indexOf(QLatin1Char('|')),
                               QString::number(nuevo));
      if (!despues.isEmpty()) {
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
        EscribeTeclas(despues);
        PulsaTecla(Qt::Key_Tab);
        QCOMPARE(ab->text().trimmed(), abrev);
        esperados[abrev] = QString::number(nuevo) + QLatin1Char('|') + despues;
      }
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const auto guardados = Registros(pestana);
    for (const auto& [a, v] : esperados) {
      auto it = guardados.find(a);
      QVERIFY2(it != guardados.end(), qPrintable(a));
      QVERIFY2(it->second == v, qPrintable(a + QStringLiteral(": ") + it->second +
                                           QStringLiteral(" en vez de ") + v));
    }
    QCOMPARE(guardados.size(), esperados.size());
  }

  void lineaDeUnAula_data() {
    QTest::addColumn<bool>("conIntro");  // the first room ended with Enter, then Tab
    QTest::newRow("Tab") << false;
    QTest::newRow("Enter y Tab") << true;
  }

  // A line of a room's grid given a second and a third room: it stays while it is typed,
  // the keys go into it, and it leaves the grid (which lists the lines of that room alone)
  // once the user clicks another line; that line keeps what it had.
  void lineaDeUnAula() {
    QFETCH(bool, conIntro);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList clave, otraClave;
    QString aula, segunda, tercera, otraAntes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAulas);
      RejillaDatos* aulas = d->DBGridAula;
      RejillaDatos* lineas = d->DBGridAsigAula;
      QVERIFY(Columna(lineas, QStringLiteral("AULA2")) >= 0);
      // A room whose grid lists three lines or more; two other rooms to type.
      int f = FilaProfesor(aulas, 0);
      for (; f >= 0 && f < aulas->model()->rowCount(); ++f) {
        ClicCelda(aulas, f, "ABREV");
        if (lineas->model()->rowCount() >= 3) break;
      }
      QVERIFY(f >= 0 && f < aulas->model()->rowCount());
      aula = Celda(aulas, f, QStringLiteral("ABREV")).trimmed();
      for (int r = 0; r < aulas->model()->rowCount() && tercera.isEmpty(); ++r) {
        const QString a = Celda(aulas, r, QStringLiteral("ABREV")).trimmed();
        if (r == f || a == QLatin1String("*") || a.isEmpty()) continue;
        (segunda.isEmpty() ? segunda : tercera) = a;
      }
      QVERIFY(!tercera.isEmpty());
      const int n = lineas->model()->rowCount();
      // A line with the room in its first room column, and the one after it.
      int fl = 0;
      while (fl < n - 1 && Celda(lineas, fl, QStringLiteral("AULA0")).trimmed() != aula) ++fl;
      QVERIFY(fl < n - 1);
      clave = ClaveDeFila(lineas, fl);
      otraClave = ClaveDeFila(lineas, fl + 1);
      {
        const TLineaAsig* o = Linea(otraClave[0], otraClave[1], otraClave[2]);
        QVERIFY(o);
        otraAntes = DescribeLinea(*o);
      }
      // The second room typed into the first line's AULA1: a double click opens the cell.
      const QModelIndex celda =
          lineas->model()->index(fl, Columna(lineas, QStringLiteral("AULA1")));
      ClicCelda(lineas, fl, "AULA1");
      QTest::mouseDClick(lineas->viewport(), Qt::LeftButton, Qt::NoModifier,
                         lineas->visualRect(celda).center());
      QApplication::processEvents();
      QVERIFY(QApplication::focusWidget() &&
              QApplication::focusWidget()->parentWidget() == lineas->viewport());
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(segunda);
      if (conIntro) PulsaTecla(Qt::Key_Return);
      PulsaTecla(Qt::Key_Tab);
      // Still there, at its place, the current cell its next room.
      QCOMPARE(lineas->model()->rowCount(), n);
      QCOMPARE(ClaveDeFila(lineas, fl), clave);
      QCOMPARE(lineas->currentIndex().row(), fl);
      QCOMPARE(Celda(lineas, fl, QStringLiteral("AULA1")).trimmed(), segunda);
      EscribeTeclas(tercera);
      PulsaTecla(Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(ClaveDeFila(lineas, fl), clave);
      QCOMPARE(Celda(lineas, fl, QStringLiteral("AULA2")).trimmed(), tercera);
      QCOMPARE(ClaveDeFila(lineas, fl + 1), otraClave);
      // Left for another line: the typed line has rooms besides this one, and goes.
      ClicCelda(lineas, FilaDeLinea(lineas, otraClave), "EDIFICIO");
      QTRY_COMPARE(FilaDeLinea(lineas, clave), -1);
      QCOMPARE(lineas->model()->rowCount(), n - 1);
      QVERIFY(FilaDeLinea(lineas, otraClave) >= 0);
      QCOMPARE(lineas->currentIndex().row(), FilaDeLinea(lineas, otraClave));
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = Linea(clave[0], clave[1], clave[2]);
    QVERIFY(l);
    QCOMPARE(Texto(l->AULA[0], 5), aula);
    QCOMPARE(Texto(l->AULA[1], 5), segunda);
    QCOMPARE(Texto(l->AULA[2], 5), tercera);
    const TLineaAsig* o = Linea(otraClave[0], otraClave[1], otraClave[2]);
    QVERIFY(o);
    QCOMPARE(DescribeLinea(*o), otraAntes);
  }
};

ESCENARIO_MAIN(FilaTecleadaEscenario)
#include "FilaTecleadaTest.moc"
