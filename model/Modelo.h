// The timetable in memory: fixed-capacity global tables of plain records, their
// counters, the general parameters and the state flags. Allocated once at start
// (ReservaModelo), emptied in place (IniciaModelo, IniciaSesiones), freed at exit
// (LiberaModelo). Texts are Windows-1252 bytes in fixed-width fields, always
// terminated; the data file stores these fields one by one, so every field keeps its
// type and width here.
#pragma once

#include <cstdint>

// Sentinels, shared by 32-bit and 16-bit fields.
inline constexpr int32_t Ninguno = 29999;        // free record, no reference
inline constexpr int32_t Indeterminado = 29998;  // "*" teacher or room chosen by the generator

// An index field names a record only below Indeterminado.
inline bool EsReal(int32_t v) {
  return v >= 0 && v < Indeterminado;
}
// An index that may address a table of the given capacity.
inline bool EnRango(int32_t v, int32_t capacidad) {
  return v >= 0 && v < capacidad;
}
// Both at once: a real reference that fits the table.
inline bool EsIndiceValido(int32_t v, int32_t capacidad) {
  return v >= 0 && v < Indeterminado && v < capacidad;
}

// Every grid and occupancy layer has one cell per half-hour of the largest week.
inline constexpr int CeldasSemana = 280;          // 7 days x 20 hours x 2
inline constexpr int CapasAula = 10;              // occupancy layers of a room
inline constexpr int MaxEntradasConexion = 1000;  // connection numbers 0..999
inline constexpr int TamComentarioGeneral = 1200;
inline constexpr int TamComentario = 300;
inline constexpr int NumColoresBase = 24;

// ---------------------------------------------------------------------------------
// Records

struct TNomAsig {  // one subject name
  int32_t id;
  char NOMBRE[41];
  char ABREV[5];
  char ABREV8[9];
  uint8_t POND;  // weight 1..5
  int32_t COLORFONDO;
  int32_t ESTILOFOND;
  int32_t COLORFUENT;
  int32_t ACTIV;  // 1 when used as an activity
};

// The name area of a group: its parts, the rest of the 41 bytes unused.
struct TNombreGrupo {
  char TURNO[2];
  char NIVEL[6];
  char CURSO[4];
  char GRUPO[2];
  char TUTOR[5];
};

struct TEntidad {  // one group, teacher or room
  int32_t id;
  int32_t N;  // row number of its table row
  union {
    char NOMBRE[41];  // teacher and room
    TNombreGrupo G;   // group
  };
  char ABREV[5];
  int32_t MAXIMO;                    // MAXALUM (groups, rooms), MAXHDIA (teachers)
  int32_t MINHDIA;                   // teachers only
  char TEXTO[41];                    // DESCRIP (groups), DEPART (teachers), EDIFICIO (rooms)
  char PREF[41];                     // packed condition code
  char CuadroHorario[CeldasSemana];  // one grid code per slot, no terminator
  // Piece index or -1 per slot; a room has CapasAula layers, layer-major. The block
  // belongs to the record: resets keep the pointer.
  int32_t* Ocupacion;
  int32_t Reservado[2];
};

struct TLineaAsig {  // one subject line
  int32_t id;
  char ASIG[5];
  char GRUP[5];
  char PROF[5];     // "*" for any teacher of the pool
  char AULA[5][5];  // AULA0..AULA4: an abbreviation or a pattern with "*"
  char ACTIV[5];
  int32_t NomAsig;    // index in NomAsigs
  int32_t Grupo;      // index in Grupos
  int32_t Profesor;   // index in Profesores, Indeterminado for "*"
  int32_t Aula;       // index in Aulas, Indeterminado when chosen by the generator
  int32_t Actividad;  // index in NomAsigs of ACTIV
  char EDIFICIO;
  char NHORAS[4];
  char SESI[29];
  int16_t NALUM;
  char TIPO;
  int16_t NCON;
  int16_t NCONFLEX;
  char Reservado;  // connection kind letter of lines converted from old files
  int16_t NIVELCON;
  char SESICON[29];
  char PREF[41];
  // In memory only (the data file keeps none): what makes it the same line whatever record
  // it sits in, 0 for none (model/IdentidadLinea.h).
  int32_t Identidad;
};

