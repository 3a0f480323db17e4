// The data window's side of the program's lookup list: the rows of a lookup of its grids
// as the list's entries, and the lookup box of a tab (not of a grid) over them.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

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
  explicit CajaBusqueda(QWidget* parent = nullptr);
  // Its entries and the list's caption (also the box's hint); the box's text stays.
  void PonLista(const ListaBusqueda& lista, const QString& titulo);
  // The box takes no more than the subject lines' field campo holds (and its list's
  // longest entry). From now on a text that names none of its entries is refused as the
  // user leaves the box (Enter, Tab, a click elsewhere): the box gives back the text it had when
  // the user entered it, the user reads what the text should have named ("'gh0': Grupo
  // desconocido.", campo choosing the words) and goes on in the box. With patrones, a
  // pattern with "*" that some entry matches names them.
  void PideConocido(std::string campo, bool patrones);
  // The text to keep for texto: texto itself when it names an entry as it stands (with
  // patrones, a pattern some entry matches) or is blank, else the entry equal to it apart
  // from case, as the entry spells it (what the list marks and Enter takes); nothing when it
  // names none.
  std::optional<QString> Conocido(const QString& texto) const;

 protected:
  void focusInEvent(QFocusEvent* evento) override;

 private:
  // False, after the message, when the box's text was refused.
  bool Juzga();

  std::vector<std::string> abrevs_;
  std::string campo_;
  bool patrones_ = false;
  bool juzga_ = false;
  QString entrada_;  // the text as the user entered the box
};
