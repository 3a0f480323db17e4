/*
 * Builds a seeded synthetic school (groups, lines, connections, teachers and rooms) together with
 * a feasible placement of every session, writes it into the global model, and later checks that
 * the model's pieces can be placed at the planted times. Construye runs a fixed pipeline: it
 * plants connection blocks first, gives connections their teachers and rooms, gives own lines
 * teachers, packs each group's own sessions, then writes the tables and records the plantation
 * into EscuelaSintetica. The plan vectors refer to one another by index, and every random choice
 * comes from one Azar stream, so the order of calls fixes the school a seed produces.
 * ColocaSolucionPlantada rebuilds pieces from the written model and hands them to
 * ColocaPlantacion, which places each ring at its planted slot and lists what does not match;
 * PiezasEscuela counts those pieces.
 */
#include "bench/EscuelaSintetica.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>

#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Condiciones.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Text.h"

namespace {

// splitmix64: the same sequence on every platform and standard library, so that a seed
// names one school everywhere.
class Azar {
 public:
  // The whole state is the seed, so two generators built with the same seed return the same values
  // in the same order.
  explicit Azar(uint64_t semilla) : s_(semilla) {}
  // Each call adds a fixed increment to the state and mixes the sum with shift-xors and
  // multiplications; every bit of the 64-bit result depends on the whole state.
  uint64_t Siguiente() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Modulo reduction of one draw. For n of 0 or 1 the answer is 0 and no draw is consumed, so such
  // calls leave the sequence untouched; a change here changes every school already named by a
  // seed.
  int Menor(int n) {  // 0 .. n - 1
    return n <= 1 ? 0 : static_cast<int>(Siguiente() % static_cast<uint64_t>(n));
  }
  // Both ends are included: Entre(22, 30) draws Menor(9) and adds 22, giving 22 to 30.
  int Entre(int a, int b) { return a + Menor(b - a + 1); }
  // True when a draw in 0..99 falls below the percentage: Prob(10) holds for draws 0 to 9, Prob(0)
  // never, Prob(100) always.
  bool Prob(int porcentaje) { return Menor(100) < porcentaje; }
  // Fisher–Yates from the back: position i - 1 swaps with a position drawn in 0..i - 1, consuming
  // size - 1 draws; a vector of 0 or 1 elements consumes none.
  template <class T>
  void Baraja(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i)
      std::swap(v[i - 1], v[static_cast<std::size_t>(Menor(static_cast<int>(i)))]);
  }

 private:
  // Advanced by Siguiente only; Menor, Entre, Prob and Baraja all draw through it.
  uint64_t s_;
};

// Texts of the school are written here in UTF-8 and stored as Windows-1252.
std::string W(std::string_view utf8) {
  // Every name or text given to the model passes through here; abbreviations are plain ASCII and
  // are stored as they are.
  return plat::utf8ToCp1252(utf8);
}

// ---------------------------------------------------------------------------------
// Catalogue: rooms, departments, subjects, levels

enum Familia { Casa, Laboratorio, Gimnasio, Musica, Plastica, Taller, Informatica, Desdoble };
// Must equal the count of Familia values: it sizes kFamilias, numAulas_ and the room tables of
// EmpaquetaGrupo, all indexed by a Familia.
inline constexpr int NumFamilias = 8;

// Per-family data, found in kFamilias by the Familia value.
struct DatosFamilia {
  const char* prefijo;
  const char* nombre;
  // Compared with a room's uso per half-hour in AulaLibre; the gym's 2 lets two sessions share a
  // cell, and EscribeModelo writes the digit into every cell of such a room's grid.
  int capacidad;  // sessions at once
  bool lista;     // lines name the rooms one by one (up to five) instead of a pattern
};
// Rows must follow the order of Familia, since every lookup is kFamilias[f].
const DatosFamilia kFamilias[NumFamilias] = {
    {"A", "Aula", 1, false},
    {"LB", "Laboratorio", 1, false},
    {"GM", "Gimnasio", 2, false},
    {"MU", "Aula de música", 1, false},
    {"PL", "Aula de plástica", 1, false},
    {"TL", "Taller de tecnología", 1, false},
    {"IN", "Aula de informática", 1, true},
    {"DS", "Aula de desdoble", 1, false},
};

// Order must match kDeptos, which is indexed by these values.
enum Depto {
  DepLE,
  DepMA,
  DepIG,
  DepGH,
  DepBG,
  DepFQ,
  DepEF,
  DepMU,
  DepDB,
  DepTC,
  DepFR,
  DepRE,
  DepFI,
  DepCL,
  DepEC,
  DepOR
};
// A department's code and name; the code starts its teachers' abbreviations and the name becomes
// their text.
struct DatosDepto {
  const char* codigo;  // first two letters of its teachers' abbreviations
  const char* nombre;
};
// One row per Depto value, in the enum's order.
const DatosDepto kDeptos[] = {
    {"LE", "Lengua Castellana y Literatura"},
    {"MA", "Matemáticas"},
    {"IG", "Inglés"},
    {"GH", "Geografía e Historia"},
    {"BG", "Biología y Geología"},
    {"FQ", "Física y Química"},
    {"EF", "Educación Física"},
    {"MU", "Música"},
    {"DB", "Dibujo"},
    {"TC", "Tecnología"},
    {"FR", "Francés"},
    {"RE", "Religión"},
    {"FI", "Filosofía"},
    {"CL", "Cultura Clásica"},
    {"EC", "Economía"},
    {"OR", "Orientación"},
};

// Catalogue subject; abrev is the key MateriaDe matches, the department picks its teachers and the
// family picks its rooms.
struct Materia {
  const char* abrev;
  const char* abrev8;
  const char* nombre;
  // Copied into the model's POND field of the subject name.
  int pond;
  Depto depto;
  Familia familia;
  bool dobles;  // taught in two-hour sessions
  bool medias;  // in half-hour mode, two of its hours as sessions of an hour and a half
  bool indet;   // any teacher of the teacher-subject pool ("*")
};
// Indexed by the value MateriaDe returns; subject names are written in this order.
const Materia kMaterias[] = {
    {"LEN", "LENGUA", "Lengua Castellana y Literatura", 4, DepLE, Casa, false, false, false},
    {"MAT", "MATEMAT", "Matemáticas", 5, DepMA, Casa, false, false, false},
    {"ING", "INGLES", "Inglés", 4, DepIG, Casa, false, false, true},
    {"GEH", "GEOGHIST", "Geografía e Historia", 3, DepGH, Casa, false, true, false},
    {"BYG", "BIOGEOL", "Biología y Geología", 3, DepBG, Laboratorio, false, true, false},
    {"FYQ", "FISQUIM", "Física y Química", 4, DepFQ, Laboratorio, false, true, false},
    {"EF", "EDFISICA", "Educación Física", 1, DepEF, Gimnasio, false, false, false},
    {"MUS", "MUSICA", "Música", 2, DepMU, Musica, false, false, false},
    {"PLA", "PLASTICA", "Educación Plástica y Visual", 2, DepDB, Plastica, false, false, false},
    {"TEC", "TECNOLOG", "Tecnología", 3, DepTC, Taller, true, false, false},
    {"TIC", "TIC", "Tecnologías de la Información", 2, DepTC, Informatica, false, false, false},
    {"FRA", "FRANCES", "Francés", 2, DepFR, Casa, false, false, false},
    {"RMT", "REFMAT", "Refuerzo de Matemáticas", 2, DepMA, Casa, false, false, false},
    {"REL", "RELIGION", "Religión", 1, DepRE, Casa, false, false, false},
    {"VAL", "VALORES", "Valores Éticos", 1, DepFI, Casa, false, false, false},
    {"TUT", "TUTORIA", "Tutoría", 1, DepOR, Casa, false, false, false},
    {"ECO", "ECONOMIA", "Economía", 3, DepEC, Casa, false, false, false},
    {"LAT", "LATIN", "Latín", 3, DepCL, Casa, false, false, false},
    {"FIL", "FILOSOF", "Filosofía", 3, DepFI, Casa, false, true, false},
    {"CUC", "CULTCIEN", "Cultura Científica", 2, DepBG, Laboratorio, false, false, false},
    {"HES", "HISTESP", "Historia de España", 3, DepGH, Casa, false, true, false},
    {"HFI", "HISTFIL", "Historia de la Filosofía", 3, DepFI, Casa, false, true, false},
    {"CTM", "CTMA", "Ciencias de la Tierra", 2, DepBG, Laboratorio, false, false, false},
    {"PSI", "PSICOLOG", "Psicología", 1, DepFI, Casa, false, false, false},
    {"BIO", "BIOLOGIA", "Biología", 4, DepBG, Laboratorio, false, false, false},
    {"QUI", "QUIMICA", "Química", 4, DepFQ, Laboratorio, false, false, false},
    {"FIS", "FISICA", "Física", 4, DepFQ, Laboratorio, false, false, false},
    {"DIB", "DIBTEC", "Dibujo Técnico", 3, DepDB, Plastica, false, false, false},
    {"GRI", "GRIEGO", "Griego", 3, DepCL, Desdoble, false, false, false},
    {"HAR", "HISTARTE", "Historia del Arte", 3, DepGH, Desdoble, false, false, false},
    {"ECE", "ECOEMPR", "Economía de la Empresa", 3, DepEC, Desdoble, false, false, false},
};
// Count of catalogue rows, the bound of MateriaDe and of the subject index table in EscribeModelo.
inline constexpr int NumMaterias = static_cast<int>(std::size(kMaterias));

// Linear search by abbreviation, -1 when absent. Callers index kMaterias with the result directly,
// so every abbreviation used by Niveles and kOpciones must be in the catalogue.
int MateriaDe(std::string_view abrev) {
  for (int i = 0; i < NumMaterias; ++i)
    if (abrev == kMaterias[i].abrev) return i;
  return -1;
}

// One subject of a level (a line per group), or two or three subjects taught at once to
// the level's groups split (a normal connection), with its hours in a week of 30.
struct Item {
  // One subject for a plain line, two or three for a normal connection; CreaLineas tells the cases
  // apart by this count.
  std::vector<const char*> materias;
  // Hours in a week of 30; HorasNivel scales them to the actual week.
  int horas;
};
// Options of the upper levels: each group takes a pair, four hours each in a week of 30;
// with flexible connections every group of the level takes its pair at the same time.
const std::pair<const char*, const char*> kOpciones[] = {
    {"BIO", "QUI"}, {"FIS", "DIB"}, {"LAT", "GRI"}, {"HAR", "ECE"}};
// Hours per option in a week of 30, used both as a weight and to size flexible connections.
inline constexpr int HorasOpcion = 4;

// One school year; its index in Niveles is the level stored in GrupoPlan::nivel.
struct DatosNivel {
  const char* nivel;
  const char* curso;
  // With the group letter it makes the abbreviation, which CreaGrupos keeps to four characters:
  // "B1" plus "AA" is the longest.
  const char* prefijo;  // of the group abbreviations
  const char* texto;
  // Weights add up to 30 across the six levels; GruposPorNivel shares the groups in these
  // proportions.
  int peso;  // share of the school's groups
  std::vector<Item> items;
  // Set on the two upper levels: their groups take one pair of kOpciones each.
  bool opciones;
};
// Built once on the first call and kept for the program's life; its order defines the level
// indices.
const std::vector<DatosNivel>& Niveles() {
  static const std::vector<DatosNivel> niveles = {
      {"ESO",
       "1",
       "1",
       "1º ESO",
       6,
       {{{"LEN"}, 4},
        {{"MAT"}, 4},
        {{"ING"}, 4},
        {{"GEH"}, 3},
        {{"BYG"}, 3},
        {{"EF"}, 2},
        {{"MUS"}, 2},
        {{"PLA"}, 2},
        {{"TEC"}, 2},
        {{"TUT"}, 1},
        {{"REL", "VAL"}, 1},
        {{"FRA", "RMT"}, 2}},
       false},
      {"ESO",
       "2",
       "2",
       "2º ESO",
       6,
       {{{"LEN"}, 4},
        {{"MAT"}, 4},
        {{"ING"}, 3},
        {{"GEH"}, 3},
        {{"FYQ"}, 3},
        {{"EF"}, 2},
        {{"MUS"}, 2},
        {{"PLA"}, 2},
        {{"TEC"}, 3},
        {{"TUT"}, 1},
        {{"REL", "VAL"}, 1},
        {{"FRA", "RMT"}, 2}},
       false},
      {"ESO",
       "3",
       "3",
       "3º ESO",
       5,
       {{{"LEN"}, 4},
        {{"MAT"}, 4},
        {{"ING"}, 4},
        {{"GEH"}, 3},
        {{"BYG"}, 2},
        {{"FYQ"}, 2},
        {{"EF"}, 2},
        {{"MUS"}, 2},
        {{"TEC"}, 2},
        {{"TIC"}, 1},
        {{"TUT"}, 1},
        {{"REL", "VAL"}, 1},
        {{"FRA", "RMT"}, 2}},
       false},
      {"ESO",
       "4",
       "4",
       "4º ESO",
       5,
       {{{"LEN"}, 3},
        {{"MAT"}, 4},
        {{"ING"}, 4},
        {{"GEH"}, 3},
        {{"FYQ"}, 3},
        {{"EF"}, 2},
        {{"PLA"}, 2},
        {{"TIC"}, 2},
        {{"TUT"}, 1},
        {{"REL", "VAL"}, 1},
        {{"FRA", "RMT"}, 2},
        {{"BYG", "ECO", "LAT"}, 3}},
       false},
      {"BACH",
       "1",
       "B1",
       "1º Bachillerato",
       4,
       {{{"LEN"}, 3},
        {{"ING"}, 3},
        {{"FIL"}, 3},
        {{"EF"}, 2},
        {{"MAT"}, 4},
        {{"TIC"}, 2},
        {{"CUC"}, 2},
        {{"TUT"}, 1},
        {{"FRA"}, 2}},
       true},
      {"BACH",
       "2",
       "B2",
       "2º Bachillerato",
       4,
       {{{"LEN"}, 3},
        {{"ING"}, 3},
        {{"HES"}, 3},
        {{"HFI"}, 3},
        {{"MAT"}, 4},
        {{"TUT"}, 1},
        {{"CTM"}, 2},
        {{"FRA"}, 2},
        {{"PSI"}, 1}},
       true},
  };
  // The same vector every call, so level indices stay stable between CreaGrupos, CreaLineas and
  // EscribeModelo.
  return niveles;
}

