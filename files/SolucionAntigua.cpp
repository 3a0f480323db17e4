// Old solution files (before version 'H' the data file held no pieces) and their
// companion files of free texts. Both files are checked whole before anything changes:
// the header, the count of pieces against the table and the size of every record
// against the file; then the pieces are read in the layout of the version letter, their
// references looked up among the data already read, and the placed ones entered in the
// occupancy tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/ArchivosAntiguos.h"
#include "files/PiezasLeidas.h"
#include "files/RutaDatos.h"
#include "model/AsignaClav.h"
#include "model/Entorno.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

using archivo_datos::Veredicto;

// Offsets of the fields of a stored piece by version; -1 where not stored.
struct CamposPieza {
  // Byte offsets from the start of a stored piece record; tam is the record size, used as the
  // stride between records.
  int profElegido, aula, aulaElegida, grupoReasig, profReasig, aulaReasig, siguiente, indicadores,
      posicion, longitud, nalum, tipo, ncon, despl, numPieza, numPiezas, numBloque, letra, nivelcon,
      ncflex, partida, fila, columna, tam;
};

// Versions '4' to 'G' inclusive carry pieces. Any other version gives size 0 and fails
// LeeCabeceraCorta.
bool ConSoluciones(unsigned char v) {
  return v >= '4' && v <= 'G';
}

// Layouts by version: up to '8', '9', 'A', 'B' to 'C', 'D', and one layout for every later
// version.
CamposPieza CamposDe(unsigned char v) {
  if (v <= '8')
    return {-1, 15, 20, -1, -1, -1, 25, 27, 28, 29, 30, 32,
            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 33};
  if (v == '9')
    return {-1, 15, 20, -1, -1, -1, 25, 27, 28, 30, 31, 33,
            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 34};
  if (v == 'A')
    return {15, 20, 25, -1, -1, -1, 30, 32, 33, 35, 36, 38,
            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 39};
  if (v <= 'C')
    return {15, 20, 25, -1, -1, -1, 30, 33, 34, 36, 37, 39,
            40, -1, 42, -1, 44, -1, -1, -1, -1, -1, -1, 48};
  if (v == 'D')
    return {15, 20, 25, 30, 35, 40, 46, 49, 50, 52, 53, 56,
            58, -1, 60, -1, 62, 65, 66, -1, -1, -1, -1, 68};
  return {15, 20, 25, 30, 35, 40, 46, 48, 50, 52, 54, 56,
          58, 60, 62, 64, 66, -1, 70, 72, 74, 75, 76, 78};
}

int16_t Le16(const unsigned char* p) {
  // Little-endian and signed: the bytes 0xFE 0xFF give −2.
  return static_cast<int16_t>(p[0] | (p[1] << 8));
}

// A code of 5 bytes, terminated, OEM-converted before 'B', without trailing blanks.
std::string Codigo(const unsigned char* p, unsigned char v) {
  char c[6] = {};
  std::memcpy(c, p, 5);
  c[4] = 0;  // as the records' 5-byte fields hold
  std::string t(plat::fieldView(c));
  if (v < 'B') t = plat::cp850ToCp1252(t);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// An empty code gives Ninguno without searching; a found index still passes through IndiceLeido
// against the table's maximum.
int32_t Busca(const TEntidad* tabla, const std::string& codigo) {
  if (codigo.empty()) return Ninguno;
  return archivo_datos::IndiceLeido(BuscaEntidad(tabla, codigo.c_str(), -1), MaxEntidades(tabla));
}

int16_t NumeroConexion(int v) {
  // A value EsNumeroConexion rejects becomes Ninguno.
  return EsNumeroConexion(v) ? static_cast<int16_t>(v) : static_cast<int16_t>(Ninguno);
}

// The layout of a companion record by version: position width, code offset, size.
struct CamposTexto {
  // anchoPosicion is 1 or 2 bytes. codigos is where three 5-byte codes start (teacher, group,
  // room). lineas is where five 26-byte line fields start. tam is the record stride.
  int anchoPosicion, codigos, lineas, tam;
};
CamposTexto CamposTextoDe(unsigned char v) {
  // Version '9' falls to the last case, with a two-byte position.
  if (v <= '8') return {1, 1, 16, 146};
  if (v == 'A') return {1, 2, 17, 147};
  return {2, 2, 17, 148};
}

// A header of a tag and one integer; the records begin after the blank that follows it.
bool LeeCabeceraCorta(const std::vector<uint8_t>& datos, archivo_datos::CabeceraLeida& c) {
  // One integer is read after the tag: the last piece or the text count. The tag must be
  // compatible and the version within ConSoluciones.
  return archivo_datos::LeeCabecera(datos, 1, c) && archivo_datos::EtiquetaCompatible(c) &&
         ConSoluciones(c.version);
}

bool CargaRuta(const std::string& ruta, std::vector<uint8_t>& datos) {
  // An empty path fails without touching the disk.
  return !ruta.empty() && plat::readWholeFile(plat::pathFrom1252(ruta), datos);
}

std::string NombreSinCarpeta(std::string_view ruta) {
  // Both slash and backslash count as separators; without either, the whole path is the name.
  const std::size_t sep = ruta.find_last_of("/\\");
  return std::string(sep == std::string_view::npos ? ruta : ruta.substr(sep + 1));
}

}  // namespace

