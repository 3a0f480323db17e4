// The list reports as the user prints them: a value typed into the subject lines shows in
// the printed list, the teachers' structure comes after the question, both saved from the
// preview as PDF and read back with poppler's pdftotext; the data saved afterwards still
// holds what was typed. The paper question says in its title the paper it prints on.
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <vector>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "model/Modelo.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"

using namespace escenario;

namespace {

QString Texto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The sheet of a PDF's first page in points, from pdfinfo's "Page size: 842 x 595 pts".
QSizeF Hoja(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (linea.startsWith(QLatin1String("Page size:"))) {
      const QStringList t = linea.mid(10).simplified().split(QLatin1Char(' '));
      if (t.size() >= 3) return {t[0].toDouble(), t[2].toDouble()};
    }
  return {};
}

// A word of a PDF page with its box in points, from pdftotext's boxes.
struct Palabra {
  QString texto;
  double x0, y0, x1, y1;
  // The baseline: the box runs from the font's ascent above it to its descent below, in
  // the same proportion for every size of one face (0.905 and 0.212 of the size).
  double Base() const { return y1 - (y1 - y0) * 0.212 / 1.117; }
};

std::vector<std::vector<Palabra>> Palabras(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<std::vector<Palabra>> paginas;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return paginas;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression palabra(QStringLiteral(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
      "([^<]*)</word>"));
  for (auto it = palabra.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      paginas.emplace_back();
      continue;
    }
    if (paginas.empty()) continue;
    paginas.back().push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                              m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return paginas;
}

}  // namespace

class ImpresionListadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void listaYEstructuraImpresasDesdeLaVentanaDeDatos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString lista = QString::fromStdString((carpeta.Ruta() / "asignaturas.pdf").string());
    const QString estructura = QString::fromStdString((carpeta.Ruta() / "profesores.pdf").string());
    QString asig, grup, prof;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      QVERIFY(g->model()->rowCount() > 3);
      asig = Celda(g, 2, "ASIG").trimmed();
      grup = Celda(g, 2, "GRUP").trimmed();
      prof = Celda(g, 2, "PROF").trimmed();
      EscribeCelda(g, 2, "NALUM", QStringLiteral("87"));
      QCOMPARE(Celda(g, 2, "NALUM").trimmed(), QStringLiteral("87"));

      QCOMPARE(ImprimeLista(p, lista, true),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const QSizeF hoja = Hoja(lista);
      QVERIFY(qAbs(hoja.width() - 841.89) < 1 && qAbs(hoja.height() - 595.28) < 1);
      const QString texto = Texto(lista);
      QVERIFY2(texto.contains(QStringLiteral("Lista de asignaturas")), qPrintable(texto));
      // The typed pupils are on the line of its subject, group and teacher.
      bool hallada = false;
      for (const QString& linea : texto.split(QLatin1Char('\n')))
        if (linea.contains(asig) && linea.contains(grup) && linea.contains(prof) &&
            linea.contains(QStringLiteral(" 87")))
          hallada = true;
      QVERIFY2(hallada, qPrintable(texto));

      // The teachers with their subject lines: "Sí" to the question.
      ClicPestana(d->PageControl, d->TabProfes);
      QString pregunta;
      Responde(QMessageBox::Yes, &pregunta);
      QCOMPARE(ImprimeLista(p, estructura, false),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      QCOMPARE(pregunta, QStringLiteral("¿Incluir lista de asignaturas?"));
      const QString texto2 = Texto(estructura);
      QVERIFY2(texto2.contains(QStringLiteral("Lista de profesores")), qPrintable(texto2));
      QVERIFY(texto2.contains(QStringLiteral("NivCon")));
      QVERIFY(texto2.contains(prof));
      // Each line's subject name, smaller than the rest of the line, stands on the line's
      // baseline: the same as the line's number at the left.
      int nombres = 0;
      for (const auto& pagina : Palabras(estructura)) {
        std::vector<const Palabra*> titulos;
        for (const Palabra& w : pagina)
          if (w.texto == QStringLiteral("Asig.")) titulos.push_back(&w);
        for (const Palabra* t : titulos) {
          // The column ends where the next title starts (the key columns repeat on every
          // slice of columns, with other titles after them).
          const Palabra* siguiente = nullptr;
          for (const Palabra& w : pagina)
            if (std::abs(w.y0 - t->y0) < 1 && w.x0 > t->x1 && (!siguiente || w.x0 < siguiente->x0))
              siguiente = &w;
          QVERIFY(siguiente);
          // The first line under these titles: the name in the column, the number before.
          const Palabra *nombre = nullptr, *numero = nullptr;
          for (const Palabra& w : pagina)
            if (w.y0 > t->y1 && w.x0 >= t->x0 - 1 && w.x1 < siguiente->x0 &&
                (!nombre || w.y0 < nombre->y0))
              nombre = &w;
          if (!nombre) continue;
          for (const Palabra& w : pagina)
            if (w.x1 < t->x0 && std::abs(w.y1 - nombre->y1) < 4 && w.texto.toInt() > 0) numero = &w;
          if (!numero) continue;  // a teacher without lines: the next teacher follows
          QVERIFY2(nombre->y1 - nombre->y0 < numero->y1 - numero->y0 - 0.5,
                   qPrintable(nombre->texto));
          QVERIFY2(std::abs(nombre->Base() - numero->Base()) < 0.3,
                   qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                  .arg(nombre->texto)
                                  .arg(nombre->Base())
                                  .arg(numero->texto)
                                  .arg(numero->Base())));
          ++nombres;
        }
      }
      QVERIFY(nombres >= 3);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    bool leida = false;
    for (int i = 0; i < NumLineasAsig; ++i) {
      const TLineaAsig* x = LineaAsig(i);
      if (x && x->id != Ninguno && QString::fromLatin1(x->ASIG).trimmed() == asig &&
          QString::fromLatin1(x->GRUP).trimmed() == grup &&
          QString::fromLatin1(x->PROF).trimmed() == prof && x->NALUM == 87)
        leida = true;
    }
    QVERIFY(leida);
  }

  // "Imprimir" on the subject names: the paper question reads "Imprimir en A4", and "Imprimir
  // en A3" once A3 is clicked; the list prints on an A3 sheet.
  void laPreguntaDelPapelDiceElPapel() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "nombres.pdf").string());
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QStringList titulos;
      bool impresa = false;
      AlAbrirse<TFormConfImp>([&](TFormConfImp* c) {
        titulos << c->windowTitle();
        QTest::mouseClick(c->RBA3, Qt::LeftButton);
        titulos << c->windowTitle();
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          impresa = v->Guarda(pdf);
          v->done(1);
        });
        QTest::mouseClick(c->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
      QCOMPARE(titulos,
               (QStringList{QStringLiteral("Imprimir en A4"), QStringLiteral("Imprimir en A3")}));
      QVERIFY(impresa);
      // A3 upright: 297 x 420 mm.
      const QSizeF hoja = Hoja(pdf);
      QVERIFY2(std::abs(hoja.width() - 842) < 2 && std::abs(hoja.height() - 1191) < 2,
               qPrintable(QStringLiteral("%1 x %2").arg(hoja.width()).arg(hoja.height())));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }
};

ESCENARIO_MAIN(ImpresionListadosTest)
#include "ImpresionListadosTest.moc"
