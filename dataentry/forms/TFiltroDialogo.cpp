/*
 * Builds a filter over a list of fields: a two-column grid shows each field's title and its
 * criterion, and the edits on the right show and change the criterion of the current row. Each
 * field's text, range start and range end are kept as data roles on its row's name item, so they
 * travel with the row when Lista reorders or hides rows. The edits, the grid's criterion cell and
 * the summary are all refreshed from those roles. While the code itself writes to the grid or the
 * edits, cargando_ is raised so the change handlers do not store those writes back. Criterios and
 * Guarda read the fields in the constructor's order, whatever order the list shows.
 */
#include "dataentry/forms/TFiltroDialogo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/TextosDialogos.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"

namespace {

// Each field's criterion, kept on its row's name cell.
constexpr int RolValor = Qt::UserRole;
// The range bounds are kept apart from the text, so switching between value and range mode keeps
// both criteria of a field.
constexpr int RolDesde = Qt::UserRole + 1;
constexpr int RolHasta = Qt::UserRole + 2;
// The field a row stands for (the row shows the column's title).
constexpr int RolCampo = Qt::UserRole + 3;

// Sets the object name and returns the same pointer, so a new widget can be named inside the
// expression that stores it.
template <class T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

// A widget whose text comes from a language key, not from the form's captions.
template <class T>
T* DeClave(T* w, const char* nombre) {
  // Also sets the property to true; the visible text of these widgets is set afterwards by
  // TraduceTextos.
  Nombrado(w, nombre)->setProperty("tavimeroSinTraducir", true);
  return w;
}

QString Texto(const std::string& s) {
  return plat::toQString(s);
}

// A combo item or a list line shows a mnemonic's '&' as it is.
QString SinAtajo(const std::string& s) {
  QString t = plat::toQString(s);
  // Removes each '&' not followed by another '&'. For example "&Parcial" gives "Parcial", and
  // "A&&B" gives "A&B" (the first '&' is kept because a '&' follows it, the second is removed).
  t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return t;
}

}  // namespace

