/*
 * A dialog that edits the program's templates: the subject names, each with a colour sample, and
 * the levels/courses, each with the subjects it is filtered down to. The constructor saves the
 * shared template tables' field declarations before declaring its own, and the destructor puts
 * them back after closing the template. The pointer tablaActual_, set when a tab is entered,
 * decides which table the pop-up menu, Ctrl+Delete, title clicks and the N of new rows act on.
 * NivCurCambiado keeps the level and course edits and the level-subjects filter in step with the
 * current level row. The global CampoOrdenPl carries the sort order both grid models read.
 */
#include "dataentry/forms/TMarcoPlanti.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "dataentry/Manejadores.h"
#include "dataentry/Plantillas.h"
#include "dataentry/Preferencias.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/forms/EnlaceRejilla.h"
#include "dataentry/forms/ListaPlantillas.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "solution/forms/TFormColor.h"

// The sort order a title click chose, written as a table name followed by a field; each model's
// order callback strips the prefix only when it names its own table (ASCII case ignored). For
// example, "TablaNomAsgPlNOMBRE" gives "NOMBRE" to the names model and an empty order to the
// level-subjects model; a value equal to the prefix alone also gives empty, hence the strict size
// check.
std::string CampoOrdenPl;

namespace {

// Looks up a message text by key with a default, through a local buffer of TamBufMensaje
// characters, and returns it as a std::string.
std::string Texto(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// Sets the object name and hands back the same pointer, so a widget can be made and named in one
// expression.
template <class T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

// The level subjects with the name of their subject looked up in the template's names:
// one column more, shown third.
class ModeloAsigCurPl : public ModeloRejilla {
 public:
  using ModeloRejilla::ModeloRejilla;
  // Only the top level has columns: one more than the base model, and none under any valid parent.
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : ModeloRejilla::columnCount(parent) + 1;
  }
  // The added column is the last one: with five base columns (0 to 4), column 5 is the looked-up
  // name.
  bool Buscada(int columna) const { return columna == ModeloRejilla::columnCount(); }
  // Finds the name by a linear scan of the second view for the row's ABREV and returns the first
  // match's NOMBRE; no match, a closed list or any role but display gives an empty value, so the
  // cost per painted cell grows with the number of names.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!Buscada(index.column())) return ModeloRejilla::data(index, role);
    if (role != Qt::DisplayRole || !DataMod->TablaNomAsgPlList.isOpen()) return {};
    const plat::RecordView fila = recordOfRow(index.row());
    if (!fila.valid()) return {};
    const std::string abrev = fila.field("ABREV").asString();
    plat::Cursor& nombres = DataMod->TablaNomAsgPlList;
    for (int p = 0; p < nombres.recordCount(); ++p)
      if (nombres.row(p).field("ABREV").asString() == abrev)
        return plat::toQString(nombres.row(p).field("NOMBRE").asString());
    return {};
  }
  // The added column's title follows the language file through the same key as the names grid's
  // NOMBRE column.
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override {
    if (o == Qt::Horizontal && Buscada(section) && role == Qt::DisplayRole)
      return plat::toQString(Texto("SNombre", "Nombre"));
    return ModeloRejilla::headerData(section, o, role);
  }
  // The looked-up name can be selected but never edited, since it is not a field of the table.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (Buscada(index.column())) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return ModeloRejilla::flags(index);
  }
};

// The fields both grids show, with their titles in the language file's words.
void DeclaraCampos() {
  // Called again by TraducirTitulos, so the titles follow a language read after the window opened;
  // the colour fields get empty titles.
  DataMod->TablaNomAsgPl.declareFields({{"N", Texto("SNum", "N\xBA"), false, 0},
                                        {"ABREV", Texto("SAbrev", "Abrev"), false, 0},
                                        {"ABREV8", Texto("SAbrevLarga", "Abrev.larga"), false, 0},
                                        {"NOMBRE", Texto("SNombre", "Nombre"), false, 0},
                                        {"POND", Texto("SPond", "Pond."), false, 0},
                                        {"COLORFUENT", "", true, 0},
                                        {"COLORFONDO", "", true, 0},
                                        {"ESTILOFOND", "", true, 0}});
  // The level subjects' titles; the two without a key stay as written whatever the language.
  DataMod->TablaAsigCurPl.declareFields({{"N", "N\xBA", false, 0},
                                         {"ABREV", Texto("SAsig", "Asig."), false, 0},
                                         {"BLOQUE", "Com~Opt", false, 0},
                                         {"NHORAS", Texto("SNHor", "N\xBA~Hor"), false, 0},
                                         {"SESIONES", Texto("SSesiones", "Sesiones"), false, 0},
                                         {"NIVCUR", "", true, 0}});
  // The second view of the names, which the subject chooser lists.
  DataMod->TablaNomAsgPlList.declareFields({{"ABREV", Texto("SAbrev", "Abrev"), false, 0},
                                            {"NOMBRE", Texto("SNombre", "Nombre"), false, 0},
                                            {"N", "", true, 0},
                                            {"ABREV8", "", true, 0},
                                            {"POND", "", true, 0},
                                            {"COLORFUENT", "", true, 0},
                                            {"COLORFONDO", "", true, 0},
                                            {"ESTILOFOND", "", true, 0}});
}

