#include "dataentry/forms/ErroresDatos.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "dataentry/OrdenEntidades.h"
#include "dataentry/SaltoError.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Table.h"

namespace {

// The errors list's share of the data window as it is resized: with errors, a list
// squeezed under 50 pixels gets 150 again; without, it is collapsed.
// The errors list's height as the user dragged it, kept on the data window.
constexpr const char* kAltoErrores = "tavimeroAltoErrores";

class TamanoErrores : public QObject {
 public:
  explicit TamanoErrores(TMarcoDatos& marco) : QObject(&marco), marco_(marco) {}
  bool eventFilter(QObject*, QEvent* evento) override {
    // Once the splitter has taken its new size: the layout resizes it after the window.
    if (evento->type() == QEvent::Resize)
      QTimer::singleShot(0, &marco_, [m = &marco_] {
        if (MarcoDatos == m) AjustaAltoErrores(*m, HayErrores != 0, true);
      });
    return false;
  }

 private:
  TMarcoDatos& marco_;
};

QWidget* Pagina(TMarcoDatos& m, Pestana p) {
  switch (p) {
    case Pestana::NomAsg:
      return m.TabNomAsg;
    case Pestana::Profes:
      return m.TabProfes;
    case Pestana::Grupos:
      return m.TabGrupos;
    case Pestana::Aulas:
      return m.TabAulas;
    case Pestana::Depart:
      return m.TabDepart;
    case Pestana::Asig:
      return m.TabAsig;
    case Pestana::AsigProf:
      return m.TabAsigProf;
    default:
      return nullptr;
  }
}

RejillaDatos* Rejilla(TMarcoDatos& m, const plat::Cursor* t) {
  TDataMod& dm = *DataMod;
  if (t == &dm.TablaNomAsg) return m.DBGridNomAsg;
  if (t == &dm.TablaAsig) return m.DBGridAsig;
  if (t == &dm.TablaAsigProf) return m.DBGridAsigDeProf;
  if (t == &dm.TablaAsigDepart) return m.DBGridAsigDepart;
  if (t == &dm.TablaProf) return m.DBGridProf;
  if (t == &dm.TablaGrup) return m.DBGridGrup;
  if (t == &dm.TablaAula) return m.DBGridAula;
  return nullptr;
}

// A heading or a section with nothing under it is not shown: the rows that say something
// stay in sight at the top of the list.
void OcultaEncabezadosVacios(QTableView* lista) {
  plat::Cursor* errores = TablaErrores();
  QAbstractItemModel* modelo = lista->model();
  if (!errores || !modelo) return;
  const std::vector<bool> visibles = FilasErroresVisibles(*errores);
  for (int f = 0; f < modelo->rowCount(); ++f) {
    const bool oculta =
        f < static_cast<int>(visibles.size()) && !visibles[static_cast<std::size_t>(f)];
    if (lista->isRowHidden(f) != oculta) lista->setRowHidden(f, oculta);
  }
  if (auto* cabecera = dynamic_cast<CabeceraErrores*>(lista->verticalHeader()))
    cabecera->PonNumeros(NumerosErroresVisibles(*errores));
}

}  // namespace

CabeceraErrores::CabeceraErrores(QWidget* padre) : QHeaderView(Qt::Vertical, padre) {}

void CabeceraErrores::PonNumeros(std::vector<int> numeros) {
  if (numeros == numeros_) return;
  numeros_ = std::move(numeros);
  viewport()->update();
}

QString CabeceraErrores::TextoFila(int fila) const {
  if (fila < 0 || fila >= static_cast<int>(numeros_.size())) return {};
  const int n = numeros_[static_cast<std::size_t>(fila)];
  return n > 0 ? QString::number(n) : QString();
}

void CabeceraErrores::paintSection(QPainter* pintor, const QRect& rect, int fila) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader opcion;
  initStyleOption(&opcion);
  opcion.rect = rect;
  opcion.section = fila;
  opcion.text = TextoFila(fila);
  opcion.textAlignment = defaultAlignment();
  opcion.orientation = Qt::Vertical;
  pintor->save();
  style()->drawControl(QStyle::CE_Header, &opcion, pintor, this);
  pintor->restore();
}

QSize CabeceraErrores::sectionSizeFromContents(int fila) const {
  QSize tamano = QHeaderView::sectionSizeFromContents(fila);
  // As wide as the largest number the list can show.
  const int ancho =
      fontMetrics().horizontalAdvance(QString::number(std::max<std::size_t>(numeros_.size(), 1))) +
      2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  tamano.setWidth(std::max(tamano.width(), ancho));
  return tamano;
}

