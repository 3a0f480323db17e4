// idioma: textos de referencia
// The data window's table of texts: where another window gives one of these keys another
// default, the shipped language file holds the one given here.
#include "dataentry/TextosDatos.h"

#include <algorithm>
#include <vector>

#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/Text.h"

namespace {

// Reads key clave into a stack buffer of TamBufMensaje bytes, passes defecto along, and returns an
// owned std::string, so titles can be joined with "+" after the buffer is gone.
std::string M(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// Field and series names are compared without regard to ASCII case, so "aula0" finds the AULA0
// label; grid names, in contrast, are compared with == and must match exactly.
bool Es(std::string_view a, std::string_view b) {
  return plat::equalsNoCaseAscii(a, b);
}

// "PR7" with prefijo "PR": 7; 0 when the field is not of that series (1 to 10).
int NumeroDeSerie(std::string_view campo, std::string_view prefijo) {
  // The field must be longer than the prefix and start with it: "PR" alone gives 0, and "NGR3"
  // with prefix "GR" gives 0 because it starts with "NG".
  if (campo.size() <= prefijo.size() || !Es(campo.substr(0, prefijo.size()), prefijo)) return 0;
  int n = 0;
  for (char c : campo.substr(prefijo.size())) {
    // Any non-digit after the prefix rejects the field: "PROF" with "PR" gives 0 at the 'O', which
    // keeps PROF and PROFINDET out of the PR series.
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // "PR0" and "PR11" give 0: only 1 to 10 count as members of a series.
  return n >= 1 && n <= 10 ? n : 0;
}

// The five grids of subject lines share the labels of EtiquetaCampoAsig.
bool RejillaLineas(std::string_view r) {
  return r == "DBGridAsig" || r == "DBGridAsigProf" || r == "DBGridAsigGrup" ||
         r == "DBGridAsigAula" || r == "DBGridConex";
}

}  // namespace

std::string EtiquetaCampoAsig(std::string_view campo) {
  if (Es(campo, "N")) return M("SNum", "N\xBA");
  if (Es(campo, "ASIG")) return M("SAsig", "Asig.");
  if (Es(campo, "GRUP")) return M("SGrupo", "Grupo");
  if (Es(campo, "PROF")) return M("SProf", "Prof.");
  if (Es(campo, "ACTIV")) return M("SActiv", "Activ.");
  // The suffix "1" is added only while UsarAulaIndet is set; otherwise the first room column is
  // just the room label.
  if (Es(campo, "AULA0")) return M("SAula", "Aula") + (UsarAulaIndet ? "1" : "");
  // AULA1 to AULA4 are titled one higher: "AULA3" gives k = 3 and the suffix "4". AULA5 to AULA10
  // pass NumeroDeSerie but fail k <= 4 and fall through to "".
  if (const int k = NumeroDeSerie(campo, "AULA"); k >= 1 && k <= 4)
    return M("SAula", "Aula") + std::to_string(k + 1);
  if (Es(campo, "NALUM")) return M("SNalum", "N\xBA~Alum");
  if (Es(campo, "NHORAS")) return M("SNHor", "N\xBA~Hor");
  if (Es(campo, "SESI")) return M("SSesiones", "Sesiones");
  if (Es(campo, "TIPO")) return M("STipo", "Tipo");
  if (Es(campo, "NCON")) return M("SConex", "Conex");
  // Joined titles are built from two keys around "~", so each line is translated as a whole.
  if (Es(campo, "SESICON")) return M("SSesiones", "Sesiones") + "~" + M("SConexion", "Conexi\xF3n");
  if (Es(campo, "NCONFLEX")) return M("SConex", "Conex") + "~" + M("SFlex", "Flex");
  // "C" and "Flex" are joined with no separator, forming the second title line.
  if (Es(campo, "NIVELCON"))
    return M("SNivel", "Nivel") + "~" + M("SCon", "C") + M("SFlex", "Flex");
  if (Es(campo, "EDIFICIO")) return M("SEdif", "Edif");
  return {};
}

std::string TituloColumna(std::string_view rejilla, std::string_view campo) {
  if (rejilla == "DBGridNomAsg") {
    if (Es(campo, "N")) return M("SNum", "N\xBA");
    if (Es(campo, "ABREV")) return M("SAbrev", "Abrev");
    if (Es(campo, "ABREV8")) return M("SAbrevLarga", "Abrev.larga");
    if (Es(campo, "NOMBRE")) return M("SNombre", "Nombre");
    if (Es(campo, "POND")) return M("SPond", "Pond.");
    if (Es(campo, "ACTIV")) return M("SActiv", "Activ.");
    return {};
  }
  if (RejillaLineas(rejilla)) {
    // The grids number the rooms 1 to 5 whether or not the others show.
    if (Es(campo, "AULA0")) return M("SAula", "Aula") + "1";
    return EtiquetaCampoAsig(campo);
  }
  const bool deProf = rejilla == "DBGridAsigDeProf", depart = rejilla == "DBGridAsigDepart";
  // Both grids share these four titles. Their other fields fall through to the block of their own
  // grid below.
  if (deProf || depart) {
    if (Es(campo, "N")) return M("SNum", "N\xBA");
    if (Es(campo, "ASIG")) return M("SAsig", "Asig.");
    if (Es(campo, "NIVEL")) return M("SNivel", "Nivel");
    if (Es(campo, "CURSO")) return M("SCurso", "Curso");
  }
  if (deProf) {
    // The pool's own columns, as the window's design has them.
    if (NumeroDeSerie(campo, "PR")) return "Prof";
    if (NumeroDeSerie(campo, "NGR")) return "NGr";
    if (Es(campo, "THORAS")) return "Total~horas";
    return {};
  }
  if (depart) {
    if (Es(campo, "NHORAS")) return M("SNHor", "N\xBA~Hor");
    if (Es(campo, "SESI")) return M("SSesiones", "Sesiones");
    if (Es(campo, "TIPO")) return M("STipo", "Tipo");
    if (Es(campo, "MARCA")) return M("SActiva", "Act~iva");
    if (Es(campo, "NGRUPOS")) return M("SNumGrup", "Num~grupos");
    if (Es(campo, "GRUPOS")) return M("SGruposSepComas", "Grupos~(separados por comas)");
    if (Es(campo, "PROFINDET")) return M("SProfIndet", "Prof~indet");
    // Not in the language file: the title the window is designed with.
    if (Es(campo, "THORAS")) return "Total~horas";
    if (NumeroDeSerie(campo, "PR")) return M("SProf", "Prof.");
    // GR is checked before NGR, which is still correct because "NGR2" does not start with "GR" and
    // reaches the next line.
    if (NumeroDeSerie(campo, "GR")) return M("SGrupos", "Grupos");
    // The teacher's number stands above the group (GrupoColumna).
    if (NumeroDeSerie(campo, "NGR")) return "NGr";
    return {};
  }
  if (rejilla == "DBGridProfesDepart" && Es(campo, "NOMBRE")) return M("SProfe", "Profesor");
  if (rejilla == "DBGridListaConex" && Es(campo, "ABREV")) return M("SConexiones", "Conexiones");
  return {};
}

std::string GrupoColumna(std::string_view rejilla, std::string_view campo) {
  // Only the department plan groups its columns: "NGR7" gives "7", and any field of another grid
  // gives "".
  if (rejilla != "DBGridAsigDepart") return {};
  for (const char* serie : {"PR", "NGR", "GR"})
    if (const int k = NumeroDeSerie(campo, serie)) return std::to_string(k);
  return {};
}

std::string TituloLista(std::string_view campo) {
  if (Es(campo, "ASIG") || Es(campo, "ACTIV"))
    return M("SListaNomAsig", "Lista de nombres de asignaturas");
  if (Es(campo, "GRUP")) return M("SListaGrup", "Lista de grupos");
  // A teacher lookup is a PROF field or any PRk field; ACTIV above shares the subject-name list
  // with ASIG.
  if (Es(campo, "PROF") || NumeroDeSerie(campo, "PR"))
    return M("SListaProf", "Lista de profesores");
  if (Es(campo, "AULA0") || NumeroDeSerie(campo, "AULA")) return M("SListaAulas", "Lista de aulas");
  return {};
}

std::string DesconocidoEnLista(std::string_view campo, std::string_view texto) {
  std::string m;
  if (Es(campo, "ASIG") || Es(campo, "ACTIV"))
    m = M("SAsigDesc", "Asignatura desconocida.");
  else if (Es(campo, "GRUP"))
    m = M("SGrupDesc", "Grupo desconocido");
  else if (Es(campo, "PROF") || NumeroDeSerie(campo, "PR"))
    m = M("SProfDesc", "Profesor desconocido.");
  else if (Es(campo, "AULA0") || NumeroDeSerie(campo, "AULA"))
    m = M("SAulaDesc", "Aula desconocida.");
  if (m.empty()) return m;
  // The language file's group text ends without the full stop its fellows have.
  if (m.back() != '.') m += '.';
  // The text passes through CitaValor before being wrapped in quotes.
  return "'" + CitaValor(texto) + "': " + m;
}

void EtiquetasTablasAsig(TDataMod& dm) {
  for (plat::Cursor* t : {&dm.TablaAsig, &dm.TablaAsigEstruct}) {
    std::vector<plat::DeclaredField> campos;
    // Each declared field is copied: its title is replaced only when a label exists, and every
    // other property is kept as declared.
    for (int i = 0; i < t->declaredCount(); ++i) {
      plat::DeclaredField d = t->declared(i);
      if (const std::string e = EtiquetaCampoAsig(d.name); !e.empty()) d.title = e;
      campos.push_back(std::move(d));
    }
    // A table with no declared fields is left as it is.
    if (!campos.empty()) t->declareFields(std::move(campos));
  }
}

int CaracteresColumna(const plat::FieldDef& campo, std::string_view titulo) {
  // Numbers here are small counts and codes: five digits show any of them.
  int ancho = Es(campo.name, "N") ? 4
              : campo.type == 'C' ? std::clamp(campo.width, 1, 60)
              : campo.type == 'L' ? 2
              : campo.type == 'D' ? 10
                                  : std::min(campo.width, 5);
  std::size_t inicio = 0;
  // The title is cut at each "~" and the widest part counts: "Num~grupos" on a logical field gives
  // max(2, 3, 6) = 6. The "<=" check makes an empty title, or a part after a trailing "~", count
  // as width 0.
  while (inicio <= titulo.size()) {
    std::size_t fin = titulo.find('~', inicio);
    if (fin == std::string_view::npos) fin = titulo.size();
    ancho = std::max(ancho, static_cast<int>(fin - inicio));
    inicio = fin + 1;
  }
  return ancho;
}

int AnchoDado(std::string_view rejilla, std::string_view campo) {
  struct Ancho {
    const char* campo;
    int caracteres;
  };
  // Returns the width of the first entry whose field matches without regard to case, or 0 when
  // none does.
  auto busca = [campo](std::initializer_list<Ancho> tabla) {
    for (const Ancho& a : tabla)
      if (Es(campo, a.campo)) return a.caracteres;
    return 0;
  };
  if (RejillaLineas(rejilla)) {
    // AULA1 to AULA4 are all 6 characters wide; AULA0 is in the list below.
    if (NumeroDeSerie(campo, "AULA") >= 1 && NumeroDeSerie(campo, "AULA") <= 4) return 6;
    return busca({{"N", 4},
                  {"ASIG", 6},
                  {"GRUP", 6},
                  {"PROF", 6},
                  {"AULA0", 6},
                  {"ACTIV", 4},
                  {"EDIFICIO", 3},
                  {"NALUM", 4},
                  {"NHORAS", 3},
                  {"SESI", 8},
                  {"TIPO", 4},
                  {"NCON", 4},
                  {"SESICON", 8},
                  {"NCONFLEX", 4},
                  {"NIVELCON", 4}});
  }
  if (rejilla == "DBGridNomAsg")
    return busca({{"N", 4}, {"ABREV", 4}, {"ABREV8", 8}, {"NOMBRE", 40}, {"POND", 10}});
  if (rejilla == "DBGridAsigDepart") {
    // Each teacher of a plan line: abbreviation, number of groups and the groups.
    if (NumeroDeSerie(campo, "PR")) return 5;
    if (NumeroDeSerie(campo, "NGR")) return 2;
    if (NumeroDeSerie(campo, "GR")) return 8;
    return busca({{"N", 3},
                  {"MARCA", 2},
                  {"ASIG", 5},
                  {"NIVEL", 5},
                  {"CURSO", 3},
                  {"NHORAS", 2},
                  {"SESI", 8},
                  {"TIPO", 4},
                  {"NGRUPOS", 2},
                  {"THORAS", 4},
                  {"GRUPOS", 20},
                  {"PROFINDET", 2}});
  }
  // The templates window and the group dialog's list of the group's subjects.
  if (rejilla == "DBGridNomAsgPl")
    return busca({{"N", 3}, {"ABREV", 5}, {"ABREV8", 8}, {"NOMBRE", 39}, {"POND", 5}});
  if (rejilla == "DBGridAsigCurPl")
    return busca({{"N", 4}, {"ABREV", 6}, {"BLOQUE", 5}, {"NHORAS", 4}, {"SESIONES", 28}});
  // The qualified name keeps the dialog's grid apart from the window's DBGridAsigGrup, which
  // RejillaLineas matched above with the line widths.
  if (rejilla == "FormAnadirGrupo.DBGridAsigGrup")
    return busca({{"ASIG", 4}, {"PROF", 4}, {"NHORAS", 7}, {"SESI", 20}});
  if (rejilla == "DBGridProfes")
    return busca({{"ABREV", 6}, {"NOMBRE", 40}, {"DEPART", 40}, {"MAXHDIA", 8}, {"MINHDIA", 8}});
  if (rejilla == "DBGridAulas")
    return busca({{"ABREV", 6}, {"NOMBRE", 40}, {"MAXALUM", 10}, {"EDIFICIO", 1}});
  return 0;
}
