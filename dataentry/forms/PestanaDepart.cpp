#include "dataentry/forms/PestanaDepart.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <vector>

#include "dataentry/IntercambioDepart.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/PlanDepart.h"
#include "dataentry/Preferencias.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/ErroresGeneracion.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/QtText.h"

namespace fs = std::filesystem;

namespace {

QLabel* Etiqueta(const char* nombre, const char* texto) {
  auto* l = new QLabel(plat::toQString(texto));
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QPushButton* Boton(const char* nombre, const char* texto) {
  auto* b = new QPushButton(plat::toQString(texto));
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

void Aviso(std::string_view clave, std::string_view defecto) {
  plat::showMessage(TextoDeMensaje(clave, defecto), "Atenci\xF3n", plat::MsgIcon::Exclamation);
}

// "Proceso terminado", and below it what else the user should know of the run.
void Terminado(const std::string& ademas = {}) {
  std::string texto = TextoDeMensaje("SProcesoFin", "Proceso terminado");
  if (!ademas.empty()) texto += "\n\n" + ademas;
  plat::showMessage(texto, TituloInformacion, plat::MsgIcon::Information);
}

// How many existing subject lines "Crear Asignaturas" wrote over, and what they kept.
std::string Sustituidas(int lineas) {
  if (lineas <= 0) return {};
  const std::string formato = TextoDeMensaje("SLineasSustituidasDepart",
                                             "L\xEDneas de asignatura que ya exist\xED"
                                             "an, sustituidas: %d. Conservan sus aulas, "
                                             "alumnos, conexiones y preferencias.");
  char texto[TamBufMensaje];
  FormateaMensaje(texto, sizeof texto, formato.c_str(), lineas);
  return texto;
}

void Falla(const std::string& texto) {
  plat::showMessage(texto, "Atenci\xF3n", plat::MsgIcon::Stop);
}

// The folder the last export went to or the last import came from, where the next folder
// dialog opens; the program folder before the first.
QString& UltimaCarpeta() {
  static QString carpeta;
  return carpeta;
}

bool MismaCarpeta(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

PestanaDepart::PestanaDepart(TMarcoDatos& marco, RejillaDatos* rejilla, QWidget* parent)
    : QWidget(parent), marco_(marco) {
  setObjectName(QStringLiteral("PanelDepart"));
  TDataMod& dm = *DataMod;
  DBGridAsigDepart = rejilla;

  LDepartDepart2 = Etiqueta("LDepartDepart2", "");
  LNumProfDepart2 = Etiqueta("LNumProfDepart2", "0");
  LTotalHorasDepart2 = Etiqueta("LTotalHorasDepart2", "0");
  // The department shown and its totals.
  for (QLabel* l : {LDepartDepart2, LNumProfDepart2, LTotalHorasDepart2})
    l->setProperty("tavimeroSinTraducir", true);
  auto* datos = new QGridLayout;
  datos->addWidget(Etiqueta("LDepartDepart", "Departamento:"), 0, 0);
  datos->addWidget(LDepartDepart2, 0, 1);
  datos->addWidget(Etiqueta("LNumProfDepart", "N\xBA de profesores:"), 1, 0);
  datos->addWidget(LNumProfDepart2, 1, 1);
  datos->addWidget(Etiqueta("LTotalHorasDepart", "Total horas:"), 2, 0);
  datos->addWidget(LTotalHorasDepart2, 2, 1);
  datos->setColumnStretch(1, 1);

  wwDBNavigator4 =
      new NavegadorDatos("wwDBNavigator4", &dm.TablaDepart,
                         {BotonNav::Primero, BotonNav::AtrasDiez, BotonNav::Anterior,
                          BotonNav::Siguiente, BotonNav::AdelanteDiez, BotonNav::Ultimo,
                          BotonNav::PonerMarca, BotonNav::IrAMarca, BotonNav::Buscar});
  wwDBNavigator4->PonBusqueda(
      {"wwSearchDialogDepart",
       [] { return TextoDeMensaje("SBuscarDepart", "Buscar departamento"); },
       {{"DEP", TextoDeMensaje("SDepartamento", "Departamento")}}});
  BCrearAsignaturas = Boton("BCrearAsignaturas", "Crear Asignaturas");
  BExportarDepart = Boton("BExportarDepart", "Exportar hacia VastelDep");
  BImportarDepart = Boton("BImportarDepart", "Importar desde VastelDep");
  BMarcarDepart = Boton("BMarcarDepart", "Activar todas");
  BDesmarcarDepart = Boton("BDesmarcarDepart", "Desactivar todas");
  auto* botones = new QGridLayout;
  botones->addWidget(wwDBNavigator4, 0, 0, 1, 2);
  botones->addWidget(BCrearAsignaturas, 1, 0);
  botones->addWidget(BMarcarDepart, 1, 1);
  botones->addWidget(BExportarDepart, 2, 0);
  botones->addWidget(BDesmarcarDepart, 2, 1);
  botones->addWidget(BImportarDepart, 3, 0);

  DBGridProfesDepart = new QTableWidget(0, 1);
  DBGridProfesDepart->setObjectName(QStringLiteral("DBGridProfesDepart"));
  DBGridProfesDepart->setHorizontalHeaderLabels({QStringLiteral("Profesor")});
  DBGridProfesDepart->horizontalHeader()->setStretchLastSection(true);
  DBGridProfesDepart->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*DBGridProfesDepart);
  DBGridProfesDepart->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridProfesDepart->setMaximumHeight(120);

  auto* arriba = new QHBoxLayout;
  arriba->addLayout(datos, 1);
  arriba->addLayout(botones);
  arriba->addWidget(DBGridProfesDepart, 1);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->addLayout(arriba);
  caja->addWidget(DBGridAsigDepart, 1);

  if (auto* m = qobject_cast<ModeloRejilla*>(DBGridAsigDepart->model())) {
    // The total hours are worked out from the groups and the hours.
    m->PonSoloLectura(
        [](const plat::RecordView&, const std::string& campo) { return campo == "THORAS"; });
    m->PonCasillas({"MARCA", "PROFINDET"});
    m->PonOpciones({{"TIPO", {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")}}});
  }
  // The row number stays in sight while the teachers' columns scroll by.
  new ColumnasFijas(DBGridAsigDepart, 1);
  // The grid is entered and left by a move of the focus within the main window. Another
  // window (a dialog, a message box, a pop-up list, another program) and the way back are
  // neither, and the menu bar holds the focus only while its menus are worked with the keys:
  // a command of its menus (the line recovery) finds the grid as the user left it.
  foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
    if (!ahora || ahora->window() != window() || qobject_cast<QMenuBar*>(ahora)) return;
    const bool dentro = ahora == DBGridAsigDepart || DBGridAsigDepart->isAncestorOf(ahora);
    if (dentro == enRejilla_) return;
    enRejilla_ = dentro;
    if (dentro)
      DBGridAsigDepartEnter();
    else
      DBGridAsigDepartExit();
  });

  connect(BCrearAsignaturas, &QPushButton::clicked, this, [this] { CrearAsignaturas(); });
  connect(BExportarDepart, &QPushButton::clicked, this, [this] { Exportar(); });
  connect(BImportarDepart, &QPushButton::clicked, this, [this] { Importar(); });
  connect(BMarcarDepart, &QPushButton::clicked, this, [this] { MarcarTodas(true); });
  connect(BDesmarcarDepart, &QPushButton::clicked, this, [this] { MarcarTodas(false); });

  escuchaDepart_ = dm.TablaDepart.subscribe([this](plat::Cursor&, const plat::CursorEvent& e) {
    if (e.kind == plat::CursorEventKind::RowMoved ||
        e.kind == plat::CursorEventKind::DataSetChanged)
      QTimer::singleShot(0, this, [this] { DepartCambiado(); });
  });
  // A plan row stored: the totals follow.
  escuchaPlan_ = dm.TablaAsigDepart.subscribe([this](plat::Cursor& c, const plat::CursorEvent& e) {
    if (e.kind == plat::CursorEventKind::StateChanged && c.state() == plat::CursorState::Browse)
      TotalesLuego();
  });
}

PestanaDepart::~PestanaDepart() {
  // The grid's editors dying with the tab move the focus: nothing here may follow it.
  disconnect(foco_);
  if (!DataMod) return;
  DataMod->TablaDepart.unsubscribe(escuchaDepart_);
  DataMod->TablaAsigDepart.unsubscribe(escuchaPlan_);
}

void PestanaDepart::Repinta() {
  if (auto* m = qobject_cast<ModeloRejilla*>(DBGridAsigDepart->model())) m->reload();
  DBGridAsigDepart->viewport()->update();
}

void PestanaDepart::Confirma() {
  DBGridAsigDepart->ConfirmaEditor();
  VuelcaEdicion(DataMod->TablaAsigDepart);
}

bool PestanaDepart::Visible() const {
  return marco_.RejillaActual == DBGridAsigDepart;
}

std::string PestanaDepart::Departamento() const {
  plat::Cursor& d = DataMod->TablaDepart;
  if (!d.isOpen() || d.recordCount() == 0) return {};
  return d.field("DEP").asString();
}

void PestanaDepart::Mostrar() {
  TDataMod& dm = *DataMod;
  plat::Cursor& dep = dm.TablaDepart;
  plat::Cursor& plan = dm.TablaAsigDepart;
  if (!dep.isOpen()) dep.open();
  if (!plan.isOpen()) plan.open();
  // Teachers without a department belong to "-": there is always a department.
  if (dep.isOpen() && dep.recordCount() == 0 && dep.append()) {
    dep.field("DEP").setString("-");
    if (!dep.post()) dep.cancel();
  }
  marco_.DesactivarEdicion();
  marco_.RejillaActual = DBGridAsigDepart;
  marco_.TablaEntidad = &dep;
  marco_.PonTablaActual(&plan);
  dm.RecorriendoTablas = 1;
  dep.first();
  if (Departamento() == "-" && dep.recordCount() > 1) dep.next();
  dm.RecorriendoTablas = 0;
  // The grid shows the plan, not the table's bookkeeping.
  if (auto* m = qobject_cast<ModeloRejilla*>(DBGridAsigDepart->model()))
    for (const char* campo : {"N2", "ID", "DEPART"})
      if (const int c = m->ColumnaDeCampo(campo); c >= 0)
        DBGridAsigDepart->setColumnHidden(c, true);
  departFiltrado_.reset();  // shown anew, whatever was shown before
  DepartCambiado();
  // The hours are what is typed first. No cell rule runs for this move.
  auto* m = qobject_cast<ModeloRejilla*>(DBGridAsigDepart->model());
  if (m && plan.isOpen()) {
    m->reload();
    const int horas = m->ColumnaDeCampo("NHORAS");
    if (horas >= 0 && m->rowCount() > 0) {
      const int fila = plan.state() == plat::CursorState::Insert ? plan.insertPosition()
                                                                 : std::max(0, plan.position());
      const int32_t carga = dm.CargaMasiva;
      dm.CargaMasiva = 1;
      DBGridAsigDepart->setCurrentIndex(m->index(fila, horas));
      dm.CargaMasiva = carga;
    }
  }
  // The tab changes the page before it tells: the focus may already have come into the
  // grid (from a cell of the page left), when the grid's entry found the tab not yet set
  // up and did nothing. The grid is entered now, so that its commands act on it.
  if (enRejilla_) DBGridAsigDepartEnter();
}

void PestanaDepart::Filtra() {
  TDataMod& dm = *DataMod;
  const std::string d = Departamento();
  departFiltrado_ = d;
  plat::Cursor& plan = dm.TablaAsigDepart;
  plan.setFilter(FiltroDepartamento(d));
  plan.setFiltered(true);
  plan.setIndexName(CampoOrdenDepart);
  plat::Cursor& lista = dm.TablaProfList;
  lista.setFilter(FiltroDepartamento(d));
  lista.setFiltered(true);
}

void PestanaDepart::DepartCambiado() {
  TDataMod& dm = *DataMod;
  if (!Visible() || dm.CargaMasiva || dm.RecorriendoTablas || ocupado_) return;
  plat::Cursor& plan = dm.TablaAsigDepart;
  if (!plan.isOpen()) return;
  if (departFiltrado_ == Departamento() && plan.filtered()) return;
  ocupado_ = true;
  VuelcaEdicion(plan);
  Filtra();
  marco_.Renumerar();
  Totales();
  // A department without lines gets its first row, ready to fill.
  PrimeraFila();
  ocupado_ = false;
}

void PestanaDepart::PrimeraFila() {
  TDataMod& dm = *DataMod;
  plat::Cursor& plan = dm.TablaAsigDepart;
  if (!plan.isOpen() || plan.recordCount() > 0 || Departamento().empty() ||
      plan.state() == plat::CursorState::Insert)
    return;
  // The number the new-row handler gives is the next one of the rows shown: none here.
  dm.SiguienteN = 1;
  // A row put there to be typed into changes no data until it is typed into (it holds no
  // plan line before its subject): looking at the tab leaves the school as it was.
  const int32_t pestana = CambiosPestana, sinComprobar = CambiosSinComprobar;
  const bool claves = ClavesPendientes;
  plan.append();
  CambiosPestana = pestana;
  CambiosSinComprobar = sinComprobar;
  ClavesPendientes = claves;
}

void PestanaDepart::DBGridAsigDepartEnter() {
  if (!Visible()) return;
  marco_.DesactivarEdicion();
  PrimeraFila();
  // Plan lines can be suppressed one by one.
  if (QAction* a = marco_.Accion(QStringLiteral("MSuprimirLinea"))) a->setEnabled(true);
}

void PestanaDepart::DBGridAsigDepartExit() {
  if (!Visible()) return;
  marco_.Seleccion().Limpia();
  DBGridAsigDepart->viewport()->update();
  for (const char* a : {"MPegar", "MCortar", "MCopiar", "MRecuperarLinea"})
    if (QAction* x = marco_.Accion(QString::fromLatin1(a))) x->setEnabled(false);
}

void PestanaDepart::Totales(bool escribeFilas) {
  TDataMod& dm = *DataMod;
  const std::string d = Departamento();
  const bool antes = ocupado_;
  ocupado_ = true;
  const TotalesPlan t = TotalesDepart(dm.TablaAsigDepart, d, escribeFilas);
  ocupado_ = antes;
  totalesPendientes_ = false;
  LDepartDepart2->setText(plat::toQString(d));
  LNumProfDepart2->setText(QString::number(t.profesores));
  LTotalHorasDepart2->setText(plat::toQString(TextoHoras(t.horas)));
  // The teachers of the department, by name.
  DBGridProfesDepart->setRowCount(0);
  plat::Cursor prof(dm.Database, "PROF");
  if (prof.open())
    for (prof.first(); !prof.eof(); prof.next()) {
      if (prof.field("DEPART").asString() != d) continue;
      const int f = DBGridProfesDepart->rowCount();
      DBGridProfesDepart->insertRow(f);
      DBGridProfesDepart->setItem(
          f, 0, new QTableWidgetItem(plat::toQString(prof.field("NOMBRE").asString())));
    }
}

void PestanaDepart::TotalesLuego() {
  if (ocupado_ || totalesPendientes_ || DataMod->CargaMasiva) return;
  totalesPendientes_ = true;
  QTimer::singleShot(0, this, [this] { TotalHoras(); });
}

void PestanaDepart::TotalHoras() {
  if (!totalesPendientes_) return;
  // Not while a cell is being edited: the sum waits for the edit to end.
  const QWidget* foco = QApplication::focusWidget();
  if (foco && foco->parentWidget() == DBGridAsigDepart->viewport()) {
    QTimer::singleShot(50, this, [this] { TotalHoras(); });
    return;
  }
  totalesPendientes_ = false;
  if (!Visible()) return;
  const TotalesPlan t = TotalesDepart(DataMod->TablaAsigDepart, Departamento(), false);
  const QString horas = plat::toQString(TextoHoras(t.horas));
  if (LTotalHorasDepart2->text() != horas) LTotalHorasDepart2->setText(horas);
}

void PestanaDepart::MarcarTodas(bool marca) {
  if (!Visible()) return;
  ocupado_ = true;
  MarcaTodas(DataMod->TablaAsigDepart, marca);
  LeerAsigDepart();
  CambiosPestana = CambiosSinComprobar = 1;
  ocupado_ = false;
  Repinta();
}

void PestanaDepart::CrearAsignaturas() {
  TDataMod& dm = *DataMod;
  if (!Visible()) return;
  Confirma();
  plat::Cursor& plan = dm.TablaAsigDepart;
  // The rows are tidied as a move into them would tidy them (a line whose hours were
  // typed and whose sessions were not gets the default split), and numbered as they show:
  // the errors name a line by its number and lead to it by its place.
  ReglasPlan(plan);
  marco_.Renumerar();
  Totales();
  Repinta();
  LeerAsigDepart();
  // The run changes no data until the plan passes its check: the errors of the other tables
  // stand and stay listed; only the plan's rows of an earlier run go.
  QuitaFilasError("DEPART");
  dm.RecorriendoTablas = 1;
  const InformeCrear r = CrearAsignaturasDepart(Departamento());
  dm.RecorriendoTablas = 0;
  if (r.resultado == ResultadoCrear::Creadas) {
    EscribirAsig();
    NumeraAsigComoSeMuestra();
    EscribirAsigProf();
    // The new lines are checked again when the tab is left, as an edit would be.
    CambiosPestana = CambiosSinComprobar = 1;
    // A stopped run's rows that name lines by their former Nº go.
    DatosCambiadosTrasGeneracion();
  }
  // The whole list beside the plan's rows, each line named by the Nº it now shows.
  ::ComprobarDatos();
  // A plan with no marked line of the department makes nothing: the user is told, not
  // left to wonder whether the button did anything.
  if (r.resultado == ResultadoCrear::SinLineas)
    return Aviso("SCrearSinLineasDepart",
                 "El plan del departamento no tiene l\xEDneas marcadas: no se ha creado ninguna "
                 "asignatura.");
  if (r.resultado == ResultadoCrear::Errores) return Rechazado();
  if (r.resultado != ResultadoCrear::Creadas) return;
  Terminado(Sustituidas(r.reemplazadas));
}

void PestanaDepart::Rechazado() {
  // The plan's first fault, which the message names.
  auto filasPlan = [](int& encabezado, int& primera, std::string& falta) {
    encabezado = primera = -1;
    plat::Cursor* t = TablaErrores();
    for (int k = 0; t && k < t->recordCount() && primera < 0; ++k) {
      const plat::RecordView v = t->row(k);
      std::string tabla = v.field("TABLA").asString();
      while (!tabla.empty() && tabla.back() == ' ') tabla.pop_back();
      if (tabla != "DEPART") continue;
      if (encabezado < 0) encabezado = k;
      if (v.field("LINEA").asInt() < 0) continue;
      primera = k;
      falta = v.field("TEXTO").asString();
      while (!falta.empty() && falta.back() == ' ') falta.pop_back();
    }
  };
  int encabezado = -1, primera = -1;
  std::string falta;
  filasPlan(encabezado, primera, falta);
  const std::string formato = TextoDeMensaje(
      "SPlanRechazado",
      "No se han creado las asignaturas: el plan del departamento tiene errores. El primero:"
      "\n%s\nLa lista de errores los muestra todos.");
  std::vector<char> texto(formato.size() + falta.size() + 1);
  FormateaMensaje(texto.data(), static_cast<int>(texto.size()), formato.c_str(), falta.c_str());
  plat::showMessage(texto.data(), TituloAtencion, plat::MsgIcon::Exclamation);
  // Once the message is read, the list (made again while it showed) is scrolled to the
  // plan's rows, the first fault current.
  filasPlan(encabezado, primera, falta);
  QTableView* lista = marco_.gridErrores;
  if (!lista || !lista->model() || encabezado < 0) return;
  int columna = 0;
  while (columna < lista->model()->columnCount() && lista->isColumnHidden(columna)) ++columna;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (primera >= 0) lista->setCurrentIndex(lista->model()->index(primera, columna));
  lista->scrollTo(lista->model()->index(encabezado, columna), QAbstractItemView::PositionAtTop);
}

std::unique_ptr<QFileDialog> PestanaDepart::DialogoCarpeta(const QString& titulo) {
  QString inicio = UltimaCarpeta();
  if (inicio.isEmpty() || !QDir(inicio).exists())
    inicio = plat::toQString(plat::pathTo1252(plat::programFolder()));
  auto d = std::make_unique<QFileDialog>(this, titulo, inicio);
  d->setObjectName(QStringLiteral("DialogoCarpetaDepart"));
  d->setFileMode(QFileDialog::Directory);
  d->setOption(QFileDialog::ShowDirsOnly, true);
  d->setOption(QFileDialog::DontUseNativeDialog, true);
  return d;
}

std::string PestanaDepart::EligeCarpeta(const QString& titulo) {
  const std::unique_ptr<QFileDialog> d = DialogoCarpeta(titulo);
  if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
  UltimaCarpeta() = d->selectedFiles().constFirst();
  return plat::fromQString(d->selectedFiles().constFirst());
}

void PestanaDepart::Exportar() {
  TDataMod& dm = *DataMod;
  if (!Visible()) return;
  Confirma();
  VaciaErrores();
  AjustaPanelErrores();
  if (!CreaCarpetaDepartamentos()) {
    Falla(TextoDeMensaje("SErrCrearCarpetaDepart", "No se puede crear la carpeta Departamentos"));
    return;
  }
  const fs::path carpeta = CarpetaDepartamentos();
  plat::Cursor prof(dm.Database, "PROF");
  prof.open();
  ResultadoIntercambio r = EscribeIntercambio(carpeta, dm.TablaAsigDepart, prof, Departamento());
  if (!r.ok) return Falla(r.error);
  const std::string destino =
      EligeCarpeta(plat::toQString(TextoDeMensaje("SSelecDestino", "Seleccione un destino")));
  if (destino.empty()) return;
  // Nor into the folder of the school's working tables: the set's depart.dbf and
  // asigdepart.dbf would take the place of the departments and the plan being edited.
  if (MismaCarpeta(plat::pathFrom1252(destino), carpeta) ||
      MismaCarpeta(plat::pathFrom1252(destino), dm.Database.folder()))
    return Aviso("SNoExpCarpeta", "No se puede exportar a esta carpeta.");
  r = CopiaIntercambio(carpeta, plat::pathFrom1252(destino), false);
  if (!r.ok) return Falla(r.error);
  Terminado();
}

void PestanaDepart::Importar() {
  TDataMod& dm = *DataMod;
  if (!Visible()) return;
  Confirma();
  VaciaErrores();
  AjustaPanelErrores();
  CreaCarpetaDepartamentos();
  const fs::path carpeta = CarpetaDepartamentos();
  const std::string origen =
      EligeCarpeta(plat::toQString(TextoDeMensaje("SSelecOrigen", "Seleccione un origen")));
  if (!origen.empty()) {
    const fs::path desde = plat::pathFrom1252(origen);
    if (!HayDatosIntercambio(desde)) return Aviso("SNoDatosImport", "No hay datos para importar");
    if (!MismaCarpeta(desde, carpeta)) {
      // The set is read whole where the user picked it: a refused set replaces nothing,
      // not even the set last exchanged.
      ConjuntoIntercambio conjunto;
      const ResultadoIntercambio l = LeeIntercambio(desde, conjunto);
      if (!l.ok) return Falla(l.error);
      const ResultadoIntercambio c = CopiaIntercambio(desde, carpeta, true);
      if (!c.ok) return Falla(c.error);
    }
  }
  if (!HayDatosIntercambio(carpeta)) return Aviso("SNoDatosImport", "No hay datos para importar");
  ocupado_ = true;
  const ResultadoIntercambio r =
      AplicaIntercambio(carpeta, dm.TablaAsigDepart, dm.TablaProf, Departamento());
  ocupado_ = false;
  Totales();
  Repinta();
  if (!r.ok) return Falla(r.error);
  std::string omitidos;
  for (const std::string& a : r.omitidos) omitidos += (omitidos.empty() ? "" : ", ") + a;
  std::string nota;
  if (!omitidos.empty()) {
    const std::string formato =
        TextoDeMensaje("SProfeOmitidoDepart",
                       "No se ha tomado la disponibilidad de estos profesores, que no son de "
                       "este departamento: %s");
    char texto[512];
    FormateaMensaje(texto, sizeof texto, formato.c_str(), omitidos.c_str());
    nota = std::string("\n\n") + texto;
  }
  if (r.aplicados == 0) {
    plat::showMessage(TextoDeMensaje("SNoDatosDepart", "No hay datos de este departamento.") + nota,
                      "Atenci\xF3n", plat::MsgIcon::Exclamation);
    return;
  }
  plat::showMessage(TextoDeMensaje("SProcesoFin", "Proceso terminado") + nota, TituloInformacion,
                    plat::MsgIcon::Information);
}
