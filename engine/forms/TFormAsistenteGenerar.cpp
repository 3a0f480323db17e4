/*
 * Builds a two-page wizard. The first page offers the actions, which are enabled from
 * CuentaAsistente's counts and captioned with counts or session descriptions; the second page
 * offers the strength and the show-changes option. Paso tracks the page and MuestraPaso acts on
 * it: a step past the second page runs Ejecuta, which prepares the action and hands the mode and
 * choice to the generator. Each showEvent resets to the first page and applies Tag's preselection.
 */
#include "engine/forms/TFormAsistenteGenerar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/Eleccion.h"
#include "model/Modelo.h"
#include "platform/qt/QtText.h"

// Filled by every constructor, so the captions from the last window constructed are the ones kept.
QString TextosBaseAcciones[7];

namespace {

// The object name lets translation and tests find the button. Joining the group makes the buttons
// exclusive.
QRadioButton* Radio(QWidget* padre, QButtonGroup* grupo, QVBoxLayout* caja, const char* nombre,
                    std::string_view texto) {
  auto* r = new QRadioButton(plat::toQString(texto), padre);
  r->setObjectName(QString::fromLatin1(nombre));
  grupo->addButton(r);
  caja->addWidget(r);
  return r;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(QString::fromLatin1(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  // Keeps a focused button from becoming the dialog's default for Enter.
  b->setAutoDefault(false);
  return b;
}

QString Describe(int pieza) {
  // Used only for buttons that AccionAbierta left enabled.
  char buf[TamDescripcion];
  return plat::toQString(DescribeSesion(Sesiones[pieza], buf));
}

}  // namespace

TFormAsistenteGenerar::TFormAsistenteGenerar(QWidget* owner, TServiciosGenerar servicios,
                                             TGenerador generador)
    : QDialog(owner), servicios_(std::move(servicios)), generador_(std::move(generador)) {
  setObjectName(QStringLiteral("FormAsistenteGenerar"));
  setWindowTitle(QStringLiteral("Asistente para generar horarios"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(520, 340);

  Draw3D1 = new QWidget(this);
  Draw3D1->setObjectName(QStringLiteral("Draw3D1"));
  auto* caja1 = new QVBoxLayout(Draw3D1);
  auto* grupo1 = new QButtonGroup(Draw3D1);
  RBPonerTodas = Radio(Draw3D1, grupo1, caja1, "RBPonerTodas", "Poner todas las sesiones.");
  RBPonerNoColocadas =
      Radio(Draw3D1, grupo1, caja1, "RBPonerNoColocadas", "Poner las sesiones no colocadas.");
  RBPonerEditada = Radio(Draw3D1, grupo1, caja1, "RBPonerEditada", "Poner sesi\xF3n editada.");
  RBPonerActual = Radio(Draw3D1, grupo1, caja1, "RBPonerActual",
                        "Poner sesi\xF3n actual (de lista de no colocadas)");
  RBMoverNoCondic = Radio(Draw3D1, grupo1, caja1, "RBMoverNoCondic",
                          "Mover las sesiones que no cumplen las condiciones.");
  RBMoverMarcadas =
      Radio(Draw3D1, grupo1, caja1, "RBMoverMarcadas", "Mover las sesiones marcadas.");
  RBMoverEditada = Radio(Draw3D1, grupo1, caja1, "RBMoverEditada", "Mover sesi\xF3n editada.");
  RBMoverActual = Radio(Draw3D1, grupo1, caja1, "RBMoverActual", "Mover sesi\xF3n actual.");
  caja1->addStretch();
  RBPonerNoColocadas->setChecked(true);

  Draw3D2 = new QWidget(this);
  Draw3D2->setObjectName(QStringLiteral("Draw3D2"));
  auto* caja2 = new QVBoxLayout(Draw3D2);
  auto* grupo2 = new QButtonGroup(Draw3D2);
  RBPrueba = Radio(Draw3D2, grupo2, caja2, "RBPrueba",
                   "Hacer un generaci\xF3n r\xE1pida para comprobar incompatibilidades.");
  RBMedia1 =
      Radio(Draw3D2, grupo2, caja2, "RBMedia1", "Generar a potencia media y condiciones normales.");
  RBMedia2 =
      Radio(Draw3D2, grupo2, caja2, "RBMedia2", "Generar a potencia media y condiciones fuertes.");
  RBAlta =
      Radio(Draw3D2, grupo2, caja2, "RBAlta", "Generar a potencia alta y condiciones fuertes.");
  CBMostrarCambios = new QCheckBox(QStringLiteral("Mostrar cambios."), Draw3D2);
  CBMostrarCambios->setObjectName(QStringLiteral("CBMostrarCambios"));
  caja2->addSpacing(8);
  caja2->addWidget(CBMostrarCambios);
  caja2->addStretch();
  RBMedia1->setChecked(true);

  Draw3Dbajo = new QWidget(this);
  Draw3Dbajo->setObjectName(QStringLiteral("Draw3Dbajo"));
  auto* bajo = new QHBoxLayout(Draw3Dbajo);
  LTitulo = new QLabel(QStringLiteral("Asistente para generar horarios"), Draw3Dbajo);
  LTitulo->setObjectName(QStringLiteral("LTitulo"));
  BAyuda = ::Boton(Draw3Dbajo, "BAyuda", "A&yuda");
  BCerrar = ::Boton(Draw3Dbajo, "BCerrar", "&Cerrar");
  BAnterior = ::Boton(Draw3Dbajo, "BAnterior", "&Anterior");
  BSiguiente = ::Boton(Draw3Dbajo, "BSiguiente", "&Siguiente");
  bajo->addWidget(LTitulo, 1);
  for (QPushButton* b : {BAyuda, BCerrar, BAnterior, BSiguiente}) bajo->addWidget(b);
  connect(BCerrar, &QPushButton::clicked, this, &TFormAsistenteGenerar::BCerrarClick);
  connect(BAnterior, &QPushButton::clicked, this, &TFormAsistenteGenerar::BAnteriorClick);
  connect(BSiguiente, &QPushButton::clicked, this, &TFormAsistenteGenerar::BSiguienteClick);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Draw3D1, 1);
  principal->addWidget(Draw3D2, 1);
  principal->addWidget(Draw3Dbajo);

  // Indices 0 to 6 here are the ones MuestraPaso passes to con(). RBPonerTodas takes no count and
  // is left out.
  QRadioButton* contadas[7] = {RBPonerNoColocadas, RBPonerEditada, RBPonerActual, RBMoverNoCondic,
                               RBMoverMarcadas,    RBMoverEditada, RBMoverActual};
  for (int i = 0; i < 7; ++i) TextosBaseAcciones[i] = contadas[i]->text();
  Draw3D2->hide();
}

QRadioButton* TFormAsistenteGenerar::Boton(TAccionAsistente a) const {
  // Indexed by the enumeration's value, so this order must follow TAccionAsistente.
  QRadioButton* const botones[NumAccionesAsistente] = {
      RBPonerTodas,    RBPonerNoColocadas, RBPonerEditada, RBPonerActual,
      RBMoverNoCondic, RBMoverMarcadas,    RBMoverEditada, RBMoverActual};
  return botones[static_cast<int>(a)];
}

TAccionAsistente TFormAsistenteGenerar::AccionElegida() const {
  for (int i = 0; i < NumAccionesAsistente; ++i) {
    const auto a = static_cast<TAccionAsistente>(i);
    if (Boton(a)->isChecked()) return a;
  }
  // Fallback when no action button is checked.
  return TAccionAsistente::PonerNoColocadas;
}

TEleccionAsistente TFormAsistenteGenerar::Eleccion() const {
  TEleccionAsistente e;
  // Media1 is also the fallback when no strength is checked.
  e.Fuerza = RBPrueba->isChecked()   ? TFuerzaAsistente::Prueba
             : RBMedia1->isChecked() ? TFuerzaAsistente::Media1
             : RBMedia2->isChecked() ? TFuerzaAsistente::Media2
             : RBAlta->isChecked()   ? TFuerzaAsistente::Alta
                                     : TFuerzaAsistente::Media1;
  e.MostrarCambios = CBMostrarCambios->isChecked();
  return e;
}

void TFormAsistenteGenerar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TFormAsistenteGenerar::FormActivate() {
  // Any other Tag keeps whatever action is checked.
  if (Tag == 2) RBPonerActual->setChecked(true);
  if (Tag == 3) RBMoverActual->setChecked(true);
  Paso = 1;
  MuestraPaso();
}

void TFormAsistenteGenerar::BAnteriorClick() {
  if (Paso > 1) {
    --Paso;
    MuestraPaso();
  }
}

void TFormAsistenteGenerar::BSiguienteClick() {
  // An action that concerns no session cannot be run, even when it is the checked one.
  if (Paso == 1 && !Boton(AccionElegida())->isEnabled()) return;
  ++Paso;
  MuestraPaso();
}

void TFormAsistenteGenerar::BCerrarClick() {
  reject();
}

void TFormAsistenteGenerar::MuestraPaso() {
  Draw3D1->hide();
  Draw3D2->hide();
  if (Paso == 1) {
    const TCuentasAsistente c = CuentaAsistente();
    // With nothing placed, placing all is the only choice, so the second page is shown at once.
    // Setting Paso to 2 ends the recursion.
    if (!c.HayColocadas) {
      RBPonerTodas->setChecked(true);
      Paso = 2;
      MuestraPaso();
      return;
    }
    for (int i = 0; i < NumAccionesAsistente; ++i) {
      const auto a = static_cast<TAccionAsistente>(i);
      // A disabled button may still be the checked one; BSiguienteClick refuses to advance then.
      Boton(a)->setEnabled(AccionAbierta(a, c));
    }
    auto con = [](int i, const QString& extra) {
      return TextosBaseAcciones[i] + QStringLiteral(" (") + extra + QStringLiteral(")");
    };
    // Captions are rebuilt from the base texts on every visit, so counts are never appended twice.
    if (c.NoColocadas > 0) RBPonerNoColocadas->setText(con(0, QString::number(c.NoColocadas)));
    if (RBPonerActual->isEnabled()) RBPonerActual->setText(con(2, Describe(SesionActual)));
    if (RBPonerEditada->isEnabled()) RBPonerEditada->setText(con(1, Describe(SesionEditada)));
    if (c.Marcadas > 0) RBMoverMarcadas->setText(con(4, QString::number(c.Marcadas)));
    if (RBMoverEditada->isEnabled()) RBMoverEditada->setText(con(5, Describe(SesionEditada)));
    if (RBMoverActual->isEnabled()) RBMoverActual->setText(con(6, Describe(SesionActual)));
    Draw3D1->show();
    BAnterior->setEnabled(false);
    return;
  }
  if (Paso == 2) {
    if (!RBPonerTodas->isChecked()) {
      // The quick test is offered only when placing all sessions.
      RBPrueba->setEnabled(false);
      // A disabled strength cannot stay the chosen one.
      if (RBPrueba->isChecked()) RBMedia1->setChecked(true);
    }
    Draw3D2->show();
    BAnterior->setEnabled(true);
    return;
  }
  // Any step past the second page runs the generator.
  Ejecuta();
}

void TFormAsistenteGenerar::Ejecuta() {
  const TAccionAsistente a = AccionElegida();
  // PreparaAccion runs before the strength is read and before the generator starts. The dialog
  // hides while the generator runs and is accepted once it returns.
  PreparaAccion(a);
  const TEleccionAsistente e = Eleccion();
  hide();
  if (generador_)
    generador_(ModoDeAccion(a), e);
  else
    AbreVentanaGenerar(parentWidget(), ModoDeAccion(a), servicios_, &e);
  accept();
}

void AbreAsistenteGenerar(QWidget* owner, int tag, const TServiciosGenerar& servicios) {
  TFormAsistenteGenerar form(owner, servicios);
  // Tag is set before exec, so the showEvent that exec triggers already sees it. The form lives on
  // the stack and is freed when exec returns.
  form.Tag = tag;
  if (servicios.traduce) servicios.traduce(&form);
  form.exec();
}
