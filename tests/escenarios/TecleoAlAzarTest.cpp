// Random typing over the data window's grids, as a careless user types: random cells of the
// subject names, teachers, groups, rooms, subject lines and a teacher's lines; random texts
// (nothing, an unknown code, a text longer than the field, a pasted line end, accents,
// another record's code); random ways out (Tab, Enter, a click into another cell, Escape,
// "Salvar datos"); and, one step in four, the same texts put in by Buscar/Reemplazar's
// "Reemplazar todo". Between them, steps of their own: a paste into a drop-down box of the
// quick-filter bar or of "Resumen de pref." (two lines, a name with a line end, an empty
// clipboard; Ctrl+V, Shift+Insert or the middle button; its list open or closed), after
// which the box holds no line end and an empty clipboard has changed nothing; and whole
// rows copied or cut and pasted (Ctrl+C, Ctrl+X, Ctrl+V), suppressed, recovered and
// inserted. Every message box is answered as it comes. Each save's file is kept and, once the program has gone, read back with the
// program's reader: every subject line still names a known subject, group, teacher and
// room, every code is unique and non-empty, every teacher, group and room the tables held
// at the save is there, and no field holds a line end. A line may name no group, teacher
// or room, as the program's check of the lines allows; a line that names an entry no list
// has (its subject left blank among them) passes only where that check, run as each save is
// made, lists the line's fault in the errors list. The seeds are a fixed list, so a failure
// repeats; the steps of a failing seed are listed up to the save that broke the file.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <cstring>
#include <filesystem>
#include <random>
#include <tuple>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormBuscar.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// A fixed-width field as stored, up to its terminator.
QString Campo(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho)));
}

