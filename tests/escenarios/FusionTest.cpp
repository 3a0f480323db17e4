// Two schools merged through the "Combinar horarios" wizard of the assembled program: the
// merged school has more hours than the cell layouts showed, and every layout shows them
// all afterwards; the merged school saved and read back keeps its hours and timetable.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "editing/Edicion.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Consistencia.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"
#include "solution/LineasCelda.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/EscuelaDosPiezas.h"
#include "support/EscuelaSeisProfesores.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The blocks (each ring once) of the open (or just read) school that stand nowhere.
int BloquesSinColocar() {
  std::vector<char> visto(static_cast<std::size_t>(std::max(UltimaSesion + 1, 0)), 0);
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i) {
    if (visto[static_cast<std::size_t>(i)] || !TieneLineaReal(Sesiones[i])) continue;
    bool puesta = false;
    RecorreAnillo(i, [&](int j) {
      if (j > UltimaSesion) return false;
      visto[static_cast<std::size_t>(j)] = 1;
      puesta = puesta || Sesiones[j].Posicion >= 0;
      return true;
    });
    n += puesta ? 0 : 1;
  }
  return n;
}

// "Combinar horarios" from the start menu (or the command given) with the two files and
// the second one's start typed into its box: the combined day's last hour the wizard shows
// goes to *final, the texts of the message boxes meanwhile (answered Yes or OK) to *avisos.
// Whether the merge was made.
bool Combina(Programa& p, const fs::path& primera, const fs::path& segunda, int comienzo2,
             QString* final, QStringList* avisos,
             const char* orden = "MAsistenteCombinarHorarios1") {
  const RespondeSiempre respuestas;
  bool aceptado = false;
  AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
    EligeArchivo(primera);
    QTest::mouseClick(w->BHorario1, Qt::LeftButton);
    EligeArchivo(segunda);
    QTest::mouseClick(w->BHorario2, Qt::LeftButton);
    if (w->LHorario11->text().isEmpty() || w->LHorario12->text().isEmpty()) return;
    QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
    if (comienzo2 > 0) {
      QTest::mouseClick(w->EdCom2, Qt::LeftButton);
      w->EdCom2->selectAll();
      QTest::keyClicks(w->EdCom2, QString::number(comienzo2));
    }
    if (final) *final = w->LFinHor->text();
    QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
    aceptado = w->Tag == 1;
  });
  p.Orden(orden);
  const bool hecho = Espera([] { return !QApplication::activeModalWidget(); }, 20000) && aceptado;
  if (avisos) *avisos = respuestas.Textos();
  return hecho;
}

// The example school copied into the folder under this name with a timetable generated
// and saved, its settings file left out (a school that never had one of its own).
fs::path EscuelaConHorario(const Carpeta& carpeta, const std::string& nombre) {
  const fs::path archivo = carpeta.Copia("examples/escuela.dat", nombre);
  {
    Programa p;
    if (!AbreConHorario(p, archivo, true) || !GuardaYCierra(p)) return {};
  }
  fs::path ajustes = archivo;
  fs::remove(ajustes.replace_extension(".CFG"));
  return archivo;
}

// The cell layouts whose rows are lower than the sessions one cell of their view holds
// (layout, lines, lines needed), and in *mayor the most any view needs.
QStringList LineasQueFaltan(int* mayor) {
  QStringList r;
  *mayor = 0;
  for (int i = 0; i < NumConfigCeldas; ++i) {
    const TEntidad* tabla = i == ConfigGrupo || i == ConfigGrupos  ? Grupos
                            : i == ConfigProf || i == ConfigProfes ? Profesores
                                                                   : Aulas;
    const TConfigCelda& c = ConfigCeldas[i];
    const int necesarias = std::min(LineasNecesarias(tabla, c.AcumularGrupos != 0), 10);
    *mayor = std::max(*mayor, necesarias);
    if (c.NumLineas < necesarias)
      r << QStringLiteral("%1: %2 < %3").arg(i).arg(c.NumLineas).arg(necesarias);
  }
  return r;
}

