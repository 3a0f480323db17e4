#include "files/ArchivoDatos.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/Config.h"
#include "files/NombreCentro.h"
#include "files/PiezasLeidas.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Entorno.h"
#include "model/IdentidadLinea.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Text.h"

char CabeceraDatos[TamCabeceraDatos] = "VASTEL-VM.00E";

char LetraVersionDatos() {
  return plat::fieldView(CabeceraDatos).size() > PosicionLetraVersion
             ? CabeceraDatos[PosicionLetraVersion]
             : 0;
}

namespace {

TAvisosDatos kSinAvisos;
TAvisosDatos* gAvisos = &kSinAvisos;

constexpr char kNombreAnonimo[] = "anonimo.dat";

// A message text: the language file's when one is open (with its line breaks), else
// the default.
std::string Texto(std::string_view clave, std::string_view defecto) {
  char buf[TamBufMensaje] = {};
  std::string texto = TextoMensaje(clave, defecto, buf, TamBufMensaje);
  return IniIdioma ? std::string(plat::fieldView(buf)) : texto;
}

void Aviso(std::string_view clave, std::string_view defecto) {
  plat::showMessage(Texto(clave, defecto), plat::fieldView(TituloAtencion), plat::MsgIcon::Stop);
}

// The name part of a path (after its last separator).
std::string_view NombreArchivo(std::string_view ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  return sep == std::string_view::npos ? ruta : ruta.substr(sep + 1);
}

int32_t Acota(int32_t v, int32_t minimo, int32_t maximo) {
  return std::clamp(v, minimo, maximo);
}

// The row stride of the connection grids in memory as the reader lays them out.
int32_t ColumnasSemana() {
  const long long v = static_cast<long long>(NumDias) * NumHoras * (1 + (UsarMediasHoras ? 1 : 0));
  return static_cast<int32_t>(std::clamp<long long>(v, 0, CeldasSemana));
}

// A cell of a grid in memory by its index in the grid's own layout; an empty cell past
// what was allocated.
TCeldaConexion CeldaMemoria(const TConexion& con, long long k) {
  if (con.Celdas && k >= 0 && k < con.CeldasReservadas) return con.Celdas[k];
  TCeldaConexion vacia{};
  vacia.Linea = Ninguno;
  vacia.Unidad = 255;
  vacia.NumPieza = vacia.NumPiezas = -1;
  vacia.Conexion = vacia.NumBloque = static_cast<int16_t>(Ninguno);
  vacia.Posicion = vacia.Pieza = -1;
  return vacia;
}

// The grid counts a connection is stored with: none when it has no grid; otherwise its
// rows and the columns up to and including the last one that holds a real line in a
// member row (1 when none does), never more than the reader's row stride, so that a
// file never holds cells that its reader would refuse.
archivo_datos::ConexionArchivo ConexionAGuardar(const TConexion& con, int32_t stride) {
  archivo_datos::ConexionArchivo a;
  a.COLORFONDO = con.COLORFONDO;
  a.ESTILOFOND = con.ESTILOFOND;
  a.COLORFUENT = con.COLORFUENT;
  a.Tipo = con.Tipo;
  if (!con.Celdas || con.Filas <= 0 || con.Columnas <= 0 || stride <= 0) return a;
  int32_t ultima = 0;
  for (int32_t r = 0; r < con.Filas; ++r)
    for (int32_t k = 0; k < con.Columnas; ++k) {
      const int32_t linea = CeldaMemoria(con, static_cast<long long>(r) * con.Columnas + k).Linea;
      if (EnRango(linea, MaxLineasAsig) && k > ultima) ultima = k;
    }
  a.Filas = con.Filas;
  a.Columnas = std::min(ultima + 1, stride);
  return a;
}

// The record each piece is stored under: the one that holds its line, found by the line's
// identity (a timetable not rebuilt since a line moved names it where it was). The pieces
// of a line gone (a timetable not rebuilt since its line was deleted) keep a free record
// of their own: the one they name while no line took it, else one stored after the
// records (`extra` of them, numbered from nLineas), so that a line typed into the record of
// a deleted one never gets the deleted line's sessions. A piece nobody identified keeps the
// record it names.
std::vector<int32_t> RegistrosPiezas(int32_t nLineas, int32_t ultima, int32_t& extra) {
  std::map<int32_t, int32_t> deLinea;  // identity: record
  for (int32_t l = 0; l < nLineas; ++l)
    if (LineasAsig[l].id != Ninguno && LineasAsig[l].Identidad != 0)
      deLinea.emplace(LineasAsig[l].Identidad, l);
  std::map<int32_t, int32_t> idas;  // identity of a line gone: its record
  std::set<int32_t> tomados;
  extra = 0;
  std::vector<int32_t> r(static_cast<std::size_t>(std::max(ultima + 1, 0)));
  for (int32_t i = 0; i <= ultima; ++i) {
    const TSesion& s = Sesiones[i];
    int32_t& d = r[static_cast<std::size_t>(i)];
    d = s.Linea;
    if (!TieneLineaReal(s) || s.IdLinea == 0) continue;
    if (const auto it = deLinea.find(s.IdLinea); it != deLinea.end()) {
      d = it->second;
      continue;
    }
    const auto [it, nueva] = idas.emplace(s.IdLinea, Ninguno);
    if (nueva) {
      const bool libre = s.Linea < nLineas && LineasAsig[s.Linea].id == Ninguno;
      it->second = libre && tomados.insert(s.Linea).second ? s.Linea : nLineas + extra++;
    }
    d = it->second;
  }
  return r;
}

// The place each subject line takes in the file, Ninguno for a free record left out, and
// after them those of the `extra` free records of lines gone (RegistrosPiezas). Only the
// records in use are stored, one after another, each with its place as its id; the pieces
// and connection cells name their lines by those places, so that the file holds no free
// record and reads back into the same lines. A free record that a piece or a cell still
// names keeps a place of its own.
std::vector<int32_t> PlazasLineas(int32_t nLineas, const std::vector<int32_t>& registros,
                                  int32_t extra) {
  std::vector<bool> guarda(static_cast<std::size_t>(nLineas), false);
  auto nombrada = [&guarda, nLineas](int32_t linea) {
    if (linea >= 0 && linea < nLineas) guarda[static_cast<std::size_t>(linea)] = true;
  };
  for (int32_t i = 0; i < nLineas; ++i)
    if (LineasAsig[i].id != Ninguno) nombrada(i);
  for (int32_t r : registros) nombrada(r);
  for (int k = 0; k < MaxEntradasConexion; ++k) {
    const TConexion& con = Conexiones[k];
    for (long long c = 0; con.Celdas && c < con.CeldasReservadas; ++c)
      nombrada(con.Celdas[c].Linea);
  }
  std::vector<int32_t> plazas(static_cast<std::size_t>(nLineas + extra), Ninguno);
  int32_t plaza = 0;
  for (int32_t i = 0; i < nLineas + extra; ++i)
    if (i >= nLineas || guarda[static_cast<std::size_t>(i)])
      plazas[static_cast<std::size_t>(i)] = plaza++;
  return plazas;
}

// A line reference as the file stores it.
int32_t PlazaLinea(const std::vector<int32_t>& plazas, int32_t linea) {
  if (linea < 0 || linea >= static_cast<int32_t>(plazas.size())) return linea;
  const int32_t plaza = plazas[static_cast<std::size_t>(linea)];
  return plaza == Ninguno ? linea : plaza;
}

}  // namespace

