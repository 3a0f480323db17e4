// The captions of a strip too narrow for them: the longest give way first, each cut to its
// beginning and "…", none further than needed, and no two read alike, also where captions
// share their beginning ("Asignaturas", "Asig. de prof."). A strip squeezed as far as it lets
// itself be draws them so, every tab in sight, a cut one with its whole name as its tip.
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/qt/PestanasALaVista.h"

namespace {

// Seven pixels a character: the cases read as plain arithmetic.
int Siete(const QString& t) {
  return 7 * static_cast<int>(t.size());
}

const QStringList kDatos = {
    QStringLiteral("Nombres de asig"), QStringLiteral("Profes."),     QStringLiteral("Grupos"),
    QStringLiteral("Aulas"),           QStringLiteral("Depart."),     QStringLiteral("Pr/Gr/As"),
    QStringLiteral("Asignaturas"),     QStringLiteral("Asig. de prof."), QStringLiteral("Conex."),
    QStringLiteral("Resumen de pref."), QStringLiteral("Coment.")};

// The letters and digits a caption shows, without its dots, blanks and "…".
QString Letras(const QString& t) {
  QString r;
  for (const QChar c : t)
    if (c.isLetterOrNumber()) r += c;
  return r;
}

int Total(const QStringList& l) {
  int suma = 0;
  for (const QString& t : l) suma += Siete(t);
  return suma;
}

}  // namespace

class TextosCortosTest : public QObject {
  Q_OBJECT

 private slots:
  void cortes_data() {
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("disponible");
    QTest::addColumn<QStringList>("esperado");
    const QStringList dos = {QStringLiteral("Asignaturas"), QStringLiteral("Asig. de prof."),
                             QStringLiteral("Aulas")};
    QTest::newRow("all fit") << dos << Total(dos) << dos;
    // The longest alone gives way.
    QTest::newRow("the longest first")
        << dos << Total(dos) - 21
        << QStringList{QStringLiteral("Asignaturas"), QStringLiteral("Asig. de p\u2026"),
                       QStringLiteral("Aulas")};
    // Cut alike ("Asig…" twice), each keeps two letters past what they share ("Asig"):
    // "Asign…" and "Asig.…" would read alike too. The other gives way for them.
    QTest::newRow("never alike") << dos << 7 * 20
                                 << QStringList{QStringLiteral("Asigna\u2026"),
                                                QStringLiteral("Asig. de\u2026"),
                                                QStringLiteral("Aul\u2026")};
    // A cut caption against a whole one that begins as it does.
    QTest::newRow("apart from a whole one")
        << QStringList{QStringLiteral("Asignaturas"), QStringLiteral("Asig.")} << 7 * 10
        << QStringList{QStringLiteral("Asigna\u2026"), QStringLiteral("Asig.")};
    // No blank before the dots.
    QTest::newRow("no blank before the dots")
        << QStringList{QStringLiteral("Nombres de asig"), QStringLiteral("Aulas")} << 7 * 14
        << QStringList{QStringLiteral("Nombres\u2026"), QStringLiteral("Aulas")};
    // A caption its dots would not shorten stays whole.
    QTest::newRow("too short to cut")
        << QStringList{QStringLiteral("Ab"), QStringLiteral("Cd")} << 7
        << QStringList{QStringLiteral("Ab"), QStringLiteral("Cd")};
  }
  void cortes() {
    QFETCH(QStringList, textos);
    QFETCH(int, disponible);
    QFETCH(QStringList, esperado);
    QCOMPARE(plat::TextosCortos(textos, disponible, Siete), esperado);
  }

  // The data window's captions at every width from all whole down to very narrow: they fit
  // where they can, none reads as another (the letters a cut one shows are not the
  // beginning of what another shows), and each is the beginning of its caption.
  void nuncaDosIguales() {
    for (int disponible = Total(kDatos); disponible >= 0; disponible -= 7) {
      const QStringList r = plat::TextosCortos(kDatos, disponible, Siete);
      QCOMPARE(r.size(), kDatos.size());
      QCOMPARE(QSet<QString>(r.begin(), r.end()).size(), kDatos.size());
      for (int i = 0; i < r.size(); ++i) {
        QString comienzo = r[i];
        if (comienzo != kDatos[i]) {
          QVERIFY(comienzo.endsWith(QChar(0x2026)));
          comienzo.chop(1);
        }
        QVERIFY2(kDatos[i].startsWith(comienzo), qPrintable(r[i]));
        for (int j = 0; j < r.size(); ++j)
          if (j != i && r[i] != kDatos[i])
            QVERIFY2(!Letras(r[j]).startsWith(Letras(r[i])),
                     qPrintable(r[i] + QStringLiteral(" reads as ") + r[j]));
      }
      // Enough room for a letter and the dots each: the captions fit.
      if (disponible >= 7 * 8 * kDatos.size())
        QVERIFY2(Total(r) <= disponible, qPrintable(QString::number(disponible)));
    }
  }

  // A strip squeezed below its captions, as far as it goes: every tab in sight, each drawn caption
  // fits its tab and reads apart from the others; widened again, each caption is whole.
  void tiraEstrecha() {
    QTabWidget pestanas;
    for (const QString& t : kDatos) pestanas.addTab(new QWidget, t);
    plat::PestanasALaVista(&pestanas, {}, true);
    pestanas.resize(420, 200);
    pestanas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pestanas));
    // As narrow as it lets itself be made.
    pestanas.resize(pestanas.minimumWidth(), 200);
    QApplication::processEvents();
    QVERIFY(pestanas.width() < 600);
    QTabBar* barra = pestanas.tabBar();
    for (QToolButton* b : barra->findChildren<QToolButton*>()) QVERIFY(!b->isVisible());
    QSet<QString> leidas;
    for (int i = 0; i < barra->count(); ++i) {
      const QString t = plat::TextoDePestana(barra, i);
      QVERIFY2(barra->tabRect(i).right() < pestanas.width(), qPrintable(t));
      QVERIFY2(barra->fontMetrics().size(Qt::TextShowMnemonic, t).width() <= barra->tabRect(i).width(),
               qPrintable(t));
      QVERIFY2(!leidas.contains(t), qPrintable(t));
      leidas.insert(t);
      // A cut caption's tab tells the whole name.
      const QString entero = QString(barra->tabText(i)).remove(QLatin1Char('&'));
      QCOMPARE(barra->tabToolTip(i), t == barra->tabText(i) ? QString() : entero);
    }
    QVERIFY(leidas.size() == barra->count());
    QVERIFY(plat::TextoDePestana(barra, 6) != barra->tabText(6) ||
            plat::TextoDePestana(barra, 0) != barra->tabText(0));
    pestanas.resize(1400, 200);
    QApplication::processEvents();
    for (int i = 0; i < barra->count(); ++i) {
      QCOMPARE(plat::TextoDePestana(barra, i), barra->tabText(i));
      QCOMPARE(barra->tabToolTip(i), QString());
    }
  }
};

QTEST_MAIN(TextosCortosTest)
#include "TextosCortosTest.moc"
