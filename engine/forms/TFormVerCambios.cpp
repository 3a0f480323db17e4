/*
 * Shows the changes of one combination as weekly grids, one per affected teacher, group and room,
 * on three tabs. TPintorCambio paints a grid: a day header, an hour column, and cells coloured by
 * the origin and destination marks, each with the entity's availability character and the subject
 * or free text found there after the change. TRejillaCambio is a fixed-size widget that paints one
 * entity for the global CombinacionActual. Actualiza rebuilds the grids and titles from
 * EntidadesCambio, and FormResize places them by the tab's width. The navigation buttons move
 * CombinacionActual and call Actualiza, while the four action buttons close the dialog with a
 * result code.
 */
#include "engine/forms/TFormVerCambios.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "files/Config.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

namespace {

// Pixel sizes: a day column is 32 wide, the hour column 18, the day header 16 tall. Cells are
// separated by 1-pixel gaps that let the background show through.
constexpr int AnchoColumna = 32;
constexpr int AnchoHora = 18;
constexpr int AltoDia = 16;
const QColor ColorDestino(0, 255, 255);
const QColor ColorOrigen(0, 255, 0);
const QColor ColorAmbos(255, 255, 0);

// With half hours a row holds two 12-pixel halves, otherwise it is one 12-pixel row.
int AltoFila() {
  return UsarMediasHoras ? 24 : 12;
}

QString AbrevAsig(int pieza) {
  // Gives empty text when the tables aren't loaded or the piece lies outside both UltimaSesion and
  // MaxSesiones, and likewise for a subject index outside MaxNomAsigs.
  if (!Sesiones || pieza < 0 || pieza > UltimaSesion || pieza >= MaxSesiones) return {};
  const int a = Sesiones[pieza].NomAsig;
  if (!NomAsigs || a < 0 || a >= MaxNomAsigs) return {};
  return plat::toQString(plat::fieldView(NomAsigs[a].ABREV));
}

// One half-hour of a cell: colour by the marks, the availability code, the subject.
void PintaMedia(QPainter& p, const QRect& r, TTablaCambio tabla, int entidad, int slot, int fila,
                bool escribe) {
  // Both marks together take ColorAmbos over either single colour, and a slot with no mark stays
  // white.
  const TMarcaCambio m = MarcaCambio(tabla, entidad, slot, fila);
  QColor fondo = Qt::white;
  if (m.Origen && m.Destino)
    fondo = ColorAmbos;
  else if (m.Origen)
    fondo = ColorOrigen;
  else if (m.Destino)
    fondo = ColorDestino;
  p.fillRect(r, fondo);
  const TEntidad* t = TablaCambio(tabla);
  // The first 6 pixels carry the availability character from the entity's CuadroHorario for that
  // slot, and text starts at pixel 7.
  if (t && slot >= 0 && slot < CeldasSemana) {
    const char c = t[entidad].CuadroHorario[slot];
    p.drawText(QRect(r.left(), r.top(), 6, r.height()), Qt::AlignCenter,
               plat::toQString(std::string_view(&c, 1)));
  }
  if (escribe) {
    // A negative piece means nothing is placed in that slot after the change, so free text is
    // looked for instead.
    const int pieza = PiezaTrasCambio(tabla, entidad, slot, fila);
    if (pieza >= 0) {
      p.drawText(QRect(r.left() + 7, r.top(), r.width() - 7, r.height()), Qt::AlignVCenter,
                 AbrevAsig(pieza));
    } else if (const int texto = TextoLibreEn(tabla, entidad, slot); texto >= 0) {
      // No piece: the free text that lies there, its first line.
      p.drawText(QRect(r.left() + 7, r.top(), r.width() - 7, r.height()), Qt::AlignVCenter,
                 plat::toQString(plat::fieldView(TextosLibres[texto].Lineas[0])));
    }
  }
}

}  // namespace

int TPintorCambio::AnchoRejilla() {
  // One 32-pixel column per day plus 28 for the hour column and gaps: 5 days give 5*32+28 = 188.
  return NumDias * AnchoColumna + 28;
}

int TPintorCambio::AltoRejilla() {
  // Each hour takes 13 pixels (a 12-pixel row and a gap) plus 21 for the header. Half hours add 12
  // more per hour, because rows grow to 24. For example, 6 hours give 99, or 171 with half hours.
  return 13 * NumHoras + 21 + (UsarMediasHoras ? 12 * NumHoras : 0);
}

