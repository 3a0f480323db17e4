// A lookup box: an editable abbreviation whose drop-down list shows the rows of a table in
// columns (the abbreviation first) under their titles, captioned with what it lists
// ("Lista de profesores" ...). Typing offers the rows whose abbreviation or any other
// column holds the typed text, in the same columns under the same caption; choosing one
// puts its abbreviation in the box. What is typed and not chosen stays as typed; Escape with
// the list open drops an entry only browsed with the arrows.
#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

struct TEntidad;
namespace plat {
class Cursor;
}

class TCajaBusqueda : public QComboBox {
  Q_OBJECT
 public:
  // ancho: the characters the box shows.
  explicit TCajaBusqueda(QWidget* parent = nullptr, int ancho = 4);

  // The rows of the list, each a list of columns with the value first; the text in the
  // box stays. The same rows again (every refresh of a panel puts them) keep the list as it
  // is: only the current row is left.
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

 private:
  void AjustaColumnas();

  int columnas_ = 1;
  QString titulo_;
  QStringList titulos_;
  bool conTitulos_ = false;   // PonTitulos has run
  QList<QStringList> filas_;  // as PonFilas last put them
};
