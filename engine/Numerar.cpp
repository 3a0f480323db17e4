#include "engine/Numerar.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/CompruebaAsig.h"
#include "engine/DatosComunes.h"
#include "engine/Error.h"
#include "engine/ErroresGeneracion.h"
#include "engine/Generar.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Table.h"

float* TamConexion = nullptr;
float* CargaGrupo = nullptr;
float* CargaProfesor = nullptr;
float* CargaAula = nullptr;
int32_t* HorasGrupo = nullptr;
int32_t* HorasProfesor = nullptr;
int32_t* HorasAula = nullptr;
uint8_t* PesoGrupo = nullptr;
TAulaBloque* AulasBloque = nullptr;
int32_t* AlumnosProfBloque = nullptr;

namespace {

constexpr int kRepuestos = 5;  // spare entries after a table's count, as the model keeps

int32_t Usados(int32_t num, int32_t max) {
  if (num < 0) return 0;
  return num < max ? num : max;
}

template <class T>
void Libera(T*& p) {
  delete[] p;
  p = nullptr;
}

// A zeroed table; false (after the out-of-memory notice with its place) when it cannot be.
template <class T>
bool Reserva(T*& p, int32_t n, const char* lugar) {
  p = new (std::nothrow) T[n > 0 ? n : 1]();
  if (p) return true;
  MemoriaInsuficiente(lugar);
  return false;
}

void Estado(const std::string& texto, bool espera) {
  EntornoPreparacion().TextoEstado(texto);
  EntornoPreparacion().CursorEspera(espera);
}

void EstadoOrganizando(const char* paso) {
  Estado(TextoDeMensaje("SOrganizando", "-Un momento... organizando") + paso, true);
}

bool GrupoEnUso(int32_t g) {
  return EsIndiceValido(g, Usados(NumGrupos, MaxGrupos)) && Grupos[g].id != Ninguno;
}
bool ProfesorEnUso(int32_t p) {
  return EsIndiceValido(p, Usados(NumProfesores, MaxProfesores)) && Profesores[p].id != Ninguno;
}
bool AulaEnUso(int32_t a) {
  return EsIndiceValido(a, Usados(NumAulas, MaxAulas)) && Aulas[a].id != Ninguno;
}

// The permitted grid of a line: "." everywhere, then what the line's entities and its own
// condition code (and its connection's lines) allow.
void CuadroDeLinea(int linea, char (&cuadro)[CeldasSemana]) {
  std::memset(cuadro, '.', sizeof cuadro);
  CuadroPermitido(linea, cuadro, 0);
}

// A code that still lets a session in ('.', 'p', the hints and the counts).
bool Admite(char c) {
  return static_cast<unsigned char>(c) < static_cast<unsigned char>('x');
}

// ---------------------------------------------------------------------------------
// Renumbering of the subject-lines table

// The table renumbered in the data window's sort order, the keys assigned, and every
// line's work record given the row number of its line in that order.
bool NumeraLineasEnTabla(plat::Cursor& tabla) {
  tabla.setIndexName(CampoOrdenAsig);  // a field without a tag keeps the current order
  RenumeraTabla(tabla);
  if (!AsignaClav()) return false;
  NumeraFilas(tabla, MaxLineasAsig, [](int32_t id, int32_t fila) {
    if (TAuxLinea* aux = AuxLinea(id)) aux->Fila = fila;
  });
  return true;
}

// Before the checks: through a table of its own on asig.dbf while the data window's is
// closed. false when the key assignment failed.
bool RenumeraAsigAparte() {
  if (!DataMod || !DataMod->TablaAsig.isOpen()) return true;
  DataMod->RecorriendoTablas = 1;
  VuelcaEdicion(DataMod->TablaAsigEstruct);
  DataMod->RecorriendoTablas = 0;
  // Closing drops an edit in progress: keep the user's change.
  VuelcaEdicion(DataMod->TablaAsig);
  DataMod->TablaAsig.close();
  bool ok = true;
  {
    plat::Cursor aparte(DataMod->Database, "ASIG");
    if (aparte.open()) ok = NumeraLineasEnTabla(aparte);
  }
  DataMod->TablaAsig.open();
  return ok;
}

// After the loads: on the data window's table itself, its grids kept still.
bool RenumeraTablaAsig() {
  if (!DataMod || !DataMod->TablaAsig.isOpen()) return true;
  plat::Cursor& t = DataMod->TablaAsig;
  DataMod->RecorriendoTablas = 1;
  VuelcaEdicion(DataMod->TablaAsigEstruct);
  VuelcaEdicion(t);
  t.disableControls();
  const bool ok = NumeraLineasEnTabla(t);
  t.enableControls();
  DataMod->RecorriendoTablas = 0;
  return ok;
}

// ---------------------------------------------------------------------------------
// Warnings

// The warnings from the row of their heading on, moved under the first heading of the
// list (the errors' one) in place of their own: they stopped the run as an error does.
void ListaAdvertenciasComoErrores(int filaEncabezado) {
  std::vector<FilaError> filas = LeeFilasError();
  const auto k = static_cast<std::size_t>(filaEncabezado);
  if (k >= filas.size() || k == 0) return;
  std::vector<FilaError> nuevas{filas.front()};
  nuevas.insert(nuevas.end(), filas.begin() + static_cast<std::ptrdiff_t>(k) + 1, filas.end());
  nuevas.insert(nuevas.end(), filas.begin() + 1, filas.begin() + static_cast<std::ptrdiff_t>(k));
  ReescribeErrores(nuevas);
}

void Advertencia(const std::string& texto, const char* tabla, int32_t linea) {
  AnadeError(texto, tabla, linea, -1);
}

// The message's text, one blank, then what it names: a text that ends in its own blank
// ("en grupo: ") shows no two.
std::string ConNombre(std::string_view clave, std::string_view defecto, std::string_view nombre) {
  std::string texto = TextoDeMensaje(clave, defecto);
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto + " " + std::string(nombre);
}

std::string ConAbrev(std::string_view clave, std::string_view defecto, const TEntidad& e) {
  return ConNombre(clave, defecto, plat::fieldView(e.ABREV));
}

// The texts of what the check before generation finds of a group, teacher or room (by
// HorasClase's kind, 1 to 3): its slots short of its class hours, its lines permitting
// fewer hours than its class hours.
struct ClaveTexto {
  const char* clave;
  const char* defecto;
  const char* tabla;
};
const ClaveTexto kHuecos[3] = {
    {"SHueHorGrup", "N\xBA de huecos menor que n\xBA de horas de clase en grupo: ", "GRUPOS"},
    {"SHueHorProf", "N\xBA de huecos menor que n\xBA de horas de clase en prof: ", "PROFES"},
    {"SHueHorAula", "N\xBA de huecos menor que n\xBA de horas de clase en aula: ", "AULAS"}};
const ClaveTexto kPermitidas[3] = {
    {"SNHorClaMayorGrup", "N\xBA de h. de clase mayor que n\xBA de h. permit. en grupo ", "GRUPOS"},
    {"SNHorClaMayorProf", "N\xBA de h. de clase mayor que n\xBA de h. permit. en prof. ", "PROFES"},
    {"SNHorClaMayorAula", "N\xBA de h. de clase mayor que n\xBA de h. permit. en aula ", "AULAS"}};

// Whether the entity's usable slots fail its class hours h (of a group, yaListado: only a
// grid with no usable slot at all, since the data check lists its week already).
bool HuecosInsuficientes(const TEntidad& e, int h, bool yaListado, int& libres) {
  libres = CuentaCeldasLibres(e.CuadroHorario, e.PREF);
  if (yaListado && h > 0 && h > libres) return false;
  return libres <= 0 || h > libres;
}

// Loads of the groups, teachers and rooms, and a warning for each one whose usable slots
// do not hold its class hours; for one whose data check lists that already as an error
// (yaListado: a group's week), only a grid with no usable slot at all.
void CargasYHuecos(int tipo, TEntidad* tabla, int32_t num, int32_t max, const int32_t* horas,
                   float* carga, const TablaNumLineas& numeros, const char* clave,
                   const char* defecto, const char* nombreTabla, bool yaListado = false) {
  const int32_t n = Usados(num, max);
  for (int32_t i = 0; i < n; ++i) {
    const TEntidad& e = tabla[i];
    // A free slot has no grid to speak of: a warning about it would name nothing.
    if (e.id == Ninguno) continue;
    const int32_t h = horas[i];
    int libres = 0;
    const bool faltan = HuecosInsuficientes(e, h, yaListado, libres);
    if (libres > 0) carga[i] = static_cast<float>(h) / static_cast<float>(libres);
    if (faltan) {
      const std::string texto = ConAbrev(clave, defecto, e);
      // Kept in the list after the run while the slots still fail the hours.
      AnotaEntidadGeneracion(CausaGeneracion::Huecos, tipo, i, yaListado, texto);
      Advertencia(texto, nombreTabla, numeros[i] - 1);
    }
  }
}

// A run of `largo` consecutive admitted slots inside one day of the grid.
bool CabeEnUnDia(const char* cuadro, int largo) {
  const int medias = MediasDia();
  const int dias = SlotsSemana() / medias;
  for (int d = 0; d < dias; ++d) {
    int seguidas = 0;
    for (int h = 0; h < medias; ++h) {
      seguidas = Admite(cuadro[d * medias + h]) ? seguidas + 1 : 0;
      if (seguidas >= largo) return true;
    }
  }
  return false;
}

void AdvertenciasLineas() {
  const int32_t nl = Usados(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < nl; ++i) {
    if (LineasAsig[i].id == Ninguno) continue;
    const TAuxLinea* aux = AuxLinea(i);
    const int32_t r = aux ? aux->Fila : 0;
    for (const AvisoLinea& a : AvisosDeLinea(i)) {
      // Kept in the list after the run while the line still fails so.
      AnotaLineaGeneracion(i, a.tipo, a.texto);
      Advertencia(a.texto, "ASIG", r - 1);
    }
  }
}

// The summary's record of (day, hour) within the days and hours it counts; an empty one
// past the records it holds.
const TResumenHora& HoraResumen(const TResumenHora* c, int d, int h) {
  static const TResumenHora nada{};
  const int i = d * (MediasDia() / 2) + h;
  return i < HorasSemanaMax ? c[i] : nada;
}
int DiasResumen() {
  return NumDias < 7 ? NumDias : 7;
}
int HorasDiaResumen() {
  return NumHoras < 20 ? NumHoras : 20;
}

// The half-hours a summary permits: its hours with some half-hour free in their first
// half (a group's), or free or prohibited there (a teacher's, a room's).
int PermitidasDe(const TResumenHora* c, bool soloLibres) {
  int n = 0;
  for (int d = 0; d < DiasResumen(); ++d)
    for (int h = 0; h < HorasDiaResumen(); ++h) {
      const TResumenHora& x = HoraResumen(c, d, h);
      if (x.LibresPrimera + (soloLibres ? 0 : x.ProhibidasPrimera) > 0) n += 2;
    }
  return n;
}

// A summary with no entry at all: a teacher without subject lines.
bool ResumenVacio(const TResumenHora* c) {
  for (int d = 0; d < DiasResumen(); ++d)
    for (int h = 0; h < HorasDiaResumen(); ++h) {
      const TResumenHora& x = HoraResumen(c, d, h);
      if (x.LibresPrimera != 0 || x.ProhibidasPrimera != 0 || x.LibresSegunda != 0 ||
          x.ProhibidasSegunda != 0)
        return false;
    }
  return true;
}

// The summary of one group's (tipo 1), teacher's (2) or room's (3) lines.
void ResumenDe(int tipo, const std::string& abrev, TResumenHora* c) {
  ResumenPreferencias("*", tipo == 1 ? abrev.c_str() : "*", tipo == 2 ? abrev.c_str() : "*",
                      tipo == 3 ? abrev.c_str() : "*", 0, c);
}

// The permitted hours' warning of a teacher, group or room, kept after the run while it
// stands.
void AdvertenciaPermitidas(int tipo, int32_t slot, const char* clave, const char* defecto,
                           const char* nombreTabla, const TablaNumLineas& numeros,
                           const TEntidad& e) {
  const std::string texto = ConAbrev(clave, defecto, e);
  AnotaEntidadGeneracion(CausaGeneracion::Permitidas, tipo, slot, false, texto);
  Advertencia(texto, nombreTabla, numeros[slot] - 1);
}

// Warnings on the permitted hours of groups, teachers and rooms, from the per-hour
// summary of free and prohibited half-hours. false after an out-of-memory failure.
bool AdvertenciasPermitidas() {
  AbreResumenes();
  struct Cierra {
    ~Cierra() { CierraResumenes(); }
  } cierra;
  TResumenHora* resumen[3] = {};
  const char* lugares[3] = {"EN PRUEBAS 1", "EN PRUEBAS 2", "EN PRUEBAS 3"};
  for (int k = 0; k < 3; ++k)
    if (!Reserva(resumen[k], HorasSemanaMax, lugares[k])) {
      for (TResumenHora*& r : resumen) Libera(r);
      return false;
    }
  const int dias = DiasResumen();
  const int horasDia = HorasDiaResumen();

  const int32_t ng = Usados(NumGrupos, MaxGrupos);
  for (int32_t g = 0; g < ng; ++g) {
    const TEntidad& e = Grupos[g];
    if (e.id == Ninguno) continue;
    const std::string abrev(plat::fieldView(e.ABREV));
    TResumenHora* c = resumen[0];
    ResumenDe(1, abrev, c);
    for (int d = 0; d < dias; ++d)
      for (int h = 0; h < horasDia; ++h) {
        const TResumenHora& x = HoraResumen(c, d, h);
        const int a = x.LibresPrimera, b = x.ProhibidasPrimera;
        if (Admite(e.CuadroHorario[d * NumHoras * 2 + h * 2]) && a < 3 && b >= 1) {
          const std::string formato = TextoDeMensaje(
              "SNAsigPermit",
              "N\xBA de asig. permitidas ['.' o 'p'] en grupo %s, dia %s a hora: %2.1f es %d");
          FormateaMensaje(BufMensaje2, TamBufMensaje, formato.c_str(), abrev.c_str(),
                          std::string(plat::fieldView(NombresDias[d])).c_str(),
                          static_cast<double>(h + 1), a);
          Advertencia(BufMensaje2, "GRUPOS", NumLineaGrup[g] - 1);
        }
      }
    if (HorasGrupo[g] > PermitidasDe(c, true))
      AdvertenciaPermitidas(1, g, kPermitidas[0].clave, kPermitidas[0].defecto,
                            kPermitidas[0].tabla, NumLineaGrup, e);
  }

  const int32_t np = Usados(NumProfesores, MaxProfesores);
  for (int32_t p = 0; p < np; ++p) {
    const TEntidad& e = Profesores[p];
    if (e.id == Ninguno) continue;
    const std::string abrev(plat::fieldView(e.ABREV));
    TResumenHora* c = resumen[1];
    ResumenDe(2, abrev, c);
    if (ResumenVacio(c)) continue;  // a teacher without subject lines
    if (HorasProfesor[p] > PermitidasDe(c, false))
      AdvertenciaPermitidas(2, p, kPermitidas[1].clave, kPermitidas[1].defecto,
                            kPermitidas[1].tabla, NumLineaProf, e);
  }

  const int32_t na = Usados(NumAulas, MaxAulas);
  for (int32_t a = 0; a < na; ++a) {
    const TEntidad& e = Aulas[a];
    if (e.id == Ninguno) continue;
    const std::string abrev(plat::fieldView(e.ABREV));
    TResumenHora* c = resumen[2];
    ResumenDe(3, abrev, c);
    if (HorasAula[a] > PermitidasDe(c, false))
      AdvertenciaPermitidas(3, a, kPermitidas[2].clave, kPermitidas[2].defecto,
                            kPermitidas[2].tabla, NumLineaAula, e);
  }

  for (TResumenHora*& r : resumen) Libera(r);
  return true;
}

bool TablasListas() {
  return OrdenLineas && TamConexion && CargaGrupo && CargaProfesor && CargaAula && HorasGrupo &&
         HorasProfesor && HorasAula;
}

}  // namespace

