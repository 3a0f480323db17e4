// Buscar/Reemplazar puts a value into a field as typing does: "Reemplazar todo" of a group
// by an unknown one is refused with the words typing gives and changes no line; a group
// typed in lower case is stored as the group spells it. The saved file is read back.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

// How many lines of the open (or just read) school are of the group.
int LineasDe(const QString& grupo) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id != Ninguno && plat::toQString(plat::fieldView(l->GRUP)).trimmed() == grupo)
      ++n;
  return n;
}

// How many lines of the open (or just read) school are of the subject.
int LineasDeAsig(const QString& asig) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id != Ninguno && plat::toQString(plat::fieldView(l->ASIG)).trimmed() == asig)
      ++n;
  return n;
}

}  // namespace

class ReemplazoJuzgadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void reemplazarTodoJuzgaElGrupo_data() {
    QTest::addColumn<bool>("desconocido");
    QTest::newRow("grupo desconocido") << true;
    QTest::newRow("grupo en minusculas") << false;
  }
  void reemplazarTodoJuzgaElGrupo() {
    QFETCH(bool, desconocido);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString buscado, otro;
    int deBuscado = 0, deOtro = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      buscado = Celda(g, 0, QStringLiteral("GRUP")).trimmed();
      for (int f = 1; f < g->model()->rowCount() && otro.isEmpty(); ++f) {
        const QString o = Celda(g, f, QStringLiteral("GRUP")).trimmed();
        if (o != buscado && o.toLower() != o) otro = o;
      }
      QVERIFY(!buscado.isEmpty() && !otro.isEmpty());
      deBuscado = LineasDe(buscado);
      deOtro = LineasDe(otro);
      QVERIFY(deBuscado > 1);
      ClicCelda(g, 0, "GRUP");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
      QApplication::processEvents();
      TFormBuscar* b = d->FormBuscar;
      QVERIFY(b && b->isVisible());
      Activa(b);
      QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
      Teclas(b->TextoBuscar, buscado);
      if (!b->CBPalabraCompleta->isChecked()) QTest::mouseClick(b->CBPalabraCompleta, Qt::LeftButton);
      QVERIFY(b->CBPalabraCompleta->isChecked());
      QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
      Teclas(b->TextoReemplazar, desconocido ? QStringLiteral("zzq") : otro.toLower());
      QString aviso;
      if (desconocido) Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(b->BReemplazaTodo, Qt::LeftButton);
      QApplication::processEvents();
      if (desconocido) {
        QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
        QCOMPARE(aviso, QStringLiteral("'zzq': Grupo desconocido."));
        QCOMPARE(LineasDe(buscado), deBuscado);
        QCOMPARE(LineasDe(QStringLiteral("zzq")), 0);
      } else {
        QCOMPARE(LineasDe(buscado), 0);
        QCOMPARE(LineasDe(otro), deOtro + deBuscado);
        QCOMPARE(LineasDe(otro.toLower()), 0);
      }
      QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(QStringLiteral("zzq")), 0);
    QCOMPARE(LineasDe(otro.toLower()), 0);
    QCOMPARE(LineasDe(buscado), desconocido ? deBuscado : 0);
    QCOMPARE(LineasDe(otro), desconocido ? deOtro : deOtro + deBuscado);
    // The lines table holds no unknown group either.
    for (const QString& fila : FilasTabla(carpeta.Ruta() / "asig.dbf", {"GRUP"}))
      QVERIFY2(!fila.contains(QStringLiteral("zzq")) && fila.trimmed() != otro.toLower(),
               qPrintable(fila));
  }

  // "Reemplazar todo" on the subject names' codes with a text several of them hold: each
  // code would be ZZZ, which no two may be; nothing changes (no code, no line relabelled)
  // and the message names the value and two of the rows. The same text searched as a
  // whole code reaches one row, which takes it with its lines.
  void reemplazarTodoNoRepiteUnaAbreviatura() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList codigos;
    QString unico;
    int deUnico = 0;
    QString aviso;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      for (int f = 0; f < g->model()->rowCount(); ++f)
        codigos << Celda(g, f, QStringLiteral("ABREV")).trimmed();
      QVERIFY(codigos.filter(QStringLiteral("H")).size() > 1);
      unico = codigos.filter(QStringLiteral("H")).first();
      deUnico = LineasDeAsig(unico);
      QVERIFY(deUnico > 0);
      QVERIFY(!codigos.contains(QStringLiteral("ZZZ")));
      ClicCelda(g, 0, "ABREV");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
      QApplication::processEvents();
      TFormBuscar* b = d->FormBuscar;
      QVERIFY(b && b->isVisible());
      Activa(b);
      QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
      Teclas(b->TextoBuscar, QStringLiteral("H"));
      if (b->CBPalabraCompleta->isChecked())
        QTest::mouseClick(b->CBPalabraCompleta, Qt::LeftButton);
      QVERIFY(!b->CBPalabraCompleta->isChecked());
      QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
      Teclas(b->TextoReemplazar, QStringLiteral("ZZZ"));
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(b->BReemplazaTodo, Qt::LeftButton);
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QStringList ahora;
      for (int f = 0; f < g->model()->rowCount(); ++f)
        ahora << Celda(g, f, QStringLiteral("ABREV")).trimmed();
      QCOMPARE(ahora, codigos);
      QCOMPARE(LineasDeAsig(QStringLiteral("ZZZ")), 0);

      // The whole code: one row, renamed with its lines.
      QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
      b->TextoBuscar->selectAll();
      Teclas(b->TextoBuscar, unico);
      QTest::mouseClick(b->CBPalabraCompleta, Qt::LeftButton);
      QVERIFY(b->CBPalabraCompleta->isChecked());
      ClicCelda(g, 0, "ABREV");
      Activa(b);
      QTest::mouseClick(b->BReemplazaTodo, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY(Espera([] { return LineasDeAsig(QStringLiteral("ZZZ")) > 0; }, 5000));
      QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
      QVERIFY(GuardaYCierra(p));
    }
    QVERIFY2(aviso.startsWith(QStringLiteral("Reemplazar todo dar\u00EDa ZZZ a ")),
             qPrintable(aviso));
    QVERIFY2(aviso.endsWith(QStringLiteral("no se ha cambiado ninguna fila.")), qPrintable(aviso));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList leidos;
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i)
        leidos << plat::toQString(plat::fieldView(NomAsigs[i].ABREV)).trimmed();
    QStringList esperados = codigos;
    esperados.replace(esperados.indexOf(unico), QStringLiteral("ZZZ"));
    std::sort(leidos.begin(), leidos.end());
    std::sort(esperados.begin(), esperados.end());
    QCOMPARE(leidos, esperados);
    QCOMPARE(LineasDeAsig(QStringLiteral("ZZZ")), deUnico);
    QCOMPARE(LineasDeAsig(unico), 0);
  }
};

ESCENARIO_MAIN(ReemplazoJuzgadoTest)
#include "ReemplazoJuzgadoTest.moc"
