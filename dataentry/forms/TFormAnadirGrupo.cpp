/*
 * Builds a new group from a template's level/course and its subjects, and lists the groups already
 * made. A template and a level/course are chosen, and turn and group are typed; these make the
 * abbreviation, which has datos_ fill the optional subjects on the left and the group's subjects
 * (TablaAsigTemp) on the right. The arrow buttons move subjects between the two through datos_,
 * and "Crear grupo" writes the group and reopens TablaGrup2. Picking a listed group loads it back
 * into the edits. While the code itself sets a combo or edit, cambiando_ silences their change
 * handlers; recargandoGrupos_ and grupoMostrado_ keep a reload or a repeated pick of the list from
 * refilling the edits.
 */
#include "dataentry/forms/TFormAnadirGrupo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "dataentry/ListasDatos.h"
#include "dataentry/Plantillas.h"
#include "dataentry/TextosDialogos.h"
#include "dataentry/forms/EnlaceRejilla.h"
#include "dataentry/forms/ListaPlantillas.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "files/Config.h"
#include "files/Errores.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Text.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

namespace {

// Looks up clave through TextoMensaje, passing defecto along, into a stack buffer of TamBufMensaje
// bytes; the buffer lasts only for this call, so the result leaves as a std::string.
std::string Texto(const char* clave, const char* defecto) {
  char buf[TamBufMensaje];
  return TextoMensaje(clave, defecto, buf, sizeof buf);
}

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <class T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

// The text is an arrow glyph, and the property marks it as a caption that is not translated; a
// minimum width of 32 keeps the glyph readable.
QToolButton* Flecha(const char* texto, const char* nombre) {
  auto* b = Nombrado(new QToolButton, nombre);
  b->setText(QString::fromUtf8(texto));
  b->setMinimumWidth(32);
  b->setProperty("tavimeroSinTraducir", true);  // an arrow, not a word
  return b;
}

// The abbreviations of a model table in use, for the lookups of a new line.
template <class T>
QStringList Abreviaturas(const T* tabla, int32_t usados) {
  // Only the first usados entries are read, and those whose id is Ninguno are skipped; a null
  // tabla gives an empty list. The stable sort uses Spanish order, so entries that compare equal
  // keep their table order.
  std::vector<std::string> abrevs;
  for (int32_t i = 0; tabla && i < usados; ++i)
    if (tabla[i].id != Ninguno) abrevs.push_back(plat::fieldString(tabla[i].ABREV));
  std::stable_sort(abrevs.begin(), abrevs.end(), plat::lessSpanish1252);
  QStringList r;
  for (const std::string& a : abrevs) r << plat::toQString(a);
  return r;
}

}  // namespace