void PonAvisosDatos(TAvisosDatos* avisos) {
  gAvisos = avisos ? avisos : &kSinAvisos;
}

TAvisosDatos& AvisosDatos() {
  return *gAvisos;
}

// ---------------------------------------------------------------------------------
// Writing

std::vector<uint8_t> ImagenDatos() {
  using namespace archivo_datos;
  plat::BinaryWriter w;
  if (!ModeloReservado() || !Conexiones) return {};

  const int32_t nNomAsigs = Acota(NumNomAsigs, 0, MaxNomAsigs);
  const int32_t nGrupos = Acota(NumGrupos, 0, MaxGrupos);
  const int32_t nProfesores = Acota(NumProfesores, 0, MaxProfesores);
  const int32_t nAulas = Acota(NumAulas, 0, MaxAulas);
  const int32_t nLineas = Acota(NumLineasAsig, 0, MaxLineasAsig);
  const int32_t nAsigProfs = Acota(NumAsigProfs, 0, MaxAsigProfs);
  const int32_t nAsigDeparts = Acota(NumAsigDeparts, 0, MaxAsigDeparts);
  const int32_t ultima = Acota(UltimaSesion, -1, MaxSesiones - 1);
  int32_t extra = 0;
  const std::vector<int32_t> registros = RegistrosPiezas(nLineas, ultima, extra);
  const std::vector<int32_t> plazas = PlazasLineas(nLineas, registros, extra);
  int32_t lineasGuardadas = 0;
  for (int32_t p : plazas) lineasGuardadas += p != Ninguno;
  int32_t departsGuardados = 0;
  for (int32_t i = 0; i < nAsigDeparts; ++i) departsGuardados += AsigDeparts[i].id != Ninguno;
  int32_t nTextos = 0;
  for (int32_t i = 0; i < MaxTextosLibres; ++i)
    if (TextosLibres[i].Posicion != -1) ++nTextos;

  // Header: the tag, then each integer followed by one blank.
  const int32_t enteros[NumEnterosCabecera] = {NumDias,
                                               NumHoras,
                                               nNomAsigs,
                                               nGrupos,
                                               nProfesores,
                                               nAulas,
                                               lineasGuardadas,
                                               nAsigProfs,
                                               ultima,
                                               nTextos,
                                               Cortes[0],
                                               Cortes[1],
                                               Cortes[2],
                                               Cortes[3],
                                               Cortes[4],
                                               Cortes[5],
                                               MaxHorasProf,
                                               MinHorasProf,
                                               UsarMediasHoras,
                                               SesionesEnMitad,
                                               UsarVistaPrGrAs,
                                               UsarProfIndet,
                                               UsarAulaIndet,
                                               UsarConexFlex,
                                               UsarMacrosPref,
                                               ImpedirCambiarNombres,
                                               departsGuardados,
                                               0,
                                               0,
                                               0};
  std::string cabecera = std::string(EtiquetaDatos) + " ";
  for (int32_t v : enteros) cabecera += std::to_string(v) + " ";
  w.bytes(cabecera.data(), cabecera.size());

  for (int32_t i = 0; i < nNomAsigs; ++i) {
    Escritor c(w);
    CamposNomAsig(c, NomAsigs[i]);
  }
  for (const auto& [tabla, n] :
       {std::pair{Grupos, nGrupos}, std::pair{Profesores, nProfesores}, std::pair{Aulas, nAulas}})
    for (int32_t i = 0; i < n; ++i) {
      Escritor c(w);
      CamposEntidad(c, tabla[i], tabla == Grupos);
    }
  for (int32_t i = 0; i < nLineas + extra; ++i) {
    const int32_t plaza = plazas[static_cast<std::size_t>(i)];
    if (plaza == Ninguno) continue;
    TLineaAsig l;
    if (i < nLineas)
      l = LineasAsig[i];
    else
      LiberaLineaAsig(l);
    if (l.id != Ninguno) l.id = plaza;
    Escritor c(w);
    CamposLinea(c, l);
  }
  for (int32_t i = 0; i < nAsigProfs; ++i) {
    Escritor c(w);
    CamposAsigProf(c, AsigProfs[i]);
  }
  // Nothing names a plan record by its place: those in use go one after another.
  for (int32_t i = 0, plaza = 0; i < nAsigDeparts; ++i) {
    if (AsigDeparts[i].id == Ninguno) continue;
    TAsigDepart a = AsigDeparts[i];
    a.id = plaza++;
    Escritor c(w);
    CamposAsigDepart(c, a);
  }

  // Connections, then the grids of those stored with rows and columns.
  const int32_t stride = ColumnasSemana();
  std::vector<ConexionArchivo> conexiones(MaxEntradasConexion);
  for (int k = 0; k < MaxEntradasConexion; ++k) {
    conexiones[k] = ConexionAGuardar(Conexiones[k], stride);
    Escritor c(w);
    CamposConexion(c, conexiones[k]);
  }
  for (int k = 0; k < MaxEntradasConexion; ++k) {
    const ConexionArchivo& a = conexiones[k];
    if (a.Filas <= 0 || a.Columnas <= 0) continue;
    const TConexion& con = Conexiones[k];
    for (int32_t r = 0; r <= a.Filas; ++r)
      for (int32_t j = 0; j <= a.Columnas; ++j) {
        TCeldaConexion celda = CeldaMemoria(con, static_cast<long long>(r) * con.Columnas + j);
        if (celda.Linea < nLineas) celda.Linea = PlazaLinea(plazas, celda.Linea);
        Escritor c(w);
        CamposCelda(c, celda);
      }
  }

  w.text(ComentarioGeneral);
  for (int32_t i = 0; i <= ultima; ++i) {
    TSesion pieza = Sesiones[i];
    pieza.Linea = PlazaLinea(plazas, registros[static_cast<std::size_t>(i)]);
    Escritor c(w);
    CamposSesion(c, pieza);
  }
  w.text(ComentarioSolucion);
  for (int32_t i = 0; i < MaxTextosLibres; ++i)
    if (TextosLibres[i].Posicion != -1) {
      Escritor c(w);
      CamposTextoLibre(c, TextosLibres[i]);
    }
  for (int32_t i = 0; i < nGrupos + nProfesores + nAulas; ++i) {
    Escritor c(w);
    CamposComentario(c, Comentarios[i]);
  }
  return w.take();
}