void TPintorCambio::Pinta(QPainter& p, TTablaCambio tabla, int entidad, int fila) {
  // An entity out of range, or a table that isn't loaded, paints nothing, not even the background.
  if (entidad < 0 || entidad >= MaxEntidadesTabla(tabla) || !TablaCambio(tabla)) return;
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(9);
  p.setFont(f);
  const int alto = AltoFila();
  p.fillRect(0, 0, AnchoRejilla(), AltoRejilla(), QColor(212, 208, 200));
  // Day row and hour column.
  for (int d = 0; d < NumDias && d < 7; ++d) {
    const QRect r(AnchoHora + 1 + d * (AnchoColumna + 1), 0, AnchoColumna, AltoDia);
    p.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignVCenter,
               plat::toQString(plat::fieldView(NombresDias[d]).substr(0, 4)));
  }
  for (int h = 0; h < NumHoras; ++h) {
    const QRect r(0, AltoDia + 1 + h * (alto + 1), AnchoHora, alto);
    // Hour h is labelled from TablaHoras row 2*h, capped at the last row. For example, h = 3 reads
    // row 6.
    const int filaHora = std::min(2 * h, NumFilasHora - 1);
    p.drawText(r, Qt::AlignCenter, plat::toQString(plat::fieldView(TablaHoras[filaHora].Texto)));
  }
  const int medias = MediasDia();
  for (int d = 0; d < NumDias && d < 7; ++d)
    for (int h = 0; h < NumHoras; ++h) {
      const QRect celda(AnchoHora + 1 + d * (AnchoColumna + 1), AltoDia + 1 + h * (alto + 1),
                        AnchoColumna, alto);
      // Slots count half hours. Day d starts at d*MediasDia() and hour h adds 2*h, so with 20
      // halves a day, day 1 hour 2 is slot 24. Without half hours only each hour's even slot is
      // painted.
      const int slot = d * medias + 2 * h;
      if (!UsarMediasHoras) {
        PintaMedia(p, celda, tabla, entidad, slot, fila, true);
        continue;
      }
      const QRect arriba(celda.left(), celda.top(), celda.width(), alto / 2);
      // The lower half takes alto - alto/2 so an odd height loses no pixel; with 24 both halves
      // are 12.
      const QRect abajo(celda.left(), celda.top() + alto / 2, celda.width(), alto - alto / 2);
      PintaMedia(p, arriba, tabla, entidad, slot, fila, true);
      // The lower half names its piece only when it is another block.
      const int a = PiezaTrasCambio(tabla, entidad, slot, fila);
      const int b = PiezaTrasCambio(tabla, entidad, slot + 1, fila);
      const bool otra = (b >= 0 && (a < 0 || !MismasLineasBloques(a, b, a, b))) ||
                        (b < 0 && TextoLibreEn(tabla, entidad, slot + 1) >= 0);
      PintaMedia(p, abajo, tabla, entidad, slot + 1, fila, otra);
      if (otra)
        p.drawLine(celda.left(), celda.top() + alto / 2, celda.right(), celda.top() + alto / 2);
    }
}

TRejillaCambio::TRejillaCambio(TTablaCambio tabla, int entidad, QWidget* parent)
    : QWidget(parent), tabla_(tabla), entidad_(entidad) {
  setObjectName(QStringLiteral("Rejilla%1").arg(Tag()));
  setFixedSize(TPintorCambio::AnchoRejilla(), TPintorCambio::AltoRejilla());
}

void TRejillaCambio::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Always paints the global CombinacionActual, so every grid follows the navigation buttons.
  TPintorCambio::Pinta(p, tabla_, entidad_, CombinacionActual);
}

// ---------------------------------------------------------------------------------

