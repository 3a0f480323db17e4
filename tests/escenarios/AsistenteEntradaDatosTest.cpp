// The data-entry assistant as a new user follows it: "Entrada de datos" from the data menu,
// a subject's name typed on the first step, the ten steps walked with "Siguiente" (each with
// its hint and its one tab of the data window), "Cerrar", and the school saved. The hints
// come from the shipped language file: one changed there shows the new text, and a hint the
// file lacked would fail the run (the program looks every one of them up).
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "shell/forms/TFormAsistenteEntrarDatos.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The tabs of the data window the user can see, by component name.
QStringList PestanasVisibles(QTabWidget* t) {
  QStringList r;
  for (int i = 0; i < t->count(); ++i)
    if (t->isTabVisible(i)) r << t->widget(i)->objectName();
  return r;
}

// The shipped language file of the program folder with one text changed (a translator's
// work); false when the file has no such key.
bool CambiaTexto(const fs::path& carpeta, const QByteArray& clave, const QByteArray& texto) {
  QFile f(QString::fromStdString((carpeta / "Castellano.IDI").string()));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QList<QByteArray> lineas = f.readAll().split('\n');
  f.close();
  bool hecho = false;
  for (QByteArray& l : lineas)
    if (l.startsWith(clave + '=')) {
      l = clave + '=' + texto + '\r';
      hecho = true;
    }
  if (!hecho || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(lineas.join('\n'));
  return true;
}

}  // namespace

class AsistenteEntradaDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void diezPasosConSusTextos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QVERIFY2(CambiaTexto(carpeta.Ruta(), "LTextoAsig", "Una l\xEDnea por asignatura y grupo."),
             "the shipped language file holds the hint of the subject lines");
    const QString nombre = QStringLiteral("Taller de radio");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      p.Orden("MAsistenteEntrarDatos2");
      QPointer<TFormAsistenteEntrarDatos> a = qobject_cast<TFormAsistenteEntrarDatos*>(
          p.Principal().findChild<QWidget*>(QStringLiteral("FormAsistenteEntrarDatos")));
      QVERIFY(a && a->isVisible());
      QWidget* menus = p.Principal().Menus;
      QVERIFY(!menus->isVisible());
      QVERIFY(!p.Principal().SpeedBarInicio->isVisible());

      // Step 1: only the subject names; the user names the first one anew.
      QCOMPARE(PestanasVisibles(d->PageControl).join(QLatin1Char('+')),
               QStringLiteral("TabNomAsg"));
      abrev = Celda(d->DBGridNomAsg, 0, QStringLiteral("ABREV")).trimmed();
      EscribeCelda(d->DBGridNomAsg, 0, QStringLiteral("NOMBRE"), nombre);

      struct Paso {
        const char* pestana;
        QString texto;
      };
      const Paso pasos[] = {
          {"TabNomAsg",
           QStringLiteral("Escriba las abreviaturas y los nombres de todas las asignaturas que "
                          "vaya a usar.")},
          {"TabProfes", QStringLiteral("Complete la ficha de todos los profesores, incluyendo las "
                                       "preferencias.")},
          {"TabGrupos",
           QStringLiteral("Complete la ficha de todos los grupos, incluyendo las preferencias.")},
          {"TabAulas",
           QStringLiteral("Complete la ficha de todas las aulas, incluyendo las preferencias.")},
          {"TabDepart", QString::fromUtf8("Escriba asignaturas de los departamentos. Consulte la "
                                          "ayuda para elegir entre las distintas v\xC3\xAD"
                                          "as posibles")},
          {"TabAsig", QString::fromUtf8("Una l\xC3\xAD"
                                        "nea por asignatura y grupo.")},
          {"TabConex", QStringLiteral("Revise las conexiones.")},
          {"TabProfes",
           QStringLiteral("Revise las horas de todos los profesores, comprobando las sumas.")},
          {"TabGrupos",
           QStringLiteral("Revise las horas de todos los grupos, comprobando las sumas.")},
          {"TabAulas",
           QStringLiteral("Revise las horas de todas las aulas, comprobando las sumas.")},
      };
      QStringList vistos, esperados;
      for (const Paso& paso : pasos) {
        vistos << PestanasVisibles(d->PageControl).join(QLatin1Char('+')) + QLatin1Char(' ') +
                      a->LTexto->text();
        esperados << QString::fromLatin1(paso.pestana) + QLatin1Char(' ') + paso.texto;
        QCOMPARE(d->PageControl->currentWidget()->objectName(), QString::fromLatin1(paso.pestana));
        QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
        QApplication::processEvents();
      }
      QCOMPARE(vistos, esperados);
      // "Siguiente" on the last step stays there.
      QCOMPARE(a->LTexto->text(), pasos[9].texto);

      QTest::mouseClick(a->BCerrar, Qt::LeftButton);
      QVERIFY(Espera([&a] { return a.isNull() || !a->isVisible(); }, 2000));
      QCOMPARE(PestanasVisibles(d->PageControl).size(), 11);
      QVERIFY(menus->isVisible());
      QVERIFY(p.Principal().SpeedBarInicio->isVisible());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool hay = false;
    auto texto = [](const char* campo, std::size_t ancho) {
      return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, ancho))).trimmed();
    };
    for (int i = 0; i < NumNomAsigs; ++i)
      if (texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV) == abrev)
        hay = texto(NomAsigs[i].NOMBRE, sizeof NomAsigs[i].NOMBRE) == nombre;
    QVERIFY(hay);
  }
};

ESCENARIO_MAIN(AsistenteEntradaDatosTest)
#include "AsistenteEntradaDatosTest.moc"
