// Windows of the application shell: the main window at start and in its three layouts
// (the example school opened from the recent files, after one generation, with the
// program's own data and solution windows), at a small screen's size with its side splitter
// at its narrowest and on "Resumen de pref.", the general parameters dialog and the about
// box; both menu bars with every menu opened, and the shell's dialogs.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormParaGen.h"
#include "galeria/Galeria.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TFormAcercade.h"
#include "shell/forms/TFormAsistenteEntrarDatos.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TFormCambioIdioma.h"
#include "shell/forms/TFormCambioIdioma2.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "support/RaizFuentes.h"

namespace {

std::unique_ptr<QWidget> Principal(int layout) {
  // The school the gallery holds, opened again through the main window as the user does.
  const std::string escuela = plat::fieldString(RutaDatos);
  TFabricasVentanas f;
  InstalaVentanasPrograma(f);
  auto w = std::make_unique<TMainForm>(std::move(f), false);
  w->resize(1220, 700);
  if (layout > 0) {
    if (::MHistClick(*w, escuela) != 1) return nullptr;
    // A timetable to show: one generation, then a solution window made over it.
    GeneraSinVentana(ModoPonerTodas, 1u);
    w->CierraSoluciones();
    w->AbreMarcoSoluc();
    TMainForm* p = w.get();
    // Sizes are given once the window has its own size; the user presses the layout
    // button of a window already active (its activation gives the data window the focus).
    QTimer::singleShot(0, p, [p, layout] {
      p->activateWindow();
      QApplication::processEvents();
      p->Layout(layout);
    });
  }
  return w;
}

// The main window at the size it has maximised on a small screen (1366 x 768, less its
// title bar), over the example school with a timetable, in its default layout; `haz` acts
// on it once it has that size, as the user does.
std::unique_ptr<QWidget> PrincipalPequena(std::function<void(TMainForm*)> haz) {
  const std::string escuela = plat::fieldString(RutaDatos);
  TFabricasVentanas f;
  InstalaVentanasPrograma(f);
  auto w = std::make_unique<TMainForm>(std::move(f), false);
  w->resize(1366, 742);
  if (::MHistClick(*w, escuela) != 1) return nullptr;
  GeneraSinVentana(ModoPonerTodas, 1u);
  w->CierraSoluciones();
  w->AbreMarcoSoluc();
  TMainForm* p = w.get();
  QTimer::singleShot(0, p, [p, haz] {
    p->activateWindow();
    QApplication::processEvents();
    haz(p);
    QApplication::processEvents();
  });
  return w;
}

TMarcoDatos* Datos(TMainForm* p) {
  return qobject_cast<TMarcoDatos*>(p->MarcoDatos.data());
}

}  // namespace

GALERIA_VENTANA(PrincipalInicio, "principal_inicio") {
  return Principal(0);
}
GALERIA_VENTANA(PrincipalLayout1, "principal_layout1_datos_y_solucion") {
  return Principal(1);
}
GALERIA_VENTANA(PrincipalLayout2, "principal_layout2_solo_datos") {
  return Principal(2);
}
GALERIA_VENTANA(PrincipalLayout3, "principal_layout3_solo_solucion") {
  return Principal(3);
}
// The side splitter dragged with the mouse as far left as it goes, on the teachers' page:
// the data and solution windows keep every tab and button in sight.
GALERIA_VENTANA(PrincipalDivisionEstrecha, "principal_1366_division_mas_estrecha") {
  return PrincipalPequena([](TMainForm* p) {
    TMarcoDatos* d = Datos(p);
    if (!d) return;
    d->PageControl->setCurrentWidget(d->TabProfes);
    QApplication::processEvents();
    QSplitterHandle* asa = p->SplitVert->handle(1);
    const QPoint desde = asa->rect().center();
    const QPoint origen = asa->mapToGlobal(QPoint(0, 0));
    for (const auto& [tipo, x, boton, botones] :
         {std::tuple{QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseMove, -2000, Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, -2000, Qt::LeftButton,
                     Qt::MouseButtons(Qt::NoButton)}}) {
      const QPoint punto = origen + desde + QPoint(x, 0);
      QMouseEvent e(tipo, asa->mapFromGlobal(punto), punto, boton, botones, Qt::NoModifier);
      QApplication::sendEvent(asa, &e);
    }
  });
}
// "Resumen de pref." counting the teachers in the default layout: every hour and day.
GALERIA_VENTANA(PrincipalResumenPref, "principal_1366_resumen_pref") {
  return PrincipalPequena([](TMainForm* p) {
    TMarcoDatos* d = Datos(p);
    if (!d) return;
    d->PageControl->setCurrentWidget(d->TabResPref);
    QApplication::processEvents();
    d->PaginaResPref->BPrefProf->click();
  });
}
GALERIA_VENTANA(ParaGen, "principal_parametros_generales") {
  return std::make_unique<TFormParaGen>();
}
GALERIA_VENTANA(Acercade, "principal_acerca_de") {
  return std::make_unique<TFormAcercade>();
}

