// The session editor keeps what the user chose from a lookup list when the user goes to
// another program and comes back: the teacher under "Reasignar a:" of an unplaced session,
// and on "Texto libre" the typed line and the owner chosen from its list. "&Cerrar" and
// "&OK" then store them, and the saved school holds them.
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  if (!EsReal(i)) return {};
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// The teacher's list of a box opened with F4, browsed down to another entry than the one
// the box holds, and that one chosen with Enter; the text chosen.
QString EligeDeLaLista(QComboBox* caja, const QString& distintaDe) {
  QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
  PulsaTecla(Qt::Key_F4);
  QAbstractItemView* lista = caja->completer()->popup();
  if (!lista->isVisible()) return {};
  for (int k = 0; k < lista->model()->rowCount(); ++k) {
    PulsaTecla(Qt::Key_Down);
    const QString t = lista->currentIndex().siblingAtColumn(0).data().toString();
    if (!t.isEmpty() && t != distintaDe && t != QLatin1String("*")) break;
  }
  PulsaTecla(Qt::Key_Return);
  return caja->currentText();
}

// Another program's window takes the focus, then the user comes back to the editor, as a
// click on it does.
bool OtroProgramaYVuelta(QWidget* editor) {
  QWindow ajena;
  ajena.setGeometry(10, 10, 200, 100);
  ajena.show();
  ajena.requestActivate();
  if (!QTest::qWaitForWindowActive(&ajena)) return false;
  editor->activateWindow();
  return QTest::qWaitForWindowActive(editor);
}

}  // namespace

class EditorVueltaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // "Reasignar a:" of an unplaced session: a teacher chosen from the list survives the trip
  // to another program; "&Cerrar" gives it to the session and the saved school keeps it.
  void elProfesorElegidoSobreviveAOtroPrograma() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString elegido;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v && v->model()->rowCount() > 0);

      struct Visto {
        bool editor = false, vuelta = false;
        QString antes, despues;
      } x;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        x.editor = true;
        Activa(e);
        pieza = e->PiezaMostrada();
        elegido = EligeDeLaLista(e->wwDBLookupComboDlgProf, e->labProf->text());
        x.antes = e->wwDBLookupComboDlgProf->currentText();
        x.vuelta = OtroProgramaYVuelta(e);
        x.despues = e->wwDBLookupComboDlgProf->currentText();
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      });
      const QRect r = v->visualRect(v->model()->index(0, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(x.editor);
      QVERIFY(pieza >= 0);
      QVERIFY(!elegido.isEmpty());
      QCOMPARE(x.antes, elegido);
      QVERIFY(x.vuelta);
      QCOMPARE(x.despues, elegido);
      QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), elegido);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(Sesiones[pieza].Posicion < 0);
    QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), elegido);
  }

  // "Texto libre" of an empty cell: a line typed and a teacher chosen from the owner's list
  // survive the trip to another program; "&OK" stores them in the cell and the saved
  // school keeps them.
  void elTextoLibreSobreviveAOtroPrograma() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString linea = QStringLiteral("REUNION 2");
    QString elegido;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(NuevaSolucion(p));
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      TRejillaHorario* g = Horario(p.Principal());

      struct Visto {
        bool editor = false, vuelta = false;
        QString lineaAntes, lineaDespues, antes, despues;
      } x;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        x.editor = true;
        Activa(e);
        if (e->PageControl->currentWidget() != e->TabTexto) return e->reject();
        QComboBox* primera = e->wwDBLookupComboDlgTexto[0];
        QTest::mouseClick(primera->lineEdit(), Qt::LeftButton);
        EscribeTeclas(linea);
        elegido = EligeDeLaLista(e->wwDBLookupComboDlgProfTexto, QString());
        x.lineaAntes = primera->currentText();
        x.antes = e->wwDBLookupComboDlgProfTexto->currentText();
        x.vuelta = OtroProgramaYVuelta(e);
        x.lineaDespues = primera->currentText();
        x.despues = e->wwDBLookupComboDlgProfTexto->currentText();
        QTest::mouseClick(e->BOKTextos, Qt::LeftButton);
      });
      const TRect c = g->Geometria().RectCelda(1, 1);
      const QPoint centro((c.left + c.right) / 2, (c.top + c.bottom) / 2);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(x.editor);
      QVERIFY(!elegido.isEmpty());
      QCOMPARE(x.lineaAntes, linea);
      QCOMPARE(x.antes, elegido);
      QVERIFY(x.vuelta);
      QCOMPARE(x.lineaDespues, linea);
      QCOMPARE(x.despues, elegido);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int hallados = 0;
    for (int32_t t = 0; t < MaxTextosLibres; ++t) {
      const TTextoLibre& r = TextosLibres[t];
      if (r.Posicion < 0 || plat::toQString(plat::fieldView(r.Lineas[0])).trimmed() != linea)
        continue;
      ++hallados;
      QCOMPARE(Abrev(Profesores, r.Profesor), elegido);
    }
    QCOMPARE(hallados, 1);
  }
};

ESCENARIO_MAIN(EditorVueltaTest)
#include "EditorVueltaTest.moc"