// orden_ keeps the given field order for Criterios, Guarda and Lista. Widgets are built first;
// then the texts, the mode and the current cell are set, in that order.
TFiltroDialogo::TFiltroDialogo(const std::vector<std::string>& campos,
                               const std::string& campoInicial, QWidget* parent)
    : QDialog(parent), orden_(campos) {
  setObjectName(QStringLiteral("wwFilterDialogAsig"));
  setWindowTitle(QStringLiteral("Filtrar asignaturas"));

  LCampos = DeClave(new QLabel, "LCampos");
  // One row per field; column 0 holds the name item with the roles, column 1 the criterion cell.
  RejillaCampos = Nombrado(new QTableWidget(static_cast<int>(campos.size()), 2), "RejillaCampos");
  RejillaCampos->horizontalHeader()->hide();
  RejillaCampos->verticalHeader()->hide();
  RejillaCampos->horizontalHeader()->setStretchLastSection(true);
  RejillaCampos->verticalHeader()->setDefaultSectionSize(20);
  RejillaCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
  RejillaCampos->setSelectionMode(QAbstractItemView::SingleSelection);
  LCampos->setBuddy(RejillaCampos);
  // Stays 0 when campoInicial is not among the fields; if a name appears twice, the last match
  // wins.
  int inicial = 0;
  for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
    auto* nombre = new QTableWidgetItem(plat::toQString(campos[static_cast<std::size_t>(i)]));
    // The field name is also kept under RolCampo, because PonTitulos later replaces the shown text
    // with the column's title.
    nombre->setData(RolCampo, nombre->text());
    // The name cell can be selected but not edited; only column 1 takes typing.
    nombre->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    RejillaCampos->setItem(i, 0, nombre);
    // The criterion cell starts empty; MuestraCriterio later sets its text and whether it is
    // editable.
    RejillaCampos->setItem(i, 1, new QTableWidgetItem);
    if (campos[static_cast<std::size_t>(i)] == campoInicial) inicial = i;
  }
  RejillaCampos->resizeColumnToContents(0);

  RBTodos = DeClave(new QRadioButton, "RBTodos");
  RBBuscados = DeClave(new QRadioButton, "RBBuscados");
  RBTodos->setChecked(true);
  auto* cuales = new QHBoxLayout;
  cuales->addWidget(RBTodos);
  cuales->addWidget(RBBuscados);
  cuales->addStretch(1);
  GBOrdenCampos = DeClave(new QGroupBox, "GBOrdenCampos");
  RBAlfabetico = DeClave(new QRadioButton, "RBAlfabetico");
  RBLogico = DeClave(new QRadioButton, "RBLogico");
  RBLogico->setChecked(true);
  auto* orden = new QHBoxLayout(GBOrdenCampos);
  orden->addWidget(RBAlfabetico);
  orden->addWidget(RBLogico);
  auto* ayuda = new QLabel(QString::fromUtf8(
      "Use \"or\" y \"and\" para unir condiciones, \"null\" para un campo vac\xC3\xADo y \"%\" "
      "como comod\xC3\xADn."));
  ayuda->setObjectName(QStringLiteral("LAyuda"));
  ayuda->setWordWrap(true);
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(LCampos);
  izquierda->addWidget(RejillaCampos, 1);
  izquierda->addLayout(cuales);
  izquierda->addWidget(GBOrdenCampos);
  izquierda->addWidget(ayuda);

  RBPorValor = DeClave(new QRadioButton, "RBPorValor");
  RBPorRango = DeClave(new QRadioButton, "RBPorRango");
  RBPorValor->setChecked(true);
  // Each pair is a choice of its own.
  for (auto [a, b] : {std::pair{RBTodos, RBBuscados}, std::pair{RBPorValor, RBPorRango}}) {
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(a);
    grupo->addButton(b);
    a->setChecked(true);
  }
  auto* como = new QHBoxLayout;
  como->addWidget(RBPorValor);
  como->addWidget(RBPorRango);
  como->addStretch(1);
  LValorCampo = DeClave(new QLabel, "LValorCampo");
  EValor = Nombrado(new QLineEdit, "EValor");
  LValorCampo->setBuddy(EValor);
  LComienzo = DeClave(new QLabel, "LComienzo");
  EComienzo = Nombrado(new QLineEdit, "EComienzo");
  LComienzo->setBuddy(EComienzo);
  BVaciarMin = DeClave(new QPushButton, "BVaciarMin");
  LFinal = DeClave(new QLabel, "LFinal");
  EFinal = Nombrado(new QLineEdit, "EFinal");
  LFinal->setBuddy(EFinal);
  BVaciarMax = DeClave(new QPushButton, "BVaciarMax");
  auto* valores = new QGridLayout;
  valores->addWidget(LValorCampo, 0, 0, 1, 2);
  valores->addWidget(EValor, 1, 0, 1, 2);
  valores->addWidget(LComienzo, 2, 0, 1, 2);
  valores->addWidget(EComienzo, 3, 0);
  valores->addWidget(BVaciarMin, 3, 1);
  valores->addWidget(LFinal, 4, 0, 1, 2);
  valores->addWidget(EFinal, 5, 0);
  valores->addWidget(BVaciarMax, 5, 1);

  GBTipoBusqueda = DeClave(new QGroupBox, "GBTipoBusqueda");
  CBModo = Nombrado(new QComboBox, "CBModo");
  // Three empty items, titled later by TraduceTextos; Modo() maps index 0 to Inicio, 1 to Exacto
  // and 2 to Cualquiera.
  CBModo->addItems({QString(), QString(), QString()});
  CBSensible = DeClave(new QCheckBox, "CBSensible");
  auto* tipo = new QVBoxLayout(GBTipoBusqueda);
  tipo->addWidget(CBModo);
  tipo->addWidget(CBSensible);

  auto* derecha = new QVBoxLayout;
  derecha->addLayout(como);
  derecha->addLayout(valores);
  derecha->addWidget(GBTipoBusqueda);
  derecha->addStretch(1);
  auto* arriba = new QHBoxLayout;
  arriba->addLayout(izquierda, 1);
  arriba->addLayout(derecha, 1);

  LBResumen = Nombrado(new QListWidget, "LBResumen");
  // Hidden until BVerResumen is toggled on; ActualizaResumen does nothing while it is hidden.
  LBResumen->hide();

  BVerResumen = DeClave(new QPushButton, "BVerResumen");
  BVerResumen->setCheckable(true);
  BOtraBusqueda = DeClave(new QPushButton, "BOtraBusqueda");
  BLimpiar = DeClave(new QPushButton, "BLimpiar");
  BAceptar = Nombrado(new QPushButton(QStringLiteral("&Aceptar")), "BAceptar");
  BAceptar->setDefault(true);
  BCancelar = Nombrado(new QPushButton(QStringLiteral("&Cancelar")), "BCancelar");
  auto* botones = new QHBoxLayout;
  botones->addWidget(BVerResumen);
  botones->addWidget(BOtraBusqueda);
  botones->addWidget(BLimpiar);
  botones->addStretch(1);
  botones->addWidget(BAceptar);
  botones->addWidget(BCancelar);

  auto* caja = new QVBoxLayout(this);
  caja->addLayout(arriba, 1);
  caja->addWidget(LBResumen);
  caja->addLayout(botones);

  connect(BAceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // "Another search" clears the criteria of every field, while BLimpiar clears only those of the
  // current row.
  connect(BOtraBusqueda, &QPushButton::clicked, this, [this] { Limpia(); });
  connect(BLimpiar, &QPushButton::clicked, this, [this] { LimpiaActual(); });
  connect(BVaciarMin, &QPushButton::clicked, this, [this] { EComienzo->clear(); });
  connect(BVaciarMax, &QPushButton::clicked, this, [this] { EFinal->clear(); });
  // Showing the list refills it at once, since updates were skipped while it was hidden.
  connect(BVerResumen, &QPushButton::toggled, this, [this](bool si) {
    LBResumen->setVisible(si);
    ActualizaResumen();
  });
  // toggled fires on both check and uncheck, so one connection per pair covers both buttons of
  // that pair.
  connect(RBBuscados, &QRadioButton::toggled, this, [this] { Lista(); });
  connect(RBAlfabetico, &QRadioButton::toggled, this, [this] { Lista(); });
  connect(RBPorRango, &QRadioButton::toggled, this, [this] { ActualizaModo(); });
  connect(CBModo, &QComboBox::currentIndexChanged, this, [this] { ActualizaResumen(); });
  connect(CBSensible, &QCheckBox::toggled, this, [this] { ActualizaResumen(); });
  // The slot uses only the first argument of currentCellChanged, the new row; a row of -1 empties
  // the edits.
  connect(RejillaCampos, &QTableWidget::currentCellChanged, this,
          [this](int fila) { MuestraFila(fila); });
  // A text typed into the grid's criterion cell, or into the edits, is the field's criterion.
  connect(RejillaCampos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Ignores the code's own writes, changes to the name column, and range mode, where the cell
    // shows "from .. to" rather than a value.
    if (cargando_ || item->column() != 1 || PorRango()) return;
    RejillaCampos->item(item->row(), 0)->setData(RolValor, item->text());
    // Keeps EValor in step when the row being typed in is the current one.
    if (item->row() == RejillaCampos->currentRow()) MuestraFila(item->row());
    ActualizaResumen();
  });
  // Connects an edit to one role of the current row's name item; the grid cell and the summary are
  // then redrawn from the roles.
  auto guarda = [this](int rol, QLineEdit* e) {
    connect(e, &QLineEdit::textChanged, this, [this, rol](const QString& t) {
      const int f = RejillaCampos->currentRow();
      // f is negative when no row is current, and nothing is stored then.
      if (cargando_ || f < 0) return;
      RejillaCampos->item(f, 0)->setData(rol, t);
      MuestraCriterio(f);
      ActualizaResumen();
    });
  };
  guarda(RolValor, EValor);
  guarda(RolDesde, EComienzo);
  guarda(RolHasta, EFinal);

  // ActualizaModo runs after the texts, so the enabled states and the cell flags match the default
  // value mode before the first row is shown.
  TraduceTextos();
  ActualizaModo();
  // Selecting the cell emits currentCellChanged, which fills the edits through MuestraFila.
  if (!campos.empty()) RejillaCampos->setCurrentCell(inicial, 1);
  resize(560, 480);
}

