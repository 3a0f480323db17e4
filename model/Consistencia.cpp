/*
 * Checks the shared timetable model for internal consistency and returns the faults as texts.
 * FaltasConsistencia runs the checks in a fixed order: the piece rings, then the group, teacher
 * and room occupancy tables, then the block heads. Every check writes into one capped Faltas list.
 * The check order decides which faults survive once the cap is reached.
 */
#include "model/Consistencia.h"

#include "model/Bloques.h"
#include "model/Modelo.h"

namespace {

// A fault list with a cap. Notes past the cap are dropped, and Llenas lets the loops stop early.
// With a cap of 0 nothing is ever recorded, not even the unreserved-model note.
class Faltas {
 public:
  explicit Faltas(int max) : max_(max) {}
  bool Llenas() const { return static_cast<int>(lista_.size()) >= max_; }
  void Anota(std::string texto) {
    if (!Llenas()) lista_.push_back(std::move(texto));
  }
  std::vector<std::string> lista_;

 private:
  int max_;
};

// Any table other than Grupos or Profesores is named "Aulas".
std::string Nombre(const TEntidad* tabla) {
  if (tabla == Grupos) return "Grupos";
  if (tabla == Profesores) return "Profesores";
  return "Aulas";
}

// Builds a cell's location text: Celda(Profesores, 3, -1, 17) gives "Profesores[3] celda 17", and
// a layer of 2 gives "Profesores[3] capa 2 celda 17".
std::string Celda(const TEntidad* tabla, int e, int capa, int c) {
  std::string s = Nombre(tabla) + "[" + std::to_string(e) + "]";
  if (capa >= 0) s += " capa " + std::to_string(capa);
  return s + " celda " + std::to_string(c);
}

// Clamps UltimaSesion to the last index of Sesiones. A negative UltimaSesion stays negative, so
// the loops over pieces run zero times.
int Ultima() {
  return UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1;
}

// The slot where the block of a placed piece starts.
int InicioBloque(const TSesion& s) {
  // Steps back DesplBloque + NumPieza units from Posicion. For example, with a unit of 2, Posicion
  // 10, DesplBloque 1 and NumPieza 1, the block starts at 10 - 2*2 = 6.
  return s.Posicion - (s.DesplBloque + s.NumPieza) * UnidadPieza();
}

// Whether a placed piece may be the content of a cell at slot c.
bool CubreCelda(const TSesion& s, int c) {
  // The cell must lie in [Posicion, Posicion + Longitud), and on the same day as the block start
  // by integer division. With MediasDia() 10 and a start of 18, cell 21 is on day 2 like the
  // start, so it is covered.
  const int inicio = InicioBloque(s);
  return c >= s.Posicion && c < s.Posicion + s.Longitud && inicio >= 0 &&
         c / MediasDia() == inicio / MediasDia();
}

// Counts how often each piece is the Siguiente of another. An out-of-range target is reported and
// not counted, so the piece it should have reached may also show zero predecessors.
void CompruebaAnillos(Faltas& f) {
  const int ultima = Ultima();
  if (ultima < 0) return;
  // The rings close exactly when "next" maps the pieces one to one onto themselves.
  std::vector<int> entradas(static_cast<std::size_t>(ultima) + 1, 0);
  for (int i = 0; i <= ultima; ++i) {
    const int32_t j = Sesiones[i].Siguiente;
    if (j < 0 || j > ultima) {
      f.Anota("Sesiones[" + std::to_string(i) + "] sale del anillo hacia " + std::to_string(j));
      continue;
    }
    ++entradas[static_cast<std::size_t>(j)];
  }
  for (int i = 0; i <= ultima; ++i)
    if (entradas[static_cast<std::size_t>(i)] != 1)
      f.Anota("Sesiones[" + std::to_string(i) + "] tiene " +
              std::to_string(entradas[static_cast<std::size_t>(i)]) + " anteriores en su anillo");
}

// A cell's content against the piece it names.
void CompruebaContenido(Faltas& f, const TEntidad* tabla, int e, int capa, int c, int32_t v,
                        int (*entidad)(const TSesion&)) {
  // -1 marks an empty cell, which needs no check.
  if (v == -1) return;
  const std::string donde = Celda(tabla, e, capa, c);
  if (c >= SlotsSemana()) {
    f.Anota(donde + ": fuera de la semana, tiene " + std::to_string(v));
    return;
  }
  // An out-of-range index is reported before Sesiones is indexed with it.
  if (v < 0 || v > Ultima()) {
    f.Anota(donde + ": pieza inexistente " + std::to_string(v));
    return;
  }
  const TSesion& s = Sesiones[v];
  // These checks are not exclusive: one cell can add several faults, for example both "no
  // colocada" and "sin linea".
  if (s.Posicion < 0)
    f.Anota(donde + ": pieza " + std::to_string(v) + " no colocada");
  else if (!CubreCelda(s, c))
    f.Anota(donde + ": pieza " + std::to_string(v) + " colocada en " + std::to_string(s.Posicion) +
            " no la cubre");
  if (!TieneLineaReal(s)) f.Anota(donde + ": pieza " + std::to_string(v) + " sin linea");
  // entidad is the accessor that FaltasConsistencia passes for this table. It gives the group,
  // teacher or room index the piece says it occupies, which must equal the row e where it was
  // found.
  if (entidad(s) != e)
    f.Anota(donde + ": pieza " + std::to_string(v) + " es de " + std::to_string(entidad(s)));
}

// Layers sit one after another in Ocupacion, so layer capa of cell c is at capa * CeldasSemana +
// c. The cap is tested only between entities, so Faltas drops any extra notes from within one
// entity.
void CompruebaTabla(Faltas& f, const TEntidad* tabla, int32_t max, int capas,
                    int (*entidad)(const TSesion&)) {
  for (int e = 0; e < max && !f.Llenas(); ++e) {
    const int32_t* o = tabla[e].Ocupacion;
    if (!o) continue;
    for (int c = 0; c < CeldasSemana; ++c) {
      // Set once a free layer is seen at this cell. Any occupied layer above it breaks the rule
      // that layers fill from layer 0.
      bool vacia = false;
      for (int capa = 0; capa < capas; ++capa) {
        const int32_t v = o[capa * CeldasSemana + c];
        CompruebaContenido(f, tabla, e, capas > 1 ? capa : -1, c, v, entidad);
        if (capas == 1) continue;
        if (v == -1) {
          vacia = true;
          continue;
        }
        const std::string donde = Celda(tabla, e, capa, c);
        if (vacia) f.Anota(donde + ": ocupada sobre una capa libre");
        if (capa == CapasAula - 1) f.Anota(donde + ": la ultima capa debe quedar libre");
        // Compares the piece with every lower layer at the same cell. If layers 0 and 2 both hold
        // piece 7, the fault is noted on layer 2 and names layer 0.
        for (int otra = 0; otra < capa; ++otra)
          if (o[otra * CeldasSemana + c] == v)
            f.Anota(donde + ": pieza " + std::to_string(v) + " repetida en la capa " +
                    std::to_string(otra));
      }
    }
  }
}

// The head of every placed block holds each cell of its span.
void CompruebaCabezas(Faltas& f) {
  const int ultima = Ultima();
  const int semana = SlotsSemana();
  // Only placed pieces with a real line that are their own block head are checked. Unplaced
  // pieces, lineless pieces and other members of a block are skipped.
  for (int p = 0; p <= ultima && !f.Llenas(); ++p) {
    const TSesion& s = Sesiones[p];
    if (s.Posicion < 0 || !TieneLineaReal(s) || CabezaBloque(p) != p) continue;
    // A negative index means the piece occupies no entity of that kind, and that table is not
    // checked.
    const int g = GrupoOcupado(s), pr = ProfesorOcupado(s), a = AulaOcupada(s);
    for (int c = s.Posicion; c < s.Posicion + s.Longitud; ++c) {
      // Cells past the week, and cells that run into the day after the block start, are skipped,
      // as CompruebaContenido already reports them.
      if (c < 0 || c >= semana || !CubreCelda(s, c)) continue;
      const std::string donde = "cabeza " + std::to_string(p) + " celda " + std::to_string(c);
      if (g >= 0 && !MismoBloque(Grupos[g].Ocupacion[c], p))
        f.Anota(donde + ": falta en Grupos[" + std::to_string(g) + "]");
      if (pr >= 0 && !MismoBloque(Profesores[pr].Ocupacion[c], p))
        f.Anota(donde + ": falta en Profesores[" + std::to_string(pr) + "]");
      if (a >= 0) {
        bool hallada = false;
        // A room cell may hold the block in any layer, and the search stops at the first layer
        // that does.
        for (int capa = 0; capa < CapasAula && !hallada; ++capa)
          hallada = MismoBloque(Aulas[a].Ocupacion[capa * CeldasSemana + c], p) == 1;
        if (!hallada) f.Anota(donde + ": falta en Aulas[" + std::to_string(a) + "]");
      }
    }
  }
}

}  // namespace

std::vector<std::string> FaltasConsistencia(int maxFaltas) {
  Faltas f(maxFaltas);
  // Without a reserved model the tables cannot be read, so only this one fault is returned.
  if (!ModeloReservado()) {
    f.Anota("modelo no reservado");
    return f.lista_;
  }
  CompruebaAnillos(f);
  CompruebaTabla(f, Grupos, MaxGrupos, 1, GrupoOcupado);
  CompruebaTabla(f, Profesores, MaxProfesores, 1, ProfesorOcupado);
  CompruebaTabla(f, Aulas, MaxAulas, CapasAula, AulaOcupada);
  CompruebaCabezas(f);
  return f.lista_;
}

std::string InformeConsistencia() {
  std::string r;
  // Uses the default cap of the declaration, so at most 50 lines are returned.
  for (const std::string& s : FaltasConsistencia()) r += s + "\n";
  return r;
}
