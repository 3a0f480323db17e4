#include "platform/qt/PestanasALaVista.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace plat {

namespace {

// The least space around a caption: its frame and a little room on each side.
constexpr int kEspacioMinimo = 6;

// The style of the strip: the space around each caption is the one the strip chose (the
// style's own until it chooses), and a shortened caption is measured and drawn as its
// short text.
class EstiloPestanas : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metrica, const QStyleOption* opcion,
                  const QWidget* widget) const override {
    if (metrica == PM_TabBarTabHSpace && espacio >= 0) return espacio;
    return QProxyStyle::pixelMetric(metrica, opcion, widget);
  }
  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& contenido,
                         const QWidget* widget) const override {
    QSize tamano = contenido;
    if (tipo == CT_TabBarTab && widget)
      if (const auto* pestana = qstyleoption_cast<const QStyleOptionTab*>(opcion))
        if (const auto corto = cortos.constFind(pestana->text); corto != cortos.constEnd()) {
          const QFontMetrics medida = widget->fontMetrics();
          tamano.setWidth(tamano.width() -
                          (medida.size(Qt::TextShowMnemonic, pestana->text).width() -
                           medida.size(Qt::TextShowMnemonic, *corto).width()));
        }
    return QProxyStyle::sizeFromContents(tipo, opcion, tamano, widget);
  }
  void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                   const QWidget* widget) const override {
    if (elemento == CE_TabBarTab || elemento == CE_TabBarTabLabel)
      if (const auto* pestana = qstyleoption_cast<const QStyleOptionTab*>(opcion))
        if (const auto corto = cortos.constFind(pestana->text); corto != cortos.constEnd()) {
          QStyleOptionTab copia(*pestana);
          copia.text = *corto;
          QProxyStyle::drawControl(elemento, &copia, pintor, widget);
          return;
        }
    QProxyStyle::drawControl(elemento, opcion, pintor, widget);
  }
  int Propio(const QWidget* barra) const {
    return QProxyStyle::pixelMetric(PM_TabBarTabHSpace, nullptr, barra);
  }
  int espacio = -1;
  // The shortened captions: whole caption -> what the strip shows.
  QHash<QString, QString> cortos;
};

// Chooses the space around the captions. All the tabs fit the width the tab widget has,
// with the style's own space at most. The space chosen stays while it still fits: the tab
// widget widened by a page that needs no side panel keeps its tabs where they were, so a
// click aimed at a tab from one page lands on it on the next. It is chosen afresh when
// the tabs change (shown, hidden, renamed) or when the window itself is resized.
class AjustePestanas : public QObject {
 public:
  AjustePestanas(QTabWidget* pestanas, EstiloPestanas* estilo, std::function<int()> ancho,
                 bool minimo)
      : QObject(pestanas),
        pestanas_(pestanas),
        estilo_(estilo),
        ancho_(std::move(ancho)),
        minimo_(minimo) {}

