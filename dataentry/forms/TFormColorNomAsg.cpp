#include "dataentry/forms/TFormColorNomAsg.h"

TFormColorNomAsg* FormColorNomAsg = nullptr;

TFormColorNomAsg::TFormColorNomAsg(QWidget* parent) : QWidget(parent) {
  FormColorNomAsg = this;
  setObjectName(QStringLiteral("FormColorNomAsg"));
}

TFormColorNomAsg::~TFormColorNomAsg() {
  if (FormColorNomAsg == this) FormColorNomAsg = nullptr;
}
