// Pasting and dropping into the program's text boxes, whatever the clipboard holds: an owner
// that has gone (Qt's own insertion crashes on its data), one that serves once, line breaks,
// characters the file cannot hold, a megabyte. The program never crashes; a paste reads
// the clipboard once and takes what it read; a one-line box holds one line (each break a
// blank, and a message says so); a refused value is quoted by its start; and the saved
// file, read back, holds what the boxes showed.
#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/NombreCentro.h"
#include "files/forms/TFormParaGen.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/MemoLimitado.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "support/DuenoPortapapeles.h"

using namespace escenario;
using testing_support::DatosDeDueno;
using testing_support::Dueno;

namespace {

enum class Via { CtrlV, ShiftInsert, Menu, ClicCentral, Soltar };
enum class Memo { Solucion, Horario, Datos, Preferencias };
enum class Linea { NombreCentro, CeldaNombre, DescripcionGrupo };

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
  QWidget* w = Superficie(caja);
  const QPoint punto = w->rect().center();
  const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent entra(punto, acciones, &datos, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &entra);
  QDragMoveEvent mueve(punto, acciones, &datos, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &mueve);
  if (!entra.isAccepted() && !mueve.isAccepted()) return false;
  QDropEvent suelta(punto, acciones, &datos, Qt::LeftButton, Qt::NoModifier);
  suelta.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(w, &suelta);
  // Taken or not: a refused drop is not accepted, so the source keeps what it holds.
  return suelta.isAccepted();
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

  // A megabyte pasted into a teacher's name: refused when stored, with a message that quotes
  // its start only; the name stays as it was, in the grid and in the file.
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
      QString aviso;
      QSize tamano;
      AlAbrirse<QMessageBox>([&aviso, &tamano](QMessageBox* m) {
        aviso = m->text();
        tamano = m->sizeHint();
        QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
      });
      Mete(editor, Via::CtrlV, QString(1 << 20, QLatin1Char('W')), Dueno::Dura);
      PulsaTecla(Qt::Key_Return);
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 10000));
      QVERIFY2(aviso.contains(QStringLiteral("demasiado largo")), qPrintable(aviso.left(300)));
      QVERIFY2(aviso.size() < 200, qPrintable(QString::number(aviso.size())));
      QVERIFY2(aviso.startsWith(QLatin1Char('\'') + QString(50, QLatin1Char('W')) + QChar(0x2026)),
               qPrintable(aviso.left(80)));
      // The box fits on the screen.
      const QRect pantalla = QApplication::primaryScreen()->availableGeometry();
      QVERIFY2(tamano.height() < pantalla.height() && tamano.width() < pantalla.width(),
               qPrintable(QStringLiteral("%1x%2").arg(tamano.width()).arg(tamano.height())));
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
};

ESCENARIO_MAIN(PegadoTest)
#include "PegadoTest.moc"
