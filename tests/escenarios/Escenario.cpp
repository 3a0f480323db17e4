/*
 * Helpers that drive the program's Qt window as a user would, for scenario tests. They start and
 * close the program, open files through the file dialog, click cells, tabs and commands, press
 * keys in the active window and answer dialogs. A dialog is answered by arming a watch with
 * AlAbrirse before the command that opens it. Message boxes are answered by ContestaCaja, which
 * both RespondeSiempre's timer and every Espera loop call; the file-scope preguntaNo set by a
 * living RespondeSiempre steers that answer to No. Other helpers read the loaded model's global
 * tables directly, or read a saved file again through Modelo to check what was stored.
 */
#include "Escenario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitterHandle>
#include <QTabBar>
#include <cstring>

#include "dataentry/TablaPGA.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "engine/forms/TFormGenerar.h"
#include "files/ArchivoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Table.h"
#include "platform/qt/TableModel.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TFormAcercade.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"
#include "support/Escritorio.h"
#include "support/RaizFuentes.h"

namespace fs = std::filesystem;

namespace escenario {

// QTest::failOnWarning applies to the test function being run, so this is called from each test's
// init to turn these two item-view editor warnings into failures.
void AvisosSonFallos() {
  QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData called with an editor")));
  QTest::failOnWarning(QRegularExpression(QStringLiteral("editor that does not belong")));
}

// Splits a binary's cases across runs. The variable holds "k/n", and the static counter, shared by
// every call whatever the variable, numbers the calls from 0. A call returns true only when its
// number modulo n equals k; with "1/3", calls 1, 4 and 7 run. An unset variable, anything that is
// not two integers, n ≤ 0, or k outside 0..n-1 runs every case.
bool EnEstaParte(const char* variable) {
  static int casos = 0;
  const int lugar = casos++;
  const QList<QByteArray> partes = qgetenv(variable).split('/');
  if (partes.size() != 2) return true;
  bool bienK = false, bienN = false;
  const int k = partes[0].toInt(&bienK), n = partes[1].toInt(&bienN);
  if (!bienK || !bienN || n <= 0 || k < 0 || k >= n) return true;
  return lugar % n == k;
}

Carpeta::Carpeta() {
  // The shipped files beside the program, as the set-up copies them.
  fs::copy(testing_support::raizFuentes() / "data", carpeta_.path(),
           fs::copy_options::recursive | fs::copy_options::skip_existing);
}

fs::path Carpeta::Copia(const std::string& desdeRaiz, const std::string& nombre) const {
  // Replaces an earlier copy of the same name, so a test can start again from the shipped file.
  const fs::path destino = carpeta_.path() / nombre;
  fs::copy_file(testing_support::raizFuentes() / desdeRaiz, destino,
                fs::copy_options::overwrite_existing);
  return destino;
}

Programa::Programa(bool comoMain) {
  // Cleared first so the destructor reports only keys looked up during this run.
  OlvidaClavesAusentes();
  programa_ = std::make_unique<TPrograma>();
  // A program that fails to start aborts the whole binary through qFatal, not just the current
  // test.
  if (programa_->Estado() != 0) qFatal("the program did not start: %d", programa_->Estado());
  if (comoMain) {
    programa_->Principal()->showMaximized();
  } else {
    programa_->Principal()->resize(1200, 800);
    programa_->Principal()->show();
  }
  if (!QTest::qWaitForWindowExposed(programa_->Principal())) qFatal("no main window shown");
  // The user works in the program's window: it is the active one.
  programa_->Principal()->activateWindow();
  if (!QTest::qWaitForWindowActive(programa_->Principal())) qFatal("the main window is not active");
}

Programa::~Programa() {
  // The program is destroyed before the check so lookups made while it shuts down are counted too.
  programa_.reset();
  // The program ran on the shipped language file: a key it looked up and the file lacks
  // is a text that no translation reaches.
  if (ClavesAusentes().empty()) return;
  std::string claves;
  for (const auto& [seccion, clave] : ClavesAusentes()) claves += " [" + seccion + "] " + clave;
  // Cleared before failing so a later Programa does not report the same keys again.
  OlvidaClavesAusentes();
  QTest::qFail(("looked up but missing from the language file:" + claves).c_str(), __FILE__,
               __LINE__);
}

TMainForm& Programa::Principal() const {
  return *programa_->Principal();
}

TMarcoDatos* Programa::Datos() const {
  return MarcoDatos;
}

// Finds a QAction by object name: in each visible menu bar, first among the bar's child actions,
// then among its menus' actions, keeping the first match; then anywhere under the main window. A
// missing or disabled command aborts the run with qFatal.
void Programa::Orden(const char* accion) {
  QAction* a = nullptr;
  // The item of the menu bar in use (the start and the data menus share names).
  for (QMenuBar* barra : Principal().findChildren<QMenuBar*>()) {
    if (!barra->isVisible()) continue;
    for (QAction* x : barra->findChildren<QAction*>(QString::fromLatin1(accion)))
      if (!a) a = x;
    for (QMenu* m : barra->findChildren<QMenu*>())
      for (QAction* x : m->actions())
        if (!a && x->objectName() == QLatin1String(accion)) a = x;
  }
  if (!a) a = Principal().findChild<QAction*>(QString::fromLatin1(accion));
  if (!a) qFatal("no command %s", accion);
  if (!a->isEnabled()) qFatal("the command %s is disabled", accion);
  a->trigger();
  // Lets what the triggered command posted take effect before the caller checks its result.
  QApplication::processEvents();
}

TMarcoDatos* Programa::Abre(const fs::path& archivo) {
  // The file dialog's answer is armed before the command, because the command shows the dialog and
  // waits in it.
  EligeArchivo(archivo);
  Orden("MAbrirDatos0");
  return Datos();
}

bool Programa::Cierra() {
  // close() is false when the window's close event was ignored, and the window then stays open.
  const bool cerrada = Principal().close();
  QApplication::processEvents();
  return cerrada;
}

QString TextoCaja(const QMessageBox* caja) {
  QString texto = caja->text();
  // A box that carries a list of messages keeps it in this plain text child; its text is appended
  // after a newline so checks see both parts.
  if (auto* lista = caja->findChild<QPlainTextEdit*>(QStringLiteral("ListaMensaje")))
    texto += QLatin1Char('\n') + lista->toPlainText();
  return texto;
}

void Responde(QMessageBox::StandardButton boton, QString* texto) {
  // Arms an answer for the next message box; texto, when given, receives its text, and a box
  // without the chosen button aborts the run.
  AlAbrirse<QMessageBox>([boton, texto](QMessageBox* caja) {
    if (texto) *texto = TextoCaja(caja);
    QAbstractButton* b = caja->button(boton);
    if (!b) qFatal("the box has no such button: %s", qPrintable(caja->text()));
    QTest::mouseClick(b, Qt::LeftButton);
  });
}

void EligeArchivo(const fs::path& ruta) {
  const QString nombre = QString::fromStdString(ruta.string());
  AlAbrirse<QFileDialog>([nombre](QFileDialog* d) {
    // Typed into the file name box, then accepted.
    auto* caja = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!caja) qFatal("the file dialog has no name box");
    // The path is typed into the name box and Return is pressed, as a user would, instead of set
    // through the dialog's own API.
    caja->setText(nombre);
    QTest::keyClick(caja, Qt::Key_Return);
  });
}

