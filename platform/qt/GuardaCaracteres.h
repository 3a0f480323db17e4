// A box whose text reaches a file takes only what the file can hold: Windows-1252. A
// character outside it (a Polish ł, a Greek Ω, an emoji, an arrow) would be saved as "?",
// so it is refused where it is typed, pasted or dropped, with a message that names it,
// and the box keeps the text it had: what shows is what is saved. A one-line box holds
// one line: a line break pasted or dropped into it becomes a blank, and a message says so.
// A paste reads the clipboard once, and what was read and checked is what goes in.
#pragma once

#include <QString>
#include <string>

class QMimeData;
class QWidget;

namespace plat {

// The characters of the text that Windows-1252 cannot hold, each once, in their order.
QString CaracteresNoAdmitidos(const QString& texto);

// The box refuses such characters from now on. A line edit, an editable combo box, a
// plain-text edit; or an item view, whose cell editors are guarded as they open.
void GuardaCaracteres(QWidget* caja);

// QInputDialog::getText with its box guarded: the name typed for something the program
// keeps (a template) holds only what the file can.
QString PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta,
                  bool* aceptado = nullptr);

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

// The language file's text of a message key (its default when the key is missing). The
// program installs it; without it the message shows its Spanish default.
using TextoDeClave = std::string (*)(const char* clave, const char* defecto);
void PonTextosGuarda(TextoDeClave textos);
bool TextosGuardaPuestos();

// How many insertions the guard has refused so far (a test sees by it that one was).
int CaracteresRechazados();

}  // namespace plat
