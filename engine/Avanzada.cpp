/*
 * Runs the advanced placement of one block and turns its search paths into scored rows of
 * Combinaciones. ColocaAvanzada registers PuntuaCamino as the search's path hook and builds one
 * search tree per depth. At the top level each complete path is written into the working row by
 * AnotaCamino, checked against the rows already found, measured and kept below FilaTrabajo. The
 * rows are then sorted by score and one is replayed by RepiteCombinacion, which takes the whole
 * row back when the timetable refuses any of its blocks.
 */
#include "engine/Avanzada.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "files/Config.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Medidas.h"
#include "model/Utilidades.h"

namespace {

// Set when the path being written into the working row has more moves than it holds:
// such a path is not recorded (a part of it could not be replayed).
bool caminoDesbordado = false;

int UltimaPieza() {
  return std::min(UltimaSesion, MaxSesiones - 1);
}

// Placement is read from the block's head, so any member answers for its whole block; an index
// past the last piece reads as unplaced.
bool BloqueColocado(int32_t pieza) {
  return pieza >= 0 && pieza <= UltimaPieza() && Sesiones[CabezaBloque(pieza)].Posicion != -1;
}

// Replays row k. A block the timetable refuses there (its head's slot reads -1 after the
// replay) fails the whole row: its placed blocks leave and the blocks it displaced go back
// to the slots they were taken from, as the search's own undo does, so the timetable is
// as it was before. False when the row was refused.
bool RepiteCombinacion(int k) {
  const TCombinacion& fila = Combinaciones[k];
  // Clamped so a bad count never reads past the row's move array.
  const int n = std::clamp(fila.Cuenta, 0, MaxMovimientos);
  std::vector<bool> estaba(static_cast<std::size_t>(n));
  // Taken before the replay, which changes what is placed: the undo puts back only the blocks that
  // were placed when the row started.
  for (int i = 0; i < n; ++i) estaba[i] = BloqueColocado(fila.Movimientos[i].Pieza);
  AplicaCombinacion(k);
  bool rechazada = false;
  for (int i = 0; i < n && !rechazada; ++i) {
    const TMovimiento& m = fila.Movimientos[i];
    // A move with no destination only lifts a block out, so it cannot be refused.
    rechazada = m.Pieza >= 0 && m.Destino >= 0 && !BloqueColocado(m.Pieza);
  }
  if (!rechazada) return true;
  // The undo runs in two passes: first every replayed block that still stands leaves, then the
  // displaced blocks return to their origins.
  for (int i = n - 1; i >= 0; --i) {
    const TMovimiento& m = fila.Movimientos[i];
    if (m.Destino >= 0 && BloqueColocado(m.Pieza)) QuitaBloque(m.Pieza);
  }
  for (int i = n - 1; i >= 0; --i) {
    const TMovimiento& m = fila.Movimientos[i];
    if (estaba[i] && m.Origen >= 0) ColocaBloque(m.Pieza, m.Origen);
  }
  return false;
}

}  // namespace

void AnotaCamino(const TNodoBusqueda* nodos) {
  if (!nodos) return;
  TCombinacion& fila = Combinaciones[FilaTrabajo];
  for (int k = 0; k < NodosPorArray; ++k) {
    const TNodoBusqueda& n = nodos[k];
    // Empty nodes add no move, but their children are still walked.
    if (n.Pieza != -1) {
      if (fila.Cuenta < MaxMovimientos)
        fila.Movimientos[fila.Cuenta++] = {n.Pieza, n.Destino, n.Origen};
      else
        caminoDesbordado = true;
    }
    if (n.Hijos) AnotaCamino(n.Hijos);
  }
}

