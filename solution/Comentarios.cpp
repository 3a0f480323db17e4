/*
 * Moves the solution window's comments between the model's fixed buffers and the memo texts.
 * Reading turns each buffer from CR LF lines into LF lines, and saving turns them back. Saving
 * writes the solution comment and then one shared timetable text to every matching entity. Each
 * timetable comment goes through BufComentario, so the order of LeeComentario, copy and
 * GuardaComentario calls decides what is stored.
 */
#include "solution/Comentarios.h"

#include <cstring>

#include "model/Utilidades.h"
#include "solution/Rejilla.h"

namespace {

// Model text (CR LF) to the memo's lines (LF), without the empty last line a memo shows.
std::string AMemo(const char* texto, std::size_t max) {
  std::string t;
  // The buffer need not be terminated, so the read stops at max characters.
  const std::size_t n = strnlen(texto, max);
  for (std::size_t i = 0; i < n; ++i)
    if (texto[i] != '\r') t += texto[i];
  if (!t.empty() && t.back() == '\n') t.pop_back();  // the last line's end
  // Example: "a\r\nb\r\n\r\n" becomes "a\nb\n\n", then "a\nb\n", then "a\nb".
  if (!t.empty() && t.back() == '\n') t.pop_back();  // an empty last line
  return t;
}

// Memo lines (LF) to the model's CR LF, cut to max characters.
std::string AModelo(const std::string& memo, std::size_t max) {
  std::string t;
  for (char c : memo) {
    // Stray carriage returns are dropped, so a memo line ending in CR LF still gets only one CR
    // before its LF.
    if (c == '\r') continue;
    if (c == '\n') t += '\r';
    t += c;
  }
  if (t.size() > max) t.resize(max);
  return t;
}

}  // namespace

TComentariosVista LeeComentariosVista(const TEntidad* tabla, int entidad) {
  TComentariosVista v;
  // These reads run before the view's own read, so BufComentario ends up holding the view entity's
  // comment.
  for (int i = 0; i < NumProfesores; ++i) LeeComentario(Profesores, i);
  for (int i = 0; i < NumGrupos; ++i) LeeComentario(Grupos, i);
  for (int i = 0; i < NumAulas; ++i) LeeComentario(Aulas, i);
  v.Solucion = AMemo(ComentarioSolucion, sizeof ComentarioSolucion);
  if (tabla && EnRango(entidad, MaxEntidades(tabla))) {
    LeeComentario(tabla, entidad);
    v.Individual = AMemo(BufComentario, sizeof BufComentario);
    v.Aplicar.assign(tabla[entidad].ABREV, strnlen(tabla[entidad].ABREV, 5));
  }
  return v;
}

bool GuardaComentariosVista(const TEntidad* tabla, const std::string& solucion,
                            const std::string& individual, const std::string& aplicar) {
  bool cambio = false;
  const std::string s = AModelo(solucion, MaxComentarioSolucion);
  // A change is detected by comparing against the stored text, read up to the buffer's size.
  if (std::string(ComentarioSolucion, strnlen(ComentarioSolucion, sizeof ComentarioSolucion)) != s)
    cambio = true;
  // Zeroing first keeps no tail of a longer old text behind the new one.
  std::memset(ComentarioSolucion, 0, sizeof ComentarioSolucion);
  std::memcpy(ComentarioSolucion, s.data(), s.size());

  // The buffer keeps its terminator: 299 characters at most.
  const std::string ind = AModelo(individual, MaxComentarioIndividual);
  const std::string patron = aplicar.substr(0, 4);
  const int n = NumUsadas(tabla);
  // The loop is bounded by both the used count and the table's capacity.
  for (int i = 0; i < n && i < MaxEntidades(tabla); ++i) {
    const std::string abrev(tabla[i].ABREV, strnlen(tabla[i].ABREV, 5));
    if (!Coincide(patron.c_str(), abrev.c_str(), 0)) continue;
    if (ind.empty()) continue;
    // Each match loads its record into BufComentario, replaces it with the new text and writes it
    // back.
    LeeComentario(tabla, i);
    if (std::string(BufComentario, strnlen(BufComentario, sizeof BufComentario)) != ind)
      cambio = true;
    std::memset(BufComentario, 0, sizeof BufComentario);
    std::memcpy(BufComentario, ind.data(), ind.size());
    GuardaComentario(tabla, i);
  }
  // After the loop, BufComentario always holds the new timetable text, whether or not any entity
  // matched.
  std::memset(BufComentario, 0, sizeof BufComentario);
  std::memcpy(BufComentario, ind.data(), ind.size());
  if (cambio) DatosModificados = true;
  return cambio;
}
