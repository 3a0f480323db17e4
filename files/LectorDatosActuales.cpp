// The reader of data files of versions 'H' to 'M'. The file is checked whole before
// anything reaches the model: the header's values against the capacities and the week,
// the connection grids against their limits and the size of every block against the
// file, so that a short or hostile file is refused with the model left empty. Then the
// blocks are read in order, every reference checked against its table, and the
// occupancy of groups, teachers and rooms is rebuilt from the placed pieces.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/PiezasLeidas.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/IdentidadLinea.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

namespace archivo_datos {

namespace {

// Sizes of the records of versions before 'M' (layouts below).
constexpr std::size_t TamNomAsigHJ = 72;
constexpr std::size_t TamEntidadHJ = 432;
constexpr std::size_t TamLineaHJ = 156;
constexpr std::size_t TamLineaKL = 168;

// Rows of one connection grid: the member lines of a normal connection or the occupied
// levels of a flexible one. All grids together have at most two rows per line, as a line
// belongs to at most one normal and one flexible connection.
constexpr int32_t MaxFilasRejilla = MaxMiembrosConexion;

constexpr std::size_t TamComentarioBloque = TamComentarioGeneral;
constexpr std::size_t InicioComentariosAntiguos = 14;
constexpr std::size_t TamComentarioAntiguo = 316;

// The header of versions 'H' and later, as checked values.
struct Cabecera {
  unsigned char version = 0;
  int32_t dias = 0, horas = 0;
  int32_t nNomAsigs = 0, nGrupos = 0, nProfesores = 0, nAulas = 0, nLineas = 0, nAsigProfs = 0;
  int32_t ultima = 0, nTextos = 0, nAsigDeparts = 0;
  int32_t cortes[6] = {};
  int32_t maxHoras = 0, minHoras = 0;
  int32_t medias = 0, enMitad = 0, vistaPrGrAs = 0, profIndet = 0, aulaIndet = 0, conexFlex = 0,
          macrosPref = 0, impedirNombres = 0;
};

// Where each block begins, and the connection records as stored.
struct Plano {
  std::size_t tamNomAsig = 0, tamEntidad = 0, tamLinea = 0;
  std::size_t nombres = 0, grupos = 0, profesores = 0, aulas = 0, lineas = 0, asigProfs = 0,
              departs = 0, conexiones = 0, rejillas = 0, comentarioGeneral = 0, sesiones = 0,
              comentarioSolucion = 0, textos = 0, comentarios = 0, fin = 0;
  bool conComentarios = true;
  std::vector<ConexionArchivo> conexion;
};

bool Entre(int32_t v, int32_t minimo, int32_t maximo) {
  return v >= minimo && v <= maximo;
}

int32_t Bandera(int32_t v) {
  return v != 0 ? 1 : 0;
}

Veredicto LeeValores(const CabeceraLeida& leida, Cabecera& c) {
  const std::vector<int32_t>& e = leida.enteros;
  c.version = leida.version;
  c.dias = e[0];
  c.horas = e[1];
  c.nNomAsigs = e[2];
  c.nGrupos = e[3];
  c.nProfesores = e[4];
  c.nAulas = e[5];
  c.nLineas = e[6];
  c.nAsigProfs = e[7];
  c.ultima = e[8];
  c.nTextos = e[9];
  for (int k = 0; k < 6; ++k) c.cortes[k] = e[10 + k];
  c.maxHoras = e[16];
  c.minHoras = e[17];
  c.medias = Bandera(e[18]);
  c.enMitad = Bandera(e[19]);
  c.vistaPrGrAs = Bandera(e[20]);
  c.profIndet = Bandera(e[21]);
  c.aulaIndet = Bandera(e[22]);
  c.conexFlex = Bandera(e[23]);
  c.macrosPref = Bandera(e[24]);
  c.impedirNombres = Bandera(e[25]);
  c.nAsigDeparts = e[26];  // 27 to 29 are reserved

  bool cabe = Entre(c.dias, 1, 7) && Entre(c.horas, 1, 20) && Entre(c.nNomAsigs, 0, MaxNomAsigs) &&
              Entre(c.nGrupos, 0, MaxGrupos) && Entre(c.nProfesores, 0, MaxProfesores) &&
              Entre(c.nAulas, 0, MaxAulas) && Entre(c.nLineas, 0, MaxLineasAsig) &&
              Entre(c.nAsigProfs, 0, MaxAsigProfs) && Entre(c.ultima, -1, MaxSesiones - 1) &&
              Entre(c.nTextos, 0, MaxTextosLibres) && Entre(c.nAsigDeparts, 0, MaxAsigDeparts);
  for (int32_t corte : c.cortes) cabe = cabe && Entre(corte, 0, 20);
  return cabe ? Veredicto::Bien : Veredicto::NoCabe;
}

// The place and size of every block, from the header and the connection records, up to
// the connection records (the file must hold them) and the grid counts (within their
// limits).
Veredicto Planea(plat::BinaryReader& r, const Cabecera& c, std::size_t inicio, Plano& p) {
  const unsigned char v = c.version;
  p.tamNomAsig = v >= 'K' ? TamNomAsig : TamNomAsigHJ;
  p.tamEntidad = v >= 'K' ? TamEntidad : TamEntidadHJ;
  p.tamLinea = v >= 'M' ? TamLinea : v >= 'K' ? TamLineaKL : TamLineaHJ;

  std::size_t pos = inicio;
  auto bloque = [&pos](std::size_t& donde, std::size_t n, std::size_t tam) {
    donde = pos;
    pos += n * tam;
  };
  auto n = [](int32_t v) { return static_cast<std::size_t>(v); };
  bloque(p.nombres, n(c.nNomAsigs), p.tamNomAsig);
  bloque(p.grupos, n(c.nGrupos), p.tamEntidad);
  bloque(p.profesores, n(c.nProfesores), p.tamEntidad);
  bloque(p.aulas, n(c.nAulas), p.tamEntidad);
  bloque(p.lineas, n(c.nLineas), p.tamLinea);
  bloque(p.asigProfs, n(c.nAsigProfs), TamAsigProf);
  bloque(p.departs, v >= 'L' ? n(c.nAsigDeparts) : 0, TamAsigDepart);
  bloque(p.conexiones, MaxEntradasConexion, TamConexion);
  if (pos > r.size()) return Veredicto::Incompatible;

  r.seek(p.conexiones);
  p.conexion.assign(MaxEntradasConexion, ConexionArchivo{});
  for (ConexionArchivo& a : p.conexion) {
    Lector l(r);
    CamposConexion(l, a);
  }
  p.rejillas = pos;
  long long filasTotales = 0;
  for (ConexionArchivo& a : p.conexion) {
    if (v < 'K' || a.Filas <= 0 || a.Columnas <= 0) {
      a.Filas = a.Columnas = 0;  // no grid stored
      continue;
    }
    filasTotales += a.Filas;
    if (a.Filas > MaxFilasRejilla || a.Columnas > CeldasSemana ||
        filasTotales > 2LL * MaxLineasAsig)
      return Veredicto::NoCabe;
    pos += n(a.Filas + 1) * n(a.Columnas + 1) * TamCelda;
  }
  bloque(p.comentarioGeneral, 1, TamComentarioBloque);
  bloque(p.sesiones, n(c.ultima + 1), TamSesion);
  bloque(p.comentarioSolucion, 1, TamComentarioBloque);
  bloque(p.textos, n(c.nTextos), TamTextoLibre);
  bloque(p.comentarios, n(c.nGrupos) + n(c.nProfesores) + n(c.nAulas), TamComentario);
  p.fin = pos;
  return Veredicto::Bien;
}

// Whether the file holds the blocks of the plan. The writer of version 'M' writes exactly
// its blocks: bytes left over mean that a count does not match what follows it, and every
// block after it would be read out of place. Before 'M' the comments may be missing (the
// old comments file then stands).
Veredicto CompruebaTamano(const plat::BinaryReader& r, unsigned char version, Plano& p) {
  if (version >= 'M') return r.size() == p.fin ? Veredicto::Bien : Veredicto::Incompatible;
  if (r.size() >= p.fin) return Veredicto::Bien;
  if (r.size() == p.comentarios) {
    p.conComentarios = false;
    return Veredicto::Bien;
  }
  return Veredicto::Incompatible;
}

void AplicaCabecera(const Cabecera& c) {
  NumDias = c.dias;
  NumHoras = c.horas;
  NumNomAsigs = c.nNomAsigs;
  NumGrupos = c.nGrupos;
  NumProfesores = c.nProfesores;
  NumAulas = c.nAulas;
  NumLineasAsig = c.nLineas;
  NumAsigProfs = c.nAsigProfs;
  UltimaSesion = c.ultima;
  NumTextosLibres = c.nTextos;
  for (int k = 0; k < 6; ++k) Cortes[k] = c.cortes[k];
  MaxHorasProf = c.maxHoras;
  MinHorasProf = c.minHoras;
  UsarMediasHoras = c.medias;
  SesionesEnMitad = c.enMitad;
  UsarVistaPrGrAs = c.vistaPrGrAs;
  UsarProfIndet = c.profIndet;
  UsarAulaIndet = c.aulaIndet;
  UsarConexFlex = c.conexFlex;
  UsarMacrosPref = c.macrosPref;
  ImpedirCambiarNombres = c.impedirNombres;
  NumAsigDeparts = c.nAsigDeparts;
  RehaceTablaBandas();
}

// ------------------------------------------------------------------ old layouts

// 'H' to 'J': the subject name without ACTIV.
void LeeNomAsigHJ(Lector& c, TNomAsig& r) {
  c.i32(0, r.id);
  c.texto(4, r.NOMBRE);
  c.texto(45, r.ABREV);
  c.texto(50, r.ABREV8);
  c.u8(59, r.POND);
  c.i32(60, r.COLORFONDO);
  c.i32(64, r.ESTILOFOND);
  c.i32(68, r.COLORFUENT);
  c.fin(TamNomAsigHJ);
}

// Copies a text into its own field again, so that nothing follows its terminator.
template <std::size_t N>
void Limpia(char (&campo)[N]) {
  char copia[N];
  std::memcpy(copia, campo, N);
  copia[N - 1] = 0;
  plat::setField(campo, plat::fieldView(copia));
}

// 'H' to 'J': the name area as its first 40 bytes and ABREV as its first 4, each then
// terminated; nothing from 426 on.
void LeeEntidadHJ(Lector& c, TEntidad& r, bool esGrupo) {
  c.i32(0, r.id);
  c.i32(4, r.N);
  c.bruto(8, r.NOMBRE, 40);
  r.NOMBRE[40] = 0;
  if (esGrupo) {
    TNombreGrupo g = r.G;
    std::memset(r.NOMBRE, 0, sizeof r.NOMBRE);
    Limpia(g.TURNO);
    Limpia(g.NIVEL);
    Limpia(g.CURSO);
    Limpia(g.GRUPO);
    Limpia(g.TUTOR);
    r.G = g;
  } else {
    Limpia(r.NOMBRE);
  }
  c.bruto(49, r.ABREV, 4);
  r.ABREV[4] = 0;
  Limpia(r.ABREV);
  c.i32(56, r.MAXIMO);
  c.i32(60, r.MINHDIA);
  c.texto(64, r.TEXTO);
  c.condicion(105, r.PREF);
  c.bruto(146, r.CuadroHorario, CeldasSemana);
  c.fin(TamEntidadHJ);
}

// 'H' to 'L': one room entry; the fields from EDIFICIO on lie 12 bytes further from 'K'.
void LeeLineaHL(Lector& c, TLineaAsig& r, std::size_t d, std::size_t tam) {
  c.i32(0, r.id);
  c.texto(4, r.ASIG);
  c.texto(9, r.GRUP);
  c.texto(14, r.PROF);
  c.texto(19, r.AULA[0]);
  c.car(40 + d, r.EDIFICIO);
  c.texto(41 + d, r.NHORAS);
  c.texto(45 + d, r.SESI);
  c.i16(74 + d, r.NALUM);
  c.car(76 + d, r.TIPO);
  c.i16(78 + d, r.NCON);
  c.i16(80 + d, r.NCONFLEX);
  c.car(82 + d, r.Reservado);
  c.i16(84 + d, r.NIVELCON);
  c.texto(86 + d, r.SESICON);
  c.condicion(115 + d, r.PREF);
  c.fin(tam);
}

// 'H': the owners as abbreviations.
struct TextoLibreH {
  int16_t Posicion = -1;
  char Profesor[5] = {}, Grupo[5] = {}, Aula[5] = {};
  char Lineas[5][26] = {};
};

void LeeTextoLibreH(Lector& c, TextoLibreH& r) {
  c.i16(0, r.Posicion);
  c.texto(2, r.Profesor);
  c.texto(7, r.Grupo);
  c.texto(12, r.Aula);
  for (std::size_t k = 0; k < 5; ++k) c.texto(17 + 26 * k, r.Lineas[k]);
  c.fin(TamTextoLibre);
}

// ------------------------------------------------------------------ blocks

bool CodigoValido(char codigo, bool aula) {
  if (std::strchr(".pxzoad", codigo) && codigo != 0) return true;
  return aula && codigo >= '0' && codigo <= '9';
}

void LeeEntidades(plat::BinaryReader& r, unsigned char version, TEntidad* tabla, int32_t n) {
  const bool esGrupo = tabla == Grupos;
  const bool esAula = tabla == Aulas;
  const int32_t max = MaxEntidades(tabla);
  const int semana = SlotsSemana();
  for (int32_t i = 0; i < n; ++i) {
    TEntidad x{};
    Lector c(r);
    if (version >= 'K')
      CamposEntidad(c, x, esGrupo);
    else
      LeeEntidadHJ(c, x, esGrupo);
    x.id = IdLeido(x.id, max);
    x.Ocupacion = tabla[i].Ocupacion;  // the record keeps its own cells
    for (int k = 0; k < semana; ++k)
      if (!CodigoValido(x.CuadroHorario[k], esAula)) x.CuadroHorario[k] = '.';
    tabla[i] = x;
  }
}

void LeeLineas(plat::BinaryReader& r, const Plano& p, unsigned char version) {
  r.seek(p.lineas);
  for (int32_t i = 0; i < NumLineasAsig; ++i) {
    TLineaAsig x{};
    Lector c(r);
    if (version >= 'M') {
      CamposLinea(c, x);
    } else {
      LeeLineaHL(c, x, version >= 'K' ? 12 : 0, p.tamLinea);
      x.Actividad = Ninguno;
    }
    x.id = IdLeido(x.id, MaxLineasAsig);
    x.NomAsig = IndiceLeido(x.NomAsig, MaxNomAsigs);
    x.Grupo = IndiceLeido(x.Grupo, MaxGrupos);
    x.Profesor = IndiceLeido(x.Profesor, MaxProfesores);
    x.Aula = IndiceLeido(x.Aula, MaxAulas);
    x.Actividad = IndiceLeido(x.Actividad, MaxNomAsigs);
    x.NCON = ConexionLeida(x.NCON);
    x.NCONFLEX = ConexionLeida(x.NCONFLEX);
    LineasAsig[i] = x;
  }

  // The room of each line anew from its room entries; the option flags the lines need.
  for (int32_t i = 0; i < NumLineasAsig; ++i) {
    TLineaAsig& l = LineasAsig[i];
    int entradas = 0;
    for (const auto& aula : l.AULA)
      if (aula[0] != 0) ++entradas;
    l.Aula =
        entradas >= 2 ? Indeterminado : IndiceLeido(BuscaEntidad(Aulas, l.AULA[0], -1), MaxAulas);
    if (l.Aula == Indeterminado) UsarAulaIndet = 1;
    if (l.Profesor == Indeterminado) UsarProfIndet = 1;
    if (l.NCONFLEX < Indeterminado) UsarConexFlex = 1;
  }
  if (UsoMediasHoras() != 0) UsarMediasHoras = 1;
  for (const TEntidad* tabla : {Profesores, Grupos, Aulas}) {
    const int32_t n = NumEntidades(tabla);
    for (int32_t i = 0; i < n; ++i)
      if (tabla[i].PREF[0] != 0) UsarMacrosPref = 1;
  }
}

void LeeAsigProfs(plat::BinaryReader& r, const Plano& p) {
  r.seek(p.asigProfs);
  for (int32_t i = 0; i < NumAsigProfs; ++i) {
    TAsigProf x{};
    Lector c(r);
    CamposAsigProf(c, x);
    x.NomAsig = IndiceLeido(x.NomAsig, MaxNomAsigs);
    for (int32_t& prof : x.Profesores) prof = IndiceLeido(prof, MaxProfesores);
    // The groups given to each teacher are counted again from the placed pieces.
    for (uint8_t& n : x.Asignados) n = 0;
    AsigProfs[i] = x;
  }
  int32_t mayor = -1;
  for (int32_t i = 0; i < MaxAsigProfs; ++i) {
    TAsigProf& a = AsigProfs[i];
    if (a.id != i && a.id != Ninguno) {
      a = TAsigProf{};
      a.id = a.NomAsig = Ninguno;
      for (int32_t& prof : a.Profesores) prof = Ninguno;
    }
    if (a.id != Ninguno) mayor = i;
  }
  NumAsigProfs = mayor + 1;
}

void LeeAsigDeparts(plat::BinaryReader& r, const Plano& p) {
  r.seek(p.departs);
  for (int32_t i = 0; i < NumAsigDeparts; ++i) {
    TAsigDepart x{};
    Lector c(r);
    CamposAsigDepart(c, x);
    x.id = IdLeido(x.id, MaxAsigDeparts);
    x.NomAsig = IndiceLeido(x.NomAsig, MaxNomAsigs);
    for (int32_t& prof : x.Profesores) prof = IndiceLeido(prof, MaxProfesores);
    AsigDeparts[i] = x;
  }
  int32_t mayor = -1;
  for (int32_t i = 0; i < MaxAsigDeparts; ++i)
    if (AsigDeparts[i].id != Ninguno) mayor = i;
  NumAsigDeparts = mayor + 1;
}

void LeeCelda(Lector& c, TCeldaConexion& x) {
  CamposCelda(c, x);
  x.Linea = IndiceLeido(x.Linea, MaxLineasAsig);
  x.Conexion = ConexionLeida(x.Conexion);
  if (!EnRango(x.Posicion, CeldasSemana)) x.Posicion = -1;
  if (!EnRango(x.Pieza, MaxSesiones)) x.Pieza = -1;
}

// The connection records and their grids. False after the failure's message.
bool LeeConexiones(plat::BinaryReader& r, const Plano& p) {
  for (int k = 0; k < MaxEntradasConexion; ++k) {
    const ConexionArchivo& a = p.conexion[k];
    TConexion& con = Conexiones[k];
    LiberaConexion(con);
    con.COLORFONDO = a.COLORFONDO;
    con.ESTILOFOND = a.ESTILOFOND;
    con.COLORFUENT = a.COLORFUENT;
    con.Tipo = a.Tipo;
    con.Filas = con.Columnas = 0;
  }

  // The grids lie in memory at the row stride of the week as it now stands.
  const long long semana =
      static_cast<long long>(NumDias) * NumHoras * (1 + (UsarMediasHoras ? 1 : 0));
  const int32_t stride = static_cast<int32_t>(std::min<long long>(semana, CeldasSemana));
  r.seek(p.rejillas);
  for (int k = 0; k < MaxEntradasConexion; ++k) {
    const ConexionArchivo& a = p.conexion[k];
    if (a.Filas <= 0 || a.Columnas <= 0) continue;
    if (a.Columnas > stride) {
      AvisoNoCabe();
      return false;
    }
    TConexion& con = Conexiones[k];
    if (!ReservaCeldasConexion(con, a.Filas, stride)) {
      MemoriaInsuficiente("EN LEER 9");
      return false;
    }
    for (int32_t i = 0; i < con.CeldasReservadas; ++i) IniciaCeldaConexion(&con.Celdas[i]);
    for (int32_t fila = 0; fila <= a.Filas; ++fila)
      for (int32_t j = 0; j <= a.Columnas; ++j) {
        TCeldaConexion x{};
        Lector c(r);
        LeeCelda(c, x);
        con.Celdas[static_cast<std::size_t>(fila) * stride + j] = x;
      }
  }
  return true;
}

void LeeSesiones(plat::BinaryReader& r, const Plano& p) {
  r.seek(p.sesiones);
  for (int32_t i = 0; i <= UltimaSesion; ++i) {
    TSesion x{};
    Lector c(r);
    CamposSesion(c, x);
    x.Linea = IndiceLeido(x.Linea, MaxLineasAsig);
    x.NomAsig = IndiceLeido(x.NomAsig, MaxNomAsigs);
    for (int32_t* g : {&x.Grupo, &x.GrupoReasignado}) *g = IndiceLeido(*g, MaxGrupos);
    for (int32_t* t : {&x.Profesor, &x.ProfesorElegido, &x.ProfesorGuardado, &x.ProfesorReasignado})
      *t = IndiceLeido(*t, MaxProfesores);
    for (int32_t* a : {&x.Aula, &x.AulaElegida, &x.AulaGuardada, &x.AulaReasignada})
      *a = IndiceLeido(*a, MaxAulas);
    x.FilaBolsa = IndiceLeido(x.FilaBolsa, MaxAsigProfs);
    if (!Entre(x.Siguiente, 0, UltimaSesion)) x.Siguiente = i;
    x.NCON = ConexionLeida(x.NCON);
    x.NCONFLEX = ConexionLeida(x.NCONFLEX);
    Sesiones[i] = x;
  }
}

// The occupancy of groups, teachers and rooms from the placed pieces, in piece order.
void RehaceOcupacion() {
  const int32_t n = UltimaSesion + 1;
  if (n <= 0) return;

  // Ring of each piece (its first member's index) and whether it heads a block: in a
  // connection ring every member heads the block of its own line, not only the first.
  std::vector<int32_t> anillo(n, -1);
  std::vector<char> cabeza(n, 0);
  for (int32_t i = 0; i < n; ++i) {
    cabeza[i] = CabezaBloque(i) == i ? 1 : 0;
    if (anillo[i] != -1) continue;
    int32_t j = i;
    do {
      anillo[j] = i;
      j = Sesiones[j].Siguiente;
    } while (j != i);
  }

  const int semana = SlotsSemana();
  const int medias = MediasDia();
  const int u = UnidadPieza();
  int ultimoPorcentaje = -1;
  for (int32_t i = 0; i < n; ++i) {
    const int porcentaje = static_cast<int>(static_cast<long long>(i) * 100 / n);
    if (porcentaje % 2 == 0 && porcentaje != ultimoPorcentaje) {
      AvisosDatos().Medidor(porcentaje);
      ultimoPorcentaje = porcentaje;
    }

    const TSesion& s = Sesiones[i];
    if (s.Posicion < 0) continue;
    const int inicio = s.Posicion - (s.DesplBloque + s.NumPieza) * u;
    const int g = GrupoOcupado(s);
    const int p = ProfesorOcupado(s);
    const int a = AulaOcupada(s);
    int32_t* celdasGrupo = g >= 0 ? Grupos[g].Ocupacion : nullptr;
    int32_t* celdasProfesor = p >= 0 ? Profesores[p].Ocupacion : nullptr;
    int32_t* celdasAula = a >= 0 ? Aulas[a].Ocupacion : nullptr;
    const int capacidad =
        a >= 0 ? CapacidadAula(Aulas[a].CuadroHorario, s.Posicion, s.Longitud) : 0;

    bool quitada = false;
    for (int c = s.Posicion; c < s.Posicion + s.Longitud && !quitada; ++c) {
      // Only the cells on the day its block starts, as placing the block enters them.
      if (c >= semana || c / medias != inicio / medias) continue;
      for (int32_t* o : {celdasGrupo, celdasProfesor}) {
        if (!o || quitada) continue;
        const int32_t v = o[c];
        if (v == -1 || anillo[v] == anillo[i]) {
          o[c] = i;
        } else if (cabeza[i]) {
          // The head of a block holds its cells; two heads in one cell cannot both stand.
          if (cabeza[v]) {
            QuitaBloque(i);
            quitada = true;
          } else {
            o[c] = i;
          }
        }
      }
      if (quitada || !celdasAula) continue;
      bool entrada = false;
      for (int capa = 0; capa < capacidad && capa < CapasAula && !entrada; ++capa) {
        int32_t& celda = celdasAula[capa * CeldasSemana + c];
        if (celda == -1) celda = i;
        entrada = celda == i || anillo[celda] == anillo[i];
      }
      if (!entrada) {
        QuitaBloque(i);
        quitada = true;
      }
    }
  }
  // The teacher pool counts only the pieces that stand: a clash above may have removed a
  // piece, or its ring, after an earlier piece of it was met.
  for (int32_t i = 0; i < n; ++i) RegistraProfesorElegido(i);
  IdentificaSesionesLeidas();
}

void LeeTextosLibres(plat::BinaryReader& r, const Plano& p, unsigned char version) {
  r.seek(p.textos);
  const int semana = SlotsSemana();
  for (int32_t k = 0; k < NumTextosLibres; ++k) {
    TTextoLibre x{};
    Lector c(r);
    if (version >= 'I') {
      CamposTextoLibre(c, x);
    } else {
      TextoLibreH h;
      LeeTextoLibreH(c, h);
      x.Posicion = h.Posicion;
      x.Profesor = BuscaEntidad(Profesores, h.Profesor, -1);
      x.Grupo = BuscaEntidad(Grupos, h.Grupo, -1);
      x.Aula = BuscaEntidad(Aulas, h.Aula, -1);
      std::memcpy(x.Lineas, h.Lineas, sizeof x.Lineas);
    }
    if (!EnRango(x.Posicion, semana)) x.Posicion = -1;
    x.Profesor = IndiceLeido(x.Profesor, MaxProfesores);
    x.Grupo = IndiceLeido(x.Grupo, MaxGrupos);
    x.Aula = IndiceLeido(x.Aula, MaxAulas);
    TextosLibres[k] = x;
  }
}

const TEntidad* TablaDeTipo(char tipo) {
  if (tipo == 'P') return Profesores;
  if (tipo == 'G') return Grupos;
  if (tipo == 'A') return Aulas;
  return nullptr;
}

int32_t NumComentariosTabla() {
  return MaxGrupos + MaxProfesores + MaxAulas + 2;
}

// The old comments file beside the data file (same name, extension KOM), when there is
// one: records of 316 bytes from byte 14 on, up to the first record of another kind.
void LeeComentariosAntiguos() {
  const std::string_view ruta = plat::fieldView(RutaDatos);
  const std::size_t sep = ruta.find_last_of("/\\");
  std::string_view nombre = sep == std::string_view::npos ? ruta : ruta.substr(sep + 1);
  const std::size_t punto = nombre.find_last_of('.');
  if (punto != std::string_view::npos) nombre = nombre.substr(0, punto);
  if (nombre.empty()) return;
  const std::filesystem::path carpeta = sep == std::string_view::npos ? std::filesystem::path(".")
                                        : sep == 0                    ? std::filesystem::path("/")
                                                   : plat::pathFrom1252(ruta.substr(0, sep));
  const auto archivo = plat::findNoCase(carpeta, std::string(nombre) + ".KOM");
  std::vector<uint8_t> datos;
  if (!archivo || !plat::readWholeFile(*archivo, datos)) return;

  const int32_t limite = NumComentariosTabla();
  std::size_t pos = InicioComentariosAntiguos;
  for (int32_t k = 0; k < limite && pos < datos.size(); ++k) {
    uint8_t registro[TamComentarioAntiguo] = {};
    const std::size_t n = std::min(TamComentarioAntiguo, datos.size() - pos);
    std::memcpy(registro, datos.data() + pos, n);
    pos += n;
    const char tipo = static_cast<char>(registro[0]);
    const bool libre = registro[0] == 0xFF;
    if (!libre && !TablaDeTipo(tipo)) break;
    TComentario& cm = Comentarios[k];
    cm.Tipo = tipo;
    if (!libre) {
      const std::string abrev(plat::fieldView(reinterpret_cast<const char*>(registro + 1), 5));
      const TEntidad* tabla = TablaDeTipo(tipo);
      cm.id = IdLeido(BuscaEntidad(tabla, abrev.c_str(), -1), MaxEntidades(tabla));
    }
    plat::setField(cm.Texto, plat::fieldView(reinterpret_cast<const char*>(registro + 6), 310));
  }
}

void LeeComentarios(plat::BinaryReader& r, const Plano& p) {
  r.seek(p.comentarios);
  const int32_t n = NumGrupos + NumProfesores + NumAulas;
  for (int32_t k = 0; k < n; ++k) {
    TComentario x{};
    Lector c(r);
    CamposComentario(c, x);
    const TEntidad* tabla = TablaDeTipo(x.Tipo);
    x.id = tabla ? IdLeido(x.id, MaxEntidades(tabla)) : Ninguno;
    Comentarios[k] = x;
  }
}

// Whether a subject line of the file uses half-hours (the half sign in its hours or
// sessions), as the reader finds once the lines are in the model.
bool LineasConMediasHoras(plat::BinaryReader& r, const Plano& p, const Cabecera& c) {
  r.seek(p.lineas);
  for (int32_t i = 0; i < c.nLineas; ++i) {
    TLineaAsig x{};
    Lector l(r);
    if (c.version >= 'M')
      CamposLinea(l, x);
    else
      LeeLineaHL(l, x, c.version >= 'K' ? 12 : 0, p.tamLinea);
    for (std::string_view t :
         {plat::fieldView(x.NHORAS), plat::fieldView(x.SESI), plat::fieldView(x.SESICON)})
      if (t.find('\xBD') != std::string_view::npos) return true;
  }
  return false;
}

// The first record of the tables whose id is neither its place nor Ninguno. Every table
// starts each record with its id; the plan has measured the blocks within the file.
bool BuscaRegistroDanado(plat::BinaryReader& r, const Cabecera& c, const Plano& p,
                         RegistroDanado& dano) {
  struct Bloque {
    TablaDatos tabla;
    std::size_t inicio, tam;
    int32_t n;
  };
  const Bloque bloques[] = {
      {TablaDatos::NomAsigs, p.nombres, p.tamNomAsig, c.nNomAsigs},
      {TablaDatos::Grupos, p.grupos, p.tamEntidad, c.nGrupos},
      {TablaDatos::Profesores, p.profesores, p.tamEntidad, c.nProfesores},
      {TablaDatos::Aulas, p.aulas, p.tamEntidad, c.nAulas},
      {TablaDatos::Lineas, p.lineas, p.tamLinea, c.nLineas},
      {TablaDatos::AsigProfs, p.asigProfs, TamAsigProf, c.nAsigProfs},
      {TablaDatos::AsigDeparts, p.departs, TamAsigDepart, c.version >= 'L' ? c.nAsigDeparts : 0},
  };
  for (const Bloque& b : bloques)
    for (int32_t i = 0; i < b.n; ++i) {
      r.seek(b.inicio + static_cast<std::size_t>(i) * b.tam);
      const int32_t id = r.i32();
      if (id != i && id != Ninguno) {
        dano = {b.tabla, i, id};
        return true;
      }
    }
  return false;
}

// The whole check before reading: the header, its values, the plan of the blocks, the
// grids against the week they are read into (doubled when a line uses half-hours) and
// the ids of the records, so that nothing the reader meets afterwards can refuse the file.
Veredicto Examina(plat::BinaryReader& r, CabeceraLeida& leida, Cabecera& cab, Plano& plano,
                  RegistroDanado* dano) {
  if (!LeeCabecera(r.data(), NumEnterosCabecera, leida) || !EtiquetaCompatible(leida))
    return Veredicto::Incompatible;
  Veredicto v = LeeValores(leida, cab);
  if (v == Veredicto::Bien) v = Planea(r, cab, leida.inicioBloques, plano);
  if (v != Veredicto::Bien) return v;
  const bool medias = cab.medias || LineasConMediasHoras(r, plano, cab);
  const int32_t stride = std::min(cab.dias * cab.horas * (medias ? 2 : 1), CeldasSemana);
  for (const ConexionArchivo& a : plano.conexion)
    if (a.Filas > 0 && a.Columnas > stride) return Veredicto::NoCabe;
  if (!r.ok()) return Veredicto::Incompatible;
  v = CompruebaTamano(r, cab.version, plano);
  if (v != Veredicto::Bien) return v;
  RegistroDanado hallado;
  if (BuscaRegistroDanado(r, cab, plano, hallado)) {
    if (dano) *dano = hallado;
    return Veredicto::Danado;
  }
  return r.ok() ? Veredicto::Bien : Veredicto::Incompatible;
}

}  // namespace

Veredicto ExaminaImagenActual(std::vector<uint8_t> datos, RegistroDanado* dano) {
  plat::BinaryReader r(std::move(datos));
  CabeceraLeida leida;
  Cabecera cab;
  Plano plano;
  return Examina(r, leida, cab, plano, dano);
}

int LeeImagenActual(std::vector<uint8_t> datos) {
  plat::BinaryReader r(std::move(datos));
  CabeceraLeida leida;
  Cabecera cab;
  Plano plano;
  RegistroDanado dano;
  const Veredicto veredicto = Examina(r, leida, cab, plano, &dano);
  if (veredicto != Veredicto::Bien) return RechazaVeredicto(veredicto, &dano);

  // The file fits: from here on only a failed allocation stops the reading.
  IniciaModelo();
  IniciaSesiones(1);
  AplicaCabecera(cab);
  AvisoTrabajando(std::string(plat::fieldView(RutaDatos)));
  const unsigned char v = cab.version;

  r.seek(plano.nombres);
  for (int32_t i = 0; i < NumNomAsigs; ++i) {
    TNomAsig x{};
    Lector c(r);
    if (v >= 'K')
      CamposNomAsig(c, x);
    else
      LeeNomAsigHJ(c, x);
    x.id = IdLeido(x.id, MaxNomAsigs);
    NomAsigs[i] = x;
  }
  r.seek(plano.grupos);
  LeeEntidades(r, v, Grupos, NumGrupos);
  LeeEntidades(r, v, Profesores, NumProfesores);
  LeeEntidades(r, v, Aulas, NumAulas);
  const std::vector<std::string> departamentos = DepartamentosProfesores();

  LeeLineas(r, plano, v);
  LeeAsigProfs(r, plano);
  if (v >= 'L') LeeAsigDeparts(r, plano);
  if (!LeeConexiones(r, plano)) return RechazaDatos();

  r.seek(plano.comentarioGeneral);
  r.text(ComentarioGeneral);
  LeeSesiones(r, plano);
  CierraAnillosLeidos();
  for (int32_t i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Longitud == 1) UsarMediasHoras = 1;
  QuitaPiezasImposibles();
  RehaceOcupacion();
  r.seek(plano.comentarioSolucion);
  r.text(ComentarioSolucion);
  LeeTextosLibres(r, plano, v);
  LeeComentariosAntiguos();
  if (plano.conComentarios) LeeComentarios(r, plano);

  if (!r.ok()) {  // the plan measured every block: not expected
    AvisoIncompatible();
    return RechazaDatos();
  }
  AnadeDepartamentos(departamentos, true);
  AnadeTextosCelda();
  plat::setField(CabeceraDatos, plat::fieldView(leida.etiqueta));
  TerminaLectura(true);
  return 1;
}

}  // namespace archivo_datos
