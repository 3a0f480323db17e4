// The availability and preference editor (FormPref): a side window of the data window
// (docked through VentanaLateral.h) that shows and edits the weekly availability grid and
// the condition text of a teacher, group or room, and shows the combined grid of a
// subject line. One code per half-hour cell: the hours are the rows, each day two
// columns. What is typed goes at once into the owner's row and record (Preferencias.h
// holds the rules; the window shows and forwards).
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include "dataentry/Preferencias.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFormPref;

// The editor while it exists (null otherwise).
extern TFormPref* FormPref;

// The grid's cells over the editor's shown grid, with the code colours; the headings are
// the hour numbers and the day letters.
class ModeloPref : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeloPref(TEditorPref& editor, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Everything shown again (a new owner, a new week).
  void Renueva();
  void CeldaCambiada(int slot);

 signals:
  // A code typed through the cell editor.
  void CodigoEditado(int hora, int columna, char codigo);

 private:
  TEditorPref& e_;
  int horas_ = 0;
};

// The grid view: a key typed on a cell goes to the editor without opening a cell editor.
class RejillaPref : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;
 signals:
  void Tecla(char tecla);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TFormPref : public QWidget {
  Q_OBJECT
 public:
  explicit TFormPref(QWidget* parent = nullptr);
  ~TFormPref() override;

  // --- Components ---
  QPushButton *BCortar = nullptr, *BCopiar = nullptr, *BPegar = nullptr;
  QLabel *stNombre = nullptr, *stRecuento = nullptr;
  QFrame* Draw3DMacroPref = nullptr;
  QPlainTextEdit* EditPref = nullptr;
  QLabel* ImagePref = nullptr;
  RejillaPref* gridPref = nullptr;

  // The caption as translated when the window was made.
  QString TituloPref;

  // The owner: what the data window's current row names, and the table whose current row
  // holds it (null: stored in memory only).
  TEditorPref& Editor() { return e_; }
  void Carga(const TOrigenPref& origen);
  // No owner: nothing is shown and nothing stored.
  void SinDueno();
  plat::Cursor* TablaDueno() const { return tabla_; }

  // Recomposes the shown grid, the caption, the text box and the status line.
  void Actualiza();
  // The grid's columns and size for the week.
  void AjustaRejilla();
  // A key typed on the grid's current cell.
  void TeclaCelda(char tecla);
  // Leaving the text box: the condition text is stored.
  void EditPrefExit();
  // Before a save: the text being typed is stored.
  void Confirma();
  // The owner's name and figures (Tot, Real, Disp) as the model gives them now, after a
  // command changed them elsewhere (a line's hours); nothing is drawn when they are the same.
  void RecuentoAlDia();

  void BCortarClick();
  void BCopiarClick();
  void BPegarClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Recuento();
  void PintaLeyenda();
  void EscribeCodigo(int hora, int columna, char codigo);
  std::string TextoEditado() const;

  TEditorPref e_;
  plat::Cursor* tabla_ = nullptr;
  ModeloPref* modelo_ = nullptr;
  bool poniendoTexto_ = false;
};
