// The engine keeps indexes and caches in place of scans and rebuilds (the per-line piece
// index, room lists, preference grids, block heads, the ring marks of a removal, the
// moved marks of a try). A run with the plain form of each of those steps and a run with
// the engine's own forms must give the same timetable: the same places, teachers and
// rooms of every piece, the same occupancy, the same data file and the same number of
// candidate slots weighed, over several seeds, depths and modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PasosLiterales.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/Numerar.h"
#include "files/ArchivoDatos.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

#include "bench/EscuelaSintetica.h"

namespace {

using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

// Shows nothing; counts the candidate slots weighed.
class HostCuenta : public THostGeneracion {
 public:
  HostCuenta() { anterior_ = PonHostGeneracion(this); }
  ~HostCuenta() override { PonHostGeneracion(anterior_); }
  HostCuenta(const HostCuenta&) = delete;
  HostCuenta& operator=(const HostCuenta&) = delete;
  void AtiendeMensajes() override { ++candidatos; }
  long long candidatos = 0;

 private:
  THostGeneracion* anterior_ = nullptr;
};

// What a run leaves: per piece its slot, chosen teacher and room, and marks; every cell
// of every timetable; the data file; the candidate slots weighed.
struct Resultado {
  std::vector<int32_t> piezas;
  std::vector<int32_t> ocupacion;
  std::vector<uint8_t> datos;
  long long candidatos = 0;
};

Resultado TomaResultado(long long candidatos) {
  Resultado f;
  for (int i = 0; i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    f.piezas.insert(f.piezas.end(), {i, s.Linea, s.Posicion, s.ProfesorElegido, s.AulaElegida,
                                     s.Siguiente, s.Indicadores & (IndFijada | IndMarcada)});
  }
  auto tabla = [&](const TEntidad* t, int32_t n, int capas) {
    for (int32_t i = 0; i < n; ++i)
      if (t[i].Ocupacion)
        f.ocupacion.insert(f.ocupacion.end(), t[i].Ocupacion,
                           t[i].Ocupacion + CeldasSemana * capas);
  };
  tabla(Grupos, NumGrupos, 1);
  tabla(Profesores, NumProfesores, 1);
  tabla(Aulas, NumAulas, CapasAula);
  f.datos = ImagenDatos();
  f.candidatos = candidatos;
  return f;
}

// Where two lists first differ, for the failure message.
template <class T>
std::string PrimeraDiferencia(const std::vector<T>& a, const std::vector<T>& b) {
  std::ostringstream o;
  o << "tamanos " << a.size() << " y " << b.size();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) {
      o << "; primera diferencia en " << i << ": " << +a[i] << " y " << +b[i];
      break;
    }
  return o.str();
}

struct Caso {
  const char* nombre;
  int grupos;
  uint64_t semillaEscuela;
  bool flexibles;
  bool mediasHoras;
  uint32_t semilla;
  int potencia;
  std::vector<std::string_view> modos;  // run one after the other on the same model
  int horas = 6;                        // hours of the day
  bool densa = false;                   // every group in class all week, rooms chosen among many
};

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.nombre;
}

const std::vector<Caso> kCasos = {
    {"p1", 8, 3, true, false, 1, 1, {ModoPonerTodas}},
    {"p2", 8, 3, true, false, 2, 2, {ModoPonerTodas}},
    {"p3", 8, 3, true, false, 3, 3, {ModoPonerTodas}},
    {"p4", 8, 3, true, false, 4, 4, {ModoPonerTodas}},
    {"p3_otra", 10, 5, true, false, 9, 3, {ModoPonerTodas}},
    {"p3_medias", 8, 4, false, true, 7, 3, {ModoPonerTodas}},
    {"mover", 8, 3, true, false, 5, 3, {ModoPonerTodas, ModoMoverNoCondic}},
    {"nocolocadas", 8, 6, true, false, 6, 2, {ModoPonerTodas, ModoPonerNoColocadas}},
    // A week whose cells are no multiple of four or sixteen.
    {"p3_siete_horas", 8, 8, true, false, 8, 3, {ModoPonerTodas}, 7},
    // Rooms chosen among many by most lines: the chosen rooms a refused slot drops.
    {"p4_densa", 8, 11, true, false, 12, 4, {ModoPonerTodas}, 6, true},
    {"p5_densa_mover", 8, 12, true, false, 13, 5, {ModoPonerTodas, ModoMoverNoCondic}, 6, true},
    {"p5", 10, 13, true, false, 14, 5, {ModoPonerTodas}},
};

