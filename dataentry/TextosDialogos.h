// The texts of the data window's dialogs that are no captions of their own: the find
// window's "search by" and search text, the filter dialog's labels, buttons, hints and
// summary, the navigators' question before a delete and the find messages. Each comes from
// its key in the language file (section "Otros") with its Spanish default; they are read
// when a dialog is made and again after a change of language.
#pragma once

#include <string>

struct TextosDialogos {
  // Find window.
  std::string BuscarPor;         // "Buscar &por": the field searched
  std::string BuscarCaracteres;  // "&Buscar caracteres": the text searched
  // Filter dialog.
  std::string Campos;              // the list of fields
  std::string Todos, Buscados;     // every field listed, or only those with a criterion
  std::string OrdenCampos;         // the fields' order ...
  std::string Alfabetico, Logico;  // ... by name, or as the table holds them
  std::string ValorCampo;          // the criterion of the field
  std::string TipoResumen;         // the summary's line of the kind of match
  std::string TipoBusqueda;        // the kind of match ...
  std::string CoincExacta, ParcialComienzo, Parcial;  // ... exact, at the start, anywhere
  std::string SensibleMayusculas;
  std::string PorValor, PorRango;
  std::string ComienzoIntervalo, FinalIntervalo;
  std::string VerResumen, VerResumenPista;
  std::string OtraBusqueda, OtraBusquedaPista;
  std::string Limpiar, LimpiarPista;
  std::string VaciarMax, VaciarMin;
  // Navigators, filter and find messages.
  std::string BorrarRegistro;
  std::string DesecharCambios;
  std::string NoCriterio;
  std::string NoCoinciden, NoMasCoinciden;
};

TextosDialogos LeeTextosDialogos();
