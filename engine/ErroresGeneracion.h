// What stopped a generation, beyond the data check's own errors, after the run it stopped:
// the errors list shows those rows under "ERRORES:" after every later command while their
// cause stands, beside the data check's rows, which are made anew each time. What the data
// tell again (a teacher's, group's or room's slots short of its class hours, its lines
// permitting fewer hours, a line's slots, days or sessions) is looked at afresh each time,
// every such cause that stands then, each named where its table shows it; the rest of the
// run's rows (an hour's permitted subjects) stand until the data change.
#pragma once

#include <string>
#include <vector>

#include "files/Errores.h"

// A new run starts: nothing of an earlier one stands.
void OlvidaErroresGeneracion();
// A school read from its file: nothing tells what stopped a run on it before, so what would
// stop one is looked at by the next data check and listed as a stopped run's rows while it
// stands.
void MiraCausasGeneracion();
// Whether a stopped run (or a school read anew) has its causes looked at.
bool CausasGeneracionPorMirar();
// What the check before generation finds of a teacher, group or room (tipo 1 group, 2
// teacher, 3 room, as HorasClase counts them) or of the subject line in that slot (aviso as
// AvisosDeLinea tells it), with its row's text; a run notes them as it lists them.
enum class CausaGeneracion { Huecos, Permitidas, Linea };
void AnotaEntidadGeneracion(CausaGeneracion causa, int tipo, int slot, bool yaListado,
                            const std::string& texto);
void AnotaLineaGeneracion(int slot, int aviso, const std::string& texto);
// The run stopped: its own rows (the heading and the data check's rows left out) are
// kept; sinLineas when it found no subject line to place.
void GuardaErroresGeneracion(const std::vector<FilaError>& propias, bool sinLineas);
// A commit changed the data or the order of a table: the run's rows whose cause cannot be
// looked at again (an hour's permitted subjects) go; the next run tells them again if they
// stand.
void DatosCambiadosTrasGeneracion();
// The stopped run's rows that stand now, each naming its teacher, group, room or line by
// the row its table now gives it. A run of which nothing stands, while no data error
// (errores) stands either, is forgotten. Needs the keys assigned and the rows numbered, as
// the data check leaves them.
std::vector<FilaError> ErroresGeneracionVigentes(bool errores = false);
// Whether a stopped run still stands: its own rows that stand, or data errors (errores)
// that stopped it as well. The errors list heads only the run's own rows with "ERRORES:",
// never data errors alone.
bool GeneracionDetenidaVigente(bool errores);
