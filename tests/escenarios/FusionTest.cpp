// Two schools merged through the "Combinar horarios" wizard of the assembled program: the
// merged school has more hours than the cell layouts showed, and every layout shows them
// all afterwards; the merged school saved and read back keeps its hours and timetable.
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <vector>

#include "Escenario.h"
#include "files/ArchivoDatos.h"
#include "files/ConfigCelda.h"
#include "files/forms/TFormAsistenteFundirHorarios.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// A first school with a timetable of two pieces (one subject, group, teacher and line) on
// 5 days of 6 hours, written as a data file.
bool EscribePrimera(const fs::path& ruta) {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  NumNomAsigs = NumGrupos = NumProfesores = NumLineasAsig = 1;
  NomAsigs[0].id = Grupos[0].id = Profesores[0].id = LineasAsig[0].id = 0;
  plat::setField(NomAsigs[0].ABREV, "ZZZ");
  plat::setField(Grupos[0].ABREV, "ZZ1");
  plat::setField(Profesores[0].ABREV, "ZZP");
  std::memset(Grupos[0].CuadroHorario, '.', CeldasSemana);
  std::memset(Profesores[0].CuadroHorario, '.', CeldasSemana);
  TLineaAsig& l = LineasAsig[0];
  plat::setField(l.ASIG, "ZZZ");
  plat::setField(l.GRUP, "ZZ1");
  plat::setField(l.PROF, "ZZP");
  l.NomAsig = l.Grupo = l.Profesor = 0;
  UltimaSesion = 1;
  for (int i = 0; i < 2; ++i) {
    TSesion& s = Sesiones[i];
    s.Linea = s.NomAsig = s.Grupo = s.Profesor = 0;
    s.Siguiente = i;
    s.Posicion = 2 * i;
    s.Longitud = 2;
  }
  const std::vector<uint8_t> imagen = ImagenDatos();
  const bool ok = plat::writeFileAtomically(ruta, imagen.data(), imagen.size());
  IniciaModelo();
  return ok;
}

}  // namespace

class FusionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laFusionMuestraTodasLasHoras() {
    Carpeta carpeta;
    const fs::path escuela = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const fs::path primera = carpeta.Ruta() / "primera.dat";
    const fs::path combinada = carpeta.Ruta() / "combinada.dat";
    Programa p;
    QVERIFY(EscribePrimera(primera));
    // The layouts as the user left them for a day of six hours.
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = 6;
      c.NumLineas = 2;
    }

    bool aceptado = false;
    AlAbrirse<TFormAsistenteFundirHorarios>([&](TFormAsistenteFundirHorarios* w) {
      EligeArchivo(primera);
      QTest::mouseClick(w->BHorario1, Qt::LeftButton);
      EligeArchivo(escuela);
      QTest::mouseClick(w->BHorario2, Qt::LeftButton);
      if (w->LHorario11->text().isEmpty() || w->LHorario12->text().isEmpty()) return;
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      QTest::mouseClick(w->BSiguiente, Qt::LeftButton);
      aceptado = w->Tag == 1;
    });
    p.Orden("MAsistenteCombinarHorarios1");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    QVERIFY(aceptado);

    QCOMPARE(NumHoras, 12);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    for (const TConfigCelda& c : ConfigCeldas) {
      QCOMPARE(c.PrimeraHora, 1);
      QCOMPARE(c.UltimaHora, 12);
      QCOMPARE(c.NumLineas, 1);
    }
    // The solution window shows the twelve hours of the merged day.
    QVERIFY(ListaMarcoSoluc[0]);
    QVERIFY(ListaMarcoSoluc[0]->Estado().Config);
    QCOMPARE(ListaMarcoSoluc[0]->Estado().Config->UltimaHora, 12);
    int colocadas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++colocadas;
    QVERIFY(colocadas >= 2);

    EligeArchivo(combinada);
    p.Orden("MSalvarDatosComo");
    QVERIFY(fs::exists(combinada));
    QVERIFY(!DatosModificados);
    SolucionModificada = false;
    QVERIFY(p.Cierra());

    Modelo m(combinada);
    QVERIFY(m.Leido());
    QCOMPARE(NumHoras, 12);
    int leidas = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
      if (Sesiones[s].Linea != Ninguno && Sesiones[s].Posicion >= 0) ++leidas;
    QCOMPARE(leidas, colocadas);
  }
};

ESCENARIO_MAIN(FusionTest)
#include "FusionTest.moc"
