// Every lookup box of the program offers the same list, and a value picked there stays
// picked whatever way the user took, with the list scrolled or not: typed into the box,
// typed into the opened list and ended with Enter or Tab, the arrows, the wheel and a click,
// or the list left with Escape (the box keeps what it had). After the pick the program goes
// on answering: a click on another cell of the timetable, the panel's "&Poner" and the
// editor opened again fill the lists anew (they once hung the program once a list had been
// scrolled). A guard fails the test when a step does not come back. What was picked is
// saved and read back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/Vigia.h"

using namespace escenario;
using testing_support::Vigia;

namespace {

// How the user picks an entry.
enum Manera {
  RuedaYEscape,    // the arrow clicked, the wheel turned five notches, Escape
  TecleadaEnCaja,  // the abbreviation typed into the box, Tab
  EnListaIntro,    // the list opened, the abbreviation typed into it, Enter
  EnListaTab,      // the same, Tab
  Flechas,         // the list opened, Down twenty times, Enter
  RuedaYRaton,     // the list opened by its arrow, the wheel turned, a click on an entry
  NumManeras
};

const char* const kManeras[] = {"rueda y Escape",    "tecleada en la caja", "en la lista e Intro",
                                "en la lista y Tab", "flechas e Intro",     "rueda y raton"};

// A key into the open list, or else into the focused widget, as the user presses it. A key
// pressed while the desktop has not yet given the program's window its activation back
// reaches the window once it has (a user on a busy desktop types ahead); none is dropped.
void Tecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
  QWidget* destino = nullptr;
  const bool hay = QTest::qWaitFor(
      [&] {
        destino = QApplication::activePopupWidget();
        if (!destino) destino = QApplication::focusWidget();
        return destino != nullptr;
      },
      5000);
  if (!hay) {
    QTest::qFail("la tecla no llega a ninguna ventana", __FILE__, __LINE__);
    return;
  }
  QTest::sendKeyEvent(QTest::Click, destino, static_cast<Qt::Key>(tecla), texto, mod);
  QApplication::processEvents();
}

