#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "files/ArchivoDatosNucleo.h"
#include "files/ArchivoDatosRegistros.h"
#include "files/Config.h"
#include "files/RutaDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Apila.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Entorno.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "support/ArchivosDanados.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;
using testing_support::ScriptedMessages;
using testing_support::TempProgramFolder;
using Bytes = std::vector<uint8_t>;
using archivo_datos::Veredicto;

namespace {

// ---------------------------------------------------------------------------------
// Bytes of files

Bytes LeeBytes(const fs::path& ruta) {
  Bytes b;
  EXPECT_TRUE(plat::readWholeFile(ruta, b)) << ruta;
  return b;
}

void EscribeBytes(const fs::path& ruta, const Bytes& b) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

int32_t Le32(const Bytes& b, std::size_t d) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | b.at(d + k);
  return static_cast<int32_t>(v);
}
int16_t Le16(const Bytes& b, std::size_t d) {
  return static_cast<int16_t>(b.at(d) | (b.at(d + 1) << 8));
}
void Pon32(Bytes& b, std::size_t d, int32_t v) {
  for (int k = 0; k < 4; ++k)
    b.at(d + k) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}
void Pon16(Bytes& b, std::size_t d, int16_t v) {
  b.at(d) = static_cast<uint8_t>(v);
  b.at(d + 1) = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
std::string Texto(const Bytes& b, std::size_t d, std::size_t n) {
  std::string s(reinterpret_cast<const char*>(b.data() + d), n);
  return s.substr(0, s.find('\0'));
}

// The header of an image and where its blocks lie, measured independently of the reader
// from the block table of the format (version 'M').
struct Medida {
  std::string etiqueta;
  std::vector<long long> enteros;
  std::size_t inicio = 0, nombres = 0, grupos = 0, profesores = 0, aulas = 0, lineas = 0,
              asigProfs = 0, departs = 0, conexiones = 0, rejillas = 0, comentarioGeneral = 0,
              sesiones = 0, comentarioSolucion = 0, textos = 0, comentarios = 0, fin = 0;
  std::size_t Conexion(int k) const { return conexiones + 32u * k; }
  std::size_t Sesion(int i) const { return sesiones + 100u * i; }
  std::size_t Linea(int i) const { return lineas + 188u * i; }
  std::size_t Entidad(std::size_t bloque, int i) const { return bloque + 440u * i; }
};

Medida Mide(const Bytes& b) {
  Medida m;
  const std::string texto(b.begin(), b.begin() + std::min<std::size_t>(b.size(), 400));
  std::istringstream in(texto);
  in >> m.etiqueta;
  for (int k = 0; k < 30; ++k) {
    long long v = 0;
    in >> v;
    m.enteros.push_back(v);
  }
  m.inicio = static_cast<std::size_t>(in.tellg()) + 1;
  auto n = [&m](int k) { return static_cast<std::size_t>(m.enteros[k - 1]); };
  std::size_t pos = m.inicio;
  auto bloque = [&pos](std::size_t& donde, std::size_t bytes) {
    donde = pos;
    pos += bytes;
  };
  bloque(m.nombres, n(3) * 76);
  bloque(m.grupos, n(4) * 440);
  bloque(m.profesores, n(5) * 440);
  bloque(m.aulas, n(6) * 440);
  bloque(m.lineas, n(7) * 188);
  bloque(m.asigProfs, n(8) * 136);
  bloque(m.departs, n(27) * 500);
  bloque(m.conexiones, 1000 * 32);
  m.rejillas = pos;
  for (int k = 0; k < 1000; ++k) {
    const int32_t filas = Le32(b, m.Conexion(k) + 24), columnas = Le32(b, m.Conexion(k) + 28);
    if (filas > 0 && columnas > 0) pos += std::size_t(filas + 1) * std::size_t(columnas + 1) * 24;
  }
  bloque(m.comentarioGeneral, 1200);
  bloque(m.sesiones, (n(9) + 1) * 100);
  bloque(m.comentarioSolucion, 1200);
  bloque(m.textos, n(10) * 148);
  bloque(m.comentarios, (n(4) + n(5) + n(6)) * 308);
  m.fin = pos;
  return m;
}

// The same image with header integer k (1-based) replaced.
Bytes ConEntero(const Bytes& b, int k, long long valor) {
  Medida m = Mide(b);
  m.enteros[k - 1] = valor;
  std::string cabecera = m.etiqueta + " ";
  for (long long v : m.enteros) cabecera += std::to_string(v) + " ";
  Bytes r(cabecera.begin(), cabecera.end());
  r.insert(r.end(), b.begin() + static_cast<std::ptrdiff_t>(m.inicio), b.end());
  return r;
}

// ---------------------------------------------------------------------------------
// Fixture

void VaciaGlobales() {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  for (int32_t& c : Cortes) c = 0;
  MaxHorasProf = 5;
  MinHorasProf = 2;
  UsarMediasHoras = SesionesEnMitad = UsarVistaPrGrAs = UsarProfIndet = UsarAulaIndet = 0;
  UsarConexFlex = UsarMacrosPref = ImpedirCambiarNombres = 0;
  archivo_datos::RehaceTablaBandas();
  DatosCargados = DatosModificados = SolucionEnMemoria = SolucionModificada = false;
  SolucionAlDia = 0;
  HayErrores = 0;
}

// Every occupancy cell of the entities in use, for comparisons.
std::vector<int32_t> Ocupacion() {
  std::vector<int32_t> o;
  for (TEntidad* tabla : {Grupos, Profesores, Aulas}) {
    const int capas = tabla == Aulas ? CapasAula : 1;
    for (int32_t i = 0; i < NumEntidades(tabla); ++i)
      o.insert(o.end(), tabla[i].Ocupacion, tabla[i].Ocupacion + CeldasSemana * capas);
  }
  return o;
}

bool ModeloVacio() {
  return NumNomAsigs == 0 && NumGrupos == 0 && NumProfesores == 0 && NumAulas == 0 &&
         NumLineasAsig == 0 && NumAsigProfs == 0 && NumAsigDeparts == 0 && UltimaSesion == 0 &&
         Sesiones[0].Linea == Ninguno && Conexiones[5].Celdas == nullptr &&
         Comentarios[0].id == Ninguno && ComentarioGeneral[0] == 0 &&
         TextosLibres[0].Posicion == -1;
}

class ArchivoDatosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReservaModelo(), 1);
    VaciaGlobales();
    ruta_ = carpeta_.path() / "DATOS.DAT";
    plat::setField(RutaDatos, plat::pathTo1252(ruta_));
  }
  void TearDown() override {
    LiberaModelo();
    PonAvisosDatos(nullptr);
    plat::setField(CabeceraDatos, EtiquetaDatos);
  }

  static int Nombre(const char* abrev, const char* nombre) {
    const int i = NumNomAsigs++;
    NomAsigs[i].id = i;
    plat::setField(NomAsigs[i].ABREV, abrev);
    plat::setField(NomAsigs[i].NOMBRE, nombre);
    NomAsigs[i].POND = 2;
    return i;
  }
  static int Entidad(TEntidad* tabla, const char* abrev, const char* texto = "") {
    int32_t& n = tabla == Grupos ? NumGrupos : tabla == Profesores ? NumProfesores : NumAulas;
    const int i = n++;
    TEntidad& e = tabla[i];
    e.id = i;
    e.N = 10 * (i + 1);
    plat::setField(e.ABREV, abrev);
    if (tabla != Grupos) plat::setField(e.NOMBRE, std::string("Nombre ") + abrev);
    plat::setField(e.TEXTO, texto);
    return i;
  }
  static int Linea(const char* asig, const char* grup, const char* prof, const char* aula0,
                   int32_t nomAsig, int32_t grupo, int32_t profesor, int32_t aula) {
    const int i = NumLineasAsig++;
    TLineaAsig& l = LineasAsig[i];
    l.id = i;
    plat::setField(l.ASIG, asig);
    plat::setField(l.GRUP, grup);
    plat::setField(l.PROF, prof);
    plat::setField(l.AULA[0], aula0);
    plat::setField(l.NHORAS, "2");
    plat::setField(l.SESI, "11");
    l.NomAsig = nomAsig;
    l.Grupo = grupo;
    l.Profesor = profesor;
    l.Aula = aula;
    l.NALUM = 25;
    l.TIPO = 'N';
    return i;
  }
  // A piece of the line, alone in its ring, unplaced.
  static int Pieza(int i, int linea) {
    TSesion& s = Sesiones[i];
    const TLineaAsig& l = LineasAsig[linea];
    s.Linea = linea;
    s.NomAsig = l.NomAsig;
    s.Grupo = l.Grupo;
    s.Profesor = l.Profesor;
    s.Aula = l.Aula;
    s.Siguiente = i;
    s.Posicion = -1;
    s.Longitud = static_cast<int8_t>(UnidadPieza());
    s.NALUM = l.NALUM;
    s.TIPO = l.TIPO;
    s.NumBloque = Ninguno;
    if (i > UltimaSesion) UltimaSesion = i;
    return i;
  }
  static void Anillo(std::initializer_list<int> piezas) {
    std::vector<int> p(piezas);
    for (std::size_t k = 0; k < p.size(); ++k) Sesiones[p[k]].Siguiente = p[(k + 1) % p.size()];
  }

  // A school that uses every block of the file: a free subject name, group name parts,
  // a packed condition code with an empty entry inside, a room taking two sessions,
  // a "*" teacher and a room chosen by the generator, a connection with a grid, one
  // without, and a flexible one whose grid went, pieces placed, unplaced, fixed and
  // marked, a placeholder, free texts with a gap, comments and department lines, in
  // half-hour mode.
  void EscuelaCompleta() {
    NumDias = 5;
    NumHoras = 6;
    Cortes[0] = 3;
    archivo_datos::RehaceTablaBandas();
    UsarMediasHoras = 1;
    SesionesEnMitad = 1;
    MaxHorasProf = 6;
    MinHorasProf = 1;
    UsarVistaPrGrAs = 1;
    ImpedirCambiarNombres = 1;

    Nombre("MAT", "Matem\xE1ticas");
    NumNomAsigs++;  // record 1 free
    const int len = Nombre("LEN", "Lengua");
    NomAsigs[len].ACTIV = 1;
    NomAsigs[len].COLORFONDO = 0x123456;
    plat::setField(NomAsigs[len].ABREV8, "LENGUA");

    for (const char* abrev : {"1A", "1B"}) {
      const int g = Entidad(Grupos, abrev, "Primero");
      plat::setField(Grupos[g].G.TURNO, "M");
      plat::setField(Grupos[g].G.NIVEL, "ESO");
      plat::setField(Grupos[g].G.CURSO, "1");
      plat::setField(Grupos[g].G.GRUPO, abrev + 1);
      plat::setField(Grupos[g].G.TUTOR, "PEP");
      Grupos[g].MAXIMO = 30;
    }
    Grupos[0].CuadroHorario[0] = 'x';
    Grupos[1].CuadroHorario[10] = 'p';
    Entidad(Profesores, "PEP", "Ciencias");
    Entidad(Profesores, "ANA", "Letras");
    Entidad(Profesores, "LUI", "Letras");
    Profesores[0].MAXIMO = 5;
    Profesores[0].MINHDIA = 1;
    std::memcpy(Profesores[0].PREF + 4, "Ax04", 4);  // entry 0 empty, entry 1 in use
    Profesores[1].CuadroHorario[59] = 'z';
    Entidad(Aulas, "A1", "B");
    Entidad(Aulas, "A2", "B");
    for (int k = 30; k < 40; ++k) Aulas[1].CuadroHorario[k] = '2';
    UsarMacrosPref = 1;

    const int l0 = Linea("MAT", "1A", "PEP", "A1", 0, 0, 0, 0);
    const int l1 = Linea("LEN", "1B", "*", "A1", len, 1, Indeterminado, Indeterminado);
    plat::setField(LineasAsig[l1].AULA[1], "A2");
    const int l2 = Linea("MAT", "1A", "ANA", "A2", 0, 0, 1, 1);
    const int l3 = Linea("LEN", "1B", "LUI", "", len, 1, 2, Ninguno);
    LineasAsig[l2].NCON = LineasAsig[l3].NCON = 5;
    LineasAsig[l2].NCONFLEX = 7;
    LineasAsig[l2].NIVELCON = 1;
    plat::setField(LineasAsig[l2].SESICON, "1");
    std::memcpy(LineasAsig[l0].PREF, "@p02", 4);
    UsarProfIndet = UsarAulaIndet = UsarConexFlex = 1;

    TAsigProf& ap = AsigProfs[0];
    ap.id = 0;
    ap.NomAsig = len;
    plat::setField(ap.ASIG, "LEN");
    plat::setField(ap.NIVEL, "ESO");
    plat::setField(ap.CURSO, "1");
    ap.Profesores[0] = 1;
    ap.Profesores[1] = 2;
    plat::setField(ap.PR[0], "ANA");
    plat::setField(ap.PR[1], "LUI");
    ap.NGR[0] = ap.NGR[1] = 1;
    NumAsigProfs = 1;

    for (int d = 0; d < 2; ++d) {
      TAsigDepart& a = AsigDeparts[d];
      a.id = d;
      a.MARCA = 1;
      plat::setField(a.DEPART, "Letras");
      a.NomAsig = len;
      plat::setField(a.ASIG, "LEN");
      plat::setField(a.NIVEL, "ESO");
      plat::setField(a.CURSO, "1");
      plat::setField(a.NHORAS, "3");
      plat::setField(a.SESI, "111");
      a.TIPO = 'T';
      a.NGRUPOS = 2;
      a.THORAS = 6;
      plat::setField(a.GRUPOS, "1A,1B");
      a.PROFINDET = 1;
      a.Profesores[0] = 1;
      plat::setField(a.PR[0], "ANA");
      a.NGR[0] = 2;
      plat::setField(a.GR[0], "1A 1B");
    }
    NumAsigDeparts = 2;

    // Connection 5: rows for lines 2 and 3, real lines up to column 4.
    TConexion& c5 = Conexiones[5];
    ASSERT_EQ(ReservaCeldasConexion(c5, 2, ColumnasRejilla()), 1);
    for (int k = 0; k < c5.CeldasReservadas; ++k) IniciaCeldaConexion(&c5.Celdas[k]);
    auto celda = [](int con, int fila, int col, int linea) {
      TCeldaConexion* c = CeldaConexion(con, fila, col);
      c->Linea = linea;
      c->Unidad = 1;
      c->NumPieza = 0;
      c->NumPiezas = 1;
      c->Conexion = static_cast<int16_t>(con);
      c->NumBloque = 0;
    };
    celda(5, 0, 0, l2);
    celda(5, 1, 0, l3);
    celda(5, 0, 4, l2);
    CeldaConexion(5, 2, 0)->NumBloque = 0;
    CeldaConexion(5, 2, 0)->Unidad = 1;
    c5.Tipo = 0;
    c5.COLORFONDO = 0xABCDEF;
    // Connection 9: a grid without any real line.
    ASSERT_EQ(ReservaCeldasConexion(Conexiones[9], 1, ColumnasRejilla()), 1);
    for (int k = 0; k < Conexiones[9].CeldasReservadas; ++k)
      IniciaCeldaConexion(&Conexiones[9].Celdas[k]);
    // Connection 7: counts left behind without a grid.
    Conexiones[7].Tipo = 1;
    Conexiones[7].Filas = 2;
    Conexiones[7].Columnas = 60;

    // Pieces.
    Pieza(0, l0);
    Pieza(1, l0);
    Sesiones[1].NumPieza = 1;
    Sesiones[0].NumPiezas = Sesiones[1].NumPiezas = 2;
    Sesiones[0].NumBloque = Sesiones[1].NumBloque = 0;
    Anillo({0, 1});
    Pieza(2, l1);
    Sesiones[2].ProfesorElegido = 1;
    Sesiones[2].AulaElegida = 0;
    Pieza(3, l2);
    Pieza(4, l3);
    Sesiones[4].Fila = 1;
    Sesiones[3].Fila = 0;
    Sesiones[5] = Sesiones[4];
    Sesiones[5].Linea = Ninguno;  // placeholder of an empty cell
    Sesiones[5].NomAsig = Sesiones[5].Grupo = Sesiones[5].Profesor = Sesiones[5].Aula = Ninguno;
    Sesiones[5].Longitud = 0;
    Sesiones[5].Fila = 2;
    for (int p : {3, 4, 5}) {
      Sesiones[p].NCON = 5;
      Sesiones[p].NumBloque = 0;
      Sesiones[p].Columna = 0;
    }
    Anillo({3, 4, 5});
    Pieza(6, l0);
    Sesiones[6].Indicadores = IndMarcada;
    Pieza(7, l2);
    Sesiones[7].ProfesorReasignado = 2;
    Sesiones[7].Indicadores = IndFijada | IndTrabajo;
    Sesiones[7].Edificio = 'B';
    UltimaSesion = 7;
    ColocaBloque(0, 2);
    ColocaBloque(2, 12);
    ColocaBloque(3, 24);
    ColocaBloque(7, 36);
    ASSERT_EQ(Sesiones[1].Posicion, 3);
    ASSERT_EQ(Sesiones[4].Posicion, 24);
    for (int i = 0; i <= UltimaSesion; ++i) RegistraProfesorElegido(i);
    ASSERT_EQ(AsigProfs[0].Asignados[0], 1);

    TextoLibre(0)->Posicion = 5;
    TextoLibre(0)->Profesor = 0;
    plat::setField(TextoLibre(0)->Lineas[0], "Reuni\xF3n");
    plat::setField(TextoLibre(0)->Lineas[1], "Sala 2");
    TextoLibre(2)->Posicion = 40;
    TextoLibre(2)->Grupo = 1;
    plat::setField(TextoLibre(2)->Lineas[0],
                   "Tutor\xED"
                   "a");

    plat::setField(BufComentario, "Grupo con desdobles");
    GuardaComentario(Grupos, 0);
    plat::setField(BufComentario, "Jefa de departamento");
    GuardaComentario(Profesores, 1);
    plat::setField(ComentarioGeneral, "Horario del curso");
    plat::setField(ComentarioSolucion, "Versi\xF3n final");

    SolucionEnMemoria = true;
    DatosCargados = true;
    ASSERT_EQ(InformeConsistencia(), "");
  }

  // A small school for the edge cases: two groups, two teachers, one room, two lines.
  void EscuelaPequena() {
    Nombre("MAT", "Matem\xE1ticas");
    Entidad(Grupos, "1A");
    Entidad(Grupos, "1B");
    Entidad(Profesores, "PEP", "Ciencias");
    Entidad(Profesores, "ANA", "Letras");
    Entidad(Aulas, "A1");
    Linea("MAT", "1A", "PEP", "A1", 0, 0, 0, 0);
    Linea("MAT", "1B", "ANA", "A1", 0, 1, 1, 0);
    Pieza(0, 0);
    Pieza(1, 1);
    Pieza(2, 0);
    SolucionEnMemoria = true;
    DatosCargados = true;
  }

  // Writes the model to DATOS.DAT and reads it back.
  int EscribeYLee() {
    EXPECT_EQ(EscribeDatos(), 1);
    VaciaGlobales();
    return LeeDatos(plat::pathTo1252(ruta_).c_str());
  }

  int LeeImagen(const Bytes& b) {
    EscribeBytes(ruta_, b);
    return LeeDatos(plat::pathTo1252(ruta_).c_str());
  }

  // After a refused file: the message, an empty consistent model, nothing loaded.
  void EsperaRechazo(const std::string& mensaje) {
    ASSERT_FALSE(mensajes_.shown().empty());
    EXPECT_EQ(mensajes_.shown().back().text, mensaje);
    EXPECT_EQ(mensajes_.shown().back().icon, plat::MsgIcon::Stop);
    EXPECT_TRUE(ModeloVacio());
    EXPECT_FALSE(DatosCargados);
    EXPECT_FALSE(SolucionEnMemoria);
    EXPECT_FALSE(DatosModificados);
    EXPECT_EQ(plat::fieldView(CabeceraDatos), EtiquetaDatos);
    EXPECT_EQ(plat::fieldView(RutaDatos), plat::pathTo1252(carpeta_.path() / "anonimo.dat"));
    EXPECT_EQ(InformeConsistencia(), "");
  }

  TempProgramFolder carpeta_;
  ScriptedMessages mensajes_;
  fs::path ruta_;
};

