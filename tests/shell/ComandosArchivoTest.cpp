/*
 * Tests the file commands: new school, open, open from the recent list, save, save as, new
 * timetable and the close check. Each test drives them through a recording window double and
 * message boxes whose answers are queued in advance. A fresh copy of the sample school is placed
 * in a temporary program folder for every test. Besides return values, the tests check the order
 * of window calls and that any refused or cancelled command leaves the open school unchanged: its
 * path, counts, flags and recent list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/Estados.h"
#include "files/IniPrograma.h"
#include "files/NombreCentro.h"
#include "files/RutaDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/ComandosArchivo.h"
#include "support/ArchivosDanados.h"
#include "support/EstadoPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using plat::MsgAnswer;

namespace {

// Each window call is logged as a short string in llamadas, so tests can compare the exact order.
// An empty abrir or guardar makes the matching file dialog act as cancelled; otherwise its string
// comes back as the chosen path.
struct VentanaFalsa : TVentanaPrincipal {
  std::vector<std::string> llamadas;
  std::optional<std::string> abrir, guardar;
  std::string carpetaDialogo, filtroDialogo;
  // Any value other than 1 makes ParametrosNuevos report a cancelled dialog. It still logs
  // "paragen", so a test can see the dialog was reached.
  int paraGen = 1;
  void CierraVentanas() override { llamadas.push_back("cierra"); }
  void CierraSoluciones() override { llamadas.push_back("cierraSol"); }
  void AbreMarcoDatos(int tag) override { llamadas.push_back("datos" + std::to_string(tag)); }
  void AbreMarcoSoluc() override { llamadas.push_back("soluc"); }
  bool EligeArchivoAbrir(const std::string& c, const std::string& f, std::string& r) override {
    // The folder and filter are stored before the cancel check, so tests can read what the command
    // offered even when nothing was chosen.
    carpetaDialogo = c, filtroDialogo = f;
    if (!abrir) return false;
    r = *abrir;
    return true;
  }
  bool EligeArchivoGuardar(const std::string& c, const std::string& f, const std::string&,
                           std::string& r) override {
    carpetaDialogo = c, filtroDialogo = f;
    if (!guardar) return false;
    r = *guardar;
    return true;
  }
  // On success this copies parametros and nombreCentro into the command's outputs. Tests set those
  // two fields to check that a new school takes them.
  bool ParametrosNuevos(TParametrosGenerales& p, std::string& centro) override {
    llamadas.push_back("paragen");
    if (paraGen != 1) return false;
    p = parametros;
    centro = nombreCentro;
    return true;
  }
  TParametrosGenerales parametros;
  std::string nombreCentro;
};

class ComandosArchivoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT inside SetUp stops the test before any state is touched if the model could not be set
    // up.
    ASSERT_EQ(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    // A new TDataMod is made for each test. TearDown destroys it before it clears the path fields.
    dataMod_ = std::make_unique<TDataMod>();
    // The sample is copied under an upper-case name in datos, so opening and saving only ever
    // touch the copy.
    escuela_ = carpeta_.copyFixture("../examples/escuela.dat", "datos/ESCUELA.DAT");
    // Message boxes with no queued answer get Ok.
    mensajes_.setDefault(MsgAnswer::Ok);
  }
  void TearDown() override {
    dataMod_.reset();
    // The path fields are global, so clearing them keeps one test's open file from leaking into
    // the next.
    plat::setField(RutaDatos, "");
    plat::setField(CarpetaDatos, "");
  }
  // Converts a path to the narrow string form that the commands and the path fields use.
  std::string Ruta(const fs::path& p) { return plat::pathTo1252(p); }
  // The call log is cleared before FileOpen, so callers compare only the calls made by this open.
  int Abre() {
    v_.abrir = Ruta(escuela_);
    v_.llamadas.clear();
    return FileOpen(v_);
  }

  testing_support::TempProgramFolder carpeta_;
  testing_support::ScriptedMessages mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
  fs::path escuela_;
  VentanaFalsa v_;
};

TEST_F(ComandosArchivoTest, NuevosDatosAnonimoEnLaCarpetaDelIni) {
  // With no name given, the new school gets a path in the ini's folder. The expected 5 days and 6
  // hours come from the default-constructed parametros that ParametrosNuevos hands back.
  EXPECT_EQ(FileNew(v_), 1);
  EXPECT_EQ(fs::path(plat::pathFrom1252(plat::fieldView(RutaDatos))),
            carpeta_.path() / "anonimo.dat");
  EXPECT_TRUE(DatosCargados);
  EXPECT_FALSE(DatosModificados);
  EXPECT_EQ(NumDias, 5);
  EXPECT_EQ(NumHoras, 6);
  // The parameters are asked before the open school and its windows go.
  EXPECT_EQ(v_.llamadas, (std::vector<std::string>{"paragen", "cierra", "datos0", "soluc"}));
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  // The single message names the file in upper case, while the path on disk is lower case.
  EXPECT_NE(mensajes_.shown()[0].text.find("ANONIMO.DAT"), std::string::npos);
}

TEST_F(ComandosArchivoTest, AbrirLeeYGuardaLaCarpeta) {
  ASSERT_EQ(Abre(), 1);
  EXPECT_EQ(plat::fieldView(RutaDatos), Ruta(escuela_));
  // A successful open stores the folder in CarpetaDatos and also writes it to the program ini.
  EXPECT_EQ(plat::fieldView(CarpetaDatos), Ruta(escuela_.parent_path()));
  EXPECT_EQ(LeeCarpetaIniPrograma(), Ruta(escuela_.parent_path()));
  EXPECT_GT(NumGrupos, 0);
  EXPECT_EQ(v_.llamadas, (std::vector<std::string>{"cierra", "datos0", "soluc"}));
  EXPECT_NE(v_.filtroDialogo.find("|*.dat"), std::string::npos);
}

TEST_F(ComandosArchivoTest, ExtensionRechazadaDejaNombreYCarpeta) {
  // A school is opened first, so there is a name and folder that the rejected open must keep.
  ASSERT_EQ(Abre(), 1);
  const std::string ruta = plat::fieldString(RutaDatos);
  const std::string carpeta = plat::fieldString(CarpetaDatos);
  const auto otro = carpeta_.write("otra/escuela.txt", "x");
  v_.abrir = Ruta(otro);
  mensajes_.clear();
  EXPECT_EQ(FileOpen(v_), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  // The text, with its double space, is compared exactly.
  EXPECT_EQ(mensajes_.shown()[0].text, "La extensi\xF3n debe ser  'DAT'");
  EXPECT_EQ(plat::fieldView(RutaDatos), ruta);
  EXPECT_EQ(plat::fieldView(CarpetaDatos), carpeta);
}

TEST_F(ComandosArchivoTest, ExtensionEnMinusculasSeAcepta) {
  // A lower-case .dat is accepted while .txt is refused, so the extension check ignores case.
  const auto minus = carpeta_.copyFixture("../examples/escuela.dat", "otra/escuela.dat");
  v_.abrir = Ruta(minus);
  EXPECT_EQ(FileOpen(v_), 1);
}

TEST_F(ComandosArchivoTest, PreguntaGuardarCancelarYGuardadoFallido) {
  ASSERT_EQ(Abre(), 1);
  DatosModificados = true;
  v_.llamadas.clear();
  mensajes_.answer(MsgAnswer::Cancel);
  // The leading & is the recent-list entry as the menu shows it. Cancel at the save question
  // returns 0 before any window call and keeps the modified flag.
  EXPECT_EQ(MHistClick(v_, "&" + Ruta(escuela_)), 0);
  EXPECT_TRUE(v_.llamadas.empty());
  EXPECT_TRUE(DatosModificados);

  // Yes with a save that fails: the command ends and the data stay.
  plat::setField(RutaDatos, Ruta(carpeta_.path() / "no/existe/X.DAT"));
  mensajes_.answer(MsgAnswer::Yes);
  EXPECT_EQ(FileNew(v_), 0);
  EXPECT_TRUE(v_.llamadas.empty());
  EXPECT_TRUE(DatosModificados);

  mensajes_.answer(MsgAnswer::Yes);
  // Yes saves and the save fails, so false. Cancel gives false, No gives true, and unmodified data
  // close without a question.
  EXPECT_FALSE(PuedeCerrar());  // the failed save keeps the program open
  mensajes_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(PuedeCerrar());
  mensajes_.answer(MsgAnswer::No);
  EXPECT_TRUE(PuedeCerrar());
  DatosModificados = false;
  mensajes_.clear();
  EXPECT_TRUE(PuedeCerrar());
  EXPECT_TRUE(mensajes_.shown().empty());

  // Only the timetable changed (edited by hand or generated): the question is still asked.
  SolucionModificada = true;
  mensajes_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(PuedeCerrar());
  EXPECT_EQ(mensajes_.shown().size(), 1u);
  mensajes_.answer(MsgAnswer::No);
  EXPECT_TRUE(PuedeCerrar());
}

// Cancel in the dialog, a wrong extension and a file that is not a data file: the open
// data, their windows and the recent list stay as they were.
TEST_F(ComandosArchivoTest, AbrirCanceladoORechazadoNoTocaLoAbierto) {
  ASSERT_EQ(Abre(), 1);
  const std::string ruta = plat::fieldString(RutaDatos);
  const int grupos = NumGrupos;
  const auto historia = ElementosHistoria();
  const auto malo = carpeta_.write("otra/MALO.DAT", "no es un archivo de datos");
  const auto txt = carpeta_.write("otra/escuela.txt", "x");
  // The cases are a cancelled dialog, a wrong extension, content that is not a data file, and a
  // missing file. Each one must return 0 before any window is closed.
  const std::optional<std::string> casos[] = {std::nullopt, Ruta(txt), Ruta(malo),
                                              Ruta(carpeta_.path() / "otra" / "NOEXISTE.DAT")};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.value_or("cancelado"));
    v_.abrir = caso;
    v_.llamadas.clear();
    EXPECT_EQ(FileOpen(v_), 0);
    EXPECT_TRUE(v_.llamadas.empty());
    EXPECT_EQ(plat::fieldView(RutaDatos), ruta);
    EXPECT_EQ(NumGrupos, grupos);
    EXPECT_TRUE(DatosCargados);
    EXPECT_EQ(ElementosHistoria(), historia);
  }
  // The same from the recent list.
  v_.llamadas.clear();
  EXPECT_EQ(MHistClick(v_, "&" + Ruta(malo)), 0);
  EXPECT_TRUE(v_.llamadas.empty());
  EXPECT_EQ(NumGrupos, grupos);
  EXPECT_EQ(ElementosHistoria(), historia);
}

// Damaged data files, with a school open and with none: each is refused, with a message
// that names it, before the open data, their windows, their flags or the recent list change.
TEST_F(ComandosArchivoTest, ArchivoDanadoNoTocaLoAbierto) {
  // The whole sample is read as bytes; ArchivosDanados builds the damaged variants from it.
  std::string bueno;
  {
    std::ifstream f(escuela_, std::ios::binary);
    bueno.assign(std::istreambuf_iterator<char>(f), {});
  }
  // Each damaged file is tried once with a modified school open, so a save question comes first,
  // and once with no school loaded.
  for (const bool abierta : {true, false}) {
    SCOPED_TRACE(abierta ? "con escuela abierta" : "sin escuela");
    if (abierta) {
      ASSERT_EQ(Abre(), 1);
      DatosModificados = true;
    }
    // No skips the save, so the refusal itself is what the test checks.
    mensajes_.setDefault(MsgAnswer::No);  // the save question of modified data
    const std::string ruta = plat::fieldString(RutaDatos);
    const int grupos = NumGrupos, lineas = NumLineasAsig;
    const bool cargados = DatosCargados, modificados = DatosModificados;
    const auto historia = ElementosHistoria();
    for (const auto& d : testing_support::ArchivosDanados(bueno)) {
      SCOPED_TRACE(d.caso);
      const auto malo = carpeta_.write("otra/DANADO.DAT", d.bytes);
      // Each file is tried both from the dialog and from the recent list, here passed without the
      // &.
      for (const bool reciente : {false, true}) {
        v_.abrir = Ruta(malo);
        v_.llamadas.clear();
        mensajes_.clear();
        EXPECT_EQ(reciente ? MHistClick(v_, Ruta(malo)) : FileOpen(v_), 0);
        EXPECT_TRUE(v_.llamadas.empty());
        ASSERT_FALSE(mensajes_.shown().empty());
        // back() is used because a save question may come before the refusal message.
        EXPECT_NE(mensajes_.shown().back().text.find("DANADO.DAT"), std::string::npos)
            << mensajes_.shown().back().text;
        EXPECT_EQ(plat::fieldString(RutaDatos), ruta);
        EXPECT_EQ(NumGrupos, grupos);
        EXPECT_EQ(NumLineasAsig, lineas);
        EXPECT_EQ(DatosCargados, cargados);
        EXPECT_EQ(DatosModificados, modificados);
        EXPECT_EQ(ElementosHistoria(), historia);
      }
    }
    mensajes_.setDefault(MsgAnswer::Ok);
    // The file given whole opens.
    if (!abierta) {
      v_.llamadas.clear();
      EXPECT_EQ(Abre(), 1);
      EXPECT_GT(NumGrupos, 0);
    }
    // The model and flags are reset so the next pass starts with no school loaded.
    plat::setField(RutaDatos, "");
    IniciaModelo();
    DatosCargados = DatosModificados = false;
  }
}

// A snapshot read back is not a data file of the recent list.
TEST_F(ComandosArchivoTest, EstadoRecuperadoNoEntraEnLaLista) {
  ASSERT_EQ(Abre(), 1);
  // The current state is saved as a snapshot and then restored by number and file. The list must
  // still hold only data files, with the school itself at the front.
  ASSERT_EQ(SalvaEstadoActual(), 1);
  TEstado estado;
  estado.Numero = 1;
  estado.Archivo = "ESCUELA.K01";
  ASSERT_EQ(RecuperaEstado(estado, nullptr), 1);
  for (const std::string& e : ElementosHistoria())
    EXPECT_EQ(e.find(".K01"), std::string::npos) << e;
  EXPECT_EQ(ElementosHistoria().front(), Ruta(escuela_));
}

TEST_F(ComandosArchivoTest, RecienteQuitaElAmpersand) {
  v_.llamadas.clear();
  // With no school open, the & is stripped and the remaining path is opened.
  EXPECT_EQ(MHistClick(v_, "&" + Ruta(escuela_)), 1);
  EXPECT_EQ(plat::fieldView(RutaDatos), Ruta(escuela_));
  EXPECT_EQ(v_.llamadas, (std::vector<std::string>{"cierra", "datos0", "soluc"}));
}

TEST_F(ComandosArchivoTest, SalvarComoMueveComentariosYFallidoConservaNombre) {
  ASSERT_EQ(Abre(), 1);
  // A comments file sits beside the data. Save as must move it to the new stem: NUEVO.KOM is
  // created and ESCUELA.KOM is gone.
  carpeta_.write("datos/ESCUELA.KOM", "comentarios");
  v_.guardar = Ruta(carpeta_.path() / "datos" / "NUEVO.dat");
  ASSERT_EQ(MSalvarDatosComoClick(v_), 1);
  EXPECT_EQ(plat::fieldView(RutaDatos), Ruta(carpeta_.path() / "datos" / "NUEVO.dat"));
  EXPECT_TRUE(fs::exists(carpeta_.path() / "datos" / "NUEVO.dat"));
  EXPECT_TRUE(fs::exists(carpeta_.path() / "datos" / "NUEVO.KOM"));
  EXPECT_FALSE(fs::exists(carpeta_.path() / "datos" / "ESCUELA.KOM"));
  EXPECT_EQ(ElementosHistoria().front(), Ruta(carpeta_.path() / "datos" / "NUEVO.dat"));

  const std::string ruta = plat::fieldString(RutaDatos);
  // A target with no extension, under missing folders, makes save as fail. The name, the folder
  // and the ini keep the last good values.
  v_.guardar = Ruta(carpeta_.path() / "no" / "existe" / "OTRO");
  EXPECT_EQ(MSalvarDatosComoClick(v_), 0);
  EXPECT_EQ(plat::fieldView(RutaDatos), ruta);
  EXPECT_EQ(plat::fieldView(CarpetaDatos), Ruta(carpeta_.path() / "datos"));
  EXPECT_EQ(LeeCarpetaIniPrograma(), Ruta(carpeta_.path() / "datos"));
}

TEST_F(ComandosArchivoTest, SalvarAnonimoVaASalvarComo) {
  ASSERT_EQ(FileNew(v_), 1);
  // Saving an anonymous school goes to save as, and a cancelled dialog gives 0. A name given
  // without an extension is written as PRIMERO.DAT, and NombreDatos takes the stem.
  v_.guardar.reset();
  EXPECT_EQ(MSalvarDatosClick(v_), 0);  // save as, cancelled
  v_.guardar = Ruta(carpeta_.path() / "PRIMERO");
  EXPECT_EQ(MSalvarDatosClick(v_), 1);
  EXPECT_TRUE(fs::exists(carpeta_.path() / "PRIMERO.DAT"));
  EXPECT_EQ(plat::fieldView(NombreDatos), "PRIMERO");
}

// A Yes to a save question over a school never saved: SGuardaAnonimo, then its name asked;
// No there, or the dialog cancelled, writes nothing; a named school is written at once.
TEST_F(ComandosArchivoTest, SalvaConNombrePideElNombreDeUnaEscuelaSinEl) {
  struct Caso {
    const char* que;
    MsgAnswer respuesta;
    bool nombre;
    int hecho;
  };
  // No writes nothing. Yes with the dialog cancelled writes nothing. Yes with a name writes that
  // file and takes its stem. In every case the question is shown once and anonimo.dat is never
  // written.
  for (const Caso& c :
       {Caso{"No", MsgAnswer::No, true, 0}, Caso{"cancelled", MsgAnswer::Yes, false, 0},
        Caso{"named", MsgAnswer::Yes, true, 1}}) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(FileNew(v_), 1);
    const fs::path nueva = carpeta_.path() / (std::string("CON_NOMBRE_") + c.que + ".DAT");
    if (c.nombre)
      v_.guardar = Ruta(nueva);
    else
      v_.guardar.reset();
    mensajes_.clear();
    mensajes_.answer(c.respuesta);
    EXPECT_EQ(SalvaConNombre(v_), c.hecho);
    ASSERT_EQ(mensajes_.shown().size(), 1u);
    EXPECT_EQ(mensajes_.shown()[0].text,
              "Es recomendable guardar el archivo con un nombre distinto de ANONIMO. \xBFSalvar?");
    EXPECT_FALSE(fs::exists(carpeta_.path() / "anonimo.dat"));
    EXPECT_EQ(fs::exists(nueva), c.hecho == 1);
    EXPECT_EQ(plat::fieldView(NombreDatos), c.hecho ? nueva.stem().string() : "anonimo");
  }
  // A school with a file of its own is written there without a question.
  ASSERT_EQ(Abre(), 1);
  mensajes_.clear();
  // The file is deleted first, so its reappearance proves that the named school was written.
  fs::remove(escuela_);
  EXPECT_EQ(SalvaConNombre(v_), 1);
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_TRUE(fs::exists(escuela_));
}

// Data and timetable both modified: one save question, then the discard question.
TEST_F(ComandosArchivoTest, NuevaSolucionConAmbasMarcasPreguntaUnaVez) {
  ASSERT_EQ(Abre(), 1);
  DatosModificados = true;
  SolucionModificada = true;
  mensajes_.clear();
  // Answers are used in queue order: the first for the save question, the second for the discard
  // question.
  mensajes_.answer(MsgAnswer::No);  // do not save
  mensajes_.answer(MsgAnswer::No);  // do not discard the timetable
  EXPECT_EQ(NuevaSolucClick(v_), 0);
  ASSERT_EQ(mensajes_.shown().size(), 2u);
  EXPECT_NE(mensajes_.shown()[0].text.find("modificado"), std::string::npos);
  EXPECT_TRUE(SolucionModificada);
  // Only the timetable modified: the save question is asked all the same.
  DatosModificados = false;
  mensajes_.clear();
  mensajes_.answer(MsgAnswer::Yes);  // save
  mensajes_.answer(MsgAnswer::Yes);  // discard
  EXPECT_EQ(NuevaSolucClick(v_), 1);
  ASSERT_EQ(mensajes_.shown().size(), 2u);
  EXPECT_NE(mensajes_.shown()[0].text.find("modificado"), std::string::npos);
  EXPECT_FALSE(SolucionModificada);
}

TEST_F(ComandosArchivoTest, NuevaSolucion) {
  ASSERT_EQ(Abre(), 1);
  v_.llamadas.clear();
  // No at the discard question returns 0 with no window touched. Yes closes the timetable windows
  // and then reopens one.
  mensajes_.answer(MsgAnswer::No);
  EXPECT_EQ(NuevaSolucClick(v_), 0);
  EXPECT_TRUE(v_.llamadas.empty());
  mensajes_.answer(MsgAnswer::Yes);
  EXPECT_EQ(NuevaSolucClick(v_), 1);
  EXPECT_EQ(v_.llamadas, (std::vector<std::string>{"cierraSol", "soluc"}));
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_TRUE(PreguntarComprobar);
  EXPECT_GT(UltimaSesion, 0);
  for (int i = 0; i <= UltimaSesion; ++i) ASSERT_EQ(Sesiones[i].Posicion, -1);
}

// Only the timetable changed (a drag, a fix, a generation): every command that replaces the
// open school asks, and Cancel, or the parameters of a new school cancelled, leaves the
// school, its windows and its flags as they were.
TEST_F(ComandosArchivoTest, ComandosQueReemplazanLaEscuelaPreguntanPorElHorario) {
  struct Caso {
    const char* orden;
    std::vector<MsgAnswer> respuestas;
    int paraGen;
  };
  // The first three cases cancel each command at the save question. The last one answers No and
  // then cancels the parameters dialog through paraGen 2, so the school still stays as it was.
  const Caso casos[] = {{"nuevo", {MsgAnswer::Cancel}, 1},
                        {"abrir", {MsgAnswer::Cancel}, 1},
                        {"reciente", {MsgAnswer::Cancel}, 1},
                        {"nuevo", {MsgAnswer::No}, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    ASSERT_EQ(Abre(), 1);
    SolucionModificada = true;
    const std::string ruta = plat::fieldString(RutaDatos);
    const int grupos = NumGrupos, dias = NumDias, maximo = MaxHorasProf;
    plat::setField(NombreCentro, "IES Abierto");
    v_.llamadas.clear();
    v_.paraGen = c.paraGen;
    // These values differ from the open school's, so any leak into the model would show in NumDias
    // or MaxHorasProf.
    v_.parametros.Dias = 3;
    v_.parametros.MaxHoras = 9;
    mensajes_.clear();
    for (MsgAnswer a : c.respuestas) mensajes_.answer(a);
    v_.abrir = Ruta(escuela_);
    const std::string orden = c.orden;
    const int r = orden == "nuevo"   ? FileNew(v_)
                  : orden == "abrir" ? FileOpen(v_)
                                     : MHistClick(v_, Ruta(escuela_));
    EXPECT_EQ(r, 0);
    ASSERT_FALSE(mensajes_.shown().empty());
    EXPECT_NE(mensajes_.shown()[0].text.find("modificado"), std::string::npos);
    // Only the last case gets far enough to reach the parameters dialog, and nothing is closed
    // before it.
    EXPECT_EQ(v_.llamadas,
              c.paraGen == 1 ? std::vector<std::string>{} : std::vector<std::string>{"paragen"});
    EXPECT_TRUE(SolucionModificada);
    EXPECT_TRUE(DatosCargados);
    EXPECT_EQ(plat::fieldString(RutaDatos), ruta);
    EXPECT_EQ(NumGrupos, grupos);
    EXPECT_EQ(NumDias, dias);
    EXPECT_EQ(MaxHorasProf, maximo);
    EXPECT_EQ(plat::fieldView(NombreCentro), "IES Abierto");
    v_.paraGen = 1;
    SolucionModificada = false;
  }
}

// A new school takes the parameters and the name given in its dialog, not those of the
// school open before.
TEST_F(ComandosArchivoTest, NuevosDatosTomanLosParametrosYElNombreDados) {
  ASSERT_EQ(Abre(), 1);
  // A name is set on the old school, so the new one must be seen to replace it.
  plat::setField(NombreCentro, "IES Anterior");
  v_.parametros.Dias = 4;
  v_.parametros.Horas = 8;
  v_.parametros.MaxHoras = 7;
  v_.nombreCentro = "IES Nuevo";
  ASSERT_EQ(FileNew(v_), 1);
  EXPECT_EQ(NumDias, 4);
  EXPECT_EQ(NumHoras, 8);
  EXPECT_EQ(MaxHorasProf, 7);
  EXPECT_EQ(NumGrupos, 0);
  EXPECT_EQ(plat::fieldView(NombreCentro), "IES Nuevo");
  EXPECT_FALSE(DatosModificados);
}

}  // namespace