class GeneracionIdenticaTest : public MotorPrueba, public ::testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    MotorPrueba::SetUp();
    mensajes_.setDefault(plat::MsgAnswer::Yes);  // the check before generation runs too
    PonEntornoGenerar(nullptr);
    PonRegenera(nullptr);
  }
  void TearDown() override {
    pasos_literales::Quita();
    PreguntarComprobar = false;
    LiberaTablasNumerar();
  }

  // The school written as a data file in the program folder.
  std::filesystem::path Escuela(const Caso& c) {
    ParametrosEscuela p;
    p.grupos = c.grupos;
    p.semilla = c.semillaEscuela;
    p.flexibles = c.flexibles;
    p.mediasHoras = c.mediasHoras;
    p.horas = c.horas;
    p.aulasElegidas = c.densa;
    EscuelaSintetica e;
    const std::string error = GeneraEscuela(p, e);
    EXPECT_EQ(error, "");
    IniciaSesiones(1);
    if (UltimaSesion >= 0 && UltimaSesion < MaxSesiones) Sesiones[UltimaSesion].Posicion = -1;
    const std::vector<uint8_t> imagen = ImagenDatos();
    return carpeta_.write(
        "escuela.dat",
        std::string_view(reinterpret_cast<const char*>(imagen.data()), imagen.size()));
  }

  Resultado Genera(const std::filesystem::path& datos, const Caso& c, bool literal) {
    EXPECT_EQ(LeeDatos(datos.string().c_str()), 1);
    AjustesDeInicio();
    if (literal)
      pasos_literales::Pon();
    else
      pasos_literales::Quita();
    HostCuenta host;
    Potencia = static_cast<int8_t>(c.potencia);
    for (std::string_view modo : c.modos) {
      int paradas = 0;
      EXPECT_EQ(GeneraSinVentana(modo, c.semilla, &paradas), TResultadoGenerar::Sigue) << modo;
    }
    pasos_literales::Quita();
    const Resultado f = TomaResultado(host.candidatos);
    LiberaTablasNumerar();
    return f;
  }

  TempProgramFolder carpeta_;
  ScriptedMessages mensajes_;
};

