/*
 * Tests the import and export commands MImportardatosClick and MExportarClick through a fake main
 * window that records each call in order and returns the values a test sets. Each test starts from
 * the exchange fixture with a data file named escuela in the temporary program folder. It then
 * checks the TFinImportacion result, the sequence of window calls, the global flags and fields
 * left afterwards, and the messages from the scripted message box. kCompleta fixes the order a
 * finished import follows, and shorter sequences show where an import stopped.
 */
#include <gtest/gtest.h>

#include "IntercambioPrueba.h"
#include "files/ArchivoDatos.h"
#include "files/CambiosSinSalvar.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "shell/OrdenesIntercambio.h"
#include "support/ScriptedMessages.h"

using namespace intercambio_prueba;
using plat::MsgAnswer;
using testing_support::ScriptedMessages;

namespace {

// The main window as the commands see it: records every call, answers as told.
class VentanaPrueba : public TVentanaIntercambio {
 public:
  std::vector<std::string> llamadas;
  // Return values of the matching calls, where 1 counts as success and 0 as failure; tag is the
  // choice the import assistant returns.
  int escribe = 1, tag = 1, numerar = 1, apila = 1;
  bool exportado = false, tablasFallan = false;
  // Runs inside AsistenteImportar, before tag is returned, for tests that need to act while the
  // assistant is open.
  std::function<void()> alAsistente;

