// The list of free-text lines that the session panel and the session editor offer is the
// school's: every line placed in a cell joins it, whichever window placed it, and OK in
// "Parámetros generales" (which makes the windows and the working tables anew) keeps it.
// Textocel.dbf is read back after the OK, and F4 on a "Texto libre" line of the panel
// lists every line; the saved school keeps the texts.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

#include "Escenario.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "solution/Rejilla.h"
#include "solution/forms/TCajaBusqueda.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// The lines of the panel (two) and of the editor (two), as each window places them.
const QStringList kPanel = {QStringLiteral("Guardia de patio"), QStringLiteral("Reunion")};
const QStringList kEditor = {QStringLiteral("Claustro"), QStringLiteral("Tutoria de padres")};

QString Linea(const char* texto, std::size_t n) {
  return QString::fromLatin1(texto, static_cast<int>(qstrnlen(texto, n))).trimmed();
}

// The lines of every text placed in the open (or just read) school.
QStringList LineasPuestas() {
  QStringList r;
  for (int k = 0; k < MaxTextosLibres; ++k)
    if (TextosLibres[k].Posicion >= 0)
      for (const auto& l : TextosLibres[k].Lineas)
        if (const QString t = Linea(l, sizeof l); !t.isEmpty()) r << t;
  return r;
}

// The lines the list's table of the program folder (Textocel.dbf) holds.
QStringList LineasDeLaLista(const std::filesystem::path& carpeta) {
  std::filesystem::path tabla;
  for (const auto& e : std::filesystem::directory_iterator(carpeta))
    if (QString::fromStdString(e.path().filename().string())
            .compare(QStringLiteral("textocel.dbf"), Qt::CaseInsensitive) == 0)
      tabla = e.path();
  QStringList r;
  if (tabla.empty()) return {QStringLiteral("<no hay Textocel.dbf>")};
  for (const QString& f : FilasTabla(tabla, {"TEXTO"}))
    r << f.mid(QStringLiteral("TEXTO=").size()).trimmed();
  return r;
}

// The centre of a timetable cell.
QPoint Centro(TRejillaHorario* g, int c, int f) {
  const TRect r = g->Geometria().RectCelda(c, f);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A press on the next empty cell (no session, no text) of the timetable after those
// already used; its place goes to *celda.
bool CeldaVacia(TRejillaHorario* g, QList<QPoint>& usadas, QPoint* celda) {
  const TGeometriaRejilla geo = g->Geometria();
  for (int c = 1; c < geo.NumColumnas; ++c)
    for (int f = 1; f < geo.NumFilas; ++f) {
      const TRect r = geo.RectCelda(c, f);
      if (r.right <= r.left || usadas.contains(QPoint(c, f))) continue;
      PulsaCelda(g, c, f);
      if (FormInfoSesion && FormInfoSesion->isVisible() && SesionActual < 0 && TextoActual < 0) {
        usadas << QPoint(c, f);
        *celda = QPoint(c, f);
        return true;
      }
    }
  return false;
}

// A click into a box's line, its text selected, and the text typed key by key.
void EscribeEnCaja(QComboBox* caja, const QString& texto) {
  Activa(caja);
  QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
  caja->lineEdit()->selectAll();
  EscribeTeclas(texto);
}

// The teacher's timetable of the docked solution window, in sight.
TRejillaHorario* HorarioProfesor() {
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!w) return nullptr;
  ClicPestana(w->PageControl(), w->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
  TRejillaHorario* g = w->Rejilla();
  return g && g->isVisible() ? g : nullptr;
}

}  // namespace

class ListaTextosLibresTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laListaEsDeLaEscuela() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList todas = kPanel + kEditor;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TRejillaHorario* g = HorarioProfesor();
      QVERIFY(g);
      QList<QPoint> usadas;
      QPoint celda;

      // The panel: two lines typed, Tab, "Poner".
      QVERIFY(CeldaVacia(g, usadas, &celda));
      ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabTextoLibre);
      for (int k = 0; k < kPanel.size(); ++k) {
        EscribeEnCaja(FormInfoSesion->Textos[k], kPanel[k]);
        PulsaTecla(Qt::Key_Tab);
      }
      QTest::mouseClick(FormInfoSesion->BPonerTexto, Qt::LeftButton);
      QApplication::processEvents();

      // The editor of another empty cell (a double click): two lines typed, the second
      // ended by Alt+O, "&OK".
      QVERIFY(CeldaVacia(g, usadas, &celda));
      bool editor = false;
      AlAbrirse<TFormEditarSesion1>([&editor](TFormEditarSesion1* e) {
        Activa(e);
        if (e->PageControl->currentWidget() != e->TabTexto) return e->reject();
        editor = true;
        for (int k = 0; k < kEditor.size(); ++k)
          EscribeEnCaja(e->wwDBLookupComboDlgTexto[k], kEditor[k]);
        PulsaTecla(Qt::Key_O, Qt::AltModifier);
      });
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, celda.x(), celda.y()));
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(editor);
      for (const QString& l : todas) QVERIFY2(LineasPuestas().contains(l), qPrintable(l));

      // "Parámetros generales", nothing changed, OK.
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
      p.Orden("MParametrosGenerales");
      QVERIFY(
          Espera([] { return !QApplication::activeModalWidget() && ListaMarcoSoluc[0]; }, 10000));
      QStringList enTabla = LineasDeLaLista(carpeta.Ruta());
      for (const QString& l : todas)
        QVERIFY2(enTabla.contains(l), qPrintable(l + QStringLiteral(" / ") + enTabla.join(u',')));
      QCOMPARE(enTabla.size(), QSet<QString>(enTabla.begin(), enTabla.end()).size());

      // F4 on the panel's first line lists them all.
      g = HorarioProfesor();
      QVERIFY(g);
      QVERIFY(CeldaVacia(g, usadas, &celda));
      ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabTextoLibre);
      QComboBox* primera = FormInfoSesion->Textos[0];
      Activa(primera);
      QTest::mouseClick(primera->lineEdit(), Qt::LeftButton);
      PulsaTecla(Qt::Key_F4);
      QAbstractItemView* lista = primera->completer()->popup();
      QVERIFY(Espera([lista] { return lista->isVisible(); }, 5000));
      QStringList ofrecidas;
      for (int f = 0; f < lista->model()->rowCount(); ++f)
        ofrecidas << lista->model()->index(f, 0).data().toString().trimmed();
      for (const QString& l : todas)
        QVERIFY2(ofrecidas.contains(l),
                 qPrintable(l + QStringLiteral(" / ") + ofrecidas.join(u',')));
      PulsaTecla(Qt::Key_Escape);
      QVERIFY(!lista->isVisible());
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    for (const QString& l : todas) QVERIFY2(LineasPuestas().contains(l), qPrintable(l));
  }
};

ESCENARIO_MAIN(ListaTextosLibresTest)
#include "ListaTextosLibresTest.moc"
