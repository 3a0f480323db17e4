#include "dataentry/forms/TPestanaPGA.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/ListasDatos.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/ValorCampo.h"
#include "dataentry/ValorTecleado.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/RejillaDatos.h"
#include "engine/CompruebaAsig.h"
#include "files/TablasTrabajo.h"
#include "files/forms/FuenteRejillaQt.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/BotonCortado.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VueltaAlRechazo.h"

namespace {

QColor ColorQt(int32_t c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr char kEjes[] = {'P', 'G', 'A'};

std::string TextoPGA(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

}  // namespace

// --- Model ---

int ModeloPGA::rowCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : tabla_->Filas();
}

int ModeloPGA::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : tabla_->Columnas();
}

QVariant ModeloPGA::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row() + 1, c = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return plat::toQString(tabla_->TextoCelda(r, c));
    case Qt::BackgroundRole: {
      const ColoresPGA x = tabla_->Colores(r, c);
      return x.fondo < 0 ? QVariant() : QVariant(ColorQt(x.fondo));
    }
    case Qt::ForegroundRole: {
      const ColoresPGA x = tabla_->Colores(r, c);
      return x.fuente < 0 ? QVariant() : QVariant(ColorQt(x.fuente));
    }
    default:
      return {};
  }
}

QVariant ModeloPGA::headerData(int seccion, Qt::Orientation orientacion, int role) const {
  if (role != Qt::DisplayRole) return {};
  const char eje = orientacion == Qt::Horizontal ? tabla_->EjeColumnas : tabla_->EjeFilas;
  return plat::toQString(tabla_->Abrev(eje, seccion + 1));
}

Qt::ItemFlags ModeloPGA::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModeloPGA::Recarga() {
  beginResetModel();
  endResetModel();
}

void ModeloPGA::Repinta() {
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole});
}

// --- Tab ---

