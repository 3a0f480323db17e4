// The data window's texts that are not captions of its components, the general
// parameters' tabs and columns, the entry into and exit from its page control, the
// navigators' moves and the context of its subject-name lookups.
#include <QApplication>
#include <QDataWidgetMapper>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <map>

#include "dataentry/OrdenesSesiones.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/DatosComunes.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/qt/QtText.h"

namespace {

// The titles of a grid's columns, and of its groups of columns, from the data window's
// table of texts.
void TitulosDeRejilla(RejillaDatos* r, const char* nombre) {
  auto* m = r ? qobject_cast<ModeloRejilla*>(r->model()) : nullptr;
  if (!m) return;
  std::map<std::string, std::string> titulos, grupos;
  for (int c = 0; c < m->columnCount(); ++c) {
    const std::string campo = m->CampoDeColumna(c);
    if (std::string t = TituloColumna(nombre, campo); !t.empty()) titulos[campo] = std::move(t);
    if (std::string g = GrupoColumna(nombre, campo); !g.empty()) grupos[campo] = std::move(g);
  }
  m->PonTitulos(std::move(titulos));
  m->PonGrupos(std::move(grupos));
}

// The record grid of an entity tab titles its columns as the record's fields are labelled
// above it (the labels follow the language file).
void TitulosDeFicha(QWidget* ficha, RejillaDatos* r) {
  auto* m = r ? qobject_cast<ModeloRejilla*>(r->model()) : nullptr;
  auto* mapa = ficha ? ficha->findChild<QDataWidgetMapper*>() : nullptr;
  if (!m || !mapa) return;
  std::map<std::string, std::string> titulos;
  for (QLabel* l : ficha->findChildren<QLabel*>()) {
    if (!l->buddy()) continue;
    const int columna = mapa->mappedSection(l->buddy());
    if (columna < 0) continue;
    QString t = l->text().remove(QLatin1Char('&')).trimmed();
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    titulos[m->CampoDeColumna(columna)] = plat::fromQString(t);
  }
  m->PonTitulos(std::move(titulos));
}

void OcultaCampos(RejillaDatos* r, std::initializer_list<const char*> campos) {
  auto* m = r ? qobject_cast<ModeloRejilla*>(r->model()) : nullptr;
  if (!m) return;
  for (const char* c : campos)
    if (const int col = m->ColumnaDeCampo(c); col >= 0) r->setColumnHidden(col, true);
}

}  // namespace

void TMarcoDatos::TraducirTextos() {
  if (!DataMod || !PageControl) return;
  TDataMod& dm = *DataMod;
  // No new-row handler acts while titles and columns change.
  const int32_t carga = dm.CargaMasiva;
  dm.CargaMasiva = 1;

  EtiquetasTablasAsig(dm);
  TitulosDeRejilla(DBGridNomAsg, "DBGridNomAsg");
  TitulosDeRejilla(DBGridAsig, "DBGridAsig");
  // The lines grids of the teachers, groups, rooms and connections share one model.
  TitulosDeRejilla(DBGridAsigProf, "DBGridAsigProf");
  TitulosDeRejilla(DBGridAsigDeProf, "DBGridAsigDeProf");
  TitulosDeRejilla(DBGridListaConex, "DBGridListaConex");
  TitulosDeRejilla(DBGridAsigDepart, "DBGridAsigDepart");
  if (PanelDepart && PanelDepart->DBGridProfesDepart)
    PanelDepart->DBGridProfesDepart->setHorizontalHeaderLabels(
        {plat::toQString(TituloColumna("DBGridProfesDepart", "NOMBRE"))});
  const std::pair<Pestana, RejillaDatos*> registros[] = {
      {Pestana::Profes, DBGridProf}, {Pestana::Grupos, DBGridGrup}, {Pestana::Aulas, DBGridAula}};
  for (const auto& [p, r] : registros)
    if (auto it = fichas_.find(p); it != fichas_.end()) TitulosDeFicha(it->second, r);
  // What the program keeps for itself: the availability text of an entity, the colours
  // of a connection (shown as the connection's own colours).
  for (RejillaDatos* r : {DBGridProf, DBGridGrup, DBGridAula}) OcultaCampos(r, {"PREF"});
  OcultaCampos(DBGridListaConex, {"COLORFUENT", "COLORFONDO", "ESTILOFOND"});

  // The general parameters: the cross table's tab, the pool of "*" teachers, the columns.
  // While the data-entry assistant shows one tab at a time, the tabs stay as it set them.
  const bool guiadas = PageControl->property(kPestanasGuiadas).toBool();
  if (!guiadas) {
    PageControl->setTabVisible(PageControl->indexOf(TabPGA), true);
    if (!UsarVistaPrGrAs) PageControl->setTabVisible(PageControl->indexOf(TabPGA), false);
    PageControl->setTabVisible(PageControl->indexOf(TabAsigProf), true);
  }
  if (LBAsigProf) LBAsigProf->setVisible(true);
  if (!UsarProfIndet) {
    if (!guiadas) PageControl->setTabVisible(PageControl->indexOf(TabAsigProf), false);
    if (LBAsigProf) LBAsigProf->setVisible(false);
  }
  OcultarColumnas();
  if (ImpedirCambiarNombres) {
    // Names are neither added nor deleted: no pop-up menu on the names grid, no new or
    // delete button on the teachers', groups' and rooms' navigators.
    DBGridNomAsg->setContextMenuPolicy(Qt::NoContextMenu);
    DBGridNomAsg->PonAltasBajas(false);
    // The number and the abbreviation stay in sight beside whatever column is edited.
    if (!DBGridNomAsg->findChild<ColumnasFijas*>()) new ColumnasFijas(DBGridNomAsg, 2);
    for (QPushButton* b : {BAnadirProfes, BAnadirGrupo, BAnadirAulas})
      if (b) b->setEnabled(false);
    for (const char* n : {"wwDBNavigator1", "wwDBNavigator2", "wwDBNavigator3"})
      if (auto* nav = findChild<NavegadorDatos*>(QString::fromLatin1(n)))
        for (BotonNav b : {BotonNav::Insertar, BotonNav::Borrar})
          if (QToolButton* boton = nav->Boton(b)) boton->hide();
  }
  for (RejillaDatos* r : findChildren<RejillaDatos*>()) r->AjustaAnchos();
  // The windows it made speak the language too.
  if (Traducir) {
    if (FormBuscar) Traducir(FormBuscar);
    if (wwFilterDialogAsig) Traducir(wwFilterDialogAsig);
  }
  if (FormBuscar) FormBuscar->TraduceTextos();
  if (wwFilterDialogAsig) wwFilterDialogAsig->TraduceTextos();
  // The navigators ask before a record goes.
  const std::string borrar = LeeTextosDialogos().BorrarRegistro;
  for (NavegadorDatos* nav : findChildren<NavegadorDatos*>()) nav->PonConfirmaBorrar(borrar);
  dm.CargaMasiva = carga;
}

