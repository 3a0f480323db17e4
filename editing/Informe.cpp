/*
 * Builds the report of one manual placement and the moves it implies. AnalizaColocacion takes the
 * free-text branch when no session is held and the held text has a position, and the session
 * branch otherwise. Each branch writes lines through AnadeLineaInforme, raises imposible and
 * avisos, and appends moves to the working row of Combinaciones. InformeImposible keeps the last
 * verdict. ActivaInforme must run after the analysis: it reads that verdict to disable buttons,
 * then ListaDesplazadas turns the row's removal moves into LineasDesplazadas, and the working row
 * becomes the current one.
 */
#include "editing/Informe.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "editing/AnalisisColocacion.h"
#include "editing/Edicion.h"
#include "engine/Eleccion.h"
#include "engine/Factibilidad.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "files/Config.h"
#include "model/Combinaciones.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/Numbers.h"

// Verdict of the last analysis: 1 when the placement is impossible. AnalizaColocacion resets it to
// 0 on each call, and ActivaInforme reads it to switch the buttons off.
int32_t InformeImposible = 0;

namespace {

// True only with a loaded session table and an index inside both the used range and the capacity,
// so -1 and unused entries are rejected.
bool PiezaValida(int i) {
  return Sesiones && i >= 0 && i <= UltimaSesion && i < MaxSesiones;
}

// Returns the first value that is a valid index, in the order given, which sets the priority
// reassigned, then assigned, then chosen; returns -1 when none is valid.
int32_t PrimeroReal(std::initializer_list<int32_t> valores, int32_t capacidad) {
  for (int32_t v : valores)
    if (EsIndiceValido(v, capacidad)) return v;
  return -1;
}

// A null table or an invalid index gives an empty abbreviation, so a message prints a blank
// instead of reading outside the table.
std::string Abrev(const TEntidad* tabla, int32_t indice, int32_t capacidad) {
  if (!tabla || !EsIndiceValido(indice, capacidad)) return {};
  return plat::fieldString(tabla[indice].ABREV);
}

std::string AbrevAsig(int32_t nomAsig) {
  if (!NomAsigs || !EsIndiceValido(nomAsig, MaxNomAsigs)) return {};
  return plat::fieldString(NomAsigs[nomAsig].ABREV);
}

// Hours count half-hours from 1.0: offset 0 in the day gives (0+2)*0.5 = 1.0, and offset 3 gives
// 2.5.
double Hora(int slot) {
  return (slot % MediasDia() + 2) * 0.5;
}

// "LUNES(1.0)": the day's name and the hour of a slot.
std::string Posicion(int slot) {
  const int dia = slot / MediasDia();
  // A day outside 0..6 gets no name, leaving only the hour in parentheses.
  std::string texto = dia >= 0 && dia < 7 ? plat::fieldString(NombresDias[dia]) : std::string();
  char hora[32];
  plat::formatTo(hora, sizeof hora, "%1.1f", Hora(slot));
  return texto + "(" + hora + ")";
}

std::string Descripcion(const TSesion& s) {
  char buf[TamDescripcion];
  return DescribeSesion(s, buf);
}

// Appends (piece, destination, origin) to the working row, and a negative count counts as empty.
// Destination -1 marks a removal, which ListaDesplazadas later collects, and origin -1 marks a
// piece that was not placed before.
void AnadeMovimiento(int32_t pieza, int32_t destino, int32_t origen) {
  TCombinacion& fila = Combinaciones[FilaTrabajo];
  if (fila.Cuenta < 0) fila.Cuenta = 0;
  if (fila.Cuenta >= MaxMovimientos) return;  // a full row drops further moves
  fila.Movimientos[fila.Cuenta++] = {pieza, destino, origen};
}

// The editable text of a packed condition code on one line.
std::string TextoCondicion(const char* codigo) {
  // Control characters, such as the line breaks of a multi-line condition, become '-' so that the
  // condition fits on one report line.
  char buf[TamTextoCondicion];
  CondicionATexto(codigo, buf, sizeof buf);
  std::string t(buf);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20) c = '-';
  return t;
}

