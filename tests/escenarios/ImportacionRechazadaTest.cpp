// "Importar Datos" over an open, edited school with source tables the import cannot take:
// a DIASHORAST cut short beside the management tables, and a group plan whose CONEX keeps
// its connection numbers in a field of one digit while it has ten connections. Each is
// refused before the school closes, with a message naming the table; the school, its
// windows and its flags stay as they were, the source table is not written, and the
// school saved afterwards keeps its edit.
#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <iterator>
#include <memory>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/Database.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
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
  int grupos = 0, lineas = 0;
  std::string ruta;
  static Estado De(TMainForm& m) {
    return {m.windowTitle(),     MarcoDatos,    ListaMarcoSoluc[0],
            m.MenuDatosActivo(), DatosCargados, DatosModificados,
            NumGrupos,           NumLineasAsig, plat::fieldString(RutaDatos)};
  }
  bool operator==(const Estado& o) const {
    return titulo == o.titulo && datos == o.datos && solucion == o.solucion &&
           menuDatos == o.menuDatos && cargados == o.cargados && modificados == o.modificados &&
           grupos == o.grupos && lineas == o.lineas && ruta == o.ruta;
  }
};

std::string LeeBytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A table file with these fields and rows (values as text).
void Tabla(const fs::path& ruta, const std::vector<plat::FieldDef>& campos,
           const std::vector<std::vector<std::string>>& filas) {
  fs::create_directories(ruta.parent_path());
  fs::remove(ruta);
  if (!plat::createTableFile(ruta, {campos, {}}).ok()) qFatal("cannot create the table");
  plat::Cursor c;
  c.setTablePath(ruta);
  if (!c.open().ok()) qFatal("cannot open the table");
  for (const auto& fila : filas) {
    if (!c.append().ok()) qFatal("cannot append");
    for (std::size_t i = 0; i < fila.size(); ++i) c.field(campos[i].name).setString(fila[i]);
    if (!c.post().ok()) qFatal("cannot post");
  }
}

std::vector<plat::FieldDef> Textos(std::initializer_list<const char*> nombres) {
  std::vector<plat::FieldDef> r;
  for (const char* n : nombres) r.push_back(plat::FieldDef::text(n, 10));
  return r;
}

// "Importar Datos": "No" at the save question, the item of the assistant chosen and
// "Siguiente". Every message after it is answered OK and every other dialog cancelled,
// so that an import that went on shows here instead of waiting; the messages' texts.
QStringList Importa(Programa& p, int item) {
  auto textos = std::make_shared<QStringList>();
  std::unique_ptr<QTimer> vigia;
  Responde(QMessageBox::No);
  AlAbrirse<TFormAsistenteImportarDatos>([item, textos, &vigia](TFormAsistenteImportarDatos* a) {
    auto* b =
        a->RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(item));
    if (!b || !QTest::qWaitForWindowExposed(a)) qFatal("no item %d", item);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    vigia = std::make_unique<QTimer>();
    vigia->setInterval(50);
    QObject::connect(vigia.get(), &QTimer::timeout, [textos] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* caja = qobject_cast<QMessageBox*>(w)) {
        *textos << caja->text();
        QAbstractButton* ok = caja->button(QMessageBox::Ok);
        QTest::mouseClick(ok ? ok : caja->defaultButton(), Qt::LeftButton);
      } else if (auto* d = qobject_cast<QDialog*>(w)) {
        d->reject();
      }
    });
    vigia->start();
    QTest::mouseClick(a->BSiguiente, Qt::LeftButton);
  });
  p.Orden("MImportarDatos");
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  QTest::qWait(200);
  vigia.reset();
  return *textos;
}

}  // namespace

class ImportacionRechazadaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void fuenteQueLaImportacionRechazariaNoCierraLaEscuela() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path ktemp = carpeta.Ruta() / "ktemp";
    const QString nombre = QStringLiteral("Antes de importar");
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
      QVERIFY(DatosModificados);
      const Estado antes = Estado::De(m);

      // The days and hours of a management program, cut short.
      const fs::path diasHoras = ktemp / "DIASHORAST.DBF";
      Tabla(diasHoras, Textos({"DIA", "TEXTODIA", "HORA", "HORADESDE", "MINUTOS"}),
            {{"1", "Lunes", "1", "08:00", "60"}, {"2", "Martes", "2", "09:00", "60"}});
      std::string bytes = LeeBytes(diasHoras);
      bytes.resize(bytes.size() - 30);
      std::ofstream(diasHoras, std::ios::binary | std::ios::trunc) << bytes;
      QStringList avisos = Importa(p, 0);
      QCOMPARE(avisos.size(), 1);
      QVERIFY2(avisos[0].contains(QStringLiteral("DIASHORAST")), qPrintable(avisos[0]));
      // The reason in the user's language, not the table layer's.
      QVERIFY2(avisos[0].contains(QString::fromUtf8("el archivo es más corto que sus registros")),
               qPrintable(avisos[0]));
      QVERIFY2(!avisos[0].contains(QStringLiteral("shorter")), qPrintable(avisos[0]));
      QVERIFY(Estado::De(m) == antes);
      QCOMPARE(LeeBytes(diasHoras), bytes);
      QVERIFY(HayProfesor(nombre));
      fs::remove(diasHoras);

      // A group plan with ten connections and a one-digit NCON.
      std::vector<plat::FieldDef> tipos = Textos({"TNCG", "TNC", "ASIG1", "CON1", "DIV1"});
      Tabla(ktemp / "TIPGRUP.DBF", tipos, {{"MESO1A", "T", "MAT", "01", ""}});
      std::vector<std::vector<std::string>> conexiones;
      for (int k = 1; k <= 10; ++k) conexiones.push_back({"T" + std::to_string(k + 10), "7"});
      const fs::path conex = ktemp / "CONEX.DBF";
      Tabla(conex, {plat::FieldDef::text("TNCCON", 10), {"NCON", 'N', 1, 0}}, conexiones);
      Tabla(ktemp / "GRUPOST.DBF", Textos({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}),
            {{"1A", "M", "ESO", "1", "A"}});
      Tabla(ktemp / "ASIGCURT.DBF", Textos({"NIVEL", "CURSO", "ASIG", "HORAS"}),
            {{"ESO", "1", "MAT", "4"}});
      const std::string conexAntes = LeeBytes(conex);
      avisos = Importa(p, 2);
      QCOMPARE(avisos.size(), 1);
      QVERIFY2(avisos[0].contains(QStringLiteral("CONEX")), qPrintable(avisos[0]));
      QVERIFY(Estado::De(m) == antes);
      QCOMPARE(LeeBytes(conex), conexAntes);
      QVERIFY(HayProfesor(nombre));

      // The school is still the user's: saved over its file with the edit.
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      QVERIFY(p.Cierra());
    }
    Modelo leido(escuela);
    QVERIFY(leido.Leido());
    QCOMPARE(NumGrupos, 36);
    QVERIFY(HayProfesor(nombre));
  }
};

ESCENARIO_MAIN(ImportacionRechazadaTest)
#include "ImportacionRechazadaTest.moc"
