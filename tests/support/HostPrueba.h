// A scripted generation host for the engine's tests: counts the pumps and can stop or
// skip at the n-th one, runs a fake clock, answers the change-set list from a script,
// and records the labels, sounds and buttons the engine set.
//
//   HostPrueba host;               // installs itself; the destructor puts the null host back
//   host.ParadaEnBombeo(3, ParadaSaltar);   // skip at the third candidate slot
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Generar.h"

class HostPrueba : public THostGeneracion {
 public:
  HostPrueba() { anterior_ = PonHostGeneracion(this); }
  ~HostPrueba() override { PonHostGeneracion(anterior_); }
  HostPrueba(const HostPrueba&) = delete;
  HostPrueba& operator=(const HostPrueba&) = delete;

  // At the n-th pump (1-based), EstadoParada takes the value (ParadaDetener acts as the
  // button Parar does).
  void ParadaEnBombeo(long n, int32_t estado) {
    bombeoParada_ = n;
    estadoParada_ = estado;
  }

  void AtiendeMensajes() override {
    ++bombeos;
    if (bombeoParada_ > 0 && bombeos == bombeoParada_) {
      if (estadoParada_ == ParadaDetener)
        Parar();
      else
        EstadoParada = estadoParada_;
    }
  }
  void LeeOpciones() override { ++lecturasOpciones; }
  void RepintaCuadritos() override { ++repintados; }
  void PonEtiqueta(TEtiquetaGen e, std::string_view texto) override {
    etiquetas[e] = std::string(texto);
    if (e == TEtiquetaGen::Pot) profundidades.push_back(std::string(texto));
    // One line per try: the depth, then the levels as the labels show them.
    if (e == TEtiquetaGen::Prohib)
      intentos.push_back(etiquetas[TEtiquetaGen::Pot] + etiquetas[TEtiquetaGen::Pond] +
                         etiquetas[TEtiquetaGen::Alter] + etiquetas[TEtiquetaGen::Contig] +
                         etiquetas[TEtiquetaGen::Prefer]);
  }
  void MuestraProgreso(int pieza) override { progreso.push_back(pieza); }
  void MuestraBotones(bool parar, bool saltar, bool generar, bool salir) override {
    botonParar = parar;
    botonSaltar = saltar;
    botonGenerar = generar;
    botonSalir = salir;
  }
  void ArrancaRelojSesion() override { ++relojArrancado; }
  void ParaRelojSesion() override { ++relojParado; }
  void ArrancaRelojTotal() override { relojTotal.push_back(true); }
  bool ParaRelojTotal() override {
    relojTotal.push_back(false);
    return relojTotal.size() >= 2 && relojTotal[relojTotal.size() - 2];
  }
  double RelojTotal() override { return reloj; }
  double RelojPausa() override { return reloj; }
  int64_t Segundos() override { return segundos; }
  void Sonido(TSonidoGen s) override { sonidos.push_back(s); }
  void ParaSonido() override { ++sonidosParados; }
  int EligeCambios() override {
    ++elecciones;
    if (respuestas.empty()) return 0;
    const int r = respuestas.front();
    respuestas.pop_front();
    return r;
  }

  // What the engine did.
  long bombeos = 0;
  int lecturasOpciones = 0;
  long repintados = 0;
  std::map<TEtiquetaGen, std::string> etiquetas;
  std::vector<std::string> profundidades;  // every labPot written, in order
  std::vector<std::string> intentos;       // "1SNNN": depth and levels of every try
  std::vector<int> progreso;
  bool botonParar = false, botonSaltar = false, botonGenerar = true, botonSalir = true;
  int relojArrancado = 0, relojParado = 0;
  std::vector<bool> relojTotal;  // every start (true) and stop (false) of the total clock
  std::vector<TSonidoGen> sonidos;
  int sonidosParados = 0;
  int elecciones = 0;

  // The fake clocks and the scripted answers of the change-set list.
  double reloj = 0.0;
  int64_t segundos = 0;
  std::deque<int> respuestas;

 private:
  THostGeneracion* anterior_ = nullptr;
  long bombeoParada_ = 0;
  int32_t estadoParada_ = ParadaNinguna;
};
