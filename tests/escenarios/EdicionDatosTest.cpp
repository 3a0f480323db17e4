// The data window as the user meets it: values typed into its grids reach the saved
// file, also when the tab is still open at the save.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

struct Linea {
  QString asig, grup, prof;
  QString horas, alumnos;
};

const TLineaAsig* Busca(const Linea& l) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* x = LineaAsig(i);
    if (!x || x->id == Ninguno) continue;
    if (QString::fromLatin1(x->ASIG).trimmed() == l.asig &&
        QString::fromLatin1(x->GRUP).trimmed() == l.grup &&
        QString::fromLatin1(x->PROF).trimmed() == l.prof)
      return x;
  }
  return nullptr;
}

}  // namespace

class EdicionDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Hours and pupils typed into three lines, a comment typed and the file saved with the
  // comment tab still open: every value comes back from the file.
  void lineasYComentarioEditadosVuelvenDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<Linea> editadas;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 5);
      const QString horas[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
      const QString alumnos[] = {QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")};
      for (int k = 0; k < 3; ++k) {
        const int fila = 2 * k + 1;
        Linea l{Celda(g, fila, "ASIG").trimmed(), Celda(g, fila, "GRUP").trimmed(),
                Celda(g, fila, "PROF").trimmed(), horas[k], alumnos[k]};
        EscribeCelda(g, fila, "NHORAS", l.horas);
        EscribeCelda(g, fila, "NALUM", l.alumnos);
        QCOMPARE(Celda(g, fila, "NHORAS").trimmed(), l.horas);
        editadas.push_back(l);
      }
      ClicPestana(d->PageControl, d->TabComent);
      d->MemoComent->setFocus();
      QTest::keyClicks(d->MemoComent, QStringLiteral("Horario de prueba"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (const Linea& l : editadas) {
      const TLineaAsig* x = Busca(l);
      QVERIFY2(x, qPrintable(l.asig + QLatin1Char(' ') + l.grup));
      QCOMPARE(QString::fromLatin1(x->NHORAS).trimmed(), l.horas);
      QCOMPARE(QString::number(x->NALUM), l.alumnos);
    }
    QVERIFY(QString::fromLatin1(ComentarioGeneral).contains(QStringLiteral("Horario de prueba")));
  }

  // A teacher that lines use: "No" to the question keeps it; "Yes" deletes it and the
  // lines lose their teacher, also in the saved file.
  void borrarProfesorUsadoPreguntaAntes() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      // The teacher of the first line that names one.
      for (int l = 0; l < NumLineasAsig && abrev.isEmpty(); ++l)
        if (const TLineaAsig* x = LineaAsig(l);
            x && x->id != Ninguno && x->Profesor >= 0 && x->Profesor < NumProfesores)
          abrev = QString::fromLatin1(x->PROF).trimmed();
      RejillaDatos* g = d->DBGridProf;
      // The "*" row of the teachers the generator chooses is no record to edit.
      const int asterisco = Fila(g, "ABREV", QStringLiteral("*"));
      QVERIFY(asterisco >= 0);
      for (const char* campo : {"ABREV", "NOMBRE"})
        QVERIFY(!(g->model()->flags(g->model()->index(asterisco, Columna(g, campo))) &
                  Qt::ItemIsEditable));
      const int fila = Fila(g, "ABREV", abrev);
      QVERIFY(fila >= 0);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(g->model()->index(fila, Columna(g, "ABREV"))).center());
      QApplication::processEvents();
      const int lineas = d->DBGridAsigProf->model()->rowCount();
      QVERIFY(lineas > 0);
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      // The navigator asks first; then, since lines use the teacher, the delete handler.
      QString confirma, pregunta;
      auto siYLuego = [&](QMessageBox::StandardButton luego) {
        AlAbrirse<QMessageBox>([&confirma, &pregunta, luego](QMessageBox* caja) {
          confirma = caja->text();
          Responde(luego, &pregunta);
          QTest::mouseClick(caja->button(QMessageBox::Yes), Qt::LeftButton);
        });
      };
      // "No" to the navigator's question keeps the teacher without a second question.
      Responde(QMessageBox::No, &confirma);
      QTest::mouseClick(nav->Boton(BotonNav::Borrar), Qt::LeftButton);
      QVERIFY(Espera([&] { return !confirma.isEmpty(); }, 5000));
      QCOMPARE(confirma, QString::fromUtf8("\xC2\xBF"
                                           "Borrar registro actual?"));
      QCOMPARE(Fila(g, "ABREV", abrev), fila);
      confirma.clear();
      siYLuego(QMessageBox::No);
      QTest::mouseClick(nav->Boton(BotonNav::Borrar), Qt::LeftButton);
      QVERIFY(Espera([&] { return !pregunta.isEmpty(); }, 5000));
      QVERIFY(pregunta.startsWith(QStringLiteral("Hay asignaturas que usan este nombre")));
      QCOMPARE(Fila(g, "ABREV", abrev), fila);
      // Kept, the teacher keeps its lines in sight.
      QApplication::processEvents();
      QCOMPARE(d->DBGridAsigProf->model()->rowCount(), lineas);
      QCOMPARE(Celda(d->DBGridAsigProf, 0, "PROF").trimmed(), abrev);
      pregunta.clear();
      siYLuego(QMessageBox::Yes);
      QTest::mouseClick(nav->Boton(BotonNav::Borrar), Qt::LeftButton);
      QVERIFY(Espera([&] { return !pregunta.isEmpty(); }, 5000));
      QApplication::processEvents();
      QCOMPARE(Fila(g, "ABREV", abrev), -1);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (int i = 0; i < NumProfesores; ++i)
      QVERIFY(Profesores[i].id == Ninguno || QString::fromLatin1(Profesores[i].ABREV) != abrev);
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno)
        QVERIFY(QString::fromLatin1(x->PROF).trimmed() != abrev);
  }

  // An abbreviation that another subject name has is refused with a message; the name
  // keeps its own, in the file too. A suppressed line comes back with a slot of its own.
  void abreviaturaRepetidaYLineaRecuperada() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString primera, segunda;
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* g = d->DBGridNomAsg;
      primera = Celda(g, 0, "ABREV").trimmed();
      segunda = Celda(g, 1, "ABREV").trimmed();
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      EscribeCelda(g, 1, "ABREV", primera);
      QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(aviso.contains(QStringLiteral("ya existe")), qPrintable(aviso));
      QCOMPARE(Celda(g, 1, "ABREV").trimmed(), segunda);

      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      lineas = a->model()->rowCount();
      EscribeCelda(a, 3, "NALUM", QStringLiteral("17"));
      p.Orden("MSuprimirLinea");
      QCOMPARE(a->model()->rowCount(), lineas - 1);
      p.Orden("MRecuperarLinea");
      QApplication::processEvents();
      QCOMPARE(a->model()->rowCount(), lineas);
      // Every row names a model line of its own.
      QSet<int> ids;
      plat::Cursor& t = *static_cast<ModeloRejilla*>(a->model())->cursor();
      for (int f = 0; f < t.recordCount(); ++f) ids.insert(t.row(f).field("ID").asInt());
      QCOMPARE(ids.size(), lineas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int conPrimera = 0, conSegunda = 0, usadas = 0, con17 = 0;
    for (int i = 0; i < NumNomAsigs; ++i) {
      if (NomAsigs[i].id == Ninguno) continue;
      conPrimera += QString::fromLatin1(NomAsigs[i].ABREV).trimmed() == primera;
      conSegunda += QString::fromLatin1(NomAsigs[i].ABREV).trimmed() == segunda;
    }
    QCOMPARE(conPrimera, 1);
    QCOMPARE(conSegunda, 1);
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno) {
        ++usadas;
        con17 += x->NALUM == 17;
      }
    QCOMPARE(usadas, lineas);
    QVERIFY(con17 >= 1);
  }

  // A line whose sessions do not add up to its hours is an error of the data: leaving the
  // tab lists it, and "Ver solo Solución" stays off until it is mended.
  void unErrorDeDatosApagaVerSoloSolucion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabAsig);
    QVERIFY(p.Principal().SBLayout3->isEnabled());
    RejillaDatos* a = d->DBGridAsig;
    const QString sesiones = Celda(a, 0, "SESI").trimmed();
    EscribeCelda(a, 0, "SESI", QStringLiteral("111111111"));
    ClicPestana(d->PageControl, d->TabNomAsg);
    QCOMPARE(HayErrores, 1);
    QVERIFY(Errores().contains(QStringLiteral("Total de sesiones diferente")));
    QVERIFY(!p.Principal().SBLayout3->isEnabled());
    ClicPestana(d->PageControl, d->TabAsig);
    EscribeCelda(a, Fila(a, "SESI", QStringLiteral("111111111")), "SESI", sesiones);
    ClicPestana(d->PageControl, d->TabNomAsg);
    QCOMPARE(HayErrores, 0);
    QVERIFY(p.Principal().SBLayout3->isEnabled());
  }

  // Criteria typed into the filter dialog and Cancel: nothing is filtered, nothing is
  // announced. The same criteria and Aceptar filter the lines.
  void cancelarElFiltroNoFiltra() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabAsig);
    RejillaDatos* a = d->DBGridAsig;
    Activa(a);
    a->setFocus();
    QApplication::processEvents();
    const int filas = a->model()->rowCount();
    const QString asig = Celda(a, 0, "ASIG").trimmed();
    AlAbrirse<TFiltroDialogo>([asig](TFiltroDialogo* f) {
      f->PonCriterio("ASIG", asig.toStdString());
      QTest::mouseClick(f->BCancelar, Qt::LeftButton);
    });
    // The grid's own "Filtro" (its pop-up menu and the Edit menu's item).
    QAction* filtro = d->Accion(QStringLiteral("MFiltro"));
    QVERIFY(filtro && filtro->isEnabled());
    filtro->trigger();
    QApplication::processEvents();
    QVERIFY(!DataMod->TablaAsig.filtered());
    QCOMPARE(a->model()->rowCount(), filas);
    // The dialog shows again what it held before.
    QVERIFY(!d->wwFilterDialogAsig->TieneCriterios());
    Activa(a);
    a->setFocus();
    QApplication::processEvents();
    QVERIFY(filtro->isEnabled());

    QString aviso;
    Responde(QMessageBox::Ok, &aviso);
    AlAbrirse<TFiltroDialogo>([asig](TFiltroDialogo* f) {
      f->PonCriterio("ASIG", asig.toStdString());
      QTest::mouseClick(f->BAceptar, Qt::LeftButton);
    });
    filtro->trigger();
    QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
    QVERIFY(DataMod->TablaAsig.filtered());
    QVERIFY(a->model()->rowCount() < filas);
  }
};

ESCENARIO_MAIN(EdicionDatosTest)
#include "EdicionDatosTest.moc"