bool FinDeLinea(const char* campo, std::size_t ancho) {
  const QString t = Campo(campo, ancho);
  return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

// The faults of the subject lines the errors list names after the program's full check, as
// "item|subject|group|teacher" (item 0 the subject, 1 the group, 2 the teacher, 3 a room),
// read while the program runs.
QSet<QString> LineasEnErrores() {
  QSet<QString> r;
  if (!DataMod || !DataMod->TablaErrores.isOpen()) return r;
  plat::Cursor& t = DataMod->TablaErrores;
  for (int f = 0; f < t.recordCount(); ++f) {
    const plat::RecordView v = t.row(f);
    if (QString::fromLatin1(v.field("TABLA").asString()).trimmed() != QLatin1String("ASIG"))
      continue;
    const int fila = v.field("LINEA").asInt();
    if (fila < 0) continue;
    for (int i = 0; i < NumLineasAsig; ++i) {
      const TLineaAsig* l = LineaAsig(i);
      const TAuxLinea* aux = AuxLinea(i);
      if (!l || l->id != i || !aux || aux->Fila - 1 != fila) continue;
      r << QStringLiteral("%1|%2|%3|%4")
               .arg(v.field("ITEM").asInt())
               .arg(Campo(l->ASIG, sizeof l->ASIG).trimmed(),
                    Campo(l->GRUP, sizeof l->GRUP).trimmed(),
                    Campo(l->PROF, sizeof l->PROF).trimmed());
    }
  }
  return r;
}

// How many subject names without a code the errors list names, read while the program
// runs: a row inserted into "Nombres de asig" and left as it came has none, which the check
// lists, as it lists a line's faults.
int NombresSinCodigoEnErrores() {
  int n = 0;
  if (!DataMod || !DataMod->TablaErrores.isOpen()) return n;
  plat::Cursor& t = DataMod->TablaErrores;
  for (int f = 0; f < t.recordCount(); ++f) {
    const plat::RecordView v = t.row(f);
    n += QString::fromLatin1(v.field("TABLA").asString()).trimmed() == QLatin1String("NOMASG") &&
         plat::toQString(v.field("TEXTO").asString()).startsWith(QLatin1String("Sin abreviatura"));
  }
  return n;
}

// What is wrong with the school just read, one fault a line; `enErrores` the line faults
// the errors list named when it was saved, `nombresSinCodigo` the subject names without a
// code it named.
QStringList Faltas(const QSet<QString>& enErrores = {}, int nombresSinCodigo = 0) {
  QStringList r;
  auto codigos = [&r](const char* tipo, auto abrev, int n, int vaciosListados = 0) {
    QSet<QString> vistos;
    for (int i = 0; i < n; ++i) {
      const QString a = abrev(i);
      if (a.isNull()) continue;
      if (a.trimmed().isEmpty() && vaciosListados-- <= 0)
        r << QStringLiteral("%1 %2: codigo vacio").arg(QLatin1String(tipo)).arg(i);
      else if (a.trimmed().isEmpty())
        continue;
      else if (vistos.contains(a.trimmed()))
        r << QStringLiteral("%1 '%2' repetido").arg(QLatin1String(tipo), a.trimmed());
      vistos.insert(a.trimmed());
    }
    return vistos;
  };
  auto linea = [&r](const char* tipo, int i, const char* campo, std::size_t ancho) {
    if (FinDeLinea(campo, ancho))
      r << QStringLiteral("%1 %2: fin de linea en '%3'")
               .arg(QLatin1String(tipo))
               .arg(i)
               .arg(Campo(campo, ancho)
                        .toHtmlEscaped()
                        .replace(QLatin1Char('\n'), QLatin1String("\\n")));
  };
  const QSet<QString> asigs = codigos(
      "asignatura",
      [](int i) {
        return NomAsigs[i].id == i ? Campo(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV) : QString();
      },
      NumNomAsigs, nombresSinCodigo);
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id == i) {
      linea("asignatura", i, NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV);
      linea("asignatura", i, NomAsigs[i].NOMBRE, sizeof NomAsigs[i].NOMBRE);
      linea("asignatura", i, NomAsigs[i].ABREV8, sizeof NomAsigs[i].ABREV8);
    }
  auto entidades = [&](const char* tipo, const TEntidad* t, int n, bool nombre) {
    for (int i = 0; i < n; ++i)
      if (t[i].id == i) {
        linea(tipo, i, t[i].ABREV, sizeof t[i].ABREV);
        if (nombre) linea(tipo, i, t[i].NOMBRE, sizeof t[i].NOMBRE);
        linea(tipo, i, t[i].TEXTO, sizeof t[i].TEXTO);
      }
    return codigos(
        tipo,
        [t](int i) { return t[i].id == i ? Campo(t[i].ABREV, sizeof t[i].ABREV) : QString(); }, n);
  };
  const QSet<QString> profes = entidades("profesor", Profesores, NumProfesores, true);
  const QSet<QString> grupos = entidades("grupo", Grupos, NumGrupos, false);
  const QSet<QString> aulas = entidades("aula", Aulas, NumAulas, true);
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (!l || l->id != i) continue;
    const QString asig = Campo(l->ASIG, sizeof l->ASIG).trimmed();
    const QString grup = Campo(l->GRUP, sizeof l->GRUP).trimmed();
    const QString prof = Campo(l->PROF, sizeof l->PROF).trimmed();
    const QString nombre = QStringLiteral("linea %1 (%2 %3 %4)").arg(i).arg(asig, grup, prof);
    auto listada = [&](int item) {
      return enErrores.contains(QStringLiteral("%1|%2|%3|%4").arg(item).arg(asig, grup, prof));
    };
    if (!asigs.contains(asig) && !listada(0))
      r << nombre + QStringLiteral(": asignatura desconocida");
    if (!grup.isEmpty() && !grupos.contains(grup) && !listada(1))
      r << nombre + QStringLiteral(": grupo desconocido");
    if (!prof.isEmpty() && prof != QLatin1String("*") && !profes.contains(prof) && !listada(2))
      r << nombre + QStringLiteral(": profesor desconocido");
    for (int k = 0; k < 5; ++k) {
      const QString aula = Campo(l->AULA[k], sizeof l->AULA[k]).trimmed();
      if (!aula.isEmpty() && !aula.contains(QLatin1Char('*')) && !aulas.contains(aula) &&
          !listada(3))
        r << nombre + QStringLiteral(": aula%1 '%2' desconocida").arg(k).arg(aula);
      linea("linea", i, l->AULA[k], sizeof l->AULA[k]);
    }
    for (const auto& [campo, ancho] : {std::pair{l->ASIG, sizeof l->ASIG},
                                       {l->GRUP, sizeof l->GRUP},
                                       {l->PROF, sizeof l->PROF},
                                       {l->ACTIV, sizeof l->ACTIV},
                                       {l->NHORAS, sizeof l->NHORAS},
                                       {l->SESI, sizeof l->SESI},
                                       {l->SESICON, sizeof l->SESICON},
                                       {l->PREF, sizeof l->PREF}})
      linea("linea", i, campo, ancho);
  }
  return r;
}

