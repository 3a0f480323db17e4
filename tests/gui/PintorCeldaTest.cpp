// The cell painter of the solution window, painted into an image and probed pixel by
// pixel: the background of each state, continuation, cut line, connection stripes, the
// permutation digit and free texts.
#include <QImage>
#include <QtTest>
#include <cstring>

#include "../solution/SolucionPrueba.h"
#include "editing/Edicion.h"
#include "solution/ListaPermutacion.h"
#include "solution/forms/PintorCelda.h"

using namespace escuela_prueba;
using namespace solucion_prueba;

namespace {

const QColor kLinea(10, 200, 10);  // what the grid lines are in these images

}  // namespace

class PintorCeldaTest : public QObject {
  Q_OBJECT

  int prof_ = 0, grupo_ = 0, asig_ = 0, linea_ = 0;
  TEstadoVista vista_;
  TGeometriaRejilla geo_;

  void Prepara(int vista) {
    vista_ = TEstadoVista{};
    vista_.Vista = vista;
    vista_.Entidades = TablaDeVista(vista);
    vista_.Config = &ConfigCeldas[IndiceConfigVista(vista)];
    vista_.EntidadActual = 0;
    if (!EsVistaSimple(vista))
      for (int i = 0; i < NumEntidades(vista_.Entidades); ++i) vista_.EntidadesVista.push_back(i);
    geo_ = DimensionaRejilla(vista_, 14, [](const char*) { return 20; });
  }

  // Paints the cells of the grid (those listed) into an image whose background stands
  // for the grid lines.
  QImage Pinta(std::initializer_list<std::pair<int, int>> celdas) {
    QImage img(geo_.AnchoTotal() + 2, geo_.AltoTotal() + 2, QImage::Format_RGB32);
    img.fill(kLinea);
    QPainter p(&img);
    TPintorCelda pintor;
    pintor.IniciaPasada();
    for (auto [c, f] : celdas) pintor.PintaCelda(p, vista_, geo_, c, f, geo_.RectCelda(c, f));
    p.end();
    return img;
  }
  QColor En(const QImage& img, int c, int f, int dx, int dy) {
    const TRect r = geo_.RectCelda(c, f);
    return img.pixelColor(r.left + dx, r.top + dy);
  }
  // Whether a region of the cell holds a pixel of that colour (text is smoothed: near
  // black or near white counts).
  bool Contiene(const QImage& img, int c, int f, QRect region, const QColor& color) {
    const TRect r = geo_.RectCelda(c, f);
    const bool oscuro = color.lightness() < 128;
    for (int y = region.top(); y <= region.bottom(); ++y)
      for (int x = region.left(); x <= region.right(); ++x) {
        const QColor q = img.pixelColor(r.left + x, r.top + y);
        if (oscuro ? (q.red() < 90 && q.green() < 90 && q.blue() < 90)
                   : (q.red() > 240 && q.green() > 240 && q.blue() > 240))
          return true;
      }
    return false;
  }

