// The main window's menus, tool bar and the one table that routes every command to the
// window that does it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include "engine/ModosGeneracion.h"
#include "files/ArchivoDatos.h"
#include "files/ArchivosAntiguos.h"
#include "files/CambiosSinSalvar.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/Errores.h"
#include "files/Respaldo.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "files/forms/FuenteRejillaQt.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Entorno.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/MotivoTabla.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/Iconos.h"
#include "platform/qt/QtText.h"
#include "shell/Ayuda.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormAsistenteEntrarDatos.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TFormCambioIdioma.h"
#include "shell/forms/TFormCambioIdioma2.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/TVentanaIntercambioQt.h"
#include "shell/forms/Traduce.h"
#include "solution/LineasCelda.h"

namespace {

// Every visible text in this file is written as a single-byte literal and reaches Qt only through
// this conversion, including the accented menu texts and the tool tips set by PonPista and
// BotonOrden.
QString Texto(const char* cp1252) {
  return plat::toQString(cp1252);
}

// The texts split by "|": the short part is the tool tip, the long part goes to the
// status line.
void PonPista(QWidget* w, const char* corta, const char* larga) {
  // With no long text, both tips get the short one: PonPista(box, "Fuentes", nullptr) shows
  // "Fuentes" as the tool tip and on the status line.
  w->setToolTip(Texto(corta));
  w->setStatusTip(Texto(larga ? larga : corta));
}

// Each tool bar group gets this fixed height. The bar is 38 high with a top and bottom margin of 1
// each, which leaves exactly 36, and a 34-high button fits inside a group.
constexpr int kAltoGrupo = 36;

// The grids that take the grid font.
const char* const kRejillasDatos[] = {"DBGridNomAsg",   "DBGridAsigProf",   "DBGridAsigGrup",
                                      "DBGridAsigAula", "DBGridAsig",       "DBGridAsigDeProf",
                                      "DBGridConex",    "DBGridAsigDepart", "DBGridProfesDepart",
                                      "OvcTablePGA",    "SGResPref"};
// PonFuente looks these names up in the solution window by object name, as it does kRejillasDatos
// in the data window. A name the window does not have is skipped, so the list may name grids that
// a given window lacks.
const char* const kRejillasSoluc[] = {
    "DBGridSinColocar", "DBGridColocadas", "DBGridFijas",   "DBGridMarcadas", "DBGridReasig",
    "DBGridNoProhib",   "DBGridNoPref",    "DBGridNoAlter", "DBGridInfoProf", "DBGridProfDisp"};

// findChild searches the whole tree under the window, not only its direct children, and returns
// the first widget with that object name.
void PonFuente(QWidget* marco, const char* nombre, const QFont& f) {
  QWidget* w = marco->findChild<QWidget*>(QString::fromLatin1(nombre));
  if (!w) return;
  // The titles' font first: a grid sizes its columns by both when its own font changes.
  if (auto* t = qobject_cast<QTableView*>(w)) t->horizontalHeader()->setFont(f);
  w->setFont(f);
}

// The import and export commands' view of the main window.
class VentanaIntercambio : public TVentanaIntercambioQt {
 public:
  // Holds a reference to the main form, so an instance must not outlive it. The import and export
  // commands create it on the stack for the length of one call.
  explicit VentanaIntercambio(TMainForm& f)
      : TVentanaIntercambioQt(&f, [](QWidget* w) { TraduceForm(w); }), f_(f) {}
  // VentanasActivas is 0 while the form closes its windows and is 1 afterwards, whatever it held
  // before the call.
  void CierraVentanas() override {
    VentanasActivas = 0;
    f_.CierraVentanas();
    VentanasActivas = 1;
  }
  // Shows the parameter dialog again each time it returns 3. Any other result ends the loop, and
  // that result is dropped.
  void PideParametros() override {
    int r = f_.MuestraParaGen();
    while (r == 3) r = f_.MuestraParaGen();
  }
  void MenuInicio() override { f_.MuestraInicio(); }
  void AbreMarcoDatos(int tag) override { f_.AbreMarcoDatos(tag); }
  void PoneTitulo() override { f_.PoneTitulo(); }
  void DisponePaneles() override { f_.PanelesNuevos(); }
  void EnfocaDatos() override { f_.EnfocaDatos(); }
  void AbreMarcoSoluc() override { f_.AbreMarcoSoluc(); }
  // A DialogoImportar hook set on the form replaces the base class's wizard; without the hook the
  // base wizard runs and its result is returned.
  int AsistenteImportar() override {
    return f_.DialogoImportar ? f_.DialogoImportar() : TVentanaIntercambioQt::AsistenteImportar();
  }
  void AsistenteExportar(bool exportado) override {
    if (f_.DialogoExportar)
      f_.DialogoExportar(exportado);
    else
      TVentanaIntercambioQt::AsistenteExportar(exportado);
  }

 private:
  TMainForm& f_;
};

}  // namespace

// The action is parented to the menu, so the menu owns and deletes it. It gets a status tip only
// when a pista is given, and it connects straight to a slot only when one is given. Items made
// this way bypass the command table unless Orden registers them.
QAction* TMainForm::Accion(QMenu* menu, const char* nombre, const char* texto, const char* pista,
                           void (TMainForm::*slot)()) {
  auto* a = new QAction(Texto(texto), menu);
  a->setObjectName(QString::fromLatin1(nombre));
  if (pista) a->setStatusTip(Texto(pista));
  menu->addAction(a);
  if (slot) connect(a, &QAction::triggered, this, slot);
  return a;
}

// Orden routes the item through Ejecuta by command name instead of a slot. Several actions can
// share one name: "MNuevosDatos" is registered by MNuevosdatos0, MNuevosDatos and SpeedButton4,
// and ActualizaOrdenes enables or disables all three together.
QAction* TMainForm::Orden(QMenu* menu, const char* nombre, const char* texto, const char* pista,
                          const char* orden, const char* tecla) {
  QAction* a = Accion(menu, nombre, texto, pista, nullptr);
  const QString o = QString::fromLatin1(orden);
  a->setProperty("orden", o);
  // The key is parsed from its portable text form, such as "Ctrl+Del". Without a tecla the action
  // keeps an empty shortcut.
  if (tecla) a->setShortcut(QKeySequence(QString::fromLatin1(tecla)));
  accionesOrden_.emplace(o, a);
  connect(a, &QAction::triggered, this, [this, o] { Ejecuta(o); });
  return a;
}

// Builds a tool button that is driven by its own action, registered under the command name like a
// menu item. The button therefore runs Ejecuta and follows ActualizaOrdenes in the same way as the
// menu item of that command.
QToolButton* TMainForm::BotonOrden(QWidget* grupo, const char* nombre, const char* icono,
                                   const char* corta, const char* larga, const char* orden) {
  auto* b = new QToolButton(grupo);
  b->setObjectName(QString::fromLatin1(nombre));
  // Keeps the icon's name on the button next to the icon that was built from it.
  b->setProperty("tavimeroIcono", QString::fromLatin1(icono));
  // The button's own action, kept in step with the menu item of the same command.
  auto* a = new QAction(plat::iconoOrden(icono), Texto(corta), b);
  a->setObjectName(QString::fromLatin1(nombre));
  const QString o = QString::fromLatin1(orden);
  a->setProperty("orden", o);
  accionesOrden_.emplace(o, a);
  connect(a, &QAction::triggered, this, [this, o] { Ejecuta(o); });
  b->setDefaultAction(a);
  b->setIconSize(QSize(24, 24));
  b->setAutoRaise(true);
  // The 24 by 24 icon inside a fixed 34 by 34 button leaves 5 pixels on each side, and the button
  // fits the 36-high group.
  b->setFixedSize(34, 34);
  // Set on the action, which the button follows: a change of the action copies all of its
  // texts to the button, so texts set on the button alone are lost.
  a->setToolTip(Texto(corta));
  a->setStatusTip(Texto(larga ? larga : corta));
  // The group needs a layout already. Every group made by CreaBarra's grupo lambda has a
  // horizontal one.
  grupo->layout()->addWidget(b);
  return b;
}

