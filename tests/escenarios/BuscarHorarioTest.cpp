// The search of the timetable panel's navigators as the user opens it: a list of the
// abbreviations and names (not the table's inner columns, not the row "*"), wide enough for
// every name; what is typed, an abbreviation or the start of a name, takes Aceptar to that
// teacher's, group's or room's timetable.
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

struct Lista {
  QString titulo;
  QStringList columnas, abrevs;
  bool entera = true;  // every value shown whole in its column
};

// Opens the search of the navigator shown (its button clicked), reads the list, types the
// text and presses Aceptar.
Lista Busca(TMarcoSoluc* w, const char* navegador, const QString& texto) {
  auto visto = std::make_shared<Lista>();
  AlAbrirse<DialogoBusqueda>([visto, texto](DialogoBusqueda* d) {
    visto->titulo = d->windowTitle();
    QTableView* v = d->RejillaBusqueda;
    QHeaderView* h = v->horizontalHeader();
    for (int c = 0; c < v->model()->columnCount(); ++c)
      if (!v->isColumnHidden(c))
        visto->columnas << v->model()->headerData(c, Qt::Horizontal).toString();
    const QFontMetrics letra(v->font());
    for (int r = 0; r < v->model()->rowCount(); ++r) {
      visto->abrevs << v->model()->index(r, 0).data().toString().trimmed();
      for (int c = 0; c < v->model()->columnCount(); ++c)
        if (letra.horizontalAdvance(v->model()->index(r, c).data().toString()) > h->sectionSize(c))
          visto->entera = false;
    }
    // Every column inside the window.
    int ancho = 0;
    for (int c = 0; c < h->count(); ++c) ancho += h->sectionSize(c);
    if (ancho > v->viewport()->width()) visto->entera = false;
    QTest::keyClicks(d->EdBuscar, texto);
    QTest::mouseClick(d->BAceptar, Qt::LeftButton);
  });
  QToolButton* boton =
      w->findChild<QToolButton*>(QString::fromLatin1(navegador) + QStringLiteral("Search"));
  if (!boton) qFatal("no search button on %s", navegador);
  Activa(boton);
  QTest::mouseClick(boton, Qt::LeftButton);
  QApplication::processEvents();
  return *visto;
}

// Of an entity table: the first entity from `desde` on whose name is plain ASCII and has a
// start (of at least six letters) that no other abbreviation or name has; -1 when none.
int ConNombreUnico(const TEntidad* t, int n, int desde, QString* prefijo) {
  for (int i = desde; i < n; ++i) {
    const QString nombre = Texto(t[i].NOMBRE);
    bool ascii = nombre.size() >= 6;
    for (QChar c : nombre) ascii = ascii && c.unicode() < 128;
    if (!ascii) continue;
    for (int largo = 6; largo <= nombre.size(); ++largo) {
      const QString inicio = nombre.left(largo);
      bool unico = true;
      for (int j = 0; j < n && unico; ++j)
        unico = j == i || !(Texto(t[j].NOMBRE).startsWith(inicio, Qt::CaseInsensitive) ||
                            Texto(t[j].ABREV).startsWith(inicio, Qt::CaseInsensitive));
      if (unico) {
        *prefijo = inicio;
        return i;
      }
    }
  }
  return -1;
}

}  // namespace

class BuscarHorarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void loTecleadoLlevaAlHorario() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(archivo));
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QCOMPARE(w->Vista(), static_cast<int>(VistaProf));

      // A teacher by abbreviation: one far down the list, not the one shown.
      const int prof = NumProfesores - 2;
      QVERIFY(prof > 0 && prof != w->EntidadActual());
      const Lista l = Busca(w, "wwDBNavigatorProf", Texto(Profesores[prof].ABREV));
      QCOMPARE(l.titulo, QStringLiteral("Buscar profesor"));
      QCOMPARE(l.columnas, QStringList({QStringLiteral("Abrev"), QStringLiteral("Nombre")}));
      QVERIFY(!l.abrevs.contains(QStringLiteral("*")));
      QVERIFY(l.abrevs.contains(Texto(Profesores[0].ABREV)));
      QVERIFY(l.entera);
      QCOMPARE(w->EntidadActual(), prof);

      // A teacher by the start of the name.
      QString inicio;
      const int otro = ConNombreUnico(Profesores, NumProfesores, 1, &inicio);
      QVERIFY(otro > 0 && otro != prof);
      Busca(w, "wwDBNavigatorProf", inicio);
      QCOMPARE(w->EntidadActual(), otro);
      // A text no one has: nothing moves.
      Busca(w, "wwDBNavigatorProf", QStringLiteral("130"));
      QCOMPARE(w->EntidadActual(), otro);

      // A group, and a room.
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));
      QCOMPARE(w->Vista(), static_cast<int>(VistaGrupo));
      const int grupo = NumGrupos - 1;
      const Lista lg = Busca(w, "wwDBNavigatorGrup", Texto(Grupos[grupo].ABREV));
      QCOMPARE(lg.titulo, QStringLiteral("Buscar grupo"));
      QCOMPARE(lg.columnas.value(0), QStringLiteral("Abrev"));
      QCOMPARE(w->EntidadActual(), grupo);
      ClicPestana(w->PageControl(), w->PageControl()->widget(2));
      QCOMPARE(w->Vista(), static_cast<int>(VistaAula));
      const int aula = ConNombreUnico(Aulas, NumAulas, 1, &inicio);
      QVERIFY(aula > 0);
      const Lista la = Busca(w, "wwDBNavigatorAula", inicio);
      QCOMPARE(la.titulo, QStringLiteral("Buscar aula"));
      QVERIFY(!la.abrevs.contains(QStringLiteral("*")));
      QVERIFY(la.entera);
      QCOMPARE(w->EntidadActual(), aula);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(NumGrupos, 36);
  }
};

ESCENARIO_MAIN(BuscarHorarioTest)
#include "BuscarHorarioTest.moc"