void EnlazaListaErrores(TMarcoDatos& marco) {
  if (!marco.gridErrores) return;
  if (QAbstractItemModel* modelo = marco.gridErrores->model()) {
    QTableView* lista = marco.gridErrores;
    auto oculta = [lista] { OcultaEncabezadosVacios(lista); };
    QObject::connect(modelo, &QAbstractItemModel::modelReset, lista, oculta);
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista, oculta);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, lista, oculta);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, lista, oculta);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, lista, oculta);
    oculta();
  }
  QObject::connect(marco.gridErrores, &QTableView::doubleClicked, &marco,
                   [&marco] { SaltaAError(marco); });
  marco.installEventFilter(new TamanoErrores(marco));
  if (marco.SplitErrores)
    QObject::connect(marco.SplitErrores, &QSplitter::splitterMoved, &marco, [&marco] {
      AjustaAltoErrores(marco, HayErrores != 0, false);
      // The height the user dragged the list to is the one it opens with next time.
      const QList<int> tamanos = marco.SplitErrores->sizes();
      if (HayErrores && tamanos.value(1) > 0 && tamanos.value(0) <= marco.height() - 50)
        marco.setProperty(kAltoErrores, tamanos.value(1));
    });
}

void AjustaAltoErrores(TMarcoDatos& marco, bool hayErrores, bool ventana) {
  QSplitter* s = marco.SplitErrores;
  if (!s || s->count() < 2) return;
  const int alto = marco.height();
  const QList<int> tamanos = s->sizes();
  const int total = tamanos.value(0) + tamanos.value(1);
  if (hayErrores) {
    // Opened: as high as the user last dragged it (the tab area keeping 50 pixels), or 150.
    const int lista = std::clamp(marco.property(kAltoErrores).toInt(), 0, std::max(0, total - 50));
    const int arriba = lista > 0 ? total - lista : std::max(0, alto - 150);
    if (tamanos.value(0) > alto - 50) s->setSizes({arriba, total - arriba});
  } else if (ventana) {
    s->setSizes({total, 0});
  }
}

void AjustaListaErrores(TMarcoDatos& marco, bool hayErrores) {
  // The list takes the user in whenever it is laid out with errors to reach. It is never
  // switched off under the user: taking the focus from a list being entered sends it
  // elsewhere in the window.
  if (marco.gridErrores && hayErrores && ErroresAccesibles()) marco.gridErrores->setEnabled(true);
}

namespace {

// The tab, row and column of the errors list's current row; the grid positioned, if any.
RejillaDatos* Salta(TMarcoDatos& m) {
  plat::Cursor* errores = TablaErrores();
  if (!DataMod || !errores || errores->recordCount() == 0) return nullptr;
  const QModelIndex actual = m.gridErrores->currentIndex();
  if (actual.isValid()) errores->moveTo(actual.row());
  const std::string tabla = errores->field("TABLA").asString();
  const int32_t linea = errores->field("LINEA").asInt();
  const int32_t item = errores->field("ITEM").asInt();
  const DestinoError d = DestinoDeError(tabla, item);
  QWidget* pagina = Pagina(m, d.pestana);
  if (!pagina) return nullptr;
  TDataMod& dm = *DataMod;
  // A subject line is named by its number among all the lines, the one the grid shows: the
  // line it names before the commit of the tab left numbers the rows again.
  if (d.pestana == Pestana::Asig && !dm.TablaAsig.isOpen()) dm.TablaAsig.open();
  const int32_t id = d.pestana == Pestana::Asig ? IdDeLinea(linea) : Ninguno;
  // Every subject line is shown when none has that row: the row is counted then.
  const bool todas = d.pestana == Pestana::Asig && id == Ninguno;
  auto sinFiltro = [&m, &dm] {
    m.LimpiaDialogoFiltro();
    m.VaciaFiltroRapido();
    if (!dm.TablaAsig.isOpen()) dm.TablaAsig.open();
    dm.TablaAsig.setFiltered(false);
    plat::Cursor* antes = m.TablaActual();
    m.PonTablaActual(&dm.TablaAsig);
    dm.TablaAsig.setIndexName(CampoOrdenAsig);
    m.Renumerar();
    m.PonTablaActual(antes);
  };
  if (todas && m.PestanaMostrada() != Pestana::Asig) sinFiltro();
  const int indice = m.PageControl->indexOf(pagina);
  m.PageControl->setTabVisible(indice, true);
  m.PageControl->setCurrentIndex(indice);
  if (id != Ninguno) {
    // The filter the user chose stays when it shows the line; one that hides it goes.
    plat::Cursor& t = dm.TablaAsig;
    if (!t.isOpen()) t.open();
    int posicion = PosicionDeId(t, id);
    if (posicion < 0 && t.filtered()) {
      sinFiltro();
      posicion = PosicionDeId(t, id);
    }
    if (posicion < 0 || !t.moveTo(posicion)) return nullptr;
  } else if (!d.tabla || !PosicionaError(*d.tabla, linea)) {
    // A row past the table's end leads to the tab and no further.
    return nullptr;
  }
  RejillaDatos* rejilla = Rejilla(m, d.tabla);
  if (!rejilla) return nullptr;
  auto* modelo = static_cast<ModeloRejilla*>(rejilla->model());
  modelo->reload();
  rejilla->setFocus(Qt::OtherFocusReason);
  const int fila = d.tabla->position();
  std::string campo = d.campo;
  // Every unknown room of a line gets its own row, with the first room's item: the row's
  // place among the line's rows of that kind tells which room it is.
  if (d.tabla == &dm.TablaAsig && campo == "AULA0") {
    const std::string texto = errores->field("TEXTO").asString();
    int orden = 0;
    for (int k = 0; k < errores->position(); ++k) {
      const plat::RecordView v = errores->row(k);
      if (v.field("TABLA").asString() == tabla && v.field("LINEA").asInt() == linea &&
          v.field("ITEM").asInt() == item && v.field("TEXTO").asString() == texto)
        ++orden;
    }
    campo = CampoAulaDesconocida(dm.TablaAsig, orden);
  }
  int columna = campo.empty() ? -1 : modelo->ColumnaDeCampo(campo);
  if (columna >= 0 && rejilla->isColumnHidden(columna)) columna = -1;
  // A field with no column leaves the column where it was.
  if (columna < 0)
    columna = rejilla->currentIndex().isValid() ? rejilla->currentIndex().column() : 0;
  if (fila < 0 || fila >= modelo->rowCount()) return nullptr;
  rejilla->setCurrentIndex(modelo->index(fila, columna));
  rejilla->scrollTo(modelo->index(fila, columna));
  return rejilla;
}

}  // namespace

