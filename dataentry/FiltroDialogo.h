// The criteria of the subject-lines filter dialog: one text per field. A text holds one
// or more alternatives joined by "or", each one or more conditions joined by "and"; a
// condition is "null" (the field is empty) or a pattern where "%" stands for any text.
// Letters are compared without regard to case; by default a pattern matches the start
// of the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Table.h"

enum class ModoFiltro { Inicio, Exacto, Cualquiera };

struct CriterioFiltro {
  std::string campo;
  std::string texto;  // Windows-1252
};

// Whether a field's value satisfies a criterion text.
bool CumpleCriterio(std::string_view valor, std::string_view criterio, ModoFiltro modo);

// The filter of the criteria that have a text (every one must hold); empty when none has.
plat::Cursor::Filter FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios,
                                       ModoFiltro modo);
bool HayCriterios(const std::vector<CriterioFiltro>& criterios);
