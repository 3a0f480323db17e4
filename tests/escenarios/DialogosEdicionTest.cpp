// The dialogs of hand editing in the assembled program, on a generated timetable: the
// session editor shows the held session again when the user comes back to it from the
// search it opened, and its reassignment is saved; the room choice asked for by a paste
// grows to show its room list whole, and the room chosen there is saved with the session.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "Escenario.h"
#include "editing/forms/TFormInforme.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/BotonNavegador.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormSelecAula.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The piece a cell of the window's shown timetable holds, -1 none.
int PiezaEn(TMarcoSoluc* w, int col, int fila) {
  w->Rejilla()->PonCelda(col, fila);
  int dia = 0, media = 0, entidad = 0;
  if (!w->CeldaActual(dia, media, entidad)) return -1;
  return w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

// The first cell of the shown timetable whose piece passes the test; false when none.
template <class Prueba>
bool BuscaEnHorario(TMarcoSoluc* w, Prueba prueba, int& col, int& fila, int& pieza) {
  for (fila = 1; fila <= 2 * NumHoras; ++fila)
    for (col = 1; col <= NumDias; ++col)
      if ((pieza = PiezaEn(w, col, fila)) >= 0 && prueba(Sesiones[pieza])) return true;
  pieza = -1;
  return false;
}

// The first cell whose piece passes the test, going through the timetables with the
// navigator's "next" button as the user does; false when none.
template <class Prueba>
bool BuscaCelda(TMarcoSoluc* w, Prueba prueba, int& col, int& fila, int& pieza) {
  const QString siguiente = QString::fromLatin1(plat::SufijoBotonNav(BotonNav::Siguiente));
  for (int vez = 0; vez < 40; ++vez) {
    if (BuscaEnHorario(w, prueba, col, fila, pieza)) return true;
    QToolButton* boton = nullptr;
    for (QToolButton* b : w->findChildren<QToolButton*>())
      if (b->objectName().endsWith(siguiente) && b->isVisible()) boton = b;
    if (!boton) return false;
    QTest::mouseClick(boton, Qt::LeftButton);
  }
  return false;
}

QString Abrev(const TEntidad* tabla, int32_t indice) {
  if (!EsReal(indice)) return {};
  return plat::toQString(plat::fieldView(tabla[indice].ABREV)).trimmed();
}

// What of the room choice's shown widgets lies outside it or over another, or the list of
// rooms cut; empty when all shows whole.
QString Encima(TFormSelecAula* f) {
  const QList<QWidget*> ws = {f->labAulaActual, f->labAulasDisp, f->CBCualquiera,
                              f->LCualquiera,   f->LEscriba,     f->LAula,
                              f->CBAula,        f->BOK,          f->BCancelar};
  for (QWidget* w : ws) {
    if (w->isHidden()) continue;
    if (!f->rect().contains(w->geometry())) return w->objectName() + QStringLiteral(" fuera");
    for (QWidget* o : ws)
      if (o != w && !o->isHidden() && o->geometry().intersects(w->geometry()))
        return w->objectName() + QStringLiteral(" sobre ") + o->objectName();
  }
  QLabel* l = f->labAulasDisp;
  if (l->height() < l->heightForWidth(l->width())) return QStringLiteral("lista cortada");
  return {};
}

}  // namespace

class DialogosEdicionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A session cut from its cell (Ctrl+X) and the editor opened on that cell with a double
  // click: "&Limpiar Sesión" empties the page, and a search given up brings it back on the
  // held session. The teacher typed in "Reasignar a:" then goes to that session with
  // "&Cerrar", and the saved school keeps it.
  void elEditorVuelveDeLaBusquedaConLaSesion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString profesor;
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(archivo));
      QVERIFY(GeneraTodas(p));
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      TRejillaHorario* g = w->Rejilla();
      int col = 0, fila = 0;
      QVERIFY(BuscaCelda(
          w,
          [](const TSesion& s) {
            return s.NumPiezas == 1 && !EnRango(s.NCON, 1000) && !EnRango(s.NCONFLEX, 1000) &&
                   EsReal(s.Profesor);
          },
          col, fila, pieza));
      PulsaCelda(g, col, fila);
      QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
      QVERIFY(Sesiones[pieza].Posicion < 0);

      struct Visto {
        bool editor = false, busqueda = false, inactivo = false;
        bool gridLimpia = true, gridVuelta = false;
        int abierta = -1, limpia = -2, vuelta = -1;
        QString asig, deVuelta, prof;
      } v;
      AlAbrirse<TFormEditarSesion1>([&v, &profesor](TFormEditarSesion1* f) {
        v.editor = true;
        Activa(f);
        v.abierta = f->PiezaMostrada();
        v.asig = f->labNomAsg->text();
        v.prof = f->labProf->text();
        QTest::mouseClick(f->BLimpiar, Qt::LeftButton);
        v.gridLimpia = f->DBGridAsig->isVisible();
        v.limpia = f->PiezaMostrada();
        AlAbrirse<TFormBuscarSesion>([&v](TFormBuscarSesion* b) {
          v.busqueda = true;
          QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")),
                            Qt::LeftButton);
        });
        QTest::mouseClick(f->BBuscaSesion, Qt::LeftButton);
        // Back to the editor: the window manager (here the offscreen platform, told as a
        // click tells it) makes it the active window again.
        v.inactivo = QApplication::activeWindow() != f;
        Activa(f);
        v.deVuelta = f->labNomAsg->text();
        v.gridVuelta = f->DBGridAsig->isVisible();
        v.vuelta = f->PiezaMostrada();
        // Another teacher of the box's list, typed over what the box holds.
        QComboBox* caja = f->wwDBLookupComboDlgProf;
        const QAbstractItemModel* entradas = caja->completer()->model();
        for (int k = 0; k < entradas->rowCount() && profesor.isEmpty(); ++k) {
          const QString t = entradas->index(k, 0).data().toString();
          if (!t.isEmpty() && t != QLatin1String("*") && t != v.prof) profesor = t;
        }
        QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
        caja->lineEdit()->selectAll();
        QTest::keyClicks(caja->lineEdit(), profesor);
        QTest::mouseClick(f->BCerrar, Qt::LeftButton);
      });
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, col, fila));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(v.editor);
      QCOMPARE(v.abierta, pieza);
      QVERIFY(!v.asig.isEmpty());
      QCOMPARE(v.limpia, -1);
      QVERIFY(!v.gridLimpia);
      QVERIFY(v.busqueda);
      QVERIFY(v.inactivo);
      QCOMPARE(v.deVuelta, v.asig);
      QCOMPARE(v.vuelta, pieza);
      QVERIFY(v.gridVuelta);
      QVERIFY(!profesor.isEmpty());
      QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), profesor);

      p.Orden("MSalvarDatos");
      QVERIFY(!SolucionModificada);
      DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(Sesiones[pieza].Posicion < 0);
    QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), profesor);
  }
  // A session whose room is to be chosen, cut (Ctrl+X) and pasted back (Ctrl+V) into its
  // cell: the room choice asks for its room. Unchecking "Cualquiera de las disponibles."
  // shows the room list, and the dialog grows so that everything shows whole; the last
  // room of the list, reached with the keys, is the one the saved session keeps.
  void laEleccionDeAulaCreceYGuardaElAula() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1, posicion = -1;
    QString aula;
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(archivo));
      QVERIFY(GeneraTodas(p));
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      TRejillaHorario* g = w->Rejilla();
      int col = 0, fila = 0;
      QVERIFY(BuscaCelda(
          w,
          [](const TSesion& s) {
            return s.Aula == Indeterminado && s.NumPiezas == 1 && !EnRango(s.NCON, 1000) &&
                   !EnRango(s.NCONFLEX, 1000);
          },
          col, fila, pieza));
      posicion = Sesiones[pieza].Posicion;
      PulsaCelda(g, col, fila);
      QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
      QVERIFY(Sesiones[pieza].Posicion < 0);

      struct Visto {
        bool dialogo = false;
        int alto = 0, altoLista = 0, aulas = 0;
        QString antes, lista, despues;
        bool listaOculta = false, listaVisible = false;
      } v;
      AlAbrirse<TFormSelecAula>([&v, &aula](TFormSelecAula* f) {
        v.dialogo = true;
        v.listaOculta = f->CBAula->isHidden();
        v.antes = Encima(f);
        v.alto = f->height();
        QTest::mouseClick(f->CBCualquiera, Qt::LeftButton);
        QApplication::processEvents();
        v.listaVisible = f->CBAula->isVisible();
        v.lista = Encima(f);
        v.altoLista = f->height();
        // Tab from the check box to the room list; End takes its last room.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        v.aulas = f->CBAula->count();
        if (QApplication::focusWidget() == f->CBAula) QTest::keyClick(f->CBAula, Qt::Key_End);
        aula = f->CBAula->currentText();
        v.despues = Encima(f);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      // A room of the list taken while it is busy is reported: "&Poner" when it may be.
      QStringList informe;
      QTimer reloj;
      QObject::connect(&reloj, &QTimer::timeout, [&informe] {
        auto* f = qobject_cast<TFormInforme*>(QApplication::activeModalWidget());
        if (!f) return;
        for (QListWidget* l : f->findChildren<QListWidget*>())
          for (int i = 0; i < l->count(); ++i) informe << l->item(i)->text();
        auto* poner = f->findChild<QPushButton*>(QStringLiteral("BPoner"));
        if (poner && poner->isEnabled())
          poner->click();
        else
          f->findChild<QPushButton*>(QStringLiteral("BNoPoner"))->click();
      });
      reloj.start(0);
      QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
      reloj.stop();
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(v.dialogo);
      QVERIFY(v.listaOculta);
      QCOMPARE(v.antes, QString());
      QVERIFY(v.listaVisible);
      QCOMPARE(v.lista, QString());
      QVERIFY2(v.altoLista > v.alto,
               qPrintable(QStringLiteral("%1 %2").arg(v.alto).arg(v.altoLista)));
      QCOMPARE(v.despues, QString());
      QVERIFY2(v.aulas > 1, qPrintable(QString::number(v.aulas)));
      QVERIFY(!aula.isEmpty());
      QCOMPARE(int(Sesiones[pieza].Posicion), posicion);
      QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaElegida), aula);

      p.Orden("MSalvarDatos");
      QVERIFY(!SolucionModificada);
      DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(int(Sesiones[pieza].Posicion), posicion);
    QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaElegida), aula);
  }
};

ESCENARIO_MAIN(DialogosEdicionTest)
#include "DialogosEdicionTest.moc"
