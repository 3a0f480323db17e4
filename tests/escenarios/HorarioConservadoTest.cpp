// What the user placed and gave to sessions outlives the steps that rebuild them: a
// generation that its data check stops leaves every session where it was, and an unplaced
// session keeps its reassigned teacher when the file is reopened and after a data edit.
// Each case is saved and read back.
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <tuple>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormGenerar.h"
#include "files/ArchivoDatos.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "platform/Paths.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// Every piece of the timetable in memory as (line, piece number, slot, flags), sorted.
using Pieza = std::tuple<int, int, int, int>;
std::vector<Pieza> Piezas() {
  std::vector<Pieza> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (TieneLineaReal(Sesiones[i]))
      r.emplace_back(Sesiones[i].Linea, Sesiones[i].NumPieza, Sesiones[i].Posicion,
                     Sesiones[i].Indicadores);
  std::sort(r.begin(), r.end());
  return r;
}

int Colocadas() {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i)
    n += TieneLineaReal(Sesiones[i]) && Sesiones[i].Posicion >= 0;
  return n;
}

// The unplaced pieces of the line reassigned to this teacher.
int Reasignadas(int32_t linea, int32_t profesor) {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    n += s.Linea == linea && s.Posicion < 0 && s.ProfesorReasignado == profesor;
  }
  return n;
}

// "Poner > Todas las sesiones" with every question answered Yes: Generar pressed, and
// true when the window closed by itself (the data check stopped the run).
bool GeneracionSeCierraSola(Programa& p, QStringList* textos) {
  RespondeSiempre respuestas;
  bool cerrada = false;
  AlAbrirse<TFormGenerar>([&cerrada](TFormGenerar* ventana) {
    QPointer<TFormGenerar> f(ventana);
    QTest::mouseClick(f->BGenerar, Qt::LeftButton);
    cerrada = Espera([f] { return !f || !f->isVisible(); }, 10000);
    if (cerrada || !f) return;
    // A run that went ahead: its end waited for, and the window left with Salir.
    Espera([f] { return !f || (!f->EnMarcha() && f->BSalir->isVisible()); }, 120000);
    if (f) QTest::mouseClick(f->BSalir, Qt::LeftButton);
  });
  p.Orden("MPonerTodas");
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  *textos << respuestas.Textos();
  return cerrada;
}

}  // namespace

class HorarioConservadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A line broken (40 hours), "Poner > Todas" with the checks: the errors list shows and
  // the run does not start; the line mended and the school saved, every session is where
  // it was placed.
  void generacionDetenidaPorLaComprobacionConservaElHorario() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::vector<Pieza> antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      if (Colocadas() == 0) {
        QVERIFY(GeneraTodas(p));
        p.Orden("MSalvarDatos");
        d = p.Datos();
      }
      antes = Piezas();
      QVERIFY(Colocadas() > 0);

      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const QString numero = Celda(g, 0, "N").trimmed();
      const QString horas = Celda(g, 0, "NHORAS").trimmed();
      QVERIFY(!horas.isEmpty());
      EscribeCelda(g, 0, "NHORAS", QStringLiteral("40"));

      QStringList textos;
      QVERIFY(GeneracionSeCierraSola(p, &textos));
      QVERIFY2(textos.join(u'\n').contains(QStringLiteral("HACER COMPROBACIONES")),
               qPrintable(textos.join(u'\n')));
      QCOMPARE(HayErrores, 1);
      QVERIFY2(Errores().contains(numero), qPrintable(Errores()));
      QVERIFY(Piezas() == antes);

      // The mend typed into the line, the check passed, the school saved.
      d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      g = d->DBGridAsig;
      const int f = Fila(g, QStringLiteral("N"), numero);
      QVERIFY(f >= 0);
      EscribeCelda(g, f, "NHORAS", horas);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(static_cast<int>(Piezas().size()), static_cast<int>(antes.size()));
    QVERIFY(Piezas() == antes);
  }

  // An unplaced session reassigned to another teacher (as the session editor leaves it)
  // keeps that teacher when the school is reopened and a timetable tab
  // entered, and when a line is edited and the timetable clicked after that.
  void reasignacionDeUnaSesionSinColocarSobrevive() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = -1, otro = -1;
    int piezas = 0;
    // The school's sessions made ("Nueva solución"), all unplaced, and saved.
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(NuevaSolucion(p));
      QVERIFY(UltimaSesion > 0);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // One of them given another teacher, as the session editor leaves it.
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      int pieza = -1;
      for (int i = 0; i <= UltimaSesion && pieza < 0; ++i) {
        const TSesion& s = Sesiones[i];
        if (TieneLineaReal(s) && EsIndiceValido(s.Profesor, NumProfesores) &&
            !EsNumeroConexion(s.NCON) && !EsNumeroConexion(s.NCONFLEX) && !s.Partida)
          pieza = i;
      }
      QVERIFY(pieza >= 0);
      linea = Sesiones[pieza].Linea;
      for (int t = 0; t < NumProfesores && otro < 0; ++t)
        if (Profesores[t].id == t && t != Sesiones[pieza].Profesor) otro = t;
      QVERIFY(otro >= 0);
      if (Sesiones[pieza].Posicion >= 0) QVERIFY(QuitaBloque(pieza) >= 0);
      int j = pieza;
      do {
        Sesiones[j].ProfesorReasignado = otro;
        ++piezas;
        j = Sesiones[j].Siguiente;
      } while (j != pieza && piezas < 100);
      QCOMPARE(Reasignadas(linea, otro), piezas);
      PonAntesDeEscribirDatos({});
      QCOMPARE(EscribeDatos(plat::pathTo1252(archivo).c_str()), 1);
    }

    // Reopened; the timetable's "Grupo" tab entered; saved.
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));
      QCOMPARE(Reasignadas(linea, otro), piezas);
      SolucionModificada = true;  // the save writes the timetable as it is now
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    {
      Modelo leido(archivo);
      QVERIFY(leido.Leido());
      QCOMPARE(Reasignadas(linea, otro), piezas);
    }

    // Reopened; another line's number of pupils typed (a data edit), a press in the
    // timetable; saved.
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int f = 0;
      while (f < g->model()->rowCount() && IdDeFila(g, f) == linea) ++f;
      const int alumnos = Celda(g, f, "NALUM").trimmed().toInt();
      EscribeCelda(g, f, "NALUM", QString::number(alumnos + 1));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      RespondeSiempre respuestas;  // "Se han quitado algunas sesiones ..."
      PulsaCelda(Horario(p.Principal()), 2, 2);
      QCOMPARE(SolucionAlDia, 1);
      QCOMPARE(Reasignadas(linea, otro), piezas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Reasignadas(linea, otro), piezas);
  }
};

ESCENARIO_MAIN(HorarioConservadoTest)
#include "HorarioConservadoTest.moc"
