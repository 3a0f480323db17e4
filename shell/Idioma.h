// The language files: the working file <NombreIdioma>.IDI and its untouched copy
// <NombreIdioma>.INI in the program folder, one section per window and the section
// "Otros" for the messages. The windows are translated by their component names
// (shell/forms/Traduce.h); the messages are looked up through IniIdioma (model/Mensajes.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ProfileFile.h"

// The section of a window: its name up to the first "_" (FormPref_1 is a second
// FormPref), without a leading "Form" or else "Marco", at most 50 characters; "Soluc"
// reads "Soluciones" and the main window "MainForm" reads "Menu".
std::string SeccionVentana(std::string_view nombre);

// The language file of the program folder named NombreIdioma with the extension ("IDI"
// or "INI"); an existing file is found without regard to case (the language chooser
// writes "castellano" for Castellano.IDI). Empty when NombreIdioma is not a plain name.
std::filesystem::path RutaIdioma(std::string_view extension);

// The caption a language file gives a key of a section: nothing when the key is missing
// (the caption stays), the value as it stands otherwise (an empty value empties the
// caption; a backslash and "n" stay as they are).
std::optional<std::string> TraduccionDe(const plat::ProfileFile& ini, std::string_view seccion,
                                        std::string_view clave);

// Opens the language file as IniIdioma (the message lookup reads it) and closes it.
// Opening again replaces the file (a change of language).
void AbreIniIdioma();
void CierraIniIdioma();

// The texts the program takes from the language file besides the windows' captions: the
// message box titles and the day names (the settings' own are in capitals).
void CargaTextosIdioma();

// The program's language start-up: the language file opened and its texts taken.
void ArrancaIdioma();
