// The lookups of the data window's grids and of the group dialog as the user meets them:
// each entry shows beside its abbreviation what tells it (a teacher's or a room's name, a
// level's level and course) under the list's titles, the list is as wide as its entries,
// and choosing one puts the abbreviation into the cell or the box; the saved file keeps
// what was chosen.
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Texto(const char* campo, std::size_t n) {
  return QString::fromLatin1(campo, static_cast<int>(qstrnlen(campo, n))).trimmed();
}

// The name of the entity with this abbreviation ("" when none).
QString NombreDe(const TEntidad* tabla, int32_t n, const QString& abrev) {
  for (int i = 0; tabla && i < n; ++i)
    if (tabla[i].id == i && Texto(tabla[i].ABREV, sizeof tabla[i].ABREV) == abrev)
      return Texto(tabla[i].NOMBRE, sizeof tabla[i].NOMBRE);
  return {};
}

// The first letter that begins the abbreviations of two entities or more (other than "*").
QString InicialComun(const TEntidad* tabla, int32_t n) {
  for (int i = 0; tabla && i < n; ++i) {
    const QString a = Texto(tabla[i].ABREV, sizeof tabla[i].ABREV);
    if (tabla[i].id != i || a.isEmpty() || a == QLatin1String("*")) continue;
    int k = 0;
    for (int j = 0; j < n; ++j)
      if (tabla[j].id == j && Texto(tabla[j].ABREV, sizeof tabla[j].ABREV).startsWith(a.left(1)))
        ++k;
    if (k >= 2) return a.left(1);
  }
  return {};
}

// Whether a word of the text begins with the letters (case aside).
bool EmpiezaPalabra(const QString& texto, const QString& letras) {
  for (const QString& palabra : texto.split(QRegularExpression(QStringLiteral("\\W+"))))
    if (palabra.startsWith(letras, Qt::CaseInsensitive)) return true;
  return false;
}

// Clicks a cell, opens its editor with F2 and types the text: the editor, with its list
// open when the text begins entries of it.
QLineEdit* TecleaEnCelda(QTableView* g, int fila, const QString& campo, const QString& texto) {
  const QModelIndex i = g->model()->index(fila, Columna(g, campo));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QTest::keyClick(g, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor) return nullptr;
  editor->selectAll();
  QTest::keyClicks(editor, texto);
  QApplication::processEvents();
  return editor;
}

// What a list shows: its titles, and whether every entry and title shows whole (no column
// narrower than its widest text, and the list no narrower than its columns).
struct Vista {
  QStringList titulos;
  bool entera = true;
};

Vista MiraLista(QTableView* lista) {
  Vista v;
  QAbstractItemModel* m = lista->model();
  for (int c = 0; c < m->columnCount(); ++c)
    v.titulos << m->headerData(c, Qt::Horizontal).toString();
  const QFontMetrics letra(lista->font());
  const QFontMetrics cabecera(lista->horizontalHeader()->font());
  int total = 0;
  for (int c = 0; c < m->columnCount(); ++c) {
    int ancho = cabecera.horizontalAdvance(v.titulos[c]);
    for (int f = 0; f < m->rowCount(); ++f)
      ancho = std::max(ancho, letra.horizontalAdvance(m->index(f, c).data().toString()));
    if (lista->horizontalHeader()->sectionSize(c) < ancho) v.entera = false;
    total += ancho;
  }
  if (lista->viewport()->width() < total) v.entera = false;
  return v;
}

}  // namespace

class ListasBusquedaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A subject line's teacher and room chosen from their lists: the teacher by the arrow
  // keys and Enter, the room by a click on its entry.
  void profesorYAulaSeEligenDeSusListas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString prof, aula;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const QString inicialProf = InicialComun(Profesores, NumProfesores);
      const QString inicialAula = InicialComun(Aulas, NumAulas);
      QVERIFY(!inicialProf.isEmpty() && !inicialAula.isEmpty());
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 0);
      id = IdDeFila(g, 0);

      QLineEdit* editor = TecleaEnCelda(g, 0, QStringLiteral("PROF"), inicialProf);
      QVERIFY(editor && editor->completer());
      auto* lista = qobject_cast<QTableView*>(editor->completer()->popup());
      QVERIFY2(lista, "the teacher's list shows no columns");
      QVERIFY(lista->isVisible());
      const Vista v = MiraLista(lista);
      QCOMPARE(v.titulos, (QStringList{QStringLiteral("Abrev"), QStringLiteral("Nombre")}));
      QVERIFY2(v.entera, "an entry of the teacher's list is cut");
      QVERIFY(lista->model()->rowCount() >= 2);
      for (int f = 0; f < lista->model()->rowCount(); ++f) {
        const QString a = lista->model()->index(f, 0).data().toString().trimmed();
        const QString nombre = NombreDe(Profesores, NumProfesores, a);
        QVERIFY2(
            a.startsWith(inicialProf, Qt::CaseInsensitive) || EmpiezaPalabra(nombre, inicialProf),
            qPrintable(a));
        QCOMPARE(lista->model()->index(f, 1).data().toString().trimmed(), nombre);
      }
      // The first entry whose abbreviation begins with the letter is marked; the first Down
      // goes on to the next one.
      const int marcada = lista->currentIndex().row();
      QVERIFY(marcada >= 0 && marcada + 1 < lista->model()->rowCount());
      QVERIFY(lista->model()->index(marcada, 0).data().toString().startsWith(inicialProf));
      for (int f = 0; f < marcada; ++f)
        QVERIFY(!lista->model()->index(f, 0).data().toString().startsWith(inicialProf));
      prof = lista->model()->index(marcada + 1, 0).data().toString().trimmed();
      QTest::keyClick(lista, Qt::Key_Down);
      QTest::keyClick(lista, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), prof);

      editor = TecleaEnCelda(g, 0, QStringLiteral("AULA0"), inicialAula);
      QVERIFY(editor && editor->completer());
      lista = qobject_cast<QTableView*>(editor->completer()->popup());
      QVERIFY2(lista, "the room's list shows no columns");
      QVERIFY(lista->isVisible());
      const Vista va = MiraLista(lista);
      QCOMPARE(va.titulos, (QStringList{QStringLiteral("Abrev"), QStringLiteral("Nombre")}));
      QVERIFY2(va.entera, "an entry of the room's list is cut");
      // The last room listed (entries of a name that only has a word beginning so, such as
      // the undetermined room's, come after those that begin so).
      int ultima = lista->model()->rowCount() - 1;
      while (ultima > 0 &&
             NombreDe(Aulas, NumAulas, lista->model()->index(ultima, 0).data().toString().trimmed())
                 .isEmpty())
        --ultima;
      aula = lista->model()->index(ultima, 0).data().toString().trimmed();
      QCOMPARE(lista->model()->index(ultima, 1).data().toString().trimmed(),
               NombreDe(Aulas, NumAulas, aula));
      const QModelIndex entrada = lista->model()->index(ultima, 1);
      lista->scrollTo(entrada);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                        lista->visualRect(entrada).center());
      QApplication::processEvents();
      QCOMPARE(Celda(g, 0, QStringLiteral("AULA0")).trimmed(), aula);

      // Typing the abbreviation whole still works.
      editor = TecleaEnCelda(g, 0, QStringLiteral("PROF"), prof);
      QVERIFY(editor);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), prof);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* l = LineaAsig(id);
    QVERIFY(l && l->id == id);
    QCOMPARE(Texto(l->PROF, sizeof l->PROF), prof);
    QCOMPARE(Texto(l->AULA[0], sizeof l->AULA[0]), aula);
  }

  // The level/course of a new group is chosen from a list that shows each one's level and
  // course; the group made takes them.
  void nivelCursoDelGrupoSeEligeDeSuLista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      // The template "general" offers two levels with one common subject each.
      {
        plat::Database db("PlantillaPrueba", carpeta.Ruta() / "plantillas" / "general");
        plat::Cursor niveles(db, "NivCurPl.dbf");
        QVERIFY(niveles.open().ok());
        for (const auto& [nivcur, nivel, curso] :
             {std::tuple{"ESO1", "ESO", "1"}, std::tuple{"BACH2", "BACH", "2"}}) {
          QVERIFY(niveles.append().ok());
          niveles.field("NIVCUR").setString(nivcur);
          niveles.field("NIVEL").setString(nivel);
          niveles.field("CURSO").setString(curso);
          QVERIFY(niveles.post().ok());
        }
        plat::Cursor asignaturas(db, "AsigCurPl.DBF");
        QVERIFY(asignaturas.open().ok());
        int n = 0;
        for (const char* nivcur : {"ESO1", "BACH2"}) {
          QVERIFY(asignaturas.append().ok());
          asignaturas.field("N").setInt(++n);
          asignaturas.field("NIVCUR").setString(nivcur);
          asignaturas.field("ABREV").setString("ROB");
          asignaturas.field("BLOQUE").setString("C");
          asignaturas.field("NHORAS").setString("2");
          asignaturas.field("SESIONES").setString("11");
          QVERIFY(asignaturas.post().ok());
        }
      }
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      QStringList titulos;
      bool entera = false, hecho = false, borde = true;
      QString elegido, etiqueta;
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        QComboBox* niveles = f->wwDBLookupComboNivCur;
        Activa(niveles);
        QTest::mouseClick(niveles, Qt::LeftButton);
        QApplication::processEvents();
        auto* lista = qobject_cast<QTableView*>(niveles->view());
        if (!lista || !lista->isVisible()) {
          niveles->hidePopup();
          return f->reject();
        }
        const Vista v = MiraLista(lista);
        titulos = v.titulos;
        entera = v.entera;
        // Its edge shows against the dialog: neither the list's nor the dialog's ground.
        const QImage imagen = lista->grab().toImage();
        for (const QPoint punto :
             {QPoint(0, imagen.height() - 3), QPoint(imagen.width() / 2, imagen.height() - 1)}) {
          const QColor c = imagen.pixelColor(punto);
          borde = borde && c != lista->palette().color(QPalette::Base) &&
                  c != f->palette().color(QPalette::Window);
        }
        // The list starts on the first level in order (BACH2); a click on the second entry
        // (the list lets a click count once the press that opened it is over).
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect entrada = lista->visualRect(lista->model()->index(1, 2));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, entrada.center());
        QApplication::processEvents();
        elegido = niveles->currentText();
        etiqueta = f->lnivelcur->text();
        EscribeEn(f->EdGrupo, QStringLiteral("Z"));
        QTest::mouseClick(f->BCrearGrupo, Qt::LeftButton);
        hecho = f->TablaGrup2.locate({{"ABREV", plat::Value("E1Z")}});
        QTest::mouseClick(f->BSalir, Qt::LeftButton);
      });
      QTest::mouseClick(d->BAnadirGrupo, Qt::LeftButton);
      QCOMPARE(titulos, (QStringList{QStringLiteral("Nivel/Curso"), QStringLiteral("Nivel"),
                                     QStringLiteral("Curso")}));
      QVERIFY2(entera, "an entry of the level/course list is cut");
      QVERIFY2(borde, "the level/course list has no edge");
      QCOMPARE(elegido, QStringLiteral("ESO1"));
      QCOMPARE(etiqueta, QStringLiteral("ESO 1"));
      QVERIFY(hecho);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* grupo = nullptr;
    for (int i = 0; i < NumGrupos && !grupo; ++i)
      if (Grupos[i].id == i && Texto(Grupos[i].ABREV, sizeof Grupos[i].ABREV) == "E1Z")
        grupo = &Grupos[i];
    QVERIFY(grupo);
    QCOMPARE(Texto(grupo->G.NIVEL, sizeof grupo->G.NIVEL), QStringLiteral("ESO"));
    QCOMPARE(Texto(grupo->G.CURSO, sizeof grupo->G.CURSO), QStringLiteral("1"));
  }
};

ESCENARIO_MAIN(ListasBusquedaTest)
#include "ListasBusquedaTest.moc"
