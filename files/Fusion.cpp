#include "files/Fusion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/Config.h"
#include "files/PiezasLeidas.h"
#include "files/RutaDatos.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Entorno.h"
#include "model/IdentidadLinea.h"
#include "model/Medidas.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"

namespace {

using archivo_datos::CabeceraLeida;
using archivo_datos::Lector;
using archivo_datos::Veredicto;

// The highest start hour: the condition codes and the grids hold 20 hours.
constexpr int32_t MaxHoraComienzo = 20;

// One file of the merge, loaded and checked.
struct Archivo {
  std::string ruta;
  std::vector<uint8_t> datos;
  CabeceraLeida cab;
  int32_t N(int k) const { return cab.enteros[static_cast<std::size_t>(k - 1)]; }
};

void AvisoImposibleAbrir(const std::string& ruta) {
  archivo_datos::AvisoParada("SImposibleAbrir", "Imposible abrir archivo.", " (" + ruta + ")");
}

// Loads and checks one file whole. False after its message.
bool Carga(const std::string& ruta, int numero, Archivo& a) {
  a.ruta = ruta;
  if (ruta.empty() || !plat::readWholeFile(plat::pathFrom1252(ruta), a.datos)) {
    AvisoImposibleAbrir(ruta);
    return false;
  }
  const bool cabecera =
      archivo_datos::LeeCabecera(a.datos, archivo_datos::NumEnterosCabecera, a.cab) &&
      archivo_datos::EtiquetaCompatible(a.cab) && a.cab.version >= 'M';
  // The first file must carry a solution of at least two pieces.
  if (!cabecera || (numero == 1 && a.N(9) <= 0)) {
    archivo_datos::AvisoIncompatible();
    return false;
  }
  archivo_datos::RegistroDanado dano;
  switch (archivo_datos::ExaminaImagenActual(a.datos, &dano)) {
    case Veredicto::Bien:
      return true;
    case Veredicto::Danado:
      archivo_datos::AvisoRegistroDanado(dano, " (" + ruta + ")");
      return false;
    case Veredicto::NoCabe:
      archivo_datos::AvisoNoCabe();
      return false;
    case Veredicto::Incompatible:
      archivo_datos::AvisoIncompatible();
      return false;
  }
  return false;
}

// A start past hour 20 puts every hour of its file past the merged day, where they are
// dropped (as the wizard warns); any larger start drops the same.
int32_t Comienzo(int32_t c) {
  return std::clamp(c, 1, MaxHoraComienzo + 1);
}

bool DiasSolapados(const TFusion& f) {
  const int32_t c1 = Comienzo(f.Comienzo1), c2 = Comienzo(f.Comienzo2);
  return f.ArchivosValidos == 2 && std::max(c1, c2) < std::min(c1 + f.Horas1, c2 + f.Horas2);
}

// The state of the merge of one file.
class Fundidor {
 public:
  Fundidor(TFusion& f, const Archivo& a, int numero) : f_(f), a_(a), k_(numero - 1), r_(a.datos) {
    horas_ = a.N(2);
    desplazamiento_ = 2 * (Comienzo(numero == 1 ? f.Comienzo1 : f.Comienzo2) - 1);
  }

  int Funde();

 private:
  // A slot of the file in the merged week, -1 when it falls beyond the merged day.
  int32_t Traslada(int32_t s) const {
    if (s < 0) return s;
    const int32_t medias = 2 * horas_;
    const int32_t dia = s / medias;
    const int32_t media = s % medias + desplazamiento_;
    if (dia >= a_.N(1) || dia >= NumDias || media >= 2 * NumHoras) return -1;
    return dia * NumHoras * 2 + media;
  }

  // The merged record of a file identifier through a correspondence table (the first
  // one that holds it); the sentinels stay, anything else without an entry is none.
  int32_t Corresponde(const std::vector<int32_t>& inversa, int32_t v) const {
    if (v == Ninguno || v == Indeterminado) return v;
    if (v < 0 || v >= static_cast<int32_t>(inversa.size())) return Ninguno;
    return inversa[static_cast<std::size_t>(v)];
  }
  std::vector<int32_t> Inversa(const std::vector<TCorrespondencia>& corr) const {
    std::vector<int32_t> inv(corr.size(), Ninguno);
    for (std::size_t m = corr.size(); m-- > 0;) {
      const int32_t id = corr[m].Archivo[k_];
      if (id >= 0 && id < static_cast<int32_t>(inv.size()))
        inv[static_cast<std::size_t>(id)] = static_cast<int32_t>(m);
    }
    return inv;
  }

  void Parametros();
  bool Cabe() const;
  void LeeNombres();
  void Entidades(TEntidad* tabla, int32_t& num, std::vector<TCorrespondencia>& corr, int32_t n,
                 bool esGrupo);
  void LeeLineas();
  int16_t NumeroConexion(int16_t n);
  void LeeAsigProfs();
  TFilaIncompleta& Incompleta(int32_t fila);
  void LeeAsigDeparts();
  template <class T, class Campos>
  void LeeLineasPlan(int32_t n, T* tabla, int32_t& num, Campos campos);
  void LeeConexiones();
  void Comentario(char (&destino)[TamComentarioGeneral]);
  void LeePiezas();
  void LeeTextos();