// Given names, drawn at random for teachers in EscribeModelo after the surnames.
const char* const kNombres[] = {
    "Ana",   "Luis",   "María",  "José",    "Carmen",  "Javier", "Lucía", "Pablo",
    "Elena", "Miguel", "Isabel", "Antonio", "Pilar",   "Manuel", "Rosa",  "Francisco",
    "Marta", "David",  "Teresa", "Jorge",   "Sofía",   "Carlos", "Laura", "Sergio",
    "Paula", "Álvaro", "Nuria",  "Raúl",    "Beatriz", "Andrés", "Inés",  "Ramón"};
// Two of these, drawn independently, open each teacher's name.
const char* const kApellidos[] = {
    "García",   "Fernández", "González", "Rodríguez", "López",  "Martínez",  "Sánchez",
    "Pérez",    "Gómez",     "Martín",   "Jiménez",   "Ruiz",   "Hernández", "Díaz",
    "Moreno",   "Muñoz",     "Álvarez",  "Romero",    "Alonso", "Gutiérrez", "Navarro",
    "Torres",   "Domínguez", "Vázquez",  "Ramos",     "Gil",    "Ramírez",   "Serrano",
    "Blanco",   "Molina",    "Castro",   "Ortega",    "Rubio",  "Marín",     "Sanz",
    "Iglesias", "Núñez",     "Medina",   "Garrido",   "Peña"};
// Indexed by day number, so it covers the up to seven days ParametrosValidos accepts.
const char* const kDias = "LMXJVSD";  // day letters of condition texts

// ---------------------------------------------------------------------------------
// The plan

using Celdas = std::array<uint8_t, CeldasSemana>;  // per slot: busy, or sessions taken

// A group of the plan; its home room, the cells it is busy in and the subjects already given each
// day steer every later placement.
struct GrupoPlan {
  int nivel = 0;
  std::string abrev;
  std::string letra;
  int alumnos = 0;
  int aulaCasa = -1;
  Celdas ocupado{};
  // Checked so that no subject gets two sessions on one day, whether from a connection or from the
  // group's own lines.
  std::vector<std::pair<int, int>> materiasDia;  // (subject, day) already given
  int tutor = -1;
};

// One session of a line; slot is the first cell, the session covering slot .. slot + longitud - 1
// on one day.
struct SesionPlan {
  int longitud = 0;  // half-hours
  int slot = -1;
  int aula = -1;
};

// One subject for one group; connection lines also carry the connection index, and own lines
// choose their rooms per session.
struct LineaPlan {
  int materia = 0;
  int grupo = 0;
  int conexion = -1;  // index in the plan's connections
  // Position of the group inside its flexible connection, starting at 1, written as NIVELCON.
  int nivelFlex = 0;  // level inside a flexible connection (1..20)
  std::vector<SesionPlan> sesiones;
  int profesor = -1;
  int aula = -1;  // the one room of a connected line
  // The group's pupils, or the share that goes to one of the subjects of a connection.
  int nalum = 0;
  // The line is written with "*" as teacher; cleared when its teacher cannot join the row of its
  // subject and level.
  bool indet = false;
  // Set in EscribeModelo; -1 means the line was not written.
  int modelo = -1;  // index in LineasAsig once written
};

// A set of groups taught at the same times; its blocks have one slot each, shared by all its
// groups.
struct ConexionPlan {
  bool flexible = false;
  // Counted from 1 over every connection of the school and written as NCON or NCONFLEX.
  int numero = 0;
  std::vector<int> grupos;
  std::vector<int> materias;  // of a normal connection, in member order per group
  // For a normal connection the line of group gi and subject j sits at gi * nm + j;
  // AsignaConexiones relies on this order. A flexible connection holds two lines per group.
  std::vector<int> lineas;
  std::vector<int> longitudes;  // of its blocks, in half-hours
  // Filled by PlantaConexiones; after it, blocks without a place are gone and longitudes and slots
  // have the same size.
  std::vector<int> slots;       // where each block is planted
};

// A teacher of the plan, with a week of busy cells and a budget measured in half-hours.
struct ProfesorPlan {
  Depto depto = DepOR;
  std::string abrev;
  Celdas ocupado{};
  int carga = 0;        // half-hours placed
  // Raised by Planifica and lowered when the sessions get a time, so carga + planificada is what
  // the teacher is committed to.
  int planificada = 0;  // half-hours of lines given to it still without a time
  // Checked against carga + planificada before any line is given.
  int tope = 0;         // weekly maximum, half-hours
  // Groups the teacher teaches; filled by Planifica and never read for a choice.
  std::vector<int> grupos;
  std::vector<std::pair<int, int>> materiasNivel;  // (subject, level) it teaches
};

// A room of the plan; uso counts the sessions in each cell, up to capacidad.
struct AulaPlan {
  Familia familia = Casa;
  std::string abrev;
  std::string nombre;
  int capacidad = 1;
  // Written as the room's maximum; only home rooms get a value, 30.
  int maxalum = 0;
  // Total half-hours booked; EligeAula prefers the room with the largest total.
  Celdas uso{};
  int total = 0;
};

// Rebuilt by Bolsas from the final teachers; index k of grupos belongs to teacher k of profesores.
struct BolsaPlan {  // teacher-subject row of a subject with "*" teachers at one level
  int materia = 0;
  int nivel = 0;
  std::vector<int> profesores;
  std::vector<int> grupos;  // how many groups each one takes
};

// Builds one school for one parameter set; Construye is the only entry and runs the steps in the
// order they depend on each other.
class Constructor {
 public:
  Constructor(const ParametrosEscuela& p, EscuelaSintetica& e) : p_(p), e_(e), azar_(p.semilla) {}
  std::string Construye();

 private:
  // Slots
  int Slot(int dia, int desde) const { return dia * M_ + desde; }
  bool EnUnTramo(int desde, int longitud) const;
  // In half-hour mode an odd-length run may start on any half-hour; even-length runs, and every
  // run otherwise, start on the hour. Length 3 steps by 1, length 4 by 2.
  int Paso(int longitud) const {  // starts the engine tries for a session of this length
    return !p_.mediasHoras || longitud % 2 == 0 ? 2 : 1;
  }
  std::vector<int> Patron(const Materia& m, int horas, bool medias) const;

  // Plan
  std::string ParametrosValidos() const;
  std::vector<int> GruposPorNivel() const;
  std::vector<int> HorasNivel(const DatosNivel& n, int& horasConexion, int& sesionesFlex) const;
  std::string CreaGrupos();
  std::string CreaLineas();
  int NuevaLinea(int materia, int grupo, const std::vector<int>& longitudes);
  void PlantaConexiones();
  void PlantaSesionesComunes(const std::vector<int>& grupos, const std::vector<int>& longitudes,
                             std::vector<int>& slots, const std::vector<int>& materias);
  std::string AsignaConexiones();
  std::string PlanificaProfesores();
  void Planifica(int linea, int profesor);
  int OtroProfesor(int linea, int actual, bool nuevo = false);
  std::string EmpaquetaGrupos();
  std::string EmpaquetaGrupo(int g);
  void Bolsas();
  static int MediasLinea(const LineaPlan& l);
  int NuevoProfesor(Depto d);
  int NuevaAula(Familia f, const std::string& nombre = "");
  bool ProfesorLibre(const ProfesorPlan& p, const std::vector<int>& celdas) const;
  bool AulaLibre(const AulaPlan& a, const std::vector<int>& celdas) const;
  void OcupaAula(int a, const std::vector<int>& celdas);
  int EligeAula(Familia f, const std::vector<int>& celdas);
  std::vector<int> CeldasConexion(const ConexionPlan& c) const;

  // Model
  std::string EscribeModelo();
  void EscribeCuadroProfesor(TEntidad& t, const ProfesorPlan& p);
  std::string RegistraPlantacion();

  // A reference: the parameters must outlive the constructor, as they do inside GeneraEscuela.
  const ParametrosEscuela& p_;
  EscuelaSintetica& e_;
  Azar azar_;
  // Days, hours per day and half-hours per day; Construye replaces these defaults, with M_ always
  // 2 * H_.
  int D_ = 5, H_ = 6, M_ = 12;
  // No segment of the day holds more, and no session is longer than two hours.
  int maxLongitud_ = 4;       // longest session, half-hours
  // Ascending, from 0 to M_, with the cut in between when there is one: {0, 6, 12} for six hours
  // cut after the third.
  std::vector<int> limites_;  // boundaries of the day's segments, half-hours
  // Per day, in hours; checked as twice this many half-hours.
  int maxHorasDia_ = 5;       // teachers' daily maximum, hours
  // The hours each level fills per week, shared by HorasNivel.
  int horasSemana_ = 30;      // the groups' class hours

  std::vector<GrupoPlan> grupos_;
  std::vector<LineaPlan> lineas_;
  std::vector<ConexionPlan> conexiones_;
  std::vector<ProfesorPlan> profesores_;
  std::vector<AulaPlan> aulas_;
  std::vector<BolsaPlan> bolsas_;
  // Per-family counter that numbers new rooms in abbreviations and default names.
  std::array<int, NumFamilias> numAulas_{};
  // Index of each plan teacher in the model, -1 for those not written.
  std::vector<int> modeloProfesor_;  // index in Profesores of each teacher written
};

// True when the run fits in one segment: with limites_ {0, 6, 12}, start 4 and length 4 cross 6
// and fail, start 6 and length 4 pass.
bool Constructor::EnUnTramo(int desde, int longitud) const {
  if (desde < 0 || desde + longitud > M_) return false;
  for (std::size_t k = 0; k + 1 < limites_.size(); ++k)
    if (desde >= limites_[k] && desde + longitud <= limites_[k + 1]) return true;
  return false;
}

// Lengths (half-hours) of the sessions of h hours of a subject, longest first; as many
// one-hour sessions as the days allow, the rest as two-hour ones. With medias, three of
// the hours are two sessions of an hour and a half.
std::vector<int> Constructor::Patron(const Materia& m, int horas, bool medias) const {
  // Examples with five days and maxLongitud_ 4: a doubles subject of 3 hours gives {4, 2}; a plain
  // one of 7 gives two doubles and three singles, {4, 4, 2, 2, 2}; with medias and 4 hours, {3, 3,
  // 2}. Hours beyond five doubles get no session.
  std::vector<int> l;
  int dias = D_;
  if (medias) {
    l = {3, 3};
    horas -= 3;
    // The two sessions of an hour and a half use two of the days, so the rest must fit in the days
    // left.
    dias -= 2;
  }
  int dobles = 0;
  if (m.dobles && maxLongitud_ >= 4)
    dobles = std::min(horas / 2, dias);
  else if (horas > dias && maxLongitud_ >= 4)
    dobles = std::min(horas - dias, dias);
  // One session a day at most: the singles are capped by the days the doubles did not take.
  const int simples = std::min(horas - 2 * dobles, dias - dobles);
  for (int k = 0; k < dobles; ++k) l.push_back(4);
  for (int k = 0; k < simples; ++k) l.push_back(2);
  // Longest first, the order the sessions keep in the line.
  std::sort(l.begin(), l.end(), std::greater<>());
  return l;
}

// An empty text means valid; any other text is the message Construye returns.
std::string Constructor::ParametrosValidos() const {
  if (p_.dias < 1 || p_.dias > 7) return "los días van de 1 a 7";
  if (p_.horas < 1 || p_.horas > 20) return "las horas van de 1 a 20";
  if (p_.grupos < 1 || p_.grupos > MaxGrupos) return "demasiados grupos para el modelo";
  if (p_.ocupacion < 1 || p_.ocupacion > 100) return "la ocupación va de 1 a 100";
  // -1 asks Construye for a default cut; 0 means no cut; otherwise the hour must leave part of the
  // day on each side.
  if (p_.corte < -1 || p_.corte >= p_.horas) return "el corte debe quedar dentro del día";
  return "";
}

