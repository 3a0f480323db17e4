/*
 * Turns the timetable print dialog's texts into a checked selection and stores an accepted one in
 * the view's cell layout. MedidasPapel turns a paper row and orientation into a width and height,
 * and PapelDeMedidas goes the other way, matching typed sizes against the named rows. LeeSeleccion
 * checks the paper size, then the columns, then the margins, and fills the selection only when all
 * of them pass; GuardaSeleccion then copies it, with the options, into TConfigCelda. Department
 * names are compared with letter case, accents and surrounding blanks set aside, and the dialog's
 * department list merges the departments table with the names the model's teachers carry.
 */
#include "printing/SeleccionImpresion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/Modelo.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

// Row 0 is the user's own size: PapelDeMedidas returns it when no named row matches and never
// matches against it. The final row of width 0 ends the search loop there.
const TPapel TablaPapeles[NumPapeles + 1] = {
    {"Definido por el usuario", 210, 210},
    {"4A0 1682 \xD7 2378", 1682, 2378},
    {"2A0 1189 \xD7 1682", 1189, 1682},
    {"A0 841 \xD7 1189", 841, 1189},
    {"A1 594 \xD7 841", 594, 841},
    {"A2 420 \xD7 594", 420, 594},
    {"A3 297 \xD7 420", 297, 420},
    {"A4 210 \xD7 297", 210, 297},
    {"A5 148 \xD7 210", 148, 210},
    {"A6 105 \xD7 148", 105, 148},
    {"A7 74 \xD7 105", 74, 105},
    {"A8 52 \xD7 74", 52, 74},
    {"A9 37 \xD7 52", 37, 52},
    {"A10 26 \xD7 37", 26, 37},
    {"B0 1000 \xD7 1414", 1000, 1414},
    {"B1 707 \xD7 1000", 707, 1000},
    {"B2 500 \xD7 707", 500, 707},
    {"B3 353 \xD7 500", 353, 500},
    {"B4 250 \xD7 353", 250, 353},
    {"B5 176 \xD7 250", 176, 250},
    {"B6 125 \xD7 176", 125, 176},
    {"B7 88 \xD7 125", 88, 125},
    {"B8 62 \xD7 88", 62, 88},
    {"B9 44 \xD7 62", 44, 62},
    {"B10 31 \xD7 44", 31, 44},
    {"C0 917 \xD7 1297", 917, 1297},
    {"C1 648 \xD7 917", 648, 917},
    {"C2 458 \xD7 648", 458, 648},
    {"C3 324 \xD7 458", 324, 458},
    {"C4 229 \xD7 324", 229, 324},
    {"C5 162 \xD7 229", 162, 229},
    {"C6 114 \xD7 162", 114, 162},
    {"C7 81 \xD7 114", 81, 114},
    {"C8 57 \xD7 81", 57, 81},
    {"C9 40 \xD7 57", 40, 57},
    {"C10 28 \xD7 40", 28, 40},
    {"Pliego 320 \xD7 480", 320, 480},
    {"Folio 220 \xD7 320", 220, 320},
    {"Cuartilla  160 \xD7 220", 160, 220},
    {"Octavilla 110 \xD7 160", 110, 160},
    {"Letter (Carta) 279 \xD7 216", 279, 216},
    {"Legal (Oficio) 356 \xD7 216", 356, 216},
    {"Tabloid 432 \xD7 279", 432, 279},
    {"", 0, 0},
};

bool MedidasPapel(int fila, int orientacion, float& ancho, float& alto) {
  if (fila < 0 || fila >= NumPapeles) return false;
  const TPapel& p = TablaPapeles[fila];
  // Landscape swaps the row's sides: the A4 row (210, 297) with orientation 1 gives ancho 297 and
  // alto 210.
  ancho = orientacion == 1 ? p.Alto : p.Ancho;
  alto = orientacion == 1 ? p.Ancho : p.Alto;
  return true;
}

