// The template folders: the folder "plantillas" of the program folder holds the blank
// set (the three empty template tables) and one folder per template, named as the
// template. The templates window and the group dialog list them, open one through the
// data module's template database and make new ones; the templates window's own work on
// the tables (renumbering, sorting by a title, the level filter) is here too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Table.h"

// The templates root as it exists (any case), or where it is made.
std::filesystem::path CarpetaPlantillas();

// The templates: the folders of the root that a user can work in (not hidden, not
// read-only), by name without regard to case. Windows-1252 names.
std::vector<std::string> ListaPlantillas();

// With no template listed, "general" is made from the blank set (and the root with it
// when missing); the list afterwards.
std::vector<std::string> AseguraPlantillas();

// The template a window opens: the preferred one when listed (without regard to case,
// the listed spelling returned), else the first listed, else "".
std::string PlantillaInicial(const std::vector<std::string>& lista, std::string_view preferida);

// Whether a text may name a template: 1 to 40 bytes, one plain folder name ("." and ".."
// are none), none of the characters a file name may not hold (/ \ : * ? " < > | and
// control characters), and not ending in a blank or a dot.
bool NombrePlantillaValido(std::string_view nombre);

enum class CreacionPlantilla { Creada, Vacia, NombreNoValido, Fallida };
// Makes the template nombre: its folder under the root (kept when it exists) and every
// file of the blank set it lacks.
CreacionPlantilla CreaPlantilla(std::string_view nombre);

// Points the data module's template database at the template nombre ("" the root
// itself) and opens the five template tables on it. Closes them first.
plat::DbStatus AbrePlantilla(std::string_view nombre);
// Closes the five template tables.
void CierraPlantilla();
// The user's choice of template: opens nombre; when it is refused, the template that was
// open before (anterior, "" none) is opened again and the refusal returned.
plat::DbStatus CambiaPlantilla(std::string_view nombre, std::string_view anterior);
// What a template that does not open tells the user: its name and the reason.
std::string TextoPlantillaRechazada(std::string_view nombre, const plat::DbStatus& estado);

// N := 1, 2, 3 ... in the table's current order (for the level subjects, the rows of the
// current level); back to the row it was on, then in N order. Nothing when closed.
void RenumeraPlantilla(plat::Cursor& tabla);

// Room for a row inserted before the current one: N := 1, 2, 3 ... in the table's current
// order, the current row and those after it one higher, so that the number left free (the
// one returned, 1 on a table without rows) sorts a new row at the place it was inserted
// and it stays there once stored. Back to the row it was on, then in N order.
int HuecoPlantilla(plat::Cursor& tabla);

// The sort field a title click makes (component name + field), "" for N, which sorts
// nothing. The table takes the index on that field when it has one and is renumbered.
std::string OrdenaPlantillaPorCampo(plat::Cursor& tabla, std::string_view componente,
                                    std::string_view campo);
// Whether a column's title shows red: component + field equals the sort field without
// regard to case.
bool TituloRojoPlantilla(std::string_view componente, std::string_view campo,
                         std::string_view campoOrden);

// The level subjects of the level/course nivcur (compared as a value).
plat::Cursor::Filter FiltroNivCur(const std::string& nivcur);
// Puts the filter of nivcur on the level subjects and renumbers them.
void FiltraAsigCurPl(plat::Cursor& asigCurPl, const std::string& nivcur);
