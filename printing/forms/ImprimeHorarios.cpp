/*
 * Launches printing for the solution window's timetable views. Each launcher first checks its view
 * range, the cell configuration and HorariosAlDiaParaImprimir. It then saves the layout's
 * VerColor, runs the selection dialog, lays out the report under a wait cursor and hands it to the
 * preview. Afterwards it restores VerColor and refreshes the solution views, even when the grid
 * layout failed. Views 1 to 3 lay out one timetable per record of the kind's table; views 4 to 6
 * lay out the window's shown entities in a grid.
 */
#include "printing/forms/ImprimeHorarios.h"

#include <QApplication>
#include <QPointer>
#include <string>
#include <vector>

#include "engine/SesionesAlDia.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "printing/Horarios.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"

namespace {

// Indexed by kind: KindDeVista's 0, 1 and 2 pick these tables in this order.
const char* const kTablas[] = {"prof.dbf", "grup.DBF", "aula.DBF"};

int KindDeVista(int vista) {
  // Views 1 to 6 map to kinds 0, 1, 2, 0, 1, 2; for example, view 5 gives (5 - 1) % 3 = 1, the
  // same table as view 2.
  return (vista - 1) % 3;
}

std::string Campo(plat::Cursor& t, const char* nombre) {
  plat::FieldRef f = t.field(nombre);
  // A field the table lacks reads as an empty string, so every kind fills the same record struct.
  return f.exists() ? f.asString() : std::string();
}

// The records of the kind's table in the order of the solution window's own table, and
// the abbreviation of the one it shows.
std::vector<TRegistroHorario> Registros(TMarcoSoluc& m, int kind, std::string& actual) {
  std::vector<TRegistroHorario> v;
  plat::Cursor& propia = m.TablaPropia(kind);
  // Read before the database check, so actual is set even when no records come back; it is left
  // untouched when the window's table is closed or at its end.
  if (propia.isOpen() && !propia.eof()) actual = Campo(propia, "ABREV");
  if (!DataMod) return v;
  // A second cursor opened with the window's index, so the records follow the window's order
  // without moving the window's own cursor.
  plat::Cursor t(DataMod->Database, kTablas[kind], propia.indexName());
  if (!t.open().ok()) return v;
  for (t.first(); !t.eof(); t.next()) {
    TRegistroHorario r;
    r.Abrev = Campo(t, "ABREV");
    r.Nombre = Campo(t, "NOMBRE");
    r.Depart = Campo(t, "DEPART");
    r.Turno = Campo(t, "TURNO");
    r.Nivel = Campo(t, "NIVEL");
    r.Curso = Campo(t, "CURSO");
    r.Grupo = Campo(t, "GRUPO");
    r.Tutor = Campo(t, "TUTOR");
    v.push_back(std::move(r));
  }
  t.close();
  return v;
}

// The dialog over the view's layout; true with the selection on OK.
bool Selecciona(TMarcoSoluc& m, QWidget* principal, const TServiciosImpresion& s,
                TSeleccionImpresion& sel) {
  // A QPointer turns null if the dialog is destroyed while exec() runs, which the check after
  // exec() relies on.
  QPointer<TFormSelecImprimir> d = new TFormSelecImprimir(principal, m.Vista(), m.Estado().Config);
  if (s.Traduce) s.Traduce(d);
  const int r = d->exec();
  if (!d) return false;
  // QDialog::exec() returns 1 for Accepted; any other result leaves sel untouched.
  const bool ok = r == 1;
  if (ok) sel = d->Seleccion;
  // The dialog is deleted and pending events are processed before the layout work starts under the
  // wait cursor.
  delete d.data();
  QApplication::processEvents();
  return ok;
}

void Previsualiza(QWidget* principal, const TServiciosImpresion& s, TDocumentoInforme doc) {
  PrevisualizaInforme(principal, std::move(doc), s.Traduce, s.MuestraVistaPrevia);
}

}  // namespace

void ImprimeHorario(TMarcoSoluc* m, QWidget* principal, const TServiciosImpresion& s) {
  if (!m || !m->Estado().Config || m->Vista() < 1 || m->Vista() > 3) return;
  if (!HorariosAlDiaParaImprimir()) return;
  TConfigCelda& config = *m->Estado().Config;
  // Saved because the dialog can change VerColor; it is written back after the preview, so the
  // choice lasts for this printout only.
  const uint8_t color = config.VerColor;
  TSeleccionImpresion sel;
  if (!Selecciona(*m, principal, s, sel)) return;
  // The department filter is kept only for the teacher view.
  if (m->Vista() != VistaProf) sel.Departamento.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string actual;
  const std::vector<TRegistroHorario> registros = Registros(*m, KindDeVista(m->Vista()), actual);
  TMedidorQt medidor;
  TDocumentoInforme doc =
      InformeHorarioPorHoja(m->Vista(), config, sel, registros, actual, medidor);
  QApplication::restoreOverrideCursor();
  Previsualiza(principal, s, std::move(doc));
  config.VerColor = color;
  TMarcoSoluc::ActualizaVista();
}

void ImprimeHorarios(TMarcoSoluc* m, QWidget* principal, const TServiciosImpresion& s) {
  if (!m || !m->Estado().Config || m->Vista() < 4 || m->Vista() > 6) return;
  if (!HorariosAlDiaParaImprimir()) return;
  TConfigCelda& config = *m->Estado().Config;
  const uint8_t color = config.VerColor;
  TSeleccionImpresion sel;
  if (!Selecciona(*m, principal, s, sel)) return;
  // The list views print every shown timetable, whatever the dialog chose for the current one.
  sel.SoloHorarioActual = false;
  if (m->Vista() != VistaProfes) sel.Departamento.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TMedidorQt medidor;
  std::string error, defecto;
  TDocumentoInforme doc = InformeHorariosRejilla(
      m->Vista(), config, sel, m->Estado().EntidadesVista, medidor, &error, &defecto);
  QApplication::restoreOverrideCursor();
  // A non-empty error means the page is too narrow for one cell; a warning replaces the preview.
  if (!error.empty()) {
    char buf[300];
    const std::string texto = TextoMensaje(
        "SPaginaEstrecha", "La p\xE1gina es demasiado estrecha para una celda del horario.", buf,
        sizeof buf);
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
  } else {
    Previsualiza(principal, s, std::move(doc));
  }
  config.VerColor = color;
  TMarcoSoluc::ActualizaVista();
}

void ImprimeVista(TMarcoSoluc* m, QWidget* principal, const TServiciosImpresion& s) {
  if (!m) return;
  // Anything up to 3, including 0, goes to ImprimeHorario, which rejects values below 1; the rest
  // go to ImprimeHorarios, which rejects values above 6.
  if (m->Vista() <= 3)
    ImprimeHorario(m, principal, s);
  else
    ImprimeHorarios(m, principal, s);
}