void SaltaAError(TMarcoDatos& m) {
  RejillaDatos* rejilla = Salta(m);
  // Whatever the row led to, the side window is the one of the tab now active, on the row
  // now current (the availability editor on its tabs, the colour sample on the subject
  // names).
  if (DataMod) m.MostrarVentanaLateral();
  // The cell reached is on show once the tab and the side window have their sizes.
  if (rejilla && rejilla->currentIndex().isValid()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    rejilla->scrollTo(rejilla->currentIndex());
  }
}

QWidget* BotonesOrden(Pestana p, RejillaDatos* registro, QWidget* ficha) {
  struct Boton {
    const char* nombre;
    const char* texto;
  };
  static const Boton prof[] = {{"BNumProf", "N\xC3\xBAmero"},
                               {"BAbrevProf", "Abrev."},
                               {"BNombreProf", "Nombre"},
                               {"BDepartProf", "Depart."}};
  static const Boton grup[] = {
      {"BNumGrup", "N\xC3\xBAmero"}, {"BAbrevGrup", "Abrev."}, {"BGrupGrup", "Grupo"}};
  static const Boton aula[] = {{"BNumAula", "N\xC3\xBAmero"},
                               {"BNomAula", "Nombre"},
                               {"BAbrevAula", "Abrev."},
                               {"BEdifAula", "Edificio"}};
  const Boton* botones = p == Pestana::Profes ? prof : p == Pestana::Grupos ? grup : aula;
  const int n = p == Pestana::Grupos ? 3 : 4;
  const char* numero = p == Pestana::Profes   ? "wwDBEditNumProf"
                       : p == Pestana::Grupos ? "wwDBEditNumGrup"
                                              : "wwDBEditNumAula";
  auto* w = new QWidget;
  w->setObjectName(QString::fromLatin1(p == Pestana::Profes   ? "PanelOrdenProf"
                                       : p == Pestana::Grupos ? "PanelOrdenGrup"
                                                              : "PanelOrdenAula"));
  auto* caja = new QHBoxLayout(w);
  caja->setContentsMargins(0, 0, 0, 0);
  auto* etiqueta = new QLabel(QStringLiteral("Ordenar por:"));
  etiqueta->setObjectName(QString::fromLatin1(p == Pestana::Profes   ? "LOrdenProf"
                                              : p == Pestana::Grupos ? "LOrdenGrup"
                                                                     : "LOrdenAula"));
  caja->addWidget(etiqueta);
  auto* grupo = new QButtonGroup(w);
  grupo->setExclusive(true);
  plat::Cursor* tabla = DataMod ? (p == Pestana::Profes   ? &DataMod->TablaProf
                                   : p == Pestana::Grupos ? &DataMod->TablaGrup
                                                          : &DataMod->TablaAula)
                                : nullptr;
  for (int k = 0; k < n; ++k) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(botones[k].nombre));
    b->setText(QString::fromUtf8(botones[k].texto));
    b->setCheckable(true);
    b->setChecked(tabla && tabla->indexName() == IndiceDeOrden(p, k + 1));
    grupo->addButton(b, k + 1);
    caja->addWidget(b);
  }
  caja->addStretch(1);
  QObject::connect(
      grupo, &QButtonGroup::idClicked, w, [p, registro, ficha, numero, tabla](int tag) {
        if (!OrdenarEntidades(p, tag)) return;
        if (registro) static_cast<ModeloRejilla*>(registro->model())->reload();
        // The number is typed next, except on the "*" row of the generator's choice.
        const bool asterisco = p != Pestana::Grupos && tabla && tabla->isOpen() &&
                               tabla->recordCount() > 0 && tabla->field("ABREV").asString() == "*";
        if (auto* e = ficha->findChild<QLineEdit*>(QString::fromLatin1(numero)); e && !asterisco)
          e->setFocus(Qt::OtherFocusReason);
      });
  return w;
}
