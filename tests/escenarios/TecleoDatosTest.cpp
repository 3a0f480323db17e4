// Every way a user types into the data window and ends the edit reaches the saved file.
// One table of cases: where the value is typed (a grid's column or a record field), how
// the edit ends (Tab, Enter, a click into another row or on another tab, the navigator's
// ✓, a tool-bar button, a menu command, Salvar datos, Imprimir, closing with Yes) and what
// is typed (a valid value, letters in a number, a text too long, nothing). Each case types
// as the user does, ends the edit, saves, reads the file back with the program's reader
// and checks the value, that line numbers stay unique and that no error row is listed
// twice. A value the field cannot hold is refused with a message and the old one stays.
//
// To add a place to type: a Sitio in Sitios() (how to reach the field, another row, the
// value the file holds), then its rows in tecleo_data().
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <map>

#include "Escenario.h"
#include "dataentry/forms/NavegadorDatos.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "printing/Informe.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

// How the edit ends.
enum class Fin {
  Tab,
  Enter,
  OtraFila,
  OtraPestana,
  Confirmar,
  BotonBarra,
  Menu,
  Salvar,
  Imprimir,
  Cerrar
};

// What is typed.
enum class Valor { Valido, Letras, Largo, Vacio };

const char* NombreFin(Fin f) {
  switch (f) {
    case Fin::Tab:
      return "Tab";
    case Fin::Enter:
      return "Enter";
    case Fin::OtraFila:
      return "otra fila";
    case Fin::OtraPestana:
      return "otra pestana";
    case Fin::Confirmar:
      return "confirmar";
    case Fin::BotonBarra:
      return "boton de la barra";
    case Fin::Menu:
      return "menu";
    case Fin::Salvar:
      return "Salvar datos";
    case Fin::Imprimir:
      return "Imprimir";
    case Fin::Cerrar:
      return "cerrar con Si";
  }
  return "";
}

const char* NombreValor(Valor v) {
  switch (v) {
    case Valor::Valido:
      return "valido";
    case Valor::Letras:
      return "letras";
    case Valor::Largo:
      return "largo";
    case Valor::Vacio:
      return "vacio";
  }
  return "";
}

// Parts of the refusal messages.
const QString kNoEsNumero = QStringLiteral("no es un valor entero v\u00E1lido");
const QString kDemasiadoLargo = QStringLiteral("demasiado largo");
const QString kDesconocido = QStringLiteral("desconocid");

// A field whose value is taken from a list (subjects, groups, teachers, rooms).
bool CampoDeLista(const char* campo) {
  const QString c = QString::fromLatin1(campo);
  static const QRegularExpression lista(
      QStringLiteral("^(ASIG|ACTIV|GRUP|PROF|PR[0-9]+|AULA[0-9]+)$"));
  return lista.match(c).hasMatch();
}

// The working table of a kind, by the data module's name.
plat::Cursor& Tabla(const char* nombre) {
  TDataMod& dm = *DataMod;
  const std::map<std::string, plat::Cursor*> tablas = {
      {"NomAsg", &dm.TablaNomAsg}, {"Prof", &dm.TablaProf},
      {"Grup", &dm.TablaGrup},     {"Aula", &dm.TablaAula},
      {"Asig", &dm.TablaAsig},     {"AsigProf", &dm.TablaAsigProf},
      {"Conex", &dm.TablaConex},   {"AsigDepart", &dm.TablaAsigDepart}};
  return *tablas.at(nombre);
}

// The text of a field of the row whose ID is id, read from the table's file as it stands
// (a cursor of its own: no filter, no current row moved).
QString EnTabla(const char* tabla, int id, const char* campo) {
  plat::Cursor& t = Tabla(tabla);
  plat::Cursor c(*t.database(), t.tableName());
  if (!c.open()) return QStringLiteral("<no abre>");
  for (int p = 0; p < c.recordCount(); ++p) {
    const plat::RecordView r = c.row(p);
    if (!r.field("ID").isNull() && r.field("ID").asInt() == id)
      return plat::toQString(r.field(campo).asString()).trimmed();
  }
  return QStringLiteral("<sin fila>");
}

// The values of N that more than one row of the table has (by its file, unfiltered).
QStringList NumerosRepetidos(const char* tabla) {
  plat::Cursor& t = Tabla(tabla);
  plat::Cursor c(*t.database(), t.tableName());
  if (!c.open()) return {QStringLiteral("<no abre>")};
  QMap<int, int> vistos;
  for (int p = 0; p < c.recordCount(); ++p) ++vistos[c.row(p).field("N").asInt()];
  QStringList r;
  for (auto it = vistos.begin(); it != vistos.end(); ++it)
    if (it.value() > 1) r << QString::number(it.key());
  return r;
}

// The error rows listed twice.
QStringList ErroresRepetidos() {
  QStringList r;
  if (!DataMod || !DataMod->TablaErrores.isOpen()) return r;
  plat::Cursor& t = DataMod->TablaErrores;
  QSet<QString> vistos;
  for (int f = 0; f < t.recordCount(); ++f) {
    const plat::RecordView v = t.row(f);
    const QString texto = plat::toQString(v.field("TEXTO").asString()).trimmed();
    if (texto.isEmpty()) continue;
    const QString clave = texto + QLatin1Char('|') + plat::toQString(v.field("TABLA").asString()) +
                          QLatin1Char('|') + QString::number(v.field("LINEA").asInt()) +
                          QLatin1Char('|') + QString::number(v.field("ITEM").asInt());
    if (vistos.contains(clave)) r << texto;
    vistos.insert(clave);
  }
  return r;
}

// Keys pressed as the user presses them: through the active window, which hands them to
// the focused widget (or to an open pop-up list, as the platform does).
QWindow* Ventana() {
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  return activa->windowHandle();
}

