// Texts the windows set in code reach a translation: with the program folder's language
// file changed as a translator changes it, the search dialog's accept button, the cross
// table's button hints and the level/course column of "Añadir grupo" show the file's
// texts. A tool button's long hint shows in the status bar while the pointer is over it;
// the print button's hint is "Imprimir" in both its parts.
#include <QCheckBox>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// Each "key=text" line of the shipped file given a translator's text; false when the file
// lacks one of them.
bool Traduce(const std::filesystem::path& idioma,
             const std::vector<std::pair<QByteArray, QByteArray>>& cambios) {
  QFile f(QString::fromStdString(idioma.string()));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray texto = f.readAll();
  f.close();
  for (const auto& [de, a] : cambios) {
    const QByteArray linea = "\r\n" + de + "\r\n";
    if (!texto.contains(linea)) return false;
    texto.replace(linea, "\r\n" + de.left(de.indexOf('=') + 1) + a + "\r\n");
  }
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(texto) == texto.size();
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

class TextosTraducidosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void losTextosDeCodigoSeTraducen() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QVERIFY(Traduce(carpeta.Ruta() / "Castellano.IDI",
                    {{"SwwAceptar=&Aceptar", "&Vale"},
                     {"SPistaOtraAsig=Editar otra asignatura de la misma celda.", "Otra"},
                     {"SPistaNuevaAsig=Editar nueva asignatura en la misma celda.", "Nueva"},
                     {"SNivelCurso=Nivel/Curso", "Curso y nivel"}}));
    int grupos = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      grupos = NumGrupos;

      ClicPestana(d->PageControl, d->TabProfes);
      QString aceptar;
      AlAbrirse<DialogoBusqueda>([&aceptar](DialogoBusqueda* b) {
        aceptar = b->BAceptar->text();
        b->reject();
      });
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      Pulsa(nav->Boton(BotonNav::Buscar));
      QCOMPARE(aceptar, QStringLiteral("&Vale"));

      ClicPestana(d->PageControl, d->TabGrupos);
      QString columna;
      AlAbrirse<TFormAnadirGrupo>([&columna](TFormAnadirGrupo* w) {
        columna = w->wwDBLookupComboNivCur->model()->headerData(0, Qt::Horizontal).toString();
        Pulsa(w->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      QCOMPARE(columna, QStringLiteral("Curso y nivel"));

      // The cross table's tab, as the general parameters show it.
      if (!UsarVistaPrGrAs) {
        AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
          f->CBPrGrAs->setChecked(true);
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        });
        p.Orden("MParametrosGenerales");
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      }
      d = p.Datos();
      QVERIFY(d && UsarVistaPrGrAs);
      ClicPestana(d->PageControl, d->TabPGA);
      QCOMPARE(d->PestanaPGA->BOtraAsig->toolTip(), QStringLiteral("Otra"));
      QCOMPARE(d->PestanaPGA->BNuevaAsig->toolTip(), QStringLiteral("Nueva"));

      // The pointer over a tool button: its tip is the short hint, the status bar shows the
      // long one; the print button's are both "Imprimir".
      auto* estado = p.Principal().findChild<QLabel*>(QStringLiteral("StatusPanel0"));
      QVERIFY(estado);
      const struct {
        const char* boton;
        QString corta, larga;
      } pistas[] = {{"SpeedButton9", QStringLiteral("Imprimir"), QStringLiteral("Imprimir")},
                    {"SpeedButton3", QStringLiteral("Salvar datos"),
                     QStringLiteral("Salva datos actuales.")}};
      for (const auto& c : pistas) {
        auto* b = p.Principal().findChild<QToolButton*>(QString::fromLatin1(c.boton));
        QVERIFY2(b && b->isVisible(), c.boton);
        QCOMPARE(b->toolTip(), c.corta);
        estado->clear();
        // The pointer entering the button (the offscreen platform moves no pointer).
        const QPointF centro = b->rect().center();
        QEnterEvent entra(centro, centro, b->mapToGlobal(centro));
        QApplication::sendEvent(b, &entra);
        QApplication::processEvents();
        QCOMPARE(estado->text(), c.larga);
        QEvent sale(QEvent::Leave);
        QApplication::sendEvent(b, &sale);
      }

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NumGrupos, grupos);
  }
};

ESCENARIO_MAIN(TextosTraducidosTest)
#include "TextosTraducidosTest.moc"
