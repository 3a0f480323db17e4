// A name longer than its field, typed into the data window: every cell editor of a text
// field and every record box stops at the field's width as it is typed, with a beep, and
// keeps what was typed up to there; nothing is refused afterwards. Each case types as the
// user does, leaves the field with Tab, saves and reads the name back from the file.
#include <QLineEdit>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

// Where a name is typed: the tab, and a grid's cell (by field) or a record's box (by its
// component name) on the row of the grid's `fila`-th record.
struct Sitio {
  QWidget* TMarcoDatos::*pestana;
  RejillaDatos* TMarcoDatos::*rejilla;
  const char* campo;
  const char* caja;  // null: the grid's cell
  int fila;
};

// The name the file holds for the record of this abbreviation, of the kind the grid lists.
QString NombreLeido(const QString& rejilla, const QString& abrev) {
  auto busca = [&abrev](const TEntidad* t, int n, bool descrip) {
    for (int i = 0; i < n; ++i)
      if (t[i].id == i && Texto(t[i].ABREV, sizeof t[i].ABREV) == abrev)
        return descrip ? Texto(t[i].TEXTO, sizeof t[i].TEXTO)
                       : Texto(t[i].NOMBRE, sizeof t[i].NOMBRE);
    return QStringLiteral("<no esta>");
  };
  if (rejilla == QLatin1String("DBGridNomAsg")) {
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i && Texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV) == abrev)
        return Texto(NomAsigs[i].NOMBRE, sizeof NomAsigs[i].NOMBRE);
    return QStringLiteral("<no esta>");
  }
  if (rejilla == QLatin1String("DBGridProf")) return busca(Profesores, NumProfesores, false);
  if (rejilla == QLatin1String("DBGridGrup")) return busca(Grupos, NumGrupos, true);
  return busca(Aulas, NumAulas, false);
}

}  // namespace

class AnchoDelCampoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void nombreLargoSeCortaAlTeclear_data() {
    QTest::addColumn<QString>("sitio");
    QTest::addColumn<int>("largo");
    QTest::newRow("Nombres de asig, celda Nombre, 56") << QStringLiteral("nombres") << 56;
    QTest::newRow("Nombres de asig, celda Nombre, 48") << QStringLiteral("nombres") << 48;
    QTest::newRow("Profes., celda Nombre") << QStringLiteral("profesores") << 48;
    QTest::newRow("Profes., caja Nombre") << QStringLiteral("fichaProfesor") << 56;
    QTest::newRow("Aulas, celda Nombre") << QStringLiteral("aulas") << 48;
    QTest::newRow("Grupos, caja Descripcion") << QStringLiteral("fichaGrupo") << 48;
  }
  void nombreLargoSeCortaAlTeclear() {
    QFETCH(QString, sitio);
    QFETCH(int, largo);
    static const std::map<QString, Sitio> sitios = {
        {QStringLiteral("nombres"),
         {&TMarcoDatos::TabNomAsg, &TMarcoDatos::DBGridNomAsg, "NOMBRE", nullptr, 2}},
        {QStringLiteral("profesores"),
         {&TMarcoDatos::TabProfes, &TMarcoDatos::DBGridProf, "NOMBRE", nullptr, 2}},
        {QStringLiteral("fichaProfesor"),
         {&TMarcoDatos::TabProfes, &TMarcoDatos::DBGridProf, "NOMBRE", "wwDBEditNomProf", 3}},
        {QStringLiteral("aulas"),
         {&TMarcoDatos::TabAulas, &TMarcoDatos::DBGridAula, "NOMBRE", nullptr, 1}},
        {QStringLiteral("fichaGrupo"),
         {&TMarcoDatos::TabGrupos, &TMarcoDatos::DBGridGrup, "DESCRIP", "wwDBEditDescripGrup", 1}}};
    const Sitio& s = sitios.at(sitio);
    const QString tecleado =
        QStringLiteral("Historia del Arte y de la Cultura Visual de Europa en el Mundo Actual")
            .left(largo);
    QCOMPARE(tecleado.size(), largo);
    const QString queda = tecleado.left(40);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev, rejilla;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->*s.pestana);
      RejillaDatos* g = d->*s.rejilla;
      rejilla = g->objectName();
      QVERIFY(g->model()->rowCount() > s.fila);
      abrev = Celda(g, s.fila, QStringLiteral("ABREV")).trimmed();
      QVERIFY(!abrev.isEmpty() && abrev != QLatin1String("*"));
      QLineEdit* caja = nullptr;
      if (s.caja) {
        ClicCelda(g, s.fila, "ABREV");
        caja = d->findChild<QLineEdit*>(QString::fromLatin1(s.caja));
        QVERIFY(caja && caja->isEnabled());
        Activa(caja);
        QTest::mouseClick(caja, Qt::LeftButton);
        QVERIFY(caja->hasFocus());
      } else {
        ClicCelda(g, s.fila, s.campo);
        PulsaTecla(Qt::Key_F2);
        caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(caja && caja->parentWidget() == g->viewport());
      }
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      const int pitidos = plat::PitidosDados();
      QStringList avisos;
      {
        RespondeSiempre respuestas;
        EscribeTeclas(tecleado);
        // The box stopped at the width as it was typed, and said so.
        QCOMPARE(caja->text(), queda);
        QVERIFY(plat::PitidosDados() > pitidos);
        PulsaTecla(Qt::Key_Tab);
        avisos = respuestas.Textos();
      }
      QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join('\n')));
      QCOMPARE(
          Celda(g, Fila(g, QStringLiteral("ABREV"), abrev), QString::fromLatin1(s.campo)).trimmed(),
          queda);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NombreLeido(rejilla, abrev), queda);
  }

  // A character typed into a full cell beeps and changes nothing; one typed over a
  // selection of the full text is taken without a beep.
  void celdaLlenaPita() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    RejillaDatos* g = d->DBGridNomAsg;
    ClicCelda(g, 1, "ABREV");
    PulsaTecla(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && editor->parentWidget() == g->viewport());
    const int ancho = editor->maxLength();
    QVERIFY2(ancho > 0 && ancho < 10, qPrintable(QString::number(ancho)));
    PulsaTecla(Qt::Key_A, Qt::ControlModifier);
    EscribeTeclas(QString(ancho, QLatin1Char('Q')));
    const int pitidos = plat::PitidosDados();
    EscribeTeclas(QStringLiteral("Z"));
    QCOMPARE(editor->text(), QString(ancho, QLatin1Char('Q')));
    QCOMPARE(plat::PitidosDados(), pitidos + 1);
    PulsaTecla(Qt::Key_A, Qt::ControlModifier);
    EscribeTeclas(QStringLiteral("Z"));
    QCOMPARE(editor->text(), QStringLiteral("Z"));
    QCOMPARE(plat::PitidosDados(), pitidos + 1);
    PulsaTecla(Qt::Key_Escape);
    PulsaTecla(Qt::Key_Escape);
  }
};

ESCENARIO_MAIN(AnchoDelCampoTest)
#include "AnchoDelCampoTest.moc"
