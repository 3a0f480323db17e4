// The cell layout designer from the main window, assembled as the program assembles it,
// over the example school: the tool button opens the designer on the teacher view, the
// user drags an element and changes its size of font, OK; the timetable's painted cell
// follows, and the data file's settings file holds the new layout when read back.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/Horarios.h"
#include "printing/SeleccionImpresion.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TSizeControl.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/FabricasVentanas.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

int SlotDe(int dia, int hora) {
  return dia * NumHoras * 2 + hora * 2;
}

}  // namespace

class ConfCeldaEscenarioTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::unique_ptr<TMainForm> w_;
  std::filesystem::path escuela_;

  // The grid of the window painted whole into an image.
  static QImage Pinta(TRejillaHorario* g) {
    const TGeometriaRejilla& geo = g->Geometria();
    QImage img(geo.AnchoTotal() + 2, geo.AltoTotal() + 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    g->Pinta(p, img.width(), img.height(), true);
    p.end();
    return img;
  }
  // How far into the cell (past its two connection stripes) the first line's first
  // element starts: the first column whose pixels differ from the cell's own background.
  static int InicioElemento(const QImage& img, const TRect& r) {
    int inicio = 1 << 20;
    // Inside the first line's elements (the current cell's focus frame lies above them).
    for (int y = r.top + 5; y < r.top + 18; ++y) {
      const QColor fondo = img.pixelColor(r.left + 21, y);
      for (int x = r.left + 21; x < r.right - 2; ++x)
        if (img.pixelColor(x, y) != fondo) {
          inicio = std::min(inicio, x - r.left);
          break;
        }
    }
    return inicio;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    // As the program's entry does it.
    InstalaVentanasPrograma(FabricasVentanas());
    w_ = std::make_unique<TMainForm>();
    QVERIFY(w_->ModeloListo());
    w_->resize(1220, 760);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
  }

  void disenaLaCeldaDesdeLaBarra() {
    QCOMPARE(::MHistClick(*w_, escuela_.string()), 1);
    GeneraSinVentana(ModoPonerTodas, 1u);
    w_->CierraSoluciones();
    w_->AbreMarcoSoluc();
    auto* m = qobject_cast<TMarcoSoluc*>(w_->ListaMarcoSoluc[0].data());
    QVERIFY(m);
    w_->Layout(1);
    m->Activa();
    m->PageControl()->setCurrentIndex(0);
    QCOMPARE(m->Vista(), VistaProf);
    // A teacher with a one-hour session on the first day shown.
    int prof = -1, hora = -1;
    for (int p = 0; p < NumProfesores && prof < 0; ++p) {
      if (Profesores[p].id == Ninguno) continue;
      for (int h = 0; h < NumHoras && prof < 0; ++h)
        if (Profesores[p].Ocupacion[SlotDe(0, h)] >= 0) {
          prof = p;
          hora = h;
        }
    }
    QVERIFY(prof >= 0);
    QVERIFY(m->TablaPropia(0).locate({{"ID", prof}}));
    QCOMPARE(m->Estado().EntidadActual, prof);
    TRejillaHorario* g = m->Rejilla();
    const int fila = hora + 2 - m->Estado().Config->PrimeraHora;
    const int antes = InicioElemento(Pinta(g), g->Geometria().RectCelda(1, fila));
    const int izquierdaAntes = ConfigCeldas[ConfigProf].RectElemento[0].Left;
    const TConfigCelda configAntes = ConfigCeldas[ConfigProf];
    QVERIFY2(antes >= 20 + izquierdaAntes && antes < 20 + izquierdaAntes + 3,
             qPrintable(QString::number(antes)));

    auto* boton = w_->findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
    QVERIFY(boton);
    QVERIFY(boton->isEnabled());
    QString titulo;
    testing_support::AlAbrirse<TFormConfCelda>([&titulo](TFormConfCelda* d) {
      titulo = d->windowTitle();
      // Drag the subject label 30 pixels to the right.
      QLabel* l = d->EtiquetaElemento[0];
      QTest::mousePress(l, Qt::LeftButton, {}, QPoint(10, 8));
      QCoreApplication::processEvents();
      TSizeControl* h = d->SizeControl1;
      QTest::mouseMove(h, QPoint(25, 8));
      QTest::mouseMove(h, QPoint(40, 8));
      QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(40, 8));
      QCoreApplication::processEvents();
      d->FontSizeCombo->setEditText(QStringLiteral("12"));
      d->BOK->click();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(titulo.startsWith(QStringLiteral("Configuraci")));
    QVERIFY(titulo.endsWith(QStringLiteral("Profesor")) ||
            titulo.endsWith(QStringLiteral("profesor")));

    // The layout the window paints from is the one the designer wrote.
    const TConfigCelda& c = ConfigCeldas[ConfigProf];
    QVERIFY2(c.RectElemento[0].Left >= izquierdaAntes + 29 &&
                 c.RectElemento[0].Left <= izquierdaAntes + 31,
             qPrintable(QString::number(c.RectElemento[0].Left)));
    QCOMPARE(c.Fuentes[0].Tamano, 12);
    QCOMPARE(m->Estado().Config, &c);
    const int despues = InicioElemento(Pinta(g), g->Geometria().RectCelda(1, fila));
    QVERIFY2(despues >= 20 + c.RectElemento[0].Left && despues < 20 + c.RectElemento[0].Left + 3,
             qPrintable(QString::number(despues)));

    // The printout follows too: the teacher's page laid out with the designed layout has
    // the first element's texts moved by the drag, and nothing else moved.
    {
      const double delta = c.RectElemento[0].Left - configAntes.RectElemento[0].Left;
      auto textos = [prof](const TConfigCelda& config) {
        TConfigCelda copia = config;
        TSeleccionImpresion sel;
        TMedidorQt medidor;
        TRegistroHorario r;
        r.Abrev = std::string(plat::fieldView(Profesores[prof].ABREV));
        const TDocumentoInforme d = InformeHorarioPorHoja(VistaProf, copia, sel, {r}, "", medidor);
        std::map<std::pair<std::string, double>, double> x;
        for (const TPaginaInforme& pagina : d.Paginas)
          for (const TPrimitiva& p : pagina.elementos)
            if (p.tipo == TPrimitiva::Texto && !p.texto.empty()) x[{p.texto, p.r.y}] = p.r.x;
        return x;
      };
      const auto antesImpreso = textos(configAntes);
      const auto despuesImpreso = textos(c);
      int movidos = 0, otros = 0;
      for (const auto& [clave, x] : antesImpreso) {
        auto it = despuesImpreso.find(clave);
        if (it == despuesImpreso.end() || std::abs(it->second - x) < 1e-6) continue;
        if (std::abs(it->second - x - delta) < 1e-6)
          ++movidos;
        else
          ++otros;
      }
      QVERIFY(movidos >= 1);
      QCOMPARE(otros, 0);
    }

    // The data file's settings file holds it: read back over other values.
    const std::filesystem::path cfg = RutaArchivoConfig(ModoConfigDatos);
    QVERIFY(std::filesystem::exists(cfg));
    const TRectElemento escrito = c.RectElemento[0];
    ConfigCeldas[ConfigProf].RectElemento[0] = {};
    ConfigCeldas[ConfigProf].Fuentes[0].Tamano = 8;
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Left, escrito.Left);
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Right, escrito.Right);
    QCOMPARE(ConfigCeldas[ConfigProf].Fuentes[0].Tamano, 12);

    // The timetable's own item opens the same designer; Cancel leaves the layout.
    QAction* item = m->findChild<QAction*>(QStringLiteral("MConfigurarcelda"));
    QVERIFY(item);
    m->PopupMenuSolPopup();
    QVERIFY(item->isEnabled());
    QString visto;
    testing_support::AlAbrirse<TFormConfCelda>([&visto](TFormConfCelda* d) {
      visto = d->objectName();
      d->FontSizeCombo->setEditText(QStringLiteral("20"));
      d->BCancelar->click();
    });
    item->trigger();
    QCOMPARE(visto, QStringLiteral("FormConfCelda"));
    QCOMPARE(ConfigCeldas[ConfigProf].Fuentes[0].Tamano, 12);
  }

  void cleanupTestCase() {
    w_.reset();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }
};

QTEST_MAIN(ConfCeldaEscenarioTest)
#include "ConfCeldaEscenarioTest.moc"
