#include "printing/forms/TFormSelecImprimir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "model/Mensajes.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/MessageService.h"
#include "platform/Table.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "printing/Horarios.h"
#include "printing/forms/CajaOrientacion.h"
#include "printing/forms/PintaInforme.h"
#include "printing/forms/TituloSeleccion.h"

namespace {

// Room for a list of codes that names every entry of the largest of the teachers', groups'
// and rooms' tables: each code and its comma.
int AnchoListaCodigos() {
  const int64_t entradas = std::max({MaxProfesores, MaxGrupos, MaxAulas, int32_t{0}});
  return static_cast<int>(std::clamp<int64_t>(6 * entradas, kAnchoAbreviaturas, 32000));
}

QStringList Departamentos() {
  std::vector<std::string> filas;
  if (DataMod) {
    plat::Cursor tabla(DataMod->Database, "Depart.dbf", "DEP");
    if (tabla.open().ok()) {
      for (tabla.first(); !tabla.eof(); tabla.next())
        filas.push_back(tabla.field("DEP").asString());
      tabla.close();
    }
  }
  QStringList lista;
  for (const std::string& d : DepartamentosSeleccion(filas)) lista << plat::toQString(d);
  return lista;
}

QString Numero(double v) {
  return QLocale().toString(v, 'g', 7);
}

std::string Texto(const QLineEdit* e) {
  return plat::fromQString(e->text());
}

}  // namespace

