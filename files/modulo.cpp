/*
 * Holds the data module: the program folder, the global DataMod pointer and a TDataMod whose
 * cursors open the program's DBF files in the working and template databases. One static table of
 * components ties each cursor member to its name and to a string of declared fields. The
 * constructor uses that table to give every cursor its index tags and grid fields, and the lookup
 * by name, the list of tables and the closing of all tables walk the same table. Input masks and
 * lookup fields are further tables keyed by component name, and a cursor reaches them through
 * NombreComponente. DataModCreate sets the databases' names and folders and records any failure in
 * estadoBases_ as a status value.
 */
#include "files/modulo.h"

#include <system_error>

#include "files/ArchivosPrograma.h"
#include "files/TablasTrabajo.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

// DataModCreate sets this from plat::programFolder, and AbreCarpeta resolves the subfolders under
// it.
std::filesystem::path CarpetaPrograma;
// This points to the first TDataMod constructed and is cleared only by that object's destructor.
TDataMod* DataMod = nullptr;

namespace {

// What the data module declares for one component: its name, the member, and its
// declared fields in grid order, written "FIELD" or "FIELD|Title", with a leading "-"
// for a hidden field; "*" declares every field of the file in file order; empty declares
// none (the grids show every field of the file).
struct Componente {
  const char* nombre;
  // A pointer to member lets the single static table serve any TDataMod object.
  plat::Cursor TDataMod::*tabla;
  std::string campos;
};

// The session reports share their fields; their titles come in three sets.
std::string CamposInforme(bool titulos, const char* punto) {
  // Without titles the fields are plain names, and only POSICION is hidden.
  if (!titulos)
    return "NUM,ASIG,PROF,PROFR,GRUP,GRUPR,AULA,AULAR,SESION,TIPO,CON,CONFLEX,NIVELCON,DIAHORA,"
           "-POSICION";
  // punto follows the first word of some titles. With "." the field reads "PROFR|Prof.~Reasig";
  // with "" it reads "PROFR|Prof~Reasig".
  const std::string p = punto;
  return "NUM|N\xBA,ASIG|Asig,PROF|Prof,PROFR|Prof" + p + "~Reasig,GRUP|Grupo,GRUPR|Grupo" + p +
         "~Reasig,AULA|Aula,AULAR|Aula" + p +
         "~Reasig,SESION|Sesi\xF3n,TIPO|Tipo,CON|Conexi\xF3n," + "CONFLEX|Conexi\xF3n" + p +
         "~flexible,NIVELCON|Nivel" + p +
         "~Conexi\xF3n,DIAHORA|D\xED"
         "a (hora),-POSICION";
}

const std::vector<Componente>& Componentes() {
  using T = TDataMod;
  // The table is built once, on first use. Its order is also the order of Tablas and of
  // CierraTablas.
  static const std::vector<Componente> componentes{
      {"TablaNomAsg", &T::TablaNomAsg,
       "N|N\xBA,N2,ABREV|Abrev,ABREV8|Abrev. larga,NOMBRE|Nombre,POND|Pond,-COLORFUENT,"
       "-COLORFONDO,-ESTILOFOND,ID,ACTIV"},
      {"TablaNomAsgList", &T::TablaNomAsgList, ""},
      {"TablaProf", &T::TablaProf, ""},
      {"TablaProfList", &T::TablaProfList, ""},
      {"TablaGrup", &T::TablaGrup, ""},
      {"TablaGrupList", &T::TablaGrupList, ""},
      {"TablaAula", &T::TablaAula, ""},
      {"TablaAulaList", &T::TablaAulaList, ""},
      {"TablaAsig", &T::TablaAsig,
       "N,ASIG|Asig.,GRUP|Grupo,PROF|Prof.,AULA0|Aula1,AULA1|Aula2,AULA2|Aula3,AULA3|Aula4,"
       "AULA4|Aula5,ACTIV|Activ.,EDIFICIO|Edif,NALUM|N\xBA~Alum,NHORAS|N\xBA~Hor,SESI|Sesiones,"
       "TIPO|Tipo~Hora,NCON|N\xBA~Con,SESICON|Sesiones~Conexi\xF3n,NCONFLEX|N\xBA~CFlex,"
       "NIVELCON|Nivel~CFlex,-AULAN,-N2,-ID,-PREF,-PROFN,-GRUPN"},
      {"TablaAsigEstruct", &T::TablaAsigEstruct,
       "N|N\xBA,ASIG|Asig,GRUP|Grupo,PROF|Prof.,AULA0|Aula1,AULA1|Aula2,AULA2|Aula3,AULA3|Aula4,"
       "AULA4|Aula5,ACTIV|Activ.,EDIFICIO|Edif,NALUM|N\xBA~Alum,NHORAS|N\xBA~Hor,SESI|Sesiones,"
       "TIPO|Tip,NCON|N\xBA~Conex,SESICON|Sesiones~Conexi\xF3n,NCONFLEX|N\xBA~CFlex,"
       "NIVELCON|Nivel~CFlex,-N2,-PREF|Preferencias,-ID,-PROFN,-GRUPN,-AULAN"},
      {"TablaAsigEditSes", &T::TablaAsigEditSes,
       "ASIG|Asig,GRUP|Grupo,PROF|Prof.,AULA0|Aula,EDIFICIO|Edif,NALUM|N\xBA~Alum,"
       "NHORAS|N\xBA~Hor,SESI|Sesiones,TIPO|Tip,NCON|N\xBA~Conex,SESICON|Sesiones~Conexi\xF3n,"
       "NCONFLEX|N\xBA~ConFlex,NIVELCON|Nivel~ConFlex,-N,-PREF|Preferencias,-ID"},
      {"TablaAsigProf", &T::TablaAsigProf, ""},
      {"TablaConex", &T::TablaConex, ""},
      {"TablaErrores", &T::TablaErrores, ""},
      {"TablaTextosCelda", &T::TablaTextosCelda, ""},
      {"TablaDepart", &T::TablaDepart, ""},
      {"TablaAsigDepart", &T::TablaAsigDepart, ""},
      {"TablaSoluc", &T::TablaSoluc, ""},
      {"TablaSinColocar", &T::TablaSinColocar, CamposInforme(true, "")},
      {"TablaColocadas", &T::TablaColocadas, CamposInforme(false, "")},
      {"TablaFijas", &T::TablaFijas, CamposInforme(true, ".")},
      {"TablaMarcadas", &T::TablaMarcadas, CamposInforme(true, ".")},
      {"TablaReasig", &T::TablaReasig, CamposInforme(true, ".")},
      {"TablaNoProhib", &T::TablaNoProhib, CamposInforme(true, ".")},
      {"TablaNoPref", &T::TablaNoPref, CamposInforme(true, ".")},
      {"TablaNoAlter", &T::TablaNoAlter, CamposInforme(true, ".")},
      {"TablaInfoProf", &T::TablaInfoProf, "*"},
      {"TablaProfDisp", &T::TablaProfDisp, "*"},
      {"TablaProfTemp", &T::TablaProfTemp,
       "ABREV|Abrev.,NOMBRE|Nombre,DEPART|Departamento,MAXHDIA|Max~Horas D\xED"
       "a,MINHDIA|Min~Horas D\xED"
       "a,-PREF,-CUAD1,-CUAD2,-N,-ID"},
      {"TablaGrupTemp", &T::TablaGrupTemp, "ABREV,TURNO,NIVEL,CURSO,GRUPO,MAXALUM"},
      {"TablaAulaTemp", &T::TablaAulaTemp,
       "ABREV|Abrev.,NOMBRE|Nombre,MAXALUM|Max~Alumnos,EDIFICIO|Edif,-PREF,-CUAD1,-CUAD2,-N"},
      {"TablaAsigTemp", &T::TablaAsigTemp,
       "ASIG,PROF,NHORAS,SESI,-N,-GRUP,-NALUM,-TIPO,-NCON,-SESICON,-NCONFLEX,-NIVELCON,"
       "-EDIFICIO,-PREF,-AULA0"},
      {"TablaConfGen", &T::TablaConfGen, ""},
      {"TablaNomAsgPl", &T::TablaNomAsgPl, "*"},
      {"TablaNomAsgPlList", &T::TablaNomAsgPlList,
       "ABREV,NOMBRE,-N,-ABREV8,-POND,-COLORFUENT,-COLORFONDO,-ESTILOFOND"},
      {"TablaNivCurPl", &T::TablaNivCurPl, "NIVCUR|Nivel/Curso,NIVEL,CURSO"},
      {"TablaNivCurPlList", &T::TablaNivCurPlList, ""},
      // NOMBRE, the second column, is looked up (CamposBusqueda).
      {"TablaAsigCurPl", &T::TablaAsigCurPl, "N,-ABREV|Abrev,-NIVCUR,-BLOQUE,-NHORAS,-SESIONES"},
  };
  return componentes;
}

struct MascarasComponente {
  const char* componente;
  std::vector<MascaraEntrada> mascaras;
};

const std::vector<MascarasComponente>& TodasLasMascaras() {
  static const MascaraEntrada kNalum{"NALUM", "#[#][#]"};
  static const MascaraEntrada kNcon{"NCON", "#[#][#]"};
  static const MascaraEntrada kNhoras{"NHORAS", "*3[#,\xBD]"};
  static const MascaraEntrada kSesi{"SESI", "*14[#,\xBD,.]"};
  static const MascaraEntrada kSesicon{"SESICON", "*14[#,(,),\xBD,.]"};
  static const MascaraEntrada kNivelcon{"NIVELCON", "{ ,#}"};
  // Mascaras matches the component names here exactly, and Mascara matches a field name ignoring
  // ASCII case.
  static const std::vector<MascarasComponente> todas{
      {"TablaAsig", {kNalum, kNcon, kNhoras, kSesi, kSesicon}},
      {"TablaAsigEstruct", {kNalum, kNcon, kNhoras, kSesi, kSesicon}},
      {"TablaAsigEditSes", {kNalum, kNcon, kNhoras, kSesi, kSesicon, kNivelcon}},
      {"TablaAsigTemp", {kNalum, kNcon, kNhoras, kSesi, kSesicon, kNivelcon}},
      {"TablaAsigCurPl", {kNhoras, {"SESIONES", "*14[#,\xBD,.]"}}},
      // The plan's sessions become the lines' sessions.
      {"TablaAsigDepart", {kSesi}},
  };
  return todas;
}

const std::vector<CampoBusqueda>& CamposBusquedaDe(std::string_view componente) {
  static const std::vector<CampoBusqueda> ninguno;
  static const std::vector<CampoBusqueda> asigCurPl{
      {"NOMBRE", "Nombre", 40, 1, "ABREV", "TablaNomAsgPlList", "ABREV", "NOMBRE"}};
  // TablaAsigCurPl is the only component with a lookup field; every other name gets the empty
  // list.
  return componente == "TablaAsigCurPl" ? asigCurPl : ninguno;
}

// The fields and tags the program gives the file of a component.
const plat::TableSchema* EsquemaDe(const plat::Cursor& tabla) {
  // Work-table schemas are tried before program-table schemas. A name neither one knows gives
  // null, and PreparaComponentes then skips that cursor.
  if (const plat::TableSchema* e = EsquemaTablaTrabajo(tabla.tableName())) return e;
  return EsquemaTablaPrograma(tabla.tableName());
}

std::vector<plat::DeclaredField> Declarados(const std::string& campos,
                                            const plat::TableSchema& esquema) {
  std::vector<plat::DeclaredField> r;
  // A field missing from the schema, or not of text type, gets width 0.
  auto ancho = [&esquema](std::string_view nombre) {
    for (const plat::FieldDef& f : esquema.fields)
      if (plat::equalsNoCaseAscii(f.name, nombre)) return f.isText() ? f.width : 0;
    return 0;
  };
  // "*" declares every schema field, in schema order, visible and untitled.
  if (campos == "*") {
    for (const plat::FieldDef& f : esquema.fields)
      r.push_back({f.name, "", false, f.isText() ? f.width : 0});
    return r;
  }
  std::size_t inicio = 0;
  // The test uses "<=" so that the part after the last comma is read. For "A,B" the parts are "A"
  // (start 0, end 1) and "B" (start 2, end 3), and the loop stops at start 4. Empty parts from
  // ",," or a trailing comma are skipped.
  while (inicio <= campos.size()) {
    std::size_t fin = campos.find(',', inicio);
    if (fin == std::string::npos) fin = campos.size();
    std::string_view parte(campos.data() + inicio, fin - inicio);
    inicio = fin + 1;
    if (parte.empty()) continue;
    plat::DeclaredField d;
    // For example, "-PREF|Preferencias" gives hidden, name PREF and title "Preferencias", while
    // "NCON" gives a visible field with no title.
    if (parte.front() == '-') {
      d.hidden = true;
      parte.remove_prefix(1);
    }
    const std::size_t barra = parte.find('|');
    d.name = std::string(parte.substr(0, barra));
    if (barra != std::string_view::npos) d.title = std::string(parte.substr(barra + 1));
    d.textWidth = ancho(d.name);
    r.push_back(std::move(d));
  }
  return r;
}

// The subfolder of a database: found without regard to case, created when missing.
plat::DbStatus AbreCarpeta(plat::Database& base, const char* nombre, std::string_view sub) {
  base.setName(nombre);
  // A path that cannot be resolved is reported with the database's name, and no folder is set.
  const auto carpeta = plat::resolveUnder(CarpetaPrograma, sub);
  if (!carpeta) return plat::DbStatus::error(std::string("Ruta no v\xE1lida de ") + nombre);
  base.setFolder(*carpeta);
  std::error_code ec;
  // The error_code form does not throw. Success is judged only by the directory test that follows,
  // so an existing folder and a newly made one both pass.
  fs::create_directories(*carpeta, ec);
  if (!fs::is_directory(*carpeta, ec))
    return plat::DbStatus::error(std::string("No se puede abrir la base de datos ") + nombre +
                                 ": " + plat::pathTo1252(*carpeta));
  return plat::DbStatus::success();
}

}  // namespace

