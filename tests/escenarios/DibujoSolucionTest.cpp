// The solution windows as the user sees them in the assembled program: a new floating
// window opens over the solution panel, clear of the menu bar; a session dragged to another
// cell is described by the session panel where it now stands; a subject's colour chosen
// beside the data window shows in the open timetable at once. The saved school keeps the
// move and the colour. The exchange dialog's lookups show their lists under their captions.
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <cstring>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "editing/forms/TFormInforme.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "printing/forms/TFormConfCelda.h"
#include "shell/forms/TMainForm.h"
#include "solution/InfoSesion.h"
#include "solution/forms/TFormColor.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TFormIntercambiar.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

QPoint Centro(TRejillaHorario* g, int col, int fila) {
  const TRect r = g->Geometria().RectCelda(col, fila);
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The piece a cell of the window's shown timetable holds, -1 none.
int PiezaEn(TMarcoSoluc* w, int col, int fila) {
  w->Rejilla()->PonCelda(col, fila);
  int dia = 0, media = 0, entidad = 0;
  if (!w->CeldaActual(dia, media, entidad)) return -1;
  return w->TablaEntidad()[entidad].Ocupacion[dia * 2 * NumHoras + media];
}

QString Abrev(const char* campo, std::size_t n) {
  return plat::toQString(plat::fieldView(campo, n)).trimmed();
}

}  // namespace

class DibujoSolucionTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // "Soluciones > Nuevo marco de Soluciones": the floating window lies over the solution
  // panel, below the menu bar and the tool bar.
  void nuevoMarcoSobreElPanelDeSoluciones() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMainForm& m = p.Principal();
    QVERIFY(AbreConHorario(p, archivo));
    p.Orden("MMarcoSoluciones");
    TMarcoSoluc* flotante = ListaMarcoSoluc[1];
    QVERIFY(flotante && flotante->isWindow() && flotante->isVisible());
    const int bajoMenu = m.Menus->mapToGlobal(QPoint(0, m.Menus->height())).y();
    const QPoint panel = m.PanelSol->mapToGlobal(QPoint(0, 0));
    QVERIFY2(flotante->frameGeometry().top() >= bajoMenu,
             qPrintable(QString::number(flotante->frameGeometry().top())));
    QVERIFY(flotante->frameGeometry().top() >= panel.y());
    QVERIFY(flotante->frameGeometry().left() >= panel.x());
    flotante->close();
    QVERIFY(GuardaYCierra(p));
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // A session dragged to an empty cell of its timetable: the panel shows its new day and
  // hour, not those of the cell it came from. The saved school keeps it there.
  void arrastreMuestraLaNuevaCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1, destino = -1;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      TRejillaHorario* g = w->Rejilla();
      int col = 0, fila = 0;
      for (int f = 1; f < 8 && pieza < 0; ++f)
        for (int c = 1; c < 6 && pieza < 0; ++c)
          if ((pieza = PiezaEn(w, c, f)) >= 0) col = c, fila = f;
      QVERIFY(pieza >= 0);
      const int origen = Sesiones[pieza].Posicion;
      // A report is answered "&Poner" when it may be, else "&No poner".
      auto responde = [] {
        AlAbrirse<TFormInforme>([](TFormInforme* f) {
          auto* poner = f->findChild<QPushButton*>(QStringLiteral("BPoner"));
          if (poner && poner->isEnabled())
            poner->click();
          else
            f->findChild<QPushButton*>(QStringLiteral("BNoPoner"))->click();
        });
      };
      for (int f = 1; f < 8 && Sesiones[pieza].Posicion == origen; ++f)
        for (int c = 1; c < 6 && Sesiones[pieza].Posicion == origen; ++c) {
          if (PiezaEn(w, c, f) >= 0) continue;
          PulsaCelda(g, col, fila);
          responde();
          QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, col, fila));
          QTest::mouseMove(g->viewport(), Centro(g, c, f));
          QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, c, f));
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
        }
      destino = Sesiones[pieza].Posicion;
      QVERIFY(destino != origen);
      QVERIFY(FormInfoSesion && FormInfoSesion->isVisible());
      QCOMPARE(FormInfoSesion->labdh->text(), plat::toQString(TextosPanelSesion(pieza).Dh));
      QCOMPARE(FormInfoSesion->labNomAsg->text(), plat::toQString(TextosPanelSesion(pieza).NomAsg));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(int(Sesiones[pieza].Posicion), destino);
  }

  // The exchange dialog's lookups (Ctrl+I on the timetable): F4 opens a subject list under
  // its caption with each name beside its abbreviation, and the entry reached with the keys
  // goes into the box; typing a teacher's name finds the teacher under the teachers'
  // caption. "Cancelar" changes nothing in the saved school.
  void listasDeIntercambiarConSuTitulo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      TMainForm& m = p.Principal();
      QVERIFY(AbreConHorario(p, archivo));
      TRejillaHorario* g = Horario(m);
      PulsaCelda(g, 2, 2);
      QString caption, alcanzada, nombre, elegida, captionProf;
      int filasProf = -1;
      bool visto = false;
      AlAbrirse<TFormIntercambiar>([&](TFormIntercambiar* f) {
        visto = true;
        QComboBox* asig = f->NomAsig1;
        asig->lineEdit()->setFocus();
        QTest::keyClick(asig->lineEdit(), Qt::Key_F4);
        auto* lista = qobject_cast<QTableView*>(asig->completer()->popup());
        if (!lista || !lista->isVisible()) return f->reject();
        if (auto* r = lista->findChild<QLabel*>(QStringLiteral("TituloLista")); r && r->isVisible())
          caption = r->text();
        nombre = lista->model()->index(0, 1).data().toString();
        QTest::keyClick(lista, Qt::Key_Down);
        alcanzada = lista->model()->index(lista->currentIndex().row(), 0).data().toString();
        QTest::keyClick(lista, Qt::Key_Return);
        elegida = asig->currentText();
        // A teacher found by a letter of the name.
        QComboBox* prof = f->Profes1;
        prof->lineEdit()->setFocus();
        QTest::keyClicks(prof->lineEdit(), QStringLiteral("a"));
        QAbstractItemView* busca = prof->completer()->popup();
        if (busca->isVisible()) {
          filasProf = busca->model()->rowCount();
          if (auto* r = busca->findChild<QLabel*>(QStringLiteral("TituloLista"));
              r && r->isVisible())
            captionProf = r->text();
        }
        QTest::keyClick(busca->isVisible() ? static_cast<QWidget*>(busca) : prof->lineEdit(),
                        Qt::Key_Escape);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BCancelarProfes")),
                          Qt::LeftButton);
      });
      g->setFocus();
      QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY(visto);
      QCOMPARE(caption, QStringLiteral("Lista de nombres de asignaturas"));
      QVERIFY(!alcanzada.isEmpty());
      QVERIFY(!nombre.isEmpty());
      QCOMPARE(elegida, alcanzada);
      QVERIFY(filasProf > 0);
      QCOMPARE(captionProf, QStringLiteral("Lista de profesores"));
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // "Otros informes" > "Prof. disp": each day-hour column as many characters wide as its
  // name, Thursday's one fewer; number, abbreviation and name 4, 6 and 29 characters.
  void horasLibresDeProfesoresASusAnchos() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      ClicPestana(w->PageControl(), w->PageControl()->widget(8));
      ClicPestana(w->PageControlOtros(), w->PageControlOtros()->widget(7));
      QCOMPARE(w->InformeActual(), std::string("profdisp"));
      QTableView* v = w->VistaInforme("profdisp");
      QVERIFY(v && v->model()->rowCount() > 0);
      QVERIFY(NumDias >= 4 && NumHoras >= 1 && NumHoras < 10);
      auto ancho = [v](int c) { return v->horizontalHeader()->sectionSize(c); };
      const int lunes1 = 3, jueves1 = 3 + 3 * NumHoras;
      QCOMPARE(v->model()->headerData(jueves1, Qt::Horizontal).toString().left(1),
               QStringLiteral("J"));
      const int letra = ancho(lunes1) - ancho(jueves1);
      QVERIFY(letra > 0);
      QCOMPARE(ancho(0) - ancho(lunes1), 2 * letra);
      QCOMPARE(ancho(1) - ancho(0), 2 * letra);
      QCOMPARE(ancho(2) - ancho(1), 23 * letra);
      QCOMPARE(ancho(jueves1 + NumHoras), ancho(lunes1));  // Friday
      QVERIFY(GuardaYCierra(p));
    }
    QCOMPARE(GruposLeidos(archivo), 36);
  }

  // A subject's colour chosen with the colour sample's "Color": the open timetable shows it
  // at once on the screen, without a click into it. The saved file keeps the colour.
  void colorDeAsignaturaAlMomento() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString asig;
    {
      Programa p;
      TMainForm& m = p.Principal();
      TMarcoDatos* d = AbreConHorario(p, archivo, true);
      QVERIFY(d);
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      TRejillaHorario* g = w->Rejilla();
      int pieza = -1, col = 0, fila = 0;
      for (int f = 1; f < 8 && pieza < 0; ++f)
        for (int c = 1; c < 6 && pieza < 0; ++c)
          if ((pieza = PiezaEn(w, c, f)) >= 0) col = c, fila = f;
      QVERIFY(pieza >= 0);
      // The timetable in colour: "Ver en color" of its cell layout ("Conf. celda", Ctrl+D).
      AlAbrirse<TFormConfCelda>([](TFormConfCelda* f) {
        if (!f->CBColor->isChecked()) QTest::mouseClick(f->CBColor, Qt::LeftButton);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      Activa(g);
      g->setFocus();
      QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      // The cell of another, so that the chosen one is not drawn selected.
      g->PonCelda(col == 1 ? 2 : 1, fila);
      const TNomAsig& n = NomAsigs[Sesiones[pieza].NomAsig];
      asig = Abrev(n.ABREV, sizeof n.ABREV);
      // From another tab, as the user comes to it.
      ClicPestana(d->PageControl, d->TabAsig);
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
      RejillaDatos* nombres = d->DBGridNomAsg;
      const int filaAsig = Fila(nombres, QStringLiteral("ABREV"), asig);
      QVERIFY(filaAsig >= 0);
      ClicCelda(nombres, filaAsig, "ABREV");
      AlAbrirse<TFormColor>([](TFormColor* f) {
        // 00ff00, double-clicked.
        QListWidget* lista = f->fcColorListFondo;
        QListWidgetItem* verde = nullptr;
        for (int i = 0; i < lista->count() && !verde; ++i)
          if (lista->item(i)->text() == QLatin1String("00ff00")) verde = lista->item(i);
        QVERIFY(verde);
        const QPoint punto = lista->visualItemRect(verde).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QApplication::processEvents();
      // What the screen shows of the cell (the window's last painted image): much of it the
      // chosen colour (the rest is its texts and lines).
      const TRect r = g->Geometria().RectCelda(col, fila);
      const QPoint esquina = g->viewport()->mapTo(&m, QPoint(r.left, r.top));
      const QImage imagen =
          m.screen()
              ->grabWindow(m.winId(), esquina.x(), esquina.y(), r.right - r.left, r.bottom - r.top)
              .toImage();
      int verdes = 0;
      for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) verdes += imagen.pixelColor(x, y) == Qt::green;
      QVERIFY2(verdes * 4 > imagen.width() * imagen.height(),
               qPrintable(QString::number(verdes) + " / " + imagen.pixelColor(1, 1).name()));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    int vistos = 0;
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i && Abrev(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV) == asig) {
        QCOMPARE(NomAsigs[i].COLORFONDO & 0xFFFFFF, 0x00FF00);
        ++vistos;
      }
    QCOMPARE(vistos, 1);
  }
};

ESCENARIO_MAIN(DibujoSolucionTest)
#include "DibujoSolucionTest.moc"
