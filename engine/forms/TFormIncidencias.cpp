/*
 * Lists the rows of the incidents table in a read-only grid and offers a print button.
 * MuestraIncidencias builds the window on its own stack. The constructor opens a private cursor on
 * inciden.dbf, ordered by NASIG and showing only TEXTO, and wraps it in a read-only TableModel for
 * DBGrid1. The window is translated and run modally only when that cursor opened and holds rows.
 * While the window exists, the global FormIncidencias points at it, and printing is handed to the
 * imprimeIncidencias service with the window as sender.
 */
#include "engine/forms/TFormIncidencias.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/forms/TFormGenerar.h"
#include "files/modulo.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFormIncidencias* FormIncidencias = nullptr;

TFormIncidencias::TFormIncidencias(QWidget* owner, const TServiciosGenerar* servicios)
    : QDialog(owner), servicios_(servicios) {
  FormIncidencias = this;
  setObjectName(QStringLiteral("FormIncidencias"));
  setWindowTitle(plat::toQString("Incidencias en la generaci\xF3n"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(620, 360);

  LDurante = new QLabel(
      plat::toQString("Durante la generaci\xF3n se han producido algunas incidencias"), this);
  LDurante->setObjectName(QStringLiteral("LDurante"));
  BImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  BImprimir->setObjectName(QStringLiteral("BImprimir"));
  BImprimir->setAutoDefault(false);
  BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  BCerrar->setObjectName(QStringLiteral("BCerrar"));
  connect(BImprimir, &QPushButton::clicked, this, &TFormIncidencias::BImprimirClick);
  // Without a print command the button is shown disabled, never enabled and inert.
  BImprimir->setEnabled(servicios_ && servicios_->imprimeIncidencias);
  connect(BCerrar, &QPushButton::clicked, this, &QDialog::accept);

  // The cursor is created even without a data module, so Tabla() always has an object to return,
  // but it is opened only when DataMod exists.
  tabla_ = std::make_unique<plat::Cursor>();
  if (DataMod) {
    tabla_->setDatabase(&DataMod->Database);
    tabla_->setTableName("inciden.dbf");
    tabla_->setIndexName("NASIG");
    tabla_->declareFields({{"TEXTO", "Advertencias", false, 0}});
    tabla_->open();
  }
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  // One line a row: each incident is a sentence that fits the list's width.
  DBGrid1->setWordWrap(false);
  DBGrid1->setTextElideMode(Qt::ElideRight);
  DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->hide();
  // The model reads through tabla_, so it has to go before the cursor is closed.
  modelo_ = new plat::TableModel(tabla_.get(), this);
  modelo_->setReadOnly(true);
  DBGrid1->setModel(modelo_);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);

  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(LDurante, 1);
  cabecera->addWidget(BImprimir);
  cabecera->addWidget(BCerrar);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(cabecera);
  principal->addWidget(DBGrid1, 1);
}

TFormIncidencias::~TFormIncidencias() {
  // The view is detached first so it never holds the deleted model. The model is deleted before
  // the cursor closes, and the unique_ptr frees the cursor after this body.
  DBGrid1->setModel(nullptr);
  delete modelo_;
  modelo_ = nullptr;
  tabla_->close();
  if (FormIncidencias == this) FormIncidencias = nullptr;
}

void TFormIncidencias::BImprimirClick() {
  if (servicios_ && servicios_->imprimeIncidencias) servicios_->imprimeIncidencias(this);
}

void MuestraIncidencias(QWidget* owner, const TServiciosGenerar& servicios) {
  // Returns silently when there is no data module or the table file is absent. The window lives on
  // the stack, so it is freed and the global cleared when the function returns.
  if (!DataMod || !DataMod->Database.tableExists("Inciden.dbf")) return;
  TFormIncidencias form(owner, &servicios);
  // A cursor that failed to open, or an empty table, shows no window and translates nothing.
  if (form.Tabla().isOpen() && !form.Tabla().isEmpty()) {
    if (servicios.traduce) servicios.traduce(&form);
    form.exec();
  }
}
