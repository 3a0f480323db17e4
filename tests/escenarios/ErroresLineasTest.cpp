// The errors list as the timetabler follows it: an error found while a quick filter shows a
// few lines names the line by its number in the whole table and leads to it; the errors of
// a department's plan line lead to the field at fault; a subject line with a long condition
// is the availability editor's owner and its condition is edited there. Each mend made
// where the error led is saved and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "Escenario.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/ArchivoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Table.h"

using namespace escenario;

namespace {

QString Texto(const char* campo) {
  return QString::fromLatin1(campo).trimmed();
}

// A key into whatever has the focus, as the user presses it.
void Tecla(Qt::Key tecla) {
  QTest::keyClick(QApplication::focusWidget(), tecla);
  QApplication::processEvents();
}

// Types into the grid's current cell as the user does: F2, the text, Enter.
void EscribeAqui(QTableView* g, const QString& texto) {
  QVERIFY(g->hasFocus());
  Tecla(Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor && editor->parentWidget() == g->viewport());
  if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->selectAll();
  QTest::keyClicks(editor, texto);
  Tecla(Qt::Key_Return);
}

// The field of the grid's current column.
QString CampoActual(QTableView* g) {
  const int c = g->currentIndex().column();
  for (const char* campo :
       {"N", "ASIG", "GRUP", "PROF", "AULA0", "NHORAS", "SESI", "TIPO", "NCON", "NIVEL", "CURSO",
        "NGRUPOS", "GRUPOS", "PR1", "NGR1", "GR1", "PREF", "SESICON", "THORAS"})
    if (Columna(g, QString::fromLatin1(campo)) == c) return QString::fromLatin1(campo);
  return QStringLiteral("<column %1>").arg(c);
}

// The number a message ends with ("... nº 12").
int NumeroFinal(const QString& texto) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)\\s*$")).match(texto);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every subject line of the model as "subject/group/teacher/hours", with how many there are.
QMap<QString, int> Lineas() {
  QMap<QString, int> r;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno)
      ++r[Texto(x->ASIG) + u'/' + Texto(x->GRUP) + u'/' + Texto(x->PROF) + u'/' + Texto(x->NHORAS)];
  return r;
}

int Cuenta(const QMap<QString, int>& lineas) {
  int n = 0;
  for (int k : lineas) n += k;
  return n;
}

// A condition's entries as the program writes them, on one line.
QString Condicion(const char* codigo) {
  char texto[TamTextoCondicion];
  CondicionATexto(codigo, texto, sizeof texto);
  return QString::fromLatin1(texto)
      .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
      .simplified();
}

// A typed or stored condition text in the program's own writing.
QString Condicion(const QString& texto) {
  char codigo[TamCondicion];
  TextoACondicion(codigo, texto.toLatin1().constData());
  return Condicion(codigo);
}

// The condition texts are typed where the general parameters allow them.
TMarcoDatos* ConMacros(Programa& p, TMarcoDatos* d) {
  if (UsarMacrosPref) return d;
  AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
    if (!f->CBMacrosPref->isChecked()) QTest::mouseClick(f->CBMacrosPref, Qt::LeftButton);
    QTest::mouseClick(f->BOK, Qt::LeftButton);
  });
  p.Orden("MParametrosGenerales");
  if (!Espera([&p] { return p.Datos() != nullptr; }, 5000)) return nullptr;
  return p.Datos();
}

}  // namespace

class ErroresLineasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The lines of one group picked in the quick filter, wrong hours typed on the second
  // one shown: the error names the line by its number among all the lines, and its double
  // click leads to that line's hours, in the filter kept, where the mend is typed.
  void errorBajoFiltroLlevaASuLineaEnLaTabla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QMap<QString, int> antes;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int todas = g->model()->rowCount();
      // A group with two lines or more, the first of them not among the table's first two.
      QString grupo;
      QMap<QString, int> deGrupo;
      for (int f = 0; f < todas; ++f) {
        const QString x = Celda(g, f, "GRUP").trimmed();
        if (!x.isEmpty() && ++deGrupo[x] == 1 && f < 2) deGrupo[x] = -todas;
      }
      for (auto it = deGrupo.cbegin(); it != deGrupo.cend() && grupo.isEmpty(); ++it)
        if (it.value() >= 2) grupo = it.key();
      QVERIFY(!grupo.isEmpty());
      EscribeEn(d->CBGrupFiltro->lineEdit(), grupo);
      const int filtradas = g->model()->rowCount();
      QVERIFY(filtradas >= 2);
      QVERIFY(filtradas < todas);
      const int fila = 1;
      const QString asig = Celda(g, fila, "ASIG").trimmed();
      const QString horas = Celda(g, fila, "NHORAS").trimmed();
      const QString grupoFila = Celda(g, fila, "GRUP").trimmed();
      QVERIFY(Celda(g, fila, "N").toInt() > 2);  // the group's lines are not the first ones
      EscribeCelda(g, fila, "NHORAS", QStringLiteral("99"));

      // Leaving the tab checks the lines.
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 1);
      QString error;
      QVERIFY2(DobleClicError(d, QString::fromLatin1("N\xBA de horas incorrecto"), &error),
               qPrintable(Errores()));
      QCOMPARE(d->PageControl->currentWidget(), d->TabAsig);
      // The filter shows the line, so it stays; the one reached is the line typed, by the
      // number the error gave (its number among all the lines).
      QCOMPARE(g->model()->rowCount(), filtradas);
      QCOMPARE(d->CBGrupFiltro->currentText(), grupo);
      QVERIFY(g->hasFocus());
      const int alcanzada = g->currentIndex().row();
      QCOMPARE(Celda(g, alcanzada, "NHORAS").trimmed(), QStringLiteral("99"));
      QCOMPARE(Celda(g, alcanzada, "ASIG").trimmed(), asig);
      QCOMPARE(Celda(g, alcanzada, "GRUP").trimmed(), grupoFila);
      QCOMPARE(Celda(g, alcanzada, "N").trimmed().toInt(), NumeroFinal(error));
      QCOMPARE(CampoActual(g), QStringLiteral("NHORAS"));

      // The mend typed where the error led.
      EscribeAqui(g, horas);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes);
  }

  // A department's plan line with a wrong group count, wrong hours, sessions that do not
  // add up and a type another program wrote: each error selects the field at fault, and
  // the mends typed there let the subject lines be made.
  void erroresDelPlanLlevanAlCampo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString dep, asig, nivel, curso, prof;
    int grupos = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      const Curso primero = PrimerCurso();
      nivel = primero.nivel;
      curso = primero.curso;
      grupos = primero.grupos;
      asig = NombresAsignatura(1).value(0);
      QVERIFY(grupos > 0 && !asig.isEmpty());
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      dep = pd->LDepartDepart2->text();
      for (int i = 0; i < NumProfesores && prof.isEmpty(); ++i)
        if (Profesores[i].id == i && Texto(Profesores[i].TEXTO) == dep)
          prof = Texto(Profesores[i].ABREV);
      QVERIFY2(!prof.isEmpty(), qPrintable(dep));
      const int fila = g->model()->rowCount() - 1;
      EscribeCelda(g, fila, "ASIG", asig);
      const int f = Fila(g, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, f, "NIVEL", nivel);
      EscribeCelda(g, f, "CURSO", curso);
      EscribeCelda(g, f, "NHORAS", QStringLiteral("2"));
      EscribeCelda(g, f, "SESI", QStringLiteral("11"));
      EscribeCelda(g, f, "NGRUPOS", QString::number(grupos));
      EscribeCelda(g, f, "PR1", prof);
      EscribeCelda(g, f, "NGR1", QString::number(grupos));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // The type list offers no wrong type: the line gets one as another program writes it.
    {
      Modelo m(archivo);
      QVERIFY(m.Leido());
      int cambiadas = 0;
      for (int i = 0; i < NumAsigDeparts; ++i)
        if (AsigDeparts[i].id == i && Texto(AsigDeparts[i].ASIG) == asig &&
            Texto(AsigDeparts[i].DEPART) == dep) {
          AsigDeparts[i].TIPO = 'X';
          ++cambiadas;
        }
      QCOMPARE(cambiadas, 1);
      PonAntesDeEscribirDatos({});
      QCOMPARE(EscribeDatos(plat::pathTo1252(archivo).c_str()), 1);
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      PestanaDepart* pd = d->PanelDepart;
      RejillaDatos* g = d->DBGridAsigDepart;
      QCOMPARE(pd->LDepartDepart2->text(), dep);
      const int f = Fila(g, QStringLiteral("ASIG"), asig);
      QVERIFY(f >= 0);
      QCOMPARE(Celda(g, f, "TIPO").trimmed(), QStringLiteral("X"));
      EscribeCelda(g, f, "NGRUPOS", QString::number(grupos + 1));
      EscribeCelda(g, f, "NHORAS", QStringLiteral("99"));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      QVERIFY2(aviso.startsWith(QStringLiteral("No se han creado las asignaturas")),
               qPrintable(aviso));
      QVERIFY2(Errores().contains(QStringLiteral("Hay errores")), qPrintable(Errores()));

      struct Caso {
        QString error;
        QString campo;
        QString arreglo;  // typed where the error led (none: only followed)
      };
      const Caso casos[] = {
          {QString::fromLatin1("N\xBA de grupos err\xF3neo en l\xEDnea"), QStringLiteral("NGRUPOS"),
           QString::number(grupos)},
          {QString::fromLatin1("Total de sesiones diferente"), QStringLiteral("SESI"), QString()},
          {QString::fromLatin1("N\xBA de horas incorrecto"), QStringLiteral("NHORAS"),
           QStringLiteral("2")},
          {QStringLiteral("Tipo incorrecto"), QStringLiteral("TIPO"), QStringLiteral("G")},
      };
      for (const Caso& c : casos) {
        QVERIFY2(DobleClicError(d, c.error), qPrintable(Errores()));
        QCOMPARE(d->PageControl->currentWidget(), d->TabDepart);
        QVERIFY(g->hasFocus());
        QCOMPARE(Celda(g, g->currentIndex().row(), "ASIG").trimmed(), asig);
        QCOMPARE(CampoActual(g), c.campo);
        if (!c.arreglo.isEmpty()) EscribeAqui(g, c.arreglo);
      }
      QCOMPARE(Celda(g, f, "TIPO").trimmed(), QStringLiteral("G"));
      QString texto;
      Responde(QMessageBox::Ok, &texto);
      QTest::mouseClick(pd->BCrearAsignaturas, Qt::LeftButton);
      // The plan replaces lines the school already has, and says how many.
      QVERIFY2(texto.startsWith(QStringLiteral("Proceso terminado")), qPrintable(texto));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int planes = 0;
    for (const TAsigDepart& a : PlanesDe(asig, dep)) {
      ++planes;
      QCOMPARE(a.NGRUPOS, grupos);
      QCOMPARE(Texto(a.NHORAS), QStringLiteral("2"));
      QCOMPARE(Texto(a.SESI), QStringLiteral("11"));
      QCOMPARE(a.TIPO, 'G');
    }
    QCOMPARE(planes, 1);
    int hechas = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i);
          x && x->id == i && Texto(x->ASIG) == asig && Texto(x->PROF) == prof && x->TIPO == 'G')
        ++hechas;
    QCOMPARE(hechas, grupos);
  }

  // Ten condition entries typed for a subject line in the availability editor: one per
  // line they would not fit the field, so the row keeps them on one line. Back on the line
  // the editor still has it as its owner, and an entry changed there is stored, saved and
  // read back.
  void condicionLargaDeLineaEnElEditor() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString diez = QStringLiteral(
        "Lx(1,2) Mx(1,2) Xx(1,2) Jx(1,2) Vx(1,2) Lp(3,4) Mp(3,4) Xp(3,4) Jp(3,4) Vp(3,4)");
    const QString editada = QStringLiteral(
        "Lx(1,2) Mx(1,2) Xx(1,2) Jx(1,2) Vx(1,2) Lp(3,4) Mp(3,4) Xp(3,4) Jp(3,4) Vz(3,4)");
    QString asig, grup, prof;
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = ConMacros(p, p.Abre(archivo));
      QVERIFY(d);
      lineas = Cuenta(Lineas());
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 1);
      const int fila = 0;
      asig = Celda(g, fila, "ASIG").trimmed();
      grup = Celda(g, fila, "GRUP").trimmed();
      prof = Celda(g, fila, "PROF").trimmed();
      QPlainTextEdit* e = FormPref ? FormPref->EditPref : nullptr;
      QVERIFY(e);
      // The editor of the line, its text typed anew; leaving it stores the text.
      const auto escribe = [&](const QString& texto) {
        ClicCelda(g, fila, "NHORAS");
        QVERIFY(FormPref->isVisible());
        QCOMPARE(FormPref->windowTitle(), QStringLiteral("Preferencias: ") + asig);
        QVERIFY2(FormPref->stNombre->text().startsWith(asig + QStringLiteral(" >> ")),
                 qPrintable(FormPref->stNombre->text()));
        QVERIFY(FormPref->Draw3DMacroPref->isVisible());
        QVERIFY(!e->isReadOnly());
        Activa(e);
        QTest::mouseClick(e->viewport(), Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, texto);
        ClicCelda(g, fila, "ASIG");
      };
      escribe(diez);
      const int l = [&] {
        for (int i = 0; i < NumLineasAsig; ++i)
          if (const TLineaAsig* x = LineaAsig(i);
              x && x->id != Ninguno && Texto(x->ASIG) == asig && Texto(x->GRUP) == grup &&
              Texto(x->PROF) == prof && Condicion(x->PREF) == Condicion(diez))
            return i;
        return -1;
      }();
      QVERIFY(l >= 0);
      QCOMPARE(Condicion(LineasAsig[l].PREF).count(u'('), 10);
      // Another line and back: the line is still the editor's, with its ten entries.
      ClicCelda(g, fila + 1, "NHORAS");
      escribe(editada);
      QCOMPARE(Condicion(LineasAsig[l].PREF), Condicion(editada));
      ClicCelda(g, fila + 1, "NHORAS");
      ClicCelda(g, fila, "NHORAS");
      QVERIFY2(FormPref->stNombre->text().startsWith(asig + QStringLiteral(" >> ")),
               qPrintable(FormPref->stNombre->text()));
      QCOMPARE(Condicion(e->toPlainText()), Condicion(editada));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Cuenta(Lineas()), lineas);
    int conEditada = 0;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* x = LineaAsig(i); x && x->id != Ninguno && Texto(x->ASIG) == asig &&
                                              Texto(x->GRUP) == grup && Texto(x->PROF) == prof &&
                                              Condicion(x->PREF) == Condicion(editada))
        ++conEditada;
    QCOMPARE(conEditada, 1);
  }
};

ESCENARIO_MAIN(ErroresLineasTest)
#include "ErroresLineasTest.moc"
