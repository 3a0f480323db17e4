// The solution window's navigators as the user searches with them: on the teacher's, the
// group's and the room's timetable the search button opens "Buscar profesor", "Buscar
// grupo" or "Buscar aula"; an abbreviation typed and accepted brings that timetable. The
// school saved afterwards is read back.
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "model/Modelo.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

class BuscarEnHorariosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void buscarProfesorGrupoYAula() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    struct Caso {
      const char* pestana;
      const char* boton;
      const TEntidad* tabla;
      int cuantas;
      QString titulo;
    };
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
      TMarcoSoluc* m = ListaMarcoSoluc[0];
      QVERIFY(m);
      const Caso casos[] = {
          {"TabProfe", "wwDBNavigatorProfSearch", Profesores, NumProfesores,
           QStringLiteral("Buscar profesor")},
          {"TabGrupo", "wwDBNavigatorGrupSearch", Grupos, NumGrupos,
           QStringLiteral("Buscar grupo")},
          {"TabAula", "wwDBNavigatorAulaSearch", Aulas, NumAulas, QStringLiteral("Buscar aula")},
      };
      QStringList titulos, esperados;
      for (const Caso& k : casos) {
        Activa(m->Rejilla());
        ClicPestana(m->PageControl(),
                    m->PageControl()->findChild<QWidget*>(QString::fromLatin1(k.pestana)));
        // The last one of the kind (other than "*"), typed into the search.
        int buscada = -1;
        for (int i = 0; i < k.cuantas; ++i)
          if (k.tabla[i].id == i && std::strncmp(k.tabla[i].ABREV, "*", sizeof k.tabla[i].ABREV))
            buscada = i;
        QVERIFY(buscada >= 0);
        const QString abrev =
            QString::fromLatin1(k.tabla[buscada].ABREV,
                                static_cast<int>(strnlen(k.tabla[buscada].ABREV, 5)))
                .trimmed();
        QString titulo;
        AlAbrirse<DialogoBusqueda>([&titulo, abrev](DialogoBusqueda* d) {
          titulo = d->windowTitle();
          QTest::keyClicks(d->EdBuscar, abrev);
          QTest::keyClick(d->EdBuscar, Qt::Key_Return);
        });
        auto* boton = m->findChild<QToolButton*>(QString::fromLatin1(k.boton));
        QVERIFY(boton);
        QTest::mouseClick(boton, Qt::LeftButton);
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
        titulos << titulo;
        esperados << k.titulo;
        QCOMPARE(m->EntidadActual(), buscada);
      }
      QCOMPARE(titulos, esperados);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(BuscarEnHorariosTest)
#include "BuscarEnHorariosTest.moc"
