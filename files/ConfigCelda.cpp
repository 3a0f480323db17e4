/*
 * Holds the six cell layouts, their defaults, the clipping of their hour ranges and their stored
 * form. One table, kCampos, drives both writing and reading: each entry gives a field's offset and
 * width with a writer and a checking reader, and a compile-time check proves the entries tile the
 * 432-byte record. Reading overwrites a field only with a whole, in-range value, so a caller sets
 * the defaults first (IniciaConfigCelda or PonDefectosVista) and reads over them. The file form
 * follows the record with eleven 112-byte font records.
 */
#include "files/ConfigCelda.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"

// Indexed by ConfigGrupo .. ConfigAulas, not by view kind numbers; IndiceConfigVista converts.
TConfigCelda ConfigCeldas[NumConfigCeldas];

namespace {

using plat::BinaryReader;
using plat::BinaryWriter;

// Limits of what a stored layout may hold; anything else keeps its default.
constexpr int32_t kMaxPixelesCelda = 5000;
constexpr int32_t kMaxCoordenada = 10000;
constexpr int32_t kMaxHora = 20;
constexpr int32_t kFilasPapel = 43;
constexpr int32_t kMaxMilimetros = 10000;
constexpr int32_t kMaxColumnas = 100;
constexpr int32_t kCapacidadEntidades = 1000;
constexpr int32_t kCapacidadSesiones = 20000;
constexpr int32_t kMediasDiaMax = 40;
constexpr int32_t kSesionSelDefecto = -11;
constexpr int32_t kMaxPuntosFuente = 500;

// One field of the stored record: where it lies, how wide it is, how it is written and
// how it is read back (checked, and applied only when whole and in range). A field
// without functions is padding or reserved: zeros on writing, skipped on reading.
struct Campo {
  uint32_t desplazamiento;
  uint32_t tamano;
  void (*escribe)(BinaryWriter&, const TConfigCelda&);
  void (*lee)(BinaryReader&, TConfigCelda&);
};

// Example: NumLineas is Entero<..., 1, 10>, so a stored 12 is read but dropped and the default 2
// stays; data ending inside the four bytes fails r.ok() and also leaves the field.
template <auto Miembro, int32_t Min, int32_t Max>
constexpr Campo Entero(uint32_t desplazamiento) {
  return {desplazamiento, 4, [](BinaryWriter& w, const TConfigCelda& c) { w.i32(c.*Miembro); },
          [](BinaryReader& r, TConfigCelda& c) {
            const int32_t v = r.i32();
            if (r.ok() && v >= Min && v <= Max) c.*Miembro = v;
          }};
}

// Only 0 and 1 are taken; a stored 2 or 255 leaves the flag at its default.
template <auto Miembro>
constexpr Campo Bandera(uint32_t desplazamiento) {
  return {desplazamiento, 1, [](BinaryWriter& w, const TConfigCelda& c) { w.u8(c.*Miembro); },
          [](BinaryReader& r, TConfigCelda& c) {
            const uint8_t v = r.u8();
            if (r.ok() && v <= 1) c.*Miembro = v;
          }};
}

// Millimetres: finite and within [Min, Max].
template <auto Miembro, int32_t Min, int32_t Max>
constexpr Campo Real(uint32_t desplazamiento) {
  return {desplazamiento, 4, [](BinaryWriter& w, const TConfigCelda& c) { w.f32(c.*Miembro); },
          [](BinaryReader& r, TConfigCelda& c) {
            const float v = r.f32();
            if (r.ok() && std::isfinite(v) && v >= static_cast<float>(Min) &&
                v <= static_cast<float>(Max))
              c.*Miembro = v;
          }};
}

constexpr Campo Relleno(uint32_t desplazamiento, uint32_t tamano) {
  return {desplazamiento, tamano, nullptr, nullptr};
}

void EscribeCodigos(BinaryWriter& w, const TConfigCelda& c) {
  for (const auto& codigo : c.CodigoElemento) w.text(codigo, TamCodigoElemento);
}

// All fifty bytes are read before any code is set, so a record cut inside the codes leaves every
// code as it was.
void LeeCodigos(BinaryReader& r, TConfigCelda& c) {
  char bruto[MaxElementosCelda * TamCodigoElemento];
  if (!r.bytes(bruto, sizeof bruto)) return;
  // A code that fills its five bytes loses its last one to the terminator.
  for (int i = 0; i < MaxElementosCelda; ++i)
    plat::setField(c.CodigoElemento[i],
                   plat::fieldView(bruto + i * TamCodigoElemento, TamCodigoElemento));
}

void EscribeRects(BinaryWriter& w, const TConfigCelda& c) {
  for (const TRectElemento& rect : c.RectElemento) {
    w.i32(rect.Left);
    w.i32(rect.Top);
    w.i32(rect.Right);
    w.i32(rect.Bottom);
  }
}

// All forty coordinates are read first; only when they all arrived is each rectangle checked on
// its own. Example: a rectangle with Right 12000 keeps its old value, while one stored as 4, 4,
// 44, 20 is taken.
void LeeRects(BinaryReader& r, TConfigCelda& c) {
  int32_t v[MaxElementosCelda][4];
  for (auto& rect : v)
    for (int32_t& x : rect) x = r.i32();
  if (!r.ok()) return;
  for (int i = 0; i < MaxElementosCelda; ++i) {
    bool valido = true;
    for (int32_t x : v[i]) valido = valido && x >= -kMaxCoordenada && x <= kMaxCoordenada;
    if (valido) c.RectElemento[i] = {v[i][0], v[i][1], v[i][2], v[i][3]};
  }
}

void EscribeSesionSel(BinaryWriter& w, const TConfigCelda& c) {
  w.i32(c.SesionSel);
}

// Accepts the defaults' -11, -1 for no piece, or a piece index below 20,000; anything else, such
// as -5, keeps the current value.
void LeeSesionSel(BinaryReader& r, TConfigCelda& c) {
  const int32_t v = r.i32();
  if (r.ok() && (v == kSesionSelDefecto || (v >= -1 && v < kCapacidadSesiones))) c.SesionSel = v;
}

using C = TConfigCelda;

// The 32-bit layout of the record, field by field, used for writing and reading alike.
constexpr Campo kCampos[] = {
    Entero<&C::NumLineas, 1, MaxElementosCelda>(0),
    Entero<&C::AltoLinea, 1, kMaxPixelesCelda>(4),
    Entero<&C::AnchoCelda, 1, kMaxPixelesCelda>(8),
    {12, MaxElementosCelda* TamCodigoElemento, EscribeCodigos, LeeCodigos},
    Relleno(62, 2),
    {64, MaxElementosCelda * 16, EscribeRects, LeeRects},
    Entero<&C::PrimeraHora, 1, kMaxHora>(224),
    Entero<&C::UltimaHora, 1, kMaxHora>(228),
    Bandera<&C::DibujarLineas>(232),
    Bandera<&C::Borrador>(233),
    Bandera<&C::VerColor>(234),
    Bandera<&C::AnadirLista>(235),
    Bandera<&C::AnadirComentarios>(236),
    Bandera<&C::UnoPorHoja>(237),
    Bandera<&C::AjustarCeldas>(238),
    Bandera<&C::AcumularGrupos>(239),
    Bandera<&C::RepetirEnCeldas>(240),
    Relleno(241, 3),
    Entero<&C::MitadSel, 0, 1>(244),
    Entero<&C::FilaPapel, 0, kFilasPapel - 1>(248),
    Entero<&C::OrientacionHoja, 0, 1>(252),
    Real<&C::AnchoHoja, 1, kMaxMilimetros>(256),
    Real<&C::AltoHoja, 1, kMaxMilimetros>(260),
    Entero<&C::ColumnasHoja, 1, kMaxColumnas>(264),
    Real<&C::MargenSupHoja, 0, kMaxMilimetros>(268),
    Real<&C::MargenIzqHoja, 0, kMaxMilimetros>(272),
    Real<&C::MargenInfHoja, 0, kMaxMilimetros>(276),
    Real<&C::MargenDerHoja, 0, kMaxMilimetros>(280),
    Relleno(284, 80),  // reserved
    Relleno(364, 4),   // the view's entity table as a 32-bit reference: meaningless on disk
    Entero<&C::EntidadSel, 0, kCapacidadEntidades - 1>(368),
    Entero<&C::DiaSel, 0, 6>(372),
    Entero<&C::FranjaSel, 0, kMediasDiaMax - 1>(376),
    {380, 4, EscribeSesionSel, LeeSesionSel},
    Relleno(384, 4 * NumFuentesCelda),  // twelve font references: meaningless on disk
};

// Each offset must equal the sum of the widths before it, and the total must be 432. Example: the
// last entry starts at 384, and 384 + 4 × 12 = 432.
constexpr bool CamposContiguos() {
  uint32_t siguiente = 0;
  for (const Campo& c : kCampos) {
    if (c.desplazamiento != siguiente) return false;
    siguiente += c.tamano;
  }
  return siguiente == TamConfigCelda;
}
static_assert(CamposContiguos(), "the fields of TConfigCelda must tile its 432 bytes");

void PonRect(TRectElemento& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect = {left, top, right, bottom};
}

}  // namespace