// ---------------------------------------------------------------------------------

std::vector<AvisoLinea> AvisosDeLinea(int32_t i) {
  std::vector<AvisoLinea> avisos;
  const TLineaAsig* pl = LineaAsig(i);
  if (!pl || pl->id == Ninguno) return avisos;
  const TLineaAsig& l = *pl;
  const int medias = MediasDia();
  const int dias = SlotsSemana() / medias;
  const TAuxLinea* aux = AuxLinea(i);
  const int32_t r = aux ? aux->Fila : 0;
  char cuadro[CeldasSemana];
  CuadroDeLinea(i, cuadro);

  const int libres = CuentaCeldasLibres(cuadro, nullptr);
  const int horas = HorasAMedias(plat::fieldString(l.NHORAS).c_str());
  if (libres <= 0 || libres < horas)
    avisos.push_back({0, ConNombre("SNumHueInsuf", "N\xBA de huecos insuficiente para asig. n\xBA ",
                                   std::to_string(r))});

  if (l.TIPO != 'B' && l.TIPO != 'G') {
    int diasLibres = 0;
    for (int d = 0; d < dias; ++d)
      for (int h = 0; h < medias; ++h)
        if (Admite(cuadro[d * medias + h])) {
          ++diasLibres;
          break;
        }
    if (aux && aux->NumElementos > diasLibres)
      avisos.push_back(
          {1, ConNombre("SNumDiasInsuf", "N\xBA de dias libres insuf. para las sesiones de asig n\xBA ",
                        std::to_string(r))});
  }

  int larga = 1;
  for (int k = 0; aux && k < NumDias && k < MaxElementosPatron; ++k)
    if (aux->SESI[k] > larga) larga = aux->SESI[k];
  if (larga > 1 && !CabeEnUnDia(cuadro, larga)) {
    const std::string formato =
        TextoDeMensaje("SNoCabeSes", "No cabe la sesi\xF3n de %s horas de la asig. n\xBA %d");
    char horasTexto[32];
    FormateaMensaje(horasTexto, sizeof horasTexto, "%1.1f", larga * 0.5);
    FormateaMensaje(BufMensaje2, TamBufMensaje, formato.c_str(), horasTexto, r);
    avisos.push_back({2, std::string(plat::fieldView(BufMensaje2))});
  }
  return avisos;
}

