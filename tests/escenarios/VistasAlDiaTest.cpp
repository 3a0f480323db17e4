// The solution window's panel and lists follow what the user just did, without a tab
// change: after a drag or a paste that the placement report lets through with "&Poner",
// the session panel shows the session the focused cell now holds; after the session
// editor's "&Cerrar" on a "Sin colocar" row, the list shows the reassignment at once on the
// same row, with the panel on it; after lines are edited in the data window and saved, the
// "Sin colocar" list shows the sessions the saved file holds. Each school is read back.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "Escenario.h"
#include "dataentry/Preferencias.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoPlanti.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "editing/forms/TFormInforme.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/InfoSesion.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  if (!EsReal(i)) return {};
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// The piece a cell of the window's shown timetable holds (the cell becomes the current
// one), -1 none.
int PiezaEn(TMarcoSoluc* w, int col, int fila) {
  w->Rejilla()->PonCelda(col, fila);
  int dia = 0, media = 0, entidad = 0;
  if (!w->CeldaActual(dia, media, entidad)) return -1;
  return w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

// The piece the current cell of the window holds, without moving it; -1 none.
int PiezaActual(TMarcoSoluc* w) {
  int dia = 0, media = 0, entidad = 0;
  if (!w->CeldaActual(dia, media, entidad)) return -1;
  return w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// What the panel shows of a piece, as the user reads it; empty when it is hidden.
QString Panel() {
  if (!FormInfoSesion || !FormInfoSesion->isVisible()) return QStringLiteral("(sin panel)");
  return FormInfoSesion->labNomAsg->text() + QLatin1Char('|') + FormInfoSesion->labProf->text() +
         QLatin1Char('|') + FormInfoSesion->labGrup->text() + QLatin1Char('|') +
         FormInfoSesion->labdh->text();
}
QString PanelDe(int pieza) {
  const TTextosPanelSesion t = TextosPanelSesion(pieza);
  return plat::toQString(t.NomAsg) + QLatin1Char('|') + plat::toQString(t.Prof) + QLatin1Char('|') +
         plat::toQString(t.Grup) + QLatin1Char('|') + plat::toQString(t.Dh);
}

// The piece of a row of a report list.
int PiezaDeFila(QTableView* v, int fila) {
  auto* modelo = static_cast<plat::TableModel*>(v->model());
  return modelo->cursor()->row(fila).field("POSICION").asInt();
}

// What a report list shows in a row under a field's column.
QString CeldaLista(QTableView* v, int fila, const char* campo) {
  auto* modelo = static_cast<plat::TableModel*>(v->model());
  const int c = modelo->columnOfField(modelo->cursor()->fieldIndex(campo));
  if (c < 0) return QStringLiteral("(sin columna %1)").arg(QLatin1String(campo));
  return modelo->index(fila, c).data().toString().trimmed();
}

// The rows of "Sin colocar" for a subject and group: their durations ("SESION") in order.
QStringList Duraciones(QTableView* v, const QString& asig, const QString& grupo) {
  QStringList r;
  for (int f = 0; f < v->model()->rowCount(); ++f)
    if (CeldaLista(v, f, "ASIG") == asig && CeldaLista(v, f, "GRUP") == grupo)
      r << CeldaLista(v, f, "SESION");
  return r;
}

// The same from the sessions of the model: the unplaced sessions of the subject and
// group, each by its first piece, with its hours as the list writes them.
QStringList DuracionesModelo(const QString& asig, const QString& grupo) {
  QStringList r;
  const int u = 2 - (UsarMediasHoras ? 1 : 0);
  for (int i = 0; i <= UltimaSesion; ++i) {
    const TSesion& s = Sesiones[i];
    if (s.Linea == Ninguno || s.NumPieza > 0 || s.Posicion != -1) continue;
    if (!EsReal(s.NomAsig) || !EsReal(s.Grupo)) continue;
    if (plat::toQString(plat::fieldView(NomAsigs[s.NomAsig].ABREV)).trimmed() != asig ||
        Abrev(Grupos, s.Grupo) != grupo)
      continue;
    const int h = s.Longitud > u ? s.Longitud : (s.NumPiezas - s.NumPieza) * u;
    r << QString::number(h * 0.5, 'f', 1);
  }
  return r;
}

// What the availability editor's count line shows for "Tot" and "Real", in hours.
std::pair<double, double> TotReal() {
  const QString t = FormPref ? FormPref->stRecuento->text() : QString();
  const QRegularExpression num(QStringLiteral("([0-9]+[.,][0-9])"));
  auto it = num.globalMatch(t);
  double v[2] = {-1, -1};
  for (double& x : v)
    if (it.hasNext()) x = it.next().captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  return {v[0], v[1]};
}

// A cell of a data grid typed anew as a user does: a click, F2, the text over the old one,
// and Tab to leave it.
void TecleaCelda(QTableView* g, int fila, const char* campo, const QString& texto) {
  ClicCelda(g, fila, campo);
  QTest::keyClick(g, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->selectAll();
  QTest::keyClicks(editor, texto);
  QTest::keyClick(editor, Qt::Key_Tab);
  QApplication::processEvents();
}

}  // namespace

class VistasAlDiaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // A session of the teacher shown dragged, or cut and pasted, to an hour where the
  // teacher is free and its group is not; the placement report answered "&Poner". Back in
  // the main window (the desktop gives it the focus again), the panel describes the
  // session the focused cell holds and offers "Copiar". The saved school has it there.
  void elPanelSigueALaSesionPuesta_data() {
    QTest::addColumn<bool>("arrastre");
    QTest::newRow("arrastre") << true;
    QTest::newRow("pegado") << false;
  }
  void elPanelSigueALaSesionPuesta() {
    QFETCH(bool, arrastre);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1, posicion = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      TRejillaHorario* g = w->Rejilla();
      std::vector<std::pair<QPoint, QPoint>> pares;
      for (int f = 1; f < w->NumFilas(); ++f)
        for (int c = 1; c < w->NumColumnas(); ++c) {
          const int k = PiezaEn(w, c, f);
          if (k < 0 || !EsIndiceValido(Sesiones[k].Grupo, MaxGrupos)) continue;
          const TEntidad& grupo = Grupos[Sesiones[k].Grupo];
          for (int f2 = 1; f2 < w->NumFilas(); ++f2)
            for (int c2 = 1; c2 < w->NumColumnas(); ++c2) {
              const int slot = (c2 - 1) * 2 * NumHoras + (f2 - 1) * 2;
              if (PiezaEn(w, c2, f2) < 0 && grupo.Ocupacion[slot] >= 0)
                pares.emplace_back(QPoint(c, f), QPoint(c2, f2));
            }
        }
      QVERIFY(!pares.empty());
      // Every placement report is answered "&Poner" when it may be, else "&No poner".
      bool puesta = false;
      QTimer informe;
      QStringList avisos;
      QObject::connect(&informe, &QTimer::timeout, [&puesta, &avisos] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          avisos << m->text();
          m->accept();
          return;
        }
        auto* f = qobject_cast<TFormInforme*>(QApplication::activeModalWidget());
        if (!f) return;
        auto* poner = f->findChild<QPushButton*>(QStringLiteral("BPoner"));
        puesta = poner && poner->isEnabled();
        QTest::mouseClick(puesta ? poner : f->findChild<QPushButton*>(QStringLiteral("BNoPoner")),
                          Qt::LeftButton);
      });
      informe.start(0);
      for (std::size_t k = 0; k < pares.size() && k < 60 && !puesta; ++k) {
        const QPoint desde = pares[k].first, hasta = pares[k].second;
        const int antes = PiezaEn(w, desde.x(), desde.y());
        if (antes < 0 || PiezaEn(w, hasta.x(), hasta.y()) >= 0) continue;
        PulsaCelda(g, desde.x(), desde.y());
        if (arrastre) {
          QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, desde.x(), desde.y()));
          QTest::mouseMove(g->viewport(), Centro(g, hasta.x(), hasta.y()));
          QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, hasta.x(), hasta.y()));
        } else {
          PulsaTecla(Qt::Key_X, Qt::ControlModifier);  // "&Cortar (Quitar)"
          PulsaCelda(g, hasta.x(), hasta.y());
          PulsaTecla(Qt::Key_V, Qt::ControlModifier);  // "&Pegar (Poner)"
        }
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        if (puesta) pieza = antes;
      }
      informe.stop();
      QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
      QVERIFY(puesta);
      // The desktop gives the main window back its focus once the report has gone.
      Activa(g);
      QApplication::processEvents();
      const int enCelda = PiezaActual(w);
      QVERIFY2(enCelda >= 0, qPrintable(QStringLiteral("celda %1,%2").arg(g->Col()).arg(g->Row())));
      // The cell's piece, or the piece dragged when the cell shows another of its block.
      QVERIFY2(Panel() == PanelDe(enCelda) || Panel() == PanelDe(pieza), qPrintable(Panel()));
      QVERIFY(FormInfoSesion->BCopiar->isEnabled());
      // The session moved: it is saved where it went.
      posicion = Sesiones[pieza].Posicion;
      QVERIFY(posicion >= 0);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(int(Sesiones[pieza].Posicion), posicion);
  }

  // "Sin colocar", a row below the first double-clicked; a teacher typed under
  // "Reasignar a:" and "&Cerrar": the row keeps the highlight and shows the teacher under
  // "Prof. Reasig" at once, and the panel describes its session. The saved school keeps
  // the reassignment.
  void elEditorDejaLaFilaAlDia() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1;
    QString prof;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v && v->model()->rowCount() > 4);
      const int fila = 3;
      pieza = PiezaDeFila(v, fila);
      QVERIFY(pieza >= 0);
      for (int32_t i = 0; i < NumProfesores && prof.isEmpty(); ++i)
        if (Profesores[i].id == i && i != Sesiones[pieza].Profesor &&
            Abrev(Profesores, i) != QLatin1String("*"))
          prof = Abrev(Profesores, i);
      QVERIFY(!prof.isEmpty());
      bool editor = false;
      AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
        editor = true;
        Activa(e);
        QTest::mouseClick(e->wwDBLookupComboDlgProf->lineEdit(), Qt::LeftButton);
        PulsaTecla(Qt::Key_A, Qt::ControlModifier);
        EscribeTeclas(prof);
        PulsaTecla(Qt::Key_Tab);
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      });
      const QRect r = v->visualRect(v->model()->index(fila, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(editor);
      QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), prof);
      // The desktop gives the main window back its focus once the editor has gone.
      Activa(v);
      QApplication::processEvents();
      QCOMPARE(v->currentIndex().row(), fila);
      QCOMPARE(PiezaDeFila(v, fila), pieza);
      QCOMPARE(CeldaLista(v, fila, "PROFR"), prof);
      QCOMPARE(Panel(), PanelDe(pieza));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Abrev(Profesores, Sesiones[pieza].ProfesorReasignado), prof);
  }

  // "Sin colocar" in sight beside the data window; a line's sessions "11" typed as "2" and
  // another's "111" as "21" in Asignaturas, and "Salvar datos": the list shows the sessions
  // the saved file holds, without a tab change.
  void laListaSigueALasLineasSalvadas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    struct Cambio {
      QString asig, grupo, antes, despues;
    };
    std::vector<Cambio> cambios{{{}, {}, "11", "2"}, {{}, {}, "111", "21"}};
    std::vector<QStringList> vistas;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v);
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      std::vector<QStringList> antes;
      for (Cambio& c : cambios) {
        // The first line whose sessions are typed as c.antes, of a subject and group not
        // taken yet.
        int f = -1;
        for (int k = 0; k < g->model()->rowCount() && f < 0; ++k) {
          const QString asig = Celda(g, k, QStringLiteral("ASIG")).trimmed();
          const QString grupo = Celda(g, k, QStringLiteral("GRUP")).trimmed();
          if (Celda(g, k, QStringLiteral("SESI")).trimmed() != c.antes ||
              std::any_of(cambios.begin(), cambios.end(),
                          [&](const Cambio& o) { return o.asig == asig && o.grupo == grupo; }))
            continue;
          f = k;
          c.asig = asig;
          c.grupo = grupo;
        }
        QVERIFY2(f >= 0, qPrintable(c.antes));
        antes.push_back(Duraciones(v, c.asig, c.grupo));
        QCOMPARE(antes.back(), DuracionesModelo(c.asig, c.grupo));
        EscribeCelda(g, f, QStringLiteral("SESI"), c.despues);
      }
      {
        RespondeSiempre respuestas;  // "Se han quitado algunas sesiones ..."
        p.Orden("MSalvarDatos");
      }
      QApplication::processEvents();
      QCOMPARE(w->PageControl()->currentIndex(), 6);
      for (std::size_t k = 0; k < cambios.size(); ++k) {
        const Cambio& c = cambios[k];
        vistas.push_back(Duraciones(v, c.asig, c.grupo));
        QVERIFY(vistas.back() != antes[k]);
        QCOMPARE(vistas.back(), DuracionesModelo(c.asig, c.grupo));
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (std::size_t k = 0; k < cambios.size(); ++k) {
      QStringList leidas = DuracionesModelo(cambios[k].asig, cambios[k].grupo);
      QStringList vistasOrden = vistas[k];
      leidas.sort();
      vistasOrden.sort();
      QCOMPARE(vistasOrden, leidas);
    }
  }

  // "Sin colocar" in sight beside the data window; a line's sessions "11" typed as "2" in
  // Asignaturas and a click on another tab: the list shows the sessions the line now
  // makes, without a click into the solution side. The saved school holds them.
  void laListaSigueALaLineaAlCambiarDePestana() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig, grupo;
    QStringList vista;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v);
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int f = Fila(g, QStringLiteral("SESI"), QStringLiteral("11"));
      QVERIFY(f >= 0);
      asig = Celda(g, f, QStringLiteral("ASIG")).trimmed();
      grupo = Celda(g, f, QStringLiteral("GRUP")).trimmed();
      const QStringList antes = Duraciones(v, asig, grupo);
      QCOMPARE(antes, DuracionesModelo(asig, grupo));
      EscribeCelda(g, f, QStringLiteral("SESI"), QStringLiteral("2"));
      ClicPestana(d->PageControl, d->TabProfes);
      QApplication::processEvents();
      QCOMPARE(w->PageControl()->currentIndex(), 6);
      vista = Duraciones(v, asig, grupo);
      QVERIFY2(vista != antes, qPrintable(vista.join(QLatin1Char(' '))));
      QCOMPARE(vista, DuracionesModelo(asig, grupo));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(DuracionesModelo(asig, grupo), vista);
  }

  // "Info. prof" in sight beside the data window; a teacher's name typed anew in Profes.
  // and a click on another tab: the list shows the new name. The saved school has it.
  void infoProfSigueAlNombre() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString nuevo = QStringLiteral("Nombre Cambiado");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
      ClicPestana(w->PageControlOtros(),
                  w->PageControlOtros()->findChild<QWidget*>(QStringLiteral("TabInfHorProf")));
      QTableView* v = w->VistaInforme("infoprof");
      QVERIFY(v && v->model()->rowCount() > 2);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* profes = d->DBGridProf;
      int fila = 0;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      abrev = Celda(profes, fila, "ABREV").trimmed();
      // The timetable below leaves the teachers' grid no room for a row on a desktop of
      // this size: the split is dragged down, as a user does to see the rows.
      QSplitterHandle* asa = p.Principal().SplitHor->handle(1);
      const QPoint centro = asa->rect().center();
      QTest::mousePress(asa, Qt::LeftButton, {}, centro);
      QTest::mouseMove(asa, centro + QPoint(0, 250));
      QTest::mouseRelease(asa, Qt::LeftButton, {}, centro + QPoint(0, 250));
      QApplication::processEvents();
      QVERIFY2(profes->viewport()->height() > 2 * profes->rowHeight(0),
               qPrintable(QString::number(profes->viewport()->height())));
      EscribeCelda(profes, fila, QStringLiteral("NOMBRE"), nuevo);
      ClicPestana(d->PageControl, d->TabGrupos);
      QApplication::processEvents();
      int enLista = -1;
      for (int k = 0; k < v->model()->rowCount(); ++k)
        if (CeldaLista(v, k, "PROF") == abrev) enLista = k;
      QVERIFY(enLista >= 0);
      QCOMPARE(CeldaLista(v, enLista, "NOMPROF"), nuevo);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    bool hallado = false;
    for (int32_t i = 0; i < NumProfesores; ++i)
      if (Abrev(Profesores, i) == abrev) {
        hallado = true;
        QCOMPARE(plat::toQString(plat::fieldView(Profesores[i].NOMBRE)).trimmed(), nuevo);
      }
    QVERIFY(hallado);
  }

  // Grupos on a group shows its figures beside the data window; a line of the group given
  // one hour more in Asignaturas (Nº Hor and Sesiones typed, Tab), and Grupos on the group
  // again: Tot and Real are an hour more, without an edit of its grid. The saved school
  // has the line's hours.
  void elRecuentoSigueALasHorasDeLaLinea_data() {
    QTest::addColumn<bool>("horario");
    QTest::addColumn<bool>("clicFila");
    QTest::addColumn<bool>("enGrupos");
    QTest::newRow("sin horario") << false << false << false;
    QTest::newRow("sin horario, clic en 1A") << false << true << false;
    QTest::newRow("con horario") << true << false << false;
    QTest::newRow("con horario, clic en 1A") << true << true << false;
    QTest::newRow("líneas del grupo") << false << true << true;
    QTest::newRow("líneas del grupo, con horario") << true << true << true;
  }
  void elRecuentoSigueALasHorasDeLaLinea() {
    QFETCH(bool, horario);
    QFETCH(bool, clicFila);
    QFETCH(bool, enGrupos);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString grupo = QStringLiteral("1A");
    int id = -1;
    QString horas, sesiones;
    {
      Programa p;
      TMarcoDatos* d = horario ? AbreConHorario(p, archivo) : p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabGrupos);
      RejillaDatos* grupos = d->DBGridGrup;
      const int fg = Fila(grupos, QStringLiteral("ABREV"), grupo);
      QVERIFY(fg >= 0);
      ClicCelda(grupos, fg, "ABREV");
      QVERIFY(FormPref && FormPref->isVisible());
      const auto antes = TotReal();
      QVERIFY2(antes.first > 0, qPrintable(FormPref->stRecuento->text()));
      if (!enGrupos) ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = enGrupos ? d->DBGridAsigGrup : d->DBGridAsig;
      int f = -1;
      for (int k = 0; k < g->model()->rowCount() && f < 0; ++k)
        if (Celda(g, k, QStringLiteral("GRUP")).trimmed() == grupo &&
            Celda(g, k, QStringLiteral("NHORAS")).trimmed().toInt() > 0 &&
            Celda(g, k, QStringLiteral("SESICON")).trimmed().isEmpty())
          f = k;
      QVERIFY(f >= 0);
      id = IdDeFila(g, f);
      horas = QString::number(Celda(g, f, QStringLiteral("NHORAS")).trimmed().toInt() + 1);
      sesiones = QString::fromStdString(SesionesPorDefecto(horas.toStdString()));
      TecleaCelda(g, f, "NHORAS", horas);
      TecleaCelda(g, f, "SESI", sesiones);
      if (!enGrupos) ClicPestana(d->PageControl, d->TabGrupos);
      if (clicFila) ClicCelda(grupos, Fila(grupos, QStringLiteral("ABREV"), grupo), "ABREV");
      QApplication::processEvents();
      QVERIFY(FormPref->isVisible());
      QVERIFY2(FormPref->stNombre->text().startsWith(grupo + QStringLiteral(" >> ")),
               qPrintable(FormPref->stNombre->text()));
      const auto despues = TotReal();
      QVERIFY2(despues.first == antes.first + 1 && despues.second == antes.second + 1,
               qPrintable(FormPref->stRecuento->text()));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = nullptr;
    for (int i = 0; i < NumLineasAsig && !l; ++i)
      if (LineaAsig(i) && LineaAsig(i)->id == id) l = LineaAsig(i);
    QVERIFY(l);
    QCOMPARE(plat::toQString(plat::fieldView(l->NHORAS)).trimmed().toInt(), horas.toInt());
    QCOMPARE(plat::toQString(plat::fieldView(l->SESI)).trimmed(), sesiones);
  }

  // "Sin colocar" in sight beside the data window; a line's Sesiones (and Nº Hor) typed anew
  // in Asignaturas, Tab, and a click on another tab; then a click on a row of the list:
  // that row is selected and the panel describes the session it showed. The saved school
  // has the line as typed.
  void elClicEnLaListaTrasEditarCaeEnSuFila_data() {
    QTest::addColumn<bool>("horas");
    QTest::newRow("Sesiones 1 -> 11") << false;
    QTest::newRow("Nº Hor y Sesiones") << true;
  }
  void elClicEnLaListaTrasEditarCaeEnSuFila() {
    QFETCH(bool, horas);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    QString sesiones;
    {
      Programa p;
      TMarcoSoluc* w = AbreSinColocar(p, archivo);
      QVERIFY(w);
      QTableView* v = w->VistaInforme("sincolocar");
      QVERIFY(v && v->model()->rowCount() > 6);
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      // ING 1A when it has one session, else the first line with one.
      int f = -1;
      for (int k = 0; k < g->model()->rowCount(); ++k) {
        if (Celda(g, k, QStringLiteral("SESI")).trimmed() != QLatin1String("1") ||
            !Celda(g, k, QStringLiteral("SESICON")).trimmed().isEmpty())
          continue;
        if (f < 0 || (Celda(g, k, QStringLiteral("ASIG")).trimmed() == QLatin1String("ING") &&
                      Celda(g, k, QStringLiteral("GRUP")).trimmed() == QLatin1String("1A")))
          f = k;
      }
      QVERIFY(f >= 0);
      id = IdDeFila(g, f);
      sesiones = QStringLiteral("11");
      if (horas) TecleaCelda(g, f, "NHORAS", QStringLiteral("2"));
      TecleaCelda(g, f, "SESI", sesiones);
      ClicPestana(d->PageControl, d->TabProfes);
      QApplication::processEvents();
      // What the user sees on a row halfway down the list, and a click on it.
      const int filas = v->model()->rowCount();
      int fila = filas / 2;
      v->scrollTo(v->model()->index(fila, 1));
      QVERIFY(v->visualRect(v->model()->index(fila, 1)).isValid());
      const QString visto = PanelDe(PiezaDeFila(v, fila));
      const QString asig = CeldaLista(v, fila, "ASIG"), grupo = CeldaLista(v, fila, "GRUP");
      const QRect r = v->visualRect(v->model()->index(fila, 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
      QApplication::processEvents();
      QCOMPARE(v->model()->rowCount(), filas);
      QCOMPARE(v->currentIndex().row(), fila);
      QCOMPARE(CeldaLista(v, fila, "ASIG") + QLatin1Char(' ') + CeldaLista(v, fila, "GRUP"),
               asig + QLatin1Char(' ') + grupo);
      QCOMPARE(Panel(), visto);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* l = nullptr;
    for (int i = 0; i < NumLineasAsig && !l; ++i)
      if (LineaAsig(i) && LineaAsig(i)->id == id) l = LineaAsig(i);
    QVERIFY(l);
    QCOMPARE(plat::toQString(plat::fieldView(l->SESI)).trimmed(), sesiones);
  }

  // A school with its timetable generated, then two lines given sessions that do not add up
  // to their hours in Asignaturas and another tab clicked: the errors list names them, under
  // "Los horarios no están al día…". After each command below the
  // list still shows both, that row first, open under the tabs. The saved school keeps the
  // two lines as typed.
  void laListaDeErroresQuedaMientrasHayErrores_data() {
    QTest::addColumn<QString>("orden");
    QTest::newRow("otra pestaña") << "pestana";
    QTest::newRow("Configurar plantillas, Salir, Profes.") << "plantillas";
    QTest::newRow("Parámetros generales, OK") << "parametros";
  }
  void laListaDeErroresQuedaMientrasHayErrores() {
    QFETCH(QString, orden);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    // Nine one-hour sessions: more than any line of the school has hours.
    const QString sesiones = QStringLiteral("111111111");
    std::vector<int> ids;
    {
      Programa p;
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      QVERIFY(SolucionEnMemoria);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      for (int f : {0, 1}) {
        ids.push_back(IdDeFila(g, f));
        EscribeCelda(g, f, QStringLiteral("SESI"), sesiones);
      }
      ClicPestana(d->PageControl, d->TabProfes);
      QApplication::processEvents();
      const QString sinActualizar = QString::fromUtf8("Los horarios no están al día");
      auto alDia = [&](const char* paso) -> bool {
        const QString e = Errores();
        const QStringList filas = e.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (filas.isEmpty() || !filas.first().startsWith(sinActualizar) ||
            e.count(QStringLiteral("Total de sesiones diferente")) != 2) {
          qWarning("%s: %s", paso, qPrintable(e));
          return false;
        }
        TMarcoDatos* m = p.Datos();
        const QList<int> tamanos = m ? m->SplitErrores->sizes() : QList<int>();
        if (!m || !m->gridErrores->isVisibleTo(m) || tamanos.value(1) <= 0) {
          qWarning("%s: la lista no se ve", paso);
          return false;
        }
        return true;
      };
      QVERIFY(alDia("antes"));
      if (orden == QLatin1String("pestana")) {
        ClicPestana(d->PageControl, d->TabGrupos);
      } else if (orden == QLatin1String("crear")) {
        ClicPestana(d->PageControl, d->TabDepart);
        QString texto;
        Responde(QMessageBox::Ok, &texto);
        QTest::mouseClick(d->PanelDepart->BCrearAsignaturas, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(texto, QStringLiteral("Proceso terminado"));
      } else if (orden == QLatin1String("plantillas")) {
        AlAbrirse<TMarcoPlanti>([](TMarcoPlanti* w) { QTest::mouseClick(w->BSalir, Qt::LeftButton); });
        p.Orden("MConfigurarPlantillas");
        ClicPestana(p.Datos()->PageControl, p.Datos()->TabProfes);
      } else {
        AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
        p.Orden("MParametrosGenerales");
        QVERIFY(Espera([&p] { return p.Datos() != nullptr; }, 5000));
      }
      QApplication::processEvents();
      QVERIFY(alDia("después"));
      RespondeSiempre respuestas;
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (int id : ids) {
      const TLineaAsig* l = nullptr;
      for (int i = 0; i < NumLineasAsig && !l; ++i)
        if (LineaAsig(i) && LineaAsig(i)->id == id) l = LineaAsig(i);
      QVERIFY(l);
      QCOMPARE(plat::toQString(plat::fieldView(l->SESI)).trimmed(), sesiones);
    }
  }

  // "Resumen de pref." counted for the teachers; then an "x" typed into one teacher's week
  // and that week pasted onto another teacher, each in the teachers' tab: back on the
  // summary, it shows what its button would count now, without the button. The saved
  // school holds both weeks.
  void elResumenDePrefSigueALasSemanas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString primero, segundo;
    const int slot = 0 * NumHoras * 2 + 3 * 2;  // Monday, the fourth hour
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      RejillaDatos* profes = d->DBGridProf;
      const auto semana = [&](int fila) {
        ClicPestana(d->PageControl, d->TabProfes);
        ClicCelda(profes, fila, "ABREV");
        QVERIFY(FormPref && FormPref->isVisible());
      };
      const auto resumen = [&] {
        QStringList t;
        for (int f = 0; f < d->SGResPref->rowCount(); ++f)
          for (int c = 0; c < d->SGResPref->columnCount(); ++c)
            t << (d->SGResPref->item(f, c) ? d->SGResPref->item(f, c)->text() : QString());
        return t;
      };
      int fila = 0;
      while (Celda(profes, fila, "ABREV").trimmed() == QLatin1String("*")) ++fila;
      primero = Celda(profes, fila, "ABREV").trimmed();
      segundo = Celda(profes, fila + 1, "ABREV").trimmed();
      // Both weeks free to start with.
      for (int f : {fila, fila + 1}) {
        semana(f);
        FormPref->BCortar->click();
      }
      ClicPestana(d->PageControl, d->TabResPref);
      QTest::mouseClick(d->PaginaResPref->BPrefProf, Qt::LeftButton);
      QStringList antes = resumen();
      QVERIFY(antes.size() > 10);

      const std::function<void()> ordenes[] = {[&] {
                                                 semana(fila);
                                                 QTableView* g = FormPref->gridPref;
                                                 const QModelIndex i = g->model()->index(3, 0);
                                                 g->scrollTo(i);
                                                 QTest::mouseClick(g->viewport(), Qt::LeftButton,
                                                                   {}, g->visualRect(i).center());
                                                 Teclas(g, QStringLiteral("x"));
                                               },
                                               [&] {
                                                 semana(fila);
                                                 FormPref->BCopiar->click();
                                                 semana(fila + 1);
                                                 FormPref->BPegar->click();
                                               }};
      for (const auto& orden : ordenes) {
        orden();
        ClicPestana(d->PageControl, d->TabResPref);
        QApplication::processEvents();
        const QStringList visto = resumen();
        QTest::mouseClick(d->PaginaResPref->BPrefProf, Qt::LeftButton);
        const QStringList contado = resumen();
        QCOMPARE(visto, contado);
        QVERIFY(contado != antes);
        antes = contado;
      }
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const QString& abrev : {primero, segundo}) {
      const int i = BuscaEntidad(Profesores, abrev.toStdString().c_str(), -1);
      QVERIFY2(i >= 0, qPrintable(abrev));
      QCOMPARE(Profesores[i].CuadroHorario[slot], 'x');
    }
  }
};

ESCENARIO_MAIN(VistasAlDiaTest)
#include "VistasAlDiaTest.moc"
