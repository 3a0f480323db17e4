// The help tables: the help menu's and the windows' context numbers and names find a
// page, and every page named is shipped in data/help.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/Ayuda.h"
#include "support/TempProgramFolder.h"

TEST(Ayuda, ContextosYVentanasTienenPagina) {
  struct Caso {
    int contexto;
    const char* pagina;
  };
  const Caso casos[] = {{AyudaContenidos, "indice.html"},
                        {AyudaComoUsar, "como_usar.html"},
                        {1032, "datos.html"},
                        {1040, "datos.html"},
                        {10003, "asistente_entrada.html"},
                        {1037, ""},
                        {1036, "datos.html"},
                        {4011, "datos.html"},
                        {4020, "plantillas.html"},
                        {4003, "grupo_plantilla.html"},
                        {4005, "anadir_profesores.html"},
                        {4001, "anadir_aulas.html"},
                        {4002, "impresion.html"},
                        {1074, "impresion.html"},
                        {1082, "impresion.html"},
                        {0, ""}};
  for (const Caso& c : casos) EXPECT_EQ(PaginaDeContexto(c.contexto), c.pagina) << c.contexto;
  EXPECT_EQ(PaginaDeVentana("MainForm"), "principal.html");
  EXPECT_EQ(PaginaDeVentana("FormCambioIdioma2"), "idioma.html");
  EXPECT_EQ(PaginaDeVentana("FormCambioIdioma"), "textos.html");
  EXPECT_EQ(PaginaDeVentana("Desconocida"), "");
}

TEST(Ayuda, CadaPaginaSeDistribuye) {
  const auto carpeta = testing_support::fixturePath("../data/help");
  ASSERT_TRUE(std::filesystem::is_directory(carpeta)) << carpeta;
  for (const std::string& p : PaginasAyuda())
    EXPECT_TRUE(std::filesystem::is_regular_file(carpeta / p)) << p;
}

TEST(Ayuda, CarpetaEnLaDelPrograma) {
  testing_support::TempProgramFolder carpeta;
  EXPECT_EQ(CarpetaAyuda(), carpeta.path() / "help");
}