// Builds two full menu bars in one stacked widget, a short one for before any data and a full one
// for once data is open. The stack shows a single bar at a time; MenuInicio is added first, so it
// is the one that shows until the stack is switched.
void TMainForm::CreaMenus() {
  Menus = new QStackedWidget(this);
  Menus->setObjectName(QStringLiteral("Menus"));
  MenuInicio = new QMenuBar(Menus);
  MenuInicio->setObjectName(QStringLiteral("MenuInicio"));
  MenuDatos = new QMenuBar(Menus);
  MenuDatos->setObjectName(QStringLiteral("MenuDatos"));
  Menus->addWidget(MenuInicio);
  Menus->addWidget(MenuDatos);
  setMenuWidget(Menus);

  // With a padre the new menu is a submenu of it and barra goes unused; without one it is a
  // top-level menu of barra. The pista, when given, becomes the status tip of the menu's own entry
  // in its parent.
  auto menu = [](QMenuBar* barra, QMenu* padre, const char* nombre, const char* texto,
                 const char* pista = nullptr) {
    auto* m = padre ? padre->addMenu(Texto(texto)) : barra->addMenu(Texto(texto));
    m->setObjectName(QString::fromLatin1(nombre));
    if (pista) m->menuAction()->setStatusTip(Texto(pista));
    return m;
  };
  // Adds five items whose names are the prefix plus 1 to 5, so "MHist0" gives "MHist01" to
  // "MHist05". The items start with empty text and connect straight to MHistClick, so they are not
  // in the command table and ActualizaOrdenes never disables them.
  auto historia = [this, &menu](QMenuBar* barra, QMenu* archivos, const char* nombre,
                                std::array<QAction*, 5>& items, const char* prefijo) {
    QMenu* h = menu(barra, archivos, nombre, "Historia");
    for (int k = 0; k < 5; ++k) {
      const std::string n = prefijo + std::to_string(k + 1);
      items[k] = Accion(h, n.c_str(), "", nullptr, &TMainForm::MHistClick);
      // The same flag is put on the two font boxes in CreaBarra.
      items[k]->setProperty("tavimeroSinTraducir", true);
    }
  };
  // These texts are shared by the matching items of both bars, so both bars show the same tips.
  const char* kPistaNuevos = "Habilita espacio para un nuevo horario.";
  const char* kPistaAbrir = "Carga un archivo de datos existente.";
  const char* kPistaSalir = "Salir del programa";
  const char* kPistaImprimir = "Imprime contenido de ventana actual.";
  const char* kPistaFuente = "Cambia fuentes de letra";
  const char* kPistaContenidos = "Ventana de contenidos de la ayuda";
  const char* kPistaComoUsar = "Como usar la ayuda del sistema";
  const char* kPistaAcerca = "Informaci\xF3n acerca del programa";
  const char* kIdioma = "Cambio de &idioma";
  const char* kTextos = "Cambio de textos en impresi\xF3n de &horarios";

  // MenuInicio: before any data.
  QMenu* a0 = menu(MenuInicio, nullptr, "MArchivos0", "&Archivos");
  // The object names differ from the data bar's ("MNuevosdatos0" against "MNuevosDatos"), but the
  // command names match. Both items therefore share one entry of ordenes_ and run the same code.
  MNuevosdatos0 = Orden(a0, "MNuevosdatos0", "&Nuevos datos", kPistaNuevos, "MNuevosDatos");
  MAbrirDatos0 = Orden(a0, "MAbrirDatos0", "&Abrir datos...", kPistaAbrir, "MAbrirDatos");
  historia(MenuInicio, a0, "MHistoria0", MHist0, "MHist0");
  QMenu* as0 = menu(MenuInicio, a0, "MAsistentes0", "Asistentes");
  Orden(as0, "MAsistenteEntrarDatos1", "Entrada de datos", nullptr, "MAsistenteEntrarDatos1");
  Orden(as0, "MAsistenteCombinarHorarios1", "Combinar horarios", nullptr,
        "MAsistenteCombinarHorarios1");
  a0->addSeparator();
  // The F1 handler in CreaBarra reads this property. Pressing F1 while this item is highlighted in
  // an open menu shows the help page for printing.
  Orden(a0, "MImprimir0", "&Imprimir", kPistaImprimir, "MImprimir")
      ->setProperty("contextoAyuda", ContextoAyudaImprimir);
  Orden(a0, "MImportarDatos0", "Importar Datos", nullptr, "MImportarDatos");
  a0->addSeparator();
  // The start bar's exit item runs the command "MSalir1", the same one as the data bar's exit
  // item, so only one exit entry exists in the table.
  MSalir = Orden(a0, "MSalir", "Sal&ir", kPistaSalir, "MSalir1");
  QMenu* u0 = menu(MenuInicio, nullptr, "MUtilidades0", "&Utilidades");
  Orden(u0, "MFuente0", "&Fuente", kPistaFuente, "MFuente");
  MCopiaSeguridad0 =
      Orden(u0, "MCopiaSeguridad0", "Copia de &Seguridad", nullptr, "MCopiaSeguridad");
  Orden(u0, "MCambioIdioma0", kIdioma, nullptr, "MCambioIdioma");
  Orden(u0, "MCambioTextosImpHorarios0", kTextos, nullptr, "MCambioTextosImpHorarios");
  Orden(u0, "MConfigurarplantillas0", "&Configurar plantillas", nullptr, "MConfigurarPlantillas");
  QMenu* y0 = menu(MenuInicio, nullptr, "MAyuda0", "A&yuda");
  Orden(y0, "MContenidos0", "&Contenidos", kPistaContenidos, "MContenidos");
  Orden(y0, "MComoUsarAyuda0", "Como usar la ayuda", kPistaComoUsar, "MComoUsar");
  MAcercaDe0 = Orden(y0, "MAcercaDe0", "&Acerca de...", kPistaAcerca, "MAcercaDe");

  // MenuDatos: once the data window was opened.
  QMenu* a = menu(MenuDatos, nullptr, "MArchivos", "&Archivos");
  MNuevosDatos = Orden(a, "MNuevosDatos", "&Nuevos datos", kPistaNuevos, "MNuevosDatos");
  MAbrirDatos = Orden(a, "MAbrirDatos", "&Abrir datos...", kPistaAbrir, "MAbrirDatos");
  historia(MenuDatos, a, "MHistoria", MHist, "MHist");
  MSalvarDatos = Orden(a, "MSalvarDatos", "&Salvar datos", "Salva datos actuales.", "MSalvarDatos");
  MSalvarDatosComo = Orden(a, "MSalvarDatosComo", "Salvar datos &como...",
                           "Salva datos actuales en otro archivo.", "MSalvarDatosComo");
  QMenu* as = menu(MenuDatos, a, "MAsistentes", "Asistentes");
  Orden(as, "MAsistenteEntrarDatos2", "Entrada de datos", nullptr, "MAsistenteEntrarDatos2");
  Orden(as, "MAsistenteCombinarHorarios2", "Combinar horarios", nullptr,
        "MAsistenteCombinarHorarios2");
  a->addSeparator();
  MNuevaSol = Orden(a, "MNuevaSol", "N&ueva Soluci\xF3n",
                    "Habilita espacio para una nueva soluci\xF3n.", "MNuevaSol");
  MSalvarestadoactual =
      Orden(a, "MSalvarestadoactual", "Salvar &estado actual", nullptr, "MSalvarestadoactual");
  MRecuperarEstadosAnteriores =
      Orden(a, "MRecuperarEstadosAnteriores", "Recuperar es&tados anteriores", nullptr,
            "MRecuperarEstadosAnteriores");
  a->addSeparator();
  Orden(a, "MImprimir", "&Imprimir", kPistaImprimir, "MImprimir")
      ->setProperty("contextoAyuda", ContextoAyudaImprimir);
  Orden(a, "MImportarDatos", "Importar Datos", nullptr, "MImportarDatos");
  a->addSeparator();
  MSalir1 = Orden(a, "MSalir1", "Sal&ir", kPistaSalir, "MSalir1");

  MEditar = menu(MenuDatos, nullptr, "MEditar", "&Editar");
  // These keys live on the menu items. ConectaFuentes clears the same keys from the data window's
  // own actions so that each key has only one owner.
  Orden(MEditar, "MCortar", "Cor&tar", "Cortar", "MCortar", "Ctrl+X");
  Orden(MEditar, "MCopiar", "&Copiar", "Copiar", "MCopiar", "Ctrl+C");
  Orden(MEditar, "MPegar", "&Pegar", "Pegar", "MPegar", "Ctrl+V");
  Orden(MEditar, "MBorrar", "&Borrar", "Borrar", "MBorrar", "Ctrl+Del");
  MEditar->addSeparator();
  Orden(MEditar, "MInsertar", "&Inserta l\xEDnea", "Insertar l\xEDnea", "MInsertar", "Ins");
  // Ctrl+S here removes a line. The save item has no key.
  Orden(MEditar, "MSuprimirLinea", "&Suprimir l\xEDnea", "Suprimir l\xEDnea", "MSuprimirLinea",
        "Ctrl+S");
  Orden(MEditar, "MRecuperarLinea", "&Recuperar l\xEDnea", nullptr, "MRecuperarLinea", "Ctrl+R");
  MEditar->addSeparator();
  Orden(MEditar, "MFiltro", "&Filtro", "Fitrar asignaturas", "MFiltro", "Ctrl+F");
  Orden(MEditar, "MBuscar", "B&uscar", "Buscar y/o reemplazar", "MBuscar", "Ctrl+U");

  QMenu* d = menu(MenuDatos, nullptr, "MDatos", "&Datos");
  MParametrosGenerales = Orden(d, "MParametrosGenerales", "&Par\xE1metros generales",
                               "Par\xE1metros generales del horario", "MParametrosGenerales");
  MMarcoDatos = Orden(d, "MMarcoDatos", "&Datos", "Marco de datos", "MMarcoDatos");

  QMenu* g = menu(MenuDatos, nullptr, "MGenerar", "&Generar");
  Orden(g, "MAsistenteGenerar", "Asistente", nullptr, "MAsistenteGenerar");
  // The pista argument gives the submenu's own entry a status tip that describes the whole group
  // of commands.
  QMenu* poner = menu(MenuDatos, g, "MPoner", "&Poner", "Poner sesiones no colocadas");
  Orden(poner, "MPonerTodas", "&Todas las sesiones", "Construye una soluci\xF3n desde el principio",
        "MPonerTodas");
  Orden(poner, "MPonerNoColocadas", "Sesiones &no colocadas",
        "Construye soluci\xF3n respetando sesiones colocadas", "MPonerNoColocadas");
  Orden(poner, "MPonerEditada", "Sesi\xF3n &editada", "Coloca la sesi\xF3n editada",
        "MPonerEditada");
  Orden(poner, "MPonerActual", "Sesi\xF3n &actual (de lista de no colocadas)",
        "Pone la sesi\xF3n actual de la lista de no colocadas", "MPonerActual");
  // ActualizaOrdenes enables or disables this whole submenu by solucionActivada_, on top of the
  // state of each item in it.
  QMenu* mover = menu(MenuDatos, g, "MMover", "&Mover", "Mover sesiones ya colocadas");
  Orden(mover, "MMoverNoCondic", "Sesiones que no cumplen las &condiciones",
        "Mueve sesiones que no cumplen condiciones", "MMoverNoCondic");
  Orden(mover, "MMoverMarcadas", "Sesiones &marcadas", "Mueve las sesiones marcadas",
        "MMoverMarcadas");
  Orden(mover, "MMoverEditada", "Sesi\xF3n &editada", "Mueve la sesi\xF3n editada",
        "MMoverEditada");
  Orden(mover, "MMoverActual", "Sesi\xF3n &actual", "Mueve sesi\xF3n actual", "MMoverActual");
  g->addSeparator();
  Orden(g, "MReorganizarSistema", "&Reorganizar sistema",
        "Reconstruye la soluci\xF3n sin incompatibilidades", "MReorganizarSistema");
  // A plain checkable item with no command name, so it is not in the command table and
  // ActualizaOrdenes never disables it. Its check state reaches MReorganizarAutomatClick through
  // the triggered signal.
  MReorganizarAutomat =
      Accion(g, "MReorganizarAutomat", "&Reorganizar autom\xE1ticamente", nullptr, nullptr);
  MReorganizarAutomat->setCheckable(true);
  connect(MReorganizarAutomat, &QAction::triggered, this, &TMainForm::MReorganizarAutomatClick);

  QMenu* s = menu(MenuDatos, nullptr, "MSoluciones", "&Soluciones");
  MMarcoSoluciones = Orden(s, "MMarcoSoluciones", "Nuevo marco de &Soluciones",
                           "Marco de soluciones", "MMarcoSoluciones");
  // Also outside the command table. It starts checked, and its clicks go to MSincroClick, while
  // the tool bar's CBSincro box goes to CBSincroClick.
  MSincro = Accion(s, "MSincro", "Sincronizar Datos y Soluciones", "Sincronizar datos y soluciones",
                   nullptr);
  MSincro->setCheckable(true);
  MSincro->setChecked(true);
  connect(MSincro, &QAction::triggered, this, &TMainForm::MSincroClick);
  MExportar = Orden(s, "MExportar", "&Exportar", "Exporta datos y soluciones a archivos dbase",
                    "MExportar");

  QMenu* u = menu(MenuDatos, nullptr, "MUtilidades", "&Utilidades");
  Orden(u, "MFuente", "&Fuente", kPistaFuente, "MFuente");
  MCopiaSeguridad = Orden(u, "MCopiaSeguridad", "&Copia de Seguridad", nullptr, "MCopiaSeguridad");
  Orden(u, "MCambioIdioma", kIdioma, nullptr, "MCambioIdioma");
  Orden(u, "MCambioTextosImpHorarios", kTextos, nullptr, "MCambioTextosImpHorarios");
  Orden(u, "MConfigurarPlantillas", "Configurar &plantillas", nullptr, "MConfigurarPlantillas");
  QMenu* y = menu(MenuDatos, nullptr, "MAyuda", "A&yuda");
  Orden(y, "MContenidos", "&Contenidos", kPistaContenidos, "MContenidos");
  Orden(y, "MComoUsar", "&Como usar la ayuda", kPistaComoUsar, "MComoUsar");
  MAcercaDe = Orden(y, "MAcercaDe", "&Acerca de...", kPistaAcerca, "MAcercaDe");
}

