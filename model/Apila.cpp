#include "model/Apila.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "model/AsignaClav.h"
#include "model/Entorno.h"
#include "model/IdentidadLinea.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/OrdenLineas.h"
#include "platform/FixedText.h"

namespace {

constexpr char kTomada = '*';  // a session that a connection takes

bool EsLineaReal(int32_t l) {
  return LineasAsig && EsIndiceValido(l, MaxLineasAsig);
}

// A decoded element that is a session length.
bool EsLongitud(char e) {
  return e > 0 && e != '(' && e != ')' && e != '.' && e != kTomada;
}

// Block numbers share 16-bit fields with the Ninguno sentinel: never reach it.
int16_t NumeroBloque(int32_t contador) {
  return static_cast<int16_t>(contador >= 0 ? contador % Indeterminado : 0);
}

// The one-byte row and column fields of a piece; the grid columns past 255 of the widest
// week (7 days of 20 hours in half-hour mode) keep the last value a byte can hold.
uint8_t UnByte(int columna) {
  return static_cast<uint8_t>(columna < 0 ? 0 : columna > 255 ? 255 : columna);
}

// The connection a line calls for: its flexible one when it has one, else its normal one.
int32_t ConexionDeLinea(const TLineaAsig& l) {
  const int32_t f = ConexionFlexible(l);
  return f != Ninguno ? f : ConexionNormal(l);
}

char EdificioDe(const TLineaAsig& l) {
  if (l.EDIFICIO != 0) return l.EDIFICIO;
  if (Aulas && EsIndiceValido(l.Aula, MaxAulas)) return Aulas[l.Aula].TEXTO[0];
  return 0;
}

// The fields every piece of a real line takes from it.
void DatosDeLinea(TSesion& s, int32_t linea) {
  const TLineaAsig& l = LineasAsig[linea];
  s.Linea = linea;
  s.IdLinea = l.Identidad;
  s.NomAsig = l.NomAsig;
  s.Grupo = l.Grupo;
  s.Profesor = l.Profesor;
  s.Aula = l.Aula;
  s.ProfesorElegido = s.ProfesorGuardado = Ninguno;
  s.AulaElegida = s.AulaGuardada = Ninguno;
  s.GrupoReasignado = s.ProfesorReasignado = s.AulaReasignada = Ninguno;
  const TAuxLinea* aux = AuxLinea(linea);
  s.FilaBolsa = aux ? aux->FilaBolsa : Ninguno;
  s.Indicadores = 0;
  s.Posicion = -1;
  s.NALUM = l.NALUM;
  s.TIPO = l.TIPO;
  s.Edificio = EdificioDe(l);
  s.Partida = 0;
}

// The sessions that the line's connection takes, marked in both decoded patterns: each
// session of SESI is paired with the first equal element of SESICON not yet paired.
void MarcaConectadas(char (&sesi)[15], char (&sesicon)[15]) {
  for (int o = 0; o < MaxElementosPatron; ++o) {
    if (sesi[o] == 0 || sesi[o] == kTomada) continue;
    for (int t = 0; t < MaxElementosPatron; ++t)
      if (sesicon[t] == sesi[o]) {
        sesi[o] = sesicon[t] = kTomada;
        break;
      }
  }
}

// Walks the order of lines once. Without `crear` it only counts the pieces that the walk
// would create, touching nothing, so that the capacity is known before any piece is
// written.
class Apilador {
 public:
  explicit Apilador(bool crear) : crear_(crear), u_(UnidadPieza()) {}

  void Recorre() {
    const int32_t n = OrdenLineas ? NumOrdenLineas : 0;
    for (int32_t p = 0; p < n; ++p) {
      const int32_t linea = OrdenLineas[p].Linea;
      if (!EsLineaReal(linea)) continue;
      const int32_t c = ConexionDeLinea(LineasAsig[linea]);
      if (c != Ninguno && !marcada_[c]) {
        marcada_[c] = true;
        ApilaConexion(c, linea);
      }
      ApilaPropias(linea);
    }
  }

  int64_t Piezas() const { return siguiente_; }

