// The templates window and the blocks of teachers: names refused with a message, a
// repeated subject refused, a title click sorting and painting its title red, and the
// department box giving the prefixes and registering the department.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "dataentry/Plantillas.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/Table.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace fs = std::filesystem;

class TMarcoPlantiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(CreaTablas()));
    QVERIFY(static_cast<bool>(CreaArchivosPrograma()));
    QCOMPARE(ReservaModelo(), 1);
    NombrePlantilla[0] = 0;
  }
  void cleanup() {
    dataMod_.reset();
    LiberaModelo();
    mensajes_.reset();
    carpeta_.reset();
  }

  // "../x", "a/b" and 41 characters are refused with a message and make no folder; a
  // good name is made, listed and chosen.
  void crearPlantillaRechazaNombresQueSalenDeLaCarpeta() {
    TMarcoPlanti w;
    QCOMPARE(w.cbPlantillas->currentText(), QStringLiteral("general"));
    for (const QString& nombre :
         {QStringLiteral("../x"), QStringLiteral("a/b"), QString(41, QLatin1Char('n'))}) {
      w.PideNombre = [nombre] { return nombre; };
      mensajes_->clear();
      w.BCrearPlantilla->click();
      QCOMPARE(mensajes_->shown().size(), std::size_t{1});
      QCOMPARE(w.cbPlantillas->count(), 1);
    }
    QVERIFY(!fs::exists(carpeta_->path() / "x"));
    QVERIFY(!fs::exists(carpeta_->path() / "plantillas" / "a"));
    w.PideNombre = [] { return QString(); };
    w.BCrearPlantilla->click();  // nothing asked, nothing made
    QCOMPARE(w.cbPlantillas->count(), 1);
    w.PideNombre = [] { return QStringLiteral("Primaria"); };
    w.BCrearPlantilla->click();
    QCOMPARE(w.cbPlantillas->currentText(), QStringLiteral("Primaria"));
    QCOMPARE(QString::fromLatin1(NombrePlantilla), QStringLiteral("Primaria"));
    QCOMPARE(DataMod->DatabasePlanti.folder(), carpeta_->path() / "plantillas" / "Primaria");
  }

  // A typed template name counts once it is listed.
  void textoNoListadoSeIgnora() {
    QCOMPARE(CreaPlantilla("eso"), CreacionPlantilla::Creada);
    TMarcoPlanti w;
    w.cbPlantillas->setEditText(QStringLiteral("es"));
    QCOMPARE(DataMod->DatabasePlanti.folder(), carpeta_->path() / "plantillas" / "eso");
    w.cbPlantillas->setEditText(QStringLiteral("general"));
    QCOMPARE(DataMod->DatabasePlanti.folder(), carpeta_->path() / "plantillas" / "general");
  }

  // A second subject of the same abbreviation is refused with "Esta asignatura ya
  // existe."; a title click sorts, renumbers and paints its title red.
  void asignaturaRepetidaYOrdenPorTitulo() {
    TMarcoPlanti w;
    w.show();
    plat::Cursor& t = DataMod->TablaNomAsgPl;
    for (const char* a : {"MAT", "BIO"}) {
      w.MInsertarClick();
      QVERIFY(t.field("ABREV").setString(a).ok());
      QVERIFY(t.post().ok());
    }
    QCOMPARE(t.field("POND").asInt(), 1);
    QCOMPARE(t.field("ESTILOFOND").asInt(), 4);
    w.MInsertarClick();
    QVERIFY(t.field("ABREV").setString("MAT").ok());
    QVERIFY(!t.post().ok());
    QCOMPARE(mensajes_->shown().back().text, std::string("Esta asignatura ya existe."));
    t.cancel();
    QCOMPARE(t.recordCount(), 2);

    auto* modelo = static_cast<ModeloRejilla*>(w.DBGridNomAsgPl->model());
    const int columna = modelo->ColumnaDeCampo("ABREV");
    w.DBGridNomAsgPl->horizontalHeader()->sectionClicked(columna);
    QCOMPARE(CampoOrdenPl, std::string("TablaNomAsgPlABREV"));
    QCOMPARE(QString::fromLatin1(t.row(0).field("ABREV").asString().c_str()),
             QStringLiteral("BIO"));
    QCOMPARE(t.row(0).field("N").asInt(), 1);
    QCOMPARE(
        modelo->headerData(columna, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
        QColor(255, 0, 0));
  }

  // Choosing a department gives the code and name prefixes, and the next row posted in
  // the copy registers it; Cancel merges nothing.
  void departamentoDaLosPrefijosYSeRegistra() {
    TFormAnadirProfes f;
    f.wwDBLookupDepartProf->setEditText(QString::fromUtf8("Matem\xC3\xA1ticas"));
    QCOMPARE(f.EdAbrevEmpieza->text(), QStringLiteral("Ma"));
    QCOMPARE(f.EdNombreEmpieza->text(), QString::fromUtf8("Profesor Matem\xC3\xA1ticas"));
    f.EdNumProf->setValue(2);
    f.BAnadirBloque->click();
    QCOMPARE(DataMod->TablaProfTemp.recordCount(), 2);
    plat::Cursor dep(DataMod->Database, "Depart.dbf", "DEP");
    QVERIFY(dep.open().ok());
    QVERIFY(dep.findKey({plat::Value("Matem\xE1ticas")}));
    f.BCancelar->click();
    plat::Cursor prof(DataMod->Database, "prof.dbf");
    QVERIFY(prof.open().ok());
    QCOMPARE(prof.recordCount(), 0);
  }

 private:
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
};

QTEST_MAIN(TMarcoPlantiTest)
#include "TMarcoPlantiTest.moc"