// Lays out every tool bar group in one row of fixed height. AreaDatosActiva and AreaSolucActiva
// later show or hide PanelSBDatos and PanelSBSoluc so that only the group for the active area
// shows.
void TMainForm::CreaBarra() {
  SpeedBarInicio = new QWidget(this);
  SpeedBarInicio->setObjectName(QStringLiteral("SpeedBarInicio"));
  SpeedBarInicio->setFixedHeight(38);
  auto* fila = new QHBoxLayout(SpeedBarInicio);
  fila->setContentsMargins(2, 1, 2, 1);
  fila->setSpacing(6);
  // Each group is a zero-margin horizontal row that is added to the bar's row. BotonOrden relies
  // on this layout when it adds a button.
  auto grupo = [this, fila](const char* nombre) {
    auto* g = new QWidget(SpeedBarInicio);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setFixedHeight(kAltoGrupo);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    fila->addWidget(g);
    return g;
  };
  PanelSBAbrir = grupo("PanelSBAbrir");
  SpeedButton4 = BotonOrden(PanelSBAbrir, "SpeedButton4", "document-new", "Datos nuevos",
                            "Habilita espacio para un nuevo horario.", "MNuevosDatos");
  SpeedButton8 = BotonOrden(PanelSBAbrir, "SpeedButton8", "document-open", "Abrir datos",
                            "Carga un archivo de datos existente.", "MAbrirDatos");
  PanelSBGuardar = grupo("PanelSBGuardar");
  SpeedButton3 = BotonOrden(PanelSBGuardar, "SpeedButton3", "document-save", "Salvar datos",
                            "Salva datos actuales.", "MSalvarDatos");
  SpeedButton5 =
      BotonOrden(PanelSBGuardar, "SpeedButton5", "tavimero-solucion-nueva", "Soluci\xF3n nueva",
                 "Habilita espacio para una nueva soluci\xF3n.", "MNuevaSol");
  SpeedButton9 = BotonOrden(PanelSBGuardar, "SpeedButton9", "document-print", "Imprimir", nullptr,
                            "MImprimir");
  // The three view buttons run the principal commands "SBLayout1" to "SBLayout3", which call
  // Layout with 1, 2 or 3.
  SBLayout1 = BotonOrden(PanelSBGuardar, "SBLayout1", "tavimero-ver-datos-solucion",
                         "Ver Datos y Soluci\xF3n", nullptr, "SBLayout1");
  SBLayout2 = BotonOrden(PanelSBGuardar, "SBLayout2", "tavimero-ver-datos", "Ver solo Datos",
                         nullptr, "SBLayout2");
  SBLayout3 = BotonOrden(PanelSBGuardar, "SBLayout3", "tavimero-ver-solucion",
                         "Ver solo Soluci\xF3n", nullptr, "SBLayout3");

  PanelSBDatos = grupo("PanelSBDatos");
  BotonOrden(PanelSBDatos, "SpeedButtonCorta", "edit-cut", "Cortar", nullptr, "MCortar");
  BotonOrden(PanelSBDatos, "SpeedButtonCopia", "edit-copy", "Copiar", nullptr, "MCopiar");
  BotonOrden(PanelSBDatos, "SpeedButtonPega", "edit-paste", "Pegar", nullptr, "MPegar");
  BotonOrden(PanelSBDatos, "SpeedButtonBusca", "edit-find", "Buscar", nullptr, "MBuscar");
  BotonOrden(PanelSBDatos, "SpeedButtonFiltro", "view-filter", "Filtrar", nullptr, "MFiltro");
  // Only a box on the bar, not a command, so it takes no part in ActualizaOrdenes.
  CBSincro = new QCheckBox(QStringLiteral("Sincro"), PanelSBDatos);
  CBSincro->setObjectName(QStringLiteral("CBSincro"));
  PanelSBDatos->layout()->addWidget(CBSincro);
  OvcFontComboBox = new QFontComboBox(PanelSBDatos);
  OvcFontComboBox->setObjectName(QStringLiteral("OvcFontComboBox"));
  OvcFontComboBox->setFixedWidth(160);
  PonPista(OvcFontComboBox, "Fuentes", nullptr);
  PanelSBDatos->layout()->addWidget(OvcFontComboBox);
  OvcComboSizeFontBox = new QComboBox(PanelSBDatos);
  OvcComboSizeFontBox->setObjectName(QStringLiteral("OvcComboSizeFontBox"));
  // The box is editable, so a size that is not in the list can be typed. NoInsert keeps typed
  // sizes out of the list; OvcComboSizeFontBoxChange reads the typed text instead.
  OvcComboSizeFontBox->setEditable(true);
  OvcComboSizeFontBox->setInsertPolicy(QComboBox::NoInsert);
  // Sizes in points. They are only offered; the size actually used is the one stored in
  // FuenteRejilla.Tamano.
  for (const char* t : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                        "36", "48", "72"})
    OvcComboSizeFontBox->addItem(QString::fromLatin1(t));
  OvcComboSizeFontBox->setFixedWidth(56);
  // A face name as long as the settings keep it; a size of up to three digits.
  plat::PonAncho(OvcFontComboBox, static_cast<int>(sizeof TFuente::Nombre) - 1);
  // Room for three characters, enough for the largest size listed, 72, and for any typed value up
  // to 999.
  plat::PonAncho(OvcComboSizeFontBox, 3);
  PonPista(OvcComboSizeFontBox, "Tama\xF1o", nullptr);
  PanelSBDatos->layout()->addWidget(OvcComboSizeFontBox);
  // The face names and sizes are shown as they are, marked with the same property as the history
  // items.
  for (QWidget* w :
       {static_cast<QWidget*>(OvcFontComboBox), static_cast<QWidget*>(OvcComboSizeFontBox)})
    w->setProperty("tavimeroSinTraducir", true);

  PanelSBSoluc = grupo("PanelSBSoluc");
  // Each solution button runs the command named by its own object name. CreaOrdenes keys its
  // "SpeedButton..." entries to these same names.
  struct DefBoton {
    const char* nombre;
    const char* icono;
    const char* pista;
  };
  const DefBoton botones[] = {
      {"SpeedButtonCopiar", "edit-copy", "Copiar sesi\xF3n"},
      {"SpeedButtonQuitar", "edit-cut", "Quitar sesi\xF3n (cortar)"},
      {"SpeedButtonPoner", "edit-paste", "Poner sesi\xF3n(Pegar)"},
      {"SpeedButtonConfCelda", "tavimero-conf-celda", "Configurar celda"},
      {"SpeedButtonEditar", "document-edit", "Editar sesi\xF3n"},
      {"SpeedButtonFijar", "tavimero-fijar", "Fijar sesi\xF3n"},
      {"SpeedButtonfijartodo", "tavimero-fijar-todo", "Fijar todo"},
      {"SpeedButtonFijarhorario", "tavimero-fijar-horario", "Fijar horario completo"},
      {"SpeedButtonMarcar", "tavimero-marcar", "Marcar sesi\xF3n"},
      {"SpeedButtonMarcartodo", "tavimero-marcar-todo", "Marcar todo"},
      {"SpeedButtonPermutar", "tavimero-permutar", "Permutar"},
      {"SpeedButtonIntercambiar", "tavimero-intercambiar", "Intercambiar"},
      {"SpeedButtonCopiaClip", "edit-copy", "Copiar"},
  };
  // The pista is passed as the short text with no long text, so the status line shows the same
  // words as the tool tip.
  for (const DefBoton& b : botones)
    BotonOrden(PanelSBSoluc, b.nombre, b.icono, b.pista, nullptr, b.nombre);
  // The stretch after the last group keeps every group packed to the left however wide the window
  // grows.
  fila->addStretch();

  // F1 in any window of the program: the page of the window that has the focus.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setObjectName(QStringLiteral("AtajoAyuda"));
  // ApplicationShortcut lets the key fire in dialogs and other top-level windows of the program,
  // not only when the main window is active.
  f1->setContext(Qt::ApplicationShortcut);
  connect(f1, &QShortcut::activated, this, [this] {
    // On an open menu: the page of the item chosen in it, when the item has one.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      if (QAction* a = menu->activeAction()) {
        bool ok = false;
        // The conversion fails when the item has no such property, and then the handler falls
        // through to the focused widget's help. The same happens when the page for the context is
        // empty.
        const int contexto = a->property("contextoAyuda").toInt(&ok);
        if (ok && !PaginaDeContexto(contexto).empty()) {
          while (QWidget* abierto = QApplication::activePopupWidget()) abierto->close();
          MuestraAyudaContexto(this, contexto);
          return;
        }
      }
    // The help target is chosen in this order: the focused widget, then the active window, then
    // the main form itself.
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    MuestraAyudaDe(this, w ? w : this);
  });
  InstalaAyudaEnDialogos(this);

  // These are connected only after the boxes are filled. Adding "8" to the empty size box makes it
  // current and emits currentTextChanged, which would otherwise set FuenteRejilla.Tamano to 8
  // before the settings' font is shown.
  connect(CBSincro, &QCheckBox::toggled, this, &TMainForm::CBSincroClick);
  connect(OvcFontComboBox, &QFontComboBox::currentFontChanged, this,
          &TMainForm::OvcFontComboBoxChange);
  connect(OvcComboSizeFontBox, &QComboBox::currentTextChanged, this,
          &TMainForm::OvcComboSizeFontBoxChange);
}