int TamSesionAntigua(unsigned char version) {
  // 0 for versions without pieces, so a caller multiplying by it reads nothing.
  return ConSoluciones(version) ? CamposDe(version).tam : 0;
}

void LeeSesionAntigua(TSesion& s, const unsigned char* r, unsigned char v) {
  const CamposPieza k = CamposDe(v);
  // The piece is cleared and its references set to Ninguno, with NumPieza 0 and NumPiezas 1.
  // Fields a version does not store keep these values.
  s = TSesion{};
  s.Linea = s.NomAsig = s.Grupo = s.Profesor = s.ProfesorElegido = s.ProfesorGuardado = Ninguno;
  s.Aula = s.AulaElegida = s.AulaGuardada = Ninguno;
  s.GrupoReasignado = s.ProfesorReasignado = s.AulaReasignada = s.FilaBolsa = Ninguno;
  s.NCON = s.NCONFLEX = s.NIVELCON = s.NumBloque = static_cast<int16_t>(Ninguno);
  s.NumPieza = 0;
  s.NumPiezas = 1;

  const std::string asig = Codigo(r + 0, v), grup = Codigo(r + 5, v), prof = Codigo(r + 10, v);
  s.Siguiente = Le16(r + k.siguiente);
  s.Indicadores = r[k.indicadores] & archivo_datos::IndicadoresGuardados;
  // Up to '8', position and length are single bytes counting whole hours, doubled into slots.
  // Example: byte 3 gives slot 6, and length 1 gives 2. Byte 255 means unplaced.
  if (v <= '8') {
    s.Posicion = r[k.posicion] == 255 ? -1 : r[k.posicion] * 2;
    s.Longitud = static_cast<int8_t>(r[k.longitud] * 2);
  } else {
    s.Posicion = Le16(r + k.posicion);
    s.Longitud = static_cast<int8_t>(r[k.longitud]);
  }
  s.NALUM = Le16(r + k.nalum);
  s.TIPO = static_cast<char>(r[k.tipo]);
  // Stays Ninguno when the version stores no connection; NumeroConexion then turns it into Ninguno
  // as int16.
  int ncon = Ninguno;
  if (k.ncon >= 0) ncon = Le16(r + k.ncon);
  if (k.despl >= 0) s.DesplBloque = Le16(r + k.despl);
  if (k.numPieza >= 0) s.NumPieza = Le16(r + k.numPieza);
  if (k.numPiezas >= 0) s.NumPiezas = Le16(r + k.numPiezas);
  if (k.numBloque >= 0) s.NumBloque = Le16(r + k.numBloque);
  if (k.nivelcon >= 0) s.NIVELCON = Le16(r + k.nivelcon);
  if (k.ncflex >= 0) s.NCONFLEX = NumeroConexion(Le16(r + k.ncflex));
  if (k.partida >= 0) s.Partida = r[k.partida];
  if (k.fila >= 0) s.Fila = r[k.fila];
  if (k.columna >= 0) s.Columna = r[k.columna];
  s.NCON = NumeroConexion(ncon);

  // From 'B' the line is looked up with its connection number; earlier versions match on the three
  // codes only. Either result is bounded by IndiceLeido.
  s.Linea = v >= 'B' ? BuscaLineaConex(asig.c_str(), grup.c_str(), prof.c_str(), s.NCON)
                     : BuscaLinea(asig.c_str(), grup.c_str(), prof.c_str());
  s.Linea = archivo_datos::IndiceLeido(s.Linea, MaxLineasAsig);
  s.NomAsig = archivo_datos::IndiceLeido(BuscaNomAsig(asig.c_str(), -1), MaxNomAsigs);
  s.Grupo = Busca(Grupos, grup);
  s.Profesor = Busca(Profesores, prof);
  s.Aula = Busca(Aulas, Codigo(r + k.aula, v));
  s.AulaElegida = s.AulaGuardada = Busca(Aulas, Codigo(r + k.aulaElegida, v));
  if (k.profElegido >= 0)
    s.ProfesorElegido = s.ProfesorGuardado = Busca(Profesores, Codigo(r + k.profElegido, v));
  if (k.grupoReasig >= 0) {
    s.GrupoReasignado = Busca(Grupos, Codigo(r + k.grupoReasig, v));
    s.ProfesorReasignado = Busca(Profesores, Codigo(r + k.profReasig, v));
    s.AulaReasignada = Busca(Aulas, Codigo(r + k.aulaReasig, v));
  }

  // Before 'B' no connection is stored, so NCON comes from the line found, or is Ninguno without
  // one.
  if (v < 'B') {
    const TLineaAsig* l = EsIndiceValido(s.Linea, MaxLineasAsig) ? LineaAsig(s.Linea) : nullptr;
    s.NCON = l ? NumeroConexion(l->NCON) : static_cast<int16_t>(Ninguno);
  }
  // In version 'D', the letter 'F' marks a flexible connection: the number moves from NCON to
  // NCONFLEX.
  if (v == 'D' && r[k.letra] == 'F') {
    s.NCONFLEX = s.NCON;
    s.NCON = static_cast<int16_t>(Ninguno);
  }
}