// "Se eliminará un texto ..." for a free text that the placement would delete.
void LineaTextoEliminado(TLineasInforme& informe, const TTextoLibre& t) {
  // The day is printed counted from 1, and the hour goes through Hora.
  const std::string formato =
      TextoGen("SElimTexto",
               "Se eliminar\xE1 un texto del prof: %s grupo: %s y aula: %s. dia: %d hora: %1.1f");
  char buf[TamBufMensaje];
  FormateaMensaje(buf, sizeof buf, formato.c_str(),
                  Abrev(Profesores, t.Profesor, MaxProfesores).c_str(),
                  Abrev(Grupos, t.Grupo, MaxGrupos).c_str(), Abrev(Aulas, t.Aula, MaxAulas).c_str(),
                  t.Posicion / MediasDia() + 1, Hora(t.Posicion));
  AnadeLineaInforme(informe, buf);
}

// "Es necesario desplazar una sesión fija: (...)" for a fixed piece at the slot.
void LineaFija(TLineasInforme& informe, const TSesion& s) {
  const std::string formato =
      TextoGen("SDesplazarSesFija", "Es necesario desplazar una sesi\xF3n fija: (%s)");
  char buf[TamBufMensaje];
  FormateaMensaje(buf, sizeof buf, formato.c_str(), Descripcion(s).c_str());
  AnadeLineaInforme(informe, buf);
}

// The displacement section of both branches.
void SeccionDesplazadas(TLineasInforme& informe, const int32_t* lista, int& avisos) {
  // The heading is written only when some entry is not -1, and only the first TamBloqueos entries
  // are scanned. Each valid block adds one removal move and the descriptions of its first pieces,
  // and sets avisos.
  if (std::any_of(lista, lista + TamBloqueos, [](int32_t e) { return e != -1; }))
    AnadeLineaInforme(informe, TextoGen("SNecDespl", "Es necesario desplazar:") + " ");
  for (int k = 0; k < TamBloqueos; ++k) {
    const int32_t e = lista[k];
    if (!PiezaValida(e)) continue;
    // The move is filed under the smallest of e and the Siguiente of the block's real members.
    // Origin starts at 1000 so that any placed position beats it, and it stays 1000 only when no
    // member is placed.
    int32_t c = e, origen = 1000;
    RecorreAnillo(e, [&](int j) {
      const TSesion& m = Sesiones[j];
      if (TieneLineaReal(m) && PiezaValida(m.Siguiente)) c = std::min(c, m.Siguiente);
      if (m.Posicion >= 0) origen = std::min(origen, m.Posicion);
      return true;
    });
    AnadeMovimiento(c, -1, origen);
    RecorreAnillo(e, [&](int j) {
      const TSesion& m = Sesiones[j];
      if (TieneLineaReal(m) && m.NumPieza == 0) AnadeLineaInforme(informe, " - " + Descripcion(m));
      return true;
    });
    avisos = 1;
  }
}