// ---------------------------------------------------------------------------------
// The table

void TMainForm::CreaOrdenes() {
  using D = TDestino;
  // An entry whose hace runs here. destino is left at TOrden's default, and Ejecuta runs hace only
  // when that destino is TDestino::Principal. Assigning through operator[] replaces any earlier
  // entry of the same name.
  auto principal = [this](const char* n, std::function<void()> hace,
                          std::function<bool()> habilitada = {}) {
    TOrden o;
    o.hace = std::move(hace);
    o.habilitada = std::move(habilitada);
    ordenes_[QString::fromLatin1(n)] = std::move(o);
  };
  // An entry that triggers an action of the same name in the data or solution window. Without a
  // fuenteInforme the same source is used on every page: "MCortar" looks up "MCortar" in the data
  // window.
  auto ventana = [this](const char* n, D destino, const char* fuente,
                        const char* fuenteInforme = nullptr) {
    TOrden o;
    o.destino = destino;
    o.fuente = QString::fromLatin1(fuente);
    o.fuenteInforme = QString::fromLatin1(fuenteInforme ? fuenteInforme : fuente);
    ordenes_[QString::fromLatin1(n)] = std::move(o);
  };
  // Wraps a member function as a std::function so that it can be stored as an entry's hace.
  auto slot = [this](void (TMainForm::*f)()) { return [this, f] { (this->*f)(); }; };
  // Two different conditions: conSolucion asks only for an open solution, while conSolucionActiva
  // also follows ActivaOrdenesSesiones, which can turn it off while a solution stays open.
  auto conSolucion = [this] { return solucionAbierta_; };
  auto conSolucionActiva = [this] { return solucionActivada_; };

  principal("MNuevosDatos", slot(&TMainForm::FileNew));
  principal("MAbrirDatos", slot(&TMainForm::FileOpen));
  principal("MSalvarDatos", slot(&TMainForm::MSalvarDatosClick));
  principal("MSalvarDatosComo", slot(&TMainForm::MSalvarDatosComoClick));
  // The start bar's wizard first creates a new data file. The inner scope ends the TOrdenEnCurso
  // before the wizard opens. If ::FileNew returns 0 the wizard does not open, but the history is
  // refreshed in either case.
  principal("MAsistenteEntrarDatos1", [this] {
    {
      const TOrdenEnCurso orden;
      const int hecho = ::FileNew(*this);
      MuestraHistoria();
      if (!hecho) return;
    }
    AbreAsistenteEntrarDatos();
  });
  principal("MAsistenteEntrarDatos2", [this] { AbreAsistenteEntrarDatos(); });
  principal("MAsistenteCombinarHorarios1", slot(&TMainForm::MAsistenteCombinarHorarios1Click));
  principal("MAsistenteCombinarHorarios2", slot(&TMainForm::MAsistenteCombinarHorarios2Click));
  principal("MNuevaSol", slot(&TMainForm::NuevaSolucClick));
  principal("MSalvarestadoactual", slot(&TMainForm::MSalvarestadoactualClick));
  principal("MRecuperarEstadosAnteriores", slot(&TMainForm::MRecuperarEstadosAnterioresClick));
  // The print item and button are enabled by ImpresionDisponible, the same test FilePrint makes
  // when no Imprime hook is set.
  principal("MImprimir", slot(&TMainForm::FilePrint), [this] { return ImpresionDisponible(); });
  principal("MImportarDatos", slot(&TMainForm::MImportardatosClick));
  principal("MSalir1", slot(&TMainForm::FileExit));

  // The menu's editing commands have the same names as the data window's actions that do the work,
  // so each name is passed as both the command and the source.
  for (const char* n : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MInsertar", "MSuprimirLinea",
                        "MRecuperarLinea", "MFiltro", "MBuscar"})
    ventana(n, D::Datos, n);

  principal("MParametrosGenerales", slot(&TMainForm::MParametrosGeneralesClick));
  principal("MMarcoDatos", slot(&TMainForm::MMarcoDatosClick));
  principal("MAsistenteGenerar", slot(&TMainForm::MAsistenteGenerarClick));
  principal("MPonerTodas", [this] { AbreGenerar("PonerTodas"); });
  principal(
      "MPonerNoColocadas", [this] { AbreGenerar("PonerNoColocadas"); }, conSolucionActiva);
  principal(
      "MPonerEditada", [this] { AbreGenerar("PonerEditada"); }, conSolucionActiva);
  // The only window command with its own condition: it needs the solution window's "MPonerGenerar"
  // action to be enabled and the solution to be active. The habilitada field is set after ventana
  // because ventana builds the entry without one.
  ventana("MPonerActual", D::Soluc, "MPonerGenerar");
  ordenes_[QStringLiteral("MPonerActual")].habilitada = conSolucionActiva;
  principal(
      "MMoverNoCondic", [this] { AbreGenerar("MoverNoCondic"); }, conSolucionActiva);
  principal(
      "MMoverMarcadas", [this] { AbreGenerar("MoverMarcadas"); }, conSolucionActiva);
  principal(
      "MMoverEditada", [this] { AbreGenerar("MoverEditada"); }, conSolucionActiva);
  // This entry has no condition of its own, but its whole MMover submenu is disabled while the
  // solution is not active.
  ventana("MMoverActual", D::Soluc, "MMoverGenerar");
  principal("MReorganizarSistema", slot(&TMainForm::MReorganizarSistemaClick), conSolucionActiva);
  principal("MMarcoSoluciones", slot(&TMainForm::MMarcoSolucionesClick), conSolucion);
  principal("MExportar", slot(&TMainForm::MExportarClick), conSolucion);

  principal("MFuente", slot(&TMainForm::MFuenteClick));
  principal("MCopiaSeguridad", slot(&TMainForm::MCopiaSeguridadClick));
  // The language dialog gets RetraduceVentanas as a callback, so open windows are translated again
  // by the dialog instead of once it closes.
  principal("MCambioIdioma", [this] {
    const TOrdenEnCurso orden;
    MuestraFormCambioIdioma2(this, [this] { RetraduceVentanas(); });
  });
  // After the print texts change, the grid font is applied again and the solution window repainted
  // so that it shows the new texts.
  principal("MCambioTextosImpHorarios", [this] {
    const TOrdenEnCurso orden;
    MuestraFormCambioIdioma(this);
    AplicaFuenteRejilla();
    if (MarcoSoluc) MarcoSoluc->update();
  });
  principal(
      "MConfigurarPlantillas",
      [this] {
        const TOrdenEnCurso orden;
        // The entry's condition already hides the command when the hook is missing, and the hook
        // is tested again before the call.
        if (fabricas_.ConfigurarPlantillas) fabricas_.ConfigurarPlantillas(*this);
      },
      [this] { return static_cast<bool>(fabricas_.ConfigurarPlantillas); });
  principal("MContenidos", [this] { MuestraAyudaContexto(this, AyudaContenidos); });
  principal("MComoUsar", [this] { MuestraAyudaContexto(this, AyudaComoUsar); });
  principal("MAcercaDe", slot(&TMainForm::HelpAbout));

  principal("SBLayout1", [this] { Layout(1); });
  principal("SBLayout2", [this] { Layout(2); });
  principal("SBLayout3", [this] { Layout(3); });

  // The solution window's editing commands are its own actions of these names.
  ventana("SpeedButtonCopiar", D::Soluc, "MCopiar", "MCopiar1");
  ventana("SpeedButtonQuitar", D::Soluc, "MQuitar");
  ventana("SpeedButtonPoner", D::Soluc, "MPoner");
  // Runs here rather than in the solution window. It needs an open solution, a solution window and
  // the cell designer hook.
  principal("SpeedButtonConfCelda", slot(&TMainForm::ConfigurarceldaClick),
            [this] { return solucionAbierta_ && MarcoSoluc && fabricas_.ConfiguraCelda; });
  ventana("SpeedButtonEditar", D::Soluc, "MEditar", "MEditar2");
  ventana("SpeedButtonFijar", D::Soluc, "MFijar");
  ventana("SpeedButtonfijartodo", D::Soluc, "MFijarTodo");
  ventana("SpeedButtonFijarhorario", D::Soluc, "MFijarHorario");
  ventana("SpeedButtonMarcar", D::Soluc, "MMarcar");
  ventana("SpeedButtonMarcartodo", D::Soluc, "MMarcarTodo");
  ventana("SpeedButtonPermutar", D::Soluc, "MPermutar");
  ventana("SpeedButtonIntercambiar", D::Soluc, "MIntercambiar");
  principal(
      "SpeedButtonCopiaClip",
      [this] {
        if (MarcoSoluc && fabricas_.CopiaPortapapeles) fabricas_.CopiaPortapapeles(MarcoSoluc);
      },
      [this] { return solucionAbierta_ && MarcoSoluc && fabricas_.CopiaPortapapeles; });
}

