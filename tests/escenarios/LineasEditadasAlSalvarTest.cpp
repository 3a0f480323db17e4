// A save gives a line the user edited, added or deleted only what is its own. On the
// example school, generated, edited in the "Asignaturas" grid and saved, then read back:
// - a line of a group given a room of its own ("Aula1") while another line of the group,
//   with a fixed session, is typed from "11" into "2": neither takes a slot, a flag or a
//   room of the other, and the line with its own room keeps no room chosen for it;
// - a line with a fixed session deleted ("&Suprimir línea") and a line of another subject,
//   or of its subject with another teacher, typed into its freed record ("&Insertar
//   línea"): the new line starts unplaced and plain, and nothing is said;
// - a line only added: entering the timetable, "Reorganizar sistema" and the save say
//   nothing; a line's placed sessions typed from "11" into "2": the notice names them.
// - a pool teacher's count lowered while one of his lines stands unplaced with him chosen:
//   that line loses him, the placed one keeps him and its slots.
// Every line the edits did not touch comes out as it went in.
#include <QTableView>
#include <algorithm>
#include <QToolButton>
#include <set>
#include <vector>

#include "Escenario.h"
#include "bench/ComprobacionRegenera.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "model/Condiciones.h"
#include "model/Consistencia.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace cr = comprobacion_regenera;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

template <std::size_t N>
QString Texto(const char (&campo)[N]) {
  return plat::toQString(plat::fieldView(campo)).trimmed();
}

// Letters and digits only: what EscribeTeclas types.
bool Tecleable(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
  return true;
}

bool SinConexion(int32_t l) {
  const TLineaAsig& x = LineasAsig[l];
  return x.id != Ninguno && x.NCON == static_cast<int16_t>(Ninguno) &&
         x.NCONFLEX == static_cast<int16_t>(Ninguno);
}

// A line with a named teacher, no connection, and abbreviations keys type.
bool Sencilla(int32_t l) {
  const TLineaAsig& x = LineasAsig[l];
  return SinConexion(l) && EsIndiceValido(x.Profesor, NumProfesores) &&
         EsIndiceValido(x.Aula, NumAulas) && Tecleable(Texto(x.ASIG)) &&
         Tecleable(Texto(x.GRUP)) && Tecleable(Texto(x.PROF)) && Tecleable(Texto(x.AULA[0]));
}

// The one-hour sessions of a line that stand in the timetable, by their pieces.
std::vector<int> Colocadas(int32_t l) {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == l && Sesiones[i].Posicion >= 0 && Sesiones[i].NumPiezas == 1)
      r.push_back(i);
  return r;
}

// The cell of the shown timetable that holds the piece, as (column, row) of the grid.
bool CeldaDe(TMarcoSoluc* w, int pieza, int& col, int& fila) {
  TRejillaHorario* g = w->Rejilla();
  for (fila = 1; fila <= 2 * NumHoras; ++fila)
    for (col = 1; col <= NumDias; ++col) {
      g->PonCelda(col, fila);
      int dia = 0, media = 0, entidad = 0;
      if (!w->CeldaActual(dia, media, entidad)) continue;
      if (w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media] == pieza) return true;
    }
  return false;
}

// The group the "Grupo" page shows, -1 when none.
int32_t GrupoMostrado(TMarcoSoluc* w) {
  ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
  int dia = 0, media = 0, grupo = 0;
  w->Rejilla()->PonCelda(1, 1);
  return w->CeldaActual(dia, media, grupo) ? grupo : -1;
}

// The piece's cell of the shown group's timetable clicked and Ctrl+F pressed.
bool Fija(TMarcoSoluc* w, int pieza) {
  int col = 0, fila = 0;
  if (!CeldaDe(w, pieza, col, fila)) return false;
  PulsaCelda(w->Rejilla(), col, fila);
  QTest::keyClick(w->Rejilla(), Qt::Key_F, Qt::ControlModifier);
  return Sesiones[pieza].Indicadores & IndFijada;
}

int FilaDeLinea(QTableView* g, int32_t linea) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == linea) return f;
  return -1;
}

bool Avisado(const QStringList& textos) {
  for (const QString& t : textos)
    if (t.contains(QStringLiteral("Se han quitado algunas sesiones"))) return true;
  return false;
}

