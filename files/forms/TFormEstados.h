// The snapshot dialog "Estados anteriores": the snapshots of the current data file with
// their dates, to recover one or delete one or all. Each item keeps its file's own name.
#pragma once

#include <QDialog>
#include <functional>

#include "files/Estados.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TFormEstados : public QDialog {
  Q_OBJECT

 public:
  // ventanas: the main window's side of a recovery (null: no windows to close or open).
  explicit TFormEstados(QWidget* owner = nullptr, TVentanasEstados* ventanas = nullptr);

  QListWidget* ListBoxEstados = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BRecuperar = nullptr;
  QPushButton* BCancelar = nullptr;
  QPushButton* BBorrar = nullptr;
  QPushButton* BBorrartodos = nullptr;

 public slots:
  void FormCreate();
  void BRecuperarClick();
  void BBorrarClick();
  void BBorrartodosClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The snapshot an item stands for, or nothing when no item is selected.
  QListWidgetItem* Seleccionado() const;
  static TEstado EstadoDe(const QListWidgetItem* item);
  void AjustaColumnas();

  TVentanasEstados* ventanas_;
};

// The command "Recuperar estados anteriores": the dialog, translated first when traduce
// is given, shown modally over owner and freed. Returns the dialog's result.
int MuestraFormEstados(QWidget* owner, TVentanasEstados* ventanas,
                       const std::function<void(QWidget*)>& traduce = {});
