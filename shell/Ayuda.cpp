/*
 * Maps help context numbers and window object names to page file names through two fixed tables,
 * each searched in order, and lists every page once. The pages are looked for in the "help"
 * subfolder of the program folder. A number or name found in neither table gives an empty string.
 */
#include "shell/Ayuda.h"

#include <algorithm>

#include "platform/Paths.h"

namespace {

// One row of the context table: a help context number and the bare file name of its page in the
// help folder.
struct TContexto {
  int contexto;
  const char* pagina;
};
// The data window's tabs 1032 to 1040, its side windows and the assistants' buttons
// share their window's page; the print command and the printing dialogs share one.
const TContexto kContextos[] = {
    {AyudaContenidos, "indice.html"},
    {AyudaComoUsar, "como_usar.html"},
    {1032, "datos.html"},
    {1033, "datos.html"},
    {1034, "datos.html"},
    {1035, "datos.html"},
    {1036, "datos.html"},
    {1038, "datos.html"},
    {1040, "datos.html"},
    {4011, "datos.html"},
    {4020, "plantillas.html"},
    {4003, "grupo_plantilla.html"},
    {4005, "anadir_profesores.html"},
    {4001, "anadir_aulas.html"},
    {10003, "asistente_entrada.html"},
    {ContextoAyudaImprimir, "impresion.html"},
    {1074, "impresion.html"},
    {1082, "impresion.html"},
    {1064, "edicion_sesion.html"},
    {1115, "edicion_sesion.html"},
    {6004, "edicion_sesion.html"},
};

struct TVentana {
  const char* nombre;
  const char* pagina;
};
// Keyed by the window's objectName; several windows share a page, such as the three printing
// windows.
const TVentana kVentanas[] = {
    {"MainForm", "principal.html"},
    {"MarcoDatos", "datos.html"},
    {"MarcoSoluc", "soluciones.html"},
    {"FormGenerar", "generar.html"},
    {"FormAsistenteGenerar", "generar.html"},
    {"FormAsistenteEntrarDatos", "asistente_entrada.html"},
    {"FormAsistenteFundirHorarios", "fusion.html"},
    {"FormAsistenteImportarDatos", "intercambio.html"},
    {"FormAsistenteExportar", "intercambio.html"},
    {"FormParaGen", "parametros.html"},
    {"FormRespaldo", "respaldo.html"},
    {"FormEstados", "estados.html"},
    {"FormCambioIdioma2", "idioma.html"},
    {"FormCambioIdioma", "textos.html"},
    {"FormAcercade", "indice.html"},
    {"FormEditarSesion1", "edicion_sesion.html"},
    {"FormInfoSesion", "edicion_sesion.html"},
    {"FormSelecImprimir", "impresion.html"},
    {"FormConfImp", "impresion.html"},
    {"FormVistaPrevia", "impresion.html"},
    {"FormColor", "color.html"},
};

}  // namespace

std::filesystem::path CarpetaAyuda() {
  return plat::programFolder() / "help";
}

// A linear search where the first matching row wins; 1036 gives "datos.html", and an unlisted
// number gives an empty string.
std::string PaginaDeContexto(int contexto) {
  for (const TContexto& c : kContextos)
    if (c.contexto == contexto) return c.pagina;
  return {};
}

// The comparison is exact and case-sensitive: "MainForm" gives "principal.html", but "mainform"
// gives nothing.
std::string PaginaDeVentana(std::string_view nombre) {
  for (const TVentana& v : kVentanas)
    if (nombre == v.nombre) return v.pagina;
  return {};
}

// Each page is kept where it first appears, the context table first, so "indice.html" leads and
// "datos.html", named in both tables, appears once.
std::vector<std::string> PaginasAyuda() {
  std::vector<std::string> r;
  auto pon = [&r](const char* p) {
    // std::find compares each std::string with the C string by content, so duplicate names are
    // dropped however the literals are stored.
    if (std::find(r.begin(), r.end(), p) == r.end()) r.emplace_back(p);
  };
  for (const TContexto& c : kContextos) pon(c.pagina);
  for (const TVentana& v : kVentanas) pon(v.pagina);
  return r;
}
