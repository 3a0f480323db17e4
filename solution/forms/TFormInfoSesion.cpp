/*
 * Builds the session information panel, a QWidget whose live instance FormInfoSesion points to: a
 * header label, a page "Sesión" for the current session (SesionActual) and the stored one
 * (SesionEditada), a page "Texto libre" for the cell set by PonCelda, and a band with BEditar.
 * Handlers change those shared globals and the edit buffers through the editing functions, then
 * call Actualiza, which reopens tables, refills lists, picks the page and lays out the
 * distribution grid. llenando_ keeps Actualiza's page switch from running PaginaCambiada, and
 * signal blockers keep filled boxes from marking the session as edited.
 */
#include "solution/forms/TFormInfoSesion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

#include "editing/Edicion.h"
#include "editing/TextosEdicion.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Retenida.h"
#include "platform/FixedText.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "solution/DistribucionSesiones.h"
#include "solution/EdicionSesion.h"
#include "solution/Reasignacion.h"
#include "solution/TextosLibresEdicion.h"
#include "solution/forms/TCajaBusqueda.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"

// Set by the constructor and cleared by the destructor only while it still points at the instance
// being destroyed.
TFormInfoSesion* FormInfoSesion = nullptr;

namespace {

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

// A label whose text the panel writes.
QLabel* Valor(QWidget* padre, const char* nombre) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setProperty("tavimeroSinTraducir", true);
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, const char* pista) {
  auto* b = new QPushButton(plat::toQString(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setToolTip(plat::toQString(pista));
  b->setAutoDefault(false);
  return b;
}

// Editable lookup boxes that never add what is typed to their rows, at least four characters wide;
// the page builders make all of them as TCajaBusqueda, which Llena and TraduceTextos cast back to.
template <class C = QComboBox>
C* Caja(QWidget* padre, const char* nombre) {
  auto* c = new C(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumContentsLength(4);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  plat::GuardaCaracteres(c);
  return c;
}

void Llena(QComboBox* c, const TEntidad* t, int32_t n) {
  // Signals are blocked while filling, so setting the rows does not emit editTextChanged, which
  // would run wwDBLookupComboDlgLibChange and mark the current session as edited; the group table
  // (t == Grupos) gets its own titles and columns.
  const QSignalBlocker b(c);
  auto* caja = static_cast<TCajaBusqueda*>(c);
  caja->PonTitulos(TCajaBusqueda::TitulosDe(t == Grupos));
  caja->PonFilas(TCajaBusqueda::FilasDe(t, n, t == Grupos));
}

void PonTexto(QComboBox* c, const std::string& t) {
  // Blocked for the same reason; a box that is not a TCajaBusqueda gets the text straight into its
  // edit field.
  const QSignalBlocker b(c);
  if (auto* caja = qobject_cast<TCajaBusqueda*>(c))
    caja->PonTexto(plat::toQString(t));
  else
    c->setEditText(plat::toQString(t));
}

std::string Texto(const QComboBox* c) {
  return plat::fromQString(c->currentText());
}

std::string Texto(const QLabel* l) {
  return plat::fromQString(l->text());
}

// The active solution window shows one of its six timetable views.
bool VistaHorario(const TMarcoSoluc* m) {
  // False with no active solution window, so callers need no null check of their own.
  return m && m->PaginaHorario();
}

}  // namespace

TFormInfoSesion::TFormInfoSesion(QWidget* parent) : QWidget(parent) {
  FormInfoSesion = this;
  setObjectName(QStringLiteral("FormInfoSesion"));
  setWindowTitle(QStringLiteral("Informaci\u00f3n de la sesi\u00f3n"));
  resize(229, 570);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(2, 2, 2, 2);
  caja->setSpacing(2);

  auto* panelHoras = new QWidget(this);
  panelHoras->setObjectName(QStringLiteral("PanelHoras"));
  panelHoras->setFixedHeight(62);
  auto* cajaHoras = new QVBoxLayout(panelHoras);
  cajaHoras->setContentsMargins(2, 2, 2, 2);
  labHoras = Valor(panelHoras, "labHoras");
  labHoras->setWordWrap(true);
  labHoras->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cajaHoras->addWidget(labHoras);
  caja->addWidget(panelHoras);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  TabSesion = CreaPaginaSesion();
  TabTextoLibre = CreaPaginaTexto();
  PageControl->addTab(TabSesion, QStringLiteral("Sesi\u00f3n"));
  PageControl->addTab(TabTextoLibre, QStringLiteral("Texto libre"));
  caja->addWidget(PageControl, 1);

  auto* banda = new QWidget(this);
  banda->setObjectName(QStringLiteral("PanelSesEditada"));
  banda->setFixedHeight(55);
  auto* g = new QGridLayout(banda);
  g->setContentsMargins(2, 2, 2, 2);
  LTitSesEditada = Etiqueta(banda, "LTitSesEditada", "Sesi\xF3n almacenada");
  LSesEditada = Valor(banda, "LSesEditada");
  LSesEditada->setText(QStringLiteral("Asig  Prof Grupo Aula Conex D\u00eda Hora"));
  LSesEditada->setStyleSheet(QStringLiteral("QLabel { color: navy; }"));
  BEditar = Boton(banda, "BEditar", "&Editar", "Copiar a sesi\xF3n editada");
  g->addWidget(LTitSesEditada, 0, 0);
  // BEditar spans both rows of the band, beside the title and the stored session.
  g->addWidget(BEditar, 0, 1, 2, 1);
  g->addWidget(LSesEditada, 1, 0);
  g->setColumnStretch(0, 1);
  caja->addWidget(banda);

  connect(BEditar, &QPushButton::clicked, this, &TFormInfoSesion::BEditarClick);
  connect(PageControl, &QTabWidget::currentChanged, this, &TFormInfoSesion::PaginaCambiada);
  // The lists are filled last, once both pages have made their boxes.
  LlenaListas();
}

TFormInfoSesion::~TFormInfoSesion() {
  if (FormInfoSesion == this) FormInfoSesion = nullptr;
}

QWidget* TFormInfoSesion::CreaPaginaSesion() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("TabSesion"));
  auto* g = new QGridLayout(p);
  g->setContentsMargins(4, 4, 4, 4);
  g->setVerticalSpacing(2);
  labNomAsg = Valor(p, "labNomAsg");
  labProf = Valor(p, "labProf");
  labGrup = Valor(p, "labGrup");
  labAula = Valor(p, "labAula");
  labProfVar = Valor(p, "labProfVar");
  labAulaVar = Valor(p, "labAulaVar");
  labAulaVar->setMaximumWidth(178);
  for (QLabel* l : {labNomAsg, labProf, labGrup, labAula})
    l->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
  int f = 0;
  const std::pair<const char*, QLabel*> filas[] = {
      {"Asig:", labNomAsg}, {"Prof:", labProf}, {"Grupo:", labGrup}, {"Aula:", labAula}};
  const char* const nombres[] = {"Label1", "Label2", "Label3", "Label4"};
  for (const auto& [texto, valor] : filas) {
    g->addWidget(Etiqueta(p, nombres[f], texto), f, 0);
    g->addWidget(valor, f, 1);
    ++f;
  }
  // labProfVar sits beside the teacher's name in row 1; labAulaVar takes the row after the four
  // names (f is 4) across all three columns.
  g->addWidget(labProfVar, 1, 2);
  g->addWidget(labAulaVar, f++, 0, 1, 3);
  g->addWidget(Etiqueta(p, "Label5", "Reasignar a:"), f++, 0, 1, 3);
  wwDBLookupComboDlgLibProf = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgLibProf");
  wwDBLookupComboDlgLibGrupo = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgLibGrupo");
  wwDBLookupComboDlgLibAula = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgLibAula");
  TCajaBusqueda::PideEntidades(wwDBLookupComboDlgLibProf, wwDBLookupComboDlgLibGrupo,
                               wwDBLookupComboDlgLibAula);
  auto* reas = new QHBoxLayout;
  // Any edit of a reassignment box marks the current session as the edited one.
  for (QComboBox* c :
       {wwDBLookupComboDlgLibProf, wwDBLookupComboDlgLibGrupo, wwDBLookupComboDlgLibAula}) {
    reas->addWidget(c);
    connect(c, &QComboBox::editTextChanged, this, &TFormInfoSesion::wwDBLookupComboDlgLibChange);
  }
  g->addLayout(reas, f++, 0, 1, 3);
  labConex = Valor(p, "labConex");
  labConexFlex = Valor(p, "labConexFlex");
  auto* conex = new QHBoxLayout;
  conex->addWidget(Etiqueta(p, "Label6", "Conex:"));
  conex->addWidget(labConex, 1);
  conex->addWidget(Etiqueta(p, "Label7", "Conex. flex:"));
  conex->addWidget(labConexFlex, 1);
  g->addLayout(conex, f++, 0, 1, 3);
  labses = Valor(p, "labses");
  labdh = Valor(p, "labdh");
  g->addWidget(labses, f++, 0, 1, 3);
  g->addWidget(labdh, f++, 0, 1, 3);

  BLimpiar = Boton(p, "BLimpiar", "&Limpiar", "Limpiar  sesiones actual y editada");
  BBuscaSesion = Boton(p, "BBuscaSesion", "&Buscar", "Buscar sesi\xF3n");
  BDisgregar = Boton(p, "BDisgregar", "&Disgregar", "Disgregar sesi\xF3n  m\xFAltiple");
  BCopiar = Boton(p, "BCopiar", "&Copiar", "Copiar sesi\xF3n");
  BQuitar = Boton(p, "BQuitar", "&Quitar", "Quitar/Cortar sesi\xF3n actual");
  BPoner = Boton(p, "BPoner", "&Poner", "Poner/Pegar sesi\xF3n actual");
  auto* botones = new QGridLayout;
  botones->setSpacing(2);
  botones->addWidget(BLimpiar, 0, 0);
  botones->addWidget(BBuscaSesion, 0, 1);
  botones->addWidget(BDisgregar, 0, 2);
  botones->addWidget(BCopiar, 1, 0);
  botones->addWidget(BQuitar, 1, 1);
  botones->addWidget(BPoner, 1, 2);
  g->addLayout(botones, f++, 0, 1, 3);
  connect(BLimpiar, &QPushButton::clicked, this, &TFormInfoSesion::BLimpiarClick);
  connect(BBuscaSesion, &QPushButton::clicked, this, &TFormInfoSesion::BBuscaSesionClick);
  connect(BDisgregar, &QPushButton::clicked, this, &TFormInfoSesion::BDisgregarClick);
  connect(BCopiar, &QPushButton::clicked, this, &TFormInfoSesion::BCopiarClick);
  connect(BQuitar, &QPushButton::clicked, this, &TFormInfoSesion::BQuitarClick);
  connect(BPoner, &QPushButton::clicked, this, &TFormInfoSesion::BPonerClick);

  g->addWidget(Etiqueta(p, "Label8", "Distribuci\xF3n de las sesiones"), f++, 0, 1, 3);
  // Panel mode of the distribution grid, inside a scroll area that sizes it to its room.
  DGConex = new TRejillaDistribucion(TModoDistribucion::Panel, p);
  // A connection of many lines or pieces is larger than the panel: the grid scrolls inside
  // its place instead of running over the panel's edge.
  auto* caja = new QScrollArea(p);
  caja->setObjectName(QStringLiteral("CajaDGConex"));
  caja->setFrameShape(QFrame::NoFrame);
  caja->setWidgetResizable(true);
  caja->setMinimumHeight(40);
  caja->setWidget(DGConex);
  // CajaDGConex is set before the first MuestraDistribucion, which hides the grid and its scroll
  // area together until Actualiza finds a connection to lay out.
  CajaDGConex = caja;
  MuestraDistribucion(false);
  g->addWidget(caja, f, 0, 1, 3);
  g->setRowStretch(f, 1);
  g->setColumnStretch(1, 1);
  // Choosing a cell picks that piece of the distribution.
  connect(DGConex, &TRejillaDistribucion::CeldaElegida, this, &TFormInfoSesion::DGConexSelectCell);
  // DGConexDblClick: the same as BCopiar.
  connect(DGConex, &TRejillaDistribucion::DobleClic, this, &TFormInfoSesion::BCopiarClick);
  return p;
}

