// The navigator over a small table of 25 rows: each button's move, the bookmark, the
// question before a delete, post and cancel, the names and hints of its buttons, and the
// search dialog (the field searched, the characters typed, accepted or cancelled).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

Q_DECLARE_METATYPE(BotonNav)

namespace {

// Names whose alphabetical order is not the order of N; two start with "Be".
const char* const kNombres[] = {"Zapata", "Ibarra", "Mora",   "Benito", "Alonso", "Ruiz",  "Gil",
                                "Bernal", "Soto",   "Castro", "Nieto",  "Pardo",  "Vidal", "Ortiz",
                                "Lopez",  "Duran",  "Eguia",  "Fuster", "Heras",  "Jaen",  "Quiles",
                                "Tomas",  "Ulloa",  "Valle",  "Ybarra"};
constexpr int kFilas = 25;

}  // namespace

class NavegadorDatosTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    base_ = std::make_unique<plat::Database>("Prueba", carpeta_->path());
    const plat::TableSchema esquema{
        {plat::FieldDef::smallInt("N"), plat::FieldDef::text("ABREV", 4),
         plat::FieldDef::text("NOMBRE", 20)},
        {plat::IndexDef::on("N"), plat::IndexDef::on("NOMBRE")}};
    QVERIFY(static_cast<bool>(base_->createTable("lista", esquema)));
    tabla_ = std::make_unique<plat::Cursor>(*base_, "lista", "N");
    QVERIFY(static_cast<bool>(tabla_->open()));
    for (int i = 0; i < kFilas; ++i) {
      QVERIFY(static_cast<bool>(tabla_->append()));
      tabla_->field("N").setInt(i + 1);
      tabla_->field("ABREV").setString("P" + std::to_string(i + 1));
      tabla_->field("NOMBRE").setString(kNombres[i]);
      QVERIFY(static_cast<bool>(tabla_->post()));
    }
    tabla_->first();
  }
  void cleanup() {
    tabla_.reset();
    base_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  // Each moving button from a row: where the table is then (rows counted from 0).
  void botonMueveLaTabla_data() {
    QTest::addColumn<BotonNav>("boton");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::newRow("primero") << BotonNav::Primero << 12 << 0;
    QTest::newRow("atras 10") << BotonNav::AtrasDiez << 12 << 2;
    QTest::newRow("atras 10 cerca del principio") << BotonNav::AtrasDiez << 5 << 0;
    QTest::newRow("anterior") << BotonNav::Anterior << 12 << 11;
    QTest::newRow("anterior en el primero") << BotonNav::Anterior << 0 << 0;
    QTest::newRow("siguiente") << BotonNav::Siguiente << 12 << 13;
    QTest::newRow("siguiente en el ultimo") << BotonNav::Siguiente << 24 << 24;
    QTest::newRow("adelante 10") << BotonNav::AdelanteDiez << 12 << 22;
    QTest::newRow("adelante 10 cerca del final") << BotonNav::AdelanteDiez << 20 << 24;
    QTest::newRow("ultimo") << BotonNav::Ultimo << 3 << 24;
  }
  void botonMueveLaTabla() {
    QFETCH(BotonNav, boton);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    QSignalSpy pulsado(&nav, &NavegadorDatos::Pulsado);
    QVERIFY(tabla_->moveTo(desde));
    QTest::mouseClick(nav.Boton(boton), Qt::LeftButton);
    QCOMPARE(tabla_->position(), hasta);
    QCOMPARE(pulsado.size(), 1);
    QCOMPARE(pulsado[0][0].value<BotonNav>(), boton);
  }

  // Only the buttons asked for, in the standard order, named after the navigator unless
  // the window names one; the window's hint replaces the standard one.
  void nombresOrdenYPistas() {
    NavegadorDatos nav(
        "wwDBNavigator2", tabla_.get(),
        {BotonNav::Buscar, BotonNav::Insertar, BotonNav::Primero, BotonNav::AdelanteDiez});
    nav.PonNombre(BotonNav::Insertar, "wwNavButton7");
    nav.PonPista(BotonNav::Insertar, QStringLiteral("Insertar nuevo grupo"));
    QStringList nombres;
    for (QToolButton* b : nav.findChildren<QToolButton*>()) nombres << b->objectName();
    QCOMPARE(nombres, (QStringList{"wwDBNavigator2First", "wwDBNavigator2NextPage", "wwNavButton7",
                                   "wwDBNavigator2Search"}));
    QCOMPARE(nav.Boton("wwNavButton7"), nav.Boton(BotonNav::Insertar));
    QCOMPARE(nav.Boton(BotonNav::Insertar)->toolTip(), QStringLiteral("Insertar nuevo grupo"));
    QCOMPARE(nav.Boton(BotonNav::Primero)->toolTip(), QStringLiteral("Primero"));
    QVERIFY(nav.Boton(BotonNav::Borrar) == nullptr);
    QVERIFY(nav.Boton(BotonNav::Siguiente) == nullptr);
  }

  // "Ir a la marca" is off until a mark is set; it goes back to the marked row; a marked
  // row deleted since is not gone back to.
  void marcaVuelveALaFila() {
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    QToolButton* ir = nav.Boton(BotonNav::IrAMarca);
    QVERIFY(!ir->isEnabled());
    QVERIFY(tabla_->moveTo(7));
    nav.Boton(BotonNav::PonerMarca)->click();
    QVERIFY(ir->isEnabled());
    nav.Boton(BotonNav::Ultimo)->click();
    ir->click();
    QCOMPARE(tabla_->position(), 7);
    QCOMPARE(tabla_->field("ABREV").asString(), std::string("P8"));
    // The mark follows its row when the order changes.
    QVERIFY(static_cast<bool>(tabla_->setIndexName("NOMBRE")));
    tabla_->first();
    ir->click();
    QCOMPARE(tabla_->field("ABREV").asString(), std::string("P8"));
    QVERIFY(static_cast<bool>(tabla_->deleteRecord()));
    tabla_->first();
    ir->click();
    QCOMPARE(tabla_->position(), 0);
  }

  // The delete button asks first: No deletes nothing, Yes asks the owner to delete; on
  // an empty table it neither asks nor deletes.
  void borrarPreguntaAntes() {
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    nav.PonConfirmaBorrar(
        "\xBF"
        "Borrar registro actual?");
    QSignalSpy borrar(&nav, &NavegadorDatos::Borrar);
    mensajes_->answer(plat::MsgAnswer::No);
    nav.Boton(BotonNav::Borrar)->click();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QCOMPARE(mensajes_->shown()[0].text, std::string("\xBF"
                                                     "Borrar registro actual?"));
    QCOMPARE(borrar.size(), 0);
    mensajes_->answer(plat::MsgAnswer::Yes);
    nav.Boton(BotonNav::Borrar)->click();
    QCOMPARE(borrar.size(), 1);

    QVERIFY(static_cast<bool>(tabla_->emptyTable()));
    mensajes_->clear();
    nav.Boton(BotonNav::Borrar)->click();
    QVERIFY(mensajes_->shown().empty());
    QCOMPARE(borrar.size(), 1);
  }

  // Post stores the pending edit and cancel drops it; a window's own post and cancel
  // take their place.
  void confirmarYCancelar() {
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    QVERIFY(static_cast<bool>(tabla_->edit()));
    tabla_->field("NOMBRE").setString("Nuevo");
    nav.Boton(BotonNav::Confirmar)->click();
    QCOMPARE(tabla_->state(), plat::CursorState::Browse);
    QCOMPARE(tabla_->row(0).field("NOMBRE").asString(), std::string("Nuevo"));
    QVERIFY(static_cast<bool>(tabla_->edit()));
    tabla_->field("NOMBRE").setString("Otro");
    nav.Boton(BotonNav::Cancelar)->click();
    QCOMPARE(tabla_->state(), plat::CursorState::Browse);
    QCOMPARE(tabla_->row(0).field("NOMBRE").asString(), std::string("Nuevo"));

    int confirmados = 0, cancelados = 0;
    nav.PonConfirmar([&] { ++confirmados; });
    nav.PonCancelar([&] { ++cancelados; });
    nav.Boton(BotonNav::Confirmar)->click();
    nav.Boton(BotonNav::Cancelar)->click();
    QCOMPARE(confirmados, 1);
    QCOMPARE(cancelados, 1);
  }

  // The search: the field chosen, the characters typed (without regard to case), and
  // whether the dialog is accepted. The table moves to the row found only when accepted.
  void busqueda_data() {
    QTest::addColumn<QString>("por");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("acepta");
    QTest::addColumn<QString>("abrev");
    QTest::newRow("nombre") << "Nombre"
                            << "bern" << true << "P8";
    QTest::newRow("nombre, primero en su orden") << "Nombre"
                                                 << "BE" << true << "P4";
    QTest::newRow("abreviatura") << "Abrev"
                                 << "p2" << true << "P2";
    QTest::newRow("nada empieza asi") << "Nombre"
                                      << "xx" << true << "P1";
    QTest::newRow("cancelada") << "Nombre"
                               << "soto" << false << "P1";
  }
  void busqueda() {
    QFETCH(QString, por);
    QFETCH(QString, texto);
    QFETCH(bool, acepta);
    QFETCH(QString, abrev);
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    nav.PonBusqueda({"wwSearchDialogPrueba",
                     [] { return std::string("Lista de prueba"); },
                     {{"ABREV", "Abrev"}, {"NOMBRE", "Nombre"}, {"NOPE", "No existe"}}});
    QSignalSpy pulsado(&nav, &NavegadorDatos::Pulsado);
    QString titulo, porDefecto, cabecera;
    int campos = 0;
    testing_support::AlAbrirse<DialogoBusqueda>([&](DialogoBusqueda* d) {
      titulo = d->windowTitle();
      campos = d->CBBuscarPor->count();
      porDefecto = d->CBBuscarPor->currentText();
      cabecera = d->RejillaBusqueda->model()->headerData(1, Qt::Horizontal).toString();
      d->CBBuscarPor->setCurrentText(por);
      QTest::keyClicks(d->EdBuscar, texto);
      QTest::mouseClick(acepta ? d->BAceptar : d->BCancelar, Qt::LeftButton);
    });
    QTest::mouseClick(nav.Boton(BotonNav::Buscar), Qt::LeftButton);
    QCOMPARE(titulo, QStringLiteral("Lista de prueba"));
    // A column the table lacks is left out; the first one with an index is searched first.
    QCOMPARE(campos, 2);
    QCOMPARE(porDefecto, QStringLiteral("Nombre"));
    QCOMPARE(cabecera, QStringLiteral("Nombre"));
    QCOMPARE(QString::fromStdString(tabla_->field("ABREV").asString()), abrev);
    QCOMPARE(tabla_->indexName(), std::string("N"));
    QCOMPARE(pulsado.size(), 1);
    QVERIFY(nav.Dialogo() == nullptr);
  }

  // The list opens on the table's row, in the order of the field searched.
  void busquedaAbreEnLaFilaActual() {
    NavegadorDatos nav("Nav", tabla_.get(), Todos());
    nav.PonBusqueda({"wwSearchDialogPrueba", {}, {{"NOMBRE", "Nombre"}}});
    QVERIFY(tabla_->moveTo(9));  // Castro
    QString inicial, primera;
    testing_support::AlAbrirse<DialogoBusqueda>([&](DialogoBusqueda* d) {
      const QModelIndex i = d->RejillaBusqueda->currentIndex();
      inicial = i.data().toString();
      primera = d->RejillaBusqueda->model()->index(0, 0).data().toString();
      // Down among the characters moves the list; Enter accepts the row it is on.
      QTest::keyClick(d->EdBuscar, Qt::Key_Down);
      QTest::keyClick(d->EdBuscar, Qt::Key_Return);
    });
    nav.Boton(BotonNav::Buscar)->click();
    QCOMPARE(inicial, QStringLiteral("Castro"));
    QCOMPARE(primera, QStringLiteral("Alonso"));
    QCOMPARE(QString::fromStdString(tabla_->field("NOMBRE").asString()), QStringLiteral("Duran"));
  }

 private:
  static std::vector<BotonNav> Todos() {
    return {BotonNav::Primero,      BotonNav::AtrasDiez, BotonNav::Anterior,   BotonNav::Siguiente,
            BotonNav::AdelanteDiez, BotonNav::Ultimo,    BotonNav::Insertar,   BotonNav::Borrar,
            BotonNav::Confirmar,    BotonNav::Cancelar,  BotonNav::PonerMarca, BotonNav::IrAMarca,
            BotonNav::Buscar};
  }

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<plat::Database> base_;
  std::unique_ptr<plat::Cursor> tabla_;
};

QTEST_MAIN(NavegadorDatosTest)
#include "NavegadorDatosTest.moc"
