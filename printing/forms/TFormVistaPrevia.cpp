/*
 * Builds the modal preview of a laid-out report on a Qt print-preview widget and prints or saves
 * the same document. The constructor sets up a high-resolution printer from the document's page
 * layout, builds the toolbar and connects the preview's paint request, so every page of doc_ is
 * drawn through PintaPagina. The page buttons keep the "n / total" label current. done stores the
 * window's size and maximized state, and PonTamano restores them the next time.
 * PrevisualizaInforme is the entry point: it turns an empty document away with a message, and
 * otherwise runs the dialog or hands it to the caller's callback.
 */
#include "printing/forms/TFormVistaPrevia.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/Iconos.h"
#include "platform/qt/QtText.h"
#include "printing/AjustesInforme.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/ProgresoInforme.h"

TFormVistaPrevia::TFormVistaPrevia(QWidget* parent, TDocumentoInforme documento)
    : QDialog(parent),
      doc_(std::move(documento)),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("FormVistaPrevia"));
  setWindowTitle(QStringLiteral("Vista previa"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  impresora_->setPageLayout(DisposicionInforme(doc_));
  // Full-page mode puts the origin at the paper's corner, so the margins in DisposicionInforme
  // place the content, not the printer's printable area.
  impresora_->setFullPage(true);
  impresora_->setDocName(plat::toQString(doc_.Titulo));

  auto* l = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  l->addLayout(barra);
  // Makes one toolbar button and appends it to the bar, so buttons appear in the order they are
  // created; the icon's name is also kept in a dynamic property.
  auto boton = [&](const char* nombre, const QString& texto, const char* icono) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setToolTip(texto);
    b->setIcon(plat::iconoOrden(icono));
    b->setProperty("tavimeroIcono", QString::fromLatin1(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addWidget(b);
    return b;
  };
  BPrimera = boton("BPrimera", QStringLiteral("Primera"), "go-first");
  BAnterior = boton("BAnterior", QStringLiteral("Anterior"), "go-previous");
  LPagina = new QLabel(this);
  LPagina->setObjectName(QStringLiteral("LPagina"));
  LPagina->setProperty("tavimeroSinTraducir", true);  // the page number, set as it changes
  barra->addWidget(LPagina);
  BSiguiente = boton("BSiguiente", QStringLiteral("Siguiente"), "go-next");
  BUltima = boton("BUltima", QStringLiteral("Última"), "go-last");
  BAmpliar = boton("BAmpliar", QStringLiteral("Ampliar"), "zoom-in");
  BReducir = boton("BReducir", QStringLiteral("Reducir"), "zoom-out");
  BAjustar = boton("BAjustar", QStringLiteral("Página entera"), "zoom-fit-best");
  barra->addStretch();
  BImprimir = boton("BImprimir", QStringLiteral("Imprimir"), "document-print");
  BGuardar = boton("BGuardar", QStringLiteral("Guardar"), "document-save");
  BCerrar = boton("BCerrar", QStringLiteral("Cerrar"), "window-close");

  Vista = new QPrintPreviewWidget(impresora_.get(), this);
  Vista->setObjectName(QStringLiteral("Vista"));
  l->addWidget(Vista, 1);
  // The preview widget calls this each time it regenerates. Document pages are 0-based, and
  // newPage comes before every page but the first, so document page k shows as preview page k+1.
  // If begin fails, nothing is drawn, and the dpi is taken from the printer being painted.
  connect(Vista, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
    QPainter g;
    if (!g.begin(p)) return;
    const double dpi = p->logicalDpiX();
    for (int k = 0; k < static_cast<int>(doc_.Paginas.size()); ++k) {
      if (k > 0) p->newPage();
      PintaPagina(g, doc_, k, dpi);
    }
    g.end();
  });
  connect(Vista, &QPrintPreviewWidget::previewChanged, this, [this] { ActualizaPagina(); });
  connect(BPrimera, &QToolButton::clicked, this, [this] {
    // Preview pages count from 1, so the first page is 1 and the last is pageCount().
    Vista->setCurrentPage(1);
    ActualizaPagina();
  });
  connect(BAnterior, &QToolButton::clicked, this, [this] {
    Vista->setCurrentPage(Vista->currentPage() - 1);
    ActualizaPagina();
  });
  connect(BSiguiente, &QToolButton::clicked, this, [this] {
    Vista->setCurrentPage(Vista->currentPage() + 1);
    ActualizaPagina();
  });
  connect(BUltima, &QToolButton::clicked, this, [this] {
    Vista->setCurrentPage(Vista->pageCount());
    ActualizaPagina();
  });
  connect(BAmpliar, &QToolButton::clicked, Vista, [this] { Vista->zoomIn(); });
  connect(BReducir, &QToolButton::clicked, Vista, [this] { Vista->zoomOut(); });
  connect(BAjustar, &QToolButton::clicked, Vista, [this] { Vista->fitInView(); });
  connect(BImprimir, &QToolButton::clicked, this, [this] { ImprimeConDialogo(); });
  connect(BGuardar, &QToolButton::clicked, this, [this] { GuardaConDialogo(); });
  connect(BCerrar, &QToolButton::clicked, this, [this] { done(1); });
  // The whole page is fitted first, and the label is filled before any previewChanged arrives.
  Vista->fitInView();
  ActualizaPagina();
  PonTamano();
}

TFormVistaPrevia::~TFormVistaPrevia() = default;

void TFormVistaPrevia::PonTamano() {
  const QScreen* pantalla =
      parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // With no screen available, a 1024x768 area stands in for the screen.
  const QRect sitio = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
  const TTamanoVistaPrevia t = LeeTamanoVistaPrevia();
  // The first time most of the screen, so that a page reads well; afterwards as the user
  // left it, never larger than the screen.
  QSize tamano = t.Ancho > 0 ? QSize(t.Ancho, t.Alto) : sitio.size() * 9 / 10;
  // The size is kept between the screen's available size and 400x300. For example, a stored
  // 3000x2000 on a 1920x1040 area becomes 1920x1040; with no stored width, a 1920x1080 area gives
  // 1728x972.
  tamano = tamano.boundedTo(sitio.size()).expandedTo(QSize(400, 300));
  resize(tamano);
  // Centres the window on the available area of the screen.
  move(sitio.center() - rect().center());
  if (t.Maximizada) setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormVistaPrevia::done(int r) {
  TTamanoVistaPrevia t;
  // While maximized, the normal geometry is saved, so reopening unmaximized does not fill the
  // screen. QDialog's accept and reject also end in done, so every close records the size.
  const QSize tamano = isMaximized() ? normalGeometry().size() : size();
  t.Ancho = tamano.width();
  t.Alto = tamano.height();
  t.Maximizada = isMaximized();
  EscribeTamanoVistaPrevia(t);
  QDialog::done(r);
}

int TFormVistaPrevia::PaginaActual() const {
  return Vista->currentPage();
}

void TFormVistaPrevia::ActualizaPagina() {
  LPagina->setText(QStringLiteral("%1 / %2")
                       .arg(Vista->currentPage())
                       .arg(static_cast<int>(doc_.Paginas.size())));
}

bool TFormVistaPrevia::Imprime(QPrinter& impresora) {
  char buf[100];
  // The progress dialog's range is the page count, and its Avance callback is passed to
  // ImprimeDocumento.
  TProgresoInforme progreso(
      this, plat::toQString(TextoMensaje("SImprimiendo", "Imprimiendo...", buf, sizeof buf)),
      static_cast<int>(doc_.Paginas.size()));
  return ImprimeDocumento(impresora, doc_, progreso.Avance());
}

void TFormVistaPrevia::ImprimeConDialogo() {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageLayout(DisposicionInforme(doc_));
  impresora.setFullPage(true);
  impresora.setDocName(plat::toQString(doc_.Titulo));
  // The print dialog offers pages 1 to n, the whole document.
  impresora.setFromTo(1, static_cast<int>(doc_.Paginas.size()));
  QPrintDialog dialogo(&impresora, this);
  if (dialogo.exec() != QDialog::Accepted) return;
  Imprime(impresora);
}

bool TFormVistaPrevia::Guarda(const QString& ruta) {
  QString error;
  bool ok = false;
  {
    char buf[100];
    TProgresoInforme progreso(
        this, plat::toQString(TextoMensaje("SGuardandoInforme", "Guardando...", buf, sizeof buf)),
        static_cast<int>(doc_.Paginas.size()));
    ok = ExportaInforme(doc_, ruta, &error, progreso.Avance());
    // Stopped by the user: nothing saved, and nothing to report.
    if (progreso.Cancelado()) return false;
  }
  if (!ok) {
    char buf[300];
    const std::string texto =
        TextoMensaje("SNoSeGuardaInforme", "No se puede guardar el informe en ", buf, sizeof buf) +
        plat::fromQString(ruta);
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
  }
  return ok;
}

void TFormVistaPrevia::GuardaConDialogo() {
  QString filtro;
  const QString filtros = QStringLiteral(
      "PDF (*.pdf);;Excel (*.xlsx);;HTML (*.html *.htm);;Texto (*.txt);;CSV (*.csv);;PNG (*.png);;"
      "JPEG (*.jpg);;SVG (*.svg);;"
      "BMP (*.bmp)");
  // Where the last report was saved (the first time, the program folder).
  QFileDialog dialogo(this, QStringLiteral("Guardar"), plat::toQString(LeeCarpetaInformes()),
                      filtros);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
  QString ruta = dialogo.selectedFiles().constFirst();
  filtro = dialogo.selectedNameFilter();
  if (ruta.isEmpty()) return;
  // A path typed without an extension takes the first pattern of the chosen filter. With "HTML
  // (*.html *.htm)", a is at "*." and b at the space that follows, so ".html" is appended. With
  // "PDF (*.pdf)" there is no later space, so c falls on ")" and ".pdf" is appended.
  if (QFileInfo(ruta).suffix().isEmpty()) {
    const int a = filtro.indexOf(QLatin1String("*.")), b = filtro.indexOf(QLatin1Char(' '), a);
    const int c = b < 0 ? filtro.indexOf(QLatin1Char(')'), a) : b;
    if (a >= 0 && c > a) ruta += filtro.mid(a + 1, c - a - 1);
  }
  // The folder is remembered only when the save succeeded.
  if (Guarda(ruta)) EscribeCarpetaInformes(plat::fromQString(QFileInfo(ruta).absolutePath()));
}

void AvisaInformeVacio() {
  char buf[300];
  const std::string texto =
      TextoMensaje("SNadaQueImprimir", "No hay nada que imprimir.", buf, sizeof buf);
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Information);
}

bool PrevisualizaInforme(QWidget* principal, TDocumentoInforme doc,
                         const std::function<void(QWidget*)>& traduce,
                         const std::function<void(TFormVistaPrevia&)>& muestra) {
  // An empty document shows a message and returns false without building the dialog.
  if (doc.Paginas.empty()) {
    AvisaInformeVacio();
    return false;
  }
  // The dialog lives on the stack, so muestra acts on it before it is destroyed at return.
  TFormVistaPrevia vista(principal, std::move(doc));
  // Translation runs before the dialog is shown, or before muestra acts on it.
  if (traduce) traduce(&vista);
  if (muestra)
    muestra(vista);
  else
    vista.exec();
  return true;
}