std::string FiltroSolucionAntigua() {
  const std::string nombre(plat::fieldView(NombreDatos));
  return archivo_datos::TextoAviso("SArchiSoluc", "Archivos de soluciones de Vastel") + " (" +
         nombre +
         ".R?"
         "?)|" +
         nombre +
         ".R?"
         "?";
}

int CompruebaRutaSolucion(const std::string& ruta) {
  // Upper-cased first, so the extension test below sees 'R' in either case.
  const std::string archivo = plat::toUpper1252(NombreSinCarpeta(ruta));
  const std::size_t punto = archivo.find_last_of('.');
  const std::string nombre = archivo.substr(0, punto);
  const std::string extension = punto == std::string::npos ? "" : archivo.substr(punto + 1);
  // The part before the last dot must equal NombreDatos, ignoring case. Example with NombreDatos
  // "cole": "C:\x\COLE.R05" passes, and "COLE.TXT" then fails the 'R' test with SPriLetraR.
  if (!plat::equalsNoCase1252(nombre, plat::fieldView(NombreDatos))) {
    archivo_datos::AvisoParada(
        "SIgualNombre",
        "El nombre del fichero 'soluci\xF3n', debe ser el mismo que el del fichero 'datos'.");
    return 0;
  }
  if (extension.empty() || extension[0] != 'R') {
    archivo_datos::AvisoParada("SPriLetraR", "La primera letra de la extensi\xF3n debe ser 'R'");
    return 0;
  }
  return 1;
}

std::string RutaTextosSolucion(const std::string& ruta) {
  const std::size_t sep = ruta.find_last_of("/\\");
  const std::size_t punto = ruta.find_last_of('.');
  // Empty when the name part has no dot or the extension is empty; a dot inside a folder name does
  // not count.
  if (punto == std::string::npos || (sep != std::string::npos && punto < sep) ||
      punto + 1 >= ruta.size())
    return {};
  std::string companero = ruta;
  const char primera =
      static_cast<char>(plat::toUpper1252(static_cast<unsigned char>(ruta[punto + 1])));
  // An extension starting with 'S' gets 'L', any other gets 'T'. Example: "cole.R05" gives
  // "cole.T05", and "cole.S01" gives "cole.L01".
  companero[punto + 1] = primera == 'S' ? 'L' : 'T';
  return companero;
}