  void Ajusta() {
    QTabBar* barra = pestanas_->tabBar();
    QWidget* ventana = pestanas_->window();
    QStringList firma;
    std::vector<int> textos;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) {
        firma << barra->tabText(i);
        textos.push_back(barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width());
      }
    const int visibles = static_cast<int>(textos.size());
    const bool deNuevo = firma != firma_ || ventana->size() != ventana_;
    firma_ = firma;
    ventana_ = ventana->size();
    if (visibles == 0) return;
    const int propio = std::max(estilo_->Propio(barra), kEspacioMinimo);
    const int actual = estilo_->espacio >= 0 ? estilo_->espacio : propio;
    // What the tabs take beyond their spaces: their captions and what the style adds to
    // each, measured on the strip as it is laid out while no caption is shortened (a tab's
    // width grows one to one with its space).
    int suma = 0;
    for (const int t : textos) suma += t;
    if (estilo_->cortos.isEmpty()) {
      int anchos = 0;
      for (int i = 0; i < barra->count(); ++i)
        if (barra->isTabVisible(i)) anchos += barra->tabRect(i).width();
      if (anchos > 0) extra_ = std::max(0, (anchos - suma) / visibles - actual);
    }
    const int fijo = suma + visibles * extra_;
    // The width laid out for: the one the window gives the strip, when the widget's own
    // changes with the page; the corner widgets and a few pixels for the strip's own
    // frame stay.
    int alrededor = (pestanas_->width() - pestanas_->contentsRect().width()) + 4;
    for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner})
      if (const QWidget* w = pestanas_->cornerWidget(c); w && w->isVisible())
        alrededor += w->sizeHint().width();
    const int libre =
        (ancho_ ? std::min(ancho_(), pestanas_->width()) : pestanas_->width()) - alrededor;
    // Too narrow for the captions even with the least space: the longest are shortened,
    // so that every tab stays in sight and none hides half behind the scroll arrows.
    const QFontMetrics medida = barra->fontMetrics();
    // The widget no narrower than its captions at their shortest: no tab is then cut by
    // its edge with no "…".
    if (minimo_) {
      int menor = alrededor + visibles * (extra_ + kEspacioMinimo);
      for (const QString& t : TextosCortos(firma, 0, [&medida](const QString& x) {
             return medida.size(Qt::TextShowMnemonic, x).width();
           }))
        menor += medida.size(Qt::TextShowMnemonic, t).width();
      if (menor != pestanas_->minimumWidth()) pestanas_->setMinimumWidth(menor);
    }
    const QStringList mostrados =
        TextosCortos(firma, libre - visibles * (extra_ + kEspacioMinimo), [&medida](const QString& t) {
          return medida.size(Qt::TextShowMnemonic, t).width();
        });
    QHash<QString, QString> cortos;
    for (int i = 0; i < firma.size(); ++i)
      if (mostrados[i] != firma[i]) cortos.insert(firma[i], mostrados[i]);
    // A cut caption tells its whole name when the pointer rests on its tab (a tip of the
    // tab's own stays).
    for (int i = 0; i < barra->count(); ++i) {
      const QString entero = QString(barra->tabText(i)).remove(QLatin1Char('&'));
      if (cortos.contains(barra->tabText(i))) {
        if (barra->tabToolTip(i).isEmpty()) barra->setTabToolTip(i, entero);
      } else if (barra->tabToolTip(i) == entero) {
        barra->setTabToolTip(i, QString());
      }
    }
    const bool estrecha = !cortos.isEmpty();
    barra->setUsesScrollButtons(estrecha ? false : flechas_);
    const bool cabe = fijo + visibles * actual <= libre;
    int espacio = actual;
    if (ancho_ || deNuevo || !cabe || actual > propio)
      espacio = std::clamp((libre - fijo) / visibles, kEspacioMinimo, propio);
    if (espacio == estilo_->espacio && cortos == estilo_->cortos) return;
    estilo_->espacio = espacio;
    estilo_->cortos = cortos;
    // The bar lays its tabs out again with the new space.
    QEvent cambio(QEvent::FontChange);
    QCoreApplication::sendEvent(barra, &cambio);
  }

  bool flechas_ = true;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    // A new width, or tabs shown, hidden or renamed (the bar asks its widget for a new
    // layout): the space is looked at again.
    if (objeto == pestanas_ &&
        (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest ||
         e->type() == QEvent::Show) &&
        !ajustando_) {
      ajustando_ = true;
      Ajusta();
      ajustando_ = false;
    }
    return false;
  }

 private:
  // The filter is the widget's child: it never outlives it (a guarded pointer would be
  // read as a tab widget while the widget is being destroyed).
  QTabWidget* pestanas_;
  EstiloPestanas* estilo_;
  std::function<int()> ancho_;
  bool minimo_;
  QStringList firma_;
  QSize ventana_;
  int extra_ = 0;
  bool ajustando_ = false;
};

}  // namespace

int TopeDeTextos(std::vector<int> anchos, int disponible) {
  std::sort(anchos.begin(), anchos.end());
  int resto = disponible;
  for (std::size_t i = 0; i < anchos.size(); ++i) {
    const int quedan = static_cast<int>(anchos.size() - i);
    // The shorter ones whole while the rest can have at least as much each.
    if (static_cast<long long>(anchos[i]) * quedan <= resto) {
      resto -= anchos[i];
      continue;
    }
    return std::max(0, resto / quedan);
  }
  return -1;
}

namespace {

// The first k characters of a caption (no blank at their end) and "…".
QString Comienzo(const QString& texto, qsizetype k) {
  QString r = texto.left(k);
  while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
  return r + QChar(0x2026);
}

// The caption within `tope` pixels: whole when it fits, else its longest beginning that
// fits with "…", of `minimo` characters at least.
QString Corta(const QString& texto, int tope, qsizetype minimo,
              const std::function<int(const QString&)>& ancho) {
  const int entero = ancho(texto);
  if (entero <= tope || minimo >= texto.size()) return texto;
  qsizetype k = texto.size() - 1;
  while (k > minimo && ancho(Comienzo(texto, k)) > tope) --k;
  const QString corto = Comienzo(texto, std::max<qsizetype>(k, 1));
  return ancho(corto) < entero ? corto : texto;
}

}  // namespace

