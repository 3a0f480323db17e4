// The save question of every command that replaces or drops the open school: new data,
// open, a recent file, import, a state recovered, the merge assistant and closing. One
// check for all, so that none of them forgets the timetable: a drag, a fix or a whole
// generation counts as much as a typed value.
#pragma once

#include <functional>

// Whether the data or the timetable changed since they were last saved.
bool HayCambiosSinSalvar();

// The save a Yes to the question below makes when its command gives none: the program's
// (a school never saved is asked for its name first), or EscribeDatos while none is set.
void PonSalvaTrasPregunta(std::function<int()> salva);
bool SalvaTrasPreguntaInstalada();
// That save; 1 when the data were written.
int SalvaTrasPregunta();

// Asks "Archivo actual (%s) ha sido modificado. ¿Salvar?" about NombreDatos (Yes, No and,
// with conCancelar, Cancel); Yes saves through salva (SalvaTrasPregunta when none is given;
// 1 when it saved). True when the command may go on: No, or Yes and the save succeeded.
// Cancel, and a save that failed (the writer told why), keep the school as it is.
bool PreguntaSalvarCambios(bool conCancelar = true, const std::function<int()>& salva = {});

// The check of a command that replaces the open school: true at once when nothing changed,
// else the question above with Cancel.
bool PuedeDescartarCambios(const std::function<int()>& salva = {});

// Asked again about the same file's changes after a No, the question's default is Cancel
// (No without Cancel), never the Yes that writes what the user declined to write. A
// command that drops those changes for good forgets the No.
void OlvidaCambiosRehusados();