// Finds the source action by object name anywhere under the target window, or returns null when
// that window is not open or has no such action. On the solution window, pestanaHorario_ picks
// between the timetable page's name and the name used on other pages.
QAction* TMainForm::FuenteDe(const TOrden& o) const {
  if (o.destino == TDestino::Datos) {
    if (!MarcoDatos) return nullptr;
    return MarcoDatos->findChild<QAction*>(o.fuente);
  }
  if (o.destino == TDestino::Soluc) {
    if (!MarcoSoluc) return nullptr;
    return MarcoSoluc->findChild<QAction*>(pestanaHorario_ ? o.fuente : o.fuenteInforme);
  }
  return nullptr;
}

// A command with no destination built never enables. A principal command enables when it has no
// condition or its condition holds. A window command also needs its source action to exist and be
// enabled.
bool TMainForm::Habilitada(const QString& /*nombre*/, const TOrden& o) const {
  switch (o.destino) {
    case TDestino::NoConstruido:
      return false;
    case TDestino::Principal:
      return !o.habilitada || o.habilitada();
    case TDestino::Datos:
    case TDestino::Soluc: {
      // Without its window the command keeps the state it had: it does nothing anyway.
      const QAction* f = FuenteDe(o);
      // Example: on a report page "SpeedButtonCopiar" looks up "MCopiar1". If the window has that
      // action and it is disabled, the button is disabled too.
      return f && f->isEnabled() && (!o.habilitada || o.habilitada());
    }
  }
  return false;
}

