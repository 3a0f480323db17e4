// Scenario tests: the program started as its entry starts it (TPrograma: the same
// hooks, factories and windows, no test doubles), in a fresh program folder holding the
// shipped data files, driven as a user drives it: menu commands, keys typed into grid
// cells, answers clicked in message boxes and file dialogs.
#pragma once

#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/forms/Programa.h"
#include "shell/forms/TAplicacion.h"
#include "support/ModalPrueba.h"
#include "support/TempProgramFolder.h"

class TMainForm;
class TMarcoSoluc;
class TRejillaHorario;

class QAction;
class QSplitterHandle;
class TMainForm;
class TMarcoDatos;
struct TAsigDepart;
class TablaPGA;
class TPestanaPGA;
class TFormEditarSesion1;

namespace escenario {

// Every scenario fails on the warnings that tell of a lost edit (call from init()).
void AvisosSonFallos();

// A long scenario runs in parts side by side (call from init(), skipping the case when
// false): the variable, "k/n", keeps the cases whose place, counted as they start, is k
// modulo n. Without it (the program run by hand) every case runs.
bool EnEstaParte(const char* variable);

// A fresh program folder (the shipped data/ copied in, as the set-up does) that is the
// current folder while it lives.
class Carpeta {
 public:
  Carpeta();
  const std::filesystem::path& Ruta() const { return carpeta_.path(); }
  // Copies a file of the source tree (relative to its root) into the folder.
  std::filesystem::path Copia(const std::string& desdeRaiz, const std::string& nombre) const;

 private:
  testing_support::TempProgramFolder carpeta_;
};

// The program, started and shown (at 1200 x 800; maximised by the desktop at the size the
// window chose for itself, as main shows it, when `comoMain`).
class Programa {
 public:
  explicit Programa(bool comoMain = false);
  ~Programa();
  TMainForm& Principal() const;
  TMarcoDatos* Datos() const;
  // A menu command, as a click on its item: the action found by its component name must
  // be visible in the shown menu bar and enabled.
  void Orden(const char* accion);
  // "Abrir datos" with this file chosen in the file dialog; the data window it opens.
  TMarcoDatos* Abre(const std::filesystem::path& archivo);
  // Closes the program as the user does (the main window's close button); false when the
  // window stayed open.
  bool Cierra();