// The order matters. The widgets and tables come first, then the signals, and only then the
// template and the levels, so the handlers are wired before the first fill. TablaGrup2 is a
// separate cursor over grup.DBF on the same database.
TFormAnadirGrupo::TFormAnadirGrupo(QWidget* owner)
    : QDialog(owner), TablaGrup2(DataMod->Database, "grup.DBF", "N") {
  setObjectName(QStringLiteral("FormAnadirGrupo"));
  setProperty("contextoAyuda", 4003);
  setWindowTitle(
      QString::fromUtf8("A\xC3\xB1"
                        "adir grupo"));
  resize(755, 565);
  TDataMod& dm = *DataMod;

  cbPlantillas = Nombrado(new QComboBox, "cbPlantillas");
  cbPlantillas->setEditable(true);
  // The editable combo is as wide as NombrePlantilla's size less one character.
  plat::PonAncho(cbPlantillas, static_cast<int>(sizeof NombrePlantilla) - 1);
  wwDBLookupComboNivCur = Nombrado(new QComboBox, "wwDBLookupComboNivCur");
  wwDBLookupComboNivCur->setMinimumContentsLength(8);
  // Its list shows each level/course with its level and course; the combo holds NIVCUR.
  auto* niveles = new QStandardItemModel(0, 3, wwDBLookupComboNivCur);
  niveles->setHorizontalHeaderLabels({plat::toQString(Texto("SNivelCurso", "Nivel/Curso")),
                                      plat::toQString(Texto("SNivel", "Nivel")),
                                      plat::toQString(Texto("SCurso", "Curso"))});
  wwDBLookupComboNivCur->setModel(niveles);
  auto* listaNiveles = new QTableView;
  listaNiveles->setObjectName(QStringLiteral("ListaNivCur"));
  listaNiveles->verticalHeader()->hide();
  // Each title over the start of its column, as the values are: the last column's would
  // otherwise stand at the list's right edge, against what lies beside the list.
  listaNiveles->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  listaNiveles->horizontalHeader()->setStretchLastSection(true);
  listaNiveles->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row leaves the column titles as they are, as in every other grid.
  listaNiveles->horizontalHeader()->setHighlightSections(false);
  listaNiveles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listaNiveles->setWordWrap(false);
  plat::FilasDeUnaLinea(*listaNiveles);
  // A line round the open list: it would otherwise melt into the dialog under it.
  listaNiveles->setStyleSheet(
      QStringLiteral("QTableView#ListaNivCur { border: 1px solid palette(dark); }"));
  // The table view replaces the combo's default list, so that all three columns show when the
  // combo is open.
  wwDBLookupComboNivCur->setView(listaNiveles);
  lnivelcur = Nombrado(new QLabel(QStringLiteral("----")), "lnivelcur");
  // It shows the level chosen: no caption to translate.
  lnivelcur->setProperty("tavimeroSinTraducir", true);
  EdTurno = Nombrado(new QLineEdit, "EdTurno");
  EdGrupo = Nombrado(new QLineEdit, "EdGrupo");
  EdAbrev = Nombrado(new QLineEdit, "EdAbrev");
  for (QLineEdit* e : {EdTurno, EdGrupo, EdAbrev}) plat::GuardaCaracteres(e);
  // Each edit is as wide as its field in the work table grup.
  plat::PonAncho(EdTurno, AnchoCampoTrabajo("grup", "TURNO"));
  plat::PonAncho(EdGrupo, AnchoCampoTrabajo("grup", "GRUPO"));
  plat::PonAncho(EdAbrev, AnchoCampoTrabajo("grup", "ABREV"));
  auto* datos = new QGridLayout;
  // The label goes in column 0 and its widget in column 1. Setting the buddy ties the label to the
  // widget it names.
  auto etiqueta = [&](int fila, const char* nombre, const char* texto, QWidget* w) {
    auto* l = Nombrado(new QLabel(QString::fromUtf8(texto)), nombre);
    l->setBuddy(w);
    datos->addWidget(l, fila, 0);
    datos->addWidget(w, fila, 1);
  };
  etiqueta(0, "LPlantilla", "Plantilla actual:", cbPlantillas);
  etiqueta(1, "LNivCur", "Nivel/Curso:", wwDBLookupComboNivCur);
  datos->addWidget(lnivelcur, 1, 2);
  etiqueta(2, "LTurno", "Turno:", EdTurno);
  etiqueta(3, "LGrupo", "Grupo:", EdGrupo);
  etiqueta(4, "LAbrev", "Abreviatura:", EdAbrev);

  auto* instrucciones = Nombrado(
      new QLabel(QString::fromUtf8(
          "1-Seleccione plantilla y Nivel/Curso      2-Escriba turno(opcional) grupo y abrev. Se "
          "mostrar\xC3\xA1n las asig optativas a la izquierda y las comunes a la derecha. Ahora "
          "puede a\xC3\xB1"
          "adir las asig. optativas. 3-Pulse crear grupo")),
      "LInstrucciones");
  instrucciones->setWordWrap(true);
  BCrearGrupo = Nombrado(new QPushButton(QStringLiteral("3 - Crear grupo")), "BCrearGrupo");
  BSalir = Nombrado(new QPushButton(QStringLiteral("&Salir")), "BSalir");
  // Without this, Enter in an edit would press one of these buttons, since push buttons in a
  // QDialog are auto-default.
  BCrearGrupo->setAutoDefault(false);
  BSalir->setAutoDefault(false);
  auto* arribaDerecha = new QVBoxLayout;
  arribaDerecha->addWidget(instrucciones);
  auto* botones = new QHBoxLayout;
  botones->addWidget(BCrearGrupo);
  botones->addWidget(BSalir);
  botones->addStretch(1);
  arribaDerecha->addLayout(botones);
  auto* arriba = new QHBoxLayout;
  arriba->addLayout(datos);
  // The stretch of 1 lets the instructions take the spare width, while the data grid keeps its
  // natural size.
  arriba->addLayout(arribaDerecha, 1);

  // The optional subjects and the buttons that move them.
  SGOptativas = Nombrado(new QTableWidget(0, 2), "SGOptativas");
  SGOptativas->horizontalHeader()->hide();
  SGOptativas->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*SGOptativas);
  // Column 0 holds the abbreviation and column 1 the name, as LlenaOptativas fills them.
  SGOptativas->setColumnWidth(0, 40);
  SGOptativas->setColumnWidth(1, 180);
  SGOptativas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGOptativas->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row leaves the column titles as they are, as in every other grid.
  SGOptativas->horizontalHeader()->setHighlightSections(false);
  SGOptativas->setSelectionMode(QAbstractItemView::SingleSelection);
  SBDer = Flecha("\xE2\x96\xB6", "SBDer");
  SBDerTodo = Flecha("\xE2\x96\xB6\xE2\x96\xB6", "SBDerTodo");
  SBIzq = Flecha("\xE2\x97\x80", "SBIzq");
  SIzqTodo = Flecha("\xE2\x97\x80\xE2\x97\x80", "SIzqTodo");
  auto* flechas = new QVBoxLayout;
  flechas->addStretch(1);
  for (QToolButton* b : {SBDer, SBDerTodo, SBIzq, SIzqTodo}) flechas->addWidget(b);
  flechas->addStretch(1);

  // The group's list.
  declaradosLista_.clear();
  for (int i = 0; i < dm.TablaAsigTemp.declaredCount(); ++i)
    declaradosLista_.push_back(dm.TablaAsigTemp.declared(i));
  if (!dm.TablaAsigTemp.isOpen()) dm.TablaAsigTemp.open();
  // The list's model works straight on the shared TablaAsigTemp cursor, so datos_'s changes show
  // after each reload().
  modeloLista_ = new ModeloRejilla(&dm.TablaAsigTemp, false, this);
  DBGridAsigGrup = new RejillaDatos("DBGridAsigGrup");
  DBGridAsigGrup->setModel(modeloLista_);
  // Its columns are this window's design, not those of the data window's grid of the name.
  DBGridAsigGrup->setProperty("anchosDe", QStringLiteral("FormAnadirGrupo.DBGridAsigGrup"));
  // A new line picks its subject and teacher among the school's; '"' types a half.
  auto* delegado = new DelegadoDatos(
      [](const std::string& campo) {
        if (campo == "ASIG") return Abreviaturas(NomAsigs, NumNomAsigs);
        if (campo == "PROF") return Abreviaturas(Profesores, NumProfesores);
        return QStringList();
      },
      true, DBGridAsigGrup);
  // The teacher is chosen from the list every other teacher box shows (F4 opens it).
  delegado->PonListaFilas([](const std::string& campo) {
    // Only PROF gets the shared search list; every other field gets an empty ListaBusqueda.
    return campo == "PROF" ? ListaDeBusqueda(campo, ContextoNombres{}, nullptr) : ListaBusqueda();
  });
  DBGridAsigGrup->setItemDelegate(delegado);
  EnlazaRejilla(DBGridAsigGrup, modeloLista_);
  wwDBNavigator1 =
      new NavegadorDatos("wwDBNavigator1", &dm.TablaAsigTemp, NavegadorDatos::Edicion());

  // The groups made.
  TablaGrup2.declareFields({{"ABREV", "Abrev", false, 0},
                            {"TURNO", "T", false, 0},
                            {"NIVEL", "Nivel", false, 0},
                            {"CURSO", "Curso", false, 0},
                            {"GRUPO", "Grupo", false, 0}});
  // Before a group row is deleted, its abbreviation and its ID go to datos_ (-1 when ID is null).
  // The hook returns true every time.
  TablaGrup2.setBeforeDelete([this](plat::Cursor& t) {
    datos_.GrupoBorrado(t.field("ABREV").asString(),
                        t.field("ID").isNull() ? -1 : t.field("ID").asInt());
    return true;
  });
  TablaGrup2.open();
  modeloGrupos_ = new ModeloRejilla(&TablaGrup2, false, this);
  // The groups list is read-only: groups change only through "Crear grupo" and the navigator's
  // delete.
  modeloGrupos_->setReadOnly(true);
  wwDBGridGrupos = Nombrado(new QTableView, "wwDBGridGrupos");
  wwDBGridGrupos->setModel(modeloGrupos_);
  wwDBGridGrupos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  wwDBGridGrupos->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row leaves the column titles as they are, as in every other grid.
  wwDBGridGrupos->horizontalHeader()->setHighlightSections(false);
  wwDBGridGrupos->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*wwDBGridGrupos);
  EnlazaRejilla(wwDBGridGrupos, modeloGrupos_);
  wwDBNavigator2 = new NavegadorDatos("wwDBNavigator2", &TablaGrup2,
                                      {BotonNav::Primero, BotonNav::Anterior, BotonNav::Siguiente,
                                       BotonNav::Ultimo, BotonNav::Borrar});
  // A group goes with all its lines: both lists ask first, as every navigator does.
  const std::string borrar = LeeTextosDialogos().BorrarRegistro;
  wwDBNavigator1->PonConfirmaBorrar(borrar);
  wwDBNavigator2->PonConfirmaBorrar(borrar);

  // Stacks a title label, then the optional widget b (a navigator), then a. Only a takes the
  // stretch, so a grid fills the height below its navigator.
  auto columna = [](const char* nombre, const char* titulo, QWidget* a, QWidget* b) {
    auto* caja = new QVBoxLayout;
    caja->addWidget(Nombrado(new QLabel(QString::fromUtf8(titulo)), nombre));
    if (b) caja->addWidget(b);
    caja->addWidget(a, 1);
    return caja;
  };
  auto* abajo = new QHBoxLayout;
  // The three columns share the width in the ratio 3:4:4; the arrow column keeps its natural
  // width.
  abajo->addLayout(columna("LOptativas", "Optativas", SGOptativas, nullptr), 3);
  abajo->addLayout(flechas);
  abajo->addLayout(columna("LAsigGrupo", "Asignaturas del grupo", DBGridAsigGrup, wwDBNavigator1),
                   4);
  abajo->addLayout(columna("LGruposCreados", "Grupos creados", wwDBGridGrupos, wwDBNavigator2), 4);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addLayout(abajo, 1);

  connect(BSalir, &QPushButton::clicked, this, &QDialog::accept);
  connect(BCrearGrupo, &QPushButton::clicked, this, &TFormAnadirGrupo::BCrearGrupoClick);
  connect(SBDer, &QToolButton::clicked, this, &TFormAnadirGrupo::SBDerClick);
  connect(SBDerTodo, &QToolButton::clicked, this, &TFormAnadirGrupo::SBDerTodoClick);
  connect(SBIzq, &QToolButton::clicked, this, &TFormAnadirGrupo::SBIzqClick);
  connect(SIzqTodo, &QToolButton::clicked, this, &TFormAnadirGrupo::SIzqTodoClick);
  connect(cbPlantillas, &QComboBox::currentTextChanged, this,
          &TFormAnadirGrupo::cbPlantillasChange);
  // Each handler skips its work while cambiando_ is set. Turn and group both go to EdGrupoChange,
  // since both are part of the abbreviation.
  connect(wwDBLookupComboNivCur, &QComboBox::currentIndexChanged, this, [this] {
    if (!cambiando_) wwDBLookupComboNivCurChange();
  });
  connect(EdTurno, &QLineEdit::textChanged, this, [this] {
    if (!cambiando_) EdGrupoChange();
  });
  connect(EdGrupo, &QLineEdit::textChanged, this, [this] {
    if (!cambiando_) EdGrupoChange();
  });
  connect(EdAbrev, &QLineEdit::textChanged, this, [this] {
    if (!cambiando_) EdAbrevChange();
  });
  connect(wwDBNavigator1, &NavegadorDatos::Insertar, this, [] {
    plat::Cursor& t = DataMod->TablaAsigTemp;
    int n = 0;
    // A new line gets one more than the highest N over all records; for example, N values 1, 2 and
    // 5 give 6, and an empty table gives 1. N is set only when append succeeds.
    for (int p = 0; p < t.recordCount(); ++p) n = std::max(n, t.row(p).field("N").asInt());
    if (t.append()) t.field("N").setInt(n + 1);
  });
  connect(wwDBNavigator1, &NavegadorDatos::Borrar, this, [] {
    plat::Cursor& t = DataMod->TablaAsigTemp;
    // Nothing happens on an empty table, unless a new line is being inserted.
    if (!t.isEmpty() || t.state() == plat::CursorState::Insert) t.deleteRecord();
  });
  connect(wwDBNavigator2, &NavegadorDatos::Borrar, this, [this] {
    if (!TablaGrup2.isEmpty()) TablaGrup2.deleteRecord();
  });
  // The edits follow the list's current group however it moves (a click, the keys, the
  // navigator); a click on the group already shown shows it again once the edits changed.
  connect(modeloGrupos_, &plat::TableModel::currentRowChanged, this, [this](int fila) {
    // A negative row, a reload in progress, or the group already shown, all leave the edits as
    // they are. EdAbrevChange empties grupoMostrado_, so after the edits change, the same group
    // counts as new again.
    if (fila >= 0 && !recargandoGrupos_ && TablaGrup2.bookmark() != grupoMostrado_)
      wwDBGridGruposRowChanged();
  });
  connect(wwDBGridGrupos, &QTableView::clicked, this, [this] {
    if (TablaGrup2.bookmark() != grupoMostrado_) wwDBGridGruposRowChanged();
  });

  // Opening: the template last chosen in the templates window (or the first listed).
  lista_ = AseguraPlantillas();
  cambiando_ = true;
  for (const std::string& n : lista_) cbPlantillas->addItem(plat::toQString(n));
  const std::string inicial = PlantillaInicial(lista_, NombrePlantilla);
  PonNombrePlantilla(cbPlantillas, inicial);
  cambiando_ = false;
  if (!lista_.empty()) {
    // If the first template is rejected, the user is told and abierta_ keeps its earlier value.
    // With no templates listed, nothing is opened.
    if (auto st = AbrePlantilla(inicial); !st)
      AvisaPlantillaRechazada(inicial, st);
    else
      abierta_ = inicial;
  }
  LlenaNiveles();

  // FormCreate
  TraducirTitulos();
  // The lone placeholder group of a new school goes, through the group table's rule.
  plat::Cursor& grup = dm.TablaGrup;
  // The test counts the whole table, not just the filtered rows. The filter is turned off so
  // first() reaches the one record, and it is put back after. The record goes only when its ABREV
  // is "10"; TablaGrup2 is then refreshed so its list drops it too.
  if (grup.isOpen() && grup.tableRecordCount() == 1) {
    const bool filtrada = grup.filtered();
    grup.setFiltered(false);
    grup.first();
    if (grup.field("ABREV").asString() == "10") grup.deleteRecord();
    grup.setFiltered(filtrada);
    TablaGrup2.refresh();
  }
  // LlenaNiveles has already shown the first level's subjects through its change handler. The grid
  // opens on the lists as VaciarListas leaves them.
  datos_.VaciarListas();
  LlenaOptativas();
  modeloLista_->reload();
  DBGridAsigGrup->AjustaAnchos();
  // The group's subjects show their columns whole: the dialog grows as they need.
  int ancho =
      DBGridAsigGrup->verticalHeader()->sizeHint().width() + 2 * DBGridAsigGrup->frameWidth() +
      DBGridAsigGrup->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGridAsigGrup);
  for (int c = 0; c < modeloLista_->columnCount(); ++c)
    if (!DBGridAsigGrup->isColumnHidden(c))
      ancho += DBGridAsigGrup->horizontalHeader()->sectionSize(c);
  DBGridAsigGrup->setMinimumWidth(ancho);
  // The optional subjects keep their two columns in sight beside it.
  SGOptativas->setMinimumWidth(
      SGOptativas->columnWidth(0) + SGOptativas->columnWidth(1) + 2 * SGOptativas->frameWidth() +
      SGOptativas->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SGOptativas));
  // The dialog never shrinks here; it only grows to the layout's minimum plus 120 pixels.
  resize(std::max(width(), minimumSizeHint().width() + 120), height());
  // Stops currentRowChanged from loading the first group into the edits while the groups are
  // loaded.
  recargandoGrupos_ = true;
  modeloGrupos_->reload();
  recargandoGrupos_ = false;
}

