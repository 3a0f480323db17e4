// The session windows read their "Reasignar a:" boxes judged, before the command changes
// anything: the panel's "&Copiar" and "&Poner" and the editor's "&Cerrar", on a session
// already reassigned, with a name no entry has (refused with its message; the box gives back
// the reassignment, which stays), a name in lower case (the entry as it is spelt) and a
// prefix whose entry the open list marks (that entry; the command given by a click on the
// button or, where the list covers it, by its mnemonic), for the teacher, the group and the
// room. Each command's cases are saved once and read back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "Escenario.h"
#include "dataentry/TextosDatos.h"
#include "editing/AnalisisColocacion.h"
#include "editing/forms/TFormInforme.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

enum Orden { Copiar, Poner, Cerrar };
enum Clase { Prof, Grupo, Aula };
enum Texto { Desconocido, Minusculas, Prefijo };
const char* const kClases[] = {"Prof", "Grupo", "Aula"};
const char* const kTextos[] = {"desconocido", "en minusculas", "prefijo marcado"};
const char* const kCampos[] = {"PROF", "GRUP", "AULA0"};

TEntidad* TablaDe(Clase c) {
  return c == Prof ? Profesores : c == Grupo ? Grupos : Aulas;
}

QString Abrev(const TEntidad* t, int32_t i) {
  if (!t || !EsIndiceValido(i, MaxEntidades(t))) return QStringLiteral("-");
  return plat::toQString(plat::fieldView(t[i].ABREV)).trimmed();
}

int32_t Reasignado(const TSesion& s, Clase c) {
  return c == Prof ? s.ProfesorReasignado : c == Grupo ? s.GrupoReasignado : s.AulaReasignada;
}

int32_t Propio(const TSesion& s, Clase c) {
  return c == Prof ? s.Profesor : c == Grupo ? s.Grupo : s.Aula;
}

// Letters and digits, at least one letter: its lower case is another text.
bool ConLetras(const QString& a) {
  bool letra = false;
  for (const QChar c : a) {
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
    letra = letra || c.isLetter();
  }
  return letra && a.size() >= 2;
}

// The entries of a kind in the order the lists show them, those the keys type.
std::vector<int32_t> Entradas(Clase c) {
  const TEntidad* t = TablaDe(c);
  std::vector<int32_t> r;
  for (int32_t i = 0; i < NumEntidades(t); ++i)
    if (t[i].id == i && ConLetras(Abrev(t, i))) r.push_back(i);
  std::sort(r.begin(), r.end(), [t](int32_t a, int32_t b) { return Abrev(t, a) < Abrev(t, b); });
  return r;
}

// A prefix of an entry's abbreviation that begins several, in lower case; the entry the
// list marks for it (the first of them) goes to *marcada. Never `salvo`'s.
QString PrefijoDe(Clase c, const std::vector<int32_t>& salvo, int32_t* marcada) {
  const TEntidad* t = TablaDe(c);
  const std::vector<int32_t> e = Entradas(c);
  for (int32_t i : e) {
    const QString a = Abrev(t, i);
    const QString p = a.left(a.size() - 1).toLower();
    int32_t primera = -1;
    int empiezan = 0;
    for (int32_t o = 0; o < NumEntidades(t); ++o) {
      if (t[o].id != o || !Abrev(t, o).toLower().startsWith(p)) continue;
      ++empiezan;
      if (primera < 0 || Abrev(t, o) < Abrev(t, primera)) primera = o;
    }
    if (empiezan > 1 && std::find(salvo.begin(), salvo.end(), primera) == salvo.end()) {
      *marcada = primera;
      return p;
    }
  }
  return {};
}

