#include "solution/Reasignacion.h"

#include <string>
#include <vector>

#include "model/AsignaClav.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

bool EsPieza(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

std::string Abrev(const TEntidad* tabla, int32_t indice, int32_t capacidad) {
  if (!tabla || !EsIndiceValido(indice, capacidad)) return {};
  return plat::fieldString(tabla[indice].ABREV);
}

std::string AbrevAsig(const TSesion& s) {
  if (!NomAsigs || !EsIndiceValido(s.NomAsig, MaxNomAsigs)) return {};
  return plat::fieldString(NomAsigs[s.NomAsig].ABREV);
}

int32_t ProfesorEfectivo(const TSesion& s) {
  if (EsReal(s.ProfesorReasignado)) return s.ProfesorReasignado;
  if (EsReal(s.Profesor)) return s.Profesor;
  if (EsReal(s.ProfesorElegido)) return s.ProfesorElegido;
  return Ninguno;
}

std::string TextoGrupo(const TSesion& s) {
  if (EsReal(s.GrupoReasignado)) return Abrev(Grupos, s.GrupoReasignado, MaxGrupos);
  if (EsReal(s.Grupo)) return Abrev(Grupos, s.Grupo, MaxGrupos);
  return "----";
}

std::string TextoProfesor(const TSesion& s) {
  if (EsReal(s.ProfesorReasignado)) return Abrev(Profesores, s.ProfesorReasignado, MaxProfesores);
  if (s.Profesor == Indeterminado && EsReal(s.ProfesorElegido))
    return Abrev(Profesores, s.ProfesorElegido, MaxProfesores);
  if (!EsReal(s.Profesor)) return "----";
  return Abrev(Profesores, s.Profesor, MaxProfesores);
}

bool LineaNoVacia(const TSesion& s) {
  return s.Linea != Ninguno && TieneLineaReal(s);
}

// A one-piece session (block number Ninguno) is a block only with itself.
bool MismoBloque(int m, int p) {
  const TSesion& sm = Sesiones[m];
  const TSesion& sp = Sesiones[p];
  return LineaNoVacia(sm) && sm.NumBloque == sp.NumBloque &&
         (sp.NumBloque != static_cast<int16_t>(Ninguno) || m == p);
}

std::vector<int> Anillo(int p) {
  std::vector<int> r;
  RecorreAnillo(p, [&](int j) {
    if (EsPieza(j)) r.push_back(j);
    return true;
  });
  return r;
}

// The record a box names; a pattern ("*", "P*") or an unknown text names none.
int32_t Entidad(const TEntidad* tabla, std::string_view caja) {
  const std::string texto(caja);
  const int32_t e = BuscaEntidad(tabla, texto.c_str(), -1);
  return EsIndiceValido(e, MaxEntidades(tabla)) ? e : Ninguno;
}

template <class... Valores>
bool Confirma(const char* clave, const char* defecto, const Valores&... valores) {
  char escrito[TamBufMensaje] = {};
  const std::string formato = TextoMensaje(clave, defecto, escrito, TamBufMensaje);
  // With a language file the buffer holds the chosen text with its line breaks made.
  const std::string usado = IniIdioma ? std::string(plat::fieldView(escrito)) : formato;
  char texto[TamBufMensaje];
  FormateaMensaje(texto, sizeof texto, usado.c_str(), valores.c_str()...);
  return plat::showMessage(texto, plat::fieldView(TituloAdvertencia), plat::MsgIcon::Question,
                           plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes;
}

}  // namespace

void ReasignaSesion(int pieza, std::string_view cajaProf, std::string_view cajaGrupo,
                    std::string_view cajaAula, std::string_view textoProf,
                    std::string_view textoGrupo, std::string_view textoAula) {
  if (!EsPieza(pieza)) return;
  TSesion& p = Sesiones[pieza];
  const std::vector<int> anillo = Anillo(pieza);

  // Teacher. A "No" puts p's former reassignment back: the question was about the new one.
  const int32_t profAntes = p.ProfesorReasignado;
  p.ProfesorReasignado = Ninguno;
  if (cajaProf != textoProf) {
    const int32_t t = Entidad(Profesores, cajaProf);
    for (int m : anillo) {
      const TSesion& s = Sesiones[m];
      if (m == pieza || !EsIndiceValido(s.Linea, NumLineasAsig)) continue;
      // Only a real teacher can clash: a box naming none asks nothing.
      if (EsReal(t) && s.ProfesorReasignado != t && (s.Profesor == t || s.ProfesorElegido == t) &&
          !Confirma("SProfReasig",
                    "El profesor reasignado tiene %s del grupo %s en esa misma sesi\xF3n.\n "
                    "\xBF"
                    "Efectuar el cambio?.",
                    AbrevAsig(s), TextoGrupo(s))) {
        p.ProfesorReasignado = profAntes;
        return;
      }
    }
    for (int m : anillo)
      if (MismoBloque(m, pieza)) Sesiones[m].ProfesorReasignado = t;
    SolucionModificada = true;
  } else if (profAntes != Ninguno) {
    SolucionModificada = true;
  }

  // Group.
  const int32_t grupoAntes = p.GrupoReasignado;
  p.GrupoReasignado = Ninguno;
  if (cajaGrupo != textoGrupo) {
    const int32_t g = Entidad(Grupos, cajaGrupo);
    for (int m : anillo) {
      const TSesion& s = Sesiones[m];
      if (m == pieza) continue;
      if (EsReal(g) && s.GrupoReasignado != g && s.Grupo == g &&
          !Confirma("SGrupReasig",
                    "El grupo reasignado tiene %s del profesor %s en esa misma sesi\xF3n.\n "
                    "\xBF"
                    "Efectuar el cambio?.",
                    AbrevAsig(s), TextoProfesor(s))) {
        p.GrupoReasignado = grupoAntes;
        return;
      }
    }
    for (int m : anillo)
      if (MismoBloque(m, pieza)) Sesiones[m].GrupoReasignado = g;
    SolucionModificada = true;
  } else if (grupoAntes != Ninguno) {
    SolucionModificada = true;
  }

  // Room.
  const int32_t aulaAntes = p.AulaReasignada;
  p.AulaReasignada = Ninguno;
  if (cajaAula != textoAula) {
    const int32_t r = Entidad(Aulas, cajaAula);
    for (int m : anillo) {
      const TSesion& s = Sesiones[m];
      if (m == pieza) continue;
      if (EsReal(r) && s.AulaReasignada != r && (s.Aula == r || s.AulaElegida == r) &&
          !Confirma("SAulaReasig",
                    "El aula reasignada tiene %s del profesor %s grupo %s en esa misma "
                    "sesi\xF3n.\n \xBF"
                    "Efectuar el cambio?.",
                    AbrevAsig(s), TextoProfesor(s), TextoGrupo(s))) {
        p.AulaReasignada = aulaAntes;
        return;
      }
    }
    // The pieces of the ring given by the same teacher go to the same room.
    const int32_t e = ProfesorEfectivo(p);
    for (int m : anillo) {
      TSesion& s = Sesiones[m];
      if (!LineaNoVacia(s)) continue;
      if ((e != Ninguno && ProfesorEfectivo(s) == e) || MismoBloque(m, pieza)) s.AulaReasignada = r;
    }
    SolucionModificada = true;
  } else if (aulaAntes != Ninguno) {
    SolucionModificada = true;
  }
}

// ---------------------------------------------------------------------------------

namespace {

void PiezaSuelta(TSesion& s, int32_t siguiente) {
  s.NumPieza = 0;
  s.NumPiezas = 1;
  s.NumBloque = static_cast<int16_t>(Ninguno);
  s.DesplBloque = 0;
  s.Partida = 1;
  s.Siguiente = siguiente;
}

// The pieces of connection c laid out on its grid: each piece whose NCON is c sits in
// the cell of its row and column when that cell names the piece's line (a piece of the
// same number stacked in a flexible grid names another grid and is left alone). Every
// column holding one of them must be complete, one piece per member row, so that its
// ring closes; otherwise nothing is returned and nothing may change.
bool RejillaDePiezas(int32_t c, std::vector<int>& celda, std::vector<bool>& usada) {
  const TConexion& con = Conexiones[c];
  const int filas = con.Filas, columnas = con.Columnas;
  if (!con.Celdas || filas <= 0 || columnas <= 0) return false;
  celda.assign(static_cast<std::size_t>(filas) * columnas, -1);
  usada.assign(static_cast<std::size_t>(columnas), false);
  for (int i = 0; EsPieza(i); ++i) {
    const TSesion& s = Sesiones[i];
    if (s.NCON != c) continue;
    if (s.Fila >= filas || s.Columna >= columnas) continue;
    const TCeldaConexion* cel = CeldaConexion(c, s.Fila, s.Columna);
    if (!cel || cel->Linea != s.Linea) continue;
    int& k = celda[static_cast<std::size_t>(s.Fila) * columnas + s.Columna];
    if (k >= 0) return false;  // two pieces for one cell
    k = i;
    usada[s.Columna] = true;
  }
  bool alguna = false;
  for (int col = 0; col < columnas; ++col) {
    if (!usada[static_cast<std::size_t>(col)]) continue;
    alguna = true;
    for (int f = 0; f < filas; ++f)
      if (celda[static_cast<std::size_t>(f) * columnas + col] < 0) return false;
  }
  return alguna;
}

// Each column of connection c becomes a ring of its own (row 0 -> last row -> ... ->
// row 1 -> row 0). The rings come from the grid, not from the places of the pieces in
// the table, so any numbering of the pieces gives the same rings.
bool DisgregaConexion(int32_t c) {
  std::vector<int> celda;
  std::vector<bool> usada;
  if (!RejillaDePiezas(c, celda, usada)) return false;
  const TConexion& con = Conexiones[c];
  const int filas = con.Filas, columnas = con.Columnas;
  auto en = [&](int f, int col) { return celda[static_cast<std::size_t>(f) * columnas + col]; };
  for (int col = 0; col < columnas; ++col) {
    if (!usada[static_cast<std::size_t>(col)]) continue;
    for (int f = 0; f < filas; ++f) {
      const int q = en(f, col);
      PiezaSuelta(Sesiones[q], f == 0 ? en(filas - 1, col) : en(f - 1, col));
      TCeldaConexion* cel = CeldaConexion(c, f, col);
      cel->NumPieza = 0;
      cel->NumPiezas = 1;
      cel->Pieza = q;
    }
  }
  return true;
}

}  // namespace

void DisgregaSesion(int pieza) {
  if (!EsPieza(pieza)) return;
  const TSesion& p = Sesiones[pieza];
  if (EsNumeroConexion(p.NCON)) {
    if (!Conexiones || !DisgregaConexion(p.NCON)) return;
    InvalidaIndicesPiezas();
  } else if (!EsNumeroConexion(p.NCONFLEX)) {
    // The old links are read first: each member then forms a ring of its own.
    for (int m : Anillo(pieza)) PiezaSuelta(Sesiones[m], m);
    InvalidaIndicesPiezas();
  }
  // A piece of a flexible connection only stays as it is.
  SolucionModificada = true;
}
