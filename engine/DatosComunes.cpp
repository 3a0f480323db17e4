#include "engine/DatosComunes.h"

#include <algorithm>

#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

TablaNumLineas NumLineaNomAsg(MaxNomAsigs);
TablaNumLineas NumLineaGrup(MaxGrupos);
TablaNumLineas NumLineaProf(MaxProfesores);
TablaNumLineas NumLineaAula(MaxAulas);
TablaNumLineas NumLineaAsigProf(MaxAsigProfs);

std::string CampoOrdenAsig = "ASIG";

namespace {

ServicioMarcoDatos* servicioMarcoDatos = nullptr;

// Ends a pending edit or insert as a move of the cursor would: written when changed,
// dropped otherwise (and dropped when it cannot be written, so that a walk can go on).
void TerminaEdicion(plat::Cursor& t) {
  if (t.state() != plat::CursorState::Edit && t.state() != plat::CursorState::Insert) return;
  if (!t.modified() || !t.post()) t.cancel();
}

// Sets one numeric field of every row the table shows, walking its current order.
void NumeraCampo(plat::Cursor& t, const char* campo, bool desdeN2) {
  const int filas = t.recordCount();
  int n = 1;
  t.first();
  for (int paso = 0; paso < filas && !t.eof(); ++paso) {
    const int valor = desdeN2 ? t.field("N2").asInt() : n++;
    if (t.edit() && t.field(campo).setInt(valor)) {
      if (!t.post()) t.cancel();
    } else {
      t.cancel();
    }
    t.next();
  }
}

// Whether the rows the table shows hold N = 1, 2, 3 ... in its current order.
bool NumeradaEnOrden(const plat::Cursor& t) {
  for (int p = 0; p < t.recordCount(); ++p) {
    const plat::FieldReader n = t.row(p).field("N");
    if (n.isNull() || n.asInt() != p + 1) return false;
  }
  return true;
}

}  // namespace

int32_t TablaNumLineas::operator[](int32_t slot) const {
  if (slot < 0 || slot >= static_cast<int32_t>(numeros_.size())) return 0;
  return numeros_[static_cast<std::size_t>(slot)];
}

void TablaNumLineas::Pon(int32_t slot, int32_t numero) {
  if (!EnRango(slot, *capacidad_)) return;
  if (numeros_.size() != static_cast<std::size_t>(*capacidad_))
    numeros_.resize(static_cast<std::size_t>(*capacidad_), 0);
  numeros_[static_cast<std::size_t>(slot)] = numero;
}

void PonServicioMarcoDatos(ServicioMarcoDatos* servicio) {
  servicioMarcoDatos = servicio;
}

ServicioMarcoDatos* ServicioDatos() {
  return servicioMarcoDatos;
}

void RenumeraTabla(plat::Cursor& tabla) {
  if (!tabla.isOpen() || tabla.fieldIndex("N") < 0) return;
  TerminaEdicion(tabla);
  const plat::Bookmark actual = tabla.bookmark();
  tabla.disableControls();
  // A number names its row in the whole table: the rows a filter hides are numbered with
  // the others, so that no two rows share one when the filter goes.
  const bool filtrada = tabla.filtered();
  tabla.setFiltered(false);
  // Rows already numbered 1, 2, 3 ... in this order keep their numbers untouched.
  if (!NumeradaEnOrden(tabla)) {
    if (tabla.fieldIndex("N2") >= 0) {
      NumeraCampo(tabla, "N2", false);
      // Copying N2 into N gives every row the same value whatever the order it is walked
      // in; the order of N2 is the one the rows were just numbered in.
      tabla.setIndexName("N2");
      NumeraCampo(tabla, "N", true);
    } else {
      NumeraCampo(tabla, "N", false);
    }
  }
  tabla.setIndexName("N");
  tabla.setFiltered(filtrada);
  if (!tabla.gotoBookmark(actual)) tabla.first();
  tabla.enableControls();
}

int32_t NumeroLibre(const plat::Cursor& tabla) {
  if (!tabla.isOpen() || tabla.fieldIndex("N") < 0) return 1;
  // A cursor of its own sees every row of the file, whatever the table's filter, and
  // leaves the table where it is (in the middle of a new row too).
  plat::Cursor todas;
  todas.setTablePath(tabla.filePath());
  if (!todas.open()) return tabla.tableRecordCount() + 1;
  int32_t mayor = 0;
  for (int p = 0; p < todas.recordCount(); ++p) {
    const plat::FieldReader n = todas.row(p).field("N");
    if (n.exists() && !n.isNull()) mayor = std::max(mayor, static_cast<int32_t>(n.asInt()));
  }
  return mayor + 1;
}

void IntercalaNumeros(plat::Cursor& tabla) {
  if (!tabla.isOpen()) return;
  tabla.setIndexName("N");
  RenumeraTabla(tabla);
}

void CompletarAsigProf() {
  if (!LineasAsig || !AsigProfs || !Grupos) return;
  const int32_t nl = NumLineasAsig < MaxLineasAsig ? NumLineasAsig : MaxLineasAsig;
  for (int32_t i = 0; i < nl; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || l.PROF[0] != '*' || !EsIndiceValido(l.Grupo, MaxGrupos)) continue;
    const TNombreGrupo& g = Grupos[l.Grupo].G;
    const std::string_view nivel = plat::fieldView(g.NIVEL, 5);
    const std::string_view curso = plat::fieldView(g.CURSO, 3);

    const int32_t na = NumAsigProfs < MaxAsigProfs ? NumAsigProfs : MaxAsigProfs;
    bool existe = false;
    for (int32_t r = 0; r < na && !existe; ++r) {
      const TAsigProf& ap = AsigProfs[r];
      existe = ap.id != Ninguno && ap.NomAsig == l.NomAsig && plat::fieldView(ap.NIVEL) == nivel &&
               plat::fieldView(ap.CURSO) == curso;
    }
    if (existe) continue;

    int32_t libre = 0;
    while (libre < MaxAsigProfs && AsigProfs[libre].id != Ninguno) ++libre;
    if (libre >= MaxAsigProfs) break;
    TAsigProf& nueva = AsigProfs[libre];
    nueva = TAsigProf{};
    nueva.id = libre;
    nueva.NomAsig = l.NomAsig;
    for (int32_t& p : nueva.Profesores) p = Ninguno;
    plat::setField(nueva.ASIG, plat::fieldView(l.ASIG));
    plat::setField(nueva.NIVEL, nivel);
    plat::setField(nueva.CURSO, curso);
    ++NumAsigProfs;
  }

  int32_t ultimo = -1;
  for (int32_t r = 0; r < MaxAsigProfs; ++r)
    if (AsigProfs[r].id != Ninguno) ultimo = r;
  NumAsigProfs = ultimo + 1;
}