// Largest remainder share by level weight. With 10 groups and weights 6, 6, 5, 5, 4, 4: floors 2,
// 2, 1, 1, 1, 1, remainders 0, 0, 20, 20, 10, 10, and the two spare groups go to the third and
// fourth levels, giving 2, 2, 2, 2, 1, 1.
std::vector<int> Constructor::GruposPorNivel() const {
  const auto& niveles = Niveles();
  const int n = static_cast<int>(niveles.size());
  std::vector<int> k(static_cast<std::size_t>(n), 0);
  // With fewer groups than levels, the first levels take one each and the later ones none.
  if (p_.grupos < n) {
    for (int i = 0; i < p_.grupos; ++i) k[static_cast<std::size_t>(i)] = 1;
    return k;
  }
  int peso = 0;
  for (const auto& nv : niveles) peso += nv.peso;
  int dados = 0;
  std::vector<std::pair<int, int>> restos;  // (remainder, level)
  for (int i = 0; i < n; ++i) {
    const int x = p_.grupos * niveles[static_cast<std::size_t>(i)].peso;
    // Every level gets at least one, which may hand out more than asked for; the last loop takes
    // the excess back.
    k[static_cast<std::size_t>(i)] = std::max(1, x / peso);
    dados += k[static_cast<std::size_t>(i)];
    // The level is stored negated so that, in the descending sort, equal remainders favour the
    // earlier level.
    restos.push_back({x % peso, -i});
  }
  std::sort(restos.begin(), restos.end(), std::greater<>());
  // Round robin over the sorted remainders, wrapping if more than one pass is needed.
  for (std::size_t r = 0; dados < p_.grupos; r = (r + 1) % restos.size(), ++dados)
    ++k[static_cast<std::size_t>(-restos[r].second)];
  // Removes groups from the last level backwards, never below one per level.
  for (int i = n - 1; dados > p_.grupos; i = (i + n - 1) % n)
    if (k[static_cast<std::size_t>(i)] > 1) --k[static_cast<std::size_t>(i)], --dados;
  return k;
}

// The hours of each item of a level in this week (in the level's item order, then the
// two options), scaled from a week of 30 hours. Connections get one-hour sessions, one a
// day at most; the options in a flexible connection get sesionesFlex sessions each.
std::vector<int> Constructor::HorasNivel(const DatosNivel& n, int& horasConexion,
                                         int& sesionesFlex) const {
  // With ocupacion 80 on five days of six hours, horasSemana_ is 24 and f is 0.8.
  const double f = horasSemana_ / 30.0;
  const std::size_t ni = n.items.size();
  // The two extra entries are the options, when they are taught outside a flexible connection.
  std::vector<int> horas(ni + 2, 0);
  horasConexion = 0;
  sesionesFlex = 0;
  int resto = horasSemana_;
  // A connection's sessions are one hour, one a day, so its hours are capped by the days.
  const int topeSesiones = D_;
  for (std::size_t i = 0; i < ni; ++i) {
    if (n.items[i].materias.size() < 2) continue;
    // Scaled and rounded: 2 hours in a week of 30 become lround(1.6) = 2 at f = 0.8.
    horas[i] = std::min(topeSesiones, static_cast<int>(std::lround(n.items[i].horas * f)));
    horas[i] = std::min(horas[i], resto);
    resto -= horas[i];
    horasConexion += horas[i];
  }
  // Flexible blocks are two hours when a segment of the day holds them, one hour otherwise.
  const int largoFlex = maxLongitud_ >= 4 ? 4 : 2;
  if (n.opciones && p_.flexibles) {
    // two options, each of sesionesFlex sessions, on distinct days
    sesionesFlex = std::min(D_ / 2, static_cast<int>(std::lround(HorasOpcion * f * 2 / largoFlex)));
    while (sesionesFlex > 0 && 2 * sesionesFlex * largoFlex / 2 > resto) --sesionesFlex;
    // Hours the flexible connection takes: two options, sesionesFlex sessions each, of largoFlex
    // half-hours.
    resto -= 2 * sesionesFlex * largoFlex / 2;
  }
  // Own subjects (and options outside flexible connections) share the rest by weight,
  // each within what its sessions can hold.
  std::vector<std::size_t> propios;
  // The items' own hours in a week of 30 serve as weights.
  std::vector<int> pesos;
  for (std::size_t i = 0; i < ni; ++i)
    if (n.items[i].materias.size() < 2) propios.push_back(i), pesos.push_back(n.items[i].horas);
  if (n.opciones && !p_.flexibles) {
    propios.push_back(ni), pesos.push_back(HorasOpcion);
    propios.push_back(ni + 1), pesos.push_back(HorasOpcion);
  }
  // One session a day at the longest length: ten hours with five days and two-hour sessions.
  const int tope = D_ * maxLongitud_ / 2;
  int pesoTotal = 0;
  for (int w : pesos) pesoTotal += w;
  std::vector<double> parte(propios.size(), 0.0);
  int dados = 0;
  for (std::size_t k = 0; k < propios.size(); ++k) {
    // With resto 27 and weights adding to 27, as in the first level at a full week, each subject
    // gets exactly its catalogue hours.
    const double x = static_cast<double>(resto) * pesos[k] / pesoTotal;
    horas[propios[k]] = std::min(tope, static_cast<int>(x));
    parte[k] = x - std::floor(x);
    dados += horas[propios[k]];
  }
  // The hours left go by largest remainder, then to whoever still has room.
  std::vector<std::size_t> orden(propios.size());
  for (std::size_t k = 0; k < orden.size(); ++k) orden[k] = k;
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return parte[a] > parte[b]; });
  // Set when a pass gave any hour; if every subject reaches tope, the loop stops with hours still
  // undistributed and the week stays partly empty.
  bool cabe = true;
  while (dados < resto && cabe) {
    cabe = false;
    for (std::size_t k : orden) {
      if (dados >= resto) break;
      if (horas[propios[k]] >= tope) continue;
      ++horas[propios[k]];
      ++dados;
      cabe = true;
    }
  }
  return horas;
}

// Groups are made level by level, each with a fresh home room; their pupil counts come from the
// random stream, so the order matters.
std::string Constructor::CreaGrupos() {
  const auto& niveles = Niveles();
  const std::vector<int> porNivel = GruposPorNivel();
  for (std::size_t n = 0; n < niveles.size(); ++n) {
    for (int k = 0; k < porNivel[n]; ++k) {
      GrupoPlan g;
      g.nivel = static_cast<int>(n);
      // Letters A to Z, then two letters: k = 26 gives "AA", k = 27 gives "AB".
      g.letra = k < 26 ? std::string(1, static_cast<char>('A' + k))
                       : std::string{static_cast<char>('A' + k / 26 - 1),
                                     static_cast<char>('A' + k % 26)};
      g.abrev = std::string(niveles[n].prefijo) + g.letra;
      if (g.abrev.size() > 4) return "demasiados grupos en un nivel";
      // 22 to 30 pupils; the home room below takes 30 as its maximum.
      g.alumnos = azar_.Entre(22, 30);
      grupos_.push_back(g);
      const int a = NuevaAula(Casa, W("Aula ") + W(niveles[n].texto) + " " + g.letra);
      // NuevaAula answers -1 once the model's room limit is reached.
      if (a < 0) return "no caben las aulas en el modelo";
      grupos_.back().aulaCasa = a;
      aulas_[static_cast<std::size_t>(a)].maxalum = 30;
    }
  }
  return "";
}

// Appends an own line with its sessions still unplaced and returns its index; the whole group
// counts as its pupils until a connection splits them.
int Constructor::NuevaLinea(int materia, int grupo, const std::vector<int>& longitudes) {
  LineaPlan l;
  l.materia = materia;
  l.grupo = grupo;
  l.indet = kMaterias[materia].indet;
  l.nalum = grupos_[static_cast<std::size_t>(grupo)].alumnos;
  for (int x : longitudes) l.sesiones.push_back(SesionPlan{x, -1, -1});
  lineas_.push_back(l);
  return static_cast<int>(lineas_.size()) - 1;
}

// Makes, per level, the own lines group by group, then the normal connections and the flexible
// ones; connection numbers run on from level to level.
std::string Constructor::CreaLineas() {
  const auto& niveles = Niveles();
  int numero = 0;
  const int largoFlex = maxLongitud_ >= 4 ? 4 : 2;
  for (std::size_t n = 0; n < niveles.size(); ++n) {
    const DatosNivel& nv = niveles[n];
    std::vector<int> grupos;
    for (std::size_t g = 0; g < grupos_.size(); ++g)
      if (grupos_[g].nivel == static_cast<int>(n)) grupos.push_back(static_cast<int>(g));
    // A level without groups gets no lines and consumes no connection numbers.
    if (grupos.empty()) continue;
    int horasConexion = 0, sesionesFlex = 0;
    const std::vector<int> horas = HorasNivel(nv, horasConexion, sesionesFlex);

    // In half-hour mode the sessions of an hour and a half go two by two on a day, so
    // they are given to an even number of the level's subjects.
    std::vector<bool> medias(nv.items.size(), false);
    // Only single-subject items with three hours or more and the medias flag qualify; their count
    // is rounded down to even. In 1º ESO, GEH and BYG qualify and both take it; in 3º ESO only GEH
    // does, so none takes it.
    if (p_.mediasHoras && D_ >= 2 && maxLongitud_ >= 3) {
      std::vector<std::size_t> admiten;
      for (std::size_t i = 0; i < nv.items.size(); ++i)
        if (nv.items[i].materias.size() == 1 && horas[i] >= 3 &&
            kMaterias[MateriaDe(nv.items[i].materias[0])].medias)
          admiten.push_back(i);
      for (std::size_t k = 0; k < admiten.size() / 2 * 2; ++k) medias[admiten[k]] = true;
    }

    // Own lines, group by group
    for (std::size_t gi = 0; gi < grupos.size(); ++gi) {
      const int g = grupos[gi];
      for (std::size_t i = 0; i < nv.items.size(); ++i) {
        // Items with no hours left after scaling get no line.
        if (nv.items[i].materias.size() != 1 || horas[i] <= 0) continue;
        const int m = MateriaDe(nv.items[i].materias[0]);
        NuevaLinea(m, g, Patron(kMaterias[m], horas[i], medias[i]));
      }
      if (nv.opciones && !p_.flexibles) {
        // Options cycle through kOpciones by the group's position in the level: groups 0 and 4
        // take BIO and QUI.
        const auto& par = kOpciones[gi % std::size(kOpciones)];
        for (int k = 0; k < 2; ++k) {
          const int m = MateriaDe(k == 0 ? par.first : par.second);
          if (horas[nv.items.size() + static_cast<std::size_t>(k)] > 0)
            NuevaLinea(
                m, g,
                Patron(kMaterias[m], horas[nv.items.size() + static_cast<std::size_t>(k)], false));
        }
      }
    }

    // Normal connections: the level's groups split between two or three subjects at
    // once, as many groups per connection as its 99 members allow.
    for (std::size_t i = 0; i < nv.items.size(); ++i) {
      const std::size_t nm = nv.items[i].materias.size();
      if (nm < 2 || horas[i] <= 0) continue;
      // Each group fills one member per subject, so a connection of two subjects holds half as
      // many groups as it has members.
      const std::size_t porConexion = static_cast<std::size_t>(MaxMiembrosConexion) / nm;
      for (std::size_t desde = 0; desde < grupos.size(); desde += porConexion) {
        ConexionPlan c;
        c.numero = ++numero;
        // One-hour blocks, one per hour of the item.
        c.longitudes.assign(static_cast<std::size_t>(horas[i]), 2);
        for (const char* a : nv.items[i].materias) c.materias.push_back(MateriaDe(a));
        for (std::size_t gi = desde; gi < std::min(grupos.size(), desde + porConexion); ++gi) {
          c.grupos.push_back(grupos[gi]);
          for (int m : c.materias) {
            const int l = NuevaLinea(m, grupos[gi], c.longitudes);
            LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
            li.conexion = static_cast<int>(conexiones_.size());
            li.indet = false;
            // Pupils split between the subjects, rounded up: 25 pupils over 2 subjects give 13
            // each.
            li.nalum = (li.nalum + static_cast<int>(nm) - 1) / static_cast<int>(nm);
            c.lineas.push_back(l);
          }
        }
        conexiones_.push_back(c);
      }
    }

    // Flexible connections: each group a level, taking its two options one after the
    // other while the other groups take theirs.
    if (nv.opciones && p_.flexibles && sesionesFlex > 0) {
      // A flexible connection holds at most MaxNivelConexion groups; more start another
      // connection.
      for (std::size_t desde = 0; desde < grupos.size(); desde += MaxNivelConexion) {
        ConexionPlan c;
        c.flexible = true;
        c.numero = ++numero;
        // Twice sesionesFlex blocks, since each group's two options run one after the other in
        // separate blocks.
        c.longitudes.assign(static_cast<std::size_t>(2 * sesionesFlex), largoFlex);
        for (std::size_t gi = desde; gi < std::min(grupos.size(), desde + MaxNivelConexion); ++gi) {
          c.grupos.push_back(grupos[gi]);
          const auto& par = kOpciones[gi % std::size(kOpciones)];
          for (int k = 0; k < 2; ++k) {
            const int m = MateriaDe(k == 0 ? par.first : par.second);
            const int l = NuevaLinea(
                m, grupos[gi], std::vector<int>(static_cast<std::size_t>(sesionesFlex), largoFlex));
            LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
            li.conexion = static_cast<int>(conexiones_.size());
            li.nivelFlex = static_cast<int>(gi - desde) + 1;
            li.indet = false;
            // Half the group per option, rounded up.
            li.nalum = (li.nalum + 1) / 2;
            c.lineas.push_back(l);
          }
        }
        conexiones_.push_back(c);
      }
    }
  }
  // Checked once every level is done; connection numbers must stay below the model's number of
  // connection entries.
  if (numero >= MaxEntradasConexion) return "demasiadas conexiones";
  return "";
}

