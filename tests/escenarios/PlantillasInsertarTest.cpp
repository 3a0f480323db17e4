// A row inserted before a stored row of the templates window and typed through, in both
// grids: the row keeps its place while the user types in it, the editor and the next keys
// follow it, and no key lands in another row or in "Plantilla actual". What was typed comes
// back from the template's tables.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// Typed key by key; "\t" is Tab, "\n" Enter, "^" Insert, "|" a click on the current
// row's cell of the next field named between braces ("{ABREV}").
void Escribe(QTableView* g, const QString& texto) {
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == QLatin1Char('\t')) {
      PulsaTecla(Qt::Key_Tab);
    } else if (c == QLatin1Char('\n')) {
      PulsaTecla(Qt::Key_Return);
    } else if (c == QLatin1Char('^')) {
      PulsaTecla(Qt::Key_Insert);
    } else if (c == QLatin1Char('{')) {
      const int fin = texto.indexOf(QLatin1Char('}'), i);
      const QString campo = texto.mid(i + 1, fin - i - 1);
      ClicCelda(g, g->currentIndex().row(), campo.toLatin1().constData());
      i = fin;
    } else if (c == QLatin1Char(' ')) {
      PulsaTecla(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    } else {
      PulsaTecla(TeclaDe(c), Qt::NoModifier, QString(c));
    }
  }
}

// The rows of a table without their numbers (which the next renumbering sets), sorted.
QStringList SinNumero(QStringList filas) {
  for (QString& f : filas) f.remove(QRegularExpression(QStringLiteral("^N=\\d* ")));
  filas.sort();
  return filas;
}

// The program started and "Configurar plantillas" run: the steps act on the templates
// window, which is then left with "Salir" (rejected when they fail), its template kept in
// *plantilla; false when the program did not close.
bool EnPlantillas(const std::function<bool(TMarcoPlanti*)>& pasos, QString* plantilla) {
  Programa p;
  AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
    if (!pasos(w)) return w->reject();
    *plantilla = w->cbPlantillas->currentText();
    QTest::mouseClick(w->BSalir, Qt::LeftButton);
  });
  p.Orden("MConfigurarplantillas0");
  return p.Cierra();
}

}  // namespace

class PlantillasInsertarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The subject names MAT and LEN; a row inserted before one of them (the row clicked
  // first), then the keys. The inserted row holds what was typed, MAT and LEN keep theirs.
  void nombresInsertadaAntesDeUnaFila_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QStringList>("filas");
    const QString mat = QStringLiteral("ABREV=MAT ABREV8= NOMBRE=Mates POND=1");
    const QString len = QStringLiteral("ABREV=LEN ABREV8= NOMBRE=Lengua POND=1");
    QTest::newRow("Tab por la fila")
        << 1 << QString::fromUtf8("^QUI\tQUIMICA2\tQu\xC3\xADmica II\t3\n")
        << QStringList{
               len, mat,
               QString::fromUtf8("ABREV=QUI ABREV8=QUIMICA2 NOMBRE=Qu\xC3\xADmica II POND=3")};
    QTest::newRow("clic en la fila nueva")
        << 0 << QStringLiteral("^{ABREV}ING\n")
        << QStringList{QStringLiteral("ABREV=ING ABREV8= NOMBRE= POND=1"), len, mat};
    QTest::newRow("clic en la fila nueva, otra columna")
        << 1 << QStringLiteral("{NOMBRE}^{ABREV}ING\tInglesa\n")
        << QStringList{QStringLiteral("ABREV=ING ABREV8=Inglesa NOMBRE= POND=1"), len, mat};
    QTest::newRow("antes de la primera")
        << 0 << QStringLiteral("^FIS\tFISICA\tFisica\n")
        << QStringList{QStringLiteral("ABREV=FIS ABREV8=FISICA NOMBRE=Fisica POND=1"), len, mat};
  }
  void nombresInsertadaAntesDeUnaFila() {
    QFETCH(int, fila);
    QFETCH(QString, teclas);
    QFETCH(QStringList, filas);
    Carpeta carpeta;
    QString plantilla;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          RejillaDatos* g = w->DBGridNomAsgPl;
          if (!DosNombres(w)) return false;
          ClicCelda(g, fila, "ABREV");
          Escribe(g, teclas);
          return true;
        },
        &plantilla));
    QCOMPARE(plantilla, QStringLiteral("general"));
    const QStringList guardadas =
        FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "NomAsgpl.dbf",
                   {"N", "ABREV", "ABREV8", "NOMBRE", "POND"});
    QCOMPARE(SinNumero(guardadas), filas);
  }

  // The level PRU 1 with MAT C 4 1111; a row inserted before it, its subject clicked and the
  // row typed through to its sessions: LEN gets what was typed for it, MAT keeps its own.
  void cursosInsertadaAntesDeUnaFila() {
    Carpeta carpeta;
    QString plantilla;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          if (!DosNombres(w)) return false;
          ClicPestana(w->PageControl1, w->TabCursos);
          EscribeEn(w->EditNivel, QStringLiteral("PRU"));
          EscribeEn(w->EditCurso, QStringLiteral("1"));
          RejillaDatos* a = w->DBGridAsigCurPl;
          Activa(a);
          a->setFocus();  // stores the level
          w->MInsertar->trigger();
          QApplication::processEvents();
          EscribeCelda(a, 0, "ABREV", QStringLiteral("MAT"));
          EscribeCelda(a, 0, "BLOQUE", QStringLiteral("C"));
          EscribeCelda(a, 0, "NHORAS", QStringLiteral("4"));
          EscribeCelda(a, 0, "SESIONES", QStringLiteral("1111"));
          ClicCelda(a, 0, "NHORAS");
          PulsaTecla(Qt::Key_Insert);
          if (a->model()->rowCount() != 2) return false;
          ClicCelda(a, 0, "ABREV");
          Escribe(a, QStringLiteral("LEN\t\tC\t3\t111\n"));
          return true;
        },
        &plantilla));
    QCOMPARE(plantilla, QStringLiteral("general"));
    const QStringList guardadas =
        FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "AsigCurPl.DBF",
                   {"NIVCUR", "ABREV", "BLOQUE", "NHORAS", "SESIONES"});
    QCOMPARE(
        SinNumero(guardadas),
        (QStringList{QStringLiteral("NIVCUR=PRU1 ABREV=LEN BLOQUE=C NHORAS=3 SESIONES=111"),
                     QStringLiteral("NIVCUR=PRU1 ABREV=MAT BLOQUE=C NHORAS=4 SESIONES=1111")}));
  }

  // Insert with the user on any column of a row: the keys that follow go into the new
  // row's abbreviation, and the Tab chain through its cells, with no message; the row stands
  // before the row the user was on.
  void insertarEmpiezaPorLaAbreviatura_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("Pond.") << QStringLiteral("POND");
    QTest::newRow("Nombre") << QStringLiteral("NOMBRE");
    QTest::newRow("Abrev.larga") << QStringLiteral("ABREV8");
  }
  void insertarEmpiezaPorLaAbreviatura() {
    QFETCH(QString, campo);
    Carpeta carpeta;
    QString plantilla;
    QStringList avisos;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          RejillaDatos* g = w->DBGridNomAsgPl;
          if (!DosNombres(w)) return false;
          RespondeSiempre cajas;
          Escribe(g, QStringLiteral("{%1}^FIS\tFISICA\tFisica\t2\n").arg(campo));
          avisos = cajas.Textos();
          return true;
        },
        &plantilla));
    QCOMPARE(avisos, QStringList());
    QCOMPARE(plantilla, QStringLiteral("general"));
    QStringList guardadas = FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "NomAsgpl.dbf",
                                       {"N", "ABREV", "ABREV8", "NOMBRE", "POND"});
    guardadas.sort();
    QCOMPARE(guardadas,
             (QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8= NOMBRE=Mates POND=1"),
                          QStringLiteral("N=2 ABREV=FIS ABREV8=FISICA NOMBRE=Fisica "
                                         "POND=2"),
                          QStringLiteral("N=3 ABREV=LEN ABREV8= NOMBRE=Lengua POND=1")}));
  }

  // A weight refused in the row just inserted, the cell ended with Tab (the row's last
  // cell: Tab would go on to the next row) or Enter: after the message the keys go on into
  // the same cell of that row, and the row is kept with all its cells.
  void rechazoEnLaFilaInsertada_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Intro") << int(Qt::Key_Return);
  }
  void rechazoEnLaFilaInsertada() {
    QFETCH(int, tecla);
    Carpeta carpeta;
    QString plantilla, aviso;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          RejillaDatos* g = w->DBGridNomAsgPl;
          if (!DosNombres(w)) return false;
          Escribe(g, QStringLiteral("{POND}^FIS\tFISICA\tFisica\tx"));
          Responde(QMessageBox::Ok, &aviso);
          PulsaTecla(tecla);
          Escribe(g, QStringLiteral("2\n"));
          return true;
        },
        &plantilla));
    QVERIFY2(aviso.contains(QStringLiteral("no es un valor entero v\u00E1lido")),
             qPrintable(aviso));
    QCOMPARE(plantilla, QStringLiteral("general"));
    QStringList guardadas = FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "NomAsgpl.dbf",
                                       {"N", "ABREV", "ABREV8", "NOMBRE", "POND"});
    guardadas.sort();
    QCOMPARE(guardadas,
             (QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8= NOMBRE=Mates POND=1"),
                          QStringLiteral("N=2 ABREV=FIS ABREV8=FISICA NOMBRE=Fisica "
                                         "POND=2"),
                          QStringLiteral("N=3 ABREV=LEN ABREV8= NOMBRE=Lengua POND=1")}));
  }

  // A template without subjects: a click into its grid, Insert, and the subject typed
  // through its cells with Tab; every cell is kept.
  void plantillaVaciaInsertarYTabular() {
    Carpeta carpeta;
    QString plantilla;
    QStringList avisos;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          RejillaDatos* g = w->DBGridNomAsgPl;
          if (w->cbPlantillas->currentText() != QStringLiteral("general") ||
              g->model()->rowCount() != 0)
            return false;
          Activa(g);
          QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
          QApplication::processEvents();
          RespondeSiempre cajas;
          Escribe(g, QStringLiteral("^MAT\tMatem\tMatematicas\t2\n"));
          avisos = cajas.Textos();
          return true;
        },
        &plantilla));
    QCOMPARE(avisos, QStringList());
    QCOMPARE(plantilla, QStringLiteral("general"));
    QCOMPARE(FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "NomAsgpl.dbf",
                        {"N", "ABREV", "ABREV8", "NOMBRE", "POND"}),
             QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8=Matem NOMBRE=Matematicas POND=2")});
  }

  // LEN inserted above MAT in a level: the window opened again shows LEN first, and the
  // numbers stored keep that order.
  void ordenDeCursosTrasReabrir() {
    Carpeta carpeta;
    QString plantilla;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          if (!DosNombres(w)) return false;
          ClicPestana(w->PageControl1, w->TabCursos);
          EscribeEn(w->EditNivel, QStringLiteral("PRU"));
          EscribeEn(w->EditCurso, QStringLiteral("1"));
          RejillaDatos* a = w->DBGridAsigCurPl;
          Activa(a);
          a->setFocus();  // stores the level
          w->MInsertar->trigger();
          QApplication::processEvents();
          Escribe(a, QStringLiteral("MAT\t\tC\t4\t1111\n"));
          ClicCelda(a, 0, "NHORAS");
          Escribe(a, QStringLiteral("^LEN\t\tC\t3\t111\n"));
          return a->model()->rowCount() == 2;
        },
        &plantilla));
    QStringList mostradas;
    QVERIFY(EnPlantillas(
        [&](TMarcoPlanti* w) {
          ClicPestana(w->PageControl1, w->TabCursos);
          RejillaDatos* a = w->DBGridAsigCurPl;
          for (int f = 0; f < a->model()->rowCount(); ++f)
            mostradas << Celda(a, f, QStringLiteral("ABREV")).trimmed();
          return true;
        },
        &plantilla));
    QCOMPARE(mostradas, (QStringList{QStringLiteral("LEN"), QStringLiteral("MAT")}));
    QStringList guardadas = FilasTabla(carpeta.Ruta() / "plantillas" / "general" / "AsigCurPl.DBF",
                                       {"N", "ABREV", "NHORAS"});
    guardadas.sort();
    QCOMPARE(guardadas, (QStringList{QStringLiteral("N=1 ABREV=LEN NHORAS=3"),
                                     QStringLiteral("N=2 ABREV=MAT NHORAS=4")}));
  }

 private:
  // The template "general" given the subject names MAT "Mates" and LEN "Lengua", typed as
  // the user types them; false when that could not be done.
  static bool DosNombres(TMarcoPlanti* w) {
    RejillaDatos* g = w->DBGridNomAsgPl;
    if (w->cbPlantillas->currentText() != QStringLiteral("general")) return false;
    Activa(g);
    g->setFocus();
    w->MInsertar->trigger();
    QApplication::processEvents();
    EscribeCelda(g, 0, "ABREV", QStringLiteral("MAT"));
    EscribeCelda(g, 0, "NOMBRE", QStringLiteral("Mates"));
    ClicCelda(g, 0, "POND");
    PulsaTecla(Qt::Key_Down);
    if (g->model()->rowCount() != 2) return false;
    EscribeCelda(g, 1, "ABREV", QStringLiteral("LEN"));
    EscribeCelda(g, 1, "NOMBRE", QStringLiteral("Lengua"));
    return Celda(g, 0, QStringLiteral("ABREV")) == QStringLiteral("MAT") &&
           Celda(g, 1, QStringLiteral("ABREV")) == QStringLiteral("LEN");
  }
};

ESCENARIO_MAIN(PlantillasInsertarTest)
#include "PlantillasInsertarTest.moc"
