// The program's help: short HTML pages in the folder "help" of the program folder, one
// per window, found by the window's help context number or by the window's name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int AyudaContenidos = 3;           // the help menu's "&Contenidos"
inline constexpr int AyudaComoUsar = 4;             // the help menu's "&Como usar la ayuda"
inline constexpr int ContextoAyudaImprimir = 4002;  // the print command's menu items

// The folder of the pages: <program folder>/help.
std::filesystem::path CarpetaAyuda();

// The page of a help context number; empty when the number has none.
std::string PaginaDeContexto(int contexto);
// The page of a window by its name (objectName); empty when it has none.
std::string PaginaDeVentana(std::string_view nombre);
// Every page the two tables name (each once).
std::vector<std::string> PaginasAyuda();
