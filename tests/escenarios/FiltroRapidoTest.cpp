// The quick-filter bar of the subject lines while a line holds an error: what the user
// types into one of its boxes stays in that box and filters the lines, the bar keeps its
// place (the rows do not move under the pointer) and no key reaches a line. The saved
// file holds every line as it was, but for the mend typed into it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

// Each line's subject, rooms and building, in slot order.
QStringList Lineas() {
  QStringList r;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
      r << Texto(l->ASIG, sizeof l->ASIG) + QLatin1Char('|') +
               Texto(l->AULA[0], sizeof l->AULA[0]) + QLatin1Char('|') +
               (l->EDIFICIO ? QString(QLatin1Char(l->EDIFICIO)).trimmed() : QString());
  return r;
}

// Types each key into the widget that has the focus when the key comes, as a keyboard does.
void TecleaEnFoco(const QString& texto) {
  for (const QChar c : texto) {
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    QTest::keyClicks(foco, QString(c));
    QApplication::processEvents();
  }
}

// How far down the screen the grid's rows begin.
int PrimeraFila(QTableView* g) {
  return g->viewport()->mapToGlobal(QPoint(0, 0)).y();
}

// A line of the saved (or open) school by its slot: subject, group, hours, building.
QString LineaDeId(int id) {
  const TLineaAsig* l = id >= 0 ? LineaAsig(id) : nullptr;
  if (!l || l->id == Ninguno) return {};
  return Texto(l->ASIG, sizeof l->ASIG) + QLatin1Char('|') + Texto(l->GRUP, sizeof l->GRUP) +
         QLatin1Char('|') + Texto(l->NHORAS, sizeof l->NHORAS) + QLatin1Char('|') +
         (l->EDIFICIO ? QString(QLatin1Char(l->EDIFICIO)).trimmed() : QString());
}

// A click into a box of the quick-filter bar and the text typed into it, key by key.
void FiltraPor(QComboBox* caja, const QString& texto) {
  QLineEdit* e = caja->lineEdit();
  Activa(e);
  QTest::mouseClick(e, Qt::LeftButton);
  e->selectAll();
  TecleaEnFoco(texto);
  // The grid is filtered once the text is ended.
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
}

// The row of the grid that shows the line of this slot, -1 when none.
int FilaDeId(QTableView* g, int id) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == id) return f;
  return -1;
}

// Whether the grid's current cell is in sight.
bool EnVista(QTableView* g) {
  return g->currentIndex().isValid() &&
         g->viewport()->rect().contains(g->visualRect(g->currentIndex()).center());
}

// A double click on the row of the errors list that names the line shown as number n.
bool DobleClicError(TMarcoDatos* d, int n) {
  plat::Cursor* t = &DataMod->TablaErrores;
  QTableView* lista = d->gridErrores;
  for (int f = 0; f < t->recordCount(); ++f) {
    const plat::RecordView r = t->row(f);
    if (r.field("TABLA").asString() != "ASIG" || r.field("LINEA").asInt() != n - 1) continue;
    int c = 0;
    while (c < lista->model()->columnCount() && lista->isColumnHidden(c)) ++c;
    const QModelIndex i = lista->model()->index(f, c);
    lista->scrollTo(i);
    const QPoint punto = lista->visualRect(i).center();
    Activa(lista);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QApplication::processEvents();
    return true;
  }
  return false;
}

}  // namespace

class FiltroRapidoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A line whose sessions do not add up to its hours; the filter dialog cleared brings the
  // bar; a room typed into its room box, key by key, filters the lines while the error stays
  // listed.
  void tecleoEnLaBarraConUnErrorPendiente() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    QString sesiones;
    int rota = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(d->Draw3D8->isVisible());
      const int todas = g->model()->rowCount();

      // A room of a line further down, to filter by.
      QString aula;
      for (int f = todas - 1; f > 0 && aula.isEmpty(); --f) aula = Celda(g, f, "AULA0").trimmed();
      QVERIFY(!aula.isEmpty());

      rota = IdDeFila(g, 0);
      sesiones = Celda(g, 0, "SESI").trimmed();
      EscribeCelda(g, 0, "SESI", QStringLiteral("111111111"));

      // Editar > Filtro, Limpiar, Aceptar: "Filtro desactivado", the bar in sight.
      ClicCelda(g, 1, "N");
      QString aviso;
      AlAbrirse<TFiltroDialogo>([&aviso](TFiltroDialogo* f) {
        QTest::mouseClick(f->BLimpiar, Qt::LeftButton);
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(f->BAceptar, Qt::LeftButton);
      });
      p.Orden("MFiltro");
      QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(aviso, QStringLiteral("Filtro desactivado"));
      QVERIFY(d->Draw3D8->isVisible());
      const int fila = PrimeraFila(g);

      // The room box clicked and the room typed: the commit of the first key lists the
      // error; the bar stays with the focus and every key goes into the box.
      QLineEdit* caja = d->CBAulaFiltro->lineEdit();
      Activa(caja);
      QTest::mouseClick(caja, Qt::LeftButton);
      QVERIFY(caja->hasFocus());
      TecleaEnFoco(aula);
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QVERIFY(HayErrores);
      QVERIFY(Errores().contains(QStringLiteral("Total de sesiones diferente")));
      QVERIFY(d->Draw3D8->isVisible());
      QVERIFY(caja->hasFocus());
      QCOMPARE(d->CBAulaFiltro->currentText(), aula);
      QCOMPARE(PrimeraFila(g), fila);
      // The lines of that room alone.
      QVERIFY(g->model()->rowCount() > 0);
      QVERIFY(g->model()->rowCount() < todas);
      for (int f = 0; f < g->model()->rowCount(); ++f) {
        QStringList aulas;
        for (const char* c : {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"})
          if (Columna(g, QString::fromLatin1(c)) >= 0) aulas << Celda(g, f, c).trimmed();
        QVERIFY2(aulas.contains(aula), qPrintable(aulas.join(QLatin1Char(','))));
      }

      // The box emptied, the line mended and saved.
      caja->selectAll();
      QTest::keyClick(caja, Qt::Key_Backspace);
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), todas);
      const int f = Fila(g, "SESI", QStringLiteral("111111111"));
      QVERIFY(f >= 0);
      QCOMPARE(IdDeFila(g, f), rota);
      EscribeCelda(g, f, "SESI", sesiones);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }

  // Errors that appear while the lines are in sight leave the bar where it is: a click
  // into the grid after them lands on the row that was under the pointer.
  void laBarraNoSeMueveAlAparecerErrores() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    QString sesiones;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(d->Draw3D8->isVisible());
      sesiones = Celda(g, 0, "SESI").trimmed();
      EscribeCelda(g, 0, "SESI", QStringLiteral("111111111"));
      // A save commits the tab: the error shows in the list.
      const int fila = PrimeraFila(g);
      {
        // Any box the save shows is answered while it runs, and only then.
        RespondeSiempre cajas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(HayErrores);
      QVERIFY(d->Draw3D8->isVisible());
      QCOMPARE(PrimeraFila(g), fila);
      // A click into the building cell of a row in sight: the grid stays put.
      const int c = Columna(g, QStringLiteral("EDIFICIO"));
      const int enVista = g->rowAt(g->viewport()->height() / 2);
      QVERIFY(enVista >= 0);
      const QRect celda = g->visualRect(g->model()->index(enVista, c));
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
      QApplication::processEvents();
      QCOMPARE(PrimeraFila(g), fila);
      QCOMPARE(g->currentIndex().row(), enVista);
      QCOMPARE(g->currentIndex().column(), c);
      QCOMPARE(g->visualRect(g->currentIndex()), celda);
      EscribeCelda(g, Fila(g, "SESI", QStringLiteral("111111111")), "SESI", sesiones);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }

  // An error in the lines pending while the user goes to another tab and back: the bar
  // keeps its place (its boxes switched off), so a click aimed where a row was seen on the
  // previous visit edits that row.
  void filasEnSuSitioConUnErrorPendiente() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1, otra = -1;
    QString antes, horas;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      // Where row 3's hours are seen, and which line that is.
      const QPoint visto = g->viewport()->mapToGlobal(
          g->visualRect(g->model()->index(3, Columna(g, "NHORAS"))).center());
      id = IdDeFila(g, 3);
      otra = IdDeFila(g, 0);
      antes = LineaDeId(id);
      horas = Celda(g, 0, "NHORAS").trimmed();
      // Hours the first line's sessions do not add up to: an error in the lines.
      EscribeCelda(g, 0, "NHORAS", QStringLiteral("99"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(HayErroresAsig);
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY(d->Draw3D8->isVisible());
      QVERIFY(!d->CBGrupFiltro->isEnabled());

      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->viewport()->mapFromGlobal(visto));
      QApplication::processEvents();
      QCOMPARE(IdDeFila(g, g->currentIndex().row()), id);
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      Teclas(editor, QStringLiteral("4"));
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      EscribeCelda(g, FilaDeId(g, otra), "NHORAS", horas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList esperada = antes.split(QLatin1Char('|'));
    esperada[2] = QStringLiteral("4");
    QCOMPARE(LineaDeId(id), esperada.join(QLatin1Char('|')));
    QCOMPARE(LineaDeId(otra).split(QLatin1Char('|')).value(2), horas);
  }

  // An error in the lines switches the bar off. A click on a box tells why, and what the
  // user then types, meant for the filter, goes into no cell of the grid: the saved lines
  // are the ones typed before the click.
  void unaCajaApagadaDiceElMotivoYNoTeclea() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      id = IdDeFila(g, 0);
      antes = LineaDeId(id);
      EscribeCelda(g, 0, "NHORAS", QStringLiteral("99"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(HayErroresAsig);
      ClicPestana(d->PageControl, d->TabAsig);
      QComboBox* caja = d->CBGrupFiltro;
      QVERIFY(caja->isVisible() && !caja->isEnabled());
      // The user is on a cell of the grid, then clicks the switched-off box.
      Activa(g);
      const QModelIndex celda = g->model()->index(0, Columna(g, "GRUP"));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(celda).center());
      QApplication::processEvents();
      QVERIFY(g->hasFocus());
      QTest::mouseClick(caja, Qt::LeftButton, Qt::NoModifier, caja->rect().center());
      QApplication::processEvents();
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), QStringLiteral("El filtro se puede usar cuando se corrijan los "
                                                "errores de las l\u00edneas."));
      QVERIFY(!g->hasFocus());
      // The keys go where the keyboard is: the focused widget, or else the window.
      for (const int tecla : {int(Qt::Key_1), int(Qt::Key_B), int(Qt::Key_Return)}) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : d->window(), Qt::Key(tecla));
        QApplication::processEvents();
      }
      QVERIFY(!g->isPersistentEditorOpen(celda));
      QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()) ||
              QApplication::focusWidget()->parentWidget() != g->viewport());
      {
        // The save names the error still in the lines.
        RespondeSiempre cajas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList esperada = antes.split(QLatin1Char('|'));
    esperada[2] = QStringLiteral("99");
    QCOMPARE(LineaDeId(id), esperada.join(QLatin1Char('|')));
  }

  // The lines filtered to one group; an error typed into one of them and saved: the filter
  // stays, with the line current and in sight. A double click on its error keeps the
  // filter; one on the error of a line the filter hides lifts it and shows that line. What
  // is typed after each lands on the line the user sees.
  void elFiltroGuardaLaLineaConError() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int fuera = -1, dentro = -1;
    QString antesFuera, antesDentro;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int todas = g->model()->rowCount();
      // A line outside the group filtered, with an error already.
      fuera = IdDeFila(g, 0);
      const QString grupoFuera = Celda(g, 0, "GRUP").trimmed();
      QString grupo;
      for (int f = todas - 1; f > 0 && grupo.isEmpty(); --f)
        if (const QString x = Celda(g, f, "GRUP").trimmed(); !x.isEmpty() && x != grupoFuera)
          grupo = x;
      QVERIFY(!grupo.isEmpty());
      antesFuera = LineaDeId(fuera);
      const int nFuera = Celda(g, 0, "N").trimmed().toInt();
      const QString horasFuera = Celda(g, 0, "NHORAS").trimmed();
      EscribeCelda(g, 0, "NHORAS", QStringLiteral("99"));

      FiltraPor(d->CBGrupFiltro, grupo);
      const int filtradas = g->model()->rowCount();
      QVERIFY(filtradas > 0 && filtradas < todas);
      const int f = filtradas - 1;
      dentro = IdDeFila(g, f);
      antesDentro = LineaDeId(dentro);
      const QString horasDentro = Celda(g, f, "NHORAS").trimmed();
      const int n = Celda(g, f, "N").trimmed().toInt();
      EscribeCelda(g, f, "NHORAS", QStringLiteral("98"));
      {
        RespondeSiempre cajas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(HayErroresAsig);
      QCOMPARE(d->CBGrupFiltro->currentText(), grupo);
      QCOMPARE(g->model()->rowCount(), filtradas);
      QCOMPARE(IdDeFila(g, g->currentIndex().row()), dentro);
      QVERIFY(EnVista(g));

      // Its error: the filter stays.
      QVERIFY(DobleClicError(d, n));
      QCOMPARE(g->model()->rowCount(), filtradas);
      QCOMPARE(d->CBGrupFiltro->currentText(), grupo);
      QCOMPARE(IdDeFila(g, g->currentIndex().row()), dentro);
      EscribeCelda(g, g->currentIndex().row(), "NHORAS", horasDentro);

      // The error of the line the filter hides: every line shows, that one current.
      QVERIFY(DobleClicError(d, nFuera));
      QCOMPARE(g->model()->rowCount(), todas);
      QVERIFY(d->CBGrupFiltro->currentText().isEmpty());
      QCOMPARE(IdDeFila(g, g->currentIndex().row()), fuera);
      QVERIFY(EnVista(g));
      EscribeCelda(g, g->currentIndex().row(), "NHORAS", horasFuera);
      EscribeCelda(g, g->currentIndex().row(), "EDIFICIO", QStringLiteral("Q"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineaDeId(dentro), antesDentro);
    QStringList esperada = antesFuera.split(QLatin1Char('|'));
    esperada[3] = QStringLiteral("Q");
    QCOMPARE(LineaDeId(fuera), esperada.join(QLatin1Char('|')));
  }

  // The filter dialog's criteria in force: after another tab and back the bar is still in
  // its place but its boxes take nothing, so a group picked there cannot drop the
  // criteria; the lines shown stay those of the criteria, and what is typed into one of
  // them is saved there.
  void criteriosDelDialogoSinBarra() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int todas = g->model()->rowCount();
      const QString asig = Celda(g, 0, "ASIG").trimmed();
      const int fila = PrimeraFila(g);
      ClicCelda(g, 1, "N");
      QString aviso;
      AlAbrirse<TFiltroDialogo>([&aviso, asig](TFiltroDialogo* f) {
        QTest::keyClicks(f->EValor, asig.toLower());
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(f->BAceptar, Qt::LeftButton);
      });
      p.Orden("MFiltro");
      QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(aviso, QStringLiteral("Filtro activado"));
      const int filtradas = g->model()->rowCount();
      QVERIFY(filtradas > 0 && filtradas < todas);
      QCOMPARE(PrimeraFila(g), fila);

      ClicPestana(d->PageControl, d->TabNomAsg);
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY(d->Draw3D8->isVisible());
      QCOMPARE(PrimeraFila(g), fila);
      // A group picked in the bar: its box takes no click and no key.
      QComboBox* grupos = d->CBGrupFiltro;
      QVERIFY(grupos->completer() && grupos->completer()->model()->rowCount() > 0);
      Activa(grupos);
      QTest::mouseClick(grupos, Qt::LeftButton);
      QApplication::processEvents();
      if (QWidget* foco = QApplication::focusWidget())
        Teclas(foco, grupos->completer()->model()->index(0, 0).data().toString());
      QCOMPARE(grupos->currentText(), QString());
      QCOMPARE(g->model()->rowCount(), filtradas);
      for (int f = 0; f < filtradas; ++f) QCOMPARE(Celda(g, f, "ASIG").trimmed(), asig);
      QCOMPARE(d->DBGridAsigIButton->toolTip(), QStringLiteral("Filtro activado"));

      id = IdDeFila(g, filtradas - 1);
      antes = LineaDeId(id);
      EscribeCelda(g, filtradas - 1, "EDIFICIO", QStringLiteral("Q"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList esperada = antes.split(QLatin1Char('|'));
    esperada[3] = QStringLiteral("Q");
    QCOMPARE(LineaDeId(id), esperada.join(QLatin1Char('|')));
  }

  // The bar's boxes are the program's lookup list, the same entries in the same order as
  // the grid's own cells offer: typing narrows and marks the list but filters nothing;
  // Enter takes the marked entry and filters; the box emptied and Enter shows every line.
  // Nothing of the lines changes.
  void laBarraEsLaListaDelPrograma() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int todas = g->model()->rowCount();
      // The teachers of a Prof. cell's own list.
      ClicCelda(g, 0, "PROF");
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      const QStringList celda = EntradasLista(editor);
      QTest::keyClick(editor, Qt::Key_Escape);
      QApplication::processEvents();

      QComboBox* prof = d->CBProfFiltro;
      QVERIFY(prof->completer());
      QStringList barra;
      for (int f = 0; f < prof->completer()->model()->rowCount(); ++f)
        barra << prof->completer()->model()->index(f, 0).data().toString().trimmed();
      QCOMPARE(barra, celda);
      QVERIFY(prof->toolTip().contains(QStringLiteral("Lista de profesores")));

      // A teacher with lines: the first two characters of its abbreviation.
      QString abrev;
      for (int f = 0; f < todas && abrev.size() < 2; ++f) abrev = Celda(g, f, "PROF").trimmed();
      QVERIFY(abrev.size() >= 2);
      QLineEdit* caja = prof->lineEdit();
      Activa(caja);
      QTest::mouseClick(caja, Qt::LeftButton);
      for (const QChar c : abrev.left(2).toLower()) {
        QWidget* destino = QApplication::activePopupWidget();
        QTest::keyClicks(destino ? destino : QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
        QCOMPARE(g->model()->rowCount(), todas);
      }
      QAbstractItemView* lista = prof->completer()->popup();
      QVERIFY(lista->isVisible());
      const QModelIndex marcada = lista->currentIndex();
      QVERIFY(marcada.isValid());
      const QString elegido = marcada.siblingAtColumn(0).data().toString().trimmed();
      QTest::keyClick(lista, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(prof->currentText(), elegido);
      const int filtradas = g->model()->rowCount();
      QVERIFY(filtradas < todas);
      for (int f = 0; f < filtradas; ++f) QCOMPARE(Celda(g, f, "PROF").trimmed(), elegido);

      caja->selectAll();
      QTest::keyClick(caja, Qt::Key_Backspace);
      QCOMPARE(g->model()->rowCount(), filtradas);
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), todas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }
};

ESCENARIO_MAIN(FiltroRapidoTest)
#include "FiltroRapidoTest.moc"
