// The data module: the one owner of the three databases and of every table component
// that the windows show or fill (working, report, template and preset tables), with
// their declared fields, titles and entry masks, the empty-table operation and the
// guards shared by the data window, the solution windows and the data check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Database.h"
#include "platform/Table.h"

// The program folder, taken when the data module is created: settings, language and help
// files, the working tables and their subfolders live there.
extern std::filesystem::path CarpetaPrograma;

// A picture mask that a table enforces on entry in a field ("#[#][#]": one to three
// digits; "*3[#,\xBD]": up to three digits or halves ...). Windows-1252 bytes.
struct MascaraEntrada {
  std::string campo;
  std::string mascara;
};

// A field shown in the grids that is not stored: the value of campoResultado in the row
// of tablaBusqueda (a component of the data module) whose campoBusqueda equals this
// row's campoClave. posicion is its place among the declared fields.
struct CampoBusqueda {
  std::string nombre;
  std::string titulo;
  int ancho = 0;
  int posicion = 0;
  std::string campoClave;
  std::string tablaBusqueda;
  std::string campoBusqueda;
  std::string campoResultado;
};

// A data source of the data module: its table and whether its grids may edit.
struct FuenteDatos {
  plat::Cursor* tabla = nullptr;
  bool autoEdit = true;
};

// The record handlers of the data module, each bound by EnlazaManejadores to the
// components that use it. An empty one binds nothing.
struct ManejadoresModulo {
  plat::Cursor::Handler TablaNomAsgNewRecord, TablaProfNewRecord, TablaGrupNewRecord,
      TablaAulaNewRecord, TablaAsigNewRecord, TablaAsigEstructNewRecord, TablaAsigProfNewRecord,
      TablaAsigDepartNewRecord, TablaNomAsgPlNewRecord, TablaAsigCurPlNewRecord;
  plat::Cursor::Handler TablaNomAsgBeforeDelete, TablaProfBeforeDelete, TablaGrupBeforeDelete,
      TablaAulaBeforeDelete, TablaAsigBeforeDelete, TablaAsigEstructBeforeDelete,
      TablaAsigProfBeforeDelete, TablaAsigDepartBeforeDelete, TablaNivCurPlBeforeDelete,
      TablaGrupListBeforeDelete;
  plat::Cursor::Handler TablaNivCurPlBeforePost, TablaNomAsgPlBeforePost, TablaAsigCurPlBeforePost;
  plat::Cursor::Handler TablaNomAsgBeforePost, TablaProfBeforePost, TablaGrupBeforePost,
      TablaAulaBeforePost;
};

class TDataMod {
 public:
  // Creates every component closed, runs DataModCreate (program folder, databases), then
  // sets the guards. DataMod points here from the start of construction while it is null.
  TDataMod();
  // Runs DataModDestroy; DataMod is cleared when it points here.
  ~TDataMod();
  TDataMod(const TDataMod&) = delete;
  TDataMod& operator=(const TDataMod&) = delete;

  // --- Databases ---
  plat::Database Database;        // "Vastel": the program folder
  plat::Database DatabasePlanti;  // "VastelPl": \plantillas\general (the template window moves it)
  plat::Database DatabaseDepart;  // "VastelDepart": \Departamentos

  // --- Tables (closed after creation) ---
  plat::Cursor TablaNomAsg;
  plat::Cursor TablaNomAsgList;
  plat::Cursor TablaProf;
  plat::Cursor TablaProfList;
  plat::Cursor TablaGrup;
  plat::Cursor TablaGrupList;
  plat::Cursor TablaAula;
  plat::Cursor TablaAulaList;
  plat::Cursor TablaAsig;
  plat::Cursor TablaAsigEstruct;
  plat::Cursor TablaAsigEditSes;
  plat::Cursor TablaAsigProf;
  plat::Cursor TablaConex;
  plat::Cursor TablaErrores;
  plat::Cursor TablaTextosCelda;
  plat::Cursor TablaDepart;
  plat::Cursor TablaAsigDepart;
  plat::Cursor TablaSoluc;
  plat::Cursor TablaSinColocar;
  plat::Cursor TablaColocadas;
  plat::Cursor TablaFijas;
  plat::Cursor TablaMarcadas;
  plat::Cursor TablaReasig;
  plat::Cursor TablaNoProhib;
  plat::Cursor TablaNoPref;
  plat::Cursor TablaNoAlter;
  plat::Cursor TablaInfoProf;
  plat::Cursor TablaProfDisp;
  plat::Cursor TablaProfTemp;
  plat::Cursor TablaGrupTemp;
  plat::Cursor TablaAulaTemp;
  plat::Cursor TablaAsigTemp;
  plat::Cursor TablaConfGen;
  plat::Cursor TablaNomAsgPl;
  plat::Cursor TablaNomAsgPlList;
  plat::Cursor TablaNivCurPl;
  plat::Cursor TablaNivCurPlList;
  plat::Cursor TablaAsigCurPl;

  // The error list: not editable through its grid.
  FuenteDatos DataSourceErrores{&TablaErrores, false};

  // --- Guards (see their users) ---
  // Non-zero while a caller fills or rewrites a table in bulk: new-row handlers do nothing.
  int32_t CargaMasiva = 0;
  // -1 when idle; while a new-row handler fills a row, the model slot (or 1).
  int32_t RanuraNueva = -1;
  // Non-zero while a routine walks a table row by row.
  int32_t RecorriendoTablas = 0;
  // Non-zero while a solution window's table is moved to the current row.
  int32_t Sincronizando = 0;
  // The N that the next new row takes.
  int32_t SiguienteN = 0;

  // Creation handler: the program folder, then the three databases on their folders
  // (a missing subfolder is created). Its result is EstadoBases().
  void DataModCreate();
  // Destruction handler: closes the tables.
  void DataModDestroy();
  // Ok, or why a database could not be opened (the program folder missing, a subfolder
  // that cannot be made).
  const plat::DbStatus& EstadoBases() const { return estadoBases_; }

  // Empties the file of tabla through a cursor of its own on the same database and table
  // name, so every row goes whatever filter, range, index or master the component has.
  // The component is neither opened nor closed: callers close it before and reopen it
  // after.
  plat::DbStatus VaciaTabla(plat::Cursor& tabla);

  // The 38 table components in declaration order, and one by its component name.
  std::vector<plat::Cursor*> Tablas();
  plat::Cursor* Tabla(std::string_view componente);
  // The component name of one of the tables ("" for another cursor).
  std::string_view NombreComponente(const plat::Cursor& tabla) const;
  void CierraTablas();

  // The database with this name, compared without regard to case ("VASTEL" is
  // "Vastel"); null when none.
  const plat::Database* BaseDeDatos(std::string_view nombre) const;

  // Entry masks of a component's fields, and the one of a field ("" when none).
  const std::vector<MascaraEntrada>& Mascaras(const plat::Cursor& tabla) const;
  std::string_view Mascara(const plat::Cursor& tabla, std::string_view campo) const;
  // Looked-up fields of a component (shown in grids, not in its file).
  const std::vector<CampoBusqueda>& CamposBusqueda(const plat::Cursor& tabla) const;

  // Binds the record handlers to their components; the handlers' own unit calls it.
  void EnlazaManejadores(const ManejadoresModulo& manejadores);

 private:
  void PreparaComponentes();
  plat::DbStatus estadoBases_;
};

// The one data module.
extern TDataMod* DataMod;
