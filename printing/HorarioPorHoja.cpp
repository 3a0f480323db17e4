// One timetable per block: the title band of each record, then its hour rows, the
// comment row and the subject list, then a gap.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editing/Edicion.h"
#include "files/Config.h"
#include "files/NombreCentro.h"
#include "model/Bloques.h"
#include "model/Mensajes.h"
#include "model/Utilidades.h"
#include "platform/FixedText.h"
#include "printing/CeldaInforme.h"
#include "printing/Horarios.h"
#include "solution/TextoCelda.h"

namespace {

// strnlen stops at the first NUL or after ancho bytes, so a fixed-size field filled to the end
// without a terminator is still read only within its size.
std::string Campo(const char* texto, std::size_t ancho) {
  return std::string(texto, strnlen(texto, ancho));
}

// Kinds 1 and 4 take the piece's effective teacher, 2 and 5 its group, and every other kind its
// room: the owner whose timetable this kind prints. The grouping matches TablaDeInforme.
int Efectiva(int kind, int pieza) {
  switch (kind) {
    case 1:
    case 4:
      return ProfesorEfectivo(pieza);
    case 2:
    case 5:
      return GrupoEfectivo(pieza);
    default:
      return AulaEfectiva(pieza);
  }
}

// Returns -1 when the table is null, the entity or slot is out of range, or the entity has no
// occupancy array. The slot index is d * NumHoras * 2 + R, as FilaHora builds it.
int PiezaCapa0(const TEntidad* t, int entidad, int slot) {
  if (!t || !EnRango(entidad, NumEntidades(t)) || !t[entidad].Ocupacion ||
      !EnRango(slot, CeldasSemana))
    return -1;
  return t[entidad].Ocupacion[slot];
}

// The width of the hour column: the widest hour text printed, with room around it.
double PrimeraColumna(const TConfigCelda& c, const TFuente& otros, TMedidor& m) {
  // Hour h spans half-hour rows 2h-2 and 2h-1; without half hours the step of 2 reads only each
  // hour's first row. Example: hours 3..5 read R = 4, 6, 8. The result is at least 20, with 10 of
  // room added.
  double ancho = 0;
  const int paso = UsarMediasHoras ? 1 : 2;
  for (int R = std::max(0, 2 * (c.PrimeraHora - 1)); R <= 2 * c.UltimaHora - 1 && R < NumFilasHora;
       R += paso)
    ancho = std::max(ancho, m.Ancho(otros, Campo(TablaHoras[R].Texto, 21)));
  return std::max(20.0, ancho + 10);
}

// Where the title's page number stands, and the room its text takes.
constexpr double kXPagina = 368;
// Measured to reserve the page label's width, both in Titulo and in AnchoHorarioPorHoja, so the
// width check matches what is printed.
constexpr char kMuestraPagina[] = "P.: 0000";
// The subject list's four columns, in widths of "O": abbreviation, name, group, teacher.
constexpr double kXLista[4] = {0, 6, 36, 42};
// Each column ends where the next starts (0+6, 6+30, 36+6), 72 widths of "O" in all, which
// AnchoHorarioPorHoja uses as the list's width.
constexpr double kAnchoLista[4] = {6, 30, 6, 30};

// Built once and run once: Hace moves doc_ out. The referenced configuration, selection, records
// and measurer must outlive it. escritor_ is declared after doc_, so doc_ already exists when the
// writer is bound to it in the initialiser list; swapping the two fields would bind the writer to
// an unbuilt document.
class InformeHorario {
 public:
  InformeHorario(int kind, TConfigCelda& c, const TSeleccionImpresion& sel,
                 const std::vector<TRegistroHorario>& regs, const std::string& actual, TMedidor& m)
      : kind_(kind),
        c_(c),
        sel_(sel),
        regs_(regs),
        actual_(actual),
        m_(m),
        tabla_(TablaDeInforme(kind)),
        escritor_(doc_) {}

  // Returns a document with page setup only when the kind has no table or there are no hours or
  // days.
  TDocumentoInforme Hace();

