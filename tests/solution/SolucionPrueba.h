// Small schools for the solution window's tests: lines with their indexes already
// resolved, placed one-piece sessions, the default cell layouts and hour labels.
#pragma once

#include <cstdio>
#include <string>

#include "files/Config.h"
#include "files/modulo.h"
#include "platform/FixedText.h"
#include "support/EscuelaPrueba.h"

namespace solucion_prueba {

// A subject line over model indexes (Ninguno where none), as the key assignment leaves it.
inline int LineaDirecta(int nomAsig, int grupo, int profesor, int aula) {
  const int l = escuela_prueba::Linea("X", "", "", "", "1", "1");
  TLineaAsig& x = LineasAsig[l];
  x.NomAsig = nomAsig;
  x.Grupo = grupo;
  x.Profesor = profesor;
  x.Aula = aula;
  x.NCON = x.NCONFLEX = x.NIVELCON = static_cast<int16_t>(Ninguno);
  return l;
}

// A one-piece session of the line placed at the slot (all its units).
inline int Colocada(int linea, int slot) {
  const int p = escuela_prueba::Pieza(linea);
  Sesiones[p].NCON = Sesiones[p].NCONFLEX = Sesiones[p].NIVELCON = static_cast<int16_t>(Ninguno);
  Sesiones[p].GrupoReasignado = Sesiones[p].ProfesorReasignado = Sesiones[p].AulaReasignada =
      Ninguno;
  Sesiones[p].ProfesorElegido = Sesiones[p].AulaElegida = Ninguno;
  if (slot >= 0) escuela_prueba::Ocupa(p, slot);
  return p;
}

inline void ConfigPorDefecto() {
  for (int i = 0; i < NumConfigCeldas; ++i) PonDefectosVista(i);
  for (int h = 0; h < NumFilasHora; ++h) {
    std::snprintf(TablaHoras[h].Texto, sizeof TablaHoras[h].Texto, "%d", h / 2 + 1);
    std::snprintf(TablaHoras[h].Duracion, sizeof TablaHoras[h].Duracion, "%d", 30);
  }
}

// The teacher, group and room tables of the data module written from the model (N, ID,
// ABREV and, but for groups, NOMBRE): what the windows' lookup lists read. false when a
// table does not open.
inline bool TablasDeEntidades() {
  struct Tabla {
    const char* nombre;
    TEntidad* t;
    int n;
  };
  for (const Tabla& x : {Tabla{"prof.dbf", Profesores, NumProfesores},
                         Tabla{"grup.DBF", Grupos, NumGrupos}, Tabla{"aula.DBF", Aulas, NumAulas}}) {
    plat::Cursor c(DataMod->Database, x.nombre);
    if (!c.open().ok()) return false;
    for (int i = 0; i < x.n; ++i) {
      c.append();
      c.field("N").setInt(i + 1);
      c.field("ID").setInt(i);
      c.field("ABREV").setString(std::string(plat::fieldView(x.t[i].ABREV)));
      if (x.t != Grupos) c.field("NOMBRE").setString(std::string(plat::fieldView(x.t[i].NOMBRE)));
      c.post();
    }
  }
  return true;
}

}  // namespace solucion_prueba
