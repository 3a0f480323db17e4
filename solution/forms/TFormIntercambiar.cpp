/*
 * Builds and runs the exchange dialog, which has two pages: one swaps a day and hour with another,
 * filtered by teacher, group and room, and the other swaps two subject, group and teacher triples.
 * The lookup boxes are filled once, when the dialog is built. Before the dialog is shown,
 * PonEntidad names a table and record. Each show calls FormActivate, which resets titles, day
 * limits and filters, and puts that record's abbreviation in its table's box. The caller reads the
 * choices back through Datos and the result code of done.
 */
#include "solution/forms/TFormIntercambiar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

#include "files/Errores.h"
#include "platform/qt/QtText.h"
#include "solution/forms/TCajaBusqueda.h"

namespace {

// A lookup box over the records in use of a teacher, group or room table (the lookup of
// the list tables), or over the subject names when there is no table: the abbreviation
// beside its name (a group's shift, level, course and group) under their titles.
QComboBox* Combo(QWidget* padre, const char* nombre, const TEntidad* tabla, int32_t num) {
  auto* c = new TCajaBusqueda(padre, 5);
  c->setObjectName(QString::fromLatin1(nombre));
  c->PonTitulos(TCajaBusqueda::TitulosDe(tabla == ::Grupos));
  // A null table gives a list of subject names instead of records; the group flag picks the
  // group-specific columns and titles.
  c->PonFilas(tabla ? TCajaBusqueda::FilasDe(tabla, num, tabla == ::Grupos)
                    : TCajaBusqueda::FilasDeNombres());
  return c;
}

QComboBox* ComboAsig(QWidget* padre, const char* nombre) {
  return Combo(padre, nombre, nullptr, 0);
}

// The cast holds because every combo in this dialog is made by Combo or ComboAsig, both of which
// build a TCajaBusqueda.
void PonTitulo(QComboBox* c, const char* clave, const char* defecto) {
  static_cast<TCajaBusqueda*>(c)->PonTitulo(plat::toQString(TextoDeMensaje(clave, defecto)));
}

// Trims spaces and keeps at most four characters, so " ABCDE " yields "ABCD"; an empty box yields
// an empty string.
std::string Texto(const QComboBox* c) {
  std::string s = plat::fromQString(c->currentText().trimmed());
  if (s.size() > 4) s.resize(4);
  return s;
}

}  // namespace