QStringList TextosCortos(const QStringList& textos, int disponible,
                         const std::function<int(const QString&)>& ancho) {
  std::vector<qsizetype> minimos(static_cast<std::size_t>(textos.size()), 1);
  int mayor = 0;
  for (const QString& t : textos) mayor = std::max(mayor, ancho(t));
  auto con = [&](int tope) {
    QStringList r;
    for (qsizetype i = 0; i < textos.size(); ++i)
      r << Corta(textos[i], tope, minimos[static_cast<std::size_t>(i)], ancho);
    return r;
  };
  auto total = [&](const QStringList& l) {
    int suma = 0;
    for (const QString& t : l) suma += ancho(t);
    return suma;
  };
  QStringList r = textos;
  // Each round the widest cut at which they fit; a cut caption that shares its beginning
  // with another keeps two letters past what they share (a "." or a blank tells nothing
  // apart: "Asign…" and "Asig.…" read alike), and the others give way for it.
  for (bool otra = true; otra;) {
    int bajo = 0, alto = mayor;
    while (bajo < alto) {
      const int medio = (bajo + alto + 1) / 2;
      if (total(con(medio)) <= disponible)
        bajo = medio;
      else
        alto = medio - 1;
    }
    r = con(bajo);
    otra = false;
    for (qsizetype i = 0; i < r.size(); ++i)
      for (qsizetype j = i + 1; j < r.size(); ++j) {
        qsizetype comun = 0;
        while (comun < textos[i].size() && comun < textos[j].size() &&
               textos[i][comun] == textos[j][comun])
          ++comun;
        if (comun == 0) continue;
        for (const qsizetype k : {i, j}) {
          if (r[k] == textos[k]) continue;
          qsizetype hasta = comun, letras = 0;
          while (hasta < textos[k].size() && letras < 2)
            if (textos[k][hasta++].isLetterOrNumber()) ++letras;
          auto& minimo = minimos[static_cast<std::size_t>(k)];
          // Kept so far: the cut caption without its "…".
          if (r[k].size() - 1 < hasta && minimo < hasta) {
            minimo = hasta;
            otra = true;
          }
        }
      }
  }
  return r;
}

int AnchoDePaginas(const QTabWidget* pestanas, const std::function<bool(const QWidget*)>& cuenta) {
  if (!pestanas) return 0;
  int paginas = 0;
  for (int i = 0; i < pestanas->count(); ++i) {
    const QWidget* pagina = pestanas->widget(i);
    if (!pestanas->isTabVisible(i) || (cuenta && !cuenta(pagina))) continue;
    const QSize minimo = pagina->minimumSize();
    paginas =
        std::max(paginas, minimo.width() > 0 ? minimo.width() : pagina->minimumSizeHint().width());
  }
  // What the style draws round the pages: their frame.
  QStyleOptionTabWidgetFrame marco;
  marco.initFrom(pestanas);
  marco.lineWidth = pestanas->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pestanas);
  const int conMarco =
      pestanas->style()
          ->sizeFromContents(QStyle::CT_TabWidget, &marco, QSize(paginas, 0), pestanas)
          .width();
  return std::max(paginas, conMarco);
}

QString TextoDePestana(const QTabBar* barra, int i) {
  const QString texto = barra->tabText(i);
  if (const auto* estilo = dynamic_cast<const EstiloPestanas*>(barra->style()))
    if (const auto corto = estilo->cortos.constFind(texto); corto != estilo->cortos.constEnd())
      return *corto;
  return texto;
}

void PestanasALaVista(QTabWidget* pestanas, std::function<int()> ancho, bool anchoMinimo) {
  if (!pestanas) return;
  QTabBar* barra = pestanas->tabBar();
  // The strip shortens captions itself (never two alike): the bar draws them as given.
  barra->setElideMode(Qt::ElideNone);
  auto* estilo = new EstiloPestanas;
  estilo->setParent(barra);
  barra->setStyle(estilo);
  auto* ajuste = new AjustePestanas(pestanas, estilo, std::move(ancho), anchoMinimo);
  ajuste->flechas_ = barra->usesScrollButtons();
  pestanas->installEventFilter(ajuste);
}

}  // namespace plat
