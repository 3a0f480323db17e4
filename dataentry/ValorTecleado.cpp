#include "dataentry/ValorTecleado.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "dataentry/Manejadores.h"
#include "dataentry/TextosDatos.h"
#include "dataentry/ValorCampo.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Text.h"

namespace {

std::string_view SinBlancos(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

bool Es(std::string_view campo, const char* nombre) {
  return plat::equalsNoCaseAscii(campo, nombre);
}

std::string Mensaje(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

bool EsNumerico(const plat::Cursor& tabla, std::string_view campo) {
  const int i = tabla.isOpen() ? tabla.fieldIndex(campo) : -1;
  if (i < 0) return false;
  const char tipo = tabla.fieldDefs()[static_cast<std::size_t>(i)].type;
  return tipo == 'N' || tipo == 'F';
}

// A whole number as typed (ValorRechazado has refused any other text); false otherwise.
bool Entero(std::string_view t, int& n) {
  t = SinBlancos(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && p == t.data() + t.size();
}

// The default a blank limit takes, empty for a field without one. A blank would be
// stored as 0, which for a teacher's daily maximum fails every session and for a weight
// is outside 1..5.
std::string DefectoDeLimite(const plat::Cursor& tabla, std::string_view campo) {
  if (!EsNumerico(tabla, campo)) return {};
  if (Es(campo, "MAXHDIA")) return std::to_string(MaxHorasProf);
  if (Es(campo, "MINHDIA")) return std::to_string(MinHorasProf);
  if (Es(campo, "MAXALUM")) return "0";
  if (Es(campo, "POND")) return "1";
  if (Es(campo, "ACTIV")) return "0";
  return {};
}

// Whether abrev, a new code of a teacher, group or room, holds a "*": the lines read it as a
// pattern that names every code it matches (and the teacher or room left to the generator),
// so the record's lines would name others. The "*" row keeps its own.
bool LlevaAsterisco(const plat::Cursor& tabla, const plat::RecordView& fila,
                    std::string_view abrev) {
  if (!DataMod || abrev.find('*') == std::string_view::npos) return false;
  const TDataMod& dm = *DataMod;
  if (&tabla != &dm.TablaProf && &tabla != &dm.TablaGrup && &tabla != &dm.TablaAula &&
      &tabla != &dm.TablaProfTemp && &tabla != &dm.TablaAulaTemp)
    return false;
  return !fila.valid() || SinBlancos(fila.field("ABREV").asString()) != abrev;
}

// Whether the field is one of a subject line's five rooms.
bool EsAula(std::string_view campo) {
  for (const char* a : {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"})
    if (Es(campo, a)) return true;
  return false;
}

// A subject line's rooms go in order: a room typed after an empty one would be read into
// the empty one's place, unseen. The message names the room to type first; empty when the
// room before is there (or for any other field).
std::string AulaFueraDeOrden(const plat::Cursor& tabla, const plat::RecordView& fila,
                             std::string_view campo, std::string_view texto) {
  if (!DataMod || !fila.valid() || SinBlancos(texto).empty() || !EsAula(campo) ||
      (&tabla != &DataMod->TablaAsig && &tabla != &DataMod->TablaAsigEstruct))
    return {};
  const int k = campo.back() - '0';
  if (k < 1 || k > 4) return {};
  const std::string anterior = "AULA" + std::to_string(k - 1);
  const plat::FieldReader previa = fila.field(anterior);
  if (!previa.exists() || !SinBlancos(previa.isNull() ? std::string() : previa.asString()).empty())
    return {};
  std::string m = Mensaje("SAulaSinAnterior",
                          "Escriba antes %s: las aulas de una l\xEDnea van en orden.");
  if (const auto p = m.find("%s"); p != std::string::npos)
    m.replace(p, 2, EtiquetaCampoAsig(anterior));
  return "'" + CitaValor(texto) + "': " + m;
}

// Whether nombre names an entry of the lookup that campo of a subject line offers; true for
// a field without one, and for any other table. A teacher, group or room is named by its
// abbreviation or by a pattern some abbreviation matches (the "*" of a line left to the
// generator included), as the data check takes them; a subject name by its abbreviation,
// and an activity only when it is marked as one (the activity list shows no other). The
// teacher-subject pool and the department plan keep what is typed: a teacher still to come
// is named there, and the data check lists him.
bool NombraEntrada(const plat::Cursor& tabla, std::string_view campo, const std::string& nombre) {
  TDataMod& dm = *DataMod;
  if (&tabla != &dm.TablaAsig && &tabla != &dm.TablaAsigEstruct && &tabla != &dm.TablaAsigEditSes)
    return true;
  auto entidad = [&nombre](const TEntidad* e) {
    return e && BuscaEntidad(e, nombre.c_str(), -1) != Ninguno;
  };
  if (Es(campo, "ASIG")) return BuscaNomAsig(nombre.c_str(), -1) != Ninguno;
  if (Es(campo, "GRUP")) return entidad(Grupos);
  if (Es(campo, "PROF")) return entidad(Profesores);
  if (EsAula(campo)) return entidad(Aulas);
  if (Es(campo, "ACTIV")) {
    const int32_t a = BuscaNomAsig(nombre.c_str(), -1);
    return EsIndiceValido(a, MaxNomAsigs) && NomAsigs[a].ACTIV == 1;
  }
  return true;
}

// The abbreviation, as the entry spells it, of the entry of the list campo of tabla offers
// whose abbreviation is nombre apart from case; empty for none, or for a field that names
// no entry of the model's lists. The list finds its entries without regard to case, and
// Enter takes the one it marks: leaving the box by any other way takes the same.
std::string EntradaSinMayusculas(const plat::Cursor& tabla, std::string_view campo,
                                 const std::string& nombre) {
  TDataMod& dm = *DataMod;
  const bool deLinea =
      &tabla == &dm.TablaAsig || &tabla == &dm.TablaAsigEstruct || &tabla == &dm.TablaAsigEditSes;
  auto busca = [&nombre](const auto* filas, int32_t usadas) -> std::string {
    if (!filas) return {};
    for (int32_t i = 0; i < usadas; ++i)
      if (const std::string_view a = plat::fieldView(filas[i].ABREV);
          plat::equalsNoCase1252(a, nombre))
        return std::string(a);
    return {};
  };
  auto entidades = [&busca](const TEntidad* e, int32_t capacidad) {
    return e ? busca(e, std::min(NumEntidades(e), capacidad)) : std::string();
  };
  if (deLinea && (Es(campo, "ASIG") || Es(campo, "ACTIV")))
    return NomAsigs ? busca(NomAsigs, std::min(NumNomAsigs, MaxNomAsigs)) : std::string();
  if (deLinea && Es(campo, "GRUP")) return entidades(Grupos, MaxGrupos);
  if ((deLinea && Es(campo, "PROF")) || (&tabla == &dm.TablaGrup && Es(campo, "TUTOR")))
    return entidades(Profesores, MaxProfesores);
  if (deLinea && EsAula(campo)) return entidades(Aulas, MaxAulas);
  return {};
}

// A name that must name an entry of a list: the subject, group, teacher, room and activity
// of a subject line, a group's tutor (a teacher), a subject of a template course (a subject
// of the template). Empty when it does.
std::string Desconocido(const plat::Cursor& tabla, std::string_view campo, std::string_view texto) {
  if (!DataMod) return {};
  const std::string nombre(SinBlancos(texto));
  if (nombre.empty()) return {};
  if (!NombraEntrada(tabla, campo, nombre)) return DesconocidoEnLista(campo, nombre);
  if (&tabla == &DataMod->TablaGrup && Es(campo, "TUTOR")) {
    const int32_t p = Profesores ? BuscaEntidad(Profesores, nombre.c_str(), -1) : Ninguno;
    // The "*" of the lines left to the generator is no one's name.
    if (p >= 0 && p < MaxProfesores && nombre != "*") return {};
    return DesconocidoEnLista("PROF", nombre);
  }
  if (&tabla == &DataMod->TablaAsigCurPl && Es(campo, "ABREV")) {
    if (AsignaturaDePlantilla(nombre)) return {};
    return DesconocidoEnLista("ASIG", nombre);
  }
  return {};
}

}  // namespace

TEntidad* EntidadesDe(const plat::Cursor& tabla, int32_t& capacidad) {
  if (!DataMod) return nullptr;
  TDataMod& dm = *DataMod;
  if (&tabla == &dm.TablaProf) {
    capacidad = MaxProfesores;
    return Profesores;
  }
  if (&tabla == &dm.TablaGrup) {
    capacidad = MaxGrupos;
    return Grupos;
  }
  if (&tabla == &dm.TablaAula) {
    capacidad = MaxAulas;
    return Aulas;
  }
  return nullptr;
}

bool ValorRepetido(const plat::Cursor& tabla, std::string_view campo, std::string_view a,
                   std::string_view b) {
  if (!DataMod) return false;
  const TDataMod& dm = *DataMod;
  const std::string_view x = SinBlancos(a), y = SinBlancos(b);
  if (Es(campo, "ABREV"))
    return (&tabla == &dm.TablaNomAsg || &tabla == &dm.TablaProf || &tabla == &dm.TablaGrup ||
            &tabla == &dm.TablaAula) &&
           !x.empty() && plat::equalsNoCase1252(x, y);
  int32_t capacidad = 0;
  int m = 0, n = 0;
  return Es(campo, "N") && EntidadesDe(tabla, capacidad) && Entero(x, m) && Entero(y, n) && m == n;
}

int AnchoAlTeclear(const plat::Cursor& tabla, std::string_view campo) {
  const int i = tabla.isOpen() ? tabla.fieldIndex(campo) : -1;
  return i < 0 ? 0 : tabla.fieldDefs()[static_cast<std::size_t>(i)].width;
}

std::string NivelSinConexionFlexible(std::string_view nivel, std::string_view nconflex,
                                     const std::string& linea) {
  if (SinBlancos(nivel).empty() || !SinBlancos(nconflex).empty()) return {};
  std::string m = Mensaje("SErrNivSinNconF",
                          "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea "
                          "n\xBA %d");
  if (const auto p = m.find("%d"); p != std::string::npos) m.replace(p, 2, linea);
  return m;
}

std::string TextoAbrevVacia() {
  return Mensaje("SAbrevVacia", "La abreviatura no puede quedar vac\xED" "a.");
}

std::string TextoNumeroRepetido(int numero) {
  std::string m = Mensaje("SNumRepetido", "El n\xFAmero %d ya existe.");
  if (const auto p = m.find("%d"); p != std::string::npos) m.replace(p, 2, std::to_string(numero));
  return m;
}

bool NumeroDeOtro(const plat::Cursor& tabla, int n, int32_t id) {
  int32_t capacidad = 0;
  const TEntidad* e = EntidadesDe(tabla, capacidad);
  if (!e) return false;
  const int32_t usados = std::min(NumEntidades(e), capacidad);
  for (int32_t i = 0; i < usados; ++i)
    if (i != id && e[i].id == i && e[i].N == n) return true;
  return false;
}

JuicioValor JuzgaValor(const plat::Cursor& tabla, const plat::RecordView& fila,
                       std::string_view campo, std::string_view texto) {
  JuicioValor j{ValorRechazado(tabla, campo, texto), std::string(texto)};
  if (!j.Admitido()) return j;
  const std::string_view limpio = SinBlancos(texto);
  if (Es(campo, "ABREV")) {
    if (limpio.empty()) {
      j.rechazo = TextoAbrevVacia();
      return j;
    }
    if (LlevaAsterisco(tabla, fila, limpio)) {
      j.rechazo = "'" + CitaValor(texto) + "': " +
                  Mensaje("SAbrevAsterisco", "La abreviatura no puede llevar '*'.");
      return j;
    }
    if (fila.valid()) j.rechazo = AbreviaturaRepetida(tabla, fila, campo, texto);
    if (j.rechazo.empty()) j.rechazo = Desconocido(tabla, campo, texto);
    return j;
  }
  if (limpio.empty()) {
    if (std::string defecto = DefectoDeLimite(tabla, campo); !defecto.empty())
      j.valor = std::move(defecto);
    return j;
  }
  int n = 0;
  if (Es(campo, "N") && fila.valid() && Entero(limpio, n)) {
    const plat::FieldReader campoId = fila.field("ID");
    const int32_t id = !campoId.exists() || campoId.isNull() ? Ninguno : campoId.asInt();
    const plat::FieldReader propio = fila.field("N");
    const bool suyo = propio.exists() && !propio.isNull() && propio.asInt() == n;
    if (!suyo && NumeroDeOtro(tabla, n, id)) j.rechazo = TextoNumeroRepetido(n);
    return j;
  }
  // A level is a flexible connection's: a line without one would keep it unused.
  if (Es(campo, "NIVELCON") && fila.valid() && DataMod &&
      (&tabla == &DataMod->TablaAsig || &tabla == &DataMod->TablaAsigEstruct)) {
    const plat::FieldReader flex = fila.field("NCONFLEX");
    const plat::FieldReader numero = fila.field("N");
    if (flex.exists())
      j.rechazo = NivelSinConexionFlexible(
          limpio, flex.isNull() ? std::string() : flex.asString(),
          numero.exists() && !numero.isNull() ? std::to_string(numero.asInt()) : "?");
    return j;
  }
  // A teacher's hours a day lie where the general parameters' do (0..20): a maximum above
  // every day's hours would limit nothing.
  if ((Es(campo, "MAXHDIA") || Es(campo, "MINHDIA")) && EsNumerico(tabla, campo) && DataMod &&
      (&tabla == &DataMod->TablaProf || &tabla == &DataMod->TablaProfTemp)) {
    if (!Entero(limpio, n) || n < 0 || n > kMaxHorasDia)
      j.rechazo = "'" + CitaValor(texto) + "': " +
                  Mensaje("SHorasDiaFuera",
                          "Las horas al d\xED" "a de un profesor van de 0 a 20, como en los "
                          "par\xE1metros generales.");
    return j;
  }
  // A subject name's weight goes from 1 to 5: the data check's words, with the row's number.
  if (Es(campo, "POND") && EsNumerico(tabla, campo)) {
    if (!Entero(limpio, n) || n < 1 || n > 5) {
      const plat::FieldReader numero = fila.valid() ? fila.field("N") : plat::FieldReader{};
      j.rechazo = Mensaje("SErrPond", "Ponderaci\xF3n err\xF3nea en l\xEDnea n\xBA %d (entre 1 y 5)");
      if (const auto p = j.rechazo.find("%d"); p != std::string::npos)
        j.rechazo.replace(p, 2, numero.exists() && !numero.isNull() ? std::to_string(numero.asInt())
                                                                     : std::string("?"));
    }
    return j;
  }
  if (Es(campo, "ACTIV") && EsNumerico(tabla, campo)) {
    if (!Entero(limpio, n) || (n != 0 && n != 1))
      j.rechazo = "'" + CitaValor(texto) + "': " +
                  Mensaje("SActivCeroUno",
                          "Activ. admite 1 (el nombre se usa como actividad) o 0.");
    return j;
  }
  // A name equal to an entry's apart from case is that entry, stored as the entry spells it
  // (an exact name, or a pattern some entry matches, stands as typed).
  j.rechazo = Desconocido(tabla, campo, texto);
  if (!j.Admitido()) {
    if (std::string propia = EntradaSinMayusculas(tabla, campo, std::string(limpio));
        !propia.empty() && Desconocido(tabla, campo, propia).empty()) {
      j.rechazo.clear();
      j.valor = std::move(propia);
    }
    if (!j.Admitido()) return j;
  }
  j.rechazo = AulaFueraDeOrden(tabla, fila, campo, texto);
  return j;
}

JuicioValor JuzgaEntidadNombrada(std::string_view campo, std::string_view texto) {
  if (!DataMod) return {{}, std::string(texto)};
  JuicioValor j = JuzgaValor(DataMod->TablaAsig, plat::RecordView{}, campo, texto);
  // A line's field takes a pattern for the teachers or rooms it matches; a reassignment or
  // an owner is one record, which no pattern names.
  if (j.Admitido() && j.valor.find('*') != std::string::npos)
    j.rechazo = DesconocidoEnLista(campo, SinBlancos(texto));
  return j;
}

namespace {
bool avisando = false;
}  // namespace

void AvisaValorRechazado(const std::string& por) {
  if (avisando) return;
  avisando = true;
  plat::showMessage(por, TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
  avisando = false;
}

bool AvisandoValorRechazado() {
  return avisando;
}