// Copies each declared field of a cursor in order, so the list can be handed back to declareFields
// unchanged.
std::vector<plat::DeclaredField> Declarados(const plat::Cursor& t) {
  std::vector<plat::DeclaredField> r;
  for (int i = 0; i < t.declaredCount(); ++i) r.push_back(t.declared(i));
  return r;
}

// What a window changes of the shared components, put back when it goes.
struct DeclaracionesOriginales {
  // One saved declaration list per template table the window redeclares.
  std::vector<plat::DeclaredField> nomAsgPl, asigCurPl, nomAsgPlList;
};
// A single function-local instance: each window's constructor overwrites it and its destructor
// restores from it.
DeclaracionesOriginales& Originales() {
  static DeclaracionesOriginales o;
  return o;
}

}  // namespace

TMarcoPlanti::TMarcoPlanti(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("MarcoPlanti"));
  setProperty("contextoAyuda", 4020);
  setWindowTitle(QString::fromUtf8("Configuraci\xC3\xB3n de plantillas"));
  resize(687, 536);
  TDataMod& dm = *DataMod;
  // The template tables' rules (defaults of new rows, unique keys), also with no school
  // open.
  EnlazaManejadoresDatos(dm);

  auto* arriba = new QHBoxLayout;
  auto* lPlantilla = Nombrado(new QLabel(QStringLiteral("Plantilla actual:")), "Label1");
  // Editable so a name can be typed; cbPlantillasChange acts only on an exact listed name.
  cbPlantillas = Nombrado(new QComboBox, "cbPlantillas");
  cbPlantillas->setEditable(true);
  // As wide as the longest name NombrePlantilla can hold, one character being left for its
  // terminating null.
  plat::PonAncho(cbPlantillas, static_cast<int>(sizeof NombrePlantilla) - 1);
  cbPlantillas->setMinimumContentsLength(20);
  // A typed name only chooses a listed template; Enter adds nothing to the list.
  cbPlantillas->setInsertPolicy(QComboBox::NoInsert);
  lPlantilla->setBuddy(cbPlantillas);
  BCrearPlantilla =
      Nombrado(new QPushButton(QStringLiteral("&Crear Plantilla")), "BCrearPlantilla");
  BSalir = Nombrado(new QPushButton(QStringLiteral("&Salir")), "BSalir");
  // Neither button becomes the default, so Enter in the combo box or a grid does not quit or
  // create a template.
  BSalir->setAutoDefault(false);
  BCrearPlantilla->setAutoDefault(false);
  arriba->addWidget(lPlantilla);
  arriba->addWidget(cbPlantillas);
  arriba->addWidget(BCrearPlantilla);
  arriba->addStretch(1);
  arriba->addWidget(BSalir);

  PageControl1 = Nombrado(new QTabWidget, "PageControl1");
  TabNomAsg = Nombrado(new QWidget, "TabNomAsg");
  TabCursos = Nombrado(new QWidget, "TabCursos");
  PageControl1->addTab(TabNomAsg, QStringLiteral("Nombres de asignaturas"));
  PageControl1->addTab(TabCursos, QStringLiteral("Cursos"));

  // Must come before DeclaraCampos, which overwrites these declarations; the destructor puts back
  // what is saved here.
  Originales() = {Declarados(dm.TablaNomAsgPl), Declarados(dm.TablaAsigCurPl),
                  Declarados(dm.TablaNomAsgPlList)};
  DeclaraCampos();

  // The subject names and their colour sample.
  modeloNomAsg_ = new ModeloRejilla(&dm.TablaNomAsgPl, false, this);
  // Hands the model only the part of CampoOrdenPl meant for the subject names.
  modeloNomAsg_->PonCampoOrden([] {
    const std::string c = "TablaNomAsgPl";
    return CampoOrdenPl.size() > c.size() &&
                   plat::equalsNoCaseAscii(CampoOrdenPl.substr(0, c.size()), c)
               ? CampoOrdenPl.substr(c.size())
               : std::string();
  });
  DBGridNomAsgPl = new RejillaDatos("DBGridNomAsgPl");
  DBGridNomAsgPl->setModel(modeloNomAsg_);
  DBGridNomAsgPl->setItemDelegate(new DelegadoDatos({}, false, DBGridNomAsgPl));
  BColorAsig = Nombrado(new QPushButton(QStringLiteral("Color")), "BColorAsig");
  BColorAsig->setAutoDefault(false);
  ShapeMuestra = Nombrado(new TMuestraColor, "ShapeMuestra");
  ShapeMuestraSolido = Nombrado(new TMuestraColor, "ShapeMuestraSolido");
  // The solid sample keeps style 0; PintaMuestra sets the row's style on ShapeMuestra alone, so
  // the two show the colour with and without its fill style.
  ShapeMuestraSolido->Estilo = 0;
  auto* derecha = new QWidget;
  auto* cajaColor = new QVBoxLayout(derecha);
  cajaColor->addWidget(BColorAsig);
  auto* muestras = new QHBoxLayout;
  for (TMuestraColor* m : {ShapeMuestra, ShapeMuestraSolido}) {
    m->setFixedSize(70, 40);
    muestras->addWidget(m);
  }
  cajaColor->addLayout(muestras);
  cajaColor->addStretch(1);
  SplitNomAsgPl = Nombrado(new QSplitter(Qt::Horizontal), "SplitNomAsgPl");
  SplitNomAsgPl->addWidget(DBGridNomAsgPl);
  SplitNomAsgPl->addWidget(derecha);
  (new QVBoxLayout(TabNomAsg))->addWidget(SplitNomAsgPl);

  // The levels/courses and their subjects.
  wwDBNavigator1 = new NavegadorDatos(
      "wwDBNavigator1", &dm.TablaNivCurPl,
      {BotonNav::Primero, BotonNav::AtrasDiez, BotonNav::Anterior, BotonNav::Siguiente,
       BotonNav::AdelanteDiez, BotonNav::Ultimo, BotonNav::Insertar, BotonNav::Borrar,
       BotonNav::PonerMarca, BotonNav::IrAMarca, BotonNav::Buscar});
  // The search dialog of the levels looks through the combined key and through level and course on
  // their own.
  wwDBNavigator1->PonBusqueda({"wwSearchDialog1",
                               [] { return Texto("SCurso", "Ccurso"); },
                               {{"NIVCUR", "Nivel/Curso"},
                                {"NIVEL", Texto("SNivel", "Nivel")},
                                {"CURSO", Texto("SCurso", "Curso")}}});
  auto* lNivel = Nombrado(new QLabel(QStringLiteral("Nivel:")), "LNivel");
  auto* lCurso = Nombrado(new QLabel(QStringLiteral("Curso:")), "LCurso");
  EditNivel = Nombrado(new QLineEdit, "EditNivel");
  EditCurso = Nombrado(new QLineEdit, "EditCurso");
  // A level takes at most five characters and a course at most three.
  EditNivel->setMaxLength(5);
  EditCurso->setMaxLength(3);
  for (QLineEdit* e : {EditNivel, EditCurso}) plat::GuardaCaracteres(e);
  lNivel->setBuddy(EditNivel);
  lCurso->setBuddy(EditCurso);
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(wwDBNavigator1);
  cabecera->addWidget(lNivel);
  cabecera->addWidget(EditNivel);
  cabecera->addWidget(lCurso);
  cabecera->addWidget(EditCurso);
  cabecera->addStretch(1);
  // The subclass adds the looked-up subject name as a last column.
  modeloAsigCur_ = new ModeloAsigCurPl(&dm.TablaAsigCurPl, false, this);
  modeloAsigCur_->PonCampoOrden([] {
    const std::string c = "TablaAsigCurPl";
    return CampoOrdenPl.size() > c.size() &&
                   plat::equalsNoCaseAscii(CampoOrdenPl.substr(0, c.size()), c)
               ? CampoOrdenPl.substr(c.size())
               : std::string();
  });
  DBGridAsigCurPl = new RejillaDatos("DBGridAsigCurPl");
  DBGridAsigCurPl->setModel(modeloAsigCur_);
  // The subject is chosen among the template's names; '"' types a half.
  auto* delegado = new DelegadoDatos(
      [](const std::string& campo) {
        QStringList r;
        if (campo == "BLOQUE") return QStringList{QStringLiteral("C"), QStringLiteral("O")};
        plat::Cursor& lista = DataMod->TablaNomAsgPlList;
        if (campo != "ABREV" || !lista.isOpen()) return r;
        for (int p = 0; p < lista.recordCount(); ++p)
          r << plat::toQString(lista.row(p).field("ABREV").asString());
        return r;
      },
      true, DBGridAsigCurPl);
  // The chooser lists each name's abbreviation and name under the second view's labels.
  delegado->PonListaTabla([](const std::string& campo) -> plat::Cursor* {
    return campo == "ABREV" ? &DataMod->TablaNomAsgPlList : nullptr;
  });
  delegado->PonTituloLista([this](const std::string& campo) {
    return campo == "ABREV" ? tituloListaNomAsig_ : std::string();
  });
  DBGridAsigCurPl->setItemDelegate(delegado);
  // The looked-up name shows third (after the subject), wherever a reset of the model left
  // the columns.
  auto nombreTercero = [this] {
    QHeaderView* h = DBGridAsigCurPl->horizontalHeader();
    const int nombre = modeloAsigCur_->columnCount() - 1;
    if (nombre > 2 && h->count() == modeloAsigCur_->columnCount() && h->visualIndex(nombre) != 2)
      h->moveSection(h->visualIndex(nombre), 2);
  };
  connect(modeloAsigCur_, &QAbstractItemModel::modelReset, this, nombreTercero);
  // Run once now; the connection above repeats it after each reset.
  nombreTercero();
  SplitCursosPl = Nombrado(new QSplitter(Qt::Horizontal), "SplitCursosPl");
  SplitCursosPl->addWidget(DBGridAsigCurPl);
  // An empty right pane gives the splitter a second side to size.
  SplitCursosPl->addWidget(new QWidget);
  auto* cursos = new QVBoxLayout(TabCursos);
  cursos->addLayout(cabecera);
  cursos->addWidget(SplitCursosPl, 1);

  // The grids' pop-up menu.
  MInsertar = Nombrado(new QAction(QStringLiteral("&Insertar l\xC3\xAD"
                                                  "nea"),
                                   this),
                       "MInsertar");
  MInsertar->setShortcut(QKeySequence(Qt::Key_Insert));
  MSuprimirLinea = Nombrado(new QAction(QString::fromUtf8("&Suprimir l\xC3\xAD"
                                                          "nea"),
                                        this),
                            "MSuprimirLinea");
  MSuprimirLinea->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MInsertar->setText(
      QString::fromUtf8("&Insertar l\xC3\xAD"
                        "nea"));
  // Each grid gets both actions in its context menu; the widget-with-children context makes Insert
  // and Ctrl+S act only while the focus is in one of the grids.
  for (RejillaDatos* r : {DBGridNomAsgPl, DBGridAsigCurPl}) {
    r->setContextMenuPolicy(Qt::ActionsContextMenu);
    r->addAction(MInsertar);
    r->addAction(MSuprimirLinea);
    MInsertar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    MSuprimirLinea->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* modelo = static_cast<ModeloRejilla*>(r->model());
    // EnlazaRejilla ties each grid to its model.
    EnlazaRejilla(r, modelo);
    // A reset would drop the cell being typed, and the focus with it: stored first.
    connect(modelo, &plat::TableModel::aboutToReload, r, [r] { r->ConfirmaEditor(); });
    // A click on a column title asks to sort by that column's field.
    connect(r->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, r, modelo](int s) { DBGridPlTitleButtonClick(r, modelo->CampoDeColumna(s)); });
    // The N a new row takes: that of the row the user is on.
    connect(modelo, &plat::TableModel::currentRowChanged, this, [this, modelo](int) {
      plat::Cursor* t = modelo->cursor();
      if (t == tablaActual_ && t->isOpen() && !t->isEmpty() &&
          t->state() == plat::CursorState::Browse)
        DataMod->SiguienteN = t->field("N").asInt();
    });
    // A new row from the grid is appended with N one past the count: seven rows give N 8.
    connect(r, &RejillaDatos::FilaNueva, this, [this, modelo] {
      plat::Cursor* t = modelo->cursor();
      if (t != tablaActual_ || !t->isOpen()) return;
      DataMod->SiguienteN = t->recordCount() + 1;
      t->append();
    });
  }
  connect(MInsertar, &QAction::triggered, this, &TMarcoPlanti::MInsertarClick);
  connect(MSuprimirLinea, &QAction::triggered, this, &TMarcoPlanti::MSuprimirLineaClick);

  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addWidget(PageControl1, 1);

  // Salir closes through done, which stores pending edits first.
  connect(BSalir, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCrearPlantilla, &QPushButton::clicked, this, &TMarcoPlanti::BCrearPlantillaClick);
  connect(BColorAsig, &QPushButton::clicked, this, &TMarcoPlanti::BColorAsigClick);
  connect(cbPlantillas, &QComboBox::currentTextChanged, this, &TMarcoPlanti::cbPlantillasChange);
  // Index 0 is the names tab, any other the levels tab; the titles are redeclared on every change
  // of tab.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    TraducirTitulos();
    if (i == 0)
      TabNomAsgEnter();
    else
      TabCursosEnter();
  });
  // The sample follows the subject names: a move to another row, and the colours of the
  // row as they are set (a new row's defaults, the colour dialog).
  escuchaNomAsg_ = dm.TablaNomAsgPl.subscribe([this](plat::Cursor& t, const plat::CursorEvent& e) {
    if (e.kind == plat::CursorEventKind::FieldChanged && e.field != t.fieldIndex("COLORFONDO") &&
        e.field != t.fieldIndex("COLORFUENT") && e.field != t.fieldIndex("ESTILOFOND"))
      return;
    PintaMuestra();
  });
  // textEdited comes only from the user's typing, so NivCurCambiado's setText on these edits
  // writes nothing back to the table.
  connect(EditNivel, &QLineEdit::textEdited, this,
          [this](const QString& t) { EscribeNivCur("NIVEL", t); });
  connect(EditCurso, &QLineEdit::textEdited, this,
          [this](const QString& t) { EscribeNivCur("CURSO", t); });
  // The navigator's insert and delete act on the levels table directly; delete needs a row.
  connect(wwDBNavigator1, &NavegadorDatos::Insertar, this, [] {
    plat::Cursor& t = DataMod->TablaNivCurPl;
    if (t.isOpen()) t.append();
  });
  connect(wwDBNavigator1, &NavegadorDatos::Borrar, this, [] {
    plat::Cursor& t = DataMod->TablaNivCurPl;
    if (t.isOpen() && !t.isEmpty()) t.deleteRecord();
  });
  // Entering the subjects of a level stores the level being typed.
  DBGridAsigCurPl->installEventFilter(this);
  // The filter handles Ctrl+Delete in both grids, and the font and focus events of the
  // level-subjects grid.
  DBGridNomAsgPl->installEventFilter(this);
  // Field changes are skipped, so typing a level does not refilter on each key; a move, insert or
  // post refreshes the edits and the filter.
  escuchaNivCur_ = dm.TablaNivCurPl.subscribe([this](plat::Cursor&, const plat::CursorEvent& e) {
    if (e.kind != plat::CursorEventKind::FieldChanged) NivCurCambiado();
  });

  // Opening: the listed templates, the one last chosen (or the first), its tables.
  PideNombre = [this] {
    return plat::PideTexto(this, plat::toQString(Texto("SNombre", "Nombre")), QString(), nullptr,
                           static_cast<int>(sizeof NombrePlantilla) - 1);
  };
  lista_ = AseguraPlantillas();
  // Raised while the list is filled so cbPlantillasChange does not open each name as it is added.
  cambiando_ = true;
  for (const std::string& n : lista_) cbPlantillas->addItem(plat::toQString(n));
  const std::string inicial = PlantillaInicial(lista_, NombrePlantilla);
  PonNombrePlantilla(cbPlantillas, inicial);
  cambiando_ = false;
  // With no templates nothing is opened; a template that fails to open is reported and abierta_
  // keeps its previous value.
  if (!lista_.empty()) {
    if (auto st = AbrePlantilla(inicial); !st)
      AvisaPlantillaRechazada(inicial, st);
    else
      abierta_ = inicial;
  }
  RecargaModelos();

  // FormCreate
  PageControl1->setCurrentIndex(0);
  // Showing the first tab takes the texts of the language file.
  TraducirTitulos();
  AjustaAnchos();
  TabNomAsgEnter();
  // A grid shows its columns whole at first: the design's places of the splitters, or
  // more where the columns need more in the grid's font, the window as wide as that needs.
  const int anchoNombres = std::max(450, AnchoRejilla(DBGridNomAsgPl));
  const int anchoCursos = std::max(540, AnchoRejilla(DBGridAsigCurPl));
  // A stored splitter place under 200 counts as unset, so the computed width is used instead.
  SplitNomAsgPl->setSizes(
      {PosicionSplitNomAsgPl < 200 ? anchoNombres : PosicionSplitNomAsgPl, 200});
  SplitCursosPl->setSizes({PosicionSplitCursosPl < 200 ? anchoCursos : PosicionSplitCursosPl, 100});
  resize(std::max({width(), anchoNombres + 200 + 60, anchoCursos + 100 + 60}), height());
  NivCurCambiado();
}

