// The boxes of a teacher's, group's and room's record at the main window's usual sizes:
// each shows 14 characters of its field at least (all of a shorter field), a longer field
// gets the wider box, and no box is wider than its field's whole text; a text the record
// puts into a box shows from its start, on every record the user goes to. A name typed
// into its box is saved and read back.
#include <QLineEdit>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// The record boxes a tab shows.
QList<QLineEdit*> Cajas(QWidget* pestana) {
  QList<QLineEdit*> cajas;
  for (QLineEdit* e : pestana->findChildren<QLineEdit*>())
    if (e->objectName().startsWith(QLatin1String("wwDBEdit")) && e->isVisible()) cajas << e;
  return cajas;
}

// Why the boxes are not as they should be; empty when they are.
QString Defecto(const QList<QLineEdit*>& cajas) {
  for (QLineEdit* e : cajas) {
    const int letra = e->fontMetrics().averageCharWidth();
    const int campo = std::min(e->maxLength(), 60);
    if (e->width() < std::min(campo, 14) * letra)
      return e->objectName() + QStringLiteral(" too narrow: %1").arg(e->width());
    const int entero = std::max(
        e->minimumSizeHint().width(),
        e->fontMetrics().horizontalAdvance(QString(std::max(campo, 3), QLatin1Char('N'))) + 16);
    if (e->width() > entero)
      return e->objectName() + QStringLiteral(" wider than its field: %1").arg(e->width());
    if (!e->hasFocus() && e->cursorPosition() != 0)
      return e->objectName() + QStringLiteral(" shows its text from position %1 (%2)")
                                   .arg(e->cursorPosition())
                                   .arg(e->text());
  }
  // A longer field's box is at least as wide as a shorter one's, and wider where the
  // shorter one needs less than the room.
  for (QLineEdit* a : cajas)
    for (QLineEdit* b : cajas)
      if (a->maxLength() > b->maxLength() && a->width() < b->width())
        return a->objectName() + QStringLiteral(" narrower than ") + b->objectName();
  return {};
}

}  // namespace

class CajasDeFichaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cajasComoSuCampo_data() {
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    for (const auto& [ancho, alto] : {std::pair{1366, 768}, std::pair{1600, 1000}}) {
      QTest::addRow("Profes, %dx%d", ancho, alto) << "TabProfes"
                                                  << "wwDBEditNomProf" << ancho << alto;
      QTest::addRow("Grupos, %dx%d", ancho, alto) << "TabGrupos"
                                                  << "wwDBEditDescripGrup" << ancho << alto;
      QTest::addRow("Aulas, %dx%d", ancho, alto) << "TabAulas"
                                                 << "wwDBEditNomAula" << ancho << alto;
    }
  }

  void cajasComoSuCampo() {
    QFETCH(QString, pestana);
    QFETCH(QString, nombre);
    QFETCH(int, ancho);
    QFETCH(int, alto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString tecleado = QStringLiteral("Nombre largo de la ficha");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      TMainForm& m = p.Principal();
      m.resize(ancho - (m.frameGeometry().width() - m.width()),
               alto - (m.frameGeometry().height() - m.height()));
      QApplication::processEvents();
      QWidget* tab = d->findChild<QWidget*>(pestana);
      QVERIFY(tab);
      ClicPestana(d->PageControl, tab);
      RejillaDatos* g = nullptr;
      for (RejillaDatos* r : tab->findChildren<RejillaDatos*>())
        if (r->isVisible() && Columna(r, QStringLiteral("ABREV")) >= 0 && !g) g = r;
      QVERIFY(g);
      const QList<QLineEdit*> cajas = Cajas(tab);
      QVERIFY(cajas.size() >= 3);
      // Every record of the first few, as the user goes through them in the grid.
      for (int fila = 0; fila < 4 && fila < g->model()->rowCount(); ++fila) {
        ClicCelda(g, fila, "ABREV");
        bool lleno = false;
        for (QLineEdit* e : cajas) lleno = lleno || !e->text().isEmpty();
        QVERIFY(lleno);
        const QString defecto = Defecto(cajas);
        QVERIFY2(defecto.isEmpty(), qPrintable(QStringLiteral("row %1: ").arg(fila) + defecto));
      }

      // A name typed into its box (as the user does: click, select all, type, Tab).
      ClicCelda(g, 1, "ABREV");
      abrev = Celda(g, 1, QStringLiteral("ABREV")).trimmed();
      auto* caja = tab->findChild<QLineEdit*>(nombre);
      QVERIFY(caja && caja->isEnabled());
      Activa(caja);
      QTest::mouseClick(caja, Qt::LeftButton, Qt::NoModifier, QPoint(4, caja->height() / 2));
      QVERIFY(caja->hasFocus());
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(tecleado);
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(caja->text(), tecleado);
      // Back to the record from another one: the name from its start.
      ClicCelda(g, 0, "ABREV");
      ClicCelda(g, 1, "ABREV");
      QCOMPARE(caja->text(), tecleado);
      QCOMPARE(caja->cursorPosition(), 0);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TEntidad* t = pestana == QLatin1String("TabProfes")   ? Profesores
                        : pestana == QLatin1String("TabGrupos") ? Grupos
                                                                : Aulas;
    bool hallado = false;
    for (int i = 0; i < NumEntidades(t) && !hallado; ++i)
      if (t[i].id != Ninguno && QString::fromLatin1(plat::fieldString(t[i].ABREV)) == abrev) {
        hallado = true;
        const QString guardado = QString::fromLatin1(pestana == QLatin1String("TabGrupos")
                                                         ? plat::fieldString(t[i].TEXTO)
                                                         : plat::fieldString(t[i].NOMBRE));
        QCOMPARE(guardado.trimmed(), tecleado);
      }
    QVERIFY(hallado);
  }
};

ESCENARIO_MAIN(CajasDeFichaTest)
#include "CajasDeFichaTest.moc"
