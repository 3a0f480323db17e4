#include "shell/forms/Traduce.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <set>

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
          visita({nombre, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); }, a});
      } else if (auto* l = qobject_cast<QLabel*>(hijo)) {
        // A label whose window adds a value to a base text ("Combinaciones: " and the
        // count) is translated in its base; the window rebuilds the caption from it.
        if (l->property(kTextoBase).isValid())
          visita({nombre, [l] { return l->property(kTextoBase).toString(); },
                  [l](const QString& t) { l->setProperty(kTextoBase, t); }, l});
        // A picture label has no caption to replace.
        else if (l->pixmap().isNull())
          visita({nombre, [l] { return l->text(); }, [l](const QString& t) { l->setText(t); }, l});
      } else if (auto* b = qobject_cast<QAbstractButton*>(hijo)) {
        // A tool button that runs an action shows the action's caption, translated with
        // the action; one that shows only a picture has no caption.
        auto* herramienta = qobject_cast<QToolButton*>(b);
        if (!herramienta || (!herramienta->defaultAction() && !b->text().isEmpty()))
          visita({nombre, [b] { return b->text(); }, [b](const QString& t) { b->setText(t); }, b});
      } else if (auto* g = qobject_cast<QGroupBox*>(hijo)) {
        if (EsGrupoRadio(g) || !g->title().isEmpty())
          visita(
              {nombre, [g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); }, g});
      } else if (auto* m = qobject_cast<QMenu*>(hijo)) {
        // A sub-menu's own item carries the menu's name.
        QAction* a = m->menuAction();
        visita({nombre, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); }, a});
      }
      if (auto* tabs = qobject_cast<QTabWidget*>(hijo)) {
        for (int i = 0; i < tabs->count(); ++i) {
          QWidget* pagina = tabs->widget(i);
          if (!pagina || EsInterno(pagina) || EsVentanaAnidada(pagina)) continue;
          visita({pagina->objectName(),
                  [tabs, pagina] { return tabs->tabText(tabs->indexOf(pagina)); },
                  [tabs, pagina](const QString& t) { tabs->setTabText(tabs->indexOf(pagina), t); },
                  pagina});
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
            },
            ventana});
  else if (!ventana->property("tavimeroTituloEnCodigo").toBool())
    visita({ventana->objectName(), [ventana] { return ventana->windowTitle(); },
            [ventana](const QString& t) { ventana->setWindowTitle(t); }, ventana});
  Recorre(ventana, visita);
}

namespace {

// The caption an object shows, empty for none (a picture, a separator, a tool button
// that shows its action's caption).
QString TituloDe(const QObject* o) {
  if (auto* a = qobject_cast<const QAction*>(o)) return a->isSeparator() ? QString() : a->text();
  if (auto* l = qobject_cast<const QLabel*>(o)) {
    if (l->property(kTextoBase).isValid()) return l->property(kTextoBase).toString();
    return l->pixmap().isNull() ? l->text() : QString();
  }
  if (auto* t = qobject_cast<const QToolButton*>(o); t && t->defaultAction()) return {};
  if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
  return {};
}

// Qt's own composite widgets: their buttons carry Qt's texts, translated by Qt.
bool EsCompuestoQt(const QObject* o) {
  return qobject_cast<const QDialogButtonBox*>(o) || qobject_cast<const QCalendarWidget*>(o);
}

void BuscaSinTraduccion(QObject* o, const std::set<const QObject*>& vistos, QStringList& r) {
  for (QObject* hijo : o->children()) {
    if (auto* w = qobject_cast<QWidget*>(hijo); w && EsVentanaAnidada(w)) continue;
    if (EsCompuestoQt(hijo) || hijo->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (hijo->property("tavimeroSinTraducir").toBool()) continue;
    const QString titulo = TituloDe(hijo);
    if (!titulo.isEmpty() && !vistos.count(hijo))
      r << QStringLiteral("%1 \"%2\": \"%3\"")
               .arg(QString::fromLatin1(hijo->metaObject()->className()), hijo->objectName(),
                    titulo);
    if (auto* tabs = qobject_cast<QTabWidget*>(hijo))
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget* pagina = tabs->widget(i);
        if (pagina && !tabs->tabText(i).isEmpty() && !vistos.count(pagina) &&
            !EsVentanaAnidada(pagina) && !pagina->property("tavimeroSinTraducir").toBool())
          r << QStringLiteral("tab \"%1\": \"%2\"").arg(pagina->objectName(), tabs->tabText(i));
      }
    BuscaSinTraduccion(hijo, vistos, r);
  }
}

}  // namespace

QStringList TitulosSinTraduccion(QWidget* ventana) {
  QStringList r;
  if (!ventana) return r;
  std::set<const QObject*> vistos;
  RecorreTraducibles(ventana, [&](const TTraducible& t) {
    if (t.objeto) vistos.insert(t.objeto);
  });
  BuscaSinTraduccion(ventana, vistos, r);
  return r;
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
