/*
 * Maps window names to sections of the language file, finds that file in the program folder, and
 * keeps the open file in a function-local unique_ptr whose raw pointer is published as IniIdioma.
 * AbreIniIdioma and CierraIniIdioma set IniIdioma to null before the old file is released.
 * ArrancaIdioma opens the file before CargaTextosIdioma reads its texts.
 */
#include "shell/Idioma.h"

#include <memory>

#include "files/Config.h"
#include "model/Mensajes.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"

namespace {

bool EmpiezaPor(std::string_view texto, std::string_view prefijo) {
  // substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
  return texto.substr(0, prefijo.size()) == prefijo;
}

std::unique_ptr<plat::ProfileFile>& ArchivoAbierto() {
  static std::unique_ptr<plat::ProfileFile> ini;
  return ini;
}

}  // namespace

std::string SeccionVentana(std::string_view nombre) {
  if (nombre == "MainForm") return "Menu";
  // Examples: "FormPref_1" gives "FormPref" and then "Pref"; "MarcoSoluc" gives "Soluc" and then
  // "Soluciones"; a name without "_" is kept whole. Only one prefix is removed, "Form" being tried
  // first.
  std::string_view s = nombre.substr(0, nombre.find('_'));
  if (EmpiezaPor(s, "Form"))
    s.remove_prefix(4);
  else if (EmpiezaPor(s, "Marco"))
    s.remove_prefix(5);
  s = s.substr(0, 50);
  if (s == "Soluc") return "Soluciones";
  return std::string(s);
}

std::filesystem::path RutaIdioma(std::string_view extension) {
  const std::string nombre =
      std::string(plat::fieldView(NombreIdioma)) + "." + std::string(extension);
  // The name is built first, so an empty NombreIdioma gives ".IDI", which the empty test then
  // refuses.
  if (!plat::isBareName(nombre) || plat::fieldView(NombreIdioma).empty()) return {};
  const std::filesystem::path& carpeta = plat::programFolder();
  // Example: NombreIdioma "castellano" with "IDI" finds an existing "Castellano.IDI"; with no
  // match, the path is built from the name as written.
  if (auto existente = plat::findNoCase(carpeta, nombre)) return *existente;
  return carpeta / plat::pathFrom1252(nombre);
}

std::optional<std::string> TraduccionDe(const plat::ProfileFile& ini, std::string_view seccion,
                                        std::string_view clave) {
  // hasKey tells a missing key (nullopt) from one set to an empty value ("").
  if (!ini.hasKey(seccion, clave)) return std::nullopt;
  return ini.readString(seccion, clave, "");
}

void AbreIniIdioma() {
  auto& ini = ArchivoAbierto();
  IniIdioma = nullptr;
  // A ProfileFile is made even when RutaIdioma returns an empty path.
  ini = std::make_unique<plat::ProfileFile>(RutaIdioma("IDI"));
  IniIdioma = ini.get();
}

void CierraIniIdioma() {
  IniIdioma = nullptr;
  ArchivoAbierto().reset();
}

void CargaTextosIdioma() {
  CargaTitulosMensajes();
  // The day names as the language file gives them (without accents by default).
  TextoMensaje("SLunes", "Lunes", NombresDias[0], 21);
  TextoMensaje("SMartes", "Martes", NombresDias[1], 21);
  TextoMensaje("SMiercoles", "Miercoles", NombresDias[2], 21);
  TextoMensaje("SJueves", "Jueves", NombresDias[3], 21);
  TextoMensaje("SViernes", "Viernes", NombresDias[4], 21);
  TextoMensaje("SSabado", "Sabado", NombresDias[5], 21);
  TextoMensaje("SDomingo", "Domingo", NombresDias[6], 21);
}

void ArrancaIdioma() {
  AbreIniIdioma();
  CargaTextosIdioma();
}
