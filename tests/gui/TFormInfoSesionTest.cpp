// The session information panel inside the main window over the example school: docked
// in PanelInfo by the solution window's press on a cell, its buttons on the sessions and
// free texts of the cells, and the paste that the placement report refuses.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "editing/Edicion.h"
#include "editing/TextosEdicion.h"
#include "editing/forms/TFormInforme.h"
#include "engine/ModosGeneracion.h"
#include "files/modulo.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "model/Retenida.h"
#include "model/TextosLibres.h"
#include "platform/FixedText.h"
#include "shell/ComandosArchivo.h"
#include "shell/forms/TMainForm.h"
#include "shell/forms/VentanasPrograma.h"
#include "solution/forms/TFormBuscarSesion.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaDistribucion.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/RechazoSesion.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

int SlotDe(int dia, int hora) {
  return dia * NumHoras * 2 + hora * 2;
}

}  // namespace

class TFormInfoSesionTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dm_;
  std::unique_ptr<TMainForm> w_;
  std::filesystem::path escuela_;
  TMarcoSoluc* m_ = nullptr;
  // The button the placement report gets when it shows, and what showed.
  QString respuestaInforme_ = QStringLiteral("BPoner");
  QStringList vistos_;
  QTimer vigia_;
  // Fills a dialog that shows and answers it itself (the search dialog).
  std::function<void(QWidget*)> rellena_;

  TFormInfoSesion* Panel() const { return FormInfoSesion; }

  // Presses the cell of the one-teacher view: day and hour of the day.
  void PulsaCelda(int dia, int hora) {
    TRejillaHorario* g = m_->Rejilla();
    const int fila = hora + 2 - m_->Estado().Config->PrimeraHora;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, dia + 1, fila));
  }
  // Shows the teacher in the one-teacher view.
  void MuestraProfesor(int p) {
    m_->PageControl()->setCurrentIndex(0);
    // As the navigator does: the own table's row names the teacher shown.
    QVERIFY(m_->TablaPropia(0).locate({{"ID", p}}));
    QCOMPARE(m_->Estado().EntidadActual, p);
  }
  // A placed one-slot session of a teacher given by name, with its cell.
  struct Celda {
    int prof = -1, dia = -1, hora = -1, sesion = -1;
  };
  static Celda Colocada(bool vacia) {
    for (int p = 0; p < NumProfesores; ++p) {
      if (Profesores[p].id == Ninguno) continue;
      for (int d = 0; d < NumDias; ++d)
        for (int h = 0; h < NumHoras; ++h) {
          const int s = Profesores[p].Ocupacion[SlotDe(d, h)];
          if (vacia ? s == -1
                    : (s >= 0 && Sesiones[s].NumPiezas == 1 &&
                       Sesiones[s].NCON == static_cast<int16_t>(Ninguno) &&
                       Sesiones[s].NCONFLEX == static_cast<int16_t>(Ninguno) &&
                       Sesiones[s].Profesor == p))
            return {p, d, h, s};
        }
    }
    return {};
  }
  // A teacher (not p) free at the slot, and one busy there.
  static int ProfesorLibre(int p, int slot, bool libre) {
    for (int q = 0; q < NumProfesores; ++q)
      if (q != p && Profesores[q].id != Ninguno && (Profesores[q].Ocupacion[slot] == -1) == libre &&
          (libre ? Profesores[q].CuadroHorario[slot] != 'z' : true))
        return q;
    return -1;
  }
  static QString Abrev(const TEntidad* t, int i) {
    return QString::fromLatin1(t[i].ABREV, static_cast<int>(strnlen(t[i].ABREV, 5)));
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    dm_ = std::make_unique<TDataMod>();
    escuela_ = carpeta_->copyFixture("../examples/escuela.dat", "escuela.dat");
    TFabricasVentanas f;
    InstalaVentanasPrograma(f);
    w_ = std::make_unique<TMainForm>(std::move(f));
    QVERIFY(w_->ModeloListo());
    w_->resize(1220, 760);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // The placement report answers by itself; any other dialog is closed.
    connect(&vigia_, &QTimer::timeout, this, [this] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d) return;
      vistos_ << d->objectName();
      if (rellena_ && !qobject_cast<TFormInforme*>(d)) {
        auto r = std::move(rellena_);
        rellena_ = nullptr;
        r(d);
        return;
      }
      if (auto* b = d->findChild<QPushButton*>(respuestaInforme_);
          b && qobject_cast<TFormInforme*>(d) && b->isEnabled())
        b->click();
      else
        d->close();
    });
    vigia_.start(20);
  }

  // Each case starts from the school as read, generated once, in a new solution window.
  void init() {
    DatosModificados = SolucionModificada = false;
    QCOMPARE(::MHistClick(*w_, escuela_.string()), 1);
    GeneraSinVentana(ModoPonerTodas, 1u);
    w_->CierraSoluciones();
    w_->AbreMarcoSoluc();
    m_ = qobject_cast<TMarcoSoluc*>(w_->ListaMarcoSoluc[0].data());
    QVERIFY(m_);
    w_->Layout(1);
    m_->Activa();
    respuestaInforme_ = QStringLiteral("BPoner");
    rellena_ = nullptr;
    vistos_.clear();
    mensajes_->clear();
    DatosModificados = SolucionModificada = false;
  }

  void cleanupTestCase() {
    vigia_.stop();
    DatosModificados = SolucionModificada = false;
    w_.reset();
    QCOMPARE(FormInfoSesion, nullptr);
    dm_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void seAcoplaEnPanelInfoYSeLiberaConLasVentanas() {
    QVERIFY(Panel());
    QCOMPARE(Panel()->objectName(), QStringLiteral("FormInfoSesion"));
    QCOMPARE(Panel()->parentWidget(), w_->PanelInfo);
    QVERIFY(Panel()->isVisible());
    const Celda c = Colocada(false);
    QVERIFY(c.sesion >= 0);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    QCOMPARE(SesionActual, c.sesion);
    QCOMPARE(Panel()->labProf->text(), Abrev(Profesores, c.prof));
    QVERIFY(!Panel()->labNomAsg->text().isEmpty());
    QVERIFY(!Panel()->labHoras->text().isEmpty());  // the statistics of the timetable
    QCOMPARE(Panel()->PageControl->currentWidget(), Panel()->TabSesion);
    QVERIFY(Panel()->BQuitar->isEnabled());
    QCOMPARE(Panel()->BPoner->toolTip(), QString::fromUtf8("Poner/Pegar sesión actual"));
    // Copy: the held session goes to the status line and the panel's band.
    Panel()->BCopiar->click();
    QCOMPARE(SesionEditada, c.sesion);
    QVERIFY(Panel()->LSesEditada->text().contains(Abrev(Profesores, c.prof)));
    QVERIFY(w_->StatusPanel2->text().contains(Abrev(Profesores, c.prof)));
    // The whole description shows, red and bold as it is.
    QApplication::processEvents();
    QVERIFY(w_->StatusPanel2->contentsRect().width() >=
            w_->StatusPanel2->fontMetrics().horizontalAdvance(w_->StatusPanel2->text()));
    // Freed with the other windows before new data.
    w_->CierraVentanas();
    QCOMPARE(FormInfoSesion, nullptr);
  }

  // A press on an empty cell while holding a session: empty labels, "Poner" pastes it.
  void celdaVaciaConSesionRetenidaSePega() {
    const Celda c = Colocada(false);
    QVERIFY(c.sesion >= 0);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    Panel()->BQuitar->click();  // cut: held and out of the timetable
    QCOMPARE(SesionEditada, c.sesion);
    QCOMPARE(Sesiones[c.sesion].Posicion, -1);
    PulsaCelda(c.dia, c.hora);  // the cell is empty now
    QCOMPARE(SesionActual, -1);
    for (QLabel* l : {Panel()->labNomAsg, Panel()->labProf, Panel()->labGrup, Panel()->labAula})
      QCOMPARE(l->text(), QString());
    QVERIFY(Panel()->BPoner->isEnabled());
    QVERIFY(!Panel()->BQuitar->isEnabled());
    Panel()->BPoner->click();
    QCOMPARE(SesionActual, c.sesion);
    QCOMPARE(Sesiones[c.sesion].Posicion, SlotDe(c.dia, c.hora));
    QCOMPARE(Profesores[c.prof].Ocupacion[SlotDe(c.dia, c.hora)], c.sesion);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // Changing the teacher box of a placed session and pressing "Poner": taken out,
  // reassigned and placed again at the current cell.
  void reasignarProfesorYPonerDeNuevo() {
    const Celda c = Colocada(false);
    QVERIFY(c.sesion >= 0);
    const int slot = SlotDe(c.dia, c.hora);
    const int otro = ProfesorLibre(c.prof, slot, true);
    QVERIFY(otro >= 0);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    Panel()->wwDBLookupComboDlgLibProf->setEditText(Abrev(Profesores, otro));
    QCOMPARE(SesionEditada, c.sesion);  // a changed box holds the current session
    Panel()->BPoner->click();
    QCOMPARE(Sesiones[c.sesion].ProfesorReasignado, otro);
    QCOMPARE(Sesiones[c.sesion].Posicion, slot);
    QCOMPARE(Profesores[otro].Ocupacion[slot], c.sesion);
    QCOMPARE(Profesores[c.prof].Ocupacion[slot], -1);
    QCOMPARE(Panel()->wwDBLookupComboDlgLibProf->currentText(), Abrev(Profesores, otro));
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }

  // "Copiar" on a placed session with a changed box: held, its reassignment unchanged.
  void copiarConservaLaReasignacion() {
    const Celda c = Colocada(false);
    const int otro = ProfesorLibre(c.prof, SlotDe(c.dia, c.hora), true);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    SesionEditada = -1;
    Panel()->wwDBLookupComboDlgLibProf->setEditText(Abrev(Profesores, otro));
    Panel()->BCopiar->click();
    QCOMPARE(SesionEditada, c.sesion);
    QCOMPARE(Sesiones[c.sesion].ProfesorReasignado, Ninguno);
    QCOMPARE(Profesores[c.prof].Ocupacion[SlotDe(c.dia, c.hora)], c.sesion);
    QCOMPARE(Panel()->wwDBLookupComboDlgLibProf->currentText(), QString());
  }

  // A paste refused in the report puts the session back where it stood, with the
  // reassignment it had.
  void pegadoRechazadoRestaura() {
    const Celda c = Colocada(false);
    const int slot = SlotDe(c.dia, c.hora);
    const int ocupado = ProfesorLibre(c.prof, slot, false);
    QVERIFY(ocupado >= 0);
    const int suya = Profesores[ocupado].Ocupacion[slot];
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    respuestaInforme_ = QStringLiteral("BNoPoner");
    Panel()->wwDBLookupComboDlgLibProf->setEditText(Abrev(Profesores, ocupado));
    Panel()->BPoner->click();
    QVERIFY2(vistos_.contains(QStringLiteral("FormInforme")), qPrintable(vistos_.join(",")));
    QCOMPARE(Sesiones[c.sesion].Posicion, slot);
    QCOMPARE(Sesiones[c.sesion].ProfesorReasignado, Ninguno);
    QCOMPARE(Profesores[c.prof].Ocupacion[slot], c.sesion);
    QCOMPARE(Profesores[ocupado].Ocupacion[slot], suya);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
    QCOMPARE(Panel()->labProf->text(), Abrev(Profesores, c.prof));
  }

  // A report row: no text page, no paste, cut or disaggregation.
  void filaDeInformeSinPegarNiQuitar() {
    m_->PageControl()->setCurrentIndex(7);  // "Colocadas"
    QTRY_VERIFY(SesionActual >= 0);
    QVERIFY(Panel()->isVisible());
    QVERIFY(
        !Panel()->PageControl->isTabEnabled(Panel()->PageControl->indexOf(Panel()->TabTextoLibre)));
    for (QPushButton* b : {Panel()->BPoner, Panel()->BQuitar, Panel()->BDisgregar})
      QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(Panel()->BCopiar->isEnabled());
    QCOMPARE(Panel()->labHoras->text(), QString());
    // Back on a timetable the text page is offered again.
    const Celda c = Colocada(false);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    QVERIFY(
        Panel()->PageControl->isTabEnabled(Panel()->PageControl->indexOf(Panel()->TabTextoLibre)));
    QVERIFY(Panel()->BPoner->isEnabled());
  }

  // A session of a flexible connection: its number, no disaggregation, the grid of the
  // connection; a member cell picked becomes current and held.
  void conexionFlexibleMuestraSuRejilla() {
    int s = -1;
    for (int i = 0; i <= UltimaSesion && s < 0; ++i)
      if (Sesiones[i].NCONFLEX != static_cast<int16_t>(Ninguno) &&
          EsIndiceValido(Sesiones[i].Linea, MaxLineasAsig))
        s = i;
    if (s < 0) QSKIP("the example school has no flexible connection");
    m_->MuestraInfoSesion(s, -1);
    QCOMPARE(Panel()->labConexFlex->text(), QString::number(Sesiones[s].NCONFLEX));
    QVERIFY(!Panel()->BDisgregar->isEnabled());
    QVERIFY(Panel()->DGConex->isVisible());
    QVERIFY(Panel()->DGConex->Filas() > 1);
    // Row 1 column 0: the first member line's first piece.
    const int elegida = EligeEnDistribucion(s, 0, 1);
    QVERIFY(elegida >= 0);
    QTest::mouseClick(Panel()->DGConex, Qt::LeftButton, {},
                      Panel()->DGConex->RectCelda(0, 1).center());
    QCOMPARE(SesionActual, elegida);
    QCOMPARE(SesionEditada, elegida);
  }

  // The largest distribution of the school stays inside the panel, in a window too low
  // to show it whole: the grid lies in a place of its own that scrolls to its last row and
  // column, never over the panel's edge.
  void laDistribucionCabeEnElPanel() {
    int mayor = -1;
    int area = 0;
    std::vector<int> vistas;
    for (int i = 0; i <= UltimaSesion; ++i) {
      const int c = Sesiones[i].NCONFLEX != static_cast<int16_t>(Ninguno) ? Sesiones[i].NCONFLEX
                                                                          : Sesiones[i].NCON;
      if (c == static_cast<int16_t>(Ninguno) || !EsIndiceValido(Sesiones[i].Linea, MaxLineasAsig) ||
          std::find(vistas.begin(), vistas.end(), c) != vistas.end())
        continue;
      vistas.push_back(c);
      m_->MuestraInfoSesion(i, -1);
      const QSize t = Panel()->DGConex->sizeHint();
      if (t.width() * t.height() > area) {
        area = t.width() * t.height();
        mayor = i;
      }
    }
    if (mayor < 0) QSKIP("the example school has no connection");
    const QSize antes = w_->size();
    w_->resize(antes.width(), 520);
    m_->MuestraInfoSesion(mayor, -1);
    QApplication::processEvents();
    auto* caja = Panel()->findChild<QScrollArea*>(QStringLiteral("CajaDGConex"));
    QVERIFY(caja);
    TRejillaDistribucion* g = Panel()->DGConex;
    QVERIFY(g->isVisible());
    QVERIFY(caja->parentWidget()->rect().contains(caja->geometry()));
    QVERIFY(caja->geometry().bottom() < caja->parentWidget()->height());
    // It does not fit: the grid runs past its place and scrolls.
    QVERIFY2(
        g->height() > caja->viewport()->height(),
        qPrintable(QStringLiteral("%1 <= %2").arg(g->height()).arg(caja->viewport()->height())));
    // The whole grid is there to scroll to, down to its last row and column.
    QVERIFY(g->width() >= g->sizeHint().width());
    QVERIFY(g->height() >= g->sizeHint().height());
    caja->verticalScrollBar()->setValue(caja->verticalScrollBar()->maximum());
    caja->horizontalScrollBar()->setValue(caja->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect ultima = g->RectCelda(g->Columnas() - 1, g->Filas() - 1)
                             .translated(g->mapTo(caja->viewport(), QPoint(0, 0)));
    QVERIFY2(caja->viewport()->rect().contains(ultima), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(ultima.x())
                                                                       .arg(ultima.y())
                                                                       .arg(ultima.width())
                                                                       .arg(ultima.height())));
    w_->resize(antes);
  }

  // "Buscar": the dialog's texts find a session of that subject and group, which becomes
  // current and held.
  void buscarSesionDeAsignaturaYGrupo() {
    const Celda c = Colocada(false);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    const QString asig = QString::fromLatin1(NomAsigs[Sesiones[c.sesion].NomAsig].ABREV);
    const QString grupo = Abrev(Grupos, Sesiones[c.sesion].Grupo);
    rellena_ = [asig, grupo](QWidget* d) {
      auto* b = qobject_cast<TFormBuscarSesion*>(d);
      QVERIFY(b);
      b->wwDBLookupComboDlgNomAsg->setEditText(asig);
      b->wwDBLookupComboDlgGrupos->setEditText(grupo);
      b->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    };
    Panel()->BBuscaSesion->click();
    QVERIFY(vistos_.contains(QStringLiteral("FormBuscarSesion")));
    QVERIFY(SesionActual >= 0);
    QCOMPARE(SesionEditada, SesionActual);
    QCOMPARE(Sesiones[SesionActual].NomAsig, Sesiones[c.sesion].NomAsig);
    QCOMPARE(Sesiones[SesionActual].Grupo, Sesiones[c.sesion].Grupo);
    QCOMPARE(Panel()->labNomAsg->text(), asig);
    QCOMPARE(Panel()->labGrup->text(), grupo);
  }

  void limpiarVaciaActualYRetenida() {
    const Celda c = Colocada(false);
    MuestraProfesor(c.prof);
    PulsaCelda(c.dia, c.hora);
    Panel()->BCopiar->click();
    QVERIFY(!Panel()->LSesEditada->text().isEmpty());
    Panel()->BLimpiar->click();
    QCOMPARE(SesionActual, -1);
    QCOMPARE(SesionEditada, -1);
    QCOMPARE(Panel()->LSesEditada->text(), QString());
    QCOMPARE(w_->StatusPanel2->text(), QString());
    QCOMPARE(Panel()->labNomAsg->text(), QString());
    QVERIFY(Panel()->DGConex->isHidden());
  }

  // The text page's "Poner" while holding the text of another cell stores a copy here.
  void textoRetenidoSeCopiaEnOtraCelda() {
    const Celda v = Colocada(true);
    QVERIFY(v.prof >= 0);
    const int slotA = SlotDe(v.dia, v.hora);
    const int k = NuevoTextoLibre();
    QVERIFY(k >= 0);
    TextosLibres[k].Posicion = static_cast<int16_t>(slotA);
    TextosLibres[k].Profesor = v.prof;
    plat::setField(TextosLibres[k].Lineas[0], "Guardia");
    // Another empty cell of the same teacher.
    int diaB = -1, horaB = -1;
    for (int d = 0; d < NumDias && diaB < 0; ++d)
      for (int h = 0; h < NumHoras; ++h)
        if (SlotDe(d, h) != slotA && Profesores[v.prof].Ocupacion[SlotDe(d, h)] == -1) {
          diaB = d;
          horaB = h;
          break;
        }
    QVERIFY(diaB >= 0);
    SesionEditada = -1;
    MuestraProfesor(v.prof);
    PulsaCelda(v.dia, v.hora);
    QCOMPARE(TextoActual, k);
    QCOMPARE(Panel()->PageControl->currentWidget(), Panel()->TabTextoLibre);
    QCOMPARE(Panel()->Textos[0]->currentText(), QStringLiteral("Guardia"));
    QCOMPARE(Panel()->wwDBLookupComboDlgProfTexto->currentText(), Abrev(Profesores, v.prof));
    QVERIFY(Panel()->BQuitarTexto->isEnabled());
    Panel()->BCopiarTexto->click();
    QCOMPARE(TextoEditado, k);
    PulsaCelda(diaB, horaB);
    QCOMPARE(TextoActual, -1);
    QCOMPARE(Panel()->PageControl->currentWidget(), Panel()->TabTextoLibre);
    QVERIFY(Panel()->BPonerTexto->isEnabled());
    Panel()->BPonerTexto->click();
    const int copia = BuscaTextoLibre(diaB, horaB * 2, Profesores, v.prof);
    QVERIFY(copia >= 0);
    QVERIFY(copia != k);
    QCOMPARE(QString::fromLatin1(TextosLibres[copia].Lineas[0]), QStringLiteral("Guardia"));
    QCOMPARE(TextosLibres[k].Posicion, static_cast<int16_t>(slotA));
    QCOMPARE(BuscaTextoLibre(v.dia, v.hora * 2, Profesores, v.prof), k);
  }

  // A command of the panel that reads a box naming no one changes nothing. Fixed seeds, each
  // on a random placed session of the generated school after a random edit (none, the
  // session copied, another one cut, the session reassigned through "&Poner"); names typed
  // into the boxes before the refused one in lower case (the command would take them) and
  // the refused text into its box; then "&Copiar", "&Poner", "&Buscar" or, on the free text
  // page, "&Poner" with the owner boxes. One message quotes the text, the box shows again
  // what it had, and every piece, free text and index is as it was.
  void cajaRechazadaNoCambiaNada() {
    using namespace rechazo_sesion;
    std::vector<Celda> colocadas;
    for (int p = 0; p < NumProfesores; ++p)
      for (int d = 0; Profesores[p].id == p && d < NumDias; ++d)
        for (int h = 0; h < NumHoras; ++h) {
          const int s = Profesores[p].Ocupacion[SlotDe(d, h)];
          if (s >= 0 && Sesiones[s].NumPiezas == 1 && Sesiones[s].Profesor == p &&
              Sesiones[s].NCON == static_cast<int16_t>(Ninguno) &&
              Sesiones[s].NCONFLEX == static_cast<int16_t>(Ninguno))
            colocadas.push_back({p, d, h, s});
        }
    QVERIFY(colocadas.size() > 20);
    for (unsigned semilla : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u}) {
      std::mt19937 azar(semilla);
      auto uno = [&azar](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(azar);
      };
      const QByteArray nombre = "semilla " + QByteArray::number(semilla);
      Celda c = colocadas[uno(colocadas.size())];
      if (Sesiones[c.sesion].Posicion != SlotDe(c.dia, c.hora)) continue;  // cut by a seed
      // A session an earlier seed reassigned shows in its new teacher's timetable.
      if (EsReal(Sesiones[c.sesion].ProfesorReasignado))
        c.prof = Sesiones[c.sesion].ProfesorReasignado;
      const int edicion = static_cast<int>(uno(4));
      if (edicion == 2) {
        // Another session cut: held, out of the timetable.
        const Celda otra = colocadas[uno(colocadas.size())];
        if (otra.sesion != c.sesion && !EsReal(Sesiones[otra.sesion].ProfesorReasignado) &&
            Sesiones[otra.sesion].Posicion == SlotDe(otra.dia, otra.hora)) {
          MuestraProfesor(otra.prof);
          PulsaCelda(otra.dia, otra.hora);
          Panel()->BQuitar->click();
        }
      }
      MuestraProfesor(c.prof);
      PulsaCelda(c.dia, c.hora);
      QVERIFY2(SesionActual == c.sesion, nombre);
      if (edicion == 1) Panel()->BCopiar->click();
      if (edicion == 3) {
        const int otro = ProfesorLibre(c.prof, SlotDe(c.dia, c.hora), true);
        if (otro >= 0) {
          Panel()->wwDBLookupComboDlgLibProf->setEditText(Abrev(Profesores, otro));
          Panel()->BPoner->click();
          MuestraProfesor(otro);
          PulsaCelda(c.dia, c.hora);
        }
      }
      const int orden = static_cast<int>(uno(4));
      const bool texto = orden == 3;
      if (texto) Panel()->PageControl->setCurrentWidget(Panel()->TabTextoLibre);
      QComboBox* cajas[3] = {
          texto ? Panel()->wwDBLookupComboDlgProfTexto : Panel()->wwDBLookupComboDlgLibProf,
          texto ? Panel()->wwDBLookupComboDlgGrupoTexto : Panel()->wwDBLookupComboDlgLibGrupo,
          texto ? Panel()->wwDBLookupComboDlgAulaTexto : Panel()->wwDBLookupComboDlgLibAula};
      auto teclea = [](QComboBox* caja, const QString& t) {
        caja->lineEdit()->selectAll();
        QTest::keyClicks(caja->lineEdit(), t);
        // The list left with Escape: the box keeps what was typed.
        if (QAbstractItemView* l = caja->lineEdit()->completer()->popup(); l->isVisible())
          QTest::keyClick(l, Qt::Key_Escape);
      };
      const auto mala = static_cast<Clase>(uno(3));
      for (int k = 0; k < mala; ++k)
        if (uno(2)) {
          const std::vector<int32_t> e = Tecleables(static_cast<Clase>(k));
          teclea(cajas[k], Codigo(TablaDe(static_cast<Clase>(k)), e[uno(e.size())]).toLower());
        }
      const QString antes = cajas[mala]->currentText();
      const QString rechazable = Rechazable(mala, azar);
      teclea(cajas[mala], rechazable);
      QVERIFY2(cajas[mala]->currentText() == rechazable, nombre);
      const Foto foto = Toma();
      const int lineas = dm_->TablaTextosCelda.recordCount();
      mensajes_->clear();
      QPushButton* boton = orden == 0   ? Panel()->BCopiar
                           : orden == 1 ? Panel()->BPoner
                           : orden == 2 ? Panel()->BBuscaSesion
                                        : Panel()->BPonerTexto;
      QVERIFY2(boton->isEnabled(), nombre);
      QTest::mouseClick(boton, Qt::LeftButton);
      QVERIFY2(mensajes_->shown().size() == 1, nombre);
      QCOMPARE(QString::fromLatin1(mensajes_->shown()[0].text.c_str()), Rechazo(mala, rechazable));
      QCOMPARE(cajas[mala]->currentText(), antes);
      QVERIFY2(!vistos_.contains(QStringLiteral("FormBuscarSesion")), nombre);
      const std::string diferencia = Diferencia(foto, Toma());
      QVERIFY2(diferencia.empty(),
               qPrintable(nombre + ": " + QByteArray::fromStdString(diferencia)));
      QCOMPARE(dm_->TablaTextosCelda.recordCount(), lineas);
      Panel()->PageControl->setCurrentWidget(Panel()->TabSesion);
    }
  }
};

QTEST_MAIN(TFormInfoSesionTest)
#include "TFormInfoSesionTest.moc"
