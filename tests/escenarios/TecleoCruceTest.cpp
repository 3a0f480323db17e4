// Typing into the "Pr/Gr/As" cross table as a user does, teachers by groups: a subject
// typed into an empty cell (straight away, or after F2) makes that cell's line and the
// current cell stays; a value typed into another box of an empty cell is refused with a
// message and leaves no line; every click chooses its cell at once, also the first one on
// the tab and the one after typing in the editors; a refused value ended with Tab keeps
// the focus in its box. Each saves and reads the saved file back.
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "Escenario.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"

using namespace escenario;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return plat::toQString(std::string(plat::fieldView(campo, ancho))).trimmed();
}

struct Clave {
  QString asig, grup, prof;
};

Clave ClaveDe(const TLineaAsig& l) {
  return {Texto(l.ASIG, sizeof l.ASIG), Texto(l.GRUP, sizeof l.GRUP), Texto(l.PROF, sizeof l.PROF)};
}

// The lines of a group and teacher (any subject).
int LineasDe(const QString& grup, const QString& prof) {
  int n = 0;
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
      const Clave k = ClaveDe(*l);
      n += k.grup == grup && k.prof == prof;
    }
  return n;
}

const TLineaAsig* Busca(const Clave& k) {
  for (int i = 0; i < NumLineasAsig; ++i)
    if (const TLineaAsig* l = LineaAsig(i); l && l->id != Ninguno) {
      const Clave x = ClaveDe(*l);
      if (x.asig == k.asig && x.grup == k.grup && x.prof == k.prof) return l;
    }
  return nullptr;
}

// A subject name ('A') or teacher ('P') whose abbreviation is typed with letters and
// digits only.
QString Tecleable(char eje) {
  QStringList abrevs;
  if (eje == 'A') abrevs = NombresAsignatura(1000);
  for (int i = 0; eje == 'P' && i < NumProfesores; ++i)
    if (Profesores[i].id == i) abrevs << Texto(Profesores[i].ABREV, sizeof Profesores[i].ABREV);
  for (const QString& a : abrevs) {
    bool ok = !a.isEmpty() && a != QLatin1String("*");
    for (const QChar c : a) ok = ok && c.isLetterOrNumber() && c.unicode() < 128;
    if (ok) return a;
  }
  return {};
}

// A line's text for an axis letter.
QString DeEje(const Clave& k, char eje) {
  return eje == 'A' ? k.asig : eje == 'P' ? k.prof : k.grup;
}

