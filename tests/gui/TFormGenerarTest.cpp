// The generation window over small planted schools: its controls and options tree, the
// buttons Generar, Parar, Saltar Sesion and Salir during real runs, the time limit and the
// automatic resume on a fake clock, the window refusing to close during a run, and the
// progress grid rendered to an image.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ArbolOpciones.h"
#include "engine/Cuadritos.h"
#include "engine/Generar.h"
#include "engine/ModosGeneracion.h"
#include "engine/forms/PintorReloj.h"
#include "engine/forms/SonidoGenerar.h"
#include "engine/forms/TFormGenerar.h"
#include "engine/forms/TFormIncidencias.h"
#include "files/ArchivosPrograma.h"
#include "files/Config.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "support/ModalPrueba.h"
#include "support/MotorPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"
#include "support/TextosCortados.h"
#include "support/RaizFuentes.h"

namespace fs = std::filesystem;
using escuela_prueba::Slot;
using M = MotorPrueba;

namespace {

using testing_support::AlAbrirse;

// The red pixels of a clock's image along the ray at this angle (degrees clockwise from
// twelve), between a third and four fifths of the dial's radius: its second hand.
int RojosEnDireccion(QWidget* reloj, double grados) {
  // The window is not shown: the clock at the size it asks for.
  reloj->resize(reloj->sizeHint());
  const QImage img = reloj->grab().toImage();
  const QRect esfera = CajaEsfera(reloj->rect(), reloj->font());
  const double r = esfera.width() / 2.0;
  const QPointF centro = QRectF(esfera).center();
  int rojos = 0;
  for (double d = r / 3; d < r * 0.8; d += 1) {
    const double a = grados * 3.14159265358979 / 180;
    const QPoint p = (centro + QPointF(d * std::sin(a), -d * std::cos(a))).toPoint();
    const QColor c = img.pixelColor(p);
    if (c.red() > 180 && c.green() < 120 && c.blue() < 120) ++rojos;
  }
  return rojos;
}

int SesionesComoEstan() {
  return 1;
}

// Groups, each with its own teacher and room and one line of one-hour sessions.
std::vector<int> Escuela(int grupos, int sesiones) {
  std::vector<int> lineas;
  for (int g = 0; g < grupos; ++g) {
    const std::string n = std::to_string(g);
    const int l = M::Linea(M::Asig(("M" + n).c_str()), M::Grupo(("G" + n).c_str()),
                           M::Profe(("P" + n).c_str()), M::Aula(("A" + n).c_str()), sesiones);
    NomAsigs[LineasAsig[l].NomAsig].COLORFONDO = 0x0000FF * (g + 1) / 4 + 0x004000;
    for (int k = 0; k < sesiones; ++k) M::Sesion(l);
    lineas.push_back(l);
  }
  return lineas;
}

// The teacher's first candidate cell of every day is taken by a fixed session of another
// line, so the line's blocks weigh candidate slots (and the window pumps).
void Tropiezo(int linea) {
  const int p = LineasAsig[linea].Profesor;
  const std::string n = std::to_string(linea);
  const int fija = M::Linea(M::Asig(("F" + n).c_str()), M::Grupo(("GF" + n).c_str()), p,
                            M::Aula(("AF" + n).c_str()), NumDias);
  for (int d = 0; d < NumDias; ++d) {
    const int slot = Slot(d, 5);
    Profesores[p].CuadroHorario[slot] = Profesores[p].CuadroHorario[slot + 1] = 'o';
    const int pieza = M::Sesion(fija);
    ColocaBloque(pieza, slot);
    Sesiones[pieza].Indicadores |= IndFijada;
  }
}

int NoColocadas() {
  int n = 0;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea != Ninguno && Sesiones[i].Posicion == -1) ++n;
  return n;
}

// Runs `accion` once, at the first round of event processing (the run's first pump).
void AlPrimerBombeo(std::function<void()> accion) {
  QTimer::singleShot(0, std::move(accion));
}

