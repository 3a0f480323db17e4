// Hand edits of a generated timetable that the user refuses change nothing. On Grupo 1A of
// escuela.dat, BYG at Jueves 4 (dragged there and placed first when the generation put it
// elsewhere): Ctrl+I, "Días y horas", Día 4 Hora 4 con Día 2 Hora 4 (or, when that exchange
// would meet no session outside the two cells' rings, another hour of 1A whose exchange
// does, so that the report comes whatever the generation), Aula "*", OK; in
// "Seleccionar aula" "Cualquiera de las disponibles." unticked and a room another session
// holds at Jueves 4 chosen (LB05 when so), OK; the report's "&No poner". The same with a
// room free at Jueves 4 (LB02 when so; another offered room when none is free there) and
// Escape on the report (a question offering no such room is cancelled); "Perm&utar" of the
// two cells with a room chosen and "&No poner"; the session dragged to the other cell with
// a room chosen and "&No poner"; "Intercambiar", page "Profesores", two lines of 1A whose
// teachers clash when exchanged, typed into the lookups, OK, and the report refused with
// "&No poner" and with Escape. Last, BYG cut from Jueves 4 ("&Cortar (Quitar)", a command
// of its own: the session goes to "Sin colocar") and pasted onto the other cell, a room chosen
// (taken at Jueves 4, then free there) and the report refused: the school stays as the cut
// left it. After each, and in the saved school read back, every session keeps its slot,
// flags, teacher and chosen teacher and room.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <vector>

#include "Escenario.h"
#include "editing/forms/TFormInforme.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TFormPermutar.h"
#include "solution/forms/TFormSelecAula.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// What a refusal must leave: per piece its slot, fixed and marked flags, teacher, chosen
// teacher and chosen room.
std::vector<int32_t> Piezas() {
  std::vector<int32_t> v;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    v.insert(v.end(), {i, s.Posicion, s.Indicadores & (IndFijada | IndMarcada), s.Profesor,
                       s.ProfesorElegido, s.AulaElegida});
  }
  return v;
}

// The first piece whose slot or room differs, for the failure message.
QString Diferencia(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  if (a.size() != b.size()) return QStringLiteral("%1 piezas y %2").arg(a.size()).arg(b.size());
  for (std::size_t k = 0; k < a.size(); k += 6)
    for (std::size_t j = 1; j < 6; ++j)
      if (a[k + j] != b[k + j])
        return QStringLiteral("pieza %1, campo %2: %3 y %4")
            .arg(a[k])
            .arg(j)
            .arg(a[k + j])
            .arg(b[k + j]);
  return {};
}

