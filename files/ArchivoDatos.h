// The data file (*.DAT): a whole school and its solution in one file. A short text
// header (the tag, whose ninth character is the version letter, and 30 integers) is
// followed by the model's tables record by record, each field at its place in the
// record. The writer always writes version 'M'; the reader takes versions 'H' to 'M'
// (LectorDatosActuales.cpp) and hands older letters to the reader of old versions
// (LectorDatosAntiguos.cpp). Snapshots and the automatic backup use the same writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The tag the writer puts at the start of every data file.
inline constexpr char EtiquetaDatos[] = "VASTEL-VM.00E";
// The tag buffer: a first token that does not fit it is refused as incompatible.
inline constexpr int TamCabeceraDatos = 32;
inline constexpr int PosicionLetraVersion = 8;

// The tag of the data in memory: the last data file read, or EtiquetaDatos for a new
// data set and after a failed read. Its ninth character is the version letter.
extern char CabeceraDatos[TamCabeceraDatos];
// That letter (0 when the tag is shorter).
char LetraVersionDatos();

// What the main window shows while a data file is read or written besides the status
// line and the hourglass (model/Entorno.h): the progress meter, the caption and the check
// of the menu item MReorganizarAutomat. The main window installs its own; without one
// nothing is shown.
class TAvisosDatos {
 public:
  virtual ~TAvisosDatos() = default;
  virtual void Medidor(int /*porcentaje*/) {}
  virtual void PoneTitulo() {}
  virtual void MarcaReorganizacion(bool /*activa*/) {}
};
void PonAvisosDatos(TAvisosDatos* avisos);  // null: nothing shown
TAvisosDatos& AvisosDatos();

// Run at the start of every EscribeDatos, before anything is written: the windows put
// edits they still hold into the model (respaldo: a timed backup, which must not take
// away an edit the user is still typing). Empty: nothing to do.
void PonAntesDeEscribirDatos(std::function<void(bool respaldo)> antes);
bool AntesDeEscribirDatosInstalado();

// Writes the whole model and solution to ruta, or to RutaDatos when ruta is null.
// A file named anonimo.dat asks first (SGuardaAnonimo; No writes nothing). The file is
// written through a temporary file that replaces the old one only when every byte was
// written. 1 when written: the modified flags are cleared (left as they were for the
// automatic backup, respaldo), the recent files and the settings file of the current
// data file are written. 0 when declined or not written (SImposibleAbrir): the old file,
// the flags and everything else stay as they were.
int EscribeDatos(const char* ruta = nullptr, bool respaldo = false);

// Makes ruta (when given) the current data file, empties the model and reads the file
// of whatever version into it. 1 when the model was filled. 0 after the message of the
// failure: the model is then empty and consistent, DatosCargados and SolucionEnMemoria
// are off, nothing is modified, RutaDatos names anonimo.dat in the same folder and the
// tag buffer holds EtiquetaDatos, so that no save or backup writes over the file.
// The recent-files list gets the file only when it was read and historia is set (a
// snapshot is not a data file of its own).
int LeeDatos(const char* ruta = nullptr, bool historia = true);

// A data file read whole and checked through by the reader of its version.
struct TArchivoDatos {
  std::string ruta;
  std::vector<uint8_t> datos;
};

// Reads ruta whole and checks it as its reader will (the header, every count against its
// capacity, the size of every block, the grids against the week), so that LeeDatos on the
// result fails only when memory runs out. False after the message, which names the file;
// nothing in memory changes either way, so a refused file leaves the open data, their
// windows and their flags as they were.
bool ExaminaArchivoDatos(const char* ruta, TArchivoDatos& archivo);

// LeeDatos on a file that ExaminaArchivoDatos passed: the bytes checked are the bytes read.
int LeeDatos(TArchivoDatos archivo, bool historia = true);

// Whether the last school read had a settings file of its own that was read; false when
// it kept the settings and cell layouts of the school open before.
bool ConfigPropiaLeida();

// The reader of versions 'H' to 'M' (LeeDatos calls it for those letters): as LeeDatos,
// on a model it empties itself.
int LeeDatosActuales(const char* ruta = nullptr);

// The bytes EscribeDatos writes for the model as it is, without touching it.
std::vector<uint8_t> ImagenDatos();