void CancelaArchivo() {
  AlAbrirse<QFileDialog>([](QFileDialog* d) { d->reject(); });
}

int Columna(QTableView* rejilla, const QString& campo) {
  // -1 when the grid's model is not a ModeloRejilla.
  auto* m = qobject_cast<ModeloRejilla*>(rejilla->model());
  if (!m) return -1;
  return m->ColumnaDeCampo(campo.toStdString());
}

// Key code for a letter or digit, sent together with the character as the event's text. Lower and
// upper case give the same key, the caller adding Shift: 'c' and 'C' both give Key_A + 2, that is
// Key_C. Any other character gives Key_unknown, so only the event's text carries it.
Qt::Key TeclaDe(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 'a' && u <= 'z') return static_cast<Qt::Key>(Qt::Key_A + (u - 'a'));
  if (u >= 'A' && u <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (u - 'A'));
  if (u >= '0' && u <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (u - '0'));
  return Qt::Key_unknown;
}

void ClicCelda(QTableView* g, int fila, const char* campo) {
  // A null campo clicks column 0.
  const int c = campo ? Columna(g, QString::fromLatin1(campo)) : 0;
  if (c < 0) qFatal("no column %s in %s", campo, qPrintable(g->objectName()));
  const QModelIndex i = g->model()->index(fila, c);
  Activa(g);
  // Scrolled into sight first, since the cell's visualRect is only meaningful for a visible cell.
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
  QApplication::processEvents();
}

// Clicks the first row whose field, trimmed and read as an integer, equals n; false when none
// does. Text that is not a number reads as 0, so n = 0 also matches such rows.
bool ClicFilaNumero(QTableView* g, const QString& campo, int n) {
  int r = -1;
  for (int i = 0; i < g->model()->rowCount() && r < 0; ++i)
    if (Celda(g, i, campo).trimmed().toInt() == n) r = i;
  if (r < 0) return false;
  const QModelIndex celda = g->model()->index(r, Columna(g, campo));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
  QApplication::processEvents();
  return true;
}

int IdDeFila(QTableView* g, int fila) {
  auto* m = qobject_cast<ModeloRejilla*>(g->model());
  if (!m) return -1;
  const plat::RecordView r = m->cursor()->row(fila);
  // The ID is read from the model's cursor rather than from a shown cell; -1 for another model
  // kind, an invalid row or a null ID.
  return r.valid() && !r.field("ID").isNull() ? r.field("ID").asInt() : -1;
}

// Display text, untrimmed; an empty string for an unknown field.
QString Celda(QTableView* rejilla, int fila, const QString& campo) {
  const int c = Columna(rejilla, campo);
  if (c < 0) return QString();
  return rejilla->model()->index(fila, c).data().toString();
}

