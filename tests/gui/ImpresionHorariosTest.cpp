// Printing timetables: the print selection dialog driven as a user does, the PDF export
// read back with poppler's tools, and the print command of the real main window over the
// example school, through the dialog and the preview into a PDF.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ModosGeneracion.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/Horarios.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/ProgresoInforme.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/Rejilla.h"
#include "solution/TextoCelda.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/EscuelaPrueba.h"
#include "support/EstadoPrueba.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

// Runs a poppler tool; its standard output, or an empty text when it failed.
QString Poppler(const QString& programa, const QStringList& args) {
  // Also used to run python3 readers. The call returns empty on a 60-second timeout or a nonzero
  // exit code, so empty output cannot be told apart from a failure.
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Used for tools whose output is not read, such as pdftoppm. Success needs normal termination and
// exit code 0 within 60 s, so a crash also counts as failure.
bool Ejecuta(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// "Page size: 595.28 x 841.89 pts (A4)" as two numbers; the page count.
bool TamanoPdf(const QString& ruta, double& ancho, double& alto, int& paginas) {
  // Scans pdfinfo's output line by line. An out-parameter is left unchanged when its line is
  // missing.
  const QString info = Poppler(QStringLiteral("pdfinfo"), {ruta});
  for (const QString& linea : info.split(QLatin1Char('\n'))) {
    // "Pages:" is 6 characters long; the rest of the line is the count.
    if (linea.startsWith(QLatin1String("Pages:"))) paginas = linea.mid(6).trimmed().toInt();
    if (linea.startsWith(QLatin1String("Page size:"))) {
      // After the 10-character "Page size:" prefix, text like "595.28 x 841.89 pts (A4)" splits
      // into "595.28", "x", "841.89", …, so p[0] is the width and p[2] the height.
      const QStringList p = linea.mid(10).simplified().split(QLatin1Char(' '));
      if (p.size() < 3) return false;
      ancho = p[0].toDouble();
      alto = p[2].toDouble();
    }
  }
  // Returns true whenever pdfinfo printed anything, even if no page size line was found.
  return !info.isEmpty();
}

// The Cancel button of a progress dialog, as the user sees it.
QPushButton* BotonCancelar(QProgressDialog& p) {
  // Returns the first visible push button, skipping hidden ones, or nullptr when there is none.
  for (QPushButton* b : p.findChildren<QPushButton*>())
    if (b->isVisible()) return b;
  return nullptr;
}

// A one-page document of the given sheet size in mm, with 2 mm margins and a single 8-point label
// "Tavimero Q10" that the PDF, text and SVG checks look for.
TDocumentoInforme Documento(double anchoMm, double altoMm) {
  TDocumentoInforme d;
  d.AnchoMm = anchoMm;
  d.AltoMm = altoMm;
  d.MargenIzqMm = d.MargenSupMm = d.MargenDerMm = d.MargenInfMm = 2;
  d.Paginas.emplace_back();
  d.Paginas[0].elementos.push_back(
      EtiquetaInforme("Tavimero Q10", 8, 8, 90, 16, FuenteInforme("Arial", 8)));
  return d;
}

// Acts on each modal window as it shows: the print selection dialog gets rellena and OK,
// the preview guarda; anything else is closed.
class Modales : public QObject {
 public:
  std::function<void(TFormSelecImprimir&)> rellena;
  std::function<void(TFormVistaPrevia&)> vista;
  // objectName of each modal window handled, in the order they appeared.
  QStringList vistos;
  Modales() {
    // exec() blocks the test, so a 20 ms timer polls for the active modal widget. ultimo_ keeps
    // one window from being handled again while it stays open.
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == ultimo_) return;
      ultimo_ = m;
      vistos << m->objectName();
      if (auto* d = qobject_cast<TFormSelecImprimir*>(m)) {
        if (rellena) rellena(*d);
        // OK is pressed only if the dialog is still visible, because rellena may already have
        // closed it, for example by pressing Cancel.
        if (d->isVisible()) d->BOK->click();
      } else if (auto* v = qobject_cast<TFormVistaPrevia*>(m)) {
        if (vista) vista(*v);
        // Ends the preview's modal loop with result 1 once vista has run.
        v->done(1);
      } else if (auto* dlg = qobject_cast<QDialog*>(m)) {
        // Any other modal dialog is rejected, and a modal widget that is not a dialog is closed.
        dlg->reject();
      } else {
        m->close();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
  // Used only to compare against the current modal widget; it is never dereferenced.
  QWidget* ultimo_ = nullptr;
};

}  // namespace

// The folder, messages, data module and copied school are created once in initTestCase and shared
// by every test in order. Tests that change global model data leave it changed for the tests that
// follow.
class ImpresionHorariosTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::filesystem::path escuela_;

  // A cell configuration holding the defaults set by IniciaConfigCelda, the starting point of each
  // dialog test.
  static TConfigCelda Config() {
    TConfigCelda c;
    IniciaConfigCelda(&c);
    return c;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    // The example school is copied into the temporary folder, so opening and printing work on the
    // copy.
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
  }

  void abreConLosValoresDeLaVista() {
    TConfigCelda c = Config();
    c.Borrador = 1;
    c.AjustarCeldas = 1;
    c.FilaPapel = 35;
    c.OrientacionHoja = 1;
    c.AnchoHoja = 40;
    c.AltoHoja = 28;
    c.MargenIzqHoja = 10.5f;
    c.ColumnasHoja = 2;
    TFormSelecImprimir d(nullptr, VistaGrupo, &c);
    QCOMPARE(d.objectName(), QStringLiteral("FormSelecImprimir"));
    QVERIFY(d.CBBorrador->isChecked());
    QVERIFY(d.CBAjustarCeldas->isChecked());
    QVERIFY(d.CBLineas->isChecked());
    // The paper list has 43 entries; FilaPapel 35 selects index 35.
    QCOMPARE(d.CBTamPapel->count(), 43);
    QCOMPARE(d.CBTamPapel->currentIndex(), 35);
    // OrientacionHoja 1 is shown as the horizontal radio button.
    QVERIFY(d.RBHorizontal->isChecked());
    QCOMPARE(d.EditAncho->text(), QStringLiteral("40"));
    QCOMPARE(d.EditAlto->text(), QStringLiteral("28"));
    QCOMPARE(d.EditColumnas->text(), QStringLiteral("2"));
    // The expected margin is formatted in the current locale, so the check also holds where the
    // decimal separator is a comma.
    QCOMPARE(d.EditMargenIzq->text(), QLocale().toString(10.5, 'g', 7));
    // A list naming every teacher, group or room is taken.
    QVERIFY(d.EdAbrevHorarios->maxLength() >= 6 * std::max({MaxProfesores, MaxGrupos, MaxAulas}));
    QVERIFY(d.EdAbrevHorarios->maxLength() < QLineEdit().maxLength());
  }

  void casillasYTituloPorVista() {
    struct Caso {
      int vista;
      const char* titulo;
      bool simple, depart;
    };
    // Views 1 to 3 are simple lists and 4 to 6 are timetables; the department field is shown only
    // for teachers (views 1 and 4).
    const Caso casos[] = {{1, "Selección de profesores", true, true},
                          {2, "Selección de grupos", true, false},
                          {3, "Selección de horarios de aulas", true, false},
                          {4, "Selección de horarios de profesores", false, true},
                          {5, "Selección de horarios de grupos", false, false},
                          {6, "Selección de horarios de aulas", false, false}};
    for (const Caso& k : casos) {
      TConfigCelda c = Config();
      TFormSelecImprimir d(nullptr, k.vista, &c);
      QCOMPARE(d.windowTitle(), QString::fromUtf8(k.titulo));
      for (QWidget* w :
           {static_cast<QWidget*>(d.CBHorActual), static_cast<QWidget*>(d.CBComentarios),
            static_cast<QWidget*>(d.CBListaProf), static_cast<QWidget*>(d.CBUnoSolo)})
        QCOMPARE(w->isHidden(), !k.simple);
      QCOMPARE(d.EdDepart->isHidden(), !k.depart);
      QVERIFY(!d.LabAbrev->isHidden());
    }
  }

  void papelYOrientacion() {
    TConfigCelda c = Config();
    TFormSelecImprimir d(nullptr, VistaProf, &c);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Index 35 gives a 28 × 40 sheet in portrait, the same paper as in abreConLosValoresDeLaVista.
    d.CBTamPapel->setCurrentIndex(35);
    QCOMPARE(d.EditAncho->text(), QStringLiteral("28"));
    QCOMPARE(d.EditAlto->text(), QStringLiteral("40"));
    // The click lands 6 px from the left edge, on the radio indicator. Horizontal swaps the sheet
    // to 40 × 28.
    QTest::mouseClick(d.RBHorizontal, Qt::LeftButton, {}, QPoint(6, d.RBHorizontal->height() / 2));
    QCOMPARE(d.EditAncho->text(), QStringLiteral("40"));
    QCOMPARE(d.EditAlto->text(), QStringLiteral("28"));
    // The typed width of 99 does not survive the switch back to vertical: the sheet is taken again
    // from the selected paper, 28 × 40.
    d.EditAncho->setText(QStringLiteral("99"));
    QTest::mouseClick(d.RBVertical, Qt::LeftButton, {}, QPoint(6, d.RBVertical->height() / 2));
    QCOMPARE(d.EditAncho->text(), QStringLiteral("28"));
    QCOMPARE(d.EditAlto->text(), QStringLiteral("40"));
  }

  void filaGuardadaFueraDeLaTabla() {
    TConfigCelda c = Config();
    // Row 50 is beyond the 43 entries, so the list falls back to index 0, while the stored 123 ×
    // 77 size is kept in the fields.
    c.FilaPapel = 50;
    c.AnchoHoja = 123;
    c.AltoHoja = 77;
    TFormSelecImprimir d(nullptr, VistaProf, &c);
    QCOMPARE(d.CBTamPapel->currentIndex(), 0);
    QCOMPARE(d.EditAncho->text(), QStringLiteral("123"));
    QCOMPARE(d.EditAlto->text(), QStringLiteral("77"));
    // A sheet wider than tall lies down, as a named paper of that shape does.
    QVERIFY(d.RBHorizontal->isChecked());
    // The user's own size turns with the sheet, and stays on a click on the orientation
    // it already has; it is never the list's 210 x 210.
    struct Paso {
      QRadioButton* item;
      const char *ancho, *alto;
    };
    // Sequence: horizontal is already chosen, so nothing changes; vertical swaps the size;
    // vertical again leaves it alone; horizontal swaps it back.
    for (const Paso& p : {Paso{d.RBHorizontal, "123", "77"}, Paso{d.RBVertical, "77", "123"},
                          Paso{d.RBVertical, "77", "123"}, Paso{d.RBHorizontal, "123", "77"}}) {
      p.item->click();
      QCOMPARE(d.EditAncho->text(), QString::fromLatin1(p.ancho));
      QCOMPARE(d.EditAlto->text(), QString::fromLatin1(p.alto));
    }
  }

  void okGuardaDecimalesYElBorradorQuitaElColor() {
    // A teacher of the department typed below.
    QVERIFY(estado_prueba::ModeloConCapacidadesDeReserva());
    NumProfesores = 0;
    plat::setField(Profesores[escuela_prueba::Profesor("ANA")].TEXTO, "Ciencias");
    TConfigCelda c = Config();
    c.VerColor = 1;
    TFormSelecImprimir d(nullptr, VistaProf, &c);
    // A comma as decimal separator is accepted and stored as 10.5.
    d.EditMargenIzq->setText(QStringLiteral("10,5"));
    // "ANA,LUIS  " is stored as ",ANA,LUIS,": the trailing spaces are dropped and the list is
    // wrapped in commas at both ends.
    d.EdAbrevHorarios->setText(QStringLiteral("ANA,LUIS  "));
    d.EdDesde->setText(QStringLiteral("2"));
    d.CBBorrador->setChecked(true);
    // For A3 the stored width is 297 and Seleccion.Alto is 420.
    d.CBTamPapel->setCurrentIndex(6);  // A3
    // A department no teacher belongs to is refused with a message; nothing is stored.
    d.EdDepart->setCurrentText(QStringLiteral("Musica"));
    mensajes_->clear();
    d.BOK->click();
    // A refused OK leaves the result different from 1, shows exactly one message and does not
    // store the checked draft box.
    QVERIFY(d.result() != 1);
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text,
             std::string("Ning\xFAn profesor es del departamento Musica"));
    QCOMPARE(c.Borrador, uint8_t{0});
    d.EdDepart->setCurrentText(QStringLiteral("Ciencias"));
    d.BOK->click();
    QCOMPARE(d.result(), 1);
    // With draft checked, OK also clears VerColor.
    QCOMPARE(c.VerColor, uint8_t{0});
    QCOMPARE(c.Borrador, uint8_t{1});
    QCOMPARE(c.FilaPapel, 6);
    QCOMPARE(c.AnchoHoja, 297.0f);
    QCOMPARE(c.MargenIzqHoja, 10.5f);
    QCOMPARE(d.Seleccion.Abreviaturas, std::string(",ANA,LUIS,"));
    QCOMPARE(d.Seleccion.Desde, 2);
    QCOMPARE(d.Seleccion.Departamento, std::string("Ciencias"));
    QCOMPARE(d.Seleccion.Alto, 420.0);
  }

  void okConUnValorMaloNoGuardaNada() {
    TConfigCelda c = Config();
    const TConfigCelda antes = c;
    TFormSelecImprimir d(nullptr, VistaGrupo, &c);
    d.CBBorrador->setChecked(true);
    // A negative right margin refuses the whole OK, so even the valid width and draft box are not
    // stored. After the margin is fixed, the same OK stores the width of 300.
    d.EditAncho->setText(QStringLiteral("300"));
    d.EditMargenDer->setText(QStringLiteral("-2"));
    mensajes_->clear();
    d.BOK->click();
    QVERIFY(d.result() != 1);
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(c.Borrador, antes.Borrador);
    QCOMPARE(c.AnchoHoja, antes.AnchoHoja);
    QCOMPARE(c.MargenDerHoja, antes.MargenDerHoja);
    d.EditMargenDer->setText(QStringLiteral("0"));
    d.BOK->click();
    QCOMPARE(d.result(), 1);
    QCOMPARE(c.AnchoHoja, 300.0f);
  }

  // The sheet is exactly the size asked for, in either orientation.
  void pdfDelTamanoPedido() {
    struct Caso {
      double ancho, alto, ptAncho, ptAlto;
    };
    // Points are mm × 72 / 25.4: 210 mm gives 595.28 pt and 28 mm gives 79.37 pt. The 279 × 216
    // case is a landscape sheet.
    const Caso casos[] = {{210, 297, 595.28, 841.89},
                          {297, 210, 841.89, 595.28},
                          {28, 40, 79.37, 113.39},
                          {279, 216, 790.87, 612.28}};
    int n = 0;
    for (const Caso& k : casos) {
      const QString ruta = QString::fromStdString(
          (carpeta_->path() / ("papel" + std::to_string(n++) + ".pdf")).string());
      QVERIFY(ExportaInforme(Documento(k.ancho, k.alto), ruta));
      double a = 0, h = 0;
      int paginas = 0;
      // TamanoPdf fails when pdfinfo cannot run, and the message names the package that provides
      // it.
      QVERIFY2(TamanoPdf(ruta, a, h, paginas), "pdfinfo (poppler-utils) is needed");
      QCOMPARE(paginas, 1);
      // Qt writes the page box in whole points: within half a point (0.18 mm).
      QVERIFY2(std::abs(a - k.ptAncho) <= 0.5 && std::abs(h - k.ptAlto) <= 0.5,
               qPrintable(QStringLiteral("%1 x %2").arg(a).arg(h)));
      // pdftotext writes to standard output ("-"); the label must come out as extractable text.
      QVERIFY(Poppler(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")})
                  .contains(QStringLiteral("Tavimero Q10")));
    }
  }

  // Every save format, opened back by a reader of its own.
  void cadaFormatoSeLeeDeNuevo() {
    TDocumentoInforme d = Documento(210, 297);
    // Two pages and one table. The PNG and SVG exports write one file per page, the second named
    // with a "-2" suffix. The table cell containing a comma and quotes exercises CSV quoting.
    d.Paginas.push_back(d.Paginas.front());
    d.Tablas.push_back({"1A", {{"", "LUNES"}, {"1", "MAT ANA"}, {"2", "Lengua, con \"coma\""}}});
    const auto ruta = [&](const char* nombre) {
      return QString::fromStdString((carpeta_->path() / nombre).string());
    };
    for (const char* n : {"t.xlsx", "t.html", "t.csv", "t.txt", "t.png", "t.pdf", "t.svg"})
      QVERIFY2(ExportaInforme(d, ruta(n)), n);
    // The python3 readers run through Poppler, which returns whatever the process prints.
    const QString python = QStringLiteral("python3");
    // The workbook: a zip whose sheet and shared strings hold the cells.
    const QString xlsx =
        Poppler(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,zipfile\n"
                                        "z=zipfile.ZipFile(sys.argv[1])\n"
                                        "assert 'xl/workbook.xml' in z.namelist()\n"
                                        "print(''.join(z.read(n).decode() for n in z.namelist() "
                                        "if n.startswith('xl/')))"),
                         ruta("t.xlsx")});
    QVERIFY(xlsx.contains(QStringLiteral("MAT ANA")));
    QVERIFY(xlsx.contains(QStringLiteral("LUNES")));
    const QString html =
        Poppler(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,html.parser\n"
                                        "class P(html.parser.HTMLParser):\n"
                                        " td=False\n"
                                        " def handle_starttag(s,t,a): s.td = t=='td'\n"
                                        " def handle_data(s,d):\n"
                                        "  if s.td: print(d)\n"
                                        "P().feed(open(sys.argv[1],encoding='utf-8').read())"),
                         ruta("t.html")});
    QVERIFY(html.split(QLatin1Char('\n')).contains(QStringLiteral("MAT ANA")));
    const QString csv =
        Poppler(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,csv\n"
                                        "print([r for r in csv.reader(open(sys.argv[1]))][3])"),
                         ruta("t.csv")});
    QCOMPARE(csv.trimmed(), QStringLiteral("['2', 'Lengua, con \"coma\"']"));
    QFile txt(ruta("t.txt"));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    // The text export separates cells with a tab.
    QVERIFY(QString::fromUtf8(txt.readAll()).contains(QStringLiteral("1\tMAT ANA\n")));
    for (const char* n : {"t.png", "t-2.png"}) {
      const QImage img(ruta(n));
      QVERIFY2(!img.isNull(), n);
      // 210 mm at 150 dpi is 1240.2 px, giving 1240; 297 mm is 1753.9 px, giving 1754.
      QCOMPARE(img.size(), QSize(1240, 1754));  // A4 at 150 pixels per inch
    }
    double a = 0, h = 0;
    int paginas = 0;
    QVERIFY(TamanoPdf(ruta("t.pdf"), a, h, paginas));
    QCOMPARE(paginas, 2);
    // The vector pages: XML whose text holds the label, one file a page.
    for (const char* n : {"t.svg", "t-2.svg"}) {
      const QString svg = Poppler(
          python, {QStringLiteral("-c"),
                   QStringLiteral("import sys,xml.etree.ElementTree as E\n"
                                  "r=E.parse(sys.argv[1]).getroot()\n"
                                  "print(r.get('viewBox'))\n"
                                  "print(' '.join(t.strip() for t in r.itertext() if t.strip()))"),
                   ruta(n)});
      QVERIFY2(svg.contains(QStringLiteral("Tavimero Q10")), n);
      // A viewBox of 794 × 1123 is A4 at 96 px per inch: 210 / 25.4 × 96 = 793.7.
      QVERIFY2(svg.startsWith(QStringLiteral("0 0 794 1123")), qPrintable(svg.left(40)));
    }
  }

  // The printer path: the same pages through QPrinter (full page, our margins) keep the
  // sheet's size and orientation, whatever the printer had before.
  void impresoraConLaHojaDelDocumento() {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString ruta = QString::fromStdString((carpeta_->path() / "impresora.pdf").string());
    impresora.setOutputFileName(ruta);
    // The printer is set to portrait while the document is a 297 × 210 landscape sheet; the PDF
    // must come out landscape.
    impresora.setPageOrientation(QPageLayout::Portrait);
    TDocumentoInforme d = Documento(297, 210);
    d.Paginas.push_back(d.Paginas.front());
    ImprimeDocumento(impresora, d);
    double a = 0, h = 0;
    int paginas = 0;
    QVERIFY(TamanoPdf(ruta, a, h, paginas));
    QCOMPARE(paginas, 2);
    QVERIFY2(std::abs(a - 841.89) <= 0.5 && std::abs(h - 595.28) <= 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(a).arg(h)));
    QVERIFY(impresora.fullPage());
  }

  // The preview opens large enough to read a page (most of the screen the first time)
  // and as large as the user left it afterwards; its save dialog starts in the program
  // folder, then in the folder last saved to. A document without pages is not
  // previewed: the user is told there is nothing to print.
  void vistaPreviaTamanoYCarpeta() {
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QSize dejado;
    {
      TFormVistaPrevia vista(nullptr, Documento(210, 297));
      vista.show();
      QVERIFY(QTest::qWaitForWindowExposed(&vista));
      QVERIFY2(vista.width() >= pantalla.width() * 8 / 10 &&
                   vista.height() >= pantalla.height() * 8 / 10,
               qPrintable(QStringLiteral("%1 x %2").arg(vista.width()).arg(vista.height())));
      // The page is shown large: its sheet fills most of the view's height.
      QVERIFY(vista.Vista->height() >= vista.height() / 2);
      // The height is reduced by 60 px so the size the preview must remember differs from the one
      // it chose.
      dejado = QSize(vista.width(), vista.height() - 60);
      vista.resize(dejado);
      QApplication::processEvents();
      QCOMPARE(vista.size(), dejado);
      vista.done(1);
    }
    {
      TFormVistaPrevia vista(nullptr, Documento(210, 297));
      // As left, never wider than the screen (the offscreen one is narrower than the
      // tool bar).
      QCOMPARE(vista.height(), dejado.height());
      QCOMPARE(vista.width(), std::min(dejado.width(), pantalla.width()));
      // The save dialog: the program folder the first time.
      const std::filesystem::path sub = carpeta_->path() / "informes";
      std::filesystem::create_directories(sub);
      QString carpeta;
      // Handles the file dialog opened by BGuardar: the path is typed into its fileNameEdit box
      // and Return accepts it.
      testing_support::AlAbrirse<QFileDialog>([&](QFileDialog* d) {
        carpeta = d->directory().absolutePath();
        auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(caja);
        caja->setText(QString::fromStdString((sub / "uno.pdf").string()));
        QTest::keyClick(caja, Qt::Key_Return);
      });
      vista.BGuardar->click();
      QCOMPARE(QFileInfo(carpeta).canonicalFilePath(),
               QFileInfo(QString::fromStdString(carpeta_->path().string())).canonicalFilePath());
      QVERIFY(std::filesystem::exists(sub / "uno.pdf"));
      // The next time, where the last report went.
      testing_support::AlAbrirse<QFileDialog>([&](QFileDialog* d) {
        carpeta = d->directory().absolutePath();
        d->reject();
      });
      vista.BGuardar->click();
      QCOMPARE(QFileInfo(carpeta).canonicalFilePath(),
               QFileInfo(QString::fromStdString(sub.string())).canonicalFilePath());
      vista.done(1);
    }
    mensajes_->clear();
    TDocumentoInforme vacio = Documento(210, 297);
    vacio.Paginas.clear();
    int vistas = 0;
    // For a document without pages, PrevisualizaInforme returns false, never calls the preview
    // callback and shows exactly one message.
    QVERIFY(!PrevisualizaInforme(nullptr, vacio, {}, [&](TFormVistaPrevia&) { ++vistas; }));
    QCOMPARE(vistas, 0);
    QCOMPARE(mensajes_->shown().size(), 1u);
    QCOMPARE(mensajes_->shown()[0].text, std::string("No hay nada que imprimir."));
  }

  // A run over many pages shows its progress, and Cancel stops it: the printer job is
  // aborted, a save leaves no file behind and says nothing; a short run shows no dialog.
  void progresoConCancelar() {
    struct Caso {
      const char* nombre;
      int paginas;
      bool cancela;
    };
    for (const Caso& c :
         {Caso{"pdf 12 cancelado", 12, true}, Caso{"png 12 cancelado", 12, true},
          Caso{"impresora 12 cancelada", 12, true}, Caso{"impresora 12 entera", 12, false},
          Caso{"png 4 sin dialogo", 4, false}}) {
      TDocumentoInforme d = Documento(210, 297);
      while (static_cast<int>(d.Paginas.size()) < c.paginas) d.Paginas.push_back(d.Paginas.front());
      TFormVistaPrevia vista(nullptr, d);
      QSet<QObject*> dialogos;
      mensajes_->clear();
      // Cancel pressed at the second page, from the progress step itself.
      TProgresoInforme::AlAvanzar = [&](QProgressDialog& p, int hechas) {
        QVERIFY(p.isVisible());
        QCOMPARE(p.value(), hechas);
        dialogos.insert(&p);
        if (!c.cancela || hechas != 2) return;
        QPushButton* cancelar = BotonCancelar(p);
        QVERIFY(cancelar);
        QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(cancelar, Qt::LeftButton);
      };
      // Its destructor clears the global hook at the end of each iteration, even when a QVERIFY
      // returns early, so the hook never outlives the c and dialogos it captures.
      struct Quita {
        ~Quita() { TProgresoInforme::AlAvanzar = nullptr; }
      } quita;
      const QString nombre = QString::fromLatin1(c.nombre);
      if (nombre.startsWith(QLatin1String("impresora"))) {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        const QString ruta = QString::fromStdString((carpeta_->path() / "progreso.pdf").string());
        // A file left by an earlier case is removed, so the page count checked comes from this
        // run.
        QFile::remove(ruta);
        impresora.setOutputFileName(ruta);
        // Imprime returns false when cancelled and true when it finished.
        QCOMPARE(vista.Imprime(impresora), !c.cancela);
        if (!c.cancela) {
          double a = 0, h = 0;
          int paginas = 0;
          QVERIFY(TamanoPdf(ruta, a, h, paginas));
          QCOMPARE(paginas, c.paginas);
        }
      } else {
        // The first three letters of the case name, "pdf" or "png", are the file extension.
        const QString ext = nombre.left(3);
        const QString ruta =
            QString::fromStdString((carpeta_->path() / ("progreso." + ext.toStdString())).string());
        QCOMPARE(vista.Guarda(ruta), !c.cancela);
        QCOMPARE(QFileInfo::exists(ruta), !c.cancela);
        // Only a finished PNG save writes a second page file, progreso-2.png.
        QCOMPARE(QFileInfo::exists(QFileInfo(ruta).path() + QStringLiteral("/progreso-2.png")),
                 !c.cancela && ext == QLatin1String("png"));
        for (int k = 1; k <= c.paginas; ++k)
          QFile::remove(QFileInfo(ruta).path() + QStringLiteral("/progreso-%1.png").arg(k));
        QFile::remove(ruta);
      }
      // A progress dialog appears only for runs longer than PaginasSinDialogo pages. In the 4-page
      // case no dialog is expected and the hook is never called.
      QVERIFY2(dialogos.size() == (c.paginas > TProgresoInforme::PaginasSinDialogo ? 1 : 0),
               c.nombre);
      QVERIFY2(mensajes_->shown().empty(), c.nombre);
      // No override cursor is left behind, whether the run finished or was cancelled.
      QVERIFY2(!QApplication::overrideCursor(), c.nombre);
    }
  }

  // The print command of the real main window over the example school: the group
  // timetables into a PDF from the preview, the colours on paper as in the layout.
  void imprimeDesdeElMenuDeLaVentanaPrincipal() {
    TFabricasVentanas f;
    // The factories are filled with the program's real windows, so the print dialog and preview
    // actually open.
    InstalaVentanasPrograma(f);
    TMainForm w(std::move(f));
    QVERIFY(w.ModeloListo());
    w.resize(1220, 760);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Opens the copied school through the recent-files handler, which must report 1.
    QCOMPARE(::MHistClick(w, escuela_.string()), 1);
    GeneraSinVentana(ModoPonerTodas, 1u);
    w.CierraSoluciones();
    w.AbreMarcoSoluc();
    auto* m = qobject_cast<TMarcoSoluc*>(w.ListaMarcoSoluc[0].data());
    QVERIFY(m);
    w.Layout(1);
    m->Activa();
    QAction* imprimir = nullptr;
    // More than one action may be named MImprimir; the command is the one whose "orden" property
    // is also MImprimir.
    for (QAction* a : w.findChildren<QAction*>(QStringLiteral("MImprimir")))
      if (a->property("orden").toString() == QLatin1String("MImprimir")) imprimir = a;
    QVERIFY(imprimir);

    // The comments page prints nothing.
    m->PageControl()->setCurrentIndex(m->PageControl()->count() - 1);
    QVERIFY(!imprimir->isEnabled());

    // All groups in a grid, on A4 landscape.
    m->PageControl()->setCurrentIndex(4);
    QCOMPARE(m->Vista(), VistaGrupos);
    QVERIFY(imprimir->isEnabled());
    const QString rejilla = QString::fromStdString((carpeta_->path() / "rejilla.pdf").string());
    {
      Modales modales;
      modales.rellena = [](TFormSelecImprimir& d) {
        // Paper index 7 turned horizontal; the check below expects 841.89 × 595.28 pt.
        d.CBTamPapel->setCurrentIndex(7);
        d.RBHorizontal->click();
      };
      modales.vista = [&](TFormVistaPrevia& v) { QVERIFY(v.Guarda(rejilla)); };
      imprimir->trigger();
      // Exactly two modal windows must appear, the selection dialog and then the preview.
      QCOMPARE(modales.vistos, (QStringList{QStringLiteral("FormSelecImprimir"),
                                            QStringLiteral("FormVistaPrevia")}));
    }
    double a = 0, h = 0;
    int paginas = 0;
    QVERIFY(TamanoPdf(rejilla, a, h, paginas));
    QVERIFY(paginas >= 1);
    QVERIFY2(std::abs(a - 841.89) <= 0.5 && std::abs(h - 595.28) <= 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(a).arg(h)));
    const QString texto = Poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), rejilla, QStringLiteral("-")});
    QVERIFY(texto.contains(QStringLiteral("Tavimero Q10")));
    QStringList grupos;
    // Collects each existing group's abbreviation, read up to 5 characters with strnlen so the
    // field need not end in a terminator. Empty slots (Ninguno) are skipped.
    for (int g = 0; g < NumGrupos; ++g)
      if (Grupos[g].id != Ninguno)
        grupos << QString::fromLatin1(Grupos[g].ABREV,
                                      static_cast<int>(strnlen(Grupos[g].ABREV, 5)));
    QVERIFY(grupos.size() >= 2);
    for (const QString& g : grupos) QVERIFY2(texto.contains(g), qPrintable(g));

    // One group per sheet, only the first of the list.
    m->PageControl()->setCurrentIndex(1);
    QCOMPARE(m->Vista(), VistaGrupo);
    QVERIFY(imprimir->isEnabled());
    const QString uno = QString::fromStdString((carpeta_->path() / "uno.pdf").string());
    // The single-group printout must contain the first group and not the last.
    const QString primero = grupos.front(), otro = grupos.back();
    // The example school hatches its subjects: solid brushes make the colour measurable.
    for (int k = 0; k < NumNomAsigs; ++k) NomAsigs[k].ESTILOFOND = 0;
    {
      Modales modales;
      modales.rellena = [&](TFormSelecImprimir& d) {
        d.EdAbrevHorarios->setText(primero);
        d.CBColor->setChecked(true);
        d.CBBorrador->setChecked(false);
      };
      modales.vista = [&](TFormVistaPrevia& v) {
        QVERIFY(v.Guarda(uno));
        // Colour on paper: a subject's box is filled with its colour in the PDF.
        const TDocumentoInforme& d = v.Documento();
        const TPrimitiva* caja = nullptr;
        // Keeps the last solid, non-white box larger than 6 units on each side.
        for (const TPrimitiva& p : d.Paginas.front().elementos)
          if (p.tipo == TPrimitiva::Caja && p.estiloBrocha == 0 && p.colorBrocha != ColorBlanco &&
              p.r.w > 6 && p.r.h > 6)
            caja = &p;
        QVERIFY(caja);
        const QString png = QString::fromStdString((carpeta_->path() / "uno").string());
        // The page is rendered to uno.png at 96 dpi, and the box's coordinates are then used
        // directly as pixel positions, sampling 3 units inside its bottom-right corner.
        QVERIFY(Ejecuta(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), uno, png}));
        const QImage img(png + QStringLiteral(".png"));
        QVERIFY(!img.isNull());
        const QColor visto = img.pixelColor(static_cast<int>(caja->r.x + caja->r.w - 3),
                                            static_cast<int>(caja->r.y + caja->r.h - 3));
        const QColor esperado = QColor::fromRgb(RgbDeColorRef(caja->colorBrocha));
        // Each colour channel may differ by less than 8 from the subject's colour.
        QVERIFY2(std::abs(visto.red() - esperado.red()) < 8 &&
                     std::abs(visto.green() - esperado.green()) < 8 &&
                     std::abs(visto.blue() - esperado.blue()) < 8,
                 qPrintable(visto.name() + QLatin1Char(' ') + esperado.name()));
      };
      imprimir->trigger();
      QCOMPARE(modales.vistos.size(), 2);
    }
    const QString t1 = Poppler(QStringLiteral("pdftotext"), {uno, QStringLiteral("-")});
    QVERIFY(t1.contains(QStringLiteral("N\u00BA 1")) || t1.contains(QStringLiteral("N\u00BA")));
    // Splitting on whitespace matches whole words, so an abbreviation is not found inside a longer
    // one.
    QVERIFY(t1.split(QRegularExpression(QStringLiteral("\\s+"))).contains(primero));
    QVERIFY(!t1.split(QRegularExpression(QStringLiteral("\\s+"))).contains(otro));

    // The colour choice held for that printout only.
    QVERIFY(m->Estado().Config->VerColor);
    // Draft: the same box is white on paper.
    {
      Modales modales;
      const QString borrador = QString::fromStdString((carpeta_->path() / "borrador.pdf").string());
      modales.rellena = [&](TFormSelecImprimir& d) {
        d.EdAbrevHorarios->setText(primero);
        d.CBBorrador->setChecked(true);
      };
      modales.vista = [&](TFormVistaPrevia& v) {
        // In draft, every box on the first page is filled white.
        for (const TPrimitiva& p : v.Documento().Paginas.front().elementos)
          if (p.tipo == TPrimitiva::Caja) {
            QCOMPARE(p.colorBrocha, ColorBlanco);
          }
        QVERIFY(v.Guarda(borrador));
      };
      imprimir->trigger();
      QCOMPARE(modales.vistos.size(), 2);
    }
    // Cancel prints nothing.
    {
      Modales modales;
      int vistas = 0;
      modales.vista = [&](TFormVistaPrevia&) { ++vistas; };
      // Cancelling the dialog means the preview callback is never called.
      modales.rellena = [](TFormSelecImprimir& d) { d.BCancelar->click(); };
      imprimir->trigger();
      QCOMPARE(vistas, 0);
    }
    w.CierraSoluciones();
  }
};

QTEST_MAIN(ImpresionHorariosTest)
#include "ImpresionHorariosTest.moc"