QWidget* TFormInfoSesion::CreaPaginaTexto() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("TabTextoLibre"));
  auto* g = new QGridLayout(p);
  g->setContentsMargins(4, 4, 4, 4);
  g->setVerticalSpacing(2);
  int f = 0;
  for (int k = 0; k < 5; ++k) {
    const std::string nombre = "wwDBLookupComboTexto" + std::to_string(k + 1);
    Textos[k] = Caja<TCajaBusqueda>(p, nombre.c_str());
    plat::PonAncho(Textos[k], 25);
    // A line is what the user types, as in the session editor: the lines written before
    // are suggestions, taken only when the user goes to one in the list.
    Textos[k]->PonLibre(true);
    g->addWidget(Textos[k], f++, 0, 1, 2);
    // Leaving a line hands its text to SalidaCajaTextoPanel with the box's number.
    connect(Textos[k]->lineEdit(), &QLineEdit::editingFinished, this,
            [this, k] { SalidaCajaTextoPanel(k, Texto(Textos[k])); });
    connect(Textos[k], &CajaDesplegable::ListaAbierta, this, [this] {
      // Choosing from the list lets the held text go; what the lines hold as typed stays.
      QString tecleado[5];
      // The typed lines are saved, the page is reloaded from the cell with its lists left as they
      // are (false), then the saved lines are put back and stored.
      for (int j = 0; j < 5; ++j) tecleado[j] = Textos[j]->currentText();
      TextoEditado = -1;
      MuestraTexto(false);
      for (int j = 0; j < 5; ++j) PonTexto(Textos[j], plat::fromQString(tecleado[j]));
      GuardaTextos();
    });
  }
  g->addWidget(Etiqueta(p, "Label9", "Poner estos textos en:"), f++, 0, 1, 2);
  wwDBLookupComboDlgProfTexto = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgProfTexto");
  wwDBLookupComboDlgGrupoTexto = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgGrupoTexto");
  wwDBLookupComboDlgAulaTexto = Caja<TCajaBusqueda>(p, "wwDBLookupComboDlgAulaTexto");
  TCajaBusqueda::PideEntidades(wwDBLookupComboDlgProfTexto, wwDBLookupComboDlgGrupoTexto,
                               wwDBLookupComboDlgAulaTexto);
  const std::pair<const char*, QComboBox*> duenos[] = {{"Profesor:", wwDBLookupComboDlgProfTexto},
                                                       {"Grupo:", wwDBLookupComboDlgGrupoTexto},
                                                       {"Aula:", wwDBLookupComboDlgAulaTexto}};
  const char* const nombres[] = {"Label10", "Label11", "Label12"};
  int i = 0;
  for (const auto& [texto, c] : duenos) {
    g->addWidget(Etiqueta(p, nombres[i++], texto), f, 0);
    g->addWidget(c, f++, 1);
  }
  BLimpiarTexto = Boton(p, "BLimpiarTexto", "&Limpiar", "Limpiar textos actual y editado");
  BCopiarTexto = Boton(p, "BCopiarTexto", "&Copiar", "Copiar sesi\xF3n");
  BPonerTexto = Boton(p, "BPonerTexto", "&Poner", "Poner/Pegar texto");
  BQuitarTexto = Boton(p, "BQuitarTexto", "&Quitar", "Quitar texto actual");
  auto* botones = new QGridLayout;
  botones->setSpacing(2);
  botones->addWidget(BLimpiarTexto, 0, 0);
  botones->addWidget(BCopiarTexto, 0, 1);
  botones->addWidget(BPonerTexto, 1, 0);
  botones->addWidget(BQuitarTexto, 1, 1);
  g->addLayout(botones, f++, 0, 1, 2);
  g->setRowStretch(f, 1);
  g->setColumnStretch(1, 1);
  connect(BLimpiarTexto, &QPushButton::clicked, this, &TFormInfoSesion::BLimpiarTextoClick);
  connect(BCopiarTexto, &QPushButton::clicked, this, &TFormInfoSesion::BCopiarTextoClick);
  connect(BPonerTexto, &QPushButton::clicked, this, &TFormInfoSesion::BPonerTextoClick);
  connect(BQuitarTexto, &QPushButton::clicked, this, &TFormInfoSesion::BQuitarTextoClick);
  return p;
}