namespace {
std::function<void(bool)> antesDeEscribir;
}

void PonAntesDeEscribirDatos(std::function<void(bool)> antes) {
  antesDeEscribir = std::move(antes);
}

bool AntesDeEscribirDatosInstalado() {
  return static_cast<bool>(antesDeEscribir);
}

int EscribeDatos(const char* ruta, bool respaldo) {
  if (antesDeEscribir) antesDeEscribir(respaldo);
  const std::string destino(ruta ? std::string_view(ruta) : plat::fieldView(RutaDatos));

  if (plat::equalsNoCase1252(NombreArchivo(destino), kNombreAnonimo)) {
    const std::string pregunta =
        Texto("SGuardaAnonimo",
              "Es recomendable guardar el archivo con un nombre distinto de ANONIMO. \xBFSalvar?");
    if (plat::showMessage(pregunta, plat::fieldView(TituloAdvertencia), plat::MsgIcon::Question,
                          plat::MsgButtons::YesNo) == plat::MsgAnswer::No)
      return 0;
  }
  if (!ModeloReservado()) return 0;

  archivo_datos::AvisoTrabajando(destino);
  // Counted just before writing, as the header stores it; the working bits of the
  // pieces are not kept.
  NumTextosLibres = 0;
  for (int32_t i = 0; i < MaxTextosLibres; ++i)
    if (TextosLibres[i].Posicion != -1) ++NumTextosLibres;
  for (int32_t i = 0; i <= std::min(UltimaSesion, MaxSesiones - 1); ++i)
    Sesiones[i].Indicadores &= archivo_datos::IndicadoresGuardados;

  const std::vector<uint8_t> imagen = ImagenDatos();
  const bool escrito =
      !destino.empty() && !imagen.empty() &&
      plat::writeFileAtomically(plat::pathFrom1252(destino), imagen.data(), imagen.size());
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
  if (!escrito) {
    archivo_datos::AvisoImposibleAbrir();
    return 0;
  }
  if (!respaldo) {
    SolucionModificada = false;
    DatosModificados = false;
    // Only a file the user saved enters the recent files: a backup copy is not one, and
    // the name of a school never saved ("anonimo.dat") names no file at all.
    ActualizaHistoria();
    EscribeNombreCentro();
  }
  EscribeConfig(ModoConfigDatos);
  return 1;
}

