// Fixture of the data-check tests: a fresh model, a program folder with the working
// tables and the data module, the tables the checks read open, and helpers to write
// the model's records as rows and to read errores.dbf back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ModeloPrueba.h"
#include "engine/DatosComunes.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "engine/Error.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "support/TempProgramFolder.h"

namespace errores_prueba {

// One row of errores.dbf.
struct Fila {
  std::string texto;
  std::string tabla;
  int linea;
  int item;
  bool operator==(const Fila&) const = default;
};

inline void PrintTo(const Fila& f, std::ostream* os) {
  *os << "{\"" << f.texto << "\", \"" << f.tabla << "\", " << f.linea << ", " << f.item << "}";
}

// A data window that records what the checks ask of it; Renumerar renumbers TablaActual.
class MarcoDatosGuion : public ServicioMarcoDatos {
 public:
  MarcoDatosGuion() { PonServicioMarcoDatos(this); }
  ~MarcoDatosGuion() override { PonServicioMarcoDatos(nullptr); }

  plat::Cursor* TablaActual() override { return actual; }
  void PonTablaActual(plat::Cursor* tabla) override { actual = tabla; }
  void Renumerar() override {
    llamadas.push_back(std::string("Renumerar ") +
                       (actual ? std::string(DataMod->NombreComponente(*actual)) : "-"));
    if (actual) RenumeraTabla(*actual);
  }
  void MuestraTabAsigProf() override { llamadas.push_back("MuestraTabAsigProf"); }
  void MuestraFiltroRapido(bool visible) override {
    llamadas.push_back(visible ? "MuestraFiltroRapido 1" : "MuestraFiltroRapido 0");
  }
  void VaciaFiltroRapido() override { llamadas.push_back("VaciaFiltroRapido"); }
  void ActivaComandosFiltro(bool activos) override {
    llamadas.push_back(activos ? "ActivaComandosFiltro 1" : "ActivaComandosFiltro 0");
  }
  void LimpiaDialogoFiltro() override { llamadas.push_back("LimpiaDialogoFiltro"); }

  plat::Cursor* actual = nullptr;
  std::vector<std::string> llamadas;
};

class ErroresPrueba : public ModeloPrueba {
 protected:
  void SetUp() override {
    ModeloPrueba::SetUp();
    ASSERT_TRUE(dataMod_.EstadoBases().ok());
    ASSERT_TRUE(CreaTablas().ok());
    for (plat::Cursor* t :
         {&dataMod_.TablaErrores, &dataMod_.TablaNomAsg, &dataMod_.TablaProf, &dataMod_.TablaGrup,
          &dataMod_.TablaAula, &dataMod_.TablaAsig, &dataMod_.TablaAsigProf}) {
      const plat::DbStatus st = t->open();
      ASSERT_TRUE(st.ok()) << st.message();
    }
    ASSERT_TRUE(dataMod_.TablaAsig.setIndexName("N").ok());
    ASSERT_EQ(ReservaAuxLineas(), 1);
    VentanasActivas = 1;
    HayErrores = 0;
    ErrorEnLineasAsig = 0;
    UsarProfIndet = 0;
    CampoOrdenAsig = "ASIG";
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
  }
  void TearDown() override {
    PonAjustaPanelErrores(nullptr);
    VentanasActivas = 1;
    // The line numbers are program-wide: leave none behind for the next fixture.
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
    ModeloPrueba::TearDown();
  }

  // An empty model and empty tables, for the next case of a table of cases.
  void Reinicia() {
    IniciaModelo();
    IniciaSesiones(1);
    UsarMediasHoras = 0;
    for (plat::Cursor* t :
         {&dataMod_.TablaErrores, &dataMod_.TablaNomAsg, &dataMod_.TablaProf, &dataMod_.TablaGrup,
          &dataMod_.TablaAula, &dataMod_.TablaAsig, &dataMod_.TablaAsigProf}) {
      t->setFiltered(false);
      ASSERT_TRUE(t->emptyTable().ok());
    }
    HayErrores = 0;
    ErrorEnLineasAsig = 0;
    UsarProfIndet = 0;
    for (TablaNumLineas* t :
         {&NumLineaNomAsg, &NumLineaGrup, &NumLineaProf, &NumLineaAula, &NumLineaAsigProf})
      t->Vacia();
  }

