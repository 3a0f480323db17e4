#include "dataentry/AnadirBloques.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "dataentry/Manejadores.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace {

using plat::Cursor;

constexpr int kAnchoCodigo = 4;

struct Tablas {
  const char* real;
  Cursor* copia;
  TEntidad* entidades;
  int32_t capacidad;
  std::vector<const char*> textos;   // copied as text
  std::vector<const char*> enteros;  // copied as whole numbers
};

Tablas De(TipoBloque tipo) {
  TDataMod& dm = *DataMod;
  if (tipo == TipoBloque::Profesores)
    return {"prof.dbf",
            &dm.TablaProfTemp,
            Profesores,
            MaxProfesores,
            {"ABREV", "NOMBRE", "DEPART", "PREF", "CUAD1", "CUAD2"},
            {"MAXHDIA", "MINHDIA"}};
  return {"aula.DBF",
          &dm.TablaAulaTemp,
          Aulas,
          MaxAulas,
          {"ABREV", "NOMBRE", "EDIFICIO", "PREF", "CUAD1", "CUAD2"},
          {"MAXALUM"}};
}

void CopiaCampos(const Tablas& t, Cursor& desde, Cursor& hacia) {
  for (const char* c : t.textos) hacia.field(c).setString(desde.field(c).asString());
  // A blank number stays blank both ways: read as 0 it would come back as a 0 the user
  // never typed (the "*" row's, a row left as it was).
  for (const char* c : t.enteros) {
    if (desde.field(c).isNull())
      hacia.field(c).clear();
    else
      hacia.field(c).setInt(desde.field(c).asInt());
  }
}

// A new teacher typed with its daily limits left blank takes those a new teacher gets
// anywhere else (the teachers tab's new record, a block).
void LimitesPorDefecto(TipoBloque tipo, Cursor& real) {
  if (tipo != TipoBloque::Profesores) return;
  if (real.field("MAXHDIA").isNull()) real.field("MAXHDIA").setInt(MaxHorasProf);
  if (real.field("MINHDIA").isNull()) real.field("MINHDIA").setInt(MinHorasProf);
}

bool Usado(Cursor& tabla, const std::string& codigo) {
  plat::LocateOptions o;
  o.caseInsensitive = true;
  return tabla.isOpen() && tabla.locate({{"ABREV", plat::Value(codigo)}}, o);
}

// A code as the data window compares it: without the blanks around it.
std::string Recortado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class CargaEnCurso {
 public:
  CargaEnCurso() : antes_(DataMod->CargaMasiva) { DataMod->CargaMasiva = 1; }
  ~CargaEnCurso() { DataMod->CargaMasiva = antes_; }
  CargaEnCurso(const CargaEnCurso&) = delete;
  CargaEnCurso& operator=(const CargaEnCurso&) = delete;

 private:
  int32_t antes_;
};

}  // namespace

std::optional<CodigoBloque> SiguienteCodigo(const std::string& prefijo, int desde,
                                            const std::function<bool(const std::string&)>& usado) {
  for (int k = desde < 0 ? 0 : desde;; ++k) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%02d", k);
    std::string codigo = prefijo + numero;
    if (codigo.size() > kAnchoCodigo) return std::nullopt;
    if (!usado(codigo)) return CodigoBloque{std::move(codigo), k};
  }
}

OrigenCopia PreparaCopia(TipoBloque tipo) {
  OrigenCopia origen;
  const Tablas t = De(tipo);
  CargaEnCurso carga;
  Cursor real(DataMod->Database, t.real, "N");
  if (!real.open()) return origen;
  // The placeholder row of a new school is no teacher or room to keep.
  if (real.recordCount() == 1 && real.field("NOMBRE").asString().empty()) real.deleteRecord();

  Cursor& copia = *t.copia;
  if (!copia.isOpen() && !copia.open()) return origen;
  copia.cancel();
  copia.emptyTable();
  for (real.first(); !real.eof() && copia.tableRecordCount() < t.capacidad; real.next()) {
    if (!copia.append()) break;
    if (tipo == TipoBloque::Profesores) copia.field("N").setInt(real.field("N").asInt());
    CopiaCampos(t, real, copia);
    if (!copia.post()) {
      copia.cancel();
      break;
    }
    origen[copia.recordNumber()] = Recortado(real.field("ABREV").asString());
  }
  copia.first();
  return origen;
}