 private:
  std::unique_ptr<TPrograma> programa_;
};

// Acts on the next modal dialog of type T once it shows.
using testing_support::AlAbrirse;

// A box's text as the user reads it: a list it shows apart, in a part that scrolls, as the
// text's last lines.
QString TextoCaja(const QMessageBox* caja);
// The next message box is answered with this button; its text goes to *texto.
void Responde(QMessageBox::StandardButton boton, QString* texto = nullptr);
// The next file dialog gets this file name typed and accepted.
void EligeArchivo(const std::filesystem::path& ruta);
// The next file dialog is cancelled.
void CancelaArchivo();

// Makes the widget's window the active one, as a click on it does.
void Activa(QWidget* w);
// Clicks a cell of a grid, types the text (replacing the cell's text) and presses Enter.
void EscribeCelda(QTableView* rejilla, int fila, const QString& campo, const QString& texto);
// Clicks a cell of a grid by field, its window made the active one first; no field: the
// first column.
void ClicCelda(QTableView* g, int fila, const char* campo);
// A mouse click on the cell of a grid's row whose field holds the number n (however it is
// padded); false when no row holds it.
bool ClicFilaNumero(QTableView* g, const QString& campo, int n);
// The ID of a grid's row, -1 when it has none.
int IdDeFila(QTableView* g, int fila);
// The column of a grid whose field is `campo` (a data window grid), -1 when none.
int Columna(QTableView* rejilla, const QString& campo);
// The text of a cell by field.
QString Celda(QTableView* rejilla, int fila, const QString& campo);
// The first row whose field holds the text, -1 when none.
int Fila(QTableView* rejilla, const QString& campo, const QString& texto);
// A teacher row of the grid other than the "*" one, from the k-th on; -1 when none.
int FilaProfesor(QTableView* g, int k);
// Whether a teacher of the open school has this name.
bool HayProfesor(const QString& nombre);
// The rows of a table file as "FIELD=value ..." texts, in file order; none when it does
// not open.
QStringList FilasTabla(const std::filesystem::path& tabla, const std::vector<const char*>& campos);
// The timetable of the solution window docked in the main window, null while it has none.
TRejillaHorario* Horario(TMainForm& m);
// A press on a cell of the timetable, as the mouse does.
void PulsaCelda(TRejillaHorario* g, int col, int fila);
// Imprimir on a list: the paper question answered (lying when apaisado), the preview saved
// into pdf and closed; the windows that showed, in order.
QStringList ImprimeLista(Programa& p, const QString& pdf, bool apaisado = false);
// Clicks the tab of a tab widget that shows this page.
void ClicPestana(QTabWidget* pestanas, QWidget* pagina);
// The main window's outer size (its frame included) becomes ancho x alto, as far as the
// desktop lets it.
void RedimensionaConMarco(TMainForm& m, int ancho, int alto);
// Drags a splitter's handle by delta pixels across its splitter, as the mouse does.
void ArrastraAsa(QSplitterHandle* asa, int delta);
// The key of a letter or digit, Qt::Key_unknown for any other character (a capital gives
// its letter's key: Shift is the caller's).
Qt::Key TeclaDe(QChar c);
// Types keys into the focused widget of a grid's window.
void Teclas(QWidget* w, const QString& texto);

// A key as the user presses it: through the active window to its focused widget (or an
// open pop-up list). A message box gone leaves no window active here, so the modal window
// then is made the active one first, as the desktop does.
void PulsaTecla(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {});
// Letters, digits and spaces typed one key at a time (a capital with Shift).
void EscribeTeclas(const QString& texto);

// Runs the event loop until `hecho` holds (false after `ms` milliseconds). Every message
// box that shows meanwhile is answered with Yes (or OK) and its text added to *textos.
bool Espera(const std::function<bool()>& hecho, int ms, QStringList* textos = nullptr);
// Types into a line edit as the user does: a click into it, the text selected and
// replaced, Enter.
void EscribeEn(QLineEdit* caja, const QString& texto);

// The texts of the data check's errors list, one a line.
QString Errores();

// While it lives, every message box that shows is answered with Yes (or OK) and its
// text kept: for steps that run their own modal loops (a generation run). A question whose
// text holds `noA` (when given) is answered No.
class RespondeSiempre {
 public:
  explicit RespondeSiempre(const QString& noA = {});
  ~RespondeSiempre();
  const QStringList& Textos() const { return textos_; }