// ---------------------------------------------------------------------------------
// Layout

TEST_F(ArchivoDatosTest, RecordsLieAtTheirOffsetsWithZeroPaddingAndReferences) {
  using namespace archivo_datos;
  // The bytes one record writes.
  auto imagen = [](const auto& campos) {
    plat::BinaryWriter w;
    Escritor c(w);
    campos(c);
    return w.take();
  };

  TEntidad g{};
  g.id = 7;
  plat::setField(g.G.TURNO, "T");
  plat::setField(g.G.NIVEL, "ESO");
  plat::setField(g.G.CURSO, "2");
  plat::setField(g.G.GRUPO, "B");
  plat::setField(g.G.TUTOR, "JUAN");
  plat::setField(g.ABREV, "2B");
  g.MAXIMO = 0x11223344;
  std::memset(g.CuadroHorario, '.', CeldasSemana);
  g.CuadroHorario[279] = 'x';
  int32_t celdas[4] = {};
  g.Ocupacion = celdas;
  g.Reservado[1] = -2;
  const Bytes e = imagen([&](Escritor& c) { CamposEntidad(c, g, true); });
  ASSERT_EQ(e.size(), 440u);
  EXPECT_EQ(Le32(e, 0), 7);
  EXPECT_EQ(Texto(e, 8, 2), "T");
  EXPECT_EQ(Texto(e, 10, 6), "ESO");
  EXPECT_EQ(Texto(e, 16, 4), "2");
  EXPECT_EQ(Texto(e, 20, 2), "B");
  EXPECT_EQ(Texto(e, 22, 5), "JUAN");
  EXPECT_EQ(Texto(e, 49, 5), "2B");
  EXPECT_EQ(Le16(e, 54), 0);
  EXPECT_EQ(Le32(e, 56), 0x11223344);
  EXPECT_EQ(e[146], '.');
  EXPECT_EQ(e[425], 'x');
  EXPECT_EQ(Le32(e, 428), 0);  // the occupancy reference is not stored
  EXPECT_EQ(Le32(e, 436), -2);

  TSesion s{};
  s.Linea = 3;
  s.Siguiente = 9;
  s.Indicadores = IndFijada | IndMarcada | IndTrabajo;
  s.Posicion = -1;
  s.Longitud = 2;
  s.NALUM = 0x01020304;
  s.TIPO = 'Q';
  s.DesplBloque = -3;
  s.NumBloque = Ninguno;
  s.Edificio = 'E';
  s.NIVELCON = 4;
  s.Partida = 1;
  s.Fila = 2;
  s.Columna = 200;
  s.Emparejada = 1;
  const Bytes p = imagen([&](Escritor& c) { CamposSesion(c, s); });
  ASSERT_EQ(p.size(), 100u);
  EXPECT_EQ(Le32(p, 52), 9);
  EXPECT_EQ(Le32(p, 56), 3);  // bit 2 is not stored, nor the other three bytes
  EXPECT_EQ(Le32(p, 60), -1);
  EXPECT_EQ(Le32(p, 64), 2);
  EXPECT_EQ(Le32(p, 68), 0x01020304);
  EXPECT_EQ(Le16(p, 72), 'Q');
  EXPECT_EQ(Le16(p, 74), -3);
  EXPECT_EQ(Le16(p, 80), Ninguno);
  EXPECT_EQ(p[82], 'E');
  EXPECT_EQ(Le16(p, 88), 4);
  EXPECT_EQ(p[90], 1);
  EXPECT_EQ(p[91], 2);
  EXPECT_EQ(p[92], 200);
  EXPECT_EQ(Le32(p, 96), 1);

  TLineaAsig l{};
  plat::setField(l.AULA[4], "Z9");
  l.Actividad = 44;
  l.EDIFICIO = 'C';
  plat::setField(l.NHORAS, "2\xBD");
  l.NALUM = 31;
  l.NCON = 12;
  l.Reservado = 'F';
  l.NIVELCON = 3;
  plat::setField(l.SESICON, "1");
  l.PREF[0] = 'A';
  const Bytes li = imagen([&](Escritor& c) { CamposLinea(c, l); });
  ASSERT_EQ(li.size(), 188u);
  EXPECT_EQ(Texto(li, 39, 5), "Z9");
  EXPECT_EQ(Le32(li, 68), 44);
  EXPECT_EQ(li[72], 'C');
  EXPECT_EQ(Texto(li, 73, 4), "2\xBD");
  EXPECT_EQ(Le16(li, 106), 31);
  EXPECT_EQ(Le16(li, 110), 12);
  EXPECT_EQ(li[114], 'F');
  EXPECT_EQ(Le16(li, 116), 3);
  EXPECT_EQ(Texto(li, 118, 29), "1");
  EXPECT_EQ(li[147], 'A');

  // The other records: their sizes and one field near the end of each.
  TNomAsig n{};
  n.ACTIV = 1;
  TAsigProf ap{};
  ap.Asignados[9] = 5;
  TAsigDepart ad{};
  plat::setField(ad.GR[9], "ULTIMO");
  ConexionArchivo con;
  con.Columnas = 61;
  TCeldaConexion ce{};
  ce.Pieza = 77;
  TTextoLibre t{};
  plat::setField(t.Lineas[4], "FIN");
  TComentario cm{};
  plat::setField(cm.Texto, "comentario");
  const struct {
    std::size_t tam, desplazamiento;
    int32_t valor;  // first byte(s) expected there
    Bytes b;
  } otros[] = {
      {76, 72, 1, imagen([&](Escritor& c) { CamposNomAsig(c, n); })},
      {136, 133, 5, imagen([&](Escritor& c) { CamposAsigProf(c, ap); })},
      {500, 477, 'U', imagen([&](Escritor& c) { CamposAsigDepart(c, ad); })},
      {32, 28, 61, imagen([&](Escritor& c) { CamposConexion(c, con); })},
      {24, 20, 77, imagen([&](Escritor& c) { CamposCelda(c, ce); })},
      {148, 120, 'F', imagen([&](Escritor& c) { CamposTextoLibre(c, t); })},
      {308, 8, 'c', imagen([&](Escritor& c) { CamposComentario(c, cm); })},
  };
  for (const auto& o : otros) {
    ASSERT_EQ(o.b.size(), o.tam);
    EXPECT_EQ(o.b.at(o.desplazamiento), o.valor) << o.tam;
  }
}

