/*
 * A row of four buttons, each of which ends the modal run with its own code: Marcar 6, Permutar 1,
 * Limpiar 7 and Cerrar 2. The caller reads that code from exec() and acts on it.
 */
#include "solution/forms/TFormPermutar.h"

#include <QHBoxLayout>
#include <QPushButton>

TFormPermutar::TFormPermutar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPermutar"));
  setWindowTitle(QStringLiteral("Permutar"));
  // The title bar keeps its title but none of the window's own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QHBoxLayout(this);
  struct Boton {
    const char* nombre;
    const char* texto;
    int resultado;
  };
  for (const Boton& b : {Boton{"BMarcar", "&Marcar", 6}, Boton{"BPermutar", "&Permutar", 1},
                         Boton{"BLimpiar", "&Limpiar", 7}, Boton{"BCerrar", "&Cerrar", 2}}) {
    auto* boton = new QPushButton(QString::fromLatin1(b.texto), this);
    boton->setObjectName(QString::fromLatin1(b.nombre));
    // Enter does not press whichever button happens to have the focus.
    boton->setAutoDefault(false);
    const int r = b.resultado;
    connect(boton, &QPushButton::clicked, this, [this, r] { done(r); });
    l->addWidget(boton);
  }
}
