// The description of a session to look for (FormBuscarSesion): subject, teacher, group,
// room and length; the caller reads the texts after OK (1).
#pragma once

#include <QDialog>
#include <functional>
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
  // The dialog owned by `owner`, translated and shown modally: true after OK with the
  // texts in b. An owner closed meanwhile takes the dialog with it (false).
  static bool Pide(QWidget* owner, const std::function<void(QWidget*)>& traduce, TBusqueda& b);

  QComboBox* wwDBLookupComboDlgNomAsg = nullptr;
  QComboBox* wwDBLookupComboDlgProfes = nullptr;
  QComboBox* wwDBLookupComboDlgGrupos = nullptr;
  QComboBox* wwDBLookupComboDlgAulas = nullptr;
  QLineEdit* EdSesion = nullptr;
  QComboBox* wwDBComboBoxTipo = nullptr;
};
