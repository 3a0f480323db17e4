/*
 * Builds the solution window's report tables from the model: a key picks a data-module cursor
 * through kInformes, PiezaEnLista decides which pieces a session list takes, and
 * EscribeFilaInforme writes one row per piece. RellenaLista, RellenaInfoProf and RellenaProfDisp
 * each follow the same order: Vacia empties the cursor and turns its controls off, the rows are
 * appended and posted, Reabre reopens it, and TraduceColumnas declares the titles and hidden
 * columns again. FirmaListas hashes the same model data so a caller can tell whether a filled list
 * is out of date. OrdenaPorTitulo and TituloEnRojo share ColumnaOrden, the last sorted column.
 */
#include "solution/Informes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editing/AnalisisColocacion.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "solution/Estadisticas.h"

// Set to 1 by RellenaLista only around its row loop and back to 0 after the columns are declared
// again.
int32_t RellenandoInforme = 0;
std::string ColumnaOrden;

namespace {

// Ties a report key to the data module's cursor through a pointer to member, so one table serves
// every data module instance.
struct Informe {
  const char* clave;
  plat::Cursor TDataMod::*tabla;
};

// The first eight entries are the session lists; EsListaSesiones, ClavesListas and TraduceColumnas
// count on that order.
const Informe kInformes[] = {
    {"sincolocar", &TDataMod::TablaSinColocar}, {"colocadas", &TDataMod::TablaColocadas},
    {"fijas", &TDataMod::TablaFijas},           {"marcadas", &TDataMod::TablaMarcadas},
    {"libres", &TDataMod::TablaReasig},         {"noprohib", &TDataMod::TablaNoProhib},
    {"nopref", &TDataMod::TablaNoPref},         {"noalter", &TDataMod::TablaNoAlter},
    {"infoprof", &TDataMod::TablaInfoProf},     {"profdisp", &TDataMod::TablaProfDisp},
};

// Day letters used to build the "profdisp" field names, e.g. day 2, hour 3 gives "X3".
const char* const kDiasLetra[] = {"L", "M", "X", "J", "V", "S", "D"};

// Empty for an index outside the table; strnlen keeps an abbreviation that fills its whole array
// without a terminator from running past it.
std::string Abrev(const TEntidad* tabla, int32_t max, int32_t i) {
  if (!EsIndiceValido(i, max)) return {};
  return std::string(tabla[i].ABREV, strnlen(tabla[i].ABREV, sizeof tabla[i].ABREV));
}

std::string Mayusculas(std::string_view t) {
  return plat::toUpper1252(t);
}

std::string Msg(const char* clave, const char* defecto) {
  return TextoMensaje(clave, defecto, BufMensaje, TamBufMensaje);
}

// Empties the table through the data module and opens it again on the tag NUM, with its
// controls off until Reabre.
void Vacia(TDataMod& dm, plat::Cursor& t) {
  t.disableControls();
  t.close();
  dm.VaciaTabla(t);
  t.setIndexName("NUM");
  t.open();
}

// Undoes Vacia: the close and open before enableControls make the cursor read the rows just
// posted.
void Reabre(plat::Cursor& t) {
  t.close();
  t.open();
  t.enableControls();
}

}  // namespace

// Checks only the first eight keys, so "infoprof" and "profdisp" are not session lists.
bool EsListaSesiones(std::string_view clave) {
  for (int i = 0; i < 8; ++i)
    if (clave == kInformes[i].clave) return true;
  return false;
}

const std::vector<std::string>& ClavesListas() {
  static const std::vector<std::string> claves = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 8; ++i) v.emplace_back(kInformes[i].clave);
    return v;
  }();
  return claves;
}

plat::Cursor* TablaDeInforme(TDataMod& dm, std::string_view clave) {
  for (const Informe& i : kInformes)
    if (clave == i.clave) return &(dm.*(i.tabla));
  return nullptr;
}