TDataMod::TDataMod()
    : TablaNomAsg(Database, "Nomasg.dbf", "N"),
      TablaNomAsgList(Database, "Nomasg.dbf", "ABREV"),
      TablaProf(Database, "prof.dbf", "N"),
      TablaProfList(Database, "prof.dbf", "ABREV"),
      TablaGrup(Database, "grup.DBF", "N"),
      TablaGrupList(Database, "grup.DBF", "ABREV"),
      TablaAula(Database, "aula.DBF", "N"),
      TablaAulaList(Database, "aula.DBF", "ABREV"),
      TablaAsig(Database, "asig.dbf", "ASIG"),
      TablaAsigEstruct(Database, "asig.DBF", "PROF"),
      TablaAsigEditSes(Database, "asig.DBF", "N"),
      TablaAsigProf(Database, "AsigProf.DBF", "N"),
      TablaConex(Database, "conex.dbf", "ABREV"),
      TablaErrores(Database, "errores.dbf"),
      TablaTextosCelda(Database, "textocel.dbf", "TEXTO"),
      TablaDepart(Database, "Depart.dbf", "DEP"),
      TablaAsigDepart(Database, "AsigDepart.DBF", "N"),
      TablaSoluc(Database, "soluc.DBF"),
      TablaSinColocar(Database, "SinColoc.DBF", "NUM"),
      TablaColocadas(Database, "Coloc.DBF", "NUM"),
      TablaFijas(Database, "Fijas.DBF", "NUM"),
      TablaMarcadas(Database, "Marcadas.DBF", "NUM"),
      TablaReasig(Database, "Reasig.DBF", "NUM"),
      TablaNoProhib(Database, "noprohib.DBF", "NUM"),
      TablaNoPref(Database, "noprefer.DBF", "NUM"),
      TablaNoAlter(Database, "noalter.DBF", "NUM"),
      TablaInfoProf(Database, "infoprof.DBF", "NUM"),
      TablaProfDisp(Database, "profdisp.DBF", "NUM"),
      TablaProfTemp(Database, "proftemp.dbf", "ABREV"),
      TablaGrupTemp(Database, "gruptemp.dbf", "ABREV"),
      TablaAulaTemp(Database, "aulatemp.dbf", "ABREV"),
      TablaAsigTemp(Database, "asigtemp.dbf", "N"),
      TablaConfGen(Database, "confgen.DBF"),
      TablaNomAsgPl(DatabasePlanti, "NomAsgpl.dbf", "N"),
      TablaNomAsgPlList(DatabasePlanti, "NomAsgpl.dbf", "ABREV"),
      TablaNivCurPl(DatabasePlanti, "NivCurPl.dbf", "NIVCUR"),
      TablaNivCurPlList(DatabasePlanti, "NivCurPl.dbf", "NIVCUR"),
      TablaAsigCurPl(DatabasePlanti, "AsigCurPl.DBF", "NIVCUR") {
  // As with the form's creation order: the creation handler runs before the
  // constructor's own statements.
  if (!DataMod) DataMod = this;
  // The components get their tags and declared fields before DataModCreate closes the cursors and
  // sets the folders.
  PreparaComponentes();
  DataModCreate();
  // The counters and the slot start from these values only after creation has finished.
  CargaMasiva = 0;
  RecorriendoTablas = 0;
  Sincronizando = 0;
  RanuraNueva = -1;
}

