// The system's own exchange tables: the folder Export, written on every export with
// copies of the working tables and one solution row per session piece, and the folder
// Import, whose tables an import copies into the working tables. The readers fill the
// working tables only; the data window then reads them into the model.
#pragma once

#include <filesystem>

#include "platform/Table.h"
#include "shell/Intercambio.h"

// Writes the folder Export of the program folder (created when missing): copies of the
// working tables nomasg, prof, grup, aula, asig and soluc (the teacher and room "*"
// left out) and the solution table refilled from the session pieces. A copy or table
// that fails is reported in the result (abandonado) and the export stops there.
TResultadoIntercambio Exportar(const TEntornoIntercambio& entorno);

// The import of the Import folder ("Archivos de intercambio Tavimero (año 2001 y
// anteriores)"): empties the model, asks for the general parameters, sets the flags of a
// new import and copies each Import table that exists into its working table. A table
// that lacks a field the copy needs abandons the import before any working table is
// touched; numbers that do not read take their fallback with a warning; rows past the
// model's capacity are left out with a warning.
TResultadoIntercambio ImportarDatosGestionQ10(const TEntornoIntercambio& entorno);
// The check of the Import tables that ImportarDatosGestionQ10 makes before it copies
// anything, alone: nothing in memory or in the working tables changes.
TResultadoIntercambio CompruebaImportarDatosGestionQ10(const TEntornoIntercambio& entorno);

// Empties the solution table open in soluc and appends one row per session piece, with
// the activity of its subject line as TAREA when conTarea (the converter export).
plat::DbStatus EscribeSoluc(plat::Cursor& soluc, bool conTarea);

// The flags and model of a fresh import (steps shared by every reader): HayErrores off,
// the model and the sessions emptied, whole hours; then the parameters dialog; then the
// data counted as loaded, no solution, nothing modified, keys pending; the caption.
void PreparaImportacion(const TEntornoIntercambio& entorno);