  int EscribeDatos() override {
    llamadas.push_back("EscribeDatos");
    return escribe;
  }
  void CierraVentanas() override { llamadas.push_back("CierraVentanas"); }
  plat::DbStatus CreaTablas() override {
    llamadas.push_back("CreaTablas");
    if (tablasFallan) return plat::DbStatus::error("tablas de trabajo");
    // Otherwise the real working tables are created, so later steps read actual files.
    return TVentanaIntercambio::CreaTablas();
  }
  void PideParametros() override { llamadas.push_back("PideParametros"); }
  int AsistenteImportar() override {
    llamadas.push_back("AsistenteImportar");
    if (alAsistente) alAsistente();
    return tag;
  }
  // Keeps the flag the command passes, which tells whether writing the export tables worked.
  void AsistenteExportar(bool ok) override {
    llamadas.push_back("AsistenteExportar");
    exportado = ok;
  }
  void MenuInicio() override { llamadas.push_back("MenuInicio"); }
  void AbreMarcoDatos(int t) override { llamadas.push_back("AbreMarcoDatos" + std::to_string(t)); }
  void PoneTitulo() override { llamadas.push_back("PoneTitulo"); }
  void DisponePaneles() override { llamadas.push_back("DisponePaneles"); }
  void EnfocaDatos() override { llamadas.push_back("EnfocaDatos"); }
  int Numerar() override {
    llamadas.push_back("Numerar");
    return numerar;
  }
  int Apila() override {
    llamadas.push_back("Apila");
    return apila;
  }
  void AbreMarcoSoluc() override { llamadas.push_back("AbreMarcoSoluc"); }
};

class OrdenesIntercambio : public IntercambioPrueba {
 protected:
  void SetUp() override {
    IntercambioPrueba::SetUp();
    // A named data file, so an import has an open school to replace.
    plat::setField(NombreDatos, "escuela");
    plat::setField(RutaDatos, plat::pathTo1252(carpeta_.path() / "escuela.dat"));
  }
  void Ini(const char* seccion, const char* clave, const std::string& valor) {
    plat::ProfileFile(RutaIniPrograma(carpeta_.path())).writeString(seccion, clave, valor);
  }
  ScriptedMessages mensajes_;
  VentanaPrueba ventana_;
};

// The assistant comes before anything of the open data goes.
const std::vector<std::string> kCompleta = {
    "AsistenteImportar", "CierraVentanas", "CreaTablas",     "PideParametros",
    "AbreMarcoDatos1",   "PoneTitulo",     "DisponePaneles", "EnfocaDatos",
    "Numerar",           "Apila",          "AbreMarcoSoluc"};

TEST_F(OrdenesIntercambio, ACompletedImport) {
  // No unsaved changes, so no save question is asked.
  DatosModificados = false;
  ventana_.tag = 1;  // the Import folder, as CreaTablas seeds it: empty tables
  EXPECT_EQ(MImportardatosClick(ventana_, entorno_), TFinImportacion::Completada);
  EXPECT_EQ(ventana_.llamadas, kCompleta);
  EXPECT_TRUE(DatosModificados);
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(PreguntarComprobar);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_EQ(ImpedirCambiarNombres, 1);
  // A completed import points the data path at anonimo.dat in the new data folder, here the
  // program folder.
  EXPECT_EQ(plat::fieldString(RutaDatos), plat::pathTo1252(carpeta_.path() / "anonimo.dat"));
  EXPECT_EQ(plat::fieldString(CabeceraDatos), EtiquetaDatos);
  EXPECT_TRUE(mensajes_.shown().empty());
}

TEST_F(OrdenesIntercambio, TheSaveQuestion) {
  struct Caso {
    MsgAnswer respuesta;
    int escribe;
    TFinImportacion fin;
    bool guardo;
  } casos[] = {
      {MsgAnswer::Yes, 1, TFinImportacion::Completada, true},
      {MsgAnswer::Yes, 0, TFinImportacion::Cancelada, true},  // a failed save ends it
      {MsgAnswer::No, 1, TFinImportacion::Completada, false},
      {MsgAnswer::Cancel, 1, TFinImportacion::Cancelada, false},
  };
  for (const Caso& c : casos) {
    // Each case asks about changes of its own: no earlier "No" makes Cancel the default.
    OlvidaCambiosRehusados();
    DatosModificados = true;
    plat::setField(RutaDatos, "escuela.dat");
    plat::setField(NombreDatos, "escuela");
    VentanaPrueba v;
    v.escribe = c.escribe;
    mensajes_.clear();
    // The scripted answer to the save question.
    mensajes_.answer(c.respuesta);
    EXPECT_EQ(MImportardatosClick(v, entorno_), c.fin);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].text,
              "Archivo actual (escuela) ha sido modificado. \xBFSalvar?");
    EXPECT_EQ(mensajes_.shown()[0].buttons, plat::MsgButtons::YesNoCancel);
    // Only Yes saves, and EscribeDatos is then the first window call.
    EXPECT_EQ(!v.llamadas.empty() && v.llamadas[0] == "EscribeDatos", c.guardo);
    if (c.fin == TFinImportacion::Cancelada) {
      EXPECT_TRUE(DatosModificados);
      EXPECT_EQ(plat::fieldString(RutaDatos), "escuela.dat");
      // A cancelled import leaves the flag and the path as they were, with at most the save call
      // made.
      EXPECT_EQ(v.llamadas.size(), c.guardo ? 1u : 0u);
    }
  }
}

TEST_F(OrdenesIntercambio, TheNewDataFolder) {
  const fs::path otra = carpeta_.path() / "Datos";
  fs::create_directories(otra);
  struct Caso {
    std::string path;
    fs::path carpeta;
  } casos[] = {{"", carpeta_.path()},
               {plat::pathTo1252(otra), otra},
               {plat::pathTo1252(carpeta_.path() / "no existe"), carpeta_.path()},
               {std::string(300, 'x'), carpeta_.path()}};
  // The Path key must name an existing folder. When it is absent, names a missing folder or holds
  // an over-long text, the program folder is used instead.
  for (const Caso& c : casos) {
    if (!c.path.empty()) Ini("Path", "Path", c.path);
    EXPECT_EQ(CarpetaNuevosDatos(entorno_), c.carpeta) << c.path;
  }
  // An import then uses that folder for both the data path and the data folder field.
  Ini("Path", "Path", plat::pathTo1252(otra));
  DatosModificados = false;
  MImportardatosClick(ventana_, entorno_);
  EXPECT_EQ(plat::fieldString(RutaDatos), plat::pathTo1252(otra / "anonimo.dat"));
  EXPECT_EQ(plat::fieldString(CarpetaDatos), plat::pathTo1252(otra));
}

