#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/ProfileFile.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::TempProgramFolder;

namespace {

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProfileFileTest : public ::testing::Test {
 protected:
  TempProgramFolder folder_;
  fs::path ini(std::string_view bytes) { return folder_.write("test.ini", bytes); }
};

TEST_F(ProfileFileTest, ReadsWithWindowsRules) {
  const fs::path p =
      ini("; a comment = not a key\r\n"
          "orphan=before any section\r\n"
          "[General]\r\n"
          "  Dias   =   5  \r\n"
          "Nombre=\"  Instituto \"\r\n"
          "Otro='x'\r\n"
          "Mixto=\"abc'\r\n"
          "Solo=\"\r\n"
          "Vacio=\r\n"
          "Ruta=C:\\datos\\n\r\n"
          "DIAS=7\r\n"
          "  ;Horas=9\r\n"
          "[ general ]\r\n"
          "Horas=6\r\n"
          "[Idioma]\r\n"
          "Texto=Atenci\xF3n; a\xF1o=1\r\n");
  plat::ProfileFile f(p);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"General", "Dias", "5"},               // blanks trimmed
      {"GENERAL", "dias", "5"},               // case-blind, the first key wins
      {"General", "Nombre", "  Instituto "},  // quotes removed, inner blanks kept
      {"General", "Otro", "x"},               // single quotes too
      {"General", "Mixto", "\"abc'"},         // quotes that do not match stay
      {"General", "Solo", "\""},
      {"General", "Vacio", ""},
      {"General", "Ruta", "C:\\datos\\n"},           // no escapes
      {"General", "Horas", "<none>"},                // a comment, and the duplicate section unseen
      {"Idioma", "texto", "Atenci\xF3n; a\xF1o=1"},  // no inline comments; value after first '='
      {"Idioma", "orphan", "<none>"},
      {"Nada", "Dias", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(f.readString(c.section, c.key, "<none>"), c.expected);
  }
  EXPECT_TRUE(f.hasKey("general", "VACIO"));
  EXPECT_FALSE(f.hasKey("general", "Horas"));
  EXPECT_TRUE(f.hasSection("IDIOMA"));
  EXPECT_EQ(f.sections(), (std::vector<std::string>{"General", "Idioma"}));
  EXPECT_EQ(f.keys("general"),
            (std::vector<std::string>{"Dias", "Nombre", "Otro", "Mixto", "Solo", "Vacio", "Ruta"}));
}

TEST_F(ProfileFileTest, ReadsIntegersAsWindowsDoes) {
  plat::ProfileFile f(
      ini("[N]\na= 42\nb=-7\nc=+3x\nd=0x1F\ne=abc\nf=\ng=\"12\"\nh=0x\n"
          "i=4294967297\n"));
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", -7}, {"c", 3}, {"d", 31}, {"e", 99},
               {"f", 99}, {"g", 12}, {"h", 0}, {"i", 1},  {"missing", 99}};
  for (const auto& c : cases) EXPECT_EQ(f.readInteger("N", c.key, 99), c.expected) << c.key;
}

TEST_F(ProfileFileTest, WriteUpdatesInPlaceAndKeepsCrlf) {
  const fs::path p =
      ini("; settings\r\n"
          "[General]\r\n"
          "  Dias = 5\r\n"
          "\r\n"
          "; next\r\n"
          "[Otra]\r\n"
          "x=1\r\n");
  plat::ProfileFile f(p);
  ASSERT_TRUE(f.writeString("GENERAL", "dias", "6"));
  EXPECT_EQ(fileBytes(p),
            "; settings\r\n"
            "[General]\r\n"
            "Dias=6\r\n"
            "\r\n"
            "; next\r\n"
            "[Otra]\r\n"
            "x=1\r\n");
  // A new key goes after the last key line of its section, before the blank line.
  ASSERT_TRUE(f.writeInteger("General", "Horas", 6));
  EXPECT_EQ(fileBytes(p),
            "; settings\r\n"
            "[General]\r\n"
            "Dias=6\r\n"
            "Horas=6\r\n"
            "\r\n"
            "; next\r\n"
            "[Otra]\r\n"
            "x=1\r\n");
  EXPECT_EQ(f.readInteger("general", "horas", 0), 6);
}

