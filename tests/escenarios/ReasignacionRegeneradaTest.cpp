// A reassignment given in the session editor to an unplaced session goes through the
// rebuild that a save makes after the line's sessions are edited only to a session of the
// same line and shape, on every one of its pieces: sessions "11" typed as "2", "21" typed
// as "12", the line deleted and another typed in its place, and the line left alone while
// another is edited. A twin line (the same subject, group and teacher in another room)
// never takes it, and a session split with "&Disgregar" stays split and reassigned while
// its line is left alone. Each case is saved and read back.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Condiciones.h"
#include "model/Consistencia.h"
#include "model/Medidas.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// Letters and digits only: what EscribeTeclas types.
bool Tecleable(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
  return true;
}

// An entity of the open school other than `menos`, with an abbreviation that keys type.
// Whether the group's week has room for two hours more: lines typed for it are no error of
// the data, and the rebuild goes on.
bool ConSitio(int32_t g) {
  return EsIndiceValido(g, MaxGrupos) &&
         HorasClaseGrupo(g) + 4 <= CuentaCeldasLibres(Grupos[g].CuadroHorario, Grupos[g].PREF);
}

int32_t Otra(const TEntidad* tabla, int32_t numero, int32_t menos) {
  for (int32_t i = 0; i < numero; ++i)
    if (tabla[i].id == i && i != menos && Tecleable(Abrev(tabla, i)) &&
        (tabla != Grupos || ConSitio(i)))
      return i;
  return -1;
}

// The first piece of the k-th session of a line (in table order), -1 when none.
int Sesion(int32_t linea, int k) {
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == linea && Sesiones[i].NumPieza == 0 && k-- == 0) return i;
  return -1;
}

// What each session of a line counts for, in table order: "pieces:teacher/group/room" of
// its reassignment (abbreviations, "-" none) when all its pieces agree, "pieces:distintas"
// when they do not.
QStringList Reasignaciones(int32_t linea) {
  QStringList r;
  for (int k = 0; Sesion(linea, k) >= 0; ++k) {
    const int cabeza = Sesion(linea, k);
    const TSesion& p = Sesiones[cabeza];
    bool iguales = true;
    int piezas = 0;
    RecorreAnillo(cabeza, [&](int j) {
      const TSesion& s = Sesiones[j];
      if (s.Linea != linea) return true;
      ++piezas;
      iguales = iguales && s.ProfesorReasignado == p.ProfesorReasignado &&
                s.GrupoReasignado == p.GrupoReasignado && s.AulaReasignada == p.AulaReasignada;
      return true;
    });
    auto texto = [](const TEntidad* t, int32_t v) {
      return EsReal(v) ? Abrev(t, v) : QStringLiteral("-");
    };
    r << QString::number(piezas) + QLatin1Char(':') +
             (iguales ? texto(Profesores, p.ProfesorReasignado) + QLatin1Char('/') +
                            texto(Grupos, p.GrupoReasignado) + QLatin1Char('/') +
                            texto(Aulas, p.AulaReasignada)
                      : QStringLiteral("distintas"));
  }
  return r;
}

// A plain line of the school: a named teacher and room, no connection, two one-hour
// sessions or more, of a group with room for two hours more; its row in the subject grid.
int FilaLinea(RejillaDatos* g) {
  for (int f = 0; f < g->model()->rowCount(); ++f) {
    const int id = IdDeFila(g, f);
    if (!EsIndiceValido(id, NumLineasAsig)) continue;
    const TLineaAsig& l = LineasAsig[id];
    if (l.NCON != static_cast<int16_t>(Ninguno) || l.NCONFLEX != static_cast<int16_t>(Ninguno))
      continue;
    if (!Celda(g, f, "NCON").trimmed().isEmpty() || !Celda(g, f, "NCONFLEX").trimmed().isEmpty())
      continue;
    const QString prof = Celda(g, f, "PROF").trimmed(), aula = Celda(g, f, "AULA0").trimmed();
    if (!ConSitio(l.Grupo)) continue;
    if (!Tecleable(prof) || !Tecleable(aula) || !Tecleable(Celda(g, f, "ASIG").trimmed()) ||
        !Tecleable(Celda(g, f, "GRUP").trimmed()))
      continue;
    return f;
  }
  return -1;
}