TPestanaPGA::TPestanaPGA(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PestanaPGA"));
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(2, 2, 2, 2);

  // Axis buttons: one group for the rows, one for the columns; Tag 1, 2, 3.
  auto* ejes = new QHBoxLayout;
  auto grupo = [&](const char* etiqueta, const char* nombreEtiqueta,
                   std::initializer_list<std::pair<QToolButton**, const char*>> botones,
                   void (TPestanaPGA::*pulsado)(int)) {
    auto* l = new QLabel(QString::fromUtf8(etiqueta));
    l->setObjectName(QString::fromLatin1(nombreEtiqueta));
    ejes->addWidget(l);
    auto* g = new QButtonGroup(this);
    g->setExclusive(true);
    const char* textos[] = {"Profes.", "Grupos", "Asig."};
    int tag = 1;
    for (const auto& [boton, nombre] : botones) {
      // Squeezed by a narrow window, its caption shows how it begins.
      auto* b = new plat::BotonHerramientaCortado;
      b->setObjectName(QString::fromLatin1(nombre));
      b->setText(QString::fromUtf8(textos[tag - 1]));
      b->setCheckable(true);
      g->addButton(b, tag++);
      ejes->addWidget(b);
      *boton = b;
    }
    connect(g, &QButtonGroup::idClicked, this, [this, pulsado](int id) { (this->*pulsado)(id); });
  };
  grupo("Filas:", "LFilasPGA",
        {{&BProfFilas, "BProfFilas"}, {&BGrupFilas, "BGrupFilas"}, {&BAsigFilas, "BAsigFilas"}},
        &TPestanaPGA::BFilasClick);
  ejes->addSpacing(12);
  grupo("Columnas:", "LColumPGA",
        {{&BProfColum, "BProfColum"}, {&BGrupColum, "BGrupColum"}, {&BAsigColum, "BAsigColum"}},
        &TPestanaPGA::BColumClick);
  ejes->addSpacing(12);
  BOtraAsig = new plat::BotonCortado(QStringLiteral("&Otra Asig."));
  BOtraAsig->setObjectName(QStringLiteral("BOtraAsig"));
  BOtraAsig->setToolTip(
      plat::toQString(TextoPGA("SPistaOtraAsig", "Editar otra asignatura de la misma celda.")));
  BNuevaAsig = new plat::BotonCortado(QStringLiteral("&Nueva Asig."));
  BNuevaAsig->setObjectName(QStringLiteral("BNuevaAsig"));
  BNuevaAsig->setToolTip(
      plat::toQString(TextoPGA("SPistaNuevaAsig", "Editar nueva asignatura en la misma celda.")));
  connect(BOtraAsig, &QPushButton::clicked, this, &TPestanaPGA::BOtraAsigClick);
  connect(BNuevaAsig, &QPushButton::clicked, this, &TPestanaPGA::BNuevaAsigClick);
  ejes->addWidget(BOtraAsig);
  ejes->addWidget(BNuevaAsig);
  ejes->addStretch(1);
  caja->addLayout(ejes);

  // The editors of the current cell's line, in two rows, each label just left of its
  // field. The whole panel is off until the user chooses a cell.
  PanelDetallePGA = new QWidget;
  PanelDetallePGA->setObjectName(QStringLiteral("PanelDetallePGA"));
  auto* filas = new QVBoxLayout(PanelDetallePGA);
  filas->setContentsMargins(0, 0, 0, 0);
  filas->setSpacing(3);
  QHBoxLayout* fila = nullptr;
  auto nuevaFila = [&] {
    fila = new QHBoxLayout;
    fila->setSpacing(12);
    filas->addLayout(fila);
  };
  const QFontMetrics medidas(font());
  auto pon = [&](QWidget* w, const char* nombre, const char* etiqueta, const char* nombreEtiqueta,
                 int estira = 0) {
    w->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QLabel(QString::fromUtf8(etiqueta));
    l->setObjectName(QString::fromLatin1(nombreEtiqueta));
    l->setBuddy(w);
    l->setMinimumWidth(l->sizeHint().width());
    // Entering an editor: the click that may leave it for the table only ends its edit.
    w->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
      c->lineEdit()->installEventFilter(this);
    auto* par = new QHBoxLayout;
    par->setSpacing(4);
    par->addWidget(l);
    par->addWidget(w, estira);
    fila->addLayout(par, estira);
  };
  auto busqueda = [&](const char* nombre, const char* etiqueta, const char* nombreEtiqueta) {
    auto* c = new CajaBusqueda;
    plat::PonAncho(c, AnchoCampoTrabajo("asig", "ASIG"));
    // Wide enough for a whole abbreviation ("A001") beside the drop-down button.
    c->setMinimumContentsLength(5);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pon(c, nombre, etiqueta, nombreEtiqueta);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] { SalidaBusqueda(c); });
    connect(c, &CajaBusqueda::Elegida, this, [this, c] { SalidaBusqueda(c); });
    return c;
  };
  // An editor of a field of the line: it takes no more than the field holds, and the lines
  // grid's check of the field refuses on leaving what the field cannot take. As wide as the
  // field's characters (a pattern of sessions shows its first fourteen and takes what
  // room is left in its row).
  auto edicion = [&](const char* nombre, const char* etiqueta, const char* nombreEtiqueta,
                     const char* campo, bool patron) {
    const int caracteres = patron ? 14 : AnchoCampoTrabajo("asig", campo);
    auto* e = new QLineEdit;
    plat::GuardaCaracteres(e);
    plat::PonAncho(e, AnchoCampoTrabajo("asig", campo));
    QStyleOptionFrame opcion;
    opcion.initFrom(e);
    const QSize texto(medidas.horizontalAdvance(QLatin1Char('0')) * std::max(caracteres, 2),
                      medidas.height());
    e->setMinimumWidth(
        e->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, e).width());
    if (patron) {
      e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
      e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
      e->setFixedWidth(e->minimumWidth());
    }
    pon(e, nombre, etiqueta, nombreEtiqueta, patron ? 1 : 0);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { SalidaEditor(e); });
    return e;
  };
  auto lista = [&](const char* nombre, const char* etiqueta, const char* nombreEtiqueta,
                   const QStringList& valores) {
    auto* c = new QComboBox;
    c->addItems(valores);
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pon(c, nombre, etiqueta, nombreEtiqueta);
    connect(c, &QComboBox::activated, this, [this, c] {
      if (RechazaSinLinea(c)) return;
      if (c == wwDBComboBoxNivelCon2 && RechazaNivel()) return;
      CambiosSinComprobar = 1;
      CambiosPestana = 1;
      DoneEdit();
    });
    return c;
  };
  // Three rows that fit the width the data window has beside the info panel: the
  // lookups, the numbers of the line, then its patterns with its connection between them.
  nuevaFila();
  wwDBLookupComboDlgAsig2 = busqueda("wwDBLookupComboDlgAsig2", "Asig.", "LAsigPGA");
  wwDBLookupComboDlgProf2 = busqueda("wwDBLookupComboDlgProf2", "Prof.", "LProfPGA");
  wwDBLookupComboDlgGrup2 = busqueda("wwDBLookupComboDlgGrup2", "Grupo", "LGrupPGA");
  wwDBLookupComboDlgAulas2 = busqueda("wwDBLookupComboDlgAulas2", "Aula", "LAulaPGA");
  fila->addStretch(1);
  nuevaFila();
  wwDBLookupComboDlgNomActiv2 = busqueda("wwDBLookupComboDlgNomActiv2", "Activ.", "LActivPGA");
  EdNAlum = edicion("EdNAlum", "Alum.", "LNAlumPGA", "NALUM", false);
  EdNHoras = edicion("EdNHoras", "Horas", "LNHorasPGA", "NHORAS", false);
  EdEdificio = edicion("EdEdificio", "Edif.", "LEdificioPGA", "EDIFICIO", false);
  wwDBComboTipoHora2 = lista("wwDBComboTipoHora2", "Tipo", "LTipoPGA",
                             {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")});
  fila->addStretch(1);
  nuevaFila();
  EdSesion = edicion("EdSesion", "Sesiones", "LSesionPGA", "SESI", true);
  EdNCon = edicion("EdNCon", "Conex.", "LNConPGA", "NCON", false);
  EdNConFlex = edicion("EdNConFlex", "Con. flex.", "LNConFlexPGA", "NCONFLEX", false);
  QStringList niveles{QStringLiteral(" ")};
  for (int n = 1; n <= 9; ++n) niveles << QString::number(n);
  wwDBComboBoxNivelCon2 = lista("wwDBComboBoxNivelCon2", "Nivel", "LNivelConPGA", niveles);
  EdSesicon = edicion("EdSesicon", "Ses. con.", "LSesiconPGA", "SESICON", true);
  caja->addWidget(PanelDetallePGA);

  OvcTablePGA = new QTableView;
  OvcTablePGA->setObjectName(QStringLiteral("OvcTablePGA"));
  modelo_ = new ModeloPGA(&Tabla, this);
  OvcTablePGA->setModel(modelo_);
  OvcTablePGA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The cells' own colours mark the current line: no selection paints over them.
  OvcTablePGA->setSelectionMode(QAbstractItemView::NoSelection);
  OvcTablePGA->setContextMenuPolicy(Qt::ActionsContextMenu);
  OvcTablePGA->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  OvcTablePGA->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  OvcTablePGA->viewport()->installEventFilter(this);
  // Typing into the table: see TecleoEnTabla.
  OvcTablePGA->installEventFilter(this);
  // Keys move the current cell as the mouse does.
  connect(OvcTablePGA->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual) {
            if (mostrando_ || !actual.isValid()) return;
            if (actual.row() + 1 == Tabla.Fila && actual.column() + 1 == Tabla.Columna) return;
            celdaDelUsuario_ = true;
            ActiveCellChanged(actual.row() + 1, actual.column() + 1);
          });
  caja->addWidget(OvcTablePGA, 1);
  MarcaEjes();
}