void TFormInfoSesion::LlenaListas() {
  Llena(wwDBLookupComboDlgLibProf, Profesores, NumProfesores);
  Llena(wwDBLookupComboDlgLibGrupo, Grupos, NumGrupos);
  Llena(wwDBLookupComboDlgLibAula, Aulas, NumAulas);
  Llena(wwDBLookupComboDlgProfTexto, Profesores, NumProfesores);
  Llena(wwDBLookupComboDlgGrupoTexto, Grupos, NumGrupos);
  Llena(wwDBLookupComboDlgAulaTexto, Aulas, NumAulas);
}

// The line lists come from TablaTextosCelda when it can be opened; after walking its rows the
// cursor goes back to where it was when that row had a valid bookmark. With no table every box
// gets an empty list.
void TFormInfoSesion::LlenaListaTextos() {
  QStringList lineas;
  if (DataMod) {
    plat::Cursor& t = DataMod->TablaTextosCelda;
    // open's result is ignored and isOpen checked instead, so a table that fails to open is
    // skipped.
    if (!t.isOpen()) (void)t.open();
    if (t.isOpen()) {
      const plat::Bookmark marca = t.bookmark();
      for (t.first(); !t.eof(); t.next()) lineas << plat::toQString(t.field("TEXTO").asString());
      if (marca.valid()) t.gotoBookmark(marca);
    }
  }
  QList<QStringList> filas;
  for (const QString& l : lineas) filas << QStringList{l};
  // Signals blocked, as in Llena, so filling changes no state.
  for (TCajaBusqueda* c : Textos) {
    const QSignalBlocker b(c);
    c->PonFilas(filas);
  }
}

