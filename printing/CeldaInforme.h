// What a session cell of a printed timetable shows, shared by the one-per-page and the
// grid reports: the subject's colours, the context its elements are read in, and the
// cell's texts joined for the table formats of the save list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/Informe.h"
#include "solution/TextoCelda.h"

struct TAspectoSesion {
  int32_t fondo;
  int estilo;
  int32_t texto;
};
// The subject's background, brush and text colour when printing in colour; white, solid
// and black otherwise or for a piece without a subject.
TAspectoSesion AspectoSesion(int pieza, bool color);

TContextoElemento ContextoCelda(const TEntidad* tabla, int entidad, int dia, int media,
                                bool acumularGrupos, char disponibilidad);

// The texts of elementos[desde..] joined by blanks, leaving out empty ones and ".".
std::string TextosDeCelda(const std::vector<TPrimitiva>& elementos, std::size_t desde);