// Runs `accion` once, at the first pump while the block of `pieza` is in hand (its first
// candidate slot is a taken one, so the action comes before the block is placed).
void AlBombeoDelBloque(int pieza, std::function<void()> accion) {
  auto* t = new QTimer;
  t->setInterval(0);
  QObject::connect(t, &QTimer::timeout, [t, pieza, accion] {
    if (UltimoBloque != pieza) return;
    t->stop();
    t->deleteLater();
    accion();
  });
  t->start();
}

}  // namespace

class TFormGenerarTest : public QObject {
  Q_OBJECT

  double reloj_ = 100.0;  // the fake clock, in seconds
  std::function<double()> Reloj() {
    return [this] { return reloj_; };
  }
  std::unique_ptr<TFormGenerar> Ventana(std::string_view modo) {
    PreparaGenerar(modo);
    auto f = std::make_unique<TFormGenerar>(nullptr, TServiciosGenerar{}, Reloj());
    f->PonIntervaloBombeo(0);
    f->show();
    return f;
  }

 private slots:
  void initTestCase() {
    carpeta_ = std::make_unique<testing_support::TempProgramFolder>();
    mensajes_ = std::make_unique<testing_support::ScriptedMessages>();
    mensajes_->setDefault(plat::MsgAnswer::Yes);
    dataMod_ = std::make_unique<TDataMod>();
    QVERIFY(static_cast<bool>(dataMod_->EstadoBases()));
    QVERIFY(static_cast<bool>(CreaTablas()));
    QVERIFY(static_cast<bool>(CreaArchivosPrograma()));
    for (const char* f : {"nodos1.tvw", "nodos2.tvw"})
      fs::copy_file(testing_support::raizFuentes() / "data" / f, carpeta_->path() / f);
  }

  void init() {
    QCOMPARE(estado_prueba::ModeloConCapacidadesDeReserva(), 1);
    estado_prueba::EstadoDeInicio();
    escuela_prueba::VaciaEscuela();
    LiberaTablasNumerar();
    QCOMPARE(ReservaAuxLineas(), 1);
    LimpiaAuxLineas();
    AjustesDeInicio();
    MinutosPorSesion = 0;
    SegundosParada = 10;
    MarcaParada = 0.0;
    SesionEditada = -1;
    LineasDesplazadas[0] = -1;
    SolucionEnMemoria = true;
    SolucionModificada = false;
    ReorganizacionAuto = false;
    PonEntornoGenerar(nullptr);
    PonRegenera(SesionesComoEstan);
    mensajes_->clear();
    // The rows of the progress grid come from the groups' table when it is open (a data
    // check of an earlier run opens it); these schools live in the model alone.
    dataMod_->TablaGrup.close();
    std::error_code ec;
    fs::remove(carpeta_->path() / "RESPALDO.DAT", ec);
    plat::setField(NombreRespaldo, "RESPALDO");
  }
  void cleanup() { PonRegenera(nullptr); }

  void cleanupTestCase() {
    LiberaTablasNumerar();
    dataMod_.reset();
    mensajes_.reset();
    carpeta_.reset();
  }

  void creationShowsTheSettingsAndOnlyGenerarAndSalir() {
    Potencia = 4;
    SegundosParada = 25;
    MinutosPorSesion = 3;
    NivelContigDeseado = 2;
    NivelContigObligado = 2;
    auto f = Ventana(ModoPonerNoColocadas);
    QCOMPARE(f->windowTitle(), QStringLiteral("Generar"));
    QCOMPARE(FormGenerar, f.get());
    QCOMPARE(f->TrackBarPotencia->value(), 4);
    QCOMPARE(f->EdTiempoParada->value(), 25);
    QCOMPARE(f->EdTiempoMaxSesion->value(), 3);
    QVERIFY(f->BGenerar->isVisible());
    QVERIFY(f->BSalir->isVisible());
    QVERIFY(!f->BParar->isVisible());
    QVERIFY(!f->BSigSes->isVisible());
    QVERIFY(!f->CBGenAvanzada->isChecked());
    QVERIFY(!f->BConfGenAv->isVisible());
    QVERIFY(!f->wwDBNavigatorConfGen->isVisible());
    QCOMPARE(f->TreeCondiciones->height(), 177);
    // Normal generation: the tree of nodos1.tvw, each option with its children.
    QCOMPARE(f->TreeCondiciones->topLevelItemCount(), 9);
    QVERIFY(!BuscaOpcion(f->Arbol(), OpMostrarCambios));
    const TNodoOpcion* contig = BuscaOpcion(f->Arbol(), "CONTIG\xDCIDAD");
    QVERIFY(contig);
    QCOMPARE(HijoMarcado(*contig, 3), 2);  // (2, 2): "Obligatoria"
    QCOMPARE(f->TreeCondiciones->topLevelItem(2)->child(2)->checkState(0), Qt::Checked);
    QCOMPARE(&HostGeneracion(), static_cast<THostGeneracion*>(f.get()));
    f.reset();
    QVERIFY(FormGenerar == nullptr);
    QCOMPARE(&HostGeneracion(), &HostNulo());
  }