void AnotaCausasGeneracion() {
  if (!ModeloReservado()) return;
  struct Tipo {
    int tipo;
    TEntidad* tabla;
    int32_t usados;
    bool yaListado;
  };
  const Tipo tipos[3] = {{1, Grupos, Usados(NumGrupos, MaxGrupos), true},
                         {2, Profesores, Usados(NumProfesores, MaxProfesores), false},
                         {3, Aulas, Usados(NumAulas, MaxAulas), false}};
  // In the order the check lists them: the slots of groups, teachers and rooms, the lines,
  // then the hours their lines permit.
  for (const Tipo& t : tipos)
    for (int32_t i = 0; i < t.usados; ++i) {
      const TEntidad& e = t.tabla[i];
      int libres = 0;
      if (e.id != Ninguno && HuecosInsuficientes(e, HorasClase(t.tipo, i), t.yaListado, libres))
        AnotaEntidadGeneracion(CausaGeneracion::Huecos, t.tipo, i, t.yaListado,
                               ConAbrev(kHuecos[t.tipo - 1].clave, kHuecos[t.tipo - 1].defecto, e));
    }
  const int32_t nl = Usados(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < nl; ++i)
    if (LineasAsig[i].id != Ninguno)
      for (const AvisoLinea& a : AvisosDeLinea(i)) AnotaLineaGeneracion(i, a.tipo, a.texto);
  AbreResumenes();
  std::vector<TResumenHora> resumen(static_cast<std::size_t>(HorasSemanaMax));
  for (const Tipo& t : tipos)
    for (int32_t i = 0; i < t.usados; ++i) {
      const TEntidad& e = t.tabla[i];
      if (e.id == Ninguno) continue;
      ResumenDe(t.tipo, std::string(plat::fieldView(e.ABREV)), resumen.data());
      if (t.tipo == 2 && ResumenVacio(resumen.data())) continue;  // a teacher without lines
      if (HorasClase(t.tipo, i) > PermitidasDe(resumen.data(), t.tipo == 1))
        AnotaEntidadGeneracion(
            CausaGeneracion::Permitidas, t.tipo, i, false,
            ConAbrev(kPermitidas[t.tipo - 1].clave, kPermitidas[t.tipo - 1].defecto, e));
    }
  CierraResumenes();
}

