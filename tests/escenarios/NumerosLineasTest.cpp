// Line numbers and the side tools' rows as the user meets them in the assembled program:
// every way a line comes back, is copied, inserted or filtered leaves each line its own
// number; showing, checking, filtering and a click in a timetable change no number and,
// with nothing edited, nothing to save; the availability editor writes the row it shows
// after a navigator's arrow; a condition text is kept by its stored bytes; the group from a
// template follows the keys and the navigator; a teacher without lines gets one to type
// into. Each case saves and reads the file back.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>
#include <map>

#include "Escenario.h"
#include "dataentry/MarcoDatosComun.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The number of every row of a table by its ID, read from the file whatever the data
// window's cursors show; false in *unicos when two rows share a number.
std::map<int, int> Numeros(const plat::Cursor& tabla, bool* unicos = nullptr) {
  std::map<int, int> r;
  plat::Cursor c;
  c.setTablePath(tabla.filePath());
  if (!c.open()) return r;
  QSet<int> vistos;
  bool sinRepetir = true;
  for (int p = 0; p < c.recordCount(); ++p) {
    const int n = c.row(p).field("N").asInt();
    sinRepetir = sinRepetir && !vistos.contains(n);
    vistos.insert(n);
    r[c.row(p).field("ID").asInt()] = n;
  }
  if (unicos) *unicos = sinRepetir;
  return r;
}

bool NumerosUnicos(const plat::Cursor& tabla) {
  bool unicos = false;
  Numeros(tabla, &unicos);
  return unicos;
}

// The numbers a grid shows, top to bottom.
QList<int> NumerosRejilla(QTableView* g) {
  QList<int> r;
  for (int f = 0; f < g->model()->rowCount(); ++f) r << Celda(g, f, "N").trimmed().toInt();
  return r;
}

bool Crecientes(const QList<int>& v) {
  for (int i = 1; i < v.size(); ++i)
    if (v[i - 1] >= v[i]) return false;
  return true;
}

// A line by its subject, group, teacher and hours.
QString Firma(QTableView* g, int fila) {
  return Celda(g, fila, "ASIG").trimmed() + QLatin1Char('|') + Celda(g, fila, "GRUP").trimmed() +
         QLatin1Char('|') + Celda(g, fila, "PROF").trimmed() + QLatin1Char('|') +
         Celda(g, fila, "NHORAS").trimmed();
}
QString Firma(const TLineaAsig& l) {
  return QString::fromLatin1(plat::fieldString(l.ASIG)) + QLatin1Char('|') +
         QString::fromLatin1(plat::fieldString(l.GRUP)) + QLatin1Char('|') +
         QString::fromLatin1(plat::fieldString(l.PROF)) + QLatin1Char('|') +
         QString::fromLatin1(plat::fieldString(l.NHORAS));
}

// Lines of the model with this signature, and all of them.
int Lineas(const QString& firma = QString()) {
  int k = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
      k += firma.isEmpty() || Firma(*l) == firma;
  return k;
}

int LineasDeGrupo(const QString& grupo) {
  int k = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno)
      k += QString::fromLatin1(plat::fieldString(l->GRUP)) == grupo;
  return k;
}

// Clicks a cell of a grid by field, with the keys held.
void Clic(QTableView* g, int fila, const char* campo,
          Qt::KeyboardModifiers teclas = Qt::NoModifier) {
  const QModelIndex i = g->model()->index(fila, Columna(g, QString::fromLatin1(campo)));
  Activa(g);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, teclas, g->visualRect(i).center());
  QApplication::processEvents();
}

