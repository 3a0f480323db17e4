// A paste into a drop-down box with its list open follows the one-line rule of every
// one-line box: "Añadir profesores (desde plantilla)", the department typed ("ma", the list
// open) and two lines pasted make one department, with a blank for the break, in the
// teachers added and in the departments' table; an empty clipboard pasted into the box
// opened with F4 changes nothing. The saved file and tables are read back.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Escenario.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

bool ListaAbierta(QComboBox* c) {
  return c->completer() && c->completer()->popup()->isVisible();
}

// Ctrl+V where the user's key goes: the open list, which has the keyboard, else the box.
void PegaConTeclas(QComboBox* c) {
  QWidget* destino = QApplication::activePopupWidget();
  if (!destino) destino = QApplication::focusWidget();
  QTest::keyClick(destino ? destino : c, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
}

}  // namespace

class PegadoEnDesplegableTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void departamentoPegadoConListaAbierta_data() {
    QTest::addColumn<QString>("pegado");  // null: an empty clipboard
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dos lineas") << QStringLiteral("XQ\nYQ") << QStringLiteral("maXQ YQ");
    QTest::newRow("portapapeles vacio") << QString() << QStringLiteral("ma");
  }
  void departamentoPegadoConListaAbierta() {
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString visto = QStringLiteral("el dialogo no se abre");
    QStringList dichos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Activa(f);
        EscribeEn(f->EdNumProf->findChild<QLineEdit*>(), QStringLiteral("2"));
        EscribeEn(f->EdAbrevEmpieza, QStringLiteral("NP"));
        EscribeEn(f->EdNombreEmpieza, QStringLiteral("Nuevo Prof"));
        QComboBox* c = f->wwDBLookupDepartProf;
        QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
        c->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ma"));
        QApplication::processEvents();
        if (pegado.isNull()) {
          // The list opened on every entry with F4, the box's text selected whole.
          if (ListaAbierta(c)) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
          QApplication::processEvents();
          QApplication::clipboard()->clear();
        } else {
          QApplication::clipboard()->setText(pegado);
        }
        if (!ListaAbierta(c)) {
          visto = QStringLiteral("la lista no se abre");
          return f->reject();
        }
        {
          RespondeSiempre respuestas;
          PegaConTeclas(c);
          dichos = respuestas.Textos();
        }
        visto = c->currentText();
        if (ListaAbierta(c)) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        Pulsa(f->BAnadirBloque);
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QCOMPARE(visto, esperado);
      // Two lines made one: the user is told of the blank.
      QCOMPARE(dichos.size(), pegado.isNull() ? 0 : 1);
      QVERIFY(GuardaYCierra(p));
    }
    const QStringList profes = FilasTabla(carpeta.Ruta() / "Prof.dbf", {"ABREV", "DEPART"});
    int nuevos = 0;
    for (const QString& fila : profes) {
      QVERIFY2(!fila.contains(QLatin1Char('\n')) && !fila.contains(QLatin1Char('\r')),
               qPrintable(fila));
      // The block's teachers, their department the one the box showed.
      nuevos += fila.endsWith(QLatin1String(" DEPART=") + esperado);
    }
    QCOMPARE(nuevos, 2);
    for (const QString& fila : FilasTabla(carpeta.Ruta() / "Depart.dbf", {"DEPART"}))
      QVERIFY2(!fila.contains(QLatin1Char('\n')) && !fila.contains(QLatin1Char('\r')),
               qPrintable(fila));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    for (int i = 0; i < NumProfesores; ++i)
      if (Profesores[i].id == i)
        QVERIFY(!plat::toQString(plat::fieldString(Profesores[i].TEXTO)).contains(QLatin1Char('\n')));
  }
};

ESCENARIO_MAIN(PegadoEnDesplegableTest)
#include "PegadoEnDesplegableTest.moc"