bool HorasPermitidasExcedidas(int tipo, int slot) {
  TEntidad* tabla = tipo == 1 ? Grupos : tipo == 2 ? Profesores : tipo == 3 ? Aulas : nullptr;
  if (!tabla || slot < 0 || slot >= Usados(NumEntidades(tabla), MaxEntidades(tabla)) ||
      tabla[slot].id == Ninguno)
    return false;
  std::vector<TResumenHora> resumen(static_cast<std::size_t>(HorasSemanaMax));
  AbreResumenes();
  ResumenDe(tipo, std::string(plat::fieldView(tabla[slot].ABREV)), resumen.data());
  CierraResumenes();
  if (tipo == 2 && ResumenVacio(resumen.data())) return false;
  return HorasClase(tipo, slot) > PermitidasDe(resumen.data(), tipo == 1);
}

void LiberaTablasNumerar() {
  Libera(AulasBloque);
  Libera(AlumnosProfBloque);
  Libera(HorasProfesor);
  Libera(HorasGrupo);
  Libera(HorasAula);
  Libera(PesoGrupo);
  Libera(CargaGrupo);
  Libera(CargaProfesor);
  Libera(CargaAula);
  Libera(TamConexion);
  LiberaOrdenLineas();
}

float TamanoConexion(int n) {
  if (!Conexiones || !EsNumeroConexion(n) || !Conexiones[n].Miembros) return 0;
  const int32_t* m = Conexiones[n].Miembros;
  int cuenta = 0;
  while (cuenta < 100 && m[cuenta] != -1) ++cuenta;
  return static_cast<float>(cuenta);
}