// The cell the text page works on; MuestraTexto and BPonerTextoClick use all four values,
// CeldaVentana only its table.
void TFormInfoSesion::PonCelda(const TEntidad* entidades, int entidad, int dia, int media) {
  celda_ = {entidades, entidad, dia, media};
}

void TFormInfoSesion::TraduceTextos() {
  const QString grupos = plat::toQString(TextoDeMensaje("SListaGrup", "Lista de grupos"));
  const QString profes = plat::toQString(TextoDeMensaje("SListaProf", "Lista de profesores"));
  const QString aulas = plat::toQString(TextoDeMensaje("SListaAulas", "Lista de aulas"));
  for (QComboBox* c : {wwDBLookupComboDlgLibGrupo, wwDBLookupComboDlgGrupoTexto})
    static_cast<TCajaBusqueda*>(c)->PonTitulo(grupos);
  for (QComboBox* c : {wwDBLookupComboDlgLibProf, wwDBLookupComboDlgProfTexto})
    static_cast<TCajaBusqueda*>(c)->PonTitulo(profes);
  for (QComboBox* c : {wwDBLookupComboDlgLibAula, wwDBLookupComboDlgAulaTexto})
    static_cast<TCajaBusqueda*>(c)->PonTitulo(aulas);
  const QString texto = plat::toQString(TextoDeMensaje("STexto", "Texto"));
  for (TCajaBusqueda* c : Textos) c->PonTitulo(texto);
}

