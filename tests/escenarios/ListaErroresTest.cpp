// The errors list as the timetabler follows it, one list on every tab: each row names a
// subject line by the Nº its grid shows (also after "Crear Asignaturas" and after the school
// is opened again), the list numbers the rows it shows 1, 2, 3 ... and a double click on a
// row lands on its line and field. A generation that the check stops lists what stopped it
// under "ERRORES:", and a school that never had a timetable gets no row saying that its
// timetables are out of date. Imprimir on the list prints what it shows. The schools saved
// are read back.
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "Escenario.h"
#include "EscuelaEnArchivo.h"
#include "dataentry/forms/ErroresDatos.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ArchivoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Table.h"

using namespace escenario;

namespace {

template <std::size_t N>
QString Texto(const char (&campo)[N]) {
  return QString::fromLatin1(plat::fieldString(campo).c_str()).trimmed();
}

// A row the errors list shows: its place in the table, its text and the number beside it.
struct FilaMostrada {
  int fila = -1;
  QString texto, numero;
};

QList<FilaMostrada> FilasMostradas(TMarcoDatos* d) {
  QApplication::processEvents();
  QList<FilaMostrada> r;
  QTableView* e = d->gridErrores;
  auto* cabecera = dynamic_cast<CabeceraErrores*>(e->verticalHeader());
  int columna = 0;
  while (e->isColumnHidden(columna)) ++columna;
  for (int f = 0; f < e->model()->rowCount(); ++f) {
    if (e->isRowHidden(f)) continue;
    r.push_back({f, e->model()->index(f, columna).data().toString().trimmed(),
                 cabecera ? cabecera->TextoFila(f) : QStringLiteral("?")});
  }
  return r;
}

// Empty when the rows shown are numbered 1, 2, 3 ... in order; else what they show.
QString NumeradasSeguidas(const QList<FilaMostrada>& filas) {
  QStringList vistas;
  bool bien = true;
  for (int k = 0; k < filas.size(); ++k) {
    vistas << filas[k].numero + QLatin1Char(' ') + filas[k].texto;
    bien = bien && filas[k].numero == QString::number(k + 1);
  }
  return bien ? QString() : vistas.join(QStringLiteral(" | "));
}

// The number a message ends with ("... nº 12").
int NumeroFinal(const QString& texto) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)\\s*$")).match(texto);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const QString kAulaDesconocida = QStringLiteral("Aula desconocida");
const QString kNoCabe = QString::fromLatin1("No cabe la sesi\xF3n de 7");
const QString desconocidaAula = QStringLiteral("ZZ9");

// The unknown room's row read on the tab shown, then double-clicked: it must name the line
// by the Nº its grid shows, and land on that line's first room. Empty when it does; else
// what went wrong.
QString SigueAulaDesconocida(TMarcoDatos* d, int id, const char* paso) {
  const QList<FilaMostrada> filas = FilasMostradas(d);
  const QString seguidas = NumeradasSeguidas(filas);
  if (!seguidas.isEmpty()) return QStringLiteral("%1: numbers %2").arg(paso, seguidas);
  QString texto;
  if (!DobleClicError(d, kAulaDesconocida, &texto))
    return QStringLiteral("%1: no such row: %2").arg(paso, Errores());
  RejillaDatos* g = d->DBGridAsig;
  if (d->PageControl->currentWidget() != d->TabAsig || !g->hasFocus())
    return QStringLiteral("%1: the double click did not lead to the lines").arg(paso);
  const int fila = g->currentIndex().row();
  if (IdDeFila(g, fila) != id)
    return QStringLiteral("%1: landed on line %2, not %3").arg(paso).arg(IdDeFila(g, fila)).arg(id);
  if (Celda(g, fila, QStringLiteral("N")).trimmed().toInt() != NumeroFinal(texto))
    return QStringLiteral("%1: '%2' names another Nº than the grid's %3")
        .arg(paso, texto, Celda(g, fila, QStringLiteral("N")).trimmed());
  if (g->currentIndex().column() != Columna(g, QStringLiteral("AULA0")))
    return QStringLiteral("%1: not on the room").arg(paso);
  return {};
}

// Every tab of the data window clicked in turn, the unknown room followed from each.
QString EnCadaPestana(TMarcoDatos* d, int id, const char* paso) {
  for (QWidget* pagina : {d->TabNomAsg, d->TabProfes, d->TabGrupos, d->TabAulas, d->TabDepart,
                          d->TabAsigProf, d->TabAsig}) {
    const int indice = d->PageControl->indexOf(pagina);
    if (indice < 0 || !d->PageControl->isTabVisible(indice)) continue;
    ClicPestana(d->PageControl, pagina);
    const QString fallo =
        SigueAulaDesconocida(d, id,
                             qPrintable(QStringLiteral("%1, %2").arg(
                                 QString::fromLatin1(paso), d->PageControl->tabText(indice))));
    if (!fallo.isEmpty()) return fallo;
  }
  return {};
}