void PuntuaCamino(TNodoBusqueda* raiz) {
  TCombinacion& trabajo = Combinaciones[FilaTrabajo];
  // The count is kept across BorraCombinaciones(1), so the rows already found keep their number.
  const int32_t halladas = NumCombinaciones;
  BorraCombinaciones(1);
  NumCombinaciones = halladas;
  caminoDesbordado = false;
  AnotaCamino(raiz);
  // New rows go at index NumCombinaciones below FilaTrabajo, so once the count reaches it there is
  // no room left.
  if (caminoDesbordado || NumCombinaciones >= FilaTrabajo) return;

  const int n = trabajo.Cuenta;
  // A stored row counts as the same path when its first n moves match the working row's in piece,
  // destination and origin.
  for (int r = 0; r < NumCombinaciones; ++r) {
    bool igual = true;
    for (int m = 0; m < n && igual; ++m) {
      const TMovimiento& x = Combinaciones[r].Movimientos[m];
      const TMovimiento& y = trabajo.Movimientos[m];
      igual = x.Pieza == y.Pieza && x.Destino == y.Destino && x.Origen == y.Origen;
    }
    if (igual) return;
  }

  // The working row was emptied above: its copy starts with every measure at 0.
  TCombinacion& nueva = Combinaciones[NumCombinaciones];
  nueva = trabajo;

  const int np = std::min(NumProfesores, MaxProfesores);
  for (int t = 0; t < np; ++t) {
    if (Profesores[t].id == Ninguno) continue;
    int huecos = 0, prohibidas = 0, noDeseadas = 0;
    CuentaHuecos(Profesores, t, huecos, prohibidas, noDeseadas);
    // Each count is halved by integer division before the conversion: 5 gaps add 2.
    nueva.Huecos += static_cast<float>(huecos / 2);
    nueva.Prohibidas += static_cast<float>(prohibidas / 2);
    nueva.NoPreferidas += static_cast<float>(noDeseadas / 2);
    nueva.FaltasCondicion +=
        static_cast<float>(FaltasCondicionSemana(Profesores[t].Ocupacion, Profesores[t].PREF));
  }
  // Each teacher below the minimum adds one fault, whatever the shortfall.
  if (MinimoSesionesProf)
    for (int t = 0; t < np; ++t)
      if (Profesores[t].id != Ninguno && !CumpleMinimoProfesor(t, -1, -1, 1))
        nueva.FaltasMinimo += 1.0f;
  // Walked only for a nonzero weight, since a zero weight cancels the term in the score anyway.
  if (PesoPonder != 0)
    for (int i = 0; i <= UltimaPieza(); ++i)
      if (Sesiones[i].Posicion != -1 &&
          !CumplePonderacion(i, Sesiones[i].Posicion, NivelPonderObligado))
        nueva.FaltasPonderacion += 1.0f;
  // A placed piece of grade 2 adds nothing; one of grade 0 adds 2.
  if (PesoAlter != 0)
    for (int i = 0; i <= UltimaPieza(); ++i)
      if (Sesiones[i].Posicion != -1)
        nueva.Alternancia += static_cast<float>(2 - GradoAlternancia(i, Sesiones[i].Posicion, 2));

  // A weighted sum in which condition faults weigh 100 and minimum faults 1000. Example: 3 gaps
  // with PesoHuecos 2 plus one minimum fault give 6 + 1000 = 1006.
  float p = static_cast<float>(PesoHuecos) * nueva.Huecos;
  p += 100.0f * nueva.FaltasCondicion;
  p += 1000.0f * nueva.FaltasMinimo;
  p += static_cast<float>(PesoProhib) * nueva.Prohibidas;
  p += static_cast<float>(PesoPrefer) * nueva.NoPreferidas;
  p += static_cast<float>(PesoPonder) * nueva.FaltasPonderacion;
  p += static_cast<float>(PesoAlter) * nueva.Alternancia;
  nueva.Puntuacion = p;

  // The row joins the results only here, once its score is set.
  ++NumCombinaciones;
  HostGeneracion().PonEtiqueta(TEtiquetaGen::CombEncontradas, std::to_string(NumCombinaciones));
}

int ComparaPuntuaciones(int i, int j) {
  // Gives -1 when row i scores less than row j, 1 when more, and 0 on equal scores.
  const float d = Combinaciones[j].Puntuacion - Combinaciones[i].Puntuacion;
  if (d == 0) return 0;
  return d > 0 ? -1 : 1;
}

void IntercambiaCombinaciones(int i, int j) {
  std::swap(Combinaciones[i], Combinaciones[j]);
}

int ColocaAvanzada(int pieza, int origen) {
  if (!Sesiones || pieza < 0 || pieza > UltimaSesion || pieza >= MaxSesiones) return 0;
  THostGeneracion& host = HostGeneracion();
  // The search calls this hook at the top level for each complete path.
  PonPuntuaCamino(PuntuaCamino);
  BorraCombinaciones(0);
  RaizNodos = nullptr;

  NivelAlterDeseado = NivelAlterObligado = 0;
  MinimoProfActual = 0;
  for (TEtiquetaGen e : {TEtiquetaGen::Pond, TEtiquetaGen::Alter, TEtiquetaGen::Contig,
                         TEtiquetaGen::Prefer, TEtiquetaGen::Prohib})
    host.PonEtiqueta(e, "");

  const int cabeza = CabezaBloque(pieza);
  // One tree per depth from 0 to Potencia - 1. Rows found at every depth share the table, and the
  // label shows the depth counted from 1.
  for (int prof = 0; prof < Potencia; ++prof) {
    host.PonEtiqueta(TEtiquetaGen::Pot, std::to_string(prof + 1));
    TNodoBusqueda* raiz = EmpiezaIntento(cabeza, origen, prof);
    // A failed allocation returns with no row applied, even when earlier depths found some.
    if (!raiz) return 0;
    Recurre(raiz, prof, 0, 0, 0, 0);
    TerminaIntento(raiz);
  }

  // Read before any replay moves the head.
  const bool flexible = EsNumeroConexion(Sesiones[cabeza].NCONFLEX);
  if (NumCombinaciones > 0) {
    OrdenaShell(NumCombinaciones, ComparaPuntuaciones, IntercambiaCombinaciones);
    int k = 0;
    bool aplicada = false;
    if (MostrarCambios) {
      {
        // The guard lives only while the user chooses.
        const TEsperaUsuario espera;
        k = host.EligeCambios();
      }
      if (k == CambioParar) {
        host.Parar();
        return 0;
      }
      // Any other answer outside the rows found is a refusal, and nothing is replayed.
      if (k < 0 || k >= NumCombinaciones) return 0;
      aplicada = RepiteCombinacion(k);
      // A Detener stop raised while the choice was open becomes ParadaTrasCambio once the chosen
      // row has been replayed.
      if (EstadoParada == ParadaDetener) EstadoParada = ParadaTrasCambio;
    } else {
      // Without the choice, the row that the sort with ComparaPuntuaciones puts first is replayed.
      aplicada = RepiteCombinacion(0);
    }
    // Repainted whether or not the replay stood.
    host.RepintaCuadritos();
    // A replay that the timetable refused is no placement.
    if (!aplicada) return 0;
    if (!flexible) host.MuestraBotones(true, true, false, false);
    return 1;
  }
  if (!flexible) host.MuestraBotones(false, false, true, true);
  return 0;
}
