// How an open lookup list shows its entries: its current entry as a whole row in the
// selection colour, in the data window's lists as in the session dialogs; and the subject
// lists of "Buscar sesion" and "Intercambiar" in the order of the data window's own subject
// lookup (by abbreviation), not in the order the lines first used them. The subjects chosen
// there with the keys are those searched and exchanged, and the saved file keeps the
// exchange.
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

QString Abrev(const TEntidad* tabla, int32_t i) {
  return EsReal(i) ? Texto(tabla[i].ABREV, sizeof tabla[i].ABREV) : QString();
}

// A click into a box; the keys then go to whatever has the focus.
void EntraEn(QWidget* w) {
  Activa(w);
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

// Whether the list's current row is drawn in the selection colour across every column it
// shows: most of each cell's pixels are of that colour (its text aside).
bool FilaMarcada(QAbstractItemView* lista, QString* por) {
  const QModelIndex actual = lista->currentIndex();
  if (!actual.isValid()) {
    *por = QStringLiteral("no current entry");
    return false;
  }
  const QImage imagen = lista->viewport()->grab().toImage();
  const QColor marcas[] = {lista->palette().color(QPalette::Active, QPalette::Highlight),
                           lista->palette().color(QPalette::Inactive, QPalette::Highlight)};
  const auto* tabla = qobject_cast<QTableView*>(lista);
  int columnas = 0;
  for (int c = 0; c < lista->model()->columnCount(); ++c) {
    if (tabla && tabla->isColumnHidden(c)) continue;
    const QRect r = lista->visualRect(actual.sibling(actual.row(), c))
                        .intersected(lista->viewport()->rect())
                        .adjusted(1, 1, -1, -1);
    if (r.width() < 4 || r.height() < 4) continue;
    int color = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor p(imagen.pixel(x * imagen.width() / lista->viewport()->width(),
                                    y * imagen.height() / lista->viewport()->height()));
        for (const QColor& m : marcas)
          if (std::abs(p.red() - m.red()) + std::abs(p.green() - m.green()) +
                  std::abs(p.blue() - m.blue()) <
              24) {
            ++color;
            break;
          }
      }
    ++columnas;
    if (color * 2 < r.width() * r.height()) {
      *por = QStringLiteral("column %1 of row %2: %3 of %4 pixels marked")
                 .arg(c)
                 .arg(actual.row())
                 .arg(color)
                 .arg(r.width() * r.height());
      return false;
    }
  }
  if (columnas < 2) *por = QStringLiteral("fewer than two columns in sight");
  return columnas >= 2;
}

// The first column of a list's rows.
QStringList Abrevs(const QAbstractItemModel* m) {
  QStringList r;
  for (int f = 0; f < m->rowCount(); ++f) r << m->index(f, 0).data().toString().trimmed();
  return r;
}

// A lookup box's list opened with F4, walked with the arrows to the entry `valor` and
// chosen with Enter. False when the list did not open or has no such entry.
bool EligeDeLista(QComboBox* c, const QString& valor, QStringList* entradas = nullptr) {
  EntraEn(c->lineEdit());
  PulsaTecla(Qt::Key_F4);
  QAbstractItemView* lista = c->completer()->popup();
  if (!lista->isVisible()) return false;
  const QStringList a = Abrevs(lista->model());
  if (entradas) *entradas = a;
  const int fila = static_cast<int>(a.indexOf(valor));
  if (fila < 0) return false;
  for (int n = 0; n < 400 && lista->currentIndex().row() != fila; ++n)
    PulsaTecla(lista->currentIndex().row() < fila ? Qt::Key_Down : Qt::Key_Up);
  if (lista->currentIndex().row() != fila) return false;
  PulsaTecla(Qt::Key_Return);
  return !lista->isVisible() && c->currentText() == valor;
}

