/*
 * Keeps the installed preparation environment, falling back to a do-nothing default when none is
 * given.
 */
#include "model/Entorno.h"

namespace {

TEntornoPreparacion entornoNulo;
TEntornoPreparacion* entorno = &entornoNulo;

}  // namespace

void InstalaEntornoPreparacion(TEntornoPreparacion* e) { entorno = e ? e : &entornoNulo; }

TEntornoPreparacion& EntornoPreparacion() { return *entorno; }