// First row from k on whose trimmed ABREV is not "*"; -1 when none.
int FilaProfesor(QTableView* g, int k) {
  for (int f = k; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, QStringLiteral("ABREV")).trimmed() != QLatin1String("*")) return f;
  return -1;
}

bool HayProfesor(const QString& nombre) {
  for (int i = 0; i < NumProfesores; ++i)
    if (Profesores[i].id != Ninguno &&
        QString::fromLatin1(Profesores[i].NOMBRE).trimmed() == nombre)
      return true;
  return false;
}

TRejillaHorario* Horario(TMainForm& m) {
  auto* s = m.PanelSol->findChild<TMarcoSoluc*>();
  // Null while the solution panel holds no solution frame; AbreConHorario waits on this.
  return s ? s->Rejilla() : nullptr;
}

void PulsaCelda(TRejillaHorario* g, int col, int fila) {
  Activa(g);
  // The click goes to the centre of the rectangle the schedule grid's own geometry gives for the
  // cell, in viewport coordinates; col comes before fila.
  const TRect r = g->Geometria().RectCelda(col, fila);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  QApplication::processEvents();
}

// Prints through the settings and preview dialogs and returns, in order, the object names of the
// dialogs that appeared. The preview's watch is armed from inside the settings handler, before OK
// opens it. vistos is shared so the names gathered in the handlers outlive this call; apaisado
// clicks the horizontal option first.
QStringList ImprimeLista(Programa& p, const QString& pdf, bool apaisado) {
  auto vistos = std::make_shared<QStringList>();
  AlAbrirse<TFormConfImp>([vistos, pdf, apaisado](TFormConfImp* d) {
    *vistos << d->objectName();
    if (apaisado) d->RBHorizontal->click();
    AlAbrirse<TFormVistaPrevia>([vistos, pdf](TFormVistaPrevia* v) {
      *vistos << v->objectName();
      QVERIFY(v->Guarda(pdf));
      v->done(1);
    });
    QTest::mouseClick(d->BOK, Qt::LeftButton);
  });
  p.Orden("MImprimir");
  QTest::qWait(20);
  return *vistos;
}

// Reads a table file straight through a cursor, one string per record made of "FIELD=value" pairs
// joined by spaces, in the given field order; an empty list if the table does not open.
QStringList FilasTabla(const std::filesystem::path& tabla, const std::vector<const char*>& campos) {
  QStringList r;
  plat::Cursor c;
  c.setTablePath(tabla);
  if (!c.open()) return r;
  for (int p = 0; p < c.recordCount(); ++p) {
    QStringList f;
    for (const char* campo : campos)
      f << QString::fromLatin1(campo) + QLatin1Char('=') +
               QString::fromLatin1(c.row(p).field(campo).asString().c_str());
    r << f.join(QLatin1Char(' '));
  }
  return r;
}

// First row whose cell's trimmed text equals texto; -1 when none matches or the field is unknown.
int Fila(QTableView* rejilla, const QString& campo, const QString& texto) {
  const int c = Columna(rejilla, campo);
  for (int f = 0; c >= 0 && f < rejilla->model()->rowCount(); ++f)
    if (rejilla->model()->index(f, c).data().toString().trimmed() == texto) return f;
  return -1;
}

void Activa(QWidget* w) {
  // A click on a window makes it the active one, with the keyboard focus; the offscreen
  // platform needs telling, and a desktop acts on it in its own time.
  if (QApplication::activeWindow() != w->window() && !testing_support::ClicEnVentana(w))
    qFatal("the window does not become active");
}

