// The session information panel without its widgets: which piece it shows, what its
// labels say, which buttons it offers, the reassignment it applies, the paste with a new
// reassignment (and its undoing when the paste places nothing), and the page "Texto
// libre" over the current and held free texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Modelo.h"

// ---------------------------------------------------------------------------------
// Page "Sesión"

// The piece the reassignment and the grid work on: SesionActual, else the held session
// while no free text is current, else -1.
int PiezaMostradaPanel();
// Whether the refresh shows the page "Sesión" (else "Texto libre").
bool PanelEnPaginaSesion(int mostrada);
// The six edit texts and the position text emptied, the slot 255.
void VaciaTextosEdicionPanel();

// What the labels and the three reassignment boxes show for a piece (all empty for none).
struct TTextosPanelSesion {
  std::string NomAsg, Prof, Grup, Aula, Conex, ConexFlex, Ses, Dh, ProfVar, AulaVar;
  std::string CajaProf, CajaGrupo, CajaAula;
};
TTextosPanelSesion TextosPanelSesion(int pieza);

// Enabled state of the page's buttons, from SesionActual and SesionEditada.
struct TBotonesPanelSesion {
  bool Limpiar = false, Disgregar = false, Copiar = false, Quitar = false, Poner = false,
       Editar = false;
  bool PaginaTexto = true;  // the page "Texto libre"
};
// hayVentana: an active solution window exists; horario: it shows a timetable view.
TBotonesPanelSesion BotonesPanelSesion(bool hayVentana, bool horario);

// The three boxes resolved over teachers, groups and rooms (an empty text: Ninguno).
struct TCajasReasignacion {
  int32_t Prof = Ninguno, Grupo = Ninguno, Aula = Ninguno;
};
TCajasReasignacion ResuelveCajas(std::string_view prof, std::string_view grupo,
                                 std::string_view aula);
// The piece's reassigned teacher, group or room differs from the resolved boxes.
bool ReasignacionDistinta(int pieza, const TCajasReasignacion& cajas);

// The panel's reassignment of the shown piece: ReasignaSesion with the boxes and the
// labels, except for a placed piece whose boxes name another reassignment (its timetables
// would no longer match it). Then a sessions text beginning with "." is emptied.
void ReasignaPanel(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                   std::string_view cajaAula, std::string_view labProf, std::string_view labGrupo,
                   std::string_view labAula);

// Takes a placed session out of the timetables as the cut does: its flags cleared, a
// chosen room kept aside and the pool count of a "*" teacher given back.
void QuitaSesionPanel(int pieza);

// The paste of the panel with a new reassignment: the current session is taken out of the
// timetable before its reassignment changes; when the paste then places nothing (refused,
// impossible, no cell) the sessions go back to their slots and reassignments.
class TPegadoPanel {
 public:
  // Keeps what the rings of the current and the held session are now.
  TPegadoPanel(int actual, int editada);
  // Takes the current session out of the timetable (with its pool counts).
  void Saca();
  bool Sacada() const { return sacada_; }
  // After the paste: puts everything back when it placed nothing. True when it did.
  bool RestauraSiNoColocada();

 private:
  struct TAntes {
    int Pieza;
    uint8_t Indicadores;
    int32_t AulaElegida, AulaGuardada, ProfesorElegido;
    int32_t GrupoReasignado, ProfesorReasignado, AulaReasignada;
  };
  std::vector<TAntes> antes_;
  int actual_ = -1, editada_ = -1;
  int slotActual_ = -1;
  bool editadaColocada_ = false;
  bool sacada_ = false;
  bool modificadaAntes_ = false;
};

// ---------------------------------------------------------------------------------
// Page "Texto libre"

// The cell the panel describes (set by the solution windows).
struct TCeldaPanel {
  const TEntidad* Entidades = nullptr;
  int Entidad = -1;
  int Dia = 0;
  int MediaHora = 0;
  int Slot() const { return Dia * NumHoras * 2 + MediaHora; }
};

// What the page shows: the five lines, the three owners and the enabled buttons.
struct TPaginaTextoPanel {
  std::string Lineas[5];
  std::string Prof, Grupo, Aula;
  bool Limpiar = false, Copiar = false, Poner = false, Quitar = false, Editar = false;
};
// MuestraTexto: loads the held text into the edit texts, claims a record as the current
// text when neither a current nor a held one exists, and fills the page.
TPaginaTextoPanel MuestraTextoPanel(const TCeldaPanel& celda);
// GuardaTextos: the non-empty boxes go into the current text and the list of lines; a box
// that differs from the held text's line lets the held text go.
void GuardaTextosPanel(const std::string lineas[5]);
// Leaving box k (0 to 4): the list of lines, and the current text's line k.
void SalidaCajaTextoPanel(int k, const std::string& texto);
// "&Poner" after the lines were saved and the page refreshed: a record at the panel's
// cell (a new one when the current text stands elsewhere) takes the boxes. True when
// stored.
bool PonTextoPanel(const TCeldaPanel& celda, const std::string lineas[5], std::string_view prof,
                   std::string_view grupo, std::string_view aula);
