#include "shell/forms/Traduce.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "shell/Idioma.h"

namespace {

constexpr const char* kTextoBase = "tavimeroTextoBase";

// Qt's own children, and components whose caption is set at run time (the recent
// files of the Historia menus).
bool EsInterno(const QObject* o) {
  return o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")) ||
         o->property("tavimeroSinTraducir").toBool();
}

bool EsGrupoRadio(const QGroupBox* g) {
  for (QObject* c : g->children())
    if (qobject_cast<QRadioButton*>(c)) return true;
  return false;
}

void Recorre(QObject* o, const std::function<void(const TTraducible&)>& visita) {
  for (QObject* hijo : o->children()) {
    if (auto* w = qobject_cast<QWidget*>(hijo); w && EsVentanaAnidada(w)) continue;
    if (!EsInterno(hijo)) {
      const QString nombre = hijo->objectName();
      if (auto* a = qobject_cast<QAction*>(hijo)) {
        if (!a->isSeparator())
          visita({nombre, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); }});
      } else if (auto* l = qobject_cast<QLabel*>(hijo)) {
        // A label whose window adds a value to a base text ("Combinaciones: " and the
        // count) is translated in its base; the window rebuilds the caption from it.
        if (l->property(kTextoBase).isValid())
          visita({nombre, [l] { return l->property(kTextoBase).toString(); },
                  [l](const QString& t) { l->setProperty(kTextoBase, t); }});
        // A picture label has no caption to replace.
        else if (l->pixmap().isNull())
          visita({nombre, [l] { return l->text(); }, [l](const QString& t) { l->setText(t); }});
      } else if (auto* b = qobject_cast<QAbstractButton*>(hijo)) {
        if (!qobject_cast<QToolButton*>(b))
          visita({nombre, [b] { return b->text(); }, [b](const QString& t) { b->setText(t); }});
      } else if (auto* g = qobject_cast<QGroupBox*>(hijo)) {
        if (EsGrupoRadio(g))
          visita({nombre, [g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); }});
      } else if (auto* m = qobject_cast<QMenu*>(hijo)) {
        // A sub-menu's own item carries the menu's name.
        QAction* a = m->menuAction();
        visita({nombre, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); }});
      }
      if (auto* tabs = qobject_cast<QTabWidget*>(hijo)) {
        for (int i = 0; i < tabs->count(); ++i) {
          QWidget* pagina = tabs->widget(i);
          if (!pagina || EsInterno(pagina) || EsVentanaAnidada(pagina)) continue;
          visita(
              {pagina->objectName(),
               [tabs, pagina] { return tabs->tabText(tabs->indexOf(pagina)); },
               [tabs, pagina](const QString& t) { tabs->setTabText(tabs->indexOf(pagina), t); }});
        }
      }
    }
    Recorre(hijo, visita);
  }
}

}  // namespace

bool EsVentanaAnidada(const QWidget* w) {
  if (qobject_cast<const QMenu*>(w)) return false;
  if (qobject_cast<const QDialog*>(w) || qobject_cast<const QMainWindow*>(w)) return true;
  if (w->property("tavimeroVentana").toBool()) return true;
  // A window's name is "Form" or "Marco" followed by its own (FormPref, MarcoSoluc).
  const QString n = w->objectName();
  auto ventana = [&n](QLatin1String prefijo) {
    return n.size() > prefijo.size() && n.startsWith(prefijo) && n.at(prefijo.size()).isUpper();
  };
  return ventana(QLatin1String("Form")) || ventana(QLatin1String("Marco"));
}

void RecorreTraducibles(QWidget* ventana, const std::function<void(const TTraducible&)>& visita) {
  if (!ventana) return;
  // A caption the window sets itself (the main window's data file) has no key.
  // A caption built at run time from a base text: the base is the translatable one.
  if (ventana->property("tavimeroTituloBase").isValid())
    visita({ventana->objectName(),
            [ventana] { return ventana->property("tavimeroTituloBase").toString(); },
            [ventana](const QString& t) {
              ventana->setProperty("tavimeroTituloBase", t);
              ventana->setWindowTitle(t);
            }});
  else if (!ventana->property("tavimeroTituloEnCodigo").toBool())
    visita({ventana->objectName(), [ventana] { return ventana->windowTitle(); },
            [ventana](const QString& t) { ventana->setWindowTitle(t); }});
  Recorre(ventana, visita);
}

void TraduceFormCon(QWidget* ventana, const plat::ProfileFile& ini) {
  if (!ventana || ventana->objectName().isEmpty()) return;
  const std::string seccion = SeccionVentana(plat::fromQString(ventana->objectName()));
  RecorreTraducibles(ventana, [&](const TTraducible& t) {
    if (auto texto = TraduccionDe(ini, seccion, plat::fromQString(t.clave))) {
      // A caption of two lines is held in the file with "\n" for its line break.
      QString caption = plat::toQString(*texto);
      caption.replace(QLatin1String("\\n"), QLatin1String("\n"));
      t.pon(caption);
    }
  });
}

void TraduceForm(QWidget* ventana) {
  if (!ventana || ventana->objectName().isEmpty()) return;
  const plat::ProfileFile ini(RutaIdioma("IDI"));
  TraduceFormCon(ventana, ini);
}
