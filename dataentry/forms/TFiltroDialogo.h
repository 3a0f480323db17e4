// The filter dialog of the subject lines: one criterion text per field, the fields listed
// by field number, and how a text matches a field (at its start by default). The
// criteria stay between runs.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "dataentry/FiltroDialogo.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class TFiltroDialogo : public QDialog {
  Q_OBJECT

 public:
  // campos: the table's field names in field order; campoInicial: the field selected first.
  TFiltroDialogo(const std::vector<std::string>& campos, const std::string& campoInicial,
                 QWidget* parent = nullptr);

  QTableWidget* RejillaCampos = nullptr;
  QComboBox* CBModo = nullptr;
  QPushButton* BAceptar = nullptr;
  QPushButton* BCancelar = nullptr;
  QPushButton* BLimpiar = nullptr;

  std::vector<CriterioFiltro> Criterios() const;
  ModoFiltro Modo() const;
  bool TieneCriterios() const { return HayCriterios(Criterios()); }
  plat::Cursor::Filter Filtro() const { return FiltroDeCriterios(Criterios(), Modo()); }
  // Sets one field's criterion text (Windows-1252); false for an unknown field.
  bool PonCriterio(const std::string& campo, const std::string& texto);
  void Limpia();
};