// Every action registered under a command name takes the command's state, so a command's menu
// items in both bars and its button always agree.
void TMainForm::ActualizaOrdenes() {
  for (const auto& [nombre, o] : ordenes_) {
    const bool si = Habilitada(nombre, o);
    auto [i, fin] = accionesOrden_.equal_range(nombre);
    for (; i != fin; ++i) i->second->setEnabled(si);
  }
  // The Mover submenu's own entry follows only solucionActivada_, since a disabled submenu also
  // blocks its items.
  if (auto* mover = MenuDatos ? MenuDatos->findChild<QMenu*>(QStringLiteral("MMover")) : nullptr)
    mover->menuAction()->setEnabled(solucionActivada_);
}

// The single place that switches solucionActivada_ off. AreaSolucActiva only switches it on.
void TMainForm::ActivaOrdenesSesiones(bool activas) {
  solucionActivada_ = activas;
  ActualizaOrdenes();
}

// Returns true only when the command ran. The name can come from a menu item, a button or another
// caller.
bool TMainForm::Ejecuta(const QString& orden) {
  auto it = ordenes_.find(orden);
  if (it == ordenes_.end()) return false;
  // Every view shows what the command left, also when it was run by its name.
  struct Fin {
    // Built only after the name is found. OrdenTerminada therefore runs on every exit from here
    // on, including the refusals below, but not for an unknown name.
    ~Fin() { OrdenTerminada(); }
  } fin;
  // Every command acts on what the user sees: a value still being typed in the data
  // window is stored (or refused) first, whatever the command.
  if (MarcoDatos && fabricas_.ConfirmaEdicion) fabricas_.ConfirmaEdicion(MarcoDatos);
  const TOrden& o = it->second;
  switch (o.destino) {
    case TDestino::NoConstruido:
      return false;
    case TDestino::Principal:
      // The condition is tested again here because a caller that uses the name directly does not
      // go through the disabled item.
      if (o.habilitada && !o.habilitada()) return false;
      if (o.hace) o.hace();
      return true;
    case TDestino::Datos:
      // The edit commands act only while the data tool bar group shows.
      if (!MarcoDatos || !PanelSBDatos->isVisibleTo(this)) return false;
      break;
    case TDestino::Soluc:
      if (!MarcoSoluc) return false;
      break;
  }
  QAction* f = FuenteDe(o);
  // The source's own enabled state decides, as it does in Habilitada. The source's handler then
  // does the work.
  if (!f || !f->isEnabled()) return false;
  f->trigger();
  return true;
}

