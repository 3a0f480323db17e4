#include "shell/forms/VentanasPrograma.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <algorithm>
#include <memory>

#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/OrdenesSesiones.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/forms/AnadirDesdePlantilla.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/ErroresDatos.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "dataentry/forms/VentanaLateral.h"
#include "editing/TextosEdicion.h"
#include "editing/forms/TFormInforme.h"
#include "engine/ModosGeneracion.h"
#include "engine/SesionesAlDia.h"
#include "engine/forms/TFormAsistenteGenerar.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormVerCambios.h"
#include "files/CambiosSinSalvar.h"
#include "files/ArchivoDatos.h"
#include "files/Errores.h"
#include "files/Estados.h"
#include "files/Respaldo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "printing/ListadosDatos.h"
#include "printing/forms/ImprimeHorarios.h"
#include "printing/forms/ImprimeListados.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecClip.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/Traduce.h"
#include "solution/Informes.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"

namespace {

TMarcoDatos* ComoMarcoDatos(QWidget* w) {
  return qobject_cast<TMarcoDatos*>(w);
}

// What the generation window and its assistant borrow from the main window.
TServiciosGenerar ServiciosGenerar(TMainForm& principal) {
  QPointer<TMainForm> p(&principal);
  TServiciosGenerar s;
  s.traduce = [](QWidget* w) { TraduceForm(w); };
  s.abreErrores = [p] {
    if (p) p->AbreMarcoDatos(0);
  };
  s.solucionAbierta = [p] {
    if (!p) return false;
    for (int k = 0; k < NumMarcosSoluc; ++k)
      if (p->SolucEnUso(k)) return true;
    return false;
  };
  s.abreSolucion = [p] {
    if (p) p->AbreMarcoSoluc();
  };
  s.actualizaVista = [] {
    TMarcoSoluc::ActualizaVista();
    TMarcoSoluc::RellenaInformesAbiertos();
  };
  s.salvarEstado = [] { SalvaEstadoActual(); };
  // The incidents list's print button: the print command, which lists the incidents.
  s.imprimeIncidencias = [p](QWidget*) {
    if (p) p->FilePrint();
  };
  s.textoEstado = [p](const QString& t) {
    if (p) p->TextoEstado(t);
  };
  return s;
}

// The timetable tabs of a solution window; every other tab is a report list.
bool PestanaHorario(TMarcoSoluc* m) {
  // A window without a page yet counts as showing a timetable.
  return !m->PageControl() || !m->PageControl()->currentWidget() || m->PaginaHorario();
}

// ---------------------------------------------------------------------------------
// The session information panel, docked in the main window's PanelInfo

// The panel, made once (owned by the main window through PanelInfo) and docked.
TFormInfoSesion* PanelInfoSesion() {
  if (FormInfoSesion) return FormInfoSesion;
  if (!MainForm || !MainForm->PanelInfo) return nullptr;
  auto* f = new TFormInfoSesion(MainForm->PanelInfo);
  f->Traduce = [](QWidget* w) { TraduceForm(w); };
  f->hide();
  AcoplaVentanaLateral(f);
  return f;
}

// The held session's description: status panel 2 and the panel's LSesEditada.
class AvisosEdicionPrograma : public TAvisosEdicion {
 public:
  void LineaEstado(std::string_view texto) override {
    if (!MainForm || !MainForm->StatusPanel2) return;
    // Shown with the rest at the next turn of the event loop: a repaint here would paint
    // every widget of the window waiting for it (the timetable of a tab being shown) now,
    // and again once the command has laid it out.
    MainForm->StatusPanel2->setText(plat::toQString(texto));
  }
  void SesionEditada(std::string_view texto) override {
    if (FormInfoSesion) FormInfoSesion->LSesEditada->setText(plat::toQString(texto));
  }
};

// The solution windows' part of the main window: their activation reaches its menus and
// tool bar, and their commands reach the generator, its assistant and the dialogs.
class ServiciosSoluciones : public TServiciosMarcoSoluc {
 public:
  void Activada(TMarcoSoluc* v) override {
    if (MainForm) MainForm->AreaSolucActiva(v, PestanaHorario(v), v->PaginaComentarios());
  }
  void PaginaCambiada(TMarcoSoluc* v, bool horario, bool comentarios) override {
    if (!MainForm) return;
    MainForm->PoneTitulo();
    if (MainForm->MarcoSoluc.data() == v) MainForm->AreaSolucActiva(v, horario, comentarios);
  }
  void Desactivada(TMarcoSoluc* /*v*/) override {
    if (MainForm) MainForm->PoneTitulo();
  }
  void EntradaConErrores() override {
    if (MainForm) MainForm->EnfocaDatos();
  }
  // --- The session information panel ---
  void MuestraInfoSesion(TMarcoSoluc* v, int sesion, int texto) override {
    TFormInfoSesion* f = PanelInfoSesion();
    if (!f) return;
    TraduceForm(f);
    f->TraduceTextos();
    MuestraVentanaLateral(f);
    TextoActual = texto;
    SesionActual = sesion;
    f->PonEntidades(v ? v->TablaEntidad() : nullptr);
    f->Actualiza();
    TMarcoSoluc::ActualizaVista();
  }
  void CeldaInfoSesion(const TEntidad* tabla, int entidad, int dia, int media) override {
    if (TFormInfoSesion* f = PanelInfoSesion()) f->PonCelda(tabla, entidad, dia, media);
  }
  // A page without the panel (the comments, the reports) leaves its place empty: the
  // windows beside it keep their width, and their tab strips do not move under the pointer.
  void OcultaInfoSesion() override { ApartaVentanaLateral(FormInfoSesion); }
  void CierraInfoSesion() override { ::OcultaVentanasLaterales(nullptr); }
  // The data window's side windows give the slot up to the session information. A place
  // the session panel keeps empty (a page without it) stays kept.
  void OcultaVentanasLaterales() override {
    QWidget* panel = PanelLateral();
    if (panel && panel->property(kLugarReservado).toBool() && FormInfoSesion &&
        FormInfoSesion->isHidden() && FormInfoSesion->parentWidget() == panel) {
      for (QWidget* v : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (v != FormInfoSesion) v->hide();
      return;
    }
    ::OcultaVentanasLaterales(FormInfoSesion);
  }
  void TextoEstadisticas(const QString& texto) override {
    if (FormInfoSesion) FormInfoSesion->labHoras->setText(texto);
  }

  // The cell layout designer over the layout of the window's view (the record it holds).
  bool DisenaCelda(TMarcoSoluc* ventana, TConfigCelda& /*config*/) override {
    if (!ventana) return false;
    // Owned by the window: a window closed meanwhile takes the dialog with it.
    QPointer<TFormConfCelda> forma = new TFormConfCelda(ventana, ventana->Vista());
    TraduceForm(forma);
    forma->exec();
    delete forma.data();
    return true;
  }
  void Traduce(QWidget* ventana) override { TraduceForm(ventana); }
  void Ayuda(QWidget* ventana, int contexto) override { MuestraAyudaContexto(ventana, contexto); }
  void AbreGenerar(const std::string& modo) override {
    if (MainForm) MainForm->AbreGenerar(modo);
  }
  void AsistenteGenerar(bool desdeSinColocar) override {
    if (!MainForm) return;
    // No backup while the assistant may run the generator.
    TOrdenEnCurso orden;
    AbreAsistenteGenerar(MainForm, desdeSinColocar ? 2 : 3, ServiciosGenerar(*MainForm));
  }
  // The session editor on the cell; the window has set SesionEditada and TextoEditado.
  void EditarSesion(TMarcoSoluc* ventana, const TEntidad* tabla, int entidad, int dia,
                    int media) override {
    // Owned by the window: a window closed meanwhile takes the dialog with it.
    QPointer<TFormEditarSesion1> forma = new TFormEditarSesion1(ventana);
    TraduceForm(forma);
    forma->Entidades = tabla;
    forma->Entidad = entidad;
    forma->Dia = dia;
    forma->MediaHora = media;
    forma->exec();
    delete forma.data();
  }
  void BuscaEntidad(TMarcoSoluc* ventana, int kind, plat::Cursor& tabla) override {
    const std::unique_ptr<DialogoBusqueda> dlg = DialogoBuscaHorario(kind, tabla, ventana);
    if (dlg->exec() != QDialog::Accepted) return;
    if (const plat::Bookmark elegida = dlg->Elegida(); elegida.valid()) tabla.gotoBookmark(elegida);
  }
  bool SeleccionPortapapeles(TMarcoSoluc* ventana, bool lista, TOpcionesPortapapeles& o) override {
    // Owned by the solution window: a window closed while the dialog is open takes the
    // dialog with it, and nothing is copied.
    QPointer<TFormSelecClip> forma = new TFormSelecClip(ventana, ventana ? ventana->Vista() : 0);
    if (lista) {
      // The list copy has neither marks nor identifier lines.
      forma->CBMarcas->hide();
      forma->CBIdent->hide();
    }
    TraduceForm(forma);
    const int resultado = forma->exec();
    if (!forma) return false;
    const bool ok = resultado == 1;
    if (ok) {
      o.SoloActual = forma->CBHorActual->isChecked();
      o.Desde = plat::fromQString(forma->EdDesde->text());
      o.Hasta = plat::fromQString(forma->EdHasta->text());
      o.Abreviaturas = plat::fromQString(forma->EdAbrevHorarios->text());
      o.Dias = forma->CBDias->isChecked();
      o.Horas = forma->CBHoras->isChecked();
      o.Identificador = !lista && forma->CBIdent->isChecked();
      o.Marcas = !lista && forma->CBMarcas->isChecked();
    }
    delete forma.data();
    return ok;
  }
};

// What a generation run asks of the data window and the main window: every table read
// back into the model (the edits the window still holds first), the subject-line table
// written anew (the data window stays on the user's tab), and the main window's own save
// command.
class EntornoGenerarPrograma : public TEntornoGenerar {
 public:
  void LeerTablas() override {
    if (!MarcoDatos) return;
    MarcoDatos->PonEnModelo();
    MarcoDatos->LeerTablas();
  }
  void EscribirAsig() override {
    if (!MarcoDatos) return;
    ::EscribirAsig();
    MarcoDatos->AsigReescrita();
  }
  void SalvarDatos() override {
    if (MainForm) MainForm->MSalvarDatosClick();
  }
};

// The three (data tab, solution tab, data module table, solution window table) pairs.
struct ParSincro {
  const char* tabDatos;
  const char* tabSoluc;
  int tipo;  // 0 teachers, 1 groups, 2 rooms
};
constexpr ParSincro kParesSincro[] = {
    {"TabProfes", "TabProfe", 0}, {"TabGrupos", "TabGrupo", 1}, {"TabAulas", "TabAula", 2}};

plat::Cursor* TablaModulo(int tipo) {
  if (!DataMod) return nullptr;
  return tipo == 0 ? &DataMod->TablaProf : tipo == 1 ? &DataMod->TablaGrup : &DataMod->TablaAula;
}

// The solution window's own table of that kind, on the data window's current row. The
// solution window ignores that move while Sincronizando is set.
void PosicionaSoluc(TMarcoSoluc& soluc, int tipo) {
  plat::Cursor* datos = TablaModulo(tipo);
  if (!datos || !datos->isOpen() || datos->isEmpty() || DataMod->Sincronizando) return;
  const std::string abrev = datos->field("ABREV").asString();
  if (abrev.empty() || abrev == "*") return;
  DataMod->Sincronizando = 1;
  plat::Cursor& propia = soluc.TablaPropia(tipo);
  if (propia.indexName() != "ABREV") propia.setIndexName("ABREV");
  propia.findKey({plat::Value(abrev)});
  DataMod->Sincronizando = 0;
}

void SincronizaSoluc(QWidget* marcoDatos, QWidget* marcoSoluc) {
  TMarcoDatos* datos = ComoMarcoDatos(marcoDatos);
  auto* soluc = qobject_cast<TMarcoSoluc*>(marcoSoluc);
  if (!datos || !soluc || !datos->PageControl || !soluc->PageControl()) return;
  const QWidget* tabDatos = datos->PageControl->currentWidget();
  const QWidget* tabSoluc = soluc->PageControl()->currentWidget();
  if (!tabDatos || !tabSoluc) return;
  for (const ParSincro& par : kParesSincro)
    if (tabDatos->objectName() == QLatin1String(par.tabDatos) &&
        tabSoluc->objectName() == QLatin1String(par.tabSoluc))
      PosicionaSoluc(*soluc, par.tipo);
}

// A row change in the data window's teachers, groups or rooms follows into the solution
// window (TMainForm::SincronizaSoluc checks Sincro, both windows and the errors), for as
// long as the data window lives.
void SigueFilasDatos(TMarcoDatos* marco) {
  if (!DataMod) return;
  for (int tipo = 0; tipo < 3; ++tipo) {
    plat::Cursor* t = TablaModulo(tipo);
    const plat::Cursor::ListenerId id = t->subscribe([](plat::Cursor&, const plat::CursorEvent& e) {
      if (e.kind != plat::CursorEventKind::RowMoved || !DataMod || !MainForm) return;
      if (DataMod->CargaMasiva || DataMod->RecorriendoTablas || DataMod->Sincronizando) return;
      MainForm->SincronizaSoluc();
    });
    QObject::connect(marco, &QObject::destroyed, [tipo, id] {
      if (plat::Cursor* tabla = TablaModulo(tipo)) tabla->unsubscribe(id);
    });
  }
}

// Entering a tab of the data window sets the title and brings the solution window to the
// teacher, group or room of the tab (when Sincro is on), after the tab's own handlers; the
// comments tab prints nothing.
void SiguePestanasDatos(TMarcoDatos* marco) {
  if (!marco->PageControl) return;
  QObject::connect(marco->PageControl, &QTabWidget::currentChanged, marco, [marco] {
    if (!MainForm) return;
    MainForm->PestanaDatosCambiada(marco->PageControl->currentWidget() == marco->TabComent);
    MainForm->PoneTitulo();
    if (DataMod && !DataMod->CargaMasiva && !DataMod->RecorriendoTablas)
      MainForm->SincronizaSoluc();
  });
  QObject::connect(marco, &QObject::destroyed, [] {
    if (MainForm) MainForm->PestanaDatosCambiada(false);
  });
}

// Whether a row of the data is being typed or inserted: the checks read the tables, and
// nothing is checked behind the user's back before the row is stored.
bool FilaEnEdicion() {
  TDataMod& dm = *DataMod;
  for (plat::Cursor* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula,
                          &dm.TablaAsig, &dm.TablaAsigProf, &dm.TablaConex, &dm.TablaDepart,
                          &dm.TablaAsigDepart})
    if (t->state() == plat::CursorState::Edit || t->state() == plat::CursorState::Insert)
      return true;
  return false;
}

// Whether the user is in one of the data window's grids (a cell or its editor): the
// sessions are rebuilt once the user leaves it (another tab, the solution side, a save),
// not under a row the user is working on.
bool EnRejillaDeDatos() {
  if (!MarcoDatos) return false;
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w == MarcoDatos) return false;
    if (qobject_cast<QAbstractItemView*>(w) && MarcoDatos->isAncestorOf(w)) return true;
  }
  return false;
}