// Click the cell, check that the grid has the focus, press F2, check that the focus widget sits on
// the viewport, select all, type and press Return. Each check aborts with the focus widget, the
// current cell and the edit triggers named, so a failed step does not go on typing into some other
// widget.
void EscribeCelda(QTableView* rejilla, int fila, const QString& campo, const QString& texto) {
  const int c = Columna(rejilla, campo);
  if (c < 0) qFatal("no column %s in %s", qPrintable(campo), qPrintable(rejilla->objectName()));
  const QModelIndex i = rejilla->model()->index(fila, c);
  Activa(rejilla);
  rejilla->scrollTo(i);
  const QRect r = rejilla->visualRect(i);
  QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QApplication::processEvents();
  if (!rejilla->hasFocus()) {
    QWidget* foco = QApplication::focusWidget();
    qFatal("the click did not give the grid %s the focus (focus %s %s, active %s)",
           qPrintable(rejilla->objectName()), foco ? foco->metaObject()->className() : "none",
           foco ? qPrintable(foco->objectName()) : "",
           QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                        : "none");
  }
  // F2 opens the editor on the cell; its text is replaced by what is typed.
  QTest::keyClick(rejilla, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  if (!editor || editor->parentWidget() != rejilla->viewport())
    qFatal("no editor opened on %s row %d (focus %s, current %d,%d, wanted %d,%d, state %d)",
           qPrintable(campo), fila,
           editor ? qPrintable(editor->metaObject()->className() + QLatin1Char(' ') +
                               editor->objectName())
                  : "none",
           rejilla->currentIndex().row(), rejilla->currentIndex().column(), fila, c,
           int(rejilla->editTriggers()));
  // Selecting all makes the typed text replace the cell's value instead of joining it; an editor
  // that is not a line edit gets the keys as they come.
  if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->selectAll();
  QTest::keyClicks(editor, texto);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

void ClicPestana(QTabWidget* pestanas, QWidget* pagina) {
  const int i = pestanas->indexOf(pagina);
  // Aborts when the page is not in the tab widget, and below when the click did not make it the
  // current page.
  if (i < 0) qFatal("no such page");
  QTabBar* barra = pestanas->tabBar();
  // The strip is drawn first, as the user sees it: a press goes to the tab drawn under it,
  // and a window resized just before may not have drawn its new layout yet.
  QApplication::processEvents();
  QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
  QApplication::processEvents();
  if (pestanas->currentIndex() != i) qFatal("the page was not shown");
}

// ancho and alto are the outer size, frame included; the frame's extra is taken off to get the
// widget size. With a frame 16 wider and 39 taller, 1200×800 resizes the widget to 1184×761. The
// wait ends when that size is reached or after 2 s, and its result is not checked.
void RedimensionaConMarco(TMainForm& m, int ancho, int alto) {
  const int w = ancho - (m.frameGeometry().width() - m.width());
  const int h = alto - (m.frameGeometry().height() - m.height());
  m.resize(w, h);
  Espera([&] { return m.width() == w && m.height() == h; }, 2000);
  QApplication::processEvents();
}

// Drags a splitter handle delta pixels along its orientation with a press, two moves and a release
// sent straight to the handle.
void ArrastraAsa(QSplitterHandle* asa, int delta) {
  const QPoint desde = asa->rect().center();
  const QPoint hasta = asa->orientation() == Qt::Horizontal ? desde + QPoint(delta, 0)
                                                             : desde + QPoint(0, delta);
  // Global points fixed at the press: the handle moves under the mouse.
  const QPoint origen = asa->mapToGlobal(QPoint(0, 0));
  auto envia = [asa, origen](QEvent::Type tipo, QPoint p, Qt::MouseButton boton,
                             Qt::MouseButtons botones) {
    // The local position is worked out for each event from the fixed global one, so it follows the
    // handle as it moves.
    QMouseEvent e(tipo, asa->mapFromGlobal(origen + p), origen + p, boton, botones, Qt::NoModifier);
    QApplication::sendEvent(asa, &e);
  };
  envia(QEvent::MouseButtonPress, desde, Qt::LeftButton, Qt::LeftButton);
  envia(QEvent::MouseMove, (desde + hasta) / 2, Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseMove, hasta, Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, hasta, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
}

// Keys go straight to the given widget, unlike PulsaTecla, which goes through the active window.
void Teclas(QWidget* w, const QString& texto) {
  QTest::keyClicks(w, texto);
  QApplication::processEvents();
}

void PulsaTecla(int tecla, Qt::KeyboardModifiers mod, const QString& texto) {
  // A desktop hands the keyboard on in its own time: for a moment after a window has gone
  // (a message box answered) no window holds it, or the one that went still does. The key
  // waits until a window in sight holds it, as the user's key reaches the window the desktop
  // has given the keyboard to.
  const auto enVista = [] {
    QWidget* a = QApplication::activeWindow();
    return a && a->isVisible();
  };
  // A visible modal dialog is activated at once; otherwise up to 10 s is waited for a visible
  // active window, and then the run aborts.
  if (!enVista()) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
      Activa(modal);
    else if (!QTest::qWaitFor(enVista, 10000))
      qFatal("no active window");
  }
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  // Sent to the window handle, so Qt passes it to that window's focus widget as it would a real
  // key; texto is the character the event carries, if any.
  QTest::sendKeyEvent(QTest::Click, activa->windowHandle(), static_cast<Qt::Key>(tecla), texto,
                      mod);
  QApplication::processEvents();
}

// Each character is one key press to the active window: a space gives Key_Space, an upper-case
// letter adds Shift, and the character goes as the event's text so one without a key code still
// reaches an editor. "Ab" sends Key_A with Shift and text "A", then Key_B with text "b".
void EscribeTeclas(const QString& texto) {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    const int tecla = u == ' ' ? Qt::Key_Space : TeclaDe(c);
    PulsaTecla(tecla, u >= 'A' && u <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

namespace {

// The question a living RespondeSiempre answers No; every waiting step answers it so.
QString preguntaNo;

// Answers the message box that is the active modal widget, false when there is none. It presses No
// when the box's text contains the question of a living RespondeSiempre, else Yes, else Ok, else
// the default button; a box with none of them is only recorded. textos receives the box's text on
// each call.
bool ContestaCaja(QStringList* textos) {
  auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!caja) return false;
  if (textos) *textos << TextoCaja(caja);
  QAbstractButton* b = nullptr;
  if (!preguntaNo.isEmpty() && caja->text().contains(preguntaNo))
    b = caja->button(QMessageBox::No);
  if (!b) b = caja->button(QMessageBox::Yes);
  if (!b) b = caja->button(QMessageBox::Ok);
  if (!b) b = caja->defaultButton();
  if (b) QTest::mouseClick(b, Qt::LeftButton);
  return true;
}

}  // namespace

// The 50 ms timer answers any message box while an event loop runs, a modal box's own loop
// included. There is one preguntaNo, so nested instances share it and the destructor of either
// clears it.
RespondeSiempre::RespondeSiempre(const QString& noA) : reloj_(new QTimer) {
  preguntaNo = noA;
  reloj_->setInterval(50);
  QObject::connect(reloj_, &QTimer::timeout, [this] { ContestaCaja(&textos_); });
  reloj_->start();
}

RespondeSiempre::~RespondeSiempre() {
  preguntaNo.clear();
  delete reloj_;
}

// Polls hecho every 20 ms up to ms, answering message boxes between polls; false on timeout. hecho
// is checked before the limit, so a condition met at the last poll still counts.
bool Espera(const std::function<bool()>& hecho, int ms, QStringList* textos) {
  QElapsedTimer reloj;
  reloj.start();
  while (!hecho()) {
    if (reloj.elapsed() > ms) return false;
    ContestaCaja(textos);
    QTest::qWait(20);
  }
  return true;
}

void EscribeEn(QLineEdit* caja, const QString& texto) {
  Activa(caja);
  QTest::mouseClick(caja, Qt::LeftButton);
  // Falls back to setFocus when the click did not give the box the focus; Return then commits the
  // typed text.
  if (!caja->hasFocus()) caja->setFocus(Qt::MouseFocusReason);
  caja->selectAll();
  QTest::keyClicks(caja, texto);
  QTest::keyClick(caja, Qt::Key_Return);
  QApplication::processEvents();
}

// QTest prints a FinGeneracion with this when a comparison fails and frees the returned copy. The
// names are indexed by the enum's value, so their order must match the enum's.
char* toString(FinGeneracion fin) {
  const char* nombres[] = {"Terminada",   "Parada",     "Cerrada",
                           "OtraVentana", "SinVentana", "Fallida"};
  return qstrdup(nombres[static_cast<int>(fin)]);
}

// Runs the generation command and tells how it ended. Message boxes are answered throughout, and a
// 50 ms timer cancels and names any other modal dialog except the generation window. The window's
// handler clicks Generar and waits up to ms; on timeout it clicks Parar and waits up to 30 s more.
// No modal left within 10 s gives Fallida, then any dialog cancelled gives OtraVentana; otherwise
// the handler's result, or SinVentana when the window never opened.
FinGeneracion Genera(Programa& p, QStringList* textos, int ms, const QString& noA,
                     const char* orden) {
  RespondeSiempre respuestas(noA);
  // A dialog of the program's own (not a message box, which is answered, nor the generation
  // window) in front, during the run or after it: the run cannot go on without the user, so
  // the dialog is cancelled and named, and the step says so.
  QStringList otras;
  QTimer vigilaOtras;
  vigilaOtras.setInterval(50);
  QObject::connect(&vigilaOtras, &QTimer::timeout, [&otras] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || qobject_cast<QMessageBox*>(d) || qobject_cast<TFormGenerar*>(d)) return;
    otras << QStringLiteral("(otra ventana: %1 %2)")
                 .arg(QString::fromLatin1(d->metaObject()->className()), d->objectName());
    d->reject();
  });
  vigilaOtras.start();
  FinGeneracion fin = FinGeneracion::Fallida;
  bool abierta = false;
  const QPointer<QTimer> vigia = AlAbrirse<TFormGenerar>([&fin, &abierta, ms](TFormGenerar* ventana) {
    abierta = true;
    QPointer<TFormGenerar> f(ventana);
    // The window closes itself (done) when the data check stops the run: nothing more
    // will come, and waiting for its Salir would only wait out the limit.
    auto cerrada = [f] { return !f || !f->isVisible(); };
    // The run is over when the window has closed, or when it is no longer running and shows Salir.
    auto acabada = [f, cerrada] {
      return cerrada() || (!f->EnMarcha() && f->BSalir->isVisible());
    };
    QTest::mouseClick(f->BGenerar, Qt::LeftButton);
    if (Espera(acabada, ms)) {
      fin = FinGeneracion::Terminada;
    } else if (f && f->BParar->isVisible()) {
      // Waited long enough: the user stops the run, or the window would stay open.
      QTest::mouseClick(f->BParar, Qt::LeftButton);
      if (Espera(acabada, 30000)) fin = FinGeneracion::Parada;
    }
    // A window that closed itself gives Cerrada, whatever the waits gave.
    if (cerrada()) {
      fin = FinGeneracion::Cerrada;
      return;
    }
    if (f->BSalir->isVisible()) QTest::mouseClick(f->BSalir, Qt::LeftButton);
    // Still visible after Salir, the window gives Fallida, whatever the waits gave.
    if (f && f->isVisible()) fin = FinGeneracion::Fallida;
  });
  p.Orden(orden);
  // The command has returned: a window that has not come will not, and the watch for it
  // must not act on a later one.
  if (!abierta) {
    // The QPointer is null if the watch has already gone, and deleting null does nothing.
    delete vigia.data();
    fin = FinGeneracion::SinVentana;
  }
  const bool sinModal = Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  vigilaOtras.stop();
  if (textos) *textos << respuestas.Textos() << otras;
  if (!sinModal) return FinGeneracion::Fallida;
  return otras.isEmpty() ? fin : FinGeneracion::OtraVentana;
}

bool GeneraTodas(Programa& p, QStringList* textos, int ms) {
  // True only for a run that finished by itself, not one stopped, closed or failed.
  return Genera(p, textos, ms) == FinGeneracion::Terminada;
}

// Both the parameters dialog and the Ok message box after it are armed before the command that
// opens them.
TMarcoDatos* EscuelaNueva(Programa& p, int dias, int horas) {
  AlAbrirse<TFormParaGen>([dias, horas](TFormParaGen* f) {
    f->EdDias->setValue(dias);
    f->EdHoras->setValue(horas);
    QTest::mouseClick(f->BOK, Qt::LeftButton);
  });
  Responde(QMessageBox::Ok);
  p.Orden("MNuevosdatos0");
  return p.Datos();
}

// Subject and teacher of the first live line (id equal to its index) whose group is grupo; an
// empty pair when none.
AsigYProf PrimeraLineaDe(const QString& grupo) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig& l = LineasAsig[i];
    if (l.id == i && QString::fromLatin1(plat::fieldString(l.GRUP)) == grupo)
      return {QString::fromLatin1(plat::fieldString(l.ASIG)),
              QString::fromLatin1(plat::fieldString(l.PROF))};
  }
  return {};
}

