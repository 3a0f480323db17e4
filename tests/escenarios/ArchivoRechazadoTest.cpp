// Damaged data files handed to "Abrir datos" and chosen among the recent files of the
// assembled program, with a school open (and edited) and with none: each is refused with a message
// that names it, and the program stays as it was: the same windows, caption, menus and modified
// flags; the edited school saved afterwards comes back whole with its edit. A damaged
// snapshot chosen in "Recuperar estados anteriores" is refused the same way.
#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <fstream>
#include <functional>
#include <iterator>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ArchivoDatos.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormEstados.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/ArchivosDanados.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

std::string LeeBytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void EscribeBytes(const fs::path& ruta, const std::string& bytes) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

// The item of the recent files (in the menu bar in use) that names this file.
QAction* Reciente(Programa& p, const fs::path& archivo) {
  const QString nombre = QString::fromStdString(archivo.filename().string());
  for (QMenuBar* barra : p.Principal().findChildren<QMenuBar*>()) {
    if (!barra->isVisible()) continue;
    for (QMenu* m : barra->findChildren<QMenu*>())
      for (QAction* a : m->actions())
        if (a->isVisible() && a->isEnabled() &&
            a->objectName().startsWith(QLatin1String("MHist")) &&
            a->data().toString().endsWith(nombre))
          return a;
  }
  return nullptr;
}

// A file handed to the program by `abre` (a menu command): the save question, when the
// data are modified, answered No; the file chosen in the file dialog when `dialogo`. The
// text of the box that follows (answered OK).
QString AbreRechazado(const std::function<void()>& abre, const fs::path& archivo, bool dialogo,
                      bool pregunta, QString* textoPregunta) {
  QString texto;
  QString* t = &texto;
  auto dialogoYRechazo = [archivo, dialogo, t] {
    if (dialogo) EligeArchivo(archivo);
    Responde(QMessageBox::Ok, t);
  };
  if (pregunta) {
    AlAbrirse<QMessageBox>([dialogoYRechazo, textoPregunta](QMessageBox* caja) {
      *textoPregunta = caja->text();
      QAbstractButton* no = caja->button(QMessageBox::No);
      if (!no) qFatal("the save question has no No: %s", qPrintable(caja->text()));
      QTest::mouseClick(no, Qt::LeftButton);
      dialogoYRechazo();
    });
  } else {
    dialogoYRechazo();
  }
  abre();
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  return texto;
}

// What the user sees of the program and what it holds, to compare before and after.
struct Estado {
  QString titulo;
  bool menuDatos = false;
  QWidget* datos = nullptr;
  QWidget* solucion = nullptr;
  QWidget* pestana = nullptr;
  bool cargados = false, datosModificados = false, solucionModificada = false;
  int grupos = 0, lineas = 0;
  std::string ruta;

  static Estado De(Programa& p) {
    Estado e;
    e.titulo = p.Principal().windowTitle();
    e.menuDatos = p.Principal().MenuDatosActivo();
    e.datos = MarcoDatos;
    e.solucion = ListaMarcoSoluc[0];
    e.pestana = MarcoDatos ? MarcoDatos->PageControl->currentWidget() : nullptr;
    e.cargados = DatosCargados;
    e.datosModificados = DatosModificados;
    e.solucionModificada = SolucionModificada;
    e.grupos = NumGrupos;
    e.lineas = NumLineasAsig;
    e.ruta = plat::fieldString(RutaDatos);
    return e;
  }
  bool operator==(const Estado& o) const {
    return titulo == o.titulo && menuDatos == o.menuDatos && datos == o.datos &&
           solucion == o.solucion && pestana == o.pestana && cargados == o.cargados &&
           datosModificados == o.datosModificados && solucionModificada == o.solucionModificada &&
           grupos == o.grupos && lineas == o.lineas && ruta == o.ruta;
  }
};

}  // namespace

class ArchivoRechazadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unArchivoDanadoNoCambiaNada_data() {
    QTest::addColumn<bool>("abierta");
    // The program starts with no school first: the rows share the process.
    QTest::newRow("sin escuela") << false;
    QTest::newRow("con una escuela abierta") << true;
  }

  void unArchivoDanadoNoCambiaNada() {
    QFETCH(bool, abierta);
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const auto danados = testing_support::ArchivosDanados(LeeBytes(escuela));
    const QString nombre = QStringLiteral("Editada por el usuario");
    // A school opened at an earlier start: its file is among the recent files.
    const fs::path reciente = carpeta.Ruta() / "otra" / "RECIENTE.DAT";
    EscribeBytes(reciente, LeeBytes(escuela));
    {
      Programa previo;
      QVERIFY(previo.Abre(reciente));
      SolucionModificada = DatosModificados = false;
      QVERIFY(previo.Cierra());
    }
    // The next start is a new process, with nothing loaded.
    DatosCargados = false;
    {
      Programa p;
      if (abierta) {
        TMarcoDatos* d = p.Abre(escuela);
        QVERIFY(d);
        // An edit not saved yet: the refused files must not lose it.
        ClicPestana(d->PageControl, d->TabProfes);
        EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
        QVERIFY(DatosModificados);
      }
      const Estado antes = Estado::De(p);
      QCOMPARE(antes.cargados, abierta);
      const QPointer<QWidget> datos = antes.datos;
      int k = 0;
      for (const auto& danado : danados) {
        const fs::path malo = carpeta.Ruta() / "otra" / ("DANADO" + std::to_string(++k) + ".DAT");
        EscribeBytes(malo, danado.bytes);
        // The same bytes put in place of the recent file since it was last opened.
        EscribeBytes(reciente, danado.bytes);
        for (const bool desdeRecientes : {false, true}) {
          const QByteArray caso = QByteArray::fromStdString(danado.caso) +
                                  (desdeRecientes ? " (archivos recientes)" : " (Abrir datos)");
          const fs::path archivo = desdeRecientes ? reciente : malo;
          std::function<void()> abre;
          if (desdeRecientes) {
            QAction* item = Reciente(p, reciente);
            QVERIFY2(item, caso);
            abre = [item] { item->trigger(); };
          } else {
            abre = [&p] {
              p.Orden(p.Principal().MenuDatosActivo() ? "MAbrirDatos" : "MAbrirDatos0");
            };
          }
          QString pregunta;
          const QString texto = AbreRechazado(abre, archivo, !desdeRecientes, abierta, &pregunta);
          QVERIFY2(texto.contains(QString::fromStdString(archivo.filename().string())),
                   caso + ": " + texto.toUtf8());
          QVERIFY2(texto.contains(QStringLiteral("incompatible")) ||
                       texto.contains(QStringLiteral("no cabe")),
                   caso + ": " + texto.toUtf8());
          if (abierta) QVERIFY2(pregunta.contains(QStringLiteral("modificado")), caso);
          QVERIFY2(Estado::De(p) == antes, caso);
          QVERIFY2(!abierta || datos, caso);
        }
      }
      if (abierta) {
        // The school, still open and edited, is saved over its own file.
        p.Orden("MSalvarDatos");
        QVERIFY(!DatosModificados);
        QCOMPARE(QString::fromStdString(plat::fieldString(RutaDatos)),
                 QString::fromStdString(plat::pathTo1252(escuela)));
      }
      SolucionModificada = false;
      DatosModificados = false;
      QVERIFY(p.Cierra());
    }
    if (abierta) {
      Modelo m(escuela);
      QVERIFY(m.Leido());
      QCOMPARE(NumGrupos, 36);
      QVERIFY(HayProfesor(nombre));
    }
  }

  // A snapshot saved from the edited school and damaged afterwards: recovering it is
  // refused with a message that names it, and the school stays open with its edit.
  void unEstadoDanadoNoCambiaNada() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString nombre = QStringLiteral("Editada antes del estado");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
      QVERIFY(DatosModificados);
      p.Orden("MSalvarestadoactual");
      fs::path estado;
      for (const auto& e : fs::directory_iterator(carpeta.Ruta()))
        if (e.path().extension() == ".K01") estado = e.path();
      QVERIFY(!estado.empty());
      EscribeBytes(estado, LeeBytes(estado).substr(0, 200));
      DatosModificados = true;

      const Estado antes = Estado::De(p);
      const QPointer<QWidget> datos = antes.datos;
      QString pregunta, texto;
      AlAbrirse<TFormEstados>([&pregunta, &texto](TFormEstados* f) {
        QListWidget* lista = f->ListBoxEstados;
        QCOMPARE(lista->count(), 1);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lista->visualItemRect(lista->item(0)).center());
        AlAbrirse<QMessageBox>([&pregunta, &texto](QMessageBox* caja) {
          pregunta = caja->text();
          QTest::mouseClick(caja->button(QMessageBox::No), Qt::LeftButton);
          Responde(QMessageBox::Ok, &texto);
        });
        QTest::mouseClick(f->BRecuperar, Qt::LeftButton);
      });
      p.Orden("MRecuperarEstadosAnteriores");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(pregunta.contains(QStringLiteral("modificado")), qPrintable(pregunta));
      QVERIFY2(texto.contains(QString::fromStdString(estado.filename().string())),
               qPrintable(texto));
      QVERIFY(Estado::De(p) == antes);
      QVERIFY(datos);
      QVERIFY(HayProfesor(nombre));
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      QVERIFY(p.Cierra());
    }
    Modelo m(escuela);
    QVERIFY(m.Leido());
    QVERIFY(HayProfesor(nombre));
  }
};

ESCENARIO_MAIN(ArchivoRechazadoTest)
#include "ArchivoRechazadoTest.moc"