// The splitter places are saved only when positive, so a collapsed or never-laid-out pane keeps
// the previous value.
TMarcoPlanti::~TMarcoPlanti() {
  // FormDestroy
  if (SplitNomAsgPl->sizes().value(0) > 0) PosicionSplitNomAsgPl = SplitNomAsgPl->sizes().value(0);
  if (SplitCursosPl->sizes().value(0) > 0) PosicionSplitCursosPl = SplitCursosPl->sizes().value(0);
  if (!DataMod) return;
  // The subscriptions capture this window and go before the template is closed, so closing the
  // tables calls no handler of it.
  DataMod->TablaNivCurPl.unsubscribe(escuchaNivCur_);
  DataMod->TablaNomAsgPl.unsubscribe(escuchaNomAsg_);
  CierraPlantilla();
  DataMod->TablaNomAsgPl.declareFields(Originales().nomAsgPl);
  DataMod->TablaAsigCurPl.declareFields(Originales().asigCurPl);
  DataMod->TablaNomAsgPlList.declareFields(Originales().nomAsgPlList);
  // While a data window exists, the data handlers stay linked for it.
  if (!MarcoDatos) DesenlazaManejadoresDatos(*DataMod);
}

void TMarcoPlanti::AjustaAnchos() {
  DBGridNomAsgPl->AjustaAnchos();
  DBGridAsigCurPl->AjustaAnchos();
  AnchoNombreBuscado();
}

