// The preview of a report as the print command shows it: the command run as the user runs
// it, its paper question and print selection answered with OK, and the preview it opens
// kept for the gallery.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "printing/forms/ImprimeHorarios.h"

// Which dialog the command asks before its preview.
enum class TPreguntaImpresion { Papel, Seleccion };

// Runs `imprime` with services that translate the dialogs through the language file and
// keep the preview; null when the command showed none.
std::unique_ptr<QWidget> VistaImpresa(
    TPreguntaImpresion pregunta, const std::function<void(const TServiciosImpresion&)>& imprime);
