// Typing in the templates window as the user types: a weight that is no number refused
// and typed again in the same cell, Escape undoing a cell's edit, Down past the last row
// adding a subject; the colour sample and the columns of the level subjects as shown;
// what the window stored comes back from the template's tables.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/modulo.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// A key as the user presses it: through the active window (a message box while one shows)
// to its focused widget.
void Pulsa(Qt::Key tecla, const QString& texto = {}) {
  // A message box gone leaves no window active here: the desktop gives the activation back
  // to the window that is modal now.
  if (!QApplication::activeWindow() && QApplication::activeModalWidget())
    Activa(QApplication::activeModalWidget());
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  QTest::sendKeyEvent(QTest::Click, activa->windowHandle(), tecla, texto, Qt::NoModifier);
  QApplication::processEvents();
}

void Escribe(const QString& texto) {
  for (const QChar c : texto) Pulsa(TeclaDe(c), QString(c));
}

}  // namespace

class PlantillasTecleoEscenarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Letters in the weight are refused; after the message the keys go into the same cell
  // again, not into the template's name.
  void trasUnRechazoLasTeclasSiguenEnLaCelda() {
    QString aviso;
    const QStringList filas = Plantilla([&aviso](TMarcoPlanti* w, RejillaDatos* g) {
      ClicCelda(g, 0, "POND");
      Escribe(QStringLiteral("ab"));
      Responde(QMessageBox::Ok, &aviso);
      Pulsa(Qt::Key_Return);
      Escribe(QStringLiteral("3"));
      Pulsa(Qt::Key_Return);
      QStringList listadas;
      for (int i = 0; i < w->cbPlantillas->count(); ++i) listadas << w->cbPlantillas->itemText(i);
      if (listadas != QStringList{QStringLiteral("general")})
        qWarning("listed: %s", qPrintable(listadas.join(QLatin1Char(','))));
      return listadas == QStringList{QStringLiteral("general")};
    });
    QVERIFY2(aviso.contains(QStringLiteral("no es un valor entero v\u00E1lido")),
             qPrintable(aviso));
    QVERIFY(!fs::exists(carpeta_->Ruta() / "plantillas" / "general3"));
    QCOMPARE(filas, QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8= NOMBRE=Mates POND=3")});
  }

  // A subject the template already has, typed into the row that Down past the last row
  // added: refused with the message, the row kept and its cell given the keys again,
  // where the correction and the next cell are typed.
  void asignaturaRepetidaSeCorrigeEnSuFila() {
    QString aviso;
    const QStringList filas = Plantilla([&aviso](TMarcoPlanti* w, RejillaDatos* g) {
      ClicCelda(g, 0, "POND");
      Escribe(QStringLiteral("4"));
      Pulsa(Qt::Key_Down);
      if (g->model()->rowCount() != 2 || g->currentIndex().row() != 1) return false;
      ClicCelda(g, 1, "ABREV");
      Escribe(QStringLiteral("MAT"));
      Responde(QMessageBox::Ok, &aviso);
      Pulsa(Qt::Key_Tab);
      QWidget* foco = QApplication::focusWidget();
      if (!foco || foco->parentWidget() != g->viewport() || g->currentIndex().row() != 1 ||
          g->currentIndex().column() != Columna(g, QStringLiteral("ABREV")) ||
          g->model()->rowCount() != 2) {
        qWarning("focus on %s, row %d of %d", foco ? foco->metaObject()->className() : "nothing",
                 g->currentIndex().row(), g->model()->rowCount());
        return false;
      }
      Escribe(QStringLiteral("QUI"));
      Pulsa(Qt::Key_Tab);
      Escribe(QStringLiteral("QUIMICA2"));
      Pulsa(Qt::Key_Return);
      return w->cbPlantillas->currentText() == QStringLiteral("general");
    });
    QCOMPARE(aviso, QStringLiteral("Esta asignatura ya existe."));
    QCOMPARE(filas, (QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8= NOMBRE=Mates POND=4"),
                                 QStringLiteral("N=2 ABREV=QUI ABREV8=QUIMICA2 NOMBRE= POND=1")}));
    QVERIFY(!fs::exists(carpeta_->Ruta() / "plantillas" / "QUIMICA2"));
  }

  // Escape in a cell undoes what was typed there, also in a cell whose value was just
  // refused; the window stays.
  void escapeDeshaceLaCelda_data() {
    QTest::addColumn<bool>("trasRechazo");
    QTest::newRow("celda") << false;
    QTest::newRow("tras un rechazo") << true;
  }
  void escapeDeshaceLaCelda() {
    QFETCH(bool, trasRechazo);
    const QStringList filas = Plantilla([trasRechazo](TMarcoPlanti* w, RejillaDatos* g) {
      if (trasRechazo) {
        ClicCelda(g, 0, "POND");
        Escribe(QStringLiteral("x"));
        Responde(QMessageBox::Ok);
        Pulsa(Qt::Key_Return);
        Escribe(QStringLiteral("4"));
      } else {
        ClicCelda(g, 0, "NOMBRE");
        Escribe(QStringLiteral("Otra"));
      }
      Pulsa(Qt::Key_Escape);
      if (!w->isVisible()) return false;
      ClicCelda(g, 0, "ABREV8");
      Escribe(QStringLiteral("Mat"));
      Pulsa(Qt::Key_Return);
      return true;
    });
    QCOMPARE(filas, QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8=Mat NOMBRE=Mates POND=1")});
  }

  // Down on the last row adds a row, where the next subject is typed; Down typed in a cell
  // of the last row stores that cell first.
  void bajarDesdeLaUltimaFilaAnade_data() {
    QTest::addColumn<bool>("editando");
    QTest::newRow("fila") << false;
    QTest::newRow("celda abierta") << true;
  }
  void bajarDesdeLaUltimaFilaAnade() {
    QFETCH(bool, editando);
    const QStringList filas = Plantilla([editando](TMarcoPlanti*, RejillaDatos* g) {
      ClicCelda(g, 0, "ABREV8");
      if (editando) Escribe(QStringLiteral("Mat"));
      Pulsa(Qt::Key_Down);
      if (g->model()->rowCount() != 2 || g->currentIndex().row() != 1) return false;
      Pulsa(Qt::Key_Left);
      Escribe(QStringLiteral("LEN"));
      Pulsa(Qt::Key_Return);
      return true;
    });
    const QString abrev8 = editando ? QStringLiteral("Mat") : QString();
    QCOMPARE(filas,
             (QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8=%1 NOMBRE=Mates POND=1").arg(abrev8),
                          QStringLiteral("N=2 ABREV=LEN ABREV8= NOMBRE= POND=1")}));
  }

  // The colour sample shows the subject's own colours: its background colour in its
  // pattern over white, and solid. The level subjects show the looked-up name third, also
  // when the tab shows again after another template was chosen.
  void muestraYColumnasDeCursos() {
    QRgb fondo = 0;
    int deFondo = 0, oscuros = 0;
    QStringList titulos, tituloTrasVolver;
    const QStringList filas = Plantilla([&](TMarcoPlanti* w, RejillaDatos* g) {
      ClicCelda(g, 0, "ABREV");
      const int color = DataMod->TablaNomAsgPl.field("COLORFONDO").asInt();
      fondo = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
      // The hatching's pixels, away from the word in the middle.
      const QImage muestra = w->ShapeMuestra->grab().toImage();
      for (int y = 0; y < muestra.height(); ++y)
        for (int x = 0; x < muestra.width() / 5; ++x) {
          const QRgb p = muestra.pixel(x, y) & 0xFFFFFF;
          if (p == (fondo & 0xFFFFFF)) ++deFondo;
          if (qGray(p) < 40 && qGray(fondo) >= 40) ++oscuros;
        }
      auto leeTitulos = [w] {
        QStringList r;
        QHeaderView* h = w->DBGridAsigCurPl->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
          r << w->DBGridAsigCurPl->model()
                   ->headerData(h->logicalIndex(v), Qt::Horizontal)
                   .toString()
                   .replace(QLatin1Char('\n'), QLatin1Char('~'));
        return r;
      };
      ClicPestana(w->PageControl1, w->TabCursos);
      titulos = leeTitulos();
      // Another template and back: the tables open anew.
      AlAbrirse<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("Otra"));
        d->accept();
      });
      Activa(w->BCrearPlantilla);
      QTest::mouseClick(w->BCrearPlantilla, Qt::LeftButton);
      QApplication::processEvents();
      if (w->cbPlantillas->currentText() != QStringLiteral("Otra")) return false;
      EscribeEn(w->cbPlantillas->lineEdit(), QStringLiteral("general"));
      if (w->cbPlantillas->currentText() != QStringLiteral("general")) return false;
      ClicPestana(w->PageControl1, w->TabCursos);
      tituloTrasVolver = leeTitulos();
      return true;
    });
    QVERIFY(fondo != 0);
    QVERIFY2(deFondo > 20, qPrintable(QString::number(deFondo)));
    QCOMPARE(oscuros, 0);
    const QStringList esperados{QStringLiteral("N\u00BA"),     QStringLiteral("Asig."),
                                QStringLiteral("Nombre"),      QStringLiteral("Com~Opt"),
                                QStringLiteral("N\u00BA~Hor"), QStringLiteral("Sesiones")};
    QCOMPARE(titulos, esperados);
    QCOMPARE(tituloTrasVolver, esperados);
    QCOMPARE(filas, QStringList{QStringLiteral("N=1 ABREV=MAT ABREV8= NOMBRE=Mates POND=1")});
  }

 private:
  // The program started, "Configurar plantillas" opened on "general", a subject "MAT"
  // named "Mates" entered, then the step (false: it could not be done), "Salir", the
  // program closed; the rows of the template's subject names as stored.
  QStringList Plantilla(const std::function<bool(TMarcoPlanti*, RejillaDatos*)>& paso) {
    carpeta_.reset();  // the folder before goes first: each is the current one while it lives
    carpeta_ = std::make_unique<Carpeta>();
    bool hecho = false;
    {
      Programa p;
      AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
        RejillaDatos* g = w->DBGridNomAsgPl;
        if (w->cbPlantillas->currentText() != QStringLiteral("general")) return w->reject();
        Activa(g);
        g->setFocus();
        // The first subject, from the grid's pop-up menu.
        w->MInsertar->trigger();
        QApplication::processEvents();
        EscribeCelda(g, 0, "ABREV", QStringLiteral("MAT"));
        EscribeCelda(g, 0, "NOMBRE", QStringLiteral("Mates"));
        hecho = paso(w, g);
        if (w->isVisible()) QTest::mouseClick(w->BSalir, Qt::LeftButton);
      });
      p.Orden("MConfigurarplantillas0");
      [&] { QVERIFY(p.Cierra()); }();
    }
    if (!hecho) return {QStringLiteral("(the step could not be done)")};
    return FilasTabla(carpeta_->Ruta() / "plantillas" / "general" / "NomAsgpl.dbf",
                      {"N", "ABREV", "ABREV8", "NOMBRE", "POND"});
  }

  std::unique_ptr<Carpeta> carpeta_;
};

ESCENARIO_MAIN(PlantillasTecleoEscenarioTest)
#include "PlantillasTecleoTest.moc"