// Whether a cell editor of one of the data window's grids is open: the data check shows
// the tables anew, which would close it under the user's typing.
bool EditorEnRejilla() {
  if (!MarcoDatos) return false;
  QWidget* foco = QApplication::focusWidget();
  for (QWidget* w = foco ? foco->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (w == MarcoDatos) return false;
    if (qobject_cast<QAbstractItemView*>(w) && MarcoDatos->isAncestorOf(w)) return true;
  }
  return false;
}

// The end of every command, whichever window it came from: each view shows the data and
// the solution as they are now. Every step looks before it works, so that a command that
// changed nothing costs next to nothing.
void VistasAlDia() {
  static int32_t erroresAntes = 0;
  if (!MainForm || !DataMod || !DatosCargados) {
    erroresAntes = 0;
    return;
  }
  // A dialog still open: its command goes on, and its end comes back here.
  if (QApplication::activeModalWidget() || DataMod->CargaMasiva || DataMod->RecorriendoTablas ||
      RellenandoInforme)
    return;
  // A command that emptied the errors list and checked only its own part (a school opened,
  // a sort, the data window made anew, a run of the generator) would hide errors that
  // stand: the list is made whole again, as the commit of a tab makes it, not under a cell
  // editor or a row being typed (the check shows the tables anew). A list that lost its
  // errors otherwise is checked once the user leaves the grid, as the sessions' rebuild
  // waits for it.
  const bool enRejilla = EnRejillaDeDatos();
  const bool parcial = ListaErroresParcial != 0;
  const bool comprueba =
      (parcial || (erroresAntes && !HayErrores)) && MarcoDatos && VentanasActivas;
  const bool aplazada = FilaEnEdicion() || (parcial ? EditorEnRejilla() : enRejilla);
  if (comprueba && !aplazada) ::ComprobarDatos();
  // The sessions follow the lines, as entering a timetable or a save brings them: the
  // lists and timetables in sight show what the data now make. While errors stand the
  // rebuild waits, and the errors list says so first.
  if (!SolucionAlDia && MarcoDatos && VentanasActivas && !FilaEnEdicion() &&
      !enRejilla && PonSesionesAlDia() == TSesionesAlDia::Rehechas)
    TMarcoSoluc::ActualizaVista();
  TMarcoSoluc::RellenaInformesCambiados();
  // The availability editor's figures follow the lines' hours.
  if (FormPref && FormPref->isVisible()) FormPref->RecuentoAlDia();
  // The preference summary in sight follows the weeks and lines it counts.
  if (MarcoDatos && MarcoDatos->PaginaResPref) MarcoDatos->PaginaResPref->ResumenAlDia();
  // A check put off stays owed until the editor is closed.
  if (!(comprueba && aplazada)) erroresAntes = HayErrores;
}

}  // namespace

