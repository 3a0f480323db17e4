// The timetable views of the assembled program over the example school: a session
// dragged beside another session of its subject shows in its own cell in the group's
// and the teacher's views, the single views' rows are as high as their layout, and every
// view's columns are as wide as its layout's cell and 20 pixels more, however wide the
// panel, also after the cell layout designer widened the cell.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>

#include "Escenario.h"
#include "editing/forms/TFormInforme.h"
#include "engine/forms/TFormVerCambios.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/RutaDatos.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TSizeControl.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QString Texto(const char* campo, std::size_t tamano) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, tamano))).trimmed();
}

QString Asig(int pieza) {
  const TSesion& s = Sesiones[pieza];
  if (s.NomAsig < 0 || s.NomAsig >= NumNomAsigs) return {};
  return Texto(NomAsigs[s.NomAsig].ABREV, sizeof NomAsigs[s.NomAsig].ABREV);
}

// The grid as the user sees it.
QImage Imagen(TRejillaHorario* g) {
  QImage img(g->viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  g->Pinta(p, img.width(), img.height());
  return img;
}

// The cell of a single view at a slot of the week, as (column, row).
QPoint CeldaDeSlot(int slot) {
  const int medias = NumHoras * 2;
  return QPoint(slot / medias + 1, slot % medias / 2 + 1);
}

// The inside of a cell's first band, clear of the frame and the focus rectangle.
QImage Banda(const QImage& img, TRejillaHorario* g, QPoint celda, int altoLinea) {
  const TRect r = g->Geometria().RectCelda(celda.x(), celda.y());
  return img.copy(r.left + 3, r.top + 3, r.width() - 7, std::min(altoLinea, r.height() - 7));
}

bool VariosColores(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != img.pixel(0, 0)) return true;
  return false;
}

}  // namespace

class VistasHorarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Two sessions of one subject side by side: each shows its own text, in the group's
  // view and in the teacher's view, as in the list views; the move is saved.
  void dosSesionesSeguidasSeVenLasDos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int grupo = -1, pieza = -1, hasta = -1, otra = -1;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(GeneraTodas(p));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      // "Grupo": the first group of the list.
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));
      TRejillaHorario* g = w->Rejilla();
      QCOMPARE(w->Vista(), static_cast<int>(VistaGrupo));
      grupo = w->EntidadActual();
      QCOMPARE(Texto(Grupos[grupo].ABREV, sizeof Grupos[grupo].ABREV), QStringLiteral("1A"));
      // An ING of the group, and an hour beside another ING of it on another day.
      const int medias = NumHoras * 2;
      const int32_t* oc = Grupos[grupo].Ocupacion;
      for (int a = 0; a < NumDias * medias && hasta < 0; a += 2) {
        if (oc[a] < 0 || Asig(oc[a]) != QLatin1String("ING")) continue;
        for (int b = 0; b < NumDias * medias && hasta < 0; b += 2) {
          if (oc[b] < 0 || oc[b] == oc[a] || Asig(oc[b]) != QLatin1String("ING") ||
              b / medias == a / medias)
            continue;
          for (int v : {b + 2, b - 2})
            if (hasta < 0 && v >= 0 && v / medias == b / medias && oc[v] != oc[b]) {
              pieza = oc[a];
              hasta = v;
              otra = b;
            }
        }
      }
      QVERIFY(hasta >= 0);
      const int desde = Sesiones[pieza].Posicion;
      // Dragged there; the placement report's change set seen with "Ver cambios" (the set
      // alone: its numbers without the captions of the list of sets), and its "Poner"
      // moves what stood in the way.
      bool vistaSola = false;
      AlAbrirse<TFormInforme>([&vistaSola](TFormInforme* f) {
        auto* ver = f->findChild<QPushButton*>(QStringLiteral("BVerCambios"));
        if (!ver || !ver->isEnabled()) {
          QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BPoner")), Qt::LeftButton);
          return;
        }
        AlAbrirse<TFormVerCambios>([&vistaSola](TFormVerCambios* v) {
          vistaSola = !v->LCombinaciones->isVisible() && !v->LActual->isVisible() &&
                      v->LNCombinaciones->isVisible() && v->LNActual->isVisible();
          QTest::mouseClick(v->BPoner, Qt::LeftButton);
        });
        QTest::mouseClick(ver, Qt::LeftButton);
      });
      const QPoint origen = CeldaDeSlot(desde), destino = CeldaDeSlot(hasta);
      QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, origen.x(), origen.y()));
      QTest::mouseMove(g->viewport(), Centro(g, destino.x(), destino.y()));
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, destino.x(), destino.y()));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(vistaSola);
      QCOMPARE(oc[hasta], pieza);
      QCOMPARE(Asig(oc[otra]), QStringLiteral("ING"));

      // The group's view: the moved session's band shows as its neighbour's does.
      {
        const int alto = w->Estado().Config->AltoLinea;
        const QImage img = Imagen(g);
        const QImage movida = Banda(img, g, CeldaDeSlot(hasta), alto);
        QVERIFY(VariosColores(movida));
        QVERIFY(movida == Banda(img, g, CeldaDeSlot(otra), alto));
      }

      // The teacher's view of that teacher, found with the navigator's search.
      const int profesor = ProfesorOcupado(Sesiones[pieza]);
      QVERIFY(profesor >= 0 && profesor < NumProfesores);
      ClicPestana(w->PageControl(), w->PageControl()->widget(0));
      const QString nombre = Texto(Profesores[profesor].ABREV, sizeof Profesores[profesor].ABREV);
      AlAbrirse<QDialog>([nombre](QDialog* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdBuscar")), nombre);
        d->accept();
      });
      QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfSearch")),
                        Qt::LeftButton);
      QCOMPARE(w->EntidadActual(), profesor);
      g = w->Rejilla();
      {
        const int alto = w->Estado().Config->AltoLinea;
        const QImage img = Imagen(g);
        const QImage movida = Banda(img, g, CeldaDeSlot(hasta), alto);
        QVERIFY(VariosColores(movida));
        QVERIFY(movida == Banda(img, g, CeldaDeSlot(otra), alto));
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Grupos[grupo].Ocupacion[hasta], pieza);
  }

  // "Ver solo Solución" gives the timetable panel the window's height: the single views'
  // rows keep the height of their layout's lines, and the grid draws its lines there.
  void filasConLaAlturaDeSuDiseno() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(p.Abre(archivo));
    QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
    QTest::mouseClick(m.SBLayout3, Qt::LeftButton);
    QApplication::processEvents();
    TMarcoSoluc* w = ListaMarcoSoluc[0];
    QVERIFY(w);
    const QColor lineas(160, 160, 160), titulo(181, 211, 221);
    for (int pagina = 0; pagina < 3; ++pagina) {
      ClicPestana(w->PageControl(), w->PageControl()->widget(pagina));
      TRejillaHorario* g = w->Rejilla();
      const TConfigCelda& c = *w->Estado().Config;
      const int alto = c.AltoLinea * c.NumLineas * (UsarMediasHoras ? 2 : 1);
      QVERIFY(alto > 0);
      QCOMPARE(g->Geometria().AltoFila, alto);
      // The view had room for taller rows: it is not the view that keeps them low.
      QVERIFY2(g->AltoVista() > g->Geometria().AltoTotal() + alto,
               qPrintable(QStringLiteral("%1 / %2").arg(g->AltoVista()).arg(alto)));
      // The hour labels' column: the line under each row where the layout puts it.
      const QImage img = Imagen(g);
      for (int fila = 1; fila < g->Geometria().NumFilas; ++fila) {
        const int y = g->Geometria().AltoFila0 + fila * (alto + 1);
        QCOMPARE(img.pixelColor(2, y), lineas);
        QCOMPARE(img.pixelColor(2, y - 1), titulo);
      }
    }
    QVERIFY(p.Cierra());
  }

  // "Ver solo Solución" gives the timetable panel the window's width, far more than the
  // grid needs: in each of the six views every timetable column is the layout's cell
  // width and 20 pixels more, its grid lines where that puts them. The designer widens
  // the group cell by ten pixels; the columns follow by as much, and the school's
  // settings saved hold the cell that was shown.
  void columnasConElAnchoDeSuDiseno() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QColor lineas(160, 160, 160);
    int anchoGrupo = 0;
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(p.Abre(archivo));
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      QTest::mouseClick(m.SBLayout3, Qt::LeftButton);
      m.resize(1500, 900);
      QVERIFY(Espera([&] { return m.width() == 1500; }, 2000));
      QApplication::processEvents();
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      // The columns of the view on its tab, and the grid line after the first one.
      const auto comprueba = [&](int pagina) {
        ClicPestana(w->PageControl(), w->PageControl()->widget(pagina));
        TRejillaHorario* g = w->Rejilla();
        const TGeometriaRejilla& geo = g->Geometria();
        const int ancho = w->Estado().Config->AnchoCelda + 20;
        QCOMPARE(geo.AnchoCelda, ancho);
        const QImage img = Imagen(g);
        const int y = geo.RectCelda(1, 1).top + 2;
        const int x = geo.AnchoColumna0 + 1 + ancho;
        QVERIFY(x + 1 < img.width());
        QCOMPARE(img.pixelColor(x, y), lineas);
        QVERIFY(img.pixelColor(x - 1, y) != lineas);
        QVERIFY(img.pixelColor(x + 1, y) != lineas);
      };
      for (int pagina = 0; pagina < 6; ++pagina) {
        comprueba(pagina);
        if (QTest::currentTestFailed()) return;
      }
      // The group's view: more room than its few columns need.
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));
      QCOMPARE(w->Vista(), static_cast<int>(VistaGrupo));
      QVERIFY(w->Rejilla()->Geometria().AnchoTotal() + 200 < w->Rejilla()->AnchoVista());
      const int antes = ConfigCeldas[ConfigGrupo].AnchoCelda;
      // "Configurar celda": the band chosen, ten pixels wider with Shift+Right, OK.
      bool bandaElegida = false;
      AlAbrirse<TFormConfCelda>([&bandaElegida](TFormConfCelda* d) {
        QWidget* banda = d->PanelCelda;
        const QPoint vacio(banda->width() - 3, banda->height() - 2);
        QTest::mousePress(banda, Qt::LeftButton, {}, vacio);
        QApplication::processEvents();
        QTest::mouseRelease(banda, Qt::LeftButton, {}, vacio);
        QApplication::processEvents();
        bandaElegida = d->SizeControl1->Target() == banda;
        for (int k = 0; k < 10; ++k)
          QTest::keyClick(d->SizeControl1, Qt::Key_Right, Qt::ShiftModifier);
        QTest::mouseClick(d->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(m.findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda")),
                        Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QVERIFY(bandaElegida);
      anchoGrupo = ConfigCeldas[ConfigGrupo].AnchoCelda;
      QCOMPARE(anchoGrupo, antes + 10);
      comprueba(1);
      if (QTest::currentTestFailed()) return;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    plat::setField(RutaDatos, plat::pathTo1252(archivo));
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, anchoGrupo);
  }
};

ESCENARIO_MAIN(VistasHorarioTest)
#include "VistasHorarioTest.moc"
