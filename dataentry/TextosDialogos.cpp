/*
 * Builds one TextosDialogos record holding the captions, hints and prompts of the search, summary
 * and record dialogs. Each text comes through M from the language file, with the Spanish default
 * given beside its key. Each call of LeeTextosDialogos reads every text again and returns the
 * whole record by value; nothing is kept here between calls.
 */
#include "dataentry/TextosDialogos.h"

#include "model/Mensajes.h"

namespace {

// Reads key clave into a stack buffer of TamBufMensaje bytes through TextoMensaje, with defecto
// passed along, and returns the text as an owned std::string, so the buffer does not outlive the
// call.
std::string M(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

}  // namespace

TextosDialogos LeeTextosDialogos() {
  TextosDialogos t;
  t.BuscarPor = M("SwwBuscarPor", "Buscar &por");
  t.BuscarCaracteres = M("SwwBuscarCar", "&Buscar caracteres");
  t.Campos = M("SwwBuscarCar", "&Buscar caracteres");
  t.Todos = M("SwwTodos", "&Todos");
  t.Buscados = M("SwwBuscados", "&Buscados");
  t.OrdenCampos = M("SwwOrdenCampos", "Orden de los campos");
  t.Alfabetico = M("SwwAlfebetico", "&Alfab\xE9tico");
  t.Logico = M("SwwLogico", "&L\xF3gico");
  t.ValorCampo = M("SwwValorCampo", "&Valor del campo");
  t.TipoBusqueda = M("SwwTipoBusqueda", "Tipo de B\xFAsqueda");
  // TipoResumen has no key of its own: it copies the search-type text, so the two captions always
  // read the same.
  t.TipoResumen = t.TipoBusqueda;
  t.CoincExacta = M("SwwCoincExacta", "coincidencia &Exacta");
  t.ParcialComienzo = M("SwwParcialComienzo", "&Parcial al comienzo");
  t.Parcial = M("SwwParcial", "Parcial &cualquier lugar");
  t.SensibleMayusculas = M("SwwSensiMayusc", "Sensible may\xFAsculas");
  t.PorValor = M("SwwPorValor", "por &Valor");
  t.PorRango = M("SwwPorRango", "por &Rango");
  t.ComienzoIntervalo = M("SwwComienzoInterv", "&Comienzo del intervalo");
  t.FinalIntervalo = M("SwwFinalInterv", "&Final del intervalo");
  t.VerResumen = M("SwwVerResumen", "Ver resumen");
  // The hint reads the same key and default as its button, so the button and its hint show one
  // text.
  t.VerResumenPista = M("SwwVerResumen", "Ver resumen");
  t.OtraBusqueda = M("SwwOtraBusqueda", "Otra b\xFAsqueda");
  t.OtraBusquedaPista = M("SwwOtraBusqueda", "Otra b\xFAsqueda");
  t.Limpiar = M("SwwLimpiar", "Limpiar");
  t.LimpiarPista = M("SwwLimpiar", "Limpiar");
  t.VaciarMax = M("SwwVaciar", "Vaciar");
  // VaciarMin copies VaciarMax, so both buttons share the one key.
  t.VaciarMin = t.VaciarMax;
  // The default is split into two literals because a hex escape takes in every hex digit that
  // follows it: written as one literal, the "B" of "Borrar" would join the escape.
  t.BorrarRegistro = M("SwwBorrarRegistro",
                       "\xBF"
                       "Borrar registro actual?");
  // Split for the same reason as above: "D" is a hex digit and would join the escape.
  t.DesecharCambios = M("SwwDesecharCambios",
                        "\xBF"
                        "Desechar los  cambios en el Registro?");
  t.NoCriterio = M("SwwNoCriterio", "No ha seleccionado ning\xFAn criterio de b\xFAsqueda");
  t.NoCoinciden = M("SwwNoCoinciden", "No se han encontrado coincidencias");
  t.NoMasCoinciden = M("SwwNoMasCoinciden", "No se han encontrado m\xE1s coincidencias");
  return t;
}
