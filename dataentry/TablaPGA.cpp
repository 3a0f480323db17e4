/*
 * Lays the subject lines out as a cross table. Two of the three axes (subject names 'A', teachers
 * 'P', groups 'G') give the rows and the columns, ordered as the IDs of their tables' rows. Each
 * cell shows the third axis's abbreviation from a line whose row and column entities match. Ejes
 * sets the orders and Llenar builds the position maps and the cell grid from them. The editing
 * methods write into the model's lines through Nueva and keep the cell grid in step, acting on the
 * current cell Fila, Columna (both from 1).
 */
#include "dataentry/TablaPGA.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dataentry/MarcoDatosComun.h"
#include "dataentry/TablasModelo.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

namespace {

const std::vector<int32_t> kVacio;

// A slot is free only with no identity and no subject text; PrimeraLineaLibre hands out the first
// such slot.
bool Libre(const TLineaAsig& l) {
  return l.id == Ninguno && l.ASIG[0] == '\0';
}

// The model index of a line on an axis.
int32_t IndiceDeEje(const TLineaAsig& l, char eje) {
  // Any letter other than 'A' and 'P' is read as the group axis.
  return eje == 'A' ? l.NomAsig : eje == 'P' ? l.Profesor : l.Grupo;
}

std::string Recorta(std::string s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// A connection number typed in an editor: below 1 is none.
int16_t NumeroConexionDe(const std::string& texto) {
  const int n = std::atoi(texto.c_str());
  // Example: "0", "1000" or a non-numeric text give Ninguno; "12" gives 12.
  return static_cast<int16_t>(n >= 1 && n <= 999 ? n : Ninguno);
}

std::string TextoNumero(int n) {
  // Values at or above Indeterminado show as an empty text in the editors.
  return n >= Indeterminado ? std::string() : std::to_string(n);
}

std::string Caracter(char c) {
  return c ? std::string(1, c) : std::string();
}

}  // namespace

void CambioEnCruce() {
  CambiosSinComprobar = 1;
  CambiosPestana = 1;
  DatosModificados = true;
}

char* CampoDeEje(TLineaAsig& l, char eje) {
  return eje == 'A' ? l.ASIG : eje == 'P' ? l.PROF : l.GRUP;
}

const char* CampoDeEje(const TLineaAsig& l, char eje) {
  return eje == 'A' ? l.ASIG : eje == 'P' ? l.PROF : l.GRUP;
}

int32_t PrimeraLineaLibre() {
  // The scan covers every slot up to MaxLineasAsig, not only the NumLineasAsig in use, so it can
  // return a slot past the count; Nueva then raises the count.
  for (int32_t i = 0; i < MaxLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && Libre(*l)) return i;
  return Ninguno;
}

void ResuelveLineaAsig(TLineaAsig& l) {
  // Each index follows its text; an empty text or a missing model table leaves Ninguno.
  l.NomAsig = NomAsigs && l.ASIG[0] ? BuscaNomAsig(l.ASIG, -1) : Ninguno;
  l.Grupo = Grupos && l.GRUP[0] ? BuscaEntidad(Grupos, l.GRUP, -1) : Ninguno;
  // A "*" teacher is taken as undetermined and is not looked up.
  if (std::strcmp(l.PROF, "*") == 0)
    l.Profesor = Indeterminado;
  else
    l.Profesor = Profesores && l.PROF[0] ? BuscaEntidad(Profesores, l.PROF, -1) : Ninguno;
  l.Actividad = NomAsigs && l.ACTIV[0] ? BuscaNomAsig(l.ACTIV, -1) : Ninguno;
  l.Aula = ReglaAula(l.AULA);
}

DetallePGA DetalleDeLinea(const TLineaAsig& l) {
  DetallePGA d;
  d.ASIG = plat::fieldString(l.ASIG);
  d.PROF = plat::fieldString(l.PROF);
  d.GRUP = plat::fieldString(l.GRUP);
  d.AULA0 = plat::fieldString(l.AULA[0]);
  d.ACTIV = plat::fieldString(l.ACTIV);
  // A zero student count shows as an empty text.
  d.NALUM = l.NALUM ? std::to_string(l.NALUM) : std::string();
  d.NHORAS = plat::fieldString(l.NHORAS);
  d.SESI = plat::fieldString(l.SESI);
  d.EDIFICIO = Caracter(l.EDIFICIO);
  d.TIPO = Caracter(l.TIPO);
  d.NCON = TextoNumero(l.NCON);
  d.NCONFLEX = TextoNumero(l.NCONFLEX);
  d.NIVELCON = TextoNumero(l.NIVELCON);
  d.SESICON = plat::fieldString(l.SESICON);
  return d;
}

void EscribeDetalle(TLineaAsig& l, const DetallePGA& d) {
  plat::setField(l.AULA[0], d.AULA0);
  plat::setField(l.ACTIV, d.ACTIV);
  plat::setField(l.NHORAS, d.NHORAS);
  plat::setField(l.SESI, d.SESI);
  plat::setField(l.SESICON, d.SESICON);
  // The student count is clamped to 0..9999: "-5" gives 0 and "12000" gives 9999.
  l.NALUM = static_cast<int16_t>(std::clamp(std::atoi(d.NALUM.c_str()), 0, 9999));
  l.NCON = NumeroConexionDe(d.NCON);
  l.NCONFLEX = NumeroConexionDe(d.NCONFLEX);
  // A connection level below 1, an empty text included, is stored as Ninguno.
  const int nivel = std::atoi(Recorta(d.NIVELCON).c_str());
  l.NIVELCON = static_cast<int16_t>(nivel >= 1 ? nivel : Ninguno);
  const std::string tipo = Recorta(d.TIPO), edificio = Recorta(d.EDIFICIO);
  // Only the first character of the trimmed TIPO and EDIFICIO is kept; an empty text clears it.
  l.TIPO = tipo.empty() ? '\0' : tipo[0];
  l.EDIFICIO = edificio.empty() ? '\0' : edificio[0];
  // ASIG, PROF and GRUP are never written here, so the line keeps its cell; only the activity and
  // room indexes are recomputed.
  l.Actividad = NomAsigs && l.ACTIV[0] ? BuscaNomAsig(l.ACTIV, -1) : Ninguno;
  l.Aula = ReglaAula(l.AULA);
}

// --- Axes ---

std::vector<int32_t> TablaPGA::OrdenDeTabla(plat::Cursor& tabla) {
  std::vector<int32_t> r;
  if (!tabla.isOpen()) return r;
  const int n = tabla.recordCount();
  r.reserve(static_cast<std::size_t>(n));
  for (int p = 0; p < n; ++p) {
    const plat::FieldReader f = tabla.row(p).field("ID");
    // Rows with a null ID or an ID outside 0..LimiteEjePGA-1 are left off the axis, so they get no
    // row or column.
    if (f.isNull()) continue;
    const int id = f.asInt();
    if (id >= 0 && id < LimiteEjePGA) r.push_back(id);
  }
  return r;
}

void TablaPGA::Ejes(plat::Cursor& nomAsg, plat::Cursor& prof, plat::Cursor& grup) {
  OrdenNomAsg = OrdenDeTabla(nomAsg);
  OrdenProf = OrdenDeTabla(prof);
  OrdenGrup = OrdenDeTabla(grup);
}

const std::vector<int32_t>& TablaPGA::Orden(char eje) const {
  switch (eje) {
    case 'A':
      return OrdenNomAsg;
    case 'P':
      return OrdenProf;
    case 'G':
      return OrdenGrup;
    default:
      return kVacio;
  }
}

char TablaPGA::Tercero() const {
  for (char e : {'P', 'G', 'A'})
    if (e != EjeFilas && e != EjeColumnas) return e;
  return 'A';
}

bool TablaPGA::PonEjeFilas(char e) {
  // An axis cannot take the letter the other axis holds, so swapping the two needs the third
  // letter in between.
  if (e == EjeColumnas || e == EjeFilas || (e != 'P' && e != 'G' && e != 'A')) return false;
  EjeFilas = e;
  return true;
}

bool TablaPGA::PonEjeColumnas(char e) {
  if (e == EjeFilas || e == EjeColumnas || (e != 'P' && e != 'G' && e != 'A')) return false;
  EjeColumnas = e;
  return true;
}

int32_t TablaPGA::Entidad(char eje, int k) const {
  const std::vector<int32_t>& o = Orden(eje);
  // k counts from 1, as the grid's rows and columns do; 0, or a k past the end, gives Ninguno.
  return k >= 1 && k <= static_cast<int>(o.size()) ? o[static_cast<std::size_t>(k - 1)] : Ninguno;
}

std::string TablaPGA::Abrev(char eje, int k) const {
  const int32_t id = Entidad(eje, k);
  if (id == Ninguno) return {};
  if (eje == 'A')
    return NomAsigs && id < MaxNomAsigs ? plat::fieldString(NomAsigs[id].ABREV) : std::string();
  const TEntidad* t = eje == 'P' ? Profesores : Grupos;
  const int32_t max = eje == 'P' ? MaxProfesores : MaxGrupos;
  return t && id < max ? plat::fieldString(t[id].ABREV) : std::string();
}

// --- Cells ---

int TablaPGA::PosicionEn(char eje, int32_t slot) const {
  const std::vector<int>& pos = eje == 'A' ? posNomAsg_ : eje == 'P' ? posProf_ : posGrup_;
  // 0 means the entity sits on no row or column of this axis; an index outside the map also gives
  // 0.
  return slot >= 0 && slot < static_cast<int32_t>(pos.size()) ? pos[static_cast<std::size_t>(slot)]
                                                              : 0;
}

void TablaPGA::Llenar() {
  // The position of every slot on each axis, so that each line finds its cell at once.
  auto posiciones = [](const std::vector<int32_t>& orden, std::vector<int>& pos) {
    pos.assign(static_cast<std::size_t>(LimiteEjePGA), 0);
    // Only the first position of a repeated ID is kept: an ID on rows 3 and 7 maps to 3.
    for (std::size_t k = 0; k < orden.size(); ++k)
      if (orden[k] >= 0 && orden[k] < LimiteEjePGA && pos[static_cast<std::size_t>(orden[k])] == 0)
        pos[static_cast<std::size_t>(orden[k])] = static_cast<int>(k) + 1;
  };
  posiciones(OrdenNomAsg, posNomAsg_);
  posiciones(OrdenProf, posProf_);
  posiciones(OrdenGrup, posGrup_);
  // The row-major grid is rebuilt from scratch, so cells from a previous layout or pair of axes
  // are dropped.
  celdas_.assign(static_cast<std::size_t>(Filas()) * static_cast<std::size_t>(Columnas()), Ninguno);
  const int32_t n = std::min(NumLineasAsig, MaxLineasAsig);
  // Lines are placed in slot order, so where several share a cell the highest slot is the one
  // shown; OtraAsigDeCelda cycles to the others.
  for (int32_t i = 0; i < n; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    const int r = PosicionEn(EjeFilas, IndiceDeEje(*l, EjeFilas));
    const int c = PosicionEn(EjeColumnas, IndiceDeEje(*l, EjeColumnas));
    // A line whose entity is on no row or column gets position 0, and PonerAsigEnCelda drops it.
    PonerAsigEnCelda(i, r, c);
  }
  TextoCeldaVacia.clear();
  // The current cell is clamped into the grid and kept at 1 or more even when the grid has no rows
  // or columns.
  Fila = std::clamp(Fila, 1, std::max(1, Filas()));
  Columna = std::clamp(Columna, 1, std::max(1, Columnas()));
}

int32_t TablaPGA::AsigDeCelda(int r, int c) const {
  if (r < 1 || c < 1 || r > Filas() || c > Columnas()) return Ninguno;
  // Row-major index: r 2 and c 3 on a 5-column grid give (2-1)*5 + (3-1) = 7.
  const std::size_t k = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(Columnas()) +
                        static_cast<std::size_t>(c - 1);
  return k < celdas_.size() ? celdas_[k] : Ninguno;
}

void TablaPGA::PonerAsigEnCelda(int32_t slot, int r, int c) {
  if (r < 1 || c < 1 || r > Filas() || c > Columnas()) return;
  const std::size_t k = static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(Columnas()) +
                        static_cast<std::size_t>(c - 1);
  if (k < celdas_.size()) celdas_[k] = slot;
}

bool TablaPGA::Coincide(const TLineaAsig& l, int r, int c) const {
  if (l.id == Ninguno) return false;
  const std::string fila = Abrev(EjeFilas, r), columna = Abrev(EjeColumnas, c);
  // A line matches only when both axis entities exist and its two fields, up to 5 characters,
  // equal their abbreviations.
  if (fila.empty() || columna.empty()) return false;
  return fila == plat::fieldView(CampoDeEje(l, EjeFilas), 5) &&
         columna == plat::fieldView(CampoDeEje(l, EjeColumnas), 5);
}

int TablaPGA::Coincidentes(int r, int c) const {
  int n = 0;
  const int32_t total = std::min(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < total; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && Coincide(*l, r, c)) ++n;
  return n;
}

std::string TablaPGA::TextoCelda(int r, int c) const {
  // The third axis's field of the line the cell holds, up to 5 characters; an empty cell shows
  // nothing.
  const TLineaAsig* l = LineaAsig(AsigDeCelda(r, c));
  return l ? std::string(plat::fieldView(CampoDeEje(*l, Tercero()), 5)) : std::string();
}

ColoresPGA TablaPGA::Colores(int r, int c) const {
  ColoresPGA x;
  const TLineaAsig* l = LineaAsig(AsigDeCelda(r, c));
  if (l) {
    const TLineaAsig* activa = LineaAsig(AsigDeCelda(Fila, Columna));
    const bool conex = l->NCON >= 1 && l->NCON <= 999;
    // The current cell's line, and each line sharing its connection number, is drawn white on
    // black.
    if (activa && (activa == l || (conex && activa->NCON == l->NCON))) {
      x = {0x000000, 0xFFFFFF};
    } else if (conex && Conexiones) {
      x = {Conexiones[l->NCON].COLORFONDO, Conexiones[l->NCON].COLORFUENT};
    } else if (NomAsigs) {
      const int32_t n = BuscaNomAsig(l->ASIG, -1);
      if (n >= 0 && n < MaxNomAsigs) x = {NomAsigs[n].COLORFONDO, NomAsigs[n].COLORFUENT};
    }
  }
  if (r == Fila && c == Columna) {
    const int n = Coincidentes(r, c);
    // The current cell turns grey with yellow text when more than one line matches it, or one
    // matches but the cell shows none: other lines can be brought in.
    if (n > 1 || (n == 1 && !l)) x = {ColorGrisPGA, ColorAmarilloPGA};
  }
  return x;
}

// --- Editing ---

void TablaPGA::OtraAsigDeCelda(int r, int c) {
  const int32_t n = std::min(NumLineasAsig, MaxLineasAsig);
  const int32_t propia = AsigDeCelda(r, c);
  int32_t hallada = Ninguno;
  // With no lines at all there is nothing to search: the cell stays empty.
  if (n > 0) {
    // The search starts after the line the cell shows and wraps round, so repeated calls cycle
    // through the lines matching the cell; with no other match the cell ends empty.
    const int32_t inicio = (propia == Ninguno ? 30000 : propia + 1) % n;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t i = (inicio + k) % n;
      if (i == propia) continue;
      if (const TLineaAsig* l = LineaAsig(i); l && Coincide(*l, r, c)) {
        hallada = i;
        break;
      }
    }
  }
  PonerAsigEnCelda(hallada, r, c);
  TextoCeldaVacia.clear();
}

