/*
 * Maps a sort button's Tag to an index name for the teachers, groups or rooms tab, sets that index
 * on the tab's main, list and scratch cursors, and then re-reads those entities into the model. It
 * also makes sure a teacher row's department is listed in the department table, appending it when
 * it is absent.
 */
#include "dataentry/OrdenEntidades.h"

#include "dataentry/TablasModelo.h"
#include "engine/ErroresGeneracion.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "platform/Table.h"

std::string IndiceDeOrden(Pestana p, int tag) {
  static const char* const prof[] = {"N", "ABREV", "NOMBRE", "DEPART"};
  static const char* const grup[] = {"N", "ABREV", "TNCG"};
  static const char* const aula[] = {"N", "NOMBRE", "ABREV", "EDIFICIO"};
  auto de = [tag](const char* const* lista, int n) {
    // Tag is 1-based: on the groups tab, tag 2 gives "ABREV". Tag 0 or 4 gives "", which makes
    // OrdenarEntidades return false.
    return tag >= 1 && tag <= n ? std::string(lista[tag - 1]) : std::string();
  };
  switch (p) {
    case Pestana::Profes:
      return de(prof, 4);
    case Pestana::Grupos:
      return de(grup, 3);
    case Pestana::Aulas:
      return de(aula, 4);
    default:
      return {};
  }
}

bool OrdenarEntidades(Pestana p, int tag) {
  const std::string indice = IndiceDeOrden(p, tag);
  if (indice.empty() || !DataMod) return false;
  TDataMod& dm = *DataMod;
  plat::Cursor* tablas[3] = {};
  if (p == Pestana::Profes) {
    tablas[0] = &dm.TablaProf;
    tablas[1] = &dm.TablaProfList;
    tablas[2] = &dm.TablaProfTemp;
  } else if (p == Pestana::Grupos) {
    tablas[0] = &dm.TablaGrup;
    tablas[1] = &dm.TablaGrupList;
    tablas[2] = &dm.TablaGrupTemp;
  } else {
    tablas[0] = &dm.TablaAula;
    tablas[1] = &dm.TablaAulaList;
    tablas[2] = &dm.TablaAulaTemp;
  }
  VuelcaEdicion(*tablas[0]);
  // A closed cursor is skipped, so the list or scratch table may stay unindexed until it is
  // opened.
  for (plat::Cursor* t : tablas)
    if (t->isOpen()) t->setIndexName(indice);
  // The list is made whole again at the command's end, each row at its new place.
  VaciaErrores();
  DatosCambiadosTrasGeneracion();
  if (p == Pestana::Profes)
    LeerProf();
  else if (p == Pestana::Grupos)
    LeerGrup();
  else
    LeerAula();
  AjustaPanelErrores();
  return true;
}

void DepartamentoDeProfesor(plat::Cursor& prof, plat::Cursor& depart) {
  if (prof.fieldIndex("DEPART") < 0) return;
  std::string texto = prof.field("DEPART").asString();
  const auto a = texto.find_first_not_of(' ');
  // A DEPART of blanks only is written back as "-", so the lookup below searches for "-".
  if (a == std::string::npos) {
    texto = "-";
    prof.field("DEPART").setString(texto);
  }
  if (!depart.isOpen() && !depart.open()) return;
  // The whole DEP text is compared; any match leaves the department table untouched.
  for (int k = 0; k < depart.recordCount(); ++k)
    if (depart.row(k).field("DEP").asString() == texto) return;
  // The position is saved before appending so the cursor returns to the user's row. If append
  // fails, nothing is written.
  const plat::Bookmark marca = depart.bookmark();
  if (!depart.append()) return;
  depart.field("DEP").setString(texto);
  depart.post();
  if (marca.valid()) depart.gotoBookmark(marca);
}
