// What the readers of the data file share: the header, the checks of values read from
// a file, the messages, the departments table, and the states after a failed and after
// a successful read. Used by ArchivoDatos.cpp and the readers LectorDatos*.cpp only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "model/Modelo.h"

namespace archivo_datos {

// The header as read: the tag, the integers, and where the blocks begin (after the one
// byte that follows the last integer).
struct CabeceraLeida {
  char etiqueta[TamCabeceraDatos] = {};
  unsigned char version = 0;  // the ninth character of the tag, 0 when it has none
  std::vector<int32_t> enteros;
  std::size_t inicioBloques = 0;
};

// The tag: the first whitespace-delimited token. False when there is none or when it
// does not fit the tag buffer.
bool LeeEtiqueta(const std::vector<uint8_t>& datos, CabeceraLeida& c);
// The tag and numEnteros decimal integers after it. False when the tag fails or an
// integer is missing or does not fit 32 bits.
bool LeeCabecera(const std::vector<uint8_t>& datos, int numEnteros, CabeceraLeida& c);
// "VASTEL-V" in any case and a version letter of '2' or above.
bool EtiquetaCompatible(const CabeceraLeida& c);

// Values read from a file, checked before they index anything.
// A reference into a table of the given capacity: kept when it is a record of the table
// or one of the sentinels Ninguno and Indeterminado; anything else becomes Ninguno.
inline int32_t IndiceLeido(int32_t v, int32_t capacidad) {
  return v == Ninguno || v == Indeterminado || EnRango(v, capacidad) ? v : Ninguno;
}
// A record's own id: its place in the table or Ninguno.
inline int32_t IdLeido(int32_t v, int32_t capacidad) {
  return v == Ninguno || EnRango(v, capacidad) ? v : Ninguno;
}
// A connection number (a record of the 1,000 connections) or Ninguno.
inline int16_t ConexionLeida(int16_t v) {
  return v == Ninguno || EnRango(v, MaxEntradasConexion) ? v : static_cast<int16_t>(Ninguno);
}

// The messages of a refused file, under TituloAtencion with the stop icon.
void AvisoImposibleAbrir();
void AvisoIncompatible();
void AvisoNoCabe();
// The status line " - Trabajando . . .: <path>" and the hourglass.
void AvisoTrabajando(const std::string& ruta);

// After a failed read: the model emptied, nothing loaded or modified, RutaDatos named
// anonimo.dat in its folder, the tag buffer back to EtiquetaDatos. Returns 0.
int RechazaDatos();
// After a successful read: the flags of a freshly read data set (pieces in memory or
// not), CarpetaDatos, the caption and the main window's feedback.
void TerminaLectura(bool conSolucion);

// TablaBandas from Cortes and NumHoras.
void RehaceTablaBandas();

// The departments of the teachers in use: each DEPART without surrounding blanks, "-"
// (also in the teacher) when empty. The model part of the departments step.
std::vector<std::string> DepartamentosProfesores();
// The table part: appends to the departments table of the data module each department
// it lacks, and with unoSiVacia a row "-" when it is still empty. Nothing without a
// data module.
void AnadeDepartamentos(const std::vector<std::string>& departamentos, bool unoSiVacia);

// The free-text list (textocel.dbf) is the open school's: the lines offered by the session
// editor and panel. LineasListaTextos reads its lines, in its order; RehaceListaTextos,
// after the working tables were made anew for the same school, puts back those lines and
// every line of the texts placed in its cells, each once. Nothing without a data module.
std::vector<std::string> LineasListaTextos();
void RehaceListaTextos(const std::vector<std::string>& lineas);

// The folder part of RutaDatos without its final separator ("" when none or too long
// for CarpetaDatos).
std::string CarpetaDeRuta();

// The check a file of version 'H' or later passes before anything reaches the model:
// the header, its values against the capacities and the week, the grid counts against
// their limits, the size of every block against the file, and the id of every record of
// the tables against its place.
enum class Veredicto { Bien, Incompatible, NoCabe, Danado };

// The tables whose records carry their own place as their id.
enum class TablaDatos { NomAsigs, Grupos, Profesores, Aulas, Lineas, AsigProfs, AsigDeparts };
// A damaged record: its table, its place and the id it carries, which is neither that
// place nor Ninguno. Read as it stands, such a record would be neither in use (its id is
// not its place) nor free while pieces still name it, and a save would bring it back.
struct RegistroDanado {
  TablaDatos tabla = TablaDatos::NomAsigs;
  int32_t registro = -1;
  int32_t id = 0;
};

// With dano, a Danado verdict says which record is at fault.
Veredicto ExaminaImagenActual(std::vector<uint8_t> datos, RegistroDanado* dano = nullptr);
// The same check for a file of versions '2' to 'G' (whose records carry no id).
Veredicto ExaminaImagenAntigua(const std::vector<uint8_t>& datos);
// The message of a damaged record, naming its table and its place (counted from 1).
std::string TextoRegistroDanado(const RegistroDanado& dano);
// That message shown with the stop icon, extra (the file's name) after it.
void AvisoRegistroDanado(const RegistroDanado& dano, const std::string& extra = {});
// A file that failed the check: its message, then RechazaDatos.
int RechazaVeredicto(Veredicto veredicto, const RegistroDanado* dano = nullptr);

// The readers by version family. The file is already in memory; the model has been
// emptied by LeeDatos. Each returns what LeeDatos returns.
int LeeImagenActual(std::vector<uint8_t> datos);
int LeeDatosAntiguos(std::vector<uint8_t> datos);

}  // namespace archivo_datos
