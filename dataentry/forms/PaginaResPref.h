// The data window's tab "Resumen de pref.": how many of the chosen subject lines, groups,
// teachers or rooms have each half-hour of the week free and how many have it prohibited.
// Four filters (a subject, a group, a teacher, a room: an abbreviation or a pattern with
// "*") and four buttons choosing what is counted fill the grid SGResPref.
#pragma once

#include <QWidget>

#include "dataentry/forms/ListaDesplegable.h"

class QPushButton;
class QTableWidget;

class TPaginaResPref : public QWidget {
  Q_OBJECT
 public:
  explicit TPaginaResPref(QWidget* parent = nullptr);

  CajaBusqueda *wwDBLookupComboDlgNomAsg1 = nullptr, *wwDBLookupComboDlgGrupos1 = nullptr,
               *wwDBLookupComboDlgProfes1 = nullptr, *wwDBLookupComboDlgAulas1 = nullptr;
  // Tags 1 to 4: subject lines, groups, teachers, rooms.
  QPushButton *BPrefAsig = nullptr, *BPrefGrup = nullptr, *BPrefProf = nullptr,
              *BPrefAula = nullptr;
  QTableWidget* SGResPref = nullptr;

  // Entering the tab: the filters' lists from the model, every filter "*".
  void TabResPrefShow();
  // A button: the summary of that kind over the filters; the tag stays in the page's
  // property "Resumen".
  void BResPrefClick(int tag);
};
