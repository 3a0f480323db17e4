/*
 * Exercises the settings-file reader and writer: EscribeConfig saves the program's globals either
 * to the program-wide TAVIMERO.CFG (14258 bytes) or to a <name>.CFG beside the data file (12698
 * bytes, the same layout without the recent files), and LeeConfig loads them back. Most tests
 * write a file, patch bytes at the fixed offsets below with little-endian helpers, then read it
 * and check the globals. The checks cover per-field range fallbacks, names that must be bare,
 * damaged files moved aside with a message, and files cut short. They also cover the recent-files
 * list kept by ActualizaHistoria and listed newest first by ElementosHistoria. Because every
 * setting is a global, the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "files/Config.h"
#include "files/ConfigCelda.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

using Bytes = std::vector<uint8_t>;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from functions
// returning void; a failed read is reported with its path and the test goes on.
Bytes LeeArchivo(const fs::path& p) {
  Bytes b;
  EXPECT_TRUE(plat::readWholeFile(p, b)) << p;
  return b;
}
// ASSERT_TRUE here only returns from this helper, so a caller keeps running after a failed write;
// the failure is still recorded against the test.
void GuardaArchivo(const fs::path& p, const Bytes& b) {
  ASSERT_TRUE(plat::writeFileAtomically(p, b.data(), b.size()));
}
// Little-endian: the low byte comes first. Stored bytes FF FF give 65535 as an int, which the cast
// turns into -1.
int16_t I16At(const Bytes& b, std::size_t off) {
  return static_cast<int16_t>(b[off] | (b[off + 1] << 8));
}
// The top byte is widened to unsigned before shifting by 24, so a byte of 0x80 or more cannot
// overflow a signed int.
int32_t I32At(const Bytes& b, std::size_t off) {
  return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
                              (static_cast<uint32_t>(b[off + 3]) << 24));
}
// Walks from the last byte down, so byte 7 ends up most significant: the little-endian order the
// writer uses.
double F64At(const Bytes& b, std::size_t off) {
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = (v << 8) | b[off + k];
  return std::bit_cast<double>(v);
}
// Low byte first; 0xFFFF is how the cases below store -1 into a 16-bit signed field.
void PutU16(Bytes& b, std::size_t off, uint16_t v) {
  b[off] = static_cast<uint8_t>(v);
  b[off + 1] = static_cast<uint8_t>(v >> 8);
}
// Shifts the unsigned form so negative values such as 0xFF000000 split into bytes without relying
// on a signed shift.
void PutI32(Bytes& b, std::size_t off, int32_t v) {
  for (int k = 0; k < 4; ++k)
    b[off + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
void PutF64(Bytes& b, std::size_t off, double d) {
  const auto v = std::bit_cast<uint64_t>(d);
  for (int k = 0; k < 8; ++k) b[off + k] = static_cast<uint8_t>(v >> (8 * k));
}
// Zeroes the whole field first so a shorter string leaves none of the old text behind; a string as
// long as the field is copied with no terminator.
void PutText(Bytes& b, std::size_t off, std::size_t width, std::string_view s) {
  std::memset(b.data() + off, 0, width);
  std::memcpy(b.data() + off, s.data(), std::min(s.size(), width));
}
// Reads a fixed-width text field, bounded by width as plat::fieldView does.
std::string TextAt(const Bytes& b, std::size_t off, std::size_t width) {
  return std::string(plat::fieldView(reinterpret_cast<const char*>(b.data() + off), width));
}

// Offsets of the settings file.
constexpr std::size_t kRespaldo = 10004, kIntervalo = 10260, kParametros = 10268, kCarpeta = 10288,
                      kTitulos = 10369, kIdioma = 10453, kPlantilla = 10494, kDias = 10535,
                      kHoras = 10682, kFuenteRejilla = 12562, kReorganizacion = 12674,
                      kValores = 12676, kSincro = 12696, kRecientes = 12698;
// Each cell-layout block is 1664 bytes: NumLineas at +0, cell width at +8 and SesionSel at +380.
// Font records start at +432, each with a colour, a 100-byte name at +4 and a size at +104. The
// fifth block, at 4 × 1664, is the room layout.
constexpr std::size_t kCelda = 20;  // first cell layout

// Window measures handed to LeeConfig. Panel defaults derive from them: AnchoPanelInfo defaults to
// 1200 - 700 = 500, and a stored width of 1200 or more falls back to it.
const TMedidasVentana kVentana{1200, 900, 1000};

class ConfigTest : public ::testing::Test {
 protected:
  // SincroActiva and NombrePlantilla are set by hand here as well. The read must find no program
  // file in the fresh folder (ConfigAusente) and leaves the defaults in the globals.
  void SetUp() override {
    plat::setField(RutaDatos, "");
    SincroActiva = true;
    plat::setField(NombrePlantilla, "");
    ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigAusente);  // the defaults
  }
  // The globals outlive the test, so the program file is removed and read again (now missing) and
  // every cell layout is cleared before the next test starts.
  void TearDown() override {
    plat::setField(RutaDatos, "");
    std::error_code ec;
    fs::remove(RutaArchivoConfig(ModoConfigPrograma), ec);
    LeeConfig(ModoConfigPrograma);
    for (TConfigCelda& c : ConfigCeldas) c = TConfigCelda{};
  }

  // Path of the program-wide settings file inside the temporary program folder.
  fs::path Programa() const { return carpeta_.path() / "TAVIMERO.CFG"; }
  // A data file in a folder of its own; its settings file is <name>.CFG beside it.
  fs::path PonDatos(const std::string& nombre = "Horario.dat") {
    // Only the folder is created: the data file itself need not exist, since settings are located
    // from RutaDatos alone.
    fs::create_directories(carpeta_.path() / "datos");
    const fs::path ruta = carpeta_.path() / "datos" / nombre;
    // RutaDatos holds the path in Windows-1252, the same encoding the program's message text uses
    // for names.
    plat::setField(RutaDatos, plat::pathTo1252(ruta));
    return ruta;
  }

  // Every setting away from its default.
  static void CambiaTodo() {
    ConfigCeldas[ConfigProfes].NumLineas = 4;
    plat::setField(ConfigCeldas[ConfigAulas].CodigoElemento[6], "Edif");
    ConfigCeldas[ConfigAulas].RectElemento[6] = {1, 2, 30, 40};
    plat::setField(ConfigCeldas[ConfigGrupos].Fuentes[FuenteOtrosTextos].Nombre, "Times");
    ConfigCeldas[ConfigGrupos].Fuentes[4].Tamano = 14;
    ConfigCeldas[ConfigGrupo].Fuentes[0].Color = 0x00FF00;
    ConfigCeldas[ConfigAula].OrientacionHoja = 1;
    plat::setField(NombreRespaldo, "copia");
    IntervaloRespaldo = 2.5;
    NumDias = 6;
    NumHoras = 12;
    // Cut positions must rise from left to right; zeros after the last one mean no further cut.
    const int32_t cortes[6] = {3, 7, 9, 0, 0, 0};
    std::copy(std::begin(cortes), std::end(cortes), Cortes);
    MaxHorasProf = 8;
    MinHorasProf = 1;
    plat::setField(CarpetaDatos, "/home/escuela/horarios");
    plat::setField(TituloHorario, "TIMETABLE");
    plat::setField(TituloAula, "ROOM");
    plat::setField(NombreIdioma, "Catala");
    plat::setField(NombrePlantilla, "secundaria");
    // A byte above 127 checks that non-ASCII text goes through unchanged.
    plat::setField(NombresDias[2], "MI\xC9RCOLES");
    plat::setField(TablaHoras[5].Texto, "Recreo");
    plat::setField(TablaHoras[5].Inicio, "10:45");
    plat::setField(TablaHoras[5].Duracion, "15");
    plat::setField(FuenteRejilla.Nombre, "DejaVu Sans");
    FuenteRejilla.Tamano = 11;
    ReorganizacionAuto = false;
    AnchoPanelInfo = 420;
    AlturaPanelSol = 300;
    PosicionSplitNomAsgPl = 333;
    // Zero is in range for a weight, so PesoHuecos 0 stays a change from its default of 50.
    PosicionSplitCursosPl = 0;
    PesoHuecos = 0;
    PesoProhib = 100;
    PesoPrefer = 7;
    PesoPonder = 9;
    PesoAlter = 11;
    SincroActiva = false;
    // Only entries 1 and 4 are set, so the written list has gaps.
    plat::setField(ArchivosRecientes[1], "/datos/b.dat");
    plat::setField(ArchivosRecientes[4], "/datos/a.dat");
  }

  // Temporary program folder; Programa() and PonDatos build their paths inside it.
  TempProgramFolder carpeta_;
};

// ------------------------------------------------------------------ sizes and layout

TEST_F(ConfigTest, FilesWrittenFromDefaultsHaveTheirExactSizesAndFields) {
  // EscribeConfig returns 1 on success and 0 on failure.
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  const Bytes p = LeeArchivo(Programa());
  // 14258 - 12698 = 1560 = 6 × 260: the program file adds six recent-file entries of 260 bytes
  // each.
  ASSERT_EQ(p.size(), 14258u);
  // The length argument keeps the twelve trailing zero bytes of the 20-byte tag in the compared
  // string.
  EXPECT_EQ(std::string(p.begin(), p.begin() + 20), std::string("VASTEL-VM.00E\0\0\0\0\0\0\0", 20));
  EXPECT_EQ(I32At(p, kCelda), 2);                        // group layout: two lines
  EXPECT_EQ(I32At(p, kCelda + 380), -11);                // its SesionSel
  EXPECT_EQ(TextAt(p, kCelda + 432 + 4, 100), "Arial");  // its other-texts font
  EXPECT_EQ(I32At(p, kCelda + 4 * 1664 + 8), 136);       // room layout's cell width
  EXPECT_EQ(TextAt(p, kRespaldo, 256), "RESPALDO");
  EXPECT_EQ(F64At(p, kIntervalo), 10.0);
  // NumDias, NumHoras, the six cuts, MaxHorasProf and MinHorasProf, two bytes each: 10 × 2 = 20 =
  // kCarpeta - kParametros.
  const int16_t parametros[10] = {5, 6, 0, 0, 0, 0, 0, 0, 5, 2};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(I16At(p, kParametros + 2 * k), parametros[k]);
  EXPECT_EQ(TextAt(p, kTitulos, 21), "HORARIO");
  // Titles are 21 bytes each, so +63 is the fourth title.
  EXPECT_EQ(TextAt(p, kTitulos + 63, 21), "AULA");
  EXPECT_EQ(TextAt(p, kIdioma, 41), "Castellano");
  EXPECT_EQ(TextAt(p, kPlantilla, 41), "");
  // Seven day names of 21 bytes: 7 × 21 = 147 = kHoras - kDias.
  EXPECT_EQ(TextAt(p, kDias, 21), "LUNES");
  EXPECT_EQ(TextAt(p, kDias + 6 * 21, 21), "DOMINGO");
  // Hour rows: number, label, start and duration with their length bytes.
  EXPECT_EQ(TextAt(p, kHoras, 4), "1");
  // Each hour row is 47 bytes: number (4), label (21), a length byte, start (10), a length byte,
  // duration (10). Forty rows give 1880 = kFuenteRejilla - kHoras.
  EXPECT_EQ(TextAt(p, kHoras + 4, 21), "1");
  // The length byte counts the text that follows: 5 for "01:00", 2 for "60".
  EXPECT_EQ(p[kHoras + 25], 5);
  EXPECT_EQ(TextAt(p, kHoras + 26, 10), "01:00");
  EXPECT_EQ(p[kHoras + 36], 2);
  EXPECT_EQ(TextAt(p, kHoras + 37, 10), "60");
  EXPECT_EQ(TextAt(p, kHoras + 47, 4), "1\xBD");
  EXPECT_EQ(TextAt(p, kHoras + 47 + 26, 10), "01:30");
  EXPECT_EQ(TextAt(p, kHoras + 47 + 37, 10), "30");
  // Row 39 is the last of the forty.
  EXPECT_EQ(TextAt(p, kHoras + 39 * 47, 4), "20\xBD");
  EXPECT_EQ(TextAt(p, kFuenteRejilla + 4, 100), "Arial");
  EXPECT_EQ(I16At(p, kReorganizacion), 1);
  // The last five values are the weights PesoHuecos, PesoProhib, PesoPrefer, PesoPonder and
  // PesoAlter; +6 and +8 are the two splitter positions.
  const int16_t valores[10] = {1200 - 700, 1000 / 2, 0, 450, 540, 50, 20, 10, 5, 50};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(I16At(p, kValores + 2 * k), valores[k]) << k;
  EXPECT_EQ(p[kSincro], 1);
  // With no recent files, everything after the sync byte (a spare byte, then the six 260-byte
  // entries) is zero.
  for (std::size_t k = kSincro + 1; k < p.size(); ++k) ASSERT_EQ(p[k], 0) << k;

  PonDatos();
  ASSERT_EQ(EscribeConfig(ModoConfigDatos), 1);
  const Bytes d = LeeArchivo(carpeta_.path() / "datos" / "Horario.CFG");
  ASSERT_EQ(d.size(), 12698u);
  // The per-file settings are the first 12698 bytes of the program file, byte for byte.
  EXPECT_TRUE(std::equal(d.begin(), d.end(), p.begin()));  // the same settings, no recent files
  // Writing the per-file settings sets NombreDatos to the data file's name without its extension.
  EXPECT_EQ(plat::fieldString(NombreDatos), "Horario");
}

TEST_F(ConfigTest, ReadAndWrittenAgainGivesTheSameBytesInBothModes) {
  PonDatos();
  CambiaTodo();
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  ASSERT_EQ(EscribeConfig(ModoConfigDatos), 1);
  const fs::path datos = RutaArchivoConfig(ModoConfigDatos);
  const Bytes programa = LeeArchivo(Programa());
  const Bytes porArchivo = LeeArchivo(datos);

  // Back to the defaults, then read and write each file again.
  ASSERT_EQ(LeeConfig(99), ConfigAusente);
  // With the program file moved aside, the read finds nothing and sets the defaults, confirmed by
  // NumDias returning to 5.
  fs::rename(Programa(), carpeta_.path() / "guardado");
  ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigAusente);
  EXPECT_EQ(NumDias, 5);
  fs::rename(carpeta_.path() / "guardado", Programa());

  ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
  EXPECT_EQ(NumHoras, 12);
  EXPECT_EQ(Cortes[2], 9);
  EXPECT_EQ(IntervaloRespaldo, 2.5);
  EXPECT_EQ(plat::fieldString(NombreIdioma), "Catala");
  EXPECT_EQ(plat::fieldString(CarpetaDatos), "/home/escuela/horarios");
  EXPECT_EQ(plat::fieldString(NombresDias[2]), "MI\xC9RCOLES");
  EXPECT_EQ(plat::fieldString(TablaHoras[5].Inicio), "10:45");
  EXPECT_EQ(ConfigCeldas[ConfigProfes].NumLineas, 4);
  EXPECT_EQ(plat::fieldString(ConfigCeldas[ConfigGrupos].Fuentes[FuenteOtrosTextos].Nombre),
            "Times");
  EXPECT_EQ(ConfigCeldas[ConfigGrupo].Fuentes[0].Color, 0x00FF00);
  EXPECT_FALSE(ReorganizacionAuto);
  EXPECT_FALSE(SincroActiva);
  EXPECT_EQ(PesoProhib, 100);
  EXPECT_EQ(AnchoPanelInfo, 420);
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  // Reading and writing again reproduces the first file exactly, so no field is lost or
  // reformatted on the way through.
  EXPECT_EQ(LeeArchivo(Programa()), programa);

  ASSERT_EQ(LeeConfig(ModoConfigDatos, kVentana), ConfigLeida);
  ASSERT_EQ(EscribeConfig(ModoConfigDatos), 1);
  EXPECT_EQ(LeeArchivo(datos), porArchivo);
}

// The per-file file stores language and data folder like the program file, but reading it leaves
// both globals as they were while every other field is taken from the file.
TEST_F(ConfigTest, PerFileSettingsNeverChangeLanguageOrDataFolder) {
  PonDatos();
  plat::setField(NombreIdioma, "Euskara");
  plat::setField(CarpetaDatos, "/otra/carpeta");
  ASSERT_EQ(EscribeConfig(ModoConfigDatos), 1);
  plat::setField(NombreIdioma, "Galego");
  plat::setField(CarpetaDatos, "/aqui");
  NumDias = 7;
  ASSERT_EQ(LeeConfig(ModoConfigDatos, kVentana), ConfigLeida);
  EXPECT_EQ(plat::fieldString(NombreIdioma), "Galego");
  EXPECT_EQ(plat::fieldString(CarpetaDatos), "/aqui");
  EXPECT_EQ(NumDias, 5);  // the file's value
}

TEST_F(ConfigTest, DataFileSettingsAreFoundWithoutRegardToCase) {
  PonDatos("CURSO.DAT");
  // Lower-case name on disk for a data file named in capitals.
  const fs::path existente = carpeta_.path() / "datos" / "curso.cfg";
  plat::setField(TituloGrupo, "CLASE");
  ASSERT_EQ(EscribeConfig(ModoConfigDatos), 1);
  fs::rename(RutaArchivoConfig(ModoConfigDatos), existente);
  // RutaArchivoConfig returns the existing file's own spelling when one matches without regard to
  // case.
  EXPECT_EQ(RutaArchivoConfig(ModoConfigDatos), existente);
  plat::setField(TituloGrupo, "X");
  EXPECT_EQ(LeeConfig(ModoConfigDatos, kVentana), ConfigLeida);
  EXPECT_EQ(plat::fieldString(TituloGrupo), "CLASE");
  // NombreDatos keeps the data file's own case, not that of the settings file found.
  EXPECT_EQ(plat::fieldString(NombreDatos), "CURSO");

  plat::setField(RutaDatos, "");
  // With no data file there is no per-file path: writing returns 0 and reading reports the file
  // missing.
  EXPECT_TRUE(RutaArchivoConfig(ModoConfigDatos).empty());
  EXPECT_EQ(EscribeConfig(ModoConfigDatos), 0);
  EXPECT_EQ(LeeConfig(ModoConfigDatos), ConfigAusente);
}

// ------------------------------------------------------------------ checked values

struct Caso {
  // The name labels failures through SCOPED_TRACE; parche changes a copy of the default file and
  // comprueba checks the globals after reading it.
  const char* nombre;
  void (*parche)(Bytes&);
  bool (*comprueba)();
};

// A value out of range resets only its own field: every case still reads as ConfigLeida. The
// interval is kept in 1 to 100000, so 0.5 reads as 1 and NaN as the default 10. ReorganizacionAuto
// looks only at the low byte, so 0x0100 reads as off.
TEST_F(ConfigTest, OutOfRangeValuesFallBackToTheirDefaults) {
  const Caso casos[] = {
      {"interval 0.5 reads as 1", [](Bytes& b) { PutF64(b, kIntervalo, 0.5); },
       [] { return IntervaloRespaldo == 1.0; }},
      {"interval 250000 reads as 100000", [](Bytes& b) { PutF64(b, kIntervalo, 250000.0); },
       [] { return IntervaloRespaldo == 100000.0; }},
      {"interval NaN", [](Bytes& b) { PutF64(b, kIntervalo, std::nan("")); },
       [] { return IntervaloRespaldo == 10.0; }},
      {"NumDias 0", [](Bytes& b) { PutU16(b, kParametros, 0); }, [] { return NumDias == 5; }},
      {"NumDias 8", [](Bytes& b) { PutU16(b, kParametros, 8); }, [] { return NumDias == 5; }},
      {"NumHoras 21", [](Bytes& b) { PutU16(b, kParametros + 2, 21); },
       [] { return NumHoras == 6; }},
      {"NumHoras -1", [](Bytes& b) { PutU16(b, kParametros + 2, 0xFFFF); },
       [] { return NumHoras == 6; }},
      {"a cut of 21", [](Bytes& b) { PutU16(b, kParametros + 4, 21); },
       [] { return Cortes[0] == 0; }},
      {"cuts not to the left",
       [](Bytes& b) {
         // Cortes[0] = 2 and Cortes[2] = 4 with Cortes[1] left at 0; the whole set of cuts then
         // falls back to zeros.
         PutU16(b, kParametros + 4, 2);
         PutU16(b, kParametros + 8, 4);
       },
       [] { return Cortes[0] == 0 && Cortes[2] == 0; }},
      {"MaxHorasProf 21", [](Bytes& b) { PutU16(b, kParametros + 16, 21); },
       [] { return MaxHorasProf == 5; }},
      {"MinHorasProf 300", [](Bytes& b) { PutU16(b, kParametros + 18, 300); },
       [] { return MinHorasProf == 2; }},
      {"ReorganizacionAuto 2", [](Bytes& b) { PutU16(b, kReorganizacion, 2); },
       [] { return ReorganizacionAuto; }},
      {"ReorganizacionAuto takes the low byte",
       [](Bytes& b) { PutU16(b, kReorganizacion, 0x0100); }, [] { return !ReorganizacionAuto; }},
      {"splitter 65535", [](Bytes& b) { PutU16(b, kValores + 6, 0xFFFF); },
       [] { return PosicionSplitNomAsgPl == 450; }},
      {"weight 101", [](Bytes& b) { PutU16(b, kValores + 10, 101); },
       [] { return PesoHuecos == 50; }},
      {"weight 0 is valid", [](Bytes& b) { PutU16(b, kValores + 18, 0); },
       [] { return PesoAlter == 0; }},
      // Each maximum itself is kept.
      {"NumDias 7", [](Bytes& b) { PutU16(b, kParametros, 7); }, [] { return NumDias == 7; }},
      {"NumHoras 20", [](Bytes& b) { PutU16(b, kParametros + 2, 20); },
       [] { return NumHoras == 20; }},
      {"a cut of 20", [](Bytes& b) { PutU16(b, kParametros + 4, 20); },
       [] { return Cortes[0] == 20; }},
      {"MaxHorasProf 20", [](Bytes& b) { PutU16(b, kParametros + 16, 20); },
       [] { return MaxHorasProf == 20; }},
      {"MinHorasProf 20", [](Bytes& b) { PutU16(b, kParametros + 18, 20); },
       [] { return MinHorasProf == 20; }},
      {"splitter 10000", [](Bytes& b) { PutU16(b, kValores + 8, 10000); },
       [] { return PosicionSplitCursosPl == 10000; }},
      {"weight 100", [](Bytes& b) { PutU16(b, kValores + 12, 100); },
       [] { return PesoProhib == 100; }},
      {"interval 100000", [](Bytes& b) { PutF64(b, kIntervalo, 100000.0); },
       [] { return IntervaloRespaldo == 100000.0; }},
      {"SincroActiva 7", [](Bytes& b) { b[kSincro] = 7; }, [] { return SincroActiva; }},
      {"panel width 0", [](Bytes& b) { PutU16(b, kValores, 0); },
       [] { return AnchoPanelInfo == 1200 - 700; }},
      {"panel width as wide as the window", [](Bytes& b) { PutU16(b, kValores, 1200); },
       [] { return AnchoPanelInfo == 1200 - 700; }},
      {"panel width just inside", [](Bytes& b) { PutU16(b, kValores, 1199); },
       [] { return AnchoPanelInfo == 1199; }},
      {"solution panel as high as the window", [](Bytes& b) { PutU16(b, kValores + 2, 900); },
       [] { return AlturaPanelSol == 450; }},
      {"hour start longer than ten", [](Bytes& b) { b[kHoras + 25] = 11; },
       [] { return plat::fieldString(TablaHoras[0].Inicio) == "01:00"; }},
      {"hour start cut to its length", [](Bytes& b) { b[kHoras + 25] = 2; },
       [] { return plat::fieldString(TablaHoras[0].Inicio) == "01"; }},
      {"day name without terminator", [](Bytes& b) { std::memset(b.data() + kDias, 'A', 21); },
       [] { return plat::fieldString(NombresDias[0]) == std::string(20, 'A'); }},
      {"cell lines 11 in the room layout", [](Bytes& b) { PutI32(b, kCelda + 4 * 1664, 11); },
       [] { return ConfigCeldas[ConfigAula].NumLineas == 2; }},
      {"cell font size 0", [](Bytes& b) { PutI32(b, kCelda + 432 + 104, 0); },
       [] { return ConfigCeldas[ConfigGrupo].Fuentes[FuenteOtrosTextos].Tamano == 8; }},
      {"grid font colour not RGB",
       [](Bytes& b) { PutI32(b, kFuenteRejilla, static_cast<int32_t>(0xFF000000)); },
       [] { return FuenteRejilla.Color == 0; }},
  };
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  const Bytes limpio = LeeArchivo(Programa());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Each case patches a fresh copy of the default file, so no earlier patch carries over.
    Bytes b = limpio;
    caso.parche(b);
    GuardaArchivo(Programa(), b);
    EXPECT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
    EXPECT_TRUE(caso.comprueba());
  }
}

struct NombreCaso {
  // Offset and width of the text field in the file; campo points at the global the read fills.
  std::size_t desplazamiento;
  std::size_t ancho;
  const char* almacenado;
  const char* esperado;
  char* campo;
};

// A name holding a path separator, a drive prefix such as "C:", "..", or nothing at all falls back
// to its default: "RESPALDO" for the backup, "" for the template, "Castellano" for the language. A
// space is allowed.
TEST_F(ConfigTest, BackupTemplateAndLanguageNamesMustBeBareNames) {
  const NombreCaso casos[] = {
      {kRespaldo, 256, "../../etc/respaldo", "RESPALDO", NombreRespaldo},
      {kRespaldo, 256, "/tmp/copia", "RESPALDO", NombreRespaldo},
      {kRespaldo, 256, "C:copia", "RESPALDO", NombreRespaldo},
      {kRespaldo, 256, "..", "RESPALDO", NombreRespaldo},
      {kRespaldo, 256, "", "RESPALDO", NombreRespaldo},
      {kRespaldo, 256, "copia diaria", "copia diaria", NombreRespaldo},
      {kPlantilla, 41, "..\\otra", "", NombrePlantilla},
      {kPlantilla, 41, "sub/carpeta", "", NombrePlantilla},
      {kPlantilla, 41, "", "", NombrePlantilla},
      {kPlantilla, 41, "primaria", "primaria", NombrePlantilla},
      {kIdioma, 41, "..\\..\\Idioma", "Castellano", NombreIdioma},
      {kIdioma, 41, "", "Castellano", NombreIdioma},
      {kIdioma, 41, "English", "English", NombreIdioma},
  };
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  const Bytes limpio = LeeArchivo(Programa());
  for (const NombreCaso& caso : casos) {
    SCOPED_TRACE(caso.almacenado);
    Bytes b = limpio;
    PutText(b, caso.desplazamiento, caso.ancho, caso.almacenado);
    GuardaArchivo(Programa(), b);
    // Setting the template beforehand shows that a rejected template name is actively reset to ""
    // rather than left as it was.
    plat::setField(NombrePlantilla, "previa");
    EXPECT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
    EXPECT_EQ(std::string(plat::fieldView(caso.campo, caso.ancho)), caso.esperado);
  }
}

// ------------------------------------------------------------------ bad files

// A settings file that is no settings file (cut short, empty, another program's) is
// neither read nor deleted: the defaults are used (a school's file keeps the cell layouts
// in use, as a missing one does), the file is kept aside under a name of its own with its
// bytes, and the user is told both.
struct CasoConfigDanada {
  // The name serves both as the test-name suffix and for PrintTo.
  const char* nombre;
  int modo;
  // A value past the file's length, such as 20000, cuts nothing.
  std::size_t tamano;  // bytes kept of a sound file
  bool ajeno;          // another program's tag
};

// Lets gtest print the case's name instead of the struct's raw bytes.
void PrintTo(const CasoConfigDanada& c, std::ostream* os) {
  *os << c.nombre;
}

class ConfigDanadaTest : public ConfigTest,
                         public ::testing::WithParamInterface<CasoConfigDanada> {};

TEST_P(ConfigDanadaTest, SeGuardaAparteYSeAvisaDeLosValoresQueQuedan) {
  const CasoConfigDanada& c = GetParam();
  const bool datos = c.modo == ModoConfigDatos;
  if (datos) PonDatos();
  CambiaTodo();
  ASSERT_EQ(EscribeConfig(c.modo), 1);
  const fs::path ruta = RutaArchivoConfig(c.modo);
  Bytes danado = LeeArchivo(ruta);
  // std::min keeps the whole file when tamano is larger than it.
  danado.resize(std::min(danado.size(), c.tamano));
  if (c.ajeno) std::memcpy(danado.data(), "OTRO-PROG", 9);
  GuardaArchivo(ruta, danado);
  // Appending with += extends the file name itself rather than adding a path component.
  const fs::path aparte = fs::path(ruta) += ".danado";
  const fs::path otraVez = fs::path(ruta) += ".danado2";

  // Records the messages shown from here on so their text and icon can be checked.
  ScriptedMessages mensajes;
  // A rejected file is neither read nor deleted: it no longer sits at its own path but at ruta +
  // ".danado", with the same bytes.
  EXPECT_EQ(LeeConfig(c.modo, kVentana), ConfigRechazada);
  EXPECT_FALSE(fs::exists(ruta));
  ASSERT_TRUE(fs::exists(aparte));
  EXPECT_EQ(LeeArchivo(aparte), danado);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  const std::string nombre = plat::pathTo1252(ruta.filename());
  EXPECT_EQ(
      mensajes.shown()[0].text,
      "No se ha podido leer el archivo de configuraci\xF3n " + nombre +
          (datos ? ": se mantienen los valores en uso." : ": se usan los valores por defecto.") +
          " El archivo se ha guardado aparte como " + nombre + ".danado.");
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);
  // The program's own file gives the defaults; a school's own keeps every setting of the
  // school before (the cell layouts the user designed among them), as a missing one does.
  EXPECT_EQ(plat::fieldString(TituloHorario), datos ? "TIMETABLE" : "HORARIO");
  // The program file falls back to the defaults (NumDias 5). A school's file keeps what CambiaTodo
  // set, NumDias 6 among them.
  EXPECT_EQ(NumDias, datos ? 6 : 5);
  EXPECT_EQ(plat::fieldString(NombresDias[2]), datos ? "MI\xC9RCOLES" : "MIERCOLES");
  EXPECT_EQ(plat::fieldString(TablaHoras[5].Inicio), datos ? "10:45" : "03:30");
  EXPECT_EQ(plat::fieldString(NombreRespaldo), datos ? "copia" : "RESPALDO");
  EXPECT_EQ(IntervaloRespaldo, datos ? 2.5 : 10.0);
  EXPECT_EQ(PesoProhib, datos ? 100 : 20);
  EXPECT_EQ(PesoAlter, datos ? 11 : 50);
  EXPECT_EQ(ConfigCeldas[ConfigProfes].NumLineas, datos ? 4 : 2);
  EXPECT_EQ(plat::fieldString(ConfigCeldas[ConfigAulas].CodigoElemento[6]), datos ? "Edif" : ".");

  // Damaged again: the first copy kept aside stays, the second takes a name of its own.
  GuardaArchivo(ruta, danado);
  EXPECT_EQ(LeeConfig(c.modo, kVentana), ConfigRechazada);
  EXPECT_EQ(LeeArchivo(aparte), danado);
  // The first copy already holds ".danado", so the second is kept as ".danado2" and the first is
  // left untouched.
  EXPECT_TRUE(fs::exists(otraVez));
  ASSERT_EQ(mensajes.shown().size(), 2u);
  EXPECT_NE(mensajes.shown()[1].text.find(nombre + ".danado2."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, ConfigDanadaTest,
    ::testing::Values(CasoConfigDanada{"DatosVacio", ModoConfigDatos, 0, false},
                      CasoConfigDanada{"DatosCorto", ModoConfigDatos, 11999, false},
                      CasoConfigDanada{"DatosAjeno", ModoConfigDatos, 20000, true},
                      CasoConfigDanada{"ProgramaNueveBytes", ModoConfigPrograma, 9, false},
                      CasoConfigDanada{"ProgramaCorto", ModoConfigPrograma, 11999, false},
                      CasoConfigDanada{"ProgramaAjeno", ModoConfigPrograma, 20000, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConfigTest, WithoutItsOwnSettingsADataSetKeepsTheCurrentOnes) {
  PonDatos();
  const fs::path ruta = RutaArchivoConfig(ModoConfigDatos);
  plat::setField(TituloHorario, "ACTUAL");
  NumDias = 7;
  // Missing: nothing changes. A folder of that name is neither read nor moved.
  EXPECT_EQ(LeeConfig(ModoConfigDatos, kVentana), ConfigAusente);
  // A directory at the settings path counts as missing and is not moved aside as a damaged file.
  fs::create_directory(ruta);
  EXPECT_EQ(LeeConfig(ModoConfigDatos, kVentana), ConfigAusente);
  EXPECT_TRUE(fs::is_directory(ruta));
  EXPECT_EQ(NumDias, 7);
  EXPECT_EQ(plat::fieldString(TituloHorario), "ACTUAL");
}

TEST_F(ConfigTest, FileEndingEarlyKeepsTheLaterSettingsAtTheirDefaults) {
  CambiaTodo();
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  const Bytes entero = LeeArchivo(Programa());

  // 12,000 bytes end inside hour row 28: rows before it are read, the rest are defaults.
  GuardaArchivo(Programa(), Bytes(entero.begin(), entero.begin() + 12000));
  EXPECT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigIncompleta);
  // An incomplete file stays where it is, unlike a rejected one.
  EXPECT_TRUE(fs::exists(Programa()));
  EXPECT_EQ(plat::fieldString(NombreRespaldo), "copia");
  EXPECT_EQ(NumHoras, 12);
  EXPECT_EQ(plat::fieldString(TablaHoras[5].Texto), "Recreo");
  EXPECT_EQ(plat::fieldString(TablaHoras[28].Numero), "15");
  EXPECT_EQ(plat::fieldString(FuenteRejilla.Nombre), "Arial");
  EXPECT_TRUE(ReorganizacionAuto);
  EXPECT_EQ(PesoProhib, 20);
  EXPECT_EQ(ArchivosRecientes[4][0], 0);

  // A per-file settings file copied as the program-wide one lacks only the recent files.
  GuardaArchivo(Programa(), Bytes(entero.begin(), entero.begin() + 12698));
  // ReorganizacionAuto is within the copied bytes and reads as off; only the recent-files block is
  // missing, so the list comes back empty.
  EXPECT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigIncompleta);
  EXPECT_FALSE(ReorganizacionAuto);
  EXPECT_EQ(ElementosHistoria().size(), 0u);

  // Longer than it should be: the extra bytes are ignored.
  Bytes largo = entero;
  // The eight extra kilobytes of 0xCC follow a complete file and do not stop it reading as
  // ConfigLeida.
  largo.resize(20000, 0xCC);
  GuardaArchivo(Programa(), largo);
  EXPECT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
}

TEST_F(ConfigTest, FailedWriteReturnsZeroAndLeavesWhatWasThere) {
  // The target is a folder with something in it: the replacement cannot happen.
  fs::create_directory(Programa());
  { std::ofstream(Programa() / "dentro") << "x"; }
  // The replacement fails, so the folder and its contents survive.
  EXPECT_EQ(EscribeConfig(ModoConfigPrograma), 0);
  EXPECT_TRUE(fs::exists(Programa() / "dentro"));
  // No temporary file from the failed write is left in the program folder.
  for (const auto& e : fs::directory_iterator(carpeta_.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  fs::remove_all(Programa());

  // A data file in a folder that does not exist.
  plat::setField(RutaDatos, plat::pathTo1252(carpeta_.path() / "no-existe" / "a.dat"));
  EXPECT_EQ(EscribeConfig(ModoConfigDatos), 0);
}

// ------------------------------------------------------------------ recent files

TEST_F(ConfigTest, RecentFilesKeepTheNewestInEntryFour) {
  const std::string a = "/escuela/a.dat", b = "/escuela/b.dat", c = "/otra/C.dat";
  for (const std::string& ruta : {a, b, c}) {
    plat::setField(RutaDatos, ruta);
    // ActualizaHistoria also writes the program file, which is why its size and entry 4 are
    // checked on disk below.
    ASSERT_EQ(ActualizaHistoria(), 1);
  }
  EXPECT_EQ(plat::fieldString(ArchivosRecientes[4]), c);
  EXPECT_EQ(plat::fieldString(ArchivosRecientes[3]), b);
  EXPECT_EQ(plat::fieldString(ArchivosRecientes[2]), a);
  EXPECT_EQ(ArchivosRecientes[1][0], 0);
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{c, b, a}));
  // CarpetaDatos follows the folder of the file opened last.
  EXPECT_EQ(plat::fieldString(CarpetaDatos), "/otra");
  EXPECT_EQ(LeeArchivo(Programa()).size(), 14258u);
  EXPECT_EQ(TextAt(LeeArchivo(Programa()), kRecientes + 4 * 260, 260), c);

  // Reopening an older one moves it to the front without a duplicate; the same file
  // again (in any case) changes nothing.
  plat::setField(RutaDatos, "/ESCUELA/A.DAT");
  ActualizaHistoria();
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{"/ESCUELA/A.DAT", c, b}));
  plat::setField(RutaDatos, "/escuela/a.dat");
  ActualizaHistoria();
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{"/ESCUELA/A.DAT", c, b}));

  // Six more push the oldest out: five are kept.
  for (int i = 0; i < 6; ++i) {
    plat::setField(RutaDatos, "/d/" + std::to_string(i) + ".dat");
    ActualizaHistoria();
  }
  EXPECT_EQ(ElementosHistoria(),
            (std::vector<std::string>{"/d/5.dat", "/d/4.dat", "/d/3.dat", "/d/2.dat", "/d/1.dat"}));

  // No data file: only the folder is cleared, and the file written.
  plat::setField(RutaDatos, "");
  // With RutaDatos empty the list is left as it is and only CarpetaDatos is cleared.
  ActualizaHistoria();
  EXPECT_EQ(ElementosHistoria().size(), 5u);
  EXPECT_EQ(plat::fieldString(CarpetaDatos), "");
}

// A file of the list opened again moves to the front; the others keep their order, each
// once, and the list never holds a name twice.
TEST_F(ConfigTest, ReopeningAnEntryMovesItToTheFrontOnce) {
  struct Caso {
    std::vector<std::string> abiertos;
    std::vector<std::string> lista;
  };
  const Caso casos[] = {
      {{"/e/A.dat", "/e/B.dat", "/e/C.dat", "/e/B.dat"}, {"/e/B.dat", "/e/C.dat", "/e/A.dat"}},
      {{"/e/A.dat", "/e/B.dat", "/e/C.dat", "/e/A.dat"}, {"/e/A.dat", "/e/C.dat", "/e/B.dat"}},
      {{"/e/A.dat", "/e/B.dat", "/e/C.dat", "/e/D.dat", "/e/E.dat", "/e/B.dat"},
       {"/e/B.dat", "/e/E.dat", "/e/D.dat", "/e/C.dat", "/e/A.dat"}},
      {{"/e/A.dat", "/e/B.dat", "/e/C.dat", "/e/D.dat", "/e/E.dat", "/e/F.dat", "/e/C.dat"},
       {"/e/C.dat", "/e/F.dat", "/e/E.dat", "/e/D.dat", "/e/B.dat"}},
      {{"/e/A.dat", "/e/B.dat", "/e/b.DAT", "/e/A.dat"}, {"/e/A.dat", "/e/B.dat"}},
  };
  for (const Caso& c : casos) {
    // The list lives in a global, so each case clears it first.
    std::memset(ArchivosRecientes, 0, sizeof ArchivosRecientes);
    for (const std::string& ruta : c.abiertos) {
      plat::setField(RutaDatos, ruta);
      ASSERT_EQ(ActualizaHistoria(), 1);
    }
    EXPECT_EQ(ElementosHistoria(), c.lista) << c.abiertos.back();
  }
}

// The list survives repeated read-and-write cycles byte for byte. A duplicate keeps its copy at
// the lower index: in {x, Y, z, x, w, w} entry 3 is emptied while entry 0 stays. Entry 5 is never
// compared, so neither its "w" nor its "E" removes anything.
TEST_F(ConfigTest, ReadingTheRecentFilesKeepsThemAndDropsDuplicates) {
  const char* inicial[6] = {"A", "B", "C", "D", "E", ""};
  for (int i = 0; i < 6; ++i) plat::setField(ArchivosRecientes[i], inicial[i]);
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  const Bytes escrito = LeeArchivo(Programa());
  // Every start reads and writes the list: nothing is lost on the way.
  for (int arranque = 0; arranque < 3; ++arranque) {
    std::memset(ArchivosRecientes, 0, sizeof ArchivosRecientes);
    ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
    ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plat::fieldString(ArchivosRecientes[i]), inicial[i]) << i;
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
  EXPECT_EQ(LeeArchivo(Programa()), escrito);

  // The later copies of a duplicate go; the spare entry 5, which the list is never
  // written into, takes nothing away, not even the newest file when it holds that one.
  const char* conCinco[6] = {"x", "Y", "z", "x", "w", "w"};
  for (int i = 0; i < 6; ++i) plat::setField(ArchivosRecientes[i], conCinco[i]);
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
  const char* tras[6] = {"x", "Y", "z", "", "w", "w"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plat::fieldString(ArchivosRecientes[i]), tras[i]) << i;
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{"w", "z", "Y", "x"}));
  const char* nuevoEnCinco[6] = {"a", "b", "c", "d", "e", "E"};
  for (int i = 0; i < 6; ++i) plat::setField(ArchivosRecientes[i], nuevoEnCinco[i]);
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  ASSERT_EQ(LeeConfig(ModoConfigPrograma, kVentana), ConfigLeida);
  EXPECT_EQ(ElementosHistoria(), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
}

TEST_F(ConfigTest, LongFolderIsLeftOutRatherThanCut) {
  // The folder is 121 characters, more than the 81-byte CarpetaDatos field holds (kTitulos -
  // kCarpeta = 81), so it is left out rather than cut.
  const std::string carpeta = "/" + std::string(120, 'c');
  plat::setField(RutaDatos, carpeta + "/a.dat");
  ActualizaHistoria();
  EXPECT_EQ(plat::fieldString(CarpetaDatos), "");
  // The recent-files entry is 260 bytes and takes the whole path.
  EXPECT_EQ(plat::fieldString(ArchivosRecientes[4]), carpeta + "/a.dat");
}

TEST_F(ConfigTest, FileSizeIsZeroForWhatCannotBeOpened) {
  // A missing path and a directory both give 0 rather than an error.
  EXPECT_EQ(LongitudArchivo(carpeta_.path() / "nada"), 0);
  EXPECT_EQ(LongitudArchivo(carpeta_.path()), 0);
  ASSERT_EQ(EscribeConfig(ModoConfigPrograma), 1);
  EXPECT_EQ(LongitudArchivo(Programa()), 14258);
}

}  // namespace