QString Abrev(const TEntidad* tabla, int32_t i, int32_t max) {
  if (!EsIndiceValido(i, max)) return {};
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// The grid's column and row that show the day and hour, false when none does.
bool CeldaDe(TMarcoSoluc* w, int dia, int hora, int& col, int& fila) {
  for (fila = 1; fila < w->NumFilas(); ++fila)
    for (col = 1; col < w->NumColumnas(); ++col) {
      w->Rejilla()->PonCelda(col, fila);
      int d = 0, media = 0, e = 0;
      if (w->CeldaActual(d, media, e) && d == dia && media == 2 * hora) return true;
    }
  return false;
}

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Types a number into a spin box as the user does: its text selected and replaced.
void Numero(QSpinBox* s, int n) {
  s->setFocus();
  s->selectAll();
  QTest::keyClicks(s, QString::number(n));
}

// The room index of an abbreviation, -1 none.
int IndiceAula(const QString& abrev) {
  for (int a = 0; a < NumAulas; ++a)
    if (Abrev(Aulas, a, MaxAulas) == abrev) return a;
  return -1;
}

// A click into a lookup box's text, as the user goes there.
void EntraEn(QComboBox* c) {
  Activa(c);
  QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
  if (QApplication::focusWidget() != c && QApplication::focusWidget() != c->lineEdit())
    c->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

// Types into the lookup box as the user does, letter by letter, until the list it narrows
// marks the entry wanted; then the key (Return or Tab) takes it. A text that never marks
// it is rubbed out and the next one tried. False when none did; *tecleado: what had been
// typed when the entry was taken.
bool Teclea(QComboBox* c, const QStringList& textos, const QString& abrev, Qt::Key toma,
            QString* tecleado) {
  EntraEn(c);
  QAbstractItemView* lista = c->completer() ? c->completer()->popup() : nullptr;
  if (!lista) return false;
  for (const QString& texto : textos) {
    c->lineEdit()->selectAll();
    PulsaTecla(Qt::Key_Backspace);
    if (lista->isVisible()) PulsaTecla(Qt::Key_Escape);
    for (const QChar ch : texto) {
      EscribeTeclas(QString(ch));
      const QModelIndex marcada = lista->currentIndex();
      if (lista->isVisible() && marcada.isValid() &&
          marcada.siblingAtColumn(0).data().toString().trimmed() == abrev) {
        *tecleado = c->currentText();
        PulsaTecla(toma);
        return !lista->isVisible() && c->currentText().trimmed() == abrev;
      }
    }
  }
  return false;
}

// What the user types for a teacher: the name, then (two teachers of one name) the
// abbreviation.
QStringList TecleoDe(int32_t profesor) {
  return {plat::toQString(plat::fieldView(Profesores[profesor].NOMBRE)).simplified(),
          Abrev(Profesores, profesor, MaxProfesores)};
}

// The pieces of a subject line.
std::vector<int> PiezasDeLinea(int linea) {
  std::vector<int> v;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (Sesiones[i].Linea == linea) v.push_back(i);
  return v;
}

// Whether the teacher of line b, given line a's placed pieces, meets a session of neither
// line (nor of their connections) at one of their hours: the exchange then has to move it
// and the report shows.
bool Choca(int a, int b) {
  const int32_t t = LineaAsig(b)->Profesor;
  const std::vector<int> propias = PiezasDeLinea(a), otras = PiezasDeLinea(b);
  auto ajena = [&](int32_t q) {
    if (q < 0 || Sesiones[q].Linea == a || Sesiones[q].Linea == b) return false;
    for (const std::vector<int>* v : {&propias, &otras})
      for (int p : *v)
        if (MismoBloque(p, q)) return false;
    return true;
  };
  for (int p : propias) {
    const TSesion& s = Sesiones[p];
    for (int k = 0; s.Posicion >= 0 && k < s.Longitud; ++k)
      if (ajena(Profesores[t].Ocupacion[s.Posicion + k])) return true;
  }
  return false;
}

// Whether exchanging the sessions of the group at slots a and b meets a session outside
// their rings: a group or teacher of a member of one ring busy at the other slot. The
// exchange then has to move it and the report shows, wherever else the generation put things.
bool CeldasChocan(int32_t grupo, int a, int b) {
  const int32_t pa = Grupos[grupo].Ocupacion[a], pb = Grupos[grupo].Ocupacion[b];
  if (pa < 0 || pb < 0) return false;
  std::vector<int> movidas;
  for (int p : {pa, pb})
    RecorreAnillo(p, [&](int j) {
      movidas.push_back(j);
      return true;
    });
  auto ajena = [&](int32_t q) {
    if (q < 0) return false;
    for (int j : movidas)
      if (q == j || MismoBloque(q, j)) return false;
    return true;
  };
  auto choca = [&](int p, int destino) {
    bool si = false;
    RecorreAnillo(p, [&](int j) {
      const TSesion& m = Sesiones[j];
      const int g = GrupoOcupado(m), t = ProfesorOcupado(m);
      si = (g >= 0 && ajena(Grupos[g].Ocupacion[destino])) ||
           (t >= 0 && ajena(Profesores[t].Ocupacion[destino]));
      return !si;
    });
    return si;
  };
  return choca(pa, b) || choca(pb, a);
}

// Two lines of the group with a teacher each (none sharing subject, group and teacher with
// another line) whose exchange meets another session; false when the school has none.
bool LineasQueChocan(int32_t grupo, int& a, int& b) {
  auto valida = [grupo](int l) {
    const TLineaAsig* x = LineaAsig(l);
    if (!x || x->id == Ninguno || x->Grupo != grupo || !EsIndiceValido(x->Profesor, MaxProfesores))
      return false;
    for (int o = 0; o < NumLineasAsig; ++o) {
      const TLineaAsig* y = LineaAsig(o);
      if (o != l && y && y->id != Ninguno && y->NomAsig == x->NomAsig && y->Grupo == x->Grupo &&
          y->Profesor == x->Profesor)
        return false;
    }
    return !PiezasDeLinea(l).empty();
  };
  for (a = 0; a < NumLineasAsig; ++a) {
    if (!valida(a)) continue;
    for (b = a + 1; b < NumLineasAsig; ++b)
      if (valida(b) && LineaAsig(b)->Profesor != LineaAsig(a)->Profesor &&
          (Choca(a, b) || Choca(b, a)))
        return true;
  }
  return false;
}

// A typed entry of "Profesores": the texts typed and the abbreviation they must reach.
struct Tecleo {
  QStringList textos;
  QString abrev;
};

// Which room "Seleccionar aula" gets.
enum class Sala {
  Defecto,  // "Cualquiera de las disponibles." left ticked
  Ocupada,  // one another session holds at the origin (LB05 when it is so)
  Libre,    // one free at the origin other than the session's own (LB02 when it is so);
            // when the generation left none free there, any other offered
};

// How the dialogs of one edit are answered.
struct Respuestas {
  Sala sala = Sala::Defecto;
  int origen = -1;           // the slot the moved session leaves
  QString propia;            // the room it has there
  bool acepta = false;       // "&Poner" on the report
  bool escape = false;       // Escape on the report, else "&No poner"
  QList<int> permutar;       // the buttons of the next "Permutar" dialogs: 6 Marcar, 1 Permutar
  bool intercambio = false;  // the next "Intercambiar" gets the cells and OK
  QList<Tecleo> profesores;  // the next "Intercambiar" gets these six boxes typed and OK
  QStringList avisos;        // message boxes shown
  int preguntas = 0, informes = 0;
  // The generation left no room offered that will do (none taken at the origin for Ocupada,
  // none but the session's own for Libre), so the question was cancelled: the edit is given
  // up, and only "nothing changed" can be checked.
  bool sinCaso = false;
  QString elegida;
  QStringList lineas;
};

}  // namespace

class EdicionRechazadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unRechazoNoMueveNiCambiaNada() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<int32_t> antes;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g);
      QVERIFY(w->TablaEntidad() == Grupos);
      int jueves = 0, filaJ = 0, martes = 0, filaM = 0;
      QVERIFY(CeldaDe(w, 3, 3, jueves, filaJ));  // Día 4 Hora 4
      int diaOtro = 1, horaOtro = 3;  // Día 2 Hora 4, unless the generation left it empty
      Respuestas r;
      int grupo = -1;  // 1A: a room its own session holds is freed by the edit, not taken
      QTimer reloj;
      testing_support::ModalListo listo;
      QObject::connect(&reloj, &QTimer::timeout, [&r, &diaOtro, &horaOtro, &grupo, &listo] {
        QWidget* modal = listo();
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
          r.avisos << caja->text();
          r.profesores.clear();  // the dialog that asked is cancelled next
          QTest::mouseClick(caja->buttons().value(0), Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormIntercambiar*>(modal);
                   f && !r.profesores.isEmpty()) {
          const QList<Tecleo> cajas = r.profesores;
          r.profesores.clear();
          ClicPestana(f->PageControl, f->PageControl->widget(1));  // "Profesores"
          QComboBox* const boxes[] = {f->NomAsig1, f->Grupos1, f->Profes1,
                                      f->NomAsig2, f->Grupos2, f->Profes2};
          for (int k = 0; k < 6; ++k) {
            QString tecleado;
            // Return takes the subject and the group, Tab the teacher.
            const Qt::Key toma = k % 3 == 2 ? Qt::Key_Tab : Qt::Key_Return;
            if (!Teclea(boxes[k], cajas[k].textos, cajas[k].abrev, toma, &tecleado)) {
              r.avisos
                  << QStringLiteral("%1 no llega a %2").arg(boxes[k]->objectName(), cajas[k].abrev);
              return f->reject();
            }
            qInfo("%s: \"%s\" -> %s", qPrintable(boxes[k]->objectName()), qPrintable(tecleado),
                  qPrintable(cajas[k].abrev));
          }
          // From outside this handler: a refusal's message box is answered above.
          auto* ok = f->findChild<QPushButton*>(QStringLiteral("BOKProfes"));
          QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
        } else if (auto* f = qobject_cast<TFormIntercambiar*>(modal)) {
          if (!r.intercambio) return f->reject();
          r.intercambio = false;
          ClicPestana(f->PageControl, f->PageControl->widget(0));  // "Días y horas"
          Numero(f->EdDia1, 4);
          Numero(f->EdHora1, 4);
          Numero(f->EdDia2, diaOtro + 1);
          Numero(f->EdHora2, horaOtro + 1);
          if (f->Grupos->currentText() != QStringLiteral("1A") ||
              f->Aulas->currentText() != QStringLiteral("*"))
            return f->reject();
          QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BOKdh")), Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormPermutar*>(modal)) {
          const int b = r.permutar.isEmpty() ? 2 : r.permutar.takeFirst();
          const char* nombre = b == 6 ? "BMarcar" : b == 1 ? "BPermutar" : "BCerrar";
          QTest::mouseClick(f->findChild<QPushButton*>(QLatin1String(nombre)), Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormSelecAula*>(modal)) {
          ++r.preguntas;
          if (f->BOK->isHidden()) {  // no room free at that hour
            QTest::mouseClick(f->BCancelar, Qt::LeftButton);
            return;
          }
          // The room offered here, other than the session's own, that is taken (1), free (0) or
          // either (-1) where the session stood.
          QString aula;
          auto busca = [&](int tomada, const QString& preferida) {
            for (int k = 0; k < f->CBAula->count(); ++k) {
              const QString t = f->CBAula->itemText(k).trimmed();
              const int a = IndiceAula(t);
              if (a < 0 || t == r.propia) continue;
              const int ocupante = Aulas[a].Ocupacion[r.origen];
              const bool esTomada = ocupante >= 0 && Sesiones[ocupante].Grupo != grupo;
              if (tomada >= 0 && esTomada != (tomada == 1)) continue;
              if (aula.isEmpty() || t == preferida) aula = t;
            }
          };
          if (r.sala == Sala::Ocupada && r.origen >= 0) busca(1, QStringLiteral("LB05"));
          if (r.sala == Sala::Libre && r.origen >= 0) {
            busca(0, QStringLiteral("LB02"));
            if (aula.isEmpty()) busca(-1, QStringLiteral("LB02"));
          }
          if (r.sala != Sala::Defecto && r.origen >= 0 && aula.isEmpty()) {
            r.sinCaso = true;
            QTest::mouseClick(f->BCancelar, Qt::LeftButton);
            return;
          }
          if (!aula.isEmpty()) {
            if (f->CBCualquiera->isChecked()) QTest::mouseClick(f->CBCualquiera, Qt::LeftButton);
            f->CBAula->setFocus();
            QTest::keyClick(f->CBAula, Qt::Key_Home);
            for (int k = 0; k < f->CBAula->count() && f->CBAula->currentText().trimmed() != aula;
                 ++k)
              QTest::keyClick(f->CBAula, Qt::Key_Down);
            if (f->CBAula->currentText().trimmed() == aula) r.elegida = aula;
          }
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormInforme*>(modal)) {
          ++r.informes;
          for (QListWidget* l : f->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) r.lineas << l->item(i)->text();
          auto* poner = f->findChild<QPushButton*>(QStringLiteral("BPoner"));
          if (r.acepta && poner && poner->isEnabled())
            QTest::mouseClick(poner, Qt::LeftButton);
          else if (r.escape)
            QTest::keyClick(f, Qt::Key_Escape);
          else
            QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BNoPoner")),
                              Qt::LeftButton);
        }
      });
      reloj.start(0);

      int dia = 0, media = 0, e = 0;
      QVERIFY(w->CeldaActual(dia, media, e));
      QCOMPARE(Abrev(Grupos, e, MaxGrupos), QStringLiteral("1A"));
      grupo = e;
      const int jueves4 = 3 * 2 * NumHoras + 6;
      auto esBYG = [](int q) {
        return q >= 0 && Sesiones[q].Aula == Indeterminado &&
               plat::toQString(plat::fieldView(NomAsigs[Sesiones[q].NomAsig].ABREV)) ==
                   QStringLiteral("BYG");
      };
      // The generation is the machine's: when BYG 1A is not at Jueves 4, the user drags one
      // of its sessions there and places it ("&Poner"), so that the case stands.
      if (!esBYG(Grupos[e].Ocupacion[jueves4])) {
        int col = 0, fila = 0;
        bool hallada = false;
        for (int s = 0; s < NumDias * 2 * NumHoras && !hallada; s += 2)
          hallada = esBYG(Grupos[e].Ocupacion[s]) &&
                    CeldaDe(w, s / (2 * NumHoras), s % (2 * NumHoras) / 2, col, fila);
        QVERIFY(hallada);
        r.acepta = true;
        PulsaCelda(g, col, fila);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, col, fila));
        QTest::mouseMove(g->viewport(), Centro(g, jueves, filaJ));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, jueves, filaJ));
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
        r = Respuestas{};
      }
      const int byg = Grupos[e].Ocupacion[jueves4];
      QVERIFY2(esBYG(byg), "BYG 1A no está en Jueves 4");
      // The other cell: Martes 4 when it will do, else (the generation is the machine's) the
      // first hour of 1A that will: it holds a session of another ring, and the exchange meets
      // a session outside both rings, so that a report comes to be refused. A report the
      // generation happens to bring (an alternation, a subject twice a day) is not counted on.
      auto sirve = [&](int slot) {
        const int q = Grupos[e].Ocupacion[slot];
        return q >= 0 && !MismoBloque(q, byg) && CeldasChocan(e, jueves4, slot);
      };
      int otra = 1 * 2 * NumHoras + 6;
      for (int s = 0; !sirve(otra) && s < NumDias * 2 * NumHoras; s += 2) otra = s;
      QVERIFY2(sirve(otra), "1A no tiene otra sesión cuyo intercambio choque");
      diaOtro = otra / (2 * NumHoras);
      horaOtro = otra % (2 * NumHoras) / 2;
      QVERIFY(CeldaDe(w, diaOtro, horaOtro, martes, filaM));
      qInfo("Otra celda: dia %d hora %d", diaOtro + 1, horaOtro + 1);
      const QString propia = Abrev(Aulas, Sesiones[byg].AulaElegida, MaxAulas);
      qInfo("Jueves 4 de 1A: BYG en %s", qPrintable(propia));
      SolucionModificada = false;
      antes = Piezas();

      // Each edit, then the timetable, the panel and the lists as they were.
      bool modificada = false;
      auto comprueba = [&](const char* paso, bool conAula = true) {
        QVERIFY2(Espera([] { return !QApplication::activeModalWidget(); }, 20000), paso);
        QVERIFY2(r.avisos.isEmpty(), qPrintable(r.avisos.join(QLatin1Char('|'))));
        QVERIFY2(!conAula || r.preguntas > 0, paso);
        if (r.sinCaso) qInfo("%s: ningún aula ofrecida sirve; se cancela", paso);
        QVERIFY2(r.sinCaso || r.informes > 0,
                 qPrintable(QString::fromLatin1(paso) + QLatin1Char(' ') +
                            r.lineas.join(QLatin1Char('|'))));
        const QString d = Diferencia(antes, Piezas());
        QVERIFY2(d.isEmpty(), qPrintable(QString::fromLatin1(paso) + QStringLiteral(": ") + d));
        QVERIFY2(SolucionModificada == modificada, paso);
        r = Respuestas{};
      };

      // The exchange of the cells: a room taken at Jueves 4 and "&No poner", then a room
      // free there and Escape.
      for (Sala sala : {Sala::Ocupada, Sala::Libre}) {
        r.sala = sala;
        r.origen = jueves4;
        r.propia = propia;
        r.escape = sala == Sala::Libre;
        r.intercambio = true;
        PulsaCelda(g, jueves, filaJ);
        QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
        const QString elegida = r.elegida;
        const bool sinCaso = r.sinCaso;
        comprueba(sala == Sala::Ocupada ? "Intercambiar, aula ocupada"
                                        : "Intercambiar, aula libre");
        qInfo("Intercambiar: %s", qPrintable(elegida));
        QVERIFY(sinCaso || !elegida.isEmpty());
      }

      // "Perm&utar": Jueves 4 marked, Martes 4 marked, then rotated; a room chosen, refused.
      r.sala = Sala::Ocupada;
      r.origen = jueves4;
      r.propia = propia;
      r.permutar = {6};
      PulsaCelda(g, jueves, filaJ);
      QTest::keyClick(g, Qt::Key_U, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      r.permutar = {6};
      PulsaCelda(g, martes, filaM);
      QTest::keyClick(g, Qt::Key_U, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      r.permutar = {1};
      QTest::keyClick(g, Qt::Key_U, Qt::ControlModifier);
      comprueba("Permutar");

      // The drag of Jueves 4 onto Martes 4, a room chosen, refused.
      r.sala = Sala::Libre;
      r.origen = jueves4;
      r.propia = propia;
      PulsaCelda(g, jueves, filaJ);
      QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, jueves, filaJ));
      QTest::mouseMove(g->viewport(), Centro(g, martes, filaM));
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, martes, filaM));
      comprueba("arrastre");

      // "Intercambiar", "Profesores": two lines of 1A whose teachers exchanged meet another
      // session, typed into the lookups (subject, group, the teacher's name), OK;
      // the report refused with "&No poner", then with Escape. The lines keep their teachers.
      int la = -1, lb = -1;
      QVERIFY2(LineasQueChocan(e, la, lb), "1A no tiene dos lineas que choquen");
      const int32_t pa = LineaAsig(la)->Profesor, pb = LineaAsig(lb)->Profesor;
      const bool datos = DatosModificados;
      auto cajas = [](int l) {
        const TLineaAsig* x = LineaAsig(l);
        const QString asig = plat::toQString(plat::fieldView(x->ASIG)).trimmed();
        const QString grupo = plat::toQString(plat::fieldView(x->GRUP)).trimmed();
        const QString prof = Abrev(Profesores, x->Profesor, MaxProfesores);
        return QList<Tecleo>{{{asig}, asig}, {{grupo}, grupo}, {TecleoDe(x->Profesor), prof}};
      };
      for (bool escape : {false, true}) {
        r.profesores = cajas(la) + cajas(lb);
        r.escape = escape;
        PulsaCelda(g, jueves, filaJ);
        QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
        qInfo("Profesores: %s %s %s con %s %s %s; %d preguntas de aula", LineaAsig(la)->ASIG,
              LineaAsig(la)->GRUP, LineaAsig(la)->PROF, LineaAsig(lb)->ASIG, LineaAsig(lb)->GRUP,
              LineaAsig(lb)->PROF, r.preguntas);
        comprueba(escape ? "Profesores, Escape" : "Profesores, No poner", false);
        QCOMPARE(LineaAsig(la)->Profesor, pa);
        QCOMPARE(LineaAsig(lb)->Profesor, pb);
        QCOMPARE(plat::toQString(plat::fieldView(LineaAsig(la)->PROF)).trimmed(),
                 Abrev(Profesores, pa, MaxProfesores));
        QCOMPARE(DatosModificados, datos);
      }

      // "&Cortar (Quitar)" of BYG at Jueves 4: a command of its own, which leaves the
      // session in "Sin colocar" and the solution modified. "&Pegar (Poner)" onto the other
      // cell, which another session of 1A holds, a room chosen (one taken at Jueves 4 and
      // "&No poner", then one free there and Escape): the school stays as the cut left it.
      PulsaCelda(g, jueves, filaJ);
      QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
      QVERIFY(Sesiones[byg].Posicion < 0);
      QVERIFY(Grupos[e].Ocupacion[jueves4] < 0);
      QVERIFY(SolucionModificada);
      antes = Piezas();
      modificada = true;
      for (Sala sala : {Sala::Ocupada, Sala::Libre}) {
        r.sala = sala;
        r.origen = jueves4;
        r.propia = propia;
        r.escape = sala == Sala::Libre;
        PulsaCelda(g, martes, filaM);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        const QString elegida = r.elegida;
        const bool sinCaso = r.sinCaso;
        comprueba(sala == Sala::Ocupada ? "Pegar, aula ocupada" : "Pegar, aula libre");
        qInfo("Pegar: %s", qPrintable(elegida));
        QVERIFY(sinCaso || !elegida.isEmpty());
        QVERIFY(Sesiones[byg].Posicion < 0);
      }
      reloj.stop();
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const QString d = Diferencia(antes, Piezas());
    QVERIFY2(d.isEmpty(), qPrintable(d));
  }
};

ESCENARIO_MAIN(EdicionRechazadaTest)
#include "EdicionRechazadaTest.moc"
