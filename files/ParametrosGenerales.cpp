/*
 * Applies the general-parameters dialog to the model: cuts, teacher hour limits, option flags,
 * half hours and the size of the week. AplicaParametros checks ranges, stores the values, rebuilds
 * TablaBandas from the cuts, and refuses to turn half hours off while something uses them. It
 * resizes the week last. It returns 1 when everything applies and 2 or 3 when a check stops it;
 * each path after the values are stored marks the data modified if the parameters or bands differ
 * from those on entry. Redimensiona first removes pieces that no longer fit, then renumbers every
 * half-hour slot of grids, occupancy layers, free texts and pieces from the old day length to the
 * new one.
 */
#include "files/ParametrosGenerales.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/ConfigCelda.h"
#include "model/Bloques.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"

namespace {

// The text of a message key as a box shows it: the language file's text with its "\\n"
// turned into line breaks, or the default.
std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  const std::string t = TextoMensaje(clave, defecto, buf, sizeof buf);
  // With a language file loaded, the text is taken from buf rather than from the returned string.
  return IniIdioma ? std::string(plat::fieldView(buf)) : t;
}

// The new slot of an old one, -1 when it has no place in the new week.
int NuevoSlot(int slot, int mediasViejas, int dias, int horas) {
  // Old slots are day * mediasViejas + index and new ones day * 2 * horas + index. For example,
  // with 16 old halves, slot 35 is day 2, index 3, and with 6 new hours it becomes 2*12+3 = 27. A
  // slot in a dropped day or beyond the new day's halves gives -1, and a non-positive mediasViejas
  // avoids dividing by zero.
  if (slot < 0 || mediasViejas <= 0) return -1;
  const int d = slot / mediasViejas;
  const int i = slot % mediasViejas;
  if (d >= dias || i >= 2 * horas) return -1;
  return d * 2 * horas + i;
}

// Whether the piece's span [slot, slot + length) stays within one day of the new week.
bool CabeEnSemana(const TSesion& s, int mediasViejas, int dias, int horas) {
  // Unplaced pieces always fit, and a zero length counts as one half hour. A piece at old index 10
  // with length 4 needs 14 halves, so it does not fit a 6-hour day of 12.
  if (s.Posicion < 0) return true;
  const int d = s.Posicion / mediasViejas;
  const int i = s.Posicion % mediasViejas;
  const int largo = std::max<int>(1, s.Longitud);
  return d < dias && i + largo <= 2 * horas;
}

void RehaceCuadro(char* cuadro, int mediasViejas, int dias, int horas) {
  // Built in a fresh buffer because new slots can land on old ones not yet read; cells with no
  // source stay '.'. The day test uses NumDias, which Redimensiona still holds at the old count
  // here.
  std::vector<char> nuevo(CeldasSemana, '.');
  for (int slot = 0; slot < CeldasSemana; ++slot) {
    const int n = NuevoSlot(slot, mediasViejas, dias, horas);
    if (n >= 0 && n < CeldasSemana && slot / mediasViejas < NumDias) nuevo[n] = cuadro[slot];
  }
  std::memcpy(cuadro, nuevo.data(), CeldasSemana);
}

void RehaceOcupacion(int32_t* capa, int mediasViejas, int dias, int horas) {
  // Same renumbering as the grid, with -1 for cells left without a source.
  std::vector<int32_t> nueva(CeldasSemana, -1);
  for (int slot = 0; slot < CeldasSemana; ++slot) {
    const int n = NuevoSlot(slot, mediasViejas, dias, horas);
    if (n >= 0 && n < CeldasSemana && slot / mediasViejas < NumDias) nueva[n] = capa[slot];
  }
  std::copy(nueva.begin(), nueva.end(), capa);
}

void RehaceEntidades(TEntidad* tabla, int32_t cuantas, int capas, int medias, int dias, int horas) {
  for (int32_t e = 0; e < cuantas; ++e) {
    RehaceCuadro(tabla[e].CuadroHorario, medias, dias, horas);
    // Entities without an occupancy array only have their grid renumbered; each of the capas
    // layers is CeldasSemana long.
    if (!tabla[e].Ocupacion) continue;
    for (int c = 0; c < capas; ++c)
      RehaceOcupacion(tabla[e].Ocupacion + c * CeldasSemana, medias, dias, horas);
  }
}

bool Aviso(const char* clave, const char* defecto, plat::MsgButtons botones, plat::MsgIcon icono) {
  return plat::showMessage(Mensaje(clave, defecto), plat::fieldView(TituloAtencion), icono,
                           botones) == plat::MsgAnswer::Ok;
}

