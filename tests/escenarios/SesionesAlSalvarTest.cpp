// A save writes sessions that agree with their lines. Over a school whose group timetable
// is placed, each way of changing a line (a drag in the cross table, a teacher typed into
// the lines grid, a room typed into a connection's line, a line made in the cross table,
// lines made from a department plan) is saved at once and the file read back: every
// placed session has its line's group, teacher and room, and every line has its sessions.
// The school so saved reopens without a word about sessions taken out, and closing right
// after a save asks nothing. While the data check lists errors the sessions cannot be
// rebuilt: the errors list says the timetables are out of date.
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

template <std::size_t N>
QString Texto(const char (&campo)[N]) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, N))).trimmed();
}

QString AbrevDe(const TEntidad* tabla, int32_t n, int32_t cuantos) {
  return n >= 0 && n < cuantos && tabla[n].id == n ? Texto(tabla[n].ABREV) : QString();
}

// A line that a placed session may stand for: a named teacher, one named room, no
// flexible connection.
bool LineaColocable(int32_t i) {
  const TLineaAsig* l = LineaAsig(i);
  if (!l || l->id == Ninguno || EsNumeroConexion(l->NCONFLEX)) return false;
  const QString prof = Texto(l->PROF), aula = Texto(l->AULA[0]);
  return !prof.isEmpty() && prof != QLatin1String("*") && !aula.isEmpty() &&
         !aula.contains(QLatin1Char('*')) && l->Profesor >= 0 && l->Profesor < NumProfesores &&
         l->Aula >= 0 && l->Aula < NumAulas;
}

// Whether every piece of the ring of piece i stands for a line a placed session may have.
bool AnilloColocable(int i) {
  int j = i;
  for (int paso = 0; paso < 1000; ++paso) {
    if (!TieneLineaReal(Sesiones[j]) || !LineaColocable(Sesiones[j].Linea)) return false;
    j = Sesiones[j].Siguiente;
    if (j == i) return true;
    if (j < 0 || j > UltimaSesion) return false;
  }
  return false;
}

// The example school with its sessions made and those of one group placed, the first group with a
// line of a normal connection and room in its week for one hour more: each block at the first hour where its group, teachers and rooms are
// free. The cross table is on. The group's abbreviation.
QString EscuelaColocada(const std::filesystem::path& archivo) {
  Modelo m(archivo);
  if (!m.Leido()) return {};
  // The sessions made from the lines, as a new solution makes them.
  PreguntarComprobar = false;
  IniciaSesiones(1);
  ClavesPendientes = true;
  const bool hechas = Numerar() == 1 && Apila() == 1;
  PreguntarComprobar = true;
  if (!hechas) return {};
  int32_t grupo = Ninguno;
  // A group whose week has room for one hour more: a line made for it is no error of the
  // data, and the save brings its sessions.
  const auto conSitio = [](int32_t g) {
    return EsIndiceValido(g, MaxGrupos) &&
           HorasClaseGrupo(g) + 2 <= CuentaCeldasLibres(Grupos[g].CuadroHorario, Grupos[g].PREF);
  };
  for (int32_t i = 0; i < NumLineasAsig && grupo == Ninguno; ++i)
    if (LineaColocable(i) && EsNumeroConexion(LineasAsig[i].NCON) && conSitio(LineasAsig[i].Grupo))
      grupo = LineasAsig[i].Grupo;
  if (grupo == Ninguno) return {};
  const int semana = NumDias * NumHoras * 2;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Posicion >= 0 || LineasAsig[s.Linea].Grupo != grupo) continue;
    const int cabeza = CabezaBloque(i);
    if (!AnilloColocable(cabeza)) continue;
    for (int slot = 0; slot < semana && !ColocaBloqueEntero(cabeza, slot); slot += 2) {
    }
  }
  UsarVistaPrGrAs = 1;
  const QString abrev = AbrevDe(Grupos, grupo, NumGrupos);
  PonAntesDeEscribirDatos({});
  return EscribeDatos(plat::pathTo1252(archivo).c_str()) == 1 ? abrev : QString();
}

