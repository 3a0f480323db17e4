// Every way out of a lookup takes what Enter takes: Tab, Enter, a click elsewhere and a
// save, with the entry typed exactly, in lower case, or as a prefix whose entry the list
// marks, store the entry in its own spelling; an unknown name is refused with its message
// and the box keeps the last value it took. Every lookup cell of the lines grid and a
// group's tutor (saved and read back), the lookups of the "Pr/Gr/As" panel, the
// Departamento of "Añadir profesores", the quick-filter bar's boxes and the preference
// summary's. Each box runs its whole table in one program session.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QRegularExpression>
#include <map>

#include "Escenario.h"
#include "dataentry/TablaPGA.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormInfoSesion.h"

using namespace escenario;

namespace {

enum Salida { Tab, Intro, Clic, Guarda };
enum Texto { Exacto, Minusculas, Prefijo, Desconocido };
const char* const kSalidas[] = {"Tab", "Intro", "clic en otro sitio", "guardar"};
const char* const kTextos[] = {"exacto", "en minusculas", "prefijo marcado", "desconocido"};

struct Caso {
  Salida salida;
  Texto texto;
  QString Nombre() const {
    return QString::fromLatin1(kSalidas[salida]) + QLatin1String(", ") +
           QString::fromLatin1(kTextos[texto]);
  }
};

// Every way out with every kind of text; a save with an unknown name is left out (the save
// itself goes on after the refusal, which other scenarios cover).
std::vector<Caso> Casos() {
  std::vector<Caso> r;
  for (Salida s : {Tab, Intro, Clic, Guarda})
    for (Texto t : {Exacto, Minusculas, Prefijo, Desconocido})
      if (!(s == Guarda && t == Desconocido)) r.push_back({s, t});
  return r;
}

void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  if (!QApplication::activeWindow() && !QApplication::activeModalWidget() &&
      !QApplication::activePopupWidget())
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<TMainForm*>(w)) Activa(w);
  PulsaTecla(tecla, mod);
}

QString Abrev(const char* campo) {
  return plat::toQString(plat::fieldView(campo, 5)).trimmed();
}

// The abbreviation of a line's or group's field as the open (or just read) school holds it.
QString CampoDe(const TLineaAsig& l, const QString& campo) {
  if (campo == QLatin1String("ASIG")) return Abrev(l.ASIG);
  if (campo == QLatin1String("GRUP")) return Abrev(l.GRUP);
  if (campo == QLatin1String("PROF")) return Abrev(l.PROF);
  if (campo == QLatin1String("ACTIV")) return Abrev(l.ACTIV);
  if (campo.startsWith(QLatin1String("AULA"))) return Abrev(l.AULA[campo.back().digitValue()]);
  return {};
}

// How many lines of the open (or just read) school name the entry in the field.
int LineasDe(const QString& campo, const QString& abrev) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno && CampoDe(*l, campo) == abrev)
      ++n;
  return n;
}

// The entries the lookup of the field lists, by abbreviation: the subject names (for an
// activity those marked as one), the groups, the teachers (a group's tutor too), the rooms.
// Those the keys can type (letters and digits) and no pattern.
QStringList EntradasDe(const QString& campo) {
  QStringList r;
  auto entidades = [&r](const TEntidad* e, int32_t n) {
    for (int32_t i = 0; e && i < n; ++i)
      if (e[i].id == i) r << Abrev(e[i].ABREV);
  };
  if (campo == QLatin1String("ASIG") || campo == QLatin1String("ACTIV")) {
    for (int32_t i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i && (campo == QLatin1String("ASIG") || NomAsigs[i].ACTIV == 1))
        r << Abrev(NomAsigs[i].ABREV);
  } else if (campo == QLatin1String("GRUP")) {
    entidades(Grupos, NumGrupos);
  } else if (campo == QLatin1String("PROF") || campo == QLatin1String("TUTOR")) {
    entidades(Profesores, NumProfesores);
  } else {
    entidades(Aulas, NumAulas);
  }
  static const QRegularExpression tecleable(QStringLiteral("^[A-Za-z0-9]+$"));
  r.removeIf([](const QString& a) { return !tecleable.match(a).hasMatch(); });
  return r;
}

