/*
 * Keeps the change counters, the sort fields of the tabs and the installed data window for the
 * data window's units. Each sort field starts as "ABREV" on the names tab and "ASIG" on the rest,
 * and IniciaCamposOrden puts them back, CampoOrdenAsig included.
 */
#include "dataentry/MarcoDatosComun.h"

#include "engine/DatosComunes.h"

int32_t CambiosSinComprobar = 0;
int32_t CambiosPestana = 0;

std::string CampoOrdenNomAsg = "ABREV";
std::string CampoOrdenAsigProf = "ASIG";
std::string CampoOrdenProf = "ASIG";
std::string CampoOrdenGrup = "ASIG";
std::string CampoOrdenAula = "ASIG";
std::string CampoOrdenConex = "ASIG";
std::string CampoOrdenDepart = "ASIG";

namespace {
// Only stored and returned here; PonVentanaDatos(nullptr) leaves none installed.
VentanaDatos* ventanaDatos = nullptr;
}

void IniciaCamposOrden() {
  CampoOrdenNomAsg = "ABREV";
  CampoOrdenAsigProf = CampoOrdenAsig = CampoOrdenProf = CampoOrdenGrup = CampoOrdenAula =
      CampoOrdenConex = CampoOrdenDepart = "ASIG";
}

std::string* CampoOrdenDe(Pestana p) {
  switch (p) {
    case Pestana::NomAsg:
      return &CampoOrdenNomAsg;
    case Pestana::Profes:
      return &CampoOrdenProf;
    case Pestana::Grupos:
      return &CampoOrdenGrup;
    case Pestana::Aulas:
      return &CampoOrdenAula;
    case Pestana::Depart:
      return &CampoOrdenDepart;
    // The PGA and subject-lines tabs share one sort field.
    case Pestana::PGA:
    case Pestana::Asig:
      return &CampoOrdenAsig;
    case Pestana::AsigProf:
      return &CampoOrdenAsigProf;
    case Pestana::Conex:
      return &CampoOrdenConex;
    // ResPref, Coment and Ninguna have no sort field.
    default:
      return nullptr;
  }
}

void PonVentanaDatos(VentanaDatos* ventana) {
  ventanaDatos = ventana;
}

VentanaDatos* VentanaDeDatos() {
  return ventanaDatos;
}
