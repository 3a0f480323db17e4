#include "shell/forms/VentanasPrograma.h"

#include <QPointer>
#include <QSplitter>

#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormAsistenteGenerar.h"
#include "engine/forms/TFormGenerar.h"
#include <QTabWidget>
#include "files/Respaldo.h"
#include "shell/forms/Traduce.h"
#include "files/ArchivoDatos.h"
#include "solution/forms/TMarcoSoluc.h"
#include "shell/forms/TMainForm.h"

namespace {

TMarcoDatos* ComoMarcoDatos(QWidget* w) { return qobject_cast<TMarcoDatos*>(w); }

// What a generation run asks of the main window.
TServiciosGenerar ServiciosGenerar(TMainForm& principal) {
  QPointer<TMainForm> p(&principal);
  TServiciosGenerar s;
  s.traduce = [](QWidget* w) { TraduceForm(w); };
  s.abreErrores = [p] {
    if (p) p->AbreMarcoDatos(0);
  };
  s.solucionAbierta = [p] {
    if (!p) return false;
    for (int k = 0; k < NumMarcosSoluc; ++k)
      if (p->SolucEnUso(k)) return true;
    return false;
  };
  s.abreSolucion = [p] {
    if (p) p->AbreMarcoSoluc();
  };
  s.actualizaVista = [] { TMarcoSoluc::ActualizaVista(); };
  s.textoEstado = [p](const QString& t) {
    if (p) p->TextoEstado(t);
  };
  return s;
}

// The timetable tabs of a solution window; every other tab is a report list.
bool PestanaHorario(TMarcoSoluc* m) {
  QTabWidget* pc = m->PageControl();
  const QWidget* w = pc ? pc->currentWidget() : nullptr;
  if (!w) return true;
  static const char* const kHorarios[] = {"TabProfe", "TabProfes", "TabGrupo",
                                          "TabGrupos", "TabAula",  "TabAulas"};
  for (const char* n : kHorarios)
    if (w->objectName() == QLatin1String(n)) return true;
  return false;
}

// The solution windows' activation reaches the main window's menus and tool bar.
class ServiciosSoluc : public TServiciosMarcoSoluc {
 public:
  void Activada(TMarcoSoluc* v) override {
    if (MainForm) MainForm->AreaSolucActiva(v, PestanaHorario(v));
  }
  void PaginaCambiada(TMarcoSoluc* v, bool horario, bool /*comentarios*/) override {
    if (MainForm && MainForm->MarcoSoluc.data() == v) MainForm->AreaSolucActiva(v, horario);
  }
  void EntradaConErrores() override {
    if (MainForm) MainForm->EnfocaDatos();
  }
};

}  // namespace

void InstalaVentanasPrograma(TFabricasVentanas& f) {
  f.MarcoSoluc = [](TMainForm& principal, int slot) -> QWidget* {
    auto* marco = new TMarcoSoluc(slot, &principal);
    // A floating window that closes itself is gone: its slot frees itself.
    if (slot > 0) marco->setAttribute(Qt::WA_DeleteOnClose);
    return marco;
  };
  f.ActualizaVista = [](QWidget* w) {
    if (auto* m = qobject_cast<TMarcoSoluc*>(w)) m->TraduceColumnas();
    TMarcoSoluc::ActualizaVista();
  };
  f.AbreGenerar = [](TMainForm& principal, const std::string& modo) {
    // No backup while the generation runs: the model changes under it.
    TOrdenEnCurso orden;
    AbreVentanaGenerar(&principal, modo, ServiciosGenerar(principal));
  };
  f.AbreAsistenteGenerar = [](TMainForm& principal, int tag) {
    TOrdenEnCurso orden;
    AbreAsistenteGenerar(&principal, tag, ServiciosGenerar(principal));
  };
  static ServiciosSoluc serviciosSoluc;
  PonServiciosMarcoSoluc(&serviciosSoluc);
  // Comments typed in any solution window reach the model before every save, also the
  // close question's and the backup's.
  PonAntesDeEscribirDatos([] {
    for (TMarcoSoluc* m : ListaMarcoSoluc)
      if (m) m->GuardaComentarios();
  });
  f.MarcoDatos = [](TMainForm& principal, int tag) -> QWidget* {
    return new TMarcoDatos(tag, &principal);
  };
  f.ComprobarDatos = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w)) m->ComprobarDatos();
  };
  f.OcultarBuscar = [](QWidget* w) {
    if (TMarcoDatos* m = ComoMarcoDatos(w)) m->OcultarBuscar();
  };
  f.AjustaSplitErrores = [](QWidget* w, bool hayErrores) {
    TMarcoDatos* m = ComoMarcoDatos(w);
    if (!m || !m->SplitErrores) return;
    // Open: the errors list 150 pixels high under the tabs; closed: hidden.
    const int alto = m->SplitErrores->height();
    if (hayErrores)
      m->SplitErrores->setSizes({alto > 150 ? alto - 150 : 0, 150});
    else
      m->SplitErrores->setSizes({alto, 0});
  };
}