// The data window's edit actions: the menu items and buttons follow their state, and the
// keys are the menu's (the same key on both would be ambiguous and fire neither).
void TMainForm::ConectaFuentes(QWidget* marco) {
  if (!marco) return;
  for (const auto& [nombre, o] : ordenes_) {
    if (o.destino != TDestino::Datos) continue;
    QAction* f = marco->findChild<QAction*>(o.fuente);
    if (!f) continue;
    f->setShortcut(QKeySequence());
    connect(f, &QAction::changed, this, &TMainForm::ActualizaOrdenes, Qt::UniqueConnection);
  }
  ActualizaOrdenes();
}

// On the comments page the grid font boxes are hidden. comentDatos_ also makes ImpresionDisponible
// refuse to print the data comments.
void TMainForm::PestanaDatosCambiada(bool comentarios) {
  comentDatos_ = comentarios;
  OvcFontComboBox->setVisible(!comentarios);
  OvcComboSizeFontBox->setVisible(!comentarios);
  ActualizaOrdenes();
}

// Does nothing while no data window exists. Otherwise it shows the data group in place of the
// solution group and shows the Editar menu.
void TMainForm::AreaDatosActiva() {
  if (!MarcoDatos) return;
  PanelSBSoluc->hide();
  PanelSBDatos->show();
  MEditar->menuAction()->setVisible(true);
  ActualizaOrdenes();
}

// Records which page of the solution window is active and marks the solution as active.
// ActualizaOrdenes then reads that state through FuenteDe and ImpresionDisponible.
void TMainForm::AreaSolucActiva(QWidget* marcoSoluc, bool pestanaHorario, bool pestanaComent) {
  if (!marcoSoluc) return;
  MarcoSoluc = marcoSoluc;
  pestanaHorario_ = pestanaHorario;
  pestanaComent_ = pestanaComent;
  solucionActivada_ = true;
  PanelSBDatos->hide();
  // The timetable buttons act on a timetable: on a report or the comments they would act
  // on the last timetable shown, or do nothing.
  for (const char* n : {"SpeedButtonQuitar", "SpeedButtonPoner", "SpeedButtonFijar",
                        "SpeedButtonfijartodo", "SpeedButtonFijarhorario", "SpeedButtonMarcar",
                        "SpeedButtonMarcartodo", "SpeedButtonPermutar", "SpeedButtonIntercambiar",
                        "SpeedButtonConfCelda", "SpeedButtonCopiaClip"})
    if (auto* b = PanelSBSoluc->findChild<QToolButton*>(QString::fromLatin1(n)))
      b->setVisible(pestanaHorario);
  // Example: on a report page only Editar and Copiar stay visible in the group. On the comments
  // page, where pestanaHorario is also false, none do.
  for (const char* n : {"SpeedButtonEditar", "SpeedButtonCopiar"})
    if (auto* b = PanelSBSoluc->findChild<QToolButton*>(QString::fromLatin1(n)))
      b->setVisible(!pestanaComent);
  PanelSBSoluc->show();
  MEditar->menuAction()->setVisible(false);
  // Any change to one of the solution window's actions refreshes every command. UniqueConnection
  // keeps the repeated calls made on each page change from adding more connections.
  for (QAction* f : marcoSoluc->findChildren<QAction*>())
    connect(f, &QAction::changed, this, &TMainForm::ActualizaOrdenes, Qt::UniqueConnection);
  OcultaBuscarDatos();
  ActualizaOrdenes();
}

// ---------------------------------------------------------------------------------
// Commands that do their work here

void TMainForm::MAsistenteCombinarHorarios1Click() {
  const TOrdenEnCurso orden;
  AbreAsistenteCombinar();
}

// Leaves everything open and unchanged when the user keeps unsaved changes.
void TMainForm::MAsistenteCombinarHorarios2Click() {
  const TOrdenEnCurso orden;
  if (!PuedeDescartarCambios()) return;
  // VentanasActivas is 0 while the windows close and 1 afterwards, as in
  // VentanaIntercambio::CierraVentanas.
  VentanasActivas = 0;
  CierraVentanas();
  VentanasActivas = 1;
  // The open school is closed, saved or not: a save the user declined is not asked for
  // again (a later Enter would write it), and the title names no file while none is open.
  DatosModificados = SolucionModificada = false;
  OlvidaCambiosRehusados();
  plat::setField(RutaDatos, "");
  PoneTitulo();
  AbreAsistenteCombinar();
}

