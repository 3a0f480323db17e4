/*
 * Edits the words the program prints: the four titles (timetable, teacher, group, room), the seven
 * day names and the table of hours (number, text, start, length). The constructor builds the
 * grids, and FormCreate fills them from the messages and the global tables, keeping a copy of
 * NombresDias and TablaHoras as they were. Each grid edit goes through DiaCambiado or HoraCambiada
 * straight into those globals, and a start hour is checked, and later hours moved, by HoraEnOrden.
 * reject puts the copy back; BOKClick stores the four words and writes them and the day names
 * under "Otros". rellenando_ is shared by all of them: while it is set, grid changes made by the
 * code itself are not stored.
 */
#include "shell/forms/TFormCambioIdioma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "files/Config.h"
#include "files/Errores.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"
#include "platform/qt/AltoFilas.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VueltaAlRechazo.h"
#include "shell/forms/Traduce.h"

namespace {

// The most characters in each title and each day name: the editors stop typing there and PonCampo
// and BOKClick cut to it.
constexpr int kMaxPalabra = 20;
// Paired by index with kDiasDefecto: the message key and its fallback text for each day, Monday
// first, and row d of the days grid is day d.
const char* const kClavesDias[7] = {"SLunes",   "SMartes", "SMiercoles", "SJueves",
                                    "SViernes", "SSabado", "SDomingo"};
const char* const kDiasDefecto[7] = {"Lunes",   "Martes", "Miercoles", "Jueves",
                                     "Viernes", "Sabado", "Domingo"};

// The editor of a cell takes at most the column's width of text.
class DelegadoLongitud : public QStyledItemDelegate {
 public:
  // ancho gives a column's limit: a constant for the days grid, AnchoColumnaHoras for the hours
  // grid.
  DelegadoLongitud(std::function<int(int)> ancho, QObject* padre)
      : QStyledItemDelegate(padre), ancho_(std::move(ancho)) {}
  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                        const QModelIndex& indice) const override {
    QWidget* w = QStyledItemDelegate::createEditor(padre, opcion, indice);
    plat::GuardaCaracteres(w);
    // Only a line editor takes the limit; any other editor is returned as created.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(ancho_(indice.column()));
    return w;
  }

 private:
  std::function<int(int)> ancho_;
};

// N is deduced, so the whole fixed array is read through fieldView.
template <std::size_t N>
QString Campo(const char (&campo)[N]) {
  return plat::toQString(plat::fieldView(campo));
}

template <std::size_t N>
void PonCampo(char (&campo)[N], const QString& texto, int maximo) {
  // The text is cut to maximo characters before it is stored: 25 typed characters with maximo 20
  // keep the first 20.
  plat::setField(campo, plat::fromQString(texto.left(maximo)));
}

// The minutes of a start "hh:mm" from midnight; -1 for an empty start.
int Minutos(const QString& inicio) {
  const int dos = inicio.indexOf(QLatin1Char(':'));
  if (inicio.isEmpty() || dos < 0) return -1;
  // Each side is read with toInt, so "8:30" gives 8*60+30 = 510, and a part that is not a number
  // counts as 0.
  return inicio.left(dos).toInt() * 60 + inicio.mid(dos + 1).toInt();
}

QString TextoMinutos(int minutos) {
  // Two digits each side: 510 gives "08:30", 65 gives "01:05".
  return QStringLiteral("%1:%2")
      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
      .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Widens each column to its title and its widest text; the grid's width for them all.
int AnchoColumnas(QTableWidget* t) {
  // The total starts with the frame on both sides and a vertical scroll bar, so that a grid this
  // wide shows every column without scrolling sideways.
  int total = 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width();
  const QFontMetrics fm = t->fontMetrics();
  for (int c = 0; c < t->columnCount(); ++c) {
    int ancho = std::max(t->columnWidth(c), t->horizontalHeader()->sectionSizeHint(c));
    for (int f = 0; f < t->rowCount(); ++f)
      if (const QTableWidgetItem* i = t->item(f, c))
        ancho = std::max(ancho, fm.horizontalAdvance(i->text()) + 2 * fm.averageCharWidth());
    t->setColumnWidth(c, ancho);
    total += ancho;
  }
  return total;
}

}  // namespace

