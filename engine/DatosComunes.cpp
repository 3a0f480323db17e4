#include "engine/DatosComunes.h"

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
  if (tabla.fieldIndex("N2") >= 0) {
    NumeraCampo(tabla, "N2", false);
    // Copying N2 into N gives every row the same value whatever the order it is walked
    // in; the order of N2 is the one the rows were just numbered in.
    tabla.setIndexName("N2");
    NumeraCampo(tabla, "N", true);
  } else {
    NumeraCampo(tabla, "N", false);
  }
  tabla.setIndexName("N");
  if (!tabla.gotoBookmark(actual)) tabla.first();
  tabla.enableControls();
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