// Adds the visible columns' widths to the row-number header (at least "999" plus 8 pixels), both
// frames and one scroll bar.
int TMarcoPlanti::AnchoRejilla(RejillaDatos* rejilla) {
  QHeaderView* h = rejilla->horizontalHeader();
  // The row numbers to come as wide as three digits.
  const QHeaderView* filas = rejilla->verticalHeader();
  const int numeros = std::max(filas->sizeHint().width(),
                               filas->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 8);
  int ancho = numeros + 2 * rejilla->frameWidth() +
              rejilla->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rejilla);
  for (int c = 0; c < h->count(); ++c)
    if (!h->isSectionHidden(c)) ancho += h->sectionSize(c);
  return ancho;
}

// With a zero 7 pixels wide the name column gets 36 × 7 = 252 pixels, or its title's width if
// wider, plus 12.
void TMarcoPlanti::AnchoNombreBuscado() {
  // The looked-up name is no field of the table: its width is given here.
  const int nombre = modeloAsigCur_->columnCount() - 1;
  const QFontMetrics letra(DBGridAsigCurPl->font());
  const QFontMetrics titulo(DBGridAsigCurPl->horizontalHeader()->font());
  const QString texto = modeloAsigCur_->headerData(nombre, Qt::Horizontal).toString();
  DBGridAsigCurPl->horizontalHeader()->resizeSection(
      nombre,
      std::max(36 * letra.horizontalAdvance(QLatin1Char('0')), titulo.horizontalAdvance(texto)) +
          12);
}