  TFusion& f_;
  const Archivo& a_;
  int k_;
  plat::BinaryReader r_;
  int32_t horas_ = 1, desplazamiento_ = 0;
};

void Fundidor::Parametros() {
  const bool primero = k_ == 0;
  if (primero) {
    f_.Dias1 = a_.N(1);
    f_.HorasDia1 = a_.N(2);
  }
  ImpedirCambiarNombres = a_.N(26) != 0 ? 1 : 0;  // the second file's stands
  NumHoras = HorasFundidas(f_.HoraUltima);
  NumDias = std::min(primero ? a_.N(1) : std::max(NumDias, a_.N(1)), 7);

  // The cuts moved by the start hour: the first file's at places 1 to 6, the second's
  // after the last place the first filled, while places last; beyond the day, none.
  int ultimo = 0;
  if (!primero)
    for (int p = 0; p < 6; ++p)
      if (Cortes[p] > 0) ultimo = p + 1;
  for (int c = 0; c < 6; ++c) {
    const int32_t corte = a_.N(11 + c);
    const int lugar = primero ? c : ultimo + c;
    if (lugar >= 6) break;
    int32_t movido = corte > 0 ? corte + desplazamiento_ / 2 : 0;
    if (movido > NumHoras) movido = 0;
    if (primero || movido > 0) Cortes[lugar] = movido;
  }
  MaxHorasProf = primero ? a_.N(17) : std::max(MaxHorasProf, a_.N(17));
  MinHorasProf = primero ? a_.N(18) : std::min(MinHorasProf, a_.N(18));
  for (auto [destino, k] : {std::pair{&UsarMediasHoras, 19}, std::pair{&SesionesEnMitad, 20},
                            std::pair{&UsarVistaPrGrAs, 21}, std::pair{&UsarProfIndet, 22},
                            std::pair{&UsarAulaIndet, 23}, std::pair{&UsarConexFlex, 24},
                            std::pair{&UsarMacrosPref, 25}})
    if (a_.N(k) > 0) *destino = 1;
}

// What the file adds must fit the tables beside what is merged already.
bool Fundidor::Cabe() const {
  return NumNomAsigs + a_.N(3) <= MaxNomAsigs && NumLineasAsig + a_.N(7) <= MaxLineasAsig &&
         NumGrupos + a_.N(4) <= MaxGrupos && NumProfesores + a_.N(5) <= MaxProfesores &&
         NumAulas + a_.N(6) <= MaxAulas && NumAsigProfs + a_.N(8) <= MaxAsigProfs &&
         NumAsigDeparts + a_.N(27) <= MaxAsigDeparts && UltimaSesion + a_.N(9) + 1 <= MaxSesiones &&
         NumTextosLibres + a_.N(10) <= MaxTextosLibres;
}

void Fundidor::LeeNombres() {
  for (int32_t i = 0; i < a_.N(3); ++i) {
    TNomAsig x{};
    Lector c(r_);
    archivo_datos::CamposNomAsig(c, x);
    const std::string_view abrev = plat::fieldView(x.ABREV);
    if (abrev.empty()) continue;
    const int32_t id = archivo_datos::IdLeido(x.id, MaxNomAsigs);
    bool hallado = false;
    for (int32_t m = 0; m < NumNomAsigs && !hallado; ++m)
      if (plat::fieldView(NomAsigs[m].ABREV) == abrev) {
        f_.CorrNomAsigs[m].Archivo[k_] = id;
        hallado = true;
      }
    if (hallado) continue;
    const int32_t m = NumNomAsigs++;
    x.id = m;
    NomAsigs[m] = x;
    f_.CorrNomAsigs[m].Archivo[k_] = id;
  }
}

void Fundidor::Entidades(TEntidad* tabla, int32_t& num, std::vector<TCorrespondencia>& corr,
                         int32_t n, bool esGrupo) {
  const bool esAula = tabla == Aulas;
  const bool esProfesor = tabla == Profesores;
  const int32_t max = MaxEntidades(tabla);
  for (int32_t i = 0; i < n; ++i) {
    TEntidad x{};
    Lector c(r_);
    archivo_datos::CamposEntidad(c, x, esGrupo);
    const std::string_view abrev = plat::fieldView(x.ABREV);
    if (abrev.empty()) continue;
    const int32_t id = archivo_datos::IdLeido(x.id, max);
    // A code of the file's grid at its place in the combined week (-1 beyond the day);
    // codes a table does not allow become ".".
    const auto codigoMovido = [&](int32_t dia, int32_t k, char& codigo) {
      if (dia >= a_.N(1) || dia >= NumDias || k + desplazamiento_ >= 2 * NumHoras) return -1;
      codigo = x.CuadroHorario[dia * horas_ * 2 + k];
      const bool valido = (codigo != 0 && std::strchr(".pxzoad", codigo)) ||
                          (esAula && codigo >= '0' && codigo <= '9');
      if (!valido) codigo = '.';
      return dia * NumHoras * 2 + k + desplazamiento_;
    };
    int32_t hallado = -1;
    for (int32_t m = 0; m < num && hallado < 0; ++m)
      if (plat::fieldView(tabla[m].ABREV) == abrev) {
        corr[static_cast<std::size_t>(m)].Archivo[k_] = id;
        hallado = m;
      }
    if (hallado >= 0) {
      // The first file's record stands; the hours of the day that only the second file
      // fills take its grid there (a room that holds two groups at those hours, a
      // teacher who is not there), so its timetable stands as it stood in its file.
      const TCorrespondencia& c = corr[static_cast<std::size_t>(hallado)];
      if (k_ == 1 && c.Archivo[0] >= 0) {
        const int32_t desde1 = 2 * (Comienzo(f_.Comienzo1) - 1);
        for (int32_t dia = 0; dia < a_.N(1); ++dia)
          for (int32_t k = 0; k < 2 * horas_; ++k) {
            char codigo = '.';
            const int32_t celda = codigoMovido(dia, k, codigo);
            const int32_t media = k + desplazamiento_;
            const bool delPrimero =
                dia < f_.Dias1 && media >= desde1 && media < desde1 + 2 * f_.HorasDia1;
            if (celda >= 0 && !delPrimero) tabla[hallado].CuadroHorario[celda] = codigo;
          }
      }
      continue;
    }

    const int32_t m = num++;
    x.id = m;
    x.Ocupacion = tabla[m].Ocupacion;  // the record keeps its own cells
    // The grid moved to the file's hours in the combined day.
    char cuadro[CeldasSemana];
    std::memset(cuadro, '.', CeldasSemana);
    for (int32_t dia = 0; dia < a_.N(1) && dia < NumDias; ++dia)
      for (int32_t k = 0; k < 2 * horas_; ++k) {
        char codigo = '.';
        const int32_t celda = codigoMovido(dia, k, codigo);
        if (celda >= 0) cuadro[celda] = codigo;
      }
    std::memcpy(x.CuadroHorario, cuadro, CeldasSemana);
    if (esProfesor)
      // From and to of each entry in use move with the day, within the merged day.
      for (int e = 0; e < 10; ++e) {
        char* entrada = x.PREF + 4 * e;
        if (entrada[0] == 0 || entrada[1] == 0) continue;
        for (int j = 2; j < 4; ++j) {
          const int v = static_cast<unsigned char>(entrada[j]) + desplazamiento_;
          entrada[j] = static_cast<char>(std::min(v, '0' + 2 * NumHoras));
        }
      }
    tabla[m] = x;
    corr[static_cast<std::size_t>(m)].Archivo[k_] = id;
  }
}

int16_t Fundidor::NumeroConexion(int16_t n) {
  if (!EsNumeroConexion(n)) return static_cast<int16_t>(Ninguno);
  std::vector<TCorrConexion>& c = f_.CorrConexiones;
  if (k_ == 0) {
    c[n].Tomado = n;
    return n;
  }
  if (c[n].Destino != -1) return static_cast<int16_t>(c[n].Destino);
  if (c[n].Tomado == -1) {
    c[n].Destino = c[n].Tomado = n;
    return n;
  }
  for (int y = 1; y < MaxEntradasConexion; ++y)
    if (c[y].Tomado == -1) {
      c[n].Destino = y;
      c[y].Tomado = y;
      return static_cast<int16_t>(y);
    }
  c[n].Destino = n;  // no number free
  return n;
}

void Fundidor::LeeLineas() {
  const bool solapados = DiasSolapados(f_);
  for (int32_t i = 0; i < a_.N(7); ++i) {
    TLineaAsig x{};
    Lector c(r_);
    archivo_datos::CamposLinea(c, x);
    if (!x.ASIG[0]) continue;
    x.NomAsig = archivo_datos::IndiceLeido(BuscaNomAsig(x.ASIG, -1), MaxNomAsigs);
    x.Grupo = archivo_datos::IndiceLeido(BuscaEntidad(Grupos, x.GRUP, -1), MaxGrupos);
    x.Profesor = archivo_datos::IndiceLeido(BuscaEntidad(Profesores, x.PROF, -1), MaxProfesores);
    x.Aula = archivo_datos::IndiceLeido(BuscaEntidad(Aulas, x.AULA[0], -1), MaxAulas);
    x.Actividad =
        x.ACTIV[0] ? archivo_datos::IndiceLeido(BuscaNomAsig(x.ACTIV, -1), MaxNomAsigs) : Ninguno;
    bool repetida = false;
    if (solapados)
      for (int32_t m = 0; m < NumLineasAsig && !repetida; ++m) {
        const TLineaAsig& l = LineasAsig[m];
        repetida = l.NomAsig == x.NomAsig && l.Grupo == x.Grupo && l.Profesor == x.Profesor &&
                   l.Aula == x.Aula;
      }
    if (repetida) continue;
    const int32_t m = NumLineasAsig++;
    f_.CorrLineas[static_cast<std::size_t>(m)].Archivo[k_] =
        archivo_datos::IdLeido(x.id, MaxLineasAsig);
    x.id = m;
    x.NCON = NumeroConexion(x.NCON);
    x.NCONFLEX = NumeroConexion(x.NCONFLEX);
    LineasAsig[m] = x;
  }

  for (int32_t m = 0; m < NumLineasAsig; ++m) {
    TLineaAsig& l = LineasAsig[m];
    l.Aula = archivo_datos::IndiceLeido(BuscaEntidad(Aulas, l.AULA[0], -1), MaxAulas);
    if (l.Aula == Indeterminado) UsarAulaIndet = 1;
    if (l.Profesor == Indeterminado) UsarProfIndet = 1;
    if (l.NCONFLEX < Indeterminado) UsarConexFlex = 1;
  }
  if (UsoMediasHoras() != 0) UsarMediasHoras = 1;
  for (const TEntidad* tabla : {Profesores, Grupos, Aulas})
    for (int32_t i = 0; i < NumEntidades(tabla); ++i)
      if (tabla[i].PREF[0] != 0) UsarMacrosPref = 1;
}

// Reads n teacher-subject or department lines of the second file onto the end of their
// table, with their subject name and teachers found again among the merged records; on
// overlapping days a line repeating one already there (same subject name, level and
// course) is dropped. The ids are renumbered after.
template <class T, class Campos>
void Fundidor::LeeLineasPlan(int32_t n, T* tabla, int32_t& num, Campos campos) {
  const bool solapados = DiasSolapados(f_);
  for (int32_t i = 0; i < n; ++i) {
    T x{};
    Lector c(r_);
    campos(c, x);
    if (!x.ASIG[0]) continue;
    x.NomAsig = archivo_datos::IndiceLeido(BuscaNomAsig(x.ASIG, -1), MaxNomAsigs);
    for (int k = 0; k < 10; ++k)
      x.Profesores[k] = x.PR[k][0] ? archivo_datos::IndiceLeido(
                                         BuscaEntidad(Profesores, x.PR[k], -1), MaxProfesores)
                                   : Ninguno;
    // The groups given to each teacher are counted again from the placed pieces.
    if constexpr (requires { x.Asignados; })
      for (uint8_t& g : x.Asignados) g = 0;
    bool repetida = false;
    if (solapados)
      for (int32_t m = 0; m < num && !repetida; ++m)
        repetida = tabla[m].NomAsig == x.NomAsig &&
                   plat::fieldView(tabla[m].NIVEL) == plat::fieldView(x.NIVEL) &&
                   plat::fieldView(tabla[m].CURSO) == plat::fieldView(x.CURSO);
    if (!repetida) tabla[num++] = x;
  }
  for (int32_t m = 0; m < num; ++m) tabla[m].id = m;
}

// The "*" lines that take a group of a teacher-subject row, counted as the data check
// counts them: the lines of its subject whose group is of its level and course.
int GruposDeFila(const TAsigProf& ap) {
  const std::string_view asig = plat::fieldView(ap.ASIG);
  int n = 0;
  for (int32_t i = 0; i < NumLineasAsig && i < MaxLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == Ninguno || l.PROF[0] != '*' || plat::fieldView(l.ASIG) != asig) continue;
    const int32_t g = BuscaEntidad(Grupos, plat::fieldString(l.GRUP).c_str(), -1);
    if (g < 0 || g >= NumGrupos) continue;
    if (plat::fieldView(Grupos[g].G.NIVEL, 5) == plat::fieldView(ap.NIVEL, 5) &&
        plat::fieldView(Grupos[g].G.CURSO, 3) == plat::fieldView(ap.CURSO, 3))
      ++n;
  }
  return n;
}