 private slots:
  void init() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
    ConfigPorDefecto();
    VaciaListaPermutacion();
    for (TConfigCelda& c : ConfigCeldas) c.DiaSel = -1;  // no focus frame unless asked
    for (auto& d : NombresDias) std::strcpy(d, "Lunes");
    asig_ = NomAsig("MAT");
    NomAsigs[asig_].COLORFONDO = 0x00FFFFFF;
    NomAsigs[asig_].COLORFUENT = 0;
    grupo_ = Grupo("1A");
    prof_ = Profesor("ANA");
    linea_ = LineaDirecta(asig_, grupo_, prof_, Ninguno);
  }

  void fondoPorEstado_data() {
    QTest::addColumn<int>("estado");
    QTest::addColumn<QColor>("color");
    QTest::newRow("vacia") << 0 << QColor(255, 255, 255);
    QTest::newRow("ocupada") << 1 << QColor(224, 224, 224);
    QTest::newRow("fija") << 2 << QColor(146, 139, 167);
    QTest::newRow("marcada") << 3 << QColor(128, 128, 128);
    QTest::newRow("misma sesion") << 4 << QColor(0, 0, 0);
  }
  void fondoPorEstado() {
    QFETCH(int, estado);
    QFETCH(QColor, color);
    if (estado > 0) {
      const int p = Colocada(linea_, Slot(0, 1));
      if (estado == 2) Sesiones[p].Indicadores = IndFijada;
      if (estado == 3) Sesiones[p].Indicadores = IndMarcada;
      if (estado == 4) {
        ConfigCeldas[ConfigProf].SesionSel = p;
        ConfigCeldas[ConfigProf].EntidadSel = prof_;
        ConfigCeldas[ConfigProf].DiaSel = 0;
        ConfigCeldas[ConfigProf].FranjaSel = 2;
      }
    }
    Prepara(VistaProf);
    const QImage img = Pinta({{1, 2}});
    QCOMPARE(En(img, 1, 2, 10, 35), color);
    QCOMPARE(En(img, 1, 2, 105, 40), color);
  }

  // A selection kept from another school or from before the pieces moved names a piece
  // that no longer stands at the selected cell: it marks nothing black.
  void seleccionViejaNoMarca() {
    const int p = Colocada(linea_, Slot(0, 1));
    struct Caso {
      const char* nombre;
      int dia, franja, entidad;
      bool negra;
    };
    for (const Caso& k :
         {Caso{"vigente", 0, 2, prof_, true}, Caso{"otra celda", 0, 6, prof_, false},
          Caso{"otro dia", 1, 2, prof_, false}, Caso{"otra entidad", 0, 2, prof_ + 1, false}}) {
      TConfigCelda& c = ConfigCeldas[ConfigProf];
      c.SesionSel = p;
      c.EntidadSel = k.entidad;
      c.DiaSel = k.dia;
      c.FranjaSel = k.franja;
      c.MitadSel = 0;
      Prepara(VistaProf);
      const QImage img = Pinta({{1, 2}});
      QVERIFY2((En(img, 1, 2, 10, 35) == QColor(0, 0, 0)) == k.negra, k.nombre);
    }
  }

  void continuacionBorraLaLinea() {
    // A session of two one-hour pieces at hours 2 and 3.
    const int p = Colocada(linea_, Slot(0, 1));
    const int q = Colocada(linea_, Slot(0, 2));
    Anillo({p, q});
    Prepara(VistaProf);
    QImage img = Pinta({{1, 2}, {1, 3}, {1, 4}});
    // The line above the second hour is painted over; the text is not repeated.
    QCOMPARE(En(img, 1, 3, 50, -1), QColor(224, 224, 224));
    QVERIFY(Contiene(img, 1, 2, QRect(24, 4, 40, 16), Qt::black));
    QVERIFY(!Contiene(img, 1, 3, QRect(24, 4, 40, 16), Qt::black));
    QCOMPARE(En(img, 1, 4, 50, -1), kLinea);
    // A room's single view repeats it in every cell.
    LineasAsig[linea_].Aula = Aula("A1");
    Sesiones[p].Aula = Sesiones[q].Aula = LineasAsig[linea_].Aula;
    Ocupa(p, Slot(0, 1));
    Ocupa(q, Slot(0, 2));
    Prepara(VistaAula);
    img = Pinta({{1, 2}, {1, 3}});
    QCOMPARE(En(img, 1, 3, 50, -1), kLinea);
    QVERIFY(Contiene(img, 1, 3, QRect(24, 4, 40, 16), Qt::black));
  }

  void lineaDeCorte() {
    Cortes[0] = 3;
    Prepara(VistaProf);
    QImage img = Pinta({{1, 3}, {1, 4}});
    const TRect r = geo_.RectCelda(1, 3);
    QCOMPARE(img.pixelColor(r.left + 30, r.bottom), QColor(Qt::black));  // under hour 3
    QCOMPARE(En(img, 1, 2, 30, geo_.AltoFila), kLinea);                  // hour 2: none
    ConfigCeldas[ConfigProf].DibujarLineas = 0;
    img = Pinta({{1, 3}});
    QCOMPARE(img.pixelColor(r.left + 30, r.bottom), kLinea);
    // List views close the cell on its right.
    ConfigCeldas[ConfigProfes].DibujarLineas = 1;
    Prepara(VistaProfes);
    img = Pinta({{3, 1}});
    const TRect l = geo_.RectCelda(3, 1);
    QCOMPARE(img.pixelColor(l.right, l.top + 10), QColor(Qt::black));
  }

  void franjasSoloConColor() {
    const int p = Colocada(linea_, Slot(0, 0));
    Sesiones[p].NCON = 5;
    Conexiones[5].COLORFONDO = 0x000000FF;  // red
    Prepara(VistaProf);
    QImage img = Pinta({{1, 1}});
    // The stripes fill the band of the piece (the first of the cell).
    QCOMPARE(En(img, 1, 1, 15, 12), QColor(255, 0, 0));
    QCOMPARE(En(img, 1, 1, 5, 12), QColor(224, 224, 224));  // no flexible connection
    QCOMPARE(En(img, 1, 1, 21, 12), QColor(224, 224, 224));
    QCOMPARE(En(img, 1, 1, 15, 30), QColor(224, 224, 224));  // the second band is empty
    ConfigCeldas[ConfigProf].VerColor = 0;
    img = Pinta({{1, 1}});
    QCOMPARE(En(img, 1, 1, 15, 12), QColor(224, 224, 224));
  }

  void digitoDePermutacion() {
    const int p = Colocada(linea_, Slot(0, 0));
    Prepara(VistaProf);
    QImage img = Pinta({{1, 1}});
    QVERIFY(!Contiene(img, 1, 1, QRect(1, 0, 6, 12), Qt::white));
    ListaPermutacion[1].Sesion = p;
    img = Pinta({{1, 1}});
    QVERIFY(Contiene(img, 1, 1, QRect(1, 0, 6, 12), Qt::black));
    QVERIFY(Contiene(img, 1, 1, QRect(1, 0, 6, 12), Qt::white));
  }

  void textoLibreEnCeldaVacia() {
    const int t = NuevoTextoLibre();
    QVERIFY(t >= 0);
    TextosLibres[t].Posicion = static_cast<int16_t>(Slot(1, 0));
    TextosLibres[t].Profesor = Profesores[prof_].id;
    std::strcpy(TextosLibres[t].Lineas[0], "Guardia");
    Prepara(VistaProf);
    const QImage img = Pinta({{1, 1}, {2, 1}});
    QVERIFY(Contiene(img, 2, 1, QRect(20, 0, 60, 20), Qt::black));
    QVERIFY(!Contiene(img, 1, 1, QRect(20, 0, 60, 20), Qt::black));
  }

  // The first line of a free text starts below the cell's top edge and the focus frame:
  // the accents of "Reunión" and "ÓRGANO" are drawn whole, clear of the frame.
  void textoLibreBajoElBordeDeLaCelda() {
    const int t = NuevoTextoLibre();
    QVERIFY(t >= 0);
    TextosLibres[t].Posicion = static_cast<int16_t>(Slot(0, 0));
    TextosLibres[t].Profesor = Profesores[prof_].id;
    for (const char* linea : {"Reuni\xF3n", "\xD3RGANO"}) {
      std::strcpy(TextosLibres[t].Lineas[0], linea);
      ConfigCeldas[ConfigProf].DiaSel = -1;
      Prepara(VistaProf);
      const QImage img = Pinta({{1, 1}});
      QVERIFY2(Contiene(img, 1, 1, QRect(20, 3, 60, 14), Qt::black), linea);
      // Nothing of the text on the top rows, where the focus frame runs two pixels in.
      QVERIFY2(!Contiene(img, 1, 1, QRect(20, 0, 60, 3), Qt::black), linea);
    }
  }

  void mediasHorasSeparadorYMitadFija() {
    UsarMediasHoras = 1;
    const int p = Colocada(linea_, -1);
    Sesiones[p].Longitud = 1;
    Sesiones[p].Indicadores = IndFijada;
    Ocupa(p, Slot(0, 0, 1));  // the bottom half only
    Prepara(VistaProf);
    const QImage img = Pinta({{1, 1}});
    const int mitad = ConfigCeldas[ConfigProf].NumLineas * ConfigCeldas[ConfigProf].AltoLinea;
    QCOMPARE(En(img, 1, 1, 10, 30), QColor(255, 255, 255));
    QCOMPARE(En(img, 1, 1, 10, mitad), QColor(192, 192, 192));  // separator
    QCOMPARE(En(img, 1, 1, 10, mitad + 30), QColor(192, 192, 192));
  }

  void disponibilidadEnCeldaVacia() {
    std::memset(Profesores[prof_].CuadroHorario, '.', CeldasSemana);
    Profesores[prof_].CuadroHorario[Slot(0, 0)] = 'x';
    Prepara(VistaProf);
    QImage img = Pinta({{1, 1}, {1, 2}});
    QVERIFY(!Contiene(img, 1, 1, QRect(20, 4, 10, 16), Qt::black));  // no "Pref" element
    TConfigCelda& c = ConfigCeldas[ConfigProf];
    std::strcpy(c.CodigoElemento[3], "Pref");
    c.RectElemento[3] = {0, 4, 10, 20};
    img = Pinta({{1, 1}, {1, 2}});
    QVERIFY(Contiene(img, 1, 1, QRect(20, 4, 10, 16), Qt::black));    // "x"
    QVERIFY(Contiene(img, 1, 2, QRect(20, 4, 10, 16), Qt::black));    // "."
    QVERIFY(!Contiene(img, 1, 1, QRect(20, 28, 10, 16), Qt::black));  // first band only
  }

  void gruposAcumuladosEnUnaBanda() {
    const int otro = Grupo("1B");
    const int l2 = LineaDirecta(asig_, otro, prof_, Ninguno);
    const int p = Colocada(linea_, Slot(0, 0));
    const int q = Colocada(l2, Slot(0, 0));
    Anillo({p, q});
    Prepara(VistaProf);
    QImage img = Pinta({{1, 1}});
    QVERIFY(Contiene(img, 1, 1, QRect(24, 28, 40, 16), Qt::black));  // a second band
    ConfigCeldas[ConfigProf].AcumularGrupos = 1;
    img = Pinta({{1, 1}});
    QVERIFY(Contiene(img, 1, 1, QRect(24, 4, 40, 16), Qt::black));
    QVERIFY(!Contiene(img, 1, 1, QRect(24, 28, 40, 16), Qt::black));
    // A group's view shows only its own piece of the ring.
    Prepara(VistaGrupo);
    vista_.EntidadActual = grupo_;
    img = Pinta({{1, 1}});
    QVERIFY(Contiene(img, 1, 1, QRect(24, 4, 40, 16), Qt::black));
    QVERIFY(!Contiene(img, 1, 1, QRect(24, 28, 40, 16), Qt::black));
  }

  void titulosYListaVacia() {
    Prepara(VistaGrupos);
    QImage img = Pinta({{0, 0}, {1, 0}, {0, 1}});
    QCOMPARE(En(img, 0, 0, 3, 3), QColor(181, 211, 221));
    QVERIFY(Contiene(img, 1, 0, QRect(5, 0, 40, 13), Qt::black));
    QVERIFY(Contiene(img, 0, 1, QRect(5, 0, 30, 13), Qt::black));
    // No rows: the title row still paints, no entity below 0 is read.
    vista_.EntidadesVista.clear();
    geo_ = DimensionaRejilla(vista_, 14, [](const char*) { return 20; });
    img = Pinta({{1, 0}, {1, 1}});
    QCOMPARE(En(img, 1, 0, 3, 3), QColor(181, 211, 221));
  }

  void cleanupTestCase() { LiberaModelo(); }
};

QTEST_MAIN(PintorCeldaTest)
#include "PintorCeldaTest.moc"