TFormAnadirGrupo::~TFormAnadirGrupo() {
  TablaGrup2.close();
  // Without DataMod, the shared table and the template are left as they are.
  if (!DataMod) return;
  DataMod->TablaAsigTemp.declareFields(declaradosLista_);
  CierraPlantilla();
}

std::string TFormAnadirGrupo::NivCurElegido() const {
  // The combo's text is the NIVCUR column of the chosen row.
  return plat::fromQString(wwDBLookupComboNivCur->currentText());
}

std::string TFormAnadirGrupo::NivelElegido(const char* campo) const {
  plat::Cursor& nc = DataMod->TablaNivCurPl;
  // Reads the current record of TablaNivCurPl, which the locate calls in the level handlers
  // position. The result is empty when the table is closed or empty, or when no level is chosen.
  if (!nc.isOpen() || nc.isEmpty() || NivCurElegido().empty()) return {};
  return nc.field(campo).asString();
}

void TFormAnadirGrupo::LlenaNiveles() {
  // Clearing and filling would each fire currentIndexChanged, so cambiando_ silences them.
  cambiando_ = true;
  wwDBLookupComboNivCur->clear();
  plat::Cursor& nc = DataMod->TablaNivCurPl;
  auto* niveles = static_cast<QStandardItemModel*>(wwDBLookupComboNivCur->model());
  if (nc.isOpen())
    for (int p = 0; p < nc.recordCount(); ++p) {
      const plat::RecordView v = nc.row(p);
      QList<QStandardItem*> fila;
      for (const char* campo : {"NIVCUR", "NIVEL", "CURSO"})
        fila << new QStandardItem(plat::toQString(v.field(campo).asString()));
      niveles->appendRow(fila);
    }
  AjustaListaNiveles();
  cambiando_ = false;
  // After the fill the index may already be 0, in which case setCurrentIndex emits nothing; the
  // handler is therefore called directly. With no levels, the label goes back to "----".
  if (wwDBLookupComboNivCur->count() > 0) {
    wwDBLookupComboNivCur->setCurrentIndex(0);
    wwDBLookupComboNivCurChange();
  } else {
    lnivelcur->setText(QStringLiteral("----"));
  }
}

