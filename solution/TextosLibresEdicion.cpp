#include "solution/TextosLibresEdicion.h"

#include <cstdint>

#include "editing/Edicion.h"
#include "editing/TextosEdicion.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/TextosLibres.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

// A line of a free text and of the list holds 25 characters; trailing blanks are not kept
// by the table either.
constexpr std::size_t kAnchoLinea = 25;

std::string Linea(std::string_view texto) {
  std::string t(texto.substr(0, kAnchoLinea));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string TextoDe(const char* clave, const char* defecto) {
  char escrito[TamBufMensaje] = {};
  const std::string texto = TextoMensaje(clave, defecto, escrito, TamBufMensaje);
  return IniIdioma ? std::string(plat::fieldView(escrito)) : texto;
}

void Error(const std::string& texto) {
  plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Stop,
                    plat::MsgButtons::Ok);
}

struct TClave {
  const char* clave;
  const char* defecto;
};
constexpr TClave Clave(const char* clave, const char* defecto) {
  return {clave, defecto};
}

struct TComprobacion {
  const TEntidad* tabla;
  TClave desconocido;
  TClave ocupado;
};

// The owner named by the text (Ninguno for an empty text), or -1 after its refusal box:
// a text naming no record ("*" names none) or an owner whose cell holds a session.
int32_t CompruebaDueno(const std::string& texto, int slot, const TComprobacion& c) {
  if (texto.empty()) return Ninguno;
  const int32_t e = BuscaEntidad(c.tabla, texto.c_str(), -1);
  if (!EsIndiceValido(e, MaxEntidades(c.tabla))) {
    Error(TextoDe(c.desconocido.clave, c.desconocido.defecto));
    return -1;
  }
  // Teachers and groups have one layer; a room's first layer is the one a session fills.
  const int32_t* ocupacion = c.tabla[e].Ocupacion;
  if (ocupacion && ocupacion[slot] != -1) {
    Error(TextoDe(c.ocupado.clave, c.ocupado.defecto));
    return -1;
  }
  return e;
}

}  // namespace

void AnadeTextoLista(std::string_view texto) {
  const std::string t = Linea(texto);
  if (t.empty() || !DataMod) return;
  plat::Cursor& tabla = DataMod->TablaTextosCelda;
  const bool abierta = tabla.isOpen();
  if (!abierta && !tabla.open()) return;
  // The keyed search first; the found row is compared too, and a table without its index
  // is searched row by row, so no line is added twice.
  bool esta = tabla.findKey({plat::Value(t)}) && tabla.field("TEXTO").asString() == t;
  if (!esta) esta = tabla.locate({{"TEXTO", plat::Value(t)}});
  if (!esta && tabla.append()) {
    if (tabla.field("TEXTO").setString(t))
      tabla.post();
    else
      tabla.cancel();
  }
  if (!abierta) tabla.close();
}

bool GuardaTextoLibre(int registro, int slot, const std::string lineas[5], std::string_view prof,
                      std::string_view grupo, std::string_view aula) {
  TTextoLibre* t = TextoLibre(registro);
  // A record or a cell outside the tables is the caller's fault: nothing is stored.
  if (!t || !lineas || slot < 0 || slot >= SlotsSemana()) return false;

  const std::string textoProf = TextoDeCaja(prof), textoGrupo = TextoDeCaja(grupo),
                    textoAula = TextoDeCaja(aula);
  const int32_t p = CompruebaDueno(
      textoProf, slot,
      {Profesores, Clave("SProfDesc", "Profesor desconocido."),
       Clave("SProfOcup", "El profesor tiene la celda ocupada por una sesi\xF3n normal")});
  if (p == -1) return false;
  const int32_t g = CompruebaDueno(
      textoGrupo, slot,
      {Grupos, Clave("SGrupDesc", "Grupo desconocido"),
       Clave("SGrupOcup", "El grupo tiene la celda ocupada por una sesi\xF3n normal")});
  if (g == -1) return false;
  const int32_t a = CompruebaDueno(
      textoAula, slot,
      {Aulas, Clave("SAulaDesc", "Aula desconocida."),
       Clave("SAulaOcup", "El aula tiene la celda ocupada por una sesi\xF3n normal")});
  if (a == -1) return false;

  if (textoProf.empty() && textoGrupo.empty() && textoAula.empty()) {
    // A text without owners is deleted.
    LimpiaTextoLibre(*t);
  } else {
    t->Posicion = static_cast<int16_t>(slot);
    // Every line placed joins the list of lines, whichever window placed it.
    for (int k = 0; k < 5; ++k) {
      plat::setField(t->Lineas[k], Linea(lineas[k]));
      AnadeTextoLista(lineas[k]);
    }
    t->Profesor = p;
    t->Grupo = g;
    t->Aula = a;
  }
  SolucionModificada = true;
  return true;
}

int ReclamaTextoLibre() {
  const int r = NuevoTextoLibre();
  if (r >= 0) return r;
  char texto[TamBufMensaje];
  FormateaMensaje(
      texto, sizeof texto,
      TextoDe("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)")
          .c_str(),
      static_cast<int>(MaxTextosLibres));
  Error(texto);
  return -1;
}