// ---------------------------------------------------------------------------------
// Reading

namespace {

// Makes the path given the current data file; false when it does not fit RutaDatos
// (a cut path would name another file).
bool PonRutaDatos(const char* ruta) {
  if (!ruta) return true;
  if (std::strlen(ruta) >= sizeof RutaDatos) return false;
  plat::setField(RutaDatos, ruta);
  return true;
}

bool CargaArchivo(std::vector<uint8_t>& datos) {
  const std::string_view ruta = plat::fieldView(RutaDatos);
  return !ruta.empty() && plat::readWholeFile(plat::pathFrom1252(ruta), datos);
}

}  // namespace

namespace {

bool configPropiaLeida = false;

// Reads the data in memory from the bytes of the file RutaDatos names (already loaded).
int LeeDatosCargados(std::vector<uint8_t> datos, bool historia) {
  using namespace archivo_datos;
  HayErrores = 0;
  IniciaModelo();
  IniciaSesiones(1);
  // The day the cell layouts in use were laid out for: that of the school's own settings
  // file, else that of the school before, whose layouts stay.
  const int horasAntes = NumHoras;
  const TResultadoConfig ajustes = LeeConfig(ModoConfigDatos);
  configPropiaLeida = ConfigFueLeida(ajustes);
  const int horasDeLasCeldas = configPropiaLeida ? NumHoras : horasAntes;
  // The name of this school, not the one of the school open before.
  LeeNombreCentro();
  // The list as it was: a file that does not open leaves it so.
  char recientes[NumArchivosRecientes][TamRutaArchivo];
  std::memcpy(recientes, ArchivosRecientes, sizeof recientes);
  if (historia) ActualizaHistoria();

  CabeceraLeida c;
  int leido = 0;
  if (!LeeEtiqueta(datos, c) || !EtiquetaCompatible(c)) {
    AvisoIncompatible();
    leido = RechazaDatos();
  } else {
    leido =
        c.version > 'G' ? LeeImagenActual(std::move(datos)) : LeeDatosAntiguos(std::move(datos));
  }
  // The cell layouts fit the day the school has.
  if (leido == 1) AjustaConfigCeldasDeDatos(horasDeLasCeldas);
  if (historia && leido != 1 && std::memcmp(recientes, ArchivosRecientes, sizeof recientes) != 0) {
    std::memcpy(ArchivosRecientes, recientes, sizeof recientes);
    EscribeConfig(ModoConfigPrograma);
  }
  return leido;
}

}  // namespace

