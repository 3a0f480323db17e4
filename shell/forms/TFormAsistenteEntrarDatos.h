// The data-entry assistant "Asistente entrar datos": a small borderless strip above the main
// window (owned by it, below the program's dialogs) that walks a new user through the data
// window in ten steps, showing one hint and leaving exactly one tab of the data window
// visible. While it runs the main window has no menu bar and no tool bar; "&Cerrar" brings
// them, every tab and the data-and-solution layout back.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;
class QPushButton;
class TMainForm;

inline constexpr int NumPasosAsistente = 10;

struct TPasoAsistente {
  const char* clave;    // hint key of section "AsistenteEntrarDatos"
  const char* defecto;  // its default text
  const char* pestana;  // the data window's tab
  int contextoAyuda;
};
// The ten steps, step 1 first.
extern const TPasoAsistente PasosAsistente[NumPasosAsistente];

// The window's top-left corner after a drag, kept on the screen: top and left not below
// 0, right and bottom edges not beyond the screen.
QPoint DentroDePantalla(const QRect& ventana, const QRect& pantalla);

class TFormAsistenteEntrarDatos : public QWidget {
  Q_OBJECT

 public:
  // principal: the main window whose data window it guides (null: only the texts change).
  explicit TFormAsistenteEntrarDatos(TMainForm* principal);

  QWidget* Draw3D1 = nullptr;
  QLabel *LTexto = nullptr, *LTitulo = nullptr;
  QPushButton *BAnterior = nullptr, *BSiguiente = nullptr, *BAyuda = nullptr, *BCerrar = nullptr;
  int Paso = 1;
  QPoint OrigenArrastre;

  void OcultaPestanas();
  void RestauraPestanas();
  void MuestraPaso();
  void BAnteriorClick();
  void BSiguienteClick();
  void BCerrarClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PonPestanas(bool visibles);
  TMainForm* principal_;
};
