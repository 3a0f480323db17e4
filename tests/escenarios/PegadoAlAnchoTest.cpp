// A megabyte put into a one-line box stops at the width of the field the box's text goes
// to, with a beep, whichever way it comes (Ctrl+V, a drop from another program, the middle
// button's selection where the desktop has one) and whatever the box: a grid's cell, a
// record's box, a lookup with its list closed or open, the quick-filter bar, the boxes of
// "Añadir profesores". A name is then stored as the box shows it; a lookup refuses what
// names no entry. The program saves, and the tables and the data file are read back: no
// field holds a text cut by a command.
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"
#include "support/DuenoPortapapeles.h"

using namespace escenario;
using testing_support::DatosDeDueno;
using testing_support::Dueno;

namespace {

enum class Via { CtrlV, Soltar, ClicCentral };
enum class Caja {
  CeldaNombre,        // Profes., the grid's Nombre cell (free text)
  FichaNombre,        // Profes., the record's Nombre box
  CeldaProf,          // Asignaturas, the grid's Prof cell (a lookup)
  FiltroProf,         // the quick-filter bar's Prof (a lookup)
  Departamento,       // "Añadir profesores", Departamento, its list closed
  DepartamentoLista,  // the same with its list open (F4)
  NombreEmpieza,      // "Añadir profesores", Nombre empieza con
};

// A megabyte of text that begins with words a reader knows again.
QString Megabyte() {
  QString t = QStringLiteral("Departamento de pruebas de pegado ");
  while (t.size() < (1 << 20)) t += QStringLiteral("abcdefghij");
  return t;
}

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

// A table of the program folder, its name matched without regard to case.
std::filesystem::path TablaDe(const std::filesystem::path& carpeta, const QString& nombre) {
  for (const auto& e : std::filesystem::directory_iterator(carpeta))
    if (QString::fromStdString(e.path().filename().string()).compare(nombre, Qt::CaseInsensitive) ==
        0)
      return e.path();
  return carpeta / nombre.toStdString();
}

// The text put into the focused box `linea` (or the list open over it) by the way given.
void Mete(QLineEdit* linea, Via via, const QString& texto) {
  QWidget* lista = linea->completer() ? linea->completer()->popup() : nullptr;
  const bool abierta = lista && lista->isVisible();
  // A drop or the middle button puts the text where the pointer is: the box is emptied
  // first, as the user does (an open list opened on an empty box).
  if (via != Via::CtrlV && !abierta) QTest::keyClick(linea, Qt::Key_Delete);
  switch (via) {
    case Via::CtrlV:
      QApplication::clipboard()->setMimeData(new DatosDeDueno(texto, Dueno::Dura));
      // The key goes where the user's key goes: the open list, else the box.
      QTest::keyClick(abierta ? lista : static_cast<QWidget*>(linea), Qt::Key_V,
                      Qt::ControlModifier);
      break;
    case Via::Soltar: {
      DatosDeDueno datos(texto, Dueno::Dura);
      testing_support::SueltaEn(linea, &datos);
      break;
    }
    case Via::ClicCentral: {
      QApplication::clipboard()->setMimeData(new DatosDeDueno(texto, Dueno::Dura),
                                             QClipboard::Selection);
      // An open list has the pointer: the click reaches the box through it.
      QWidget* destino = abierta ? lista : static_cast<QWidget*>(linea);
      QTest::mouseClick(destino, Qt::MiddleButton, Qt::NoModifier,
                        destino->mapFromGlobal(linea->mapToGlobal(linea->rect().center())));
      break;
    }
  }
  QApplication::processEvents();
  QApplication::processEvents();
}

// The focused cell editor of a grid.
QLineEdit* Editor(QTableView* g) {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e && e->parentWidget() == g->viewport() ? e : nullptr;
}

// A click into a box, its text selected.
void EntraEn(QLineEdit* linea) {
  Activa(linea);
  QTest::mouseClick(linea, Qt::LeftButton);
  linea->selectAll();
  QApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(Caja)

class PegadoAlAnchoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unMegabyteParaEnElAnchoDelCampo_data() {
    QTest::addColumn<Caja>("caja");
    QTest::addColumn<Via>("via");
    const std::pair<const char*, Caja> cajas[] = {
        {"celda Nombre", Caja::CeldaNombre},
        {"ficha Nombre", Caja::FichaNombre},
        {"celda Prof", Caja::CeldaProf},
        {"filtro Prof", Caja::FiltroProf},
        {"Departamento, lista cerrada", Caja::Departamento},
        {"Departamento, lista abierta", Caja::DepartamentoLista},
        {"Nombre empieza con", Caja::NombreEmpieza}};
    const std::pair<const char*, Via> vias[] = {
        {"Ctrl+V", Via::CtrlV}, {"soltar", Via::Soltar}, {"clic central", Via::ClicCentral}};
    for (const auto& [nc, c] : cajas)
      for (const auto& [nv, v] : vias) {
        // A drag does not begin while a list holds the pointer.
        if (c == Caja::DepartamentoLista && v == Via::Soltar) continue;
        QTest::addRow("%s, %s", nc, nv) << c << v;
      }
  }

  void unMegabyteParaEnElAnchoDelCampo() {
    QFETCH(Caja, caja);
    QFETCH(Via, via);
    if (via == Via::ClicCentral && !QApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste with the middle button on this platform");
    const QString pegado = Megabyte();
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev, antes, visto;
    int ancho = 0, pitidos = 0;
    QStringList avisos;
    int profesores = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      profesores = NumProfesores;
      // Where the text goes, the box made ready by the user's own steps.
      auto pega = [&](QLineEdit* linea) {
        QVERIFY(linea);
        ancho = linea->maxLength();
        pitidos = plat::PitidosDados();
        Mete(linea, via, pegado);
        visto = linea->text();
      };
      switch (caja) {
        case Caja::CeldaNombre:
        case Caja::FichaNombre: {
          ClicPestana(d->PageControl, d->TabProfes);
          RejillaDatos* g = d->DBGridProf;
          const int fila = FilaProfesor(g, 1);
          QVERIFY(fila >= 0);
          abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
          QLineEdit* linea = nullptr;
          if (caja == Caja::CeldaNombre) {
            ClicCelda(g, fila, "NOMBRE");
            PulsaTecla(Qt::Key_F2);
            linea = Editor(g);
            QVERIFY(linea);
            linea->selectAll();
          } else {
            ClicCelda(g, fila, "ABREV");
            linea = d->findChild<QLineEdit*>(QStringLiteral("wwDBEditNomProf"));
            QVERIFY(linea);
            EntraEn(linea);
          }
          pega(linea);
          RespondeSiempre respuestas;
          PulsaTecla(Qt::Key_Tab);
          avisos = respuestas.Textos();
          break;
        }
        case Caja::CeldaProf:
        case Caja::FiltroProf: {
          ClicPestana(d->PageControl, d->TabAsig);
          RejillaDatos* g = d->DBGridAsig;
          antes = Celda(g, 0, QStringLiteral("PROF")).trimmed();
          QLineEdit* linea = nullptr;
          if (caja == Caja::CeldaProf) {
            ClicCelda(g, 0, "PROF");
            PulsaTecla(Qt::Key_F2);
            linea = Editor(g);
            QVERIFY(linea);
            linea->selectAll();
          } else {
            linea = d->CBProfFiltro->lineEdit();
            EntraEn(linea);
          }
          pega(linea);
          RespondeSiempre respuestas;
          PulsaTecla(Qt::Key_Tab);
          avisos = respuestas.Textos();
          if (caja == Caja::CeldaProf)
            QCOMPARE(Celda(g, 0, QStringLiteral("PROF")).trimmed(), antes);
          break;
        }
        case Caja::Departamento:
        case Caja::DepartamentoLista:
        case Caja::NombreEmpieza: {
          ClicPestana(d->PageControl, d->TabProfes);
          bool hecho = false;
          AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
            Activa(f);
            QLineEdit* linea = caja == Caja::NombreEmpieza ? f->EdNombreEmpieza
                                                           : f->wwDBLookupDepartProf->lineEdit();
            EntraEn(linea);
            if (caja == Caja::DepartamentoLista) {
              PulsaTecla(Qt::Key_F4);
              if (!Espera([linea] { return linea->completer()->popup()->isVisible(); }, 5000))
                return f->reject();
            }
            pega(linea);
            // One teacher of the block, OK.
            EscribeEn(f->EdNumProf->findChild<QLineEdit*>(), QStringLiteral("1"));
            RespondeSiempre respuestas;
            QTest::mouseClick(f->BAnadirBloque, Qt::LeftButton);
            QApplication::processEvents();
            QTest::mouseClick(f->BOK, Qt::LeftButton);
            avisos = respuestas.Textos();
            hecho = true;
          });
          QTest::mouseClick(d->BAnadirProfes, Qt::LeftButton);
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          QVERIFY(hecho);
          break;
        }
      }
      QVERIFY(GuardaYCierra(p));
    }

