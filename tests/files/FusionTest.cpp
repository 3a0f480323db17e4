#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/Config.h"
#include "files/Fusion.h"
#include "files/RutaDatos.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/ArchivosDanados.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

void EscribeBytes(const fs::path& ruta, const Bytes& b) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void Vacia(int32_t dias, int32_t horas) {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = dias;
  NumHoras = horas;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;
  UsarMediasHoras = SesionesEnMitad = UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = 0;
  UsarConexFlex = UsarMacrosPref = ImpedirCambiarNombres = 0;
  UltimaSesion = -1;
}

int32_t BuscaNomAsigExacta(const char* abrev) {
  for (int32_t i = 0; i < NumNomAsigs; ++i)
    if (plat::fieldView(NomAsigs[i].ABREV) == abrev) return i;
  return Ninguno;
}

int32_t BuscaExacta(const TEntidad* tabla, const char* abrev) {
  for (int32_t i = 0; i < NumEntidades(tabla); ++i)
    if (plat::fieldView(tabla[i].ABREV) == abrev) return i;
  return Ninguno;
}

int Nombre(const char* abrev) {
  const int i = NumNomAsigs++;
  NomAsigs[i].id = i;
  plat::setField(NomAsigs[i].ABREV, abrev);
  plat::setField(NomAsigs[i].NOMBRE, abrev);
  return i;
}

int Entidad(TEntidad* tabla, const char* abrev) {
  int32_t& n = tabla == Grupos ? NumGrupos : tabla == Profesores ? NumProfesores : NumAulas;
  const int i = n++;
  tabla[i].id = i;
  tabla[i].N = 10 * (i + 1);
  plat::setField(tabla[i].ABREV, abrev);
  std::memset(tabla[i].CuadroHorario, '.', CeldasSemana);
  return i;
}

// A line of the school by abbreviations, with its connection number.
int Linea(const char* asig, const char* grup, const char* prof, const char* aula, int ncon) {
  const int i = NumLineasAsig++;
  TLineaAsig& l = LineasAsig[i];
  l.id = i;
  plat::setField(l.ASIG, asig);
  plat::setField(l.GRUP, grup);
  plat::setField(l.PROF, prof);
  plat::setField(l.AULA[0], aula);
  plat::setField(l.NHORAS, "1");
  plat::setField(l.SESI, "1");
  l.NomAsig = BuscaNomAsigExacta(asig);
  l.Grupo = BuscaExacta(Grupos, grup);
  l.Profesor = BuscaExacta(Profesores, prof);
  l.Aula = BuscaExacta(Aulas, aula);
  l.NCON = static_cast<int16_t>(ncon);
  l.TIPO = 'N';
  return i;
}

// A piece of one hour of the line at the slot (-1: unplaced), alone in its ring.
int Pieza(int linea, int slot) {
  const int i = ++UltimaSesion;
  TSesion& s = Sesiones[i];
  const TLineaAsig& l = LineasAsig[linea];
  s.Linea = linea;
  s.NomAsig = l.NomAsig;
  s.Grupo = l.Grupo;
  s.Profesor = l.Profesor;
  s.Aula = l.Aula;
  s.Siguiente = i;
  s.Posicion = slot;
  s.Longitud = 2;
  s.TIPO = 'N';
  s.NumBloque = static_cast<int16_t>(Ninguno);
  s.NCON = l.NCON;
  return i;
}

class FusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    ruta1_ = plat::pathTo1252(carpeta_.path() / "MANANA.DAT");
    ruta2_ = plat::pathTo1252(carpeta_.path() / "TARDE.DAT");
    plat::setField(RutaDatos, plat::pathTo1252(carpeta_.path() / "ABIERTO.DAT"));
    plat::setField(CarpetaDatos, plat::pathTo1252(carpeta_.path()));
  }
  void TearDown() override {
    LiberaModelo();
    plat::setField(CabeceraDatos, EtiquetaDatos);
  }

  // The morning school: 5 days of 6 hours, cuts at 3 and 5, connections 1 and 2.
  void Manana(const std::string& comentario =
                  "Ma\xF1"
                  "ana") {
    Vacia(5, 6);
    Cortes[0] = 3;
    Cortes[1] = 5;
    Nombre("MAT");
    Nombre("LEN");
    Entidad(Grupos, "1A");
    Entidad(Profesores, "PEP");
    Entidad(Profesores, "ANA");
    Entidad(Aulas, "A1");
    plat::setField(Profesores[0].TEXTO, "Ciencias");
    Profesores[0].MAXIMO = 4;
    const int l0 = Linea("MAT", "1A", "PEP", "A1", 1);
    const int l1 = Linea("LEN", "1A", "ANA", "A1", 2);
    Pieza(l0, 0);
    Pieza(l1, 4);
    Pieza(l0, -1);
    plat::setField(ComentarioGeneral, comentario);
  }
  // The afternoon school: 5 days of 5 hours, one cut at 2; PEP and room A1 again, a line
  // that repeats the morning's first one, connections as given.
  void Tarde(int con1 = 1, int con2 = 5, const std::string& comentario = "Tarde") {
    Vacia(5, 5);
    Cortes[0] = 2;
    Nombre("FIS");
    Nombre("MAT");
    Entidad(Grupos, "2B");
    Entidad(Grupos, "1A");
    Entidad(Profesores, "LUI");
    Entidad(Profesores, "PEP");
    Entidad(Aulas, "A1");
    Grupos[0].CuadroHorario[0] = 'x';
    Grupos[0].CuadroHorario[9] = 'p';  // the last half-hour of Monday
    Profesores[1].MAXIMO = 2;
    std::memcpy(Profesores[0].PREF, "Ax04", 4);
    const int l0 = Linea("MAT", "2B", "PEP", "A1", con1);
    const int l1 = Linea("FIS", "2B", "LUI", "A1", con2);
    const int l2 = Linea("MAT", "1A", "PEP", "A1", 0);
    Pieza(l0, 0);
    Pieza(l1, 2);
    Pieza(l2, 6);
    plat::setField(ComentarioGeneral, comentario);
  }
  void Guarda(const std::string& ruta) { EscribeBytes(plat::pathFrom1252(ruta), ImagenDatos()); }
  void Escuelas(int con1 = 1, int con2 = 5) {
    Manana();
    Guarda(ruta1_);
    Tarde(con1, con2);
    Guarda(ruta2_);
  }
  int Funde(int comienzo1, int comienzo2) {
    f_ = TFusion{};
    f_.ArchivosValidos = 2;
    f_.Horas1 = 6;
    f_.Horas2 = 5;
    f_.Comienzo1 = comienzo1;
    f_.Comienzo2 = comienzo2;
    int32_t primera = 0;
    DiaCombinado(comienzo1, 6, comienzo2, 5, primera, f_.HoraUltima);
    return FundeHorarios(f_, ruta1_, ruta2_);
  }
  static int32_t LineaDe(const char* asig, const char* grup) {
    for (int32_t i = 0; i < NumLineasAsig; ++i)
      if (plat::fieldView(LineasAsig[i].ASIG) == asig &&
          plat::fieldView(LineasAsig[i].GRUP) == grup)
        return i;
    return -1;
  }
  void EsperaFallo(const std::string& mensaje) {
    ASSERT_FALSE(mensajes_.shown().empty());
    EXPECT_EQ(mensajes_.shown().back().text, mensaje);
    EXPECT_EQ(NumNomAsigs, 0);
    EXPECT_EQ(NumLineasAsig, 0);
    EXPECT_FALSE(DatosCargados);
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_FALSE(DatosModificados);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_EQ(plat::fieldView(RutaDatos), plat::pathTo1252(carpeta_.path() / "anonimo.dat"));
    EXPECT_EQ(InformeConsistencia(), "");
  }

  TempProgramFolder carpeta_;
  ScriptedMessages mensajes_;
  std::string ruta1_, ruta2_;
  TFusion f_;
};

