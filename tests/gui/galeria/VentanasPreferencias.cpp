// The data window's side windows beside it, as the main window's info panel shows them,
// over the example school: the availability editor for a teacher, a room and a subject
// line, the subject colour sample, and the preference summary filled for the teachers.
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/AsignaClav.h"
#include "platform/Table.h"

namespace {

// The data window on a tab with a side window beside it, both owned by the holder.
struct ConLateral {
  std::unique_ptr<QWidget> marco;
  TMarcoDatos* datos = nullptr;
};

ConLateral Marco(QWidget* pestana(TMarcoDatos&)) {
  AsignaClav();
  ConLateral r;
  r.marco = std::make_unique<QWidget>();
  auto* capa = new QHBoxLayout(r.marco.get());
  capa->setContentsMargins(0, 0, 0, 0);
  r.datos = new TMarcoDatos(r.marco.get());
  capa->addWidget(r.datos, 1);
  r.datos->PageControl->setCurrentWidget(pestana(*r.datos));
  r.marco->setWindowTitle(QStringLiteral("Datos"));
  r.marco->resize(1300, 650);
  return r;
}

std::unique_ptr<QWidget> Editor(QWidget* pestana(TMarcoDatos&), Pestana p, const char* campo,
                                bool saltaAsterisco) {
  ConLateral r = Marco(pestana);
  auto* f = new TFormPref(r.marco.get());
  f->setFixedWidth(300);
  r.marco->layout()->addWidget(f);
  TOrigenPref o;
  o.pestana = p;
  o.tablaEntidad = r.datos->TablaEntidad;
  o.tablaAsig = &DataMod->TablaAsig;
  o.campo = campo;
  if (o.tablaEntidad && saltaAsterisco) {
    o.tablaEntidad->first();
    while (!o.tablaEntidad->eof() && o.tablaEntidad->field("ABREV").asString() == "*")
      o.tablaEntidad->next();
  }
  if (p == Pestana::Asig) DataMod->TablaAsig.first();
  f->Carga(o);
  return std::move(r.marco);
}

}  // namespace

GALERIA_VENTANA(PrefProfesor, "pref_profesor") {
  return Editor([](TMarcoDatos& d) { return d.TabProfes; }, Pestana::Profes, "", true);
}

GALERIA_VENTANA(PrefAula, "pref_aula") {
  return Editor([](TMarcoDatos& d) { return d.TabAulas; }, Pestana::Aulas, "", true);
}

GALERIA_VENTANA(PrefLinea, "pref_linea") {
  return Editor([](TMarcoDatos& d) { return d.TabAsig; }, Pestana::Asig, "NHORAS", false);
}

GALERIA_VENTANA(ColorNomAsg, "color_nomasg") {
  ConLateral r = Marco([](TMarcoDatos& d) { return d.TabNomAsg; });
  auto* f = new TFormColorNomAsg(r.marco.get());
  f->setFixedWidth(300);
  r.marco->layout()->addWidget(f);
  f->Tabla = &DataMod->TablaNomAsg;
  DataMod->TablaNomAsg.first();
  f->Muestra();
  return std::move(r.marco);
}

GALERIA_VENTANA(ResPrefProfes, "datos_09_respref_profes") {
  ConLateral r = Marco([](TMarcoDatos& d) { return d.TabResPref; });
  r.datos->PaginaResPref->BPrefProf->click();
  return std::move(r.marco);
}

// The two side windows on their own, with no owner: their captions.
GALERIA_VENTANA(PrefSola, "pref_sin_dueno") {
  auto f = std::make_unique<TFormPref>();
  f->resize(300, 500);
  return f;
}

GALERIA_VENTANA(ColorNomAsgSola, "color_nomasg_solo") {
  auto f = std::make_unique<TFormColorNomAsg>();
  f->resize(300, 200);
  return f;
}
