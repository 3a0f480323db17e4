/*
 * Shows the combinations found by generation one at a time. The header labels show the figures of
 * the current row of Combinaciones, and the grid has one line per moved block with its origin and
 * destination. The navigation buttons change the global CombinacionActual and redisplay. Poner, No
 * Poner and Parar close the dialog with result codes, which MuestraCambios turns into the chosen
 * row's index, CambioParar or CambioNinguno. Ver cambios opens TFormVerCambios, which can also end
 * the list with Poner or Parar.
 */
#include "engine/forms/TFormCambios.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Generar.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormVerCambios.h"
#include "files/Config.h"
#include "model/Combinaciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"
#include "platform/qt/QtText.h"

namespace {

// Designed width of each of the ten columns. GuardaTextosBase only widens them.
constexpr int kAnchos[10] = {30, 38, 39, 40, 39, 29, 26, 31, 92, 87};
// The grid starts with kFilasGrid - 1 rows, 19, and grows when a combination needs more.
constexpr int kFilasGrid = 20;

QLabel* Etiqueta(QWidget* padre, const char* nombre, std::string_view texto = {}) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, std::string_view texto) {
  auto* b = new QPushButton(plat::toQString(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoDefault(false);
  return b;
}

QString Formato(const char* f, double v) {
  return QString::fromLatin1(plat::format(f, v).c_str());
}

std::string Abrev(const TEntidad* tabla, int32_t max, int i) {
  // Empty for a missing table, an index out of range, or an index at or beyond Indeterminado.
  if (!tabla || i < 0 || i >= max || i >= Indeterminado) return {};
  return std::string(plat::fieldView(tabla[i].ABREV, sizeof tabla[i].ABREV));
}

// The first real index of the list.
int Primero(std::initializer_list<int32_t> indices, int32_t max) {
  // Earlier entries take precedence. For example, {-1, 4} gives 4, so a reassignment counts only
  // when it is set.
  for (int32_t i : indices)
    if (i >= 0 && i < max && i < Indeterminado) return i;
  return -1;
}

// "Day(hour)" of a slot: the day's name and the hour "%1.1f".
std::string Momento(int slot) {
  if (slot < 0) return {};
  // Slots per day, 2 * NumHoras, kept at least 1 so the division is defined. Example: NumHoras 6
  // gives 12; slot 15 is day 1, and the hour is (3 + 2) * 0.5, so "(2.5)". A day past the seventh
  // gets no name.
  const int medias = std::max(2 * NumHoras, 1);
  const int dia = slot / medias;
  std::string s =
      dia >= 0 && dia < 7 ? std::string(plat::fieldView(NombresDias[dia])) : std::string();
  char hora[16];
  plat::formatTo(hora, sizeof hora, "(%1.1f)", (slot % medias + 2) * 0.5);
  return s + hora;
}

}  // namespace

TFormCambios::TFormCambios(QWidget* owner, const TServiciosGenerar* servicios)
    : QDialog(owner), servicios_(servicios) {
  setObjectName(QStringLiteral("FormCambios"));
  setWindowTitle(QStringLiteral("Cambios"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  LValoracion = Etiqueta(this, "LValoracion", "Valoraci\xF3n ");
  labValor = Etiqueta(this, "labValor");
  LHuecos = Etiqueta(this, "LHuecos", "Huecos en Profesores");
  LTotal = Etiqueta(this, "LTotal", "Total");
  labHuecosp = Etiqueta(this, "labHuecosp");
  LMedia = Etiqueta(this, "LMedia", "Media");
  labHuecospm = Etiqueta(this, "labHuecospm");
  LOtras = Etiqueta(this, "LOtras", "Otras condiciones no respetadas");
  label4 = Etiqueta(this, "label4", "'x'");
  labxp = Etiqueta(this, "labxp");
  label5 = Etiqueta(this, "label5", "'p'");
  labpp = Etiqueta(this, "labpp");
  LAlternas = Etiqueta(this, "LAlternas", "Alternas:");
  labAlter = Etiqueta(this, "labAlter");
  LPonderacion = Etiqueta(this, "LPonderacion", "Ponderaci\xF3n:");
  labPonder = Etiqueta(this, "labPonder");

  StringGridCambios = new QTableWidget(kFilasGrid - 1, 10, this);
  StringGridCambios->setObjectName(QStringLiteral("StringGridCambios"));
  StringGridCambios->verticalHeader()->hide();
  StringGridCambios->verticalHeader()->setDefaultSectionSize(18);
  StringGridCambios->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridCambios->setSelectionMode(QAbstractItemView::NoSelection);
  for (int c = 0; c < 10; ++c) StringGridCambios->setColumnWidth(c, kAnchos[c]);
  StringGridCambios->setMinimumWidth(460);
  StringGridCambios->setMinimumHeight(19 * 18 + 24);

  LCombinaciones = Etiqueta(this, "LCombinaciones", "Combinaciones: ");
  LActual = Etiqueta(this, "LActual", "Actual: ");
  // Both show a base text and a count: the language file translates the base.
  for (QLabel* l : {LCombinaciones, LActual}) l->setProperty("tavimeroTextoBase", l->text());
  // The values of the combination shown are filled at run time, never translated.
  for (QLabel* l : {labValor, labHuecosp, labHuecospm, labxp, labpp, labAlter, labPonder})
    l->setProperty("tavimeroSinTraducir", true);
  BAnterior = Boton(this, "BAnterior", "&Anterior");
  BSiguiente = Boton(this, "BSiguiente", "&Siguiente");
  BPrimera = Boton(this, "BPrimera", "&Primera");
  BUltima = Boton(this, "BUltima", "&\xDAltima");
  BPoner = Boton(this, "BPoner", "&Poner");
  BNoPoner = Boton(this, "BNoPoner", "&No Poner");
  BAlto = Boton(this, "BAlto", "&Parar");
  BVerCambios = Boton(this, "BVerCambios", "&Ver cambios");
  BSalvarEstado = Boton(this, "BSalvarEstado", "Salvar &estado actual");
  connect(BAnterior, &QPushButton::clicked, this, &TFormCambios::BAnteriorClick);
  connect(BSiguiente, &QPushButton::clicked, this, &TFormCambios::BSiguienteClick);
  connect(BPrimera, &QPushButton::clicked, this, &TFormCambios::BPrimeraClick);
  connect(BUltima, &QPushButton::clicked, this, &TFormCambios::BUltimaClick);
  // The result codes tell MuestraCambios which button closed the list.
  connect(BPoner, &QPushButton::clicked, this, [this] { done(ResultadoPoner); });
  connect(BNoPoner, &QPushButton::clicked, this, [this] { done(ResultadoNoPoner); });
  connect(BAlto, &QPushButton::clicked, this, [this] { done(ResultadoAlto); });
  connect(BVerCambios, &QPushButton::clicked, this, &TFormCambios::BVerCambiosClick);
  connect(BSalvarEstado, &QPushButton::clicked, this, &TFormCambios::BSalvarEstadoClick);

  auto* cabecera = new QGridLayout;
  cabecera->addWidget(LValoracion, 0, 0);
  cabecera->addWidget(labValor, 0, 1);
  cabecera->addWidget(LHuecos, 1, 0);
  cabecera->addWidget(LTotal, 1, 1);
  cabecera->addWidget(labHuecosp, 1, 2);
  cabecera->addWidget(LMedia, 1, 3);
  cabecera->addWidget(labHuecospm, 1, 4);
  cabecera->addWidget(LOtras, 2, 0);
  cabecera->addWidget(label4, 2, 1);
  cabecera->addWidget(labxp, 2, 2);
  cabecera->addWidget(label5, 2, 3);
  cabecera->addWidget(labpp, 2, 4);
  cabecera->addWidget(LAlternas, 3, 1);
  cabecera->addWidget(labAlter, 3, 2);
  cabecera->addWidget(LPonderacion, 3, 3);
  cabecera->addWidget(labPonder, 3, 4);
  auto* lado = new QVBoxLayout;
  lado->addWidget(LCombinaciones);
  lado->addWidget(LActual);
  for (QPushButton* b : {BPrimera, BAnterior, BSiguiente, BUltima}) lado->addWidget(b);
  lado->addSpacing(8);
  for (QPushButton* b : {BPoner, BNoPoner, BAlto, BVerCambios, BSalvarEstado}) lado->addWidget(b);
  lado->addStretch();
  auto* izquierda = new QVBoxLayout;
  izquierda->addLayout(cabecera);
  izquierda->addWidget(StringGridCambios, 1);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(izquierda, 1);
  principal->addLayout(lado);
  // Called here so an untranslated window still has titles, widths and a count. MuestraCambios
  // calls it again after translating.
  GuardaTextosBase();
}

void TFormCambios::GuardaTextosBase() {
  // The base texts come from the properties that translation rewrites, never from the labels'
  // current text, which also holds a count.
  baseCombinaciones_ = LCombinaciones->property("tavimeroTextoBase").toString();
  baseActual_ = LActual->property("tavimeroTextoBase").toString();
  LCombinaciones->setText(baseCombinaciones_ + QString::number(NumCombinaciones));
  static const char* const kTitulos[10][2] = {
      {"SNum", "N\xBA"},     {"SAsig", "Asig"},      {"SGrup", "Grup"}, {"SProf", "Prof"},
      {"SAula", "Aula"},     {"SSes", "Ses"},        {"STip", "Tip"},   {"SConex", "Conex"},
      {"SOrigen", "Origen"}, {"SDestino", "Destino"}};
  QStringList titulos;
  // Each title is looked up by its key, with the second string as default.
  for (const auto& t : kTitulos) titulos << plat::toQString(TextoGen(t[0], t[1]));
  StringGridCambios->setHorizontalHeaderLabels(titulos);
  // Each column as designed, wider where its title would be cut; the grid shows them all.
  int total = 2 * StringGridCambios->frameWidth();
  for (int c = 0; c < 10; ++c) {
    const int ancho =
        std::max(kAnchos[c], StringGridCambios->horizontalHeader()->sectionSizeHint(c));
    StringGridCambios->setColumnWidth(c, ancho);
    total += ancho;
  }
  // The minimum width is the column widths, plus the frame on both sides and the vertical scroll
  // bar, and never below 460.
  StringGridCambios->setMinimumWidth(
      std::max(total + StringGridCambios->verticalScrollBar()->sizeHint().width(), 460));
}

void TFormCambios::MuestraCombinacion() {
  // Clearing and resetting the row count removes extra rows left by a longer previous combination.
  StringGridCambios->clearContents();
  StringGridCambios->setRowCount(kFilasGrid - 1);
  const int c = CombinacionActual;
  // The number is shown 1-based and is set before the bounds check.
  LActual->setText(baseActual_ + QString::number(c + 1));
  if (c < 0 || c >= NumFilasCombinacion) return;
  const TCombinacion& k = Combinaciones[c];
  labHuecosp->setText(Formato("%.1f", k.Huecos));
  // Average gaps per teacher, or 0 when there are no teachers, which avoids dividing by zero.
  labHuecospm->setText(Formato("%.2f", NumProfesores > 0 ? k.Huecos / NumProfesores : 0.0));
  labxp->setText(Formato("%.1f", k.Prohibidas));
  labpp->setText(Formato("%.1f", k.NoPreferidas));
  labPonder->setText(Formato("%.1f", k.FaltasPonderacion));
  labAlter->setText(Formato("%.1f", k.Alternancia));
  labValor->setText(Formato("%.1f", k.Puntuacion));

  int fila = 0;
  auto pon = [&](int col, const std::string& texto) {
    StringGridCambios->setItem(fila, col, new QTableWidgetItem(plat::toQString(texto)));
  };
  const int unidad = UnidadPieza();
  for (int m = 0; m < MaxMovimientos; ++m) {
    const TMovimiento& mov = k.Movimientos[m];
    // -1 ends the list. Any other out-of-range piece is skipped.
    if (mov.Pieza == -1) break;
    if (mov.Pieza < 0 || mov.Pieza > UltimaSesion || mov.Pieza >= MaxSesiones) continue;
    RecorreAnillo(mov.Pieza, [&](int j) {
      const TSesion& s = Sesiones[j];
      // Only the first piece of each member with a line gets a row, so a block of several pieces
      // appears once.
      if (s.Linea == Ninguno || s.NumPieza != 0) return true;
      if (fila >= StringGridCambios->rowCount()) StringGridCambios->setRowCount(fila + 1);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%3d", fila + 1);
      pon(0, buf);
      if (s.NomAsig >= 0 && s.NomAsig < MaxNomAsigs && NomAsigs)
        pon(1, std::string(plat::fieldView(NomAsigs[s.NomAsig].ABREV)));
      pon(2, Abrev(Grupos, MaxGrupos, Primero({s.GrupoReasignado, s.Grupo}, MaxGrupos)));
      pon(3, Abrev(Profesores, MaxProfesores,
                   Primero({s.ProfesorReasignado, s.Profesor, s.ProfesorElegido}, MaxProfesores)));
      pon(4, Abrev(Aulas, MaxAulas, Primero({s.AulaReasignada, s.Aula, s.AulaElegida}, MaxAulas)));
      int medias = s.Longitud;
      // When the length is no more than one unit, the block's remaining pieces are counted
      // instead. Example: NumPiezas 3, NumPieza 0 and unit 2 give 6, shown as "3.0".
      if (s.Longitud <= unidad) medias = (s.NumPiezas - s.NumPieza) * unidad;
      if (medias != 0) {
        plat::formatTo(buf, sizeof buf, "%1.1f", medias * 0.5);
        pon(5, buf);
      }
      if (s.TIPO != 0) pon(6, std::string(1, s.TIPO));
      if (s.Linea >= 0 && s.Linea < MaxLineasAsig && LineasAsig[s.Linea].NCON != Ninguno)
        pon(7, std::to_string(LineasAsig[s.Linea].NCON));
      pon(8, Momento(mov.Origen));
      pon(9, Momento(mov.Destino));
      ++fila;
      return true;
    });
  }
}

void TFormCambios::BAnteriorClick() {
  // Moving stops at the ends rather than wrapping around.
  if (CombinacionActual > 0) {
    --CombinacionActual;
    MuestraCombinacion();
  }
}

void TFormCambios::BSiguienteClick() {
  if (CombinacionActual < NumCombinaciones - 1) {
    ++CombinacionActual;
    MuestraCombinacion();
  }
}

void TFormCambios::BPrimeraClick() {
  CombinacionActual = 0;
  MuestraCombinacion();
}

void TFormCambios::BUltimaClick() {
  // With no combinations, the last index is kept at 0.
  CombinacionActual = std::max(NumCombinaciones - 1, 0);
  MuestraCombinacion();
}

void TFormCambios::BVerCambiosClick() {
  int r = 0;
  {
    // The viewer is scoped so it is destroyed before the grid is refreshed. Only its Poner and
    // Parar results close the list; any other result keeps the list open.
    TFormVerCambios ver(this, TFormVerCambios::DesdeLista);
    if (servicios_ && servicios_->traduce) servicios_->traduce(&ver);
    r = ver.exec();
  }
  MuestraCombinacion();
  if (r == TFormVerCambios::ResultadoPoner) done(ResultadoPoner);
  if (r == TFormVerCambios::ResultadoAlto) done(ResultadoAlto);
}

void TFormCambios::BSalvarEstadoClick() {
  // The snapshot keeps the data and the solution as they stand; the list stays open for
  // the choice, which the snapshot does not make.
  if (servicios_ && servicios_->salvarEstado) servicios_->salvarEstado();
}

int MuestraCambios(QWidget* owner, const TServiciosGenerar& servicios) {
  // The list always opens at the first combination.
  CombinacionActual = 0;
  if (servicios.textoEstado)
    servicios.textoEstado(plat::toQString(TextoGen("STrabajando", " - Trabajando . . .")));
  // The wait cursor covers construction, translation and the first display, and is restored before
  // the modal loop.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int r = 0;
  {
    TFormCambios form(owner, &servicios);
    if (servicios.traduce) {
      servicios.traduce(&form);
      // Translation replaces the texts, so the base texts and column widths are taken again.
      form.GuardaTextosBase();
    }
    form.MuestraCombinacion();
    QApplication::restoreOverrideCursor();
    r = form.exec();
  }
  if (servicios.textoEstado) servicios.textoEstado(QString());
  // Poner returns the index of the combination shown when the list closed. No Poner and any other
  // close return CambioNinguno.
  if (r == TFormCambios::ResultadoPoner) return CombinacionActual;
  if (r == TFormCambios::ResultadoAlto) return CambioParar;
  return CambioNinguno;
}