// ---------------------------------------------------------------------------------
// Refresh

void TFormInfoSesion::Actualiza() {
  // Closed tables are opened, the lists refilled from the entity arrays, and the piece shown taken
  // from PiezaMostradaPanel.
  if (DataMod)
    for (plat::Cursor* t :
         {&DataMod->TablaNomAsgList, &DataMod->TablaProfList, &DataMod->TablaGrupList,
          &DataMod->TablaAulaList, &DataMod->TablaTextosCelda})
      if (!t->isOpen()) (void)t->open();
  LlenaListas();
  mostrada_ = PiezaMostradaPanel();
  // The text page only while the active solution window shows a timetable.
  PageControl->setTabEnabled(
      PageControl->indexOf(TabTextoLibre),
      BotonesPanelSesion(MarcoSoluc != nullptr, VistaHorario(MarcoSoluc)).PaginaTexto);
  {
    // llenando_ is saved and restored rather than cleared, so a nested fill leaves the outer one's
    // flag set; while it is set, switching the page does not run PaginaCambiada a second time.
    const bool antes = llenando_;
    llenando_ = true;
    if (PanelEnPaginaSesion(mostrada_)) {
      VaciaTextosEdicionPanel();
      PageControl->setCurrentWidget(TabSesion);
      MuestraSesion();
    } else {
      PageControl->setCurrentWidget(TabTextoLibre);
      MuestraTexto();
    }
    llenando_ = antes;
  }
  // With no current session between 0 and UltimaSesion the distribution is hidden and nothing more
  // is laid out.
  if (SesionActual < 0 || SesionActual > UltimaSesion) {
    MuestraDistribucion(false);
    return;
  }
  const TSesion& c = Sesiones[SesionActual];
  const int16_t ninguno = static_cast<int16_t>(Ninguno);
  // The cells of both connections are refreshed, the flexible one first; the grid then shows the
  // flexible connection if there is one, else the fixed one: NCONFLEX at Ninguno and NCON at 7
  // give 7.
  if (c.NCONFLEX != ninguno) RefrescaCeldasConexion(c.NCONFLEX, true, false);
  if (c.NCON != ninguno) RefrescaCeldasConexion(c.NCON, false, false);
  const int32_t conexion = c.NCONFLEX != ninguno ? c.NCONFLEX
                           : c.NCON != ninguno   ? c.NCON
                                                 : Ninguno;
  // Dispone tells whether there is anything to lay out; the minimum size taken from the size hint
  // makes the scroll area scroll a large grid instead of squeezing it.
  const bool hay = DGConex->Dispone(SesionActual, conexion);
  DGConex->setMinimumSize(DGConex->sizeHint());
  MuestraDistribucion(hay);
  DGConex->update();
}