float PrioridadForma(int linea) {
  const TAuxLinea* aux = AuxLinea(linea);
  if (!aux) return 0;
  const char* sesi = aux->SESI;
  const char* sesicon = aux->SESICON;
  const float dias = static_cast<float>(NumDias > 0 ? NumDias : 1);

  int n = 0;
  while (n < MaxElementosPatron && sesi[n] != 0) ++n;
  int mayor = 0;
  for (int k = 0; k < 7; ++k)
    if (sesi[k] > mayor) mayor = sesi[k];
  float s = static_cast<float>(n) / dias + static_cast<float>(mayor) * dias * 2.0f;

  for (int k = 0; k < MaxElementosPatron; ++k)
    if (sesi[k] % 2 != 0) {
      s *= 10.0f;
      break;
    }

  // 1 + the elements of the first parenthesised group of SESICON, both marks included.
  int g = 0;
  for (int k = 0; k < MaxElementosPatron; ++k) {
    if (sesicon[k] == '(') ++g;
    if (g != 0) ++g;
    if (sesicon[k] == ')') break;
  }
  if (g > 0) s *= 10.0f * static_cast<float>(g);
  return s;
}

int ComparaPrioridad(int i, int j) {
  const float a = OrdenLineas[i].Prioridad, b = OrdenLineas[j].Prioridad;
  return a > b ? 1 : a < b ? -1 : 0;
}

