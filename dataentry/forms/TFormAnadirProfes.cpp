#include "dataentry/forms/TFormAnadirProfes.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "dataentry/TextosDialogos.h"
#include "dataentry/forms/EnlaceRejilla.h"
#include "dataentry/forms/ListaDesplegable.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"

namespace {

std::string Texto(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

template <class T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

plat::Cursor& Copia(TipoBloque tipo) {
  return tipo == TipoBloque::Profesores ? DataMod->TablaProfTemp : DataMod->TablaAulaTemp;
}

// The departments of the school, for the block's box and the grid's DEPART column.
QStringList Departamentos() {
  QStringList r;
  plat::Cursor d(DataMod->Database, "Depart.dbf", "DEP");
  if (!d.open()) return r;
  for (int p = 0; p < d.recordCount(); ++p) {
    const std::string dep = d.row(p).field("DEP").asString();
    if (!dep.empty()) r << plat::toQString(dep);
  }
  return r;
}

// The room of "Nombre empieza con:": a row's name, the prefix, a blank and its number
// (four digits at most: the code's two characters and its number fill four), fits the
// name field whole.
int AnchoNombreEmpieza() {
  return AnchoCampoTrabajo("prof", "NOMBRE") - 5;
}

// The lookup of departments: their names under their title.
ListaBusqueda ListaDepartamentos() {
  ListaBusqueda lista;
  lista.titulos = {Texto("SDepartamento", "Departamento")};
  for (const QString& d : Departamentos()) lista.filas.push_back({plat::fromQString(d)});
  return lista;
}

std::string TituloDepartamentos() {
  return Texto("SListaDepart", "Lista de departamentos");
}

}  // namespace

TFormAnadirBloque::TFormAnadirBloque(TipoBloque tipo, QWidget* owner)
    : QDialog(owner), tipo_(tipo) {
  Draw3D1 = Nombrado(new QFrame, "Draw3D1");
  Draw3D2 = Nombrado(new QFrame, "Draw3D2");
  Draw3D1->setFrameShape(QFrame::StyledPanel);
  Draw3D2->setFrameShape(QFrame::StyledPanel);
  LExplica = Nombrado(new QLabel, "LExplica");
  LExplica->setWordWrap(true);
  EdNumProf = Nombrado(new QSpinBox, "EdNumProf");
  EdNumProf->setRange(1, 99);
  EdNumProf->setValue(5);
  EdAbrevEmpieza = Nombrado(new QLineEdit, "EdAbrevEmpieza");
  EdNombreEmpieza = Nombrado(new QLineEdit, "EdNombreEmpieza");
  for (QLineEdit* e : {EdAbrevEmpieza, EdNombreEmpieza}) plat::GuardaCaracteres(e);
  // The codes keep two places for their number; the names of the block hold the prefix,
  // a blank and a number of up to four digits whole: nothing of them is cut when stored.
  plat::PonAncho(EdAbrevEmpieza, 2);
  plat::PonAncho(EdNombreEmpieza, AnchoNombreEmpieza());
  BAnadirBloque = Nombrado(new QPushButton(QString::fromUtf8("A\xC3\xB1"
                                                             "adir este bloque")),
                           "BAnadirBloque");
  BOK = Nombrado(new QPushButton(QStringLiteral("&OK")), "BOK");
  BCancelar = Nombrado(new QPushButton(QStringLiteral("&Cancelar")), "BCancelar");
  for (QPushButton* b : {BAnadirBloque, BOK, BCancelar}) b->setAutoDefault(false);
  connect(BAnadirBloque, &QPushButton::clicked, this, &TFormAnadirBloque::BAnadirBloqueClick);
  connect(BOK, &QPushButton::clicked, this, &TFormAnadirBloque::BOKClick);
  connect(BCancelar, &QPushButton::clicked, this, &TFormAnadirBloque::BCancelarClick);
}

void TFormAnadirBloque::Construye(const char* rejilla, QWidget* esquema) {
  plat::Cursor& copia = Copia(tipo_);
  modelo_ = new ModeloRejilla(&copia, false, this);
  Rejilla = new RejillaDatos(rejilla);
  Rejilla->setModel(modelo_);
  // Every other row in the design's pale yellow (0x00C5F2FE as the platform gives colours:
  // blue, green, red from the high byte down).
  Rejilla->setAlternatingRowColors(true);
  QPalette paleta = Rejilla->palette();
  paleta.setColor(QPalette::AlternateBase, QColor(0xFE, 0xF2, 0xC5));
  Rejilla->setPalette(paleta);
  auto* delegado = new DelegadoDatos({}, false, Rejilla);
  // The department is chosen from the school's departments, as the lines' lookups choose.
  delegado->PonListaFilas([](const std::string& campo) {
    return campo == "DEPART" ? ListaDepartamentos() : ListaBusqueda();
  });
  delegado->PonTituloLista([](const std::string& campo) {
    return campo == "DEPART" ? TituloDepartamentos() : std::string();
  });
  // A code that another row, or a record the row is not, has already is refused where it
  // is typed: OK would otherwise write this row over that teacher or room.
  delegado->PonComprueba(
      [this](const QModelIndex& celda, const std::string& campo, const std::string& texto) {
        if (campo != "ABREV") return std::string();
        return AbrevRepetida(tipo_, origen_, RegistroDeFila(celda.row()), texto);
      });
  Rejilla->setItemDelegate(delegado);
  Rejilla->PonIntroAvanza(true);
  // The "*" row stands for the teacher or room the generator chooses: no record to edit,
  // nor one that OK could turn into a real teacher or room.
  modelo_->PonSoloLectura([](const plat::RecordView& fila, const std::string&) {
    return fila.field("ABREV").asString() == "*";
  });
  modelo_->PonTrasEdicion([this] { cambios_ = true; });
  EnlazaRejilla(Rejilla, modelo_);
  connect(Rejilla, &RejillaDatos::FilaNueva, this, [this] { Copia(tipo_).append(); });
  // Ctrl+Delete in the grid deletes the current row, once the user confirms.
  Rejilla->installEventFilter(this);
  wwDBNavigator1 = new NavegadorDatos("wwDBNavigator1", &copia, NavegadorDatos::Edicion());
  wwDBNavigator1->PonConfirmaBorrar(LeeTextosDialogos().BorrarRegistro);
  connect(wwDBNavigator1, &NavegadorDatos::Insertar, this, &TFormAnadirBloque::NuevaFila);
  connect(wwDBNavigator1, &NavegadorDatos::Borrar, this, [this] { BorraFila(); });

  auto* caja2 = new QVBoxLayout(Draw3D2);
  caja2->addWidget(esquema);
  caja2->addWidget(BAnadirBloque, 0, Qt::AlignLeft);
  auto* caja1 = new QHBoxLayout(Draw3D1);
  caja1->addWidget(Draw3D2);
  caja1->addWidget(LExplica, 1);
  auto* botones = new QHBoxLayout;
  botones->addWidget(wwDBNavigator1);
  botones->addStretch(1);
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(Draw3D1);
  todo->addWidget(Rejilla, 1);
  todo->addLayout(botones);
  resize(640, 520);
}

void TFormAnadirBloque::AjustaRejilla() {
  Rejilla->AjustaAnchos();
  // The dialog as wide as the grid's columns, so that every title shows whole.
  int ancho = Rejilla->verticalHeader()->sizeHint().width() + 2 * Rejilla->frameWidth() +
              Rejilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Rejilla);
  for (int c = 0; c < modelo_->columnCount(); ++c)
    if (!Rejilla->isColumnHidden(c)) ancho += Rejilla->horizontalHeader()->sectionSize(c);
  const QMargins margenes = layout() ? layout()->contentsMargins() : QMargins();
  resize(std::max(width(), ancho + margenes.left() + margenes.right() + 4), height());
}

