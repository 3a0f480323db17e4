// What the import and export assistants share: two pages (the choice of the management
// program, then its work), the bottom panel with the title and the buttons, and the
// converter run through QProcess with the hand-shake polled by a timer.
#pragma once

#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <vector>

#include "shell/ConversorExterno.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

// A converter process: started without a shell, by path, in its working folder.
class TProcesoQt : public TProcesoConversor {
 public:
  ~TProcesoQt() override;
  bool Inicia(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
              const std::filesystem::path& carpeta, std::string& error) override;
  bool Vivo() const override;
  void Termina() override;

 private:
  std::unique_ptr<QProcess> proceso_;
};

class TFormAsistenteIntercambio : public QDialog {
  Q_OBJECT

 public:
  // The hand-shake is read this often while a converter works.
  static constexpr int IntervaloEspera = 250;

  QLabel* LTexto11 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QWidget* Draw3Dbajo = nullptr;
  QLabel* LTitulo = nullptr;
  QPushButton* BAnterior = nullptr;
  QPushButton* BSiguiente = nullptr;
  QPushButton* BAyuda = nullptr;
  QPushButton* BCerrar = nullptr;

  // The radio group's selected index, -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int indice);
  int Paso() const { return logica_->Paso(); }
  bool Esperando() const { return logica_->Esperando(); }
  const TAsistenteConversor& Logica() const { return *logica_; }
  TAsistenteConversor& Logica() { return *logica_; }

  void BSiguienteClick();
  void BAnteriorClick();
  void BCerrarClick();
  void BAyudaClick() {}
  // Shows the page of Paso (page 2 shows only what it needs; its work is in Siguiente).
  void MuestraPaso();

 protected:
  TFormAsistenteIntercambio(TDireccionAsistente direccion, QWidget* owner,
                            TEntornoIntercambio entorno);
  void Actua(TAccionConversor accion);

  TDireccionAsistente direccion_;
  QButtonGroup* botones_ = nullptr;

 private:
  void TickEspera();

  TProcesoQt proceso_;
  std::unique_ptr<TAsistenteConversor> logica_;
  QTimer espera_;
};
