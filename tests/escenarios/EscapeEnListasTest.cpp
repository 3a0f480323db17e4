// Escape with a lookup's list open, after the arrows browsed it: the list closes and the box
// holds again what it held when the list opened, so the next Tab stores nothing new. In a
// lines grid's cell, in the "Asig." box of the "Pr/Gr/As" cross table, in a filter of
// "Resumen de pref." and in the subject box of "Buscar sesion"; what was typed before the
// list opened stays. The saved file keeps the lines as they were.
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormInfoSesion.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

struct Clave {
  QString asig, grup, prof;
};

Clave ClaveDe(const TLineaAsig& l) {
  return {Texto(l.ASIG, sizeof l.ASIG), Texto(l.GRUP, sizeof l.GRUP), Texto(l.PROF, sizeof l.PROF)};
}

const TLineaAsig* Busca(const Clave& k) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (l && l->id != Ninguno && ClaveDe(*l).asig == k.asig && ClaveDe(*l).grup == k.grup &&
        ClaveDe(*l).prof == k.prof)
      return l;
  }
  return nullptr;
}

void Repite(int tecla, int veces, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  for (int i = 0; i < veces; ++i) PulsaTecla(tecla, mod);
}

bool Abierta(QLineEdit* caja) {
  return caja->completer() && caja->completer()->popup() && caja->completer()->popup()->isVisible();
}

