// Names locked in the general parameters (as after an import): no teacher's abbreviation
// changes, in its record edit or its grid; a subject name, a group and a room are still
// renamed where the user types, the names' fixed columns stepping aside for the editor,
// and the new names reach their lines. The file saved holds them.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/ColumnasFijas.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"

using namespace escenario;

namespace {

QString Abrev(const char* campo) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, 5))).trimmed();
}

// Lines whose subject, group or single room (campo 0, 1, 2) is this abbreviation.
int Lineas(int campo, const QString& abrev) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    const char* texto = campo == 0 ? l->ASIG : campo == 1 ? l->GRUP : l->AULA[0];
    if (Abrev(texto) == abrev) ++n;
  }
  return n;
}

}  // namespace

class NombresBloqueadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }
  void cleanup() { ImpedirCambiarNombres = 0; }

  void soloElProfesorQuedaSinRenombrar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    struct Renombrado {
      QString antes, despues;
      int lineas = 0;
    };
    Renombrado asig{{}, QStringLiteral("ZZZ")}, grupo{{}, QStringLiteral("9Z")},
        aula{{}, QStringLiteral("Z99")};
    QString profesor;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
        if (!f->CBNoNuevosNomasgProfGrupAula->isChecked())
          QTest::mouseClick(f->CBNoNuevosNomasgProfGrupAula, Qt::LeftButton);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([&p] { return p.Datos() != nullptr; }, 5000));
      QCOMPARE(ImpedirCambiarNombres, 1);
      TMarcoDatos* d = p.Datos();

      // Teachers: neither the record edit nor the grid takes a new abbreviation.
      ClicPestana(d->PageControl, d->TabProfes);
      const int fp = Fila(d->DBGridProf, QStringLiteral("ABREV"), QStringLiteral("RE03"));
      QVERIFY(fp >= 0);
      ClicCelda(d->DBGridProf, fp, "ABREV");
      profesor = Celda(d->DBGridProf, fp, QStringLiteral("ABREV")).trimmed();
      auto* abrevProf = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
      QVERIFY(abrevProf && abrevProf->isVisible());
      QVERIFY(!abrevProf->isEnabled());
      const QModelIndex celdaProf =
          d->DBGridProf->model()->index(fp, Columna(d->DBGridProf, QStringLiteral("ABREV")));
      QVERIFY(!(d->DBGridProf->model()->flags(celdaProf) & Qt::ItemIsEditable));
      QVERIFY(d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"))->isEnabled());

      // A group and a room through their record edits.
      ClicPestana(d->PageControl, d->TabGrupos);
      ClicCelda(d->DBGridGrup, 0, "ABREV");
      grupo.antes = Celda(d->DBGridGrup, 0, QStringLiteral("ABREV")).trimmed();
      grupo.lineas = Lineas(1, grupo.antes);
      QVERIFY(grupo.lineas > 0);
      auto* abrevGrup = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevGrup"));
      QVERIFY(abrevGrup && abrevGrup->isEnabled());
      EscribeEn(abrevGrup, grupo.despues);

      ClicPestana(d->PageControl, d->TabAulas);
      int fa = -1;
      for (int i = 0; i < d->DBGridAula->model()->rowCount() && fa < 0; ++i) {
        const QString a = Celda(d->DBGridAula, i, QStringLiteral("ABREV")).trimmed();
        if (a != QStringLiteral("*") && Lineas(2, a) > 0) fa = i;
      }
      QVERIFY(fa >= 0);
      ClicCelda(d->DBGridAula, fa, "ABREV");
      aula.antes = Celda(d->DBGridAula, fa, QStringLiteral("ABREV")).trimmed();
      aula.lineas = Lineas(2, aula.antes);
      auto* abrevAula = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevAula"));
      QVERIFY(abrevAula && abrevAula->isEnabled());
      EscribeEn(abrevAula, aula.despues);

      // A subject name in its grid: a double click on the fixed abbreviation opens the
      // grid's editor where the user sees it.
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      auto* fijas = n->findChild<ColumnasFijas*>();
      QVERIFY(fijas && fijas->isVisible());
      const int cAbrev = Columna(n, QStringLiteral("ABREV"));
      asig.antes = Celda(n, 0, QStringLiteral("ABREV")).trimmed();
      asig.lineas = Lineas(0, asig.antes);
      QVERIFY(asig.lineas > 0);
      const QModelIndex celda = n->model()->index(0, cAbrev);
      Activa(n);
      QTest::mouseDClick(fijas->viewport(), Qt::LeftButton, {}, fijas->visualRect(celda).center());
      QApplication::processEvents();
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && n->isAncestorOf(editor));
      QVERIFY(editor->isVisible());
      QVERIFY(!fijas->isVisible());
      editor->selectAll();
      QTest::keyClicks(editor, asig.despues);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      QVERIFY(Espera([fijas] { return fijas->isVisible(); }, 2000));
      QCOMPARE(Celda(n, Fila(n, QStringLiteral("ABREV"), asig.despues), QStringLiteral("ABREV"))
                   .trimmed(),
               asig.despues);
      ClicPestana(d->PageControl, d->TabAsig);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(ImpedirCambiarNombres, 1);
    for (const Renombrado* r : {&asig, &grupo, &aula}) {
      const int campo = r == &asig ? 0 : r == &grupo ? 1 : 2;
      QCOMPARE(Lineas(campo, r->antes), 0);
      QCOMPARE(Lineas(campo, r->despues), r->lineas);
    }
    bool hay = false;
    for (int i = 0; i < NumProfesores; ++i) hay = hay || Abrev(Profesores[i].ABREV) == profesor;
    QVERIFY(hay);
  }
};

ESCENARIO_MAIN(NombresBloqueadosTest)
#include "NombresBloqueadosTest.moc"