// Room of a line resolved again: one room entry names a room, two or more leave the
// choice to the generator.
void ResuelveAula(TLineaAsig& l) {
  int entradas = 0;
  for (const auto& a : l.AULA)
    if (!plat::fieldView(a).empty()) ++entradas;
  l.Aula = entradas < 2 ? BuscaEntidad(Aulas, l.AULA[0], -1) : Indeterminado;
}

}  // namespace

bool CortesAcumulados(const int (&cortes)[6]) {
  // Cuts must be filled from the left: {3,5,0,0,0,0} passes, while {3,0,5,0,0,0} fails at k=2
  // because a positive cut follows a non-positive one.
  for (int k = 1; k < 6; ++k)
    if (cortes[k] > 0 && cortes[k - 1] <= 0) return false;
  return true;
}

void AvisoCortesAcumulados() {
  Aviso("SCortesAcumulados", "Los cortes deben estar acumulados a la izquierda",
        plat::MsgButtons::Ok, plat::MsgIcon::Exclamation);
}

TParametrosGenerales ParametrosActuales() {
  TParametrosGenerales p;
  p.Dias = NumDias;
  p.Horas = NumHoras;
  for (int k = 0; k < 6; ++k) p.Cortes[k] = Cortes[k];
  p.MaxHoras = MaxHorasProf;
  p.MinHoras = MinHorasProf;
  p.MediasHoras = UsarMediasHoras != 0;
  p.PrGrAs = UsarVistaPrGrAs != 0;
  p.ProfIndet = UsarProfIndet != 0;
  p.AulaIndet = UsarAulaIndet != 0;
  p.ConexFlex = UsarConexFlex != 0;
  p.MacrosPref = UsarMacrosPref != 0;
  p.NoCambiarNombres = ImpedirCambiarNombres != 0;
  return p;
}

int PiezasFueraDeSemana(int dias, int horas) {
  // Zero without sessions; otherwise counts pieces 0 to UltimaSesion, capped at MaxSesiones-1,
  // that the given week would drop.
  if (!Sesiones) return 0;
  const int medias = MediasDia();
  int n = 0;
  for (int32_t i = 0; i <= std::min(UltimaSesion, MaxSesiones - 1); ++i)
    if (!CabeEnSemana(Sesiones[i], medias, dias, horas)) ++n;
  return n;
}

bool Redimensiona(int dias, int horas) {
  // An out-of-range week or a false ModeloReservado leaves the model untouched.
  if (dias < 1 || dias > 7 || horas < 1 || horas > 20 || !ModeloReservado()) return false;
  const int medias = MediasDia();
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);

  // Whole blocks out first, while the occupancy still has the old numbering.
  for (int32_t i = 0; i <= ultima; ++i)
    if (!CabeEnSemana(Sesiones[i], medias, dias, horas)) QuitaBloque(i);

  RehaceEntidades(Grupos, NumGrupos, 1, medias, dias, horas);
  RehaceEntidades(Profesores, NumProfesores, 1, medias, dias, horas);
  RehaceEntidades(Aulas, NumAulas, CapasAula, medias, dias, horas);
  for (int32_t t = 0; t < MaxTextosLibres; ++t) {
    TTextoLibre& x = TextosLibres[t];
    if (x.Posicion >= 0) {
      // Free texts in days past the current day count, or outside the new week, become unplaced
      // (-1).
      const int n = x.Posicion / medias < NumDias ? NuevoSlot(x.Posicion, medias, dias, horas) : -1;
      x.Posicion = static_cast<int16_t>(n);
    }
  }
  for (int32_t i = 0; i <= ultima; ++i)
    if (Sesiones[i].Posicion >= 0)
      Sesiones[i].Posicion = NuevoSlot(Sesiones[i].Posicion, medias, dias, horas);
  // Set only after all the renumbering, because the helpers read NumDias as the old day count.
  NumDias = dias;
  NumHoras = horas;
  return true;
}

