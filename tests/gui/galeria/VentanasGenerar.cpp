// Windows of the generation: the generation window (idle and with a run in progress), the
// weight-set editor, the change-set list and view, the incidents list and the assistant.
#include <QApplication>
#include <QSlider>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "engine/forms/TFormAsistenteGenerar.h"
#include "engine/forms/TFormCambios.h"
#include "engine/forms/TFormConfGenAv2.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormIncidencias.h"
#include "engine/forms/TFormVerCambios.h"
#include "files/ArchivoDatos.h"
#include "files/ArchivosPrograma.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Combinaciones.h"
#include "model/Modelo.h"
#include "platform/Table.h"
#include "support/RaizFuentes.h"

namespace fs = std::filesystem;

namespace {

// The program's own files the generation reads: the options trees and the weight sets.
void ArchivosDeGenerar() {
  std::error_code ec;
  for (const char* f : {"nodos1.tvw", "nodos2.tvw"})
    if (!fs::exists(CarpetaPrograma / f))
      fs::copy_file(testing_support::raizFuentes() / "data" / f, CarpetaPrograma / f, ec);
  CreaArchivosPrograma();
}

// Row 0 of Combinaciones: four blocks of one piece of the school (placed or not) moved to
// another day, row 1 the same to yet another; NumCombinaciones 2.
void CombinacionesDeEjemplo() {
  // The example school is stored without pieces: they are made as a run makes them.
  bool hayPiezas = false;
  for (int i = 0; i <= UltimaSesion && !hayPiezas; ++i) hayPiezas = TieneLineaReal(Sesiones[i]);
  if (!hayPiezas) {
    ClavesPendientes = true;
    PreguntarComprobar = false;
    if (AsignaClav() && Numerar()) Apila();
  }
  BorraCombinaciones(0);
  int n = 0;
  const int dia = 2 * NumHoras;
  for (int i = UltimaSesion; i >= 0 && n < 4; --i) {
    const TSesion& s = Sesiones[i];
    if (!TieneLineaReal(s) || CabezaBloque(i) != i || s.NumPiezas != 1) continue;
    const int desde = s.Posicion >= 0 ? s.Posicion : 2 * n;
    Combinaciones[0].Movimientos[n] = {i, (desde + dia) % SlotsSemana(), s.Posicion};
    Combinaciones[1].Movimientos[n] = {i, (desde + 2 * dia) % SlotsSemana(), s.Posicion};
    ++n;
  }
  for (int c = 0; c < 2; ++c) {
    Combinaciones[c].Movimientos[n] = {-1, -1, -1};
    Combinaciones[c].Cuenta = n;
    Combinaciones[c].Huecos = 4.0f + c;
    Combinaciones[c].Prohibidas = 1.0f;
    Combinaciones[c].Puntuacion = 300.0f + 50.0f * c;
  }
  NumCombinaciones = 2;
  CombinacionActual = 0;
}

// A generation window caught in the middle of "PonerTodas": the run is stopped quietly
// once the walk is half way down and the window is put back to how it looks while the
// run works. The school is read again from its file when the window goes.
class TFormGenerarEnMarcha : public TFormGenerar {
 public:
  TFormGenerarEnMarcha() : ruta_(RutaDatos) {
    PonIntervaloBombeo(0);
    TrackBarPotencia->setValue(1);
  }
  ~TFormGenerarEnMarcha() override {
    if (!ruta_.empty()) LeeDatos(ruta_.c_str());
  }
  void AtiendeMensajes() override {
    if (EstadoParada == ParadaNinguna && PiezaActual >= 0 && PiezaActual < UltimaSesion / 2) {
      EstadoParada = ParadaDetener;
      ParadaUsuario = 1;
    }
  }
  void Corre() {
    SolucionModificada = false;
    BGenerarClick();
    ParaSonido();
    MuestraBotones(true, true, false, false);
    if (UltimoBloque >= 0) MuestraProgresoGen(UltimoBloque);
    RepintaCuadritos();
    // The clocks as a run some minutes long shows them (this one took no time).
    OvcClockTotal->PonSegundos(12 * 60 + 35);
    OvcClockSesion->PonSegundos(23);
  }

 private:
  std::string ruta_;
};

// The advanced settings of the assistant's preset; the window's close keeps its settings
// for the next window, so they are put back to normal generation afterwards.
class TFormGenerarAvanzada : public TFormGenerar {
 public:
  ~TFormGenerarAvanzada() override {
    FormClose();
    GeneracionAvanzada = 0;
    MostrarCambios = 0;
  }
};

// A window over a model the gallery changed: the school is read again from its file when
// the window goes.
template <class T>
class ConRelectura : public T {
 public:
  template <class... A>
  explicit ConRelectura(A&&... a) : T(std::forward<A>(a)...), ruta_(RutaDatos) {}
  ~ConRelectura() override {
    if (!ruta_.empty()) LeeDatos(ruta_.c_str());
  }

 private:
  std::string ruta_;
};

}  // namespace

GALERIA_VENTANA(Generar, "generar_ventana") {
  ArchivosDeGenerar();
  PreparaGenerar(ModoPonerNoColocadas);
  return std::make_unique<TFormGenerar>();
}

GALERIA_VENTANA(GenerarEnMarcha, "generar_ventana_en_marcha") {
  ArchivosDeGenerar();
  // Normal generation: the run must not stop to show change sets.
  GeneracionAvanzada = 0;
  MostrarCambios = 0;
  Potencia = 1;
  PreparaGenerar(ModoPonerTodas);
  auto f = std::make_unique<TFormGenerarEnMarcha>();
  f->Corre();
  return f;
}

GALERIA_VENTANA(GenerarAvanzada, "generar_ventana_avanzada") {
  ArchivosDeGenerar();
  PreparaGenerar(ModoPonerNoColocadas);
  auto f = std::make_unique<TFormGenerarAvanzada>();
  f->AplicaAsistente({TFuerzaAsistente::Media2, true});
  return f;
}

GALERIA_VENTANA(ConfGenAv2, "generar_conf_gen_av2") {
  ArchivosDeGenerar();
  return std::make_unique<TFormConfGenAv2>();
}

GALERIA_VENTANA(Cambios, "generar_cambios") {
  CombinacionesDeEjemplo();
  auto f = std::make_unique<ConRelectura<TFormCambios>>();
  f->MuestraCombinacion();
  return f;
}

GALERIA_VENTANA(VerCambios, "generar_ver_cambios") {
  CombinacionesDeEjemplo();
  return std::make_unique<ConRelectura<TFormVerCambios>>(nullptr, TFormVerCambios::DesdeLista);
}

GALERIA_VENTANA(Incidencias, "generar_incidencias") {
  if (DataMod) {
    plat::Cursor t(DataMod->Database, "Inciden.dbf", "NASIG");
    if (t.open()) {
      t.emptyTable();
      const char* textos[] = {"Compruebe si el profesor de la asignatura ING  1A es correcto.",
                              "Compruebe si el profesor de la asignatura FRA  2B es correcto."};
      for (int k = 0; k < 2; ++k) {
        t.append();
        t.field("NASIG").setInt(k + 1);
        t.field("TEXTO").setString(textos[k]);
        t.post();
      }
    }
  }
  return std::make_unique<TFormIncidencias>();
}

GALERIA_VENTANA(Asistente, "generar_asistente") {
  return std::make_unique<TFormAsistenteGenerar>();
}
