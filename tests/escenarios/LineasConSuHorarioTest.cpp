// A line keeps its own sessions through the commands that make, move and edit it, on the
// program as the user runs it, each case saved and its file read back:
// - a new school typed with "&Insertar línea" and "Poner > Todas": a line whose teacher is
//   changed to one free at its slots keeps every session where it stood;
// - a line deleted in "Asignaturas", then another line dragged in "Pr/Gr/As" to a teacher free
//   at its slots (it lands in the deleted line's record): it keeps its sessions, and nothing
//   is said;
// - a pool teacher's count lowered while one of his lines stands unplaced with him chosen,
//   and the generation window opened and left with Salir before the save: the unplaced line
//   loses him, the placed one keeps him and its slots, also through a later edit and save;
//   that line pasted back by hand takes another teacher of the pool, as the report says.
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "editing/forms/TFormInforme.h"
#include "engine/Numerar.h"
#include "engine/forms/TFormGenerar.h"
#include "files/ArchivoDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

template <std::size_t N>
QString Texto(const char (&campo)[N]) {
  return plat::toQString(plat::fieldView(campo)).trimmed();
}

// The line in use with this subject, group and teacher; -1 when none.
int32_t LineaDe(const QString& asig, const QString& grup, const QString& prof) {
  for (int32_t l = 0; l < NumLineasAsig; ++l)
    if (LineasAsig[l].id != Ninguno && Texto(LineasAsig[l].ASIG) == asig &&
        Texto(LineasAsig[l].GRUP) == grup && Texto(LineasAsig[l].PROF) == prof)
      return l;
  return -1;
}

// The slots of the line's placed pieces, sorted.
std::vector<int> Sitios(int32_t linea) {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].Posicion >= 0) r.push_back(Sesiones[i].Posicion);
  std::sort(r.begin(), r.end());
  return r;
}

// The teacher chosen for the line's pieces: one for all, Ninguno when none, -1 when they
// differ.
int32_t Elegido(int32_t linea) {
  int32_t r = -2;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea)
      r = r == -2 || r == Sesiones[i].ProfesorElegido ? Sesiones[i].ProfesorElegido : -1;
  return r == -2 ? Ninguno : r;
}

int32_t Indice(const TEntidad* tabla, int32_t n, const QString& abrev) {
  for (int32_t i = 0; i < n; ++i)
    if (tabla[i].id != Ninguno && Texto(tabla[i].ABREV) == abrev) return i;
  return -1;
}

bool Avisado(const QStringList& textos) {
  for (const QString& t : textos)
    if (t.contains(QStringLiteral("Se han quitado algunas sesiones"))) return true;
  return false;
}

int FilaDeLinea(QTableView* g, int32_t linea) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == linea) return f;
  return -1;
}

int Slot(int dia, int hora) {
  return dia * 2 * NumHoras + hora * 2;
}

// ---------------------------------------------------------------------------------
// A school with its timetable, written to a file before the program starts, as a school
// saved in an earlier session: five days of six hours; every line of one session per hour.

struct LineaEscrita {
  const char *asig, *grup, *prof, *aula;
  std::vector<int> sitios;   // its sessions placed there, one hour each
  const char* elegido = "";  // the teacher chosen for a "*" line
};
struct FilaBolsa {
  const char *asig, *nivel, *curso;
  std::vector<std::pair<const char*, int>> profesores;
};