TEST(DiaCombinadoTest, TheCombinedDayOfTwoStarts) {
  const struct {
    int c1, h1, c2, h2, primera, ultima;
  } casos[] = {{1, 6, 7, 5, 1, 11}, {1, 6, 1, 5, 1, 6}, {3, 6, 1, 5, 1, 8},
               {1, 6, 0, 0, 1, 6},  {0, 0, 4, 5, 4, 8}, {16, 6, 1, 5, 1, 21}};
  for (const auto& c : casos) {
    int32_t primera = -9, ultima = -9;
    DiaCombinado(c.c1, c.h1, c.c2, c.h2, primera, ultima);
    EXPECT_EQ(primera, c.primera) << c.c1 << " " << c.c2;
    EXPECT_EQ(ultima, c.ultima) << c.c1 << " " << c.c2;
  }
}

// Starts 1 and 7: the afternoon follows the morning in one day of 11 hours.
TEST_F(FusionTest, TwoSchoolsInOneDay) {
  Escuelas();
  ASSERT_EQ(Funde(1, 7), 1) << (mensajes_.shown().empty() ? "" : mensajes_.shown()[0].text);
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(NumDias, 5);
  EXPECT_EQ(NumHoras, 11);
  EXPECT_EQ(Cortes[0], 3);
  EXPECT_EQ(Cortes[1], 5);
  EXPECT_EQ(Cortes[2], 8);
  EXPECT_EQ(Cortes[3], 0);
  EXPECT_EQ(MaxHorasProf, 5);
  EXPECT_EQ(MinHorasProf, 2);

  // Names, groups, teachers and rooms merged by abbreviation, the first file's record kept.
  EXPECT_EQ(NumNomAsigs, 3);
  EXPECT_EQ(plat::fieldView(NomAsigs[2].ABREV), "FIS");
  EXPECT_EQ(f_.CorrNomAsigs[0].Archivo[0], 0);
  EXPECT_EQ(f_.CorrNomAsigs[0].Archivo[1], 1);
  EXPECT_EQ(NumGrupos, 2);
  EXPECT_EQ(NumProfesores, 3);
  EXPECT_EQ(NumAulas, 1);
  EXPECT_EQ(Profesores[0].MAXIMO, 4);
  EXPECT_EQ(plat::fieldView(Profesores[0].TEXTO), "Ciencias");
  EXPECT_EQ(plat::fieldView(Profesores[2].ABREV), "LUI");
  // The afternoon's grids and condition codes move to hours 7 to 11.
  EXPECT_EQ(plat::fieldView(Grupos[1].ABREV), "2B");
  EXPECT_EQ(Grupos[1].CuadroHorario[0], '.');
  EXPECT_EQ(Grupos[1].CuadroHorario[12], 'x');
  EXPECT_EQ(Grupos[1].CuadroHorario[21], 'p');
  EXPECT_EQ(Profesores[2].PREF[2], '0' + 12);
  EXPECT_EQ(Profesores[2].PREF[3], '4' + 12);

  // Lines: the afternoon's connection 1 becomes 3 (1 and 2 are the morning's), 5 stays.
  EXPECT_EQ(NumLineasAsig, 5);
  const int32_t tardeMat = LineaDe("MAT", "2B"), tardeFis = LineaDe("FIS", "2B");
  ASSERT_GE(tardeMat, 0);
  EXPECT_EQ(LineasAsig[tardeMat].NCON, 3);
  EXPECT_EQ(LineasAsig[tardeFis].NCON, 5);
  EXPECT_EQ(LineasAsig[tardeMat].Profesor, 0);
  EXPECT_EQ(LineasAsig[LineaDe("LEN", "1A")].NCON, 2);

  // Pieces: the afternoon's Monday hour 1 is half-hours 12 and 13.
  EXPECT_EQ(UltimaSesion, 5);
  const TSesion& s = Sesiones[3];
  EXPECT_EQ(s.Linea, tardeMat);
  EXPECT_EQ(s.Posicion, 12);
  EXPECT_EQ(s.NCON, 3);
  EXPECT_EQ(s.Profesor, 0);
  EXPECT_EQ(s.Siguiente, 3);
  EXPECT_EQ(Sesiones[4].Posicion, 14);
  EXPECT_EQ(Sesiones[5].Posicion, 18);
  EXPECT_EQ(Profesores[0].Ocupacion[0], 0);
  EXPECT_EQ(Profesores[0].Ocupacion[12], 3);
  EXPECT_EQ(Aulas[0].Ocupacion[13], 3);
  EXPECT_EQ(Sesiones[0].Posicion, 0);
  EXPECT_EQ(Sesiones[2].Posicion, -1);

  EXPECT_EQ(plat::fieldView(ComentarioGeneral),
            "Ma\xF1"
            "anaTarde");
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_TRUE(DatosModificados);
  EXPECT_TRUE(ClavesPendientes);
  EXPECT_EQ(plat::fieldView(RutaDatos), plat::pathTo1252(carpeta_.path() / "anonimo.dat"));
  EXPECT_EQ(InformeConsistencia(), "");
}