TDataMod::~TDataMod() {
  DataModDestroy();
  // A second TDataMod does not clear the pointer held by the first.
  if (DataMod == this) DataMod = nullptr;
}

void TDataMod::PreparaComponentes() {
  for (const Componente& c : Componentes()) {
    plat::Cursor& tabla = this->*c.tabla;
    const plat::TableSchema* esquema = EsquemaDe(tabla);
    if (!esquema) continue;
    // The tags of the file, also for a table this run did not create.
    for (const plat::IndexDef& indice : esquema->indexes) tabla.addIndexDef(indice);
    // An empty declaration leaves the cursor's fields undeclared.
    if (!c.campos.empty()) tabla.declareFields(Declarados(c.campos, *esquema));
  }
}

void TDataMod::DataModCreate() {
  CarpetaPrograma = plat::programFolder();
  // Every cursor is closed and the status is reset first, so a repeated call starts from closed
  // tables and a clean state.
  CierraTablas();
  estadoBases_ = plat::DbStatus::success();

  Database.setName("Vastel");
  Database.setFolder(CarpetaPrograma);
  DatabasePlanti.setName("VastelPl");
  DatabaseDepart.setName("VastelDepart");
  // The program folder itself must be there; only its subfolders are made.
  std::error_code ec;
  if (!fs::is_directory(CarpetaPrograma, ec)) {
    estadoBases_ = plat::DbStatus::error("No se puede abrir la base de datos Vastel: " +
                                         plat::pathTo1252(CarpetaPrograma));
    return;
  }
  // The first error is the one kept: the template folder's status comes first, and the
  // departments' error only replaces a success. If both fail, the message names VastelPl.
  estadoBases_ = AbreCarpeta(DatabasePlanti, "VastelPl", "\\plantillas\\general");
  plat::DbStatus st = AbreCarpeta(DatabaseDepart, "VastelDepart", "\\Departamentos");
  if (estadoBases_ && !st) estadoBases_ = st;
}

