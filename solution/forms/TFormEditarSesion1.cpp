/*
 * Builds the modal session editor in code and drives it from the shared data module. The page
 * "Sesión" shows one piece (mostrada_) through labels, three reassignment boxes, a read-only grid
 * over DataMod->TablaAsigEditSes and a distribution grid; the page "Texto libre" edits five lines
 * and their owners. Inicia loads everything on the first show, and again when the window is
 * activated after another dialog of the program. Handlers call the editing functions, then
 * MuestraSesion or Inicia. The grid and the table cursor follow each other, and
 * CargandoLineasEdicion keeps row moves made while loading from changing the shown piece.
 */
#include "solution/forms/TFormEditarSesion1.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "files/Errores.h"
#include "files/modulo.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "solution/DistribucionSesiones.h"
#include "solution/EdicionSesion.h"
#include "solution/Reasignacion.h"
#include "solution/TextosLibresEdicion.h"
#include "solution/forms/PintorCelda.h"
#include "solution/forms/TCajaBusqueda.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"

namespace {

// Longest free-text line: the five text boxes are this wide, and both wwDBLookupComboDlgTextoExit
// and BOKTextosClick cut each line to it.
constexpr int AnchoLinea = 25;  // characters of a free-text line

// The subject-line table as its grid shows it, with the colours of subject names and
// connections.
QColor ColorDe(int32_t c) {
  // Splits a colour stored as 0x00BBGGRR into its parts: the low byte is red, the next green, the
  // third blue, so 0x0000FF gives pure red and 0xFF0000 pure blue.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

// Adds colours to the read-only subject-line grid: only the background and font roles are worked
// out here, and every other role goes to plat::TableModel unchanged.
class TModeloLineasEdicion : public plat::TableModel {
 public:
  using plat::TableModel::TableModel;
  // For a colour role, the column's field name and the cell's shown text go to
  // ColoresLineaEdicion; when the column has no field or no colour is found, an empty QVariant
  // leaves the view's own colours, the alternate-row colour included, in place.
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::BackgroundRole && role != Qt::ForegroundRole) || !index.isValid())
      return plat::TableModel::data(index, role);
    const int f = fieldOfColumn(index.column());
    if (f < 0 || f >= static_cast<int>(cursor()->fieldDefs().size())) return QVariant();
    const std::string campo = cursor()->fieldDefs()[static_cast<std::size_t>(f)].name;
    const std::string valor =
        plat::fromQString(plat::TableModel::data(index, Qt::DisplayRole).toString());
    int32_t fondo = 0, fuente = 0;
    if (!ColoresLineaEdicion(campo, valor, fondo, fuente)) return QVariant();
    // One lookup gives both colours; the role asked for picks which one becomes the brush.
    return QBrush(ColorDe(role == Qt::BackgroundRole ? fondo : fuente));
  }
};

namespace {

// A lookup box over the rows of a table.
QComboBox* Caja(QWidget* padre, const char* nombre, int ancho = 5) {
  // Every lookup box of the dialog is made here as a TCajaBusqueda, which is what lets LlenaCaja,
  // PonTitulo and PonTexto cast a QComboBox back to it with static_cast; ancho goes to the box's
  // constructor, 5 unless a caller gives another.
  auto* c = new TCajaBusqueda(padre, ancho);
  c->setObjectName(QString::fromLatin1(nombre));
  plat::GuardaCaracteres(c);
  return c;
}

// Fills a lookup box with the rows of an open table (fields given), keeping its text.
void LlenaCaja(QComboBox* c, plat::Cursor& tabla, std::initializer_list<const char*> campos) {
  // The titles follow from the count of fields: the two given for TablaProfList and TablaAulaList
  // give TitulosDe(false), the five of TablaGrupList give TitulosDe(true), and the single TEXTO
  // field of the free lines gets no titles at all.
  auto* caja = static_cast<TCajaBusqueda*>(c);
  // A list of abbreviations with their names goes under the titles of its columns.
  if (campos.size() > 1) caja->PonTitulos(TCajaBusqueda::TitulosDe(campos.size() > 2));
  caja->PonFilas(TCajaBusqueda::FilasDe(tabla, campos));
}

void PonTitulo(QComboBox* c, const QString& titulo) {
  static_cast<TCajaBusqueda*>(c)->PonTitulo(titulo);
}

// What the dialog puts into a box of "Reasignar a:" or of the owners: it stands as put.
void PonTexto(QComboBox* c, const std::string& t) {
  static_cast<TCajaBusqueda*>(c)->PonTexto(plat::toQString(t));
}

// The editing functions take the choices in the boxes and the owners on the labels as std::string,
// side by side.
std::string TextoDe(const QComboBox* c) {
  return plat::fromQString(c->currentText());
}
std::string TextoDe(const QLabel* l) {
  return plat::fromQString(l->text());
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

// A label whose text the dialog sets: translation leaves it alone.
QLabel* Valor(QWidget* padre, const char* nombre, bool rojo = true) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setProperty("tavimeroSinTraducir", true);
  // rojo picks the red bold look used for the names of the held session; the variation labels and
  // the two summary labels pass false.
  if (rojo) {
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  }
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  // Not auto-default, so that Enter typed in a box of this QDialog does not press the focused or
  // the first button.
  b->setAutoDefault(false);
  return b;
}

void OpenTabla(plat::Cursor& t) {
  // Only a closed table is opened, so an open one keeps its current row.
  if (!t.isOpen()) t.open();
}

}  // namespace

