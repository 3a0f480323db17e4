// The preview of a laid-out report: modal, with page navigation, zoom, printing through
// the system's print dialog and saving in the export formats. It shows the same document
// that the printer and every export receive. It opens at the size the user last left it
// (the first time most of the screen) and its save dialog in the folder last saved to.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "printing/Informe.h"

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

class TFormVistaPrevia : public QDialog {
  Q_OBJECT
 public:
  TFormVistaPrevia(QWidget* parent, TDocumentoInforme documento);
  ~TFormVistaPrevia() override;

  const TDocumentoInforme& Documento() const { return doc_; }
  // The document onto that printer, as the print button does after its dialog; for more
  // than a few pages with a progress dialog whose Cancel aborts the job. False when the
  // job did not go out whole.
  bool Imprime(QPrinter& impresora);
  // Saves by the extension of the path; false after a message when it fails.
  bool Guarda(const QString& ruta);
  int PaginaActual() const;
  void done(int r) override;

  QPrintPreviewWidget* Vista = nullptr;
  QToolButton *BPrimera = nullptr, *BAnterior = nullptr, *BSiguiente = nullptr, *BUltima = nullptr,
              *BAmpliar = nullptr, *BReducir = nullptr, *BAjustar = nullptr, *BImprimir = nullptr,
              *BGuardar = nullptr, *BCerrar = nullptr;
  QLabel* LPagina = nullptr;

 private:
  void ActualizaPagina();
  void ImprimeConDialogo();
  void GuardaConDialogo();

  void PonTamano();

  TDocumentoInforme doc_;
  std::unique_ptr<QPrinter> impresora_;
};

// Shows a laid-out report in the preview, modal, translated by `traduce`; `muestra`, when
// set, runs instead of the modal loop (tests act on the preview there). A document
// without pages is not previewed: the user is told there is nothing to print. False
// when nothing was shown.
bool PrevisualizaInforme(QWidget* principal, TDocumentoInforme doc,
                         const std::function<void(QWidget*)>& traduce,
                         const std::function<void(TFormVistaPrevia&)>& muestra);
// The message that a report has nothing to print.
void AvisaInformeVacio();
