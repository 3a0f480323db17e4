// Pasting and dropping into the program's text boxes, whatever the clipboard holds: an owner
// that has gone (Qt's own insertion crashes on its data), one that serves once, line breaks,
// characters the file cannot hold, a megabyte. The program never crashes; a paste reads
// the clipboard once and takes what it read; a one-line box holds one line (each break a
// blank, and a message says so), search and filter boxes too, so a line copied with its end
// finds what typing finds; a refused value is quoted by its start; a drop the box refuses is
// refused as the drag enters, so another program that drags a text with a move keeps it;
// and the saved file, read back, holds what the boxes showed.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/DialogoBusqueda.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "files/NombreCentro.h"
#include "files/forms/TFormParaGen.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TFormCambioIdioma2.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/DuenoPortapapeles.h"
#include "support/Escritorio.h"

using namespace escenario;
using testing_support::DatosDeDueno;
using testing_support::Dueno;

namespace {

enum class Via { CtrlV, ShiftInsert, Menu, ClicCentral, Soltar };
enum class Memo { Solucion, Horario, Datos, Preferencias };
enum class Linea { NombreCentro, CeldaNombre, DescripcionGrupo };
// The boxes of a search, a filter or a choice: their text reaches no file.
enum class Busqueda { Buscar, Valor, Comienzo, Final, Plantilla, Secciones, BuscaProfesor };
// Where another program's text is dropped.
enum class Destino { ComentSolucion, Aplicar, ComentDatos };

// The editable one-line boxes in sight in the window that the program's one-line rule does
// not guard, by their names.
QStringList SinGuarda(QWidget* ventana) {
  QStringList r;
  for (QLineEdit* l : ventana->findChildren<QLineEdit*>()) {
    if (!l->isVisible() || l->isReadOnly()) continue;
    QWidget* caja = l;
    if (qobject_cast<QComboBox*>(l->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(l->parentWidget()))
      caja = l->parentWidget();
    if (caja->property("tavimeroGuardaCaracteres").toInt() <= 0)
      r << (caja->objectName().isEmpty() ? QString::fromLatin1(caja->metaObject()->className())
                                         : caja->objectName());
  }
  return r;
}

// A line copied with its end (from a terminal, a spreadsheet) pasted with Ctrl+V into the
// box, emptied first.
void PegaLinea(QLineEdit* caja, const QString& linea) {
  Activa(caja);
  QTest::mouseClick(caja, Qt::LeftButton);
  caja->selectAll();
  PulsaTecla(Qt::Key_Delete);
  QApplication::clipboard()->setText(linea + QLatin1Char('\n'));
  PulsaTecla(Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
}

// The subject lines' field of a filter chosen by its title.
void EligeCampo(TFiltroDialogo* f, const QString& titulo) {
  for (int i = 0; i < f->RejillaCampos->rowCount(); ++i)
    if (f->RejillaCampos->item(i, 0)->text() == titulo) f->RejillaCampos->setCurrentCell(i, 0);
}

// Where the mouse acts on a box: a memo's viewport.
QWidget* Superficie(QWidget* caja) {
  if (auto* m = qobject_cast<QPlainTextEdit*>(caja)) return m->viewport();
  return caja;
}

// The box's context menu opened with the mouse and its "Pegar" clicked.
bool PegaConMenu(QWidget* caja) {
  return testing_support::PegaConMenuEn(Superficie(caja));
}

// The text dragged from another program and let go over the box, as a move; whether the
// drop was taken (a move would then delete the text at its source).
bool Suelta(QWidget* caja, const QString& texto, Dueno dueno) {
  DatosDeDueno datos(texto, dueno);
  return testing_support::SueltaEn(Superficie(caja), &datos).tomado;
}

// The text put into the focused box by the way given, its owner serving it as said; for a
// drop, whether it was taken.
bool Mete(QWidget* caja, Via via, const QString& texto, Dueno dueno) {
  bool tomado = false;
  switch (via) {
    case Via::Soltar:
      tomado = Suelta(caja, texto, dueno);
      break;
    case Via::ClicCentral:
      QApplication::clipboard()->setMimeData(new DatosDeDueno(texto, dueno), QClipboard::Selection);
      QTest::mouseClick(Superficie(caja), Qt::MiddleButton, {}, Superficie(caja)->rect().center());
      break;
    default:
      QApplication::clipboard()->setMimeData(new DatosDeDueno(texto, dueno));
      if (via == Via::CtrlV)
        PulsaTecla(Qt::Key_V, Qt::ControlModifier);
      else if (via == Via::ShiftInsert)
        PulsaTecla(Qt::Key_Insert, Qt::ShiftModifier);
      else
        PegaConMenu(caja);
      break;
  }
  QApplication::processEvents();
  QApplication::processEvents();
  return tomado;
}

QString Campo(const char* texto, std::size_t max) {
  return plat::toQString(std::string(texto, strnlen(texto, max)))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Condicion(const char* codigo) {
  char texto[TamTextoCondicion];
  CondicionATexto(codigo, texto, sizeof texto);
  return plat::toQString(texto).trimmed();
}

QString CondicionDeTexto(const QString& t) {
  char codigo[TamCondicion];
  TextoACondicion(codigo, plat::fromQString(t).c_str());
  return Condicion(codigo);
}

int PrimeraFila(QTableView* g) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, QStringLiteral("ABREV")).trimmed() != QLatin1String("*")) return f;
  return -1;
}

// The index of the entity whose abbreviation is this, in the table read.
int Indice(const TEntidad* tabla, const QString& abrev) {
  for (int i = 0; i < NumUsadas(tabla); ++i)
    if (Campo(tabla[i].ABREV, sizeof tabla[i].ABREV).trimmed() == abrev) return i;
  return -1;
}

}  // namespace

Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(Memo)
Q_DECLARE_METATYPE(Linea)
Q_DECLARE_METATYPE(Busqueda)
Q_DECLARE_METATYPE(Destino)

class PegadoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // Every editable multi-line box of the program's windows is the one memo that holds the
  // mend (a plain one would crash on a paste from an owner that has gone).
  void cadaCajaDeVariasLineasEsElMemo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
    ClicPestana(d->PageControl, d->TabProfes);
    ClicCelda(d->DBGridProf, PrimeraFila(d->DBGridProf), "ABREV");
    QVERIFY(FormPref && FormPref->isVisible());
    QStringList vistas;
    for (QWidget* ventana : QApplication::topLevelWidgets())
      for (QPlainTextEdit* m : ventana->findChildren<QPlainTextEdit*>()) {
        if (m->isReadOnly()) continue;
        vistas << m->objectName();
        QVERIFY2(dynamic_cast<TMemoLimitado*>(m), qPrintable(m->objectName()));
      }
    for (const char* nombre : {"MemoComent", "MemoComentIndiv", "EditPref"})
      QVERIFY2(vistas.contains(QLatin1String(nombre)), qPrintable(vistas.join(u',')));
    QVERIFY(p.Cierra());
  }

  // Each memo × each way in: an owner that has gone pastes nothing (no crash), a one-shot
  // owner pastes its text, characters the file cannot hold are refused; the file keeps what
  // the memo showed.
  void losMemosAguantanCualquierPortapapeles_data() {
    QTest::addColumn<Memo>("memo");
    QTest::addColumn<Via>("via");
    const std::pair<const char*, Memo> memos[] = {{"solucion", Memo::Solucion},
                                                  {"horario", Memo::Horario},
                                                  {"Coment.", Memo::Datos},
                                                  {"preferencias", Memo::Preferencias}};
    const std::pair<const char*, Via> vias[] = {{"Ctrl+V", Via::CtrlV},
                                                {"Shift+Insert", Via::ShiftInsert},
                                                {"menu", Via::Menu},
                                                {"clic central", Via::ClicCentral},
                                                {"soltar", Via::Soltar}};
    for (const auto& [nm, m] : memos)
      for (const auto& [nv, v] : vias) QTest::addRow("%s, %s", nm, nv) << m << v;
  }

  void losMemosAguantanCualquierPortapapeles() {
    QFETCH(Memo, memo);
    QFETCH(Via, via);
    if (via == Via::ClicCentral && !QApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste with the middle button on this platform");
    const QString texto =
        memo == Memo::Preferencias ? QStringLiteral("Lx(1,2)") : QString::fromUtf8("Uno\nDos año");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    int clase = -1;  // teachers, groups, rooms
    int idProfesor = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QPlainTextEdit* caja = nullptr;
      if (memo == Memo::Datos) {
        ClicPestana(d->PageControl, d->TabComent);
        caja = d->MemoComent;
      } else if (memo == Memo::Preferencias) {
        ClicPestana(d->PageControl, d->TabProfes);
        const int fila = PrimeraFila(d->DBGridProf) + 1;
        ClicCelda(d->DBGridProf, fila, "ABREV");
        idProfesor = IdDeFila(d->DBGridProf, fila);
        QVERIFY(FormPref && FormPref->isVisible());
        caja = FormPref->EditPref;
      } else {
        QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
        TMarcoSoluc* w = ListaMarcoSoluc[0];
        QWidget* pagina = w->PageControl()->findChild<QWidget*>(QStringLiteral("TabComent"));
        ClicPestana(w->PageControl(), pagina);
        caja = pagina->findChild<QPlainTextEdit*>(memo == Memo::Solucion
                                                      ? QStringLiteral("MemoComent")
                                                      : QStringLiteral("MemoComentIndiv"));
        const TEntidad* tabla = w->TablaEntidad();
        clase = tabla == Profesores ? 0 : tabla == Grupos ? 1 : tabla == Aulas ? 2 : -1;
        abrev = pagina->findChild<QLineEdit*>(QStringLiteral("EdAplicar"))->text();
      }
      QVERIFY(caja && caja->isVisible());
      Activa(caja);
      QTest::mouseClick(caja->viewport(), Qt::LeftButton);
      QVERIFY(Espera([caja] { return caja->hasFocus(); }, 5000));
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      PulsaTecla(Qt::Key_Delete);
      QCOMPARE(caja->toPlainText(), QString());

      RespondeSiempre avisos;
      // The owner has gone: nothing, and the program goes on.
      QCOMPARE(Mete(caja, via, texto, Dueno::Ido), false);
      QCOMPARE(caja->toPlainText(), QString());
      // An owner that serves once: its text, read once.
      const bool tomado = Mete(caja, via, texto, Dueno::UnaVez);
      QCOMPARE(caja->toPlainText(), texto);
      if (via == Via::Soltar) QVERIFY(tomado);
      // Gone after it served: nothing more.
      Mete(caja, via, texto, Dueno::Ido);
      QCOMPARE(caja->toPlainText(), texto);
      QVERIFY2(avisos.Textos().isEmpty(), qPrintable(avisos.Textos().join(u'|')));
      // What the file cannot hold: refused, said, and a refused drop is not taken.
      QCOMPARE(Mete(caja, via, QString::fromUtf8(" ł"), Dueno::Dura), false);
      QVERIFY(Espera([&avisos] { return !avisos.Textos().isEmpty(); }, 5000));
      QVERIFY2(avisos.Textos().join(u'|').contains(QString::fromUtf8("ł (U+0142)")),
               qPrintable(avisos.Textos().join(u'|')));
      QCOMPARE(caja->toPlainText(), texto);
      // The text is stored as the memo is left.
      if (memo == Memo::Preferencias) ClicPestana(d->PageControl, d->TabGrupos);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    switch (memo) {
      case Memo::Solucion:
        QCOMPARE(Campo(ComentarioSolucion, sizeof ComentarioSolucion), texto);
        break;
      case Memo::Datos:
        QCOMPARE(Campo(ComentarioGeneral, sizeof ComentarioGeneral), texto);
        break;
      case Memo::Horario: {
        QVERIFY(clase >= 0);
        const TEntidad* leidas = clase == 0 ? Profesores : clase == 1 ? Grupos : Aulas;
        const int i = Indice(leidas, abrev);
        QVERIFY(i >= 0);
        LeeComentario(leidas, i);
        QCOMPARE(Campo(BufComentario, sizeof BufComentario), texto);
        break;
      }
      case Memo::Preferencias:
        QVERIFY(idProfesor >= 0 && idProfesor < NumProfesores);
        QCOMPARE(Condicion(Profesores[idProfesor].PREF), CondicionDeTexto(texto));
        break;
    }
  }

  // One-line boxes of each kind × each way in: a one-shot owner's text goes in, its line
  // breaks as blanks and a message that says so; the file holds the one line shown.
  void lasCajasDeUnaLineaGuardanUnaLinea_data() {
    QTest::addColumn<Linea>("linea");
    QTest::addColumn<Via>("via");
    const std::pair<const char*, Linea> cajas[] = {{"nombre del centro", Linea::NombreCentro},
                                                   {"celda Nombre", Linea::CeldaNombre},
                                                   {"Descripcion", Linea::DescripcionGrupo}};
    const std::pair<const char*, Via> vias[] = {{"Ctrl+V", Via::CtrlV},
                                                {"Shift+Insert", Via::ShiftInsert},
                                                {"menu", Via::Menu},
                                                {"clic central", Via::ClicCentral},
                                                {"soltar", Via::Soltar}};
    for (const auto& [nc, c] : cajas)
      for (const auto& [nv, v] : vias) QTest::addRow("%s, %s", nc, nv) << c << v;
  }

  void lasCajasDeUnaLineaGuardanUnaLinea() {
    QFETCH(Linea, linea);
    QFETCH(Via, via);
    if (via == Via::ClicCentral && !QApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste with the middle button on this platform");
    const QString pegado = QString::fromUtf8("Ana\r\nLuz\nSol");
    const QString visto = QStringLiteral("Ana Luz Sol");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    int id = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QStringList avisos;
      QString mostrado;
      // Empties the box and pastes: nothing from an owner gone, then the one-shot text. A
      // cell's editor closes when a pop-up menu goes on the offscreen platform (no window is
      // active then): there the pasted text replaces the selected one, and the cell tells
      // what it took.
      auto pega = [&](QLineEdit* caja, const std::function<QString()>& cerrada = nullptr) {
        QPointer<QLineEdit> c(caja);
        RespondeSiempre r;
        caja->selectAll();
        if (!(cerrada && via == Via::Menu)) {
          PulsaTecla(Qt::Key_Delete);
          Mete(caja, via, pegado, Dueno::Ido);
          if (!c || !c->text().isEmpty()) {
            mostrado = QStringLiteral("<algo de un dueno ido>");
            return;
          }
        }
        Mete(caja, via, pegado, Dueno::UnaVez);
        Espera([&r] { return !r.Textos().isEmpty(); }, 5000);
        avisos = r.Textos();
        mostrado = c ? c->text() : cerrada ? cerrada() : QStringLiteral("<cerrada>");
      };
      switch (linea) {
        case Linea::NombreCentro: {
          AlAbrirse<TFormParaGen>([&pega](TFormParaGen* f) {
            Activa(f->EdNombreCentro);
            QTest::mouseClick(f->EdNombreCentro, Qt::LeftButton);
            pega(f->EdNombreCentro);
            QTest::mouseClick(f->BOK, Qt::LeftButton);
          });
          p.Orden("MParametrosGenerales");
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          break;
        }
        case Linea::CeldaNombre: {
          ClicPestana(d->PageControl, d->TabProfes);
          RejillaDatos* g = d->DBGridProf;
          const int fila = FilaProfesor(g, 1);
          QVERIFY(fila >= 0);
          abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
          ClicCelda(g, fila, "NOMBRE");
          QTest::keyClick(g, Qt::Key_F2);
          auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          QVERIFY(editor && editor->parentWidget() == g->viewport());
          QPointer<QLineEdit> abierto(editor);
          pega(editor, [g, fila] { return Celda(g, fila, QStringLiteral("NOMBRE")).trimmed(); });
          if (abierto) PulsaTecla(Qt::Key_Return);
          QCOMPARE(Celda(g, fila, QStringLiteral("NOMBRE")).trimmed(), visto);
          break;
        }
        case Linea::DescripcionGrupo: {
          ClicPestana(d->PageControl, d->TabGrupos);
          RejillaDatos* g = d->DBGridGrup;
          const int fila = PrimeraFila(g) + 1;
          ClicCelda(g, fila, "ABREV");
          id = IdDeFila(g, fila);
          auto* e = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditDescripGrup"));
          QVERIFY(e && e->isEnabled());
          QTest::mouseClick(e, Qt::LeftButton);
          QVERIFY(Espera([e] { return e->hasFocus(); }, 5000));
          pega(e);
          // Stored as the box is left.
          ClicCelda(g, fila, "ABREV");
          break;
        }
      }
      QCOMPARE(mostrado, visto);
      QCOMPARE(avisos.size(), 1);
      QVERIFY2(avisos[0].contains(QString::fromUtf8("una sola línea")), qPrintable(avisos[0]));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    switch (linea) {
      case Linea::NombreCentro:
        QCOMPARE(QString::fromLatin1(plat::fieldString(NombreCentro)), visto);
        break;
      case Linea::CeldaNombre: {
        const int i = Indice(Profesores, abrev);
        QVERIFY(i >= 0);
        QCOMPARE(Campo(Profesores[i].NOMBRE, sizeof Profesores[i].NOMBRE).trimmed(), visto);
        break;
      }
      case Linea::DescripcionGrupo:
        QVERIFY(id >= 0 && id < NumGrupos);
        QCOMPARE(Campo(Grupos[id].TEXTO, sizeof Grupos[id].TEXTO).trimmed(), visto);
        break;
    }
  }

  // A megabyte pasted into a teacher's name stops at the name's width, with a beep and no
  // message; Escape then gives the name back, in the grid and in the file.
  void unMegabyteSeCitaPorSuPrincipio() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev, nombre;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridProf;
      const int fila = FilaProfesor(g, 1);
      QVERIFY(fila >= 0);
      abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
      nombre = Celda(g, fila, QStringLiteral("NOMBRE")).trimmed();
      ClicCelda(g, fila, "NOMBRE");
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      editor->selectAll();
      const int pitidos = plat::PitidosDados();
      Mete(editor, Via::CtrlV, QString(1 << 20, QLatin1Char('W')), Dueno::Dura);
      QCOMPARE(editor->text(), QString(40, QLatin1Char('W')));
      QVERIFY(plat::PitidosDados() > pitidos);
      PulsaTecla(Qt::Key_Escape);
      QApplication::processEvents();
      QCOMPARE(Celda(g, fila, QStringLiteral("NOMBRE")).trimmed(), nombre);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const int i = Indice(Profesores, abrev);
    QVERIFY(i >= 0);
    QCOMPARE(Campo(Profesores[i].NOMBRE, sizeof Profesores[i].NOMBRE).trimmed(), nombre);
  }

  // Every search, filter and choice box takes a line copied with its end as the line alone,
  // so it finds what typing finds: Buscar (Ctrl+U) finds the subject, the filter by value or
  // by range keeps its lines, a template, a section and a teacher are found by their name.
  // Every editable one-line box of those windows is under the program's one-line rule.
  void cadaBusquedaTomaLaLineaPegada_data() {
    QTest::addColumn<Busqueda>("caja");
    QTest::newRow("Asignaturas, Buscar") << Busqueda::Buscar;
    QTest::newRow("filtro, Valor del campo") << Busqueda::Valor;
    QTest::newRow("filtro, Comienzo") << Busqueda::Comienzo;
    QTest::newRow("filtro, Final") << Busqueda::Final;
    QTest::newRow("Plantilla actual") << Busqueda::Plantilla;
    QTest::newRow("Cambio de idioma, seccion") << Busqueda::Secciones;
    QTest::newRow("busqueda de profesor del horario") << Busqueda::BuscaProfesor;
  }

  void cadaBusquedaTomaLaLineaPegada() {
    QFETCH(Busqueda, caja);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      lineas = NumLineasAsig;
      QString visto;
      QStringList sinGuarda;
      RespondeSiempre avisos;
      switch (caja) {
        case Busqueda::Buscar: {
          ClicPestana(d->PageControl, d->TabAsig);
          RejillaDatos* g = d->DBGridAsig;
          // From a line of another subject, searching back towards the lines of BIO.
          int desde = -1;
          for (int f = 1; f < g->model()->rowCount() && desde < 0; ++f)
            if (Celda(g, f, QStringLiteral("ASIG")).trimmed() != QLatin1String("BIO") &&
                Celda(g, f - 1, QStringLiteral("ASIG")).trimmed() == QLatin1String("BIO"))
              desde = f;
          QVERIFY(desde > 0);
          ClicCelda(g, desde, "ASIG");
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
          TFormBuscar* b = d->FormBuscar;
          QVERIFY(b && b->isVisible());
          QTest::mouseClick(b->RBAtras, Qt::LeftButton);
          PegaLinea(b->TextoBuscar, QStringLiteral("BIO"));
          visto = b->TextoBuscar->text();
          sinGuarda = SinGuarda(b);
          QTest::keyClick(b->TextoBuscar, Qt::Key_Return);
          QApplication::processEvents();
          QCOMPARE(Celda(g, g->currentIndex().row(), QStringLiteral("ASIG")).trimmed(),
                   QStringLiteral("BIO"));
          QTest::keyClick(b->TextoBuscar, Qt::Key_Escape);
          break;
        }
        case Busqueda::Valor:
        case Busqueda::Comienzo:
        case Busqueda::Final: {
          ClicPestana(d->PageControl, d->TabAsig);
          RejillaDatos* g = d->DBGridAsig;
          ClicCelda(g, 0, "ASIG");
          AlAbrirse<TFiltroDialogo>([&](TFiltroDialogo* f) {
            EligeCampo(f, QStringLiteral("Asig."));
            if (caja != Busqueda::Valor) QTest::mouseClick(f->RBPorRango, Qt::LeftButton);
            QLineEdit* e = caja == Busqueda::Valor      ? f->EValor
                           : caja == Busqueda::Comienzo ? f->EComienzo
                                                        : f->EFinal;
            PegaLinea(e, QStringLiteral("BIO"));
            visto = e->text();
            // The other end of the range typed.
            if (caja != Busqueda::Valor) {
              QLineEdit* otro = e == f->EComienzo ? f->EFinal : f->EComienzo;
              QTest::mouseClick(otro, Qt::LeftButton);
              Teclas(otro, QStringLiteral("BIO"));
            }
            sinGuarda = SinGuarda(f);
            QTest::mouseClick(f->BAceptar, Qt::LeftButton);
          });
          p.Orden("MFiltro");
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          // The filter keeps the subject's lines, as typed BIO does.
          const int filas = g->model()->rowCount();
          QVERIFY2(filas > 0, "the filter kept no line");
          for (int f = 0; f < filas; ++f)
            QCOMPARE(Celda(g, f, QStringLiteral("ASIG")).trimmed(), QStringLiteral("BIO"));
          break;
        }
        case Busqueda::Plantilla: {
          AlAbrirse<TMarcoPlanti>([&](TMarcoPlanti* w) {
            PegaLinea(w->cbPlantillas->lineEdit(), QStringLiteral("general"));
            visto = w->cbPlantillas->currentText();
            sinGuarda = SinGuarda(w);
            QTest::mouseClick(w->BSalir, Qt::LeftButton);
          });
          p.Orden("MConfigurarPlantillas");
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          QCOMPARE(visto, QStringLiteral("general"));
          break;
        }
        case Busqueda::Secciones: {
          AlAbrirse<TFormCambioIdioma2>([&](TFormCambioIdioma2* w) {
            PegaLinea(w->ComboBoxSecciones->lineEdit(), QStringLiteral("Otros"));
            visto = w->ComboBoxSecciones->currentText();
            sinGuarda = SinGuarda(w);
            QTest::mouseClick(w->BSalir, Qt::LeftButton);
          });
          p.Orden("MCambioIdioma");
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          QCOMPARE(visto, QStringLiteral("Otros"));
          break;
        }
        case Busqueda::BuscaProfesor: {
          QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
          TMarcoSoluc* m = ListaMarcoSoluc[0];
          Activa(m->Rejilla());
          ClicPestana(m->PageControl(),
                      m->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
          int buscado = -1;
          for (int i = 0; i < NumProfesores && buscado < 0; ++i)
            if (Profesores[i].id == i &&
                std::strncmp(Profesores[i].ABREV, "*", sizeof Profesores[i].ABREV) &&
                i != m->EntidadActual())
              buscado = i;
          QVERIFY(buscado >= 0);
          const QString abrev =
              Campo(Profesores[buscado].ABREV, sizeof Profesores[buscado].ABREV).trimmed();
          AlAbrirse<DialogoBusqueda>([&](DialogoBusqueda* b) {
            PegaLinea(b->EdBuscar, abrev);
            visto = b->EdBuscar->text();
            sinGuarda = SinGuarda(b);
            QTest::keyClick(b->EdBuscar, Qt::Key_Return);
          });
          auto* boton = m->findChild<QToolButton*>(QStringLiteral("wwDBNavigatorProfSearch"));
          QVERIFY(boton);
          QTest::mouseClick(boton, Qt::LeftButton);
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
          QCOMPARE(visto, abrev);
          QCOMPARE(m->EntidadActual(), buscado);
          break;
        }
      }
      if (caja == Busqueda::Buscar || caja == Busqueda::Valor || caja == Busqueda::Comienzo ||
          caja == Busqueda::Final)
        QCOMPARE(visto, QStringLiteral("BIO"));
      QVERIFY2(sinGuarda.isEmpty(), qPrintable(sinGuarda.join(u',')));
      // Nothing was found wanting: no "No se han encontrado coincidencias", no message of a
      // break made a blank (the line's end was no part of it).
      QStringList dichos;
      for (const QString& t : avisos.Textos())
        if (t != QStringLiteral("Filtro activado")) dichos << t;
      QVERIFY2(dichos.isEmpty(), qPrintable(dichos.join(u'|')));
      // The whole program's one-line boxes in sight are under the rule.
      for (QWidget* v : QApplication::topLevelWidgets())
        if (v->isVisible()) QVERIFY2(SinGuarda(v).isEmpty(), qPrintable(SinGuarda(v).join(u',')));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // A search changes nothing.
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(NumLineasAsig, lineas);
  }

  // Another program's text with characters the file cannot hold, dragged with a move onto a
  // memo or a one-line box: refused as the drag enters, so the program that dragged it hears
  // that nothing was taken and keeps its text; the box keeps its own, and the user, letting
  // go over it, reads why. A text the box takes is taken with the move. On the X desktop the
  // drag comes from another program through the desktop's protocol; off it, as the window
  // system hands the box a drag's events.
  void arrastreRechazadoSeQuedaEnSuPrograma_data() {
    QTest::addColumn<Destino>("destino");
    QTest::newRow("Comentarios privados a toda la solucion") << Destino::ComentSolucion;
    QTest::newRow("Aplicar a") << Destino::Aplicar;
    QTest::newRow("Coment. de los datos") << Destino::ComentDatos;
  }

  void arrastreRechazadoSeQuedaEnSuPrograma() {
    QFETCH(Destino, destino);
    const QString ajeno = QString::fromUtf8("\xC5\x82 \xCE\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString guardado;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QWidget* caja = nullptr;
      // The other program is there first: the user goes back to the program, to the box, and
      // drags the text from the other program's window beside it.
      std::unique_ptr<testing_support::OtroPrograma> otro;
      if (testing_support::EnEscritorio()) {
        otro = std::make_unique<testing_support::OtroPrograma>();
        QVERIFY(otro->Abre());
        QVERIFY(testing_support::ClicEnVentana(d));
      }
      if (destino == Destino::ComentDatos) {
        ClicPestana(d->PageControl, d->TabComent);
        caja = d->MemoComent;
      } else {
        QVERIFY(Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000));
        TMarcoSoluc* w = ListaMarcoSoluc[0];
        QWidget* pagina = w->PageControl()->findChild<QWidget*>(QStringLiteral("TabComent"));
        ClicPestana(w->PageControl(), pagina);
        caja =
            destino == Destino::Aplicar
                ? static_cast<QWidget*>(pagina->findChild<QLineEdit*>(QStringLiteral("EdAplicar")))
                : pagina->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
      }
      QVERIFY(caja && caja->isVisible() && caja->isEnabled());
      QPointer<QWidget> vigilada(caja);
      auto textoDe = [vigilada] {
        if (!vigilada) return QStringLiteral("<cerrada>");
        if (auto* m = qobject_cast<QPlainTextEdit*>(vigilada)) return m->toPlainText();
        return qobject_cast<QLineEdit*>(vigilada)->text();
      };
      QWidget* superficie = Superficie(caja);
      const QPoint punto = superficie->mapToGlobal(superficie->rect().center());
      const QString antes = textoDe();
      RespondeSiempre avisos;
      if (testing_support::EnEscritorio()) {
        // The box in sight; the user lets go over it.
        QCursor::setPos(punto);
        const QJsonObject r = otro->Arrastra(superficie, punto, ajeno);
        QVERIFY2(r.value(QStringLiteral("respondio")).toBool(), "the window did not answer");
        QCOMPARE(r.value(QStringLiteral("accion")).toString(), QStringLiteral("ninguna"));
        QCOMPARE(r.value(QStringLiteral("texto")).toString(), ajeno);
        QVERIFY(Espera([&avisos] { return !avisos.Textos().isEmpty(); }, 10000));
        QCOMPARE(textoDe(), antes);
        // A text the box takes goes in, and the program that dragged it hears the move. A
        // line box as full as its field (a code) has no room: the user empties it first.
        if (auto* linea = qobject_cast<QLineEdit*>(caja)) {
          QTest::mouseClick(linea, Qt::LeftButton);
          linea->selectAll();
          QTest::keyClick(linea, Qt::Key_Delete);
        }
        const QJsonObject b = otro->Arrastra(superficie, punto, QStringLiteral("Ana"));
        QCOMPARE(b.value(QStringLiteral("accion")).toString(), QStringLiteral("mover"));
        QCOMPARE(b.value(QStringLiteral("texto")).toString(), QString());
        QVERIFY(Espera([&] { return textoDe().contains(QStringLiteral("Ana")); }, 10000));
      } else {
        // Refused as it enters: the source hears nothing was taken and leaves.
        DatosDeDueno datos(ajeno, Dueno::Dura);
        const testing_support::Soltado r = testing_support::SueltaEn(superficie, &datos);
        QVERIFY(!r.entro);
        QCOMPARE(r.accion, Qt::IgnoreAction);
        QVERIFY(Espera([&avisos] { return !avisos.Textos().isEmpty(); }, 5000));
        QCOMPARE(textoDe(), antes);
      }
      QVERIFY2(avisos.Textos()[0].contains(QString::fromUtf8("\xC5\x82 (U+0142)")),
               qPrintable(avisos.Textos()[0]));
      guardado = textoDe();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    if (destino == Destino::ComentSolucion)
      QCOMPARE(Campo(ComentarioSolucion, sizeof ComentarioSolucion), guardado);
    if (destino == Destino::ComentDatos)
      QCOMPARE(Campo(ComentarioGeneral, sizeof ComentarioGeneral), guardado);
  }
};

ESCENARIO_MAIN(PegadoTest)
#include "PegadoTest.moc"