void Pulsa(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
  QTest::sendKeyEvent(QTest::Click, Ventana(), static_cast<Qt::Key>(tecla), texto, mod);
  QApplication::processEvents();
}

void AlFoco(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  Pulsa(tecla, mod);
}

void TextoAlFoco(const QString& texto) {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    const int tecla = u == ' ' ? Qt::Key_Space : TeclaDe(c);
    Pulsa(tecla, u >= 'A' && u <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

// Types over the value of the field that has the focus, as the user does: on a grid's
// cell the first key opens its editor (an empty value: F2, all selected, Backspace); in
// a record field all selected, then the keys.
void Teclea(const QString& texto) {
  QWidget* w = QApplication::focusWidget();
  if (!w) qFatal("nothing has the focus");
  if (qobject_cast<QAbstractItemView*>(w)) {
    if (texto.isEmpty()) {
      AlFoco(Qt::Key_F2);
      AlFoco(Qt::Key_A, Qt::ControlModifier);
      AlFoco(Qt::Key_Backspace);
    } else {
      TextoAlFoco(texto);
    }
    return;
  }
  AlFoco(Qt::Key_A, Qt::ControlModifier);
  if (texto.isEmpty())
    AlFoco(Qt::Key_Backspace);
  else
    TextoAlFoco(texto);
}

// Where a value is typed.
struct Sitio {
  // The working table of the field (its rows must keep unique numbers).
  const char* tabla;
  const char* campo;
  // Whatever the tab needs before it shows (none: the data window as opened); returns the
  // data window.
  std::function<TMarcoDatos*(Programa&, TMarcoDatos*)> prepara;
  // The tab it is on.
  QWidget* TMarcoDatos::*pestana;
  // Puts the focus on the field of a row; returns the row's ID (-1 when it cannot).
  std::function<int(TMarcoDatos*)> situa;
  // Clicks another row of the same grid.
  std::function<void(TMarcoDatos*)> otraFila;
  // The navigator whose ✓ posts the record (none: no ✓ on that tab).
  const char* navegador = nullptr;
  // The field holds a number (letters are refused).
  bool numero = false;
  // Width in characters.
  int ancho = 0;
  // The box takes no more than its width as it is typed (a record's box, a grid's cell): a
  // longer text stops at the width, with nothing to refuse afterwards unless what is left
  // is refused as any value would be (then by the words of refusaCortado).
  bool cortaAlTeclear = false;
  QString refusaCortado;
  // The value the model read from the file holds, as text, for the record of that ID.
  std::function<QString(int id)> leido;
  // The value stored now (none: the field of the table's row).
  std::function<QString(int id)> actual;
  // The printed list of the tab shows the field.
  bool impreso = false;
  // What the file holds after a valid or empty value was typed.
  std::function<QString(const QString&)> guardado = [](const QString& t) { return t; };
  QString valido;
};

QString Entero(const QString& t) {
  return t.isEmpty() ? QStringLiteral("0") : t;
}

// A grid row by the ID of its record, and the record's row in the first grid row whose
// field is not "*".
int PrimeraFila(QTableView* g) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (Celda(g, f, QStringLiteral("ABREV")).trimmed() != QLatin1String("*")) return f;
  return -1;
}

// A record field of an entity tab: its record chosen in the tab's grid, then a click
// into the edit.
std::function<int(TMarcoDatos*)> Ficha(RejillaDatos* TMarcoDatos::*rejilla, const char* edicion) {
  return [rejilla, edicion](TMarcoDatos* d) {
    RejillaDatos* g = d->*rejilla;
    const int fila = PrimeraFila(g) + 1;
    ClicCelda(g, fila, "ABREV");
    auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(edicion));
    if (!e || !e->isEnabled()) return -1;
    QTest::mouseClick(e, Qt::LeftButton);
    QApplication::processEvents();
    if (!e->hasFocus()) return -1;
    return IdDeFila(g, fila);
  };
}

std::function<void(TMarcoDatos*)> OtraFilaDe(RejillaDatos* TMarcoDatos::*rejilla) {
  return [rejilla](TMarcoDatos* d) {
    RejillaDatos* g = d->*rejilla;
    ClicCelda(g, PrimeraFila(g) + 2, "ABREV");
  };
}

// A cell of a grid: the row clicked, the focus left on the grid.
std::function<int(TMarcoDatos*)> CeldaDe(RejillaDatos* TMarcoDatos::*rejilla, int fila,
                                         const char* campo, bool conOtraFila = true) {
  return [rejilla, fila, campo, conOtraFila](TMarcoDatos* d) {
    RejillaDatos* g = d->*rejilla;
    // Another row to click into, unless the case needs none.
    if (g->model()->rowCount() < fila + (conOtraFila ? 2 : 1)) return -1;
    ClicCelda(g, fila, campo);
    if (!g->hasFocus()) return -1;
    return IdDeFila(g, fila);
  };
}

std::function<void(TMarcoDatos*)> OtraCelda(RejillaDatos* TMarcoDatos::*rejilla, int fila,
                                            const char* campo) {
  return [rejilla, fila, campo](TMarcoDatos* d) { ClicCelda(d->*rejilla, fila + 1, campo); };
}

// The record grid's rows of an entity tab until the lines grid under it shows at least two
// lines; then a click on the first line's field.
std::function<int(TMarcoDatos*)> LineaDeEntidad(RejillaDatos* TMarcoDatos::*registro,
                                                RejillaDatos* TMarcoDatos::*lineas,
                                                const char* campo) {
  return [registro, lineas, campo](TMarcoDatos* d) {
    RejillaDatos* g = d->*registro;
    RejillaDatos* l = d->*lineas;
    for (int f = PrimeraFila(g); f >= 0 && f < g->model()->rowCount(); ++f) {
      ClicCelda(g, f, "ABREV");
      if (l->model()->rowCount() < 2) continue;
      ClicCelda(l, 0, campo);
      return l->hasFocus() ? IdDeFila(l, 0) : -1;
    }
    return -1;
  };
}