int SumaGruposFila(const TAsigProf& ap) {
  int suma = 0;
  for (uint8_t n : ap.NGR) suma += static_cast<int8_t>(n);
  return suma;
}

// The entry of FilasIncompletas for the merged teacher-subject row fila, made when missing.
TFilaIncompleta& Fundidor::Incompleta(int32_t fila) {
  const TAsigProf& ap = AsigProfs[fila];
  TFilaIncompleta fi{
      plat::fieldString(ap.ASIG), plat::fieldString(ap.NIVEL), plat::fieldString(ap.CURSO), {}};
  for (TFilaIncompleta& r : f_.FilasIncompletas)
    if (r.Asig == fi.Asig && r.Nivel == fi.Nivel && r.Curso == fi.Curso) return r;
  return f_.FilasIncompletas.emplace_back(std::move(fi));
}

// The teacher-subject rows: one row for each subject, level and course, as the data check
// wants them. A row of the second file whose subject, level and course the merged rows
// hold already is joined to that row: its teachers are added (a teacher both rows name
// gives the groups of both). Where the days overlap, the lines repeated in both files
// were taken once: the groups the second file's row adds beyond those lines are taken
// back from what it added, so the row gives out as many groups as its lines need.
void Fundidor::LeeAsigProfs() {
  struct Aporte {
    int32_t fila = -1;
    int cantidad[10] = {};
    bool nueva[10] = {};
  };
  std::vector<Aporte> aportes;
  for (int32_t i = 0; i < a_.N(8); ++i) {
    TAsigProf x{};
    Lector c(r_);
    archivo_datos::CamposAsigProf(c, x);
    if (!x.ASIG[0]) continue;
    x.NomAsig = archivo_datos::IndiceLeido(BuscaNomAsig(x.ASIG, -1), MaxNomAsigs);
    for (int k = 0; k < 10; ++k)
      x.Profesores[k] = x.PR[k][0] ? archivo_datos::IndiceLeido(
                                         BuscaEntidad(Profesores, x.PR[k], -1), MaxProfesores)
                                   : Ninguno;
    // The groups given to each teacher are counted again from the placed pieces.
    for (uint8_t& g : x.Asignados) g = 0;
    int32_t fila = -1;
    for (int32_t m = 0; m < NumAsigProfs && fila < 0; ++m)
      if (plat::fieldView(AsigProfs[m].ASIG) == plat::fieldView(x.ASIG) &&
          plat::fieldView(AsigProfs[m].NIVEL) == plat::fieldView(x.NIVEL) &&
          plat::fieldView(AsigProfs[m].CURSO) == plat::fieldView(x.CURSO))
        fila = m;
    if (fila < 0) {
      AsigProfs[NumAsigProfs++] = x;
      continue;
    }
    TAsigProf& destino = AsigProfs[fila];
    Aporte aporte;
    aporte.fila = fila;
    for (int k = 0; k < 10; ++k) {
      const std::string_view pr = plat::fieldView(x.PR[k]);
      const int grupos = static_cast<int8_t>(x.NGR[k]);
      if (pr.empty() || grupos <= 0) continue;
      int columna = -1;
      for (int j = 0; j < 10 && columna < 0; ++j)
        if (plat::fieldView(destino.PR[j]) == pr) columna = j;
      for (int j = 0; j < 10 && columna < 0; ++j)
        if (!destino.PR[j][0] && static_cast<int8_t>(destino.NGR[j]) <= 0) {
          columna = j;
          std::memcpy(destino.PR[j], x.PR[k], sizeof destino.PR[j]);
          destino.Profesores[j] = x.Profesores[k];
          destino.NGR[j] = 0;
          aporte.nueva[j] = true;
        }
      if (columna < 0) {
        // Ten teachers already: the row has no column left. The teacher and the groups
        // stay out of the row, and the merge names them.
        Incompleta(fila).Profesores.emplace_back(pr);
        continue;
      }
      const int antes = static_cast<int8_t>(destino.NGR[columna]);
      const int despues = std::min(antes + grupos, 127);
      destino.NGR[columna] = static_cast<uint8_t>(despues);
      aporte.cantidad[columna] += despues - antes;
    }
    aportes.push_back(aporte);
  }
  for (const Aporte& a : aportes) {
    TAsigProf& ap = AsigProfs[a.fila];
    int sobran = SumaGruposFila(ap) - GruposDeFila(ap);
    for (int j = 9; j >= 0 && sobran > 0; --j) {
      const int quita = std::min(sobran, a.cantidad[j]);
      ap.NGR[j] = static_cast<uint8_t>(static_cast<int8_t>(ap.NGR[j]) - quita);
      sobran -= quita;
      // A teacher the second file brought who gives no group is not named.
      if (a.nueva[j] && static_cast<int8_t>(ap.NGR[j]) <= 0) {
        std::memset(ap.PR[j], 0, sizeof ap.PR[j]);
        ap.Profesores[j] = Ninguno;
        ap.NGR[j] = 0;
      }
    }
  }
  for (int32_t m = 0; m < NumAsigProfs; ++m) AsigProfs[m].id = m;
}

