/*
 * Chooses concrete teachers for pieces whose teacher is "*", walks the rings and blocks of the
 * piece array Sesiones, and writes a piece's fixed-column description. EligeIndeterminados gathers
 * the pieces of a line or connection and clears their earlier choices. It then takes teachers from
 * the teacher-subject pool row each piece names, counts each choice in that row's Asignados and
 * spreads it over the whole line. The two file-level vectors are scratch lists reused from call to
 * call. The ring helpers read successors through SiguienteEnAnillo and change no piece.
 */
#include "engine/Eleccion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Factibilidad.h"
#include "engine/PasosMotor.h"
#include "model/AsignaClav.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"

namespace {

// A piece index is usable only when the array exists and the index lies within both the last used
// piece and the array's capacity.
bool PiezaValida(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// The last index a scan may reach: UltimaSesion, held below MaxSesiones so that an oversized count
// cannot run past the array.
int UltimaPieza() {
  return UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1;
}

// Whether teacher t already teaches in the ring of piece i at the same time: walking
// the ring from i's successor back to i, a member that has t as its teacher, reassigned
// teacher or chosen teacher; the walk ends without conflict at the first member whose
// room is i's (the same class).
bool ConflictoEnAnillo(int i, int32_t t) {
  const int32_t aula = Sesiones[i].Aula;
  int j = SiguienteEnAnillo(i);
  // The step count bounds the walk at MaxSesiones members, so a ring that never comes back to i
  // still ends; a negative successor ends it too.
  for (int pasos = 0; j >= 0 && pasos < MaxSesiones; ++pasos) {
    const TSesion& m = Sesiones[j];
    // Once the walk reaches a member in i's room, the rest of the ring is i's own class, so no
    // conflict is reported.
    if (EsReal(m.Aula) && m.Aula == aula) return false;
    if ((EsReal(m.Profesor) && m.Profesor == t) ||
        (EsReal(m.ProfesorReasignado) && m.ProfesorReasignado == t) ||
        (EsReal(m.ProfesorElegido) && m.ProfesorElegido == t))
      return true;
    if (j == i) return false;
    j = SiguienteEnAnillo(j);
  }
  return false;
}

// Leaves the blanks in place when the table is absent or the index is out of range.
void EscribeAbrev(char* buffer, const TEntidad* tabla, int32_t max, int32_t indice, int col) {
  if (!tabla || !EsIndiceValido(indice, max)) return;
  const std::string abrev = plat::fieldString(tabla[indice].ABREV);
  EscribeEnColumna(buffer, abrev.c_str(), col, TamDescripcion);
}

// Scratch lists kept between calls so their storage is reused: piezasEleccion holds the pieces
// concerned, piezasLineaEleccion those of one line.
std::vector<int32_t> piezasEleccion;
std::vector<int32_t> piezasLineaEleccion;

// The reassigned value wins over the plain one, which wins over the chosen one; Ninguno when none
// of them is real.
int32_t PrimeroReal(int32_t a, int32_t b, int32_t c = Ninguno) {
  if (EsReal(a)) return a;
  if (EsReal(b)) return b;
  if (EsReal(c)) return c;
  return Ninguno;
}

}  // namespace

int EligeIndeterminados(int pieza, int intento) {
  // A hook installed in PasosMotor takes over the whole choice.
  if (PasosMotor.EligeIndeterminados) return PasosMotor.EligeIndeterminados(pieza, intento);
  // Only the first try chooses; no alternative choice is offered afterwards.
  if (intento != 0) return 0;
  if (!PiezaValida(pieza)) return 0;
  const TSesion& p = Sesiones[pieza];
  const TLineaAsig* lp = LineaAsig(p.Linea);
  // A piece whose line cannot be found gets 1 without any choice being made.
  if (!lp) return 1;
  const int32_t linea = p.Linea;
  const int32_t ncon = ConexionNormal(*lp);
  const int ultima = UltimaPieza();

  // With a normal connection, every piece of that connection is concerned; otherwise only the
  // pieces of the same line. A piece without a real line never is.
  auto concierne = [&](const TSesion& s) {
    if (!TieneLineaReal(s)) return false;
    return ncon == Ninguno ? s.Linea == linea : s.NCON == ncon;
  };

  // The pieces concerned, in index order: from the piece index when it stands, else by
  // scanning every piece.
  std::vector<int32_t>& lista = piezasEleccion;
  // The index may list pieces past the last one, so only the pieces in range that are concerned
  // are compacted to the front.
  if (PiezasIndexadas(linea, ncon, lista)) {
    std::size_t n = 0;
    for (int32_t i : lista)
      if (i <= ultima && concierne(Sesiones[i])) lista[n++] = i;
    lista.resize(n);
  } else {
    for (int i = 0; i <= ultima; ++i)
      if (concierne(Sesiones[i])) lista.push_back(i);
  }

  // Unplaced pieces (Posicion -1) lose their chosen room and teacher where these are "*", so the
  // choice starts afresh. A piece of a flexible connection is left alone unless its ring has the
  // same form as the given piece's.
  for (int32_t i : lista) {
    TSesion& s = Sesiones[i];
    if (s.Posicion != -1) continue;
    if (EsNumeroConexion(s.NCONFLEX) && !MismaForma(i, pieza)) continue;
    if (s.Aula == Indeterminado) s.AulaElegida = Ninguno;
    if (s.Profesor == Indeterminado) s.ProfesorElegido = Ninguno;
  }

  std::vector<int32_t>& dela = piezasLineaEleccion;
  for (int32_t i : lista) {
    TSesion& s = Sesiones[i];
    // A piece needs a teacher when it is "*" with none chosen yet, or when it has no teacher at
    // all.
    const bool sinProfesor =
        (s.Profesor == Indeterminado && !EsReal(s.ProfesorElegido)) || s.Profesor == Ninguno;
    if (!sinProfesor || !EsIndiceValido(s.FilaBolsa, MaxAsigProfs)) continue;
    TAsigProf& bolsa = AsigProfs[s.FilaBolsa];
    // Of the ten teacher columns of the pool row, the first with a valid teacher, no clash in the
    // piece's ring and room left in its quota is taken. For example, NGR[0] 2 with Asignados[0] 2
    // skips column 0 and tries column 1.
    for (int j = 0; j < 10; ++j) {
      const int32_t t = bolsa.Profesores[j];
      if (!EsIndiceValido(t, MaxProfesores)) continue;
      if (ConflictoEnAnillo(i, t) || bolsa.Asignados[j] >= bolsa.NGR[j]) continue;
      s.ProfesorElegido = t;
      ++bolsa.Asignados[j];
      // The whole line takes the teacher, so the line counts once in the pool. A piece
      // already placed keeps the teacher it stands for in the timetables.
      const int32_t lineaI = s.Linea;
      if (PiezasIndexadas(lineaI, Ninguno, dela)) {
        for (int32_t k : dela)
          if (k <= ultima && Sesiones[k].Posicion == -1) Sesiones[k].ProfesorElegido = t;
      } else {
        for (int k = 0; k <= ultima; ++k)
          if (Sesiones[k].Linea == lineaI && Sesiones[k].Posicion == -1)
            Sesiones[k].ProfesorElegido = t;
      }
      break;
    }
  }
  return 1;
}

// Example: pieces 5, 6 and 7, where 6's successor is 5, 7's successor is 6 and 5's is not below 5.
// From n 7 the walk goes down to 5, and 4 is returned.
int BloqueAnterior(int n) {
  if (n < 0) return n;
  // Without the array, or beyond its capacity, the block is taken to be the single piece n.
  if (!Sesiones || n >= MaxSesiones) return n - 1;
  while (n > 0) {
    const int sig = SiguienteEnAnillo(n);
    if (sig < 0 || sig >= n) break;
    --n;
  }
  return n - 1;
}

// The inner callback gives false once a piece of b's ring matches x. The outer callback gives
// false, leaving todas false, at the first piece of a's ring that has no match.
int MismaForma(int a, int b) {
  if (a < 0 || b < 0) return 0;
  if (a == b) return 1;
  if (!Sesiones || !EnRango(a, MaxSesiones) || !EnRango(b, MaxSesiones)) return 0;
  bool todas = true;
  RecorreAnillo(a, [&](int i) {
    const TSesion& x = Sesiones[i];
    bool pareja = false;
    RecorreAnillo(b, [&](int j) {
      pareja = Sesiones[j].Linea == x.Linea && Sesiones[j].Longitud == x.Longitud;
      return !pareja;
    });
    todas = pareja;
    return todas;
  });
  return todas ? 1 : 0;
}

// Example: 4's successor is 3, 5's is 4, and 6's is not 5. A walk from 4 passes 5 and 6 and gives
// 7. The walk also stops at UltimaSesion.
int SiguienteAlBloque(int indice) {
  if (indice < 0) return indice;
  while (EnRango(indice, MaxSesiones) && Sesiones && indice < UltimaSesion &&
         SiguienteEnAnillo(indice) == indice - 1)
    ++indice;
  return indice + 1;
}

char* DescribeSesion(const TSesion& s, char* buffer) {
  buffer[0] = 0;
  if (!TieneLineaReal(s)) return buffer;
  // The text is blank-filled so that each field lands at its fixed column. Bytes 31 to 35 and the
  // last byte are zeroed, so the text ends at column 31 whatever is written past it.
  std::memset(buffer, ' ', TamDescripcion);
  for (int k = LargoDescripcion; k < LargoDescripcion + 5; ++k) buffer[k] = 0;
  buffer[TamDescripcion - 1] = 0;

  if (NomAsigs && EsIndiceValido(s.NomAsig, MaxNomAsigs)) {
    const std::string abrev = plat::fieldString(NomAsigs[s.NomAsig].ABREV);
    EscribeEnColumna(buffer, abrev.c_str(), 0, TamDescripcion);
  }
  EscribeAbrev(buffer, Grupos, MaxGrupos, PrimeroReal(s.GrupoReasignado, s.Grupo), 5);
  EscribeAbrev(buffer, Profesores, MaxProfesores,
               PrimeroReal(s.ProfesorReasignado, s.Profesor, s.ProfesorElegido), 10);
  EscribeAbrev(buffer, Aulas, MaxAulas, PrimeroReal(s.AulaReasignada, s.Aula, s.AulaElegida), 15);

  const int unidad = UnidadPieza();
  // Lengths are in half-hour units. A piece longer than one unit shows its own length; otherwise
  // the remaining pieces are counted at one unit each. For example, 3 units print as 1.5.
  const int largo = s.Longitud > unidad ? s.Longitud : (s.NumPiezas - s.NumPieza) * unidad;
  if (largo > 0) {
    char texto[16];
    plat::formatTo(texto, sizeof texto, "%1.1f", largo * 0.5);
    EscribeEnColumna(buffer, texto, 20, TamDescripcion);
  }
  if (s.TIPO != 0) buffer[25] = s.TIPO;
  // The flexible connection number is shown in preference to the normal one.
  const int32_t conexion = s.NCONFLEX != Ninguno ? s.NCONFLEX : s.NCON;
  if (conexion != Ninguno) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%d", static_cast<int>(conexion));
    EscribeEnColumna(buffer, texto, 28, TamDescripcion);
  }
  buffer[LargoDescripcion] = 0;  // a number too long for its columns is cut there
  return buffer;
}
