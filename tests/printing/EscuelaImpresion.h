// A small school for the timetable reports' tests (3 days x 4 hours, two groups, two
// teachers, a room, a two-hour session, a free text and a comment) and a measurer of 6
// pixels a character and 14 a line, so that positions can be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../solution/SolucionPrueba.h"
#include "files/Config.h"
#include "files/NombreCentro.h"
#include "platform/FixedText.h"
#include "printing/Horarios.h"
#include "solution/Comentarios.h"
#include "support/EscuelaPrueba.h"

namespace impresion_prueba {

using namespace escuela_prueba;
using namespace solucion_prueba;

// Width is 6 px per byte and line height 14, whatever the font. So "Lunes" measures 30 px and the
// 20-letter Wednesday name measures 120 px.
class MedidorFijo : public TMedidor {
 public:
  double Ancho(const TFuente&, std::string_view t) override { return 6.0 * t.size(); }
  double Alto(const TFuente&) override { return 14; }
  double Ascenso(const TFuente&) override { return 11; }
};

// This is the 10 mm margin in pixels, matching the 10 that SetUp puts in all four margins of sel.
inline const double kMargen = MmAPixeles(10);

// Returns text primitives whose text matches exactly. A negative pagina searches every page, and
// any other value only that page. The pointers point into d and live only as long as it does.
inline std::vector<const TPrimitiva*> Textos(const TDocumentoInforme& d, const std::string& texto,
                                             int pagina = -1) {
  std::vector<const TPrimitiva*> v;
  for (std::size_t k = 0; k < d.Paginas.size(); ++k) {
    if (pagina >= 0 && static_cast<int>(k) != pagina) continue;
    for (const TPrimitiva& p : d.Paginas[k].elementos)
      if (p.tipo == TPrimitiva::Texto && p.texto == texto) v.push_back(&p);
  }
  return v;
}

inline TRegistroHorario Reg(const char* abrev) {
  TRegistroHorario r;
  r.Abrev = abrev;
  return r;
}

// Returns the titles of the document's tables, in the order the tables were added.
inline std::vector<std::string> Impresos(const TDocumentoInforme& d) {
  std::vector<std::string> v;
  for (const TTablaInforme& t : d.Tablas) v.push_back(t.titulo);
  return v;
}

// Slot(day, hour) counts from zero, so Slot(1, 1) is Tuesday's second hour. ANA teaches
// Matematicas to both groups in A1, and LUIS teaches Lengua to 1A.
class HorarioPorHojaTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    NumDias = 3;
    NumHoras = 4;
    ConfigPorDefecto();
    plat::setField(NombreCentro, "IES Prueba");
    plat::setField(TituloHorario, "HORARIO");
    plat::setField(TituloGrupo, "GRUPO");
    plat::setField(TituloProfesor, "PROFESOR");
    plat::setField(TituloAula, "AULA");
    plat::setField(NombresDias[0], "Lunes");
    plat::setField(NombresDias[1], "Martes");
    plat::setField(NombresDias[2], "Miercolesmiercolesmi");
    mat = NomAsig("MAT", 1, "Matematicas");
    len = NomAsig("LEN", 1, "Lengua");
    NomAsigs[mat].COLORFONDO = 0x0000FF;  // red
    NomAsigs[mat].ESTILOFOND = 0;
    NomAsigs[mat].COLORFUENT = 0xFFFFFF;
    g1a = Grupo("1A");
    g1b = Grupo("1B");
    ana = Profesor("ANA");
    luis = Profesor("LUIS");
    plat::setField(Profesores[ana].TEXTO, "Ciencias");
    plat::setField(Profesores[luis].TEXTO, "Letras");
    a1 = Aula("A1");
    pMat = Colocada(LineaDirecta(mat, g1a, ana, a1), Slot(0, 0));
    // A two-hour session of Lengua on Tuesday, hours 2 and 3: two pieces of one ring.
    const int lLen = LineaDirecta(len, g1a, luis, a1);
    pLen = Colocada(lLen, Slot(1, 1));
    Anillo({pLen, Colocada(lLen, Slot(1, 2))});
    Colocada(LineaDirecta(mat, g1b, ana, a1), Slot(2, 0));
    // A free text in 1A's Wednesday, last hour.
    TextosLibres[0].Posicion = static_cast<int16_t>(Slot(2, 3));
    TextosLibres[0].Grupo = g1a;
    TextosLibres[0].Profesor = TextosLibres[0].Aula = Ninguno;
    plat::setField(TextosLibres[0].Lineas[0], "Tutoria");
    plat::setField(TextosLibres[0].Lineas[1], "libre");
    GuardaComentariosVista(Grupos, "", "Salida el viernes", "1A");
    // Every view prints from hour 1 through the last, which is 4 here.
    for (TConfigCelda& c : ConfigCeldas) {
      c.PrimeraHora = 1;
      c.UltimaHora = NumHoras;
    }
    sel.MargenSup = sel.MargenIzq = sel.MargenInf = sel.MargenDer = 10;
  }

  std::vector<TRegistroHorario> RegistrosGrupos() { return {Reg("1A"), Reg("1B")}; }
  // The "*" record between the two teachers has no name or department.
  std::vector<TRegistroHorario> RegistrosProfes() {
    TRegistroHorario a, x, l;
    a.Abrev = "ANA";
    a.Nombre = "Ana";
    a.Depart = "Ciencias";
    x.Abrev = "*";
    l.Abrev = "LUIS";
    l.Nombre = "Luis";
    l.Depart = "Letras";
    return {a, x, l};
  }

  // The selection string puts commas around each abbreviation, and the report is built for 1A with
  // the fixed measurer.
  TDocumentoInforme Grupos1A(TConfigCelda& c) {
    sel.Abreviaturas = ",1A,";
    return InformeHorarioPorHoja(2, c, sel, RegistrosGrupos(), "1A", medidor);
  }

  MedidorFijo medidor;
  TSeleccionImpresion sel;
  // These indices are filled in by SetUp.
  int mat = 0, len = 0, g1a = 0, g1b = 0, ana = 0, luis = 0, a1 = 0, pMat = 0, pLen = 0;
};

}  // namespace impresion_prueba