TPapelMedido PapelDeMedidas(double ancho, double alto, int filaActual, int orientacion) {
  // Sizes are typed in millimetres and shown with up to seven digits: a hair apart is the
  // same size.
  const auto es = [&](int fila, int o) {
    float a = 0, h = 0;
    // fila >= 1 keeps row 0 out, so a typed size never matches the user's own row.
    return fila >= 1 && MedidasPapel(fila, o, a, h) && std::abs(ancho - a) < 0.001 &&
           std::abs(alto - h) < 0.001;
  };
  const int otra = orientacion == 1 ? 0 : 1;
  // Example: 297 × 210 typed with row 7 (A4) in portrait fails here, finds no portrait row in the
  // loop, then matches A4 turned, giving {7, 1}.
  if (es(filaActual, orientacion)) return {filaActual, orientacion};
  // The chosen orientation is tried across every row before the other one, so a size that some row
  // gives in the chosen orientation keeps that orientation.
  for (int o : {orientacion, otra})
    for (int fila = 1; fila < NumPapeles && TablaPapeles[fila].Ancho != 0; ++fila)
      if (es(fila, o)) return {fila, o};
  // The user's own size lies as its shape does, as a named paper's does: a wide sheet
  // ticked upright would print the other way round from what the items say. A square
  // one keeps the orientation chosen.
  return {0, ancho > alto ? 1 : alto > ancho ? 0 : orientacion};
}

int FilaPapelValida(int fila) {
  return fila >= 0 && fila < NumPapeles ? fila : 0;
}

// Only leading spaces are skipped and no sign is read: "-5" gives 0 and "12abc" gives 12.
int EnteroInicial(const std::string& texto) {
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  long long v = 0;
  bool hay = false;
  for (; i < texto.size() && (texto[i] >= '0' && texto[i] <= '9'); ++i) {
    hay = true;
    v = v * 10 + (texto[i] - '0');
    // Clamping at each digit keeps v from growing without bound on a long run of digits.
    if (v > 1000000) v = 1000000;
  }
  return hay ? static_cast<int>(v) : 0;
}

// Commas become points before the checks, so "  10,5 " is checked and parsed as "10.5".
bool LeeDecimal(const std::string& texto, double& valor) {
  std::string t;
  for (char c : texto) t += c == ',' ? '.' : c;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  t = t.substr(i);
  if (t.empty()) return false;
  int puntos = 0, digitos = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const char c = t[k];
    if (c == '.') {
      ++puntos;
    } else if ((c >= '0' && c <= '9')) {
      ++digitos;
    } else if (!(k == 0 && (c == '-' || c == '+'))) {
      return false;
    }
  }
  if (puntos > 1 || digitos == 0) return false;
  return plat::parseDecimal(t, valor);
}

std::string SinBlancosDcha(std::string texto) {
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto;
}

// Example: "1A,1B  " gives ",1A,1B,"; leading blanks are kept.
std::string ListaAbreviaturas(const std::string& texto) {
  const std::string t = SinBlancosDcha(texto);
  return t.empty() ? std::string() : "," + t + ",";
}

std::string LeeSeleccion(const TTextosSeleccion& t, int orientacion, bool soloActual,
                         TSeleccionImpresion& sel, std::string& defecto) {
  // The values go into a local copy, so sel is untouched when any check fails.
  TSeleccionImpresion s;
  double ancho = 0, alto = 0, columnas = 0;
  if (!LeeDecimal(t.Ancho, ancho) || !LeeDecimal(t.Alto, alto) || ancho <= 0 || alto <= 0 ||
      ancho > 10000 || alto > 10000) {
    defecto = "El tama\xF1o del papel debe ser un n\xFAmero mayor que 0.";
    return "STamPapelIncorrecto";
  }
  // A fractional count such as 2.7 passes here and is truncated to 2 when stored.
  if (!LeeDecimal(t.Columnas, columnas) || columnas < 1 || columnas > 100) {
    defecto = "El n\xFAmero de columnas debe ser 1 o mayor.";
    return "SColumnasIncorrectas";
  }
  double m[4] = {};
  // The margins are kept in the order top, left, bottom, right, so m[1] + m[3] is the horizontal
  // pair.
  const std::string* textos[4] = {&t.MargenSup, &t.MargenIzq, &t.MargenInf, &t.MargenDer};
  for (int k = 0; k < 4; ++k) {
    if (!LeeDecimal(*textos[k], m[k]) || m[k] < 0) {
      defecto = "Los m\xE1rgenes deben ser n\xFAmeros no negativos.";
      return "SMargenIncorrecto";
    }
  }
  // Example: on a 210 mm width, left 100 and right 110 sum to 210, which is rejected since nothing
  // would be left to print on.
  if (m[1] + m[3] >= ancho || m[0] + m[2] >= alto) {
    defecto = "Los m\xE1rgenes no dejan sitio en el papel.";
    return "SMargenesExcesivos";
  }
  s.SoloHorarioActual = soloActual;
  s.Desde = EnteroInicial(t.Desde);
  s.Hasta = EnteroInicial(t.Hasta);
  s.Abreviaturas = ListaAbreviaturas(t.Abreviaturas);
  s.Departamento = SinBlancosDcha(t.Departamento);
  // Any orientation other than 1 is stored as portrait.
  s.Orientacion = orientacion == 1 ? 1 : 0;
  s.Ancho = ancho;
  s.Alto = alto;
  s.Columnas = static_cast<int>(columnas);
  s.MargenSup = m[0];
  s.MargenIzq = m[1];
  s.MargenInf = m[2];
  s.MargenDer = m[3];
  sel = s;
  defecto.clear();
  return {};
}

