#include "solution/DistribucionSesiones.h"

#include "model/Modelo.h"

int32_t ConexionMostrada = Ninguno;

TDisposicionDistribucion DisponeDistribucion(int, int32_t conexion, TModoDistribucion) {
  ConexionMostrada = conexion;
  return {};
}

void RefrescaCeldasConexion(int32_t, bool, bool) {}

int AltoFilaResumen(TModoDistribucion modo) { return modo == TModoDistribucion::Editor ? 9 : 14; }

TCeldaDistribucion CeldaDistribucion(int, int, int, TModoDistribucion) { return {}; }

int EligeEnDistribucion(int, int, int) { return -1; }
