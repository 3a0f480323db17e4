/*
 * Tests Redimensiona, which changes the week's days and hours, and AplicaParametros, which checks
 * and applies a TParametrosGenerales. Redimensiona keeps each placed piece at its day and hour,
 * takes off whole blocks that no longer fit, and clears marks and free texts on removed days.
 * AplicaParametros returns 1 when it applies, 2 when it refuses or the user cancels, and 3 for
 * cuts with a gap. The fixture loads a basic school and prepares sessions, Bloque places linked
 * pieces, and mensajes scripts dialog answers and records shown text. After each change
 * InformeConsistencia must be empty.
 */
#include <gtest/gtest.h>

#include "files/ConfigCelda.h"
#include "files/ParametrosGenerales.h"
#include "model/AsignaClav.h"
#include "model/Bloques.h"
#include "model/Consistencia.h"
#include "support/EscuelaPrueba.h"
#include "support/ScriptedMessages.h"

using namespace escuela_prueba;

namespace {

class ParametrosGeneralesTest : public EscuelaPrueba {
 protected:
  void SetUp() override {
    EscuelaPrueba::SetUp();
    e = EscuelaBasica();
    // The keys must be assigned before sessions are set up.
    ASSERT_EQ(AsignaClav(), 1);
    IniciaSesiones(1);
    UltimaSesion = -1;
  }
  // A block of n one-hour pieces of a line, placed with its head at the slot.
  int Bloque(int linea, int n, int slot) {
    std::vector<int> piezas;
    for (int k = 0; k < n; ++k) piezas.push_back(Pieza(linea));
    for (int k = 0; k < n; ++k) {
      Sesiones[piezas[k]].NumPieza = static_cast<int16_t>(k);
      Sesiones[piezas[k]].NumPiezas = static_cast<int16_t>(n);
      Sesiones[piezas[k]].Siguiente = piezas[(k + 1) % n];
    }
    InvalidaIndicesPiezas();
    ColocaBloque(piezas[0], slot);
    EXPECT_EQ(Sesiones[piezas[0]].Posicion, slot);
    return piezas[0];
  }
  testing_support::ScriptedMessages mensajes;
  Basica e;
};

TEST_F(ParametrosGeneralesTest, SeisAHorasQuitaElBloqueEnteroYConservaLosDemas) {
  const int doble = Bloque(e.lenA, 2, Slot(1, 4));  // Tuesday hours 5 and 6
  const int suelta = Bloque(e.matA, 1, Slot(2, 1));
  // Only the second hour of the double block falls outside a five-hour week, yet Redimensiona
  // takes off the whole block.
  ASSERT_EQ(PiezasFueraDeSemana(5, 5), 1);
  ASSERT_TRUE(Redimensiona(5, 5));
  EXPECT_EQ(NumHoras, 5);
  EXPECT_EQ(Sesiones[doble].Posicion, -1);
  EXPECT_EQ(Sesiones[Sesiones[doble].Siguiente].Posicion, -1);  // never half a block
  EXPECT_EQ(Sesiones[suelta].Posicion, Slot(2, 1));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ParametrosGeneralesTest, CincoASeisHorasConservaDiaYHora) {
  NumHoras = 5;
  const int p = Bloque(e.matA, 1, Slot(1, 1));  // Tuesday hour 2: slot 12
  ASSERT_EQ(Sesiones[p].Posicion, 12);
  ASSERT_EQ(PiezasFueraDeSemana(5, 6), 0);
  ASSERT_TRUE(Redimensiona(5, 6));
  // The slot number goes from 12 to 14 while the piece stays on Tuesday hour 2.
  EXPECT_EQ(Sesiones[p].Posicion, 14);
  // The group's occupancy grid follows the piece, and its old slot is freed.
  EXPECT_EQ(Grupos[e.g1a].Ocupacion[14], p);
  EXPECT_EQ(Grupos[e.g1a].Ocupacion[12], -1);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ParametrosGeneralesTest, MenosDiasQuitaLoDelUltimoDiaYLasRejillas) {
  const int viernes = Bloque(e.matA, 1, Slot(4, 0));
  const int lunes = Bloque(e.lenA, 1, Slot(0, 3));
  // Schedule marks on the removed fifth day are reset to '.', while marks on the remaining days
  // are kept.
  Profesores[e.pMat].CuadroHorario[Slot(0, 2)] = 'X';
  Profesores[e.pMat].CuadroHorario[Slot(4, 2)] = 'Y';
  // A free text on the removed day loses its position, and one on a remaining day keeps it.
  TextosLibres[0].Posicion = static_cast<int16_t>(Slot(4, 1));
  TextosLibres[1].Posicion = static_cast<int16_t>(Slot(1, 5));
  ASSERT_TRUE(Redimensiona(4, 6));
  EXPECT_EQ(Sesiones[viernes].Posicion, -1);
  EXPECT_EQ(Sesiones[lunes].Posicion, Slot(0, 3));
  EXPECT_EQ(Profesores[e.pMat].CuadroHorario[Slot(0, 2)], 'X');
  EXPECT_EQ(Profesores[e.pMat].CuadroHorario[Slot(4, 2)], '.');
  EXPECT_EQ(TextosLibres[0].Posicion, -1);
  EXPECT_EQ(TextosLibres[1].Posicion, Slot(1, 5));
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ParametrosGeneralesTest, FueraDeRangoNoCambiaNada) {
  // Zero or eight days and 21 hours are refused, and the five days and six hours from setup stay.
  EXPECT_FALSE(Redimensiona(0, 6));
  EXPECT_FALSE(Redimensiona(8, 6));
  EXPECT_FALSE(Redimensiona(5, 21));
  EXPECT_EQ(NumDias, 5);
  EXPECT_EQ(NumHoras, 6);
}

TEST_F(ParametrosGeneralesTest, CortesNoAcumuladosDanTresYAcumuladosLasBandas) {
  TParametrosGenerales p = ParametrosActuales();
  // A zero between two cuts is refused with 3 and a single message.
  p.Cortes[0] = 3, p.Cortes[1] = 0, p.Cortes[2] = 5;
  EXPECT_EQ(AplicaParametros(p), 3);
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].text, "Los cortes deben estar acumulados a la izquierda");

  p.Cortes[1] = 5, p.Cortes[2] = 0;
  // The flag is cleared so the check below sees only this call's effect.
  DatosModificados = false;
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_EQ(TablaBandas[0], 3);
  EXPECT_EQ(TablaBandas[1], 0);
  EXPECT_EQ(TablaBandas[2], 6);
  EXPECT_EQ(TablaBandas[3], 10);
  EXPECT_EQ(TablaBandas[4], 12);
  EXPECT_TRUE(DatosModificados);  // a new cut is a change of the data
}

