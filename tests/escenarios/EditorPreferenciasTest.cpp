// The availability editor beside the data window, as the timetabler meets it: a teacher
// chosen on the teachers tab, codes typed into the editor's grid, the grid cut from one
// teacher and pasted onto another, the rows changed, the file saved and read back: each
// teacher's availability is what was typed, and the generation sees it.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/Pitido.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// Clicks a row of a grid (its first visible column).
void ClicFila(QTableView* g, int fila) {
  int c = 0;
  while (c < g->model()->columnCount() && g->isColumnHidden(c)) ++c;
  const QModelIndex i = g->model()->index(fila, c);
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QApplication::processEvents();
}

// Clicks a cell of the editor's grid: hour and column from 0.
void ClicCelda(QTableView* g, int hora, int columna) {
  const QModelIndex i = g->model()->index(hora, columna);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QApplication::processEvents();
}

int SlotDe(int dia, int hora, int media = 0) {
  return dia * NumHoras * 2 + hora * 2 + media;
}

int Profesor(const QString& abrev) {
  const std::string a = abrev.toStdString();
  return BuscaEntidad(Profesores, a.c_str(), -1);
}

}  // namespace

class EditorPreferenciasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void gridTypedCutAndPastedComesBackFromTheFile() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString primero, segundo;
    std::string cuadroPrimero;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      QVERIFY(FormPref);
      QCOMPARE(FormPref->parentWidget(), p.Principal().PanelInfo);
      RejillaDatos* profes = d->DBGridProf;
      QVERIFY(profes->model()->rowCount() > 3);
      // The first teacher with a name (not the "*" row, which has no editor in sight).
      int fila = 0;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      ClicFila(profes, fila);
      QVERIFY(FormPref->isVisible());
      primero = Celda(profes, fila, "ABREV").trimmed();
      QCOMPARE(QString::fromStdString(FormPref->Editor().AbrevPref).trimmed(), primero);
      QVERIFY(FormPref->stNombre->text().startsWith(primero + QStringLiteral(" >> ")));
      QVERIFY(FormPref->stRecuento->text().startsWith(QStringLiteral("Tot:")));
      // A clean grid first: everything free, then codes typed from Monday's first hour.
      FormPref->BCortar->click();
      QVERIFY(FormPref->BPegar->isEnabled());
      QTableView* g = FormPref->gridPref;
      ClicCelda(g, 0, 0);
      Teclas(g, QStringLiteral("X"));  // stored small, the cursor moves on
      QCOMPARE(g->currentIndex().column(), UsarMediasHoras ? 1 : 2);
      Teclas(g, QStringLiteral("z5"));  // "5" is no teacher code: free
      ClicCelda(g, 1, 2);
      Teclas(g, QStringLiteral(" "));  // Space: "." -> "p", the cursor stays
      QCOMPARE(g->currentIndex().row(), 1);
      QCOMPARE(g->currentIndex().column(), 2);
      const int p0 = Profesor(primero);
      QVERIFY(p0 >= 0);
      QCOMPARE(Profesores[p0].CuadroHorario[SlotDe(0, 0)], 'x');
      QCOMPARE(Profesores[p0].CuadroHorario[SlotDe(1, 1)], 'p');
      QVERIFY(DatosModificados);
      cuadroPrimero.assign(Profesores[p0].CuadroHorario,
                           static_cast<std::size_t>(NumDias * NumHoras * 2));
      // The row holds it at once.
      QCOMPARE(DataMod->TablaProf.field("CUAD1").asString()[SlotDe(0, 0)], 'x');

      // Copied, and pasted onto the next teacher.
      FormPref->BCopiar->click();
      ClicFila(profes, fila + 1);
      segundo = Celda(profes, fila + 1, "ABREV").trimmed();
      QCOMPARE(QString::fromStdString(FormPref->Editor().AbrevPref).trimmed(), segundo);
      FormPref->BPegar->click();
      const int p1 = Profesor(segundo);
      QVERIFY(p1 >= 0);
      QCOMPARE(std::string(Profesores[p1].CuadroHorario, cuadroPrimero.size()), cuadroPrimero);
      // Back to the first: the editor shows what was typed.
      ClicFila(profes, fila);
      QCOMPARE(g->model()->index(0, 0).data().toString(), QStringLiteral("x"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (const QString& abrev : {primero, segundo}) {
      const int i = Profesor(abrev);
      QVERIFY2(i >= 0, qPrintable(abrev));
      QCOMPARE(std::string(Profesores[i].CuadroHorario, cuadroPrimero.size()), cuadroPrimero);
      // What the generation allows a line of the teacher: not Monday's first hour.
      for (int l = 0; l < NumLineasAsig; ++l)
        if (LineasAsig[l].id != Ninguno && LineasAsig[l].Profesor == i) {
          char cuadro[CeldasSemana];
          std::memset(cuadro, '.', sizeof cuadro);
          CuadroPermitido(l, cuadro, 0);
          QCOMPARE(cuadro[SlotDe(0, 0)], 'x');
          break;
        }
    }
  }

  // The cell editor opened by a double click takes a teacher's code and refuses any other
  // with a beep, the cell keeping its code; F1 there shows the editor's help. The row of
  // the teachers the generator chooses ("*") has nothing to edit: the editor goes out of
  // sight and comes back with the next teacher. The code typed comes back from the file.
  void editorDeCeldaRechazaAyudaYFilaAsterisco() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* profes = d->DBGridProf;
      int fila = 0, asterisco = -1;
      for (int f = 0; f < profes->model()->rowCount(); ++f)
        if (Celda(profes, f, "ABREV").trimmed() == QLatin1String("*")) asterisco = f;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      ClicFila(profes, fila);
      abrev = Celda(profes, fila, "ABREV").trimmed();
      QTableView* g = FormPref->gridPref;
      const int p0 = Profesor(abrev);
      QVERIFY(p0 >= 0);
      const char antes = Profesores[p0].CuadroHorario[SlotDe(0, 1)];
      // A double click opens the cell's editor: "5" is no teacher's code.
      const auto editaCelda = [g](int hora, int columna, const QString& texto) {
        const QModelIndex i = g->model()->index(hora, columna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                           g->visualRect(i).center());
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && editor->parentWidget() == g->viewport());
        QCOMPARE(editor->maxLength(), 1);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
      };
      const int pitidos = plat::PitidosDados();
      editaCelda(1, 0, QStringLiteral("5"));
      QCOMPARE(plat::PitidosDados(), pitidos + 1);
      QCOMPARE(Profesores[p0].CuadroHorario[SlotDe(0, 1)], antes);
      QCOMPARE(g->model()->index(1, 0).data().toString(), QString(QChar::fromLatin1(antes)));
      // A capital is taken as its code.
      editaCelda(1, 0, QStringLiteral("A"));
      QCOMPARE(plat::PitidosDados(), pitidos + 1);
      QCOMPARE(Profesores[p0].CuadroHorario[SlotDe(0, 1)], 'a');

      // F1 in the editor's grid: the page of the data window's availability editor.
      Activa(g);
      g->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(g, Qt::Key_F1);
      QVERIFY(VentanaAyuda());
      QVERIFY(VentanaAyuda()->Navegador->source().fileName() == QLatin1String("datos.html"));
      VentanaAyuda()->close();

      // The "*" row: nothing to edit, the editor hidden; the next teacher shows it again.
      if (asterisco >= 0) {
        ClicFila(profes, asterisco);
        QVERIFY(!FormPref->isVisible());
        QVERIFY(!d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNumProf"))->isEnabled());
        ClicFila(profes, fila);
        QVERIFY(FormPref->isVisible());
        QCOMPARE(QString::fromStdString(FormPref->Editor().AbrevPref).trimmed(), abrev);
        QCOMPARE(g->model()->index(1, 0).data().toString(), QStringLiteral("a"));
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const int i = Profesor(abrev);
    QVERIFY(i >= 0);
    QCOMPARE(Profesores[i].CuadroHorario[SlotDe(0, 1)], 'a');
  }
};

ESCENARIO_MAIN(EditorPreferenciasTest)
#include "EditorPreferenciasTest.moc"
