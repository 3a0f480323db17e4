// The criteria of the subject-lines filter dialog: one text per field. A text holds one
// or more alternatives joined by "or", each one or more conditions joined by "and"; a
// condition is "null" (the field is empty) or a pattern where "%" stands for any text.
// Letters are compared without regard to case unless the match is case-sensitive; by
// default a pattern matches the start of the field. A criterion may instead give a range:
// the field's value lies between its start and its end (either may be open), compared as
// numbers when both sides are numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Table.h"

enum class ModoFiltro { Inicio, Exacto, Cualquiera };

struct CriterioFiltro {
  std::string campo;
  std::string texto;  // Windows-1252
  // By range (when either bound is given, the text is not used).
  std::string desde{}, hasta{};
};

// Whether a field's value satisfies a criterion text.
bool CumpleCriterio(std::string_view valor, std::string_view criterio, ModoFiltro modo,
                    bool sensible = false);
// Whether a field's value lies in the range [desde, hasta]; an empty bound is open.
bool CumpleRango(std::string_view valor, std::string_view desde, std::string_view hasta,
                 bool sensible = false);
// Whether the criterion asks anything (a text or a bound).
bool CriterioActivo(const CriterioFiltro& c);

// The filter of the criteria that ask something (every one must hold); empty when none does.
plat::Cursor::Filter FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios,
                                       ModoFiltro modo, bool sensible = false);
bool HayCriterios(const std::vector<CriterioFiltro>& criterios);
