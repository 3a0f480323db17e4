// The lookup list of the whole program, under the box it fills: its entries under their
// titles (each abbreviation beside its name, a group's level and course), each column as
// wide as its widest entry and the list as wide as its columns, captioned with what it
// lists ("Lista de grupos" ...). Typing opens it on the entries whose abbreviation, or a
// word of another column (the name), begins with what was typed, without regard to case or
// accents: first those whose abbreviation begins so, then those whose name does, then those
// with a word that does, each in the list's order; the first is marked, so that Enter and
// Tab take it; the first
// arrow goes on from the marked entry. F4, Alt+Down or a click on the box's arrow open it
// on every entry, the one of the box's text current (an empty box: none), marked as a
// whole row. It is the box's completer: choosing an entry (Enter, Tab, a click) puts its
// abbreviation into the box; Escape closes it and gives the box back what it held before
// the arrows browsed the list. A click outside closes it, leaves in the box what Enter would
// have taken, and does what it clicked; a key that runs a command (a menu's mnemonic, a
// button's Alt+letter, a shortcut such as Ctrl+S) closes it so before the command acts.
//
// The data window's grid cells and lookups and the lookups of the session windows share it.
#pragma once

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QCompleter;
class QLineEdit;
class QMouseEvent;
class QTableView;
class FiltroLista;

class ListaDesplegable : public QObject {
  Q_OBJECT
 public:
  // entradas: the rows (the list takes it over), their column titles as its horizontal
  // header data (none: the list shows its caption alone); columna: the column whose text
  // the box takes. ancla: the widget the list opens under (the box itself when null).
  // flecha: the box gets an arrow of its own that opens the list (a grid cell's editor has
  // none).
  ListaDesplegable(QLineEdit* caja, QAbstractItemModel* entradas, int columna,
                   const QString& titulo, QWidget* ancla, bool flecha);

  QCompleter* Completa() const { return completa_; }
  QTableView* Vista() const;
  // Opens the list on every entry, the one the box holds current.
  void Abre();
  // The list open: closes it, the box taking what Enter would have taken (the entry typing
  // or the arrows marked; a free text keeps what was typed). Every way out of an open list
  // (a click elsewhere, a command that ends the edit) leaves the box so.
  void CierraTomando();
  // The list's rows (those typing leaves), in order.
  int Filas() const;
  // A box of free text (the lines it lists are only suggestions): Enter or Tab keep what
  // was typed, unless the user went to an entry with the keys.
  void PonLibre(bool libre) { libre_ = libre; }

 signals:
  // An entry chosen: its abbreviation (already in the box).
  void Elegida(const QString& abrev);
  // The list is about to open on every entry (F4, Alt+Down, the arrow).
  void Abierta();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Filtra(const QString& texto);
  void Toma(const QString& texto);
  // The list as typing narrowed it: the first entry marked (see MarcaPrimera in the unit).
  void MarcaPrimera();
  void Desmarca();
  void Primero();
  // The click that closed the list, given to the widget under it.
  void RepiteClic(const QMouseEvent& raton);
  QRect Rectangulo() const;

  QLineEdit* caja_;
  QPointer<QWidget> ancla_;
  QCompleter* completa_;
  FiltroLista* filtro_;
  bool libre_ = false;
  bool recorrida_ = false;  // an entry reached with the keys since the last typing
  bool tecleada_ = false;   // the list open as typing narrowed it (not on every entry)
};

// CierraTomando of the open list of the box foco (the focused widget), if it has one.
void CierraListaTomando(QWidget* foco);

// Rows as the entries of a list: the titles over the columns (none: no titles).
QAbstractItemModel* ModeloDeFilas(const QStringList& titulos, const QList<QStringList>& filas,
                                  QObject* padre);

// An editable box whose arrow, F4 and Alt+Down open its lookup list. The box's own item
// list stays empty: the wheel over the closed box changes nothing.
class CajaDesplegable : public QComboBox {
  Q_OBJECT
 public:
  explicit CajaDesplegable(QWidget* parent = nullptr);
  // Its entries (the box takes them over) and the list's caption (also the box's hint);
  // the box's text stays. An open list closes.
  void PonEntradas(QAbstractItemModel* entradas, const QString& titulo);
  ListaDesplegable* Lista() const { return lista_; }
  // Free text: see ListaDesplegable::PonLibre.
  void PonLibre(bool libre);
  void showPopup() override;
  void hidePopup() override;

 signals:
  // An entry chosen from the list (Enter, Tab or a click): its abbreviation is in the box.
  void Elegida();
  // The list is about to open on every entry.
  void ListaAbierta();

 private:
  ListaDesplegable* lista_ = nullptr;
  bool libre_ = false;
};