TFormSelecImprimir::TFormSelecImprimir(QWidget* parent, int vista, TConfigCelda* config)
    : QDialog(parent), config_(config), vista_(vista) {
  setObjectName(QStringLiteral("FormSelecImprimir"));
  if (!config_) {
    IniciaConfigCelda(&propia_);
    config_ = &propia_;
  }
  auto* principal = new QVBoxLayout(this);
  auto* columnas = new QHBoxLayout;
  principal->addLayout(columnas);
  auto* izq = new QVBoxLayout;
  auto* dcha = new QVBoxLayout;
  columnas->addLayout(izq, 3);
  columnas->addLayout(dcha, 2);

  auto etiqueta = [&](const char* nombre, const QString& texto) {
    auto* e = new QLabel(texto, this);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
  };
  auto casilla = [&](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
  };
  auto edicion = [&](const char* nombre, int ancho = 0) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    if (ancho) e->setMaximumWidth(ancho);
    return e;
  };

  CBHorActual = casilla("CBHorActual", QStringLiteral("Imprimir solo horario actual"));
  izq->addWidget(CBHorActual);
  auto* rango = new QHBoxLayout;
  LDesde = etiqueta("LDesde", QStringLiteral("Desde horario nº"));
  EdDesde = edicion("EdDesde", 60);
  Lhasta = etiqueta("Lhasta", QStringLiteral("hasta horario nº"));
  EdHasta = edicion("EdHasta", 60);
  LDesde->setBuddy(EdDesde);
  Lhasta->setBuddy(EdHasta);
  for (QWidget* w : {static_cast<QWidget*>(LDesde), static_cast<QWidget*>(EdDesde),
                     static_cast<QWidget*>(Lhasta), static_cast<QWidget*>(EdHasta)})
    rango->addWidget(w);
  rango->addStretch();
  izq->addLayout(rango);
  LabAbrev = etiqueta("LabAbrev", QStringLiteral("Solo los siguientes horarios (abreviaturas "
                                                 "separadas por comas)"));
  EdAbrevHorarios = edicion("EdAbrevHorarios");
  LabAbrev->setBuddy(EdAbrevHorarios);
  izq->addWidget(LabAbrev);
  izq->addWidget(EdAbrevHorarios);
  auto* depart = new QHBoxLayout;
  LDepart = etiqueta("LDepart", QStringLiteral("Departamento:"));
  EdDepart = new QComboBox(this);
  EdDepart->setObjectName(QStringLiteral("EdDepart"));
  EdDepart->setEditable(true);
  // A name typed is looked for when OK is pressed; it never joins the departments' list.
  EdDepart->setInsertPolicy(QComboBox::NoInsert);
  EdDepart->addItem(QString());
  EdDepart->addItems(Departamentos());
  LDepart->setBuddy(EdDepart);
  depart->addWidget(LDepart);
  depart->addWidget(EdDepart, 1);
  izq->addLayout(depart);
  CBBorrador = casilla("CBBorrador", QStringLiteral("Borrador"));
  CBColor = casilla("CBColor", QStringLiteral("Imprimir en color"));
  CBLineas = casilla("CBLineas", QStringLiteral("Dibujar líneas"));
  CBComentarios = casilla("CBComentarios", QStringLiteral("Añadir comentarios"));
  CBListaProf = casilla("CBListaProf", QStringLiteral("Añadir lista de asignaturas"));
  CBUnoSolo = casilla("CBUnoSolo", QStringLiteral("Un solo horario en cada hoja"));
  CBAjustarCeldas = casilla("CBAjustarCeldas", QStringLiteral("Ajustar celdas en altura"));
  for (QCheckBox* c :
       {CBBorrador, CBColor, CBLineas, CBComentarios, CBListaProf, CBUnoSolo, CBAjustarCeldas})
    izq->addWidget(c);
  izq->addStretch();

  GBPapel = new QGroupBox(QStringLiteral("Papel"), this);
  GBPapel->setObjectName(QStringLiteral("GBPapel"));
  auto* lp = new QGridLayout(GBPapel);
  LTamPapel = etiqueta("LTamPapel", QStringLiteral("Tamaño del papel:"));
  CBTamPapel = new QComboBox(GBPapel);
  CBTamPapel->setObjectName(QStringLiteral("CBTamPapel"));
  LTamPapel->setBuddy(CBTamPapel);
  LAncho = etiqueta("LAncho", QStringLiteral("Ancho:"));
  EditAncho = edicion("EditAncho", 80);
  LAlto = etiqueta("LAlto", QStringLiteral("Alto:"));
  EditAlto = edicion("EditAlto", 80);
  LColumnas = etiqueta("LColumnas", QStringLiteral("Columnas:"));
  EditColumnas = edicion("EditColumnas", 80);
  lp->addWidget(LTamPapel, 0, 0, 1, 2);
  lp->addWidget(CBTamPapel, 1, 0, 1, 2);
  lp->addWidget(LAncho, 2, 0);
  lp->addWidget(EditAncho, 2, 1);
  lp->addWidget(LAlto, 3, 0);
  lp->addWidget(EditAlto, 3, 1);
  lp->addWidget(LColumnas, 4, 0);
  lp->addWidget(EditColumnas, 4, 1);
  const TCajaOrientacion orienta = CreaCajaOrientacion(GBPapel, false);
  RGOrienta = orienta.Caja;
  RBVertical = orienta.Vertical;
  RBHorizontal = orienta.Horizontal;
  DibujoVertical = orienta.DibujoVertical;
  DibujoHorizontal = orienta.DibujoHorizontal;
  lp->addWidget(RGOrienta, 5, 0, 1, 2);
  dcha->addWidget(GBPapel);

  GBMargenes = new QGroupBox(QStringLiteral("Márgenes"), this);
  GBMargenes->setObjectName(QStringLiteral("GBMargenes"));
  auto* lm = new QGridLayout(GBMargenes);
  LSuperior = etiqueta("LSuperior", QStringLiteral("Superior:"));
  EditMargenSup = edicion("EditMargenSup", 80);
  LInferior = etiqueta("LInferior", QStringLiteral("Inferior:"));
  EditMargenInf = edicion("EditMargenInf", 80);
  LIzquierdo = etiqueta("LIzquierdo", QStringLiteral("Izquierdo:"));
  EditMargenIzq = edicion("EditMargenIzq", 80);
  LDerecho = etiqueta("LDerecho", QStringLiteral("Derecho:"));
  EditMargenDer = edicion("EditMargenDer", 80);
  // Each box as wide as what it may hold: a timetable's number (up to 1000), a list of
  // codes naming every teacher, group or room (a code and its comma each), a department, a
  // measure in millimetres with its decimals, a count of columns (up to 100).
  for (QLineEdit* e : {EdDesde, EdHasta}) plat::PonAncho(e, 4);
  plat::PonAncho(EdAbrevHorarios, AnchoListaCodigos());
  plat::PonAncho(EdDepart, AnchoCampoTrabajo("Depart", "DEP"));
  for (QLineEdit* e :
       {EditAncho, EditAlto, EditMargenSup, EditMargenInf, EditMargenIzq, EditMargenDer})
    plat::PonAncho(e, 10);
  plat::PonAncho(EditColumnas, 3);
  lm->addWidget(LSuperior, 0, 0);
  lm->addWidget(EditMargenSup, 0, 1);
  lm->addWidget(LInferior, 1, 0);
  lm->addWidget(EditMargenInf, 1, 1);
  lm->addWidget(LIzquierdo, 2, 0);
  lm->addWidget(EditMargenIzq, 2, 1);
  lm->addWidget(LDerecho, 3, 0);
  lm->addWidget(EditMargenDer, 3, 1);
  dcha->addWidget(GBMargenes);
  dcha->addStretch();

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  BOK = new QPushButton(QStringLiteral("OK"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  principal->addLayout(botones);

  connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(2); });

  FormCreate(vista);
  connect(CBTamPapel, &QComboBox::currentIndexChanged, this, [this] { CBTamPapelChange(); });
  // A paper chosen again from the list (after a size was typed) gives its size again.
  connect(CBTamPapel, &QComboBox::activated, this, [this] { CBTamPapelChange(); });
  connect(orienta.Grupo, &QButtonGroup::idClicked, this,
          [this](int orientacion) { OrientacionPulsada(orientacion); });
  // A size is judged when its edit ends, not at every key: half a number typed ("2" of
  // "210") is no paper's, and would lose the paper the whole number is.
  connect(EditAncho, &QLineEdit::editingFinished, this, [this] { TamanoTecleado(); });
  connect(EditAlto, &QLineEdit::editingFinished, this, [this] { TamanoTecleado(); });
}

