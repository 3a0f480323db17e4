// The subject-lines tab as the user filters it: its column titles from the shipped
// language file, the lines of one group and teacher picked in the quick-filter boxes,
// renumbered by a title click, a subject looked up in a line's list and the file saved.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>

#include "Escenario.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

// The fields the filter dialog lists, as it shows them.
QStringList Visibles(const TFiltroDialogo* f) {
  QStringList r;
  for (int i = 0; i < f->RejillaCampos->rowCount(); ++i)
    if (!f->RejillaCampos->isRowHidden(i)) r << f->RejillaCampos->item(i, 0)->text();
  return r;
}

// A column's title as the grid shows it.
QString Titulo(RejillaDatos* g, const char* campo) {
  return g->model()->headerData(Columna(g, QString::fromLatin1(campo)), Qt::Horizontal).toString();
}

}  // namespace

class FiltrosDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void lineasDeUnGrupoYProfesorRenumeradasYConOtraAsignatura() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grupo, profesor, nueva;
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const auto titulo = [g](const char* campo) { return Titulo(g, campo); };
      QCOMPARE(titulo("N"), QString::fromUtf8("N\xC2\xBA"));
      QCOMPARE(titulo("SESICON"), QString::fromUtf8("Sesiones\nConexi\xC3\xB3n"));
      QCOMPARE(titulo("NHORAS"), QString::fromUtf8("N\xC2\xBA\nHor"));

      // A line with a teacher of its own: its group and teacher.
      for (int f = 0; f < g->model()->rowCount() && profesor.isEmpty(); ++f) {
        const QString pr = Celda(g, f, "PROF").trimmed();
        if (!pr.isEmpty() && pr != QLatin1String("*")) {
          profesor = pr;
          grupo = Celda(g, f, "GRUP").trimmed();
        }
      }
      QVERIFY(!profesor.isEmpty());
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno &&
                                                QString::fromLatin1(x->GRUP) == grupo &&
                                                QString::fromLatin1(x->PROF) == profesor)
          ++antes;
      QVERIFY(antes > 0);

      EscribeEn(d->CBGrupFiltro->lineEdit(), grupo);
      EscribeEn(d->CBProfFiltro->lineEdit(), profesor);
      QCOMPARE(g->model()->rowCount(), antes);
      // The lines shown keep their own numbers, in order.
      for (int f = 0; f < g->model()->rowCount(); ++f) {
        QCOMPARE(Celda(g, f, "GRUP").trimmed(), grupo);
        QCOMPARE(Celda(g, f, "PROF").trimmed(), profesor);
        if (f > 0) QVERIFY(Celda(g, f - 1, "N").toInt() < Celda(g, f, "N").toInt());
      }

      // A title click sorts the lines by subject and numbers the whole table: the shown
      // lines in that order, with numbers no hidden line has.
      QHeaderView* cabecera = g->horizontalHeader();
      const int asig = Columna(g, QStringLiteral("ASIG"));
      QTest::mouseClick(
          cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
          QPoint(cabecera->sectionViewportPosition(asig) + 5, cabecera->height() / 2));
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), antes);
      for (int f = 0; f < g->model()->rowCount(); ++f) {
        if (f == 0) continue;
        QVERIFY(Celda(g, f - 1, "N").toInt() < Celda(g, f, "N").toInt());
        QVERIFY(Celda(g, f - 1, "ASIG") <= Celda(g, f, "ASIG"));
      }
      {
        plat::Cursor todas;
        todas.setTablePath(DataMod->TablaAsig.filePath());
        QVERIFY(todas.open());
        QSet<int> numeros;
        for (int q = 0; q < todas.recordCount(); ++q)
          numeros.insert(todas.row(q).field("N").asInt());
        QCOMPARE(int(numeros.size()), todas.recordCount());
      }

      // The subject lookup of the first line lists the names; another one is chosen.
      const QString actual = Celda(g, 0, "ASIG").trimmed();
      for (int i = 0; i < NumNomAsigs && nueva.isEmpty(); ++i)
        if (NomAsigs[i].id != Ninguno &&
            QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV)) != actual)
          nueva = QString::fromLatin1(plat::fieldString(NomAsigs[i].ABREV));
      Activa(g);
      const QModelIndex celda = g->model()->index(0, asig);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(celda).center());
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->completer());
      QCOMPARE(editor->toolTip(), QStringLiteral("Lista de nombres de asignaturas"));
      QStringList lista;
      for (int r = 0; r < editor->completer()->model()->rowCount(); ++r)
        lista << editor->completer()->model()->index(r, 0).data().toString();
      QVERIFY(lista.contains(nueva));
      QVERIFY(lista.contains(actual));
      QTest::keyClick(editor, Qt::Key_Escape);
      QApplication::processEvents();
      EscribeCelda(g, 0, QStringLiteral("ASIG"), nueva);
      QCOMPARE(Celda(g, 0, "ASIG").trimmed(), nueva);

      // A quote in a box is just a character: the text names no subject, and the user is
      // told so; the grid keeps its lines and the box what it had.
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      EscribeEn(d->CBAsigFiltro->lineEdit(), QStringLiteral("M'T"));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(aviso, QStringLiteral("'M'T': Asignatura desconocida."));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QCOMPARE(d->CBAsigFiltro->currentText(), QString());
      QCOMPARE(g->model()->rowCount(), antes);
      QLineEdit* caja = d->CBAsigFiltro->lineEdit();
      QTest::mouseClick(caja, Qt::LeftButton);
      caja->selectAll();
      QTest::keyClick(caja, Qt::Key_Backspace);
      // The bar filters once the text is ended.
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), antes);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int conNueva = 0, total = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno &&
                                              QString::fromLatin1(x->GRUP) == grupo &&
                                              QString::fromLatin1(x->PROF) == profesor) {
        ++total;
        if (QString::fromLatin1(x->ASIG) == nueva) ++conNueva;
      }
    QCOMPARE(total, antes);
    QVERIFY(conNueva >= 1);
  }

  // The generation commands on built sessions, as the user finds them on entering the data
  // window's pages: on with the sessions of the file, off while the data hold an error and
  // on again once it is mended. "Todas las sesiones" is always there.
  void ordenesDeGeneracionAlEntrarEnLasPaginas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString sesiones;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The example school comes with its sessions.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      EntraEn(a);
      QVERIFY(SolucionEnMemoria);
      QCOMPARE(OrdenesSesiones(p), 1);

      // A line whose sessions do not add up to its hours: leaving the tab lists the error;
      // coming back into the pages from the errors list finds the commands off, sessions or
      // not.
      sesiones = Celda(a, 0, "SESI").trimmed();
      EscribeCelda(a, 0, "SESI", QStringLiteral("111111111"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 1);
      QVERIFY(SolucionEnMemoria);
      QVERIFY(d->gridErrores->isVisible());
      EntraEn(d->gridErrores);
      QVERIFY(!d->PageControl->isAncestorOf(QApplication::focusWidget()));
      EntraEn(d->DBGridNomAsg);
      QCOMPARE(HayErrores, 1);
      QCOMPARE(OrdenesSesiones(p), 0);
      QVERIFY(Accion(p, "MPonerTodas")->isEnabled());

      // Mended: the next entry turns them on again.
      ClicPestana(d->PageControl, d->TabAsig);
      EscribeCelda(a, Fila(a, "SESI", QStringLiteral("111111111")), "SESI", sesiones);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      // The errors list has gone: the way out of the pages is the solution's window, into
      // a control that takes a click's focus (the panel itself takes none).
      auto* soluc = p.Principal().PanelSol->findChild<TMarcoSoluc*>();
      QVERIFY(soluc);
      QWidget* fuera = nullptr;
      for (QWidget* w : soluc->findChildren<QWidget*>())
        if (!fuera && w->isVisible() && (w->focusPolicy() & Qt::ClickFocus)) fuera = w;
      EntraEn(fuera);
      QVERIFY(!d->PageControl->isAncestorOf(QApplication::focusWidget()));
      EntraEn(d->DBGridNomAsg);
      QCOMPARE(OrdenesSesiones(p), 1);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(SolucionEnMemoria);
    bool zzq = false;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno)
        zzq = zzq || QString::fromLatin1(x->ASIG).trimmed() == QLatin1String("ZZQ");
    QVERIFY(!zzq);
  }

  // With the shipped language file: the lines' titles as the data window's table gives
  // them; the filter dialog, opened from the Edit menu, in its own texts, keeps the lines of
  // three hours or more by range; the names locked by the general parameters: the names grid
  // takes no new row from the keyboard and keeps its number and abbreviation in sight.
  void filtroPorRangoYNombresBloqueados() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int nombres = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const auto titulo = [g](const char* campo) { return Titulo(g, campo); };
      QCOMPARE(titulo("ASIG"), QStringLiteral("Asig."));
      // The teacher's title also tells how the lines are sorted by it.
      QVERIFY(titulo("PROF").startsWith(QStringLiteral("Prof.")));
      // "SCon" is shared with the printed lists, whose "Con" the shipped file holds.
      QCOMPARE(titulo("NIVELCON"), QStringLiteral("Nivel\nConFlex"));
      const int todas = g->model()->rowCount();

      EntraEn(g);
      QString lcampos, aviso;
      QStringList nombresCampos;
      AlAbrirse<TFiltroDialogo>([&lcampos, &aviso, &nombresCampos](TFiltroDialogo* f) {
        lcampos = f->LCampos->text();
        QTest::mouseClick(f->RBPorRango, Qt::LeftButton);
        // The fields by the grid's column titles.
        for (int i = 0; i < f->RejillaCampos->rowCount(); ++i)
          if (f->RejillaCampos->item(i, 0)->text() == QString::fromUtf8("N\xC2\xBA Hor"))
            f->RejillaCampos->setCurrentCell(i, 0);
        nombresCampos = Visibles(f);
        QTest::keyClicks(f->EComienzo, QStringLiteral("3"));
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(f->BAceptar, Qt::LeftButton);
      });
      p.Orden("MFiltro");
      QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(lcampos, QStringLiteral("&Buscar caracteres"));
      QVERIFY(nombresCampos.contains(QStringLiteral("Asig.")));
      QVERIFY(nombresCampos.contains(QString::fromUtf8("Sesiones Conexi\xC3\xB3n")));
      for (const char* interno : {"ID", "ASIG", "AULA0", "NHORAS", "N2"})
        QVERIFY2(!nombresCampos.contains(QLatin1String(interno)), interno);
      QCOMPARE(aviso, QStringLiteral("Filtro activado"));
      const int filtradas = g->model()->rowCount();
      QVERIFY(filtradas > 0);
      QVERIFY(filtradas < todas);
      for (int f = 0; f < filtradas; ++f) QVERIFY(Celda(g, f, "NHORAS").trimmed().toInt() >= 3);

      // Names locked in the general parameters: the windows are made anew.
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
        f->CBNoNuevosNomasgProfGrupAula->setChecked(true);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([&p] { return p.Datos() != nullptr; }, 5000));
      d = p.Datos();
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      nombres = n->model()->rowCount();
      EntraEn(n);
      n->setCurrentIndex(n->model()->index(nombres - 1, Columna(n, "NOMBRE")));
      QTest::keyClick(n, Qt::Key_Down);
      QTest::keyClick(n, Qt::Key_Insert);
      QApplication::processEvents();
      QCOMPARE(n->model()->rowCount(), nombres);
      auto* fijas = n->findChild<ColumnasFijas*>();
      QVERIFY(fijas && fijas->isVisible());
      QCOMPARE(fijas->Fijas(), (QList<int>{Columna(n, "N"), Columna(n, "ABREV")}));
      QCOMPARE(n->contextMenuPolicy(), Qt::NoContextMenu);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(ImpedirCambiarNombres, 1);
    int leidos = 0;
    for (int i = 0; i < NumNomAsigs; ++i) leidos += NomAsigs[i].id != Ninguno;
    QCOMPARE(leidos, nombres);
    ImpedirCambiarNombres = 0;
  }

  // Buscar from the keyboard (Ctrl+U) on a lines cell: the window opens over the data
  // window, a text the current row holds is found there, the next press goes on down, a
  // replace changes the row found, Escape closes the window; the file saved keeps it.
  void buscarDesdeLaFilaActualYCerrarConEscape() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto lineasDe = [](const QString& grupo) {
      int n = 0;
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* x = LineaAsig(i);
            x && x->id != Ninguno && QString::fromLatin1(x->GRUP).trimmed() == grupo)
          ++n;
      return n;
    };
    QString grupo, otro;
    int antes = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = 2;
      grupo = Celda(g, fila, "GRUP").trimmed();
      for (int f = 0; f < g->model()->rowCount() && otro.isEmpty(); ++f)
        if (const QString x = Celda(g, f, "GRUP").trimmed(); !x.isEmpty() && x != grupo) otro = x;
      QVERIFY(!grupo.isEmpty() && !otro.isEmpty());
      antes = lineasDe(grupo);
      QVERIFY(antes >= 2);
      EntraEn(g);
      const QModelIndex celda = g->model()->index(fila, Columna(g, "GRUP"));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(celda).center());
      QCOMPARE(g->currentIndex().row(), fila);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
      TFormBuscar* b = d->FormBuscar;
      QVERIFY(b && b->isVisible());
      QCOMPARE(b->windowTitle(), QStringLiteral("Buscar Grupo"));
      // Over the data window, below the main window's menus.
      const QRect datos(d->mapToGlobal(QPoint(0, 0)), d->size());
      QVERIFY2(datos.contains(b->geometry().topLeft()), "the window is not over the data window");
      const QWidget* menus = p.Principal().Menus;
      QVERIFY(b->geometry().top() > menus->mapToGlobal(QPoint(0, 0)).y() + menus->height());

      Activa(b);
      b->TextoBuscar->setFocus();
      Teclas(b->TextoBuscar, grupo);
      QTest::keyClick(b->TextoBuscar, Qt::Key_Return);
      QCOMPARE(g->currentIndex().row(), fila);  // the current row holds it
      QTest::keyClick(b->TextoBuscar, Qt::Key_Return);
      const int siguiente = g->currentIndex().row();
      QVERIFY(siguiente > fila);
      QVERIFY(Celda(g, siguiente, "GRUP").contains(grupo, Qt::CaseInsensitive));
      QCOMPARE(g->currentIndex().column(), Columna(g, "GRUP"));
      QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
      Teclas(b->TextoReemplazar, otro);
      QTest::mouseClick(b->BReemplazar, Qt::LeftButton);
      QCOMPARE(Celda(g, siguiente, "GRUP").trimmed(), otro);
      QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
      QVERIFY(!b->isVisible());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(lineasDe(grupo), antes - 1);
  }

 private:
  // A click into a widget, as the user moves the focus there.
  static void EntraEn(QWidget* w) {
    QVERIFY(w);
    Activa(w);
    auto* vista = qobject_cast<QAbstractScrollArea*>(w);
    QWidget* donde = vista ? vista->viewport() : w;
    QTest::mouseClick(donde, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
  }
  static QAction* Accion(Programa& p, const char* nombre) {
    QAction* a = nullptr;
    for (QAction* x : p.Principal().MenuDatos->findChildren<QAction*>(QString::fromLatin1(nombre)))
      a = x;
    if (!a) qFatal("no such command: %s", nombre);
    return a;
  }
  // 1 when the commands on built sessions are all on, 0 when all off, -1 when mixed.
  // "Sesión actual" also needs a current session in a solution window's list: it is
  // counted only as never being on while the others are off.
  static int OrdenesSesiones(Programa& p) {
    int on = 0, off = 0;
    for (const char* n : {"MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic", "MMoverMarcadas",
                          "MMoverEditada", "MReorganizarSistema"})
      ++(Accion(p, n)->isEnabled() ? on : off);
    auto* mover = p.Principal().MenuDatos->findChild<QMenu*>(QStringLiteral("MMover"));
    ++(mover && mover->menuAction()->isEnabled() ? on : off);
    if (off == 0) return 1;
    if (on == 0 && !Accion(p, "MPonerActual")->isEnabled()) return 0;
    return -1;
  }
};

ESCENARIO_MAIN(FiltrosDatosTest)
#include "FiltrosDatosTest.moc"