int LeeSolucion(const std::string& ruta) {
  using namespace archivo_datos;
  std::vector<uint8_t> datos;
  if (!CargaRuta(ruta, datos)) {
    AvisoImposibleAbrir();
    return 0;
  }

  // The solution file: the tag, the last piece, the pieces and the solution comment.
  CabeceraLeida cab;
  if (!LeeCabeceraCorta(datos, cab)) {
    AvisoIncompatible();
    return 0;
  }
  const int32_t ultima = cab.enteros[0];
  // ultima −1 means a solution with no pieces; anything beyond the piece table gives AvisoNoCabe.
  if (ultima < -1 || ultima >= MaxSesiones) {
    AvisoNoCabe();
    return 0;
  }
  const unsigned char v = cab.version;
  const std::size_t tam = static_cast<std::size_t>(TamSesionAntigua(v));
  const std::size_t piezas = static_cast<std::size_t>(ultima + 1);
  // Header, then ultima + 1 records, then the comment. Example: version 'E' (tam 78) with ultima 9
  // needs 780 bytes of pieces plus TamComentarioGeneral after inicioBloques.
  if (datos.size() < cab.inicioBloques + piezas * tam + TamComentarioGeneral) {
    AvisoIncompatible();
    return 0;
  }

  // The companion of free texts, when there is one, is checked as well before anything
  // changes.
  const std::string rutaTextos = RutaTextosSolucion(ruta);
  std::vector<uint8_t> textos;
  CabeceraLeida cabTextos;
  int32_t numTextos = 0;
  // Without a companion the solution is read alone. A companion that exists but cannot be read or
  // fails its checks stops the whole load.
  const bool conTextos =
      !rutaTextos.empty() && std::filesystem::exists(plat::pathFrom1252(rutaTextos));
  if (conTextos) {
    if (!CargaRuta(rutaTextos, textos)) {
      AvisoImposibleAbrir();
      return 0;
    }
    if (!LeeCabeceraCorta(textos, cabTextos)) {
      AvisoIncompatible();
      return 0;
    }
    // The count is clamped to 0..MaxTextosLibres, and the size check is made for the clamped
    // count.
    numTextos = std::clamp(cabTextos.enteros[0], 0, MaxTextosLibres);
    const std::size_t tamTexto = static_cast<std::size_t>(CamposTextoDe(cabTextos.version).tam);
    if (textos.size() < cabTextos.inicioBloques + static_cast<std::size_t>(numTextos) * tamTexto) {
      AvisoIncompatible();
      return 0;
    }
  }

  // Both files fit: the solution is read from here on.
  IniciaSesiones(1);
  AsignaClav();
  AvisoTrabajando(ruta);
  UltimaSesion = ultima;
  const uint8_t* p = datos.data() + cab.inicioBloques;
  for (int32_t i = 0; i <= ultima; ++i, p += tam) {
    TSesion& s = Sesiones[i];
    LeeSesionAntigua(s, p, v);
    // A link outside 0..ultima becomes a ring of one, which CierraAnillosLeidos requires before it
    // runs.
    if (!EnRango(s.Siguiente, ultima + 1)) s.Siguiente = i;
    // Any piece one slot long switches half hours on.
    if (s.Longitud == 1) UsarMediasHoras = 1;
  }
  // Rings are closed before placing, since a conflict during placing removes a whole ring.
  CierraAnillosLeidos();
  ColocaPiezasLeidas();
  // After the loop, p points just past the last piece, where the comment starts; at most
  // TamComentarioGeneral − 1 characters are taken.
  plat::setField(ComentarioSolucion,
                 plat::fieldView(reinterpret_cast<const char*>(p), TamComentarioGeneral - 1));
  if (v < 'B')
    plat::setField(ComentarioSolucion, plat::cp850ToCp1252(plat::fieldView(ComentarioSolucion)));
  // Takes the solution's tag; a companion file, when read, overwrites it with its own tag.
  plat::setField(CabeceraDatos, plat::fieldView(cab.etiqueta));

  if (conTextos) {
    const unsigned char vt = cabTextos.version;
    const CamposTexto k = CamposTextoDe(vt);
    const int semana = SlotsSemana();
    const uint8_t* t = textos.data() + cabTextos.inicioBloques;
    for (int32_t n = 0; n < numTextos; ++n, t += k.tam) {
      TTextoLibre& x = TextosLibres[n];
      x = TTextoLibre{};
      // A one-byte 255 means unplaced. Any position outside the week is also stored as −1.
      const int posicion = k.anchoPosicion == 1 ? (t[0] == 255 ? -1 : t[0]) : Le16(t);
      x.Posicion = static_cast<int16_t>(EnRango(posicion, semana) ? posicion : -1);
      x.Profesor = Busca(Profesores, Codigo(t + k.codigos, vt));
      x.Grupo = Busca(Grupos, Codigo(t + k.codigos + 5, vt));
      x.Aula = Busca(Aulas, Codigo(t + k.codigos + 10, vt));
      // Five lines of 25 characters at a 26-byte stride, OEM-converted before 'B'.
      for (int linea = 0; linea < 5; ++linea) {
        const std::string_view texto(
            plat::fieldView(reinterpret_cast<const char*>(t + k.lineas + 26 * linea), 25));
        plat::setField(x.Lineas[linea], vt < 'B' ? plat::cp850ToCp1252(texto) : std::string(texto));
      }
    }
    // Entries beyond numTextos are not cleared; the count alone hides them.
    NumTextosLibres = numTextos;
    plat::setField(CabeceraDatos, plat::fieldView(cabTextos.etiqueta));
    AnadeTextosCelda();
  }

  // The solution counts as loaded and unmodified; SolucionAlDia 0 and ClavesPendientes mark what
  // the rest of the program still has to redo.
  SolucionEnMemoria = true;
  SolucionAlDia = 0;
  SolucionModificada = false;
  ClavesPendientes = true;
  AvisosDatos().PoneTitulo();
  AvisosDatos().Medidor(0);
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
  return 1;
}