void Fundidor::LeeAsigDeparts() {
  LeeLineasPlan(a_.N(27), AsigDeparts, NumAsigDeparts,
                [](Lector& c, TAsigDepart& x) { archivo_datos::CamposAsigDepart(c, x); });
}

void Fundidor::LeeConexiones() {
  std::vector<archivo_datos::ConexionArchivo> registros(MaxEntradasConexion);
  for (auto& a : registros) {
    Lector c(r_);
    archivo_datos::CamposConexion(c, a);
  }
  const int32_t largo = std::min(NumDias * NumHoras * (UsarMediasHoras + 1), CeldasSemana);
  const std::vector<int32_t> lineas = Inversa(f_.CorrLineas);
  for (int x = 0; x < MaxEntradasConexion; ++x) {
    const archivo_datos::ConexionArchivo& a = registros[static_cast<std::size_t>(x)];
    const bool conRejilla = a.Filas > 0 && a.Columnas > 0;
    // The second file's connection goes to the number its lines were given; one that no
    // line of that file carries is not taken.
    int destino = x;
    if (k_ == 1) destino = f_.CorrConexiones[static_cast<std::size_t>(x)].Destino;
    if (destino < 0 || destino >= MaxEntradasConexion) {
      if (conRejilla)
        r_.skip(static_cast<std::size_t>(a.Filas + 1) * (a.Columnas + 1) * archivo_datos::TamCelda);
      continue;
    }
    TConexion& con = Conexiones[destino];
    LiberaConexion(con);
    con.Tipo = a.Tipo;
    con.Filas = a.Filas;
    con.Columnas = a.Columnas;
    if (!conRejilla) {
      con.Filas = con.Columnas = 0;
      continue;
    }
    const bool cabe = a.Filas <= MaxMiembrosConexion && a.Columnas < 200 && largo > 0 &&
                      ReservaCeldasConexion(con, a.Filas, largo);
    if (cabe)
      for (int32_t n = 0; n < con.CeldasReservadas; ++n) IniciaCeldaConexion(&con.Celdas[n]);
    for (int32_t fila = 0; fila <= a.Filas; ++fila)
      for (int32_t j = 0; j <= a.Columnas; ++j) {
        TCeldaConexion celda{};
        Lector c(r_);
        archivo_datos::CamposCelda(c, celda);
        if (!cabe || j >= largo) continue;
        celda.Linea = Corresponde(lineas, celda.Linea);
        celda.Conexion = static_cast<int16_t>(destino);
        celda.Posicion = celda.Pieza = -1;
        con.Celdas[static_cast<std::size_t>(fila) * static_cast<std::size_t>(largo) +
                   static_cast<std::size_t>(j)] = celda;
      }
    if (!cabe) {
      LiberaConexion(con);
      con.Filas = con.Columnas = 0;
    }
  }
}