void TDataMod::DataModDestroy() {
  CierraTablas();
}

plat::DbStatus TDataMod::VaciaTabla(plat::Cursor& tabla) {
  if (!tabla.database())
    return plat::DbStatus::error("La tabla " + tabla.tableName() + " no tiene base de datos");
  // A separate cursor on the same database and file empties the table, so the component's own
  // cursor is neither opened nor closed here.
  plat::Cursor temporal(*tabla.database(), tabla.tableName());
  if (auto st = temporal.open(); !st) return st;
  // The temporary cursor is closed whatever the emptying returns, and the emptying's status is the
  // result.
  plat::DbStatus st = temporal.emptyTable();
  temporal.close();
  return st;
}

std::vector<plat::Cursor*> TDataMod::Tablas() {
  // Each component contributes one pointer, in table order.
  std::vector<plat::Cursor*> r;
  for (const Componente& c : Componentes()) r.push_back(&(this->*c.tabla));
  return r;
}

plat::Cursor* TDataMod::Tabla(std::string_view componente) {
  // The name must match exactly, case included; nullptr means no component has that name.
  for (const Componente& c : Componentes())
    if (componente == c.nombre) return &(this->*c.tabla);
  return nullptr;
}

std::string_view TDataMod::NombreComponente(const plat::Cursor& tabla) const {
  // Cursors are compared by address. A cursor outside the table gives an empty name, and through
  // it no masks and no lookup fields.
  for (const Componente& c : Componentes())
    if (&(this->*c.tabla) == &tabla) return c.nombre;
  return {};
}

