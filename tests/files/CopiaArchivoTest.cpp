/*
 * CopiaArchivo(destination, source) returns 1 after overwriting a longer destination with exactly
 * the source's bytes. This holds for empty content, for zero, 0x1A and CR/LF bytes, and for a
 * 70000-byte file. It returns 0 and leaves the destination untouched when the source is missing or
 * is a folder, or when the destination's folder does not exist.
 */
#include <gtest/gtest.h>

#include "TablasSupport.h"
#include "files/CopiaArchivo.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

namespace {

TEST(CopiaArchivo, CopiesEveryByteOverTheDestination) {
  TempProgramFolder folder;
  const std::string bytes("a\0b\x1A\xFF\r\n", 7);
  for (const std::string& contenido : {std::string(), bytes, std::string(70000, '\x1A')}) {
    const fs::path origen = folder.write("origen.bin", contenido);
    const fs::path destino = folder.write("destino.bin", "old contents, longer than some");
    EXPECT_EQ(CopiaArchivo(destino, origen), 1);
    EXPECT_EQ(tablas_test::Bytes(destino), contenido);
  }
  // Only the two files remain: the copy leaves no helper file in the folder.
  EXPECT_EQ(tablas_test::Nombres(folder.path()),
            (std::vector<std::string>{"destino.bin", "origen.bin"}));
}

TEST(CopiaArchivo, AFailedCopyLeavesTheDestinationAsItWas) {
  TempProgramFolder folder;
  const fs::path destino = folder.write("destino.bin", "kept");
  EXPECT_EQ(CopiaArchivo(destino, folder.path() / "missing.bin"), 0);
  EXPECT_EQ(CopiaArchivo(destino, folder.path()), 0);  // a folder is no file
  EXPECT_EQ(CopiaArchivo(folder.path() / "no-such-folder" / "x.bin", destino), 0);
  EXPECT_EQ(tablas_test::Bytes(destino), "kept");
  EXPECT_EQ(tablas_test::Nombres(folder.path()), std::vector<std::string>{"destino.bin"});
}

}  // namespace
