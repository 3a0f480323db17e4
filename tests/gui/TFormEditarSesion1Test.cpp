// The session editor driven through its widgets over the example school: opened on a
// placed and on an unplaced session, its subject-line grid, reassignment, disaggregation,
// stepping and searching, and its page "Texto libre".
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cstring>

#include "dataentry/TablasModelo.h"
#include "editing/TextosEdicion.h"
#include "files/ArchivoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "engine/Regenera.h"
#include <QElapsedTimer>
#include "model/Modelo.h"
#include "model/Retenida.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "solution/DistribucionSesiones.h"
#include "solution/EdicionSesion.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

class ServiciosPrueba : public TServiciosMarcoSoluc {
 public:
  void Ayuda(QWidget*, int contexto) override { ayudas.push_back(contexto); }
  void Traduce(QWidget* w) override { traducidas.push_back(w->objectName()); }
  std::vector<int> ayudas;
  QStringList traducidas;
};

QString Texto(const char* t) {
  return plat::toQString(t);
}

std::string Abrev(const TEntidad* t, int i) {
  return std::string(plat::fieldView(t[i].ABREV));
}

}  // namespace

class TFormEditarSesion1Test : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::filesystem::path escuela_;
  ServiciosPrueba servicios_;

  // The first piece (first of its session) meeting the condition, -1 when none.
  template <class F>
  static int Busca(F&& f) {
    for (int i = 0; i <= UltimaSesion; ++i)
      if (TieneLineaReal(Sesiones[i]) && Sesiones[i].NumPieza == 0 && f(Sesiones[i])) return i;
    return -1;
  }
  // The dialog over piece p (and free text t) on the cell, shown and laid out.
  std::unique_ptr<TFormEditarSesion1> Abre(int p, int t = -1, const TEntidad* tabla = Grupos,
                                           int entidad = 0, int dia = 0, int media = 0) {
    SesionEditada = p;
    TextoEditado = t;
    auto f = std::make_unique<TFormEditarSesion1>();
    f->Entidades = tabla;
    f->Entidad = entidad;
    f->Dia = dia;
    f->MediaHora = media;
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) return nullptr;
    return f;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    QVERIFY(dm_->EstadoBases().ok());
    QVERIFY(CreaTablas().ok());
    QCOMPARE(ReservaModelo(), 1);
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    PonServiciosMarcoSoluc(&servicios_);
  }
  void init() {
    QCOMPARE(LeeDatos(escuela_.string().c_str()), 1);
    UsarConexFlex = 1;
    EscribirNomAsg();
    EscribirProf();
    EscribirGrup();
    EscribirAula();
    EscribirAsig();
    mensajes_->clear();
    servicios_.ayudas.clear();
    servicios_.traducidas.clear();
  }
  void cleanupTestCase() {
    PonServiciosMarcoSoluc(nullptr);
    LiberaModelo();
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void sonda() {
    QElapsedTimer reloj;
    reloj.start();
    const int r = Regenera();
    qInfo() << "regenera" << r << reloj.elapsed();
    int ncon = 0, nconflex = 0, colocadas = 0, varias = 0;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const TSesion& s = Sesiones[i];
      if (s.NCON >= 0 && s.NCON < 1000) ++ncon;
      if (s.NCONFLEX >= 0 && s.NCONFLEX < 1000) ++nconflex;
      if (s.Posicion >= 0) ++colocadas;
      if (s.NumPiezas > 1 && s.NumPieza == 0) ++varias;
    }
    qInfo() << "sesiones" << UltimaSesion + 1 << "ncon" << ncon << "flex" << nconflex
            << "colocadas" << colocadas << "varias" << varias << "lineas" << NumLineasAsig
            << "flexon" << UsarConexFlex << "dias" << NumDias << NumHoras;
  }
};

QTEST_MAIN(TFormEditarSesion1Test)
#include "TFormEditarSesion1Test.moc"