void TablaPGA::NuevaAsig() {
  // Empties the current cell so the next edit writes a new line; the line it showed stays in the
  // model.
  if (AsigDeCelda(Fila, Columna) != Ninguno) PonerAsigEnCelda(Ninguno, Fila, Columna);
  TextoCeldaVacia.clear();
}

void TablaPGA::PonTercero(const std::string& texto) {
  TLineaAsig* l = LineaAsig(AsigDeCelda(Fila, Columna));
  if (!l) {
    // An empty cell keeps the typed text until TerminaEdicion makes a line of it.
    TextoCeldaVacia = texto;
    return;
  }
  plat::setField(CampoDeEje(*l, Tercero()), 5, texto);
  // The indexes are recomputed from the new text, while the cell keeps the line until the next
  // Llenar.
  ResuelveLineaAsig(*l);
}

// A line written into the first free slot from base, with the cell's row and column
// entities (the third entity stays as base has it); the cell shows it. The line keeps
// base's identity: the caller makes it a new line where it is one.
int32_t TablaPGA::Nueva(const TLineaAsig& base, int r, int c) {
  const int32_t slot = PrimeraLineaLibre();
  TLineaAsig* l = LineaAsig(slot);
  if (!l) return Ninguno;
  *l = base;
  l->id = slot;
  // Example: with 10 lines in use and slot 12 the first free one, NumLineasAsig becomes 13.
  if (NumLineasAsig < slot + 1) NumLineasAsig = slot + 1;
  plat::setField(CampoDeEje(*l, EjeColumnas), 5, Abrev(EjeColumnas, c));
  plat::setField(CampoDeEje(*l, EjeFilas), 5, Abrev(EjeFilas, r));
  // The indexes follow the texts, so that the line shows on any pair of axes at once.
  ResuelveLineaAsig(*l);
  TextoCeldaVacia.clear();
  PonerAsigEnCelda(slot, r, c);
  return slot;
}

