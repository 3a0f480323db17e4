// Damaged copies of the example school in which one record of a table carries an id that
// is not its own place (another record's, or one past the table). Handed to "Abrir datos"
// and recovered through "Recuperar estados anteriores" with the school open and edited,
// each is refused with a message that names the table and the record; the open school
// stays as it was, and saved afterwards it reads back with the same records in use and
// its edit.
#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/RutaDatos.h"
#include "files/forms/TFormEstados.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TMainForm.h"
#include "support/ArchivosDanados.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

std::string LeeBytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void EscribeBytes(const fs::path& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

int32_t Le32(const std::string& b, std::size_t d) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b.at(d + k));
  return static_cast<int32_t>(v);
}

void Pon32(std::string& b, std::size_t d, int32_t v) {
  for (int k = 0; k < 4; ++k)
    b.at(d + k) = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

// The header's integer k (0-based after the tag).
long Entero(const std::string& b, int k) {
  const auto [pos, fin] = testing_support::EnteroCabecera(b, k);
  return std::stol(b.substr(pos, fin - pos));
}

// Where each table of a file of the current version begins, and its records' size.
struct Tablas {
  std::size_t nombres, grupos, profesores, aulas, lineas, asigProfs, departs;
  explicit Tablas(const std::string& b) {
    std::size_t pos = testing_support::FinCabecera(b);
    auto bloque = [&pos, &b](std::size_t& donde, int k, std::size_t tam) {
      donde = pos;
      pos += static_cast<std::size_t>(Entero(b, k)) * tam;
    };
    bloque(nombres, 2, 76);
    bloque(grupos, 3, 440);
    bloque(profesores, 4, 440);
    bloque(aulas, 5, 440);
    bloque(lineas, 6, 188);
    bloque(asigProfs, 7, 136);
    bloque(departs, 26, 500);
  }
};

// The records in use of every table of the open (or just read) school.
std::vector<int> EnUso() {
  auto cuenta = [](auto* tabla, int32_t n) {
    int c = 0;
    for (int32_t i = 0; i < n; ++i) c += tabla[i].id == i;
    return c;
  };
  return {cuenta(NomAsigs, NumNomAsigs),      cuenta(Grupos, NumGrupos),
          cuenta(Profesores, NumProfesores),  cuenta(Aulas, NumAulas),
          cuenta(LineasAsig, NumLineasAsig),  cuenta(AsigProfs, NumAsigProfs),
          cuenta(AsigDeparts, NumAsigDeparts)};
}

struct Caso {
  std::string nombre;  // of the case
  std::string bytes;   // the damaged file
  QString tabla;       // as the message names it
  int registro;        // counted from 1
};

// One case per table, built from the school's own bytes; `linea` is a line that pieces of
// the timetable name.
std::vector<Caso> Casos(const std::string& bueno, int linea) {
  const Tablas t(bueno);
  std::vector<Caso> r;
  auto cambia = [&](const char* caso, std::size_t registro0, std::size_t tam, int slot, int32_t id,
                    const char* tabla) {
    std::string b = bueno;
    const std::size_t donde = registro0 + tam * static_cast<std::size_t>(slot);
    if (Le32(b, donde) != slot) qFatal("%s: record %d is not in use", caso, slot);
    Pon32(b, donde, id);
    r.push_back({caso, b, QString::fromUtf8(tabla), slot + 1});
  };
  cambia("nombre de asignatura", t.nombres, 76, 3, 7, "los nombres de asignaturas");
  cambia("grupo", t.grupos, 440, 5, 6, "los grupos");
  cambia("profesor", t.profesores, 440, 10, 40000, "los profesores");
  cambia("aula", t.aulas, 440, 2, 0, "las aulas");
  // A line that pieces of the timetable name, carrying another line's place.
  cambia("asignatura", t.lineas, 188, linea, linea + 18, "las asignaturas");
  cambia("asignatura de profesor", t.asigProfs, 136, 1, 4, "las asignaturas de profesores");

  // The school has no plan: one plan record is put in, carrying another place.
  std::string b = testing_support::CambiaEnteroCabecera(bueno, 26, "1");
  const std::size_t departs = t.departs + (b.size() - bueno.size());
  std::string registro(500, '\0');
  Pon32(registro, 0, 5);
  b.insert(departs, registro);
  r.push_back({"plan de departamento", b, QStringLiteral("el plan de los departamentos"), 1});
  return r;
}

// The first session piece of the open school that names this line, -1 when none.
int PiezaDeLinea(int linea) {
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea) return i;
  return -1;
}

}  // namespace

class RegistroDanadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unRegistroFueraDeSuSitioSeRechaza() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      // The school with its timetable: the pieces name their lines.
      Programa p;
      QVERIFY(AbreConHorario(p, escuela, true));
      QVERIFY(GuardaYCierra(p));
    }
    int linea = -1;
    {
      Modelo m(escuela);
      QVERIFY(m.Leido());
      for (int l = 20; l + 18 < NumLineasAsig && linea < 0; ++l)
        if (LineasAsig[l].id == l && LineasAsig[l + 18].id == l + 18 && PiezaDeLinea(l) >= 0)
          linea = l;
      QVERIFY(linea >= 0);
    }
    const std::vector<Caso> casos = Casos(LeeBytes(escuela), linea);
    const QString nombre = QStringLiteral("Editado antes del archivo roto");
    std::vector<int> enUso;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(escuela);
      QVERIFY(d);
      enUso = EnUso();
      // A snapshot, to be damaged case by case.
      p.Orden("MSalvarestadoactual");
      fs::path estado;
      for (const auto& e : fs::directory_iterator(carpeta.Ruta()))
        if (e.path().extension() == ".K01") estado = e.path();
      QVERIFY(!estado.empty());
      // An edit not saved yet: no refused file may lose it.
      ClicPestana(d->PageControl, d->TabProfes);
      EscribeCelda(d->DBGridProf, FilaProfesor(d->DBGridProf, 0), "NOMBRE", nombre);
      QVERIFY(DatosModificados);
      const QString titulo = p.Principal().windowTitle();
      const std::string ruta = plat::fieldString(RutaDatos);

      int k = 0;
      for (const Caso& c : casos) {
        const fs::path malo = carpeta.Ruta() / ("ROTO" + std::to_string(++k) + ".DAT");
        EscribeBytes(malo, c.bytes);
        EscribeBytes(estado, c.bytes);
        for (const bool desdeEstado : {false, true}) {
          const QByteArray caso =
              QByteArray::fromStdString(c.nombre) +
              (desdeEstado ? " (Recuperar estados anteriores)" : " (Abrir datos)");
          QString pregunta, texto;
          if (desdeEstado) {
            AlAbrirse<TFormEstados>([&pregunta, &texto](TFormEstados* f) {
              QListWidget* lista = f->ListBoxEstados;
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
          } else {
            AlAbrirse<QMessageBox>([&pregunta, &texto, malo](QMessageBox* caja) {
              pregunta = caja->text();
              QTest::mouseClick(caja->button(QMessageBox::No), Qt::LeftButton);
              EligeArchivo(malo);
              Responde(QMessageBox::Ok, &texto);
            });
            p.Orden("MAbrirDatos");
          }
          QVERIFY2(Espera([] { return !QApplication::activeModalWidget(); }, 10000), caso);
          QVERIFY2(pregunta.contains(QStringLiteral("modificado")),
                   caso + ": " + pregunta.toUtf8());
          const QString archivo =
              QString::fromStdString((desdeEstado ? estado : malo).filename().string());
          const QString esperado =
              QStringLiteral("el registro %1 de %2 no lleva su propio n\u00famero")
                  .arg(c.registro)
                  .arg(c.tabla);
          QVERIFY2(texto.contains(esperado) && texto.contains(archivo),
                   caso + ": " + texto.toUtf8());
          // Nothing of the open school changed.
          QVERIFY2(p.Principal().windowTitle() == titulo, caso);
          QVERIFY2(plat::fieldString(RutaDatos) == ruta, caso);
          QVERIFY2(DatosModificados && DatosCargados, caso);
          QVERIFY2(EnUso() == enUso, caso);
          QVERIFY2(HayProfesor(nombre), caso);
          QVERIFY2(InformeConsistencia().empty(), caso);
        }
      }
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      QVERIFY(p.Cierra());
    }
    Modelo m(escuela);
    QVERIFY(m.Leido());
    QVERIFY(EnUso() == enUso);
    QVERIFY(HayProfesor(nombre));
    QVERIFY(PiezaDeLinea(linea) >= 0);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }
};

ESCENARIO_MAIN(RegistroDanadoTest)
#include "RegistroDanadoTest.moc"