TEST_F(ArchivoDatosTest, HeaderIsTheTagAndThirtyIntegers) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  EXPECT_EQ(m.etiqueta, "VASTEL-VM.00E");
  const std::vector<long long> esperados = {5, 6, 3, 2, 3, 2, 4, 1, 7, 2, 3, 0, 0, 0, 0,
                                            0, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 0, 0};
  EXPECT_EQ(m.enteros, esperados);
  const std::string principio(img.begin(), img.begin() + 20);
  EXPECT_EQ(principio, "VASTEL-VM.00E 5 6 3 ");
  EXPECT_EQ(img.size(), m.fin);
}

// ---------------------------------------------------------------------------------
// Round trip

TEST_F(ArchivoDatosTest, WriteReadWriteGivesTheSameBytesAndTheSameSchool) {
  EscuelaCompleta();
  DatosModificados = SolucionModificada = true;
  const std::vector<int32_t> ocupacion = Ocupacion();
  const Bytes primera = ImagenDatos();

  ASSERT_EQ(EscribeDatos(), 1);
  EXPECT_EQ(LeeBytes(ruta_), primera);
  EXPECT_FALSE(DatosModificados);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_EQ(Sesiones[7].Indicadores, IndFijada);  // the working bit went in memory too
  EXPECT_TRUE(fs::exists(carpeta_.path() / "DATOS.CFG"));
  EXPECT_TRUE(fs::exists(carpeta_.path() / "TAVIMERO.CFG"));

  VaciaGlobales();
  DatosModificados = true;
  ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta_).c_str()), 1);
  EXPECT_TRUE(mensajes_.shown().empty());
  EXPECT_EQ(InformeConsistencia(), "");
  EXPECT_EQ(ImagenDatos(), primera);
  EXPECT_EQ(Ocupacion(), ocupacion);

  EXPECT_TRUE(DatosCargados);
  EXPECT_TRUE(SolucionEnMemoria);
  EXPECT_FALSE(DatosModificados);
  EXPECT_FALSE(SolucionModificada);
  EXPECT_EQ(SolucionAlDia, 0);
  EXPECT_TRUE(ClavesPendientes);
  EXPECT_EQ(plat::fieldView(CabeceraDatos), "VASTEL-VM.00E");
  EXPECT_EQ(plat::fieldView(CarpetaDatos), plat::pathTo1252(carpeta_.path()));
  EXPECT_EQ(TablaBandas[0], 2);
  EXPECT_EQ(TablaBandas[2], 6);
  EXPECT_EQ(TablaBandas[3], 12);

  // Grids come back with the row stride as their columns; the counts of a connection
  // without a grid are not kept.
  EXPECT_EQ(Conexiones[5].Filas, 2);
  EXPECT_EQ(Conexiones[5].Columnas, 60);
  EXPECT_EQ(CeldaConexion(5, 0, 4)->Linea, 2);
  EXPECT_EQ(CeldaConexion(5, 1, 0)->Linea, 3);
  EXPECT_EQ(CeldaConexion(5, 0, 6)->Linea, Ninguno);
  EXPECT_EQ(Conexiones[5].COLORFONDO, 0xABCDEF);
  EXPECT_EQ(Conexiones[9].Columnas, 60);
  EXPECT_EQ(Conexiones[7].Filas, 0);
  EXPECT_EQ(Conexiones[7].Columnas, 0);
  EXPECT_EQ(Conexiones[7].Tipo, 1);

  EXPECT_EQ(plat::fieldView(Grupos[1].G.GRUPO), "B");
  EXPECT_EQ(std::memcmp(Profesores[0].PREF + 4, "Ax04", 4), 0);
  EXPECT_EQ(LineasAsig[1].Aula, Indeterminado);
  EXPECT_EQ(Sesiones[2].FilaBolsa, 0);
  EXPECT_EQ(AsigProfs[0].Asignados[0], 1);  // counted again, not added to the stored count
  EXPECT_EQ(NumTextosLibres, 2);
  EXPECT_EQ(TextoLibre(1)->Posicion, 40);
  EXPECT_EQ(plat::fieldView(TextoLibre(1)->Lineas[0]),
            "Tutor\xED"
            "a");
  EXPECT_EQ(TextoLibre(2)->Posicion, -1);
  ASSERT_EQ(LeeComentario(Profesores, 1), 1);
  EXPECT_EQ(plat::fieldView(BufComentario), "Jefa de departamento");
  EXPECT_EQ(plat::fieldView(ComentarioSolucion), "Versi\xF3n final");

  // Read and written once more: still the same bytes.
  ASSERT_EQ(EscribeYLee(), 1);
  EXPECT_EQ(ImagenDatos(), primera);
}

TEST_F(ArchivoDatosTest, GridsAreStoredUpToTheirLastColumnWithARealLine) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  // Connection 5: real lines up to column 4: columns 5, six cells a row, three rows.
  EXPECT_EQ(Le32(img, m.Conexion(5) + 24), 2);
  EXPECT_EQ(Le32(img, m.Conexion(5) + 28), 5);
  EXPECT_EQ(Le32(img, m.Conexion(5) + 0), 0);   // member list reference
  EXPECT_EQ(Le32(img, m.Conexion(5) + 20), 0);  // grid reference
  // Connection 9: no real line: columns 1, two cells a row, two rows.
  EXPECT_EQ(Le32(img, m.Conexion(9) + 24), 1);
  EXPECT_EQ(Le32(img, m.Conexion(9) + 28), 1);
  // Connection 7 has no grid: its counts are stored as 0 and no cell follows.
  EXPECT_EQ(Le32(img, m.Conexion(7) + 24), 0);
  EXPECT_EQ(Le32(img, m.Conexion(7) + 28), 0);
  EXPECT_EQ(m.comentarioGeneral - m.rejillas, (3u * 6 + 2u * 2) * 24);
  EXPECT_EQ(Le32(img, m.rejillas + 4 * 24), 2);               // row 0, column 4
  EXPECT_EQ(Le32(img, m.rejillas + (6 + 0) * 24), 3);         // row 1, column 0
  EXPECT_EQ(Le32(img, m.rejillas + (12 + 0) * 24), Ninguno);  // summary row
  EXPECT_EQ(Le16(img, m.rejillas + 12 * 24 + 14), 0);
  EXPECT_EQ(Texto(img, m.comentarioGeneral, 1200), "Horario del curso");
}