// Free-text branch: analyses the held text at the slot.
void AnalizaTexto(TLineasInforme& informe, int slot, int& imposible, int& avisos, int32_t* lista) {
  const TTextoLibre& texto = TextoAColocar;
  const int r = SesionesBajoTexto(slot, lista);
  // The result packs the block count in the low byte and the flags above it: for example, r = 515
  // gives cuenta 3 and flags 2.
  const int cuenta = r % 256, flags = r / 256;

  std::string linea = TextoGen("SParaPonerTexto", "Para poner texto en");
  if (slot != -1) linea += " " + Posicion(slot);
  AnadeLineaInforme(informe, linea);
  // The text itself is recorded as moving to the slot from nowhere, ahead of any removals.
  AnadeMovimiento(PiezaTextoLibre, slot, -1);

  // Ten or more blocks to displace make the placement impossible.
  if (cuenta >= 10) {
    imposible = 1;
    AnadeLineaInforme(informe, TextoGen("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
  }
  // Every fixed piece at the slot is listed here, whatever its entity; the session branch lists
  // only those sharing a group, teacher or room.
  if (flags & ColFijaEnMedio) {
    imposible = 1;
    for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
      if ((Sesiones[i].Indicadores & IndFijada) && Sesiones[i].Posicion == slot)
        LineaFija(informe, Sesiones[i]);
  }

  const std::string grupo = Abrev(Grupos, texto.Grupo, MaxGrupos);
  const std::string profesor = Abrev(Profesores, texto.Profesor, MaxProfesores);
  const std::string aula = Abrev(Aulas, texto.Aula, MaxAulas);
  std::string celda;
  // Forbidden and unwanted cells only warn: none of the codes -1..-6 sets imposible, and any other
  // code adds no line.
  switch (CompruebaCeldasTexto(slot)) {
    case -1:
      celda = TextoGen("SCeldaProhibGrupo", "Celda prohibida para el grupo") + " " + grupo;
      break;
    case -2:
      celda = TextoGen("SCeldaProhibProfe", "Celda prohibida para el profesor ") + " " + profesor;
      break;
    case -3:
      celda = TextoGen("SCeldaProhibAula", "Celda prohibida para el aula ") + " " + aula;
      break;
    case -4:
      celda = TextoGen("SCeldaNoDeseGrupo", "Celda no deseada por el grupo") + " " + grupo;
      break;
    case -5:
      celda = TextoGen("SCeldaNoDeseProfe", "Celda no deseada por el profesor") + " " + profesor;
      break;
    case -6:
      celda = TextoGen("SCeldaNoDeseAula", "Celda no deseada para el aula") + " " + aula;
      break;
    default:
      break;
  }
  if (!celda.empty()) {
    AnadeLineaInforme(informe, celda);
    avisos = 1;
  }

  // Texts already at the same slot that share a real teacher, group or room with the held text are
  // reported as deleted and recorded as removals from their position.
  for (int k = 0; TextosLibres && k < MaxTextosLibres; ++k) {
    const TTextoLibre& t = TextosLibres[k];
    if (t.Posicion == -1 || t.Posicion != slot) continue;
    if ((EsReal(t.Profesor) && t.Profesor == texto.Profesor) ||
        (EsReal(t.Grupo) && t.Grupo == texto.Grupo) || (EsReal(t.Aula) && t.Aula == texto.Aula)) {
      LineaTextoEliminado(informe, t);
      AnadeMovimiento(PiezaTextoLibre, -1, t.Posicion);
      avisos = 1;
    }
  }

  SeccionDesplazadas(informe, lista, avisos);
  InformeImposible = imposible;
}

// The lines of the grid and condition tests of a member at the slot.
std::string LineaCeldas(int pieza, int slot) {
  const TSesion& m = Sesiones[pieza];
  const int32_t g = PrimeroReal({m.GrupoReasignado, m.Grupo}, MaxGrupos);
  const int32_t t =
      PrimeroReal({m.ProfesorReasignado, m.Profesor, m.ProfesorElegido}, MaxProfesores);
  const int32_t a = PrimeroReal({m.AulaReasignada, m.Aula, m.AulaElegida}, MaxAulas);
  const std::string G = Abrev(Grupos, g, MaxGrupos), T = Abrev(Profesores, t, MaxProfesores),
                    A = Abrev(Aulas, a, MaxAulas), asig = AbrevAsig(m.NomAsig);
  // Codes -10..-13 embed the preference condition in the message; a null code prints an empty
  // condition.
  auto pref = [](std::string_view clave, std::string_view defecto, const char* codigo,
                 const std::string& abrev) {
    const std::string formato = TextoGen(clave, defecto);
    char buf[TamBufMensaje];
    FormateaMensaje(buf, sizeof buf, formato.c_str(), codigo ? TextoCondicion(codigo).c_str() : "",
                    abrev.c_str());
    return std::string(buf);
  };
  switch (CompruebaCeldasSesion(pieza, slot)) {
    case -1:
      return TextoGen("SCeldaProhibGrupo", "Celda prohibida para el grupo") + " " + G;
    case -2:
      return TextoGen("SCeldaProhibProfe", "Celda prohibida para el profesor") + " " + T;
    case -3:
      return TextoGen("SCeldaProhibAula", "Celda prohibida para el aula") + " " + A;
    case -4:
      return TextoGen("SCeldaNoDeseGrupo", "Celda no deseada por el grupo") + " " + G;
    case -5:
      return TextoGen("SCeldaNoDeseProfe", "Celda no deseada por el profesor") + " " + T;
    case -6:
      return TextoGen("SCeldaNoDeseAula", "Celda no deseada para el aula") + " " + A;
    case -7:
      return TextoGen("SCeldaProhibAsig", "Celda prohibida para la asignatura") + " " + asig;
    case -8:
      return TextoGen("SCeldaNoDeseAsig", "Celda no deseada para la asignatura") + " " + asig;
    case -10:
      return pref("SNoPrefGrup", "No se cumplen pref (%s) del grupo %s",
                  g >= 0 ? Grupos[g].PREF : nullptr, G);
    case -11:
      return pref("SNoPrefProf", "No se cumplen pref (%s) del profesor %s",
                  t >= 0 ? Profesores[t].PREF : nullptr, T);
    case -12:
      return pref("SNoPrefAula", "No se cumplen pref (%s) del aula %s",
                  a >= 0 ? Aulas[a].PREF : nullptr, A);
    case -13: {
      // The subject preference is read from the line record, and an unknown line prints an empty
      // condition.
      const TLineaAsig* l = LineaAsig(m.Linea);
      return pref("SNoPrefAsig", "No se cumplen pref (%s) de la asignatura %s",
                  l ? l->PREF : nullptr, asig);
    }
    default:
      return {};
  }
}

// Reports whether any piece of the line is already placed, which gates the alternation warning.
bool LineaConColocadas(int32_t linea) {
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].Posicion != -1) return true;
  return false;
}