TFuente FuenteDefecto() {
  return TFuente{};
}

// Example: view kind 1 (one teacher) gives ConfigProf, index 2; 0 or 7 gives -1.
int IndiceConfigVista(int vista) {
  switch (vista) {
    case 1:
      return ConfigProf;
    case 2:
      return ConfigGrupo;
    case 3:
      return ConfigAula;
    case 4:
      return ConfigProfes;
    case 5:
      return ConfigGrupos;
    case 6:
      return ConfigAulas;
    default:
      return -1;
  }
}

// Every entry code starts as "." (not in use) before entries 0 to 2 get As4, Pr4 and Gr; all
// rectangles are zeroed, leaving PonDefectosVista to place them.
void IniciaConfigCelda(TConfigCelda* config) {
  if (!config) return;
  TConfigCelda& c = *config;
  c.NumLineas = 2;
  for (auto& codigo : c.CodigoElemento) plat::setField(codigo, ".");
  plat::setField(c.CodigoElemento[0], "As4");
  plat::setField(c.CodigoElemento[1], "Pr4");
  plat::setField(c.CodigoElemento[2], "Gr");
  for (TRectElemento& rect : c.RectElemento) rect = TRectElemento{};
  c.SesionSel = kSesionSelDefecto;
  c.DibujarLineas = 1;
  c.Borrador = 0;
  c.VerColor = 1;
  c.AnadirLista = c.AnadirComentarios = c.UnoPorHoja = 0;
  c.AjustarCeldas = c.AcumularGrupos = c.RepetirEnCeldas = 0;
  c.PrimeraHora = 1;
  c.UltimaHora = NumHoras;
  c.MitadSel = c.DiaSel = c.FranjaSel = 0;
  c.AltoLinea = 24;
  c.AnchoCelda = 92;
  c.FilaPapel = 7;  // A4
  c.AnchoHoja = 210.0f;
  c.AltoHoja = 297.0f;
  c.ColumnasHoja = 1;
  c.MargenSupHoja = c.MargenIzqHoja = c.MargenInfHoja = c.MargenDerHoja = 10.0f;
}

