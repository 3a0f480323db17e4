// A save after a data change keeps every line whose data did not change as it was. On the
// example school, generated: a session of one line taken out of the timetable (Ctrl+X on
// its cell) and reassigned to another teacher in the session editor, another session of
// that line fixed (Ctrl+F), saved; then another line of the same group typed from two
// one-hour sessions into one of two hours, and saved (or first rebuilt with "Reorganizar
// sistema"). The session taken out stays out with its reassignment, the fixed one stays
// fixed at its slot, and every line but the edited one (and its twins) comes out of the
// save exactly as it went in, in the file read back too.
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <set>

#include "Escenario.h"
#include "bench/ComprobacionRegenera.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Consistencia.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TableModel.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormEditarSesion1.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace cr = comprobacion_regenera;

namespace {

QString Abrev(const TEntidad* tabla, int32_t i) {
  return plat::toQString(plat::fieldView(tabla[i].ABREV)).trimmed();
}

// Letters and digits only: what EscribeTeclas types.
bool Tecleable(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !c.isDigit()) return false;
  return true;
}

// A line with a named teacher and no connection.
bool Sencilla(int32_t l) {
  const TLineaAsig& x = LineasAsig[l];
  return x.id != Ninguno && x.NCON == static_cast<int16_t>(Ninguno) &&
         x.NCONFLEX == static_cast<int16_t>(Ninguno) && EsIndiceValido(x.Profesor, NumProfesores);
}

// The one-hour sessions of a line that stand in the timetable, by their pieces.
std::vector<int> Colocadas(int32_t l) {
  std::vector<int> r;
  for (int i = 0; i <= UltimaSesion; ++i)
    if (Sesiones[i].Linea == l && Sesiones[i].Posicion >= 0 && Sesiones[i].NumPiezas == 1)
      r.push_back(i);
  return r;
}

// The cell of the shown timetable that holds the piece, as (column, row) of the grid.
bool CeldaDe(TMarcoSoluc* w, int pieza, int& col, int& fila) {
  TRejillaHorario* g = w->Rejilla();
  for (fila = 1; fila <= 2 * NumHoras; ++fila)
    for (col = 1; col <= NumDias; ++col) {
      g->PonCelda(col, fila);
      int dia = 0, media = 0, entidad = 0;
      if (!w->CeldaActual(dia, media, entidad)) continue;
      if (w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media] == pieza) return true;
    }
  return false;
}

// Clicks into a box of the editor and types the text over what it holds.
void Teclea(QComboBox* caja, const QString& texto) {
  QTest::mouseClick(caja->lineEdit(), Qt::LeftButton);
  PulsaTecla(Qt::Key_A, Qt::ControlModifier);
  EscribeTeclas(texto);
}

int FilaDeLinea(QTableView* g, int32_t linea) {
  for (int f = 0; f < g->model()->rowCount(); ++f)
    if (IdDeFila(g, f) == linea) return f;
  return -1;
}

void Salva(Programa& p) {
  RespondeSiempre respuestas;  // "Se han quitado algunas sesiones ..."
  p.Orden("MSalvarDatos");
}

}  // namespace

class SesionQuitadaAlSalvarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laSesionQuitadaSigueFuera_data() {
    QTest::addColumn<bool>("reorganiza");
    QTest::newRow("salvar") << false;
    QTest::newRow("reorganizar sistema y salvar") << true;
  }

  void laSesionQuitadaSigueFuera() {
    QFETCH(bool, reorganiza);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    cr::Foto antes, despues;
    std::set<int32_t> tocadas;
    int32_t intacta = -1, editada = -1;
    int quitada = -1, fijada = -1, slotFijada = -1;
    QString reasignado;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w && w->Rejilla());
      ClicPestana(w->PageControl(), w->PageControl()->widget(1));  // "Grupo"
      // The group shown: a line of it with two one-hour sessions placed (to be edited) and
      // another with two placed (one to be taken out, the other fixed).
      int dia = 0, media = 0, grupo = 0;
      w->Rejilla()->PonCelda(1, 1);
      QVERIFY(w->CeldaActual(dia, media, grupo));
      for (int32_t l = 0; l < NumLineasAsig; ++l) {
        if (!Sencilla(l) || LineasAsig[l].Grupo != grupo || Colocadas(l).size() < 2) continue;
        const QString sesi = plat::toQString(plat::fieldView(LineasAsig[l].SESI)).trimmed();
        if (editada < 0 && sesi == QLatin1String("11"))
          editada = l;
        else if (intacta < 0)
          intacta = l;
      }
      // The generation differs from run to run; now and then it leaves the group shown
      // without two such lines, and the case has nothing to work on.
      if (editada < 0 || intacta < 0) QSKIP("no two lines to work on in the group shown");
      quitada = Colocadas(intacta)[0];
      fijada = Colocadas(intacta)[1];
      slotFijada = Sesiones[fijada].Posicion;
      int32_t otro = -1;
      for (int32_t t = 0; t < NumProfesores && otro < 0; ++t)
        if (Profesores[t].id == t && t != LineasAsig[intacta].Profesor &&
            Tecleable(Abrev(Profesores, t)))
          otro = t;
      QVERIFY(otro >= 0);
      reasignado = Abrev(Profesores, otro);

      // Ctrl+F on one session, Ctrl+X on the other.
      TRejillaHorario* g = w->Rejilla();
      int col = 0, fila = 0;
      QVERIFY(CeldaDe(w, fijada, col, fila));
      PulsaCelda(g, col, fila);
      QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
      QVERIFY(Sesiones[fijada].Indicadores & IndFijada);
      QVERIFY(CeldaDe(w, quitada, col, fila));
      PulsaCelda(g, col, fila);
      {
        RespondeSiempre respuestas;
        QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
      }
      QCOMPARE(Sesiones[quitada].Posicion, -1);
      // Reassigned in the session editor of "Sin colocar", then saved.
      QVERIFY(EditaSinColocar(w, quitada, [&](TFormEditarSesion1* e) {
        Teclea(e->wwDBLookupComboDlgProf, reasignado);
        QTest::mouseClick(e->BCerrar, Qt::LeftButton);
      }));
      QCOMPARE(Sesiones[quitada].ProfesorReasignado, otro);
      Salva(p);
      antes = cr::TomaFoto();

      // The other line's sessions typed as one of two hours, and saved.
      TMarcoDatos* d = p.Datos();
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* a = d->DBGridAsig;
      const int f = FilaDeLinea(a, editada);
      QVERIFY(f >= 0);
      EscribeCelda(a, f, "SESI", QStringLiteral("2"));
      {
        // Leaving the lines' grid ends the command that changed them: unless the focus lands
        // in the next page's grid, the sessions are rebuilt there and "Se han quitado
        // algunas sesiones ..." is said then rather than at the save.
        RespondeSiempre respuestas;
        ClicPestana(d->PageControl, d->TabNomAsg);
      }
      QCOMPARE(HayErrores, 0);
      if (reorganiza) {
        // Entering the timetable rebuilds it too (automatic reorganisation): its notice
        // answered as well.
        RespondeSiempre respuestas;
        ClicPestana(w->PageControl(), w->PageControl()->widget(1));
        Activa(w->Rejilla());
        p.Orden("MReorganizarSistema");
      }
      Salva(p);
      despues = cr::TomaFoto();
      const TLineaAsig& e = LineasAsig[editada];
      for (int32_t l = 0; l < NumLineasAsig; ++l) {
        const TLineaAsig& x = LineasAsig[l];
        if (l == editada ||
            (x.NomAsig == e.NomAsig && x.Grupo == e.Grupo && x.Profesor == e.Profesor))
          tocadas.insert(l);
      }
      // Lines named by their places in the file, as the file reads back.
      std::vector<int32_t> plaza(static_cast<std::size_t>(NumLineasAsig), -1);
      for (int32_t l = 0, n = 0; l < NumLineasAsig; ++l)
        if (LineasAsig[l].id != Ninguno) plaza[static_cast<std::size_t>(l)] = n++;
      std::set<int32_t> enPlazas;
      for (int32_t l : tocadas) enPlazas.insert(plaza[static_cast<std::size_t>(l)]);
      tocadas = enPlazas;
      intacta = plaza[static_cast<std::size_t>(intacta)];
      despues = cr::EnPlazasDelArchivo(despues);
      antes = cr::EnPlazasDelArchivo(antes);
      QVERIFY(p.Cierra());
    }
    std::set<int32_t> intactas;
    for (const auto& [l, piezas] : antes)
      if (!tocadas.count(l)) intactas.insert(l);
    QVERIFY(intactas.count(intacta));
    QStringList diferencias;
    for (const std::string& s : cr::Diferencias(antes, despues, intactas))
      diferencias << QString::fromStdString(s);
    QCOMPARE(diferencias, QStringList());

    // The file read back: the session taken out is out with its teacher, the fixed one
    // fixed at its slot, every untouched line as it was.
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const cr::Foto leida = cr::TomaFoto();
    for (const std::string& s : cr::Diferencias(antes, leida, intactas))
      diferencias << QString::fromStdString(s);
    QCOMPARE(diferencias, QStringList());
    int fuera = 0, fijas = 0;
    for (const auto& [clave, pieza] : leida.at(intacta)) {
      if (pieza.posicion < 0 && pieza.profReasignado >= 0 &&
          Abrev(Profesores, pieza.profReasignado) == reasignado)
        ++fuera;
      if (pieza.posicion == slotFijada && (pieza.indicadores & IndFijada)) ++fijas;
    }
    QCOMPARE(fuera, 1);
    QCOMPARE(fijas, 1);
    QCOMPARE(QString::fromStdString(InformeConsistencia()), QString());
  }
};

ESCENARIO_MAIN(SesionQuitadaAlSalvarTest)
#include "SesionQuitadaAlSalvarTest.moc"
