// The generation window's options tree: one top-level node per condition or option, its
// children radio items (checking one unchecks its siblings). It is read from a text file
// of the program folder (nodos1.tvw for normal generation, nodos2.tvw for advanced) and
// turned into the generation settings and back.
//
// File format (Windows-1252 text): a line starting with ';' is a comment; an option is a
// line "caption|key|icon" and each child follows it on a line indented by blanks or a tab,
// "caption|key|icon|x", the last field "x" when the child is checked. The icon is the
// number of the little picture the node shows (0 no, 1 yes, 2 must, 3 and up others).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TNodoOpcion {
  std::string Texto;  // the caption shown
  std::string Clave;  // its key: the Spanish caption for an option, a message key for a child
  int Icono = 0;
  bool Marcado = false;  // children only
  std::vector<TNodoOpcion> Hijos;
};

struct TArbolOpciones {
  std::vector<TNodoOpcion> Opciones;
};

// The option keys, as the files hold them.
inline constexpr std::string_view OpPonderacion = "Ponderaci\xF3n";
inline constexpr std::string_view OpAlternancia = "Alternancia";
inline constexpr std::string_view OpContiguidad =
    "Contig\xFC"
    "idad";
inline constexpr std::string_view OpPreferencias = "Preferencias";
inline constexpr std::string_view OpProhibiciones = "Prohibiciones";
inline constexpr std::string_view OpMostrarCambios = "Mostrar Cambios";
inline constexpr std::string_view OpPonderacionAlta = "Asig. con ponderaci\xF3n alta";
inline constexpr std::string_view OpSesionesMitad = "Sesiones en mitad de una hora";
inline constexpr std::string_view OpEdificioCortes = "Cambio de edificio solo en cortes";
inline constexpr std::string_view OpMinimoProfesor = "M\xEDnimo de sesiones por profesor";

// Reads a tree file; nothing, with the reason in error, when it is missing or malformed.
std::optional<TArbolOpciones> LeeArbolOpciones(const std::filesystem::path& ruta,
                                               std::string* error = nullptr);
// The same from the file's text.
std::optional<TArbolOpciones> InterpretaArbolOpciones(std::string_view texto,
                                                      std::string* error = nullptr);

// The option node of a key (compared without regard to case), or null.
TNodoOpcion* BuscaOpcion(TArbolOpciones& arbol, std::string_view clave);
const TNodoOpcion* BuscaOpcion(const TArbolOpciones& arbol, std::string_view clave);

// Checks child `hijo` of the option and unchecks its siblings; the option takes the
// child's icon. False when the option or the child is missing.
bool MarcaHijo(TArbolOpciones& arbol, std::string_view clave, int hijo);
// The first checked child of an option among its first `limite` children, -1 for none.
int HijoMarcado(const TNodoOpcion& opcion, int limite);

// The captions from the message keys: each option's from its caption key (default its
// key); the children's from their keys (default the file's captions), except the
// children of "Alternancia", which keep the file's captions.
void TraduceArbol(TArbolOpciones& arbol);

// The settings from the tree (what LeeOpciones does with it): each option present with a
// checked child sets its settings; "Sesiones en mitad de una hora" reads "No" without
// half-hour mode. "Contiguidad" "Si" gives (2, 1) in the move modes, (2, 0) otherwise.
void AjustesDesdeArbol(TArbolOpciones& arbol);
// Checks in each option the child that matches the current settings (a pair the
// children do not name leaves the file's check).
void ArbolDesdeAjustes(TArbolOpciones& arbol);

// The file of the tree: nodos2.tvw for advanced generation, else nodos1.tvw.
std::filesystem::path RutaArbolOpciones(const std::filesystem::path& carpeta, bool avanzada);
