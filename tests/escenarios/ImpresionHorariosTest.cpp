// Printing the example school as a timetabler does, each printout saved from the preview
// as PDF and read back with poppler's tools: after the general parameters the timetable
// tabs print at once; teachers of a department typed without accents, and a department
// no one belongs to refused; an "Otros informes" report prints, the comments page does
// not; an empty list is said to be empty; the wide lists repeat their key columns on every
// slice, with titles that never run into each other; the preference summary as the
// grid shows it; the preview opens large and saves where the user saved last. The data
// saved at the end is read back. The groups' grid prints each cell as the grid paints it.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// A word of a PDF page with its box in points.
struct Palabra {
  QString texto;
  double x0, y0, x1, y1;
};

// The words of every page, from pdftotext's boxes.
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
    QString t = m.captured(5);
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    paginas.back().push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(),
                              m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return paginas;
}

// The words on the line of a word (the same top, to a point), left to right.
std::vector<Palabra> Linea(const std::vector<Palabra>& pagina, const Palabra& de) {
  std::vector<Palabra> v;
  for (const Palabra& w : pagina)
    if (std::abs(w.y0 - de.y0) < 1) v.push_back(w);
  std::sort(v.begin(), v.end(), [](const Palabra& a, const Palabra& b) { return a.x0 < b.x0; });
  return v;
}

const Palabra* Busca(const std::vector<Palabra>& pagina, const QString& texto) {
  for (const Palabra& w : pagina)
    if (w.texto == texto) return &w;
  return nullptr;
}

QString Texto(const std::vector<Palabra>& pagina) {
  QStringList v;
  for (const Palabra& w : pagina) v << w.texto;
  return v.join(QLatin1Char(' '));
}

// Imprimir where nothing is expected to print: the windows that showed (each closed at
// once) and the text of the message box answered meanwhile.
QStringList ImprimeNada(Programa& p, QString* aviso) {
  QStringList vistos;
  QTimer reloj;
  reloj.setInterval(10);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* caja = qobject_cast<QMessageBox*>(m)) {
      *aviso = caja->text();
      QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
    } else if (auto* d = qobject_cast<QDialog*>(m)) {
      vistos << d->objectName();
      d->reject();
    }
  });
  reloj.start();
  p.Orden("MImprimir");
  return vistos;
}

// Clicks into a box and types over its text, without Enter.
void Teclea(QLineEdit* caja, const QString& texto) {
  QTest::mouseClick(caja, Qt::LeftButton);
  caja->selectAll();
  QTest::keyClicks(caja, texto);
}

QString Abrev(const TEntidad& e) {
  return QString::fromLatin1(e.ABREV, static_cast<int>(strnlen(e.ABREV, sizeof e.ABREV)));
}

// A device that keeps the texts painted on it, each with its place, and draws nothing:
// what a grid shows, read from its own painting.
class Lienzo : public QPaintDevice {
 public:
  struct Texto {
    QString texto;
    QPointF punto;
  };
  Lienzo(int ancho, int alto) : ancho_(ancho), alto_(alto) {}
  ~Lienzo() override = default;
  const std::vector<Texto>& Textos() const { return motor_.textos; }
  QPaintEngine* paintEngine() const override { return &motor_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return ancho_;
      case PdmHeight:
        return alto_;
      case PdmWidthMM:
        return ancho_ * 254 / 960;
      case PdmHeightMM:
        return alto_ * 254 / 960;
      case PdmNumColors:
        return INT_MAX;
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  struct Motor : QPaintEngine {
    Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& e) override {
      if (e.state() & QPaintEngine::DirtyTransform) transformada = e.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      textos.push_back({t.text(), transformada.map(p)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    Type type() const override { return QPaintEngine::User; }
    QTransform transformada;
    std::vector<Texto> textos;
  };
  int ancho_, alto_;
  mutable Motor motor_;
};

// The subjects of one row of a timetable grid, cell after cell from the left and, in a
// cell, from the top: (x, y, abbreviation), a cell's sessions sharing their x.
struct Asignatura {
  double x, y;
  QString abrev;
};
QStringList EnOrden(std::vector<Asignatura> v, QList<int>* dobles) {
  std::sort(v.begin(), v.end(), [](const Asignatura& a, const Asignatura& b) {
    if (std::abs(a.x - b.x) > 2) return a.x < b.x;
    return a.y < b.y;
  });
  QStringList s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0 && std::abs(v[i].x - v[i - 1].x) <= 2) *dobles << static_cast<int>(i);
    s << v[i].abrev;
  }
  return s;
}

std::set<QString> AbrevAsignaturas() {
  std::set<QString> v;
  for (int i = 0; i < NumNomAsigs; ++i)
    if (NomAsigs[i].id != Ninguno)
      v.insert(QString::fromLatin1(
                   NomAsigs[i].ABREV,
                   static_cast<int>(strnlen(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV)))
                   .trimmed());
  v.erase(QString());
  return v;
}

}  // namespace

class ImpresionHorariosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void imprimeLoQueMuestraLaPantalla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    auto pdf = [&carpeta](const char* nombre) {
      return QString::fromStdString((carpeta.Ruta() / nombre).string());
    };
    int grupos = 0, sesiones = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QVERIFY(GeneraTodas(p));

      // Datos > Parámetros generales > OK makes the windows anew.
      AlAbrirse<TFormParaGen>([](TFormParaGen* f) { QTest::mouseClick(f->BOK, Qt::LeftButton); });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([] { return ListaMarcoSoluc[0] != nullptr && MarcoDatos; }, 5000));
      TMarcoSoluc* m = ListaMarcoSoluc[0];
      d = p.Datos();

      // The Grupo tab clicked, Imprimir: the selection dialog, then the preview.
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabGrupo")));
      const QString grupo = Abrev(Grupos[0]);
      const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
      QStringList vistos;
      QSize tamano;
      QString carpetaGuardar;
      const std::filesystem::path informes = carpeta.Ruta() / "informes";
      std::filesystem::create_directories(informes);
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        vistos << s->objectName();
        Teclea(s->EdAbrevHorarios, grupo);
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          vistos << v->objectName();
          tamano = v->size();
          // Saved through its own button: the dialog starts in the program folder.
          AlAbrirse<QFileDialog>([&](QFileDialog* f) {
            carpetaGuardar = f->directory().absolutePath();
            auto* caja = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(caja);
            caja->setText(QString::fromStdString((informes / "grupo.pdf").string()));
            QTest::keyClick(caja, Qt::Key_Return);
          });
          QTest::mouseClick(v->BGuardar, Qt::LeftButton);
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        if (s->isVisible()) QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QCOMPARE(vistos, (QStringList{QStringLiteral("FormSelecImprimir"),
                                    QStringLiteral("FormVistaPrevia")}));
      QVERIFY2(tamano.width() >= pantalla.width() * 8 / 10 &&
                   tamano.height() >= pantalla.height() * 8 / 10,
               qPrintable(QStringLiteral("%1 x %2").arg(tamano.width()).arg(tamano.height())));
      QCOMPARE(QFileInfo(carpetaGuardar).canonicalFilePath(),
               QFileInfo(QString::fromStdString(carpeta.Ruta().string())).canonicalFilePath());
      const auto paginasGrupo = Palabras(QString::fromStdString((informes / "grupo.pdf").string()));
      QVERIFY(!paginasGrupo.empty());
      QVERIFY2(Busca(paginasGrupo[0], grupo), qPrintable(Texto(paginasGrupo[0])));

      // The teachers of a department typed in small letters and without its accent.
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
      int departamentos = 0;
      vistos.clear();
      const QString profes = pdf("profes.pdf");
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        vistos << s->objectName();
        departamentos = s->EdDepart->count();
        Teclea(s->EdDepart->lineEdit(), QStringLiteral("matematicas"));
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          vistos << v->objectName();
          // The next save starts where the last one went.
          AlAbrirse<QFileDialog>([&](QFileDialog* f) {
            carpetaGuardar = f->directory().absolutePath();
            f->reject();
          });
          QTest::mouseClick(v->BGuardar, Qt::LeftButton);
          QVERIFY(v->Guarda(profes));
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        if (s->isVisible()) QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QCOMPARE(vistos, (QStringList{QStringLiteral("FormSelecImprimir"),
                                    QStringLiteral("FormVistaPrevia")}));
      QCOMPARE(QFileInfo(carpetaGuardar).canonicalFilePath(),
               QFileInfo(QString::fromStdString(informes.string())).canonicalFilePath());
      // The example's departments, and an empty entry for all (the working tables made
      // anew by the general parameters hold none: the teachers name them).
      QVERIFY2(departamentos >= 16, qPrintable(QString::number(departamentos)));
      std::set<QString> esperados;
      for (int i = 0; i < NumProfesores; ++i)
        if (Profesores[i].id != Ninguno && QString::fromLatin1(Profesores[i].TEXTO).trimmed() ==
                                               QStringLiteral("Matem\u00E1ticas"))
          esperados.insert(Abrev(Profesores[i]));
      QVERIFY(esperados.size() >= 2);
      std::set<QString> impresos;
      for (const auto& pagina : Palabras(profes)) {
        for (const Palabra& w : pagina)
          if (w.texto == QStringLiteral("Departamento:")) {
            const auto l = Linea(pagina, w);
            QVERIFY(l.size() >= 2);
            QCOMPARE(l[1].texto, QStringLiteral("Matem\u00E1ticas"));
          }
        for (int i = 0; i < NumProfesores; ++i)
          if (Profesores[i].id != Ninguno && Busca(pagina, Abrev(Profesores[i])))
            impresos.insert(Abrev(Profesores[i]));
      }
      for (const QString& a : esperados) QVERIFY2(impresos.count(a), qPrintable(a));

      // A department no teacher belongs to is refused, and the dialog stays.
      vistos.clear();
      QString aviso;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        vistos << s->objectName();
        Teclea(s->EdDepart->lineEdit(), QStringLiteral("Astronautica"));
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(s->BOK, Qt::LeftButton);
        QVERIFY(s->isVisible());
        QTest::mouseClick(s->BCancelar, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QCOMPARE(vistos, QStringList{QStringLiteral("FormSelecImprimir")});
      QCOMPARE(aviso, QStringLiteral("Ning\u00FAn profesor es del departamento Astronautica"));

      // "Marcadas" after a run (the example marks nothing, the generator neither):
      // nothing to print, and the user is told instead of a preview of headers.
      int marcadas = 0;
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Indicadores & IndMarcada) ++marcadas;
      QCOMPARE(marcadas, 0);
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
      ClicPestana(m->PageControlOtros(),
                  m->PageControlOtros()->findChild<QWidget*>(QStringLiteral("TabMarcadas")));
      QString nada;
      QCOMPARE(ImprimeNada(p, &nada), QStringList());
      QCOMPARE(nada, QStringLiteral("No hay nada que imprimir."));

      // "Colocadas" in slices: every page holds the number and the subject of its rows.
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabColocadas")));
      QCOMPARE(ImprimeLista(p, pdf("colocadas.pdf")),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const auto colocadas = Palabras(pdf("colocadas.pdf"));
      QVERIFY(colocadas.size() >= 2);
      QVERIFY2(Texto(colocadas[0]).contains(QStringLiteral("Sesiones colocadas")),
               qPrintable(Texto(colocadas[0])));
      bool diaHora = false;
      for (std::size_t k = 0; k < colocadas.size(); ++k) {
        const auto& pagina = colocadas[k];
        const Palabra* num = Busca(pagina, QStringLiteral("N\u00BA"));
        QVERIFY2(num, qPrintable(QString::number(k + 1)));
        QVERIFY2(Busca(pagina, QStringLiteral("Asig.")), qPrintable(QString::number(k + 1)));
        diaHora = diaHora || Busca(pagina, QStringLiteral("(Hora)"));
        // Rows below the titles: a number at the left of each.
        int filas = 0;
        for (const Palabra& w : pagina)
          if (w.y0 > num->y1 && std::abs(w.x0 - num->x0) < 20 && w.texto.toInt() > 0) ++filas;
        QVERIFY2(filas > 0, qPrintable(QString::number(k + 1)));
        // No title runs into the next.
        const auto titulos = Linea(pagina, *num);
        for (std::size_t i = 0; i + 1 < titulos.size(); ++i)
          QVERIFY2(titulos[i].x1 < titulos[i + 1].x0, qPrintable(titulos[i].texto));
      }
      QVERIFY(diaHora);

      // An "Otros informes" report prints; the comments page prints nothing.
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
      ClicPestana(m->PageControlOtros(),
                  m->PageControlOtros()->findChild<QWidget*>(QStringLiteral("TabInfHorProf")));
      QCOMPARE(ImprimeLista(p, pdf("otros.pdf")),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const auto otros = Palabras(pdf("otros.pdf"));
      QVERIFY(!otros.empty());
      QVERIFY2(Texto(otros[0]).contains(QStringLiteral("Informe de horarios de profesores")),
               qPrintable(Texto(otros[0])));
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabComent")));
      QVERIFY(!p.Principal().SpeedButton9->isEnabled());

      // The data window: the subject lines' titles apart from each other.
      p.Orden("MMarcoDatos");
      d = p.Datos();
      ClicPestana(d->PageControl, d->TabAsig);
      // A click into its grid makes the data window the current one.
      Activa(d->DBGridAsig);
      QTest::mouseClick(d->DBGridAsig->viewport(), Qt::LeftButton, Qt::NoModifier,
                        d->DBGridAsig->visualRect(d->DBGridAsig->model()->index(0, 1)).center());
      QCOMPARE(ImprimeLista(p, pdf("asig.pdf")),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const auto asig = Palabras(pdf("asig.pdf"));
      QVERIFY(!asig.empty());
      QVERIFY2(Texto(asig[0]).contains(QStringLiteral("Lista de asignaturas")),
               qPrintable(Texto(asig[0])));
      for (const auto& pagina : asig) {
        const Palabra* num = Busca(pagina, QStringLiteral("N\u00BA"));
        QVERIFY(num);
        const auto titulos = Linea(pagina, *num);
        QVERIFY(titulos.size() >= 8);
        for (std::size_t i = 0; i + 1 < titulos.size(); ++i)
          QVERIFY2(titulos[i].x1 < titulos[i + 1].x0,
                   qPrintable(titulos[i].texto + QLatin1Char('|') + titulos[i + 1].texto));
        for (const Palabra& w : titulos)
          QVERIFY2(!w.texto.contains(QStringLiteral("Sesiones")) ||
                       w.texto.startsWith(QStringLiteral("Sesiones")),
                   qPrintable(w.texto));
      }

      // The preference summary: one column a day, as the grid shows it.
      ClicPestana(d->PageControl, d->TabResPref);
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BPrefProf")), Qt::LeftButton);
      QCOMPARE(ImprimeLista(p, pdf("resumen.pdf")),
               (QStringList{QStringLiteral("FormConfImp"), QStringLiteral("FormVistaPrevia")}));
      const auto resumen = Palabras(pdf("resumen.pdf"));
      QCOMPARE(resumen.size(), std::size_t{1});
      QVERIFY2(Texto(resumen[0]).contains(QStringLiteral("Recuento de preferencias")),
               qPrintable(Texto(resumen[0])));
      const Palabra* lunes = Busca(resumen[0], QString::fromLatin1(NombresDias[0]).trimmed());
      QVERIFY2(lunes, qPrintable(Texto(resumen[0])));
      const auto dias = Linea(resumen[0], *lunes);
      QCOMPARE(static_cast<int>(dias.size()), NumDias);
      for (int k = 0; k < NumDias; ++k)
        QCOMPARE(dias[static_cast<std::size_t>(k)].texto,
                 QString::fromLatin1(NombresDias[k]).trimmed());
      // Each hour's row: its number and one figure a day, each under its day.
      int horas = 0;
      for (const Palabra& w : resumen[0]) {
        if (w.x0 > lunes->x0 - 5 || w.y0 <= lunes->y1 || w.texto.toInt() <= 0) continue;
        const auto fila = Linea(resumen[0], w);
        if (fila.front().texto != w.texto) continue;
        ++horas;
        QCOMPARE(static_cast<int>(fila.size()), NumDias + 1);
        for (int k = 0; k < NumDias; ++k) {
          const Palabra& v = fila[static_cast<std::size_t>(k) + 1];
          QVERIFY2(v.texto.contains(QLatin1Char('/')), qPrintable(v.texto));
          const Palabra& dia = dias[static_cast<std::size_t>(k)];
          QVERIFY(v.x1 > dia.x0 - 20 && v.x0 < dia.x1 + 20);
        }
      }
      QCOMPARE(horas, NumHoras);

      grupos = NumGrupos;
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Posicion >= 0) ++sesiones;
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    // The school saved with its timetable, as it was printed.
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(NumGrupos, grupos);
    int colocadas = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Posicion >= 0) ++colocadas;
    QCOMPARE(colocadas, sesiones);
  }

  // The groups' grid printed from its tab: a group's row lists on paper the subjects its
  // row shows on the screen, a cell's sessions in the screen's order.
  void laRejillaImpresaComoLaPantalla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "grupos.pdf").string());
    int colocadas = 0;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(GeneraTodas(p));
      TMarcoSoluc* m = ListaMarcoSoluc[0];
      QVERIFY(m);
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabGrupos")));
      const QString grupo = Abrev(Grupos[0]);
      const std::set<QString> asignaturas = AbrevAsignaturas();

      // The screen: the grid's own painting, the row of the first group.
      TRejillaHorario* rejilla = m->Rejilla();
      QVERIFY(rejilla && rejilla->isVisible());
      Lienzo lienzo(rejilla->AnchoVista(), rejilla->AltoVista());
      {
        QPainter pintor(&lienzo);
        rejilla->Pinta(pintor, rejilla->AnchoVista(), rejilla->AltoVista());
      }
      const TGeometriaRejilla& g = rejilla->Geometria();
      TRect fila{};
      bool hallada = false;
      for (const auto& t : lienzo.Textos())
        if (t.texto.trimmed() == grupo)
          for (int r = g.PrimeraFila; r < g.NumFilas && !hallada; ++r) {
            const TRect c = g.RectCelda(0, r);
            if (t.punto.x() >= c.left && t.punto.x() <= c.right && t.punto.y() >= c.top &&
                t.punto.y() <= c.bottom) {
              fila = c;
              hallada = true;
            }
          }
      QVERIFY2(hallada, qPrintable(grupo));
      std::vector<Asignatura> vistas;
      for (const auto& t : lienzo.Textos())
        if (t.punto.x() > fila.right && t.punto.y() > fila.top && t.punto.y() <= fila.bottom &&
            asignaturas.count(t.texto.trimmed()))
          vistas.push_back({t.punto.x(), t.punto.y(), t.texto.trimmed()});
      QList<int> doblesPantalla;
      const QStringList pantalla = EnOrden(vistas, &doblesPantalla);
      QVERIFY2(pantalla.size() >= 4, qPrintable(pantalla.join(QLatin1Char(' '))));

      // Imprimir: that group only, the preview saved as PDF.
      QStringList vistos;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        vistos << s->objectName();
        Teclea(s->EdAbrevHorarios, grupo);
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          vistos << v->objectName();
          QVERIFY(v->Guarda(pdf));
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QCOMPARE(vistos, (QStringList{QStringLiteral("FormSelecImprimir"),
                                    QStringLiteral("FormVistaPrevia")}));
      const auto paginas = Palabras(pdf);
      QVERIFY(!paginas.empty());
      const Palabra* titulo = nullptr;
      for (const Palabra& w : paginas[0])
        if (w.texto == grupo && (!titulo || w.x0 < titulo->x0)) titulo = &w;
      QVERIFY2(titulo, qPrintable(Texto(paginas[0])));
      std::vector<Asignatura> impresas;
      for (const Palabra& w : paginas[0])
        if (w.x0 > titulo->x1 && w.y0 >= titulo->y0 - 2 && asignaturas.count(w.texto))
          impresas.push_back({w.x0, w.y0, w.texto});
      QList<int> doblesPapel;
      const QStringList papel = EnOrden(impresas, &doblesPapel);

      // As far as both go (the screen may show fewer hours than the page), the same
      // subjects in the same order, with a cell of two sessions among them.
      const int n = static_cast<int>(std::min(pantalla.size(), papel.size()));
      QVERIFY2(n >= 4, qPrintable(papel.join(QLatin1Char(' '))));
      QCOMPARE(papel.mid(0, n), pantalla.mid(0, n));
      const auto dobles = [n](const QList<int>& v) {
        QList<int> d;
        for (int i : v)
          if (i < n) d << i;
        return d;
      };
      QCOMPARE(dobles(doblesPapel), dobles(doblesPantalla));
      QVERIFY2(!dobles(doblesPantalla).isEmpty(), qPrintable(pantalla.join(QLatin1Char(' '))));

      // Printing changed nothing: the timetable saved is the one printed.
      colocadas = 0;
      for (int i = 0; i <= UltimaSesion; ++i)
        if (Sesiones[i].Posicion >= 0) ++colocadas;
      QVERIFY(colocadas > 0);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int guardadas = 0;
    for (int i = 0; i <= UltimaSesion; ++i)
      if (Sesiones[i].Posicion >= 0) ++guardadas;
    QCOMPARE(guardadas, colocadas);
  }

  // Timetables side by side in the page's columns: two columns of A4 upright cannot hold
  // two teachers' timetables, and the dialog says so and stays; on A3 lying they fit, and
  // on paper no timetable covers another or leaves its column. The layout saved with the
  // data keeps the columns and the paper accepted.
  void columnasQueNoCabenRechazadas() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "columnas.pdf").string());
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QVERIFY(GeneraTodas(p));
      TMarcoSoluc* m = ListaMarcoSoluc[0];
      QVERIFY(m);
      // A click into the timetable makes the solution window the current one.
      Activa(m->Rejilla());
      ClicPestana(m->PageControl(),
                  m->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
      QTest::mouseClick(m->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
      QCOMPARE(m->Vista(), VistaProf);
      QStringList vistos;
      QString aviso;
      bool quedo = false, focoEnColumnas = false;
      double margen = 0;
      // The paper list stepped through with the keys from its first row.
      auto papel = [](TFormSelecImprimir* s, int fila) {
        s->CBTamPapel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->CBTamPapel, Qt::Key_Home);
        for (int k = 0; k < fila; ++k) QTest::keyClick(s->CBTamPapel, Qt::Key_Down);
      };
      // An orientation chosen with the keys (the items have no text to click on).
      auto orienta = [](QRadioButton* b) {
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
      };
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        vistos << s->objectName();
        papel(s, 7);
        orienta(s->RBVertical);
        QCOMPARE(s->EditAncho->text(), QStringLiteral("210"));
        Teclea(s->EditColumnas, QStringLiteral("2"));
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(s->BOK, Qt::LeftButton);
        quedo = s->isVisible();
        focoEnColumnas = s->focusWidget() == s->EditColumnas;
        // A3 lying, the first four teachers, one in each column.
        papel(s, 6);
        orienta(s->RBHorizontal);
        QCOMPARE(s->EditAncho->text(), QStringLiteral("420"));
        Teclea(s->EditColumnas, QStringLiteral("2"));
        Teclea(s->EdDesde, QStringLiteral("1"));
        Teclea(s->EdHasta, QStringLiteral("4"));
        if (!s->CBUnoSolo->isChecked()) QTest::mouseClick(s->CBUnoSolo, Qt::LeftButton);
        margen = QLocale().toDouble(s->EditMargenIzq->text());
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          vistos << v->objectName();
          QVERIFY(v->Guarda(pdf));
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(quedo);
      QVERIFY(focoEnColumnas);
      QVERIFY2(aviso.startsWith(QStringLiteral(
                   "Los horarios no caben uno al lado del otro en 2 columnas: cada horario "
                   "necesita ")),
               qPrintable(aviso));
      QCOMPARE(vistos, (QStringList{QStringLiteral("FormSelecImprimir"),
                                    QStringLiteral("FormVistaPrevia")}));

      // The printout: each column holds its own timetable, its days in order.
      const auto paginas = Palabras(pdf);
      QVERIFY(!paginas.empty());
      const double pt = 72.0 / 25.4;
      const double izq = margen * pt, columna = (420 - 2 * margen) * pt / 2;
      // The column a word starts in (half a point for the PDF's rounding).
      auto columnaDe = [&](const Palabra& w) {
        return static_cast<int>(std::floor((w.x0 - izq + 0.5) / columna));
      };
      QStringList dias;
      for (int k = 0; k < NumDias; ++k) dias << QString::fromLatin1(NombresDias[k]).trimmed();
      int lineasDeDias = 0;
      for (const auto& pagina : paginas) {
        for (const Palabra& w : pagina) {
          const int k = columnaDe(w);
          QVERIFY2(k >= 0 && k < 2 && w.x1 <= izq + (k + 1) * columna + 0.5,
                   qPrintable(QStringLiteral("%1 %2-%3").arg(w.texto).arg(w.x0).arg(w.x1)));
        }
        for (const Palabra& w : pagina) {
          if (w.texto != dias.front()) continue;
          const auto linea = Linea(pagina, w);
          QStringList cols[2];
          for (const Palabra& x : linea)
            if (dias.contains(x.texto)) cols[std::clamp(columnaDe(x), 0, 1)] << x.texto;
          if (w.x0 < izq + columna) {
            ++lineasDeDias;
            QCOMPARE(cols[0], dias);
            QVERIFY(cols[1].isEmpty() || cols[1] == dias);
          }
        }
      }
      QCOMPARE(lineasDeDias, 2);

      // The teachers' layout saved with the school, read back over other values: two
      // columns on A3 lying.
      p.Orden("MSalvarDatos");
      TConfigCelda& c = ConfigCeldas[ConfigProf];
      c.ColumnasHoja = 1;
      c.AnchoHoja = 0;
      c.OrientacionHoja = 0;
      QVERIFY(ConfigFueLeida(LeeConfig(ModoConfigDatos)));
      QCOMPARE(c.ColumnasHoja, 2);
      QCOMPARE(c.AnchoHoja, 420.0f);
      QCOMPARE(c.OrientacionHoja, 1);
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(ImpresionHorariosTest)
#include "ImpresionHorariosTest.moc"
