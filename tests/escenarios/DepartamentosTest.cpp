// The departments tab as a head of department uses it: a plan line typed in, turned into
// subject lines, sent to the department's program and its answer taken back; the saved
// file keeps the plan and the new lines.
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QScrollBar>
#include <QStringListModel>
#include <filesystem>
#include <fstream>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

// Lines of that subject and teacher in the model.
int LineasDe(const QString& asig, const QString& prof) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* x = LineaAsig(i);
        x && x->id == i && Texto(x->ASIG) == asig && Texto(x->PROF) == prof)
      ++n;
  return n;
}

// The teachers of a department, by abbreviation.
QStringList ProfesoresDe(const QString& dep) {
  QStringList r;
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id == i && Texto(Profesores[i].TEXTO) == dep) r << Texto(Profesores[i].ABREV);
  return r;
}

// A key into whatever has the focus, as the user presses it.
void Tecla(Qt::Key tecla) {
  QTest::keyClick(QApplication::focusWidget(), tecla);
  QApplication::processEvents();
}

// Clicks a cell of the grid (which takes the focus there).
void ClicCelda(QTableView* g, int fila, const QString& campo) {
  const QModelIndex i = g->model()->index(fila, Columna(g, campo));
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QApplication::processEvents();
}

// Clicks the export or import button with this folder picked in its folder dialog; the
// text of the message box that ends it (answered OK).
QString PulsaConCarpeta(QPushButton* boton, const fs::path& carpeta) {
  QString texto;
  EligeArchivo(carpeta);
  Responde(QMessageBox::Ok, &texto);
  QTest::mouseClick(boton, Qt::LeftButton);
  return texto;
}

}  // namespace

class DepartamentosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // "Crear Asignaturas" over a plan with no marked line of the department (every line taken
  // out by "Desactivar todas") makes nothing and says so; the saved school has the subject
  // lines it had.
  void planVacioLoDice() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto lineas = [&archivo] {
      Modelo m(archivo);
      int n = m.Leido() ? 0 : -1;
      for (int i = 0; n >= 0 && i < NumLineasAsig; ++i) n += LineasAsig[i].id == i ? 1 : 0;
      return n;
    };
    const int antes = lineas();
    QVERIFY(antes > 0);
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      QVERIFY(pd->isVisible());
      // Every line of the plan taken out of the run: none is left to make.
      QTest::mouseClick(pd->BDesmarcarDepart, Qt::LeftButton);
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QCOMPARE(texto, QString::fromLatin1("El plan del departamento no tiene l\xEDneas marcadas: "
                                          "no se ha creado ninguna asignatura."));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(lineas(), antes);
  }

  // "Crear Asignaturas" refused by an error of the plan changes no data: the errors list
  // shows the plan's row beside the errors of the lines that still stand.
  void creacionRechazadaDejaLosDemasErrores() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    const AsigYProf de1A = PrimeraLineaDe(QStringLiteral("1A"));
    QVERIFY(!de1A.asig.isEmpty());
    ClicPestana(d->PageControl, d->TabAsig);
    NuevaLinea(p, d, de1A.asig, QStringLiteral("1B"), de1A.prof, QStringLiteral("3"),
               QStringLiteral("11"));
    const QString deLaLinea = QString::fromLatin1("Total de sesiones diferente de n\xBA de horas");
    ClicPestana(d->PageControl, d->TabDepart);
    QVERIFY2(Errores().contains(deLaLinea), qPrintable(Errores()));

    const Curso primero = PrimerCurso();
    RejillaDatos* g = d->DBGridAsigDepart;
    const int fila = g->model()->rowCount() - 1;
    EscribeCelda(g, fila, "ASIG", NombresAsignatura(1).value(0));
    EscribeCelda(g, fila, "NIVEL", primero.nivel);
    EscribeCelda(g, fila, "CURSO", primero.curso);
    EscribeCelda(g, fila, "NHORAS", QStringLiteral("2"));
    EscribeCelda(g, fila, "SESI", QStringLiteral("11"));
    EscribeCelda(g, fila, "NGRUPOS", QString::number(primero.grupos + 5));
    const int lineas = NumLineasAsig;
    // The refusal says why where the user clicked, naming the plan's row.
    QString aviso;
    Responde(QMessageBox::Ok, &aviso);
    QTest::mouseClick(d->PanelDepart->BCrearAsignaturas, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY2(aviso.contains(QString::fromLatin1("N\xBA de grupos err\xF3neo en l\xEDnea n\xBA ") +
                            Celda(g, fila, QStringLiteral("N")).trimmed()),
             qPrintable(aviso));
    const QString errores = Errores();
    QVERIFY2(errores.contains(QString::fromLatin1("N\xBA de grupos err\xF3neo")), qPrintable(errores));
    QVERIFY2(errores.contains(deLaLinea), qPrintable(errores));
    QCOMPARE(NumLineasAsig, lineas);
    QVERIFY(GuardaYCierra(p));
  }

  void planCreaLineasYViajaAlDepartamento() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString asig, prof, otro, nivel, curso;
    int grupos = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // A level and course of the school, a subject name, two teachers.
      const Curso primero = PrimerCurso();
      nivel = primero.nivel;
      curso = primero.curso;
      grupos = primero.grupos;
      asig = NombresAsignatura(1).value(0);
      for (int i = 0; i < NumProfesores && otro.isEmpty(); ++i) {
        if (Profesores[i].id != i || Texto(Profesores[i].ABREV) == QLatin1String("*")) continue;
        (prof.isEmpty() ? prof : otro) = Texto(Profesores[i].ABREV);
      }
      QVERIFY(grupos > 0 && !asig.isEmpty() && !otro.isEmpty());

      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(pd->isVisible());
      // The department's first row is ready to fill.
      QVERIFY(g->model()->rowCount() >= 1);
      const int fila = g->model()->rowCount() - 1;
      const QString n = QString::number(grupos);
      EscribeCelda(g, fila, "ASIG", asig);
      EscribeCelda(g, fila, "NIVEL", nivel);
      EscribeCelda(g, fila, "CURSO", curso);
      EscribeCelda(g, fila, "NHORAS", QStringLiteral("2"));
      EscribeCelda(g, fila, "SESI", QStringLiteral("11"));
      EscribeCelda(g, fila, "NGRUPOS", n);
      EscribeCelda(g, fila, "PR1", prof);
      EscribeCelda(g, fila, "NGR1", n);
      QVERIFY(Espera([&] { return pd->LTotalHorasDepart2->text() == QString::number(2 * grupos); },
                     5000));

      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(texto));
      QCOMPARE(LineasDe(asig, prof), grupos);

      // Export to the folder picked: the four tables land there.
      texto = PulsaConCarpeta(pd->BExportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      for (const char* t : {"depart.dbf", "profe.dbf", "asigdepart.dbf", "asigdeprof.dbf"})
        QVERIFY2(fs::exists(destino / t), t);

      // The department's program gives one group to another teacher.
      {
        plat::Database db("Fuera", destino);
        plat::Cursor t(db, "asigdeprof");
        QVERIFY(t.open().ok());
        QVERIFY(t.append().ok());
        t.field("PROF").setString(otro.toStdString());
        t.field("ASIG").setString(asig.toStdString());
        t.field("NIVEL").setString(nivel.toStdString());
        t.field("CURSO").setString(curso.toStdString());
        t.field("NGRUPOSPRO").setInt(1);
        QVERIFY(t.post().ok());
      }
      texto = PulsaConCarpeta(pd->BImportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      QCOMPARE(Celda(g, fila, "PR2").trimmed(), otro);
      QCOMPARE(Celda(g, fila, "NGR2").trimmed(), QStringLiteral("1"));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(asig, prof), grupos);
    int planes = 0;
    for (const TAsigDepart& a : PlanesDe(asig)) {
      ++planes;
      QCOMPARE(Texto(a.NIVEL), nivel);
      QCOMPARE(a.NGRUPOS, grupos);
      QCOMPARE(Texto(a.PR[0]), prof);
      QCOMPARE(Texto(a.PR[1]), otro);
      QCOMPARE(a.NGR[1], 1);
    }
    QCOMPARE(planes, 1);
  }

  // A plan line typed as a head of department types it: the grid numbers the first row 1,
  // starts on the hours, fills the sessions from them, offers the types and only the
  // department's teachers, keeps its totals to itself and ticks its boxes with Space; a
  // faulty line is reached from its error, mended, and the lines made; all of it saved.
  void planTecleadoConSusReglas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString dep, asig, otra, nivel, curso, prof;
    int grupos = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int g = 0; g < NumGrupos && nivel.isEmpty(); ++g)
        if (Grupos[g].id == g) {
          nivel = Texto(Grupos[g].G.NIVEL);
          curso = Texto(Grupos[g].G.CURSO);
        }
      for (int g = 0; g < NumGrupos; ++g)
        if (Grupos[g].id == g && Texto(Grupos[g].G.NIVEL) == nivel &&
            Texto(Grupos[g].G.CURSO) == curso)
          ++grupos;
      for (int i = 0; i < NumNomAsigs && otra.isEmpty(); ++i)
        if (NomAsigs[i].id == i) (asig.isEmpty() ? asig : otra) = Texto(NomAsigs[i].ABREV);
      QVERIFY(grupos > 1 && !otra.isEmpty());

      // A teacher's second line visited first: new lines there would sort after it.
      ClicPestana(d->PageControl, d->TabProfes);
      QVERIFY(d->DBGridAsigProf->model()->rowCount() > 1);
      ClicCelda(d->DBGridAsigProf, 1, QStringLiteral("NHORAS"));
      QVERIFY(DataMod->SiguienteN > 1);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      dep = pd->LDepartDepart2->text();
      const QStringList suyos = ProfesoresDe(dep);
      QVERIFY2(suyos.size() >= 1 && suyos.size() < NumProfesores - 1, qPrintable(dep));
      prof = suyos.first();

      // A department without lines: its first row, numbered 1, the hours current.
      QCOMPARE(g->model()->rowCount(), 1);
      QCOMPARE(Celda(g, 0, QStringLiteral("N")).trimmed(), QStringLiteral("1"));
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("NHORAS")));
      QCOMPARE(
          g->model()->headerData(Columna(g, QStringLiteral("THORAS")), Qt::Horizontal).toString(),
          QStringLiteral("Total\nhoras"));
      // The number stays at the left edge when the grid scrolls to the last teachers.
      auto* fijas = g->findChild<QTableView*>(QStringLiteral("DBGridAsigDepartFijas"));
      QVERIFY(fijas && fijas->isVisible());
      QList<int> enVista;
      for (int c = 0; c < fijas->model()->columnCount(); ++c)
        if (!fijas->isColumnHidden(c)) enVista << c;
      QCOMPARE(enVista, QList<int>{Columna(g, QStringLiteral("N"))});
      g->scrollTo(g->model()->index(0, Columna(g, QStringLiteral("GR10"))));
      QApplication::processEvents();
      QVERIFY(g->horizontalScrollBar()->value() > 0);
      const QModelIndex n0 = g->model()->index(0, Columna(g, QStringLiteral("N")));
      QVERIFY(g->visualRect(n0).right() < 0);
      QVERIFY(fijas->visualRect(n0).left() >= 0 && fijas->visualRect(n0).width() > 0);

      // Entering the grid allows suppressing a line.
      EscribeCelda(g, 0, QStringLiteral("ASIG"), asig);
      QVERIFY(d->Accion(QStringLiteral("MSuprimirLinea"))->isEnabled());
      int f = Fila(g, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, f, QStringLiteral("NIVEL"), nivel);
      EscribeCelda(g, f, QStringLiteral("CURSO"), curso);
      // The hours typed and Tab: the sessions follow the hours.
      ClicCelda(g, f, QStringLiteral("NHORAS"));
      Tecla(Qt::Key_F2);
      Teclas(QApplication::focusWidget(), QStringLiteral("3"));
      Tecla(Qt::Key_Tab);
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("SESI")));
      QCOMPARE(Celda(g, f, QStringLiteral("SESI")).trimmed(), QStringLiteral("111"));
      Tecla(Qt::Key_Escape);
      EscribeCelda(g, f, QStringLiteral("NGRUPOS"), QString::number(grupos));
      // The type from its list of three.
      ClicCelda(g, f, QStringLiteral("TIPO"));
      Tecla(Qt::Key_F2);
      auto* tipo = qobject_cast<QComboBox*>(QApplication::focusWidget());
      QVERIFY(tipo);
      QStringList tipos;
      for (int k = 0; k < tipo->count(); ++k) tipos << tipo->itemText(k);
      QCOMPARE(tipos, (QStringList{QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")}));
      Teclas(tipo, QStringLiteral("G"));
      Tecla(Qt::Key_Return);
      QCOMPARE(Celda(g, f, QStringLiteral("TIPO")).trimmed(), QStringLiteral("G"));
      // The total hours are the program's: no editor opens on them.
      ClicCelda(g, f, QStringLiteral("THORAS"));
      Tecla(Qt::Key_F2);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
      // The teacher's list holds the department's teachers only.
      ClicCelda(g, f, QStringLiteral("PR1"));
      Tecla(Qt::Key_F2);
      auto* pr = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(pr && pr->completer());
      QStringList lista = EntradasLista(pr);
      for (QString& a : lista) a = a.trimmed();
      QStringList esperada = suyos;
      lista.sort();
      esperada.sort();
      QCOMPARE(lista, esperada);
      Teclas(pr, prof);
      Tecla(Qt::Key_Return);
      EscribeCelda(g, f, QStringLiteral("NGR1"), QString::number(grupos));
      // The boxes: a click on MARCA's takes the line out and back in; PROFINDET, reached by
      // the arrow keys, ticks with Space and again.
      auto estado = [&](const char* campo) {
        return g->model()
            ->index(f, Columna(g, QString::fromLatin1(campo)))
            .data(Qt::CheckStateRole)
            .toInt();
      };
      QCOMPARE(estado("MARCA"), int(Qt::Checked));
      ClicCelda(g, f, QStringLiteral("MARCA"));
      QCOMPARE(estado("MARCA"), int(Qt::Unchecked));
      // The plan in memory follows the box.
      auto marcada = [&] {
        for (int i = 0; i < NumAsigDeparts; ++i)
          if (AsigDeparts[i].id == i && Texto(AsigDeparts[i].ASIG) == asig)
            return AsigDeparts[i].MARCA != 0;
        return false;
      };
      QVERIFY(!marcada());
      ClicCelda(g, f, QStringLiteral("MARCA"));
      QCOMPARE(estado("MARCA"), int(Qt::Checked));
      QVERIFY(marcada());
      ClicCelda(g, f, QStringLiteral("GRUPOS"));
      Tecla(Qt::Key_Right);
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("PROFINDET")));
      QCOMPARE(estado("PROFINDET"), int(Qt::Unchecked));
      Tecla(Qt::Key_Space);
      QCOMPARE(estado("PROFINDET"), int(Qt::Checked));
      Tecla(Qt::Key_Space);
      QCOMPARE(estado("PROFINDET"), int(Qt::Unchecked));
      QCOMPARE(g->model()->index(f, Columna(g, QStringLiteral("MARCA"))).data(Qt::CheckStateRole),
               QVariant(int(Qt::Checked)));
      QVERIFY(Espera([&] { return pd->LTotalHorasDepart2->text() == QString::number(3 * grupos); },
                     5000));

      // A second line with one group too many; a third, empty one, suppressed again.
      ClicCelda(g, g->model()->rowCount() - 1, QStringLiteral("ASIG"));
      Tecla(Qt::Key_Down);
      QCOMPARE(g->model()->rowCount(), 2);
      const int nueva = g->currentIndex().row();
      EscribeCelda(g, nueva, QStringLiteral("ASIG"), otra);
      const int o = Fila(g, QStringLiteral("ASIG"), otra);
      EscribeCelda(g, o, QStringLiteral("NIVEL"), nivel);
      EscribeCelda(g, o, QStringLiteral("CURSO"), curso);
      EscribeCelda(g, o, QStringLiteral("NGRUPOS"), QString::number(grupos + 1));
      EscribeCelda(g, o, QStringLiteral("PR1"), prof);
      EscribeCelda(g, o, QStringLiteral("NGR1"), QString::number(grupos + 1));
      ClicCelda(g, g->model()->rowCount() - 1, QStringLiteral("ASIG"));
      Tecla(Qt::Key_Down);
      QCOMPARE(g->model()->rowCount(), 3);
      p.Orden("MSuprimirLinea");
      QCOMPARE(g->model()->rowCount(), 2);
      // Its hours typed last, with Enter: no move in the grid tidies the row before the click.
      EscribeCelda(g, Fila(g, QStringLiteral("ASIG"), otra), QStringLiteral("NHORAS"),
                   QStringLiteral("2"));
      QCOMPARE(Celda(g, Fila(g, QStringLiteral("ASIG"), otra), QStringLiteral("SESI")).trimmed(),
               QString());
      // A row marked with Ctrl and a click: the row commands are on.
      const QModelIndex unaFila = g->model()->index(Fila(g, QStringLiteral("ASIG"), asig),
                                                    Columna(g, QStringLiteral("ASIG")));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                        g->visualRect(unaFila).center());
      QVERIFY(!d->Seleccion().Vacia());
      QVERIFY(d->Accion(QStringLiteral("MCortar"))->isEnabled());
      QVERIFY(d->Accion(QStringLiteral("MRecuperarLinea"))->isEnabled());

      // Crear Asignaturas: the second line's sessions were never typed (its hours were
      // typed last and another row marked), its group count is wrong.
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(aviso.startsWith(QStringLiteral("No se han creado las asignaturas")),
               qPrintable(aviso));
      // Leaving the grid unmarked the row and ended the row commands.
      QVERIFY(d->Seleccion().Vacia());
      for (const char* a : {"MCortar", "MCopiar", "MPegar", "MRecuperarLinea"})
        QVERIFY2(!d->Accion(QString::fromLatin1(a))->isEnabled(), a);
      QVERIFY2(Errores().contains(QStringLiteral("Hay errores")), qPrintable(Errores()));
      QVERIFY2(!Errores().contains(QStringLiteral("sesiones")), qPrintable(Errores()));
      QCOMPARE(LineasDe(otra, prof), 0);
      // Its error leads to the line.
      QVERIFY2(DobleClicError(d, QString::fromLatin1("N\xBA de grupos err\xF3neo en l\xEDnea")),
               qPrintable(Errores()));
      QCOMPARE(d->PageControl->currentWidget(), d->TabDepart);
      QVERIFY(g->hasFocus());
      QCOMPARE(Celda(g, g->currentIndex().row(), QStringLiteral("ASIG")).trimmed(), otra);

      // Mended, the lines are made.
      EscribeCelda(g, o, QStringLiteral("NGRUPOS"), QString::number(grupos));
      EscribeCelda(g, o, QStringLiteral("NGR1"), QString::number(grupos));
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(texto));
      QCOMPARE(LineasDe(asig, prof), grupos);
      QCOMPARE(LineasDe(otra, prof), grupos);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(asig, prof), grupos);
    QCOMPARE(LineasDe(otra, prof), grupos);
    int planes = 0;
    for (int i = 0; i < NumAsigDeparts; ++i) {
      const TAsigDepart& a = AsigDeparts[i];
      if (a.id != i || Texto(a.DEPART) != dep) continue;
      ++planes;
      const bool primera = Texto(a.ASIG) == asig;
      QCOMPARE(Texto(a.SESI), primera ? QStringLiteral("111") : QStringLiteral("11"));
      QCOMPARE(a.TIPO, primera ? 'G' : '\0');
      QCOMPARE(int(a.MARCA), 1);
      QCOMPARE(int(a.PROFINDET), 0);
      QCOMPARE(a.NGRUPOS, grupos);
      QCOMPARE(Texto(a.PR[0]), prof);
      QCOMPARE(a.THORAS, (primera ? 3 : 2) * grupos);
    }
    QCOMPARE(planes, 2);
  }

  // A plan line typed, then Down on the last row: the new, empty row ("-") is no plan line.
  // The export holds the line alone, once for the department and once per teacher; the
  // saved plan too.
  void filaVaciaNoSeExporta() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString asig, dep;
    int profes = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const Curso primero = PrimerCurso();
      asig = NombresAsignatura(1).value(0);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      dep = pd->LDepartDepart2->text();
      profes = ProfesoresDe(dep).size();
      QVERIFY(profes > 1);
      QCOMPARE(g->model()->rowCount(), 1);
      EscribeCelda(g, 0, QStringLiteral("ASIG"), asig);
      const int f = Fila(g, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, f, QStringLiteral("NIVEL"), primero.nivel);
      EscribeCelda(g, f, QStringLiteral("CURSO"), primero.curso);
      EscribeCelda(g, f, QStringLiteral("NHORAS"), QStringLiteral("2"));
      ClicCelda(g, g->model()->rowCount() - 1, QStringLiteral("ASIG"));
      Tecla(Qt::Key_Down);
      QCOMPARE(g->model()->rowCount(), 2);
      const int vacia = g->currentIndex().row();
      QVERIFY(vacia != Fila(g, QStringLiteral("ASIG"), asig));
      const QString sinAsig = Celda(g, vacia, QStringLiteral("ASIG")).trimmed();
      QVERIFY2(sinAsig == QLatin1String("-") || sinAsig == QLatin1String("."), qPrintable(sinAsig));
      QCOMPARE(
          g->model()->index(vacia, Columna(g, QStringLiteral("MARCA"))).data(Qt::CheckStateRole),
          QVariant(int(Qt::Checked)));

      QString texto = PulsaConCarpeta(pd->BExportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(FilasTabla(destino / "asigdepart.dbf", {"ASIG"}),
             QStringList{QStringLiteral("ASIG=") + asig});
    const QStringList porProfesor = FilasTabla(destino / "asigdeprof.dbf", {"ASIG"});
    QCOMPARE(porProfesor.size(), profes);
    QCOMPARE(porProfesor.count(QStringLiteral("ASIG=") + asig), profes);
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList plan;
    for (int i = 0; i < NumAsigDeparts; ++i)
      if (AsigDeparts[i].id == i && Texto(AsigDeparts[i].DEPART) == dep)
        plan << Texto(AsigDeparts[i].ASIG);
    QCOMPARE(plan, QStringList{asig});
  }

  // The export's folder dialog opens on the program folder; accepted as it is, the export
  // is refused there (its tables would replace the school's departments and plan), and the
  // tab goes on working on the department it shows: after a visit to another tab, the set
  // sent to another folder comes back into that department. The saved plan keeps its line.
  void exportarALaCarpetaDelProgramaSeRechaza() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString asig, dep;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const Curso primero = PrimerCurso();
      asig = NombresAsignatura(1).value(0);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      dep = pd->LDepartDepart2->text();
      const QString profes = pd->LNumProfDepart2->text();
      QVERIFY(!dep.isEmpty() && dep != QLatin1String("-"));
      EscribeCelda(g, 0, QStringLiteral("ASIG"), asig);
      const int f = Fila(g, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, f, QStringLiteral("NIVEL"), primero.nivel);
      EscribeCelda(g, f, QStringLiteral("CURSO"), primero.curso);
      EscribeCelda(g, f, QStringLiteral("NHORAS"), QStringLiteral("2"));

      // The folder the dialog offers, accepted.
      fs::path ofrecida;
      AlAbrirse<QFileDialog>([&ofrecida](QFileDialog* dlg) {
        ofrecida = dlg->directory().absolutePath().toStdString();
        auto* caja = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(caja);
        caja->setText(dlg->directory().absolutePath());
        QTest::keyClick(caja, Qt::Key_Return);
      });
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BExportarDepart, Qt::LeftButton);
      QVERIFY(fs::equivalent(ofrecida, carpeta.Ruta()));
      QCOMPARE(texto, QStringLiteral("No se puede exportar a esta carpeta."));
      QVERIFY(FilasTabla(carpeta.Ruta() / "Depart.dbf", {"DEP"})
                  .contains(QStringLiteral("DEP=") + dep));
      QCOMPARE(FilasTabla(plat::findNoCase(carpeta.Ruta(), "AsigDepart.dbf").value_or(fs::path()),
                          {"ASIG"})
                   .count(QStringLiteral("ASIG=") + asig),
               1);

      ClicPestana(d->PageControl, d->TabAulas);
      ClicPestana(d->PageControl, d->TabDepart);
      QCOMPARE(pd->LDepartDepart2->text(), dep);
      QCOMPARE(pd->LNumProfDepart2->text(), profes);
      texto = PulsaConCarpeta(pd->BExportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      ClicPestana(d->PageControl, d->TabAulas);
      ClicPestana(d->PageControl, d->TabDepart);
      texto = PulsaConCarpeta(pd->BImportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      QCOMPARE(pd->LDepartDepart2->text(), dep);
      QCOMPARE(pd->LNumProfDepart2->text(), profes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(PlanesDe(asig, dep).size(), std::size_t(1));
  }

  // The import works on the department the tab shows, whatever tab the user went to in
  // between (Aulas on its "*" row among them): each time back, the header names the
  // department the set is for, the import takes the set's grid for one of its teachers
  // and says it is done, and the header still names that department. The saved file
  // keeps the teacher's new grid.
  void importaEnElDepartamentoMostrado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString dep, profe;
    const std::string cuadro = "x" + std::string(199, '.');
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      dep = pd->LDepartDepart2->text();
      const QString profes = pd->LNumProfDepart2->text();
      QVERIFY(!dep.isEmpty() && dep != QLatin1String("-") && profes.toInt() > 0);
      QString texto = PulsaConCarpeta(pd->BExportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      // The department's program gives its first teacher a grid of its own.
      {
        plat::Database db("Fuera", destino);
        plat::Cursor t(db, "profe");
        QVERIFY(t.open().ok());
        t.first();
        QVERIFY(!t.eof());
        profe = plat::toQString(t.field("ABREV").asString());
        QCOMPARE(plat::toQString(t.field("DEPART").asString()), dep);
        QVERIFY(t.edit().ok());
        t.field("CUAD1").setString(cuadro);
        QVERIFY(t.post().ok());
      }

      // Aulas on its "*" row first, then every other tab.
      QList<QWidget*> pestanas{d->TabAulas};
      for (int k = 0; k < d->PageControl->count(); ++k)
        if (QWidget* w = d->PageControl->widget(k);
            w != d->TabDepart && w != d->TabAulas && d->PageControl->isTabVisible(k))
          pestanas << w;
      for (QWidget* w : pestanas) {
        QTabBar* barra = d->PageControl->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier,
                          barra->tabRect(d->PageControl->indexOf(w)).center());
        QApplication::processEvents();
        if (w == d->TabAulas) {
          const int asterisco = Fila(d->DBGridAula, QStringLiteral("ABREV"), QStringLiteral("*"));
          QVERIFY(asterisco >= 0);
          ClicCelda(d->DBGridAula, asterisco, QStringLiteral("ABREV"));
        }
        ClicPestana(d->PageControl, d->TabDepart);
        const QString paso = w->objectName();
        QVERIFY2(pd->LDepartDepart2->text() == dep, qPrintable(paso));
        QVERIFY2(pd->LNumProfDepart2->text() == profes, qPrintable(paso));
        texto = PulsaConCarpeta(pd->BImportarDepart, destino);
        QVERIFY2(texto == QStringLiteral("Proceso terminado"), qPrintable(paso + u' ' + texto));
        QVERIFY2(pd->LDepartDepart2->text() == dep, qPrintable(paso));
        QVERIFY2(pd->LNumProfDepart2->text() == profes, qPrintable(paso));
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* e = nullptr;
    for (int i = 0; i < NumProfesores; ++i)
      if (Profesores[i].id == i && Texto(Profesores[i].ABREV) == profe) e = &Profesores[i];
    QVERIFY(e);
    QCOMPARE(Texto(e->TEXTO), dep);
    QCOMPARE(e->CuadroHorario[0], 'x');
    QCOMPARE(e->CuadroHorario[1], '.');
  }

  // A set the department's program gave back damaged: the import refuses it whole, says
  // which file it could not read, and the school stays as it was, saved or not.
  void importacionDanadaNoCambiaNada() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path destino = carpeta.Ruta() / "intercambio";
    fs::create_directories(destino);
    QString asig, nivel, curso, prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int g = 0; g < NumGrupos && nivel.isEmpty(); ++g)
        if (Grupos[g].id == g) {
          nivel = Texto(Grupos[g].G.NIVEL);
          curso = Texto(Grupos[g].G.CURSO);
        }
      for (int i = 0; i < NumNomAsigs && asig.isEmpty(); ++i)
        if (NomAsigs[i].id == i) asig = Texto(NomAsigs[i].ABREV);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      const QStringList suyos = ProfesoresDe(pd->LDepartDepart2->text());
      QVERIFY(suyos.size() >= 2);
      prof = suyos.at(1);
      EscribeCelda(g, 0, QStringLiteral("ASIG"), asig);
      const int f = Fila(g, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, f, QStringLiteral("NIVEL"), nivel);
      EscribeCelda(g, f, QStringLiteral("CURSO"), curso);
      EscribeCelda(g, f, QStringLiteral("NHORAS"), QStringLiteral("2"));

      QString texto = PulsaConCarpeta(pd->BExportarDepart, destino);
      QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      // The department's program gives two groups to a teacher and breaks Profe.dbf.
      {
        plat::Database db("Fuera", destino);
        plat::Cursor t(db, "asigdeprof");
        QVERIFY(t.open().ok());
        QVERIFY(t.locate({{"PROF", prof.toStdString()}, {"ASIG", asig.toStdString()}}));
        QVERIFY(t.edit().ok());
        t.field("NGRUPOSPRO").setInt(2);
        QVERIFY(t.post().ok());
      }
      std::ofstream(destino / "profe.dbf", std::ios::binary | std::ios::trunc) << "no es una tabla";
      DatosModificados = false;

      texto = PulsaConCarpeta(pd->BImportarDepart, destino);
      QVERIFY2(texto.startsWith(QStringLiteral("No se ha podido leer la tabla")),
               qPrintable(texto));
      QVERIFY2(texto.contains(QStringLiteral("profe.dbf")), qPrintable(texto));
      QCOMPARE(Celda(g, f, QStringLiteral("PR1")).trimmed(), QString());
      QCOMPARE(Celda(g, f, QStringLiteral("NGR1")).trimmed(), QString());
      QVERIFY(!DatosModificados);
      // The set last exchanged is the one exported: nothing of the broken one came in.
      QVERIFY(fs::file_size(*plat::findNoCase(carpeta.Ruta() / "Departamentos", "profe.dbf")) >
              100);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int planes = 0;
    for (const TAsigDepart& a : PlanesDe(asig)) {
      ++planes;
      QCOMPARE(Texto(a.PR[0]), QString());
      QCOMPARE(a.NGR[0], 0);
    }
    QCOMPARE(planes, 1);
  }
};

ESCENARIO_MAIN(DepartamentosTest)
#include "DepartamentosTest.moc"