void TPestanaPGA::TabPGAShow() {
  Tabla.EjeFilas = 'P';
  Tabla.EjeColumnas = 'G';
  if (DataMod) {
    TDataMod& dm = *DataMod;
    // The lines table too: its fields' checks judge what the editors take.
    // The list tables give the lookups their entries.
    for (plat::Cursor* t :
         {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAsig, &dm.TablaNomAsgList,
          &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList})
      if (!t->isOpen()) t->open();
    Tabla.Ejes(dm.TablaNomAsg, dm.TablaProf, dm.TablaGrup);
  }
  // The current cell stays where it was, within the table as it is laid out now.
  MontarTablaPGA();
  rechazado_ = false;
}

void TPestanaPGA::MarcaEjes() {
  QToolButton* filas[] = {BProfFilas, BGrupFilas, BAsigFilas};
  QToolButton* columnas[] = {BProfColum, BGrupColum, BAsigColum};
  for (int k = 0; k < 3; ++k) {
    filas[k]->setChecked(kEjes[k] == Tabla.EjeFilas);
    columnas[k]->setChecked(kEjes[k] == Tabla.EjeColumnas);
  }
}

CajaBusqueda* TPestanaPGA::Busqueda(char eje) const {
  return eje == 'A'   ? wwDBLookupComboDlgAsig2
         : eje == 'P' ? wwDBLookupComboDlgProf2
                      : wwDBLookupComboDlgGrup2;
}

void TPestanaPGA::ListasBusqueda() {
  // The lookups of the grids' lines: each abbreviation with its name (a group with its
  // level and course), the subject's list unfiltered and the activity's the activities.
  auto pon = [this](CajaBusqueda* c, const char* campo) {
    c->PonLista(ListaDeBusqueda(campo, ContextoNombres{}, nullptr),
                plat::toQString(TituloLista(campo)));
    // Escape with the list open gives back the line's value too (see eventFilter).
    if (c->Lista() && c->Lista()->Completa()->popup())
      c->Lista()->Completa()->popup()->installEventFilter(this);
  };
  pon(wwDBLookupComboDlgAsig2, "ASIG");
  pon(wwDBLookupComboDlgNomActiv2, "ACTIV");
  pon(wwDBLookupComboDlgProf2, "PROF");
  pon(wwDBLookupComboDlgGrup2, "GRUP");
  pon(wwDBLookupComboDlgAulas2, "AULA0");
}

