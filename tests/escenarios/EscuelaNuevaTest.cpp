// A school built from nothing in the data window alone: the general parameters, subject
// names, teachers, groups and rooms, the lines that tie them; the check passes, the
// generation places every session, the file is saved and every value comes back.
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "engine/forms/TFormGenerar.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// Reads a Latin-1 fixed field and drops the whitespace around it, so it compares equal to a plain
// abbreviation such as "PA".
QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

// Linear search of the first n slots, skipping those whose id is Ninguno; gives the first slot
// with that abbreviation, or nullptr when none has it.
const TEntidad* Entidad(const TEntidad* tabla, int n, const QString& abrev) {
  for (int i = 0; i < n; ++i)
    if (tabla[i].id != Ninguno && Texto(tabla[i].ABREV) == abrev) return &tabla[i];
  return nullptr;
}

// A new record through the tab's navigator: its abbreviation, then its other fields.
void NuevaEntidad(TMarcoDatos* d, const char* navegador,
                  const std::vector<std::pair<const char*, QString>>& campos) {
  auto* nav = d->findChild<NavegadorDatos*>(QString::fromLatin1(navegador));
  QVERIFY(nav);
  Activa(nav);
  // The processEvents after Insertar lets the insert's pending events run before the edit boxes
  // are looked up and checked enabled.
  QTest::mouseClick(nav->Boton(BotonNav::Insertar), Qt::LeftButton);
  QApplication::processEvents();
  for (const auto& [edicion, texto] : campos) {
    auto* caja = d->findChild<QLineEdit*>(QString::fromLatin1(edicion));
    QVERIFY2(caja && caja->isEnabled(), edicion);
    EscribeEn(caja, texto);
  }
}

// One row of the lines grid as typed, every value as the text entered into its column.
struct LineaNueva {
  QString asig, grup, prof, aula, horas, sesi;
};

}  // namespace

class EscuelaNuevaTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before each test function and each data row, so every case starts with
  // AvisosSonFallos in force.
  void init() { AvisosSonFallos(); }

  void escuelaDesdeCeroSeGeneraYVuelveDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "nueva.dat";
    const QStringList nombres = {QStringLiteral("MAT"), QStringLiteral("LEN"),
                                 QStringLiteral("ING"), QStringLiteral("HIS")};
    // Six lines over four subjects, two groups, three teachers and two rooms; their NHORAS add up
    // to 3+2+2+2+3+2 = 14, and their SESI strings have 14 digits in all.
    const std::vector<LineaNueva> lineas = {
        {"MAT", "1A", "PA", "A1", "3", "111"}, {"LEN", "1A", "PB", "A1", "2", "11"},
        {"ING", "1B", "PC", "A2", "2", "11"},  {"HIS", "1B", "PA", "A2", "2", "11"},
        {"MAT", "1B", "PB", "A2", "3", "111"}, {"ING", "1A", "PC", "A1", "2", "11"}};
    {
      Programa p;
      // New data: the general parameters (5 days of 6 hours), then the notice.
      TMarcoDatos* d = EscuelaNueva(p, 5, 6);
      QVERIFY(d);

      // Four subject names, one a row: Down on the last row gives the next one.
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* g = d->DBGridNomAsg;
      for (int k = 0; k < nombres.size(); ++k) {
        if (k > 0) {
          QTest::keyClick(g, Qt::Key_Down);
          QApplication::processEvents();
        }
        // currentIndex().row() is -1 while the grid has no current cell, so the first name goes to
        // row 0.
        const int fila = std::max(0, g->currentIndex().row());
        EscribeCelda(g, fila, "ABREV", nombres[k]);
        EscribeCelda(g, fila, "NOMBRE", nombres[k] + QStringLiteral(" nombre"));
      }

      ClicPestana(d->PageControl, d->TabProfes);
      // Each teacher goes through NuevaEntidad: a new record, then its abbreviation and name typed
      // into the tab's boxes.
      for (const char* t : {"PA", "PB", "PC"})
        NuevaEntidad(d, "wwDBNavigator1",
                     {{"wwDBEditAbrevProf", QString::fromLatin1(t)},
                      {"wwDBEditNomProf", QStringLiteral("Profe ") + QString::fromLatin1(t)}});
      ClicPestana(d->PageControl, d->TabGrupos);
      // t + 1 skips the first character, so "1A" gets group "A" and "1B" gets "B".
      for (const char* t : {"1A", "1B"})
        NuevaEntidad(d, "wwDBNavigator2",
                     {{"wwDBEditAbrevGrup", QString::fromLatin1(t)},
                      {"wwDBEditNivelGrup", QStringLiteral("ESO")},
                      {"wwDBEditCursoGrup", QStringLiteral("1")},
                      {"wwDBEditGrupoGrup", QString::fromLatin1(t + 1)}});
      ClicPestana(d->PageControl, d->TabAulas);
      for (const char* t : {"A1", "A2"})
        NuevaEntidad(d, "wwDBNavigator3",
                     {{"wwDBEditAbrevAula", QString::fromLatin1(t)},
                      {"wwDBEditNomAula", QStringLiteral("Aula ") + QString::fromLatin1(t)}});

      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      // Filled like the names grid: Down from the second line on, then each column of the current
      // row.
      for (std::size_t k = 0; k < lineas.size(); ++k) {
        if (k > 0) {
          QTest::keyClick(a, Qt::Key_Down);
          QApplication::processEvents();
        }
        const int fila = std::max(0, a->currentIndex().row());
        const LineaNueva& l = lineas[k];
        EscribeCelda(a, fila, "ASIG", l.asig);
        EscribeCelda(a, fila, "GRUP", l.grup);
        EscribeCelda(a, fila, "PROF", l.prof);
        EscribeCelda(a, fila, "AULA0", l.aula);
        EscribeCelda(a, fila, "NHORAS", l.horas);
        EscribeCelda(a, fila, "SESI", l.sesi);
      }
      // Leaving the tab checks the data: no error.
      ClicPestana(d->PageControl, d->TabNomAsg);
      // HayErrores holds the count of errors found by the check; Errores() goes into the failure
      // message.
      QVERIFY2(HayErrores == 0, qPrintable(Errores()));

      // Every session placed.
      QStringList avisos;
      // Any notices the run raised are joined with '|' into the failure message.
      QVERIFY2(GeneraTodas(p, &avisos), qPrintable(avisos.join(QLatin1Char('|')) + Errores()));
      int colocadas = 0, piezas = 0;
      // Session slots run from 0 to UltimaSesion inclusive; a slot whose Linea is Ninguno holds no
      // session and is not counted.
      for (int s = 0; s <= UltimaSesion; ++s) {
        if (Sesiones[s].Linea == Ninguno) continue;
        ++piezas;
        if (Sesiones[s].Posicion >= 0) ++colocadas;
      }
      // At least the 14 sessions the lines ask for.
      QVERIFY(piezas >= 14);
      QCOMPARE(colocadas, piezas);

      // The file is chosen before MSalvarDatosComo so the save dialog it opens takes this path.
      EligeArchivo(archivo);
      p.Orden("MSalvarDatosComo");
      QVERIFY(std::filesystem::exists(archivo));
      // Saved under its new name: nothing is pending, so closing asks nothing.
      QApplication::processEvents();
      QVERIFY(!DatosModificados);
      QVERIFY(!SolucionModificada);
      QVERIFY(p.Principal().windowTitle().contains(QStringLiteral("nueva")));
      QVERIFY(!QApplication::activeModalWidget());
      QVERIFY(p.Cierra());
    }
    // Reading the file replaces the shared tables, so every check below sees only what was saved.
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NumDias, 5);
    QCOMPARE(NumHoras, 6);
    // Each name must be found among the used slots, and each match must carry its " nombre" text.
    for (const QString& n : nombres) {
      bool hay = false;
      for (int i = 0; i < NumNomAsigs; ++i)
        if (NomAsigs[i].id != Ninguno && Texto(NomAsigs[i].ABREV) == n) {
          hay = true;
          QCOMPARE(Texto(NomAsigs[i].NOMBRE), n + QStringLiteral(" nombre"));
        }
      QVERIFY2(hay, qPrintable(n));
    }
    for (const char* t : {"PA", "PB", "PC"}) {
      const TEntidad* e = Entidad(Profesores, NumProfesores, QString::fromLatin1(t));
      QVERIFY2(e, t);
      QCOMPARE(Texto(e->NOMBRE), QStringLiteral("Profe ") + QString::fromLatin1(t));
    }
    for (const char* t : {"1A", "1B"})
      QVERIFY2(Entidad(Grupos, NumGrupos, QString::fromLatin1(t)), t);
    for (const char* t : {"A1", "A2"})
      QVERIFY2(Entidad(Aulas, NumAulas, QString::fromLatin1(t)), t);
    // Every typed line must match one line read back on all six fields; with six distinct lines
    // the count must come to exactly 6.
    int halladas = 0;
    for (const LineaNueva& l : lineas)
      for (int i = 0; i < NumLineasAsig; ++i) {
        const TLineaAsig* x = LineaAsig(i);
        if (x && x->id != Ninguno && Texto(x->ASIG) == l.asig && Texto(x->GRUP) == l.grup &&
            Texto(x->PROF) == l.prof && Texto(x->AULA[0]) == l.aula &&
            Texto(x->NHORAS) == l.horas && Texto(x->SESI) == l.sesi)
          ++halladas;
      }
    // Built only for the failure message: every line read, one per "|".
    QString leidas;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno)
        leidas += Texto(x->ASIG) + QLatin1Char(' ') + Texto(x->GRUP) + QLatin1Char(' ') +
                  Texto(x->PROF) + QLatin1Char(' ') + Texto(x->AULA[0]) + QLatin1Char(' ') +
                  Texto(x->NHORAS) + QLatin1Char(' ') + Texto(x->SESI) + QLatin1Char('|');
    QVERIFY2(halladas == static_cast<int>(lineas.size()), qPrintable(leidas));
    // The same count over the file's sessions shows the placements were saved with the data.
    int colocadas = 0, piezas = 0;
    for (int s = 0; s <= UltimaSesion; ++s) {
      if (Sesiones[s].Linea == Ninguno) continue;
      ++piezas;
      if (Sesiones[s].Posicion >= 0) ++colocadas;
    }
    QCOMPARE(colocadas, piezas);
  }

  // A teacher whose lines were just typed, kept when the user answers No to the question
  // about the lines that use it: its lines stay in sight and take the next keys, whether
  // the delete follows the typing or a visit to another tab; the saved file keeps the
  // teacher and its lines.
  void profesorNoBorradoConservaSusLineas_data() {
    // false deletes the teacher straight after typing its line; true first goes to Aulas and back.
    QTest::addColumn<bool>("otraPestana");
    QTest::newRow("tras teclear") << false;
    QTest::newRow("tras volver de Aulas") << true;
  }
  void profesorNoBorradoConservaSusLineas() {
    QFETCH(bool, otraPestana);
    Carpeta carpeta;
    const auto archivo = carpeta.Ruta() / "nueva.dat";
    {
      Programa p;
      TMarcoDatos* d = EscuelaNueva(p, 5, 6);
      QVERIFY(d);
      // Row 0 of the names grid gets subject MAT, used by P3's line below.
      EscribeCelda(d->DBGridNomAsg, 0, "ABREV", QStringLiteral("MAT"));
      EscribeCelda(d->DBGridNomAsg, 0, "NOMBRE", QStringLiteral("Mates"));
      ClicPestana(d->PageControl, d->TabGrupos);
      NuevaEntidad(d, "wwDBNavigator2",
                   {{"wwDBEditAbrevGrup", QStringLiteral("1A")},
                    {"wwDBEditNivelGrup", QStringLiteral("ESO")},
                    {"wwDBEditCursoGrup", QStringLiteral("1")},
                    {"wwDBEditGrupoGrup", QStringLiteral("A")}});
      ClicPestana(d->PageControl, d->TabProfes);
      for (const char* t : {"P1", "P2", "P3"})
        NuevaEntidad(d, "wwDBNavigator1",
                     {{"wwDBEditAbrevProf", QString::fromLatin1(t)},
                      {"wwDBEditNomProf", QStringLiteral("Profe ") + QString::fromLatin1(t)}});
      // g lists the teachers; lineas shows the lines of the current teacher, P3 as the last one
      // inserted.
      RejillaDatos* g = d->DBGridProf;
      RejillaDatos* lineas = d->DBGridAsigProf;
      // P3's first line, typed into its own panel (entered, it offers its first row).
      Activa(lineas);
      // A click near the corner of the empty panel enters it, and entering it offers the one row
      // checked next.
      QTest::mouseClick(lineas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      QApplication::processEvents();
      QCOMPARE(lineas->model()->rowCount(), 1);
      EscribeCelda(lineas, 0, "ASIG", QStringLiteral("MAT"));
      EscribeCelda(lineas, 0, "GRUP", QStringLiteral("1A"));
      EscribeCelda(lineas, 0, "NHORAS", QStringLiteral("3"));
      if (otraPestana) {
        ClicPestana(d->PageControl, d->TabAulas);
        ClicPestana(d->PageControl, d->TabProfes);
        // Back on the tab, P3 is chosen again by its abbreviation so the delete acts on it.
        ClicCelda(g, Fila(g, "ABREV", QStringLiteral("P3")), "ABREV");
      }
      QCOMPARE(Celda(g, g->currentIndex().row(), "ABREV").trimmed(), QStringLiteral("P3"));

      // "−", Sí to the navigator, No to the lines that use the teacher.
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      QString pregunta;
      // The No for the question about lines is arranged before Yes is clicked, because that
      // question follows the navigator's confirmation; its text lands in pregunta.
      AlAbrirse<QMessageBox>([&pregunta](QMessageBox* caja) {
        Responde(QMessageBox::No, &pregunta);
        QTest::mouseClick(caja->button(QMessageBox::Yes), Qt::LeftButton);
      });
      QTest::mouseClick(nav->Boton(BotonNav::Borrar), Qt::LeftButton);
      // pregunta fills only once the second question has been answered.
      QVERIFY(Espera([&] { return !pregunta.isEmpty(); }, 5000));
      QApplication::processEvents();
      QVERIFY(pregunta.startsWith(QStringLiteral("Hay asignaturas que usan este nombre")));
      // After the No the teacher stays current, and its one line stays shown with PROF set to P3.
      QCOMPARE(Celda(g, g->currentIndex().row(), "ABREV").trimmed(), QStringLiteral("P3"));
      QCOMPARE(lineas->model()->rowCount(), 1);
      QVERIFY(!lineas->isRowHidden(0) && lineas->isVisible());
      QCOMPARE(Celda(lineas, 0, "ASIG").trimmed(), QStringLiteral("MAT"));
      QCOMPARE(Celda(lineas, 0, "PROF").trimmed(), QStringLiteral("P3"));
      // The line takes the next keys.
      EscribeCelda(lineas, 0, "SESI", QStringLiteral("21"));

      EligeArchivo(archivo);
      p.Orden("MSalvarDatosComo");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    // Only slots whose id equals their index count, and the abbreviation must be exactly "P3".
    int p3 = -1;
    for (int i = 0; i < NumProfesores; ++i)
      if (Profesores[i].id == i && plat::fieldString(Profesores[i].ABREV) == "P3") p3 = i;
    QVERIFY(p3 >= 0);
    int suyas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id == i && x->Profesor == p3) {
        ++suyas;
        QCOMPARE(plat::fieldString(x->ASIG), std::string("MAT"));
        QCOMPARE(plat::fieldString(x->SESI), std::string("21"));
      }
    // Exactly one line, carrying both the typed MAT and the "21" entered after the No.
    QCOMPARE(suyas, 1);
  }
};

ESCENARIO_MAIN(EscuelaNuevaTest)
#include "EscuelaNuevaTest.moc"