TFormVerCambios::TFormVerCambios(QWidget* owner, TOrigen tag) : QDialog(owner), tag_(tag) {
  setObjectName(QStringLiteral("FormVerCambios"));
  setWindowTitle(QStringLiteral("Cambios"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(760, 520);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Index k is 0 for teachers, 1 for groups and 2 for rooms, the same order listas_ and the tablas
  // array in Actualiza use.
  const char* nombres[3] = {"ScrollBoxProfes", "ScrollBoxGrupos", "ScrollBoxAulas"};
  const char* pestanas[3] = {"Profesores", "Grupos", "Aulas"};
  QScrollArea** cajas[3] = {&ScrollBoxProfes, &ScrollBoxGrupos, &ScrollBoxAulas};
  for (int k = 0; k < 3; ++k) {
    auto* caja = new QScrollArea(PageControl1);
    caja->setObjectName(QString::fromLatin1(nombres[k]));
    // Not resizable, because FormResize sizes the content widget itself to the grids' extent and
    // the scroll area scrolls over it.
    caja->setWidgetResizable(false);
    listas_[k].contenido = new QWidget;
    caja->setWidget(listas_[k].contenido);
    *cajas[k] = caja;
    PageControl1->addTab(caja, QString::fromLatin1(pestanas[k]));
  }

  auto etiqueta = [this](const char* nombre, std::string_view texto) {
    auto* l = new QLabel(plat::toQString(texto), this);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  auto boton = [this](const char* nombre, std::string_view texto) {
    auto* b = new QPushButton(plat::toQString(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
  };
  auto leyenda = [this, &etiqueta](const char* nombre, const QColor& c, std::string_view texto) {
    auto* caja = new QHBoxLayout;
    auto* cuadro = new QLabel(this);
    cuadro->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Color"));
    cuadro->setFixedSize(12, 12);
    cuadro->setProperty("tavimeroSinTraducir", true);  // a colour, no caption
    cuadro->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(c.name()));
    caja->addWidget(cuadro);
    caja->addWidget(etiqueta(nombre, texto));
    return caja;
  };
  LCombinaciones = etiqueta("LCombinaciones", "Combinaciones: ");
  LNCombinaciones = etiqueta("LNCombinaciones", "");
  LActual = etiqueta("LActual", "Actual: ");
  LNActual = etiqueta("LNActual", "");
  // The counts are filled at run time, never translated.
  for (QLabel* l : {LNCombinaciones, LNActual}) l->setProperty("tavimeroSinTraducir", true);
  BPoner = boton("BPoner", "&Poner");
  BCancel = boton("BCancel", "&No poner");
  BAlto = boton("BAlto", "&Alto");
  BPonerDesplazadas = boton("BPonerDesplazadas", "Poner desplazadas (&Generar)");
  BPrimera = boton("BPrimera", "&Primera");
  BAnterior = boton("BAnterior", "&Anterior");
  BSiguiente = boton("BSiguiente", "&Siguiente");
  BUltima = boton("BUltima", "&\xDAltima");
  // Each action closes the dialog with its own result code, while the navigation buttons keep it
  // open.
  connect(BPoner, &QPushButton::clicked, this, [this] { done(ResultadoPoner); });
  connect(BCancel, &QPushButton::clicked, this, [this] { done(ResultadoNoPoner); });
  connect(BAlto, &QPushButton::clicked, this, [this] { done(ResultadoAlto); });
  connect(BPonerDesplazadas, &QPushButton::clicked, this, [this] { done(ResultadoDesplazadas); });
  connect(BPrimera, &QPushButton::clicked, this, &TFormVerCambios::BPrimeraClick);
  connect(BAnterior, &QPushButton::clicked, this, &TFormVerCambios::BAnteriorClick);
  connect(BSiguiente, &QPushButton::clicked, this, &TFormVerCambios::BSiguienteClick);
  connect(BUltima, &QPushButton::clicked, this, &TFormVerCambios::BUltimaClick);

  auto* banda = new QHBoxLayout;
  banda->addLayout(leyenda("LDestino", ColorDestino, "Destino"));
  banda->addLayout(leyenda("LOrigen", ColorOrigen, "Origen"));
  banda->addLayout(leyenda("LAmbos", ColorAmbos, "Origen y destino"));
  banda->addSpacing(12);
  for (QLabel* l : {LCombinaciones, LNCombinaciones, LActual, LNActual}) banda->addWidget(l);
  banda->addStretch();
  for (QPushButton* b : {BPrimera, BAnterior, BSiguiente, BUltima}) banda->addWidget(b);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  for (QPushButton* b : {BPoner, BCancel, BAlto, BPonerDesplazadas}) botones->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(banda);
  principal->addWidget(PageControl1, 1);
  principal->addLayout(botones);

  // Opened from the placement report the view shows one change set and can start the
  // generator on the displaced sessions; from the list it steps through the sets.
  const bool informe = tag_ == DesdeInforme;
  for (QWidget* w :
       std::initializer_list<QWidget*>{BAlto, BPrimera, BAnterior, BSiguiente, BUltima})
    w->setVisible(!informe);
  BPonerDesplazadas->setVisible(informe);
  // The report's set stands alone: its numbers stay, their captions go.
  LCombinaciones->setVisible(!informe);
  LActual->setVisible(!informe);

  // The count is shown at once, and the "1" is replaced by Actualiza with CombinacionActual + 1.
  LNCombinaciones->setText(QString::number(NumCombinaciones));
  LNActual->setText(QStringLiteral("1"));
  Actualiza();
}

std::vector<TRejillaCambio*> TFormVerCambios::Rejillas(TTablaCambio tabla) const {
  // listas_ is indexed by the table's value minus one, which matches the order Actualiza fills
  // when Profesores, Grupos and Aulas are 1, 2 and 3. The caller gets a copy of the vector.
  return listas_[static_cast<int>(tabla) - 1].rejillas;
}

void TFormVerCambios::Actualiza() {
  const TTablaCambio tablas[3] = {TTablaCambio::Profesores, TTablaCambio::Grupos,
                                  TTablaCambio::Aulas};
  for (int k = 0; k < 3; ++k) {
    TLista& l = listas_[k];
    // The affected entities differ from one combination to the next, so every old grid and title
    // is deleted and rebuilt from scratch.
    for (QWidget* w : l.rejillas) delete w;
    for (QWidget* w : l.titulos) delete w;
    l.rejillas.clear();
    l.titulos.clear();
    const TEntidad* t = TablaCambio(tablas[k]);
    for (int e : EntidadesCambio(tablas[k], CombinacionActual)) {
      auto* r = new TRejillaCambio(tablas[k], e, l.contenido);
      const std::string abrev(plat::fieldView(t[e].ABREV));
      std::string texto = " " + abrev;
      // Teachers read " (ABREV)-NOMBRE", while groups and rooms read just " ABREV".
      if (tablas[k] == TTablaCambio::Profesores)
        texto = " (" + abrev + ")-" + std::string(plat::fieldView(t[e].NOMBRE));
      auto* titulo = new QLabel(plat::toQString(texto), l.contenido);
      titulo->setObjectName(QStringLiteral("Titulo%1").arg(r->Tag()));
      titulo->setProperty("tavimeroSinTraducir", true);  // the entity's own name
      titulo->setFixedSize(TPintorCambio::AnchoRejilla(), 16);
      titulo->setFrameShape(QFrame::Panel);
      titulo->setFrameShadow(QFrame::Sunken);
      titulo->setStyleSheet(QStringLiteral("color: blue; font: 8pt 'Liberation Sans';"));
      l.rejillas.push_back(r);
      l.titulos.push_back(titulo);
      r->show();
      titulo->show();
    }
  }
  LNCombinaciones->setText(QString::number(NumCombinaciones));
  LNActual->setText(QString::number(CombinacionActual + 1));
  // The new widgets are created at the content's origin, so they are placed only here.
  FormResize();
}

void TFormVerCambios::FormResize() {
  const int ancho = TPintorCambio::AnchoRejilla();
  const int alto = TPintorCambio::AltoRejilla();
  // Grids per row are the tab width less 20, divided by the grid width plus 10. For example, a
  // 760-pixel tab and 188-pixel grids give 740/198 = 3.
  const int porFila = (PageControl1->width() - 20) / (ancho + 10);
  for (TLista& l : listas_) {
    int maxX = 0, maxY = 0;
    for (std::size_t k = 0; k < l.rejillas.size(); ++k) {
      if (porFila <= 0) {
        // Too narrow for one grid: nothing is laid out.
        l.rejillas[k]->hide();
        l.titulos[k]->hide();
        continue;
      }
      // Grids are placed row by row. With 3 per row, k = 4 is row 1, column 1, at x = 1*193+5 =
      // 198.
      const int i = static_cast<int>(k) / porFila, j = static_cast<int>(k) % porFila;
      const int x = j * (ancho + 5) + 5;
      // Each row is alto+20 pixels tall: the title sits 2 pixels below the row's top and the grid
      // 20 below it.
      l.titulos[k]->move(x, i * (alto + 20) + 2);
      l.rejillas[k]->move(x, i * (alto + 20) + 20);
      l.rejillas[k]->show();
      l.titulos[k]->show();
      maxX = std::max(maxX, x + ancho + 5);
      maxY = std::max(maxY, i * (alto + 20) + 20 + alto + 5);
    }
    // The content takes the furthest grid edge plus a 5-pixel margin, and stays at least 1 by 1
    // when nothing is laid out.
    l.contenido->resize(std::max(maxX, 1), std::max(maxY, 1));
  }
}

void TFormVerCambios::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // porFila depends on the tab's current width, so the layout is redone on every resize.
  FormResize();
}

void TFormVerCambios::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Also redone on first show, when the tab has its real width.
  FormResize();
}

void TFormVerCambios::BPrimeraClick() {
  CombinacionActual = 0;
  Actualiza();
}

void TFormVerCambios::BAnteriorClick() {
  // Stops at the first combination, and the grids are rebuilt even when the index didn't move.
  if (CombinacionActual > 0) --CombinacionActual;
  Actualiza();
}

void TFormVerCambios::BSiguienteClick() {
  // Stops at the last combination. With none at all, 0 < -1 fails and the index stays put.
  if (CombinacionActual < NumCombinaciones - 1) ++CombinacionActual;
  Actualiza();
}

void TFormVerCambios::BUltimaClick() {
  // With zero combinations the index is left as it was rather than set to -1.
  if (NumCombinaciones > 0) CombinacionActual = NumCombinaciones - 1;
  Actualiza();
}