void TPestanaPGA::MontarTablaPGA() {
  // Disabling a lookup that holds the focus ends its edit while the cells change: nothing
  // is written meanwhile (the edit was stored before the axes changed).
  const bool antes = montando_;
  montando_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OvcTablePGA->setUpdatesEnabled(false);
  // Only the third entity's lookup edits: the other two are the cell's axes.
  for (char e : kEjes) Busqueda(e)->setEnabled(e != Tabla.EjeFilas && e != Tabla.EjeColumnas);
  Tabla.Llenar();
  ListasBusqueda();
  modelo_->Recarga();
  // The grid font; every column, the headings' too, as wide as "OOOOO" in it.
  const QFont fuente = FuenteRejillaQt();
  OvcTablePGA->setFont(fuente);
  OvcTablePGA->horizontalHeader()->setFont(fuente);
  OvcTablePGA->verticalHeader()->setFont(fuente);
  const QFontMetrics medidas(fuente);
  const int ancho = medidas.horizontalAdvance(QStringLiteral("OOOOO"));
  OvcTablePGA->horizontalHeader()->setDefaultSectionSize(ancho);
  OvcTablePGA->verticalHeader()->setDefaultSectionSize(medidas.height() + 4);
  OvcTablePGA->verticalHeader()->setFixedWidth(ancho);
  OvcTablePGA->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  montando_ = antes;
  MarcaEjes();
  // The table's current cell stays, within the rows and columns it has now.
  Tabla.Fila = std::clamp(Tabla.Fila, 1, std::max(1, Tabla.Filas()));
  Tabla.Columna = std::clamp(Tabla.Columna, 1, std::max(1, Tabla.Columnas()));
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
  // The first cell is current, but the user has not chosen it: its line is not for the
  // editors yet.
  if (!celdaDelUsuario_) Elige(false);
  if (Tabla.Filas() > 0 && Tabla.Columnas() > 0)
    OvcTablePGA->scrollTo(modelo_->index(Tabla.Fila - 1, Tabla.Columna - 1));
}

DetallePGA TPestanaPGA::LeeDetalle() const {
  DetallePGA d;
  auto t = [](const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w)) return plat::fromQString(c->currentText());
    return plat::fromQString(static_cast<const QLineEdit*>(w)->text());
  };
  d.ASIG = t(wwDBLookupComboDlgAsig2);
  d.PROF = t(wwDBLookupComboDlgProf2);
  d.GRUP = t(wwDBLookupComboDlgGrup2);
  d.AULA0 = t(wwDBLookupComboDlgAulas2);
  d.ACTIV = t(wwDBLookupComboDlgNomActiv2);
  d.NALUM = t(EdNAlum);
  d.NHORAS = t(EdNHoras);
  d.SESI = t(EdSesion);
  d.EDIFICIO = t(EdEdificio);
  d.TIPO = t(wwDBComboTipoHora2);
  d.NCON = t(EdNCon);
  d.NCONFLEX = t(EdNConFlex);
  d.NIVELCON = t(wwDBComboBoxNivelCon2);
  d.SESICON = t(EdSesicon);
  return d;
}

void TPestanaPGA::MuestraDetalle(const DetallePGA& d) {
  auto q = [](const std::string& s) { return plat::toQString(s); };
  wwDBLookupComboDlgAsig2->setEditText(q(d.ASIG));
  wwDBLookupComboDlgProf2->setEditText(q(d.PROF));
  wwDBLookupComboDlgGrup2->setEditText(q(d.GRUP));
  wwDBLookupComboDlgAulas2->setEditText(q(d.AULA0));
  wwDBLookupComboDlgNomActiv2->setEditText(q(d.ACTIV));
  EdNAlum->setText(q(d.NALUM));
  EdNHoras->setText(q(d.NHORAS));
  EdSesion->setText(q(d.SESI));
  EdEdificio->setText(q(d.EDIFICIO));
  wwDBComboTipoHora2->setCurrentIndex(std::max(0, wwDBComboTipoHora2->findText(q(d.TIPO))));
  EdNCon->setText(q(d.NCON));
  EdNConFlex->setText(q(d.NCONFLEX));
  wwDBComboBoxNivelCon2->setCurrentIndex(
      std::max(0, wwDBComboBoxNivelCon2->findText(q(d.NIVELCON))));
  EdSesicon->setText(q(d.SESICON));
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    e->setModified(false);
    guardados_[e] = e->text();
  }
}