bool EscribeEscuela(const std::filesystem::path& archivo,
                    std::initializer_list<const char*> nombres,
                    std::initializer_list<const char*> grupos,
                    std::initializer_list<const char*> profesores,
                    std::initializer_list<const char*> aulas,
                    const std::vector<LineaEscrita>& lineas,
                    const std::vector<FilaBolsa>& bolsas = {}) {
  if (ReservaModelo() != 1) return false;
  struct Libera {
    ~Libera() { LiberaModelo(); }
  } libera;
  NumDias = 5;
  NumHoras = 6;
  UsarProfIndet = bolsas.empty() ? 0 : 1;
  auto entidad = [](TEntidad* t, int32_t& n, const char* abrev) {
    const int32_t i = n++;
    t[i].id = i;
    t[i].N = i + 1;
    plat::setField(t[i].ABREV, abrev);
    if (t != Grupos) plat::setField(t[i].NOMBRE, abrev);
    std::fill(std::begin(t[i].CuadroHorario), std::end(t[i].CuadroHorario), '.');
    return i;
  };
  for (const char* a : nombres) {
    const int32_t i = NumNomAsigs++;
    NomAsigs[i].id = i;
    NomAsigs[i].POND = 1;
    plat::setField(NomAsigs[i].ABREV, a);
    plat::setField(NomAsigs[i].NOMBRE, a);
  }
  // A group "3A" is of level ESO, course 3, group A.
  for (const char* g : grupos) {
    TEntidad& e = Grupos[entidad(Grupos, NumGrupos, g)];
    plat::setField(e.G.NIVEL, "ESO");
    plat::setField(e.G.CURSO, std::string(1, g[0]));
    plat::setField(e.G.GRUPO, std::string(1, g[1]));
  }
  for (const char* p : profesores) {
    TEntidad& e = Profesores[entidad(Profesores, NumProfesores, p)];
    e.MAXIMO = 6;
  }
  for (const char* a : aulas) entidad(Aulas, NumAulas, a);
  for (const LineaEscrita& x : lineas) {
    const int32_t i = NumLineasAsig++;
    TLineaAsig& l = LineasAsig[i];
    l.id = i;
    plat::setField(l.ASIG, x.asig);
    plat::setField(l.GRUP, x.grup);
    plat::setField(l.PROF, x.prof);
    plat::setField(l.AULA[0], x.aula);
    const std::string horas = std::to_string(x.sitios.empty() ? 1 : x.sitios.size());
    plat::setField(l.NHORAS, horas);
    plat::setField(l.SESI, std::string(x.sitios.empty() ? 1 : x.sitios.size(), '1'));
  }
  for (const FilaBolsa& b : bolsas) {
    const int32_t i = NumAsigProfs++;
    TAsigProf& r = AsigProfs[i];
    r.id = i;
    plat::setField(r.ASIG, b.asig);
    plat::setField(r.NIVEL, b.nivel);
    plat::setField(r.CURSO, b.curso);
    r.NomAsig = Ninguno;
    for (int32_t n = 0; n < NumNomAsigs; ++n)
      if (Texto(NomAsigs[n].ABREV) == QLatin1String(b.asig)) r.NomAsig = n;
    for (std::size_t k = 0; k < b.profesores.size(); ++k) {
      plat::setField(r.PR[k], b.profesores[k].first);
      r.Profesores[k] = Indice(Profesores, NumProfesores, QLatin1String(b.profesores[k].first));
      r.NGR[k] = static_cast<uint8_t>(b.profesores[k].second);
    }
  }
  IniciaSesiones(1);
  ClavesPendientes = true;
  PreguntarComprobar = false;
  if (Numerar() != 1 || Apila() != 1) return false;
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    std::vector<int> sitios = lineas[k].sitios;
    const int32_t elegido = Indice(Profesores, NumProfesores, QLatin1String(lineas[k].elegido));
    for (int i = 0; i <= UltimaSesion && !sitios.empty(); ++i) {
      if (Sesiones[i].Linea != static_cast<int32_t>(k) || Sesiones[i].Posicion >= 0) continue;
      if (elegido >= 0) Sesiones[i].ProfesorElegido = elegido;
      ColocaBloque(i, sitios.front());
      if (Sesiones[i].Posicion != sitios.front()) return false;
      RegistraProfesorElegido(i);
      sitios.erase(sitios.begin());
    }
    if (!sitios.empty()) return false;
  }
  if (!InformeConsistencia().empty()) return false;
  DatosCargados = true;
  SolucionEnMemoria = true;
  SolucionAlDia = 1;
  plat::setField(CabeceraDatos, EtiquetaDatos);
  PonAntesDeEscribirDatos({});
  return EscribeDatos(plat::pathTo1252(archivo).c_str()) == 1;
}

// A new record through the tab's navigator: its abbreviation, then its other fields.
void NuevaEntidad(TMarcoDatos* d, const char* navegador,
                  const std::vector<std::pair<const char*, QString>>& campos) {
  auto* nav = d->findChild<NavegadorDatos*>(QString::fromLatin1(navegador));
  QVERIFY(nav);
  Activa(nav);
  QTest::mouseClick(nav->Boton(BotonNav::Insertar), Qt::LeftButton);
  QApplication::processEvents();
  for (const auto& [edicion, texto] : campos) {
    auto* caja = d->findChild<QLineEdit*>(QString::fromLatin1(edicion));
    QVERIFY2(caja && caja->isEnabled(), edicion);
    EscribeEn(caja, texto);
  }
}