// Bits of TSesion::Indicadores; only the first two are stored.
inline constexpr uint8_t IndFijada = 1;
inline constexpr uint8_t IndMarcada = 2;
inline constexpr uint8_t IndTrabajo = 4;  // working mark of the displacement search

struct TSesion {  // one piece of a session
  int32_t Linea;  // Ninguno for a placeholder of an empty connection cell
  int32_t NomAsig;
  int32_t Grupo;
  int32_t Profesor;  // Indeterminado for a "*" teacher
  int32_t ProfesorElegido;
  int32_t ProfesorGuardado;
  int32_t Aula;  // Indeterminado for a room to be chosen
  int32_t AulaElegida;
  int32_t AulaGuardada;
  int32_t GrupoReasignado;
  int32_t ProfesorReasignado;
  int32_t AulaReasignada;
  int32_t FilaBolsa;  // teacher-subject row of a "*" teacher
  int32_t Siguiente;  // next piece of its ring
  uint8_t Indicadores;
  int32_t Posicion;  // slot, -1 when unplaced
  int8_t Longitud;   // in slots
  int32_t NALUM;
  char TIPO;
  int16_t DesplBloque;  // column inside its connection block, in piece units
  int16_t NumPieza;     // 0-based number inside its session
  int16_t NumPiezas;
  int16_t NumBloque;  // Ninguno for a piece that is a block by itself
  char Edificio;
  int16_t NCON;
  int16_t NCONFLEX;
  int16_t NIVELCON;
  uint8_t Partida;     // 1 when the session was split into one-piece rings
  uint8_t Fila;        // row of the connection grid
  uint8_t Columna;     // column of the grid, or ordinal among the line's own pieces
  int32_t Emparejada;  // rebuild only: the old copy's data went to a new piece
  // In memory only: the identity of the line the piece was made or read for, 0 for none.
  int32_t IdLinea;
};

struct TAsigProf {  // one teacher-subject line: the pool of "*" teachers
  int32_t id;
  int32_t NomAsig;
  char ASIG[5];
  char NIVEL[6];
  char CURSO[4];
  int32_t Profesores[10];
  char PR[10][5];  // PR1..PR10
  uint8_t NGR[10];
  uint8_t Asignados[10];  // groups already given in the current solution
};

struct TAsigDepart {  // one department plan line
  int32_t id;
  uint8_t MARCA;
  char DEPART[41];
  int32_t NomAsig;
  char ASIG[5];
  char NIVEL[6];
  char CURSO[4];
  char NHORAS[4];
  char SESI[29];
  char TIPO;
  int32_t NGRUPOS;
  int32_t THORAS;
  char GRUPOS[41];
  uint8_t PROFINDET;
  int32_t Profesores[10];
  char PR[10][5];
  int32_t NGR[10];
  char GR[10][21];
};

struct TTextoLibre {  // a free text placed in a timetable cell
  int16_t Posicion;   // slot, -1 when not placed
  int32_t Profesor;
  int32_t Grupo;
  int32_t Aula;
  char Lineas[5][26];
};

struct TComentario {  // the comment of one group, teacher or room
  char Tipo;          // 'G', 'P', 'A'
  int32_t id;         // entity id, Ninguno when free
  char Texto[TamComentario];
};

struct TAuxLinea {  // work record of the key assignment, one per subject line
  int32_t Fila;
  int32_t FilaBolsa;
  int32_t NumElementos;
  int32_t NumConectados;
  int32_t Total;
  char SESI[15];     // decoded elements, 0-terminated
  char SESICON[15];  // likewise
};

