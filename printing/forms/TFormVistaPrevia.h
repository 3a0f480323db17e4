// The preview of a laid-out report: modal and maximised, with page navigation, zoom,
// printing through the system's print dialog and saving in the export formats. It shows
// the same document that the printer and every export receive.
#pragma once

#include <QDialog>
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

  QPrintPreviewWidget* Vista = nullptr;
  QToolButton *BPrimera = nullptr, *BAnterior = nullptr, *BSiguiente = nullptr, *BUltima = nullptr,
              *BAmpliar = nullptr, *BReducir = nullptr, *BAjustar = nullptr, *BImprimir = nullptr,
              *BGuardar = nullptr, *BCerrar = nullptr;
  QLabel* LPagina = nullptr;

 private:
  void ActualizaPagina();
  void ImprimeConDialogo();
  void GuardaConDialogo();

  TDocumentoInforme doc_;
  std::unique_ptr<QPrinter> impresora_;
};