// One member of the ring, the first piece of its session: its lines; false when the
// placement turned out impossible.
bool AnalizaMiembro(TLineasInforme& informe, int pieza, int slot, int& imposible, int& avisos,
                    int32_t* lista) {
  const TSesion& m = Sesiones[pieza];
  // The test asks for the room of a session whose room is to be chosen: the line names
  // the session as it will be placed, with that room, so it is written after the test.
  const int r = CompruebaColocacion(pieza, slot, lista);
  const std::string d = Descripcion(m);
  std::string linea = TextoGen("SParaPoner", "Para poner") + " " + d;
  if (slot != -1) linea += " -> " + Posicion(slot);
  AnadeLineaInforme(informe, linea);

  // Same packing as the text branch: the count in the low byte, the flags above it.
  const int cuenta = r % 256, flags = r / 256;
  if (cuenta >= 10) {
    imposible = 1;
    AnadeLineaInforme(informe, TextoGen("SExcesoSesDespl", "Exceso de sesiones para desplazar."));
  }
  if (flags & ColNoCabe) {
    imposible = 1;
    AnadeLineaInforme(informe, TextoGen("SParteNoCabe", "Parte de la sesi\xF3n no cabe."));
  }
  // Only fixed pieces at the slot that share a real group, teacher or room with this member are
  // listed.
  if (flags & ColFijaEnMedio) {
    imposible = 1;
    auto mismo = [](int32_t a, int32_t b) { return EsReal(a) && a == b; };
    for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
      const TSesion& s = Sesiones[i];
      if ((mismo(s.Grupo, m.Grupo) || mismo(s.Profesor, m.Profesor) || mismo(s.Aula, m.Aula)) &&
          s.Posicion == slot && (s.Indicadores & IndFijada))
        LineaFija(informe, s);
    }
  }
  // The verdict is stored before the early return, so an impossible member gets only its blocking
  // lines and no warnings.
  InformeImposible = imposible;
  if (imposible) return false;

  // Warnings start with the first ten characters of the description; the alternation warning uses
  // nine.
  const std::string cabeza = d.substr(0, 10);
  auto aviso = [&](const std::string& texto) {
    AnadeLineaInforme(informe, texto);
    avisos = 1;
  };
  if (flags & ColMismoDia)
    aviso(cabeza + TextoGen("SYaExiste",
                            ", ya existe en ese d\xED"
                            "a."));
  if (flags & ColMaxHorasProf)
    aviso(TextoGen("SMasHosrasProf",
                   "M\xE1s horas de las permitidas por profesor y d\xED"
                   "a para ") +
          " " + Abrev(Profesores, m.Profesor, MaxProfesores));
  if (flags & ColSobreCorte)
    aviso(cabeza + TextoGen("SSobreCorte", ", se colocar\xE1 sobre un corte."));
  if (flags & ColEdificioProf)
    aviso(cabeza + TextoGen("SCambioEdifProf", ", cambiar\xE1 de edificio el profesor."));
  if (flags & ColEdificioGrupo)
    aviso(cabeza + TextoGen("SCambioEdifGrup", ", cambiar\xE1 de edificio el grupo."));
  // Alternation is tested only once the line has a placed piece, and a grade below 2 warns.
  if (LineaConColocadas(m.Linea) && GradoAlternancia(pieza, slot, 2) < 2)
    aviso(TextoGen("SAterNoCumple", "La alternancia no se cumple para") + " " + d.substr(0, 9));
  const std::string celdas = LineaCeldas(pieza, slot);
  if (!celdas.empty()) aviso(celdas);

  // Free texts under the piece in the cells of its own group, teacher or room.
  const int32_t g = PrimeroReal({m.GrupoReasignado, m.Grupo}, MaxGrupos);
  const int32_t t =
      PrimeroReal({m.ProfesorReasignado, m.Profesor, m.ProfesorElegido}, MaxProfesores);
  const int32_t a = PrimeroReal({m.AulaReasignada, m.Aula, m.AulaElegida}, MaxAulas);
  for (int k = 0; TextosLibres && k < MaxTextosLibres; ++k) {
    const TTextoLibre& tx = TextosLibres[k];
    const int p = tx.Posicion;
    // Only texts inside the span the piece covers count: with slot 10 and Longitud 3, positions
    // 10..12.
    if (p == -1 || p < slot || p >= slot + m.Longitud) continue;
    if ((EsReal(tx.Profesor) && tx.Profesor == t) || (EsReal(tx.Grupo) && tx.Grupo == g) ||
        (EsReal(tx.Aula) && tx.Aula == a)) {
      LineaTextoEliminado(informe, tx);
      AnadeMovimiento(PiezaTextoLibre, -1, p);
      avisos = 1;
    }
  }
  return true;
}