TEST_F(ProfileFileTest, LfFileStaysLfAndNewSectionGoesAtTheEnd) {
  const fs::path p = ini("[A]\nk=v\n\n[B]\n");
  plat::ProfileFile f(p);
  ASSERT_TRUE(f.writeString("B", "nueva", "1"));
  ASSERT_TRUE(f.writeString("C", "k", "a\xF1o"));
  ASSERT_TRUE(f.writeString("A", "k2", "w"));
  EXPECT_EQ(fileBytes(p), "[A]\nk=v\nk2=w\n\n[B]\nnueva=1\n[C]\nk=a\xF1o\n");
}

TEST_F(ProfileFileTest, NewFileUsesCrlf) {
  const fs::path p = folder_.path() / "nuevo.ini";
  plat::ProfileFile f(p);
  EXPECT_FALSE(f.exists());
  EXPECT_EQ(f.readString("S", "k", "def"), "def");
  ASSERT_TRUE(f.writeString("S", "k", "v"));
  ASSERT_TRUE(f.writeString("S", "j", "w"));
  EXPECT_TRUE(f.exists());
  EXPECT_EQ(fileBytes(p), "[S]\r\nk=v\r\nj=w\r\n");
}

TEST_F(ProfileFileTest, WritesOnlyTheFirstOfDuplicates) {
  const fs::path p = ini("[S]\nk=1\nK=2\n[s]\nk=3\n");
  plat::ProfileFile f(p);
  ASSERT_TRUE(f.writeString("s", "k", "9"));
  EXPECT_EQ(fileBytes(p), "[S]\nk=9\nK=2\n[s]\nk=3\n");
}

TEST_F(ProfileFileTest, LastLineWithoutLineEnd) {
  const fs::path p = ini("[S]\r\nk=1");
  plat::ProfileFile f(p);
  EXPECT_EQ(f.readString("S", "k", ""), "1");
  ASSERT_TRUE(f.writeString("S", "j", "2"));
  EXPECT_EQ(fileBytes(p), "[S]\r\nk=1\r\nj=2\r\n");
}

TEST_F(ProfileFileTest, EmptySectionGetsItsKeyAfterTheHeader) {
  const fs::path p = ini("[S]\n; only a comment\n\n[T]\nx=1\n");
  plat::ProfileFile f(p);
  ASSERT_TRUE(f.writeString("S", "k", "v"));
  EXPECT_EQ(fileBytes(p), "[S]\nk=v\n; only a comment\n\n[T]\nx=1\n");
}

TEST_F(ProfileFileTest, EraseKeyAndSection) {
  const fs::path p = ini("[A]\na=1\nb=2\n[B]\nc=3\n[C]\nd=4\n");
  plat::ProfileFile f(p);
  ASSERT_TRUE(f.eraseKey("a", "A"));
  ASSERT_TRUE(f.eraseSection("b"));
  ASSERT_TRUE(f.eraseKey("nada", "x"));
  EXPECT_EQ(fileBytes(p), "[A]\nb=2\n[C]\nd=4\n");
}