 private:
  void Prepara();
  void Titulo(const TRegistroHorario& r, int numero, int entidad);
  void FilaHora(int R, int entidad);
  void FilaComentario(int entidad);
  void FilasLista(int entidad);
  int EscribeCelda(TBanda& b, int pieza, int d, int sub, int R, int entidad, double x);
  void PreparaLista(int entidad);

  int kind_;
  TConfigCelda& c_;
  const TSeleccionImpresion& sel_;
  const std::vector<TRegistroHorario>& regs_;
  std::string actual_;
  TMedidor& m_;
  const TEntidad* tabla_;
  TDocumentoInforme doc_;
  TEscritorBandas escritor_;
  bool color_ = true;
  TFuente otros_;
  double altoTexto_ = 0, anchoO_ = 0, altoFila_ = 0, anchoCol_ = 0, primeraCol_ = 0;
  int primera_ = 1, ultima_ = 1;
  int lineasFila_ = 1;
  std::vector<std::array<std::string, 4>> lista_;
  TTablaInforme* tablaActual_ = nullptr;
};

TDocumentoInforme InformeHorario::Hace() {
  doc_.AnchoMm = sel_.Ancho;
  doc_.AltoMm = sel_.Alto;
  doc_.MargenSupMm = sel_.MargenSup;
  doc_.MargenIzqMm = sel_.MargenIzq;
  doc_.MargenInfMm = sel_.MargenInf;
  doc_.MargenDerMm = sel_.MargenDer;
  doc_.Columnas = std::max(1, sel_.Columnas);
  doc_.Titulo = "Horarios";
  // RecortaHoras clamps the caller's own configuration, since c_ is a reference.
  if (!tabla_ || !RecortaHoras(c_) || NumDias <= 0) return std::move(doc_);
  Prepara();
  // The counter advances for every record, skipped or not, so the printed number and the
  // Desde/Hasta range both refer to the 1-based position in regs_.
  int contador = 0;
  bool primero = true;
  for (const TRegistroHorario& r : regs_) {
    ++contador;
    // Records whose abbreviation starts with '*' never print, but they still take a number.
    if (!r.Abrev.empty() && r.Abrev[0] == '*') continue;
    // Only the first filter that is set applies: current timetable, then a range with both ends
    // positive, then the abbreviation list, then the department for teachers. The list is matched
    // as ",ABR,", so ",1A,2B," selects "1A" but not "A".
    if (sel_.SoloHorarioActual) {
      if (r.Abrev != actual_) continue;
    } else if (sel_.Desde > 0 && sel_.Hasta > 0) {
      if (contador < sel_.Desde || contador > sel_.Hasta) continue;
    } else if (!sel_.Abreviaturas.empty()) {
      if (sel_.Abreviaturas.find("," + r.Abrev + ",") == std::string::npos) continue;
    } else if (kind_ == 1 && !sel_.Departamento.empty()) {
      if (!MismoDepartamento(r.Depart, sel_.Departamento)) continue;
    }
    // The first timetable printed never forces a break; every later one starts a new column, or a
    // new page when there is one column.
    if (c_.UnoPorHoja && !primero) {
      if (doc_.Columnas > 1)
        escritor_.NuevaColumna();
      else
        escritor_.NuevaPagina();
    }
    primero = false;
    const int32_t id = BuscaEntidad(tabla_, r.Abrev.c_str(), -1);
    // A record the model does not hold prints its empty grid and title.
    const int entidad = EnRango(id, NumEntidades(tabla_)) ? id : -1;
    // Besides the drawn bands, each record gets a plain text table: a header of a blank cell and
    // the day names, then one row per hour row.
    doc_.Tablas.push_back({r.Abrev, {}});
    tablaActual_ = &doc_.Tablas.back();
    {
      std::vector<std::string> cab{""};
      for (int d = 0; d < NumDias && d < 7; ++d)
        cab.push_back(std::string(plat::fieldView(NombresDias[d])));
      tablaActual_->filas.push_back(cab);
    }
    Titulo(r, contador, entidad);
    lista_.clear();
    // The list is collected before the hour rows but printed after the comment row.
    if (c_.AnadirLista && entidad >= 0) PreparaLista(entidad);
    const int paso = UsarMediasHoras ? 1 : 2;
    // Example: hours 1..6 without half hours print R = 0, 2, ..., 10.
    for (int R = 2 * primera_ - 2; R < 2 * ultima_; R += paso) FilaHora(R, entidad);
    // With only the list wanted, -2 asks for a 4-high spacer instead of the comment box.
    if (c_.AnadirComentarios || c_.AnadirLista) FilaComentario(c_.AnadirComentarios ? entidad : -2);
    if (c_.AnadirLista) FilasLista(entidad);
    TBanda hueco;
    hueco.alto = 17;
    escritor_.Escribe(hueco);
  }
  // doc_ is left moved-from, so Hace cannot be run twice.
  return std::move(doc_);
}

void InformeHorario::Prepara() {
  // Draft mode prints without colour, and then the other texts are black.
  color_ = c_.VerColor && !c_.Borrador;
  otros_ = c_.Fuentes[FuenteOtrosTextos];
  if (!color_) otros_.Color = ColorNegro;
  primera_ = c_.PrimeraHora;
  ultima_ = c_.UltimaHora;
  // Two units of padding over the font height.
  altoTexto_ = m_.Alto(otros_) + 2;
  anchoO_ = m_.Ancho(otros_, "O");
  altoFila_ = c_.NumLineas * c_.AltoLinea + 4;
  anchoCol_ = c_.AnchoCelda + 4;
  primeraCol_ = PrimeraColumna(c_, otros_, m_);
}

void InformeHorario::Titulo(const TRegistroHorario& r, int numero, int entidad) {
  (void)entidad;
  TBanda b;
  // Tall enough for the 70 units of title lines plus the day headings at 0.2 × altoTexto_ + 70.
  b.alto = std::floor(altoTexto_ * 1.5 + 70);
  const double ancho = escritor_.AnchoColumna();
  // Each label is clipped to what is left of the column from x, and never to a negative width.
  auto etiqueta = [&](std::string texto, double x, double y, const TFuente& f) {
    const double w = std::min(m_.Ancho(f, texto) + 2, std::max(0.0, ancho - x));
    b.Pon(EtiquetaInforme(std::move(texto), x, y, w, m_.Alto(f) + 2, f));
  };
  TFuente arial8 = FuenteInforme("Arial", 8);
  etiqueta(EtiquetaProducto, 2, 1, arial8);
  etiqueta(std::string(plat::fieldView(NombreCentro)), 112, 0, otros_);
  const char* quien = kind_ == 1 ? TituloProfesor : kind_ == 2 ? TituloGrupo : TituloAula;
  etiqueta(
      std::string(plat::fieldView(TituloHorario)) + " - " + std::string(plat::fieldView(quien, 21)),
      0, 19, otros_);
  {
    // The label carries the conPagina flag and reserves the width of kMuestraPagina, so room is
    // kept for a four-digit page.
    TPrimitiva p = EtiquetaInforme("P.: ", kXPagina, 19, m_.Ancho(otros_, kMuestraPagina) + 2,
                                   altoTexto_, otros_);
    p.conPagina = true;
    b.Pon(std::move(p));
  }
  etiqueta("N\xBA " + std::to_string(numero), 1, 37, otros_);
  etiqueta(r.Abrev, 53, 37, otros_);
  // Groups show their shift, level, course and group instead of a name.
  if (kind_ != 2) etiqueta(r.Nombre, 101, 37, otros_);
  if (kind_ == 2)
    etiqueta(r.Turno + " - " + r.Nivel + " - " + r.Curso + " - " + r.Grupo, 165, 37, otros_);
  char buf[120];
  if (kind_ == 1) {
    const std::string t =
        TextoMensajeSeccion("Datos", "LDepartProf", "Departamento:", buf, sizeof buf);
    etiqueta(t + " " + r.Depart, 2, 56, otros_);
  } else if (kind_ == 2) {
    std::string t = TextoMensaje("STutor", "Tutor:", buf, sizeof buf);
    // Shows the tutor's teacher name when the abbreviation is found, otherwise the abbreviation as
    // stored.
    const int32_t prof = BuscaEntidad(Profesores, r.Tutor.c_str(), -1);
    if (!r.Tutor.empty() && EnRango(prof, NumProfesores))
      t += " " + std::string(plat::fieldView(Profesores[prof].NOMBRE));
    else
      t += r.Tutor;
    etiqueta(t, 2, 56, otros_);
  }
  const int32_t fondo = c_.Borrador ? ColorBlanco : ColorGrisCabecera;
  for (int d = 0; d < NumDias && d < 7; ++d) {
    std::string texto = " " + std::string(plat::fieldView(NombresDias[d]));
    while (!texto.empty() && m_.Ancho(otros_, texto) > anchoCol_ - 3) texto.pop_back();
    // The x matches the cell origin used in FilaHora, so the headings line up over their columns.
    TPrimitiva p = EtiquetaInforme(texto, d * anchoCol_ + primeraCol_ + 2, 0.2 * altoTexto_ + 70,
                                   anchoCol_ - 3, altoTexto_, otros_);
    p.opaco = true;
    p.fondo = fondo;
    b.Pon(std::move(p));
  }
  escritor_.Escribe(b);
}

void InformeHorario::FilaHora(int R, int entidad) {
  const int paso = UsarMediasHoras ? 1 : 2;
  const int primeraFila = 2 * primera_ - 2, finFilas = 2 * ultima_;
  // Sub-rows of this row: as many as the fullest day needs when the cells are fitted.
  int necesidad = 1;
  std::array<TTablaDia, 7> dias;
  if (entidad >= 0) {
    for (int d = 0; d < NumDias && d < 7; ++d) {
      TTablaDia& t = dias[static_cast<std::size_t>(d)];
      LlenaTablaDia(tabla_, entidad, d, t);
      // The first layer's sessions that belong to this timetable.
      TTablaDia primera = t;
      // Layers 1 and up are cleared so the count below sees only the first layer.
      for (int capa = 1; capa < CapasDia; ++capa)
        for (int32_t& p : primera.Pieza[capa]) p = -1;
      int n = 0;
      RecorreCelda(primera, R, d * NumHoras * 2 + R, [&](int j) {
        if (Efectiva(kind_, j) == entidad) ++n;
        return TPasoCelda::Sigue;
      });
      necesidad = std::max(necesidad, n);
    }
  }
  // AjustarCeldas can only shrink rows: with NumLineas 3 and a fullest day of 1 session, rows get
  // 1 line; an empty row still gets 1. The clamp keeps 1..10.
  lineasFila_ = c_.AjustarCeldas && necesidad < c_.NumLineas ? necesidad : c_.NumLineas;
  lineasFila_ = std::clamp(lineasFila_, 1, 10);
  const double altoFila = c_.AltoLinea * lineasFila_ + 4;
  TBanda b;
  b.alto = altoFila;
  const int32_t fondo = c_.Borrador ? ColorBlanco : ColorGrisCabecera;
  {
    TPrimitiva h = EtiquetaInforme(" " + Campo(TablaHoras[R].Texto, 21), 2, 2, primeraCol_ - 4,
                                   altoTexto_, otros_);
    h.opaco = true;
    h.fondo = fondo;
    b.Pon(std::move(h));
  }
  // The text row starts with the hour, followed by one entry per day.
  std::vector<std::string> filaTabla{Campo(TablaHoras[R].Texto, 21)};
  // Room timetables (kind 3) always repeat; otherwise consecutive rows of one session share a
  // frame.
  const bool repite = c_.RepetirEnCeldas || kind_ == 3;
  for (int d = 0; d < NumDias && d < 7; ++d) {
    const double x = d * anchoCol_ + primeraCol_;
    const int D = d * NumHoras * 2;
    // The frame: open towards a neighbour row that carries the same session on.
    double top = 2, alto = altoFila - 2;
    uint8_t marcos = MarcoTodos;
    bool escribe = true;
    if (!repite && entidad >= 0) {
      const int a = PiezaCapa0(tabla_, entidad, D + R);
      // Looks one step ahead within the printed rows. If the same session continues, the bottom
      // line is dropped and the frame fills the row so it meets the next one.
      if (a >= 0 && R + paso < finFilas) {
        const int s = PiezaCapa0(tabla_, entidad, D + R + paso);
        if (s >= 0 && MismaSesionSigue(s, a, D + R + paso, D + R, tabla_, entidad)) {
          marcos &= static_cast<uint8_t>(~MarcoAbajo);
          alto = altoFila;
        }
      }
      // If the session continues from the row above, the frame opens upward and reaches 5 units
      // back over the gap, and the text is not repeated. Example: a session at R = 2 and R = 4
      // prints its text only at R = 2.
      if (a >= 0 && R - paso >= primeraFila) {
        const int s = PiezaCapa0(tabla_, entidad, D + R - paso);
        if (s >= 0 && MismaSesionSigue(a, s, D + R, D + R - paso, tabla_, entidad)) {
          marcos &= static_cast<uint8_t>(~MarcoArriba);
          top = -5;
          alto = altoFila + 5;
          escribe = false;
        }
      }
    }
    if (c_.DibujarLineas) {
      TPrimitiva f = EtiquetaInforme("", x + 2, top, anchoCol_ - 2, alto, otros_);
      f.marcos = marcos;
      // Draft mode draws dotted frames.
      f.pluma = c_.Borrador ? TPluma::Punteada : TPluma::Solida;
      b.Pon(std::move(f));
    }
    // An unknown record still draws an empty box; continuation rows add an empty table cell.
    if (!escribe || entidad < 0) {
      if (entidad < 0) EscribeCelda(b, -1, d, 0, R, entidad, x);
      filaTabla.emplace_back();
      continue;
    }
    const std::size_t inicio = b.elementos.size();
    const int libre = BuscaTextoLibre(d, R, tabla_, entidad);
    const int capa0 = PiezaCapa0(tabla_, entidad, D + R);
    // Free text shows only where the slot holds no piece: up to the row's lines and at most 5,
    // each line read from a 26-byte field.
    if (capa0 < 0 && libre >= 0 && TextoLibre(libre)) {
      const TTextoLibre* t = TextoLibre(libre);
      for (int r = 0; r < lineasFila_ && r < 5; ++r) {
        TFuente f = otros_;
        f.Color = ColorNegro;
        const std::string linea = Campo(t->Lineas[r], 26);
        b.Pon(EtiquetaInforme(linea, x + 5, c_.AltoLinea * r + 4, anchoCol_ - 7, c_.AltoLinea - 1,
                              f));
      }
    } else {
      // The sessions in the order the screen's cell lists them.
      int cuenta = 0;
      // Stops after lineasFila_ written sessions. EscribeCelda's -2 ends the current ring, and its
      // -1 (another owner) is skipped without counting.
      RecorreCelda(dias[static_cast<std::size_t>(d)], R, D + R, [&](int j) {
        const int res = EscribeCelda(b, j, d, cuenta, R, entidad, x);
        if (res == 1) ++cuenta;
        if (cuenta >= lineasFila_) return TPasoCelda::Fin;
        return res == -2 ? TPasoCelda::FinAnillo : TPasoCelda::Sigue;
      });
      // A slot with nothing written still gets a box with the availability mark.
      if (cuenta == 0) EscribeCelda(b, -1, d, 0, R, entidad, x);
    }
    // Collects the text of the primitives added for this day since inicio.
    filaTabla.push_back(TextosDeCelda(b.elementos, inicio));
  }
  if (tablaActual_) tablaActual_->filas.push_back(filaTabla);
  escritor_.Escribe(b);
}

// Returns 1 when a session is drawn, -1 when the piece belongs to another owner, and -2 for an
// empty box or a suppressed sub-line.
int InformeHorario::EscribeCelda(TBanda& b, int pieza, int d, int sub, int R, int entidad,
                                 double x) {
  // Teacher timetables with accumulated groups write only the first sub-line.
  if (kind_ == 1 && c_.AcumularGrupos && sub > 0) return -2;
  // Example: AltoLinea 12 and sub 2 give y = 28.
  const double y = c_.AltoLinea * sub + 4;
  auto caja = [&](int32_t color, int estilo) {
    b.Pon(CajaInforme(x + 5, y, anchoCol_ - 7, c_.AltoLinea - 1, color, estilo, TPluma::Ninguna));
  };
  auto elemento = [&](int e, std::string texto, int32_t colorTexto) {
    const TRectElemento& re = c_.RectElemento[e];
    TFuente f = c_.Fuentes[e];
    f.Color = colorTexto;
    b.Pon(EtiquetaInforme(std::move(texto), x + 7 + re.Left, y + re.Top, re.Right - re.Left,
                          re.Bottom - re.Top, f));
  };
  // '.' when the record has no entity.
  const char marca = entidad >= 0 ? CodigoDisponibilidad(tabla_, entidad, d, R) : '.';
  // In an empty cell, the availability mark goes into each element whose code is "Pref".
  if (pieza < 0) {
    caja(ColorBlanco, 0);
    if (entidad >= 0)
      for (int e = 0; e < MaxElementosCelda; ++e)
        if (CodigoEnUso(c_.CodigoElemento[e]) && CodigoEs(c_.CodigoElemento[e], "Pref"))
          elemento(e, std::string(1, marca), ColorNegro);
    return -2;
  }
  if (Efectiva(kind_, pieza) != entidad) return -1;
  const TAspectoSesion aspecto = AspectoSesion(pieza, color_);
  caja(aspecto.fondo, aspecto.estilo);
  const int32_t colorTexto = aspecto.texto;
  const TContextoElemento ctx = ContextoCelda(tabla_, entidad, d, R, c_.AcumularGrupos != 0, marca);
  for (int e = 0; e < MaxElementosCelda; ++e) {
    const char* codigo = c_.CodigoElemento[e];
    if (!CodigoEnUso(codigo)) continue;
    std::string texto;
    // Elements marked for the first band stay blank on later sub-lines, but their label is still
    // placed.
    if (!ElementoPrimeraBanda(codigo) || sub == 0) texto = TextoElemento(codigo, pieza, ctx);
    elemento(e, std::move(texto), colorTexto);
  }
  return 1;
}

void InformeHorario::FilaComentario(int entidad) {
  TBanda b;
  // -2 is the spacer used when only the list is printed.
  if (entidad == -2) {
    b.alto = 4;
  } else {
    b.alto = std::floor(6 * altoTexto_ + 4);
    std::string texto = " ";
    if (entidad >= 0 && LeeComentario(tabla_, entidad)) {
      texto = SinBlancosDcha(Campo(BufComentario, TamComentario));
      // A single blank is used when there is no comment or it is all spaces.
      if (texto.empty()) texto = " ";
    }
    TPrimitiva p = EtiquetaInforme(texto, 0, 2, escritor_.AnchoColumna(), 6 * altoTexto_, otros_);
    // The text is marked to wrap inside its six-line box.
    p.ajusta = true;
    b.Pon(std::move(p));
  }
  escritor_.Escribe(b);
}

void InformeHorario::PreparaLista(int entidad) {
  // A piece already listed covers another of the same line, or of the same subject when
  // the listed piece's own teacher fields (reassigned, chosen, assigned) all name the
  // other's effective teacher and its group fields (reassigned, assigned) its group.
  std::vector<int> listadas;
  // Scans every session up to UltimaSesion, never beyond MaxSesiones, and keeps those with a valid
  // line whose effective owner is this entity.
  for (int p = 0; p <= UltimaSesion && p < MaxSesiones; ++p) {
    const TSesion& s = Sesiones[p];
    if (s.Linea < 0 || s.Linea >= NumLineasAsig) continue;
    const int ef = Efectiva(kind_, p);
    if (ef < 0 || ef >= Indeterminado || ef != entidad) continue;
    const int prof = ProfesorEfectivo(p), grup = GrupoEfectivo(p);
    bool repetida = false;
    for (int q : listadas) {
      const TSesion& l = Sesiones[q];
      if (l.Linea == s.Linea ||
          (l.NomAsig == s.NomAsig && l.ProfesorReasignado == prof && l.ProfesorElegido == prof &&
           l.Profesor == prof && l.GrupoReasignado == grup && l.Grupo == grup))
        repetida = true;
    }
    if (repetida) continue;
    listadas.push_back(p);
    std::array<std::string, 4> fila;
    if (EnRango(s.NomAsig, NumNomAsigs)) {
      fila[0] = Campo(NomAsigs[s.NomAsig].ABREV, sizeof NomAsigs[s.NomAsig].ABREV);
      fila[1] = Campo(NomAsigs[s.NomAsig].NOMBRE, sizeof NomAsigs[s.NomAsig].NOMBRE);
    }
    // Group timetables (kind 2) leave the group column empty, and teacher timetables (kind 1) the
    // teacher column.
    if (kind_ != 2 && EnRango(grup, NumGrupos)) fila[2] = Campo(Grupos[grup].ABREV, 5);
    if (kind_ != 1 && EnRango(prof, NumProfesores)) fila[3] = Campo(Profesores[prof].NOMBRE, 41);
    lista_.push_back(fila);
  }
}

void InformeHorario::FilasLista(int /*entidad*/) {
  const double W = anchoO_;
  for (const auto& fila : lista_) {
    TBanda b;
    b.alto = altoTexto_;
    for (int k = 0; k < 4; ++k)
      b.Pon(EtiquetaInforme(fila[k], kXLista[k] * W, 2, kAnchoLista[k] * W, altoTexto_, otros_));
    escritor_.Escribe(b);
  }
}

}  // namespace

