/*
 * Builds the language dialog: a gradient top panel with the current language, a chooser of the
 * .idi files in the program folder and a section chooser, over a two-column grid of one section's
 * keys and texts. Switching section or language first runs AplicaCambios, which writes the grid's
 * rows into SeccionActual of the current language file, reloads it and translates this dialog, the
 * main window (through retraduce_) and the message, day and title texts again. Choosing a language
 * stores its name in NombreIdioma, reopens the language file and refills the sections with
 * cambiando_ set, so the refill loads no section. Recuperar takes one row's text from the INI
 * copy; Salir applies, writes the settings and closes.
 */
#include "shell/forms/TFormCambioIdioma2.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "files/Config.h"
#include "files/Errores.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "shell/Idioma.h"
#include "shell/forms/Traduce.h"

// AplicaCambios writes the grid into this section, so it must name the section the rows came from;
// ComboBoxSeccionesChange changes it only after the old rows are applied.
std::string SeccionActual;

namespace {

// The top panel's gradient.
class PanelDegradado : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Horizontal: dark blue at the left edge, light blue at the right.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0x1C, 0x3C, 0x8C));
    g.setColorAt(1, QColor(0xA8, 0xC0, 0xF0));
    p.fillRect(rect(), g);
  }
};

// White text, to stand out on the gradient; the object name is the field's name.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
  return l;
}

}  // namespace

TFormCambioIdioma2::TFormCambioIdioma2(QWidget* owner, std::function<void()> retraduce)
    : QDialog(owner), retraduce_(std::move(retraduce)) {
  setObjectName(QStringLiteral("FormCambioIdioma2"));
  setWindowTitle(QStringLiteral("Cambio de idioma"));
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  PanelSuperior = new PanelDegradado(this);
  PanelSuperior->setObjectName(QStringLiteral("PanelSuperior"));
  PanelSuperior->setFixedHeight(121);
  auto* rejilla = new QGridLayout(PanelSuperior);
  LIdiomaActual = Etiqueta(PanelSuperior, "LIdiomaActual", "Idioma actual: ");
  labIdioma = Etiqueta(PanelSuperior, "labIdioma", "");
  labIdioma->setProperty("tavimeroSinTraducir", true);
  LParaCambiar = Etiqueta(PanelSuperior, "LParaCambiar",
                          "Para cambiar a otro idioma, despliege la siguiente lista:");
  LSelecSeccion = Etiqueta(PanelSuperior, "LSelecSeccion",
                           "Seleccione la seccion (pantalla) cuyos textos quiere cambiar:");
  ComboBoxIdiomas = new QComboBox(PanelSuperior);
  ComboBoxIdiomas->setObjectName(QStringLiteral("ComboBoxIdiomas"));
  ComboBoxSecciones = new QComboBox(PanelSuperior);
  ComboBoxSecciones->setObjectName(QStringLiteral("ComboBoxSecciones"));
  // The user can type a section name, but typed text is never added as an item; each keystroke
  // emits currentTextChanged, so each one applies the grid and reloads it.
  ComboBoxSecciones->setEditable(true);
  ComboBoxSecciones->setInsertPolicy(QComboBox::NoInsert);
  for (QComboBox* c : {ComboBoxIdiomas, ComboBoxSecciones}) {
    c->setProperty("tavimeroSinTraducir", true);
    c->setMinimumWidth(200);
  }
  BRecuperar = new QPushButton(plat::toQString("&Recuperar l\xEDnea"), PanelSuperior);
  BRecuperar->setObjectName(QStringLiteral("BRecuperar"));
  BSalir = new QPushButton(QStringLiteral("&Salir"), PanelSuperior);
  BSalir->setObjectName(QStringLiteral("BSalir"));
  rejilla->addWidget(LIdiomaActual, 0, 0);
  rejilla->addWidget(labIdioma, 0, 1);
  rejilla->addWidget(LParaCambiar, 1, 0);
  rejilla->addWidget(ComboBoxIdiomas, 1, 1);
  rejilla->addWidget(LSelecSeccion, 2, 0);
  rejilla->addWidget(ComboBoxSecciones, 2, 1);
  rejilla->addWidget(BRecuperar, 1, 2);
  rejilla->addWidget(BSalir, 2, 2);
  rejilla->setColumnStretch(3, 1);
  caja->addWidget(PanelSuperior);

  ValueListEditor1 = new QTableWidget(0, 2, this);
  ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
  plat::GuardaCaracteres(ValueListEditor1);
  ValueListEditor1->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*ValueListEditor1);
  ValueListEditor1->setColumnWidth(0, 160);
  ValueListEditor1->setColumnWidth(1, 504);
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  caja->addWidget(ValueListEditor1, 1);
  PonTitulos();
  resize(800, 600);
  setWindowState(Qt::WindowMaximized);

  // Filled before the connections below, so filling the combo boxes runs none of the handlers.
  FormCreate();
  connect(ComboBoxIdiomas, &QComboBox::currentIndexChanged, this,
          &TFormCambioIdioma2::ComboBoxIdiomasChange);
  connect(ComboBoxSecciones, &QComboBox::currentTextChanged, this,
          &TFormCambioIdioma2::ComboBoxSeccionesChange);
  connect(BRecuperar, &QPushButton::clicked, this, &TFormCambioIdioma2::BRecuperarClick);
  connect(BSalir, &QPushButton::clicked, this, &TFormCambioIdioma2::BSalirClick);
}

