// A box whose text reaches a file takes only what the file can hold: Windows-1252. A
// character outside it (a Polish ł, a Greek Ω, an emoji, an arrow) would be saved as "?",
// so it is refused where it is typed, pasted or dropped, with a message that names it,
// and the box keeps the text it had: what shows is what is saved. A one-line box holds
// one line: a line break pasted or dropped into it becomes a blank, and a message says so.
// A paste reads the clipboard once, and what was read and checked is what goes in; a paste
// or a drop cut to the box's width beeps. A drag the box would refuse is refused as it
// enters, so its source is told that nothing was taken and keeps its text.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

class QDragMoveEvent;
class QLineEdit;
class QMimeData;
class QWidget;

namespace plat {

// The characters of the text that Windows-1252 cannot hold, each once, in their order.
QString CaracteresNoAdmitidos(const QString& texto);

// The box refuses such characters from now on. A line edit, an editable combo box, a
// plain-text edit; or an item view, whose cell editors are guarded as they open.
void GuardaCaracteres(QWidget* caja);

// The one-line rule alone, for a box whose text reaches no file (a search, a filter, a
// choice): a pasted or dropped line break becomes a blank, a trailing one is dropped; any
// character is taken. GuardaCaracteres on such a box later adds the character rule.
void GuardaUnaLinea(QWidget* caja);

// From now on every one-line box of the application (a line edit, an editable combo box, a
// spin box) gets the one-line rule as it is first shown, unless it is guarded already: the
// program installs it once at start. The boxes whose text reaches a file are guarded with
// GuardaCaracteres by their windows.
void GuardaCadaLinea();
bool CadaLineaGuardada();

// A one-line box's room: the width of the field its text goes to. The box (a line edit, an
// editable combo box, a spin box) takes no more, whatever the way in: a key past it beeps
// and a paste, a drop or a middle click is cut to it with a beep, as the guard does. A
// lookup's box also has room for the longest entry of its list (PonAnchoLista), so that a
// name is found by typing it whole. The one rule of the width of every box.
void PonAncho(QWidget* caja, int ancho);
// The longest entry of the box's lookup list, its line edit given (the list's own call).
void PonAnchoLista(QLineEdit* linea, int largo);
// The width given to the box (to its line edit, or to the combo box or spin box it belongs
// to); 0 when none was.
int AnchoDe(const QWidget* caja);

// QInputDialog::getText with its box guarded: the name typed for something the program
// keeps (a template) holds only what the file can.
QString PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta,
                  bool* aceptado = nullptr, int ancho = 0);

// For a box that inserts text of its own accord (a memo's paste): true, after the message,
// when the text holds characters the file cannot hold.
bool RechazaCaracteres(QWidget* caja, const QString& texto);

// The text of pasted or dropped data, read once; empty when there is none (data with no
// text, a clipboard whose owner has gone).
QString TextoDeDatos(const QMimeData* datos);

// What a box takes of a pasted or dropped text, the one rule for every box: in a one-line
// box each line break becomes a blank (a message, once the paste is over, says so); a letter
// and its accent written apart are composed; a text with characters the file cannot hold is
// refused with a message. Null when refused or when there is nothing to take.
QString TextoAdmitido(QWidget* caja, const QString& texto, bool unaLinea);

// A drag over a box judged, silently, as its drop would be, when it enters: with no text,
// with characters the file cannot hold or with no room left it is refused, and the drag
// is ignored at enter and at every move, so the source hears that nothing was taken; a
// text the box would cut is taken as a copy, never a move, so the source keeps it whole.
// The refusal is said if the user lets go over the box.
class JuezArrastre {
 public:
  enum Veredicto { Entero, Recortado, Rechazado };
  // What the box's room makes of the text it would take.
  using Sitio = std::function<Veredicto(const QString&)>;
  // At drag enter (and at a move, the verdict of the enter): the event accepted as the
  // box's own handler leaves it, ignored, or turned into a copy. True when refused: the
  // box's own handler must not run.
  bool Juzga(QWidget* caja, QDragMoveEvent* e, bool unaLinea, const Sitio& sitio);
  // At drag leave: the drag has gone elsewhere.
  void Sale();
  // A drop: the text read as the drag entered (its source may serve it once), or read now
  // when the drag was not judged here; the drop's own checks then speak.
  QString Toma(const QMimeData* datos);
  Veredicto Ultimo() const { return veredicto_; }
  // The text read as this drag entered, while it lasts.
  const QString& Leido() const { return leido_; }
  bool Leyo(const QMimeData* datos) const {
    return juzgado_ && datos == datos_ && !leido_.isEmpty();
  }

 private:
  bool juzgado_ = false;
  Veredicto veredicto_ = Entero;
  const QMimeData* datos_ = nullptr;
  QString leido_;
  QString malos_;
  // Watches the end of a refused drag, to say why it was refused.
  QPointer<QObject> fin_;
};

// The language file's text of a message key (its default when the key is missing). The
// program installs it; without it the message shows its Spanish default.
using TextoDeClave = std::string (*)(const char* clave, const char* defecto);
void PonTextosGuarda(TextoDeClave textos);
bool TextosGuardaPuestos();

// How many insertions the guard has refused so far (a test sees by it that one was).
int CaracteresRechazados();

}  // namespace plat
