// The navigator of an entity's record on the teachers, groups, rooms and connections
// tabs: first, prior, next and last row, a new row, the row deleted, the edit stored or
// dropped. Moves act on the table's cursor (the grids follow it); a new row and a
// deletion are the data window's business, which the navigator asks for by signal (a
// deletion once the user confirmed it). Every button but ✗ first tells that it is about
// to act, so that the edit under way is stored before.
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
  // Before any button but ✗ acts: whoever edits the table stores the edit under way
  // (the record field being typed into), so the button acts on what the user sees.
  void AntesDeActuar();
  void Insertar();
  void Borrar();
  // ✓ stored the row; ✗ dropped its edit.
  void Confirmado();
  void Cancelado();

 private:
  plat::Cursor* tabla_;
  std::string confirmaBorrar_;
};
