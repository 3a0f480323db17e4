/*
 * Tests the message layer, which reads texts from the language file that the global IniIdioma
 * points at. TextoMensaje and TextoMensajeSeccion look a key up, fall back to the caller's
 * default, return the chosen text and copy it into a buffer with the escaped breaks converted.
 * They also note the keys the file lacks, and they refuse a translation whose printf conversions
 * differ from the default's, which MismasConversiones decides. FormateaMensaje and
 * MemoriaInsuficiente then format and show the result. IniIdioma, TituloAtencion and the message
 * buffers are globals, so the fixture resets them after every test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

// A language file opened as the main window opens it, and closed after the test.
class MensajesTest : public ::testing::Test {
 protected:
  // Writes the text as ESPANOL.IDI and points IniIdioma at the opened file; archivo_ owns it, and
  // TearDown clears IniIdioma before the member is destroyed, so the global never points at a
  // freed object.
  void Abre(const std::string& contenido) {
    const auto ruta = carpeta_.write("ESPANOL.IDI", contenido);
    archivo_ = std::make_unique<plat::ProfileFile>(ruta);
    IniIdioma = archivo_.get();
  }
  void TearDown() override {
    IniIdioma = nullptr;
    // CargaTitulosMensajes replaces this caption in the memory test; restoring it keeps later
    // tests on the built-in title.
    plat::setField(TituloAtencion, "Atenci\xF3n");
  }

  TempProgramFolder carpeta_;
  std::unique_ptr<plat::ProfileFile> archivo_;
};

// Every key looked up that the open file lacks is noted once, whatever its section; a key
// that is there, even empty, is not; without a file nothing is.
TEST_F(MensajesTest, SeAnotanLasClavesQueElArchivoNoTiene) {
  // The set of missing keys is global and grows across tests, so it is emptied before counting.
  OlvidaClavesAusentes();
  char buf[TamBufMensaje];
  // No file is open yet, so a lookup finds nothing to compare against and notes nothing.
  TextoMensaje("SFalta", "uno", buf, sizeof buf);
  EXPECT_TRUE(ClavesAusentes().empty());
  Abre("[Otros]\r\nSHay=dos\r\nSVacia=\r\n[Datos]\r\nLHay=tres\r\n");
  // Each lookup runs twice; a set keeps a key noted twice as a single entry.
  for (int vez = 0; vez < 2; ++vez) {
    TextoMensaje("SHay", "dos", buf, sizeof buf);
    TextoMensaje("SVacia", "cuatro", buf, sizeof buf);
    TextoMensaje("SFalta", "uno", buf, sizeof buf);
    TextoMensajeSeccion("Datos", "LHay", "tres", buf, sizeof buf);
    // SHay exists only under Otros, so asking for it under Datos notes the pair ("Datos", "SHay").
    TextoMensajeSeccion("Datos", "SHay", "dos", buf, sizeof buf);
  }
  const std::set<std::pair<std::string, std::string>> esperadas{{"Otros", "SFalta"},
                                                                {"Datos", "SHay"}};
  EXPECT_EQ(ClavesAusentes(), esperadas);
  OlvidaClavesAusentes();
  EXPECT_TRUE(ClavesAusentes().empty());
}

// With IniIdioma null the default is returned as it is, and the buffer keeps its earlier contents.
TEST_F(MensajesTest, SinArchivoDeIdiomaDevuelveElDefectoYNoTocaElBuffer) {
  std::strcpy(BufMensaje, "anterior");
  EXPECT_EQ(TextoMensaje("SAtencion", "Atenci\xF3n", BufMensaje, TamBufMensaje), "Atenci\xF3n");
  EXPECT_STREQ(BufMensaje, "anterior");
}

TEST_F(MensajesTest, TomaElTextoDelArchivoYConvierteLosSaltos) {
  Abre(
      "[Otros]\r\nSDos=uno\\ndos\r\nSVacia=\r\nSMayus=uno\\Ndos\r\n[TFormGenerar]\r\nSDos="
      "otro\r\n");

  // The returned text keeps the escape; only the buffer gets the break, as a space and a newline:
  // "uno\\ndos" becomes "uno \ndos".
  EXPECT_EQ(TextoMensaje("SDos", "defecto", BufMensaje, TamBufMensaje), "uno\\ndos");
  EXPECT_STREQ(BufMensaje, "uno \ndos");

  // A key that is present but empty counts as absent, so the default is used.
  EXPECT_EQ(TextoMensaje("SVacia", "por defecto", BufMensaje, TamBufMensaje), "por defecto");
  EXPECT_STREQ(BufMensaje, "por defecto");
  EXPECT_EQ(TextoMensaje("SFalta", "a\\nb", BufMensaje, TamBufMensaje), "a\\nb");
  EXPECT_STREQ(BufMensaje, "a \nb");

  // An empty key skips the file and goes straight to the default.
  EXPECT_EQ(TextoMensaje("", "sin clave", BufMensaje, TamBufMensaje), "sin clave");
  EXPECT_STREQ(BufMensaje, "sin clave");

  // Only a lowercase n after the backslash is converted.
  TextoMensaje("SMayus", "x", BufMensaje, TamBufMensaje);
  EXPECT_STREQ(BufMensaje, "uno\\Ndos");

  EXPECT_EQ(TextoMensajeSeccion("TFormGenerar", "SDos", "d", BufMensaje2, TamBufMensaje), "otro");
  EXPECT_STREQ(BufMensaje2, "otro");
  // A section the file lacks falls back to the default, just as a missing key does.
  EXPECT_EQ(TextoMensajeSeccion("NoHay", "SDos", "d", BufMensaje2, TamBufMensaje), "d");
}

TEST_F(MensajesTest, CortaAlTamanoDelBuffer) {
  Abre("[Otros]\r\n");
  const std::string largo(600, 'a');
  std::memset(BufMensaje, 'z', sizeof BufMensaje);
  // The return value is the whole 600-character default; only the copy is cut, to 499 characters
  // and a terminator.
  EXPECT_EQ(TextoMensaje("SLargo", largo, BufMensaje, TamBufMensaje), largo);
  EXPECT_EQ(std::strlen(BufMensaje), 499u);
  EXPECT_EQ(BufMensaje[499], 0);

  // A break pair cut in two at the end stays as it is.
  char corto[5];
  // Five bytes hold four characters, so the escape loses its n and the backslash stays
  // unconverted.
  TextoMensaje("SLargo", "abc\\n", corto, sizeof corto);
  EXPECT_STREQ(corto, "abc\\");
}

// Each case pairs a default with a translation; they agree when their conversions match in number,
// order and type. Flags and widths are ignored, %d and %i count as one type, %% is skipped, and a
// length modifier, %*, %n or a stray % makes the pair disagree.
TEST(MismasConversiones, ComparaLosArgumentosQueLeen) {
  struct Caso {
    const char* a;
    const char* b;
    bool iguales;
  };
  const Caso casos[] = {
      {"L\xEDnea n\xBA %d", "Line no. %d", true},
      {"%d de %s", "%5d of %-20s", true},
      {"%d", "%i", true},
      {"%ld", "%d", false},
      {"%d", "%s", false},
      {"%d %d", "%d", false},
      {"%s %d", "%d %s", false},
      {"100%%", "cien", true},
      {"sin formato", "100%", false},
      {"%d", "%*d", false},
      {"%.2f", "%g", true},
      {"%d", "%n", false},
      {"%d", "%", false},
      // Widths and precisions past the message buffer agree with nothing.
      {"%500s %s", "%s %s", true},
      {"%2147483000s %s", "%s %s", false},
      {"%s %s", "%501s %s", false},
      {"%.99999999999999999999d", "%d", false},
      {"%-0000000000000000000000007d", "%d", true},
      {"%2147483000s", "%2147483000s", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(MismasConversiones(c.a, c.b), c.iguales) << c.a << " / " << c.b;
}

// SMala turns one %d into two %s, so it is refused: both the return value and the buffer hold the
// default.
TEST_F(MensajesTest, UnFormatoTraducidoConOtrasConversionesNoSeUsa) {
  Abre("[Otros]\r\nSMala=Line %s of %s\r\nSBuena=Line no. %5d\r\n");
  const char* defecto = "L\xEDnea n\xBA %d";
  EXPECT_EQ(TextoMensaje("SMala", defecto, BufMensaje, TamBufMensaje), defecto);
  EXPECT_STREQ(BufMensaje, defecto);
  EXPECT_EQ(TextoMensaje("SBuena", defecto, BufMensaje, TamBufMensaje), "Line no. %5d");
  // The accepted translation keeps its width: 7 is written as four spaces and a 7.
  FormateaMensaje(BufMensaje2, TamBufMensaje, BufMensaje, 7);
  EXPECT_STREQ(BufMensaje2, "Line no.     7");
}

TEST(FormateaMensaje, NuncaPasaDelBuffer) {
  char buf[8];
  // The output stops at 7 characters and a terminator, and 7 is returned, not the 12 that the full
  // text needs.
  EXPECT_EQ(FormateaMensaje(buf, sizeof buf, "%s-%d", "abcdef", 12345), 7);
  EXPECT_STREQ(buf, "abcdef-");
  EXPECT_EQ(FormateaMensaje(buf, sizeof buf, "%d", 42), 2);
  EXPECT_STREQ(buf, "42");
}

// A desktop in Spanish writes a decimal comma through the C library; a message's hours
// keep the point whatever the locale ("No cabe la sesión de 1.5 horas").
TEST(FormateaMensaje, LasCifrasNoSiguenAlIdioma) {
  // The current locale is saved so the process gets it back afterwards.
  const std::string antes = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "es_ES.UTF-8 is not installed";
  char buf[32];
  FormateaMensaje(buf, sizeof buf, "%1.1f horas, %d", 3 * 0.5, 1234);
  // The locale is restored before the check, so a failing expectation still leaves it as it was.
  std::setlocale(LC_ALL, antes.c_str());
  EXPECT_STREQ(buf, "1.5 horas, 1234");
}

TEST_F(MensajesTest, MemoriaInsuficienteAvisaConElLugar) {
  // mensajes collects each message box shown while it is alive, so the test can read the text,
  // caption, icon and buttons.
  ScriptedMessages mensajes;
  // The earlier buffer contents do not show up in the alert, so MemoriaInsuficiente builds its
  // text afresh.
  std::strcpy(BufMensaje, "un mensaje anterior");
  MemoriaInsuficiente("EN NUMERAR 5");
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text, "MEMORIA INSUFICIENTE EN NUMERAR 5");
  EXPECT_EQ(mensajes.shown()[0].caption, "Atenci\xF3n");
  EXPECT_EQ(mensajes.shown()[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(mensajes.shown()[0].buttons, plat::MsgButtons::Ok);

  // The quotes keep the trailing space of the value, so the place follows it after one blank.
  Abre("[Otros]\r\nSMemoriaInsuf=\"OUT OF MEMORY \"\r\nSAtencion=Warning\r\n");
  // The caption is read once by CargaTitulosMensajes, not at each alert, so it must be reloaded
  // after the file opens.
  CargaTitulosMensajes();
  MemoriaInsuficiente("EN APILA");
  ASSERT_EQ(mensajes.shown().size(), 2u);
  EXPECT_EQ(mensajes.shown()[1].text, "OUT OF MEMORY EN APILA");
  EXPECT_EQ(mensajes.shown()[1].caption, "Warning");

  // A 600-character place is cut with the rest of the text to the 499 characters the buffer holds.
  MemoriaInsuficiente(std::string(600, 'x'));
  EXPECT_EQ(mensajes.shown()[2].text.size(), 499u);
}

}  // namespace