bool Sola(const TLineaAsig& l, int indice) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* o = LineaAsig(i);
    if (i != indice && o && o->id != Ninguno && o->NomAsig == l.NomAsig && o->Grupo == l.Grupo &&
        o->Profesor == l.Profesor)
      return false;
  }
  return true;
}

// Whether every piece of line `de` is placed and, when `libre`, teacher `t` is free over its
// cells (or holds a piece of line `salvo` there).
bool LibreParaLinea(int de, int32_t t, int salvo, bool libre) {
  bool alguna = false;
  for (int32_t k = 0; k <= UltimaSesion; ++k) {
    const TSesion& s = Sesiones[k];
    if (s.Linea != de) continue;
    if (s.Posicion < 0 || EsReal(s.ProfesorReasignado) || s.Profesor != LineaAsig(de)->Profesor)
      return false;
    alguna = true;
    for (int h = 0; libre && h < s.Longitud; ++h) {
      const int32_t otra = Profesores[t].Ocupacion[s.Posicion + h];
      if (otra >= 0 && Sesiones[otra].Linea != salvo) return false;
    }
  }
  return alguna;
}

// Two lines of one group with teachers and rooms of their own, outside connections, whose
// sessions are placed: first a pair whose teachers can take each other's sessions where
// they lie, else any (the report then moves what is in the way). False when none.
bool LineasIntercambiables(int& a, int& b) {
  for (const bool libre : {true, false})
    for (a = 0; a < NumLineasAsig; ++a) {
      const TLineaAsig* la = LineaAsig(a);
      if (!la || la->id == Ninguno || !EsReal(la->Profesor) || !EsReal(la->Grupo) ||
          !EsReal(la->Aula) || EnRango(la->NCON, 1000) || EnRango(la->NCONFLEX, 1000) ||
          !Sola(*la, a))
        continue;
      for (b = a + 1; b < NumLineasAsig; ++b) {
        const TLineaAsig* lb = LineaAsig(b);
        if (!lb || lb->id == Ninguno || lb->Grupo != la->Grupo || !EsReal(lb->Profesor) ||
            !EsReal(lb->Aula) || lb->Profesor == la->Profesor || lb->NomAsig == la->NomAsig ||
            EnRango(lb->NCON, 1000) || EnRango(lb->NCONFLEX, 1000) || !Sola(*lb, b))
          continue;
        if (LibreParaLinea(a, lb->Profesor, b, libre) && LibreParaLinea(b, la->Profesor, a, libre))
          return true;
      }
    }
  return false;
}

}  // namespace

class MarcaYOrdenListasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // F4 on a subject line's teacher: the teacher of the cell is the current entry, marked
  // across its abbreviation and its name. In "Buscar sesion" the teacher chosen from its
  // list is the current entry, whole, when the list opens again.
  void laEntradaActualSeMarcaEntera() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = AbreConHorario(p, archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabAsig);
    RejillaDatos* g = d->DBGridAsig;
    int fila = 0;
    while (fila < g->model()->rowCount() &&
           (Celda(g, fila, QStringLiteral("PROF")).trimmed().isEmpty() ||
            Celda(g, fila, QStringLiteral("PROF")).trimmed() == QLatin1String("*")))
      ++fila;
    QVERIFY(fila < g->model()->rowCount());
    const QString prof = Celda(g, fila, QStringLiteral("PROF")).trimmed();
    ClicCelda(g, fila, "PROF");
    PulsaTecla(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && editor->completer());
    PulsaTecla(Qt::Key_F4);
    QAbstractItemView* lista = editor->completer()->popup();
    QVERIFY2(lista->isVisible(), "F4 opens no list");
    QCOMPARE(lista->currentIndex().siblingAtColumn(0).data().toString().trimmed(), prof);
    QString por;
    QVERIFY2(FilaMarcada(lista, &por), qPrintable(por));
    PulsaTecla(Qt::Key_Escape);
    PulsaTecla(Qt::Key_Escape);

    PulsaCelda(Horario(p.Principal()), 2, 2);
    QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
    struct Visto {
      bool elegido = false, abierta = false, marcada = false;
      QString por, actual, prof;
    } v;
    AlAbrirse<TFormBuscarSesion>([&v](TFormBuscarSesion* b) {
      Activa(b);
      QComboBox* profes = b->wwDBLookupComboDlgProfes;
      const QAbstractItemModel* entradas = profes->completer()->model();
      v.prof = entradas->index(entradas->rowCount() / 2, 0).data().toString();
      v.elegido = EligeDeLista(profes, v.prof);
      EntraEn(profes->lineEdit());
      PulsaTecla(Qt::Key_F4);
      QAbstractItemView* lista = profes->completer()->popup();
      v.abierta = lista->isVisible();
      v.actual = lista->currentIndex().siblingAtColumn(0).data().toString();
      v.marcada = FilaMarcada(lista, &v.por);
      PulsaTecla(Qt::Key_Escape);
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(v.elegido);
    QVERIFY2(v.abierta, "F4 opens no list");
    QCOMPARE(v.actual, v.prof);
    QVERIFY2(v.marcada, qPrintable(v.por));
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // The subject lists of "Buscar sesion" and of "Intercambiar" hold the entries of the
  // data window's subject lookup in its order. A subject chosen there with the keys is
  // the one searched; two lines of a group chosen in "Intercambiar" exchange their
  // teachers, and the saved file has each line with the other's teacher.
  void asignaturasEnElOrdenDeLaVentanaDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asigA, asigB, grupo, profA, profB;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      ClicCelda(g, 0, "ASIG");
      PulsaTecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->completer());
      const QStringList orden = Abrevs(editor->completer()->completionModel());
      QVERIFY(orden.size() > 2);
      PulsaTecla(Qt::Key_Escape);

      int a = -1, b = -1;
      QVERIFY(LineasIntercambiables(a, b));
      asigA = Texto(LineaAsig(a)->ASIG, sizeof LineaAsig(a)->ASIG);
      asigB = Texto(LineaAsig(b)->ASIG, sizeof LineaAsig(b)->ASIG);
      grupo = Abrev(Grupos, LineaAsig(a)->Grupo);
      profA = Abrev(Profesores, LineaAsig(a)->Profesor);
      profB = Abrev(Profesores, LineaAsig(b)->Profesor);

      TRejillaHorario* horario = Horario(p.Principal());
      PulsaCelda(horario, 2, 2);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      QStringList enBusqueda;
      bool elegida = false;
      AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* f) {
        Activa(f);
        elegida = EligeDeLista(f->wwDBLookupComboDlgNomAsg, asigA, &enBusqueda);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
      });
      QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(enBusqueda, orden);
      QVERIFY(elegida);
      QCOMPARE(FormInfoSesion->labNomAsg->text().trimmed(), asigA);

      QStringList enIntercambio1, enIntercambio2;
      bool elegidas = false;
      AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
        Activa(f);
        elegidas = EligeDeLista(f->NomAsig1, asigA, &enIntercambio1) &&
                   EligeDeLista(f->Grupos1, grupo) && EligeDeLista(f->Profes1, profA) &&
                   EligeDeLista(f->NomAsig2, asigB, &enIntercambio2) &&
                   EligeDeLista(f->Grupos2, grupo) && EligeDeLista(f->Profes2, profB);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BOKProfes")), Qt::LeftButton);
      });
      // A clean exchange shows no report; one with remarks is accepted with "&Poner" when
      // it shows (inside the command).
      QTimer informe;
      informe.setInterval(20);
      QObject::connect(&informe, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->objectName() == QLatin1String("FormInforme"))
          QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("BPoner")), Qt::LeftButton);
      });
      informe.start();
      PulsaCelda(horario, 2, 2);
      Activa(horario);
      QTest::keyClick(horario, Qt::Key_I, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      informe.stop();
      QCOMPARE(enIntercambio1, orden);
      QCOMPARE(enIntercambio2, orden);
      QVERIFY(elegidas);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    auto hay = [&grupo](const QString& asig, const QString& prof) {
      for (int i = 0; i < NumLineasAsig; ++i) {
        const TLineaAsig* l = LineaAsig(i);
        if (l && l->id != Ninguno && Texto(l->GRUP, sizeof l->GRUP) == grupo &&
            Texto(l->ASIG, sizeof l->ASIG) == asig && Texto(l->PROF, sizeof l->PROF) == prof)
          return true;
      }
      return false;
    };
    QVERIFY2(hay(asigA, profB), qPrintable(asigA + QLatin1Char(' ') + profB));
    QVERIFY2(hay(asigB, profA), qPrintable(asigB + QLatin1Char(' ') + profA));
    QVERIFY(!hay(asigA, profA));
    QVERIFY(!hay(asigB, profB));
  }

  // A word typed into a subject lookup marks the entry that begins with it, not the first
  // one in list order with a word that does: `geo` marks GEH "Geografía e Historia", not
  // BYG "Biología y Geología" above it. In a subject line's cell, Enter takes it and the
  // file keeps the line with GEH; in "Intercambiar", "Profesores" page, Enter puts GEH in
  // the Asignatura box.
  void laPalabraTomaLaQueEmpiezaPorElla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int fila = 0;
      for (; fila < g->model()->rowCount(); ++fila) {
        const QString a = Celda(g, fila, QStringLiteral("ASIG")).trimmed();
        if (!a.isEmpty() && a != QLatin1String("GEH") && a != QLatin1String("BYG")) break;
      }
      QVERIFY(fila < g->model()->rowCount());
      id = IdDeFila(g, fila);
      QVERIFY(id >= 0);
      ClicCelda(g, fila, "ASIG");
      PulsaTecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->completer());
      editor->selectAll();
      EscribeTeclas(QStringLiteral("geo"));
      QAbstractItemView* lista = editor->completer()->popup();
      QVERIFY(Espera([lista] { return lista->isVisible() && lista->currentIndex().isValid(); },
                     5000));
      // Both are listed, the one that begins with the word first and marked.
      const QStringList abrevs = Abrevs(lista->model());
      QVERIFY2(abrevs.contains(QStringLiteral("BYG")), qPrintable(abrevs.join(' ')));
      QCOMPARE(abrevs.value(0), QStringLiteral("GEH"));
      QCOMPARE(lista->currentIndex().siblingAtColumn(0).data().toString().trimmed(),
               QStringLiteral("GEH"));
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(Celda(g, fila, QStringLiteral("ASIG")).trimmed(), QStringLiteral("GEH"));

      PulsaCelda(Horario(p.Principal()), 2, 2);
      QString marcada, elegida;
      AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
        Activa(f);
        ClicPestana(f->PageControl, f->PageControl->widget(1));
        EntraEn(f->NomAsig1->lineEdit());
        EscribeTeclas(QStringLiteral("geo"));
        QAbstractItemView* l = f->NomAsig1->completer()->popup();
        Espera([l] { return l->isVisible() && l->currentIndex().isValid(); }, 5000);
        marcada = l->currentIndex().siblingAtColumn(0).data().toString().trimmed();
        PulsaTecla(Qt::Key_Return);
        elegida = f->NomAsig1->currentText().trimmed();
        f->reject();
      });
      TRejillaHorario* horario = Horario(p.Principal());
      Activa(horario);
      QTest::keyClick(horario, Qt::Key_I, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(marcada, QStringLiteral("GEH"));
      QCOMPARE(elegida, QStringLiteral("GEH"));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(id < NumLineasAsig && LineaAsig(id) && LineaAsig(id)->id == id);
    QCOMPARE(Texto(LineaAsig(id)->ASIG, sizeof LineaAsig(id)->ASIG), QStringLiteral("GEH"));
  }
};

ESCENARIO_MAIN(MarcaYOrdenListasTest)
#include "MarcaYOrdenListasTest.moc"