// Chooses for each block a day of its own and a start where every group is free, and
// marks the groups busy there. Blocks that find no place are left out (slot -1).
void Constructor::PlantaSesionesComunes(const std::vector<int>& grupos,
                                        const std::vector<int>& longitudes, std::vector<int>& slots,
                                        const std::vector<int>& materias) {
  // Blocks are taken in order on a day order shuffled once; each takes a day no earlier block of
  // the call used.
  slots.assign(longitudes.size(), -1);
  std::vector<int> dias(static_cast<std::size_t>(D_));
  for (int d = 0; d < D_; ++d) dias[static_cast<std::size_t>(d)] = d;
  azar_.Baraja(dias);
  std::vector<bool> usado(static_cast<std::size_t>(D_), false);
  for (std::size_t b = 0; b < longitudes.size(); ++b) {
    const int len = longitudes[b];
    std::vector<int> candidatos;
    for (int d : dias) {
      // Each block of the call needs its own day.
      if (usado[static_cast<std::size_t>(d)]) continue;
      bool materiaEnDia = false;
      for (int g : grupos)
        for (auto [m, dd] : grupos_[static_cast<std::size_t>(g)].materiasDia)
          if (dd == d && std::find(materias.begin(), materias.end(), m) != materias.end())
            materiaEnDia = true;
      // A day is refused when any group already has any of the subjects that day.
      if (materiaEnDia) continue;
      // Starts follow Paso and must keep the block inside one segment of the day.
      for (int o = 0; o + len <= M_; o += Paso(len)) {
        if (!EnUnTramo(o, len)) continue;
        bool libre = true;
        for (int g : grupos)
          for (int k = 0; k < len && libre; ++k)
            libre = !grupos_[static_cast<std::size_t>(g)]
                         .ocupado[static_cast<std::size_t>(Slot(d, o + k))];
        if (libre) candidatos.push_back(Slot(d, o));
      }
    }
    if (candidatos.empty()) continue;
    // Uniform among every free start on every allowed day.
    const int s =
        candidatos[static_cast<std::size_t>(azar_.Menor(static_cast<int>(candidatos.size())))];
    slots[b] = s;
    usado[static_cast<std::size_t>(s / M_)] = true;
    for (int g : grupos) {
      GrupoPlan& gr = grupos_[static_cast<std::size_t>(g)];
      for (int k = 0; k < len; ++k) gr.ocupado[static_cast<std::size_t>(s + k)] = 1;
      // Every subject of the connection is noted on that day for every group, so own sessions of
      // those subjects keep off that day.
      for (int m : materias) gr.materiasDia.push_back({m, s / M_});
    }
  }
}

// Connections are planted in creation order, so earlier ones get first pick of the groups' free
// cells; all of this runs before any own session has a time.
void Constructor::PlantaConexiones() {
  for (ConexionPlan& c : conexiones_) {
    // A flexible connection has no subject list of its own, so its lines' options are added to
    // keep them to one session a day.
    std::vector<int> materias = c.materias;
    if (c.flexible)
      for (int l : c.lineas) materias.push_back(lineas_[static_cast<std::size_t>(l)].materia);
    PlantaSesionesComunes(c.grupos, c.longitudes, c.slots, materias);
    // Blocks without a place are dropped from every member.
    std::vector<int> longitudes, slots;
    for (std::size_t b = 0; b < c.slots.size(); ++b)
      if (c.slots[b] >= 0) longitudes.push_back(c.longitudes[b]), slots.push_back(c.slots[b]);
    c.longitudes = longitudes;
    c.slots = slots;
    // A normal connection's lines take exactly the planted blocks, each with the block's slot.
    if (!c.flexible) {
      for (int l : c.lineas) {
        LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
        li.sesiones.clear();
        for (std::size_t b = 0; b < slots.size(); ++b)
          li.sesiones.push_back(SesionPlan{longitudes[b], slots[b], -1});
      }
    } else {
      // The two options of a group share the blocks: the first takes one more when odd.
      const std::size_t w = slots.size();
      // Three planted blocks give two sessions to each group's first option and one to its second;
      // the sessions keep slot -1, since the times live in the connection's slots.
      for (std::size_t k = 0; k < c.lineas.size(); ++k) {
        LineaPlan& li = lineas_[static_cast<std::size_t>(c.lineas[k])];
        const std::size_t n = k % 2 == 0 ? (w + 1) / 2 : w / 2;
        li.sesiones.assign(n, SesionPlan{w ? longitudes[0] : 0, -1, -1});
      }
    }
  }
}

// All cells of all planted blocks: slots {13, 40} with lengths {2, 2} give {13, 14, 40, 41}.
std::vector<int> Constructor::CeldasConexion(const ConexionPlan& c) const {
  std::vector<int> r;
  for (std::size_t b = 0; b < c.slots.size(); ++b)
    for (int x = 0; x < c.longitudes[b]; ++x) r.push_back(c.slots[b] + x);
  return r;
}

// Total half-hours of the line's sessions, placed or not.
int Constructor::MediasLinea(const LineaPlan& l) {
  int n = 0;
  for (const SesionPlan& s : l.sesiones) n += s.longitud;
  return n;
}

// Returns -1 at the model's teacher limit. With five days of six hours, lround(19.5) = 20 hours, a
// weekly top of 40 half-hours; one in ten gets half, 20 half-hours.
int Constructor::NuevoProfesor(Depto d) {
  if (static_cast<int>(profesores_.size()) >= MaxProfesores) return -1;
  ProfesorPlan p;
  p.depto = d;  // its abbreviation is given when it is written
  // Full-time teachers teach about two thirds of the week; some work part-time.
  const int completo = std::max(1, static_cast<int>(std::lround(0.65 * D_ * H_)));
  p.tope = 2 * (azar_.Prob(10) ? std::max(1, completo / 2) : completo);
  profesores_.push_back(p);
  return static_cast<int>(profesores_.size()) - 1;
}

// Home rooms are numbered "A" plus three digits, the others the family prefix plus two, counting
// per family; without a name the family name and number are used.
int Constructor::NuevaAula(Familia f, const std::string& nombre) {
  if (static_cast<int>(aulas_.size()) >= MaxAulas) return -1;
  AulaPlan a;
  a.familia = f;
  a.capacidad = kFamilias[f].capacidad;
  const int n = ++numAulas_[f];
  char abrev[16];
  if (f == Casa)
    std::snprintf(abrev, sizeof abrev, "A%03d", n % 1000);
  else
    std::snprintf(abrev, sizeof abrev, "%s%02d", kFamilias[f].prefijo, n % 100);
  a.abrev = abrev;
  a.nombre = nombre.empty() ? W(kFamilias[f].nombre) + " " + std::to_string(n) : nombre;
  aulas_.push_back(a);
  return static_cast<int>(aulas_.size()) - 1;
}

// The weekly budget counts lines given but not yet placed. Per day, busy half-hours plus new ones
// must stay within 2 * maxHorasDia_: with a 5-hour limit, 8 busy plus 2 new pass, 8 plus 4 fail.
bool Constructor::ProfesorLibre(const ProfesorPlan& p, const std::vector<int>& celdas) const {
  if (p.carga + p.planificada + static_cast<int>(celdas.size()) > p.tope) return false;
  std::vector<int> porDia(static_cast<std::size_t>(D_), 0);
  for (int c : celdas) {
    if (p.ocupado[static_cast<std::size_t>(c)]) return false;
    ++porDia[static_cast<std::size_t>(c / M_)];
  }
  for (int d = 0; d < D_; ++d) {
    if (!porDia[static_cast<std::size_t>(d)]) continue;
    int n = porDia[static_cast<std::size_t>(d)];
    for (int o = 0; o < M_; ++o) n += p.ocupado[static_cast<std::size_t>(Slot(d, o))];
    if (n > 2 * maxHorasDia_) return false;
  }
  return true;
}

// Every cell must have room for one more session, so a gym with capacity 2 takes two.
bool Constructor::AulaLibre(const AulaPlan& a, const std::vector<int>& celdas) const {
  for (int c : celdas)
    if (a.uso[static_cast<std::size_t>(c)] >= a.capacidad) return false;
  return true;
}

// Counts the session in each cell and in the room's total, which EligeAula uses to pack use into
// the busiest rooms.
void Constructor::OcupaAula(int a, const std::vector<int>& celdas) {
  AulaPlan& au = aulas_[static_cast<std::size_t>(a)];
  for (int c : celdas) ++au.uso[static_cast<std::size_t>(c)];
  au.total += static_cast<int>(celdas.size());
}

// A room of the family free at the cells, the busiest first; a new one when none is.
int Constructor::EligeAula(Familia f, const std::vector<int>& celdas) {
  // On equal totals the lower index stays. A new room is made only when none of the family is
  // free; the result is -1 at the model's room limit, and then nothing is booked.
  int elegida = -1;
  for (std::size_t a = 0; a < aulas_.size(); ++a) {
    const AulaPlan& au = aulas_[a];
    if (au.familia != f || !AulaLibre(au, celdas)) continue;
    if (elegida < 0 || au.total > aulas_[static_cast<std::size_t>(elegida)].total)
      elegida = static_cast<int>(a);
  }
  if (elegida < 0) elegida = NuevaAula(f);
  if (elegida >= 0) OcupaAula(elegida, celdas);
  return elegida;
}

// Records the teacher on the line and adds the line's half-hours to the unplaced budget; busy
// cells are set only when the sessions get times.
void Constructor::Planifica(int linea, int profesor) {
  LineaPlan& l = lineas_[static_cast<std::size_t>(linea)];
  ProfesorPlan& p = profesores_[static_cast<std::size_t>(profesor)];
  l.profesor = profesor;
  p.planificada += MediasLinea(l);
  if (std::find(p.grupos.begin(), p.grupos.end(), l.grupo) == p.grupos.end())
    p.grupos.push_back(l.grupo);
  const std::pair<int, int> mn{l.materia, grupos_[static_cast<std::size_t>(l.grupo)].nivel};
  if (std::find(p.materiasNivel.begin(), p.materiasNivel.end(), mn) == p.materiasNivel.end())
    p.materiasNivel.push_back(mn);
}

// Teachers and rooms of the connections, whose times are already fixed: in a normal
// connection one teacher takes a subject for two groups together, in a flexible one each
// member has a teacher and a room of its own for the whole connection.
std::string Constructor::AsignaConexiones() {
  // Connection times are already fixed, so a teacher here must be free at every cell of the
  // connection.
  for (const ConexionPlan& c : conexiones_) {
    const std::vector<int> celdas = CeldasConexion(c);
    // A connection whose blocks all failed to plant gets no teacher or room.
    if (celdas.empty()) continue;
    std::vector<std::vector<int>> tareas;  // lines that share a teacher and a room
    if (c.flexible) {
      for (int l : c.lineas)
        if (!lineas_[static_cast<std::size_t>(l)].sesiones.empty()) tareas.push_back({l});
    } else {
      // Lines of subject j for groups gi and gi + 1 share one teacher and one room; with an odd
      // number of groups the last task holds one group.
      const std::size_t nm = c.materias.size();
      for (std::size_t j = 0; j < nm; ++j)
        for (std::size_t gi = 0; gi < c.grupos.size(); gi += 2) {
          tareas.push_back({});
          for (std::size_t x = gi; x < std::min(gi + 2, c.grupos.size()); ++x)
            tareas.back().push_back(c.lineas[x * nm + j]);
        }
    }
    for (const std::vector<int>& t : tareas) {
      const LineaPlan& l0 = lineas_[static_cast<std::size_t>(t[0])];
      const Depto d = kMaterias[l0.materia].depto;
      const int nivel = grupos_[static_cast<std::size_t>(l0.grupo)].nivel;
      int elegido = -1;
      for (std::size_t p = 0; p < profesores_.size(); ++p) {
        const ProfesorPlan& pr = profesores_[p];
        if (pr.depto != d || !ProfesorLibre(pr, celdas)) continue;
        // Preference: a teacher who already teaches this subject at this level, then the most
        // loaded, packing connection work into few teachers.
        const bool mismo = std::find(pr.materiasNivel.begin(), pr.materiasNivel.end(),
                                     std::make_pair(l0.materia, nivel)) != pr.materiasNivel.end();
        const auto& e = profesores_[static_cast<std::size_t>(std::max(elegido, 0))];
        const bool eMismo =
            elegido >= 0 && std::find(e.materiasNivel.begin(), e.materiasNivel.end(),
                                      std::make_pair(l0.materia, nivel)) != e.materiasNivel.end();
        if (elegido < 0 || mismo > eMismo || (mismo == eMismo && pr.carga > e.carga))
          elegido = static_cast<int>(p);
      }
      if (elegido < 0 && (elegido = NuevoProfesor(d)) < 0)
        return "no caben los profesores en el modelo";
      ProfesorPlan& pr = profesores_[static_cast<std::size_t>(elegido)];
      // Raised so that a new part-time teacher can still hold the whole connection.
      pr.tope = std::max(pr.tope, static_cast<int>(celdas.size()));
      // The teacher is busy at every cell of the connection, also in a flexible one where its line
      // takes only part of the blocks.
      for (int x : celdas) pr.ocupado[static_cast<std::size_t>(x)] = 1;
      pr.carga += static_cast<int>(celdas.size());
      for (int l : t) {
        Planifica(l, elegido);
        // Planifica counted the line as still to place; those hours are already in carga, so they
        // are taken back out.
        pr.planificada -= MediasLinea(lineas_[static_cast<std::size_t>(l)]);
      }
    }

    // Rooms. Normal: the first subject in the first group's room, the second in the
    // second's, any further one in a room for splits.
    if (c.flexible) {
      for (int l : c.lineas) {
        LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
        if (li.sesiones.empty()) continue;
        const Familia f = kMaterias[li.materia].familia;
        const int casa = grupos_[static_cast<std::size_t>(li.grupo)].aulaCasa;
        // A Casa option uses its group's home room when that room is free at every cell, else a
        // room for splits; other families go through EligeAula.
        if (f == Casa && AulaLibre(aulas_[static_cast<std::size_t>(casa)], celdas)) {
          li.aula = casa;
          OcupaAula(casa, celdas);
        } else {
          li.aula = EligeAula(f == Casa ? Desdoble : f, celdas);
        }
        if (li.aula < 0) return "no caben las aulas en el modelo";
      }
      continue;
    }
    // Normal connections ignore the subject's family: with two groups and three subjects, subject
    // 0 uses group A's home room, subject 1 group B's, subject 2 a room for splits; with one
    // group, subject 1 already goes to a split room.
    const std::size_t nm = c.materias.size();
    for (std::size_t gi = 0; gi < c.grupos.size(); gi += 2) {
      const std::size_t ng = std::min<std::size_t>(2, c.grupos.size() - gi);
      for (std::size_t j = 0; j < nm; ++j) {
        int aula = -1;
        if (j < ng) {
          const int casa = grupos_[static_cast<std::size_t>(c.grupos[gi + j])].aulaCasa;
          if (AulaLibre(aulas_[static_cast<std::size_t>(casa)], celdas)) {
            aula = casa;
            OcupaAula(casa, celdas);
          }
        }
        if (aula < 0) aula = EligeAula(Desdoble, celdas);
        if (aula < 0) return "no caben las aulas en el modelo";
        for (std::size_t x = gi; x < gi + ng; ++x)
          lineas_[static_cast<std::size_t>(c.lineas[x * nm + j])].aula = aula;
      }
    }
  }
  return "";
}