void TFormCambioIdioma2::PonTitulos() {
  char buf[64];
  // buf is reused: each text becomes a QString before the next call overwrites it.
  const QString elemento = plat::toQString(TextoMensaje("SElemento", "Elemento", buf, sizeof buf));
  const QString texto = plat::toQString(TextoMensaje("STexto", "Texto", buf, sizeof buf));
  ValueListEditor1->setHorizontalHeaderLabels({elemento, texto});
}

void TFormCambioIdioma2::LlenaSecciones() {
  // Clearing and refilling would otherwise run ComboBoxSeccionesChange and apply the grid for
  // every item.
  const QSignalBlocker b(ComboBoxSecciones);
  ComboBoxSecciones->clear();
  const plat::ProfileFile ini(RutaIdioma("IDI"));
  // Starts at 1 so that a file without sections still gives the box a width.
  int largo = 1;
  for (const std::string& s : ini.sections()) {
    ComboBoxSecciones->addItem(plat::toQString(s));
    largo = std::max(largo, static_cast<int>(s.size()));
  }
  // A section is chosen by its name: what is longer than every name chooses none.
  plat::PonAncho(ComboBoxSecciones, largo);
  // No section is chosen and the edit text is empty until the user picks one.
  ComboBoxSecciones->setCurrentIndex(-1);
  ComboBoxSecciones->setEditText(QString());
}

void TFormCambioIdioma2::FormCreate() {
  LlenaSecciones();
  const QSignalBlocker b(ComboBoxIdiomas);
  ComboBoxIdiomas->clear();
  std::vector<std::string> nombres;
  std::error_code ec;
  // With the error_code overload, an unreadable folder ends the loop instead of throwing, and the
  // list stays empty.
  for (const auto& e : std::filesystem::directory_iterator(plat::programFolder(), ec)) {
    const std::string n = plat::pathTo1252(e.path().filename());
    // A name of four characters or fewer cannot be a language name plus ".idi". For "Ingles.IDI",
    // the suffix lowers to ".idi" and "ingles" is kept.
    if (n.size() <= 4) continue;
    if (plat::toLower1252(n.substr(n.size() - 4)) != ".idi") continue;
    nombres.push_back(plat::toLower1252(n.substr(0, n.size() - 4)));
  }
  for (const std::string& n : nombres) ComboBoxIdiomas->addItem(plat::toQString(n));
  const QString actual = plat::toQString(plat::fieldView(NombreIdioma));
  labIdioma->setText(actual);
  // MatchFixedString ignores case, so "ingles" finds "Ingles"; a language with no file gives -1
  // and no item is selected.
  ComboBoxIdiomas->setCurrentIndex(ComboBoxIdiomas->findText(actual, Qt::MatchFixedString));
}

void TFormCambioIdioma2::AplicaCambios() {
  {
    plat::ProfileFile ini(RutaIdioma("IDI"));
    for (int r = 0; r < ValueListEditor1->rowCount(); ++r) {
      const QTableWidgetItem* clave = ValueListEditor1->item(r, 0);
      const QTableWidgetItem* valor = ValueListEditor1->item(r, 1);
      // Rows without a key are skipped; a row without a text item stores an empty text.
      if (!clave || clave->text().isEmpty()) continue;
      ini.writeString(SeccionActual, plat::fromQString(clave->text()),
                      valor ? plat::fromQString(valor->text()) : std::string());
    }
  }
  // TextoMensaje below reads the texts just written only after this reload.
  if (IniIdioma) IniIdioma->reload();
  TraduceForm(this);
  PonTitulos();
  ValueListEditor1->viewport()->update();
  if (retraduce_) retraduce_();
  TextoMensaje("SAtencion", "Atenci\xF3n", TituloAtencion, sizeof TituloAtencion);
  TextoMensaje("SAdvertencia", "Advertencia", TituloAdvertencia, sizeof TituloAdvertencia);
  TextoMensaje("SInformacion", "Informaci\xF3n", TituloInformacion, sizeof TituloInformacion);
  static const char* const kClaves[7] = {"SLunes",   "SMartes", "SMiercoles", "SJueves",
                                         "SViernes", "SSabado", "SDomingo"};
  static const char* const kDias[7] = {"Lunes",   "Martes", "Miercoles", "Jueves",
                                       "Viernes", "Sabado", "Domingo"};
  // Each day name is copied into at most 21 bytes.
  for (int d = 0; d < 7; ++d) TextoMensaje(kClaves[d], kDias[d], NombresDias[d], 21);
  TextoMensaje("SHorario", "Horario", TituloHorario, sizeof TituloHorario);
  TextoMensaje("SProfe", "Profesor", TituloProfesor, sizeof TituloProfesor);
  TextoMensaje("SGrupo", "Grupo", TituloGrupo, sizeof TituloGrupo);
  TextoMensaje("SAula", "Aula", TituloAula, sizeof TituloAula);
}

