// A school whose day is longer than that of the school open before it, its data file
// copied alone (no settings file beside it), opened with "Abrir datos": every timetable
// view shows all its hours, the sessions of its last hours among them, and so does the
// printed timetable; an hour range the user narrowed in the cell layout designer stays
// as chosen. Back to a shorter day, the views show that day whole. A new school made
// after a school with a shorter day shows its whole day too. The settings saved with
// the schools are read back.

// The school generator is a benchmark tool, not a unit of the library: it is compiled here,
// ahead of Qt's headers, whose keyword macros (slots) it does not expect.
// clang-format off
#include "bench/EscuelaSintetica.cpp"
// clang-format on

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include "Escenario.h"
#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// A school of `horas` hours a day, every group in class all day long, its timetable
// placed, written as the program writes it and with no settings file beside it.
bool EscribeEscuela(const fs::path& ruta, int horas) {
  if (ReservaModelo() != 1) return false;
  ParametrosEscuela p;
  p.horas = horas;
  p.grupos = 4;
  p.semilla = 7;
  EscuelaSintetica e;
  bool ok = GeneraEscuela(p, e).empty() && ColocaSolucionPlantada(e).empty();
  if (ok) {
    const std::vector<uint8_t> imagen = ImagenDatos();
    ok = !imagen.empty() && plat::writeFileAtomically(ruta, imagen.data(), imagen.size());
  }
  LiberaModelo();
  return ok;
}

QString Abrev(const TEntidad& e) {
  return QString::fromLatin1(e.ABREV, static_cast<int>(strnlen(e.ABREV, sizeof e.ABREV)));
}

// The timetable shown on a tab of the solution window (found by its component name).
TRejillaHorario* Vista(TMarcoSoluc* w, const char* pestana) {
  QTabWidget* t = w->PageControl();
  ClicPestana(t, t->findChild<QWidget*>(QString::fromLatin1(pestana)));
  return w->Rejilla();
}

// The hours a view shows: its hour rows (single views) or its hour columns of a day.
int HorasEnVista(TMarcoSoluc* w, const char* pestana) {
  TRejillaHorario* g = Vista(w, pestana);
  const TGeometriaRejilla& geo = g->Geometria();
  return EsVistaSimple(w->Vista()) ? geo.NumFilas - 1 : (geo.NumColumnas - 1) / NumDias;
}

