// Settings files: the program-wide one (TAVIMERO.CFG in the program folder, mode 1,
// 14,258 bytes, with the recent files) and one beside each data file (<name>.CFG,
// mode 2, 12,698 bytes). Both hold the six cell layouts with their fonts, the backup
// name and interval, the general parameters, the data folder, the printed titles, the
// language and template names, the day names, the hour table, the grid font, the
// automatic reorganisation flag, panel and splitter sizes, the generation weights and
// the synchronisation flag. Read field by field with checks; written atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/ConfigCelda.h"

inline constexpr int ModoConfigPrograma = 1;
inline constexpr int ModoConfigDatos = 2;
// The most hours a day the general parameters take (the day's hours, cuts and a teacher's
// daily limits); a teacher's own limits keep within it.
inline constexpr int32_t kMaxHorasDia = 20;

inline constexpr std::size_t TamArchivoConfigDatos = 12698;
inline constexpr std::size_t TamArchivoConfigPrograma = 14258;
// A file shorter than this is not a settings file: it is deleted when read.
inline constexpr std::size_t TamMinimoArchivoConfig = 12000;

inline constexpr char EtiquetaConfig[] = "VASTEL-VM.00E";
inline constexpr std::size_t LongEtiquetaComparada = 9;  // "VASTEL-VM"

inline constexpr int NumArchivosRecientes = 6;  // entries 0..4 shown, entry 4 the newest
inline constexpr int TamRutaArchivo = 260;
inline constexpr int NumFilasHora = 40;

// One half-hour row of the day. The file stores the start and the duration as a length
// byte and ten characters; in memory they are plain terminated texts.
struct TFilaHora {
  char Numero[4] = {};     // hour number text ("1", "1\xBD")
  char Texto[21] = {};     // row label
  char Inicio[11] = {};    // start time ("01:00")
  char Duracion[11] = {};  // minutes ("60")
};

// ---------------------------------------------------------------------------------
// Settings kept in the files (defaults as LeeConfig sets them)

extern char NombreRespaldo[256];  // "RESPALDO": the timed backup <name>.DAT
extern double IntervaloRespaldo;  // minutes, 10.0; read within 1 .. 100,000
extern char CarpetaDatos[81];     // folder of the current data file, no final separator
extern char TituloHorario[21];    // "HORARIO"
extern char TituloProfesor[21];   // "PROFESOR"
extern char TituloGrupo[21];      // "GRUPO"
extern char TituloAula[21];       // "AULA"
extern char NombreIdioma[41];     // "Castellano": the language file <name>.IDI
extern char NombrePlantilla[41];  // the current template folder, empty at first
extern char NombresDias[7][21];   // Monday first
extern TFilaHora TablaHoras[NumFilasHora];
extern TFuente FuenteRejilla;          // font of the data and solution grids
extern int32_t AnchoPanelInfo;         // main window width - 700
extern int32_t AlturaPanelSol;         // screen height / 2
extern int32_t PosicionSplitNomAsgPl;  // 450
extern int32_t PosicionSplitCursosPl;  // 540
extern bool SincroActiva;
extern char ArchivosRecientes[NumArchivosRecientes][TamRutaArchivo];

// The generation weights of the weight set in use (0 to 100; defaults 50, 20, 10, 5,
// 50). They belong to the generator and are kept here until the model defines them.
extern int32_t PesoHuecos;
extern int32_t PesoProhib;
extern int32_t PesoPrefer;
extern int32_t PesoPonder;
extern int32_t PesoAlter;

// The sizes of the main window the panel defaults and checks are taken from.
struct TMedidasVentana {
  int32_t Ancho = 1024;
  int32_t Alto = 768;
  int32_t AltoPantalla = 768;
};

enum TResultadoConfig {
  ConfigLeida = 1,   // the whole file was read
  ConfigIncompleta,  // read, but the file ended early: the later settings kept their defaults
  ConfigAusente,     // no file, or it could not be opened
  ConfigRechazada,   // shorter than 12,000 bytes or a wrong tag: kept aside; the defaults for
                     // the program's file, the settings in use for a data set's
};

// Whether the shell applies what was read (panel sizes, synchronisation marks).
inline bool ConfigFueLeida(TResultadoConfig r) {
  return r == ConfigLeida || r == ConfigIncompleta;
}

// The file of each mode: mode 1 TAVIMERO.CFG in the program folder, mode 2 the data
// file's folder and name (RutaDatos) with the extension CFG (refreshing NombreDatos).
// An existing file is found without regard to case. Empty for mode 2 without a data
// file, and for any other mode.
std::filesystem::path RutaArchivoConfig(int modo);

// Mode 2 returns with every setting as it was when the file is missing or cannot be
// opened. Otherwise the defaults are set (mode 1 also: NombreIdioma, CarpetaDatos and the
// recent files) and the file is read over them, field by field: a value out of range,
// and a backup, language or template name that is not a bare file name, keeps its
// default. A file too short or with a wrong tag leaves the defaults (mode 2 keeps the cell
// layouts in use, as without a file): it is renamed aside ("<name>.danado") and a message
// says so. After a read the panel sizes are checked
// against the window (not above 0 or not below its size: the default).
TResultadoConfig LeeConfig(int modo, const TMedidasVentana& ventana = {});

// After a data file was read or a new school made (NumHoras is the school's), the cell
// layouts in use, laid
// out for a day of horasDeLasCeldas hours (the school's settings file's day, or the day
// of the school before when the layouts were kept), fit the school's day: a layout that
// ran to the last hour of its day runs to the school's last hour, any other keeps its
// range clipped to the school's day.
void AjustaConfigCeldasDeDatos(int horasDeLasCeldas);

// Writes the file of the mode through a temporary file that replaces the old one only
// when every byte was written. 1, or 0 (the old file untouched) when it could not be
// written or the mode has no file.
int EscribeConfig(int modo);

// The settings as the file of the mode holds them (14,258 or 12,698 bytes).
std::vector<uint8_t> ImagenConfig(int modo);

// Records RutaDatos as the newest recent file, sets CarpetaDatos to its folder and
// writes the program-wide settings file (the result of that write). The Historia menus
// show ElementosHistoria.
int ActualizaHistoria();
// The recent files the Historia menus show, newest first (at most five).
std::vector<std::string> ElementosHistoria();

// The size of a file in bytes, 0 when it cannot be opened.
int LongitudArchivo(const std::filesystem::path& ruta);
