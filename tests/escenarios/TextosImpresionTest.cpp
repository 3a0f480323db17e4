// The words and hours of printed timetables, as the user changes them in "Cambio de textos
// en impresión de horarios": a day renamed and an hour's start typed into the grids, the
// dialog left with OK, the close box or Escape, the school saved and the program closed;
// the language file and the settings file hold all of the changes or none of them.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>

#include "Escenario.h"
#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TFormCambioIdioma.h"

using namespace escenario;

namespace {

enum class Salida { OK, Aspa, Escape };

// A key as the user presses it: through the active window to its focused widget. A
// message box gone leaves no window active here: the desktop gives the activation back to
// the window that is modal now.
void Pulsa(Qt::Key tecla, const QString& texto = {}) {
  if (!QApplication::activeWindow() && QApplication::activeModalWidget())
    Activa(QApplication::activeModalWidget());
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

  // A start hour or a length that reads as no time, Enter or Tab, Enter on the message: the
  // keys typed next go into the same cell again (not into a word above), and their Enter
  // stores them there without closing the dialog.
  void trasUnaHoraRechazadaSeCorrigeEnSuCelda_data() {
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("malo");
    QTest::addColumn<QString>("bueno");
    QTest::addColumn<bool>("tab");
    QTest::newRow("inicio, Enter")
        << 2 << QStringLiteral("ab:cd") << QStringLiteral("08:30") << false;
    QTest::newRow("inicio, Tab") << 2 << QStringLiteral("25:00") << QStringLiteral("08:30") << true;
    QTest::newRow("duracion, Enter") << 3 << QStringLiteral("4x") << QStringLiteral("45") << false;
  }
  void trasUnaHoraRechazadaSeCorrigeEnSuCelda() {
    QFETCH(int, columna);
    QFETCH(QString, malo);
    QFETCH(QString, bueno);
    QFETCH(bool, tab);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int fila = -1;
    QString aviso;
    bool abierto = false, enLaCelda = false;
    std::string titulo;
    const auto valor = [columna](int f) {
      return std::string(
          plat::fieldView(columna == 2 ? TablaHoras[f].Inicio : TablaHoras[f].Duracion));
    };
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      AlAbrirse<TFormCambioIdioma>([&](TFormCambioIdioma* f) {
        QTableWidget* t = f->OvcTableHoras;
        // The second hour shown.
        for (int k = 0, vistas = 0; k < t->rowCount() && fila < 0; ++k)
          if (!t->isRowHidden(k) && ++vistas == 2) fila = k;
        if (fila < 0) return f->done(QDialog::Rejected);
        titulo = plat::fromQString(f->EdHorario->text());
        AlAbrirse<QMessageBox>([&aviso](QMessageBox* caja) {
          aviso = caja->text();
          QTest::sendKeyEvent(QTest::Click, caja->windowHandle(), Qt::Key_Return, QString(),
                              Qt::NoModifier);
          QApplication::processEvents();
        });
        Activa(t);
        const QModelIndex i = t->model()->index(fila, columna);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(i).center());
        QApplication::processEvents();
        Escribe(malo);
        Pulsa(tab ? Qt::Key_Tab : Qt::Key_Return);
        QApplication::processEvents();
        Escribe(bueno);
        // The correction is in the refused cell's editor; anywhere else its Enter would be
        // another field's (or OK's).
        QWidget* foco = QApplication::focusWidget();
        enLaCelda = foco && foco->parentWidget() == t->viewport() && t->currentIndex() == i &&
                    qobject_cast<QLineEdit*>(foco) &&
                    static_cast<QLineEdit*>(foco)->text() == bueno;
        if (!enLaCelda) {
          // Escape drops the text wherever it went, so that nothing more is refused.
          Pulsa(Qt::Key_Escape);
          if (f->isVisible()) f->done(QDialog::Rejected);
          return;
        }
        Pulsa(Qt::Key_Return);
        abierto = f->isVisible();
        if (abierto) QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MCambioTextosImpHorarios");
      QVERIFY(fila >= 0);
      QVERIFY2(aviso.contains(QLatin1String(columna == 2 ? "hh:mm" : "minutos")),
               qPrintable(aviso));
      QVERIFY(enLaCelda);
      QVERIFY(abierto);
      QCOMPARE(valor(fila), bueno.toStdString());
      {
        RespondeSiempre respuestas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(p.Cierra());
    }
    plat::ProfileFile idioma(carpeta.Ruta() / "Castellano.IDI");
    QCOMPARE(idioma.readString("Otros", "SHorario", ""), titulo);
    plat::setField(TablaHoras[fila].Inicio, "");
    plat::setField(TablaHoras[fila].Duracion, "");
    QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigPrograma)));
    QCOMPARE(valor(fila), bueno.toStdString());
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
