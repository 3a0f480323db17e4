// The side panel and the focus around the timetable in the assembled program: a press on a
// timetable cell and "Ver solo Solución" show the session information panel (not the data
// window's side window); the session editor closed with Escape gives the focus back to the
// timetable, whose keys and shortcuts go on working; the data window keeps the tab the user
// was on through the general parameters' OK; "&Disgregar" in the panel says at once that the
// session is split.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The side window the info panel shows.
QWidget* Lateral() {
  QApplication::processEvents();
  return VentanaLateralVisible();
}

}  // namespace

class PanelSesionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A press on a timetable cell, and "Ver solo Solución", while the data window shows its
  // colour sample: the session information panel takes the info panel.
  void unaCeldaMuestraElPanelDeSesion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    TMarcoDatos* d = AbreConHorario(p, archivo);
    QVERIFY(d);
    auto muestraColores = [d] {
      ClicPestana(d->PageControl, d->TabProfes);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(FormColorNomAsg);
      QCOMPARE(Lateral(), static_cast<QWidget*>(FormColorNomAsg));
    };
    muestraColores();

    PulsaCelda(Horario(p.Principal()), 2, 2);
    QVERIFY(FormInfoSesion);
    QCOMPARE(Lateral(), static_cast<QWidget*>(FormInfoSesion));
    QVERIFY(FormColorNomAsg->isHidden());
    QVERIFY(FormInfoSesion->isVisible());
    QVERIFY(m.PanelInfo->width() > 0);

    // "Ver solo Solución" from the tool bar, and "Ver solo Datos" back.
    muestraColores();
    QTest::mouseClick(m.SBLayout3, Qt::LeftButton);
    QCOMPARE(Lateral(), static_cast<QWidget*>(FormInfoSesion));
    QVERIFY(FormInfoSesion->isVisible());
    QVERIFY(m.PanelInfo->width() > 0);
    QTest::mouseClick(m.SBLayout2, Qt::LeftButton);
    QCOMPARE(Lateral(), static_cast<QWidget*>(FormColorNomAsg));

    // Nothing of the data changed: the school saved and read back is the example's.
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The session editor opened with Ctrl+E on a cell and closed with Escape: the focus is
  // back on the timetable, where the arrows move the cell and Ctrl+I opens the exchange.
  void elEditorDevuelveElFocoALaCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    TRejillaHorario* g = Horario(p.Principal());
    PulsaCelda(g, 2, 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
    bool editor = false;
    AlAbrirse<TFormEditarSesion1>([&editor](TFormEditarSesion1* f) {
      editor = true;
      QTest::keyClick(f, Qt::Key_Escape);
    });
    QTest::keyClick(g, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
    QVERIFY(editor);
    // The focus the main window gives back when it is active again (the window manager
    // activates it once the editor has gone; the offscreen platform is told).
    QCOMPARE(p.Principal().focusWidget(), static_cast<QWidget*>(g));
    p.Principal().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.Principal()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));

    // Right moves the timetable's cell (not the info panel's tab), which keeps the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(g->Col(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));

    bool intercambio = false;
    AlAbrirse<TFormIntercambiar>([&intercambio](TFormIntercambiar* f) {
      intercambio = true;
      f->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
    QVERIFY(intercambio);

    // The school saved comes back whole.
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The session editor opened from a row of a session list (a double click) and closed with
  // "&Cerrar": the panel still shows the row's session beside the windows, which keep their
  // widths.
  void elEditorDeUnaListaDejaElPanel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(AbreConHorario(p, archivo, true));
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    int listas = 0;
    for (const char* clave : {"sincolocar", "colocadas"}) {
      const int pagina = std::string(clave) == "sincolocar" ? 6 : 7;
      ClicPestana(w->PageControl(), w->PageControl()->widget(pagina));
      QTableView* v = w->VistaInforme(clave);
      QVERIFY(v);
      if (v->model()->rowCount() == 0) continue;
      ++listas;
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      const int datos = m.PanelDat->width(), soluc = m.PanelSol->width();
      const int info = m.PanelInfo->width();
      QVERIFY(info > 0);
      bool editor = false;
      AlAbrirse<TFormEditarSesion1>([&editor](TFormEditarSesion1* f) {
        editor = true;
        QTest::mouseClick(f->BCerrar, Qt::LeftButton);
      });
      const QRect fila = v->visualRect(v->model()->index(0, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, fila.center());
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, fila.center());
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QVERIFY(editor);
      m.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&m));
      QApplication::processEvents();
      QVERIFY2(FormInfoSesion->isVisible(), clave);
      QCOMPARE(m.PanelInfo->width(), info);
      QCOMPARE(m.PanelDat->width(), datos);
      QCOMPARE(m.PanelSol->width(), soluc);
    }
    QVERIFY(listas > 0);

    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // A line's two one-hour sessions typed as one of two hours in Asignaturas, saved and
  // placed with "Poner > Sesiones no colocadas"; its cell pressed in the teacher's timetable
  // and "&Disgregar" in the panel: the panel says at once that the session is split, of one
  // hour, and offers no further split. The saved school keeps the line's pieces split.
  void elPanelDiceAlMomentoQueLaSesionSeDisgrego() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t id = Ninguno;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* lineas = d->DBGridAsig;
      const int f = Fila(lineas, QStringLiteral("SESI"), QStringLiteral("11"));
      QVERIFY(f >= 0);
      id = IdDeFila(lineas, f);
      EscribeCelda(lineas, f, QStringLiteral("SESI"), QStringLiteral("2"));
      {
        RespondeSiempre respuestas;  // what the rebuild took out
        p.Orden("MSalvarDatos");
      }
      QStringList textos;
      const FinGeneracion fin = Genera(p, &textos, 120000, {}, "MPonerNoColocadas");
      QVERIFY2(fin == FinGeneracion::Terminada || fin == FinGeneracion::Parada, toString(fin));
      int pieza = -1;
      for (int i = 0; i <= UltimaSesion && pieza < 0; ++i)
        if (EsIndiceValido(Sesiones[i].Linea, MaxLineasAsig) &&
            LineaAsig(Sesiones[i].Linea)->id == id && Sesiones[i].NumPieza == 0 &&
            Sesiones[i].Posicion >= 0)
          pieza = i;
      QVERIFY2(pieza >= 0, "the session of two hours was not placed");
      QCOMPARE(int(Sesiones[pieza].NumPiezas), 2);

      // The teacher's timetable, through the navigator, and the session's cell.
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->widget(0));
      auto* primero = w->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfFirst"));
      auto* siguiente = w->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfNext"));
      QVERIFY(primero && siguiente);
      Activa(primero);
      QTest::mouseClick(primero, Qt::LeftButton);
      for (int k = 0; k < NumProfesores && w->EntidadActual() != Sesiones[pieza].Profesor; ++k)
        QTest::mouseClick(siguiente, Qt::LeftButton);
      QCOMPARE(w->EntidadActual(), Sesiones[pieza].Profesor);
      const int posicion = Sesiones[pieza].Posicion;
      PulsaCelda(w->Rejilla(), posicion / (2 * NumHoras) + 1, posicion % (2 * NumHoras) / 2 + 1);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      QCOMPARE(FormInfoSesion->PiezaMostrada(), pieza);
      QVERIFY(FormInfoSesion->BDisgregar->isEnabled());
      QVERIFY(!FormInfoSesion->labses->text().startsWith(
          QString::fromUtf8("Sesión actual disgregada")));
      QTest::mouseClick(FormInfoSesion->BDisgregar, Qt::LeftButton);
      const QString duracion = FormInfoSesion->labses->text();
      QVERIFY2(duracion.startsWith(QString::fromUtf8("Sesión actual disgregada")) &&
                   duracion.endsWith(QLatin1String(" 1")),
               qPrintable(duracion));
      QVERIFY(!FormInfoSesion->BDisgregar->isEnabled());
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int partidas = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (!EsIndiceValido(s.Linea, MaxLineasAsig) || LineaAsig(s.Linea)->id != id) continue;
      QVERIFY(s.Partida && s.Siguiente == i);
      ++partidas;
    }
    QCOMPARE(partidas, 2);
  }

  // The general parameters' OK makes the windows anew: the data window comes back on the
  // user's tab; the new hours are saved.
  void losParametrosGeneralesDejanLaPestana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      const int departamentos = DataMod->TablaDepart.tableRecordCount();
      QVERIFY(departamentos > 1);
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
        f->EdHoras->setValue(7);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(NumHoras, 7);
      TMarcoDatos* nueva = p.Datos();
      QVERIFY(nueva);
      QCOMPARE(nueva->PageControl->currentWidget(), static_cast<QWidget*>(nueva->TabAsig));
      // The departments the teachers name are still listed on their tab.
      ClicPestana(nueva->PageControl, nueva->TabDepart);
      QCOMPARE(DataMod->TablaDepart.tableRecordCount(), departamentos);
      QVERIFY(DatosModificados);
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(NumHoras, 7);
  }
};

ESCENARIO_MAIN(PanelSesionTest)
#include "PanelSesionTest.moc"