struct TCeldaConexion {  // one cell of a connection grid
  int32_t Linea;
  uint8_t Unidad;
  int16_t NumPieza;
  int16_t NumPiezas;
  int16_t DesplBloque;
  int16_t Conexion;
  int16_t NumBloque;
  int32_t Posicion;
  int32_t Pieza;
};

struct TConexion {    // one connection, indexed by its number
  int32_t* Miembros;  // member lines ended by -1; null when none
  int32_t COLORFONDO;
  int32_t ESTILOFOND;
  int32_t COLORFUENT;
  int32_t Tipo;            // 0 normal, 1 flexible, 2 flexible fixed by the user
  TCeldaConexion* Celdas;  // (Filas + 1) x Columnas + 1 cells, null when none
  int32_t Filas;
  int32_t Columnas;
  // Cells allocated by ReservaCeldasConexion; not stored. CeldaConexion never reaches
  // past them, whatever Filas and Columnas say.
  int32_t CeldasReservadas;
};

// ---------------------------------------------------------------------------------
// Capacities (set by ReservaModelo; every loop over a table uses its own)

extern int32_t MaxNomAsigs;
extern int32_t MaxGrupos;
extern int32_t MaxProfesores;
extern int32_t MaxAulas;
extern int32_t MaxLineasAsig;
extern int32_t MaxSesiones;
extern int32_t MaxAsigProfs;
extern int32_t MaxAsigDeparts;
extern int32_t MaxTextosLibres;

// Tables
extern TNomAsig* NomAsigs;
extern TEntidad* Grupos;
extern TEntidad* Profesores;
extern TEntidad* Aulas;
extern TLineaAsig* LineasAsig;
extern TSesion* Sesiones;
extern TAsigProf* AsigProfs;
extern TAsigDepart* AsigDeparts;
extern TTextoLibre* TextosLibres;
extern TConexion* Conexiones;
extern TConexion* ConexionesPrevias;
extern TComentario* Comentarios;
extern TAuxLinea* AuxLineas;  // allocated by the key assignment (ReservaAuxLineas)

extern char ComentarioGeneral[TamComentarioGeneral];
extern char ComentarioSolucion[TamComentarioGeneral];
extern char BufComentario[TamComentario];

// Counters: highest used index + 1
extern int32_t NumNomAsigs;
extern int32_t NumGrupos;
extern int32_t NumProfesores;
extern int32_t NumAulas;
extern int32_t NumLineasAsig;
extern int32_t NumAsigProfs;
extern int32_t NumAsigDeparts;
extern int32_t NumTextosLibres;
extern int32_t UltimaSesion;  // index of the last piece; loops include it

// General parameters
extern int32_t NumDias;
extern int32_t NumHoras;
extern int32_t Cortes[6];
extern int32_t MaxHorasProf;
extern int32_t MinHorasProf;
extern int32_t UsarMediasHoras;
extern int32_t SesionesEnMitad;
extern int32_t UsarVistaPrGrAs;
extern int32_t UsarProfIndet;
extern int32_t UsarAulaIndet;
extern int32_t UsarConexFlex;
extern int32_t UsarMacrosPref;
extern int32_t ImpedirCambiarNombres;
// The day's segments: [0] the count, then up to ten boundaries in half-hours, -1 after.
extern int32_t TablaBandas[11];

// Flags
extern bool DatosCargados;
extern bool DatosModificados;
extern bool SolucionEnMemoria;
extern bool SolucionModificada;
extern int32_t SolucionAlDia;
extern bool ClavesPendientes;
extern int32_t HayErrores;
extern bool PreguntarComprobar;
extern bool ReorganizacionAuto;

// Held and current piece and free text, -1 for none
extern int32_t SesionEditada;
extern int32_t TextoEditado;
extern int32_t SesionActual;
extern int32_t TextoActual;

