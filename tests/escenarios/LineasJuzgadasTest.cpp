// A subject line's fields judged where they are typed, the line kept as it was, in the saved
// school too: a connection level belongs to a flexible connection (typed on a line without
// one, in the lines grid or chosen in the "Pr/Gr/As" panel, it is refused with the data
// check's words); a room typed after an empty one is refused, naming the room to type first.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

const QString kAviso =
    QStringLiteral("Hay nivel de conexi\u00F3n sin n\u00BA de conexi\u00F3n flexible en l\u00EDnea n\u00BA ");

// True for a line that exists and is not deleted, whose flexible connection number is outside
// 1..999 and whose level is outside 1..20. For example, NCONFLEX 0 and NIVELCON 0 give true, while
// NCONFLEX 5 gives false. Such a line is one where a typed level must be refused.
bool SinFlexible(int32_t l) {
  const TLineaAsig* linea = LineaAsig(l);
  return linea && linea->id != Ninguno && (linea->NCONFLEX < 1 || linea->NCONFLEX > 999) &&
         (linea->NIVELCON < 1 || linea->NIVELCON > 20);
}

// True while the line's level is still outside 1..20, so a refused value was not kept. A line that
// cannot be found gives false, so the check fails instead of passing.
bool SinNivel(int32_t l) {
  const TLineaAsig* linea = LineaAsig(l);
  return linea && (linea->NIVELCON < 1 || linea->NIVELCON > 20);
}

}  // namespace

class LineasJuzgadasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void enLaRejilla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int fila = -1;
      // Takes the first row whose line has neither a flexible connection nor a level.
      for (int f = 0; f < g->model()->rowCount() && fila < 0; ++f)
        if (SinFlexible(IdDeFila(g, f))) fila = f;
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      // Read before the edit, because the refusal names the line by this grid Nº.
      const QString n = Celda(g, fila, QStringLiteral("N")).trimmed();
      QString dicho;
      // Set before the edit so the box raised on Return is answered Ok and its text lands in
      // dicho.
      Responde(QMessageBox::Ok, &dicho);
      ClicCelda(g, fila, "NIVELCON");
      PulsaTecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      // Keys must reach the grid's own cell editor; any other focused widget would take them.
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      editor->selectAll();
      // A level of 3 lies within 1..20, so only the missing flexible connection can be the reason
      // for the refusal.
      EscribeTeclas(QStringLiteral("3"));
      PulsaTecla(Qt::Key_Return);
      QVERIFY(Espera([&dicho] { return !dicho.isEmpty(); }, 5000));
      QCOMPARE(dicho, kAviso + n);
      // Escape is sent only after the box has closed; sent earlier, the box would take it instead
      // of the edit.
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      PulsaTecla(Qt::Key_Escape);
      QVERIFY(SinNivel(id));
      QCOMPARE(Celda(g, fila, QStringLiteral("NIVELCON")).trimmed(), QString());
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(SinNivel(id));
  }

  void aulaTrasUnaVacia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString aula;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(Columna(g, QStringLiteral("AULA2")) >= 0);
      int fila = -1;
      // Needs a row with a first room but an empty second one, so that typing the third leaves a
      // gap.
      for (int f = 0; f < g->model()->rowCount() && fila < 0; ++f)
        if (Celda(g, f, QStringLiteral("AULA1")).trimmed().isEmpty() &&
            !Celda(g, f, QStringLiteral("AULA0")).trimmed().isEmpty())
          fila = f;
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      aula = Celda(g, fila, QStringLiteral("AULA0")).trimmed();
      QString dicho;
      Responde(QMessageBox::Ok, &dicho);
      ClicCelda(g, fila, "AULA2");
      PulsaTecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      editor->selectAll();
      // The line's own first room is typed, so the refusal can only be about order, not about an
      // unknown room.
      EscribeTeclas(aula);
      PulsaTecla(Qt::Key_Return);
      QVERIFY(Espera([&dicho] { return !dicho.isEmpty(); }, 5000));
      QCOMPARE(dicho, QStringLiteral("'%1': Escriba antes Aula2: las aulas de una l\u00EDnea van en "
                                     "orden.")
                          .arg(aula));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      PulsaTecla(Qt::Key_Escape);
      QCOMPARE(Celda(g, fila, QStringLiteral("AULA2")).trimmed(), QString());
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l);
    // Neither the second nor the third room reached the saved file.
    QCOMPARE(QString::fromLatin1(plat::fieldString(l->AULA[1])).trimmed(), QString());
    QCOMPARE(QString::fromLatin1(plat::fieldString(l->AULA[2])).trimmed(), QString());
  }

  void enElCruce() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = Ninguno;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int fila = 0, columna = 0;
      // Tabla counts rows and columns from 1; both loops stop at the first cell whose line has no
      // flexible connection.
      for (int r = 1; r <= t->Tabla.Filas() && linea == Ninguno; ++r)
        for (int c = 1; c <= t->Tabla.Columnas() && linea == Ninguno; ++c)
          if (SinFlexible(t->Tabla.AsigDeCelda(r, c))) {
            linea = t->Tabla.AsigDeCelda(r, c);
            fila = r;
            columna = c;
          }
      QVERIFY(linea != Ninguno);
      PulsaCruce(t, fila, columna);
      // The click must have made that very cell current, so the panel shows its line.
      QCOMPARE(t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna), linea);
      QComboBox* nivel = t->wwDBComboBoxNivelCon2;
      // The combo starts blank because the line's level is outside 1..20.
      QCOMPARE(nivel->currentText().trimmed(), QString());
      QString dicho;
      Responde(QMessageBox::Ok, &dicho);
      Activa(nivel);
      nivel->setFocus(Qt::MouseFocusReason);
      // Down picks another entry, the change the check must refuse.
      QTest::keyClick(nivel, Qt::Key_Down);
      QApplication::processEvents();
      QVERIFY(Espera([&dicho] { return !dicho.isEmpty(); }, 5000));
      // Only the start is compared here; the Nº is checked against the lines grid further down.
      QVERIFY2(dicho.startsWith(kAviso), qPrintable(dicho));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QCOMPARE(nivel->currentText().trimmed(), QString());
      // Neither the combo nor the line kept the refused level.
      QVERIFY(SinNivel(linea));
      // The line named by the Nº the subject-lines grid shows it.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QString n;
      for (int f = 0; f < g->model()->rowCount() && n.isEmpty(); ++f)
        if (IdDeFila(g, f) == linea) n = Celda(g, f, QStringLiteral("N")).trimmed();
      QCOMPARE(dicho, kAviso + n);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    // The refused level is absent from the saved school too.
    QVERIFY(SinNivel(linea));
  }
};

ESCENARIO_MAIN(LineasJuzgadasTest)
#include "LineasJuzgadasTest.moc"