// The unplaced sessions of one piece, of lines with a named teacher, group and room and no
// connection, one per line, in table order.
std::vector<int> Sueltas() {
  std::vector<int> r;
  std::vector<int32_t> lineas;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Posicion >= 0 || s.NumPieza != 0 || s.NumPiezas != 1 || !TieneLineaReal(s) ||
        !EsReal(s.Profesor) || !EsReal(s.Grupo) || !EsReal(s.Aula) ||
        s.NCON != static_cast<int16_t>(Ninguno) || s.NCONFLEX != static_cast<int16_t>(Ninguno) ||
        std::find(lineas.begin(), lineas.end(), s.Linea) != lineas.end())
      continue;
    lineas.push_back(s.Linea);
    r.push_back(i);
  }
  return r;
}

// Whether the entity's hour at slot is free and neither prohibited nor unwanted.
bool Libre(const TEntidad* t, int32_t e, int slot) {
  if (!t || !EsIndiceValido(e, MaxEntidades(t))) return false;
  char cuadro[CeldasSemana];
  std::memcpy(cuadro, t[e].CuadroHorario, CeldasSemana);
  CondicionACuadro(cuadro, t[e].PREF, 1);
  for (int s = slot; s < slot + 2; ++s) {
    if (t[e].Ocupacion && t[e].Ocupacion[s] != -1) return false;
    const auto v = static_cast<unsigned char>(cuadro[s]);
    if (v >= 'x' || v == 'p') return false;
  }
  return true;
}

// One case: the session, the kind of box, the text typed, what it starts reassigned to and
// what it should end reassigned to; for "&Poner" the hour it stands at.
struct Caso {
  int pieza = -1;
  Clase clase = Prof;
  Texto texto = Desconocido;
  int32_t antes = Ninguno;
  QString tecleado;
  int32_t despues = Ninguno;
  int slot = -1;
  QString Nombre() const {
    return QString::fromLatin1(kClases[clase]) + QLatin1String(", ") +
           QString::fromLatin1(kTextos[texto]);
  }
};

// The nine cases (three kinds of box by three texts), each on a session of its own; for
// "&Poner" each at an hour free for everyone it involves.
std::vector<Caso> Casos(bool conHora) {
  std::vector<Caso> r;
  std::vector<int> sesiones = Sueltas();
  std::vector<int> horas;
  std::size_t siguiente = 0;
  for (Clase c : {Prof, Grupo, Aula})
    for (Texto x : {Desconocido, Minusculas, Prefijo}) {
      Caso k;
      k.clase = c;
      k.texto = x;
      const TEntidad* t = TablaDe(c);
      for (; siguiente < sesiones.size() && k.pieza < 0; ++siguiente) {
        const int p = sesiones[siguiente];
        const TSesion& s = Sesiones[p];
        const std::vector<int32_t> e = Entradas(c);
        // Reassigned first to another entry, then to a third one (or the prefix's).
        std::vector<int32_t> salvo{Propio(s, c)};
        int32_t a = Ninguno;
        for (int32_t i : e)
          if (i != Propio(s, c)) {
            a = i;
            break;
          }
        if (a == Ninguno) continue;
        salvo.push_back(a);
        int32_t b = Ninguno;
        QString tecleado = QStringLiteral("zq9");
        if (x == Prefijo) {
          tecleado = PrefijoDe(c, salvo, &b);
        } else if (x == Minusculas) {
          for (int32_t i : e)
            if (std::find(salvo.begin(), salvo.end(), i) == salvo.end()) {
              b = i;
              break;
            }
          tecleado = Abrev(t, b).toLower();
        } else {
          b = a;
        }
        if (b == Ninguno || tecleado.isEmpty()) continue;
        if (conHora) {
          // An hour of the morning free for the session as it is and for both entries.
          const TEntidad* otras[3] = {Profesores, Grupos, Aulas};
          int hora = -1;
          for (int slot = 0; slot < NumDias * NumHoras * 2 && hora < 0; slot += 2) {
            if (std::find(horas.begin(), horas.end(), slot) != horas.end()) continue;
            bool bien =
                CompruebaCeldasSesion(p, slot) == 1 && Libre(t, a, slot) && Libre(t, b, slot);
            for (Clase o : {Prof, Grupo, Aula}) bien = bien && Libre(otras[o], Propio(s, o), slot);
            if (bien) hora = slot;
          }
          if (hora < 0) continue;
          horas.push_back(hora);
          k.slot = hora;
        }
        k.pieza = p;
        k.antes = a;
        k.despues = b;
        k.tecleado = tecleado;
      }
      if (k.pieza >= 0) r.push_back(k);
    }
  return r;
}

