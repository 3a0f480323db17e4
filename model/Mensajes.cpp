#include "model/Mensajes.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"

plat::ProfileFile* IniIdioma = nullptr;

char BufMensaje[TamBufMensaje];
char BufMensaje2[TamBufMensaje];

char TituloAtencion[TamTitulo] = "Atenci\xF3n";
char TituloAdvertencia[TamTitulo] = "Advertencia";
char TituloInformacion[TamTitulo] = "Informaci\xF3n";

namespace {

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

// Skips a field width or precision written in digits; false when it is larger than a
// message buffer (what such a text prints is cut there, and formatting the padding alone
// would take seconds).
bool SaltaCifras(std::string_view f, std::size_t& i) {
  long long valor = 0;
  for (; i < f.size() && EsDigito(f[i]); ++i)
    if (valor <= TamBufMensaje) valor = valor * 10 + (f[i] - '0');
  return valor <= TamBufMensaje;
}

// The arguments a printf format reads, one token per argument; an incomplete or
// unknown conversion gives a token of its own so that it never matches a real one.
// medida turns false on a width or precision larger than a message buffer.
std::vector<std::string> Conversiones(std::string_view f, bool& medida) {
  std::vector<std::string> r;
  medida = true;
  std::size_t i = 0;
  while (i < f.size()) {
    if (f[i++] != '%') continue;
    if (i < f.size() && f[i] == '%') {
      ++i;
      continue;
    }
    while (i < f.size() && std::strchr("-+ #0'", f[i]) && f[i] != 0) ++i;
    if (i < f.size() && f[i] == '*') {
      r.emplace_back("int");
      ++i;
    } else if (!SaltaCifras(f, i)) {
      medida = false;
    }
    if (i < f.size() && f[i] == '.') {
      ++i;
      if (i < f.size() && f[i] == '*') {
        r.emplace_back("int");
        ++i;
      } else if (!SaltaCifras(f, i)) {
        medida = false;
      }
    }
    std::string largo;
    while (i < f.size() && largo.size() < 2 && std::strchr("hlLjzt", f[i]) && f[i] != 0)
      largo += f[i++];
    if (i >= f.size()) {
      r.emplace_back("?");
      break;
    }
    const char c = f[i++];
    if (std::strchr("diouxXc", c) && c != 0)
      r.push_back("int" + largo);
    else if (c == 's')
      r.push_back("str" + largo);
    else if (std::strchr("eEfFgGaA", c) && c != 0)
      r.push_back("dbl" + largo);
    else if (c == 'p')
      r.push_back("ptr" + largo);
    else
      r.push_back(std::string("?") + c);
  }
  return r;
}

// Copies the text into the buffer, cut and terminated, and turns each "\n" pair into a
// blank and a line feed (the length stays).
void CopiaConvertida(std::string_view texto, char* buf, int tamano) {
  if (!buf || tamano <= 0) return;
  const std::size_t n = plat::setField(buf, static_cast<std::size_t>(tamano), texto);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (buf[i] == '\\' && buf[i + 1] == 'n') {
      buf[i] = ' ';
      buf[i + 1] = '\n';
      ++i;
    }
  }
}

std::set<std::pair<std::string, std::string>>& Ausentes() {
  static std::set<std::pair<std::string, std::string>> ausentes;
  return ausentes;
}

}  // namespace

const std::set<std::pair<std::string, std::string>>& ClavesAusentes() {
  return Ausentes();
}

void OlvidaClavesAusentes() {
  Ausentes().clear();
}

bool MismasConversiones(std::string_view a, std::string_view b) {
  bool medidaA = true, medidaB = true;
  const std::vector<std::string> ca = Conversiones(a, medidaA), cb = Conversiones(b, medidaB);
  return medidaA && medidaB && ca == cb;
}

std::string TextoMensajeSeccion(std::string_view seccion, std::string_view clave,
                                std::string_view defecto, char* buf, int tamano) {
  if (!IniIdioma) return std::string(defecto);
  std::string elegido = IniIdioma->readString(seccion, clave, "");
  if (elegido.empty() && !IniIdioma->hasKey(seccion, clave)) Ausentes().emplace(seccion, clave);
  if (elegido.empty() || !MismasConversiones(elegido, defecto)) elegido = std::string(defecto);
  CopiaConvertida(elegido, buf, tamano);
  return elegido;
}

std::string TextoMensaje(std::string_view clave, std::string_view defecto, char* buf, int tamano) {
  return TextoMensajeSeccion("Otros", clave, defecto, buf, tamano);
}

int FormateaMensaje(char* buf, int tamano, const char* formato, ...) {
  if (!buf || tamano <= 0) return 0;
  if (!formato) {
    buf[0] = 0;
    return 0;
  }
  va_list args;
  va_start(args, formato);
  // Numbers in the one form every locale shows (a point, no grouping).
  const int n = plat::vformatTo(buf, static_cast<std::size_t>(tamano), formato, args);
  va_end(args);
  return n < tamano ? n : tamano - 1;
}

void CargaTitulosMensajes() {
  TextoMensaje("SAtencion", "Atenci\xF3n", TituloAtencion, TamTitulo);
  TextoMensaje("SAdvertencia", "Advertencia", TituloAdvertencia, TamTitulo);
  TextoMensaje("SInformacion", "Informaci\xF3n", TituloInformacion, TamTitulo);
}

std::string CitaValor(std::string_view valor) {
  if (valor.size() <= CitaMaxima) return std::string(valor);
  return std::string(valor.substr(0, CitaMaxima)) + "\x85";
}

void MemoriaInsuficiente(std::string_view lugar) {
  const std::string texto =
      TextoMensaje("SMemoriaInsuf", "MEMORIA INSUFICIENTE ", BufMensaje, TamBufMensaje);
  // Without a language file the lookup leaves the buffer alone: fill it here so that
  // the box never shows an earlier message.
  if (!IniIdioma) CopiaConvertida(texto, BufMensaje, TamBufMensaje);
  const std::size_t usado = std::strlen(BufMensaje);
  plat::setField(BufMensaje + usado, TamBufMensaje - usado, lugar);
  plat::showMessage(BufMensaje, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
}