  // The window opens at its designed size with every text whole, in both kinds of
  // generation; the weight set's description shows from its start.
  void tamanoDisenadoSinTextosCortados() {
    for (bool avanzada : {false, true}) {
      GeneracionAvanzada = avanzada;
      auto f = Ventana(ModoPonerNoColocadas);
      f->show();
      QVERIFY(QTest::qWaitForWindowExposed(f.get()));
      QCOMPARE(f->size(), QSize(714, 540));
      const QStringList cortados = testing_support::TextosCortados(*f);
      QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
      if (avanzada) {
        QVERIFY(f->wwDBEditConfGen->isVisible());
        QCOMPARE(f->wwDBEditConfGen->cursorPosition(), 0);
      }
    }
    GeneracionAvanzada = 0;
  }

  // The session clock runs only while a block is in hand: waiting before Generar does not
  // reach the time limit (a skip then would turn the new run into a restart). The total
  // clock, too, counts the run only: not before Generar, not after the finish.
  void theTimeLimitWaitsForTheFirstBlock() {
    const auto lineas = Escuela(2, 2);
    Tropiezo(lineas[1]);
    auto f = Ventana(ModoPonerNoColocadas);
    f->EdTiempoMaxSesion->setValue(1);
    f->LeeOpciones();
    reloj_ += 600;
    f->Timer1Timer();
    QCOMPARE(EstadoParada, ParadaNinguna);
    QCOMPARE(f->OvcClockSesion->text(), QStringLiteral("00:00:00"));
    QCOMPARE(f->OvcClockTotal->text(), QStringLiteral("00:00:00"));
    QString enMarcha;
    AlPrimerBombeo([&] {
      reloj_ += 7;  // seven seconds of the run
      f->Timer1Timer();
      enMarcha = f->OvcClockTotal->text();
    });
    f->BGenerar->click();
    QCOMPARE(enMarcha, QStringLiteral("00:00:07"));
    // The dial shows it too: the second hand at seven seconds past, not at twelve.
    QVERIFY(RojosEnDireccion(f->OvcClockTotal, 7 * 6) >= 5);
    QCOMPARE(RojosEnDireccion(f->OvcClockTotal, 0), 0);
    QVERIFY(GeneracionTerminada());
    QCOMPARE(NoColocadas(), 0);
    reloj_ += 30;  // the window stays open after the finish
    f->Timer1Timer();
    QCOMPARE(f->OvcClockTotal->text(), QStringLiteral("00:00:07"));
  }

  // While the data check's question waits for the user, the total clock stands.
  void theTotalClockStandsWhileTheCheckQuestionWaits() {
    escuela_prueba::EscuelaBasica();
    for (int t = 0; t < NumProfesores; ++t) {
      Profesores[t].MAXIMO = MaxHorasProf;
      Profesores[t].MINHDIA = MinHorasProf;
    }
    for (int r = 0; r < NumAsigProfs; ++r)
      for (int k = 0; k < 10; ++k)
        if (AsigProfs[r].PR[k][0])
          AsigProfs[r].Profesores[k] = BuscaEntidad(Profesores, AsigProfs[r].PR[k], -1);
    auto f = Ventana(ModoPonerTodas);
    PreguntarComprobar = true;
    struct Pregunta : plat::MessageService {
      explicit Pregunta(std::function<void()> alMostrar)
          : alMostrar_(std::move(alMostrar)), previa_(&plat::messageService()) {
        plat::setMessageService(this);
      }
      ~Pregunta() override { plat::setMessageService(previa_); }
      plat::MsgAnswer show(std::string_view texto, std::string_view, plat::MsgIcon,
                           plat::MsgButtons) override {
        textos.push_back(std::string(texto));
        alMostrar_();
        return plat::MsgAnswer::No;
      }
      std::function<void()> alMostrar_;
      plat::MessageService* previa_;
      std::vector<std::string> textos;
    } pregunta([&] {
      reloj_ += 90;  // the user reads the question for a minute and a half
      f->Timer1Timer();
    });
    f->BGenerar->click();
    QCOMPARE(pregunta.textos.size(), std::size_t{1});
    QVERIFY(QString::fromLatin1(pregunta.textos[0]).contains(QStringLiteral("COMPROBACIONES")));
    QVERIFY(GeneracionTerminada());
    QCOMPARE(f->OvcClockTotal->text(), QStringLiteral("00:00:00"));
    PreguntarComprobar = false;
  }

