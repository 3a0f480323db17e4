// The description of a session to look for (FormBuscarSesion): subject, teacher, group,
// room and length; the caller reads the texts after OK (1).
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

class TFormBuscarSesion : public QDialog {
  Q_OBJECT
 public:
  explicit TFormBuscarSesion(QWidget* parent = nullptr);

  // What the callers take after OK into the edit texts: each cut to 4 and trimmed.
  struct TBusqueda {
    std::string Asig, Prof, Grupo, Aula, Sesion;
  };
  TBusqueda Busqueda() const;

  QComboBox* wwDBLookupComboDlgNomAsg = nullptr;
  QComboBox* wwDBLookupComboDlgProfes = nullptr;
  QComboBox* wwDBLookupComboDlgGrupos = nullptr;
  QComboBox* wwDBLookupComboDlgAulas = nullptr;
  QLineEdit* EdSesion = nullptr;
  QComboBox* wwDBComboBoxTipo = nullptr;
};
