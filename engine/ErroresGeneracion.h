// What the check before generation found beyond the data check's own errors, kept after
// the run it stopped: the errors list shows those rows under "ERRORES:" after every later
// command while their cause stands, beside the data check's rows, which are made anew
// each time.
#pragma once

#include <string>
#include <vector>

#include "files/Errores.h"

// A new run starts: nothing of an earlier one stands.
void OlvidaErroresGeneracion();
// What the run found of a teacher, group or room (tipo 1 group, 2 teacher, 3 room, as
// HorasClase counts them), looked at again by its slot: its slots do not hold its class
// hours (yaListado when the data check lists the hours past the week itself), or its
// lines' preferences permit fewer hours than its class hours.
enum class CausaGeneracion { Huecos, Permitidas, Linea };
void AnotaEntidadGeneracion(CausaGeneracion causa, int tipo, int slot, bool yaListado,
                            const std::string& texto);
// A warning about the subject line in that slot (aviso as AvisosDeLinea tells it), looked at
// again by its slot and named by the Nº the line then has.
void AnotaLineaGeneracion(int slot, int aviso, const std::string& texto);
// The run stopped: its own rows (the heading and the data check's rows left out) are
// kept; sinLineas when it found no subject line to place.
void GuardaErroresGeneracion(const std::vector<FilaError>& propias, bool sinLineas);
// A commit changed the data or the order of a table: the rows whose cause cannot be
// looked at again (an hour's permitted subjects) go; the next run tells them again if they
// stand.
void DatosCambiadosTrasGeneracion();
// Whether a stopped run's heading still has something to head: its own rows that stand,
// or data errors (errores) that stopped it as well.
bool GeneracionDetenidaVigente(bool errores);
// The stopped run's own rows that stand now, each naming its teacher, group or room by
// the row its table now gives it.
std::vector<FilaError> ErroresGeneracionVigentes();
