// A school's own settings file as the user hands it to the program: one left by another
// school (hours past the day, a teacher layout whose hours run backwards, a wider group
// cell) gives its layouts clipped to the school's day, the rest kept; a damaged one is
// kept aside with a word, and the school keeps the layouts as the user designed them, as
// a school without one does, their hours fitting its day. The timetables show
// the school's hours only, and the settings saved with the school are read back.
#include <QTabWidget>

#include "Escenario.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::vector<uint8_t> b;
  plat::readWholeFile(p, b);
  return b;
}

// The timetable rows the solution window shows for a single view (the hours and the
// header), after a click on the view's tab.
int FilasDeLaVista(const char* pestana) {
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!w) return -1;
  QTabWidget* t = w->PageControl();
  for (int i = 0; i < t->count(); ++i)
    if (t->widget(i)->objectName() == QLatin1String(pestana)) ClicPestana(t, t->widget(i));
  QApplication::processEvents();
  return w->Rejilla() ? w->Rejilla()->Geometria().NumFilas : -1;
}

// The school's settings file, read as the program reads it.
bool LeeAjustes(const fs::path& datos) {
  plat::setField(RutaDatos, plat::pathTo1252(datos));
  return ConfigFueLeida(LeeConfig(ModoConfigDatos));
}

}  // namespace

class AjustesEscuelaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void ajustesAjenosDanadosYAusentes() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path otra = carpeta.Copia("examples/escuela.dat", "otra.dat");
    const fs::path cfg = carpeta.Ruta() / "escuela.CFG";
    int horas = 0;
    {
      Programa p;
      QVERIFY(p.Abre(escuela));
      horas = NumHoras;
      QVERIFY(horas >= 3 && horas < 20);
      // The settings another school left beside this one, made by the program's writer.
      for (int i = 0; i < NumConfigCeldas; ++i) PonDefectosVista(i);
      ConfigCeldas[ConfigGrupo].UltimaHora = 20;
      ConfigCeldas[ConfigGrupo].AnchoCelda = 130;
      ConfigCeldas[ConfigProf].PrimeraHora = horas;
      ConfigCeldas[ConfigProf].UltimaHora = 2;
      QCOMPARE(EscribeConfig(ModoConfigDatos), 1);

      QVERIFY(p.Abre(escuela));
      p.Orden("MMarcoSoluciones");
      QVERIFY(ListaMarcoSoluc[0]);
      p.Orden("MMarcoSoluciones");
      QCOMPARE(FilasDeLaVista("TabGrupo"), horas + 1);
      QCOMPARE(FilasDeLaVista("TabProfe"), 2);  // hour 2 alone, the layout kept
      QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 130);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QVERIFY(LeeAjustes(escuela));
    QCOMPARE(ConfigCeldas[ConfigGrupo].UltimaHora, horas);
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 130);
    QCOMPARE(ConfigCeldas[ConfigProf].PrimeraHora, 2);
    QCOMPARE(ConfigCeldas[ConfigProf].UltimaHora, 2);

    // The file damaged: the school opens with a word, the file kept aside; the layouts
    // stay as designed (the wide group cell), their hours the school's day.
    std::vector<uint8_t> danado = Bytes(cfg);
    danado.resize(5000);
    QVERIFY(plat::writeFileAtomically(cfg, danado.data(), danado.size()));
    {
      Programa p;
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QVERIFY(p.Abre(escuela));
      QVERIFY2(aviso.contains(QStringLiteral("escuela.CFG")) &&
                   aviso.contains(QStringLiteral("escuela.CFG.danado")),
               qPrintable(aviso));
      QVERIFY(Bytes(fs::path(cfg) += ".danado") == danado);
      QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 130);
      QCOMPARE(ConfigCeldas[ConfigGrupo].UltimaHora, horas);
      // A wide group cell again, then a school without settings of its own.
      ConfigCeldas[ConfigGrupo].AnchoCelda = 140;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Abre(otra));
      QVERIFY(!fs::exists(carpeta.Ruta() / "otra.CFG.danado"));
      QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 140);
      QCOMPARE(ConfigCeldas[ConfigGrupo].UltimaHora, horas);
      p.Orden("MMarcoSoluciones");
      QCOMPARE(FilasDeLaVista("TabGrupo"), horas + 1);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QVERIFY(LeeAjustes(escuela));
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 140);
    QVERIFY(LeeAjustes(otra));
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, 140);
    Modelo m(otra);
    QVERIFY(m.Leido());
  }

  // A school whose own file is damaged, opened after another school: every setting of the
  // school before stays (titles, day names, hours, weights, backup), the user is told so,
  // and the school saved keeps them in a file of its own.
  void danadoConservaLosAjustesDeLaEscuelaAnterior() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path otra = carpeta.Copia("examples/escuela.dat", "otra.dat");
    const fs::path cfg = carpeta.Ruta() / "escuela.CFG";
    {
      Programa p;
      QVERIFY(p.Abre(otra));
      // The settings the other school keeps, made by the program's writer.
      plat::setField(TituloHorario, "TIMETABLE");
      plat::setField(NombresDias[0], "LUN");
      plat::setField(TablaHoras[0].Inicio, "08:15");
      PesoProhib = 100;
      PesoAlter = 11;
      plat::setField(NombreRespaldo, "copia");
      IntervaloRespaldo = 2.5;
      QCOMPARE(EscribeConfig(ModoConfigDatos), 1);
      std::vector<uint8_t> danado = Bytes(carpeta.Ruta() / "otra.CFG");
      danado.resize(5000);
      QVERIFY(plat::writeFileAtomically(cfg, danado.data(), danado.size()));
      QVERIFY(p.Cierra());
    }
    auto conservados = [] {
      QCOMPARE(plat::fieldString(TituloHorario), std::string("TIMETABLE"));
      QCOMPARE(plat::fieldString(NombresDias[0]), std::string("LUN"));
      QCOMPARE(plat::fieldString(TablaHoras[0].Inicio), std::string("08:15"));
      QCOMPARE(PesoProhib, 100);
      QCOMPARE(PesoAlter, 11);
      QCOMPARE(plat::fieldString(NombreRespaldo), std::string("copia"));
      QCOMPARE(IntervaloRespaldo, 2.5);
    };
    {
      Programa p;
      QVERIFY(p.Abre(otra));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QVERIFY(p.Abre(escuela));
      QVERIFY2(aviso.contains(QStringLiteral("escuela.CFG.danado")) &&
                   aviso.contains(QStringLiteral("se mantienen los valores en uso")),
               qPrintable(aviso));
      conservados();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QVERIFY(LeeAjustes(escuela));
    conservados();
  }
};

ESCENARIO_MAIN(AjustesEscuelaTest)
#include "AjustesEscuelaTest.moc"
