// Small texts and layouts, as a user meets them: a message box wide enough for its caption
// in the title bar, the hours of the day kept in order in the hours editor, the title bar
// naming the school's file as it is, the reports' sub-strip spread over its width, and the
// report lists' column titles plain while a row is selected, every hint of the menus and tool
// buttons read whole in the status line.
#include <QAbstractButton>
#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFiltroDialogo.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Config.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "shell/forms/TFormCambioIdioma.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

// The school opened and its solution window's "Otros informes" page shown.
TMarcoSoluc* AbreOtrosInformes(Programa& p, const fs::path& archivo) {
  if (!p.Abre(archivo) || !Espera([&p] { return Horario(p.Principal()) != nullptr; }, 5000))
    return nullptr;
  TMarcoSoluc* m = ListaMarcoSoluc[0];
  if (!m) return nullptr;
  Activa(m->Rejilla());
  ClicPestana(m->PageControl(), m->PageControl()->findChild<QWidget*>(QStringLiteral("TabOtros")));
  QApplication::processEvents();
  return m;
}

// A key sent to the active window, as the keyboard sends it (a message box gone leaves no
// window active here: the window that is modal now is made so).
void Pulsa(Qt::Key tecla, const QString& texto = {}) {
  if (!QApplication::activeWindow() && QApplication::activeModalWidget())
    Activa(QApplication::activeModalWidget());
  QWidget* activa = QApplication::activeWindow();
  if (!activa || !activa->windowHandle()) qFatal("no active window");
  QTest::sendKeyEvent(QTest::Click, activa->windowHandle(), tecla, texto, Qt::NoModifier);
  QApplication::processEvents();
}

// A click on a cell, the text typed over it (the first key opens its editor), Enter.
void EscribeEnCelda(QTableWidget* t, int fila, int columna, const QString& texto) {
  Activa(t);
  const QModelIndex i = t->model()->index(fila, columna);
  t->scrollTo(i);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(i).center());
  QApplication::processEvents();
  for (const QChar c : texto) Pulsa(c == u':' ? Qt::Key_Colon : TeclaDe(c), QString(c));
  Pulsa(Qt::Key_Return);
}

std::string Inicio(int fila) {
  return std::string(plat::fieldView(TablaHoras[fila].Inicio));
}

}  // namespace

class TextosYDisposicionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    AvisosSonFallos();
    std::memcpy(horas_, TablaHoras, sizeof horas_);
  }
  void cleanup() { std::memcpy(TablaHoras, horas_, sizeof horas_); }

  // "Filtro activado" under "Atención": the box is as wide as its caption in a bold title
  // bar beside the bar's icon and three buttons, so the window manager does not cut it.
  void filtroActivadoCabeEnSuTitulo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = p.Abre(archivo);
    QVERIFY(d);
    ClicPestana(d->PageControl, d->TabAsig);
    Activa(d->DBGridAsig);
    QTest::mouseClick(d->DBGridAsig->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QString texto, titulo;
    int ancho = 0;
    AlAbrirse<TFiltroDialogo>([&](TFiltroDialogo* f) {
      QTest::mouseClick(f->RBPorRango, Qt::LeftButton);
      for (int i = 0; i < f->RejillaCampos->rowCount(); ++i)
        if (f->RejillaCampos->item(i, 0)->text() == QString::fromUtf8("N\xC2\xBA Hor"))
          f->RejillaCampos->setCurrentCell(i, 0);
      QTest::keyClicks(f->EComienzo, QStringLiteral("3"));
      AlAbrirse<QMessageBox>([&](QMessageBox* caja) {
        texto = caja->text();
        titulo = caja->windowTitle();
        ancho = caja->width();
        QTest::mouseClick(caja->button(QMessageBox::Ok), Qt::LeftButton);
      });
      QTest::mouseClick(f->BAceptar, Qt::LeftButton);
    });
    p.Orden("MFiltro");
    QVERIFY(Espera([&] { return !texto.isEmpty(); }, 5000));
    QCOMPARE(texto, QStringLiteral("Filtro activado"));
    QCOMPARE(titulo, QString::fromUtf8("Atenci\xC3\xB3n"));
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    // The bar's icon and three buttons, each a line high with its padding, and the bar's
    // own padding at both ends (openbox's default layout "NLIMC").
    const int barra =
        medida.horizontalAdvance(titulo) + 4 * (std::max(medida.height(), 16) + 6) + 24;
    QVERIFY2(ancho >= barra, qPrintable(QStringLiteral("%1 < %2").arg(ancho).arg(barra)));
    QVERIFY(p.Cierra());
  }

  // The hours editor: 08:15 typed for hour 1 moves the hours after it that would start
  // before it, each an hour after the one before; a start before the hour above is refused
  // with a message and the cell keeps its start. Kept by OK, in order.
  void lasHorasVanEnOrden() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QStringList inicios;
    QString aviso;
    QString enLaCelda;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      QCOMPARE(NumHoras, 6);
      AlAbrirse<TFormCambioIdioma>([&](TFormCambioIdioma* f) {
        QTableWidget* t = f->OvcTableHoras;
        EscribeEnCelda(t, 0, 2, QStringLiteral("08:15"));
        // Hour 3 (row 4) before hour 2's new start: refused, its editor open again.
        Responde(QMessageBox::Ok, &aviso);
        EscribeEnCelda(t, 4, 2, QStringLiteral("07:00"));
        Pulsa(Qt::Key_Escape);
        enLaCelda = t->item(4, 2)->text();
        for (int h = 0; h < 6; ++h) inicios << t->item(2 * h, 2)->text();
        if (f->isVisible()) QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MCambioTextosImpHorarios");
      QVERIFY(p.Cierra());
    }
    QCOMPARE(inicios, QStringList({"08:15", "09:15", "10:15", "11:15", "12:15", "13:15"}));
    QCOMPARE(aviso, QStringLiteral("Las horas van en orden: la hora 2 empieza a las 09:15."));
    QCOMPARE(enLaCelda, QStringLiteral("10:15"));
    for (int h = 0; h < 6; ++h) QCOMPARE(QString::fromStdString(Inicio(2 * h)), inicios[h]);
  }

  // The title bar names the school's file as it is: the folder's case, and the extension.
  void elTituloDiceLaRutaTalCual() {
    Carpeta carpeta;
    fs::create_directories(carpeta.Ruta() / "Prog");
    const auto archivo = carpeta.Copia("examples/escuela.dat", "Prog/A.dat");
    Programa p;
    QVERIFY(p.Abre(archivo));
    QCOMPARE(p.Principal().windowTitle(),
             QStringLiteral("Tavimero  ") + QString::fromStdString(archivo.string()));
    QVERIFY(p.Cierra());
  }

  // "Otros informes": its strip of reports gives each caption the style's own space around
  // it when the strip is wide enough for that, else spreads its tabs over its width.
  void otrosInformesUsaSuAncho() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoSoluc* m = AbreOtrosInformes(p, archivo);
    QVERIFY(m);
    QTabBar* barra = m->PageControlOtros()->tabBar();
    QVERIFY(barra->isVisible());
    QTabBar otra;
    const int propio = otra.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &otra);
    int ocupado = 0;
    QStringList estrechas;
    for (int i = 0; i < barra->count(); ++i) {
      const int texto = barra->fontMetrics().size(Qt::TextShowMnemonic, barra->tabText(i)).width();
      ocupado += barra->tabRect(i).width();
      if (barra->tabRect(i).width() - texto < propio)
        estrechas << barra->tabText(i) + QLatin1Char(' ') +
                         QString::number(barra->tabRect(i).width() - texto);
    }
    // No tab overflows the strip: none hides behind the scroll arrows or past its end.
    for (QToolButton* b : barra->findChildren<QToolButton*>())
      QVERIFY2(!b->isVisible(), "the scroll arrows show");
    for (int i = 0; i < barra->count(); ++i)
      QVERIFY2(barra->tabRect(i).left() >= 0 && barra->tabRect(i).right() < barra->width() &&
                   barra->mapTo(m->PageControlOtros(), barra->tabRect(i).topRight()).x() <
                       m->PageControlOtros()->width(),
               qPrintable(barra->tabText(i)));
    // The spaces are the style's own, or, where the strip is too narrow for them, as wide
    // as fit: the tabs then fill the strip but for the rounding of each space.
    const int libre = m->PageControlOtros()->width() - ocupado;
    QVERIFY2(libre >= 0, qPrintable(QStringLiteral("the tabs overflow by %1 px").arg(-libre)));
    QVERIFY2(estrechas.isEmpty() || libre <= 2 * barra->count() + 8,
             qPrintable(estrechas.join(QStringLiteral(", ")) +
                        QStringLiteral("; %1 px left").arg(libre)));
    QVERIFY(p.Cierra());
  }

  // "Info. prof" and "Prof. disp": a row selected leaves the column titles as they were.
  void informesConTitulosSencillos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoSoluc* m = AbreOtrosInformes(p, archivo);
    QVERIFY(m);
    for (const char* tab : {"TabInfHorProf", "TabProfDisp"}) {
      QWidget* pagina = m->PageControlOtros()->findChild<QWidget*>(QLatin1String(tab));
      QVERIFY(pagina);
      ClicPestana(m->PageControlOtros(), pagina);
      QApplication::processEvents();
      auto* vista = pagina->findChild<QTableView*>();
      QVERIFY(vista);
      QVERIFY2(vista->model()->rowCount() > 0, tab);
      vista->clearSelection();
      QApplication::processEvents();
      const QImage antes = vista->horizontalHeader()->grab().toImage();
      QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                        vista->visualRect(vista->model()->index(0, 0)).center());
      QApplication::processEvents();
      QVERIFY(vista->selectionModel()->hasSelection());
      QVERIFY2(vista->horizontalHeader()->grab().toImage() == antes, tab);
    }
    QVERIFY(p.Cierra());
  }

  // The hint of "Todas las sesiones", the pointer on the item of its open menu, reads whole in
  // the status line; so does every hint of the menus and the tool buttons.
  void pistasEnterasEnLaLineaDeEstado() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(p.Abre(archivo));
    QLabel* estado = m.StatusPanel0;
    auto entera = [estado](const QString& pista) {
      QApplication::processEvents();
      if (estado->text() != pista) return QStringLiteral("shows '%1'").arg(estado->text());
      const int falta =
          estado->fontMetrics().horizontalAdvance(pista) - estado->contentsRect().width();
      return falta > 0 ? QStringLiteral("%1 px cut").arg(falta) : QString();
    };
    auto* generar = m.MenuDatos->findChild<QMenu*>(QStringLiteral("MGenerar"));
    auto* poner = generar ? generar->findChild<QMenu*>(QStringLiteral("MPoner")) : nullptr;
    QVERIFY(poner);
    QAction* todas = m.MenuDatos->findChild<QAction*>(QStringLiteral("MPonerTodas"));
    QVERIFY(todas);
    poner->popup(m.mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(poner));
    QTest::mouseMove(poner, poner->actionGeometry(todas).center());
    QVERIFY(Espera([&] { return estado->text() == todas->statusTip(); }, 5000));
    const QString dicha = entera(todas->statusTip());
    QVERIFY2(dicha.isEmpty(), qPrintable(todas->statusTip() + QStringLiteral(": ") + dicha));
    poner->close();
    // The pointer off the tool bar, whose buttons give hints of their own.
    QTest::mouseMove(m.StatusPanel2);
    QStringList cortadas;
    for (QAction* a : m.findChildren<QAction*>()) {
      if (a->statusTip().isEmpty()) continue;
      a->showStatusText(&m);
      const QString falta = entera(a->statusTip());
      if (!falta.isEmpty()) cortadas << a->statusTip() + QStringLiteral(": ") + falta;
    }
    QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
    // The whole line stays inside the window.
    QVERIFY(m.StatusLine->geometry().right() < m.width());
    QVERIFY(p.Cierra());
  }

 private:
  TFilaHora horas_[NumFilasHora] = {};
};

ESCENARIO_MAIN(TextosYDisposicionTest)
#include "TextosYDisposicionTest.moc"
