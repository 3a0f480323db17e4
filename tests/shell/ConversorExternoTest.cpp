/*
 * Tests the converter assistant TAsistenteConversor against a fake process and a temporary program
 * folder. Each test builds an assistant for import or export, picks a choice with Siguiente, and
 * checks the page shown (Paso), the tag reported, whether it is waiting, the messages shown, and
 * how the fake process was started or ended. The handshake with a converter is an integer in the
 * program's settings file. SetUp writes 5 to it so that a reset to 0 can be seen. The tests then
 * change that value or the process's liveness between calls to Tick, and use Cerrar and Anterior
 * to settle the final tag.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "IntercambioPrueba.h"
#include "platform/ProfileFile.h"
#include "shell/ConversorExterno.h"
#include "support/ScriptedMessages.h"

using namespace intercambio_prueba;
using testing_support::ScriptedMessages;

namespace {

// A converter process that runs until it is ended or told to stop.
class ProcesoFalso : public TProcesoConversor {
 public:
  // Records the program, arguments and working folder it was asked to start with, so tests can
  // compare them. When falla is set it returns the error text "rechazado" and stays not alive;
  // otherwise it becomes alive.
  bool Inicia(const fs::path& p, const std::vector<std::string>& a, const fs::path& c,
              std::string& error) override {
    programa = p;
    argumentos = a;
    carpeta = c;
    if (falla) error = "rechazado";
    vivo = !falla;
    return !falla;
  }
  bool Vivo() const override { return vivo; }
  // Counts each call, so a test can see that the assistant ended the converter once per handshake.
  void Termina() override {
    vivo = false;
    ++terminado;
  }
  fs::path programa, carpeta;
  std::vector<std::string> argumentos;
  bool vivo = false, falla = false;
  int terminado = 0;
};

class ConversorExterno : public IntercambioPrueba {
 protected:
  void SetUp() override {
    IntercambioPrueba::SetUp();
    // Writes 5 rather than 0, so a test that later reads 0 shows that the assistant itself reset
    // the key.
    Escribe(5);
  }
  // Reads the handshake value back from the program's settings file; 99 comes back only when the
  // key is missing.
  int Transformado() const {
    return plat::ProfileFile(RutaIniPrograma(carpeta_.path()))
        .readInteger(SeccionTransformadores, ClaveTransformado, 99);
  }
  void Escribe(int v) const {
    plat::ProfileFile(RutaIniPrograma(carpeta_.path()))
        .writeInteger(SeccionTransformadores, ClaveTransformado, v);
  }
  // A converter file in the converters folder.
  fs::path Conversor(const char* nombre, bool ejecutable = true) const {
    // The script body is never run, because the fake process starts nothing.
    const fs::path r = carpeta_.write(std::string("conversores/") + nombre, "#!/bin/sh\n");
    // Only the owner execute bit is added. Passing false leaves a file that exists but cannot be
    // run, which is reported as missing in AMissingConverterIsReportedByName.
    if (ejecutable) fs::permissions(r, fs::perms::owner_exec, fs::perm_options::add);
    return r;
  }
  // Puts both leftover temporary files in place, so tests can see whether a choice deletes them.
  void Matib() const {
    carpeta_.write("ktemp/MATIB.DBF", "x");
    carpeta_.write("ktemp/matib.mdx", "x");
  }
  // True if either file survives, so a partial delete still counts as present.
  bool HayMatib() const {
    return fs::exists(Temporal("MATIB.DBF")) || fs::exists(Temporal("matib.mdx"));
  }

  ScriptedMessages mensajes_;
  ProcesoFalso proceso_;
};

TEST_F(ConversorExterno, PageOneResetsTheHandShake) {
  // Building an import assistant is enough to land on page 1 and zero the key that SetUp set to 5.
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  EXPECT_EQ(a.Paso(), 1);
  EXPECT_EQ(Transformado(), 0);
}

TEST_F(ConversorExterno, ImportChoicesWithoutConverterClose) {
  // Choices 0 to 3 need no converter: Siguiente closes at once, the tag equals the choice and the
  // page moves to 2.
  for (int i = 0; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // Recreated on each round, because choices 1 to 3 remove them.
    Matib();
    TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
    EXPECT_EQ(a.Siguiente(i, 0x1234), TAccionConversor::Cerrar);
    EXPECT_EQ(a.Tag(), i);
    EXPECT_EQ(a.Paso(), 2);
    EXPECT_EQ(HayMatib(), i == 0);  // choices 1 to 14 delete them
  }
  // No round started the fake process, so its recorded program is still empty.
  EXPECT_TRUE(proceso_.programa.empty());
}

TEST_F(ConversorExterno, OnlyRegularMatibFilesAreDeleted) {
  // A directory under one of the leftover names must survive choice 1, which removes only regular
  // files.
  fs::create_directories(Temporal("MATIB.DBF"));
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  a.Siguiente(1, 0);
  EXPECT_TRUE(fs::is_directory(Temporal("MATIB.DBF")));
}

TEST_F(ConversorExterno, AMissingConverterIsReportedByName) {
  Matib();
  Conversor("TransVastelSaga.exe", false);  // there, but not executable
  // Neither choice finds a converter it can run, so each must fail in the same way.
  for (int i : {4, 7}) {
    // Cleared so that the size check counts only this round's message.
    mensajes_.clear();
    TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
    EXPECT_EQ(a.Siguiente(i, 1), TAccionConversor::Nada);
    EXPECT_FALSE(a.Esperando());
    EXPECT_EQ(a.Paso(), 1);  // the choice stays in view
    // On failure the tag stays -1, and Cerrar afterwards keeps it, so nothing is imported.
    EXPECT_EQ(a.Tag(), -1);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_NE(mensajes_.shown()[0].text.find(EleccionesImportar()[i].conversor), std::string::npos);
    // The folder whole, on the message's last line.
    const std::string& texto = mensajes_.shown()[0].text;
    // The folder is taken from after the last newline, which checks that the message ends with it.
    const auto salto = texto.rfind('\n');
    ASSERT_NE(salto, std::string::npos);
    EXPECT_EQ(fs::path(texto.substr(salto + 1)).filename(), "conversores");
    // The leftover files are deleted even though the converter is missing.
    EXPECT_FALSE(HayMatib());
    a.Cerrar();
    EXPECT_EQ(a.Tag(), -1);
  }
}

TEST_F(ConversorExterno, TheConverterIsStartedByPathWithItsArguments) {
  // Choice 4 finds this file and starts it through the fake process instead of reporting it.
  const fs::path delphos = Conversor("transvasteldelphos.EXE");
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  // Siguiente returns Nada while the converter runs. The number is passed as lowercase hex after
  // the direction word, so 0xABCDEF becomes "0xabcdef".
  EXPECT_EQ(a.Siguiente(4, 0xABCDEF), TAccionConversor::Nada);
  EXPECT_TRUE(a.Esperando());
  EXPECT_EQ(proceso_.programa, delphos);
  EXPECT_TRUE(proceso_.programa.is_absolute());
  EXPECT_EQ(proceso_.carpeta, delphos.parent_path());
  // An import assistant passes "exportar" to the converter, and an export assistant passes
  // "importar", as the next check shows.
  EXPECT_EQ(proceso_.argumentos, (std::vector<std::string>{"exportar", "0xabcdef"}));

  // Uses the same fake process, so its recorded fields are overwritten by this second start.
  TAsistenteConversor e(TDireccionAsistente::Exportar, proceso_, entorno_);
  e.Siguiente(3, 0);
  EXPECT_EQ(proceso_.argumentos, (std::vector<std::string>{"importar", "0x0"}));
}

TEST_F(ConversorExterno, IesStartsInItsOwnFolderAndSurvivesCerrar) {
  Conversor("VastelIES.exe");
  // This choice starts its converter in its own folder rather than in the converters folder.
  fs::create_directories(carpeta_.path() / "vastelies");
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  a.Siguiente(EleccionIES, 1);
  EXPECT_EQ(proceso_.carpeta, carpeta_.path() / "vastelies");
  // Unlike the failed choices, Cerrar while waiting keeps this tag and ends the fake process.
  a.Cerrar();
  EXPECT_EQ(a.Tag(), EleccionIES);
  EXPECT_FALSE(proceso_.vivo);
  EXPECT_FALSE(a.Esperando());
}

TEST_F(ConversorExterno, TheWaitEndsOnTheHandShake) {
  Conversor("TransVastelSauce.exe");
  struct Caso {
    int valor;
    int tag;
  } casos[] = {{1, 8}, {-1, 8}, {3, 8}};
  for (const Caso& c : casos) {
    TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
    a.Siguiente(8, 1);
    ASSERT_TRUE(a.Esperando());
    // The handshake is still at the 0 the assistant wrote, so the wait goes on.
    EXPECT_EQ(a.Tick(), TAccionConversor::Nada);  // still 0
    Escribe(c.valor);
    // Taken before the tick, because the fake process is shared by all rounds and keeps counting.
    const int terminados = proceso_.terminado;
    EXPECT_EQ(a.Tick(), TAccionConversor::Cerrar);
    EXPECT_EQ(a.Transformado(), c.valor);
    EXPECT_EQ(a.Tag(), c.tag);
    // The assistant ends the converter once the handshake arrives.
    EXPECT_EQ(proceso_.terminado, terminados + 1);
  }
}

TEST_F(ConversorExterno, AConverterThatEndsWithoutHandShakeIsReported) {
  Conversor("TransVastelSice.exe");
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  a.Siguiente(10, 1);
  // The fake process dies without writing the handshake.
  proceso_.vivo = false;
  // The next Tick finds it dead: the assistant stops waiting, goes back to page 1 and names the
  // converter in a message.
  EXPECT_EQ(a.Tick(), TAccionConversor::Nada);
  EXPECT_FALSE(a.Esperando());
  EXPECT_EQ(a.Paso(), 1);
  EXPECT_EQ(Transformado(), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("TransVastelSice.exe"), std::string::npos);
  a.Cerrar();
  EXPECT_EQ(a.Tag(), -1);

  // "IES 2000" stays on its waiting page: "Cerrar" imports what its converter wrote.
  Conversor("VastelIES.exe");
  // With the same dead process, this choice stays on page 2, and Cerrar keeps its tag.
  TAsistenteConversor ies(TDireccionAsistente::Importar, proceso_, entorno_);
  ies.Siguiente(EleccionIES, 1);
  proceso_.vivo = false;
  EXPECT_EQ(ies.Tick(), TAccionConversor::Nada);
  EXPECT_EQ(ies.Paso(), 2);
  ies.Cerrar();
  EXPECT_EQ(ies.Tag(), EleccionIES);
}

TEST_F(ConversorExterno, AnteriorEndsTheConverterAndDropsTheChoice) {
  Conversor("VastelIES.exe");
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  a.Siguiente(EleccionIES, 1);
  Escribe(0);
  // Going back while waiting ends the process and returns to page 1, and the handshake stays 0.
  a.Anterior();
  EXPECT_EQ(a.Paso(), 1);
  EXPECT_FALSE(proceso_.vivo);
  EXPECT_FALSE(a.Esperando());
  EXPECT_EQ(Transformado(), 0);
  a.Cerrar();
  EXPECT_EQ(a.Tag(), -1);  // "IES 2000" chosen, then backed out of: no import
}

TEST_F(ConversorExterno, ExportChoicesWithoutConverter) {
  // Export choices 0, 1, 2 and 15 start nothing: each closes at once with one information message.
  for (int i : {0, 1, 2, 15}) {
    mensajes_.clear();
    TAsistenteConversor a(TDireccionAsistente::Exportar, proceso_, entorno_);
    EXPECT_EQ(a.Siguiente(i, 0), TAccionConversor::Cerrar);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].text, "Proceso terminado");
    EXPECT_EQ(mensajes_.shown()[0].icon, plat::MsgIcon::Information);
  }
  mensajes_.clear();
  TAsistenteConversor fallida(TDireccionAsistente::Exportar, proceso_, entorno_);
  // With the export marked as failed beforehand, the same choice closes without the message.
  fallida.PonExportado(false);
  EXPECT_EQ(fallida.Siguiente(0, 0), TAccionConversor::Cerrar);
  EXPECT_TRUE(mensajes_.shown().empty());

  TAsistenteConversor ninguna(TDireccionAsistente::Exportar, proceso_, entorno_);
  // -1 means no choice: nothing happens and the page stays 1.
  EXPECT_EQ(ninguna.Siguiente(-1, 0), TAccionConversor::Nada);
  EXPECT_FALSE(ninguna.Esperando());
  EXPECT_EQ(ninguna.Paso(), 1);
}

TEST_F(ConversorExterno, AConverterThatDoesNotStartIsReported) {
  Conversor("TransVastelDAE.exe");
  // Makes Inicia fail with "rechazado", which the assistant must put in its message.
  proceso_.falla = true;
  TAsistenteConversor a(TDireccionAsistente::Importar, proceso_, entorno_);
  EXPECT_EQ(a.Siguiente(12, 0), TAccionConversor::Nada);
  EXPECT_FALSE(a.Esperando());
  EXPECT_EQ(a.Paso(), 1);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("rechazado"), std::string::npos);

  // The export assistant as well: back on its choice.
  mensajes_.clear();
  TAsistenteConversor e(TDireccionAsistente::Exportar, proceso_, entorno_);
  // The export assistant, under the same failing fake, also stays on page 1 and shows one message.
  EXPECT_EQ(e.Siguiente(11, 0), TAccionConversor::Nada);
  EXPECT_EQ(e.Paso(), 1);
  EXPECT_EQ(mensajes_.shown().size(), 1u);
}

}  // namespace
