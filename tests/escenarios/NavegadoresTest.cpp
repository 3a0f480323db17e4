// The navigators as the user meets them: moving through the teachers ten at a time, a
// teacher found by the search and renamed, a teacher and a room added and posted, a
// department found by its search and given a plan line, a connection found and one of its
// lines moved to another building, the levels of a template paged, marked and searched;
// the saved file (and the template's tables) keep what was typed.
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>

#include "Escenario.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

const TEntidad* Entidad(const TEntidad* tabla, int n, const QString& abrev) {
  for (int i = 0; i < n; ++i)
    if (tabla[i].id == i && Texto(tabla[i].ABREV) == abrev) return &tabla[i];
  return nullptr;
}

void Pulsa(QAbstractButton* b) {
  QVERIFY(b);
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

QToolButton* Boton(QWidget* ventana, const char* nombre) {
  auto* b = ventana->findChild<QToolButton*>(QString::fromLatin1(nombre));
  if (!b) qFatal("no button %s", nombre);
  return b;
}

QLineEdit* Caja(QWidget* ventana, const char* nombre) {
  auto* c = ventana->findChild<QLineEdit*>(QString::fromLatin1(nombre));
  if (!c) qFatal("no edit %s", nombre);
  return c;
}

// What the next search dialog showed, and the answer typed into it: the field chosen
// ("Buscar por"), the characters typed, then Enter.
struct Busqueda {
  QString titulo, por, columnas;
};
void BuscaYAcepta(Busqueda* visto, const QString& por, const QString& texto) {
  AlAbrirse<DialogoBusqueda>([visto, por, texto](DialogoBusqueda* d) {
    visto->titulo = d->windowTitle();
    visto->por = d->CBBuscarPor->currentText();
    QStringList c;
    for (int i = 0; i < d->RejillaBusqueda->model()->columnCount(); ++i)
      c << d->RejillaBusqueda->model()->headerData(i, Qt::Horizontal).toString();
    visto->columnas = c.join(QLatin1Char(','));
    if (!por.isEmpty()) d->CBBuscarPor->setCurrentText(por);
    QTest::keyClicks(d->EdBuscar, texto);
    QTest::keyClick(d->EdBuscar, Qt::Key_Return);
  });
}

}  // namespace

class NavegadoresTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Teachers: last, back ten, first; a teacher found by name and renamed, one added;
  // rooms: one added through "Insertar nueva aula"; a group found by its abbreviation.
  void profesoresAulasYGrupos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString buscado;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      plat::Cursor& prof = DataMod->TablaProf;
      const int n = prof.recordCount();
      QVERIFY2(n > 11, "the example has more than ten teachers");
      QLineEdit* abrev = Caja(d, "wwDBEditAbrevProf");
      QLineEdit* nombre = Caja(d, "wwDBEditNomProf");

      Pulsa(Boton(d, "wwDBNavigator1Last"));
      QCOMPARE(prof.position(), n - 1);
      QCOMPARE(abrev->text(), Celda(d->DBGridProf, n - 1, "ABREV"));
      Pulsa(Boton(d, "wwDBNavigator1PriorPage"));
      QCOMPARE(prof.position(), n - 11);
      QCOMPARE(abrev->text(), Celda(d->DBGridProf, n - 11, "ABREV"));
      Pulsa(Boton(d, "wwDBNavigator1NextPage"));
      QCOMPARE(prof.position(), n - 1);
      Pulsa(Boton(d, "wwDBNavigator1First"));
      QCOMPARE(prof.position(), 0);

      // A teacher of the middle, found by name (one the keyboard types as it stands).
      auto tecleable = [](const QString& t) {
        for (QChar c : t)
          if (c.unicode() > 126) return false;
        return !t.isEmpty();
      };
      int fila = n / 2;
      while (fila < n && (!tecleable(Celda(d->DBGridProf, fila, "NOMBRE").trimmed()) ||
                          Celda(d->DBGridProf, fila, "ABREV").trimmed() == QLatin1String("*")))
        ++fila;
      QVERIFY(fila < n);
      buscado = Celda(d->DBGridProf, fila, "ABREV").trimmed();
      const QString suNombre = Celda(d->DBGridProf, fila, "NOMBRE").trimmed();
      Busqueda visto;
      BuscaYAcepta(&visto, QStringLiteral("Nombre"), suNombre.toLower());
      Pulsa(Boton(d, "wwDBNavigator1Search"));
      QCOMPARE(visto.titulo, QStringLiteral("Lista de profesores"));
      QCOMPARE(visto.columnas, QStringLiteral("Abrev,Nombre,Departamento"));
      QCOMPARE(nombre->text(), suNombre);
      QCOMPARE(abrev->text(), buscado);
      // The search takes the focus to the record, as the moves do.
      QCOMPARE(d->window()->focusWidget(), Caja(d, "wwDBEditNumProf"));
      EscribeEn(nombre, QStringLiteral("Nombre buscado"));
      Pulsa(Boton(d, "wwDBNavigator1Post"));

      // A new teacher, posted with the navigator.
      Pulsa(Boton(d, "wwDBNavigator1Insert"));
      EscribeEn(abrev, QStringLiteral("NV1"));
      EscribeEn(nombre, QStringLiteral("Profesor nuevo"));
      Pulsa(Boton(d, "wwDBNavigator1Post"));
      QVERIFY(Fila(d->DBGridProf, "ABREV", QStringLiteral("NV1")) >= 0);

      // Rooms: the insert button says what it inserts.
      ClicPestana(d->PageControl, d->TabAulas);
      QToolButton* nuevaAula = Boton(d, "wwNavButton21");
      QCOMPARE(nuevaAula->toolTip(), QStringLiteral("Insertar nueva aula"));
      Pulsa(nuevaAula);
      EscribeEn(Caja(d, "wwDBEditAbrevAula"), QStringLiteral("AN1"));
      EscribeEn(Caja(d, "wwDBEditNomAula"), QStringLiteral("Aula nueva"));
      Pulsa(Boton(d, "wwDBNavigator3Post"));
      QVERIFY(Fila(d->DBGridAula, "ABREV", QStringLiteral("AN1")) >= 0);
      // The side window names the new room as it was typed, not by its first number.
      QVERIFY(FormPref && FormPref->isVisible());
      QCOMPARE(FormPref->stNombre->text(), QStringLiteral("AN1 >> Aula nueva"));

      // Groups: a group found by its abbreviation.
      ClicPestana(d->PageControl, d->TabGrupos);
      QCOMPARE(Boton(d, "wwNavButton7")->toolTip(), QStringLiteral("Insertar nuevo grupo"));
      const int grupos = DataMod->TablaGrup.recordCount();
      QVERIFY(grupos > 1);
      const QString grupo = Celda(d->DBGridGrup, grupos - 1, "ABREV").trimmed();
      BuscaYAcepta(&visto, QString(), grupo);
      Pulsa(Boton(d, "wwDBNavigator2Search"));
      QCOMPARE(visto.titulo, QStringLiteral("Lista de grupos"));
      QCOMPARE(visto.por, QStringLiteral("Abrev"));
      QCOMPARE(Caja(d, "wwDBEditAbrevGrup")->text(), grupo);
      // A new group: the side window's header follows its abbreviation and level.
      Pulsa(Boton(d, "wwNavButton7"));
      EscribeEn(Caja(d, "wwDBEditAbrevGrup"), QStringLiteral("GN1"));
      QVERIFY(FormPref->stNombre->text().startsWith(QStringLiteral("GN1 >> ")));
      Pulsa(Boton(d, "wwDBNavigator2Post"));
      QVERIFY(Fila(d->DBGridGrup, "ABREV", QStringLiteral("GN1")) >= 0);
      QVERIFY(FormPref->stNombre->text().startsWith(QStringLiteral("GN1 >> ")));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* renombrado = Entidad(Profesores, NumProfesores, buscado);
    QVERIFY(renombrado);
    QCOMPARE(Texto(renombrado->NOMBRE), QStringLiteral("Nombre buscado"));
    const TEntidad* nuevo = Entidad(Profesores, NumProfesores, QStringLiteral("NV1"));
    QVERIFY(nuevo);
    QCOMPARE(Texto(nuevo->NOMBRE), QStringLiteral("Profesor nuevo"));
    const TEntidad* aula = Entidad(Aulas, NumAulas, QStringLiteral("AN1"));
    QVERIFY(aula);
    QVERIFY(Entidad(Grupos, NumGrupos, QStringLiteral("GN1")));
    QCOMPARE(Texto(aula->NOMBRE), QStringLiteral("Aula nueva"));
  }

  // Departments: two made through the teachers' record, one found by "Buscar
  // departamento", marked, left and come back to, and given a plan line. Connections: one
  // found by its search, whose first line is moved to building B in the column the search
  // selects.
  void departamentosYConexiones() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, profLetras;
    int conexion = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int i = 0; i < NumNomAsigs && asig.isEmpty(); ++i)
        if (NomAsigs[i].id == i) asig = Texto(NomAsigs[i].ABREV);
      QVERIFY(!asig.isEmpty());

      // Two teachers in two departments of their own.
      ClicPestana(d->PageControl, d->TabProfes);
      QLineEdit* depart = Caja(d, "wwDBLookupDepartProf");
      const char* const departamentos[] = {"Zoologia", "Letras"};
      for (const char* dep : departamentos) {
        Pulsa(Boton(d, "wwDBNavigator1Next"));
        if (Caja(d, "wwDBEditAbrevProf")->text() == QLatin1String("*"))
          Pulsa(Boton(d, "wwDBNavigator1Next"));
        EscribeEn(depart, QString::fromLatin1(dep));
        Pulsa(Boton(d, "wwDBNavigator1Post"));
        profLetras = Caja(d, "wwDBEditAbrevProf")->text();
      }

      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      Busqueda visto;
      BuscaYAcepta(&visto, QString(), QStringLiteral("letr"));
      Pulsa(Boton(d, "wwDBNavigator4Search"));
      QCOMPARE(visto.titulo, QStringLiteral("Buscar departamento"));
      QCOMPARE(visto.columnas, QStringLiteral("Departamento"));
      QVERIFY(Espera([&] { return pd->LDepartDepart2->text() == QLatin1String("Letras"); }, 5000));
      // Marked, left for the first department and come back to.
      Pulsa(Boton(d, "wwDBNavigator4SaveBookmark"));
      Pulsa(Boton(d, "wwDBNavigator4First"));
      QVERIFY(Espera([&] { return pd->LDepartDepart2->text() != QLatin1String("Letras"); }, 5000));
      Pulsa(Boton(d, "wwDBNavigator4RestoreBookmark"));
      QVERIFY(Espera([&] { return pd->LDepartDepart2->text() == QLatin1String("Letras"); }, 5000));
      QCOMPARE(pd->DBGridProfesDepart->rowCount(), 1);
      // A plan line of the department found.
      RejillaDatos* plan = d->DBGridAsigDepart;
      QVERIFY(plan->model()->rowCount() >= 1);
      const int fila = plan->model()->rowCount() - 1;
      EscribeCelda(plan, fila, "ASIG", asig);
      EscribeCelda(plan, fila, "NHORAS", QStringLiteral("3"));

      // Connections: the last one in use, found by its number.
      ClicPestana(d->PageControl, d->TabConex);
      plat::Cursor& conex = DataMod->TablaConex;
      QVERIFY2(conex.recordCount() > 1, "the example has connections");
      const QString numero =
          QString::fromStdString(conex.row(conex.recordCount() - 1).field("ABREV").asString());
      conexion = numero.toInt();
      BuscaYAcepta(&visto, QString(), numero);
      Pulsa(Boton(d, "wwNavButton42"));
      QCOMPARE(visto.titulo, QStringLiteral("Conexiones"));
      QVERIFY(Espera([&] { return d->DBTextConex->text().contains(numero); }, 5000));
      // The search leaves the lines grid on its column EDIFICIO: the user types there.
      RejillaDatos* lineas = d->DBGridConex;
      QCOMPARE(d->RejillaActual, lineas);
      QVERIFY(lineas->model()->rowCount() > 0);
      QCOMPARE(lineas->currentIndex().column(), Columna(lineas, "EDIFICIO"));
      Activa(lineas);
      lineas->setFocus();
      QTest::keyClick(lineas, Qt::Key_F2);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Texto(Entidad(Profesores, NumProfesores, profLetras)->TEXTO),
             QStringLiteral("Letras"));
    bool lineaPlan = false;
    for (int i = 0; i < NumAsigDeparts; ++i)
      if (AsigDeparts[i].id == i && Texto(AsigDeparts[i].ASIG) == asig)
        lineaPlan = Texto(AsigDeparts[i].DEPART) == QLatin1String("Letras") &&
                    Texto(AsigDeparts[i].NHORAS) == QLatin1String("3");
    QVERIFY(lineaPlan);
    int enB = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id == i && (l->NCON == conexion || l->NCONFLEX == conexion) && l->EDIFICIO == 'B')
        ++enB;
    QCOMPARE(enB, 1);
  }

  // A template's levels: twelve entered through the navigator, paged ten at a time,
  // marked, searched by "Nivel/Curso"; a subject of a level deleted with Ctrl+Delete once
  // confirmed; the subject chooser titled by the language file. The template's tables
  // keep what was done.
  void nivelesDePlantilla() {
    Carpeta carpeta;
    bool hecho = false;
    QStringList pasos;
    {
      Programa p;
      AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
        AlAbrirse<QInputDialog>([](QInputDialog* q) {
          q->setTextValue(QStringLiteral("Niveles"));
          q->accept();
        });
        Pulsa(w->BCrearPlantilla);
        // Two subject names.
        RejillaDatos* g = w->DBGridNomAsgPl;
        Activa(g);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        QApplication::processEvents();
        EscribeCelda(g, 0, "ABREV", QStringLiteral("MAT"));
        EscribeCelda(g, 0, "NOMBRE", QStringLiteral("Matematicas"));
        QTest::keyClick(g, Qt::Key_Down);
        QApplication::processEvents();
        EscribeCelda(g, 1, "ABREV", QStringLiteral("LEN"));
        EscribeCelda(g, 1, "NOMBRE", QStringLiteral("Lengua"));

        ClicPestana(w->PageControl1, w->TabCursos);
        NavegadorDatos* nav = w->wwDBNavigator1;
        for (int k = 1; k <= 12; ++k) {
          Pulsa(nav->Boton(BotonNav::Insertar));
          EscribeEn(w->EditNivel, QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')));
          EscribeEn(w->EditCurso, QStringLiteral("1"));
        }
        Pulsa(nav->Boton(BotonNav::Primero));
        pasos << w->EditNivel->text();
        Pulsa(nav->Boton(BotonNav::AdelanteDiez));
        pasos << w->EditNivel->text();
        Pulsa(nav->Boton(BotonNav::PonerMarca));
        Pulsa(nav->Boton(BotonNav::Ultimo));
        pasos << w->EditNivel->text();
        Pulsa(nav->Boton(BotonNav::AtrasDiez));
        pasos << w->EditNivel->text();
        Pulsa(nav->Boton(BotonNav::IrAMarca));
        pasos << w->EditNivel->text();
        Busqueda visto;
        BuscaYAcepta(&visto, QString(), QStringLiteral("n07"));
        Pulsa(nav->Boton(BotonNav::Buscar));
        pasos << visto.titulo << visto.por << visto.columnas << w->EditNivel->text();

        // Two subjects of N07; the chooser lists the names under their labels.
        RejillaDatos* a = w->DBGridAsigCurPl;
        Activa(a);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Insert);
        QApplication::processEvents();
        const QModelIndex celda = a->model()->index(0, Columna(a, "ABREV"));
        a->setCurrentIndex(celda);
        QTest::keyClick(a, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !editor->completer()) return w->reject();
        auto* lista = qobject_cast<QTableView*>(editor->completer()->popup());
        pasos << editor->toolTip()
              << (lista ? lista->model()->headerData(0, Qt::Horizontal).toString() + "," +
                              lista->model()->headerData(1, Qt::Horizontal).toString()
                        : QString());
        QTest::keyClicks(editor, QStringLiteral("MAT"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EscribeCelda(a, 0, "NHORAS", QStringLiteral("4"));
        QTest::keyClick(a, Qt::Key_Down);
        QApplication::processEvents();
        EscribeCelda(a, 1, "ABREV", QStringLiteral("LEN"));
        EscribeCelda(a, 1, "NHORAS", QStringLiteral("3"));
        // Ctrl+Delete asks: No keeps the row, Yes deletes it.
        a->setCurrentIndex(a->model()->index(Fila(a, "ABREV", QStringLiteral("LEN")), 0));
        QString pregunta;
        Responde(QMessageBox::No, &pregunta);
        QTest::keyClick(a, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::processEvents();
        pasos << pregunta << QString::number(a->model()->rowCount());
        Responde(QMessageBox::Yes);
        QTest::keyClick(a, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::processEvents();
        pasos << QString::number(a->model()->rowCount());
        // A level typed and the window left at once: the level is kept.
        Pulsa(nav->Boton(BotonNav::Insertar));
        EscribeEn(w->EditNivel, QStringLiteral("N13"));
        EscribeEn(w->EditCurso, QStringLiteral("1"));
        hecho = true;
        Pulsa(w->BSalir);
      });
      p.Orden("MConfigurarplantillas0");
      QVERIFY(hecho);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(pasos, (QStringList{"N01", "N11", "N12", "N02", "N11", "Curso", "Nivel/Curso",
                                 "Nivel/Curso,Nivel,Curso", "N07",
                                 "Lista de nombres de asignaturas", "Abrev,Nombre",
                                 QString::fromUtf8("\xC2\xBF"
                                                   "Borrar registro actual?"),
                                 "2", "1"}));
    const fs::path plantilla = carpeta.Ruta() / "plantillas" / "Niveles";
    const QStringList niveles = FilasTabla(plantilla / "NivCurPl.dbf", {"NIVCUR"});
    QCOMPARE(niveles.size(), 13);
    QVERIFY(niveles.contains(QStringLiteral("NIVCUR=N131")));
    QCOMPARE(FilasTabla(plantilla / "AsigCurPl.DBF", {"NIVCUR", "ABREV", "NHORAS"}),
             QStringList{QStringLiteral("NIVCUR=N071 ABREV=MAT NHORAS=4")});
  }
};

ESCENARIO_MAIN(NavegadoresTest)
#include "NavegadoresTest.moc"