int32_t TablaPGA::TerminaEdicion(const DetallePGA& d) {
  int32_t slot = AsigDeCelda(Fila, Columna);
  if (slot == Ninguno) {
    // Nothing typed into an empty cell means no line is made.
    if (TextoCeldaVacia.empty()) return Ninguno;
    TLineaAsig base;
    // The base starts as a freed line holding only the third axis's text; Nueva fills in the row
    // and column.
    LiberaLineaAsig(base);
    plat::setField(CampoDeEje(base, Tercero()), 5, TextoCeldaVacia);
    slot = Nueva(base, Fila, Columna);
    if (slot == Ninguno) return Ninguno;
    // Nueva leaves base's identity on the slot, so a line typed into an empty cell is made a new
    // line here.
    HazLineaNueva(LineasAsig[slot]);
  }
  if (TLineaAsig* l = LineaAsig(slot)) EscribeDetalle(*l, d);
  return slot;
}

bool TablaPGA::MueveLinea(int rOrigen, int cOrigen, int rDestino, int cDestino) {
  if ((rOrigen == rDestino && cOrigen == cDestino) || rDestino < 1 || cDestino < 1 ||
      rDestino > Filas() || cDestino > Columnas())
    return false;
  TLineaAsig* origen = LineaAsig(AsigDeCelda(rOrigen, cOrigen));
  if (!origen) return false;
  // The same line, whatever record it lands in: the whole record, its identity with it.
  const TLineaAsig arrastrada = *origen;
  LiberaLineaAsig(*origen);
  PonerAsigEnCelda(Ninguno, rOrigen, cOrigen);
  // The origin cell then shows another line matching it, if there is one.
  OtraAsigDeCelda(rOrigen, cOrigen);
  // The freed slot is free again: the line always finds one.
  if (Nueva(arrastrada, rDestino, cDestino) == Ninguno) return false;
  Fila = rDestino;
  Columna = cDestino;
  DatosModificados = true;
  return true;
}

