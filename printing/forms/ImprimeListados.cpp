/*
 * Carries out the main window's print command. EstadoImpresionActual takes a snapshot of the
 * window, tab and focused control the user is on, and Imprime passes it to EligeImpresion. Imprime
 * then builds the chosen list from a table cursor, the database, the preference grid or the cross
 * table supplied by the services. MuestraListado asks for the paper, lays the list out in the grid
 * font under a wait cursor and shows the preview. The timetable choices are handed to the solution
 * window's launchers, and the data window's preferences are refreshed afterwards when the choice
 * asks for it.
 */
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

// The shown page's object name, which the state compares (for example with "TabProfDisp"); empty
// when there is no tab widget or no page.
std::string NombreActual(QTabWidget* pestanas) {
  if (!pestanas || !pestanas->currentWidget()) return {};
  return pestanas->currentWidget()->objectName().toStdString();
}

// The preview is a local dialog that is destroyed on return; with MuestraVistaPrevia set, the
// window is neither maximised nor executed, and the callback does all of the showing.
void Previsualiza(QWidget* principal, const TServiciosImpresion& s, TDocumentoInforme doc) {
  TFormVistaPrevia vista(principal, std::move(doc));
  if (s.Traduce) s.Traduce(&vista);
  if (s.MuestraVistaPrevia) {
    s.MuestraVistaPrevia(vista);
    return;
  }
  vista.setWindowState(vista.windowState() | Qt::WindowMaximized);
  vista.exec();
}

// The table a list of the data window prints (the incidents and errors first).
bool TablaListada(const TEstadoImpresion& e, TTablaListada& tabla, plat::Cursor*& cursor) {
  // The incidents check needs no DataMod, so it can succeed before the data module exists; the
  // error grid comes next, and only then the shown tab.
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
  // A tab with no listable table gives false, and the caller shows nothing.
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

// The data window's preference summary grid, read through its model.
bool LeeResumenPref(std::vector<std::vector<std::string>>& celdas, std::vector<double>& anchos) {
  // No data window, no grid or no model gives false, and Imprime then shows no list.
  if (!MarcoDatos) return false;
  auto* rejilla = MarcoDatos->findChild<QTableView*>(QStringLiteral("SGResPref"));
  if (!rejilla || !rejilla->model()) return false;
  const QAbstractItemModel* m = rejilla->model();
  // A hidden column (the half hour of each day, out of half-hour mode) is not printed:
  // its text would spill over its neighbours.
  std::vector<int> vistas;
  // Only shown columns are kept; a list of their model indices is shared by the titles, the rows
  // and the widths, so the three stay aligned.
  for (int k = 0; k < m->columnCount(); ++k)
    if (!rejilla->isColumnHidden(k)) vistas.push_back(k);
  // Row 0 holds the titles only when the header is visible; otherwise the first row is data.
  const bool cabecera = rejilla->horizontalHeader() && !rejilla->horizontalHeader()->isHidden();
  if (cabecera) {
    std::vector<std::string> titulos;
    for (int k : vistas)
      titulos.push_back(plat::fromQString(m->headerData(k, Qt::Horizontal).toString()));
    celdas.push_back(std::move(titulos));
  }
  for (int r = 0; r < m->rowCount(); ++r) {
    std::vector<std::string> fila;
    for (int k : vistas) fila.push_back(plat::fromQString(m->index(r, k).data().toString()));
    celdas.push_back(std::move(fila));
  }
  for (int k : vistas) anchos.push_back(rejilla->columnWidth(k));
  return true;
}

}  // namespace

