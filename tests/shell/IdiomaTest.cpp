/*
 * Tests the language and window helpers. The tests cover how a window name maps to its section of
 * the language file, how translations and messages are read from that file and cut to the caller's
 * buffer, how the panel layout is computed for each button, and how the main title is built from
 * the data path. The language-file tests write the file into a temporary program folder. Their
 * TearDown closes it and restores the language name, because both are global state that later
 * tests read.
 */
#include <gtest/gtest.h>

#include "files/Config.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "shell/ComandosArchivo.h"
#include "shell/Idioma.h"
#include "shell/Paneles.h"
#include "support/TempProgramFolder.h"

namespace {

TEST(SeccionVentanaTest, NombresDeLasVentanas) {
  // Trailing _digit groups are dropped and a leading Form or Marco is removed, while some names
  // get sections of their own, such as MainForm giving Menu and FormSoluc giving Soluciones.
  const std::pair<const char*, const char*> casos[] = {
      {"FormPref_1", "Pref"},       {"FormPref", "Pref"},
      {"MarcoSoluc", "Soluciones"}, {"MarcoDatos", "Datos"},
      {"MainForm", "Menu"},         {"FormParaGen", "ParaGen"},
      {"MarcoPlanti", "Planti"},    {"FormAsistenteEntrarDatos", "AsistenteEntrarDatos"},
      {"Otra_2_3", "Otra"},         {"FormSoluc", "Soluciones"},
  };
  for (const auto& [nombre, seccion] : casos) EXPECT_EQ(SeccionVentana(nombre), seccion) << nombre;
  // A 64-character name loses Form and is cut to 50 characters.
  EXPECT_EQ(SeccionVentana("Form" + std::string(60, 'x')).size(), 50u);
}

class ArchivoIdiomaTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CierraIniIdioma();
    plat::setField(NombreIdioma, "Castellano");
  }
  testing_support::TempProgramFolder carpeta;
};

TEST_F(ArchivoIdiomaTest, ClaveAusenteVaciaYBarraN) {
  carpeta.write("Castellano.IDI",
                "[Menu]\r\nMSalir=Quit\r\nBVacio=\r\nLDos=uno\\ndos\r\n[Otros]\r\n");
  // RutaIdioma builds the file name from the current language name and the given extension.
  const plat::ProfileFile ini(RutaIdioma("IDI"));
  EXPECT_EQ(TraduccionDe(ini, "Menu", "MSalir"), "Quit");
  EXPECT_EQ(TraduccionDe(ini, "Menu", "BVacio"), "");
  EXPECT_EQ(TraduccionDe(ini, "Menu", "LDos"), "uno\\ndos");  // kept as written
  // A missing key or section gives nullopt, unlike an empty value, which gives an empty string.
  EXPECT_EQ(TraduccionDe(ini, "Menu", "Falta"), std::nullopt);
  EXPECT_EQ(TraduccionDe(ini, "Datos", "MSalir"), std::nullopt);
}

TEST_F(ArchivoIdiomaTest, NombreSinDistinguirMayusculas) {
  carpeta.write("Castellano.IDI", "[Otros]\r\nSPrueba=hola\r\n");
  // The lower-case language name still finds the file written as Castellano.IDI.
  plat::setField(NombreIdioma, "castellano");
  EXPECT_EQ(RutaIdioma("IDI").filename(), "Castellano.IDI");
  AbreIniIdioma();
  char buf[TamBufMensaje] = {};
  EXPECT_EQ(TextoMensaje("SPrueba", "adios", buf, sizeof buf), "hola");
  // A name containing a slash gives no path at all.
  plat::setField(NombreIdioma, "a/b");
  EXPECT_TRUE(RutaIdioma("IDI").empty());
}