// Entry 0 always lies at 4, 4 .. 44, 20. Group views blank entry 2 and teacher views entry 1; the
// room views place three 40-pixel entries at x 4, 48 and 92 with 4-pixel gaps and widen the cell
// to 136, so the third ends 4 pixels inside it.
void PonDefectosVista(int indice) {
  if (indice < 0 || indice >= NumConfigCeldas) return;
  TConfigCelda& c = ConfigCeldas[indice];
  IniciaConfigCelda(&c);
  PonRect(c.RectElemento[0], 4, 4, 44, 20);
  switch (indice) {
    case ConfigGrupo:
    case ConfigGrupos:
      plat::setField(c.CodigoElemento[2], ".");
      if (indice == ConfigGrupos) c.RectElemento[0].Right = 42;
      PonRect(c.RectElemento[1], 48, 4, 88, 20);
      break;
    case ConfigProf:
    case ConfigProfes:
      plat::setField(c.CodigoElemento[1], ".");
      PonRect(c.RectElemento[2], 48, 4, 88, 20);
      break;
    default:  // the room views show all three
      PonRect(c.RectElemento[1], 48, 4, 88, 20);
      PonRect(c.RectElemento[2], 92, 4, 132, 20);
      c.AnchoCelda = 136;
      break;
  }
}

// Takes NumHoras of the moment, so it has to run after NumHoras holds the new day.
void ReponeHorasConfigCeldas(bool unaLinea) {
  for (TConfigCelda& c : ConfigCeldas) {
    c.PrimeraHora = 1;
    c.UltimaHora = NumHoras;
    if (unaLinea) c.NumLineas = 1;
  }
}