std::string AbrevRepetida(TipoBloque tipo, const OrigenCopia& origen, std::uint32_t registro,
                          const std::string& abrev) {
  const std::string codigo = Recortado(abrev);
  if (codigo.empty()) return {};
  // The record the row was refilled from keeps its code, as its file spells it (a school
  // of an older version may hold two codes apart only in case).
  const auto suyo = origen.find(registro);
  if (suyo != origen.end() && suyo->second == codigo) return {};
  // Any other code is new, judged as the grids judge one: equal to another's apart from
  // case, it is the other's, and the message names it as the other spells it.
  const Tablas t = De(tipo);
  Cursor copia(DataMod->Database, t.copia->tableName());
  if (copia.open()) {
    for (int p = 0; p < copia.recordCount(); ++p) {
      const plat::RecordView fila = copia.row(p);
      const std::string otra = Recortado(fila.field("ABREV").asString());
      if (fila.recordNumber() != registro && plat::equalsNoCase1252(otra, codigo))
        return TextoAbrevRepetida(otra);
    }
  }
  Cursor real(DataMod->Database, t.real);
  if (real.open()) {
    for (int p = 0; p < real.recordCount(); ++p)
      if (const std::string otra = Recortado(real.row(p).field("ABREV").asString());
          plat::equalsNoCase1252(otra, codigo))
        return TextoAbrevRepetida(otra);
  }
  return {};
}

std::optional<FilaRepetida> BuscaFilaRepetida(TipoBloque tipo, const OrigenCopia& origen) {
  const Tablas t = De(tipo);
  Cursor copia(DataMod->Database, t.copia->tableName(), "ABREV");
  if (!copia.open()) return std::nullopt;
  for (int p = 0; p < copia.recordCount(); ++p) {
    const plat::RecordView fila = copia.row(p);
    std::string motivo =
        AbrevRepetida(tipo, origen, fila.recordNumber(), fila.field("ABREV").asString());
    if (!motivo.empty()) return FilaRepetida{p, std::move(motivo)};
  }
  return std::nullopt;
}

std::optional<FilaSinCodigo> FilaSinAbrev(TipoBloque tipo) {
  const Tablas t = De(tipo);
  Cursor copia(DataMod->Database, t.copia->tableName(), "ABREV");
  if (!copia.open()) return std::nullopt;
  // What the grid shows of a row besides its code.
  const std::vector<const char*> valores =
      tipo == TipoBloque::Profesores
          ? std::vector<const char*>{"NOMBRE", "DEPART", "MAXHDIA", "MINHDIA"}
          : std::vector<const char*>{"NOMBRE", "MAXALUM", "EDIFICIO"};
  for (int p = 0; p < copia.recordCount(); ++p) {
    const plat::RecordView fila = copia.row(p);
    if (!Recortado(fila.field("ABREV").asString()).empty()) continue;
    for (const char* campo : valores) {
      const plat::FieldReader f = fila.field(campo);
      if (!f.isNull() && !Recortado(f.asString()).empty())
        return FilaSinCodigo{fila.recordNumber(), Recortado(fila.field("NOMBRE").asString())};
    }
  }
  return std::nullopt;
}

std::string TextoFilaSinAbrev(int fila, const std::string& nombre) {
  char buf[TamBufMensaje];
  std::string texto = TextoMensaje("SFilaSinAbrev",
                                   "La fila %s no tiene abreviatura. Escr\xED"
                                   "bala o borre la fila.",
                                   buf, sizeof buf);
  std::string cual = std::to_string(fila);
  if (!nombre.empty()) cual += " (" + nombre + ")";
  if (const auto p = texto.find("%s"); p != std::string::npos) texto.replace(p, 2, cual);
  return texto;
}

