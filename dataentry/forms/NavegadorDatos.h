// The navigator of an entity's record on the teachers, groups, rooms and connections
// tabs: first, prior, next and last row, a new row, the row deleted, the edit stored or
// dropped. Moves act on the table's cursor (the grids follow it); a new row and a
// deletion are the data window's business, which the navigator asks for by signal (a
// deletion once the user confirmed it).
#pragma once

#include <QWidget>
#include <string>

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
  // The question asked before the delete button deletes the record (Windows-1252); none
  // when empty.
  void PonConfirmaBorrar(std::string texto) { confirmaBorrar_ = std::move(texto); }

 signals:
  void Insertar();
  void Borrar();

 private:
  plat::Cursor* tabla_;
  std::string confirmaBorrar_;
};