void TFiltroDialogo::TraduceTextos() {
  // The texts are read again on each call; the summary is rebuilt at the end because its lines use
  // these texts too.
  const TextosDialogos t = LeeTextosDialogos();
  LCampos->setText(Texto(t.Campos));
  RBTodos->setText(Texto(t.Todos));
  RBBuscados->setText(Texto(t.Buscados));
  GBOrdenCampos->setTitle(Texto(t.OrdenCampos));
  RBAlfabetico->setText(Texto(t.Alfabetico));
  RBLogico->setText(Texto(t.Logico));
  LValorCampo->setText(Texto(t.ValorCampo));
  GBTipoBusqueda->setTitle(Texto(t.TipoBusqueda));
  CBModo->setItemText(0, SinAtajo(t.ParcialComienzo));
  CBModo->setItemText(1, SinAtajo(t.CoincExacta));
  CBModo->setItemText(2, SinAtajo(t.Parcial));
  CBSensible->setText(Texto(t.SensibleMayusculas));
  RBPorValor->setText(Texto(t.PorValor));
  RBPorRango->setText(Texto(t.PorRango));
  LComienzo->setText(Texto(t.ComienzoIntervalo));
  LFinal->setText(Texto(t.FinalIntervalo));
  BVerResumen->setText(Texto(t.VerResumen));
  BVerResumen->setToolTip(Texto(t.VerResumenPista));
  BOtraBusqueda->setText(Texto(t.OtraBusqueda));
  BOtraBusqueda->setToolTip(Texto(t.OtraBusquedaPista));
  BLimpiar->setText(Texto(t.Limpiar));
  BLimpiar->setToolTip(Texto(t.LimpiarPista));
  BVaciarMin->setText(Texto(t.VaciarMin));
  BVaciarMax->setText(Texto(t.VaciarMax));
  ActualizaResumen();
}

