#include "solution/forms/TCajaBusqueda.h"

#include <QCompleter>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "dataentry/ValorTecleado.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/Text.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VueltaAlRechazo.h"

namespace {

QString Campo(const char* texto, std::size_t ancho) {
  return plat::toQString(plat::fieldView(texto, ancho)).trimmed();
}

}  // namespace

TCajaBusqueda::TCajaBusqueda(QWidget* parent, int ancho) : CajaDesplegable(parent) {
  // It holds a code (and room for its list's longest entry, a name searched); a box of
  // other text is given its own width.
  plat::PonAncho(this, AnchoCampoTrabajo("prof", "ABREV"));
  setMinimumContentsLength(ancho);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // An entry chosen from the list is taken: a later refusal gives it back.
  connect(this, &CajaDesplegable::Elegida, this, [this] { tomado_ = currentText(); });
}

void TCajaBusqueda::PonTexto(const QString& texto) {
  setEditText(texto);
  puesto_ = tomado_ = texto;
}

bool TCajaBusqueda::Juzga() {
  if (Lista()) Lista()->CierraTomando();
  const QString texto = currentText();
  // What the window itself put (the session's own reassignment) is the school's already.
  if (campo_.empty() || texto == puesto_) {
    tomado_ = texto;
    return true;
  }
  const JuicioValor j = JuzgaEntidadNombrada(campo_, plat::fromQString(texto));
  if (j.Admitido()) {
    const QString valor = plat::toQString(j.valor).trimmed();
    if (valor != texto) {
      setEditText(valor);
      // Still the user's text: the window reads it as typed.
      lineEdit()->setModified(true);
    }
    tomado_ = valor;
    return true;
  }
  setEditText(tomado_);
  AvisaValorRechazado(j.rechazo);
  plat::VuelveAlCampo(lineEdit());
  return false;
}

void TCajaBusqueda::PideEntidades(QComboBox* prof, QComboBox* grupo, QComboBox* aula) {
  const std::pair<QComboBox*, const char*> cajas[] = {
      {prof, "PROF"}, {grupo, "GRUP"}, {aula, "AULA0"}};
  for (const auto& [c, campo] : cajas)
    if (auto* t = qobject_cast<TCajaBusqueda*>(c)) t->PideEntidad(campo);
}

bool TCajaBusqueda::Juzgadas(std::initializer_list<QComboBox*> cajas) {
  for (QComboBox* c : cajas)
    if (auto* t = qobject_cast<TCajaBusqueda*>(c); t && !t->Juzga()) return false;
  return true;
}

void TCajaBusqueda::PonFilas(const QList<QStringList>& filas) {
  // Making the list measures every entry: a panel refreshed at every click puts the same
  // hundred rows again, and that alone took most of the click.
  if (hecha_ && filas == filas_) return;
  filas_ = filas;
  Rehace();
}

void TCajaBusqueda::PonTitulos(const QStringList& titulos) {
  if (hecha_ && titulos == titulos_) return;
  titulos_ = titulos;
  Rehace();
}

void TCajaBusqueda::PonTitulo(const QString& titulo) {
  titulo_ = titulo;
  Rehace();
  setAccessibleName(titulo);
}

void TCajaBusqueda::Rehace() {
  // A new list, never the old one emptied and refilled: nothing sizes a list while its
  // rows are being replaced.
  PonEntradas(ModeloDeFilas(titulos_, filas_, nullptr), titulo_);
  hecha_ = true;
}

QStringList TCajaBusqueda::TitulosDe(bool grupos) {
  auto m = [](const char* clave, const char* defecto) {
    return plat::toQString(TextoDeMensaje(clave, defecto));
  };
  if (grupos)
    return {m("SAbrev", "Abrev"), m("STurno", "Turno"), m("SNivel", "Nivel"), m("SCurso", "Curso"),
            m("SGrupo", "Grupo")};
  return {m("SAbrev", "Abrev"), m("SNombre", "Nombre")};
}

QList<QStringList> TCajaBusqueda::FilasDeNombres() {
  std::vector<const TNomAsig*> nombres;
  for (int32_t i = 0; NomAsigs && i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno) nombres.push_back(&NomAsigs[i]);
  // The model keeps the names in the order the lines first used them; the lists show them
  // as the list table does, by abbreviation.
  std::stable_sort(nombres.begin(), nombres.end(), [](const TNomAsig* a, const TNomAsig* b) {
    return plat::lessSpanish1252(plat::fieldView(a->ABREV, sizeof a->ABREV),
                                 plat::fieldView(b->ABREV, sizeof b->ABREV));
  });
  QList<QStringList> filas;
  for (const TNomAsig* n : nombres)
    filas << QStringList{Campo(n->ABREV, sizeof n->ABREV), Campo(n->NOMBRE, sizeof n->NOMBRE)};
  return filas;
}

QList<QStringList> TCajaBusqueda::FilasDe(plat::Cursor& tabla,
                                          std::initializer_list<const char*> campos) {
  QList<QStringList> filas;
  if (!tabla.isOpen()) return filas;
  for (int i = 0; i < tabla.recordCount(); ++i) {
    const plat::RecordView r = tabla.row(i);
    if (!r.valid()) continue;
    QStringList fila;
    for (const char* c : campos) fila << plat::toQString(r.field(c).asString());
    filas << fila;
  }
  return filas;
}

QList<QStringList> TCajaBusqueda::FilasDe(const TEntidad* tabla, int32_t numero, bool grupos) {
  std::vector<const TEntidad*> entidades;
  for (int32_t i = 0; tabla && i < numero; ++i)
    if (tabla[i].id != Ninguno) entidades.push_back(&tabla[i]);
  // By abbreviation, as their list tables show them.
  std::stable_sort(entidades.begin(), entidades.end(), [](const TEntidad* a, const TEntidad* b) {
    return plat::lessSpanish1252(plat::fieldView(a->ABREV, sizeof a->ABREV),
                                 plat::fieldView(b->ABREV, sizeof b->ABREV));
  });
  QList<QStringList> filas;
  for (const TEntidad* x : entidades) {
    const TEntidad& e = *x;
    QStringList fila{Campo(e.ABREV, sizeof e.ABREV)};
    if (grupos)
      fila << Campo(e.G.TURNO, sizeof e.G.TURNO) << Campo(e.G.NIVEL, sizeof e.G.NIVEL)
           << Campo(e.G.CURSO, sizeof e.G.CURSO) << Campo(e.G.GRUPO, sizeof e.G.GRUPO);
    else
      fila << Campo(e.NOMBRE, sizeof e.NOMBRE);
    filas << fila;
  }
  return filas;
}