void TDataMod::CierraTablas() {
  for (plat::Cursor* t : Tablas()) t->close();
}

const plat::Database* TDataMod::BaseDeDatos(std::string_view nombre) const {
  // The first of the three databases that reports the name wins; nullptr means none does.
  for (const plat::Database* b : {&Database, &DatabasePlanti, &DatabaseDepart})
    if (b->isNamed(nombre)) return b;
  return nullptr;
}

const std::vector<MascaraEntrada>& TDataMod::Mascaras(const plat::Cursor& tabla) const {
  // The result refers to static data, so it stays valid after the call.
  static const std::vector<MascaraEntrada> ninguna;
  const std::string_view nombre = NombreComponente(tabla);
  for (const MascarasComponente& m : TodasLasMascaras())
    if (nombre == m.componente) return m.mascaras;
  return ninguna;
}

std::string_view TDataMod::Mascara(const plat::Cursor& tabla, std::string_view campo) const {
  for (const MascaraEntrada& m : Mascaras(tabla))
    if (plat::equalsNoCaseAscii(m.campo, campo)) return m.mascara;
  return {};
}

const std::vector<CampoBusqueda>& TDataMod::CamposBusqueda(const plat::Cursor& tabla) const {
  return CamposBusquedaDe(NombreComponente(tabla));
}