TFormEditarSesion1::TFormEditarSesion1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormEditarSesion1"));
  setWindowTitle(QStringLiteral("Editar"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
  setProperty("contextoAyuda", 1115);
  resize(724, 353);
  // Records, each time another window of the program takes the focus, whether it is a dialog other
  // than a message box; event() reads the flag at the next WindowActivate of this dialog to decide
  // whether to load the page again.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    // Null: the program lost the focus; this dialog's own window is its activation. A
    // pop-up list (a lookup box's, or what typing finds) or a tip is part of the box it
    // drops from, not another window: the flag stays as it was.
    if (!w || w == windowHandle() || w->type() == Qt::Popup || w->type() == Qt::ToolTip) return;
    // Only a dialog of the program (the search this one opens) counts: the help window
    // is read beside the editor and a message box only informs, so coming back from
    // either keeps what was typed.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->windowHandle() == w)
        vueltaDeVentana_ = qobject_cast<QDialog*>(t) && !qobject_cast<QMessageBox*>(t);
  });
  setStyleSheet(
      QStringLiteral("TFormEditarSesion1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                     "stop:0 #f4f6ff, stop:1 #d8e0f4); }"));

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  raiz->addWidget(PageControl);

  // --- Page "Sesión" ---
  TabSesion = new QWidget;
  TabSesion->setObjectName(QStringLiteral("TabSesion"));
  PageControl->addTab(TabSesion, QStringLiteral("Sesi\u00f3n"));
  auto* hs = new QHBoxLayout(TabSesion);
  hs->setContentsMargins(4, 4, 4, 4);

  auto* izq = new QGridLayout;
  int f = 0;
  // Adds one row of the left column: caption in column 0, value in 1, an optional extra value in
  // 2, then moves f on; f keeps counting for the rows placed after the calls.
  const auto fila = [&](const char* nEtiqueta, const QString& texto, QLabel* valor,
                        QLabel* extra = nullptr) {
    izq->addWidget(Etiqueta(TabSesion, nEtiqueta, texto), f, 0);
    izq->addWidget(valor, f, 1);
    if (extra) izq->addWidget(extra, f, 2);
    ++f;
  };
  labNomAsg = Valor(TabSesion, "labNomAsg");
  labProf = Valor(TabSesion, "labProf");
  labGrup = Valor(TabSesion, "labGrup");
  labAula = Valor(TabSesion, "labAula");
  labSesion = Valor(TabSesion, "labSesion");
  labTipo = Valor(TabSesion, "labTipo");
  labProfVar = Valor(TabSesion, "labProfVar", false);
  labAulaVar = Valor(TabSesion, "labAulaVar", false);
  fila("LAsig", QStringLiteral("Asig:"), labNomAsg);
  fila("LProf", QStringLiteral("Prof:"), labProf, labProfVar);
  fila("LGrupo", QStringLiteral("Grupo:"), labGrup);
  fila("LAula", QStringLiteral("Aula:"), labAula, labAulaVar);
  fila("LSesion", QStringLiteral("Sesi\u00f3n:"), labSesion);
  fila("LTipo", QStringLiteral("Tipo:"), labTipo);
  // After the six rows f is 6: this caption spans three columns and f++ moves to 7, where the
  // three reassignment boxes start.
  izq->addWidget(Etiqueta(TabSesion, "LReasignar", QStringLiteral("Reasignar a:")), f++, 0, 1, 3);
  wwDBLookupComboDlgProf = Caja(TabSesion, "wwDBLookupComboDlgProf");
  wwDBLookupComboDlgGrup = Caja(TabSesion, "wwDBLookupComboDlgGrup");
  wwDBLookupComboDlgAula = Caja(TabSesion, "wwDBLookupComboDlgAula");
  TCajaBusqueda::PideEntidades(wwDBLookupComboDlgProf, wwDBLookupComboDlgGrup,
                               wwDBLookupComboDlgAula);
  izq->addWidget(Etiqueta(TabSesion, "LReasProf", QStringLiteral("Prof:")), f, 0);
  izq->addWidget(wwDBLookupComboDlgProf, f++, 1, 1, 2);
  izq->addWidget(Etiqueta(TabSesion, "LReasGrupo", QStringLiteral("Grupo:")), f, 0);
  izq->addWidget(wwDBLookupComboDlgGrup, f++, 1, 1, 2);
  izq->addWidget(Etiqueta(TabSesion, "LReasAula", QStringLiteral("Aula:")), f, 0);
  izq->addWidget(wwDBLookupComboDlgAula, f++, 1, 1, 2);
  // The stretch on the row after the last box keeps the rows packed at the top.
  izq->setRowStretch(f, 1);
  hs->addLayout(izq);

  auto* centro = new QVBoxLayout;
  DBGridAsig = new QTableView(TabSesion);
  DBGridAsig->setObjectName(QStringLiteral("DBGridAsig"));
  DBGridAsig->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row leaves the column titles as they are, as in every other grid.
  DBGridAsig->horizontalHeader()->setHighlightSections(false);
  DBGridAsig->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridAsig->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridAsig->setAlternatingRowColors(true);
  {
    QPalette pal = DBGridAsig->palette();
    // Alternate rows get a fixed colour; TModeloLineasEdicion still overrides it wherever
    // ColoresLineaEdicion gives a background.
    pal.setColor(QPalette::AlternateBase, ColorDe(8840957));
    DBGridAsig->setPalette(pal);
  }
  DBGridAsig->verticalHeader()->hide();
  // Two title lines ("~" breaks a title).
  DBGridAsig->horizontalHeader()->setMinimumHeight(
      2 * DBGridAsig->horizontalHeader()->fontMetrics().height() + 12);
  // Rows one text line high plus 4 pixels.
  DBGridAsig->verticalHeader()->setDefaultSectionSize(DBGridAsig->fontMetrics().height() + 4);
  centro->addWidget(DBGridAsig, 1);
  labses = Valor(TabSesion, "labses", false);
  labdh = Valor(TabSesion, "labdh", false);
  centro->addWidget(labses);
  centro->addWidget(labdh);
  auto* botones = new QGridLayout;
  botones->setSpacing(4);
  BOtraSesion = Boton(TabSesion, "BOtraSesion", QStringLiteral("&Otra\nSesi\u00f3n"));
  BLimpiar = Boton(TabSesion, "BLimpiar", QStringLiteral("&Limpiar\nSesi\u00f3n"));
  BBuscaSesion = Boton(TabSesion, "BBuscaSesion", QStringLiteral("&Buscar\nSesi\u00f3n"));
  BDisgregar = Boton(TabSesion, "BDisgregar", QStringLiteral("&Disgregar\nSesi\u00f3nes"));
  BAyuda = Boton(TabSesion, "BAyuda", QStringLiteral("&Ayuda"));
  BCerrar = Boton(TabSesion, "BCerrar", QStringLiteral("&Cerrar"));
  int k = 0;
  // Three buttons per row: button k goes to row k / 3 and column k % 3, so BDisgregar (k = 3)
  // opens the second row.
  for (QPushButton* b : {BOtraSesion, BLimpiar, BBuscaSesion, BDisgregar, BAyuda, BCerrar}) {
    botones->addWidget(b, k / 3, k % 3);
    ++k;
  }
  centro->addLayout(botones);
  hs->addLayout(centro, 1);

  auto* der = new QVBoxLayout;
  der->setSpacing(2);
  QLabel* lDistribucion =
      Etiqueta(TabSesion, "LDistribucion", QStringLiteral("Distribuci\u00f3n de las sesiones"));
  lDistribucion->setWordWrap(true);
  lDistribucion->setFixedWidth(159);
  der->addWidget(lDistribucion);
  DGConex = new TRejillaDistribucion(TModoDistribucion::Editor, TabSesion);
  DGConex->setObjectName(QStringLiteral("DGConex"));
  // As wide as designed; as tall as the page leaves it, at most the designed height.
  DGConex->setFixedWidth(159);
  DGConex->setMinimumHeight(120);
  DGConex->setMaximumHeight(305);
  der->addWidget(DGConex, 1);
  hs->addLayout(der);

  // --- Page "Texto libre" ---
  TabTexto = new QWidget;
  TabTexto->setObjectName(QStringLiteral("TabTexto"));
  PageControl->addTab(TabTexto, QStringLiteral("Texto libre"));
  auto* gt = new QGridLayout(TabTexto);
  gt->setColumnMinimumWidth(1, 230);
  gt->addWidget(Etiqueta(TabTexto, "LTextos", QStringLiteral("Texto:")), 0, 0);
  static const char* const kTextos[5] = {"wwDBLookupComboDlgTexto1", "wwDBLookupComboDlgTexto2",
                                         "wwDBLookupComboDlgTexto3", "wwDBLookupComboDlgTexto4",
                                         "wwDBLookupComboDlgTexto5"};
  // Each text box is AnchoLinea characters wide, and its line edit is filtered by this dialog, so
  // eventFilter sees it lose the focus and wwDBLookupComboDlgTextoExit(k) runs.
  for (int k = 0; k < 5; ++k) {
    QComboBox* c = Caja(TabTexto, kTextos[k], AnchoLinea);
    plat::PonAncho(c, AnchoLinea);
    c->lineEdit()->installEventFilter(this);
    // The lines already written elsewhere are suggestions: a line is what the user types.
    static_cast<TCajaBusqueda*>(c)->PonLibre(true);
    wwDBLookupComboDlgTexto[k] = c;
    gt->addWidget(c, k, 1);
  }
  gt->addWidget(Etiqueta(TabTexto, "LPonerEn", QStringLiteral("Poner estos textos en:")), 0, 2, 1,
                2);
  wwDBLookupComboDlgProfTexto = Caja(TabTexto, "wwDBLookupComboDlgProfTexto");
  wwDBLookupComboDlgGrupTexto = Caja(TabTexto, "wwDBLookupComboDlgGrupTexto");
  wwDBLookupComboDlgAulaTexto = Caja(TabTexto, "wwDBLookupComboDlgAulaTexto");
  TCajaBusqueda::PideEntidades(wwDBLookupComboDlgProfTexto, wwDBLookupComboDlgGrupTexto,
                               wwDBLookupComboDlgAulaTexto);
  gt->addWidget(Etiqueta(TabTexto, "LTextoProf", QStringLiteral("Profesor:")), 1, 2);
  gt->addWidget(wwDBLookupComboDlgProfTexto, 1, 3);
  gt->addWidget(Etiqueta(TabTexto, "LTextoGrupo", QStringLiteral("Grupo:")), 2, 2);
  gt->addWidget(wwDBLookupComboDlgGrupTexto, 2, 3);
  gt->addWidget(Etiqueta(TabTexto, "LTextoAula", QStringLiteral("Aula:")), 3, 2);
  gt->addWidget(wwDBLookupComboDlgAulaTexto, 3, 3);
  auto* bt = new QHBoxLayout;
  BOKTextos = Boton(TabTexto, "BOKTextos", QStringLiteral("&OK"));
  BCancelarTextos = Boton(TabTexto, "BCancelarTextos", QStringLiteral("&Cancelar"));
  bt->addStretch(1);
  bt->addWidget(BOKTextos);
  bt->addWidget(BCancelarTextos);
  // The OK and Cancel row spans all five columns below the five lines; column 4 takes the spare
  // width.
  gt->addLayout(bt, 5, 0, 1, 5);
  gt->setRowStretch(6, 1);
  gt->setColumnStretch(4, 1);

  // BBuscaSesion runs BOtraAsigClick; Cancel on the text page ends with 2, the same code
  // BCerrarClick gives, while only BOKTextosClick ends with 1.
  connect(BOtraSesion, &QPushButton::clicked, this, [this] { BOtraSesionClick(); });
  connect(BLimpiar, &QPushButton::clicked, this, [this] { BLimpiarClick(); });
  connect(BBuscaSesion, &QPushButton::clicked, this, [this] { BOtraAsigClick(); });
  connect(BCerrar, &QPushButton::clicked, this, [this] { BCerrarClick(); });
  connect(BDisgregar, &QPushButton::clicked, this, [this] { BDisgregarClick(); });
  connect(BAyuda, &QPushButton::clicked, this, [this] { BAyudaClick(); });
  connect(BOKTextos, &QPushButton::clicked, this, [this] { BOKTextosClick(); });
  connect(BCancelarTextos, &QPushButton::clicked, this, [this] { done(2); });

  // The subject-line grid over the dialog's own table; row 0 of DGConex is the thin
  // summary row (its painter sets its height).
  if (DataMod) {
    plat::Cursor& t = DataMod->TablaAsigEditSes;
    modelo_ = new TModeloLineasEdicion(&t, this);
    modelo_->setReadOnly(true);
    DBGridAsig->setModel(modelo_);
    // Grid to table: choosing a row moves the cursor there; the position check keeps a move that
    // came from the cursor from being sent back to it.
    connect(DBGridAsig->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&t](const QModelIndex& actual, const QModelIndex&) {
              if (actual.isValid() && t.isOpen() && t.position() != actual.row())
                t.moveTo(actual.row());
            });
    // Table to grid: a cursor move sets the grid's current row only when the two differ, which
    // ends the loop the first connection would otherwise start.
    connect(modelo_, &plat::TableModel::currentRowChanged, this, [this](int filaActual) {
      if (filaActual >= 0 && DBGridAsig->currentIndex().row() != filaActual)
        DBGridAsig->setCurrentIndex(modelo_->index(filaActual, 0));
    });
    // Every row move of the table, from the grid or from code, goes to
    // DataSourceAsigEditSesDataChange, which ignores it while CargandoLineasEdicion is set.
    oyente_ = t.subscribe([this](plat::Cursor&, const plat::CursorEvent& e) {
      if (e.kind == plat::CursorEventKind::RowMoved) DataSourceAsigEditSesDataChange();
    });
  }
}

