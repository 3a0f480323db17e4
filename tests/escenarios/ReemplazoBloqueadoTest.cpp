// Names locked in the general parameters ("Impedir cambiar nombres de asigs, profes, grupos
// y aulas."): find and replace changes no abbreviation of a subject name, a teacher, a
// group or a room; it leaves them as they are and says so. "Suprimir línea" on a name says
// the names are locked, asks nothing that would then do nothing, and deletes nothing. The
// file saved holds every name as it was.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <QRegularExpression>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

enum class Donde { NomAsg, Profes, Grupos, Aulas };

// Every abbreviation of the open (or just read) school: names, teachers, groups, rooms.
QStringList Nombres() {
  QStringList r;
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno) r << QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV));
  for (const TEntidad* t : {Profesores, Grupos, Aulas})
    for (int i = 0; i < NumEntidades(t); ++i)
      if (t[i].id != Ninguno) r << QString::fromLatin1(plat::fieldString(t[i].ABREV));
  return r;
}

// The grid of names of the tab, the tab shown.
RejillaDatos* Muestra(TMarcoDatos* d, Donde donde) {
  QWidget* tab = donde == Donde::NomAsg   ? d->TabNomAsg
                 : donde == Donde::Profes ? d->TabProfes
                 : donde == Donde::Grupos ? d->TabGrupos
                                          : d->TabAulas;
  // From another tab, as the user comes to it after the window was made anew.
  ClicPestana(d->PageControl, d->TabAsig);
  ClicPestana(d->PageControl, tab);
  return donde == Donde::NomAsg   ? d->DBGridNomAsg
         : donde == Donde::Profes ? d->DBGridProf
         : donde == Donde::Grupos ? d->DBGridGrup
                                  : d->DBGridAula;
}

// A row of the grid other than "*".
int FilaNombre(RejillaDatos* g, int desde) {
  for (int i = desde; i < g->model()->rowCount(); ++i)
    if (Celda(g, i, QStringLiteral("ABREV")).trimmed() != QStringLiteral("*")) return i;
  return -1;
}

}  // namespace

class ReemplazoBloqueadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }
  void cleanup() { ImpedirCambiarNombres = 0; }

  void reemplazarDejaLosNombres_data() {
    QTest::addColumn<int>("donde");
    QTest::addColumn<bool>("todo");
    // Buscar is offered on the subject names (the entity tabs' grids have none).
    const std::pair<const char*, Donde> dondes[] = {{"Nombres de asig", Donde::NomAsg}};
    for (const auto& [n, d] : dondes) {
      QTest::newRow(qPrintable(QStringLiteral("%1, Reemplazar").arg(QLatin1String(n))))
          << static_cast<int>(d) << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, Reemplazar todo").arg(QLatin1String(n))))
          << static_cast<int>(d) << true;
    }
  }

  void reemplazarDejaLosNombres() {
    QFETCH(int, donde);
    QFETCH(bool, todo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = BloqueaNombres(p);
      QVERIFY(d);
      antes = Nombres();
      RejillaDatos* g = Muestra(d, static_cast<Donde>(donde));
      // Replace: the row whose abbreviation is sought; replace all: from the first row on,
      // a text that the later rows' abbreviations hold.
      const int fila = FilaNombre(g, todo ? 0 : 1);
      QVERIFY(fila >= 0);
      const QString abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
      const QString buscado =
          todo ? Celda(g, FilaNombre(g, fila + 1), QStringLiteral("ABREV")).trimmed().left(1)
               : abrev;
      ClicCelda(g, fila, "ABREV");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
      QApplication::processEvents();
      TFormBuscar* b = d->FormBuscar;
      QVERIFY(b && b->isVisible());
      Activa(b);
      QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
      Teclas(b->TextoBuscar, buscado);
      QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
      Teclas(b->TextoReemplazar, QStringLiteral("ZZ9"));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(todo ? b->BReemplazaTodo : b->BReemplazar, Qt::LeftButton);
      QApplication::processEvents();
      // Told, and told why.
      // How many rows stayed, in a sentence (one row in the singular).
      static const QRegularExpression frase(QStringLiteral(
          "^No se (?:ha cambiado 1 fila que no se puede|han cambiado (\\d+) filas que no se "
          "pueden) modificar\\.\n"));
      const QRegularExpressionMatch m = frase.match(aviso);
      QVERIFY2(m.hasMatch(), qPrintable(aviso));
      QVERIFY2(m.captured(1).isEmpty() || m.captured(1).toInt() > 1, qPrintable(aviso));
      if (!todo) QVERIFY2(m.captured(1).isEmpty(), qPrintable(aviso));
      QVERIFY2(aviso.contains(QStringLiteral("Impedir cambiar nombres")), qPrintable(aviso));
      QCOMPARE(Nombres(), antes);
      QCOMPARE(Celda(g, fila, QStringLiteral("ABREV")).trimmed(), abrev);
      QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Nombres(), antes);
    QVERIFY(!Nombres().contains(QStringLiteral("ZZ9")));
  }

  // Suprimir línea on a name in use: the user reads that names are locked (no question
  // whose "Sí" would do nothing) and the name stays; a teacher's record the same.
  void suprimirDiceQueEstanBloqueados_data() {
    QTest::addColumn<int>("donde");
    QTest::newRow("Nombres de asig") << static_cast<int>(Donde::NomAsg);
    QTest::newRow("Profes") << static_cast<int>(Donde::Profes);
    QTest::newRow("Aulas") << static_cast<int>(Donde::Aulas);
  }

  void suprimirDiceQueEstanBloqueados() {
    QFETCH(int, donde);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = BloqueaNombres(p);
      QVERIFY(d);
      antes = Nombres();
      RejillaDatos* g = Muestra(d, static_cast<Donde>(donde));
      const int fila = static_cast<Donde>(donde) == Donde::NomAsg
                           ? Fila(g, QStringLiteral("ABREV"), QStringLiteral("BIO"))
                           : FilaNombre(g, 1);
      QVERIFY(fila >= 0);
      ClicCelda(g, fila, "ABREV");
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      p.Orden("MSuprimirLinea");  // Editar > Suprimir línea
      QVERIFY2(aviso.contains(QStringLiteral("Impedir cambiar nombres")), qPrintable(aviso));
      QVERIFY2(!aviso.contains(QStringLiteral("Puede cambiar la abreviatura")), qPrintable(aviso));
      QCOMPARE(Nombres(), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Nombres(), antes);
  }
};

ESCENARIO_MAIN(ReemplazoBloqueadoTest)
#include "ReemplazoBloqueadoTest.moc"
