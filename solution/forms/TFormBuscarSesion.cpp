/*
 * Builds the modal dialog that describes a session to search for: four lookup boxes (subject
 * names, teachers, groups, rooms), a session text and a G or B type choice, laid out as labelled
 * rows under a heading. OK hands the four lookup texts to BusquedaAdmitida and closes with 1 only
 * when they pass, while Cancel closes with 2. Pide creates, translates, runs and deletes the
 * dialog, copying the texts out through Busqueda before the deletion.
 */
#include "solution/forms/TFormBuscarSesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cstring>
#include <tuple>

#include "editing/TextosEdicion.h"
#include "files/Errores.h"
#include "model/Modelo.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "solution/EdicionSesion.h"
#include "solution/forms/TCajaBusqueda.h"

namespace {

// A lookup box over the subject names, or a teacher, group or room table of the model,
// with its titles and its caption from the language file.
QComboBox* Caja(QWidget* padre, const char* nombre, const TEntidad* t, int32_t n, const char* clave,
                const char* defecto) {
  auto* c = new TCajaBusqueda(padre, 6);
  c->setObjectName(QString::fromLatin1(nombre));
  // A null table picks the subject names. Only the group table gets the five group columns, in
  // both TitulosDe and FilasDe, so the titles and the columns of the rows line up.
  c->PonTitulos(TCajaBusqueda::TitulosDe(t == Grupos));
  c->PonFilas(t ? TCajaBusqueda::FilasDe(t, n, t == Grupos) : TCajaBusqueda::FilasDeNombres());
  c->PonTitulo(plat::toQString(TextoDeMensaje(clave, defecto)));
  return c;
}

}  // namespace

TFormBuscarSesion::TFormBuscarSesion(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormBuscarSesion"));
  setWindowTitle(QStringLiteral("Buscar sesion"));
  auto* g = new QGridLayout(this);
  auto* titulo = new QLabel(
      QStringLiteral("Buscar una sesi\u00f3n con las siguientes caracter\u00edsticas:"), this);
  titulo->setObjectName(QStringLiteral("LBuscarSesion"));
  g->addWidget(titulo, 0, 0, 1, 4);
  wwDBLookupComboDlgNomAsg = Caja(this, "wwDBLookupComboDlgNomAsg", nullptr, 0, "SListaNomAsig",
                                  "Lista de nombres de asignaturas");
  wwDBLookupComboDlgProfes = Caja(this, "wwDBLookupComboDlgProfes", Profesores, NumProfesores,
                                  "SListaProf", "Lista de profesores");
  wwDBLookupComboDlgGrupos =
      Caja(this, "wwDBLookupComboDlgGrupos", Grupos, NumGrupos, "SListaGrup", "Lista de grupos");
  wwDBLookupComboDlgAulas =
      Caja(this, "wwDBLookupComboDlgAulas", Aulas, NumAulas, "SListaAulas", "Lista de aulas");
  EdSesion = new QLineEdit(this);
  EdSesion->setObjectName(QStringLiteral("EdSesion"));
  // The search reads four characters of it: no more are typed to be lost.
  plat::PonAncho(EdSesion, 4);
  wwDBComboBoxTipo = new QComboBox(this);
  wwDBComboBoxTipo->setObjectName(QStringLiteral("wwDBComboBoxTipo"));
  wwDBComboBoxTipo->addItems({QStringLiteral("G"), QStringLiteral("B")});
  // Index -1 leaves no type chosen, so the box opens empty.
  wwDBComboBoxTipo->setCurrentIndex(-1);
  const std::tuple<const char*, const char*, QWidget*> filas[] = {
      {"Asig:", "LAsig", wwDBLookupComboDlgNomAsg},
      {"Prof:", "LProf", wwDBLookupComboDlgProfes},
      {"Grupo:", "LGrupo", wwDBLookupComboDlgGrupos},
      {"Aula:", "LAula", wwDBLookupComboDlgAulas},
      {"Sesi\xF3n:", "LSesion", EdSesion},
      {"Tipo:", "LTipo", wwDBComboBoxTipo}};
  // Row 0 holds the heading, so the six labelled rows take rows 1 to 6. The loop leaves f at 7,
  // the row where the buttons go in columns 2 and 3.
  int f = 1;
  for (const auto& [texto, nombre, control] : filas) {
    auto* l = new QLabel(plat::toQString(texto), this);
    l->setObjectName(QString::fromLatin1(nombre));
    // The buddy ties each label to its control, so a mnemonic in the label's text moves the focus
    // to that control.
    l->setBuddy(control);
    g->addWidget(l, f, 0);
    g->addWidget(control, f++, 1);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("BOK"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("BCancelar"));
  g->addWidget(ok, f, 2);
  g->addWidget(cancelar, f, 3);
  connect(ok, &QPushButton::clicked, this, [this] {
    // A refusal leaves the dialog open with what was typed, for the user to mend.
    const TBusqueda b = Busqueda();
    // Busqueda is read afresh at each click, so the texts judged are the ones the boxes hold at
    // that moment.
    if (BusquedaAdmitida(b.Asig, b.Prof, b.Grupo, b.Aula)) done(1);
  });
  connect(cancelar, &QPushButton::clicked, this, [this] { done(2); });
}

TFormBuscarSesion::TBusqueda TFormBuscarSesion::Busqueda() const {
  return {TextoDeCaja(plat::fromQString(wwDBLookupComboDlgNomAsg->currentText())),
          TextoDeCaja(plat::fromQString(wwDBLookupComboDlgProfes->currentText())),
          TextoDeCaja(plat::fromQString(wwDBLookupComboDlgGrupos->currentText())),
          TextoDeCaja(plat::fromQString(wwDBLookupComboDlgAulas->currentText())),
          TextoDeCaja(plat::fromQString(EdSesion->text()))};
}

bool TFormBuscarSesion::Pide(QWidget* owner, const std::function<void(QWidget*)>& traduce,
                             TBusqueda& b) {
  // A QPointer because the nested event loop of exec may delete the owner and, with it, this child
  // dialog. The pointer then reads null and Pide returns false without touching the deleted
  // dialog.
  QPointer<TFormBuscarSesion> forma = new TFormBuscarSesion(owner);
  if (traduce) traduce(forma);
  const int r = forma->exec();
  if (!forma) return false;
  // The texts are copied out before the dialog is deleted. After Cancel (2), b is left as it was.
  if (r == 1) b = forma->Busqueda();
  // The dialog is parented to the owner and would otherwise live as long as the owner does, so it
  // is freed here after each call.
  delete forma.data();
  return r == 1;
}
