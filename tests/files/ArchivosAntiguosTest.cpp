/*
 * Tests the readers of old data and solution files and the companion files of free texts. Builder
 * helpers lay out a byte image for one version letter. Each field sits at that version's offset,
 * and junk fills every byte the version does not read. The fixtures write each image into a
 * temporary program folder, call LeeDatos or LeeSolucion, and then check the global model that
 * both readers fill. SetUp reserves and starts the model and points RutaDatos at CENTRO.DAT, and
 * TearDown frees the model and restores the data header label. Refusal cases load a good file
 * first, so they can show that a refused read leaves the model empty and the flags cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivosAntiguos.h"
#include "files/RutaDatos.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

// Every unset byte holds this value rather than zero, so a reader that takes a field from a wrong
// offset gets 0xEE instead of a plausible empty value, and the expectation fails.
constexpr uint8_t kBasura = 0xEE;  // what lies in the bytes a version does not read

// Truncates, so a shorter image written after a longer one at the same path fully replaces it. The
// truncated-file tests depend on this.
void EscribeBytes(const fs::path& ruta, const Bytes& b) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// One record of a given size, junk everywhere, with fields put at their offsets.
struct Registro {
  // The raw record bytes, sized once in the constructor. Each setter writes through at(), so an
  // offset past the record size throws instead of silently growing it.
  Bytes b;
  explicit Registro(std::size_t n) : b(n, kBasura) {}
  // Writes t and pads with zeros up to ancho, cutting t if it is longer. For example, texto(0,
  // "MAT", 5) gives M, A, T, 0, 0.
  Registro& texto(std::size_t d, const std::string& t, std::size_t ancho) {
    for (std::size_t k = 0; k < ancho; ++k) b.at(d + k) = k < t.size() ? uint8_t(t[k]) : 0;
    return *this;
  }
  // Copies exactly t.size() bytes with no padding. Strings built with an explicit length keep
  // their embedded NULs here, and the bytes after them stay junk.
  Registro& bytes(std::size_t d, const std::string& t) {
    for (std::size_t k = 0; k < t.size(); ++k) b.at(d + k) = uint8_t(t[k]);
    return *this;
  }
  Registro& u8(std::size_t d, uint8_t v) {
    b.at(d) = v;
    return *this;
  }
  // Little-endian 16 bits. For example, i16(d, 517) stores 0x05 then 0x02.
  Registro& i16(std::size_t d, int v) {
    b.at(d) = uint8_t(v);
    b.at(d + 1) = uint8_t(unsigned(v) >> 8);
    return *this;
  }
  // Little-endian 32 bits, least significant byte first.
  Registro& i32(std::size_t d, int32_t v) {
    for (int k = 0; k < 4; ++k) b.at(d + k) = uint8_t(uint32_t(v) >> (8 * k));
    return *this;
  }
};

// A data file of version v built from the record layouts of that version.
class ArchivoVersion {
 public:
  // undecimo is the eleventh character of the tag "VASTEL-V?.?0E": eight tag letters, the version,
  // the dot, then this digit. It selects between two subject-name record sizes.
  ArchivoVersion(char v, char undecimo = '1') : v_(v), undecimo_(undecimo) {}
  char v_, undecimo_;
  Bytes b;

  // The 15 integers; cuts 5/1 and 6/2 packed by the caller.
  void Cabecera(const std::vector<int>& enteros) {
    // The header is text: the tag, a space, then each integer followed by a space, with no
    // terminator before the first record.
    std::string c = std::string("VASTEL-V") + v_ + "." + undecimo_ + "0E ";
    for (int e : enteros) c += std::to_string(e) + " ";
    Anade(Bytes(c.begin(), c.end()));
  }
  void Anade(const Bytes& x) { b.insert(b.end(), x.begin(), x.end()); }
  void Anade(const Registro& r) { Anade(r.b); }

  // Version letters are compared as chars. The digits come before the capital letters in ASCII, so
  // '9' < 'A', and every range test in these builders relies on that order.
  std::size_t TamNombre() const {
    if (v_ <= '4') return 26;
    if (v_ <= 'B') return undecimo_ == '0' ? 27 : 47;
    return v_ == 'C' ? 56 : 68;
  }
  void Nombre(const std::string& nombre, const std::string& abrev, uint8_t pond) {
    Registro r(TamNombre());
    // A 26-byte record is exactly 21 + 5, name plus abbreviation, which leaves no room for a
    // weight. That is why only versions from '5' store POND and older ones are expected to read as
    // 1.
    const std::size_t ancho = TamNombre() <= 27 ? 21 : 41;
    r.texto(0, nombre, ancho).texto(ancho, abrev, 5);
    // The weight follows the abbreviation at 26 in the 27-byte record and at 46 in the 47-byte
    // one. From 'C' it sits at 55, after the 9-byte ABREV8 at 46.
    if (v_ >= '5') r.u8(TamNombre() == 27 ? 26 : v_ >= 'C' ? 55 : 46, pond);
    if (v_ >= 'C') r.texto(46, "MATES", 9);
    // The values at 56 and 60 are what the tests expect in COLORFONDO and ESTILOFOND from 'D'.
    // Older versions fall back to ColorConexion(0) and style 4.
    if (v_ >= 'D') r.i32(56, 0x445566).i32(60, 7).i32(64, 0x10);
    Anade(r);
  }
  // The group, teacher and room record size by version: 37 up to '9', 98 for 'A', 100 for 'B' and
  // 144 from 'C'.
  std::size_t TamEntidad() const { return v_ <= '9' ? 37 : v_ == 'A' ? 98 : v_ == 'B' ? 100 : 144; }
  // area: the stored name area (20 or 40 bytes); texto and pref where the version has them.
  void Entidad(const std::string& area, const std::string& abrev, int limites, int n,
               const std::string& texto, const std::string& pref) {
    // area is copied raw, without padding. Up to '9' it takes 20 bytes, and later 40 bytes. From
    // 'C' a 16-bit N comes first, which pushes every later field two bytes along.
    Registro r(TamEntidad());
    if (v_ <= '9') {
      r.bytes(0, area.substr(0, 20)).texto(21, abrev, 4).i16(26, limites);
    } else if (v_ <= 'B') {
      r.bytes(0, area.substr(0, 40)).texto(41, abrev, 4).i16(46, limites).texto(49, pref, 41);
    } else {
      r.i16(0, n).bytes(2, area.substr(0, 40)).texto(43, abrev, 4).i16(48, limites);
      r.texto(50, texto, 41).texto(92, pref, 41);
    }
    Anade(r);
  }
  // A grid with one code at day 0, hour 2 (both halves before '9', the first from '9').
  void Cuadro(int dias, int horas, char codigo) {
    // From '9' each hour has two cells, so 5 days × 6 hours gives 60 bytes instead of 30.
    const int n = dias * horas * (v_ >= '9' ? 2 : 1);
    Bytes g(n, '.');
    // Index 2 is day 0, hour 2 in the one-cell grid. Index 4 is the first half of that hour in the
    // two-cell grid. Before '9' the reader is expected to copy the one code into both halves,
    // giving 'x' at 4 and 5.
    g.at(v_ >= '9' ? 4 : 2) = uint8_t(codigo);
    Anade(g);
  }
  void Linea(const std::string& asig, const std::string& grup, const std::string& prof,
             const std::string& aula, int ncon, char letra, const std::string& pref) {
    struct L {
      int nh, sesi, ancho, nalum, tipo, ncon, flex, letra, nivel, sesicon, pref, tam;
    };
    // Each row gives the offsets for one version range, and -1 marks a field the version does not
    // store. Only the last two rows have a connection letter and level, and only the last has the
    // flexible-connection number.
    const L l = v_ <= '8'   ? L{20, 21, 8, 29, 31, 32, -1, -1, -1, 34, -1, 42}
                : v_ <= 'A' ? L{20, 24, 15, 39, 41, 42, -1, -1, -1, 44, 59, 100}
                : v_ == 'B' ? L{20, 24, 15, 40, 42, 44, -1, -1, -1, 46, 61, 102}
                : v_ == 'C' ? L{21, 25, 15, 40, 42, 44, -1, -1, -1, 46, 61, 102}
                : v_ == 'D' ? L{21, 25, 15, 40, 42, 44, -1, 46, 48, 50, 65, 106}
                            : L{21, 25, 29, 54, 56, 58, 60, 62, 64, 66, 95, 136};
    Registro r(static_cast<std::size_t>(l.tam));
    r.texto(0, asig, 5).texto(5, grup, 5).texto(10, prof, 5).texto(15, aula, 5);
    // Up to '8' the hour count is a single byte. Later versions store it as 4 bytes of text, which
    // the test expects back as "3" either way.
    if (v_ <= '8')
      r.u8(20, 3);
    else
      r.texto(l.nh, "3", 4);
    r.texto(l.sesi, "111", l.ancho).i16(l.nalum, 25).u8(l.tipo, 'N').i16(l.ncon, ncon);
    if (l.flex >= 0) r.i16(l.flex, 7);
    if (l.letra >= 0) r.u8(l.letra, uint8_t(letra));
    if (l.nivel >= 0) r.i16(l.nivel, 2);
    r.texto(l.sesicon, "1", l.ancho);
    if (l.pref >= 0) r.texto(l.pref, pref, 41);
    Anade(r);
  }
  // An 85-byte record holds the subject, level "ESO" and "1", ten 5-byte teacher codes from 15 to
  // 64, and ten bytes each at 65 and 75. For teacher slot 3, the byte at 68 is 4, which the test
  // expects as NGR[3].
  void AsigProf(const std::string& asig, const std::vector<std::string>& profesores) {
    Registro r(85);
    r.texto(0, asig, 5).texto(5, "ESO", 6).texto(11, "1", 4);
    for (std::size_t k = 0; k < 10; ++k)
      r.texto(15 + 5 * k, k < profesores.size() ? profesores[k] : "", 5);
    for (std::size_t k = 0; k < 10; ++k) r.u8(65 + k, uint8_t(k + 1)).u8(75 + k, 9);
    Anade(r);
  }
  // The general comment is a fixed 1200-byte text block, present from version '4'.
  void Comentario(const std::string& t) { Anade(Registro(1200).texto(0, t, 1200)); }
  // There are 1000 16-byte connection records. Only record 5 carries a non-zero value at offset 4,
  // which the test expects as Conexiones[5].COLORFONDO from 'D'. The first four bytes of each
  // record stay junk.
  void Conexiones() {
    for (int k = 0; k < 1000; ++k)
      Anade(Registro(16).i32(4, k == 5 ? 0x112233 : 0).i32(8, 1).i32(12, 0));
  }
};

// The school every version stores in its own layout: one subject name, one group, two
// teachers, one room, two lines and, where the version has them, a teacher-subject
// line, the general comment and the connection records. Texts in the OEM code page.
Bytes EscuelaVersion(char v, char undecimo = '1') {
  // In the header, integer 7 counts subject names (1), 8 groups (1), 9 teachers (2), 10 rooms (1),
  // 11 lines (2) and 15 teacher-subject lines (1). Integer 12 is cut 3. The blocks below must
  // follow in that order and number.
  ArchivoVersion a(v, undecimo);
  // 5 days, 6 hours; cut 1 = 3 and cut 5 = 2 (2 * 21 + 3); cut 3 = 4; half hours off.
  a.Cabecera({5, 6, 45, 0, 6, 2, 1, 1, 2, 1, 2, 4, 0, 0, 1});
  // The name is stored in OEM form. Versions up to 'A' are expected to convert it to the Windows
  // form, and later ones to keep it as stored.
  a.Nombre("Matem\xA0ticas", "MAT", 3);
  // Up to '8' the group area is all junk, and the level, course and group are expected to come
  // from the abbreviation "E1A" as E, 1, A.
  std::string area(40, char(kBasura));
  // From '9' the area holds the group parts. The test expects ESO, 1, A for this one, and BAC, 2,
  // B for the 'A'-onward area below.
  if (v == '9') area = std::string("1A\0\0\0\0ESO\0", 10) + std::string(30, char(kBasura));
  if (v >= 'A')
    area = std::string(
               "M\0BAC\0\0\0"
               "2\0\0\0"
               "B\0"
               "TUT\0\0",
               19) +
           std::string(21, '\0');
  // The limit of 30 is expected back as the group's MAXIMO. The text "Primero" is only read from
  // 'C'.
  a.Entidad(area, "E1A", 30, 40, "Primero", "@p02");
  a.Cuadro(5, 6, 'x');
  // 517 is 2 × 256 + 5, and from '3' the test expects MAXIMO 5 and MINHDIA 2 from its two bytes.
  // The blank text "  " is expected to read back as "-", the value older versions default to.
  a.Entidad(std::string("Pe\xA4") + "a" + std::string(36, '\0'), "PEP", 517, 70, "  ", "Ax04");
  a.Entidad(std::string("Ana") + std::string(37, '\0'), "ANA", 4, 80, "Letras", "");
  a.Cuadro(5, 6, 'z');
  a.Cuadro(5, 6, '.');
  // "EDIF2" is expected to come back as "EDIF", only four characters of the room text being kept
  // from 'C'.
  a.Entidad(std::string("Aula") + std::string(36, '\0'), "A1", 30, 90, "EDIF2", "");
  a.Cuadro(5, 6, '2');
  // This line resolves to subject 0, group 0, teacher 0 and room 0. Its connection 12 lands in
  // NCON or NCONFLEX depending on the version.
  a.Linea("MAT", "E1A", "PEP", "A1", 12, 'F', "1p02");
  // Teacher "*" is expected to become Indeterminado. Connection 1000 is out of range and reads as
  // Ninguno.
  a.Linea("MAT", "E1A", "*", "", 1000, 'N', "");
  if (v >= 'A') a.AsigProf("MAT", {"PEP", "NADIE", "", "ANA"});
  if (v >= '4') a.Comentario("Comentario \xA4");
  if (v >= 'D') a.Conexiones();
  Bytes junk(7, kBasura);  // what follows the last block is not read
  a.Anade(junk);
  return a.b;
}

// A refused file must leave every count at zero and the general comment empty, so a partial read
// shows up here.
bool ModeloVacio() {
  return NumNomAsigs == 0 && NumGrupos == 0 && NumProfesores == 0 && NumAulas == 0 &&
         NumLineasAsig == 0 && NumAsigProfs == 0 && ComentarioGeneral[0] == 0;
}

class ArchivosAntiguosTest : public ::testing::Test {
 protected:
  // ReservaModelo must succeed before IniciaModelo and IniciaSesiones fill the arrays. RutaDatos
  // is set to CENTRO.DAT, the name the solution tests require.
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    IniciaModelo();
    IniciaSesiones(1);
    ruta_ = carpeta_.path() / "CENTRO.DAT";
    plat::setField(RutaDatos, plat::pathTo1252(ruta_));
  }
  void TearDown() override {
    // Restoring the label lets EsperaRechazo compare CabeceraDatos with EtiquetaDatos in the next
    // test, even if this one loaded a file that changed it.
    LiberaModelo();
    plat::setField(CabeceraDatos, EtiquetaDatos);
  }
  // Returns LeeDatos's result: 1 when the file was loaded and 0 when it was refused, as the tests
  // use it.
  int LeeImagen(const Bytes& b) {
    EscribeBytes(ruta_, b);
    return LeeDatos(plat::pathTo1252(ruta_).c_str());
  }
  // Checks the last message, not the first, and then checks that the whole state went back to the
  // unloaded one. That includes the data path, which is reset to "anonimo.dat" in the program
  // folder.
  void EsperaRechazo(const std::string& mensaje) {
    ASSERT_FALSE(mensajes_.shown().empty());
    EXPECT_EQ(mensajes_.shown().back().text, mensaje);
    EXPECT_TRUE(ModeloVacio());
    EXPECT_FALSE(DatosCargados);
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_FALSE(DatosModificados);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_EQ(plat::fieldView(CabeceraDatos), EtiquetaDatos);
    EXPECT_EQ(plat::fieldView(RutaDatos), plat::pathTo1252(carpeta_.path() / "anonimo.dat"));
    EXPECT_EQ(InformeConsistencia(), "");
  }
  TempProgramFolder carpeta_;
  ScriptedMessages mensajes_;
  fs::path ruta_;
};

// What each version stores, what is converted and what is defaulted.
TEST_F(ArchivosAntiguosTest, EveryVersionReadsItsOwnLayout) {
  // n is the Windows form of the name and oem the form stored in the file. c.oem says which one a
  // version is expected to give back.
  const std::string n = "Matem\xE1ticas", oem = "Matem\xA0ticas";
  // There is one row per version with what it stores (pref, asigProfs, comentario, colores,
  // abrev8) and the values the test expects after defaults.
  const struct {
    char v;
    uint8_t pond;
    bool colores, abrev8, pref, asigProfs, comentario, oem;
    int n;           // N of the first teacher
    int maxH, minH;  // limits of the first teacher
    const char *nivel, *curso, *grupo;
    const char* depart;  // of the first teacher
    int16_t ncon, ncflex, nivelcon;
    const char* prefLinea;
    const char* sesi;
  } casos[] = {
      {'2', 1,   false, false, false, false, false,   true,    10, 6,
       2,   "E", "1",   "A",   "-",   12,    Ninguno, Ninguno, "", "111"},
      {'3', 1,   false, false, false, false, false,   true,    10, 5,
       2,   "E", "1",   "A",   "-",   12,    Ninguno, Ninguno, "", "111"},
      {'4', 1,   false, false, false, false, true,    true,    10, 5,
       2,   "E", "1",   "A",   "-",   12,    Ninguno, Ninguno, "", "111"},
      {'5', 3,   false, false, false, false, true,    true,    10, 5,
       2,   "E", "1",   "A",   "-",   12,    Ninguno, Ninguno, "", "111"},
      {'8', 3,   false, false, false, false, true,    true,    10, 5,
       2,   "E", "1",   "A",   "-",   12,    Ninguno, Ninguno, "", "111"},
      {'9', 3,     false, false, false, false, true,    true,    10,     5,
       2,   "ESO", "1",   "A",   "-",   12,    Ninguno, Ninguno, "Ap02", "111"},
      {'A', 3,     false, false, true, true, true,    true,    10,     5,
       2,   "BAC", "2",   "B",   "-",  12,   Ninguno, Ninguno, "1p02", "111"},
      {'B', 3,     false, false, true, true, true,    false,   10,     5,
       2,   "BAC", "2",   "B",   "-",  12,   Ninguno, Ninguno, "1p02", "111"},
      {'C', 3,     false, true, true, true, true,    false,   70,     5,
       2,   "BAC", "2",   "B",  "-",  12,   Ninguno, Ninguno, "1p02", "111"},
      {'D', 3,     true, true, true, true,    true, false, 70,     5,
       2,   "BAC", "2",  "B",  "-",  Ninguno, 12,   2,     "1p02", "111"},
      {'E', 3,     true, true, true, true, true, false, 70,     5,
       2,   "BAC", "2",  "B",  "-",  12,   7,    2,     "1p02", "111"},
      {'G', 3,     true, true, true, true, true, false, 70,     5,
       2,   "BAC", "2",  "B",  "-",  12,   7,    2,     "1p02", "111"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("version ") + c.v);
    mensajes_.clear();
    // On failure, the first message shown is printed, since the reason for a refusal is only
    // visible there.
    ASSERT_EQ(LeeImagen(EscuelaVersion(c.v)), 1)
        << (mensajes_.shown().empty() ? "" : mensajes_.shown()[0].text);
    EXPECT_TRUE(mensajes_.shown().empty());
    EXPECT_EQ(LetraVersionDatos(), c.v);
    EXPECT_TRUE(DatosCargados);
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_FALSE(DatosModificados);
    EXPECT_TRUE(ClavesPendientes);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    // Header integer 3 is 45 = 2 × 21 + 3, which unpacks to cut 1 = 3 and cut 5 = 2. Integer 4 is
    // 0, so cut 2 stays 0. Integer 12 gives cut 3 = 4.
    EXPECT_EQ(Cortes[0], 3);
    EXPECT_EQ(Cortes[4], 2);
    EXPECT_EQ(Cortes[2], 4);
    EXPECT_EQ(Cortes[1], 0);

    const TNomAsig& na = NomAsigs[0];
    EXPECT_EQ(na.id, 0);
    EXPECT_EQ(plat::fieldView(na.NOMBRE), c.oem ? n : oem);
    EXPECT_EQ(plat::fieldView(na.ABREV), "MAT");
    EXPECT_EQ(na.POND, c.pond);
    EXPECT_EQ(plat::fieldView(na.ABREV8), c.abrev8 ? "MATES" : "");
    // Before 'D' there is no stored colour, and the name is expected to take the colour of
    // connection 0 and style 4.
    EXPECT_EQ(na.COLORFONDO, c.colores ? 0x445566 : ColorConexion(0));
    EXPECT_EQ(na.ESTILOFOND, c.colores ? 7 : 4);
    EXPECT_EQ(na.ACTIV, 0);

    const TEntidad& g = Grupos[0];
    EXPECT_EQ(plat::fieldView(g.ABREV), "E1A");
    EXPECT_EQ(plat::fieldView(g.G.NIVEL), c.nivel);
    EXPECT_EQ(plat::fieldView(g.G.CURSO), c.curso);
    EXPECT_EQ(plat::fieldView(g.G.GRUPO), c.grupo);
    EXPECT_EQ(g.MAXIMO, 30);
    EXPECT_EQ(plat::fieldView(g.TEXTO), c.v >= 'C' ? "Primero" : "");
    EXPECT_EQ(plat::fieldView(g.PREF), c.pref ? "@p02" : "");
    // Index 4 is the first half-hour of hour 2. Index 5 holds the copy older versions are expected
    // to make, index 59 is the last cell of the week, and index 60 lies past 5 × 6 × 2 cells.
    EXPECT_EQ(g.CuadroHorario[4], 'x');
    EXPECT_EQ(g.CuadroHorario[5], c.v >= '9' ? '.' : 'x');
    EXPECT_EQ(g.CuadroHorario[59], '.');
    EXPECT_EQ(g.CuadroHorario[60], '.');  // past 5 x 6 x 2

    const TEntidad& p = Profesores[0];
    EXPECT_EQ(plat::fieldView(p.NOMBRE), c.oem ? "Pe\xF1"
                                                 "a"
                                               : "Pe\xA4"
                                                 "a");
    EXPECT_EQ(p.MAXIMO, c.maxH);
    EXPECT_EQ(p.MINHDIA, c.minH);
    EXPECT_EQ(p.N, c.n);
    // Before 'C' no N is stored, and teachers get the default 10 × (index + 1): 10 for the first
    // and 20 for the second.
    EXPECT_EQ(Profesores[1].N, c.v >= 'C' ? 80 : 20);
    EXPECT_EQ(plat::fieldView(p.TEXTO), c.depart);
    EXPECT_EQ(plat::fieldView(Profesores[1].TEXTO), c.v >= 'C' ? "Letras" : "-");
    // A teacher keeps four bytes of its condition code from 'C' on.
    EXPECT_EQ(plat::fieldView(p.PREF), c.pref ? "Ax04" : "");
    EXPECT_EQ(p.CuadroHorario[4], 'z');
    EXPECT_EQ(UsarMacrosPref, c.pref ? 1 : 0);
    ASSERT_NE(p.Ocupacion, nullptr);
    // With no solution loaded, each cell of the occupancy array is expected to be -1, meaning
    // free.
    EXPECT_EQ(p.Ocupacion[4], -1);

    const TEntidad& a = Aulas[0];
    EXPECT_EQ(plat::fieldView(a.TEXTO), c.v >= 'C' ? "EDIF" : "");
    EXPECT_EQ(a.CuadroHorario[4], '2');

    const TLineaAsig& l = LineasAsig[0];
    EXPECT_EQ(l.id, 0);
    EXPECT_EQ(plat::fieldView(l.ASIG), "MAT");
    EXPECT_EQ(plat::fieldView(l.AULA[0]), "A1");
    EXPECT_EQ(l.NomAsig, 0);
    EXPECT_EQ(l.Grupo, 0);
    EXPECT_EQ(l.Profesor, 0);
    EXPECT_EQ(l.Aula, 0);
    EXPECT_EQ(l.Actividad, Ninguno);
    EXPECT_EQ(plat::fieldView(l.NHORAS), "3");
    EXPECT_EQ(plat::fieldView(l.SESI), c.sesi);
    EXPECT_EQ(plat::fieldView(l.SESICON), "1");
    EXPECT_EQ(l.NALUM, 25);
    EXPECT_EQ(l.TIPO, 'N');
    // Version 'D' is expected to move the stored connection into NCONFLEX and leave NCON as
    // Ninguno. From 'E' both are stored, 12 and 7, with level 2.
    EXPECT_EQ(l.NCON, c.ncon);
    EXPECT_EQ(l.NCONFLEX, c.ncflex);
    EXPECT_EQ(l.NIVELCON, c.nivelcon);
    EXPECT_EQ(plat::fieldView(l.PREF), c.prefLinea);
    EXPECT_EQ(LineasAsig[1].NCON, Ninguno);  // 1000 is no connection number
    EXPECT_EQ(LineasAsig[1].Profesor, Indeterminado);
    EXPECT_EQ(UsarProfIndet, 1);
    EXPECT_EQ(UsarConexFlex, c.ncflex != Ninguno ? 1 : 0);

    // "NADIE" matches no teacher and is expected to become Ninguno with its code cleared. "ANA"
    // resolves to teacher 1 even in slot 3, after an empty slot.
    EXPECT_EQ(NumAsigProfs, c.asigProfs ? 1 : 0);
    if (c.asigProfs) {
      const TAsigProf& ap = AsigProfs[0];
      EXPECT_EQ(ap.id, 0);
      EXPECT_EQ(ap.NomAsig, 0);
      EXPECT_EQ(plat::fieldView(ap.ASIG), "MAT");
      EXPECT_EQ(plat::fieldView(ap.NIVEL), "ESO");
      EXPECT_EQ(ap.Profesores[0], 0);
      EXPECT_EQ(ap.Profesores[1], Ninguno);
      EXPECT_EQ(plat::fieldView(ap.PR[1]), "");
      EXPECT_EQ(ap.Profesores[3], 1);
      EXPECT_EQ(plat::fieldView(ap.PR[3]), "ANA");
      EXPECT_EQ(ap.NGR[3], 4);
      EXPECT_EQ(ap.Asignados[3], 0);
    }
    EXPECT_EQ(plat::fieldView(ComentarioGeneral), !c.comentario ? ""
                                                  : c.oem       ? "Comentario \xF1"
                                                                : "Comentario \xA4");
    // Connection records exist only from 'D'. Older versions are expected to give each connection
    // its default colour and no cells.
    EXPECT_EQ(Conexiones[5].COLORFONDO, c.colores ? 0x112233 : ColorConexion(5));
    EXPECT_EQ(Conexiones[5].Filas, 0);
    EXPECT_EQ(Conexiones[5].Celdas, nullptr);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// Version '7' with undecimo '0' uses 27-byte name records, and with '1' it uses 47-byte ones. The
// teacher after the name block reads back as PEP only if the reader skipped the right size.
TEST_F(ArchivosAntiguosTest, ShortSubjectNamesFollowTheEleventhCharacterOfTheTag) {
  for (char undecimo : {'0', '1'}) {
    SCOPED_TRACE(undecimo);
    ASSERT_EQ(LeeImagen(EscuelaVersion('7', undecimo)), 1);
    EXPECT_EQ(plat::fieldView(NomAsigs[0].NOMBRE), "Matem\xE1ticas");
    EXPECT_EQ(NomAsigs[0].POND, 3);
    EXPECT_EQ(plat::fieldView(Profesores[0].ABREV), "PEP");
  }
}

// Version '3' has no comment block, so the image ends after the group grid. Both the name block
// and the group abbreviation are expected to be converted.
TEST_F(ArchivosAntiguosTest, OemTextsBecomeWindowsTexts) {
  ArchivoVersion a('3');
  a.Cabecera({5, 6, 0, 0, 6, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
  a.Nombre("\xA4\xA5\xA0\x82\xAB",
           "\xA5"
           "1",
           0);
  // A zero area leaves the group part to come from the abbreviation, so the converted character is
  // expected in GRUPO as well as in ABREV.
  a.Entidad(std::string(20, 0), "\xA4", 0, 0, "", "");
  a.Cuadro(5, 6, '.');
  ASSERT_EQ(LeeImagen(a.b), 1);
  EXPECT_EQ(plat::fieldView(NomAsigs[0].NOMBRE), "\xF1\xD1\xE1\xE9\xBD");  // ñ Ñ á é ½
  EXPECT_EQ(plat::fieldView(NomAsigs[0].ABREV),
            "\xD1"
            "1");
  EXPECT_EQ(plat::fieldView(Grupos[0].ABREV), "\xF1");
  EXPECT_EQ(plat::fieldView(Grupos[0].G.GRUPO), "\xF1");
}

// Version '8' ignores the 20 area bytes ('Q') and splits the abbreviation. The trailing character
// is the group and the digit before it the course, so "ES1A" gives ES, 1, A and "1A" gives 1, 1,
// A.
TEST_F(ArchivosAntiguosTest, GroupNamesComeFromTheAbbreviationWhenEmpty) {
  ArchivoVersion a('8');
  a.Cabecera({5, 6, 0, 0, 6, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  for (const char* abrev : {"E1A", "ES1A", "1A"})
    a.Entidad(std::string(20, 'Q'), abrev, 0, 0, "", "");
  for (int k = 0; k < 3; ++k) a.Cuadro(5, 6, '.');
  // A comment block is required from '4', so the image must carry one even when it is empty.
  a.Comentario("");
  ASSERT_EQ(LeeImagen(a.b), 1);
  const struct {
    const char *nivel, *curso, *grupo;
  } esperado[] = {{"E", "1", "A"}, {"ES", "1", "A"}, {"1", "1", "A"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(plat::fieldView(Grupos[i].G.NIVEL), esperado[i].nivel) << i;
    EXPECT_EQ(plat::fieldView(Grupos[i].G.CURSO), esperado[i].curso) << i;
    EXPECT_EQ(plat::fieldView(Grupos[i].G.GRUPO), esperado[i].grupo) << i;
    EXPECT_EQ(Grupos[i].N, 10 * (i + 1));
  }
}

// 47 = 2 × 21 + 5 unpacks to cut 5 = 2 and cut 1 = 5. The zero integer 4 leaves cuts 6 and 2 at 0.
TEST_F(ArchivosAntiguosTest, PackedCutsAndAVersionEDataSetSavedAsCurrent) {
  ArchivoVersion a('3');
  a.Cabecera({5, 6, 47, 0, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(LeeImagen(a.b), 1);
  EXPECT_EQ(Cortes[4], 2);
  EXPECT_EQ(Cortes[0], 5);
  EXPECT_EQ(Cortes[5], 0);
  EXPECT_EQ(Cortes[1], 0);
  EXPECT_EQ(TablaBandas[0], 3);

  // A version 'E' set written back with EscribeDatos is expected to reread as the current letter
  // 'M', keeping the defaulted "-" text and the flexible connection 7.
  ASSERT_EQ(LeeImagen(EscuelaVersion('E')), 1);
  ASSERT_EQ(EscribeDatos(), 1);
  ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta_).c_str()), 1);
  EXPECT_EQ(LetraVersionDatos(), 'M');
  EXPECT_EQ(plat::fieldView(Profesores[0].TEXTO), "-");
  EXPECT_EQ(LineasAsig[0].NCONFLEX, 7);
  EXPECT_EQ(InformeConsistencia(), "");
}

// Every cut of every version's file is refused before anything reaches the model.
TEST_F(ArchivosAntiguosTest, EveryTruncatedFileIsRefusedWithTheModelLeftEmpty) {
  using archivo_datos::Veredicto;
  // 'F' is built with the same layouts as 'E' and 'G', so its images are checked here as well.
  for (char v : std::string("23456789ABCDEFG")) {
    SCOPED_TRACE(std::string("version ") + v);
    const Bytes img = EscuelaVersion(v);
    // The seven junk bytes are not part of any block, so the image is already complete without
    // them.
    const std::size_t completo = img.size() - 7;  // without the trailing junk
    // ExaminaImagenAntigua accepts the complete image with or without trailing junk. It must
    // refuse every shorter prefix, including the empty one, so each block's length has to be
    // checked before anything is read.
    ASSERT_EQ(archivo_datos::ExaminaImagenAntigua(img), Veredicto::Bien);
    ASSERT_EQ(archivo_datos::ExaminaImagenAntigua(Bytes(img.begin(), img.begin() + completo)),
              Veredicto::Bien);
    for (std::size_t n = 0; n < completo; ++n)
      ASSERT_EQ(archivo_datos::ExaminaImagenAntigua(Bytes(img.begin(), img.begin() + n)),
                Veredicto::Incompatible)
          << n;
    // Only four cuts go through the full read, each after a good 'G' load with DatosModificados
    // set. This shows that a refusal drops earlier data rather than keeping it.
    for (std::size_t n : {std::size_t(0), std::size_t(40), completo / 2, completo - 1}) {
      SCOPED_TRACE(n);
      ASSERT_EQ(LeeImagen(EscuelaVersion('G')), 1);
      DatosModificados = true;
      mensajes_.clear();
      plat::setField(RutaDatos, plat::pathTo1252(ruta_));
      EXPECT_EQ(LeeImagen(Bytes(img.begin(), img.begin() + n)), 0);
      EsperaRechazo("Archivo incompatible.");
    }
  }
}

// Each case replaces one header integer (k is 1-based, and 0 changes nothing). Limits that cannot
// fit the model give the memory message, and malformed text or too few bytes gives "Archivo
// incompatible.".
TEST_F(ArchivosAntiguosTest, HostileHeadersAreRefusedWithTheirMessage) {
  const std::string incompatible = "Archivo incompatible.";
  const std::string noCabe = "Este archivo no cabe en la memoria.";
  auto cabecera = [](char v, int k, const std::string& valor) {
    std::vector<std::string> e = {"5", "6", "0", "0", "6", "1", "0", "0",
                                  "0", "0", "0", "0", "0", "0", "0"};
    if (k > 0) e[k - 1] = valor;
    std::string s = std::string("VASTEL-V") + v + ".10E";
    for (const std::string& x : e) s += " " + x;
    // The 1300 zero bytes are enough for the small counts. A thousand groups still exceed the
    // image, while 1001 groups is refused by the count limit before length is considered.
    return s + " " + std::string(1300, '\0');
  };
  const struct {
    const char* caso;
    std::string cabecera;
    std::string mensaje;
  } casos[] = {
      {"a letter below 2", cabecera('1', 0, ""), incompatible},
      {"fourteen integers", "VASTEL-VG.10E 5 6 0 0 6 1 0 0 0 0 0 0 0 0", incompatible},
      {"a word for an integer", cabecera('G', 8, "uno"), incompatible},
      {"a tag longer than its buffer", std::string(40, 'V') + " 5 6", incompatible},
      {"no days", cabecera('G', 1, "0"), noCabe},
      {"eight days", cabecera('5', 1, "8"), noCabe},
      {"21 hours", cabecera('G', 2, "21"), noCabe},
      {"negative packed cuts", cabecera('G', 3, "-1"), noCabe},
      {"cut 5 past the day", cabecera('G', 3, "441"), noCabe},
      {"cut 6 past the day", cabecera('2', 4, "450"), noCabe},
      {"cut 3 past the day", cabecera('G', 12, "21"), noCabe},
      {"2,001 subject names", cabecera('G', 7, "2001"), noCabe},
      {"1,001 groups", cabecera('9', 8, "1001"), noCabe},
      {"negative teachers", cabecera('G', 9, "-1"), noCabe},
      {"1,001 rooms", cabecera('G', 10, "1001"), noCabe},
      {"10,001 lines", cabecera('G', 11, "10001"), noCabe},
      {"1,001 teacher-subject lines", cabecera('A', 15, "1001"), noCabe},
      {"a thousand groups in a short file", cabecera('G', 8, "1000"), incompatible},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_EQ(LeeImagen(EscuelaVersion('G')), 1);
    DatosModificados = true;
    mensajes_.clear();
    plat::setField(RutaDatos, plat::pathTo1252(ruta_));
    EXPECT_EQ(LeeImagen(Bytes(c.cabecera.begin(), c.cabecera.end())), 0);
    EsperaRechazo(c.mensaje);
  }
  // Teacher-subject lines mean nothing before 'A': the integer is not looked at.
  mensajes_.clear();
  // Version '9' has no teacher-subject block, so 5000 in integer 15 is expected to load.
  const std::string nueve = cabecera('9', 15, "5000");
  EXPECT_EQ(LeeImagen(Bytes(nueve.begin(), nueve.end())), 1);
}

// ---------------------------------------------------------------------------------
// Old solution files

// A stored piece: codes, ring link, flags, slot and length in slots (-1: unplaced).
struct PiezaAntigua {
  // sig is the index of the next piece in the ring, and slot -1 means unplaced. letra and numPieza
  // are only stored by versions whose layout has a place for them.
  std::string asig, grup, prof, elegido, aula, elegida;
  int sig, indicadores, slot, longitud, ncon, numPieza;
  char letra;
};

// A solution file of version v from the piece layouts of that version.
Bytes SolucionVersion(char v, const std::vector<PiezaAntigua>& piezas,
                      const std::string& comentario, int ultima = -2) {
  struct L {
    int elegido, aula, elegida, sig, ind, slot, lon, nalum, tipo, ncon, npieza, letra, tam;
  };
  // Offsets by version range, with -1 for a field the version lacks. From 'D' the link moves to
  // 46, after three extra 5-byte codes at 30, 35 and 40.
  const L l = v <= '8'   ? L{-1, 15, 20, 25, 27, 28, 29, 30, 32, -1, -1, -1, 33}
              : v == '9' ? L{-1, 15, 20, 25, 27, 28, 30, 31, 33, -1, -1, -1, 34}
              : v == 'A' ? L{15, 20, 25, 30, 32, 33, 35, 36, 38, -1, -1, -1, 39}
              : v <= 'C' ? L{15, 20, 25, 30, 33, 34, 36, 37, 39, 40, 42, -1, 48}
              : v == 'D' ? L{15, 20, 25, 46, 49, 50, 52, 53, 56, 58, 60, 65, 68}
                         : L{15, 20, 25, 46, 48, 50, 52, 54, 56, 58, 62, -1, 78};
  // The header stores the index of the last piece, not the count. By default 3 pieces give 2,
  // which the test expects as UltimaSesion. A wrong value here gives a header that lies about the
  // count.
  if (ultima == -2) ultima = static_cast<int>(piezas.size()) - 1;
  const std::string c = std::string("VASTEL-V") + v + ".10E " + std::to_string(ultima) + " ";
  Bytes b(c.begin(), c.end());
  for (const PiezaAntigua& p : piezas) {
    Registro r(static_cast<std::size_t>(l.tam));
    r.texto(0, p.asig, 5).texto(5, p.grup, 5).texto(10, p.prof, 5);
    if (l.elegido >= 0) r.texto(l.elegido, p.elegido, 5);
    r.texto(l.aula, p.aula, 5).texto(l.elegida, p.elegida, 5);
    if (v >= 'D') r.texto(30, "", 5).texto(35, "", 5).texto(40, "", 5);
    r.i16(l.sig, p.sig).u8(l.ind, uint8_t(p.indicadores));
    if (v <= '8') {
      // Up to '8' the slot and length are stored in whole hours in one byte each, with 255 meaning
      // unplaced. Slot 6 is written as 3 and is expected to read back as 6.
      r.u8(l.slot, p.slot < 0 ? 255 : uint8_t(p.slot / 2)).u8(l.lon, uint8_t(p.longitud / 2));
    } else {
      r.i16(l.slot, p.slot).u8(l.lon, uint8_t(p.longitud));
    }
    r.i16(l.nalum, 20).u8(l.tipo, 'N');
    if (l.ncon >= 0) r.i16(l.ncon, p.ncon);
    if (l.npieza >= 0) r.i16(l.npieza, p.numPieza);
    if (l.letra >= 0) r.u8(l.letra, uint8_t(p.letra));
    if (v >= 'E')
      r.i16(60, 0).i16(64, 2).i16(66, 4).i16(70, 1).i16(72, Ninguno).u8(74, 0).u8(75, 0).u8(76, 0);
    if (v == 'D') r.i16(62, 4).i16(66, 1);
    if (v >= 'B' && v <= 'C') r.i16(44, 4);
    b.insert(b.end(), r.b.begin(), r.b.end());
  }
  // A 1200-byte solution comment closes the file and is expected in ComentarioSolucion.
  const Registro com = Registro(1200).texto(0, comentario, 1200);
  b.insert(b.end(), com.b.begin(), com.b.end());
  return b;
}

// A companion file of free texts: (position, teacher, group, room, first line).
struct TextoAntiguo {
  int posicion;
  std::string profesor, grupo, aula, linea;
};
// numero overrides the stored count, so a header can claim more records than follow.
Bytes TextosVersion(char v, const std::vector<TextoAntiguo>& textos, int numero = -1) {
  const std::string c = std::string("VASTEL-V") + v + ".10E " +
                        std::to_string(numero < 0 ? int(textos.size()) : numero) + " ";
  Bytes b(c.begin(), c.end());
  for (const TextoAntiguo& t : textos) {
    // The position field takes 1 byte up to '8' and 2 bytes after that, so d is where the codes
    // start. In 'A' the position is a byte followed by an ignored byte.
    const int tam = v <= '8' ? 146 : v == 'A' ? 147 : 148;
    const int d = v <= '8' ? 1 : 2;
    Registro r(static_cast<std::size_t>(tam));
    if (v <= '8')
      r.u8(0, t.posicion < 0 ? 255 : uint8_t(t.posicion));
    else if (v == 'A')
      r.u8(0, t.posicion < 0 ? 255 : uint8_t(t.posicion))
          .u8(1, 1);  // the second byte does not count
    else
      r.i16(0, t.posicion);
    r.texto(d, t.profesor, 5).texto(d + 5, t.grupo, 5).texto(d + 10, t.aula, 5);
    // There are five 26-byte text lines, and only the first is filled.
    for (int k = 0; k < 5; ++k) r.texto(d + 15 + 26 * k, k == 0 ? t.linea : "", 26);
    b.insert(b.end(), r.b.begin(), r.b.end());
  }
  return b;
}

class SolucionAntiguaTest : public ArchivosAntiguosTest {
 protected:
  // The data set of version v read from CENTRO.DAT.
  void Datos(char v) {
    // The data name must be "CENTRO", because a solution file is only accepted when its name
    // matches the data file's.
    ASSERT_EQ(LeeImagen(EscuelaVersion(v)), 1);
    ASSERT_EQ(plat::fieldView(NombreDatos), "CENTRO");
  }
  // The companion file is found from this name (CENTRO.R01 gives CENTRO.T01), so it must be
  // written under the matching name before the call.
  int Lee(const Bytes& solucion, const char* nombre = "CENTRO.R01") {
    EscribeBytes(carpeta_.path() / nombre, solucion);
    return LeeSolucion(plat::pathTo1252(carpeta_.path() / nombre));
  }
  // Pieces 0 and 1 link to each other, forming one ring, and piece 2 links to itself. Connection
  // 1000 is out of range for the unplaced piece.
  static std::vector<PiezaAntigua> TresPiezas() {
    // Two pieces of one ring (the line of PEP, connection 12) at slots 6 and 8, and an
    // unplaced piece of the "*" line whose chosen teacher is ANA.
    return {{"MAT", "E1A", "PEP", "", "A1", "", 1, 1, 6, 2, 12, 0, 'F'},
            {"MAT", "E1A", "PEP", "", "A1", "", 0, 0, 8, 2, 12, 1, 'F'},
            {"MAT", "E1A", "*", "ANA", "", "", 2, 2, -1, 2, 1000, 0, 'N'}};
  }
};

TEST_F(SolucionAntiguaTest, EveryVersionReadsItsOwnPieces) {
  // Solution files are read from version '4', and the refusal test below shows that '3' is
  // refused.
  for (char v : std::string("489ABCDEG")) {
    SCOPED_TRACE(std::string("version ") + v);
    Datos(v);
    EscribeBytes(carpeta_.path() / "CENTRO.T01",
                 TextosVersion(v, {{5, "PEP", "E1A", "", "Hola \xA4"}, {-1, "", "", "", "libre"}}));
    mensajes_.clear();
    ASSERT_EQ(Lee(SolucionVersion(v, TresPiezas(), "Sol \xA4")), 1)
        << (mensajes_.shown().empty() ? "" : mensajes_.shown()[0].text);
    EXPECT_TRUE(SolucionEnMemoria);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_TRUE(ClavesPendientes);
    EXPECT_EQ(UltimaSesion, 2);
    const TSesion& a = Sesiones[0];
    EXPECT_EQ(a.Linea, 0);
    EXPECT_EQ(a.NomAsig, 0);
    EXPECT_EQ(a.Grupo, 0);
    EXPECT_EQ(a.Profesor, 0);
    EXPECT_EQ(a.Aula, 0);
    EXPECT_EQ(a.AulaElegida, Ninguno);
    EXPECT_EQ(a.GrupoReasignado, Ninguno);
    EXPECT_EQ(a.Siguiente, 1);
    EXPECT_EQ(a.Indicadores, 1);
    EXPECT_EQ(a.Posicion, 6);
    EXPECT_EQ(a.Longitud, 2);
    EXPECT_EQ(a.NALUM, 20);
    EXPECT_EQ(a.TIPO, 'N');
    // As with data lines, 'D' is expected to hold the connection number in NCONFLEX.
    EXPECT_EQ(a.NCON, v == 'D' ? Ninguno : 12);
    EXPECT_EQ(a.NCONFLEX, v == 'D' ? 12 : Ninguno);
    EXPECT_EQ(Sesiones[1].NumPieza, v >= 'B' ? 1 : 0);
    EXPECT_EQ(Sesiones[1].Posicion, 8);
    const TSesion& c = Sesiones[2];
    EXPECT_EQ(c.Linea, 1);
    EXPECT_EQ(c.Profesor, Indeterminado);
    // Versions before 'A' have no chosen-teacher field, so ANA (teacher 1) is only expected from
    // 'A'.
    EXPECT_EQ(c.ProfesorElegido, v >= 'A' ? 1 : Ninguno);
    EXPECT_EQ(c.ProfesorGuardado, c.ProfesorElegido);
    EXPECT_EQ(c.Posicion, -1);
    EXPECT_EQ(c.NCON, Ninguno);
    EXPECT_EQ(c.Indicadores, 2);
    // Each piece has length 2. The piece at slot 6 occupies cells 6 and 7, and the one at slot 8
    // occupies cells 8 and 9, in the group, teacher and room alike.
    EXPECT_EQ(Grupos[0].Ocupacion[6], 0);
    EXPECT_EQ(Grupos[0].Ocupacion[8], 1);
    EXPECT_EQ(Profesores[0].Ocupacion[9], 1);
    EXPECT_EQ(Aulas[0].Ocupacion[7], 0);
    // Texts are converted from the OEM form only before 'B', the same as in the data files.
    EXPECT_EQ(plat::fieldView(ComentarioSolucion), v < 'B' ? "Sol \xF1" : "Sol \xA4");
    EXPECT_EQ(NumTextosLibres, 2);
    EXPECT_EQ(TextosLibres[0].Posicion, 5);
    EXPECT_EQ(TextosLibres[0].Profesor, 0);
    EXPECT_EQ(TextosLibres[0].Grupo, 0);
    // An empty room code is expected to resolve to Ninguno, not to room 0.
    EXPECT_EQ(TextosLibres[0].Aula, Ninguno);
    EXPECT_EQ(plat::fieldView(TextosLibres[0].Lineas[0]), v < 'B' ? "Hola \xF1" : "Hola \xA4");
    EXPECT_EQ(TextosLibres[1].Posicion, -1);
    EXPECT_EQ(LetraVersionDatos(), v);
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

TEST_F(SolucionAntiguaTest, NamesOfTheSolutionAndItsCompanion) {
  Datos('E');
  mensajes_.clear();
  // The name must match the data name. The extension must start with 'R', in either case, and any
  // two characters may follow.
  EXPECT_EQ(CompruebaRutaSolucion(plat::pathTo1252(carpeta_.path() / "OTRO.R01")), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text,
            "El nombre del fichero 'soluci\xF3n', debe ser el mismo que el del fichero 'datos'.");
  EXPECT_EQ(CompruebaRutaSolucion("/x/centro.S01"), 0);
  EXPECT_EQ(mensajes_.shown().back().text, "La primera letra de la extensi\xF3n debe ser 'R'");
  EXPECT_EQ(mensajes_.shown().back().icon, plat::MsgIcon::Stop);
  mensajes_.clear();
  EXPECT_EQ(CompruebaRutaSolucion("/x/centro.r07"), 1);
  EXPECT_TRUE(mensajes_.shown().empty());
  // The companion path keeps the name and turns extension R into T, and the second case shows S
  // turning into L.
  EXPECT_EQ(RutaTextosSolucion("/x/CENTRO.R01"), "/x/CENTRO.T01");
  EXPECT_EQ(RutaTextosSolucion("/x/CENTRO.S01"), "/x/CENTRO.L01");
  EXPECT_EQ(FiltroSolucionAntigua(),
            "Archivos de soluciones de Vastel (CENTRO.R?"
            "?)|CENTRO.R?"
            "?");
}

// Slots, lengths and connection numbers that cannot stand, clashing rings, a broken link.
TEST_F(SolucionAntiguaTest, PiecesThatCannotStandAreUnplaced) {
  // Version 'C' has two cells per hour, so the week has 5 × 6 × 2 = 60 cells and slot 60 is the
  // first one past it.
  Datos('C');
  std::vector<PiezaAntigua> p = {
      {"MAT", "E1A", "PEP", "", "A1", "", 0, 0, 60, 2, 1000, 0, 'N'},  // slot past the week
      {"MAT", "E1A", "PEP", "", "A1", "", 1, 0, 10, 5, 0, 0, 'N'},     // length 5
      {"MAT", "E1A", "PEP", "", "A1", "", 900, 0, 12, 2, 12, 0, 'N'},  // link past the pieces
      {"MAT", "E1A", "PEP", "", "A1", "", 3, 0, 12, 2, 12, 0, 'N'},    // the group cell taken
      {"MAT", "E1A", "PEP", "", "", "", 4, 0, 20, 2, 12, 11, 'N'},     // its block before the week
  };
  ASSERT_EQ(Lee(SolucionVersion('C', p, "")), 1);
  EXPECT_EQ(Sesiones[0].Posicion, -1);
  EXPECT_EQ(Sesiones[0].NCON, Ninguno);
  EXPECT_EQ(Sesiones[1].Posicion, -1);
  EXPECT_EQ(Sesiones[1].NCON, Ninguno);
  // Link 900 points past the five pieces, and the piece is expected to link to itself and stay
  // placed at 12. Piece 3 asks for the same group cell and is expected to be unplaced.
  EXPECT_EQ(Sesiones[2].Siguiente, 2);
  EXPECT_EQ(Sesiones[2].Posicion, 12);
  EXPECT_EQ(Sesiones[3].Posicion, -1);
  EXPECT_EQ(Sesiones[4].Posicion, -1);
  EXPECT_EQ(Grupos[0].Ocupacion[12], 2);
  // No CENTRO.T01 exists, so the solution loads with no free texts, and the first text slot keeps
  // its unplaced -1.
  EXPECT_EQ(NumTextosLibres, 0);  // no companion
  EXPECT_EQ(TextosLibres[0].Posicion, -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A damaged solution or companion changes nothing: the data stay, with no solution.
TEST_F(SolucionAntiguaTest, DamagedFilesAreRefusedBeforeAnythingChanges) {
  // A valid 'E' solution, used both as the partner of bad companions and as the source of
  // truncated prefixes.
  const Bytes bueno = SolucionVersion('E', TresPiezas(), "x");
  const struct {
    const char* caso;
    Bytes solucion, textos;
    std::string mensaje;
  } casos[] = {
      {"a letter below 4", SolucionVersion('3', TresPiezas(), ""), {}, "Archivo incompatible."},
      {"20,001 pieces",
       SolucionVersion('E', {}, "", 20000),
       {},
       "Este archivo no cabe en la memoria."},
      {"below -1 pieces",
       SolucionVersion('E', {}, "", -2000),
       {},
       "Este archivo no cabe en la memoria."},
      {"a piece short", SolucionVersion('E', TresPiezas(), "", 3), {}, "Archivo incompatible."},
      {"a short companion", bueno, TextosVersion('E', {{1, "", "", "", ""}}, 2),
       "Archivo incompatible."},
      {"a companion of version 3", bueno, TextosVersion('3', {}), "Archivo incompatible."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Datos('E');
    // Removing the companion file keeps each case from seeing the previous one's file.
    fs::remove(carpeta_.path() / "CENTRO.T01");
    if (!c.textos.empty()) EscribeBytes(carpeta_.path() / "CENTRO.T01", c.textos);
    mensajes_.clear();
    EXPECT_EQ(Lee(c.solucion), 0);
    ASSERT_FALSE(mensajes_.shown().empty());
    EXPECT_EQ(mensajes_.shown().back().text, c.mensaje);
    // The data set survives the refusal. Session 0 having no line shows that no piece reached the
    // model.
    EXPECT_TRUE(DatosCargados);
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_EQ(NumLineasAsig, 2);
    EXPECT_EQ(Sesiones[0].Linea, Ninguno);
    EXPECT_EQ(LetraVersionDatos(), 'E');
  }
  fs::remove(carpeta_.path() / "CENTRO.T01");
  // Prefixes taken every 7 bytes are all refused, and the group cell that the first piece would
  // fill stays free.
  for (std::size_t n = 0; n < bueno.size(); n += 7) {
    Datos('E');
    mensajes_.clear();
    EXPECT_EQ(Lee(Bytes(bueno.begin(), bueno.begin() + n)), 0) << n;
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_EQ(Grupos[0].Ocupacion[6], -1);
  }
  mensajes_.clear();
  // A missing file gets its own message rather than the incompatibility one.
  EXPECT_EQ(LeeSolucion(plat::pathTo1252(carpeta_.path() / "NOHAY.R01")), 0);
  EXPECT_EQ(mensajes_.shown().back().text, "Imposible abrir archivo.");
}

}  // namespace