// Pieces per line and placed pieces per line of the open (or just read) school.
std::map<int32_t, int> PiezasPorLinea(bool soloColocadas) {
  std::map<int32_t, int> n;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (TieneLineaReal(Sesiones[i]) && (!soloColocadas || Sesiones[i].Posicion >= 0))
      ++n[Sesiones[i].Linea];
  return n;
}

int Colocadas() {
  int n = 0;
  for (const auto& [linea, piezas] : PiezasPorLinea(true)) n += piezas;
  return n;
}

// What the saved school breaks of the rule: a placed session whose group, teacher or room
// is not its line's, a line without sessions. Empty when it keeps it.
QStringList Desacuerdos() {
  QStringList r;
  const std::map<int32_t, int> piezas = PiezasPorLinea(false);
  for (int32_t i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || Texto(l.NHORAS).toInt() <= 0) continue;
    if (!piezas.count(i))
      r << QStringLiteral("line %1 %2/%3 has no sessions").arg(i).arg(Texto(l.ASIG), Texto(l.GRUP));
  }
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || s.Posicion < 0) continue;
    const TLineaAsig& l = LineasAsig[s.Linea];
    const QString dice = QStringLiteral("%1/%2/%3/%4")
                             .arg(Texto(l.ASIG), Texto(l.GRUP), Texto(l.PROF), Texto(l.AULA[0]));
    const QString tiene =
        QStringLiteral("%1/%2/%3/%4")
            .arg(Texto(l.ASIG), AbrevDe(Grupos, s.Grupo, NumGrupos),
                 AbrevDe(Profesores, s.Profesor, NumProfesores), AbrevDe(Aulas, s.Aula, NumAulas));
    if (dice != tiene) r << QStringLiteral("piece %1: line %2, session %3").arg(i).arg(dice, tiene);
  }
  return r;
}

struct Clave {
  QString asig, grup, prof;
  int colocadas = 0;  // placed sessions of the line before the edit
};

int32_t Busca(const Clave& k) {
  for (int32_t i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id != Ninguno && Texto(l.ASIG) == k.asig && Texto(l.GRUP) == k.grup &&
        Texto(l.PROF) == k.prof)
      return i;
  }
  return Ninguno;
}

// A placed line of the group: of a normal connection or not.
int32_t LineaColocada(const QString& grupo, bool conexion) {
  const std::map<int32_t, int> colocadas = PiezasPorLinea(true);
  for (const auto& [i, n] : colocadas) {
    const TLineaAsig& l = LineasAsig[i];
    if (Texto(l.GRUP) == grupo && EsNumeroConexion(l.NCON) == conexion && LineaColocable(i))
      return i;
  }
  return Ninguno;
}

// A teacher with no line in the group and no placed session: free at every slot.
QString ProfesorLibre(const QString& grupo) {
  std::set<QString> ocupados;
  for (int32_t i = 0; i < NumLineasAsig; ++i)
    if (LineasAsig[i].id != Ninguno && Texto(LineasAsig[i].GRUP) == grupo)
      ocupados.insert(Texto(LineasAsig[i].PROF));
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Posicion >= 0)
      ocupados.insert(AbrevDe(Profesores, Sesiones[i].Profesor, NumProfesores));
  for (int32_t p = 0; p < NumProfesores; ++p) {
    const QString a = AbrevDe(Profesores, p, NumProfesores);
    if (!a.isEmpty() && a != QLatin1String("*") && !ocupados.count(a)) return a;
  }
  return {};
}

// A room that no placed session has.
QString AulaLibre() {
  std::set<QString> ocupadas;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Posicion >= 0) ocupadas.insert(AbrevDe(Aulas, Sesiones[i].Aula, NumAulas));
  for (int32_t a = 0; a < NumAulas; ++a) {
    const QString x = AbrevDe(Aulas, a, NumAulas);
    if (!x.isEmpty() && x != QLatin1String("*") && !ocupadas.count(x)) return x;
  }
  return {};
}