 private:
  QTimer* reloj_;
  QStringList textos_;
};

// How a run of "Todas las sesiones" ended: by itself, by "Parar" once the wait was over (the
// timetable holds what it had placed), or another way: the window closed by itself (the
// data check stopped the run: nothing was generated), another dialog came in front of it
// and stayed (it is cancelled), the command opened no generation window, or the window did
// not close.
enum class FinGeneracion { Terminada, Parada, Cerrada, OtraVentana, SinVentana, Fallida };
// Its name, for a test's failure message.
char* toString(FinGeneracion fin);
// "Poner > Todas las sesiones" as the user runs it: Generar, the run waited for ms, then
// "Parar" pressed if it still runs, and Salir. Every message box meanwhile is answered Yes
// (or OK) and its text added to *textos, but a question whose text holds `noA` (when given),
// answered No. The wait ends as soon as the window goes another way, which the result tells.
// `orden` names another command of the "Poner" and "Mover" menus to run the same way
// ("MPonerNoColocadas" ...).
FinGeneracion Genera(Programa& p, QStringList* textos = nullptr, int ms = 120000,
                     const QString& noA = {}, const char* orden = "MPonerTodas");
// The same, true only when the run ended by itself.
bool GeneraTodas(Programa& p, QStringList* textos = nullptr, int ms = 120000);

// The subject and teacher of the open school's first subject line of the group; empty
// when it has none.
struct AsigYProf {
  QString asig, prof;
};
AsigYProf PrimeraLineaDe(const QString& grupo);
// A new line typed at the end of the subject lines (the "Asignaturas" tab in sight):
// subject, group, teacher, hours and sessions; its row in the grid.
int NuevaLinea(Programa& p, TMarcoDatos* d, const QString& asig, const QString& grup,
               const QString& prof, const QString& horas, const QString& sesiones);
// "Abrir datos" with this file, "Todas las sesiones" generated when asked (a run that is
// still going after two minutes is stopped: what it placed is the timetable), and the
// solution window's timetable waited for; the data window, null when a step failed.
TMarcoDatos* AbreConHorario(Programa& p, const std::filesystem::path& archivo, bool genera = false);
// "Nuevos datos" as the user makes a new school: the general parameters dialog with these
// days and hours accepted, then the notice; the new data window, null when none came.
TMarcoDatos* EscuelaNueva(Programa& p, int dias, int horas);
// "Salvar datos", then the program closed as the user does, with nothing left to ask about
// (a generated solution is not saved by it); false when the window stayed open.
bool GuardaYCierra(Programa& p);
// "Nueva solución" with its question answered Yes: every session unplaced; false when a
// dialog stayed open.
bool NuevaSolucion(Programa& p);
// The school opened, a new solution made and its "Sin colocar" list shown; null when a
// step fails.
TMarcoSoluc* AbreSinColocar(Programa& p, const std::filesystem::path& archivo);
// How many groups a saved data file holds, read by the program's own reader; -1 when it
// does not read.
int GruposLeidos(const std::filesystem::path& archivo);
// The "Sin colocar" page of `w` entered afresh (its list made again) and the row of the
// piece double-clicked: the session editor that opens is handed to `haz`, and closed with
// its button if `haz` left it open. False when the row is not in the list or no editor
// opened.
bool EditaSinColocar(TMarcoSoluc* w, int pieza,
                     const std::function<void(TFormEditarSesion1*)>& haz);
// "Parámetros generales" with the names' lock ticked or not, then OK; the data window made
// anew.
TMarcoDatos* BloqueaNombres(Programa& p, bool bloquear = true);
// Double-clicks the shown row of the data window's errors list whose text starts so; its
// whole text goes to *texto.
bool DobleClicError(TMarcoDatos* d, const QString& inicio, QString* texto = nullptr);

// Reads a saved data file into the model, as the program's own reader does, after the
// program has gone (the model is reserved here and freed by the caller's Modelo).
class Modelo {
 public:
  explicit Modelo(const std::filesystem::path& archivo);
  ~Modelo();
  bool Leido() const { return leido_; }

 private:
  bool leido_ = false;
};

// A course of the open (or just read) school: the level and course of its first group and
// how many groups share them.
struct Curso {
  QString nivel, curso;
  int grupos = 0;
};
Curso PrimerCurso();
// The abbreviations of the first `cuantos` subject names of the open (or just read) school.
QStringList NombresAsignatura(int cuantos);
// The department plan lines of the open (or just read) school for this subject (and of this
// department, when one is given), in file order.
std::vector<TAsigDepart> PlanesDe(const QString& asig, const QString& depart = QString());

// Of the "Pr/Gr/As" cross table: the first filled cell (r, c) whose row has an empty cell
// cVacia that no line matches either; false when there is none.
bool Celdas(const TablaPGA& t, int& r, int& c, int& cVacia);

// The cross table's tab offered: "Usar Vista Pr/Gr/As" ticked in the general parameters as
// the user does (they make the data window anew); the data window, null when not offered.
TMarcoDatos* ConVistaPGA(Programa& p);
// The file opened, the cross table offered and its tab clicked.
TMarcoDatos* AbreCruce(Programa& p, const std::filesystem::path& archivo);
// One click on cell (r, c) of the cross table (counted from 1), scrolled into sight first.
void PulsaCruce(TPestanaPGA* t, int r, int c);

// The abbreviations a cell editor's lookup lists (the first column of its list), in order.
QStringList EntradasLista(QLineEdit* editor);
// The recent files the Historia menu of the menu bar in use shows, in its order.
QStringList Historia(Programa& p);
// The item of that menu that names this file (its whole path); null when none.
QAction* ItemHistoria(Programa& p, const std::filesystem::path& archivo);
// "Parámetros generales" with the school's name typed over the one shown, then OK.
void PonNombreEscuela(Programa& p, const QString& nombre);
// The school's name the about box shows.
QString NombreAcercaDe(Programa& p);

}  // namespace escenario

// A scenario program: the application object of the program itself, offscreen.
#define ESCENARIO_MAIN(Clase)                 \
  int main(int argc, char** argv) {           \
    TAplicacion app(argc, argv);              \
    Clase prueba;                             \
    QTEST_SET_MAIN_SOURCE_PATH                \
    return QTest::qExec(&prueba, argc, argv); \
  }
