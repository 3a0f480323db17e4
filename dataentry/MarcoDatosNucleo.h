// The data window's work that needs no widget: its creation in its two modes (model to
// tables after a file was opened or a new one made, tables to model after an import),
// the commit of a tab, the full data check, the read-back before generating, the filters
// of the lines grids and the quick filter, the grid titles of the paired sort columns,
// the sort of a table by a title, and the row selection of the grids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dataentry/MarcoDatosComun.h"
#include "platform/Table.h"

class ServicioMarcoDatos;

// Creation of the data window's tables: guards reset, change flags set, and then with
// tag 0 (the model holds the data of a file, or is new) every table is written from the
// model; with tag 1 (the tables hold imported data) the model is read from them. The
// error list is emptied after. Leaves every table the window shows open.
void AbrirDatos(int tag);

// The commit of tab p when it is left: renumbering, key assignment, the checks of its
// data, the tables rewritten, and the change flags (CambiosSinComprobar cleared when no
// error remains, SolucionAlDia cleared when either flag is still set, CambiosPestana
// cleared). comentario is the comment tab's text (Windows-1252) when p is that tab.
void ConfirmarPestana(Pestana p, ServicioMarcoDatos& marco, const std::string& comentario = {});

// The commit of tab confirmada and the whole school's check after it, as leaving a tab, a
// save and every command that reads the model make them: the errors are counted anew, so
// that an error mended since the last check stops nothing.
void ConfirmaYComprueba(Pestana confirmada, ServicioMarcoDatos& marco,
                        const std::string& comentario = {});

// The full data check; returns 1 when the data hold errors. The errors list is then the
// whole school's, the same on every tab: every table's errors, in one order; a stopped
// generation's own rows under "ERRORES:" while their cause stands (the heading only over
// them); a refused department plan's rows until the plan is mended; and first, while any
// of these stand, the row saying the timetables are out of date when a timetable waits for
// its rebuild (HorariosPorRehacer). HayErrores is set by all of them: the checks' own flags
// (changes checked, data modified) follow the data errors alone.
int ComprobarDatos();

// Reads every table into the model (before generating), the comment too.
void LeerTablas(const std::string& comentario);

// ComentarioGeneral := 1200 zero bytes, then at most 1190 bytes of the text.
void ComentarioAlModelo(std::string_view texto);
// The comment as the memo shows it: the text, its last empty line removed.
std::string ComentarioDelModelo();

// The filter of the lines grid of an entity tab for the current entity row's ABREV
// (x); sinFilas when the entity table has no rows. On the connections tab flexible says
// whether connection x is flexible. Values are compared, never spliced into a text.
plat::Cursor::Filter FiltroLineas(Pestana p, const std::string& x, bool sinFilas, bool flexible);
// Whether connection number x (the text of conex.dbf's ABREV) is flexible.
bool ConexionFlexible(const std::string& x);

// The quick filter of the subject-lines tab (empty filter for no criteria). A box counts
// when it holds more than blanks, and its text is compared as typed (leading blanks
// included), field equal to text. The connection box counts for a number 1 to 999 and
// compares NCONFLEX for a flexible connection, NCON otherwise. Values are compared, never
// spliced into a text: a quote is just a character.
plat::Cursor::Filter FiltroDeRapido(const FiltroRapido& f);
// The number of the connection box's text (blanks around it ignored, a sign allowed);
// false when the text is no whole number (an empty box is 0).
bool NumeroConexFiltro(const std::string& texto, int& n);

// The title of the paired columns PROF, GRUP and AULA0 of a lines grid for a sort field
// ("" for any other column): the translated word, "1" after "Aula" while indeterminate
// rooms are on, and "~(abr)" or "~(num)" when the sort field is the column or its number.
std::string TituloPar(std::string_view columna, std::string_view campoOrden);
// Whether a column's title shows in red for the sort field.
bool TituloEnRojo(std::string_view columna, std::string_view campoOrden, bool tablaLineas);
// The sort field a title click gives: the pair toggles PROF/PROFN, GRUP/GRUPN, AULA0/AULAN.
std::string CampoTrasClic(std::string_view campo, std::string_view anterior);

// A title click's sort on the table of tab p (the subject lines, names or teacher-subject
// lines): index, sort field, renumbering, the model re-read in the new order and the
// table's check, SolucionAlDia cleared. Nothing for the field N or a closed table.
void OrdenarPorCampo(Pestana p, plat::Cursor& tabla, const std::string& campo);

// The selected rows of a grid, in click order.
class SeleccionFilas {
 public:
  const std::vector<plat::Bookmark>& Filas() const { return filas_; }
  bool Vacia() const { return filas_.empty(); }
  bool Contiene(const plat::Bookmark& b) const;
  // Ctrl-click: adds the current row or removes it.
  void Alterna(const plat::Bookmark& b);
  // Shift-click on the current row of tabla: extends the selection by N up to it.
  void Extiende(plat::Cursor& tabla);
  void Limpia() { filas_.clear(); }

 private:
  std::vector<plat::Bookmark> filas_;
};
