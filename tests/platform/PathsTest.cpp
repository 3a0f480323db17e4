/*
 * Tests the plat path helpers against a temporary program folder. They cover how the folder set at
 * start is reported, case-blind lookup of entries, the choice among names that differ only in
 * case, and conversion between Windows-1252 bytes and paths. They also cover resolving backslash
 * names under the program folder and refusing names that lead out of it, the bare-name check, and
 * the scratch folder. Each test makes its own TempProgramFolder, which programFolder() then
 * reports, so no test sees another's files.
 */
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

namespace {

TEST(Paths, ProgramFolderIsTheFolderSetAtStart) {
  TempProgramFolder folder;
  EXPECT_EQ(plat::programFolder(), folder.path());
}

TEST(Paths, ExistingEntriesAreFoundWhateverTheCase) {
  TempProgramFolder folder;
  folder.write("Inciden.dbf", "x");
  folder.write("Vastel/asig.dbf", "x");
  // Each spelling asked differs from the name on disk only in case, and must resolve to the entry
  // as it is spelled on disk, for a file and for a folder alike.
  const struct {
    const char* asked;
    fs::path expected;
  } cases[] = {
      {"inciden.dbf", folder.path() / "Inciden.dbf"},
      {"INCIDEN.DBF", folder.path() / "Inciden.dbf"},
      {"Inciden.dbf", folder.path() / "Inciden.dbf"},
      {"VASTEL", folder.path() / "Vastel"},
      {"vastel", folder.path() / "Vastel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto found = plat::findNoCase(folder.path(), c.asked);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, c.expected);
  }
  EXPECT_FALSE(plat::findNoCase(folder.path(), "missing.dbf").has_value());
  // A folder that does not exist gives no value rather than an error.
  EXPECT_FALSE(plat::findNoCase(folder.path() / "nowhere", "x").has_value());
}

TEST(Paths, ExactSpellingWinsOverACaseBlindMatch) {
  TempProgramFolder folder;
  folder.write("ASIG.DBF", "1");
  folder.write("asig.dbf", "2");
  folder.write("Asig.dbf", "3");
  // The three files can coexist only on a case-sensitive file system; when one is spelled exactly
  // as asked, that one is returned.
  EXPECT_EQ(*plat::findNoCase(folder.path(), "asig.dbf"), folder.path() / "asig.dbf");
  EXPECT_EQ(*plat::findNoCase(folder.path(), "Asig.dbf"), folder.path() / "Asig.dbf");
  // No exact match: the smallest name in byte order, every time.
  EXPECT_EQ(*plat::findNoCase(folder.path(), "aSIG.dbf"), folder.path() / "ASIG.DBF");
}

TEST(Paths, AccentedNamesMatchCaseBlindAndLiveAsUtf8) {
  TempProgramFolder folder;
  folder.write("Espa\u00F1ol.lng", "x");
  const auto found = plat::findNoCase(folder.path(), "ESPA\xD1OL.LNG");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, folder.path() / "Espa\u00F1ol.lng");
  // pathTo1252 turns the UTF-8 file name back into single-byte Windows-1252, and pathFrom1252 goes
  // the other way.
  EXPECT_EQ(plat::pathTo1252(found->filename()), "Espa\xF1ol.lng");
  EXPECT_EQ(plat::pathFrom1252("a\xF1o").string(), "a\u00F1o");
}

TEST(Paths, WindowsNamesResolveUnderTheProgramFolder) {
  TempProgramFolder folder;
  folder.write("Plantillas/General/asig.dbf", "x");
  const fs::path base = folder.path();
  // A leading backslash, forward slashes and any case reach the existing folders in their on-disk
  // spelling.
  EXPECT_EQ(plat::programPath("\\plantillas\\general"), base / "Plantillas" / "General");
  EXPECT_EQ(plat::programPath("plantillas\\GENERAL\\ASIG.DBF"),
            base / "Plantillas" / "General" / "asig.dbf");
  EXPECT_EQ(plat::programPath("plantillas/general"), base / "Plantillas" / "General");
  // What does not exist keeps the spelling the program gives, for creating it.
  EXPECT_EQ(plat::programPath("\\Departamentos"), base / "Departamentos");
  EXPECT_EQ(plat::programPath("\\plantillas\\Nueva\\X.dbf"),
            base / "Plantillas" / "Nueva" / "X.dbf");
  EXPECT_EQ(plat::programPath("\\"), base);
  // Any "." component is dropped, so this resolves to the same folder as the lines above.
  EXPECT_EQ(plat::programPath(".\\plantillas\\.\\general"), base / "Plantillas" / "General");
}

TEST(Paths, NamesThatLeadOutsideTheirFolderAreRefused) {
  TempProgramFolder folder;
  fs::create_directory(folder.path() / "sub");
  // Each name either climbs above the folder with "..", names a drive, a share or an absolute
  // root, or has a colon inside a component.
  const char* refused[] = {
      "..",      "..\\x.dbf",         "a\\..\\..\\x", "sub/../../x", "C:\\Windows\\x.ini",
      "c:x.dbf", "\\\\server\\share", "//server/x",   "/etc/passwd", "a\\b:c",
  };
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(plat::resolveUnder(folder.path() / "sub", name).has_value());
  }
  // The program's own names are constants: a refused one gives the program folder.
  EXPECT_EQ(plat::programPath("..\\..\\etc"), folder.path());
}

TEST(Paths, BareNames) {
  for (const char* ok : {"Inciden.dbf", "a b", "Espa\xF1ol.lng", "...x"})
    EXPECT_TRUE(plat::isBareName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a\\b", "a/b", "C:", "c:x", "\\x", "/x"})
    EXPECT_FALSE(plat::isBareName(bad)) << bad;
  // The length is passed so that string_view keeps the embedded NUL, which must be refused.
  EXPECT_FALSE(plat::isBareName(std::string_view("a\0b", 3)));
  // findNoCase refuses ".." even in a real folder, so a lookup cannot climb out of the folder it
  // is given.
  EXPECT_FALSE(plat::findNoCase(fs::temp_directory_path(), "..").has_value());
}

TEST(Paths, ScratchFolderIsCreatedInsideTheProgramFolder) {
  TempProgramFolder folder;
  const fs::path scratch = plat::scratchFolder();
  EXPECT_EQ(scratch, folder.path() / "ktemp");
  EXPECT_TRUE(fs::is_directory(scratch));
  // A second call returns the same path.
  EXPECT_EQ(plat::scratchFolder(), scratch);  // kept, not made again
}

TEST(Paths, ScratchFolderOfAnotherCaseIsUsed) {
  TempProgramFolder folder;
  fs::create_directory(folder.path() / "KTEMP");
  EXPECT_EQ(plat::scratchFolder(), folder.path() / "KTEMP");
  // symlink_status also counts a dangling link, so this proves that no lowercase folder was made
  // next to KTEMP.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "ktemp")));
}

}  // namespace