void Fundidor::Comentario(char (&destino)[TamComentarioGeneral]) {
  char texto[TamComentarioGeneral] = {};
  r_.text(texto);
  const std::string unido = (k_ == 0 ? std::string() : std::string(plat::fieldView(destino))) +
                            std::string(plat::fieldView(texto));
  plat::setField(destino, unido);  // cut to 1,199 characters
}

void Fundidor::LeePiezas() {
  const int32_t base = UltimaSesion;  // pieces read so far
  const int32_t n = a_.N(9) + 1;
  const std::vector<int32_t> lineas = Inversa(f_.CorrLineas), nombres = Inversa(f_.CorrNomAsigs),
                             grupos = Inversa(f_.CorrGrupos),
                             profesores = Inversa(f_.CorrProfesores), aulas = Inversa(f_.CorrAulas);
  const int32_t semanaArchivo = a_.N(1) * a_.N(2) * 2;
  for (int32_t i = 0; i < n; ++i) {
    TSesion x{};
    Lector c(r_);
    archivo_datos::CamposSesion(c, x);
    const bool colocada = x.Posicion >= 0 && x.Posicion < semanaArchivo;
    x.Posicion = x.Posicion >= semanaArchivo ? -1 : Traslada(x.Posicion);
    for (int16_t* con : {&x.NCON, &x.NCONFLEX}) {
      if (!EsNumeroConexion(*con)) {
        *con = static_cast<int16_t>(Ninguno);
      } else if (k_ == 1) {
        const int32_t destino = f_.CorrConexiones[static_cast<std::size_t>(*con)].Destino;
        *con = static_cast<int16_t>(EsNumeroConexion(destino) ? destino : Ninguno);
      }
    }
    x.Siguiente = (x.Siguiente >= 0 && x.Siguiente < n ? x.Siguiente : i) + base;
    x.Linea = Corresponde(lineas, x.Linea);
    x.NomAsig = Corresponde(nombres, x.NomAsig);
    for (int32_t* g : {&x.Grupo, &x.GrupoReasignado}) *g = Corresponde(grupos, *g);
    for (int32_t* p : {&x.Profesor, &x.ProfesorReasignado, &x.ProfesorElegido, &x.ProfesorGuardado})
      *p = Corresponde(profesores, *p);
    for (int32_t* a : {&x.Aula, &x.AulaReasignada, &x.AulaElegida, &x.AulaGuardada})
      *a = Corresponde(aulas, *a);
    x.FilaBolsa = Ninguno;  // found again for the placed pieces of "*" teachers
    x.Emparejada = 0;
    if (x.Longitud == 1) UsarMediasHoras = 1;
    Sesiones[base + i] = x;
    const auto k = static_cast<std::size_t>(base + i);
    if (f_.ColocadasEnArchivo.size() <= k) f_.ColocadasEnArchivo.resize(k + 1, 0);
    f_.ColocadasEnArchivo[k] = colocada ? 1 : 0;
  }
  UltimaSesion += n;
}