void TFormAnadirGrupo::AjustaListaNiveles() {
  // The list as wide as its three columns, wider than the combo that opens it.
  auto* lista = static_cast<QTableView*>(wwDBLookupComboNivCur->view());
  lista->resizeColumnsToContents();
  int ancho = 2 * lista->frameWidth() +
              lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
  // Each column gets 4 pixels on top of its size after resizeColumnsToContents. The frame and the
  // scrollbar are added once.
  for (int c = 0; c < 3; ++c) ancho += lista->horizontalHeader()->sectionSize(c) + 4;
  lista->setMinimumWidth(ancho);
  // The frame that holds the list while it is open takes the list's width.
  if (QWidget* marco = lista->parentWidget()) marco->setMinimumWidth(ancho + 2);
}

void TFormAnadirGrupo::cbPlantillasChange(const QString& texto) {
  if (cambiando_) return;
  const std::string nombre = plat::fromQString(texto);
  bool listada = false;
  // A name that is not in lista_ is ignored, such as a partial name typed into the editable combo.
  for (const std::string& n : lista_) listada = listada || n == nombre;
  if (!listada) return;
  // A template that does not open says why; the one open before stays on show.
  if (auto st = CambiaPlantilla(nombre, abierta_); !st) {
    AvisaPlantillaRechazada(nombre, st);
    // The name of the template still open is put back with cambiando_ set, so this handler does
    // not run again for it.
    cambiando_ = true;
    PonNombrePlantilla(cbPlantillas, abierta_);
    cambiando_ = false;
    LlenaNiveles();
    return;
  }
  abierta_ = nombre;
  LlenaNiveles();
}