void TFormSelecImprimir::TamanoTecleado() {
  const int orientacion = RBHorizontal->isChecked() ? 1 : 0;
  double a = 0, h = 0;
  const TPapelMedido p = LeeDecimal(Texto(EditAncho), a) && LeeDecimal(Texto(EditAlto), h)
                             ? PapelDeMedidas(a, h, CBTamPapel->currentIndex(), orientacion)
                             : TPapelMedido{0, orientacion};
  // Only the list and the items change: the sizes stay as typed.
  if (p.Orientacion != orientacion)
    (p.Orientacion == 1 ? RBHorizontal : RBVertical)->setChecked(true);
  orientacion_ = p.Orientacion;
  if (p.Fila != CBTamPapel->currentIndex()) {
    const QSignalBlocker bloqueo(CBTamPapel);
    CBTamPapel->setCurrentIndex(p.Fila);
  }
}

void TFormSelecImprimir::FormCreate(int vista) {
  PonTituloSeleccion(this, vista);
  const bool lista = vista >= 4;
  for (QWidget* w : {static_cast<QWidget*>(CBComentarios), static_cast<QWidget*>(CBListaProf),
                     static_cast<QWidget*>(CBHorActual), static_cast<QWidget*>(CBUnoSolo)})
    w->setVisible(!lista);
  const bool profesores = vista == 1 || vista == 4;
  LDepart->setVisible(profesores);
  EdDepart->setVisible(profesores);
  EdDepart->setCurrentText(QString());

  const TConfigCelda& c = *config_;
  CBLineas->setChecked(c.DibujarLineas);
  CBBorrador->setChecked(c.Borrador);
  CBColor->setChecked(c.VerColor);
  CBComentarios->setChecked(c.AnadirComentarios);
  CBListaProf->setChecked(c.AnadirLista);
  CBUnoSolo->setChecked(c.UnoPorHoja);
  CBAjustarCeldas->setChecked(c.AjustarCeldas);
  CBTamPapel->clear();
  for (int k = 0; k < NumPapeles && TablaPapeles[k].Ancho != 0; ++k)
    CBTamPapel->addItem(plat::toQString(TablaPapeles[k].Nombre));
  // A stored row outside the table shows row 0 with the stored size.
  CBTamPapel->setCurrentIndex(FilaPapelValida(c.FilaPapel));
  // The user's own size shows ticked as it lies (a layout stored before may say otherwise),
  // so the item clicked turns the sheet only when it is the other one.
  int orientacion = c.OrientacionHoja == 1 ? 1 : 0;
  if (CBTamPapel->currentIndex() == 0 && c.AnchoHoja != c.AltoHoja)
    orientacion = c.AnchoHoja > c.AltoHoja ? 1 : 0;
  (orientacion == 1 ? RBHorizontal : RBVertical)->setChecked(true);
  orientacion_ = orientacion;
  EditAncho->setText(Numero(c.AnchoHoja));
  EditAlto->setText(Numero(c.AltoHoja));
  EditColumnas->setText(QString::number(c.ColumnasHoja));
  EditMargenSup->setText(Numero(c.MargenSupHoja));
  EditMargenIzq->setText(Numero(c.MargenIzqHoja));
  EditMargenInf->setText(Numero(c.MargenInfHoja));
  EditMargenDer->setText(Numero(c.MargenDerHoja));
}

void TFormSelecImprimir::CBTamPapelChange() {
  float ancho = 0, alto = 0;
  if (!MedidasPapel(CBTamPapel->currentIndex(), RBHorizontal->isChecked() ? 1 : 0, ancho, alto))
    return;
  EditAncho->setText(Numero(ancho));
  EditAlto->setText(Numero(alto));
}

void TFormSelecImprimir::OrientacionPulsada(int orientacion) {
  const int antes = orientacion_;
  orientacion_ = orientacion;
  // A named paper gives its size in the orientation chosen.
  if (CBTamPapel->currentIndex() >= 1) return CBTamPapelChange();
  // The user's own size is what was typed, never the list's starting 210 x 210: the
  // orientation already chosen leaves it, the other one turns the sheet.
  if (orientacion == antes) return;
  const QString ancho = EditAncho->text();
  EditAncho->setText(EditAlto->text());
  EditAlto->setText(ancho);
}

