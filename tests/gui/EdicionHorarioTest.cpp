// Hand editing in the solution window driven through its widgets: a real drag on the
// grid, the pop-up menu's cut and paste, the placement report's buttons, the room choice,
// the permutation and exchange dialogs and the colour dialog.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cstring>

#include "../solution/SolucionPrueba.h"
#include "editing/Informe.h"
#include "editing/forms/TFormInforme.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Retenida.h"
#include "model/TextosLibres.h"
#include "platform/qt/EstiloPincel.h"
#include "solution/EdicionCeldas.h"
#include "solution/ListaPermutacion.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TFormPermutar.h"
#include "solution/forms/TFormSelecAula.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

using namespace escuela_prueba;
using namespace solucion_prueba;
using testing_support::AlAbrirse;

namespace {

class ServiciosPrueba : public TServiciosMarcoSoluc {
 public:
  void AbreGenerar(const std::string& modo) override {
    modos.push_back(modo);
    if (generador) generador();
  }
  std::vector<std::string> modos;
  std::function<void()> generador;  // what the run does to the model
};

// Clicks the named button of the next modal dialog as soon as it shows.
void PulsaEnDialogo(const char* boton) {
  const QString nombre = QString::fromLatin1(boton);
  QTimer::singleShot(0, [nombre] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d) return;
    if (auto* b = d->findChild<QPushButton*>(nombre)) b->click();
  });
}

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

class EdicionHorarioTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  ServiciosPrueba servicios_;
  int ana_ = 0, luis_ = 0, g1_ = 0, g2_ = 0, aula_ = 0, linea_ = 0, pieza_ = 0, otra_ = 0;

  void Escuela() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
    ConfigPorDefecto();
    const int mat = NomAsig("MAT");
    g1_ = Grupo("1A");
    g2_ = Grupo("1B");
    ana_ = Profesor("ANA");
    luis_ = Profesor("LUIS");
    aula_ = Aula("A1");
    const int aula2 = Aula("A2");
    linea_ = LineaDirecta(mat, g1_, ana_, aula_);
    std::strcpy(LineasAsig[linea_].NHORAS, "2");
    pieza_ = Colocada(linea_, Slot(0, 0));
    Colocada(linea_, -1);
    otra_ = Colocada(LineaDirecta(mat, g2_, luis_, aula2), Slot(2, 2));
    Profesores[ana_].MAXIMO = Profesores[luis_].MAXIMO = 8;
    SolucionAlDia = 1;
    SolucionEnMemoria = true;
    HayErrores = 0;
    QVERIFY(CreaTablas().ok());
    QVERIFY(TablasDeEntidades());
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    PonServiciosMarcoSoluc(&servicios_);
  }
  void init() {
    servicios_ = ServiciosPrueba{};
    Escuela();
  }

  // The window installs the report while it exists; without it nothing is placed.
  void informeInstaladoMientrasExiste() {
    {
      TMarcoSoluc w(0);
      QVERIFY(CreaInformeColocacion() != nullptr);
    }
    QVERIFY(CreaInformeColocacion() == nullptr);
  }

  void arrastrarMueveLaSesion() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TRejillaHorario* g = w.Rejilla();
    QTimer vigia;
    QStringList vistos;
    connect(&vigia, &QTimer::timeout, [&] {
      if (QWidget* d = QApplication::activeModalWidget()) {
        if (auto* l = d->findChild<QListWidget*>("ListBox"))
          for (int i = 0; i < l->count(); ++i) vistos << l->item(i)->text();
        vistos << d->objectName();
        d->close();
      }
    });
    vigia.start(50);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, 1, 1));  // Monday, hour 1
    QCOMPARE(w.EstadoArrastre(), 1);
    QCOMPARE(g->viewport()->cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseMove(g->viewport(), Centro(g, 4, 4));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, 4, 4));  // Thursday, 4
    QCOMPARE(w.EstadoArrastre(), 0);
    QCOMPARE(vistos.join("|"), QString());
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(3, 3));
    QCOMPARE(Profesores[ana_].Ocupacion[Slot(3, 3)], pieza_);
    QCOMPARE(Profesores[ana_].Ocupacion[Slot(0, 0)], -1);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    // A double click opens the editor and the press after it arms no drag.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 4, 4));
    QCOMPARE(w.EstadoArrastre(), 0);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, 1, 1));
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(3, 3));
  }

  // The press that activates the window can come before the activation: the drag it
  // armed survives the activation while the button is held, and the drop moves the
  // session. Without a button held the activation ends a drag left over.
  void laActivacionTrasLaPulsacionNoAnulaElArrastre() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TRejillaHorario* g = w.Rejilla();
    QWindow* ventana = w.windowHandle();
    const auto enVentana = [&](int c, int f) { return g->viewport()->mapTo(&w, Centro(g, c, f)); };
    QTest::mousePress(ventana, Qt::LeftButton, {}, enVentana(1, 1));  // Monday, hour 1
    QCOMPARE(w.EstadoArrastre(), 1);
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activa);
    QCOMPARE(w.EstadoArrastre(), 1);
    QTest::mouseMove(ventana, enVentana(4, 4));
    QTest::mouseRelease(ventana, Qt::LeftButton, {}, enVentana(4, 4));  // Thursday, 4
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(3, 3));
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());

    // A press whose release never reached the grid leaves a drag armed with no button
    // held (the event goes to the grid alone, not through the window system).
    const QPointF punto = Centro(g, 4, 4);
    QMouseEvent pulsa(QEvent::MouseButtonPress, punto, g->viewport()->mapToGlobal(punto),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &pulsa);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    QCOMPARE(w.EstadoArrastre(), 1);
    QApplication::sendEvent(&w, &activa);
    QCOMPARE(w.EstadoArrastre(), 0);
  }

  void cortarYPegarDesdeElMenu() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TRejillaHorario* g = w.Rejilla();
    g->PonCelda(1, 1);
    QMenu* menu = w.PopupMenuSol();
    QVERIFY(menu);
    w.PopupMenuSolPopup();
    auto accion = [menu](const char* n) {
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(n)) return a;
      return static_cast<QAction*>(nullptr);
    };
    QVERIFY(accion("MQuitar")->isEnabled());
    accion("MQuitar")->trigger();
    QCOMPARE(Sesiones[pieza_].Posicion, -1);
    g->PonCelda(5, 2);  // Friday, hour 2
    accion("MPoner")->trigger();
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(4, 1));
    accion("MFijar")->trigger();
    QCOMPARE(int(Sesiones[pieza_].Indicadores), int(IndFijada));
    SolucionEnMemoria = false;
    w.PopupMenuSolPopup();
    QVERIFY(!accion("MQuitar")->isEnabled());
    QVERIFY(accion("MCopiar")->isEnabled());
    QVERIFY(accion("MAsistenteMoverGenerar2")->isEnabled());
  }

  // The shortcuts the pop-up menu shows work from the grid with the menu closed.
  void atajosDelMenuDesdeLaRejilla() {
    TMarcoSoluc w(0);
    w.resize(900, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TRejillaHorario* g = w.Rejilla();
    g->setFocus();
    g->PonCelda(1, 1);
    QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Sesiones[pieza_].Posicion, -1);
    g->PonCelda(5, 2);  // Friday, hour 2
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(4, 1));
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(int(Sesiones[pieza_].Indicadores), int(IndFijada));
    QTest::keyClick(g, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(int(Sesiones[pieza_].Indicadores), int(IndMarcada));
    // Without a solution in memory only the items the menu would enable answer.
    SolucionEnMemoria = false;
    QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Sesiones[pieza_].Posicion, Slot(4, 1));
    SolucionEnMemoria = true;
  }

  // "Poner desplazadas (&Generar)" after a paste, a drag or a permutation: the free text
  // under the cell where the generator put the displaced session back is cleared too.
  void textosLibresSeLimpianTrasPonerDesplazadas() {
    enum Orden { Pegar, Arrastrar, Permutar };
    for (Orden orden : {Pegar, Arrastrar, Permutar}) {
      Escuela();
      servicios_.modos.clear();
      const int mat = Sesiones[pieza_].NomAsig;
      // Tuesday, hour 1 of 1A: the session a move there displaces.
      const int tercera = Colocada(LineaDirecta(mat, g1_, luis_, Aula("A3")), Slot(1, 0));
      TTextoLibre& texto = TextosLibres[0];
      LimpiaTextoLibre(texto);
      texto.Posicion = static_cast<int16_t>(Slot(3, 3));
      texto.Grupo = Grupos[g1_].id;
      plat::setField(texto.Lineas[0], "Reuni\xF3n");
      // The generator puts the displaced session back over the free text.
      servicios_.generador = [tercera] { ColocaBloqueEntero(tercera, Slot(3, 3)); };
      TMarcoSoluc w(0);
      w.resize(900, 600);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      TRejillaHorario* g = w.Rejilla();
      AlAbrirse<TFormInforme>(
          [](TFormInforme* f) { f->findChild<QPushButton*>("BPonerDesplazadas")->click(); });
      if (orden == Pegar) {
        g->PonCelda(1, 1);
        w.MCopiarClick();
        g->PonCelda(2, 1);  // Tuesday, hour 1: the line's other session goes there
        w.MPonerClick();
      } else if (orden == Arrastrar) {
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, 1, 1));
        QTest::mouseMove(g->viewport(), Centro(g, 2, 1));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, 2, 1));
      } else {
        // ANA's session rotates into Tuesday, hour 1, where 1A has the session that
        // gives way; 1B's session there goes to Monday.
        const int b = Colocada(LineaDirecta(mat, g2_, ana_, Aula("A4")), Slot(1, 0));
        MarcaPermutacion(pieza_, Slot(0, 0));
        MarcaPermutacion(b, Slot(1, 0));
        g->PonCelda(1, 1);
        AlAbrirse<TFormPermutar>(
            [](TFormPermutar* f) { f->findChild<QPushButton*>("BPermutar")->click(); });
        w.MPermutarClick();
      }
      QCOMPARE(servicios_.modos, std::vector<std::string>({"PonerDesplazadas"}));
      QCOMPARE(Sesiones[tercera].Posicion, Slot(3, 3));
      QCOMPARE(int(texto.Posicion), -1);
      QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
      servicios_.generador = nullptr;
    }
  }

  void botonesDelInforme() {
    struct Caso {
      const char* boton;
      int resultado;
    };
    for (const Caso& k : {Caso{"BPoner", 1}, Caso{"BNoPoner", 2}, Caso{"BPonerDesplazadas", 6}}) {
      // A displaced session in the working row, so that "Poner desplazadas" is enabled.
      BorraCombinaciones(1);
      Combinaciones[FilaTrabajo].Movimientos[0] = {otra_, -1, Slot(2, 2)};
      Combinaciones[FilaTrabajo].Cuenta = 1;
      InformeImposible = 0;
      TInformeVentana informe(
          [](TFormInforme& f) { QCOMPARE(f.windowTitle(), QStringLiteral("Informe")); });
      informe.AnadeLinea("Para poner MAT");
      QString leido;
      QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormInforme*>(QApplication::activeModalWidget());
        QVERIFY(f);
        leido = f->findChild<QListWidget*>("ListBox")->item(0)->text();
        QVERIFY(f->findChild<QPushButton*>("BPonerDesplazadas")->isEnabled());
        f->findChild<QPushButton*>(k.boton)->click();
      });
      QCOMPARE(informe.Muestra(), k.resultado);
      QCOMPARE(leido, QStringLiteral("Para poner MAT"));
    }
    // Impossible: only "No poner" and "Salvar estado" remain.
    InformeImposible = 1;
    TFormInforme f;
    f.show();
    QVERIFY(!f.findChild<QPushButton*>("BPoner")->isEnabled());
    QVERIFY(!f.findChild<QPushButton*>("BVerCambios")->isEnabled());
    QVERIFY(!f.findChild<QPushButton*>("BPonerDesplazadas")->isEnabled());
    QVERIFY(f.findChild<QPushButton*>("BNoPoner")->isEnabled());
    InformeImposible = 0;
  }

  void eleccionDeAula() {
    TFormSelecAula f;
    QVERIFY(f.CBCualquiera->isChecked());
    QVERIFY(f.CBAula->isHidden());
    f.Prepara({"El aula A1 est\xE1 ocupada.",
               "Puede intentar poner MAT en una de las siguientes:\nA2, B1, ",
               {"A2", "B1"},
               false});
    QCOMPARE(f.labAulaActual->text(), QString::fromUtf8("El aula A1 está ocupada."));
    f.CBCualquiera->click();
    QVERIFY(!f.CBAula->isHidden());
    f.CBAula->setCurrentIndex(1);
    const TRespuestaAula r = f.Respuesta(1);
    QCOMPARE(QString::fromStdString(r.Aula), QStringLiteral("B1"));
    QVERIFY(!r.Cualquiera);
    QCOMPARE(r.Resultado, ResultadoOK);

    TFormSelecAula solo;
    solo.Prepara({"", "A esa hora, no hay aula disponible para la asignatura MAT", {}, true});
    QVERIFY(solo.BOK->isHidden());
    QVERIFY(!solo.BCancelar->isHidden());
    solo.CBCualquiera->setChecked(false);
    QVERIFY(solo.CBAula->isHidden());

    TSelectorAulaVentana selector;
    PulsaEnDialogo("BOK");
    const TRespuestaAula elegida = selector.Selecciona({"x", "y", {"A2"}, false});
    QCOMPARE(elegida.Resultado, ResultadoOK);
    QVERIFY(elegida.Cualquiera);
  }

  // Unchecking "Cualquiera de las disponibles." shows the room list below a long list of
  // rooms: the dialog grows so that every line shows whole and nothing overlaps; checking
  // it again gives the room back.
  void eleccionDeAulaCreceConLaLista() {
    TPeticionAula p;
    p.AulaActual = "El aula LAB est\xE1 ocupada.";
    p.AulasDisp = "Puede intentar poner MUS en una de las siguientes:\n";
    for (int i = 1; i <= 60; ++i) {
      char a[8];
      std::snprintf(a, sizeof a, "A%02d", i);
      p.Aulas.push_back(a);
      p.AulasDisp += std::string(a) + ", ";
    }
    TFormSelecAula f;
    f.Prepara(p);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto completo = [&f]() -> QString {
      const QList<QWidget*> ws = {f.labAulaActual, f.labAulasDisp, f.CBCualquiera,
                                  f.LCualquiera,   f.LEscriba,     f.LAula,
                                  f.CBAula,        f.BOK,          f.BCancelar};
      for (QWidget* w : ws) {
        if (w->isHidden()) continue;
        if (!f.rect().contains(w->geometry())) return w->objectName() + " fuera";
        for (QWidget* o : ws)
          if (o != w && !o->isHidden() && o->geometry().intersects(w->geometry()))
            return w->objectName() + " sobre " + o->objectName();
      }
      QLabel* l = f.labAulasDisp;
      if (l->height() < l->heightForWidth(l->width())) return QStringLiteral("lista cortada");
      return {};
    };
    QCOMPARE(completo(), QString());
    const int alto = f.height();
    QTest::mouseClick(f.CBCualquiera, Qt::LeftButton);
    QVERIFY(!f.CBAula->isHidden());
    QApplication::processEvents();
    QCOMPARE(completo(), QString());
    QVERIFY(f.height() > alto);
    QTest::mouseClick(f.CBCualquiera, Qt::LeftButton);
    QVERIFY(f.CBAula->isHidden());
    QApplication::processEvents();
    QCOMPARE(completo(), QString());
    QCOMPARE(f.height(), alto);
  }

  void dialogosPermutarEIntercambiar() {
    struct Caso {
      const char* boton;
      int resultado;
    };
    for (const Caso& k :
         {Caso{"BMarcar", 6}, Caso{"BPermutar", 1}, Caso{"BLimpiar", 7}, Caso{"BCerrar", 2}}) {
      TFormPermutar f;
      PulsaEnDialogo(k.boton);
      QCOMPARE(f.exec(), k.resultado);
    }
    TFormIntercambiar f;
    f.PonEntidad(Profesores, ana_);
    f.show();
    QCOMPARE(f.PageControl->currentIndex(), 1);
    QCOMPARE(f.Profes->currentText(), QStringLiteral("ANA"));
    QCOMPARE(f.Grupos->currentText(), QStringLiteral("*"));
    f.EdDia1->setValue(0);
    f.EdHora1->setValue(1);
    f.EdDia2->setValue(0);
    f.EdHora2->setValue(4);
    const TDatosIntercambio d = f.Datos();
    QCOMPARE(d.Dia1, -1);
    QCOMPARE(d.Hora1, 0);
    QCOMPARE(d.Hora2, 3);
    QCOMPARE(QString::fromStdString(d.Profesor), QStringLiteral("ANA"));
  }

  // Two sessions listed; only "Permutar" rotates them: Escape and "Cerrar" leave the
  // sessions, the list and the modified flag as they were.
  void permutarSoloConSuBoton() {
    struct Caso {
      const char* boton;  // nullptr: Escape
      bool rota;
    };
    for (const Caso& k : {Caso{nullptr, false}, Caso{"BCerrar", false}, Caso{"BPermutar", true}}) {
      Escuela();
      TMarcoSoluc w(0);
      w.resize(900, 600);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      MarcaPermutacion(pieza_, Slot(0, 0));
      MarcaPermutacion(otra_, Slot(2, 2));
      SolucionModificada = false;
      w.Rejilla()->PonCelda(1, 1);
      QTimer::singleShot(0, [&k] {
        auto* d = qobject_cast<TFormPermutar*>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (k.boton)
          d->findChild<QPushButton*>(k.boton)->click();
        else
          QTest::keyClick(d, Qt::Key_Escape);
      });
      w.MPermutarClick();
      QCOMPARE(Sesiones[pieza_].Posicion, k.rota ? Slot(2, 2) : Slot(0, 0));
      QCOMPARE(Sesiones[otra_].Posicion, k.rota ? Slot(0, 0) : Slot(2, 2));
      QCOMPARE(ListaPermutacion[1].Sesion, k.rota ? -1 : pieza_);
      QCOMPARE(bool(SolucionModificada), k.rota);
    }
  }

  void colores() {
    TFormColor f;
    f.ColorFondo = 0x2020FF;  // ff2020 as stored
    f.ColorFuente = 0;
    f.EstiloFondo = 3;
    f.show();
    QCOMPARE(f.ComboBoxEstilo->count(), 8);
    QCOMPARE(f.ComboBoxEstilo->currentIndex(), 3);
    QCOMPARE(f.ComboBoxEstilo->itemText(0), QString::fromUtf8("Sólido"));
    QVERIFY(f.fcColorListFondo->currentItem());
    QCOMPARE(f.fcColorListFondo->currentItem()->text(), QStringLiteral("ff2020"));
    QCOMPARE(f.fcColorListFondo->count(), 52);
    // The colour selected is the colour taken; the double click takes it too.
    f.fcColorListFondo->setCurrentRow(26 + 6);  // 00ff00
    QCOMPARE(f.ColorFondo, 0x00FF00);
    f.fcColorListFondo->setCurrentRow(0);
    f.fcColorListFondo->setCurrentRow(26 + 6);
    f.fcColorListFondoDblClick();
    QCOMPARE(f.ColorFondo, 0x00FF00);
    f.ComboBoxEstilo->setCurrentIndex(7);
    QCOMPARE(f.EstiloFondo, 7);
    QCOMPARE(EstiloPincel(7), Qt::DiagCrossPattern);
  }

  // An accepted teachers exchange stores both lines' new teacher in asig.dbf as well.
  void intercambioDeProfesoresGuardaLasLineas() {
    TMarcoSoluc w(0);  // the report while the window exists
    const int otraLinea = Sesiones[otra_].Linea;
    std::strcpy(NomAsigs[0].ABREV, "MAT");
    {
      plat::Cursor asig(DataMod->Database, "asig.DBF");
      QVERIFY(asig.open().ok());
      for (int l : {linea_, otraLinea}) {
        asig.append();
        asig.field("ID").setInt(LineasAsig[l].id);
        asig.field("PROF").setString(l == linea_ ? "ANA" : "LUIS");
        QVERIFY(asig.post().ok());
      }
    }
    DatosIntercambio = TDatosIntercambio{};
    DatosIntercambio.Asig1 = "MAT", DatosIntercambio.Grupo1 = "1A", DatosIntercambio.Prof1 = "ANA";
    DatosIntercambio.Asig2 = "MAT", DatosIntercambio.Grupo2 = "1B", DatosIntercambio.Prof2 = "LUIS";
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, [] {
      if (QWidget* d = QApplication::activeModalWidget())
        if (auto* b = d->findChild<QPushButton*>("BPoner")) b->click();
    });
    vigia.start(50);
    QCOMPARE(IntercambiaProfesores().Resultado, ResultadoPoner);
    QCOMPARE(Sesiones[pieza_].Profesor, luis_);
    plat::Cursor asig(DataMod->Database, "asig.DBF");
    QVERIFY(asig.open().ok());
    QStringList prof;
    for (asig.first(); !asig.eof(); asig.next())
      prof << QString::fromStdString(asig.field("PROF").asString()).trimmed();
    QCOMPARE(prof, QStringList({"LUIS", "ANA"}));
  }

  void portapapeles() {
    TMarcoSoluc w(0);
    TOpcionesPortapapeles o;
    o.Abreviaturas = "ANA";
    const std::string t = w.CopiaPortapapeles(o);
    QVERIFY(t.rfind("KINICIO\t", 0) == 0);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(t));
    QCOMPARE(int(std::count(t.begin(), t.end(), '\r')), 0);
    // Without the selection dialog the commands copy nothing.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    w.CopiaHorarioIndividual();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
  }

  void cleanupTestCase() {
    PonServiciosMarcoSoluc(nullptr);
    LiberaModelo();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }
};

QTEST_MAIN(EdicionHorarioTest)
#include "EdicionHorarioTest.moc"