QComboBox* CajaPanel(Clase c) {
  TFormInfoSesion* f = FormInfoSesion;
  return c == Prof    ? f->wwDBLookupComboDlgLibProf
         : c == Grupo ? f->wwDBLookupComboDlgLibGrupo
                      : f->wwDBLookupComboDlgLibAula;
}

QComboBox* CajaEditor(TFormEditarSesion1* e, Clase c) {
  return c == Prof    ? e->wwDBLookupComboDlgProf
         : c == Grupo ? e->wwDBLookupComboDlgGrup
                      : e->wwDBLookupComboDlgAula;
}

bool ListaAbierta(QComboBox* c) {
  return c->lineEdit()->completer() && c->lineEdit()->completer()->popup()->isVisible();
}

QString Marcada(QComboBox* c) {
  QCompleter* l = c->lineEdit()->completer();
  const QModelIndex i = l ? l->popup()->currentIndex() : QModelIndex();
  return i.isValid() ? i.siblingAtColumn(l->completionColumn()).data().toString().trimmed()
                     : QString();
}

// A point of w that the open list leaves in sight (its centre when it can).
QPoint EnVista(const QWidget* w, const QWidget* lista) {
  const QPoint centro = w->mapToGlobal(w->rect().center());
  if (!lista || !lista->frameGeometry().contains(centro)) return centro;
  for (int y = 2; y < w->height() - 2; y += 3)
    for (int x = 2; x < w->width() - 2; x += 3)
      if (!lista->frameGeometry().contains(w->mapToGlobal(QPoint(x, y))))
        return w->mapToGlobal(QPoint(x, y));
  return centro;
}

// A click as the user makes it, on what an open list leaves in sight of w: while a list is
// open the desktop gives the press to the list's window (it holds the pointer), else to the
// window under it.
void ClicComoUsuario(QWidget* w) {
  QWidget* ventana = QApplication::activePopupWidget();
  const QPoint global = EnVista(w, ventana);
  if (!ventana) ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    ventana->mapFromGlobal(global));
  QApplication::processEvents();
}

// The box clicked into and the text typed over its own; a name the list shows with its
// list left with Escape (the typed text stays), a prefix with its list open. What went
// wrong, empty when nothing did.
QString Teclea(QComboBox* c, Texto x, const QString& texto) {
  Activa(c);
  QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
  c->lineEdit()->selectAll();
  EscribeTeclas(texto);
  if (x == Desconocido) return ListaAbierta(c) ? QStringLiteral("una lista para zq9") : QString();
  if (!ListaAbierta(c)) return QStringLiteral("sin lista");
  if (x == Minusculas) {
    PulsaTecla(Qt::Key_Escape);
    if (ListaAbierta(c) || c->currentText() != texto)
      return QStringLiteral("Escape deja ") + c->currentText();
  }
  return {};
}

// The row of the piece in the "Sin colocar" list clicked: the panel shows it.
bool EligeSinColocar(TMarcoSoluc* w, int pieza) {
  ClicPestana(w->PageControl(), w->PageControl()->widget(0));
  ClicPestana(w->PageControl(), w->PageControl()->widget(6));
  QTableView* v = w->VistaInforme("sincolocar");
  if (!v) return false;
  auto* modelo = static_cast<plat::TableModel*>(v->model());
  for (int r = 0; r < v->model()->rowCount(); ++r)
    if (modelo->cursor()->row(r).field("POSICION").asInt() == pieza) {
      v->scrollTo(v->model()->index(r, 1));
      Activa(v);
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                        v->visualRect(v->model()->index(r, 1)).center());
      QApplication::processEvents();
      return FormInfoSesion && FormInfoSesion->PiezaMostrada() == pieza;
    }
  return false;
}

