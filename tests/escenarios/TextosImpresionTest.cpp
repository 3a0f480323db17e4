// The words and hours of printed timetables, as the user changes them in "Cambio de textos
// en impresión de horarios": a day renamed and an hour's start typed into the grids, the
// dialog left with OK, the close box or Escape, the school saved and the program closed;
// the language file and the settings file hold all of the changes or none of them.
#include <QPushButton>
#include <QTableWidget>
#include <cstring>

#include "Escenario.h"
#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "shell/forms/TFormCambioIdioma.h"

using namespace escenario;

namespace {

enum class Salida { OK, Aspa, Escape };

// A key as the user presses it: through the active window to its focused widget.
void Pulsa(Qt::Key tecla, const QString& texto = {}) {
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  QTest::sendKeyEvent(QTest::Click, activa->windowHandle(), tecla, texto, Qt::NoModifier);
  QApplication::processEvents();
}

void Escribe(const QString& texto) {
  for (const QChar c : texto) Pulsa(c == u':' ? Qt::Key_Colon : TeclaDe(c), QString(c));
}

// A click on a cell, the text typed over it (the first key opens its editor), Enter.
void EscribeEnCelda(QTableWidget* t, int fila, int columna, const QString& texto) {
  Activa(t);
  const QModelIndex i = t->model()->index(fila, columna);
  t->scrollTo(i);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(i).center());
  QApplication::processEvents();
  if (!t->hasFocus()) qFatal("the click did not give the grid the focus");
  Escribe(texto);
  Pulsa(Qt::Key_Return);
}

std::string Inicio(int fila) {
  return std::string(plat::fieldView(TablaHoras[fila].Inicio));
}

}  // namespace

class TextosImpresionEscenarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    AvisosSonFallos();
    std::memcpy(horas_, TablaHoras, sizeof horas_);
    std::memcpy(dias_, NombresDias, sizeof dias_);
  }
  // What a case changed of the run's globals does not reach the next one.
  void cleanup() {
    std::memcpy(TablaHoras, horas_, sizeof horas_);
    std::memcpy(NombresDias, dias_, sizeof dias_);
  }

  void todoONada_data() {
    QTest::addColumn<int>("salida");
    QTest::addColumn<bool>("guardado");
    QTest::newRow("OK") << int(Salida::OK) << true;
    QTest::newRow("aspa") << int(Salida::Aspa) << false;
    QTest::newRow("Escape") << int(Salida::Escape) << false;
  }
  void todoONada() {
    QFETCH(int, salida);
    QFETCH(bool, guardado);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const std::string inicioAntes = Inicio(0);
    QVERIFY(inicioAntes != "10:00");
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      bool hecho = false;
      AlAbrirse<TFormCambioIdioma>([&](TFormCambioIdioma* f) {
        EscribeEnCelda(f->OvcTableDias, 3, 1, QStringLiteral("JuevesX"));
        EscribeEnCelda(f->OvcTableHoras, 0, 2, QStringLiteral("10:00"));
        // Enter ended the edits; the dialog is still there.
        if (!f->isVisible()) return;
        hecho = f->OvcTableDias->item(3, 1)->text() == QStringLiteral("JuevesX") &&
                f->OvcTableHoras->item(0, 2)->text() == QStringLiteral("10:00");
        switch (static_cast<Salida>(salida)) {
          case Salida::OK:
            QTest::mouseClick(f->BOK, Qt::LeftButton);
            break;
          case Salida::Aspa:
            f->close();
            break;
          case Salida::Escape:
            Pulsa(Qt::Key_Escape);
            break;
        }
        if (f->isVisible()) {
          hecho = false;
          f->done(QDialog::Rejected);
        }
      });
      p.Orden("MCambioTextosImpHorarios");
      QVERIFY(hecho);
      // The timetables print what the dialog kept.
      QCOMPARE(std::string(plat::fieldView(NombresDias[3])),
               std::string(guardado ? "JuevesX" : "Jueves"));
      QCOMPARE(Inicio(0), guardado ? std::string("10:00") : inicioAntes);
      {
        RespondeSiempre respuestas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(p.Cierra());
    }
    // The day names live in the language file, the hours in the settings files.
    plat::ProfileFile idioma(carpeta.Ruta() / "Castellano.IDI");
    QCOMPARE(idioma.readString("Otros", "SJueves", ""),
             std::string(guardado ? "JuevesX" : "Jueves"));
    plat::setField(TablaHoras[0].Inicio, "");
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigPrograma)));
    QCOMPARE(Inicio(0), guardado ? std::string("10:00") : inicioAntes);
    QCOMPARE(std::string(plat::fieldView(NombresDias[3])),
             std::string(guardado ? "JuevesX" : "Jueves"));
    plat::setField(TablaHoras[0].Inicio, "");
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
    QCOMPARE(Inicio(0), guardado ? std::string("10:00") : inicioAntes);
  }

 private:
  TFilaHora horas_[NumFilasHora] = {};
  char dias_[7][21] = {};
};

ESCENARIO_MAIN(TextosImpresionEscenarioTest)
#include "TextosImpresionTest.moc"
