// The lookups opened and browsed without typing: F4, Alt+Down and a click on the arrow
// open the whole list under its caption, typing narrows it by abbreviation or by a word of
// the name, and an entry is chosen by the keys or the mouse. In a subject line's cells, in
// the editors of the "Pr/Gr/As" cross table and in the filters of "Resumen de pref.";
// the saved file keeps what was chosen.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t n) {
  return plat::toQString(std::string(plat::fieldView(campo, n))).trimmed();
}

// Clicks a cell and opens its editor with F2.
QLineEdit* AbreEditor(QTableView* g, int fila, const QString& campo) {
  const QModelIndex i = g->model()->index(fila, Columna(g, campo));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QTest::keyClick(g, Qt::Key_F2);
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

QTableView* ListaDe(QLineEdit* caja) {
  return caja && caja->completer() ? qobject_cast<QTableView*>(caja->completer()->popup())
                                   : nullptr;
}

// The first column of a list's rows.
QStringList Abrevs(QTableView* lista) {
  QStringList r;
  for (int f = 0; f < lista->model()->rowCount(); ++f)
    r << lista->model()->index(f, 0).data().toString().trimmed();
  return r;
}

// The ABREV of a list table's rows.
QStringList AbrevsDe(plat::Cursor& t) {
  QStringList r;
  for (int p = 0; p < t.recordCount(); ++p)
    r << plat::toQString(t.row(p).field("ABREV").asString());
  return r;
}

// Every entry and title shows whole: no column narrower than its widest text or its title,
// and no scroll bar across the list.
bool Entera(QTableView* lista) {
  const QAbstractItemModel* m = lista->model();
  const QFontMetrics letra(lista->font());
  int total = 0;
  for (int c = 0; c < m->columnCount(); ++c) {
    int ancho = lista->horizontalHeader()->sectionSizeHint(c);
    for (int f = 0; f < m->rowCount(); ++f)
      ancho = std::max(ancho, letra.horizontalAdvance(m->index(f, c).data().toString()));
    if (lista->horizontalHeader()->sectionSize(c) < ancho) return false;
    total += ancho;
  }
  return lista->viewport()->width() >= total && !lista->horizontalScrollBar()->isVisible();
}

// The caption the open list shows above its column titles, as drawn; empty when none is
// in sight or it is not drawn whole.
QString TituloDibujado(QTableView* lista) {
  auto* l = lista->findChild<QLabel*>(QStringLiteral("TituloLista"));
  if (!l || !l->isVisible()) return {};
  const QRect r(l->mapTo(lista, QPoint(0, 0)), l->size());
  // Inside the pop-up, whole, with room for the column titles between it and the rows.
  if (!lista->rect().contains(r) ||
      lista->viewport()->geometry().top() - r.bottom() <=
          lista->horizontalHeader()->fontMetrics().height() ||
      l->contentsRect().width() < l->fontMetrics().horizontalAdvance(l->text()))
    return {};
  // The pop-up's own image shows the text's strokes where the caption lies.
  const QImage imagen = lista->grab().toImage();
  const QColor fondo = l->palette().color(QPalette::Window);
  int tinta = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (std::abs(QColor(imagen.pixel(x, y)).lightness() - fondo.lightness()) > 100) ++tinta;
  return tinta > 20 ? l->text() : QString();
}

// Moves the list's mark to row `fila` with the arrow keys and presses Enter.
void EligeConTeclas(QTableView* lista, int fila) {
  for (int n = 0; n < 200 && lista->currentIndex().row() != fila; ++n)
    QTest::keyClick(lista, lista->currentIndex().row() < fila ? Qt::Key_Down : Qt::Key_Up);
  QCOMPARE(lista->currentIndex().row(), fila);
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
}

void EligeConRaton(QTableView* lista, int fila) {
  const QModelIndex i = lista->model()->index(fila, 0);
  lista->scrollTo(i);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                    lista->visualRect(i).center());
  QApplication::processEvents();
}

// The first word of three letters or more of a name whose abbreviation begins otherwise,
// among the entries of a list (abbreviation, name); its row in *fila.
QString PalabraDeNombre(QTableView* lista, int* fila) {
  const QAbstractItemModel* m = lista->model();
  for (int f = 0; f < m->rowCount(); ++f) {
    const QString a = m->index(f, 0).data().toString();
    for (const QString& w : m->index(f, 1).data().toString().split(QLatin1Char(' ')))
      if (w.size() >= 3 && !a.startsWith(w.left(3), Qt::CaseInsensitive)) {
        *fila = f;
        return w.left(3);
      }
  }
  return {};
}