// An entry whose abbreviation has letters, and a prefix of it in lower case (preferably one
// that begins other abbreviations too: the list marks one of them). With lineas, an entry
// some subject line names in the field.
bool Elegido(const QString& campo, bool lineas, QString& prof, QString& prefijo) {
  const QStringList abrevs = EntradasDe(campo);
  for (int pasada = 0; pasada < 2; ++pasada)
    for (const QString& a : abrevs) {
      if (a.toLower() == a || a.size() < 2 || (lineas && LineasDe(campo, a) == 0)) continue;
      const QString p = a.left(a.size() - 1).toLower();
      int empiezan = 0;
      for (const QString& o : abrevs) empiezan += o.toLower().startsWith(p);
      if (empiezan > 1 || pasada == 1) {
        prof = a;
        prefijo = p;
        return true;
      }
    }
  return false;
}

// The refusal of a name the field's list does not hold.
QString DesconocidoEn(const QString& campo) {
  const QString c = campo == QLatin1String("TUTOR") ? QStringLiteral("PROF") : campo;
  return plat::toQString(DesconocidoEnLista(plat::fromQString(c), "zq9"));
}

// The entry the open list marks (what Enter would take).
QString Marcada(QLineEdit* caja) {
  if (!caja || !caja->completer()) return {};
  const QModelIndex i = caja->completer()->popup()->currentIndex();
  return i.isValid() ? i.sibling(i.row(), caja->completer()->completionColumn())
                           .data()
                           .toString()
                           .trimmed()
                     : QString();
}

QString Tecleado(Texto t, const QString& prof, const QString& prefijo) {
  switch (t) {
    case Exacto:
      return prof;
    case Minusculas:
      return prof.toLower();
    case Prefijo:
      return prefijo;
    case Desconocido:
      return QStringLiteral("zq9");
  }
  return {};
}

// The message the next box shows, once it has shown and gone.
bool EsperaAviso(const QString& dicho) {
  return Espera([&dicho] { return !dicho.isEmpty(); }, 5000) &&
         Espera([] { return !QApplication::activeModalWidget(); }, 5000);
}

void ClicComoUsuario(QWidget* w, QPoint punto) {
  QWidget* ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(ventana, punto));
  QApplication::processEvents();
}

bool ListaAbierta(QLineEdit* caja) {
  return caja && caja->completer() && caja->completer()->popup()->isVisible();
}

// The box clicked into and the case's text typed over its own, as the user types it; the
// entry the open list then marks goes to *marcada. What went wrong, empty when nothing did.
QString TecleaEnCaja(QComboBox* b, Texto t, const QString& prof, const QString& prefijo,
                     QString* marcada) {
  Activa(b);
  QTest::mouseClick(b->lineEdit(), Qt::LeftButton);
  if (!b->lineEdit()->hasFocus()) return QStringLiteral("la caja no toma el foco");
  b->lineEdit()->selectAll();
  EscribeTeclas(Tecleado(t, prof, prefijo));
  if (t != Desconocido && !ListaAbierta(b->lineEdit())) return QStringLiteral("sin lista");
  *marcada = Marcada(b->lineEdit());
  if (t == Prefijo && !marcada->toLower().startsWith(prefijo))
    return QStringLiteral("marcada ") + *marcada;
  return {};
}

// The user leaves the box the way the case says; otro is what a click lands on.
void Sale(Programa& p, Salida s, QWidget* otro, QPoint punto) {
  switch (s) {
    case Tab:
      Pulsa(Qt::Key_Tab);
      break;
    case Intro:
      Pulsa(Qt::Key_Return);
      break;
    case Clic:
      ClicComoUsuario(otro, punto);
      break;
    case Guarda: {
      RespondeSiempre respuestas;
      p.Orden("MSalvarDatos");
      break;
    }
  }
  QApplication::processEvents();
}

}  // namespace

class SalidaDeListasTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { AvisosSonFallos(); }

  // Every lookup cell of the lines grid of "Asignaturas" and a group's tutor in the groups'
  // grid: each case on a row of its own, saved and read back.
  void celdas_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("Asignaturas, Asig.") << "ASIG";
    QTest::newRow("Asignaturas, Grupo") << "GRUP";
    QTest::newRow("Asignaturas, Prof.") << "PROF";
    QTest::newRow("Asignaturas, Aula1") << "AULA0";
    QTest::newRow("Asignaturas, Aula2") << "AULA1";
    QTest::newRow("Asignaturas, Aula3") << "AULA2";
    QTest::newRow("Asignaturas, Aula4") << "AULA3";
    QTest::newRow("Asignaturas, Aula5") << "AULA4";
    QTest::newRow("Asignaturas, Activ.") << "ACTIV";
    QTest::newRow("Grupos, Tutor") << "TUTOR";
  }
  void celdas() {
    QFETCH(QString, campo);
    const bool tutor = campo == QLatin1String("TUTOR");
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString prof, prefijo;
    std::map<int, QString> esperado;  // row id -> its field after the case
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      if (campo == QLatin1String("ACTIV") && !Elegido(campo, false, prof, prefijo)) {
        // The activity list shows the names marked as activities: the first names are made
        // ones, as the user marks them.
        ClicPestana(d->PageControl, d->TabNomAsg);
        for (int f = 0; f < 4; ++f) EscribeCelda(d->DBGridNomAsg, f, "ACTIV", QStringLiteral("1"));
      }
      QVERIFY(Elegido(campo, false, prof, prefijo));
      ClicPestana(d->PageControl, tutor ? d->TabGrupos : d->TabAsig);
      RejillaDatos* g = tutor ? d->DBGridGrup : d->DBGridAsig;
      // A group's tutor is typed, with no list: no entry to mark for a prefix.
      std::vector<Caso> casos = Casos();
      if (tutor) std::erase_if(casos, [](const Caso& c) { return c.texto == Prefijo; });
      // A room goes after the one before it: the rows whose room before is there.
      const QString previa =
          campo.startsWith(QLatin1String("AULA")) && campo != QLatin1String("AULA0")
              ? QStringLiteral("AULA") + QString::number(campo.back().digitValue() - 1)
              : QString();
      // Rows whose field is not the chosen entry, one per case while there are enough.
      std::vector<int> ids;
      for (int f = 0; f < g->model()->rowCount() && ids.size() < casos.size(); ++f)
        if (Celda(g, f, campo).trimmed() != prof && IdDeFila(g, f) >= 0 &&
            (previa.isEmpty() || !Celda(g, f, previa).trimmed().isEmpty()))
          ids.push_back(IdDeFila(g, f));
      if (ids.empty()) {
        // No line of the school has so many rooms: the first line gets them, through the keys.
        for (int k = 0; k < campo.back().digitValue(); ++k)
          EscribeCelda(g, 0, QStringLiteral("AULA") + QString::number(k), EntradasDe(campo)[k]);
        ids.push_back(IdDeFila(g, 0));
      }
      auto fila = [g](int id) {
        for (int f = 0; f < g->model()->rowCount(); ++f)
          if (IdDeFila(g, f) == id) return f;
        return -1;
      };
      for (std::size_t k = 0; k < casos.size(); ++k) {
        const Caso& c = casos[k];
        const QString nombre = c.Nombre();
        const int id = ids[k % ids.size()];
        const int f = fila(id);
        QVERIFY2(f >= 0, qPrintable(nombre));
        const QString antes = Celda(g, f, campo).trimmed();
        ClicCelda(g, f, campo.toLatin1().constData());
        Pulsa(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor && editor->parentWidget() == g->viewport(), qPrintable(nombre));
        editor->selectAll();
        EscribeTeclas(Tecleado(c.texto, prof, prefijo));
        QVERIFY2(c.texto == Desconocido || tutor || ListaAbierta(editor), qPrintable(nombre));
        const QString marcada = Marcada(editor);
        QVERIFY2(c.texto != Prefijo || marcada.toLower().startsWith(prefijo),
                 qPrintable(nombre + QLatin1String(": ") + marcada));
        QString dicho;
        if (c.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
        // A click on the number of a row beside it, in sight.
        const int otra = f + 1 < g->model()->rowCount() &&
                                 g->viewport()->rect().contains(g->visualRect(
                                     g->model()->index(f + 1, Columna(g, QStringLiteral("N")))))
                             ? f + 1
                             : f - 1;
        const QModelIndex i = g->model()->index(otra, Columna(g, QStringLiteral("N")));
        Sale(p, c.salida, g->viewport(), g->visualRect(i).center());
        if (c.texto == Desconocido) {
          QVERIFY2(EsperaAviso(dicho), qPrintable(nombre));
          QCOMPARE(dicho, DesconocidoEn(campo));
          Pulsa(Qt::Key_Escape);
          QVERIFY2(Espera([g] { return QApplication::focusWidget() == g; }, 5000),
                   qPrintable(nombre));
        }
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(nombre));
        const QString ahora = Celda(g, fila(id), campo).trimmed();
        const QString queda = c.texto == Desconocido ? antes : c.texto == Prefijo ? marcada : prof;
        QVERIFY2(ahora == queda, qPrintable(nombre + QLatin1String(": ") + ahora));
        esperado[id] = queda;
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const auto& [id, queda] : esperado) {
      if (tutor) {
        QVERIFY(id < NumGrupos && Grupos[id].id == id);
        QCOMPARE(Abrev(Grupos[id].G.TUTOR), queda);
      } else {
        const TLineaAsig* l = LineaAsig(id);
        QVERIFY(l);
        QCOMPARE(CampoDe(*l, campo), queda);
      }
    }
  }

  // "Pr/Gr/As": a room typed in lower case into the line's Aula box and ended with Tab is
  // the room as it is spelt, in the box, the line and the saved school.
  void cruceAula() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = Ninguno;
    QString aula;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      linea = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(linea != Ninguno);
      const QString antes = Abrev(LineaAsig(linea)->AULA[0]);
      for (int i = 0; i < NumAulas && aula.isEmpty(); ++i)
        if (const QString a = Abrev(Aulas[i].ABREV);
            Aulas[i].id == i && a != antes && a.toLower() != a && !a.contains(QLatin1Char('*')))
          aula = a;
      QVERIFY(!aula.isEmpty());
      QComboBox* caja = t->wwDBLookupComboDlgAulas2;
      Activa(caja);
      QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
      caja->lineEdit()->selectAll();
      EscribeTeclas(aula.toLower());
      Pulsa(Qt::Key_Tab);
      QVERIFY(!QApplication::activePopupWidget());
      QCOMPARE(caja->currentText().trimmed(), aula);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Abrev(LineaAsig(linea)->AULA[0]), aula);
  }

  // The lookups of the "Pr/Gr/As" panel that write into the chosen cell's line (its
  // subject, room and activity, and with the subjects along an axis its teacher or group):
  // every way out with every kind of text on one line; the value the last case leaves is the
  // one saved.
  void cruce_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("eje");  // the axis button clicked first: the box is the cells'
    QTest::newRow("Pr/Gr/As, Asig.") << "wwDBLookupComboDlgAsig2" << "ASIG" << QString();
    QTest::newRow("Pr/Gr/As, Aula") << "wwDBLookupComboDlgAulas2" << "AULA0" << QString();
    QTest::newRow("Pr/Gr/As, Activ.") << "wwDBLookupComboDlgNomActiv2" << "ACTIV" << QString();
    QTest::newRow("Pr/Gr/As, Prof.") << "wwDBLookupComboDlgProf2" << "PROF" << "BAsigFilas";
    QTest::newRow("Pr/Gr/As, Grupo") << "wwDBLookupComboDlgGrup2" << "GRUP" << "BAsigColum";
  }
  void cruce() {
    QFETCH(QString, caja);
    QFETCH(QString, campo);
    QFETCH(QString, eje);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = Ninguno;
    QString tomado;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      QString prof, prefijo;
      if (campo == QLatin1String("ACTIV") && !Elegido(campo, false, prof, prefijo)) {
        // The first names marked as activities, as the user marks them.
        ClicPestana(d->PageControl, d->TabNomAsg);
        for (int f = 0; f < 4; ++f) EscribeCelda(d->DBGridNomAsg, f, "ACTIV", QStringLiteral("1"));
        ClicPestana(d->PageControl, d->TabPGA);
      }
      QVERIFY(Elegido(campo, false, prof, prefijo));
      TPestanaPGA* t = d->PestanaPGA;
      if (!eje.isEmpty()) {
        // The box's entity becomes the cells' (subjects along the other axis).
        auto* boton = t->findChild<QToolButton*>(eje);
        QVERIFY(boton);
        Activa(boton);
        QTest::mouseClick(boton, Qt::LeftButton);
        QApplication::processEvents();
      }
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      linea = t->Tabla.AsigDeCelda(r, c);
      QVERIFY(linea != Ninguno);
      auto* b = t->findChild<CajaBusqueda*>(caja);
      QVERIFY(b && b->isEnabled());
      tomado = b->currentText().trimmed();
      for (const Caso& k : Casos()) {
        const QString nombre = k.Nombre();
        QString marcada;
        const QString mal = TecleaEnCaja(b, k.texto, prof, prefijo, &marcada);
        QVERIFY2(mal.isEmpty(), qPrintable(nombre + QLatin1String(": ") + mal));
        QString dicho;
        if (k.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
        // A click on another lookup of the panel, beside or above the box: the open list
        // covers what lies under it.
        QLineEdit* otro = (b == t->wwDBLookupComboDlgAulas2 ? t->wwDBLookupComboDlgAsig2
                                                             : t->wwDBLookupComboDlgAulas2)
                              ->lineEdit();
        Sale(p, k.salida, otro, otro->rect().center());
        if (k.texto == Desconocido) {
          QVERIFY2(EsperaAviso(dicho), qPrintable(nombre));
          QCOMPARE(dicho, DesconocidoEn(campo));
        } else {
          tomado = k.texto == Prefijo ? marcada : prof;
        }
        QVERIFY2(!QApplication::activePopupWidget(), qPrintable(nombre));
        QVERIFY2(b->currentText().trimmed() == tomado,
                 qPrintable(nombre + QLatin1String(": ") + b->currentText()));
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QVERIFY(LineaAsig(linea));
    QCOMPARE(CampoDe(*LineaAsig(linea), campo), tomado);
  }

  // The Departamento of "Añadir profesores" (a dialog: no save while it is open): the
  // department typed exactly, in lower case and as a prefix, each left the way the row says;
  // the block added with the last one and saved, its teachers read back in it. A name that
  // is no department's is a new department, kept as typed.
  void departamento_data() {
    QTest::addColumn<int>("salida");
    QTest::newRow("Tab") << int(Tab);
    QTest::newRow("Intro") << int(Intro);
    QTest::newRow("clic en otro sitio") << int(Clic);
  }
  void departamento() {
    QFETCH(int, salida);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString tomado, fallo = QStringLiteral("el dialogo no se abre");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      AlAbrirse<TFormAnadirProfes>([&](TFormAnadirProfes* f) {
        Activa(f);
        auto boton = [](QAbstractButton* b) {
          Activa(b);
          QTest::mouseClick(b, Qt::LeftButton);
          QApplication::processEvents();
        };
        QComboBox* c = f->wwDBLookupDepartProf;
        QLineEdit* numero = f->EdNumProf->findChild<QLineEdit*>();
        EscribeEn(numero, QStringLiteral("2"));
        // A department with letters, and a prefix of it some other may share.
        QString dep, prefijo;
        for (const QString& a : EntradasLista(c->lineEdit()))
          if (a.trimmed().size() >= 2 && a.trimmed().toLower() != a.trimmed() &&
              a.trimmed().contains(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")))) {
            dep = a.trimmed();
            prefijo = dep.left(dep.size() - 1).toLower();
            break;
          }
        if (dep.isEmpty()) {
          fallo = QStringLiteral("sin departamento que teclear");
          return f->reject();
        }
        fallo.clear();
        for (Texto t : {Exacto, Minusculas, Prefijo}) {
          const QString nombre = QString::fromLatin1(kTextos[t]);
          QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
          c->lineEdit()->selectAll();
          EscribeTeclas(Tecleado(t, dep, prefijo));
          if (!ListaAbierta(c->lineEdit())) {
            fallo = nombre + QStringLiteral(": la lista no se abre");
            return f->reject();
          }
          const QString marcada = Marcada(c->lineEdit());
          Sale(p, static_cast<Salida>(salida), numero, numero->rect().center());
          tomado = t == Prefijo ? marcada : dep;
          if (QApplication::activePopupWidget() || c->currentText().trimmed() != tomado) {
            fallo = nombre + QStringLiteral(": '") + c->currentText() + QLatin1Char('\'');
            return f->reject();
          }
        }
        EscribeEn(f->EdAbrevEmpieza, QStringLiteral("NP"));
        boton(f->BAnadirBloque);
        boton(f->BOK);
      });
      QTest::mouseClick(d->BAnadirProfes, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int enEl = 0;
    for (int i = 0; i < NumProfesores; ++i)
      enEl += Profesores[i].id == i && Abrev(Profesores[i].ABREV).startsWith(QLatin1String("NP")) &&
              plat::toQString(plat::fieldString(Profesores[i].TEXTO)).trimmed() == tomado;
    QCOMPARE(enEl, 2);
  }

  // The lookups of the session windows: "Buscar sesion" (a dialog) and the panel's
  // "Reasignar a:" boxes, the entry typed exactly, in lower case and as a prefix, left by Tab,
  // Enter, a click on a box beside it or (the panel) a save. A name no entry has stays as
  // typed there, for the command to refuse.
  void sesion_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("campo");
    QTest::newRow("Buscar sesion, Asig") << "wwDBLookupComboDlgNomAsg" << "ASIG";
    QTest::newRow("Buscar sesion, Prof") << "wwDBLookupComboDlgProfes" << "PROF";
    QTest::newRow("Buscar sesion, Grupo") << "wwDBLookupComboDlgGrupos" << "GRUP";
    QTest::newRow("Buscar sesion, Aula") << "wwDBLookupComboDlgAulas" << "AULA0";
    QTest::newRow("Reasignar a, Prof") << "wwDBLookupComboDlgLibProf" << "PROF";
    QTest::newRow("Reasignar a, Grupo") << "wwDBLookupComboDlgLibGrupo" << "GRUP";
    QTest::newRow("Reasignar a, Aula") << "wwDBLookupComboDlgLibAula" << "AULA0";
  }
  void sesion() {
    QFETCH(QString, caja);
    QFETCH(QString, campo);
    const bool buscar = !caja.contains(QLatin1String("Lib"));
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    QVERIFY(AbreConHorario(p, archivo));
    QString prof, prefijo;
    QVERIFY(Elegido(campo, false, prof, prefijo));
    PulsaCelda(Horario(p.Principal()), 2, 2);
    QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
    QStringList fallos;
    int hechos = 0;
    auto prueba = [&](QComboBox* c, QWidget* otro) {
      for (Salida salida : {Tab, Intro, Clic, Guarda}) {
        if (buscar && salida == Guarda) continue;  // no save while the dialog is open
        for (Texto t : {Exacto, Minusculas, Prefijo}) {
          ++hechos;
          const QString nombre = Caso{salida, t}.Nombre();
          QString marcada;
          if (const QString mal = TecleaEnCaja(c, t, prof, prefijo, &marcada); !mal.isEmpty()) {
            fallos << nombre + QLatin1String(": ") + mal;
            continue;
          }
          Sale(p, salida, otro, otro->rect().center());
          const QString queda = t == Prefijo ? marcada : prof;
          if (QApplication::activePopupWidget())
            fallos << nombre + QLatin1String(": la lista sigue abierta");
          else if (c->currentText().trimmed() != queda)
            fallos << nombre + QLatin1String(": '") + c->currentText() +
                          QLatin1String("' en vez de ") + queda;
        }
      }
    };
    if (buscar) {
      AlAbrirse<TFormBuscarSesion>([&](TFormBuscarSesion* b) {
        Activa(b);
        auto* c = b->findChild<QComboBox*>(caja);
        // A box above it (the first has the dialog's heading above it).
        QWidget* titulo = b->findChild<QLabel*>(QStringLiteral("LBuscarSesion"));
        QWidget* otro =
            c == b->wwDBLookupComboDlgNomAsg ? titulo : b->wwDBLookupComboDlgNomAsg->lineEdit();
        prueba(c, otro);
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("BCancelar")), Qt::LeftButton);
      });
      QTest::mouseClick(FormInfoSesion->BBuscaSesion, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
    } else {
      auto* c = FormInfoSesion->findChild<QComboBox*>(caja);
      QVERIFY(c && c->isVisible() && c->isEnabled());
      QComboBox* otro = c == FormInfoSesion->wwDBLookupComboDlgLibProf
                            ? FormInfoSesion->wwDBLookupComboDlgLibAula
                            : FormInfoSesion->wwDBLookupComboDlgLibProf;
      prueba(c, otro->lineEdit());
    }
    QCOMPARE(hechos, buscar ? 9 : 12);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
    RespondeSiempre respuestas;
    QVERIFY(p.Cierra());
  }

  // The quick-filter bar's boxes and the preference summary's: the box takes the entry as
  // it is spelt; an unknown name gives back the last one taken.
  void filtros_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("campo");
    QTest::newRow("Filtro, Asig") << "CBAsigFiltro" << "ASIG";
    QTest::newRow("Filtro, Grupo") << "CBGrupFiltro" << "GRUP";
    QTest::newRow("Filtro, Prof") << "CBProfFiltro" << "PROF";
    QTest::newRow("Filtro, Aula") << "CBAulaFiltro" << "AULA0";
    QTest::newRow("Resumen de pref., Asignatura") << "wwDBLookupComboDlgNomAsg1" << "ASIG";
    QTest::newRow("Resumen de pref., Grupo") << "wwDBLookupComboDlgGrupos1" << "GRUP";
    QTest::newRow("Resumen de pref., Profesor") << "wwDBLookupComboDlgProfes1" << "PROF";
    QTest::newRow("Resumen de pref., Aula") << "wwDBLookupComboDlgAulas1" << "AULA0";
  }
  void filtros() {
    QFETCH(QString, caja);
    QFETCH(QString, campo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    QString prof, prefijo;
    QVERIFY(Elegido(campo, true, prof, prefijo));
    const bool resumen = caja.startsWith(QLatin1String("ww"));
    ClicPestana(d->PageControl, resumen ? d->TabResPref : d->TabAsig);
    auto* c = d->findChild<CajaBusqueda*>(caja);
    QVERIFY(c && c->isVisible() && c->isEnabled());
    QString tomado = c->currentText();
    for (const Caso& k : Casos()) {
      const QString nombre = k.Nombre();
      QString marcada;
      const QString mal = TecleaEnCaja(c, k.texto, prof, prefijo, &marcada);
      QVERIFY2(mal.isEmpty(), qPrintable(nombre + QLatin1String(": ") + mal));
      // Unknown, the list has nothing to show.
      QString dicho;
      if (k.texto == Desconocido) Responde(QMessageBox::Ok, &dicho);
      // Another box of the summary, or a cell of the lines grid.
      const QString vecina = caja == QLatin1String("wwDBLookupComboDlgGrupos1")
                                 ? QStringLiteral("wwDBLookupComboDlgProfes1")
                                 : QStringLiteral("wwDBLookupComboDlgGrupos1");
      QWidget* otro = resumen ? static_cast<QWidget*>(d->findChild<QComboBox*>(vecina)->lineEdit())
                              : d->DBGridAsig->viewport();
      QPoint punto = otro->rect().center();
      if (!resumen) {
        RejillaDatos* g = d->DBGridAsig;
        punto = g->visualRect(g->model()->index(0, Columna(g, QStringLiteral("N")))).center();
      }
      Sale(p, k.salida, otro, punto);
      if (k.texto == Desconocido) {
        QVERIFY2(EsperaAviso(dicho), qPrintable(nombre));
        QCOMPARE(dicho, DesconocidoEn(campo));
      } else {
        tomado = k.texto == Prefijo ? marcada : prof;
      }
      QVERIFY2(!QApplication::activePopupWidget(), qPrintable(nombre));
      QVERIFY2(c->currentText() == tomado, qPrintable(nombre + QLatin1String(": ") + c->currentText()));
      if (!resumen && k.texto != Desconocido && !campo.startsWith(QLatin1String("AULA"))) {
        // The grid shows the entry's lines.
        RejillaDatos* g = d->DBGridAsig;
        for (int f = 0; f < g->model()->rowCount(); ++f)
          QVERIFY2(Celda(g, f, campo).trimmed() == tomado, qPrintable(nombre));
      }
    }
    RespondeSiempre respuestas;
    QVERIFY(p.Cierra());
  }
};

ESCENARIO_MAIN(SalidaDeListasTest)
#include "SalidaDeListasTest.moc"