bool ConfigPropiaLeida() {
  return configPropiaLeida;
}

int LeeDatos(const char* ruta, bool historia) {
  std::vector<uint8_t> datos;
  if (!PonRutaDatos(ruta) || !CargaArchivo(datos)) {
    archivo_datos::AvisoImposibleAbrir();
    return archivo_datos::RechazaDatos();
  }
  return LeeDatosCargados(std::move(datos), historia);
}

int LeeDatos(TArchivoDatos archivo, bool historia) {
  if (!PonRutaDatos(archivo.ruta.c_str())) {
    archivo_datos::AvisoImposibleAbrir();
    return archivo_datos::RechazaDatos();
  }
  return LeeDatosCargados(std::move(archivo.datos), historia);
}

bool ExaminaArchivoDatos(const char* ruta, TArchivoDatos& archivo) {
  using namespace archivo_datos;
  archivo = {};
  const std::string nombre = ruta ? std::string(ruta) : std::string();
  const std::string extra = " (" + nombre + ")";
  if (nombre.empty() || nombre.size() >= sizeof RutaDatos ||
      !plat::readWholeFile(plat::pathFrom1252(nombre), archivo.datos)) {
    AvisoParada("SImposibleAbrir", "Imposible abrir archivo.", extra);
    archivo.datos.clear();
    return false;
  }
  CabeceraLeida c;
  Veredicto v = Veredicto::Incompatible;
  RegistroDanado dano;
  if (LeeEtiqueta(archivo.datos, c) && EtiquetaCompatible(c))
    v = c.version > 'G' ? ExaminaImagenActual(archivo.datos, &dano)
                        : ExaminaImagenAntigua(archivo.datos);
  if (v != Veredicto::Bien) {
    if (v == Veredicto::NoCabe)
      AvisoParada("SArchivNoCabe", "Este archivo no cabe en la memoria.", extra);
    else if (v == Veredicto::Danado)
      AvisoRegistroDanado(dano, extra);
    else
      AvisoParada("SArchivNoComp", "Archivo incompatible.", extra);
    archivo.datos.clear();
    return false;
  }
  archivo.ruta = nombre;
  return true;
}

int LeeDatosActuales(const char* ruta) {
  using namespace archivo_datos;
  std::vector<uint8_t> datos;
  if (!PonRutaDatos(ruta) || !CargaArchivo(datos)) {
    AvisoImposibleAbrir();
    return RechazaDatos();
  }
  return LeeImagenActual(std::move(datos));
}

// ---------------------------------------------------------------------------------
// Shared by the readers

