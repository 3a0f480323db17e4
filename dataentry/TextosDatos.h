// The texts of the data window that are not captions of its own components: the titles
// of its grids' columns, the labels of the subject-line tables' fields, the captions of
// its lookup lists, and the widths of its columns. Each text comes from the language file
// (section "Otros") with its Spanish default; the joined titles ("Sesiones~Conexión") are
// built as whole strings, so no translation is ever cut.
#pragma once

#include <string>
#include <string_view>

#include "platform/Table.h"

class TDataMod;

// The title of a column of grid `rejilla` (its component name) bound to field `campo`;
// "~" starts the title's second line. "" when the grid keeps the table's own title.
std::string TituloColumna(std::string_view rejilla, std::string_view campo);
// The title of the group of columns that the column belongs to, written above the titles
// of its columns: the number k of the department plan's k-th teacher over PRk, NGRk and
// GRk. "" for a column outside any group.
std::string GrupoColumna(std::string_view rejilla, std::string_view campo);

// The label of a field of the subject-line tables (asig.dbf under both components); ""
// for a field without one. AULA0 is "Aula1" only while undetermined rooms are in use.
std::string EtiquetaCampoAsig(std::string_view campo);

// The caption of the list a lookup of this field shows ("Lista de grupos" ...), "" when
// the field has no lookup.
std::string TituloLista(std::string_view campo);

// What a lookup field says of a text that names none of its entries ("'nunez': Profesor
// desconocido."); "" when the field has no lookup.
std::string DesconocidoEnLista(std::string_view campo, std::string_view texto);

// The labels of both subject-line tables from the language file (the fields they show
// stay as they are: the grids hide the columns the general parameters leave out). Any
// number of runs give the same result.
void EtiquetasTablasAsig(TDataMod& dm);

// The width of a grid column in characters of the grid font: the field's own width (a
// name of 40 characters fits), at least as wide as the widest line of its title; "N" is
// 4 characters.
int CaracteresColumna(const plat::FieldDef& campo, std::string_view titulo);

// The width in characters that the window's design gives the column of field `campo` in
// grid `rejilla` (its component name); 0 when it gives none, and the column is then as wide
// as what it shows (its title and its widest value).
int AnchoDado(std::string_view rejilla, std::string_view campo);
