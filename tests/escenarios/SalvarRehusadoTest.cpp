// A save the user declined is not made by a later Enter. "No" at "¿Salvar?" before
// "Combinar horarios" closes the school unsaved: the main window's title names no file, and
// "Abrir datos" afterwards asks nothing (the Enter that accepts the file's name cannot
// answer a question for it). Asked again about the same changes (the first command
// cancelled at its file dialog), the question waits on "Cancelar". Either way the file
// keeps every byte it had.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Escenario.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QByteArray Bytes(const fs::path& archivo) {
  QFile f(QString::fromStdString(archivo.string()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Escribe(const fs::path& archivo, const QByteArray& bytes) {
  QFile f(QString::fromStdString(archivo.string()));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Ctrl+M on the first cell of the shown timetable that holds a session: its piece, -1
// when none does.
int MarcaUnaSesion(TMarcoSoluc* w) {
  TRejillaHorario* g = w->Rejilla();
  for (int f = 1; f < w->NumFilas(); ++f)
    for (int c = 1; c < w->NumColumnas(); ++c) {
      g->PonCelda(c, f);
      int dia = 0, media = 0, entidad = 0;
      if (!w->CeldaActual(dia, media, entidad)) continue;
      const int q = w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
      if (q < 0) continue;
      PulsaCelda(g, c, f);
      QTest::keyClick(g, Qt::Key_M, Qt::ControlModifier);
      return q;
    }
  return -1;
}

// "Abrir datos" as the user in a hurry does it: whatever comes first gets the file's name
// typed and Enter. A question that comes has its text and whether Enter answers Cancel
// kept, and takes that Enter; the file dialog, if it comes, then gets the name.
struct AbrirConPrisa {
  QStringList preguntas;
  bool introCancela = true;
};

void AbreConPrisa(Programa& p, const fs::path& archivo, AbrirConPrisa& r) {
  const QString nombre = QString::fromStdString(archivo.string());
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
      r.preguntas << caja->text();
      r.introCancela = r.introCancela && caja->defaultButton() == caja->button(QMessageBox::Cancel);
      QTest::keyClick(caja, Qt::Key_Return);
    } else if (auto* d = qobject_cast<QFileDialog*>(modal)) {
      auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!caja) return d->reject();
      caja->setText(nombre);
      QTest::keyClick(caja, Qt::Key_Return);
    }
  });
  reloj.start(0);
  p.Orden("MAbrirDatos0");
  Espera([] { return !QApplication::activeModalWidget(); }, 20000);
  reloj.stop();
}

}  // namespace

class SalvarRehusadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The example school with a timetable, saved once (generated when it has none).
  void initTestCase() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      p.Orden("MSalvarDatos");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      SolucionModificada = DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    conHorario_ = Bytes(archivo);
    QVERIFY(!conHorario_.isEmpty());
  }

  void noAntesDeCombinarCierraLaEscuela() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Ruta() / "escuela.dat";
    QVERIFY(Escribe(archivo, conHorario_));
    const QString ruta = QString::fromStdString(archivo.string());
    int pieza = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMainForm& m = p.Principal();
      QVERIFY(m.windowTitle().contains(ruta));
      pieza = MarcaUnaSesion(ListaMarcoSoluc[0]);
      QVERIFY(pieza >= 0);
      QVERIFY(Sesiones[pieza].Indicadores & IndMarcada);

      // "Combinar horarios": "No" to the save, and the assistant closed unused.
      QString pregunta;
      Responde(QMessageBox::No, &pregunta);
      bool asistente = false;
      AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
        asistente = true;
        QTest::mouseClick(w->BCerrar, Qt::LeftButton);
      });
      p.Orden("MAsistenteCombinarHorarios2");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY2(pregunta.endsWith(QString::fromUtf8("¿Salvar?")), qPrintable(pregunta));
      QVERIFY(asistente);
      QVERIFY2(!m.windowTitle().contains(QStringLiteral("escuela")), qPrintable(m.windowTitle()));

      // "Abrir datos" of the same file: no question about what was declined.
      AbrirConPrisa r;
      AbreConPrisa(p, archivo, r);
      QVERIFY2(r.preguntas.isEmpty(), qPrintable(r.preguntas.join(QLatin1Char('|'))));
      QVERIFY(m.windowTitle().contains(ruta));
      QVERIFY(!(Sesiones[pieza].Indicadores & IndMarcada));
      QCOMPARE(Bytes(archivo), conHorario_);
      QVERIFY(p.Cierra());
    }
    QCOMPARE(Bytes(archivo), conHorario_);
  }

  // "No" at "Abrir datos", its file dialog cancelled: the school stays open with its
  // change, and the next "Abrir datos" asks again with Enter on "Cancelar". That Enter
  // writes nothing and opens nothing; "No" then opens the file as it is on disk.
  void preguntaOtraVezEsperaEnCancelar() {
    Carpeta carpeta;
    const fs::path archivo = carpeta.Ruta() / "escuela.dat";
    QVERIFY(Escribe(archivo, conHorario_));
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      const int pieza = MarcaUnaSesion(ListaMarcoSoluc[0]);
      QVERIFY(pieza >= 0);

      Responde(QMessageBox::No);
      CancelaArchivo();
      p.Orden("MAbrirDatos0");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(Sesiones[pieza].Indicadores & IndMarcada);

      AbrirConPrisa r;
      AbreConPrisa(p, archivo, r);
      QCOMPARE(r.preguntas.size(), 1);
      QVERIFY(r.introCancela);
      QVERIFY(Sesiones[pieza].Indicadores & IndMarcada);
      QCOMPARE(Bytes(archivo), conHorario_);

      Responde(QMessageBox::No);
      EligeArchivo(archivo);
      p.Orden("MAbrirDatos0");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY(!(Sesiones[pieza].Indicadores & IndMarcada));
      QVERIFY(p.Cierra());
    }
    QCOMPARE(Bytes(archivo), conHorario_);
  }

 private:
  QByteArray conHorario_;
};

ESCENARIO_MAIN(SalvarRehusadoTest)
#include "SalvarRehusadoTest.moc"
