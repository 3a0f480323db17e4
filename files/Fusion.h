// The merge of two data files of the current version into one data set in memory: the
// subject names, groups, teachers and rooms of both by their abbreviations, every hour
// of each file moved to its place in the combined day, the second file's connections
// renumbered where the first uses their numbers, repeated lines dropped when the two
// days overlap, both solutions appended and placed again. The merge wizard
// (files/forms/TFormAsistenteFundirHorarios) asks for the files and the start hours and
// runs FundeHorarios.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// For one merged record: its identifier in the first and in the second file (-1 when it
// does not come from that file).
struct TCorrespondencia {
  int32_t Archivo[2] = {-1, -1};
};

// For one connection number: taken (the number itself when the merged data use it) and
// target (the merged number given to the second file's connection of that number).
struct TCorrConexion {
  int32_t Tomado = -1;
  int32_t Destino = -1;
};

// A teacher-subject row of the merge that could not take every teacher of both files: a
// row holds ten teachers, and those of the second file that found no column are left out
// with their groups (in file order).
struct TFilaIncompleta {
  std::string Asig, Nivel, Curso;
  std::vector<std::string> Profesores;
};

// A teacher whose joined timetable breaks his limits: the days on which his placed classes
// run past his Máx h/día, and his class half-hours against what his days admit.
struct TProfesorExcedido {
  std::string Abrev;
  int32_t MaxHDia = 0;
  std::vector<int32_t> DiasDeMas;  // 0-based days past the daily limit
  int32_t MediasClase = 0, MediasAdmitidas = 0;
  bool SemanaDeMas() const { return MediasClase > MediasAdmitidas; }
};

// What the wizard gives the merge and what the merge fills.
struct TFusion {
  int32_t Comienzo1 = 0, Horas1 = 0;  // start hour (1-based) and hours per day of file 1
  int32_t Comienzo2 = 0, Horas2 = 0;  // likewise of file 2
  int32_t HoraUltima = 0;             // the last hour of the combined day
  int32_t ArchivosValidos = 0;        // headers that passed the wizard's check (0 to 2)
  int32_t Dias1 = 0, HorasDia1 = 0;   // days and hours a day of file 1, as read

  std::vector<TCorrespondencia> CorrNomAsigs, CorrGrupos, CorrProfesores, CorrAulas, CorrLineas;
  std::vector<TCorrConexion> CorrConexiones;  // 1,000 entries, by number

  // Blocks placed in their own file's timetable that the merge leaves unplaced: their
  // hours fall past the merged day, or their cells in the combined week were taken (by
  // the other file's timetable, or where the days overlap). Each ring counts once.
  int32_t BloquesSinColocar = 0;
  // For each merged piece: 1 when it was placed in its own file.
  std::vector<uint8_t> ColocadasEnArchivo;
  // The joined teacher-subject rows that could not take all their teachers, in row order.
  std::vector<TFilaIncompleta> FilasIncompletas;
  // The teachers whose joined timetable breaks their daily or weekly limit, in table order.
  std::vector<TProfesorExcedido> ProfesoresExcedidos;
};

// The teachers of the model whose placed classes run past their Máx h/día on some day or
// whose class hours exceed what their days admit.
std::vector<TProfesorExcedido> ProfesoresExcedidos();

// The combined day of two files given their start hours and hours per day (a start of 0
// or less leaves that file out): the first and the last hour.
void DiaCombinado(int32_t comienzo1, int32_t horas1, int32_t comienzo2, int32_t horas2,
                  int32_t& primera, int32_t& ultima);

// The hours of the merged day whose last hour is horaUltima: it ends at hour 20 at the
// latest (what lies past it is dropped), and has one hour at least.
int32_t HorasFundidas(int32_t horaUltima);

// The wizard's check of one file's header: 1 when it is a data file of version 'M' or
// later, with its hours per day in horas; 0 after the message (SImposibleAbrir with the
// path, SArchivNoComp, or SArchivNoCabe for hours per day outside 1 to 20).
int CompruebaCabeceraFusion(const std::string& ruta, int32_t& horas);

// Reads one file (numero 1 or 2) into the model being merged; 1 on success, 0 after the
// message. The model must have been prepared by FundeHorarios.
int FundeArchivo(TFusion& fusion, const std::string& ruta, int numero);

// The whole merge: both files are checked whole before the model is touched (the second
// is checked, and its failure told, also when the first failed), then the model is
// emptied, both files are read into it, the keys are assigned and every block is placed
// again. Start hours are taken within 1 to 20 and the merged day ends at hour 20 at the
// latest. A block is placed again only whole: when a cell of any of its pieces is taken
// it stays unplaced. Blocks placed in their file and unplaced in the merge (also those
// past the merged day) are counted in BloquesSinColocar, and an information box tells how
// many. A teacher-subject row joined from both files keeps ten teachers at most: a row
// that cannot take all of them is kept as full as it can be, listed in FilasIncompletas
// and named, with the teachers left out, in a warning box; everything else is merged as
// always (the sessions those teachers give keep their teacher). The teachers whose joined
// timetable breaks their daily or weekly limit are listed in ProfesoresExcedidos and named
// in one warning box, so that the user can raise the limits or split them. 1 on success: the data
// and the solution are loaded and modified and have no file of their own yet (RutaDatos
// names anonimo.dat in the first file's folder). 0 after the messages: the model is empty
// and nothing claims to be loaded, as after a refused data file.
int FundeHorarios(TFusion& fusion, const std::string& ruta1, const std::string& ruta2);