// The grid row showing the line, -1 when none.
int FilaDeLinea(QTableView* g, const Clave& k) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, "ASIG").trimmed() == k.asig && Celda(g, f, "GRUP").trimmed() == k.grup &&
        Celda(g, f, "PROF").trimmed() == k.prof)
      return f;
  return -1;
}

QPoint Centro(QTableView* v, int r, int c) {
  return v->visualRect(v->model()->index(r - 1, c - 1)).center();
}

// A click on cell (r, c) of the cross table, which makes it current.
void Clic(TPestanaPGA* t, int r, int c) {
  QTableView* v = t->OvcTablePGA;
  v->scrollTo(v->model()->index(r - 1, c - 1));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, c));
  QApplication::processEvents();
}

// The cross table's row and column of an abbreviation, 0 when none.
int Posicion(const TablaPGA& t, char eje, const QString& abrev) {
  for (int k = 1; k <= t.Cuenta(eje); ++k)
    if (QString::fromLatin1(t.Abrev(eje, k).c_str()).trimmed() == abrev) return k;
  return 0;
}

enum class Camino { Arrastre, ProfTecleado, AulaConexion, LineaNueva, CrearAsignaturas };

// The edit of the path, acted as the user does. The lines it leaves as they should be
// (placed sessions that must stay placed).
QString Edita(Programa& p, Camino camino, const QString& grupo, std::vector<Clave>& siguenColocadas,
              std::vector<Clave>& nuevas) {
  TMarcoDatos* d = p.Datos();
  switch (camino) {
    case Camino::Arrastre: {
      // Teachers down, groups across: the line dragged to a free teacher in its column.
      ClicPestana(d->PageControl, d->TabPGA);
      TPestanaPGA* t = d->PestanaPGA;
      const int32_t i = LineaColocada(grupo, false);
      const QString libre = ProfesorLibre(grupo);
      if (i == Ninguno || libre.isEmpty() || !t->BProfFilas->isChecked())
        return QStringLiteral("step 1 failed");
      const TLineaAsig& l = LineasAsig[i];
      const int r = Posicion(t->Tabla, 'P', Texto(l.PROF));
      const int c = Posicion(t->Tabla, 'G', grupo);
      const int r2 = Posicion(t->Tabla, 'P', libre);
      if (!r || !c || !r2 || t->Tabla.AsigDeCelda(r, c) != i)
        return QStringLiteral("step 2 failed");
      const Clave movida{Texto(l.ASIG), grupo, libre, PiezasPorLinea(true)[i]};
      QTableView* v = t->OvcTablePGA;
      Clic(t, r, c);
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, c));
      v->scrollTo(v->model()->index(r2 - 1, c - 1));
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r2, c));
      QApplication::processEvents();
      if (Busca(movida) != i) return QStringLiteral("step 3 failed");
      siguenColocadas.push_back(movida);
      return {};
    }
    case Camino::ProfTecleado: {
      ClicPestana(d->PageControl, d->TabAsig);
      const int32_t i = LineaColocada(grupo, false);
      const QString libre = ProfesorLibre(grupo);
      if (i == Ninguno || libre.isEmpty()) return QStringLiteral("step 4 failed");
      const TLineaAsig& l = LineasAsig[i];
      const Clave antes{Texto(l.ASIG), grupo, Texto(l.PROF)};
      const int f = FilaDeLinea(d->DBGridAsig, antes);
      if (f < 0) return QStringLiteral("step 5 failed");
      siguenColocadas.push_back({antes.asig, grupo, libre, PiezasPorLinea(true)[i]});
      EscribeCelda(d->DBGridAsig, f, "PROF", libre);
      return FilaDeLinea(d->DBGridAsig, siguenColocadas.back()) >= 0 ? QString()
                                                                     : QStringLiteral("not typed");
    }
    case Camino::AulaConexion: {
      ClicPestana(d->PageControl, d->TabConex);
      const int32_t i = LineaColocada(grupo, true);
      const QString aula = AulaLibre();
      if (i == Ninguno || aula.isEmpty()) return QStringLiteral("step 6 failed");
      const TLineaAsig& l = LineasAsig[i];
      const Clave k{Texto(l.ASIG), grupo, Texto(l.PROF), PiezasPorLinea(true)[i]};
      RejillaDatos* lista = d->DBGridListaConex;
      int r = -1;
      for (int f = 0; f < lista->model()->rowCount() && r < 0; ++f)
        if (Celda(lista, f, "ABREV").trimmed().toInt() == l.NCON) r = f;
      if (r < 0) return QStringLiteral("step 7 failed");
      ClicCelda(lista, r, "ABREV");
      const int f = FilaDeLinea(d->DBGridConex, k);
      if (f < 0) return QStringLiteral("step 8 failed");
      EscribeCelda(d->DBGridConex, f, "AULA0", aula);
      siguenColocadas.push_back(k);
      return (Celda(d->DBGridConex, f, "AULA0").trimmed() == aula) ? QString()
                                                                   : QStringLiteral("check failed");
    }
    case Camino::LineaNueva: {
      // A subject typed into an empty cell of the group's column, one hour in one session.
      ClicPestana(d->PageControl, d->TabPGA);
      TPestanaPGA* t = d->PestanaPGA;
      const QString libre = ProfesorLibre(grupo);
      const int r = Posicion(t->Tabla, 'P', libre);
      const int c = Posicion(t->Tabla, 'G', grupo);
      const QString asig = NombresAsignatura(1).value(0);
      if (!r || !c || asig.isEmpty()) return QStringLiteral("step 9 failed");
      Clic(t, r, c);
      EscribeEn(t->wwDBLookupComboDlgAsig2->lineEdit(), asig);
      EscribeEn(t->EdNHoras, QStringLiteral("1"));
      EscribeEn(t->EdSesion, QStringLiteral("1"));
      nuevas.push_back({asig, grupo, libre, 0});
      return (Busca(nuevas.back()) != Ninguno) ? QString() : QStringLiteral("check failed");
    }
    case Camino::CrearAsignaturas: {
      // A department's plan line for a course, made into lines.
      const Curso curso = PrimerCurso();
      const QString asig = NombresAsignatura(1).value(0);
      const QString prof = ProfesorLibre(grupo);
      if (curso.grupos < 1 || asig.isEmpty() || prof.isEmpty())
        return QStringLiteral("step 10 failed");
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      const int fila = g->model()->rowCount() - 1;
      const QString n = QString::number(curso.grupos);
      EscribeCelda(g, fila, "ASIG", asig);
      EscribeCelda(g, fila, "NIVEL", curso.nivel);
      EscribeCelda(g, fila, "CURSO", curso.curso);
      EscribeCelda(g, fila, "NHORAS", QStringLiteral("2"));
      EscribeCelda(g, fila, "SESI", QStringLiteral("11"));
      EscribeCelda(g, fila, "NGRUPOS", n);
      EscribeCelda(g, fila, "PR1", prof);
      EscribeCelda(g, fila, "NGR1", n);
      // The lines of the subject there before: a group's line is written over, not added.
      std::set<int32_t> antes;
      for (int32_t i = 0; i < NumLineasAsig; ++i)
        if (LineasAsig[i].id == i && Texto(LineasAsig[i].ASIG) == asig) antes.insert(i);
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(d->PanelDepart->BCrearAsignaturas, Qt::LeftButton);
      int sustituidas = 0;
      for (int32_t i = 0; i < NumLineasAsig; ++i)
        if (LineasAsig[i].id != Ninguno && Texto(LineasAsig[i].ASIG) == asig &&
            Texto(LineasAsig[i].PROF) == prof) {
          nuevas.push_back({asig, Texto(LineasAsig[i].GRUP), prof, 0});
          sustituidas += static_cast<int>(antes.count(i));
        }
      // "Proceso terminado", and below it how many lines the plan wrote over.
      QString esperado = QStringLiteral("Proceso terminado");
      if (sustituidas > 0)
        esperado += QString::fromLatin1(
                        "\n\nL\xEDneas de asignatura que ya exist\xED"
                        "an, sustituidas: %1. Conservan sus aulas, alumnos, conexiones y "
                        "preferencias.")
                        .arg(sustituidas);
      if (texto != esperado) return QStringLiteral("step 11 failed: ") + texto;
      return (!nuevas.empty()) ? QString() : QStringLiteral("check failed");
    }
  }
  return QStringLiteral("step 12 failed");
}