// Session branch. An unknown held session, or one that is already placed, is refused at once with
// a single line.
void AnalizaSesion(TLineasInforme& informe, int slot, int& imposible, int& avisos, int32_t* lista) {
  const int32_t sesion = SesionAColocar;
  if (!PiezaValida(sesion)) {
    imposible = 1;
    AnadeLineaInforme(informe, TextoGen("SSesDesc", "Sesi\xF3n desconocida."));
    InformeImposible = imposible;
    return;
  }
  if (Sesiones[sesion].Posicion != -1) {
    imposible = 1;
    AnadeLineaInforme(informe, TextoGen("SSesColoc", "Sesi\xF3n ya colocada."));
    InformeImposible = imposible;
    return;
  }

  // Chosen rooms of real members are cleared so that the test chooses them again for this slot.
  RecorreAnillo(sesion, [](int j) {
    if (TieneLineaReal(Sesiones[j])) Sesiones[j].AulaElegida = Ninguno;
    return true;
  });
  // The session's own move to the slot is recorded before any displacement.
  AnadeMovimiento(sesion, slot, -1);

  // A chosen "*" teacher whose count of groups the lines placed with him fill already is
  // refused, as the generator refuses him: the analysis of the member chooses again.
  std::vector<int> rechazados;
  RecorreAnillo(sesion, [&](int j) {
    const TSesion& m = Sesiones[j];
    if (!TieneLineaReal(m) || !ElegidoSinPlaza(j)) return true;
    const int32_t linea = m.Linea, profesor = m.ProfesorElegido;
    char buf[TamBufMensaje];
    FormateaMensaje(buf, sizeof buf,
                    TextoGen("SElegidoSinGrupos",
                             "El profesor %s ya tiene todos sus grupos de %s: se elige otro.")
                        .c_str(),
                    Abrev(Profesores, profesor, MaxProfesores).c_str(),
                    AbrevAsig(m.NomAsig).c_str());
    AnadeLineaInforme(informe, buf);
    avisos = 1;
    // That teacher is cleared from every ring member of the same line, and the piece is remembered
    // for the check after the analysis.
    RecorreAnillo(sesion, [&](int k) {
      TSesion& o = Sesiones[k];
      if (o.Linea == linea && o.ProfesorElegido == profesor) o.ProfesorElegido = Ninguno;
      return true;
    });
    rechazados.push_back(j);
    return true;
  });

  bool posible = true;
  // Only the first pieces of real lines are analysed, and returning posible lets the walk end at
  // the first member found impossible.
  RecorreAnillo(sesion, [&](int j) {
    const TSesion& m = Sesiones[j];
    if (!TieneLineaReal(m) || m.NumPieza != 0) return true;
    posible = AnalizaMiembro(informe, j, slot, imposible, avisos, lista);
    return posible;
  });
  // With no teacher of the pool left for it, the session is not placed, as the generator
  // leaves it.
  for (int j : rechazados) {
    if (!posible || EsReal(Sesiones[j].ProfesorElegido)) continue;
    char buf[TamBufMensaje];
    FormateaMensaje(
        buf, sizeof buf,
        TextoGen("SBolsaSinGrupos", "Ning\xFAn profesor de %s tiene grupos libres.").c_str(),
        AbrevAsig(Sesiones[j].NomAsig).c_str());
    AnadeLineaInforme(informe, buf);
    imposible = 1;
    InformeImposible = imposible;
    posible = false;
  }
  // Displacements are reported only for a placement that is still possible.
  if (posible) SeccionDesplazadas(informe, lista, avisos);
}

}  // namespace