// The timetable of a teacher (page 0) or a group (page 1), found with its navigator's search.
TRejillaHorario* HorarioDe(TMarcoSoluc* w, bool profesor, int32_t e) {
  ClicPestana(w->PageControl(), w->PageControl()->widget(profesor ? 0 : 1));
  const QString nombre = Abrev(profesor ? Profesores : Grupos, e);
  AlAbrirse<QDialog>([nombre](QDialog* d) {
    QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdBuscar")), nombre);
    d->accept();
  });
  QTest::mouseClick(
      w->findChild<QToolButton*>(profesor ? QStringLiteral("wwDBNavigatorProfSearch")
                                          : QStringLiteral("wwDBNavigatorGrupSearch")),
      Qt::LeftButton);
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  return w->EntidadActual() == e ? w->Rejilla() : nullptr;
}

// A command button given as the user gives it, the placement report of "&Poner" answered
// with its own "&Poner" if it shows: a click on what an open list leaves in sight of it, or,
// where the list covers it whole, its mnemonic (Alt and its letter), which clicks it once it
// has shown itself pressed: `hecho` tells when the command is done.
void Da(QAbstractButton* boton, int letra, const std::function<bool()>& hecho) {
  QPointer<QTimer> informe = AlAbrirse<TFormInforme>([](TFormInforme* f) {
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BPoner")), Qt::LeftButton);
  });
  const QWidget* lista = QApplication::activePopupWidget();
  if (lista && lista->frameGeometry().contains(EnVista(boton, lista))) {
    PulsaTecla(letra, Qt::AltModifier);
    Espera(hecho, 10000);
  } else {
    ClicComoUsuario(boton);
  }
  Espera([] { return !QApplication::activeModalWidget(); }, 20000);
  delete informe.data();
}

QPoint Celda(int slot) {
  return QPoint(slot / (NumHoras * 2) + 1, slot % (NumHoras * 2) / 2 + 1);
}

}  // namespace

class ReasignacionJuzgadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cajasJuzgadas_data() {
    QTest::addColumn<int>("orden");
    QTest::newRow("panel, Copiar") << int(Copiar);
    QTest::newRow("panel, Poner") << int(Poner);
    QTest::newRow("editor, Cerrar") << int(Cerrar);
  }
  void cajasJuzgadas() {
    QFETCH(int, orden);
    const Orden o = static_cast<Orden>(orden);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<Caso> casos;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      casos = Casos(o == Poner);
      QCOMPARE(casos.size(), std::size_t(9));
      for (const Caso& k : casos) {
        const QString nombre = k.Nombre();
        const QByteArray n = nombre.toLatin1();
        const TEntidad* t = TablaDe(k.clase);
        const QString antes = Abrev(t, k.antes);

        // The session reassigned first, as the command itself does it.
        auto reasigna = [&](QComboBox* c, const QString& texto) {
          Activa(c);
          QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
          c->lineEdit()->selectAll();
          EscribeTeclas(texto);
          if (ListaAbierta(c)) PulsaTecla(Qt::Key_Escape);
        };
        if (o == Cerrar) {
          QVERIFY2(EditaSinColocar(
                       w, k.pieza,
                       [&](TFormEditarSesion1* e) { reasigna(CajaEditor(e, k.clase), antes); }),
                   n);
        } else {
          QVERIFY2(EligeSinColocar(w, k.pieza), n);
          reasigna(CajaPanel(k.clase), antes);
          ClicComoUsuario(FormInfoSesion->BCopiar);
        }
        QVERIFY2(Reasignado(Sesiones[k.pieza], k.clase) == k.antes, n);
        if (o == Poner) {
          // Placed by the panel at its hour, in a timetable that keeps showing it.
          const TSesion& s = Sesiones[k.pieza];
          TRejillaHorario* g =
              k.clase == Grupo ? HorarioDe(w, true, s.Profesor) : HorarioDe(w, false, s.Grupo);
          QVERIFY2(g, n);
          PulsaCelda(g, Celda(k.slot).x(), Celda(k.slot).y());
          Da(FormInfoSesion->BPoner, Qt::Key_P, [] { return true; });
          QVERIFY2(Sesiones[k.pieza].Posicion == k.slot, n);
          PulsaCelda(g, Celda(k.slot).x(), Celda(k.slot).y());
          QVERIFY2(FormInfoSesion->PiezaMostrada() == k.pieza, n);
          QVERIFY2(CajaPanel(k.clase)->currentText() == antes, n);
        }

        // The case's text typed and the command given.
        QString dicho, mal, queda;
        bool abierto = false, foco = false;
        auto caso = [&](QComboBox* c, QAbstractButton* boton, int letra) {
          mal = Teclea(c, k.texto, k.tecleado);
          if (!mal.isEmpty()) return;
          if (k.texto == Prefijo && Marcada(c) != Abrev(t, k.despues))
            mal = QStringLiteral("marcada ") + Marcada(c);
          if (k.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
          QPointer<QWidget> ventana = c->window();
          Da(boton, letra, [&] {
            return o == Cerrar ? !ventana || !ventana->isVisible()
                               : Reasignado(Sesiones[k.pieza], k.clase) == k.despues;
          });
          if (k.texto == Desconocido)
            Espera([&dicho] { return !dicho.isEmpty() && !QApplication::activeModalWidget(); },
                   10000);
          if (k.texto == Desconocido)
            foco = Espera(
                [c] {
                  return QApplication::focusWidget() == c ||
                         QApplication::focusWidget() == c->lineEdit();
                },
                5000);
          queda = c->currentText();
          abierto = ventana && ventana->isVisible();
        };
        if (o == Cerrar) {
          QVERIFY2(EditaSinColocar(w, k.pieza,
                                   [&](TFormEditarSesion1* e) {
                                     caso(CajaEditor(e, k.clase), e->BCerrar, Qt::Key_C);
                                     // Refused, the editor stays: Escape leaves it as it is.
                                     if (e->isVisible()) QTest::keyClick(e, Qt::Key_Escape);
                                   }),
                   n);
        } else {
          caso(CajaPanel(k.clase), o == Copiar ? FormInfoSesion->BCopiar : FormInfoSesion->BPoner,
               o == Copiar ? Qt::Key_C : Qt::Key_P);
        }
        QVERIFY2(mal.isEmpty(), qPrintable(nombre + QLatin1String(": ") + mal));
        QVERIFY2(!QApplication::activePopupWidget(), n);
        const int32_t ahora = Reasignado(Sesiones[k.pieza], k.clase);
        QVERIFY2(ahora == k.despues, qPrintable(nombre + QLatin1String(": ") + Abrev(t, ahora)));
        if (k.texto == Desconocido) {
          QCOMPARE(dicho, plat::toQString(DesconocidoEnLista(kCampos[k.clase], "zq9")));
          QVERIFY2(queda == antes, qPrintable(nombre + QLatin1String(": ") + queda));
          QVERIFY2(abierto, n);  // the editor too
          QVERIFY2(foco, n);
        }
        if (o == Poner) QVERIFY2(Sesiones[k.pieza].Posicion == k.slot, n);
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const Caso& k : casos) {
      QVERIFY(k.pieza <= UltimaSesion);
      const int32_t guardado = Reasignado(Sesiones[k.pieza], k.clase);
      QVERIFY2(guardado == k.despues,
               qPrintable(k.Nombre() + QLatin1String(": ") + Abrev(TablaDe(k.clase), guardado)));
    }
  }
};

ESCENARIO_MAIN(ReasignacionJuzgadaTest)
#include "ReasignacionJuzgadaTest.moc"