// A click on a combo box's arrow.
void ClicFlecha(QComboBox* c) {
  Activa(c);
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 6, c->height() / 2));
  QApplication::processEvents();
}

const TLineaAsig* Busca(const QString& asig, const QString& grup, const QString& prof) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (l && l->id != Ninguno && Texto(l->ASIG, sizeof l->ASIG) == asig &&
        Texto(l->GRUP, sizeof l->GRUP) == grup && Texto(l->PROF, sizeof l->PROF) == prof)
      return l;
  }
  return nullptr;
}

}  // namespace

class ListasDesplegablesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A subject line's cells: the teacher's list opened with F4 lists every teacher; a
  // word of a name narrows it, and that teacher is chosen by the keys. The room's list
  // opens with Alt+Down and the group's with a click on the editor's arrow, each whole and
  // chosen by a click.
  void celdasAbrenSuListaSinTeclear() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString prof, aula, grupo;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 0);
      id = IdDeFila(g, 0);

      QLineEdit* editor = AbreEditor(g, 0, QStringLiteral("PROF"));
      QVERIFY(editor);
      const QString antes = editor->text();
      QTest::keyClick(editor, Qt::Key_F4);
      QTableView* lista = ListaDe(editor);
      QVERIFY2(lista && lista->isVisible(), "F4 opens no list");
      QVERIFY(editor->isVisible());
      QCOMPARE(editor->text(), antes);
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de profesores"));
      QCOMPARE(Abrevs(lista), AbrevsDe(DataMod->TablaProfList));
      QVERIFY2(Entera(lista), "an entry of the teacher's list is cut");
      int fila = -1;
      const QString palabra = PalabraDeNombre(lista, &fila);
      QVERIFY(!palabra.isEmpty());
      prof = lista->model()->index(fila, 0).data().toString().trimmed();
      editor->selectAll();
      QTest::keyClicks(lista, palabra.toLower());
      QApplication::processEvents();
      QVERIFY(lista->isVisible());
      const QStringList quedan = Abrevs(lista);
      QVERIFY2(quedan.contains(prof), qPrintable(palabra));
      QVERIFY(quedan.size() < AbrevsDe(DataMod->TablaProfList).size());
      EligeConTeclas(lista, static_cast<int>(quedan.indexOf(prof)));
      QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), prof);

      editor = AbreEditor(g, 0, QStringLiteral("AULA0"));
      QVERIFY(editor);
      QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
      lista = ListaDe(editor);
      QVERIFY2(lista && lista->isVisible(), "Alt+Down opens no list");
      QVERIFY2(editor->isVisible(), "Alt+Down ended the edit");
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de aulas"));
      QCOMPARE(Abrevs(lista), AbrevsDe(DataMod->TablaAulaList));
      const int ultima = lista->model()->rowCount() - 1;
      aula = lista->model()->index(ultima, 0).data().toString().trimmed();
      EligeConRaton(lista, ultima);
      QCOMPARE(Celda(g, 0, QStringLiteral("AULA0")).trimmed(), aula);

      editor = AbreEditor(g, 0, QStringLiteral("GRUP"));
      QVERIFY(editor);
      QToolButton* flecha = nullptr;
      for (QToolButton* b : editor->findChildren<QToolButton*>())
        if (b->isVisible()) flecha = b;
      QVERIFY2(flecha, "the group's editor has no arrow");
      QTest::mouseClick(flecha, Qt::LeftButton);
      QApplication::processEvents();
      lista = ListaDe(editor);
      QVERIFY2(lista && lista->isVisible(), "the arrow opens no list");
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de grupos"));
      QCOMPARE(Abrevs(lista), AbrevsDe(DataMod->TablaGrupList));
      QCOMPARE(lista->model()->columnCount(), 3);
      QVERIFY2(Entera(lista), "an entry of the group's list is cut");
      grupo = lista->model()->index(1, 0).data().toString().trimmed();
      EligeConRaton(lista, 1);
      QCOMPARE(Celda(g, 0, QStringLiteral("GRUP")).trimmed(), grupo);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l && l->id == id);
    QCOMPARE(Texto(l->PROF, sizeof l->PROF), prof);
    QCOMPARE(Texto(l->AULA[0], sizeof l->AULA[0]), aula);
    QCOMPARE(Texto(l->GRUP, sizeof l->GRUP), grupo);
  }

  // A lookup cell's editor lies within its cell, so that the next column's value stays in
  // view, and the cell's own value shows whole beside the editor's arrow. A teacher typed
  // into such a cell is saved.
  void editorDeListaDentroDeSuCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 0);
      id = IdDeFila(g, 0);
      for (const char* campo : {"ASIG", "GRUP", "PROF", "AULA0"}) {
        QLineEdit* editor = AbreEditor(g, 0, QString::fromLatin1(campo));
        QVERIFY2(editor, campo);
        const QRect celda = g->visualRect(g->currentIndex());
        const QRect caja = editor->geometry();
        QVERIFY2(caja.left() >= celda.left() && caja.right() <= celda.right(),
                 qPrintable(QStringLiteral("%1: editor %2..%3, cell %4..%5")
                                .arg(QString::fromLatin1(campo))
                                .arg(caja.left())
                                .arg(caja.right())
                                .arg(celda.left())
                                .arg(celda.right())));
        QToolButton* flecha = nullptr;
        for (QToolButton* b : editor->findChildren<QToolButton*>())
          if (b->isVisible()) flecha = b;
        QVERIFY2(flecha, campo);
        // The value's start and end both in view at once, left of the arrow.
        editor->home(false);
        const int desde = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        editor->end(false);
        const int hasta = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int texto = editor->fontMetrics().horizontalAdvance(editor->text());
        QVERIFY2(hasta - desde >= texto - 1 && hasta <= flecha->x(),
                 qPrintable(QStringLiteral("%1 \"%2\": %3..%4, arrow at %5")
                                .arg(QString::fromLatin1(campo), editor->text())
                                .arg(desde)
                                .arg(hasta)
                                .arg(flecha->x())));
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
      }
      const QString antes = Celda(g, 0, QStringLiteral("PROF")).trimmed();
      for (const QString& a : AbrevsDe(DataMod->TablaProfList))
        if (a != antes && a != QLatin1String("*") && a.size() == 4) prof = a;
      QVERIFY(!prof.isEmpty());
      QLineEdit* editor = AbreEditor(g, 0, QStringLiteral("PROF"));
      QVERIFY(editor);
      editor->selectAll();
      QTest::keyClicks(editor, prof);
      QWidget* foco = QApplication::focusWidget();
      QTest::keyClick(foco ? foco : editor, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), prof);
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l && l->id == id);
    QCOMPARE(Texto(l->PROF, sizeof l->PROF), prof);
  }

  // The cross table's editors: on an empty cell the subject's list, opened with F4 under
  // its caption, lists every subject name with its name, and one chosen by the keys makes
  // the cell's line; the room's list opens from the arrow and a click chooses the line's
  // room.
  void cruceEligeDeSusListas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, grup, prof, aula;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, cVacia);
      if (t->Tabla.Columna != cVacia) PulsaCruce(t, r, cVacia);
      QCOMPARE(t->Tabla.Columna, cVacia);
      grup = QString::fromStdString(t->Tabla.Abrev('G', cVacia));
      prof = QString::fromStdString(t->Tabla.Abrev('P', r));

      CajaBusqueda* asignatura = t->wwDBLookupComboDlgAsig2;
      QVERIFY(asignatura->isEnabled());
      Activa(asignatura);
      QTest::mouseClick(asignatura->lineEdit(), Qt::LeftButton);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
      QTableView* lista = asignatura->Lista()->Vista();
      QVERIFY2(lista->isVisible(), "F4 opens no list");
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de nombres de asignaturas"));
      QCOMPARE(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Abrev"));
      QCOMPARE(lista->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
      QCOMPARE(Abrevs(lista), AbrevsDe(DataMod->TablaNomAsgList));
      QVERIFY2(Entera(lista), "an entry of the subject's list is cut");
      // A subject that no line of the cell's teacher and group has.
      int fila = 0;
      while (fila < lista->model()->rowCount() && Busca(Abrevs(lista)[fila], grup, prof) != nullptr)
        ++fila;
      QVERIFY(fila < lista->model()->rowCount());
      asig = Abrevs(lista)[fila];
      QCOMPARE(
          lista->model()->index(fila, 1).data().toString().trimmed(),
          plat::toQString(DataMod->TablaNomAsgList.row(fila).field("NOMBRE").asString()).trimmed());
      EligeConTeclas(lista, fila);
      QCOMPARE(asignatura->currentText(), asig);
      QVERIFY2(Busca(asig, grup, prof), "the chosen subject made no line");

      ClicFlecha(t->wwDBLookupComboDlgAulas2);
      lista = t->wwDBLookupComboDlgAulas2->Lista()->Vista();
      QVERIFY2(lista->isVisible(), "the arrow opens no list");
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de aulas"));
      QCOMPARE(Abrevs(lista), AbrevsDe(DataMod->TablaAulaList));
      const int ultima = lista->model()->rowCount() - 1;
      aula = Abrevs(lista)[ultima];
      EligeConRaton(lista, ultima);
      QCOMPARE(t->wwDBLookupComboDlgAulas2->currentText(), aula);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = Busca(asig, grup, prof);
    QVERIFY2(l, "the line made is not in the file");
    QCOMPARE(Texto(l->AULA[0], sizeof l->AULA[0]), aula);
  }

  // The summary's teacher filter: Alt+Down opens "*" and every teacher with a name; one
  // teacher chosen by the keys counts that teacher alone.
  void resumenFiltraPorElElegido() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabResPref);
    TPaginaResPref* r = d->PaginaResPref;
    CajaBusqueda* profes = r->wwDBLookupComboDlgProfes1;
    QCOMPARE(profes->currentText(), QStringLiteral("*"));
    Activa(profes);
    QTest::mouseClick(profes->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QTableView* lista = profes->Lista()->Vista();
    QVERIFY2(lista->isVisible(), "Alt+Down opens no list");
    QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de profesores"));
    const QStringList abrevs = Abrevs(lista);
    QCOMPARE(abrevs.first(), QStringLiteral("*"));
    for (const QString& a : AbrevsDe(DataMod->TablaProfList)) QVERIFY(abrevs.contains(a));
    int fila = 1;
    while (fila < abrevs.size() && abrevs[fila] == QLatin1String("*")) ++fila;
    QVERIFY(fila < abrevs.size());
    QVERIFY(!lista->model()->index(fila, 1).data().toString().trimmed().isEmpty());
    EligeConTeclas(lista, fila);
    QCOMPARE(profes->currentText(), abrevs[fila]);
    QTest::mouseClick(r->BPrefProf, Qt::LeftButton);
    QTableWidget* sg = r->SGResPref;
    QVERIFY(sg->rowCount() > 3);
    // One teacher: each half-hour is free or prohibited for one at most.
    for (int f = 3; f < sg->rowCount(); ++f)
      for (int c = 1; c < sg->columnCount(); ++c) {
        const QStringList n = sg->item(f, c)->text().split(QLatin1Char('/'));
        QCOMPARE(n.size(), 2);
        QVERIFY2(n[0].toInt() + n[1].toInt() <= 1, qPrintable(sg->item(f, c)->text()));
      }
    QVERIFY(p.Cierra());
  }

  // The summary's teacher filter holds "*": after Alt+Down what is typed replaces it and
  // narrows the list to the teachers a word of whose name begins with it (accents aside);
  // Enter takes the marked one.
  void resumenEstrechaLoQueSeTeclea() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int profesores = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      profesores = DataMod->TablaProfList.recordCount();
      ClicPestana(d->PageControl, d->TabResPref);
      CajaBusqueda* profes = d->PaginaResPref->wwDBLookupComboDlgProfes1;
      QCOMPARE(profes->currentText(), QStringLiteral("*"));
      Activa(profes);
      QTest::mouseClick(profes->lineEdit(), Qt::LeftButton);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
      QTableView* lista = profes->Lista()->Vista();
      QVERIFY2(lista->isVisible(), "Alt+Down opens no list");
      QCOMPARE(TituloDibujado(lista), QStringLiteral("Lista de profesores"));
      int fila = -1;
      const QString palabra = PalabraDeNombre(lista, &fila);
      QVERIFY(!palabra.isEmpty());
      const QString nombre = lista->model()->index(fila, 1).data().toString();
      // Typed as it is written, in small letters, each key into the focused widget.
      const QString tecleado = palabra.toLower();
      for (const QChar c : tecleado) QTest::keyClicks(QApplication::focusWidget(), QString(c));
      QApplication::processEvents();
      QCOMPARE(profes->currentText(), tecleado);
      QVERIFY2(lista->isVisible(), "typing closed the list");
      const QStringList quedan = Abrevs(lista);
      QVERIFY(!quedan.isEmpty());
      QVERIFY(quedan.size() < profesores);
      bool esta = false;
      for (int f = 0; f < lista->model()->rowCount(); ++f)
        esta = esta || lista->model()->index(f, 1).data().toString() == nombre;
      QVERIFY2(esta, qPrintable(nombre));
      EligeConTeclas(lista, 0);
      QVERIFY(!lista->isVisible());
      QCOMPARE(profes->currentText(), quedan.first());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(NumProfesores > 0);
  }
};

ESCENARIO_MAIN(ListasDesplegablesTest)
#include "ListasDesplegablesTest.moc"