int NuevaLinea(Programa& p, TMarcoDatos* d, const QString& asig, const QString& grup,
               const QString& prof, const QString& horas, const QString& sesiones) {
  RejillaDatos* g = d->DBGridAsig;
  // The last row is made current before MInsertar, and the row that is current afterwards is the
  // one filled in and returned.
  ClicCelda(g, g->model()->rowCount() - 1, "NHORAS");
  p.Orden("MInsertar");
  QApplication::processEvents();
  const int fila = g->currentIndex().row();
  // Fields are written one at a time in this order, each committed with Return before the next.
  EscribeCelda(g, fila, "ASIG", asig);
  EscribeCelda(g, fila, "GRUP", grup);
  EscribeCelda(g, fila, "PROF", prof);
  EscribeCelda(g, fila, "NHORAS", horas);
  EscribeCelda(g, fila, "SESI", sesiones);
  return fila;
}

// With genera, the run must end Terminada or Parada; then up to 5 s is waited for a schedule grid
// in the solution panel. Null when any step fails.
TMarcoDatos* AbreConHorario(Programa& p, const fs::path& archivo, bool genera) {
  TMarcoDatos* d = p.Abre(archivo);
  if (!d) return nullptr;
  if (genera) {
    const FinGeneracion fin = Genera(p);
    if (fin != FinGeneracion::Terminada && fin != FinGeneracion::Parada) return nullptr;
  }
  TMainForm& m = p.Principal();
  return Espera([&m] { return Horario(m) != nullptr; }, 5000) ? d : nullptr;
}

