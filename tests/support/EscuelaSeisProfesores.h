// A school for the merge whose "Asig. de prof." rows are full: six groups of ESO 1 (letra
// 'A' gives 1A1..1A6, 'B' gives 1B1..1B6), one ING and one MAT line with teacher "*" for
// each, one placed session each, and two rows: ING ESO 1 with its six teachers (PA1..PA6,
// one group each, each giving its group's session) and MAT ESO 1 with two (MA1 and MA2,
// three groups each). Two such schools of other letters merge into an ING row that would
// need twelve teachers. Five days of six hours. Uses the model that is reserved (the
// caller's) and leaves it empty.
#pragma once

#include <filesystem>

namespace testing_support {

bool EscribeEscuelaSeisProfesores(const std::filesystem::path& ruta, char letra);

}  // namespace testing_support
