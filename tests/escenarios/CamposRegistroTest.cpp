// The record boxes of the teachers', groups' and rooms' tabs take only what the file can
// hold as it is typed: a name typed longer than its field keeps its first characters in
// the box (none is lost behind a message) and the file holds what the box shows. A new
// record's abbreviation, which holds its number, is selected when the user enters it, so
// that what is typed replaces the number.
#include <QLineEdit>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

enum class Donde { Profes, Grupos, Aulas };

QWidget* Tab(TMarcoDatos* d, Donde donde) {
  return donde == Donde::Profes   ? d->TabProfes
         : donde == Donde::Grupos ? d->TabGrupos
                                  : d->TabAulas;
}

RejillaDatos* Registro(TMarcoDatos* d, Donde donde) {
  return donde == Donde::Profes   ? d->DBGridProf
         : donde == Donde::Grupos ? d->DBGridGrup
                                  : d->DBGridAula;
}

const TEntidad* Tabla(Donde donde) {
  return donde == Donde::Profes ? Profesores : donde == Donde::Grupos ? Grupos : Aulas;
}

// The record of the open (or just read) school with this abbreviation; null when none.
const TEntidad* Entidad(Donde donde, const QString& abrev) {
  const TEntidad* t = Tabla(donde);
  for (int i = 0; i < NumEntidades(t); ++i)
    if (t[i].id != Ninguno && QString::fromLatin1(plat::fieldString(t[i].ABREV)) == abrev)
      return &t[i];
  return nullptr;
}

int Cuenta(Donde donde) {
  const TEntidad* t = Tabla(donde);
  int n = 0;
  for (int i = 0; i < NumEntidades(t); ++i)
    if (t[i].id != Ninguno) ++n;
  return n;
}

// The model's text of a record field, as the file holds it.
QString Campo(const TEntidad& e, const QString& campo) {
  if (campo == QStringLiteral("NOMBRE")) return QString::fromLatin1(plat::fieldString(e.NOMBRE));
  if (campo == QStringLiteral("NIVEL")) return QString::fromLatin1(plat::fieldString(e.G.NIVEL));
  return QString::fromLatin1(plat::fieldString(e.TEXTO));  // DESCRIP, EDIFICIO
}

// A click into the box at the end of its text, as the user enters it with the mouse.
void ClicEn(QLineEdit* caja) {
  Activa(caja);
  QTest::mouseClick(caja, Qt::LeftButton, Qt::NoModifier,
                    QPoint(caja->width() - 4, caja->height() / 2));
  QApplication::processEvents();
}

}  // namespace

class CamposRegistroTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void textoLargoCabeEnSuCampo_data() {
    QTest::addColumn<int>("donde");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("ancho");
    QTest::newRow("Profes, Nombre")
        << static_cast<int>(Donde::Profes) << QStringLiteral("wwDBEditNomProf")
        << QStringLiteral("NOMBRE") << 40;
    QTest::newRow("Grupos, Descripcion")
        << static_cast<int>(Donde::Grupos) << QStringLiteral("wwDBEditDescripGrup")
        << QStringLiteral("DESCRIP") << 40;
    QTest::newRow("Grupos, Nivel")
        << static_cast<int>(Donde::Grupos) << QStringLiteral("wwDBEditNivelGrup")
        << QStringLiteral("NIVEL") << 5;
    QTest::newRow("Aulas, Nombre")
        << static_cast<int>(Donde::Aulas) << QStringLiteral("wwDBEditNomAula")
        << QStringLiteral("NOMBRE") << 40;
  }

  void textoLargoCabeEnSuCampo() {
    QFETCH(int, donde);
    QFETCH(QString, caja);
    QFETCH(QString, campo);
    QFETCH(int, ancho);
    const Donde d = static_cast<Donde>(donde);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    // 56 characters typed.
    const QString tecleado =
        QStringLiteral("Nombres tan largo que no cabe en su campo de ningun modo");
    QCOMPARE(tecleado.size(), 56);
    QString abrev;
    const int rechazosAntes = ValoresRechazados();
    {
      Programa p;
      TMarcoDatos* datos = p.Abre(archivo);
      QVERIFY(datos);
      ClicPestana(datos->PageControl, Tab(datos, d));
      RejillaDatos* g = Registro(datos, d);
      ClicCelda(g, 1, "ABREV");
      abrev = Celda(g, 1, QStringLiteral("ABREV")).trimmed();
      auto* e = datos->findChild<QLineEdit*>(caja);
      QVERIFY(e && e->isEnabled());
      ClicEn(e);
      QVERIFY(e->hasFocus());
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(tecleado);
      // The box holds what the field can: the first characters typed.
      QCOMPARE(e->text(), tecleado.left(ancho));
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(e->text(), tecleado.left(ancho));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(ValoresRechazados(), rechazosAntes);
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* e = Entidad(d, abrev);
    QVERIFY(e);
    QCOMPARE(Campo(*e, campo), tecleado.left(ancho).trimmed());
  }

  // "+" and a click into Abrev: what is typed replaces the new record's number, and the box
  // takes no more than the field's four characters.
  void abrevNuevaSeReemplaza_data() {
    QTest::addColumn<int>("donde");
    QTest::newRow("Profes") << static_cast<int>(Donde::Profes);
    QTest::newRow("Grupos") << static_cast<int>(Donde::Grupos);
    QTest::newRow("Aulas") << static_cast<int>(Donde::Aulas);
  }

  void abrevNuevaSeReemplaza() {
    QFETCH(int, donde);
    const Donde d = static_cast<Donde>(donde);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const char* nombreAbrev = d == Donde::Profes   ? "wwDBEditAbrevProf"
                              : d == Donde::Grupos ? "wwDBEditAbrevGrup"
                                                   : "wwDBEditAbrevAula";
    const char* navegador = d == Donde::Profes   ? "wwDBNavigator1"
                            : d == Donde::Grupos ? "wwDBNavigator2"
                                                 : "wwDBNavigator3";
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* datos = p.Abre(archivo);
      QVERIFY(datos);
      antes = Cuenta(d);
      ClicPestana(datos->PageControl, Tab(datos, d));
      auto* nav = datos->findChild<NavegadorDatos*>(QString::fromLatin1(navegador));
      QVERIFY(nav);
      Activa(nav);
      QTest::mouseClick(nav->Boton(BotonNav::Insertar), Qt::LeftButton);
      QApplication::processEvents();
      auto* abrev = datos->findChild<QLineEdit*>(QString::fromLatin1(nombreAbrev));
      QVERIFY(abrev && abrev->isEnabled());
      const QString numero = abrev->text();
      QVERIFY2(!numero.isEmpty() && numero.toInt() > 0, qPrintable(numero));
      ClicEn(abrev);
      QCOMPARE(abrev->selectedText(), numero);
      EscribeTeclas(QStringLiteral("CA01X"));
      QCOMPARE(abrev->text(), QStringLiteral("CA01"));
      PulsaTecla(Qt::Key_Tab);
      QCOMPARE(abrev->text(), QStringLiteral("CA01"));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(Entidad(d, QStringLiteral("CA01")));
    QCOMPARE(Cuenta(d), antes + 1);
  }
};

ESCENARIO_MAIN(CamposRegistroTest)
#include "CamposRegistroTest.moc"