bool GuardaYCierra(Programa& p) {
  p.Orden("MSalvarDatos");
  // The two modified flags are cleared after saving, so closing finds nothing marked as modified.
  SolucionModificada = DatosModificados = false;
  return p.Cierra();
}

bool NuevaSolucion(Programa& p) {
  RespondeSiempre respuestas;  // "La solución actual será eliminada. ¿Continuar?"
  p.Orden("MNuevaSol");
  // True when no modal dialog remains within 10 s.
  return Espera([] { return !QApplication::activeModalWidget(); }, 10000);
}

TMarcoSoluc* AbreSinColocar(Programa& p, const std::filesystem::path& archivo) {
  // Null when opening or clearing the solution fails; otherwise the first solution frame, shown on
  // its unplaced page.
  if (!p.Abre(archivo) || !NuevaSolucion(p)) return nullptr;
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (w) ClicPestana(w->PageControl(), w->PageControl()->widget(6));  // "Sin colocar"
  return w;
}

// Page 0 is shown before page 6 so the unplaced page is entered anew even if it was current. The
// row whose POSICION equals pieza is double clicked in column 1, haz works on the edit dialog, and
// the dialog is closed with Cerrar if haz left it open. True only when it opened and no modal
// remains within 20 s.
bool EditaSinColocar(TMarcoSoluc* w, int pieza,
                     const std::function<void(TFormEditarSesion1*)>& haz) {
  if (!w) return false;
  ClicPestana(w->PageControl(), w->PageControl()->widget(0));
  ClicPestana(w->PageControl(), w->PageControl()->widget(6));
  QTableView* v = w->VistaInforme("sincolocar");
  if (!v) return false;
  auto* modelo = static_cast<plat::TableModel*>(v->model());
  int fila = -1;
  for (int r = 0; r < v->model()->rowCount() && fila < 0; ++r)
    if (modelo->cursor()->row(r).field("POSICION").asInt() == pieza) fila = r;
  if (fila < 0) return false;
  bool abierto = false;
  AlAbrirse<TFormEditarSesion1>([&](TFormEditarSesion1* e) {
    abierto = true;
    Activa(e);
    haz(e);
    if (e->isVisible()) QTest::mouseClick(e->BCerrar, Qt::LeftButton);
  });
  v->scrollTo(v->model()->index(fila, 1));
  const QRect r = v->visualRect(v->model()->index(fila, 1));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
  return Espera([] { return !QApplication::activeModalWidget(); }, 20000) && abierto;
}

