/*
 * Builds the clipboard selection dialog. The user chooses a range or a list of timetables, an
 * optional department taken from the departments table, and check boxes for marks, identifier and
 * headers. OK closes with 1 and Cancelar with 2. The constructor lays out the widgets, and
 * FormCreate then sets the title from the view and hides the department row outside the teacher
 * views. showEvent completes the title once the dialog is shown. The choices stay in the public
 * widgets; the dialog itself stores none of them.
 */
#include "printing/forms/TFormSelecClip.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/modulo.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "printing/SeleccionImpresion.h"
#include "printing/forms/TituloSeleccion.h"

namespace {

// The DEP values of the departments table, in its index order.
QStringList Departamentos() {
  QStringList lista;
  // With no data module, or with a table that fails to open, the list is empty and the combo box
  // holds only its blank item.
  if (!DataMod) return lista;
  plat::Cursor tabla(DataMod->Database, "Depart.dbf", "DEP");
  if (!tabla.open().ok()) return lista;
  for (tabla.first(); !tabla.eof(); tabla.next())
    lista << plat::toQString(tabla.field("DEP").asString()).trimmed();
  tabla.close();
  return lista;
}

}  // namespace

TFormSelecClip::TFormSelecClip(QWidget* parent, int vista) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSelecClip"));
  setProperty("contextoAyuda", 1082);
  auto* l = new QVBoxLayout(this);
  // Each helper creates a widget owned by the dialog and gives it the object name passed in.
  auto etiqueta = [&](const char* nombre, const QString& texto) {
    auto* e = new QLabel(texto, this);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
  };
  auto casilla = [&](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
  };
  auto edicion = [&](const char* nombre) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
  };

  CBHorActual = casilla("CBHorActual", QStringLiteral("Solo horario actual"));
  l->addWidget(CBHorActual);

  auto* rango = new QHBoxLayout;
  LDesde = etiqueta("LDesde", QStringLiteral("Desde horario nº"));
  EdDesde = edicion("EdDesde");
  Lhasta = etiqueta("Lhasta", QStringLiteral("hasta horario nº"));
  EdHasta = edicion("EdHasta");
  for (QLineEdit* e : {EdDesde, EdHasta}) {
    e->setMaximumWidth(60);
    // A timetable's number: up to 1000.
    plat::PonAncho(e, 4);
  }
  LDesde->setBuddy(EdDesde);
  Lhasta->setBuddy(EdHasta);
  rango->addWidget(LDesde);
  rango->addWidget(EdDesde);
  rango->addWidget(Lhasta);
  rango->addWidget(EdHasta);
  rango->addStretch();
  l->addLayout(rango);

  LAbrev = etiqueta(
      "LAbrev", QStringLiteral("Solo los siguientes horarios (abreviaturas separadas por comas)"));
  EdAbrevHorarios = edicion("EdAbrevHorarios");
  plat::PonAncho(EdAbrevHorarios, kAnchoAbreviaturas);
  LAbrev->setBuddy(EdAbrevHorarios);
  l->addWidget(LAbrev);
  l->addWidget(EdAbrevHorarios);

  auto* depart = new QHBoxLayout;
  LDepart = etiqueta("LDepart", QStringLiteral("Departamento:"));
  EdDepart = new QComboBox(this);
  EdDepart->setObjectName(QStringLiteral("EdDepart"));
  // The blank first item, at index 0, is what shows until a department is picked.
  EdDepart->addItem(QString());
  EdDepart->addItems(Departamentos());
  LDepart->setBuddy(EdDepart);
  depart->addWidget(LDepart);
  depart->addWidget(EdDepart, 1);
  l->addLayout(depart);

  CBMarcas = casilla("CBMarcas", QStringLiteral("Añadir marcas de principio y fin de horario "
                                                "(para la macro del documento)"));
  // Marks start on while the three boxes below start off, which is the same state CBMarcasClick
  // would leave.
  CBMarcas->setChecked(true);
  CBIdent = casilla("CBIdent", QStringLiteral("Incluir identificador de cada horario"));
  CBDias = casilla("CBDias", QStringLiteral("Poner encabezamiento de días"));
  CBHoras = casilla("CBHoras", QStringLiteral("Poner encabezamiento de horas"));
  for (QCheckBox* c : {CBMarcas, CBIdent, CBDias, CBHoras}) l->addWidget(c);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("PanelTexto"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  QPalette paleta = panel->palette();
  paleta.setColor(QPalette::Window, QColor(255, 255, 204));
  panel->setPalette(paleta);
  auto* lp = new QVBoxLayout(panel);
  LTexto = new QLabel(QStringLiteral("Se copiarán los horarios en el portapapeles de Windows. "
                                     "Para convertir en tabla, pegar en un documento.        "
                                     "Las celdas se separan mediante tabuladores."),
                      panel);
  LTexto->setObjectName(QStringLiteral("LTexto"));
  LTexto->setWordWrap(true);
  lp->addWidget(LTexto);
  l->addWidget(panel);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  l->addLayout(botones);

  connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });
  // The clicked signal is used rather than toggled, so only a user's click runs the rule. A
  // setChecked call from code never clears the other boxes.
  connect(CBMarcas, &QCheckBox::clicked, this, [this] { CBMarcasClick(); });

  FormCreate(vista);
}

void TFormSelecClip::FormCreate(int vista) {
  PonTituloSeleccion(this, vista);
  // Views 1 and 4 are the teacher views (one teacher and all teachers), and these are the only
  // views that offer the department filter.
  const bool profesores = vista == 1 || vista == 4;
  LDepart->setVisible(profesores);
  EdDepart->setVisible(profesores);
}

void TFormSelecClip::CBMarcasClick() {
  // Unchecking the marks leaves the other boxes as they are; only turning marks on clears them.
  // For example, with identifier and day headers ticked, ticking marks leaves all three boxes off.
  if (!CBMarcas->isChecked()) return;
  CBIdent->setChecked(false);
  CBDias->setChecked(false);
  CBHoras->setChecked(false);
}

void TFormSelecClip::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CompletaTituloSeleccion(this);
}