void Fundidor::LeeTextos() {
  const std::vector<int32_t> grupos = Inversa(f_.CorrGrupos),
                             profesores = Inversa(f_.CorrProfesores), aulas = Inversa(f_.CorrAulas);
  const int32_t semanaArchivo = a_.N(1) * a_.N(2) * 2;
  for (int32_t i = 0; i < a_.N(10); ++i) {
    TTextoLibre x{};
    Lector c(r_);
    archivo_datos::CamposTextoLibre(c, x);
    const int32_t posicion = x.Posicion >= semanaArchivo ? -1 : Traslada(x.Posicion);
    x.Posicion = static_cast<int16_t>(posicion < 0 ? -1 : posicion);
    x.Profesor = Corresponde(profesores, x.Profesor);
    x.Grupo = Corresponde(grupos, x.Grupo);
    x.Aula = Corresponde(aulas, x.Aula);
    TextosLibres[NumTextosLibres++] = x;
  }
}

int Fundidor::Funde() {
  Parametros();
  if (!Cabe()) {
    archivo_datos::AvisoNoCabe();
    return 0;
  }
  archivo_datos::AvisoTrabajando(a_.ruta);
  r_.seek(a_.cab.inicioBloques);
  LeeNombres();
  Entidades(Grupos, NumGrupos, f_.CorrGrupos, a_.N(4), true);
  Entidades(Profesores, NumProfesores, f_.CorrProfesores, a_.N(5), false);
  std::vector<std::string> departamentos;
  for (int32_t i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id != Ninguno)
      departamentos.emplace_back(plat::fieldView(Profesores[i].TEXTO));
  archivo_datos::AnadeDepartamentos(departamentos, false);
  Entidades(Aulas, NumAulas, f_.CorrAulas, a_.N(6), false);
  LeeLineas();
  LeeAsigProfs();
  LeeAsigDeparts();
  LeeConexiones();
  Comentario(ComentarioGeneral);
  LeePiezas();
  Comentario(ComentarioSolucion);
  LeeTextos();
  archivo_datos::AnadeTextosCelda();
  AvisosDatos().Medidor(0);
  EntornoPreparacion().TextoEstado("");
  EntornoPreparacion().CursorEspera(false);
  return r_.ok() ? 1 : 0;  // the check measured every block: not expected
}

// Everything the merge fills starts from nothing.
void Prepara(TFusion& f) {
  HayErrores = 0;
  IniciaModelo();
  IniciaSesiones(1);
  for (int k = 1; k < 11; ++k) TablaBandas[k] = -1;
  UltimaSesion = 0;  // counts the pieces read until the end
  f.CorrNomAsigs.assign(static_cast<std::size_t>(MaxNomAsigs), {});
  f.CorrGrupos.assign(static_cast<std::size_t>(MaxGrupos), {});
  f.CorrProfesores.assign(static_cast<std::size_t>(MaxProfesores), {});
  f.CorrAulas.assign(static_cast<std::size_t>(MaxAulas), {});
  f.CorrLineas.assign(static_cast<std::size_t>(MaxLineasAsig), {});
  f.CorrConexiones.assign(MaxEntradasConexion, {});
  NumDias = MaxHorasProf = MinHorasProf = 0;
  for (int32_t& c : Cortes) c = 0;
  UsarMediasHoras = SesionesEnMitad = UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = 0;
  UsarConexFlex = UsarMacrosPref = 0;
  f.ColocadasEnArchivo.clear();
}

