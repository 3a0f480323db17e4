// The program as a user drives it, without its windows: the data window's tabs and the
// commands of its grids (the lines grid, the cross table "Pr/Gr/As", the pool grid), the
// Generar window opened and closed or run, "Reorganizar sistema", a save and an open. Each
// command goes through the headless functions its window calls, in the order the window
// calls them, and touches the model in no other way: what a randomized check finds here is
// what a user meets. Shared by the suite's randomized tests and the benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dataentry/CambiosDatos.h"
#include "dataentry/EdicionDatos.h"
#include "dataentry/Manejadores.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/TablasModelo.h"
#include "dataentry/ValorCampo.h"
#include "dataentry/ValorTecleado.h"
#include "engine/DatosComunes.h"
#include "engine/ModosGeneracion.h"
#include "engine/SesionesAlDia.h"
#include "files/ArchivoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Table.h"

namespace sin_ventanas {

// The records of the subject lines in use.
inline std::set<int32_t> LineasEnUso() {
  std::set<int32_t> r;
  for (int32_t l = 0; l < std::min(NumLineasAsig, MaxLineasAsig); ++l)
    if (LineasAsig[l].id != Ninguno) r.insert(l);
  return r;
}

// A user who answers every message and question with Enter, on its default button; installed
// while it lives.
class RespuestaConEnter : public plat::MessageService {
 public:
  RespuestaConEnter() : antes_(&plat::messageService()) { plat::setMessageService(this); }
  ~RespuestaConEnter() override { plat::setMessageService(antes_); }
  RespuestaConEnter(const RespuestaConEnter&) = delete;
  RespuestaConEnter& operator=(const RespuestaConEnter&) = delete;
  plat::MsgAnswer show(std::string_view, std::string_view, plat::MsgIcon,
                       plat::MsgButtons b) override {
    switch (b) {
      case plat::MsgButtons::Ok:
      case plat::MsgButtons::OkCancel:
        return plat::MsgAnswer::Ok;
      case plat::MsgButtons::YesNoDefaultNo:
        return plat::MsgAnswer::No;
      case plat::MsgButtons::YesNoCancelDefaultCancel:
        return plat::MsgAnswer::Cancel;
      default:
        return plat::MsgAnswer::Yes;
    }
  }

 private:
  plat::MessageService* antes_;
};

class Programa : public ServicioMarcoDatos, public TEntornoGenerar {
 public:
  // ruta: the data file the program's saves write and its opens read. The data module of
  // the program's start is made when none exists.
  explicit Programa(std::filesystem::path ruta) : ruta_(std::move(ruta)) {
    if (!DataMod) propio_ = std::make_unique<TDataMod>();
    marcoAntes_ = ServicioDatos();
    PonServicioMarcoDatos(this);
    PonEntornoGenerar(this);
  }
  ~Programa() override {
    CierraVentanaDatos();
    PonEntornoGenerar(nullptr);
    PonServicioMarcoDatos(marcoAntes_);
  }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  const std::filesystem::path& Ruta() const { return ruta_; }
  TDataMod& Modulo() { return *DataMod; }

  // --- The data window ---

  // The data window made for the data the model holds (a file just read, a school just
  // made): the working tables written from the model, the names tab in sight.
  bool AbreVentanaDatos() {
    CierraVentanaDatos();
    AbrirDatos(0);
    EnlazaManejadoresDatos(*DataMod);
    enlazados_ = true;
    mostrada_ = Pestana::NomAsg;
    actual_ = &DataMod->TablaNomAsg;
    seleccion_.Limpia();
    return true;
  }
  void CierraVentanaDatos() {
    if (!enlazados_) return;
    deposito_.close();
    DesenlazaManejadoresDatos(*DataMod);
    enlazados_ = false;
  }

  Pestana Mostrada() const { return mostrada_; }

