// The reader of data files of versions '2' to 'G': a header of 15 integers, smaller
// records of their own layouts, no pieces. As in the reader of the current versions the
// file is checked whole first (the header's values against the capacities and the week,
// the size of every block against the file), so that a short or hostile file is refused
// with the model left empty; then every record is converted into the current one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/ArchivosAntiguos.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Text.h"

namespace archivo_datos {

namespace {

constexpr int NumEnterosAntiguos = 15;
constexpr std::size_t TamAsigProfAntiguo = 85;
constexpr std::size_t TamConexionAntigua = 16;

// Record sizes and optional blocks of one version.
struct Formato {
  unsigned char v = 0;
  std::size_t nombre = 0, entidad = 0, linea = 0;
  bool asigProfs = false, comentario = false, conexiones = false;
  std::size_t CeldasCuadro(int32_t dias, int32_t horas) const {
    return static_cast<std::size_t>(dias) * static_cast<std::size_t>(horas) * (v >= '9' ? 2 : 1);
  }
};

Formato FormatoDe(unsigned char v, char undecimo) {
  Formato f;
  f.v = v;
  f.nombre = v <= '4' ? 26 : v <= 'B' ? (undecimo == '0' ? 27 : 47) : v == 'C' ? 56 : 68;
  f.entidad = v <= '9' ? 37 : v == 'A' ? 98 : v == 'B' ? 100 : 144;
  f.linea = v <= '8' ? 42 : v <= 'A' ? 100 : v == 'B' || v == 'C' ? 102 : v == 'D' ? 106 : 136;
  f.asigProfs = v >= 'A';
  f.comentario = v >= '4';
  f.conexiones = v >= 'D';
  return f;
}

// The header as checked values.
struct CabeceraAntigua {
  int32_t dias = 0, horas = 0, cortes[6] = {}, maxHoras = 0, minHoras = 0;
  int32_t nNomAsigs = 0, nGrupos = 0, nProfesores = 0, nAulas = 0, nLineas = 0, medias = 0,
          nAsigProfs = 0;
};

bool Entre(int32_t v, int32_t minimo, int32_t maximo) {
  return v >= minimo && v <= maximo;
}

Veredicto LeeValores(const CabeceraLeida& leida, const Formato& f, CabeceraAntigua& c) {
  const std::vector<int32_t>& e = leida.enteros;
  c.dias = e[0];
  c.horas = e[1];
  // Integers 3 and 4 each pack two cuts (cut 5 and 1, cut 6 and 2) as high * 21 + low.
  if (e[2] < 0 || e[3] < 0) return Veredicto::NoCabe;
  c.cortes[0] = e[2] % 21;
  c.cortes[4] = e[2] / 21;
  c.cortes[1] = e[3] % 21;
  c.cortes[5] = e[3] / 21;
  c.cortes[2] = e[11];
  c.cortes[3] = e[12];
  c.maxHoras = e[4];
  c.minHoras = e[5];
  c.nNomAsigs = e[6];
  c.nGrupos = e[7];
  c.nProfesores = e[8];
  c.nAulas = e[9];
  c.nLineas = e[10];
  c.medias = e[13] != 0 ? 1 : 0;
  c.nAsigProfs = f.asigProfs ? e[14] : 0;  // the integer means nothing before 'A'

  // The week must fit the grids (7 days of 20 hours), every count its table.
  bool cabe = Entre(c.dias, 1, 7) && Entre(c.horas, 1, 20) && Entre(c.nNomAsigs, 0, MaxNomAsigs) &&
              Entre(c.nGrupos, 0, MaxGrupos) && Entre(c.nProfesores, 0, MaxProfesores) &&
              Entre(c.nAulas, 0, MaxAulas) && Entre(c.nLineas, 0, MaxLineasAsig) &&
              Entre(c.nAsigProfs, 0, MaxAsigProfs);
  for (int32_t corte : c.cortes) cabe = cabe && Entre(corte, 0, 20);
  return cabe ? Veredicto::Bien : Veredicto::NoCabe;
}

// Where each block begins; the file must hold them all.
struct Plano {
  std::size_t nombres = 0, grupos = 0, profesores = 0, aulas = 0, lineas = 0, asigProfs = 0,
              comentario = 0, conexiones = 0, fin = 0;
};

Plano Planea(const Formato& f, const CabeceraAntigua& c, std::size_t inicio) {
  Plano p;
  std::size_t pos = inicio;
  auto n = [](int32_t v) { return static_cast<std::size_t>(v); };
  const std::size_t cuadro = f.CeldasCuadro(c.dias, c.horas);
  p.nombres = pos;
  pos += n(c.nNomAsigs) * f.nombre;
  p.grupos = pos;
  pos += n(c.nGrupos) * (f.entidad + cuadro);
  p.profesores = pos;
  pos += n(c.nProfesores) * (f.entidad + cuadro);
  p.aulas = pos;
  pos += n(c.nAulas) * (f.entidad + cuadro);
  p.lineas = pos;
  pos += n(c.nLineas) * f.linea;
  p.asigProfs = pos;
  pos += n(c.nAsigProfs) * TamAsigProfAntiguo;
  p.comentario = pos;
  if (f.comentario) pos += TamComentarioGeneral;
  p.conexiones = pos;
  if (f.conexiones) pos += MaxEntradasConexion * TamConexionAntigua;
  p.fin = pos;
  return p;
}

// A text of ancho bytes in the file into a wider or narrower field: cut to what both
// hold, always terminated.
template <std::size_t N>
void TextoDe(const char* origen, std::size_t ancho, char (&campo)[N]) {
  plat::setField(campo, plat::fieldView(origen, std::min(ancho, N - 1)));
}

template <std::size_t N>
void LeeTexto(Lector& c, std::size_t d, std::size_t ancho, char (&campo)[N]) {
  char buf[64] = {};
  c.bruto(d, buf, std::min(ancho, sizeof buf));
  TextoDe(buf, ancho, campo);
}

enum class Tipo { Grupo, Profesor, Aula };

// One group, teacher or room record of the version, into a zeroed record.
void LeeEntidad(Lector& c, const Formato& f, Tipo tipo, TEntidad& x) {
  const unsigned char v = f.v;
  char area[40] = {};
  char abrev[4] = {};
  char texto[41] = {};
  int16_t limites = 0;
  std::size_t ancho = 40;
  if (v <= '9') {
    ancho = 20;
    c.bruto(0, area, 20);
    c.bruto(21, abrev, 4);
    c.i16(26, limites);
  } else if (v <= 'B') {
    c.bruto(0, area, 40);
    c.bruto(41, abrev, 4);
    c.i16(46, limites);
    c.condicion(49, x.PREF);
  } else {
    int16_t n = 0;
    c.i16(0, n);
    x.N = n;
    c.bruto(2, area, 40);
    c.bruto(43, abrev, 4);
    c.i16(48, limites);
    c.bruto(50, texto, 41);
    if (tipo == Tipo::Grupo) {
      c.condicion(92, x.PREF);
    } else {
      char pref[4] = {};
      c.bruto(92, pref, 4);  // teachers and rooms kept only the first entry here
      std::memcpy(x.PREF, pref, 4);
    }
  }
  c.fin(f.entidad);

  TextoDe(abrev, 4, x.ABREV);
  x.MAXIMO = limites % 256;
  x.MINHDIA = limites / 256;
  if (v >= 'C') TextoDe(texto, tipo == Tipo::Aula ? 4 : 41, x.TEXTO);

  if (tipo != Tipo::Grupo) {
    TextoDe(area, ancho, x.NOMBRE);
    return;
  }
  if (v == '9') {
    // A course-and-group text at 0 and a level text at 6.
    const std::string_view curso = plat::fieldView(area, 6);
    TextoDe(area + 6, 14, x.G.NIVEL);
    if (!curso.empty()) plat::setField(x.G.CURSO, curso.substr(0, curso.size() - 1));
    if (curso.size() >= 2) plat::setField(x.G.GRUPO, curso.substr(curso.size() - 1));
  } else if (v >= 'A') {
    TextoDe(area + 0, sizeof x.G.TURNO, x.G.TURNO);
    TextoDe(area + 2, sizeof x.G.NIVEL, x.G.NIVEL);
    TextoDe(area + 8, sizeof x.G.CURSO, x.G.CURSO);
    TextoDe(area + 12, sizeof x.G.GRUPO, x.G.GRUPO);
    TextoDe(area + 14, sizeof x.G.TUTOR, x.G.TUTOR);
  }
}

// A group whose level, course and group are all empty takes them from its abbreviation.
void NombreGrupoDeAbrev(TEntidad& g) {
  if (g.G.NIVEL[0] || g.G.CURSO[0] || g.G.GRUPO[0]) return;
  const std::string_view a = plat::fieldView(g.ABREV);
  const std::size_t n = a.size();
  if (n == 0) return;
  plat::setField(g.G.NIVEL, a.substr(0, n == 4 ? 2 : 1));
  plat::setField(g.G.CURSO, a.substr(n <= 2 ? 0 : n - 2, 1));
  plat::setField(g.G.GRUPO, a.substr(n - 1, 1));
}

// The grid of one record: "." everywhere, then the stored codes, one per hour (both
// halves) before '9' and one per half-hour from '9'.
void LeeCuadro(plat::BinaryReader& r, const Formato& f, const CabeceraAntigua& c, TEntidad& x) {
  std::memset(x.CuadroHorario, '.', CeldasSemana);
  const int horas = c.dias * c.horas;
  for (int p = 0; p < horas; ++p) {
    if (f.v >= '9') {
      x.CuadroHorario[2 * p] = static_cast<char>(r.u8());
      x.CuadroHorario[2 * p + 1] = static_cast<char>(r.u8());
    } else {
      x.CuadroHorario[2 * p] = x.CuadroHorario[2 * p + 1] = static_cast<char>(r.u8());
    }
  }
}

void LeeEntidades(plat::BinaryReader& r, const Formato& f, const CabeceraAntigua& c,
                  TEntidad* tabla, int32_t n, Tipo tipo) {
  for (int32_t i = 0; i < n; ++i) {
    TEntidad x{};
    Lector l(r);
    LeeEntidad(l, f, tipo, x);
    x.id = i;
    x.Ocupacion = tabla[i].Ocupacion;  // the record keeps its own cells
    if (f.v == '2' && tipo == Tipo::Profesor) {
      x.MAXIMO = c.maxHoras;
      x.MINHDIA = c.minHoras;
    }
    tabla[i] = x;
  }
  for (int32_t i = 0; i < n; ++i) {
    TEntidad& x = tabla[i];
    const int capas = tipo == Tipo::Aula ? CapasAula : 1;
    if (x.Ocupacion) std::fill(x.Ocupacion, x.Ocupacion + CeldasSemana * capas, -1);
    LeeCuadro(r, f, c, x);
    if (tipo == Tipo::Grupo) NombreGrupoDeAbrev(x);
  }
}

// A connection number read from an old file: 1 to 999, else none.
int16_t NumeroConexion(int16_t v) {
  return v >= 1 && v < MaxEntradasConexion ? v : static_cast<int16_t>(Ninguno);
}

// Offsets of the fields of a subject line by version; -1 where not stored.
struct CamposLineaAntigua {
  long nhoras, sesi, anchoSesi, nalum, tipo, ncon, ncflex, letra, nivelcon, sesicon, pref;
};

CamposLineaAntigua CamposLineaDe(unsigned char v) {
  if (v <= '8') return {20, 21, 8, 29, 31, 32, -1, -1, -1, 34, -1};
  if (v <= 'A') return {20, 24, 15, 39, 41, 42, -1, -1, -1, 44, 59};
  if (v == 'B') return {20, 24, 15, 40, 42, 44, -1, -1, -1, 46, 61};
  if (v == 'C') return {21, 25, 15, 40, 42, 44, -1, -1, -1, 46, 61};
  if (v == 'D') return {21, 25, 15, 40, 42, 44, -1, 46, 48, 50, 65};
  return {21, 25, 29, 54, 56, 58, 60, 62, 64, 66, 95};
}

void LeeLinea(Lector& c, const Formato& f, TLineaAsig& x) {
  const CamposLineaAntigua k = CamposLineaDe(f.v);
  auto at = [](long d) { return static_cast<std::size_t>(d); };
  c.texto(0, x.ASIG);
  c.texto(5, x.GRUP);
  c.texto(10, x.PROF);
  c.texto(15, x.AULA[0]);
  if (f.v <= '8') {
    uint8_t horas = 0;
    c.u8(at(k.nhoras), horas);
    plat::setField(x.NHORAS, std::to_string(horas));
  } else {
    LeeTexto(c, at(k.nhoras), 4, x.NHORAS);
  }
  LeeTexto(c, at(k.sesi), at(k.anchoSesi), x.SESI);
  c.i16(at(k.nalum), x.NALUM);
  c.car(at(k.tipo), x.TIPO);
  int16_t ncon = 0;
  c.i16(at(k.ncon), ncon);
  x.NCON = NumeroConexion(ncon);
  if (k.ncflex >= 0) {
    int16_t flex = 0;
    c.i16(at(k.ncflex), flex);
    x.NCONFLEX = NumeroConexion(flex);
  }
  if (k.letra >= 0) c.car(at(k.letra), x.Reservado);
  if (k.nivelcon >= 0) c.i16(at(k.nivelcon), x.NIVELCON);
  LeeTexto(c, at(k.sesicon), at(k.anchoSesi), x.SESICON);
  if (k.pref >= 0) c.condicion(at(k.pref), x.PREF);
  c.fin(f.linea);

  // A 'D' line of a flexible connection kept its number in NCON.
  if (f.v == 'D' && x.Reservado == 'F') {
    x.NCONFLEX = x.NCON;
    x.NCON = static_cast<int16_t>(Ninguno);
  }
}

void LeeLineas(plat::BinaryReader& r, const Formato& f, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    TLineaAsig x = LineasAsig[i];  // as emptied: Ninguno where nothing is stored
    Lector l(r);
    LeeLinea(l, f, x);
    x.id = i;
    if (f.v == '9')  // level digits of the old condition codes became letters
      for (int k = 0; k < 40; k += 4)
        if (x.PREF[k] >= '1' && x.PREF[k] <= '9')
          x.PREF[k] = static_cast<char>('A' + x.PREF[k] - '1');
    x.NomAsig = BuscaNomAsig(x.ASIG, -1);
    x.Grupo = BuscaEntidad(Grupos, x.GRUP, -1);
    x.Profesor = BuscaEntidad(Profesores, x.PROF, -1);
    x.Aula = BuscaEntidad(Aulas, x.AULA[0], -1);
    LineasAsig[i] = x;
  }
  for (int32_t i = 0; i < n; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.Aula == Indeterminado) UsarAulaIndet = 1;
    if (l.Profesor == Indeterminado) UsarProfIndet = 1;
    if (l.NCONFLEX < Indeterminado) UsarConexFlex = 1;
  }
  if (UsoMediasHoras() != 0) UsarMediasHoras = 1;
  for (const TEntidad* tabla : {Profesores, Grupos, Aulas})
    for (int32_t i = 0; i < NumEntidades(tabla); ++i)
      if (tabla[i].PREF[0] != 0) UsarMacrosPref = 1;
}