void TMainForm::AbreAsistenteCombinar() {
  // When the work tables cannot be created, the reason is shown as a stop message and the wizard
  // opens all the same.
  if (auto st = CreaTablas(); !st)
    plat::showMessage(MotivoTabla(st), plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
  // A DialogoFundir hook replaces the merge wizard. A result of 0 means that nothing was merged.
  const int tag =
      DialogoFundir ? DialogoFundir() : EjecutaAsistenteFundirHorarios(this, &TraduceForm);
  if (tag == 0) {
    // No school open any more: only what works without one is offered.
    if (!MarcoDatos) MuestraInicio();
    return;
  }
  // The merged school may have more hours: every cell layout shows them all, and its
  // rows as tall as the sessions one cell of the merged timetable holds (two schools'
  // sessions may share a room, or a group, at one hour).
  ReponeHorasConfigCeldas(true);
  AjustaLineasConfigCeldas();
  // The merged school exists only in memory: its data and solution are marked as modified, and the
  // solution as not up to date.
  DatosCargados = true;
  SolucionEnMemoria = true;
  SolucionModificada = true;
  SolucionAlDia = false;
  DatosModificados = true;
  ClavesPendientes = true;
  AbreMarcoSoluc();
  PoneTitulo();
  EnfocaDatos();
  // The menu's check is set from ReorganizacionAuto once the merge is done.
  MReorganizarAutomat->setChecked(ReorganizacionAuto);
}

// There are two modes. With an Imprime hook the visible area decides: the data area unless its
// comments show, or an open solution's page unless it is the comments. Without the hook only a
// solution's timetable page can be printed.
bool TMainForm::ImpresionDisponible() const {
  if (fabricas_.Imprime) {
    // The comments, of the data or of a solution, do not print.
    if (MarcoDatos && PanelSBDatos->isVisibleTo(this)) return !comentDatos_;
    return MarcoSoluc && solucionAbierta_ && !pestanaComent_ && PanelSBSoluc->isVisibleTo(this);
  }
  // Only the timetables print: the active solution window must be current and show one
  // of its timetable pages.
  return fabricas_.ImprimeVista && MarcoSoluc && solucionAbierta_ && pestanaHorario_ &&
         PanelSBSoluc->isVisibleTo(this);
}

// With an Imprime hook, ImpresionDisponible is not asked here, so the hook runs even when the
// print item is disabled.
void TMainForm::FilePrint() {
  if (fabricas_.Imprime) {
    // The choice itself decides (also for the incidents list's own print button).
    const TOrdenEnCurso orden;
    fabricas_.Imprime(*this);
    return;
  }
  if (!ImpresionDisponible()) return;
  const TOrdenEnCurso orden;
  fabricas_.ImprimeVista(*this, MarcoSoluc);
}

void TMainForm::MAsistenteGenerarClick() {
  // Does nothing without the hook. The 1 is passed to the hook as it is.
  if (fabricas_.AbreAsistenteGenerar) fabricas_.AbreAsistenteGenerar(*this, 1);
}

// The solution is marked not up to date before Reorganiza runs, and the data window is then opened
// with tag 0.
void TMainForm::MReorganizarSistemaClick() {
  const TOrdenEnCurso orden;
  SolucionAlDia = false;
  Reorganiza();
  AbreMarcoDatos(0);
}

void TMainForm::MReorganizarAutomatClick(bool marcado) {
  // Only stores the choice. Reorganiza and the code that reads ReorganizacionAuto decide what it
  // changes.
  ReorganizacionAuto = marcado;
}

// The adapter lives only for this call. The history is refreshed afterwards because an import can
// change the open file.
void TMainForm::MImportardatosClick() {
  const TOrdenEnCurso orden;
  VentanaIntercambio v(*this);
  TEntornoIntercambio entorno = EntornoIntercambioPrograma();
  ::MImportardatosClick(v, entorno);
  MuestraHistoria();
}

void TMainForm::MExportarClick() {
  const TOrdenEnCurso orden;
  VentanaIntercambio v(*this);
  ::MExportarClick(v, EntornoIntercambioPrograma());
}

// The file comes from the DialogoSolucionAntigua hook when set, otherwise from a file dialog that
// starts in CarpetaDatos. The solution window opens only when the path passes
// CompruebaRutaSolucion and LeeSolucion returns 1.
void TMainForm::AbreSolucionAntigua() {
  std::string ruta;
  const std::string filtro = FiltroSolucionAntigua();
  bool elegido = false;
  if (DialogoSolucionAntigua) {
    elegido = DialogoSolucionAntigua(filtro, ruta);
  } else {
    elegido = EligeArchivoAbrir(std::string(plat::fieldView(CarpetaDatos)), filtro, ruta);
  }
  if (!elegido) return;
  if (!CompruebaRutaSolucion(ruta)) return;
  if (LeeSolucion(ruta) == 1) AbreMarcoSoluc();
}

// On cancel FuenteRejilla is kept, but the boxes are still set from it and the grids refreshed.
// The signal blockers stop the boxes' own handlers from writing their values back into
// FuenteRejilla while they are updated.
void TMainForm::MFuenteClick() {
  QFont f = AFuenteQt(FuenteRejilla);
  bool ok = false;
  if (DialogoFuente) {
    ok = DialogoFuente(f);
  } else {
    f = QFontDialog::getFont(&ok, f, this);
  }
  if (ok) DeFuenteQt(f, FuenteRejilla);
  {
    const QSignalBlocker b1(OvcFontComboBox), b2(OvcComboSizeFontBox);
    OvcFontComboBox->setCurrentFont(AFuenteQt(FuenteRejilla));
    OvcComboSizeFontBox->setCurrentText(QString::number(FuenteRejilla.Tamano));
  }
  AplicaFuenteRejilla();
}

// Changes only the face name; the size in FuenteRejilla stays as it was.
void TMainForm::OvcFontComboBoxChange() {
  plat::setField(FuenteRejilla.Nombre, plat::fromQString(OvcFontComboBox->currentFont().family()));
  AplicaFuenteRejilla();
}

// Example: "12pt" gives 12. "abc" gives 0, which keeps the old size. "999999" stops once n passes
// 10000, which gives 99999, so n never grows past 100009.
void TMainForm::OvcComboSizeFontBoxChange() {
  // The leading digits; anything else is 0 and keeps the size.
  const QString t = OvcComboSizeFontBox->currentText().trimmed();
  int n = 0;
  for (QChar c : t) {
    if (!c.isDigit() || n > 10000) break;
    n = n * 10 + c.digitValue();
  }
  if (n > 0) FuenteRejilla.Tamano = n;
  AplicaFuenteRejilla();
}

// An open wizard is closed before a new one is made, and WA_DeleteOnClose frees each one when it
// closes. AsistenteActivo is set to 1 while it shows.
void TMainForm::AbreAsistenteEntrarDatos() {
  if (FormAsistenteEntrarDatos) FormAsistenteEntrarDatos->close();
  auto* f = new TFormAsistenteEntrarDatos(this);
  f->setAttribute(Qt::WA_DeleteOnClose);
  FormAsistenteEntrarDatos = f;
  AsistenteActivo = 1;
  TraduceForm(f);
  f->show();
}

// Translates the main form and title, then each open window. invokeMethod calls TraducirTextos by
// name; if the data window has no such method, nothing is called.
void TMainForm::RetraduceVentanas() {
  TraduceForm(this);
  PoneTitulo();
  if (MarcoDatos) {
    TraduceForm(MarcoDatos);
    // Its column titles and the texts of the windows it made.
    QMetaObject::invokeMethod(MarcoDatos, "TraducirTextos");
  }
  // The solution window is translated only while a solution is in memory. Its view is then redrawn
  // through the ActualizaVista hook when one is set.
  if (SolucionEnMemoria && MarcoSoluc) {
    TraduceForm(MarcoSoluc);
    if (fabricas_.ActualizaVista) fabricas_.ActualizaVista(MarcoSoluc);
  }
}

// Needs both a solution window and the designer hook. The font is applied again afterwards because
// the designer can change how cells are laid out.
void TMainForm::ConfigurarceldaClick() {
  if (!MarcoSoluc || !fabricas_.ConfiguraCelda) return;
  {
    // No backup while the designer is open.
    const TOrdenEnCurso orden;
    fabricas_.ConfiguraCelda(MarcoSoluc);
  }
  AplicaFuenteRejilla();
  // The layouts belong to the data file's settings.
  EscribeConfig(ModoConfigDatos);
}

// Applies FuenteRejilla to every grid named in the lists that the open windows have, and to the
// data comments box. A window that is not open is skipped.
void TMainForm::AplicaFuenteRejilla() {
  const QFont f = AFuenteQt(FuenteRejilla);
  if (MarcoDatos) {
    for (const char* n : kRejillasDatos) PonFuente(MarcoDatos, n, f);
    PonFuente(MarcoDatos, "MemoComent", f);
  }
  if (MarcoSoluc)
    for (const char* n : kRejillasSoluc) PonFuente(MarcoSoluc, n, f);
}
