// The filter dialog of the subject lines: one criterion per field, the fields listed by
// field number or by name (all of them, or only those searched), and each criterion a
// text (by value: matched exactly, at the start of the field by default, or anywhere) or a
// range (by range: from a start to an end, either open), with or without regard to case.
// Its texts that are no captions of its own follow the language file's keys (TraduceTextos,
// when it is made and after a change of language). The criteria stay between runs.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dataentry/FiltroDialogo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFiltroDialogo : public QDialog {
  Q_OBJECT

 public:
  // campos: the table's field names in field order; campoInicial: the field selected first.
  // The list shows the field names until PonTitulos gives the grid's column titles.
  TFiltroDialogo(const std::vector<std::string>& campos, const std::string& campoInicial,
                 QWidget* parent = nullptr);

  QLabel* LCampos = nullptr;
  QTableWidget* RejillaCampos = nullptr;
  QRadioButton *RBTodos = nullptr, *RBBuscados = nullptr;
  QGroupBox* GBOrdenCampos = nullptr;
  QRadioButton *RBAlfabetico = nullptr, *RBLogico = nullptr;
  QRadioButton *RBPorValor = nullptr, *RBPorRango = nullptr;
  QLabel* LValorCampo = nullptr;
  QLineEdit* EValor = nullptr;
  QLabel *LComienzo = nullptr, *LFinal = nullptr;
  QLineEdit *EComienzo = nullptr, *EFinal = nullptr;
  QPushButton *BVaciarMin = nullptr, *BVaciarMax = nullptr;
  QGroupBox* GBTipoBusqueda = nullptr;
  QComboBox* CBModo = nullptr;
  QCheckBox* CBSensible = nullptr;
  QPushButton* BVerResumen = nullptr;
  QPushButton* BOtraBusqueda = nullptr;
  QPushButton* BLimpiar = nullptr;
  QListWidget* LBResumen = nullptr;
  QPushButton* BAceptar = nullptr;
  QPushButton* BCancelar = nullptr;

  // The texts of the language file's keys (the captions are the form translation's).
  void TraduceTextos();
  // The titles of the grid's columns (field, title; one line): the list shows each field
  // by its column's title, and only the fields the grid has a column for.
  void PonTitulos(std::vector<std::pair<std::string, QString>> titulos);

  std::vector<CriterioFiltro> Criterios() const;
  ModoFiltro Modo() const;
  bool Sensible() const;
  bool PorRango() const;
  bool TieneCriterios() const { return HayCriterios(Criterios()); }
  plat::Cursor::Filter Filtro() const { return FiltroDeCriterios(Criterios(), Modo(), Sensible()); }
  // Sets one field's criterion text (Windows-1252); false for an unknown field.
  bool PonCriterio(const std::string& campo, const std::string& texto);
  // Sets one field's range; false for an unknown field.
  bool PonRango(const std::string& campo, const std::string& desde, const std::string& hasta);
  // Every criterion cleared ("Otra búsqueda").
  void Limpia();
  // The current field's criterion cleared ("Limpiar").
  void LimpiaActual();
  // Everything the user may change, to put back when the dialog is cancelled.
  struct Estado {
    std::vector<CriterioFiltro> valores, rangos;
    int modo = 0;
    bool sensible = false, porRango = false;
  };
  Estado Guarda() const;
  void Repone(const Estado& e);
  // The summary's lines: the kind of match, then each field's criterion (or the notice that
  // there is none).
  QStringList Resumen() const;

 private:
  int Fila(const std::string& campo) const;
  std::string CampoDeFila(int fila) const;
  QString TituloDe(const std::string& campo) const;
  void MuestraFila(int fila);
  void MuestraCriterio(int fila);
  void Lista();
  void ActualizaModo();
  void ActualizaResumen();

  std::vector<std::string> orden_;
  std::map<std::string, QString> titulos_;
  bool cargando_ = false;
};