// ---------------------------------------------------------------------------------

void AnadeLineaInforme(TLineasInforme& informe, std::string_view texto) {
  // A negative count counts as empty, and lines past MaxLineasInforme are dropped without notice.
  if (informe.NumLineas < 0) informe.NumLineas = 0;
  if (informe.NumLineas >= MaxLineasInforme) return;
  plat::setField(informe.Lineas[informe.NumLineas++], texto);
}

void AnalizaColocacion(TLineasInforme& informe, int slot, int& imposible, int& avisos,
                       int32_t* lista) {
  // A missing list or session table makes the placement impossible without writing any line.
  InformeImposible = 0;
  if (!lista || !Sesiones) {
    imposible = 1;
    InformeImposible = 1;
    return;
  }
  // The session branch also handles the case where nothing valid is held, and then reports an
  // unknown session.
  if (SesionAColocar == -1 && TextoAColocar.Posicion != -1)
    AnalizaTexto(informe, slot, imposible, avisos, lista);
  else
    AnalizaSesion(informe, slot, imposible, avisos, lista);
}

// Rebuilds LineasDesplazadas from the removal moves of real pieces in the working row, with each
// piece counting only at its last occurrence: for moves A, B, A, the first A is skipped.
void ListaDesplazadas() {
  for (int32_t& l : LineasDesplazadas) l = -1;
  const TCombinacion& fila = Combinaciones[FilaTrabajo];
  const int n = std::clamp<int>(fila.Cuenta, 0, MaxMovimientos);
  int usadas = 0;
  for (int j = 0; j < n; ++j) {
    const int32_t pieza = fila.Movimientos[j].Pieza;
    if (pieza == -1 || pieza == PiezaTextoLibre || fila.Movimientos[j].Destino != -1) continue;
    if (!PiezaValida(pieza)) continue;
    bool otraVez = false;
    for (int k = j + 1; k < n && !otraVez; ++k) otraVez = fila.Movimientos[k].Pieza == pieza;
    if (otraVez) continue;
    // A block whose lowest piece is a placeholder counts for the line of a real member.
    int32_t linea = -1;
    // The walk stops at the first real member, whose line then stands for the whole block.
    RecorreAnillo(pieza, [&](int i) {
      if (TieneLineaReal(Sesiones[i])) linea = Sesiones[i].Linea;
      return linea < 0;
    });
    // At most TamLineasDesplazadas-1 lines are stored, so the last entry always stays -1 as an end
    // mark.
    if (linea < 0 || usadas >= TamLineasDesplazadas - 1) continue;
    LineasDesplazadas[usadas++] = linea;
  }
}

// An impossible placement disables Poner, VerCambios and PonerDesplazadas. The list is then
// rebuilt, and PonerDesplazadas is also disabled when no line is displaced.
TBotonesInforme ActivaInforme() {
  TBotonesInforme b;
  if (InformeImposible == 1) b.Poner = b.VerCambios = b.PonerDesplazadas = false;
  ListaDesplazadas();
  CombinacionActual = FilaTrabajo;
  if (LineasDesplazadas[0] == -1) b.PonerDesplazadas = false;
  return b;
}
