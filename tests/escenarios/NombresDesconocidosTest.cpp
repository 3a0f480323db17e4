// Names typed where a list offers them: a text that names no entry of the list is refused
// where it is typed, with a message that quotes it ("'zzq': Grupo desconocido."), and the old
// value stays, in every grid, in the cross table's boxes, the quick-filter bar and the
// preference summary's filters; the saved school holds no unknown name. A line end pasted
// while a lookup list is open never goes into the cell nor the file: the paste goes through
// the one-line rule the closed box keeps.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>

#include "Escenario.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

enum Rejilla { Asig, LineasProf, LineasGrup, LineasAula };

// A key pressed by the user; a message box gone leaves no window active here: the desktop
// gives the activation back to the main window.
void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<TMainForm*>(w)) Activa(w);
  PulsaTecla(tecla, mod);
}

QWidget* PaginaDe(TMarcoDatos* d, Rejilla r) {
  switch (r) {
    case Asig:
      return d->TabAsig;
    case LineasProf:
      return d->TabProfes;
    case LineasGrup:
      return d->TabGrupos;
    case LineasAula:
      return d->TabAulas;
  }
  return nullptr;
}

RejillaDatos* RejillaDe(TMarcoDatos* d, Rejilla r) {
  switch (r) {
    case Asig:
      return d->DBGridAsig;
    case LineasProf:
      return d->DBGridAsigProf;
    case LineasGrup:
      return d->DBGridAsigGrup;
    case LineasAula:
      return d->DBGridAsigAula;
  }
  return nullptr;
}

QString Texto(const char* t, std::size_t n) {
  return QString::fromLatin1(t, static_cast<int>(qstrnlen(t, n))).trimmed();
}

// How many subject lines of the open (or just read) school hold texto in the field.
int FilasCon(const QString& campo, const QString& texto) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    const char* t = campo == QLatin1String("ASIG")   ? l->ASIG
                    : campo == QLatin1String("GRUP") ? l->GRUP
                    : campo == QLatin1String("PROF") ? l->PROF
                                                     : l->AULA[0];
    n += Texto(t, 5) == texto;
  }
  return n;
}

// Whether any line of the open (or just read) school holds a line break in a name.
bool SaltoEnLineas() {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id == Ninguno) continue;
    for (const char* t : {l->ASIG, l->GRUP, l->PROF, l->AULA[0]})
      if (Texto(t, 5).contains(QLatin1Char('\n')) || Texto(t, 5).contains(QLatin1Char('\r')))
        return true;
  }
  return false;
}

// Saves through the menu and closes the program.
bool SalvaYCierra(Programa& p) {
  {
    RespondeSiempre respuestas;
    p.Orden("MSalvarDatos");
  }
  return p.Cierra();
}

// The message the next box shows, once it has shown and gone.
bool EsperaAviso(const QString& dicho) {
  return Espera([&dicho] { return !dicho.isEmpty(); }, 5000) &&
         Espera([] { return !QApplication::activeModalWidget(); }, 5000);
}

// The cell's editor opened with F2 and its text replaced by the keys typed.
QLineEdit* Edita(RejillaDatos* g, int fila, const QString& campo, const QString& texto) {
  ClicCelda(g, fila, campo.toLatin1().constData());
  Pulsa(Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor || editor->parentWidget() != g->viewport()) return nullptr;
  Pulsa(Qt::Key_A, Qt::ControlModifier);
  Pulsa(Qt::Key_Delete);
  EscribeTeclas(texto);
  return editor;
}

// The lookup list open under an editor.
bool ListaAbierta(QLineEdit* editor) {
  return editor && editor->completer() && editor->completer()->popup() &&
         editor->completer()->popup()->isVisible();
}

}  // namespace

class NombresDesconocidosTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // A short unknown name typed into a grid's cell and ended with Enter: the message names
  // it, the cell shows its old value; the saved school has the old value, never the text.
  void nombreDesconocidoSeRechaza_data() {
    QTest::addColumn<int>("rejilla");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("Asignaturas, Grupo") << int(Asig) << "GRUP"
                                        << "zzq"
                                        << "'zzq': Grupo desconocido.";
    QTest::newRow("Asignaturas, Prof.") << int(Asig) << "PROF"
                                        << "QQ"
                                        << "'QQ': Profesor desconocido.";
    QTest::newRow("Asignaturas, Aula") << int(Asig) << "AULA0"
                                       << "ZZ9"
                                       << "'ZZ9': Aula desconocida.";
    QTest::newRow("Asignaturas, Asig.") << int(Asig) << "ASIG"
                                        << "QZ"
                                        << "'QZ': Asignatura desconocida.";
  }
  void nombreDesconocidoSeRechaza() { Rechazado(); }

  // The same in the lines of a teacher, a group and a room.
  void nombreDesconocidoEnLineasDeFicha_data() {
    QTest::addColumn<int>("rejilla");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("Profes., líneas, Grupo") << int(LineasProf) << "GRUP"
                                            << "zzq"
                                            << "'zzq': Grupo desconocido.";
    QTest::newRow("Grupos, líneas, Prof.") << int(LineasGrup) << "PROF"
                                           << "QQ"
                                           << "'QQ': Profesor desconocido.";
    QTest::newRow("Aulas, líneas, Asig.") << int(LineasAula) << "ASIG"
                                          << "QZ"
                                          << "'QZ': Asignatura desconocida.";
  }
  void nombreDesconocidoEnLineasDeFicha() { Rechazado(); }

 private:
  // The row's name typed into the first line of its grid, Enter, then saved and read back.
  void Rechazado() {
    QFETCH(int, rejilla);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, aviso);
    const Rejilla r = static_cast<Rejilla>(rejilla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString antes;
    int conAntes = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, PaginaDe(d, r));
      RejillaDatos* g = RejillaDe(d, r);
      QVERIFY(g && g->isVisible());
      QVERIFY(g->model()->rowCount() > 0);
      QVERIFY(Columna(g, campo) >= 0);
      antes = Celda(g, 0, campo).trimmed();
      conAntes = FilasCon(campo, antes);
      QString dicho;
      Responde(QMessageBox::Ok, &dicho);
      QVERIFY(Edita(g, 0, campo, texto));
      Pulsa(Qt::Key_Return);
      QVERIFY(EsperaAviso(dicho));
      QCOMPARE(dicho, aviso);
      QCOMPARE(Celda(g, 0, campo).trimmed(), antes);
      QCOMPARE(FilasCon(campo, texto), 0);
      // The user goes on: Escape, then another cell; nothing more is said.
      Pulsa(Qt::Key_Escape);
      QVERIFY(SalvaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(FilasCon(campo, texto), 0);
    QCOMPARE(FilasCon(campo, antes), conAntes);
  }

 private slots:
  // "Pr/Gr/As": F2 on a filled cell, an unknown subject and Enter: refused, the cell keeps
  // its subject, and so does the saved school.
  void cruceRechazaAsignaturaDesconocida() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString antes;
    int conAntes = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      const int32_t asig = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(asig != Ninguno);
      antes = t->wwDBLookupComboDlgAsig2->currentText().trimmed();
      QVERIFY(!antes.isEmpty());
      conAntes = FilasCon(QStringLiteral("ASIG"), antes);
      QString dicho;
      Responde(QMessageBox::Ok, &dicho);
      Pulsa(Qt::Key_F2);
      QVERIFY(t->wwDBLookupComboDlgAsig2->lineEdit()->hasFocus());
      EscribeTeclas(QStringLiteral("ZZZ"));
      Pulsa(Qt::Key_Return);
      QVERIFY(EsperaAviso(dicho));
      QCOMPARE(dicho, QStringLiteral("'ZZZ': Asignatura desconocida."));
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText().trimmed(), antes);
      QCOMPARE(t->Tabla.AsigDeCelda(r, c), asig);
      QVERIFY(SalvaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(FilasCon(QStringLiteral("ASIG"), QStringLiteral("ZZZ")), 0);
    QCOMPARE(FilasCon(QStringLiteral("ASIG"), antes), conAntes);
  }

  // The quick-filter bar and the preference summary's filters: a text that names no entry is
  // refused as the user leaves the box (a click elsewhere, Tab), and the box takes back what
  // it showed; the grid keeps its lines. A pattern some entry matches is a summary's filter.
  void filtroDesconocidoSeRechaza_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("Filtro, Asig") << "CBAsigFiltro"
                                  << "bi"
                                  << "'bi': Asignatura desconocida.";
    QTest::newRow("Filtro, Prof") << "CBProfFiltro"
                                  << "QQ"
                                  << "'QQ': Profesor desconocido.";
    QTest::newRow("Resumen de pref., Grupo") << "wwDBLookupComboDlgGrupos1"
                                             << "gh0"
                                             << "'gh0': Grupo desconocido.";
    QTest::newRow("Resumen de pref., Prof") << "wwDBLookupComboDlgProfes1"
                                            << "zzzz"
                                            << "'zzzz': Profesor desconocido.";
    QTest::newRow("Resumen de pref., patrón") << "wwDBLookupComboDlgGrupos1"
                                              << "*"
                                              << "";
  }
  void filtroDesconocidoSeRechaza() {
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(QString, aviso);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    const bool resumen = caja.startsWith(QLatin1String("ww"));
    ClicPestana(d->PageControl, resumen ? d->TabResPref : d->TabAsig);
    auto* c = d->findChild<CajaBusqueda*>(caja);
    QVERIFY(c && c->isVisible() && c->isEnabled());
    const QString antes = c->currentText();
    const int filas = d->DBGridAsig->model()->rowCount();
    Activa(c);
    QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
    QVERIFY(c->lineEdit()->hasFocus());
    Pulsa(Qt::Key_A, Qt::ControlModifier);
    Pulsa(Qt::Key_Delete);
    EscribeTeclas(texto);
    // Out of the box: the list, if typing opened it, closed with Escape first.
    if (c->Lista() && c->Lista()->Completa()->popup()->isVisible()) Pulsa(Qt::Key_Escape);
    QString dicho;
    if (!aviso.isEmpty()) Responde(QMessageBox::Ok, &dicho);
    if (resumen) {
      Pulsa(Qt::Key_Tab);
    } else {
      RejillaDatos* g = d->DBGridAsig;
      const QModelIndex i = g->model()->index(0, Columna(g, QStringLiteral("N")));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
      QApplication::processEvents();
    }
    if (aviso.isEmpty()) {
      QCOMPARE(c->currentText(), texto);
      return;
    }
    QVERIFY(EsperaAviso(dicho));
    QCOMPARE(dicho, aviso);
    QCOMPARE(c->currentText(), antes);
    QVERIFY(c->lineEdit()->hasFocus());
    if (!resumen) QCOMPARE(d->DBGridAsig->model()->rowCount(), filas);
  }

  // A line copied with its end pasted while the lookup list is open (Ctrl+V, Shift+Insert):
  // the cell takes the name alone, and so does the saved school.
  void pegadoConListaAbierta_data() {
    QTest::addColumn<bool>("mayusInsert");
    QTest::newRow("Ctrl+V") << false;
    QTest::newRow("Mayús+Insert") << true;
  }
  void pegadoConListaAbierta() {
    QFETCH(bool, mayusInsert);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grupo;
    int conGrupo = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 1);
      // The group of another line, pasted into the first line's group.
      grupo = Celda(g, 1, QStringLiteral("GRUP")).trimmed();
      QVERIFY(!grupo.isEmpty());
      conGrupo = FilasCon(QStringLiteral("GRUP"), grupo);
      const bool otro = Celda(g, 0, QStringLiteral("GRUP")).trimmed() != grupo;
      ClicCelda(g, 0, "GRUP");
      Pulsa(Qt::Key_F2);
      QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      Pulsa(Qt::Key_F4);
      QVERIFY(ListaAbierta(editor));
      editor->selectAll();
      QApplication::clipboard()->setText(grupo + QLatin1Char('\n'));
      {
        RespondeSiempre respuestas;
        if (mayusInsert)
          Pulsa(Qt::Key_Insert, Qt::ShiftModifier);
        else
          Pulsa(Qt::Key_V, Qt::ControlModifier);
        // A line's own end is no part of the name: nothing to tell.
        QCOMPARE(respuestas.Textos(), QStringList());
      }
      QVERIFY(editor);
      QCOMPARE(editor->text(), grupo);
      // Another cell clicked: the cell stores the name.
      if (ListaAbierta(editor)) Pulsa(Qt::Key_Escape);
      const QModelIndex otra = g->model()->index(1, Columna(g, QStringLiteral("N")));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                        g->visualRect(otra).center());
      QApplication::processEvents();
      QCOMPARE(Celda(g, 0, QStringLiteral("GRUP")), grupo);
      QVERIFY(!SaltoEnLineas());
      QCOMPARE(FilasCon(QStringLiteral("GRUP"), grupo), conGrupo + (otro ? 1 : 0));
      if (otro) ++conGrupo;
      QVERIFY(SalvaYCierra(p));
    }
    const auto asig = carpeta.Ruta() / "asig.dbf";
    for (const QString& fila : FilasTabla(asig, {"ASIG", "GRUP", "PROF", "AULA0"}))
      QVERIFY2(!fila.contains(QLatin1Char('\n')) && !fila.contains(QLatin1Char('\r')),
               qPrintable(fila));
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(!SaltoEnLineas());
    QCOMPARE(FilasCon(QStringLiteral("GRUP"), grupo), conGrupo);
  }

  // Two lines pasted after a typed letter with the list open: they go in as one line, with
  // the one-line message; the name they make is then judged as typed names are. An empty
  // clipboard pastes nothing and the selected text stays.
  void pegadoDeDosLineasConListaAbierta() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString antes;
    int conAntes = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      antes = Celda(g, 0, QStringLiteral("PROF")).trimmed();
      QVERIFY(!antes.isEmpty());
      conAntes = FilasCon(QStringLiteral("PROF"), antes);

      ClicCelda(g, 0, "PROF");
      Pulsa(Qt::Key_F2);
      QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      Pulsa(Qt::Key_F4);
      QVERIFY(ListaAbierta(editor));
      editor->selectAll();
      QApplication::clipboard()->clear();
      Pulsa(Qt::Key_V, Qt::ControlModifier);
      QVERIFY(editor);
      QCOMPARE(editor->text(), antes);
      QCOMPARE(editor->selectedText(), antes);

      editor->end(false);
      EscribeTeclas(QStringLiteral("b"));
      if (!ListaAbierta(editor)) Pulsa(Qt::Key_F4);
      QVERIFY(ListaAbierta(editor));
      QApplication::clipboard()->setText(QStringLiteral("X\nY"));
      QStringList dichos;
      {
        RespondeSiempre respuestas;
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Espera([&respuestas] { return !respuestas.Textos().isEmpty(); }, 5000));
        dichos = respuestas.Textos();
        QVERIFY(editor);
        QVERIFY2(!editor->text().contains(QLatin1Char('\n')), qPrintable(editor->text()));
        QVERIFY(editor->text().endsWith(QStringLiteral("X Y")));
        if (ListaAbierta(editor)) Pulsa(Qt::Key_Escape);
        if (editor && editor->hasFocus()) Pulsa(Qt::Key_Return);
        QVERIFY(Espera([&respuestas] { return respuestas.Textos().size() >= 2; }, 5000));
        dichos = respuestas.Textos();
      }
      QVERIFY2(dichos.first().startsWith(QStringLiteral("Esta casilla admite una sola l")),
               qPrintable(dichos.join(QLatin1Char('|'))));
      QVERIFY2(dichos.last().endsWith(QStringLiteral("Profesor desconocido.")),
               qPrintable(dichos.join(QLatin1Char('|'))));
      QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), antes);
      if (QApplication::focusWidget() &&
          QApplication::focusWidget()->parentWidget() == g->viewport())
        Pulsa(Qt::Key_Escape);
      QVERIFY(SalvaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(!SaltoEnLineas());
    QCOMPARE(FilasCon(QStringLiteral("PROF"), antes), conAntes);
  }
};

ESCENARIO_MAIN(NombresDesconocidosTest)
#include "NombresDesconocidosTest.moc"