void TFormSelecImprimir::BOKClick() {
  // A size typed whose edit has not ended (OK reached without leaving the box) is judged
  // now, so the paper stored is the one the sizes are.
  if (EditAncho->isModified() || EditAlto->isModified()) TamanoTecleado();
  TTextosSeleccion t;
  t.Desde = Texto(EdDesde);
  t.Hasta = Texto(EdHasta);
  t.Abreviaturas = Texto(EdAbrevHorarios);
  if (vista_ == 1 || vista_ == 4) t.Departamento = plat::fromQString(EdDepart->currentText());
  t.Ancho = Texto(EditAncho);
  t.Alto = Texto(EditAlto);
  t.Columnas = Texto(EditColumnas);
  t.MargenSup = Texto(EditMargenSup);
  t.MargenIzq = Texto(EditMargenIzq);
  t.MargenInf = Texto(EditMargenInf);
  t.MargenDer = Texto(EditMargenDer);
  std::string defecto;
  TSeleccionImpresion s;
  const std::string clave =
      LeeSeleccion(t, RBHorizontal->isChecked() ? 1 : 0, CBHorActual->isChecked(), s, defecto);
  if (!clave.empty()) {
    char buf[300];
    std::string texto = defecto;
    if (clave == "STamPapelIncorrecto")
      texto = TextoMensaje("STamPapelIncorrecto",
                           "El tama\xF1o del papel debe ser un n\xFAmero mayor que 0.", buf,
                           sizeof buf);
    else if (clave == "SColumnasIncorrectas")
      texto = TextoMensaje("SColumnasIncorrectas", "El n\xFAmero de columnas debe ser 1 o mayor.",
                           buf, sizeof buf);
    else if (clave == "SMargenIncorrecto")
      texto = TextoMensaje("SMargenIncorrecto",
                           "Los m\xE1rgenes deben ser n\xFAmeros no negativos.", buf, sizeof buf);
    else if (clave == "SMargenesExcesivos")
      texto = TextoMensaje("SMargenesExcesivos", "Los m\xE1rgenes no dejan sitio en el papel.", buf,
                           sizeof buf);
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
    return;
  }
  // The single views print their timetables in the page's columns: a column narrower than
  // a timetable would print each over its neighbour and off the paper.
  if (vista_ >= 1 && vista_ <= 3 && config_) {
    TConfigCelda c = *config_;
    c.AnadirLista = CBListaProf->isChecked();
    TMedidorQt medidor;
    const std::string texto = CompruebaColumnas(s, c, medidor);
    if (!texto.empty()) {
      plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
      // One column: the paper is what is too narrow.
      QLineEdit* campo = s.Columnas <= 1 ? EditAncho : EditColumnas;
      campo->setFocus();
      campo->selectAll();
      return;
    }
  }
  // The list views print every timetable in one grid: a paper without room for one cell
  // beside the names is refused here, with the dialog still open on what was chosen.
  if (vista_ >= 4 && vista_ <= 6 && config_) {
    TMedidorQt medidor;
    if (CeldasPorFilaRejilla(vista_, *config_, s, medidor) < 1) {
      char buf[300];
      plat::showMessage(TextoMensaje("SPaginaEstrecha",
                                     "La p\xE1gina es demasiado estrecha para una celda del "
                                     "horario.",
                                     buf, sizeof buf),
                        plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
      EditAncho->setFocus();
      EditAncho->selectAll();
      return;
    }
  }
  // A department no teacher belongs to would print nothing: say so, and let the user
  // mend it.
  if (!s.Departamento.empty() && !DepartamentoConProfesores(s.Departamento)) {
    char buf[300];
    const std::string texto =
        TextoMensaje("SDepartSinProfesores", "Ning\xFAn profesor es del departamento ", buf,
                     sizeof buf) +
        s.Departamento;
    plat::showMessage(texto, plat::fieldView(TituloAtencion), plat::MsgIcon::Exclamation);
    EdDepart->setFocus();
    return;
  }
  TOpcionesImpresion o;
  o.Lineas = CBLineas->isChecked();
  o.Borrador = CBBorrador->isChecked();
  o.Color = CBColor->isChecked();
  o.Comentarios = CBComentarios->isChecked();
  o.Lista = CBListaProf->isChecked();
  o.UnoSolo = CBUnoSolo->isChecked();
  o.Ajustar = CBAjustarCeldas->isChecked();
  o.FilaPapel = CBTamPapel->currentIndex() >= 0 ? CBTamPapel->currentIndex() : 0;
  GuardaSeleccion(*config_, o, s);
  Seleccion = s;
  done(1);
}

void TFormSelecImprimir::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CompletaTituloSeleccion(this);
}