// Linear search on RolCampo, not on the shown title; returns the first match, or -1 when the field
// has no row.
int TFiltroDialogo::Fila(const std::string& campo) const {
  for (int i = 0; i < RejillaCampos->rowCount(); ++i)
    if (CampoDeFila(i) == campo) return i;
  return -1;
}

std::string TFiltroDialogo::CampoDeFila(int fila) const {
  const QTableWidgetItem* n = RejillaCampos->item(fila, 0);
  // An empty name when the row has no name item, for example a row out of range.
  return n ? plat::fromQString(n->data(RolCampo).toString()) : std::string();
}

QString TFiltroDialogo::TituloDe(const std::string& campo) const {
  const auto it = titulos_.find(campo);
  // A field without a given title shows its own name.
  return it != titulos_.end() ? it->second : plat::toQString(campo);
}

// Replaces all titles; if a field is given twice, the later title wins. Lista then hides the
// fields that were given no title.
void TFiltroDialogo::PonTitulos(std::vector<std::pair<std::string, QString>> titulos) {
  titulos_.clear();
  for (auto& [campo, titulo] : titulos) titulos_[campo] = std::move(titulo);
  for (int i = 0; i < RejillaCampos->rowCount(); ++i)
    RejillaCampos->item(i, 0)->setText(TituloDe(CampoDeFila(i)));
  RejillaCampos->resizeColumnToContents(0);
  Lista();
  const int f = RejillaCampos->currentRow();
  // The field selected first may have no column: the first listed one then.
  if (f < 0 || RejillaCampos->isRowHidden(f))
    for (int i = 0; i < RejillaCampos->rowCount(); ++i)
      if (!RejillaCampos->isRowHidden(i)) {
        RejillaCampos->setCurrentCell(i, 1);
        break;
      }
  ActualizaResumen();
}

// One criterion for each field of orden_ that has a row. In range mode only desde and hasta are
// filled, otherwise only texto.
std::vector<CriterioFiltro> TFiltroDialogo::Criterios() const {
  // In field order, whatever order the list shows.
  std::vector<CriterioFiltro> r;
  const bool rango = PorRango();
  for (const std::string& campo : orden_) {
    const int i = Fila(campo);
    if (i < 0) continue;
    const QTableWidgetItem* n = RejillaCampos->item(i, 0);
    CriterioFiltro c{campo, {}, {}, {}};
    if (rango) {
      c.desde = plat::fromQString(n->data(RolDesde).toString());
      c.hasta = plat::fromQString(n->data(RolHasta).toString());
    } else {
      c.texto = plat::fromQString(n->data(RolValor).toString());
    }
    r.push_back(std::move(c));
  }
  return r;
}

ModoFiltro TFiltroDialogo::Modo() const {
  // An index of -1 (no current item) falls to the default and gives Inicio.
  switch (CBModo->currentIndex()) {
    case 1:
      return ModoFiltro::Exacto;
    case 2:
      return ModoFiltro::Cualquiera;
    default:
      return ModoFiltro::Inicio;
  }
}

bool TFiltroDialogo::Sensible() const {
  return CBSensible->isChecked();
}

bool TFiltroDialogo::PorRango() const {
  return RBPorRango->isChecked();
}

// Returns false for an unknown field. Lista runs again because, with only fields that have a
// criterion listed, the field may now appear or disappear.
bool TFiltroDialogo::PonCriterio(const std::string& campo, const std::string& texto) {
  const int i = Fila(campo);
  if (i < 0) return false;
  RejillaCampos->item(i, 0)->setData(RolValor, plat::toQString(texto));
  MuestraCriterio(i);
  if (i == RejillaCampos->currentRow()) MuestraFila(i);
  Lista();
  ActualizaResumen();
  return true;
}

