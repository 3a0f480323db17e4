// The free-text lines of the session panel keep what the user types: the lines written
// before are only suggestions of the program's lookup list, taken when the user goes to
// one (Down, then Enter); Tab and Enter keep the typed text as it stands, its case too.
// F4 opens the list, captioned, and leaves the typed line as it was. The lines placed in
// a cell are saved and read back.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Escenario.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "solution/Rejilla.h"
#include "solution/forms/TCajaBusqueda.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QString Campo(const char* texto, std::size_t n) {
  return QString::fromLatin1(texto, static_cast<int>(qstrnlen(texto, n))).trimmed();
}

// The lines of every text placed in a cell of the open (or just read) school, "a|b" each.
QStringList TextosPuestos() {
  QStringList r;
  for (int k = 0; k < MaxTextosLibres; ++k)
    if (TextosLibres[k].Posicion >= 0)
      r << Campo(TextosLibres[k].Lineas[0], sizeof TextosLibres[k].Lineas[0]) + u'|' +
               Campo(TextosLibres[k].Lineas[1], sizeof TextosLibres[k].Lineas[1]);
  return r;
}

// A press on the next empty cell (no session, no text) of the teacher's timetable after
// the cells already used; the panel then shows its "Texto libre" page.
bool CeldaVacia(TRejillaHorario* g, QList<QPoint>& usadas) {
  const TGeometriaRejilla geo = g->Geometria();
  for (int c = 1; c < geo.NumColumnas; ++c)
    for (int f = 1; f < geo.NumFilas; ++f) {
      const TRect r = geo.RectCelda(c, f);
      if (r.right <= r.left || usadas.contains(QPoint(c, f))) continue;
      PulsaCelda(g, c, f);
      if (FormInfoSesion && FormInfoSesion->isVisible() && SesionActual < 0 && TextoActual < 0) {
        usadas << QPoint(c, f);
        ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabTextoLibre);
        return FormInfoSesion->PageControl->currentWidget() == FormInfoSesion->TabTextoLibre;
      }
    }
  return false;
}

// A click into a line of the panel, its text selected.
void EntraEnLinea(QComboBox* linea) {
  Activa(linea);
  QTest::mouseClick(linea->lineEdit(), Qt::LeftButton);
  linea->lineEdit()->selectAll();
  QApplication::processEvents();
}

// A key to the open list, else to the focused widget.
void Tecla(int tecla) {
  QWidget* destino = QApplication::activePopupWidget();
  if (!destino) destino = QApplication::focusWidget();
  if (destino) QTest::keyClick(destino, static_cast<Qt::Key>(tecla));
  QApplication::processEvents();
}

// How a line is written.
enum Manera { TecleadaYTab, TecleadaEIntro, AbajoEIntro, F4YEscape };

}  // namespace

class TextoLibrePanelTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void lineasComoSeTeclean_data() {
    QTest::addColumn<int>("manera");
    QTest::addColumn<QString>("linea1");
    QTest::addColumn<QString>("linea2");
    QTest::addColumn<QString>("esperado");  // the two lines saved, "" for "as typed"
    QTest::newRow("tecleadas y Tab") << int(TecleadaYTab) << "Examen"
                                     << "Reunion"
                                     << "";
    QTest::newRow("tecleadas e Intro") << int(TecleadaEIntro) << "exa"
                                       << "Reunion de"
                                       << "";
    QTest::newRow("Abajo en la lista e Intro") << int(AbajoEIntro) << "Exa"
                                               << "Reu"
                                               << "Examen parcial|Reunion de tutores";
    QTest::newRow("F4 y Escape") << int(F4YEscape) << "Examen fin"
                                 << "Reunion"
                                 << "";
  }
  void lineasComoSeTeclean() {
    QFETCH(int, manera);
    QFETCH(QString, linea1);
    QFETCH(QString, linea2);
    QFETCH(QString, esperado);
    if (esperado.isEmpty()) esperado = linea1 + u'|' + linea2;
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(),
                  w->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g && g->isVisible());
      QList<QPoint> usadas;

      // Two lines written in one cell: they become the list's suggestions.
      QVERIFY(CeldaVacia(g, usadas));
      TCajaBusqueda* const* lineas = FormInfoSesion->Textos;
      EntraEnLinea(lineas[0]);
      EscribeTeclas(QStringLiteral("Reunion de tutores"));
      Tecla(Qt::Key_Tab);
      EntraEnLinea(lineas[1]);
      EscribeTeclas(QStringLiteral("Examen parcial"));
      Tecla(Qt::Key_Tab);
      QTest::mouseClick(FormInfoSesion->BPonerTexto, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY2(TextosPuestos().contains(QStringLiteral("Reunion de tutores|Examen parcial")),
               qPrintable(TextosPuestos().join(u',')));

      // Another empty cell, its lines cleared, and the two lines written the row's way.
      QVERIFY(CeldaVacia(g, usadas));
      QTest::mouseClick(FormInfoSesion->BLimpiarTexto, Qt::LeftButton);
      QApplication::processEvents();
      for (int k = 0; k < 2; ++k) {
        QComboBox* linea = lineas[k];
        QCOMPARE(linea->currentText(), QString());
        // The list says what it holds.
        QVERIFY(linea->toolTip().contains(QStringLiteral("Texto")));
        EntraEnLinea(linea);
        EscribeTeclas(k == 0 ? linea1 : linea2);
        switch (manera) {
          case TecleadaYTab:
            Tecla(Qt::Key_Tab);
            break;
          case TecleadaEIntro:
            Tecla(Qt::Key_Return);
            break;
          case AbajoEIntro: {
            QAbstractItemView* l = linea->completer()->popup();
            QVERIFY(l->isVisible());
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Return);
            break;
          }
          case F4YEscape: {
            Tecla(Qt::Key_F4);
            QAbstractItemView* l = linea->completer()->popup();
            QVERIFY(Espera([l] { return l->isVisible(); }, 5000));
            // The list is captioned; the typed line is still in its box.
            auto* titulo = l->findChild<QLabel*>(QStringLiteral("TituloLista"));
            QVERIFY(titulo && titulo->text() == QStringLiteral("Texto"));
            QCOMPARE(linea->currentText(), k == 0 ? linea1 : linea2);
            Tecla(Qt::Key_Escape);
            QVERIFY(!l->isVisible());
            Tecla(Qt::Key_Tab);
            break;
          }
        }
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(linea->currentText(), esperado.section(u'|', k, k));
      }
      QTest::mouseClick(FormInfoSesion->BPonerTexto, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY2(TextosPuestos().contains(esperado), qPrintable(TextosPuestos().join(u',')));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const QStringList puestos = TextosPuestos();
    QVERIFY2(puestos.contains(QStringLiteral("Reunion de tutores|Examen parcial")),
             qPrintable(puestos.join(u',')));
    QVERIFY2(puestos.contains(esperado), qPrintable(puestos.join(u',')));
  }

  // A text the user chose to keep at "¿Conservarlos?" keeps its cell: a session taken out
  // by hand, a text written where it stood, then "Poner > Sesiones no colocadas": the run
  // places nothing over the text, and the saved file holds it at its cell.
  void textoConservadoNoLoTapaLaGeneracion() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int slot = -1;
    int32_t grupo = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g && g->isVisible());
      // A cell of the group with a one-hour session of a line of its own, not fixed.
      int col = 0, fila = 0, pieza = -1;
      for (fila = 1; fila <= 2 * NumHoras && pieza < 0; fila += 2)
        for (col = 1; col <= NumDias && pieza < 0; ++col) {
          PulsaCelda(g, col, fila);
          int dia = 0, media = 0, entidad = 0;
          if (!w->CeldaActual(dia, media, entidad)) continue;
          const int q = w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
          if (q < 0 || q > UltimaSesion) continue;
          const TSesion& s = Sesiones[q];
          if (s.NumPiezas != 1 || (s.Indicadores & IndFijada) ||
              s.NCON != static_cast<int16_t>(Ninguno) || s.NCONFLEX != static_cast<int16_t>(Ninguno))
            continue;
          pieza = q;
          slot = dia * 2 * NumHoras + media;
          grupo = entidad;
        }
      QVERIFY2(pieza >= 0, "no session of its own in the group's timetable");
      --col;  // the loops stepped past the cell
      fila -= 2;
      PulsaCelda(g, col, fila);
      PulsaTecla(Qt::Key_X, Qt::ControlModifier);  // "&Cortar (Quitar)"
      QVERIFY(Espera([pieza] { return Sesiones[pieza].Posicion < 0; }, 5000));
      PulsaCelda(g, col, fila);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible() && SesionActual < 0 && TextoActual < 0);
      ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabTextoLibre);
      EntraEnLinea(FormInfoSesion->Textos[0]);
      EscribeTeclas(QStringLiteral("Guardia patio"));
      Tecla(Qt::Key_Tab);
      QTest::mouseClick(FormInfoSesion->BPonerTexto, Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY2(TextosPuestos().contains(QStringLiteral("Guardia patio|")),
               qPrintable(TextosPuestos().join(u',')));

      QStringList textos;
      const FinGeneracion fin = Genera(p, &textos, 120000, {}, "MPonerNoColocadas");
      QVERIFY2(fin == FinGeneracion::Terminada || fin == FinGeneracion::Parada,
               qPrintable(QString::number(static_cast<int>(fin))));
      QVERIFY2(textos.join(u'|').contains(QStringLiteral("Conservarlos")),
               qPrintable(textos.join(u'|')));  // answered "Sí"
      QCOMPARE(Grupos[grupo].Ocupacion[slot], -1);
      QVERIFY2(TextosPuestos().contains(QStringLiteral("Guardia patio|")),
               qPrintable(TextosPuestos().join(u',')));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    bool enSuCelda = false;
    for (int k = 0; k < MaxTextosLibres; ++k) {
      const TTextoLibre& t = TextosLibres[k];
      enSuCelda = enSuCelda || (t.Posicion == slot && t.Grupo == grupo &&
                                Campo(t.Lineas[0], sizeof t.Lineas[0]) == QStringLiteral("Guardia patio"));
    }
    QVERIFY2(enSuCelda, qPrintable(TextosPuestos().join(u',')));
    QCOMPARE(Grupos[grupo].Ocupacion[slot], -1);
  }
};

ESCENARIO_MAIN(TextoLibrePanelTest)
#include "TextoLibrePanelTest.moc"
