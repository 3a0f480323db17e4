// The solution window's comments tab: what the two memos show is what the file keeps. Text
// typed or pasted past a memo's room is refused (a line break takes two bytes of the
// stored text, an accented letter one), and the file, read back and opened again, holds
// exactly the text the memo showed.
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/qt/Pitido.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TMarcoSoluc.h"

using namespace escenario;

namespace {

constexpr int kSolucion = 1190;  // bytes the solution comment keeps
constexpr int kHorario = 299;    // bytes a timetable comment keeps

// The bytes a memo text takes in the file: every line break is CR LF.
int Bytes(const QString& t) {
  return static_cast<int>(plat::fromQString(t).size()) + static_cast<int>(t.count(u'\n'));
}

// A text of lines with accented letters that takes exactly `bytes` bytes in the file.
QString Texto(int bytes, const QString& semilla) {
  const QString patron = semilla + QStringLiteral(" año ñandú\n");
  QString t;
  for (int i = 0; Bytes(t) < bytes; ++i) {
    const QChar c = patron.at(i % patron.size());
    t += Bytes(t) + 2 > bytes && c == u'\n' ? QChar(u'x') : c;
  }
  if (t.endsWith(u'\n')) {  // the memo would not show it: two letters take its bytes
    t.chop(1);
    t += QStringLiteral("zz");
  }
  return t;
}

// Types the text into the memo key by key, a Return for every line break.
void Teclea(QPlainTextEdit* memo, const QString& texto) {
  for (QChar c : texto) {
    if (c == u'\n')
      QTest::keyClick(memo, Qt::Key_Return);
    else
      for (QTest::KeyAction a : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(a, memo, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
  }
}

// The memo emptied and the text typed or pasted into it, as the user does.
void Escribe(QPlainTextEdit* memo, const QString& texto, bool pegado) {
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Delete);
  QCOMPARE(memo->toPlainText(), QString());
  if (pegado) {
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  } else {
    Teclea(memo, texto);
  }
  QApplication::processEvents();
}

struct Memos {
  QPlainTextEdit* solucion = nullptr;
  QPlainTextEdit* horario = nullptr;
  QLineEdit* aplicar = nullptr;
};

// The comments tab of the main solution window, clicked open.
Memos AbreComentarios(TMainForm& m) {
  Memos r;
  if (!Espera([&m] { return Horario(m) != nullptr; }, 5000)) return r;
  TMarcoSoluc* w = ListaMarcoSoluc[0];
  if (!w) return r;
  QTabWidget* h = w->PageControl();
  QWidget* pagina = h->findChild<QWidget*>(QStringLiteral("TabComent"));
  ClicPestana(h, pagina);
  if (h->currentWidget() != pagina) return r;
  r.solucion = pagina->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
  r.horario = pagina->findChild<QPlainTextEdit*>(QStringLiteral("MemoComentIndiv"));
  r.aplicar = pagina->findChild<QLineEdit*>(QStringLiteral("EdAplicar"));
  return r;
}

// The memo text a stored comment gives (CR LF to line breaks).
QString DelArchivo(const char* texto, std::size_t max) {
  return plat::toQString(std::string(texto, strnlen(texto, max)))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

class MemosComentariosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void loQueMuestraElMemoEsLoQueSeGuarda_data() {
    QTest::addColumn<bool>("pegado");
    QTest::addColumn<QString>("solucion");   // put into the solution comment
    QTest::addColumn<QString>("horario");    // put into the timetable comment
    QTest::addColumn<int>("cabenSolucion");  // characters of it that the memo keeps
    QTest::addColumn<int>("cabenHorario");
    QTest::addColumn<bool>("rechazo");  // a beep is heard
    for (bool pegado : {false, true}) {
      const char* modo = pegado ? "pegado" : "tecleado";
      const QString s1 = Texto(kSolucion - 1, QStringLiteral("s")),
                    s0 = Texto(kSolucion, QStringLiteral("s")),
                    h1 = Texto(kHorario - 1, QStringLiteral("h")),
                    h0 = Texto(kHorario, QStringLiteral("h"));
      QTest::addRow("%s, por debajo", modo)
          << pegado << s1 << h1 << int(s1.size()) << int(h1.size()) << false;
      QTest::addRow("%s, justo", modo)
          << pegado << s0 << h0 << int(s0.size()) << int(h0.size()) << false;
      QTest::addRow("%s, de más", modo)
          << pegado << s0 + QStringLiteral("ñ más\notra") << h0 + QStringLiteral("\nñ sobra")
          << int(s0.size()) << int(h0.size()) << true;
      // One byte left: a line break (two) does not fit; typed, the letter after it does.
      QTest::addRow("%s, salto sin sitio", modo)
          << pegado << s1 + QStringLiteral("\nq") << h1 + QStringLiteral("\nq")
          << int(s1.size()) + (pegado ? 0 : 1) << int(h1.size()) + (pegado ? 0 : 1) << true;
    }
  }

  void loQueMuestraElMemoEsLoQueSeGuarda() {
    QFETCH(bool, pegado);
    QFETCH(QString, solucion);
    QFETCH(QString, horario);
    QFETCH(int, cabenSolucion);
    QFETCH(int, cabenHorario);
    QFETCH(bool, rechazo);
    // What the memos must show: the part that fits, and the letter typed after a refused
    // line break.
    auto esperado = [pegado](const QString& t, int caben) {
      if (pegado || !t.endsWith(QStringLiteral("\nq")) || caben == t.size()) return t.left(caben);
      return t.left(caben - 1) + QStringLiteral("q");
    };
    const QString verSolucion = esperado(solucion, cabenSolucion);
    const QString verHorario = esperado(horario, cabenHorario);
    QVERIFY(Bytes(verSolucion) <= kSolucion && Bytes(verHorario) <= kHorario);
    QCOMPARE(Bytes(Texto(kHorario, QStringLiteral("h"))), kHorario);

    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    int kind = -1;  // teachers, groups, rooms
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      const Memos c = AbreComentarios(p.Principal());
      QVERIFY(c.solucion && c.horario && c.aplicar);
      const TEntidad* tabla = ListaMarcoSoluc[0]->TablaEntidad();
      kind = tabla == Profesores ? 0 : tabla == Grupos ? 1 : tabla == Aulas ? 2 : -1;
      QVERIFY(kind >= 0);
      abrev = c.aplicar->text();
      QVERIFY(!abrev.isEmpty());
      const int pitidos = plat::PitidosDados();
      Escribe(c.solucion, solucion, pegado);
      Escribe(c.horario, horario, pegado);
      QCOMPARE(c.solucion->toPlainText(), verSolucion);
      QCOMPARE(c.horario->toPlainText(), verHorario);
      QCOMPARE(plat::PitidosDados() > pitidos, rechazo);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    {
      // Opened again: the memos show what they showed.
      Programa p;
      QVERIFY(p.Abre(archivo));
      const Memos c = AbreComentarios(p.Principal());
      QVERIFY(c.solucion && c.horario && c.aplicar);
      QCOMPARE(c.aplicar->text(), abrev);
      QCOMPARE(c.solucion->toPlainText(), verSolucion);
      QCOMPARE(c.horario->toPlainText(), verHorario);
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(DelArchivo(ComentarioSolucion, sizeof ComentarioSolucion), verSolucion);
    TEntidad* leidas = kind == 0 ? Profesores : kind == 1 ? Grupos : Aulas;
    int indice = -1;
    for (int i = 0; i < NumUsadas(leidas); ++i)
      if (plat::toQString(std::string(leidas[i].ABREV, strnlen(leidas[i].ABREV, 5))) == abrev)
        indice = i;
    QVERIFY(indice >= 0);
    LeeComentario(leidas, indice);
    QCOMPARE(DelArchivo(BufComentario, sizeof BufComentario), verHorario);
  }

  // The data window's own comment keeps its limit by the same count.
  void elComentarioDeLosDatosGuardaLoQueMuestra_data() {
    QTest::addColumn<bool>("pegado");
    const QString casi = Texto(kSolucion - 1, QStringLiteral("d"));
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("visto");
    QTest::newRow("tecleado") << false << casi + QStringLiteral("\nq más")
                              << casi + QStringLiteral("q");
    QTest::newRow("pegado") << true << casi + QStringLiteral("\nq más") << casi;
  }

  void elComentarioDeLosDatosGuardaLoQueMuestra() {
    QFETCH(bool, pegado);
    QFETCH(QString, texto);
    QFETCH(QString, visto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabComent);
      QCOMPARE(d->PageControl->currentWidget(), d->TabComent);
      Escribe(d->MemoComent, texto, pegado);
      QCOMPARE(d->MemoComent->toPlainText(), visto);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(DelArchivo(ComentarioGeneral, sizeof ComentarioGeneral), visto);
  }
};

ESCENARIO_MAIN(MemosComentariosTest)
#include "MemosComentariosTest.moc"