TFormIntercambiar::TFormIntercambiar(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormIntercambiar"));
  setWindowTitle(QStringLiteral("Intercambiar"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  l->addWidget(PageControl);

  auto* dh = new QWidget;
  dh->setObjectName(QStringLiteral("TabDiasHoras"));
  auto* g = new QGridLayout(dh);
  // Each box runs from 0, which the page's label says applies the change to the whole band. The
  // day maximum of 7 is replaced by NumDias on every show, while the hour maximum stays at 20.
  auto spin = [&](const char* nombre, int maximo) {
    auto* s = new QSpinBox(dh);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setRange(0, maximo);
    return s;
  };
  EdDia1 = spin("EdDia1", 7);
  EdHora1 = spin("EdHora1", 20);
  EdDia2 = spin("EdDia2", 7);
  EdHora2 = spin("EdHora2", 20);
  g->addWidget(new QLabel(QStringLiteral("D\u00eda:"), dh), 0, 0);
  g->addWidget(EdDia1, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Hora:"), dh), 0, 2);
  g->addWidget(EdHora1, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("con"), dh), 1, 0);
  g->addWidget(new QLabel(QStringLiteral("D\u00eda:"), dh), 2, 0);
  g->addWidget(EdDia2, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Hora:"), dh), 2, 2);
  g->addWidget(EdHora2, 2, 3);
  auto* lTexto = new QLabel(
      QStringLiteral("Poner 0 en d\u00edas o en horas para que el cambio afecte a toda la banda"),
      dh);
  lTexto->setObjectName(QStringLiteral("LTexto"));
  lTexto->setWordWrap(true);
  g->addWidget(lTexto, 3, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("para:"), dh), 4, 0);
  Profes = Combo(dh, "wwDBLookupComboDlgProfes", ::Profesores, NumProfesores);
  Grupos = Combo(dh, "wwDBLookupComboDlgGrupos", ::Grupos, NumGrupos);
  Aulas = Combo(dh, "wwDBLookupComboDlgAulas", ::Aulas, NumAulas);
  g->addWidget(new QLabel(QStringLiteral("Prof:"), dh), 5, 0);
  g->addWidget(Profes, 5, 1);
  g->addWidget(new QLabel(QStringLiteral("Grupo:"), dh), 5, 2);
  g->addWidget(Grupos, 5, 3);
  g->addWidget(new QLabel(QStringLiteral("Aula:"), dh), 6, 0);
  g->addWidget(Aulas, 6, 1);
  auto* bOkDh = new QPushButton(QStringLiteral("&OK"), dh);
  bOkDh->setObjectName(QStringLiteral("BOKdh"));
  auto* bCanDh = new QPushButton(QStringLiteral("&Cancelar"), dh);
  bCanDh->setObjectName(QStringLiteral("BCancelardh"));
  g->addWidget(bOkDh, 7, 2);
  g->addWidget(bCanDh, 7, 3);
  PageControl->addTab(dh, QStringLiteral("D\u00edas y horas"));

  auto* pr = new QWidget;
  pr->setObjectName(QStringLiteral("TabTextoLibre"));
  auto* gp = new QGridLayout(pr);
  NomAsig1 = ComboAsig(pr, "wwDBLookupComboDlgNomAsg1");
  Grupos1 = Combo(pr, "wwDBLookupComboDlgGrupos1", ::Grupos, NumGrupos);
  Profes1 = Combo(pr, "wwDBLookupComboDlgProfes1", ::Profesores, NumProfesores);
  NomAsig2 = ComboAsig(pr, "wwDBLookupComboDlgNomAsg2");
  Grupos2 = Combo(pr, "wwDBLookupComboDlgGrupos2", ::Grupos, NumGrupos);
  Profes2 = Combo(pr, "wwDBLookupComboDlgProfes2", ::Profesores, NumProfesores);
  int fila = 0;
  // The loop lays out the rows: row 0 holds the first triple, row 1 the "con" label, row 2 the
  // second triple, and row 3 the buttons placed after the loop.
  for (auto [a, gr, p] :
       {std::tuple{NomAsig1, Grupos1, Profes1}, std::tuple{NomAsig2, Grupos2, Profes2}}) {
    if (fila > 0) gp->addWidget(new QLabel(QStringLiteral("con"), pr), fila++, 0);
    gp->addWidget(new QLabel(QStringLiteral("Asignatura:"), pr), fila, 0);
    gp->addWidget(a, fila, 1);
    gp->addWidget(new QLabel(QStringLiteral("Grupo:"), pr), fila, 2);
    gp->addWidget(gr, fila, 3);
    gp->addWidget(new QLabel(QStringLiteral("de profesor:"), pr), fila, 4);
    gp->addWidget(p, fila++, 5);
  }
  auto* bOkP = new QPushButton(QStringLiteral("&OK"), pr);
  bOkP->setObjectName(QStringLiteral("BOKProfes"));
  bOkP->setDefault(true);
  auto* bCanP = new QPushButton(QStringLiteral("&Cancelar"), pr);
  bCanP->setObjectName(QStringLiteral("BCancelarProfes"));
  gp->addWidget(bOkP, fila, 4);
  gp->addWidget(bCanP, fila, 5);
  PageControl->addTab(pr, QStringLiteral("Profesores"));
  // The dialog opens on the second page, "Profesores", rather than on the days and hours page.
  PageControl->setCurrentIndex(1);

  // Result codes: 1 is OK on the days and hours page, 6 is OK on the teachers page, and 2 is
  // cancel on either page.
  connect(bOkDh, &QPushButton::clicked, this, [this] { done(1); });
  connect(bCanDh, &QPushButton::clicked, this, [this] { done(2); });
  connect(bOkP, &QPushButton::clicked, this, [this] {
    // A refusal leaves the dialog open with what was typed, for the user to mend.
    if (ProfesoresIntercambiables(Datos())) done(6);
  });
  connect(bCanP, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormIntercambiar::PonEntidad(const TEntidad* tabla, int entidad) {
  tabla_ = tabla;
  entidad_ = entidad;
}

// Because FormActivate runs on every show, each opening discards the filters typed the last time.
void TFormIntercambiar::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFormIntercambiar::FormActivate() {
  EdDia1->setMaximum(NumDias);
  EdDia2->setMaximum(NumDias);
  for (QComboBox* c : {NomAsig1, NomAsig2})
    PonTitulo(c, "SListaNomAsig", "Lista de nombres de asignaturas");
  for (QComboBox* c : {Grupos, Grupos1, Grupos2}) PonTitulo(c, "SListaGrup", "Lista de grupos");
  for (QComboBox* c : {Profes, Profes1, Profes2}) PonTitulo(c, "SListaProf", "Lista de profesores");
  PonTitulo(Aulas, "SListaAulas", "Lista de aulas");
  // All three filters start as "*"; at most one of them is then replaced by the given record's
  // abbreviation.
  for (QComboBox* c : {Profes, Grupos, Aulas}) c->setEditText(QStringLiteral("*"));
  // A record outside its table's range, or no table at all, leaves every filter as "*". Any table
  // other than Profesores or Grupos goes to the room box.
  if (tabla_ && EnRango(entidad_, MaxEntidades(tabla_))) {
    QComboBox* c = tabla_ == ::Profesores ? Profes : tabla_ == ::Grupos ? Grupos : Aulas;
    // The abbreviation is read up to its first null or five characters, whichever comes first, so
    // a full five-character field needs no terminator.
    c->setEditText(plat::toQString(
        std::string_view(tabla_[entidad_].ABREV, strnlen(tabla_[entidad_].ABREV, 5))));
  }
}

TDatosIntercambio TFormIntercambiar::Datos() const {
  TDatosIntercambio d;
  // Subtracting one turns the boxes' 1-based numbers into indexes, and 0 ("whole band") into -1:
  // day 3 becomes 2, and day 0 becomes -1.
  d.Dia1 = EdDia1->value() - 1;
  d.Hora1 = EdHora1->value() - 1;
  d.Dia2 = EdDia2->value() - 1;
  d.Hora2 = EdHora2->value() - 1;
  d.Profesor = Texto(Profes);
  d.Grupo = Texto(Grupos);
  d.Aula = Texto(Aulas);
  d.Asig1 = Texto(NomAsig1);
  d.Grupo1 = Texto(Grupos1);
  d.Prof1 = Texto(Profes1);
  d.Asig2 = Texto(NomAsig2);
  d.Grupo2 = Texto(Grupos2);
  d.Prof2 = Texto(Profes2);
  return d;
}