void TMarcoDatos::PageControlEnter() {
  if (!Traducido) {
    if (Traducir) Traducir(this);
    TraducirTextos();
    Traducido = 1;
  }
  // The commands on built sessions: only with sessions and data free of errors.
  ActualizaOrdenesSesiones();
  // The tab shown becomes current again: its table, grid and side windows. A tab the
  // focus came in with is shown by the change of tab, once the former one is committed.
  const Pestana p = PestanaMostrada();
  if (p != pestanaAnterior_) {
    AjustaPanelErrores();
    return;
  }
  switch (p) {
    case Pestana::Profes:
      TabProfesShow();
      break;
    case Pestana::Grupos:
      TabGruposShow();
      break;
    case Pestana::Aulas:
      TabAulasShow();
      break;
    case Pestana::Asig:
      TabAsigShow();
      break;
    case Pestana::Conex:
      TabConexShow();
      break;
    case Pestana::AsigProf:
      TabAsigProfShow();
      break;
    default:
      break;
  }
  AjustaPanelErrores();
}

void TMarcoDatos::PageControlExit() {
  OcultarBuscar();
  // The solution is rebuilt from the data before it is shown again.
  if (CambiosSinComprobar || CambiosPestana || DatosModificados) SolucionAlDia = 0;
  AjustaPanelErrores();
}

void TMarcoDatos::wwDBNavigatorClick(Pestana p) {
  plat::Cursor* t = p == Pestana::Profes   ? &DataMod->TablaProf
                    : p == Pestana::Grupos ? &DataMod->TablaGrup
                    : p == Pestana::Aulas  ? &DataMod->TablaAula
                                           : nullptr;
  if (!t || !t->isOpen() || t->recordCount() == 0) return;
  // The "*" row of the teachers and rooms that the generator chooses has no record to edit.
  if (p != Pestana::Grupos && t->field("ABREV").asString() == "*") return;
  const char* numero = p == Pestana::Profes   ? "wwDBEditNumProf"
                       : p == Pestana::Grupos ? "wwDBEditNumGrup"
                                              : "wwDBEditNumAula";
  if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(numero)); e && e->isEnabled())
    e->setFocus(Qt::OtherFocusReason);
}

ContextoNombres TMarcoDatos::ContextoDeNombres() const {
  ContextoNombres c;
  if (!DataMod) return c;
  TDataMod& dm = *DataMod;
  auto texto = [](plat::Cursor& t, const char* campo) {
    return t.isOpen() && t.recordCount() > 0 && t.fieldIndex(campo) >= 0 ? t.field(campo).asString()
                                                                         : std::string();
  };
  switch (PestanaMostrada()) {
    case Pestana::Grupos:
      c.grupo = texto(dm.TablaGrup, "ABREV");
      break;
    case Pestana::Profes:
    case Pestana::Aulas:
    case Pestana::Asig:
      if (tablaActual_) c.grupo = texto(*tablaActual_, "GRUP");
      break;
    case Pestana::AsigProf:
      c.nivel = texto(dm.TablaAsigProf, "NIVEL");
      c.curso = texto(dm.TablaAsigProf, "CURSO");
      break;
    case Pestana::Depart:
      // A plan line names its level and course itself.
      c.nivel = texto(dm.TablaAsigDepart, "NIVEL");
      c.curso = texto(dm.TablaAsigDepart, "CURSO");
      break;
    default:
      break;
  }
  return c;
}
