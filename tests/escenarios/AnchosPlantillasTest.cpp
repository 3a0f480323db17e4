// The grids of the templates window and of "Añadir grupo" as the user reads them: each
// column as many characters wide as the window's design gives it, whatever it holds, the
// last one taking what is left of its box, and a long name clear of its column's line. The
// level/course list of "Añadir grupo" shows its titles over their columns. What was typed
// and created there comes back from the files.
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

// Typed key by key through the active window; "\t" is Tab, "\n" Enter.
void Escribe(const QString& texto) {
  for (const QChar c : texto) {
    if (c == QLatin1Char('\t'))
      PulsaTecla(Qt::Key_Tab);
    else if (c == QLatin1Char('\n'))
      PulsaTecla(Qt::Key_Return);
    else
      EscribeTeclas(QString(c));
  }
}

// Each column named as "FIELD=width in characters of the grid's font" ("?" for a column of
// no field), and whether the columns fill the grid's box; widths rounded down.
QStringList Anchos(QTableView* g) {
  auto* m = static_cast<ModeloRejilla*>(g->model());
  const int caracter = QFontMetrics(g->font()).horizontalAdvance(QLatin1Char('0'));
  QHeaderView* h = g->horizontalHeader();
  QStringList r;
  int total = 0;
  for (int v = 0; v < h->count(); ++v) {
    const int c = h->logicalIndex(v);
    if (h->isSectionHidden(c)) continue;
    const std::string campo = m->CampoDeColumna(c);
    r << QStringLiteral("%1=%2")
             .arg(campo.empty() ? QStringLiteral("?") : QString::fromStdString(campo))
             .arg(h->sectionSize(c) / caracter);
    total += h->sectionSize(c);
  }
  r << QStringLiteral("llena=%1").arg(total >= g->viewport()->width());
  return r;
}

// The widths of Anchos() checked against the design: each at least its characters (and
// the last no narrower), every other one at most one character more (the cell's margins).
QString Comprueba(const QStringList& anchos, const std::vector<std::pair<QString, int>>& diseno) {
  QStringList fallos;
  for (std::size_t i = 0; i < diseno.size(); ++i) {
    const QString& col = anchos.value(static_cast<int>(i));
    const int ancho = col.section(QLatin1Char('='), 1).toInt();
    const bool ultima = i + 1 == diseno.size();
    if (col.section(QLatin1Char('='), 0, 0) != diseno[i].first || ancho < diseno[i].second ||
        (!ultima && ancho > diseno[i].second + 2))
      fallos << col + QStringLiteral(" (") + QString::number(diseno[i].second) + QLatin1Char(')');
  }
  if (!anchos.contains(QStringLiteral("llena=1"))) fallos << QStringLiteral("no llena");
  return fallos.join(QLatin1Char(' '));
}

// LEN "Lengua castellana" typed as a new line of the template's subjects; the grid it went in.
RejillaDatos* AnadeLengua(TMarcoPlanti* w) {
  RejillaDatos* g = w->DBGridNomAsgPl;
  Activa(g);
  g->setFocus();
  w->MInsertar->trigger();
  QApplication::processEvents();
  Escribe(QStringLiteral("LEN\tLengua\tLengua castellana\t3\n"));
  return g;
}

}  // namespace

class AnchosPlantillasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A subject with a long name typed into "general", then a level with that subject.
  void columnasDeLasPlantillas() {
    Carpeta carpeta;
    QString nombres, cursos;
    bool libre = false;
    {
      Programa p;
      AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
        RejillaDatos* g = AnadeLengua(w);
        nombres = Comprueba(Anchos(g), {{QStringLiteral("N"), 3},
                                        {QStringLiteral("ABREV"), 5},
                                        {QStringLiteral("ABREV8"), 8},
                                        {QStringLiteral("NOMBRE"), 39},
                                        {QStringLiteral("POND"), 5}});
        // The name ends well before its column's line.
        const int c = Columna(g, QStringLiteral("NOMBRE"));
        const QString texto = g->model()->index(0, c).data().toString();
        libre = texto == QStringLiteral("Lengua castellana") &&
                QFontMetrics(g->font()).horizontalAdvance(texto) + 20 < g->columnWidth(c);
        ClicPestana(w->PageControl1, w->TabCursos);
        EscribeEn(w->EditNivel, QStringLiteral("ESO"));
        EscribeEn(w->EditCurso, QStringLiteral("1"));
        RejillaDatos* a = w->DBGridAsigCurPl;
        Activa(a);
        a->setFocus();  // stores the level
        w->MInsertar->trigger();
        QApplication::processEvents();
        Escribe(QStringLiteral("LEN\t\tC\t4\t1111\n"));
        cursos = Comprueba(Anchos(a), {{QStringLiteral("N"), 4},
                                       {QStringLiteral("ABREV"), 6},
                                       {QStringLiteral("?"), 36},
                                       {QStringLiteral("BLOQUE"), 5},
                                       {QStringLiteral("NHORAS"), 4},
                                       {QStringLiteral("SESIONES"), 28}});
        QTest::mouseClick(w->BSalir, Qt::LeftButton);
      });
      p.Orden("MConfigurarplantillas0");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(nombres, QString());
    QCOMPARE(cursos, QString());
    QVERIFY(libre);
    const auto general = carpeta.Ruta() / "plantillas" / "general";
    QCOMPARE(
        FilasTabla(general / "NomAsgpl.dbf", {"ABREV", "ABREV8", "NOMBRE", "POND"}),
        QStringList{QStringLiteral("ABREV=LEN ABREV8=Lengua NOMBRE=Lengua castellana POND=3")});
    QCOMPARE(FilasTabla(general / "AsigCurPl.DBF", {"NIVCUR", "ABREV", "NHORAS", "SESIONES"}),
             QStringList{QStringLiteral("NIVCUR=ESO1 ABREV=LEN NHORAS=4 SESIONES=1111")});
  }

  // "Asignaturas del grupo" over the lines of a group of the example school; the group
  // created again from them keeps its lines.
  void columnasDeAnadirGrupo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grupo, lista;
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        QTableView* grupos = f->wwDBGridGrupos;
        if (grupos->model()->rowCount() == 0) return f->reject();
        grupo = grupos->model()->index(0, 0).data().toString().trimmed();
        ClicCelda(grupos, 0, nullptr);
        lineas = f->DBGridAsigGrup->model()->rowCount();
        lista = Comprueba(Anchos(f->DBGridAsigGrup), {{QStringLiteral("ASIG"), 4},
                                                      {QStringLiteral("PROF"), 4},
                                                      {QStringLiteral("NHORAS"), 7},
                                                      {QStringLiteral("SESI"), 20}});
        Activa(f->BCrearGrupo);
        QTest::mouseClick(f->BCrearGrupo, Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(f->BSalir, Qt::LeftButton);
      });
      Activa(d->BAnadirGrupo);
      QTest::mouseClick(d->BAnadirGrupo, Qt::LeftButton);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QVERIFY(lineas > 0);
    QCOMPARE(lista, QString());
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int guardadas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id != Ninguno && QString::fromLatin1(plat::fieldString(l->GRUP).c_str()) == grupo)
        ++guardadas;
    QCOMPARE(guardadas, lineas);
  }

  // A level typed into "general", then "Añadir grupo": the list of levels opened from its
  // combo shows each title at the start of its column, the last one too (not at the list's
  // edge, against what lies beside the list); the group made from the level is saved.
  void listaDeNivelesDeAnadirGrupo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList titulos;
    QString grupo;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      AlAbrirse<TMarcoPlanti>([](TMarcoPlanti* w) {
        // A level's subject is one of the template's subjects.
        AnadeLengua(w);
        ClicPestana(w->PageControl1, w->TabCursos);
        EscribeEn(w->EditNivel, QStringLiteral("ESO"));
        EscribeEn(w->EditCurso, QStringLiteral("1"));
        RejillaDatos* a = w->DBGridAsigCurPl;
        Activa(a);
        a->setFocus();  // stores the level
        w->MInsertar->trigger();
        QApplication::processEvents();
        Escribe(QStringLiteral("LEN\t\tC\t4\t1111\n"));
        QTest::mouseClick(w->BSalir, Qt::LeftButton);
      });
      p.Orden("MConfigurarplantillas0");
      ClicPestana(d->PageControl, d->TabGrupos);
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        QComboBox* niveles = f->wwDBLookupComboNivCur;
        Activa(niveles);
        QTest::mouseClick(niveles, Qt::LeftButton);
        QApplication::processEvents();
        auto* lista = qobject_cast<QTableView*>(niveles->view());
        if (!lista || !lista->isVisible()) return f->reject();
        // Whether each title's ink starts at its column's left edge.
        QHeaderView* h = lista->horizontalHeader();
        const QImage imagen = h->grab().toImage();
        for (int c = 0; c < h->count(); ++c) {
          const int x0 = h->sectionViewportPosition(c), x1 = x0 + h->sectionSize(c) - 1;
          int primero = -1;
          for (int x = x0 + 2; x < std::min(x1 - 1, imagen.width()); ++x)
            for (int y = 2; y < imagen.height() - 2; ++y)
              if (qGray(imagen.pixel(x, y)) < 100 && primero < 0) primero = x;
          titulos << QStringLiteral("%1:%2")
                         .arg(h->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(primero >= 0 && primero - x0 < 10);
        }
        PulsaTecla(Qt::Key_Escape);
        EscribeEn(f->EdGrupo, QStringLiteral("Z"));
        grupo = f->EdAbrev->text();
        Activa(f->BCrearGrupo);
        QTest::mouseClick(f->BCrearGrupo, Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(f->BSalir, Qt::LeftButton);
      });
      Activa(d->BAnadirGrupo);
      QTest::mouseClick(d->BAnadirGrupo, Qt::LeftButton);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(titulos, (QStringList{QStringLiteral("Nivel/Curso:1"), QStringLiteral("Nivel:1"),
                                   QStringLiteral("Curso:1")}));
    QCOMPARE(grupo, QStringLiteral("E1Z"));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList lineas;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id != Ninguno && plat::fieldString(l->GRUP) == "E1Z")
        lineas << QString::fromLatin1(plat::fieldString(l->ASIG).c_str()) + QLatin1Char(' ') +
                      QString::fromLatin1(plat::fieldString(l->NHORAS).c_str());
    QCOMPARE(lineas, QStringList{QStringLiteral("LEN 4")});
  }
};

ESCENARIO_MAIN(AnchosPlantillasTest)
#include "AnchosPlantillasTest.moc"