void IntercambiaOrden(int i, int j) {
  const TOrdenLinea t = OrdenLineas[i];
  OrdenLineas[i] = OrdenLineas[j];
  OrdenLineas[j] = t;
}

bool ComprobacionCancelada = false;
bool ComprobacionDeclinada = false;

int Pruebas() {
  ComprobacionCancelada = false;
  ComprobacionDeclinada = false;
  if (!ModeloReservado() || !TablasListas()) return 0;
  // The rebuild's own check looks at no warning: what a stopped run, or a school read
  // anew, has looked at afresh stays so.
  const bool mirar = CausasGeneracionPorMirar() && !PreguntarComprobar;
  OlvidaErroresGeneracion();
  if (mirar) MiraCausasGeneracion();

  VaciaErrores();
  AjustaPanelErrores();
  if (NumNomAsigs < 1) {
    HayErrores = 0;
    return 0;
  }
  AnadeError(TextoDeMensaje("SErrores", "ERRORES:"), "", -1, -1);
  bool errores = false;
  const bool sinLineas = NumLineasAsig < 1;
  if (sinLineas) {
    AnadeError(TextoDeMensaje("SNoHayAsig", "No hay asignaturas para colocar."), "", -1, -1);
    errores = true;
  }

  if (!RenumeraAsigAparte()) return 0;

  HayErrores = 0;
  CompruebaNomAsig();
  errores |= HayErrores != 0;
  HayErrores = 0;
  CompruebaAsig();
  errores |= HayErrores != 0;
  HayErrores = 0;
  CompletarAsigProf();
  CompruebaAsigProf();
  errores |= HayErrores != 0;
  for (const char* tipo : {"Grup", "Prof", "Aula"}) {
    CompruebaEntidades(tipo, -1);
    errores |= HayErrores != 0;
  }

  ClavesPendientes = true;
  if (!AsignaClav()) return 0;
  ClavesPendientes = false;

  for (int32_t g = 0; g < Usados(NumGrupos, MaxGrupos); ++g)
    if (Grupos[g].id != Ninguno) HorasGrupo[g] = HorasClase(1, g);
  for (int32_t p = 0; p < Usados(NumProfesores, MaxProfesores); ++p)
    if (Profesores[p].id != Ninguno) HorasProfesor[p] = HorasClase(2, p);
  for (int32_t a = 0; a < Usados(NumAulas, MaxAulas); ++a)
    if (Aulas[a].id != Ninguno) HorasAula[a] = HorasClase(3, a);

  // The next caller assigns the keys again.
  ClavesPendientes = true;

  const int32_t nl = Usados(NumLineasAsig, MaxLineasAsig);
  for (int32_t i = 0; i < NumOrdenLineas; ++i) {
    OrdenLineas[i].Linea = i;
    OrdenLineas[i].Libres = 0;
    if (i >= nl || LineasAsig[i].id == Ninguno) continue;
    char cuadro[CeldasSemana];
    CuadroDeLinea(i, cuadro);
    OrdenLineas[i].Libres = CuentaCeldasLibres(cuadro, nullptr);
  }

  for (int n = 1; n < MaxEntradasConexion; ++n) TamConexion[n] = TamanoConexion(n);

  int filaAdvertencias = -1;
  if (PreguntarComprobar) {
    const std::string pregunta = TextoDeMensaje("SHacerComprob", " \xBF HACER COMPROBACIONES ? ");
    plat::MsgAnswer respuesta;
    {
      const TEsperaUsuario espera;  // the time the question waits is no part of the run
      respuesta = plat::showMessage(pregunta, plat::fieldView(TituloAtencion),
                                    plat::MsgIcon::Question, plat::MsgButtons::YesNoEscapeCancels);
    }
    // Escape is no answer: the user backs out, and nothing is generated.
    if (respuesta == plat::MsgAnswer::Cancel) {
      ComprobacionCancelada = true;
      HayErrores = 0;
      return 0;
    }
    if (respuesta != plat::MsgAnswer::Yes) {
      ComprobacionDeclinada = true;
      HayErrores = 0;
    } else {
      Estado(TextoDeMensaje("STrabajando", " - Trabajando . . ."), true);
      const plat::Cursor* tabla = TablaErrores();
      filaAdvertencias = tabla ? tabla->recordCount() : -1;
      AnadeError(TextoDeMensaje("SADVERTENCIAS", "ADVERTENCIAS"), "", -1, -1);
      HayErrores = 0;

      CargasYHuecos(1, Grupos, NumGrupos, MaxGrupos, HorasGrupo, CargaGrupo, NumLineaGrup,
                    kHuecos[0].clave, kHuecos[0].defecto, kHuecos[0].tabla, true);
      CargasYHuecos(2, Profesores, NumProfesores, MaxProfesores, HorasProfesor, CargaProfesor,
                    NumLineaProf, kHuecos[1].clave, kHuecos[1].defecto, kHuecos[1].tabla);
      CargasYHuecos(3, Aulas, NumAulas, MaxAulas, HorasAula, CargaAula, NumLineaAula,
                    kHuecos[2].clave, kHuecos[2].defecto, kHuecos[2].tabla);

      if (!RenumeraTablaAsig()) return 0;
      AdvertenciasLineas();
      if (!AdvertenciasPermitidas()) return 0;
    }
  }

  // Warnings that stop the run are errors to the user: listed first under "ERRORES:".
  std::vector<FilaError> propias;
  if (HayErrores && filaAdvertencias > 0) {
    const std::vector<FilaError> filas = LeeFilasError();
    const auto desde = static_cast<std::size_t>(filaAdvertencias) + 1;
    if (desde < filas.size())
      propias.assign(filas.begin() + static_cast<std::ptrdiff_t>(desde), filas.end());
    ListaAdvertenciasComoErrores(filaAdvertencias);
  }
  // What stopped the run stays listed after it while it stands.
  if (errores || HayErrores) GuardaErroresGeneracion(propias, sinLineas);
  if (errores) {
    HayErrores = 1;
    return 0;
  }
  return HayErrores ? 0 : 1;
}

