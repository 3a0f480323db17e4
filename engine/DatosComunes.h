// What the data window shares with the data checks and the generator, without its
// widgets: the line numbers by which messages name rows, the sort field of the
// subject-lines table, the renumbering of a table, the completion of the teacher-subject
// pool, and the few window components the checks drive (tabs, quick filter, filter
// commands), reached through an interface that the window installs while it exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Cursor;
}

// One entry per slot of a model table: the 1-based position of the slot's row in its
// working table at the last numbering, 0 when never numbered. Sized on demand up to the
// capacity of its model table; a slot outside it reads 0 and is never written.
class TablaNumLineas {
 public:
  explicit TablaNumLineas(const int32_t& capacidad) : capacidad_(&capacidad) {}
  int32_t operator[](int32_t slot) const;
  void Pon(int32_t slot, int32_t numero);
  void Vacia() { numeros_.clear(); }

 private:
  const int32_t* capacidad_;
  std::vector<int32_t> numeros_;
};

extern TablaNumLineas NumLineaNomAsg;    // rows of TablaNomAsg, MaxNomAsigs entries
extern TablaNumLineas NumLineaGrup;      // TablaGrup, MaxGrupos
extern TablaNumLineas NumLineaProf;      // TablaProf, MaxProfesores
extern TablaNumLineas NumLineaAula;      // TablaAula, MaxAulas
extern TablaNumLineas NumLineaAsigProf;  // TablaAsigProf, MaxAsigProfs

// The sort field of the subject-lines table (a field name); "ASIG" at start.
extern std::string CampoOrdenAsig;

// The data window's components that the checks drive. The window implements this and
// installs itself while it exists (PonServicioMarcoDatos); tests install a scripted one.
class ServicioMarcoDatos {
 public:
  virtual ~ServicioMarcoDatos() = default;
  // TablaActual: the data set edited on the active tab; null on the cross-table tab.
  virtual plat::Cursor* TablaActual() = 0;
  virtual void PonTablaActual(plat::Cursor* tabla) = 0;
  // TMarcoDatos::Renumerar: RenumeraTabla over TablaActual, with the hourglass.
  virtual void Renumerar() = 0;
  // Shows the teacher-subject tab TabAsigProf when it is hidden.
  virtual void MuestraTabAsigProf() = 0;
  // Shows or hides the quick-filter bar Draw3D8 of the subject-lines tab.
  virtual void MuestraFiltroRapido(bool visible) = 0;
  // Empties the five quick-filter boxes (subject, teacher, group, room, connection).
  virtual void VaciaFiltroRapido() = 0;
  // Enables or disables the three filter commands: the data window's MFiltro and the
  // main window's SpeedButtonFiltro and MFiltro.
  virtual void ActivaComandosFiltro(bool activos) = 0;
  // Clears the criteria of the filter dialog wwFilterDialogAsig and applies them.
  virtual void LimpiaDialogoFiltro() = 0;
};

// The installed data window; null while none exists.
void PonServicioMarcoDatos(ServicioMarcoDatos* servicio);
ServicioMarcoDatos* ServicioDatos();

// Renumbers every row of the table in its current order, the rows its filter hides too
// (a number is unique in the table): N2 := 1, 2, 3 ... along the current index, then, in
// the order of N2, N := N2 for every row; the table is left ordered by N, filtered as it
// was. A table already numbered in its order keeps its numbers. An open table without N2
// is numbered on N directly. A pending edit is written first (or dropped when
// unchanged). Nothing for a closed table.
void RenumeraTabla(plat::Cursor& tabla);

// The number a new row of the table takes so that it shares it with no row: one more
// than the largest N of the whole table (the rows its filter hides too), 1 for an empty
// one.
int32_t NumeroLibre(const plat::Cursor& tabla);
// After rows were stored with the number of the row they go beside: the whole table
// numbered 1, 2, 3 ... in the order of N (a new row after the row whose number it took).
void IntercalaNumeros(plat::Cursor& tabla);

// For every subject line in use whose teacher begins with "*" and whose group index
// names a group, adds a teacher-subject record for the line's subject name and the
// group's NIVEL and CURSO when none exists, in the first free slot; stops at once when
// no slot is free. NumAsigProfs ends as the last used slot + 1.
void CompletarAsigProf();