void TFormInfoSesion::MuestraDistribucion(bool visible) {
  DGConex->setVisible(visible);
  if (CajaDGConex) CajaDGConex->setVisible(visible);
}

void TFormInfoSesion::MuestraSesion() {
  // The edit buffers are loaded from the stored session, any negative value as -1; the labels and
  // boxes take the texts for the current session, and the buttons and the text page follow
  // BotonesPanelSesion for the active solution window.
  CargaEdicionSesion(SesionEditada >= 0 ? SesionEditada : -1);
  const TTextosPanelSesion t = TextosPanelSesion(SesionActual);
  const std::pair<QLabel*, const std::string*> etiquetas[] = {
      {labNomAsg, &t.NomAsg},  {labProf, &t.Prof},   {labGrup, &t.Grup},
      {labAula, &t.Aula},      {labConex, &t.Conex}, {labConexFlex, &t.ConexFlex},
      {labses, &t.Ses},        {labdh, &t.Dh},       {labProfVar, &t.ProfVar},
      {labAulaVar, &t.AulaVar}};
  for (const auto& [l, texto] : etiquetas) l->setText(plat::toQString(*texto));
  PonTexto(wwDBLookupComboDlgLibProf, t.CajaProf);
  PonTexto(wwDBLookupComboDlgLibGrupo, t.CajaGrupo);
  PonTexto(wwDBLookupComboDlgLibAula, t.CajaAula);
  TMarcoSoluc* m = MarcoSoluc;
  const TBotonesPanelSesion b = BotonesPanelSesion(m != nullptr, VistaHorario(m));
  BLimpiar->setEnabled(b.Limpiar);
  BDisgregar->setEnabled(b.Disgregar);
  BCopiar->setEnabled(b.Copiar);
  BQuitar->setEnabled(b.Quitar);
  BPoner->setEnabled(b.Poner);
  BEditar->setEnabled(b.Editar);
  PageControl->setTabEnabled(PageControl->indexOf(TabTextoLibre), b.PaginaTexto);
}

void TFormInfoSesion::MuestraTexto(bool listas) {
  // listas false leaves the five line lists as they are; lines, owners and buttons come from
  // MuestraTextoPanel for celda_, and BEditar follows the text page's answer.
  if (listas) LlenaListaTextos();
  const TPaginaTextoPanel p = MuestraTextoPanel(celda_);
  for (int k = 0; k < 5; ++k) PonTexto(Textos[k], p.Lineas[k]);
  PonTexto(wwDBLookupComboDlgProfTexto, p.Prof);
  PonTexto(wwDBLookupComboDlgGrupoTexto, p.Grupo);
  PonTexto(wwDBLookupComboDlgAulaTexto, p.Aula);
  BLimpiarTexto->setEnabled(p.Limpiar);
  BCopiarTexto->setEnabled(p.Copiar);
  BPonerTexto->setEnabled(p.Poner);
  BQuitarTexto->setEnabled(p.Quitar);
  BEditar->setEnabled(p.Editar);
}

void TFormInfoSesion::PaginaCambiada(int indice) {
  // Skipped while Actualiza fills the panel, which has already shown the page it chose.
  if (llenando_) return;
  // TabSesionEnter and TabTextoLibreEnter.
  if (PageControl->widget(indice) == TabSesion)
    MuestraSesion();
  else
    MuestraTexto();
}

void TFormInfoSesion::Reasigna() {
  // New owners from the boxes, present ones from the labels.
  ReasignaPanel(mostrada_, Texto(wwDBLookupComboDlgLibProf), Texto(wwDBLookupComboDlgLibGrupo),
                Texto(wwDBLookupComboDlgLibAula), Texto(labProf), Texto(labGrup), Texto(labAula));
}

