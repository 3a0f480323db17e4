// Random typing over the data window's grids, as a careless user types: random cells of the
// subject names, teachers, groups, rooms, subject lines and a teacher's lines; random texts
// (nothing, an unknown code, a text longer than the field, a pasted line end, accents,
// another record's code); random ways out (Tab, Enter, a click into another cell, Escape,
// "Salvar datos"); and, one step in four, the same texts put in by Buscar/Reemplazar's
// "Reemplazar todo". Every message box is answered as it comes. Each save's file is kept and,
// once the program has gone, read back with the program's reader: every subject line still
// names a known subject, group, teacher and room, every code is unique and non-empty, and
// no field holds a line end. A line may name no group, teacher or room, as the program's
// check of the lines allows; a line that names an entry no list has (its subject left
// blank among them) passes only where that check, run as each save is made, lists the
// line's fault in the errors list. The seeds are a fixed list, so a failure repeats; the
// steps of a failing seed are listed up to the save that broke the file.
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cstring>
#include <filesystem>
#include <random>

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

// What is wrong with the school just read, one fault a line; `enErrores` the line faults
// the errors list named when it was saved.
QStringList Faltas(const QSet<QString>& enErrores = {}) {
  QStringList r;
  auto codigos = [&r](const char* tipo, auto abrev, int n) {
    QSet<QString> vistos;
    for (int i = 0; i < n; ++i) {
      const QString a = abrev(i);
      if (a.isNull()) continue;
      if (a.trimmed().isEmpty())
        r << QStringLiteral("%1 %2: codigo vacio").arg(QLatin1String(tipo)).arg(i);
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
      NumNomAsigs);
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
      salvados.push_back({copia, hechos, LineasEnErrores()});
    };
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int paso = 0; paso < kPasos; ++paso) {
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
    for (const auto& [copia, hechos, enErrores] : salvados) {
      Modelo m(copia);
      QVERIFY2(m.Leido(), qPrintable(QString::fromStdString(copia.filename().string())));
      const QStringList faltas = Faltas(enErrores);
      if (faltas.isEmpty()) continue;
      QFAIL(qPrintable(QStringLiteral("after the steps\n%1\nthe saved file has:\n%2")
                           .arg(pasos.mid(0, hechos).join('\n'), faltas.join('\n'))));
    }
  }
};

ESCENARIO_MAIN(TecleoAlAzarTest)
#include "TecleoAlAzarTest.moc"
