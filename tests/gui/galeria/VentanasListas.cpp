// Lookups with their lists open, over the example school: the teacher list of a subject
// line's cell and the level/course list of the group dialog (the image is the window with
// its pop-up list where the user sees it); and the department exchange's folder dialog.
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>

#include "dataentry/Plantillas.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/ArchivosPrograma.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

namespace {

// The window's image with the pop-up painted where it shows, in a label titled as the
// window.
// Lets a window shown a moment ago lay itself out and paint.
void Asienta() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::unique_ptr<QWidget> ConLista(QWidget* ventana, QWidget* lista) {
  QImage imagen = ventana->grab().toImage();
  if (lista && lista->isVisible()) {
    QPainter p(&imagen);
    p.drawPixmap(lista->mapToGlobal(QPoint(0, 0)) - ventana->mapToGlobal(QPoint(0, 0)),
                 lista->grab());
  }
  auto l = std::make_unique<QLabel>();
  l->setPixmap(QPixmap::fromImage(imagen));
  l->setFixedSize(imagen.size());
  l->setWindowTitle(ventana->windowTitle().isEmpty() ? QStringLiteral("Datos")
                                                     : ventana->windowTitle());
  return l;
}

}  // namespace

GALERIA_VENTANA(DatosListaProfesores, "datos_06_asignaturas_lista_profesores") {
  AsignaClav();
  TMarcoDatos marco;
  marco.resize(1000, 650);
  marco.PageControl->setCurrentWidget(marco.TabAsig);
  marco.show();
  Asienta();
  RejillaDatos* g = marco.DBGridAsig;
  auto* m = qobject_cast<ModeloRejilla*>(g->model());
  if (!m || m->rowCount() == 0) return nullptr;
  QString inicial;
  for (int i = 0; i < NumProfesores && inicial.isEmpty(); ++i)
    if (Profesores[i].id == i && plat::fieldView(Profesores[i].ABREV) != "*")
      inicial = plat::toQString(plat::fieldString(Profesores[i].ABREV)).left(1);
  const QModelIndex celda = m->index(0, m->ColumnaDeCampo("PROF"));
  g->setFocus();
  g->setCurrentIndex(celda);
  g->edit(celda);
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor || !editor->completer()) return nullptr;
  // The first letter typed: the list of the teachers it begins.
  editor->setText(inicial);
  editor->completer()->setCompletionPrefix(inicial);
  editor->completer()->complete();
  Asienta();
  auto r = ConLista(&marco, editor->completer()->popup());
  editor->completer()->popup()->hide();
  return r;
}

// A subject line's group, its list opened without typing (F4): every group with its level
// and course.
GALERIA_VENTANA(DatosListaGrupos, "datos_06_asignaturas_lista_grupos") {
  AsignaClav();
  TMarcoDatos marco;
  marco.resize(1000, 650);
  marco.PageControl->setCurrentWidget(marco.TabAsig);
  marco.show();
  Asienta();
  RejillaDatos* g = marco.DBGridAsig;
  auto* m = qobject_cast<ModeloRejilla*>(g->model());
  if (!m || m->rowCount() == 0) return nullptr;
  const QModelIndex celda = m->index(0, m->ColumnaDeCampo("GRUP"));
  g->setFocus();
  g->setCurrentIndex(celda);
  g->edit(celda);
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor || !editor->completer()) return nullptr;
  auto* lista = editor->findChild<ListaDesplegable*>();
  if (!lista) return nullptr;
  lista->Abre();
  Asienta();
  auto r = ConLista(&marco, editor->completer()->popup());
  editor->completer()->popup()->hide();
  return r;
}

// The cross table as wide as "Ver solo Datos" leaves the data window, a cell chosen and the
// subject's list open on every subject name.
GALERIA_VENTANA(DatosPGALista, "datos_05_prgras_lista_asignaturas") {
  AsignaClav();
  UsarVistaPrGrAs = 1;
  TMarcoDatos marco;
  marco.resize(700, 600);
  marco.PageControl->setCurrentWidget(marco.TabPGA);
  marco.show();
  Asienta();
  TPestanaPGA* t = marco.PestanaPGA;
  bool elegida = false;
  for (int r = 1; r <= t->Tabla.Filas() && !elegida; ++r)
    for (int c = 1; c <= t->Tabla.Columnas() && !elegida; ++c)
      if (t->Tabla.AsigDeCelda(r, c) != Ninguno) {
        t->ActiveCellChanged(r, c);
        elegida = true;
      }
  t->wwDBLookupComboDlgAsig2->showPopup();
  Asienta();
  auto r = ConLista(&marco, t->wwDBLookupComboDlgAsig2->Lista()->Vista());
  t->wwDBLookupComboDlgAsig2->hidePopup();
  return r;
}

// The summary's teacher filter, its list open: "*" and every teacher with a name.
GALERIA_VENTANA(DatosResPrefLista, "datos_09_respref_lista_profesores") {
  AsignaClav();
  TMarcoDatos marco;
  marco.resize(1000, 650);
  marco.PageControl->setCurrentWidget(marco.TabResPref);
  marco.show();
  Asienta();
  CajaBusqueda* c = marco.PaginaResPref->wwDBLookupComboDlgProfes1;
  c->showPopup();
  Asienta();
  auto r = ConLista(&marco, c->Lista()->Vista());
  c->hidePopup();
  return r;
}

GALERIA_VENTANA(FormAnadirGrupoNiveles, "plantillas_01_anadir_grupo_niveles") {
  // Two levels in the template "general".
  CreaArchivosPrograma();
  if (!AbrePlantilla("general")) return nullptr;
  plat::Cursor& nc = DataMod->TablaNivCurPl;
  for (const auto& [nivcur, nivel, curso] :
       {std::tuple{"ESO1", "ESO", "1"}, std::tuple{"BACH2", "BACH", "2"}}) {
    if (nc.locate({{"NIVCUR", plat::Value(nivcur)}}) || !nc.append()) continue;
    nc.field("NIVCUR").setString(nivcur);
    nc.field("NIVEL").setString(nivel);
    nc.field("CURSO").setString(curso);
    if (!nc.post()) nc.cancel();
  }
  CierraPlantilla();
  TFormAnadirGrupo f;
  f.show();
  Asienta();
  f.wwDBLookupComboNivCur->showPopup();
  Asienta();
  auto r = ConLista(&f, f.wwDBLookupComboNivCur->view()->window());
  f.wwDBLookupComboNivCur->hidePopup();
  return r;
}

// The department exchange's folder dialog, as "Exportar hacia VastelDep" opens it.
GALERIA_VENTANA(DatosDepartCarpeta, "datos_04_depart_carpeta") {
  AsignaClav();
  TMarcoDatos marco;
  marco.PageControl->setCurrentWidget(marco.TabDepart);
  std::unique_ptr<QFileDialog> d =
      marco.PanelDepart->DialogoCarpeta(QStringLiteral("Seleccione un destino"));
  d->setParent(nullptr);
  d->resize(700, 450);
  // Its image: Qt's own dialog is no window of the program's language file.
  d->show();
  Asienta();
  return ConLista(d.get(), nullptr);
}