// Every block of both solutions placed again at its slot, from the last piece down; a
// block whose cells are taken (in any of its pieces: in a connection ring each one heads
// a block of its own) stays unplaced.
void ColocaBloques() {
  const int32_t n = UltimaSesion + 1;
  std::vector<int32_t> posicion(static_cast<std::size_t>(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) {
    posicion[static_cast<std::size_t>(i)] = Sesiones[i].Posicion;
    Sesiones[i].Posicion = -1;
  }
  const int semana = SlotsSemana();
  const int u = UnidadPieza();
  // Each ring once, met at its highest piece: the walk of the blocks from the top down,
  // which also ends on rings whose pieces do not lie together.
  std::vector<char> visto(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (int i = UltimaSesion; i >= 0; --i) {
    const TSesion& s = Sesiones[i];
    const int32_t p = posicion[static_cast<std::size_t>(i)];
    if (visto[static_cast<std::size_t>(i)] || !TieneLineaReal(s) || p < 0 || p >= semana ||
        s.Siguiente > i + 1000)
      continue;
    const int h = CabezaBloque(i);
    const TSesion& cabeza = Sesiones[h];
    // A block with a piece of another length than one or two slots is not placed.
    bool largos = true;
    RecorreAnillo(h, [&largos, &visto](int j) {
      visto[static_cast<std::size_t>(j)] = 1;
      largos = largos && Sesiones[j].Longitud >= 1 && Sesiones[j].Longitud <= 2;
      return true;
    });
    const long long inicio = static_cast<long long>(posicion[static_cast<std::size_t>(h)]) -
                             (static_cast<long long>(cabeza.DesplBloque) + cabeza.NumPieza) * u;
    if (largos && posicion[static_cast<std::size_t>(h)] >= 0 && inicio >= 0 && inicio < semana)
      ColocaBloqueEntero(h, static_cast<int>(inicio));
  }
  for (int32_t i = 0; i < n; ++i) RegistraProfesorElegido(i);
  IdentificaSesionesLeidas();
}

// The blocks (each ring once) that stood in their own file's timetable and stand nowhere
// in the merged one: their hours fall past the merged day, or their cells were taken.
// A block left unplaced in its own file is no loss of the merge.
int32_t BloquesPerdidos(const std::vector<uint8_t>& colocadas) {
  const int32_t n = std::min<int32_t>(UltimaSesion + 1, static_cast<int32_t>(colocadas.size()));
  std::vector<char> visto(static_cast<std::size_t>(std::max(n, 0)), 0);
  int32_t perdidos = 0;
  for (int32_t i = n - 1; i >= 0; --i) {
    if (visto[static_cast<std::size_t>(i)] || !TieneLineaReal(Sesiones[i])) continue;
    bool antes = false, ahora = false;
    RecorreAnillo(i, [&](int j) {
      if (j < 0 || j >= n) return false;
      visto[static_cast<std::size_t>(j)] = 1;
      antes = antes || colocadas[static_cast<std::size_t>(j)] != 0;
      ahora = ahora || Sesiones[j].Posicion >= 0;
      return true;
    });
    if (antes && !ahora) ++perdidos;
  }
  return perdidos;
}

// The rows that could not take all their teachers, one a line ("ING ESO 1: PB5, PB6"), in a
// warning: the data check will find their groups short, and the user learns why here. A
// box has room for some rows; the rest are left to the data check.
void AvisoFilasIncompletas(const std::vector<TFilaIncompleta>& filas) {
  constexpr std::size_t MaxFilasAviso = 15;
  std::string lista;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (i == MaxFilasAviso) {
      lista += "\n\x85";
      break;
    }
    const TFilaIncompleta& r = filas[i];
    lista += "\n" + r.Asig + " " + r.Nivel + " " + r.Curso + ":";
    for (std::size_t k = 0; k < r.Profesores.size(); ++k)
      lista += (k ? ", " : " ") + r.Profesores[k];
  }
  const std::string formato = archivo_datos::TextoAviso(
      "SFusionProfesSinColumna",
      "Una l\xEDnea de Asig. de prof. admite diez profesores. En las l\xEDneas que siguen no "
      "caben todos los de los dos horarios, y los profesores indicados han quedado fuera con "
      "sus grupos:%s");
  std::vector<char> texto(formato.size() + lista.size() + 1);
  FormateaMensaje(texto.data(), static_cast<int>(texto.size()), formato.c_str(), lista.c_str());
  plat::showMessage(texto.data(), plat::fieldView(TituloAdvertencia), plat::MsgIcon::Exclamation);
}

// The teachers past their limits, one a line ("PB5: más de 5 h los días: Lunes, Martes; 32 h
// de clase, sus días admiten 25"), every one of them in one warning whose list scrolls:
// generation cannot place what their days do not hold.
void AvisoProfesoresExcedidos(const std::vector<TProfesorExcedido>& profesores) {
  const std::string formatoDias = archivo_datos::TextoAviso("SFusionDiasDeMas",
                                                            "m\xE1s de %s h los d\xED"
                                                            "as: %s");
  const std::string formatoSemana = archivo_datos::TextoAviso("SFusionSemanaDeMas",
                                                              "%s h de clase, sus d\xED"
                                                              "as admiten %s");
  std::string lista;
  for (const TProfesorExcedido& p : profesores) {
    lista += "\n" + p.Abrev + ":";
    char parte[TamBufMensaje];
    if (!p.DiasDeMas.empty()) {
      std::string dias;
      for (std::size_t k = 0; k < p.DiasDeMas.size(); ++k) {
        const int d = p.DiasDeMas[k];
        std::string nombre =
            d >= 0 && d < 7 ? std::string(plat::fieldView(NombresDias[d])) : std::to_string(d + 1);
        dias += (k ? ", " : "") + nombre;
      }
      FormateaMensaje(parte, sizeof parte, formatoDias.c_str(), std::to_string(p.MaxHDia).c_str(),
                      dias.c_str());
      lista += std::string(" ") + parte;
    }
    if (p.SemanaDeMas()) {
      FormateaMensaje(parte, sizeof parte, formatoSemana.c_str(),
                      TextoHorasDeMedias(p.MediasClase).c_str(),
                      TextoHorasDeMedias(p.MediasAdmitidas).c_str());
      lista += (p.DiasDeMas.empty() ? " " : "; ") + std::string(parte);
    }
  }
  const std::string formato = archivo_datos::TextoAviso(
      "SFusionLimitesProf",
      "En el horario combinado estos profesores pasan de su M\xE1x h/d\xED"
      "a o tienen m\xE1s "
      "horas de clase de las que admiten sus d\xED"
      "as. Suba sus l\xEDmites o reparta sus "
      "l\xEDneas con otro profesor antes de generar:%s");
  std::vector<char> texto(formato.size() + 1);
  FormateaMensaje(texto.data(), static_cast<int>(texto.size()), formato.c_str(), "");
  plat::showListMessage(texto.data(), lista, plat::fieldView(TituloAdvertencia),
                        plat::MsgIcon::Exclamation);
}

}  // namespace

