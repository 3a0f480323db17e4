// The main window follows the tab the user opens: the solution window's tool buttons show
// only where they act (the timetable buttons on the timetable pages; Editar and Copiar
// also on the reports; none on the comments, where nothing prints); the data window's
// comments print nothing and hide the font boxes; entering the teachers', groups' or rooms'
// tab of the data window brings the solution window to its row again; the solution
// window's navigator gives the keys to the timetable; the session panel with no session
// shows no empty distribution box; a floating solution window closed takes the free
// texts' list to its file. The school saved afterwards is read back.
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

const char* const kBotonesHorario[] = {
    "SpeedButtonQuitar",     "SpeedButtonPoner",        "SpeedButtonFijar",
    "SpeedButtonfijartodo",  "SpeedButtonFijarhorario", "SpeedButtonMarcar",
    "SpeedButtonMarcartodo", "SpeedButtonPermutar",     "SpeedButtonIntercambiar",
    "SpeedButtonConfCelda",  "SpeedButtonCopiaClip"};

bool Visible(TMainForm& m, const char* boton) {
  auto* b = m.PanelSBSoluc->findChild<QToolButton*>(QString::fromLatin1(boton));
  return b && b->isVisibleTo(&m);
}

QAction* Imprimir(TMainForm& m) {
  for (QAction* a : m.MenuDatos->findChildren<QAction*>(QStringLiteral("MImprimir"))) return a;
  return nullptr;
}

// The teacher the solution window shows.
QString ProfesorMostrado(TMarcoSoluc* w) {
  const TEntidad* t = w->TablaEntidad();
  const int i = w->EntidadActual();
  if (t != Profesores || i < 0 || i >= NumProfesores) return {};
  return QString::fromLatin1(t[i].ABREV, static_cast<int>(strnlen(t[i].ABREV, 5)));
}

}  // namespace

class PestanasYBotonesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void losBotonesSiguenALaPagina() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      // A click into the timetable makes the solution window the current one.
      PulsaCelda(Horario(m), 2, 2);
      QTabWidget* h = w->PageControl();
      struct Caso {
        const char* pagina;
        bool horario;  // the timetable buttons show
        bool editar;   // Editar and Copiar show
        bool imprime;
      };
      const Caso casos[] = {
          {"TabProfe", true, true, true},      {"TabComent", false, false, false},
          {"TabGrupos", true, true, true},     {"TabSinColocar", false, true, true},
          {"TabComent", false, false, false},  {"TabOtros", false, true, true},
          {"TabColocadas", false, true, true}, {"TabAula", true, true, true},
      };
      for (const Caso& c : casos) {
        ClicPestana(h, h->findChild<QWidget*>(QString::fromLatin1(c.pagina)));
        QCOMPARE(h->currentWidget()->objectName(), QString::fromLatin1(c.pagina));
        QVERIFY(m.PanelSBSoluc->isVisibleTo(&m));
        for (const char* b : kBotonesHorario) QVERIFY2(Visible(m, b) == c.horario, c.pagina);
        for (const char* b : {"SpeedButtonEditar", "SpeedButtonCopiar"})
          QVERIFY2(Visible(m, b) == c.editar, c.pagina);
        QVERIFY2(m.SpeedButton9->isEnabled() == c.imprime, c.pagina);
        QVERIFY2(Imprimir(m) && Imprimir(m)->isEnabled() == c.imprime, c.pagina);
      }

      // The data window's comments: no printing, no font boxes; another tab brings them back.
      ClicPestana(d->PageControl, d->TabComent);
      Activa(d->MemoComent);
      QTest::mouseClick(d->MemoComent->viewport(), Qt::LeftButton);
      QVERIFY(m.PanelSBDatos->isVisibleTo(&m));
      QVERIFY(!m.SpeedButton9->isEnabled());
      QVERIFY(!Imprimir(m)->isEnabled());
      QVERIFY(!m.OvcFontComboBox->isVisibleTo(&m));
      QVERIFY(!m.OvcComboSizeFontBox->isVisibleTo(&m));
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY(m.PanelSBDatos->isVisibleTo(&m));
      QVERIFY(m.SpeedButton9->isEnabled());
      QVERIFY(Imprimir(m)->isEnabled());
      QVERIFY(m.OvcFontComboBox->isVisibleTo(&m));
      QVERIFY(m.OvcComboSizeFontBox->isVisibleTo(&m));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // With Sincro on: a teacher clicked in the data window, the solution window moved to
  // another with its navigator (the keys then go to its timetable), the groups' tab and
  // back: the solution window shows the teacher of the data window again.
  void laSolucionVuelveALaFilaDeLaPestana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      if (!m.CBSincro->isChecked()) QTest::mouseClick(m.CBSincro, Qt::LeftButton);
      QVERIFY(m.CBSincro->isChecked());
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(),
                  w->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));

      ClicPestana(d->PageControl, d->TabProfes);
      const int fila = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("RE03"));
      QVERIFY(fila >= 0);
      ClicCelda(d->DBGridProf, fila, "ABREV");
      QCOMPARE(ProfesorMostrado(w), QStringLiteral("RE03"));

      ClicPestana(d->PageControl, d->TabGrupos);
      auto* siguiente = w->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfNext"));
      QVERIFY(siguiente && siguiente->isVisible());
      QTest::mouseClick(siguiente, Qt::LeftButton);
      QApplication::processEvents();
      const QString otro = ProfesorMostrado(w);
      QVERIFY(!otro.isEmpty() && otro != QStringLiteral("RE03"));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Rejilla()));

      ClicPestana(d->PageControl, d->TabProfes);
      QCOMPARE(ProfesorMostrado(w), QStringLiteral("RE03"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // "Otra combinación" on connection 010 a few times, the tab left and entered again: the
  // enumeration starts afresh from the arrangement shown, so that clicking on until none
  // is left gives again the arrangements seen before leaving.
  void otraCombinacionEmpiezaAlVolverALaPestana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    constexpr int n = 10;
    auto rejilla = [] {
      std::vector<std::vector<int32_t>> v;
      for (int f = 0; f < Conexiones[n].Filas; ++f) {
        v.emplace_back();
        for (int k = 0; k < Conexiones[n].Columnas; ++k)
          v.back().push_back(CeldaConexion(n, f, k)->Linea);
      }
      return v;
    };
    std::vector<std::vector<int32_t>> guardada;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      auto eligeConexion = [d] {
        ClicPestana(d->PageControl, d->TabConex);
        RejillaDatos* g = d->DBGridListaConex;
        QVERIFY(ClicFilaNumero(g, QStringLiteral("ABREV"), n));
        QVERIFY(FormDistriConex);
        QCOMPARE(FormDistriConex->Estado().ConexionMostrada, n);
      };
      eligeConexion();
      QCOMPARE(Conexiones[n].Tipo, 1);
      bool colocada = false;
      for (int f = 0; f < Conexiones[n].Filas; ++f)
        for (int k = 0; k < Conexiones[n].Columnas; ++k)
          colocada = colocada || CeldaConexion(n, f, k)->Posicion >= 0;
      if (colocada) Responde(QMessageBox::Yes);
      QTest::mouseClick(FormDistriConex->BActDistribSes, Qt::LeftButton);
      QApplication::processEvents();
      std::set<std::vector<std::vector<int32_t>>> antes{rejilla()};
      for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(FormDistriConex->BOtra, Qt::LeftButton);
        antes.insert(rejilla());
      }
      QCOMPARE(antes.size(), std::size_t{4});
      const auto dejada = rejilla();
      ClicPestana(d->PageControl, d->TabGrupos);
      eligeConexion();
      QVERIFY(rejilla() == dejada);
      int repetidas = 0, clics = 0;
      for (; clics < 400; ++clics) {
        const auto previa = rejilla();
        QTest::mouseClick(FormDistriConex->BOtra, Qt::LeftButton);
        if (rejilla() == previa) break;  // none left
        if (antes.contains(rejilla())) ++repetidas;
      }
      QVERIFY(clics < 400);
      QVERIFY2(repetidas > 0, qPrintable(QString::number(clics)));
      guardada = rejilla();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(rejilla() == guardada);
  }

  // A floating solution window closed by the user takes the free texts' list to its file
  // (the list is opened again by whoever reads it next).
  void laVentanaCerradaCierraLaListaDeTextos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      p.Orden("MMarcoSoluciones");
      QPointer<TMarcoSoluc> flotante = ListaMarcoSoluc[1];
      QVERIFY(flotante && flotante->isWindow());
      QVERIFY(DataMod->TablaTextosCelda.isOpen());
      QVERIFY(flotante->close());
      QVERIFY(Espera([&flotante] { return flotante.isNull(); }, 2000));
      QVERIFY(!DataMod->TablaTextosCelda.isOpen());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // A cell without a session: the panel shows no distribution grid and no empty box in
  // its place; a cell with one shows it.
  void panelSinSesionSinCajaVacia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(AbreConHorario(p, archivo, true));
      TRejillaHorario* g = Horario(m);
      bool vacia = false, llena = false;
      const int filas = std::min(g->Geometria().NumFilas, 9);
      const int columnas = std::min(g->Geometria().NumColumnas, 6);
      for (int fila = 1; fila < filas && !(vacia && llena); ++fila)
        for (int col = 1; col < columnas && !(vacia && llena); ++col) {
          PulsaCelda(g, col, fila);
          QApplication::processEvents();
          TFormInfoSesion* f = FormInfoSesion;
          QVERIFY(f && f->isVisible());
          auto* caja = f->findChild<QWidget*>(QStringLiteral("CajaDGConex"));
          QVERIFY(caja);
          if (SesionActual < 0) {
            vacia = true;
            QVERIFY2(!caja->isVisible(), qPrintable(QStringLiteral("%1,%2").arg(col).arg(fila)));
          } else if (f->DGConex->isVisibleTo(f)) {
            llena = true;
            QVERIFY(caja->isVisible());
          }
        }
      QVERIFY(vacia && llena);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(PestanasYBotonesTest)
#include "PestanasYBotonesTest.moc"
