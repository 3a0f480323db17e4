// The data window's buttons that add teachers, a group or rooms from a template (none
// while names may not change).
#include <QPushButton>

#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/qt/BotonCortado.h"

QPushButton* TMarcoDatos::BotonAnadir(Pestana p) {
  const char* nombre = p == Pestana::Profes   ? "BAnadirProfes"
                       : p == Pestana::Grupos ? "BAnadirGrupo"
                                              : "BAnadirAulas";
  const char* texto = p == Pestana::Profes   ? "A\xC3\xB1"
                                               "adir profesores (desde plantilla)"
                      : p == Pestana::Grupos ? "A\xC3\xB1"
                                               "adir Grupo (desde plantilla)"
                                             : "A\xC3\xB1"
                                               "adir aulas (desde plantilla)";
  // Squeezed by a narrow page, its caption shows how it begins.
  auto* b = new plat::BotonCortado(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nombre));
  // Nothing to open until the program installs the dialogs.
  b->setEnabled(static_cast<bool>(anadirDesdePlantilla_) && !ImpedirCambiarNombres);
  (p == Pestana::Profes ? BAnadirProfes : p == Pestana::Grupos ? BAnadirGrupo : BAnadirAulas) = b;
  connect(b, &QPushButton::clicked, this, [this, p] {
    if (anadirDesdePlantilla_) anadirDesdePlantilla_(*this, p);
  });
  return b;
}

void TMarcoDatos::PonAnadirDesdePlantilla(std::function<void(TMarcoDatos&, Pestana)> abre) {
  anadirDesdePlantilla_ = std::move(abre);
  for (QPushButton* b : {BAnadirProfes, BAnadirGrupo, BAnadirAulas})
    if (b) b->setEnabled(static_cast<bool>(anadirDesdePlantilla_) && !ImpedirCambiarNombres);
}