void TMarcoPlanti::RecargaModelos() {
  modeloNomAsg_->reload();
  modeloAsigCur_->reload();
}

// On failure the combo box goes back to abierta_ with cambiando_ raised, so no new change is
// handled, and the models reload what is still open.
void TMarcoPlanti::ElegirPlantilla(const std::string& nombre) {
  // A template that does not open says why; the one open before stays on show.
  if (auto st = CambiaPlantilla(nombre, abierta_); !st) {
    AvisaPlantillaRechazada(nombre, st);
    cambiando_ = true;
    PonNombrePlantilla(cbPlantillas, abierta_);
    cambiando_ = false;
    RecargaModelos();
    NivCurCambiado();
    return;
  }
  abierta_ = nombre;
  // Remembered as the last chosen template, cut to the buffer's size.
  std::snprintf(NombrePlantilla, sizeof NombrePlantilla, "%s", nombre.c_str());
  // Cleared so NivCurCambiado applies the filter of the new template even when the level key is
  // the same.
  nivCurFiltrado_.clear();
  RecargaModelos();
  // When the first tab already shows, currentChanged does not fire, so its entry is run here.
  if (PageControl1->currentIndex() != 0)
    PageControl1->setCurrentIndex(0);
  else
    TabNomAsgEnter();
  NivCurCambiado();
}

