// Paints one cell of a solution window's timetable grid onto any QPainter, from the
// model, the view kind's cell layout, the view and its selection; reads only. The
// scratch table of each (entity, day) and the free-text index of each entity are built
// once per paint pass (IniciaPasada) instead of once per cell.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <array>
#include <vector>

#include "solution/Rejilla.h"
#include "solution/TextoCelda.h"

// The colours of the cells, as red, green, blue.
namespace colores_celda {
inline const QColor Titulo(181, 211, 221);
inline const QColor Vacia(255, 255, 255);
inline const QColor Ocupada(224, 224, 224);
inline const QColor Fija(146, 139, 167);
inline const QColor FijaAbajo(192, 192, 192);
inline const QColor Marcada(128, 128, 128);
inline const QColor Misma(0, 0, 0);
inline const QColor Borrado(224, 224, 224);
inline const QColor Separador(192, 192, 192);
}  // namespace colores_celda

// A font of the layouts as a real font: the face mapped to the installed Liberation and
// DejaVu faces, the size in pixels at the fixed 96 pixels per inch.
QFont FuenteQt(const TFuente& fuente);
QColor ColorQt(int32_t colorRef);

class TPintorCelda {
 public:
  // Forgets the scratch tables: the model may have changed since the last pass.
  void IniciaPasada();
  // PintaCelda: paints grid cell (columna, fila) into its rectangle r. g gives the first
  // row shown (a continuation is never drawn on it).
  void PintaCelda(QPainter& p, const TEstadoVista& e, const TGeometriaRejilla& g, int columna,
                  int fila, const TRect& r);

 private:
  struct Banda {
    int left, top, right, bottom;
  };
  // PintaSesion: 1 written, -1 the piece is another entity's, -2 stop.
  int PintaSesion(QPainter& p, const TEstadoVista& e, const Banda& b, int entidad, int banda,
                  int media, int dia, int pieza);
  const TTablaDia& TablaDia(const TEstadoVista& e, int entidad, int dia);
  int TextoEn(const TEstadoVista& e, int entidad, int slot);
  // Paints the content of one half (or the whole-hour cell): bands from the layers, or
  // the free text; returns the last piece handed to PintaSesion (-1 none).
  int Contenido(QPainter& p, const TEstadoVista& e, int entidad, int dia, int media, int left,
                int right, int top, int texto, int xTexto);
  void Fuentes(const TConfigCelda& c);

  const TEntidad* tablaCache_ = nullptr;
  int entidadCache_ = -1;
  bool textosValidos_ = false;
  std::array<int32_t, CeldasSemana> textos_{};
  std::array<bool, 7> diaValido_{};
  std::array<TTablaDia, 7> dias_{};
  const TConfigCelda* configFuentes_ = nullptr;
  QFont fuentes_[NumFuentesCelda];
  bool repetir_ = false;
};