std::uint32_t TFormAnadirBloque::RegistroDeFila(int fila) const {
  const int posicion = modelo_->positionOfRow(fila);
  if (posicion < 0) return FilaSinGuardar;
  const plat::RecordView v = Copia(tipo_).row(posicion);
  return v.valid() ? v.recordNumber() : FilaSinGuardar;
}

int TFormAnadirBloque::FilaDeRegistro(std::uint32_t registro) const {
  for (int f = 0; f < modelo_->rowCount(); ++f)
    if (RegistroDeFila(f) == registro) return f;
  return -1;
}

void TFormAnadirBloque::IrAAbrev(int fila) {
  const QModelIndex celda = modelo_->index(fila, modelo_->ColumnaDeCampo("ABREV"));
  if (!celda.isValid()) return;
  Rejilla->setCurrentIndex(celda);
  Rejilla->scrollTo(celda);
  Rejilla->setFocus(Qt::OtherFocusReason);
}

void TFormAnadirBloque::NuevaFila() {
  // What is being typed is stored first; a refused value keeps the user there.
  const int rechazados = ValoresRechazados();
  Rejilla->ConfirmaEditor();
  if (ValoresRechazados() != rechazados) return;
  plat::Cursor& c = Copia(tipo_);
  if (!c.append()) return;
  modelo_->reload();
  // A row is known by its code: that is typed first, whatever column the user was in.
  IrAAbrev(c.insertPosition());
}