// Every own line gets its teacher before any session has a time: a teacher of its
// department with room in the week, one who already teaches the subject at that level
// first, then the least loaded. The tutorial goes to a teacher of the group.
std::string Constructor::PlanificaProfesores() {
  // Connection lines are already done and lines with no sessions need nobody; tutorials wait until
  // the other lines have teachers, since they go to a teacher of the group.
  std::vector<int> orden, tutorias;
  for (std::size_t l = 0; l < lineas_.size(); ++l) {
    const LineaPlan& li = lineas_[l];
    if (li.conexion >= 0 || li.sesiones.empty()) continue;
    (std::string_view(kMaterias[li.materia].abrev) == "TUT" ? tutorias : orden)
        .push_back(static_cast<int>(l));
  }
  azar_.Baraja(orden);
  // Shuffled, then stably ordered by length, so longer lines choose first and equal ones in random
  // order.
  std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
    return MediasLinea(lineas_[static_cast<std::size_t>(a)]) >
           MediasLinea(lineas_[static_cast<std::size_t>(b)]);
  });
  // Local rows for the "*" lines, by (subject, level); Bolsas rebuilds them later from the final
  // teachers.
  std::vector<std::pair<std::pair<int, int>, std::vector<int>>> bolsas;  // "*" teachers per row
  for (int l : orden) {
    LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
    const int h = MediasLinea(li);
    const int nivel = grupos_[static_cast<std::size_t>(li.grupo)].nivel;
    const std::pair<int, int> mn{li.materia, nivel};
    std::vector<int>* bolsa = nullptr;
    if (li.indet) {
      for (auto& b : bolsas)
        if (b.first == mn) bolsa = &b.second;
      if (!bolsa) {
        bolsas.push_back({mn, {}});
        bolsa = &bolsas.back().second;
      }
    }
    int elegido = -1;
    bool eMismo = false;
    for (std::size_t p = 0; p < profesores_.size(); ++p) {
      const ProfesorPlan& pr = profesores_[p];
      if (pr.depto != kMaterias[li.materia].depto) continue;
      // The teacher's remaining weekly budget must hold the whole line.
      if (pr.tope - pr.carga - pr.planificada < h) continue;
      // Once a row holds ten teachers, only they may take more "*" lines of that subject and
      // level.
      if (bolsa && bolsa->size() >= 10 &&
          std::find(bolsa->begin(), bolsa->end(), static_cast<int>(p)) == bolsa->end())
        continue;
      const bool mismo =
          std::find(pr.materiasNivel.begin(), pr.materiasNivel.end(), mn) != pr.materiasNivel.end();
      const ProfesorPlan* e =
          elegido >= 0 ? &profesores_[static_cast<std::size_t>(elegido)] : nullptr;
      // Preference: one who teaches the subject at this level, then the least committed, carga
      // plus planificada, spreading own lines over teachers.
      if (!e || mismo > eMismo ||
          (mismo == eMismo && pr.carga + pr.planificada < e->carga + e->planificada))
        elegido = static_cast<int>(p), eMismo = mismo;
    }
    if (elegido < 0) {
      // No row member has room, so a new teacher is made and the line names it.
      if (bolsa && bolsa->size() >= 10) li.indet = false;  // the row is full: a named teacher
      if ((elegido = NuevoProfesor(kMaterias[li.materia].depto)) < 0)
        return "no caben los profesores en el modelo";
    }
    if (bolsa && li.indet && std::find(bolsa->begin(), bolsa->end(), elegido) == bolsa->end())
      bolsa->push_back(elegido);
    Planifica(l, elegido);
  }
  for (int l : tutorias) {
    const LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
    const int h = MediasLinea(li);
    // The teacher with the most hours in the group.
    std::vector<int> horas(profesores_.size(), 0);
    for (const LineaPlan& o : lineas_)
      if (o.grupo == li.grupo && o.profesor >= 0)
        horas[static_cast<std::size_t>(o.profesor)] += MediasLinea(o);
    int elegido = -1;
    for (std::size_t p = 0; p < profesores_.size(); ++p) {
      const ProfesorPlan& pr = profesores_[p];
      // Only a teacher of the group with budget left; a tie keeps the lower index.
      if (!horas[p] || pr.tope - pr.carga - pr.planificada < h) continue;
      if (elegido < 0 || horas[p] > horas[static_cast<std::size_t>(elegido)])
        elegido = static_cast<int>(p);
    }
    // Nobody in the group has room: OtroProfesor picks a teacher of guidance, or makes one.
    if (elegido < 0) elegido = OtroProfesor(l, -1);
    if (elegido < 0) return "no caben los profesores en el modelo";
    Planifica(l, elegido);
  }
  return "";
}

// Another teacher for a line whose sessions found no time with its own: one of the
// department (guidance for a tutorial) with room in the week and the most half-hours
// free where the group still is; a new one when nuevo is set or none has room.
int Constructor::OtroProfesor(int linea, int actual, bool nuevo) {
  // The best candidate has the most cells free both in its own week and in the group's week; -1 is
  // returned only when a new teacher cannot be made.
  const LineaPlan& li = lineas_[static_cast<std::size_t>(linea)];
  const bool tutoria = std::string_view(kMaterias[li.materia].abrev) == "TUT";
  const Depto d = tutoria ? DepOR : kMaterias[li.materia].depto;
  const int h = MediasLinea(li);
  const GrupoPlan& g = grupos_[static_cast<std::size_t>(li.grupo)];
  int elegido = -1, mejor = -1;
  // With nuevo set the search is skipped and a new teacher is made.
  for (std::size_t p = 0; p < profesores_.size() && !nuevo; ++p) {
    const ProfesorPlan& pr = profesores_[p];
    if (static_cast<int>(p) == actual || pr.depto != d) continue;
    if (pr.tope - pr.carga - pr.planificada < h) continue;
    int comunes = 0;
    for (int c = 0; c < D_ * M_; ++c)
      comunes +=
          !g.ocupado[static_cast<std::size_t>(c)] && !pr.ocupado[static_cast<std::size_t>(c)];
    if (comunes > mejor) mejor = comunes, elegido = static_cast<int>(p);
  }
  if (elegido < 0) elegido = NuevoProfesor(d);
  return elegido;
}