std::unique_ptr<DialogoBusqueda> DialogoBuscaHorario(int kind, plat::Cursor& tabla,
                                                     QWidget* padre) {
  static const char* const kNombres[] = {"wwSearchDialogProf", "wwSearchDialogGrup",
                                         "wwSearchDialogAula"};
  kind = std::clamp(kind, 0, 2);
  BusquedaNav busqueda{
      kNombres[kind],
      [kind] {
        return kind == 0 ? TituloBuscaProf() : kind == 1 ? TituloBuscaGrup() : TituloBuscaAula();
      },
      ColumnasBusca(kind)};
  // The row "*" stands for a teacher or room still to be chosen: it has no timetable.
  if (kind != 1)
    busqueda.oculta = [](const plat::RecordView& v) { return v.field("ABREV").asString() == "*"; };
  busqueda.enTodas = true;
  return std::make_unique<DialogoBusqueda>(busqueda, tabla, padre);
}

std::vector<std::string> GanchosSinInstalar(const TFabricasVentanas& f) {
  std::vector<std::string> faltan;
  auto mira = [&faltan](bool puesto, const char* nombre) {
    if (!puesto) faltan.emplace_back(nombre);
  };
  mira(static_cast<bool>(f.MarcoDatos), "MarcoDatos");
  mira(static_cast<bool>(f.MarcoSoluc), "MarcoSoluc");
  mira(static_cast<bool>(f.ActualizaVista), "ActualizaVista");
  mira(static_cast<bool>(f.AbreGenerar), "AbreGenerar");
  mira(static_cast<bool>(f.AbreAsistenteGenerar), "AbreAsistenteGenerar");
  mira(static_cast<bool>(f.CopiaPortapapeles), "CopiaPortapapeles");
  mira(static_cast<bool>(f.AjustaSplitErrores), "AjustaSplitErrores");
  mira(static_cast<bool>(f.ComprobarDatos), "ComprobarDatos");
  mira(static_cast<bool>(f.OcultarBuscar), "OcultarBuscar");
  mira(static_cast<bool>(f.LateralDatos), "LateralDatos");
  mira(static_cast<bool>(f.LateralSoluc), "LateralSoluc");
  mira(static_cast<bool>(f.ConfirmaEdicion), "ConfirmaEdicion");
  mira(static_cast<bool>(f.SincronizaSoluc), "SincronizaSoluc");
  mira(PanelLateralInstalado(), "PanelLateral");
  mira(AnchoPanelLateralInstalado(), "AnchoPanelLateral");
  mira(static_cast<bool>(f.Imprime), "Imprime");
  mira(static_cast<bool>(f.ConfigurarPlantillas), "ConfigurarPlantillas");
  mira(TFormColorNomAsg::DialogoInstalado(), "ColorNomAsg");
  mira(AjustaPanelErroresInstalado(), "AjustaPanelErrores");
  mira(AntesDeEscribirDatosInstalado(), "AntesDeEscribirDatos");
  mira(SalvaTrasPreguntaInstalada(), "SalvaTrasPregunta");
  mira(TFormInforme::AccionesInstaladas(), "TFormInforme");
  mira(ActivaOrdenesSesionesInstalado(), "ActivaOrdenesSesiones");
  mira(EntornoGenerarInstalado(), "EntornoGenerar");
  mira(plat::TextosGuardaPuestos(), "TextosGuarda");
  mira(plat::CadaLineaGuardada(), "GuardaCadaLinea");
  mira(AlTerminarOrdenInstalado(), "AlTerminarOrden");
  return faltan;
}