std::vector<TProfesorExcedido> ProfesoresExcedidos() {
  std::vector<TProfesorExcedido> r;
  if (!Profesores) return r;
  const int32_t n = std::clamp(NumProfesores, 0, MaxProfesores);
  for (int32_t t = 0; t < n; ++t) {
    const TEntidad& e = Profesores[t];
    if (e.id == Ninguno || e.MAXIMO <= 0) continue;
    TProfesorExcedido p;
    p.Abrev = std::string(plat::fieldView(e.ABREV));
    p.MaxHDia = e.MAXIMO;
    const std::vector<int> dias = MediasColocadasPorDia(t);
    for (std::size_t d = 0; d < dias.size(); ++d)
      if (dias[d] > 2 * e.MAXIMO) p.DiasDeMas.push_back(static_cast<int32_t>(d));
    p.MediasAdmitidas = MediasAdmitidasProfesor(t);
    p.MediasClase = HorasClaseProfesor(t);
    if (!p.DiasDeMas.empty() || p.SemanaDeMas()) r.push_back(std::move(p));
  }
  return r;
}

void DiaCombinado(int32_t comienzo1, int32_t horas1, int32_t comienzo2, int32_t horas2,
                  int32_t& primera, int32_t& ultima) {
  primera = comienzo1 > 0 ? comienzo1 : 0;
  if (comienzo2 > 0 && (primera <= 0 || comienzo2 < primera)) primera = comienzo2;
  const long long fin1 = comienzo1 > 0 ? static_cast<long long>(comienzo1) + horas1 : 0;
  const long long fin2 = comienzo2 > 0 ? static_cast<long long>(comienzo2) + horas2 : 0;
  ultima = static_cast<int32_t>(std::clamp<long long>(std::max(fin1, fin2) - 1, -1, INT32_MAX));
}

int32_t HorasFundidas(int32_t horaUltima) {
  return std::clamp(horaUltima, 1, MaxHoraComienzo);
}

int CompruebaCabeceraFusion(const std::string& ruta, int32_t& horas) {
  horas = 0;
  std::vector<uint8_t> datos;
  if (ruta.empty() || !plat::readWholeFile(plat::pathFrom1252(ruta), datos)) {
    AvisoImposibleAbrir(ruta);
    return 0;
  }
  CabeceraLeida c;
  if (!archivo_datos::LeeCabecera(datos, archivo_datos::NumEnterosCabecera, c) ||
      !archivo_datos::EtiquetaCompatible(c) || c.version < 'M') {
    archivo_datos::AvisoIncompatible();
    return 0;
  }
  if (c.enteros[1] < 1 || c.enteros[1] > 20) {
    archivo_datos::AvisoNoCabe();
    return 0;
  }
  horas = c.enteros[1];
  return 1;
}

int FundeArchivo(TFusion& fusion, const std::string& ruta, int numero) {
  Archivo a;
  if (!Carga(ruta, numero, a)) return 0;
  Fundidor fundidor(fusion, a, numero);
  return fundidor.Funde();
}

int FundeHorarios(TFusion& fusion, const std::string& ruta1, const std::string& ruta2) {
  EntornoPreparacion().CursorEspera(true);
  fusion.BloquesSinColocar = 0;
  fusion.FilasIncompletas.clear();
  fusion.ProfesoresExcedidos.clear();
  Archivo a1, a2;
  const bool bien1 = Carga(ruta1, 1, a1);
  const bool bien2 = Carga(ruta2, 2, a2);  // told also when the first failed
  bool bien = bien1 && bien2;
  if (bien) {
    Prepara(fusion);
    Fundidor f1(fusion, a1, 1);
    bien = f1.Funde() == 1;
    if (bien) {
      Fundidor f2(fusion, a2, 2);
      bien = f2.Funde() == 1;
    }
  }
  if (!bien) {
    plat::setField(RutaDatos, ruta1);
    return archivo_datos::RechazaDatos();
  }

  UltimaSesion -= 1;  // from the count of pieces read to the index of the last
  archivo_datos::RehaceTablaBandas();
  ClavesPendientes = true;
  AsignaClav();
  archivo_datos::CierraAnillosLeidos();
  ColocaBloques();
  fusion.BloquesSinColocar = BloquesPerdidos(fusion.ColocadasEnArchivo);
  fusion.ProfesoresExcedidos = ProfesoresExcedidos();

  // The merged data have no file of their own until they are saved: they are named in the
  // data folder, or in the current folder when there is none yet.
  std::string carpeta(plat::fieldView(CarpetaDatos));
  if (carpeta.empty()) {
    std::error_code ec;
    const std::filesystem::path actual = std::filesystem::current_path(ec);
    if (!ec) carpeta = plat::pathTo1252(actual);
  }
  std::string anonima = carpeta.empty() || carpeta.back() == '/' || carpeta.back() == '\\'
                            ? carpeta + "anonimo.dat"
                            : carpeta + "/anonimo.dat";
  if (anonima.size() >= sizeof RutaDatos) anonima = "anonimo.dat";
  plat::setField(RutaDatos, anonima);
  plat::setField(NombreDatos, "anonimo");
  plat::setField(CabeceraDatos, EtiquetaDatos);
  plat::setField(CarpetaDatos, archivo_datos::CarpetaDeRuta());
  DatosCargados = true;
  SolucionEnMemoria = true;
  DatosModificados = true;
  SolucionModificada = true;
  SolucionAlDia = 0;
  AvisosDatos().PoneTitulo();
  EntornoPreparacion().CursorEspera(false);
  if (!fusion.FilasIncompletas.empty()) AvisoFilasIncompletas(fusion.FilasIncompletas);
  if (!fusion.ProfesoresExcedidos.empty()) AvisoProfesoresExcedidos(fusion.ProfesoresExcedidos);
  if (fusion.BloquesSinColocar > 0) {
    const std::string formato = archivo_datos::TextoAviso(
        "SFusionSinColocar",
        "%s bloques de sesiones no caben en el horario combinado y quedan sin colocar.");
    char texto[TamBufMensaje];
    FormateaMensaje(texto, sizeof texto, formato.c_str(),
                    std::to_string(fusion.BloquesSinColocar).c_str());
    plat::showMessage(texto, plat::fieldView(TituloInformacion), plat::MsgIcon::Information);
  }
  return 1;
}