  void theTreeIsRadioAndItsChecksBecomeTheSettings() {
    auto f = Ventana(ModoMoverNoCondic);
    QTreeWidgetItem* contig = f->TreeCondiciones->topLevelItem(2);
    QCOMPARE(contig->text(0), plat::toQString(OpContiguidad));
    contig->child(1)->setCheckState(0, Qt::Checked);  // a click on "Si"
    QCOMPARE(contig->child(0)->checkState(0), Qt::Unchecked);
    contig->child(1)->setCheckState(0, Qt::Unchecked);  // a radio item stays checked
    QCOMPARE(contig->child(1)->checkState(0), Qt::Checked);
    f->TrackBarPotencia->setValue(5);
    f->EdTiempoParada->setValue(0);
    f->LeeOpciones();
    QCOMPARE(int(Potencia), 5);
    QCOMPARE(int(NivelContigDeseado), 2);
    QCOMPARE(int(NivelContigObligado), 1);  // "Si" in a move mode
    QCOMPARE(SegundosParada, 0);
    // The review pass reads power 1 whatever the slider says.
    Repaso = 1;
    f->LeeOpciones();
    QCOMPARE(int(Potencia), 1);
    Repaso = 0;
    // Without half-hour mode "Sesiones en mitad de una hora" always reads "No".
    QVERIFY(f->MarcaOpcion(OpSesionesMitad, 1));
    f->LeeOpciones();
    QCOMPARE(SesionesEnMitad, 0);
    QCOMPARE(HijoMarcado(*BuscaOpcion(f->Arbol(), OpSesionesMitad), 2), 0);
  }

