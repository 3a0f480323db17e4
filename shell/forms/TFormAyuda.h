// The help window "Ayuda": the program's HTML pages in a browser with links between
// them. One window serves every request; a page that is not there gets a message.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

class QTextBrowser;

class TFormAyuda : public QWidget {
  Q_OBJECT

 public:
  explicit TFormAyuda(QWidget* owner = nullptr);
  QTextBrowser* Navegador = nullptr;
  // Shows a page of the help folder; false (after the message) when it is missing.
  bool MuestraPagina(const std::string& pagina);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Where the help window opens (frame rectangles): beside the window it is about (320
// pixels of room at least), else below or above it (200 at least); on a screen without
// such room, in the corner that covers none of the window's buttons (botones, their union)
// and the least of the window.
QRect LugarAyuda(const QRect& ventana, const QSize& tamano, const QRect& pantalla,
                 const QRect& botones);

// The help of a context number (AyudaContenidos, AyudaComoUsar, a window's number).
bool MuestraAyudaContexto(QWidget* owner, int contexto);
// The help of the window holding a widget: the nearest "contextoAyuda" property up its
// parents, else the nearest window name with a page, else the contents.
bool MuestraAyudaDe(QWidget* owner, QWidget* widget);
// The one help window (null while none is open).
TFormAyuda* VentanaAyuda();
// F1 inside a modal dialog, which the main window's own F1 does not reach while the
// dialog blocks it: the page of the dialog's focused control, in a help window that
// belongs to the dialog (so that it can be read while the dialog is open). Lives as long
// as the main window.
void InstalaAyudaEnDialogos(QWidget* principal);