// The row "SUBJECT GROUP TEACHER: DAY HOUR" the notice gives a session at this slot.
QString FilaAviso(int32_t linea, int slot) {
  const TLineaAsig& x = LineasAsig[linea];
  const int medias = 2 * NumHoras;
  return Texto(x.ASIG) + QLatin1Char(' ') + Texto(x.GRUP) + QLatin1Char(' ') + Texto(x.PROF) +
         QStringLiteral(": ") + Texto(NombresDias[slot / medias]) + QLatin1Char(' ') +
         QString::number(slot % medias / 2 + 1);
}

// What the data and the timetable were before the edits of the data, and the lines they
// touch; then checked after the save and in the file read back.
struct Antes {
  cr::Foto foto;
  std::vector<TLineaAsig> lineas;
};

Antes Toma() {
  return {cr::TomaFoto(), std::vector<TLineaAsig>(LineasAsig, LineasAsig + MaxLineasAsig)};
}

// After the save: nothing foreign on the edited and added lines, every other line as it
// was (also in the file read back, checked by the caller with the returned photograph).
QStringList Faltas(const Antes& a, const std::set<int32_t>& editadas,
                   const std::set<int32_t>& anadidas, cr::Foto& enArchivo) {
  QStringList r;
  const cr::Foto despues = cr::TomaFoto();
  for (const std::string& f :
       cr::AjenoEnLineasEditadas(a.foto, despues, a.lineas, editadas, anadidas))
    r << QString::fromStdString(f);
  std::set<int32_t> tocadas = editadas;
  tocadas.insert(anadidas.begin(), anadidas.end());
  const std::set<int32_t> afectadas = cr::Afectadas(a.lineas, tocadas);
  std::set<int32_t> intactas;
  for (int32_t l : cr::TodasLasLineas(a.foto, despues))
    if (!afectadas.count(l)) intactas.insert(l);
  for (const std::string& f : cr::Diferencias(a.foto, despues, intactas))
    r << QString::fromStdString(f);
  enArchivo = cr::EnPlazasDelArchivo(despues);
  return r;
}

QStringList LeidoIgual(const std::filesystem::path& archivo, const cr::Foto& enArchivo) {
  QStringList r;
  Modelo leido(archivo);
  if (!leido.Leido()) return {QStringLiteral("el archivo no se lee")};
  const cr::Foto leida = cr::TomaFoto();
  for (const std::string& f :
       cr::Diferencias(enArchivo, leida, cr::TodasLasLineas(enArchivo, leida)))
    r << QString::fromStdString(f);
  const std::string consistencia = InformeConsistencia();
  if (!consistencia.empty()) r << QString::fromStdString(consistencia);
  return r;
}

// Whether every piece of the line (in the file, by its place there) is unplaced and plain.
bool LlanaEnArchivo(const cr::Foto& f, int32_t plaza) {
  const auto it = f.find(plaza);
  if (it == f.end() || it->second.empty()) return false;
  for (const auto& [c, p] : it->second)
    if (p.posicion >= 0 || p.indicadores != 0 || p.profElegido < Indeterminado ||
        p.aulaElegida < Indeterminado || p.profReasignado < Indeterminado ||
        p.grupoReasignado < Indeterminado || p.aulaReasignada < Indeterminado)
      return false;
  return true;
}

int32_t PlazaEnArchivo(int32_t linea) {
  int32_t n = 0;
  for (int32_t l = 0; l < linea; ++l)
    if (LineasAsig[l].id != Ninguno) ++n;
  return n;
}

// Leaves the lines' grid for the subject names' page, which ends the edit there.
void SaleDeAsignaturas(TMarcoDatos* d, QStringList& textos) {
  RespondeSiempre respuestas;
  ClicPestana(d->PageControl, d->TabNomAsg);
  textos << respuestas.Textos();
}

void Salva(Programa& p, QStringList& textos) {
  RespondeSiempre respuestas;
  p.Orden("MSalvarDatos");
  textos << respuestas.Textos();
}

}  // namespace

class LineasEditadasAlSalvarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Issue step 1: a line given a room of its own, another of its group typed into one
  // session of two hours.
  void aulaPropiaYSesionesRetecleadas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    cr::Foto enArchivo;
    int32_t conAula = -1, retecleada = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      // A line whose room is chosen among several, with a placed session in a chosen room,
      // and a line "11" of its group with both sessions placed.
      QString aulaFija;
      // The groups shown one after another ("Grupo" page, its navigator's next button)
      // until one has such two lines.
      QToolButton* siguiente = nullptr;
      for (int vuelta = 0; vuelta < NumGrupos && retecleada < 0; ++vuelta) {
      const int32_t grupo = GrupoMostrado(w);
      QVERIFY(grupo >= 0);
      for (int32_t l = 0; l < NumLineasAsig && retecleada < 0; ++l) {
        const TLineaAsig& x = LineasAsig[l];
        if (!SinConexion(l) || x.Aula != Indeterminado || x.Grupo != grupo ||
            !EsIndiceValido(x.Profesor, NumProfesores))
          continue;
        int32_t elegida = -1;
        for (int i = 0; i <= UltimaSesion && elegida < 0; ++i)
          if (Sesiones[i].Linea == l && Sesiones[i].Posicion >= 0 &&
              EsIndiceValido(Sesiones[i].AulaElegida, NumAulas) &&
              Tecleable(Abrev(Aulas, Sesiones[i].AulaElegida)))
            elegida = Sesiones[i].AulaElegida;
        if (elegida < 0) continue;
        for (int32_t m = 0; m < NumLineasAsig; ++m)
          if (m != l && Sencilla(m) && LineasAsig[m].Grupo == x.Grupo &&
              Texto(LineasAsig[m].SESI) == QLatin1String("11") && Colocadas(m).size() == 2) {
            conAula = l;
            retecleada = m;
            aulaFija = Abrev(Aulas, elegida);
            break;
          }
      }
      if (retecleada >= 0) break;
      if (!siguiente) {
        QWidget* nav = w->findChild<QWidget*>(QStringLiteral("wwDBNavigatorGrup"));
        QVERIFY(nav);
        const QList<QToolButton*> botones = nav->findChildren<QToolButton*>();
        QVERIFY(botones.size() >= 4);
        siguiente = botones[3];  // first, ten back, prior, next
      }
      QTest::mouseClick(siguiente, Qt::LeftButton);
      }
      if (retecleada < 0) QSKIP("the generated timetable gives no two such lines");
      QVERIFY(Fija(w, Colocadas(retecleada)[0]));
      const Antes a = Toma();

      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QStringList textos;
      EscribeCelda(g, FilaDeLinea(g, conAula), "AULA0", aulaFija);
      EscribeCelda(g, FilaDeLinea(g, retecleada), "SESI", QStringLiteral("2"));
      SaleDeAsignaturas(d, textos);
      QCOMPARE(HayErrores, 0);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      // The retyped line's old sessions were placed and are not: the notice says so.
      QVERIFY(Avisado(textos));
      for (int i = 0; i <= UltimaSesion; ++i) {
        const TSesion& s = Sesiones[i];
        if (s.Linea == conAula) QCOMPARE(s.AulaElegida, Ninguno);
        if (s.Linea == retecleada) QCOMPARE(s.Posicion, -1);
      }
      QCOMPARE(Faltas(a, {conAula, retecleada}, {}, enArchivo), QStringList());
      retecleada = PlazaEnArchivo(retecleada);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(LeidoIgual(archivo, enArchivo), QStringList());
    QVERIFY(LlanaEnArchivo(enArchivo, retecleada));
  }

  // Issue step 2: a line with a fixed session deleted, and a line typed into its freed
  // record: of another subject, or of the same subject, group and room with another
  // teacher. Either is a new line, whatever record it takes: it starts unplaced and plain,
  // with nothing of the deleted line's sessions, and nothing is said.
  void otraLineaEnElRegistroDeUnaBorrada_data() {
    QTest::addColumn<bool>("otroProfesor");
    QTest::newRow("otra asignatura") << false;
    QTest::newRow("misma asignatura, otro profesor") << true;
  }
  void otraLineaEnElRegistroDeUnaBorrada() {
    QFETCH(bool, otroProfesor);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    cr::Foto enArchivo;
    int32_t borrada = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      const int32_t grupo = GrupoMostrado(w);
      QVERIFY(grupo >= 0);
      for (int32_t l = 0; l < NumLineasAsig && borrada < 0; ++l)
        if (Sencilla(l) && LineasAsig[l].Grupo == grupo && !Colocadas(l).empty()) borrada = l;
      QVERIFY(borrada >= 0);
      const TLineaAsig x = LineasAsig[borrada];
      // What the new line is typed with.
      QString asig = Texto(x.ASIG), prof = Texto(x.PROF), horas = Texto(x.NHORAS),
              sesiones = Texto(x.SESI);
      if (otroProfesor) {
        prof.clear();
        for (int32_t t = 0; t < NumProfesores && prof.isEmpty(); ++t)
          if (Profesores[t].id != Ninguno && t != x.Profesor && Tecleable(Abrev(Profesores, t)))
            prof = Abrev(Profesores, t);
        QVERIFY(!prof.isEmpty());
      } else {
        asig.clear();
        for (int32_t l = 0; l < NumLineasAsig && asig.isEmpty(); ++l)
          if (Sencilla(l) && LineasAsig[l].NomAsig != x.NomAsig) asig = Texto(LineasAsig[l].ASIG);
        QVERIFY(!asig.isEmpty());
        horas = sesiones = QStringLiteral("1");
      }
      QVERIFY(Fija(w, Colocadas(borrada)[0]));
      const Antes a = Toma();

      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      ClicCelda(g, FilaDeLinea(g, borrada), "ASIG");
      QStringList textos;
      {
        RespondeSiempre respuestas;
        PulsaTecla(Qt::Key_S, Qt::ControlModifier);  // "&Suprimir línea"
        textos << respuestas.Textos();
      }
      QVERIFY(Espera([&] { return FilaDeLinea(g, borrada) < 0; }, 5000));
      PulsaTecla(Qt::Key_Insert);  // "&Insertar línea"
      const int nueva = g->currentIndex().row();
      EscribeCelda(g, nueva, "ASIG", asig);
      EscribeCelda(g, nueva, "GRUP", Texto(x.GRUP));
      EscribeCelda(g, nueva, "PROF", prof);
      EscribeCelda(g, nueva, "AULA0", Texto(x.AULA[0]));
      EscribeCelda(g, nueva, "NHORAS", horas);
      EscribeCelda(g, nueva, "SESI", sesiones);
      // The new line takes the freed record.
      QCOMPARE(IdDeFila(g, nueva), borrada);
      SaleDeAsignaturas(d, textos);
      QCOMPARE(HayErrores, 0);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      // A deleted line's sessions are gone, not taken out; a new one is unplaced by nature.
      QCOMPARE(Avisado(textos), false);
      QCOMPARE(Faltas(a, {borrada}, {borrada}, enArchivo), QStringList());
      borrada = PlazaEnArchivo(borrada);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(LeidoIgual(archivo, enArchivo), QStringList());
    QVERIFY(LlanaEnArchivo(enArchivo, borrada));
  }

  // Two "*" lines of one pool row with the same chosen teacher: the earlier line's
  // sessions taken out by hand ("&Cortar (Quitar)": they keep him chosen), then his count
  // of groups lowered by one in "Asig. de prof." (another teacher's raised as much) and the
  // data saved. The lowered count takes him from the unplaced line: the placed one keeps
  // every session where it stood, with him, in the saved file too.
  void cuentaDeBolsaBajadaQuitaAlProfesorDeLaLineaSinColocar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t sinColocar = -1, colocada = -1, profesor = -1;
    std::vector<int> sitios;  // the placed line's slots
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      // A row, a teacher of it with two lines placed whole with him, and another teacher.
      auto entera = [](int32_t l, int32_t t) {
        bool alguna = false;
        for (int i = 0; i <= UltimaSesion; ++i) {
          const TSesion& s = Sesiones[i];
          if (s.Linea != l) continue;
          if (s.Posicion < 0 || s.ProfesorElegido != t) return false;
          alguna = true;
        }
        return alguna;
      };
      auto filaDe = [](int32_t l) {
        for (int i = 0; i <= UltimaSesion; ++i)
          if (Sesiones[i].Linea == l) return Sesiones[i].FilaBolsa;
        return Ninguno;
      };
      int32_t fila = -1;
      int columna = -1, otra = -1;
      for (int32_t r = 0; r < NumAsigProfs && columna < 0; ++r)
        for (int k = 0; k < 10 && columna < 0; ++k) {
          const int32_t t = AsigProfs[r].Profesores[k];
          if (!EsIndiceValido(t, NumProfesores) || AsigProfs[r].NGR[k] < 2) continue;
          std::vector<int32_t> suyas;
          for (int32_t l = 0; l < NumLineasAsig; ++l)
            if (SinConexion(l) && LineasAsig[l].Profesor == Indeterminado && entera(l, t) &&
                filaDe(l) == r)
              suyas.push_back(l);
          int j = -1;
          for (int m = 0; m < 10 && j < 0; ++m)
            if (m != k && EsIndiceValido(AsigProfs[r].Profesores[m], NumProfesores)) j = m;
          if (suyas.size() < 2 || j < 0) continue;
          fila = r, columna = k, otra = j, profesor = t;
          sinColocar = suyas[0], colocada = suyas[1];
        }
      if (columna < 0) QSKIP("the generated timetable gives no pool teacher with two lines");
      auto sitiosDe = [](int32_t l) {
        std::vector<int> r;
        for (int i = 0; i <= UltimaSesion; ++i)
          if (Sesiones[i].Linea == l && Sesiones[i].Posicion >= 0) r.push_back(Sesiones[i].Posicion);
        std::sort(r.begin(), r.end());
        return r;
      };
      sitios = sitiosDe(colocada);
      QVERIFY(!sitios.empty());

      // Every session of the earlier line cut from the group's timetable.
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
      QWidget* nav = w->findChild<QWidget*>(QStringLiteral("wwDBNavigatorGrup"));
      QVERIFY(nav);
      QToolButton* siguiente = nav->findChildren<QToolButton*>().value(3);  // first, ten back, prior, next
      QVERIFY(siguiente);
      for (int vuelta = 0; vuelta <= NumGrupos && GrupoMostrado(w) != LineasAsig[sinColocar].Grupo; ++vuelta)
        QTest::mouseClick(siguiente, Qt::LeftButton);
      QCOMPARE(GrupoMostrado(w), LineasAsig[sinColocar].Grupo);
      for (int vez = 0; vez < 20 && !sitiosDe(sinColocar).empty(); ++vez) {
        int pieza = -1;
        for (int i = 0; i <= UltimaSesion && pieza < 0; ++i)
          if (Sesiones[i].Linea == sinColocar && Sesiones[i].Posicion >= 0) pieza = i;
        int col = 0, f = 0;
        QVERIFY(CeldaDe(w, pieza, col, f));
        PulsaCelda(w->Rejilla(), col, f);
        PulsaTecla(Qt::Key_X, Qt::ControlModifier);  // "&Cortar (Quitar)"
        QVERIFY(Espera([&] { return Sesiones[pieza].Posicion < 0; }, 5000));
      }
      QVERIFY(sitiosDe(sinColocar).empty());
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == sinColocar) QCOMPARE(Sesiones[i].ProfesorElegido, profesor);
      const Antes a = Toma();

      ClicPestana(d->PageControl, d->TabAsigProf);
      RejillaDatos* g = d->DBGridAsigDeProf;
      const TAsigProf& r = AsigProfs[fila];
      int f = -1;
      for (int n = 0; n < g->model()->rowCount() && f < 0; ++n)
        if (Celda(g, n, "ASIG").trimmed() == Texto(r.ASIG) &&
            Celda(g, n, "NIVEL").trimmed() == Texto(r.NIVEL) &&
            Celda(g, n, "CURSO").trimmed() == Texto(r.CURSO))
          f = n;
      QVERIFY(f >= 0);
      const int baja = r.NGR[columna] - 1, sube = r.NGR[otra] + 1;
      EscribeCelda(g, f, QStringLiteral("NGR%1").arg(columna + 1), QString::number(baja));
      EscribeCelda(g, f, QStringLiteral("NGR%1").arg(otra + 1), QString::number(sube));
      QCOMPARE(int(AsigProfs[fila].NGR[columna]), baja);
      QStringList textos;
      SaleDeAsignaturas(d, textos);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QVERIFY2(!Avisado(textos), qPrintable(textos.join(QLatin1Char('|'))));
      QCOMPARE(sitiosDe(colocada), sitios);
      sinColocar = PlazaEnArchivo(sinColocar);
      colocada = PlazaEnArchivo(colocada);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    std::vector<int> enArchivo;
    int conEl = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.Linea == sinColocar) {
        QCOMPARE(s.Posicion, -1);
        QVERIFY(s.ProfesorElegido != profesor);
      }
      if (s.Linea == colocada) {
        QCOMPARE(s.ProfesorElegido, profesor);
        if (s.Posicion >= 0) enArchivo.push_back(s.Posicion);
        ++conEl;
      }
    }
    std::sort(enArchivo.begin(), enArchivo.end());
    QVERIFY(conEl > 0);
    QCOMPARE(enArchivo, sitios);
  }

  // Issue step 5: the notice shows when, and only when, placed sessions are no longer
  // placed, on every path that rebuilds, and it names them.
  void elAvisoSoloNombraLasQuitadas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    cr::Foto enArchivo;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      int32_t copiada = -1, retecleada = -1;
      for (int32_t l = 0; l < NumLineasAsig; ++l) {
        if (!Sencilla(l)) continue;
        // A copy adds an hour to its group: one whose week has room for it, so the data
        // hold no error and the rebuild goes on.
        const int32_t g = LineasAsig[l].Grupo;
        if (copiada < 0 && EsIndiceValido(g, MaxGrupos) &&
            HorasClaseGrupo(g) + 2 <= CuentaCeldasLibres(Grupos[g].CuadroHorario, Grupos[g].PREF))
          copiada = l;
        if (retecleada < 0 && l != copiada && Texto(LineasAsig[l].SESI) == QLatin1String("11") &&
            Colocadas(l).size() == 2)
          retecleada = l;
      }
      QVERIFY(copiada >= 0);
      if (retecleada < 0) QSKIP("the generated timetable gives no line \"11\" placed whole");
      const TLineaAsig x = LineasAsig[copiada];

      // A line only added: one more hour of a line's subject, group, teacher and room.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      ClicCelda(g, FilaDeLinea(g, copiada), "ASIG");
      PulsaTecla(Qt::Key_Insert);  // "&Insertar línea"
      const int nueva = g->currentIndex().row();
      EscribeCelda(g, nueva, "ASIG", Texto(x.ASIG));
      EscribeCelda(g, nueva, "GRUP", Texto(x.GRUP));
      EscribeCelda(g, nueva, "PROF", Texto(x.PROF));
      EscribeCelda(g, nueva, "AULA0", Texto(x.AULA[0]));
      EscribeCelda(g, nueva, "NHORAS", QStringLiteral("1"));
      EscribeCelda(g, nueva, "SESI", QStringLiteral("1"));
      const int32_t anadida = IdDeFila(g, nueva);
      QStringList textos;
      SaleDeAsignaturas(d, textos);
      QCOMPARE(HayErrores, 0);
      {
        // Into the timetable (the automatic reorganization rebuilds it), then
        // "Reorganizar sistema", then the save.
        RespondeSiempre respuestas;
        ClicPestana(w->PageControl(), w->PageControl()->widget(1));
        Activa(w->Rejilla());
        p.Orden("MReorganizarSistema");
        textos << respuestas.Textos();
      }
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QCOMPARE(Avisado(textos), false);
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == anadida) QCOMPARE(Sesiones[i].Posicion, -1);

      // A line's two placed sessions typed as one of two hours: both named.
      const std::vector<int> sitios{Sesiones[Colocadas(retecleada)[0]].Posicion,
                                    Sesiones[Colocadas(retecleada)[1]].Posicion};
      const Antes a = Toma();
      ClicPestana(d->PageControl, d->TabAsig);
      EscribeCelda(g, FilaDeLinea(g, retecleada), "SESI", QStringLiteral("2"));
      textos.clear();
      SaleDeAsignaturas(d, textos);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QString aviso;
      for (const QString& t : textos)
        if (t.contains(QStringLiteral("Se han quitado algunas sesiones"))) aviso = t;
      QVERIFY(!aviso.isEmpty());
      for (int s : sitios) QVERIFY2(aviso.contains(FilaAviso(retecleada, s)), qPrintable(aviso));
      QCOMPARE(Faltas(a, {retecleada}, {}, enArchivo), QStringList());
      QVERIFY(p.Cierra());
    }
    QCOMPARE(LeidoIgual(archivo, enArchivo), QStringList());
  }
};

ESCENARIO_MAIN(LineasEditadasAlSalvarTest)
#include "LineasEditadasAlSalvarTest.moc"