extern int32_t ColoresBase[NumColoresBase];

// ---------------------------------------------------------------------------------
// Allocation and reset

int ReservaModelo();  // 1, or 0 with nothing left allocated
void LiberaModelo();
bool ModeloReservado();
void IniciaModelo();
void IniciaSesiones(int flag);  // flag 1: the free texts too
void LimpiaAuxLineas();
int ReservaAuxLineas();  // 1 when AuxLineas exists afterwards
void LiberaAuxLineas();

// Member lists and grids of connections: allocated through these so that resets and
// LiberaModelo free them alike. Each returns 1, or 0 leaving the field null.
int ReservaMiembrosConexion(TConexion& c, int numMiembros);  // numMiembros + 1 entries, -1
// (filas + 1) x columnas + 1 zeroed cells; sets Filas and Columnas.
int ReservaCeldasConexion(TConexion& c, int filas, int columnas);
void LiberaConexion(TConexion& c);  // frees both lists, pointers null

// Accessors: null for a negative index or one past the capacity.
TLineaAsig* LineaAsig(int i);
TSesion* Sesion(int i);
TAuxLinea* AuxLinea(int i);
TTextoLibre* TextoLibre(int i);
TCeldaConexion* CeldaConexion(int conexion, int fila, int columna);

// ---------------------------------------------------------------------------------
// Slots: slot = day * NumHoras * 2 + hour * 2 + half

// Slots of the week in use, kept within CeldasSemana whatever the parameters hold.
inline int SlotsSemana() {
  if (NumDias <= 0 || NumHoras <= 0) return 0;
  const long long n = static_cast<long long>(NumDias) * NumHoras * 2;
  return n < CeldasSemana ? static_cast<int>(n) : CeldasSemana;
}
// Half-hours of a day (NumHoras * 2), at least 1 so that it can divide.
inline int MediasDia() {
  const int m = NumHoras * 2;
  return m > 0 ? m : 1;
}
// Slots of one piece unit: 2, or 1 in half-hour mode.
inline int UnidadPieza() {
  return 2 - (UsarMediasHoras ? 1 : 0);
}

// ---------------------------------------------------------------------------------
// Rings of pieces

// The next member of piece i's ring, -1 when i or its link lies outside the table.
// (Inline: the search walks rings at every candidate slot.)
inline int SiguienteEnAnillo(int i) {
  if (!Sesiones || !EnRango(i, MaxSesiones)) return -1;
  const int32_t j = Sesiones[i].Siguiente;
  return EnRango(j, MaxSesiones) ? j : -1;
}
// Calls f(member) for the piece and each further member until the ring comes back to
// it; stops when f returns false, at a link outside the table, or after MaxSesiones
// members (a ring that does not close).
template <class F>
void RecorreAnillo(int pieza, F&& f) {
  if (!Sesiones || !EnRango(pieza, MaxSesiones)) return;
  int j = pieza;
  for (int pasos = 0; pasos < MaxSesiones; ++pasos) {
    if (!f(j)) return;
    j = SiguienteEnAnillo(j);
    if (j < 0 || j == pieza) return;
  }
}
// A piece whose line is a real subject line (placeholders are not).
inline bool TieneLineaReal(const TSesion& s) {
  return EsIndiceValido(s.Linea, MaxLineasAsig);
}

int CabezaBloque(int pieza);

// ---------------------------------------------------------------------------------
// Other operations

int32_t ColorConexion(int n);
int UsoMediasHoras();  // 0 none; 1 lines, 2 pieces, 3 free texts use half-hours
// Comments of entities: tabla is Grupos, Profesores or Aulas.
int LeeComentario(const TEntidad* tabla, int indice);
void GuardaComentario(const TEntidad* tabla, int indice);

// The used range and the capacity of an entity table (0 for any other pointer).
int32_t NumEntidades(const TEntidad* tabla);
int32_t MaxEntidades(const TEntidad* tabla);