void TPestanaPGA::ActiveCellChanged(int r, int c) {
  if (r < 1 || c < 1 || r > Tabla.Filas() || c > Tabla.Columnas()) {
    PonCeldaActual();
    return;
  }
  Tabla.Fila = r;
  Tabla.Columna = c;
  ejeFilasDetalle_ = Tabla.EjeFilas;
  ejeColumnasDetalle_ = Tabla.EjeColumnas;
  filaDetalle_ = r;
  columnaDetalle_ = c;
  Elige(true);
  const TLineaAsig* l = LineaAsig(Tabla.AsigDeCelda(r, c));
  if (l) {
    MuestraDetalle(DetalleDeLinea(*l));
  } else {
    // An empty cell: its row and column entities in their lookups, the rest emptied; the
    // activity keeps its text.
    DetallePGA d;
    d.ACTIV = plat::fromQString(wwDBLookupComboDlgNomActiv2->currentText());
    auto pon = [&d](char eje, const std::string& abrev) {
      (eje == 'A' ? d.ASIG : eje == 'P' ? d.PROF : d.GRUP) = abrev;
    };
    pon(Tabla.EjeColumnas, Tabla.Abrev(Tabla.EjeColumnas, c));
    pon(Tabla.EjeFilas, Tabla.Abrev(Tabla.EjeFilas, r));
    MuestraDetalle(d);
  }
  emit ComandosCelda(l != nullptr, Tabla.HayLineaCopiada);
  if (VentanaDatos* v = VentanaDeDatos()) v->ActualizarPreferencias();
  PonCeldaActual();
}

// The view's current cell is put back on the table's, and the cells repainted.
void TPestanaPGA::PonCeldaActual() {
  mostrando_ = true;
  if (Tabla.Filas() > 0 && Tabla.Columnas() > 0)
    OvcTablePGA->setCurrentIndex(modelo_->index(Tabla.Fila - 1, Tabla.Columna - 1));
  mostrando_ = false;
  modelo_->Repinta();
}

bool TPestanaPGA::DetalleVigente() const {
  return !montando_ && Tabla.EjeFilas == ejeFilasDetalle_ &&
         Tabla.EjeColumnas == ejeColumnasDetalle_ && Tabla.Fila == filaDetalle_ &&
         Tabla.Columna == columnaDetalle_;
}

void TPestanaPGA::DoneEdit() {
  if (Tabla.Filas() == 0 || Tabla.Columnas() == 0 || !DetalleVigente()) return;
  const bool vacia = Tabla.AsigDeCelda(Tabla.Fila, Tabla.Columna) == Ninguno;
  const int32_t slot = Tabla.TerminaEdicion(LeeDetalle());
  if (vacia && slot != Ninguno) {
    emit ComandosCelda(true, Tabla.HayLineaCopiada);
    // The cell's new line is what the availability editor shows now.
    if (VentanaDatos* v = VentanaDeDatos()) v->ActualizarPreferencias();
  }
  modelo_->Repinta();
}

const char* TPestanaPGA::CampoDeEditor(const QLineEdit* e) const {
  if (e == EdNAlum) return "NALUM";
  if (e == EdNHoras) return "NHORAS";
  if (e == EdSesion) return "SESI";
  if (e == EdEdificio) return "EDIFICIO";
  if (e == EdNCon) return "NCON";
  if (e == EdNConFlex) return "NCONFLEX";
  if (e == EdSesicon) return "SESICON";
  return nullptr;
}

void TPestanaPGA::SalidaEditor(QLineEdit* e) {
  // The refusal's box took the focus: the editor already shows the line's value again.
  if (AvisandoValorRechazado()) return;
  // The editor was filled for a line the table no longer has at its cell.
  if (!DetalleVigente()) return;
  if (e->isModified() && DataMod) {
    const std::string por =
        ValorRechazado(DataMod->TablaAsig, CampoDeEditor(e), plat::fromQString(e->text()));
    if (!por.empty()) {
      e->setText(Guardado(e));
      e->setModified(false);
      AvisaValorRechazado(por);
      VuelveAlRechazado(e);
      return;
    }
  }
  if (e->isModified() && RechazaSinLinea(e)) return;
  DoneEdit();
  guardados_[e] = e->text();
  if (e->isModified()) {
    CambiosSinComprobar = 1;
    CambiosPestana = 1;
    e->setModified(false);
  }
}

void TPestanaPGA::Elige(bool elegida) {
  const bool antes = elegida_;
  elegida_ = elegida;
  PanelDetallePGA->setEnabled(elegida);
  BOtraAsig->setEnabled(elegida);
  BNuevaAsig->setEnabled(elegida);
  if (elegida || !antes) return;
  emit ComandosCelda(false, false);
  // Nor does the availability editor show the left cell's line.
  if (VentanaDatos* v = VentanaDeDatos()) v->ActualizarPreferencias();
}

