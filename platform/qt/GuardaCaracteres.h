// A box whose text reaches a file takes only what the file can hold: Windows-1252. A
// character outside it (a Polish ł, a Greek Ω, an emoji, an arrow) would be saved as "?",
// so it is refused where it is typed, pasted or dropped, with a message that names it,
// and the box keeps the text it had: what shows is what is saved.
#pragma once

#include <QString>
#include <string>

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

// The language file's text of a message key (its default when the key is missing). The
// program installs it; without it the message shows its Spanish default.
using TextoDeClave = std::string (*)(const char* clave, const char* defecto);
void PonTextosGuarda(TextoDeClave textos);
bool TextosGuardaPuestos();

// How many insertions the guard has refused so far (a test sees by it that one was).
int CaracteresRechazados();

}  // namespace plat
