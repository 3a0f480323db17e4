// Fixture of the exchange tests: a fresh program folder with the working tables made,
// a reserved model, and short ways to write and read rows of any table file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
