/*
 * Checks the snapshots of the open data file: files in its folder named like it, with an extension
 * of ".K" and digits, matched case-blind. Saving, listing, recovering and deleting are tested as
 * they share the global model, flags and RutaDatos/NombreDatos. The fixture loads a one-teacher
 * model whose abbreviation shows which data set is in memory, and points RutaDatos at
 * datos/DATOS.DAT in a temporary folder. Message boxes come from a scripted service, and TearDown
 * resets the globals so no test sees another's state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/Error.h"
#include "files/ArchivoDatos.h"
#include "files/Config.h"
#include "files/Estados.h"
#include "files/Respaldo.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using plat::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;

namespace {

std::vector<uint8_t> Lee(const fs::path& p) {
  std::vector<uint8_t> b;
  // A failed read is recorded as a test failure naming the path, and the test goes on with
  // whatever bytes came back.
  EXPECT_TRUE(plat::readWholeFile(p, b)) << p;
  return b;
}

// The main window's side of a recovery, as the test sees it.
struct VentanasPrueba : TVentanasEstados {
  // The order of the calls lets a test check that windows are closed before the snapshot is read
  // and reopened after.
  std::vector<std::string> llamadas;
  // Stays -1 if CierraVentanas is never called; otherwise it holds VentanasActivas at the moment
  // of closing, which the recovery test expects to be 0.
  int32_t ventanasActivasAlCerrar = -1;
  void CierraVentanas() override {
    llamadas.push_back("cierra");
    ventanasActivasAlCerrar = VentanasActivas;
  }
  void AbreVentanas() override { llamadas.push_back("abre"); }
};

class EstadosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An assertion in SetUp stops the test when the model cannot be reserved, so no test body runs
    // on unreserved tables.
    ASSERT_EQ(ReservaModelo(), 1);
    IniciaModelo();
    IniciaSesiones(1);
    carpeta_ = tmp_.path() / "datos";
    fs::create_directories(carpeta_);
    PonRuta("DATOS.DAT");
    // Any message box without a scripted answer returns Ok.
    messages_.setDefault(MsgAnswer::Ok);
  }
  void TearDown() override {
    LiberaModelo();
    // These globals outlive the fixture, so they are put back here; VentanasActivas returns to 1,
    // the value the recovery test expects after reopening.
    DatosCargados = DatosModificados = SolucionModificada = SolucionEnMemoria = false;
    VentanasActivas = 1;
    plat::setField(RutaDatos, "");
    plat::setField(NombreDatos, "");
  }

  // RutaDatos gets the name inside the data folder as a 1252 string, and NombreDatos gets the name
  // up to its last dot: "datos.dat" gives "datos". With no dot, find_last_of gives npos and substr
  // keeps the whole name.
  void PonRuta(const std::string& nombre) {
    plat::setField(RutaDatos, plat::pathTo1252(carpeta_ / nombre));
    const std::size_t punto = nombre.find_last_of('.');
    plat::setField(NombreDatos, nombre.substr(0, punto));
  }
  // Only the name matters to the numbering and listing tests, so the content defaults to one byte.
  void Crea(const std::string& nombre, std::string_view bytes = "x") const {
    tmp_.write("datos/" + nombre, bytes);
  }
  // The model holds one teacher whose abbreviation tells the data sets apart.
  static void Modelo(const char* abrev) {
    // The model is started afresh, so each call replaces the previous data set rather than adding
    // a teacher.
    IniciaModelo();
    IniciaSesiones(1);
    NumProfesores = 1;
    Profesores[0].id = 0;
    plat::setField(Profesores[0].ABREV, abrev);
    DatosCargados = true;
  }
  static std::string AbrevActual() {
    // An empty string when the model holds no teacher.
    return NumProfesores > 0 ? plat::fieldString(Profesores[0].ABREV) : std::string();
  }
  // Writes the model as it is to a file of the data folder, leaving RutaDatos alone.
  void Guarda(const std::string& nombre) {
    const std::string ruta = plat::pathTo1252(carpeta_ / nombre);
    const std::vector<uint8_t> imagen = ImagenDatos();
    // An empty image stops the test before any file is written.
    ASSERT_FALSE(imagen.empty());
    ASSERT_TRUE(plat::writeFileAtomically(plat::pathFrom1252(ruta), imagen.data(), imagen.size()));
  }
  // Matches the exact file name as spelled on disk. If it is absent, a failure is recorded and a
  // default TEstado comes back, so the test continues with an entry that names no file.
  static TEstado Item(const std::vector<TEstado>& lista, const std::string& archivo) {
    for (const TEstado& e : lista)
      if (e.Archivo == archivo) return e;
    ADD_FAILURE() << "no item " << archivo;
    return {};
  }
  static std::vector<std::string> Archivos(const std::vector<TEstado>& lista) {
    std::vector<std::string> r;
    for (const TEstado& e : lista) r.push_back(e.Archivo);
    return r;
  }
  // Lists every entry, files and folders alike, sorted so that comparisons do not depend on
  // directory order.
  std::vector<std::string> EnCarpeta() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta_))
      r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  TempProgramFolder tmp_;
  ScriptedMessages messages_;
  fs::path carpeta_;
};

// Only an extension starting with ".K" or ".k" counts; anything else gives -1. The leading digits
// give the number, none gives 0, and trailing characters are ignored: ".K12x" gives 12 and ".K-3"
// gives 0. A run of digits too long for int yields 1,000,000,000.
TEST(NumeroEstado, DigitosTrasPuntoK) {
  const struct {
    const char* extension;
    int numero;
  } casos[] = {{".K01", 1},
               {".k07", 7},
               {".K7", 7},
               {".K150", 150},
               {".KOM", 0},
               {".K", 0},
               {".K12x", 12},
               {".K-3", 0},
               {".DAT", -1},
               {".CFG", -1},
               {"K01", -1},
               {"", -1},
               {".K99999999999999", 1'000'000'000}};
  for (const auto& c : casos) EXPECT_EQ(NumeroEstado(c.extension), c.numero) << c.extension;
}

// The next snapshot is the lowest number from 1 with no file of the family. Names of other
// families, extra suffixes such as ".BAK", and the numbers 0 and 150 leave the gaps as they are.
TEST_F(EstadosTest, SiguienteEsElPrimerNumeroLibre) {
  const struct {
    std::vector<std::string> archivos;
    int siguiente;
  } casos[] = {
      {{}, 1},
      {{"DATOS.K01", "DATOS.K02", "DATOS.K04"}, 3},
      {{"datos.k01", "Datos.K02"}, 3},                   // names compared case-blind
      {{"DATOS.K150", "DATOS.K01"}, 2},                  // 150 blocks nothing
      {{"DATOS.KOM", "DATOS.K00", "DATOS.K01"}, 2},      // 0 is never a snapshot
      {{"OTRO.K01", "DATOS.K01.BAK", "DATOSX.K01"}, 1},  // other names
      {{"DATOS.DAT", "DATOS.CFG", "DATOS.K1"}, 2},       // "K1" reads as 1
  };
  for (const auto& c : casos) {
    // The folder is emptied and remade so that one case's files do not count in the next.
    fs::remove_all(carpeta_);
    fs::create_directories(carpeta_);
    for (const std::string& a : c.archivos) Crea(a);
    EXPECT_EQ(SiguienteEstado(), c.siguiente) << ::testing::PrintToString(c.archivos);
  }
}

// A directory named like a snapshot also takes its number, so the next free one is 2.
TEST_F(EstadosTest, UnaCarpetaConNombreDeEstadoTambienOcupaSuNumero) {
  fs::create_directories(carpeta_ / "DATOS.K01");
  EXPECT_EQ(SiguienteEstado(), 2);
}

TEST_F(EstadosTest, SalvaElSiguienteEstadoComoUnaGrabacion) {
  Crea("DATOS.K01");
  Crea("DATOS.K02");
  Crea("DATOS.K04");
  Modelo("AAA");
  DatosModificados = SolucionModificada = true;
  const std::string ruta = plat::fieldString(RutaDatos);

  // With 1, 2 and 4 taken, the save goes to the first gap, K03. It clears both modified flags,
  // leaves RutaDatos on the data file and shows nothing.
  ASSERT_EQ(SalvaEstadoActual(), 1);
  EXPECT_EQ(Lee(carpeta_ / "DATOS.K03"), ImagenDatos());
  EXPECT_FALSE(DatosModificados);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_EQ(plat::fieldString(RutaDatos), ruta);  // the data file stays the current one
  EXPECT_TRUE(messages_.shown().empty());
  // K03 has filled the gap, so 1 to 4 are taken and the next is 5.
  EXPECT_EQ(SiguienteEstado(), 5);
}

TEST_F(EstadosTest, ConLos99OcupadosAvisaYNoEscribe) {
  for (int n = 1; n <= 99; ++n) {
    char nombre[16];
    // %02d gives two-digit names, K01 to K99.
    std::snprintf(nombre, sizeof nombre, "DATOS.K%02d", n);
    Crea(nombre);
  }
  Modelo("AAA");
  DatosModificados = true;
  const auto antes = EnCarpeta();

  // With every number from 1 to 99 taken, the save refuses. It shows one exclamation box titled
  // TituloAtencion, writes no file and leaves DatosModificados set.
  EXPECT_EQ(SalvaEstadoActual(), 0);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text,
            "Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes");
  EXPECT_EQ(messages_.shown()[0].caption, plat::fieldString(TituloAtencion));
  EXPECT_EQ(messages_.shown()[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(EnCarpeta(), antes);
  EXPECT_TRUE(DatosModificados);
}

TEST_F(EstadosTest, SinCarpetaNoSeSalvaNadaNiSeAvisa) {
  // RutaDatos points into a folder that does not exist.
  plat::setField(RutaDatos, plat::pathTo1252(tmp_.path() / "no-existe" / "DATOS.DAT"));
  Modelo("AAA");
  EXPECT_EQ(SalvaEstadoActual(), 0);
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_FALSE(fs::exists(tmp_.path() / "no-existe"));
  // A missing folder gives no list at all (nullopt), which is not the same as an empty list.
  EXPECT_FALSE(ListaEstados().has_value());
}

TEST_F(EstadosTest, LaListaDaNumeroYFechaDeCadaArchivoDeLaFamilia) {
  for (const char* a :
       {"DATOS.K02", "datos.k01", "DATOS.K150", "DATOS.KOM", "DATOS.DAT", "OTRO.K03", "DATOS.CFG"})
    Crea(a);
  fs::create_directories(carpeta_ / "DATOS.K05");  // a folder is not a snapshot to list

  // Every file of the family with a ".K" extension is listed, in any case, including K150 and KOM.
  // The data file, the config file, other families and directories are left out. The expected
  // order is case-blind by name, which puts KOM last.
  const auto lista = ListaEstados();
  ASSERT_TRUE(lista.has_value());
  EXPECT_EQ(Archivos(*lista),
            (std::vector<std::string>{"datos.k01", "DATOS.K02", "DATOS.K150", "DATOS.KOM"}));
  // The date has two spaces between day and time.
  const std::regex fecha(R"(\d{4}-\d{2}-\d{2}  \d{2}:\d{2}:\d{2})");
  for (const TEstado& e : *lista) EXPECT_TRUE(std::regex_match(e.Fecha, fecha)) << e.Fecha;
  // Texto is the number with at least two digits, three spaces and the date: 1 gives "01   ", 150
  // gives "150   " and KOM (number 0) gives "00   ".
  EXPECT_EQ(Item(*lista, "datos.k01").Texto(), "01   " + Item(*lista, "datos.k01").Fecha);
  EXPECT_EQ(Item(*lista, "DATOS.K150").Texto().substr(0, 6), "150   ");
  EXPECT_EQ(Item(*lista, "DATOS.KOM").Texto().substr(0, 5), "00   ");
}

TEST_F(EstadosTest, RecuperarLeeElEstadoYVuelveAlArchivoDeDatos) {
  // The lower-case spelling lets the end of the test check that a later save keeps the file's own
  // spelling and does not create DATOS.DAT.
  PonRuta("datos.dat");  // the data file as the folder spells it
  Modelo("AAA");
  Guarda("datos.dat");
  Guarda("datos.K03");
  Modelo("BBB");
  DatosModificados = true;
  // Answering No discards the modified BBB without saving it.
  messages_.answer(MsgAnswer::No);  // do not save BBB
  VentanasPrueba ventanas;

  const auto lista = ListaEstados();
  ASSERT_TRUE(lista.has_value());
  // Recovering asks once (Yes/No/Cancel, naming NombreDatos) and loads AAA from the snapshot. It
  // closes and reopens the windows, sets the loaded and solution flags, clears the modified ones
  // and leaves RutaDatos and NombreDatos on the data file.
  ASSERT_EQ(RecuperaEstado(Item(*lista, "datos.K03"), &ventanas), 1);

  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, "Archivo actual (datos) ha sido modificado. \xBFSalvar?");
  EXPECT_EQ(messages_.shown()[0].buttons, plat::MsgButtons::YesNoCancel);
  EXPECT_EQ(AbrevActual(), "AAA");
  EXPECT_EQ(ventanas.llamadas, (std::vector<std::string>{"cierra", "abre"}));
  EXPECT_EQ(ventanas.ventanasActivasAlCerrar, 0);
  EXPECT_EQ(VentanasActivas, 1);
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_FALSE(DatosModificados);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_EQ(plat::pathFrom1252(plat::fieldView(RutaDatos)), carpeta_ / "datos.dat");
  EXPECT_EQ(plat::fieldString(NombreDatos), "datos");

  // A later save writes the data file, not the snapshot.
  const auto estado = Lee(carpeta_ / "datos.K03");
  plat::setField(Profesores[0].ABREV, "CCC");
  ASSERT_EQ(EscribeDatos(), 1);
  EXPECT_EQ(Lee(carpeta_ / "datos.dat"), ImagenDatos());
  EXPECT_EQ(Lee(carpeta_ / "datos.K03"), estado);
  EXPECT_FALSE(fs::exists(carpeta_ / "datos.DAT"));
}

TEST_F(EstadosTest, RecuperarConSiGuardaPrimeroElArchivoActual) {
  Modelo("BBB");
  Guarda("DATOS.K01");
  Modelo("AAA");
  DatosModificados = true;
  const auto imagenAAA = ImagenDatos();
  // Answering Yes saves the current AAA to DATOS.DAT before the BBB snapshot is read.
  messages_.answer(MsgAnswer::Yes);

  // A null windows pointer is accepted: the recovery skips the window calls.
  ASSERT_EQ(RecuperaEstado(Item(*ListaEstados(), "DATOS.K01"), nullptr), 1);
  EXPECT_EQ(Lee(carpeta_ / "DATOS.DAT"), imagenAAA);
  EXPECT_EQ(AbrevActual(), "BBB");
}

TEST_F(EstadosTest, CancelarONoPoderGuardarDejanTodoComoEstaba) {
  Modelo("BBB");
  Guarda("DATOS.K01");
  // The second case needs a snapshot of the "anonimo" family.
  Guarda("anonimo.K01");
  const struct {
    const char* ruta;
    std::vector<MsgAnswer> respuestas;
    const char* estado;
  } casos[] = {
      {"DATOS.DAT", {MsgAnswer::Cancel}, "DATOS.K01"},
      // Yes to saving, then No to the anonymous name: nothing was saved, so nothing is read.
      {"anonimo.dat", {MsgAnswer::Yes, MsgAnswer::No}, "anonimo.K01"},
  };
  for (const auto& c : casos) {
    PonRuta(c.ruta);
    Modelo("AAA");
    DatosModificados = true;
    // The answers are queued in the order the boxes appear.
    for (MsgAnswer a : c.respuestas) messages_.answer(a);
    VentanasPrueba ventanas;
    // Both cases return 0 before any window call, leaving the model, the modified flag and
    // RutaDatos as they were.
    EXPECT_EQ(RecuperaEstado(Item(*ListaEstados(), c.estado), &ventanas), 0) << c.ruta;
    EXPECT_TRUE(ventanas.llamadas.empty()) << c.ruta;
    EXPECT_EQ(AbrevActual(), "AAA") << c.ruta;
    EXPECT_TRUE(DatosModificados) << c.ruta;
    EXPECT_EQ(plat::pathFrom1252(plat::fieldView(RutaDatos)), carpeta_ / c.ruta);
  }
  // The Yes answer in the second case did not create anonimo.dat.
  EXPECT_FALSE(fs::exists(carpeta_ / "anonimo.dat"));
}

// Answers like a user and notes whether a command was marked as running meanwhile.
struct MensajesEnOrden : plat::MessageService {
  // The member initializer runs before the constructor body installs this object, so the service
  // in place before it is captured and then restored by the destructor.
  plat::MessageService* previo = &plat::messageService();
  std::vector<bool> enOrden;
  MensajesEnOrden() { plat::setMessageService(this); }
  ~MensajesEnOrden() override { plat::setMessageService(previo); }
  plat::MsgAnswer show(std::string_view, std::string_view, plat::MsgIcon,
                       plat::MsgButtons) override {
    // Each box records whether a command was marked as running at that moment, and every box is
    // answered No.
    enOrden.push_back(HayOrdenEnCurso());
    return MsgAnswer::No;
  }
};

TEST_F(EstadosTest, NingunaCopiaAutomaticaMientrasPreguntan) {
  Modelo("BBB");
  Guarda("DATOS.K01");
  Modelo("AAA");
  DatosModificados = true;
  MensajesEnOrden mensajes;
  ASSERT_EQ(RecuperaEstado(Item(*ListaEstados(), "DATOS.K01"), nullptr), 1);
  // One question was asked while a command was marked as running, and the mark is gone once
  // RecuperaEstado returns.
  EXPECT_EQ(mensajes.enOrden, std::vector<bool>{true});
  EXPECT_FALSE(HayOrdenEnCurso());
}

TEST_F(EstadosTest, CadaItemActuaSobreSuPropioArchivo) {
  // The abbreviations "K15" and "150" show which snapshot was read, though one file name is a
  // prefix of the other.
  Modelo("K15");
  Guarda("DATOS.K15");
  Modelo("150");
  Guarda("DATOS.K150");
  Modelo("AAA");
  const auto lista = *ListaEstados();

  ASSERT_EQ(RecuperaEstado(Item(lista, "DATOS.K150"), nullptr), 1);
  EXPECT_EQ(AbrevActual(), "150");
  ASSERT_EQ(RecuperaEstado(Item(lista, "DATOS.K15"), nullptr), 1);
  EXPECT_EQ(AbrevActual(), "K15");

  // Deleting one of the two removes only its own file.
  EXPECT_TRUE(BorraEstado(Item(lista, "DATOS.K150")));
  EXPECT_TRUE(fs::exists(carpeta_ / "DATOS.K15"));
  EXPECT_FALSE(fs::exists(carpeta_ / "DATOS.K150"));
  EXPECT_TRUE(BorraEstado(Item(lista, "DATOS.K15")));
  EXPECT_FALSE(fs::exists(carpeta_ / "DATOS.K15"));
}

TEST_F(EstadosTest, ElItem00NoSeLeeNiSeBorraSolo) {
  // KOM has number 0.
  Crea("DATOS.KOM", "comentarios");
  Modelo("AAA");
  VentanasPrueba ventanas;
  const TEstado kom = Item(*ListaEstados(), "DATOS.KOM");

  // Item 00 returns 0 without asking, reading or closing windows, and the school stays loaded.
  EXPECT_EQ(RecuperaEstado(kom, &ventanas), 0);
  EXPECT_TRUE(ventanas.llamadas.empty());  // nothing read, the windows stay
  EXPECT_EQ(AbrevActual(), "AAA");
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(messages_.shown().empty());

  // BorraEstado reports success for KOM yet leaves the file on disk.
  EXPECT_TRUE(BorraEstado(kom));  // leaves the list, stays on disk
  EXPECT_TRUE(fs::exists(carpeta_ / "DATOS.KOM"));
}

TEST_F(EstadosTest, UnEstadoQueYaNoExisteNoSeLee) {
  Modelo("BBB");
  Guarda("DATOS.K02");
  const TEstado e = Item(*ListaEstados(), "DATOS.K02");
  // The file vanishes after the list was made, so the item outlives its file.
  fs::remove(carpeta_ / "DATOS.K02");
  Modelo("AAA");
  VentanasPrueba ventanas;

  // Recovery returns 0 with no message and no window calls, and BorraEstado still reports success.
  EXPECT_EQ(RecuperaEstado(e, &ventanas), 0);
  EXPECT_TRUE(ventanas.llamadas.empty());
  EXPECT_EQ(AbrevActual(), "AAA");
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(BorraEstado(e));  // already gone
}

// A snapshot that is no data file is refused before anything goes: the school, its
// windows, its flags and where a save goes stay as they were.
TEST_F(EstadosTest, UnEstadoRechazadoDejaLaEscuelaAbierta) {
  // These bytes are not a data file, so the reader refuses them.
  Crea("DATOS.K01", "no es un archivo de datos");
  Modelo("AAA");
  DatosCargados = SolucionEnMemoria = true;
  DatosModificados = false;
  const int profesores = NumProfesores;
  VentanasPrueba ventanas;

  EXPECT_EQ(RecuperaEstado(Item(*ListaEstados(), "DATOS.K01"), &ventanas), 0);
  EXPECT_TRUE(ventanas.llamadas.empty());
  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_FALSE(DatosModificados);
  EXPECT_EQ(NumProfesores, profesores);
  EXPECT_EQ(AbrevActual(), "AAA");
  ASSERT_EQ(messages_.shown().size(), 1u);  // the reader's message, naming the file
  EXPECT_NE(messages_.shown()[0].text.find("DATOS.K01"), std::string::npos);
  // RutaDatos still names the data file, not the snapshot.
  EXPECT_EQ(plat::pathFrom1252(plat::fieldView(RutaDatos)), carpeta_ / "DATOS.DAT");
}

// After a refused recovery the other items of the same list still name their own files
// and recover them.
TEST_F(EstadosTest, TrasUnaRecuperacionFallidaLosDemasItemsSiguenSiendoSuyos) {
  // K01 is unreadable, while K02 and K03 hold valid data sets.
  Crea("DATOS.K01", "no es un archivo de datos");
  Modelo("BBB");
  Guarda("DATOS.K02");
  Modelo("CCC");
  Guarda("DATOS.K03");
  Modelo("AAA");
  const auto lista = *ListaEstados();

  ASSERT_EQ(RecuperaEstado(Item(lista, "DATOS.K01"), nullptr), 0);
  ASSERT_EQ(AbrevActual(), "AAA");

  // After the refusal, K02 still reads its own BBB, and the data file stays current.
  ASSERT_EQ(RecuperaEstado(Item(lista, "DATOS.K02"), nullptr), 1);
  EXPECT_EQ(AbrevActual(), "BBB");
  EXPECT_EQ(plat::pathFrom1252(plat::fieldView(RutaDatos)), carpeta_ / "DATOS.DAT");
  EXPECT_EQ(plat::fieldString(NombreDatos), "DATOS");

  // Deleting acts on the item's own file in the same way.
  ASSERT_EQ(RecuperaEstado(Item(lista, "DATOS.K01"), nullptr), 0);
  EXPECT_TRUE(BorraEstado(Item(lista, "DATOS.K03")));
  EXPECT_FALSE(fs::exists(carpeta_ / "DATOS.K03"));
  EXPECT_TRUE(fs::exists(carpeta_ / "DATOS.K02"));
}

// Hand-made items name the data file itself, another family's snapshot, a path leaving the folder,
// and an empty name. Each is refused by both calls, and neither the model nor the folder changes.
TEST_F(EstadosTest, UnItemAjenoALaFamiliaNoTocaNada) {
  Crea("DATOS.DAT");
  Crea("OTRO.K01");
  Modelo("AAA");
  for (const char* archivo : {"DATOS.DAT", "OTRO.K01", "../DATOS.K01", ""}) {
    // Every case carries number 1, so only the file name decides the refusal.
    const TEstado e{1, archivo, "", ""};
    EXPECT_EQ(RecuperaEstado(e, nullptr), 0) << archivo;
    EXPECT_FALSE(BorraEstado(e)) << archivo;
  }
  EXPECT_EQ(AbrevActual(), "AAA");
  EXPECT_EQ(EnCarpeta(), (std::vector<std::string>{"DATOS.DAT", "OTRO.K01"}));
}

TEST_F(EstadosTest, BorrarTodosBorraLaFamiliaEntera) {
  for (const char* a :
       {"DATOS.K01", "datos.k02", "DATOS.K150", "DATOS.KOM", "DATOS.DAT", "DATOS.CFG", "OTRO.K01"})
    Crea(a);
  fs::create_directories(carpeta_ / "DATOS.K07");

  // -1 deletes every snapshot file of the family in any case, K150 and KOM included, and keeps the
  // data and config files, other families and the K07 directory.
  BorraEstados(-1);
  EXPECT_EQ(EnCarpeta(),
            (std::vector<std::string>{"DATOS.CFG", "DATOS.DAT", "DATOS.K07", "OTRO.K01"}));
  EXPECT_TRUE(ListaEstados()->empty());
}

// A number deletes only that file: 3 removes K03 but not K30, 0 leaves KOM on disk, and -2 deletes
// nothing.
TEST_F(EstadosTest, BorraEstadosPorNumero) {
  for (const char* a : {"DATOS.K03", "DATOS.K30", "DATOS.KOM"}) Crea(a);
  BorraEstados(3);
  BorraEstados(0);
  BorraEstados(-2);
  EXPECT_EQ(EnCarpeta(), (std::vector<std::string>{"DATOS.K30", "DATOS.KOM"}));
}

}  // namespace