// Order matters: the listener goes first so no row event reaches a dialog being destroyed, the
// view drops the model before it is deleted, and the table closes last; without DataMod none of
// them were made.
TFormEditarSesion1::~TFormEditarSesion1() {
  if (!DataMod) return;
  plat::Cursor& t = DataMod->TablaAsigEditSes;
  if (oyente_) t.unsubscribe(oyente_);
  DBGridAsig->setModel(nullptr);
  delete modelo_;
  modelo_ = nullptr;
  t.close();
}

// Inicia and TraduceTextos run here only on the first show; later activations go through event().
void TFormEditarSesion1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (iniciado_) return;
  iniciado_ = true;
  Inicia();
  TraduceTextos();
}

bool TFormEditarSesion1::event(QEvent* evento) {
  // Reloads only after the first show has loaded (iniciado_) and when the focus came back from
  // another dialog; the flag is cleared first, so one return reloads once.
  if (evento->type() == QEvent::WindowActivate && iniciado_ && vueltaDeVentana_) {
    vueltaDeVentana_ = false;
    Inicia();
    TraduceTextos();
  }
  return QDialog::event(evento);
}

bool TFormEditarSesion1::eventFilter(QObject* objeto, QEvent* evento) {
  // Any FocusOut of one of the five text line edits runs the exit handler for that box; the event
  // still goes on to QDialog, so the box loses the focus as usual.
  if (evento->type() == QEvent::FocusOut)
    for (int k = 0; k < 5; ++k)
      if (wwDBLookupComboDlgTexto[k] && objeto == wwDBLookupComboDlgTexto[k]->lineEdit())
        wwDBLookupComboDlgTextoExit(k);
  return QDialog::eventFilter(objeto, evento);
}

