#include "printing/forms/ImprimeListados.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormIncidencias.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/qt/QtText.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "solution/Informes.h"
#include "solution/forms/TMarcoSoluc.h"

namespace {

std::string NombreActual(QTabWidget* pestanas) {
  if (!pestanas || !pestanas->currentWidget()) return {};
  return pestanas->currentWidget()->objectName().toStdString();
}

void Previsualiza(QWidget* principal, const TServiciosImpresion& s, TDocumentoInforme doc) {
  PrevisualizaInforme(principal, std::move(doc), s.Traduce, s.MuestraVistaPrevia);
}

// The table a list of the data window prints (the incidents and errors first).
bool TablaListada(const TEstadoImpresion& e, TTablaListada& tabla, plat::Cursor*& cursor) {
  if (e.IncidenciasActivas && FormIncidencias) {
    tabla = TTablaListada::Incidencias;
    cursor = &FormIncidencias->Tabla();
    return true;
  }
  if (!DataMod) return false;
  if (e.ErroresConFoco) {
    tabla = TTablaListada::Errores;
    cursor = &DataMod->TablaErrores;
    return true;
  }
  switch (e.PestanaDatos) {
    case Pestana::NomAsg:
      tabla = TTablaListada::NomAsg;
      cursor = &DataMod->TablaNomAsg;
      return true;
    case Pestana::Asig:
      tabla = TTablaListada::Asig;
      cursor = &DataMod->TablaAsig;
      return true;
    case Pestana::Profes:
      tabla = TTablaListada::Prof;
      cursor = &DataMod->TablaProf;
      return true;
    case Pestana::Grupos:
      tabla = TTablaListada::Grup;
      cursor = &DataMod->TablaGrup;
      return true;
    case Pestana::Aulas:
      tabla = TTablaListada::Aula;
      cursor = &DataMod->TablaAula;
      return true;
    case Pestana::AsigProf:
      tabla = TTablaListada::AsigProf;
      cursor = &DataMod->TablaAsigProf;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool LeeRejillaComoSeVe(const QTableView* rejilla, std::vector<std::vector<std::string>>& celdas,
                        std::vector<double>& anchos) {
  if (!rejilla || !rejilla->model()) return false;
  const QAbstractItemModel* m = rejilla->model();
  const QHeaderView* h = rejilla->horizontalHeader();
  // The columns the user sees, in the order they show: a hidden or closed one (the
  // second half of each day without half-hours) is not printed.
  std::vector<int> columnas;
  for (int v = 0; v < m->columnCount(); ++v) {
    const int k = h ? h->logicalIndex(v) : v;
    if (k < 0 || rejilla->isColumnHidden(k) || rejilla->columnWidth(k) <= 0) continue;
    columnas.push_back(k);
  }
  if (h && !h->isHidden()) {
    std::vector<std::string> titulos;
    for (int k : columnas)
      titulos.push_back(plat::fromQString(m->headerData(k, Qt::Horizontal).toString()));
    celdas.push_back(std::move(titulos));
  }
  for (int r = 0; r < m->rowCount(); ++r) {
    if (rejilla->isRowHidden(r)) continue;
    std::vector<std::string> fila;
    for (int k : columnas) fila.push_back(plat::fromQString(m->index(r, k).data().toString()));
    celdas.push_back(std::move(fila));
  }
  for (int k : columnas) anchos.push_back(rejilla->columnWidth(k));
  return true;
}

namespace {

// The data window's preference summary grid, as it shows.
bool LeeResumenPref(std::vector<std::vector<std::string>>& celdas, std::vector<double>& anchos) {
  if (!MarcoDatos) return false;
  return LeeRejillaComoSeVe(MarcoDatos->findChild<QTableView*>(QStringLiteral("SGResPref")), celdas,
                            anchos);
}

}  // namespace

TEstadoImpresion EstadoImpresionActual(bool panelDatos, bool panelSoluc, TMarcoSoluc* soluc) {
  TEstadoImpresion e;
  e.IncidenciasActivas =
      FormIncidencias && FormIncidencias->isVisible() &&
      (FormIncidencias->isActiveWindow() || QApplication::activeModalWidget() == FormIncidencias);
  if (panelDatos && MarcoDatos) {
    e.Panel = TPanelImpresion::Datos;
    e.ErroresConFoco = MarcoDatos->gridErrores && MarcoDatos->gridErrores->hasFocus();
    e.PestanaDatos = MarcoDatos->PestanaMostrada();
  } else if (panelSoluc && soluc) {
    e.Panel = TPanelImpresion::Soluc;
    e.PestanaSoluc = NombreActual(soluc->PageControl());
    e.PestanaOtros = NombreActual(soluc->PageControlOtros());
  }
  return e;
}

bool MuestraListado(const TListado& listado, QWidget* principal, const TServiciosListados& s) {
  // A report without records prints nothing: no paper to ask for, no empty pages.
  if (listado.Filas.empty()) {
    AvisaInformeVacio();
    return false;
  }
  TPapelListado papel;
  if (!PreguntaPapel(principal, s.Traduce, &papel)) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TMedidorQt medidor;
  TDocumentoInforme doc = MaquetaListado(listado, papel, FuenteRejilla, medidor);
  QApplication::restoreOverrideCursor();
  Previsualiza(principal, s, std::move(doc));
  return true;
}

TEleccionImpresion Imprime(const TEstadoImpresion& e, TMarcoSoluc* soluc, QWidget* principal,
                           const TServiciosListados& s) {
  const TEleccionImpresion eleccion = EligeImpresion(e);
  using I = TInformeElegido;
  switch (eleccion.Informe) {
    case I::Nada:
      break;
    case I::Listas: {
      TTablaListada tabla;
      plat::Cursor* cursor = nullptr;
      if (TablaListada(e, tabla, cursor) && cursor)
        MuestraListado(ListadoTabla(tabla, *cursor), principal, s);
      break;
    }
    case I::PreguntaEstructura: {
      char buf[300];
      const std::string texto =
          TextoMensaje("SIncluirListAsig", "\xBFIncluir lista de asignaturas?", buf, sizeof buf);
      const bool estructura =
          plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Question,
                            plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes;
      if (estructura && DataMod) {
        const int kind = e.PestanaDatos == Pestana::Profes   ? 0
                         : e.PestanaDatos == Pestana::Grupos ? 1
                                                             : 2;
        MuestraListado(ListadoEstructura(kind, DataMod->Database), principal, s);
      } else {
        TTablaListada tabla;
        plat::Cursor* cursor = nullptr;
        if (TablaListada(e, tabla, cursor) && cursor)
          MuestraListado(ListadoTabla(tabla, *cursor), principal, s);
      }
      break;
    }
    case I::ConexPrint:
      if (DataMod) MuestraListado(ListadoConexiones(DataMod->Database), principal, s);
      break;
    case I::ResumenPref: {
      std::vector<std::vector<std::string>> celdas;
      std::vector<double> anchos;
      const bool hay =
          s.ResumenPref ? s.ResumenPref(celdas, anchos) : LeeResumenPref(celdas, anchos);
      if (hay) MuestraListado(ListadoResumenPref(celdas, anchos), principal, s);
      break;
    }
    case I::CuadroPGA: {
      TCuadroPGA cuadro;
      if (s.CuadroPGA && s.CuadroPGA(cuadro))
        MuestraListado(ListadoCuadroPGA(cuadro), principal, s);
      break;
    }
    case I::Horario:
      ImprimeHorario(soluc, principal, s);
      break;
    case I::Horarios:
      ImprimeHorarios(soluc, principal, s);
      break;
    case I::ListaSesiones: {
      if (!soluc || !DataMod) break;
      const std::string clave = soluc->InformeActual();
      plat::Cursor* cursor = TablaDeInforme(*DataMod, clave);
      if (cursor && EsListaSesionesImprimible(clave))
        MuestraListado(ListadoSesiones(clave, *cursor), principal, s);
      break;
    }
    case I::InfoProfesores: {
      if (!DataMod) break;
      const bool disp = e.PestanaOtros == "TabProfDisp";
      plat::Cursor& cursor = disp ? DataMod->TablaProfDisp : DataMod->TablaInfoProf;
      MuestraListado(ListadoInfoProfesores(disp, cursor, NumDias, NumHoras), principal, s);
      break;
    }
  }
  // After the errors or incidents list the data window shows its tab's side window again
  // (the availability editor, loaded with the current row, on its tabs).
  if (eleccion.RefrescaLaterales && MarcoDatos) MarcoDatos->MostrarVentanaLateral();
  return eleccion;
}
