// The change-set list "Cambios": the change sets the advanced generation found for a
// block, one at a time with its moves and measures, to place one, none, or stop the run.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
struct TServiciosGenerar;

class TFormCambios : public QDialog {
  Q_OBJECT

 public:
  // The list's modal results besides Rejected (the close box).
  static constexpr int ResultadoPoner = 1;
  static constexpr int ResultadoAlto = 3;
  static constexpr int ResultadoNoPoner = 7;

  explicit TFormCambios(QWidget* owner = nullptr, const TServiciosGenerar* servicios = nullptr);

  QLabel *LValoracion = nullptr, *labValor = nullptr, *LHuecos = nullptr, *LTotal = nullptr,
         *labHuecosp = nullptr, *LMedia = nullptr, *labHuecospm = nullptr, *LOtras = nullptr,
         *label4 = nullptr, *labxp = nullptr, *label5 = nullptr, *labpp = nullptr,
         *LAlternas = nullptr, *labAlter = nullptr, *LPonderacion = nullptr, *labPonder = nullptr;
  QTableWidget* StringGridCambios = nullptr;
  QLabel *LCombinaciones = nullptr, *LActual = nullptr;
  QPushButton *BAnterior = nullptr, *BSiguiente = nullptr, *BPrimera = nullptr, *BUltima = nullptr,
              *BPoner = nullptr, *BNoPoner = nullptr, *BAlto = nullptr, *BVerCambios = nullptr,
              *BSalvarEstado = nullptr;

  // After translation: the base texts of LCombinaciones and LActual (as the language file
  // gives them, never the captions with a count) become the texts the numbers follow.
  void GuardaTextosBase();
  void MuestraCombinacion();
  void BAnteriorClick();
  void BSiguienteClick();
  void BPrimeraClick();
  void BUltimaClick();
  void BVerCambiosClick();
  void BSalvarEstadoClick();

 private:
  const TServiciosGenerar* servicios_;
  QString baseCombinaciones_, baseActual_;
};

// MuestraCambios: the list over rows 0 .. NumCombinaciones - 1, starting at row 0; the row
// chosen, CambioNinguno (No Poner, or the list closed) or CambioParar.
int MuestraCambios(QWidget* owner, const TServiciosGenerar& servicios);