// The cell layouts fit the day of the school read: a layout its own settings file gives
// keeps all but hours past the day or running backwards; a school without a settings
// file, or with one that is no settings file, keeps the layouts in use: those that ran to
// the end of the day before run to the end of its day, the others keep their hours
// clipped to its day.
TEST_F(ArchivoDatosTest, CellLayoutsFitTheDayOfTheSchoolRead) {
  auto escuela = [this](int horas, const char* nombre) {
    VaciaGlobales();
    EscuelaPequena();
    NumHoras = horas;
    const fs::path ruta = carpeta_.path() / nombre;
    plat::setField(RutaDatos, plat::pathTo1252(ruta));
    EXPECT_EQ(EscribeDatos(), 1);
    return ruta;
  };
  auto lee = [](const fs::path& ruta) {
    for (TConfigCelda& c : ConfigCeldas) c.AnchoCelda = 7;  // the previous school's
    return LeeDatos(plat::pathTo1252(ruta).c_str());
  };
  auto cfg = [](const fs::path& ruta) { return fs::path(ruta).replace_extension(".CFG"); };
  auto horas = [](int indice) {
    const TConfigCelda& c = ConfigCeldas[indice];
    return std::to_string(c.PrimeraHora) + "-" + std::to_string(c.UltimaHora);
  };

  // An eight-hour school whose teacher layout runs backwards, with a wide group cell.
  for (int i = 0; i < NumConfigCeldas; ++i) PonDefectosVista(i);
  ConfigCeldas[ConfigGrupo].AnchoCelda = 130;
  ConfigCeldas[ConfigGrupo].UltimaHora = 8;
  ConfigCeldas[ConfigProf].PrimeraHora = 6;
  ConfigCeldas[ConfigProf].UltimaHora = 4;
  const fs::path ocho = escuela(8, "OCHO.DAT");
  const fs::path seis = escuela(6, "SEIS.DAT");
  fs::remove(cfg(seis));

  ASSERT_EQ(lee(ocho), 1);
  EXPECT_EQ(ConfigCeldas[ConfigGrupo].AnchoCelda, 130);
  EXPECT_EQ(horas(ConfigGrupo), "1-8");
  EXPECT_EQ(horas(ConfigProf), "4-4");                 // clipped, the rest kept
  EXPECT_EQ(ConfigCeldas[ConfigProf].AnchoCelda, 92);  // the file's, not the previous one

  // No settings file: the layouts in use stay as designed, only their hours fit the
  // six-hour day.
  ASSERT_EQ(lee(seis), 1);
  for (int i = 0; i < NumConfigCeldas; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(ConfigCeldas[i].UltimaHora, 6);
    EXPECT_EQ(ConfigCeldas[i].AnchoCelda, 7);
  }
  EXPECT_EQ(horas(ConfigGrupo), "1-6");
  EXPECT_EQ(horas(ConfigProf), "4-4");

  // A stale settings file (the eight-hour school's) beside the six-hour school.
  fs::copy_file(cfg(ocho), cfg(seis));
  ASSERT_EQ(lee(seis), 1);
  EXPECT_EQ(horas(ConfigGrupo), "1-6");
  EXPECT_EQ(ConfigCeldas[ConfigGrupo].AnchoCelda, 130);

  // A damaged one, the six-hour school's layouts in use: they stay; those that showed the
  // whole six-hour day show the whole eight-hour day, narrower ones keep their hours.
  { std::ofstream(cfg(ocho), std::ios::binary | std::ios::trunc) << "VASTEL-VM"; }
  ConfigCeldas[ConfigAula].PrimeraHora = 2;
  ConfigCeldas[ConfigAula].UltimaHora = 5;
  ConfigCeldas[ConfigAulas].PrimeraHora = 3;
  ConfigCeldas[ConfigAulas].UltimaHora = 6;
  ASSERT_EQ(lee(ocho), 1);
  EXPECT_TRUE(fs::exists(fs::path(cfg(ocho)) += ".danado"));
  EXPECT_EQ(horas(ConfigGrupo), "1-8");
  EXPECT_EQ(horas(ConfigProf), "4-4");
  EXPECT_EQ(horas(ConfigAula), "2-5");
  EXPECT_EQ(horas(ConfigAulas), "3-8");
  for (int i = 0; i < NumConfigCeldas; ++i) EXPECT_EQ(ConfigCeldas[i].AnchoCelda, 7) << i;

  // No settings file again, from the eight-hour day back to the six-hour one.
  fs::remove(cfg(seis));
  ASSERT_EQ(lee(seis), 1);
  EXPECT_EQ(horas(ConfigGrupo), "1-6");
  EXPECT_EQ(horas(ConfigAula), "2-5");
  EXPECT_EQ(horas(ConfigAulas), "3-6");
}

TEST_F(ArchivoDatosTest, FreeTextsAreStoredWithoutTheFreeOnes) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  EXPECT_EQ(m.enteros[9], 2);
  EXPECT_EQ(Le16(img, m.textos), 5);
  EXPECT_EQ(Le16(img, m.textos + 148), 40);
  EXPECT_EQ(Texto(img, m.textos + 16, 26), "Reuni\xF3n");
}

// Free records are not stored: the subject lines and department lines in use follow one
// another, each with its place as its id, and the pieces name their lines by those
// places; a free line that a piece still names keeps its place.
TEST_F(ArchivoDatosTest, FreeLinesAndPlanLinesAreNotStored) {
  EscuelaPequena();
  Linea("MAT", "1A", "ANA", "A1", 0, 0, 1, 0);  // 2: freed below, named by nothing
  Linea("MAT", "1B", "PEP", "A1", 0, 1, 0, 0);  // 3
  Pieza(3, 3);
  LineasAsig[2] = TLineaAsig{};
  LineasAsig[2].id = Ninguno;
  LineasAsig[1].id = Ninguno;  // piece 1 still names it
  for (int i : {0, 2}) {
    AsigDeparts[i].id = i;
    plat::setField(AsigDeparts[i].ASIG, i == 0 ? "MAT" : "LEN");
    AsigDeparts[i].NomAsig = Ninguno;
  }
  NumAsigDeparts = 3;
  ASSERT_EQ(EscribeYLee(), 1);
  ASSERT_EQ(NumLineasAsig, 3);
  EXPECT_EQ(LineasAsig[0].id, 0);
  EXPECT_EQ(LineasAsig[1].id, Ninguno);
  EXPECT_EQ(LineasAsig[2].id, 2);
  EXPECT_EQ(plat::fieldString(LineasAsig[2].GRUP), "1B");
  EXPECT_EQ(plat::fieldString(LineasAsig[2].PROF), "PEP");
  EXPECT_EQ(Sesiones[3].Linea, 2);
  EXPECT_EQ(Sesiones[0].Linea, 0);
  ASSERT_EQ(NumAsigDeparts, 2);
  EXPECT_EQ(AsigDeparts[0].id, 0);
  EXPECT_EQ(AsigDeparts[1].id, 1);
  EXPECT_EQ(plat::fieldString(AsigDeparts[1].ASIG), "LEN");
}

// ---------------------------------------------------------------------------------
// Edge cases of reading

TEST_F(ArchivoDatosTest, APieceAtTheEndOfTheWeekIsReadUnplaced) {
  EscuelaPequena();
  Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  Pon32(img, m.Sesion(2) + 60, 60);  // 5 days x 6 hours x 2
  Pon32(img, m.Sesion(1) + 60, 59);
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(Sesiones[2].Posicion, -1);
  EXPECT_EQ(Sesiones[1].Posicion, 59);
  EXPECT_EQ(Grupos[1].Ocupacion[59], 1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ArchivoDatosTest, APieceWhoseRoomIsFullIsRemovedWithItsRing) {
  EscuelaPequena();
  Pieza(3, 1);
  Anillo({1, 3});
  Sesiones[3].NumPieza = 1;
  Sesiones[0].Posicion = 10;  // line 0 in room A1
  Sesiones[1].Posicion = 10;  // line 1, another ring, same room and slot
  Sesiones[3].Posicion = 11;
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Sesiones[0].Posicion, 10);
  EXPECT_EQ(Sesiones[1].Posicion, -1);
  EXPECT_EQ(Sesiones[3].Posicion, -1);
  EXPECT_EQ(Aulas[0].Ocupacion[10], 0);
  EXPECT_EQ(Aulas[0].Ocupacion[CeldasSemana + 10], -1);
  for (int c = 0; c < CeldasSemana; ++c) {
    EXPECT_EQ(Grupos[1].Ocupacion[c], -1) << c;
    EXPECT_EQ(Profesores[1].Ocupacion[c], -1) << c;
  }
  EXPECT_EQ(InformeConsistencia(), "");
}

// A file where a member of a connection ring that is not its ring's first shares a
// group's cell with another session (as a merge once saved): every member heads a block
// of its own, so the later session leaves, and the timetable read is consistent.
TEST_F(ArchivoDatosTest, TwoHeadsInOneCellAreNotBothKeptAlsoInsideARing) {
  EscuelaPequena();
  Entidad(Profesores, "LUI", "Letras");
  Entidad(Aulas, "A2");
  Entidad(Aulas, "A3");
  const int l2 = Linea("MAT", "1B", "ANA", "A2", 0, 1, 1, 1);
  const int l3 = Linea("MAT", "1A", "LUI", "A3", 0, 0, 2, 2);
  Pieza(3, l2);
  Pieza(4, 0);   // 1A, in the ring after the 1B piece
  Pieza(5, l3);  // 1A too, alone
  Anillo({3, 4});
  for (int i : {3, 4, 5}) Sesiones[i].Posicion = 20;
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Sesiones[3].Posicion, 20);
  EXPECT_EQ(Sesiones[4].Posicion, 20);
  EXPECT_EQ(Sesiones[5].Posicion, -1);
  EXPECT_EQ(Grupos[0].Ocupacion[20], 4);
  EXPECT_EQ(Profesores[2].Ocupacion[20], -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ArchivoDatosTest, ARoomTakingTwoSessionsTakesBoth) {
  EscuelaPequena();
  for (int k = 0; k < CeldasSemana; ++k) Aulas[0].CuadroHorario[k] = '2';
  Sesiones[0].Posicion = 10;
  Sesiones[1].Posicion = 10;
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Aulas[0].Ocupacion[10], 0);
  EXPECT_EQ(Aulas[0].Ocupacion[CeldasSemana + 10], 1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ArchivoDatosTest, GridCodesAreRepairedOutsideWhatEachTableAllows) {
  EscuelaPequena();
  Grupos[0].CuadroHorario[3] = '3';
  Profesores[0].CuadroHorario[4] = '#';
  Aulas[0].CuadroHorario[5] = '3';
  Aulas[0].CuadroHorario[6] = 'q';
  Grupos[0].CuadroHorario[200] = '3';  // past the week: kept as it is
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Grupos[0].CuadroHorario[3], '.');
  EXPECT_EQ(Profesores[0].CuadroHorario[4], '.');
  EXPECT_EQ(Aulas[0].CuadroHorario[5], '3');
  EXPECT_EQ(Aulas[0].CuadroHorario[6], '.');
  EXPECT_EQ(Grupos[0].CuadroHorario[200], '3');
}