// The grid painted whole.
QImage Imagen(TRejillaHorario* g) {
  const TGeometriaRejilla& geo = g->Geometria();
  QImage img(geo.AnchoTotal() + 2, geo.AltoTotal() + 2, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  g->Pinta(p, img.width(), img.height(), true);
  return img;
}

// Whether the first band of a cell shows something: more than one colour inside it,
// clear of its frame.
bool Muestra(const QImage& img, const TRect& r, int altoLinea) {
  const QImage banda =
      img.copy(r.left + 3, r.top + 3, r.width() - 7, std::min(altoLinea, r.height() - 7));
  for (int y = 0; y < banda.height(); ++y)
    for (int x = 0; x < banda.width(); ++x)
      if (banda.pixel(x, y) != banda.pixel(0, 0)) return true;
  return false;
}

// The hour labels printed down the left of a timetable's page: the words of the column
// of the leftmost "1", top to bottom.
QStringList HorasImpresas(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                        QStringLiteral("1"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression palabra(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
  struct Palabra {
    double x, y;
    QString texto;
  };
  std::vector<Palabra> palabras;
  for (auto it = palabra.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    palabras.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
  }
  const Palabra* uno = nullptr;
  for (const Palabra& w : palabras)
    if (w.texto == QLatin1String("1") && (!uno || w.x < uno->x)) uno = &w;
  if (!uno) return {};
  std::vector<Palabra> columna;
  for (const Palabra& w : palabras)
    if (std::abs(w.x - uno->x) < 3 && w.y >= uno->y) columna.push_back(w);
  std::sort(columna.begin(), columna.end(),
            [](const Palabra& a, const Palabra& b) { return a.y < b.y; });
  QStringList horas;
  for (const Palabra& w : columna) horas << w.texto;
  return horas;
}

}  // namespace

class HorasDeLaEscuelaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void todasLasHorasDeLaEscuelaALaVista() {
    Carpeta carpeta;
    const fs::path seis = carpeta.Ruta() / "seis.dat";
    const fs::path ocho = carpeta.Ruta() / "ocho.dat";
    QVERIFY(EscribeEscuela(seis, 6));
    QVERIFY(EscribeEscuela(ocho, 8));
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "1A.pdf").string());
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(seis));
      QCOMPARE(NumHoras, 6);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      for (const char* pestana : {"TabGrupo", "TabGrupos", "TabProfe", "TabAula", "TabAulas"})
        QCOMPARE(HorasEnVista(w, pestana), 6);

      // The teachers' list shows hours 2 to 4 only, chosen in the designer.
      Vista(w, "TabProfes");
      AlAbrirse<TFormConfCelda>([](TFormConfCelda* d) {
        for (auto [caja, hora] : {std::pair{d->SpinDesde, "2"}, std::pair{d->SpinHasta, "4"}}) {
          QTest::mouseClick(caja, Qt::LeftButton);
          caja->selectAll();
          QTest::keyClicks(caja, QString::fromLatin1(hora));
        }
        QTest::mouseClick(d->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(m.findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda")),
                        Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QCOMPARE(HorasEnVista(w, "TabProfes"), 3);

      // The eight-hour school, alone: all eight hours in every view but the narrowed one.
      QVERIFY(p.Abre(ocho));
      QCOMPARE(NumHoras, 8);
      QVERIFY(!fs::exists(carpeta.Ruta() / "ocho.CFG"));
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      w = ListaMarcoSoluc[0];
      QVERIFY(w);
      for (const char* pestana : {"TabGrupo", "TabGrupos", "TabProfe", "TabAula", "TabAulas"})
        QCOMPARE(HorasEnVista(w, pestana), 8);
      QCOMPARE(HorasEnVista(w, "TabProfes"), 3);

      // Group 1A, in class all day: its sessions of hours 7 and 8 show on every day.
      TRejillaHorario* g = Vista(w, "TabGrupo");
      const int grupo = w->EntidadActual();
      QCOMPARE(Abrev(Grupos[grupo]), QStringLiteral("1A"));
      const QImage img = Imagen(g);
      const int alto = w->Estado().Config->AltoLinea;
      for (int dia = 0; dia < NumDias; ++dia)
        for (int hora : {7, 8}) {
          QVERIFY(Grupos[grupo].Ocupacion[dia * NumHoras * 2 + (hora - 1) * 2] >= 0);
          QVERIFY2(Muestra(img, g->Geometria().RectCelda(dia + 1, hora), alto),
                   qPrintable(QStringLiteral("day %1, hour %2").arg(dia).arg(hora)));
        }

      // Its timetable printed: the page has all eight hours.
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        QTest::mouseClick(s->EdAbrevHorarios, Qt::LeftButton);
        s->EdAbrevHorarios->selectAll();
        QTest::keyClicks(s->EdAbrevHorarios, QStringLiteral("1A"));
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          QVERIFY(v->Guarda(pdf));
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QCOMPARE(HorasImpresas(pdf), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
      p.Orden("MSalvarDatos");

      // Back to the six-hour school: its whole day, the narrowed hours kept.
      QVERIFY(p.Abre(seis));
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QCOMPARE(HorasEnVista(w, "TabGrupos"), 6);
      QCOMPARE(HorasEnVista(w, "TabProfes"), 3);
      QVERIFY(p.Cierra());
    }
    // The eight-hour school's settings as saved with it.
    plat::setField(RutaDatos, plat::pathTo1252(ocho));
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(NumHoras, 8);
    for (int i : {ConfigGrupo, ConfigGrupos, ConfigProf, ConfigAula, ConfigAulas}) {
      QCOMPARE(ConfigCeldas[i].PrimeraHora, 1);
      QCOMPARE(ConfigCeldas[i].UltimaHora, 8);
    }
    QCOMPARE(ConfigCeldas[ConfigProfes].PrimeraHora, 2);
    QCOMPARE(ConfigCeldas[ConfigProfes].UltimaHora, 4);
    Modelo datos(ocho);
    QVERIFY(datos.Leido());
    QCOMPARE(NumHoras, 8);
  }

  // "Nuevos datos" after a school of four hours: the new school of six hours shows its
  // six hours in every view, and saves them with its settings.
  void escuelaNuevaTrasUnDiaCorto() {
    Carpeta carpeta;
    const fs::path cuatro = carpeta.Ruta() / "cuatro.dat";
    const fs::path nueva = carpeta.Ruta() / "nueva.dat";
    QVERIFY(EscribeEscuela(cuatro, 4));
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(cuatro));
      QCOMPARE(NumHoras, 4);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      QCOMPARE(HorasEnVista(ListaMarcoSoluc[0], "TabGrupos"), 4);

      EscuelaNueva(p, 5, 6);
      QCOMPARE(NumHoras, 6);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      for (const char* pestana :
           {"TabGrupo", "TabGrupos", "TabProfe", "TabProfes", "TabAula", "TabAulas"})
        QCOMPARE(HorasEnVista(w, pestana), 6);
      EligeArchivo(nueva);
      p.Orden("MSalvarDatosComo");
      QVERIFY(p.Cierra());
    }
    plat::setField(RutaDatos, plat::pathTo1252(nueva));
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    for (const TConfigCelda& c : ConfigCeldas) {
      QCOMPARE(c.PrimeraHora, 1);
      QCOMPARE(c.UltimaHora, 6);
    }
  }
};

ESCENARIO_MAIN(HorasDeLaEscuelaTest)
#include "HorasDeLaEscuelaTest.moc"
