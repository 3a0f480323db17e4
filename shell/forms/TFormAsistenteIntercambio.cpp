/*
 * Builds the dialog shared by the import and export assistants and ties it to TAsistenteConversor,
 * which holds the steps. Page 1 shows a radio list of management programs. BSiguienteClick passes
 * the checked index and the window id to the logic; while the logic waits, a timer polls it with
 * Tick. Each action the logic returns goes through Actua, which closes the dialog on Cerrar and
 * otherwise redraws the page. TProcesoQt runs an external program through QProcess and is handed
 * to the logic as proceso_.
 */
#include "shell/forms/TFormAsistenteIntercambio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/qt/QtText.h"

namespace {

// The gradient panel at the bottom that holds the title and the buttons.
class TPanelDegradado : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0xF0, 0xF0, 0xF0));
    g.setColorAt(1.0, QColor(0x80, 0x80, 0x80));
    p.fillRect(rect(), g);
  }
};

QString Ruta(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

}  // namespace

TProcesoQt::~TProcesoQt() {
  Termina();
}

bool TProcesoQt::Inicia(const std::filesystem::path& programa,
                        const std::vector<std::string>& argumentos,
                        const std::filesystem::path& carpeta, std::string& error) {
  // Any earlier process is stopped first, so one object runs one program at a time.
  Termina();
  proceso_ = std::make_unique<QProcess>();
  proceso_->setProgram(Ruta(programa));
  QStringList args;
  for (const std::string& a : argumentos) args << QString::fromStdString(a);
  proceso_->setArguments(args);
  proceso_->setWorkingDirectory(Ruta(carpeta));
  // ForwardedChannels sends the child's output to this program's own output instead of buffering
  // it.
  proceso_->setProcessChannelMode(QProcess::ForwardedChannels);
  proceso_->start();
  // Waits up to five seconds for the start. On failure it returns Qt's error text and drops the
  // process object, so Vivo reports false.
  if (!proceso_->waitForStarted(5000)) {
    error = plat::fromQString(proceso_->errorString());
    proceso_.reset();
    return false;
  }
  return true;
}

bool TProcesoQt::Vivo() const {
  return proceso_ && proceso_->state() != QProcess::NotRunning;
}

void TProcesoQt::Termina() {
  if (!proceso_) return;
  // A running process is killed and given up to two seconds to finish. The QProcess object itself
  // stays until the next Inicia or until destruction.
  if (proceso_->state() != QProcess::NotRunning) {
    proceso_->kill();
    proceso_->waitForFinished(2000);
  }
}