// The open school as an import found it.
struct EscuelaAbierta {
  // Sets the globals to values an import would change, so Sigue can check that none were touched.
  EscuelaAbierta() {
    DatosCargados = true;
    DatosModificados = true;
    NumLineasAsig = 3;
    ImpedirCambiarNombres = 0;
    plat::setField(CabeceraDatos, "VASTEL-VK.00E");
  }
  // Nothing of it changed.
  static void Sigue(const std::string& ruta) {
    EXPECT_TRUE(DatosCargados);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(NumLineasAsig, 3);
    EXPECT_EQ(ImpedirCambiarNombres, 0);
    EXPECT_EQ(plat::fieldString(CabeceraDatos), "VASTEL-VK.00E");
    EXPECT_EQ(plat::fieldString(RutaDatos), ruta);
  }
};

TEST_F(OrdenesIntercambio, AbandonedImportsLeaveTheOpenSchool) {
  struct Caso {
    int tag;
    const char* transformado;
  } casos[] = {{-1, nullptr}, {4, "0"}, {7, "-1"}, {14, nullptr}, {15, nullptr}};
  const std::string ruta = plat::fieldString(RutaDatos);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
    EscuelaAbierta escuela;
    Ini(SeccionTransformadores, ClaveTransformado, c.transformado ? c.transformado : "0");
    VentanaPrueba v;
    v.tag = c.tag;
    mensajes_.clear();
    mensajes_.answer(MsgAnswer::No);  // the save question
    EXPECT_EQ(MImportardatosClick(v, entorno_), TFinImportacion::Abandonada);
    // Only the assistant ran, so nothing of the open school was closed.
    EXPECT_EQ(v.llamadas, std::vector<std::string>{"AsistenteImportar"});
    EscuelaAbierta::Sigue(ruta);
  }
}

TEST_F(OrdenesIntercambio, AConverterThatSucceededIsRead) {
  // A handshake of 1 means the converter wrote its tables, so tag 9 reads them from the temporary
  // folder.
  Ini(SeccionTransformadores, ClaveTransformado, "1");
  Crea(Temporal("proft.dbf"), Textos({"ABREV", "NOMBRE", "DEPART"}));
  Anade(Temporal("proft.dbf"), {{{"ABREV", "ANA"}}});
  DatosModificados = false;
  ventana_.tag = 9;
  EXPECT_EQ(MImportardatosClick(ventana_, entorno_), TFinImportacion::Completada);
  // The row's ABREV reaches the working Prof table.
  EXPECT_EQ(Lee(Trabajo("Prof")).at(0).at("ABREV"), "ANA");
}

TEST_F(OrdenesIntercambio, ASourceThatDoesNotReadIsReportedBeforeTheSchoolGoes) {
  // A table without a field its reader takes, for each reader.
  struct Caso {
    int tag;
    fs::path tabla;
    std::vector<plat::FieldDef> campos;
    const char* falta;
  } casos[] = {
      {0, Temporal("proft.dbf"), Textos({"ABREV", "NOMBRE"}), "DEPART"},
      {9, Temporal("DIASHORAST.DBF"), Textos({"DIA", "HORA"}), "TEXTODIA"},
      {1, carpeta_.path() / "Import" / "NomAsg.dbf", Textos({"NOMBRE", "ABREV"}), "ABREV8"},
      {2, Temporal("TIPGRUP.DBF"), Textos({"TNCG"}), "TNC"},
  };
  const std::string ruta = plat::fieldString(RutaDatos);
  Ini(SeccionTransformadores, ClaveTransformado, "1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
    // Tables from earlier rounds are removed, so each reader fails only on its own table.
    fs::remove(c.tabla);
    for (const char* otra : {"proft.dbf", "DIASHORAST.DBF", "TIPGRUP.DBF"})
      fs::remove(Temporal(otra));
    Crea(c.tabla, c.campos);
    EscuelaAbierta escuela;
    VentanaPrueba v;
    v.tag = c.tag;
    mensajes_.clear();
    mensajes_.answer(MsgAnswer::No);  // the save question
    EXPECT_EQ(MImportardatosClick(v, entorno_), TFinImportacion::Abandonada);
    // Two messages are expected: the save question, then one error that names the missing field.
    ASSERT_EQ(mensajes_.shown().size(), 2u);
    EXPECT_NE(mensajes_.shown()[1].text.find(c.falta), std::string::npos)
        << mensajes_.shown()[1].text;
    EXPECT_EQ(v.llamadas, std::vector<std::string>{"AsistenteImportar"});
    EscuelaAbierta::Sigue(ruta);
    fs::remove(c.tabla);
  }
}

