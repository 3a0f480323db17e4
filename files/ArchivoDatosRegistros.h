// Byte layout of the records of the data file, version 'M': one function per record
// names each field with its offset and width, and the same function both writes a
// record (Escritor) and reads it (Lector). The layout is that of the records in a
// 32-bit build: natural alignment, little-endian, references to memory stored as
// zero. Used by the writer and by the readers of the data file only.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "model/Modelo.h"
#include "platform/BinaryIO.h"

namespace archivo_datos {

inline constexpr std::size_t TamNomAsig = 76;
inline constexpr std::size_t TamEntidad = 440;
inline constexpr std::size_t TamLinea = 188;
inline constexpr std::size_t TamAsigProf = 136;
inline constexpr std::size_t TamAsigDepart = 500;
inline constexpr std::size_t TamConexion = 32;
inline constexpr std::size_t TamCelda = 24;
inline constexpr std::size_t TamSesion = 100;
inline constexpr std::size_t TamTextoLibre = 148;
inline constexpr std::size_t TamComentario = 308;
inline constexpr std::size_t TamCondicionArchivo = 41;  // PREF: ten entries of four + terminator
inline constexpr int NumEnterosCabecera = 30;
inline constexpr uint8_t IndicadoresGuardados = IndFijada | IndMarcada;

// Writes the fields of one record at their offsets; the bytes between fields (padding)
// are zero.
class Escritor {
 public:
  explicit Escritor(plat::BinaryWriter& w) : w_(w), base_(w.size()) {}
  void i32(std::size_t d, int32_t v) {
    Hasta(d);
    w_.i32(v);
  }
  void i16(std::size_t d, int16_t v) {
    Hasta(d);
    w_.i16(v);
  }
  void u8(std::size_t d, uint8_t v) {
    Hasta(d);
    w_.u8(v);
  }
  void i8(std::size_t d, int8_t v) {
    Hasta(d);
    w_.i8(v);
  }
  void car(std::size_t d, char v) {
    Hasta(d);
    w_.u8(static_cast<uint8_t>(v));
  }
  // A text field: its text, zero-filled past the terminator.
  void texto(std::size_t d, const char* campo, std::size_t ancho) {
    Hasta(d);
    w_.text(campo, ancho, ancho);
  }
  template <std::size_t N>
  void texto(std::size_t d, const char (&campo)[N]) {
    texto(d, campo, N);
  }
  // Bytes stored as they are (grids, packed condition codes with empty entries inside).
  void bruto(std::size_t d, const char* campo, std::size_t n) {
    Hasta(d);
    w_.bytes(campo, n);
  }
  void condicion(std::size_t d, const char (&pref)[TamCondicionArchivo]) {
    bruto(d, pref, TamCondicionArchivo);
  }
  // Only the fixed and marked bits of a piece are stored.
  void indicadores(std::size_t d, uint8_t v) { u8(d, v & IndicadoresGuardados); }
  // A reference to memory: meaningless in the file.
  void nulo(std::size_t d, std::size_t n) {
    Hasta(d);
    w_.zeros(n);
  }
  void fin(std::size_t tam) { Hasta(tam); }

 private:
  void Hasta(std::size_t d) {
    const std::size_t aqui = w_.size() - base_;
    assert(d >= aqui && "fields in order of their offsets");
    if (d > aqui) w_.zeros(d - aqui);
  }
  plat::BinaryWriter& w_;
  std::size_t base_;
};

// Reads the fields of one record from their offsets. Texts are cut to their width and
// always terminated. A read past the end of the data turns the reader bad (the callers
// check the size of every block before reading it).
class Lector {
 public:
  explicit Lector(plat::BinaryReader& r) : r_(r), base_(r.position()) {}
  void i32(std::size_t d, int32_t& v) {
    Hasta(d);
    v = r_.i32();
  }
  void i16(std::size_t d, int16_t& v) {
    Hasta(d);
    v = r_.i16();
  }
  void u8(std::size_t d, uint8_t& v) {
    Hasta(d);
    v = r_.u8();
  }
  void i8(std::size_t d, int8_t& v) {
    Hasta(d);
    v = r_.i8();
  }
  void car(std::size_t d, char& v) {
    Hasta(d);
    v = static_cast<char>(r_.u8());
  }
  void texto(std::size_t d, char* campo, std::size_t ancho) {
    Hasta(d);
    r_.textInto(campo, ancho, ancho);
  }
  template <std::size_t N>
  void texto(std::size_t d, char (&campo)[N]) {
    texto(d, campo, N);
  }
  void bruto(std::size_t d, char* campo, std::size_t n) {
    Hasta(d);
    r_.bytes(campo, n);
  }
  void condicion(std::size_t d, char (&pref)[TamCondicionArchivo]) {
    bruto(d, pref, TamCondicionArchivo);
    pref[TamCondicionArchivo - 1] = 0;
  }
  void indicadores(std::size_t d, uint8_t& v) {
    u8(d, v);
    v &= IndicadoresGuardados;
  }
  void nulo(std::size_t, std::size_t) {}
  void fin(std::size_t tam) { Hasta(tam); }