void TPestanaPGA::SalidaBusqueda(QComboBox* c) {
  if (AvisandoValorRechazado() || !DetalleVigente()) return;
  // A name is judged as the lines grid's cell judges it: one that names none of its list's
  // entries is refused, and the box shows the line's value again.
  if (c->lineEdit()->isModified() && DataMod) {
    const char* campo = c == wwDBLookupComboDlgAsig2       ? "ASIG"
                        : c == wwDBLookupComboDlgProf2     ? "PROF"
                        : c == wwDBLookupComboDlgGrup2     ? "GRUP"
                        : c == wwDBLookupComboDlgAulas2    ? "AULA0"
                        : c == wwDBLookupComboDlgNomActiv2 ? "ACTIV"
                                                           : "";
    const std::string texto = plat::fromQString(c->currentText());
    const JuicioValor juicio = JuzgaValor(DataMod->TablaAsig, plat::RecordView{}, campo, texto);
    if (!juicio.Admitido()) {
      // Enter with the list still open ends the text before the list puts in the entry it
      // marks (a prefix of it): what Enter takes is that entry, which comes back here
      // (Elegida) to be judged and stored; a text the list has no entry for comes back as
      // typed, and is refused then.
      if (const auto* caja = qobject_cast<const CajaDesplegable*>(c);
          caja && caja->Lista() && caja->Lista()->Completa()->popup()->isVisible())
        return;
      c->setEditText(Guardado(c->lineEdit()));
      c->lineEdit()->setModified(false);
      AvisaValorRechazado(juicio.rechazo);
      VuelveAlRechazado(c);
      return;
    }
    // A name typed apart from case is the entry's, in its own spelling.
    if (juicio.valor != texto) {
      c->setEditText(plat::toQString(juicio.valor));
      c->lineEdit()->setModified(true);
    }
  }
  // The third entity's box makes the line; what the others take needs it first.
  if (c != Busqueda(Tabla.Tercero()) && c->lineEdit()->isModified() && RechazaSinLinea(c)) return;
  if (c->lineEdit()->isModified()) {
    CambiosSinComprobar = 1;
    CambiosPestana = 1;
    c->lineEdit()->setModified(false);
  }
  if (c == Busqueda(Tabla.Tercero()))
    Tabla.PonTercero(plat::fromQString(c->currentText().trimmed()));
  DoneEdit();
  guardados_[c->lineEdit()] = c->lineEdit()->text();
}

bool TPestanaPGA::RechazaNivel() {
  const int32_t l = Tabla.Filas() && Tabla.Columnas() ? Tabla.AsigDeCelda(Tabla.Fila, Tabla.Columna)
                                                      : Ninguno;
  if (!DataMod || !EsIndiceValido(l, MaxLineasAsig)) return false;
  // The line's number as the subject-lines grid shows it, the data check's.
  const int32_t n = NumeroLineaAsig(l);
  const std::string numero = n > 0 ? std::to_string(n) : std::string("?");
  const std::string por =
      NivelSinConexionFlexible(plat::fromQString(wwDBComboBoxNivelCon2->currentText()),
                               plat::fromQString(EdNConFlex->text()), numero);
  if (por.empty()) return false;
  // The line's level as it stands.
  const int nivel = LineasAsig[l].NIVELCON;
  wwDBComboBoxNivelCon2->setCurrentIndex(std::max(
      0, wwDBComboBoxNivelCon2->findText(nivel >= 1 && nivel <= 9 ? QString::number(nivel)
                                                                  : QStringLiteral(" "))));
  AvisaValorRechazado(por);
  VuelveAlRechazado(wwDBComboBoxNivelCon2);
  return true;
}

bool TPestanaPGA::RechazaSinLinea(QWidget* caja) {
  if (Tabla.Filas() == 0 || Tabla.Columnas() == 0 || !DetalleVigente()) return false;
  if (Tabla.AsigDeCelda(Tabla.Fila, Tabla.Columna) != Ninguno || !Tabla.TextoCeldaVacia.empty())
    return false;
  // What the box showed of the empty cell.
  if (auto* e = qobject_cast<QLineEdit*>(caja)) {
    e->setText(Guardado(e));
    e->setModified(false);
  } else if (auto* c = qobject_cast<QComboBox*>(caja)) {
    if (c->lineEdit()) {
      c->setEditText(Guardado(c->lineEdit()));
      c->lineEdit()->setModified(false);
    } else {
      c->setCurrentIndex(0);
    }
  }
  // The box that makes the line, by its label as the user reads it.
  QString tercero;
  for (QLabel* l : PanelDetallePGA->findChildren<QLabel*>())
    if (l->buddy() == Busqueda(Tabla.Tercero())) tercero = l->text().remove(QLatin1Char('&'));
  const std::string formato = TextoPGA(
      "SCeldaSinLinea", "La celda no tiene l\xEDnea. Escriba antes en \"%s\" para crearla.");
  char texto[TamBufMensaje];
  FormateaMensaje(texto, sizeof texto, formato.c_str(), plat::fromQString(tercero).c_str());
  AvisaValorRechazado(texto);
  VuelveAlRechazado(caja);
  return true;
}

