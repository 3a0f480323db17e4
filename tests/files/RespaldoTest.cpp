/*
 * Tests the timed backup clock: a TRelojRespaldo reads the fixture's fake time from ahora_, so
 * each test moves time by setting ahora_ and calls Comprueba to see whether a backup of
 * ImagenDatos() was written. SetUp reserves a one-teacher model, points RutaDatos at
 * datos/DATOS.DAT, names the backup RESPALDO and sets a one-minute interval with data loaded.
 * TearDown frees the model and puts the shared globals back, so the next test starts from the same
 * state. ScriptedMessages captures every message box, so tests can count failures and answer
 * questions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/Respaldo.h"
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

// Fake time, in seconds, at which the fixture's clock is built; every test states its times as
// offsets from it.
constexpr int64_t kInicio = 1'000'000;

class RespaldoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model must be reserved before Profesores and the sessions are touched; a failed ASSERT
    // stops SetUp there.
    ASSERT_EQ(ReservaModelo(), 1);
    IniciaModelo();
    IniciaSesiones(1);
    NumProfesores = 1;
    Profesores[0].id = 0;
    plat::setField(Profesores[0].ABREV, "AAA");
    fs::create_directories(tmp_.path() / "datos");
    // The current data file lives in a datos subfolder, away from the backup, so a test can tell
    // the two apart.
    plat::setField(RutaDatos, plat::pathTo1252(tmp_.path() / "datos" / "DATOS.DAT"));
    plat::setField(NombreDatos, "DATOS");
    plat::setField(NombreRespaldo, "RESPALDO");
    // Read as minutes by the tests: with 1.0 the first copy is due only once more than 60 seconds
    // have passed, at kInicio + 61.
    IntervaloRespaldo = 1.0;
    DatosCargados = true;
    DatosModificados = SolucionModificada = false;
  }
  void TearDown() override {
    LiberaModelo();
    DatosCargados = DatosModificados = SolucionModificada = false;
    plat::setField(NombreRespaldo, "RESPALDO");
    IntervaloRespaldo = 10.0;
    plat::setField(RutaDatos, "");
  }

  // The expected backup file: NombreRespaldo plus .DAT in the temp folder, which is the current
  // folder during these tests.
  fs::path Respaldo() const { return tmp_.path() / "RESPALDO.DAT"; }

  TempProgramFolder tmp_;
  ScriptedMessages messages_;
  int64_t ahora_ = kInicio;
  // Declared after ahora_, so ahora_ already holds kInicio when the clock is built; that time
  // becomes its start and its first UltimaCopia.
  TRelojRespaldo reloj_{[this] { return ahora_; }};
};

TEST_F(RespaldoTest, LaPrimeraCopiaLlegaPasadoElIntervaloDesdeQueNaceElReloj) {
  ahora_ = kInicio + 60;  // not more than one minute
  EXPECT_FALSE(reloj_.Comprueba());
  EXPECT_FALSE(fs::exists(Respaldo()));

  // 61 seconds is strictly more than the 60-second interval, so the copy is written now.
  ahora_ = kInicio + 61;
  EXPECT_TRUE(reloj_.Comprueba());
  std::vector<uint8_t> escrito;
  ASSERT_TRUE(plat::readWholeFile(Respaldo(), escrito));
  EXPECT_EQ(escrito, ImagenDatos());
  EXPECT_EQ(reloj_.UltimaCopia(), kInicio + 61);
  EXPECT_TRUE(messages_.shown().empty());

  // The next one more than an interval after this one.
  ahora_ = kInicio + 121;
  EXPECT_FALSE(reloj_.Comprueba());
  ahora_ = kInicio + 122;
  EXPECT_TRUE(reloj_.Comprueba());
}

// A backup is not a save: for all four combinations of the modified flags, the flags and RutaDatos
// come out unchanged. Each pass adds 61 seconds, so each copy is due, and removes the file so the
// next pass sees a fresh one.
TEST_F(RespaldoTest, LaCopiaDejaLosIndicadoresComoEstaban) {
  const struct {
    bool datos, solucion;
  } casos[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : casos) {
    DatosModificados = c.datos;
    SolucionModificada = c.solucion;
    ahora_ += 61;
    ASSERT_TRUE(reloj_.Comprueba());
    EXPECT_TRUE(fs::exists(Respaldo()));
    EXPECT_EQ(DatosModificados, c.datos);
    EXPECT_EQ(SolucionModificada, c.solucion);
    // The current data file stays the current one.
    EXPECT_EQ(plat::pathFrom1252(plat::fieldView(RutaDatos)), tmp_.path() / "datos" / "DATOS.DAT");
    fs::remove(Respaldo());
  }
}

// Three hundred one-second ticks with no data loaded write nothing, and UltimaCopia stays at
// kInicio, so skipped checks never move the base time.
TEST_F(RespaldoTest, SinDatosCargadosNoHayCopia) {
  DatosCargados = false;
  for (int s = 1; s <= 300; ++s) {
    ahora_ = kInicio + s;
    EXPECT_FALSE(reloj_.Comprueba());
  }
  EXPECT_FALSE(fs::exists(Respaldo()));
  EXPECT_EQ(reloj_.UltimaCopia(), kInicio);
}

// Comprueba acts at most once per fake second: the check at kInicio + 61 uses up that second even
// though it copied nothing, so loading data within the same second changes nothing until the next
// one.
TEST_F(RespaldoTest, SeCompruebaUnaVezPorSegundo) {
  DatosCargados = false;
  ahora_ = kInicio + 61;
  EXPECT_FALSE(reloj_.Comprueba());
  DatosCargados = true;
  EXPECT_FALSE(reloj_.Comprueba());  // same second: already checked
  EXPECT_EQ(reloj_.UltimoSegundo(), kInicio + 61);
  ahora_ = kInicio + 62;
  EXPECT_TRUE(reloj_.Comprueba());
}

// A live TOrdenEnCurso blocks the copy; once it is destroyed at the end of the block, the overdue
// copy is taken on the next check.
TEST_F(RespaldoTest, NuncaDuranteOtraOrden) {
  ahora_ = kInicio + 500;
  {
    TOrdenEnCurso orden;
    EXPECT_TRUE(HayOrdenEnCurso());
    EXPECT_FALSE(reloj_.Comprueba());
    EXPECT_FALSE(fs::exists(Respaldo()));
  }
  EXPECT_FALSE(HayOrdenEnCurso());
  EXPECT_TRUE(reloj_.Comprueba());
  EXPECT_TRUE(fs::exists(Respaldo()));
}

// A folder at the backup path makes the open fail. Comprueba still returns true, shows one message
// and records the attempt as the last copy, so the retry waits a full interval: nothing at 62, a
// second message at 122.
TEST_F(RespaldoTest, UnaCopiaFallidaAvisaYSeReintentaUnIntervaloDespues) {
  fs::create_directories(Respaldo());  // a folder where the file should go
  ahora_ = kInicio + 61;
  EXPECT_TRUE(reloj_.Comprueba());
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, "Imposible abrir archivo.");
  EXPECT_EQ(reloj_.UltimaCopia(), kInicio + 61);

  ahora_ = kInicio + 62;
  EXPECT_FALSE(reloj_.Comprueba());
  EXPECT_EQ(messages_.shown().size(), 1u);
  ahora_ = kInicio + 122;
  EXPECT_TRUE(reloj_.Comprueba());
  EXPECT_EQ(messages_.shown().size(), 2u);
}

// The backup path is worked out at write time against the current folder, not when the clock was
// built.
TEST_F(RespaldoTest, LaCopiaVaALaCarpetaActualDelMomento) {
  const fs::path otra = tmp_.path() / "otra";
  fs::create_directories(otra);
  fs::current_path(otra);
  ahora_ = kInicio + 61;
  EXPECT_TRUE(reloj_.Comprueba());
  EXPECT_TRUE(fs::exists(otra / "RESPALDO.DAT"));
  EXPECT_FALSE(fs::exists(Respaldo()));
  // Restores the current folder the other tests expect.
  fs::current_path(tmp_.path());
}

// Plain names get .DAT; a name matching an existing file in another case writes over that file's
// spelling; an empty name, "..", or a name with a separator falls back to RESPALDO.DAT.
TEST_F(RespaldoTest, NombreDeLaCopia) {
  const struct {
    const char* nombre;
    const char* existente;  // a file already in the folder, or null
    const char* archivo;    // the file written
  } casos[] = {
      {"COPIA", nullptr, "COPIA.DAT"},
      {"copia", "COPIA.dat", "COPIA.dat"},  // the existing spelling is written over
      {"", nullptr, "RESPALDO.DAT"},
      {"..", nullptr, "RESPALDO.DAT"},
      {"sub/copia", nullptr, "RESPALDO.DAT"},
      {"..\\copia", nullptr, "RESPALDO.DAT"},
  };
  for (const auto& c : casos) {
    // Each case starts with no .DAT or .dat file in the folder, so the existing-spelling case sees
    // only its own file.
    for (const auto& e : fs::directory_iterator(tmp_.path()))
      if (e.path().extension() == ".DAT" || e.path().extension() == ".dat") fs::remove(e.path());
    if (c.existente) tmp_.write(c.existente, "viejo");
    plat::setField(NombreRespaldo, c.nombre);
    EXPECT_EQ(RutaRespaldo(), tmp_.path() / c.archivo) << c.nombre;
    ASSERT_EQ(CopiaRespaldo(), 1) << c.nombre;
    std::vector<uint8_t> escrito;
    ASSERT_TRUE(plat::readWholeFile(tmp_.path() / c.archivo, escrito)) << c.nombre;
    EXPECT_EQ(escrito, ImagenDatos()) << c.nombre;
  }
  // Neither name with a separator escaped into the parent folder.
  EXPECT_FALSE(fs::exists(tmp_.path().parent_path() / "copia.DAT"));
}

// No interval makes the clock fire every second: NaN first fires at 601 seconds, zero and negative
// values at 61, and 2.5 at 151, which is 2.5 times 60 plus one.
TEST_F(RespaldoTest, UnIntervaloFueraDeRangoNoDisparaCadaSegundo) {
  const struct {
    double intervalo;
    int64_t primera;  // seconds after the start of the first backup
  } casos[] = {{std::numeric_limits<double>::quiet_NaN(), 601}, {0.0, 61}, {-5.0, 61}, {2.5, 151}};
  for (const auto& c : casos) {
    IntervaloRespaldo = c.intervalo;
    ahora_ = kInicio;
    // A fresh clock per case, started at kInicio, so every first copy is measured from the same
    // start.
    TRelojRespaldo reloj([this] { return ahora_; });
    ahora_ = kInicio + c.primera - 1;
    EXPECT_FALSE(reloj.Comprueba()) << c.intervalo;
    ahora_ = kInicio + c.primera;
    EXPECT_TRUE(reloj.Comprueba()) << c.intervalo;
  }
}

// The name "anonimo" asks a Yes/No question before writing; answering No writes no file, yet
// Comprueba still returns true.
TEST_F(RespaldoTest, ElNombreAnonimoPreguntaAntesDeCadaCopia) {
  plat::setField(NombreRespaldo, "anonimo");
  messages_.answer(plat::MsgAnswer::No);
  ahora_ = kInicio + 61;
  EXPECT_TRUE(reloj_.Comprueba());
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].buttons, plat::MsgButtons::YesNo);
  EXPECT_FALSE(fs::exists(tmp_.path() / "anonimo.DAT"));
}

// A clock checked again from inside the writer's question (a message box runs its own
// loop) starts no second backup, however late it is.
struct RelojDentroDeLaPregunta : plat::MessageService {
  // Initialized before the constructor body runs, so it captures the fixture's service before this
  // one replaces it; the destructor puts it back.
  plat::MessageService* previo = &plat::messageService();
  std::function<void()> alPreguntar;
  RelojDentroDeLaPregunta() { plat::setMessageService(this); }
  ~RelojDentroDeLaPregunta() override { plat::setMessageService(previo); }
  plat::MsgAnswer show(std::string_view, std::string_view, plat::MsgIcon,
                       plat::MsgButtons) override {
    // Runs the test's hook while the question is open, then always answers No.
    alPreguntar();
    return plat::MsgAnswer::No;
  }
};

// The hook jumps 10000 seconds and checks again from inside the question; that nested check must
// return false, the question is asked once, and afterwards no order is left in progress.
TEST_F(RespaldoTest, LaPreguntaDeLaCopiaNoEmpiezaOtra) {
  plat::setField(NombreRespaldo, "anonimo");
  int preguntas = 0;
  bool otra = true;
  RelojDentroDeLaPregunta mensajes;
  mensajes.alPreguntar = [&] {
    ++preguntas;
    ahora_ += 10'000;
    otra = reloj_.Comprueba();
  };
  ahora_ = kInicio + 61;
  EXPECT_TRUE(reloj_.Comprueba());
  EXPECT_EQ(preguntas, 1);
  EXPECT_FALSE(otra);
  EXPECT_FALSE(HayOrdenEnCurso());
}

}  // namespace
