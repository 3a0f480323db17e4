// The "Pr/Gr/As" tab of the data window: the subject lines as a cross table of two of
// teachers, groups and subject names, with the editors of the current cell's line above
// it. The table is read only; a line is made, edited, cycled and moved through the
// editors, the buttons and a drag from one cell to another. Everything acts on the lines
// in memory; the data window's tab commit writes them back to the table.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QWidget>

#include "dataentry/TablaPGA.h"
#include "dataentry/forms/ListaDesplegable.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

// The cells of the cross table as an item model: each asks the cell array for its own
// text and colours only when the view paints it.
class ModeloPGA : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeloPGA(TablaPGA* tabla, QObject* parent = nullptr)
      : QAbstractTableModel(parent), tabla_(tabla) {}
  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int seccion, Qt::Orientation orientacion,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The whole table again (new axes or new cells).
  void Recarga();
  // The cells repainted (colours follow the current cell).
  void Repinta();

 private:
  TablaPGA* tabla_;
};

class TPestanaPGA : public QWidget {
  Q_OBJECT
 public:
  explicit TPestanaPGA(QWidget* parent = nullptr);

  TablaPGA Tabla;
  QTableView* OvcTablePGA = nullptr;
  QToolButton *BProfFilas = nullptr, *BGrupFilas = nullptr, *BAsigFilas = nullptr;
  QToolButton *BProfColum = nullptr, *BGrupColum = nullptr, *BAsigColum = nullptr;
  QPushButton *BOtraAsig = nullptr, *BNuevaAsig = nullptr;
  CajaBusqueda *wwDBLookupComboDlgAsig2 = nullptr, *wwDBLookupComboDlgProf2 = nullptr,
               *wwDBLookupComboDlgGrup2 = nullptr, *wwDBLookupComboDlgAulas2 = nullptr,
               *wwDBLookupComboDlgNomActiv2 = nullptr;
  QLineEdit *EdNAlum = nullptr, *EdNHoras = nullptr, *EdSesion = nullptr, *EdEdificio = nullptr,
            *EdNCon = nullptr, *EdNConFlex = nullptr, *EdSesicon = nullptr;
  QComboBox *wwDBComboTipoHora2 = nullptr, *wwDBComboBoxNivelCon2 = nullptr;
  // The editors above, as one panel.
  QWidget* PanelDetallePGA = nullptr;

  // Whether the current cell is the one the user chose: off until the user first clicks a
  // cell or moves to one with the keys (before that the current cell is only where the
  // layout put it). Meanwhile the editors, the cell buttons and the Edit commands are off,
  // so that no key reaches a line the user has not chosen.
  bool CeldaElegida() const { return elegida_; }

  // The tab shown: teachers by groups, the axes taken from the tables, the table laid out.
  void TabPGAShow();
  void MontarTablaPGA();
  // The current cell becomes (r, c) and the editors show its line.
  void ActiveCellChanged(int r, int c);
  // The editors written into the current cell.
  void DoneEdit();
  // An editor that holds the focus gives up its text, as leaving it does (before a save).
  void ConfirmaEditor();
  void BFilasClick(int tag);
  void BColumClick(int tag);
  void BOtraAsigClick();
  void BNuevaAsigClick();
  // The Edit commands on the current cell.
  void Cortar();
  void Copiar();
  void Pegar();
  void Borrar();

 signals:
  // The current cell shows a line (Cortar, Copiar, Borrar) and a line is kept (Pegar).
  void ComandosCelda(bool hayLinea, bool hayCopia);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  DetallePGA LeeDetalle() const;
  void MuestraDetalle(const DetallePGA& d);
  CajaBusqueda* Busqueda(char eje) const;
  void SalidaEditor(QLineEdit* e);
  // A value typed for an empty cell before its third entity: there is no line to take it.
  // The box gets back what it showed and keeps the focus, with a message naming the box
  // that makes the line. True when refused.
  bool RechazaSinLinea(QWidget* caja);
  // A level chosen for the cell's line while it has no flexible connection: refused with
  // the data check's words, the line's level shown again. True when refused.
  bool RechazaNivel();
  // A refused value: the click or key that ended it goes no further, and the box gets the
  // focus back for the correction.
  void VuelveAlRechazado(QWidget* caja);
  // Typing into the table (a character on an empty cell, or F2) goes to the third
  // entity's box, as typing into that box does; a character on a filled cell is dropped,
  // and nothing else a key could do moves the current cell to a line whose text starts so.
  // True when the key was taken.
  bool TecleoEnTabla(QKeyEvent* tecla);
  // Puts the focus into the box of the entity the cells show, its text selected; false
  // when that box takes nothing.
  bool AbreEditorCelda();
  // The field of the line an editor writes (NALUM, NHORAS ...); null for a lookup.
  const char* CampoDeEditor(const QLineEdit* e) const;
  // The editor's text as the line holds it.
  QString Guardado(const QLineEdit* e) const { return guardados_.value(e); }
  void Elige(bool elegida);
  void SalidaBusqueda(QComboBox* c);
  void ListasBusqueda();
  void MarcaEjes();
  void PonCeldaActual();
  void Cambio();

  // Whether the line the editors show is still the one of the current cell: the axes and
  // the cell are those the editors were filled for. A table being laid out anew (an axis
  // changed) gives its cells other lines; an editor left then writes nothing.
  bool DetalleVigente() const;

  ModeloPGA* modelo_ = nullptr;
  // The axes and cell the editors were filled for (ActiveCellChanged).
  char ejeFilasDetalle_ = 0, ejeColumnasDetalle_ = 0;
  int filaDetalle_ = 0, columnaDetalle_ = 0;
  bool montando_ = false;
  int filaOrigen_ = 0, columnaOrigen_ = 0;
  bool arrastrando_ = false;
  // A value was refused just now: the press that caused it is not a choice of a cell.
  bool rechazado_ = false;
  bool mostrando_ = false;
  bool elegida_ = true;
  // Whether the user has chosen a cell since the tab was made (a click, a key): until then
  // the current cell is only where the layout put it, and nothing edits its line.
  bool celdaDelUsuario_ = false;
  // What each editor showed of the line last: Escape puts it back, and a refused value
  // gives way to it.
  QHash<const QLineEdit*, QString> guardados_;
};
