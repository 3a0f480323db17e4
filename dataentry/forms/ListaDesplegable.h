// The data window's side of the program's lookup list: the rows of a lookup of its grids
// as the list's entries, and the lookup box of a tab (not of a grid) over them.
#pragma once

#include <QString>

#include "dataentry/ListasDatos.h"
#include "platform/qt/ListaDesplegable.h"

class QAbstractItemModel;
class QObject;

// The rows of a lookup as an item model: its titles over its columns.
QAbstractItemModel* ModeloDeLista(const ListaBusqueda& lista, QObject* padre);

// A lookup of a tab: an editable box whose arrow, F4 and Alt+Down open its list of
// entries, the grids' own.
class CajaBusqueda : public CajaDesplegable {
  Q_OBJECT
 public:
  explicit CajaBusqueda(QWidget* parent = nullptr) : CajaDesplegable(parent) {}
  // Its entries and the list's caption (also the box's hint); the box's text stays.
  void PonLista(const ListaBusqueda& lista, const QString& titulo);
};
