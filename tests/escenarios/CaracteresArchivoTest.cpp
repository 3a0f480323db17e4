// Text boxes whose text reaches the file take only the characters the file holds
// (Windows-1252): a Polish "ł", a Greek "Ω", an emoji or an arrow, typed or pasted, is
// refused with a message that names it, the box keeps what it had, and the saved file,
// read back, holds exactly what the boxes showed (never a "?" in place of a character).
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/NombreCentro.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/Rejilla.h"
#include "solution/forms/TFormInfoSesion.h"
#include "solution/forms/TMarcoSoluc.h"
#include "solution/forms/TRejillaHorario.h"

using namespace escenario;

namespace {

// A key that types this text into the focused widget (a character of no key of its own, as
// a keyboard layout or a compose key gives it).
void TeclaDeTexto(const QString& texto) {
  PulsaTecla(Qt::Key_unknown, Qt::NoModifier, texto);
}

// The text put on the clipboard and pasted with Ctrl+V into the focused widget.
void Pega(const QString& texto) {
  QApplication::clipboard()->setText(texto);
  PulsaTecla(Qt::Key_V, Qt::ControlModifier);
}

// Every character the message must name, with its code.
bool Nombra(const QString& aviso, const QStringList& caracteres) {
  for (const QString& c : caracteres)
    if (!aviso.contains(c)) return false;
  return true;
}

QString Campo(const char* texto, std::size_t max) {
  return plat::toQString(std::string(texto, strnlen(texto, max)));
}

}  // namespace

class CaracteresArchivoTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The solution's comment: a paste with characters the file cannot hold is refused whole,
  // a key of one too; what the file holds goes in, a letter and its accent written apart
  // as the one letter.
  void elComentarioDeLaSolucionGuardaLoQueMuestra() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString visto = QString::fromUtf8("Prueba ñ fin Pérez");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      QWidget* pagina = w->PageControl()->findChild<QWidget*>(QStringLiteral("TabComent"));
      ClicPestana(w->PageControl(), pagina);
      auto* memo = pagina->findChild<QPlainTextEdit*>(QStringLiteral("MemoComent"));
      QVERIFY(memo);
      Activa(memo);
      QTest::mouseClick(memo->viewport(), Qt::LeftButton);
      PulsaTecla(Qt::Key_A, Qt::ControlModifier);
      PulsaTecla(Qt::Key_Delete);
      QCOMPARE(memo->toPlainText(), QString());

      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      Pega(QString::fromUtf8("Prueba ł Ω 😀 fin"));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(Nombra(aviso, {QString::fromUtf8("ł (U+0142)"), QString::fromUtf8("Ω (U+03A9)"),
                              QString::fromUtf8("😀 (U+1F600)")}),
               qPrintable(aviso));
      QCOMPARE(memo->toPlainText(), QString());
      QVERIFY(Espera([memo] { return memo->hasFocus(); }, 5000));

      EscribeTeclas(QStringLiteral("Prueba "));
      aviso.clear();
      Responde(QMessageBox::Ok, &aviso);
      TeclaDeTexto(QString::fromUtf8("Ω"));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(aviso.contains(QString::fromUtf8("Ω")), qPrintable(aviso));
      QVERIFY(Espera([memo] { return memo->hasFocus(); }, 5000));
      Pega(QString::fromUtf8("ñ fin"));
      Pega(QString::fromUtf8(" Pe\u0301rez"));
      QCOMPARE(memo->toPlainText(), visto);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Campo(ComentarioSolucion, sizeof ComentarioSolucion), visto);
  }

  // A free-text line of the session panel: "Sala → 3 ≥ 2" pasted is refused; the line
  // typed then is the one placed in the cell and saved.
  void unTextoLibreDelPanelGuardaLoQueMuestra() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo));
      // A teacher's timetable, which has empty cells.
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      QVERIFY(w);
      ClicPestana(w->PageControl(),
                  w->PageControl()->findChild<QWidget*>(QStringLiteral("TabProfe")));
      TRejillaHorario* g = w->Rejilla();
      QVERIFY(g && g->isVisible());
      // An empty cell (no session, no text there), and the panel's "Texto libre" tab.
      bool vacia = false;
      const TGeometriaRejilla geo = g->Geometria();
      for (int c = 1; c < geo.NumColumnas && !vacia; ++c)
        for (int f = 1; f < geo.NumFilas && !vacia; ++f) {
          const TRect r = geo.RectCelda(c, f);
          if (r.right <= r.left) continue;
          PulsaCelda(g, c, f);
          vacia =
              FormInfoSesion && FormInfoSesion->isVisible() && SesionActual < 0 && TextoActual < 0;
        }
      QVERIFY(vacia);
      ClicPestana(FormInfoSesion->PageControl, FormInfoSesion->TabTextoLibre);
      QCOMPARE(FormInfoSesion->PageControl->currentWidget(), FormInfoSesion->TabTextoLibre);
      QComboBox* linea = FormInfoSesion->Textos[0];
      QCOMPARE(linea->currentText(), QString());
      Activa(linea);
      QTest::mouseClick(linea->lineEdit(), Qt::LeftButton);
      QVERIFY(linea->hasFocus());

      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      Pega(QString::fromUtf8("Sala → 3 ≥ 2"));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(Nombra(aviso, {QString::fromUtf8("→ (U+2192)"), QString::fromUtf8("≥ (U+2265)")}),
               qPrintable(aviso));
      QCOMPARE(linea->currentText(), QString());
      QVERIFY(Espera([linea] { return linea->hasFocus(); }, 5000));
      EscribeTeclas(QStringLiteral("Sala 3"));
      QCOMPARE(linea->currentText(), QStringLiteral("Sala 3"));
      QTest::mouseClick(FormInfoSesion->BPonerTexto, Qt::LeftButton);
      QApplication::processEvents();
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QStringList lineas;
    for (int k = 0; k < MaxTextosLibres; ++k)
      if (TextosLibres[k].Posicion >= 0)
        lineas << Campo(TextosLibres[k].Lineas[0], sizeof TextosLibres[k].Lineas[0]);
    QVERIFY2(lineas.contains(QStringLiteral("Sala 3")), qPrintable(lineas.join(u'|')));
    QVERIFY2(lineas.filter(QStringLiteral("?")).isEmpty(), qPrintable(lineas.join(u'|')));
  }

  // A teacher's name typed in its grid cell: the refused key leaves the cell's editor open
  // with what was typed, and the name goes on; the school's name pasted in "Parámetros
  // generales" likewise.
  void unaCeldaYElNombreDelCentroGuardanLoQueMuestran() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString abrev;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabProfes);
      RejillaDatos* g = d->DBGridProf;
      const int fila = FilaProfesor(g, 1);
      QVERIFY(fila >= 0);
      abrev = Celda(g, fila, QStringLiteral("ABREV")).trimmed();
      ClicCelda(g, fila, "NOMBRE");
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->parentWidget() == g->viewport());
      editor->selectAll();
      EscribeTeclas(QStringLiteral("Ana "));
      QString aviso;
      Responde(QMessageBox::Ok, &aviso);
      TeclaDeTexto(QString::fromUtf8("ł"));
      QVERIFY(Espera([&aviso] { return !aviso.isEmpty(); }, 5000));
      QVERIFY2(aviso.contains(QString::fromUtf8("ł (U+0142)")), qPrintable(aviso));
      // The message took neither the editor nor what was typed.
      QVERIFY(Espera([editor] { return QApplication::focusWidget() == editor; }, 5000));
      QCOMPARE(editor->text(), QStringLiteral("Ana "));
      EscribeTeclas(QStringLiteral("Lopez"));
      PulsaTecla(Qt::Key_Return);
      QCOMPARE(Celda(g, fila, QStringLiteral("NOMBRE")).trimmed(), QStringLiteral("Ana Lopez"));

      QString avisoCentro, nombreVisto;
      AlAbrirse<TFormParaGen>([&avisoCentro, &nombreVisto](TFormParaGen* f) {
        Activa(f->EdNombreCentro);
        QTest::mouseClick(f->EdNombreCentro, Qt::LeftButton);
        f->EdNombreCentro->selectAll();
        PulsaTecla(Qt::Key_Delete);
        Responde(QMessageBox::Ok, &avisoCentro);
        Pega(QString::fromUtf8("Colegio ☃ Sol"));
        Espera([&avisoCentro] { return !avisoCentro.isEmpty(); }, 5000);
        Espera([f] { return f->EdNombreCentro->hasFocus(); }, 5000);
        EscribeTeclas(QStringLiteral("Colegio Sol"));
        nombreVisto = f->EdNombreCentro->text();
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QVERIFY2(avisoCentro.contains(QString::fromUtf8("☃ (U+2603)")), qPrintable(avisoCentro));
      QCOMPARE(nombreVisto, QStringLiteral("Colegio Sol"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(QString::fromLatin1(plat::fieldString(NombreCentro)), QStringLiteral("Colegio Sol"));
    int profesor = -1;
    for (int i = 0; i < NumProfesores; ++i)
      if (Campo(Profesores[i].ABREV, sizeof Profesores[i].ABREV).trimmed() == abrev) profesor = i;
    QVERIFY(profesor >= 0);
    QCOMPARE(Campo(Profesores[profesor].NOMBRE, sizeof Profesores[profesor].NOMBRE).trimmed(),
             QStringLiteral("Ana Lopez"));
  }
};

ESCENARIO_MAIN(CaracteresArchivoTest)
#include "CaracteresArchivoTest.moc"
