// The quick-filter bar of the subject lines while a line holds an error: what the user
// types into one of its boxes stays in that box and filters the lines, the bar keeps its
// place (the rows do not move under the pointer) and no key reaches a line. The saved
// file holds every line as it was, but for the mend typed into it.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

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

}  // namespace

class FiltroRapidoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A line with an unknown subject; the filter dialog cleared brings the bar; a room typed
  // into its room box, key by key, filters the lines while the error stays listed.
  void tecleoEnLaBarraConUnErrorPendiente() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList antes;
    QString asig;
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
      asig = Celda(g, 0, "ASIG").trimmed();
      EscribeCelda(g, 0, "ASIG", QStringLiteral("ZZQ"));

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
      QVERIFY(HayErrores);
      QVERIFY(Errores().contains(QStringLiteral("Asignatura desconocida")));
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
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), todas);
      const int f = Fila(g, "ASIG", QStringLiteral("ZZQ"));
      QVERIFY(f >= 0);
      QCOMPARE(IdDeFila(g, f), rota);
      EscribeCelda(g, f, "ASIG", asig);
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
    QString asig;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(d->Draw3D8->isVisible());
      asig = Celda(g, 0, "ASIG").trimmed();
      EscribeCelda(g, 0, "ASIG", QStringLiteral("ZZQ"));
      // A save commits the tab: the error shows in the list.
      const int fila = PrimeraFila(g);
      QStringList textos;
      AlAbrirse<QMessageBox>([&textos](QMessageBox* caja) {
        textos << caja->text();
        caja->accept();
      });
      p.Orden("MSalvarDatos");
      Espera([] { return !QApplication::activeModalWidget(); }, 5000);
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
      EscribeCelda(g, Fila(g, "ASIG", QStringLiteral("ZZQ")), "ASIG", asig);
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