TEST_F(ArchivoDatosTest, TheTagIsComparedWithoutCaseAndItsLetterFromTwoOn) {
  EscuelaPequena();
  Bytes img = ImagenDatos();
  std::memcpy(img.data(), "vastel-v", 8);
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(plat::fieldView(CabeceraDatos), "vastel-vM.00E");
  EXPECT_EQ(LetraVersionDatos(), 'M');

  img[8] = '1';
  EXPECT_EQ(LeeImagen(img), 0);
  EsperaRechazo("Archivo incompatible.");
}

TEST_F(ArchivoDatosTest, SubjectNamesUpToTheCapacityAreRead) {
  for (int i = 0; i < MaxNomAsigs; ++i) Nombre("X", "X");
  const Bytes img = ImagenDatos();
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(NumNomAsigs, 2000);
  EXPECT_TRUE(DatosCargados);

  EXPECT_EQ(LeeImagen(ConEntero(img, 3, 2001)), 0);
  EsperaRechazo("Este archivo no cabe en la memoria.");
}

TEST_F(ArchivoDatosTest, SavingAsAnonimoAsksFirst) {
  EscuelaPequena();
  DatosModificados = true;
  const fs::path anonimo = carpeta_.path() / "ANONIMO.DAT";
  plat::setField(RutaDatos, plat::pathTo1252(anonimo));
  mensajes_.answer(plat::MsgAnswer::No);
  EXPECT_EQ(EscribeDatos(), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text,
            "Es recomendable guardar el archivo con un nombre distinto de ANONIMO. \xBFSalvar?");
  EXPECT_EQ(mensajes_.shown()[0].icon, plat::MsgIcon::Question);
  EXPECT_EQ(mensajes_.shown()[0].buttons, plat::MsgButtons::YesNo);
  EXPECT_FALSE(fs::exists(anonimo));
  EXPECT_TRUE(DatosModificados);

  mensajes_.answer(plat::MsgAnswer::Yes);
  EXPECT_EQ(EscribeDatos(), 1);
  EXPECT_TRUE(fs::exists(anonimo));
  EXPECT_FALSE(DatosModificados);
}

TEST_F(ArchivoDatosTest, ABackupLeavesTheModifiedFlagsAsTheyWere) {
  EscuelaPequena();
  DatosModificados = SolucionModificada = true;
  const fs::path respaldo = carpeta_.path() / "RESPALDO.DAT";
  EXPECT_EQ(EscribeDatos(plat::pathTo1252(respaldo).c_str(), true), 1);
  EXPECT_EQ(LeeBytes(respaldo), ImagenDatos());
  EXPECT_TRUE(DatosModificados);
  EXPECT_TRUE(SolucionModificada);
  EXPECT_FALSE(fs::exists(ruta_));
}

TEST_F(ArchivoDatosTest, WhatAWindowStillHoldsIsPutIntoTheModelBeforeEverySave) {
  EscuelaPequena();
  int llamadas = 0;
  PonAntesDeEscribirDatos([&](bool) {
    ++llamadas;
    plat::setField(ComentarioGeneral, "comentario sin guardar");
  });
  const fs::path respaldo = carpeta_.path() / "RESPALDO.DAT";
  EXPECT_EQ(EscribeDatos(plat::pathTo1252(respaldo).c_str(), true), 1);
  EXPECT_EQ(EscribeDatos(), 1);
  PonAntesDeEscribirDatos(nullptr);
  EXPECT_EQ(llamadas, 2);
  EXPECT_EQ(LeeBytes(ruta_), ImagenDatos());
  std::memset(ComentarioGeneral, 0, sizeof ComentarioGeneral);
  ASSERT_EQ(LeeDatos(plat::pathTo1252(ruta_).c_str()), 1);
  EXPECT_EQ(plat::fieldView(ComentarioGeneral), "comentario sin guardar");
}

TEST_F(ArchivoDatosTest, AFailedWriteKeepsTheFlagsAndSaysSo) {
  EscuelaPequena();
  DatosModificados = SolucionModificada = true;
  fs::create_directory(ruta_);  // a folder where the file should go
  EXPECT_EQ(EscribeDatos(), 0);
  ASSERT_EQ(mensajes_.shown().size(), 1u);
  EXPECT_EQ(mensajes_.shown()[0].text, "Imposible abrir archivo.");
  EXPECT_TRUE(DatosModificados);
  EXPECT_TRUE(SolucionModificada);
  EXPECT_TRUE(fs::is_directory(ruta_));
  EXPECT_FALSE(fs::exists(carpeta_.path() / "DATOS.CFG"));
}

TEST_F(ArchivoDatosTest, BlankDepartmentsBecomeADashInTheTeacherAndTheTable) {
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  EscuelaPequena();
  plat::setField(Profesores[0].TEXTO, "   ");
  plat::setField(Profesores[1].TEXTO, "  Letras ");
  Entidad(Profesores, "LUI", "Letras");
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(plat::fieldView(Profesores[0].TEXTO), "-");
  EXPECT_EQ(plat::fieldView(Profesores[1].TEXTO), "  Letras ");

  plat::Cursor& t = dataMod.TablaDepart;
  EXPECT_FALSE(t.isOpen());
  ASSERT_TRUE(t.open().ok());
  std::vector<std::string> filas;
  for (t.first(); !t.eof(); t.next()) filas.push_back(t.field("DEP").asString());
  EXPECT_EQ(filas, (std::vector<std::string>{"-", "Letras"}));
  t.close();
}

TEST_F(ArchivoDatosTest, TheLinesOfPlacedFreeTextsFillTheCellTextsTable) {
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  EscuelaCompleta();
  plat::setField(TextoLibre(2)->Lineas[1], "Reuni\xF3n");  // already there: once
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  plat::Cursor& t = dataMod.TablaTextosCelda;
  ASSERT_TRUE(t.open().ok());
  std::vector<std::string> filas;
  for (t.first(); !t.eof(); t.next()) filas.push_back(t.field("TEXTO").asString());
  EXPECT_EQ(filas, (std::vector<std::string>{"Reuni\xF3n", "Sala 2",
                                             "Tutor\xED"
                                             "a"}));
  t.close();
}

// The working tables made anew for the same school (the general parameters' OK): the list
// gets back the lines it held, typed ones too, and every line of the texts placed.
TEST_F(ArchivoDatosTest, TheCellTextsListOutlivesTheTablesMadeAnew) {
  TDataMod dataMod;
  ASSERT_TRUE(CreaTablas().ok());
  EscuelaCompleta();
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  plat::Cursor& t = dataMod.TablaTextosCelda;
  auto filas = [&t] {
    std::vector<std::string> r;
    EXPECT_TRUE(t.open().ok());
    for (t.first(); !t.eof(); t.next()) r.push_back(t.field("TEXTO").asString());
    t.close();
    return r;
  };
  ASSERT_TRUE(t.open().ok());
  ASSERT_TRUE(t.append());
  ASSERT_TRUE(t.field("TEXTO").setString("Guardia"));  // typed, placed nowhere
  ASSERT_TRUE(t.post());
  t.close();
  const std::vector<std::string> antes = filas();
  ASSERT_EQ(antes.size(), 4u);

  const std::vector<std::string> leidas = archivo_datos::LineasListaTextos();
  EXPECT_EQ(leidas, antes);
  ASSERT_TRUE(CreaTablas().ok());
  EXPECT_TRUE(filas().empty());
  archivo_datos::RehaceListaTextos(leidas);
  EXPECT_EQ(filas(), antes);
  EXPECT_FALSE(t.isOpen());
  // Lines placed since the list was read join it; none comes twice.
  TTextoLibre* puesto = nullptr;
  for (int32_t k = 0; k < NumTextosLibres && !puesto; ++k)
    if (TextoLibre(k)->Posicion >= 0) puesto = TextoLibre(k);
  ASSERT_TRUE(puesto);
  plat::setField(puesto->Lineas[4], "Claustro");
  archivo_datos::RehaceListaTextos(leidas);
  std::vector<std::string> esperadas = antes;
  esperadas.insert(esperadas.begin(), "Claustro");
  EXPECT_EQ(filas(), esperadas);
}

TEST_F(ArchivoDatosTest, ProgressAndStatusGoToTheMainWindow) {
  struct Entorno : TEntornoPreparacion {
    std::vector<std::string> estado;
    bool espera = false;
    void TextoEstado(std::string_view t) override { estado.emplace_back(t); }
    void CursorEspera(bool e) override { espera = e; }
  } entorno;
  struct Avisos : TAvisosDatos {
    std::vector<int> medidor;
    int titulos = 0;
    bool reorganizacion = false;
    void Medidor(int p) override { medidor.push_back(p); }
    void PoneTitulo() override { ++titulos; }
    void MarcaReorganizacion(bool a) override { reorganizacion = a; }
  } avisos;
  PonAvisosDatos(&avisos);
  InstalaEntornoPreparacion(&entorno);
  struct Quita {
    ~Quita() { InstalaEntornoPreparacion(nullptr); }
  } quita;
  EscuelaCompleta();
  ReorganizacionAuto = true;
  ASSERT_EQ(EscribeYLee(), 1);
  ASSERT_GE(entorno.estado.size(), 4u);
  EXPECT_EQ(entorno.estado[0], " - Trabajando . . .: " + plat::pathTo1252(ruta_));
  EXPECT_EQ(entorno.estado.back(), "");
  EXPECT_FALSE(entorno.espera);
  EXPECT_EQ(avisos.titulos, 1);
  EXPECT_TRUE(avisos.reorganizacion);
  // Eight pieces: 0, 12, 25, 37, 50, 62, 75, 87 percent, the even ones shown; then 0.
  EXPECT_EQ(avisos.medidor, (std::vector<int>{0, 12, 50, 62, 0}));
}