// The characters each column of the hours grid holds: number 3, text 15, start 5 ("hh:mm"), length
// 3 (up to 999 minutes). The same limits bound what HoraCambiada stores.
int TFormCambioIdioma::AnchoColumnaHoras(int columna) {
  switch (columna) {
    case 0:
      return 3;
    case 1:
      return 15;
    case 2:
      return 5;
    case 3:
      return 3;
    default:
      return 0;
  }
}

TFormCambioIdioma::TFormCambioIdioma(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormCambioIdioma"));
  setWindowTitle(QStringLiteral("Cambio de idioma"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto etiqueta = [this](const char* nombre, const char* texto) {
    auto* l = new QLabel(plat::toQString(texto), this);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  auto edicion = [this](const char* nombre) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(kMaxPalabra);
    plat::GuardaCaracteres(e);
    e->setProperty("tavimeroSinTraducir", true);
    return e;
  };
  auto* caja = new QVBoxLayout(this);
  auto* palabras = new QGridLayout;
  LHorario = etiqueta("LHorario", "Horario:");
  LProfesor = etiqueta("LProfesor", "Profesor:");
  LGrupo = etiqueta("LGrupo", "Grupo:");
  LAula = etiqueta("LAula", "Aula:");
  EdHorario = edicion("EdHorario");
  EdProf = edicion("EdProf");
  EdGrup = edicion("EdGrup");
  EdAula = edicion("EdAula");
  palabras->addWidget(LHorario, 0, 0);
  palabras->addWidget(EdHorario, 0, 1);
  palabras->addWidget(LProfesor, 0, 2);
  palabras->addWidget(EdProf, 0, 3);
  palabras->addWidget(LGrupo, 1, 0);
  palabras->addWidget(EdGrup, 1, 1);
  palabras->addWidget(LAula, 1, 2);
  palabras->addWidget(EdAula, 1, 3);
  caja->addLayout(palabras);

  auto* tablas = new QHBoxLayout;
  auto* dias = new QVBoxLayout;
  LDIAS = etiqueta("LDIAS", "DIAS");
  OvcTableDias = new QTableWidget(7, 2, this);
  OvcTableDias->setObjectName(QStringLiteral("OvcTableDias"));
  OvcTableDias->setHorizontalHeaderLabels({plat::toQString("N\xBA"), QStringLiteral("Texto")});
  OvcTableDias->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*OvcTableDias);
  OvcTableDias->setColumnWidth(0, 30);
  OvcTableDias->setColumnWidth(1, 140);
  OvcTableDias->setFixedWidth(190);
  OvcTableDias->setItemDelegate(
      new DelegadoLongitud([](int) { return kMaxPalabra; }, OvcTableDias));
  dias->addWidget(LDIAS);
  dias->addWidget(OvcTableDias);
  tablas->addLayout(dias);

  auto* horas = new QVBoxLayout;
  auto* titulos = new QHBoxLayout;
  LHORAS = etiqueta("LHORAS", "HORAS");
  LTexto = etiqueta("LTexto", "Texto");
  Linicio = etiqueta("Linicio", "Inicio");
  LDuracion = etiqueta("LDuracion", "Duraci\xF3n");
  for (QLabel* l : {LHORAS, LTexto, Linicio, LDuracion}) titulos->addWidget(l);
  // The rows alternate whole and half hours: FormCreate hides the odd rows when half hours are not
  // in use.
  OvcTableHoras = new QTableWidget(NumFilasHora, 4, this);
  OvcTableHoras->setObjectName(QStringLiteral("OvcTableHoras"));
  OvcTableHoras->setHorizontalHeaderLabels({plat::toQString("N\xBA"), QStringLiteral("Texto"),
                                            QStringLiteral("Hora (hh:mm)"),
                                            plat::toQString("Duraci\xF3n (mmm)")});
  OvcTableHoras->verticalHeader()->hide();
  plat::FilasDeUnaLinea(*OvcTableHoras);
  OvcTableHoras->setColumnWidth(0, 40);
  OvcTableHoras->setColumnWidth(1, 130);
  OvcTableHoras->setColumnWidth(2, 90);
  OvcTableHoras->setColumnWidth(3, 100);
  OvcTableHoras->setItemDelegate(
      new DelegadoLongitud([](int c) { return AnchoColumnaHoras(c); }, OvcTableHoras));
  horas->addLayout(titulos);
  horas->addWidget(OvcTableHoras);
  tablas->addLayout(horas, 1);
  caja->addLayout(tablas, 1);

  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  auto* fila = new QHBoxLayout;
  fila->addStretch();
  fila->addWidget(BOK);
  caja->addLayout(fila);
  resize(640, 480);

  // The grids are connected before FormCreate fills them, which is why FormCreate must set
  // rellenando_ around its setItem calls.
  connect(BOK, &QPushButton::clicked, this, &TFormCambioIdioma::BOKClick);
  connect(OvcTableDias, &QTableWidget::itemChanged, this, &TFormCambioIdioma::DiaCambiado);
  connect(OvcTableHoras, &QTableWidget::itemChanged, this, &TFormCambioIdioma::HoraCambiada);
  FormCreate();
  // The grids as wide as their titles and words; the window grows only where they need it.
  OvcTableDias->setFixedWidth(AnchoColumnas(OvcTableDias));
  OvcTableHoras->setMinimumWidth(AnchoColumnas(OvcTableHoras));
  resize(size().expandedTo(minimumSizeHint()));
}

void TFormCambioIdioma::FormCreate() {
  TextoMensaje("SHorario", "Horario", TituloHorario, sizeof TituloHorario);
  TextoMensaje("SProfe", "Profesor", TituloProfesor, sizeof TituloProfesor);
  TextoMensaje("SGrupo", "Grupo", TituloGrupo, sizeof TituloGrupo);
  TextoMensaje("SAula", "Aula", TituloAula, sizeof TituloAula);
  EdHorario->setText(Campo(TituloHorario));
  EdProf->setText(Campo(TituloProfesor));
  EdGrup->setText(Campo(TituloGrupo));
  EdAula->setText(Campo(TituloAula));
  // Each day name comes from its message into a 21-byte field, with the Spanish name as fallback.
  for (int d = 0; d < 7; ++d) TextoMensaje(kClavesDias[d], kDiasDefecto[d], NombresDias[d], 21);

  // Each setItem fires itemChanged; without the flag, loading would write every cell back into the
  // tables it was read from.
  rellenando_ = true;
  for (int d = 0; d < 7; ++d) {
    auto* n = new QTableWidgetItem(QString::number(d + 1));
    // Enabled only, so the day's number cannot be edited or selected.
    n->setFlags(Qt::ItemIsEnabled);
    OvcTableDias->setItem(d, 0, n);
    OvcTableDias->setItem(d, 1, new QTableWidgetItem(Campo(NombresDias[d])));
  }
  for (int f = 0; f < NumFilasHora; ++f) {
    const TFilaHora& h = TablaHoras[f];
    OvcTableHoras->setItem(f, 0, new QTableWidgetItem(Campo(h.Numero)));
    OvcTableHoras->setItem(f, 1, new QTableWidgetItem(Campo(h.Texto)));
    OvcTableHoras->setItem(f, 2, new QTableWidgetItem(Campo(h.Inicio)));
    OvcTableHoras->setItem(f, 3, new QTableWidgetItem(Campo(h.Duracion)));
    // Without half hours only the whole hours show.
    OvcTableHoras->setRowHidden(f, !UsarMediasHoras && f % 2 == 1);
  }
  rellenando_ = false;
  // The copy is taken after the fill, so it holds the values as the dialog opened, before any
  // edit.
  std::memcpy(diasAntes_, NombresDias, sizeof diasAntes_);
  std::memcpy(horasAntes_, TablaHoras, sizeof horasAntes_);
}

void TFormCambioIdioma::reject() {
  // The grids wrote each cell as it was typed; leaving without OK keeps none of it, as
  // the four words, which only OK stores, keep nothing either. An editor still open gives
  // nothing when it closes.
  rellenando_ = true;
  // rellenando_ is left set, so an editor that closes while the dialog goes stores nothing over
  // the restored tables.
  std::memcpy(NombresDias, diasAntes_, sizeof diasAntes_);
  std::memcpy(TablaHoras, horasAntes_, sizeof horasAntes_);
  QDialog::reject();
}

void TFormCambioIdioma::DiaCambiado(QTableWidgetItem* item) {
  // Only the text column is stored; the number column cannot be edited.
  if (rellenando_ || item->column() != 1 || item->row() < 0 || item->row() >= 7) return;
  PonCampo(NombresDias[item->row()], item->text(), kMaxPalabra);
}

// A start hour is empty or hh:mm (one or two digits for the hour) within a day.
bool TFormCambioIdioma::HoraValida(const QString& texto) {
  if (texto.isEmpty()) return true;
  static const QRegularExpression forma(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
  const QRegularExpressionMatch m = forma.match(texto);
  // "7:05" passes, "24:00" and "7:60" fail, and "7:5" fails because the minutes need two digits.
  return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60;
}

// A length is empty or a whole number of minutes of up to three digits.
bool TFormCambioIdioma::DuracionValida(const QString& texto) {
  // Empty matches too; "120" passes, "1000" and "-5" do not.
  static const QRegularExpression forma(QStringLiteral("^\\d{0,3}$"));
  return forma.match(texto).hasMatch();
}

// A text that does not read as a time is not stored: the user is told and the cell
// shows the stored value again, with its editor open and the focus, so that what is typed
// next corrects it (and Enter stores it there rather than pressing OK).
void TFormCambioIdioma::Rechaza(QTableWidgetItem* item, const QString& anterior,
                                const std::string& aviso) {
  // Setting the old text fires itemChanged again; the flag keeps that from being checked and
  // stored a second time.
  rellenando_ = true;
  item->setText(anterior);
  rellenando_ = false;
  QTableWidget* tabla = item->tableWidget();
  // A cell that is not in a table gives an invalid index.
  const QModelIndex celda =
      tabla ? tabla->model()->index(item->row(), item->column()) : QModelIndex();
  plat::showMessage(aviso, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation,
                    plat::MsgButtons::Ok);
  plat::VuelveALaCelda(tabla, celda);
}

void TFormCambioIdioma::HoraCambiada(QTableWidgetItem* item) {
  const int f = item->row();
  // A row outside TablaHoras stores nothing.
  if (rellenando_ || f < 0 || f >= NumFilasHora) return;
  TFilaHora& h = TablaHoras[f];
  const int ancho = AnchoColumnaHoras(item->column());
  switch (item->column()) {
    case 0:
      PonCampo(h.Numero, item->text(), ancho);
      break;
    case 1:
      PonCampo(h.Texto, item->text(), ancho);
      break;
    case 2:  // picture cells: blanks trimmed on leaving
      if (!HoraValida(item->text().trimmed())) {
        Rechaza(item, Campo(h.Inicio),
                TextoDeMensaje("SHoraIncorrecta",
                               "La hora de comienzo se escribe hh:mm (de 00:00 a 23:59)."));
        break;
      }
      // HoraEnOrden may already have moved later rows; only after it agrees is this row's own
      // start stored.
      if (const std::string aviso = HoraEnOrden(f, item->text().trimmed()); !aviso.empty()) {
        Rechaza(item, Campo(h.Inicio), aviso);
        break;
      }
      PonCampo(h.Inicio, item->text().trimmed(), ancho);
      break;
    case 3:
      if (!DuracionValida(item->text().trimmed())) {
        Rechaza(item, Campo(h.Duracion),
                TextoDeMensaje("SDuracionIncorrecta",
                               "La duraci\xF3n se escribe en minutos (de 0 a 999)."));
        break;
      }
      PonCampo(h.Duracion, item->text().trimmed(), ancho);
      break;
    default:
      break;
  }
}

std::string TFormCambioIdioma::HoraEnOrden(int fila, const QString& inicio) {
  // An empty start gives -1, and then nothing is checked.
  const int minutos = Minutos(inicio);
  // The rows the school's day prints, whole hours only unless half hours are in use.
  const int paso = UsarMediasHoras ? 1 : 2;
  // With NumHoras 6, fin is min(12, NumFilasHora); with NumHoras 0 every row counts. A row past
  // fin, or a half-hour row while half hours are hidden, is not checked.
  const int fin = NumHoras > 0 ? std::min(2 * NumHoras, NumFilasHora) : NumFilasHora;
  if (minutos < 0 || fila >= fin || fila % paso != 0) return {};
  // An hour starts after the one before it.
  for (int anterior = fila - paso; anterior >= 0; anterior -= paso) {
    const QString texto = Campo(TablaHoras[anterior].Inicio);
    if (Minutos(texto) < 0) continue;
    if (Minutos(texto) < minutos) break;
    char buf[TamBufMensaje];
    FormateaMensaje(buf, sizeof buf,
                    TextoDeMensaje("SHoraAntesDeLaAnterior",
                                   "Las horas van en orden: la hora %s empieza a las %s.")
                        .c_str(),
                    plat::fieldString(TablaHoras[anterior].Numero).c_str(),
                    plat::fromQString(texto).c_str());
    return buf;
  }
  // The hours after it that would start before it follow it, each after the length of
  // the one before (its own minutes, or a whole or half hour).
  std::vector<std::pair<int, int>> movidas;
  int previa = fila, inicioPrevio = minutos;
  for (int siguiente = fila + paso; siguiente < fin; siguiente += paso) {
    const int propio = Minutos(Campo(TablaHoras[siguiente].Inicio));
    if (propio < 0) continue;
    if (propio > inicioPrevio) {
      previa = siguiente;
      inicioPrevio = propio;
      continue;
    }
    bool numero = false;
    int duracion = Campo(TablaHoras[previa].Duracion).toInt(&numero);
    // A missing or zero length counts as 60 minutes without half hours and 30 with them (paso*30).
    if (!numero || duracion <= 0) duracion = paso * 30;
    const int nuevo = inicioPrevio + duracion;
    // A moved start at 24:00 or later rejects the whole edit; nothing has been moved yet, since
    // movidas is applied only after the loop.
    if (nuevo >= 24 * 60) {
      char buf[TamBufMensaje];
      FormateaMensaje(
          buf, sizeof buf,
          TextoDeMensaje("SHorasNoCabenEnElDia",
                         "Las horas que siguen no caben en el d\xED" "a: la hora %s "
                         "empezar\xED" "a despu\xE9s de las 23:59.")
              .c_str(),
          plat::fieldString(TablaHoras[siguiente].Numero).c_str());
      return buf;
    }
    movidas.emplace_back(siguiente, nuevo);
    previa = siguiente;
    inicioPrevio = nuevo;
  }
  // The moves are written to the table and to the grid under the flag, so that the setText calls
  // do not run HoraCambiada on the moved rows.
  rellenando_ = true;
  for (const auto& [f, m] : movidas) {
    PonCampo(TablaHoras[f].Inicio, TextoMinutos(m), AnchoColumnaHoras(2));
    if (QTableWidgetItem* i = OvcTableHoras->item(f, 2)) i->setText(TextoMinutos(m));
  }
  rellenando_ = false;
  return {};
}

// The four words are stored only here; the day names are already in NombresDias from the edits.
// TablaHoras is not written to IniIdioma here.
void TFormCambioIdioma::BOKClick() {
  struct Palabra {
    QLineEdit* edicion;
    char* campo;
    const char* clave;
  };
  const Palabra palabras[] = {{EdHorario, TituloHorario, "SHorario"},
                              {EdProf, TituloProfesor, "SProfe"},
                              {EdGrup, TituloGrupo, "SGrupo"},
                              {EdAula, TituloAula, "SAula"}};
  for (const Palabra& p : palabras) {
    const std::string texto = plat::fromQString(p.edicion->text().left(kMaxPalabra));
    // Each word, cut to kMaxPalabra, goes into its 21-byte field and, if IniIdioma exists, under
    // "Otros" with its message key.
    plat::setField(p.campo, 21, texto);
    if (IniIdioma) IniIdioma->writeString("Otros", p.clave, texto);
  }
  for (int d = 0; d < 7; ++d)
    if (IniIdioma) IniIdioma->writeString("Otros", kClavesDias[d], plat::fieldView(NombresDias[d]));
  accept();
}

void TFormCambioIdioma::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // A vertical gradient from a light blue at the top to a deeper one at the bottom, painted before
  // the dialog's own painting.
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0xE8, 0xEE, 0xF8));
  g.setColorAt(1, QColor(0xB0, 0xC4, 0xE0));
  p.fillRect(rect(), g);
  QDialog::paintEvent(event);
}

void MuestraFormCambioIdioma(QWidget* owner) {
  // Modal and on the stack: TraduceForm runs on the dialog before exec, and the dialog goes when
  // exec returns.
  TFormCambioIdioma f(owner);
  TraduceForm(&f);
  f.exec();
}
