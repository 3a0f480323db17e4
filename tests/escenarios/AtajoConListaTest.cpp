// A key that runs a command while a lookup list is open leaves the list as Enter does: a
// prefix typed into the box, its entry marked, then a menu's Alt+letter ("&Archivos"), a
// button's mnemonic or Ctrl+S ("Suprimir línea"): the box takes the marked entry before the
// command acts, no message refuses the prefix, and the menu opens over no list; where the
// key runs nothing, the list stays as it was. The lines
// grid's cells, a record's lines, the "Pr/Gr/As" panel, the quick-filter bar, the preference
// summary, the session panel's and the session editor's "Reasignar a:", "Buscar sesion";
// what reaches the school is saved and read back.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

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
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

enum Caja { CeldaAsig, CeldaFicha, Cruce, Filtro, Resumen, Panel, Editor, Buscar };
enum Atajo { Menu, Boton, Suprimir };

QString Abrev(const char* campo) {
  return plat::toQString(plat::fieldView(campo, 5)).trimmed();
}

QString AbrevDe(const TEntidad* t, int32_t i) {
  return t && EsIndiceValido(i, MaxEntidades(t)) ? Abrev(t[i].ABREV) : QStringLiteral("-");
}

// A lower-case prefix that begins several abbreviations of the kind (letters and digits).
QString Prefijo(const TEntidad* t) {
  for (int32_t i = 0; i < NumEntidades(t); ++i) {
    const QString a = AbrevDe(t, i);
    if (t[i].id != i || a.size() < 3 || !a.at(0).isLetter()) continue;
    const QString p = a.left(a.size() - 1).toLower();
    int empiezan = 0;
    for (int32_t o = 0; o < NumEntidades(t); ++o)
      empiezan += t[o].id == o && AbrevDe(t, o).toLower().startsWith(p);
    if (empiezan > 1) return p;
  }
  return {};
}

QLineEdit* LineaDe(QWidget* caja) {
  if (auto* c = qobject_cast<QComboBox*>(caja)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(caja);
}

bool ListaAbierta(QLineEdit* caja) {
  return caja && caja->completer() && caja->completer()->popup()->isVisible();
}

QString Marcada(QLineEdit* caja) {
  QCompleter* l = caja ? caja->completer() : nullptr;
  const QModelIndex i = l ? l->popup()->currentIndex() : QModelIndex();
  return i.isValid() ? i.siblingAtColumn(l->completionColumn()).data().toString().trimmed()
                     : QString();
}

// Whether a lookup list of the program is still open anywhere.
bool AlgunaListaAbierta() {
  QWidget* p = QApplication::activePopupWidget();
  return p && p->objectName() == QLatin1String("ListaBusqueda");
}

// The row of the grid that shows the line, -1 when none.
int FilaDeId(QTableView* g, int id) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == id) return f;
  return -1;
}

const TLineaAsig* LineaDeId(int id) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id == id) return l;
  return nullptr;
}

}  // namespace

class AtajoConListaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void atajoTomaLaMarcada_data() {
    QTest::addColumn<int>("caja");
    QTest::addColumn<int>("atajo");
    QTest::newRow("Asignaturas, Prof., menu") << int(CeldaAsig) << int(Menu);
    QTest::newRow("Asignaturas, Prof., Ctrl+S") << int(CeldaAsig) << int(Suprimir);
    QTest::newRow("Profes., lineas, Grupo, menu") << int(CeldaFicha) << int(Menu);
    QTest::newRow("Profes., lineas, Grupo, Ctrl+S") << int(CeldaFicha) << int(Suprimir);
    QTest::newRow("Pr/Gr/As, Aula, menu") << int(Cruce) << int(Menu);
    QTest::newRow("Pr/Gr/As, Aula, Nueva Asig.") << int(Cruce) << int(Boton);
    // Ctrl+S runs nothing from the cross table's panel, the preference summary or the
    // session panel: the list stays as it was, and Enter then takes its mark.
    QTest::newRow("Pr/Gr/As, Aula, Ctrl+S") << int(Cruce) << int(Suprimir);
    QTest::newRow("Filtro, Prof, menu") << int(Filtro) << int(Menu);
    QTest::newRow("Filtro, Prof, Ctrl+S") << int(Filtro) << int(Suprimir);
    QTest::newRow("Resumen de pref., Profesor, menu") << int(Resumen) << int(Menu);
    QTest::newRow("Resumen de pref., Profesor, Ctrl+S") << int(Resumen) << int(Suprimir);
    QTest::newRow("panel, Reasignar a, menu") << int(Panel) << int(Menu);
    QTest::newRow("panel, Reasignar a, Copiar") << int(Panel) << int(Boton);
    QTest::newRow("panel, Reasignar a, Ctrl+S") << int(Panel) << int(Suprimir);
    QTest::newRow("editor, Reasignar a, Cerrar") << int(Editor) << int(Boton);
    // "Buscar sesion" is a dialog with no mnemonic: neither key runs anything there.
    QTest::newRow("Buscar sesion, Prof, Alt+A") << int(Buscar) << int(Menu);
    QTest::newRow("Buscar sesion, Prof, Ctrl+S") << int(Buscar) << int(Suprimir);
  }
  void atajoTomaLaMarcada() {
    QFETCH(int, caja);
    QFETCH(int, atajo);
    const Caja c = static_cast<Caja>(caja);
    const Atajo a = static_cast<Atajo>(atajo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1, pieza = -1;  // the line or session whose field the box writes
    const char* campo = c == CeldaFicha ? "GRUP" : c == Cruce ? "AULA0" : "PROF";
    QString marcada;
    {
      Programa p;
      TMarcoDatos* d = nullptr;
      TMarcoSoluc* w = nullptr;
      if (c == Cruce)
        d = AbreCruce(p, archivo);
      else if (c == Panel || c == Editor || c == Buscar)
        w = AbreSinColocar(p, archivo);
      else
        d = p.Abre(archivo);
      QVERIFY(d || w);
      const QString prefijo = Prefijo(c == CeldaFicha ? Grupos : c == Cruce ? Aulas : Profesores);
      QVERIFY(!prefijo.isEmpty());

      // Where the prefix is typed.
      QPointer<QWidget> box;
      RejillaDatos* g = nullptr;
      QAbstractButton* boton = nullptr;
      int atajoBoton = 0;
      switch (c) {
        case CeldaAsig:
        case CeldaFicha: {
          ClicPestana(d->PageControl, c == CeldaAsig ? d->TabAsig : d->TabProfes);
          g = c == CeldaAsig ? d->DBGridAsig : d->DBGridAsigProf;
          QVERIFY(g->model()->rowCount() > 0);
          id = IdDeFila(g, 0);
          ClicCelda(g, 0, campo);
          PulsaTecla(Qt::Key_F2);
          box = QApplication::focusWidget();
          QVERIFY(qobject_cast<QLineEdit*>(box.data()));
          LineaDe(box)->selectAll();
          break;
        }
        case Cruce: {
          TPestanaPGA* t = d->PestanaPGA;
          int r = 0, k = 0, vacia = 0;
          QVERIFY(Celdas(t->Tabla, r, k, vacia));
          PulsaCruce(t, r, k);
          const int32_t linea = t->Tabla.AsigDeCelda(r, k);
          QVERIFY(linea != Ninguno);
          id = LineaAsig(linea)->id;
          box = t->wwDBLookupComboDlgAulas2;
          boton = t->BNuevaAsig;
          atajoBoton = Qt::Key_N;
          break;
        }
        case Filtro:
          ClicPestana(d->PageControl, d->TabAsig);
          box = d->CBProfFiltro;
          break;
        case Resumen:
          ClicPestana(d->PageControl, d->TabResPref);
          box = d->findChild<QComboBox*>(QStringLiteral("wwDBLookupComboDlgProfes1"));
          break;
        case Panel: {
          QTableView* v = w->VistaInforme("sincolocar");
          QVERIFY(v && v->model()->rowCount() > 0);
          Activa(v);
          QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                            v->visualRect(v->model()->index(0, 1)).center());
          QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
          pieza = FormInfoSesion->PiezaMostrada();
          QVERIFY(pieza >= 0);
          box = FormInfoSesion->wwDBLookupComboDlgLibProf;
          boton = FormInfoSesion->BCopiar;
          atajoBoton = Qt::Key_C;
          break;
        }
        case Editor:
        case Buscar:
          break;
      }

      // The prefix typed, its entry marked; the key; what the box then holds.
      QString fallo, textoCaja;
      QStringList avisos;
      bool listaTrasTecla = true, menu = false, dialogo = false;
      // Where the key runs nothing the list stays as it was, and Enter then takes its mark.
      const bool sinOrden =
          c == Buscar || (a == Suprimir && (c == Cruce || c == Resumen || c == Panel));
      auto teclea = [&](QPointer<QWidget> b, QAbstractButton* bot, int letra) {
        if (qobject_cast<QComboBox*>(b)) {
          Activa(b);
          QTest::mouseClick(LineaDe(b), Qt::LeftButton);
          LineaDe(b)->selectAll();
        }
        EscribeTeclas(prefijo);
        if (!ListaAbierta(LineaDe(b))) {
          fallo = QStringLiteral("la lista no se abre");
          return;
        }
        marcada = Marcada(LineaDe(b));
        if (!marcada.toLower().startsWith(prefijo)) fallo = QStringLiteral("marcada ") + marcada;
        RespondeSiempre respuestas;
        QPointer<QWidget> ventana = b->window();
        if (a == Menu)
          PulsaTecla(Qt::Key_A, Qt::AltModifier);
        else if (a == Boton)
          PulsaTecla(letra, Qt::AltModifier);
        else
          PulsaTecla(Qt::Key_S, Qt::ControlModifier);
        // A button's mnemonic clicks it once the button has shown itself pressed.
        if (bot)
          Espera(
              [&] {
                if (c == Editor) return !ventana || !ventana->isVisible();
                if (c == Panel)
                  return AbrevDe(Profesores, Sesiones[pieza].ProfesorReasignado) ==
                         LineaDe(b)->text();
                return LineaDe(b)->text().isEmpty();  // "Nueva Asig." empties the line's boxes
              },
              10000);
        avisos = respuestas.Textos();
        listaTrasTecla = AlgunaListaAbierta();
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        if (b && c != Editor && LineaDe(b)) textoCaja = LineaDe(b)->text();
        if (sinOrden && b) {
          if (!listaTrasTecla || menu) {
            fallo = QStringLiteral("la tecla hace algo");
          } else if (textoCaja != prefijo) {
            fallo = QStringLiteral("la caja tiene ") + textoCaja;
          } else {
            PulsaTecla(Qt::Key_Return);
            textoCaja = LineaDe(b)->text();
            listaTrasTecla = AlgunaListaAbierta();
          }
        }
      };
      if (c == Editor) {
        pieza = -1;
        for (int i = 0; i <= UltimaSesion && pieza < 0; ++i)
          if (Sesiones[i].Posicion < 0 && Sesiones[i].NumPieza == 0 && TieneLineaReal(Sesiones[i]))
            pieza = i;
        QVERIFY(pieza >= 0);
        QVERIFY(EditaSinColocar(w, pieza, [&](TFormEditarSesion1* e) {
          QPointer<TFormEditarSesion1> editor(e);
          teclea(e->wwDBLookupComboDlgProf, e->BCerrar, Qt::Key_C);
          dialogo = editor && editor->isVisible();
        }));
      } else if (c == Buscar) {
        AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* b) {
          Activa(b);
          teclea(b->wwDBLookupComboDlgProfes, nullptr, 0);
          dialogo = b->isVisible();
          QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")),
                            Qt::LeftButton);
        });
        QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      } else {
        teclea(box, boton, atajoBoton);
      }
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
      QVERIFY(!listaTrasTecla);
      QVERIFY(!AlgunaListaAbierta());
      if (a == Menu && c != Buscar) {
        // The menu, over no list; closed again.
        QVERIFY(menu);
        for (int k = 0; k < 2 && QApplication::activePopupWidget(); ++k) PulsaTecla(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
      }

      // The marked entry taken where the box writes it.
      switch (c) {
        case CeldaAsig:
        case CeldaFicha: {
          if (FilaDeId(g, id) < 0) {
            // "Suprimir línea" took the line away with the entry: it comes back with it.
            PulsaTecla(Qt::Key_R, Qt::ControlModifier);
          }
          const int f = FilaDeId(g, id);
          QVERIFY(f >= 0);
          QCOMPARE(Celda(g, f, QString::fromLatin1(campo)).trimmed(), marcada);
          break;
        }
        case Cruce: {
          const TLineaAsig* l = LineaDeId(id);
          QVERIFY(l);
          QCOMPARE(Abrev(l->AULA[0]), marcada);
          break;
        }
        case Filtro: {
          QCOMPARE(textoCaja, marcada);
          // The grid shows the entry's lines.
          RejillaDatos* lineas = d->DBGridAsig;
          QVERIFY(lineas->model()->rowCount() > 0);
          for (int f = 0; f < lineas->model()->rowCount(); ++f)
            QCOMPARE(Celda(lineas, f, QStringLiteral("PROF")).trimmed(), marcada);
          break;
        }
        case Resumen:
          QCOMPARE(textoCaja, marcada);
          break;
        case Panel:
          QCOMPARE(textoCaja, marcada);
          if (a == Boton)
            QCOMPARE(AbrevDe(Profesores, Sesiones[pieza].ProfesorReasignado), marcada);
          break;
        case Buscar:
          QVERIFY(dialogo);
          QCOMPARE(textoCaja, marcada);
          break;
        case Editor:
          QVERIFY(!dialogo);
          QCOMPARE(AbrevDe(Profesores, Sesiones[pieza].ProfesorReasignado), marcada);
          break;
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    if (c == CeldaAsig || c == CeldaFicha || c == Cruce) {
      const TLineaAsig* l = LineaDeId(id);
      QVERIFY(l);
      QCOMPARE(Abrev(c == CeldaAsig ? l->PROF : c == CeldaFicha ? l->GRUP : l->AULA[0]), marcada);
    }
    if ((c == Panel && a == Boton) || c == Editor)
      QCOMPARE(AbrevDe(Profesores, Sesiones[pieza].ProfesorReasignado), marcada);
  }
};

ESCENARIO_MAIN(AtajoConListaTest)
#include "AtajoConListaTest.moc"
