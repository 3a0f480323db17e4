// The item model over a table cursor: rows in the cursor's order, declared columns,
// editing through the cursor, and the changes of other cursors shown.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/Database.h"
#include "platform/Table.h"
#include "platform/qt/TableModel.h"
#include "support/TempProgramFolder.h"

using plat::Cursor;
using plat::FieldDef;
using plat::IndexDef;
using plat::TableModel;

class TableModelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> folder_;
  std::unique_ptr<plat::Database> db_;

  static QString cell(const TableModel& m, int row, int column) {
    return m.data(m.index(row, column)).toString();
  }

 private slots:
  void init() {
    folder_ = std::make_unique<testing_support::TempProgramFolder>();
    db_ = std::make_unique<plat::Database>("Vastel", folder_->path());
    QVERIFY(db_->createTable(
        "prof", {{FieldDef::smallInt("N"), FieldDef::smallInt("ID"), FieldDef::text("NOMBRE", 40),
                  FieldDef::text("ABREV", 4), FieldDef::smallInt("MAXHDIA")},
                 {IndexDef::on("N"), IndexDef::on("ABREV")}}));
    Cursor c(*db_, "prof");
    QVERIFY(c.open());
    const struct {
      int n;
      const char* nombre;
      const char* abrev;
    } rows[] = {{20, "Mu\xF1oz", "MUN"},
                {10,
                 "Garc\xED"
                 "a",
                 "GAR"},
                {30, "Alonso", "ALO"}};
    for (const auto& r : rows) {
      QVERIFY(c.append());
      c.field("N").setInt(r.n);
      c.field("NOMBRE").setString(r.nombre);
      c.field("ABREV").setString(r.abrev);
      c.field("MAXHDIA").setInt(5);
      QVERIFY(c.post());
    }
  }
  void cleanup() {
    db_.reset();
    folder_.reset();
  }

  void rowsAndColumnsFollowTheCursor() {
    Cursor c(*db_, "PROF", "N");
    c.declareFields({{"ABREV", "Abrev.", false, 4},
                     {"NOMBRE", "Nombre", false, 40},
                     {"MAXHDIA",
                      "Max~Horas D\xED"
                      "a",
                      false, 0},
                     {"N", "", true, 0}});
    QVERIFY(c.open());
    TableModel m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.columnCount(), 3);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QString("Abrev."));
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("Max\nHoras Día"));
    QCOMPARE(cell(m, 0, 0), QString("GAR"));
    QCOMPARE(cell(m, 0, 1), QString::fromUtf8("García"));
    QCOMPARE(cell(m, 2, 1), QString("Alonso"));
    QCOMPARE(m.fieldOfColumn(1), 2);
    QCOMPARE(m.columnOfField(0), -1);  // N is hidden

    QVERIFY(c.setIndexName("ABREV"));
    m.reload();
    QCOMPARE(cell(m, 0, 0), QString("ALO"));
    c.setFilter([](const plat::RecordView& r) { return r.field("N").asInt() >= 20; });
    c.setFiltered(true);
    QTRY_COMPARE(m.rowCount(), 2);
    QCOMPARE(cell(m, 1, 1), QString::fromUtf8("Muñoz"));
  }

  void editingGoesThroughTheCursor() {
    Cursor c(*db_, "prof", "N");
    QVERIFY(c.open());
    TableModel m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int nombre = m.columnOfField(c.fieldIndex("NOMBRE"));
    const int n = m.columnOfField(c.fieldIndex("N"));
    QVERIFY(m.flags(m.index(0, nombre)) & Qt::ItemIsEditable);
    QVERIFY(m.setData(m.index(1, nombre), QString::fromUtf8("Muñoz Pérez")));
    QCOMPARE(c.state(), plat::CursorState::Browse);
    {
      Cursor other(*db_, "prof", "N");
      QVERIFY(other.open());
      QVERIFY(other.findKey({20}));
      QCOMPARE(other.field("NOMBRE").asString(), std::string("Mu\xF1oz P\xE9rez"));
    }
    // A key edit keeps the row at its place while the cursor stays on it (the user types
    // on in that row); once the cursor leaves it the grid re-sorts. A value that does not
    // fit is refused and kept.
    QVERIFY(m.setData(m.index(0, n), 40));
    QVERIFY(m.keepsEditedRow());
    QCOMPARE(cell(m, 0, n), QString("40"));
    QVERIFY(m.setData(m.index(0, nombre), QString::fromUtf8("García Gil")));
    QCOMPARE(cell(m, 0, nombre), QString::fromUtf8("García Gil"));
    QCOMPARE(cell(m, 1, nombre), QString::fromUtf8("Muñoz Pérez"));
    QVERIFY(c.moveTo(1));
    QTRY_COMPARE(cell(m, 2, nombre), QString::fromUtf8("García Gil"));
    QVERIFY(!m.keepsEditedRow());
    QVERIFY(!m.setData(m.index(0, n), 1234567));
    QCOMPARE(cell(m, 0, n), QString("20"));
    c.setBeforePost([](Cursor&) { return false; });
    QVERIFY(!m.setData(m.index(0, nombre), "refused"));
    QCOMPARE(cell(m, 0, nombre), QString::fromUtf8("Muñoz Pérez"));
    m.setReadOnly(true);
    QVERIFY(!(m.flags(m.index(0, nombre)) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(m.index(0, nombre), "x"));
  }

  // Storing an edit whose row stays at its place, even when the row is written again as it
  // is stored (derived fields), shows as changed data: no reset, which would close the
  // editor the view opens on the next cell. A row that moves resets the model, announced
  // first so that views store their editors.
  void aStoredRowThatStaysIsNoReset() {
    class ConDerivados : public TableModel {
     public:
      using TableModel::TableModel;

     protected:
      void rowStored() override {
        cursor()->edit();
        cursor()->field("MAXHDIA").setInt(cursor()->field("N").asInt() / 10);
        cursor()->post();
      }
    };
    Cursor c(*db_, "prof", "N");
    QVERIFY(c.open());
    ConDerivados m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy anuncios(&m, &TableModel::aboutToReload);
    const int nombre = m.columnOfField(c.fieldIndex("NOMBRE"));
    const int maxh = m.columnOfField(c.fieldIndex("MAXHDIA"));
    QVERIFY(m.setData(m.index(1, nombre), QStringLiteral("Otro")));
    QTest::qWait(10);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(cell(m, 1, maxh), QStringLiteral("2"));
    // N sorts the rows: the edited row stays while the cursor is on it, and moves to the
    // end once the cursor leaves it.
    const int n = m.columnOfField(c.fieldIndex("N"));
    QVERIFY(m.setData(m.index(0, n), 90));
    QTest::qWait(10);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(cell(m, 0, maxh), QStringLiteral("9"));
    QVERIFY(c.moveTo(1));
    QTRY_COMPARE(resets.count(), 1);
    QCOMPARE(anuncios.count(), 1);
    QCOMPARE(cell(m, 2, maxh), QStringLiteral("9"));
  }

  // A row whose stored value its cursor's filter no longer takes is shown at its place
  // until the cursor leaves it; a reload meanwhile (another row's change) keeps it too.
  void aRowLeavingTheFilterStaysWhileCurrent() {
    Cursor c(*db_, "prof", "N");
    QVERIFY(c.open());
    c.setFilter([](const plat::RecordView& r) { return r.field("N").asInt() < 50; });
    c.setFiltered(true);
    TableModel m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(m.rowCount(), 3);
    const int n = m.columnOfField(c.fieldIndex("N"));
    const int abrev = m.columnOfField(c.fieldIndex("ABREV"));
    QVERIFY(m.setData(m.index(1, n), 60));
    QVERIFY(m.setData(m.index(1, abrev), QStringLiteral("MUX")));
    m.reload();
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(cell(m, 1, abrev), QStringLiteral("MUX"));
    QCOMPARE(cell(m, 2, abrev), QStringLiteral("ALO"));
    QVERIFY(c.moveTo(2));
    QTRY_COMPARE(m.rowCount(), 2);
    QCOMPARE(cell(m, 1, abrev), QStringLiteral("ALO"));
    QCOMPARE(c.field("ABREV").asString(), std::string("ALO"));
  }

  void changesOfOtherCursorsAreShown() {
    Cursor grid(*db_, "prof", "N");
    QVERIFY(grid.open());
    TableModel m(&grid);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    Cursor writer(*db_, "prof");
    QVERIFY(writer.open());
    for (int i = 0; i < 50; ++i) {
      QVERIFY(writer.append());
      writer.field("N").setInt(100 + i);
      QVERIFY(writer.post());
    }
    QCOMPARE(m.rowCount(), 3);  // shown at the next turn of the event loop, once
    QTRY_COMPARE(m.rowCount(), 53);
    QCOMPARE(resets.count(), 1);
    QVERIFY(writer.emptyTable());
    QTRY_COMPARE(m.rowCount(), 0);
  }

  // Several models over one cursor (the report lists of every solution window): a reload
  // of one takes the order anew and the others show it once; none of them takes it anew
  // again for the rest, so the models come to rest. Counted in turns of the event loop.
  void modelsOnOneCursorComeToRest_data() {
    QTest::addColumn<int>("modelos");
    QTest::addColumn<bool>("cambioDeOtroCursor");
    QTest::newRow("dos, recarga") << 2 << false;
    QTest::newRow("tres, recarga") << 3 << false;
    QTest::newRow("dos, otro cursor escribe") << 2 << true;
  }
  void modelsOnOneCursorComeToRest() {
    QFETCH(int, modelos);
    QFETCH(bool, cambioDeOtroCursor);
    Cursor informe(*db_, "prof", "N");
    QVERIFY(informe.open());
    std::vector<std::unique_ptr<TableModel>> m;
    std::vector<std::unique_ptr<QSignalSpy>> resets;
    for (int k = 0; k < modelos; ++k) {
      m.push_back(std::make_unique<TableModel>(&informe));
      resets.push_back(std::make_unique<QSignalSpy>(m.back().get(), &QAbstractItemModel::modelReset));
    }
    if (cambioDeOtroCursor) {
      Cursor writer(*db_, "prof");
      QVERIFY(writer.open());
      QVERIFY(writer.append());
      writer.field("N").setInt(5);
      QVERIFY(writer.post());
    } else {
      m[0]->reload();
    }
    for (int vuelta = 0; vuelta < 200; ++vuelta) QCoreApplication::processEvents();
    int total = 0;
    for (int k = 0; k < modelos; ++k) {
      QVERIFY2(resets[static_cast<std::size_t>(k)]->count() <= 2,
               qPrintable(QString::number(resets[static_cast<std::size_t>(k)]->count())));
      QCOMPARE(m[static_cast<std::size_t>(k)]->rowCount(), cambioDeOtroCursor ? 4 : 3);
      total += resets[static_cast<std::size_t>(k)]->count();
    }
    // At rest: further turns of the loop show nothing anew.
    for (int vuelta = 0; vuelta < 200; ++vuelta) QCoreApplication::processEvents();
    int despues = 0;
    for (const auto& r : resets) despues += r->count();
    QCOMPARE(despues, total);
    QCOMPARE(m.back()->data(m.back()->index(0, 0)).toString().trimmed(),
             cambioDeOtroCursor ? QStringLiteral("5") : QStringLiteral("10"));
  }

  void rowBeingInsertedIsShownAtItsPlace() {
    Cursor c(*db_, "prof", "N");
    QVERIFY(c.open());
    TableModel m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int abrev = m.columnOfField(c.fieldIndex("ABREV"));
    c.setOnNewRecord([](Cursor& t) { return t.field("ABREV").setString("NEW").ok(); });
    c.moveTo(1);
    QVERIFY(c.insert());
    QTRY_COMPARE(m.rowCount(), 4);
    QCOMPARE(cell(m, 1, abrev), QString("NEW"));
    QCOMPARE(cell(m, 2, abrev), QString("MUN"));
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    QVERIFY(c.field("ABREV").setString("NEW2"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cell(m, 1, abrev), QString("NEW2"));
    c.cancel();
    QTRY_COMPARE(m.rowCount(), 3);
    QCOMPARE(cell(m, 1, abrev), QString("MUN"));
  }

  // A new row stored with a key that sorts it elsewhere stays where it was typed while the
  // cursor is on it: the next cells typed go into it, a click on another row reaches that
  // row, and once the cursor leaves it the rows are sorted.
  void aNewRowStaysWhereItWasTypedUntilLeft() {
    Cursor c(*db_, "prof", "ABREV");
    QVERIFY(c.open());
    TableModel m(&c);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int abrev = m.columnOfField(c.fieldIndex("ABREV"));
    const int nombre = m.columnOfField(c.fieldIndex("NOMBRE"));
    QVERIFY(c.append());
    QTRY_COMPARE(m.rowCount(), 4);
    QVERIFY(m.setData(m.index(3, abrev), QStringLiteral("AAA")));
    QTest::qWait(10);
    QCOMPARE(cell(m, 3, abrev), QStringLiteral("AAA"));
    QCOMPARE(m.positionOfRow(3), 0);
    QCOMPARE(m.rowOfPosition(0), 3);
    QVERIFY(m.setData(m.index(3, nombre), QStringLiteral("Nuevo")));
    QTest::qWait(10);
    const QStringList antes{cell(m, 0, abrev), cell(m, 1, abrev), cell(m, 2, abrev),
                            cell(m, 3, abrev)};
    QCOMPARE(antes, (QStringList{"ALO", "GAR", "MUN", "AAA"}));
    QCOMPARE(c.field("NOMBRE").asString(), std::string("Nuevo"));
    // Row 1 shows GAR: the cursor goes to GAR, and the new row sorts first.
    QVERIFY(c.moveTo(m.positionOfRow(1)));
    QCOMPARE(c.field("ABREV").asString(), std::string("GAR"));
    QTRY_COMPARE(cell(m, 0, abrev), QStringLiteral("AAA"));
    QCOMPARE(cell(m, 0, nombre), QStringLiteral("Nuevo"));
    QCOMPARE(m.positionOfRow(2), 2);
  }
};

QTEST_MAIN(TableModelTest)
#include "TableModelTest.moc"