bool PiezaEnLista(std::string_view clave, int pieza) {
  const TSesion* p = Sesion(pieza);
  // The common tests: an existing piece up to UltimaSesion, with a line, and only the first piece
  // of its session (NumPieza 0), so a split session yields one row.
  if (!p || pieza > UltimaSesion || p->Linea == Ninguno || p->NumPieza > 0) return false;
  if (!EnRango(p->Linea, MaxLineasAsig)) return false;
  const bool colocada = p->Posicion != -1;
  if (clave == "sincolocar") return !colocada;
  if (clave == "colocadas") return colocada;
  if (clave == "fijas") return colocada && (p->Indicadores & IndFijada);
  if (clave == "marcadas") return colocada && (p->Indicadores & IndMarcada);
  // A piece goes here when any of its three reassignments is below Indeterminado, placed or not.
  if (clave == "libres")
    return p->ProfesorReasignado < Indeterminado || p->GrupoReasignado < Indeterminado ||
           p->AulaReasignada < Indeterminado;
  // Both lists take only placed pieces and split the codes of CompruebaCeldasSesion: -1, -2, -3
  // and -7 to "noprohib", -4, -5, -6 and -8 to "nopref"; any other code goes to neither.
  if (clave == "noprohib" || clave == "nopref") {
    if (!colocada) return false;
    const int r = CompruebaCeldasSesion(pieza, p->Posicion);
    if (clave == "noprohib") return r == -1 || r == -2 || r == -3 || r == -7;
    return r == -4 || r == -5 || r == -6 || r == -8;
  }
  if (clave == "noalter") {
    if (!colocada) return false;
    const TAuxLinea* aux = AuxLinea(p->Linea);
    if (!aux) return false;
    const int t = aux->Total;
    // Only lines with a Total from 2 to NumDias - 2 are tested; the level is 1 at the upper end,
    // else 2. With NumDias 5: Total 2 uses level 2, Total 3 level 1, Total 4 is left out.
    if (t < 2 || t > NumDias - 2) return false;
    const int nivel = t == NumDias - 2 ? 1 : 2;
    return GradoAlternancia(pieza, p->Posicion, nivel) <= 0;
  }
  return false;
}

