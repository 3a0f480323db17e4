#include "dataentry/forms/PaginaResPref.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/ListasDatos.h"
#include "dataentry/Preferencias.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "files/forms/FuenteRejillaQt.h"
#include "files/modulo.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kFilasFijas = 3;

CajaBusqueda* Filtro(QWidget* padre, const char* nombre) {
  auto* c = new CajaBusqueda(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setMinimumWidth(70);
  return c;
}

// The filter's entries: "*" (everything) first, then each abbreviation with its name (a
// group with its level and course); the filter shows "*".
void Llena(CajaBusqueda* c, const char* campo) {
  ListaBusqueda lista = ListaDeBusqueda(campo, ContextoNombres{}, nullptr);
  // Here "*" is every entry, not the undetermined teacher or room the table's "*" names.
  std::erase_if(lista.filas, [](const auto& fila) { return !fila.empty() && fila[0] == "*"; });
  if (!lista.titulos.empty()) lista.filas.insert(lista.filas.begin(), {"*"});
  c->PonLista(lista, plat::toQString(TituloLista(campo)));
  c->setEditText(QStringLiteral("*"));
}

}  // namespace

TPaginaResPref::TPaginaResPref(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaginaResPref"));
  // The page holds little besides the summary: on a short screen the summary takes the
  // height, its filters and buttons one line of captions and one of boxes above it.
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(4, 2, 4, 2);
  capa->setSpacing(4);
  auto* filtros = new QGridLayout;
  filtros->setVerticalSpacing(2);
  const std::pair<const char*, const char*> titulos[] = {{"LResAsig", "Asignatura"},
                                                         {"LResGrup", "Grupo"},
                                                         {"LResProf", "Profesor"},
                                                         {"LResAula", "Aula"}};
  CajaBusqueda** cajas[] = {&wwDBLookupComboDlgNomAsg1, &wwDBLookupComboDlgGrupos1,
                            &wwDBLookupComboDlgProfes1, &wwDBLookupComboDlgAulas1};
  const char* const campos[] = {"ASIG", "GRUP", "PROF", "AULA0"};
  const char* nombres[] = {"wwDBLookupComboDlgNomAsg1", "wwDBLookupComboDlgGrupos1",
                           "wwDBLookupComboDlgProfes1", "wwDBLookupComboDlgAulas1"};
  for (int k = 0; k < 4; ++k) {
    auto* l = new QLabel(QString::fromUtf8(titulos[k].second), this);
    l->setObjectName(QString::fromLatin1(titulos[k].first));
    filtros->addWidget(l, 0, k);
    *cajas[k] = Filtro(this, nombres[k]);
    // A filter names an entry or a pattern some entry matches: what names none would
    // count nothing.
    (*cajas[k])->PideConocido(campos[k], true);
    filtros->addWidget(*cajas[k], 1, k);
  }
  auto* botones = new QHBoxLayout;
  botones->setSpacing(6);
  const std::tuple<QPushButton**, const char*, const char*, int> defs[] = {
      {&BPrefAsig, "BPrefAsig", "Asignaturas", 1},
      {&BPrefGrup, "BPrefGrup", "Grupos", 2},
      {&BPrefProf, "BPrefProf", "Profesores", 3},
      {&BPrefAula, "BPrefAula", "Aulas", 4}};
  for (const auto& [boton, nombre, texto, tag] : defs) {
    *boton = new QPushButton(QString::fromUtf8(texto), this);
    (*boton)->setObjectName(QString::fromLatin1(nombre));
    botones->addWidget(*boton);
    const int t = tag;
    connect(*boton, &QPushButton::clicked, this, [this, t] { BResPrefClick(t); });
  }
  // The buttons on the boxes' line, after a gap.
  filtros->setColumnMinimumWidth(4, 12);
  filtros->addLayout(botones, 1, 5);
  filtros->setColumnStretch(6, 1);
  capa->addLayout(filtros);
  SGResPref = new QTableWidget(this);
  SGResPref->setObjectName(QStringLiteral("SGResPref"));
  SGResPref->horizontalHeader()->hide();
  SGResPref->verticalHeader()->hide();
  SGResPref->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGResPref->horizontalHeader()->setMinimumSectionSize(0);
  capa->addWidget(SGResPref, 1);
}