void TPestanaPGA::VuelveAlRechazado(QWidget* caja) {
  rechazado_ = true;
  auto* c = qobject_cast<QComboBox*>(caja);
  plat::VuelveAlCampo(c && c->lineEdit() ? c->lineEdit() : caja);
  // Once the event that ended the value is over.
  QTimer::singleShot(0, this, [this] { rechazado_ = false; });
}

bool TPestanaPGA::TecleoEnTabla(QKeyEvent* tecla) {
  const bool f2 = tecla->key() == Qt::Key_F2 && tecla->modifiers() == Qt::NoModifier;
  const QString texto = tecla->text();
  const bool caracter =
      !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
      !texto.isEmpty() && texto.at(0).isPrint();
  if (!f2 && !caracter) return false;
  // No cell chosen yet: the keys reach no line.
  if (!elegida_ || Tabla.Filas() == 0 || Tabla.Columnas() == 0) return true;
  // A filled cell is edited only once its editor is open (F2 or a double click): a stray
  // key must not replace the subject of a line the user did not mean to touch.
  if (caracter && Tabla.AsigDeCelda(Tabla.Fila, Tabla.Columna) != Ninguno) return true;
  if (!AbreEditorCelda()) return true;
  if (caracter) {
    // The character typed replaces the box's text, as in a cell.
    CajaBusqueda* c = Busqueda(Tabla.Tercero());
    QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto);
    QCoreApplication::sendEvent(c, &copia);
  }
  return true;
}

bool TPestanaPGA::AbreEditorCelda() {
  CajaBusqueda* c = Busqueda(Tabla.Tercero());
  if (!c->isEnabled()) return false;
  c->setFocus(Qt::OtherFocusReason);
  c->lineEdit()->selectAll();
  return true;
}

void TPestanaPGA::ConfirmaEditor() {
  QWidget* foco = QApplication::focusWidget();
  if (!foco || !isAncestorOf(foco)) return;
  for (QComboBox* c : {wwDBLookupComboDlgAsig2, wwDBLookupComboDlgProf2, wwDBLookupComboDlgGrup2,
                       wwDBLookupComboDlgAulas2, wwDBLookupComboDlgNomActiv2})
    if (foco == c->lineEdit() || foco == c) {
      SalidaBusqueda(c);
      return;
    }
  if (auto* e = qobject_cast<QLineEdit*>(foco)) SalidaEditor(e);
}

void TPestanaPGA::Cambio() {
  CambioEnCruce();
}

void TPestanaPGA::BFilasClick(int tag) {
  // The editor being typed writes into the line it shows, before the cells change.
  ConfirmaEditor();
  if (tag >= 1 && tag <= 3) Tabla.PonEjeFilas(kEjes[tag - 1]);
  MarcaEjes();
  MontarTablaPGA();
}

void TPestanaPGA::BColumClick(int tag) {
  ConfirmaEditor();
  if (tag >= 1 && tag <= 3) Tabla.PonEjeColumnas(kEjes[tag - 1]);
  MarcaEjes();
  MontarTablaPGA();
}