// The words pdftotext reads in a PDF, one line per printed line.
QString TextoDelPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A department's plan line typed on its tab for the open school's first course, of a
// subject other than `otra` (a line of it would be replaced), given to a teacher of the
// department for the course's groups and `masGrupos` more (a course has not so many: the
// plan is refused); its row in the plan's grid, -1 when the school has no such subject,
// teacher or course.
int LineaDePlan(TMarcoDatos* d, const QString& otra, int masGrupos) {
  const Curso curso = PrimerCurso();
  QString plan;
  for (const QString& n : NombresAsignatura(5))
    if (plan.isEmpty() && n != otra) plan = n;
  ClicPestana(d->PageControl, d->TabDepart);
  const QString dep = d->PanelDepart->LDepartDepart2->text();
  QString prof;
  for (int i = 0; i < NumProfesores && prof.isEmpty(); ++i)
    if (Profesores[i].id == i && Texto(Profesores[i].TEXTO) == dep)
      prof = Texto(Profesores[i].ABREV);
  if (prof.isEmpty() || plan.isEmpty() || curso.grupos <= 0) return -1;
  RejillaDatos* gd = d->DBGridAsigDepart;
  EscribeCelda(gd, gd->model()->rowCount() - 1, "ASIG", plan);
  const int f = Fila(gd, QStringLiteral("ASIG"), plan);
  if (f < 0) return -1;
  EscribeCelda(gd, f, "NIVEL", curso.nivel);
  EscribeCelda(gd, f, "CURSO", curso.curso);
  EscribeCelda(gd, f, "NHORAS", QStringLiteral("2"));
  EscribeCelda(gd, f, "SESI", QStringLiteral("11"));
  EscribeCelda(gd, f, "NGRUPOS", QString::number(curso.grupos + masGrupos));
  EscribeCelda(gd, f, "PR1", prof);
  EscribeCelda(gd, f, "NGR1", QString::number(curso.grupos + masGrupos));
  return f;
}

// The data check's rows the list shows, as a set: a stopped run's heading and the
// department plan's rows (which stand apart) left out.
QStringList Conjunto(TMarcoDatos* d) {
  QStringList r;
  for (const FilaMostrada& f : FilasMostradas(d)) {
    const QString tabla =
        QString::fromLatin1(DataMod->TablaErrores.row(f.fila).field("TABLA").asString()).trimmed();
    if (f.texto != QLatin1String("ERRORES:") && tabla != QLatin1String("DEPART")) r << f.texto;
  }
  r.sort();
  return r;
}

// The shown row that holds `parte`, "" when none.
QString FilaCon(TMarcoDatos* d, const QString& parte) {
  for (const FilaMostrada& f : FilasMostradas(d))
    if (f.texto.contains(parte)) return f.texto;
  return {};
}

// The row of a teacher's days or a group's week double-clicked: it must land on that
// teacher or group in its tab, and name him by the Nº the grid shows. Empty when it does;
// else what went wrong.
QString SigueEntidad(TMarcoDatos* d, const QString& parte, QWidget* pagina, plat::Cursor& tabla,
                     const QString& abrev, const char* paso) {
  const QString texto = FilaCon(d, parte + abrev);
  if (texto.isEmpty() || !DobleClicError(d, texto))
    return QStringLiteral("%1: no row of %2: %3").arg(paso, abrev, Errores());
  if (d->PageControl->currentWidget() != pagina)
    return QStringLiteral("%1: the double click did not lead to %2's tab").arg(paso, abrev);
  const QString aqui = QString::fromLatin1(tabla.field("ABREV").asString()).trimmed();
  if (aqui != abrev) return QStringLiteral("%1: landed on %2, not %3").arg(paso, aqui, abrev);
  if (NumeroFinal(texto) != tabla.field("N").asInt())
    return QStringLiteral("%1: '%2' names another Nº than the grid's %3")
        .arg(paso, texto)
        .arg(tabla.field("N").asInt());
  return {};
}

// The abbreviation a row of the list names after `parte` ("semana de 1A (30)" gives 1A);
// "" when no row has it.
QString NombreTras(TMarcoDatos* d, const QString& parte) {
  const QString texto = FilaCon(d, parte);
  if (texto.isEmpty()) return {};
  return texto.mid(texto.indexOf(parte) + parte.size()).section(QLatin1Char(' '), 0, 0);
}

// The row of a room's repeated code double-clicked: it must land on a room of that code in
// the rooms' tab whose Nº it names. Empty when it does; else what went wrong.
QString SigueRepetida(TMarcoDatos* d, const char* paso) {
  QString texto;
  for (const FilaMostrada& f : FilasMostradas(d))
    if (f.texto.startsWith(QStringLiteral("Abreviatura repetida")) &&
        QString::fromLatin1(DataMod->TablaErrores.row(f.fila).field("TABLA").asString())
                .trimmed() == QLatin1String("AULAS"))
      texto = f.texto;
  if (texto.isEmpty() || !DobleClicError(d, texto))
    return QStringLiteral("%1: no row of the repeated room: %2").arg(paso, Errores());
  if (d->PageControl->currentWidget() != d->TabAulas)
    return QStringLiteral("%1: the double click did not lead to the rooms").arg(paso);
  if (NumeroFinal(texto) != DataMod->TablaAula.field("N").asInt())
    return QStringLiteral("%1: '%2' names another Nº than the grid's %3")
        .arg(paso, texto)
        .arg(DataMod->TablaAula.field("N").asInt());
  return {};
}

// The line whose first room is `aula`: its ID, -1 when none (the lines' tab is clicked).
int IdConAula(TMarcoDatos* d, const QString& aula) {
  ClicPestana(d->PageControl, d->TabAsig);
  const int fila = Fila(d->DBGridAsig, QStringLiteral("AULA0"), aula);
  return fila < 0 ? -1 : IdDeFila(d->DBGridAsig, fila);
}

// A click on a grid's title, as the user sorts by a column.
void ClicTitulo(QTableView* g, int columna) {
  QHeaderView* cabecera = g->horizontalHeader();
  Activa(g);
  g->scrollTo(g->model()->index(0, columna));
  QApplication::processEvents();
  QTest::mouseClick(
      cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
      QPoint(cabecera->sectionViewportPosition(columna) + cabecera->sectionSize(columna) / 2,
             cabecera->height() / 2));
  QApplication::processEvents();
}