void TFormCambioIdioma2::ComboBoxSeccionesChange() {
  // Set while LlenaSecciones refills the list during a language change.
  if (cambiando_) return;
  // The rows shown still belong to the old section, so they are applied before SeccionActual
  // changes.
  AplicaCambios();
  ValueListEditor1->setRowCount(0);
  SeccionActual = plat::fromQString(ComboBoxSecciones->currentText());
  const plat::ProfileFile ini(RutaIdioma("IDI"));
  // An empty or cleared section text leaves the grid empty.
  if (!SeccionActual.empty()) {
    for (const std::string& k : ini.keys(SeccionActual)) {
      const int r = ValueListEditor1->rowCount();
      ValueListEditor1->insertRow(r);
      auto* clave = new QTableWidgetItem(plat::toQString(k));
      // Keys can be selected but not edited: the key is the row's identity in the file.
      clave->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      ValueListEditor1->setItem(r, 0, clave);
      ValueListEditor1->setItem(
          r, 1, new QTableWidgetItem(plat::toQString(ini.readString(SeccionActual, k, ""))));
    }
  }
  // The element names whole: the text column takes what is left.
  ValueListEditor1->resizeColumnToContents(0);
  // A short key list still keeps the column at its 160-pixel default.
  if (ValueListEditor1->columnWidth(0) < 160) ValueListEditor1->setColumnWidth(0, 160);
  ValueListEditor1->viewport()->update();
}

void TFormCambioIdioma2::ComboBoxIdiomasChange() {
  // -1 while the list is being cleared or the current language has no file; nothing is switched
  // then.
  if (ComboBoxIdiomas->currentIndex() < 0) return;
  // The grid's edits go to the old language's file before NombreIdioma names the new one.
  AplicaCambios();
  ValueListEditor1->setRowCount(0);
  const std::string nombre = plat::fromQString(ComboBoxIdiomas->currentText());
  plat::setField(NombreIdioma, nombre);
  labIdioma->setText(plat::toQString(plat::fieldView(NombreIdioma)));
  AbreIniIdioma();
  cambiando_ = true;
  // The section combo box is cleared and the grid emptied, so no section's rows are loaded from
  // the new file here.
  LlenaSecciones();
  cambiando_ = false;
  // With the grid empty this writes nothing and only translates everything into the new language.
  AplicaCambios();
}

void TFormCambioIdioma2::BRecuperarClick() {
  const int r = ValueListEditor1->currentRow();
  if (r < 0) return;
  const QTableWidgetItem* clave = ValueListEditor1->item(r, 0);
  if (!clave) return;
  // The untouched copy of the current language; a key it lacks restores an empty text.
  const plat::ProfileFile original(RutaIdioma("INI"));
  const std::string texto =
      original.readString(SeccionActual, plat::fromQString(clave->text()), "");
  // The restored text reaches the file only at the next AplicaCambios.
  ValueListEditor1->setItem(r, 1, new QTableWidgetItem(plat::toQString(texto)));
}

void TFormCambioIdioma2::BSalirClick() {
  // Applying and writing both settings files can take a moment; the cursor is restored before
  // closing.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AplicaCambios();
  EscribeConfig(ModoConfigPrograma);
  // The data settings are written only while a data file is loaded.
  if (DatosCargados) EscribeConfig(ModoConfigDatos);
  QApplication::restoreOverrideCursor();
  // Everything was applied above, so closing through reject loses nothing.
  reject();
}

void MuestraFormCambioIdioma2(QWidget* owner, std::function<void()> retraduce) {
  // A stack object: the dialog is freed when this function returns.
  TFormCambioIdioma2 f(owner, std::move(retraduce));
  // Translated before it shows, in the language in force.
  TraduceForm(&f);
  f.exec();
}
