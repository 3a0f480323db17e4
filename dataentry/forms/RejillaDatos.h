// The data-aware grids of the data window: an item model over a table cursor that adds
// the grid's colours (selected rows, subject names, connections) and the sort column's
// red title, a view that reports mouse presses after it made the clicked row current,
// and an editor delegate with the key filter ('"' becomes '½') and the lookups.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "dataentry/ListasDatos.h"
#include "dataentry/MarcoDatosNucleo.h"
#include "platform/qt/TableModel.h"

class ModeloRejilla : public plat::TableModel {
  Q_OBJECT
 public:
  // tablaLineas: a subject-line table (paired titles PROF/GRUP/AULA0).
  ModeloRejilla(plat::Cursor* cursor, bool tablaLineas, QObject* parent = nullptr);

  // The sort field of the tab that shows the model ("" for none), read when painting.
  void PonCampoOrden(std::function<std::string()> campo) { campoOrden_ = std::move(campo); }
  // The selection shown (null for none) and the row being focused (-1 for none).
  void PonSeleccion(const SeleccionFilas* seleccion) { seleccion_ = seleccion; }
  void PonFilaFoco(int fila, int columna) {
    filaFoco_ = fila;
    columnaFoco_ = columna;
  }
  // Called after an edit was stored in the row (the model follows the table).
  void PonTrasEdicion(std::function<void()> f) { trasEdicion_ = std::move(f); }
  // The titles of the columns by field name ("~" starts a second line); a field without
  // one keeps the table's own title.
  void PonTitulos(std::map<std::string, std::string> titulos);
  // The titles of the groups of columns by field name: columns side by side with one group
  // title share a band above their own titles. None: no band.
  void PonGrupos(std::map<std::string, std::string> grupos);
  // The role under which headerData gives a column's group title.
  static constexpr int RolGrupo = Qt::UserRole + 40;
  // The field name of a column.
  std::string CampoDeColumna(int columna) const;
  int ColumnaDeCampo(std::string_view campo) const;
  bool TablaLineas() const { return tablaLineas_; }
  // Whether a row of the model is selected.
  bool FilaSeleccionada(int fila) const;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Cells the user may not change (row, field name): true for read only.
  void PonSoloLectura(std::function<bool(const plat::RecordView&, const std::string&)> f) {
    soloLectura_ = std::move(f);
  }
  bool SoloLectura(const plat::RecordView& fila, const std::string& campo) const {
    return soloLectura_ && fila.valid() && soloLectura_(fila, campo);
  }
  // Logical fields shown and changed as check boxes (a click or Space), not as text.
  void PonCasillas(std::set<std::string> campos) { casillas_ = std::move(campos); }
  bool EsCasilla(const std::string& campo) const { return casillas_.count(campo) > 0; }
  // Fields chosen from a fixed list of values (edited in a combo box); empty for none.
  void PonOpciones(std::map<std::string, QStringList> opciones) { opciones_ = std::move(opciones); }
  QStringList Opciones(const std::string& campo) const;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 protected:
  void rowStored() override;

 private:
  bool tablaLineas_;
  std::function<std::string()> campoOrden_;
  std::function<void()> trasEdicion_;
  std::function<bool(const plat::RecordView&, const std::string&)> soloLectura_;
  std::map<std::string, std::string> titulos_;
  std::map<std::string, std::string> grupos_;
  std::set<std::string> casillas_;
  std::map<std::string, QStringList> opciones_;
  const SeleccionFilas* seleccion_ = nullptr;
  int filaFoco_ = -1;
  int columnaFoco_ = -1;
};