const char* Nombre(Camino c) {
  switch (c) {
    case Camino::Arrastre:
      return "drag in the cross table";
    case Camino::ProfTecleado:
      return "teacher typed";
    case Camino::AulaConexion:
      return "room typed in a connection";
    case Camino::LineaNueva:
      return "line made in the cross table";
    case Camino::CrearAsignaturas:
      return "lines made from the plan";
  }
  return "";
}

}  // namespace

Q_DECLARE_METATYPE(Camino)

class SesionesAlSalvarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void sesionesSiguenALasLineas_data() {
    QTest::addColumn<Camino>("camino");
    for (Camino c : {Camino::Arrastre, Camino::ProfTecleado, Camino::AulaConexion,
                     Camino::LineaNueva, Camino::CrearAsignaturas})
      QTest::newRow(Nombre(c)) << c;
  }

  void sesionesSiguenALasLineas() {
    QFETCH(Camino, camino);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString grupo = EscuelaColocada(archivo);
    QVERIFY(!grupo.isEmpty());
    std::vector<Clave> siguenColocadas, nuevas;
    int colocadas = 0;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      const QString fallo = Edita(p, camino, grupo, siguenColocadas, nuevas);
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      for (const Clave& k : siguenColocadas) QVERIFY(k.colocadas > 0);
      // A line given fewer hours (lines made from the plan replace a line whole) keeps no
      // more placed sessions than it now has; no other placed session may be lost.
      for (const auto& [linea, n] : PiezasPorLinea(true))
        colocadas += std::min(n, std::atoi(LineasAsig[linea].NHORAS));
      p.Orden("MSalvarDatos");
      // Nothing changed since the save: closing asks nothing.
      RespondeSiempre cajas;
      QVERIFY(p.Cierra());
      QVERIFY2(cajas.Textos().isEmpty(), qPrintable(cajas.Textos().join(QLatin1Char('\n'))));
    }
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      const QStringList faltas = Desacuerdos();
      QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
      // The edited lines as the user left them, and no placed session lost but those of
      // hours a line no longer has.
      for (const Clave& k : siguenColocadas)
        QVERIFY2(Busca(k) != Ninguno, qPrintable(k.asig + k.grup + k.prof));
      QCOMPARE(Colocadas(), colocadas);
      for (const Clave& k : nuevas) QVERIFY2(Busca(k) != Ninguno, qPrintable(k.asig + k.grup));
    }
    // Reopened and a timetable entered: no sessions were taken out.
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      RespondeSiempre cajas;
      auto* s = p.Principal().PanelSol->findChild<TMarcoSoluc*>();
      QVERIFY(s);
      ClicPestana(s->PageControl(), s->PageControl()->widget(1));
      PulsaCelda(Horario(p.Principal()), 1, 1);
      QVERIFY2(cajas.Textos().isEmpty(), qPrintable(cajas.Textos().join(QLatin1Char('\n'))));
    }
  }

  // A teacher typed while another line holds an error: the sessions cannot be rebuilt,
  // the old ones are saved as they were, and the errors list says the timetables are out
  // of date (once, however many saves). Once the error is mended, a save brings them in
  // line.
  void conErroresLosHorariosNoEstanAlDia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString grupo = EscuelaColocada(archivo);
    QVERIFY(!grupo.isEmpty());
    std::vector<Clave> editadas, nuevas;
    int otra = -1;
    QString horas;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const QString fallo = Edita(p, Camino::ProfTecleado, grupo, editadas, nuevas);
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      // Another line's hours that its sessions do not add up to.
      RejillaDatos* g = d->DBGridAsig;
      otra = FilaDeLinea(g, editadas[0]) == 0 ? 1 : 0;
      horas = Celda(g, otra, "NHORAS").trimmed();
      EscribeCelda(g, otra, "NHORAS", QStringLiteral("99"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(HayErrores);
      p.Orden("MSalvarDatos");
      const QString aviso = QString::fromLatin1(
          "Los horarios no est\xE1n al d\xED"
          "a: se actualizar\xE1n cuando se "
          "corrijan los errores de los datos.");
      QVERIFY2(Errores().contains(aviso), qPrintable(Errores()));
      p.Orden("MSalvarDatos");
      QCOMPARE(Errores().count(aviso), 1);
      QVERIFY(p.Cierra());
    }
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      // The old sessions: the typed teacher has none of the line's yet.
      const int32_t i = Busca(editadas[0]);
      QVERIFY(i != Ninguno);
      int colocadas = 0;
      for (int s = 0; s <= UltimaSesion; ++s)
        if (Sesiones[s].Linea == i && Sesiones[s].Posicion >= 0) {
          ++colocadas;
          QVERIFY(AbrevDe(Profesores, Sesiones[s].Profesor, NumProfesores) != editadas[0].prof);
        }
      QVERIFY(colocadas > 0);
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      QCOMPARE(Celda(d->DBGridAsig, otra, "NHORAS").trimmed(), QStringLiteral("99"));
      EscribeCelda(d->DBGridAsig, otra, "NHORAS", horas);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const QStringList faltas = Desacuerdos();
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
  }

  void avisoPrimeroConLineasNuevas_data() {
    QTest::addColumn<Camino>("camino");
    for (Camino c : {Camino::LineaNueva, Camino::CrearAsignaturas}) QTest::newRow(Nombre(c)) << c;
  }

  // Lines made (in the cross table, from a department plan) while another line holds an
  // error: the save keeps the old sessions, which the new lines do not have, and the
  // errors list says so in its first row, where the user sees it.
  void avisoPrimeroConLineasNuevas() {
    QFETCH(Camino, camino);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString grupo = EscuelaColocada(archivo);
    QVERIFY(!grupo.isEmpty());
    std::vector<Clave> siguen, nuevas;
    const QString aviso = QString::fromLatin1(
        "Los horarios no est\xE1n al d\xED"
        "a: se actualizar\xE1n cuando se "
        "corrijan los errores de los datos.");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      EscribeCelda(d->DBGridAsig, 0, "NHORAS", QStringLiteral("99"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(HayErrores);
      const QString fallo = Edita(p, camino, grupo, siguen, nuevas);
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      {
        RespondeSiempre cajas;
        p.Orden("MSalvarDatos");
      }
      QAbstractItemModel* lista = d->gridErrores->model();
      int c = 0;
      while (c < lista->columnCount() && d->gridErrores->isColumnHidden(c)) ++c;
      const QString primera = lista->index(0, c).data().toString().trimmed();
      const QString errores = Errores();
      {
        RespondeSiempre cajas;
        QVERIFY(p.Cierra());
      }
      QVERIFY2(primera == aviso, qPrintable(errores));
      QCOMPARE(errores.count(aviso), 1);
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(!nuevas.empty());
    for (const Clave& k : nuevas) QVERIFY2(Busca(k) != Ninguno, qPrintable(k.asig + k.grup));
  }
};

ESCENARIO_MAIN(SesionesAlSalvarTest)
#include "SesionesAlSalvarTest.moc"