// Writes regardless of PiezaEnLista; a key that is not a session list, an unknown piece, or a
// failed append writes nothing.
void EscribeFilaInforme(TDataMod& dm, std::string_view clave, int pieza, int fila) {
  if (!EsListaSesiones(clave)) return;
  plat::Cursor* t = TablaDeInforme(dm, clave);
  const TSesion* p = Sesion(pieza);
  if (!t || !p) return;
  const TLineaAsig* l = LineaAsig(p->Linea);
  if (!t->append()) return;
  t->field("NUM").setInt(fila + 1);
  t->field("POSICION").setInt(pieza);
  if (EnRango(p->NomAsig, MaxNomAsigs))
    t->field("ASIG").setString(
        std::string_view(NomAsigs[p->NomAsig].ABREV, strnlen(NomAsigs[p->NomAsig].ABREV, 5)));
  std::string prof = Abrev(Profesores, MaxProfesores, p->Profesor);
  // When the teacher is not a valid index, the chosen teacher is shown instead; the room below
  // works the same way with the chosen room.
  if (!EsIndiceValido(p->Profesor, MaxProfesores))
    prof = Abrev(Profesores, MaxProfesores, p->ProfesorElegido);
  t->field("PROF").setString(prof);
  t->field("PROFR").setString(Abrev(Profesores, MaxProfesores, p->ProfesorReasignado));
  t->field("GRUP").setString(Abrev(Grupos, MaxGrupos, p->Grupo));
  t->field("GRUPR").setString(Abrev(Grupos, MaxGrupos, p->GrupoReasignado));
  std::string aula = Abrev(Aulas, MaxAulas, p->Aula);
  if (!EsIndiceValido(p->Aula, MaxAulas)) aula = Abrev(Aulas, MaxAulas, p->AulaElegida);
  t->field("AULA").setString(aula);
  t->field("AULAR").setString(Abrev(Aulas, MaxAulas, p->AulaReasignada));
  // u is the number of half-hour units in one step: 1 with half hours, 2 without. A Longitud not
  // above u is replaced by the remaining pieces times u; e.g. whole hours, Longitud 2, NumPiezas
  // 3, NumPieza 0 give h = 6, shown as "3.0".
  const int u = 2 - (UsarMediasHoras ? 1 : 0);
  const int h = p->Longitud > u ? p->Longitud : (p->NumPiezas - p->NumPieza) * u;
  char buf[64];
  if (h > 0) {
    plat::formatTo(buf, sizeof buf, "%1.1f", h * 0.5);
    t->field("SESION").setString(buf);
  }
  if (p->TIPO) t->field("TIPO").setString(std::string(1, p->TIPO));
  if (l) {
    if (l->NCON != Ninguno) t->field("CON").setInt(l->NCON);
    if (l->NCONFLEX != Ninguno) t->field("CONFLEX").setInt(l->NCONFLEX);
    if (l->NIVELCON != Ninguno) t->field("NIVELCON").setInt(l->NIVELCON);
  }
  if (p->Posicion == -1) {
    t->field("DIAHORA").setString(".......");
  } else {
    // d is the number of half-hour slots in a day, at least 1 to avoid a division by zero. E.g.
    // NumHoras 6 gives d = 12; Posicion 27 is day 2 and slot 3, shown as (3 + 2) * 0.5 = "2.5".
    const int d = std::max(1, NumHoras * 2);
    const int dia = std::clamp(p->Posicion / d, 0, 6);
    plat::formatTo(buf, sizeof buf, "%s (%1.1f)", NombresDias[dia], (p->Posicion % d + 2) * 0.5);
    t->field("DIAHORA").setString(buf);
  }
  t->post();
}

int RellenaLista(TDataMod& dm, std::string_view clave) {
  plat::Cursor* t = TablaDeInforme(dm, clave);
  if (!t || !EsListaSesiones(clave)) return 0;
  Vacia(dm, *t);
  // The flag covers the rows written until the columns are declared again, then it is cleared
  // before the count is returned.
  RellenandoInforme = 1;
  int n = 0;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i)
    if (PiezaEnLista(clave, i)) EscribeFilaInforme(dm, clave, i, n++);
  Reabre(*t);
  TraduceColumnas(dm);
  RellenandoInforme = 0;
  return n;
}