bool TablaPGA::Copiar() {
  const TLineaAsig* l = LineaAsig(AsigDeCelda(Fila, Columna));
  if (!l) return false;
  LineaCopiada = *l;
  HayLineaCopiada = true;
  return false;
}

bool TablaPGA::Borrar() {
  TLineaAsig* l = LineaAsig(AsigDeCelda(Fila, Columna));
  if (!l) return false;
  LiberaLineaAsig(*l);
  PonerAsigEnCelda(Ninguno, Fila, Columna);
  // As in a move, the emptied cell falls back on another line that matches it.
  OtraAsigDeCelda(Fila, Columna);
  return true;
}

bool TablaPGA::Cortar() {
  Copiar();
  // Cortar reports only whether the delete happened.
  return Borrar();
}

bool TablaPGA::Pegar() {
  // The paste goes to the current cell and takes its row and column entities; the third stays as
  // copied.
  if (!HayLineaCopiada || Fila < 1 || Columna < 1 || Fila > Filas() || Columna > Columnas())
    return false;
  // A copy is a new line, also of a line cut.
  const int32_t slot = Nueva(LineaCopiada, Fila, Columna);
  if (slot == Ninguno) return false;
  // A paste, also of a cut line, becomes a new line, and the copy stays kept, so each further
  // paste makes another.
  HazLineaNueva(LineasAsig[slot]);
  return true;
}
