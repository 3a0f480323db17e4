// The session editor over a connected session of the example school, on its page
// "Sesión" and on its page "Texto libre".
#include <cstring>

#include "dataentry/TablasModelo.h"
#include "engine/Regenera.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "solution/forms/TFormEditarSesion1.h"

namespace {

// The pieces of the school and the tables the editor lists.
void PreparaEdicion() {
  Regenera();
  EscribirNomAsg();
  EscribirProf();
  EscribirGrup();
  EscribirAula();
  EscribirAsig();
}

// The first piece of a session of a normal connection, else piece 0.
int PiezaConectada() {
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (TieneLineaReal(s) && s.NCON > 0 && s.NCON < MaxEntradasConexion && s.NumPieza == 0)
      return i;
  }
  return 0;
}

}  // namespace

GALERIA_VENTANA(EditarSesion, "editar_sesion") {
  PreparaEdicion();
  SesionEditada = PiezaConectada();
  TextoEditado = -1;
  auto f = std::make_unique<TFormEditarSesion1>();
  f->Entidades = Grupos;
  f->Entidad = Sesiones[SesionEditada].Grupo;
  return f;
}

GALERIA_VENTANA(EditarSesionTexto, "editar_sesion_texto") {
  PreparaEdicion();
  TTextoLibre& t = TextosLibres[0];
  t.Posicion = 2;
  t.Profesor = t.Aula = Ninguno;
  t.Grupo = 0;
  std::strcpy(t.Lineas[0], "Salida al museo");
  std::strcpy(t.Lineas[1], "con la tutora");
  SesionEditada = -1;
  TextoEditado = 0;
  auto f = std::make_unique<TFormEditarSesion1>();
  f->Entidades = Grupos;
  f->Entidad = 0;
  f->Dia = 0;
  f->MediaHora = 2;
  return f;
}
