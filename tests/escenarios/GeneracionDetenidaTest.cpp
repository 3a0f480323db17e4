// A generation that the data check stops, as the user meets it: a line typed into the
// subject lines (1A given one hour more than its week holds; a line of six hours whose
// default sessions need six days), then "Poner > Todas las sesiones", Generar, Yes to the
// checks. The window closes and a message says that nothing was generated and what the
// check found; the errors list shows no heading without rows under it, and the row that
// says why is in sight. The school saved is read back with the line typed.
#include <QHeaderView>
#include <QScrollBar>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"

using namespace escenario;

namespace {

template <std::size_t N>
QString Texto(const char (&campo)[N]) {
  return QString::fromLatin1(plat::fieldString(campo).c_str()).trimmed();
}

// The texts of the rows the errors list shows, with whether each lies in the list's sight.
struct FilaVista {
  QString texto;
  bool vista = false;
};
QList<FilaVista> FilasALaVista(QTableView* e) {
  QList<FilaVista> r;
  int columna = 0;
  while (e->isColumnHidden(columna)) ++columna;
  for (int f = 0; f < e->model()->rowCount(); ++f) {
    if (e->isRowHidden(f)) continue;
    const QModelIndex celda = e->model()->index(f, columna);
    const QRect rect = e->visualRect(celda);
    r.push_back({celda.data().toString().trimmed(),
                 rect.isValid() && e->viewport()->rect().contains(rect)});
  }
  return r;
}

// The rank of a heading of the list: 0 the check's headings, 1 a section, 2 not one.
int Rango(const QString& t) {
  if (t == QLatin1String("ERRORES:") || t == QLatin1String("ADVERTENCIAS")) return 0;
  if (t.startsWith(QLatin1String("EN ")) && t == t.toUpper()) return 1;
  return 2;
}

// A heading shown with nothing of its own under it; empty when none.
QString EncabezadoVacio(const QList<FilaVista>& filas) {
  for (int i = 0; i < filas.size(); ++i) {
    const int r = Rango(filas[i].texto);
    if (r == 2) continue;
    bool lleno = false;
    for (int j = i + 1; j < filas.size() && Rango(filas[j].texto) > r && !lleno; ++j)
      lleno = Rango(filas[j].texto) == 2;
    if (!lleno) return filas[i].texto;
  }
  return {};
}

}  // namespace

class GeneracionDetenidaTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void huecosDelGrupoLoDicen_data() {
    QTest::addColumn<QString>("horas");
    QTest::addColumn<QString>("sesiones");
    QTest::addColumn<QString>("porque");
    QTest::addColumn<bool>("alInstante");
    // One hour more than the group's week holds: listed as soon as the tab is left, as a
    // teacher's week is, not only at Generar.
    QTest::newRow("1 h") << QStringLiteral("1") << QStringLiteral("1")
                         << QStringLiteral("de las que admite la semana de 1A") << true;
    // Six hours: six sessions of one, one a day, for a week of five days.
    QTest::newRow("6 h") << QStringLiteral("6") << QStringLiteral("111111")
                         << QString::fromLatin1("N\xBA de dias libres insuf.") << false;
  }

  void huecosDelGrupoLoDicen() {
    QFETCH(QString, horas);
    QFETCH(QString, sesiones);
    QFETCH(QString, porque);
    QFETCH(bool, alInstante);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int lineas = 0;
    QString asig, prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
          ++lineas;
          if (asig.isEmpty() && Texto(l->GRUP) == QLatin1String("1A")) {
            asig = Texto(l->ASIG);
            prof = Texto(l->PROF);
          }
        }
      QVERIFY(!asig.isEmpty());
      ClicPestana(d->PageControl, d->TabAsig);
      NuevaLinea(p, d, asig, QStringLiteral("1A"), prof, horas, sesiones);
      if (alInstante) {
        ClicPestana(d->PageControl, d->TabGrupos);
        QVERIFY2(Errores().contains(porque), qPrintable(Errores()));
      }
      // The window closes by itself: the step says so at once, without waiting out its limit.
      QStringList textos;
      const FinGeneracion fin = Genera(p, &textos);
      QCOMPARE(fin, FinGeneracion::Cerrada);
      // Nothing generated, and the user told so and why.
      QString aviso;
      for (const QString& t : textos)
        if (t.startsWith(QStringLiteral("No se han generado"))) aviso = t;
      QVERIFY2(!aviso.isEmpty(), qPrintable(textos.join(QStringLiteral(" | "))));
      QVERIFY2(aviso.contains(porque), qPrintable(aviso + QStringLiteral(" / ") + Errores()));
      QVERIFY2(!aviso.contains(QStringLiteral("ERRORES:")), qPrintable(aviso));
      QVERIFY(p.Datos());
      // The errors list: no heading without rows, and the reason in sight.
      QTableView* e = p.Datos()->gridErrores;
      QApplication::processEvents();
      const QList<FilaVista> filas = FilasALaVista(e);
      QStringList vistas;
      bool razonVista = false;
      for (const FilaVista& f : filas) {
        vistas << f.texto;
        razonVista = razonVista || (f.texto.contains(porque) && f.vista);
      }
      QVERIFY2(EncabezadoVacio(filas).isEmpty(), qPrintable(vistas.join(QStringLiteral(" | "))));
      QVERIFY2(razonVista, qPrintable(vistas.join(QStringLiteral(" | "))));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int ahora = 0;
    bool hallada = false;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
        ++ahora;
        hallada = hallada || (Texto(l->GRUP) == QLatin1String("1A") &&
                              Texto(l->NHORAS) == horas &&
                              Texto(l->SESI) == sesiones);
      }
    QCOMPARE(ahora, lineas + 1);
    QVERIFY(hallada);
  }

  // A line whose sessions do not add up to its hours stops every run, checks made or not.
  // Yes to "¿HACER COMPROBACIONES?": the message says what the check found; No: it says
  // what the data hold, and not that a check the user declined was made. Either names the
  // line.
  void unaComprobacionDeclinadaNoSeDaPorHecha_data() {
    QTest::addColumn<bool>("comprueba");
    QTest::addColumn<QString>("dice");
    QTest::addColumn<QString>("noDice");
    QTest::newRow("S\u00ED") << true
                          << QString::fromLatin1("la comprobaci\xF3n de los datos ha encontrado")
                          << QStringLiteral("los datos tienen estos errores");
    QTest::newRow("No") << false << QStringLiteral("los datos tienen estos errores")
                        << QStringLiteral("comprobaci");
  }

  void unaComprobacionDeclinadaNoSeDaPorHecha() {
    QFETCH(bool, comprueba);
    QFETCH(QString, dice);
    QFETCH(QString, noDice);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    const AsigYProf de1A = PrimeraLineaDe(QStringLiteral("1A"));
    QVERIFY(!de1A.asig.isEmpty());
    ClicPestana(d->PageControl, d->TabAsig);
    NuevaLinea(p, d, de1A.asig, QStringLiteral("1A"), de1A.prof, QStringLiteral("3"),
               QStringLiteral("11"));
    QStringList textos;
    const FinGeneracion fin = Genera(p, &textos, 120000,
                                     comprueba ? QString() : QStringLiteral("HACER COMPROBACIONES"));
    QCOMPARE(fin, FinGeneracion::Cerrada);
    QString aviso;
    bool preguntada = false;
    for (const QString& t : textos) {
      if (t.startsWith(QStringLiteral("No se han generado"))) aviso = t;
      preguntada = preguntada || t.contains(QStringLiteral("HACER COMPROBACIONES"));
    }
    QVERIFY(preguntada);
    QVERIFY2(aviso.contains(dice), qPrintable(aviso));
    QVERIFY2(!aviso.contains(noDice), qPrintable(aviso));
    QVERIFY2(aviso.contains(QString::fromLatin1("Total de sesiones diferente de n\xBA de horas")),
             qPrintable(aviso));
    QVERIFY(GuardaYCierra(p));
  }
};

ESCENARIO_MAIN(GeneracionDetenidaTest)
#include "GeneracionDetenidaTest.moc"
