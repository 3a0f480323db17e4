// What the data window's headless units share: the change flags, the sort fields of
// its tabs, the tabs themselves, and the few things of the window that the record
// handlers and the table transfer ask about (the tab shown, the quick-filter texts, the
// flexible-connection label), reached through an interface the window installs.
#pragma once

#include <cstdint>
#include <string>

#include "files/Errores.h"

// Data changed since the last data check that found no error / since the last tab commit.
extern int32_t CambiosSinComprobar;
extern int32_t CambiosPestana;
// What both hold right after the data are read: the first commit checks them, yet nothing
// has changed that the file does not already hold. An edit sets them to 1.
constexpr int32_t SoloPorComprobar = 2;
// An error row about a subject line was written since the subject-line check started.
inline int32_t& HayErroresAsig = ErrorEnLineasAsig;

// The sort fields of the tabs (CampoOrdenAsig lives with the checks).
extern std::string CampoOrdenNomAsg;
extern std::string CampoOrdenAsigProf;
extern std::string CampoOrdenProf;
extern std::string CampoOrdenGrup;
extern std::string CampoOrdenAula;
extern std::string CampoOrdenConex;
extern std::string CampoOrdenDepart;
// Puts every sort field back to its value at program start.
void IniciaCamposOrden();

// The tabs of the data window, in page order.
enum class Pestana {
  NomAsg,
  Profes,
  Grupos,
  Aulas,
  Depart,
  PGA,
  Asig,
  AsigProf,
  Conex,
  ResPref,
  Coment,
  Ninguna
};
inline constexpr int NumPestanas = 11;

// The sort field of a tab; null on a tab without one.
std::string* CampoOrdenDe(Pestana p);

// The quick-filter boxes of the subject-lines tab.
struct FiltroRapido {
  std::string asig, prof, grup, aula, conex;
  // A box of blanks only counts as empty.
  static bool EnBlanco(const std::string& t) {
    return t.find_first_not_of(' ') == std::string::npos;
  }
  bool Vacio() const {
    return EnBlanco(asig) && EnBlanco(prof) && EnBlanco(grup) && EnBlanco(aula) && EnBlanco(conex);
  }
};

// What the record handlers and the transfer routines ask of the data window.
class VentanaDatos {
 public:
  virtual ~VentanaDatos() = default;
  virtual Pestana PestanaActiva() const = 0;
  virtual FiltroRapido TextosFiltroRapido() const = 0;
  // The flexible-connection label LFlex of the connections tab.
  virtual std::string TextoEtiquetaFlex() const = 0;
  // Applies the quick filter of the subject-lines tab again (after a rebuild).
  virtual void AplicarFiltroRapido() = 0;
  // Loads the current row's conditions into the availability editor when it is shown.
  virtual void ActualizarPreferencias() = 0;
};

// The installed data window, null while none exists.
void PonVentanaDatos(VentanaDatos* ventana);
VentanaDatos* VentanaDeDatos();
