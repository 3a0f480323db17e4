/*
 * Tests for option trees read from .tvw files in the data folder. The tests check that a
 * well-formed file parses into options and their children, that bad text is rejected with an error
 * naming the reason, and that a checked child maps to generation settings and back. They also
 * check that captions are translated from a language file. The fixture reads nodos2.tvw into
 * `arbol` before each test. A test checks a child with MarcaHijo, then calls AjustesDesdeArbol to
 * write the global settings, or calls ArbolDesdeAjustes on a freshly read tree to check the child
 * that the settings select.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ArbolOpciones.h"
#include "engine/Generar.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/ProfileFile.h"
#include "support/MotorPrueba.h"
#include "support/TempProgramFolder.h"
#include "support/RaizFuentes.h"

namespace {

// Files are looked up under the source tree's data folder, so the tests need that folder present
// at run time.
std::filesystem::path Datos(const char* nombre) {
  return testing_support::raizFuentes() / "data" / nombre;
}

class ArbolOpcionesTest : public MotorPrueba {
 protected:
  void SetUp() override {
    // The base setup runs first, so the engine state is reset before the tree is read; the ASSERT
    // ends the test if nodos2.tvw fails to parse.
    MotorPrueba::SetUp();
    auto a = LeeArbolOpciones(Datos("nodos2.tvw"));
    ASSERT_TRUE(a);
    arbol = *a;
  }
  // The tree each test may edit, read anew for every test because each test gets its own fixture.
  TArbolOpciones arbol;
};

TEST_F(ArbolOpcionesTest, LosArbolesDelProgramaTienenSusOpcionesEHijos) {
  auto normal = LeeArbolOpciones(Datos("nodos1.tvw"));
  ASSERT_TRUE(normal);
  // nodos1.tvw has 9 options and none of them is the show-changes option; nodos2.tvw has that one
  // too, for 10.
  EXPECT_EQ(normal->Opciones.size(), 9u);
  EXPECT_EQ(BuscaOpcion(*normal, OpMostrarCambios), nullptr);
  EXPECT_EQ(arbol.Opciones.size(), 10u);
  const struct {
    std::string_view clave;
    std::size_t hijos;
  } casos[] = {{OpPonderacion, 3},     {OpAlternancia, 4},   {OpContiguidad, 3},
               {OpPreferencias, 3},    {OpProhibiciones, 2}, {OpMostrarCambios, 2},
               {OpPonderacionAlta, 4}, {OpSesionesMitad, 2}, {OpEdificioCortes, 2},
               {OpMinimoProfesor, 2}};
  for (const auto& c : casos) {
    const TNodoOpcion* o = BuscaOpcion(arbol, c.clave);
    ASSERT_NE(o, nullptr) << c.clave;
    EXPECT_EQ(o->Hijos.size(), c.hijos) << c.clave;
    // Each option in nodos2.tvw already has a checked child as read.
    EXPECT_GE(HijoMarcado(*o, 4), 0) << c.clave;
  }
  // Found without regard to case, accented letters included.
  EXPECT_NE(BuscaOpcion(arbol, "m\xCDnimo DE SESIONES POR PROFESOR"), nullptr);
}

// The four texts are an empty file, a line with no option, an option line missing its fields, and
// one whose icon field is not a number; only a fragment of each reason is matched.
TEST_F(ArbolOpcionesTest, UnArchivoMalFormadoSeRechazaConSuMotivo) {
  const struct {
    const char* texto;
    const char* motivo;
  } casos[] = {{"", "vac"},
               {"  No|SNo|0|x\r\n", "sin opci"},
               {"Ponderaci\xF3n\r\n", "falta"},
               {"Ponderaci\xF3n|Ponderaci\xF3n|zz\r\n", "icono"}};
  for (const auto& c : casos) {
    std::string error;
    EXPECT_FALSE(InterpretaArbolOpciones(c.texto, &error)) << c.texto;
    EXPECT_NE(error.find(c.motivo), std::string::npos) << error;
  }
  std::string error;
  // A missing file also fails, and its error names the file.
  EXPECT_FALSE(LeeArbolOpciones(Datos("no-existe.tvw"), &error));
  EXPECT_NE(error.find("no-existe.tvw"), std::string::npos);
}

// Each option's children and the settings they give.
struct CasoOpcion {
  // Key of the option whose child is checked.
  std::string_view clave;
  // Index of that child within the option's children.
  int hijo;
  // Generation mode set before the mapping, since the mapping can depend on it.
  const char* modo;
  std::vector<int> esperado;  // the settings the case reads
};

// Reads back the global settings an option drives, the desired level before the obligatory one;
// any key not listed, OpMinimoProfesor among them, falls to MinimoSesionesProf.
std::vector<int> Ajustes(std::string_view clave) {
  if (clave == OpPonderacion) return {NivelPonderDeseado, NivelPonderObligado};
  if (clave == OpAlternancia) return {NivelAlterDeseado, NivelAlterObligado};
  if (clave == OpContiguidad) return {NivelContigDeseado, NivelContigObligado};
  if (clave == OpPreferencias) return {NivelPrefDeseado, NivelPrefObligado};
  if (clave == OpProhibiciones) return {RespetarProhibiciones};
  if (clave == OpMostrarCambios) return {MostrarCambios};
  if (clave == OpPonderacionAlta) return {ModoPonderacionAlta};
  if (clave == OpSesionesMitad) return {SesionesEnMitad};
  if (clave == OpEdificioCortes) return {EdificioSoloEnCortes};
  return {MinimoSesionesProf};
}

// For example, Ponderacion child 1 gives desired 1 and obligatory 0, while child 2 gives 1 and 1;
// PonderacionAlta stores a character code, 'P' or 'A'.
TEST_F(ArbolOpcionesTest, CadaHijoDaSusAjustesYLosAjustesMarcanSuHijo) {
  const CasoOpcion casos[] = {
      {OpPonderacion, 0, "PonerTodas", {0, 0}},    {OpPonderacion, 1, "PonerTodas", {1, 0}},
      {OpPonderacion, 2, "PonerTodas", {1, 1}},    {OpAlternancia, 1, "PonerTodas", {2, 0}},
      {OpAlternancia, 2, "PonerTodas", {2, 2}},    {OpAlternancia, 3, "PonerTodas", {3, 3}},
      {OpContiguidad, 1, "PonerTodas", {2, 0}},    {OpContiguidad, 2, "PonerTodas", {2, 2}},
      {OpPreferencias, 2, "PonerTodas", {1, 1}},   {OpProhibiciones, 0, "PonerTodas", {0}},
      {OpMostrarCambios, 1, "PonerTodas", {1}},    {OpPonderacionAlta, 1, "PonerTodas", {'P'}},
      {OpPonderacionAlta, 3, "PonerTodas", {'A'}}, {OpEdificioCortes, 0, "PonerTodas", {0}},
      {OpMinimoProfesor, 1, "PonerTodas", {1}},
  };
  for (const CasoOpcion& c : casos) {
    PonModoGeneracion(c.modo);
    ASSERT_TRUE(MarcaHijo(arbol, c.clave, c.hijo));
    AjustesDesdeArbol(arbol);
    EXPECT_EQ(Ajustes(c.clave), c.esperado) << c.clave << " " << c.hijo;
    // And back: a fresh tree checks the same child.
    auto otro = LeeArbolOpciones(Datos("nodos2.tvw"));
    ArbolDesdeAjustes(*otro);
    EXPECT_EQ(HijoMarcado(*BuscaOpcion(*otro, c.clave), 4), c.hijo) << c.clave;
  }
}

// In PonerTodas, child 1 of Contiguidad gives 2 and 0; in this move mode it gives 2 and 1.
TEST_F(ArbolOpcionesTest, ContiguidadSiEnLosModosDeMoverExigeElNivelUno) {
  PonModoGeneracion("MoverNoCondic");
  MarcaHijo(arbol, OpContiguidad, 1);
  AjustesDesdeArbol(arbol);
  EXPECT_EQ(NivelContigDeseado, 2);
  EXPECT_EQ(NivelContigObligado, 1);
  // A pair the children do not name leaves the file's check.
  auto otro = LeeArbolOpciones(Datos("nodos2.tvw"));
  MarcaHijo(*otro, OpContiguidad, 2);
  ArbolDesdeAjustes(*otro);
  // Child 2 was checked by hand just before, so the unchanged check shows ArbolDesdeAjustes leaves
  // the option alone when no child matches.
  EXPECT_EQ(HijoMarcado(*BuscaOpcion(*otro, OpContiguidad), 3), 2);
}

TEST_F(ArbolOpcionesTest, SesionesEnMitadSoloConMediasHoras) {
  MarcaHijo(arbol, OpSesionesMitad, 1);
  UsarMediasHoras = 0;
  SesionesEnMitad = 1;
  AjustesDesdeArbol(arbol);
  // Without half hours the setting is forced to 0, and the option's check moves to child 0.
  EXPECT_EQ(SesionesEnMitad, 0);
  EXPECT_EQ(HijoMarcado(*BuscaOpcion(arbol, OpSesionesMitad), 2), 0);
  UsarMediasHoras = 1;
  // The check is set again because the previous call moved it to child 0.
  MarcaHijo(arbol, OpSesionesMitad, 1);
  AjustesDesdeArbol(arbol);
  EXPECT_EQ(SesionesEnMitad, 1);
  UsarMediasHoras = 0;
}

TEST_F(ArbolOpcionesTest, UnaOpcionAusenteOSinMarcaDejaSusAjustes) {
  TArbolOpciones vacio;
  NivelPrefDeseado = 1;
  AjustesDesdeArbol(vacio);
  EXPECT_EQ(NivelPrefDeseado, 1);
  for (TNodoOpcion& h : BuscaOpcion(arbol, OpPreferencias)->Hijos) h.Marcado = false;
  AjustesDesdeArbol(arbol);
  EXPECT_EQ(NivelPrefDeseado, 1);
  // An unknown key fails, and so does child 2 of Prohibiciones, which has only children 0 and 1.
  EXPECT_FALSE(MarcaHijo(arbol, "Nada", 0));
  EXPECT_FALSE(MarcaHijo(arbol, OpProhibiciones, 2));
}

TEST_F(ArbolOpcionesTest, LosTitulosSeTraducenSalvoLosDeAlternancia) {
  TraduceArbol(arbol);
  EXPECT_EQ(BuscaOpcion(arbol, OpPonderacion)->Hijos[2].Texto, "Obligatoria");
  EXPECT_EQ(BuscaOpcion(arbol, OpAlternancia)->Hijos[3].Texto, "Absoluta");
  EXPECT_EQ(BuscaOpcion(arbol, OpPonderacionAlta)->Hijos[0].Texto, "??");
  // The children's captions come from the language file by their keys, "??" of
  // SIndiferente too; those of "Alternancia" stay the file's.
  {
    testing_support::TempProgramFolder carpeta;
    plat::ProfileFile idioma(carpeta.write("Otro.IDI",
                                           "[Otros]\r\nSIndiferente=Da igual\r\n"
                                           "SObl=Forzosa\r\nSAbs=Total\r\n"));
    // IniIdioma points to the local file only while TraduceArbol runs; it is reset to null before
    // `idioma` is destroyed at the end of the block.
    IniIdioma = &idioma;
    auto leido = LeeArbolOpciones(Datos("nodos1.tvw"));
    ASSERT_TRUE(leido);
    TraduceArbol(*leido);
    IniIdioma = nullptr;
    EXPECT_EQ(BuscaOpcion(*leido, OpPonderacionAlta)->Hijos[0].Texto, "Da igual");
    EXPECT_EQ(BuscaOpcion(*leido, OpPonderacion)->Hijos[2].Texto, "Forzosa");
    EXPECT_EQ(BuscaOpcion(*leido, OpAlternancia)->Hijos[3].Texto, "Absoluta");
  }
  // Checking a child gives its option the child's icon.
  MarcaHijo(arbol, OpPonderacion, 2);
  // The option takes the index of its checked child as its icon.
  EXPECT_EQ(BuscaOpcion(arbol, OpPonderacion)->Icono, 2);
}

}  // namespace
