#include "engine/Colocacion.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Avanzada.h"
#include "engine/Busqueda.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/DistribucionConexion.h"
#include "model/Medidas.h"

namespace {

bool PiezaValida(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

int UltimaPieza() {
  return std::min(UltimaSesion, MaxSesiones - 1);
}

template <class F>
void ParaPiezasReales(int pieza, F&& f) {
  RecorreAnillo(pieza, [&](int j) {
    if (TieneLineaReal(Sesiones[j])) f(Sesiones[j]);
    return true;
  });
}

// A block that cannot be placed stops the run; a skip asked for meanwhile stays a skip.
void ParadaPorFallo() {
  if (EstadoParada != ParadaSaltar) EstadoParada = ParadaDetener;
}

const char* SN(int nivel) {
  return nivel != 0 ? "S" : "N";
}

// Whether a real piece of the ring still needs a teacher chosen for its "*".
bool NecesitaProfesor(int pieza) {
  bool necesita = false;
  ParaPiezasReales(pieza, [&](const TSesion& s) {
    if (s.Profesor == Indeterminado && s.ProfesorElegido == Ninguno &&
        (s.ProfesorReasignado == Indeterminado || s.ProfesorReasignado == Ninguno))
      necesita = true;
  });
  return necesita;
}

// The first placed piece (by index) whose ring has the shape of a's block: only rings
// that hold a piece of a's line can have it.
int GemeloColocado(int a) {
  std::vector<int32_t> dela;
  PiezasDeLineaMotor(Sesiones[a].Linea, dela);
  std::vector<int32_t> candidatas;
  for (int32_t p : dela)
    RecorreAnillo(p, [&](int j) {
      candidatas.push_back(j);
      return true;
    });
  std::sort(candidatas.begin(), candidatas.end());
  candidatas.erase(std::unique(candidatas.begin(), candidatas.end()), candidatas.end());
  for (int32_t i : candidatas)
    if (i <= UltimaSesion && Sesiones[i].Posicion != -1 && MismaForma(a, i)) return i;
  return -1;
}

// Gives back to the pool the groups of the failed block's "*" lines, once per line.
void DevuelveBolsa(int pieza) {
  std::vector<int32_t> lineas;
  ParaPiezasReales(pieza, [&](const TSesion& s) {
    if (s.Profesor != Indeterminado || !EsIndiceValido(s.FilaBolsa, MaxAsigProfs)) return;
    if (std::find(lineas.begin(), lineas.end(), s.Linea) != lineas.end()) return;
    lineas.push_back(s.Linea);
    TAsigProf& bolsa = AsigProfs[s.FilaBolsa];
    for (int j = 0; j < 10; ++j)
      if (bolsa.Profesores[j] == s.ProfesorElegido && bolsa.Asignados[j] > 0) {
        --bolsa.Asignados[j];
        break;
      }
  });
}

bool AnilloConLinea(int pieza, int32_t linea) {
  bool hay = false;
  ParaPiezasReales(pieza, [&](const TSesion& s) { hay = hay || s.Linea == linea; });
  return hay;
}

// The end of PonBloque after a failed block: a new distribution of its flexible
// connection (then the block is tried again), or a stop.
bool Redistribuye(int pieza) {
  if (EstadoParada != ParadaSaltar && RedistribuyeConexion(pieza)) return true;
  ParadaPorFallo();
  return false;
}

}  // namespace

int Coloca(int pieza, int origen) {
  if (!PiezaValida(pieza)) return 0;
  THostGeneracion& host = HostGeneracion();
  const int cabeza = CabezaBloque(pieza);
  bool colocado = false;
  for (int pond = NivelPonderDeseado; pond >= NivelPonderObligado && !colocado; --pond)
    for (int alter = NivelAlterDeseado; alter >= NivelAlterObligado && !colocado; --alter)
      for (int contig = NivelContigDeseado; contig >= NivelContigObligado && !colocado; --contig)
        for (int pref = NivelPrefDeseado; pref >= NivelPrefObligado && !colocado; --pref)
          for (int minimo = MinimoSesionesProf; minimo >= 0 && !colocado; --minimo)
            for (int prof = 0; prof < Potencia && !colocado; ++prof) {
              host.PonEtiqueta(TEtiquetaGen::Pot, std::to_string(prof + 1));
              host.PonEtiqueta(TEtiquetaGen::Pond, SN(pond));
              host.PonEtiqueta(TEtiquetaGen::Alter, SN(alter));
              host.PonEtiqueta(TEtiquetaGen::Contig, SN(contig));
              host.PonEtiqueta(TEtiquetaGen::Prefer, SN(pref));
              host.PonEtiqueta(TEtiquetaGen::Prohib, SN(RespetarProhibiciones));
              TNodoBusqueda* raiz = EmpiezaIntento(cabeza, origen, prof);
              if (!raiz) return 0;
              MinimoProfActual = static_cast<int8_t>(minimo);
              const int r =
                  Recurre(raiz, prof, static_cast<int8_t>(pond), static_cast<int8_t>(alter),
                          static_cast<int8_t>(contig), static_cast<int8_t>(pref));
              TerminaIntento(raiz);
              if (r == 1) colocado = true;
            }
  return colocado || PiezaActual <= PiezaAbandonada ? 1 : 0;
}

int IntentaColocar(int pieza, int origen) {
  // Only the placements and removals below change the cells meanwhile.
  TQuitaPorCeldas porCeldas;
  // The lookups by line and the permitted grids hold for the block in hand.
  PreparaIndicesMotor();
  EmpiezaBloqueBusqueda();
  const int r = GeneracionAvanzada ? ColocaAvanzada(pieza, origen) : Coloca(pieza, origen);
  // A block left out keeps no chosen room.
  if (PiezaValida(pieza) && Sesiones[CabezaBloque(pieza)].Posicion == -1)
    ParaPiezasReales(pieza, [](TSesion& s) { s.AulaElegida = Ninguno; });
  OlvidaIndicesMotor();
  return r;
}

int PonBloque(int pieza, int origen) {
  THostGeneracion& host = HostGeneracion();
  host.ArrancaRelojSesion();
  host.LeeOpciones();
  if (!PiezaValida(pieza)) {
    host.ParaRelojSesion();
    return 0;
  }
  int a = pieza;
  ParaPiezasReales(a, [](TSesion& s) {
    s.AulaElegida = Ninguno;
    if (ModoPoner == 1) s.ProfesorElegido = Ninguno;
  });

  if (ModoPoner == 0) {
    const int r = IntentaColocar(a, origen);
    if (!r) ParadaPorFallo();
    host.ParaRelojSesion();
    return r;
  }

  for (int32_t& e : EstadoDistribucion) e = 0;
  for (;;) {  // restart point after a new distribution of a flexible connection
    host.MuestraBotones(true, true, false, false);
    PreparaIndicesMotor();
    if (!NecesitaProfesor(a)) {
      const int r = IntentaColocar(a, origen);
      if (!r && Redistribuye(a)) continue;
      host.ParaRelojSesion();
      return r;
    }

    if (const int gemelo = GemeloColocado(a); gemelo >= 0) {
      // A placed session of the same shape gives its teachers to the unplaced pieces.
      ParaPiezasReales(gemelo, [&](const TSesion& x) {
        if (x.Profesor != Indeterminado || x.ProfesorElegido >= Indeterminado) return;
        std::vector<int32_t> dela;
        PiezasDeLineaMotor(x.Linea, dela);
        for (int32_t k : dela)
          if (&Sesiones[k] != &x && Sesiones[k].Posicion == -1)
            Sesiones[k].ProfesorElegido = x.ProfesorElegido;
      });
      const int r = IntentaColocar(a, origen);
      if (!r && Redistribuye(a)) continue;
      host.ParaRelojSesion();
      return r;
    }

    // The chain: the blocks of the line (or of the flexible connection) that follow, each
    // with the teachers chosen for the first; a failure undoes the attempt and tries
    // again, and at last the attempt that placed most blocks is made once more and kept.
    const int cabeza = a;
    const int32_t linea0 = Sesiones[a].Linea;
    int fase = 0, mejorCuenta = 0, mejorIntento = 0, intento = 0;
    std::vector<std::pair<int32_t, int32_t>> registro;
    bool redistribuida = false;
    for (;;) {
      registro.clear();
      if (!EligeIndeterminados(a, intento)) {
        if (fase == 0 && intento == 0) {
          host.ParaRelojSesion();
          return 0;
        }
        if (fase == 1) {  // no choice to repeat: the block fails
          if (Redistribuye(a)) {
            redistribuida = true;
            break;
          }
          PiezaActual = a;
          host.ParaRelojSesion();
          return 0;
        }
        fase = 1;
        intento = mejorIntento;
        continue;
      }
      int n = 0;
      bool reintento = false;
      for (;;) {
        host.MuestraProgreso(a);
        const int r = IntentaColocar(a, origen);
        if (r == 0 && fase == 0) {
          if (mejorCuenta < n) {
            mejorCuenta = n;
            mejorIntento = intento;
          }
          DevuelveBolsa(a);
          for (auto it = registro.rbegin(); it != registro.rend(); ++it)
            if (it->first > -1) QuitaBloque(it->first);
          host.RepintaCuadritos();
          a = cabeza;
          ++intento;
          reintento = true;
          break;
        }
        if (r == 0) {
          if (Redistribuye(a)) {
            redistribuida = true;
            break;
          }
          PiezaActual = a;
          host.ParaRelojSesion();
          return 0;
        }
        registro.push_back({a, Sesiones[a].Posicion});
        ++n;
        a = BloqueAnterior(a);
        const bool sigue =
            a >= 0 &&
            ((!EsNumeroConexion(Sesiones[a].NCONFLEX) && a > 0 && AnilloConLinea(a, linea0)) ||
             (EsNumeroConexion(Sesiones[a].NCONFLEX) && MismaForma(a, cabeza)));
        if (!sigue) {
          PiezaActual = SiguienteAlBloque(a);
          host.ParaRelojSesion();
          return 1;
        }
        PreparaIndicesMotor();
      }
      if (redistribuida) break;
      if (reintento) continue;
    }
    if (redistribuida) {
      a = cabeza;
      continue;
    }
  }
}

int RedistribuyeConexion(int pieza) {
  if (!EsModo("PonerTodas") || !PiezaValida(pieza)) return 0;
  const int32_t c = Sesiones[pieza].NCONFLEX;
  if (!EsNumeroConexion(c) || Conexiones[c].Tipo == 2) return 0;
  TConexion& con = Conexiones[c];
  const int filas = con.Filas;
  if (filas <= 0 || !con.Celdas) return 0;

  int cuenta = 0, minimo = -1;
  const int ultima = UltimaPieza();
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.NCONFLEX != c) continue;
    ++cuenta;
    if (minimo < 0) minimo = i;
    TCeldaConexion* cel = CeldaConexion(c, s.Fila, s.Columna);
    if (!cel) return 0;
    cel->Linea = s.Linea;
    cel->Unidad = static_cast<uint8_t>(s.Longitud);
    cel->NumPieza = s.NumPieza;
    cel->NumPiezas = s.NumPiezas;
    cel->DesplBloque = s.DesplBloque;
    cel->NumBloque = s.NumBloque;
    if (s.NumBloque != Ninguno) return 0;
    cel->Posicion = s.Posicion;
    cel->Pieza = i;
  }
  if (cuenta == 0) return 0;

  for (int k = 0; k < 6; ++k) {
    if (!SiguienteDistribucion(c)) return 0;
    std::vector<TSesion> copia(Sesiones + minimo, Sesiones + minimo + cuenta);
    int usadas = 0;
    for (int col = 0; col < con.Columnas; ++col)
      for (int f = 0; f < filas; ++f)
        if (const TCeldaConexion* cel = CeldaConexion(c, f, col);
            cel && EsIndiceValido(cel->Linea, MaxLineasAsig))
          usadas = col + 1;
    // Every cell of the used columns must name one of the connection's pieces, else the
    // table is left as it is.
    if (usadas * filas != cuenta) return 0;
    for (int col = 0; col < usadas; ++col)
      for (int f = 0; f < filas; ++f) {
        const TCeldaConexion* cel = CeldaConexion(c, f, col);
        if (!cel || cel->Pieza < minimo || cel->Pieza >= minimo + cuenta) return 0;
      }
    // The members placed already leave the timetable: their pieces change places.
    for (int i = minimo; i < minimo + cuenta; ++i)
      if (Sesiones[i].Posicion != -1) QuitaBloque(i);
    for (TSesion& s : copia) s.Posicion = -1;
    for (int col = 0; col < usadas; ++col)
      for (int f = 0; f < filas; ++f) {
        const TCeldaConexion* cel = CeldaConexion(c, f, col);
        const int indice = minimo + col * filas + f;
        TSesion s = copia[static_cast<std::size_t>(cel->Pieza - minimo)];
        s.Fila = static_cast<uint8_t>(f);
        s.Columna = static_cast<uint8_t>(col);
        s.Siguiente = f == 0 ? indice + filas - 1 : indice - 1;
        Sesiones[indice] = s;
      }
    // The cells now name the pieces where they stand, for the next distribution.
    for (int col = 0; col < usadas; ++col)
      for (int f = 0; f < filas; ++f) CeldaConexion(c, f, col)->Pieza = minimo + col * filas + f;
    InvalidaIndicesPiezas();
    PreparaIndicesMotor();
    bool igual = true;
    for (int m = 0; m < filas && igual; ++m) {
      const int i = pieza - m;
      if (i < minimo || i >= minimo + cuenta) break;
      const TSesion& antes = copia[static_cast<std::size_t>(i - minimo)];
      igual = Sesiones[i].Linea == antes.Linea && Sesiones[i].NumPieza == antes.NumPieza;
    }
    if (!igual) return 1;
  }
  return 0;
}

void AvisoNoPuedo(int pieza) {
  if (pieza < 0) return;
  THostGeneracion& host = HostGeneracion();
  host.Sonido(TSonidoGen::NoPuedo);
  if (Repaso) return;
  MarcaParada = host.RelojPausa();
  // A stop the user asked for (Parar) is no failure to place: the banner is left empty.
  if (ParadaUsuario) {
    host.PonEtiqueta(TEtiquetaGen::TextoGen, "");
    host.MuestraBotones(false, false, true, true);
    return;
  }
  std::string texto = ModoPoner == 0 ? TextoGen("SNoPuedoMover", "*\n* NO PUEDO MOVER *\n* ")
                                     : TextoGen("SNoPuedoColoc", "*\n* NO PUEDO COLOCAR *\n* ");
  texto += " ";
  if (PiezaValida(pieza)) {
    char desc[TamDescripcion];
    texto += DescribeSesion(Sesiones[pieza], desc);
  }
  texto += " *\n*";
  host.PonEtiqueta(TEtiquetaGen::TextoGen, texto);
  host.MuestraBotones(false, false, true, true);
}
