// "Añadir profesores" and "Añadir aulas" as the user works in them: a block added, its
// grid read (every title whole, every other row in the pale yellow of the design), rows
// deleted by the navigator and by Ctrl+Delete, each only after the user said Yes; codes
// of other teachers and rooms refused where they are typed; Enter moving on through the
// cells; Escape and Cancelar asking before they drop what was added. Each saves and reads
// the saved file back.
#include <QCompleter>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

bool HayAbrev(const char* abrev) {
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id == i && plat::fieldString(Profesores[i].ABREV) == abrev) return true;
  return false;
}

// The teacher or room of this code in the open (or just read) school, null when none.
const TEntidad* Con(const TEntidad* tabla, int num, const char* abrev) {
  for (int i = 0; i < num; ++i)
    if (tabla[i].id == i && plat::fieldString(tabla[i].ABREV) == abrev) return &tabla[i];
  return nullptr;
}

QString Nombre(const TEntidad* e) {
  return e ? QString::fromLatin1(plat::fieldString(e->NOMBRE).c_str()) : QStringLiteral("-");
}

int Cuenta(const TEntidad* tabla, int num) {
  int n = 0;
  for (int i = 0; i < num; ++i) n += tabla[i].id == i;
  return n;
}

// The subject lines of a teacher.
int LineasDe(const char* prof) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id != Ninguno && plat::fieldString(l->PROF) == prof)
      ++n;
  return n;
}

// The cell's editor, when one is open on the grid's current cell and has the focus.
QLineEdit* EditorAbierto(QTableView* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && e->parentWidget() == g->viewport() && g->indexWidget(g->currentIndex()) == e
             ? e
             : nullptr;
}

// A cell clicked, its editor opened with F2 and its text replaced by what is typed.
void TecleaEn(QTableView* g, int fila, const char* campo, const QString& texto) {
  ClicCelda(g, fila, campo);
  QTest::keyClick(g, Qt::Key_F2);
  if (QLineEdit* e = EditorAbierto(g)) e->selectAll();
  Teclas(QApplication::focusWidget(), texto);
}

// A key pressed where the focus is.
void Tecla(Qt::Key tecla) {
  QTest::keyClick(QApplication::focusWidget(), tecla);
  QApplication::processEvents();
}

// The message box that the next step may show is answered with this button, its text kept
// in *texto; no box, nothing (the answer looks once, at the next turn of the event loop).
void SiPregunta(QMessageBox::StandardButton boton, QString* texto) {
  QTimer::singleShot(0, [boton, texto] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja) return;
    *texto = caja->text();
    QTest::mouseClick(caja->button(boton), Qt::LeftButton);
  });
}

// The scheme of a block filled in as the user types it.
void Esquema(TFormAnadirBloque* f, const QString& numero, const QString& abrev,
             const QString& nombre) {
  EscribeEn(f->EdNumProf->findChild<QLineEdit*>(), numero);
  EscribeEn(f->EdAbrevEmpieza, abrev);
  EscribeEn(f->EdNombreEmpieza, nombre);
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// Makes the row of this abbreviation current, by a click on its name.
bool ClicFila(QTableView* g, const QString& abrev) {
  const int f = Fila(g, QStringLiteral("ABREV"), abrev);
  if (f < 0) return false;
  const QModelIndex i = g->model()->index(f, Columna(g, QStringLiteral("NOMBRE")));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QApplication::processEvents();
  return g->currentIndex().row() == f;
}

// The message box that the next step may show gets Enter, as the user presses it on the
// box as it opens; its text kept in *texto.
void IntroEnPregunta(QString* texto) {
  QTimer::singleShot(0, [texto] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja) return;
    *texto = caja->text();
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && caja->isAncestorOf(foco) ? foco : caja, Qt::Key_Return);
  });
}

// The list a lookup cell's editor opens, null when it has none.
QTableView* ListaDe(QLineEdit* caja) {
  return caja && caja->completer() ? qobject_cast<QTableView*>(caja->completer()->popup())
                                   : nullptr;
}