 private:
  // The cells of connection c's grid, block by block: one piece per cell, empty cells
  // included, column by column and row by row inside a block, all in one ring.
  void ApilaConexion(int32_t c, int32_t linea) {
    const TConexion& con = Conexiones[c];
    if (!con.Celdas || con.Filas <= 0 || con.Columnas <= 0) return;
    const int filas = con.Filas, columnas = con.Columnas;
    auto unidadResumen = [&](int h) {
      const TCeldaConexion* r = CeldaConexion(c, filas, h);
      return r ? r->Unidad : uint8_t{255};
    };
    auto conLinea = [&](int h) {
      for (int r = 0; r < filas; ++r) {
        const TCeldaConexion* cel = CeldaConexion(c, r, h);
        if (cel && EsIndiceValido(cel->Linea, MaxLineasAsig)) return true;
      }
      return false;
    };
    // A placeholder carries the connections of the member last met.
    int16_t ncon = LineasAsig[linea].NCON, nconflex = LineasAsig[linea].NCONFLEX;
    int h = 0;
    while (h < columnas) {
      if (!conLinea(h)) {
        ++h;
        continue;
      }
      const uint8_t v = unidadResumen(h);
      int m = 1;
      while (h + m < columnas && unidadResumen(h + m) == v) ++m;
      const int64_t primera = siguiente_;
      const int64_t ultima = primera + static_cast<int64_t>(filas) * m - 1;
      for (int k = h; k < h + m; ++k)
        for (int r = 0; r < filas; ++r) {
          const int64_t i = siguiente_++;
          if (!crear_) continue;
          TSesion& s = Sesiones[i];
          const TCeldaConexion* cel = CeldaConexion(c, r, k);
          if (cel && EsLineaReal(cel->Linea)) {
            const TLineaAsig& l = LineasAsig[cel->Linea];
            DatosDeLinea(s, cel->Linea);
            s.Longitud = static_cast<int8_t>(cel->Unidad);
            s.DesplBloque = cel->DesplBloque;
            s.NumPieza = cel->NumPieza;
            s.NumPiezas = cel->NumPiezas;
            s.NumBloque = cel->NumBloque;
            s.NCON = l.NCON;
            s.NCONFLEX = l.NCONFLEX;
            s.NIVELCON = l.NIVELCON;
            ncon = l.NCON;
            nconflex = l.NCONFLEX;
          } else {
            s.Linea = s.NomAsig = s.Grupo = s.Profesor = s.Aula = Ninguno;
            s.IdLinea = 0;
            s.ProfesorElegido = s.ProfesorGuardado = Ninguno;
            s.AulaElegida = s.AulaGuardada = Ninguno;
            s.GrupoReasignado = s.ProfesorReasignado = s.AulaReasignada = Ninguno;
            s.Posicion = -1;
            s.NCON = ncon;
            s.NCONFLEX = nconflex;
          }
          s.Fila = UnByte(r);
          s.Columna = UnByte(k);
          s.Siguiente = static_cast<int32_t>(i == primera ? ultima : i - 1);
        }
      h += m;
    }
  }

  // The line's own sessions, those of its connection left out; each session is cut into
  // pieces of one unit linked into a ring.
  void ApilaPropias(int32_t linea) {
    TAuxLinea* aux = AuxLinea(linea);
    if (!aux) return;
    char sesi[15], sesicon[15];
    std::copy(std::begin(aux->SESI), std::end(aux->SESI), sesi);
    std::copy(std::begin(aux->SESICON), std::end(aux->SESICON), sesicon);
    sesi[14] = sesicon[14] = 0;
    MarcaConectadas(sesi, sesicon);
    if (crear_) {
      std::copy(std::begin(sesi), std::end(sesi), aux->SESI);
      std::copy(std::begin(sesicon), std::end(sesicon), aux->SESICON);
    }
    int ordinal = 0;
    for (int k = 0; k < MaxElementosPatron && sesi[k] != 0; ++k) {
      const char e = sesi[k];
      if (!EsLongitud(e)) continue;
      const int piezas = e / u_;
      if (!crear_) {
        siguiente_ += piezas;
        continue;
      }
      if (e > u_) ++ContadorBloques;
      const int16_t bloque = piezas >= 2 ? NumeroBloque(ContadorBloques) : int16_t{Ninguno};
      const int64_t primera = siguiente_;
      for (int j = 0; j < piezas; ++j) {
        const int64_t i = siguiente_++;
        TSesion& s = Sesiones[i];
        DatosDeLinea(s, linea);
        s.Longitud = static_cast<int8_t>(u_);
        s.DesplBloque = 0;
        s.NumPieza = static_cast<int16_t>(j);
        s.NumPiezas = static_cast<int16_t>(piezas);
        s.NumBloque = bloque;
        s.NCON = s.NCONFLEX = s.NIVELCON = Ninguno;
        s.Fila = 0;
        s.Columna = UnByte(ordinal++);
        s.Siguiente = static_cast<int32_t>(j == 0 ? primera + piezas - 1 : i - 1);
      }
    }
  }

  const bool crear_;
  const int u_;
  int64_t siguiente_ = 0;
  std::array<bool, MaxEntradasConexion> marcada_{};
};

void VaciaOcupacionTabla(TEntidad* tabla, int32_t num, int32_t capacidad, int slots) {
  if (!tabla) return;
  const int32_t n = num < capacidad ? num : capacidad;
  for (int32_t i = 0; i < n; ++i) {
    TEntidad& e = tabla[i];
    if (!EnRango(e.id, capacidad) || !e.Ocupacion) continue;
    for (int s = 0; s < slots; ++s) e.Ocupacion[s] = -1;
  }
}

void TextoOrganizando(const char* paso) {
  std::string texto =
      TextoMensaje("SOrganizando", "-Un momento... organizando", BufMensaje, TamBufMensaje);
  EntornoPreparacion().TextoEstado(texto + paso);
}

void FinEstado() {
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
}

}  // namespace