  // A click on a tab: the tab left is committed and the whole school checked, then the tab
  // shows as its show handler shows it.
  void MuestraPestana(Pestana p) {
    if (p == mostrada_) return;
    TDataMod& dm = *DataMod;
    for (plat::Cursor* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula})
      VuelcaEdicion(*t);
    ConfirmaYComprueba(mostrada_, *this);
    mostrada_ = p;
    seleccion_.Limpia();
    AsignaClav();
    switch (p) {
      case Pestana::Asig:
        dm.TablaAsigEstruct.close();
        dm.TablaAsig.close();
        dm.TablaAsig.open();
        dm.TablaAsig.setIndexName("N");
        actual_ = &dm.TablaAsig;
        break;
      case Pestana::AsigProf:
        EscribirAsigProf();
        dm.TablaAsigProf.setIndexName(CampoOrdenAsigProf);
        actual_ = &dm.TablaAsigProf;
        break;
      case Pestana::PGA:
        actual_ = nullptr;
        for (plat::Cursor* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAsig})
          if (!t->isOpen()) t->open();
        cruce_.Ejes(dm.TablaNomAsg, dm.TablaProf, dm.TablaGrup);
        cruce_.Llenar();
        break;
      default:
        actual_ = nullptr;
        break;
    }
  }

  // --- The lines grid ("Asignaturas") and the pool grid ("Asig. de prof.") ---

  // A click on the row of the record id in the grid shown.
  bool VeFila(int32_t id) {
    return actual_ && actual_->isOpen() && actual_->locate({{"ID", plat::Value(id)}});
  }
  // The record of the current row; Ninguno when none.
  int32_t FilaActual() const {
    if (!actual_ || !actual_->isOpen() || actual_->recordCount() == 0 ||
        actual_->field("ID").isNull())
      return Ninguno;
    return actual_->field("ID").asInt();
  }
  // A text typed into the field's cell of the current row, and the cell left: the one
  // judgement of every editor of the field, the row stored, then read into the model.
  // False when the value is refused (the row keeps what it had).
  bool Teclea(const char* campo, const std::string& texto) {
    if (!actual_ || !actual_->isOpen()) return false;
    plat::Cursor& t = *actual_;
    if (t.field(campo).asString() == texto) return true;  // nothing changed: nothing stored
    const JuicioValor juicio = JuzgaValor(t, t.current(), campo, texto);
    if (!juicio.Admitido()) return false;
    if (!t.edit()) return false;
    if (!t.field(campo).setString(juicio.valor) || !t.post()) {
      t.cancel();
      return false;
    }
    FilaEditada(t);
    return true;
  }
  // "&Insertar línea" on the current row; the new row is current.
  bool InsertaLinea() { return actual_ && ::InsertarLinea(*actual_); }
  // "&Suprimir línea" on the current row.
  bool SuprimeLinea() { return actual_ && ::SuprimirLinea(*actual_, deposito_, seleccion_); }
  // "Recuperar línea".
  bool RecuperaLinea() { return actual_ && ::RecuperarLinea(*actual_, deposito_); }
  // The rows of these records selected with Ctrl+click, then Editar > Copiar.
  int Copia(const std::vector<int32_t>& ids) {
    if (!actual_) return 0;
    seleccion_.Limpia();
    for (int32_t id : ids)
      if (VeFila(id)) seleccion_.Alterna(actual_->bookmark());
    return ::Copiar(*actual_, deposito_, seleccion_);
  }
  // Editar > Pegar beside the current row.
  int Pega() { return actual_ ? ::Pegar(*actual_, deposito_) : 0; }

  // --- The cross table ("Pr/Gr/As") ---

  TablaPGA& Cruce() { return cruce_; }
  // A click on a row and a column button: the table laid out on those axes.
  bool PonEjes(char filas, char columnas) {
    if (filas == columnas) return false;
    char tercero = 'A';
    for (char e : {'P', 'G', 'A'})
      if (e != filas && e != columnas) tercero = e;
    // A button whose entity the other axis holds does nothing: the axes swapped go through
    // the third entity.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
      const bool f = cruce_.PonEjeFilas(filas), c = cruce_.PonEjeColumnas(columnas);
      if (cruce_.EjeFilas == filas && cruce_.EjeColumnas == columnas) break;
      if (!f && !c) cruce_.PonEjeColumnas(tercero);
    }
    cruce_.Llenar();
    return cruce_.EjeFilas == filas && cruce_.EjeColumnas == columnas;
  }
  // The first row and column of each entity on the axes.
  int PosicionEnEje(char eje, int32_t entidad) const {
    const std::vector<int32_t>& o = cruce_.Orden(eje);
    for (std::size_t k = 0; k < o.size(); ++k)
      if (o[k] == entidad) return static_cast<int>(k) + 1;
    return 0;
  }
  // A line dragged from one cell and dropped on another.
  bool Arrastra(int rOrigen, int cOrigen, int rDestino, int cDestino) {
    cruce_.Fila = rOrigen;
    cruce_.Columna = cOrigen;
    if (!cruce_.MueveLinea(rOrigen, cOrigen, rDestino, cDestino)) return false;
    CambioEnCruce();
    return true;
  }
  // The third entity typed into its box on the cell and the box left: on a filled cell
  // the line takes it; on an empty one it waits for the line's detail.
  bool TecleaTercero(int r, int c, const std::string& texto) {
    cruce_.Fila = r;
    cruce_.Columna = c;
    const char* campo = cruce_.Tercero() == 'A'   ? "ASIG"
                        : cruce_.Tercero() == 'P' ? "PROF"
                                                  : "GRUP";
    const JuicioValor juicio = JuzgaValor(DataMod->TablaAsig, plat::RecordView{}, campo, texto);
    if (!juicio.Admitido()) return false;
    CambioEnCruce();
    cruce_.PonTercero(juicio.valor);
    TerminaDetalle();
    return true;
  }
  // A box of the cell's line's detail typed and left (AULA0, NHORAS, SESI, ...): judged as
  // the lines grid judges the field, then written into the line.
  bool TecleaDetalle(const char* campo, const std::string& texto) {
    const TLineaAsig* l = LineaAsig(cruce_.AsigDeCelda(cruce_.Fila, cruce_.Columna));
    // The box of a cell without a line (and no third entity typed) takes nothing.
    if (!l && cruce_.TextoCeldaVacia.empty()) return false;
    if (!ValorRechazado(DataMod->TablaAsig, campo, texto).empty()) return false;
    if (campo == std::string_view("AULA0")) {
      const JuicioValor juicio = JuzgaValor(DataMod->TablaAsig, plat::RecordView{}, campo, texto);
      if (!juicio.Admitido()) return false;
    }
    DetallePGA d = l ? DetalleDeLinea(*l) : DetallePGA{};
    const std::pair<std::string_view, std::string DetallePGA::*> cajas[] = {
        {"AULA0", &DetallePGA::AULA0},
        {"NHORAS", &DetallePGA::NHORAS},
        {"SESI", &DetallePGA::SESI},
        {"NALUM", &DetallePGA::NALUM}};
    bool hay = false;
    for (const auto& [nombre, caja] : cajas)
      if (nombre == campo) {
        d.*caja = texto;
        hay = true;
      }
    if (!hay) return false;
    CambioEnCruce();
    return cruce_.TerminaEdicion(d) != Ninguno;
  }
  // Editar > Copiar, Cortar, Pegar and Borrar on a cell.
  bool CopiaCelda(int r, int c) {
    cruce_.Fila = r;
    cruce_.Columna = c;
    cruce_.Copiar();
    return cruce_.HayLineaCopiada;
  }
  bool PegaEnCelda(int r, int c) {
    cruce_.Fila = r;
    cruce_.Columna = c;
    if (!cruce_.Pegar()) return false;
    CambioEnCruce();
    return true;
  }
  bool CortaCelda(int r, int c) {
    cruce_.Fila = r;
    cruce_.Columna = c;
    if (!cruce_.Cortar()) return false;
    CambioEnCruce();
    return true;
  }

  // --- The Generar window, "Reorganizar sistema", save and open ---

  // Generar > Poner or Mover > ...: the window opens (the data read back into the model)
  // and is left with Salir before anything runs.
  void AbreYCierraGenerar(std::string_view modo) {
    PreparaGenerar(modo);
    PierdeElFoco();
    IniciaEstadoGeneracion();
    SalirGeneracion();
    CierraGeneracion();
  }
  // Generar > Poner > Todas, run to its end with the given seed.
  TResultadoGenerar PonerTodas(uint32_t semilla) {
    const TResultadoGenerar r = GeneraSinVentana(ModoPonerTodas, semilla);
    PierdeElFoco();
    SalirGeneracion();
    CierraGeneracion();
    return r;
  }
  // The data window deactivated as a dialog takes the focus: its tab is committed (which
  // also makes the tab's table the current one again).
  void PierdeElFoco() {
    if (enlazados_) ConfirmaYComprueba(mostrada_, *this);
  }
  // Generar > Reorganizar sistema: the sessions rebuilt from the model as the edits left it.
  int ReorganizarSistema() {
    SolucionAlDia = 0;
    return Reorganiza();
  }
  // Archivos > Salvar datos: what the data window holds reaches the model, the sessions
  // are brought in line with the lines, and the file is written.
  bool Salva() {
    ultimaSalva_ = TSesionesAlDia::YaAlDia;
    PonAntesDeEscribirDatos([this](bool respaldo) {
      if (respaldo) return;
      ConfirmaYComprueba(mostrada_, *this);
      ultimaSalva_ = PonSesionesAlDia();
    });
    const int r = EscribeDatos(ruta_.string().c_str());
    PonAntesDeEscribirDatos({});
    return r == 1;
  }
  // What the last save's preparation did to the sessions.
  TSesionesAlDia UltimaSalva() const { return ultimaSalva_; }
  // Archivos > Abrir of the program's file: the windows closed, the file read, the data
  // window made for it.
  bool Abre() {
    CierraVentanaDatos();
    if (!CreaTablas().ok() || LeeDatos(ruta_.string().c_str(), false) != 1) return false;
    return AbreVentanaDatos();
  }
  // Archivos > Nuevos datos, as far as the tables go: the working tables made empty.
  bool TablasNuevas() {
    CierraVentanaDatos();
    return CreaTablas().ok();
  }

  // --- What the run asks of the windows (TEntornoGenerar) ---

  void LeerTablas() override {
    if (!enlazados_) return;
    ConfirmaYComprueba(mostrada_, *this);
    ::LeerTablas(ComentarioDelModelo());
  }
  void EscribirAsig() override {
    if (!enlazados_) return;
    ::EscribirAsig();
    if (mostrada_ == Pestana::Asig) {
      DataMod->TablaAsig.close();
      DataMod->TablaAsig.open();
      DataMod->TablaAsig.setIndexName("N");
    }
  }
  void SalvarDatos() override { Salva(); }

  // --- The data window as the data module's checks see it (ServicioMarcoDatos) ---

  plat::Cursor* TablaActual() override { return actual_; }
  void PonTablaActual(plat::Cursor* tabla) override { actual_ = tabla; }
  void Renumerar() override {
    if (actual_) RenumeraTabla(*actual_);
  }
  void MuestraTabAsigProf() override {}
  void MuestraFiltroRapido(bool) override {}
  void VaciaFiltroRapido() override {}
  void ActivaComandosFiltro(bool) override {}
  void LimpiaDialogoFiltro() override {}

 private:
  void TerminaDetalle() {
    const TLineaAsig* l = LineaAsig(cruce_.AsigDeCelda(cruce_.Fila, cruce_.Columna));
    cruce_.TerminaEdicion(l ? DetalleDeLinea(*l) : DetallePGA{});
  }

  std::filesystem::path ruta_;
  std::unique_ptr<TDataMod> propio_;
  ServicioMarcoDatos* marcoAntes_ = nullptr;
  bool enlazados_ = false;
  Pestana mostrada_ = Pestana::NomAsg;
  plat::Cursor* actual_ = nullptr;
  plat::Cursor deposito_;
  SeleccionFilas seleccion_;
  TablaPGA cruce_;
  TSesionesAlDia ultimaSalva_ = TSesionesAlDia::YaAlDia;
};

}  // namespace sin_ventanas
