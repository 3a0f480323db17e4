/*
 * Holds the table of the twenty cell elements and the designer's helpers that need no widgets.
 * Stored codes map to 1-based element numbers through the table's order, with 0 for none. The
 * band's sizes fall back to defaults, a typed size is read from its leading digits, and the placed
 * elements are written into the fixed arrays of TConfigCelda, the unused entries cleared.
 */
#include "printing/DisenoCelda.h"

#include <cstring>

#include "platform/FixedText.h"

// The position in this table is the element number minus one, so reordering it changes which
// number each stored code maps to.
const TElementoCelda kElementosCelda[NumElementosCelda] = {
    {"Pref", "BPreferencias", "Preferencias", "PREF"},
    {"As4", "BAbrevAsig", "Asignatura (Abrev)", "ASIG"},
    {"As8", "BAbrevLargaAsig", "Asignatura (Abrev. larga)", "ASIGNAT"},
    {"As40", "BNombreAsig", "Asignatura (nombre)", "ASIGNATURA"},
    {"Pr4", "BAbrevProf", "Profesor (Abrev)", "PROF"},
    {"Pr40", "BNombreProf", "Profesor (Nombre)", "NOMBRE PROFESOR"},
    {"Dep", "BDepartamento", "Departamento", "DEPARTAMENTO"},
    {"Gr", "BGrupoInterno", "Grupo (Nombre interno)", "GRUPO"},
    {"Tur", "BTurno", "Turno", "TUR"},
    {"Niv", "BNivel", "Nivel", "NIV"},
    {"Cur", "BCurso", "Curso", "CUR"},
    {"Gru", "BGrupo", "Grupo", "GRU"},
    {"Au4", "BAbrevAula", "Aula (Abrev)", "AULA"},
    {"Au40", "BNombreAula", "Aula (Nombre)", "NOMBRE AULA"},
    {"Edif", "BEdificio", "Edificio", "EDIFICIO"},
    {"Con", "BConexion", "Conexi\xF3n", "CONEXION"},
    {"Hora", "BHoraInicio", "Hora de inicio", "HORA DE INICIO"},
    {"Dura", "BDuracion", "Duraci\xF3n de la sesi\xF3n", "DURACION DE LA SESION"},
    {"NAI", "BNumAlum", "N\xFAmero de alumnos", "NUMERO DE ALUMNOS"},
    {"DG", "BDescripGrup", "Descripci\xF3n del grupo", "DESCRIPCI\xD3N DEL GRUPO"},
};

int NumeroElemento(std::string_view codigo) {
  for (int i = 0; i < NumElementosCelda; ++i)
    if (codigo == kElementosCelda[i].Codigo) return i + 1;
  return 0;
}

int AnchoBanda(const TConfigCelda& c) {
  // Any stored width below 10, including 0 and negative values, gives the default: 5 opens at 150,
  // 10 opens at 10.
  return c.AnchoCelda < 10 ? AnchoBandaDefecto : c.AnchoCelda;
}

int AltoBanda(const TConfigCelda& c) {
  return c.AltoLinea < 10 ? AltoBandaDefecto : c.AltoLinea;
}

int TamanoTecleado(std::string_view texto) {
  int valor = 0;
  for (char ch : texto) {
    // Reading stops at the first non-digit: "12pt" gives 12, while " 12" gives 0 because of its
    // leading blank.
    if (ch < '0' || ch > '9') break;
    // Beyond any font size: stop growing rather than overflow.
    if (valor > 100000) break;
    valor = valor * 10 + (ch - '0');
  }
  return valor;
}

bool HorasValidas(int primera, int ultima) {
  // Equal hours pass, so a single hour is accepted.
  return primera <= ultima;
}

void EscribeElementos(TConfigCelda& c, const std::vector<TElementoColocado>& colocados) {
  int entrada = 0;
  for (const TElementoColocado& e : colocados) {
    if (entrada >= MaxElementosCelda) break;
    // An out-of-range number takes no entry, so the elements after it move up one entry.
    if (e.Numero < 1 || e.Numero > NumElementosCelda) continue;
    plat::setField(c.CodigoElemento[entrada], kElementosCelda[e.Numero - 1].Codigo);
    c.RectElemento[entrada] = e.Rect;
    c.Fuentes[entrada] = e.Fuente;
    ++entrada;
  }
  // Only the code and the font are reset here; the rectangle keeps whatever the entry held.
  for (; entrada < MaxElementosCelda; ++entrada) {
    std::memset(c.CodigoElemento[entrada], 0, TamCodigoElemento);
    c.Fuentes[entrada] = c.Fuentes[FuenteOtrosTextos];
  }
}

void BorraElemento(TConfigCelda& c, int entrada) {
  // The entry keeps its slot with the code "."; the entries after it do not move up.
  if (entrada < 0 || entrada >= MaxElementosCelda) return;
  plat::setField(c.CodigoElemento[entrada], ".");
}