// A room or a teacher both files have keeps the first file's record, and at the hours of
// the day that only the second file fills, the second file's grid: room A1 holds two groups
// at the afternoon's Monday hour 1 (code 2), and both its sessions stand there in the
// merge; PEP cannot come on the afternoon's Tuesday hour 1. Where the days overlap the
// first file's grid stands.
TEST_F(FusionTest, TheSecondFilesGridStandsAtItsOwnHours) {
  const struct {
    int comienzo2;
    char aulaTarde, profeTarde;  // the merged grid at the afternoon's two cells
    bool ambasPuestas;
  } casos[] = {{7, '2', 'x', true}, {1, '.', '.', false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comienzo2);
    Manana();
    Guarda(ruta1_);
    Tarde();
    Aulas[0].CuadroHorario[0] = Aulas[0].CuadroHorario[1] = '2';
    Profesores[1].CuadroHorario[10] = Profesores[1].CuadroHorario[11] = 'x';
    const int l = Linea("FIS", "1A", "LUI", "A1", 0);
    Pieza(l, 0);
    Guarda(ruta2_);
    ASSERT_EQ(Funde(1, c.comienzo2), 1);
    const int d = 2 * (c.comienzo2 - 1);
    EXPECT_EQ(Aulas[0].CuadroHorario[d], c.aulaTarde);
    EXPECT_EQ(Aulas[0].CuadroHorario[d + 1], c.aulaTarde);
    EXPECT_EQ(Profesores[0].CuadroHorario[2 * NumHoras + d], c.profeTarde);
    // The afternoon's MAT 2B and FIS 1A both at its Monday hour 1, in room A1.
    const bool ambas = Sesiones[3].Posicion == d && Sesiones[6].Posicion == d;
    EXPECT_EQ(ambas, c.ambasPuestas);
    if (c.ambasPuestas) {
      EXPECT_EQ(f_.BloquesSinColocar, 0);
    }
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// Starts 1 and 1: the afternoon's repeat of a morning line is dropped, and its piece with it.
// The merged data are named in the data folder, wherever the two files came from; with
// no data folder yet, in the current folder, which becomes the data folder.
TEST_F(FusionTest, MergedDataAreNamedInTheDataFolder) {
  const fs::path origen = carpeta_.path() / "origen";
  fs::create_directories(origen);
  ruta1_ = plat::pathTo1252(origen / "MANANA.DAT");
  ruta2_ = plat::pathTo1252(origen / "TARDE.DAT");
  const std::string datos = plat::pathTo1252(carpeta_.path() / "datos");
  const std::string actual = plat::pathTo1252(fs::current_path());
  const struct {
    std::string carpetaDatos, ruta, carpeta;
  } casos[] = {{datos, datos + "/anonimo.dat", datos},
               {datos + "/", datos + "/anonimo.dat", datos},
               {"", actual + "/anonimo.dat", actual}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.carpetaDatos);
    Escuelas();
    plat::setField(CarpetaDatos, c.carpetaDatos);
    ASSERT_EQ(Funde(1, 7), 1);
    EXPECT_EQ(plat::fieldView(RutaDatos), c.ruta);
    EXPECT_EQ(plat::fieldView(NombreDatos), "anonimo");
    EXPECT_EQ(plat::fieldView(CarpetaDatos), c.carpeta);
  }
}

TEST_F(FusionTest, OverlappingDaysDropRepeatedLines) {
  Escuelas();
  ASSERT_EQ(Funde(1, 1), 1);
  EXPECT_EQ(NumHoras, 6);
  EXPECT_EQ(NumLineasAsig, 4);
  EXPECT_EQ(Sesiones[5].Linea, Ninguno);  // its line was a duplicate
  EXPECT_EQ(Sesiones[5].Posicion, -1);
  // Blocks are placed from the last piece down: at slot 0 the afternoon's piece takes
  // teacher PEP and room A1 first, and the morning's stays unplaced.
  EXPECT_EQ(Sesiones[3].Posicion, 0);
  EXPECT_EQ(Sesiones[0].Posicion, -1);
  EXPECT_EQ(Sesiones[4].Posicion, 2);
  EXPECT_EQ(InformeConsistencia(), "");
}

// The renumbering depends on which of the second file's lines comes first.
TEST_F(FusionTest, SecondFileConnectionsAreRenumberedInTheOrderMet) {
  const struct {
    int con1, con2, esperado1, esperado2;
  } casos[] = {{1, 5, 3, 5}, {2, 3, 3, 4}, {3, 2, 3, 4}, {0, 2, Ninguno, 3}, {1000, 1, Ninguno, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.con1) + " " + std::to_string(c.con2));
    Escuelas(c.con1, c.con2);
    ASSERT_EQ(Funde(1, 7), 1);
    EXPECT_EQ(LineasAsig[LineaDe("MAT", "2B")].NCON, c.esperado1);
    EXPECT_EQ(LineasAsig[LineaDe("FIS", "2B")].NCON, c.esperado2);
    EXPECT_EQ(Sesiones[3].NCON, c.esperado1);
    EXPECT_EQ(Sesiones[4].NCON, c.esperado2);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// The merged day ends at hour 20: a file's hours past it are dropped, all of them when the
// file starts past hour 20 (its pieces unplaced, its grids free there).
TEST_F(FusionTest, StartsAreKeptWithinTheDay) {
  // perdidos: the afternoon's placed pieces (each a block of its own) past hour 20, which
  // the closing box counts; the morning's unplaced piece is no loss of the merge.
  const struct {
    int comienzo, primera, celda, perdidos;
  } casos[] = {{20, 38, 'x', 2}, {21, -1, '.', 3}, {500, -1, '.', 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comienzo);
    Escuelas();
    mensajes_.clear();
    ASSERT_EQ(Funde(1, c.comienzo), 1);
    EXPECT_EQ(f_.BloquesSinColocar, c.perdidos);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].text,
              std::to_string(c.perdidos) +
                  " bloques de sesiones no caben en el horario combinado y quedan sin colocar.");
    EXPECT_EQ(NumHoras, 20);
    EXPECT_EQ(Sesiones[3].Posicion, c.primera);  // the file's hour 1
    EXPECT_EQ(Sesiones[4].Posicion, -1);         // its hour 2: past hour 20 in every case
    EXPECT_EQ(Grupos[1].CuadroHorario[38], c.celda);
    EXPECT_EQ(Cortes[2], 0);  // the afternoon's cut past hour 20
    EXPECT_EQ(static_cast<unsigned char>(Profesores[2].PREF[3]), '0' + 40);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

TEST_F(FusionTest, CommentsAreCutAt1199Characters) {
  Manana(std::string(1000, 'a'));
  Guarda(ruta1_);
  Tarde(1, 5, std::string(1000, 'b'));
  Guarda(ruta2_);
  ASSERT_EQ(Funde(1, 7), 1);
  EXPECT_EQ(plat::fieldView(ComentarioGeneral), std::string(1000, 'a') + std::string(199, 'b'));
}

TEST_F(FusionTest, RefusedFilesLeaveNothingLoaded) {
  Escuelas();
  // A first file without a solution is refused; as the second file it is accepted.
  Vacia(5, 6);
  Nombre("MAT");
  UltimaSesion = 0;
  const std::string sinSolucion = plat::pathTo1252(carpeta_.path() / "SINSOL.DAT");
  Guarda(sinSolucion);
  std::swap(ruta1_, ruta2_);
  ruta1_ = sinSolucion;
  mensajes_.clear();
  EXPECT_EQ(Funde(1, 7), 0);
  EsperaFallo("Archivo incompatible.");
  ruta1_ = plat::pathTo1252(carpeta_.path() / "MANANA.DAT");
  ruta2_ = sinSolucion;
  EXPECT_EQ(Funde(1, 7), 1);

  // A missing second file, and an older version: told, nothing loaded.
  ruta2_ = plat::pathTo1252(carpeta_.path() / "NOHAY.DAT");
  mensajes_.clear();
  EXPECT_EQ(Funde(1, 7), 0);
  EsperaFallo("Imposible abrir archivo. (" + ruta2_ + ")");
  Bytes viejo;
  ASSERT_TRUE(plat::readWholeFile(plat::pathFrom1252(ruta1_), viejo));
  viejo[8] = 'L';
  ruta2_ = plat::pathTo1252(carpeta_.path() / "VIEJO.DAT");
  EscribeBytes(plat::pathFrom1252(ruta2_), viejo);
  mensajes_.clear();
  EXPECT_EQ(Funde(1, 7), 0);
  EsperaFallo("Archivo incompatible.");
  // Both files bad: both told.
  ruta1_ = plat::pathTo1252(carpeta_.path() / "NADA.DAT");
  mensajes_.clear();
  EXPECT_EQ(Funde(1, 7), 0);
  EXPECT_EQ(mensajes_.shown().size(), 2u);

  // Every cut of a good second file is refused before the model is touched.
  ruta1_ = plat::pathTo1252(carpeta_.path() / "MANANA.DAT");
  ruta2_ = plat::pathTo1252(carpeta_.path() / "TARDE.DAT");
  Bytes tarde;
  ASSERT_TRUE(plat::readWholeFile(plat::pathFrom1252(ruta2_), tarde));
  const std::string corto = plat::pathTo1252(carpeta_.path() / "CORTO.DAT");
  for (std::size_t n : {std::size_t(0), std::size_t(20), tarde.size() / 3, tarde.size() - 1}) {
    EscribeBytes(plat::pathFrom1252(corto), Bytes(tarde.begin(), tarde.begin() + n));
    ruta2_ = corto;
    mensajes_.clear();
    EXPECT_EQ(Funde(1, 7), 0) << n;
    EsperaFallo("Archivo incompatible.");
  }
  // A subject name carrying another record's place: refused, the table and record named.
  Bytes roto = tarde;
  const std::size_t nombres = testing_support::FinCabecera(std::string(tarde.begin(), tarde.end()));
  ASSERT_EQ(roto.at(nombres), 0);
  roto[nombres] = 5;
  EscribeBytes(plat::pathFrom1252(corto), roto);
  mensajes_.clear();
  EXPECT_EQ(Funde(1, 7), 0);
  EsperaFallo(
      "Archivo da\xF1"
      "ado: el registro 1 de los nombres de asignaturas no lleva su propio "
      "n\xFAmero. No se abre para no perder ni cambiar datos. (" +
      corto + ")");
}

TEST_F(FusionTest, TheWizardsHeaderCheck) {
  Escuelas();
  int32_t horas = 0;
  EXPECT_EQ(CompruebaCabeceraFusion(ruta2_, horas), 1);
  EXPECT_EQ(horas, 5);
  mensajes_.clear();
  EXPECT_EQ(CompruebaCabeceraFusion("", horas), 0);
  EXPECT_EQ(mensajes_.shown().back().text, "Imposible abrir archivo. ()");
  Bytes b;
  ASSERT_TRUE(plat::readWholeFile(plat::pathFrom1252(ruta2_), b));
  b[8] = 'L';
  EscribeBytes(plat::pathFrom1252(ruta2_), b);
  EXPECT_EQ(CompruebaCabeceraFusion(ruta2_, horas), 0);
  EXPECT_EQ(mensajes_.shown().back().text, "Archivo incompatible.");
  const std::string largo = std::string(40, 'V') + " 5 6";
  EscribeBytes(plat::pathFrom1252(ruta2_), Bytes(largo.begin(), largo.end()));
  EXPECT_EQ(CompruebaCabeceraFusion(ruta2_, horas), 0);
  EXPECT_EQ(mensajes_.shown().back().text, "Archivo incompatible.");
}

// References of the second file's pieces with no record behind them become none; a ring
// link is checked against that file's own pieces.
TEST_F(FusionTest, SecondFilePiecesWithoutCorrespondenceReferNowhere) {
  Manana();
  Guarda(ruta1_);
  Tarde();
  Sesiones[0].Siguiente = 3;  // the first file's piece 3, not this file's
  Sesiones[1].Grupo = 999;
  Sesiones[1].ProfesorElegido = 5;
  Sesiones[2].Linea = 500;
  Sesiones[2].AulaReasignada = -4;
  Pieza(1, 20);
  Sesiones[3].Longitud = 5;
  Guarda(ruta2_);
  ASSERT_EQ(Funde(1, 7), 1);
  EXPECT_EQ(Sesiones[3].Siguiente, 3);
  EXPECT_EQ(Sesiones[3].Posicion, 12);
  EXPECT_EQ(Sesiones[4].Grupo, Ninguno);
  EXPECT_EQ(Sesiones[4].ProfesorElegido, Ninguno);
  EXPECT_EQ(Sesiones[4].Profesor, 2);
  EXPECT_EQ(Sesiones[5].Linea, Ninguno);
  EXPECT_EQ(Sesiones[5].Posicion, -1);
  EXPECT_EQ(Sesiones[5].AulaReasignada, Ninguno);
  EXPECT_EQ(Sesiones[6].Posicion, -1);  // five slots long
  EXPECT_EQ(Profesores[2].Ocupacion[32], -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

// With overlapping days a line that repeats an earlier one of the same file goes too.
TEST_F(FusionTest, OverlappingDaysDropARepeatWithinTheFirstFile) {
  Manana();
  Linea("MAT", "1A", "PEP", "A1", 1);
  Pieza(3, 10);
  Guarda(ruta1_);
  Tarde();
  Guarda(ruta2_);
  ASSERT_EQ(Funde(1, 1), 1);
  EXPECT_EQ(LineaDe("LEN", "1A"), 1);
  EXPECT_EQ(NumLineasAsig, 4);  // 2 of the morning, 2 of the afternoon
  EXPECT_EQ(Sesiones[3].Linea, Ninguno);
  ASSERT_EQ(Funde(1, 7), 1);
  EXPECT_EQ(NumLineasAsig, 6);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A connection ring of two groups in the first file, and in the second a session of one
// of those groups at the same hour: every member of the ring heads a block of its own, so
// the ring stays unplaced whole (the second file's session, placed first, keeps the
// hour), the merge counts and tells it, and the model reads back the same after a save.
TEST_F(FusionTest, ARingThatMeetsATakenCellInAnyMemberStaysUnplaced) {
  Vacia(5, 6);
  for (const char* n : {"MAT", "FIS"}) Nombre(n);
  for (const char* g : {"1A", "1B"}) Entidad(Grupos, g);
  for (const char* p : {"PEP", "LUI"})  // with a department, which the reader would give
    plat::setField(Profesores[Entidad(Profesores, p)].TEXTO, "Ciencias");
  for (const char* a : {"A1", "A2"}) Entidad(Aulas, a);
  const int mat = Pieza(Linea("MAT", "1A", "PEP", "A1", 1), 0);
  const int fis = Pieza(Linea("FIS", "1B", "LUI", "A2", 1), 0);
  Sesiones[mat].Siguiente = fis;
  Sesiones[fis].Siguiente = mat;
  Guarda(ruta1_);
  Vacia(5, 6);
  Nombre("QUI");
  Entidad(Grupos, "1A");
  plat::setField(Profesores[Entidad(Profesores, "ANA")].TEXTO, "Ciencias");
  Entidad(Aulas, "A3");
  Pieza(Linea("QUI", "1A", "ANA", "A3", 0), 0);
  Guarda(ruta2_);

  f_ = TFusion{};
  f_.ArchivosValidos = 2;
  f_.Horas1 = f_.Horas2 = 6;
  f_.Comienzo1 = f_.Comienzo2 = 1;
  f_.HoraUltima = 6;
  ASSERT_EQ(FundeHorarios(f_, ruta1_, ruta2_), 1);
  const int32_t qui = 2;
  EXPECT_EQ(plat::fieldView(NomAsigs[Sesiones[qui].NomAsig].ABREV), "QUI");
  EXPECT_EQ(Sesiones[qui].Posicion, 0);
  EXPECT_EQ(Sesiones[0].Posicion, -1);
  EXPECT_EQ(Sesiones[1].Posicion, -1);
  const int32_t grupo1B = BuscaExacta(Grupos, "1B");
  EXPECT_EQ(Grupos[grupo1B].Ocupacion[0], -1);
  EXPECT_EQ(Grupos[BuscaExacta(Grupos, "1A")].Ocupacion[0], qui);
  EXPECT_EQ(Profesores[BuscaExacta(Profesores, "LUI")].Ocupacion[0], -1);
  EXPECT_EQ(Aulas[BuscaExacta(Aulas, "A2")].Ocupacion[0], -1);
  EXPECT_EQ(f_.BloquesSinColocar, 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text,
            "1 bloques de sesiones no caben en el horario combinado y quedan sin colocar.");
  EXPECT_EQ(mensajes_.shown()[0].icon, plat::MsgIcon::Information);
  EXPECT_EQ(InformeConsistencia(), "");

  // Saved and opened again: the same model, the same timetable.
  const Bytes fundida = ImagenDatos();
  const std::string guardada = plat::pathTo1252(carpeta_.path() / "FUNDIDA.DAT");
  ASSERT_EQ(EscribeDatos(guardada.c_str()), 1);
  ASSERT_EQ(LeeDatos(guardada.c_str()), 1);
  EXPECT_EQ(ImagenDatos(), fundida);
  EXPECT_EQ(Sesiones[qui].Posicion, 0);
  EXPECT_EQ(Grupos[BuscaExacta(Grupos, "1A")].Ocupacion[0], qui);
  EXPECT_EQ(InformeConsistencia(), "");

  // Without the clash (the second file's day after the first's) the ring stands whole.
  mensajes_.clear();
  f_ = TFusion{};
  f_.ArchivosValidos = 2;
  f_.Horas1 = f_.Horas2 = 6;
  f_.Comienzo1 = 1;
  f_.Comienzo2 = 7;
  f_.HoraUltima = 12;
  ASSERT_EQ(FundeHorarios(f_, ruta1_, ruta2_), 1);
  EXPECT_EQ(Sesiones[0].Posicion, 0);
  EXPECT_EQ(Sesiones[1].Posicion, 0);
  EXPECT_EQ(Sesiones[qui].Posicion, 12);
  EXPECT_EQ(f_.BloquesSinColocar, 0);
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(InformeConsistencia(), "");
}

// A ring whose pieces do not lie together is placed once, and the walk ends.
TEST_F(FusionTest, ARingWhosePiecesAreApartIsPlacedOnce) {
  Manana();
  Guarda(ruta1_);
  Tarde();
  Sesiones[0].Siguiente = 2;
  Sesiones[2].Siguiente = 0;
  Sesiones[0].NumPieza = 1;  // piece 2 heads the block
  Sesiones[2].Posicion = 0;
  Guarda(ruta2_);
  ASSERT_EQ(Funde(1, 7), 1);
  EXPECT_EQ(Sesiones[5].Posicion, 12);
  EXPECT_EQ(Sesiones[3].Posicion, 14);
  EXPECT_EQ(InformeConsistencia(), "");
}

}  // namespace
