/*
 * Holds the timetable model's global tables, counts and settings, and allocates, resets and frees
 * them. ReservaModelo gives every table a fixed capacity and then calls IniciaModelo, and
 * IniciaSesiones empties the solution. Both reset functions do nothing until the model is
 * reserved. Each entity table takes its occupancy cells from one shared block, and each record
 * points into that block. The rest of the file gives index-checked access to records, finds the
 * head of a ring of pieces, picks connection colours, detects the use of half-hours, and keeps one
 * comment per group, teacher or room, passing it in and out through BufComentario.
 */
#include "model/Modelo.h"

#include <cstring>
#include <new>
#include <vector>

#include "model/IdentidadLinea.h"
#include "model/Medidas.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"

// Capacities, set by ReservaModelo; the accessors check indexes against these, not against the
// allocated record counts, which add spares.
int32_t MaxNomAsigs = 0;
int32_t MaxGrupos = 0;
int32_t MaxProfesores = 0;
int32_t MaxAulas = 0;
int32_t MaxLineasAsig = 0;
int32_t MaxSesiones = 0;
int32_t MaxAsigProfs = 0;
int32_t MaxAsigDeparts = 0;
int32_t MaxTextosLibres = 0;

TNomAsig* NomAsigs = nullptr;
TEntidad* Grupos = nullptr;
TEntidad* Profesores = nullptr;
TEntidad* Aulas = nullptr;
TLineaAsig* LineasAsig = nullptr;
TSesion* Sesiones = nullptr;
TAsigProf* AsigProfs = nullptr;
TAsigDepart* AsigDeparts = nullptr;
TTextoLibre* TextosLibres = nullptr;
TConexion* Conexiones = nullptr;
TConexion* ConexionesPrevias = nullptr;
TComentario* Comentarios = nullptr;
TAuxLinea* AuxLineas = nullptr;

char ComentarioGeneral[TamComentarioGeneral];
char ComentarioSolucion[TamComentarioGeneral];
char BufComentario[TamComentario];

// Records in use; LiberaModelo and IniciaModelo put these back to 0, while the capacities stay.
int32_t NumNomAsigs = 0;
int32_t NumGrupos = 0;
int32_t NumProfesores = 0;
int32_t NumAulas = 0;
int32_t NumLineasAsig = 0;
int32_t NumAsigProfs = 0;
int32_t NumAsigDeparts = 0;
int32_t NumTextosLibres = 0;
int32_t UltimaSesion = 0;

// Week shape and teacher limits; ReservaModelo puts NumDias, NumHoras, Cortes, MaxHorasProf and
// MinHorasProf back to these values.
int32_t NumDias = 5;
int32_t NumHoras = 6;
int32_t Cortes[6] = {0, 0, 0, 0, 0, 0};
int32_t MaxHorasProf = 5;
int32_t MinHorasProf = 2;
int32_t UsarMediasHoras = 0;
int32_t SesionesEnMitad = 0;
int32_t UsarVistaPrGrAs = 0;
int32_t UsarProfIndet = 0;
int32_t UsarAulaIndet = 0;
int32_t UsarConexFlex = 0;
int32_t UsarMacrosPref = 0;
int32_t ImpedirCambiarNombres = 0;
int32_t TablaBandas[11] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

bool DatosCargados = false;
bool DatosModificados = false;
bool SolucionEnMemoria = false;
bool SolucionModificada = false;
int32_t SolucionAlDia = 0;
bool ClavesPendientes = false;
int32_t HayErrores = 0;
bool PreguntarComprobar = false;
bool ReorganizacionAuto = true;

// -1 means nothing is selected; IniciaSesiones resets all four.
int32_t SesionEditada = -1;
int32_t TextoEditado = -1;
int32_t SesionActual = -1;
int32_t TextoActual = -1;

int32_t ColoresBase[NumColoresBase];

