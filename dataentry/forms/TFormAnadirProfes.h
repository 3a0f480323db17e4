// The twin dialogs "FormAnadirProfes" (Añadir profesores) and "FormAnadirAulas" (Añadir
// aulas): blocks of teachers or rooms appended to a working copy of their table, or rows
// typed one by one in its grid; OK merges the copy into the table (AnadirBloques).
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "dataentry/AnadirBloques.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ModeloRejilla;
class NavegadorDatos;
class RejillaDatos;

// What both dialogs share: the block scheme, the grid over the working copy, OK and
// Cancel.
class TFormAnadirBloque : public QDialog {
  Q_OBJECT
 public:
  QFrame *Draw3D1 = nullptr, *Draw3D2 = nullptr;
  QLabel* LExplica = nullptr;
  QSpinBox* EdNumProf = nullptr;
  QLineEdit *EdAbrevEmpieza = nullptr, *EdNombreEmpieza = nullptr;
  QPushButton *BAnadirBloque = nullptr, *BOK = nullptr, *BCancelar = nullptr;
  NavegadorDatos* wwDBNavigator1 = nullptr;
  RejillaDatos* Rejilla = nullptr;

  void BAnadirBloqueClick();
  void BOKClick();
  // Cancelar and Escape: closes without merging, once the user agrees to lose what was
  // added or changed.
  void BCancelarClick();
  // Deletes the working copy's current row (the user has confirmed it).
  void BorraFila();
  // The navigator's "+": a new row, in sight, its code's cell current for the typing.
  void NuevaFila();
  // The last merge: rows merged and rows the model had no room for.
  const ResultadoFusion& Fusion() const { return fusion_; }

 protected:
  TFormAnadirBloque(TipoBloque tipo, QWidget* owner);
  // The scheme's own fields (department, building, pupils) for a block.
  virtual void CompletaEsquema(EsquemaBloque& esquema) const = 0;
  // Lays the scheme out: its rows are added by the twins.
  void Construye(const char* rejilla, QWidget* esquema);
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  // True when nothing changed or the user agrees to discard the changes.
  bool PuedeDescartar();
  // The grid's columns as the design gives them, the dialog as wide as they need.
  void AjustaRejilla();
  // The copy's record shown in a row of the grid (FilaSinGuardar for the row being
  // inserted), and the row that shows a record (-1 when none does).
  std::uint32_t RegistroDeFila(int fila) const;
  int FilaDeRegistro(std::uint32_t registro) const;
  // Puts the user on the code's cell of a row of the grid.
  void IrAAbrev(int fila);

  TipoBloque tipo_;
  ModeloRejilla* modelo_ = nullptr;
  ResultadoFusion fusion_;
  // Which record each row of the copy was refilled from (set by the twins on opening).
  OrigenCopia origen_;
  // Anything added, changed or deleted in the working copy since opening.
  bool cambios_ = false;
};

class TFormAnadirProfes : public TFormAnadirBloque {
  Q_OBJECT
 public:
  explicit TFormAnadirProfes(QWidget* owner = nullptr);
  ~TFormAnadirProfes() override;

  QLabel *LNumProf = nullptr, *LDeparProf = nullptr, *LAbrevProf = nullptr, *LNombreProf = nullptr;
  QComboBox* wwDBLookupDepartProf = nullptr;
  RejillaDatos* DBGridProfes = nullptr;

  void wwDBLookupDepartProfChange(const QString& texto);

 protected:
  void CompletaEsquema(EsquemaBloque& esquema) const override;
};

class TFormAnadirAulas : public TFormAnadirBloque {
  Q_OBJECT
 public:
  explicit TFormAnadirAulas(QWidget* owner = nullptr);

  QLabel *LNumAulas = nullptr, *LEdificio = nullptr, *LMaxAlumAula = nullptr, *LAbrevAula = nullptr,
         *LNombreAula = nullptr;
  QLineEdit* EdEdificio = nullptr;
  QSpinBox* EdMaxAlumAula = nullptr;
  RejillaDatos* DBGridAulas = nullptr;

  void TraduceTitulos();

 protected:
  void CompletaEsquema(EsquemaBloque& esquema) const override;
};