  // Every option of every condition shows its box; a click on "Obligatoria" under
  // "Ponderación", on its text or on its box, chooses it and unchecks its siblings.
  void everyOptionHasABoxAndAClickChoosesIt() {
    for (const bool enCaja : {false, true}) {
      NivelPonderDeseado = NivelPonderObligado = 0;
      auto f = Ventana(ModoPonerNoColocadas);
      QTreeWidget* t = f->TreeCondiciones;
      QTreeWidgetItem* ponder = nullptr;
      for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* o = t->topLevelItem(i);
        for (int k = 0; k < o->childCount(); ++k)
          QVERIFY2(o->child(k)->data(0, Qt::CheckStateRole).isValid(),
                   qPrintable(o->text(0) + QLatin1Char('/') + o->child(k)->text(0)));
        if (o->text(0) == plat::toQString(OpPonderacion)) ponder = o;
      }
      QVERIFY(ponder);
      QCOMPARE(ponder->childCount(), 3);
      t->expandItem(ponder);
      QTreeWidgetItem* obligatoria = ponder->child(2);
      QCOMPARE(obligatoria->checkState(0), Qt::Unchecked);
      t->scrollToItem(obligatoria);
      const QRect r = t->visualItemRect(obligatoria);
      QVERIFY(r.isValid());
      // The box stands at the row's left after the indentation; the text further right.
      QStyleOptionViewItem opcion;
      opcion.initFrom(t);
      opcion.rect = r;
      opcion.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
      const QRect caja =
          t->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, t);
      const QPoint punto = enCaja ? caja.center() : QPoint(r.right() - 4, r.center().y());
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, punto);
      QCOMPARE(obligatoria->checkState(0), Qt::Checked);
      QCOMPARE(ponder->child(0)->checkState(0), Qt::Unchecked);
      f->LeeOpciones();
      QCOMPARE(int(NivelPonderDeseado), 1);
      QCOMPARE(int(NivelPonderObligado), 1);
    }
  }

  void theAdvancedSwitchLoadsTheOtherTree() {
    auto f = Ventana(ModoPonerNoColocadas);
    f->CBGenAvanzada->click();
    QVERIFY(f->CBGenAvanzada->isChecked());
    QVERIFY(f->BConfGenAv->isVisible());
    QVERIFY(f->wwDBNavigatorConfGen->isVisible());
    QVERIFY(f->LCombEncontradas->isVisible());
    QCOMPARE(f->TreeCondiciones->height(), 144);
    QVERIFY(BuscaOpcion(f->Arbol(), OpMostrarCambios));
    QVERIFY(f->MarcaOpcion(OpMostrarCambios, 1));
    f->LeeOpciones();
    QCOMPARE(int(MostrarCambios), 1);
    QCOMPARE(GeneracionAvanzada, 1);
    // The weight set in use is shown by its description.
    QVERIFY(!f->wwDBEditConfGen->text().isEmpty());
    f->CBGenAvanzada->click();
    QCOMPARE(int(MostrarCambios), 0);
    QVERIFY(!f->BConfGenAv->isVisible());
    QVERIFY(!BuscaOpcion(f->Arbol(), OpMostrarCambios));
    f->LeeOpciones();
    QCOMPARE(GeneracionAvanzada, 0);
  }

  void aMissingTreeFileIsReportedAndLeavesTheSettings() {
    fs::rename(carpeta_->path() / "nodos1.tvw", carpeta_->path() / "guardado.tvw");
    NivelPrefDeseado = 1;
    {
      auto f = Ventana(ModoPonerNoColocadas);
      QCOMPARE(f->TreeCondiciones->topLevelItemCount(), 0);
      f->LeeOpciones();
      QCOMPARE(int(NivelPrefDeseado), 1);
    }
    fs::rename(carpeta_->path() / "guardado.tvw", carpeta_->path() / "nodos1.tvw");
    QVERIFY(!mensajes_->shown().empty());
    QVERIFY(mensajes_->shown().back().text.find("nodos1.tvw") != std::string::npos);
  }

  void generarPlacesEverythingAndFinishes() {
    Escuela(3, 4);
    auto f = Ventana(ModoPonerNoColocadas);
    f->BGenerar->click();
    QCOMPARE(NoColocadas(), 0);
    QCOMPARE(InformeConsistencia(), std::string());
    QVERIFY(GeneracionTerminada());
    QCOMPARE(f->labTextoGen->text(), QStringLiteral(" \n* * *   F I N   * * * "));
    QCOMPARE(f->labActSes->text(), QStringLiteral("0"));
    QCOMPARE(f->labSinColSes->text(), QStringLiteral("0"));
    QCOMPARE(f->labMemDisp->text(), QStringLiteral("1048576"));
    QCOMPARE(f->labTotSes->text(), QStringLiteral("12"));
    QVERIFY(f->BSalir->isVisible());
    QVERIFY(!f->BGenerar->isVisible());
    QVERIFY(!f->BParar->isVisible());
    QVERIFY(!f->BSigSes->isVisible());
    QCOMPARE(f->Sonidos().Sonando(), QStringLiteral("eureka.wav"));
    QVERIFY(fs::exists(carpeta_->path() / "RESPALDO.DAT"));
    // Salir stops the sound, forgets the held session and closes.
    SesionEditada = 3;
    f->BSalir->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(f->Sonidos().Sonando(), QString());
    QCOMPARE(PiezaEditadaGen, -1);
    QVERIFY(ClavesPendientes);
  }

  // "PonerTodas" on a hand-made school through the window: the keys, the numbering with
  // its check, the stacking, the walk, the review and the finish with its backup copy.
  void ponerTodasPreparesAndPlacesTheSchool() {
    escuela_prueba::EscuelaBasica();
    for (int t = 0; t < NumProfesores; ++t) {
      Profesores[t].MAXIMO = MaxHorasProf;
      Profesores[t].MINHDIA = MinHorasProf;
    }
    for (int r = 0; r < NumAsigProfs; ++r)
      for (int k = 0; k < 10; ++k)
        if (AsigProfs[r].PR[k][0])
          AsigProfs[r].Profesores[k] = BuscaEntidad(Profesores, AsigProfs[r].PR[k], -1);
    auto f = Ventana(ModoPonerTodas);
    f->BGenerar->click();
    QVERIFY(GeneracionTerminada());
    QVERIFY(UltimaSesion >= 10);
    QCOMPARE(NoColocadas(), 0);
    QCOMPARE(InformeConsistencia(), std::string());
    QCOMPARE(f->labTextoGen->text(), QStringLiteral(" \n* * *   F I N   * * * "));
    QCOMPARE(f->labTotSes->text(), QString::number(UltimaSesion + 1));
    QVERIFY(fs::exists(carpeta_->path() / "RESPALDO.DAT"));
    QVERIFY(SolucionModificada);
    QVERIFY(ClavesPendientes);
    // The progress grid shows the placed sessions.
    bool alguna = false;
    for (int c = 0; c < GeometriaCuadritos().ColumnasVisibles() && !alguna; ++c)
      alguna = ColorCuadrito(0, c) != ColorRejillaCuadritos;
    QVERIFY(alguna);
  }

  void pararStopsTheRunAndGenerarResumesIt() {
    const auto lineas = Escuela(4, 4);
    Tropiezo(lineas[2]);
    auto f = Ventana(ModoPonerNoColocadas);
    bool visiblesEnMarcha = false;
    AlPrimerBombeo([&] {
      visiblesEnMarcha = f->BParar->isVisible() && f->BSigSes->isVisible() &&
                         !f->BGenerar->isVisible() && !f->BSalir->isVisible();
      f->BParar->click();
    });
    f->BGenerar->click();
    QVERIFY(visiblesEnMarcha);
    QVERIFY(!GeneracionTerminada());
    QCOMPARE(ParadaUsuario, 1);
    QCOMPARE(EstadoParada, ParadaDetener);
    QVERIFY(f->BGenerar->isVisible());
    QVERIFY(f->BSalir->isVisible());
    QVERIFY(!f->BParar->isVisible());
    QVERIFY(NoColocadas() > 0);
    // A stop the user asked for is no failure: no cannot-place banner.
    QVERIFY2(!f->labTextoGen->text().contains(QStringLiteral("NO PUEDO")),
             qPrintable(f->labTextoGen->text()));
    QCOMPARE(f->Sonidos().Sonando(), QStringLiteral("nopuedo.wav"));
    // The timer waits for the user after Parar.
    reloj_ += 3600;
    f->Timer1Timer();
    QVERIFY(!GeneracionTerminada());
    f->BGenerar->click();
    QVERIFY(GeneracionTerminada());
    QCOMPARE(InformeConsistencia(), std::string());
  }

  void saltarSesionLeavesTheBlockAndGoesOn() {
    const auto lineas = Escuela(4, 4);
    Tropiezo(lineas[2]);
    auto f = Ventana(ModoPonerNoColocadas);
    AlBombeoDelBloque(8, [&] { f->BSigSes->click(); });
    f->BGenerar->click();
    QVERIFY(GeneracionTerminada());
    QCOMPARE(NoColocadas(), 1);  // no review pass in this mode
    QCOMPARE(f->labSinColSes->text(), QStringLiteral("1"));
    QCOMPARE(f->Sonidos().Sonando(), QStringLiteral("eureka.wav"));
    QCOMPARE(ParadaUsuario, 0);
  }

  void theTimeLimitSkipsTheBlockOnTheFakeClock() {
    const auto lineas = Escuela(4, 4);
    Tropiezo(lineas[2]);
    auto f = Ventana(ModoPonerNoColocadas);
    f->EdTiempoMaxSesion->setValue(1);
    AlBombeoDelBloque(8, [&] {
      reloj_ += 59;  // within the minute: nothing
      f->Timer1Timer();
      QCOMPARE(EstadoParada, ParadaNinguna);
      reloj_ += 2;
      f->Timer1Timer();
    });
    f->BGenerar->click();
    QVERIFY(GeneracionTerminada());
    QCOMPARE(NoColocadas(), 1);
    QCOMPARE(MinutosPorSesion, 1);
  }

  void aStopByItselfResumesAfterThePause() {
    Escuela(1, 3);
    const int p = M::Profe("PA");
    for (char& c : Profesores[p].CuadroHorario) c = 'z';
    Profesores[p].CuadroHorario[Slot(0, 0)] = Profesores[p].CuadroHorario[Slot(0, 0) + 1] = '.';
    Profesores[p].CuadroHorario[Slot(1, 0)] = Profesores[p].CuadroHorario[Slot(1, 0) + 1] = '.';
    const int la = M::Linea(M::Asig("MA"), M::Grupo("GA"), p, M::Aula("AA"), 4);
    NomAsigs[LineasAsig[la].NomAsig].COLORFONDO = 0x00FF00;
    for (int k = 0; k < 4; ++k) M::Sesion(la);
    auto f = Ventana(ModoPonerNoColocadas);
    f->EdTiempoParada->setValue(10);
    reloj_ += 5;
    f->BGenerar->click();
    QVERIFY(!GeneracionTerminada());
    QCOMPARE(ParadaUsuario, 0);
    QVERIFY(MarcaParada > 0.0);
    QVERIFY(f->labTextoGen->text().contains(QStringLiteral("NO PUEDO COLOCAR")));
    QVERIFY(f->BGenerar->isVisible());
    // The progress grid: the failed line's group shows only the two sessions placed, in
    // its subject's colour; the rest of its row keeps the grid's colour.
    {
      const int fila = NumFilasCuadritos - 1;
      QCOMPARE(FilasCuadritos[static_cast<std::size_t>(fila)], LineasAsig[la].Grupo);
      const TGeometriaCuadritos g = GeometriaCuadritos();
      const QImage img = f->DGCuadritos->grab().toImage();
      const QColor asig(
          QColor::fromRgb(NomAsigs[LineasAsig[la].NomAsig].COLORFONDO & 0xFF,
                          (NomAsigs[LineasAsig[la].NomAsig].COLORFONDO >> 8) & 0xFF,
                          (NomAsigs[LineasAsig[la].NomAsig].COLORFONDO >> 16) & 0xFF));
      int coloreadas = 0, rejilla = 0;
      for (int c = 0; c < g.ColumnasVisibles(); ++c) {
        const QColor px(img.pixel(g.X + c * 3 + 1, g.Y + fila * 3 + 1));
        if (px == QColor(0x0B, 0xC0, 0xD5))
          ++rejilla;
        else if (px == asig)
          ++coloreadas;
      }
      QCOMPARE(coloreadas, 2);
      QCOMPARE(rejilla, g.ColumnasVisibles() - 2);
    }
    // The pause is read on a clock of its own: the total clock stands after the stop.
    reloj_ += 9.5;
    f->Timer1Timer();
    QVERIFY(!GeneracionTerminada());
    QCOMPARE(f->OvcClockTotal->text(), QStringLiteral("00:00:00"));
    reloj_ += 1.0;
    f->Timer1Timer();
    QVERIFY(GeneracionTerminada());
    QCOMPARE(NoColocadas(), 2);
    QCOMPARE(f->OvcClockTotal->text(), QStringLiteral("00:00:00"));  // the runs took no time
  }

  void theWindowRefusesToCloseDuringARun() {
    const auto lineas = Escuela(4, 4);
    Tropiezo(lineas[2]);
    auto f = Ventana(ModoPonerNoColocadas);
    bool visibleTrasCerrar = false, enMarcha = false;
    AlPrimerBombeo([&] {
      enMarcha = f->EnMarcha();
      f->close();
      f->reject();
      QTest::keyClick(f.get(), Qt::Key_Escape);
      visibleTrasCerrar = f->isVisible();
      // A second run cannot start meanwhile.
      f->BGenerarClick();
    });
    f->BGenerar->click();
    QVERIFY(enMarcha);
    QVERIFY(visibleTrasCerrar);
    QVERIFY(f->isVisible());
    QVERIFY(GeneracionTerminada());
    QCOMPARE(NoColocadas(), 0);
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
  }

  // The whole round from the menu: the window opens, runs, is left with Salir; the
  // incidents of the run are listed, and a solution window is asked for.
  void abreVentanaGenerarRunsAndListsTheIncidents() {
    Escuela(2, 2);
    // A "*" teacher without a pool: its session cannot get a teacher (an incident).
    const int l = M::Linea(M::Asig("ING"), M::Grupo("GI"), Indeterminado, M::Aula("AI"));
    M::Sesion(l);
    int soluciones = 0, vistas = 0;
    TServiciosGenerar s;
    s.solucionAbierta = [] { return false; };
    s.abreSolucion = [&] { ++soluciones; };
    s.actualizaVista = [&] { ++vistas; };
    QString banner;
    AlAbrirse<TFormGenerar>([&](TFormGenerar* f) {
      f->PonIntervaloBombeo(0);
      f->BGenerar->click();
      banner = f->labTextoGen->text();
      f->BSalir->click();
    });
    QStringList incidencias;
    int altoFila = 0, altoLetra = 0;
    AlAbrirse<TFormIncidencias>([&](TFormIncidencias* f) {
      for (int r = 0; r < f->DBGrid1->model()->rowCount(); ++r)
        incidencias << f->DBGrid1->model()->index(r, 0).data().toString();
      altoFila = f->DBGrid1->rowHeight(0);
      altoLetra = f->DBGrid1->fontMetrics().height();
      f->BCerrar->click();
    });
    AbreVentanaGenerar(nullptr, ModoPonerNoColocadas, s);
    QVERIFY(FormGenerar == nullptr);
    QVERIFY(banner.contains(QStringLiteral("NO PUEDO COLOCAR")));
    QCOMPARE(incidencias.size(), 1);
    QVERIFY(
        incidencias[0].startsWith(QStringLiteral("Compruebe si el profesor de la asignatura ING")));
    // One line of text, one line of list.
    QVERIFY(altoFila >= altoLetra);
    QVERIFY2(altoFila < 2 * altoLetra, qPrintable(QString::number(altoFila)));
    QCOMPARE(soluciones, 1);
    QCOMPARE(vistas, 1);
    QCOMPARE(Sesiones[UltimaSesion].Posicion, -1);
  }

  void theProgressGridPaintsPlacedSubjectsInTheirColours() {
    Escuela(2, 2);
    // A piece without a subject name takes the grid's colour, never another's.
    const int l = M::Linea(Ninguno, 1, M::Profe("PX"), M::Aula("AX"), 1);
    const int sinAsig = M::Sesion(l);
    Sesiones[sinAsig].NomAsig = Ninguno;
    NomAsigs[0].COLORFONDO = 0x0000FF;  // red as a TColor (0x00BBGGRR)
    ColocaBloque(0, Slot(0, 0));
    ColocaBloque(sinAsig, Slot(1, 2));
    QCOMPARE(Sesiones[sinAsig].Posicion, Slot(1, 2));
    auto f = Ventana(ModoPonerNoColocadas);
    QCOMPARE(NumFilasCuadritos, 2);
    const TGeometriaCuadritos g = GeometriaCuadritos();
    QCOMPARE(g.Ancho, 90);  // 5 days x 6 hours
    QCOMPARE(g.Alto, 6);
    QCOMPARE(g.X, 60);
    QCOMPARE(g.Y, 67);
    const QImage img = f->DGCuadritos->grab().toImage();
    auto celda = [&](int fila, int col) {
      return QColor(img.pixel(g.X + col * 3 + 1, g.Y + fila * 3 + 1));
    };
    const QColor rejilla(0x0B, 0xC0, 0xD5);
    QCOMPARE(celda(0, 0), QColor(255, 0, 0));
    QCOMPARE(celda(0, 1), rejilla);
    QCOMPARE(celda(1, 6 + 2), rejilla);
    QCOMPARE(celda(1, 0), rejilla);
    QCOMPARE(ColorCuadrito(1, 6 + 2), ColorRejillaCuadritos);
  }

 private:
  std::unique_ptr<testing_support::TempProgramFolder> carpeta_;
  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TDataMod> dataMod_;
};

QTEST_MAIN(TFormGenerarTest)
#include "TFormGenerarTest.moc"
