// Every value is judged where it is typed, by the one check its kind of field shares in
// every grid and record box: an abbreviation emptied is refused (Tab, Enter or a click
// away) and the lines keep naming their record; a blank daily or pupil limit takes its
// default; a number another record has, a tutor who is no teacher, an activity mark other
// than 0 or 1 and a template course's subject that the template lacks are refused. The
// saved school (or template) is read back.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

enum Tab { NomAsg, Prof, Grup, Aula };
enum Salida { PorTab, PorIntro, PorClic };

// A key pressed by the user; a message box gone leaves no window active here: the desktop
// gives the activation back to the main window.
void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  // Only when neither a window nor a modal box is active is a visible main window activated, so
  // the key below reaches it; while a box or a window still holds the activation, nothing is
  // changed.
  if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<TMainForm*>(w)) Activa(w);
  PulsaTecla(tecla, mod);
}

// Any tab other than NomAsg, Prof or Grup gives the rooms page.
QWidget* PaginaDe(TMarcoDatos* d, Tab t) {
  return t == NomAsg ? d->TabNomAsg : t == Prof ? d->TabProfes : t == Grup ? d->TabGrupos : d->TabAulas;
}

// Any tab other than NomAsg, Prof or Grup gives the rooms grid.
RejillaDatos* RejillaDe(TMarcoDatos* d, Tab t) {
  return t == NomAsg ? d->DBGridNomAsg : t == Prof ? d->DBGridProf : t == Grup ? d->DBGridGrup : d->DBGridAula;
}

// The record box of a field, by its component name.
QLineEdit* Caja(TMarcoDatos* d, Tab t, const QString& campo) {
  // Built once, on the first call. The keys are the field names that the grid columns also use,
  // and the values are object names that findChild looks up. NomAsg has no map of its own, and its
  // rows in the data always go through the grid.
  static const QHash<QString, QString> prof = {{"ABREV", "wwDBEditAbrevProf"},
                                               {"N", "wwDBEditNumProf"},
                                               {"NOMBRE", "wwDBEditNomProf"},
                                               {"MAXHDIA", "wwDBEditMaxHProf"},
                                               {"MINHDIA", "wwDBEditMinHProf"}};
  static const QHash<QString, QString> grup = {{"ABREV", "wwDBEditAbrevGrup"},
                                               {"N", "wwDBEditNumGrup"},
                                               {"DESCRIP", "wwDBEditDescripGrup"},
                                               {"MAXALUM", "wwDBEditMaxAGrup"},
                                               {"TUTOR", "wwDBEditTutorGrup"}};
  static const QHash<QString, QString> aula = {{"ABREV", "wwDBEditAbrevAula"},
                                               {"N", "wwDBEditNumAula"},
                                               {"NOMBRE", "wwDBEditNomAula"},
                                               {"MAXALUM", "wwDBEditMaxAAula"}};
  const QHash<QString, QString>& h = t == Prof ? prof : t == Grup ? grup : aula;
  // A null box makes Teclea give up, returning false.
  return d->findChild<QLineEdit*>(h.value(campo));
}