// Only an exact, case-sensitive match with a listed name opens a template.
void TMarcoPlanti::cbPlantillasChange(const QString& texto) {
  if (cambiando_) return;
  // A name being typed counts once it is a listed template.
  const std::string nombre = plat::fromQString(texto);
  for (const std::string& n : lista_)
    if (n == nombre) return ElegirPlantilla(n);
}

void TMarcoPlanti::BCrearPlantillaClick() {
  const std::string nombre = plat::fromQString(PideNombre ? PideNombre() : QString());
  // An empty result returns silently; an invalid name or a failed creation gets one warning.
  switch (CreaPlantilla(nombre)) {
    case CreacionPlantilla::Vacia:
      return;
    case CreacionPlantilla::NombreNoValido:
    case CreacionPlantilla::Fallida:
      plat::showMessage(Texto("SPlantillaNoValida",
                              "No se puede crear una plantilla con ese nombre. El nombre "
                              "tiene como mucho 40 caracteres, sin \\ / : * ? \" < > |."),
                        TituloAtencion, plat::MsgIcon::Exclamation, plat::MsgButtons::Ok);
      return;
    case CreacionPlantilla::Creada:
      break;
  }
  // The folder found without regard to case gives the listed spelling.
  lista_ = ListaPlantillas();
  const std::string elegida = PlantillaInicial(lista_, nombre);
  cambiando_ = true;
  // The list is rebuilt with cambiando_ raised, and the new template is then opened once through
  // ElegirPlantilla.
  cbPlantillas->clear();
  for (const std::string& n : lista_) cbPlantillas->addItem(plat::toQString(n));
  cbPlantillas->setCurrentText(plat::toQString(elegida));
  cambiando_ = false;
  ElegirPlantilla(elegida);
}

// From here the menu, title clicks and new-row numbering act on the subject names.
void TMarcoPlanti::TabNomAsgEnter() {
  tablaActual_ = &DataMod->TablaNomAsgPl;
  RenumeraPlantilla(DataMod->TablaNomAsgPl);
  PintaMuestra();
}

// Pending edits of a name are stored and the second view refreshed, so the chooser and the
// looked-up names include names just typed.
void TMarcoPlanti::TabCursosEnter() {
  TDataMod& dm = *DataMod;
  VuelcaEdicion(dm.TablaNomAsgPl);
  RenumeraPlantilla(dm.TablaNomAsgPl);
  if (dm.TablaNomAsgPlList.isOpen()) dm.TablaNomAsgPlList.refresh();
  tablaActual_ = &dm.TablaAsigCurPl;
  nivCurFiltrado_.clear();
  NivCurCambiado();
}