namespace archivo_datos {

namespace {

bool EsBlanco(uint8_t b) {
  return b == ' ' || (b >= '\t' && b <= '\r');
}

void SaltaBlancos(const std::vector<uint8_t>& d, std::size_t& pos) {
  while (pos < d.size() && EsBlanco(d[pos])) ++pos;
}

// A decimal integer as "%d" reads it: blanks, an optional sign, at least one digit.
bool LeeEntero(const std::vector<uint8_t>& d, std::size_t& pos, int32_t& v) {
  SaltaBlancos(d, pos);
  bool negativo = false;
  if (pos < d.size() && (d[pos] == '+' || d[pos] == '-')) negativo = d[pos++] == '-';
  long long x = 0;
  int cifras = 0;
  for (; pos < d.size() && d[pos] >= '0' && d[pos] <= '9'; ++pos, ++cifras)
    if (x <= 10'000'000'000LL) x = x * 10 + (d[pos] - '0');
  if (cifras == 0) return false;
  if (negativo) x = -x;
  if (x < INT32_MIN || x > INT32_MAX) return false;
  v = static_cast<int32_t>(x);
  return true;
}

// Where the tag ends, for LeeCabecera.
bool LeeEtiquetaHasta(const std::vector<uint8_t>& d, CabeceraLeida& c, std::size_t& pos) {
  pos = 0;
  SaltaBlancos(d, pos);
  std::size_t n = 0;
  for (; pos < d.size() && !EsBlanco(d[pos]); ++pos) {
    if (n + 1 >= sizeof c.etiqueta) return false;
    c.etiqueta[n++] = static_cast<char>(d[pos]);
  }
  c.etiqueta[n] = 0;
  c.version =
      n > PosicionLetraVersion ? static_cast<unsigned char>(c.etiqueta[PosicionLetraVersion]) : 0;
  return n > 0;
}

}  // namespace

bool LeeEtiqueta(const std::vector<uint8_t>& datos, CabeceraLeida& c) {
  std::size_t pos = 0;
  return LeeEtiquetaHasta(datos, c, pos);
}

bool LeeCabecera(const std::vector<uint8_t>& datos, int numEnteros, CabeceraLeida& c) {
  std::size_t pos = 0;
  if (!LeeEtiquetaHasta(datos, c, pos)) return false;
  c.enteros.assign(static_cast<std::size_t>(numEnteros), 0);
  for (int32_t& v : c.enteros)
    if (!LeeEntero(datos, pos, v)) return false;
  c.inicioBloques = pos + 1;  // the blank after the last integer
  return true;
}

bool EtiquetaCompatible(const CabeceraLeida& c) {
  const std::string_view etiqueta(c.etiqueta, std::strlen(c.etiqueta));
  return etiqueta.size() > PosicionLetraVersion &&
         plat::equalsNoCase1252(etiqueta.substr(0, 8), "VASTEL-V") && c.version >= '2';
}

void AvisoImposibleAbrir() {
  Aviso("SImposibleAbrir", "Imposible abrir archivo.");
}

void AvisoIncompatible() {
  Aviso("SArchivNoComp", "Archivo incompatible.");
}

void AvisoNoCabe() {
  Aviso("SArchivNoCabe", "Este archivo no cabe en la memoria.");
}

void AvisoTrabajando(const std::string& ruta) {
  EntornoPreparacion().TextoEstado(Texto("STrabajando", " - Trabajando . . .") + ": " + ruta);
  EntornoPreparacion().CursorEspera(true);
}

std::string CarpetaDeRuta() {
  const std::string_view ruta = plat::fieldView(RutaDatos);
  const std::size_t sep = ruta.find_last_of("/\\");
  if (sep == std::string_view::npos) return {};
  std::string carpeta(ruta.substr(0, sep == 0 ? 1 : sep));
  if (carpeta.size() >= sizeof CarpetaDatos) return {};
  return carpeta;
}

std::string TextoRegistroDanado(const RegistroDanado& dano) {
  // Each table by the name its tab and lists give it.
  std::string tabla;
  switch (dano.tabla) {
    case TablaDatos::NomAsigs:
      tabla = Texto("SDanoTablaNomAsigs", "los nombres de asignaturas");
      break;
    case TablaDatos::Grupos:
      tabla = Texto("SDanoTablaGrupos", "los grupos");
      break;
    case TablaDatos::Profesores:
      tabla = Texto("SDanoTablaProfesores", "los profesores");
      break;
    case TablaDatos::Aulas:
      tabla = Texto("SDanoTablaAulas", "las aulas");
      break;
    case TablaDatos::Lineas:
      tabla = Texto("SDanoTablaLineas", "las asignaturas");
      break;
    case TablaDatos::AsigProfs:
      tabla = Texto("SDanoTablaAsigProfs", "las asignaturas de profesores");
      break;
    case TablaDatos::AsigDeparts:
      tabla = Texto("SDanoTablaAsigDeparts", "el plan de los departamentos");
      break;
  }
  const std::string formato =
      Texto("SRegistroDanado",
            "Archivo da\xF1" "ado: el registro %d de %s no lleva su propio n\xFAmero. No se "
            "abre para no perder ni cambiar datos.");
  char texto[TamBufMensaje] = {};
  FormateaMensaje(texto, sizeof texto, formato.c_str(), dano.registro + 1, tabla.c_str());
  return std::string(plat::fieldView(texto));
}

void AvisoRegistroDanado(const RegistroDanado& dano, const std::string& extra) {
  plat::showMessage(TextoRegistroDanado(dano) + extra, plat::fieldView(TituloAtencion),
                    plat::MsgIcon::Stop);
}

int RechazaVeredicto(Veredicto veredicto, const RegistroDanado* dano) {
  if (veredicto == Veredicto::NoCabe)
    AvisoNoCabe();
  else if (veredicto == Veredicto::Danado && dano)
    AvisoRegistroDanado(*dano);
  else
    AvisoIncompatible();
  return RechazaDatos();
}

int RechazaDatos() {
  IniciaModelo();
  IniciaSesiones(1);
  DatosCargados = false;
  SolucionEnMemoria = false;
  DatosModificados = false;
  SolucionModificada = false;
  SolucionAlDia = 0;
  ClavesPendientes = true;

  // The anonymous name in the same folder: a later save asks for a name instead of
  // writing over the file that was refused.
  const std::string_view ruta = plat::fieldView(RutaDatos);
  const std::size_t sep = ruta.find_last_of("/\\");
  std::string anonima =
      (sep == std::string_view::npos ? std::string() : std::string(ruta.substr(0, sep + 1))) +
      kNombreAnonimo;
  if (anonima.size() >= sizeof RutaDatos) anonima = kNombreAnonimo;
  plat::setField(RutaDatos, anonima);
  plat::setField(NombreDatos, "anonimo");
  plat::setField(CabeceraDatos, EtiquetaDatos);

  AvisosDatos().Medidor(0);
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
  AvisosDatos().PoneTitulo();
  return 0;
}

void TerminaLectura(bool conSolucion) {
  DatosCargados = true;
  SolucionEnMemoria = conSolucion;
  SolucionModificada = false;
  SolucionAlDia = 0;
  DatosModificados = false;
  ClavesPendientes = true;
  AvisosDatos().PoneTitulo();
  plat::setField(CarpetaDatos, CarpetaDeRuta());
  AvisosDatos().Medidor(0);
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
  AvisosDatos().MarcaReorganizacion(ReorganizacionAuto);
}

void RehaceTablaBandas() {
  for (int k = 1; k < 11; ++k) TablaBandas[k] = -1;
  TablaBandas[0] = 1;
  TablaBandas[1] = 0;
  for (int k = 1; k <= 6; ++k) {
    const int32_t c = Cortes[k - 1];
    if (c <= 0) continue;
    ++TablaBandas[0];
    TablaBandas[1 + k] = 2 * c;
    TablaBandas[2 + k] = 2 * NumHoras;
  }
}

std::vector<std::string> DepartamentosProfesores() {
  std::vector<std::string> departamentos;
  const int32_t n = NumEntidades(Profesores);
  for (int32_t i = 0; i < n; ++i) {
    TEntidad& p = Profesores[i];
    if (p.id == Ninguno) continue;
    std::string_view t = plat::fieldView(p.TEXTO);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) {
      plat::setField(p.TEXTO, "-");
      t = "-";
    }
    departamentos.emplace_back(t);
  }
  return departamentos;
}

void AnadeDepartamentos(const std::vector<std::string>& departamentos, bool unoSiVacia) {
  if (!DataMod) return;
  plat::Cursor& tabla = DataMod->TablaDepart;
  const bool abierta = tabla.isOpen();
  if (!abierta && !tabla.open()) return;
  ++DataMod->CargaMasiva;
  auto anade = [&tabla](const std::string& dep) {
    if (tabla.findKey({plat::Value(dep)})) return;
    if (tabla.append() && tabla.field("DEP").setString(dep)) tabla.post();
  };
  for (const std::string& dep : departamentos) anade(dep);
  if (unoSiVacia && tabla.tableRecordCount() == 0) anade("-");
  --DataMod->CargaMasiva;
  if (!abierta) tabla.close();
}

}  // namespace archivo_datos
