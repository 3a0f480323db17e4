// A lookup box of the session windows: an editable abbreviation whose list, the program's
// own lookup list, shows the rows of a table in columns (the abbreviation first) under
// their titles, captioned with what it lists ("Lista de profesores" ...). Typing narrows it
// to the rows whose abbreviation, or a word of another column, begins with the typed text;
// choosing one puts its abbreviation in the box. What is typed and not chosen stays as
// typed; Escape with the list open drops an entry only browsed with the arrows.
#pragma once

#include <QList>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/qt/ListaDesplegable.h"

struct TEntidad;
namespace plat {
class Cursor;
}

class TCajaBusqueda : public CajaDesplegable {
  Q_OBJECT
 public:
  // ancho: the characters the box shows.
  explicit TCajaBusqueda(QWidget* parent = nullptr, int ancho = 4);

  // The rows of the list, each a list of columns with the value first; the text in the
  // box stays. The same rows again (every refresh of a panel puts them) keep the list as it
  // is.
  void PonFilas(const QList<QStringList>& filas);

  // The rows of an open table (those fields, in the table's order), or of a teacher, group
  // or room table of the model (abbreviation and name; for groups shift, level, course and
  // group) in abbreviation order, as the data window lists them.
  static QList<QStringList> FilasDe(plat::Cursor& tabla, std::initializer_list<const char*> campos);
  static QList<QStringList> FilasDe(const TEntidad* tabla, int32_t numero, bool grupos);
  // The subject names of the model (abbreviation and name), in abbreviation order.
  static QList<QStringList> FilasDeNombres();

  // The titles over the columns, and the caption of both lists (also the box's hint). The
  // same titles again change nothing.
  void PonTitulos(const QStringList& titulos);
  void PonTitulo(const QString& titulo);
  QString Titulo() const { return titulo_; }
  // The titles of the language file for the columns FilasDe gives: abbreviation and name,
  // or for groups abbreviation, shift, level, course and group.
  static QStringList TitulosDe(bool grupos);

  // The text the window puts (the session's own reassignment, a free text's owner): the box
  // shows it, and it stands as the window put it.
  void PonTexto(const QString& texto);
  // The box names one teacher, group or room of the school (campo "PROF", "GRUP" or
  // "AULA0"), as "Reasignar a:" and the owners of a free text do: Juzga judges it.
  void PideEntidad(std::string campo) { campo_ = std::move(campo); }
  // The box's text as a command that reads it takes it, judged as the data window judges a
  // name typed into a line (JuzgaEntidadNombrada): an open list takes its mark first, as
  // Enter does, and a name in another case becomes the entry as it is spelt. A name no entry
  // has is refused before the command changes anything: the user reads why, the box gives
  // back the last text it took and has the focus again; false. What the window put stands.
  // Whatever way a text came in (typed, pasted, dropped, composed), it is judged.
  bool Juzga();
  // A teacher's, a group's and a room's box (TCajaBusqueda ones), as "Reasignar a:" has them.
  static void PideEntidades(QComboBox* prof, QComboBox* grupo, QComboBox* aula);
  // Juzga of each box in turn (TCajaBusqueda ones), up to the first refused; false then.
  static bool Juzgadas(std::initializer_list<QComboBox*> cajas);

 private:
  // The list made anew from the rows, titles and caption kept.
  void Rehace();

  QList<QStringList> filas_;
  QString titulo_;
  QStringList titulos_;
  bool hecha_ = false;  // the list has been made from what was put
  std::string campo_;   // what the box names (PideEntidad); empty: any text
  QString puesto_;      // the text the window put
  QString tomado_;      // the last text taken: a refused one gives it back
};