// The availability editor's text, for the record chosen in the record grid.
std::function<int(TMarcoDatos*)> TextoPref(RejillaDatos* TMarcoDatos::*registro) {
  return [registro](TMarcoDatos* d) {
    RejillaDatos* g = d->*registro;
    const int fila = PrimeraFila(g) + 1;
    ClicCelda(g, fila, "ABREV");
    if (!FormPref || !FormPref->isVisible()) return -1;
    QPlainTextEdit* texto = FormPref->EditPref;
    Activa(texto);
    QTest::mouseClick(texto->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    return texto->hasFocus() ? IdDeFila(g, fila) : -1;
  };
}

// A condition text as the model gives it back.
QString Condicion(const char* codigo) {
  char texto[TamTextoCondicion];
  CondicionATexto(codigo, texto, sizeof texto);
  return plat::toQString(texto).trimmed();
}

QString CondicionDeTexto(const QString& t) {
  char codigo[TamCondicion];
  TextoACondicion(codigo, plat::fromQString(t).c_str());
  return Condicion(codigo);
}

// The cross table's tab, once the general parameters offer it ("Usar Vista Pr/Gr/As"
// ticked as the user does; the data window is made anew).
TMarcoDatos* ConCruce(Programa& p, TMarcoDatos* d) {
  if (UsarVistaPrGrAs) return d;
  AlAbrirse<TFormParaGen>([](TFormParaGen* f) {
    f->CBPrGrAs->setChecked(true);
    QTest::mouseClick(f->BOK, Qt::LeftButton);
  });
  p.Orden("MParametrosGenerales");
  if (!Espera([] { return !QApplication::activeModalWidget(); }, 10000)) return nullptr;
  return UsarVistaPrGrAs ? p.Datos() : nullptr;
}

// The n-th filled cell of the cross table clicked; its line's slot.
int CeldaCruce(TMarcoDatos* d, int n) {
  TPestanaPGA* t = d->PestanaPGA;
  QTableView* v = t->OvcTablePGA;
  Activa(v);
  for (int r = 1; r <= t->Tabla.Filas(); ++r)
    for (int c = 1; c <= t->Tabla.Columnas(); ++c) {
      if (t->Tabla.AsigDeCelda(r, c) == Ninguno || n-- > 0) continue;
      const QModelIndex i = v->model()->index(r - 1, c - 1);
      v->scrollTo(i);
      QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
      QApplication::processEvents();
      return t->Tabla.AsigDeCelda(r, c);
    }
  return -1;
}

const TLineaAsig* Linea(int id) {
  const TLineaAsig* l = LineaAsig(id);
  return l && l->id == id ? l : nullptr;
}

// The pupils of the line with this ID as the file gave them.
QString AlumnosLeidos(int id) {
  const TLineaAsig* l = Linea(id);
  return l ? QString::number(l->NALUM) : QStringLiteral("<sin linea>");
}

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

const std::map<QString, Sitio>& Sitios() {
  static const std::map<QString, Sitio> sitios = [] {
    std::map<QString, Sitio> s;
    // The subject lines.
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "NALUM";
      x.pestana = &TMarcoDatos::TabAsig;
      x.situa = CeldaDe(&TMarcoDatos::DBGridAsig, 2, "NALUM");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridAsig, 2, "NALUM");
      x.numero = true;
      x.ancho = 4;
      // Four digits are more pupils than the field's mask takes.
      x.cortaAlTeclear = true;
      x.refusaCortado = QStringLiteral("Caracteres inv\u00E1lidos");
      x.valido = QStringLiteral("87");
      x.impreso = true;
      x.leido = AlumnosLeidos;
      x.guardado = Entero;
      s[QStringLiteral("lineas.NALUM")] = x;
    }
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "NHORAS";
      x.pestana = &TMarcoDatos::TabAsig;
      x.situa = CeldaDe(&TMarcoDatos::DBGridAsig, 3, "NHORAS");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridAsig, 3, "NHORAS");
      // A number of hours, a half sign at its end.
      x.numero = true;
      x.ancho = 3;
      x.valido = QStringLiteral("5");
      x.leido = [](int id) {
        const TLineaAsig* l = Linea(id);
        return l ? Texto(l->NHORAS, sizeof l->NHORAS) : QStringLiteral("<sin linea>");
      };
      s[QStringLiteral("lineas.NHORAS")] = x;
    }
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "ASIG";
      x.pestana = &TMarcoDatos::TabAsig;
      x.situa = CeldaDe(&TMarcoDatos::DBGridAsig, 4, "ASIG");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridAsig, 4, "ASIG");
      x.ancho = 4;
      x.valido = QString();  // set from the school: another subject's abbreviation
      x.leido = [](int id) {
        const TLineaAsig* l = Linea(id);
        return l ? Texto(l->ASIG, sizeof l->ASIG) : QStringLiteral("<sin linea>");
      };
      s[QStringLiteral("lineas.ASIG")] = x;
    }
    // A teacher's record.
    {
      Sitio x;
      x.tabla = "Prof";
      x.campo = "NOMBRE";
      x.pestana = &TMarcoDatos::TabProfes;
      x.situa = Ficha(&TMarcoDatos::DBGridProf, "wwDBEditNomProf");
      x.otraFila = OtraFilaDe(&TMarcoDatos::DBGridProf);
      x.navegador = "wwDBNavigator1";
      x.ancho = 40;
      x.cortaAlTeclear = true;
      x.valido = QStringLiteral("Profesora Nueva");
      x.impreso = true;
      x.leido = [](int id) {
        return id >= 0 && id < NumProfesores && Profesores[id].id == id
                   ? Texto(Profesores[id].NOMBRE, sizeof Profesores[id].NOMBRE)
                   : QStringLiteral("<sin profesor>");
      };
      s[QStringLiteral("profesores.NOMBRE")] = x;
    }
    {
      Sitio x;
      x.tabla = "Prof";
      x.campo = "MAXHDIA";
      x.pestana = &TMarcoDatos::TabProfes;
      x.situa = Ficha(&TMarcoDatos::DBGridProf, "wwDBEditMaxHProf");
      x.otraFila = OtraFilaDe(&TMarcoDatos::DBGridProf);
      x.navegador = "wwDBNavigator1";
      x.numero = true;
      x.ancho = 6;
      x.valido = QStringLiteral("4");
      x.leido = [](int id) {
        return id >= 0 && id < NumProfesores && Profesores[id].id == id
                   ? QString::number(Profesores[id].MAXIMO)
                   : QStringLiteral("<sin profesor>");
      };
      x.guardado = Entero;
      s[QStringLiteral("profesores.MAXHDIA")] = x;
    }
    // The subject names.
    {
      Sitio x;
      x.tabla = "NomAsg";
      x.campo = "NOMBRE";
      x.pestana = &TMarcoDatos::TabNomAsg;
      x.situa = CeldaDe(&TMarcoDatos::DBGridNomAsg, 2, "NOMBRE");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridNomAsg, 2, "NOMBRE");
      x.ancho = 40;
      x.cortaAlTeclear = true;
      x.valido = QStringLiteral("Tecnolog\u00EDa nueva");
      x.leido = [](int id) {
        return id >= 0 && id < NumNomAsigs && NomAsigs[id].id == id
                   ? Texto(NomAsigs[id].NOMBRE, sizeof NomAsigs[id].NOMBRE)
                   : QStringLiteral("<sin nombre>");
      };
      s[QStringLiteral("nombres.NOMBRE")] = x;
      x.campo = "POND";
      x.situa = CeldaDe(&TMarcoDatos::DBGridNomAsg, 3, "POND");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridNomAsg, 3, "POND");
      x.numero = true;
      x.ancho = 6;
      x.valido = QStringLiteral("3");
      x.leido = [](int id) {
        return id >= 0 && id < NumNomAsigs && NomAsigs[id].id == id
                   ? QString::number(NomAsigs[id].POND)
                   : QStringLiteral("<sin nombre>");
      };
      x.guardado = Entero;
      s[QStringLiteral("nombres.POND")] = x;
    }
    // A group's and a room's record.
    {
      Sitio x;
      x.tabla = "Grup";
      x.campo = "DESCRIP";
      x.pestana = &TMarcoDatos::TabGrupos;
      x.situa = Ficha(&TMarcoDatos::DBGridGrup, "wwDBEditDescripGrup");
      x.otraFila = OtraFilaDe(&TMarcoDatos::DBGridGrup);
      x.navegador = "wwDBNavigator2";
      x.ancho = 40;
      x.valido = QStringLiteral("Grupo de tarde");
      x.leido = [](int id) {
        return id >= 0 && id < NumGrupos && Grupos[id].id == id
                   ? Texto(Grupos[id].TEXTO, sizeof Grupos[id].TEXTO)
                   : QStringLiteral("<sin grupo>");
      };
      s[QStringLiteral("grupos.DESCRIP")] = x;
      x.campo = "MAXALUM";
      x.situa = Ficha(&TMarcoDatos::DBGridGrup, "wwDBEditMaxAGrup");
      x.numero = true;
      x.ancho = 6;
      x.valido = QStringLiteral("28");
      x.leido = [](int id) {
        return id >= 0 && id < NumGrupos && Grupos[id].id == id ? QString::number(Grupos[id].MAXIMO)
                                                                : QStringLiteral("<sin grupo>");
      };
      x.guardado = Entero;
      s[QStringLiteral("grupos.MAXALUM")] = x;
    }
    {
      Sitio x;
      x.tabla = "Aula";
      x.campo = "NOMBRE";
      x.pestana = &TMarcoDatos::TabAulas;
      x.situa = Ficha(&TMarcoDatos::DBGridAula, "wwDBEditNomAula");
      x.otraFila = OtraFilaDe(&TMarcoDatos::DBGridAula);
      x.navegador = "wwDBNavigator3";
      x.ancho = 40;
      x.valido = QStringLiteral("Laboratorio 2");
      x.leido = [](int id) {
        return id >= 0 && id < NumAulas && Aulas[id].id == id
                   ? Texto(Aulas[id].NOMBRE, sizeof Aulas[id].NOMBRE)
                   : QStringLiteral("<sin aula>");
      };
      s[QStringLiteral("aulas.NOMBRE")] = x;
    }
    // A teacher's lines.
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "NALUM";
      x.pestana = &TMarcoDatos::TabProfes;
      x.situa = LineaDeEntidad(&TMarcoDatos::DBGridProf, &TMarcoDatos::DBGridAsigProf, "NALUM");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridAsigProf, 0, "NALUM");
      x.numero = true;
      x.ancho = 4;
      x.valido = QStringLiteral("19");
      x.leido = AlumnosLeidos;
      x.guardado = Entero;
      s[QStringLiteral("lineasProfesor.NALUM")] = x;
    }
    // The lines of a connection.
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "NALUM";
      x.pestana = &TMarcoDatos::TabConex;
      x.situa = CeldaDe(&TMarcoDatos::DBGridConex, 0, "NALUM");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridConex, 0, "NALUM");
      x.numero = true;
      x.ancho = 4;
      x.valido = QStringLiteral("23");
      x.leido = AlumnosLeidos;
      x.guardado = Entero;
      s[QStringLiteral("conexiones.NALUM")] = x;
    }
    // The teacher-subject lines.
    {
      Sitio x;
      x.tabla = "AsigProf";
      x.campo = "NGR1";
      x.pestana = &TMarcoDatos::TabAsigProf;
      x.situa = CeldaDe(&TMarcoDatos::DBGridAsigDeProf, 0, "NGR1");
      x.otraFila = OtraCelda(&TMarcoDatos::DBGridAsigDeProf, 0, "NGR1");
      x.numero = true;
      x.ancho = 2;
      x.valido = QStringLiteral("2");
      x.leido = [](int id) {
        return id >= 0 && id < NumAsigProfs && AsigProfs[id].id == id
                   ? QString::number(AsigProfs[id].NGR[0])
                   : QStringLiteral("<sin fila>");
      };
      x.guardado = Entero;
      s[QStringLiteral("asigProf.NGR1")] = x;
    }
    // The cross table's editors: what they store goes into the line at once.
    {
      Sitio x;
      x.tabla = "Asig";
      x.campo = "NALUM";
      x.prepara = ConCruce;
      x.pestana = &TMarcoDatos::TabPGA;
      x.situa = [](TMarcoDatos* d) {
        const int linea = CeldaCruce(d, 0);
        QLineEdit* e = d->PestanaPGA->EdNAlum;
        Activa(e);
        QTest::mouseClick(e, Qt::LeftButton);
        QApplication::processEvents();
        return e->hasFocus() ? linea : -1;
      };
      x.otraFila = [](TMarcoDatos* d) { CeldaCruce(d, 1); };
      x.numero = true;
      x.ancho = 3;
      x.valido = QStringLiteral("31");
      x.leido = AlumnosLeidos;
      x.actual = [](int id) {
        const TLineaAsig* l = Linea(id);
        return l && l->NALUM ? QString::number(l->NALUM) : QString();
      };
      x.guardado = Entero;
      s[QStringLiteral("cruce.NALUM")] = x;
    }
    // The department plan: a line of the department shown, its subject typed first.
    {
      Sitio x;
      x.tabla = "AsigDepart";
      x.campo = "NHORAS";
      x.prepara = [](Programa&, TMarcoDatos* d) -> TMarcoDatos* {
        ClicPestana(d->PageControl, d->TabDepart);
        RejillaDatos* g = d->DBGridAsigDepart;
        if (g->model()->rowCount() < 1) return nullptr;
        QString asig;
        for (int i = 0; i < NumNomAsigs && asig.isEmpty(); ++i)
          if (NomAsigs[i].id == i) asig = Texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV);
        ClicCelda(g, 0, "ASIG");
        Teclea(asig);
        AlFoco(Qt::Key_Return);
        return d;
      };
      x.pestana = &TMarcoDatos::TabDepart;
      x.situa = CeldaDe(&TMarcoDatos::DBGridAsigDepart, 0, "NHORAS", false);
      x.numero = true;
      x.ancho = 3;
      x.valido = QStringLiteral("4");
      x.leido = [](int id) {
        return id >= 0 && id < NumAsigDeparts && AsigDeparts[id].id == id
                   ? Texto(AsigDeparts[id].NHORAS, sizeof AsigDeparts[id].NHORAS)
                   : QStringLiteral("<sin linea del plan>");
      };
      s[QStringLiteral("plan.NHORAS")] = x;
    }
    // The availability editor's condition text of a teacher.
    {
      Sitio x;
      x.tabla = "Prof";
      x.campo = "PREF";
      x.pestana = &TMarcoDatos::TabProfes;
      x.situa = TextoPref(&TMarcoDatos::DBGridProf);
      x.otraFila = OtraFilaDe(&TMarcoDatos::DBGridProf);
      x.ancho = 80;
      x.valido = QStringLiteral("Lx(1,2)");
      x.leido = [](int id) {
        return id >= 0 && id < NumProfesores && Profesores[id].id == id
                   ? Condicion(Profesores[id].PREF)
                   : QStringLiteral("<sin profesor>");
      };
      x.actual = [](int id) {
        return id >= 0 && id < NumProfesores && Profesores[id].id == id
                   ? Condicion(Profesores[id].PREF)
                   : QStringLiteral("<sin profesor>");
      };
      x.guardado = CondicionDeTexto;
      s[QStringLiteral("preferencias.texto")] = x;
    }
    return s;
  }();
  return sitios;
}