uint64_t FirmaListas() {
  // FNV-1a over the values, field by field.
  uint64_t h = 1469598103934665603ULL;
  const auto mezcla = [&h](int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int b = 0; b < 8; ++b) {
      h ^= (u >> (8 * b)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  const auto abrev = [&mezcla](const TEntidad* tabla, int32_t max, int32_t i) {
    for (char c : Abrev(tabla, max, i)) mezcla(static_cast<unsigned char>(c));
    // A -1 after each abbreviation separates them, so "AB" then "C" hashes differently from "A"
    // then "BC".
    mezcla(-1);
  };
  mezcla(UltimaSesion);
  mezcla(NumHoras);
  mezcla(UsarMediasHoras ? 1 : 0);
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& p = Sesiones[i];
    for (int64_t v :
         {int64_t{p.Linea}, int64_t{p.NomAsig}, int64_t{p.Grupo}, int64_t{p.Profesor},
          int64_t{p.ProfesorElegido}, int64_t{p.Aula}, int64_t{p.AulaElegida},
          int64_t{p.GrupoReasignado}, int64_t{p.ProfesorReasignado}, int64_t{p.AulaReasignada},
          int64_t{p.Siguiente}, int64_t{p.Indicadores}, int64_t{p.Posicion}, int64_t{p.Longitud},
          int64_t{p.TIPO}, int64_t{p.NumPieza}, int64_t{p.NumPiezas}, int64_t{p.Partida}})
      mezcla(v);
    if (EnRango(p.NomAsig, MaxNomAsigs))
      for (char c :
           std::string_view(NomAsigs[p.NomAsig].ABREV, strnlen(NomAsigs[p.NomAsig].ABREV, 5)))
        mezcla(static_cast<unsigned char>(c));
    for (int32_t e : {p.Profesor, p.ProfesorElegido, p.ProfesorReasignado})
      abrev(Profesores, MaxProfesores, e);
    for (int32_t e : {p.Grupo, p.GrupoReasignado}) abrev(Grupos, MaxGrupos, e);
    for (int32_t e : {p.Aula, p.AulaElegida, p.AulaReasignada}) abrev(Aulas, MaxAulas, e);
    if (const TLineaAsig* l = LineaAsig(p.Linea)) {
      mezcla(l->NCON);
      mezcla(l->NCONFLEX);
      mezcla(l->NIVELCON);
    }
  }
  // "Info. prof" and "Prof. disp" show every teacher by name with the figures of his
  // timetable: a name typed anew, or a grid changed, leaves them out of date too.
  mezcla(NumProfesores);
  mezcla(NumDias);
  mezcla(MaxHorasProf);
  mezcla(MinHorasProf);
  // Teachers count too, because the two teacher reports show names and occupancy; the timetable
  // grid is hashed over its full array, not just up to a terminator.
  for (int32_t i = 0; Profesores && i < NumProfesores && i < MaxProfesores; ++i) {
    const TEntidad& e = Profesores[i];
    mezcla(e.id);
    abrev(Profesores, MaxProfesores, i);
    for (char c : std::string_view(e.NOMBRE, strnlen(e.NOMBRE, sizeof e.NOMBRE)))
      mezcla(static_cast<unsigned char>(c));
    for (char c : std::string_view(e.CuadroHorario, sizeof e.CuadroHorario))
      mezcla(static_cast<unsigned char>(c));
    for (int k = 0; e.Ocupacion && k < CeldasSemana; ++k) mezcla(e.Ocupacion[k]);
  }
  return h;
}

void RellenaInfoProf(TDataMod& dm) {
  plat::Cursor& t = dm.TablaInfoProf;
  Vacia(dm, t);
  // The statistics are counted in halves, so each is halved for display; HDISPEXT uses integer
  // division, e.g. P = 7 subtracts 3.
  const int u = 2 - (UsarMediasHoras ? 1 : 0);
  const std::string si = Msg("SSi", "Si"), no = Msg("SNo", "No");
  for (int i = 0; i < NumProfesores && i < MaxProfesores; ++i) {
    const TEntidad& e = Profesores[i];
    if (e.id == Ninguno) continue;
    int32_t P = 0, G = 0, U = 0, C = 0;
    CalculaEstadisticas(Profesores, i, P, G, U, C);
    if (!t.append()) break;
    t.field("NUM").setInt(i + 1);
    t.field("PROF").setString(std::string_view(e.ABREV, strnlen(e.ABREV, 5)));
    t.field("NOMPROF").setString(std::string_view(e.NOMBRE, strnlen(e.NOMBRE, 41)));
    t.field("PUESTAS").setDouble(C * 0.5);
    t.field("SINPONER").setDouble(U * 0.5);
    t.field("HUECOS").setDouble(G * 0.5);
    t.field("PERMANEN").setDouble(P * 0.5);
    t.field("HDISPEXT").setDouble(NumDias * NumHoras - P / 2);
    int maximo = 0, minimo = 100;
    for (int d = 0; d < NumDias; ++d) {
      int carga = 0;
      // Steps by u so that, in whole-hour mode, only the first half of each hour is read; the
      // daily load adds the Longitud of every non-'G' session found and is compared against the
      // limits times u.
      for (int k = 0; k < NumHoras * 2; k += u) {
        const int slot = d * NumHoras * 2 + k;
        if (!e.Ocupacion || !EnRango(slot, CeldasSemana)) continue;
        const TSesion* s = Sesion(e.Ocupacion[slot]);
        if (s && s->TIPO != 'G') carga += s->Longitud;
      }
      maximo = std::max(maximo, carga);
      minimo = std::min(minimo, carga);
    }
    // minimo starts at 100, so with no days the minimum test answers yes.
    const std::string mm =
        (maximo > MaxHorasProf * u ? no : si) + " / " + (minimo < MinHorasProf * u ? no : si);
    t.field("MAXMIN").setString(mm);
    t.post();
  }
  Reabre(t);
  TraduceColumnas(dm);
}

void RellenaProfDisp(TDataMod& dm) {
  plat::Cursor& t = dm.TablaProfDisp;
  Vacia(dm, t);
  for (int i = 0; i < NumProfesores && i < MaxProfesores; ++i) {
    const TEntidad& e = Profesores[i];
    if (e.id == Ninguno) continue;
    if (!t.append()) break;
    t.field("NUM").setInt(i + 1);
    t.field("PROF").setString(std::string_view(e.ABREV, strnlen(e.ABREV, 5)));
    t.field("NOMPROF").setString(std::string_view(e.NOMBRE, strnlen(e.NOMBRE, 41)));
    // An hour counts as free only when both of its halves hold -1; the loops stop at 7 days and 20
    // hours, the fields TraduceColumnas declares.
    char nombre[8];
    for (int d = 0; d < NumDias && d < 7; ++d)
      for (int h = 0; h < NumHoras && h < 20; ++h) {
        const int slot = (d * NumHoras + h) * 2;
        const bool libre = e.Ocupacion && EnRango(slot + 1, CeldasSemana) &&
                           e.Ocupacion[slot] == -1 && e.Ocupacion[slot + 1] == -1;
        if (!libre) continue;
        std::snprintf(nombre, sizeof nombre, "%s%d", kDiasLetra[d], h + 1);
        t.field(nombre).setString("D");
      }
    t.post();
  }
  Reabre(t);
  TraduceColumnas(dm);
}

bool OrdenaPorTitulo(TDataMod& dm, std::string_view clave, std::string_view campo) {
  plat::Cursor* t = TablaDeInforme(dm, clave);
  if (!t || campo.empty()) return false;
  // For "profdisp", a field made of a day letter and an hour from 1 up is refused for Saturday,
  // Sunday or hours 9 and above, e.g. "M8" is tried and "M9" or "S1" return false; other fields go
  // on to setIndexName.
  if (clave == "profdisp" && campo.size() >= 2) {
    const std::string dia(
        1, static_cast<char>(plat::toUpper1252(static_cast<unsigned char>(campo[0]))));
    const bool letra = std::string_view("LMXJVSD").find(dia) != std::string_view::npos;
    const int hora = std::atoi(std::string(campo.substr(1)).c_str());
    if (letra && hora >= 1 && (dia == "S" || dia == "D" || hora >= 9)) return false;
  }
  if (!t->setIndexName(campo)) return false;
  // Stored as component name plus field so TituloEnRojo can match one column in one table.
  ColumnaOrden = std::string(dm.NombreComponente(*t)) + std::string(campo);
  return true;
}

bool TituloEnRojo(TDataMod& dm, std::string_view clave, std::string_view campo) {
  plat::Cursor* t = TablaDeInforme(dm, clave);
  if (!t) return false;
  // Compared in upper case through the Windows-1252 conversion, so the case of the field name does
  // not matter.
  return Mayusculas(std::string(dm.NombreComponente(*t)) + std::string(campo)) ==
         Mayusculas(ColumnaOrden);
}

std::string TituloBuscaProf() {
  return Msg("SBuscarProf", "Buscar profesor");
}
std::string TituloBuscaGrup() {
  return Msg("SBuscarGrup", "Buscar grupo");
}
std::string TituloBuscaAula() {
  return Msg("SBuscarAula", "Buscar aula");
}

// kind 1 (groups) lists level, course and group; any other kind gets the abbreviation and the
// name.
std::vector<std::pair<std::string, std::string>> ColumnasBusca(int kind) {
  if (kind == 1)
    return {{"ABREV", Msg("SAbrev", "Abrev")},
            {"NIVEL", Msg("SNivel", "Nivel")},
            {"CURSO", Msg("SCurso", "Curso")},
            {"GRUPO", Msg("SGrupo", "Grupo")}};
  return {{"ABREV", Msg("SAbrev", "Abrev")}, {"NOMBRE", Msg("SNombre", "Nombre")}};
}

void TraduceColumnas(TDataMod& dm) {
  const std::string reasig = Msg("SReasig", "Reasig");
  const std::string num = Msg("SNum", "N\xBA"), prof = Msg("SProf", "Prof.");
  const std::string grup = Msg("SGrup", "Grup."), aula = Msg("SAula", "Aula");
  const bool flex = UsarConexFlex != 0;
  std::vector<plat::DeclaredField> lista{
      {"NUM", num},
      {"ASIG", Msg("SAsig", "Asig.")},
      {"PROF", prof},
      {"PROFR", prof + "~" + reasig},
      {"GRUP", grup},
      {"GRUPR", grup + "~" + reasig},
      {"AULA", aula},
      {"AULAR", aula + "~" + reasig},
      {"SESION", Msg("SSesiones", "Sesiones")},
      {"TIPO", Msg("STipo", "Tipo")},
      {"CON", Msg("SConexion", "Conexi\xF3n")},
      {"CONFLEX", Msg("SConex", "Conex") + "~" + Msg("SFlexible", "Flexible"), !flex},
      {"NIVELCON", Msg("SNivel", "Nivel") + "~" + Msg("SConexion", "Conexion"), !flex},
      {"DIAHORA", Msg("SDia", "Dia") + " (" + Msg("SHora", "Hora") + ")"},
      {"POSICION", "", true},
  };
  const std::string nombre = Msg("SNombre", "Nombre");
  std::vector<plat::DeclaredField> info{
      {"NUM", num},
      {"PROF", prof},
      {"NOMPROF", nombre},
      {"PUESTAS", Msg("SPuestas", "Puestas")},
      {"SINPONER", Msg("SSinPoner", "Sin poner")},
      {"HUECOS", Msg("SHuecos", "Huecos")},
      {"PERMANEN", Msg("SPermanencia", "Permanencia")},
      {"HDISPEXT", Msg("SHDispExt", "H.Disp.Exteriores")},
      {"MAXMIN", Msg("SMinSesProf", "Cumple Max/Min.Ses.Prof")},
  };
  std::vector<plat::DeclaredField> disp{{"NUM", num}, {"PROF", prof}, {"NOMPROF", nombre}};
  char campo[8];
  for (int d = 0; d < 7; ++d)
    for (int h = 1; h <= 20; ++h) {
      std::snprintf(campo, sizeof campo, "%s%d", kDiasLetra[d], h);
      // Every day-hour field up to 7 days and 20 hours is declared, and those past NumDias or
      // NumHoras are marked true, so the field set stays the same when the week changes.
      disp.push_back({campo, campo, d >= NumDias || h > NumHoras});
    }
  auto aplica = [](plat::Cursor& t, const std::vector<plat::DeclaredField>& campos) {
    t.disableControls();
    t.declareFields(campos);
    t.enableControls();
  };
  // The eight session lists share one field list.
  for (int i = 0; i < 8; ++i) aplica(dm.*(kInformes[i].tabla), lista);
  aplica(dm.TablaInfoProf, info);
  aplica(dm.TablaProfDisp, disp);
}