QStringList Entradas(QTableView* lista) {
  QStringList r;
  for (int f = 0; f < lista->model()->rowCount(); ++f)
    r << lista->model()->index(f, 0).data().toString();
  return r;
}

}  // namespace

class AnadirProfesoresTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void borrarFilasPreguntaYLaRejillaSeLee() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      QStringList pasos;
      bool hecho = false;
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        f->EdNumProf->setValue(4);
        Pulsa(f->BAnadirBloque);
        RejillaDatos* g = f->DBGridProfes;
        QHeaderView* cabecera = g->horizontalHeader();
        // Every title shows whole: each of its lines fits its column, both lines fit the
        // header's height.
        const QFontMetrics letra(cabecera->font());
        for (int c = 0; c < g->model()->columnCount(); ++c) {
          const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
          for (const QString& linea : titulo.split(QLatin1Char('\n')))
            if (letra.horizontalAdvance(linea) > cabecera->sectionSize(c) - 8)
              pasos << QStringLiteral("cut title ") + linea;
          if (titulo.contains(QLatin1Char('\n')) && cabecera->height() < 2 * letra.height())
            pasos << QStringLiteral("low header ") + titulo;
        }
        // The second row of the block in the design's colour, the first in the base's.
        const int f1 = Fila(g, QStringLiteral("ABREV"), QStringLiteral("Pr01"));
        const int c = Columna(g, QStringLiteral("NOMBRE"));
        const QImage imagen = g->viewport()->grab().toImage();
        auto color = [&](int fila) {
          const QRect r = g->visualRect(g->model()->index(fila, c));
          return QColor(imagen.pixel(r.right() - 3, r.center().y()));
        };
        pasos << color(f1 + 1).name() << QString::number(color(f1) == color(f1 + 1));

        // The navigator's delete asks: No keeps the row, Yes deletes it.
        QToolButton* borrar = f->wwDBNavigator1->Boton(BotonNav::Borrar);
        if (!ClicFila(g, QStringLiteral("Pr02"))) return f->reject();
        QString pregunta;
        Responde(QMessageBox::No, &pregunta);
        Pulsa(borrar);
        pasos << pregunta << QString::number(Fila(g, "ABREV", QStringLiteral("Pr02")) >= 0);
        Responde(QMessageBox::Yes);
        Pulsa(borrar);
        pasos << QString::number(Fila(g, "ABREV", QStringLiteral("Pr02")) >= 0);

        // Ctrl+Delete in the grid likewise.
        if (!ClicFila(g, QStringLiteral("Pr03"))) return f->reject();
        pregunta.clear();
        Responde(QMessageBox::No, &pregunta);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::processEvents();
        pasos << pregunta << QString::number(Fila(g, "ABREV", QStringLiteral("Pr03")) >= 0);
        Responde(QMessageBox::Yes);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::processEvents();
        pasos << QString::number(Fila(g, "ABREV", QStringLiteral("Pr03")) >= 0);
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QVERIFY(hecho);
      const QString borrar = QString::fromUtf8(
          "\xC2\xBF"
          "Borrar registro actual?");
      QCOMPARE(pasos, (QStringList{QStringLiteral("#fef2c5"), QStringLiteral("0"), borrar,
                                   QStringLiteral("1"), QStringLiteral("0"), borrar,
                                   QStringLiteral("1"), QStringLiteral("0")}));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(HayAbrev("Pr01"));
    QVERIFY(!HayAbrev("Pr02"));
    QVERIFY(!HayAbrev("Pr03"));
    QVERIFY(HayAbrev("Pr04"));
  }

  // A code that an existing teacher or room has, or another row of the grid, is refused
  // as it is typed (also in other letters: the message names the other's code as it is
  // spelt), and the cell keeps its editor for the correction; OK then writes no row over a
  // teacher or room of the school, and adds none beside it.
  void abreviaturaDeOtroSeRechazaAlTeclearla_data() {
    QTest::addColumn<bool>("minusculas");
    QTest::newRow("como la escribe el otro") << false;
    QTest::newRow("en minusculas") << true;
  }
  void abreviaturaDeOtroSeRechazaAlTeclearla() {
    QFETCH(bool, minusculas);
    auto tecleada = [minusculas](const char* c) {
      const QString t = QString::fromLatin1(c);
      return minusculas ? t.toLower() : t;
    };
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int profes = 0, aulas = 0, lineas = 0;
    QStringList pasos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      profes = Cuenta(Profesores, NumProfesores);
      aulas = Cuenta(Aulas, NumAulas);
      lineas = LineasDe("MU01");
      QVERIFY(lineas > 0);
      ClicPestana(d->PageControl, d->TabProfes);
      bool hecho = false;
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Esquema(f, QStringLiteral("2"), QStringLiteral("NP"), QStringLiteral("Nuevo Prof"));
        Pulsa(f->BAnadirBloque);
        RejillaDatos* g = f->DBGridProfes;
        const int np01 = Fila(g, QStringLiteral("ABREV"), QStringLiteral("NP01"));
        if (np01 < 0) return f->reject();
        const int abrev = Columna(g, QStringLiteral("ABREV"));
        // An existing teacher's code, then the other new row's: each refused, the cell
        // left open on its own code.
        for (const char* otro : {"MU01", "NP02"}) {
          QString aviso;
          Responde(QMessageBox::Ok, &aviso);
          TecleaEn(g, np01, "ABREV", tecleada(otro));
          Tecla(Qt::Key_Tab);
          if (!Espera([&] { return !aviso.isEmpty(); }, 3000)) return f->reject();
          QApplication::processEvents();
          QLineEdit* e = EditorAbierto(g);
          pasos << aviso << (e ? e->text() : QStringLiteral("no editor"))
                << QString::number(g->currentIndex().column() == abrev);
        }
        // The correction typed into the same editor.
        Teclas(QApplication::focusWidget(), QStringLiteral("NP07"));
        Tecla(Qt::Key_Tab);
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QVERIFY(hecho);

      // A room typed into a new row with an existing room's code.
      ClicPestana(d->PageControl, d->TabAulas);
      hecho = false;
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) {
        RejillaDatos* g = f->DBGridAulas;
        ClicCelda(g, g->model()->rowCount() - 1, "ABREV");
        Tecla(Qt::Key_Down);
        const int nueva = g->model()->rowCount() - 1;
        QString aviso;
        Responde(QMessageBox::Ok, &aviso);
        TecleaEn(g, nueva, "ABREV", tecleada("A002"));
        Tecla(Qt::Key_Tab);
        if (!Espera([&] { return !aviso.isEmpty(); }, 3000)) return f->reject();
        QApplication::processEvents();
        QLineEdit* e = EditorAbierto(g);
        pasos << aviso << QString::number(e != nullptr)
              << QString::number(g->currentIndex().row() == nueva);
        Teclas(QApplication::focusWidget(), QStringLiteral("ZZ01"));
        Tecla(Qt::Key_Tab);
        Teclas(QApplication::focusWidget(), QStringLiteral("Aula nueva"));
        Tecla(Qt::Key_Tab);
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirAulas);
      QVERIFY(hecho);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(pasos,
             (QStringList{QStringLiteral("La abreviatura MU01 ya existe."), QStringLiteral("NP01"),
                          QStringLiteral("1"), QStringLiteral("La abreviatura NP02 ya existe."),
                          QStringLiteral("NP01"), QStringLiteral("1"),
                          QStringLiteral("La abreviatura A002 ya existe."), QStringLiteral("1"),
                          QStringLiteral("1")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Nombre(Con(Profesores, NumProfesores, "MU01")),
             QString::fromUtf8("G\xC3\xB3mez \xC3\x81lvarez, Manuel"));
    QCOMPARE(LineasDe("MU01"), lineas);
    QCOMPARE(Nombre(Con(Profesores, NumProfesores, "NP07")), QStringLiteral("Nuevo Prof 1"));
    QCOMPARE(Nombre(Con(Profesores, NumProfesores, "NP02")), QStringLiteral("Nuevo Prof 2"));
    QCOMPARE(Cuenta(Profesores, NumProfesores), profes + 2);
    QCOMPARE(Nombre(Con(Aulas, NumAulas, "A002")), QString::fromUtf8("Aula 1\xC2\xBA ESO B"));
    QCOMPARE(Nombre(Con(Aulas, NumAulas, "ZZ01")), QStringLiteral("Aula nueva"));
    QCOMPARE(Cuenta(Aulas, NumAulas), aulas + 1);
    for (const char* c : {"mu01", "np02", "a002"}) {
      QVERIFY2(!Con(Profesores, NumProfesores, c), c);
      QVERIFY2(!Con(Aulas, NumAulas, c), c);
    }
  }

  // Escape with no cell being typed closes the window, and nothing it added stays. Once
  // something was added or changed, Escape and Cancelar ask first, and No keeps the window
  // as it was; with nothing changed Escape closes at once. Escape in a cell being typed
  // drops that text only.
  void escapeYCancelarPreguntanAntesDeDescartar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int profes = 0;
    QString aula;
    QStringList pasos;
    const QString pregunta = QString::fromUtf8(
        "\xC2\xBF"
        "Descartar los cambios? Lo a\xC3\xB1"
        "adido y cambiado en esta ventana se perder\xC3\xA1.");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      profes = Cuenta(Profesores, NumProfesores);
      aula = Nombre(Con(Aulas, NumAulas, "A002"));
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        ClicCelda(f->DBGridProfes, 0, "NOMBRE");
        QString texto;
        SiPregunta(QMessageBox::No, &texto);
        Tecla(Qt::Key_Escape);
        pasos << QStringLiteral("sin cambios") << texto << QString::number(f->isVisible());
        if (f->isVisible()) f->reject();
      });
      Pulsa(d->BAnadirProfes);

      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Esquema(f, QStringLiteral("2"), QStringLiteral("NP"), QStringLiteral("Nuevo Prof"));
        Pulsa(f->BAnadirBloque);
        ClicCelda(f->DBGridProfes, 0, "NOMBRE");
        QString texto;
        SiPregunta(QMessageBox::No, &texto);
        Tecla(Qt::Key_Escape);
        pasos << QStringLiteral("bloque") << texto << QString::number(f->isVisible())
              << QString::number(Fila(f->DBGridProfes, "ABREV", QStringLiteral("NP02")) >= 0);
        if (!f->isVisible()) return;
        texto.clear();
        Activa(f->BCancelar);
        SiPregunta(QMessageBox::Yes, &texto);
        QTest::mouseClick(f->BCancelar, Qt::LeftButton);
        QApplication::processEvents();
        pasos << texto << QString::number(f->isVisible());
        if (f->isVisible()) f->reject();
      });
      Pulsa(d->BAnadirProfes);
      pasos << QString::number(HayAbrev("NP01"));

      ClicPestana(d->PageControl, d->TabAulas);
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) {
        RejillaDatos* g = f->DBGridAulas;
        const int fila = Fila(g, QStringLiteral("ABREV"), QStringLiteral("A002"));
        TecleaEn(g, fila, "NOMBRE", QStringLiteral("Otra aula"));
        QString texto;
        SiPregunta(QMessageBox::No, &texto);
        Tecla(Qt::Key_Escape);
        pasos << QStringLiteral("celda") << texto << QString::number(f->isVisible())
              << Celda(g, fila, QStringLiteral("NOMBRE"));
        if (!f->isVisible()) return;
        TecleaEn(g, fila, "NOMBRE", QStringLiteral("Otra aula"));
        Tecla(Qt::Key_Tab);
        // The next cell's editor, opened by Tab, closes first.
        Tecla(Qt::Key_Escape);
        SiPregunta(QMessageBox::Yes, &texto);
        Tecla(Qt::Key_Escape);
        pasos << texto << QString::number(f->isVisible());
        if (f->isVisible()) f->reject();
      });
      Pulsa(d->BAnadirAulas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(pasos, (QStringList{QStringLiteral("sin cambios"), QString(), QStringLiteral("0"),
                                 QStringLiteral("bloque"), pregunta, QStringLiteral("1"),
                                 QStringLiteral("1"), pregunta, QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("celda"), QString(),
                                 QStringLiteral("1"), aula, pregunta, QStringLiteral("0")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(!HayAbrev("NP01"));
    QCOMPARE(Cuenta(Profesores, NumProfesores), profes);
    QCOMPARE(Nombre(Con(Aulas, NumAulas, "A002")), aula);
  }

  // Enter moves on to the next cell, as Tab does, whether a cell is being typed or not:
  // a new teacher's name, department and limits typed in one go.
  void introPasaALaCeldaSiguiente() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList columnas;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      bool hecho = false;
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Esquema(f, QStringLiteral("1"), QStringLiteral("NP"), QStringLiteral("Nuevo Prof"));
        Pulsa(f->BAnadirBloque);
        RejillaDatos* g = f->DBGridProfes;
        const int fila = Fila(g, QStringLiteral("ABREV"), QStringLiteral("NP01"));
        if (fila < 0) return f->reject();
        auto* m = static_cast<ModeloRejilla*>(g->model());
        auto donde = [&] {
          return QString::fromStdString(m->CampoDeColumna(g->currentIndex().column())) +
                 (EditorAbierto(g) ? QStringLiteral("*") : QString());
        };
        TecleaEn(g, fila, "NOMBRE", QStringLiteral("Ana Ruiz"));
        for (const char* texto : {"Lengua", "5", "2"}) {
          Tecla(Qt::Key_Return);
          columnas << donde();
          if (QLineEdit* e = EditorAbierto(g)) e->selectAll();
          Teclas(QApplication::focusWidget(), QString::fromLatin1(texto));
        }
        Tecla(Qt::Key_Return);
        // Enter on a cell not being typed.
        ClicCelda(g, fila, "NOMBRE");
        Tecla(Qt::Key_Return);
        columnas << donde();
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QVERIFY(hecho);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(columnas, (QStringList{QStringLiteral("DEPART*"), QStringLiteral("MAXHDIA*"),
                                    QStringLiteral("MINHDIA*"), QStringLiteral("DEPART")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* np = Con(Profesores, NumProfesores, "NP01");
    QVERIFY(np);
    QCOMPARE(Nombre(np), QStringLiteral("Ana Ruiz"));
    QCOMPARE(plat::fieldString(np->TEXTO), std::string("Lengua"));
    QCOMPARE(np->MAXIMO, 5);
    QCOMPARE(np->MINHDIA, 2);
  }

  // The "*" row (the teacher or the room the generator chooses) takes no typing: F2 and keys
  // on it open no editor, and Enter on the grid's last cell, typed or not, stays there rather
  // than open the first row. OK saves no teacher or room of what was typed on it.
  void filaAsteriscoNoSeEdita() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int profes = 0, aulas = 0;
    QStringList pasos;
    auto prueba = [&pasos](TFormAnadirBloque* f, const char* ultimo) {
      RejillaDatos* g = f->Rejilla;
      const int asterisco = Fila(g, QStringLiteral("ABREV"), QStringLiteral("*"));
      if (asterisco < 0) return f->reject();
      for (const char* campo : {"ABREV", "NOMBRE"}) {
        ClicCelda(g, asterisco, campo);
        Tecla(Qt::Key_F2);
        pasos << QStringLiteral("F2 %1 %2")
                     .arg(QString::fromLatin1(campo))
                     .arg(EditorAbierto(g) != nullptr);
        Teclas(QApplication::focusWidget(), QStringLiteral("ZZ01"));
        pasos << QStringLiteral("teclas %1").arg(EditorAbierto(g) != nullptr);
      }
      const int ultima = g->model()->rowCount() - 1;
      for (const bool tecleando : {true, false}) {
        ClicCelda(g, ultima, ultimo);
        if (tecleando) Tecla(Qt::Key_F2);
        Tecla(Qt::Key_Return);
        pasos << QStringLiteral("Intro %1: fila %2 editor %3")
                     .arg(tecleando)
                     .arg(g->currentIndex().row() == ultima
                              ? QStringLiteral("ultima")
                              : QString::number(g->currentIndex().row()))
                     .arg(EditorAbierto(g) != nullptr);
      }
      Pulsa(f->BOK);
    };
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      profes = Cuenta(Profesores, NumProfesores);
      aulas = Cuenta(Aulas, NumAulas);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) { prueba(f, "MINHDIA"); });
      Pulsa(d->BAnadirProfes);
      ClicPestana(d->PageControl, d->TabAulas);
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) { prueba(f, "EDIFICIO"); });
      Pulsa(d->BAnadirAulas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    const QStringList una{QStringLiteral("F2 ABREV 0"),
                          QStringLiteral("teclas 0"),
                          QStringLiteral("F2 NOMBRE 0"),
                          QStringLiteral("teclas 0"),
                          QStringLiteral("Intro 1: fila ultima editor 0"),
                          QStringLiteral("Intro 0: fila ultima editor 0")};
    QCOMPARE(pasos, una + una);
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Cuenta(Profesores, NumProfesores), profes);
    QCOMPARE(Cuenta(Aulas, NumAulas), aulas);
    QVERIFY(!Con(Profesores, NumProfesores, "ZZ01") && !Con(Aulas, NumAulas, "ZZ01"));
  }

  // "¿Descartar los cambios?" answers No to Enter: Escape then Enter keeps the window and
  // the block added, which OK then saves.
  void descartarTieneNoPorDefecto() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList pasos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Esquema(f, QStringLiteral("2"), QStringLiteral("NP"), QStringLiteral("Nuevo Prof"));
        Pulsa(f->BAnadirBloque);
        ClicCelda(f->DBGridProfes, 0, "NOMBRE");
        QString texto;
        IntroEnPregunta(&texto);
        Tecla(Qt::Key_Escape);
        pasos << texto.left(23) << QString::number(f->isVisible());
        if (!f->isVisible()) return;
        pasos << QString::number(Fila(f->DBGridProfes, "ABREV", QStringLiteral("NP02")) >= 0);
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(pasos, (QStringList{QString::fromUtf8("\xC2\xBF"
                                                   "Descartar los cambios?"),
                                 QStringLiteral("1"), QStringLiteral("1")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(HayAbrev("NP01") && HayAbrev("NP02"));
  }

  // The Departamento cell's list: F4 opens it on every department under its caption and a
  // click chooses one; Alt+Down opens it too, typing narrows it, and the keys choose. The
  // saved teacher has the department chosen last.
  void departamentoDesdeSuLista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList pasos;
    QString elegido;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Esquema(f, QStringLiteral("1"), QStringLiteral("NP"), QStringLiteral("Nuevo Prof"));
        Pulsa(f->BAnadirBloque);
        RejillaDatos* g = f->DBGridProfes;
        const int fila = Fila(g, QStringLiteral("ABREV"), QStringLiteral("NP01"));
        if (fila < 0) return f->reject();
        ClicCelda(g, fila, "DEPART");
        Tecla(Qt::Key_F2);
        QLineEdit* e = EditorAbierto(g);
        Tecla(Qt::Key_F4);
        QTableView* lista = ListaDe(e);
        if (!e || !lista || !lista->isVisible() || !e->isVisible()) {
          pasos << QStringLiteral("F4 sin lista");
          return f->reject();
        }
        const QStringList todos = Entradas(lista);
        pasos << lista->windowTitle() << QString::number(todos.size() >= 2);
        if (todos.size() < 2) return f->reject();
        // A click on the first entry.
        const QModelIndex i = lista->model()->index(0, 0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lista->visualRect(i).center());
        QApplication::processEvents();
        pasos << QString::number(Celda(g, fila, QStringLiteral("DEPART")) == todos[0]);
        // Alt+Down, then the first letters of the last entry typed and chosen by the keys.
        ClicCelda(g, fila, "DEPART");
        Tecla(Qt::Key_F2);
        e = EditorAbierto(g);
        if (!e) return f->reject();
        QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        lista = ListaDe(e);
        pasos << QString::number(lista && lista->isVisible() && e->isVisible());
        if (!lista) return f->reject();
        elegido = todos.last();
        e->selectAll();
        Teclas(QApplication::focusWidget(), elegido.left(3));
        const QStringList quedan = Entradas(lista);
        pasos << QString::number(lista->isVisible() && quedan.contains(elegido) &&
                                 quedan.size() <= todos.size());
        for (int n = 0; n < 50 && lista->currentIndex().data().toString() != elegido; ++n)
          QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QApplication::processEvents();
        pasos << QString::number(Celda(g, fila, QStringLiteral("DEPART")) == elegido);
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(pasos, (QStringList{QStringLiteral("Lista de departamentos"), QStringLiteral("1"),
                                 QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("1")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* np = Con(Profesores, NumProfesores, "NP01");
    QVERIFY(np);
    QCOMPARE(plat::toQString(plat::fieldString(np->TEXTO)), elegido);
  }

  // "+" puts the user on the new row's code, in sight, whatever column and row the user was
  // on; the code and then the row's other cells, each ended with Enter, stay in that row
  // (the code sorts it elsewhere only once the user leaves it), and OK saves them. A
  // department is chosen from its list with Enter, and a second Enter moves on.
  void filaNuevaSeTecleaEnSuSitio_data() {
    QTest::addColumn<bool>("aulas");
    QTest::addColumn<QString>("teclas");  // "\n" is Enter
    QTest::addColumn<QString>("fila");    // the row's cells as the grid shows them
    QTest::newRow("profesor") << false << QStringLiteral("AA02\nAguado Luis\nLengua\n\n4\n1")
                              << QStringLiteral(
                                     "AA02|Aguado Luis|Lengua Castellana y Literatura|4|1");
    QTest::newRow("aula") << true << QStringLiteral("Q1\nSala uno\n30\nB")
                          << QStringLiteral("Q1|Sala uno|30|B");
  }
  void filaNuevaSeTecleaEnSuSitio() {
    QFETCH(bool, aulas);
    QFETCH(QString, teclas);
    QFETCH(QString, fila);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList pasos, avisos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      auto dialogo = [&](TFormAnadirBloque* f) {
        RejillaDatos* g = f->Rejilla;
        auto* m = static_cast<ModeloRejilla*>(g->model());
        // The user was on the first row's last column.
        ClicCelda(g, 0, m->CampoDeColumna(m->columnCount() - 1).c_str());
        Pulsa(f->wwDBNavigator1->Boton(BotonNav::Insertar));
        const QModelIndex nueva = g->currentIndex();
        const QRect sitio = g->visualRect(nueva);
        pasos << QString::fromStdString(m->CampoDeColumna(nueva.column()))
              << QString::number(nueva.row() == g->model()->rowCount() - 1)
              << QString::number(g->viewport()->rect().contains(sitio.center()))
              << QString::number(g->hasFocus());
        {
          RespondeSiempre cajas;
          for (const QString& parte : teclas.split(QLatin1Char('\n'))) {
            EscribeTeclas(parte);
            PulsaTecla(Qt::Key_Return);
          }
          avisos = cajas.Textos();
        }
        // Every value in the row the user typed it in.
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c)
          celdas << m->index(nueva.row(), c).data().toString().trimmed();
        pasos << celdas.join(QLatin1Char('|'));
        Pulsa(f->BOK);
      };
      if (aulas) {
        ClicPestana(d->PageControl, d->TabAulas);
        AlAbrirse<TFormAnadirAulas>(dialogo);
        Pulsa(d->BAnadirAulas);
      } else {
        ClicPestana(d->PageControl, d->TabProfes);
        AlAbrirse<TFormAnadirProfes>(dialogo);
        Pulsa(d->BAnadirProfes);
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(avisos, QStringList());
    QCOMPARE(pasos, (QStringList{QStringLiteral("ABREV"), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("1"), fila}));
    // The saved teacher or room: name, maximum, minimum (teachers), department or building.
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const QStringList celdas = fila.split(QLatin1Char('|'));
    const QByteArray codigo = celdas.first().toLatin1();
    const TEntidad* e = aulas ? Con(Aulas, NumAulas, codigo.constData())
                              : Con(Profesores, NumProfesores, codigo.constData());
    QVERIFY(e);
    QStringList guardado{Nombre(e), QString::number(e->MAXIMO)};
    if (!aulas) guardado << QString::number(e->MINHDIA);
    guardado << QString::fromLatin1(plat::fieldString(e->TEXTO).c_str());
    QStringList esperado = celdas.mid(1);
    if (!aulas) esperado.move(1, 3);  // the department is kept after the limits
    QCOMPARE(guardado, esperado);
  }

  // A new room typed without its code: its name and pupils stay in its row, and OK does not
  // drop it but says which row lacks the code and puts the user on that cell; the code
  // typed there, OK saves the room.
  void filaSinAbreviaturaNoSeDescarta() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int aulas = 0;
    QStringList pasos;
    QString aviso;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      aulas = Cuenta(Aulas, NumAulas);
      ClicPestana(d->PageControl, d->TabAulas);
      bool hecho = false;
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) {
        RejillaDatos* g = f->DBGridAulas;
        Pulsa(f->wwDBNavigator1->Boton(BotonNav::Insertar));
        const int nueva = g->currentIndex().row();
        ClicCelda(g, nueva, "NOMBRE");
        EscribeTeclas(QStringLiteral("Sala dos"));
        PulsaTecla(Qt::Key_Return);
        EscribeTeclas(QStringLiteral("30"));
        PulsaTecla(Qt::Key_Return);
        pasos << Celda(g, nueva, QStringLiteral("NOMBRE")).trimmed()
              << Celda(g, nueva, QStringLiteral("MAXALUM")).trimmed();
        Responde(QMessageBox::Ok, &aviso);
        Pulsa(f->BOK);
        if (!f->isVisible()) return;
        const QModelIndex i = g->currentIndex();
        pasos << QString::number(i.row() == nueva)
              << QString::fromStdString(
                     static_cast<ModeloRejilla*>(g->model())->CampoDeColumna(i.column()))
              << QString::number(f->focusWidget() == g);
        aviso.replace(QString::number(nueva + 1), QStringLiteral("#"));
        EscribeTeclas(QStringLiteral("SD02"));
        PulsaTecla(Qt::Key_Return);
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirAulas);
      QVERIFY(hecho);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(aviso, QString::fromUtf8("La fila # (Sala dos) no tiene abreviatura. "
                                      "Escr\xC3\xAD"
                                      "bala o borre la fila."));
    QCOMPARE(pasos,
             (QStringList{QStringLiteral("Sala dos"), QStringLiteral("30"), QStringLiteral("1"),
                          QStringLiteral("ABREV"), QStringLiteral("1")}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* sala = Con(Aulas, NumAulas, "SD02");
    QVERIFY(sala);
    QCOMPARE(Nombre(sala), QStringLiteral("Sala dos"));
    QCOMPARE(sala->MAXIMO, 30);
    QCOMPARE(Cuenta(Aulas, NumAulas), aulas + 1);
  }
};

ESCENARIO_MAIN(AnadirProfesoresTest)
#include "AnadirProfesoresTest.moc"