  // Every row of errores.dbf, in file order.
  std::vector<Fila> Filas() {
    std::vector<Fila> r;
    plat::Cursor c(dataMod_.Database, "errores.dbf");
    if (!c.open()) return r;
    for (int p = 0; p < c.recordCount(); ++p) {
      const plat::RecordView v = c.row(p);
      r.push_back({v.field("TEXTO").asString(), v.field("TABLA").asString(),
                   v.field("LINEA").asInt(), v.field("ITEM").asInt()});
    }
    return r;
  }

  // Appends a row to a working table: N, ID and the given text fields.
  static void AnadeFila(plat::Cursor& t, int n, int id,
                        const std::vector<std::pair<std::string, std::string>>& textos = {}) {
    ASSERT_TRUE(t.append().ok());
    ASSERT_TRUE(t.field("N").setInt(n).ok());
    ASSERT_TRUE(t.field("ID").setInt(id).ok());
    for (const auto& [campo, valor] : textos) ASSERT_TRUE(t.field(campo).setString(valor).ok());
    ASSERT_TRUE(t.post().ok());
  }

  // Rows for the used records of a model table, N = slot + 1 in slot order.
  void FilasNomAsigs() {
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id != Ninguno)
        AnadeFila(dataMod_.TablaNomAsg, i + 1, i,
                  {{"ABREV", plat::fieldString(NomAsigs[i].ABREV)}});
  }
  void FilasEntidades(TEntidad* tabla) {
    plat::Cursor& t = tabla == Grupos       ? dataMod_.TablaGrup
                      : tabla == Profesores ? dataMod_.TablaProf
                                            : dataMod_.TablaAula;
    for (int i = 0; i < NumEntidades(tabla); ++i)
      if (tabla[i].id != Ninguno)
        AnadeFila(t, i + 1, i, {{"ABREV", plat::fieldString(tabla[i].ABREV)}});
  }
  void FilasAsigProfs() {
    for (int i = 0; i < NumAsigProfs; ++i)
      if (AsigProfs[i].id != Ninguno)
        AnadeFila(dataMod_.TablaAsigProf, i + 1, i,
                  {{"ASIG", plat::fieldString(AsigProfs[i].ASIG)}});
  }
  void FilasLineas() {
    for (int i = 0; i < NumLineasAsig; ++i)
      if (LineasAsig[i].id != Ninguno)
        AnadeFila(dataMod_.TablaAsig, i + 1, i, {{"ASIG", plat::fieldString(LineasAsig[i].ASIG)}});
  }

  // A group with its level, course and letter.
  static int NuevoGrupo(const char* abrev, const char* nivel, const char* curso,
                        const char* letra) {
    const int g = NuevaEntidad(Grupos, abrev);
    plat::setField(Grupos[g].G.NIVEL, nivel);
    plat::setField(Grupos[g].G.CURSO, curso);
    plat::setField(Grupos[g].G.GRUPO, letra);
    return g;
  }
  // A subject name of weight 1.
  static int NuevaAsignatura(const char* abrev, int activ = 0) {
    const int i = NuevoNomAsig(abrev);
    NomAsigs[i].POND = 1;
    NomAsigs[i].ACTIV = activ;
    return i;
  }
  // A teacher-subject line; teachers and group quotas as pairs.
  static int NuevaAsigProf(const char* asig, const char* nivel, const char* curso,
                           const std::vector<std::pair<const char*, int>>& profesores) {
    const int i = NumAsigProfs++;
    TAsigProf& a = AsigProfs[i];
    a.id = i;
    a.NomAsig = BuscaNomAsig(asig, -1);
    plat::setField(a.ASIG, asig);
    plat::setField(a.NIVEL, nivel);
    plat::setField(a.CURSO, curso);
    for (std::size_t k = 0; k < profesores.size() && k < 10; ++k) {
      plat::setField(a.PR[k], profesores[k].first);
      a.NGR[k] = static_cast<uint8_t>(profesores[k].second);
    }
    return i;
  }

  testing_support::TempProgramFolder folder_;
  TDataMod dataMod_;
};

}  // namespace errores_prueba