bool TFiltroDialogo::PonRango(const std::string& campo, const std::string& desde,
                              const std::string& hasta) {
  const int i = Fila(campo);
  if (i < 0) return false;
  RejillaCampos->item(i, 0)->setData(RolDesde, plat::toQString(desde));
  RejillaCampos->item(i, 0)->setData(RolHasta, plat::toQString(hasta));
  MuestraCriterio(i);
  if (i == RejillaCampos->currentRow()) MuestraFila(i);
  Lista();
  ActualizaResumen();
  return true;
}

// Keeps both the text and the range of every field whatever the mode, so Repone can restore
// whichever mode is chosen.
TFiltroDialogo::Estado TFiltroDialogo::Guarda() const {
  Estado e;
  e.modo = CBModo->currentIndex();
  e.sensible = Sensible();
  e.porRango = PorRango();
  for (const std::string& campo : orden_) {
    const QTableWidgetItem* n = RejillaCampos->item(Fila(campo), 0);
    e.valores.push_back({campo, plat::fromQString(n->data(RolValor).toString()), {}, {}});
    e.rangos.push_back({campo,
                        {},
                        plat::fromQString(n->data(RolDesde).toString()),
                        plat::fromQString(n->data(RolHasta).toString())});
  }
  return e;
}

// Values first, then ranges, then the combo, the check box and the mode; checking the other mode's
// radio fires toggled, and so ActualizaModo.
void TFiltroDialogo::Repone(const Estado& e) {
  for (const CriterioFiltro& c : e.valores) PonCriterio(c.campo, c.texto);
  for (const CriterioFiltro& c : e.rangos) PonRango(c.campo, c.desde, c.hasta);
  CBModo->setCurrentIndex(e.modo);
  CBSensible->setChecked(e.sensible);
  (e.porRango ? RBPorRango : RBPorValor)->setChecked(true);
}

void TFiltroDialogo::Limpia() {
  for (int i = 0; i < RejillaCampos->rowCount(); ++i) {
    for (int rol : {RolValor, RolDesde, RolHasta})
      RejillaCampos->item(i, 0)->setData(rol, QString());
    MuestraCriterio(i);
  }
  // With no current row this passes -1, which empties all three edits.
  MuestraFila(RejillaCampos->currentRow());
  Lista();
  ActualizaResumen();
}

void TFiltroDialogo::LimpiaActual() {
  const int i = RejillaCampos->currentRow();
  if (i < 0) return;
  for (int rol : {RolValor, RolDesde, RolHasta}) RejillaCampos->item(i, 0)->setData(rol, QString());
  MuestraCriterio(i);
  MuestraFila(i);
  ActualizaResumen();
}