TEST_F(ParametrosGeneralesTest, SinCambiosNoMarcaModificado) {
  TParametrosGenerales p = ParametrosActuales();
  DatosModificados = false;
  // Unchanged parameters apply with 1 but do not mark the data modified.
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_FALSE(DatosModificados);
  p.MaxHoras = 6;
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_EQ(MaxHorasProf, 6);
  EXPECT_TRUE(DatosModificados);
}

TEST_F(ParametrosGeneralesTest, QuitarSesionesPreguntaYCancelarNoCambiaLaSemana) {
  const int p6 = Bloque(e.matA, 1, Slot(0, 5));
  TParametrosGenerales p = ParametrosActuales();
  p.Horas = 5;
  // Removing the sixth hour asks first, and Cancel returns 2 with the week and the piece
  // untouched.
  mensajes.answer(plat::MsgAnswer::Cancel);
  EXPECT_EQ(AplicaParametros(p), 2);
  EXPECT_EQ(NumHoras, 6);
  EXPECT_EQ(Sesiones[p6].Posicion, Slot(0, 5));

  mensajes.answer(plat::MsgAnswer::Ok);
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_EQ(NumHoras, 5);
  EXPECT_EQ(Sesiones[p6].Posicion, -1);
  EXPECT_TRUE(DatosModificados);
  // Accepting also sets every cell configuration's last hour to the new five.
  for (const TConfigCelda& c : ConfigCeldas) EXPECT_EQ(c.UltimaHora, 5);
  EXPECT_EQ(InformeConsistencia(), "");
}

TEST_F(ParametrosGeneralesTest, UnMinimoDeHorasSobreElMaximoNoSeGuarda) {
  TParametrosGenerales p = ParametrosActuales();
  p.MaxHoras = 3;
  p.MinHoras = 4;
  // A minimum above the maximum is refused with 2 and is not stored, while an equal minimum is
  // accepted.
  EXPECT_EQ(AplicaParametros(p), 2);
  EXPECT_NE(MinHorasProf, 4);
  p.MinHoras = 3;
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_EQ(MinHorasProf, 3);
}

TEST_F(ParametrosGeneralesTest, MediasHorasEnUsoNoSePuedenQuitar) {
  UsarMediasHoras = 1;
  plat::setField(LineasAsig[e.matA].NHORAS, "2\xBD");
  TParametrosGenerales p = ParametrosActuales();
  p.MediasHoras = false;
  // With a line's NHORAS written as shown, turning half hours off is refused, and the option is
  // written back into p as true.
  EXPECT_EQ(AplicaParametros(p), 2);
  EXPECT_EQ(UsarMediasHoras, 1);
  EXPECT_TRUE(p.MediasHoras);
}

TEST_F(ParametrosGeneralesTest, UnaLineaConProfesorAsteriscoFuerzaLaOpcion) {
  TParametrosGenerales p = ParametrosActuales();
  p.ProfIndet = false;
  // The change still applies with 1, but the option is forced on and p is updated to match.
  EXPECT_EQ(AplicaParametros(p), 1);
  EXPECT_EQ(UsarProfIndet, 1);  // the line ING 1A "*"
  EXPECT_TRUE(p.ProfIndet);
}

}  // namespace