// Gives every own session of group g a time where the group, its teacher and a room of
// its kind are free, one session a day per subject, inside a segment of the day. Each
// try places the session with the fewest possible times first; the first try that
// places all (or the best of them) is kept. In half-hour mode the sessions of odd length
// go two by two, side by side, so that the hours after them start on the hour. Lines
// whose sessions found no time change teacher and the group is tried again; what still
// finds none is left out.
std::string Constructor::EmpaquetaGrupo(int g) {
  // Works on copies of the group's and teachers' weeks; the plan changes only after the last
  // round, except for teacher changes between rounds.
  GrupoPlan& gr = grupos_[static_cast<std::size_t>(g)];
  struct Pendiente {
    int linea;
    std::size_t sesion;
    int longitud;
    int materia;
  };
  // Every own session of the group, connection lines excluded, since their times are already
  // fixed.
  std::vector<Pendiente> pendientes;
  for (std::size_t l = 0; l < lineas_.size(); ++l) {
    const LineaPlan& li = lineas_[l];
    if (li.grupo != g || li.conexion >= 0) continue;
    for (std::size_t s = 0; s < li.sesiones.size(); ++s)
      pendientes.push_back({static_cast<int>(l), s, li.sesiones[s].longitud, li.materia});
  }
  const int n = static_cast<int>(pendientes.size());

  // Where some room of each kind is free for a run of each length (rooms do not change
  // while the group is tried).
  std::array<std::array<std::vector<uint8_t>, 5>, NumFamilias> hayAula;
  // For each family and length 1 to 4, cell s is marked when some room of the family is free for
  // that many cells from s. Casa cells are all marked, since the home room serves only its group.
  // The table only scores options; rooms are chosen afterwards.
  for (int f = 0; f < NumFamilias; ++f)
    for (int len = 1; len <= 4; ++len) {
      std::vector<uint8_t>& v = hayAula[static_cast<std::size_t>(f)][static_cast<std::size_t>(len)];
      v.assign(CeldasSemana, f == Casa);
      for (const AulaPlan& a : aulas_) {
        if (a.familia != f) continue;
        for (int s = 0; s + len <= D_ * M_; ++s) {
          bool cabe = true;
          for (int x = 0; x < len && cabe; ++x)
            cabe = a.uso[static_cast<std::size_t>(s + x)] < a.capacidad;
          if (cabe) v[static_cast<std::size_t>(s)] = 1;
        }
      }
    }

  // Slot of each pending session in the best try of the latest round, -1 for those without one.
  std::vector<int> mejor(static_cast<std::size_t>(n), -1);
  // Up to four rounds of up to 30 tries; a round stops early once a try places everything.
  for (int ronda = 0; ronda < 4; ++ronda) {
    int mejorPuestas = -1;
    for (int intento = 0; intento < 30 && mejorPuestas < n; ++intento) {
      // What is placed at once: one session, or two of odd length side by side.
      std::vector<std::vector<int>> piezas;
      // Even-length sessions form pieces of their own; odd ones are shuffled and paired.
      std::vector<int> impares;
      for (int k = 0; k < n; ++k)
        (pendientes[static_cast<std::size_t>(k)].longitud % 2 ? impares : piezas.emplace_back())
            .push_back(k);
      azar_.Baraja(impares);
      while (!impares.empty()) {
        const int a = impares.back();
        impares.pop_back();
        std::vector<int> pieza{a};
        // Pairs with the last remaining odd session of another subject; when none is left the
        // session stays alone. Two GEH and two BYG sessions of 3 make two GEH–BYG pairs.
        for (std::size_t j = impares.size(); j-- > 0;)
          if (pendientes[static_cast<std::size_t>(impares[j])].materia !=
              pendientes[static_cast<std::size_t>(a)].materia) {
            pieza.push_back(impares[j]);
            impares.erase(impares.begin() + static_cast<std::ptrdiff_t>(j));
            break;
          }
        piezas.push_back(pieza);
      }

      Celdas ocupado = gr.ocupado;
      std::vector<std::pair<int, int>> materiasDia = gr.materiasDia;
      // A deque, because prof below holds pointers into it while semana appends new teachers, and
      // appending to a deque keeps them valid.
      std::deque<std::pair<int, Celdas>> profes;  // working copies of the teachers' weeks
      auto semana = [&](int p) -> Celdas& {
        for (auto& x : profes)
          if (x.first == p) return x.second;
        profes.push_back({p, profesores_[static_cast<std::size_t>(p)].ocupado});
        return profes.back().second;
      };
      std::vector<int> slots(static_cast<std::size_t>(n), -1);
      std::vector<bool> hecha(piezas.size(), false);
      int puestas = 0;
      // An option: its score, its slot, and whether a pair goes the other way round.
      struct Opcion {
        // Only the score orders options; max_element returns the first of equal best scores.
        int nota, slot;
        bool vuelta;
        bool operator<(const Opcion& o) const { return nota < o.nota; }
      };
      std::vector<Opcion> opciones, mejoresOpciones;
      for (;;) {
        // The piece with the fewest options goes next; equal counts are settled by a random draw.
        int elegida = -1, desempate = -1;
        for (std::size_t k = 0; k < piezas.size(); ++k) {
          if (hecha[k]) continue;
          const std::vector<int>& pz = piezas[k];
          opciones.clear();
          int total = 0;
          for (int x : pz) total += pendientes[static_cast<std::size_t>(x)].longitud;
          for (int d = 0; d < D_; ++d) {
            bool libreDia = true;
            for (int x : pz)
              libreDia = libreDia &&
                         std::find(materiasDia.begin(), materiasDia.end(),
                                   std::make_pair(pendientes[static_cast<std::size_t>(x)].materia,
                                                  d)) == materiasDia.end();
            // A day is out when any part's subject already has a session that day.
            if (!libreDia) continue;
            int cargaDia = 0;
            for (int o = 0; o < M_; ++o) cargaDia += ocupado[static_cast<std::size_t>(Slot(d, o))];
            // Each part's teacher and what it already teaches that day; one teacher for
            // both parts of a pair counts them together.
            std::array<const Celdas*, 2> prof{};
            // A pair taught by one teacher counts both lengths against that teacher's day limit.
            std::array<int, 2> cargaProf{};
            for (std::size_t i = 0; i < pz.size(); ++i) {
              prof[i] = &semana(lineas_[static_cast<std::size_t>(
                                            pendientes[static_cast<std::size_t>(pz[i])].linea)]
                                    .profesor);
              for (int x = 0; x < M_; ++x)
                cargaProf[i] += (*prof[i])[static_cast<std::size_t>(Slot(d, x))];
            }
            bool cabeDia = true;
            for (std::size_t i = 0; i < pz.size(); ++i) {
              int suma = 0;
              for (std::size_t j = 0; j < pz.size(); ++j)
                if (prof[j] == prof[i])
                  suma += pendientes[static_cast<std::size_t>(pz[j])].longitud;
              cabeDia = cabeDia && cargaProf[i] + suma <= 2 * maxHorasDia_;
            }
            if (!cabeDia) continue;
            // A pair of 3 and 3 totals 6 and steps by 2, so it starts on the hour and the hours
            // after it do too.
            for (int o = 0; o + total <= M_; o += Paso(total)) {
              if (!EnUnTramo(o, total)) continue;
              // For a pair, the two orders of its parts are tried as separate options.
              for (int vuelta = 0; vuelta < static_cast<int>(pz.size()); ++vuelta) {
                bool cabe = true;
                int nota = 0, desde = o;
                for (std::size_t i = 0; i < pz.size() && cabe; ++i) {
                  const std::size_t parte = vuelta ? pz.size() - 1 - i : i;
                  const Pendiente& pe = pendientes[static_cast<std::size_t>(pz[parte])];
                  const Celdas& pr = *prof[parte];
                  for (int x = 0; x < pe.longitud && cabe; ++x)
                    cabe = !ocupado[static_cast<std::size_t>(Slot(d, desde + x))] &&
                           !pr[static_cast<std::size_t>(Slot(d, desde + x))];
                  if (!cabe) break;
                  const Familia f = kMaterias[pe.materia].familia;
                  // 400 for each part whose family has a free room of its length at its start.
                  nota +=
                      hayAula[static_cast<std::size_t>(f)][static_cast<std::size_t>(pe.longitud)]
                             [static_cast<std::size_t>(Slot(d, desde))] *
                      400;
                  // 300 for each side where the part meets the teacher's other classes or the edge
                  // of the day.
                  nota += ((desde == 0 || pr[static_cast<std::size_t>(Slot(d, desde - 1))]) +
                           (desde + pe.longitud == M_ ||
                            pr[static_cast<std::size_t>(Slot(d, desde + pe.longitud))])) *
                          300;
                  desde += pe.longitud;
                }
                if (!cabe) continue;
                // Next to the group's other classes, then to the teacher's, with a room
                // already there, early in the day and on light days.
                const int junto =
                    (o == 0 || ocupado[static_cast<std::size_t>(Slot(d, o - 1))]) +
                    (o + total == M_ || ocupado[static_cast<std::size_t>(Slot(d, o + total))]);
                // Each side of the whole piece next to the group's classes or the day's edge is
                // worth 1000; an early start adds up to 10 per half-hour and a light day up to 4
                // per busy half-hour spared; a draw below 20 breaks ties. A piece at half-hour 0
                // of an empty day gets 1000 for the edge, plus 120 and 48 with M_ = 12.
                nota += junto * 1000 + (M_ - o) * 10 + (M_ - cargaDia) * 4 + azar_.Menor(20);
                opciones.push_back({nota, Slot(d, o), vuelta != 0});
              }
            }
          }
          if (opciones.empty()) {
            // Dropped for the rest of this try, so the loop ends once every piece is placed or
            // dropped.
            hecha[k] = true;  // no time left for it in this try
            continue;
          }
          const int azar = azar_.Menor(1000);
          if (elegida < 0 || opciones.size() < mejoresOpciones.size() ||
              (opciones.size() == mejoresOpciones.size() && azar > desempate)) {
            elegida = static_cast<int>(k);
            mejoresOpciones = opciones;
            desempate = azar;
          }
        }
        if (elegida < 0) break;
        // The best-scoring option of the most constrained piece.
        const Opcion op = *std::max_element(mejoresOpciones.begin(), mejoresOpciones.end());
        std::vector<int> pz = piezas[static_cast<std::size_t>(elegida)];
        if (op.vuelta) std::reverse(pz.begin(), pz.end());
        hecha[static_cast<std::size_t>(elegida)] = true;
        int s = op.slot;
        // Parts go one after the other from the option's slot, in the order the option chose.
        for (int x : pz) {
          const Pendiente& pe = pendientes[static_cast<std::size_t>(x)];
          slots[static_cast<std::size_t>(x)] = s;
          ++puestas;
          Celdas& prof = semana(lineas_[static_cast<std::size_t>(pe.linea)].profesor);
          for (int c = 0; c < pe.longitud; ++c) {
            ocupado[static_cast<std::size_t>(s + c)] = 1;
            prof[static_cast<std::size_t>(s + c)] = 1;
          }
          materiasDia.push_back({pe.materia, s / M_});
          s += pe.longitud;
        }
      }
      // Reset each round, so the first try of a round always replaces mejor, and mejor keeps the
      // best try of the last round.
      if (puestas > mejorPuestas) {
        mejorPuestas = puestas;
        mejor = slots;
      }
    }
    if (mejorPuestas == n || ronda == 3) break;
    // Lines with sessions left over try another teacher (a new one in the last rounds).
    std::vector<int> cambiar;
    for (int k = 0; k < n; ++k)
      if (mejor[static_cast<std::size_t>(k)] < 0 &&
          std::find(cambiar.begin(), cambiar.end(),
                    pendientes[static_cast<std::size_t>(k)].linea) == cambiar.end())
        cambiar.push_back(pendientes[static_cast<std::size_t>(k)].linea);
    // Round 0 looks for another existing teacher; later rounds make a new one.
    for (int l : cambiar) {
      LineaPlan& li = lineas_[static_cast<std::size_t>(l)];
      const int antes = li.profesor;
      const int otro = OtroProfesor(l, antes, ronda >= 1);
      if (otro < 0) return "no caben los profesores en el modelo";
      // The old teacher's unplaced budget drops by the line; Planifica adds it to the new one.
      profesores_[static_cast<std::size_t>(antes)].planificada -= MediasLinea(li);
      Planifica(l, otro);
    }
  }

  for (int k = 0; k < n; ++k) {
    const Pendiente& pe = pendientes[static_cast<std::size_t>(k)];
    LineaPlan& li = lineas_[static_cast<std::size_t>(pe.linea)];
    SesionPlan& se = li.sesiones[pe.sesion];
    ProfesorPlan& pr = profesores_[static_cast<std::size_t>(li.profesor)];
    // Every pending session leaves planificada, placed or not; a placed one moves into carga
    // below.
    pr.planificada -= pe.longitud;
    se.slot = mejor[static_cast<std::size_t>(k)];
    if (se.slot < 0) continue;
    std::vector<int> celdas;
    for (int x = 0; x < pe.longitud; ++x) celdas.push_back(se.slot + x);
    for (int c : celdas) {
      gr.ocupado[static_cast<std::size_t>(c)] = 1;
      pr.ocupado[static_cast<std::size_t>(c)] = 1;
    }
    pr.carga += pe.longitud;
    gr.materiasDia.push_back({pe.materia, se.slot / M_});
    const Familia f = kMaterias[pe.materia].familia;
    if (f == Casa) {
      se.aula = gr.aulaCasa;
      OcupaAula(se.aula, celdas);  // only its group uses it
    } else {
      // A room of the subject's family, made new if none is free; -1 only at the model's limit.
      se.aula = EligeAula(f, celdas);
      if (se.aula < 0) return "no caben las aulas en el modelo";
    }
  }
  return "";
}

// Groups are packed in random order; earlier groups take the teachers' and rooms' free time first.
std::string Constructor::EmpaquetaGrupos() {
  std::vector<int> orden(grupos_.size());
  for (std::size_t g = 0; g < orden.size(); ++g) orden[g] = static_cast<int>(g);
  azar_.Baraja(orden);
  for (int g : orden)
    if (std::string error = EmpaquetaGrupo(g); !error.empty()) return error;
  // Sessions that found no time leave their line; a line left without any goes.
  for (LineaPlan& l : lineas_) {
    if (l.conexion >= 0) continue;
    l.sesiones.erase(std::remove_if(l.sesiones.begin(), l.sesiones.end(),
                                    [](const SesionPlan& s) { return s.slot < 0; }),
                     l.sesiones.end());
  }
  return "";
}

// The teacher-subject rows of the "*" lines as they were finally given: one row per
// subject and level, up to ten teachers each; a line whose teacher does not fit its row
// names its teacher.
void Constructor::Bolsas() {
  // Teachers may have changed while packing, so rows are rebuilt from each "*" line's final
  // teacher; at most ten teachers per subject and level, each counted by groups.
  for (LineaPlan& l : lineas_) {
    if (!l.indet || l.sesiones.empty()) continue;
    const int nivel = grupos_[static_cast<std::size_t>(l.grupo)].nivel;
    BolsaPlan* b = nullptr;
    for (BolsaPlan& x : bolsas_)
      if (x.materia == l.materia && x.nivel == nivel) b = &x;
    if (!b) {
      bolsas_.push_back(BolsaPlan{l.materia, nivel, {}, {}});
      b = &bolsas_.back();
    }
    auto it = std::find(b->profesores.begin(), b->profesores.end(), l.profesor);
    if (it != b->profesores.end()) {
      ++b->grupos[static_cast<std::size_t>(it - b->profesores.begin())];
    } else if (b->profesores.size() < 10) {
      b->profesores.push_back(l.profesor);
      b->grupos.push_back(1);
    } else {
      l.indet = false;
    }
  }
}

// ---------------------------------------------------------------------------------
// Writing the model

std::string TextoHoras(int medias) {
  // Half-hours as text: 4 gives "2", 5 gives "2" followed by SignoMedio.
  std::string t = std::to_string(medias / 2);
  if (medias % 2) t += SignoMedio;
  return t;
}

void Constructor::EscribeCuadroProfesor(TEntidad& t, const ProfesorPlan& p) {
  // Cells of the model's week, from the model's own day count and day length.
  const int semana = NumDias * MediasDia();
  // A day wholly free: some teachers ask for it.
  std::vector<int> diasLibres;
  for (int d = 0; d < D_; ++d) {
    bool libre = true;
    for (int o = 0; o < M_ && libre; ++o) libre = !p.ocupado[static_cast<std::size_t>(Slot(d, o))];
    if (libre) diasLibres.push_back(d);
  }
  // 40% of teachers with a wholly free day get it marked, with 'z' three times in ten and 'x'
  // otherwise.
  if (!diasLibres.empty() && azar_.Prob(40)) {
    const int d =
        diasLibres[static_cast<std::size_t>(azar_.Menor(static_cast<int>(diasLibres.size())))];
    const char codigo = azar_.Prob(30) ? 'z' : 'x';
    for (int o = 0; o < M_; ++o) t.CuadroHorario[Slot(d, o)] = codigo;
  }
  // A few free half-hours not desired, a few taught ones preferred.
  for (int k = azar_.Menor(4); k > 0; --k) {
    const int c = azar_.Menor(semana);
    if (!p.ocupado[static_cast<std::size_t>(c)] && t.CuadroHorario[c] == '.')
      t.CuadroHorario[c] = 'p';
  }
  if (azar_.Prob(15))
    for (int c = 0; c < semana; ++c)
      if (p.ocupado[static_cast<std::size_t>(c)] && azar_.Prob(20)) t.CuadroHorario[c] = 'o';
  // A condition over a stretch of one day where the teacher never teaches.
  if (azar_.Prob(12)) {
    const int d = azar_.Menor(D_);
    const int desde = azar_.Menor(H_);
    int hasta = desde;
    // The stretch grows from a random hour up to three hours while both half-hours of the hour are
    // free: day 0, from 2 to 4, gives "Lx(2,4)" or "Lp(2,4)".
    while (hasta < H_ && hasta - desde < 3 &&
           !p.ocupado[static_cast<std::size_t>(Slot(d, 2 * hasta))] &&
           !p.ocupado[static_cast<std::size_t>(Slot(d, 2 * hasta + 1))])
      ++hasta;
    if (hasta > desde) {
      char texto[32];
      std::snprintf(texto, sizeof texto, "%c%c(%d,%d)", kDias[d], azar_.Prob(50) ? 'x' : 'p', desde,
                    hasta);
      TextoACondicion(t.PREF, texto);
      // The condition text is read by TextoACondicion, so the model is told it uses such
      // conditions.
      UsarMacrosPref = 1;
    }
  }
}