void Pulsa(QAbstractButton* b) {
  Activa(b);
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

int SlotDe(int dia, int hora) {
  return dia * NumHoras * 2 + hora * 2;
}

int Profesor(const QString& abrev) {
  const std::string a = abrev.toStdString();
  return BuscaEntidad(Profesores, a.c_str(), -1);
}

// The entries of a condition text, as the reader packs them.
int Entradas(const std::string& texto) {
  char codigo[TamCondicion];
  TextoACondicion(codigo, texto.c_str());
  int n = 0;
  while (n < 10 && codigo[4 * n] != 0) ++n;
  return n;
}
int Entradas(const char* codigo) {
  int n = 0;
  while (n < 10 && codigo[4 * n] != 0) ++n;
  return n;
}

// Opens the file and waits until the main window is active again after the file dialog
// (a late activation would move the focus the test's clicks give).
TMarcoDatos* AbreYEspera(Programa& p, const std::filesystem::path& archivo) {
  TMarcoDatos* d = p.Abre(archivo);
  QWidget* principal = &p.Principal();
  Espera(
      [principal] {
        return !QApplication::activeModalWidget() && QApplication::activeWindow() == principal &&
               QGuiApplication::focusWindow() == principal->windowHandle();
      },
      5000);
  QApplication::processEvents();
  return d;
}

// The ways a line comes back, is copied, inserted or filtered.
enum class Paso { Recuperar, Pegar, Insertar, Filtro, RecuperarEnProfesor };

}  // namespace

class NumerosLineasTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cadaLineaGuardaSuNumero_data() {
    QTest::addColumn<int>("paso");
    QTest::addColumn<int>("masLineas");
    QTest::newRow("Recuperar línea tras Suprimir") << int(Paso::Recuperar) << 0;
    QTest::newRow("Pegar tras Copiar") << int(Paso::Pegar) << 1;
    QTest::newRow("Insertar línea") << int(Paso::Insertar) << 1;
    QTest::newRow("Filtro y Filtro desactivado") << int(Paso::Filtro) << 0;
    QTest::newRow("Recuperar en las líneas de un profesor") << int(Paso::RecuperarEnProfesor) << 0;
  }

  // Each way, on the lines the user sees: afterwards no two lines of the table share a
  // number, the grid shows them in order, and the saved file holds the lines.
  void cadaLineaGuardaSuNumero() {
    QFETCH(int, paso);
    QFETCH(int, masLineas);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int antes = 0, conFirma = 0;
    QString firma;
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      antes = Lineas();
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(NumerosUnicos(DataMod->TablaAsig));
      const int fila = 4;
      firma = Firma(g, fila);
      conFirma = Lineas(firma);
      QVERIFY(conFirma > 0);
      RejillaDatos* vista = g;
      switch (static_cast<Paso>(paso)) {
        case Paso::Recuperar:
          Clic(g, fila, "NHORAS");
          p.Orden("MSuprimirLinea");
          QCOMPARE(Lineas(firma), conFirma - 1);
          Clic(g, 1, "NHORAS");
          p.Orden("MRecuperarLinea");
          break;
        case Paso::Pegar:
          Clic(g, fila, "NHORAS", Qt::ControlModifier);
          p.Orden("MCopiar");
          Clic(g, 1, "NHORAS");
          p.Orden("MPegar");
          ++conFirma;
          break;
        case Paso::Insertar:
          Clic(g, fila, "NHORAS");
          p.Orden("MInsertar");
          break;
        case Paso::Filtro: {
          // The lines of three hours or more, then the filter button with no criterion.
          Clic(g, fila, "NHORAS");
          QString aviso;
          AlAbrirse<TFiltroDialogo>([&aviso](TFiltroDialogo* f) {
            QTest::mouseClick(f->RBPorRango, Qt::LeftButton);
            for (int i = 0; i < f->RejillaCampos->rowCount(); ++i)
              if (f->RejillaCampos->item(i, 0)->text() == QString::fromUtf8("N\xC2\xBA Hor"))
                f->RejillaCampos->setCurrentCell(i, 0);
            QTest::keyClicks(f->EComienzo, QStringLiteral("3"));
            Responde(QMessageBox::Ok, &aviso);
            QTest::mouseClick(f->BAceptar, Qt::LeftButton);
          });
          p.Orden("MFiltro");
          QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
          QVERIFY(g->model()->rowCount() < antes);
          QVERIFY(Crecientes(NumerosRejilla(g)));
          QVERIFY(NumerosUnicos(DataMod->TablaAsig));
          aviso.clear();
          AlAbrirse<TFiltroDialogo>([&aviso](TFiltroDialogo* f) {
            QTest::mouseClick(f->BOtraBusqueda, Qt::LeftButton);
            Responde(QMessageBox::Ok, &aviso);
            QTest::mouseClick(f->BAceptar, Qt::LeftButton);
          });
          QVERIFY(d->DBGridAsigIButton->isEnabled());
          Pulsa(d->DBGridAsigIButton);
          QVERIFY(Espera([&] { return !aviso.isEmpty(); }, 5000));
          QCOMPARE(aviso, QStringLiteral("Filtro desactivado"));
          QCOMPARE(g->model()->rowCount(), antes);
          break;
        }
        case Paso::RecuperarEnProfesor: {
          ClicPestana(d->PageControl, d->TabProfes);
          RejillaDatos* profes = d->DBGridProf;
          vista = d->DBGridAsigProf;
          // The first teacher with three lines or more.
          for (int f = 0; f < profes->model()->rowCount(); ++f) {
            if (Celda(profes, f, "ABREV").trimmed() == QLatin1String("*")) continue;
            Clic(profes, f, "ABREV");
            if (vista->model()->rowCount() >= 3) break;
          }
          QVERIFY(vista->model()->rowCount() >= 3);
          firma = Firma(vista, 1);
          conFirma = Lineas(firma);
          Clic(vista, 1, "NHORAS");
          p.Orden("MSuprimirLinea");
          QCOMPARE(Lineas(firma), conFirma - 1);
          Clic(vista, 0, "NHORAS");
          p.Orden("MRecuperarLinea");
          break;
        }
      }
      QVERIFY2(NumerosUnicos(DataMod->TablaAsig), "two lines share a number");
      const QList<int> vistos = NumerosRejilla(vista);
      QVERIFY2(Crecientes(vistos), qPrintable(QString::number(vistos.size())));
      QCOMPARE(vista->model()->rowCount() > 0, true);
      QCOMPARE(Lineas(firma), conFirma);
      // Leaving the tab commits it: the numbers stay each line's own.
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(NumerosUnicos(DataMod->TablaAsig));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), antes + masLineas);
    QCOMPARE(Lineas(firma), conFirma);
  }

  // Showing the tabs, a quick filter, a refused edit, the data check and a click in a
  // timetable leave every number where it was; with nothing edited since the save, closing
  // asks nothing; the numbers come back on reopening.
  void mostrarComprobarFiltrarYClicNoRenumeran() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    std::map<int, int> lineas, nombres;
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      QVERIFY(Espera([&] { return Horario(m) != nullptr; }, 5000));
      nombres = Numeros(DataMod->TablaNomAsg);
      // The names grid shows its numbers in order from the start.
      QVERIFY(Crecientes(NumerosRejilla(d->DBGridNomAsg)));
      ClicPestana(d->PageControl, d->TabAsig);
      lineas = Numeros(DataMod->TablaAsig);
      QVERIFY(Crecientes(NumerosRejilla(d->DBGridAsig)));
      for (QWidget* t : {d->TabProfes, d->TabGrupos, d->TabAulas, d->TabConex, d->TabAsig}) {
        ClicPestana(d->PageControl, t);
        QCOMPARE(Numeros(DataMod->TablaAsig), lineas);
      }
      // An entity's lines show their own numbers.
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* lp = d->DBGridAsigProf;
      QVERIFY(lp->model()->rowCount() > 0);
      for (int f = 0; f < lp->model()->rowCount(); ++f)
        QCOMPARE(Celda(lp, f, "N").trimmed().toInt(),
                 lineas[DataMod->TablaAsigEstruct.row(f).field("ID").asInt()]);

      // A quick filter: the lines shown keep their numbers.
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const QString grupo = Celda(g, 0, "GRUP").trimmed();
      EscribeEn(d->CBGrupFiltro->lineEdit(), grupo);
      QVERIFY(g->model()->rowCount() > 0);
      QVERIFY(g->model()->rowCount() < int(lineas.size()));
      QVERIFY(Crecientes(NumerosRejilla(g)));
      QCOMPARE(Numeros(DataMod->TablaAsig), lineas);
      QLineEdit* caja = d->CBGrupFiltro->lineEdit();
      QTest::mouseClick(caja, Qt::LeftButton);
      caja->selectAll();
      QTest::keyClick(caja, Qt::Key_Backspace);
      // The bar filters once the text is ended.
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), int(lineas.size()));
      QCOMPARE(Numeros(DataMod->TablaAsig), lineas);

      // A subject name given another's abbreviation is refused, and mended: the numbers
      // stay.
      ClicPestana(d->PageControl, d->TabNomAsg);
      RejillaDatos* n = d->DBGridNomAsg;
      const QString otra = Celda(n, 1, "ABREV").trimmed();
      const QString propia = Celda(n, 2, "ABREV").trimmed();
      QString rechazo;
      Responde(QMessageBox::Ok, &rechazo);
      EscribeCelda(n, 2, QStringLiteral("ABREV"), otra);
      QVERIFY(Espera([&] { return !rechazo.isEmpty(); }, 3000));
      QVERIFY2(rechazo.contains(otra), qPrintable(rechazo));
      QCOMPARE(Numeros(DataMod->TablaNomAsg), nombres);
      EscribeCelda(n, 2, QStringLiteral("ABREV"), propia);
      QCOMPARE(Celda(n, 2, "ABREV").trimmed(), propia);
      QCOMPARE(Numeros(DataMod->TablaNomAsg), nombres);

      // Saved: from here nothing is edited.
      p.Orden("MSalvarDatos");
      QVERIFY(!DatosModificados);
      ClicPestana(d->PageControl, d->TabAsig);
      // A click in a timetable cell: the data check runs, nothing changes.
      TRejillaHorario* h = Horario(m);
      QVERIFY(h);
      PulsaCelda(h, 2, 2);
      QCOMPARE(Numeros(DataMod->TablaAsig), lineas);
      QCOMPARE(Numeros(DataMod->TablaNomAsg), nombres);
      QVERIFY(!DatosModificados);
      QApplication::processEvents();
      // Closing asks nothing: there is nothing to save.
      RespondeSiempre respuestas;
      QVERIFY(p.Cierra());
      QVERIFY2(respuestas.Textos().isEmpty(), qPrintable(respuestas.Textos().join(u'\n')));
    }
    // Opened again: the same numbers.
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      QCOMPARE(Numeros(DataMod->TablaAsig), lineas);
      QCOMPARE(Numeros(DataMod->TablaNomAsg), nombres);
      // The first commit after opening checks the data: closing may offer to save them.
      RespondeSiempre respuestas;
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(), int(lineas.size()));
  }

  // With the focus in the availability editor, the teachers' navigator moves to the next
  // teacher: the editor shows that teacher, and what is typed goes to the teacher shown.
  void editorSigueAlNavegador() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString primero, segundo;
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* profes = d->DBGridProf;
      int fila = 0;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      Clic(profes, fila, "ABREV");
      primero = Celda(profes, fila, "ABREV").trimmed();
      segundo = Celda(profes, fila + 1, "ABREV").trimmed();
      QVERIFY(FormPref && FormPref->isVisible());
      QTableView* g = FormPref->gridPref;
      Pulsa(FormPref->BCortar);  // a clean grid: every cell free
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(g->model()->index(0, 0)).center());
      Teclas(g, QStringLiteral("x"));
      QVERIFY(g->hasFocus());

      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      QToolButton* siguiente = nav->Boton(BotonNav::Siguiente);
      QVERIFY(siguiente);
      QTest::mouseClick(siguiente, Qt::LeftButton);
      QApplication::processEvents();
      QCOMPARE(DataMod->TablaProf.field("ABREV").asString(), segundo.toStdString());
      QCOMPARE(QString::fromStdString(FormPref->Editor().AbrevPref).trimmed(), segundo);
      QVERIFY(FormPref->stNombre->text().startsWith(segundo + QStringLiteral(" >> ")));
      // Typed into the editor again: the teacher shown gets it.
      Pulsa(FormPref->BCortar);
      const QModelIndex celda = g->model()->index(1, 2);
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(celda).center());
      Teclas(g, QStringLiteral("z"));
      QCOMPARE(Profesores[Profesor(segundo)].CuadroHorario[SlotDe(1, 1)], 'z');
      QCOMPARE(Profesores[Profesor(primero)].CuadroHorario[SlotDe(0, 0)], 'x');
      QVERIFY(Profesores[Profesor(primero)].CuadroHorario[SlotDe(1, 1)] != 'z');
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const int a = Profesor(primero), b = Profesor(segundo);
    QVERIFY(a >= 0 && b >= 0);
    QCOMPARE(Profesores[a].CuadroHorario[SlotDe(0, 0)], 'x');
    QVERIFY(Profesores[a].CuadroHorario[SlotDe(1, 1)] != 'z');
    QCOMPARE(Profesores[b].CuadroHorario[SlotDe(1, 1)], 'z');
  }

  void textoDeCondicionesPorBytes_data() {
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("entradas");
    const QStringList diez = {"Lx(1,2)", "Mx(1,2)", "Xx(1,2)", "Jx(1,2)", "Vx(1,2)",
                              "Lp(3,4)", "Mp(3,4)", "Xp(3,4)", "Jp(3,4)", "Vp(3,4)"};
    // Ten lines are 88 bytes stored: the box takes no more than its 80.
    QTest::newRow("diez entradas en diez líneas") << diez << 9;
    // On one line they are 79: all ten fit.
    QTest::newRow("diez entradas en una línea") << QStringList{diez.join(u' ')} << 10;
  }

  // Entries typed into the condition text of a teacher: what the box keeps is what is
  // stored and saved, entry for entry.
  void textoDeCondicionesPorBytes() {
    QFETCH(QStringList, lineas);
    QFETCH(int, entradas);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      // The condition texts are typed where the general parameters allow them.
      if (!UsarMacrosPref) {
        AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
          if (!f->CBMacrosPref->isChecked()) QTest::mouseClick(f->CBMacrosPref, Qt::LeftButton);
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        });
        p.Orden("MParametrosGenerales");
        QVERIFY(Espera([&p] { return p.Datos() != nullptr; }, 5000));
        d = p.Datos();
      }
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* profes = d->DBGridProf;
      int fila = 0;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      Clic(profes, fila, "ABREV");
      abrev = Celda(profes, fila, "ABREV").trimmed();
      QVERIFY(FormPref && FormPref->Draw3DMacroPref->isVisible());
      QPlainTextEdit* e = FormPref->EditPref;
      Activa(e);
      QTest::mouseClick(e->viewport(), Qt::LeftButton);
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Delete);
      for (int i = 0; i < lineas.size(); ++i) {
        if (i > 0) QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClicks(e, lineas[i]);
      }
      QString mostrado = e->toPlainText();
      QVERIFY2(mostrado.size() + mostrado.count(u'\n') <= 80, qPrintable(mostrado));
      QCOMPARE(Entradas(mostrado.toStdString()), entradas);
      // Leaving the box stores the text.
      Clic(profes, fila, "NOMBRE");
      const int i = Profesor(abrev);
      QCOMPARE(Entradas(Profesores[i].PREF), entradas);
      QCOMPARE(Entradas(DataMod->TablaProf.field("PREF").asString()), entradas);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Entradas(Profesores[Profesor(abrev)].PREF), entradas);
  }

  // "Grupos creados" moved by the keys and by its navigator: the edits show the group of
  // the current row, and "3 - Crear grupo" makes that group's lines, not another's.
  void grupoDePlantillaSigueAlTecladoYAlNavegador() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString primero, tercero;
    int lineasPrimero = 0;
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      bool hecho = false;
      AlAbrirse<TFormAnadirGrupo>([&](TFormAnadirGrupo* f) {
        QTableView* g = f->wwDBGridGrupos;
        if (g->model()->rowCount() < 3) return f->reject();
        const int abrev = static_cast<ModeloRejilla*>(g->model())->ColumnaDeCampo("ABREV");
        auto texto = [g, abrev](int fila) {
          return g->model()->index(fila, abrev).data().toString().trimmed();
        };
        primero = texto(0);
        tercero = texto(2);
        Activa(g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->visualRect(g->model()->index(0, abrev)).center());
        QApplication::processEvents();
        if (f->EdAbrev->text() != primero) return f->reject();
        QTest::keyClick(g, Qt::Key_Down);
        QApplication::processEvents();
        if (f->EdAbrev->text() != texto(1)) return f->reject();
        Pulsa(f->wwDBNavigator2->Boton(BotonNav::Siguiente));
        if (f->EdAbrev->text() != tercero) return f->reject();
        // The group's list is the third group's lines: all moved out, the group is made
        // with none.
        if (f->DBGridAsigGrup->model()->rowCount() == 0) return f->reject();
        Pulsa(f->SIzqTodo);
        Pulsa(f->BCrearGrupo);
        hecho = true;
        Pulsa(f->BSalir);
      });
      Pulsa(d->BAnadirGrupo);
      QVERIFY(hecho);
      lineasPrimero = LineasDeGrupo(primero);
      QVERIFY(lineasPrimero > 0);
      QCOMPARE(LineasDeGrupo(tercero), 0);
      QVERIFY(NumerosUnicos(DataMod->TablaAsig));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDeGrupo(primero), lineasPrimero);
    QCOMPARE(LineasDeGrupo(tercero), 0);
  }

  // A new teacher has no lines: entering its lines grid gives one to type into, with
  // Suprimir línea on; leaving it turns Pegar off. The line typed is saved.
  void profesorSinLineasRecibeUna() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig;
    {
      Programa p;
      TMarcoDatos* d = AbreYEspera(p, archivo);
      QVERIFY(d);
      asig = QString::fromLatin1(plat::fieldString(NomAsigs[0].ABREV));
      ClicPestana(d->PageControl, d->TabProfes);
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      Pulsa(nav->Boton(BotonNav::Insertar));
      // The insert button takes the focus to the new teacher's abbreviation.
      auto* abrev = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditAbrevProf"));
      QVERIFY(abrev && abrev->hasFocus());
      EscribeEn(abrev, QStringLiteral("QQ"));
      RejillaDatos* g = d->DBGridAsigProf;
      QCOMPARE(g->model()->rowCount(), 0);
      Activa(g);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), 1);
      QCOMPARE(Celda(g, 0, "PROF").trimmed(), QStringLiteral("QQ"));
      QVERIFY(d->Accion(QStringLiteral("MSuprimirLinea"))->isEnabled());
      QVERIFY(!d->Accion(QStringLiteral("MCortar"))->isEnabled());
      EscribeCelda(g, 0, QStringLiteral("ASIG"), asig);
      EscribeCelda(g, 0, QStringLiteral("NHORAS"), QStringLiteral("2"));
      // A second line by Down, suppressed again: Recuperar línea is there while in the grid.
      QTest::keyClick(g, Qt::Key_Down);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), 2);
      p.Orden("MSuprimirLinea");
      QCOMPARE(g->model()->rowCount(), 1);
      QVERIFY(d->Accion(QStringLiteral("MRecuperarLinea"))->isEnabled());
      QVERIFY(NumerosUnicos(DataMod->TablaAsig));
      // Leaving the grid for the teacher's name.
      EscribeEn(d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf")),
                QStringLiteral("Profesor nuevo"));
      QVERIFY(!d->Accion(QStringLiteral("MRecuperarLinea"))->isEnabled());
      QVERIFY(!d->Accion(QStringLiteral("MPegar"))->isEnabled());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Lineas(asig + QStringLiteral("||QQ|2")), 1);
  }
};

ESCENARIO_MAIN(NumerosLineasTest)
#include "NumerosLineasTest.moc"
