// The session information panel over the example school after a generation: a placed
// session of a connection with its distribution grid, and the page "Texto libre" on a
// free text of a teacher's cell.
#include <QLabel>
#include <memory>

#include "editing/Edicion.h"
#include "engine/AsistenteGenerar.h"
#include "engine/ModosGeneracion.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "solution/Estadisticas.h"
#include "solution/forms/TFormInfoSesion.h"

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
