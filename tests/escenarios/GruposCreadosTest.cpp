// The lists of the group-from-template dialog as the user deletes from them: the "Grupos
// creados" navigator deletes a group with all its subject lines, and the group's lines
// navigator a line of the list, each only once the user says Yes to the question; "No"
// deletes nothing, also in the saved file.
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;

namespace {

bool HayGrupo(const QString& abrev) {
  for (int i = 0; i < NumGrupos; ++i)
    if (Grupos[i].id == i && QString::fromLatin1(plat::fieldString(Grupos[i].ABREV)) == abrev)
      return true;
  return false;
}

int LineasDeGrupo(const QString& abrev) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i);
        l && l->id == i && QString::fromLatin1(plat::fieldString(l->GRUP)) == abrev)
      ++n;
  return n;
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// The navigator's delete button, the question answered with `respuesta`; its text.
QString BorraCon(NavegadorDatos* nav, QMessageBox::StandardButton respuesta) {
  QString pregunta;
  Responde(respuesta, &pregunta);
  Pulsa(nav->Boton(BotonNav::Borrar));
  Espera([&] { return !pregunta.isEmpty(); }, 3000);
  QApplication::processEvents();
  return pregunta;
}

}  // namespace

class GruposCreadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void borrarPreguntaAntesEnAmbasListas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pregunta = QString::fromUtf8(
        "\xC2\xBF"
        "Borrar registro actual?");
    QString guardado, borrado;
    int lineasGuardado = 0;
    QStringList pasos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      bool hecho = false;
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        QTableView* grupos = f->wwDBGridGrupos;
        if (grupos->model()->rowCount() < 2) return f->reject();
        const int abrev = 0;  // the list's first column
        guardado = grupos->model()->index(0, abrev).data().toString().trimmed();
        borrado = grupos->model()->index(1, abrev).data().toString().trimmed();
        lineasGuardado = LineasDeGrupo(guardado);

        // The first group: "No" keeps it and its lines.
        const int todos = grupos->model()->rowCount();
        ClicCelda(grupos, 0, nullptr);
        pasos << BorraCon(f->wwDBNavigator2, QMessageBox::No)
              << QString::number(todos - grupos->model()->rowCount());
        // Its list of lines: "No" keeps the line, "Yes" takes it out of the list.
        RejillaDatos* lista = f->DBGridAsigGrup;
        const int filas = lista->model()->rowCount();
        ClicCelda(lista, 0, "ASIG");
        pasos << BorraCon(f->wwDBNavigator1, QMessageBox::No)
              << QString::number(filas - lista->model()->rowCount());
        pasos << BorraCon(f->wwDBNavigator1, QMessageBox::Yes)
              << QString::number(filas - lista->model()->rowCount());

        // The second group: "Yes" deletes it with its lines.
        const int antes = grupos->model()->rowCount();
        ClicCelda(grupos, 1, nullptr);
        pasos << BorraCon(f->wwDBNavigator2, QMessageBox::Yes)
              << QString::number(antes - grupos->model()->rowCount());
        hecho = true;
        Pulsa(f->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      QVERIFY(hecho);
      QVERIFY(lineasGuardado > 0);
      QCOMPARE(pasos, (QStringList{pregunta, "0", pregunta, "0", pregunta, "1", pregunta, "1"}));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(HayGrupo(guardado));
    QCOMPARE(LineasDeGrupo(guardado), lineasGuardado);
    QVERIFY(!HayGrupo(borrado));
    QCOMPARE(LineasDeGrupo(borrado), 0);
  }
};

ESCENARIO_MAIN(GruposCreadosTest)
#include "GruposCreadosTest.moc"
