// The session information panel over the example school after a generation: a placed
// session of a connection with its distribution grid, and the page "Texto libre" on a
// free text of a teacher's cell.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <memory>
#include <string>

#include "editing/Edicion.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "files/RutaDatos.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/Estadisticas.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

namespace {

void Genera() {
  if (!CuentaAsistente().HayColocadas) GeneraSinVentana(ModoPonerTodas, 1u);
}

// A placed piece, of a connection when there is one.
int PiezaColocada() {
  int primera = -1;
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Posicion < 0 || !EsIndiceValido(s.Linea, MaxLineasAsig)) continue;
    if (primera < 0) primera = i;
    if (s.NCON != static_cast<int16_t>(Ninguno) || s.NCONFLEX != static_cast<int16_t>(Ninguno))
      return i;
  }
  return primera;
}

std::unique_ptr<TFormInfoSesion> Panel() {
  auto f = std::make_unique<TFormInfoSesion>();
  f->resize(260, 600);
  f->TraduceTextos();
  return f;
}

}  // namespace

GALERIA_VENTANA(InfoSesion, "info_sesion") {
  Genera();
  auto f = Panel();
  const int s = PiezaColocada();
  SesionActual = SesionEditada = s;
  TextoActual = TextoEditado = -1;
  if (s >= 0) {
    const TSesion& c = Sesiones[s];
    f->PonCelda(Profesores, c.Profesor, c.Posicion / (2 * NumHoras), c.Posicion % (2 * NumHoras));
  }
  // What the solution window writes there for the session's teacher.
  if (s >= 0) f->labHoras->setText(plat::toQString(TextoEstadisticas(1, Sesiones[s].Profesor)));
  f->Actualiza();
  return f;
}

GALERIA_VENTANA(InfoSesionTexto, "info_sesion_texto") {
  Genera();
  auto f = Panel();
  const int k = NuevoTextoLibre();
  if (k >= 0) {
    TTextoLibre& t = TextosLibres[k];
    t.Posicion = 3;
    t.Profesor = 0;
    plat::setField(t.Lineas[0], "Guardia");
    plat::setField(t.Lineas[1], "Biblioteca");
  }
  SesionActual = SesionEditada = -1;
  TextoActual = k;
  TextoEditado = -1;
  f->PonCelda(Profesores, 0, 0, 3);
  f->Actualiza();
  return f;
}

// Docked in the main window: the school opened as the user does, a generation, and a
// press on the first cell of the first teacher's timetable.
GALERIA_VENTANA(InfoSesionPrincipal, "info_sesion_principal") {
  const std::string escuela = plat::fieldString(RutaDatos);
  TFabricasVentanas f;
  InstalaVentanasPrograma(f);
  auto w = std::make_unique<TMainForm>(std::move(f), false);
  w->resize(1220, 700);
  if (::MHistClick(*w, escuela) != 1) return nullptr;
  GeneraSinVentana(ModoPonerTodas, 1u);
  w->CierraSoluciones();
  w->AbreMarcoSoluc();
  TMainForm* p = w.get();
  QTimer::singleShot(0, p, [p] {
    p->Layout(1);
    auto* m = qobject_cast<TMarcoSoluc*>(p->ListaMarcoSoluc[0].data());
    if (!m || !m->Rejilla()) return;
    // The user presses the cell of a window already active (its activation gives the focus
    // back to the data window), and the press gives the grid the focus.
    p->activateWindow();
    QApplication::processEvents();
    m->Activa();
    m->Rejilla()->setFocus(Qt::MouseFocusReason);
    const TRect r = m->Rejilla()->Geometria().RectCelda(1, 1);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    m->DrawGridMouseDown(x, y);
    m->DrawGridMouseUp(x, y);
  });
  return w;
}