// Kinds 1/4, 2/5 and 3/6 pair up as in Efectiva; any other kind gives null, which makes Hace
// return an empty document.
const TEntidad* TablaDeInforme(int kind) {
  switch (kind) {
    case 1:
    case 4:
      return Profesores;
    case 2:
    case 5:
      return Grupos;
    case 3:
    case 6:
      return Aulas;
    default:
      return nullptr;
  }
}

// Example: NumHoras 8, UltimaHora 12 and PrimeraHora 10 become 8 and 8, so the first hour never
// passes the last. This writes into c.
bool RecortaHoras(TConfigCelda& c) {
  if (NumHoras <= 0) return false;
  c.UltimaHora = std::clamp(c.UltimaHora, 1, NumHoras);
  c.PrimeraHora = std::clamp(c.PrimeraHora, 1, c.UltimaHora);
  return true;
}

double AnchoHorarioPorHoja(const TConfigCelda& config, TMedidor& m) {
  // Works on a copy, so the caller's hours are not clamped here; 0 means nothing would print.
  TConfigCelda c = config;
  if (!RecortaHoras(c) || NumDias <= 0) return 0;
  TFuente otros = c.Fuentes[FuenteOtrosTextos];
  // The days' columns after the hour column, each a cell and its frame.
  double ancho = PrimeraColumna(c, otros, m) + std::min(NumDias, 7) * (c.AnchoCelda + 4.0);
  // The title's page number stands at its own place, whatever the cells' width.
  ancho = std::max(ancho, kXPagina + m.Ancho(otros, kMuestraPagina) + 2);
  if (c.AnadirLista) ancho = std::max(ancho, (kXLista[3] + kAnchoLista[3]) * m.Ancho(otros, "O"));
  return ancho;
}