void TFormAnadirGrupo::wwDBLookupComboNivCurChange() {
  plat::Cursor& nc = DataMod->TablaNivCurPl;
  const std::string nivcur = NivCurElegido();
  // Positions TablaNivCurPl on the chosen NIVCUR, so that NivelElegido reads its NIVEL and CURSO.
  if (nc.isOpen() && !nivcur.empty()) nc.locate({{"NIVCUR", plat::Value(nivcur)}});
  lnivelcur->setText(plat::toQString(NivelElegido("NIVEL") + " " + NivelElegido("CURSO")));
  EdGrupoChange();
}

void TFormAnadirGrupo::EdGrupoChange() {
  // AbreviaturaGrupo joins turn, level, course and group. A new value reaches EdAbrevChange
  // through textChanged. An equal value fires no signal, so EdAbrevChange is called directly.
  const QString abrev =
      plat::toQString(AbreviaturaGrupo(plat::fromQString(EdTurno->text()), NivelElegido("NIVEL"),
                                       NivelElegido("CURSO"), plat::fromQString(EdGrupo->text())));
  if (EdAbrev->text() != abrev)
    EdAbrev->setText(abrev);  // its own change handler refills the lists
  else
    EdAbrevChange();
}

void TFormAnadirGrupo::EdAbrevChange() {
  // Emptying the bookmark lets a click on the list load its current group again, now that the
  // edits no longer show it.
  grupoMostrado_ = plat::Bookmark();
  AbrevGrupo = plat::fromQString(EdAbrev->text());
  NivCurGrupo = NivCurElegido();
  MostrarAsignaturas();
}

