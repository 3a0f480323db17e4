#include "dataentry/forms/TFormPref.h"

TFormPref* FormPref = nullptr;

TFormPref::TFormPref(QWidget* parent) : QWidget(parent) {
  FormPref = this;
  setObjectName(QStringLiteral("FormPref"));
}

TFormPref::~TFormPref() {
  if (FormPref == this) FormPref = nullptr;
}