// The text typed for a value.
QString Tecleado(const Sitio& s, Valor v, const QString& valido) {
  switch (v) {
    case Valor::Valido:
      return valido;
    case Valor::Letras:
      return QStringLiteral("ab");
    case Valor::Largo:
      return QString(s.ancho + 1, QLatin1Char(s.numero ? '7' : 'W'));
    case Valor::Vacio:
      return QString();
  }
  return {};
}

// The table is long: ctest runs it in parts side by side. TECLEO_PARTE="k/n" keeps the
// rows whose place in the table is k modulo n, and the cases outside the table in part 0
// alone; without it (the program run by hand) everything runs.
struct Parte {
  int k = 0, n = 1;
};
Parte ParteDeLaTabla() {
  Parte p;
  const QList<QByteArray> partes = qgetenv("TECLEO_PARTE").split('/');
  if (partes.size() != 2) return p;
  bool bienK = false, bienN = false;
  const int k = partes[0].toInt(&bienK), n = partes[1].toInt(&bienN);
  if (bienK && bienN && n > 0 && k >= 0 && k < n) p = {k, n};
  return p;
}

}  // namespace

// Each case starts the program in the program folder, opens a copy of the example school
// of its own, types, saves, closes the program and reads the saved file with the
// program's reader.
class TecleoDatosTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Carpeta> carpeta_;
  std::unique_ptr<Programa> programa_;
  int archivos_ = 0;

  Programa& P() {
    if (!programa_) programa_ = std::make_unique<Programa>();
    return *programa_;
  }
  // The program started, and a fresh copy of the example school opened.
  TMarcoDatos* AbreCopia(std::filesystem::path& archivo) {
    archivo =
        carpeta_->Copia("examples/escuela.dat", "escuela" + std::to_string(++archivos_) + ".dat");
    return P().Abre(archivo);
  }
  // The program closed as the user closes it (Yes to any question): gone.
  bool Cierra() {
    RespondeSiempre respuestas;
    const bool cerrada = !programa_ || programa_->Cierra();
    programa_.reset();
    return cerrada;
  }
  // The program closed, and the saved file read by its reader.
  std::unique_ptr<Modelo> Reabre(const std::filesystem::path& archivo) {
    if (!Cierra()) return nullptr;
    auto m = std::make_unique<Modelo>(archivo);
    if (!m->Leido()) return nullptr;
    return m;
  }

 private slots:
  void initTestCase() { carpeta_ = std::make_unique<Carpeta>(); }
  void init() { AvisosSonFallos(); }
  // Whatever a failed case left open goes with the program.
  void cleanup() { programa_.reset(); }
  void cleanupTestCase() { carpeta_.reset(); }

  void tecleo_data() {
    QTest::addColumn<QString>("sitio");
    QTest::addColumn<int>("fin");
    QTest::addColumn<int>("valor");
    const Parte parte = ParteDeLaTabla();
    auto fila = [parte, indice = 0](const char* sitio, Fin f, Valor v) mutable {
      if (indice++ % parte.n != parte.k) return;
      QTest::addRow("%s %s %s", sitio, NombreFin(f), NombreValor(v))
          << QString::fromLatin1(sitio) << static_cast<int>(f) << static_cast<int>(v);
    };
    const Fin todos[] = {Fin::Tab,  Fin::Enter,  Fin::OtraFila, Fin::OtraPestana, Fin::BotonBarra,
                         Fin::Menu, Fin::Salvar, Fin::Imprimir, Fin::Cerrar};
    const Fin basicos[] = {Fin::Tab, Fin::Enter, Fin::OtraFila, Fin::Salvar};
    // Every way to end the edit: a grid's cell, a cell with a list of abbreviations, a
    // record field (whose navigator's ✓ ends it too).
    for (const char* sitio : {"lineas.NALUM", "lineas.ASIG", "profesores.NOMBRE"})
      for (Fin f : todos) fila(sitio, f, Valor::Valido);
    fila("profesores.NOMBRE", Fin::Confirmar, Valor::Valido);
    // Each grid and record field, and the editors beside the tables.
    for (const char* sitio :
         {"lineas.NHORAS", "nombres.NOMBRE", "grupos.DESCRIP", "aulas.NOMBRE",
          "lineasProfesor.NALUM", "conexiones.NALUM", "asigProf.NGR1", "cruce.NALUM"})
      for (Fin f : basicos) fila(sitio, f, Valor::Valido);
    for (const char* sitio : {"grupos.DESCRIP", "aulas.NOMBRE"})
      fila(sitio, Fin::Confirmar, Valor::Valido);
    for (Fin f : {Fin::OtraFila, Fin::OtraPestana, Fin::Salvar, Fin::Cerrar})
      fila("preferencias.texto", f, Valor::Valido);
    // The department plan's first line has no other row to click into.
    for (Fin f : {Fin::Tab, Fin::Enter, Fin::OtraPestana, Fin::Salvar})
      fila("plan.NHORAS", f, Valor::Valido);
    // Letters in a number: refused, with a message, the old number kept.
    for (Fin f : todos) fila("lineas.NALUM", f, Valor::Letras);
    for (Fin f : {Fin::Tab, Fin::Enter, Fin::OtraFila, Fin::Confirmar, Fin::Salvar})
      fila("profesores.MAXHDIA", f, Valor::Letras);
    for (Fin f : {Fin::Enter, Fin::Confirmar}) fila("grupos.MAXALUM", f, Valor::Letras);
    for (const char* sitio :
         {"lineas.NHORAS", "nombres.POND", "lineasProfesor.NALUM", "asigProf.NGR1", "plan.NHORAS"})
      fila(sitio, Fin::Enter, Valor::Letras);
    // Too long: a box stops at its width as it is typed (the pupils' four digits are then
    // refused by the field's mask, with a message, the old value kept); a lookup's text
    // names no entry, refused.
    for (Fin f : {Fin::Tab, Fin::Enter, Fin::OtraFila, Fin::Salvar, Fin::Cerrar})
      fila("lineas.NALUM", f, Valor::Largo);
    for (Fin f : {Fin::Enter, Fin::Confirmar, Fin::Salvar})
      fila("profesores.NOMBRE", f, Valor::Largo);
    for (const char* sitio : {"lineas.ASIG", "nombres.NOMBRE"})
      fila(sitio, Fin::Enter, Valor::Largo);
    // Nothing: the field emptied.
    for (Fin f : {Fin::Tab, Fin::Enter, Fin::OtraFila, Fin::Salvar, Fin::Cerrar})
      fila("lineas.NALUM", f, Valor::Vacio);
    for (Fin f : {Fin::Tab, Fin::Confirmar}) fila("profesores.NOMBRE", f, Valor::Vacio);
    fila("preferencias.texto", Fin::OtraFila, Valor::Vacio);
  }

  void tecleo() {
    QFETCH(QString, sitio);
    QFETCH(int, fin);
    QFETCH(int, valor);
    const Sitio& s = Sitios().at(sitio);
    const Fin f = static_cast<Fin>(fin);
    const Valor v = static_cast<Valor>(valor);
    std::filesystem::path archivo;
    TMarcoDatos* d = AbreCopia(archivo);
    QVERIFY(d);
    if (s.prepara) d = s.prepara(P(), d);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->*s.pestana);
    const int id = s.situa(d);
    QVERIFY2(id >= 0, "the field cannot be reached");
    auto ahora = [&s, id] { return s.actual ? s.actual(id) : EnTabla(s.tabla, id, s.campo); };
    const QString antes = ahora();
    QString valido = s.valido;
    if (valido.isEmpty()) {
      // Another subject name's abbreviation.
      for (int i = 0; i < NumNomAsigs && valido.isEmpty(); ++i)
        if (NomAsigs[i].id != Ninguno) {
          const QString a = Texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV);
          if (a != antes) valido = a;
        }
    }
    const QString tecleado = Tecleado(s, v, valido);
    const bool cortado = v == Valor::Largo && s.cortaAlTeclear;
    const bool rechazado = (v == Valor::Largo && (!cortado || !s.refusaCortado.isEmpty())) ||
                           (v == Valor::Letras && s.numero);
    const QString queda = cortado ? tecleado.left(s.ancho) : tecleado;
    QStringList mensajes;
    auto impresos = std::make_shared<QStringList>();
    {
      RespondeSiempre respuestas;
      Teclea(tecleado);
      switch (f) {
        case Fin::Tab:
          AlFoco(Qt::Key_Tab);
          break;
        case Fin::Enter:
          AlFoco(Qt::Key_Return);
          break;
        case Fin::OtraFila:
          s.otraFila(d);
          break;
        case Fin::OtraPestana:
          ClicPestana(d->PageControl, d->TabComent);
          break;
        case Fin::Confirmar: {
          auto* nav = d->findChild<NavegadorDatos*>(QString::fromLatin1(s.navegador));
          QVERIFY(nav);
          QTest::mouseClick(nav->Boton(BotonNav::Confirmar), Qt::LeftButton);
          break;
        }
        case Fin::BotonBarra: {
          auto* b = P().Principal().findChild<QToolButton*>(QStringLiteral("SBLayout1"));
          QVERIFY(b && b->isEnabled());
          QTest::mouseClick(b, Qt::LeftButton);
          break;
        }
        case Fin::Menu:
          P().Orden("MMarcoDatos");
          break;
        case Fin::Salvar:
          P().Orden("MSalvarDatos");
          break;
        case Fin::Imprimir:
          AlAbrirse<TFormConfImp>([impresos](TFormConfImp* c) {
            AlAbrirse<TFormVistaPrevia>([impresos](TFormVistaPrevia* vista) {
              for (const TPaginaInforme& pagina : vista->Documento().Paginas)
                for (const TPrimitiva& e : pagina.elementos)
                  if (e.tipo == TPrimitiva::Texto) *impresos << plat::toQString(e.texto).trimmed();
              vista->done(1);
            });
            c->BOK->click();
          });
          P().Orden("MImprimir");
          QTest::qWait(20);
          break;
        case Fin::Cerrar:
          // The questions are answered (Yes) by this case's own answers.
          QVERIFY(P().Cierra());
          programa_.reset();
          break;
      }
      QApplication::processEvents();
      mensajes = respuestas.Textos();
    }
    if (f != Fin::Cerrar) {
      // The edit ended: the table holds the outcome before anything else is done.
      if (f != Fin::Salvar && f != Fin::Imprimir)
        QCOMPARE(ahora(), rechazado ? antes : s.actual ? s.guardado(queda) : queda);
      RespondeSiempre respuestas;
      P().Orden("MSalvarDatos");
      QCOMPARE(NumerosRepetidos(s.tabla), QStringList());
      QCOMPARE(ErroresRepetidos(), QStringList());
    }
    // What was printed is what was typed.
    if (f == Fin::Imprimir && v == Valor::Valido && s.impreso)
      QVERIFY2(impresos->contains(tecleado), qPrintable(impresos->join(QLatin1Char('|'))));
    const QString avisos = mensajes.join(QLatin1Char('\n'));
    if (v == Valor::Letras && s.numero)
      QVERIFY2(avisos.contains(kNoEsNumero), qPrintable(avisos));
    else if (v == Valor::Largo && !cortado)
      // A text longer than a lookup field names no entry of its list: the user is told it
      // is unknown rather than too long.
      QVERIFY2(avisos.contains(CampoDeLista(s.campo) ? kDesconocido : kDemasiadoLargo),
               qPrintable(avisos));
    else if (v == Valor::Largo && !s.refusaCortado.isEmpty())
      QVERIFY2(avisos.contains(s.refusaCortado), qPrintable(avisos));
    else
      QVERIFY2(!avisos.contains(kNoEsNumero) && !avisos.contains(kDemasiadoLargo),
               qPrintable(avisos));
    const auto leido = Reabre(archivo);
    QVERIFY(leido);
    QCOMPARE(s.leido(id), rechazado ? s.guardado(antes) : s.guardado(queda));
  }

  // Along a line with Tab: the pupils, Tab, the hours, Tab. Both values are the line's, the
  // line stays where it is with its number, and the focus stays in the grid: on a line of
  // the file and on a new line added by Down on the last one.
  void tabPorLaLinea_data() {
    QTest::addColumn<bool>("nueva");
    QTest::newRow("linea existente") << false;
    QTest::newRow("linea nueva") << true;
  }

  void tabPorLaLinea() {
    if (ParteDeLaTabla().k != 0) QSKIP("in part 0 of the table");
    QFETCH(bool, nueva);
    std::filesystem::path archivo;
    int id = -1;
    {
      TMarcoDatos* d = AbreCopia(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int filas = g->model()->rowCount();
      if (nueva) {
        ClicCelda(g, filas - 1, "NALUM");
        AlFoco(Qt::Key_Down);
        QCOMPARE(g->model()->rowCount(), filas + 1);
      } else {
        ClicCelda(g, 2, "NALUM");
      }
      const int fila = g->currentIndex().row();
      const QString n = Celda(g, fila, QStringLiteral("N"));
      TextoAlFoco(QStringLiteral("20"));
      AlFoco(Qt::Key_Tab);
      TextoAlFoco(QStringLiteral("3"));
      AlFoco(Qt::Key_Tab);
      QVERIFY2(g->isAncestorOf(QApplication::focusWidget()) || g->hasFocus(),
               QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                           : "nothing");
      QCOMPARE(g->currentIndex().row(), fila);
      QCOMPARE(Columna(g, QStringLiteral("SESI")), g->currentIndex().column());
      id = IdDeFila(g, fila);
      QVERIFY(id >= 0);
      QCOMPARE(Celda(g, fila, QStringLiteral("N")), n);
      QCOMPARE(EnTabla("Asig", id, "NALUM"), QStringLiteral("20"));
      QCOMPARE(EnTabla("Asig", id, "NHORAS"), QStringLiteral("3"));
      P().Orden("MSalvarDatos");
      QCOMPARE(NumerosRepetidos("Asig"), QStringList());
    }
    const auto leido = Reabre(archivo);
    QVERIFY(leido);
    const TLineaAsig* l = Linea(id);
    QVERIFY(l);
    QCOMPARE(l->NALUM, 20);
    QCOMPARE(Texto(l->NHORAS, sizeof l->NHORAS), QStringLiteral("3"));
  }

  // Down on the last teacher adds one; ✗ takes it away again, with what was typed into it,
  // and the file never holds it.
  void cancelarQuitaElProfesorNuevo() {
    if (ParteDeLaTabla().k != 0) QSKIP("in part 0 of the table");
    std::filesystem::path archivo;
    int profesores = 0;
    {
      TMarcoDatos* d = AbreCopia(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridProf;
      const int filas = g->model()->rowCount();
      profesores = NumProfesores;
      ClicCelda(g, filas - 1, "NOMBRE");
      AlFoco(Qt::Key_Down);
      QCOMPARE(g->model()->rowCount(), filas + 1);
      // The new teacher's abbreviation is typed first.
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("wwDBEditAbrevProf"));
      Teclea(QStringLiteral("NUE"));
      auto* nav = d->findChild<NavegadorDatos*>(QStringLiteral("wwDBNavigator1"));
      QVERIFY(nav);
      // What was typed is dropped once the user says so.
      QString pregunta;
      Responde(QMessageBox::Yes, &pregunta);
      QTest::mouseClick(nav->Boton(BotonNav::Cancelar), Qt::LeftButton);
      QApplication::processEvents();
      QCOMPARE(pregunta, QString::fromUtf8("¿Desechar los  cambios en el Registro?"));
      QCOMPARE(g->model()->rowCount(), filas);
      QCOMPARE(Fila(g, QStringLiteral("ABREV"), QStringLiteral("NUE")), -1);
      // ✗ on a teacher of the file changes nothing.
      ClicCelda(g, 3, "NOMBRE");
      const QString nombre = Celda(g, 3, QStringLiteral("NOMBRE"));
      QTest::mouseClick(nav->Boton(BotonNav::Cancelar), Qt::LeftButton);
      QApplication::processEvents();
      QCOMPARE(g->model()->rowCount(), filas);
      QCOMPARE(Celda(g, 3, QStringLiteral("NOMBRE")), nombre);
      P().Orden("MSalvarDatos");
    }
    const auto leido = Reabre(archivo);
    QVERIFY(leido);
    int usados = 0;
    for (int i = 0; i < NumProfesores; ++i) usados += Profesores[i].id != Ninguno;
    QCOMPARE(usados, profesores);
  }

  // Commits one after another (a quick filter changed twice, the focus gone to the docked
  // availability editor) list every error and every section heading once.
  void erroresSinRepetir() {
    if (ParteDeLaTabla().k != 0) QSKIP("in part 0 of the table");
    std::filesystem::path archivo;
    TMarcoDatos* d = AbreCopia(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabAsig);
    const QString profesor = Celda(d->DBGridAsig, 0, QStringLiteral("PROF")).trimmed();
    EscribeEn(d->CBProfFiltro->lineEdit(), profesor);
    EscribeEn(d->CBProfFiltro->lineEdit(), QString());
    auto secciones = [] {
      return Errores().split(QLatin1Char('\n')).filter(QStringLiteral("EN ASIGNATURAS")).size();
    };
    QCOMPARE(ErroresRepetidos(), QStringList());
    QVERIFY(secciones() <= 2);
    // A line's sessions that do not add up to its hours: an error of the lines.
    ClicCelda(d->DBGridAsig, 1, "SESI");
    AlFoco(Qt::Key_F2);
    AlFoco(Qt::Key_A, Qt::ControlModifier);
    Teclea(QStringLiteral("111111111"));
    AlFoco(Qt::Key_Return);
    QVERIFY(FormPref && FormPref->isVisible());
    for (int k = 0; k < 2; ++k) {
      ClicCelda(FormPref->gridPref, 0, nullptr);
      ClicCelda(d->DBGridAsig, 2, "NALUM");
    }
    QVERIFY(Errores().contains(QStringLiteral("Total de sesiones diferente")));
    QCOMPARE(ErroresRepetidos(), QStringList());
    QVERIFY(secciones() <= 2);
  }
};

ESCENARIO_MAIN(TecleoDatosTest)
#include "TecleoDatosTest.moc"
