// An abbreviation that another record already has is refused where it was typed: after
// the message the field or cell has the focus again with its old value selected, the rows
// stay in their order, and the correction typed next is what the saved school holds.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// A key as the user presses it: through the active window to its focused widget. A
// message box gone may leave no window active here: the desktop gives the activation back
// to the main window.
void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
  if (!QApplication::activeWindow())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<TMainForm*>(w)) Activa(w);
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  QTest::sendKeyEvent(QTest::Click, activa->windowHandle(), static_cast<Qt::Key>(tecla), texto,
                      mod);
  QApplication::processEvents();
}

void Escribe(const QString& texto) {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    Pulsa(TeclaDe(c), u >= 'A' && u <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

// The next message box is closed with Enter pressed in it; its text goes to *texto.
void CierraConEnter(QString* texto) {
  AlAbrirse<QMessageBox>([texto](QMessageBox* caja) {
    *texto = caja->text();
    QTest::sendKeyEvent(QTest::Click, caja->windowHandle(), Qt::Key_Return, QString(),
                        Qt::NoModifier);
    QApplication::processEvents();
  });
}

QByteArray Foco() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return "nothing";
  return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName())
      .toLatin1();
}

QString Abrev(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

// The IDs of a grid's rows, in the order shown.
QList<int> Orden(QTableView* g) {
  QList<int> r;
  for (int f = 0; f < g->model()->rowCount(); ++f) r << IdDeFila(g, f);
  return r;
}

}  // namespace

class AbreviaturaRepetidaEscenarioTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // A teacher's abbreviation in the record field and a subject name's in the names grid:
  // another's abbreviation typed, Tab, Enter on the message, the correction typed.
  void seCorrigeDondeSeEscribio_data() {
    QTest::addColumn<bool>("ficha");
    QTest::newRow("ficha del profesor") << true;
    QTest::newRow("nombres de asignatura") << false;
  }

  void seCorrigeDondeSeEscribio() {
    QFETCH(bool, ficha);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1, otro = -1;
    QString abrevOtro;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* g = ficha ? d->DBGridProf : d->DBGridNomAsg;
      ClicPestana(d->PageControl, ficha ? d->TabProfes : d->TabNomAsg);
      const int fila = ficha ? FilaProfesor(g, 0) : 0;
      const int filaOtro = ficha ? FilaProfesor(g, fila + 1) : 1;
      QVERIFY(fila >= 0 && filaOtro >= 0);
      id = IdDeFila(g, fila);
      otro = IdDeFila(g, filaOtro);
      abrevOtro = Celda(g, filaOtro, QStringLiteral("ABREV")).trimmed();
      QVERIFY(!abrevOtro.isEmpty());
      const QList<int> orden = Orden(g);
      QLineEdit* campo = nullptr;
      ClicCelda(g, fila, "ABREV");
      if (ficha) {
        campo = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
        QVERIFY(campo && campo->isEnabled());
        QTest::mouseClick(campo, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(campo->hasFocus(), Foco());
        Pulsa(Qt::Key_A, Qt::ControlModifier);
      }
      QString aviso;
      CierraConEnter(&aviso);
      Escribe(abrevOtro);
      Pulsa(Qt::Key_Tab);
      QCOMPARE(aviso, QStringLiteral("La abreviatura %1 ya existe.").arg(abrevOtro));
      QApplication::processEvents();
      QWidget* foco = QApplication::focusWidget();
      if (ficha) {
        QVERIFY2(foco == campo, Foco());
        QCOMPARE(campo->selectedText(), campo->text());
      } else {
        QVERIFY2(foco && foco->parentWidget() == g->viewport(), Foco());
        QCOMPARE(g->currentIndex().row(), fila);
        QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("ABREV")));
        auto* editor = qobject_cast<QLineEdit*>(foco);
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), editor->text());
      }
      // Nothing was stored: the rows keep their order.
      QCOMPARE(Orden(g), orden);
      Escribe(QStringLiteral("ZQ9"));
      Pulsa(Qt::Key_Return);
      {
        RespondeSiempre respuestas;
        p.Orden("MSalvarDatos");
      }
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    if (ficha) {
      QVERIFY(id >= 0 && id < NumProfesores && Profesores[id].id == id);
      QCOMPARE(Abrev(Profesores[id].ABREV, sizeof Profesores[id].ABREV), QStringLiteral("ZQ9"));
      QCOMPARE(Abrev(Profesores[otro].ABREV, sizeof Profesores[otro].ABREV), abrevOtro);
    } else {
      QVERIFY(id >= 0 && id < NumNomAsigs && NomAsigs[id].id == id);
      QCOMPARE(Abrev(NomAsigs[id].ABREV, sizeof NomAsigs[id].ABREV), QStringLiteral("ZQ9"));
      QCOMPARE(Abrev(NomAsigs[otro].ABREV, sizeof NomAsigs[otro].ABREV), abrevOtro);
    }
  }
};

ESCENARIO_MAIN(AbreviaturaRepetidaEscenarioTest)
#include "AbreviaturaRepetidaTest.moc"
