/*
 * Holds the assistant's four weight presets and moves the five generation weights between the
 * globals and the rows of a configuration table. BuscaFilaPesos walks the rows, comparing each
 * with the globals; PesosDesdeFila reads the current row into them. PonFilaPreset sets the globals
 * first, then positions the table on the row that matches them, appending one when none does.
 */
#include "engine/PesosGeneracion.h"

#include "files/Config.h"

namespace {

constexpr std::string_view kDescripcionMedia2 =
    "M\xEDnimo de huecos intentando respetar las prohibiciones y teniendo en cuenta las "
    "preferencias con alternancia y ponderaci\xF3n (100,80,50,100,50)";

// The strengths in the order of TFuerzaAsistente. "Alta" shares the description of
// "Media2" (its own figures are not in it).
const TPresetAsistente kPresets[] = {
    {true, 1, 0, 2, false, 100, 0, 0, 0, 0, "M\xEDnimo de huecos (100,0,0,0,0)"},
    {false, 1, 0, 3, true, 100, 100, 0, 0, 0,
     "M\xEDnimo de huecos y prohibiciones (100,100,0,0,0)"},
    {false, 0, 0, 4, true, 100, 80, 50, 100, 50, kDescripcionMedia2},
    {false, 0, 0, 6, true, 100, 100, 25, 100, 25, kDescripcionMedia2},
};

bool FilaTienePesos(plat::Cursor& t) {
  return t.field("HUECOS").asInt() == PesoHuecos && t.field("PROHIB").asInt() == PesoProhib &&
         t.field("PREFER").asInt() == PesoPrefer && t.field("ALTER").asInt() == PesoAlter &&
         t.field("PONDER").asInt() == PesoPonder;
}

}  // namespace

// kPresets is indexed by the enum's value, so its entries must stay in TFuerzaAsistente order, one
// per strength.
const TPresetAsistente& PresetAsistente(TFuerzaAsistente fuerza) {
  return kPresets[static_cast<int>(fuerza)];
}

bool BuscaFilaPesos(plat::Cursor& tabla) {
  if (!tabla.isOpen()) return false;
  for (tabla.first(); !tabla.eof(); tabla.next())
    if (FilaTienePesos(tabla)) return true;
  return false;
}

// Without a current row no field is read, and the weights fall back to zero.
void PesosDesdeFila(plat::Cursor& tabla) {
  if (!tabla.isOpen() || tabla.isEmpty()) {
    PesoHuecos = PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 0;
    return;
  }
  PesoHuecos = tabla.field("HUECOS").asInt();
  PesoProhib = tabla.field("PROHIB").asInt();
  PesoPrefer = tabla.field("PREFER").asInt();
  PesoAlter = tabla.field("ALTER").asInt();
  PesoPonder = tabla.field("PONDER").asInt();
}

// The globals take the preset before the table is checked, so they hold it even when the table is
// closed.
plat::DbStatus PonFilaPreset(plat::Cursor& tabla, const TPresetAsistente& p) {
  PesoHuecos = p.Huecos;
  PesoProhib = p.Prohib;
  PesoPrefer = p.Prefer;
  PesoAlter = p.Alter;
  PesoPonder = p.Ponder;
  if (!tabla.isOpen()) return plat::DbStatus::error("la tabla de configuraciones est\xE1 cerrada");
  // The search compares against the weights just set, so a matching row is reused and the cursor
  // is left on it.
  if (BuscaFilaPesos(tabla)) return {};
  plat::DbStatus st = tabla.append();
  if (st) st = tabla.field("DESCRIP").setString(p.Descripcion);
  if (st) st = tabla.field("HUECOS").setInt(p.Huecos);
  if (st) st = tabla.field("PROHIB").setInt(p.Prohib);
  if (st) st = tabla.field("PREFER").setInt(p.Prefer);
  if (st) st = tabla.field("ALTER").setInt(p.Alter);
  if (st) st = tabla.field("PONDER").setInt(p.Ponder);
  if (st) st = tabla.post();
  // Any failed step cancels the pending append, so no partly written row is posted.
  if (!st) tabla.cancel();
  return st;
}
