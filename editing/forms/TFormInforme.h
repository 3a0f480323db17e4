// The placement report (FormInforme): the lines of the analysis of one placement by hand,
// and the answers "&Poner" (1), "&No poner" (2) and "Poner desplazadas (&Generar)" (6);
// "&Ver cambios" shows the change set and "Salvar &estado actual" saves a snapshot first.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "editing/Informe.h"

class QListWidget;
class QPushButton;

class TFormInforme : public QDialog {
  Q_OBJECT
 public:
  explicit TFormInforme(QWidget* parent = nullptr);

  TLineasInforme& Lineas() { return lineas_; }

  // What the two buttons without a modal result run; the main window installs them.
  // The change view returns its modal result (1, 2 or 6), which closes the report;
  // any other value leaves it open. Without them the buttons do nothing.
  static void PonVerCambios(std::function<int(QWidget* informe)> accion);
  static void PonSalvarEstado(std::function<void()> accion);
  // Both actions above are set.
  static bool AccionesInstaladas();

  void FormActivate();
  void BVerCambiosClick();
  void BSalvarEstadoClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TLineasInforme lineas_;
  QListWidget* listBox_ = nullptr;
  QPushButton* bPoner_ = nullptr;
  QPushButton* bNoPoner_ = nullptr;
  QPushButton* bVerCambios_ = nullptr;
  QPushButton* bPonerDesplazadas_ = nullptr;
  QPushButton* bSalvarEstado_ = nullptr;
};

// The report of one manual placement as the editing primitives take it: the analysis in
// the lines of a TFormInforme made when it is shown, with the owner and translation the
// maker gives it.
class TInformeVentana : public TInformeAnalisis {
 public:
  explicit TInformeVentana(std::function<void(TFormInforme&)> prepara)
      : prepara_(std::move(prepara)) {}
  int Muestra() override;

 private:
  std::function<void(TFormInforme&)> prepara_;
};
