// Every way out of a lookup takes what Enter takes: Tab, Enter, a click elsewhere and a
// save, with the teacher typed exactly, in lower case, or as a prefix whose entry the list
// marks, store the teacher in his own spelling; an unknown name is refused with its message
// and the box keeps the last value it took. The lines grid's Prof. cell (saved and read
// back), the quick-filter bar's Prof. box and the preference summary's Profesor box. Each box
// runs its whole table in one program session.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <map>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

enum Salida { Tab, Intro, Clic, Guarda };
enum Texto { Exacto, Minusculas, Prefijo, Desconocido };
const char* const kSalidas[] = {"Tab", "Intro", "clic en otro sitio", "guardar"};
const char* const kTextos[] = {"exacto", "en minusculas", "prefijo marcado", "desconocido"};

struct Caso {
  Salida salida;
  Texto texto;
  QString Nombre() const {
    return QString::fromLatin1(kSalidas[salida]) + QLatin1String(", ") +
           QString::fromLatin1(kTextos[texto]);
  }
};

// Every way out with every kind of text; a save with an unknown name is left out (the save
// itself goes on after the refusal, which other scenarios cover).
std::vector<Caso> Casos() {
  std::vector<Caso> r;
  for (Salida s : {Tab, Intro, Clic, Guarda})
    for (Texto t : {Exacto, Minusculas, Prefijo, Desconocido})
      if (!(s == Guarda && t == Desconocido)) r.push_back({s, t});
  return r;
}

void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  if (!QApplication::activeWindow() && !QApplication::activeModalWidget() &&
      !QApplication::activePopupWidget())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<TMainForm*>(w)) Activa(w);
  PulsaTecla(tecla, mod);
}

QString Abrev(const char* campo) {
  return plat::toQString(plat::fieldView(campo, 5)).trimmed();
}

// How many lines of the open (or just read) school the teacher gives.
int LineasDe(const QString& prof) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno && Abrev(l->PROF) == prof) ++n;
  return n;
}

// A teacher with lines whose abbreviation has letters, and a prefix of it in lower case
// that begins other abbreviations too: the list marks one of them.
bool Elegido(QString& prof, QString& prefijo) {
  QStringList abrevs;
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id == i) abrevs << Abrev(Profesores[i].ABREV);
  for (const QString& a : abrevs) {
    if (a.toLower() == a || a.size() < 3 || LineasDe(a) == 0) continue;
    const QString p = a.left(a.size() - 1).toLower();
    int empiezan = 0;
    for (const QString& o : abrevs) empiezan += o.toLower().startsWith(p);
    if (empiezan > 1) {
      prof = a;
      prefijo = p;
      return true;
    }
  }
  return false;
}

// The entry the open list marks (what Enter would take).
QString Marcada(QLineEdit* caja) {
  if (!caja || !caja->completer()) return {};
  const QModelIndex i = caja->completer()->popup()->currentIndex();
  return i.isValid() ? i.sibling(i.row(), caja->completer()->completionColumn())
                           .data()
                           .toString()
                           .trimmed()
                     : QString();
}

QString Tecleado(Texto t, const QString& prof, const QString& prefijo) {
  switch (t) {
    case Exacto:
      return prof;
    case Minusculas:
      return prof.toLower();
    case Prefijo:
      return prefijo;
    case Desconocido:
      return QStringLiteral("zq9");
  }
  return {};
}

// The message the next box shows, once it has shown and gone.
bool EsperaAviso(const QString& dicho) {
  return Espera([&dicho] { return !dicho.isEmpty(); }, 5000) &&
         Espera([] { return !QApplication::activeModalWidget(); }, 5000);
}

void ClicComoUsuario(QWidget* w, QPoint punto) {
  QWidget* ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(ventana, punto));
  QApplication::processEvents();
}

bool ListaAbierta(QLineEdit* caja) {
  return caja && caja->completer() && caja->completer()->popup()->isVisible();
}

