// A lookup box: an editable abbreviation whose drop-down list shows the rows of a table in
// columns (the abbreviation first). Typing offers the rows whose abbreviation or any other
// column holds the typed text; choosing one puts its abbreviation in the box. What is
// typed and not chosen stays as typed.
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
  // box stays.
  void PonFilas(const QList<QStringList>& filas);

  // The rows of an open table (those fields), or of a teacher, group or room table of the
  // model (abbreviation and name; for groups shift, level, course and group).
  static QList<QStringList> FilasDe(plat::Cursor& tabla, std::initializer_list<const char*> campos);
  static QList<QStringList> FilasDe(const TEntidad* tabla, int32_t numero, bool grupos);

 private:
  int columnas_ = 1;
};