class RejillaDatos : public QTableView {
  Q_OBJECT
 public:
  explicit RejillaDatos(const char* nombre, QWidget* parent = nullptr);
  // The view's own edit(index) stays callable beside the override below.
  using QTableView::edit;
  // An editor still open on a cell gives its text to the row and closes.
  void ConfirmaEditor();
  // An editor still open on a cell closes without giving its text (the cell keeps its
  // value).
  void DescartaEditor();
  // Each column as wide as the design gives it in characters of the grid's font, or else
  // as what it shows (its widest value), and never narrower than its title; the last
  // column takes what the grid has left. Done again when the font changes. The design's
  // widths are those of the grid's component name, or of the property "anchosDe" where a
  // grid of another window has the same name.
  void AjustaAnchos();
  // Whether the keys that add or delete rows act on the grid (Insert, Down on the last row,
  // Ctrl+Del, Ctrl+S, Ctrl+X, Ctrl+V, Ctrl+R); on by default.
  void PonAltasBajas(bool si) { altasBajas_ = si; }
  bool AltasBajas() const { return altasBajas_; }
  // Whether Enter moves on to the next cell as Tab does (a cell being typed stored, the
  // next one's editor opened); off by default, where Enter stores the cell and stays.
  void PonIntroAvanza(bool si) { introAvanza_ = si; }
  bool IntroAvanza() const { return introAvanza_; }
  // A cell brought into view is never left under the columns that stay fixed at the left
  // edge (ColumnasFijas), where it could be neither seen nor clicked.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // The rows the grid asks room for (its header and scroll bar besides), and the least it
  // keeps in sight; 0: the view's own size.
  void PonFilasALaVista(int preferidas, int minimas);
  // Those rows need no room for the horizontal scroll bar while the columns fit the width.
  void PonBarraSoloSiHaceFalta() {
    barraSoloSiHaceFalta_ = true;
    updateGeometry();
  }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A mouse press, after the view made the pressed row current.
  void Pulsada(Qt::MouseButton boton, Qt::KeyboardModifiers teclas);
  void TeclaSoltada();
  // Down on the last row (a cell being typed there stored first): the user asks for a new
  // row at the end.
  void FilaNueva();
  // Ctrl+S or Ctrl+Del while the keys that add or delete rows are off: the user asked to
  // delete a row the grid keeps, and should hear why.
  void SupresionRehusada();

 protected:
  // An editor opens on the rows as the table has them: changes not yet shown (a row stored
  // elsewhere, a reload waiting for the event loop) are shown first, and the editor opens
  // on the cell that then shows the row the user is on.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void updateGeometries() override;

 private:
  int AltoDeFilas(int filas) const;
  bool barraSoloSiHaceFalta_ = false;
  bool conBarra_ = false;
  bool altasBajas_ = true;
  bool introAvanza_ = false;
  int filasPreferidas_ = 0;
  int filasMinimas_ = 0;
};

// Cell editors: a typed '"' entered as '½' (0xBD), and for the name columns of the subject
// lines a list of the abbreviations. The same delegate stores the record fields of the
// entity tabs (through their mapper). An editor takes no more than its field's width (a
// lookup's, its longest entry), typed or pasted, with a beep (AnchoAlTeclear). What an editor gives
// is checked before it is stored: a value the field cannot hold (letters in a number, a number too
// long, a name too long for its list) is refused with a message and the editor, still open on its
// cell, shows the old value again; an unchanged value stores nothing.
class DelegadoDatos : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using Lista = std::function<QStringList(const std::string& campo)>;
  // medio: a typed '"' becomes '½' (the grids of subject lines, whose patterns use it).
  DelegadoDatos(Lista lista, bool medio, QObject* parent = nullptr);
  // A lookup over a table of its own for a field: the list shows the table's declared
  // columns under their titles and picks the value of the field of the same name; it
  // takes the place of the plain list where it gives an open table.
  using ListaTabla = std::function<plat::Cursor*(const std::string& campo)>;
  void PonListaTabla(ListaTabla lista) { listaTabla_ = std::move(lista); }
  // A lookup that lists, beside each abbreviation, what tells it (its name, or a group's
  // level and course), under its titles; it takes the place of the plain list where it
  // gives rows.
  using ListaFilas = std::function<ListaBusqueda(const std::string& campo)>;
  void PonListaFilas(ListaFilas lista) { listaFilas_ = std::move(lista); }
  // The caption of a field's list, in place of the data window's ("Lista de grupos" ...).
  void PonTituloLista(std::function<std::string(const std::string& campo)> titulo) {
    tituloLista_ = std::move(titulo);
  }
  // A check of the grid's own after the field's: why the text typed into the cell cannot
  // be stored (empty when it can); refused as the field's own check refuses.
  using Comprueba = std::function<std::string(const QModelIndex& celda, const std::string& campo,
                                              const std::string& texto)>;
  void PonComprueba(Comprueba comprueba) { comprueba_ = std::move(comprueba); }
  // How Enter ends the edit of editor: on to the next cell where its grid says so.
  static QAbstractItemDelegate::EndEditHint FinConIntro(const QWidget* editor);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // Ends the edit of editor as Enter (or Tab) in it does: its text stored, the editor
  // closed (Tab: the next cell's opened).
  void Termina(QWidget* editor, QAbstractItemDelegate::EndEditHint como);

 private:
  Lista lista_;
  ListaTabla listaTabla_;
  ListaFilas listaFilas_;
  std::function<std::string(const std::string&)> tituloLista_;
  Comprueba comprueba_;
  bool medio_;
};

// How many values the grids' editors have refused so far: a command that stores an
// editor first sees by it whether the value was refused, and then leaves the user there.
int ValoresRechazados();