// Letters and digits typed one key at a time (a capital with Shift).
void Escribe(const QString& texto) {
  for (const QChar c : texto)
    Tecla(TeclaDe(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

bool Tecleable(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
  return true;
}

// The entries of a box's list (their first column), in order.
QStringList Entradas(QComboBox* c) {
  QStringList r;
  const QAbstractItemModel* m = c->completer() ? c->completer()->model() : nullptr;
  for (int f = 0; m && f < m->rowCount(); ++f) r << m->index(f, 0).data().toString().trimmed();
  return r;
}

// An entry far down the list (past what the list shows at once) that keys type and whose
// abbreviation begins no other entry; empty when none.
QString Lejana(QComboBox* c, const QString& salvo) {
  const QStringList e = Entradas(c);
  for (int f = static_cast<int>(e.size()) - 1; f >= 10; --f) {
    const QString& a = e[f];
    if (!Tecleable(a) || a == salvo) continue;
    int empiezan = 0;
    for (const QString& o : e) empiezan += o.startsWith(a);
    if (empiezan == 1) return a;
  }
  return {};
}

QAbstractItemView* Lista(QComboBox* c) {
  return c->completer() ? c->completer()->popup() : nullptr;
}

// A click into the box's text: the focus goes there. (A dialog just opened on the offscreen
// platform may leave the focus behind in the window that opened it until the box is clicked
// again; the desktop gives it with the click.)
void EntraEn(QComboBox* c) {
  Activa(c);
  QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
  if (QApplication::focusWidget() != c && QApplication::focusWidget() != c->lineEdit())
    c->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

// The box's arrow clicked, as the user opens its list.
void ClicFlecha(QComboBox* c) {
  Activa(c);
  QStyleOptionComboBox o;
  o.initFrom(c);
  o.editable = true;
  o.subControls = QStyle::SC_All;
  const QRect flecha =
      c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
  QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, flecha.center());
  QApplication::processEvents();
}

void Rueda(QAbstractItemView* lista, int muescas) {
  const QPointF punto(10, 10);
  for (int k = 0; k < muescas; ++k) {
    QWheelEvent rueda(punto, lista->viewport()->mapToGlobal(punto), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista->viewport(), &rueda);
  }
  QApplication::processEvents();
}

// Picks an entry of the box's list as `manera` says; what the box should then hold, and
// in *por why not when the list did not behave.
QString Elige(QComboBox* c, Manera manera, const QString& objetivo, QString* por) {
  const QString antes = c->currentText();
  auto abre = [&](bool flecha) -> QAbstractItemView* {
    if (flecha) {
      ClicFlecha(c);
    } else {
      EntraEn(c);
      Tecla(Qt::Key_F4);
    }
    // On a desktop the pop-up shows once the window manager has given the box's window the
    // focus back: a loaded machine may take a moment.
    QAbstractItemView* l = nullptr;
    Espera(
        [&] {
          l = Lista(c);
          return l && l->isVisible();
        },
        5000);
    if (!l || !l->isVisible()) {
      *por = QStringLiteral("la lista no se abre");
      return nullptr;
    }
    return l;
  };
  switch (manera) {
    case RuedaYEscape: {
      QAbstractItemView* l = abre(true);
      if (!l) return antes;
      Rueda(l, 5);
      if (l->verticalScrollBar()->value() == 0) *por = QStringLiteral("la rueda no desplaza");
      Tecla(Qt::Key_Escape);
      return antes;
    }
    case TecleadaEnCaja:
      EntraEn(c);
      c->lineEdit()->selectAll();
      Escribe(objetivo);
      Tecla(Qt::Key_Tab);
      return objetivo;
    case EnListaIntro:
    case EnListaTab: {
      if (!abre(false)) return antes;
      Escribe(objetivo);
      Tecla(manera == EnListaIntro ? Qt::Key_Return : Qt::Key_Tab);
      return objetivo;
    }
    case Flechas: {
      QAbstractItemView* l = abre(false);
      if (!l) return antes;
      for (int k = 0; k < 20; ++k) Tecla(Qt::Key_Down);
      const QString marcada = l->currentIndex().siblingAtColumn(0).data().toString().trimmed();
      Tecla(Qt::Key_Return);
      return marcada;
    }
    case RuedaYRaton: {
      QAbstractItemView* l = abre(true);
      if (!l) return antes;
      Rueda(l, 5);
      const QModelIndex i = l->indexAt(l->viewport()->rect().center());
      if (!i.isValid()) {
        *por = QStringLiteral("nada bajo el raton");
        return antes;
      }
      const QString bajo = i.siblingAtColumn(0).data().toString().trimmed();
      QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualRect(i).center());
      QApplication::processEvents();
      return bajo;
    }
    default:
      return antes;
  }
}

// Whatever list is still open goes.
void CierraListas() {
  for (int k = 0; k < 3 && QApplication::activePopupWidget(); ++k) Tecla(Qt::Key_Escape);
}

QString Abrev(const TEntidad* tabla, int32_t i) {
  if (!EsReal(i)) return {};
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// The first piece of an unplaced session with a real line; -1 when none.
int SinColocar() {
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Posicion < 0 && Sesiones[i].NumPieza == 0 && TieneLineaReal(Sesiones[i]))
      return i;
  return -1;
}

// A text as the lookup list compares it: without case or accents.
QString Pliega(const QString& s) {
  QString r;
  for (const QChar c : s.normalized(QString::NormalizationForm_D))
    if (!c.isMark()) r += c;
  return r.toCaseFolded();
}

// Whether an entry of the list stays as `palabra` is typed: its abbreviation, or a word of
// another column, begins with it.
bool Queda(const QAbstractItemModel* m, int fila, int columna, const QString& palabra) {
  for (int c = 0; c < m->columnCount(); ++c) {
    const QString t = Pliega(m->index(fila, c).data().toString().trimmed());
    if (c == columna) {
      if (t.startsWith(palabra)) return true;
      continue;
    }
    for (int i = 0; i < t.size(); ++i)
      if ((i == 0 || !t[i - 1].isLetterOrNumber()) && QStringView(t).mid(i).startsWith(palabra))
        return true;
  }
  return false;
}

// A word of a name (letters a to z, four or more) that leaves one entry of the list alone,
// typed in lower case; its abbreviation goes to *abrev. Empty when none.
QString PalabraUnica(QCompleter* completa, QString* abrev) {
  const QAbstractItemModel* m = completa ? completa->model() : nullptr;
  if (!m) return {};
  const int columna = completa->completionColumn();
  for (int f = 0; f < m->rowCount(); ++f)
    for (int c = 0; c < m->columnCount(); ++c) {
      if (c == columna) continue;
      for (const QString& w : m->index(f, c).data().toString().split(
               QRegularExpression(QStringLiteral("[^A-Za-z]+")))) {
        const QString palabra = w.toLower();
        if (palabra.size() < 4) continue;
        // Only ASCII letters: the word is typed key by key.
        if (Pliega(m->index(f, c).data().toString()).count(palabra) == 0) continue;
        int quedan = 0;
        for (int o = 0; o < m->rowCount() && quedan < 2; ++o)
          quedan += Queda(m, o, columna, palabra);
        const QString a = m->index(f, columna).data().toString().trimmed();
        if (quedan != 1 || !Tecleable(a) || a.toLower().startsWith(palabra)) continue;
        *abrev = m->index(f, columna).data().toString().trimmed();
        return palabra;
      }
    }
  return {};
}

// A click as the user makes it: through the window under the pointer, so that an open
// list sees it first.
void ClicComoUsuario(QWidget* w) {
  QWidget* ventana = w->window();
  const QPoint punto = w->mapTo(ventana, w->rect().center());
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, punto);
  QApplication::processEvents();
}

}  // namespace

class EleccionEnListasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    // One program start per case: ctest runs the cases in parts side by side.
    if (!EnEstaParte("ELECCION_PARTE")) QSKIP("en otra parte");
    AvisosSonFallos();
  }

  // Each box of the session panel, every way of picking: the box holds what was picked (or
  // what it had, after Escape); then a click on another cell, "&Poner" and the editor
  // opened and closed come back.
  void panelDeSesion_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<bool>("texto");  // on the "Texto libre" page
    QTest::newRow("Prof") << "wwDBLookupComboDlgLibProf" << false;
    QTest::newRow("Grupo") << "wwDBLookupComboDlgLibGrupo" << false;
    QTest::newRow("Aula") << "wwDBLookupComboDlgLibAula" << false;
    QTest::newRow("Texto libre Prof") << "wwDBLookupComboDlgProfTexto" << true;
    QTest::newRow("Texto libre Grupo") << "wwDBLookupComboDlgGrupoTexto" << true;
    QTest::newRow("Texto libre Aula") << "wwDBLookupComboDlgAulaTexto" << true;
  }
  void panelDeSesion() {
    QFETCH(QString, caja);
    QFETCH(bool, texto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TRejillaHorario* g = Horario(p.Principal());
      QVERIFY(g);
      for (int m = 0; m < NumManeras; ++m) {
        const QString paso = caja + QStringLiteral(", ") + QLatin1String(kManeras[m]);
        PulsaCelda(g, 2 + m % 3, 2);
        QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
        ClicPestana(FormInfoSesion->PageControl,
                    texto ? FormInfoSesion->TabTextoLibre : FormInfoSesion->TabSesion);
        auto* c = FormInfoSesion->findChild<QComboBox*>(caja);
        QVERIFY(c);
        const QString objetivo = Lejana(c, c->currentText());
        QVERIFY2(!objetivo.isEmpty(), qPrintable(paso));
        QString por;
        const QString esperado = Elige(c, static_cast<Manera>(m), objetivo, &por);
        QVERIFY2(por.isEmpty(), qPrintable(paso + QStringLiteral(": ") + por));
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(paso + ": la lista sigue abierta"));
        QCOMPARE(c->currentText(), esperado);
        {
          Vigia vigia(plat::fromQString(paso) + ": clic en otra celda");
          PulsaCelda(g, 3 + m % 3, 3);
        }
        QVERIFY(FormInfoSesion->isVisible());
        {
          Vigia vigia(plat::fromQString(paso) + ": Poner");
          RespondeSiempre respuestas;
          ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabSesion);
          QTest::mouseClick(FormInfoSesion->BPoner, Qt::LeftButton);
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
        }
        {
          Vigia vigia(plat::fromQString(paso) + ": el editor abierto de nuevo");
          bool editor = false;
          AlAbrirse<TFormEditarSesion1>([&editor](TFormEditarSesion1* f) {
            editor = true;
            QTest::keyClick(f, Qt::Key_Escape);
          });
          PulsaCelda(g, 2, 4);
          QTest::keyClick(g, Qt::Key_E, Qt::ControlModifier);
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
          QVERIFY2(editor, qPrintable(paso));
        }
        CierraListas();
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The session editor's teacher, group and room of an unplaced session, picked every way:
  // "&Cerrar" stores the reassignment, the editor opened again on the session fills its
  // lists anew and shows it, and the saved file holds it.
  void editorDeSesion_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("manera");
    for (const char* c :
         {"wwDBLookupComboDlgProf", "wwDBLookupComboDlgGrup", "wwDBLookupComboDlgAula"})
      for (int m = 0; m < NumManeras; ++m)
        QTest::addRow("%s, %s", c + 18, kManeras[m]) << QString::fromLatin1(c) << m;
  }
  void editorDeSesion() {
    QFETCH(QString, caja);
    QFETCH(int, manera);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString esperado;
    {
      Programa p;
      QVERIFY(AbreSinColocar(p, archivo));
      pieza = SinColocar();
      QVERIFY(pieza >= 0);
      QString por, antes;
      QVERIFY(EditaSinColocar(ListaMarcoSoluc[0], pieza, [&](TFormEditarSesion1* e) {
        auto* c = e->findChild<QComboBox*>(caja);
        if (!c) return;
        antes = c->currentText();
        esperado = Elige(c, static_cast<Manera>(manera), Lejana(c, antes), &por);
        if (QApplication::activePopupWidget()) por = QStringLiteral("la lista sigue abierta");
        if (c->currentText() != esperado) por = QStringLiteral("la caja tiene ") + c->currentText();
      }));
      QVERIFY2(por.isEmpty(), qPrintable(por));
      QString vuelta;
      {
        Vigia vigia("el editor abierto de nuevo");
        QVERIFY(EditaSinColocar(ListaMarcoSoluc[0], pieza, [&](TFormEditarSesion1* e) {
          if (auto* c = e->findChild<QComboBox*>(caja)) vuelta = c->currentText();
        }));
      }
      QCOMPARE(vuelta, esperado);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(pieza >= 0 && pieza <= UltimaSesion);
    const TSesion& s = Sesiones[pieza];
    const QString guardado =
        caja.endsWith(QLatin1String("Prof"))   ? Abrev(Profesores, s.ProfesorReasignado)
        : caja.endsWith(QLatin1String("Grup")) ? Abrev(Grupos, s.GrupoReasignado)
                                               : Abrev(Aulas, s.AulaReasignada);
    QCOMPARE(guardado, esperado);
  }

  // The lookups of "Buscar sesion" and of "&Intercambiar" take every way of picking; the
  // timetable then answers a click on another cell.
  void buscarEIntercambiar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TRejillaHorario* g = Horario(p.Principal());
      PulsaCelda(g, 2, 2);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      QStringList fallos;
      auto prueba = [&fallos](QWidget* dialogo, QComboBox* c) {
        for (int m = 0; m < NumManeras; ++m) {
          const QString paso = c->objectName() + QStringLiteral(", ") + QLatin1String(kManeras[m]);
          Activa(dialogo);
          QString por;
          const QString esperado =
              Elige(c, static_cast<Manera>(m), Lejana(c, c->currentText()), &por);
          if (QApplication::activePopupWidget()) por = QStringLiteral("la lista sigue abierta");
          CierraListas();
          if (!por.isEmpty())
            fallos << paso + QStringLiteral(": ") + por;
          else if (c->currentText() != esperado)
            fallos << paso + QStringLiteral(": ") + c->currentText() +
                          QStringLiteral(" en vez de ") + esperado;
        }
      };
      AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* b) {
        for (QComboBox* c : {b->wwDBLookupComboDlgProfes, b->wwDBLookupComboDlgGrupos,
                             b->wwDBLookupComboDlgAulas, b->wwDBLookupComboDlgNomAsg})
          prueba(b, c);
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
      });
      QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
        for (QComboBox* c : {f->NomAsig1, f->Grupos1, f->Profes1, f->Profes2}) prueba(f, c);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BCancelarProfes")),
                          Qt::LeftButton);
      });
      PulsaCelda(g, 2, 2);
      QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
      {
        Vigia vigia("clic en otra celda");
        PulsaCelda(g, 3, 3);
      }
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // A refused OK leaves the dialog open with what was typed: "Buscar sesion" with only a
  // teacher, "&Intercambiar" with only the first subject.
  void unOKRehusadoDejaElDialogo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    TRejillaHorario* g = Horario(p.Principal());
    PulsaCelda(g, 2, 2);
    QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
    QString aviso, queda;
    bool abierto = false;
    AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* b) {
      Activa(b);
      QComboBox* profes = b->wwDBLookupComboDlgProfes;
      const QString prof = Lejana(profes, QString());
      QString por;
      Elige(profes, TecleadaEnCaja, prof, &por);
      CierraListas();
      const QString tecleado = profes->currentText();
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
      abierto = b->isVisible();
      queda = profes->currentText() == prof
                  ? prof
                  : tecleado + QStringLiteral(" > ") + profes->currentText() +
                        QStringLiteral(" != ") + prof;
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QCOMPARE(aviso, QStringLiteral("Se debe escribir un nombre de asignatura."));
    QVERIFY2(abierto, "Buscar sesion closed after the refusal");
    QVERIFY2(!queda.contains(QLatin1String("!=")), qPrintable(queda));

    aviso.clear();
    abierto = false;
    AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
      Activa(f);
      const QString asig = Lejana(f->NomAsig1, QString());
      QString por;
      Elige(f->NomAsig1, TecleadaEnCaja, asig, &por);
      CierraListas();
      const QString tecleado = f->NomAsig1->currentText() + QLatin1Char('/') + por;
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BOKProfes")), Qt::LeftButton);
      abierto = f->isVisible();
      queda = f->NomAsig1->currentText() == asig
                  ? asig
                  : f->NomAsig1->currentText() + QStringLiteral(" != ") + asig;
      QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BCancelarProfes")),
                        Qt::LeftButton);
    });
    QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QCOMPARE(aviso, QStringLiteral("Datos incompletos"));
    QVERIFY2(abierto, "Intercambiar closed after the refusal");
    QVERIFY2(!queda.contains(QLatin1String("!=")), qPrintable(queda));
    QVERIFY(GuardaYCierra(p));
  }

  // The data window's teacher filter of "Resumen de pref." takes every way of picking.
  void ventanaDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabResPref);
    QComboBox* c = d->PaginaResPref->wwDBLookupComboDlgProfes1;
    for (int m = 0; m < NumManeras; ++m) {
      const QString paso = QLatin1String(kManeras[m]);
      QString por;
      const QString esperado = Elige(c, static_cast<Manera>(m), Lejana(c, c->currentText()), &por);
      QVERIFY2(por.isEmpty(), qPrintable(paso + QStringLiteral(": ") + por));
      QVERIFY2(!QApplication::activePopupWidget(), qPrintable(paso));
      QCOMPARE(c->currentText(), esperado);
    }
    QVERIFY(GuardaYCierra(p));
  }

  // "Añadir grupo": the Prof. column of the group's lines opens the teachers' list on F4 and
  // while typing, the list every other teacher box shows, its entries whole.
  void profesorDeAnadirGrupo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    // The template "general" offers a level with one common subject.
    {
      plat::Database db("PlantillaPrueba", carpeta.Ruta() / "plantillas" / "general");
      plat::Cursor niveles(db, "NivCurPl.dbf");
      QVERIFY(niveles.open().ok());
      QVERIFY(niveles.append().ok());
      niveles.field("NIVCUR").setString("ESO1");
      niveles.field("NIVEL").setString("ESO");
      niveles.field("CURSO").setString("1");
      QVERIFY(niveles.post().ok());
      plat::Cursor asignaturas(db, "AsigCurPl.DBF");
      QVERIFY(asignaturas.open().ok());
      QVERIFY(asignaturas.append().ok());
      asignaturas.field("N").setInt(1);
      asignaturas.field("NIVCUR").setString("ESO1");
      asignaturas.field("ABREV").setString("ROB");
      asignaturas.field("BLOQUE").setString("C");
      asignaturas.field("NHORAS").setString("2");
      asignaturas.field("SESIONES").setString("11");
      QVERIFY(asignaturas.post().ok());
    }
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabGrupos);
    QString por;
    QString titulo, abierto;
    QStringList titulos;
    bool entera = false;
    AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
      Activa(f);
      // The level ESO1 and a group letter: the group's lines show.
      const int nivel = f->wwDBLookupComboNivCur->findText(QStringLiteral("ESO1"));
      if (nivel >= 0) f->wwDBLookupComboNivCur->setCurrentIndex(nivel);
      EscribeEn(f->EdGrupo, QStringLiteral("Z"));
      RejillaDatos* g = f->DBGridAsigGrup;
      const int col = Columna(g, QStringLiteral("PROF"));
      if (col < 0 || g->model()->rowCount() == 0) {
        por = QStringLiteral("sin columna PROF o sin lineas");
        return QTest::mouseClick(f->BSalir, Qt::LeftButton);
      }
      const QModelIndex i = g->model()->index(0, col);
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
      Tecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!editor || !editor->completer()) {
        por = QStringLiteral("sin editor con lista");
        return QTest::mouseClick(f->BSalir, Qt::LeftButton);
      }
      Tecla(Qt::Key_F4);
      auto* lista = qobject_cast<QTableView*>(editor->completer()->popup());
      abierto = lista && lista->isVisible() ? QStringLiteral("F4") : QString();
      Tecla(Qt::Key_Escape);
      editor->selectAll();
      Escribe(QStringLiteral("MA"));
      lista = qobject_cast<QTableView*>(editor->completer()->popup());
      if (lista && lista->isVisible()) {
        abierto += QStringLiteral(" tecleo");
        if (auto* r = lista->findChild<QLabel*>(QStringLiteral("TituloLista"))) titulo = r->text();
        for (int k = 0; k < lista->model()->columnCount(); ++k)
          titulos << lista->model()->headerData(k, Qt::Horizontal).toString();
        entera = lista->width() > g->columnWidth(col);
        for (int k = 0; k < lista->model()->columnCount(); ++k)
          for (int r = 0; r < lista->model()->rowCount(); ++r)
            entera = entera &&
                     lista->columnWidth(k) >= lista->fontMetrics().horizontalAdvance(
                                                  lista->model()->index(r, k).data().toString());
      }
      CierraListas();
      Tecla(Qt::Key_Escape);
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    QTest::mouseClick(d->BAnadirGrupo, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY2(por.isEmpty(), qPrintable(por));
    QCOMPARE(abierto, QStringLiteral("F4 tecleo"));
    QCOMPARE(titulo, QStringLiteral("Lista de profesores"));
    QCOMPARE(titulos, (QStringList{QStringLiteral("Abrev"), QStringLiteral("Nombre")}));
    QVERIFY2(entera, "an entry of the teachers' list is cut");
  }

  // "Añadir profesores": the department box opens the program's list, captioned "Lista de
  // departamentos" over its column's title; typing "mat" narrows it.
  void departamentoDeAnadirProfesores() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabProfes);
    QString titulo, columna, por;
    int todas = -1, quedan = -1;
    QStringList quedadas;
    AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
      Activa(f);
      QComboBox* c = f->wwDBLookupDepartProf;
      ClicFlecha(c);
      auto* lista = qobject_cast<QTableView*>(Lista(c));
      if (!lista || !lista->isVisible()) {
        por = QStringLiteral("la lista no se abre");
      } else {
        if (auto* r = lista->findChild<QLabel*>(QStringLiteral("TituloLista"))) titulo = r->text();
        columna = lista->model()->headerData(0, Qt::Horizontal).toString();
        todas = lista->model()->rowCount();
      }
      CierraListas();
      QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
      c->lineEdit()->selectAll();
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mat"));
      QApplication::processEvents();
      lista = qobject_cast<QTableView*>(Lista(c));
      if (lista && lista->isVisible()) {
        quedan = lista->model()->rowCount();
        for (int r = 0; r < quedan; ++r) quedadas << lista->model()->index(r, 0).data().toString();
      }
      CierraListas();
      f->reject();
    });
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BAnadirProfes")), Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY2(por.isEmpty(), qPrintable(por));
    QCOMPARE(titulo, QStringLiteral("Lista de departamentos"));
    QCOMPARE(columna, QStringLiteral("Departamento"));
    QVERIFY(quedan >= 1);
    QVERIFY(quedan < todas);
    for (const QString& q : quedadas)
      QVERIFY2(q.contains(QLatin1String("mat"), Qt::CaseInsensitive), qPrintable(q));
  }

  // Column titles stay as they are where a row is selected: the session editor's lines and
  // the level pop-up of "Añadir grupo" look the same with their row selected and without.
  void titulosSinNegrita() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    // The titles drawn with the view's selection, and drawn again with none.
    auto iguales = [](QTableView* v) -> QString {
      if (!v || !v->isVisible() || !v->selectionModel()) return QStringLiteral("no se ve");
      if (!v->selectionModel()->hasSelection()) return QStringLiteral("sin fila elegida");
      const QImage con = v->horizontalHeader()->grab().toImage();
      v->selectionModel()->clearSelection();
      QApplication::processEvents();
      const QImage sin = v->horizontalHeader()->grab().toImage();
      return con == sin ? QString() : QStringLiteral("los titulos cambian");
    };
    QString editor = QStringLiteral("sin editor"), niveles = QStringLiteral("sin dialogo");
    QVERIFY(NuevaSolucion(p));
    QVERIFY(EditaSinColocar(ListaMarcoSoluc[0], SinColocar(), [&](TFormEditarSesion1* f) {
      QTableView* v = f->DBGridAsig;
      if (v->isVisible() && v->model()->rowCount() > 0)
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(0, 0)).center());
      editor = iguales(v);
    }));
    QVERIFY2(editor.isEmpty(), qPrintable(editor));

    TMarcoDatos* d = p.Datos();
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabGrupos);
    AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
      Activa(f);
      QComboBox* c = f->wwDBLookupComboNivCur;
      QTest::mouseClick(c, Qt::LeftButton);
      QApplication::processEvents();
      auto* v = qobject_cast<QTableView*>(c->view());
      if (v && v->isVisible() && v->model()->rowCount() > 0 && !v->selectionModel()->hasSelection())
        v->selectionModel()->select(
            v->currentIndex().isValid() ? v->currentIndex() : v->model()->index(0, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      // The shipped template may list no level: then there is no row to select.
      niveles = v && v->model()->rowCount() == 0 ? QString() : iguales(v);
      c->hidePopup();
      QTest::mouseClick(f->BSalir, Qt::LeftButton);
    });
    QTest::mouseClick(d->BAnadirGrupo, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY2(niveles.isEmpty(), qPrintable(niveles));
  }

  // The session editor's teacher box of an unplaced session: a word of a teacher's name
  // typed marks that teacher as the list narrows, so Tab and Enter take it; the first Down
  // after typing goes on from the marked entry; an empty box opens its list with nothing
  // marked, so Tab takes nothing. "&Cerrar" stores what the box holds, and the saved file
  // has it.
  void primeraMarcadaEnElEditor_data() {
    QTest::addColumn<QString>("como");
    for (const char* c :
         {"nombre y Tab", "nombre e Intro", "inicial, Abajo e Intro", "vacia, F4 y Tab"})
      QTest::newRow(c) << QString::fromLatin1(c);
  }
  void primeraMarcadaEnElEditor() {
    QFETCH(QString, como);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString esperado, por;
    {
      Programa p;
      QVERIFY(AbreSinColocar(p, archivo));
      pieza = SinColocar();
      QVERIFY(pieza >= 0);
      QVERIFY(EditaSinColocar(ListaMarcoSoluc[0], pieza, [&](TFormEditarSesion1* e) {
        QComboBox* c = e->wwDBLookupComboDlgProf;
        QAbstractItemView* l = Lista(c);
        EntraEn(c);
        c->lineEdit()->selectAll();
        if (como.startsWith(QLatin1String("nombre"))) {
          const QString palabra = PalabraUnica(c->completer(), &esperado);
          if (palabra.isEmpty()) {
            por = QStringLiteral("ningun nombre con una palabra sola");
            return;
          }
          Escribe(palabra);
          if (!l || !l->isVisible() || !l->currentIndex().isValid())
            por = QStringLiteral("nada marcado tras ") + palabra;
          Tecla(como.endsWith(QLatin1String("Tab")) ? Qt::Key_Tab : Qt::Key_Return);
        } else if (como.startsWith(QLatin1String("inicial"))) {
          // A letter that leaves several entries: the one after the marked one is taken.
          const QStringList e = Entradas(c);
          QString letra;
          for (const QString& a : e)
            if (!a.isEmpty() && a[0].isLetter() &&
                e.filter(QRegularExpression(QLatin1Char('^') + a.left(1),
                                            QRegularExpression::CaseInsensitiveOption))
                        .size() > 2) {
              letra = a.left(1).toLower();
              break;
            }
          Escribe(letra);
          const QModelIndex marcada = l ? l->currentIndex() : QModelIndex();
          if (!marcada.isValid() || marcada.row() + 1 >= l->model()->rowCount()) {
            por = QStringLiteral("nada marcado tras ") + letra;
            return;
          }
          esperado = marcada.sibling(marcada.row() + 1, c->completer()->completionColumn())
                         .data()
                         .toString()
                         .trimmed();
          Tecla(Qt::Key_Down);
          Tecla(Qt::Key_Return);
        } else {
          Tecla(Qt::Key_Delete);
          Tecla(Qt::Key_F4);
          if (!l || !l->isVisible()) {
            por = QStringLiteral("la lista no se abre");
            return;
          }
          if (l->currentIndex().isValid())
            por = QStringLiteral("una entrada marcada en la caja vacia");
          Tecla(Qt::Key_Tab);
        }
        if (QApplication::activePopupWidget()) por = QStringLiteral("la lista sigue abierta");
        if (c->currentText() != esperado)
          por += QStringLiteral(" la caja tiene ") + c->currentText() + QStringLiteral(" y no ") +
                 esperado;
      }));
      QVERIFY2(por.isEmpty(), qPrintable(por));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(pieza >= 0 && pieza <= UltimaSesion);
    QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), esperado);
  }

  // The Prof. cell of "Asignaturas": a word of a teacher's name typed into its editor and
  // Enter stores that teacher's abbreviation; a text that names no teacher and is longer
  // than the field is refused as an unknown teacher, not for its length. Saved and read back.
  void primeraMarcadaEnLaCeldaProf() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int elegida = -1, rehusada = -1;
    QString abrev, antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 2);
      auto edita = [g](int fila) -> QLineEdit* {
        ClicCelda(g, fila, "PROF");
        Tecla(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) editor->selectAll();
        return editor;
      };
      elegida = IdDeFila(g, 0);
      QLineEdit* editor = edita(0);
      QVERIFY(editor && editor->completer());
      const QString palabra = PalabraUnica(editor->completer(), &abrev);
      QVERIFY(!palabra.isEmpty());
      Escribe(palabra);
      Tecla(Qt::Key_Return);
      QVERIFY(!QApplication::activePopupWidget());
      const int fila = [&] {
        for (int f = 0; f < g->model()->rowCount(); ++f)
          if (IdDeFila(g, f) == elegida) return f;
        return -1;
      }();
      QCOMPARE(Celda(g, fila, QStringLiteral("PROF")).trimmed(), abrev);

      const int otra = fila == 1 ? 2 : 1;
      rehusada = IdDeFila(g, otra);
      antes = Celda(g, otra, QStringLiteral("PROF")).trimmed();
      editor = edita(otra);
      QVERIFY(editor);
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      Escribe(QStringLiteral("zzzzzq"));
      Tecla(Qt::Key_Return);
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(aviso.contains(QStringLiteral("Profesor desconocido")), qPrintable(aviso));
      QVERIFY2(aviso.contains(QStringLiteral("zzzzzq")), qPrintable(aviso));
      QVERIFY2(!aviso.contains(QStringLiteral("largo")), qPrintable(aviso));
      CierraListas();
      Tecla(Qt::Key_Escape);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    auto prof = [](int id) {
      const TLineaAsig* l = LineaAsig(id);
      return l ? plat::toQString(plat::fieldView(l->PROF)).trimmed() : QStringLiteral("?");
    };
    QCOMPARE(prof(elegida), abrev);
    QCOMPARE(prof(rehusada), antes);
  }

  // A click made while a list is open does what it clicked, at once: a cell of the
  // timetable clicked with the panel's room list open becomes the current cell (one click),
  // "Cancelar" of "&Intercambiar" with a teacher list open closes the dialog.
  void elClicQueCierraLaListaHaceLoSuyo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TRejillaHorario* g = Horario(p.Principal());
      PulsaCelda(g, 2, 2);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabSesion);
      QComboBox* aula = FormInfoSesion->wwDBLookupComboDlgLibAula;
      EntraEn(aula);
      Tecla(Qt::Key_F4);
      QVERIFY(Espera([aula] { return Lista(aula) && Lista(aula)->isVisible(); }, 5000));
      {
        Vigia vigia("clic en otra celda con la lista abierta");
        const TRect r = g->Geometria().RectCelda(1, 3);
        const QPoint punto((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QWidget* ventana = g->window();
        QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          g->viewport()->mapTo(ventana, punto));
        QApplication::processEvents();
      }
      QVERIFY(!QApplication::activePopupWidget());
      QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 3));

      QString por = QStringLiteral("el dialogo no se abre");
      AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
        Activa(f);
        QPushButton* cancelar = f->findChild<QPushButton*>(QStringLiteral("BCancelarProfes"));
        const QPoint centro = cancelar->mapToGlobal(cancelar->rect().center());
        // A box whose open list leaves the button in sight.
        for (QComboBox* c : {f->NomAsig1, f->Grupos1, f->Profes1, f->Profes2}) {
          EntraEn(c);
          Tecla(Qt::Key_F4);
          if (!Espera([c] { return Lista(c) && Lista(c)->isVisible(); }, 5000)) {
            por = QStringLiteral("la lista no se abre");
            break;
          }
          if (QRect(Lista(c)->mapToGlobal(QPoint(0, 0)), Lista(c)->size()).contains(centro)) {
            por = QStringLiteral("toda lista tapa el boton");
            Tecla(Qt::Key_Escape);
            continue;
          }
          ClicComoUsuario(cancelar);
          por = f->isVisible() ? QStringLiteral("el clic solo cerro la lista") : QString();
          break;
        }
        CierraListas();
        if (f->isVisible()) QTest::mouseClick(cancelar, Qt::LeftButton);
      });
      PulsaCelda(g, 2, 2);
      QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY2(por.isEmpty(), qPrintable(por));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(EleccionEnListasTest)
#include "EleccionEnListasTest.moc"
