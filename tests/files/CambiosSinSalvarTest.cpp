// The save question of the commands that drop the open school: asked again about the same
// file's changes after a No, Enter does not answer Yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/CambiosSinSalvar.h"
#include "files/RutaDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "support/ScriptedMessages.h"

namespace {

using plat::MsgAnswer;
using plat::MsgButtons;

// One question: the file open, the answer given, and the buttons the question is expected
// to offer (its default with them).
struct Pregunta {
  // RutaDatos is set to this path before each question. Changing the path between questions makes
  // the earlier No stop counting (case OtroArchivo).
  const char* ruta;
  // Passed to PreguntaSalvarCambios; without it the question offers only Yes and No.
  bool conCancelar;
  MsgAnswer respuesta;
  MsgButtons botones;
};

struct Caso {
  const char* nombre;
  std::vector<Pregunta> preguntas;
  // When set, OlvidaCambiosRehusados runs after the first question, and the next question about
  // the same file has its plain default again.
  bool olvidaTrasLaPrimera = false;
};

class CambiosSinSalvarTest : public testing::TestWithParam<Caso> {};

// Each step must show exactly one message with the expected buttons. The save callback counts its
// calls, so the total must match the number of Yes answers.
TEST_P(CambiosSinSalvarTest, TrasUnNoIntroNoSalva) {
  testing_support::ScriptedMessages mensajes;
  // Only DatosModificados is set, so every call is expected to ask.
  DatosModificados = true;
  SolucionModificada = false;
  int salvadas = 0;
  const Caso& c = GetParam();
  for (std::size_t k = 0; k < c.preguntas.size(); ++k) {
    const Pregunta& p = c.preguntas[k];
    SCOPED_TRACE(k);
    plat::setField(RutaDatos, p.ruta);
    mensajes.clear();
    mensajes.answer(p.respuesta);
    // The callback only counts its calls and reports 1.
    const bool sigue = PreguntaSalvarCambios(p.conCancelar, [&] {
      ++salvadas;
      return 1;
    });
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(mensajes.shown()[0].buttons, p.botones);
    // Only Cancel stops the command; Yes and No both let it go on.
    EXPECT_EQ(sigue, p.respuesta != MsgAnswer::Cancel);
    if (k == 0 && c.olvidaTrasLaPrimera) OlvidaCambiosRehusados();
  }
  int sies = 0;
  for (const Pregunta& p : c.preguntas) sies += p.respuesta == MsgAnswer::Yes;
  EXPECT_EQ(salvadas, sies);
  // Nothing left to save: the next change starts afresh.
  DatosModificados = false;
  EXPECT_TRUE(PuedeDescartarCambios());
  DatosModificados = true;
  mensajes.clear();
  mensajes.answer(MsgAnswer::Cancel);
  PuedeDescartarCambios();
  ASSERT_EQ(mensajes.shown().size(), 1u);
  EXPECT_EQ(mensajes.shown()[0].buttons, MsgButtons::YesNoCancel);
  DatosModificados = false;
}

// After a No, a later question about the same file defaults to Cancel, or to No when Cancel is not
// offered. A Yes (SiLoOlvida), another file, or OlvidaCambiosRehusados brings back the plain
// default.
INSTANTIATE_TEST_SUITE_P(
    Casos, CambiosSinSalvarTest,
    testing::Values(Caso{"NoYOtraVez",
                         {{"a.dat", true, MsgAnswer::No, MsgButtons::YesNoCancel},
                          {"a.dat", true, MsgAnswer::Cancel, MsgButtons::YesNoCancelDefaultCancel},
                          {"a.dat", true, MsgAnswer::No, MsgButtons::YesNoCancelDefaultCancel}}},
                    Caso{"SinCancelar",
                         {{"a.dat", false, MsgAnswer::No, MsgButtons::YesNo},
                          {"a.dat", false, MsgAnswer::No, MsgButtons::YesNoDefaultNo}}},
                    Caso{"SiLoOlvida",
                         {{"a.dat", true, MsgAnswer::No, MsgButtons::YesNoCancel},
                          {"a.dat", true, MsgAnswer::Yes, MsgButtons::YesNoCancelDefaultCancel},
                          {"a.dat", true, MsgAnswer::Cancel, MsgButtons::YesNoCancel}}},
                    Caso{"OtroArchivo",
                         {{"a.dat", true, MsgAnswer::No, MsgButtons::YesNoCancel},
                          {"b.dat", true, MsgAnswer::Cancel, MsgButtons::YesNoCancel}}},
                    Caso{"CerradaSinSalvar",
                         {{"a.dat", true, MsgAnswer::No, MsgButtons::YesNoCancel},
                          {"a.dat", true, MsgAnswer::Cancel, MsgButtons::YesNoCancel}},
                         true}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