// The timetable's "Grupo" page showing the group, through its navigator.
bool MuestraGrupo(TMarcoSoluc* w, int32_t grupo) {
  ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
  auto mostrado = [w] {
    int dia = 0, media = 0, g = 0;
    w->Rejilla()->PonCelda(1, 1);
    return w->CeldaActual(dia, media, g) ? g : -1;
  };
  QWidget* nav = w->findChild<QWidget*>(QStringLiteral("wwDBNavigatorGrup"));
  if (!nav) return false;
  QToolButton* siguiente =
      nav->findChildren<QToolButton*>().value(3);  // first, ten back, prior, next
  for (int vuelta = 0; vuelta <= NumGrupos && mostrado() != grupo && siguiente; ++vuelta)
    QTest::mouseClick(siguiente, Qt::LeftButton);
  return mostrado() == grupo;
}

// The cell (column, row) of the shown timetable at the slot.
void CeldaDeSlot(int slot, int& col, int& fila) {
  col = slot / (2 * NumHoras) + 1;
  fila = slot % (2 * NumHoras) + 1;
}

void Salva(Programa& p, QStringList& textos) {
  RespondeSiempre respuestas;
  p.Orden("MSalvarDatos");
  textos << respuestas.Textos();
}

// "Generar > Reorganizar sistema".
void Reorganiza(Programa& p, QStringList& textos) {
  RespondeSiempre respuestas;
  p.Orden("MReorganizarSistema");
  textos << respuestas.Textos();
}

// "Reorganizar automáticamente" ticked or not, as the menu item leaves it.
void ReorganizacionAutomatica(Programa& p, bool marcada) {
  if (static_cast<bool>(ReorganizacionAuto) != marcada) p.Orden("MReorganizarAutomat");
  QCOMPARE(static_cast<bool>(ReorganizacionAuto), marcada);
}

}  // namespace

class LineasConSuHorarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A new school: names, teachers, groups and rooms typed, its lines typed with "&Insertar
  // línea", "Reorganizar automáticamente" off, every session placed by "Poner > Todas";
  // then MAT 1B's teacher typed from PR01 into PR03, who teaches nothing, and the school
  // saved: MAT 1B keeps its three sessions where they stood, and nothing is said.
  void escuelaNuevaConservaElHorarioDeUnaLineaEditada() {
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "nueva.dat";
    std::vector<int> sitios;
    {
      Programa p;
      TMarcoDatos* d = EscuelaNueva(p, 5, 6);
      QVERIFY(d);
      ReorganizacionAutomatica(p, false);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      const QStringList nombres = {QStringLiteral("MAT"), QStringLiteral("LEN")};
      for (int k = 0; k < nombres.size(); ++k) {
        if (k > 0) {
          QTest::keyClick(g, Qt::Key_Down);
          QApplication::processEvents();
        }
        const int fila = std::max(0, g->currentIndex().row());
        EscribeCelda(g, fila, "ABREV", nombres[k]);
        EscribeCelda(g, fila, "NOMBRE", nombres[k] + QStringLiteral(" nombre"));
      }
      ClicPestana(d->PageControl, d->TabProfes);
      for (const char* t : {"PR01", "PR02", "PR03"})
        NuevaEntidad(d, "wwDBNavigator1",
                     {{"wwDBEditAbrevProf", QString::fromLatin1(t)},
                      {"wwDBEditNomProf", QStringLiteral("Profe ") + QString::fromLatin1(t)}});
      ClicPestana(d->PageControl, d->TabGrupos);
      for (const char* t : {"1A", "1B"})
        NuevaEntidad(d, "wwDBNavigator2",
                     {{"wwDBEditAbrevGrup", QString::fromLatin1(t)},
                      {"wwDBEditNivelGrup", QStringLiteral("ESO")},
                      {"wwDBEditCursoGrup", QStringLiteral("1")},
                      {"wwDBEditGrupoGrup", QString::fromLatin1(t + 1)}});
      ClicPestana(d->PageControl, d->TabAulas);
      for (const char* t : {"A1", "A2"})
        NuevaEntidad(d, "wwDBNavigator3",
                     {{"wwDBEditAbrevAula", QString::fromLatin1(t)},
                      {"wwDBEditNomAula", QStringLiteral("Aula ") + QString::fromLatin1(t)}});
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      // The first line on the grid's empty row; every other one by "&Insertar línea".
      EscribeCelda(a, 0, "ASIG", QStringLiteral("MAT"));
      EscribeCelda(a, 0, "GRUP", QStringLiteral("1A"));
      EscribeCelda(a, 0, "PROF", QStringLiteral("PR02"));
      EscribeCelda(a, 0, "AULA0", QStringLiteral("A1"));
      EscribeCelda(a, 0, "NHORAS", QStringLiteral("3"));
      EscribeCelda(a, 0, "SESI", QStringLiteral("111"));
      NuevaLinea(p, d, QStringLiteral("MAT"), QStringLiteral("1B"), QStringLiteral("PR01"),
                 QStringLiteral("3"), QStringLiteral("111"));
      NuevaLinea(p, d, QStringLiteral("LEN"), QStringLiteral("1A"), QStringLiteral("PR01"),
                 QStringLiteral("2"), QStringLiteral("11"));
      NuevaLinea(p, d, QStringLiteral("LEN"), QStringLiteral("1B"), QStringLiteral("PR02"),
                 QStringLiteral("2"), QStringLiteral("11"));
      for (int f = 0; f < a->model()->rowCount(); ++f)
        if (Celda(a, f, "AULA0").trimmed().isEmpty())
          EscribeCelda(a, f, "AULA0", QStringLiteral("A2"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY2(HayErrores == 0, qPrintable(Errores()));

      QStringList textos;
      QVERIFY2(GeneraTodas(p, &textos), qPrintable(textos.join(QLatin1Char('|')) + Errores()));
      const int32_t mat1b =
          LineaDe(QStringLiteral("MAT"), QStringLiteral("1B"), QStringLiteral("PR01"));
      QVERIFY(mat1b >= 0);
      sitios = Sitios(mat1b);
      QCOMPARE(static_cast<int>(sitios.size()), 3);

      d = p.Datos();
      ClicPestana(d->PageControl, d->TabAsig);
      a = d->DBGridAsig;
      EscribeCelda(a, FilaDeLinea(a, mat1b), "PROF", QStringLiteral("PR03"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      textos.clear();
      Reorganiza(p, textos);
      {
        RespondeSiempre respuestas;
        EligeArchivo(archivo);
        p.Orden("MSalvarDatosComo");
        textos << respuestas.Textos();
      }
      QVERIFY(std::filesystem::exists(archivo));
      QCOMPARE(SolucionAlDia, 1);
      QVERIFY2(!Avisado(textos), qPrintable(textos.join(QLatin1Char('|'))));
      QCOMPARE(Sitios(mat1b), sitios);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const int32_t l = LineaDe(QStringLiteral("MAT"), QStringLiteral("1B"), QStringLiteral("PR03"));
    QVERIFY(l >= 0);
    QCOMPARE(Sitios(l), sitios);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // A school with its timetable: MAT 1A's line deleted in "Asignaturas" ("&Suprimir
  // línea"), then BYG 1A dragged in "Pr/Gr/As" from BG03's row to BG04's, who is free at
  // both its slots: it lands in MAT 1A's record, keeps both sessions, and the save says
  // nothing.
  void lineaArrastradaTrasUnaBorradaConservaSuHorario() {
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "escuela.dat";
    QVERIFY(EscribeEscuela(archivo, {"MAT", "LEN", "BYG"}, {"1A", "1B"},
                           {"MA01", "LE01", "BG03", "BG04"}, {"A1", "A2"},
                           {{"MAT", "1A", "MA01", "A1", {Slot(0, 0), Slot(1, 0)}},
                            {"LEN", "1B", "LE01", "A2", {Slot(0, 0), Slot(1, 0)}},
                            {"BYG", "1A", "BG03", "A1", {Slot(2, 0), Slot(3, 0)}}}));
    int32_t borrada = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      ReorganizacionAutomatica(p, true);
      borrada = LineaDe(QStringLiteral("MAT"), QStringLiteral("1A"), QStringLiteral("MA01"));
      QVERIFY(borrada >= 0);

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

      ClicPestana(d->PageControl, d->TabPGA);
      TPestanaPGA* t = d->PestanaPGA;
      QVERIFY(t);
      const TablaPGA& x = t->Tabla;
      QCOMPARE(x.EjeFilas, 'P');
      QCOMPARE(x.EjeColumnas, 'G');
      int r0 = 0, r1 = 0, c = 0;
      for (int k = 1; k <= x.Filas(); ++k) {
        if (x.Abrev('P', k) == "BG03") r0 = k;
        if (x.Abrev('P', k) == "BG04") r1 = k;
      }
      for (int k = 1; k <= x.Columnas(); ++k)
        if (x.Abrev('G', k) == "1A") c = k;
      QVERIFY(r0 > 0 && r1 > 0 && c > 0);
      QCOMPARE(x.TextoCelda(r0, c), std::string("BYG"));
      QTableView* v = t->OvcTablePGA;
      const QPoint desde = v->visualRect(v->model()->index(r0 - 1, c - 1)).center();
      const QPoint hasta = v->visualRect(v->model()->index(r1 - 1, c - 1)).center();
      Activa(v);
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, desde);
      QTest::mouseMove(v->viewport(), hasta);
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, hasta);
      QApplication::processEvents();
      const int32_t movida =
          LineaDe(QStringLiteral("BYG"), QStringLiteral("1A"), QStringLiteral("BG04"));
      QCOMPARE(movida, borrada);  // the first free record

      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QVERIFY2(!Avisado(textos), qPrintable(textos.join(QLatin1Char('|'))));
      QCOMPARE(Sitios(movida), (std::vector<int>{Slot(2, 0), Slot(3, 0)}));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Sitios(LineaDe(QStringLiteral("BYG"), QStringLiteral("1A"), QStringLiteral("BG04"))),
             (std::vector<int>{Slot(2, 0), Slot(3, 0)}));
    QCOMPARE(Sitios(LineaDe(QStringLiteral("LEN"), QStringLiteral("1B"), QStringLiteral("LE01"))),
             (std::vector<int>{Slot(0, 0), Slot(1, 0)}));
    QCOMPARE(LineaDe(QStringLiteral("MAT"), QStringLiteral("1A"), QStringLiteral("MA01")), -1);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // ESO 3's English pool: IG03 two groups (3A and 3D, both placed with him), IG04 one (3B).
  // ING 3A cut from its group's timetable ("&Cortar (Quitar)": unplaced, IG03 still chosen);
  // IG03's count typed from 2 into 1 and IG04's from 1 into 2; "Poner > Sesiones no
  // colocadas" opened and left with Salir; saved. ING 3A loses IG03, ING 3D keeps him and its
  // slot. Then, with the session held, pasted back onto Thursday 1 ("&Pegar (Poner)"): the
  // report says IG03 has no group left and IG04 is chosen; a later edit of another line and a
  // save leave ING 3D where it was.
  void cuentaBajadaYVentanaDeGenerarAbierta_data() {
    QTest::addColumn<bool>("pegada");
    QTest::newRow("salvada") << false;
    QTest::newRow("pegada a mano") << true;
  }
  void cuentaBajadaYVentanaDeGenerarAbierta() {
    QFETCH(bool, pegada);
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "escuela.dat";
    QVERIFY(EscribeEscuela(archivo, {"ING", "BYG"}, {"3A", "3B", "3D"}, {"IG03", "IG04", "BG01"},
                           {"A1", "A2", "A3"},
                           {{"ING", "3A", "*", "A1", {Slot(0, 0)}, "IG03"},
                            {"ING", "3D", "*", "A2", {Slot(1, 0)}, "IG03"},
                            {"ING", "3B", "*", "A3", {Slot(0, 0)}, "IG04"},
                            {"BYG", "3A", "BG01", "A1", {Slot(2, 0)}}},
                           {{"ING", "ESO", "3", {{"IG03", 2}, {"IG04", 1}}}}));
    int32_t ig03 = -1, ig04 = -1, ing3a = -1, ing3d = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      // Pasted by hand before any rebuild, the session still names IG03.
      ReorganizacionAutomatica(p, !pegada);
      ig03 = Indice(Profesores, NumProfesores, QStringLiteral("IG03"));
      ig04 = Indice(Profesores, NumProfesores, QStringLiteral("IG04"));
      ing3a = LineaDe(QStringLiteral("ING"), QStringLiteral("3A"), QStringLiteral("*"));
      ing3d = LineaDe(QStringLiteral("ING"), QStringLiteral("3D"), QStringLiteral("*"));
      QVERIFY(ig03 >= 0 && ig04 >= 0 && ing3a >= 0 && ing3d >= 0);
      QCOMPARE(Sitios(ing3a), std::vector<int>{Slot(0, 0)});
      QCOMPARE(Elegido(ing3d), ig03);

      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      QVERIFY(MuestraGrupo(w, LineasAsig[ing3a].Grupo));
      int col = 0, fila = 0;
      CeldaDeSlot(Slot(0, 0), col, fila);
      PulsaCelda(w->Rejilla(), col, fila);
      QTest::keyClick(w->Rejilla(), Qt::Key_X, Qt::ControlModifier);  // "&Cortar (Quitar)"
      QVERIFY(Sitios(ing3a).empty());
      QCOMPARE(Elegido(ing3a), ig03);

      ClicPestana(d->PageControl, d->TabAsigProf);
      RejillaDatos* g = d->DBGridAsigDeProf;
      QCOMPARE(Celda(g, 0, "PR1").trimmed(), QStringLiteral("IG03"));
      EscribeCelda(g, 0, "NGR1", QStringLiteral("1"));
      EscribeCelda(g, 0, "NGR2", QStringLiteral("2"));
      QStringList textos;
      {
        RespondeSiempre respuestas;
        ClicPestana(d->PageControl, d->TabNomAsg);
        textos << respuestas.Textos();
      }
      QCOMPARE(HayErrores, 0);
      // The generation window opened and left without a run: it reads the tables again.
      AlAbrirse<TFormGenerar>(
          [](TFormGenerar* f) { QTest::mouseClick(f->BSalir, Qt::LeftButton); });
      p.Orden("MPonerNoColocadas");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));

      if (pegada) {
        // The held session pasted onto Thursday 1 of 3A: IG03 is refused, IG04 chosen.
        QStringList lineas;
        AlAbrirse<TFormInforme>([&lineas](TFormInforme* f) {
          for (QListWidget* l : f->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) lineas << l->item(i)->text();
          QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BPoner")), Qt::LeftButton);
        });
        QVERIFY(MuestraGrupo(w, LineasAsig[ing3a].Grupo));
        CeldaDeSlot(Slot(3, 0), col, fila);
        PulsaCelda(w->Rejilla(), col, fila);
        QTest::keyClick(w->Rejilla(), Qt::Key_V, Qt::ControlModifier);  // "&Pegar (Poner)"
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        QVERIFY2(lineas.contains(QStringLiteral(
                     "El profesor IG03 ya tiene todos sus grupos de ING: se elige otro.")),
                 qPrintable(lineas.join(QLatin1Char('|'))));
        QCOMPARE(Sitios(ing3a), std::vector<int>{Slot(3, 0)});
        QCOMPARE(Elegido(ing3a), ig04);
        Reorganiza(p, textos);
      }
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QVERIFY2(!Avisado(textos), qPrintable(textos.join(QLatin1Char('|'))));
      QCOMPARE(Sitios(ing3d), std::vector<int>{Slot(1, 0)});
      QCOMPARE(Elegido(ing3d), ig03);
      QVERIFY(Elegido(ing3a) != ig03);

      // Another line edited ("Nº Alum" of BYG 3A) and the school saved again.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      const int32_t byg =
          LineaDe(QStringLiteral("BYG"), QStringLiteral("3A"), QStringLiteral("BG01"));
      EscribeCelda(a, FilaDeLinea(a, byg), "NALUM", QStringLiteral("25"));
      textos.clear();
      {
        RespondeSiempre respuestas;
        ClicPestana(d->PageControl, d->TabNomAsg);
        textos << respuestas.Textos();
      }
      if (pegada) Reorganiza(p, textos);
      Salva(p, textos);
      QCOMPARE(SolucionAlDia, 1);
      QVERIFY2(!Avisado(textos), qPrintable(textos.join(QLatin1Char('|'))));
      QCOMPARE(Sitios(ing3d), std::vector<int>{Slot(1, 0)});
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const int32_t a = LineaDe(QStringLiteral("ING"), QStringLiteral("3A"), QStringLiteral("*"));
    const int32_t b = LineaDe(QStringLiteral("ING"), QStringLiteral("3D"), QStringLiteral("*"));
    QCOMPARE(Sitios(b), std::vector<int>{Slot(1, 0)});
    QCOMPARE(Elegido(b), ig03);
    QVERIFY(Elegido(a) != ig03);
    QCOMPARE(Sitios(a), pegada ? std::vector<int>{Slot(3, 0)} : std::vector<int>{});
    if (pegada) QCOMPARE(Elegido(a), ig04);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }
};

ESCENARIO_MAIN(LineasConSuHorarioTest)
#include "LineasConSuHorarioTest.moc"
