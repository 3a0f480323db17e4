// For the seeded tests of a refused command of the session windows: what the command
// promises to leave as it was (every piece's place, reassignments, choices, flags and ring,
// every free text, the current, held and waiting session and text, the edit texts, whether
// the solution changed), taken and compared field by field; and texts that name no teacher,
// group or room, judged on their own, with the refusal they should get.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editing/TextosEdicion.h"
#include "model/Modelo.h"
#include "model/Retenida.h"
#include "platform/FixedText.h"

namespace rechazo_sesion {

struct Foto {
  std::vector<std::array<int64_t, 11>> piezas;
  std::vector<std::string> textos;  // each free text as "slot owners lines"
  std::array<int64_t, 6> indices{};
  std::string edicion;
  bool modificada = false;
};

inline Foto Toma() {
  Foto f;
  for (int i = 0; Sesiones && i <= UltimaSesion && i < MaxSesiones; ++i) {
    const TSesion& s = Sesiones[i];
    f.piezas.push_back({s.Posicion, s.ProfesorReasignado, s.GrupoReasignado, s.AulaReasignada,
                        s.ProfesorElegido, s.AulaElegida, s.AulaGuardada, s.Indicadores,
                        s.Siguiente, s.NumBloque, s.Partida});
  }
  for (int k = 0; TextosLibres && k < MaxTextosLibres; ++k) {
    const TTextoLibre& t = TextosLibres[k];
    std::string d = std::to_string(t.Posicion) + ' ' + std::to_string(t.Profesor) + ' ' +
                    std::to_string(t.Grupo) + ' ' + std::to_string(t.Aula);
    for (const auto& l : t.Lineas) d += '|' + std::string(plat::fieldView(l));
    f.textos.push_back(d);
  }
  f.indices = {SesionActual, SesionEditada, SesionAColocar,
               TextoActual,  TextoEditado,  TextoAColocar.Posicion};
  for (const char* e : {EdicionAsig, EdicionGrupo, EdicionProf, EdicionAula, EdicionSesiones,
                        EdicionTipo, EdicionProfIndet, EdicionAulaPatron})
    f.edicion += std::string(plat::fieldView(e, TamEdicion)) + '|';
  f.modificada = SolucionModificada;
  return f;
}

// The first thing that differs, empty when nothing does.
inline std::string Diferencia(const Foto& a, const Foto& b) {
  if (a.piezas.size() != b.piezas.size()) return "piezas";
  for (std::size_t i = 0; i < a.piezas.size(); ++i)
    for (std::size_t k = 0; k < a.piezas[i].size(); ++k)
      if (a.piezas[i][k] != b.piezas[i][k])
        return "pieza " + std::to_string(i) + " campo " + std::to_string(k) + ": " +
               std::to_string(a.piezas[i][k]) + " -> " + std::to_string(b.piezas[i][k]);
  for (std::size_t k = 0; k < a.textos.size() && k < b.textos.size(); ++k)
    if (a.textos[k] != b.textos[k]) return "texto " + std::to_string(k);
  if (a.indices != b.indices) return "sesion o texto actual, retenido o por colocar";
  if (a.edicion != b.edicion) return "textos de edicion: " + a.edicion + " -> " + b.edicion;
  if (a.modificada != b.modificada) return "SolucionModificada";
  return {};
}

enum Clase { Prof, Grupo, Aula };

inline const TEntidad* TablaDe(Clase c) {
  return c == Prof ? Profesores : c == Grupo ? Grupos : Aulas;
}

inline QString Codigo(const TEntidad* t, int32_t i) {
  return QString::fromLatin1(plat::fieldView(t[i].ABREV).data(),
                             static_cast<qsizetype>(plat::fieldView(t[i].ABREV).size()))
      .trimmed();
}

// The records of the kind whose codes keys type (letters and digits).
inline std::vector<int32_t> Tecleables(Clase c) {
  const TEntidad* t = TablaDe(c);
  std::vector<int32_t> r;
  for (int32_t i = 0; t && i < NumEntidades(t); ++i) {
    const QString a = Codigo(t, i);
    bool bien = t[i].id == i && !a.isEmpty();
    for (const QChar ch : a) bien = bien && ch.isLetterOrNumber() && ch.unicode() < 128;
    if (bien) r.push_back(i);
  }
  return r;
}

// Whether texto names one record of the kind: its code, apart from case; no pattern does.
inline bool NombraUno(Clase c, const QString& texto) {
  if (texto.contains(QLatin1Char('*'))) return false;
  const TEntidad* t = TablaDe(c);
  for (int32_t i = 0; t && i < NumEntidades(t); ++i)
    if (t[i].id == i && Codigo(t, i).compare(texto, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A text of four characters at most that names no record of the kind: made up, a code with
// its last character changed, a code's beginning in lower case, or a pattern.
inline QString Rechazable(Clase c, std::mt19937& azar) {
  const std::vector<int32_t> e = Tecleables(c);
  const QString letras = QStringLiteral("QZXJqzxj19");
  auto uno = [&azar](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
  for (;;) {
    QString t;
    const int forma = uno(4);
    if (forma == 0 || e.empty()) {
      for (int k = 1 + uno(4); k > 0; --k) t += letras[uno(static_cast<int>(letras.size()))];
    } else {
      const QString a =
          Codigo(TablaDe(c), e[static_cast<std::size_t>(uno(static_cast<int>(e.size())))]);
      if (forma == 1)
        t = a.left(a.size() - 1) + letras[uno(static_cast<int>(letras.size()))];
      else if (forma == 2)
        t = a.left(std::max<qsizetype>(1, a.size() - 1)).toLower();
      else
        t = a.left(uno(static_cast<int>(a.size()))) + QLatin1Char('*');
    }
    if (!t.isEmpty() && t.size() <= 4 && !NombraUno(c, t)) return t;
  }
}

// The refusal of a text that names no record of the kind, in the program's own words.
inline QString Rechazo(Clase c, const QString& texto) {
  const char* que = c == Prof    ? "Profesor desconocido."
                    : c == Grupo ? "Grupo desconocido."
                                 : "Aula desconocida.";
  return QLatin1Char('\'') + texto + QStringLiteral("': ") + QString::fromLatin1(que);
}

}  // namespace rechazo_sesion