void GuardaSeleccion(TConfigCelda& c, const TOpcionesImpresion& o, const TSeleccionImpresion& s) {
  c.DibujarLineas = o.Lineas;
  c.Borrador = o.Borrador;
  // A draft always clears the colour, whatever the colour box says.
  c.VerColor = o.Color && !o.Borrador;
  c.AnadirComentarios = o.Comentarios;
  c.AnadirLista = o.Lista;
  c.UnoPorHoja = o.UnoSolo;
  c.AjustarCeldas = o.Ajustar;
  c.FilaPapel = o.FilaPapel;
  c.OrientacionHoja = s.Orientacion;
  c.AnchoHoja = static_cast<float>(s.Ancho);
  c.AltoHoja = static_cast<float>(s.Alto);
  c.ColumnasHoja = s.Columnas;
  c.MargenSupHoja = static_cast<float>(s.MargenSup);
  c.MargenIzqHoja = static_cast<float>(s.MargenIzq);
  c.MargenInfHoja = static_cast<float>(s.MargenInf);
  c.MargenDerHoja = static_cast<float>(s.MargenDer);
}

namespace {

// A letter in upper case without its accent; other bytes as they are.
unsigned char SinAcento(unsigned char c) {
  // After upper-casing, the accented capitals of Windows-1252 fold to their base letters, so é and
  // É both compare as E; Ñ folds to N as well.
  c = plat::toUpper1252(c);
  if (c >= 0xC0 && c <= 0xC5) return 'A';
  if (c == 0xC7) return 'C';
  if (c >= 0xC8 && c <= 0xCB) return 'E';
  if (c >= 0xCC && c <= 0xCF) return 'I';
  if (c == 0xD1) return 'N';
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) return 'O';
  if (c >= 0xD9 && c <= 0xDC) return 'U';
  if (c == 0xDD || c == 0x9F) return 'Y';
  if (c == 0x8A) return 'S';
  if (c == 0x8E) return 'Z';
  return c;
}

// Trims spaces and tabs at both ends, unlike SinBlancosDcha, which trims trailing spaces only.
std::string_view SinBlancos(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

bool MismoDepartamento(std::string_view a, std::string_view b) {
  a = SinBlancos(a);
  b = SinBlancos(b);
  // Each byte folds to exactly one byte, so unequal trimmed lengths can never be the same name.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (SinAcento(static_cast<unsigned char>(a[i])) != SinAcento(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool DepartamentoConProfesores(std::string_view departamento) {
  // With no model loaded, no department has teachers.
  if (!Profesores) return false;
  for (int i = 0; i < NumProfesores; ++i) {
    const TEntidad& p = Profesores[i];
    if (p.id == Ninguno) continue;
    // TEXTO is a fixed buffer that may fill up without a terminator, so strnlen bounds the read to
    // its size.
    if (MismoDepartamento(std::string_view(p.TEXTO, strnlen(p.TEXTO, sizeof p.TEXTO)),
                          departamento))
      return true;
  }
  return false;
}

// The table's entries are added before the teachers', so when two spellings are one department the
// table's spelling is the one kept.
std::vector<std::string> DepartamentosSeleccion(const std::vector<std::string>& tabla) {
  std::vector<std::string> v;
  auto anade = [&v](std::string_view d) {
    d = SinBlancos(d);
    if (d.empty()) return;
    for (const std::string& x : v)
      if (MismoDepartamento(x, d)) return;
    // The trimmed text is what is stored and later shown.
    v.emplace_back(d);
  };
  for (const std::string& d : tabla) anade(d);
  for (int i = 0; Profesores && i < NumProfesores; ++i)
    if (Profesores[i].id != Ninguno)
      anade(std::string_view(Profesores[i].TEXTO,
                             strnlen(Profesores[i].TEXTO, sizeof Profesores[i].TEXTO)));
  // The stable sort keeps names that the Spanish order ranks equal in the order they were added.
  std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
    return plat::lessSpanish1252(a, b);
  });
  return v;
}