std::string Constructor::EscribeModelo() {
  const auto& niveles = Niveles();
  // Subject names: those the lines use, in catalogue order.
  std::vector<int> indiceMateria(static_cast<std::size_t>(NumMaterias), -1);
  // Marks subjects that keep a line with sessions; a subject whose lines all lost their sessions
  // is not written.
  for (const LineaPlan& l : lineas_)
    if (!l.sesiones.empty()) indiceMateria[static_cast<std::size_t>(l.materia)] = 0;
  for (int m = 0; m < NumMaterias; ++m) {
    if (indiceMateria[static_cast<std::size_t>(m)] < 0) continue;
    if (NumNomAsigs >= MaxNomAsigs) return "no caben las asignaturas en el modelo";
    const int i = NumNomAsigs++;
    indiceMateria[static_cast<std::size_t>(m)] = i;
    TNomAsig& n = NomAsigs[i];
    n.id = i;
    plat::setField(n.NOMBRE, W(kMaterias[m].nombre));
    plat::setField(n.ABREV, kMaterias[m].abrev);
    plat::setField(n.ABREV8, kMaterias[m].abrev8);
    n.POND = static_cast<uint8_t>(kMaterias[m].pond);
    // Colours are taken from ColoresBase in turn by the subject's index.
    n.COLORFONDO = ColoresBase[(i + 1) % 23];
    n.ESTILOFOND = 4;
    n.COLORFUENT = 0;
  }

  // Teachers left without classes (their lines went to others) are not written; the
  // others are numbered again by department.
  modeloProfesor_.assign(profesores_.size(), -1);
  std::array<int, std::size(kDeptos)> porDepto{};
  for (std::size_t p = 0; p < profesores_.size(); ++p) {
    ProfesorPlan& pr = profesores_[p];
    // Teachers with nothing placed are skipped; no line that is written refers to them, since
    // lines without sessions are not written.
    if (pr.carga <= 0) continue;
    const int i = NumProfesores++;
    modeloProfesor_[p] = i;
    // Per-department count: the third teacher of MatemÃ¡ticas becomes "MA03"; past 99 the
    // abbreviation is "Z" and the model index.
    const int n = ++porDepto[pr.depto];
    char abrev[16];
    if (n <= 99)
      std::snprintf(abrev, sizeof abrev, "%s%02d", kDeptos[pr.depto].codigo, n);
    else
      std::snprintf(abrev, sizeof abrev, "Z%03d", i % 1000);
    pr.abrev = abrev;
    TEntidad& t = Profesores[i];
    t.id = i;
    t.N = 10 * (i + 1);
    const std::string nombre =
        W(kApellidos[azar_.Menor(static_cast<int>(std::size(kApellidos)))]) + " " +
        W(kApellidos[azar_.Menor(static_cast<int>(std::size(kApellidos)))]) + ", " +
        W(kNombres[azar_.Menor(static_cast<int>(std::size(kNombres)))]);
    plat::setField(t.NOMBRE, nombre);
    plat::setField(t.ABREV, pr.abrev);
    t.MAXIMO = MaxHorasProf;
    t.MINHDIA = MinHorasProf;
    plat::setField(t.TEXTO, W(kDeptos[pr.depto].nombre));
    EscribeCuadroProfesor(t, pr);
  }
  // The tutor of a group is the teacher of its tutorial.
  for (const LineaPlan& l : lineas_)
    if (!l.sesiones.empty() && std::string_view(kMaterias[l.materia].abrev) == "TUT")
      grupos_[static_cast<std::size_t>(l.grupo)].tutor = l.profesor;

  if (static_cast<int>(grupos_.size()) > MaxGrupos) return "no caben los grupos en el modelo";
  for (std::size_t g = 0; g < grupos_.size(); ++g) {
    const GrupoPlan& gr = grupos_[g];
    TEntidad& t = Grupos[g];
    t.id = static_cast<int32_t>(g);
    t.N = static_cast<int32_t>(10 * (g + 1));
    const DatosNivel& nv = niveles[static_cast<std::size_t>(gr.nivel)];
    plat::setField(t.G.TURNO, "M");
    plat::setField(t.G.NIVEL, nv.nivel);
    plat::setField(t.G.CURSO, nv.curso);
    plat::setField(t.G.GRUPO, gr.letra);
    if (gr.tutor >= 0)
      plat::setField(t.G.TUTOR, profesores_[static_cast<std::size_t>(gr.tutor)].abrev);
    plat::setField(t.ABREV, gr.abrev);
    t.MAXIMO = gr.alumnos;
    plat::setField(t.TEXTO, W(nv.texto) + " " + gr.letra);
  }
  NumGrupos = static_cast<int32_t>(grupos_.size());

  for (std::size_t a = 0; a < aulas_.size(); ++a) {
    const AulaPlan& au = aulas_[a];
    TEntidad& t = Aulas[a];
    t.id = static_cast<int32_t>(a);
    t.N = static_cast<int32_t>(10 * (a + 1));
    plat::setField(t.NOMBRE, au.nombre);
    plat::setField(t.ABREV, au.abrev);
    t.MAXIMO = au.maxalum;
    // Rooms holding more than one session at once get their capacity digit in every cell of the
    // grid.
    if (au.capacidad > 1)
      for (int c = 0; c < NumDias * MediasDia(); ++c)
        t.CuadroHorario[c] = static_cast<char>('0' + au.capacidad);
  }
  NumAulas = static_cast<int32_t>(aulas_.size());

  // The teacher-subject pool of every subject with "*" teachers, one row per level.
  for (const BolsaPlan& b : bolsas_) {
    if (b.profesores.empty()) continue;
    if (NumAsigProfs >= MaxAsigProfs) return "no caben las asignaturas de profesores";
    const int i = NumAsigProfs++;
    TAsigProf& ap = AsigProfs[i];
    ap.id = i;
    ap.NomAsig = indiceMateria[static_cast<std::size_t>(b.materia)];
    plat::setField(ap.ASIG, kMaterias[b.materia].abrev);
    plat::setField(ap.NIVEL, niveles[static_cast<std::size_t>(b.nivel)].nivel);
    plat::setField(ap.CURSO, niveles[static_cast<std::size_t>(b.nivel)].curso);
    for (std::size_t k = 0; k < b.profesores.size() && k < 10; ++k) {
      ap.Profesores[k] = modeloProfesor_[static_cast<std::size_t>(b.profesores[k])];
      plat::setField(ap.PR[k], profesores_[static_cast<std::size_t>(b.profesores[k])].abrev);
      ap.NGR[k] = static_cast<uint8_t>(b.grupos[k]);
    }
  }

  // Subject lines: rooms by family, as one room, a list or a pattern.
  auto entradasAula = [&](const LineaPlan& l, TLineaAsig& t) {
    // A connection line has its one room. Otherwise, with aulasElegidas and several rooms of the
    // family, the line gets the family pattern, even for home rooms; a home room or a lone room is
    // named; a listed family of up to five rooms is named room by room; else the pattern, as "LB*"
    // for three laboratories.
    if (l.conexion >= 0) {
      plat::setField(t.AULA[0], aulas_[static_cast<std::size_t>(l.aula)].abrev);
      return;
    }
    const Familia f = kMaterias[l.materia].familia;
    std::vector<int> familia;
    for (std::size_t a = 0; a < aulas_.size(); ++a)
      if (aulas_[a].familia == f) familia.push_back(static_cast<int>(a));
    if (p_.aulasElegidas && familia.size() > 1) {
      plat::setField(t.AULA[0], std::string(kFamilias[f].prefijo) + "*");
    } else if (f == Casa || familia.size() == 1) {
      // Sessions are never empty here, since the loop below skips lines without them.
      plat::setField(t.AULA[0], aulas_[static_cast<std::size_t>(l.sesiones[0].aula)].abrev);
    } else if (kFamilias[f].lista && familia.size() <= 5) {
      for (std::size_t k = 0; k < familia.size(); ++k)
        plat::setField(t.AULA[k], aulas_[static_cast<std::size_t>(familia[k])].abrev);
    } else {
      plat::setField(t.AULA[0], std::string(kFamilias[f].prefijo) + "*");
    }
  };
  for (LineaPlan& l : lineas_) {
    if (l.sesiones.empty()) continue;
    if (NumLineasAsig >= MaxLineasAsig) return "no caben las líneas en el modelo";
    const int i = NumLineasAsig++;
    l.modelo = i;
    TLineaAsig& t = LineasAsig[i];
    t.id = i;
    plat::setField(t.ASIG, kMaterias[l.materia].abrev);
    plat::setField(t.GRUP, grupos_[static_cast<std::size_t>(l.grupo)].abrev);
    plat::setField(t.PROF, l.indet ? std::string("*")
                                   : profesores_[static_cast<std::size_t>(l.profesor)].abrev);
    entradasAula(l, t);
    std::vector<int> longitudes;
    // Lengths sorted longest first and written one after another: sessions {2, 4, 2} give SESI
    // "211" and NHORAS "4".
    for (const SesionPlan& s : l.sesiones) longitudes.push_back(s.longitud);
    std::sort(longitudes.begin(), longitudes.end(), std::greater<>());
    int total = 0;
    std::string sesi;
    for (int x : longitudes) {
      total += x;
      sesi += TextoHoras(x);
    }
    plat::setField(t.NHORAS, TextoHoras(total));
    plat::setField(t.SESI, sesi);
    t.NALUM = static_cast<int16_t>(l.nalum);
    // Normal connections are written with NCON, flexible ones with NCONFLEX and the group's level;
    // SESICON repeats the sessions the connection takes.
    if (l.conexion >= 0) {
      const ConexionPlan& c = conexiones_[static_cast<std::size_t>(l.conexion)];
      if (c.flexible) {
        t.NCONFLEX = static_cast<int16_t>(c.numero);
        t.NIVELCON = static_cast<int16_t>(l.nivelFlex);
      } else {
        t.NCON = static_cast<int16_t>(c.numero);
      }
      plat::setField(t.SESICON, sesi);
    }
  }

  UsarProfIndet = 0;
  UsarAulaIndet = 0;
  UsarConexFlex = 0;
  // Model flags are set from the lines actually written, and EscuelaSintetica gets the counts.
  for (const LineaPlan& l : lineas_) {
    if (l.modelo < 0) continue;
    if (l.indet) UsarProfIndet = 1, ++e_.lineasProfIndet;
    const TLineaAsig& t = LineasAsig[l.modelo];
    // A line with a list of rooms or a room pattern counts as having its room left open.
    if (t.AULA[1][0] || std::strchr(t.AULA[0], '*')) UsarAulaIndet = 1, ++e_.lineasAulaIndet;
    if (l.conexion >= 0 && conexiones_[static_cast<std::size_t>(l.conexion)].flexible)
      UsarConexFlex = 1;
  }
  for (const ConexionPlan& c : conexiones_) {
    // Connections whose blocks all failed to plant are not counted.
    if (c.slots.empty()) continue;
    ++(c.flexible ? e_.conexionesFlexibles : e_.conexionesNormales);
  }

  char comentario[400];
  std::snprintf(comentario, sizeof comentario,
                "Escuela sintética, semilla %llu: %d días de %d horas%s, %d grupos, %d "
                "profesores, %d aulas, %d líneas.",
                static_cast<unsigned long long>(p_.semilla), D_, H_,
                p_.mediasHoras ? " (medias horas)" : "", NumGrupos, NumProfesores, NumAulas,
                NumLineasAsig);
  plat::setField(ComentarioGeneral, TamComentarioGeneral, W(comentario));
  return "";
}

// The grid blocks that hold lines, in column order, as the stacking cuts them: a block
// starts at a column with a line and spans the columns of the same summary number.
std::vector<std::pair<int, int>> BloquesRejilla(int n) {
  // Returns (first column, width) for each block; empty when n is not a connection number or its
  // grid has no cells or rows.
  std::vector<std::pair<int, int>> r;
  if (!EsNumeroConexion(n)) return r;
  const TConexion& c = Conexiones[n];
  if (!c.Celdas || c.Filas <= 0) return r;
  for (int h = 0; h < c.Columnas;) {
    bool conLinea = false;
    // Only the line rows are scanned; the summary row lies at index Filas.
    for (int f = 0; f < c.Filas && !conLinea; ++f) {
      const TCeldaConexion* x = CeldaConexion(n, f, h);
      conLinea = x && EsIndiceValido(x->Linea, MaxLineasAsig);
    }
    if (!conLinea) {
      ++h;
      continue;
    }
    const TCeldaConexion* resumen = CeldaConexion(n, c.Filas, h);
    int m = 1;
    // The block grows while the summary row keeps the first column's Unidad; with no summary cell
    // it stays one column wide.
    while (h + m < c.Columnas && resumen && CeldaConexion(n, c.Filas, h + m) &&
           CeldaConexion(n, c.Filas, h + m)->Unidad == resumen->Unidad)
      ++m;
    r.push_back({h, m});
    h += m;
  }
  return r;
}

std::string Constructor::RegistraPlantacion() {
  // A grid column stands for u half-hours, so a block m columns wide lasts m * u.
  const int u = UnidadPieza();
  // One planted session per placed own session; the plan's room index is the model's, since rooms
  // were written in plan order.
  for (const LineaPlan& l : lineas_) {
    if (l.modelo < 0 || l.conexion >= 0) continue;
    for (const SesionPlan& s : l.sesiones)
      e_.sesiones.push_back(SesionPlantada{l.modelo, s.slot, s.longitud,
                                           modeloProfesor_[static_cast<std::size_t>(l.profesor)],
                                           s.aula});
  }
  for (const ConexionPlan& c : conexiones_) {
    if (c.slots.empty()) continue;
    const auto bloques = BloquesRejilla(c.numero);
    // Grid blocks are matched to planted blocks by position, so their counts and order must agree.
    if (bloques.size() != c.slots.size())
      return "la rejilla de la conexión " + std::to_string(c.numero) +
             " no tiene los bloques plantados";
    for (std::size_t b = 0; b < bloques.size(); ++b) {
      if (bloques[b].second * u != c.longitudes[b])
        return "un bloque de la conexión " + std::to_string(c.numero) +
               " no tiene la longitud plantada";
      e_.bloques.push_back(
          BloqueConexionPlantado{c.numero, static_cast<int32_t>(b), c.slots[b], c.longitudes[b]});
    }
  }
  // Total planted half-hours, each connection block counted once for every group it holds.
  for (const SesionPlantada& s : e_.sesiones) e_.medias += s.longitud;
  for (const ConexionPlan& c : conexiones_)
    for (std::size_t b = 0; b < c.slots.size(); ++b)
      e_.medias += c.longitudes[b] * static_cast<int>(c.grupos.size());
  return "";
}

