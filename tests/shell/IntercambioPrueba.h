// Fixture of the exchange tests: a fresh program folder with the working tables made,
// a reserved model, and short ways to write and read rows of any table file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/TablasTrabajo.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Table.h"
#include "shell/Intercambio.h"
#include "support/EstadoPrueba.h"
#include "support/TempProgramFolder.h"

namespace intercambio_prueba {

namespace fs = std::filesystem;
using Fila = std::vector<std::pair<std::string, std::string>>;
using Leida = std::map<std::string, std::string>;

// Appends rows to a table file; each value goes in as text (numeric fields read it).
inline void Anade(const fs::path& tabla, const std::vector<Fila>& filas) {
  plat::Cursor c;
  c.setTablePath(tabla);
  ASSERT_TRUE(c.open().ok()) << tabla;
  for (const Fila& f : filas) {
    ASSERT_TRUE(c.append().ok());
    for (const auto& [campo, valor] : f)
      ASSERT_TRUE(c.field(campo).setString(valor).ok()) << campo << "=" << valor;
    ASSERT_TRUE(c.post().ok());
  }
}

// Every row of a table file in record order: field name -> text.
inline std::vector<Leida> Lee(const fs::path& tabla) {
  std::vector<Leida> r;
  plat::Cursor c;
  c.setTablePath(tabla);
  EXPECT_TRUE(c.open().ok()) << tabla;
  for (c.first(); !c.eof(); c.next()) {
    Leida fila;
    for (int i = 0; i < c.fieldCount(); ++i) fila[c.fieldDefs()[i].name] = c.field(i).asString();
    r.push_back(fila);
  }
  return r;
}

// A table with the given fields (every one text of width 20 unless given).
inline fs::path Crea(const fs::path& tabla, std::vector<plat::FieldDef> campos) {
  fs::create_directories(tabla.parent_path());
  EXPECT_TRUE(plat::createTableFile(tabla, {std::move(campos), {}}).ok()) << tabla;
  return tabla;
}
inline std::vector<plat::FieldDef> Textos(std::initializer_list<const char*> nombres,
                                          int ancho = 20) {
  std::vector<plat::FieldDef> r;
  for (const char* n : nombres) r.push_back(plat::FieldDef::text(n, ancho));
  return r;
}

// A table as another program writes it: dBASE IV with a production index announced in
// the header (and flagged on its first field), the language driver of code page 850,
// and an .mdx beside it that this program never reads.
inline void EscribeTablaAjena(const fs::path& dbf, const std::vector<plat::FieldDef>& campos,
                              const std::vector<std::vector<std::string>>& filas) {
  int largo = 1;
  for (const auto& c : campos) largo += c.width;
  const int cabecera = 32 + 32 * static_cast<int>(campos.size()) + 1;
  std::string b(32, '\0');
  b[0] = 0x03;
  b[1] = 124;
  b[2] = 3;
  b[3] = 14;
  const auto n = static_cast<uint32_t>(filas.size());
  std::memcpy(&b[4], &n, 4);
  b[8] = static_cast<char>(cabecera & 0xFF);
  b[9] = static_cast<char>(cabecera >> 8);
  b[10] = static_cast<char>(largo & 0xFF);
  b[11] = static_cast<char>(largo >> 8);
  b[28] = 0x01;  // production .mdx
  b[29] = 0x02;  // code page 850
  for (std::size_t i = 0; i < campos.size(); ++i) {
    std::string d(32, '\0');
    std::memcpy(&d[0], campos[i].name.data(), campos[i].name.size());
    d[11] = campos[i].type;
    d[16] = static_cast<char>(campos[i].width);
    d[17] = static_cast<char>(campos[i].decimals);
    if (i == 0) d[31] = 0x01;  // the field has a tag in the production index
    b += d;
  }
  b += '\x0D';
  for (const auto& fila : filas) {
    b += ' ';
    for (std::size_t i = 0; i < campos.size(); ++i) {
      std::string v = fila[i];
      if (campos[i].isNumeric()) v = std::string(campos[i].width - v.size(), ' ') + v;
      v.resize(campos[i].width, ' ');
      b += v;
    }
  }
  b += '\x1A';
  fs::create_directories(dbf.parent_path());
  std::ofstream(dbf, std::ios::binary) << b;
  fs::path mdx = dbf;
  mdx.replace_extension(".MDX");
  std::ofstream(mdx, std::ios::binary) << std::string(1024, '\x7F');
}

// Numbers another program may write into a table that no field of ours can mean: one that
// fits a N(19,4) field but no integer, twenty digits, a negative one and the text NaN.
inline const std::vector<std::string>& NumerosAjenos() {
  static const std::vector<std::string> v = {"1e300", "99999999999999999999", "-3", "NaN"};
  return v;
}

// Whether a warning row names the table, the 1-based row and the field, with the text
// as written and the value taken instead.
inline ::testing::AssertionResult AvisoDe(const std::string& aviso, const std::string& tabla,
                                          int fila, const std::string& campo,
                                          const std::string& texto, const std::string& tomado) {
  const std::string inicio =
      tabla + ", fila " + std::to_string(fila) + ": " + campo + " \"" + texto + "\"";
  const std::string fin = "se toma " + tomado;
  if (aviso.rfind(inicio, 0) == 0 && aviso.size() >= fin.size() &&
      aviso.compare(aviso.size() - fin.size(), fin.size(), fin) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << aviso << "\" is not " << inicio << "... " << fin;
}

// The bytes of a file, to see that a source table was left as it came.
inline std::string LeeBytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
inline void EscribeBytes(const fs::path& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

class IntercambioPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    IniciaSesiones(1);
    estado_prueba::EstadoDeInicio();
    ASSERT_TRUE(CreaTablas().ok());
    entorno_ = EntornoIntercambioPrograma();
  }
  void TearDown() override { LiberaModelo(); }

  // A working table's file.
  fs::path Trabajo(const char* nombre) const {
    return *plat::Database("VASTEL", carpeta_.path()).tablePath(nombre);
  }
  fs::path Programa(const char* relativo) const { return carpeta_.path() / relativo; }
  fs::path Temporal(const char* nombre) const { return entorno_.carpetaTemporal / nombre; }

  testing_support::TempProgramFolder carpeta_;
  TEntornoIntercambio entorno_;
};

}  // namespace intercambio_prueba
