// Printing what the user looks at, as the user gets there: a click on a timetable tab of
// the solution window after a click in the data window prints timetables every time,
// also after the selection dialog was cancelled or the preview closed, and a click on a
// tab of the data window after a press in the timetable prints its list; the subject names'
// list fits its page as long as its rows do; the cell designer's arrow keys move the
// chosen element again once the font dialog has closed. The printouts are saved from the
// preview as PDF and read back with poppler's tools; the data saved at the end is read
// back.
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "printing/forms/TSizeControl.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The text of every page of a PDF, page after page.
QStringList Paginas(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
  return paginas;
}

// Imprimir: the first dialog that shows is named and then cancelled, or, for the print
// selection, accepted with its preview saved into pdf and closed.
QString Imprime(Programa& p, bool acepta, const QString& pdf = {}) {
  auto visto = std::make_shared<QString>();
  AlAbrirse<QDialog>([visto, acepta, pdf](QDialog* d) {
    *visto = d->objectName();
    auto* s = qobject_cast<TFormSelecImprimir*>(d);
    if (!s || !acepta) {
      d->reject();
      return;
    }
    AlAbrirse<TFormVistaPrevia>([pdf](TFormVistaPrevia* v) {
      QVERIFY(v->Guarda(pdf));
      QTest::mouseClick(v->BCerrar, Qt::LeftButton);
    });
    QTest::mouseClick(s->BOK, Qt::LeftButton);
  });
  p.Orden("MImprimir");
  QTest::qWait(20);
  // The main window active again once the dialogs have gone, as the desktop makes it.
  Activa(&p.Principal());
  return *visto;
}

// Opens the example school and lays its sessions.
TMarcoSoluc* ConSolucion(Programa& p, const std::filesystem::path& archivo) {
  if (!p.Abre(archivo) || !GeneraTodas(p)) return nullptr;
  return ListaMarcoSoluc[0];
}

}  // namespace

class ImpresionVentanaVistaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A cell of the data window clicked, then only the Grupo tab of the solution window:
  // the group timetables print, the first time and every time after.
  void pestanaDeHorarioTrasUnaCeldaDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "grupos.pdf").string());
    {
      Programa p;
      TMarcoSoluc* m = ConSolucion(p, archivo);
      QVERIFY(m);
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      Activa(g);
      const int c = Columna(g, QStringLiteral("NOMBRE"));
      QVERIFY(c >= 0);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                        g->visualRect(g->model()->index(1, c)).center());
      QApplication::processEvents();
      QVERIFY(d->isAncestorOf(QApplication::focusWidget()));
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabGrupo")));

      QCOMPARE(Imprime(p, false), QStringLiteral("FormSelecImprimir"));
      QCOMPARE(Imprime(p, false), QStringLiteral("FormSelecImprimir"));
      QCOMPARE(Imprime(p, true, pdf), QStringLiteral("FormSelecImprimir"));
      const QStringList paginas = Paginas(pdf);
      QVERIFY(!paginas.isEmpty());
      QVERIFY2(!paginas[0].contains(QStringLiteral("Lista de nombres de asignaturas")),
               qPrintable(paginas[0]));
      QCOMPARE(Imprime(p, false), QStringLiteral("FormSelecImprimir"));

      // The other way round: a cell of the timetable pressed, then only a tab of the data
      // window clicked: its list prints, every time.
      Activa(m->Rejilla());
      PulsaCelda(m->Rejilla(), 1, 1);
      QVERIFY(m->isAncestorOf(QApplication::focusWidget()));
      ClicPestana(d->PageControl, d->TabAsig);
      QCOMPARE(Imprime(p, false), QStringLiteral("FormConfImp"));
      QCOMPARE(Imprime(p, false), QStringLiteral("FormConfImp"));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // "Nombres de asig." printed upright on A4: every row and every column on one page.
  void nombresDeAsignaturasEnUnaPagina() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "nomasig.pdf").string());
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      const int filas = g->model()->rowCount();
      QVERIFY(filas > 20);
      const QString ultima = Celda(g, filas - 1, QStringLiteral("NOMBRE")).trimmed();
      QVERIFY(!ultima.isEmpty());
      QCOMPARE(ImprimeLista(p, pdf),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const QStringList paginas = Paginas(pdf);
      QCOMPARE(paginas.size(), 1);
      for (const char* titulo : {"Lista de nombres de asignaturas", "Abrev", "Nombre", "Activ."})
        QVERIFY2(paginas[0].contains(QString::fromUtf8(titulo)), qPrintable(paginas[0]));
      QVERIFY2(paginas[0].contains(ultima), qPrintable(paginas[0]));

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }

  // The designer's element chosen, its font changed through "Fuente": the arrow keys
  // move the element again, and the layout saved with the school holds the move.
  void flechasTrasElDialogoDeFuente() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int antes = -1, despues = -1, movida = -1, registro = -1;
    QString foco;
    {
      Programa p;
      TMarcoSoluc* m = ConSolucion(p, archivo);
      QVERIFY(m);
      Activa(m->Rejilla());
      ClicPestana(m->PageControl(), m->PageControl()->widget(0));
      QTest::mouseClick(m->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
      QCOMPARE(m->Vista(), VistaProf);
      registro = ConfigCeldas[ConfigProf].RectElemento[0].Left;
      auto* boton = p.Principal().findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
      QVERIFY(boton && boton->isEnabled());
      AlAbrirse<TFormConfCelda>([&](TFormConfCelda* d) {
        QLabel* etiqueta = d->EtiquetaElemento[0];
        QTest::mouseClick(etiqueta, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        QCOMPARE(d->SizeControl1->Target(), static_cast<QWidget*>(etiqueta));
        antes = etiqueta->x();
        AlAbrirse<TDialogoFuente>([](TDialogoFuente* f) { f->accept(); });
        QTest::mouseClick(d->BFuente, Qt::LeftButton);
        QApplication::processEvents();
        // The designer active again once the dialog has gone, as the desktop makes it.
        Activa(d);
        QWidget* w = QApplication::focusWidget();
        foco = w ? w->objectName() : QString();
        for (int i = 0; i < 3; ++i) {
          QTest::keyClick(w ? w : d, Qt::Key_Right);
          QApplication::processEvents();
        }
        movida = etiqueta->x();
        QTest::mouseClick(d->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(boton, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(movida, antes + 3);
      despues = ConfigCeldas[ConfigProf].RectElemento[0].Left;
      QCOMPARE(despues, registro + 3);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    QVERIFY2(foco != QLatin1String("BFuente"), qPrintable(foco));
    // The settings saved with the school hold the moved element.
    ConfigCeldas[ConfigProf].RectElemento[0].Left = -1;
    plat::setField(RutaDatos, plat::pathTo1252(archivo));
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(ConfigCeldas[ConfigProf].RectElemento[0].Left, despues);
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(ImpresionVentanaVistaTest)
#include "ImpresionVentanaVistaTest.moc"
