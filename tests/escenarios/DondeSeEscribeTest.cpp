// Where the user types next, as the user works: after "+" on the teachers', groups' and
// rooms' tabs the abbreviation, its text selected, takes what is typed; "Añadir este
// bloque" leaves the rows it added in sight and current; a double click on an unknown room
// of a line leads to that room's column (Aula2, not Aula1); a minimum of hours a day above
// the maximum is refused and the focus stays in its box for the mend. Each saves and reads
// the saved file back.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "support/Escritorio.h"

using namespace escenario;

namespace {

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// The teacher, group or room of this code in the open (or just read) school, null when
// none.
const TEntidad* Con(const TEntidad* tabla, int num, const QString& abrev) {
  for (int i = 0; i < num; ++i)
    if (tabla[i].id == i && QString::fromLatin1(plat::fieldString(tabla[i].ABREV)) == abrev)
      return &tabla[i];
  return nullptr;
}

// Whether the cell of this row and column lies in the grid's visible part.
bool ALaVista(QTableView* g, int fila, int columna) {
  const QRect r = g->visualRect(g->model()->index(fila, columna));
  return r.isValid() && g->viewport()->rect().contains(r.center());
}

}  // namespace

class DondeSeEscribeTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // "+" on each tab: the code typed at once goes into the new record's abbreviation.
  void masLlevaALaAbreviatura_data() {
    QTest::addColumn<QString>("sufijo");
    QTest::newRow("Profes.") << QStringLiteral("Prof");
    QTest::newRow("Grupos") << QStringLiteral("Grup");
    QTest::newRow("Aulas") << QStringLiteral("Aula");
  }

  void masLlevaALaAbreviatura() {
    QFETCH(QString, sufijo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString codigo = QStringLiteral("Q9");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const bool prof = sufijo == QLatin1String("Prof"), grup = sufijo == QLatin1String("Grup");
      ClicPestana(d->PageControl, prof ? d->TabProfes : grup ? d->TabGrupos : d->TabAulas);
      auto* nav = d->findChild<NavegadorDatos*>(prof   ? QStringLiteral("wwDBNavigator1")
                                                : grup ? QStringLiteral("wwDBNavigator2")
                                                       : QStringLiteral("wwDBNavigator3"));
      QVERIFY(nav);
      Pulsa(nav->Boton(BotonNav::Insertar));
      auto* abrev = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrev") + sufijo);
      QVERIFY(abrev);
      QWidget* foco = QApplication::focusWidget();
      QVERIFY2(foco == abrev, qPrintable(foco ? foco->objectName() : QStringLiteral("none")));
      QVERIFY(!abrev->text().isEmpty());
      QCOMPARE(abrev->selectedText(), abrev->text());
      // The user types the code over what the box shows, and Enter.
      EscribeTeclas(codigo);
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(abrev->text().trimmed(), codigo);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const bool prof = sufijo == QLatin1String("Prof"), grup = sufijo == QLatin1String("Grup");
    QVERIFY(prof   ? Con(Profesores, NumProfesores, codigo) != nullptr
            : grup ? Con(Grupos, NumGrupos, codigo) != nullptr
                   : Con(Aulas, NumAulas, codigo) != nullptr);
  }

  // A block added below the rows in sight: its rows come into sight, the first current
  // and the navigator on it; ▶| then reaches the grid's last row, in sight too. OK keeps
  // the block once.
  void bloqueAnadidoALaVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int antes = 0;
    QStringList pasos;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int i = 0; i < NumProfesores; ++i) antes += Profesores[i].id == i;
      ClicPestana(d->PageControl, d->TabProfes);
      bool hecho = false;
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        RejillaDatos* g = f->DBGridProfes;
        // A few rows in sight: the school's teachers fill more than the grid shows.
        // The size is given once the desktop has placed the window: a window manager
        // places and sizes a new window before it gives it the focus, and an answer to
        // that placement arriving after our own size (late, on a loaded machine) would
        // lay the grid out again after the block was put in sight. Qt applies the size
        // at once; the desktop then confirms it.
        Activa(f);
        f->resize(f->width(), 360);
        // Qt takes the size at once; the block is added once the desktop has answered with
        // it (the window as the desktop holds it is that high), so that no answer to an
        // earlier placement, coming late, lays the grid out again after the block is in
        // sight.
        const bool alto = Espera(
            [f] { return f->windowHandle()->geometry().height() == 360 && f->height() == 360; },
            10000);
        if (!alto) pasos << QStringLiteral("alto %1").arg(f->height());
        const int filas = g->model()->rowCount();
        f->EdNumProf->setValue(3);
        Pulsa(f->BAnadirBloque);
        const int c = Columna(g, QStringLiteral("ABREV"));
        pasos << QString::number(g->model()->rowCount() - filas);
        const int actual = g->currentIndex().row();
        pasos << Celda(g, actual, QStringLiteral("ABREV")).trimmed();
        for (const QString& a : {QStringLiteral("Pr01"), QStringLiteral("Pr02"),
                                 QStringLiteral("Pr03")}) {
          const int fila = Fila(g, QStringLiteral("ABREV"), a);
          pasos << a + (fila >= 0 && ALaVista(g, fila, c) ? QStringLiteral(" visto")
                                                          : QStringLiteral(" oculto"));
        }
        Pulsa(f->wwDBNavigator1->Boton(BotonNav::Ultimo));
        const int ultima = g->currentIndex().row();
        pasos << QString::number(ultima == g->model()->rowCount() - 1 && ALaVista(g, ultima, c));
        hecho = true;
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QVERIFY(hecho);
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(pasos, (QStringList{"3", "Pr01", "Pr01 visto", "Pr02 visto", "Pr03 visto", "1"}));
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int despues = 0;
    for (int i = 0; i < NumProfesores; ++i) despues += Profesores[i].id == i;
    QCOMPARE(despues, antes + 3);
    QVERIFY(Con(Profesores, NumProfesores, QStringLiteral("Pr03")));
  }

  // A school whose line names an unknown room as its second room (as a file from elsewhere
  // may: a typed one is refused): the error's double click leads to Aula2; one named as its
  // first room leads to Aula1.
  void errorDeAulaLlevaASuColumna_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("Aula2") << QStringLiteral("AULA1");
    QTest::newRow("Aula1") << QStringLiteral("AULA0");
  }

  void errorDeAulaLlevaASuColumna() {
    QFETCH(QString, campo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, grup;
    {
      // The fifth line's room given as "ZQ" in the file.
      Modelo m(archivo);
      QVERIFY(m.Leido());
      TLineaAsig* l = nullptr;
      for (int i = 0, usadas = 0; i < NumLineasAsig && !l; ++i)
        if (LineasAsig[i].id == i && ++usadas == 5) l = &LineasAsig[i];
      QVERIFY(l);
      asig = QString::fromLatin1(plat::fieldString(l->ASIG));
      grup = QString::fromLatin1(plat::fieldString(l->GRUP));
      plat::setField(l->AULA[campo.back().digitValue()], "ZQ");
      PonAntesDeEscribirDatos({});
      QCOMPARE(EscribeDatos(plat::pathTo1252(archivo).c_str()), 1);
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      int fila = -1;
      for (int f = 0; f < g->model()->rowCount() && fila < 0; ++f)
        if (Celda(g, f, "ASIG").trimmed() == asig && Celda(g, f, "GRUP").trimmed() == grup &&
            Celda(g, f, campo).trimmed() == QLatin1String("ZQ"))
          fila = f;
      QVERIFY(fila >= 0);
      // Leaving the tab checks the lines.
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 1);
      QVERIFY2(DobleClicError(d, QStringLiteral("Aula desconocida")), qPrintable(Errores()));
      QCOMPARE(d->PageControl->currentWidget(), d->TabAsig);
      QVERIFY(g->hasFocus());
      QCOMPARE(g->currentIndex().row(), fila);
      QCOMPARE(g->currentIndex().column(), Columna(g, campo));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    bool hallada = false;
    for (int i = 0; i < NumLineasAsig && !hallada; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
        const int k = campo.back().digitValue();
        hallada = QString::fromLatin1(plat::fieldString(l->ASIG)) == asig &&
                  QString::fromLatin1(plat::fieldString(l->GRUP)) == grup &&
                  QString::fromLatin1(plat::fieldString(l->AULA[k])) == QLatin1String("ZQ");
      }
    QVERIFY(hallada);
  }

  // A record box being typed into while the user goes to another window (another program,
  // or the desktop handing the keyboard on for a moment) and comes back to the program's
  // window, not to the box: the keys typed then go into the box, and are saved.
  void cajaConservaElFocoAlVolver_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Max. h/dia") << QStringLiteral("wwDBEditMaxHProf") << QStringLiteral("4");
    QTest::newRow("Nombre") << QStringLiteral("wwDBEditNomProf") << QStringLiteral("Perez Q");
  }

  void cajaConservaElFocoAlVolver() {
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      const int fila = FilaProfesor(d->DBGridProf, 0);
      QVERIFY(fila >= 0);
      ClicCelda(d->DBGridProf, fila, "NOMBRE");
      abrev = Celda(d->DBGridProf, fila, "ABREV").trimmed();
      auto* e = d->findChild<QLineEdit*>(caja);
      QVERIFY(e);
      Activa(e);
      QTest::mouseClick(e, Qt::LeftButton);
      QVERIFY(e->hasFocus());
      {
        // Away: another program on a desktop, another window here.
        testing_support::OtroPrograma otro;
        QWidget otra;
        if (testing_support::EnEscritorio()) {
          QVERIFY(otro.Abre());
        } else {
          otra.show();
          Activa(&otra);
        }
        QVERIFY(Espera([e] { return !e->isActiveWindow(); }, 10000));
      }
      // Back to the program's window as the desktop gives it back.
      Activa(d);
      QVERIFY(testing_support::TieneElFoco(e, 10000));
      QWidget* foco = QApplication::focusWidget();
      QVERIFY2(foco == e,
               qPrintable(foco ? QStringLiteral("%1 %2").arg(
                                     QString::fromLatin1(foco->metaObject()->className()),
                                     foco->objectName())
                               : QStringLiteral("none")));
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(texto);
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(e->text().trimmed(), texto);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TEntidad* t = Con(Profesores, NumProfesores, abrev);
    QVERIFY(t);
    if (caja == QLatin1String("wwDBEditMaxHProf"))
      QCOMPARE(t->MAXIMO, texto.toInt());
    else
      QCOMPARE(QString::fromLatin1(plat::fieldString(t->NOMBRE)).trimmed(), texto);
  }

  // Mín h/día above Máx h/día: the refusal, and the focus back in the box, where the
  // mend is typed; the mend is what is saved.
  void minimoRechazadoSeQuedaEnSuCaja_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("Intro") << static_cast<int>(Qt::Key_Return);
    QTest::newRow("Tab") << static_cast<int>(Qt::Key_Tab);
  }

  void minimoRechazadoSeQuedaEnSuCaja() {
    QFETCH(int, tecla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev, mensaje;
    int maximo = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      auto* ab = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
      auto* maxima = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditMaxHProf"));
      auto* minima = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditMinHProf"));
      QVERIFY(ab && maxima && minima);
      // A real teacher (not the "*" row).
      RejillaDatos* g = d->DBGridProf;
      int fila = 0;
      while (fila < g->model()->rowCount() && Celda(g, fila, "ABREV").trimmed() == "*") ++fila;
      QVERIFY(fila < g->model()->rowCount());
      ClicCelda(g, fila, "NOMBRE");
      abrev = ab->text().trimmed();
      QCOMPARE(abrev, Celda(g, fila, "ABREV").trimmed());
      // The maximum typed first.
      maximo = 5;
      Activa(maxima);
      QTest::mouseClick(maxima, Qt::LeftButton);
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QString::number(maximo));
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(maxima->text().trimmed().toInt(), maximo);
      Activa(minima);
      QTest::mouseClick(minima, Qt::LeftButton);
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      Responde(QMessageBox::Ok, &mensaje);
      EscribeTeclas(QString::number(maximo + 1));
      PulsaTecla(tecla);
      QVERIFY2(mensaje.contains(QString::fromUtf8("m\xC3\xADnimo")), qPrintable(mensaje));
      // The message box has gone: the desktop hands the keyboard back to the main window
      // in its own time (until then the box that went may still count as the active
      // window), and the focus is read once it has.
      QVERIFY(testing_support::TieneElFoco(minima, 10000));
      QWidget* foco = QApplication::focusWidget();
      QVERIFY2(foco == minima,
               qPrintable(foco ? QStringLiteral("%1 %2").arg(
                                     QString::fromLatin1(foco->metaObject()->className()),
                                     foco->objectName())
                               : QStringLiteral("none")));
      // The mend, typed where the focus stayed.
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QString::number(maximo - 1));
      PulsaTecla(Qt::Key_Return);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TEntidad* t = Con(Profesores, NumProfesores, abrev);
    QVERIFY(t);
    QCOMPARE(t->MINHDIA, maximo - 1);
  }
};

ESCENARIO_MAIN(DondeSeEscribeTest)
#include "DondeSeEscribeTest.moc"