// Writes and erasures that move the lines below them: every read afterwards, through the
// same object, finds its section and key where they now are; names match without regard
// to case, accented letters too, and the first of two sections of one name is the one read.
TEST_F(ProfileFileTest, ReadsFollowTheLinesAWriteMoved) {
  const fs::path p = ini("[A\xF1o]\nmes=1\n[B]\nc=3\n[a\xF1o]\nmes=9\n[C]\nd=4\n");
  plat::ProfileFile f(p);
  EXPECT_EQ(f.readString("A\xD1O", "MES", ""), "1");
  ASSERT_TRUE(f.writeString("a\xF1o", "d\xED" "a", "7"));
  ASSERT_TRUE(f.writeString("Nueva", "x", "5"));
  EXPECT_EQ(f.readString("c", "D", ""), "4");
  EXPECT_EQ(f.readString("b", "C", ""), "3");
  EXPECT_EQ(f.readString("A\xD1O", "D\xCD" "A", ""), "7");
  EXPECT_EQ(f.readString("nueva", "X", ""), "5");
  ASSERT_TRUE(f.eraseSection("B"));
  EXPECT_FALSE(f.hasSection("b"));
  EXPECT_EQ(f.readString("C", "d", ""), "4");
  EXPECT_EQ(f.readString("a\xF1o", "mes", ""), "1");
  ASSERT_TRUE(f.eraseKey("A\xF1o", "mes"));
  // The second section of the name is not read.
  EXPECT_EQ(f.readString("a\xF1o", "mes", "-"), "-");
  EXPECT_EQ(f.keys("A\xD1O"), (std::vector<std::string>{"d\xED" "a"}));
  EXPECT_EQ(fileBytes(p), "[A\xF1o]\nd\xED" "a=7\n[a\xF1o]\nmes=9\n[C]\nd=4\n[Nueva]\nx=5\n");
}

TEST_F(ProfileFileTest, SeesWritesMadeThroughAnotherObject) {
  const fs::path p = ini("[S]\nk=1\n");
  plat::ProfileFile reader(p);
  EXPECT_EQ(reader.readString("S", "k", ""), "1");
  plat::ProfileFile writer(p);
  ASSERT_TRUE(writer.writeString("S", "k", "22"));
  EXPECT_EQ(reader.readString("S", "k", ""), "22");
}

TEST_F(ProfileFileTest, RefusedWritesLeaveTheFileAsItWas) {
  const fs::path p = ini("[S]\nk=1\n");
  plat::ProfileFile f(p);
  // Names that would not read back as written.
  EXPECT_FALSE(f.writeString("a]b", "k", "v"));
  EXPECT_FALSE(f.writeString("S", "a=b", "v"));
  EXPECT_FALSE(f.writeString("S", ";k", "v"));
  EXPECT_FALSE(f.writeString("S", "", "v"));
  EXPECT_EQ(fileBytes(p), "[S]\nk=1\n");
  // A value cannot break the line it is on.
  ASSERT_TRUE(f.writeString("S", "k", "uno\r\n[X]\r\nk=dos"));
  EXPECT_EQ(fileBytes(p), "[S]\nk=uno\n");
  // A folder that does not exist: the write fails and says so.
  plat::ProfileFile missing(folder_.path() / "no" / "such.ini");
  EXPECT_FALSE(missing.writeString("S", "k", "v"));
}

