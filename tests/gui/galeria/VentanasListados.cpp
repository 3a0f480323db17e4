// The list reports: the paper question, and the preview of each list report over the
// example school (its working tables written from the model as the data window writes
// them; the connections and the preference summary printed from the data window's tab as
// the user prints them).
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataentry/Preferencias.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "galeria/VistaImpresa.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "printing/ListadosDatos.h"
#include "printing/forms/ImprimeListados.h"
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

GALERIA_VENTANA(ListaNombresAsignaturas, "impresion_lista_nombres_asignaturas") {
  TablasEscritas();
  return Vista(ListadoTabla(TTablaListada::NomAsg, Abierta(DataMod->TablaNomAsg)));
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

namespace {

// Imprimir on a tab of the data window, made as the main window makes it over the open
// file (the keys assigned first, so the connections exist).
std::unique_ptr<QWidget> ImprimeDatos(QWidget* TMarcoDatos::*pestana,
                                      const std::function<void(TMarcoDatos&)>& antes = {}) {
  AsignaClav();
  TMarcoDatos marco;
  marco.resize(1000, 650);
  marco.PageControl->setCurrentWidget(marco.*pestana);
  if (antes) antes(marco);
  return VistaImpresa(TPreguntaImpresion::Papel, [](const TServiciosImpresion& s) {
    TServiciosListados l;
    static_cast<TServiciosImpresion&>(l) = s;
    Imprime(EstadoImpresionActual(true, false, nullptr), nullptr, nullptr, l);
  });
}

}  // namespace

GALERIA_VENTANA(ListaConexiones, "impresion_lista_conexiones") {
  return ImprimeDatos(&TMarcoDatos::TabConex);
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

// The summary of the teachers' week, filled as the user fills it, then printed.
GALERIA_VENTANA(ListaResumenPref, "impresion_lista_resumen_pref") {
  return ImprimeDatos(&TMarcoDatos::TabResPref,
                      [](TMarcoDatos& m) { m.PaginaResPref->BPrefProf->click(); });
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