ResultadoBloque AnadeBloque(TipoBloque tipo, const EsquemaBloque& e) {
  ResultadoBloque r;
  if (e.numero < 1) return r;
  const Tablas t = De(tipo);
  Cursor real(DataMod->Database, t.real, "ABREV");
  real.open();
  Cursor& copia = *t.copia;
  if (!copia.isOpen() && !copia.open()) return r;
  // The copy's own rows looked up through a cursor of its own: the dialog's grid keeps
  // its place.
  Cursor buscaCopia(DataMod->Database, copia.tableName(), "ABREV");
  buscaCopia.open();
  int k = 1;
  for (int fila = 0; fila < e.numero; ++fila) {
    // Both tables are asked for every number, so no code is given twice.
    const auto codigo = SiguienteCodigo(e.abrevEmpieza, k, [&](const std::string& c) {
      return Usado(real, c) || Usado(buscaCopia, c);
    });
    if (!codigo) {
      r.sinCodigos = true;
      break;
    }
    k = codigo->numero;
    if (!copia.append()) break;
    copia.field("ABREV").setString(codigo->codigo);
    copia.field("NOMBRE").setString(e.nombreEmpieza + " " + std::to_string(codigo->numero));
    if (tipo == TipoBloque::Profesores) {
      copia.field("DEPART").setString(e.depart);
      copia.field("MAXHDIA").setInt(MaxHorasProf);
      copia.field("MINHDIA").setInt(MinHorasProf);
    } else {
      copia.field("EDIFICIO").setString(e.edificio.substr(0, 1));
      copia.field("MAXALUM").setInt(e.maxAlum);
    }
    copia.field("CUAD1").setString(std::string(200, '.'));
    copia.field("CUAD2").setString(std::string(200, '.'));
    if (!copia.post()) {
      copia.cancel();
      break;
    }
    ++r.anadidas;
    r.registros.push_back(copia.recordNumber());
  }
  return r;
}

ResultadoFusion FusionaCopia(TipoBloque tipo) {
  ResultadoFusion r;
  const Tablas t = De(tipo);
  CargaEnCurso carga;
  Cursor real(DataMod->Database, t.real, "ABREV");
  Cursor copia(DataMod->Database, t.copia->tableName(), "ABREV");
  if (!real.open() || !copia.open()) return r;
  // A slot is handed out once: neither one the model uses nor one a row of the table
  // already carries (a row the model has not read yet).
  std::set<int32_t> dadas;
  // A new row's number is the next ten above every number the table holds: the count of
  // its rows would repeat a number the user typed or a deletion left.
  int mayorN = 0;
  for (int p = 0; p < real.recordCount(); ++p) {
    const plat::RecordView fila = real.row(p);
    const plat::FieldReader id = fila.field("ID");
    if (!id.isNull()) dadas.insert(id.asInt());
    if (const plat::FieldReader n = fila.field("N"); !n.isNull()) mayorN = std::max(mayorN, n.asInt());
  }
  const int filas = copia.recordCount();
  int hechas = 0;
  for (copia.first(); !copia.eof(); copia.next(), ++hechas) {
    const std::string abrev = copia.field("ABREV").asString();
    // A row without a code names nothing to update and would be a teacher without one.
    if (abrev.empty()) continue;
    if (real.findKey({plat::Value(abrev)})) {
      if (!real.edit()) break;
    } else {
      if (real.tableRecordCount() >= t.capacidad) break;
      int32_t slot = -1;
      for (int32_t i = 0; i < t.capacidad && slot < 0; ++i)
        if ((!t.entidades || t.entidades[i].id == Ninguno) && !dadas.count(i)) slot = i;
      if (slot < 0) break;
      dadas.insert(slot);
      mayorN = (std::max(mayorN, 0) / 10 + 1) * 10;
      const int n = mayorN;
      if (!real.append()) break;
      real.field("N").setInt(n);
      real.field("ID").setInt(slot);
    }
    const bool nueva = real.state() == plat::CursorState::Insert;
    CopiaCampos(t, copia, real);
    if (nueva) LimitesPorDefecto(tipo, real);
    if (!real.post()) {
      real.cancel();
      break;
    }
    ++r.fusionadas;
  }
  r.sinSitio = filas - hechas;
  return r;
}

void RegistraDepartamento(const std::string& dep) {
  // A blank box names no department: a nameless row would become the departments tab's
  // first department, with no plan and no teachers of its own.
  if (Recortado(dep).empty()) return;
  Cursor departs(DataMod->Database, "Depart.dbf", "DEP");
  if (!departs.open()) return;
  if (departs.findKey({plat::Value(dep)})) return;
  if (!departs.append()) return;
  departs.field("DEP").setString(dep);
  if (!departs.post()) departs.cancel();
}