    // The box took as much as its field, and said so with a beep.
    QVERIFY2(ancho > 0 && ancho <= 40, qPrintable(QString::number(ancho)));
    QCOMPARE(visto, pegado.left(ancho));
    QVERIFY(plat::PitidosDados() > pitidos);

    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const auto prof = TablaDe(carpeta.Ruta(), QStringLiteral("prof.dbf"));
    switch (caja) {
      case Caja::CeldaNombre:
      case Caja::FichaNombre: {
        // Stored as the box showed it: no message, nothing more cut.
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'|')));
        int i = 0;
        while (i < NumProfesores && Texto(Profesores[i].ABREV, sizeof Profesores[i].ABREV) != abrev)
          ++i;
        QVERIFY(i < NumProfesores);
        QCOMPARE(Texto(Profesores[i].NOMBRE, sizeof Profesores[i].NOMBRE), visto.trimmed());
        QVERIFY(FilasTabla(prof, {"ABREV", "NOMBRE"})
                    .contains(QStringLiteral("ABREV=%1 NOMBRE=%2").arg(abrev, visto.trimmed())));
        break;
      }
      case Caja::CeldaProf:
      case Caja::FiltroProf: {
        // A name of no teacher: refused with the start of what was pasted, nothing stored.
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains(QStringLiteral("Departamento de pruebas")) &&
                     avisos[0].contains(QStringLiteral("desconocido")),
                 qPrintable(avisos[0]));
        QCOMPARE(NumProfesores, profesores);
        for (const QString& f :
             FilasTabla(TablaDe(carpeta.Ruta(), QStringLiteral("asig.dbf")), {"PROF"}))
          QVERIFY2(!f.contains(QStringLiteral("Depa")), qPrintable(f));
        break;
      }
      case Caja::Departamento:
      case Caja::DepartamentoLista: {
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'|')));
        QCOMPARE(visto.size(), 40);
        // The block's teacher holds the department whole, as the box showed it, and the
        // departments' table lists it.
        int conEl = 0;
        for (int i = 0; i < NumProfesores; ++i)
          conEl += Profesores[i].id == i &&
                   Texto(Profesores[i].TEXTO, sizeof Profesores[i].TEXTO) == visto;
        QCOMPARE(conEl, 1);
        QVERIFY(FilasTabla(TablaDe(carpeta.Ruta(), QStringLiteral("depart.dbf")), {"DEP"})
                    .contains(QStringLiteral("DEP=") + visto));
        QCOMPARE(NumProfesores, profesores + 1);
        break;
      }
      case Caja::NombreEmpieza: {
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'|')));
        // The name, a blank and the number fit the name field whole.
        int conEl = 0;
        for (int i = 0; i < NumProfesores; ++i) {
          const QString nombre = Texto(Profesores[i].NOMBRE, sizeof Profesores[i].NOMBRE);
          if (Profesores[i].id == i && nombre.startsWith(visto)) {
            ++conEl;
            QVERIFY2(nombre.mid(visto.size()).trimmed().toInt() > 0, qPrintable(nombre));
          }
        }
        QCOMPARE(conEl, 1);
        break;
      }
    }
  }
};

ESCENARIO_MAIN(PegadoAlAnchoTest)
#include "PegadoAlAnchoTest.moc"