TEST_F(OrdenesIntercambio, WorkingTablesThatFailEndWithNothingLoaded) {
  DatosModificados = false;
  DatosCargados = true;
  // CreaTablas fails after the assistant, so the import ends as Fallida and goes back to the start
  // menu.
  ventana_.tablasFallan = true;
  EXPECT_EQ(MImportardatosClick(ventana_, entorno_), TFinImportacion::Fallida);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("tablas de trabajo"), std::string::npos);
  EXPECT_FALSE(DatosCargados);  // the timed backup must not write the empty model
  EXPECT_EQ(ventana_.llamadas.back(), "MenuInicio");
}

TEST_F(OrdenesIntercambio, WarningsAreShownAndTheImportGoesOn) {
  Crea(Temporal("ASIGT.DBF"), Textos({"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"}));
  // HORAS holds "?", which is no number: the import shows a warning but still completes.
  Anade(Temporal("ASIGT.DBF"), {{{"CASIG", "MAT"}, {"HORAS", "?"}}});
  DatosModificados = false;
  ventana_.tag = 3;
  EXPECT_EQ(MImportardatosClick(ventana_, entorno_), TFinImportacion::Completada);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].icon, plat::MsgIcon::Information);
  EXPECT_NE(mensajes_.shown()[0].text.find("HORAS"), std::string::npos);
}

TEST_F(OrdenesIntercambio, NumberingThatFailsLeavesNoSolutionWindow) {
  DatosModificados = false;
  ventana_.numerar = 0;
  // The import stops at Numerar, before the solution window opens.
  EXPECT_EQ(MImportardatosClick(ventana_, entorno_), TFinImportacion::SinSesiones);
  EXPECT_EQ(ventana_.llamadas.back(), "Numerar");
  // No check question is left pending, and the data stay marked as changed.
  EXPECT_FALSE(PreguntarComprobar);
  EXPECT_TRUE(DatosModificados);
}

TEST_F(OrdenesIntercambio, ExportWritesBeforeTheAssistant) {
  // A row in the working Prof table, to see it written to Export/prof.dbf before the assistant
  // opens.
  Anade(Trabajo("Prof"), {{{"ABREV", "ANA"}}});
  EXPECT_TRUE(MExportarClick(ventana_, entorno_));
  EXPECT_EQ(ventana_.llamadas, std::vector<std::string>{"AsistenteExportar"});
  EXPECT_TRUE(ventana_.exportado);
  EXPECT_EQ(Lee(*plat::resolveUnder(carpeta_.path(), "Export/prof.dbf")).size(), 1u);
  // The solution table is also written into the temporary folder.
  EXPECT_TRUE(fs::exists(*plat::resolveUnder(entorno_.carpetaTemporal, "SOLUC.DBF")));

  fs::remove(*plat::resolveUnder(carpeta_.path(), "Export/prof.dbf"));
  // A directory in place of the export file makes writing fail: the command returns false, tells
  // the assistant so, and names the file in one message.
  fs::create_directories(*plat::resolveUnder(carpeta_.path(), "Export/prof.dbf"));
  EXPECT_FALSE(MExportarClick(ventana_, entorno_));
  EXPECT_FALSE(ventana_.exportado);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_NE(mensajes_.shown()[0].text.find("prof.dbf"), std::string::npos);
}

}  // namespace
