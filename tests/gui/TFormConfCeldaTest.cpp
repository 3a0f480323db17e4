// The cell layout designer driven as a user drives it: elements placed on the band,
// labels and band dragged and sized with the mouse through the handle, nudged with the
// keys, fonts changed, and what OK, Cancel and the two immediate buttons leave in the
// layout.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QRubberBand>
#include <QSpinBox>
#include <QtTest>
#include <cstring>
#include <memory>

#include "files/ConfigCelda.h"
#include "model/Modelo.h"
#include "printing/DisenoCelda.h"
#include "printing/GeometriaTamano.h"
#include "printing/forms/DialogoFuente.h"
#include "printing/forms/TFormConfCelda.h"
#include "printing/forms/TSizeControl.h"
#include "solution/Rejilla.h"
#include "support/ControlesEnVista.h"
#include "support/ModalPrueba.h"
#include "support/ScriptedMessages.h"
#include "support/TextosCortados.h"

namespace {

// The widget a press at p of the band reaches (the deepest one there), and p in it.
QWidget* Bajo(QWidget* banda, QPoint& p) {
  QWidget* w = banda->childAt(p);
  if (!w) return banda;
  p = w->mapFrom(banda, p);
  return w;
}

// Where the rest of a drag goes: the handle once it holds the mouse, else the widget pressed.
QWidget* Receptor(QWidget* pulsado) {
  QWidget* g = QWidget::mouseGrabber();
  return g ? g : pulsado;
}

// A drag on the band from one point to another (band coordinates), through the widgets
// that a real press would reach. Returns the rubber band's rectangle just before the release.
QRect Arrastra(QWidget* banda, QPoint desde, QPoint hasta, Qt::KeyboardModifiers mod = {}) {
  QPoint p = desde;
  QWidget* pulsado = Bajo(banda, p);
  QTest::mousePress(pulsado, Qt::LeftButton, mod, p);
  // A click on another control takes effect once the press has been handled.
  QCoreApplication::processEvents();
  const QPoint medio = (desde + hasta) / 2;
  for (QPoint q : {medio, hasta}) {
    QWidget* r = Receptor(pulsado);
    QTest::mouseMove(r, r->mapFromGlobal(banda->mapToGlobal(q)));
  }
  QRect rectangulo;
  QWidget* r = Receptor(pulsado);
  if (auto* t = r->parentWidget() ? r->parentWidget()->findChild<QRubberBand*>() : nullptr)
    if (t->isVisible()) rectangulo = t->geometry();
  QTest::mouseRelease(r, Qt::LeftButton, mod, r->mapFromGlobal(banda->mapToGlobal(hasta)));
  QCoreApplication::processEvents();
  return rectangulo;
}

// A click on the band at p (band coordinates), as a real press would land.
void Pulsa(QWidget* banda, QPoint p) {
  QPoint q = p;
  QWidget* w = Bajo(banda, q);
  QTest::mousePress(w, Qt::LeftButton, {}, q);
  QCoreApplication::processEvents();
  QWidget* r = Receptor(w);
  QTest::mouseRelease(r, Qt::LeftButton, {}, r->mapFromGlobal(banda->mapToGlobal(p)));
  QCoreApplication::processEvents();
}

// The grid of the designer lies on its own client area.
int Rejilla(int v, int desplazamiento) {
  return AjustaARejilla(v, 2, -desplazamiento);
}

}  // namespace

class TFormConfCeldaTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing_support::ScriptedMessages> mensajes_;
  std::unique_ptr<TFormConfCelda> f_;

  TConfigCelda& Prof() { return ConfigCeldas[ConfigProf]; }

  TFormConfCelda& Abre(int vista) {
    f_ = std::make_unique<TFormConfCelda>(nullptr, vista);
    f_->show();
    if (!QTest::qWaitForWindowExposed(f_.get())) qWarning("not exposed");
    QCoreApplication::processEvents();
    return *f_;
  }
  QPoint Desplazamiento(QWidget* w) { return w->mapTo(f_.get(), QPoint(0, 0)); }
  // The centre of element label i in band coordinates.
  QPoint Centro(int i) {
    return f_->EtiquetaElemento[static_cast<std::size_t>(i)]->geometry().center();
  }
  void Elige(int i) {
    Pulsa(f_->PanelCelda, Centro(i));
    QCOMPARE(f_->SizeControl1->Target(), f_->EtiquetaElemento[static_cast<std::size_t>(i)]);
  }

 private slots:
  void initTestCase() { mensajes_ = std::make_unique<testing_support::ScriptedMessages>(); }
  void init() {
    NumHoras = 6;
    for (int i : {0, 2, 4, 1, 3, 5}) PonDefectosVista(i);
    for (TConfigCelda& c : ConfigCeldas)
      for (TFuente& fu : c.Fuentes) fu = FuenteDefecto();
    mensajes_->clear();
  }
  void cleanup() { f_.reset(); }

  // The band is the cell line; the labels stand for the entries in use.
  void abreConLaCapaDelRegistro() {
    TFormConfCelda& f = Abre(VistaProf);
    QCOMPARE(f.objectName(), QStringLiteral("FormConfCelda"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Configuración de celda de profesor"));
    QCOMPARE(f.PanelCelda->geometry(), QRect(2, 2, 92, 24));
    QVERIFY(f.CBAcumularGrupos->isVisible());
    QVERIFY(!f.CBListaProf->isVisible());
    QVERIFY(!f.CBLineas->isVisible());
    QCOMPARE(f.EtiquetaElemento[0]->text(), QStringLiteral("ASIG"));
    QCOMPARE(f.EtiquetaElemento[0]->geometry(), QRect(4, 4, 40, 16));
    QVERIFY(!f.EtiquetaElemento[1]->isVisible());
    QCOMPARE(f.EtiquetaElemento[2]->text(), QStringLiteral("GRUPO"));
    QCOMPARE(f.EtiquetaElemento[2]->geometry(), QRect(48, 4, 40, 16));
    QCOMPARE(f.SpinHasta->maximum(), 6);
    QVERIFY(!f.BFuente->isEnabled());
    QCOMPARE(f.SizeControl1->Target(), nullptr);
    for (const char* n : {"BPreferencias", "BDescripGrup", "LExplicacion", "ScrollBox1", "Panel1",
                          "fcButtonGroup1", "FontCombo", "FontSizeCombo", "BFuenteTextos"})
      QVERIFY2(f.findChild<QWidget*>(QString::fromLatin1(n)), n);
    // A group view hides the teacher-only option.
    f_.reset();
    QVERIFY(!Abre(VistaGrupos).CBAcumularGrupos->isVisible());
    QCOMPARE(f_->windowTitle(), QStringLiteral("Configuración de celda de grupos"));
  }

  // Each element's outline lies outside its box: the text keeps the whole box, as the
  // printed cell gives it ("GRUPO" shows whole in its 40 pixels), and a pixel of band
  // keeps the outline off the letters where no other element is near. The two elements
  // the default places 4 pixels apart keep band between their outlines, so each reads as a
  // box of its own.
  void contornoFueraDeLaCaja() {
    TFormConfCelda& f = Abre(VistaProf);
    QLabel* asig = f.EtiquetaElemento[0];
    QLabel* l = f.EtiquetaElemento[2];
    QCOMPARE(l->text(), QStringLiteral("GRUPO"));
    QCOMPARE(l->geometry().left() - asig->geometry().right() - 1, 4);
    const QImage banda = f.PanelCelda->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor tinta = l->palette().color(QPalette::WindowText);
    const QColor fondo = f.PanelCelda->palette().color(QPalette::Window);
    // How far out each side's outline lies: a pixel of band between it and the box, but
    // next to the other element (left, right, top, bottom).
    struct Lados {
      int izq, der, arr, aba;
    };
    const std::pair<QLabel*, Lados> casos[] = {{asig, {2, 1, 2, 2}}, {l, {1, 2, 2, 2}}};
    for (const auto& [e, d] : casos) {
      const QRect g = e->geometry();
      const QImage propia = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(banda.copy(g), propia);
      for (int y = g.top(); y <= g.bottom(); ++y) {
        QCOMPARE(banda.pixelColor(g.left() - d.izq, y), tinta);
        QCOMPARE(banda.pixelColor(g.right() + d.der, y), tinta);
        if (d.izq == 2) QCOMPARE(banda.pixelColor(g.left() - 1, y), fondo);
        if (d.der == 2) QCOMPARE(banda.pixelColor(g.right() + 1, y), fondo);
      }
      for (int x = g.left(); x <= g.right(); ++x) {
        QCOMPARE(banda.pixelColor(x, g.top() - d.arr), tinta);
        QCOMPARE(banda.pixelColor(x, g.bottom() + d.aba), tinta);
        QCOMPARE(banda.pixelColor(x, g.top() - 1), fondo);
        QCOMPARE(banda.pixelColor(x, g.bottom() + 1), fondo);
      }
    }
    // Between the two outlines, band.
    for (int x = asig->geometry().right() + 2; x <= l->geometry().left() - 2; ++x)
      for (int y = l->geometry().top(); y <= l->geometry().bottom(); ++y)
        QCOMPARE(banda.pixelColor(x, y), fondo);
    // Moved, it leaves no outline behind.
    const QRect g = l->geometry();
    l->move(g.topLeft() + QPoint(0, 20));
    const QImage despues = f.PanelCelda->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(despues.pixelColor(g.left() - 1, g.top()) != tinta);
  }

  // The chosen element is framed in the system's background colour with dark dashes, on
  // its edge and at its corners only: its text stays in sight ("A" of ASIG whole).
  void marcoDeSeleccionDejaVerElTexto() {
    TFormConfCelda& f = Abre(VistaProf);
    QLabel* asig = f.EtiquetaElemento[0];
    QCOMPARE(asig->text(), QStringLiteral("ASIG"));
    const QRect g = asig->geometry();
    const QImage antes = f.PanelCelda->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Elige(0);
    QCoreApplication::processEvents();
    const QImage despues = f.PanelCelda->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor marco = f.palette().color(QPalette::Window);
    QCOMPARE(f.SizeControl1->Color(), marco);
    QVERIFY(marco != f.palette().color(QPalette::Highlight));
    // The frame on the box's edge, between the grips: its colour and dark dashes, so
    // that it shows on a band of nearly its colour.
    const QColor trazo(f.SizeControl1->palette().color(QPalette::Shadow).rgb());
    int claros = 0, oscuros = 0, borde = 0;
    for (int x = g.left() + 8; x <= g.right() - 8; ++x, ++borde) {
      claros += despues.pixelColor(x, g.top()) == marco;
      oscuros += despues.pixelColor(x, g.top()) == trazo;
    }
    for (int y = g.top() + 8; y <= g.bottom() - 8; ++y, ++borde) {
      claros += despues.pixelColor(g.left(), y) == marco;
      oscuros += despues.pixelColor(g.left(), y) == trazo;
    }
    QCOMPARE(claros + oscuros, borde);
    QVERIFY(claros > 0);
    QVERIFY(oscuros > 0);
    // Inside the edge, away from the corners' grips, the text as it was.
    int letra = 0;
    for (int y = g.top() + 3; y <= g.bottom() - 3; ++y)
      for (int x = g.left() + 1; x <= g.right() - 1; ++x) {
        QCOMPARE(despues.pixelColor(x, y), antes.pixelColor(x, y));
        if (x < g.left() + 10 && antes.pixelColor(x, y).lightness() < 128) ++letra;
      }
    QVERIFY(letra > 0);
  }

  // Opened at its designed size for every view, every control in sight and whole, no
  // caption cut, the band on the grid the handle snaps to.
  void tamanoDisenadoConTodoALaVista() {
    for (int vista : {VistaProf, VistaGrupo, VistaAula, VistaProfes, VistaGrupos, VistaAulas}) {
      TFormConfCelda& f = Abre(vista);
      QCOMPARE(f.size(), QSize(654, 430));
      // The band on the dialog's 2-pixel grid: an element left where it stands stays there.
      QCOMPARE(Desplazamiento(f.PanelCelda).x() % 2, 0);
      QCOMPARE(Desplazamiento(f.PanelCelda).y() % 2, 0);
      const QStringList fuera = testing_support::ControlesFueraDeVista(f);
      QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
      const QStringList cortados = testing_support::TextosCortados(f);
      QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }
  }

  // A press on a label that is not the target picks it and drags it at once; the edges
  // land on the 2-pixel grid of the dialog.
  void arrastraUnaEtiqueta() {
    TFormConfCelda& f = Abre(VistaProf);
    QLabel* l = f.EtiquetaElemento[0];
    const QPoint d = Desplazamiento(f.PanelCelda);
    const QRect visto = Arrastra(f.PanelCelda, QPoint(20, 10), QPoint(41, 17));
    QCOMPARE(f.SizeControl1->Target(), l);
    // While dragging, the rectangle follows the mouse unsnapped.
    QCOMPARE(visto, QRect(25, 11, 40, 16));
    const QRect esperado(QPoint(Rejilla(25, d.x()), Rejilla(11, d.y())),
                         QPoint(Rejilla(65, d.x()) - 1, Rejilla(27, d.y()) - 1));
    QCOMPARE(l->geometry(), esperado);
    QCOMPARE(f.SizeControl1->geometry(), esperado);
    QCOMPARE(f.SizeControl1->Operacion(), TMouseOp::moNone);
    QVERIFY(f.BFuente->isEnabled());
    // OK stores where it went.
    f.BOK->click();
    QCOMPARE(Prof().RectElemento[0].Left, esperado.left());
    QCOMPARE(Prof().RectElemento[0].Top, esperado.top());
    QCOMPARE(Prof().RectElemento[0].Right, esperado.left() + esperado.width());
  }

  // The right border sizes; the minimum holds when the edge is pulled past the left one.
  void redimensionaEtiqueta() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(2);
    QLabel* l = f.EtiquetaElemento[2];
    const QPoint d = Desplazamiento(f.PanelCelda);
    const QRect antes = l->geometry();  // 48, 4, 40 x 16, maybe snapped by the click
    const int derecha = antes.x() + antes.width();
    Arrastra(f.PanelCelda, QPoint(derecha - 2, antes.center().y()),
             QPoint(derecha + 1, antes.center().y()));
    QCOMPARE(l->x(), antes.x());
    QCOMPARE(l->x() + l->width(), Rejilla(derecha + 3, d.x()));
    // The mouse stays inside the band that holds the label: the edge stops at its side.
    Arrastra(f.PanelCelda, QPoint(l->x() + l->width() - 2, antes.center().y()),
             QPoint(f.PanelCelda->width() + 40, antes.center().y()));
    QVERIFY(l->x() + l->width() <= Rejilla(f.PanelCelda->width() + 1, d.x()));
    // Pulled to the far left: no narrower than five pixels (pressed where the border
    // shows inside the band).
    Arrastra(f.PanelCelda,
             QPoint(std::min(l->x() + l->width(), f.PanelCelda->width()) - 2, antes.center().y()),
             QPoint(0, antes.center().y()));
    QVERIFY2(l->width() >= 5 && l->width() <= 6, qPrintable(QString::number(l->width())));
    QCOMPARE(l->x(), antes.x());
    // The bottom edge sizes the height the same way.
    const int abajo = l->y() + l->height();
    Arrastra(f.PanelCelda, QPoint(l->x() + 2, abajo - 1), QPoint(l->x() + 2, abajo - 5));
    QCOMPARE(l->y() + l->height(), Rejilla(abajo - 4, d.y()));
    QCOMPARE(l->y(), antes.y());
  }

  // Escape climbs from a label to the band; its corner sizes the cell line, and OK
  // stores the band's size as the cell's width and line height.
  void redimensionaLaBanda() {
    TFormConfCelda& f = Abre(VistaGrupo);
    Elige(0);
    QTest::keyClick(f.SizeControl1, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(f.SizeControl1->Target(), f.PanelCelda);
    QVERIFY(!f.BFuente->isEnabled());
    QVERIFY(f.isVisible());
    QWidget* caja = f.PanelCelda->parentWidget();
    const QPoint d = Desplazamiento(caja);
    // The handle lies over the band: press on its bottom-right corner.
    const QPoint esquina = f.PanelCelda->geometry().bottomRight();  // 93, 25
    QPoint p = f.SizeControl1->mapFrom(caja, esquina);
    QTest::mousePress(f.SizeControl1, Qt::LeftButton, {}, p);
    QCOMPARE(f.SizeControl1->Borde(), TSizingBorder::sbBottomRight);
    QTest::mouseMove(f.SizeControl1, p + QPoint(30, 12));
    QTest::mouseRelease(f.SizeControl1, Qt::LeftButton, {}, p + QPoint(30, 12));
    const int derecha = Rejilla(2 + 92 + 30, d.x()), abajo = Rejilla(2 + 24 + 12, d.y());
    QCOMPARE(f.PanelCelda->geometry().right() + 1, derecha);
    QCOMPARE(f.PanelCelda->geometry().bottom() + 1, abajo);
    f.BOK->click();
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, f.PanelCelda->width());
    QCOMPARE(ConfigCeldas[ConfigGrupo].AltoLinea, f.PanelCelda->height());
  }
  // Escape on the band: its box may not be chosen, so the key is the dialog's, which
  // closes as Cancelar does; the band's size changed meanwhile is not stored.
  void escapeEnLaBandaCierraComoCancelar() {
    TFormConfCelda& f = Abre(VistaGrupo);
    const int ancho = ConfigCeldas[ConfigGrupo].AnchoCelda;
    Elige(0);
    QTest::keyClick(f.SizeControl1, Qt::Key_Escape);
    QCOMPARE(f.SizeControl1->Target(), f.PanelCelda);
    QTest::keyClick(f.SizeControl1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyRelease(f.SizeControl1, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(f.PanelCelda->width() != ancho);
    QTest::keyClick(f.SizeControl1, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), static_cast<int>(QDialog::Rejected));
    QCOMPARE(ConfigCeldas[ConfigGrupo].AnchoCelda, ancho);
  }

  // A layout whose band is below 10 pixels opens at 150 × 25, and OK keeps that.
  void bandaBajoDiezSeAbreConTamanoUsable() {
    Prof().AnchoCelda = 9;
    Prof().AltoLinea = 3;
    TFormConfCelda& f = Abre(VistaProf);
    QCOMPARE(f.PanelCelda->size(), QSize(150, 25));
    f.BOK->click();
    QCOMPARE(Prof().AnchoCelda, 150);
    QCOMPARE(Prof().AltoLinea, 25);
  }

  // While an element waits for its place the band may not be chosen (its Tag is 0): the
  // click places the element instead.
  void elementoPendienteSeColocaEnLaBanda() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(0);
    QPushButton* b = f.findChild<QPushButton*>(QStringLiteral("BAbrevProf"));
    b->click();
    QVERIFY(b->isChecked());
    QCOMPARE(f.ElementoPendiente(), 1);  // the first hidden label
    QCOMPARE(f.PanelCelda->property("Tag").toInt(), 0);
    QCOMPARE(f.SizeControl1->Target(), nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
    // Below the two labels, on the band itself.
    Pulsa(f.PanelCelda, QPoint(60, 21));
    QLabel* l = f.EtiquetaElemento[1];
    QVERIFY(l->isVisible());
    QCOMPARE(l->text(), QStringLiteral("PROF"));
    QCOMPARE(l->pos(), QPoint(60, 21));
    // The band was refused: no target, and the pending state is over.
    QCOMPARE(f.SizeControl1->Target(), nullptr);
    QCOMPARE(f.ElementoPendiente(), -1);
    QCOMPARE(f.PanelCelda->property("Tag").toInt(), 1);
    QVERIFY(!b->isChecked());
    QVERIFY(!QApplication::overrideCursor());
    f.BOK->click();
    QCOMPARE(QString::fromLatin1(Prof().CodigoElemento[1]), QStringLiteral("Pr4"));
    QCOMPARE(QString::fromLatin1(Prof().CodigoElemento[2]), QStringLiteral("Gr"));
    QCOMPARE(Prof().RectElemento[1].Left, 60);
  }

  // Ten elements in use: a further button places nothing and releases itself.
  void conDiezElementosNoHayMas() {
    TFormConfCelda& f = Abre(VistaAula);
    for (int k = 3; k < MaxElementosCelda; ++k) {
      f.BotonesElemento[static_cast<std::size_t>(k)]->click();
      f.PanelCeldaMouseDown(130, 22);
    }
    for (QLabel* l : f.EtiquetaElemento) QVERIFY(l->isVisible());
    QPushButton* b = f.BotonesElemento[19];
    b->click();
    QCOMPARE(f.ElementoPendiente(), -1);
    QVERIFY(!b->isChecked());
    QCOMPARE(f.PanelCelda->property("Tag").toInt(), 1);
  }

  // Arrows move one pixel (no grid), Shift+arrows size; Tab goes round the labels in use.
  void tecladoEmpujaYTabula() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(0);
    QLabel* l = f.EtiquetaElemento[0];
    const QRect g = l->geometry();
    QRect rSoltado, rTamano;
    f.SizeControl1->OnMoved = [&](QRect& r) { rSoltado = r; };
    f.SizeControl1->OnResized = [&](QRect& r) { rTamano = r; };
    QTest::keyClick(f.SizeControl1, Qt::Key_Right);
    QTest::keyClick(f.SizeControl1, Qt::Key_Down);
    QCOMPARE(l->geometry(), g.translated(1, 1));
    QCOMPARE(rSoltado, g.translated(1, 1));
    QCOMPARE(f.SizeControl1->geometry(), l->geometry());
    QTest::keyClick(f.SizeControl1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(f.SizeControl1, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(l->geometry(), QRect(g.x() + 1, g.y() + 1, g.width() + 1, g.height() - 1));
    QCOMPARE(rTamano, l->geometry());
    for (int i = 0; i < 60; ++i) QTest::keyClick(f.SizeControl1, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(l->width(), 5);
    // Tab: the next control the dialog accepts (label 1 is not in use).
    QTest::keyClick(f.SizeControl1, Qt::Key_Tab);
    QCOMPARE(f.SizeControl1->Target(), f.EtiquetaElemento[2]);
    QTest::keyClick(f.SizeControl1, Qt::Key_Tab);
    QCOMPARE(f.SizeControl1->Target(), f.PanelCelda);
    QTest::keyClick(f.SizeControl1, Qt::Key_Tab);
    QCOMPARE(f.SizeControl1->Target(), f.EtiquetaElemento[0]);
    QTest::keyClick(f.SizeControl1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.SizeControl1->Target(), f.PanelCelda);
  }

  // With nothing the dialog accepts, Tab ends after one round and leaves the target.
  void tabSinCandidatosTermina() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(0);
    f.SizeControl1->OnTargetChanging = [](QWidget*) { return false; };
    QTest::keyClick(f.SizeControl1, Qt::Key_Tab);
    QTest::keyClick(f.SizeControl1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.SizeControl1->Target(), f.EtiquetaElemento[0]);
  }

  // The face and size boxes and the font dialog change the chosen label's font; a size
  // below 1 is not taken; a face left alone keeps its stored name.
  void cambiaFuentes() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(2);
    QCOMPARE(f.FontSizeCombo->currentText(), QStringLiteral("8"));
    f.FontSizeCombo->setEditText(QStringLiteral("12"));
    QCOMPARE(f.FuenteEtiqueta(2).Tamano, 12);
    QCOMPARE(QString::fromLatin1(f.FuenteEtiqueta(2).Nombre), QStringLiteral("Arial"));
    for (const char* t : {"0", "", "pt"}) {
      f.FontSizeCombo->setEditText(QString::fromLatin1(t));
      QCOMPARE(f.FuenteEtiqueta(2).Tamano, 12);
    }
    f.FontCombo->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    QCOMPARE(QString::fromLatin1(f.FuenteEtiqueta(2).Nombre), QStringLiteral("DejaVu Serif"));
    QCOMPARE(f.EtiquetaElemento[2]->font().family(), QStringLiteral("DejaVu Serif"));
    // The font dialog: bold Liberation Mono 14.
    testing_support::AlAbrirse<QFontDialog>([](QFontDialog* d) {
      QFont q(QStringLiteral("Liberation Mono"), 14);
      q.setBold(true);
      d->setCurrentFont(q);
      d->accept();
    });
    f.BFuente->click();
    QCOMPARE(QString::fromLatin1(f.FuenteEtiqueta(2).Nombre), QStringLiteral("Liberation Mono"));
    QCOMPARE(f.FuenteEtiqueta(2).Tamano, 14);
    QCOMPARE(f.FuenteEtiqueta(2).Estilo, EstiloNegrita);
    QCOMPARE(f.FontSizeCombo->currentText(), QStringLiteral("14"));
    // Cancelled: nothing changes. The caption does not grow on reactivation.
    const QString titulo = f.windowTitle();
    testing_support::AlAbrirse<QFontDialog>([](QFontDialog* d) {
      d->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 30));
      d->reject();
    });
    f.BFuente->click();
    QCOMPARE(f.FuenteEtiqueta(2).Tamano, 14);
    QCOMPARE(f.windowTitle(), titulo);
    // The other texts' font.
    testing_support::AlAbrirse<QFontDialog>([](QFontDialog* d) {
      d->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 10));
      d->accept();
    });
    f.BFuenteTextos->click();
    f.BOK->click();
    QCOMPARE(QString::fromLatin1(Prof().Fuentes[1].Nombre), QStringLiteral("Liberation Mono"));
    QCOMPARE(Prof().Fuentes[1].Tamano, 14);
    QCOMPARE(QString::fromLatin1(Prof().Fuentes[FuenteOtrosTextos].Nombre),
             QStringLiteral("DejaVu Sans"));
    QCOMPARE(Prof().Fuentes[FuenteOtrosTextos].Tamano, 10);
    // The cleared entries take the other texts' font.
    QCOMPARE(Prof().Fuentes[5].Tamano, 10);
  }

  // The font dialog carries the colour: the chosen label's and the other texts' colours are
  // picked from its list, shown on the label, kept by Cancel as they were, and stored by
  // OK; a stored colour outside the list is offered as it is and stays when not changed.
  // A label taken by an element button carries its hint.
  void colorDeLasFuentesYPista() {
    Prof().Fuentes[0].Color = 0x123456;
    TFormConfCelda& f = Abre(VistaProf);
    f.BotonesElemento[9]->click();  // BNivel: the first free label, entry 1
    QCOMPARE(f.EtiquetaElemento[1]->toolTip(), QStringLiteral("hintttee"));
    // Under the other labels, so that it covers neither.
    const QPoint libre(f.EtiquetaElemento[2]->x(), f.EtiquetaElemento[2]->geometry().bottom() + 2);
    QVERIFY(!f.PanelCelda->childAt(libre));
    Pulsa(f.PanelCelda, libre);
    QVERIFY(f.EtiquetaElemento[1]->isVisible());
    Elige(2);
    auto elige = [](const char* color, bool aceptar) {
      testing_support::AlAbrirse<TDialogoFuente>([color, aceptar](TDialogoFuente* d) {
        QCOMPARE(d->objectName(), QStringLiteral("FontDialog1"));
        d->CBColorFuente->setFocus();
        QTest::keyClicks(d->CBColorFuente, QString::fromUtf8(color));
        if (aceptar)
          d->accept();
        else
          d->reject();
      });
    };
    elige("Rojo", true);
    f.BFuente->click();
    QCOMPARE(f.FuenteEtiqueta(2).Color, 0x0000FF);
    QCOMPARE(f.EtiquetaElemento[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    elige("Verde", false);
    f.BFuente->click();
    QCOMPARE(f.FuenteEtiqueta(2).Color, 0x0000FF);
    elige("Azul marino", true);
    f.BFuenteTextos->click();
    QCOMPARE(f.FuenteTextos().Color, 0x800000);
    // The stored colour outside the list: shown as "Personalizado", kept when accepted.
    Elige(0);
    QString visto;
    testing_support::AlAbrirse<TDialogoFuente>([&visto](TDialogoFuente* d) {
      visto = d->CBColorFuente->currentText();
      d->accept();
    });
    f.BFuente->click();
    QCOMPARE(visto, QStringLiteral("Personalizado"));
    QCOMPARE(f.FuenteEtiqueta(0).Color, 0x123456);
    f.BOK->click();
    QCOMPARE(Prof().Fuentes[0].Color, 0x123456);
    QCOMPARE(Prof().Fuentes[2].Color, 0x0000FF);  // label 2 is the third element written
    QCOMPARE(Prof().Fuentes[FuenteOtrosTextos].Color, 0x800000);
  }

  // OK packs the labels in use into the first entries (teacher defaults: 0 and 2 become
  // 0 and 1) and writes the spin boxes and options.
  void okCompactaYGuardaLasOpciones() {
    TFormConfCelda& f = Abre(VistaProf);
    f.SpinNLin->setValue(3);
    f.SpinDesde->setValue(2);
    f.SpinHasta->setValue(5);
    f.CBColor->setChecked(false);
    f.CBAcumularGrupos->setChecked(true);
    f.CBRepEnCadaCelda->setChecked(true);
    Prof().AjustarCeldas = 1;
    f.BOK->click();
    QCOMPARE(f.result(), int(QDialog::Accepted));
    const TConfigCelda& c = Prof();
    QCOMPARE(QString::fromLatin1(c.CodigoElemento[0]), QStringLiteral("As4"));
    QCOMPARE(QString::fromLatin1(c.CodigoElemento[1]), QStringLiteral("Gr"));
    QCOMPARE(c.RectElemento[1].Left, 48);
    for (int i = 2; i < MaxElementosCelda; ++i)
      for (int k = 0; k < TamCodigoElemento; ++k) QCOMPARE(int(c.CodigoElemento[i][k]), 0);
    QCOMPARE(c.NumLineas, 3);
    QCOMPARE(c.PrimeraHora, 2);
    QCOMPARE(c.UltimaHora, 5);
    QCOMPARE(int(c.VerColor), 0);
    QCOMPARE(int(c.AcumularGrupos), 1);
    QCOMPARE(int(c.RepetirEnCeldas), 1);
    QCOMPARE(int(c.DibujarLineas), 1);  // carried through unchanged
    QCOMPARE(int(c.AjustarCeldas), 1);  // not the designer's
  }

  // A first hour after the last is refused with a message; the dialog stays open.
  void primeraHoraTrasLaUltimaSeRechaza() {
    TFormConfCelda& f = Abre(VistaProf);
    f.SpinDesde->setValue(5);
    f.SpinHasta->setValue(3);
    f.BOK->click();
    QCOMPARE(mensajes_->shown().size(), std::size_t{1});
    QVERIFY(mensajes_->shown()[0].text.find("primera hora") != std::string::npos);
    QVERIFY(f.isVisible());
    QCOMPARE(Prof().PrimeraHora, 1);
    QCOMPARE(Prof().UltimaHora, 6);
  }

  // "Borrar elemento" and the defaults reach the layout at once, also when cancelled.
  void borrarYDefectosActuanAlMomento() {
    TFormConfCelda& f = Abre(VistaProf);
    Elige(2);
    f.BBorrar->click();
    QVERIFY(!f.EtiquetaElemento[2]->isVisible());
    QCOMPARE(QString::fromLatin1(Prof().CodigoElemento[2]), QStringLiteral("."));
    f.BCancelar->click();
    QCOMPARE(QString::fromLatin1(Prof().CodigoElemento[2]), QStringLiteral("."));

    std::strcpy(Prof().CodigoElemento[0], "Con");
    Prof().AnchoCelda = 300;
    Prof().NumLineas = 4;
    TFormConfCelda& g = Abre(VistaProf);
    QCOMPARE(g.EtiquetaElemento[0]->text(), QStringLiteral("CONEXION"));
    g.BDefecto->click();
    QCOMPARE(QString::fromLatin1(Prof().CodigoElemento[0]), QStringLiteral("As4"));
    QCOMPARE(Prof().AnchoCelda, 92);
    QCOMPARE(g.EtiquetaElemento[0]->text(), QStringLiteral("ASIG"));
    QCOMPARE(g.PanelCelda->width(), 92);
    // The spin boxes keep what they showed: OK puts it over the defaults.
    QCOMPARE(g.SpinNLin->value(), 4);
    g.BOK->click();
    QCOMPARE(Prof().NumLineas, 4);
  }
};

QTEST_MAIN(TFormConfCeldaTest)
#include "TFormConfCeldaTest.moc"