int Numerar() {
  if (!AsignaClav()) return 0;
  EstadoOrganizando(" 1");

  LiberaTablasNumerar();
  // Every per-entity table covers the whole capacity, so that no index that fits the
  // entity table can run past it.
  const int32_t lineas = Usados(NumLineasAsig, MaxLineasAsig);
  const bool reservadas = Reserva(AulasBloque, MaxAulas + kRepuestos, "EN NUMERAR 6") &&
                          Reserva(AlumnosProfBloque, MaxProfesores + kRepuestos, "EN NUMERAR 7") &&
                          Reserva(HorasProfesor, MaxProfesores + kRepuestos, "EN NUMERAR 8") &&
                          Reserva(HorasGrupo, MaxGrupos + kRepuestos, "EN NUMERAR 9") &&
                          Reserva(HorasAula, MaxAulas + kRepuestos, "EN NUMERAR 10") &&
                          Reserva(PesoGrupo, MaxGrupos + kRepuestos, "EN NUMERAR 11") &&
                          Reserva(CargaGrupo, MaxGrupos + kRepuestos, "EN NUMERAR 1") &&
                          Reserva(CargaProfesor, MaxProfesores + kRepuestos, "EN NUMERAR 2") &&
                          Reserva(CargaAula, MaxAulas + kRepuestos, "EN NUMERAR 3") &&
                          Reserva(TamConexion, MaxEntradasConexion, "EN NUMERAR 4") &&
                          Reserva(OrdenLineas, lineas + kRepuestos, "EN NUMERAR 5");
  if (!reservadas) {
    LiberaTablasNumerar();
    Estado("", false);
    return 0;
  }
  NumOrdenLineas = lineas;
  for (int32_t r = 0; r < Usados(NumAsigProfs, MaxAsigProfs); ++r)
    for (uint8_t& n : AsigProfs[r].Asignados) n = 0;

  if (!Pruebas()) {
    LiberaTablasNumerar();
    Estado("", false);
    return 0;
  }

  EstadoOrganizando(" 2");
  for (int32_t g = 0; g < Usados(NumGrupos, MaxGrupos); ++g)
    PesoGrupo[g] = static_cast<uint8_t>(PonderacionGrupo(g, HorasGrupo[g]));

  for (int32_t i = 0; i < NumOrdenLineas; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    float g = 0, t = 0, r = 0;
    if (l.GRUP[0] != 0 && GrupoEnUso(l.Grupo)) g = CargaGrupo[l.Grupo];
    if (l.PROF[0] != 0 && l.PROF[0] != '*' && ProfesorEnUso(l.Profesor))
      t = CargaProfesor[l.Profesor];
    if (l.Profesor == Indeterminado) t = 0.5f;
    bool patron = false;
    for (const auto& a : l.AULA)
      patron = patron || plat::fieldView(a).find('*') != std::string_view::npos;
    if (l.AULA[0][0] != 0 && !patron && AulaEnUso(l.Aula)) r = CargaAula[l.Aula];
    if (l.Aula == Indeterminado) r = 0.5f;

    const int32_t libres = OrdenLineas[i].Libres != 0 ? OrdenLineas[i].Libres : 1;
    const float q = static_cast<float>(HorasAMedias(plat::fieldString(l.NHORAS).c_str())) /
                    static_cast<float>(libres);
    float base = q >= 1.0f ? q * 20.0f : q >= 0.5f ? q * 10.0f : q * 2.0f;
    if (EsNumeroConexion(l.NCON)) base += TamConexion[l.NCON];
    if (EsNumeroConexion(l.NCONFLEX)) base += 2.0f * TamConexion[l.NCONFLEX];
    OrdenLineas[i].Prioridad = PrioridadForma(i) + g + t + r + base;
  }

  OrdenaShell(NumOrdenLineas, ComparaPrioridad, IntercambiaOrden);

  Libera(TamConexion);
  Libera(CargaGrupo);
  Libera(CargaProfesor);
  Libera(CargaAula);
  return 1;
}