int Apila() {
  TextoOrganizando(" 3");
  EntornoPreparacion().CursorEspera(true);
  if (!ModeloReservado()) {
    FinEstado();
    return 0;
  }
  // Each line owns the sessions made from it now, whatever path made it.
  IdentificaLineas();

  Apilador cuenta(false);
  cuenta.Recorre();
  if (cuenta.Piezas() > MaxSesiones) {
    MemoriaInsuficiente("EN APILA");
    LiberaOrdenLineas();
    FinEstado();
    return 0;
  }

  Apilador apilador(true);
  apilador.Recorre();
  UltimaSesion = static_cast<int32_t>(apilador.Piezas() - 1);
  LiberaOrdenLineas();
  VaciaOcupacion();
  InvalidaIndicesPiezas();
  SolucionEnMemoria = true;
  FinEstado();
  return 1;
}

void VaciaOcupacion() {
  const int slots = SlotsSemana();
  VaciaOcupacionTabla(Profesores, NumProfesores, MaxProfesores, slots);
  VaciaOcupacionTabla(Grupos, NumGrupos, MaxGrupos, slots);
  VaciaOcupacionTabla(Aulas, NumAulas, MaxAulas, slots);
}

namespace {

// The pool row of a "*" line: the teacher-subject line of its subject and of its group's
// level and course; Ninguno when none.
int32_t FilaBolsaDeLinea(int32_t linea) {
  const TLineaAsig& l = LineasAsig[linea];
  if (l.PROF[0] != '*' || !Grupos || !AsigProfs || !EsIndiceValido(l.Grupo, MaxGrupos))
    return Ninguno;
  const TNombreGrupo& g = Grupos[l.Grupo].G;
  const std::string_view nivel = plat::fieldView(g.NIVEL).substr(0, 5);
  const std::string_view curso = plat::fieldView(g.CURSO).substr(0, 3);
  const int32_t n = NumAsigProfs < MaxAsigProfs ? NumAsigProfs : MaxAsigProfs;
  for (int32_t r = 0; r < n; ++r) {
    const TAsigProf& ap = AsigProfs[r];
    if (ap.NomAsig == l.NomAsig && plat::fieldView(ap.NIVEL) == nivel &&
        plat::fieldView(ap.CURSO) == curso)
      return r;
  }
  return Ninguno;
}

// One group more given to the teacher in the row.
void CuentaEnFila(TAsigProf& ap, int32_t profesor) {
  for (int k = 0; k < 10; ++k)
    if (EsIndiceValido(ap.Profesores[k], MaxProfesores) && ap.Profesores[k] == profesor) {
      if (ap.Asignados[k] < 255) ++ap.Asignados[k];
      return;
    }
}

}  // namespace

void RegistraProfesorElegido(int pieza) {
  TSesion* s = Sesion(pieza);
  if (!s || !TieneLineaReal(*s) || s->Posicion < 0 || s->ProfesorReasignado < Indeterminado) return;
  if (s->Profesor != Indeterminado && s->Profesor != Ninguno) return;

  // A line counts once in the pool, by its first placed piece: an unplaced piece of the
  // line holds no place, as the editor and the generator count.
  for (int j = 0; j < pieza; ++j) {
    const TSesion& o = Sesiones[j];
    if (o.Posicion >= 0 && o.ProfesorElegido == s->ProfesorElegido && o.Linea == s->Linea) {
      s->FilaBolsa = o.FilaBolsa;
      return;
    }
  }

  const int32_t r = FilaBolsaDeLinea(s->Linea);
  if (r == Ninguno) return;
  s->FilaBolsa = r;
  CuentaEnFila(AsigProfs[r], s->ProfesorElegido);
}

void RecuentaAsignados(int32_t fila) {
  if (!AsigProfs || !Sesiones || !LineasAsig) return;
  for (int32_t r = 0; r < MaxAsigProfs; ++r)
    if (fila < 0 || r == fila)
      for (uint8_t& a : AsigProfs[r].Asignados) a = 0;
  // As RegistraProfesorElegido counts: a line once, by its first placed piece.
  std::set<std::pair<int32_t, int32_t>> vistas;  // (line, chosen teacher)
  std::map<int32_t, int32_t> filas;              // line: its pool row
  const int32_t ultima = std::min(UltimaSesion, MaxSesiones - 1);
  for (int32_t i = 0; i <= ultima; ++i) {
    const TSesion& s = Sesiones[i];
    // A line of a named teacher has no pool place: its pieces are passed over whole.
    if (!TieneLineaReal(s) || s.Posicion < 0 ||
        (s.Profesor != Indeterminado && s.Profesor != Ninguno))
      continue;
    const bool primera = vistas.insert({s.Linea, s.ProfesorElegido}).second;
    if (!primera || s.ProfesorReasignado < Indeterminado) continue;
    auto [it, nueva] = filas.emplace(s.Linea, Ninguno);
    if (nueva) it->second = FilaBolsaDeLinea(s.Linea);
    if (it->second == Ninguno || (fila >= 0 && it->second != fila)) continue;
    CuentaEnFila(AsigProfs[it->second], s.ProfesorElegido);
  }
}