bool TFormInfoSesion::CeldaVentana(TCeldaEdicion& c) const {
  // Needs an active solution window with a current cell; the entity table stays the one PonCelda
  // gave, while entity, day and half-hour are the window's. On false, c is left untouched.
  TMarcoSoluc* m = MarcoSoluc;
  if (!m) return false;
  int dia = 0, media = 0, entidad = 0;
  if (!m->CeldaActual(dia, media, entidad)) return false;
  c = {celda_.Entidades, entidad, dia, media};
  return true;
}

// ---------------------------------------------------------------------------------
// Page "Sesión"

void TFormInfoSesion::BLimpiarClick() {
  // Nothing is left to place, shown, current or stored, and the six edit buffers are emptied by
  // their first character.
  SesionAColocar = -1;
  mostrada_ = SesionEditada = SesionActual = -1;
  for (char* t :
       {EdicionAsig, EdicionProf, EdicionGrupo, EdicionAula, EdicionProfIndet, EdicionAulaPatron})
    t[0] = 0;
  MuestraSesion();
  MuestraDistribucion(false);
}

bool TFormInfoSesion::CajasReasignacion() {
  return TCajaBusqueda::Juzgadas(
      {wwDBLookupComboDlgLibProf, wwDBLookupComboDlgLibGrupo, wwDBLookupComboDlgLibAula});
}

void TFormInfoSesion::BBuscaSesionClick() {
  // A refused box or a cancelled search returns before anything changes; with all four edit fields
  // empty after the reassignment there is nothing to look for.
  if (!CajasReasignacion()) return;
  TFormBuscarSesion::TBusqueda b;
  if (!TFormBuscarSesion::Pide(this, Traduce, b)) return;
  TextosBusquedaEdicion(b.Asig, b.Prof, b.Grupo, b.Aula, b.Sesion);
  Reasigna();
  if (!EdicionAsig[0] && !EdicionGrupo[0] && !EdicionProf[0] && !EdicionAula[0]) return;
  // The search starts at the shown piece, or 0 with none; a piece found becomes the shown one,
  // which then steps to the next in its ring, so with nothing shown or found the panel moves on
  // from piece 0.
  const int inicio = mostrada_ < 0 ? 0 : mostrada_;
  encontrada_ = BuscaSesionEdicion(inicio);
  if (encontrada_ >= 0) mostrada_ = encontrada_;
  if (mostrada_ < 0) mostrada_ = 0;
  if (Sesiones && mostrada_ <= UltimaSesion) {
    const int siguiente = SiguienteEnAnillo(mostrada_);
    if (siguiente >= 0) mostrada_ = siguiente;
  }
  // The result becomes both the current and the stored session.
  SesionActual = SesionEditada = mostrada_;
  Actualiza();
}

void TFormInfoSesion::BDisgregarClick() {
  // Works on the current session; with none the button does nothing.
  mostrada_ = SesionActual;
  if (mostrada_ < 0) return;
  DisgregaSesion(mostrada_);
  // The panel tells at once what the session now is (split, of its own length) and lays
  // its grid out for the pieces it now has.
  Actualiza();
}

void TFormInfoSesion::BCopiarClick() {
  if (!CajasReasignacion()) return;
  // After the boxes are accepted, the current session becomes the stored one and the boxes'
  // reassignment is applied to it.
  SesionEditada = SesionActual;
  mostrada_ = SesionActual;
  Reasigna();
  Actualiza();
}

void TFormInfoSesion::BQuitarClick() {
  TCeldaEdicion c;
  // Needs the window's current cell. The cell's session and text are recorded first; a current
  // session is taken out and becomes the stored one, otherwise the cell's own session is removed.
  if (!CeldaVentana(c)) return;
  const int enCelda = SesionDeCelda(c);
  SesionEditada = enCelda;
  TextoEditado = TextoDeCelda(c);
  if (SesionActual >= 0) {
    SesionEditada = SesionActual;
    QuitaSesionPanel(SesionActual);
  } else if (enCelda >= 0) {
    QuitaCelda(c.Tabla, c.Entidad, c.Dia, c.Media);
  }
  // The edit buffers load the text only when no session is stored and the cell had a text;
  // otherwise the session, -1 included.
  if (SesionEditada < 0 && TextoEditado >= 0)
    CargaEdicionTexto(TextoEditado);
  else
    CargaEdicionSesion(SesionEditada);
  Actualiza();
  // The solution window is redrawn after the panel.
  TMarcoSoluc::ActualizaVista();
}

