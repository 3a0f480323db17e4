// The texts of the data window's find window, filter dialog and navigators: each from its
// key in the language file, with its Spanish default when the file lacks it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dataentry/TextosDialogos.h"
#include "model/Mensajes.h"
#include "platform/ProfileFile.h"
#include "support/TempProgramFolder.h"

namespace {

// One text of the dialogs: its language-file key, its default and a pointer to the TextosDialogos
// member that holds it, read back as t.*(texto). A key may appear on several rows when it feeds
// more than one member, as SwwBuscarCar does for BuscarCaracteres and Campos.
struct Fila {
  const char* clave;
  const char* defecto;
  std::string TextosDialogos::*texto;
};

// Every text with its key and default, as the dialogs show them.
const std::vector<Fila>& Filas() {
  using T = TextosDialogos;
  // Built once, on the first call, and shared by both tests.
  static const std::vector<Fila> filas = {
      {"SwwBuscarPor", "Buscar &por", &T::BuscarPor},
      {"SwwBuscarCar", "&Buscar caracteres", &T::BuscarCaracteres},
      {"SwwBuscarCar", "&Buscar caracteres", &T::Campos},
      {"SwwTodos", "&Todos", &T::Todos},
      {"SwwBuscados", "&Buscados", &T::Buscados},
      {"SwwOrdenCampos", "Orden de los campos", &T::OrdenCampos},
      {"SwwAlfebetico", "&Alfab\xE9tico", &T::Alfabetico},
      {"SwwLogico", "&L\xF3gico", &T::Logico},
      {"SwwValorCampo", "&Valor del campo", &T::ValorCampo},
      {"SwwTipoBusqueda", "Tipo de B\xFAsqueda", &T::TipoResumen},
      {"SwwTipoBusqueda", "Tipo de B\xFAsqueda", &T::TipoBusqueda},
      {"SwwCoincExacta", "coincidencia &Exacta", &T::CoincExacta},
      {"SwwParcialComienzo", "&Parcial al comienzo", &T::ParcialComienzo},
      {"SwwParcial", "Parcial &cualquier lugar", &T::Parcial},
      {"SwwSensiMayusc", "Sensible may\xFAsculas", &T::SensibleMayusculas},
      {"SwwPorValor", "por &Valor", &T::PorValor},
      {"SwwPorRango", "por &Rango", &T::PorRango},
      {"SwwComienzoInterv", "&Comienzo del intervalo", &T::ComienzoIntervalo},
      {"SwwFinalInterv", "&Final del intervalo", &T::FinalIntervalo},
      {"SwwVerResumen", "Ver resumen", &T::VerResumen},
      {"SwwVerResumen", "Ver resumen", &T::VerResumenPista},
      {"SwwOtraBusqueda", "Otra b\xFAsqueda", &T::OtraBusqueda},
      {"SwwOtraBusqueda", "Otra b\xFAsqueda", &T::OtraBusquedaPista},
      {"SwwLimpiar", "Limpiar", &T::Limpiar},
      {"SwwLimpiar", "Limpiar", &T::LimpiarPista},
      {"SwwVaciar", "Vaciar", &T::VaciarMax},
      {"SwwVaciar", "Vaciar", &T::VaciarMin},
      {"SwwBorrarRegistro",
       "\xBF"
       "Borrar registro actual?",
       &T::BorrarRegistro},
      {"SwwNoCriterio", "No ha seleccionado ning\xFAn criterio de b\xFAsqueda", &T::NoCriterio},
      {"SwwNoCoinciden", "No se han encontrado coincidencias", &T::NoCoinciden},
      {"SwwNoMasCoinciden", "No se han encontrado m\xE1s coincidencias", &T::NoMasCoinciden},
  };
  return filas;
}

class TextosDialogosTest : public ::testing::Test {
 protected:
  // IniIdioma is global and points into idioma_, which the fixture destroys, so it is reset after
  // each test.
  void TearDown() override { IniIdioma = nullptr; }
  // Writes the contents as OTRO.IDI in the temporary folder and points IniIdioma at it. Call this
  // before LeeTextosDialogos, since the texts are read from whatever IniIdioma holds at that
  // moment.
  void Idioma(const std::string& contenido) {
    idioma_ = std::make_unique<plat::ProfileFile>(carpeta_.write("OTRO.IDI", contenido));
    IniIdioma = idioma_.get();
  }
  // Declared before idioma_, so the folder is destroyed after the profile file that reads from it.
  testing_support::TempProgramFolder carpeta_;
  std::unique_ptr<plat::ProfileFile> idioma_;
};

TEST_F(TextosDialogosTest, DefaultsWithoutALanguageFile) {
  // Set explicitly so that every text must come from its default.
  IniIdioma = nullptr;
  const TextosDialogos t = LeeTextosDialogos();
  for (const Fila& f : Filas()) {
    SCOPED_TRACE(f.clave);
    EXPECT_EQ(t.*(f.texto), f.defecto);
  }
}

// Every key in another language; a key the file leaves empty keeps its default.
TEST_F(TextosDialogosTest, EachTextFollowsItsKey) {
  // Repeated keys are written twice with the same value, so either line gives the same text.
  // SwwLimpiar is left out of the loop and written once, with nothing after "=".
  std::string contenido = "[Otros]\r\n";
  for (const Fila& f : Filas())
    if (std::string(f.clave) != "SwwLimpiar")
      contenido += std::string(f.clave) + "=EN " + f.clave + "\r\n";
  contenido += "SwwLimpiar=\r\n";
  Idioma(contenido);
  const TextosDialogos t = LeeTextosDialogos();
  for (const Fila& f : Filas()) {
    SCOPED_TRACE(f.clave);
    // SwwLogico expects "EN SwwLogico". SwwLimpiar expects "Limpiar" for both Limpiar and
    // LimpiarPista.
    const std::string esperado =
        std::string(f.clave) == "SwwLimpiar" ? f.defecto : std::string("EN ") + f.clave;
    EXPECT_EQ(t.*(f.texto), esperado);
  }
}

}  // namespace
