// The navigator of a table: the buttons a window asks for among first, back 10, prior,
// next, forward 10, last, insert, delete, post, cancel, set bookmark, go to bookmark and
// search. Moves act on the table's cursor (the grids follow it); a new row and a deletion
// are the owner's business, which the navigator asks for by signal (a deletion once the
// user confirmed it). Each button is named after the navigator and its kind
// ("wwDBNavigator4First") unless the window gives it a name of its own ("wwNavButton7").
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Table.h"
#include "platform/qt/BotonNavegador.h"

class QToolButton;
class DialogoBusqueda;

// What the search button looks through: the dialog's component name, its caption (taken
// when the dialog opens, so that it follows the language file) and the columns it lists
// (field and title); the first column with an index is searched first.
struct BusquedaNav {
  std::string nombre;
  std::function<std::string()> titulo;
  std::vector<std::pair<std::string, std::string>> columnas;
  // Rows the list leaves out (none when not set).
  std::function<bool(const plat::RecordView&)> oculta = {};
  // The characters typed that start no value of the field searched are looked for in the
  // other columns, in their order (an abbreviation or a name, whichever the user typed).
  bool enTodas = false;
};

class NavegadorDatos : public QWidget {
  Q_OBJECT
 public:
  // The usual sets: the four moves; the four moves with insert and delete.
  static std::vector<BotonNav> Movimientos();
  static std::vector<BotonNav> Edicion();

  NavegadorDatos(const char* nombre, plat::Cursor* tabla, const std::vector<BotonNav>& botones,
                 QWidget* parent = nullptr);
  ~NavegadorDatos() override;

  // The button of a kind (null when the navigator has none), or by component name.
  QToolButton* Boton(BotonNav b) const;
  QToolButton* Boton(const char* nombre) const;
  // A component name and a hint of the window's own for a button.
  void PonNombre(BotonNav b, const char* nombre);
  void PonPista(BotonNav b, const QString& pista);
  // The question asked before the delete button deletes the record (Windows-1252); none
  // when empty.
  void PonConfirmaBorrar(std::string texto) { confirmaBorrar_ = std::move(texto); }
  // What the search button looks through.
  void PonBusqueda(BusquedaNav busqueda) { busqueda_ = std::move(busqueda); }
  const BusquedaNav& Busqueda() const { return busqueda_; }
  // Post and cancel of the owner's own (the data window's, which first ends an edit
  // still open); without them the navigator posts or drops its table's pending edit.
  void PonConfirmar(std::function<void()> f) { confirmar_ = std::move(f); }
  void PonCancelar(std::function<void()> f) { cancelar_ = std::move(f); }
  // The search dialog while it is open (null otherwise): tests answer it.
  DialogoBusqueda* Dialogo() const { return dialogo_; }

 signals:
  // Before any button but cancel acts: whoever edits the table stores the edit under way
  // (the record field being typed into), so the button acts on what the user sees.
  void AntesDeActuar();
  void Insertar();
  void Borrar();
  // A button did its work (a move, a mark, a search accepted or not).
  void Pulsado(BotonNav b);

 private:
  void Pulsa(BotonNav b);
  void Busca();

  std::string nombre_;
  plat::Cursor* tabla_;
  std::map<BotonNav, QToolButton*> botones_;
  std::string confirmaBorrar_;
  BusquedaNav busqueda_;
  std::function<void()> confirmar_, cancelar_;
  plat::Bookmark marca_;
  DialogoBusqueda* dialogo_ = nullptr;
};
