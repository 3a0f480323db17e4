// One timetable a page: the print dialog refuses a paper narrower than the timetable,
// saying how wide each is (or that the subject list is what needs the width), and keeps the
// dialog open on the paper's width; every paper it accepts prints the whole timetable, every
// day's header on the page (read from the PDF saved from the preview with poppler's word
// boxes). The paper list follows the sizes typed, and a refused department stays out of the
// departments' list. The school saved afterwards is read back.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "Escenario.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "printing/SeleccionImpresion.h"
#include "printing/forms/TFormSelecImprimir.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

struct Palabra {
  QString texto;
  double x0, x1;  // points
};

struct Pagina {
  double ancho = 0, alto = 0;  // points
  std::vector<Palabra> palabras;
};

// The pages of a PDF with their words, from pdftotext's boxes.
std::vector<Pagina> Paginas(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<Pagina> paginas;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return paginas;
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression re(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" "
                     "yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      paginas.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
      continue;
    }
    if (!paginas.empty())
      paginas.back().palabras.push_back(
          {m.captured(5), m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return paginas;
}

// Makes the widget's window the active one, as a click on it does on a desktop: the offscreen
// platform leaves a dialog just shown, or one a pop-up list or a message box has left,
// without the activation (and so without focus changes: no edit would end).
void Activo(QWidget* w) {
  if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
  QApplication::processEvents();
}

// Clicks into a box and types over its text, without Enter. The click makes its window the
// active one, as on a desktop (here a dialog shown, or one a message box has left, may not be
// yet), so the box that had the focus sees it go and its edit ends.
void Teclea(QLineEdit* caja, const QString& texto) {
  Activo(caja);
  QTest::mouseClick(caja, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), caja);
  caja->selectAll();
  QTest::keyClicks(caja, texto);
}

// Chooses a paper as the user does: a click opens the list, the keys go to its row (from
// the first), Enter takes it.
void ElijePapel(QComboBox* lista, const QString& papel) {
  const int fila = lista->findText(papel);
  QVERIFY2(fila >= 0, qPrintable(papel));
  QTest::mouseClick(lista, Qt::LeftButton);
  QAbstractItemView* v = lista->view();
  QVERIFY(Espera([v] { return v->isVisible(); }, 2000));
  QTest::keyClick(v, Qt::Key_Home);
  for (int k = 0; k < fila; ++k) QTest::keyClick(v, Qt::Key_Down);
  QTest::keyClick(v, Qt::Key_Return);
  QVERIFY(Espera([v] { return !v->isVisible(); }, 2000));
  QApplication::processEvents();
}

QStringList Elementos(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

// The school opened and a timetable tab clicked, then (unless told not to) a cell of its
// grid, as the user goes to print it; null when no timetable shows.
TMarcoSoluc* AbreEnPestana(Programa& p, const std::filesystem::path& archivo,
                           const QString& pestana, bool clicEnRejilla = true) {
  if (!p.Abre(archivo) || !Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000))
    return nullptr;
  TMarcoSoluc* m = ListaMarcoSoluc[0];
  if (!m) return nullptr;
  Activa(m->Rejilla());
  ClicPestana(m->PageControl(), m->PageControl()->findChild<QWidget*>(pestana));
  if (clicEnRejilla) QTest::mouseClick(m->Rejilla(), Qt::LeftButton, {}, QPoint(5, 5));
  return m;
}

}  // namespace

class HorarioEnElPapelTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void unHorarioPorHojaCabeEnElPapelOSeRechaza_data() {
    QTest::addColumn<QString>("pestana");  // the timetable tab printed
    QTest::addColumn<int>("papel");        // row of the paper list, -1: the sizes typed
    QTest::addColumn<QString>("ancho");
    QTest::addColumn<QString>("alto");
    QTest::addColumn<bool>("rechazo");
    QTest::newRow("profesor, A4") << "TabProfe" << 7 << "210"
                                  << "297" << false;
    // The widest of the example school: it uses the right margin, on the paper.
    QTest::newRow("aula, A4") << "TabAula" << 7 << "210"
                              << "297" << false;
    QTest::newRow("profesor, A6") << "TabProfe" << -1 << "105"
                                  << "148" << true;
    QTest::newRow("grupo, A6") << "TabGrupo" << -1 << "105"
                               << "148" << true;
    QTest::newRow("aula, 28 x 40 mm") << "TabAula" << -1 << "28"
                                      << "40" << true;
  }

  void unHorarioPorHojaCabeEnElPapelOSeRechaza() {
    QFETCH(QString, pestana);
    QFETCH(int, papel);
    QFETCH(QString, ancho);
    QFETCH(QString, alto);
    QFETCH(bool, rechazo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "horario.pdf").string());
    {
      Programa p;
      TMarcoSoluc* m = AbreEnPestana(p, archivo, pestana);
      QVERIFY(m);
      QString aviso;
      bool quedo = false, focoEnAncho = false, impreso = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        if (!s->CBHorActual->isChecked()) QTest::mouseClick(s->CBHorActual, Qt::LeftButton);
        s->RBVertical->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->RBVertical, Qt::Key_Space);
        if (papel >= 0) {
          s->CBTamPapel->setFocus(Qt::TabFocusReason);
          QTest::keyClick(s->CBTamPapel, Qt::Key_Home);
          for (int k = 0; k < papel; ++k) QTest::keyClick(s->CBTamPapel, Qt::Key_Down);
        } else {
          Teclea(s->EditAncho, ancho);
          Teclea(s->EditAlto, alto);
        }
        QCOMPARE(s->EditAncho->text(), ancho);
        QCOMPARE(s->EditAlto->text(), alto);
        Teclea(s->EditColumnas, QStringLiteral("1"));
        if (rechazo) {
          Responde(QMessageBox::Ok, &aviso);
          QTest::mouseClick(s->BOK, Qt::LeftButton);
          quedo = s->isVisible();
          focoEnAncho = s->focusWidget() == s->EditAncho;
          QTest::mouseClick(s->BCancelar, Qt::LeftButton);
          return;
        }
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          impreso = v->Guarda(pdf);
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      if (rechazo) {
        QVERIFY(quedo);
        QVERIFY(focoEnAncho);
        QVERIFY(!impreso);
        const QRegularExpression texto(QStringLiteral(
            "^El horario no cabe en el papel: necesita (\\d+) mm de ancho y el papel tiene "
            "(\\d+) mm desde el margen izquierdo\\.$"));
        const auto t = texto.match(aviso);
        QVERIFY2(t.hasMatch(), qPrintable(aviso));
        QVERIFY(t.captured(1).toInt() > t.captured(2).toInt());
      } else {
        QVERIFY(impreso);
        QStringList dias;
        for (int k = 0; k < NumDias; ++k) dias << QString::fromLatin1(NombresDias[k]).trimmed();
        const auto paginas = Paginas(pdf);
        QVERIFY(!paginas.empty());
        // Every page's day headers, all of them, each whole on the paper.
        for (const Pagina& pag : paginas) {
          QStringList vistos;
          for (const Palabra& w : pag.palabras) {
            if (!dias.contains(w.texto)) continue;
            vistos << w.texto;
            QVERIFY2(w.x0 >= 0 && w.x1 <= pag.ancho, qPrintable(QStringLiteral("%1 %2-%3 / %4")
                                                                    .arg(w.texto)
                                                                    .arg(w.x0)
                                                                    .arg(w.x1)
                                                                    .arg(pag.ancho)));
          }
          QCOMPARE(vistos.mid(0, dias.size()), dias);
        }
      }
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // The paper list shows what the sizes are: a size typed is the user's own, a named paper
  // chosen (again) gives its size. A5 with the subject list is refused for the list's
  // sake, and prints without it; a department no teacher belongs to is refused and does
  // not join the departments' list.
  void papelListaYDepartamento() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "a5.pdf").string());
    const QString a4 = QString::fromUtf8("A4 210 \xC3\x97 297");
    const QString a5 = QString::fromUtf8("A5 148 \xC3\x97 210");
    {
      Programa p;
      TMarcoSoluc* m = AbreEnPestana(p, archivo, QStringLiteral("TabProfe"));
      QVERIFY(m);
      QStringList tamanos, avisos, departamentos, departamentosDespues;
      bool impreso = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        auto tamano = [s] {
          return s->CBTamPapel->currentText() + QLatin1Char(' ') + s->EditAncho->text() +
                 QLatin1Char('x') + s->EditAlto->text();
        };
        if (!s->CBHorActual->isChecked()) QTest::mouseClick(s->CBHorActual, Qt::LeftButton);
        QTest::mouseClick(s->RBVertical, Qt::LeftButton, {},
                          QPoint(6, s->RBVertical->height() / 2));
        Teclea(s->EditColumnas, QStringLiteral("1"));
        ElijePapel(s->CBTamPapel, a4);
        tamanos << tamano();
        Teclea(s->EditAncho, QStringLiteral("200"));
        Teclea(s->EditAlto, QStringLiteral("40"));
        tamanos << tamano();
        ElijePapel(s->CBTamPapel, a4);
        tamanos << tamano();

        // A5 upright with the subject list.
        QTest::mouseClick(s->RBVertical, Qt::LeftButton, {},
                          QPoint(6, s->RBVertical->height() / 2));
        ElijePapel(s->CBTamPapel, a5);
        const QPoint casilla(6, s->CBListaProf->height() / 2);
        if (!s->CBListaProf->isChecked())
          QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {}, casilla);
        QString aviso;
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(s->BOK, Qt::LeftButton);
        avisos << aviso;
        QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {}, casilla);

        // A department typed with a slip, Enter.
        departamentos = Elementos(s->EdDepart);
        QTest::mouseClick(s->EdDepart->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(s->EdDepart->lineEdit(), QStringLiteral("matemticas"));
        Responde(QMessageBox::Ok, &aviso);
        QTest::keyClick(s->EdDepart->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        avisos << aviso;
        departamentosDespues = Elementos(s->EdDepart);
        s->EdDepart->lineEdit()->selectAll();
        QTest::keyClick(s->EdDepart->lineEdit(), Qt::Key_Delete);

        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          impreso = v->Guarda(pdf);
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      // The user's own sheet, wider than tall, lies down; A4 chosen again keeps it lying.
      QCOMPARE(tamanos, (QStringList{a4 + QStringLiteral(" 210x297"),
                                     QStringLiteral("Definido por el usuario 200x40"),
                                     a4 + QStringLiteral(" 297x210")}));
      QVERIFY2(avisos.size() == 2, qPrintable(avisos.join(QLatin1Char('|'))));
      QVERIFY2(avisos[0].startsWith(QStringLiteral("La lista de asignaturas no cabe en el papel: "
                                                   "necesita ")),
               qPrintable(avisos.join(QLatin1Char('|'))));
      QCOMPARE(avisos[1],
               QString::fromUtf8("Ning\xC3\xBAn profesor es del departamento matemticas"));
      QCOMPARE(departamentosDespues, departamentos);
      QVERIFY(impreso);
      const auto paginas = Paginas(pdf);
      QVERIFY(!paginas.empty());
      // A5 upright: 148 mm across, in points.
      QVERIFY(qAbs(paginas[0].ancho - 148 / 25.4 * 72) < 1);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // A size typed is judged when its edit ends: while it is being typed the list keeps the
  // paper chosen, and a size that is a named paper's (in either orientation) selects that
  // paper again, so a click on an orientation picture turns that paper. The page of the
  // PDF saved from the preview is the size the dialog showed.
  void papelTecleadoYOrientacion_data() {
    QTest::addColumn<QString>("ancho");    // typed into Ancho (empty: not typed)
    QTest::addColumn<QString>("alto");     // typed into Alto (empty: not typed)
    QTest::addColumn<QString>("dibujo");   // the orientation picture clicked after typing
    QTest::addColumn<QString>("durante");  // the list while the last size is being typed
    QTest::addColumn<QString>("lista");    // the list at OK
    QTest::addColumn<QString>("anchoFinal");
    QTest::addColumn<QString>("altoFinal");
    QTest::addColumn<bool>("apaisado");
    QTest::addColumn<double>("paginaAncho");  // mm
    QTest::addColumn<double>("paginaAlto");
    const QString a4 = QString::fromUtf8("A4 210 \xC3\x97 297");
    const QString a5 = QString::fromUtf8("A5 148 \xC3\x97 210");
    const QString propio = QStringLiteral("Definido por el usuario");
    QTest::newRow("A4, 210 otra vez, apaisado") << "210"
                                                << ""
                                                << "horizontal" << a4 << a4 << "297"
                                                << "210" << true << 297.0 << 210.0;
    QTest::newRow("A4 apaisado tecleado, vertical") << "297"
                                                    << "210"
                                                    << "vertical" << propio << a4 << "210"
                                                    << "297" << false << 210.0 << 297.0;
    QTest::newRow("A5 tecleado, apaisado") << "148"
                                           << "210"
                                           << "horizontal" << propio << a5 << "210"
                                           << "148" << true << 210.0 << 148.0;
    QTest::newRow("medida propia") << "200"
                                   << "250"
                                   << "" << propio << propio << "200"
                                   << "250" << false << 200.0 << 250.0;
    QTest::newRow("medida propia ancha") << "300"
                                         << "200"
                                         << "" << propio << propio << "300"
                                         << "200" << true << 300.0 << 200.0;
  }

  void papelTecleadoYOrientacion() {
    QFETCH(QString, ancho);
    QFETCH(QString, alto);
    QFETCH(QString, dibujo);
    QFETCH(QString, durante);
    QFETCH(QString, lista);
    QFETCH(QString, anchoFinal);
    QFETCH(QString, altoFinal);
    QFETCH(bool, apaisado);
    QFETCH(double, paginaAncho);
    QFETCH(double, paginaAlto);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "papel.pdf").string());
    const QString a4 = QString::fromUtf8("A4 210 \xC3\x97 297");
    {
      Programa p;
      TMarcoSoluc* m = AbreEnPestana(p, archivo, QStringLiteral("TabProfe"));
      QVERIFY(m);
      QString listaDurante, listaFinal, anchoVisto, altoVisto;
      bool tumbado = false, impreso = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        if (!s->CBHorActual->isChecked()) QTest::mouseClick(s->CBHorActual, Qt::LeftButton);
        if (s->CBListaProf->isChecked())
          QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {},
                            QPoint(6, s->CBListaProf->height() / 2));
        Teclea(s->EditColumnas, QStringLiteral("1"));
        QTest::mouseClick(s->RBVertical, Qt::LeftButton, {},
                          QPoint(6, s->RBVertical->height() / 2));
        ElijePapel(s->CBTamPapel, a4);
        if (!ancho.isEmpty()) Teclea(s->EditAncho, ancho);
        if (!alto.isEmpty()) Teclea(s->EditAlto, alto);
        listaDurante = s->CBTamPapel->currentText();
        Activo(s);
        if (dibujo == QLatin1String("horizontal"))
          QTest::mouseClick(s->DibujoHorizontal, Qt::LeftButton);
        else if (dibujo == QLatin1String("vertical"))
          QTest::mouseClick(s->DibujoVertical, Qt::LeftButton);
        else
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        listaFinal = s->CBTamPapel->currentText();
        anchoVisto = s->EditAncho->text();
        altoVisto = s->EditAlto->text();
        tumbado = s->RBHorizontal->isChecked();
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          impreso = v->Guarda(pdf);
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(listaDurante, durante);
      QCOMPARE(listaFinal, lista);
      QCOMPARE(anchoVisto, anchoFinal);
      QCOMPARE(altoVisto, altoFinal);
      QCOMPARE(tumbado, apaisado);
      QVERIFY(impreso);
      const auto paginas = Paginas(pdf);
      QVERIFY(!paginas.empty());
      const auto puntos = [](double mm) { return mm / 25.4 * 72; };
      QVERIFY2(qAbs(paginas[0].ancho - puntos(paginaAncho)) < 1 &&
                   qAbs(paginas[0].alto - puntos(paginaAlto)) < 1,
               qPrintable(QStringLiteral("%1 x %2").arg(paginas[0].ancho).arg(paginas[0].alto)));
      // The layout keeps the paper the sizes are, for the next print.
      QCOMPARE(QString::fromLatin1(TablaPapeles[ConfigCeldas[ConfigProf].FilaPapel].Nombre)
                   .section(QLatin1Char(' '), 0, 0),
               lista.section(QLatin1Char(' '), 0, 0));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // "Definido por el usuario": Ancho and Alto typed with Tab after each, then clicks on the
  // orientation pictures and items. A click on the orientation already chosen leaves the
  // size typed; the other orientation turns it (width and height swapped), never the
  // list's 210 x 210. The page of the PDF saved from the preview is the size shown at OK.
  void medidaPropiaYOrientacion_data() {
    QTest::addColumn<QString>("ancho");
    QTest::addColumn<QString>("alto");
    // The clicks, in order: DV/DH the upright/lying picture, RV/RH its item.
    QTest::addColumn<QString>("clics");
    QTest::addColumn<QString>("anchoFinal");
    QTest::addColumn<QString>("altoFinal");
    QTest::addColumn<bool>("apaisado");
    QTest::newRow("vertical otra vez") << "200"
                                       << "300"
                                       << "DV RV"
                                       << "200"
                                       << "300" << false;
    QTest::newRow("apaisado por el dibujo") << "200"
                                            << "300"
                                            << "DH"
                                            << "300"
                                            << "200" << true;
    QTest::newRow("apaisado dos veces") << "200"
                                        << "300"
                                        << "RH DH"
                                        << "300"
                                        << "200" << true;
    QTest::newRow("apaisado y vuelta") << "200"
                                       << "300"
                                       << "RH DV"
                                       << "200"
                                       << "300" << false;
    // A wide size typed lies already: the lying item leaves it, the upright one turns it.
    QTest::newRow("300 x 200, apaisado") << "300"
                                         << "200"
                                         << "DH"
                                         << "300"
                                         << "200" << true;
    QTest::newRow("300 x 200, apaisado por su punto") << "300"
                                                      << "200"
                                                      << "RH"
                                                      << "300"
                                                      << "200" << true;
    QTest::newRow("300 x 200, vertical") << "300"
                                         << "200"
                                         << "RV"
                                         << "200"
                                         << "300" << false;
  }

  void medidaPropiaYOrientacion() {
    QFETCH(QString, ancho);
    QFETCH(QString, alto);
    QFETCH(QString, clics);
    QFETCH(QString, anchoFinal);
    QFETCH(QString, altoFinal);
    QFETCH(bool, apaisado);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "propio.pdf").string());
    const QString propio = QStringLiteral("Definido por el usuario");
    {
      Programa p;
      TMarcoSoluc* m = AbreEnPestana(p, archivo, QStringLiteral("TabGrupo"));
      QVERIFY(m);
      QString listaTecleada, listaFinal, anchoVisto, altoVisto;
      QStringList pasos;
      bool tumbado = true, impreso = false, tumbadoTecleado = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        if (!s->CBHorActual->isChecked()) QTest::mouseClick(s->CBHorActual, Qt::LeftButton);
        if (s->CBListaProf->isChecked())
          QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {},
                            QPoint(6, s->CBListaProf->height() / 2));
        Teclea(s->EditColumnas, QStringLiteral("1"));
        // Upright A4 first, so the sizes typed leave a named paper.
        ElijePapel(s->CBTamPapel, QString::fromUtf8("A4 210 \xC3\x97 297"));
        QTest::mouseClick(s->RBVertical, Qt::LeftButton, {},
                          QPoint(6, s->RBVertical->height() / 2));
        Teclea(s->EditAncho, ancho);
        QTest::keyClick(s->EditAncho, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s->EditAlto);
        s->EditAlto->selectAll();
        QTest::keyClicks(s->EditAlto, alto);
        QTest::keyClick(s->EditAlto, Qt::Key_Tab);
        listaTecleada = s->CBTamPapel->currentText();
        tumbadoTecleado = s->RBHorizontal->isChecked();
        for (const QString& c : clics.split(QLatin1Char(' '))) {
          Activo(s);
          if (c == QLatin1String("DV"))
            QTest::mouseClick(s->DibujoVertical, Qt::LeftButton);
          else if (c == QLatin1String("DH"))
            QTest::mouseClick(s->DibujoHorizontal, Qt::LeftButton);
          else {
            QRadioButton* b = c == QLatin1String("RV") ? s->RBVertical : s->RBHorizontal;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
          }
          QApplication::processEvents();
          pasos << c + QLatin1Char(' ') + s->EditAncho->text() + QLatin1Char('x') +
                       s->EditAlto->text();
        }
        listaFinal = s->CBTamPapel->currentText();
        anchoVisto = s->EditAncho->text();
        altoVisto = s->EditAlto->text();
        tumbado = s->RBHorizontal->isChecked();
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          impreso = v->Guarda(pdf);
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(listaTecleada, propio);
      QCOMPARE(listaFinal, propio);
      // The size typed ticks the orientation of its shape, as a named paper does.
      QCOMPARE(tumbadoTecleado, ancho.toDouble() > alto.toDouble());
      QVERIFY2(anchoVisto == anchoFinal && altoVisto == altoFinal, qPrintable(pasos.join(", ")));
      QCOMPARE(tumbado, apaisado);
      QVERIFY(impreso);
      const auto paginas = Paginas(pdf);
      QVERIFY(!paginas.empty());
      const auto puntos = [](const QString& mm) { return mm.toDouble() / 25.4 * 72; };
      QVERIFY2(qAbs(paginas[0].ancho - puntos(anchoFinal)) < 1 &&
                   qAbs(paginas[0].alto - puntos(altoFinal)) < 1,
               qPrintable(QStringLiteral("%1 x %2").arg(paginas[0].ancho).arg(paginas[0].alto)));
      // The layout keeps the user's own paper and size for the next print.
      QCOMPARE(ConfigCeldas[ConfigGrupo].FilaPapel, 0);
      QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoHoja, anchoFinal.toFloat());
      QCOMPARE(ConfigCeldas[ConfigGrupo].AltoHoja, altoFinal.toFloat());
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }

  // A timetable and a subject list both wider than the paper, or than the page's columns:
  // the message gives each its own width, the timetable's the one it gives without the
  // list. The dialog stays open on what was typed.
  void horarioYListaDemasiadoAnchos_data() {
    QTest::addColumn<QString>("ancho");
    QTest::addColumn<QString>("columnas");
    QTest::addColumn<QString>("ambos");  // the message with the list
    QTest::addColumn<QString>("solo");   // the message without it
    QTest::newRow("A6") << "105"
                        << "1"
                        << "^Ni el horario ni la lista de asignaturas caben en el papel: el "
                           "horario necesita (\\d+) mm de ancho, la lista de asignaturas (\\d+) "
                           "mm, y el papel tiene (\\d+) mm desde el margen izquierdo\\.$"
                        << "^El horario no cabe en el papel: necesita (\\d+) mm de ancho y el "
                           "papel tiene (\\d+) mm desde el margen izquierdo\\.$";
    QTest::newRow("A4, 3 columnas")
        << "210"
        << "3"
        << "^Los horarios no caben uno al lado del otro en 3 columnas: cada horario necesita "
           "(\\d+) mm de ancho, la lista de asignaturas (\\d+) mm, y cada columna tiene (\\d+) "
           "mm\\.$"
        << "^Los horarios no caben uno al lado del otro en 3 columnas: cada horario necesita "
           "(\\d+) mm de ancho y cada columna tiene (\\d+) mm\\.$";
  }

  void horarioYListaDemasiadoAnchos() {
    QFETCH(QString, ancho);
    QFETCH(QString, columnas);
    QFETCH(QString, ambos);
    QFETCH(QString, solo);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoSoluc* m = AbreEnPestana(p, archivo, QStringLiteral("TabProfe"));
    QVERIFY(m);
    QString conLista, sinLista;
    bool abierto = false;
    QString anchoVisto;
    AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
      const QPoint casilla(6, s->CBListaProf->height() / 2);
      if (!s->CBListaProf->isChecked())
        QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {}, casilla);
      Teclea(s->EditAncho, ancho);
      Teclea(s->EditAlto, QStringLiteral("297"));
      Teclea(s->EditColumnas, columnas);
      Responde(QMessageBox::Ok, &conLista);
      QTest::mouseClick(s->BOK, Qt::LeftButton);
      abierto = s->isVisible();
      anchoVisto = s->EditAncho->text();
      QTest::mouseClick(s->CBListaProf, Qt::LeftButton, {}, casilla);
      Responde(QMessageBox::Ok, &sinLista);
      QTest::mouseClick(s->BOK, Qt::LeftButton);
      QTest::mouseClick(s->BCancelar, Qt::LeftButton);
    });
    p.Orden("MImprimir");
    QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QVERIFY(abierto);
    QCOMPARE(anchoVisto, ancho);
    const auto a = QRegularExpression(ambos).match(conLista);
    const auto b = QRegularExpression(solo).match(sinLista);
    QVERIFY2(a.hasMatch(), qPrintable(conLista));
    QVERIFY2(b.hasMatch(), qPrintable(sinLista));
    // The timetable's width is the same with or without the list; the list's is its own.
    QCOMPARE(a.captured(1), b.captured(1));
    QVERIFY(a.captured(2).toInt() > a.captured(1).toInt());
    // The paper (or column) is too narrow for each.
    QVERIFY(a.captured(3).toInt() < a.captured(1).toInt());
    QCOMPARE(a.captured(3), b.captured(2));
    QVERIFY(p.Cierra());
  }

  // The grid of every group's timetable on a paper without room for one cell: refused with
  // the dialog still open, on the size typed, the focus on the width; nothing is printed
  // and the view's layout keeps its paper.
  void rejillaEstrechaSeRechazaConElDialogoAbierto() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMarcoSoluc* m = AbreEnPestana(p, archivo, QStringLiteral("TabGrupos"), false);
      QVERIFY(m);
      QCOMPARE(m->Vista(), VistaGrupos);
      const float anchoAntes = ConfigCeldas[ConfigGrupos].AnchoHoja;
      QString aviso, anchoVisto;
      bool abierto = false, foco = false, vistaPrevia = false;
      AlAbrirse<TFormSelecImprimir>([&](TFormSelecImprimir* s) {
        Teclea(s->EditAncho, QStringLiteral("40"));
        Teclea(s->EditAlto, QStringLiteral("297"));
        Responde(QMessageBox::Ok, &aviso);
        AlAbrirse<TFormVistaPrevia>([&](TFormVistaPrevia* v) {
          vistaPrevia = true;
          QTest::mouseClick(v->BCerrar, Qt::LeftButton);
        });
        QTest::mouseClick(s->BOK, Qt::LeftButton);
        QApplication::processEvents();
        abierto = s->isVisible();
        foco = s->focusWidget() == s->EditAncho;
        anchoVisto = s->EditAncho->text();
        if (s->isVisible()) QTest::mouseClick(s->BCancelar, Qt::LeftButton);
      });
      p.Orden("MImprimir");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(aviso, QString::fromUtf8("La p\xC3\xA1gina es demasiado estrecha para una celda del "
                                        "horario."));
      QVERIFY(abierto);
      QVERIFY(foco);
      QCOMPARE(anchoVisto, QStringLiteral("40"));
      QVERIFY(!vistaPrevia);
      QCOMPARE(ConfigCeldas[ConfigGrupos].AnchoHoja, anchoAntes);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
  }
};

ESCENARIO_MAIN(HorarioEnElPapelTest)
#include "HorarioEnElPapelTest.moc"