void LeeAsigProfs(plat::BinaryReader& r, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    TAsigProf x{};
    x.id = i;
    x.NomAsig = Ninguno;
    for (int32_t& p : x.Profesores) p = Ninguno;
    Lector c(r);
    char asig[5] = {}, codigos[10][5] = {};
    c.texto(0, asig);
    c.texto(5, x.NIVEL);
    c.texto(11, x.CURSO);
    for (std::size_t k = 0; k < 10; ++k) c.texto(15 + 5 * k, codigos[k]);
    for (std::size_t k = 0; k < 10; ++k) c.u8(65 + k, x.NGR[k]);
    // The given counters are counted again from the placed pieces of the solution.
    c.fin(TamAsigProfAntiguo);

    const int32_t nombre = BuscaNomAsig(asig, -1);
    if (EsIndiceValido(nombre, MaxNomAsigs)) {
      x.NomAsig = nombre;
      plat::setField(x.ASIG, plat::fieldView(NomAsigs[nombre].ABREV));
    }
    for (std::size_t k = 0; k < 10; ++k) {
      if (!codigos[k][0]) continue;
      const int32_t p = BuscaEntidad(Profesores, codigos[k], -1);
      if (!EsIndiceValido(p, MaxProfesores)) continue;
      x.Profesores[k] = p;
      plat::setField(x.PR[k], plat::fieldView(Profesores[p].ABREV));
    }
    AsigProfs[i] = x;
  }
}