void InstalaVentanasPrograma(TFabricasVentanas& f) {
  // The message of the characters a text box refuses speaks the user's language.
  plat::PonTextosGuarda(
      [](const char* clave, const char* defecto) { return TextoDeMensaje(clave, defecto); });
  // Every one-line box holds one line, search and filter boxes too: a line copied with its
  // end finds what typing finds.
  plat::GuardaCadaLinea();
  static EntornoGenerarPrograma entornoGenerar;
  PonEntornoGenerar(&entornoGenerar);
  static ServiciosSoluciones serviciosSoluciones;
  PonServiciosMarcoSoluc(&serviciosSoluciones);
  PonAlTerminarOrden(&VistasAlDia);
  static AvisosEdicionPrograma avisosEdicion;
  PonAvisosEdicion(&avisosEdicion);
  // The side windows (availability editor, colour sample, connection distribution, session
  // information) share the main window's info panel, one at a time.
  PonPanelLateral([]() -> QWidget* { return MainForm ? MainForm->PanelInfo : nullptr; });
  PonAnchoPanelLateral([] { return MainForm ? MainForm->AnchoInfoLateral() : 0; });
  // Entering the data window's pages enables or disables the commands on built sessions.
  PonActivaOrdenesSesiones([](bool activas) {
    if (MainForm) MainForm->ActivaOrdenesSesiones(activas);
  });
  // The subject colour sample changes the colours through the colour dialog.
  TFormColorNomAsg::PonDialogo([](QWidget* dueno, int& fondo, int& estilo, int& fuente) {
    QPointer<TFormColor> forma = new TFormColor(dueno);
    TraduceForm(forma);
    forma->setWindowTitle(plat::toQString(TextoMensaje(
        "SColorAsigHor", "Color de la asignatura en el horario", BufMensaje, TamBufMensaje)));
    forma->ColorFondo = fondo;
    forma->EstiloFondo = estilo;
    forma->ColorFuente = fuente;
    const bool ok = forma->exec() == 1 && forma;
    if (ok) {
      fondo = forma->ColorFondo;
      estilo = forma->EstiloFondo;
      fuente = forma->ColorFuente;
    }
    delete forma.data();
    return ok;
  });
  TFormInforme::PonVerCambios([](QWidget* informe) {
    TFormVerCambios vista(informe, TFormVerCambios::DesdeInforme);
    TraduceForm(&vista);
    return vista.exec();
  });
  TFormInforme::PonSalvarEstado([] { SalvaEstadoActual(); });

  f.MarcoSoluc = [](TMainForm& principal, int slot) -> QWidget* {
    auto* marco = new TMarcoSoluc(slot, &principal);
    // A floating window that closes itself is gone: its slot frees itself.
    if (slot > 0) marco->setAttribute(Qt::WA_DeleteOnClose);
    return marco;
  };
  f.ActualizaVista = [](QWidget* w) {
    if (auto* m = qobject_cast<TMarcoSoluc*>(w)) m->TraduceColumnas();
    TMarcoSoluc::ActualizaVista();
  };
  f.AbreGenerar = [](TMainForm& principal, const std::string& modo) {
    // No backup while the generation runs: the model changes under it.
    TOrdenEnCurso orden;
    AbreVentanaGenerar(&principal, modo, ServiciosGenerar(principal));
  };
  f.CopiaPortapapeles = [](QWidget* w) {
    auto* m = qobject_cast<TMarcoSoluc*>(w);
    if (!m) return;
    if (m->Vista() <= 3)
      m->CopiaHorarioIndividual();
    else
      m->CopiaHorariosLista();
  };
  f.ConfiguraCelda = [](QWidget* w) {
    if (auto* m = qobject_cast<TMarcoSoluc*>(w)) m->ConfigurarCelda();
  };
  f.ImprimeVista = [](TMainForm& principal, QWidget* w) {
    TServiciosImpresion s;
    s.Traduce = [](QWidget* v) { TraduceForm(v); };
    ImprimeVista(qobject_cast<TMarcoSoluc*>(w), &principal, s);
  };
  f.Imprime = [](TMainForm& principal) {
    TServiciosListados s;
    s.Traduce = [](QWidget* v) { TraduceForm(v); };
    // The cross table as the "Pr/Gr/As" tab holds it: its two axes in their order.
    s.CuadroPGA = [](TCuadroPGA& cuadro) {
      TPestanaPGA* t = MarcoDatos ? MarcoDatos->PestanaPGA : nullptr;
      if (!t) return false;
      const TablaPGA& q = t->Tabla;
      auto orden = [&q](char eje) {
        return std::vector<int>(q.Orden(eje).begin(), q.Orden(eje).end());
      };
      cuadro =
          CuadroPGADelModelo(q.EjeFilas, q.EjeColumnas, orden(q.EjeFilas), orden(q.EjeColumnas),
                             [&q](int r, int c) { return q.AsigDeCelda(r, c); });
      return true;
    };
    // The solution window the main window shows as active, not the last one activated:
    // a window made anew (after the general parameters) is current before any click.
    auto* soluc = qobject_cast<TMarcoSoluc*>(principal.MarcoSoluc.data());
    ::Imprime(EstadoImpresionActual(principal.PanelSBDatos->isVisibleTo(&principal),
                                    principal.PanelSBSoluc->isVisibleTo(&principal), soluc),
              soluc, &principal, s);
  };
  f.AbreAsistenteGenerar = [](TMainForm& principal, int tag) {
    TOrdenEnCurso orden;
    AbreAsistenteGenerar(&principal, tag, ServiciosGenerar(principal));
  };
  // What the data window holds and the comments typed in any solution window reach the
  // model before every save, also the close question's; the timed backup leaves a cell
  // being typed alone.
  // A save then brings the sessions in line with the lines, as entering a timetable does,
  // so the file and every timetable shown agree with the data.
  PonAntesDeEscribirDatos([](bool respaldo) {
    if (MarcoDatos && !respaldo) MarcoDatos->PonEnModelo();
    for (TMarcoSoluc* m : ListaMarcoSoluc)
      if (m) m->GuardaComentarios();
    if (!respaldo && PonSesionesAlDia() == TSesionesAlDia::Rehechas) TMarcoSoluc::ActualizaVista();
  });
  // A Yes to a save question names a school never saved before it is written.
  PonSalvaTrasPregunta([] { return MainForm ? MainForm->SalvaConNombre() : EscribeDatos(); });
  // Every change of the error count moves the main window's panels and the errors list.
  PonAjustaPanelErrores([] {
    if (MainForm) MainForm->AjustaPanelErrores();
  });
  f.SincronizaSoluc = &SincronizaSoluc;
  f.MarcoDatos = [](TMainForm& principal, int tag) -> QWidget* {
    auto* m = new TMarcoDatos(tag, &principal);
    SigueFilasDatos(m);
    SiguePestanasDatos(m);
    // The windows it makes (find and replace, the filter dialog) speak the language file.
    m->Traducir = [](QWidget* w) { TraduceForm(w); };
    // Made in the user's language, not only after a change of language.
    m->Traducir(m);
    m->TraducirTextos();
    // Laid out in its texts before it shows: its first activation does not size the
    // columns again under the user's first click.
    m->Traducido = 1;
    m->PonAnadirDesdePlantilla(&AbreAnadirDesdePlantilla);
    return m;
  };
  f.ConfigurarPlantillas = [](TMainForm& principal) {
    TMarcoPlanti ventana(&principal);
    ventana.Traducir = [](QWidget* w) { TraduceForm(w); };
    TraduceForm(&ventana);
    ventana.exec();
  };
  f.ComprobarDatos = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w)) m->ComprobarDatos();
  };
  f.OcultarBuscar = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w)) m->OcultarBuscar();
  };
  f.LateralDatos = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w); m && DataMod) m->MostrarVentanaLateral();
  };
  f.LateralSoluc = [](QWidget* w) {
    if (auto* m = qobject_cast<TMarcoSoluc*>(w)) m->MuestraInfoSesion(SesionActual, TextoActual);
  };
  f.ConfirmaEdicion = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w)) m->ConfirmaEdicion();
  };
  f.AjustaSplitErrores = [](QWidget* w, bool hayErrores) {
    TMarcoDatos* m = ComoMarcoDatos(w);
    if (!m || !m->SplitErrores) return;
    // Open: the errors list 150 pixels high under the tabs when it was (nearly) closed, a
    // height the user gave it kept; closed: hidden.
    AjustaListaErrores(*m, hayErrores);
    AjustaAltoErrores(*m, hayErrores, true);
  };
}
