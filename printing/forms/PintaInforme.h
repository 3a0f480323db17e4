// The Qt side of the report layer: fonts measured at 96 pixels per inch without
// hinting, the replay of a document's pages onto any painter (PDF writer, printer,
// image, preview), the page layout a document asks of a device, and the exports.
#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "printing/Informe.h"

class QPainter;
class QPaintDevice;
class QPrinter;

// A report font (face, size in points, style) without hinting, for a device of dpi.
QFont FuenteInformeQt(const TFuente& fuente, double dpi = PixelesPorPulgada);

class TMedidorQt : public TMedidor {
 public:
  TMedidorQt();
  double Ancho(const TFuente& fuente, std::string_view texto) override;
  double Alto(const TFuente& fuente) override;
  double Ascenso(const TFuente& fuente) override;

 private:
  QImage dispositivo_;  // 96 dpi
};

// The paper of the document: its exact size in millimetres, the orientation taken from
// its shape, no margins (the document's own margins are in its primitives).
QPageLayout DisposicionInforme(const TDocumentoInforme& doc);

// Paints page k (from 0) with the painter's origin at the sheet's top-left corner;
// dpi is the device's resolution (the painter is scaled from report pixels to it).
void PintaPagina(QPainter& p, const TDocumentoInforme& doc, int k, double dpi);

// Told after each page of a run over the pages (pages done, pages in all); false stops
// the run (the user cancelled).
using TAvanceInforme = std::function<bool(int hechas, int total)>;

// Every page onto a printer (full page, our margins): each page after the first on a
// new sheet. The printer's layout is set from the document. False when the printer could
// not start or the run was stopped (the job is then aborted, nothing half printed).
bool ImprimeDocumento(QPrinter& impresora, const TDocumentoInforme& doc,
                      const TAvanceInforme& avance = {});

// A page as an image at that resolution (white sheet).
QImage ImagenPagina(const TDocumentoInforme& doc, int k, double dpi = PixelesPorPulgada);

// Exports by the file's extension: .pdf (every page), .png/.jpg/.jpeg/.bmp (one file a
// page: name, name-2, name-3 ...), .svg (the same), .xlsx (the tables), .txt (tab-separated rows),
// .csv (comma-separated), .htm/.html (tables). False with a reason on failure; false with an empty
// reason when the run was stopped through `avance`, after removing the files it had written.
bool ExportaInforme(const TDocumentoInforme& doc, const QString& ruta, QString* error = nullptr,
                    const TAvanceInforme& avance = {});
