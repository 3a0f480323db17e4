// Data sets of the program's earlier versions: data files of versions '2' to 'G' (read
// by LeeDatos through LectorDatosAntiguos.cpp) and the separate solution files that went
// with them, with their companion files of free texts (SolucionAntigua.cpp). Nothing
// writes these layouts: what is read is saved in the current format.
#pragma once

#include <string>

#include "model/Modelo.h"

// Converts in place, from the OEM code page (850) to Windows-1252, the texts of the used
// records of files older than 'B': subject names (ABREV, NOMBRE); groups (ABREV, TURNO,
// NIVEL, CURSO, GRUPO, PREF); teachers and rooms (ABREV, NOMBRE, PREF); subject lines
// (ASIG, GRUP, PROF, AULA0 to AULA4, PREF); ComentarioGeneral.
void ConvierteTextosOem();

// ---------------------------------------------------------------------------------
// Old solution files (a name like the data file's, an extension beginning with 'R')

// The filter of the open dialog: "Archivos de soluciones de Vastel (NAME.R??)|NAME.R??"
// with NombreDatos.
std::string FiltroSolucionAntigua();

// The checks of a chosen solution path: its name must be NombreDatos (SIgualNombre) and
// its extension must begin with 'R' (SPriLetraR). 1 when both hold, else 0 after the
// message.
int CompruebaRutaSolucion(const std::string& ruta);

// The companion file of free texts of a solution path: the extension's first letter
// 'S' becomes 'L', any other becomes 'T' (CENTRO.R01 -> CENTRO.T01).
std::string RutaTextosSolucion(const std::string& ruta);

// Reads an old solution file and its companion (when it exists) into the pieces and free
// texts of the data just read, and enters the placed pieces in the occupancy tables.
// 1 when read: SolucionEnMemoria on, SolucionAlDia and SolucionModificada off,
// ClavesPendientes on, the tag buffer holds the last tag read. 0 after the message of the
// failure (SImposibleAbrir, SArchivNoComp, SArchivNoCabe): both files are checked whole
// before anything changes, so the data stay loaded, the solution is empty
// (SolucionEnMemoria off) and the tag buffer keeps the data file's tag.
int LeeSolucion(const std::string& ruta);

// One stored piece record in the layout of the version letter, into a piece (the
// references looked up among the data in memory). The record must hold the version's
// size (TamSesionAntigua).
int TamSesionAntigua(unsigned char version);  // 0 for a letter without solution files
void LeeSesionAntigua(TSesion& s, const unsigned char* registro, unsigned char version);
