// The editors above the "Pr/Gr/As" cross table as the user types into them: each takes
// what the lines grid takes for its field and refuses what the grid refuses, with the
// grid's message and the line's value kept; Escape takes back what was typed. A click on
// another cell chooses it at once, so no editor acts on the line the user has left. Each
// label stands beside its field, all of them in sight. Every case saves and reads the
// saved file back with the program's reader.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

const QString kNoEsNumero = QStringLiteral("no es un valor entero v\u00E1lido");
const QString kMascara = QStringLiteral("Caracteres inv\u00E1lidos. Campo : N\u00BA Alum");

struct Clave {
  QString asig, grup, prof;
};

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

Clave ClaveDe(const TLineaAsig& l) {
  return {Texto(l.ASIG, sizeof l.ASIG), Texto(l.GRUP, sizeof l.GRUP), Texto(l.PROF, sizeof l.PROF)};
}

const TLineaAsig* Busca(const Clave& k) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (l && l->id != Ninguno && Texto(l->ASIG, sizeof l->ASIG) == k.asig &&
        Texto(l->GRUP, sizeof l->GRUP) == k.grup && Texto(l->PROF, sizeof l->PROF) == k.prof)
      return l;
  }
  return nullptr;
}

// The cell chosen as the user does: one click.
void Elige(TPestanaPGA* t, int r, int c) {
  PulsaCruce(t, r, c);
  QCOMPARE(t->Tabla.Fila, r);
  QCOMPARE(t->Tabla.Columna, c);
  QVERIFY(t->CeldaElegida());
}

// A click into an editor; the keys then go to whatever has the focus.
void EntraEn(QWidget* w) {
  Activa(w);
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

void AlFoco(const QString& texto) {
  QWidget* foco = QApplication::focusWidget();
  QVERIFY(foco);
  QTest::keyClicks(foco, texto);
}

void AlFoco(Qt::Key tecla) {
  QWidget* foco = QApplication::focusWidget();
  QVERIFY(foco);
  QTest::keyClick(foco, tecla);
  QApplication::processEvents();
}

// The editor's text selected with the keys, as the user replaces it.
void Selecciona() {
  AlFoco(Qt::Key_End);
  QWidget* foco = QApplication::focusWidget();
  QVERIFY(foco);
  QTest::keyClick(foco, Qt::Key_Home, Qt::ShiftModifier);
}

// A subject name of the school other than `salvo`.
QString OtraAsignatura(const QString& salvo) {
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno) {
      const QString a = Texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV);
      if (!a.isEmpty() && a != salvo) return a;
    }
  return {};
}

// A label's buddy field, by the label's text.
QWidget* CampoDe(TPestanaPGA* t, const QString& etiqueta) {
  for (QLabel* l : t->findChildren<QLabel*>())
    if (l->text() == etiqueta && l->buddy()) return l->buddy();
  return nullptr;
}

QRect En(const QWidget* w, const QWidget* sobre) {
  return QRect(w->mapTo(sobre, QPoint(0, 0)), w->size());
}

// Whether the whole of w shows within each of its parents up to its window.
bool Entero(const QWidget* w) {
  QRect r = w->rect();
  for (const QWidget* x = w; !x->isWindow() && x->parentWidget(); x = x->parentWidget())
    r = r.translated(x->pos()).intersected(x->parentWidget()->rect());
  return r.size() == w->size();
}

}  // namespace

class EditoresCruceEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Each editor of the current line, as the lines grid for its field: letters in a number
  // are refused with the grid's message and the line's value stays (in the editor too); a
  // text longer than the field stops at its width as it is typed, with a beep; a pattern of
  // sessions takes the field's 28 characters, '"' typed as the half sign; Escape brings the
  // line's value back and nothing is written. The file holds what was taken and nothing of
  // what was refused.
  void losEditoresAdmitenLoQueLaRejilla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave clave;
    TLineaAsig antes{};
    // 14 sessions of an hour and a half: 28 characters, 21 hours.
    const QString patron = QString(QStringLiteral("1\u00BD")).repeated(14);
    QString tecleado = QString(QStringLiteral("1\"")).repeated(14);
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      Elige(t, r, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      clave = ClaveDe(*l);
      antes = *l;

      struct Caso {
        const char* nombre;
        QLineEdit* editor;
        QString teclas;
        Qt::Key fin;
        QString mensaje;  // what the refusal says; empty: taken
        QString queda;    // what the editor shows afterwards
        bool pita = false;  // a key past the field's width beeps
      };
      const QString horas = Texto(antes.NHORAS, sizeof antes.NHORAS);
      const QString alumnos = antes.NALUM ? QString::number(antes.NALUM) : QString();
      const QString sesiones = Texto(antes.SESI, sizeof antes.SESI);
      const QString conexion =
          antes.NCON >= 1 && antes.NCON <= 999 ? QString::number(antes.NCON) : QString();
      const Caso casos[] = {
          {"horas con letras", t->EdNHoras, QStringLiteral("ab"), Qt::Key_Return, kNoEsNumero,
           horas},
          {"alumnos con letras", t->EdNAlum, QStringLiteral("2x"), Qt::Key_Tab, kNoEsNumero,
           alumnos},
          {"conexion con letras", t->EdNCon, QStringLiteral("c1"), Qt::Key_Return, kNoEsNumero,
           conexion},
          {"edificio largo", t->EdEdificio, QStringLiteral("AB"), Qt::Key_Return, QString(),
           QStringLiteral("A"), true},
          {"sesiones y Escape", t->EdSesion, QStringLiteral("9"), Qt::Key_Escape, QString(),
           sesiones},
          {"sesiones largas", t->EdSesion, tecleado + QStringLiteral("1"), Qt::Key_Return,
           QString(), patron, true},
          {"sesiones de 28", t->EdSesion, tecleado, Qt::Key_Return, QString(), patron},
          {"conexion de 28", t->EdSesicon, tecleado, Qt::Key_Tab, QString(), patron},
          {"horas", t->EdNHoras, QStringLiteral("21"), Qt::Key_Return, QString(),
           QStringLiteral("21")},
          // Pupils are one to three digits, as their entry mask says.
          {"alumnos de cuatro cifras", t->EdNAlum, QStringLiteral("1234"), Qt::Key_Return, kMascara,
           alumnos},
          {"alumnos", t->EdNAlum, QStringLiteral("999"), Qt::Key_Return, QString(),
           QStringLiteral("999")},
      };
      for (const Caso& caso : casos) {
        QVERIFY2(caso.editor->isEnabled(), caso.nombre);
        RespondeSiempre respuestas;
        EntraEn(caso.editor);
        QVERIFY2(caso.editor->hasFocus(), caso.nombre);
        Selecciona();
        const int pitidos = plat::PitidosDados();
        AlFoco(caso.teclas);
        QVERIFY2((plat::PitidosDados() > pitidos) == caso.pita, caso.nombre);
        AlFoco(caso.fin);
        QApplication::processEvents();
        const QString avisos = respuestas.Textos().join(QLatin1Char('\n'));
        if (caso.mensaje.isEmpty())
          QVERIFY2(avisos.isEmpty(), qPrintable(QLatin1String(caso.nombre) + ": " + avisos));
        else
          QVERIFY2(avisos.contains(caso.mensaje),
                   qPrintable(QLatin1String(caso.nombre) + ": " + avisos));
        QVERIFY2(caso.editor->text() == caso.queda,
                 qPrintable(QLatin1String(caso.nombre) + ": " + caso.editor->text()));
      }
      // Escape wrote nothing, nor did leaving the editor afterwards.
      EntraEn(t->EdSesion);
      Selecciona();
      AlFoco(QStringLiteral("7"));
      AlFoco(Qt::Key_Escape);
      AlFoco(Qt::Key_Tab);
      QCOMPARE(t->EdSesion->text(), patron);
      QCOMPARE(Texto(l->SESI, sizeof l->SESI), patron);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(clave);
    QVERIFY(x);
    QCOMPARE(Texto(x->NHORAS, sizeof x->NHORAS), QStringLiteral("21"));
    QCOMPARE(Texto(x->SESI, sizeof x->SESI), patron);
    QCOMPARE(Texto(x->SESICON, sizeof x->SESICON), patron);
    QCOMPARE(int(x->NALUM), 999);
    QCOMPARE(x->NCON, antes.NCON);
    QCOMPARE(x->EDIFICIO, 'A');
  }

  // Back on the tab, one click on an empty cell chooses it: the editors show that cell,
  // enabled, and a subject typed there makes the cell's own line; the line the user left
  // keeps its subject. The file holds both so.
  void unClicEligeLaCeldaVacia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave izquierda, nueva;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      Elige(t, r, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      izquierda = ClaveDe(*l);
      const QString otra = OtraAsignatura(izquierda.asig);
      QVERIFY(!otra.isEmpty());
      QVERIFY(!Busca({otra, izquierda.grup, izquierda.prof}));

      // Away and back: the same cell is current, and the first click chooses another.
      ClicPestana(d->PageControl, d->TabComent);
      ClicPestana(d->PageControl, d->TabPGA);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, c);
      PulsaCruce(t, r, cVacia);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, cVacia);
      // The editors show the empty cell; the Edit commands have no line to act on.
      QVERIFY(t->wwDBLookupComboDlgAsig2->isEnabled());
      QVERIFY(t->wwDBLookupComboDlgAsig2->currentText().isEmpty());
      QVERIFY(!d->Accion(QStringLiteral("MBorrar"))->isEnabled());
      QVERIFY(!d->Accion(QStringLiteral("MCortar"))->isEnabled());
      nueva = {otra, QString::fromStdString(t->Tabla.Abrev('G', cVacia)), izquierda.prof};
      EntraEn(t->wwDBLookupComboDlgAsig2->lineEdit());
      QVERIFY(t->wwDBLookupComboDlgAsig2->lineEdit()->hasFocus());
      AlFoco(otra);
      AlFoco(Qt::Key_Return);
      QCOMPARE(ClaveDe(*l).asig, izquierda.asig);
      QVERIFY(Busca(nueva));

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(izquierda);
    QVERIFY2(x, "the left line was renamed");
    QVERIFY(!Busca({nueva.asig, izquierda.grup, izquierda.prof}));
    QVERIFY(Busca(nueva));
  }

  // On the tab's first visit no cell is chosen yet: the editors show the first cell's line
  // but are off, so a click on "Alum." and 99 with Enter reach no line. Once a cell is
  // chosen (one click) its pupils are typed in. The file
  // keeps the first line as it was and the chosen one's pupils.
  void nadaSeEditaAntesDeElegirCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave primera, elegida;
    int alumnosAntes = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(t->Tabla.Fila, t->Tabla.Columna));
      QVERIFY2(l, "the first cell shows no line");
      primera = ClaveDe(*l);
      alumnosAntes = l->NALUM;
      QVERIFY(alumnosAntes != 99);
      QCOMPARE(t->EdNAlum->text(), alumnosAntes ? QString::number(alumnosAntes) : QString());
      QWidget* alumnos = CampoDe(t, QStringLiteral("Alum."));
      QVERIFY(alumnos);
      EntraEn(alumnos);
      AlFoco(QStringLiteral("99"));
      AlFoco(Qt::Key_Return);
      QCOMPARE(int(l->NALUM), alumnosAntes);
      QVERIFY(!t->EdNAlum->isEnabled());
      QVERIFY(!d->Accion(QStringLiteral("MBorrar"))->isEnabled());

      // Another filled cell of the first row.
      const int r = t->Tabla.Fila;
      int c = 1;
      while (c <= t->Tabla.Columnas() &&
             (c == t->Tabla.Columna || t->Tabla.AsigDeCelda(r, c) == Ninguno))
        ++c;
      QVERIFY(c <= t->Tabla.Columnas());
      Elige(t, r, c);
      QVERIFY(t->EdNAlum->isEnabled());
      const TLineaAsig* otra = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(otra && otra != l);
      elegida = ClaveDe(*otra);
      EntraEn(alumnos);
      Selecciona();
      AlFoco(QStringLiteral("27"));
      AlFoco(Qt::Key_Return);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(primera);
    QVERIFY(x);
    QCOMPARE(int(x->NALUM), alumnosAntes);
    const TLineaAsig* y = Busca(elegida);
    QVERIFY(y);
    QCOMPARE(int(y->NALUM), 27);
  }

  // Each label stands just left of its field, on the field's row; no two of them overlap
  // and all are in sight in the tab, in "Ver solo Datos" with the side splitter dragged to
  // leave the data window 720 pixels. The pupils typed into the field beside "Alum." come
  // back from the file.
  void cadaEtiquetaJuntoASuCampo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave clave;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TMainForm& m = p.Principal();
      QTest::mouseClick(m.SBLayout2, Qt::LeftButton);
      QApplication::processEvents();
      // Narrower still: the side splitter dragged to leave the data window 720 pixels.
      ArrastraAsa(m.SplitVert->handle(1), 720 - m.PanelDat->width());
      QVERIFY2(d->width() <= 720, qPrintable(QString::number(d->width())));
      TPestanaPGA* t = d->PestanaPGA;
      QList<QWidget*> todos;
      for (QLabel* l : t->findChildren<QLabel*>()) {
        QWidget* w = l->buddy();
        if (!w) continue;
        const QRect e = En(l, t), f = En(w, t);
        const QString nombre = l->text();
        QVERIFY2(l->isVisible() && w->isVisible(), qPrintable(nombre));
        QVERIFY2(e.right() < f.left() && f.left() - e.right() <= 12, qPrintable(nombre));
        QVERIFY2(e.center().y() >= f.top() && e.center().y() <= f.bottom(), qPrintable(nombre));
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(nombre));
        // In sight: within the tab, and nothing of the window over them.
        for (QWidget* x : {static_cast<QWidget*>(l), w}) {
          QVERIFY2(d->TabPGA->rect().contains(En(x, d->TabPGA)), qPrintable(x->objectName()));
          QVERIFY2(Entero(x), qPrintable(x->objectName()));
        }
        todos << l << w;
      }
      QCOMPARE(todos.size(), 28);
      for (int i = 0; i < todos.size(); ++i)
        for (int j = i + 1; j < todos.size(); ++j)
          QVERIFY2(!En(todos[i], t).intersects(En(todos[j], t)),
                   qPrintable(todos[i]->objectName() + QLatin1Char('/') + todos[j]->objectName()));

      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      Elige(t, r, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      clave = ClaveDe(*l);
      QWidget* alumnos = CampoDe(t, QStringLiteral("Alum."));
      QVERIFY(alumnos);
      EntraEn(alumnos);
      Selecciona();
      AlFoco(QStringLiteral("27"));
      AlFoco(Qt::Key_Return);

      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(clave);
    QVERIFY(x);
    QCOMPARE(int(x->NALUM), 27);
  }
};

ESCENARIO_MAIN(EditoresCruceEscenario)
#include "EditoresCruceTest.moc"