// A click into a box of the editors (its window active first).
void ClicEn(QWidget* w) {
  Activa(w);
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

class TecleoCruceEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The third entity typed into an empty cell of the table, with or without F2 first, and
  // Enter: the cell keeps its place (nothing jumps to a line whose text starts so), the
  // third entity's box shows what was typed, and the cell's own line is made; the cell
  // stays current and in sight, also far down the table. Teachers by groups (the subject
  // typed) and groups by subjects (the teacher typed).
  void tecleoEnCeldaVaciaHaceSuLinea_data() {
    QTest::addColumn<bool>("conF2");
    QTest::addColumn<bool>("gruposPorAsig");
    QTest::addColumn<bool>("lejos");
    QTest::newRow("profes x grupos, teclas") << false << false << false;
    QTest::newRow("profes x grupos, F2") << true << false << false;
    QTest::newRow("grupos x asig, teclas") << false << true << false;
    QTest::newRow("profes x grupos, celda lejana") << false << false << true;
    QTest::newRow("grupos x asig, celda lejana") << false << true << true;
  }
  void tecleoEnCeldaVaciaHaceSuLinea() {
    QFETCH(bool, conF2);
    QFETCH(bool, gruposPorAsig);
    QFETCH(bool, lejos);
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave nueva;
    int lineas = 0;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      if (gruposPorAsig) {
        for (QToolButton* b : {t->BAsigColum, t->BGrupFilas}) {
          Activa(b);
          QTest::mouseClick(b, Qt::LeftButton);
          QApplication::processEvents();
        }
        QCOMPARE(t->Tabla.EjeFilas, 'G');
        QCOMPARE(t->Tabla.EjeColumnas, 'A');
      }
      const char filas = t->Tabla.EjeFilas, columnas = t->Tabla.EjeColumnas;
      const char tercero = t->Tabla.Tercero();
      int r = 0, c = 0, cVacia = 0;
      if (lejos) {
        // The last row with a line and an empty cell, its last such cell: the table
        // scrolls to reach it.
        const TablaPGA& tabla = t->Tabla;
        for (int f = tabla.Filas(); f >= 1 && r == 0; --f) {
          bool llena = false;
          for (int k = 1; k <= tabla.Columnas(); ++k)
            llena = llena || tabla.AsigDeCelda(f, k) != Ninguno;
          for (int k = tabla.Columnas(); llena && k >= 1 && r == 0; --k)
            if (tabla.AsigDeCelda(f, k) == Ninguno && tabla.Coincidentes(f, k) == 0) {
              r = f;
              cVacia = k;
            }
        }
        QVERIFY(r > 0);
      } else {
        QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      }
      const QString tecleado = Tecleable(tercero);
      QVERIFY(!tecleado.isEmpty());
      auto pon = [&](char eje, const QString& texto) {
        (eje == 'A' ? nueva.asig : eje == 'P' ? nueva.prof : nueva.grup) = texto;
      };
      pon(tercero, tecleado);
      pon(filas, QString::fromStdString(t->Tabla.Abrev(filas, r)));
      pon(columnas, QString::fromStdString(t->Tabla.Abrev(columnas, cVacia)));
      lineas = NumLineasAsig;
      QVERIFY(!Busca(nueva));
      QComboBox* caja = tercero == 'A'   ? t->wwDBLookupComboDlgAsig2
                        : tercero == 'P' ? t->wwDBLookupComboDlgProf2
                                         : t->wwDBLookupComboDlgGrup2;

      PulsaCruce(t, r, cVacia);
      QCOMPARE(t->Tabla.Columna, cVacia);
      QVERIFY(t->OvcTablePGA->hasFocus());
      if (conF2) {
        PulsaTecla(Qt::Key_F2);
        QVERIFY(caja->lineEdit()->hasFocus());
      }
      EscribeTeclas(tecleado);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, cVacia);
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), nueva.asig);
      QCOMPARE(t->wwDBLookupComboDlgProf2->currentText(), nueva.prof);
      QCOMPARE(t->wwDBLookupComboDlgGrup2->currentText(), nueva.grup);
      QTableView* vista = t->OvcTablePGA;
      const QModelIndex celda = vista->model()->index(r - 1, cVacia - 1);
      QVERIFY(vista->viewport()->rect().contains(vista->visualRect(celda)));
      PulsaTecla(Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, cVacia);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, cVacia));
      QVERIFY2(l, "no line made");
      // The new line's cell stays current, where the user sees it.
      QCOMPARE(vista->currentIndex(), celda);
      QVERIFY2(vista->viewport()->rect().contains(vista->visualRect(celda)),
               qPrintable(QStringLiteral("%1,%2 at %3,%4")
                              .arg(r)
                              .arg(cVacia)
                              .arg(vista->visualRect(celda).x())
                              .arg(vista->visualRect(celda).y())));
      for (char eje : {'A', 'P', 'G'}) QCOMPARE(DeEje(ClaveDe(*l), eje), DeEje(nueva, eje));
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY(Busca(nueva));
    QVERIFY(NumLineasAsig >= lineas);
  }

  // Pupils typed for an empty cell before its subject: there is no line to take them, so
  // they are refused with a message that names the box that makes the line; the box is
  // empty again and keeps the focus. Away and back, no line exists and the box is empty;
  // the file has no line for the cell either.
  void valorDeCeldaVaciaSeRechaza() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString grup, prof;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      grup = QString::fromStdString(t->Tabla.Abrev('G', cVacia));
      prof = QString::fromStdString(t->Tabla.Abrev('P', r));
      PulsaCruce(t, r, cVacia);
      QCOMPARE(t->Tabla.Columna, cVacia);
      QVERIFY(t->EdNAlum->isEnabled());
      QVERIFY(t->EdNAlum->text().isEmpty());
      ClicEn(t->EdNAlum);
      QVERIFY(t->EdNAlum->hasFocus());
      EscribeTeclas(QStringLiteral("17"));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      PulsaTecla(Qt::Key_Tab);
      QApplication::processEvents();
      QCOMPARE(aviso, QStringLiteral("La celda no tiene l\u00EDnea. Escriba antes en \"Asig.\" "
                                     "para crearla."));
      QTRY_VERIFY(t->EdNAlum->hasFocus());
      QVERIFY(t->EdNAlum->text().isEmpty());
      QCOMPARE(t->Tabla.AsigDeCelda(r, cVacia), Ninguno);

      // Elsewhere and back: still no line, and nothing in the box.
      PulsaCruce(t, r, c);
      QCOMPARE(t->Tabla.Columna, c);
      PulsaCruce(t, r, cVacia);
      QCOMPARE(t->Tabla.Columna, cVacia);
      QVERIFY(t->EdNAlum->text().isEmpty());
      QCOMPARE(t->Tabla.AsigDeCelda(r, cVacia), Ninguno);
      QCOMPARE(LineasDe(grup, prof), 0);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QCOMPARE(LineasDe(grup, prof), 0);
  }

  // Every click chooses its cell at once: the first one on the tab, and the one that
  // leaves the editors after typing. What was typed goes to the line of the cell it was
  // typed for, and both come back from the file.
  void cadaClicEligeSuCelda() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave primera, segunda;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      // Two filled cells of one row, neither the current one.
      int r = 0, c1 = 0, c2 = 0;
      for (int f = 1; f <= t->Tabla.Filas() && !c2; ++f) {
        c1 = c2 = 0;
        for (int k = 1; k <= t->Tabla.Columnas() && !c2; ++k) {
          if (t->Tabla.AsigDeCelda(f, k) == Ninguno ||
              (f == t->Tabla.Fila && k == t->Tabla.Columna))
            continue;
          (c1 ? c2 : c1) = k;
        }
        r = f;
      }
      QVERIFY(c2 > 0);
      PulsaCruce(t, r, c1);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, c1);
      QVERIFY(t->EdNHoras->isEnabled());
      primera = ClaveDe(*LineaAsig(t->Tabla.AsigDeCelda(r, c1)));
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), primera.asig);
      ClicEn(t->EdNAlum);
      QTest::keyClick(t->EdNAlum, Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QStringLiteral("31"));
      QVERIFY(t->EdNAlum->hasFocus());

      // Straight from the editor to the other cell.
      PulsaCruce(t, r, c2);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, c2);
      segunda = ClaveDe(*LineaAsig(t->Tabla.AsigDeCelda(r, c2)));
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), segunda.asig);
      ClicEn(t->EdNAlum);
      QTest::keyClick(t->EdNAlum, Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QStringLiteral("32"));
      PulsaTecla(Qt::Key_Return);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(primera);
    const TLineaAsig* y = Busca(segunda);
    QVERIFY(x && y);
    QCOMPARE(int(x->NALUM), 31);
    QCOMPARE(int(y->NALUM), 32);
  }

  // A value the field refuses, ended with Tab: the message, the line's value back in the
  // box, and the focus still there for the correction; the correction then goes on with
  // Tab to the next box. A refused value ended by a click on another cell keeps the user
  // on the cell and in the box too. The file holds the correction.
  void rechazoConTabConservaElFoco() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave clave;
    {
      Programa p;
      TMarcoDatos* d = AbreCruce(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      PulsaCruce(t, r, c);
      QCOMPARE(t->Tabla.Columna, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      clave = ClaveDe(*l);
      const QString antes = t->EdNAlum->text();
      QVERIFY(antes != QLatin1String("25"));

      ClicEn(t->EdNAlum);
      QTest::keyClick(t->EdNAlum, Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QStringLiteral("1234"));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      PulsaTecla(Qt::Key_Tab);
      QApplication::processEvents();
      QVERIFY2(aviso.contains(QStringLiteral("N\u00BA Alum")), qPrintable(aviso));
      QTRY_VERIFY(t->EdNAlum->hasFocus());
      QCOMPARE(t->EdNAlum->text(), antes);

      // A click on another cell ends a refused value the same way.
      EscribeTeclas(QStringLiteral("9x"));
      aviso.clear();
      Responde(QMessageBox::Ok, &aviso);
      PulsaCruce(t, r, cVacia);
      QApplication::processEvents();
      QVERIFY2(!aviso.isEmpty(), "no message");
      QCOMPARE(t->Tabla.Columna, c);
      QTRY_VERIFY(t->EdNAlum->hasFocus());
      QCOMPARE(t->EdNAlum->text(), antes);

      // The correction is taken, and Tab goes on.
      QTest::keyClick(t->EdNAlum, Qt::Key_A, Qt::ControlModifier);
      EscribeTeclas(QStringLiteral("25"));
      PulsaTecla(Qt::Key_Tab);
      QVERIFY(!t->EdNAlum->hasFocus());
      QCOMPARE(int(l->NALUM), 25);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(clave);
    QVERIFY(x);
    QCOMPARE(int(x->NALUM), 25);
  }
};

ESCENARIO_MAIN(TecleoCruceEscenario)
#include "TecleoCruceTest.moc"