TEST_P(GeneracionIdenticaTest, LosPasosLiteralesYLosRapidosDanElMismoHorario) {
  const Caso& c = GetParam();
  const std::filesystem::path datos = Escuela(c);
  const Resultado literal = Genera(datos, c, true);
  const Resultado rapida = Genera(datos, c, false);

  EXPECT_GT(literal.candidatos, 0);
  EXPECT_EQ(rapida.candidatos, literal.candidatos);
  EXPECT_TRUE(rapida.piezas == literal.piezas) << PrimeraDiferencia(rapida.piezas, literal.piezas);
  EXPECT_TRUE(rapida.ocupacion == literal.ocupacion)
      << PrimeraDiferencia(rapida.ocupacion, literal.ocupacion);
  EXPECT_TRUE(rapida.datos == literal.datos) << PrimeraDiferencia(rapida.datos, literal.datos);
  // The school is placed, at least in part: the comparison is not over empty timetables.
  int colocadas = 0;
  for (std::size_t k = 2; k < rapida.piezas.size(); k += 7) colocadas += rapida.piezas[k] != -1;
  EXPECT_GT(colocadas, 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, GeneracionIdenticaTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The summaries of every group, teacher and room that the check before generation makes
// with the grids kept (AbreResumenes) are those made one by one.
TEST_F(GeneracionIdenticaTest, LosResumenesAbiertosSonLosDeUnoEnUno) {
  for (const Caso& c : {kCasos[0], kCasos[4], kCasos[5]}) {
    LeeDatos(Escuela(c).string().c_str());
    ASSERT_GT(NumLineasAsig, 0);
    auto todos = [] {
      std::vector<int32_t> r;
      TResumenHora cuenta[HorasSemanaMax];
      auto anade = [&] {
        for (const TResumenHora& h : cuenta)
          r.insert(r.end(),
                   {h.LibresPrimera, h.ProhibidasPrimera, h.LibresSegunda, h.ProhibidasSegunda});
      };
      for (auto [tabla, n] : {std::pair{Grupos, NumGrupos}, std::pair{Profesores, NumProfesores},
                              std::pair{Aulas, NumAulas}})
        for (int32_t i = 0; i < n; ++i) {
          if (tabla[i].id == Ninguno) continue;
          const std::string abrev = plat::fieldString(tabla[i].ABREV);
          for (TResumenHora& h : cuenta) h = TResumenHora{-1, -1, -1, -1};
          ResumenPreferencias("*", tabla == Grupos ? abrev.c_str() : "*",
                              tabla == Profesores ? abrev.c_str() : "*",
                              tabla == Aulas ? abrev.c_str() : "*", 0, cuenta);
          anade();
        }
      return r;
    };
    const std::vector<int32_t> unoEnUno = todos();
    AbreResumenes();
    const std::vector<int32_t> abiertos = todos();
    CierraResumenes();
    EXPECT_TRUE(abiertos == unoEnUno) << c.nombre << ": " << PrimeraDiferencia(abiertos, unoEnUno);
    EXPECT_NE(std::count(unoEnUno.begin(), unoEnUno.end(), 0), std::ssize(unoEnUno));
  }
}

// Pattern matching reads the texts in place; the plain form copied them first.
int CoincideLiteral(const char* patron, const char* texto) {
  std::string p(patron ? std::string_view(patron).substr(0, 127) : std::string_view());
  std::string t(texto ? std::string_view(texto).substr(0, 127) : std::string_view());
  p.resize(std::strlen(p.c_str()));
  t.resize(std::strlen(t.c_str()));
  if (p == t || p == "*") return 1;
  const std::size_t ultima = p.rfind('*');
  if (ultima == std::string::npos || ultima != 0) {
    if (ultima == std::string::npos || ultima != p.size() - 1) return 0;
    const std::string_view resto = std::string_view(p).substr(0, ultima);
    return t.compare(0, resto.size(), resto) == 0 && t.size() >= resto.size() ? 1 : 0;
  }
  return t.find(std::string_view(p).substr(1)) != std::string::npos ? 1 : 0;
}

TEST(CoincideTest, DaLoMismoQueLaFormaQueCopiaLosTextos) {
  const std::string largo(200, 'A');
  const std::vector<const char*> textos = {
      "",    "*", "**",   "A",    "AB",   "ABC", "A*", "*B",   "*C",    "AB*",        "*AB",
      "A*C", "B", "ABCD", "LAB1", "LAB*", "*1",  "L*", "lab1", nullptr, largo.c_str()};
  for (const char* p : textos)
    for (const char* t : textos)
      EXPECT_EQ(Coincide(p, t, 0), CoincideLiteral(p, t))
          << (p ? p : "(null)") << " / " << (t ? t : "(null)");
  // A fixed-width field read in place, as its text would be.
  for (const char* p : textos) {
    for (const char* campo : {"LAB1", "LAB", "", "ABCDE", "AB\0CD"}) {
      char ancho5[5] = {};
      std::memcpy(ancho5, campo, std::min<std::size_t>(5, std::strlen(campo) + 1));
      const std::string texto(plat::fieldView(ancho5, sizeof ancho5));
      EXPECT_EQ(CoincideCampo(p, ancho5, sizeof ancho5), CoincideLiteral(p, texto.c_str()))
          << (p ? p : "(null)") << " / " << campo;
      // The pattern read once answers as the field matched each time.
      EXPECT_EQ(TPatronCampo(p).Casa(ancho5, sizeof ancho5),
                CoincideCampo(p, ancho5, sizeof ancho5) == 1)
          << (p ? p : "(null)") << " / " << campo;
    }
    for (const char* t : textos)
      if (t) {
        const std::string_view v(t);
        const std::size_t ancho = std::min<std::size_t>(v.size() + 1, 160);
        EXPECT_EQ(TPatronCampo(p).Casa(t, ancho), CoincideCampo(p, t, ancho) == 1)
            << (p ? p : "(null)") << " / " << v.substr(0, 8);
      }
    EXPECT_EQ(TPatronCampo(p).Casa(nullptr, 0), CoincideCampo(p, nullptr, 0) == 1);
  }
  // A field with bytes after its terminator: only the text counts.
  const char campo[6] = {'L', 'A', 'B', 0, 'X', 0};
  EXPECT_EQ(Coincide("LAB", campo, 0), 1);
  EXPECT_EQ(Coincide("LAB*", campo, 0), 1);
  EXPECT_EQ(Coincide("lab", "LAB", 1), 1);
  EXPECT_EQ(Coincide("lab", "LAB", 0), 0);
}

}  // namespace