// A click into a box; the keys then go to whatever has the focus.
void EntraEn(QWidget* w) {
  Activa(w);
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

class EscapeEnListasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A teacher's lines grid: F2 and F4 on a room cell, two entries down (the editor shows
  // the one reached), Escape: the list closes, the editor shows the cell's room again, and
  // Tab stores nothing. A room typed and then browsed comes back as typed. The cross
  // table's "Asig." box: F4, three entries up, Escape, Tab: the line keeps its subject.
  void escapeDevuelveLoQueHabia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString aula;
    Clave cruce;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridAsigProf;
      QVERIFY(g->model()->rowCount() > 0);
      id = IdDeFila(g, 0);
      aula = Celda(g, 0, QStringLiteral("AULA0"));
      ClicCelda(g, 0, "AULA0");
      PulsaTecla(Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      PulsaTecla(Qt::Key_F4);
      QVERIFY2(Abierta(editor), "F4 opens no list");
      Repite(Qt::Key_Down, 2);
      const QString visto = editor->text();
      QVERIFY2(visto != aula, "the arrows did not browse the list");
      PulsaTecla(Qt::Key_Escape);
      QVERIFY(!Abierta(editor));
      QVERIFY2(editor->isVisible(), "Escape in the list closed the cell's editor");
      QCOMPARE(editor->text(), aula);
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(Celda(g, 0, QStringLiteral("AULA0")), aula);

      // Typed, then browsed: Escape gives back the typed text, and a second Escape the
      // cell's own value.
      ClicCelda(g, 0, "AULA0");
      PulsaTecla(Qt::Key_F2);
      editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      EscribeTeclas(QStringLiteral("A"));
      QVERIFY2(Abierta(editor), "typing opens no list");
      Repite(Qt::Key_Down, 2);
      QVERIFY(editor->text() != QLatin1String("A"));
      PulsaTecla(Qt::Key_Escape);
      QCOMPARE(editor->text(), QStringLiteral("A"));
      PulsaTecla(Qt::Key_Escape);
      QCOMPARE(Celda(g, 0, QStringLiteral("AULA0")), aula);

      // The cross table, rows teachers and columns groups: the subject box.
      d = ConVistaPGA(p);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabPGA);
      TPestanaPGA* t = d->PestanaPGA;
      QVERIFY(t);
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      if (t->Tabla.Fila != r || t->Tabla.Columna != c) PulsaCruce(t, r, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      cruce = ClaveDe(*l);
      CajaBusqueda* asig = t->wwDBLookupComboDlgAsig2;
      QCOMPARE(asig->currentText(), cruce.asig);
      EntraEn(asig->lineEdit());
      PulsaTecla(Qt::Key_F4);
      QVERIFY2(Abierta(asig->lineEdit()), "F4 opens no list");
      Repite(Qt::Key_Up, 3);
      QVERIFY2(asig->currentText() != cruce.asig, "the arrows did not browse the list");
      PulsaTecla(Qt::Key_Escape);
      QVERIFY(!Abierta(asig->lineEdit()));
      QCOMPARE(asig->currentText(), cruce.asig);
      PulsaTecla(Qt::Key_Tab);
      QApplication::processEvents();
      l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      QCOMPARE(Texto(l->ASIG, sizeof l->ASIG), cruce.asig);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l && l->id == id);
    QCOMPARE(Texto(l->AULA[0], sizeof l->AULA[0]), aula);
    QVERIFY2(Busca(cruce), "the cross table's line changed");
  }

  // The teachers' filter of "Resumen de pref." holds "*": Alt+Down, two entries down,
  // Escape gives "*" back, and the summary counts every teacher.
  void escapeEnElFiltroDelResumen() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabResPref);
    TPaginaResPref* r = d->PaginaResPref;
    CajaBusqueda* profes = r->wwDBLookupComboDlgProfes1;
    QCOMPARE(profes->currentText(), QStringLiteral("*"));
    EntraEn(profes->lineEdit());
    PulsaTecla(Qt::Key_Down, Qt::AltModifier);
    QVERIFY2(Abierta(profes->lineEdit()), "Alt+Down opens no list");
    Repite(Qt::Key_Down, 2);
    QVERIFY2(profes->currentText() != QLatin1String("*"), "the arrows did not browse the list");
    PulsaTecla(Qt::Key_Escape);
    QCOMPARE(profes->currentText(), QStringLiteral("*"));
    QTest::mouseClick(r->BPrefProf, Qt::LeftButton);
    QTableWidget* sg = r->SGResPref;
    QVERIFY(sg->rowCount() > 3);
    int mayor = 0;
    for (int f = 3; f < sg->rowCount(); ++f)
      for (int c = 1; c < sg->columnCount(); ++c) {
        const QStringList n = sg->item(f, c)->text().split(QLatin1Char('/'));
        QCOMPARE(n.size(), 2);
        mayor = std::max(mayor, n[0].toInt() + n[1].toInt());
      }
    QVERIFY2(mayor > 1, "the summary counted one teacher only");
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Buscar sesion" from the session panel: a subject typed into "Asig:", the list it
  // opens browsed down past it, Escape: the box holds the typed subject again, and the
  // session found is one of that subject.
  void escapeEnLaBusquedaDeSesion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    PulsaCelda(Horario(p.Principal()), 2, 2);
    QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
    struct Visto {
      bool abierta = false;
      QString tecleado, visto, queda;
    } v;
    AlAbrirse<TFormBuscarSesion>([&v](TFormBuscarSesion* b) {
      Activa(b);
      QComboBox* asig = b->wwDBLookupComboDlgNomAsg;
      // A subject whose abbreviation begins another entry's, or a word of its name, too, so
      // that the list typing opens has more than it.
      const QAbstractItemModel* m = asig->completer()->model();
      for (int k = 0; k < m->rowCount() && v.tecleado.isEmpty(); ++k) {
        const QString a = m->index(k, 0).data().toString();
        const QRegularExpression palabra(QStringLiteral("\\b") + QRegularExpression::escape(a),
                                         QRegularExpression::CaseInsensitiveOption);
        int veces = 0;
        for (int j = 0; j < m->rowCount(); ++j)
          for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->index(j, c).data().toString();
            if (c == 0 ? t.startsWith(a, Qt::CaseInsensitive) : t.contains(palabra)) {
              ++veces;
              break;
            }
          }
        if (a.size() >= 3 && veces >= 2) v.tecleado = a;
      }
      if (v.tecleado.isEmpty()) return;
      EntraEn(asig->lineEdit());
      EscribeTeclas(v.tecleado);
      v.abierta = Abierta(asig->lineEdit());
      // The typed subject is marked: the first Down goes on to the next entry.
      Repite(Qt::Key_Down, 1);
      v.visto = asig->currentText();
      PulsaTecla(Qt::Key_Escape);
      v.queda = asig->currentText();
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(!v.tecleado.isEmpty());
    QVERIFY2(v.abierta, "typing opens no list");
    QVERIFY2(v.visto != v.tecleado, "the arrows did not browse the list");
    QCOMPARE(v.queda, v.tecleado);
    QCOMPARE(FormInfoSesion->labNomAsg->text().trimmed(), v.tecleado);
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(EscapeEnListasTest)
#include "EscapeEnListasTest.moc"
