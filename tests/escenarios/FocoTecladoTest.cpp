// Where the keys go: every key the user types reaches the widget that shows the focus, and
// nothing typed lands in another field or line. Each case types through the active window
// (the platform hands the keys to its focused widget), saves and reads the saved file back.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <map>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

// The pupils and hours of every subject line of the open (or just read) school, by ID.
std::map<int, QString> Lineas() {
  std::map<int, QString> r;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id == i)
      r[i] = QString::number(l->NALUM) + QLatin1Char('/') + Texto(l->NHORAS, sizeof l->NHORAS);
  return r;
}

const TLineaAsig* Linea(int id) {
  const TLineaAsig* l = LineaAsig(id);
  return l && l->id == id ? l : nullptr;
}

// The name of what has the focus, for the failure messages.
QByteArray Foco() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return "nothing";
  return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
          QStringLiteral(" in ") + w->window()->objectName())
      .toLatin1();
}

// The next message box is closed with Enter pressed in it, as the user closes it; its
// text goes to *texto.
void CierraConEnter(QString* texto) {
  AlAbrirse<QMessageBox>([texto](QMessageBox* caja) {
    *texto = caja->text();
    QTest::sendKeyEvent(QTest::Click, caja->windowHandle(), Qt::Key_Return, QString(),
                        Qt::NoModifier);
    QApplication::processEvents();
  });
}

}  // namespace

class FocoTecladoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // Buscar from the keyboard on a line's pupils: the find window takes the keys, so what
  // is typed is searched (Enter) and no line changes, whether the window is closed by
  // Escape or by its close button.
  void buscarTomaLasTeclas_data() {
    QTest::addColumn<bool>("buscar");
    QTest::addColumn<bool>("escape");
    QTest::newRow("Enter y Escape") << true << true;
    QTest::newRow("boton de cerrar") << false << false;
  }

  void buscarTomaLasTeclas() {
    QFETCH(bool, buscar);
    QFETCH(bool, escape);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::map<int, QString> antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      ClicCelda(g, 2, "NALUM");
      QVERIFY(g->hasFocus());
      const QModelIndex celda = g->currentIndex();
      // Opened twice: the second time what is typed replaces the last search.
      for (const QString& texto : {QStringLiteral("99"), QStringLiteral("40")}) {
        PulsaTecla(Qt::Key_U, Qt::ControlModifier);
        TFormBuscar* b = d->FormBuscar;
        QVERIFY(b && b->isVisible());
        QVERIFY2(b->TextoBuscar->hasFocus(), Foco());
        EscribeTeclas(texto);
        QCOMPARE(b->TextoBuscar->text(), texto);
        if (buscar && texto == QLatin1String("99")) {
          // Nothing holds 99 pupils: the end of the list is told, and the keys stay here.
          QString aviso;
          CierraConEnter(&aviso);
          PulsaTecla(Qt::Key_Return);
          QVERIFY2(aviso.contains(QStringLiteral("final de la lista")), qPrintable(aviso));
          QVERIFY2(b->TextoBuscar->hasFocus(), Foco());
        }
        if (escape) {
          PulsaTecla(Qt::Key_Escape);
        } else {
          b->close();
          QApplication::processEvents();
        }
        QVERIFY(!b->isVisible());
        // The keys are the data window's again, on the cell they left.
        QVERIFY2(g->hasFocus(), Foco());
        if (!buscar) QCOMPARE(g->currentIndex(), celda);
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }

  // A line found by its pupils: the grid stands on it in the pupils' column, so what the
  // user types after closing the window goes into the pupils of the line found.
  void trasBuscarElCursorEstaEnLaColumnaBuscada() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int origen = -1, hallada = -1;
    std::map<int, QString> antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      // A line below the first whose pupils no line above it holds, not even within its own.
      int fila = -1;
      QString alumnos;
      for (int f = 3; f < g->model()->rowCount() && fila < 0; ++f) {
        const QString a = Celda(g, f, QStringLiteral("NALUM")).trimmed();
        if (a.isEmpty() || a == QLatin1String("0")) continue;
        bool antesEsta = false;
        for (int k = 0; k <= f - 1 && !antesEsta; ++k)
          antesEsta = Celda(g, k, QStringLiteral("NALUM")).contains(a);
        if (!antesEsta) {
          fila = f;
          alumnos = a;
        }
      }
      QVERIFY(fila > 0);
      ClicCelda(g, 0, "NALUM");
      origen = IdDeFila(g, 0);
      hallada = IdDeFila(g, fila);
      PulsaTecla(Qt::Key_U, Qt::ControlModifier);
      TFormBuscar* b = d->FormBuscar;
      QVERIFY(b && b->isVisible());
      QVERIFY2(b->TextoBuscar->hasFocus(), Foco());
      EscribeTeclas(alumnos);
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(g->currentIndex().row(), fila);
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("NALUM")));
      PulsaTecla(Qt::Key_Escape);
      QVERIFY(!b->isVisible());
      QVERIFY2(g->hasFocus(), Foco());
      QCOMPARE(g->currentIndex().column(), Columna(g, QStringLiteral("NALUM")));
      EscribeTeclas(QStringLiteral("77"));
      PulsaTecla(Qt::Key_Return);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    std::map<int, QString> despues = Lineas();
    QVERIFY(Linea(hallada));
    QCOMPARE(Linea(hallada)->NALUM, 77);
    antes.erase(hallada);
    despues.erase(hallada);
    QCOMPARE(despues, antes);
    QVERIFY(origen != hallada);
  }

  // A value refused with a message: Enter closes the message, the focus is back in the
  // refused cell (or record field) with its editor open, whether Enter or Tab ended the
  // edit, and the corrected value typed there is stored.
  void trasElRechazoSeCorrigeElValor_data() {
    QTest::addColumn<QString>("sitio");
    QTest::addColumn<bool>("tab");
    QTest::newRow("Asig. de prof. Enter") << QStringLiteral("asigProf") << false;
    QTest::newRow("Asignaturas Enter") << QStringLiteral("asig") << false;
    QTest::newRow("Asignaturas Tab") << QStringLiteral("asig") << true;
    QTest::newRow("ficha del profesor Enter") << QStringLiteral("profesor") << false;
    QTest::newRow("ficha del profesor Tab") << QStringLiteral("profesor") << true;
  }

  void trasElRechazoSeCorrigeElValor() {
    QFETCH(QString, sitio);
    QFETCH(bool, tab);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* g = nullptr;
      QLineEdit* ficha = nullptr;
      const char* campo = nullptr;
      if (sitio == QLatin1String("profesor")) {
        ClicPestana(d->PageControl, d->TabProfes);
        // A teacher's record, then a click into its maximum hours a day.
        int fila = 0;
        while (Celda(d->DBGridProf, fila, QStringLiteral("ABREV")).trimmed() == QLatin1String("*"))
          ++fila;
        ClicCelda(d->DBGridProf, fila, "ABREV");
        id = IdDeFila(d->DBGridProf, fila);
        ficha = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditMaxHProf"));
        QVERIFY(ficha && ficha->isEnabled());
        QTest::mouseClick(ficha, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY2(ficha->hasFocus(), Foco());
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      } else {
        const bool asigProf = sitio == QLatin1String("asigProf");
        ClicPestana(d->PageControl, asigProf ? d->TabAsigProf : d->TabAsig);
        g = asigProf ? d->DBGridAsigDeProf : d->DBGridAsig;
        campo = asigProf ? "NGR1" : "NALUM";
        ClicCelda(g, 1, campo);
        QVERIFY2(g->hasFocus(), Foco());
        id = IdDeFila(g, 1);
      }
      QString aviso;
      CierraConEnter(&aviso);
      EscribeTeclas(QStringLiteral("y"));
      PulsaTecla(tab ? Qt::Key_Tab : Qt::Key_Return);
      QVERIFY2(aviso.contains(QStringLiteral("no es un valor entero")), qPrintable(aviso));
      QApplication::processEvents();
      QWidget* foco = QApplication::focusWidget();
      if (g) {
        QVERIFY2(foco && foco->parentWidget() == g->viewport(), Foco());
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), Columna(g, QString::fromLatin1(campo)));
      } else {
        QVERIFY2(foco == ficha, Foco());
      }
      EscribeTeclas(QStringLiteral("3"));
      PulsaTecla(Qt::Key_Return);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    if (sitio == QLatin1String("asigProf")) {
      QVERIFY(id >= 0 && id < NumAsigProfs && AsigProfs[id].id == id);
      QCOMPARE(static_cast<int>(AsigProfs[id].NGR[0]), 3);
    } else if (sitio == QLatin1String("asig")) {
      QVERIFY(Linea(id));
      QCOMPARE(Linea(id)->NALUM, 3);
    } else {
      QVERIFY(id >= 0 && id < NumProfesores && Profesores[id].id == id);
      QCOMPARE(static_cast<int>(Profesores[id].MAXIMO), 3);
    }
  }

  // The weight of a subject name: Down stores it and moves to the next name; on the last
  // name it adds a new one. What is typed next goes into the row moved to.
  void abajoGuardaLaPonderacion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int primero = -1, segundo = -1, ultimo = -1, nombres = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      const int filas = g->model()->rowCount();
      QVERIFY(filas >= 3);
      ClicCelda(g, 0, "POND");
      primero = IdDeFila(g, 0);
      segundo = IdDeFila(g, 1);
      EscribeTeclas(QStringLiteral("2"));
      PulsaTecla(Qt::Key_Down);
      QCOMPARE(g->currentIndex().row(), 1);
      EscribeTeclas(QStringLiteral("4"));
      PulsaTecla(Qt::Key_Return);
      // The last name: Down after the weight adds a row, which gets the next key typed.
      ClicCelda(g, filas - 1, "POND");
      ultimo = IdDeFila(g, filas - 1);
      EscribeTeclas(QStringLiteral("5"));
      PulsaTecla(Qt::Key_Down);
      QCOMPARE(g->model()->rowCount(), filas + 1);
      QCOMPARE(g->currentIndex().row(), filas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
      nombres = filas;
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (int id : {primero, segundo, ultimo})
      QVERIFY(id >= 0 && id < NumNomAsigs && NomAsigs[id].id == id);
    QCOMPARE(static_cast<int>(NomAsigs[primero].POND), 2);
    QCOMPARE(static_cast<int>(NomAsigs[segundo].POND), 4);
    QCOMPARE(static_cast<int>(NomAsigs[ultimo].POND), 5);
    QVERIFY(nombres > 0);
  }
};

ESCENARIO_MAIN(FocoTecladoTest)
#include "FocoTecladoTest.moc"