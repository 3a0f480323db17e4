// The department plan's grid titles the columns of each of the ten teachers of a line with
// the teacher's number, once over the three: the head of department finds the second
// teacher's column by its titles, types a teacher there, and the saved plan has it second.
#include <QHeaderView>
#include <QImage>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"

using namespace escenario;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

QString Titulo(QHeaderView* h, int c, int rol = Qt::DisplayRole) {
  return h->model()->headerData(c, Qt::Horizontal, rol).toString();
}

// The columns of the grid under the group title, in order.
QList<int> ColumnasDelGrupo(QHeaderView* h, const QString& grupo) {
  QList<int> r;
  for (int v = 0; v < h->count(); ++v)
    if (const int c = h->logicalIndex(v);
        !h->isSectionHidden(c) && Titulo(h, c, ModeloRejilla::RolGrupo) == grupo)
      r << c;
  return r;
}

// The horizontal extent of the dark (text) pixels of the image's rows top to bottom - 1
// between left and right - 1; an empty pair when none.
std::pair<int, int> Tinta(const QImage& img, int izquierda, int derecha, int arriba, int abajo) {
  int desde = -1, hasta = -1;
  for (int x = std::max(0, izquierda); x < std::min(derecha, img.width()); ++x)
    for (int y = std::max(0, arriba); y < std::min(abajo, img.height()); ++y)
      if (qGray(img.pixel(x, y)) < 100) {
        if (desde < 0) desde = x;
        hasta = x;
        break;
      }
  return {desde, hasta};
}

}  // namespace

class TitulosPlanDepartTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaProfesorBajoSuNumero() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, prof;
    QString dep;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QHeaderView* h = g->horizontalHeader();
      auto* m = qobject_cast<ModeloRejilla*>(g->model());
      QVERIFY(m);

      // Each teacher's three columns, side by side under its number.
      for (int k = 1; k <= 10; ++k) {
        const QString n = QString::number(k);
        const QList<int> grupo = ColumnasDelGrupo(h, n);
        QCOMPARE(grupo.size(), 3);
        QCOMPARE(h->visualIndex(grupo[1]), h->visualIndex(grupo[0]) + 1);
        QCOMPARE(h->visualIndex(grupo[2]), h->visualIndex(grupo[0]) + 2);
        QCOMPARE(m->CampoDeColumna(grupo[0]), "PR" + n.toStdString());
        QCOMPARE(m->CampoDeColumna(grupo[1]), "NGR" + n.toStdString());
        QCOMPARE(m->CampoDeColumna(grupo[2]), "GR" + n.toStdString());
        QCOMPARE(Titulo(h, grupo[0]), QStringLiteral("Prof."));
        QCOMPARE(Titulo(h, grupo[1]), QStringLiteral("NGr"));
        QCOMPARE(Titulo(h, grupo[2]), QStringLiteral("Grupos"));
      }
      QCOMPARE(Titulo(h, m->ColumnaDeCampo("GRUPOS"), ModeloRejilla::RolGrupo), QString());

      // As drawn: each number once, over the middle of its three columns, in a band above
      // their titles.
      const int alto = h->fontMetrics().height() + 4;
      QVERIFY(h->height() >= alto + h->fontMetrics().height());
      for (const QString& n : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}) {
        const QList<int> grupo = ColumnasDelGrupo(h, n);
        g->scrollTo(m->index(0, grupo[2]));
        g->scrollTo(m->index(0, grupo[0]));
        QApplication::processEvents();
        const QImage img = h->grab().toImage();
        const int izquierda = h->sectionViewportPosition(grupo[0]);
        const int derecha = h->sectionViewportPosition(grupo[2]) + h->sectionSize(grupo[2]);
        QVERIFY(izquierda >= 0 && derecha <= h->viewport()->width());
        const auto [desde, hasta] = Tinta(img, izquierda + 2, derecha - 2, 1, alto - 1);
        const QString visto = QStringLiteral("group %1 at %2..%3: ink %4..%5")
                                  .arg(n)
                                  .arg(izquierda)
                                  .arg(derecha)
                                  .arg(desde)
                                  .arg(hasta);
        QVERIFY2(desde >= 0, qPrintable(visto));
        QVERIFY2(hasta - desde <= h->fontMetrics().horizontalAdvance(n) + 2, qPrintable(visto));
        QVERIFY2(std::abs((desde + hasta) / 2 - (izquierda + derecha) / 2) <= 4, qPrintable(visto));
        // The teacher's column title is below the band.
        const auto [pDesde, pHasta] =
            Tinta(img, izquierda + 2, h->sectionViewportPosition(grupo[1]) - 2, alto + 1,
                  h->height() - 1);
        QVERIFY2(pDesde >= 0 && pHasta > pDesde, qPrintable(visto));
      }

      // The second teacher of a new line, typed in the column titled so.
      for (int i = 0; i < NumProfesores && prof.isEmpty(); ++i)
        if (Profesores[i].id == i && Texto(Profesores[i].ABREV) != QLatin1String("*"))
          prof = Texto(Profesores[i].ABREV);
      const Curso curso = PrimerCurso();
      asig = NombresAsignatura(1).value(0);
      QVERIFY(!prof.isEmpty() && !asig.isEmpty());
      const int fila = g->model()->rowCount() - 1;
      QVERIFY(fila >= 0);
      EscribeCelda(g, fila, "ASIG", asig);
      EscribeCelda(g, fila, "NIVEL", curso.nivel);
      EscribeCelda(g, fila, "CURSO", curso.curso);
      EscribeCelda(g, fila, "NHORAS", QStringLiteral("2"));
      const QList<int> segundo = ColumnasDelGrupo(h, QStringLiteral("2"));
      int columna = -1;
      for (int c : segundo)
        if (Titulo(h, c) == QStringLiteral("Prof.")) columna = c;
      QVERIFY(columna >= 0);
      EscribeCelda(g, fila, QString::fromStdString(m->CampoDeColumna(columna)), prof);
      dep = Celda(g, fila, "DEPART").trimmed();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const std::vector<TAsigDepart> planes = PlanesDe(asig, dep);
    QCOMPARE(planes.size(), std::size_t(1));
    QCOMPARE(Texto(planes[0].PR[0]), QString());
    QCOMPARE(Texto(planes[0].PR[1]), prof);
  }
};

ESCENARIO_MAIN(TitulosPlanDepartTest)
#include "TitulosPlanDepartTest.moc"