// Only the cursors listed here receive handlers; the others keep whatever they had before this
// call.
void TDataMod::EnlazaManejadores(const ManejadoresModulo& m) {
  TablaNomAsg.setOnNewRecord(m.TablaNomAsgNewRecord);
  TablaProf.setOnNewRecord(m.TablaProfNewRecord);
  TablaGrup.setOnNewRecord(m.TablaGrupNewRecord);
  TablaAula.setOnNewRecord(m.TablaAulaNewRecord);
  TablaAsig.setOnNewRecord(m.TablaAsigNewRecord);
  TablaAsigEstruct.setOnNewRecord(m.TablaAsigEstructNewRecord);
  TablaAsigProf.setOnNewRecord(m.TablaAsigProfNewRecord);
  TablaAsigDepart.setOnNewRecord(m.TablaAsigDepartNewRecord);
  TablaNomAsgPl.setOnNewRecord(m.TablaNomAsgPlNewRecord);
  TablaAsigCurPl.setOnNewRecord(m.TablaAsigCurPlNewRecord);

  TablaNomAsg.setBeforeDelete(m.TablaNomAsgBeforeDelete);
  TablaProf.setBeforeDelete(m.TablaProfBeforeDelete);
  TablaGrup.setBeforeDelete(m.TablaGrupBeforeDelete);
  TablaAula.setBeforeDelete(m.TablaAulaBeforeDelete);
  TablaAsig.setBeforeDelete(m.TablaAsigBeforeDelete);
  TablaAsigEstruct.setBeforeDelete(m.TablaAsigEstructBeforeDelete);
  TablaAsigProf.setBeforeDelete(m.TablaAsigProfBeforeDelete);
  TablaAsigDepart.setBeforeDelete(m.TablaAsigDepartBeforeDelete);
  TablaNivCurPl.setBeforeDelete(m.TablaNivCurPlBeforeDelete);
  TablaGrupList.setBeforeDelete(m.TablaGrupListBeforeDelete);

  TablaNivCurPl.setBeforePost(m.TablaNivCurPlBeforePost);
  TablaNomAsgPl.setBeforePost(m.TablaNomAsgPlBeforePost);
  TablaAsigCurPl.setBeforePost(m.TablaAsigCurPlBeforePost);
  TablaNomAsg.setBeforePost(m.TablaNomAsgBeforePost);
  TablaProf.setBeforePost(m.TablaProfBeforePost);
  TablaGrup.setBeforePost(m.TablaGrupBeforePost);
  TablaAula.setBeforePost(m.TablaAulaBeforePost);
}