std::string CompruebaColumnas(const TSeleccionImpresion& sel, const TConfigCelda& config,
                              TMedidor& m) {
  // An empty result means the timetables fit; otherwise it is the message to show.
  const double horario = AnchoHorarioPorHoja(config, m);
  // When the subject list is what is wider than the paper, the message says so: the
  // timetable alone would print.
  TConfigCelda sinLista = config;
  sinLista.AnadirLista = 0;
  const double soloHorario = AnchoHorarioPorHoja(sinLista, m);
  // The list decides only when it widens the page past the timetable, beyond a 0.01 tolerance.
  const bool porLaLista = horario > soloHorario + 0.01;
  // Needed widths round up and available ones down, so a message never shows a need at or below
  // the room. The 1e-9 keeps an exact 100.0 from rounding up to 101.
  auto mm = [](double px, bool arriba) {
    const double v = px / PixelesPorMm;
    return std::to_string(static_cast<long long>(arriba ? std::ceil(v - 1e-9) : std::floor(v)));
  };
  // Each %s takes the next value in order; values left over once the placeholders run out are
  // dropped.
  auto rellena = [](std::string texto, std::initializer_list<std::string> valores) {
    for (const std::string& v : valores)
      if (const auto p = texto.find("%s"); p != std::string::npos) texto.replace(p, 2, v);
    return texto;
  };
  char buf[300];
  if (sel.Columnas <= 1) {
    // A single timetable has no neighbour to cover: it may run into the right margin, but
    // not past the paper's edge, where it would print cut off.
    const double papel = MmAPixeles(sel.Ancho - sel.MargenIzq);
    if (horario <= papel + 0.01) return {};
    if (porLaLista && soloHorario <= papel + 0.01)
      return rellena(TextoMensaje("SListaAsigNoCabe",
                                  "La lista de asignaturas no cabe en el papel: necesita %s mm "
                                  "de ancho y el papel tiene %s mm desde el margen izquierdo "
                                  "(el horario solo necesita %s mm). Quite \"A\xF1"
                                  "adir lista de asignaturas\" o elija un papel m\xE1s ancho.",
                                  buf, sizeof buf),
                     {mm(horario, true), mm(papel, false), mm(soloHorario, true)});
    // Both too wide: each named with its own width.
    if (porLaLista)
      return rellena(TextoMensaje("SHorarioYListaNoCaben",
                                  "Ni el horario ni la lista de asignaturas caben en el papel: "
                                  "el horario necesita %s mm de ancho, la lista de asignaturas "
                                  "%s mm, y el papel tiene %s mm desde el margen izquierdo.",
                                  buf, sizeof buf),
                     {mm(soloHorario, true), mm(horario, true), mm(papel, false)});
    return rellena(TextoMensaje("SHorarioNoCabe",
                                "El horario no cabe en el papel: necesita %s mm de ancho y el "
                                "papel tiene %s mm desde el margen izquierdo.",
                                buf, sizeof buf),
                   {mm(horario, true), mm(papel, false)});
  }
  // Example: 210 mm paper, 10 mm margins and 2 columns give 95 mm per column.
  const double util = MmAPixeles(sel.Ancho - sel.MargenIzq - sel.MargenDer);
  // A hair of rounding aside, each column must hold one timetable across.
  if (horario <= util / sel.Columnas + 0.01) return {};
  if (porLaLista && soloHorario <= util / sel.Columnas + 0.01)
    return rellena(TextoMensaje("SColumnasListaNoCaben",
                                "Los horarios no caben uno al lado del otro en %s columnas: "
                                "la lista de asignaturas necesita %s mm de ancho y cada columna "
                                "tiene %s mm (el horario solo necesita %s mm). Quite \"A\xF1"
                                "adir lista de asignaturas\" o ponga menos columnas.",
                                buf, sizeof buf),
                   {std::to_string(sel.Columnas), mm(horario, true), mm(util / sel.Columnas, false),
                    mm(soloHorario, true)});
  if (porLaLista)
    return rellena(TextoMensaje("SColumnasHorarioYListaNoCaben",
                                "Los horarios no caben uno al lado del otro en %s columnas: cada "
                                "horario necesita %s mm de ancho, la lista de asignaturas %s mm, "
                                "y cada columna tiene %s mm.",
                                buf, sizeof buf),
                   {std::to_string(sel.Columnas), mm(soloHorario, true), mm(horario, true),
                    mm(util / sel.Columnas, false)});
  return rellena(TextoMensaje("SColumnasNoCaben",
                              "Los horarios no caben uno al lado del otro en %s columnas: "
                              "cada horario necesita %s mm de ancho y cada columna tiene %s "
                              "mm.",
                              buf, sizeof buf),
                 {std::to_string(sel.Columnas), mm(horario, true), mm(util / sel.Columnas, false)});
}

TDocumentoInforme InformeHorarioPorHoja(int kind, TConfigCelda& config,
                                        const TSeleccionImpresion& sel,
                                        const std::vector<TRegistroHorario>& registros,
                                        const std::string& abrevActual, TMedidor& medidor) {
  // config is passed by reference and may be changed, since RecortaHoras clamps its hours.
  InformeHorario informe(kind, config, sel, registros, abrevActual, medidor);
  return informe.Hace();
}