// A level being inserted counts as present even when the table is empty; an edit with the focus is
// left alone, so the user's typing is never overwritten.
void TMarcoPlanti::NivCurCambiado() {
  TDataMod& dm = *DataMod;
  plat::Cursor& nc = dm.TablaNivCurPl;
  const bool hay = nc.isOpen() && (nc.state() == plat::CursorState::Insert || !nc.isEmpty());
  if (!EditNivel->hasFocus())
    EditNivel->setText(hay ? plat::toQString(nc.field("NIVEL").asString()) : QString());
  if (!EditCurso->hasFocus())
    EditCurso->setText(hay ? plat::toQString(nc.field("CURSO").asString()) : QString());
  if (!nc.isOpen() || !dm.TablaAsigCurPl.isOpen()) return;
  const std::string nivcur = hay ? nc.field("NIVCUR").asString() : std::string();
  // The filter and reload are skipped when the level key is unchanged and the table is already
  // filtered.
  if (nivcur == nivCurFiltrado_ && dm.TablaAsigCurPl.filtered()) return;
  nivCurFiltrado_ = nivcur;
  FiltraAsigCurPl(dm.TablaAsigCurPl, nivcur);
  modeloAsigCur_->reload();
}

// A browsed row is put into edit first; if edit refuses, nothing is written.
void TMarcoPlanti::EscribeNivCur(const char* campo, const QString& texto) {
  plat::Cursor& nc = DataMod->TablaNivCurPl;
  if (!nc.isOpen()) return;
  if (nc.state() == plat::CursorState::Browse && !nc.edit()) return;
  nc.field(campo).setString(plat::fromQString(texto));
}

// Only a refused value changes the count of rejections, which is how a failed store is detected.
void TMarcoPlanti::MInsertarClick() {
  plat::Cursor* t = tablaActual_;
  if (!t || !t->isOpen()) return;
  RejillaDatos* r = t == &DataMod->TablaNomAsgPl ? DBGridNomAsgPl : DBGridAsigCurPl;
  // What is being typed in the grid is stored first, in its own row; a refused value keeps
  // the user there.
  const int rechazados = ValoresRechazados();
  r->ConfirmaEditor();
  if (ValoresRechazados() != rechazados) return;
  // A level still being entered is stored before a subject row is added under it.
  if (tablaActual_ == &DataMod->TablaAsigCurPl) VuelcaEdicion(DataMod->TablaNivCurPl);
  // The new row takes the number of the row it goes before, that row and the ones after it
  // one higher: stored, it stays where the user is typing it.
  DataMod->SiguienteN = t->isEmpty()                              ? 1
                        : t->state() == plat::CursorState::Browse ? HuecoPlantilla(*t)
                                                                  : t->field("N").asInt();
  if (!t->insert()) return;
  // The new row's abbreviation is typed first, whatever column the user was in.
  auto* modelo = static_cast<ModeloRejilla*>(r->model());
  modelo->reload();
  // insertPosition gives the new row's place after the reload, so the cursor lands in its ABREV
  // cell.
  const QModelIndex celda = modelo->index(t->insertPosition(), modelo->ColumnaDeCampo("ABREV"));
  if (celda.isValid()) {
    r->setCurrentIndex(celda);
    r->scrollTo(celda);
  }
  r->setFocus();
}

// An empty table with no row being inserted has nothing to delete.
void TMarcoPlanti::MSuprimirLineaClick() {
  plat::Cursor* t = tablaActual_;
  if (!t || !t->isOpen() || (t->isEmpty() && t->state() != plat::CursorState::Insert)) return;
  t->deleteRecord();
}

// Clicks on the grid of the other tab are ignored, as is an empty order; a new order reloads both
// models, since both read CampoOrdenPl.
void TMarcoPlanti::DBGridPlTitleButtonClick(RejillaDatos* rejilla, const std::string& campo) {
  auto* modelo = static_cast<ModeloRejilla*>(rejilla->model());
  plat::Cursor* t = modelo->cursor();
  if (t != tablaActual_ || campo.empty()) return;
  const std::string componente(DataMod->NombreComponente(*t));
  const std::string orden = OrdenaPlantillaPorCampo(*t, componente, campo);
  if (orden.empty()) return;
  CampoOrdenPl = orden;
  modeloNomAsg_->reload();
  modeloAsigCur_->reload();
}

