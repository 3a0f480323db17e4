// The data window's side of the connection distribution: the window made for it and the
// current connections row shown in it.
#pragma once

class TMarcoDatos;
class TFormDistriConex;

// Makes FormDistriConex for the data window m, wired to it.
void AbreDistriConex(TMarcoDatos* m);
// The current row of the connections table in the window: the flexible-only controls,
// the label "Flexible", the colour sample and the connection's grid.
void MuestraConexionActual(TMarcoDatos& m, TFormDistriConex& f);
