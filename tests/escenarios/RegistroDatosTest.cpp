// The data window's record and grid texts where their situations arise: ✗ on a teacher
// whose name is being typed asks "¿Desechar los  cambios en el Registro?" (No keeps what
// was typed, Sí drops it); a session pattern with a character its mask refuses says
// "Caracteres inválidos. Campo : Sesiones" and keeps the old pattern. And the errors list
// keeps the height the user gave it when the data are checked again. Each is saved and
// read back.
#include <QLineEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, ancho))).trimmed();
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

class RegistroDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void desecharLosCambiosDelRegistro() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    const QString nuevo = QStringLiteral("Nombre Tecleado");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridProf;
      const int fila = FilaProfesor(g, 2);
      QVERIFY(fila >= 0);
      abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
      ClicCelda(g, fila, "NOMBRE");
      const QString antes = Celda(g, fila, QStringLiteral("NOMBRE"));
      auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"));
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nombre && nav);
      const auto teclea = [&] {
        Activa(nombre);
        QTest::mouseClick(nombre, Qt::LeftButton);
        nombre->selectAll();
        QTest::keyClicks(nombre, nuevo);
      };

      // Sí: what was typed goes, the record shows its stored name.
      teclea();
      QString pregunta;
      Responde(QMessageBox::Yes, &pregunta);
      Pulsa(nav->Boton(BotonNav::Cancelar));
      QCOMPARE(pregunta, QString::fromUtf8("¿Desechar los  cambios en el Registro?"));
      QCOMPARE(nombre->text(), antes);

      // No: the text stays in the field and ✓ stores it.
      teclea();
      pregunta.clear();
      Responde(QMessageBox::No, &pregunta);
      Pulsa(nav->Boton(BotonNav::Cancelar));
      QCOMPARE(pregunta, QString::fromUtf8("¿Desechar los  cambios en el Registro?"));
      QCOMPARE(nombre->text(), nuevo);
      Pulsa(nav->Boton(BotonNav::Confirmar));
      QCOMPARE(Celda(g, fila, QStringLiteral("NOMBRE")).trimmed(), nuevo);

      // Nothing typed: ✗ asks nothing.
      Pulsa(nav->Boton(BotonNav::Cancelar));
      QVERIFY(!QApplication::activeModalWidget());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool hallado = false;
    for (int i = 0; i < NumProfesores; ++i)
      if (Profesores[i].id != Ninguno &&
          Texto(Profesores[i].ABREV, sizeof Profesores[i].ABREV) == abrev) {
        hallado = true;
        QCOMPARE(Texto(Profesores[i].NOMBRE, sizeof Profesores[i].NOMBRE), nuevo);
      }
    QVERIFY(hallado);
  }

  void caracteresInvalidosEnLasSesiones() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString sesiones;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = 1;
      id = IdDeFila(g, fila);
      sesiones = Celda(g, fila, QStringLiteral("SESI")).trimmed();
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      EscribeCelda(g, fila, QStringLiteral("SESI"), QStringLiteral("2x"));
      QCOMPARE(aviso, QString::fromUtf8("Caracteres inválidos. Campo : Sesiones"));
      // The refused cell has its editor back; Escape leaves the old pattern.
      if (QWidget* editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Escape);
      QApplication::processEvents();
      QCOMPARE(Celda(g, fila, QStringLiteral("SESI")).trimmed(), sesiones);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool hallada = false;
    for (int l = 0; l < NumLineasAsig; ++l)
      if (LineasAsig[l].id == id) {
        hallada = true;
        QCOMPARE(Texto(LineasAsig[l].SESI, sizeof LineasAsig[l].SESI), sesiones);
      }
    QVERIFY(hallada);
  }

  // With errors the list opens under the tabs; dragged higher by the user, the next check
  // leaves it as it is.
  void laListaDeErroresConservaSuAltura() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QSplitter* s = d->SplitErrores;
    ClicPestana(d->PageControl, d->TabAsig);
    EscribeCelda(d->DBGridAsig, 1, QStringLiteral("NHORAS"), QStringLiteral("40"));
    ClicPestana(d->PageControl, d->TabProfes);
    QVERIFY2(HayErrores != 0, qPrintable(Errores()));
    QVERIFY(Espera([s] { return s->sizes().value(1) > 0; }, 2000));
    const auto arrastra = [s](int hasta) {
      // The handle dragged by the mouse to `hasta` pixels above the splitter's bottom.
      QSplitterHandle* asa = s->handle(1);
      const QPoint centro = asa->rect().center();
      const QPoint destino =
          asa->mapFromGlobal(s->mapToGlobal(QPoint(centro.x(), s->height() - hasta)));
      QTest::mousePress(asa, Qt::LeftButton, Qt::NoModifier, centro);
      QTest::mouseMove(asa, destino);
      QTest::mouseRelease(asa, Qt::LeftButton, Qt::NoModifier, destino);
      QApplication::processEvents();
    };
    const auto compruebaDeNuevo = [&] {
      ClicPestana(d->PageControl, d->TabAsig);
      ClicPestana(d->PageControl, d->TabProfes);
      QApplication::processEvents();
    };
    arrastra(300);
    const int alta = s->sizes().value(1);
    QVERIFY2(alta > 250, qPrintable(QString::number(alta)));
    compruebaDeNuevo();
    QVERIFY(HayErrores != 0);
    QCOMPARE(s->sizes().value(1), alta);
  }
};

ESCENARIO_MAIN(RegistroDatosTest)
#include "RegistroDatosTest.moc"