// The Nº the subject-lines grid shows the line of that ID (the lines' tab is clicked); -1
// when it shows none.
int NumeroEnRejilla(TMarcoDatos* d, int id) {
  ClicPestana(d->PageControl, d->TabAsig);
  RejillaDatos* g = d->DBGridAsig;
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == id) return Celda(g, f, QStringLiteral("N")).trimmed().toInt();
  return -1;
}

// In a lines panel (the teachers', groups', rooms' or connections' tab, its record grid on
// the record `abrev`), the line `id` suppressed with Ctrl+S and recovered with Ctrl+R. The
// line then lies last among its equals of the subject-lines grid's order: the lines
// between move up. Empty when done; else what went wrong.
QString SuprimeYRecuperaEnPanel(TMarcoDatos* d, QWidget* pagina, RejillaDatos* registro,
                                RejillaDatos* panel, const QString& abrev, int id) {
  ClicPestana(d->PageControl, pagina);
  const int r = Fila(registro, QStringLiteral("ABREV"), abrev);
  if (r < 0) return QStringLiteral("no record %1").arg(abrev);
  const int columna = Columna(registro, QStringLiteral("ABREV"));
  registro->scrollTo(registro->model()->index(r, columna));
  QTest::mouseClick(registro->viewport(), Qt::LeftButton, Qt::NoModifier,
                    registro->visualRect(registro->model()->index(r, columna)).center());
  QApplication::processEvents();
  int fila = -1;
  for (int f = 0; f < panel->model()->rowCount() && fila < 0; ++f)
    if (IdDeFila(panel, f) == id) fila = f;
  if (fila < 0) return QStringLiteral("line %1 not in %2's panel").arg(id).arg(abrev);
  ClicCelda(panel, fila, "NHORAS");
  PulsaTecla(Qt::Key_S, Qt::ControlModifier);
  PulsaTecla(Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  return {};
}

// Where the list shows the unknown room's row, right after a command on another tab than
// the lines': it must name the line by the Nº the subject-lines grid then shows it. Empty
// when it does; else what went wrong.
QString NombraComoLaRejilla(TMarcoDatos* d, int id, const QString& paso) {
  const QString fila = FilaCon(d, kAulaDesconocida);
  const int n = NumeroEnRejilla(d, id);
  if (fila.isEmpty() || NumeroFinal(fila) != n)
    return QStringLiteral("%1: '%2' where the grid shows %3").arg(paso, fila).arg(n);
  return {};
}

}  // namespace

class ListaErroresTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // An unknown room in a line far down the table (read from the file): on every tab its
  // row names the line by its Nº and leads to it, before and after a department's plan is
  // made into lines (which writes the lines anew), and after the school is saved and
  // opened again.
  void cadaFilaNombraLaLineaPorSuNumero() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString desconocida = QStringLiteral("ZZ9");
    QString asig, grup;
    int id = -1;
    {
      // The line the grid shows 32nd.
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 40);
      id = IdDeFila(g, 31);
      QVERIFY(p.Cierra());
    }
    QVERIFY(EscribeDesconocido(archivo, id, QStringLiteral("AULA0"), desconocida));
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = Fila(g, QStringLiteral("AULA0"), desconocida);
      QVERIFY(fila >= 0);
      QCOMPARE(IdDeFila(g, fila), id);
      asig = Celda(g, fila, QStringLiteral("ASIG")).trimmed();
      grup = Celda(g, fila, QStringLiteral("GRUP")).trimmed();
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY2(Errores().contains(kAulaDesconocida), qPrintable(Errores()));
      QString fallo = EnCadaPestana(d, id, "typed");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      // A department's plan line for a course, made into lines.
      // Of another subject than the line's, which it would replace.
      QVERIFY(LineaDePlan(d, asig, 0) >= 0);
      PestanaDepart* pd = d->PanelDepart;
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(texto));
      fallo = EnCadaPestana(d, id, "after Crear Asignaturas");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      p.Orden("MSalvarDatos");
      fallo = EnCadaPestana(p.Datos(), id, "saved");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY(p.Cierra());
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = Fila(g, QStringLiteral("AULA0"), desconocida);
      QVERIFY(fila >= 0);
      const int id = IdDeFila(g, fila);
      ClicPestana(d->PageControl, d->TabNomAsg);
      const QString fallo = EnCadaPestana(d, id, "opened again");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int conAula = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id != Ninguno && Texto(l->AULA[0]) == desconocida) {
        ++conAula;
        QCOMPARE(Texto(l->ASIG), asig);
        QCOMPARE(Texto(l->GRUP), grup);
      }
    QCOMPARE(conAula, 1);
  }

  // One school with an error of each kind standing (read from the file: a line's unknown
  // room, a room with another's code, a subject name's weight, a teachers' row whose groups
  // do not add up; typed: a group past its week; then a teacher past his days): the list
  // shows the same rows on every tab and after every command (a double click, "Salvar
  // datos", "Salvar datos como", a generation the check stops, Crear Asignaturas refused
  // and done, Ctrl+S and Ctrl+R on the faulty line, the school opened again), and each
  // double click lands on its tab, and a line, teacher, group or room on itself, named by the
  // Nº the grid shows at that moment.
  void unaSolaListaTrasCadaOrden() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto otro = carpeta.Ruta() / "otra.dat";
    const QString desconocida = QStringLiteral("ZZ9");
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      QVERIFY(d->DBGridAsig->model()->rowCount() > 40);
      id = IdDeFila(d->DBGridAsig, 31);
      QVERIFY(p.Cierra());
    }
    QVERIFY(EscribeDesconocido(archivo, id, QStringLiteral("AULA0"), desconocida));
    // And a room with another's code, as a file from elsewhere may hold it.
    QString repetida, largaAsig, largaGrupo;
    {
      Modelo m(archivo);
      QVERIFY(m.Leido() && NumAulas > 3);
      // A room that no line names: the line above stays the only one naming a room that
      // is not there, whatever order the lines are shown in.
      int sinLineas = -1;
      for (int a = 1; a < NumAulas && sinLineas < 0; ++a) {
        bool usada = Aulas[a].id != a;
        for (int i = 0; i < NumLineasAsig && !usada; ++i)
          if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
            for (const auto& aula : l->AULA) usada = usada || Texto(aula) == Texto(Aulas[a].ABREV);
        if (!usada) sinLineas = a;
      }
      QVERIFY(sinLineas > 0);
      repetida = Texto(Aulas[sinLineas - 1].ABREV);
      plat::setField(Aulas[sinLineas].ABREV, plat::fieldString(Aulas[sinLineas - 1].ABREV).c_str());
      // A subject name weighed out of its range, and a teachers' row whose groups do not
      // add up.
      QVERIFY(NumNomAsigs > 2);
      NomAsigs[2].POND = 9;
      QVERIFY(NumAsigProfs > 0 && AsigProfs[0].id == 0);
      AsigProfs[0].NGR[0] += 1;
      // A line of a group of the second year given one session of seven hours in a day of
      // six: a run stops on it, and it stands until the user mends it.
      for (int i = 0; i < NumLineasAsig && largaGrupo.isEmpty(); ++i)
        if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno && i != id &&
                                                Texto(l->GRUP).startsWith(QLatin1Char('2')) &&
                                                Texto(l->PROF) != QLatin1String("*")) {
          largaAsig = Texto(l->ASIG);
          largaGrupo = Texto(l->GRUP);
          plat::setField(LineasAsig[i].NHORAS, "7");
          plat::setField(LineasAsig[i].SESI, "7");
        }
      QVERIFY(!largaGrupo.isEmpty());
      PonAntesDeEscribirDatos({});
      QVERIFY(EscribeDatos(plat::pathTo1252(archivo).c_str()) == 1);
    }

    QStringList referencia;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const AsigYProf linea = PrimeraLineaDe(QStringLiteral("1A"));
      QVERIFY(!linea.asig.isEmpty());
      ClicPestana(d->PageControl, d->TabAsig);
      NuevaLinea(p, d, linea.asig, QStringLiteral("1A"), linea.prof, QStringLiteral("1"),
                 QStringLiteral("1"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      referencia = Conjunto(d);
      QVERIFY2(!FilaCon(d, kAulaDesconocida).isEmpty() &&
                   !FilaCon(d, QStringLiteral("semana de 1A")).isEmpty() &&
                   !FilaCon(d, QStringLiteral("Abreviatura repetida")).isEmpty() &&
                   !FilaCon(d, QString::fromLatin1("Ponderaci\xF3n err\xF3nea")).isEmpty() &&
                   !FilaCon(d, QStringLiteral("Suma de grupos")).isEmpty(),
               qPrintable(Errores()));

      // The same rows, numbered 1, 2, 3 ...; empty when so.
      auto igual = [&](const QString& paso) -> QString {
        const QList<FilaMostrada> filas = FilasMostradas(p.Datos());
        if (const QString s = NumeradasSeguidas(filas); !s.isEmpty())
          return QStringLiteral("%1: numbers %2").arg(paso, s);
        const QStringList ahora = Conjunto(p.Datos());
        if (ahora == referencia) return {};
        return QStringLiteral("%1: %2\n  not %3")
            .arg(paso, ahora.join(QStringLiteral(" | ")), referencia.join(QStringLiteral(" | ")));
      };
      auto enCadaPestana = [&](const char* paso) -> QString {
        for (QWidget* pagina : {d->TabNomAsg, d->TabProfes, d->TabGrupos, d->TabAulas, d->TabDepart,
                                d->TabAsigProf, d->TabConex, d->TabAsig}) {
          const int indice = d->PageControl->indexOf(pagina);
          if (indice < 0 || !d->PageControl->isTabVisible(indice)) continue;
          ClicPestana(d->PageControl, pagina);
          if (const QString f = igual(QStringLiteral("%1, %2").arg(
                  QString::fromLatin1(paso), d->PageControl->tabText(indice)));
              !f.isEmpty())
            return f;
        }
        return {};
      };
      // Every tab, then each double click and the list after it.
      auto todo = [&](const char* paso) -> QString {
        if (QString f = enCadaPestana(paso); !f.isEmpty()) return f;
        // Each group past its week and teacher past his days the list names.
        const struct {
          QString parte;
          QWidget* pagina;
          plat::Cursor* tabla;
        } entidades[] = {{QStringLiteral("semana de "), d->TabGrupos, &DataMod->TablaGrup},
                         {QStringLiteral("los d\u00EDas de "), d->TabProfes, &DataMod->TablaProf}};
        for (const auto& e : entidades) {
          const QString abrev = NombreTras(d, e.parte);
          if (abrev.isEmpty()) continue;
          if (QString f = SigueEntidad(d, e.parte, e.pagina, *e.tabla, abrev, paso); !f.isEmpty())
            return f;
          if (QString f =
                  igual(QStringLiteral("%1, after %2's row").arg(QString::fromLatin1(paso), abrev));
              !f.isEmpty())
            return f;
        }
        if (QString f = SigueAulaDesconocida(d, id, paso); !f.isEmpty()) return f;
        if (QString f = SigueRepetida(d, paso); !f.isEmpty()) return f;
        // The rows of the names' and the teachers' rows lead to their tabs.
        const std::pair<QString, QWidget*> filas[] = {
            {QString::fromLatin1("Ponderaci\xF3n err\xF3nea"), d->TabNomAsg},
            {QStringLiteral("Suma de grupos"), d->TabAsigProf}};
        for (const auto& [inicio, pagina] : filas) {
          if (FilaCon(d, inicio).isEmpty()) continue;
          if (!DobleClicError(d, inicio) || d->PageControl->currentWidget() != pagina)
            return QStringLiteral("%1: '%2' did not lead to its tab").arg(paso, inicio);
        }
        return igual(QStringLiteral("%1, after the line's row").arg(QString::fromLatin1(paso)));
      };
      QString fallo = todo("typed");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      p.Orden("MSalvarDatos");
      fallo = igual(QStringLiteral("saved"));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      fallo = todo("saved");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      EligeArchivo(otro);
      p.Orden("MSalvarDatosComo");
      QVERIFY(std::filesystem::exists(otro));
      fallo = igual(QStringLiteral("saved as"));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      fallo = todo("saved as");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      // The check stops the run: its heading first, over the same rows, while they stand.
      QStringList textos;
      QCOMPARE(Genera(p, &textos), FinGeneracion::Cerrada);
      QCOMPARE(p.Datos(), d);
      QVERIFY2(!FilasMostradas(d).isEmpty() &&
                   FilasMostradas(d).front().texto == QLatin1String("ERRORES:"),
               qPrintable(Errores()));
      // What the run found beside the data's errors stays with them.
      const QStringList detenida = Conjunto(d);
      for (const QString& r : referencia)
        QVERIFY2(detenida.contains(r), qPrintable(r + QStringLiteral(" / ") + Errores()));
      QVERIFY2(!FilaCon(d, QStringLiteral("permit. en grupo 1A")).isEmpty(), qPrintable(Errores()));
      QVERIFY2(!FilaCon(d, kNoCabe).isEmpty(), qPrintable(Errores()));
      referencia = detenida;
      fallo = todo("stopped");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY2(FilasMostradas(d).front().texto == QLatin1String("ERRORES:"), qPrintable(Errores()));

      // A plan line with more groups than its course has: Crear Asignaturas refuses it, the
      // plan's rows beside the same others while the plan is in sight.
      const int f = LineaDePlan(d, linea.asig, 5);
      QVERIFY(f >= 0);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* gd = d->DBGridAsigDepart;
      const int grupos = PrimerCurso().grupos;
      {
        RespondeSiempre respuestas;
        QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
        QApplication::processEvents();
      }
      QVERIFY2(Errores().contains(QStringLiteral("No se han creado")), qPrintable(Errores()));
      fallo = igual(QStringLiteral("Crear Asignaturas refused"));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      // The plan's rows stand on every tab while the plan is as it was; so does the run's
      // own row (1A's hours past what its lines permit).
      ClicPestana(d->PageControl, d->TabProfes);
      fallo = igual(QStringLiteral("Crear Asignaturas refused, Profes."));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY2(Errores().contains(QStringLiteral("No se han creado")), qPrintable(Errores()));

      // Mended and made: the lines are numbered anew, and the rows follow them.
      ClicPestana(d->PageControl, d->TabDepart);
      EscribeCelda(gd, f, "NGRUPOS", QString::number(grupos));
      EscribeCelda(gd, f, "NGR1", QString::number(grupos));
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(texto));
      fallo = SigueAulaDesconocida(d, id, "Crear Asignaturas done");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      referencia = Conjunto(d);
      fallo = todo("Crear Asignaturas done");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      // Ctrl+S and Ctrl+R on the faulty line: it comes back below its old place, and its row
      // names it by its new Nº and leads to it.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int fila = Fila(g, QStringLiteral("AULA0"), desconocida);
      QVERIFY(fila >= 0 && fila + 1 < g->model()->rowCount());
      const QString antes = FilaCon(d, kAulaDesconocida);
      ClicCelda(g, fila, "NHORAS");
      PulsaTecla(Qt::Key_S, Qt::ControlModifier);
      PulsaTecla(Qt::Key_R, Qt::ControlModifier);
      QApplication::processEvents();
      fila = Fila(g, QStringLiteral("AULA0"), desconocida);
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      const QString despues = FilaCon(d, kAulaDesconocida);
      QVERIFY2(NumeroFinal(despues) == Celda(g, fila, QStringLiteral("N")).trimmed().toInt(),
               qPrintable(antes + QStringLiteral(" / ") + despues));
      fallo = SigueAulaDesconocida(d, id, "recovered");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      referencia = Conjunto(d);
      fallo = todo("recovered");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

      // Ctrl+S and Ctrl+R in each lines panel on a line of the faulty line's subject before
      // it in the subject-lines grid: recovered, it goes after it, and the faulty line moves
      // up. The list is made again at once, naming it as the grid then shows it.
      {
        const QString asigMala = Texto(LineaAsig(id)->ASIG);
        // A line of that subject before the faulty one, as the grid now numbers them, that
        // the panel can show: its teacher, group, only room or connection.
        auto anterior = [&](auto&& vale) -> int {
          const int n = NumeroEnRejilla(d, id);
          for (int i = 0; i < NumLineasAsig; ++i)
            if (const TLineaAsig* l = LineaAsig(i);
                l && l->id == i && i != id && Texto(l->ASIG) == asigMala && vale(*l)) {
              const int m = NumeroEnRejilla(d, i);
              if (m > 0 && m < n) return i;
            }
          return -1;
        };
        const struct {
          const char* nombre;
          QWidget* pagina;
          RejillaDatos* registro;
          RejillaDatos* panel;
          std::function<bool(const TLineaAsig&)> vale;
          std::function<QString(const TLineaAsig&)> abrev;
        } paneles[] = {
            {"Profes.", d->TabProfes, d->DBGridProf, d->DBGridAsigProf,
             [](const TLineaAsig& l) { return !Texto(l.PROF).isEmpty() && Texto(l.PROF) != "*"; },
             [](const TLineaAsig& l) { return Texto(l.PROF); }},
            {"Grupos", d->TabGrupos, d->DBGridGrup, d->DBGridAsigGrup,
             [](const TLineaAsig& l) { return !Texto(l.GRUP).isEmpty(); },
             [](const TLineaAsig& l) { return Texto(l.GRUP); }},
            {"Aulas", d->TabAulas, d->DBGridAula, d->DBGridAsigAula,
             [](const TLineaAsig& l) {
               return !Texto(l.AULA[0]).isEmpty() && Texto(l.AULA[0]) != desconocidaAula &&
                      Texto(l.AULA[1]).isEmpty() && !Texto(l.AULA[0]).contains('*');
             },
             [](const TLineaAsig& l) { return Texto(l.AULA[0]); }},
            {"Conex.", d->TabConex, d->DBGridListaConex, d->DBGridConex,
             [](const TLineaAsig& l) { return l.NCON > 0 && l.NCON < 1000; },
             [](const TLineaAsig& l) { return QString::asprintf("%03d", l.NCON); }},
        };
        for (const auto& panel : paneles) {
          int linea = anterior(panel.vale);
          // A connection may hold no line of that subject: any of its lines, then.
          for (int i = 0; linea < 0 && i < NumLineasAsig; ++i)
            if (const TLineaAsig* l = LineaAsig(i); l && l->id == i && i != id && panel.vale(*l))
              linea = i;
          QVERIFY2(linea >= 0, panel.nombre);
          fallo = SuprimeYRecuperaEnPanel(d, panel.pagina, panel.registro, panel.panel,
                                          panel.abrev(*LineaAsig(linea)), linea);
          QVERIFY2(fallo.isEmpty(), qPrintable(QString::fromLatin1(panel.nombre) + ": " + fallo));
          const QString paso =
              QStringLiteral("Ctrl+R in %1").arg(QString::fromLatin1(panel.nombre));
          fallo = NombraComoLaRejilla(d, id, paso);
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
          fallo = SigueAulaDesconocida(d, id, qPrintable(paso));
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
          // The same rows back on the panel's tab.
          referencia = Conjunto(d);
          ClicPestana(d->PageControl, panel.pagina);
          fallo = igual(paso + QStringLiteral(", back on its tab"));
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        fallo = todo("Ctrl+R in each panel");
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      }

      // A sort by each title of the subject-lines grid: the list names each line as the
      // grid then shows it, and leads to it, after a lines panel of another order numbered
      // the table in its own; after the last one, on every tab.
      {
        RejillaDatos* g = d->DBGridAsig;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
          ClicPestana(d->PageControl, d->TabAsig);
          if (g->isColumnHidden(c)) continue;
          const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString().simplified();
          ClicTitulo(g, c);
          const QString paso = QStringLiteral("sorted by %1").arg(titulo);
          fallo = SigueAulaDesconocida(d, id, qPrintable(paso));
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
          referencia = Conjunto(d);
          ClicPestana(d->PageControl, d->TabGrupos);
          fallo = igual(paso + QStringLiteral(", Grupos"));
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
          ClicPestana(d->PageControl, d->TabAsig);
          fallo = SigueAulaDesconocida(d, id, qPrintable(paso + QStringLiteral(", back")));
          QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        referencia = Conjunto(d);
        fallo = todo("sorted by every title");
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      }

      // Saved and opened again: the same rows at once, without a tab clicked.
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    {
      Programa q;
      TMarcoDatos* d = q.Abre(otro);
      QVERIFY(d);
      QApplication::processEvents();
      // The lines may come back in the file's order: the rows are compared without their Nº.
      auto sinNumero = [](QStringList filas) {
        for (QString& f : filas) f.remove(QRegularExpression(QStringLiteral("\\d+\\s*$")));
        filas.sort();
        return filas;
      };
      const QStringList abierta = sinNumero(Conjunto(d));
      QVERIFY2(abierta == sinNumero(referencia),
               qPrintable(abierta.join(QStringLiteral(" | ")) + QStringLiteral("\n  not ") +
                          referencia.join(QStringLiteral(" | "))));
      id = IdConAula(d, desconocida);
      QVERIFY(id >= 0);
      const QString fallo = SigueAulaDesconocida(d, id, "opened again");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      // The run's cause that stands heads the list as it did, naming its line as the grid
      // shows it.
      QVERIFY2(FilasMostradas(d).front().texto == QLatin1String("ERRORES:"), qPrintable(Errores()));
      RejillaDatos* g = d->DBGridAsig;
      int larga = -1;
      for (int f = 0; f < g->model()->rowCount() && larga < 0; ++f)
        if (Celda(g, f, QStringLiteral("GRUP")).trimmed() == largaGrupo &&
            Celda(g, f, QStringLiteral("ASIG")).trimmed() == largaAsig &&
            Celda(g, f, QStringLiteral("SESI")).trimmed() == QLatin1String("7"))
          larga = f;
      QVERIFY(larga >= 0);
      const QString noCabe = FilaCon(d, kNoCabe);
      QCOMPARE(NumeroFinal(noCabe), Celda(g, larga, QStringLiteral("N")).trimmed().toInt());
      // Mended while other errors stand: its row goes; the heading heads only the run's
      // rows that stand.
      EscribeCelda(g, larga, "SESI", QStringLiteral("2221"));
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY2(FilaCon(d, kNoCabe).isEmpty(), qPrintable(Errores()));
      QVERIFY2(!FilaCon(d, kAulaDesconocida).isEmpty(), qPrintable(Errores()));
      const QList<FilaMostrada> filas = FilasMostradas(d);
      for (int k = 0; k < filas.size(); ++k)
        if (filas[k].texto == QLatin1String("ERRORES:"))
          QVERIFY2(k + 1 < filas.size() && !filas[k + 1].texto.startsWith(QStringLiteral("EN ")),
                   qPrintable(Errores()));
      q.Orden("MSalvarDatos");
      QVERIFY(q.Cierra());
    }
    Modelo leido(otro);
    QVERIFY(leido.Leido());
    int mendadas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i);
          l && l->id != Ninguno && Texto(l->GRUP) == largaGrupo && Texto(l->ASIG) == largaAsig &&
          Texto(l->NHORAS) == "7")
        mendadas += Texto(l->SESI) == QLatin1String("2221");
    QCOMPARE(mendadas, 1);
  }

  // "Crear Asignaturas" refused while the errors list is full of other rows: the refusal
  // is answered where the user clicked, in a message naming the plan's first row at fault,
  // and the list is scrolled to the plan's rows with that row current. The rows stand on
  // every tab while the plan is as it was, and go once it is mended. Nothing of the plan is
  // made; the plan row is saved as typed.
  void crearAsignaturasRehusadoALaVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      // Twelve subject names weighed out of range: their rows come before the plan's.
      Modelo m(archivo);
      QVERIFY(m.Leido() && NumNomAsigs > 12);
      for (int k = 0; k < 12; ++k) NomAsigs[k].POND = 9;
      PonAntesDeEscribirDatos({});
      QVERIFY(EscribeDatos(plat::pathTo1252(archivo).c_str()) == 1);
    }
    QString plan;
    Curso curso;
    int lineasAntes = 0;
    auto lineasDelPlan = [&] {
      int n = 0;
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno && Texto(l->ASIG) == plan &&
                                                EsIndiceValido(l->Grupo, NumGrupos) &&
                                                Texto(Grupos[l->Grupo].G.NIVEL) == curso.nivel &&
                                                Texto(Grupos[l->Grupo].G.CURSO) == curso.curso)
          ++n;
      return n;
    };
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      curso = PrimerCurso();
      const int f = LineaDePlan(d, QString(), 5);
      QVERIFY(f >= 0);
      RejillaDatos* gd = d->DBGridAsigDepart;
      plan = Celda(gd, f, QStringLiteral("ASIG")).trimmed();
      lineasAntes = lineasDelPlan();
      const QString n = Celda(gd, f, QStringLiteral("N")).trimmed();
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(d->PanelDepart->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(Espera([&texto] { return !texto.isEmpty(); }, 10000), qPrintable(Errores()));
      const QString falta =
          QString::fromLatin1("N\xBA de grupos err\xF3neo en l\xEDnea n\xBA ") + n;
      QVERIFY2(texto.startsWith(QStringLiteral("No se han creado las asignaturas")) &&
                   texto.contains(falta),
               qPrintable(texto));
      QApplication::processEvents();

      // The list scrolled to the plan's rows, the first fault current and in sight.
      QTableView* e = d->gridErrores;
      int encabezado = -1, primera = -1;
      for (const FilaMostrada& x : FilasMostradas(d)) {
        const plat::RecordView v = DataMod->TablaErrores.row(x.fila);
        if (QString::fromLatin1(v.field("TABLA").asString()).trimmed() != QLatin1String("DEPART"))
          continue;
        if (encabezado < 0) encabezado = x.fila;
        if (primera < 0 && v.field("LINEA").asInt() >= 0) primera = x.fila;
      }
      QVERIFY2(encabezado >= 0 && primera > encabezado, qPrintable(Errores()));
      QVERIFY(e->verticalScrollBar()->value() > 0);
      int columna = 0;
      while (e->isColumnHidden(columna)) ++columna;
      QCOMPARE(e->currentIndex().row(), primera);
      const QRect vista = e->viewport()->rect();
      QVERIFY(vista.contains(e->visualRect(e->model()->index(primera, columna))));
      QVERIFY(vista.intersects(e->visualRect(e->model()->index(encabezado, columna))));
      QVERIFY(FilaCon(d, falta) == falta);

      // On every tab while the plan is as it was.
      for (QWidget* pagina : {d->TabProfes, d->TabAsig, d->TabNomAsg, d->TabDepart}) {
        ClicPestana(d->PageControl, pagina);
        QVERIFY2(!FilaCon(d, QStringLiteral("No se han creado")).isEmpty(), qPrintable(Errores()));
        QVERIFY2(!FilaCon(d, falta).isEmpty(), qPrintable(Errores()));
      }
      // Mended, the plan's rows go at the next tab change.
      EscribeCelda(gd, f, "NGRUPOS", QString::number(curso.grupos));
      EscribeCelda(gd, f, "NGR1", QString::number(curso.grupos));
      ClicPestana(d->PageControl, d->TabProfes);
      QVERIFY2(FilaCon(d, QStringLiteral("No se han creado")).isEmpty(), qPrintable(Errores()));
      QVERIFY2(FilaCon(d, falta).isEmpty(), qPrintable(Errores()));
      QCOMPARE(lineasDelPlan(), lineasAntes);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(lineasDelPlan(), lineasAntes);
    const std::vector<TAsigDepart> planes = PlanesDe(plan);
    QCOMPARE(planes.size(), std::size_t{1});
    QCOMPARE(planes.front().NGRUPOS, curso.grupos);
  }

  // A group given one hour more than its week holds and "Poner > Todas las sesiones" run:
  // the check stops it. The list shows what stopped it under "ERRORES:" (the group's week
  // among the groups' errors), numbered from 1, with no "ADVERTENCIAS" heading and no row
  // about timetables out of date (the school never had one), also after a save; a double
  // click on the row lands on the group. Imprimir on the list prints the same rows with the
  // same numbers and nothing the list hides. The saved school holds the line typed.
  void loQueDetieneLaGeneracionEsUnError() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "errores.pdf").string());
    const QString huecos =
        QString::fromLatin1("M\xE1s horas de clase (31) de las que admite la semana de 1A (30)");
    const QString sinActualizar = QString::fromUtf8("Los horarios no están al día");
    QString asig, prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int i = 0; i < NumLineasAsig && asig.isEmpty(); ++i)
        if (const TLineaAsig* l = LineaAsig(i);
            l && l->id != Ninguno && Texto(l->GRUP) == QLatin1String("1A")) {
          asig = Texto(l->ASIG);
          prof = Texto(l->PROF);
        }
      QVERIFY(!asig.isEmpty());
      bool colocada = false;
      for (int s = 0; s <= UltimaSesion; ++s) colocada = colocada || Sesiones[s].Posicion >= 0;
      QVERIFY(!colocada);  // a school without a timetable
      ClicPestana(d->PageControl, d->TabAsig);
      NuevaLinea(p, d, asig, QStringLiteral("1A"), prof, QStringLiteral("1"), QStringLiteral("1"));
      QStringList textos;
      Genera(p, &textos);
      QVERIFY(p.Datos());
      d = p.Datos();

      auto comprueba = [&](const char* paso) -> QString {
        const QList<FilaMostrada> filas = FilasMostradas(d);
        QStringList vistas;
        for (const FilaMostrada& f : filas) vistas << f.texto;
        const QString todas = vistas.join(QStringLiteral(" | "));
        if (const QString s = NumeradasSeguidas(filas); !s.isEmpty())
          return QStringLiteral("%1: numbers %2").arg(paso, s);
        const bool listada = std::any_of(filas.begin(), filas.end(), [&](const FilaMostrada& f) {
          return f.texto.startsWith(huecos);
        });
        if (filas.size() < 2 || filas[0].texto != QLatin1String("ERRORES:") || !listada)
          return QStringLiteral("%1: %2").arg(paso, todas);
        if (todas.contains(QLatin1String("ADVERTENCIAS")) || Errores().contains(sinActualizar))
          return QStringLiteral("%1: %2").arg(paso, todas);
        return {};
      };
      QString fallo = comprueba("stopped");
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QString aviso;
      for (const QString& t : textos)
        if (t.startsWith(QStringLiteral("No se han generado"))) aviso = t;
      QVERIFY2(aviso.contains(huecos), qPrintable(textos.join(QStringLiteral(" | "))));

      // The list printed: its rows, numbered as shown, and nothing it hides.
      d = p.Datos();
      const QList<FilaMostrada> filas = FilasMostradas(d);
      QVERIFY2(filas.size() >= 2, qPrintable(Errores()));
      Activa(d->gridErrores);
      QTest::mouseClick(
          d->gridErrores->viewport(), Qt::LeftButton, {},
          d->gridErrores->visualRect(d->gridErrores->model()->index(filas[1].fila, 0)).center());
      QVERIFY(d->gridErrores->hasFocus());
      ImprimeLista(p, pdf);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      const QString impreso = TextoDelPdf(pdf);
      QVERIFY2(!impreso.isEmpty(), "pdftotext read nothing");
      QStringList lineas;
      for (const QString& l : impreso.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) lineas << l.simplified();
      int desde = 0;
      for (const FilaMostrada& f : filas) {
        const QString esperada = f.numero + QLatin1Char(' ') + f.texto.simplified();
        const int k = lineas.indexOf(esperada, desde);
        QVERIFY2(k >= 0, qPrintable(esperada + QStringLiteral(" / ") + lineas.join(u'\n')));
        desde = k + 1;
      }
      for (const char* oculto :
           {"TABLA", "LINEA", "ITEM", "EN ASIGNATURAS DE PROFESORES", "ADVERTENCIAS"})
        QVERIFY2(!impreso.contains(QLatin1String(oculto)), oculto);

      // The row leads to the group.
      QVERIFY(DobleClicError(d, huecos));
      QCOMPARE(d->PageControl->currentWidget(), d->TabGrupos);
      QCOMPARE(QString::fromLatin1(DataMod->TablaGrup.field("ABREV").asString()).trimmed(),
               QStringLiteral("1A"));

      p.Orden("MSalvarDatos");
      d = p.Datos();
      QVERIFY(d);
      // The tab left re-ran the data check; no timetable, so no out-of-date row.
      QVERIFY2(!Errores().contains(sinActualizar), qPrintable(Errores()));
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int lineas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno &&
                                              Texto(l->GRUP) == QLatin1String("1A") &&
                                              Texto(l->ASIG) == asig && Texto(l->PROF) == prof)
        ++lineas;
    QVERIFY(lineas >= 2);
  }
};

ESCENARIO_MAIN(ListaErroresTest)
#include "ListaErroresTest.moc"
