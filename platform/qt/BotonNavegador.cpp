/*
 * Describes the navigator's buttons from one table, kBotones. Its row order gives BotonesNav, and
 * each row gives the component name suffix, the theme icon name, a fallback sign and the tip.
 * PonAspectoBotonNav applies a row's look to a given tool button, preferring the theme's icon over
 * a drawn sign. Every lookup by BotonNav goes through Def.
 */
#include "platform/qt/BotonNavegador.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// Our own icon where the desktop's theme has none: the sign drawn on a clear square (a
// picture, not a caption to translate).
QIcon IconoDeSigno(const QString& signo, const QFont& fuente) {
  // A 20-pixel transparent square with the sign centred on it, in the button's font made bold.
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  QFont f = fuente;
  f.setBold(true);
  // A sign of more than two QChars is drawn at 80% of the point size so that it fits the square.
  if (signo.size() > 2) f.setPointSizeF(f.pointSizeF() * 0.8);
  pintor.setFont(f);
  pintor.setPen(QColor(0x20, 0x40, 0x80));
  pintor.drawText(p.rect(), Qt::AlignCenter, signo);
  return QIcon(p);
}

// One row per button: what it does, what it is called, and how it looks.
struct DefBoton {
  BotonNav boton;
  const char* sufijo;  // the component name after the navigator's
  const char* tema;    // the desktop theme's icon
  const char* signo;   // shown where the theme has no such icon
  const char* pista;
};

// In the order the buttons stand.
const DefBoton kBotones[] = {
    {BotonNav::Primero, "First", "go-first", "|\xE2\x97\x80", "Primero"},
    {BotonNav::AtrasDiez, "PriorPage", "media-seek-backward", "\xE2\x97\x80\xE2\x97\x80",
     "Retroceder 10"},
    {BotonNav::Anterior, "Prior", "go-previous", "\xE2\x97\x80", "Anterior"},
    {BotonNav::Siguiente, "Next", "go-next", "\xE2\x96\xB6", "Siguiente"},
    {BotonNav::AdelanteDiez, "NextPage", "media-seek-forward", "\xE2\x96\xB6\xE2\x96\xB6",
     "Avanzar 10"},
    {BotonNav::Ultimo, "Last", "go-last", "\xE2\x96\xB6|", "\xC3\x9Altimo"},
    {BotonNav::Insertar, "Insert", "list-add", "+", "Insertar"},
    {BotonNav::Borrar, "Delete", "list-remove", "\xE2\x88\x92", "Borrar"},
    {BotonNav::Confirmar, "Post", "dialog-ok", "\xE2\x9C\x93", "Confirmar"},
    {BotonNav::Cancelar, "Cancel", "dialog-cancel", "\xE2\x9C\x97", "Cancelar"},
    {BotonNav::PonerMarca, "SaveBookmark", "bookmark-new", "\xE2\x9A\x91", "Poner marca"},
    {BotonNav::IrAMarca, "RestoreBookmark", "go-jump", "\xE2\x86\xB7\xE2\x9A\x91", "Ir a la marca"},
    {BotonNav::Buscar, "Search", "edit-find", "?", "Buscar"},
};

// Linear search of the table; a value with no row gets the first row.
const DefBoton& Def(BotonNav b) {
  for (const DefBoton& d : kBotones)
    if (d.boton == b) return d;
  return kBotones[0];
}

}  // namespace

namespace plat {

const std::vector<BotonNav>& BotonesNav() {
  // Built once on the first call, in the table's order; later calls return the same vector.
  static const std::vector<BotonNav> todos = [] {
    std::vector<BotonNav> v;
    for (const DefBoton& d : kBotones) v.push_back(d.boton);
    return v;
  }();
  return todos;
}

const char* SufijoBotonNav(BotonNav b) {
  return Def(b).sufijo;
}

void PonAspectoBotonNav(QToolButton& boton, BotonNav b) {
  const DefBoton& d = Def(b);
  // Theme names are plain ASCII, read as Latin-1. Signs and tips hold UTF-8 bytes and are read
  // with fromUtf8.
  const QString tema = QString::fromLatin1(d.tema);
  boton.setIcon(QIcon::hasThemeIcon(tema) ? QIcon::fromTheme(tema)
                                          : IconoDeSigno(QString::fromUtf8(d.signo), boton.font()));
  boton.setToolTip(QString::fromUtf8(d.pista));
  // With auto-raise, the button stays flat until the pointer is over it.
  boton.setAutoRaise(true);
}

}  // namespace plat