TEST_F(ArchivoIdiomaTest, MensajesSeCortanAlBufferYAntesDeAbrirDanElDefecto) {
  carpeta.write("Castellano.IDI", "[Otros]\r\nSAtencion=" + std::string(80, 'a') +
                                      "\r\nSLunes=" + std::string(30, 'b') + "\r\n");
  char buf[TamTitulo] = "sin tocar";
  // Before AbreIniIdioma, the default comes back and the buffer is left untouched.
  EXPECT_EQ(TextoMensaje("SAtencion", "Atenci\xF3n", buf, sizeof buf), "Atenci\xF3n");
  EXPECT_STREQ(buf, "sin tocar");  // no language file yet
  AbreIniIdioma();
  TextoMensaje("SAtencion", "Atenci\xF3n", buf, sizeof buf);
  // The 80 characters are cut to the buffer size less one for the terminator, here 49.
  EXPECT_EQ(std::string(buf), std::string(49, 'a'));
  char dia[21];
  TextoMensaje("SLunes", "Lunes", dia, sizeof dia);
  // 21 bytes hold 20 characters and the terminator.
  EXPECT_EQ(std::string(dia), std::string(20, 'b'));
}

// A translation whose field width would pad past any buffer is not used: its key shows
// the default, and formatting stays quick.
TEST_F(ArchivoIdiomaTest, AnchosDesmedidosDanElDefecto) {
  carpeta.write("Castellano.IDI",
                "[Otros]\r\nSNoCampo=%2147483000s %s\r\nSPrecision=Table %.2147483000s lacks "
                "%s\r\nSBien=Table %-12s lacks %.20s\r\n");
  AbreIniIdioma();
  const char* defecto = "La tabla %s no tiene el campo %s";
  char buf[TamBufMensaje] = {};
  // The default is both returned and copied into the buffer.
  EXPECT_EQ(TextoMensaje("SNoCampo", defecto, buf, sizeof buf), defecto);
  EXPECT_STREQ(buf, defecto);
  EXPECT_EQ(TextoMensaje("SPrecision", defecto, buf, sizeof buf), defecto);
  // Widths and precisions of ordinary size are kept.
  EXPECT_EQ(TextoMensaje("SBien", defecto, buf, sizeof buf), "Table %-12s lacks %.20s");
  char salida[TamBufMensaje];
  FormateaMensaje(salida, sizeof salida, buf, "ASIGT", "HORAS");
  // %-12s pads ASIGT with spaces to 12 characters on the right, and %.20s keeps HORAS whole.
  EXPECT_STREQ(salida, "Table ASIGT        lacks HORAS");
}

TEST(PanelesTest, Layouts) {
  struct Caso {
    int boton, ancho, alto;
    bool errores;
    std::optional<std::pair<int, int>> esperado;
  };
  // Each case gives the button, width, height and whether errors show, followed by the expected
  // info width and solution height. The expected value is nullopt when no layout results: button
  // 4, or button 3 with errors.
  const Caso casos[] = {
      {1, 1220, 576, false, std::pair{520, 270}}, {2, 1220, 576, false, std::pair{520, 0}},
      {3, 1220, 576, false, std::pair{520, 460}}, {3, 1220, 576, true, std::nullopt},
      {1, 600, 30, false, std::pair{0, 0}},  // negative sizes clamp at 0
      {3, 640, 100, false, std::pair{0, 0}},      {4, 1220, 576, false, std::nullopt},
  };
  for (const Caso& c : casos) {
    // Every case passes the same value, 36.
    const auto t = CalculaLayout(c.boton, c.ancho, c.alto, 36, c.errores);
    ASSERT_EQ(t.has_value(), c.esperado.has_value()) << c.boton << " " << c.ancho;
    if (!t) continue;
    EXPECT_EQ(t->AnchoInfo, c.esperado->first);
    EXPECT_EQ(t->AlturaSol, c.esperado->second);
  }
}

// The path as it is: a folder or a file that differs only by case is another one.
TEST(TituloTest, RutaTalCual) {
  // The title is a fixed prefix, two spaces and the path unchanged, whatever its separators or
  // case.
  EXPECT_EQ(TituloPrincipal("/home/ana/Prog/A.dat"), "Tavimero  /home/ana/Prog/A.dat");
  EXPECT_EQ(TituloPrincipal("/tmp/a.b/ESCUELA"), "Tavimero  /tmp/a.b/ESCUELA");
  EXPECT_EQ(TituloPrincipal("D:\\DATOS\\PRUEBA.DAT"), "Tavimero  D:\\DATOS\\PRUEBA.DAT");
  // An empty path leaves only the prefix and its two spaces.
  EXPECT_EQ(TituloPrincipal(""), "Tavimero  ");
}

}  // namespace