// The grid's criterion cell: the text, or the range, as the dialog filters now.
void TFiltroDialogo::MuestraCriterio(int fila) {
  if (fila < 0) return;
  const QTableWidgetItem* n = RejillaCampos->item(fila, 0);
  QTableWidgetItem* c = RejillaCampos->item(fila, 1);
  const bool rango = PorRango();
  const QString desde = n->data(RolDesde).toString(), hasta = n->data(RolHasta).toString();
  // In range mode, desde "A" and hasta "" give "A .. ". Two bounds that are blank or only spaces
  // give an empty cell.
  const QString texto = rango ? (desde.trimmed().isEmpty() && hasta.trimmed().isEmpty()
                                     ? QString()
                                     : desde + QStringLiteral(" .. ") + hasta)
                              : n->data(RolValor).toString();
  // Without the flag, setText would fire itemChanged and store the shown range text as the field's
  // value.
  cargando_ = true;
  c->setText(texto);
  // A range is typed in its two edits; a text also in the grid.
  c->setFlags(rango ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  cargando_ = false;
}

void TFiltroDialogo::MuestraFila(int fila) {
  // Stops the edits' textChanged handlers from writing these values back into the roles of the
  // row.
  cargando_ = true;
  const QTableWidgetItem* n = fila >= 0 ? RejillaCampos->item(fila, 0) : nullptr;
  EValor->setText(n ? n->data(RolValor).toString() : QString());
  EComienzo->setText(n ? n->data(RolDesde).toString() : QString());
  EFinal->setText(n ? n->data(RolHasta).toString() : QString());
  cargando_ = false;
}

// The fields listed: all or only those with a criterion, in field order or by name.
void TFiltroDialogo::Lista() {
  std::vector<std::string> campos = orden_;
  // stable_sort keeps the logical order among equal titles; titles are compared as lessSpanish1252
  // orders them.
  if (RBAlfabetico->isChecked())
    std::stable_sort(campos.begin(), campos.end(),
                     [this](const std::string& a, const std::string& b) {
                       return plat::lessSpanish1252(plat::fromQString(TituloDe(a)),
                                                    plat::fromQString(TituloDe(b)));
                     });
  // The current field is remembered by name, so it can be made current again after the rows move.
  const std::string actual =
      RejillaCampos->currentRow() >= 0 ? CampoDeFila(RejillaCampos->currentRow()) : std::string();
  // The rows keep their items: they are taken and put back in the new order.
  std::vector<std::pair<QTableWidgetItem*, QTableWidgetItem*>> filas;
  // takeItem empties the cells without deleting the items, which are put back row by row below.
  for (int i = 0; i < RejillaCampos->rowCount(); ++i)
    filas.emplace_back(RejillaCampos->takeItem(i, 0), RejillaCampos->takeItem(i, 1));
  cargando_ = true;
  for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
    // A placed item's pointer is set to null so it is not matched again, even if a field name
    // repeats in campos.
    for (auto& [n, c] : filas)
      if (n &&
          plat::fromQString(n->data(RolCampo).toString()) == campos[static_cast<std::size_t>(i)]) {
        RejillaCampos->setItem(i, 0, n);
        RejillaCampos->setItem(i, 1, c);
        n = nullptr;
        break;
      }
  }
  cargando_ = false;
  // Read after reordering, so Fila finds each field at its new row.
  const std::vector<CriterioFiltro> criterios = Criterios();
  for (int i = 0; i < RejillaCampos->rowCount(); ++i) {
    bool buscado = false;
    const std::string campo = CampoDeFila(i);
    for (const CriterioFiltro& c : criterios)
      if (campo == c.campo) buscado = CriterioActivo(c);
    // With titles given, a field without a column in the grid is not offered.
    const bool listado = titulos_.empty() || titulos_.count(campo) > 0;
    // A row is hidden when its field has no title, or when only fields with a criterion are shown
    // and this one has none.
    RejillaCampos->setRowHidden(i, !listado || (RBBuscados->isChecked() && !buscado));
  }
  // Fila returns -1 for a field no longer present, and then the current cell is left as the
  // reordering left it.
  if (const int f = Fila(actual); f >= 0) RejillaCampos->setCurrentCell(f, 1);
}

void TFiltroDialogo::ActualizaModo() {
  // The value edit and the range edits are enabled one way or the other, and every cell is
  // redrawn, since the cell's text and editability depend on the mode.
  const bool rango = PorRango();
  LValorCampo->setEnabled(!rango);
  EValor->setEnabled(!rango);
  for (QWidget* w : std::initializer_list<QWidget*>{LComienzo, EComienzo, BVaciarMin, LFinal,
                                                    EFinal, BVaciarMax})
    w->setEnabled(rango);
  for (int i = 0; i < RejillaCampos->rowCount(); ++i) MuestraCriterio(i);
  // Lista runs again because which criteria count as active depends on the mode.
  Lista();
  ActualizaResumen();
}

// The first line gives the match type, plus the case-sensitive option when it is checked; then one
// "title: criterion" line per active criterion, or the no-criterion text when none is active.
QStringList TFiltroDialogo::Resumen() const {
  const TextosDialogos t = LeeTextosDialogos();
  QStringList r;
  QString tipo = SinAtajo(t.TipoResumen) + QStringLiteral(": ") + CBModo->currentText();
  if (Sensible()) tipo += QStringLiteral(", ") + SinAtajo(t.SensibleMayusculas);
  r << tipo;
  bool alguno = false;
  for (const CriterioFiltro& c : Criterios()) {
    if (!CriterioActivo(c)) continue;
    alguno = true;
    const QString valor =
        PorRango() ? plat::toQString(c.desde) + QStringLiteral(" .. ") + plat::toQString(c.hasta)
                   : plat::toQString(c.texto);
    r << TituloDe(c.campo) + QStringLiteral(": ") + valor;
  }
  if (!alguno) r << Texto(t.NoCriterio);
  return r;
}

void TFiltroDialogo::ActualizaResumen() {
  // Nothing to fill while the list is hidden; toggling BVerResumen on calls this again.
  if (!LBResumen || LBResumen->isHidden()) return;
  LBResumen->clear();
  LBResumen->addItems(Resumen());
}
