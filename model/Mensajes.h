// Message lookup: every text shown outside the form captions is looked up by key in
// the language file (section "Otros" unless another is named), with the built-in
// Spanish text as the default. Texts are Windows-1252 bytes.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace plat {
class ProfileFile;
}

inline constexpr int TamBufMensaje = 500;
inline constexpr int TamTitulo = 50;

// The open language file, set by whoever opens it (the main window at start and on a
// change of language) and cleared before it is freed; null until then.
extern plat::ProfileFile* IniIdioma;

extern char BufMensaje[TamBufMensaje];
extern char BufMensaje2[TamBufMensaje];

// Captions of error and notice boxes, question boxes and information boxes; hold the
// Spanish defaults until CargaTitulosMensajes reads the language file.
extern char TituloAtencion[TamTitulo];
extern char TituloAdvertencia[TamTitulo];
extern char TituloInformacion[TamTitulo];

// Looks the key up and returns the text chosen (the file's, or the default when the
// key is missing or empty, or when the file's text does not take the default's
// conversions). The buffer receives at most tamano - 1 bytes of it, terminated, with
// every backslash + "n" turned into a blank + line feed. Before the language file is
// open the default is returned and the buffer is left alone.
std::string TextoMensaje(std::string_view clave, std::string_view defecto, char* buf, int tamano);
std::string TextoMensajeSeccion(std::string_view seccion, std::string_view clave,
                                std::string_view defecto, char* buf, int tamano);

// The keys looked up that the open language file lacks (section, key). Such a text shows its
// default in every language: the scenario tests, which run on the shipped file, fail on any.
const std::set<std::pair<std::string, std::string>>& ClavesAusentes();
void OlvidaClavesAusentes();

// Whether two texts take the same printf arguments: the same % conversions in the
// same order, compared by the kind of argument each one reads ("%5d" and "%i" agree,
// "%d" and "%s" do not; "%%" takes none). A text with a field width or precision
// larger than a message buffer (TamBufMensaje) agrees with none. A translated text is
// used only when it agrees with its default, so a translated format never reads a wrong
// argument nor spends its time padding what the buffer cuts.
bool MismasConversiones(std::string_view a, std::string_view b);

// printf into a fixed buffer, cut to tamano - 1 bytes and always terminated; numbers
// take the same form under every locale. Returns the number of bytes written.
int FormateaMensaje(char* buf, int tamano, const char* formato, ...);

// A value as a message quotes it: its first CitaMaxima characters, then an ellipsis
// (byte 0x85), when it is longer. A refused value may be a whole pasted document: the message
// still fits on the screen.
inline constexpr std::size_t CitaMaxima = 50;
std::string CitaValor(std::string_view valor);

// Reads the three box captions (keys SAtencion, SAdvertencia, SInformacion).
void CargaTitulosMensajes();

// The out-of-memory notice: the text of SMemoriaInsuf followed by the place of the
// failure ("EN NUMERAR 5"), in an exclamation box with OK under TituloAtencion.
// The caller then abandons its operation.
void MemoriaInsuficiente(std::string_view lugar);
