// The session editor keeps what the user typed while the help comes and goes: a teacher and
// a room typed under "Reasignar a:" of an unplaced session, and on "Texto libre" the typed
// lines and the owner, survive F1 (or "&Ayuda") and the help closed with Escape or left
// open with a click back on the editor. "&Cerrar" and "&OK" then store them, and the saved
// school holds them. The same after another program's window was activated and left. Also
// on a real desktop, where the help and the other program take the focus.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>

#include "Escenario.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/Escritorio.h"

using namespace escenario;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  if (!EsReal(i)) return {};
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// Letters and digits only: what EscribeTeclas types.
bool Tecleable(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
  return true;
}

// The entity whose abbreviation is `preferida` when it is not `menos`, else another one
// whose abbreviation keys type; -1 when none.
int32_t Entidad(const TEntidad* tabla, int32_t numero, const QString& preferida, int32_t menos) {
  for (int32_t i = 0; i < numero; ++i)
    if (tabla[i].id == i && i != menos && Abrev(tabla, i) == preferida) return i;
  for (int32_t i = 0; i < numero; ++i)
    if (tabla[i].id == i && i != menos && Tecleable(Abrev(tabla, i))) return i;
  return -1;
}

// Clicks into a box of the editor, types the text over what it holds, and Tab.
void Teclea(QComboBox* caja, const QString& texto) {
  QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
  PulsaTecla(Qt::Key_A, Qt::ControlModifier);
  EscribeTeclas(texto);
  PulsaTecla(Qt::Key_Tab);
}

// Another program's window takes the focus and is left again; the window manager hands
// the focus back to the editor (on the offscreen platform a window of this process stands
// in for it and the editor is activated as a click on it does). False when the other
// window never had the focus.
bool OtroProgramaYVuelta(TFormEditarSesion1* e) {
  if (testing_support::EnEscritorio()) {
    testing_support::OtroPrograma otro;
    if (!otro.Abre() || !Espera([] { return !QApplication::activeWindow(); }, 5000)) return false;
    otro.Deja();
    if (!testing_support::TieneElFoco(e)) Activa(e);
    return true;
  }
  QWindow ajena;
  ajena.setGeometry(10, 10, 200, 100);
  ajena.show();
  ajena.requestActivate();
  if (!QTest::qWaitForWindowActive(&ajena)) return false;
  ajena.hide();
  Activa(e);
  return true;
}

// The help opened from the editor (F1 in the focused box, or the button), read (the help
// window is the active one, as the desktop makes it), then left: Escape in the help, or a
// click back on the editor with the help still open. Or another program's window instead
// of the help. False when no help showed.
bool AyudaYVuelta(TFormEditarSesion1* e, const QString& abrir, const QString& cerrar) {
  if (abrir == QLatin1String("otro programa")) return OtroProgramaYVuelta(e);
  if (abrir == QLatin1String("F1"))
    PulsaTecla(Qt::Key_F1);
  else
    QTest::mouseClick(e->BAyuda, Qt::LeftButton);
  QApplication::processEvents();
  QPointer<TFormAyuda> ayuda = VentanaAyuda();
  if (!ayuda || !ayuda->isVisible()) return false;
  // The help takes the focus (the desktop gives it to the window just shown; the offscreen
  // platform is told once the click that opened it is over).
  ayuda->activateWindow();
  if (!testing_support::TieneElFoco(ayuda)) {
    qWarning("la ayuda no se activa");
    return false;
  }
  if (cerrar == QLatin1String("Escape")) {
    // Escape where the user reads.
    QWidget* foco = ayuda->focusWidget() ? ayuda->focusWidget() : ayuda.data();
    QTest::keyClick(foco, Qt::Key_Escape);
    if (!Espera([&ayuda] { return !ayuda || !ayuda->isVisible(); }, 5000)) return false;
  }
  Activa(e);
  QTest::mouseClick(e->PageControl, Qt::LeftButton, {}, QPoint(e->PageControl->width() - 5, 5));
  return true;
}

// The ways to the help and back; the button lies on the page "Sesión" only.
void TablaAyuda(bool conBoton) {
  QTest::addColumn<QString>("abrir");
  QTest::addColumn<QString>("cerrar");
  QTest::newRow("F1, Escape") << "F1"
                              << "Escape";
  QTest::newRow("F1, clic en el editor") << "F1"
                                         << "clic";
  if (conBoton)
    QTest::newRow("Ayuda, Escape") << "Ayuda"
                                   << "Escape";
  QTest::newRow("otro programa") << "otro programa" << QString();
}

}  // namespace

class EditorConAyudaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // "Reasignar a:" of an unplaced session opened from "Sin colocar": the teacher and the
  // room typed are still there after the help, "&Cerrar" gives them to the session, and the
  // saved school keeps them.
  void laReasignacionSobreviveALaAyuda_data() { TablaAyuda(true); }
  void laReasignacionSobreviveALaAyuda() {
    QFETCH(QString, abrir);
    QFETCH(QString, cerrar);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString prof, aula;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v && v->model()->rowCount() > 0);

      struct Visto {
        bool editor = false, ayuda = false;
        QString prof, aula;
      } x;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        x.editor = true;
        Activa(e);
        pieza = e->PiezaMostrada();
        if (pieza < 0) return e->reject();
        const TSesion& s = Sesiones[pieza];
        prof = Abrev(Profesores,
                     Entidad(Profesores, NumProfesores, QStringLiteral("BG02"), s.Profesor));
        aula = Abrev(Aulas, Entidad(Aulas, NumAulas, QStringLiteral("LB03"), s.Aula));
        Teclea(e->wwDBLookupComboDlgProf, prof);
        Teclea(e->wwDBLookupComboDlgAula, aula);
        x.ayuda = AyudaYVuelta(e, abrir, cerrar);
        x.prof = e->wwDBLookupComboDlgProf->currentText();
        x.aula = e->wwDBLookupComboDlgAula->currentText();
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      });
      const QRect r = v->visualRect(v->model()->index(0, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(x.editor);
      QVERIFY(pieza >= 0);
      QVERIFY(!prof.isEmpty() && !aula.isEmpty());
      QVERIFY(x.ayuda);
      QCOMPARE(x.prof, prof);
      QCOMPARE(x.aula, aula);
      QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), prof);
      QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaReasignada), aula);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(Sesiones[pieza].Posicion < 0);
    QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), prof);
    QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaReasignada), aula);
  }

  // "Texto libre" of an empty cell: two typed lines and the teacher typed as their owner
  // are still there after the help; "&OK" stores them in the cell and the saved school
  // keeps them.
  void elTextoLibreSobreviveALaAyuda_data() { TablaAyuda(false); }
  void elTextoLibreSobreviveALaAyuda() {
    QFETCH(QString, abrir);
    QFETCH(QString, cerrar);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QStringList lineas{QStringLiteral("REUNION 2"), QStringLiteral("TUTORIA")};
    QString prof;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(NuevaSolucion(p));
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      TRejillaHorario* g = Horario(p.Principal());

      struct Visto {
        bool editor = false, pagina = false, ayuda = false;
        QStringList lineas;
        QString prof;
      } x;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        x.editor = true;
        Activa(e);
        x.pagina = e->PageControl->currentWidget() == e->TabTexto;
        if (!x.pagina) return e->reject();
        for (int k = 0; k < lineas.size(); ++k) Teclea(e->wwDBLookupComboDlgTexto[k], lineas[k]);
        // The owner: a teacher other than the one the box starts with.
        const QString antes = e->wwDBLookupComboDlgProfTexto->currentText().trimmed();
        int32_t actual = -1;
        for (int32_t i = 0; i < NumProfesores; ++i)
          if (Abrev(Profesores, i) == antes) actual = i;
        prof =
            Abrev(Profesores, Entidad(Profesores, NumProfesores, QStringLiteral("BG02"), actual));
        Teclea(e->wwDBLookupComboDlgProfTexto, prof);
        // F1 where the user last typed.
        QTest::mouseClick(e->wwDBLookupComboDlgTexto[0]->lineEdit(), Qt::LeftButton);
        x.ayuda = AyudaYVuelta(e, abrir, cerrar);
        for (int k = 0; k < lineas.size(); ++k)
          x.lineas << e->wwDBLookupComboDlgTexto[k]->currentText();
        x.prof = e->wwDBLookupComboDlgProfTexto->currentText();
        QTest::mouseClick(e->BOKTextos, Qt::LeftButton);
      });
      const TRect c = g->Geometria().RectCelda(1, 1);
      const QPoint centro((c.left + c.right) / 2, (c.top + c.bottom) / 2);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(x.editor);
      QVERIFY(x.pagina);
      QVERIFY(!prof.isEmpty());
      QVERIFY(x.ayuda);
      QCOMPARE(x.lineas, lineas);
      QCOMPARE(x.prof, prof);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int hallados = 0;
    for (int32_t t = 0; t < MaxTextosLibres; ++t) {
      const TTextoLibre& r = TextosLibres[t];
      if (r.Posicion < 0 || plat::toQString(plat::fieldView(r.Lineas[0])).trimmed() != lineas[0])
        continue;
      ++hallados;
      QCOMPARE(plat::toQString(plat::fieldView(r.Lineas[1])).trimmed(), lineas[1]);
      QCOMPARE(Abrev(Profesores, r.Profesor), prof);
    }
    QCOMPARE(hallados, 1);
  }
};

ESCENARIO_MAIN(EditorConAyudaTest)
#include "EditorConAyudaTest.moc"