// The codes of the teachers, groups or rooms a working table holds ("*" left out).
QStringList CodigosDeTabla(plat::Cursor& t) {
  QStringList r;
  for (int f = 0; t.isOpen() && f < t.recordCount(); ++f)
    if (const QString a = plat::toQString(t.row(f).field("ABREV").asString()).trimmed();
        a != QLatin1String("*"))
      r << a;
  r.sort();
  return r;
}

// The same of the school just read.
QStringList CodigosLeidos(const TEntidad* e, int n) {
  QStringList r;
  for (int i = 0; i < n; ++i)
    if (e[i].id == i)
      if (const QString a = Campo(e[i].ABREV, sizeof e[i].ABREV).trimmed(); a != QLatin1String("*"))
        r << a;
  r.sort();
  return r;
}

// The drop-down boxes of the data window: the quick-filter bar over the subject lines and
// the boxes of "Resumen de pref.".
const char* const kCajas[] = {"CBAsigFiltro",
                              "CBGrupFiltro",
                              "CBProfFiltro",
                              "CBAulaFiltro",
                              "wwDBLookupComboDlgNomAsg1",
                              "wwDBLookupComboDlgGrupos1",
                              "wwDBLookupComboDlgProfes1",
                              "wwDBLookupComboDlgAulas1"};

bool ConFinDeLinea(const QString& t) {
  return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

// A click as the desktop gives it, through the window: an open list takes it first.
void ClicDeVentana(QWidget* w, Qt::MouseButton boton, QPoint punto) {
  QWidget* ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), boton, Qt::NoModifier, w->mapTo(ventana, punto));
  QApplication::processEvents();
}

// Where the user types: a grid of a tab, and the fields of it that take text.
struct Rejilla {
  const char* nombre;
  QWidget* TMarcoDatos::*pestana;
  RejillaDatos* TMarcoDatos::*rejilla;
};
const Rejilla kRejillas[] = {
    {"nombres", &TMarcoDatos::TabNomAsg, &TMarcoDatos::DBGridNomAsg},
    {"profesores", &TMarcoDatos::TabProfes, &TMarcoDatos::DBGridProf},
    {"lineasProfesor", &TMarcoDatos::TabProfes, &TMarcoDatos::DBGridAsigProf},
    {"grupos", &TMarcoDatos::TabGrupos, &TMarcoDatos::DBGridGrup},
    {"aulas", &TMarcoDatos::TabAulas, &TMarcoDatos::DBGridAula},
    {"lineas", &TMarcoDatos::TabAsig, &TMarcoDatos::DBGridAsig}};
const char* const kCampos[] = {"ABREV", "NOMBRE", "DESCRIP", "ASIG", "GRUP",
                               "PROF",  "AULA0",  "AULA1",   "ACTIV"};

enum class Texto { Vacio, Desconocido, Largo, FinDeLinea, Acentos, OtroCodigo };
enum class Salida { Tab, Intro, Clic, Escape, Salvar };

const char* NombreTexto(Texto t) {
  switch (t) {
    case Texto::Vacio:
      return "vacio";
    case Texto::Desconocido:
      return "desconocido";
    case Texto::Largo:
      return "largo";
    case Texto::FinDeLinea:
      return "fin de linea pegado";
    case Texto::Acentos:
      return "acentos";
    case Texto::OtroCodigo:
      return "codigo de otra fila";
  }
  return "";
}

const char* NombreSalida(Salida s) {
  switch (s) {
    case Salida::Tab:
      return "Tab";
    case Salida::Intro:
      return "Intro";
    case Salida::Clic:
      return "clic en otra celda";
    case Salida::Escape:
      return "Escape";
    case Salida::Salvar:
      return "Salvar datos";
  }
  return "";
}