void TPestanaPGA::BOtraAsigClick() {
  Tabla.OtraAsigDeCelda(Tabla.Fila, Tabla.Columna);
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

void TPestanaPGA::BNuevaAsigClick() {
  Tabla.NuevaAsig();
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

void TPestanaPGA::Cortar() {
  if (!elegida_) return;
  if (Tabla.Cortar()) Cambio();
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

void TPestanaPGA::Copiar() {
  if (!elegida_) return;
  Tabla.Copiar();
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

void TPestanaPGA::Pegar() {
  if (!elegida_) return;
  if (Tabla.Pegar()) Cambio();
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

void TPestanaPGA::Borrar() {
  if (!elegida_) return;
  if (Tabla.Borrar()) Cambio();
  ActiveCellChanged(Tabla.Fila, Tabla.Columna);
}

bool TPestanaPGA::eventFilter(QObject* objeto, QEvent* evento) {
  if (OvcTablePGA && objeto == OvcTablePGA) {
    if (evento->type() == QEvent::KeyPress && TecleoEnTabla(static_cast<QKeyEvent*>(evento)))
      return true;
    return QWidget::eventFilter(objeto, evento);
  }
  if (evento->type() == QEvent::KeyPress) {
    // Escape in a box whose list is open: the box is as the line has it, as without the
    // list (the list alone would give back only what was typed before it opened), and the
    // list closes.
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier)
      for (CajaBusqueda* caja : {wwDBLookupComboDlgAsig2, wwDBLookupComboDlgProf2,
                                 wwDBLookupComboDlgGrup2, wwDBLookupComboDlgAulas2,
                                 wwDBLookupComboDlgNomActiv2}) {
        if (!caja || !caja->Lista() || objeto != caja->Lista()->Completa()->popup()) continue;
        caja->Lista()->Completa()->popup()->hide();
        caja->lineEdit()->setText(Guardado(caja->lineEdit()));
        caja->lineEdit()->setModified(false);
        return true;
      }
  }
  if (!OvcTablePGA || objeto != OvcTablePGA->viewport()) {
    if (evento->type() == QEvent::KeyPress) {
      auto* linea = qobject_cast<QLineEdit*>(objeto);
      if (auto* c = qobject_cast<QComboBox*>(objeto)) linea = c->lineEdit();
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      if (linea && tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
        // Escape takes back what was typed: the line's value again, nothing written.
        linea->setText(Guardado(linea));
        linea->setModified(false);
        return true;
      }
      // As in the lines grid, a typed '"' is the half sign (of the hours and the patterns).
      if (linea && CampoDeEditor(linea) && tecla->text() == QStringLiteral("\"")) {
        linea->insert(QString(QChar(0xBD)));
        return true;
      }
    }
    return QWidget::eventFilter(objeto, evento);
  }
  if (evento->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(evento);
    if (m->button() != Qt::LeftButton) return false;
    // The editor the press took the focus from has written its value into its own line
    // already (or refused it): the press makes its cell current at once and, on a filled
    // cell, starts a drag as any other press does.
    arrastrando_ = false;
    // A refused value keeps the user in its box, and the cell where it was typed.
    if (rechazado_) return true;
    OvcTablePGA->setFocus(Qt::MouseFocusReason);
    const QModelIndex i = OvcTablePGA->indexAt(m->position().toPoint());
    if (!i.isValid()) return false;
    celdaDelUsuario_ = true;
    // A cell that shows only in part at the table's right or bottom edge is made current
    // (and scrolled into sight) but not dragged.
    const bool entera = OvcTablePGA->viewport()->rect().contains(OvcTablePGA->visualRect(i));
    filaOrigen_ = i.row() + 1;
    columnaOrigen_ = i.column() + 1;
    ActiveCellChanged(filaOrigen_, columnaOrigen_);
    if (!entera) return true;
    if (Tabla.AsigDeCelda(filaOrigen_, columnaOrigen_) != Ninguno) {
      arrastrando_ = true;
      QApplication::setOverrideCursor(Qt::DragMoveCursor);
    }
    return true;
  }
  if (evento->type() == QEvent::MouseMove && arrastrando_) return true;
  if (evento->type() == QEvent::MouseButtonDblClick) {
    // A double click opens the editor of the cell under it (made current by its first
    // press, or here when that press was not seen).
    auto* m = static_cast<QMouseEvent*>(evento);
    const QModelIndex i = OvcTablePGA->indexAt(m->position().toPoint());
    if (m->button() != Qt::LeftButton || rechazado_ || !i.isValid()) return true;
    if (i.row() + 1 != Tabla.Fila || i.column() + 1 != Tabla.Columna || !elegida_) {
      OvcTablePGA->setFocus(Qt::MouseFocusReason);
      celdaDelUsuario_ = true;
      ActiveCellChanged(i.row() + 1, i.column() + 1);
    }
    if (elegida_ && Tabla.Filas() > 0 && Tabla.Columnas() > 0) AbreEditorCelda();
    return true;
  }
  if (evento->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(evento);
    if (m->button() != Qt::LeftButton) return false;
    CambiosSinComprobar = 1;
    if (!arrastrando_) return true;
    arrastrando_ = false;
    QApplication::restoreOverrideCursor();
    const QModelIndex i = OvcTablePGA->indexAt(m->position().toPoint());
    if (!i.isValid()) return true;
    const int r = i.row() + 1, c = i.column() + 1;
    if (r == filaOrigen_ && c == columnaOrigen_) return true;
    if (Tabla.MueveLinea(filaOrigen_, columnaOrigen_, r, c)) Cambio();
    ActiveCellChanged(r, c);
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}