// The user leaves the box the way the case says; otro is what a click lands on.
void Sale(Programa& p, Salida s, QWidget* otro, QPoint punto) {
  switch (s) {
    case Tab:
      Pulsa(Qt::Key_Tab);
      break;
    case Intro:
      Pulsa(Qt::Key_Return);
      break;
    case Clic:
      ClicComoUsuario(otro, punto);
      break;
    case Guarda: {
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      break;
    }
  }
  QApplication::processEvents();
}

}  // namespace

class SalidaDeListasTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // The Prof. cell of "Asignaturas": each case on a line of its own, saved and read back.
  void celdaProf() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString prof, prefijo;
    std::map<int, QString> esperado;  // line id -> its teacher after the case
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(Elegido(prof, prefijo));
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const std::vector<Caso> casos = Casos();
      // Lines that are not the chosen teacher's, one per case.
      std::vector<int> ids;
      for (int f = 0; f < g->model()->rowCount() && ids.size() < casos.size(); ++f)
        if (Celda(g, f, QStringLiteral("PROF")).trimmed() != prof) ids.push_back(IdDeFila(g, f));
      QCOMPARE(ids.size(), casos.size());
      auto fila = [g](int id) {
        for (int f = 0; f < g->model()->rowCount(); ++f)
          if (IdDeFila(g, f) == id) return f;
        return -1;
      };
      for (std::size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        const QString nombre = c.Nombre();
        const int id = ids[k];
        const int f = fila(id);
        QVERIFY2(f >= 0, qPrintable(nombre));
        const QString antes = Celda(g, f, QStringLiteral("PROF")).trimmed();
        ClicCelda(g, f, "PROF");
        Pulsa(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor && editor->parentWidget() == g->viewport(), qPrintable(nombre));
        editor->selectAll();
        EscribeTeclas(Tecleado(c.texto, prof, prefijo));
        QVERIFY2(c.texto == Desconocido || ListaAbierta(editor), qPrintable(nombre));
        const QString marcada = Marcada(editor);
        QVERIFY2(c.texto != Prefijo || marcada.toLower().startsWith(prefijo),
                 qPrintable(nombre + QLatin1String(": ") + marcada));
        QString dicho;
        if (c.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
        // A click on another line's number.
        const int otra = f == 0 ? 1 : 0;
        const QModelIndex i = g->model()->index(otra, Columna(g, QStringLiteral("N")));
        Sale(p, c.salida, g->viewport(), g->visualRect(i).center());
        if (c.texto == Desconocido) {
          QVERIFY2(EsperaAviso(dicho), qPrintable(nombre));
          QCOMPARE(dicho, QStringLiteral("'zq9': Profesor desconocido."));
          Pulsa(Qt::Key_Escape);
          QVERIFY2(Espera([g] { return QApplication::focusWidget() == g; }, 5000),
                   qPrintable(nombre));
        }
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(nombre));
        const QString ahora = Celda(g, fila(id), QStringLiteral("PROF")).trimmed();
        const QString queda = c.texto == Desconocido ? antes : c.texto == Prefijo ? marcada : prof;
        QVERIFY2(ahora == queda, qPrintable(nombre + QLatin1String(": ") + ahora));
        esperado[id] = queda;
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const auto& [id, queda] : esperado) {
      const TLineaAsig* l = LineaAsig(id);
      QVERIFY(l);
      QCOMPARE(Abrev(l->PROF), queda);
    }
  }

  // "Pr/Gr/As": a room typed in lower case into the line's Aula box and ended with Tab is
  // the room as it is spelt, in the box, the line and the saved school.
  void cruceAula() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = Ninguno;
    QString aula;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      linea = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(linea != Ninguno);
      const QString antes = Abrev(LineaAsig(linea)->AULA[0]);
      for (int i = 0; i < NumAulas && aula.isEmpty(); ++i)
        if (const QString a = Abrev(Aulas[i].ABREV);
            Aulas[i].id == i && a != antes && a.toLower() != a && !a.contains(QLatin1Char('*')))
          aula = a;
      QVERIFY(!aula.isEmpty());
      QComboBox* caja = t->wwDBLookupComboDlgAulas2;
      Activa(caja);
      QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
      caja->lineEdit()->selectAll();
      EscribeTeclas(aula.toLower());
      Pulsa(Qt::Key_Tab);
      QVERIFY(!QApplication::activePopupWidget());
      QCOMPARE(caja->currentText().trimmed(), aula);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Abrev(LineaAsig(linea)->AULA[0]), aula);
  }

  // The quick-filter bar's Prof. box and the preference summary's Profesor box: the box
  // takes the teacher as he is spelt; an unknown name gives back the last one taken.
  void filtros_data() {
    QTest::addColumn<QString>("caja");
    QTest::newRow("Filtro, Prof") << "CBProfFiltro";
    QTest::newRow("Resumen de pref., Profesor") << "wwDBLookupComboDlgProfes1";
  }
  void filtros() {
    QFETCH(QString, caja);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QString prof, prefijo;
    QVERIFY(Elegido(prof, prefijo));
    const bool resumen = caja.startsWith(QLatin1String("ww"));
    ClicPestana(d->PageControl, resumen ? d->TabResPref : d->TabAsig);
    auto* c = d->findChild<CajaBusqueda*>(caja);
    QVERIFY(c && c->isVisible() && c->isEnabled());
    QString tomado = c->currentText();
    for (const Caso& k : Casos()) {
      const QString nombre = k.Nombre();
      Activa(c);
      QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
      QVERIFY2(c->lineEdit()->hasFocus(), qPrintable(nombre));
      c->lineEdit()->selectAll();
      EscribeTeclas(Tecleado(k.texto, prof, prefijo));
      QVERIFY2(k.texto == Desconocido || ListaAbierta(c->lineEdit()), qPrintable(nombre));
      const QString marcada = Marcada(c->lineEdit());
      QVERIFY2(k.texto != Prefijo || marcada.toLower().startsWith(prefijo),
               qPrintable(nombre + QLatin1String(": ") + marcada));
      // Unknown, the list has nothing to show.
      QString dicho;
      if (k.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
      QWidget* otro = resumen ? static_cast<QWidget*>(d->findChild<QComboBox*>(
                                    QStringLiteral("wwDBLookupComboDlgGrupos1"))
                                                            ->lineEdit())
                              : d->DBGridAsig->viewport();
      QPoint punto = otro->rect().center();
      if (!resumen) {
        RejillaDatos* g = d->DBGridAsig;
        punto = g->visualRect(g->model()->index(0, Columna(g, QStringLiteral("N")))).center();
      }
      Sale(p, k.salida, otro, punto);
      if (k.texto == Desconocido) {
        QVERIFY2(EsperaAviso(dicho), qPrintable(nombre));
        QCOMPARE(dicho, QStringLiteral("'zq9': Profesor desconocido."));
      } else {
        tomado = k.texto == Prefijo ? marcada : prof;
      }
      QVERIFY2(!QApplication::activePopupWidget(), qPrintable(nombre));
      QVERIFY2(c->currentText() == tomado, qPrintable(nombre + QLatin1String(": ") + c->currentText()));
      if (!resumen && k.texto != Desconocido) {
        // The grid shows the teacher's lines.
        RejillaDatos* g = d->DBGridAsig;
        for (int f = 0; f < g->model()->rowCount(); ++f)
          QVERIFY2(Celda(g, f, QStringLiteral("PROF")).trimmed() == tomado, qPrintable(nombre));
      }
    }
    RespondeSiempre respuestas;
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(SalidaDeListasTest)
#include "SalidaDeListasTest.moc"