void TFormInfoSesion::BPonerClick() {
  if (!CajasReasignacion()) return;
  // With no current session the stored one is brought in first, so Poner has something to paste.
  if (SesionActual == -1 && SesionEditada >= 0) {
    SesionActual = SesionEditada;
    Actualiza();
  }
  const TCajasReasignacion cajas =
      ResuelveCajas(Texto(wwDBLookupComboDlgLibProf), Texto(wwDBLookupComboDlgLibGrupo),
                    Texto(wwDBLookupComboDlgLibAula));
  if (SesionActual == -1) return;
  // What a paste that places nothing must give back.
  TPegadoPanel pegado(SesionActual, SesionEditada);
  if (ReasignacionDistinta(SesionActual, cajas)) pegado.Saca();
  mostrada_ = SesionEditada;
  Reasigna();
  if (TMarcoSoluc* m = MarcoSoluc) m->MPonerClick();
  if (pegado.RestauraSiNoColocada()) TMarcoSoluc::ActualizaVista();
  Actualiza();
}

void TFormInfoSesion::BEditarClick() {
  // The stored session and text become the current ones.
  SesionActual = SesionEditada;
  TextoActual = TextoEditado;
  Actualiza();
}

void TFormInfoSesion::wwDBLookupComboDlgLibChange() {
  // Ignored while there is no current session.
  if (SesionActual >= 0) SesionEditada = SesionActual;
}

void TFormInfoSesion::DGConexSelectCell(int x, int y) {
  // A negative p leaves both sessions as they were; the panel is refreshed either way.
  const int p = EligeEnDistribucion(mostrada_, x, y);
  if (p >= 0) SesionActual = SesionEditada = p;
  Actualiza();
}

// ---------------------------------------------------------------------------------
// Page "Texto libre"

void TFormInfoSesion::LineasCajas(std::string lineas[5]) const {
  for (int k = 0; k < 5; ++k) lineas[k] = Texto(Textos[k]);
}

void TFormInfoSesion::GuardaTextos() {
  std::string lineas[5];
  LineasCajas(lineas);
  // The five typed lines go to GuardaTextosPanel.
  GuardaTextosPanel(lineas);
}

void TFormInfoSesion::BPonerTextoClick() {
  // The owner boxes are judged first; the lines are stored, a stored text with no current one
  // becomes current, and only a successful PonTextoPanel refreshes the page and the solution
  // window.
  if (!TCajaBusqueda::Juzgadas(
          {wwDBLookupComboDlgProfTexto, wwDBLookupComboDlgGrupoTexto, wwDBLookupComboDlgAulaTexto}))
    return;
  GuardaTextos();
  if (TextoActual == -1 && TextoEditado >= 0) {
    TextoActual = TextoEditado;
    Actualiza();
  }
  std::string lineas[5];
  LineasCajas(lineas);
  if (!PonTextoPanel(celda_, lineas, Texto(wwDBLookupComboDlgProfTexto),
                     Texto(wwDBLookupComboDlgGrupoTexto), Texto(wwDBLookupComboDlgAulaTexto)))
    return;
  MuestraTexto();
  TMarcoSoluc::ActualizaVista();
}

void TFormInfoSesion::BCopiarTextoClick() {
  // The typed lines are stored before the current text becomes the edited one.
  GuardaTextos();
  TextoEditado = TextoActual;
  Actualiza();
}

void TFormInfoSesion::BQuitarTextoClick() {
  TCeldaEdicion c;
  if (!CeldaVentana(c)) return;
  // The cell's session and text are recorded; only a cell holding a text is cleared, and the edit
  // buffers then load the text, or the session when the cell held one.
  SesionEditada = SesionDeCelda(c);
  TextoEditado = TextoDeCelda(c);
  if (TextoEditado >= 0) QuitaCelda(c.Tabla, c.Entidad, c.Dia, c.Media);
  if (SesionEditada < 0)
    CargaEdicionTexto(TextoEditado);
  else
    CargaEdicionSesion(SesionEditada);
  Actualiza();
  TMarcoSoluc::ActualizaVista();
}

void TFormInfoSesion::BLimpiarTextoClick() {
  // Empties the five lines, forgets the current and edited text and reloads the page from the
  // cell.
  for (TCajaBusqueda* c : Textos) PonTexto(c, {});
  TextoEditado = -1;
  TextoActual = -1;
  MuestraTexto();
}
