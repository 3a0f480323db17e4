// A small hand-made school for the model's tests: builders for subject names, groups,
// teachers, rooms, subject lines, teacher-subject lines and pieces, and a test fixture
// that keeps one allocated model and empties it, and the program-wide state around it,
// before every test.
//
//   class MiTest : public escuela_prueba::EscuelaPrueba {};
//   TEST_F(MiTest, Algo) {
//     const auto e = escuela_prueba::EscuelaBasica();   // or build your own
//     ASSERT_EQ(AsignaClav(), 1);
//   }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/EstadoPrueba.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/DistribucionConexion.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/OrdenLineas.h"
#include "platform/FixedText.h"

namespace escuela_prueba {

// Rebuilds TablaBandas from Cortes as the data-file reader does: count 1, boundary 0,
// then for every cut above 0 the count grows, its boundary and the end of the day.
inline void TablaBandasDeCortes() {
  for (int i = 1; i < 11; ++i) TablaBandas[i] = -1;
  TablaBandas[0] = 1;
  TablaBandas[1] = 0;
  for (int k = 1; k <= 6; ++k) {
    const int c = Cortes[k - 1];
    if (c <= 0) continue;
    ++TablaBandas[0];
    TablaBandas[1 + k] = 2 * c;
    if (k + 2 < 11) TablaBandas[2 + k] = 2 * NumHoras;
  }
}

// Empties the model and the solution and puts the general parameters and the working
// state of the preparation back to their defaults (five days of six hours, no cuts).
inline void VaciaEscuela() {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;
  UsarMediasHoras = SesionesEnMitad = 0;
  UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
  ImpedirCambiarNombres = 0;
  TablaBandasDeCortes();
  ClavesPendientes = true;
  ConexionRedistribuida = Ninguno;
  ContadorBloques = -1;
  GeneracionAvanzada = 0;
  for (int32_t& e : EstadoDistribucion) e = 0;
  UltimaSesion = -1;  // no piece yet
  InvalidaIndicesPiezas();
}

class EscuelaPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model stays reserved from test to test; what one test left is put back here.
    ASSERT_EQ(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    VaciaEscuela();
  }
};

// ---------------------------------------------------------------------------------
// Builders: each appends a record in use and returns its index.

inline int NomAsig(std::string_view abrev, int pond = 1, std::string_view nombre = "") {
  const int i = NumNomAsigs++;
  TNomAsig& n = NomAsigs[i];
  n.id = i;
  plat::setField(n.ABREV, abrev);
  plat::setField(n.NOMBRE, nombre.empty() ? abrev : nombre);
  n.POND = static_cast<uint8_t>(pond);
  return i;
}

inline int Grupo(std::string_view abrev, std::string_view nivel = "", std::string_view curso = "") {
  const int i = NumGrupos++;
  TEntidad& g = Grupos[i];
  g.id = i;
  g.N = i + 1;
  plat::setField(g.ABREV, abrev);
  plat::setField(g.G.NIVEL, nivel);
  plat::setField(g.G.CURSO, curso);
  return i;
}

inline int Profesor(std::string_view abrev) {
  const int i = NumProfesores++;
  TEntidad& p = Profesores[i];
  p.id = i;
  p.N = i + 1;
  plat::setField(p.ABREV, abrev);
  plat::setField(p.NOMBRE, abrev);
  return i;
}

inline int Aula(std::string_view abrev) {
  const int i = NumAulas++;
  TEntidad& a = Aulas[i];
  a.id = i;
  a.N = i + 1;
  plat::setField(a.ABREV, abrev);
  plat::setField(a.NOMBRE, abrev);
  return i;
}

// The texts of a subject line; connections and level default to none.
struct DatosLinea {
  std::string asig, grup, prof;
  std::array<std::string, 5> aulas{};
  std::string nhoras, sesi;
  int ncon = Ninguno, nconflex = Ninguno, nivelcon = Ninguno;
  std::string sesicon;
  std::string pref;  // packed condition code (write it with TextoACondicion)
  char tipo = 0;
};