void TFormAnadirBloque::BorraFila() {
  plat::Cursor& c = Copia(tipo_);
  if (c.isEmpty() && c.state() != plat::CursorState::Insert) return;
  const bool guardada = c.state() != plat::CursorState::Insert;
  if (c.deleteRecord() && guardada) cambios_ = true;
}

bool TFormAnadirBloque::PuedeDescartar() {
  if (!cambios_) return true;
  return plat::showMessage(Texto("SDescartarAnadidos",
                                 "\xBF"
                                 "Descartar los cambios? Lo a\xF1"
                                 "adido y cambiado en esta ventana se perder\xE1."),
                           TituloAtencion, plat::MsgIcon::Question,
                           plat::MsgButtons::YesNoDefaultNo) == plat::MsgAnswer::Yes;
}

void TFormAnadirBloque::BCancelarClick() {
  // A cell being typed counts as a change: it is stored first.
  Rejilla->ConfirmaEditor();
  if (PuedeDescartar()) reject();
}

void TFormAnadirBloque::keyPressEvent(QKeyEvent* evento) {
  // Escape reaches the dialog only when no cell editor took it (an editor drops its text).
  if (evento->key() == Qt::Key_Escape && !(evento->modifiers() & ~Qt::KeypadModifier)) {
    evento->accept();
    BCancelarClick();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void TFormAnadirBloque::closeEvent(QCloseEvent* evento) {
  // The window's close button asks as Cancelar does.
  if (evento->spontaneous() && isVisible()) {
    Rejilla->ConfirmaEditor();
    if (!PuedeDescartar()) {
      evento->ignore();
      return;
    }
  }
  QDialog::closeEvent(evento);
}

bool TFormAnadirBloque::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Rejilla && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Delete &&
        (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      Rejilla->ConfirmaEditor();
      plat::Cursor& c = Copia(tipo_);
      if ((!c.isEmpty() || c.state() == plat::CursorState::Insert) &&
          plat::showMessage(LeeTextosDialogos().BorrarRegistro, TituloAtencion,
                            plat::MsgIcon::Question,
                            plat::MsgButtons::YesNo) == plat::MsgAnswer::Yes)
        BorraFila();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void TFormAnadirBloque::BAnadirBloqueClick() {
  if (EdNumProf->value() < 1) return;
  // The cell being typed is stored first; a refused value keeps the user there.
  const int rechazados = ValoresRechazados();
  Rejilla->ConfirmaEditor();
  if (ValoresRechazados() != rechazados) return;
  plat::Cursor& copia = Copia(tipo_);
  VuelcaEdicion(copia);
  EsquemaBloque e;
  e.numero = EdNumProf->value();
  e.abrevEmpieza = plat::fromQString(EdAbrevEmpieza->text());
  e.nombreEmpieza = plat::fromQString(EdNombreEmpieza->text());
  CompletaEsquema(e);
  const ResultadoBloque r = AnadeBloque(tipo_, e);
  if (r.anadidas > 0) cambios_ = true;
  modelo_->reload();
  // The rows just added are in sight, the first of them current (the navigator on it), in
  // whatever place their codes sort to: a block added out of sight would be added twice.
  if (!r.registros.empty()) {
    const int primera = FilaDeRegistro(r.registros.front());
    const int ultima = FilaDeRegistro(r.registros.back());
    if (ultima >= 0) Rejilla->scrollTo(modelo_->index(ultima, 0));
    if (primera >= 0) IrAAbrev(primera);
  }
  if (r.sinCodigos)
    plat::showMessage(Texto("SSinAbrevLibres",
                            "No quedan abreviaturas libres con ese comienzo: el bloque se ha "
                            "detenido. Cambie el comienzo de la abreviatura."),
                      TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
}

void TFormAnadirBloque::BOKClick() {
  const int rechazados = ValoresRechazados();
  Rejilla->ConfirmaEditor();
  if (ValoresRechazados() != rechazados) return;
  VuelcaEdicion(Copia(tipo_));
  // A row typed without its code would be dropped by the merge: the user gives it one, or
  // deletes it, first.
  if (const auto sinAbrev = FilaSinAbrev(tipo_)) {
    const int fila = FilaDeRegistro(sinAbrev->registro);
    plat::showMessage(TextoFilaSinAbrev(fila + 1, sinAbrev->nombre), TituloAtencion,
                      plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
    if (fila >= 0) IrAAbrev(fila);
    return;
  }
  // No row is written over another teacher or room: the user mends its code first.
  if (const auto repetida = BuscaFilaRepetida(tipo_, origen_)) {
    plat::showMessage(repetida->motivo, TituloAtencion, plat::MsgIcon::Exclamation,
                      plat::MsgButtons::Ok);
    const QModelIndex celda = modelo_->index(repetida->posicion, modelo_->ColumnaDeCampo("ABREV"));
    if (celda.isValid()) {
      Rejilla->setCurrentIndex(celda);
      Rejilla->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  fusion_ = FusionaCopia(tipo_);
  if (fusion_.sinSitio > 0)
    plat::showMessage(Texto("SSinSitioBloque",
                            "No caben m\xE1s filas en los datos: las restantes no se han "
                            "a\xF1"
                            "adido."),
                      TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  accept();
}

// ---------------------------------------------------------------------------------
// Teachers

TFormAnadirProfes::TFormAnadirProfes(QWidget* owner)
    : TFormAnadirBloque(TipoBloque::Profesores, owner) {
  setObjectName(QStringLiteral("FormAnadirProfes"));
  setProperty("contextoAyuda", 4005);
  setWindowTitle(
      QString::fromUtf8("A\xC3\xB1"
                        "adir profesores"));
  LExplica->setText(
      QString::fromUtf8("Se pueden a\xC3\xB1"
                        "adir bloques de profesores utilizando el esquema de la izquierda o "
                        "escribir los profesores uno a uno."));
  LNumProf = Nombrado(new QLabel(QString::fromUtf8("N\xC3\xBAmero de profesores:")), "LNumProf");
  LDeparProf = Nombrado(new QLabel(QStringLiteral("Departamento:")), "LDeparProf");
  LAbrevProf = Nombrado(new QLabel(QStringLiteral("Abreviatura empieza con:")), "LAbrevProf");
  LNombreProf = Nombrado(new QLabel(QStringLiteral("Nombre empieza con:")), "LNombreProf");
  // The program's lookup list, as every other box that offers one.
  auto* departamentos = Nombrado(new CajaBusqueda, "wwDBLookupDepartProf");
  plat::GuardaCaracteres(departamentos);
  plat::PonAncho(departamentos, AnchoCampoTrabajo("prof", "DEPART"));
  departamentos->PonLista(ListaDepartamentos(), plat::toQString(TituloDepartamentos()));
  departamentos->setEditText(QString());
  wwDBLookupDepartProf = departamentos;
  auto* esquema = new QWidget;
  auto* g = new QGridLayout(esquema);
  g->setContentsMargins(0, 0, 0, 0);
  const std::pair<QLabel*, QWidget*> filas[] = {{LNumProf, EdNumProf},
                                                {LDeparProf, wwDBLookupDepartProf},
                                                {LAbrevProf, EdAbrevEmpieza},
                                                {LNombreProf, EdNombreEmpieza}};
  int f = 0;
  for (const auto& [l, w] : filas) {
    l->setBuddy(w);
    g->addWidget(l, f, 0);
    g->addWidget(w, f++, 1);
  }
  Construye("DBGridProfes", esquema);
  DBGridProfes = Rejilla;

  // Every row posted in the copy registers the block's department (also while the copy
  // is refilled below, with the box still empty).
  DataMod->TablaProfTemp.setAfterPost([this](plat::Cursor&) {
    RegistraDepartamento(plat::fromQString(wwDBLookupDepartProf->currentText()));
  });
  EdNombreEmpieza->setText(plat::toQString(Texto("SProfe", "Profesor")));
  EdAbrevEmpieza->setText(QStringLiteral("Pr"));
  origen_ = PreparaCopia(TipoBloque::Profesores);
  modelo_->reload();
  AjustaRejilla();
  connect(wwDBLookupDepartProf, &QComboBox::currentTextChanged, this,
          &TFormAnadirProfes::wwDBLookupDepartProfChange);
}

TFormAnadirProfes::~TFormAnadirProfes() {
  if (DataMod) DataMod->TablaProfTemp.setAfterPost({});
}

void TFormAnadirProfes::wwDBLookupDepartProfChange(const QString& texto) {
  EdAbrevEmpieza->setText(texto.left(2));
  // A department's name too long for the prefix is cut as a paste would be, with a beep:
  // the box shows what the names will hold.
  const QString nombre = plat::toQString(Texto("SProfe", "Profesor") + " ") + texto;
  if (nombre.size() > EdNombreEmpieza->maxLength()) plat::Pitido();
  EdNombreEmpieza->setText(nombre);
}

void TFormAnadirProfes::CompletaEsquema(EsquemaBloque& e) const {
  e.depart = plat::fromQString(wwDBLookupDepartProf->currentText());
}

// ---------------------------------------------------------------------------------
// Rooms

TFormAnadirAulas::TFormAnadirAulas(QWidget* owner) : TFormAnadirBloque(TipoBloque::Aulas, owner) {
  setObjectName(QStringLiteral("FormAnadirAulas"));
  setProperty("contextoAyuda", 4001);
  setWindowTitle(
      QString::fromUtf8("A\xC3\xB1"
                        "adir aulas"));
  LExplica->setText(
      QString::fromUtf8("Se pueden a\xC3\xB1"
                        "adir bloques de aulas utilizando el esquema de la izquierda o "
                        "escribir las aulas una a una."));
  LNumAulas = Nombrado(new QLabel(QString::fromUtf8("N\xC3\xBAmero de aulas:")), "LNumAulas");
  LEdificio = Nombrado(new QLabel(QStringLiteral("Edificio:")), "LEdificio");
  LMaxAlumAula = Nombrado(new QLabel(QString::fromUtf8("M\xC3\xA1ximo de alumnos por aula: ")),
                          "LMaxAlumAula");
  LAbrevAula = Nombrado(new QLabel(QStringLiteral("Abreviatura empieza con:")), "LAbrevAula");
  LNombreAula = Nombrado(new QLabel(QStringLiteral("Nombre empieza con:")), "LNombreAula");
  EdEdificio = Nombrado(new QLineEdit, "EdEdificio");
  plat::GuardaCaracteres(EdEdificio);
  // The building is one character in the rooms' table: no second one is typed to be lost.
  plat::PonAncho(EdEdificio, AnchoCampoTrabajo("aula", "EDIFICIO"));
  EdMaxAlumAula = Nombrado(new QSpinBox, "EdMaxAlumAula");
  EdMaxAlumAula->setRange(0, 500);
  EdMaxAlumAula->setValue(40);
  auto* esquema = new QWidget;
  auto* g = new QGridLayout(esquema);
  g->setContentsMargins(0, 0, 0, 0);
  const std::pair<QLabel*, QWidget*> filas[] = {{LNumAulas, EdNumProf},
                                                {LEdificio, EdEdificio},
                                                {LMaxAlumAula, EdMaxAlumAula},
                                                {LAbrevAula, EdAbrevEmpieza},
                                                {LNombreAula, EdNombreEmpieza}};
  int f = 0;
  for (const auto& [l, w] : filas) {
    l->setBuddy(w);
    g->addWidget(l, f, 0);
    g->addWidget(w, f++, 1);
  }
  TraduceTitulos();
  Construye("DBGridAulas", esquema);
  DBGridAulas = Rejilla;
  EdNombreEmpieza->setText(plat::toQString(Texto("SAula", "Aula")));
  EdAbrevEmpieza->setText(QStringLiteral("Au"));
  origen_ = PreparaCopia(TipoBloque::Aulas);
  modelo_->reload();
  AjustaRejilla();
}

void TFormAnadirAulas::TraduceTitulos() {
  DataMod->TablaAulaTemp.declareFields({{"ABREV", Texto("SAbrev", "Abrev"), false, 0},
                                        {"NOMBRE", Texto("SNombre", "Nombre"), false, 0},
                                        {"MAXALUM", Texto("SNalum", "N\xBA~Alum"), false, 0},
                                        {"EDIFICIO", Texto("SEdif", "Edif"), false, 0},
                                        {"PREF", "", true, 0},
                                        {"CUAD1", "", true, 0},
                                        {"CUAD2", "", true, 0},
                                        {"N", "", true, 0}});
  if (modelo_) modelo_->reload();
}

void TFormAnadirAulas::CompletaEsquema(EsquemaBloque& e) const {
  e.edificio = plat::fromQString(EdEdificio->text());
  e.maxAlum = EdMaxAlumAula->value();
}