// A cell editor open in the focused window is closed as the user gives up on it.
void CierraEditor() {
  for (int n = 0; n < 3; ++n) {
    QWidget* f = QApplication::focusWidget();
    if (!f || !qobject_cast<QLineEdit*>(f) || !f->parentWidget() ||
        !qobject_cast<QTableView*>(f->parentWidget()->parentWidget()))
      return;
    PulsaTecla(Qt::Key_Escape);
  }
}

class Azar {
 public:
  explicit Azar(unsigned semilla) : g_(semilla) {}
  int Hasta(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(g_); }
  QString Letras(int n, const char* de = "ABCDEFGHJKLMNPQRSTUVWXYZ") {
    const int cuantas = static_cast<int>(std::strlen(de));
    QString r;
    for (int i = 0; i < n; ++i) r += QLatin1Char(de[Hasta(cuantas)]);
    return r;
  }

 private:
  std::mt19937 g_;
};

}  // namespace

class TecleoAlAzarTest : public QObject {
  Q_OBJECT

  // A paste into a drop-down box (see the file's heading), then the box left as the user
  // leaves it. Fails at once where the box holds a line end, or an empty clipboard changed it.
  static void PegaEnDesplegable(Programa& p, TMarcoDatos* d, Azar& azar, int paso,
                                QStringList& pasos, bool& salvado) {
    salvado = false;
    const QString nombre =
        QString::fromLatin1(kCajas[azar.Hasta(static_cast<int>(std::size(kCajas)))]);
    const bool resumen = nombre.startsWith(QLatin1String("ww"));
    ClicPestana(d->PageControl, resumen ? d->TabResPref : d->TabAsig);
    auto* c = d->findChild<QComboBox*>(nombre);
    QString hecho = QStringLiteral("%1. %2: ").arg(paso).arg(nombre);
    if (!c || !c->isVisible() || !c->isEnabled() || !c->lineEdit()) {
      pasos << hecho + QStringLiteral("no se ve");
      return;
    }
    const QStringList entradas = EntradasLista(c->lineEdit());
    const int cual = azar.Hasta(3);
    const QString texto =
        cual == 0 ? QStringLiteral("X\nY")
        : cual == 1
            ? entradas.value(azar.Hasta(static_cast<int>(entradas.size())), QStringLiteral("Z")) +
                  QLatin1Char('\n')
            : QString();
    const bool abierta = azar.Hasta(2) == 1;
    int via = azar.Hasta(3);
    if (via == 2 && !QApplication::clipboard()->supportsSelection()) via = 0;
    const int salida = azar.Hasta(4);
    static const char* const kVias[] = {"Ctrl+V", "Shift+Insert", "boton central"};
    static const char* const kSalidas[] = {"Tab", "Intro", "clic en otro sitio", "Salvar datos"};
    hecho += QStringLiteral("'%1' pegado con %2, lista %3, %4")
                 .arg(QString(texto).replace(QLatin1Char('\n'), QLatin1String("\\n")),
                      QLatin1String(kVias[via]),
                      abierta ? QStringLiteral("abierta") : QStringLiteral("cerrada"),
                      QLatin1String(kSalidas[salida]));
    RespondeSiempre respuestas;
    Activa(c);
    QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
    const QString antes = c->currentText();
    if (abierta) PulsaTecla(Qt::Key_F4);
    for (QClipboard::Mode modo : {QClipboard::Clipboard, QClipboard::Selection}) {
      if (modo == QClipboard::Selection && !QApplication::clipboard()->supportsSelection())
        continue;
      if (texto.isEmpty())
        QApplication::clipboard()->clear(modo);
      else
        QApplication::clipboard()->setText(texto, modo);
    }
    switch (via) {
      case 0:
        PulsaTecla(Qt::Key_V, Qt::ControlModifier);
        break;
      case 1:
        PulsaTecla(Qt::Key_Insert, Qt::ShiftModifier);
        break;
      default:
        ClicDeVentana(c->lineEdit(), Qt::MiddleButton, c->lineEdit()->rect().center());
        break;
    }
    QApplication::processEvents();
    const QString pegado = c->currentText();
    switch (salida) {
      case 0:
        PulsaTecla(Qt::Key_Tab);
        break;
      case 1:
        PulsaTecla(Qt::Key_Return);
        break;
      case 2: {
        RejillaDatos* g = d->DBGridAsig;
        QWidget* otro = resumen ? static_cast<QWidget*>(d->SGResPref->viewport()) : g->viewport();
        QPoint punto = otro->rect().center();
        if (!resumen && g->model()->rowCount() > 0)
          punto = g->visualRect(g->model()->index(0, Columna(g, QStringLiteral("N")))).center();
        ClicDeVentana(otro, Qt::LeftButton, punto);
        break;
      }
      default:
        p.Orden("MSalvarDatos");
        salvado = true;
        break;
    }
    QApplication::processEvents();
    if (!respuestas.Textos().isEmpty())
      hecho +=
          QStringLiteral(" [") + respuestas.Textos().join(QStringLiteral(" | ")) + QLatin1Char(']');
    pasos << hecho;
    const QString queda = c->currentText();
    QVERIFY2(!ConFinDeLinea(pegado) && !ConFinDeLinea(queda),
             qPrintable(pasos.join('\n') + QStringLiteral("\nthe box holds '%1'").arg(queda)));
    QVERIFY2(!texto.isEmpty() || pegado == antes,
             qPrintable(
                 pasos.join('\n') +
                 QStringLiteral("\nan empty clipboard changed '%1' into '%2'").arg(antes, pegado)));
  }