// The owner boxes of both pages are filled from the same three tables, then the five text boxes;
// the tables must already be open, which Inicia sees to before calling this.
void TFormEditarSesion1::LlenaListas() {
  if (!DataMod) return;
  LlenaCaja(wwDBLookupComboDlgProf, DataMod->TablaProfList, {"ABREV", "NOMBRE"});
  LlenaCaja(wwDBLookupComboDlgProfTexto, DataMod->TablaProfList, {"ABREV", "NOMBRE"});
  LlenaCaja(wwDBLookupComboDlgGrup, DataMod->TablaGrupList,
            {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
  LlenaCaja(wwDBLookupComboDlgGrupTexto, DataMod->TablaGrupList,
            {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
  LlenaCaja(wwDBLookupComboDlgAula, DataMod->TablaAulaList, {"ABREV", "NOMBRE"});
  LlenaCaja(wwDBLookupComboDlgAulaTexto, DataMod->TablaAulaList, {"ABREV", "NOMBRE"});
  LlenaTextos();
}

// Called again after a line is added, so every box offers the lines of TablaTextosCelda as they
// now are.
void TFormEditarSesion1::LlenaTextos() {
  if (!DataMod) return;
  for (QComboBox* c : wwDBLookupComboDlgTexto) LlenaCaja(c, DataMod->TablaTextosCelda, {"TEXTO"});
}

void TFormEditarSesion1::Inicia() {
  plat::Cursor* lineas = DataMod ? &DataMod->TablaAsigEditSes : nullptr;
  // Set before the table opens: its first row is not the user's choice.
  CargandoLineasEdicion = 1;
  // Opens the tables the lists and the grid read, declares the grid's fields and fills every box;
  // lineas is non-null here because DataMod is.
  if (DataMod) {
    for (plat::Cursor* t :
         {&DataMod->TablaNomAsgList, &DataMod->TablaProfList, &DataMod->TablaGrupList,
          &DataMod->TablaAulaList, &DataMod->TablaTextosCelda, lineas})
      OpenTabla(*t);
    DeclaraCamposEdicion(*lineas);
    LlenaListas();
  }
  // The piece shown starts as the held session; a held text takes the text page, otherwise the
  // session page shows, with the edit texts emptied when no session is held.
  mostrada_ = SesionEditada;
  if (TextoEditado >= 0) {
    PageControl->setCurrentWidget(TabTexto);
    MuestraTexto();
  } else {
    if (mostrada_ == -1) VaciaTextosEdicion();
    PageControl->setCurrentWidget(TabSesion);
    MuestraSesion();
  }
  // With no piece the grid is filtered to -1 and the dialog opens on the text page with the first
  // line focused; CargandoLineasEdicion stays 1, so row moves are still ignored.
  if (mostrada_ == -1) {
    if (lineas) FiltraLineasEdicion(*lineas, -1);
    if (modelo_) modelo_->reload();
    PageControl->setCurrentWidget(TabTexto);
    if (TextoEditado < 0) MuestraTexto();
    wwDBLookupComboDlgTexto[0]->setFocus();
    return;
  }
  DBGridAsig->setVisible(true);
  DGConex->setVisible(true);
  if (!lineas || !FiltraLineasEdicion(*lineas, mostrada_)) {
    // The line is not in the table: the whole table shows and row changes stay ignored.
    if (modelo_) modelo_->reload();
    return;
  }
  // The distribution grid is laid out for the piece and its connection and the cursor goes to the
  // piece's line; CargandoLineasEdicion is cleared only after the reload, so the reload's row
  // moves do not change mostrada_.
  DGConex->Dispone(mostrada_, ConexionMostrada);
  SituaLineaEdicion(*lineas);
  if (modelo_) modelo_->reload();
  AnchosColumnas();
  DGConex->update();
  CargandoLineasEdicion = 0;
}

void TFormEditarSesion1::AnchosColumnas() {
  if (!modelo_) return;
  // The design widths of the columns, in characters.
  static const std::pair<const char*, int> kAnchos[] = {
      {"ASIG", 6},     {"GRUP", 6},     {"PROF", 6},    {"AULA0", 6}, {"EDIFICIO", 3},
      {"NALUM", 4},    {"NHORAS", 4},   {"SESI", 11},   {"TIPO", 4},  {"NCON", 5},
      {"SESICON", 11}, {"NCONFLEX", 6}, {"NIVELCON", 6}};
  const int letra = DBGridAsig->fontMetrics().averageCharWidth();
  const auto& campos = modelo_->cursor()->fieldDefs();
  QHeaderView* titulos = DBGridAsig->horizontalHeader();
  // Each column takes the larger of its title's size hint and its design width: for SESI, 11
  // characters at an average of 7 pixels give 11 * 7 + 8 = 85 pixels; a field with no design width
  // keeps the title's size.
  for (int c = 0; c < modelo_->columnCount(); ++c) {
    // At least as wide as its title (both lines), so that no title is cut.
    int ancho = titulos->sectionSizeHint(c);
    const int f = modelo_->fieldOfColumn(c);
    if (f >= 0 && f < static_cast<int>(campos.size()))
      for (const auto& [nombre, caracteres] : kAnchos)
        if (campos[static_cast<std::size_t>(f)].name == nombre)
          ancho = std::max(ancho, caracteres * letra + 8);
    DBGridAsig->setColumnWidth(c, ancho);
  }
  // The dialog keeps its designed size: the columns wider than the grid's room scroll.
}

void TFormEditarSesion1::TraduceTextos() {
  // Each title comes from the message texts, with the Spanish default when there is none.
  const QString grupos = plat::toQString(TextoDeMensaje("SListaGrup", "Lista de grupos"));
  const QString profes = plat::toQString(TextoDeMensaje("SListaProf", "Lista de profesores"));
  const QString aulas = plat::toQString(TextoDeMensaje("SListaAulas", "Lista de aulas"));
  const QString texto = plat::toQString(TextoDeMensaje("STexto", "Texto"));
  for (QComboBox* c : {wwDBLookupComboDlgGrup, wwDBLookupComboDlgGrupTexto}) PonTitulo(c, grupos);
  for (QComboBox* c : {wwDBLookupComboDlgProf, wwDBLookupComboDlgProfTexto}) PonTitulo(c, profes);
  for (QComboBox* c : {wwDBLookupComboDlgAula, wwDBLookupComboDlgAulaTexto}) PonTitulo(c, aulas);
  for (QComboBox* c : wwDBLookupComboDlgTexto) PonTitulo(c, texto);
  // The grid's fields are declared again and the model reloaded before the widths are set, so the
  // grid is rebuilt after the texts are set.
  if (DataMod) {
    DeclaraCamposEdicion(DataMod->TablaAsigEditSes);
    if (modelo_) modelo_->reload();
    AnchosColumnas();
  }
}

void TFormEditarSesion1::MuestraSesion() {
  // All texts come from MuestraSesionEdicion for mostrada_, -1 included after BLimpiarClick; the
  // reassignment boxes are enabled only when the view allows it, and BDisgregar only when it
  // allows a split.
  const TVistaSesionEdicion v = MuestraSesionEdicion(mostrada_);
  labNomAsg->setText(plat::toQString(v.Asig));
  labProf->setText(plat::toQString(v.Prof));
  labGrup->setText(plat::toQString(v.Grupo));
  labAula->setText(plat::toQString(v.Aula));
  PonTexto(wwDBLookupComboDlgProf, v.CajaProf);
  PonTexto(wwDBLookupComboDlgGrup, v.CajaGrupo);
  PonTexto(wwDBLookupComboDlgAula, v.CajaAula);
  for (QComboBox* c : {wwDBLookupComboDlgProf, wwDBLookupComboDlgGrup, wwDBLookupComboDlgAula})
    c->setEnabled(v.CajasActivas);
  labSesion->setText(plat::toQString(v.Sesion));
  labTipo->setText(plat::toQString(v.Tipo));
  labdh->setText(plat::toQString(v.Posicion));
  labses->setText(plat::toQString(v.Duracion));
  labProfVar->setText(plat::toQString(v.ProfVar));
  labAulaVar->setText(plat::toQString(v.AulaVar));
  BDisgregar->setEnabled(v.Disgregar);
}

void TFormEditarSesion1::MuestraTexto() {
  // The text of the cell given by Entidades and Entidad; when it is not valid the boxes keep what
  // they hold.
  const TTextoEdicion t = MuestraTextoEdicion(Entidades, Entidad);
  if (!t.Valido) return;
  for (int k = 0; k < 5; ++k) wwDBLookupComboDlgTexto[k]->setEditText(plat::toQString(t.Lineas[k]));
  PonTexto(wwDBLookupComboDlgProfTexto, t.Prof);
  PonTexto(wwDBLookupComboDlgGrupTexto, t.Grupo);
  PonTexto(wwDBLookupComboDlgAulaTexto, t.Aula);
}

void TFormEditarSesion1::Reasigna() {
  // The boxes give the new owners and the labels the present ones, so ReasignaEdicion gets both,
  // with the session's type.
  ReasignaEdicion(mostrada_, TextoDe(wwDBLookupComboDlgProf), TextoDe(wwDBLookupComboDlgGrup),
                  TextoDe(wwDBLookupComboDlgAula), TextoDe(labProf), TextoDe(labGrup),
                  TextoDe(labAula), TextoDe(labTipo));
}

bool TFormEditarSesion1::CajasReasignacion() {
  return TCajaBusqueda::Juzgadas(
      {wwDBLookupComboDlgProf, wwDBLookupComboDlgGrup, wwDBLookupComboDlgAula});
}

void TFormEditarSesion1::BOtraSesionClick() {
  // A refused box leaves everything as it was. The reassignment is stored before stepping, and
  // with empty edit texts the editor stays on the same piece.
  if (!CajasReasignacion()) return;
  Reasigna();
  if (TextosEdicionVacios()) return;
  mostrada_ = OtraSesionEdicion(mostrada_);
  MuestraSesion();
}

void TFormEditarSesion1::BOtraAsigClick() {
  if (!CajasReasignacion()) return;
  TFormBuscarSesion::TBusqueda b;
  // Cancelling the search returns before anything changes; otherwise the search texts become the
  // edit texts, the boxes are stored and the ring is searched from the shown piece.
  if (!TFormBuscarSesion::Pide(
          this, [](QWidget* w) { ServiciosMarcoSoluc().Traduce(w); }, b))
    return;
  TextosBusquedaEdicion(b.Asig, b.Prof, b.Grupo, b.Aula, b.Sesion);
  Reasigna();
  if (TextosEdicionVacios()) return;
  mostrada_ = BuscaSesionEdicionAnillo(mostrada_);
  MuestraSesion();
  SesionEditada = mostrada_;
  // Inicia reloads the grid and the distribution for the new SesionEditada.
  Inicia();
}

void TFormEditarSesion1::BLimpiarClick() {
  // The edit state is cleared and the page shows the empty piece -1; both grids stay hidden until
  // Inicia shows them again for a piece.
  LimpiaEdicionSesion();
  mostrada_ = -1;
  MuestraSesion();
  DBGridAsig->setVisible(false);
  DGConex->setVisible(false);
}

void TFormEditarSesion1::BCerrarClick() {
  // A refused box keeps the editor open, with every reassignment as it was.
  if (!CajasReasignacion()) return;
  Reasigna();
  // CierraEdicionSesion gives the piece kept after closing; the dialog then ends with code 2.
  mostrada_ = CierraEdicionSesion(mostrada_);
  done(2);
}

void TFormEditarSesion1::BDisgregarClick() {
  DisgregaSesion(mostrada_);
  // The editor tells at once what the session now is: split, of its own length.
  MuestraSesion();
  DGConex->update();
}

void TFormEditarSesion1::BAyudaClick() {
  ServiciosMarcoSoluc().Ayuda(this, 1064);
}

void TFormEditarSesion1::DataSourceAsigEditSesDataChange() {
  // Ignored while Inicia loads and after a failed filter, both of which leave
  // CargandoLineasEdicion at 1; with the table closed or before its first row nothing changes.
  if (CargandoLineasEdicion || !DataMod) return;
  plat::Cursor& t = DataMod->TablaAsigEditSes;
  if (!t.isOpen() || t.position() < 0) return;
  // The current row's five key fields find the piece, which the page then shows.
  mostrada_ = FilaLineaEdicion(t.field("ASIG").asString(), t.field("PROF").asString(),
                               t.field("GRUP").asString(), t.field("AULA0").asString(),
                               t.field("SESI").asString());
  MuestraSesion();
}

void TFormEditarSesion1::wwDBLookupComboDlgTextoExit(int k) {
  // k outside 0 to 4 does nothing. A longer line is cut, so a 30-character line keeps its first
  // 25, and goes to AnadeTextoLista even when empty; the boxes are refilled only for a non-empty
  // line.
  if (k < 0 || k >= 5) return;
  std::string linea = TextoDe(wwDBLookupComboDlgTexto[k]);
  if (linea.size() > AnchoLinea) linea.resize(AnchoLinea);
  AnadeTextoLista(linea);
  // The other boxes offer the new line at once.
  if (!linea.empty()) LlenaTextos();
}

void TFormEditarSesion1::BOKTextosClick() {
  // The three owner boxes are judged first; a refusal keeps the dialog open and saves nothing.
  if (!TCajaBusqueda::Juzgadas(
          {wwDBLookupComboDlgProfTexto, wwDBLookupComboDlgGrupTexto, wwDBLookupComboDlgAulaTexto}))
    return;
  std::string lineas[5];
  for (int k = 0; k < 5; ++k) {
    lineas[k] = TextoDe(wwDBLookupComboDlgTexto[k]);
    // Each line is cut to AnchoLinea here too, so no saved line is longer than that.
    if (lineas[k].size() > AnchoLinea) lineas[k].resize(AnchoLinea);
  }
  // The text goes to the slot of Dia and MediaHora, with the owners typed in the boxes.
  const TGuardaTexto r = GuardaTextoEdicion(
      lineas, TextoDe(wwDBLookupComboDlgProfTexto), TextoDe(wwDBLookupComboDlgGrupTexto),
      TextoDe(wwDBLookupComboDlgAulaTexto), SlotEdicion(Dia, MediaHora));
  // A refused owner leaves the dialog open: what was typed is still there to correct.
  if (r == TGuardaTexto::Rechazado) return;
  if (r == TGuardaTexto::Guardado) MuestraTexto();
  // Any result other than a refusal ends the dialog with 1; Guardado first shows the text as
  // stored.
  done(1);
}