 private:
  void Hasta(std::size_t d) { r_.seek(base_ + d); }
  plat::BinaryReader& r_;
  std::size_t base_;
};

// ------------------------------------------------------------------ records
// C is Escritor (R a const record) or Lector (R a record).

template <class C, class R>
void CamposNomAsig(C& c, R& r) {
  c.i32(0, r.id);
  c.texto(4, r.NOMBRE);
  c.texto(45, r.ABREV);
  c.texto(50, r.ABREV8);
  c.u8(59, r.POND);
  c.i32(60, r.COLORFONDO);
  c.i32(64, r.ESTILOFOND);
  c.i32(68, r.COLORFUENT);
  c.i32(72, r.ACTIV);
  c.fin(TamNomAsig);
}

// The name area of a group holds its parts, that of a teacher or room its name.
template <class C, class R>
void CamposEntidad(C& c, R& r, bool esGrupo) {
  c.i32(0, r.id);
  c.i32(4, r.N);
  if (esGrupo) {
    c.texto(8, r.G.TURNO);
    c.texto(10, r.G.NIVEL);
    c.texto(16, r.G.CURSO);
    c.texto(20, r.G.GRUPO);
    c.texto(22, r.G.TUTOR);
  } else {
    c.texto(8, r.NOMBRE);
  }
  c.texto(49, r.ABREV);
  c.i32(56, r.MAXIMO);
  c.i32(60, r.MINHDIA);
  c.texto(64, r.TEXTO);
  c.condicion(105, r.PREF);
  c.bruto(146, r.CuadroHorario, CeldasSemana);
  c.nulo(428, 4);  // occupancy cells
  c.i32(432, r.Reservado[0]);
  c.i32(436, r.Reservado[1]);
  c.fin(TamEntidad);
}

template <class C, class R>
void CamposLinea(C& c, R& r) {
  c.i32(0, r.id);
  c.texto(4, r.ASIG);
  c.texto(9, r.GRUP);
  c.texto(14, r.PROF);
  for (std::size_t k = 0; k < 5; ++k) c.texto(19 + 5 * k, r.AULA[k]);
  c.texto(44, r.ACTIV);
  c.i32(52, r.NomAsig);
  c.i32(56, r.Grupo);
  c.i32(60, r.Profesor);
  c.i32(64, r.Aula);
  c.i32(68, r.Actividad);
  c.car(72, r.EDIFICIO);
  c.texto(73, r.NHORAS);
  c.texto(77, r.SESI);
  c.i16(106, r.NALUM);
  c.car(108, r.TIPO);
  c.i16(110, r.NCON);
  c.i16(112, r.NCONFLEX);
  c.car(114, r.Reservado);
  c.i16(116, r.NIVELCON);
  c.texto(118, r.SESICON);
  c.condicion(147, r.PREF);
  c.fin(TamLinea);
}

template <class C, class R>
void CamposAsigProf(C& c, R& r) {
  c.i32(0, r.id);
  c.i32(4, r.NomAsig);
  c.texto(8, r.ASIG);
  c.texto(13, r.NIVEL);
  c.texto(19, r.CURSO);
  for (std::size_t k = 0; k < 10; ++k) c.i32(24 + 4 * k, r.Profesores[k]);
  for (std::size_t k = 0; k < 10; ++k) c.texto(64 + 5 * k, r.PR[k]);
  for (std::size_t k = 0; k < 10; ++k) c.u8(114 + k, r.NGR[k]);
  for (std::size_t k = 0; k < 10; ++k) c.u8(124 + k, r.Asignados[k]);
  c.fin(TamAsigProf);
}

template <class C, class R>
void CamposAsigDepart(C& c, R& r) {
  c.i32(0, r.id);
  c.u8(4, r.MARCA);
  c.texto(5, r.DEPART);
  c.i32(48, r.NomAsig);
  c.texto(52, r.ASIG);
  c.texto(57, r.NIVEL);
  c.texto(63, r.CURSO);
  c.texto(67, r.NHORAS);
  c.texto(71, r.SESI);
  c.car(100, r.TIPO);
  c.i32(104, r.NGRUPOS);
  c.i32(108, r.THORAS);
  c.texto(112, r.GRUPOS);
  c.u8(153, r.PROFINDET);
  for (std::size_t k = 0; k < 10; ++k) c.i32(156 + 4 * k, r.Profesores[k]);
  for (std::size_t k = 0; k < 10; ++k) c.texto(196 + 5 * k, r.PR[k]);
  for (std::size_t k = 0; k < 10; ++k) c.i32(248 + 4 * k, r.NGR[k]);
  for (std::size_t k = 0; k < 10; ++k) c.texto(288 + 21 * k, r.GR[k]);
  c.fin(TamAsigDepart);
}

// A connection as stored: its grid counts are those of the file (the writer's stored
// columns), not those of memory.
struct ConexionArchivo {
  int32_t COLORFONDO = 0;
  int32_t ESTILOFOND = 0;
  int32_t COLORFUENT = 0;
  int32_t Tipo = 0;
  int32_t Filas = 0;
  int32_t Columnas = 0;
};

template <class C, class R>
void CamposConexion(C& c, R& r) {
  c.nulo(0, 4);  // member list
  c.i32(4, r.COLORFONDO);
  c.i32(8, r.ESTILOFOND);
  c.i32(12, r.COLORFUENT);
  c.i32(16, r.Tipo);
  c.nulo(20, 4);  // grid
  c.i32(24, r.Filas);
  c.i32(28, r.Columnas);
  c.fin(TamConexion);
}

template <class C, class R>
void CamposCelda(C& c, R& r) {
  c.i32(0, r.Linea);
  c.u8(4, r.Unidad);
  c.i16(6, r.NumPieza);
  c.i16(8, r.NumPiezas);
  c.i16(10, r.DesplBloque);
  c.i16(12, r.Conexion);
  c.i16(14, r.NumBloque);
  c.i32(16, r.Posicion);
  c.i32(20, r.Pieza);
  c.fin(TamCelda);
}

template <class C, class R>
void CamposSesion(C& c, R& r) {
  c.i32(0, r.Linea);
  c.i32(4, r.NomAsig);
  c.i32(8, r.Grupo);
  c.i32(12, r.Profesor);
  c.i32(16, r.ProfesorElegido);
  c.i32(20, r.ProfesorGuardado);
  c.i32(24, r.Aula);
  c.i32(28, r.AulaElegida);
  c.i32(32, r.AulaGuardada);
  c.i32(36, r.GrupoReasignado);
  c.i32(40, r.ProfesorReasignado);
  c.i32(44, r.AulaReasignada);
  c.i32(48, r.FilaBolsa);
  c.i32(52, r.Siguiente);
  c.indicadores(56, r.Indicadores);
  c.i32(60, r.Posicion);
  c.i8(64, r.Longitud);
  c.i32(68, r.NALUM);
  c.car(72, r.TIPO);
  c.i16(74, r.DesplBloque);
  c.i16(76, r.NumPieza);
  c.i16(78, r.NumPiezas);
  c.i16(80, r.NumBloque);
  c.car(82, r.Edificio);
  c.i16(84, r.NCON);
  c.i16(86, r.NCONFLEX);
  c.i16(88, r.NIVELCON);
  c.u8(90, r.Partida);
  c.u8(91, r.Fila);
  c.u8(92, r.Columna);
  c.i32(96, r.Emparejada);
  c.fin(TamSesion);
}

template <class C, class R>
void CamposTextoLibre(C& c, R& r) {
  c.i16(0, r.Posicion);
  c.i32(4, r.Profesor);
  c.i32(8, r.Grupo);
  c.i32(12, r.Aula);
  for (std::size_t k = 0; k < 5; ++k) c.texto(16 + 26 * k, r.Lineas[k]);
  c.fin(TamTextoLibre);
}

template <class C, class R>
void CamposComentario(C& c, R& r) {
  c.car(0, r.Tipo);
  c.i32(4, r.id);
  c.texto(8, r.Texto);
  c.fin(TamComentario);
}

}  // namespace archivo_datos