namespace {

QLabel* Sustituto(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(QString::fromUtf8(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setStyleSheet(QStringLiteral("QLabel { background: #FFFFF0; color: #606060; }"));
  return l;
}

// Every menu of a menu bar opened, side by side: each top-level menu and each submenu
// as a panel holding the main window's own items (their captions, keys and states).
std::unique_ptr<QWidget> MenusAbiertos(bool datos) {
  auto holder = std::make_unique<QWidget>();
  holder->setWindowTitle(QString::fromLatin1(datos ? "Men\xFAs de datos" : "Men\xFAs de inicio"));
  holder->setProperty("tavimeroSinTraducir", true);
  auto* fila = new QHBoxLayout(holder.get());
  fila->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  TFabricasVentanas f;
  f.MarcoDatos = [](TMainForm& p, int) { return Sustituto(&p, "MarcoDatos", "ventana de datos"); };
  auto* principal = new TMainForm(std::move(f), false);
  principal->setParent(holder.get(), Qt::Window);
  principal->hide();
  if (datos) principal->AbreMarcoDatos(0);
  QMenuBar* barra = datos ? principal->MenuDatos : principal->MenuInicio;
  std::function<void(QMenu*)> panel = [&](QMenu* original) {
    auto* m = new QMenu(holder.get());
    m->setWindowFlags(Qt::Widget);
    m->setTitle(original->title());
    m->addActions(original->actions());
    m->setFixedSize(m->sizeHint());
    auto* columna = new QVBoxLayout;
    auto* titulo = new QLabel(original->title().remove(QLatin1Char('&')), holder.get());
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    columna->addWidget(titulo);
    columna->addWidget(m);
    columna->addStretch();
    fila->addLayout(columna);
    for (QAction* a : original->actions())
      if (a->menu()) panel(a->menu());
  };
  for (QAction* a : barra->actions())
    if (a->menu()) panel(a->menu());
  return holder;
}

}  // namespace

GALERIA_VENTANA(PrincipalMenusInicio, "principal_menus_inicio") {
  return MenusAbiertos(false);
}
GALERIA_VENTANA(PrincipalMenusDatos, "principal_menus_datos") {
  return MenusAbiertos(true);
}
GALERIA_VENTANA(CambioTextos, "principal_cambio_textos_horarios") {
  return std::make_unique<TFormCambioIdioma>();
}
GALERIA_VENTANA(CambioIdioma2, "principal_cambio_idioma") {
  // The shipped language file in the program folder, as the program is installed: the
  // language list and the sections come from it.
  std::error_code ec;
  std::filesystem::copy_file(testing_support::raizFuentes() / "data" / "Castellano.IDI",
                             plat::programFolder() / "Castellano.IDI",
                             std::filesystem::copy_options::skip_existing, ec);
  plat::setField(NombreIdioma, "Castellano");
  auto w = std::make_unique<TFormCambioIdioma2>();
  w->setWindowState(Qt::WindowNoState);
  w->resize(900, 520);
  w->ComboBoxSecciones->setCurrentText(QStringLiteral("Menu"));
  return w;
}
GALERIA_VENTANA(AsistenteEntrarDatos, "principal_asistente_entrada_datos") {
  return std::make_unique<TFormAsistenteEntrarDatos>(nullptr);
}
GALERIA_VENTANA(Ayuda, "principal_ayuda") {
  auto w = std::make_unique<TFormAyuda>();
  w->Navegador->setSource(
      QUrl::fromLocalFile(QString::fromStdString(
          (testing_support::raizFuentes() / "data" / "help" / "indice.html").string())));
  return w;
}