void TPaginaResPref::TabResPrefShow() {
  if (DataMod)
    for (plat::Cursor* t : {&DataMod->TablaNomAsgList, &DataMod->TablaProfList,
                            &DataMod->TablaGrupList, &DataMod->TablaAulaList})
      if (!t->isOpen()) t->open();
  Llena(wwDBLookupComboDlgNomAsg1, "ASIG");
  Llena(wwDBLookupComboDlgGrupos1, "GRUP");
  Llena(wwDBLookupComboDlgProfes1, "PROF");
  Llena(wwDBLookupComboDlgAulas1, "AULA0");
  if (!resumen_) return;
  // The summary in sight was counted before the user went away (a grid pasted onto a
  // teacher's week, a cell typed): it shows the data as they are now, and the filters it
  // is counted with.
  CajaBusqueda* cajas[] = {wwDBLookupComboDlgNomAsg1, wwDBLookupComboDlgGrupos1,
                           wwDBLookupComboDlgProfes1, wwDBLookupComboDlgAulas1};
  for (std::size_t k = 0; k < filtros_.size(); ++k)
    cajas[k]->setEditText(plat::toQString(filtros_[k]));
  const Celdas celdas = Cuenta();
  if (celdas != mostradas_) Muestra(celdas);
}

void TPaginaResPref::ResumenAlDia() {
  if (!resumen_ || !isVisible()) return;
  const Celdas celdas = Cuenta();
  if (celdas != mostradas_) Muestra(celdas);
}

TPaginaResPref::Celdas TPaginaResPref::Cuenta() const {
  return TablaResumenPref(resumen_, filtros_[0], filtros_[1], filtros_[2], filtros_[3]);
}

void TPaginaResPref::BResPrefClick(int tag) {
  // What the grid counts, for a window that makes the page anew to count it again.
  setProperty("Resumen", tag);
  resumen_ = tag;
  auto filtro = [](QComboBox* c) { return plat::fromQString(c->currentText()); };
  filtros_ = {filtro(wwDBLookupComboDlgNomAsg1), filtro(wwDBLookupComboDlgGrupos1),
              filtro(wwDBLookupComboDlgProfes1), filtro(wwDBLookupComboDlgAulas1)};
  Muestra(Cuenta());
}

void TPaginaResPref::Muestra(const Celdas& celdas) {
  mostradas_ = celdas;
  const int filas = static_cast<int>(celdas.size());
  const int columnas = filas ? static_cast<int>(celdas[0].size()) : 0;
  SGResPref->clear();
  SGResPref->setFont(FuenteRejillaQt());
  SGResPref->setRowCount(filas);
  SGResPref->setColumnCount(columnas);
  const int ancho = QFontMetrics(SGResPref->font()).horizontalAdvance(QStringLiteral("O0000000"));
  SGResPref->verticalHeader()->setDefaultSectionSize(QFontMetrics(SGResPref->font()).height() + 6);
  for (int c = 0; c < columnas; ++c) {
    // Without half-hour mode the second column of each day is hidden.
    const bool segunda = c > 0 && c % 2 == 0;
    SGResPref->setColumnWidth(c, segunda && !UsarMediasHoras ? 0 : ancho);
    SGResPref->setColumnHidden(c, segunda && !UsarMediasHoras);
  }
  const QColor fija = SGResPref->palette().color(QPalette::Button);
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c) {
      auto* item = new QTableWidgetItem(
          plat::toQString(celdas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)]));
      if (f < kFilasFijas || c == 0) item->setBackground(fija);
      item->setTextAlignment(Qt::AlignCenter);
      SGResPref->setItem(f, c, item);
    }
  // A column shown is as wide as its widest text (the day names of the title rows).
  const QFontMetrics fm(SGResPref->font());
  for (int c = 0; c < columnas; ++c) {
    if (SGResPref->isColumnHidden(c)) continue;
    int w = ancho;
    for (int f = 0; f < filas; ++f)
      if (const QTableWidgetItem* i = SGResPref->item(f, c))
        w = std::max(w, fm.horizontalAdvance(i->text()) + 2 * fm.averageCharWidth());
    SGResPref->setColumnWidth(c, w);
  }
}