// Example: with NumHoras 8, a range 10 .. 12 becomes UltimaHora 8 and then PrimeraHora 8; a stored
// last hour of 0 becomes 1. The guard matters because std::clamp needs its low bound not above its
// high one.
void RecortaHorasConfigCelda(TConfigCelda& c) {
  if (NumHoras <= 0) return;
  c.UltimaHora = std::clamp<int32_t>(c.UltimaHora, 1, NumHoras);
  c.PrimeraHora = std::clamp<int32_t>(c.PrimeraHora, 1, c.UltimaHora);
}

// Example: kept from an 8-hour day, a range 3 .. 8 on a 10-hour day becomes 3 .. 10, and 3 .. 6
// stays; on a 5-hour day 3 .. 6 is clipped to 3 .. 5. A horasAntes of 0 or below only clips.
void LlevaHorasConfigCelda(TConfigCelda& c, int horasAntes) {
  if (horasAntes > 0 && c.UltimaHora >= horasAntes && NumHoras > 0) c.UltimaHora = NumHoras;
  RecortaHorasConfigCelda(c);
}

void EscribeConfigCelda(BinaryWriter& w, const TConfigCelda& config) {
  [[maybe_unused]] const std::size_t inicio = w.size();
  for (const Campo& campo : kCampos) {
    // Offsets are measured from where this record began, so the writer may already hold earlier
    // data.
    assert(w.size() - inicio == campo.desplazamiento);
    if (campo.escribe)
      campo.escribe(w, config);
    else
      w.zeros(campo.tamano);
  }
  assert(w.size() - inicio == TamConfigCelda);
}

bool LeeConfigCelda(BinaryReader& r, TConfigCelda& config) {
  const std::size_t inicio = r.position();
  for (const Campo& campo : kCampos) {
    // Each field is positioned from the record's start; after the last one the reader stands at
    // start + 432, where the font records follow. Fields read before a failure stay applied.
    if (!r.seek(inicio + campo.desplazamiento)) return false;
    if (campo.lee)
      campo.lee(r, config);
    else
      r.skip(campo.tamano);
    if (!r.ok()) return false;
  }
  return true;
}

// Four bytes of colour, the face name, four of size and four zeros; LeeRegistroFuente reads the
// face as 100 bytes, giving the 112-byte record.
void EscribeRegistroFuente(BinaryWriter& w, const TFuente& fuente) {
  w.i32(fuente.Color);
  w.text(fuente.Nombre);
  w.i32(fuente.Tamano);
  w.zeros(4);
}

bool LeeRegistroFuente(BinaryReader& r, TFuente& fuente) {
  const int32_t color = r.i32();
  char nombre[sizeof fuente.Nombre];
  r.bytes(nombre, sizeof nombre);
  const int32_t tamano = r.i32();
  r.skip(4);
  if (!r.ok()) return false;
  // As a fresh font takes the stored colour, face and size: bold or italic are lost.
  TFuente nueva = FuenteDefecto();
  // Only a colour with a zero top byte, as 0x00BBGGRR has, is taken; 0xFF0000FF falls back to
  // black.
  if ((static_cast<uint32_t>(color) & 0xFF000000u) == 0) nueva.Color = color;
  const std::string_view cara = plat::fieldView(nombre, sizeof nombre);
  // An empty face keeps the fresh font's "Arial"; a size outside 1 .. 500 points keeps 8.
  if (!cara.empty()) plat::setField(nueva.Nombre, cara);
  if (tamano >= 1 && tamano <= kMaxPuntosFuente) nueva.Tamano = tamano;
  fuente = nueva;
  return true;
}

// Font 10 is never written and font 11 goes first: 432 + 11 × 112 = 1,664 bytes.
void EscribeConfigCeldaArchivo(BinaryWriter& w, const TConfigCelda& config) {
  EscribeConfigCelda(w, config);
  EscribeRegistroFuente(w, config.Fuentes[FuenteOtrosTextos]);
  for (int i = 0; i < MaxElementosCelda; ++i) EscribeRegistroFuente(w, config.Fuentes[i]);
}

// Stops at the first short read: the record and any fonts read before it stay applied, the rest
// keep what they had.
bool LeeConfigCeldaArchivo(BinaryReader& r, TConfigCelda& config) {
  if (!LeeConfigCelda(r, config)) return false;
  if (!LeeRegistroFuente(r, config.Fuentes[FuenteOtrosTextos])) return false;
  for (int i = 0; i < MaxElementosCelda; ++i)
    if (!LeeRegistroFuente(r, config.Fuentes[i])) return false;
  return true;
}