// On the row fila of the tab, the field's text replaced by texto as the user does it:
// in the record box (a click, Ctrl+A, Delete, the keys) or in the grid's cell (a click,
// F2, Ctrl+A, Delete, the keys); then out by Tab, Enter or a click on another field or row.
// False when a step could not be done.
bool Teclea(TMarcoDatos* d, Tab t, bool ficha, int fila, const QString& campo,
            const QString& texto, Salida salida) {
  // The row is clicked first so that its record is the current one; the record box then shows it
  // before the box is typed into.
  RejillaDatos* g = RejillaDe(d, t);
  // A field with no grid column can still be tried in the record box, but not in the grid.
  if (Columna(g, campo) < 0 && !ficha) return false;
  ClicCelda(g, fila, t == NomAsg ? campo.toLatin1().constData() : "ABREV");
  if (ficha) {
    QLineEdit* caja = Caja(d, t, campo);
    if (!caja || !caja->isEnabled()) return false;
    Activa(caja);
    QTest::mouseClick(caja, Qt::LeftButton);
    // Without focus, the keys below would go to some other widget.
    if (!caja->hasFocus()) return false;
  } else {
    ClicCelda(g, fila, campo.toLatin1().constData());
    // The cell's editor is a child of the grid's viewport, so a focus widget with any other parent
    // means F2 opened no editor.
    Pulsa(Qt::Key_F2);
    if (!QApplication::focusWidget() || QApplication::focusWidget()->parentWidget() != g->viewport())
      return false;
  }
  // Selecting all and deleting empties the field whatever it held, so the keys typed replace it;
  // an empty texto leaves the field blank.
  Pulsa(Qt::Key_A, Qt::ControlModifier);
  Pulsa(Qt::Key_Delete);
  EscribeTeclas(texto);
  // Leaving the field is what makes the value be judged, so every way out ends the edit.
  switch (salida) {
    case PorTab:
      Pulsa(Qt::Key_Tab);
      break;
    case PorIntro:
      Pulsa(Qt::Key_Return);
      break;
    case PorClic:
      if (ficha) {
        // The groups' record box has DESCRIP where the others have NOMBRE, as the map in Caja
        // shows.
        QLineEdit* otra = Caja(d, t, t == Grup ? QStringLiteral("DESCRIP") : QStringLiteral("NOMBRE"));
        if (!otra) return false;
        QTest::mouseClick(otra, Qt::LeftButton);
      } else {
        // The same column on the next row, or on the row above when fila is the last. With 4 rows,
        // fila 3 gives 3 + 1 = 4, which is not below 4, so row 2 is clicked.
        const int otraFila = fila + 1 < g->model()->rowCount() ? fila + 1 : fila - 1;
        const QModelIndex i = g->model()->index(otraFila, Columna(g, campo));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
      }
      // Lets the focus change, and the check it sets off, run before returning.
      QApplication::processEvents();
      break;
  }
  // True says only that every step could be done, not that the value was kept.
  return true;
}

// The lines of the open school that name the record id of the tab's kind.
int LineasDe(Tab t, int id) {
  // Reads the arrays of whatever school is loaded at the moment, so the same count serves inside
  // the program and after the saved file is read back.
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    // Lines whose id is Ninguno are not counted.
    if (!l || l->id == Ninguno) continue;
    // The comparison gives 0 or 1, so n counts the matching lines; for example, three lines with
    // Profesor equal to id give 3.
    n += (t == NomAsg ? l->NomAsig : t == Prof ? l->Profesor : t == Grup ? l->Grupo : l->Aula) == id;
  }
  return n;
}

// The record is taken by indexing its array with id. Its abbreviation is read as a fixed field of
// 5 characters, converted, and trimmed of its padding.
QString Abrev(Tab t, int id) {
  const char* a = t == NomAsg ? NomAsigs[id].ABREV
                  : t == Prof ? Profesores[id].ABREV
                  : t == Grup ? Grupos[id].ABREV
                              : Aulas[id].ABREV;
  return plat::toQString(std::string(plat::fieldView(a, 5))).trimmed();
}

// Only ever called with Prof, Grup or Aula; any tab other than Prof or Grup gives the rooms array.
const TEntidad& Entidad(Tab t, int id) {
  return t == Prof ? Profesores[id] : t == Grup ? Grupos[id] : Aulas[id];
}

// Saves through the menu and closes the program.
bool SalvaYCierra(Programa& p) {
  {
    // Held only while the save runs; it goes out of scope before Cierra.
    RespondeSiempre respuestas;
    p.Orden("MSalvarDatos");
  }
  return p.Cierra();
}

}  // namespace

class ValoresJuzgadosTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // An abbreviation emptied: the message, the old code kept in the field; the saved school
  // keeps the code and every line that named the record.
  void abreviaturaVaciadaSeRechaza_data() {
    // The enums are stored as ints in the columns and cast back in the test.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ficha");
    QTest::addColumn<int>("salida");
    // Each tab, each place of entry and each way out appears at least once, not in every
    // combination.
    QTest::newRow("Nombres de asig, celda, Tab") << int(NomAsg) << false << int(PorTab);
    QTest::newRow("Nombres de asig, celda, clic") << int(NomAsg) << false << int(PorClic);
    QTest::newRow("Profes., ficha, Tab") << int(Prof) << true << int(PorTab);
    QTest::newRow("Profes., ficha, clic") << int(Prof) << true << int(PorClic);
    QTest::newRow("Profes., rejilla, Intro") << int(Prof) << false << int(PorIntro);
    QTest::newRow("Grupos, ficha, Intro") << int(Grup) << true << int(PorIntro);
    QTest::newRow("Grupos, rejilla, Tab") << int(Grup) << false << int(PorTab);
    QTest::newRow("Aulas, ficha, Tab") << int(Aula) << true << int(PorTab);
    QTest::newRow("Aulas, rejilla, clic") << int(Aula) << false << int(PorClic);
  }
  void abreviaturaVaciadaSeRechaza() {
    QFETCH(int, tab);
    QFETCH(bool, ficha);
    QFETCH(int, salida);
    const Tab t = static_cast<Tab>(tab);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    // Declared outside the block so they outlive the program and can be compared with the file
    // read back.
    int id = -1, lineas = -1;
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, PaginaDe(d, t));
      RejillaDatos* g = RejillaDe(d, t);
      // A record that lines name.
      int fila = -1;
      // Rows are searched from the start, each search beginning after the last row found, until a
      // row is found whose record some line names.
      for (int f = FilaProfesor(g, 0); f >= 0 && fila < 0; f = FilaProfesor(g, f + 1))
        if (LineasDe(t, IdDeFila(g, f)) > 0) fila = f;
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      lineas = LineasDe(t, id);
      abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
      QString aviso;
      // Set before the typing, so the box that the check raises is answered with OK and its text
      // lands in aviso.
      Responde(QMessageBox::Ok, &aviso);
      QVERIFY(Teclea(d, t, ficha, fila, QStringLiteral("ABREV"), QString(), static_cast<Salida>(salida)));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QCOMPARE(aviso, QStringLiteral("La abreviatura no puede quedar vac\u00EDa."));
      // The cell is read only once the box has closed.
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QCOMPARE(Celda(g, fila, QStringLiteral("ABREV")).trimmed(), abrev);
      if (ficha) QCOMPARE(Caja(d, t, QStringLiteral("ABREV"))->text().trimmed(), abrev);
      // The same count shows that the lines still name the record after the refusal.
      QCOMPARE(LineasDe(t, id), lineas);
      QVERIFY(SalvaYCierra(p));
    }
    // Reading the file refills the arrays that Abrev and LineasDe read.
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(Abrev(t, id), abrev);
    QCOMPARE(LineasDe(t, id), lineas);
  }

  // A blank limit takes its default, with no message: a teacher's daily maximum and
  // minimum the school's, a group's or room's pupils 0 (no limit). Never 0 for a teacher.
  void limiteEnBlancoTomaSuDefecto_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ficha");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("antes");
    // antes is typed first, so the field holds a known value that is not blank before it is
    // emptied.
    QTest::newRow("Profes., ficha, Máx h/día") << int(Prof) << true << "MAXHDIA" << "4";
    QTest::newRow("Profes., ficha, Mín h/día") << int(Prof) << true << "MINHDIA" << "1";
    QTest::newRow("Profes., rejilla, Máx h/día") << int(Prof) << false << "MAXHDIA" << "4";
    QTest::newRow("Profes., rejilla, Mín h/día") << int(Prof) << false << "MINHDIA" << "1";
    QTest::newRow("Grupos, ficha, Máx alumnos") << int(Grup) << true << "MAXALUM" << "25";
    QTest::newRow("Grupos, rejilla, Máx alumnos") << int(Grup) << false << "MAXALUM" << "25";
    QTest::newRow("Aulas, ficha, Máx alumnos") << int(Aula) << true << "MAXALUM" << "25";
    QTest::newRow("Aulas, rejilla, Máx alumnos") << int(Aula) << false << "MAXALUM" << "25";
  }
  void limiteEnBlancoTomaSuDefecto() {
    QFETCH(int, tab);
    QFETCH(bool, ficha);
    QFETCH(QString, campo);
    QFETCH(QString, antes);
    const Tab t = static_cast<Tab>(tab);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1, defecto = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, PaginaDe(d, t));
      RejillaDatos* g = RejillaDe(d, t);
      const int fila = FilaProfesor(g, 0);
      QVERIFY(fila >= 0);
      id = IdDeFila(g, fila);
      // A teacher's blank daily limits take MaxHorasProf or MinHorasProf; a pupil limit takes 0.
      defecto = campo == QLatin1String("MAXHDIA")   ? MaxHorasProf
                : campo == QLatin1String("MINHDIA") ? MinHorasProf
                                                    : 0;
      RespondeSiempre respuestas;
      // Both edits leave by Tab; the first must stick before the blank one is tried.
      QVERIFY(Teclea(d, t, ficha, fila, campo, antes, PorTab));
      QCOMPARE(Celda(g, fila, campo).trimmed(), antes);
      QVERIFY(Teclea(d, t, ficha, fila, campo, QString(), PorTab));
      // No box was raised by either edit.
      QCOMPARE(respuestas.Textos(), QStringList());
      QCOMPARE(Celda(g, fila, campo).trimmed(), QString::number(defecto));
      if (ficha) QCOMPARE(Caja(d, t, campo)->text().trimmed(), QString::number(defecto));
      QVERIFY(SalvaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TEntidad& e = Entidad(t, id);
    // MAXIMO holds whichever maximum the tab has, the daily hours or the pupils; MINHDIA is only a
    // teacher field.
    QCOMPARE(campo == QLatin1String("MINHDIA") ? e.MINHDIA : e.MAXIMO, defecto);
    // After the default, a teacher's minimum stays no higher than the maximum.
    if (t == Prof) QVERIFY(e.MINHDIA <= e.MAXIMO);
  }

  // A number another record has, a tutor who is no teacher, an activity mark other than
  // 0 or 1: refused with the message where typed; the saved school keeps the old value.
  void unicoOConocidoSeRechaza_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ficha");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");  // "#" the number of the next record
    QTest::addColumn<QString>("aviso");
    QTest::newRow("Profes., ficha, Nº de otro") << int(Prof) << true << "N" << "#"
                                                << "El n\u00FAmero # ya existe.";
    QTest::newRow("Profes., rejilla, Nº de otro") << int(Prof) << false << "N" << "#"
                                                  << "El n\u00FAmero # ya existe.";
    QTest::newRow("Grupos, ficha, Nº de otro") << int(Grup) << true << "N" << "#"
                                               << "El n\u00FAmero # ya existe.";
    QTest::newRow("Aulas, ficha, Nº de otro") << int(Aula) << true << "N" << "#"
                                              << "El n\u00FAmero # ya existe.";
    QTest::newRow("Grupos, ficha, Tutor") << int(Grup) << true << "TUTOR" << "ZZ99"
                                          << "'ZZ99': Profesor desconocido.";
    QTest::newRow("Grupos, rejilla, Tutor") << int(Grup) << false << "TUTOR" << "ZZ99"
                                            << "'ZZ99': Profesor desconocido.";
    QTest::newRow("Nombres de asig, Activ") << int(NomAsg) << false << "ACTIV" << "4"
                                            << "'4': Activ. admite 1 (el nombre se usa como "
                                               "actividad) o 0.";
    // "@" the row's own number, "&" the next record's code (typed in lower case).
    QTest::newRow("Nombres de asig, Pond 7") << int(NomAsg) << false << "POND" << "7"
                                             << "Ponderaci\u00F3n err\u00F3nea en l\u00EDnea "
                                                "n\u00BA @ (entre 1 y 5)";
    QTest::newRow("Nombres de asig, Pond 0") << int(NomAsg) << false << "POND" << "0"
                                             << "Ponderaci\u00F3n err\u00F3nea en l\u00EDnea "
                                                "n\u00BA @ (entre 1 y 5)";
    // The copy is typed in lower case, and the message names the code as the other record has it.
    QTest::newRow("Profes., rejilla, Abrev de otro en minusculas")
        << int(Prof) << false << "ABREV" << "&" << "La abreviatura & ya existe.";
    QTest::newRow("Profes., rejilla, Abrev con *")
        << int(Prof) << false << "ABREV" << "R*" << "'R*': La abreviatura no puede llevar '*'.";
    QTest::newRow("Aulas, ficha, Abrev con *")
        << int(Aula) << true << "ABREV" << "A*" << "'A*': La abreviatura no puede llevar '*'.";
    QTest::newRow("Profes., ficha, M\u00E1x h/d\u00EDa 25")
        << int(Prof) << true << "MAXHDIA" << "25"
        << "'25': Las horas al d\u00EDa de un profesor van de 0 a 20, como en los "
           "par\u00E1metros generales.";
    QTest::newRow("Nombres de asig, Abrev de otro en minusculas")
        << int(NomAsg) << false << "ABREV" << "&" << "La abreviatura & ya existe.";
  }
  // Each row edits the first record, taking another record's number or code where needed, and
  // expects its message and the old value kept.
  void unicoOConocidoSeRechaza() {
    QFETCH(int, tab);
    QFETCH(bool, ficha);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, aviso);
    const Tab t = static_cast<Tab>(tab);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString valor;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, PaginaDe(d, t));
      RejillaDatos* g = RejillaDe(d, t);
      const int fila = FilaProfesor(g, 0);
      // The next row's record supplies the number and code that stand in for "#" and "&".
      const int otra = FilaProfesor(g, fila + 1);
      QVERIFY(fila >= 0 && otra >= 0);
      id = IdDeFila(g, fila);
      if (ficha) {
        // The row is clicked so that the record box shows this record before its value is read.
        ClicCelda(g, fila, "ABREV");
        valor = Caja(d, t, campo)->text().trimmed();
      } else {
        valor = Celda(g, fila, campo).trimmed();
      }
      const QString n = Celda(g, otra, QStringLiteral("N")).trimmed();
      const QString abrevOtra = Celda(g, otra, QStringLiteral("ABREV")).trimmed();
      // For example, with the other record's N "7" and ABREV "Mat", "#" becomes "7" in the text
      // and the message, and "&" becomes "mat" typed and "Mat" in the message.
      texto.replace(QLatin1Char('#'), n);
      aviso.replace(QLatin1Char('#'), n);
      texto.replace(QLatin1Char('&'), abrevOtra.toLower());
      aviso.replace(QLatin1Char('&'), abrevOtra);
      // "@" is the edited row's own N, the line named in the weighting message.
      aviso.replace(QLatin1Char('@'), Celda(g, fila, QStringLiteral("N")).trimmed());
      // A text equal to the current value would change nothing and so raise no message.
      QVERIFY(texto != valor);
      QString dicho;
      Responde(QMessageBox::Ok, &dicho);
      QVERIFY(Teclea(d, t, ficha, fila, campo, texto, PorTab));
      QVERIFY(Espera([&dicho] { return !dicho.isEmpty(); }, 5000));
      QCOMPARE(dicho, aviso);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
      QCOMPARE(Celda(g, fila, campo).trimmed(), valor);
      if (ficha) QCOMPARE(Caja(d, t, campo)->text().trimmed(), valor);
      QVERIFY(SalvaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    // Each field is read back where the saved school keeps it; the value from before the edit must
    // still be there.
    if (campo == QLatin1String("N")) QCOMPARE(QString::number(Entidad(t, id).N), valor);
    if (campo == QLatin1String("TUTOR"))
      QCOMPARE(QString::fromLatin1(plat::fieldString(Grupos[id].G.TUTOR)).trimmed(), valor);
    if (campo == QLatin1String("ACTIV")) QCOMPARE(QString::number(NomAsigs[id].ACTIV), valor);
    if (campo == QLatin1String("POND")) QCOMPARE(QString::number(NomAsigs[id].POND), valor);
    if (campo == QLatin1String("MAXHDIA")) QCOMPARE(QString::number(Entidad(t, id).MAXIMO), valor);
    if (campo == QLatin1String("ABREV"))
      QCOMPARE(QString::fromLatin1(t == NomAsg ? plat::fieldString(NomAsigs[id].ABREV)
                                               : plat::fieldString(Entidad(t, id).ABREV))
                   .trimmed(),
               valor);
  }

  // "Configurar plantillas": a subject's abbreviation emptied, and a course's subject that
  // the template has not, are refused where typed; the template keeps what was right.
  void plantillaRechazaVaciaYDesconocida() {
    Carpeta carpeta;
    QStringList avisos;
    bool hecho = false;
    {
      Programa p;
      // The whole edit runs inside this callback, which is called when the template window opens
      // from the menu order below.
      AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
        RejillaDatos* g = w->DBGridNomAsgPl;
        // Only the "general" template is edited; any other window is closed at once.
        if (w->cbPlantillas->currentText() != QStringLiteral("general")) return w->reject();
        Activa(g);
        g->setFocus();
        // The inserted row is row 0, the one that every edit below uses.
        w->MInsertar->trigger();
        QApplication::processEvents();
        EscribeCelda(g, 0, "ABREV", QStringLiteral("MAT"));
        EscribeCelda(g, 0, "NOMBRE", QStringLiteral("Mates"));
        QString aviso;
        Responde(QMessageBox::Ok, &aviso);
        ClicCelda(g, 0, "ABREV");
        PulsaTecla(Qt::Key_F2);
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
        PulsaTecla(Qt::Key_Delete);
        // Tab leaves the emptied cell, and this sets off the check.
        PulsaTecla(Qt::Key_Tab);
        Espera([&aviso] { return !aviso.isEmpty(); }, 5000);
        avisos << aviso;
        // The template window is modal itself, so once the box has gone, either no modal widget or
        // that window is the active one.
        Espera([] { return QApplication::activeModalWidget() == nullptr ||
                           qobject_cast<TMarcoPlanti*>(QApplication::activeModalWidget()); },
               5000);
        // Escape leaves the editor that the refusal reopened, keeping the code already typed.
        PulsaTecla(Qt::Key_Escape);

        ClicPestana(w->PageControl1, w->TabCursos);
        EscribeEn(w->EditNivel, QStringLiteral("PRU"));
        // The course to add lines to is chosen by its level and number before any line is
        // inserted.
        EscribeEn(w->EditCurso, QStringLiteral("1"));
        RejillaDatos* a = w->DBGridAsigCurPl;
        Activa(a);
        a->setFocus();  // stores the level
        w->MInsertar->trigger();
        QApplication::processEvents();
        aviso.clear();
        Responde(QMessageBox::Ok, &aviso);
        ClicCelda(a, 0, "ABREV");
        PulsaTecla(Qt::Key_F2);
        // No subject with this code is in the template.
        EscribeTeclas(QStringLiteral("ZZZ"));
        PulsaTecla(Qt::Key_Tab);
        Espera([&aviso] { return !aviso.isEmpty(); }, 5000);
        avisos << aviso;
        Espera([] { return QApplication::activeModalWidget() == nullptr ||
                           qobject_cast<TMarcoPlanti*>(QApplication::activeModalWidget()); },
               5000);
        // The cell has its editor again: the right subject typed over the refused one.
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
        EscribeTeclas(QStringLiteral("MAT"));
        PulsaTecla(Qt::Key_Tab);
        EscribeCelda(a, 0, "NHORAS", QStringLiteral("4"));
        hecho = true;
        // Closes the window if the edits left it open, so the menu order below returns.
        if (w->isVisible()) QTest::mouseClick(w->BSalir, Qt::LeftButton);
      });
      // The dialog and the callback run within this call; Cierra follows only after it.
      p.Orden("MConfigurarplantillas0");
      QVERIFY(p.Cierra());
    }
    // Shows that the callback reached its end, not just that the window opened.
    QVERIFY(hecho);
    QCOMPARE(avisos, (QStringList{QStringLiteral("La abreviatura no puede quedar vac\u00EDa."),
                                  QStringLiteral("'ZZZ': Asignatura desconocida.")}));
    // The template is kept as tables under "plantillas/general" in the copied folder, which are
    // read back directly.
    const auto plantilla = carpeta.Ruta() / "plantillas" / "general";
    QCOMPARE(FilasTabla(plantilla / "NomAsgpl.dbf", {"ABREV", "NOMBRE"}),
             QStringList{QStringLiteral("ABREV=MAT NOMBRE=Mates")});
    // The level and course are stored together: "PRU" and "1" give "PRU1". One row only, so the
    // refused "ZZZ" left nothing.
    QCOMPARE(FilasTabla(plantilla / "AsigCurPl.DBF", {"NIVCUR", "ABREV", "NHORAS"}),
             QStringList{QStringLiteral("NIVCUR=PRU1 ABREV=MAT NHORAS=4")});
  }
};

ESCENARIO_MAIN(ValoresJuzgadosTest)
#include "ValoresJuzgadosTest.moc"