TMarcoDatos* BloqueaNombres(Programa& p, bool bloquear) {
  AlAbrirse<TFormParaGen>([bloquear](TFormParaGen* f) {
    // A click toggles the box, so it is clicked only when its state differs from bloquear.
    if (f->CBNoNuevosNomasgProfGrupAula->isChecked() != bloquear)
      QTest::mouseClick(f->CBNoNuevosNomasgProfGrupAula, Qt::LeftButton);
    QTest::mouseClick(f->BOK, Qt::LeftButton);
  });
  p.Orden("MParametrosGenerales");
  // Waits up to 5 s for a data frame and returns whatever is there then.
  Espera([&p] { return p.Datos() != nullptr; }, 5000);
  return p.Datos();
}

// Double clicks the first visible row of the errors grid whose first visible column, trimmed,
// starts with inicio; texto receives that text. False when no row matches.
bool DobleClicError(TMarcoDatos* d, const QString& inicio, QString* texto) {
  QApplication::processEvents();
  QTableView* e = d->gridErrores;
  int columna = 0;
  while (e->isColumnHidden(columna)) ++columna;
  for (int f = 0; f < e->model()->rowCount(); ++f) {
    const QModelIndex celda = e->model()->index(f, columna);
    if (e->isRowHidden(f) || !celda.data().toString().trimmed().startsWith(inicio)) continue;
    if (texto) *texto = celda.data().toString().trimmed();
    e->scrollTo(celda);
    const QPoint punto = e->visualRect(celda).center();
    Activa(e);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QTest::mouseDClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QApplication::processEvents();
    return true;
  }
  return false;
}

QString Errores() {
  QString r;
  // Empty when there is no data module or its error table is closed; otherwise one trimmed TEXTO
  // per record, each followed by a newline.
  if (!DataMod || !DataMod->TablaErrores.isOpen()) return r;
  plat::Cursor& t = DataMod->TablaErrores;
  for (int f = 0; f < t.recordCount(); ++f)
    r += QString::fromLatin1(t.row(f).field("TEXTO").asString()).trimmed() + QLatin1Char('\n');
  return r;
}

Modelo::Modelo(const fs::path& archivo) {
  if (!ReservaModelo()) return;
  // Leido is true only when LeeDatos returned 1; the path is converted to code page 1252 for the
  // reader.
  leido_ = LeeDatos(plat::pathTo1252(archivo).c_str()) == 1;
}

Modelo::~Modelo() {
  LiberaModelo();
}

int GruposLeidos(const fs::path& archivo) {
  Modelo leido(archivo);
  // The count is read while the Modelo is alive, before its destructor frees the model; -1 when
  // the file could not be read.
  return leido.Leido() ? NumGrupos : -1;
}

namespace {

// A fixed-width text field of the model, trimmed.
QString TextoCampo(const char* campo, std::size_t ancho) {
  // strnlen stops at the first NUL within the width, so a full field without a terminator is read
  // up to its width.
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, ancho))).trimmed();
}

}  // namespace

// Level and course of the first live group (id equal to its index), and how many live groups share
// both; all empty with 0 groups when none is live.
Curso PrimerCurso() {
  Curso r;
  for (int g = 0; g < NumGrupos && r.nivel.isEmpty(); ++g)
    if (Grupos[g].id == g) {
      r.nivel = TextoCampo(Grupos[g].G.NIVEL, sizeof Grupos[g].G.NIVEL);
      r.curso = TextoCampo(Grupos[g].G.CURSO, sizeof Grupos[g].G.CURSO);
    }
  for (int g = 0; g < NumGrupos; ++g)
    if (Grupos[g].id == g && TextoCampo(Grupos[g].G.NIVEL, sizeof Grupos[g].G.NIVEL) == r.nivel &&
        TextoCampo(Grupos[g].G.CURSO, sizeof Grupos[g].G.CURSO) == r.curso)
      ++r.grupos;
  return r;
}

// Abbreviations of the first cuantos live subject names in table order; fewer when the table has
// fewer.
QStringList NombresAsignatura(int cuantos) {
  QStringList r;
  for (int i = 0; i < NumNomAsigs && r.size() < cuantos; ++i)
    if (NomAsigs[i].id == i) r << TextoCampo(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV);
  return r;
}