void TFormAnadirGrupo::MostrarAsignaturas() {
  // datos_ fills the optional subjects and TablaAsigTemp for this abbreviation and NIVCUR. The two
  // views then show the result, and the list starts on its first line.
  datos_.MostrarAsignaturas(AbrevGrupo, NivCurGrupo);
  LlenaOptativas();
  modeloLista_->reload();
  DataMod->TablaAsigTemp.first();
}

void TFormAnadirGrupo::LlenaOptativas() {
  const auto& o = datos_.Optativas();
  // Rows are resized to the current count and every cell is replaced. The first row is selected
  // whenever there is one.
  SGOptativas->setRowCount(static_cast<int>(o.size()));
  for (int i = 0; i < static_cast<int>(o.size()); ++i) {
    SGOptativas->setItem(
        i, 0, new QTableWidgetItem(plat::toQString(o[static_cast<std::size_t>(i)].abrev)));
    SGOptativas->setItem(
        i, 1, new QTableWidgetItem(plat::toQString(o[static_cast<std::size_t>(i)].nombre)));
  }
  if (!o.empty()) SGOptativas->setCurrentCell(0, 0);
}

void TFormAnadirGrupo::SBDerClick() {
  const int fila = SGOptativas->currentRow();
  // Nothing happens without a selected row, or when PasaAGrupo returns false.
  if (fila < 0 || !datos_.PasaAGrupo(static_cast<std::size_t>(fila), NivCurElegido())) return;
  LlenaOptativas();
  // The selection keeps its row, or moves to the new last row. For example, with rows 0 to 2,
  // moving row 2 leaves two rows and selects min(2, 1) = 1.
  SGOptativas->setCurrentCell(std::min(fila, SGOptativas->rowCount() - 1), 0);
  modeloLista_->reload();
}

