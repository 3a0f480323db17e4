// The reasons a damaged or missing table gives the user: Spanish, from the language
// file, one text for each kind of failure whatever table it is.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "model/Mensajes.h"
#include "model/MotivoTabla.h"
#include "platform/ProfileFile.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

// Reads the whole file as raw bytes, so the cases can cut or patch it.
std::string Bytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Rewrites the file with exactly these bytes; trunc drops whatever was longer.
void Escribe(const fs::path& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

class MotivoTablaTest : public ::testing::Test {
 protected:
  // A sound two-row table; each case then damages it.
  fs::path Tabla() {
    // Any table left by an earlier case is removed, so each case damages a fresh copy.
    const fs::path ruta = carpeta_.path() / "DIASHORAST.DBF";
    fs::remove(ruta);
    EXPECT_TRUE(plat::createTableFile(
        ruta, {{plat::FieldDef::text("DIA", 2), plat::FieldDef::text("TEXTODIA", 10)}, {}}));
    // Two rows are added through the cursor, giving the file records that a short cut can break.
    plat::Cursor c;
    c.setTablePath(ruta);
    EXPECT_TRUE(c.open());
    for (const char* d : {"Lunes", "Martes"}) {
      EXPECT_TRUE(c.append());
      c.field("TEXTODIA").setString(d);
      EXPECT_TRUE(c.post());
    }
    return ruta;
  }
  plat::DbStatus Abre(const fs::path& ruta) {
    plat::Cursor c;
    c.setTablePath(ruta);
    return c.open();
  }
  TempProgramFolder carpeta_;
};

TEST_F(MotivoTablaTest, CadaFalloDaSuMotivoEnCastellano) {
  const struct {
    const char* caso;
    std::function<void(const fs::path&)> dana;
    plat::DbReason motivo;
    const char* texto;
  } casos[] = {
      {"corta", [](const fs::path& r) { Escribe(r, Bytes(r).substr(0, Bytes(r).size() - 5)); },
       plat::DbReason::ShortFile, "el archivo es m\xE1s corto que sus registros"},
      {"cabecera", [](const fs::path& r) { Escribe(r, std::string(40, 'x')); },
       plat::DbReason::BadHeader, "la cabecera del archivo no es la de una tabla v\xE1lida"},
      {"campo",
       [](const fs::path& r) {
         std::string b = Bytes(r);
         // The header takes the first 32 bytes, and byte 11 of the first field descriptor holds
         // its type.
         b[32 + 11] = '?';  // the first field's type
         Escribe(r, b);
       },
       plat::DbReason::BadField, "los campos de la tabla no son los esperados"},
      {"falta", [](const fs::path& r) { fs::remove(r); }, plat::DbReason::NotFound,
       "no se encuentra el archivo de la tabla"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const fs::path ruta = Tabla();
    c.dana(ruta);
    const plat::DbStatus st = Abre(ruta);
    // A failed DbStatus tests false; its message is printed only when the reason differs.
    ASSERT_FALSE(st);
    EXPECT_EQ(st.reason(), c.motivo) << st.message();
    // MotivoTabla gives one Spanish text for each reason, whichever table failed.
    EXPECT_EQ(MotivoTabla(st), c.texto);
  }
}

TEST_F(MotivoTablaTest, ElArchivoDeIdiomaDaElTextoYElDeOtraCapaSeQueda) {
  // A key in the Otros section of the language file replaces the built-in text for the short-file
  // reason.
  const fs::path idioma =
      carpeta_.write("ESPANOL.IDI", "[Otros]\r\nSMotivoTablaCorta=truncada\r\n");
  plat::ProfileFile archivo(idioma);
  IniIdioma = &archivo;
  const fs::path ruta = Tabla();
  Escribe(ruta, Bytes(ruta).substr(0, Bytes(ruta).size() - 5));
  EXPECT_EQ(MotivoTabla(Abre(ruta)), "truncada");
  // IniIdioma is cleared before the local archivo goes out of scope.
  IniIdioma = nullptr;

  // A status made from a plain message, not a table failure, passes that message through
  // unchanged.
  EXPECT_EQ(MotivoTabla(plat::DbStatus::error("Carpeta Import no v\xE1lida")),
            "Carpeta Import no v\xE1lida");
  // Success and refusal carry no reason to show, so both give an empty text.
  EXPECT_EQ(MotivoTabla(plat::DbStatus::success()), "");
  EXPECT_EQ(MotivoTabla(plat::DbStatus::refused()), "");
}

}  // namespace