// The whole check before reading.
Veredicto Examina(const std::vector<uint8_t>& datos, CabeceraLeida& leida, Formato& f,
                  CabeceraAntigua& cab, Plano& plano) {
  if (!LeeCabecera(datos, NumEnterosAntiguos, leida) || !EtiquetaCompatible(leida) ||
      leida.version > 'G')
    return Veredicto::Incompatible;
  f = FormatoDe(leida.version, leida.etiqueta[10]);
  const Veredicto v = LeeValores(leida, f, cab);
  if (v != Veredicto::Bien) return v;
  plano = Planea(f, cab, leida.inicioBloques);
  return datos.size() >= plano.fin ? Veredicto::Bien : Veredicto::Incompatible;
}

// In place up to the terminator (a condition code keeps what follows an empty entry).
template <std::size_t N>
void Oem(char (&campo)[N]) {
  for (std::size_t k = 0; k < N && campo[k] != 0; ++k)
    campo[k] = static_cast<char>(plat::cp850ToCp1252(static_cast<unsigned char>(campo[k])));
}

}  // namespace

Veredicto ExaminaImagenAntigua(const std::vector<uint8_t>& datos) {
  CabeceraLeida leida;
  Formato f;
  CabeceraAntigua cab;
  Plano plano;
  return Examina(datos, leida, f, cab, plano);
}

