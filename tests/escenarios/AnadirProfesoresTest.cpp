// "Añadir profesores" as the user works in it: a block added, its grid read (every title
// whole, every other row in the pale yellow of the design), two rows deleted by the
// navigator and by Ctrl+Delete, each only after the user said Yes, and OK; the saved file
// holds the rows kept and none of those deleted.
#include <QHeaderView>
#include <QImage>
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

using namespace escenario;

namespace {

bool HayAbrev(const char* abrev) {
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id == i && plat::fieldString(Profesores[i].ABREV) == abrev) return true;
  return false;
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
};

ESCENARIO_MAIN(AnadirProfesoresTest)
#include "AnadirProfesoresTest.moc"