// Clicks into a box of the editor and types the text over what it holds.
void Teclea(QComboBox* caja, const QString& texto) {
  QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
  PulsaTecla(Qt::Key_A, Qt::ControlModifier);
  EscribeTeclas(texto);
}

// The row of a grid that shows the line, -1 when none.
int FilaDeLinea(QTableView* g, int32_t linea) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == linea) return f;
  return -1;
}

// The line of the open (or just read) school with these subject, group, teacher and first
// room, -1 when none.
int32_t LineaDe(const QString& asig, const QString& grup, const QString& prof,
                const QString& aula) {
  auto campo = [](const char(&c)[5]) { return plat::toQString(plat::fieldView(c)).trimmed(); };
  for (int32_t i = 0; i < std::min(NumLineasAsig, MaxLineasAsig); ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id != Ninguno && campo(l.ASIG) == asig && campo(l.GRUP) == grup &&
        campo(l.PROF) == prof && campo(l.AULA[0]) == aula)
      return i;
  }
  return -1;
}

// The data check passed (the subject names' tab entered), then "Salvar datos" with every
// question answered Yes.
void CompruebaYSalva(Programa& p, TMarcoDatos* d) {
  ClicPestana(d->PageControl, d->TabNomAsg);
  QCOMPARE(HayErrores, 0);
  RespondeSiempre respuestas;  // "Se han quitado algunas sesiones ..."
  p.Orden("MSalvarDatos");
}

}  // namespace

class ReasignacionRegeneradaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unaReasignacionSoloPasaASuMismaSesion_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<bool>("otraLinea");        // the line deleted and another typed in its place
    QTest::addColumn<QStringList>("esperado");  // "R" stands for the reassignment given
    QTest::newRow("11 a 2") << "11"
                            << "2" << false << QStringList{"2:-/-/-"};
    QTest::newRow("21 a 12") << "21"
                             << "12" << false << QStringList{"1:-/-/-", "2:R"};
    QTest::newRow("otra linea en su sitio") << "11"
                                            << "11" << true << QStringList{"1:-/-/-", "1:-/-/-"};
    QTest::newRow("sin cambios") << "21"
                                 << "21" << false << QStringList{"2:R", "1:-/-/-"};
  }

  void unaReasignacionSoloPasaASuMismaSesion() {
    QFETCH(QString, antes);
    QFETCH(QString, despues);
    QFETCH(bool, otraLinea);
    QFETCH(QStringList, esperado);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int32_t linea = -1;
    QString dada;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int f = FilaLinea(g);
      QVERIFY(f >= 0);
      linea = IdDeFila(g, f);
      const int horas = antes.at(0).digitValue() + antes.at(1).digitValue();
      EscribeCelda(g, f, "NHORAS", QString::number(horas));
      EscribeCelda(g, f, "SESI", antes);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);

      // The sessions made anew, none placed.
      QVERIFY(NuevaSolucion(p));
      const int pieza = Sesion(linea, 0);
      QVERIFY(pieza >= 0);
      QVERIFY(Sesiones[pieza].Posicion < 0);
      const TSesion& s = Sesiones[pieza];
      const int32_t prof = Otra(Profesores, NumProfesores, s.Profesor);
      const int32_t grupo = Otra(Grupos, NumGrupos, s.Grupo);
      const int32_t aula = Otra(Aulas, NumAulas, s.Aula);
      QVERIFY(prof >= 0 && grupo >= 0 && aula >= 0);
      dada = Abrev(Profesores, prof) + QLatin1Char('/') + Abrev(Grupos, grupo) + QLatin1Char('/') +
             Abrev(Aulas, aula);

      // The row of the line's first session (the two-hour one of "21") in "Sin colocar"
      // double-clicked; its teacher, group and room typed under "Reasignar a:"; "&Cerrar".
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->widget(6));
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v);
      auto* modelo = static_cast<plat::TableModel*>(v->model());
      int fila = -1;
      for (int r = 0; r < v->model()->rowCount() && fila < 0; ++r)
        if (modelo->cursor()->row(r).field("POSICION").asInt() == pieza) fila = r;
      QVERIFY(fila >= 0);
      int mostrada = -1;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        Activa(e);
        mostrada = e->PiezaMostrada();
        Teclea(e->wwDBLookupComboDlgProf, Abrev(Profesores, prof));
        Teclea(e->wwDBLookupComboDlgGrup, Abrev(Grupos, grupo));
        Teclea(e->wwDBLookupComboDlgAula, Abrev(Aulas, aula));
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      });
      const QRect r = v->visualRect(v->model()->index(fila, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(mostrada, pieza);
      QCOMPARE(Reasignaciones(linea).at(0), QString::number(s.NumPiezas) + ":" + dada);

      // The line's sessions typed anew, or the line deleted and another typed in its place,
      // or another line's pupils changed; saved.
      d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      g = d->DBGridAsig;
      const int f2 = Fila(g, QStringLiteral("N"), Celda(g, f, "N"));
      QVERIFY(f2 >= 0);
      if (otraLinea) {
        const QString asig = Celda(g, f2, "ASIG").trimmed();
        int otra = -1;
        for (int k = 0; k < g->model()->rowCount() && otra < 0; ++k)
          if (Tecleable(Celda(g, k, "ASIG").trimmed()) && Celda(g, k, "ASIG").trimmed() != asig)
            otra = k;
        QVERIFY(otra >= 0);
        const QString nuevaAsig = Celda(g, otra, "ASIG").trimmed();
        ClicCelda(g, f2, "ASIG");
        PulsaTecla(Qt::Key_S, Qt::ControlModifier);  // "&Suprimir línea"
        QVERIFY(Espera([&] { return IdDeFila(g, f2) != linea; }, 5000));
        PulsaTecla(Qt::Key_Insert);  // "&Insertar línea"
        const int nueva = g->currentIndex().row();
        EscribeCelda(g, nueva, "ASIG", nuevaAsig);
        EscribeCelda(g, nueva, "GRUP", Abrev(Grupos, grupo));
        EscribeCelda(g, nueva, "PROF", Abrev(Profesores, prof));
        EscribeCelda(g, nueva, "AULA0", Abrev(Aulas, aula));
        EscribeCelda(g, nueva, "NHORAS", QStringLiteral("2"));
        EscribeCelda(g, nueva, "SESI", despues);
        // The new line takes the freed place.
        QCOMPARE(IdDeFila(g, nueva), linea);
      } else if (despues != antes) {
        EscribeCelda(g, f2, "SESI", despues);
      } else {
        const int otra = f2 == 0 ? 1 : 0;
        const int alumnos = Celda(g, otra, "NALUM").trimmed().toInt();
        EscribeCelda(g, otra, "NALUM", QString::number(alumnos + 1));
      }
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      {
        RespondeSiempre respuestas;  // "Se han quitado algunas sesiones ..."
        p.Orden("MSalvarDatos");
      }
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QStringList esperadas;
    for (const QString& e : esperado)
      esperadas << QString(e).replace(QStringLiteral(":R"), QLatin1Char(':') + dada);
    QCOMPARE(Reasignaciones(linea), esperadas);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // Two lines of the same subject, group and teacher, one in its own room, its twin in
  // another room; nothing placed. A session of the twin is reassigned in the session
  // editor, then the first line's sessions typed anew into the twin's shape and saved: the
  // twin keeps its reassignment on its own session and the edited line takes none, in
  // whichever order the two lines' sessions stand.
  void unaLineaGemelaNoTomaLaReasignacion_data() {
    QTest::addColumn<QString>("primera");  // the first line's sessions
    QTest::addColumn<QString>("gemela");   // the twin's sessions
    QTest::addColumn<int>("reasignada");   // the twin's session (in table order) reassigned
    QTest::addColumn<QString>("despues");  // the first line's sessions typed anew
    QTest::addColumn<QStringList>("deLaPrimera");
    QTest::addColumn<QStringList>("deLaGemela");  // "R" stands for the reassignment given
    QTest::newRow("11 a 1 junto a una gemela 1")
        << "11"
        << "1" << 0 << "1" << QStringList{"1:-/-/-"} << QStringList{"1:R"};
    QTest::newRow("1 a 11 junto a una gemela 11")
        << "1"
        << "11" << 1 << "11" << QStringList{"1:-/-/-", "1:-/-/-"} << QStringList{"1:-/-/-", "1:R"};
  }

  void unaLineaGemelaNoTomaLaReasignacion() {
    QFETCH(QString, primera);
    QFETCH(QString, gemela);
    QFETCH(int, reasignada);
    QFETCH(QString, despues);
    QFETCH(QStringList, deLaPrimera);
    QFETCH(QStringList, deLaGemela);
    auto horas = [](const QString& sesi) {
      int h = 0;
      for (const QChar c : sesi) h += c.digitValue();
      return QString::number(h);
    };
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, grup, prof, aula, aulaGemela, dada;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int f = FilaLinea(g);
      QVERIFY(f >= 0);
      const int32_t linea = IdDeFila(g, f);
      asig = Celda(g, f, "ASIG").trimmed();
      grup = Celda(g, f, "GRUP").trimmed();
      prof = Celda(g, f, "PROF").trimmed();
      aula = Celda(g, f, "AULA0").trimmed();
      EscribeCelda(g, f, "NHORAS", horas(primera));
      EscribeCelda(g, f, "SESI", primera);
      const int32_t otraAula = Otra(Aulas, NumAulas, LineasAsig[linea].Aula);
      QVERIFY(otraAula >= 0);
      aulaGemela = Abrev(Aulas, otraAula);

      // The twin typed into a new line.
      ClicCelda(g, f, "ASIG");
      PulsaTecla(Qt::Key_Insert);  // "&Insertar línea"
      const int nueva = g->currentIndex().row();
      QVERIFY(nueva >= 0 && nueva != f);
      EscribeCelda(g, nueva, "ASIG", asig);
      EscribeCelda(g, nueva, "GRUP", grup);
      EscribeCelda(g, nueva, "PROF", prof);
      EscribeCelda(g, nueva, "AULA0", aulaGemela);
      EscribeCelda(g, nueva, "NHORAS", horas(gemela));
      EscribeCelda(g, nueva, "SESI", gemela);
      const int32_t idGemela = IdDeFila(g, nueva);
      QVERIFY(idGemela >= 0 && idGemela != linea);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      QVERIFY(NuevaSolucion(p));

      // A session of the twin reassigned in the session editor.
      const int pieza = Sesion(idGemela, reasignada);
      QVERIFY(pieza >= 0);
      QVERIFY(Sesiones[pieza].Posicion < 0);
      const int32_t rp = Otra(Profesores, NumProfesores, Sesiones[pieza].Profesor);
      const int32_t rg = Otra(Grupos, NumGrupos, Sesiones[pieza].Grupo);
      const int32_t ra = Otra(Aulas, NumAulas, otraAula);
      QVERIFY(rp >= 0 && rg >= 0 && ra >= 0);
      dada = Abrev(Profesores, rp) + QLatin1Char('/') + Abrev(Grupos, rg) + QLatin1Char('/') +
             Abrev(Aulas, ra);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QVERIFY(EditaSinColocar(w, pieza, [&](TFormEditarSesion1* e) {
        Teclea(e->wwDBLookupComboDlgProf, Abrev(Profesores, rp));
        Teclea(e->wwDBLookupComboDlgGrup, Abrev(Grupos, rg));
        Teclea(e->wwDBLookupComboDlgAula, Abrev(Aulas, ra));
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      }));
      QCOMPARE(Reasignaciones(idGemela).at(reasignada), "1:" + dada);

      // The first line's sessions typed anew, and saved.
      d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      g = d->DBGridAsig;
      const int f2 = FilaDeLinea(g, linea);
      QVERIFY(f2 >= 0);
      EscribeCelda(g, f2, "NHORAS", horas(despues));
      EscribeCelda(g, f2, "SESI", despues);
      CompruebaYSalva(p, d);
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const int32_t linea = LineaDe(asig, grup, prof, aula);
    const int32_t idGemela = LineaDe(asig, grup, prof, aulaGemela);
    QVERIFY(linea >= 0 && idGemela >= 0);
    QStringList esperadas;
    for (const QString& e : deLaGemela)
      esperadas << QString(e).replace(QStringLiteral(":R"), QLatin1Char(':') + dada);
    QCOMPARE(Reasignaciones(idGemela), esperadas);
    QCOMPARE(Reasignaciones(linea), deLaPrimera);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // A line's one two-hour session, nothing placed, split with "&Disgregar" in the session
  // editor and each piece reassigned there; another line's pupils changed and saved: the
  // line's two pieces are still split and reassigned.
  void unaSesionPartidaSigueAsiAlSalvar() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, grup, prof, aula, dada;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int f = FilaLinea(g);
      QVERIFY(f >= 0);
      const int32_t linea = IdDeFila(g, f);
      asig = Celda(g, f, "ASIG").trimmed();
      grup = Celda(g, f, "GRUP").trimmed();
      prof = Celda(g, f, "PROF").trimmed();
      aula = Celda(g, f, "AULA0").trimmed();
      EscribeCelda(g, f, "NHORAS", QStringLiteral("2"));
      EscribeCelda(g, f, "SESI", QStringLiteral("2"));
      ClicPestana(d->PageControl, d->TabNomAsg);
      QCOMPARE(HayErrores, 0);
      QVERIFY(NuevaSolucion(p));

      const int pieza = Sesion(linea, 0);
      QVERIFY(pieza >= 0);
      QCOMPARE(int(Sesiones[pieza].NumPiezas), 2);
      const int otra = Sesiones[pieza].Siguiente;
      const TSesion& s = Sesiones[pieza];
      const int32_t rp = Otra(Profesores, NumProfesores, s.Profesor);
      const int32_t rg = Otra(Grupos, NumGrupos, s.Grupo);
      const int32_t ra = Otra(Aulas, NumAulas, s.Aula);
      QVERIFY(rp >= 0 && rg >= 0 && ra >= 0);
      dada = Abrev(Profesores, rp) + QLatin1Char('/') + Abrev(Grupos, rg) + QLatin1Char('/') +
             Abrev(Aulas, ra);
      auto reasigna = [&](TFormEditarSesion1* e) {
        Teclea(e->wwDBLookupComboDlgProf, Abrev(Profesores, rp));
        Teclea(e->wwDBLookupComboDlgGrup, Abrev(Grupos, rg));
        Teclea(e->wwDBLookupComboDlgAula, Abrev(Aulas, ra));
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      };
      // "&Disgregar" on the session, the first piece reassigned; then the second piece's
      // own row.
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QString duracion;
      bool disgregable = true;
      QVERIFY(EditaSinColocar(w, pieza, [&](TFormEditarSesion1* e) {
        QTest::mouseClick(e->BDisgregar, Qt::LeftButton);
        duracion = e->labses->text();
        disgregable = e->BDisgregar->isEnabled();
        reasigna(e);
      }));
      // The editor said at once that the session is split, of one hour.
      QVERIFY2(duracion.startsWith(QString::fromUtf8("Sesión actual disgregada")) &&
                   duracion.endsWith(QLatin1String(" 1")),
               qPrintable(duracion));
      QVERIFY(!disgregable);
      QCOMPARE(int(Sesiones[pieza].Siguiente), pieza);
      QVERIFY(EditaSinColocar(w, otra, reasigna));
      QCOMPARE(Reasignaciones(linea), (QStringList{"1:" + dada, "1:" + dada}));

      // Another line's pupils changed, and saved.
      d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      g = d->DBGridAsig;
      const int f2 = FilaDeLinea(g, linea);
      QVERIFY(f2 >= 0);
      const int otraFila = f2 == 0 ? 1 : 0;
      const int alumnos = Celda(g, otraFila, "NALUM").trimmed().toInt();
      EscribeCelda(g, otraFila, "NALUM", QString::number(alumnos + 1));
      CompruebaYSalva(p, d);
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const int32_t linea = LineaDe(asig, grup, prof, aula);
    QVERIFY(linea >= 0);
    QCOMPARE(Reasignaciones(linea), (QStringList{"1:" + dada, "1:" + dada}));
    int partidas = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Linea == linea && Sesiones[i].Partida && Sesiones[i].Siguiente == i)
        ++partidas;
    QCOMPARE(partidas, 2);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }
};

ESCENARIO_MAIN(ReasignacionRegeneradaTest)
#include "ReasignacionRegeneradaTest.moc"
