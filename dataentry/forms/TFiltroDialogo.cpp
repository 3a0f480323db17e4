#include "dataentry/forms/TFiltroDialogo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

TFiltroDialogo::TFiltroDialogo(const std::vector<std::string>& campos,
                               const std::string& campoInicial, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("wwFilterDialogAsig"));
  setWindowTitle(QStringLiteral("Filtrar asignaturas"));

  RejillaCampos = new QTableWidget(static_cast<int>(campos.size()), 2);
  RejillaCampos->setObjectName(QStringLiteral("RejillaCampos"));
  RejillaCampos->setHorizontalHeaderLabels(
      {QStringLiteral("Campo"), QString::fromUtf8("Criterio")});
  RejillaCampos->verticalHeader()->hide();
  RejillaCampos->horizontalHeader()->setStretchLastSection(true);
  RejillaCampos->verticalHeader()->setDefaultSectionSize(20);
  int inicial = 0;
  for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
    auto* nombre = new QTableWidgetItem(plat::toQString(campos[static_cast<std::size_t>(i)]));
    nombre->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    RejillaCampos->setItem(i, 0, nombre);
    RejillaCampos->setItem(i, 1, new QTableWidgetItem);
    if (campos[static_cast<std::size_t>(i)] == campoInicial) inicial = i;
  }
  if (!campos.empty()) RejillaCampos->setCurrentCell(inicial, 1);

  CBModo = new QComboBox;
  CBModo->setObjectName(QStringLiteral("CBModo"));
  CBModo->addItems({QStringLiteral("Al principio del campo"),
                    QString::fromUtf8("Coincidencia exacta"),
                    QStringLiteral("En cualquier parte del campo")});
  auto* modo = new QHBoxLayout;
  auto* etiqueta = new QLabel(QStringLiteral("Coincidencia:"));
  etiqueta->setObjectName(QStringLiteral("LModo"));
  modo->addWidget(etiqueta);
  modo->addWidget(CBModo, 1);

  auto* ayuda = new QLabel(QString::fromUtf8(
      "Use \"or\" y \"and\" para unir condiciones, \"null\" para un campo vac\xC3\xADo y \"%\" "
      "como comod\xC3\xADn."));
  ayuda->setObjectName(QStringLiteral("LAyuda"));
  ayuda->setWordWrap(true);

  BLimpiar = new QPushButton(QStringLiteral("&Limpiar"));
  BLimpiar->setObjectName(QStringLiteral("BLimpiar"));
  BAceptar = new QPushButton(QStringLiteral("&Aceptar"));
  BAceptar->setObjectName(QStringLiteral("BAceptar"));
  BAceptar->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("&Cancelar"));
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  auto* botones = new QHBoxLayout;
  botones->addWidget(BLimpiar);
  botones->addStretch(1);
  botones->addWidget(BAceptar);
  botones->addWidget(BCancelar);

  auto* caja = new QVBoxLayout(this);
  caja->addWidget(RejillaCampos, 1);
  caja->addLayout(modo);
  caja->addWidget(ayuda);
  caja->addLayout(botones);
  connect(BAceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BLimpiar, &QPushButton::clicked, this, [this] { Limpia(); });
  resize(360, 460);
}

std::vector<CriterioFiltro> TFiltroDialogo::Criterios() const {
  std::vector<CriterioFiltro> r;
  for (int i = 0; i < RejillaCampos->rowCount(); ++i)
    r.push_back({plat::fromQString(RejillaCampos->item(i, 0)->text()),
                 plat::fromQString(RejillaCampos->item(i, 1)->text())});
  return r;
}

ModoFiltro TFiltroDialogo::Modo() const {
  switch (CBModo->currentIndex()) {
    case 1:
      return ModoFiltro::Exacto;
    case 2:
      return ModoFiltro::Cualquiera;
    default:
      return ModoFiltro::Inicio;
  }
}

bool TFiltroDialogo::PonCriterio(const std::string& campo, const std::string& texto) {
  for (int i = 0; i < RejillaCampos->rowCount(); ++i)
    if (plat::fromQString(RejillaCampos->item(i, 0)->text()) == campo) {
      RejillaCampos->item(i, 1)->setText(plat::toQString(texto));
      return true;
    }
  return false;
}

void TFiltroDialogo::Limpia() {
  for (int i = 0; i < RejillaCampos->rowCount(); ++i) RejillaCampos->item(i, 1)->setText({});
}
