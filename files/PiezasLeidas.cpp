/*
 * Gives the readers of pieces from other files their shared last steps, all working on the global
 * model (Sesiones, UltimaSesion, the Ocupacion arrays of groups, teachers and rooms, and the data
 * module's cell texts table). A reader first fills Sesiones with links that lie inside
 * 0..UltimaSesion. It then calls CierraAnillosLeidos so that every Siguiente chain is a closed
 * ring. Only then does it call ColocaPiezasLeidas, which unplaces impossible pieces and enters the
 * rest cell by cell. This order matters because a conflict removes a piece's whole ring. The text
 * functions copy free-text lines into the cell texts table, and the message helpers pick the
 * language file's text.
 */
#include "files/PiezasLeidas.h"

#include <cstdint>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/modulo.h"
#include "model/Apila.h"
#include "model/Bloques.h"
#include "model/IdentidadLinea.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"

namespace archivo_datos {

void CierraAnillosLeidos() {
  // With UltimaSesion at -1 there are no pieces and nothing is touched.
  const int32_t n = UltimaSesion + 1;
  if (n <= 0) return;
  // paso[k] holds the index of the walk that first reached piece k, or -1 while unvisited.
  std::vector<int32_t> paso(static_cast<std::size_t>(n), -1);  // the walk that met each piece
  std::vector<char> enCiclo(static_cast<std::size_t>(n), 0);
  for (int32_t i = 0; i < n; ++i) {
    if (paso[i] != -1) continue;
    int32_t j = i;
    // Follows Siguiente from i until a visited piece. Example: links 0→1, 1→2, 2→1. The walk from
    // 0 marks 0, 1 and 2 with 0 and stops at j = 1, whose paso is 0 == i.
    while (paso[j] == -1) {
      paso[j] = i;
      j = Sesiones[j].Siguiente;
    }
    // A walk that stops at a piece of an earlier walk found no new cycle: that cycle, if any, was
    // marked by the earlier walk, and the pieces of this walk lead into it.
    if (paso[j] != i) continue;  // ran into an earlier walk
    // j lies on a cycle found by this walk, so following Siguiente from j comes back to j; each
    // piece met on the way is marked.
    int32_t k = j;
    do {
      enCiclo[k] = 1;
      k = Sesiones[k].Siguiente;
    } while (k != j);
  }
  // Pieces not on any cycle become rings of one. In the example, piece 0 gets Siguiente 0, and 1
  // and 2 stay a ring of two.
  for (int32_t i = 0; i < n; ++i)
    if (!enCiclo[i]) Sesiones[i].Siguiente = i;
}

void QuitaPiezasImposibles() {
  const int semana = SlotsSemana();
  const int u = UnidadPieza();
  for (int32_t i = 0; i <= UltimaSesion; ++i) {
    TSesion& s = Sesiones[i];
    if (s.Posicion == -1) continue;
    // The first slot of the piece's block is its slot minus (DesplBloque + NumPieza) units of
    // UnidadPieza, widened to long long. Example: u 2, Posicion 10, DesplBloque 1, NumPieza 2
    // gives 10 − 3·2 = 4.
    const long long inicio = static_cast<long long>(s.Posicion) -
                             (static_cast<long long>(s.DesplBloque) + s.NumPieza) * u;
    // Only Posicion is reset; the ring links and every other field stay as read.
    if (!EnRango(s.Posicion, semana) || !TieneLineaReal(s) || s.Longitud < 1 || s.Longitud > 2 ||
        inicio < 0 || inicio >= semana)
      s.Posicion = -1;
  }
}

void ColocaPiezasLeidas() {
  const int32_t n = UltimaSesion + 1;
  if (n <= 0) return;
  const int semana = SlotsSemana();
  const int medias = MediasDia();
  const int u = UnidadPieza();
  // The day of a piece is the day its block starts on, not the day of its own slot.
  auto inicioBloque = [u](const TSesion& s) {
    return static_cast<long long>(s.Posicion) -
           (static_cast<long long>(s.DesplBloque) + s.NumPieza) * u;
  };
  // Runs first, so every piece still placed has its own slot and its block start inside the week.
  QuitaPiezasImposibles();

  int ultimoPorcentaje = -1;
  for (int32_t i = 0; i < n; ++i) {
    // The meter moves only on even percentages, and only once each. Example with n 3: i 0 gives 0
    // (shown), i 1 gives 33 (odd, skipped), i 2 gives 66 (shown).
    const int porcentaje = static_cast<int>(static_cast<long long>(i) * 100 / n);
    if (porcentaje % 2 == 0 && porcentaje != ultimoPorcentaje) {
      AvisosDatos().Medidor(porcentaje);
      ultimoPorcentaje = porcentaje;
    }
    const TSesion& s = Sesiones[i];
    if (s.Posicion < 0) continue;
    const long long dia = inicioBloque(s) / medias;
    // A negative index means the piece takes no cell of that kind; its pointer stays null and that
    // table is skipped.
    const int g = GrupoOcupado(s), p = ProfesorOcupado(s), a = AulaOcupada(s);
    int32_t* celdasGrupo = g >= 0 ? Grupos[g].Ocupacion : nullptr;
    int32_t* celdasProfesor = p >= 0 ? Profesores[p].Ocupacion : nullptr;
    int32_t* celdasAula = a >= 0 ? Aulas[a].Ocupacion : nullptr;
    // The number of room layers the piece may use at its slots; 0 without a room.
    const int capacidad =
        a >= 0 ? CapacidadAula(Aulas[a].CuadroHorario, s.Posicion, s.Longitud) : 0;
    bool cabe = true;
    for (int c = s.Posicion; c < s.Posicion + s.Longitud && cabe; ++c) {
      if (c >= semana || c / medias != dia) continue;  // as placing its block enters it
      for (int32_t* o : {celdasGrupo, celdasProfesor}) {
        if (!o || !cabe) continue;
        // A cell that is free, or held by a piece of the same block, takes i. Any other holder
        // ends the fit, and the teacher cell is then not tried.
        if (o[c] == -1 || MismoBloque(o[c], i))
          o[c] = i;
        else
          cabe = false;
      }
      if (!cabe || !celdasAula) continue;
      bool entrada = false;
      // Room layers lie CeldasSemana apart in one array; the first free one among min(capacidad,
      // CapasAula) takes the piece. Example: layer 1 at slot 7 is index CeldasSemana + 7.
      for (int capa = 0; capa < capacidad && capa < CapasAula && !entrada; ++capa) {
        int32_t& celda = celdasAula[capa * CeldasSemana + c];
        if (celda == -1) {
          celda = i;
          entrada = true;
        }
      }
      cabe = entrada;
    }
    if (!cabe) QuitaBloque(i);
  }
  // Called for every piece index after all placements are done.
  for (int32_t i = 0; i < n; ++i) RegistraProfesorElegido(i);
  IdentificaSesionesLeidas();
}

namespace {

// Appends to the cell texts table each line it lacks, blanks at the end aside (the table
// keeps none either).
void AnadeLineasTexto(const std::vector<std::string>& lineas) {
  // Without a data module nothing is added.
  if (!DataMod) return;
  plat::Cursor& tabla = DataMod->TablaTextosCelda;
  // The table is opened only when closed, and then closed again, so a cursor the caller holds open
  // stays open.
  const bool abierta = tabla.isOpen();
  if (!abierta && !tabla.open()) return;
  // CargaMasiva is raised around the appends and lowered before returning.
  ++DataMod->CargaMasiva;
  for (std::string texto : lineas) {
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    if (texto.empty()) continue;
    // The keyed search first; a table without its index is searched row by row.
    if (tabla.findKey({plat::Value(texto)}) && tabla.field("TEXTO").asString() == texto) continue;
    if (tabla.locate({{"TEXTO", plat::Value(texto)}})) continue;
    // A row is added only when both searches miss, and it is posted only when append and setString
    // both succeed. A line repeated in lineas is found by the search after its first post.
    if (tabla.append() && tabla.field("TEXTO").setString(texto)) tabla.post();
  }
  --DataMod->CargaMasiva;
  if (!abierta) tabla.close();
}

}  // namespace

void AnadeTextosCelda() {
  std::vector<std::string> lineas;
  // Bounded by both counts. Only placed free texts (Posicion not -1) give lines, and all five
  // lines of each are passed; blank ones are dropped when added.
  for (int32_t k = 0; k < NumTextosLibres && k < MaxTextosLibres; ++k) {
    const TTextoLibre& t = TextosLibres[k];
    if (t.Posicion == -1) continue;
    for (const auto& linea : t.Lineas) lineas.emplace_back(plat::fieldView(linea));
  }
  AnadeLineasTexto(lineas);
}

// Every row's TEXTO, in record order. Empty without a data module or when the table cannot be
// opened.
std::vector<std::string> LineasListaTextos() {
  std::vector<std::string> r;
  if (!DataMod) return r;
  plat::Cursor& tabla = DataMod->TablaTextosCelda;
  const bool abierta = tabla.isOpen();
  if (!abierta && !tabla.open()) return r;
  for (int p = 0; p < tabla.recordCount(); ++p) r.push_back(tabla.row(p).field("TEXTO").asString());
  if (!abierta) tabla.close();
  return r;
}

void RehaceListaTextos(const std::vector<std::string>& lineas) {
  // The given lines are appended first, then the lines of the placed free texts.
  AnadeLineasTexto(lineas);
  AnadeTextosCelda();
}

std::string TextoAviso(std::string_view clave, std::string_view defecto) {
  char buf[TamBufMensaje] = {};
  std::string texto = TextoMensaje(clave, defecto, buf, TamBufMensaje);
  // TextoMensaje also fills buf; with a language file (IniIdioma) the buffer's text is returned,
  // else the returned text.
  return IniIdioma ? std::string(plat::fieldView(buf)) : texto;
}

void AvisoParada(std::string_view clave, std::string_view defecto, std::string_view extra) {
  // extra follows the text directly, with no separator.
  plat::showMessage(TextoAviso(clave, defecto) + std::string(extra),
                    plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
}

}  // namespace archivo_datos
