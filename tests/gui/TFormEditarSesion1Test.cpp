// The session editor driven through its widgets over the example school: opened on a
// placed and on an unplaced session, its subject-line grid, reassignment, disaggregation,
// stepping and searching, and its page "Texto libre".
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstring>
#include <random>
#include <vector>

#include "dataentry/TablasModelo.h"
#include "editing/TextosEdicion.h"
#include "engine/Regenera.h"
#include "files/ArchivoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Modelo.h"
#include "model/Retenida.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/FabricasVentanas.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/DistribucionSesiones.h"
#include "solution/EdicionSesion.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "support/ControlesEnVista.h"
#include "support/ModalPrueba.h"
#include "support/RechazoSesion.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/TextosCortados.h"

namespace {

class ServiciosPrueba : public TServiciosMarcoSoluc {
 public:
  void Ayuda(QWidget*, int contexto) override { ayudas.push_back(contexto); }
  void Traduce(QWidget* w) override { traducidas.push_back(w->objectName()); }
  std::vector<int> ayudas;
  QStringList traducidas;
};

std::string Abrev(const TEntidad* t, int i) {
  return std::string(plat::fieldView(t[i].ABREV));
}

}  // namespace

class TFormEditarSesion1Test : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::filesystem::path escuela_;
  ServiciosPrueba servicios_;

  // The first piece (first of its session) meeting the condition, -1 when none.
  template <class F>
  static int Busca(F&& f) {
    for (int i = 0; i <= UltimaSesion; ++i)
      if (TieneLineaReal(Sesiones[i]) && Sesiones[i].NumPieza == 0 && f(Sesiones[i])) return i;
    return -1;
  }
  // The dialog over piece p (and free text t) on the cell, shown and laid out.
  std::unique_ptr<TFormEditarSesion1> Abre(int p, int t = -1, const TEntidad* tabla = Grupos,
                                           int entidad = 0, int dia = 0, int media = 0) {
    SesionEditada = p;
    TextoEditado = t;
    auto f = std::make_unique<TFormEditarSesion1>();
    f->Entidades = tabla;
    f->Entidad = entidad;
    f->Dia = dia;
    f->MediaHora = media;
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) return nullptr;
    return f;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    QVERIFY(dm_->EstadoBases().ok());
    QVERIFY(CreaTablas().ok());
    QCOMPARE(ReservaModelo(), 1);
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    PonServiciosMarcoSoluc(&servicios_);
  }
  void init() {
    QCOMPARE(LeeDatos(escuela_.string().c_str()), 1);
    QCOMPARE(Regenera(), 1);  // the example school keeps no pieces: make them
    EscribirNomAsg();
    EscribirProf();
    EscribirGrup();
    EscribirAula();
    EscribirAsig();
    SolucionModificada = false;
    mensajes_->clear();
    servicios_.ayudas.clear();
    servicios_.traducidas.clear();
  }
  void cleanupTestCase() {
    PonServiciosMarcoSoluc(nullptr);
    LiberaModelo();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  // Opened on a placed session: its reassignment cannot change, and "&Cerrar" changes
  // none.
  void colocadaNoSeReasigna() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 1 && !EnRango(s.NCON, 1000) && !EnRango(s.NCONFLEX, 1000) &&
             EsReal(s.Profesor);
    });
    QVERIFY(p >= 0);
    ColocaBloque(p, 0);
    QVERIFY(Sesiones[p].Posicion >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    QCOMPARE(f->PageControl->currentWidget(), f->TabSesion);
    QCOMPARE(f->PiezaMostrada(), p);
    QCOMPARE(f->labNomAsg->text(),
             plat::toQString(plat::fieldView(NomAsigs[Sesiones[p].NomAsig].ABREV)));
    QCOMPARE(f->labProf->text(), plat::toQString(Abrev(Profesores, Sesiones[p].Profesor)));
    QVERIFY(!f->wwDBLookupComboDlgProf->isEnabled());
    QVERIFY(!f->wwDBLookupComboDlgGrup->isEnabled());
    QVERIFY(!f->wwDBLookupComboDlgAula->isEnabled());
    QVERIFY(f->labdh->text().startsWith(QStringLiteral("D\u00eda: 1")));
    const int otro = Sesiones[p].Profesor == 0 ? 1 : 0;
    f->wwDBLookupComboDlgProf->setEditText(plat::toQString(Abrev(Profesores, otro)));
    QTest::mouseClick(f->BCerrar, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), 2);
    QCOMPARE(Sesiones[p].ProfesorReasignado, Ninguno);
    QCOMPARE(SesionEditada, p);
  }

  // Opened on an unplaced session: the teacher typed in "Reasignar a:" is given to it
  // by "&Cerrar".
  void sinColocarSeReasignaAlCerrar() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 1 && !EnRango(s.NCON, 1000) && !EnRango(s.NCONFLEX, 1000) &&
             EsReal(s.Profesor);
    });
    QVERIFY(p >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    QVERIFY(f->wwDBLookupComboDlgProf->isEnabled());
    QCOMPARE(f->wwDBLookupComboDlgProf->currentText(), QString());
    QVERIFY(f->wwDBLookupComboDlgProf->completer()->model()->rowCount() > 1);  // the teachers
    const int otro = Sesiones[p].Profesor == 0 ? 1 : 0;
    f->wwDBLookupComboDlgProf->lineEdit()->selectAll();
    QTest::keyClicks(f->wwDBLookupComboDlgProf->lineEdit(),
                     plat::toQString(Abrev(Profesores, otro)));
    QTest::mouseClick(f->BCerrar, Qt::LeftButton);
    QCOMPARE(Sesiones[p].ProfesorReasignado, otro);
    QVERIFY(SolucionModificada);
  }

  // A piece of a flexible connection: the grid lists every line of that connection and
  // the distribution grid shows the connection's grid.
  void conexionFlexibleListaSusLineas() {
    UsarConexFlex = 1;
    const int p =
        Busca([](const TSesion& s) { return EnRango(s.NCONFLEX, 1000) && s.NCONFLEX > 0; });
    QVERIFY(p >= 0);
    const int n = Sesiones[p].NCONFLEX;
    int lineas = 0;
    for (int l = 0; l < NumLineasAsig; ++l)
      if (LineasAsig[l].id != Ninguno && LineasAsig[l].NCONFLEX == n) ++lineas;
    QVERIFY(lineas > 1);
    auto f = Abre(p);
    QVERIFY(f);
    QCOMPARE(f->DBGridAsig->model()->rowCount(), lineas);
    QCOMPARE(ConexionMostrada, n);
    QVERIFY(f->DGConex->Filas() > 1);  // the member rows under the summary row
    QVERIFY(!f->BDisgregar->isEnabled());
    // The grid stands on the piece's own line.
    const QModelIndex actual = f->DBGridAsig->currentIndex();
    QVERIFY(actual.isValid());
    QCOMPARE(dm_->TablaAsigEditSes.field("ID").asInt(), Sesiones[p].Linea);
    // The flexible columns are titled.
    QStringList titulos;
    for (int c = 0; c < f->DBGridAsig->model()->columnCount(); ++c)
      titulos << f->DBGridAsig->model()->headerData(c, Qt::Horizontal).toString();
    QVERIFY(titulos.contains(QStringLiteral("Conex\nFlex")));
    QVERIFY(titulos.contains(QStringLiteral("N\u00ba\nAlum")));
  }

  // The dialog keeps its designed size with every control in sight, on both pages: the
  // grid's columns keep their designed widths, every title whole, and the grid scrolls to
  // its last column instead of widening the dialog; the distribution beside it has room
  // for its rows.
  void tamanoDisenadoYLaRejillaSeDesplaza() {
    UsarConexFlex = 1;
    const int p =
        Busca([](const TSesion& s) { return EnRango(s.NCONFLEX, 1000) && s.NCONFLEX > 0; });
    QVERIFY(p >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    QApplication::processEvents();
    QCOMPARE(f->size(), QSize(724, 353));
    for (QWidget* pagina : {f->TabSesion, f->TabTexto}) {
      f->PageControl->setCurrentWidget(pagina);
      QApplication::processEvents();
      const QStringList fuera = testing_support::ControlesFueraDeVista(*f);
      QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
      const QStringList cortados = testing_support::TextosCortados(*f);
      QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }
    f->PageControl->setCurrentWidget(f->TabSesion);
    QApplication::processEvents();
    QTableView* g = f->DBGridAsig;
    int total = 0, ultima = -1;
    for (int c = 0; c < g->model()->columnCount(); ++c) {
      if (g->isColumnHidden(c)) continue;
      const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
      QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c), qPrintable(titulo));
      total += g->columnWidth(c);
      ultima = c;
    }
    QVERIFY2(g->viewport()->width() < total,
             qPrintable(QStringLiteral("%1 >= %2").arg(g->viewport()->width()).arg(total)));
    QVERIFY(g->horizontalScrollBar()->isVisible());
    // The last column scrolled into sight, whole.
    g->scrollTo(g->model()->index(0, ultima));
    QApplication::processEvents();
    const QRect r = g->visualRect(g->model()->index(0, ultima));
    QVERIFY(g->viewport()->rect().contains(r));
    QCOMPARE(f->size(), QSize(724, 353));
    QVERIFY(f->DGConex->height() >= 120);
  }

  void sinConexionesFlexiblesNoHayColumnasFlexibles() {
    UsarConexFlex = 0;
    const int p = Busca([](const TSesion&) { return true; });
    auto f = Abre(p);
    QVERIFY(f);
    QStringList titulos;
    for (int c = 0; c < f->DBGridAsig->model()->columnCount(); ++c)
      titulos << f->DBGridAsig->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos.size(), 11);
    QVERIFY(!titulos.contains(QStringLiteral("Conex\nFlex")));
    QVERIFY(!titulos.contains(QStringLiteral("Nivel\nConFlex")));
  }

  // A session of two pieces without flexible connection breaks into two one-piece
  // blocks; the labels say so at once.
  void disgregarDosPiezas() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 2 && !EnRango(s.NCON, 1000) && !EnRango(s.NCONFLEX, 1000);
    });
    QVERIFY(p >= 0);
    const int q = Sesiones[p].Siguiente;
    QVERIFY(q != p);
    auto f = Abre(p);
    QVERIFY(f);
    QVERIFY(f->BDisgregar->isEnabled());
    QVERIFY(f->labses->text().startsWith(QStringLiteral("Sesi\u00f3n actual - ")));
    QTest::mouseClick(f->BDisgregar, Qt::LeftButton);
    QCOMPARE(Sesiones[p].NumPiezas, int16_t{1});
    QCOMPARE(Sesiones[q].NumPiezas, int16_t{1});
    QCOMPARE(Sesiones[p].Siguiente, p);
    QCOMPARE(Sesiones[q].Siguiente, q);
    QVERIFY(f->labses->text().startsWith(QStringLiteral("Sesi\u00f3n actual disgregada")));
    QVERIFY(!f->BDisgregar->isEnabled());
    f->MuestraSesion();
    QVERIFY(f->labses->text().startsWith(QStringLiteral("Sesi\u00f3n actual disgregada")));
  }

  // A click on a row of another line makes the held session that line's first unplaced
  // piece of the row's first length.
  void filaDeOtraLineaCambiaLaSesion() {
    const int p = Busca([](const TSesion& s) { return EnRango(s.NCON, 1000) && s.NCON > 0; });
    QVERIFY(p >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    QTableView* g = f->DBGridAsig;
    QVERIFY(g->model()->rowCount() > 1);
    plat::Cursor& t = dm_->TablaAsigEditSes;
    int fila = -1, linea = -1;
    for (int i = 0; i < g->model()->rowCount() && fila < 0; ++i) {
      const int id = t.row(i).field("ID").asInt();
      if (id != Sesiones[p].Linea) fila = i, linea = id;
    }
    QVERIFY(fila >= 0);
    const QRect r = g->visualRect(g->model()->index(fila, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(SesionEditada >= 0);
    QCOMPARE(Sesiones[SesionEditada].Linea, linea);
    QCOMPARE(Sesiones[SesionEditada].Posicion, -1);
    QCOMPARE(f->PiezaMostrada(), SesionEditada);
    QCOMPARE(f->labNomAsg->text(), plat::toQString(plat::fieldView(LineasAsig[linea].ASIG)));
  }

  // "&Otra Sesión" with every edit text empty does nothing.
  void otraSesionSinTextosNoHaceNada() {
    auto f = Abre(-1);
    QVERIFY(f);
    QCOMPARE(f->PageControl->currentWidget(), f->TabTexto);  // nothing held, no text
    QCOMPARE(f->DBGridAsig->model()->rowCount(), 0);
    f->PageControl->setCurrentWidget(f->TabSesion);
    QTest::mouseClick(f->BOtraSesion, Qt::LeftButton);
    QCOMPARE(f->PiezaMostrada(), -1);
    QCOMPARE(SesionEditada, -1);
    QVERIFY(mensajes_->shown().empty());
    QCOMPARE(f->labNomAsg->text(), QString());
  }

  // "&Otra Sesión" steps to the next session of the same subject, group and teacher.
  void otraSesionPasaALaSiguiente() {
    const int p = Busca([](const TSesion& s) {
      if (s.NCON != Ninguno || s.NCONFLEX != Ninguno) return false;
      int n = 0;
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Linea == s.Linea && Sesiones[i].NumPieza == 0) ++n;
      return n > 1;
    });
    QVERIFY(p >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    QTest::mouseClick(f->BOtraSesion, Qt::LeftButton);
    QVERIFY(f->PiezaMostrada() != p);
    QCOMPARE(SesionEditada, f->PiezaMostrada());
    QCOMPARE(Sesiones[SesionEditada].NomAsig, Sesiones[p].NomAsig);
    QCOMPARE(Sesiones[SesionEditada].NumPieza, int16_t{0});
  }

  // "&Buscar Sesión": the search dialog's texts find the session.
  void buscarSesion() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 1 && s.NCON == Ninguno && s.NCONFLEX == Ninguno && EsReal(s.Profesor);
    });
    const int q = Busca([p](const TSesion& s) {
      return s.NumPiezas == 1 && s.NCON == Ninguno && s.NCONFLEX == Ninguno && EsReal(s.Profesor) &&
             s.Linea != Sesiones[p].Linea;
    });
    QVERIFY(p >= 0 && q >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    const TSesion& s = Sesiones[q];
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* b = qobject_cast<TFormBuscarSesion*>(QApplication::activeModalWidget());
      if (!b) return;
      visto = true;
      b->wwDBLookupComboDlgNomAsg->setEditText(
          plat::toQString(plat::fieldView(NomAsigs[s.NomAsig].ABREV)));
      b->wwDBLookupComboDlgGrupos->setEditText(plat::toQString(Abrev(Grupos, s.Grupo)));
      b->wwDBLookupComboDlgProfes->setEditText(plat::toQString(Abrev(Profesores, s.Profesor)));
      b->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    });
    QTest::mouseClick(f->BBuscaSesion, Qt::LeftButton);
    QVERIFY(visto);
    QVERIFY(servicios_.traducidas.contains(QStringLiteral("FormBuscarSesion")));
    QVERIFY(f->PiezaMostrada() >= 0);
    QCOMPARE(Sesiones[f->PiezaMostrada()].Linea, s.Linea);
    QCOMPARE(SesionEditada, f->PiezaMostrada());
    QCOMPARE(f->labNomAsg->text(), plat::toQString(plat::fieldView(NomAsigs[s.NomAsig].ABREV)));
    QCOMPARE(dm_->TablaAsigEditSes.field("ID").asInt(), s.Linea);
  }

  // Back from a dialog it opened, the editor loads its page again: after "&Limpiar" and a
  // search given up, the held session shows once more with its lines. A message box that
  // comes and goes leaves the page as it was, and so does a pop-up list opened and closed
  // before the user goes to another program and comes back.
  void cadaActivacionCargaLaPagina() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 1 && s.NCON == Ninguno && s.NCONFLEX == Ninguno && EsReal(s.Profesor);
    });
    QVERIFY(p >= 0);
    auto f = Abre(p);
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QVERIFY(f->DBGridAsig->isVisible());
    QTest::mouseClick(f->BLimpiar, Qt::LeftButton);
    QCOMPARE(f->PiezaMostrada(), -1);
    QVERIFY(!f->DBGridAsig->isVisible());
    bool cancelado = false;
    testing_support::AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* b) {
      cancelado = true;
      b->findChild<QPushButton*>(QStringLiteral("BCancelar"))->click();
    });
    QTest::mouseClick(f->BBuscaSesion, Qt::LeftButton);
    QVERIFY(cancelado);
    // The window manager activates the editor again once the search has gone (the offscreen
    // platform is told).
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(f->PiezaMostrada(), p);
    QVERIFY(f->DBGridAsig->isVisible());

    QTest::mouseClick(f->BLimpiar, Qt::LeftButton);
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Atenci\u00f3n"), QStringLiteral("x"),
                     QMessageBox::Ok, f.get());
    testing_support::AlAbrirse<QMessageBox>([](QMessageBox* m) { m->accept(); });
    caja.exec();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(f->PiezaMostrada(), -1);
    QVERIFY(!f->DBGridAsig->isVisible());

    f->PageControl->setCurrentWidget(f->TabTexto);
    QComboBox* lista = f->wwDBLookupComboDlgProfTexto;
    QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
    QTest::keyClick(lista, Qt::Key_F4);
    QVERIFY(lista->completer()->popup()->isVisible());
    QTest::keyClick(lista->completer()->popup(), Qt::Key_Escape);
    QVERIFY(!lista->completer()->popup()->isVisible());
    QWindow otroPrograma;
    otroPrograma.setGeometry(10, 10, 200, 100);
    otroPrograma.show();
    otroPrograma.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&otroPrograma));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(f->PiezaMostrada(), -1);
    QCOMPARE(f->PageControl->currentWidget(), f->TabTexto);
  }

  void ayuda() {
    auto f = Abre(-1);
    QVERIFY(f);
    f->PageControl->setCurrentWidget(f->TabSesion);
    QTest::mouseClick(f->BAyuda, Qt::LeftButton);
    QCOMPARE(servicios_.ayudas, std::vector<int>{1064});
    QCOMPARE(f->property("contextoAyuda").toInt(), 1115);
  }

  // A refused owner leaves the editor open with what was typed.
  void textoRechazadoDejaElEditorAbierto() {
    const int p = Busca([](const TSesion& s) {
      return s.NumPiezas == 1 && s.NCON == Ninguno && s.NCONFLEX == Ninguno && EsReal(s.Profesor);
    });
    ColocaBloque(p, 3);
    QCOMPARE(Sesiones[p].Posicion, 3);
    const int prof = Sesiones[p].Profesor;
    auto f = Abre(-1, -1, Profesores, prof, 0, 3);
    QVERIFY(f);
    QCOMPARE(f->PageControl->currentWidget(), f->TabTexto);
    QCOMPARE(f->wwDBLookupComboDlgProfTexto->currentText(),
             plat::toQString(Abrev(Profesores, prof)));
    f->wwDBLookupComboDlgTexto[0]->setEditText(QStringLiteral("Reuni\u00f3n"));
    QTest::mouseClick(f->BOKTextos, Qt::LeftButton);
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text,
             std::string("El profesor tiene la celda ocupada por una sesi\xF3n normal"));
    QVERIFY(f->isVisible());
    QCOMPARE(f->wwDBLookupComboDlgTexto[0]->currentText(), QStringLiteral("Reuni\u00f3n"));
    // With the owner put right it is stored at the cell and the editor closes.
    f->wwDBLookupComboDlgProfTexto->setEditText(QString());
    const int g = Sesiones[p].Grupo == 0 ? 1 : 0;
    f->wwDBLookupComboDlgGrupTexto->setEditText(plat::toQString(Abrev(Grupos, g)));
    QTest::mouseClick(f->BOKTextos, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), 1);
    QVERIFY(TextoEditado >= 0);
    QCOMPARE(TextosLibres[TextoEditado].Posicion, int16_t{3});
    QCOMPARE(TextosLibres[TextoEditado].Grupo, g);
    QCOMPARE(std::string(plat::fieldView(TextosLibres[TextoEditado].Lineas[0])),
             std::string("Reuni\xF3n"));
  }

  // OK with no owner deletes the edited text.
  void okSinPropietariosBorraElTexto() {
    TTextoLibre& r = TextosLibres[7];
    r.Posicion = 14;
    r.Profesor = r.Aula = Ninguno;
    r.Grupo = 2;
    std::strcpy(r.Lineas[0], "Excursion");
    auto f = Abre(-1, 7, Grupos, 2, 1, 2);
    QVERIFY(f);
    QCOMPARE(f->PageControl->currentWidget(), f->TabTexto);
    QCOMPARE(f->wwDBLookupComboDlgTexto[0]->currentText(), QStringLiteral("Excursion"));
    QCOMPARE(f->wwDBLookupComboDlgGrupTexto->currentText(), plat::toQString(Abrev(Grupos, 2)));
    f->wwDBLookupComboDlgGrupTexto->setEditText(QString());
    QTest::mouseClick(f->BOKTextos, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(r.Posicion, int16_t{-1});
    QCOMPARE(r.Grupo, Ninguno);
    QCOMPARE(std::string(plat::fieldView(r.Lineas[0])), std::string());
  }

  // On an empty cell with a free text while an unplaced session is held: the text page
  // with that text; the grids are loaded for the held session, its labels are not.
  void textoDeLaCeldaConSesionRetenida() {
    const int p = Busca([](const TSesion& s) { return s.NCON == Ninguno && s.Posicion < 0; });
    TTextoLibre& r = TextosLibres[3];
    r.Posicion = 5;
    r.Profesor = r.Aula = Ninguno;
    r.Grupo = 1;
    std::strcpy(r.Lineas[0], "Tutoria");
    auto f = Abre(p, 3, Grupos, 1, 0, 5);
    QVERIFY(f);
    QCOMPARE(f->PageControl->currentWidget(), f->TabTexto);
    QCOMPARE(f->wwDBLookupComboDlgTexto[0]->currentText(), QStringLiteral("Tutoria"));
    QCOMPARE(f->PiezaMostrada(), p);
    QCOMPARE(dm_->TablaAsigEditSes.field("ID").asInt(), Sesiones[p].Linea);
    QCOMPARE(f->labNomAsg->text(), QString());
  }

  // Leaving a text box adds its line to the list of lines; Cancel stores nothing.
  void lineaNuevaALaListaYCancelar() {
    // The texts placed by the cases before are in the list: it starts empty here.
    QVERIFY(dm_->VaciaTabla(dm_->TablaTextosCelda).ok());
    auto f = Abre(-1, -1, Grupos, 0, 0, 0);
    QVERIFY(f);
    QTest::keyClicks(f->wwDBLookupComboDlgTexto[1]->lineEdit(), QStringLiteral("Biblioteca"));
    f->wwDBLookupComboDlgTextoExit(1);
    f->wwDBLookupComboDlgTextoExit(2);  // empty: nothing
    plat::Cursor& t = dm_->TablaTextosCelda;
    QVERIFY(t.isOpen());
    t.refresh();
    QCOMPARE(t.recordCount(), 1);
    QVERIFY(t.locate({{"TEXTO", plat::Value("Biblioteca")}}));
    // The other boxes offer it, and a shorter line typed is not completed into it.
    const QAbstractItemModel* lineas = f->wwDBLookupComboDlgTexto[2]->completer()->model();
    QVERIFY(!lineas
                 ->match(lineas->index(0, 0), Qt::DisplayRole, QStringLiteral("Biblioteca"), 1,
                         Qt::MatchExactly)
                 .isEmpty());
    QTest::keyClicks(f->wwDBLookupComboDlgTexto[2]->lineEdit(), QStringLiteral("Bib"));
    f->wwDBLookupComboDlgTextoExit(2);
    QCOMPARE(f->wwDBLookupComboDlgTexto[2]->currentText(), QStringLiteral("Bib"));
    t.refresh();
    QCOMPARE(t.recordCount(), 2);
    const int retenido = TextoEditado;
    QVERIFY(retenido >= 0);  // a record was claimed for the page
    QTest::mouseClick(f->BCancelarTextos, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), 2);
    QCOMPARE(TextoEditado, retenido);
    QCOMPARE(TextosLibres[retenido].Posicion, int16_t{-1});
  }

  // A command of the editor that reads a box naming no one changes nothing. Fixed seeds,
  // each on a random unplaced session reassigned first through the editor ("&Cerrar" with a
  // name in one box); opened again, names typed into the boxes before the refused one in
  // lower case (the command would take them) and the refused text into its box; then
  // "&Cerrar", "&Otra Sesión", "&Buscar Sesión" or, on the free text page, "&OK" with the
  // owner boxes. One message quotes the text, the editor stays with the box showing what it
  // had, and every piece, free text and index is as it was.
  void cajaRechazadaNoCambiaNada() {
    using namespace rechazo_sesion;
    std::vector<int> sueltas;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (TieneLineaReal(s) && s.NumPieza == 0 && s.Posicion < 0 && EsReal(s.Profesor) &&
          EsReal(s.Grupo) && EsReal(s.Aula) && !EnRango(s.NCONFLEX, 1000))
        sueltas.push_back(i);
    }
    QVERIFY(sueltas.size() > 20);
    // A dialog the refused command should not open is closed, and seen.
    bool otroDialogo = false;
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, this, [&otroDialogo] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        otroDialogo = true;
        d->reject();
      }
    });
    vigia.start(20);
    auto teclea = [](QComboBox* caja, const QString& t) {
      caja->lineEdit()->selectAll();
      QTest::keyClicks(caja->lineEdit(), t);
      // The list left with Escape: the box keeps what was typed.
      if (QAbstractItemView* l = caja->lineEdit()->completer()->popup(); l->isVisible())
        QTest::keyClick(l, Qt::Key_Escape);
    };
    for (unsigned semilla : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u}) {
      std::mt19937 azar(semilla);
      auto uno = [&azar](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(azar);
      };
      const QByteArray nombre = "semilla " + QByteArray::number(semilla);
      const int p = sueltas[uno(sueltas.size())];
      {
        auto f = Abre(p);
        QVERIFY2(f, nombre);
        QComboBox* cajas[3] = {f->wwDBLookupComboDlgProf, f->wwDBLookupComboDlgGrup,
                               f->wwDBLookupComboDlgAula};
        const auto previa = static_cast<Clase>(uno(3));
        const std::vector<int32_t> e = Tecleables(previa);
        teclea(cajas[previa], Codigo(TablaDe(previa), e[uno(e.size())]));
        QTest::mouseClick(f->BCerrar, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), nombre);
      }
      const int orden = static_cast<int>(uno(4));
      const bool texto = orden == 3;
      auto f = texto ? Abre(-1, -1, Profesores, Sesiones[p].Profesor, 0, 0) : Abre(p);
      QVERIFY2(f, nombre);
      QComboBox* cajas[3] = {texto ? f->wwDBLookupComboDlgProfTexto : f->wwDBLookupComboDlgProf,
                             texto ? f->wwDBLookupComboDlgGrupTexto : f->wwDBLookupComboDlgGrup,
                             texto ? f->wwDBLookupComboDlgAulaTexto : f->wwDBLookupComboDlgAula};
      const auto mala = static_cast<Clase>(uno(3));
      for (int k = 0; k < mala; ++k)
        if (uno(2)) {
          const std::vector<int32_t> e = Tecleables(static_cast<Clase>(k));
          teclea(cajas[k], Codigo(TablaDe(static_cast<Clase>(k)), e[uno(e.size())]).toLower());
        }
      const QString antes = cajas[mala]->currentText();
      const QString rechazable = Rechazable(mala, azar);
      teclea(cajas[mala], rechazable);
      QVERIFY2(cajas[mala]->currentText() == rechazable, nombre);
      const Foto foto = Toma();
      const int lineas = dm_->TablaTextosCelda.recordCount();
      mensajes_->clear();
      otroDialogo = false;
      QPushButton* boton = orden == 0   ? f->BCerrar
                           : orden == 1 ? f->BOtraSesion
                           : orden == 2 ? f->BBuscaSesion
                                        : f->BOKTextos;
      QTest::mouseClick(boton, Qt::LeftButton);
      QVERIFY2(mensajes_->shown().size() == 1, nombre);
      QCOMPARE(QString::fromLatin1(mensajes_->shown()[0].text.c_str()), Rechazo(mala, rechazable));
      QVERIFY2(f->isVisible() && !otroDialogo, nombre);
      QCOMPARE(cajas[mala]->currentText(), antes);
      const std::string diferencia = Diferencia(foto, Toma());
      QVERIFY2(diferencia.empty(),
               qPrintable(nombre + ": " + QByteArray::fromStdString(diferencia)));
      QCOMPARE(dm_->TablaTextosCelda.recordCount(), lineas);
      f->reject();
    }
  }

  // The program's opener: the dialog owned by the solution window, translated, on the
  // window's cell, shown modally and freed.
  void abiertoPorLaVentanaDeSoluciones() {
    TFabricasVentanas fabricas;
    InstalaVentanasPrograma(fabricas);
    {
      TMarcoSoluc w(0);
      const int p = Busca([](const TSesion& s) { return s.NCON == Ninguno; });
      SesionEditada = p;
      TextoEditado = -1;
      QPointer<TFormEditarSesion1> visto;
      bool enCelda = false;
      QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
        if (!f) return;
        visto = f;
        enCelda = f->parent() == &w && f->Entidades == Grupos && f->Entidad == 3 && f->Dia == 1 &&
                  f->MediaHora == 2 && f->PiezaMostrada() == p &&
                  f->windowTitle() == QStringLiteral("Editar");
        f->BCerrar->click();
      });
      ServiciosMarcoSoluc().EditarSesion(&w, Grupos, 3, 1, 2);
      QVERIFY(enCelda);
      QVERIFY(visto.isNull());  // freed
      QVERIFY(!dm_->TablaAsigEditSes.isOpen());
    }
    PonServiciosMarcoSoluc(&servicios_);
  }
};

QTEST_MAIN(TFormEditarSesion1Test)
#include "TFormEditarSesion1Test.moc"