TFormAsistenteIntercambio::TFormAsistenteIntercambio(TDireccionAsistente direccion, QWidget* owner,
                                                     TEntornoIntercambio entorno)
    : QDialog(owner), direccion_(direccion) {
  // The dialog is frameless and stays above other windows.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  const auto& elecciones =
      direccion == TDireccionAsistente::Importar ? EleccionesImportar() : EleccionesExportar();

  LTexto11 = new QLabel(this);
  LTexto11->setObjectName(QStringLiteral("LTexto11"));
  LTexto11->setWordWrap(true);
  QFont negrita = LTexto11->font();
  negrita.setBold(true);
  LTexto11->setFont(negrita);
  QPalette granate = LTexto11->palette();
  granate.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
  LTexto11->setPalette(granate);

  RadioGroup1 =
      new QGroupBox(plat::toQString("Seleccione su programa de gesti\xF3n de centros"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  botones_ = new QButtonGroup(this);
  auto* rejilla = new QGridLayout(RadioGroup1);
  // Each column holds half the choices, rounded up. With 7 choices filas is 4: items 0 to 3 fill
  // column 0 and items 4 to 6 go to column 1 (index / 4).
  const int filas = static_cast<int>((elecciones.size() + 1) / 2);
  for (std::size_t i = 0; i < elecciones.size(); ++i) {
    auto* b = new QRadioButton(plat::toQString(elecciones[i].texto), RadioGroup1);
    b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
    botones_->addButton(b, static_cast<int>(i));
    // Items fill the first column, then the second.
    rejilla->addWidget(b, static_cast<int>(i) % filas, static_cast<int>(i) / filas);
  }

  Draw3Dbajo = new TPanelDegradado(this);
  Draw3Dbajo->setObjectName(QStringLiteral("Draw3Dbajo"));
  Draw3Dbajo->setFixedHeight(50);
  LTitulo = new QLabel(Draw3Dbajo);
  LTitulo->setObjectName(QStringLiteral("LTitulo"));
  QFont titulo = LTitulo->font();
  titulo.setBold(true);
  titulo.setPointSize(titulo.pointSize() + 2);
  LTitulo->setFont(titulo);
  BAnterior = new QPushButton(plat::toQString("&Anterior"), Draw3Dbajo);
  BAnterior->setObjectName(QStringLiteral("BAnterior"));
  BSiguiente = new QPushButton(plat::toQString("&Siguiente"), Draw3Dbajo);
  BSiguiente->setObjectName(QStringLiteral("BSiguiente"));
  BAyuda = new QPushButton(plat::toQString("A&yuda"), Draw3Dbajo);
  BAyuda->setObjectName(QStringLiteral("BAyuda"));
  BCerrar = new QPushButton(plat::toQString("Cerrar"), Draw3Dbajo);
  BCerrar->setObjectName(QStringLiteral("BCerrar"));
  // No button becomes an automatic default, so Enter does not press whichever one has focus.
  for (QPushButton* b : {BAnterior, BSiguiente, BAyuda, BCerrar}) b->setAutoDefault(false);

  auto* abajo = new QHBoxLayout(Draw3Dbajo);
  abajo->setContentsMargins(12, 0, 12, 0);
  abajo->addWidget(LTitulo);
  abajo->addStretch();
  for (QPushButton* b : {BAnterior, BSiguiente, BAyuda, BCerrar}) abajo->addWidget(b);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  auto* arriba = new QVBoxLayout;
  arriba->setContentsMargins(16, 16, 16, 8);
  arriba->addWidget(LTexto11);
  arriba->addWidget(RadioGroup1, 1);
  principal->addLayout(arriba, 1);
  principal->addWidget(Draw3Dbajo);

  connect(BSiguiente, &QPushButton::clicked, this, &TFormAsistenteIntercambio::BSiguienteClick);
  connect(BAnterior, &QPushButton::clicked, this, &TFormAsistenteIntercambio::BAnteriorClick);
  connect(BCerrar, &QPushButton::clicked, this, &TFormAsistenteIntercambio::BCerrarClick);
  connect(BAyuda, &QPushButton::clicked, this, &TFormAsistenteIntercambio::BAyudaClick);
  // The timer runs only while the logic is waiting; each timeout asks it for its next action.
  espera_.setInterval(IntervaloEspera);
  connect(&espera_, &QTimer::timeout, this, &TFormAsistenteIntercambio::TickEspera);

  // The logic is made after every widget exists, because MuestraPaso reads its step immediately.
  logica_ = std::make_unique<TAsistenteConversor>(direccion, proceso_, std::move(entorno));
  MuestraPaso();
}

// The id given at addButton is the choice's index; the result is −1 when none is checked.
int TFormAsistenteIntercambio::ItemIndex() const {
  return botones_->checkedId();
}

// An index with no button leaves the selection unchanged.
void TFormAsistenteIntercambio::SetItemIndex(int indice) {
  if (QAbstractButton* b = botones_->button(indice)) b->setChecked(true);
}

// Page 1 shows the choice list, the hint and Siguiente. Any other page shows Anterior instead,
// besides Ayuda and Cerrar.
void TFormAsistenteIntercambio::MuestraPaso() {
  const bool uno = logica_->Paso() == 1;
  RadioGroup1->setVisible(uno);
  LTexto11->setVisible(uno);
  BSiguiente->setVisible(uno);
  BAnterior->setVisible(!uno);
}

void TFormAsistenteIntercambio::Actua(TAccionConversor accion) {
  // The timer stops as soon as the logic no longer waits, whichever call produced the action.
  if (!logica_->Esperando()) espera_.stop();
  if (accion == TAccionConversor::Cerrar) {
    accept();
    return;
  }
  // The logic may have gone back to page 1 (a converter missing or ended without result).
  MuestraPaso();
}

void TFormAsistenteIntercambio::BSiguienteClick() {
  if (logica_->Paso() != 1) return;
  const auto accion = logica_->Siguiente(ItemIndex(), static_cast<unsigned long long>(winId()));
  // The timer starts before Actua, which stops it again unless the logic is still waiting.
  if (logica_->Esperando()) espera_.start();
  Actua(accion);
}

void TFormAsistenteIntercambio::BAnteriorClick() {
  logica_->Anterior();
  espera_.stop();
  MuestraPaso();
}

void TFormAsistenteIntercambio::BCerrarClick() {
  logica_->Cerrar();
  espera_.stop();
  // Result 2 marks closing by the button, unlike accept's 1 when the logic answers Cerrar.
  done(2);
}

// Each timeout forwards the logic's answer to Actua, so a finished converter either closes the
// dialog or shows its page again.
void TFormAsistenteIntercambio::TickEspera() {
  Actua(logica_->Tick());
}