int LeeDatosAntiguos(std::vector<uint8_t> datos) {
  CabeceraLeida leida;
  Formato f;
  CabeceraAntigua cab;
  Plano plano;
  const Veredicto veredicto = Examina(datos, leida, f, cab, plano);
  if (veredicto != Veredicto::Bien) return RechazaVeredicto(veredicto);

  // The file fits: the model is filled from here on.
  IniciaModelo();
  IniciaSesiones(1);
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
  ImpedirCambiarNombres = 0;
  NumDias = cab.dias;
  NumHoras = cab.horas;
  for (int k = 0; k < 6; ++k) Cortes[k] = cab.cortes[k];
  MaxHorasProf = cab.maxHoras;
  MinHorasProf = cab.minHoras;
  UsarMediasHoras = cab.medias;
  NumNomAsigs = cab.nNomAsigs;
  NumGrupos = cab.nGrupos;
  NumProfesores = cab.nProfesores;
  NumAulas = cab.nAulas;
  NumLineasAsig = cab.nLineas;
  NumAsigProfs = cab.nAsigProfs;
  RehaceTablaBandas();
  AvisoTrabajando(std::string(plat::fieldView(RutaDatos)));
  const unsigned char v = f.v;

  plat::BinaryReader r(std::move(datos));
  r.seek(plano.nombres);
  for (int32_t i = 0; i < NumNomAsigs; ++i) {
    TNomAsig x = NomAsigs[i];
    x.id = i;
    Lector c(r);
    const std::size_t ancho = f.nombre == 26 || f.nombre == 27 ? 21 : 41;
    LeeTexto(c, 0, ancho, x.NOMBRE);
    c.texto(ancho, x.ABREV);
    if (v >= 'C') c.texto(46, x.ABREV8);
    if (v >= '5') c.u8(f.nombre == 27 ? 26 : v >= 'C' ? 55 : 46, x.POND);
    if (v >= 'D') {
      c.i32(56, x.COLORFONDO);
      c.i32(60, x.ESTILOFOND);
      c.i32(64, x.COLORFUENT);
    } else {
      x.COLORFONDO = ColorConexion(i);
      x.ESTILOFOND = 4;
      x.COLORFUENT = 0;
    }
    if (v <= '4') x.POND = 1;
    c.fin(f.nombre);
    NomAsigs[i] = x;
  }

  r.seek(plano.grupos);
  LeeEntidades(r, f, cab, Grupos, NumGrupos, Tipo::Grupo);
  LeeEntidades(r, f, cab, Profesores, NumProfesores, Tipo::Profesor);
  const std::vector<std::string> departamentos = DepartamentosProfesores();
  AnadeDepartamentos(departamentos, false);
  for (int32_t i = 0; i < NumProfesores; ++i)
    if (Profesores[i].PREF[0] != 0) UsarMacrosPref = 1;
  LeeEntidades(r, f, cab, Aulas, NumAulas, Tipo::Aula);

  r.seek(plano.lineas);
  LeeLineas(r, f, NumLineasAsig);
  if (f.asigProfs) {
    r.seek(plano.asigProfs);
    LeeAsigProfs(r, NumAsigProfs);
  }
  if (f.comentario) {
    r.seek(plano.comentario);
    r.text(ComentarioGeneral);
  }
  if (f.conexiones) {
    r.seek(plano.conexiones);
    for (int k = 0; k < MaxEntradasConexion; ++k) {
      TConexion& con = Conexiones[k];
      r.skip(4);  // the member list as it was in memory
      con.COLORFONDO = r.i32();
      con.ESTILOFOND = r.i32();
      con.COLORFUENT = r.i32();
    }
  }
  if (!r.ok()) {  // the plan measured every block: not expected
    AvisoIncompatible();
    return RechazaDatos();
  }

  if (v < 'B') ConvierteTextosOem();
  if (v < 'C')
    for (TEntidad* tabla : {Grupos, Profesores, Aulas})
      for (int32_t i = 0; i < NumEntidades(tabla); ++i)
        if (tabla[i].id != Ninguno) tabla[i].N = (i + 1) * 10;

  plat::setField(CabeceraDatos, plat::fieldView(leida.etiqueta));
  TerminaLectura(false);
  return 1;
}

}  // namespace archivo_datos

void ConvierteTextosOem() {
  using archivo_datos::Oem;
  for (int32_t i = 0; i < std::min(NumNomAsigs, MaxNomAsigs); ++i) {
    Oem(NomAsigs[i].ABREV);
    Oem(NomAsigs[i].NOMBRE);
  }
  for (TEntidad* tabla : {Grupos, Profesores, Aulas})
    for (int32_t i = 0; i < NumEntidades(tabla); ++i) {
      TEntidad& e = tabla[i];
      Oem(e.ABREV);
      if (tabla == Grupos) {
        Oem(e.G.TURNO);
        Oem(e.G.NIVEL);
        Oem(e.G.CURSO);
        Oem(e.G.GRUPO);
      } else {
        Oem(e.NOMBRE);
      }
      Oem(e.PREF);
    }
  for (int32_t i = 0; i < std::min(NumLineasAsig, MaxLineasAsig); ++i) {
    TLineaAsig& l = LineasAsig[i];
    Oem(l.ASIG);
    Oem(l.GRUP);
    Oem(l.PROF);
    for (auto& aula : l.AULA) Oem(aula);
    Oem(l.PREF);
  }
  Oem(ComentarioGeneral);
}