// Copies of the live subject-department entries for asig; an empty depart matches any department.
std::vector<TAsigDepart> PlanesDe(const QString& asig, const QString& depart) {
  std::vector<TAsigDepart> r;
  for (int i = 0; i < NumAsigDeparts; ++i) {
    const TAsigDepart& a = AsigDeparts[i];
    if (a.id == i && TextoCampo(a.ASIG, sizeof a.ASIG) == asig &&
        (depart.isEmpty() || TextoCampo(a.DEPART, sizeof a.DEPART) == depart))
      r.push_back(a);
  }
  return r;
}

// Looks, in row order from (1,1), for a cell holding a line whose row also has another cell with
// no line and Coincidentes 0. Coordinates are 1-based, as PulsaCruce expects; r, c and cVacia are
// left changed even when the result is false.
bool Celdas(const TablaPGA& t, int& r, int& c, int& cVacia) {
  for (r = 1; r <= t.Filas(); ++r)
    for (c = 1; c <= t.Columnas(); ++c) {
      if (t.AsigDeCelda(r, c) == Ninguno) continue;
      for (cVacia = 1; cVacia <= t.Columnas(); ++cVacia)
        if (cVacia != c && t.AsigDeCelda(r, cVacia) == Ninguno && t.Coincidentes(r, cVacia) == 0)
          return true;
    }
  return false;
}

// Turns on the Pr/Gr/As view through the general parameters dialog when it is off; null when a
// modal stays past 10 s or the view is still off.
TMarcoDatos* ConVistaPGA(Programa& p) {
  if (!UsarVistaPrGrAs) {
    AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
      f->CBPrGrAs->setChecked(true);
      QTest::mouseClick(f->BOK, Qt::LeftButton);
    });
    p.Orden("MParametrosGenerales");
    if (!Espera([] { return !QApplication::activeModalWidget(); }, 10000)) return nullptr;
  }
  return UsarVistaPrGrAs ? p.Datos() : nullptr;
}

TMarcoDatos* AbreCruce(Programa& p, const fs::path& archivo) {
  if (!p.Abre(archivo)) return nullptr;
  TMarcoDatos* d = ConVistaPGA(p);
  if (d) ClicPestana(d->PageControl, d->TabPGA);
  return d;
}

void PulsaCruce(TPestanaPGA* t, int r, int c) {
  QTableView* v = t->OvcTablePGA;
  // The cross table's r and c are 1-based and the model's index 0-based: cell (1,1) is model index
  // (0,0).
  const QModelIndex i = v->model()->index(r - 1, c - 1);
  v->scrollTo(i);
  Activa(v);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
  QApplication::processEvents();
}

// All rows of the completer's model in its completion column, not just those the typed prefix
// shows; empty with no editor, completer or model.
QStringList EntradasLista(QLineEdit* editor) {
  QStringList r;
  QCompleter* lista = editor ? editor->completer() : nullptr;
  if (!lista || !lista->model()) return r;
  for (int f = 0; f < lista->model()->rowCount(); ++f)
    r << lista->model()->index(f, lista->completionColumn()).data().toString();
  return r;
}

namespace {
// Visible actions of the menus whose object name starts with MHistoria, in each visible menu bar.
std::vector<QAction*> ItemsHistoria(Programa& p) {
  std::vector<QAction*> items;
  for (QMenuBar* barra : p.Principal().findChildren<QMenuBar*>()) {
    if (!barra->isVisible()) continue;
    for (QMenu* m : barra->findChildren<QMenu*>())
      if (m->objectName().startsWith(QLatin1String("MHistoria")))
        for (QAction* a : m->actions())
          if (a->isVisible()) items.push_back(a);
  }
  return items;
}
}  // namespace

QStringList Historia(Programa& p) {
  QStringList r;
  // Each item's data holds a file path string, the same text ItemHistoria compares with.
  for (QAction* a : ItemsHistoria(p)) r << a->data().toString();
  return r;
}

// First enabled, visible history item whose data equals the path's string; null otherwise.
QAction* ItemHistoria(Programa& p, const fs::path& archivo) {
  for (QAction* a : ItemsHistoria(p))
    if (a->isEnabled() && a->data().toString() == QString::fromStdString(archivo.string()))
      return a;
  return nullptr;
}

void PonNombreEscuela(Programa& p, const QString& nombre) {
  AlAbrirse<TFormParaGen>([nombre](TFormParaGen* f) {
    f->EdNombreCentro->setFocus();
    // All the current name is selected so the typed name replaces it.
    f->EdNombreCentro->selectAll();
    QTest::keyClicks(f->EdNombreCentro, nombre);
    QTest::mouseClick(f->BOK, Qt::LeftButton);
  });
  p.Orden("MParametrosGenerales");
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
}

QString NombreAcercaDe(Programa& p) {
  // Returned unchanged when the About box did not open.
  QString nombre = QStringLiteral("(no se abri\u00F3)");
  AlAbrirse<TFormAcercade>([&nombre](TFormAcercade* a) {
    nombre = a->OvcLabelNombre->text();
    QTest::mouseClick(a->BOK, Qt::LeftButton);
  });
  p.Orden("MAcercaDe");
  Espera([] { return !QApplication::activeModalWidget(); }, 10000);
  return nombre;
}

}  // namespace escenario
