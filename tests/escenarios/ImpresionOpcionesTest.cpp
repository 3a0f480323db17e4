// The printing options as the user meets them in the assembled program: the cell layout
// designer's element hint and font colours (stored in the data file's settings), the
// clipboard copy of a range typed with trailing letters, the help pages that F1 opens in
// the side windows, the clipboard dialog and on the print command's menu item, the
// availability editor after the errors list is printed, and the print selection's
// caption from the language file.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormSelecClip.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "printing/forms/TSizeControl.h"
#include "shell/forms/TFormAyuda.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The title of the help page shown, empty while none is.
QString PaginaAyuda() {
  TFormAyuda* a = VentanaAyuda();
  return a && a->isVisible() ? a->Navegador->documentTitle() : QString();
}

void CierraAyuda() {
  if (TFormAyuda* a = VentanaAyuda()) a->close();
  QApplication::processEvents();
}

// F1 pressed on the widget, as the user presses it with the focus there.
QString AyudaCon(QWidget* w) {
  CierraAyuda();
  Activa(w);
  w->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(w, Qt::Key_F1);
  QApplication::processEvents();
  return PaginaAyuda();
}

// The font dialog answered: the colour typed into its list, then its OK button.
void EligeColor(const char* color) {
  const QString nombre = QString::fromUtf8(color);
  AlAbrirse<TDialogoFuente>([nombre](TDialogoFuente* d) {
    d->CBColorFuente->setFocus();
    QTest::keyClicks(d->CBColorFuente, nombre);
    QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
}

// A point of the band that no element label covers.
QPoint SitioLibre(QWidget* banda) {
  for (int y = 1; y < banda->height(); y += 2)
    for (int x = 1; x < banda->width(); x += 2)
      if (!banda->childAt(x, y)) return {x, y};
  return {};
}

// Opens the example school and lays its sessions; the first solution window on the
// teachers' single view.
TMarcoSoluc* ConSolucion(Programa& p, const std::filesystem::path& archivo) {
  if (!p.Abre(archivo) || !GeneraTodas(p)) return nullptr;
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!w) return nullptr;
  Activa(w->Rejilla());
  ClicPestana(w->PageControl(), w->PageControl()->widget(0));
  QTest::mouseClick(w->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
  return w->Vista() == VistaProf ? w : nullptr;
}

}  // namespace

class ImpresionOpcionesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A new element's label shows its hint; the subject's font turns red and the other
  // texts navy through the font dialog's colour list; the settings file holds both.
  void coloresDelDisenoDeCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoSoluc* w = ConSolucion(p, archivo);
    QVERIFY(w);
    auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
    QVERIFY(boton && boton->isEnabled());
    QString pista;
    QWidget* elegida = nullptr;
    AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BNivel")), Qt::LeftButton);
      QTest::mouseClick(d->PanelCelda, Qt::LeftButton, {}, SitioLibre(d->PanelCelda));
      for (QLabel* l : d->EtiquetaElemento)
        if (l->isVisibleTo(d->PanelCelda) && l->text() == QStringLiteral("NIV"))
          pista = l->toolTip();
      // The subject's label, chosen with a click.
      QTest::mouseClick(d->EtiquetaElemento[0], Qt::LeftButton, {}, QPoint(5, 5));
      QApplication::processEvents();
      elegida = d->SizeControl1->Target();
      EligeColor("Rojo");
      QTest::mouseClick(d->BFuente, Qt::LeftButton);
      EligeColor("Azul marino");
      QTest::mouseClick(d->BFuenteTextos, Qt::LeftButton);
      QTest::mouseClick(d->BOK, Qt::LeftButton);
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(pista, QStringLiteral("hintttee"));
    QVERIFY(elegida);
    const TConfigCelda& c = ConfigCeldas[ConfigProf];
    QCOMPARE(c.Fuentes[0].Color, 0x0000FF);
    QCOMPARE(c.Fuentes[FuenteOtrosTextos].Color, 0x800000);

    // The settings file of the data file holds them: read back over other values.
    p.Orden("MSalvarDatos");
    ConfigCeldas[ConfigProf].Fuentes[0].Color = 0;
    ConfigCeldas[ConfigProf].Fuentes[FuenteOtrosTextos].Color = 0;
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigProf].Fuentes[0].Color, 0x0000FF);
    QCOMPARE(ConfigCeldas[ConfigProf].Fuentes[FuenteOtrosTextos].Color, 0x800000);
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // "2x" to "2" copies the second timetable alone; F1 in the dialog opens its page.
  void copiaDeUnIntervaloConLetras() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoSoluc* w = ConSolucion(p, archivo);
    QVERIFY(w);
    auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SpeedButtonCopiaClip"));
    QVERIFY(boton && boton->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    QString ayuda;
    AlAbrirse<TFormSelecClip>([&ayuda](TFormSelecClip* d) {
      ayuda = AyudaCon(d->EdDesde);
      CierraAyuda();
      Activa(d);
      QTest::mouseClick(d->EdDesde, Qt::LeftButton);
      QTest::keyClicks(d->EdDesde, QStringLiteral("2x"));
      QTest::mouseClick(d->EdHasta, Qt::LeftButton);
      QTest::keyClicks(d->EdHasta, QStringLiteral("2"));
      QTest::mouseClick(d->BOK, Qt::LeftButton);
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(ayuda, QStringLiteral("Imprimir"));
    const QString copiado = QApplication::clipboard()->text();
    QCOMPARE(copiado.count(QStringLiteral("KINICIO")), 1);
    p.Orden("MSalvarDatos");
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // F1 in the availability editor and in the connection distribution opens the data
  // window's page; F1 on the print item of an open menu, the printing page.
  void ayudaDeVentanasLateralesYDelMenu() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    // The teachers' first row is "*", which hides the editor: the groups' tab shows it.
    ClicPestana(d->PageControl, d->TabGrupos);
    QVERIFY(FormPref && FormPref->isVisible());
    QCOMPARE(AyudaCon(FormPref->findChild<QWidget*>(QStringLiteral("gridPref"))),
             QStringLiteral("Ventana de datos"));
    ClicPestana(d->PageControl, d->TabConex);
    QVERIFY(FormDistriConex && FormDistriConex->isVisible());
    QCOMPARE(AyudaCon(FormDistriConex->DGConex), QStringLiteral("Ventana de datos"));
    CierraAyuda();

    // The print item of the open "Archivos" menu, reached with the keys.
    Activa(d->PageControl);
    QMenu* archivos = nullptr;
    for (QMenuBar* barra : p.Principal().findChildren<QMenuBar*>())
      if (barra->isVisible())
        for (QMenu* m : barra->findChildren<QMenu*>(QStringLiteral("MArchivos"))) archivos = m;
    QVERIFY(archivos);
    archivos->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(archivos));
    QAction* imprimir = nullptr;
    for (QAction* a : archivos->actions())
      if (a->objectName() == QLatin1String("MImprimir")) imprimir = a;
    QVERIFY(imprimir);
    for (int i = 0; i < 40 && archivos->activeAction() != imprimir; ++i)
      QTest::keyClick(archivos, Qt::Key_Down);
    QCOMPARE(archivos->activeAction(), imprimir);
    QTest::keyClick(archivos, Qt::Key_F1);
    QApplication::processEvents();
    QCOMPARE(PaginaAyuda(), QStringLiteral("Imprimir"));
    QVERIFY(!archivos->isVisible());
    CierraAyuda();
    p.Orden("MSalvarDatos");
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // The errors list printed from the teachers' tab: the availability editor stays shown
  // beside the tab, on the current teacher.
  void listaDeErroresDejaElEditorDeDisponibilidad() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    // A line with more hours than the week has: leaving the tab opens the errors list.
    ClicPestana(d->PageControl, d->TabAsig);
    EscribeCelda(d->DBGridAsig, 1, "NHORAS", QStringLiteral("40"));
    ClicPestana(d->PageControl, d->TabProfes);
    QVERIFY(Espera([d] { return d->SplitErrores->sizes().value(1) > 0; }, 2000));
    // The first row is "*", which has no editor: a real teacher's row.
    QTest::mouseClick(d->DBGridProf->viewport(), Qt::LeftButton, {},
                      d->DBGridProf->visualRect(d->DBGridProf->model()->index(1, 0)).center());
    const QString profesor = Celda(d->DBGridProf, 1, "ABREV").trimmed();
    Activa(d->gridErrores);
    QTest::mouseClick(d->gridErrores->viewport(), Qt::LeftButton, {},
                      d->gridErrores->visualRect(d->gridErrores->model()->index(0, 0)).center());
    QVERIFY(d->gridErrores->hasFocus());
    QStringList vistos;
    QString titulo;
    AlAbrirse<TFormConfImp>([&vistos, &titulo](TFormConfImp* c) {
      vistos << c->objectName();
      AlAbrirse<TFormVistaPrevia>([&vistos, &titulo](TFormVistaPrevia* v) {
        vistos << v->objectName();
        titulo = QString::fromStdString(v->Documento().Titulo);
        v->done(1);
      });
      QTest::mouseClick(c->BOK, Qt::LeftButton);
    });
    p.Orden("MImprimir");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(vistos,
             (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
    QCOMPARE(titulo, QStringLiteral("Errores"));
    QVERIFY(FormPref && FormPref->isVisible());
    QVERIFY2(FormPref->windowTitle().endsWith(profesor), qPrintable(FormPref->windowTitle()));
    p.Orden("MSalvarDatos");
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // The print selection's caption follows the language file; the shipped file gives the
  // designed base, to which the view's word is added.
  void tituloDeLaSeleccionDeImpresion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString visto;
    {
      Programa p;
      TMarcoSoluc* w = ConSolucion(p, archivo);
      QVERIFY(w);
      AlAbrirse<TFormSelecImprimir>([&visto](TFormSelecImprimir* d) {
        visto = d->windowTitle();
        QTest::mouseClick(d->BCancelar, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(visto, QStringLiteral("Selección de profesores"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // A language file whose caption is another text: it is the whole title.
    const auto idioma = carpeta.Ruta() / "Castellano.IDI";
    std::string texto;
    {
      std::ifstream f(idioma, std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      texto = s.str();
    }
    std::size_t pos = texto.find("[SelecImprimir]");
    QVERIFY(pos != std::string::npos);
    pos = texto.find('\n', pos) + 1;
    // The shipped caption, when there, gives way to the new one.
    const std::size_t fin = texto.find("\r\n[", pos);
    if (const std::size_t linea = texto.find("FormSelecImprimir=", pos); linea < fin)
      texto.erase(linea, texto.find('\n', linea) + 1 - linea);
    texto.insert(pos, "FormSelecImprimir=Impresi\xF3n de horarios\r\n");
    {
      std::ofstream f(idioma, std::ios::binary | std::ios::trunc);
      f << texto;
    }
    Programa p;
    TMarcoSoluc* w = ConSolucion(p, archivo);
    QVERIFY(w);
    AlAbrirse<TFormSelecImprimir>([&visto](TFormSelecImprimir* d) {
      visto = d->windowTitle();
      QTest::mouseClick(d->BCancelar, Qt::LeftButton);
    });
    p.Orden("MImprimir");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(visto, QStringLiteral("Impresión de horarios"));
    p.Orden("MSalvarDatos");
    QVERIFY(p.Cierra());
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(ImpresionOpcionesTest)
#include "ImpresionOpcionesTest.moc"
