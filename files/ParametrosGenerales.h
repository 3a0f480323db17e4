// The general parameters of a school (days, hours, cuts, teacher limits and options) as
// the dialog "Parámetros generales" takes them, and the re-lay of the whole timetable
// to a new number of days or hours.
#pragma once

#include <cstdint>

struct TParametrosGenerales {
  int Dias = 5;
  int Horas = 6;
  int Cortes[6] = {};
  int MaxHoras = 5;
  int MinHoras = 2;
  bool MediasHoras = false;
  bool PrGrAs = false;
  bool ProfIndet = false;
  bool AulaIndet = false;
  bool ConexFlex = false;
  bool MacrosPref = false;
  bool NoCambiarNombres = false;
};

// Whether the cuts of the day are accumulated to the left (no cut after an empty one).
bool CortesAcumulados(const int (&cortes)[6]);
// The message SCortesAcumulados of cuts that are not.
void AvisoCortesAcumulados();

// The parameters of the model as they stand.
TParametrosGenerales ParametrosActuales();

// Placed pieces whose span leaves a week of dias x horas (read with the current hours).
int PiezasFueraDeSemana(int dias, int horas);

// Re-lays every grid, occupancy layer, free text and placed piece of the used ranges to
// a week of dias x horas: a cell keeps its day and half-hour of the day; what has no
// place in the new week is dropped. A block that would not fit whole is first taken out
// of the timetable whole (its ring), so no half block stays. NumDias and NumHoras take
// the new values. False, with nothing changed, when dias is not 1 to 7 or horas not 1
// to 20.
bool Redimensiona(int dias, int horas);

// The OK of the dialog: stores the parameters and re-lays the week when days or hours
// change. Returns the dialog's modal result: 1 taken; 3 the cuts are not accumulated to
// the left (SCortesAcumulados; shown again); 2 half hours still in use (the option stays
// on), the removal of sessions declined, or a value out of range (days and hours stay).
// The options a subject line needs (teacher "*", a room to be chosen, a flexible
// connection) are forced on, also in p so that the dialog can show them. Any change of
// a stored value marks the data modified.
int AplicaParametros(TParametrosGenerales& p);
