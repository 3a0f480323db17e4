// Reassignment and disaggregation of a session piece, as the session editor and the
// session information panel run them on the piece they show. Both change only fields of
// the pieces (and of the connection grid cells); nothing is placed or removed.
#pragma once

#include <string_view>

// Gives piece p, and the pieces that must follow it, the reassigned teacher, group and
// room named by the three "Reasignar a:" boxes. textoProf/Grupo/Aula are what the
// window's labels show for the piece: a box equal to its label removes that kind's
// reassignment. Questions go through the message service; "No" ends the operation and
// leaves that kind's reassignment of p as it was before the call.
void ReasignaSesion(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                    std::string_view cajaAula, std::string_view textoProf,
                    std::string_view textoGrupo, std::string_view textoAula);

// Breaks p's session (or every session of p's connection, column by column) into
// one-piece blocks. A piece of a flexible connection only is left as it is.
void DisgregaSesion(int pieza);
