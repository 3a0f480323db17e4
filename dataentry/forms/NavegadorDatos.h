// The navigator of an entity's record on the teachers, groups, rooms and connections
// tabs: first, prior, next and last row, a new row, the row deleted, the edit stored or
// dropped. Moves act on the table's cursor (the grids follow it); a new row and a
// deletion are the data window's business, which the navigator asks for by signal.
#pragma once

#include <QWidget>

#include "platform/Table.h"

class QToolButton;

class NavegadorDatos : public QWidget {
  Q_OBJECT
 public:
  // conAltasBajas: with the new-row and delete buttons (the connections navigator only
  // moves).
  NavegadorDatos(const char* nombre, plat::Cursor* tabla, bool conAltasBajas,
                 QWidget* parent = nullptr);
  QToolButton* Boton(const char* nombre) const;

 signals:
  void Insertar();
  void Borrar();

 private:
  plat::Cursor* tabla_;
};