// A line's fields with its first room only.
inline DatosLinea DatosDeLinea(std::string asig, std::string grup, std::string prof,
                               std::string aula, std::string nhoras, std::string sesi,
                               std::string sesicon = "", int ncon = Ninguno,
                               int nconflex = Ninguno, int nivel = Ninguno) {
  DatosLinea d;
  d.asig = std::move(asig);
  d.grup = std::move(grup);
  d.prof = std::move(prof);
  d.aulas[0] = std::move(aula);
  d.nhoras = std::move(nhoras);
  d.sesi = std::move(sesi);
  d.sesicon = std::move(sesicon);
  d.ncon = ncon;
  d.nconflex = nconflex;
  d.nivelcon = nivel;
  return d;
}

// The keys assigned and every line stacked in table order: true when both worked.
inline bool ApilaEnOrdenDeTabla() {
  if (AsignaClav() != 1) return false;
  LiberaOrdenLineas();
  OrdenLineas = new TOrdenLinea[static_cast<std::size_t>(NumLineasAsig) + 5]();
  NumOrdenLineas = NumLineasAsig;
  for (int p = 0; p < NumLineasAsig; ++p) OrdenLineas[p] = {p, 0, 0};
  return Apila() == 1;
}

inline int Linea(const DatosLinea& d) {
  const int i = NumLineasAsig++;
  TLineaAsig& l = LineasAsig[i];
  l.id = i;
  plat::setField(l.ASIG, d.asig);
  plat::setField(l.GRUP, d.grup);
  plat::setField(l.PROF, d.prof);
  for (int k = 0; k < 5; ++k) plat::setField(l.AULA[k], d.aulas[k]);
  plat::setField(l.NHORAS, d.nhoras);
  plat::setField(l.SESI, d.sesi);
  plat::setField(l.SESICON, d.sesicon);
  l.NCON = static_cast<int16_t>(d.ncon);
  l.NCONFLEX = static_cast<int16_t>(d.nconflex);
  l.NIVELCON = static_cast<int16_t>(d.nivelcon);
  l.TIPO = d.tipo;
  std::memcpy(l.PREF, d.pref.data(), std::min<std::size_t>(d.pref.size(), sizeof l.PREF - 1));
  return i;
}

// A plain line: one room, no connection.
inline int Linea(std::string_view asig, std::string_view grup, std::string_view prof,
                 std::string_view aula, std::string_view nhoras, std::string_view sesi) {
  DatosLinea d;
  d.asig = asig;
  d.grup = grup;
  d.prof = prof;
  d.aulas[0] = aula;
  d.nhoras = nhoras;
  d.sesi = sesi;
  return Linea(d);
}

struct ProfesorBolsa {
  std::string abrev;
  int grupos;
};

inline int AsigProf(std::string_view asig, std::string_view nivel, std::string_view curso,
                    std::initializer_list<ProfesorBolsa> profesores) {
  const int i = NumAsigProfs++;
  TAsigProf& a = AsigProfs[i];
  a.id = i;
  plat::setField(a.ASIG, asig);
  plat::setField(a.NIVEL, nivel);
  plat::setField(a.CURSO, curso);
  for (int k = 0; k < NumNomAsigs; ++k)
    if (plat::fieldView(NomAsigs[k].ABREV) == asig) a.NomAsig = k;
  int k = 0;
  for (const ProfesorBolsa& p : profesores) {
    if (k >= 10) break;
    plat::setField(a.PR[k], p.abrev);
    a.NGR[k] = static_cast<uint8_t>(p.grupos);
    ++k;
  }
  return i;
}

// ---------------------------------------------------------------------------------
// Pieces (after the key assignment has resolved the lines' indexes)

// A one-piece session of the line, alone in its ring and unplaced.
inline int Pieza(int linea) {
  const int i = ++UltimaSesion;
  TSesion& s = Sesiones[i];
  const TLineaAsig& l = LineasAsig[linea];
  s.Linea = linea;
  s.NomAsig = l.NomAsig;
  s.Grupo = l.Grupo;
  s.Profesor = l.Profesor;
  s.Aula = l.Aula;
  s.TIPO = l.TIPO;
  s.NALUM = l.NALUM;
  s.Siguiente = i;
  s.Posicion = -1;
  s.Longitud = static_cast<int8_t>(UnidadPieza());
  s.NumPieza = 0;
  s.NumPiezas = 1;
  InvalidaIndicesPiezas();
  return i;
}