void TFormAnadirGrupo::SBDerTodoClick() {
  datos_.PasaTodasAGrupo(NivCurElegido());
  LlenaOptativas();
  modeloLista_->reload();
}

void TFormAnadirGrupo::SBIzqClick() {
  // VuelcaEdicion runs on TablaAsigTemp before datos_ reads the current line.
  VuelcaEdicion(DataMod->TablaAsigTemp);
  if (!datos_.DevuelveActual()) return;
  LlenaOptativas();
  modeloLista_->reload();
}

void TFormAnadirGrupo::SIzqTodoClick() {
  VuelcaEdicion(DataMod->TablaAsigTemp);
  datos_.DevuelveTodas();
  LlenaOptativas();
  modeloLista_->reload();
}

// The group is made from the edits and from the level's NIVEL and CURSO. Controls on TablaGrup are
// off during CrearGrupo and on again after it.
void TFormAnadirGrupo::BCrearGrupoClick() {
  VuelcaEdicion(DataMod->TablaAsigTemp);
  DatosGrupoNuevo g;
  g.abrev = plat::fromQString(EdAbrev->text());
  g.turno = plat::fromQString(EdTurno->text());
  g.nivel = NivelElegido("NIVEL");
  g.curso = NivelElegido("CURSO");
  g.grupo = plat::fromQString(EdGrupo->text());
  DataMod->TablaGrup.disableControls();
  datos_.CrearGrupo(g);
  DataMod->TablaGrup.enableControls();
  // Closing and reopening TablaGrup2 reads the rows CrearGrupo wrote. recargandoGrupos_ keeps the
  // reload from loading another group into the edits.
  recargandoGrupos_ = true;
  TablaGrup2.close();
  TablaGrup2.open();
  // The list stands on the group the edits show.
  if (TablaGrup2.locate({{"ABREV", plat::Value(g.abrev.substr(0, 4))}}))
    grupoMostrado_ = TablaGrup2.bookmark();
  modeloGrupos_->reload();
  recargandoGrupos_ = false;
}

