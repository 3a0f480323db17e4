// The bulk-add windows ("Añadir grupo", "Añadir profesores", "Añadir aulas") as the user
// meets them: a navigator of six buttons (first, previous, next, last, insert, delete); a
// teacher typed with its daily limits left blank gets those of any new teacher; the "*"
// teacher and room keep what they had; opening "Añadir profesores" writes no department,
// and the departments tab then still imports into the department it shows. Each saves and
// reads the saved files back.
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/BotonNavegador.h"
#include "platform/qt/QtText.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

const TEntidad* Con(const TEntidad* tabla, int num, const QString& abrev) {
  for (int i = 0; i < num; ++i)
    if (tabla[i].id == i && plat::toQString(plat::fieldString(tabla[i].ABREV)) == abrev)
      return &tabla[i];
  return nullptr;
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// The navigator's buttons as the user sees them, left to right, by the ending of their
// component names ("First", "Prior" ...).
QStringList Botones(NavegadorDatos* nav) {
  QList<QToolButton*> b;
  for (QToolButton* x : nav->findChildren<QToolButton*>())
    if (x->isVisible()) b << x;
  std::sort(b.begin(), b.end(), [](QToolButton* x, QToolButton* y) { return x->x() < y->x(); });
  QStringList r;
  for (QToolButton* x : b) r << x->objectName().mid(nav->objectName().size());
  return r;
}

QStringList SeisBotones() {
  QStringList r;
  for (BotonNav b : {BotonNav::Primero, BotonNav::Anterior, BotonNav::Siguiente, BotonNav::Ultimo,
                     BotonNav::Insertar, BotonNav::Borrar})
    r << QString::fromLatin1(plat::SufijoBotonNav(b));
  return r;
}

// A row added with the navigator's insert and typed cell by cell, Enter after each.
void FilaNueva(TFormAnadirBloque* f, const QStringList& celdas) {
  Pulsa(f->wwDBNavigator1->Boton(BotonNav::Insertar));
  RespondeSiempre cajas;
  for (const QString& c : celdas) {
    EscribeTeclas(c);
    PulsaTecla(Qt::Key_Return);
  }
}

// The working table of the open school, its name matched without regard to case.
fs::path Tabla(const char* nombre) {
  const fs::path carpeta = DataMod->Database.folder();
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta))
    if (QString::fromStdString(e.path().filename().string())
            .compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
      return e.path();
  return carpeta / nombre;
}

// The fields of the "*" row of a working table, "" when it has none.
QString Asterisco(const char* tabla, const std::vector<const char*>& campos) {
  std::vector<const char*> todos{"ABREV"};
  todos.insert(todos.end(), campos.begin(), campos.end());
  for (const QString& f : FilasTabla(Tabla(tabla), todos))
    if (f.startsWith(QStringLiteral("ABREV=* "))) return f;
  return {};
}

}  // namespace

class VentanasAnadirEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Each bulk-add window's navigator: first, previous, next, last, insert and delete, with
  // no post nor cancel. A teacher and a room added with its insert are saved.
  void navegadorDeSeisBotones() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList vistos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        vistos << QStringLiteral("grupo:") + Botones(f->wwDBNavigator1).join(QLatin1Char(','));
        Pulsa(f->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        vistos << QStringLiteral("profes:") + Botones(f->wwDBNavigator1).join(QLatin1Char(','));
        FilaNueva(f, {QStringLiteral("NV01"), QStringLiteral("Nuevo")});
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      ClicPestana(d->PageControl, d->TabAulas);
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) {
        vistos << QStringLiteral("aulas:") + Botones(f->wwDBNavigator1).join(QLatin1Char(','));
        FilaNueva(f, {QStringLiteral("NA01"), QStringLiteral("Nueva")});
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirAulas);
      QVERIFY(GuardaYCierra(p));
    }
    const QString seis = SeisBotones().join(QLatin1Char(','));
    QCOMPARE(vistos, (QStringList{QStringLiteral("grupo:") + seis, QStringLiteral("profes:") + seis,
                                  QStringLiteral("aulas:") + seis}));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(Con(Profesores, NumProfesores, QStringLiteral("NV01")));
    QVERIFY(Con(Aulas, NumAulas, QStringLiteral("NA01")));
  }

  // OK in "Añadir aulas" and "Añadir profesores" leaves the "*" room's pupils and the "*"
  // teacher's daily limits as they were (blank), in the grid and in the tables; a teacher
  // typed with its limits left blank gets the limits a new teacher gets.
  void vaciosSeConservanYTomanElDefecto() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int maximo = 0, minimo = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      maximo = MaxHorasProf;
      minimo = MinHorasProf;
      QVERIFY(maximo > 0);

      ClicPestana(d->PageControl, d->TabAulas);
      int a = Fila(d->DBGridAula, QStringLiteral("ABREV"), QStringLiteral("*"));
      QVERIFY(a >= 0);
      QCOMPARE(Celda(d->DBGridAula, a, QStringLiteral("MAXALUM")).trimmed(), QString());
      const QString aulaAntes = Asterisco("aula.DBF", {"MAXALUM"});
      QVERIFY(!aulaAntes.isEmpty());
      AlAbrirse<TFormAnadirAulas>([&](TFormAnadirAulas* f) {
        FilaNueva(f, {QStringLiteral("NA01"), QStringLiteral("Nueva")});
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirAulas);
      a = Fila(d->DBGridAula, QStringLiteral("ABREV"), QStringLiteral("*"));
      QVERIFY(a >= 0);
      QCOMPARE(Celda(d->DBGridAula, a, QStringLiteral("MAXALUM")).trimmed(), QString());
      QCOMPARE(Asterisco("aula.DBF", {"MAXALUM"}), aulaAntes);

      ClicPestana(d->PageControl, d->TabProfes);
      int t = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("*"));
      QVERIFY(t >= 0);
      const QString profAntes = Asterisco("prof.dbf", {"MAXHDIA", "MINHDIA"});
      QVERIFY(!profAntes.isEmpty());
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        FilaNueva(f, {QStringLiteral("NV01"), QStringLiteral("Nuevo")});
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QCOMPARE(Asterisco("prof.dbf", {"MAXHDIA", "MINHDIA"}), profAntes);
      t = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("*"));
      QVERIFY(t >= 0);
      QCOMPARE(Celda(d->DBGridProf, t, QStringLiteral("MAXHDIA")).trimmed(), QString());
      QCOMPARE(Celda(d->DBGridProf, t, QStringLiteral("MINHDIA")).trimmed(), QString());
      const int n = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("NV01"));
      QVERIFY(n >= 0);
      QCOMPARE(Celda(d->DBGridProf, n, QStringLiteral("MAXHDIA")).trimmed(),
               QString::number(maximo));
      QCOMPARE(Celda(d->DBGridProf, n, QStringLiteral("MINHDIA")).trimmed(),
               QString::number(minimo));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* e = Con(Profesores, NumProfesores, QStringLiteral("NV01"));
    QVERIFY(e);
    QCOMPARE(int(e->MAXIMO), maximo);
    QCOMPARE(int(e->MINHDIA), minimo);
    QVERIFY(Con(Aulas, NumAulas, QStringLiteral("NA01")));
  }

  // Opening "Añadir profesores" and cancelling it writes no department. The departments
  // tab, seen before, shows the same department after a visit to Aulas; the set of that
  // department is exported, and after each visit to Aulas and to Profes. the header still
  // names it and the import works on it. The saved file keeps the grid the set gave a
  // teacher.
  void abrirAnadirNoCreaDepartamento() {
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

      ClicPestana(d->PageControl, d->TabProfes);
      const QStringList antes = FilasTabla(Tabla("Depart.dbf"), {"DEP"});
      QVERIFY(!antes.isEmpty());
      AlAbrirse<TFormAnadirProfes>([](TFormAnadirProfes* f) { Pulsa(f->BCancelar); });
      Pulsa(d->BAnadirProfes);
      QCOMPARE(FilasTabla(Tabla("Depart.dbf"), {"DEP"}), antes);

      ClicPestana(d->PageControl, d->TabAulas);
      ClicPestana(d->PageControl, d->TabDepart);
      QCOMPARE(pd->LDepartDepart2->text(), dep);
      QCOMPARE(pd->LNumProfDepart2->text(), profes);
      QString texto;
      EligeArchivo(destino);
      Responde(QMessageBox::Ok, &texto);
      Pulsa(pd->BExportarDepart);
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
      for (QWidget* w : {d->TabAulas, d->TabProfes}) {
        ClicPestana(d->PageControl, w);
        ClicPestana(d->PageControl, d->TabDepart);
        const QString paso = w->objectName();
        QVERIFY2(pd->LDepartDepart2->text() == dep, qPrintable(paso));
        QVERIFY2(pd->LNumProfDepart2->text() == profes, qPrintable(paso));
        EligeArchivo(destino);
        texto.clear();
        Responde(QMessageBox::Ok, &texto);
        Pulsa(pd->BImportarDepart);
        QVERIFY2(texto == QStringLiteral("Proceso terminado"), qPrintable(paso + u' ' + texto));
        QVERIFY2(pd->LDepartDepart2->text() == dep, qPrintable(paso));
        QVERIFY2(pd->LNumProfDepart2->text() == profes, qPrintable(paso));
      }
      QCOMPARE(FilasTabla(Tabla("Depart.dbf"), {"DEP"}), antes);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* e = Con(Profesores, NumProfesores, profe);
    QVERIFY(e);
    QCOMPARE(plat::toQString(plat::fieldString(e->TEXTO)), dep);
    QCOMPARE(e->CuadroHorario[0], 'x');
  }
};

ESCENARIO_MAIN(VentanasAnadirEscenario)
#include "VentanasAnadirTest.moc"
