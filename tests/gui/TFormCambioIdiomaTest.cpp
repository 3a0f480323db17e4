// The names dialog: the hour grid by the half-hours switch, the grids editing the
// globals in place with their widths, OK writing the words and day names to the
// language file, and any other way out keeping none of the changes.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "files/Config.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/ProfileFile.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TFormCambioIdioma.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/TextosCortados.h"

class TFormCambioIdiomaTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<plat::ProfileFile> ini_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  plat::ProfileFile* antes_ = nullptr;
  TFilaHora horas_[NumFilasHora];
  char dias_[7][21];

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    ini_ = std::make_unique<plat::ProfileFile>(carpeta_->path() / "Prueba.IDI");
    antes_ = IniIdioma;
    IniIdioma = ini_.get();
    std::memcpy(horas_, TablaHoras, sizeof horas_);
    std::memcpy(dias_, NombresDias, sizeof dias_);
    for (int h = 0; h < 20; ++h) {
      plat::setField(TablaHoras[2 * h].Numero, std::to_string(h + 1));
      plat::setField(TablaHoras[2 * h + 1].Numero, std::to_string(h + 1) + "\xBD");
      plat::setField(TablaHoras[2 * h].Inicio, "08:00");
    }
  }
  void cleanup() {
    IniIdioma = antes_;
    std::memcpy(TablaHoras, horas_, sizeof horas_);
    std::memcpy(NombresDias, dias_, sizeof dias_);
    ini_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void filasPorMediasHoras_data() {
    QTest::addColumn<int>("medias");
    QTest::addColumn<int>("visibles");
    QTest::newRow("sin medias horas") << 0 << 20;
    QTest::newRow("con medias horas") << 1 << 40;
  }
  void filasPorMediasHoras() {
    QFETCH(int, medias);
    QFETCH(int, visibles);
    const int32_t guardado = UsarMediasHoras;
    UsarMediasHoras = medias;
    TFormCambioIdioma f;
    int n = 0;
    for (int r = 0; r < f.OvcTableHoras->rowCount(); ++r)
      n += f.OvcTableHoras->isRowHidden(r) ? 0 : 1;
    QCOMPARE(n, visibles);
    QVERIFY(!f.OvcTableHoras->isRowHidden(0));
    UsarMediasHoras = guardado;
  }

  // Every title and word of both grids whole, in rows of one line, and the captions of the
  // dialog too.
  void nadaSeCorta() {
    TFormCambioIdioma f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (QTableWidget* t : {f.OvcTableDias, f.OvcTableHoras}) {
      const QFontMetrics fm = t->fontMetrics();
      int total = 0;
      for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        QVERIFY2(t->columnWidth(c) >= t->horizontalHeader()->sectionSizeHint(c),
                 qPrintable(t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text()
                                                       : QString::number(c)));
        for (int r = 0; r < t->rowCount(); ++r)
          if (const QTableWidgetItem* i = t->item(r, c); i && !t->isRowHidden(r))
            QVERIFY2(t->columnWidth(c) >= fm.horizontalAdvance(i->text()), qPrintable(i->text()));
        total += t->columnWidth(c);
      }
      QVERIFY(t->viewport()->width() >= total);
      for (int r = 0; r < t->rowCount(); ++r) QVERIFY(t->rowHeight(r) <= fm.height() + 8);
    }
    const QStringList cortados = testing_support::TextosCortados(f);
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
  }

  // The grids write the globals at once, cut to each column's width; the hour of 10 and
  // a half fits the number cell.
  void rejillasEditanGlobales() {
    TFormCambioIdioma f;
    QCOMPARE(f.OvcTableHoras->item(19, 0)->text(), QString::fromUtf8("10\u00BD"));
    f.OvcTableHoras->item(2, 2)->setText(QStringLiteral(" 09:15 "));
    QCOMPARE(std::string(plat::fieldView(TablaHoras[2].Inicio)), std::string("09:15"));
    f.OvcTableHoras->item(2, 1)->setText(QStringLiteral("una hora muy muy larga"));
    QCOMPARE(std::string(plat::fieldView(TablaHoras[2].Texto)), std::string("una hora muy mu"));
    f.OvcTableHoras->item(2, 0)->setText(QStringLiteral("1234"));
    QCOMPARE(std::string(plat::fieldView(TablaHoras[2].Numero)), std::string("123"));
    f.OvcTableDias->item(0, 1)->setText(QStringLiteral("Luns"));
    QCOMPARE(std::string(plat::fieldView(NombresDias[0])), std::string("Luns"));
    // Closing without OK writes nothing to the language file and puts the day names and
    // the hours back as they were.
    f.reject();
    QVERIFY(!ini_->hasKey("Otros", "SLunes"));
    QCOMPARE(std::string(plat::fieldView(TablaHoras[2].Inicio)), std::string("08:00"));
    QCOMPARE(std::string(plat::fieldView(TablaHoras[2].Texto)), std::string("2"));
    QCOMPARE(std::string(plat::fieldView(NombresDias[0])), std::string("Lunes"));
  }

  // A start hour or a length that does not read as one is refused with a message and the
  // stored value stays.
  void horasQueNoSonHorasSeRechazan_data() {
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("hora") << 2 << QStringLiteral("9:05") << true;
    QTest::newRow("hora vacia") << 2 << QString() << true;
    QTest::newRow("hora 24") << 2 << QStringLiteral("24:00") << false;
    QTest::newRow("minutos 60") << 2 << QStringLiteral("08:60") << false;
    QTest::newRow("texto") << 2 << QStringLiteral("ocho") << false;
    QTest::newRow("duracion") << 3 << QStringLiteral("55") << true;
    QTest::newRow("duracion letras") << 3 << QStringLiteral("5x") << false;
    QTest::newRow("duracion larga") << 3 << QStringLiteral("1000") << false;
  }
  void horasQueNoSonHorasSeRechazan() {
    QFETCH(int, columna);
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    TFormCambioIdioma f;
    const QString antes = f.OvcTableHoras->item(2, columna)->text();
    const std::size_t avisos = mensajes_->shown().size();
    f.OvcTableHoras->item(2, columna)->setText(texto);
    const char* campo = columna == 2 ? TablaHoras[2].Inicio : TablaHoras[2].Duracion;
    if (valida) {
      QCOMPARE(QString::fromLatin1(campo), texto);
      QCOMPARE(mensajes_->shown().size(), avisos);
    } else {
      QCOMPARE(QString::fromLatin1(campo), antes);
      QCOMPARE(f.OvcTableHoras->item(2, columna)->text(), antes);
      QCOMPARE(mensajes_->shown().size(), avisos + 1);
    }
  }

  // OK writes the four words (cut at 20) and the seven day names to section "Otros".
  void okEscribeIdioma() {
    TFormCambioIdioma f;
    QCOMPARE(f.EdHorario->text(), QStringLiteral("Horario"));
    f.EdProf->setMaxLength(100);
    f.EdProf->setText(QStringLiteral("Docente con un nombre largo"));
    f.OvcTableDias->item(0, 1)->setText(QStringLiteral("Dilluns"));
    QTest::mouseClick(f.BOK, Qt::LeftButton);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(std::string(plat::fieldView(TituloProfesor)), std::string("Docente con un nombr"));
    QCOMPARE(ini_->readString("Otros", "SProfe", ""), std::string("Docente con un nombr"));
    QCOMPARE(ini_->readString("Otros", "SHorario", ""), std::string("Horario"));
    QCOMPARE(ini_->readString("Otros", "SLunes", ""), std::string("Dilluns"));
    QCOMPARE(ini_->readString("Otros", "SDomingo", ""), std::string("Domingo"));
  }
};

int main(int argc, char** argv) {
  TAplicacion app(argc, argv);
  TFormCambioIdiomaTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "TFormCambioIdiomaTest.moc"
