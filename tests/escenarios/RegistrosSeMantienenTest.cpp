// The data window keeps the records the user was on through the dialogs that rebuild or
// rewrite its tables: "Parámetros generales" (which makes the windows anew) and a
// department's import. What is typed next into a record field goes into that record, and
// the saved file has it there.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The current record's abbreviation of a record table.
QString Actual(plat::Cursor& t) {
  return QString::fromStdString(t.field("ABREV").asString()).trimmed();
}

// A row of a record grid other than the first and "*", from the k-th on.
int FilaDe(QTableView* g, int k) {
  for (int f = k; f < g->model()->rowCount(); ++f) {
    const QString a = Celda(g, f, "ABREV").trimmed();
    if (!a.isEmpty() && a != QLatin1String("*")) return f;
  }
  return -1;
}

// Types a name into the teacher's record field, as the user does.
void EscribeNombre(TMarcoDatos* d, const QString& nombre) {
  auto* caja = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"));
  QVERIFY(caja && caja->isVisible() && caja->isEnabled());
  EscribeEn(caja, nombre);
}

QString NombreDe(const QString& abrev) {
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id != Ninguno &&
        QString::fromLatin1(plat::fieldString(Profesores[i].ABREV)).trimmed() == abrev)
      return QString::fromLatin1(plat::fieldString(Profesores[i].NOMBRE)).trimmed();
  return {};
}

void EligeCarpeta(const fs::path& carpeta) {
  AlAbrirse<QFileDialog>([carpeta](QFileDialog* d) {
    auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!caja) return d->reject();
    caja->setText(QString::fromStdString(carpeta.string()));
    QTest::keyClick(caja, Qt::Key_Return);
  });
}

}  // namespace

class RegistrosSeMantienenTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void parametrosGeneralesConservanElRegistro_data() {
    QTest::addColumn<bool>("conexiones");
    QTest::newRow("profesores") << false;
    QTest::newRow("conexiones") << true;
  }
  // A teacher (a connection) chosen on its tab, "Parámetros generales" accepted: the tab
  // comes back on that teacher (connection); a name typed into the teacher's record goes
  // to that teacher.
  void parametrosGeneralesConservanElRegistro() {
    QFETCH(bool, conexiones);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString profe;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QWidget* tab = conexiones ? d->TabConex : d->TabProfes;
      RejillaDatos* g = conexiones ? d->DBGridListaConex : d->DBGridProf;
      plat::Cursor& t = conexiones ? DataMod->TablaConex : DataMod->TablaProf;
      ClicPestana(d->PageControl, tab);
      const int fila = FilaDe(g, 4);
      QVERIFY(fila > 0);
      ClicCelda(g, fila, "ABREV");
      const QString registro = Actual(t);
      QCOMPARE(registro, Celda(g, fila, "ABREV").trimmed());

      AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      d = p.Datos();
      QVERIFY(d);
      tab = conexiones ? d->TabConex : d->TabProfes;
      g = conexiones ? d->DBGridListaConex : d->DBGridProf;
      QCOMPARE(d->PageControl->currentWidget(), tab);
      QCOMPARE(Actual(t), registro);
      QCOMPARE(Celda(g, g->currentIndex().row(), "ABREV").trimmed(), registro);
      if (conexiones) {
        QCOMPARE(d->DBTextConex->text().trimmed(), registro);
        ClicPestana(d->PageControl, d->TabProfes);
        const int f = FilaDe(d->DBGridProf, 4);
        ClicCelda(d->DBGridProf, f, "ABREV");
      } else {
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"))->text().trimmed(),
                 registro);
      }
      profe = Actual(DataMod->TablaProf);
      EscribeNombre(d, QStringLiteral("Sigue Aqui"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NombreDe(profe), QStringLiteral("Sigue Aqui"));
  }

  // Connection 010 chosen, the "Pr/Gr/As" tab visited, back on "Conex.": the tab is still
  // on 010, its lines are shown, and a number typed into its first line goes to a line of
  // 010 in the saved file.
  void conexionSeMantieneTrasOtraPestana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      TMarcoDatos* d = ConVistaPGA(p);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabConex);
      RejillaDatos* g = d->DBGridListaConex;
      const int fila = Fila(g, "ABREV", QStringLiteral("010"));
      QVERIFY(fila > 0);
      ClicCelda(g, fila, "ABREV");
      QCOMPARE(d->DBTextConex->text().trimmed(), QStringLiteral("010"));

      ClicPestana(d->PageControl, d->TabPGA);
      ClicPestana(d->PageControl, d->TabConex);
      QCOMPARE(d->DBTextConex->text().trimmed(), QStringLiteral("010"));
      QCOMPARE(Actual(DataMod->TablaConex), QStringLiteral("010"));
      QCOMPARE(Celda(g, g->currentIndex().row(), "ABREV").trimmed(), QStringLiteral("010"));
      RejillaDatos* lineas = d->DBGridConex;
      QVERIFY(lineas->model()->rowCount() > 0);
      EscribeCelda(lineas, 0, "NALUM", QStringLiteral("77"));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QStringList conexiones;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (LineasAsig[i].id == i && LineasAsig[i].NALUM == 77)
        conexiones << QString::number(LineasAsig[i].NCON) + QLatin1Char('/') +
                          QString::number(LineasAsig[i].NCONFLEX);
    // A member of the connection, as a normal or as a flexible one.
    QCOMPARE(conexiones.size(), 1);
    QVERIFY2(conexiones[0].startsWith(QLatin1String("10/")) ||
                 conexiones[0].endsWith(QLatin1String("/10")),
             qPrintable(conexiones[0]));
  }

  // A teacher of the department chosen, the department's set exported and imported: the
  // teachers' tab still shows that teacher.
  void importarDepartamentoConservaElProfesor() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path conjunto = carpeta.Ruta() / "conjunto";
    fs::create_directories(conjunto);
    QString profe;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      const QString dep = QString::fromStdString(d->PanelDepart->Departamento()).trimmed();
      QVERIFY(!dep.isEmpty());
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridProf;
      int fila = -1;
      plat::Cursor& t = DataMod->TablaProf;
      for (int f = 2; f < t.recordCount() && fila < 0; ++f)
        if (QString::fromStdString(t.row(f).field("DEPART").asString()).trimmed() == dep &&
            QString::fromStdString(t.row(f).field("ABREV").asString()).trimmed() != "*")
          fila = f;
      QVERIFY2(fila > 0, qPrintable(dep));
      ClicCelda(g, fila, "ABREV");
      profe = Actual(DataMod->TablaProf);

      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      EligeCarpeta(conjunto);
      Responde(QMessageBox::Ok);
      QTest::mouseClick(pd->BExportarDepart, Qt::LeftButton);
      QApplication::processEvents();
      EligeCarpeta(conjunto);
      QString fin;
      Responde(QMessageBox::Ok, &fin);
      QTest::mouseClick(pd->BImportarDepart, Qt::LeftButton);
      QApplication::processEvents();
      QCOMPARE(fin, QStringLiteral("Proceso terminado"));

      ClicPestana(d->PageControl, d->TabProfes);
      QCOMPARE(Actual(DataMod->TablaProf), profe);
      QCOMPARE(Celda(g, g->currentIndex().row(), "ABREV").trimmed(), profe);
      EscribeNombre(d, QStringLiteral("Sigue Aqui"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NombreDe(profe), QStringLiteral("Sigue Aqui"));
  }
};

ESCENARIO_MAIN(RegistrosSeMantienenTest)
#include "RegistrosSeMantienenTest.moc"