// Links the pieces into one ring in the given order.
inline void Anillo(std::initializer_list<int> piezas) {
  const std::vector<int> v(piezas);
  for (std::size_t k = 0; k < v.size(); ++k) Sesiones[v[k]].Siguiente = v[(k + 1) % v.size()];
  InvalidaIndicesPiezas();
}

// Writes the piece into the occupancy of its group, teacher and room (first layer) over
// its length, without the checks of the placement primitives; for measures only.
inline void Ocupa(int pieza, int slot) {
  TSesion& s = Sesiones[pieza];
  s.Posicion = slot;
  for (int k = 0; k < s.Longitud; ++k) {
    if (EsIndiceValido(s.Grupo, MaxGrupos)) Grupos[s.Grupo].Ocupacion[slot + k] = pieza;
    if (EsIndiceValido(s.Profesor, MaxProfesores))
      Profesores[s.Profesor].Ocupacion[slot + k] = pieza;
    if (EsIndiceValido(s.Aula, MaxAulas)) Aulas[s.Aula].Ocupacion[slot + k] = pieza;
  }
}

// Slot of (day, hour, half) with the current NumHoras.
inline int Slot(int dia, int hora, int media = 0) {
  return dia * NumHoras * 2 + hora * 2 + media;
}

// ---------------------------------------------------------------------------------
// A ready school: two first-year groups and a second-year one, five teachers, four
// rooms; own lines, a normal connection (religion/ethics, number 5) and a "*" line
// whose teacher comes from the teacher-subject pool.

struct Basica {
  int mat, len, ing, rel, eti, ef;                    // subject names
  int g1a, g1b, g2a;                                  // groups
  int pMat, pLen, pRel, pEti, pEf;                    // teachers
  int a1, a2, lab, gim;                               // rooms
  int matA, lenA, relA, etiA, relB, etiB, efA, ingA;  // lines
  int bolsaIng;                                       // teacher-subject line
};

inline Basica EscuelaBasica() {
  Basica e{};
  e.mat = NomAsig("MAT", 3, "Matem\xE1ticas");
  e.len = NomAsig("LEN", 2, "Lengua");
  e.ing = NomAsig("ING", 1, "Ingl\xE9s");
  e.rel = NomAsig("REL", 1, "Religi\xF3n");
  e.eti = NomAsig("ETI", 1, "\xC9tica");
  e.ef = NomAsig("EF", 1, "Educaci\xF3n f\xEDsica");
  e.g1a = Grupo("1A", "ESO", "1");
  e.g1b = Grupo("1B", "ESO", "1");
  e.g2a = Grupo("2A", "ESO", "2");
  e.pMat = Profesor("PMAT");
  e.pLen = Profesor("PLEN");
  e.pRel = Profesor("PREL");
  e.pEti = Profesor("PETI");
  e.pEf = Profesor("PEF");
  e.a1 = Aula("A1");
  e.a2 = Aula("A2");
  e.lab = Aula("LAB");
  e.gim = Aula("GIM");
  e.matA = Linea("MAT", "1A", "PMAT", "A1", "3", "111");
  e.lenA = Linea("LEN", "1A", "PLEN", "A1", "2", "2");
  DatosLinea d;
  d.nhoras = "1";
  d.sesi = "1";
  d.sesicon = "1";
  d.ncon = 5;
  d.asig = "REL", d.grup = "1A", d.prof = "PREL", d.aulas = {"A1"};
  e.relA = Linea(d);
  d.asig = "ETI", d.grup = "1A", d.prof = "PETI", d.aulas = {"A2"};
  e.etiA = Linea(d);
  d.asig = "REL", d.grup = "1B", d.prof = "PREL", d.aulas = {"A1"};
  e.relB = Linea(d);
  d.asig = "ETI", d.grup = "1B", d.prof = "PETI", d.aulas = {"A2"};
  e.etiB = Linea(d);
  e.efA = Linea("EF", "1A", "PEF", "GIM", "2", "11");
  e.ingA = Linea("ING", "1A", "*", "A1", "3", "111");
  e.bolsaIng = AsigProf("ING", "ESO", "1", {{"PLEN", 1}, {"PMAT", 1}});
  return e;
}

}  // namespace escuela_prueba