// Nothing happens when the groups table is closed or empty.
void TFormAnadirGrupo::wwDBGridGruposRowChanged() {
  if (!TablaGrup2.isOpen() || TablaGrup2.isEmpty()) return;
  const std::string nivel = TablaGrup2.field("NIVEL").asString();
  const std::string curso = TablaGrup2.field("CURSO").asString();
  // The group's own level/course when the template has it.
  cambiando_ = true;
  // The level/course is looked up as NIVEL followed by CURSO. If it is not in the template, the
  // combo and its label keep their values.
  const int i = wwDBLookupComboNivCur->findText(plat::toQString(nivel + curso));
  if (i >= 0) wwDBLookupComboNivCur->setCurrentIndex(i);
  EdTurno->setText(plat::toQString(TablaGrup2.field("TURNO").asString()));
  EdGrupo->setText(plat::toQString(TablaGrup2.field("GRUPO").asString()));
  EdAbrev->setText(plat::toQString(TablaGrup2.field("ABREV").asString()));
  cambiando_ = false;
  if (i >= 0) {
    DataMod->TablaNivCurPl.locate({{"NIVCUR", plat::Value(nivel + curso)}});
    lnivelcur->setText(plat::toQString(nivel + " " + curso));
  }
  // The edits have no handler run while cambiando_ is set, so the group's values are copied here
  // before the subjects are shown.
  AbrevGrupo = plat::fromQString(EdAbrev->text());
  NivCurGrupo = nivel + curso;
  MostrarAsignaturas();
  // Set last, so that a later pick of this same row does not load it again.
  grupoMostrado_ = TablaGrup2.bookmark();
}

void TFormAnadirGrupo::TraducirTitulos() {
  plat::Cursor& t = DataMod->TablaAsigTemp;
  // The titles are set on a copy, which leaves declaradosLista_ as found for the destructor.
  // Fields other than these four keep their titles.
  std::vector<plat::DeclaredField> campos = declaradosLista_;
  for (plat::DeclaredField& c : campos) {
    if (c.name == "ASIG") c.title = Texto("SAsig", "Asig.");
    if (c.name == "PROF") c.title = Texto("SProf", "Prof.");
    if (c.name == "NHORAS") c.title = Texto("SNHor", "N\xBA~Hor");
    if (c.name == "SESI") c.title = Texto("SSesiones", "Sesiones");
  }
  t.declareFields(campos);
  // Replaces the titles declared in the constructor; the turn column stays "T".
  TablaGrup2.declareFields({{"ABREV", Texto("SAbrev", "Abrev"), false, 0},
                            {"TURNO", "T", false, 0},
                            {"NIVEL", Texto("SNivel", "Nivel"), false, 0},
                            {"CURSO", Texto("SCurso", "Curso"), false, 0},
                            {"GRUPO", Texto("SGrupo", "Grupo"), false, 0}});
}