// ---------------------------------------------------------------------------------
// Versions before 'M'

// A file of an older version written field by field from the format's tables.
class ArchivoAntiguo {
 public:
  explicit ArchivoAntiguo(char version) : v_(version) {}
  char v_;
  plat::BinaryWriter w;

  void Cabecera(const std::vector<int>& enteros) {
    std::string c = std::string("VASTEL-V") + v_ + ".00E ";
    for (int e : enteros) c += std::to_string(e) + " ";
    w.bytes(c.data(), c.size());
  }
  void Nombre(int id, const char* abrev) {
    const std::size_t base = w.size();
    w.i32(id);
    w.text("Nombre", 7, 41);
    w.text(abrev, 5, 5);
    w.zeros(9);
    w.u8(3);
    w.i32(0x0000FF);
    w.i32(4);
    w.i32(0);
    if (v_ >= 'K') w.i32(1);
    EXPECT_EQ(w.size() - base, v_ >= 'K' ? 76u : 72u);
  }
  // A teacher (or room) record; the name area and ABREV of 'H' to 'J' run to their width.
  void Entidad(int id, const char* nombre, const char* abrev, const char* texto, char codigo) {
    const std::size_t base = w.size();
    w.i32(id);
    w.i32(10);
    w.text(nombre, std::strlen(nombre) + 1, 41);
    w.text(abrev, std::strlen(abrev) + 1, 5);
    w.zeros(2);
    w.i32(5);
    w.i32(1);
    w.text(texto, std::strlen(texto) + 1, 41);
    w.zeros(41);
    const std::string cuadro(280, codigo);
    w.bytes(cuadro.data(), 280);
    w.zeros(2);
    w.u32(0xDEADBEEF);  // memory reference of the old program
    if (v_ >= 'K') w.zeros(8);
    EXPECT_EQ(w.size() - base, v_ >= 'K' ? 440u : 432u);
  }
  void Linea(int id, const char* asig, const char* prof, const char* aula, int16_t ncon) {
    const std::size_t base = w.size();
    const std::size_t d = v_ >= 'K' ? 12 : 0;
    w.i32(id);
    w.text(asig, 5, 5);
    w.text("1A", 3, 5);
    w.text(prof, 5, 5);
    w.text(aula, 5, 5);
    w.bytes("RESTOS-DE-OTRAS-SALAS-Y-ACTIV", 16 + d);  // not read
    w.u8('B');                                         // EDIFICIO
    w.text("2", 2, 4);
    w.text("11", 3, 29);
    w.i16(20);
    w.u8('N');
    w.zeros(1);
    w.i16(ncon);
    w.i16(static_cast<int16_t>(Ninguno));
    w.u8('F');
    w.zeros(1);
    w.i16(static_cast<int16_t>(Ninguno));
    w.text("", 1, 29);
    w.zeros(41);
    EXPECT_EQ(w.size() - base, v_ >= 'K' ? 168u : 156u);
  }
  void Conexiones(int con, int filas, int columnas) {
    for (int k = 0; k < 1000; ++k) {
      w.zeros(4);
      w.i32(0x112233);
      w.i32(5);
      w.i32(0);
      w.i32(0);
      w.zeros(4);
      w.i32(k == con ? filas : 0);
      w.i32(k == con ? columnas : 0);
    }
  }
  void Celda(int32_t linea) {
    w.i32(linea);
    w.u8(1);
    w.zeros(1);
    w.i16(0);
    w.i16(1);
    w.i16(0);
    w.i16(3);
    w.i16(0);
    w.i32(-1);
    w.i32(-1);
  }
  void Comentario(const char* texto) { w.text(texto, std::strlen(texto) + 1, 1200); }
  Bytes Imagen() { return w.take(); }
};

