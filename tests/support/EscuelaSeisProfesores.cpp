/*
 * Builds a six-group school in the caller's model and writes it as a data file. Group, teacher and
 * room abbreviations all carry `letra`, so schools made with different letters keep distinct
 * names. Every line names teacher "*" and holds Indeterminado, while its session records a chosen
 * teacher that the two teacher-subject rows list with their group counts. The image is written
 * atomically and the model is emptied afterwards.
 */
#include "support/EscuelaSeisProfesores.h"

#include <cstring>
#include <string>
#include <vector>

#include "files/ArchivoDatos.h"
#include "model/Modelo.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"

namespace testing_support {

bool EscribeEscuelaSeisProfesores(const std::filesystem::path& ruta, char letra) {
  IniciaModelo();
  IniciaSesiones(1);
  NumDias = 5;
  NumHoras = 6;
  // Turned on because all twelve lines below use the undetermined teacher.
  UsarProfIndet = 1;
  const std::string l(1, letra);
  const char* asignaturas[] = {"ING", "MAT"};
  for (int a = 0; a < 2; ++a) {
    NomAsigs[a].id = a;
    NomAsigs[a].POND = 1;
    plat::setField(NomAsigs[a].ABREV, asignaturas[a]);
  }
  NumNomAsigs = 2;
  // The ING teachers P<letra>1..6, then the MAT ones M<letra>1 and 2.
  for (int p = 0; p < 8; ++p) {
    TEntidad& t = Profesores[p];
    t.id = p;
    t.N = 10 * (p + 1);
    plat::setField(t.ABREV, (p < 6 ? "P" : "M") + l + std::to_string(p < 6 ? p + 1 : p - 5));
    std::memset(t.CuadroHorario, '.', CeldasSemana);
  }
  NumProfesores = 8;
  NumAulas = 1;
  Aulas[0].id = 0;
  Aulas[0].N = 10;
  plat::setField(Aulas[0].ABREV, "AU" + l);
  std::memset(Aulas[0].CuadroHorario, '.', CeldasSemana);
  for (int g = 0; g < 6; ++g) {
    TEntidad& t = Grupos[g];
    t.id = g;
    t.N = 10 * (g + 1);
    plat::setField(t.ABREV, "1" + l + std::to_string(g + 1));
    plat::setField(t.G.NIVEL, "ESO");
    plat::setField(t.G.CURSO, "1");
    plat::setField(t.G.GRUPO, l + std::to_string(g + 1));
    std::memset(t.CuadroHorario, '.', CeldasSemana);
  }
  NumGrupos = 6;
  // Line 2g is ING of group g, line 2g + 1 its MAT; each one session of an hour, ING on
  // Monday and MAT on Tuesday at the group's hour, so nobody is in two places at once.
  for (int g = 0; g < 6; ++g)
    for (int a = 0; a < 2; ++a) {
      const int i = 2 * g + a;
      TLineaAsig& x = LineasAsig[i];
      x.id = i;
      plat::setField(x.ASIG, asignaturas[a]);
      plat::setField(x.GRUP, plat::fieldString(Grupos[g].ABREV));
      plat::setField(x.PROF, "*");
      plat::setField(x.AULA[0], plat::fieldString(Aulas[0].ABREV));
      plat::setField(x.NHORAS, "1");
      plat::setField(x.SESI, "1");
      x.NomAsig = a;
      x.Grupo = g;
      x.Profesor = Indeterminado;
      x.Aula = 0;
      x.Actividad = Ninguno;
      x.NCON = x.NCONFLEX = static_cast<int16_t>(Ninguno);
      TSesion& s = Sesiones[i];
      s.Linea = i;
      s.NomAsig = a;
      s.Grupo = g;
      s.Profesor = Indeterminado;
      // An ING session takes teacher g; a MAT one takes 6 + g / 3, so groups 0–2 share teacher 6
      // and groups 3–5 teacher 7, matching the three groups per MAT teacher in the rows below.
      s.ProfesorElegido = a == 0 ? g : 6 + g / 3;
      s.Aula = s.AulaElegida = 0;
      s.Siguiente = i;
      // Worked example: the MAT session of group 4 gets (1 * 6 + 4) * 2 = 20, which is day 1, hour
      // 4 under the slot formula dia * NumHoras * 2 + hora * 2.
      s.Posicion = (a * NumHoras + g) * 2;
      s.Longitud = 2;
    }
  NumLineasAsig = 12;
  // Sessions 0..11 map one-to-one onto the lines of the same index.
  UltimaSesion = 11;
  for (int a = 0; a < 2; ++a) {
    TAsigProf& ap = AsigProfs[a];
    ap.id = a;
    ap.NomAsig = a;
    plat::setField(ap.ASIG, asignaturas[a]);
    plat::setField(ap.NIVEL, "ESO");
    plat::setField(ap.CURSO, "1");
    // All ten columns are first set to Ninguno, because only the first six (ING) or two (MAT) are
    // filled below.
    for (int k = 0; k < 10; ++k) ap.Profesores[k] = Ninguno;
    const int columnas = a == 0 ? 6 : 2;
    for (int k = 0; k < columnas; ++k) {
      const int p = a == 0 ? k : 6 + k;
      plat::setField(ap.PR[k], plat::fieldString(Profesores[p].ABREV));
      ap.Profesores[k] = p;
      ap.NGR[k] = static_cast<uint8_t>(a == 0 ? 1 : 3);
    }
  }
  NumAsigProfs = 2;
  const std::vector<uint8_t> imagen = ImagenDatos();
  const bool ok = plat::writeFileAtomically(ruta, imagen.data(), imagen.size());
  IniciaModelo();
  return ok;
}

}  // namespace testing_support