// The teacher-subject rows of the open (or just read) school: "subject level course" and
// the groups its teachers give, teacher by teacher.
QStringList FilasAsigProf() {
  QStringList r;
  for (int i = 0; i < NumAsigProfs; ++i) {
    const TAsigProf& ap = AsigProfs[i];
    if (ap.id == Ninguno) continue;
    QStringList profesores;
    for (int k = 0; k < 10; ++k)
      if (ap.PR[k][0])
        profesores << QString::fromLatin1(plat::fieldString(ap.PR[k])) + QLatin1Char('=') +
                          QString::number(static_cast<int8_t>(ap.NGR[k]));
    profesores.sort();
    r << QString::fromLatin1(plat::fieldString(ap.ASIG) + " " + plat::fieldString(ap.NIVEL) + " " +
                             plat::fieldString(ap.CURSO)) +
             QStringLiteral(": ") + profesores.join(QLatin1Char(' '));
  }
  r.sort();
  return r;
}

const QString kAvisoLimites = QString::fromLatin1(
    "En el horario combinado estos profesores pasan de su M\xE1x h/d\xED"
    "a");

// The teachers of the open (or just read) school past their limits, each as "ABREV" and
// the days (0-based) on which the half-hours he is busy run past his Máx h/día, and whether
// his class hours exceed what his days admit; counted here from the sessions, in table
// order. A half-hour he teaches two groups at once is one half-hour of his day; *compartidos
// gets the days on which counting each group's session apart would put him past it.
struct Excedido {
  QString abrev;
  QList<int> dias;
  bool semana = false;
};
QList<Excedido> Excedidos(QStringList* compartidos = nullptr) {
  QList<Excedido> r;
  const int medias = NumHoras * 2;
  for (int t = 0; t < NumProfesores; ++t) {
    const TEntidad& e = Profesores[t];
    if (e.id == Ninguno || e.MAXIMO <= 0) continue;
    QSet<int> ocupadas;
    std::vector<int> porSesion(static_cast<std::size_t>(NumDias), 0);
    for (int s = 0; s <= UltimaSesion; ++s) {
      const TSesion& x = Sesiones[s];
      int32_t quien = Ninguno;
      for (int32_t c : {x.ProfesorReasignado, x.Profesor, x.ProfesorElegido})
        if (quien == Ninguno && c >= 0 && c < MaxProfesores) quien = c;
      if (x.Posicion < 0 || x.TIPO == 'G' || quien != t) continue;
      for (int k = 0; k < x.Longitud; ++k) ocupadas.insert(x.Posicion + k);
      porSesion[static_cast<std::size_t>(x.Posicion / medias)] += x.Longitud;
    }
    std::vector<int> porDia(static_cast<std::size_t>(NumDias), 0);
    for (int c : ocupadas) ++porDia[static_cast<std::size_t>(c / medias)];
    Excedido x;
    x.abrev = QString::fromLatin1(plat::fieldString(e.ABREV));
    for (int d = 0; d < NumDias; ++d) {
      if (porDia[static_cast<std::size_t>(d)] > 2 * e.MAXIMO)
        x.dias << d;
      else if (compartidos && porSesion[static_cast<std::size_t>(d)] > 2 * e.MAXIMO)
        *compartidos << x.abrev + QLatin1Char('/') + QString::number(d);
    }
    int admitidas = 0;
    for (int d = 0; d < NumDias; ++d) {
      int abiertas = 0;
      for (int c = d * medias; c < (d + 1) * medias; ++c)
        abiertas += QByteArrayLiteral(".poad123456789").contains(e.CuadroHorario[c]) ? 1 : 0;
      admitidas += std::min(abiertas, 2 * e.MAXIMO);
    }
    x.semana = HorasClaseProfesor(t) > admitidas;
    if (!x.dias.isEmpty() || x.semana) r << x;
  }
  return r;
}

}  // namespace

class FusionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laFusionMuestraTodasLasHoras() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    Programa p;
    QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
    // The layouts as the user left them for a day of six hours.
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = 6;
      c.NumLineas = 2;
    }

    bool aceptado = false;
    AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
      EligeArchivo(primera);
      QTest::mouseClick(w->BHorario1, Qt::LeftButton);
      EligeArchivo(escuela);
      QTest::mouseClick(w->BHorario2, Qt::LeftButton);
      if (w->LHorario11->text().isEmpty() || w->LHorario12->text().isEmpty()) return;
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      aceptado = w->Tag == 1;
    });
    p.Orden("MAsistenteCombinarHorarios1");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY(aceptado);

    QCOMPARE(NumHoras, 12);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    for (const TConfigCelda& c : ConfigCeldas) {
      QCOMPARE(c.PrimeraHora, 1);
      QCOMPARE(c.UltimaHora, 12);
      QCOMPARE(c.NumLineas, 1);
    }
    // The solution window shows the twelve hours of the merged day.
    QVERIFY(ListaMarcoSoluc[0]);
    QVERIFY(ListaMarcoSoluc[0]->Estado().Config);
    QCOMPARE(ListaMarcoSoluc[0]->Estado().Config->UltimaHora, 12);
    int colocadas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++colocadas;
    QVERIFY(colocadas >= 2);

    EligeArchivo(combinada);
    p.Orden("MSalvarDatosComo");
    QVERIFY(fs::exists(combinada));
    QVERIFY(!DatosModificados);
    SolucionModificada = false;
    QVERIFY(p.Cierra());

    Modelo m(combinada);
    QVERIFY(m.Leido());
    QCOMPARE(NumHoras, 12);
    int leidas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++leidas;
    QCOMPARE(leidas, colocadas);
  }

  // Two schools of six hours, the second typed to start at hour 18: the wizard's combined
  // day ends at hour 20, as the merged school does; the box that closes the merge tells as
  // many blocks left unplaced as the saved school has beyond those its files left so.
  void laFusionDiceLoQueHace() {
    Carpeta carpeta;
    const fs::path escuela = EscuelaConHorario(carpeta, "escuela.dat");
    QVERIFY(!escuela.empty());
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    QString final;
    QStringList avisos;
    int horas = 0;
    {
      Programa p;
      QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
      QVERIFY(Combina(p, primera, escuela, 18, &final, &avisos));
      horas = NumHoras;
      EligeArchivo(combinada);
      p.Orden("MSalvarDatosComo");
      QVERIFY(fs::exists(combinada));
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    const QString sufijo = QStringLiteral(
        " bloques de sesiones no caben en el horario combinado y quedan sin colocar.");
    QCOMPARE(avisos.size(), 1);
    const QString aviso = avisos.constFirst();
    QVERIFY2(aviso.endsWith(sufijo), qPrintable(aviso));
    bool numero = false;
    const int dichos = aviso.left(aviso.size() - sufijo.size()).toInt(&numero);
    QVERIFY(numero);
    int despues = 0, antes = 0;
    {
      Modelo m(combinada);
      QVERIFY(m.Leido());
      QCOMPARE(NumHoras, 20);
      despues = BloquesSinColocar();
    }
    {
      Modelo m(escuela);
      QVERIFY(m.Leido());
      antes = BloquesSinColocar();
    }
    QVERIFY(despues - antes > 100);  // half the second school's day lies past hour 20
    QCOMPARE(dichos, despues - antes);
    QCOMPARE(final, QStringLiteral("20"));
    QCOMPARE(horas, 20);
  }

  // Two copies of a school with its timetable, the second typed to start at hour 7: the
  // merged school passes the data check when it is saved, with one "Asig. de prof." row
  // for each subject, level and course, whose teachers give the groups of both copies.
  // Every view's rows are as tall as the sessions one of its cells holds (two sessions of
  // a room at one hour both show), right after the merge and after the saved school is
  // opened again.
  void dosCopiasPasanLaComprobacionYMuestranCadaSesion() {
    Carpeta carpeta;
    const fs::path escuela = EscuelaConHorario(carpeta, "escuela.dat");
    QVERIFY(!escuela.empty());
    const fs::path copia = carpeta.Ruta() / "copia.dat";
    fs::copy_file(escuela, copia);
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    QStringList filas;
    {
      Modelo m(escuela);
      QVERIFY(m.Leido());
      filas = FilasAsigProf();
    }
    QVERIFY(!filas.empty());
    QStringList avisos;
    QString errores;
    int mayor = 0, mayorLeida = 0;
    QStringList faltan, faltanLeida;
    {
      Programa p;
      QVERIFY(Combina(p, escuela, copia, 7, nullptr, &avisos));
      QCOMPARE(NumHoras, 12);
      faltan = LineasQueFaltan(&mayor);
      EligeArchivo(combinada);
      p.Orden("MSalvarDatosComo");
      QVERIFY(fs::exists(combinada));
      errores = Errores();
      SolucionModificada = false;
      DatosModificados = false;
      QVERIFY(p.Abre(combinada));
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      faltanLeida = LineasQueFaltan(&mayorLeida);
      QVERIFY(p.Cierra());
    }
    // The one box is the one about the teachers' limits (the copies double each day).
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.constFirst().startsWith(kAvisoLimites), qPrintable(avisos.constFirst()));
    QVERIFY2(!errores.contains(QStringLiteral("Suma de grupos")), qPrintable(errores));
    QVERIFY2(mayor >= 2, "no cell of the merged school holds two sessions");
    QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(QStringLiteral(", "))));
    QCOMPARE(mayorLeida, mayor);
    QVERIFY2(faltanLeida.isEmpty(), qPrintable(faltanLeida.join(QStringLiteral(", "))));
    // Each row once, each teacher with the groups of both copies.
    QStringList dobles;
    for (const QString& fila : filas) {
      QStringList d;
      for (const QString& pr :
           fila.section(QStringLiteral(": "), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        d << pr.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                 QString::number(2 * pr.section(QLatin1Char('='), 1).toInt());
      dobles << fila.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ") +
                    d.join(QLatin1Char(' '));
    }
    Modelo m(combinada);
    QVERIFY(m.Leido());
    QCOMPARE(FilasAsigProf(), dobles);
  }

  // Two schools whose ING ESO 1 rows of "Asig. de prof." name six teachers each, of their
  // own, merged through the wizard with the second starting at hour 7: the joined row
  // holds ten, and the merge says so in its one box, naming the row and the two teachers
  // left out. The merged school, saved and read back, holds every session of both at its
  // hour with the teacher who gave it, the MAT row with its four teachers and the ING row
  // with the first ten; the errors list shows the short row and nothing else of the rows.
  // Neither school's file changed.
  void unaFilaSinSitioParaTodosLosProfesoresLoDice() {
    Carpeta carpeta;
    const fs::path manana = carpeta.Ruta() / "manana.dat";
    const fs::path tarde = carpeta.Ruta() / "tarde.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    QStringList avisos;
    QString errores;
    std::vector<uint8_t> antes[2];
    {
      Programa p;
      QVERIFY(testing_support::EscribeEscuelaSeisProfesores(manana, 'A'));
      QVERIFY(testing_support::EscribeEscuelaSeisProfesores(tarde, 'B'));
      QVERIFY(plat::readWholeFile(manana, antes[0]));
      QVERIFY(plat::readWholeFile(tarde, antes[1]));
      QVERIFY(Combina(p, manana, tarde, 7, nullptr, &avisos));
      QCOMPARE(NumHoras, 12);
      EligeArchivo(combinada);
      p.Orden("MSalvarDatosComo");
      QVERIFY(fs::exists(combinada));
      errores = Errores();
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.constFirst().contains(QStringLiteral("diez profesores")),
             qPrintable(avisos.constFirst()));
    QVERIFY2(avisos.constFirst().contains(QStringLiteral("\nING ESO 1: PB5, PB6")),
             qPrintable(avisos.constFirst()));
    QCOMPARE(errores.count(QStringLiteral("Suma de grupos")), 1);
    QVERIFY2(errores.contains(QStringLiteral("puestos: 10; en asignaturas:12")),
             qPrintable(errores));

    std::vector<uint8_t> despues[2];
    QVERIFY(plat::readWholeFile(manana, despues[0]));
    QVERIFY(plat::readWholeFile(tarde, despues[1]));
    QVERIFY(despues[0] == antes[0]);
    QVERIFY(despues[1] == antes[1]);

    Modelo m(combinada);
    QVERIFY(m.Leido());
    QCOMPARE(FilasAsigProf(),
             QStringList({QStringLiteral("ING ESO 1: PA1=1 PA2=1 PA3=1 PA4=1 PA5=1 PA6=1 PB1=1 "
                                         "PB2=1 PB3=1 PB4=1"),
                          QStringLiteral("MAT ESO 1: MA1=3 MA2=3 MB1=3 MB2=3")}));
    // Each session by its line, hour and teacher: "ING 1B5 7 PB5" is group 1B5's ING at
    // hour 7 of Monday given by PB5.
    QStringList sesiones, esperadas;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (!TieneLineaReal(s)) continue;
      const TLineaAsig& l = LineasAsig[s.Linea];
      const int32_t profesor =
          EsIndiceValido(s.ProfesorElegido, MaxProfesores) ? s.ProfesorElegido : s.Profesor;
      sesiones << QString::fromLatin1(plat::fieldString(l.ASIG) + " " + plat::fieldString(l.GRUP)) +
                      QStringLiteral(" %1 %2 ")
                          .arg(s.Posicion / (2 * NumHoras))
                          .arg(s.Posicion < 0 ? -1 : s.Posicion % (2 * NumHoras) / 2 + 1) +
                      (EsIndiceValido(profesor, MaxProfesores)
                           ? QString::fromLatin1(plat::fieldString(Profesores[profesor].ABREV))
                           : QStringLiteral("-"));
    }
    for (const char letra : {'A', 'B'})
      for (int g = 0; g < 6; ++g) {
        const QString grupo = QStringLiteral("1%1%2").arg(QLatin1Char(letra)).arg(g + 1);
        const int hora = g + 1 + (letra == 'B' ? 6 : 0);
        esperadas << QStringLiteral("ING %1 0 %2 P%3%4")
                         .arg(grupo)
                         .arg(hora)
                         .arg(QLatin1Char(letra))
                         .arg(g + 1)
                  << QStringLiteral("MAT %1 1 %2 M%3%4")
                         .arg(grupo)
                         .arg(hora)
                         .arg(QLatin1Char(letra))
                         .arg(g / 3 + 1);
      }
    sesiones.sort();
    esperadas.sort();
    QCOMPARE(sesiones, esperadas);
  }

  // After a merged school (its cell layouts one line high), a school opened without a
  // settings file of its own shows every session of its cells: the all-groups timetable
  // draws a group's two sessions of one hour one under the other, inside the cell. Saved,
  // its settings file keeps rows that tall.
  void escuelaSinAjustesPropiosMuestraTodasSusSesiones() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "origen.dat");
    const fs::path otra = EscuelaConHorario(carpeta, "escuela.dat");
    QVERIFY(!otra.empty());
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    QVERIFY(!fs::exists(carpeta.Ruta() / "escuela.CFG"));
    int necesarias = 0;
    {
      Programa p;
      QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
      QVERIFY(Combina(p, primera, escuela, 15, nullptr, nullptr));
      QCOMPARE(NumHoras, 20);
      EligeArchivo(combinada);
      p.Orden("MSalvarDatosComo");
      SolucionModificada = false;

      QVERIFY(p.Abre(otra));
      TMainForm& m = p.Principal();
      QVERIFY(Espera([&m] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      ClicPestana(w->PageControl(), w->PageControl()->widget(4));  // "Grupos"
      QCOMPARE(w->Vista(), 5);
      TRejillaHorario* g = w->Rejilla();
      // A group with two sessions that start in one hour.
      const auto& filas = w->Estado().EntidadesVista;
      int fila = 0, col = 0;
      for (int r = 0; r < static_cast<int>(filas.size()) && !fila; ++r)
        for (int dia = 0; dia < NumDias && !fila; ++dia)
          for (int h = 0; h < NumHoras && !fila; ++h) {
            int n = 0;
            for (int s = 0; s <= UltimaSesion; ++s)
              n += TieneLineaReal(Sesiones[s]) && GrupoEfectivo(s) == filas[r] &&
                   Sesiones[s].Posicion == (dia * NumHoras + h) * 2;
            if (n >= 2) fila = r + 1, col = dia * NumHoras + h + 1, necesarias = n;
          }
      QVERIFY(fila && col);
      g->PonCelda(col, fila);  // brought into sight
      QApplication::processEvents();
      // The cell as the screen shows it: its second line of sessions lies inside it and
      // shows a session's element (not the bare cell colour).
      const TRect r = g->Geometria().RectCelda(col, fila);
      const int alto = w->Estado().Config->AltoLinea;
      QVERIFY2(r.height() >= 2 * alto, qPrintable(QString::number(r.height())));
      const QPoint esquina = g->viewport()->mapTo(&m, QPoint(r.left, r.top + alto));
      const QImage segunda =
          m.screen()
              ->grabWindow(m.winId(), esquina.x() + 20, esquina.y(), r.width() - 22, alto)
              .toImage();
      QSet<QRgb> colores;
      for (int y = 0; y < segunda.height(); ++y)
        for (int x = 0; x < segunda.width(); ++x) colores.insert(segunda.pixel(x, y));
      QVERIFY2(colores.size() > 2, qPrintable(QString::number(colores.size())));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(otra);
    QVERIFY(m.Leido());
    QVERIFY(fs::exists(carpeta.Ruta() / "escuela.CFG"));
    QVERIFY(ConfigCeldas[ConfigGrupos].NumLineas >= necesarias);
  }

  // A school with a timetable given a line that makes 1A's week too short, then "Combinar
  // horarios" from its own menu: "Sí" to saving it, and the merge of two other files. The
  // timetable of the school left waits for the error to be mended: nothing is rebuilt, no
  // session is said to be taken out, and the school saved keeps every session where it was.
  void combinarConErroresNoRehaceElHorario() {
    Carpeta carpeta;
    const fs::path escuela = EscuelaConHorario(carpeta, "escuela.dat");
    QVERIFY(!escuela.empty());
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path copia = carpeta.Ruta() / "copia.dat";
    fs::copy_file(escuela, copia);
    std::vector<int32_t> antes;
    {
      Modelo m(escuela);
      QVERIFY(m.Leido());
      for (int i = 0; i <= UltimaSesion; ++i)
        if (TieneLineaReal(Sesiones[i])) antes.push_back(Sesiones[i].Posicion);
    }
    QStringList avisos;
    {
      Programa p;
      QVERIFY(testing_support::EscribeEscuelaDosPiezas(primera));
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      const AsigYProf de1A = PrimeraLineaDe(QStringLiteral("1A"));
      QVERIFY(!de1A.asig.isEmpty());
      ClicPestana(d->PageControl, d->TabAsig);
      NuevaLinea(p, d, de1A.asig, QStringLiteral("1A"), de1A.prof, QStringLiteral("1"),
                 QStringLiteral("1"));
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY2(Errores().contains(QStringLiteral("de las que admite la semana de 1A")),
               qPrintable(Errores()));
      QVERIFY(Combina(p, primera, copia, 0, nullptr, &avisos, "MAsistenteCombinarHorarios2"));
      SolucionModificada = false;
      DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    for (const QString& a : avisos)
      QVERIFY2(!a.startsWith(QStringLiteral("Se han quitado")), qPrintable(a));
    Modelo m(escuela);
    QVERIFY(m.Leido());
    std::vector<int32_t> despues;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (TieneLineaReal(Sesiones[i])) despues.push_back(Sesiones[i].Posicion);
    // Each session where it stood (the file may hold them in another order).
    std::sort(antes.begin(), antes.end());
    std::sort(despues.begin(), despues.end());
    QCOMPARE(despues, antes);
  }

  // Two copies of a generated school, the second from hour 7: every teacher now gives his
  // classes twice a day. The merge says so in one box whose list (it scrolls) names every
  // one of them, teacher by teacher, with the days past his Máx h/día and the class hours
  // his days cannot hold; the teachers and days it names are those the saved school shows,
  // counted afresh from its sessions, a session he gives two groups at once counted once.
  // Saved, the data check lists the teachers whose lines exceed what their days admit.
  void laFusionDiceQueProfesoresPasanDeSusLimites() {
    Carpeta carpeta;
    const fs::path escuela = EscuelaConHorario(carpeta, "escuela.dat");
    QVERIFY(!escuela.empty());
    const fs::path copia = carpeta.Ruta() / "copia.dat";
    fs::copy_file(escuela, copia);
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    QStringList avisos;
    QString errores, alCombinar, alAbrir;
    QStringList dias;
    {
      Programa p;
      QVERIFY(Combina(p, escuela, copia, 7, nullptr, &avisos));
      // The list is there at once, no tab clicked.
      QApplication::processEvents();
      alCombinar = Errores();
      for (int d = 0; d < NumDias; ++d)
        dias << QString::fromLatin1(plat::fieldString(NombresDias[d]));
      EligeArchivo(combinada);
      p.Orden("MSalvarDatosComo");
      QVERIFY(fs::exists(combinada));
      errores = Errores();
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    {
      // The merged school opened from its own file lists the same.
      Programa p;
      QVERIFY(p.Abre(combinada));
      QApplication::processEvents();
      alAbrir = Errores();
      QVERIFY(p.Cierra());
    }
    QCOMPARE(avisos.size(), 1);
    const QString aviso = avisos.constFirst();
    QVERIFY2(aviso.startsWith(kAvisoLimites), qPrintable(aviso));
    QStringList nombradas = aviso.split(QLatin1Char('\n'));
    nombradas.removeFirst();
    QVERIFY(!nombradas.isEmpty());
    Modelo m(combinada);
    QVERIFY(m.Leido());
    QStringList compartidos;
    const QList<Excedido> excedidos = Excedidos(&compartidos);
    // Every one of them is named, in table order, with his days, and nobody else.
    QCOMPARE(nombradas.size(), excedidos.size());
    QVERIFY(excedidos.size() > 15);
    int semana = 0;
    for (int k = 0; k < excedidos.size(); ++k) {
      const Excedido& x = excedidos[k];
      const QString& linea = nombradas[k];
      QVERIFY2(linea.startsWith(x.abrev + QLatin1Char(':')), qPrintable(linea + u'/' + x.abrev));
      QStringList nombres;
      for (int d : x.dias) nombres << dias[d];
      QCOMPARE(linea.contains(QStringLiteral(" h los d")), !x.dias.isEmpty());
      const QString partes =
          QStringLiteral(u" h los d\u00EDas: ") + nombres.join(QStringLiteral(", "));
      if (!x.dias.isEmpty())
        QVERIFY2(linea.section(QLatin1Char(';'), 0, 0).endsWith(partes), qPrintable(linea));
      QCOMPARE(linea.contains(QStringLiteral("de clase, sus d")), x.semana);
      semana += x.semana ? 1 : 0;
    }
    QVERIFY(semana > 0);
    // A session shared by two groups is one class of its teacher: the days that only a
    // count of each group's session apart would put past the limit exist, and are not named.
    QVERIFY(!compartidos.isEmpty());
    for (const QString& c : compartidos) {
      const QString abrev = c.section(QLatin1Char('/'), 0, 0);
      const QString dia = dias[c.section(QLatin1Char('/'), 1).toInt()];
      for (const QString& linea : nombradas)
        if (linea.startsWith(abrev + QLatin1Char(':')))
          QVERIFY2(!linea.section(QLatin1Char(';'), 0, 0).contains(dia), qPrintable(linea));
    }
    for (const Excedido& x : excedidos)
      if (x.semana)
        for (const QString& lista : {errores, alCombinar, alAbrir})
          QVERIFY2(lista.contains(QString::fromLatin1("admiten los d\xED"
                                                      "as de %1 (")
                                      .arg(x.abrev)),
                   qPrintable(x.abrev + u'/' + lista));
  }
};

ESCENARIO_MAIN(FusionTest)
#include "FusionTest.moc"