// The file as editors save it: each form reads the same, and a write leaves one section
// in Windows-1252 with the file's own line ends.
TEST_F(ProfileFileTest, ReadsWhatEditorsSave) {
  const std::string nombre =
      "Escuela P\xFA"
      "blica";  // "Escuela Pública"
  struct Case {
    const char* what;
    std::string bytes;
    const char* eol;  // the line end a new line gets
  } cases[] = {
      {"Windows-1252, CRLF",
       "[Centro]\r\nNombre=Escuela P\xFA"
       "blica\r\n",
       "\r\n"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF[Centro]\r\nNombre=Escuela P\xC3\xBA"
       "blica\r\n",
       "\r\n"},
      {"UTF-8 without a mark, LF",
       "[Centro]\nNombre=Escuela P\xC3\xBA"
       "blica\n",
       "\n"},
      {"CR line ends",
       "[Centro]\rNombre=Escuela P\xFA"
       "blica\r",
       "\r"},
      {"UTF-16 LE with its mark",
       std::string(
           "\xFF\xFE[\0C\0e\0n\0t\0r\0o\0]\0\r\0\n\0N\0o\0m\0b\0r\0e\0=\0E\0s\0c\0u\0e\0l\0a"
           "\0 \0P\0\xFA\0b\0l\0i\0c\0a\0\r\0\n\0",
           70),
       "\r\n"},
      {"UTF-16 BE with its mark",
       std::string("\xFE\xFF\0[\0C\0e\0n\0t\0r\0o\0]\0\n\0N\0o\0m\0b\0r\0e\0=\0E\0s\0c\0u\0e\0l\0a"
                   "\0 \0P\0\xFA\0b\0l\0i\0c\0a\0\n",
                   66),
       "\n"},
      {"UTF-16 LE without a mark",
       std::string(
           "[\0C\0e\0n\0t\0r\0o\0]\0\n\0N\0o\0m\0b\0r\0e\0=\0E\0s\0c\0u\0e\0l\0a\0 \0P\0\xFA\0b"
           "\0l\0i\0c\0a\0",
           62),
       "\n"},
  };
  for (const Case& c : cases) {
    const fs::path p = ini(c.bytes);
    plat::ProfileFile f(p);
    EXPECT_EQ(f.readString("Centro", "Nombre", "<none>"), nombre) << c.what;
    ASSERT_TRUE(f.writeString("Centro", "Nombre", "Otra")) << c.what;
    ASSERT_TRUE(f.writeString("Centro", "Fecha", "2026")) << c.what;
    const std::string eol = c.eol;
    EXPECT_EQ(fileBytes(p).substr(0, 8 + eol.size()), "[Centro]" + eol) << c.what;
    EXPECT_EQ(fileBytes(p).find("[Centro]", 1), std::string::npos) << c.what;
    EXPECT_NE(fileBytes(p).find("Fecha=2026" + eol), std::string::npos) << c.what;
    EXPECT_EQ(plat::ProfileFile(p).readString("Centro", "Nombre", ""), "Otra") << c.what;
  }
}

// Plain Windows-1252 with accents is not taken for UTF-8.
TEST_F(ProfileFileTest, Windows1252IsNotTakenForUtf8) {
  const fs::path p =
      ini("[S]\r\nk=Espa\xF1"
          "a \xC3\r\n");
  EXPECT_EQ(plat::ProfileFile(p).readString("S", "k", ""),
            "Espa\xF1"
            "a \xC3");
}

// What is written is what reads back, outer blanks and quotes included.
TEST_F(ProfileFileTest, ValuesReadBackAsWritten) {
  const fs::path p = ini("");
  plat::ProfileFile f(p);
  for (const char* v : {"  Escuela  ", "\"Escuela\"", "'x'", "\"", "a \"b\"", "", " ", "\"\"",
                        "\"abc'", "Escuela"}) {
    ASSERT_TRUE(f.writeString("S", "k", v)) << v;
    EXPECT_EQ(plat::ProfileFile(p).readString("S", "k", "<none>"), v) << v;
  }
  // A plain value is written as it is.
  ASSERT_TRUE(f.writeString("S", "k", "Escuela"));
  EXPECT_EQ(fileBytes(p), "[S]\r\nk=Escuela\r\n");
}

// A file far larger than any profile file is not read (a file of line breaks would take
// gigabytes) and not written over.
TEST_F(ProfileFileTest, FileFarTooLargeIsNeitherReadNorWritten) {
  const std::string grande =
      "[Centro]\nNombre=X\n" + std::string(plat::ProfileFile::kMaxSize, '\n');
  const fs::path p = ini(grande);
  plat::ProfileFile f(p);
  EXPECT_TRUE(f.tooLarge());
  EXPECT_EQ(f.readString("Centro", "Nombre", "<none>"), "<none>");
  EXPECT_FALSE(f.writeString("Centro", "Nombre", "Y"));
  EXPECT_FALSE(f.eraseSection("Centro"));
  EXPECT_EQ(fileBytes(p), grande);
  // At the limit it is still read.
  const fs::path q = ini("[S]\nk=1\n;" + std::string(plat::ProfileFile::kMaxSize - 9, 'x'));
  plat::ProfileFile g(q);
  EXPECT_FALSE(g.tooLarge());
  EXPECT_EQ(g.readString("S", "k", ""), "1");
}

}  // namespace
