// The import and export assistants of the assembled program over an open, edited school:
// a management program without its converter, a source table the import cannot read, and
// "Cerrar" leave the school, its windows and its flags as they were, and the assistant
// stays on its choice after the converter's message; the school saved afterwards keeps
// its edit.
#include <QAbstractButton>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TFormAsistenteExportar.h"
#include "shell/forms/TFormAsistenteImportarDatos.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// What the user sees of the program and what it holds.
struct Estado {
  QString titulo;
  QWidget* datos = nullptr;
  QWidget* solucion = nullptr;
  bool menuDatos = false, cargados = false, modificados = false;
  int lineas = 0;
  std::string ruta;
  static Estado De(TMainForm& m) {
    return {m.windowTitle(), MarcoDatos,       ListaMarcoSoluc[0], m.MenuDatosActivo(),
            DatosCargados,   DatosModificados, NumLineasAsig,      plat::fieldString(RutaDatos)};
  }
  bool operator==(const Estado& o) const {
    return titulo == o.titulo && datos == o.datos && solucion == o.solucion &&
           menuDatos == o.menuDatos && cargados == o.cargados && modificados == o.modificados &&
           lineas == o.lineas && ruta == o.ruta;
  }
};

// Clicks the item of the assistant's radio group.
void Elige(TFormAsistenteIntercambio* a, int item) {
  auto* b = a->RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(item));
  if (!b) qFatal("no item %d", item);
  if (!QTest::qWaitForWindowExposed(a)) qFatal("the assistant is not shown");
  // On its round box: a radio button takes clicks on its box and its text only.
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
  if (a->ItemIndex() != item) qFatal("item %d not chosen (%d)", item, a->ItemIndex());
}

// "Siguiente" with a choice whose converter is missing: the message (answered OK) and the
// assistant still on its choice; then "Cerrar". False when the assistant left its page.
bool ConversorQueFalta(TFormAsistenteIntercambio* a, int item, QString* aviso) {
  Elige(a, item);
  Responde(QMessageBox::Ok, aviso);
  QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
  const bool enSuPagina = a->isVisible() && a->Paso() == 1 && a->RadioGroup1->isVisible() &&
                          a->BSiguiente->isVisible() && !a->BAnterior->isVisible();
  QTest::mouseClick(a->BCerrar, Qt::LeftButton);
  return enSuPagina;
}

}  // namespace

class IntercambioCanceladoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unAsistenteCanceladoDejaLaEscuela() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString nombre = QStringLiteral("Antes de importar");
    const QString otro = QStringLiteral("Sin guardar");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
      QVERIFY(DatosModificados);

      // Importar Datos: "Sí" saves first; the converter of "Delphos" is missing; Cerrar.
      QString pregunta, aviso;
      bool enSuPagina = false;
      Responde(QMessageBox::Yes, &pregunta);
      AlAbrirse<TFormAsistenteImportarDatos>(
          [&](TFormAsistenteImportarDatos* a) { enSuPagina = ConversorQueFalta(a, 4, &aviso); });
      Estado antes = Estado::De(m);
      p.Orden("MImportarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(pregunta.contains(QStringLiteral("modificado")), qPrintable(pregunta));
      QVERIFY2(aviso.contains(QStringLiteral("TransVastelDelphos.exe")), qPrintable(aviso));
      QVERIFY(enSuPagina);
      QVERIFY(!DatosModificados);  // saved at the question
      antes.modificados = false;
      QVERIFY(Estado::De(m) == antes);
      QVERIFY(HayProfesor(nombre));

      // Edited again, not saved: "No", then a source table without a field the import
      // reads; then the assistant closed without a choice. Nothing changes either time.
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, FilaProfesor(d->DBGridProf, 0) + 1),
                   "NOMBRE", otro);
      QVERIFY(DatosModificados);
      const fs::path proft = carpeta.Ruta() / "ktemp" / "proft.dbf";
      fs::create_directories(proft.parent_path());
      QVERIFY(
          plat::createTableFile(
              proft, {{plat::FieldDef::text("ABREV", 4), plat::FieldDef::text("NOMBRE", 40)}, {}})
              .ok());
      antes = Estado::De(m);
      QString falta;
      Responde(QMessageBox::No);
      AlAbrirse<TFormAsistenteImportarDatos>([&falta](TFormAsistenteImportarDatos* a) {
        Elige(a, 0);
        Responde(QMessageBox::Ok, &falta);
        QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
      });
      p.Orden("MImportarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(falta.contains(QStringLiteral("DEPART")), qPrintable(falta));
      QVERIFY(Estado::De(m) == antes);

      Responde(QMessageBox::No);
      AlAbrirse<TFormAsistenteImportarDatos>(
          [](TFormAsistenteImportarDatos* a) { QTest::mouseClick(a->BCerrar, Qt::LeftButton); });
      p.Orden("MImportarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(Estado::De(m) == antes);

      // Exportar: the converter of "Saga" is missing; the assistant stays on its choice.
      // (The broken table goes first: the export would add rows to it.)
      fs::remove(proft);
      aviso.clear();
      enSuPagina = false;
      AlAbrirse<TFormAsistenteExportar>(
          [&](TFormAsistenteExportar* a) { enSuPagina = ConversorQueFalta(a, 6, &aviso); });
      p.Orden("MExportar");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(aviso.contains(QStringLiteral("TransVastelSaga.exe")), qPrintable(aviso));
      QVERIFY(enSuPagina);
      QVERIFY(Estado::De(m) == antes);

      // The school is still the user's: saved over its file with both edits.
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      SolucionModificada = false;
      QVERIFY(p.Cierra());
    }
    Modelo leido(escuela);
    QVERIFY(leido.Leido());
    QCOMPARE(NumGrupos, 36);
    QVERIFY(HayProfesor(nombre));
    QVERIFY(HayProfesor(otro));
  }
};

ESCENARIO_MAIN(IntercambioCanceladoTest)
#include "IntercambioCanceladoTest.moc"