  // Whole rows of a grid: copied and pasted or cut and pasted with the keys, suppressed (a
  // new row inserted meanwhile) and recovered, or a new row inserted, through the Edit menu.
  static void FilasEnteras(Programa& p, TMarcoDatos* d, Azar& azar, int paso, QStringList& pasos) {
    const Rejilla& r = kRejillas[azar.Hasta(static_cast<int>(std::size(kRejillas)))];
    ClicPestana(d->PageControl, d->*r.pestana);
    RejillaDatos* g = d->*r.rejilla;
    const int filas = g->model()->rowCount();
    QString campo;
    for (const char* c : kCampos)
      if (const int col = Columna(g, QString::fromLatin1(c)); col >= 0 && !g->isColumnHidden(col)) {
        campo = QString::fromLatin1(c);
        break;
      }
    QString hecho = QStringLiteral("%1. %2 filas: ").arg(paso).arg(QLatin1String(r.nombre));
    if (campo.isEmpty() || filas == 0) {
      pasos << hecho + QStringLiteral("sin filas");
      return;
    }
    const QByteArray c = campo.toLatin1();
    auto fila = [&azar, g] {
      // Not the "*" row, which no command moves.
      for (int n = 0; n < 5; ++n) {
        const int f = azar.Hasta(g->model()->rowCount());
        if (Celda(g, f, QStringLiteral("ABREV")).trimmed() != QLatin1String("*")) return f;
      }
      return -1;
    };
    auto orden = [&](const char* accion) {
      QAction* a = d->Accion(QString::fromLatin1(accion));
      const bool puede = a && a->isEnabled();
      hecho +=
          QString::fromLatin1(accion) + (puede ? QStringLiteral(" ") : QStringLiteral("(no) "));
      if (puede) p.Orden(accion);
      QApplication::processEvents();
    };
    // The same command by its keys (Ctrl+C, Ctrl+X, Ctrl+V) into the grid, as the user
    // copies and pastes whole rows.
    auto teclas = [&](const char* accion, Qt::Key tecla) {
      QAction* a = d->Accion(QString::fromLatin1(accion));
      const bool puede = a && a->isEnabled();
      hecho += QStringLiteral("Ctrl+") + QChar(tecla) +
               (puede ? QStringLiteral(" ") : QStringLiteral("(no) "));
      Activa(g);
      PulsaTecla(tecla, Qt::ControlModifier);
      QApplication::processEvents();
    };
    RespondeSiempre respuestas;
    const int que = azar.Hasta(4);
    const int f = fila();
    if (f < 0) {
      pasos << hecho + QStringLiteral("solo la fila *");
      return;
    }
    hecho += QStringLiteral("fila %1 ").arg(f);
    switch (que) {
      case 0:
      case 1: {
        // The row chosen as the user chooses rows: Ctrl and a click.
        const QModelIndex i = g->model()->index(f, Columna(g, campo));
        Activa(g);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          g->visualRect(i).center());
        QApplication::processEvents();
      }
        teclas(que == 0 ? "MCopiar" : "MCortar", que == 0 ? Qt::Key_C : Qt::Key_X);
        if (const int otra = fila(); otra >= 0) ClicCelda(g, otra, c.constData());
        teclas("MPegar", Qt::Key_V);
        hecho += QStringLiteral("(%1 filas, antes %2) ").arg(g->model()->rowCount()).arg(filas);
        break;
      case 2:
        ClicCelda(g, f, c.constData());
        orden("MSuprimirLinea");
        ClicCelda(g, g->model()->rowCount() - 1, c.constData());
        orden("MInsertar");
        CierraEditor();
        if (const int otra = fila(); otra >= 0) ClicCelda(g, otra, c.constData());
        orden("MRecuperarLinea");
        break;
      default:
        ClicCelda(g, f, c.constData());
        orden("MInsertar");
        break;
    }
    CierraEditor();
    if (!respuestas.Textos().isEmpty())
      hecho +=
          QStringLiteral("[") + respuestas.Textos().join(QStringLiteral(" | ")) + QLatin1Char(']');
    pasos << hecho;
  }

 private slots:
  void init() { AvisosSonFallos(); }

  // The example school itself passes the checks: what fails later is the typing's doing.
  void laEscuelaDeEjemploEstaBien() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const QStringList faltas = Faltas();
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
  }

  void tecleoAlAzar_data() {
    QTest::addColumn<unsigned>("semilla");
    for (unsigned s : {3u, 17u, 101u, 2027u})
      QTest::newRow(qPrintable(QStringLiteral("semilla %1").arg(s))) << s;
  }
  void tecleoAlAzar() {
    QFETCH(unsigned, semilla);
    constexpr int kPasos = 30;
    Azar azar(semilla);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList pasos;  // what was done, one step a line
    // Each save's file, the steps done before it, and the line faults the errors list
    // named then.
    struct Salvado {
      fs::path copia;
      int hechos;
      QSet<QString> enErrores;
      int nombresSinCodigo;
      QStringList profes, grupos, aulas;  // the codes the tables held
    };
    std::vector<Salvado> salvados;
    auto guarda = [&](TMarcoDatos* d, int hechos) {
      const fs::path copia =
          carpeta.Ruta() / ("salvado" + std::to_string(salvados.size()) + ".dat");
      std::error_code e;
      fs::copy_file(archivo, copia, fs::copy_options::overwrite_existing, e);
      QVERIFY2(!e, e.message().c_str());
      // The full check the program runs as the focus goes to the timetables: the errors
      // list then names every fault of the data saved.
      CierraEditor();
      {
        RespondeSiempre respuestas;
        d->ComprobarDatos();
      }
      salvados.push_back({copia, hechos, LineasEnErrores(), NombresSinCodigoEnErrores(),
                          CodigosDeTabla(DataMod->TablaProf),
                          CodigosDeTabla(DataMod->TablaGrup), CodigosDeTabla(DataMod->TablaAula)});
    };
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // The steps of their own draw from a sequence of their own: the typing's steps stay
      // those of the seed.
      Azar otro(semilla * 7919u + 1u);
      for (int paso = 0; paso < kPasos; ++paso) {
        CierraEditor();
        switch (otro.Hasta(4)) {
          case 0: {
            bool salvado = false;
            PegaEnDesplegable(p, d, otro, paso, pasos, salvado);
            if (QTest::currentTestFailed()) return;
            if (salvado) guarda(d, static_cast<int>(pasos.size()));
            break;
          }
          case 1:
            FilasEnteras(p, d, otro, paso, pasos);
            break;
          default:
            break;
        }
        CierraEditor();
        const Rejilla& r = kRejillas[azar.Hasta(static_cast<int>(std::size(kRejillas)))];
        ClicPestana(d->PageControl, d->*r.pestana);
        RejillaDatos* g = d->*r.rejilla;
        QStringList campos;
        for (const char* c : kCampos)
          if (const int col = Columna(g, QString::fromLatin1(c));
              col >= 0 && !g->isColumnHidden(col))
            campos << QString::fromLatin1(c);
        const int filas = g->model()->rowCount();
        if (campos.isEmpty() || filas == 0) continue;
        const QString campo = campos[azar.Hasta(static_cast<int>(campos.size()))];
        const int fila = azar.Hasta(filas);
        const Texto texto = static_cast<Texto>(azar.Hasta(6));
        const Salida salida = static_cast<Salida>(azar.Hasta(5));
        const QModelIndex celda = g->model()->index(fila, Columna(g, campo));
        QString hecho = QStringLiteral("%1. %2 fila %3 %4: ")
                            .arg(paso)
                            .arg(QLatin1String(r.nombre))
                            .arg(fila)
                            .arg(campo);
        if (!(celda.flags() & Qt::ItemIsEditable) ||
            Celda(g, fila, QStringLiteral("ABREV")).trimmed() == QLatin1String("*")) {
          pasos << hecho + QStringLiteral("no se edita");
          continue;
        }
        // One step in four goes through Buscar/Reemplazar instead: the cell's text replaced
        // everywhere in its column ("Reemplazar todo") by the random text, which the field
        // judges as it judges the same text typed.
        if (azar.Hasta(4) == 0) {
          const QString buscado = Celda(g, fila, campo).trimmed();
          QString reemplazo;
          switch (texto) {
            case Texto::Vacio:
              break;
            case Texto::Largo:
              reemplazo = azar.Letras(9 + azar.Hasta(8));
              break;
            case Texto::Acentos:
              reemplazo = azar.Letras(1, "\xD1\xC1\xC9\xCD\xD3\xDA") + azar.Letras(2);
              break;
            case Texto::OtroCodigo:
              reemplazo = Celda(g, azar.Hasta(filas), campo).trimmed();
              break;
            default:
              reemplazo = QStringLiteral("Z") + azar.Letras(1) + QString::number(azar.Hasta(10));
              break;
          }
          hecho += QStringLiteral("Reemplazar todo '%1' por '%2'").arg(buscado, reemplazo);
          RespondeSiempre respuestas;
          ClicCelda(g, fila, campo.toLatin1().constData());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
          QApplication::processEvents();
          TFormBuscar* b = d->FormBuscar;
          if (buscado.isEmpty() || !b || !b->isVisible()) {
            if (b && b->isVisible()) QTest::keyClick(b, Qt::Key_Escape);
            pasos << hecho + QStringLiteral(": sin Buscar");
            continue;
          }
          Activa(b);
          QTest::mouseClick(b->TextoBuscar, Qt::LeftButton);
          b->TextoBuscar->selectAll();
          EscribeTeclas(buscado);
          if (!b->CBPalabraCompleta->isChecked())
            QTest::mouseClick(b->CBPalabraCompleta, Qt::LeftButton);
          QTest::mouseClick(b->TextoReemplazar, Qt::LeftButton);
          b->TextoReemplazar->selectAll();
          PulsaTecla(Qt::Key_Delete);
          if (!reemplazo.isEmpty()) EscribeTeclas(reemplazo);
          QTest::mouseClick(b->BReemplazaTodo, Qt::LeftButton);
          QApplication::processEvents();
          if (b->isVisible()) QTest::keyClick(b->TextoReemplazar, Qt::Key_Escape);
          QApplication::processEvents();
          if (!respuestas.Textos().isEmpty())
            hecho += QStringLiteral(" [") + respuestas.Textos().join(QStringLiteral(" | ")) +
                     QLatin1Char(']');
          pasos << hecho;
          continue;
        }
        RespondeSiempre respuestas;
        ClicCelda(g, fila, campo.toLatin1().constData());
        PulsaTecla(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || editor->parentWidget() != g->viewport()) {
          pasos << hecho + QStringLiteral("no abre editor");
          continue;
        }
        const int ancho = editor->maxLength() < 1000 ? editor->maxLength() : 8;
        QString tecleado;
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
        switch (texto) {
          case Texto::Vacio:
            PulsaTecla(Qt::Key_Delete);
            break;
          case Texto::Desconocido:
            tecleado = QStringLiteral("Z") + azar.Letras(1) + QString::number(azar.Hasta(10));
            break;
          case Texto::Largo:
            tecleado = azar.Letras(ancho + 1 + azar.Hasta(8));
            break;
          case Texto::Acentos:
            tecleado = azar.Letras(1, "\xD1\xC1\xC9\xCD\xD3\xDA") + azar.Letras(2);
            break;
          case Texto::OtroCodigo:
            tecleado = Celda(g, azar.Hasta(filas), campo).trimmed();
            break;
          case Texto::FinDeLinea: {
            static const QString kPegados[] = {QStringLiteral("B1E\n"), QStringLiteral("X\nY"),
                                               QStringLiteral("\r\nAB"),
                                               QStringLiteral("Lab\r\n2")};
            const QString pegado = kPegados[azar.Hasta(4)];
            QApplication::clipboard()->setText(pegado);
            PulsaTecla(Qt::Key_V, Qt::ControlModifier);
            tecleado = QString(pegado)
                           .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                           .replace(QLatin1Char('\r'), QLatin1String("\\r"));
            break;
          }
        }
        if (texto != Texto::FinDeLinea && !tecleado.isEmpty()) EscribeTeclas(tecleado);
        hecho += QStringLiteral("%1 '%2', %3")
                     .arg(QLatin1String(NombreTexto(texto)), tecleado,
                          QLatin1String(NombreSalida(salida)));
        switch (salida) {
          case Salida::Tab:
            PulsaTecla(Qt::Key_Tab);
            break;
          case Salida::Intro:
            PulsaTecla(Qt::Key_Return);
            break;
          case Salida::Escape:
            PulsaTecla(Qt::Key_Escape);
            break;
          case Salida::Clic:
            ClicCelda(g, azar.Hasta(filas),
                      campos[azar.Hasta(static_cast<int>(campos.size()))].toLatin1().constData());
            break;
          case Salida::Salvar:
            p.Orden("MSalvarDatos");
            break;
        }
        QApplication::processEvents();
        if (!respuestas.Textos().isEmpty())
          hecho += QStringLiteral(" [") + respuestas.Textos().join(QStringLiteral(" | ")) +
                   QLatin1Char(']');
        pasos << hecho;
        if (salida == Salida::Salvar) guarda(d, static_cast<int>(pasos.size()));
      }
      CierraEditor();
      {
        RespondeSiempre respuestas;
        p.Orden("MSalvarDatos");
      }
      guarda(d, static_cast<int>(pasos.size()));
      RespondeSiempre respuestas;
      QVERIFY(p.Cierra());
    }
    for (const auto& [copia, hechos, enErrores, nombresSinCodigo, profes, grupos, aulas] :
         salvados) {
      Modelo m(copia);
      QVERIFY2(m.Leido(), qPrintable(QString::fromStdString(copia.filename().string())));
      QStringList faltas = Faltas(enErrores, nombresSinCodigo);
      // No teacher, group or room of the tables was lost on the way into the file (two rows
      // of one ID would be read into one record).
      const std::tuple<const char*, const QStringList*, const TEntidad*, int> tablas[] = {
          {"profesores", &profes, Profesores, NumProfesores},
          {"grupos", &grupos, Grupos, NumGrupos},
          {"aulas", &aulas, Aulas, NumAulas}};
      for (const auto& [tipo, enTabla, e, n] : tablas)
        if (const QStringList leidos = CodigosLeidos(e, n); leidos != *enTabla)
          faltas << QStringLiteral("%1: en la tabla %2, en el archivo %3")
                        .arg(QLatin1String(tipo), enTabla->join(QLatin1Char(' ')),
                             leidos.join(QLatin1Char(' ')));
      if (faltas.isEmpty()) continue;
      QFAIL(qPrintable(QStringLiteral("after the steps\n%1\nthe saved file has:\n%2")
                           .arg(pasos.mid(0, hechos).join('\n'), faltas.join('\n'))));
    }
  }
};

ESCENARIO_MAIN(TecleoAlAzarTest)
#include "TecleoAlAzarTest.moc"