int AplicaParametros(TParametrosGenerales& p) {
  const TParametrosGenerales antes = ParametrosActuales();
  // Snapshot for marcaCambios, which compares the rebuilt bands against it.
  const int32_t bandasAntes[11] = {TablaBandas[0], TablaBandas[1], TablaBandas[2], TablaBandas[3],
                                   TablaBandas[4], TablaBandas[5], TablaBandas[6], TablaBandas[7],
                                   TablaBandas[8], TablaBandas[9], TablaBandas[10]};
  auto enRango = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  // MinHoras may not exceed MaxHoras; this refusal returns 2 before anything is stored.
  bool valido = enRango(p.MaxHoras, 0, 20) && enRango(p.MinHoras, 0, p.MaxHoras);
  for (int c : p.Cortes) valido = valido && enRango(c, 0, 20);
  if (!valido) return 2;

  // 1 to 3: what the dialog stores before its checks.
  for (int k = 0; k < 6; ++k) Cortes[k] = p.Cortes[k];
  MaxHorasProf = p.MaxHoras;
  MinHorasProf = p.MinHoras;
  UsarMediasHoras = p.MediasHoras;
  UsarVistaPrGrAs = p.PrGrAs;
  // The lines can only switch options on: an undetermined room or teacher, or a flexible
  // connection 1 to 999, forces the matching flag in p regardless of the dialog.
  for (int32_t i = 0; LineasAsig && i < std::min(NumLineasAsig, MaxLineasAsig); ++i) {
    TLineaAsig& l = LineasAsig[i];
    ResuelveAula(l);
    if (l.Aula == Indeterminado) p.AulaIndet = true;
    if (l.Profesor == Indeterminado) p.ProfIndet = true;
    if (l.NCONFLEX >= 1 && l.NCONFLEX <= 999) p.ConexFlex = true;
  }
  UsarProfIndet = p.ProfIndet;
  UsarAulaIndet = p.AulaIndet;
  UsarConexFlex = p.ConexFlex;
  UsarMacrosPref = p.MacrosPref;
  ImpedirCambiarNombres = p.NoCambiarNombres;
  auto marcaCambios = [&] {
    const TParametrosGenerales ahora = ParametrosActuales();
    // An apply that ends with the same parameters and bands as on entry leaves DatosModificados
    // untouched.
    if (std::memcmp(&ahora, &antes, sizeof ahora) != 0 ||
        !std::equal(bandasAntes, bandasAntes + 11, TablaBandas))
      DatosModificados = true;
  };

  // 4: cuts accumulated to the left.
  if (!CortesAcumulados(Cortes)) {
    AvisoCortesAcumulados();
    marcaCambios();
    return 3;
  }

  const bool semanaValida = enRango(p.Dias, 1, 7) && enRango(p.Horas, 1, 20);
  // The bands use the requested hours only when the requested week is valid, otherwise the current
  // NumHoras.
  const int horasBandas = semanaValida ? p.Horas : NumHoras;
  // 5: the bands of the day.
  for (int k = 1; k < 11; ++k) TablaBandas[k] = -1;
  TablaBandas[0] = 1;
  TablaBandas[1] = 0;
  for (int k = 0; k < 6; ++k) {
    if (Cortes[k] <= 0) continue;
    // Entry 0 counts bands from 1; each positive cut adds one, storing its boundary at b and the
    // day's end at b+1, which the next cut overwrites. With cuts {3,5} and 6 hours the table
    // becomes 3,0,6,10,12 followed by -1.
    ++TablaBandas[0];
    const int b = TablaBandas[0];
    if (b < 11) TablaBandas[b] = 2 * Cortes[k];
    if (b + 1 < 11) TablaBandas[b + 1] = 2 * horasBandas;
  }

  // 6: half hours may be turned off only when nothing uses them.
  if (!UsarMediasHoras) {
    const int uso = UsoMediasHoras();
    // A use code of 1 to 3 forces the option back on, shows the matching message and returns 2;
    // other codes let half hours be turned off.
    if (uso >= 1 && uso <= 3) {
      const auto ok = plat::MsgButtons::Ok;
      const auto icono = plat::MsgIcon::Exclamation;
      if (uso == 1)
        Aviso("SAsigMediasHoras",
              "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede "
              "cambiar esta opci\xF3n.",
              ok, icono);
      else if (uso == 2)
        Aviso("SSesEnMedio",
              "Se han encontrado sesiones puestas en medias horas.\n No se puede cambiar esta "
              "opci\xF3n.",
              ok, icono);
      else
        Aviso("STextEnMedio",
              "Se ha encontrado textos libres puestos en medias horas.\n No se puede cambiar "
              "esta opci\xF3n.",
              ok, icono);
      UsarMediasHoras = 1;
      p.MediasHoras = true;
      marcaCambios();
      return 2;
    }
  }

  // 7 to 9: the week.
  if (!semanaValida) {
    marcaCambios();
    return 2;
  }
  if (p.Dias != NumDias || p.Horas != NumHoras) {
    // The question is asked only when shrinking would drop a placed piece; Cancel returns 2
    // without resizing.
    if ((p.Dias < NumDias || p.Horas < NumHoras) && PiezasFueraDeSemana(p.Dias, p.Horas) > 0 &&
        !Aviso("SQuitarSesiones", "Se han quitar\xE1n algunas sesiones.",
               plat::MsgButtons::OkCancel, plat::MsgIcon::Question)) {
      marcaCambios();
      return 2;
    }
    Redimensiona(p.Dias, p.Horas);
    // Each cell configuration's hour range is reset to the whole new day.
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = NumHoras;
    }
    DatosModificados = true;
  }
  marcaCambios();
  return 1;
}