// The colours are read only while the names tab is current; otherwise the samples are merely
// repainted.
void TMarcoPlanti::PintaMuestra() {
  plat::Cursor& t = DataMod->TablaNomAsgPl;
  if (tablaActual_ == &t) {
    // An empty colour keeps the sample's previous one.
    const TColoresNomAsg c = LeeColoresNomAsg(t);
    if (c.hayFondo) {
      ShapeMuestra->Fondo = ShapeMuestraSolido->Fondo = static_cast<uint32_t>(c.fondo);
      ShapeMuestra->Estilo = c.estilo;
    }
    if (c.hayFuente)
      ShapeMuestra->Fuente = ShapeMuestraSolido->Fuente = static_cast<uint32_t>(c.fuente);
  }
  ShapeMuestra->update();
  ShapeMuestraSolido->update();
}

// An empty colour field leaves the dialog's own default; the fill style is always passed.
void TMarcoPlanti::BColorAsigClick() {
  plat::Cursor& t = DataMod->TablaNomAsgPl;
  if (tablaActual_ != &t || !t.isOpen() || t.isEmpty()) return;
  TFormColor color(this);
  if (Traducir) Traducir(&color);
  color.setWindowTitle(
      plat::toQString(Texto("SColorAsigHor", "Color de la asignatura en el horario")));
  if (!t.field("COLORFONDO").asString().empty()) color.ColorFondo = t.field("COLORFONDO").asInt();
  color.EstiloFondo = t.field("ESTILOFOND").asInt();
  if (!t.field("COLORFUENT").asString().empty()) color.ColorFuente = t.field("COLORFUENT").asInt();
  if (color.exec() != QDialog::Accepted) return;
  EscribeColoresNomAsg(t, color.ColorFondo, color.EstiloFondo, color.ColorFuente);
  PintaMuestra();
}

// Redeclares the titles in the current language and reloads so the grids show them.
void TMarcoPlanti::TraducirTitulos() {
  DeclaraCampos();
  tituloListaNomAsig_ = Texto("SListaNomAsig", "Lista de nombres de asignaturas");
  wwDBNavigator1->PonConfirmaBorrar(LeeTextosDialogos().BorrarRegistro);
  RecargaModelos();
}

// Returns false, with no question asked, when the grid is not the current tab's or has no row, and
// false again if the user answers no.
bool TMarcoPlanti::SuprimirConTecla(RejillaDatos* rejilla) {
  auto* modelo = static_cast<ModeloRejilla*>(rejilla->model());
  plat::Cursor* t = modelo->cursor();
  if (t != tablaActual_ || !t->isOpen() ||
      (t->isEmpty() && t->state() != plat::CursorState::Insert))
    return false;
  if (plat::showMessage(LeeTextosDialogos().BorrarRegistro, TituloAtencion, plat::MsgIcon::Question,
                        plat::MsgButtons::YesNo) != plat::MsgAnswer::Yes)
    return false;
  MSuprimirLineaClick();
  return true;
}

// The open cells are stored into their cursors before the cursors' edits are posted; the other
// order would lose the typed cell.
void TMarcoPlanti::done(int resultado) {
  // The tables close with the window and would drop a row still being entered (a level
  // typed into "Nivel:" and "Curso:", a cell still open).
  DBGridNomAsgPl->ConfirmaEditor();
  DBGridAsigCurPl->ConfirmaEditor();
  if (DataMod)
    for (plat::Cursor* t :
         {&DataMod->TablaNomAsgPl, &DataMod->TablaNivCurPl, &DataMod->TablaAsigCurPl})
      if (t->isOpen()) VuelcaEdicion(*t);
  QDialog::done(resultado);
}

bool TMarcoPlanti::eventFilter(QObject* objeto, QEvent* evento) {
  // Ctrl+Delete in a grid deletes its current row once the user confirms.
  if ((objeto == DBGridNomAsgPl || objeto == DBGridAsigCurPl) &&
      evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // The keypad flag is masked off, so Ctrl with either Delete key counts; the key is consumed
    // even when the user declines.
    if (tecla->key() == Qt::Key_Delete &&
        (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      SuprimirConTecla(static_cast<RejillaDatos*>(objeto));
      return true;
    }
  }
  // The grid sizes the columns of its fields anew for a new font; the name's with them.
  if (objeto == DBGridAsigCurPl && evento->type() == QEvent::FontChange) AnchoNombreBuscado();
  // Focus entering the subjects grid moves to an empty level or course edit while the levels tab
  // shows; with both filled, a level still being entered is stored and the filter refreshed.
  if (objeto == DBGridAsigCurPl && evento->type() == QEvent::FocusIn) {
    // A level is typed first; a new one is stored before its subjects are entered.
    if (EditNivel->text().isEmpty() && TabCursos->isVisible()) {
      EditNivel->setFocus();
    } else if (EditCurso->text().isEmpty() && TabCursos->isVisible()) {
      EditCurso->setFocus();
    } else if (DataMod->TablaNivCurPl.state() != plat::CursorState::Browse) {
      VuelcaEdicion(DataMod->TablaNivCurPl);
      NivCurCambiado();
    }
  }
  // Every event, consumed or not here, is passed on to the base class.
  return QDialog::eventFilter(objeto, evento);
}
