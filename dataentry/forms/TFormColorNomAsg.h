// The subject colour sample (FormColorNomAsg): a side window of the subject-names tab
// (docked through VentanaLateral.h) that shows how the current subject name looks in the
// timetables (background colour, background pattern, text colour) and changes the three
// through the colour dialog.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QFrame;
class QPushButton;
namespace plat {
class Cursor;
}

class TFormColorNomAsg;
// The sample while it exists (null otherwise).
extern TFormColorNomAsg* FormColorNomAsg;

// One half of the sample: the background in a brush over white, the word "Texto" in the
// text colour.
class TMuestraColor : public QWidget {
  Q_OBJECT
 public:
  explicit TMuestraColor(QWidget* parent = nullptr);
  uint32_t Fondo = 0xFFFFFF;  // 0x00BBGGRR
  int Estilo = 7;             // diagonal cross
  uint32_t Fuente = 0;
  QString Texto = QStringLiteral("Texto");

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormColorNomAsg : public QWidget {
  Q_OBJECT
 public:
  explicit TFormColorNomAsg(QWidget* parent = nullptr);
  ~TFormColorNomAsg() override;

  QFrame* Panel1 = nullptr;
  QPushButton* BColorAsig = nullptr;
  QFrame* Panel2 = nullptr;
  TMuestraColor* ShapeMuestra = nullptr;        // in the subject's brush style
  TMuestraColor* ShapeMuestraSolido = nullptr;  // solid brush

  // The colour dialog, installed by the program: it gets the three values and answers
  // whether the user accepted them (then changed).
  using Dialogo = std::function<bool(QWidget* dueno, int& fondo, int& estilo, int& fuente)>;
  static void PonDialogo(Dialogo d);
  static bool DialogoInstalado();

  // The table whose current row is shown and changed (the subject names), and what runs
  // after the row was changed (the data window reads it into the model).
  plat::Cursor* Tabla = nullptr;
  std::function<void()> FilaCambiada;

  // The sample from the current row: an empty colour text leaves that colour as it was.
  void Muestra();
  // The table shown, followed from now on: every change of its current row's colours
  // (whatever makes it) and every move to another row shows in the sample at once.
  void SigueTabla(plat::Cursor* tabla);
  void BColorAsigClick();

 private:
  int oyente_ = -1;
};
