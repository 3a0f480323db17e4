/*
 * Runs a three-page merge wizard as a frameless dialog that stays on top. Page 1 takes two file
 * paths through OpenDialog1 into LHorario11 and LHorario12. Moving to page 2 checks both headers,
 * fills the hour counts and proposes start hours, and EdComChange keeps Comienzo1, Comienzo2 and
 * the combined-day labels in step with the two edit boxes. Moving to page 3 copies those values
 * into Fusion and calls FundeHorarios. Tag carries the outcome out through
 * EjecutaAsistenteFundirHorarios, and the dialog closes by itself on a failed header check or once
 * the merge ends.
 */
#include "files/forms/TFormAsistenteFundirHorarios.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "files/Config.h"
#include "platform/FixedText.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"

namespace {

// Fixed size of the whole dialog; kAltoBajo is the height of the bottom button panel, and the
// three pages share what is left.
constexpr int kAncho = 507;
constexpr int kAlto = 244;
constexpr int kAltoBajo = 48;

// Builds a label with an object name; ajusta turns on word wrap for the long instruction texts.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, bool ajusta = false) {
  auto* l = new QLabel(plat::toQString(texto), padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setWordWrap(ajusta);
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(plat::toQString(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

QFrame* Panel(QWidget* padre, const char* nombre) {
  auto* p = new QFrame(padre);
  p->setObjectName(QString::fromLatin1(nombre));
  p->setFrameShape(QFrame::StyledPanel);
  return p;
}

// Runs a modal open-file dialog for one existing .dat file, starting in CarpetaDatos.
std::string ElegirConDialogo(QWidget* padre) {
  QFileDialog dialogo(padre, plat::toQString("Seleccionar archivo"),
                      plat::toQString(plat::fieldView(CarpetaDatos)),
                      plat::toQString("Archivos Vastel (*.dat)"));
  dialogo.setObjectName(QStringLiteral("OpenDialog1"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setOption(QFileDialog::ReadOnly, false);
  dialogo.setDefaultSuffix(QStringLiteral("dat"));
  // A cancelled dialog, or one with no selection, gives an empty string, which BHorario1Click
  // treats as "no change".
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return plat::fromQString(dialogo.selectedFiles().constFirst());
}

// Accepts surrounding spaces, so " 7 " gives 7; empty or non-numeric text returns false and leaves
// valor at 0.
bool EsEntero(const QString& texto, int& valor) {
  bool ok = false;
  valor = texto.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

TFormAsistenteFundirHorarios::TFormAsistenteFundirHorarios(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormAsistenteFundirHorarios"));
  setWindowTitle(plat::toQString("Asistente para combinar horarios"));
  // Frameless, so the window has no title bar, and the bottom panel's Cerrar is the way to close
  // it by mouse.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kAncho, kAlto);
  // Default chooser; tests may assign another function before a button is clicked.
  OpenDialog1 = ElegirConDialogo;

  // Bottom panel: the title and the four buttons.
  Draw3Dbajo = Panel(this, "Draw3Dbajo");
  Draw3Dbajo->setFixedHeight(kAltoBajo);
  LTitulo = Etiqueta(Draw3Dbajo, "LTitulo", "Asistente para combinar horarios");
  QFont titulo = LTitulo->font();
  titulo.setItalic(true);
  LTitulo->setFont(titulo);
  BAnterior = Boton(Draw3Dbajo, "BAnterior", "&Anterior");
  BSiguiente = Boton(Draw3Dbajo, "BSiguiente", "&Siguiente");
  BAyuda = Boton(Draw3Dbajo, "BAyuda", "A&yuda");
  BCerrar = Boton(Draw3Dbajo, "BCerrar", "&Cerrar");
  auto* bajo = new QHBoxLayout(Draw3Dbajo);
  bajo->setContentsMargins(8, 4, 6, 4);
  bajo->setSpacing(4);
  bajo->addWidget(LTitulo);
  bajo->addStretch();
  // Same fixed width for all four buttons, so translated captions do not resize the bottom panel.
  for (QPushButton* b : {BAnterior, BSiguiente, BAyuda, BCerrar}) {
    b->setFixedWidth(68);
    bajo->addWidget(b);
  }

  // Page 1: the two files.
  Draw3D1 = Panel(this, "Draw3D1");
  LTexto11 = Etiqueta(Draw3D1, "LTexto11", "Seleccione los horarios que quiere combinar");
  LTexto12 = Etiqueta(
      Draw3D1, "LTexto12",
      "Los horarios deben haber sido confeccionados con Tavimero Q6 o versiones posteriores. Si "
      "han sido realizados con alguna versi\xF3n anterior,  pueden ser cargados y salvados de  "
      "nuevo con esta vesi\xF3n.",
      true);
  BHorario1 = Boton(Draw3D1, "BHorario1", "&Horario &1");
  BHorario2 = Boton(Draw3D1, "BHorario2", "&Horario &2");
  LHorario11 = Etiqueta(Draw3D1, "LHorario11", "");
  LHorario12 = Etiqueta(Draw3D1, "LHorario12", "");
  auto* p1 = new QGridLayout(Draw3D1);
  p1->addWidget(LTexto11, 0, 0, 1, 2);
  p1->addWidget(LTexto12, 1, 0, 1, 2);
  p1->addWidget(BHorario1, 2, 0);
  p1->addWidget(LHorario11, 2, 1);
  p1->addWidget(BHorario2, 3, 0);
  p1->addWidget(LHorario12, 3, 1);
  p1->setColumnStretch(1, 1);

  // Page 2: hours and start of each file, and the combined day.
  Draw3D2 = Panel(this, "Draw3D2");
  LTexto21 = Etiqueta(Draw3D2, "LTexto21",
                      "Compruebe o modifique las horas de comienzo. Tenga en cuenta que se "
                      "perder\xE1n  las horas por encima de la n\xBA 20.",
                      true);
  LTexto22 = Etiqueta(Draw3D2, "LTexto22",
                      "Si coinciden conexiones en los dos horarios, se cambiar\xE1n los n\xFAmeros "
                      "de las del segundo .",
                      true);
  LHorario = Etiqueta(Draw3D2, "LHorario", "Horario");
  LHoras = Etiqueta(Draw3D2, "LHoras", "Horas");
  LComienzo = Etiqueta(Draw3D2, "LComienzo", "Comienzo");
  LHorario21 = Etiqueta(Draw3D2, "LHorario21", "----");
  LHorario22 = Etiqueta(Draw3D2, "LHorario22", "----");
  LnHoras1 = Etiqueta(Draw3D2, "LnHoras1", "----");
  LnHoras2 = Etiqueta(Draw3D2, "LnHoras2", "----");
  EdCom1 = new QLineEdit(Draw3D2);
  EdCom1->setObjectName(QStringLiteral("EdCom1"));
  EdCom2 = new QLineEdit(Draw3D2);
  EdCom2->setObjectName(QStringLiteral("EdCom2"));
  for (QLineEdit* e : {EdCom1, EdCom2}) {
    e->setMaximumWidth(60);
    // An hour of the day: two digits.
    plat::PonAncho(e, 2);
  }
  LHorComb = Etiqueta(Draw3D2, "LHorComb", "Horario combinado");
  LComienzoHorComb = Etiqueta(Draw3D2, "LComienzoHorComb", "Comienzo");
  LComHor = Etiqueta(Draw3D2, "LComHor", "----");
  LFinalHorComb = Etiqueta(Draw3D2, "LFinalHorComb", "Final");
  LFinHor = Etiqueta(Draw3D2, "LFinHor", "----");
  // The two files' names and hours, filled as they are read.
  for (QLabel* l :
       {LHorario11, LHorario12, LHorario21, LHorario22, LnHoras1, LnHoras2, LComHor, LFinHor})
    l->setProperty("tavimeroSinTraducir", true);
  auto* p2 = new QGridLayout(Draw3D2);
  p2->addWidget(LTexto21, 0, 0, 1, 4);
  p2->addWidget(LTexto22, 1, 0, 1, 4);
  p2->addWidget(LHorario, 2, 0);
  p2->addWidget(LHoras, 2, 1);
  p2->addWidget(LComienzo, 2, 2);
  p2->addWidget(LHorario21, 3, 0);
  p2->addWidget(LnHoras1, 3, 1);
  p2->addWidget(EdCom1, 3, 2);
  p2->addWidget(LHorario22, 4, 0);
  p2->addWidget(LnHoras2, 4, 1);
  p2->addWidget(EdCom2, 4, 2);
  p2->addWidget(LHorComb, 5, 0);
  auto* combinado = new QHBoxLayout;
  for (QLabel* l : {LComienzoHorComb, LComHor, LFinalHorComb, LFinHor}) combinado->addWidget(l);
  combinado->addStretch();
  p2->addLayout(combinado, 5, 1, 1, 3);
  p2->setColumnStretch(3, 1);

  // Page 3: the merge itself.
  Draw3D3 = Panel(this, "Draw3D3");
  LTexto3 = Etiqueta(Draw3D3, "LTexto3", "Combinando horarios");
  auto* p3 = new QVBoxLayout(Draw3D3);
  p3->addWidget(LTexto3, 0, Qt::AlignCenter);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);
  // The three pages share the space with equal stretch, but MuestraPagina hides all but one, so
  // the visible page takes it all.
  for (QFrame* p : {Draw3D1, Draw3D2, Draw3D3}) principal->addWidget(p, 1);
  principal->addWidget(Draw3Dbajo);

  // Both file buttons share one handler; the sender tells it which label to fill.
  connect(BHorario1, &QPushButton::clicked, this, [this] { BHorario1Click(BHorario1); });
  connect(BHorario2, &QPushButton::clicked, this, [this] { BHorario1Click(BHorario2); });
  connect(BSiguiente, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BSiguienteClick);
  connect(BAnterior, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BAnteriorClick);
  connect(BCerrar, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BCerrarClick);
  connect(BAyuda, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BAyudaClick);
  connect(EdCom1, &QLineEdit::textChanged, this, &TFormAsistenteFundirHorarios::EdComChange);
  connect(EdCom2, &QLineEdit::textChanged, this, &TFormAsistenteFundirHorarios::EdComChange);

  // Centres the dialog on the primary screen; with no screen it stays where Qt puts it.
  if (const QScreen* pantalla = QApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
  // Starts on page 1 with both paths empty, which MuestraPagina then shows.
  Pagina = 1;
  LHorario11->clear();
  LHorario12->clear();
  MuestraPagina();
}

void TFormAsistenteFundirHorarios::BHorario1Click(QPushButton* sender) {
  const std::string ruta = OpenDialog1 ? OpenDialog1(this) : std::string();
  if (ruta.empty()) return;
  // Only a sender named BHorario2 fills the second label; any other sender, null included, fills
  // the first.
  QLabel* destino =
      sender && sender->objectName() == QLatin1String("BHorario2") ? LHorario12 : LHorario11;
  destino->setText(plat::toQString(ruta));
}

void TFormAsistenteFundirHorarios::BSiguienteClick() {
  // Page 3 is the last; reaching it runs the merge, so the button does nothing further.
  if (Pagina >= 3) return;
  ++Pagina;
  MuestraPagina();
}

void TFormAsistenteFundirHorarios::BAnteriorClick() {
  if (Pagina <= 1) return;
  --Pagina;
  MuestraPagina();
}

void TFormAsistenteFundirHorarios::BCerrarClick() {
  reject();
}

// For each box: a positive whole number becomes the start hour; zero or a negative number puts the
// stored start back; text that is not a number (empty while typing) changes neither. Example:
// Comienzo1 is 1 and the user types 0: the text "0" differs from "1", so it is set to "1", which
// fires textChanged again, and this time 1 is stored and the text equals the number, so the call
// ends there.
void TFormAsistenteFundirHorarios::EdComChange() {
  int valor = 0;
  if (EsEntero(EdCom1->text(), valor)) {
    if (valor > 0)
      Comienzo1 = valor;
    else if (EdCom1->text() != QString::number(Comienzo1))
      EdCom1->setText(QString::number(Comienzo1));
  }
  if (EsEntero(EdCom2->text(), valor)) {
    if (valor > 0)
      Comienzo2 = valor;
    else if (EdCom2->text() != QString::number(Comienzo2))
      EdCom2->setText(QString::number(Comienzo2));
  }
  DiaCombinado(Comienzo1, Horas1, Comienzo2, Horas2, HoraPrimera, HoraUltima);
  // The combined day as the merge makes it: it ends at hour 20 at the latest.
  const int32_t ultima = HorasFundidas(HoraUltima);
  // The start shown is capped at the end, so after the cap at hour 20 the start never reads later
  // than the final hour.
  LComHor->setText(QString::number(std::min(HoraPrimera, ultima)));
  LFinHor->setText(QString::number(ultima));
}

// HorasLeidas is overwritten on every call, whatever the result, so the caller must read it right
// after the call, as MuestraPagina does for each file.
int TFormAsistenteFundirHorarios::CompruebaCabecera(const std::string& ruta) {
  int32_t horas = 0;
  const int bien = CompruebaCabeceraFusion(ruta, horas);
  HorasLeidas = horas;
  return bien;
}

void TFormAsistenteFundirHorarios::MuestraPagina() {
  // Every page is hidden first so exactly one shows after this call.
  for (QFrame* p : {Draw3D1, Draw3D2, Draw3D3}) p->hide();
  if (Pagina == 1) {
    Draw3D1->show();
    return;
  }
  if (Pagina == 2) {
    const QString ruta1 = LHorario11->text(), ruta2 = LHorario12->text();
    LHorario21->setText(QFileInfo(ruta1).fileName());
    LHorario22->setText(QFileInfo(ruta2).fileName());
    Draw3D2->show();
    // Values from a previous visit to page 2 are cleared, so the headers are read again each time
    // page 2 is entered.
    ArchivosValidos = Comienzo1 = Comienzo2 = Horas1 = Horas2 = 0;
    bool cerrar = false;
    if (CompruebaCabecera(plat::fromQString(ruta1)) == 1) {
      Horas1 = HorasLeidas;
      Comienzo1 = 1;
      ArchivosValidos = 1;
    } else {
      cerrar = true;  // the second file is still examined first
    }
    if (CompruebaCabecera(plat::fromQString(ruta2)) == 1) {
      Horas2 = HorasLeidas;
      // The second timetable is placed right after the first: 6 hours in the first gives starts 1
      // and 7. When the first file fails, Horas1 is 0 and the second starts at 1.
      Comienzo2 = Horas1 + 1;
      ArchivosValidos = 2;
    } else {
      cerrar = true;
    }
    LnHoras1->setText(QString::number(Horas1));
    LnHoras2->setText(QString::number(Horas2));
    {
      // Signals are blocked so EdComChange does not run with one box updated and the other still
      // holding the old value; it is called once below with both in place.
      const QSignalBlocker b1(EdCom1), b2(EdCom2);
      EdCom1->setText(QString::number(Comienzo1));
      EdCom2->setText(QString::number(Comienzo2));
    }
    EdComChange();
    // Closing is left until both files are examined and the labels are filled; Tag is still 0, so
    // the caller sees a failure.
    if (cerrar) reject();
    return;
  }
  // Page 3 shows and the merge starts at once, with no further click.
  Draw3D3->show();
  Fusiona();
}

void TFormAsistenteFundirHorarios::Fusiona() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Forces the label to paint now, since the merge runs on the GUI thread and no events are
  // handled until it returns.
  LTexto3->repaint();
  // Tag is set to success first and cleared only if FundeHorarios does not return 1.
  Tag = 1;
  // The merge reads the start hours, hour counts and final hour chosen on page 2 from Fusion, not
  // from the form.
  Fusion.Comienzo1 = Comienzo1;
  Fusion.Horas1 = Horas1;
  Fusion.Comienzo2 = Comienzo2;
  Fusion.Horas2 = Horas2;
  Fusion.HoraUltima = HoraUltima;
  Fusion.ArchivosValidos = ArchivosValidos;
  if (FundeHorarios(Fusion, plat::fromQString(LHorario11->text()),
                    plat::fromQString(LHorario12->text())) != 1)
    Tag = 0;
  // The cursor is restored before the dialog closes, on success and on failure alike.
  QApplication::restoreOverrideCursor();
  if (Tag == 1)
    accept();
  else
    reject();
}

// Draws a vertical gradient over the whole dialog, then lets QDialog paint over it.
void TFormAsistenteFundirHorarios::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  QLinearGradient fondo(0, 0, 0, height());
  fondo.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFF));
  fondo.setColorAt(1.0, QColor(0x9C, 0xB8, 0xE8));
  p.fillRect(rect(), fondo);
  QDialog::paintEvent(event);
}

// The wizard lives on the stack for the call only; the result is its Tag, not exec's return value,
// since the wizard can close through accept or reject with either outcome.
int EjecutaAsistenteFundirHorarios(QWidget* owner, const std::function<void(QWidget*)>& traduce) {
  TFormAsistenteFundirHorarios asistente(owner);
  if (traduce) traduce(&asistente);
  asistente.exec();
  return asistente.Tag;
}