TEstadoImpresion EstadoImpresionActual(bool panelDatos, bool panelSoluc) {
  TEstadoImpresion e;
  // The incidents window counts only while visible and either active or the application's current
  // modal widget.
  e.IncidenciasActivas =
      FormIncidencias && FormIncidencias->isVisible() &&
      (FormIncidencias->isActiveWindow() || QApplication::activeModalWidget() == FormIncidencias);
  // The data panel wins when both panels show; with neither, the state keeps its defaults.
  if (panelDatos && MarcoDatos) {
    e.Panel = TPanelImpresion::Datos;
    e.ErroresConFoco = MarcoDatos->gridErrores && MarcoDatos->gridErrores->hasFocus();
    e.PestanaDatos = MarcoDatos->PestanaMostrada();
  } else if (panelSoluc && MarcoSoluc) {
    e.Panel = TPanelImpresion::Soluc;
    e.PestanaSoluc = NombreActual(MarcoSoluc->PageControl());
    e.PestanaOtros = NombreActual(MarcoSoluc->PageControlOtros());
  }
  return e;
}

bool MuestraListado(const TListado& listado, QWidget* principal, const TServiciosListados& s) {
  TPapelListado papel;
  // A cancelled paper question returns before any layout is done.
  if (!PreguntaPapel(principal, s.Traduce, &papel)) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TMedidorQt medidor;
  // Laid out with FuenteRejilla and measured by TMedidorQt at 96 pixels per inch, the same units
  // the preview paints in.
  TDocumentoInforme doc = MaquetaListado(listado, papel, FuenteRejilla, medidor);
  QApplication::restoreOverrideCursor();
  Previsualiza(principal, s, std::move(doc));
  return true;
}

TEleccionImpresion Imprime(const TEstadoImpresion& e, QWidget* principal,
                           const TServiciosListados& s) {
  const TEleccionImpresion eleccion = EligeImpresion(e);
  using I = TInformeElegido;
  switch (eleccion.Informe) {
    case I::Nada:
      break;
    case I::Listas: {
      TTablaListada tabla;
      plat::Cursor* cursor = nullptr;
      // A listed table and a non-null cursor are both needed; otherwise nothing is shown.
      if (TablaListada(e, tabla, cursor) && cursor)
        MuestraListado(ListadoTabla(tabla, *cursor), principal, s);
      break;
    }
    case I::PreguntaEstructura: {
      char buf[300];
      const std::string texto =
          TextoMensaje("SIncluirListAsig", "\xBFIncluir lista de asignaturas?", buf, sizeof buf);
      // Yes with a data module gives the structure list; No, or no DataMod, falls back to the
      // plain list of the same tab.
      const bool estructura =
          plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Question,
                            plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes;
      if (estructura && DataMod) {
        // Profes gives 0 and Grupos gives 1; any other tab gives 2.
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
      // Shown only when the callback is set and reports a table.
      if (s.CuadroPGA && s.CuadroPGA(cuadro))
        MuestraListado(ListadoCuadroPGA(cuadro), principal, s);
      break;
    }
    case I::Horario:
      // Uses the global MarcoSoluc; when it is null, the launcher returns at its first check.
      ImprimeHorario(MarcoSoluc, principal, s);
      break;
    case I::Horarios:
      ImprimeHorarios(MarcoSoluc, principal, s);
      break;
    case I::ListaSesiones: {
      if (!MarcoSoluc || !DataMod) break;
      const std::string clave = MarcoSoluc->InformeActual();
      plat::Cursor* cursor = TablaDeInforme(*DataMod, clave);
      // Only report keys that map to a table and are printable as session lists.
      if (cursor && EsListaSesionesImprimible(clave))
        MuestraListado(ListadoSesiones(clave, *cursor), principal, s);
      break;
    }
    case I::InfoProfesores: {
      if (!DataMod) break;
      // The shown "Otros" page chooses between the availability table and the teacher information
      // table.
      const bool disp = e.PestanaOtros == "TabProfDisp";
      plat::Cursor& cursor = disp ? DataMod->TablaProfDisp : DataMod->TablaInfoProf;
      MuestraListado(ListadoInfoProfesores(disp, cursor, NumDias, NumHoras), principal, s);
      break;
    }
  }
  // Runs after every case, including Nada and a cancelled paper question.
  if (eleccion.RefrescaLaterales && MarcoDatos) MarcoDatos->ActualizarPreferencias();
  return eleccion;
}