namespace {

// IniciaModelo copies these defaults into ColoresBase, and ColorConexion picks among the first 23
// of them.
constexpr int32_t kColoresBase[NumColoresBase] = {
    0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
    0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, 0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
    0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF};

constexpr int kRepuestos = 5;  // spare records after the capacity of some tables
// LiberaModelo frees every one of these records, but IniciaModelo resets only the first
// MaxEntradasConexion.
constexpr int kRegistrosConexion = MaxEntradasConexion + 2;

// The occupancy cells of each entity table live in one block; each record points
// into it. Freeing by table keeps copies of records (which copy the pointer) harmless.
int32_t* OcupacionGrupos = nullptr;
int32_t* OcupacionProfesores = nullptr;
int32_t* OcupacionAulas = nullptr;

// Records allocated per table, for the resets (which also clean the spare records).
int32_t RegNomAsigs = 0, RegLineasAsig = 0, RegSesiones = 0, RegAsigProfs = 0, RegAsigDeparts = 0,
        RegComentarios = 0;

// Value-initialised, so plain fields start at zero; on failure it gives nullptr instead of
// throwing.
template <class T>
T* Reserva(int32_t n) {
  return new (std::nothrow) T[n]();
}

// Nulling the pointer lets LiberaModelo run again, or after a partial allocation, without freeing
// twice.
template <class T>
void Libera(T*& p) {
  delete[] p;
  p = nullptr;
}

// Resets each record but keeps its pointer into the shared occupancy block; the grid is filled
// with '.' and every occupancy cell (capas layers, more than one for rooms) with -1.
void IniciaEntidades(TEntidad* tabla, int32_t n, int capas) {
  for (int32_t i = 0; i < n; ++i) {
    TEntidad& e = tabla[i];
    int32_t* ocupacion = e.Ocupacion;
    e = TEntidad{};
    e.Ocupacion = ocupacion;
    e.id = Ninguno;
    std::memset(e.CuadroHorario, '.', CeldasSemana);
    if (ocupacion)
      for (int c = 0; c < CeldasSemana * capas; ++c) ocupacion[c] = -1;
  }
}

// Clears only the occupancy cells, leaving names, grids and ids as they are.
void VaciaOcupacion(TEntidad* tabla, int32_t n, int capas) {
  if (!tabla) return;
  for (int32_t i = 0; i < n; ++i)
    if (int32_t* o = tabla[i].Ocupacion)
      for (int c = 0; c < CeldasSemana * capas; ++c) o[c] = -1;
}

// Record i gets the cells from i x CeldasSemana x capas on; for example, record 3 of a one-layer
// table starts 3 x CeldasSemana cells in. If the block fails, the table stays allocated and the
// caller's LiberaModelo frees it.
bool ReservaEntidades(TEntidad*& tabla, int32_t*& bloque, int32_t n, int capas) {
  tabla = Reserva<TEntidad>(n);
  if (!tabla) return false;
  bloque = Reserva<int32_t>(static_cast<int32_t>(n) * CeldasSemana * capas);
  if (!bloque) return false;
  for (int32_t i = 0; i < n; ++i) tabla[i].Ocupacion = bloque + i * CeldasSemana * capas;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Allocation and reset

bool ModeloReservado() {
  // A failed ReservaModelo frees everything, so these two pointers being set means the whole set
  // of tables is there.
  return LineasAsig != nullptr && Comentarios != nullptr;
}

int ReservaModelo() {
  // Tables from an earlier call are freed first, so that a second reservation does not leak.
  if (LineasAsig || Sesiones || NomAsigs || Grupos || Profesores || Aulas || Conexiones)
    LiberaModelo();

  MaxNomAsigs = 2000;
  MaxGrupos = 1000;
  MaxProfesores = 1000;
  MaxAulas = 1000;
  MaxLineasAsig = 10000;
  MaxSesiones = 20000;
  MaxAsigProfs = 1000;
  MaxAsigDeparts = 1000;
  MaxTextosLibres = 3000;

  // Allocated counts include the spares; comments get one record per group, teacher and room plus
  // 2.
  RegLineasAsig = MaxLineasAsig + kRepuestos;
  RegSesiones = MaxSesiones + kRepuestos;
  RegAsigProfs = MaxAsigProfs + kRepuestos;
  RegAsigDeparts = MaxAsigDeparts + kRepuestos;
  RegNomAsigs = MaxNomAsigs + kRepuestos;
  RegComentarios = MaxGrupos + MaxProfesores + MaxAulas + 2;

  // The && chain stops at the first failed allocation; LiberaModelo then frees what was allocated,
  // as deleting a null pointer does nothing.
  bool ok = (LineasAsig = Reserva<TLineaAsig>(RegLineasAsig)) &&
            (Sesiones = Reserva<TSesion>(RegSesiones)) &&
            (AsigProfs = Reserva<TAsigProf>(RegAsigProfs)) &&
            (AsigDeparts = Reserva<TAsigDepart>(RegAsigDeparts)) &&
            (NomAsigs = Reserva<TNomAsig>(RegNomAsigs)) &&
            ReservaEntidades(Profesores, OcupacionProfesores, MaxProfesores, 1) &&
            ReservaEntidades(Grupos, OcupacionGrupos, MaxGrupos, 1) &&
            ReservaEntidades(Aulas, OcupacionAulas, MaxAulas, CapasAula) &&
            (TextosLibres = Reserva<TTextoLibre>(MaxTextosLibres)) &&
            (Comentarios = Reserva<TComentario>(RegComentarios)) &&
            (Conexiones = Reserva<TConexion>(kRegistrosConexion)) &&
            (ConexionesPrevias = Reserva<TConexion>(kRegistrosConexion));
  if (!ok) {
    LiberaModelo();
    return 0;
  }

  NumDias = 5;
  NumHoras = 6;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;

  // Returns 1 with every record in its empty state, or 0 with nothing allocated.
  IniciaModelo();
  return 1;
}

// Only the storage is freed; Filas and Columnas keep their values.
void LiberaConexion(TConexion& c) {
  delete[] c.Miembros;
  c.Miembros = nullptr;
  delete[] c.Celdas;
  c.Celdas = nullptr;
  c.CeldasReservadas = 0;
}

// Allocates one entry more than asked and sets all of them to -1; a negative count leaves no list
// and returns 0.
int ReservaMiembrosConexion(TConexion& c, int numMiembros) {
  delete[] c.Miembros;
  c.Miembros = nullptr;
  if (numMiembros < 0) return 0;
  c.Miembros = new (std::nothrow) int32_t[numMiembros + 1];
  if (!c.Miembros) return 0;
  for (int i = 0; i <= numMiembros; ++i) c.Miembros[i] = -1;
  return 1;
}

// Room for rows 0..filas of columnas cells plus one: filas 3 and columnas 10 give 4 x 10 + 1 = 41
// cells. Out-of-range sizes return 0 and leave no cells.
int ReservaCeldasConexion(TConexion& c, int filas, int columnas) {
  delete[] c.Celdas;
  c.Celdas = nullptr;
  c.CeldasReservadas = 0;
  if (filas < 0 || filas > 1000 || columnas < 0 || columnas > CeldasSemana) return 0;
  const int32_t n = (filas + 1) * columnas + 1;
  c.Celdas = new (std::nothrow) TCeldaConexion[n]();
  if (!c.Celdas) return 0;
  c.CeldasReservadas = n;
  c.Filas = filas;
  c.Columnas = columnas;
  return 1;
}

// The piece indices are invalidated first because the tables they point into are about to go.
// Connection records are freed one by one before their arrays, so their own storage is not lost.
void LiberaModelo() {
  InvalidaIndicesPiezas();
  for (TConexion* tabla : {Conexiones, ConexionesPrevias})
    if (tabla)
      for (int n = 0; n < kRegistrosConexion; ++n) LiberaConexion(tabla[n]);
  Libera(LineasAsig);
  Libera(Sesiones);
  Libera(AsigProfs);
  Libera(AsigDeparts);
  Libera(NomAsigs);
  Libera(Profesores);
  Libera(OcupacionProfesores);
  Libera(Grupos);
  Libera(OcupacionGrupos);
  Libera(Aulas);
  Libera(OcupacionAulas);
  Libera(TextosLibres);
  Libera(Comentarios);
  Libera(Conexiones);
  Libera(ConexionesPrevias);
  Libera(AuxLineas);
  NumNomAsigs = NumGrupos = NumProfesores = NumAulas = NumLineasAsig = 0;
  NumAsigProfs = NumAsigDeparts = NumTextosLibres = 0;
  UltimaSesion = 0;
}

// Every record, spares included, goes back to empty with id Ninguno, and the occupancy blocks stay
// allocated with cells at -1. Sessions and the line auxiliaries are left to IniciaSesiones.
void IniciaModelo() {
  if (!ModeloReservado()) return;

  for (int32_t i = 0; i < RegNomAsigs; ++i) {
    NomAsigs[i] = TNomAsig{};
    NomAsigs[i].id = Ninguno;
  }

  IniciaEntidades(Profesores, MaxProfesores, 1);
  IniciaEntidades(Grupos, MaxGrupos, 1);
  IniciaEntidades(Aulas, MaxAulas, CapasAula);

  for (int32_t i = 0; i < RegAsigProfs; ++i) {
    TAsigProf& a = AsigProfs[i];
    a = TAsigProf{};
    a.id = a.NomAsig = Ninguno;
    for (int32_t& p : a.Profesores) p = Ninguno;
  }
  for (int32_t i = 0; i < RegAsigDeparts; ++i) {
    TAsigDepart& a = AsigDeparts[i];
    a = TAsigDepart{};
    a.id = a.NomAsig = Ninguno;
    for (int32_t& p : a.Profesores) p = Ninguno;
  }

  for (int32_t i = 0; i < RegLineasAsig; ++i) LiberaLineaAsig(LineasAsig[i]);

  std::memset(ComentarioSolucion, 0, sizeof ComentarioSolucion);
  std::memset(ComentarioGeneral, 0, sizeof ComentarioGeneral);
  for (int32_t i = 0; i < RegComentarios; ++i) {
    Comentarios[i] = TComentario{};
    Comentarios[i].id = Ninguno;
  }

  // Colours are restored before the connections below take their background from ColorConexion.
  for (int i = 0; i < NumColoresBase; ++i) ColoresBase[i] = kColoresBase[i];

  // Both the current and the previous connection records lose their storage; only the current ones
  // get the default background, style and font colour.
  for (int n = 0; n < MaxEntradasConexion; ++n) {
    LiberaConexion(Conexiones[n]);
    LiberaConexion(ConexionesPrevias[n]);
    Conexiones[n] = TConexion{};
    Conexiones[n].COLORFONDO = ColorConexion(n);
    Conexiones[n].ESTILOFOND = 5;
    Conexiones[n].COLORFUENT = 0;
  }

  NumTextosLibres = NumNomAsigs = NumGrupos = NumProfesores = NumAulas = 0;
  NumLineasAsig = NumAsigProfs = NumAsigDeparts = 0;
}

// Empties the solution. Every occupancy cell becomes -1, and every session record, spares
// included, gets its fields set to Ninguno, Fila and Columna set to 255 and one piece. The
// Asignados counters are zeroed. With flag 1 the free texts are cleared as well.
void IniciaSesiones(int flag) {
  if (!ModeloReservado()) return;
  InvalidaIndicesPiezas();  // the measures' per-line piece index is rebuilt on next use

  VaciaOcupacion(Grupos, MaxGrupos, 1);
  VaciaOcupacion(Profesores, MaxProfesores, 1);
  VaciaOcupacion(Aulas, MaxAulas, CapasAula);

  for (int32_t i = 0; i < RegSesiones; ++i) {
    TSesion& s = Sesiones[i];
    s = TSesion{};
    s.Linea = s.NomAsig = s.Grupo = s.Profesor = s.ProfesorElegido = s.ProfesorGuardado = Ninguno;
    s.Aula = s.AulaElegida = s.AulaGuardada = Ninguno;
    s.GrupoReasignado = s.ProfesorReasignado = s.AulaReasignada = Ninguno;
    s.NCON = s.NCONFLEX = s.NIVELCON = Ninguno;
    s.Fila = s.Columna = 255;
    s.NumPieza = 0;
    s.NumPiezas = 1;
    s.NumBloque = Ninguno;
  }

  UltimaSesion = 0;
  for (int32_t i = 0; i < RegAsigProfs; ++i)
    for (uint8_t& n : AsigProfs[i].Asignados) n = 0;

  if (flag == 1)
    for (int32_t i = 0; i < MaxTextosLibres; ++i) LimpiaTextoLibre(TextosLibres[i]);

  LimpiaAuxLineas();
  SesionEditada = TextoEditado = SesionActual = TextoActual = -1;
}

// Does nothing more when the table already exists; it needs the capacity set by ReservaModelo.
int ReservaAuxLineas() {
  if (AuxLineas) return 1;
  if (MaxLineasAsig <= 0) return 0;
  AuxLineas = Reserva<TAuxLinea>(MaxLineasAsig + kRepuestos);
  return AuxLineas ? 1 : 0;
}

void LiberaAuxLineas() {
  Libera(AuxLineas);
}

void LimpiaAuxLineas() {
  if (!AuxLineas) return;
  for (int32_t i = 0; i < MaxLineasAsig + kRepuestos; ++i) AuxLineas[i] = TAuxLinea{};
}

// ---------------------------------------------------------------------------------
// Accessors

TLineaAsig* LineaAsig(int i) {
  // These accessors give nullptr for a missing table or an index outside the capacity, so the
  // spare records are never reached through them.
  return LineasAsig && EnRango(i, MaxLineasAsig) ? &LineasAsig[i] : nullptr;
}

TSesion* Sesion(int i) {
  return Sesiones && EnRango(i, MaxSesiones) ? &Sesiones[i] : nullptr;
}

TAuxLinea* AuxLinea(int i) {
  return AuxLineas && EnRango(i, MaxLineasAsig) ? &AuxLineas[i] : nullptr;
}

TTextoLibre* TextoLibre(int i) {
  return TextosLibres && EnRango(i, MaxTextosLibres) ? &TextosLibres[i] : nullptr;
}

// Rows run 0..Filas inclusive and columns below Columnas. The index is computed in long long and
// checked against the allocated count; with Filas 3 and Columnas 10, cell (3, 9) is 39, below 41.
TCeldaConexion* CeldaConexion(int conexion, int fila, int columna) {
  if (!Conexiones || !EnRango(conexion, MaxEntradasConexion)) return nullptr;
  TConexion& c = Conexiones[conexion];
  if (!c.Celdas || fila < 0 || fila > c.Filas || columna < 0 || columna >= c.Columnas)
    return nullptr;
  const long long k = static_cast<long long>(fila) * c.Columnas + columna;
  return k < c.CeldasReservadas ? &c.Celdas[k] : nullptr;
}

// ---------------------------------------------------------------------------------
// Slots and rings

int CabezaBloque(int pieza) {
  // Walks the piece's ring and takes the piece with a real line whose DesplBloque + NumPieza is
  // smallest, the first met on a tie; an order of 1000 or more is never chosen. With no candidate,
  // the piece itself is returned.
  if (!Sesiones || !EnRango(pieza, MaxSesiones)) return pieza;
  int cabeza = pieza;
  int mejor = 1000;
  bool hallada = false;
  RecorreAnillo(pieza, [&](int j) {
    const TSesion& s = Sesiones[j];
    if (TieneLineaReal(s)) {
      const int orden = s.DesplBloque + s.NumPieza;
      if (orden < mejor) {
        mejor = orden;
        cabeza = j;
        hallada = true;
      }
    }
    return true;
  });
  return hallada ? cabeza : pieza;
}

// ---------------------------------------------------------------------------------
// Other operations

int32_t ColorConexion(int n) {
  // The adjustment keeps k in 0..22 for negative n: n = -1 gives 22, and n = 25 gives 2.
  int k = n % 23;
  if (k < 0) k += 23;
  return ColoresBase[k];
}

// Returns 1 when a line's NHORAS, SESI or SESICON holds the 0xBD half sign, 2 when a placed
// session starts on an odd half-hour of its day, 3 when a free text does, and 0 otherwise; the
// checks run in that order.
int UsoMediasHoras() {
  if (!ModeloReservado()) return 0;
  const char medio = '\xBD';
  const int32_t nLineas = NumLineasAsig < MaxLineasAsig ? NumLineasAsig : MaxLineasAsig;
  for (int32_t i = 0; i < nLineas; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (plat::fieldView(l.NHORAS).find(medio) != std::string_view::npos ||
        plat::fieldView(l.SESI).find(medio) != std::string_view::npos ||
        plat::fieldView(l.SESICON).find(medio) != std::string_view::npos)
      return 1;
  }
  if (!SolucionEnMemoria) return 0;

  const int medias = MediasDia();
  const int32_t ultima = UltimaSesion < MaxSesiones ? UltimaSesion : MaxSesiones - 1;
  for (int32_t i = 0; i <= ultima; ++i) {
    const int32_t slot = Sesiones[i].Posicion;
    // The slot modulo the half-hours per day is the position within the day: with 12 per day, slot
    // 15 gives 3, which is odd, so the session starts mid-hour.
    if (slot >= 0 && slot % medias % 2 == 1) return 2;
  }

  DepuraTextosLibres();
  for (int32_t i = 0; i < MaxTextosLibres; ++i) {
    const int pos = TextosLibres[i].Posicion;
    if (pos >= 0 && pos % medias % 2 == 1) return 3;
  }
  return 0;
}

// The in-use count, clamped to 0..capacity; a table that is none of the three gives 0.
int32_t NumEntidades(const TEntidad* tabla) {
  if (!tabla) return 0;
  int32_t n = 0;
  if (tabla == Grupos) n = NumGrupos;
  if (tabla == Profesores) n = NumProfesores;
  if (tabla == Aulas) n = NumAulas;
  const int32_t max = MaxEntidades(tabla);
  if (n < 0) return 0;
  return n < max ? n : max;
}

int32_t MaxEntidades(const TEntidad* tabla) {
  if (!tabla) return 0;
  if (tabla == Grupos) return MaxGrupos;
  if (tabla == Profesores) return MaxProfesores;
  if (tabla == Aulas) return MaxAulas;
  return 0;
}

namespace {

// Comment records store this letter with the id, so that equal ids in different tables stay apart.
char LetraTabla(const TEntidad* tabla) {
  if (!tabla) return 0;
  if (tabla == Profesores) return 'P';
  if (tabla == Grupos) return 'G';
  if (tabla == Aulas) return 'A';
  return 0;
}

// The comment records in use: as many as there are entities.
int32_t ComentariosEnUso() {
  // Summed in long long, then capped at the records allocated.
  long long n = static_cast<long long>(NumProfesores > 0 ? NumProfesores : 0) +
                (NumGrupos > 0 ? NumGrupos : 0) + (NumAulas > 0 ? NumAulas : 0);
  return n < RegComentarios ? static_cast<int32_t>(n) : RegComentarios;
}

void LiberaComentario(TComentario& c) {
  c = TComentario{};
  c.id = Ninguno;
}

}  // namespace

// Clears BufComentario, then scans the records in use, resetting any whose id is Ninguno along the
// way. The first record for this entity is copied into the buffer, terminated, and later
// duplicates are freed so that one remains. Returns 1 when one is found, otherwise 0 with the
// buffer empty.
int LeeComentario(const TEntidad* tabla, int indice) {
  std::memset(BufComentario, 0, sizeof BufComentario);
  const char letra = LetraTabla(tabla);
  if (!letra || !Comentarios || !EnRango(indice, MaxEntidades(tabla))) return 0;
  const int32_t id = tabla[indice].id;
  const int32_t n = ComentariosEnUso();

  int32_t hallado = -1;
  for (int32_t i = 0; i < n; ++i) {
    TComentario& c = Comentarios[i];
    if (c.id == Ninguno) {
      LiberaComentario(c);
    } else if (hallado < 0 && c.Tipo == letra && c.id == id) {
      hallado = i;
    }
  }
  if (hallado < 0) return 0;

  std::memcpy(BufComentario, Comentarios[hallado].Texto, TamComentario);
  BufComentario[TamComentario - 1] = 0;
  for (int32_t i = hallado + 1; i < n; ++i)
    if (Comentarios[i].Tipo == letra && Comentarios[i].id == id) LiberaComentario(Comentarios[i]);
  return 1;
}

// An empty buffer stores nothing, so an existing comment stays. Otherwise the entity's own record
// is reused, or else the first free one within the records in use; when neither exists the text is
// dropped.
void GuardaComentario(const TEntidad* tabla, int indice) {
  if (BufComentario[0] == 0) return;
  const char letra = LetraTabla(tabla);
  if (!letra || !Comentarios || !EnRango(indice, MaxEntidades(tabla))) return;
  const int32_t id = tabla[indice].id;
  const int32_t n = ComentariosEnUso();

  int32_t destino = -1;
  for (int32_t i = 0; i < n && destino < 0; ++i)
    if (Comentarios[i].Tipo == letra && Comentarios[i].id == id) destino = i;
  for (int32_t i = 0; i < n && destino < 0; ++i)
    if (Comentarios[i].id == Ninguno) destino = i;
  if (destino < 0) return;

  TComentario& c = Comentarios[destino];
  c.id = id;
  c.Tipo = letra;
  std::memcpy(c.Texto, BufComentario, TamComentario);
  c.Texto[TamComentario - 1] = 0;
}
