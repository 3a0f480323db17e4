// Windows of the application shell: the main window at start and in its three layouts
// (with framed stand-ins where the data and solution windows go), the general
// parameters dialog and the about box.
#include <QLabel>
#include <QTimer>

#include "files/forms/TFormParaGen.h"
#include "galeria/Galeria.h"
#include "shell/forms/TFormAcercade.h"
#include "shell/forms/TMainForm.h"

namespace {

QLabel* Sustituto(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(QString::fromUtf8(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setStyleSheet(QStringLiteral("QLabel { background: #FFFFF0; color: #606060; }"));
  return l;
}

std::unique_ptr<QWidget> Principal(int layout) {
  TFabricasVentanas f;
  f.MarcoDatos = [](TMainForm& p, int) { return Sustituto(&p, "MarcoDatos", "ventana de datos"); };
  f.MarcoSoluc = [](TMainForm& p, int) {
    return Sustituto(&p, "MarcoSoluc", "ventana de soluciones");
  };
  auto w = std::make_unique<TMainForm>(std::move(f), false);
  w->resize(1220, 700);
  if (layout > 0) {
    w->AbreMarcoSoluc();
    TMainForm* p = w.get();
    // Sizes are given once the window has its own size.
    QTimer::singleShot(0, p, [p, layout] { p->Layout(layout); });
  }
  return w;
}

}  // namespace

GALERIA_VENTANA(PrincipalInicio, "principal_inicio") {
  return Principal(0);
}
GALERIA_VENTANA(PrincipalLayout1, "principal_layout1_datos_y_solucion") {
  return Principal(1);
}
GALERIA_VENTANA(PrincipalLayout2, "principal_layout2_solo_datos") {
  return Principal(2);
}
GALERIA_VENTANA(PrincipalLayout3, "principal_layout3_solo_solucion") {
  return Principal(3);
}
GALERIA_VENTANA(ParaGen, "principal_parametros_generales") {
  return std::make_unique<TFormParaGen>();
}
GALERIA_VENTANA(Acercade, "principal_acerca_de") {
  return std::make_unique<TFormAcercade>();
}
