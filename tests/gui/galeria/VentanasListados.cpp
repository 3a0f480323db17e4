// The list reports: the paper question, and the preview of each list report over the
// example school (its working tables written from the model as the data window writes
// them).
#include <memory>
#include <string>
#include <vector>

#include "dataentry/Preferencias.h"
#include "dataentry/TablasModelo.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/ListadosDatos.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "solution/Informes.h"

namespace {

std::unique_ptr<QWidget> Vista(const TListado& listado, TPapelListado papel = {}) {
  TMedidorQt medidor;
  auto v = std::make_unique<TFormVistaPrevia>(
      nullptr, MaquetaListado(listado, papel, FuenteRejilla, medidor));
  v->resize(1100, 820);
  return v;
}

plat::Cursor& Abierta(plat::Cursor& t) {
  if (!t.isOpen()) (void)t.open();
  return t;
}

void TablasEscritas() {
  EscribirNomAsg();
  EscribirProf();
  EscribirGrup();
  EscribirAula();
  EscribirAsig();
  EscribirConex();
}

}  // namespace

GALERIA_VENTANA(ConfImp, "impresion_conf_imp") {
  return std::make_unique<TFormConfImp>();
}

GALERIA_VENTANA(ListaAsignaturas, "impresion_lista_asignaturas") {
  TablasEscritas();
  return Vista(ListadoTabla(TTablaListada::Asig, Abierta(DataMod->TablaAsig)));
}

GALERIA_VENTANA(ListaProfesores, "impresion_lista_profesores") {
  TablasEscritas();
  return Vista(ListadoTabla(TTablaListada::Prof, Abierta(DataMod->TablaProf)), {false, true});
}

GALERIA_VENTANA(ListaEstructuraGrupos, "impresion_lista_estructura_grupos") {
  TablasEscritas();
  DataMod->TablaAsig.close();
  return Vista(ListadoEstructura(1, DataMod->Database));
}

GALERIA_VENTANA(ListaConexiones, "impresion_lista_conexiones") {
  TablasEscritas();
  DataMod->TablaAsig.close();
  DataMod->TablaConex.close();
  return Vista(ListadoConexiones(DataMod->Database));
}

GALERIA_VENTANA(ListaCuadroPGA, "impresion_lista_cuadro_pga") {
  // Teachers by groups, each cell the subject of the line that joins them.
  TCuadroPGA q;
  q.EjeFilas = 'P';
  q.EjeColumnas = 'G';
  std::vector<int> profes, grupos;
  for (int p = 0; p < NumProfesores; ++p)
    if (Profesores[p].id != Ninguno) {
      profes.push_back(p);
      q.Filas.emplace_back(plat::fieldView(Profesores[p].ABREV));
    }
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id != Ninguno) {
      grupos.push_back(g);
      q.Columnas.emplace_back(plat::fieldView(Grupos[g].ABREV));
    }
  q.Celda = [profes, grupos](int r, int k, TLineaCuadro& l) {
    for (int i = 0; i < NumLineasAsig; ++i) {
      const TLineaAsig& a = LineasAsig[i];
      if (a.id == Ninguno || a.Profesor != profes[static_cast<std::size_t>(r)] ||
          a.Grupo != grupos[static_cast<std::size_t>(k)])
        continue;
      l.Asig = std::string(plat::fieldView(a.ASIG));
      return true;
    }
    return false;
  };
  return Vista(ListadoCuadroPGA(q), {false, true});
}

GALERIA_VENTANA(ListaResumenPref, "impresion_lista_resumen_pref") {
  // The example school's count by teachers, in the columns its grid shows (without
  // half-hours the second half of each day is hidden).
  std::vector<std::vector<std::string>> celdas;
  for (const auto& fila : TablaResumenPref(3, "", "", "", "")) {
    std::vector<std::string> vista;
    for (std::size_t k = 0; k < fila.size(); ++k)
      if (k == 0 || k % 2 == 1 || UsarMediasHoras) vista.push_back(fila[k]);
    celdas.push_back(std::move(vista));
  }
  const std::size_t columnas = celdas.empty() ? 0 : celdas[0].size();
  return Vista(ListadoResumenPref(celdas, std::vector<double>(columnas, 72)));
}

GALERIA_VENTANA(ListaSesionesColocadas, "impresion_lista_sesiones_colocadas") {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
  TraduceColumnas(*DataMod);
  RellenaLista(*DataMod, "colocadas");
  return Vista(ListadoSesiones("colocadas", Abierta(*TablaDeInforme(*DataMod, "colocadas"))));
}

GALERIA_VENTANA(ListaDisponibilidad, "impresion_lista_disponibilidad") {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
  TraduceColumnas(*DataMod);
  RellenaProfDisp(*DataMod);
  return Vista(ListadoInfoProfesores(true, Abierta(DataMod->TablaProfDisp), NumDias, NumHoras),
               {false, true});
}