TEST_F(ArchivoDatosTest, AVersionKFileHasGridsAndNoDepartmentBlock) {
  ArchivoAntiguo a('K');
  // 1 name, 0 groups, 1 teacher, 0 rooms, 2 lines, 0 teacher-subject, no pieces (-1),
  // no free texts; header integer 27 says 3 department lines that the file lacks.
  a.Cabecera(
      {5, 6, 1, 0, 1, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0});
  a.Nombre(0, "MAT");
  a.Entidad(0, "Pepe", "PEP", "", '.');
  a.Linea(0, "MAT", "PEP", "A1", 3);
  a.Linea(1, "MAT", "PEP", "", 3);
  a.Conexiones(3, 2, 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.Celda(r < 2 && c == 0 ? r : Ninguno);
  a.Comentario("General");
  a.Comentario("Solucion");
  a.w.zeros(308);  // the teacher's comment record
  const Bytes img = a.Imagen();

  ASSERT_EQ(LeeImagen(img), 1) << (mensajes_.shown().empty() ? "" : mensajes_.shown()[0].text);
  EXPECT_EQ(NumAsigDeparts, 3);
  EXPECT_EQ(AsigDeparts[0].id, Ninguno);
  EXPECT_EQ(NumNomAsigs, 1);
  EXPECT_EQ(NomAsigs[0].ACTIV, 1);
  EXPECT_EQ(plat::fieldView(Profesores[0].NOMBRE), "Pepe");
  EXPECT_EQ(Profesores[0].Reservado[0], 0);
  EXPECT_EQ(plat::fieldView(Profesores[0].TEXTO), "-");
  const TLineaAsig& l = LineasAsig[0];
  EXPECT_EQ(plat::fieldView(l.AULA[0]), "A1");
  EXPECT_EQ(plat::fieldView(l.AULA[1]), "");
  EXPECT_EQ(l.EDIFICIO, 'B');
  EXPECT_EQ(plat::fieldView(l.SESI), "11");
  EXPECT_EQ(l.NALUM, 20);
  EXPECT_EQ(l.NCON, 3);
  EXPECT_EQ(l.Reservado, 'F');
  EXPECT_EQ(l.Actividad, Ninguno);
  EXPECT_EQ(l.NomAsig, 0);     // resolved later by the key assignment
  EXPECT_EQ(l.Aula, Ninguno);  // no room A1 in this school
  EXPECT_EQ(Conexiones[3].Filas, 2);
  EXPECT_EQ(Conexiones[3].Columnas, 30);  // five days of six hours
  EXPECT_EQ(CeldaConexion(3, 1, 0)->Linea, 1);
  EXPECT_EQ(CeldaConexion(3, 1, 2)->Linea, Ninguno);
  EXPECT_EQ(UltimaSesion, -1);
  EXPECT_EQ(plat::fieldView(ComentarioSolucion), "Solucion");
  EXPECT_EQ(LetraVersionDatos(), 'K');
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ArchivoDatosTest, AVersionJFileHasShortRecordsAndNoGrids) {
  ArchivoAntiguo a('J');
  a.Cabecera(
      {5, 6, 1, 0, 1, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  a.Nombre(0, "MAT");
  a.Entidad(0, "UN NOMBRE DE PROFESOR DE CUARENTA LETRAS!", "PEPEX", "Ciencias", 'x');
  a.Entidad(0, "Aula", "A1", "", '3');
  a.Linea(0, "MAT", "PEPE", "A1", 7);
  a.Conexiones(7, 2, 2);  // counts in a version without grids: none read
  a.Comentario("General");
  a.Comentario("");
  Bytes img = a.Imagen();
  ASSERT_EQ(LeeImagen(img), 1) << (mensajes_.shown().empty() ? "" : mensajes_.shown()[0].text);
  EXPECT_EQ(NomAsigs[0].ACTIV, 0);
  EXPECT_EQ(plat::fieldView(Profesores[0].NOMBRE), "UN NOMBRE DE PROFESOR DE CUARENTA LETRAS");
  EXPECT_EQ(plat::fieldView(Profesores[0].ABREV), "PEPE");
  EXPECT_EQ(Profesores[0].Reservado[1], 0);
  EXPECT_EQ(Profesores[0].CuadroHorario[0], 'x');
  EXPECT_EQ(Aulas[0].CuadroHorario[0], '3');
  EXPECT_EQ(LineasAsig[0].Aula, 0);
  EXPECT_EQ(plat::fieldView(LineasAsig[0].PROF), "PEPE");
  EXPECT_EQ(Conexiones[7].Filas, 0);
  EXPECT_EQ(Conexiones[7].Celdas, nullptr);
  EXPECT_EQ(plat::fieldView(ComentarioGeneral), "General");
  // No comment block: a version before 'M' may end there.
  EXPECT_EQ(Comentarios[0].id, Ninguno);
}

TEST_F(ArchivoDatosTest, TheOldCommentsFileIsReadAndTheFileCommentsReplaceIt) {
  // DATOS.KOM: 14 bytes not read, then records of 316 bytes up to one of another kind.
  Bytes kom(14, 'K');
  auto registro = [&kom](uint8_t tipo, const char* abrev, const std::string& texto) {
    Bytes r(316, 0);
    r[0] = tipo;
    std::memcpy(r.data() + 1, abrev, std::strlen(abrev));
    std::memcpy(r.data() + 6, texto.data(), std::min<std::size_t>(texto.size(), 310));
    kom.insert(kom.end(), r.begin(), r.end());
  };
  registro('P', "ANA", "Del archivo viejo");
  registro(0xFF, "", "libre");
  registro('G', "1B", std::string(310, 'z'));  // no terminator: cut to 299
  registro('X', "PEP", "no se lee");
  registro('P', "PEP", "tampoco");
  EscribeBytes(carpeta_.path() / "datos.kom", kom);

  // Groups, teachers and a room, without lines (their layout differs before 'M').
  Entidad(Grupos, "1A");
  Entidad(Grupos, "1B");
  Entidad(Profesores, "PEP", "Ciencias");
  Entidad(Profesores, "ANA", "Letras");
  Entidad(Aulas, "A1");
  UltimaSesion = -1;
  Bytes img = ImagenDatos();
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(Comentarios[0].id, Ninguno);  // the file's own block replaced the old file's

  // Without its comment block a version 'M' file is short; a version 'L' one is whole
  // and the old comments stand.
  img.resize(Mide(img).comentarios);
  EXPECT_EQ(LeeImagen(img), 0);
  EsperaRechazo("Archivo incompatible.");
  img[8] = 'L';
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(Comentarios[0].Tipo, 'P');
  EXPECT_EQ(Comentarios[0].id, 1);
  EXPECT_EQ(plat::fieldView(Comentarios[0].Texto), "Del archivo viejo");
  EXPECT_EQ(static_cast<uint8_t>(Comentarios[1].Tipo), 0xFF);
  EXPECT_EQ(Comentarios[1].id, Ninguno);
  EXPECT_EQ(Comentarios[2].Tipo, 'G');
  EXPECT_EQ(Comentarios[2].id, 1);
  EXPECT_EQ(plat::fieldView(Comentarios[2].Texto), std::string(299, 'z'));
  EXPECT_EQ(Comentarios[3].Tipo, 0);
  EXPECT_EQ(Comentarios[3].id, Ninguno);
  ASSERT_EQ(LeeComentario(Profesores, 1), 1);
  EXPECT_EQ(plat::fieldView(BufComentario), "Del archivo viejo");
  EXPECT_EQ(InformeConsistencia(), "");
}

// ---------------------------------------------------------------------------------
// Damaged and hostile files

TEST_F(ArchivoDatosTest, EveryTruncatedFileIsRefusedWithTheModelLeftEmpty) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  ASSERT_EQ(archivo_datos::ExaminaImagenActual(img), Veredicto::Bien);
  auto corte = [&img](std::size_t n) { return Bytes(img.begin(), img.begin() + n); };

  // Every cut of the file fails the check made before anything reaches the model.
  for (std::size_t n = 0; n < img.size(); ++n)
    ASSERT_EQ(archivo_datos::ExaminaImagenActual(corte(n)), Veredicto::Incompatible) << n;

  // Cuts at the start of every block and inside it, through the whole reader.
  std::vector<std::size_t> cortes = {0, 9, m.inicio - 1, img.size() - 1};
  for (std::size_t b :
       {m.nombres, m.grupos, m.profesores, m.aulas, m.lineas, m.asigProfs, m.departs, m.conexiones,
        m.rejillas, m.comentarioGeneral, m.sesiones, m.comentarioSolucion, m.textos, m.comentarios})
    cortes.insert(cortes.end(), {b, b + 3});
  for (std::size_t n : cortes) {
    SCOPED_TRACE(n);
    VaciaGlobales();
    EscuelaCompleta();
    mensajes_.clear();
    EXPECT_EQ(archivo_datos::LeeImagenActual(corte(n)), 0);
    EsperaRechazo("Archivo incompatible.");
  }
}

TEST_F(ArchivoDatosTest, HostileHeadersAreRefusedWithTheirMessage) {
  const std::string incompatible = "Archivo incompatible.";
  const std::string noCabe = "Este archivo no cabe en la memoria.";
  const std::string ceros = " 5 6 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 5 2 0 0 0 0 0 0 0 0 0 0 0 0 ";
  auto cabecera = [](std::vector<std::string> e) {
    std::string s = "VASTEL-VM.00E";
    for (const std::string& x : e) s += " " + x;
    return s + " ";
  };
  auto con = [](int k, const std::string& valor) {
    std::vector<std::string> e = {"5", "6", "0", "0", "0", "0", "0", "0", "-1", "0",
                                  "0", "0", "0", "0", "0", "0", "5", "2", "0",  "0",
                                  "0", "0", "0", "0", "0", "0", "0", "0", "0",  "0"};
    e[k - 1] = valor;
    return e;
  };
  const struct {
    const char* caso;
    std::string cabecera;
    std::string mensaje;
  } casos[] = {
      {"empty file", "", incompatible},
      {"blanks only", "   \n\t ", incompatible},
      {"tag only", "VASTEL-VM.00E", incompatible},
      {"tag longer than its buffer", std::string(40, 'V') + ceros, incompatible},
      {"wrong tag", "VASTEL-XM.00E" + ceros, incompatible},
      {"tag without a letter", "VASTEL-V" + ceros, incompatible},
      {"twenty-nine integers",
       "VASTEL-VM.00E 5 6 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 5 2 0 0 0 0 0 0 0 0 0 0 0", incompatible},
      {"a word for an integer", cabecera(con(4, "dos")), incompatible},
      {"an integer past 32 bits", cabecera(con(3, "99999999999")), incompatible},
      {"no blocks after the header", cabecera(con(3, "0")), incompatible},
      {"no days", cabecera(con(1, "0")), noCabe},
      {"eight days", cabecera(con(1, "8")), noCabe},
      {"no hours", cabecera(con(2, "0")), noCabe},
      {"21 hours", cabecera(con(2, "21")), noCabe},
      {"a cut at 21", cabecera(con(12, "21")), noCabe},
      {"a negative cut", cabecera(con(11, "-1")), noCabe},
      {"negative subject names", cabecera(con(3, "-1")), noCabe},
      {"1,001 groups", cabecera(con(4, "1001")), noCabe},
      {"1,001 teachers", cabecera(con(5, "1001")), noCabe},
      {"1,001 rooms", cabecera(con(6, "1001")), noCabe},
      {"10,001 lines", cabecera(con(7, "10001")), noCabe},
      {"1,001 teacher-subject lines", cabecera(con(8, "1001")), noCabe},
      {"last piece below -1", cabecera(con(9, "-2")), noCabe},
      {"20,001 pieces", cabecera(con(9, "20000")), noCabe},
      {"3,001 free texts", cabecera(con(10, "3001")), noCabe},
      {"1,001 department lines", cabecera(con(27, "1001")), noCabe},
      {"2,000 names in an empty file", cabecera(con(3, "2000")), incompatible},
      {"a version 'G' file without its blocks", "VASTEL-VG.00E 5 6 0 0 0 0 0 0 0 0 0 0 0 0 0 ",
       incompatible},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EscuelaPequena();
    DatosModificados = true;
    mensajes_.clear();
    plat::setField(RutaDatos, plat::pathTo1252(ruta_));
    EXPECT_EQ(LeeImagen(Bytes(c.cabecera.begin(), c.cabecera.end())), 0);
    EsperaRechazo(c.mensaje);
    VaciaGlobales();
  }
}

TEST_F(ArchivoDatosTest, HostileGridCountsAreRefusedWithoutReadingPastATable) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  const struct {
    const char* caso;
    int32_t filas, columnas;
  } casos[] = {
      {"100 rows", 100, 1},
      {"a billion rows", 1'000'000'000, 1},
      {"columns past the week's cells", 1, 281},
      {"columns past the row stride", 1, 61},
      {"a billion columns", 2, 1'000'000'000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Bytes b = img;
    Pon32(b, m.Conexion(9) + 24, c.filas);
    Pon32(b, m.Conexion(9) + 28, c.columnas);
    // Room in the file for the cells the counts ask for, where that is small.
    const long long celdas = (c.filas + 1LL) * (c.columnas + 1LL);
    if (celdas < 1'000'000) b.resize(b.size() + static_cast<std::size_t>(celdas) * 24, 0);
    // The check made before anything changes finds what the reader would refuse.
    EXPECT_EQ(archivo_datos::ExaminaImagenActual(b), Veredicto::NoCabe);
    mensajes_.clear();
    EXPECT_EQ(LeeImagen(b), 0);
    EsperaRechazo("Este archivo no cabe en la memoria.");
    EscuelaCompleta();
  }
}

// A grid's columns against the week it is read into: doubled when the header's half-hour
// flag is on or when a line uses half-hours (the reader sets the flag then). The check
// made before anything changes agrees with the reader in every case.
TEST_F(ArchivoDatosTest, GridColumnsAreCheckedAgainstTheWeekTheLinesNeed) {
  const struct {
    const char* caso;
    bool mediasCabecera, lineaConMedia;
    int32_t columnas;
    Veredicto veredicto;
  } casos[] = {
      {"half-hours in the header", true, false, 60, Veredicto::Bien},
      {"whole hours", false, false, 30, Veredicto::Bien},
      {"whole hours, a grid of half-hours", false, false, 31, Veredicto::NoCabe},
      {"a line with a half", false, true, 60, Veredicto::Bien},
      {"a line with a half, past the week", false, true, 61, Veredicto::NoCabe},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    VaciaGlobales();
    EscuelaCompleta();
    if (c.lineaConMedia) plat::setField(LineasAsig[0].NHORAS, "2\xBD");
    Bytes b = ImagenDatos();
    const Medida m = Mide(b);
    // The header's half-hour flag (integer 18 after the tag) and connection 9's grid: one
    // row, the columns asked for, with room for exactly its cells.
    std::string texto(b.begin(), b.end());
    texto = testing_support::CambiaEnteroCabecera(texto, 18, c.mediasCabecera ? "1" : "0");
    b.assign(texto.begin(), texto.end());
    ASSERT_EQ(Mide(b).inicio, m.inicio);
    const int32_t filas = b[m.Conexion(9) + 24], antes = b[m.Conexion(9) + 28];
    ASSERT_EQ(filas, 1);
    Pon32(b, m.Conexion(9) + 28, c.columnas);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(m.comentarioGeneral),
             static_cast<std::size_t>((filas + 1) * (c.columnas - antes) * 24), 0);

    EXPECT_EQ(archivo_datos::ExaminaImagenActual(b), c.veredicto);
    mensajes_.clear();
    if (c.veredicto == Veredicto::Bien) {
      EXPECT_EQ(LeeImagen(b), 1);
      EXPECT_TRUE(mensajes_.shown().empty());
    } else {
      EXPECT_EQ(LeeImagen(b), 0);
      EsperaRechazo("Este archivo no cabe en la memoria.");
    }
  }
}

// A reference out of its table becomes Ninguno, a broken ring link points back to its
// piece, a piece that cannot stand is unplaced: the school is read and consistent.
TEST_F(ArchivoDatosTest, HostileReferencesAreCheckedAgainstTheirTables) {
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  const struct {
    const char* caso;
    std::size_t donde;
    int ancho;
    int32_t valor;
    std::function<void()> comprueba;
  } casos[] = {
      {"ring link past the pieces", m.Sesion(1) + 52, 4, 99999,
       [] {
         EXPECT_EQ(Sesiones[1].Siguiente, 1);
         EXPECT_EQ(Sesiones[0].Siguiente, 0);  // no longer a ring: alone
       }},
      {"ring link into another ring", m.Sesion(6) + 52, 4, 0,
       [] {
         EXPECT_EQ(Sesiones[6].Siguiente, 6);
         EXPECT_EQ(Sesiones[0].Siguiente, 1);
         EXPECT_EQ(Sesiones[1].Siguiente, 0);
       }},
      {"negative ring link", m.Sesion(3) + 52, 4, -5, [] { EXPECT_EQ(Sesiones[3].Siguiente, 3); }},
      {"piece group", m.Sesion(0) + 8, 4, -7, [] { EXPECT_EQ(Sesiones[0].Grupo, Ninguno); }},
      {"chosen teacher", m.Sesion(2) + 16, 4, 123456,
       [] { EXPECT_EQ(Sesiones[2].ProfesorElegido, Ninguno); }},
      {"reassigned room", m.Sesion(0) + 44, 4, 1000,
       [] { EXPECT_EQ(Sesiones[0].AulaReasignada, Ninguno); }},
      {"pool row", m.Sesion(2) + 48, 4, 1000, [] { EXPECT_EQ(Sesiones[2].FilaBolsa, 0); }},
      {"piece line", m.Sesion(6) + 0, 4, 10000, [] { EXPECT_EQ(Sesiones[6].Linea, Ninguno); }},
      {"placed piece with a length of 5", m.Sesion(7) + 64, 1, 5,
       [] { EXPECT_EQ(Sesiones[7].Posicion, -1); }},
      {"placed piece whose block starts before the week", m.Sesion(0) + 74, 2, 20,
       [] { EXPECT_EQ(Sesiones[0].Posicion, -1); }},
      {"piece connection", m.Sesion(3) + 84, 2, 2000, [] { EXPECT_EQ(Sesiones[3].NCON, Ninguno); }},
      {"line group", m.Linea(0) + 56, 4, 5000, [] { EXPECT_EQ(LineasAsig[0].Grupo, Ninguno); }},
      {"line connection", m.Linea(2) + 110, 2, -3, [] { EXPECT_EQ(LineasAsig[2].NCON, Ninguno); }},
      {"teacher-subject teacher", m.asigProfs + 24, 4, 1000,
       [] { EXPECT_EQ(AsigProfs[0].Profesores[0], Ninguno); }},
      {"department subject name", m.departs + 48, 4, 2001,
       [] { EXPECT_EQ(AsigDeparts[0].NomAsig, Ninguno); }},
      {"grid cell line", m.rejillas + 24, 4, 123456,
       [] { EXPECT_EQ(CeldaConexion(5, 0, 1)->Linea, Ninguno); }},
      {"grid cell piece", m.rejillas + 20, 4, 20000,
       [] { EXPECT_EQ(CeldaConexion(5, 0, 0)->Pieza, -1); }},
      {"free text position", m.textos, 2, 500, [] { EXPECT_EQ(TextoLibre(0)->Posicion, -1); }},
      {"free text owner", m.textos + 4, 4, 99999,
       [] { EXPECT_EQ(TextoLibre(0)->Profesor, Ninguno); }},
      {"comment id", m.comentarios + 4, 4, 5000, [] { EXPECT_EQ(Comentarios[0].id, Ninguno); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Bytes b = img;
    if (c.ancho == 4) Pon32(b, c.donde, c.valor);
    if (c.ancho == 2) Pon16(b, c.donde, static_cast<int16_t>(c.valor));
    if (c.ancho == 1) b.at(c.donde) = static_cast<uint8_t>(c.valor);
    mensajes_.clear();
    ASSERT_EQ(LeeImagen(b), 1);
    EXPECT_TRUE(mensajes_.shown().empty());
    c.comprueba();
    EXPECT_EQ(InformeConsistencia(), "");
  }
}

// A record whose id is neither its place nor "free" is damage in every table: read as it
// stands it would be neither in use nor free while pieces still name it, and a save would
// bring it back as another school. The file is refused before anything changes, with a
// message that names the table and the record.
TEST_F(ArchivoDatosTest, ARecordWhoseIdIsNotItsPlaceIsRefusedNamingItsTable) {
  using archivo_datos::TablaDatos;
  EscuelaCompleta();
  const Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  ASSERT_EQ(archivo_datos::ExaminaImagenActual(img), Veredicto::Bien);
  const struct {
    const char* caso;
    std::size_t donde;
    int32_t id;
    TablaDatos tabla;
    int32_t registro;
    const char* nombre;
  } casos[] = {
      {"subject name with another's place", m.nombres + 76 * 2, 0, TablaDatos::NomAsigs, 2,
       "los nombres de asignaturas"},
      {"subject name with a negative id", m.nombres, -1, TablaDatos::NomAsigs, 0,
       "los nombres de asignaturas"},
      {"group", m.Entidad(m.grupos, 1), 0, TablaDatos::Grupos, 1, "los grupos"},
      {"teacher past its table", m.Entidad(m.profesores, 2), 7777, TablaDatos::Profesores, 2,
       "los profesores"},
      {"room", m.Entidad(m.aulas, 0), 1, TablaDatos::Aulas, 0, "las aulas"},
      {"line that pieces name", m.Linea(0), 3, TablaDatos::Lineas, 0, "las asignaturas"},
      {"line past the capacity", m.Linea(3), 20000, TablaDatos::Lineas, 3, "las asignaturas"},
      {"teacher-subject row", m.asigProfs, 3, TablaDatos::AsigProfs, 0,
       "las asignaturas de profesores"},
      {"plan row", m.departs + 500, 0, TablaDatos::AsigDeparts, 1,
       "el plan de los departamentos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Bytes b = img;
    Pon32(b, c.donde, c.id);
    archivo_datos::RegistroDanado dano;
    ASSERT_EQ(archivo_datos::ExaminaImagenActual(b, &dano), Veredicto::Danado);
    EXPECT_EQ(dano.tabla, c.tabla);
    EXPECT_EQ(dano.registro, c.registro);
    EXPECT_EQ(dano.id, c.id);

    VaciaGlobales();
    EscuelaCompleta();
    mensajes_.clear();
    EXPECT_EQ(LeeImagen(b), 0);
    EsperaRechazo("Archivo da\xF1" "ado: el registro " + std::to_string(c.registro + 1) + " de " +
                  c.nombre + " no lleva su propio n\xFAmero. No se abre para no perder ni " +
                  "cambiar datos.");
  }

  // A free record (a subject name here) is no damage; the file still reads whole.
  VaciaGlobales();
  mensajes_.clear();
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(NomAsigs[1].id, Ninguno);
  EXPECT_TRUE(mensajes_.shown().empty());
}

TEST_F(ArchivoDatosTest, TextsWithoutTerminatorStopAtTheirWidth) {
  EscuelaPequena();
  Bytes img = ImagenDatos();
  const Medida m = Mide(img);
  std::memcpy(img.data() + m.Entidad(m.grupos, 0) + 49, "ABCDE", 5);    // ABREV
  std::memset(img.data() + m.Entidad(m.profesores, 0) + 8, 'N', 41);    // NOMBRE
  std::memset(img.data() + m.Entidad(m.profesores, 0) + 105, 'P', 41);  // PREF
  std::memset(img.data() + m.comentarioGeneral, 'C', 1200);
  ASSERT_EQ(LeeImagen(img), 1);
  EXPECT_EQ(plat::fieldView(Grupos[0].ABREV), "ABCD");
  EXPECT_EQ(plat::fieldView(Profesores[0].NOMBRE), std::string(40, 'N'));
  EXPECT_EQ(Profesores[0].PREF[40], 0);
  EXPECT_EQ(plat::fieldView(ComentarioGeneral).size(), 1199u);
}

// Two heads of different blocks in one group cell: the later one cannot stand.
TEST_F(ArchivoDatosTest, TwoBlocksInOneGroupCellKeepTheFirst) {
  EscuelaPequena();
  Linea("MAT", "1A", "ANA", "", 0, 0, 1, Ninguno);
  Pieza(3, 2);
  Sesiones[0].Posicion = 14;
  Sesiones[3].Posicion = 14;
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Sesiones[0].Posicion, 14);
  EXPECT_EQ(Sesiones[3].Posicion, -1);
  EXPECT_EQ(Grupos[0].Ocupacion[14], 0);
  EXPECT_EQ(Profesores[1].Ocupacion[14], -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

// A placed "*" piece that clashes with an earlier block is removed while the file is
// read: the teacher pool counts only what stands, so saving and reading again gives the
// same file.
TEST_F(ArchivoDatosTest, AClashingStarPieceIsNotCountedInThePool) {
  EscuelaCompleta();
  Pieza(8, 1);  // line 1 ("*", group 1B), another chosen teacher, on piece 2's cells
  Sesiones[8].ProfesorElegido = 2;
  Sesiones[8].AulaElegida = 1;
  Sesiones[8].Posicion = Sesiones[2].Posicion;
  ASSERT_EQ(LeeImagen(ImagenDatos()), 1);
  EXPECT_EQ(Sesiones[8].Posicion, -1);
  EXPECT_EQ(Sesiones[2].Posicion, 12);
  EXPECT_EQ(AsigProfs[0].Asignados[0], 1);  // ANA, piece 2
  EXPECT_EQ(AsigProfs[0].Asignados[1], 0);  // LUI, only the removed piece
  EXPECT_EQ(InformeConsistencia(), "");

  ASSERT_EQ(EscribeDatos(), 1);
  const Bytes primera = LeeBytes(ruta_);
  ASSERT_EQ(EscribeYLee(), 1);
  ASSERT_EQ(EscribeDatos(), 1);
  EXPECT_EQ(LeeBytes(ruta_), primera);
}

// After a refused file nothing claims to be loaded: a save asks for a name instead of
// writing the empty model over the file, and the backup has nothing to write.
TEST_F(ArchivoDatosTest, AFailedReadLeavesNothingThatCouldOverwriteAGoodFile) {
  EscuelaCompleta();
  ASSERT_EQ(EscribeDatos(), 1);
  const Bytes bueno = LeeBytes(ruta_);
  DatosModificados = true;

  EXPECT_EQ(LeeDatos(plat::pathTo1252(carpeta_.path() / "NOEXISTE.DAT").c_str()), 0);
  EsperaRechazo("Imposible abrir archivo.");

  // A damaged copy of the good file, read under the good file's name.
  Bytes roto = bueno;
  roto.resize(roto.size() / 2);
  const fs::path copia = carpeta_.path() / "COPIA.DAT";
  EscribeBytes(copia, roto);
  mensajes_.clear();
  EXPECT_EQ(LeeDatos(plat::pathTo1252(copia).c_str()), 0);
  EsperaRechazo("Archivo incompatible.");
  mensajes_.answer(plat::MsgAnswer::No);
  EXPECT_EQ(EscribeDatos(), 0);  // anonimo.dat: the question, answered No
  EXPECT_EQ(LeeBytes(ruta_), bueno);
  EXPECT_EQ(LeeBytes(copia), roto);
}

}  // namespace

// An unplaced "*" piece keeps the teacher chosen for it (and its chosen room) through a
// save and a read, as a placed one does; it is not counted in the teacher pool.
TEST_F(ArchivoDatosTest, AnUnplacedStarPieceKeepsItsChosenTeacher) {
  EscuelaCompleta();
  Pieza(8, 1);  // line 1 ("*", group 1B)
  Sesiones[8].ProfesorElegido = 2;
  Sesiones[8].AulaElegida = 1;
  UltimaSesion = 8;
  ASSERT_EQ(EscribeYLee(), 1);
  EXPECT_EQ(Sesiones[8].Posicion, -1);
  EXPECT_EQ(Sesiones[8].ProfesorElegido, 2);
  EXPECT_EQ(Sesiones[8].AulaElegida, 1);
  EXPECT_EQ(AsigProfs[0].Asignados[2], 0);
  EXPECT_EQ(InformeConsistencia(), "");
}
