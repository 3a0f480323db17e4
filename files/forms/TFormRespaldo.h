// The backup settings dialog "Copia de seguridad": the name of the automatic backup
// file and the minutes between backups.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFormRespaldo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRespaldo(QWidget* owner = nullptr);

  QLabel* LNomberArchivo = nullptr;
  QLineEdit* EdArchivo = nullptr;
  QLabel* LIntervalo = nullptr;
  QSpinBox* SpinIntervalo = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancelar = nullptr;

  // SpinIntervalo := IntervaloRespaldo and EdArchivo := NombreRespaldo.
  void PonAjustes();
  // IntervaloRespaldo := the spin value and NombreRespaldo := the edit text (cut to its
  // field). The caller does this only on OK.
  void TomaAjustes() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The command "Copia de Seguridad": the dialog, translated first when traduce is given,
// shown modally over owner; on OK the two settings take its values. The settings files
// store them at their next write. Returns the dialog's result.
int MuestraFormRespaldo(QWidget* owner, const std::function<void(QWidget*)>& traduce = {});