std::string Constructor::Construye() {
  // Parameters are checked before anything is sized from them.
  if (std::string error = ParametrosValidos(); !error.empty()) return error;
  D_ = p_.dias;
  H_ = p_.horas;
  M_ = 2 * H_;
  // Without a given cut, a day of four hours or more is cut in the middle: six hours give a cut at
  // 3 and limites_ {0, 6, 12}; fewer hours leave the day whole.
  const int corte = p_.corte >= 0 ? p_.corte : (H_ >= 4 ? H_ / 2 : 0);
  limites_ = {0};
  if (corte > 0) limites_.push_back(2 * corte);
  limites_.push_back(M_);
  int tramo = 0;
  for (std::size_t k = 0; k + 1 < limites_.size(); ++k)
    tramo = std::max(tramo, limites_[k + 1] - limites_[k]);
  // The longest segment bounds session length: a one-hour day gives limites_ {0, 2} and no
  // two-hour sessions.
  maxLongitud_ = std::min(4, tramo);
  maxHorasDia_ = std::min(5, H_);
  // ocupacion percent of the week, at least one hour: 80 on five days of six hours gives 24.
  horasSemana_ = std::max(1, p_.ocupacion * D_ * H_ / 100);

  // General parameters, before anything reads them (condition texts, grids).
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = D_;
  NumHoras = H_;
  for (int32_t& c : Cortes) c = 0;
  Cortes[0] = corte;
  MaxHorasProf = maxHorasDia_;
  MinHorasProf = std::min(2, maxHorasDia_);
  UsarMediasHoras = p_.mediasHoras ? 1 : 0;
  SesionesEnMitad = 0;
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
  ImpedirCambiarNombres = 0;
  for (int i = 1; i < 11; ++i) TablaBandas[i] = -1;
  TablaBandas[0] = 1;
  TablaBandas[1] = 0;
  // With a cut, the table holds 2 and the boundaries 0, 2 * corte and M_, matching limites_.
  if (corte > 0) {
    TablaBandas[0] = 2;
    TablaBandas[2] = 2 * corte;
    TablaBandas[3] = M_;
  }

  std::string error = CreaGrupos();
  if (error.empty()) error = CreaLineas();
  if (!error.empty()) return error;
  // Connections come first, since they need a time free in several groups at once; their teachers
  // and rooms follow before any own line picks a teacher.
  PlantaConexiones();
  if (error = AsignaConexiones(); !error.empty()) return error;
  if (error = PlanificaProfesores(); !error.empty()) return error;
  if (error = EmpaquetaGrupos(); !error.empty()) return error;
  Bolsas();
  if (error = EscribeModelo(); !error.empty()) return error;

  DatosCargados = true;
  DatosModificados = true;
  SolucionEnMemoria = false;
  SolucionAlDia = 0;
  ClavesPendientes = true;
  ConexionRedistribuida = Ninguno;
  // Must return 1; the plantation is recorded after it, reading the connection grids as they stand
  // then.
  if (AsignaClav() != 1) return "la asignación de claves ha fallado";
  ClavesPendientes = true;  // data changed since: the program assigns them again
  return RegistraPlantacion();
}

}  // namespace

std::string GeneraEscuela(const ParametrosEscuela& p, EscuelaSintetica& e) {
  // Starts from an empty result holding the parameters, so an early error leaves no stale counts.
  e = EscuelaSintetica{};
  e.parametros = p;
  if (!ModeloReservado()) return "el modelo no está reservado";
  // The constructor holds a reference to p; both live only through this call.
  Constructor c(p, e);
  return c.Construye();
}

int PiezasEscuela() {
  // Pieces of the written model: each connection block counts its grid rows times its columns, and
  // each own line counts its sessions left after those the connection takes.
  const int u = UnidadPieza();
  int piezas = 0;
  for (int n = 1; n < MaxEntradasConexion; ++n)
    for (auto [h, m] : BloquesRejilla(n)) piezas += Conexiones[n].Filas * m;
  for (int l = 0; l < NumLineasAsig; ++l) {
    const TAuxLinea* a = AuxLinea(l);
    if (!a || LineasAsig[l].id == Ninguno) continue;
    // The sessions a connection takes are not the line's own.
    char sesi[15], sesicon[15];
    // Copies, so that matched characters can be crossed out without touching the model.
    std::memcpy(sesi, a->SESI, sizeof sesi);
    std::memcpy(sesicon, a->SESICON, sizeof sesicon);
    for (int o = 0; o < 14 && sesi[o]; ++o) {
      if (sesi[o] == '*') continue;
      // Each SESICON character cancels one equal SESI character, at most once, marking both with
      // '*'.
      for (int t = 0; t < 14 && sesicon[t]; ++t)
        if (sesicon[t] == sesi[o]) {
          sesi[o] = sesicon[t] = '*';
          break;
        }
    }
    for (int o = 0; o < 14 && sesi[o]; ++o)
      if (sesi[o] != '*' && sesi[o] != '(' && sesi[o] != ')' && sesi[o] != '.')
        piezas += sesi[o] / u;
  }
  return piezas;
}

std::vector<std::string> ColocaPlantacion(const EscuelaSintetica& e) {
  std::vector<std::string> faltas;
  const int u = UnidadPieza();
  // Highest session index to visit, bounded by the session table.
  const int ultima = std::min(UltimaSesion, MaxSesiones - 1);
  std::vector<bool> usada(e.sesiones.size(), false);
  std::vector<bool> usado(e.bloques.size(), false);
  std::vector<int> ordinal(MaxEntradasConexion, 0);
  std::vector<bool> visto(static_cast<std::size_t>(std::max(ultima + 1, 0)), false);
  // Each ring of pieces is visited once, from its first index not yet seen.
  for (int i = 0; i <= ultima; ++i) {
    if (visto[static_cast<std::size_t>(i)]) continue;
    std::vector<int> anillo;
    RecorreAnillo(i, [&](int j) {
      if (j <= ultima) visto[static_cast<std::size_t>(j)] = true;
      anillo.push_back(j);
      return true;
    });
    int real = -1;
    for (int j : anillo)
      if (real < 0 && TieneLineaReal(Sesiones[j])) real = j;
    // A ring with no real line is skipped and matches no planted item.
    if (real < 0) continue;  // placeholders only
    const TSesion& s = Sesiones[real];
    const int conexion = EsNumeroConexion(s.NCONFLEX) ? s.NCONFLEX
                         : EsNumeroConexion(s.NCON)   ? s.NCON
                                                      : 0;
    int slot = -1, profesor = Ninguno, aula = Ninguno;
    std::string que;
    if (conexion) {
      // The k-th ring of a connection met here is matched to its planted block k, so rings must
      // come in the order the blocks were numbered, which ColocaSolucionPlantada follows.
      const int k = ordinal[static_cast<std::size_t>(conexion)]++;
      que = "bloque " + std::to_string(k) + " de la conexión " + std::to_string(conexion);
      for (std::size_t b = 0; b < e.bloques.size() && slot < 0; ++b)
        if (!usado[b] && e.bloques[b].conexion == conexion && e.bloques[b].ordinal == k)
          usado[b] = true, slot = e.bloques[b].slot;
    } else {
      const int longitud = s.NumPiezas * u;
      que = "sesión de " + std::to_string(longitud) + " medias horas de la línea " +
            std::to_string(s.Linea);
      // The first unused planted session of the same line and length; each planted session is
      // matched once.
      for (std::size_t k = 0; k < e.sesiones.size() && slot < 0; ++k) {
        const SesionPlantada& sp = e.sesiones[k];
        if (usada[k] || sp.linea != s.Linea || sp.longitud != longitud) continue;
        usada[k] = true;
        slot = sp.slot, profesor = sp.profesor, aula = sp.aula;
      }
    }
    if (slot < 0) {
      faltas.push_back(que + ": sin plantar");
      continue;
    }
    // The teacher and the room the generator would have to choose are the planted ones.
    for (int j : anillo) {
      // Pieces left open for teacher or room get the planted ones before the ring is placed.
      TSesion& x = Sesiones[j];
      if (!TieneLineaReal(x)) continue;
      if (x.Profesor == Indeterminado) x.ProfesorElegido = profesor;
      if (x.Aula == Indeterminado) x.AulaElegida = aula;
    }
    ColocaBloque(i, slot);
    for (int j : anillo) {
      const TSesion& x = Sesiones[j];
      // Each real piece must land at the block's slot plus its offset in pieces times u; the first
      // that does not is reported and the ring's check stops.
      if (TieneLineaReal(x) && x.Posicion != slot + (x.DesplBloque + x.NumPieza) * u) {
        faltas.push_back(que + ": no se coloca en " + std::to_string(slot));
        break;
      }
    }
  }
  // Planted items no ring claimed are reported too; an empty list means every planted item was
  // placed where it was planted.
  for (std::size_t k = 0; k < e.sesiones.size(); ++k)
    if (!usada[k])
      faltas.push_back("la sesión plantada " + std::to_string(k) + " de la línea " +
                       std::to_string(e.sesiones[k].linea) + " no tiene piezas");
  for (std::size_t b = 0; b < e.bloques.size(); ++b)
    if (!usado[b])
      faltas.push_back("el bloque " + std::to_string(e.bloques[b].ordinal) + " de la conexión " +
                       std::to_string(e.bloques[b].conexion) + " no tiene piezas");
  return faltas;
}

std::vector<std::string> ColocaSolucionPlantada(const EscuelaSintetica& e) {
  // Clears the sessions and rebuilds them from the written model and the plantation, one ring per
  // session or connection block.
  IniciaSesiones(0);
  const int u = UnidadPieza();
  int siguiente = 0;
  // The first piece of a ring points to the last, every other to the one before it.
  auto anillo = [](int primera, int ultima) {
    // primera 10 and ultima 12 give 10 to 12, 11 to 10 and 12 to 11; a single piece points to
    // itself.
    for (int k = primera; k <= ultima; ++k) Sesiones[k].Siguiente = k == primera ? ultima : k - 1;
  };
  auto nueva = [&](int linea) -> TSesion* {
    // Fails when the table is full, leaving the pieces made so far.
    if (siguiente >= MaxSesiones) return nullptr;
    TSesion& s = Sesiones[siguiente++];
    const TLineaAsig& l = LineasAsig[linea];
    s.Linea = linea;
    s.NomAsig = l.NomAsig;
    s.Grupo = l.Grupo;
    s.Profesor = l.Profesor;
    s.Aula = l.Aula;
    s.NALUM = l.NALUM;
    s.TIPO = l.TIPO;
    s.Posicion = -1;
    s.Longitud = static_cast<int8_t>(u);
    if (const TAuxLinea* a = AuxLinea(linea)) s.FilaBolsa = a->FilaBolsa;
    return &s;
  };
  // Each planted own session becomes longitud / u pieces of one unit each, joined in one ring.
  for (const SesionPlantada& sp : e.sesiones) {
    const int n = sp.longitud / u;
    const int primera = siguiente;
    for (int k = 0; k < n; ++k) {
      TSesion* s = nueva(sp.linea);
      if (!s) return {"no caben las piezas"};
      s->NumPieza = static_cast<int16_t>(k);
      s->NumPiezas = static_cast<int16_t>(n);
    }
    anillo(primera, siguiente - 1);
  }
  // Connection blocks in column order, as the stacking cuts them (without placeholders).
  for (int n = 1; n < MaxEntradasConexion; ++n)
    for (auto [h, m] : BloquesRejilla(n)) {
      // One piece per line cell of the block's columns, copying the grid's placement data and the
      // line's connection numbers.
      const int primera = siguiente;
      for (int col = h; col < h + m; ++col)
        for (int f = 0; f < Conexiones[n].Filas; ++f) {
          const TCeldaConexion* c = CeldaConexion(n, f, col);
          if (!c || !EsIndiceValido(c->Linea, MaxLineasAsig)) continue;
          TSesion* s = nueva(c->Linea);
          if (!s) return {"no caben las piezas"};
          const TLineaAsig& l = LineasAsig[c->Linea];
          s->Longitud = static_cast<int8_t>(c->Unidad);
          s->DesplBloque = c->DesplBloque;
          s->NumPieza = c->NumPieza;
          s->NumPiezas = c->NumPiezas;
          s->NumBloque = c->NumBloque;
          s->NCON = l.NCON;
          s->NCONFLEX = l.NCONFLEX;
          s->NIVELCON = l.NIVELCON;
          s->Fila = static_cast<uint8_t>(f);
          s->Columna = static_cast<uint8_t>(col);
        }
      if (siguiente > primera) anillo(primera, siguiente - 1);
    }
  // -1 when no piece was made.
  UltimaSesion = siguiente - 1;
  InvalidaIndicesPiezas();
  SolucionEnMemoria = true;
  // Pieces were rebuilt, so their indices are dropped before placing, and the placement is checked
  // against the plantation.
  return ColocaPlantacion(e);
}
