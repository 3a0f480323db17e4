// Templates, a group made from one, and blocks of teachers and rooms, as the user meets
// them: a template is made in "Configurar plantillas" with a subject and a level, a group
// is made from it in the groups tab, blocks of teachers and rooms are added, and all of it
// comes back from the saved file.
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

template <class T>
int Cuenta(const T* tabla, int32_t n, const QString& prefijo) {
  int k = 0;
  for (int i = 0; tabla && i < n; ++i)
    if (tabla[i].id != Ninguno && QString::fromLatin1(tabla[i].ABREV).startsWith(prefijo)) ++k;
  return k;
}

const TEntidad* Entidad(const TEntidad* tabla, int32_t n, const char* abrev) {
  for (int i = 0; tabla && i < n; ++i)
    if (tabla[i].id != Ninguno && plat::fieldString(tabla[i].ABREV) == abrev) return &tabla[i];
  return nullptr;
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// An arrow key in a list box, as the user steps through its items.
void Flecha(QComboBox* lista, Qt::Key tecla) {
  Activa(lista);
  lista->setFocus();
  QTest::keyClick(lista, tecla);
  QApplication::processEvents();
}

}  // namespace

class PlantillasEscenarioTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void plantillaGrupoYBloquesVuelvenDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    // The set-up made the templates root with its blank set and "general".
    int profesAntes = 0, aulasAntes = 0;
    {
      Programa p;
      QVERIFY(fs::exists(carpeta.Ruta() / "plantillas" / "NomAsgpl.dbf"));
      QVERIFY(fs::is_directory(carpeta.Ruta() / "plantillas" / "general"));
      QVERIFY(fs::is_directory(carpeta.Ruta() / "Departamentos"));

      // The template "Robotica": one subject, one level with it as a common subject.
      bool hecho = false;
      AlAbrirse<TMarcoPlanti>([&hecho](TMarcoPlanti* w) {
        AlAbrirse<QInputDialog>([](QInputDialog* d) {
          d->setTextValue(QStringLiteral("Robotica"));
          d->accept();
        });
        Pulsa(w->BCrearPlantilla);
        if (w->cbPlantillas->currentText() != QStringLiteral("Robotica")) return w->reject();
        RejillaDatos* g = w->DBGridNomAsgPl;
        Activa(g);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        QApplication::processEvents();  // the new row shows
        EscribeCelda(g, 0, "ABREV", QStringLiteral("ROB"));
        EscribeCelda(g, 0, "NOMBRE", QStringLiteral("Robotica"));

        ClicPestana(w->PageControl1, w->TabCursos);
        Pulsa(w->wwDBNavigator1->Boton(BotonNav::Insertar));
        EscribeEn(w->EditNivel, QStringLiteral("ESO"));
        EscribeEn(w->EditCurso, QStringLiteral("1"));
        RejillaDatos* a = w->DBGridAsigCurPl;
        Activa(a);
        a->setFocus();  // stores the level
        QTest::keyClick(a, Qt::Key_Insert);
        QApplication::processEvents();
        EscribeCelda(a, 0, "ABREV", QStringLiteral("ROB"));
        EscribeCelda(a, 0, "BLOQUE", QStringLiteral("C"));
        EscribeCelda(a, 0, "NHORAS", QStringLiteral("3"));
        EscribeCelda(a, 0, "SESIONES", QStringLiteral("111"));
        hecho = true;
        Pulsa(w->BSalir);
      });
      p.Orden("MConfigurarplantillas0");
      QVERIFY(hecho);
      QCOMPARE(QString::fromLatin1(NombrePlantilla), QStringLiteral("Robotica"));
      const fs::path robotica = carpeta.Ruta() / "plantillas" / "Robotica";
      QCOMPARE(FilasTabla(robotica / "NomAsgpl.dbf", {"N", "ABREV", "POND", "ESTILOFOND"}),
               QStringList{QStringLiteral("N=1 ABREV=ROB POND=1 ESTILOFOND=4")});
      QCOMPARE(FilasTabla(robotica / "NivCurPl.dbf", {"NIVCUR", "NIVEL", "CURSO"}),
               QStringList{QStringLiteral("NIVCUR=ESO1 NIVEL=ESO CURSO=1")});
      QCOMPARE(FilasTabla(robotica / "AsigCurPl.DBF",
                          {"NIVCUR", "ABREV", "BLOQUE", "NHORAS", "SESIONES"}),
               QStringList{QStringLiteral("NIVCUR=ESO1 ABREV=ROB BLOQUE=C NHORAS=3 SESIONES=111")});

      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(!Entidad(Grupos, NumGrupos, "E1Z"));
      profesAntes = Cuenta(Profesores, NumProfesores, QString());
      aulasAntes = Cuenta(Aulas, NumAulas, QString());

      // A group from the template.
      ClicPestana(d->PageControl, d->TabGrupos);
      QVERIFY(d->BAnadirGrupo->isEnabled());
      hecho = false;
      AlAbrirse<TFormAnadirGrupo>([&hecho](TFormAnadirGrupo* f) {
        if (f->cbPlantillas->currentText() != QStringLiteral("Robotica")) return f->reject();
        EscribeEn(f->EdGrupo, QStringLiteral("Z"));
        if (f->EdAbrev->text() != QStringLiteral("E1Z")) return f->reject();
        Pulsa(f->BCrearGrupo);
        hecho = f->TablaGrup2.locate({{"ABREV", plat::Value("E1Z")}});
        Pulsa(f->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      QVERIFY(hecho);
      const TEntidad* grupo = Entidad(Grupos, NumGrupos, "E1Z");
      QVERIFY(grupo);
      QVERIFY(Fila(d->DBGridGrup, "ABREV", QStringLiteral("E1Z")) >= 0);

      // Three teachers and two rooms in blocks.
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([](TFormAnadirProfes* f) {
        f->EdNumProf->setValue(3);
        Pulsa(f->BAnadirBloque);
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirProfes);
      QCOMPARE(Cuenta(Profesores, NumProfesores, QString()), profesAntes + 3);
      QVERIFY(Fila(d->DBGridProf, "ABREV", QStringLiteral("Pr01")) >= 0);

      ClicPestana(d->PageControl, d->TabAulas);
      AlAbrirse<TFormAnadirAulas>([](TFormAnadirAulas* f) {
        f->EdNumProf->setValue(2);
        EscribeEn(f->EdEdificio, QStringLiteral("B"));
        Pulsa(f->BAnadirBloque);
        Pulsa(f->BOK);
      });
      Pulsa(d->BAnadirAulas);
      QCOMPARE(Cuenta(Aulas, NumAulas, QString()), aulasAntes + 2);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad* grupo = Entidad(Grupos, NumGrupos, "E1Z");
    QVERIFY(grupo);
    QCOMPARE(plat::fieldString(grupo->G.NIVEL), std::string("ESO"));
    QCOMPARE(plat::fieldString(grupo->G.CURSO), std::string("1"));
    bool linea = false;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno &&
                                              plat::fieldString(l->GRUP) == "E1Z" &&
                                              plat::fieldString(l->ASIG) == "ROB")
        linea = plat::fieldString(l->NHORAS) == "3";
    QVERIFY(linea);
    bool nombre = false;
    for (int i = 0; i < NumNomAsigs; ++i)
      nombre =
          nombre || (NomAsigs[i].id != Ninguno && plat::fieldString(NomAsigs[i].ABREV) == "ROB");
    QVERIFY(nombre);
    QCOMPARE(Cuenta(Profesores, NumProfesores, QString()), profesAntes + 3);
    const TEntidad* pr3 = Entidad(Profesores, NumProfesores, "Pr03");
    QVERIFY(pr3);
    QCOMPARE(plat::fieldString(pr3->NOMBRE), std::string("Profesor 3"));
    QCOMPARE(Cuenta(Aulas, NumAulas, QString()), aulasAntes + 2);
    const TEntidad* au2 = Entidad(Aulas, NumAulas, "Au02");
    QVERIFY(au2);
  }

  // A template whose table is damaged is refused with a message naming it, in the
  // templates window and in the group dialog, whether it is the one they open with or
  // the one chosen; the template open before stays on show, and nothing of the damaged
  // one is written.
  void unaPlantillaDanadaSeRechazaConSuMensaje() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path rota = carpeta.Ruta() / "plantillas" / "Rota";
    std::vector<QString> avisos;
    auto aviso = [&avisos] {
      AlAbrirse<QMessageBox>([&avisos](QMessageBox* caja) {
        avisos.push_back(caja->text());
        QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
      });
    };
    {
      Programa p;
      // "Rota" made in the templates window, then its subjects table damaged.
      bool hecho = false;
      AlAbrirse<TMarcoPlanti>([&hecho](TMarcoPlanti* w) {
        AlAbrirse<QInputDialog>([](QInputDialog* d) {
          d->setTextValue(QStringLiteral("Rota"));
          d->accept();
        });
        Pulsa(w->BCrearPlantilla);
        hecho = w->cbPlantillas->currentText() == QStringLiteral("Rota");
        Pulsa(w->BSalir);
      });
      p.Orden("MConfigurarplantillas0");
      QVERIFY(hecho);
      const fs::path tabla = rota / "NomAsgpl.dbf";
      QVERIFY(fs::exists(tabla));
      {
        std::ofstream f(tabla, std::ios::binary | std::ios::trunc);
        f << "no es una tabla";
      }

      // The window opens on "Rota", the template last chosen: refused, with its name.
      aviso();
      QString abierta, trasElegir;
      bool tablas = false;
      AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
        QCOMPARE(w->cbPlantillas->currentText(), QStringLiteral("Rota"));
        Flecha(w->cbPlantillas, Qt::Key_Up);  // the list: general, Rota
        abierta = w->cbPlantillas->currentText();
        tablas = DataMod->TablaNomAsgPl.isOpen() && DataMod->TablaAsigCurPl.isOpen();
        // "Rota" chosen again: refused, and "general" stays.
        aviso();
        Flecha(w->cbPlantillas, Qt::Key_Down);
        trasElegir = w->cbPlantillas->currentText();
        Pulsa(w->BSalir);
      });
      p.Orden("MConfigurarplantillas0");
      QCOMPARE(abierta, QStringLiteral("general"));
      QCOMPARE(trasElegir, QStringLiteral("general"));
      QVERIFY(tablas);
      QCOMPARE(QString::fromLatin1(NombrePlantilla), QStringLiteral("general"));

      // The group dialog likewise.
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      QString enDialogo;
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        aviso();
        QCOMPARE(f->cbPlantillas->currentText(), QStringLiteral("general"));
        Flecha(f->cbPlantillas, Qt::Key_Down);
        enDialogo = f->cbPlantillas->currentText();
        Pulsa(f->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      QCOMPARE(enDialogo, QStringLiteral("general"));
      QCOMPARE(avisos.size(), std::size_t{3});
      for (const QString& a : avisos)
        QVERIFY2(a.startsWith(QStringLiteral("No se ha podido abrir la plantilla Rota.")),
                 qPrintable(a));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // The damaged table is as it was; the school reads back.
    std::ifstream f(rota / "NomAsgpl.dbf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    QCOMPARE(bytes, std::string("no es una tabla"));
    Modelo m(archivo);
    QVERIFY(m.Leido());
  }
};

ESCENARIO_MAIN(PlantillasEscenarioTest)
#include "PlantillasTest.moc"
