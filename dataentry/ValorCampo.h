// Whether a text typed into a field of a working table can be stored as it stands. The
// data window refuses what the field cannot hold (letters in a number, a text longer
// than the field) with a message, and the old value stays.
#pragma once

#include <string>
#include <string_view>

#include "platform/Table.h"

// Why texto (Windows-1252, as typed) cannot go into the field campo of the table; empty
// when it can. An empty text always can. Numbers are whole numbers: the numeric fields
// (but those with decimals, which take any number) and the text fields that hold one
// (pupils, connection numbers and levels, the groups of a teacher in a teacher-subject or
// department line, colours); the hours of a line are a whole number that may end in
// '½'. A text longer than its field (trailing blanks aside), and a number wider than
// its field, is too long. A text field with an entry mask of the data module (the
// session patterns) takes only what the mask allows.
std::string ValorRechazado(const plat::Cursor& tabla, std::string_view campo,
                           std::string_view texto);

// Whether the field of the table is a text field that holds text as it is typed: neither a
// number (a numeric field, or a text field that holds one) nor a pattern of an entry mask.
bool EsTextoLibre(const plat::Cursor& tabla, std::string_view campo);

// Whether the text matches an entry mask: "#" a digit, "?" a letter, "&" a letter, "@" and
// "!" any character, ";" takes the next character as it stands, "[...]" an optional part,
// "{a,b}" one of the alternatives (so is "[a,b]", optional), "*N" up to N repeats of what
// follows ("*" alone: any number); any other character stands for itself.
bool CumpleMascara(std::string_view mascara, std::string_view texto);
