// The data window's tab "Resumen de pref.": how many of the chosen subject lines, groups,
// teachers or rooms have each half-hour of the week free and how many have it prohibited.
// Four filters (a subject, a group, a teacher, a room: an abbreviation or a pattern with
// "*") and four buttons choosing what is counted fill the grid SGResPref.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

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

  // Entering the tab: the filters' lists from the model, every filter "*". A summary shown
  // is counted again from the data as they are now, over the filters it was counted with
  // (which the filters then show).
  void TabResPrefShow();
  // A button: the summary of that kind over the filters; the tag stays in the page's
  // property "Resumen".
  void BResPrefClick(int tag);
  // After a command: the summary shown, counted again over its own filters, is drawn anew
  // only when a count changed. Nothing while no summary is shown.
  void ResumenAlDia();

 private:
  using Celdas = std::vector<std::vector<std::string>>;
  Celdas Cuenta() const;
  void Muestra(const Celdas& celdas);

  int resumen_ = 0;                     // the tag of the summary shown, 0 none
  std::array<std::string, 4> filtros_;  // the filters it was counted with
  Celdas mostradas_;                    // what the grid shows
};
