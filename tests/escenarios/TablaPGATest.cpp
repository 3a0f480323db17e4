// The "Pr/Gr/As" tab as the user meets it over the example school: the cross table of
// teachers by groups, a line's detail edited, a line dragged to another cell, a line made
// in an empty cell, the axes switched; the saved file holds every change. The availability
// editor beside the table shows the current cell's line, and a condition typed there for
// the line comes back from the file. A faulty line lands in the errors list, and a double
// click on it leads to the line's field, with the editor on that line.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cstring>

#include "Escenario.h"
#include "dataentry/SaltoError.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormPref.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/TPestanaPGA.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/forms/FuenteRejillaQt.h"
#include "files/forms/TFormParaGen.h"
#include "files/modulo.h"
#include "model/Condiciones.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "printing/forms/TFormConfImp.h"
#include "printing/forms/TFormVistaPrevia.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

namespace {

struct Clave {
  QString asig, grup, prof;
};

QString Texto(const char (&campo)[5]) {
  return QString::fromLatin1(plat::fieldString(campo).c_str());
}

Clave ClaveDe(const TLineaAsig& l) {
  return {Texto(l.ASIG), Texto(l.GRUP), Texto(l.PROF)};
}

const TLineaAsig* Busca(const Clave& k) {
  for (int i = 0; i < NumLineasAsig; ++i) {
    const TLineaAsig* l = LineaAsig(i);
    if (l && l->id != Ninguno && Texto(l->ASIG) == k.asig && Texto(l->GRUP) == k.grup &&
        Texto(l->PROF) == k.prof)
      return l;
  }
  return nullptr;
}

QPoint Centro(QTableView* v, int r, int c) {
  return v->visualRect(v->model()->index(r - 1, c - 1)).center();
}

// A click on cell (r, c) of the cross table, scrolled into view first: it makes the cell
// current at once.
void Clic(TPestanaPGA* t, int r, int c) {
  QTableView* v = t->OvcTablePGA;
  v->scrollTo(v->model()->index(r - 1, c - 1));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, c));
  QApplication::processEvents();
  QCOMPARE(t->Tabla.Fila, r);
  QCOMPARE(t->Tabla.Columna, c);
}

}  // namespace

// The file opened, the cross table's tab asked for and clicked: the data window, nullptr
// when a step failed.
TMarcoDatos* AbreEnPGA(Programa& p, const std::filesystem::path& archivo) {
  if (!p.Abre(archivo)) return nullptr;
  TMarcoDatos* d = ConVistaPGA(p);
  if (d) ClicPestana(d->PageControl, d->TabPGA);
  return d;
}

class TablaPGAEscenario : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void cruceEditadoVuelveDelArchivo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave editada, movida, nueva;
    {
      Programa p;
      TMarcoDatos* d = AbreEnPGA(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      QVERIFY(t && t->isVisible());
      QVERIFY(t->BProfFilas->isChecked());
      QVERIFY(t->BGrupColum->isChecked());
      QCOMPARE(t->OvcTablePGA->model()->rowCount(), t->Tabla.Cuenta('P'));
      QCOMPARE(t->OvcTablePGA->model()->columnCount(), t->Tabla.Cuenta('G'));

      // Imprimir on the tab: the cross table as it shows, teachers down and groups across.
      {
        QStringList textos;
        AlAbrirse<TFormConfImp>([&textos](TFormConfImp* c) {
          AlAbrirse<TFormVistaPrevia>([&textos](TFormVistaPrevia* v) {
            for (const auto& pagina : v->Documento().Paginas)
              for (const auto& e : pagina.elementos) textos << QString::fromLatin1(e.texto.c_str());
            v->done(1);
          });
          c->BOK->click();
        });
        t->OvcTablePGA->setFocus();
        p.Orden("MImprimir");
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 20000));
        const QString profesor = QString::fromLatin1(t->Tabla.Abrev('P', 1).c_str());
        const QString grupo = QString::fromLatin1(t->Tabla.Abrev('G', 1).c_str());
        QVERIFY2(textos.contains(profesor), qPrintable(profesor));
        QVERIFY2(textos.contains(grupo), qPrintable(grupo));
      }
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      // A click shows the cell's line in the editors; its hours are edited.
      Clic(t, r, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      // Only the subject's lookup edits on teachers by groups.
      QVERIFY(t->wwDBLookupComboDlgAsig2->isEnabled());
      QVERIFY(!t->wwDBLookupComboDlgProf2->isEnabled());
      QVERIFY(!t->wwDBLookupComboDlgGrup2->isEnabled());
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), Texto(l->ASIG));
      QCOMPARE(t->OvcTablePGA->model()->data(t->OvcTablePGA->model()->index(r - 1, c - 1)),
               QVariant(Texto(l->ASIG)));
      QVERIFY(d->Accion(QStringLiteral("MCortar"))->isEnabled());
      editada = ClaveDe(*l);
      EscribeEn(t->EdNHoras, QStringLiteral("7"));
      QCOMPARE(QString::fromLatin1(l->NHORAS), QStringLiteral("7"));

      // The line dragged onto the empty cell of another group (the click that leaves the
      // hours' editor first).
      const QString grupoDestino = QString::fromLatin1(t->Tabla.Abrev('G', cVacia).c_str());
      QTableView* v = t->OvcTablePGA;
      Clic(t, r, c);
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, c));
      v->scrollTo(v->model()->index(r - 1, cVacia - 1));
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, cVacia));
      QApplication::processEvents();
      movida = {editada.asig, grupoDestino, editada.prof};
      QVERIFY(Busca(movida));
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, cVacia);
      QCOMPARE(v->model()->data(v->model()->index(r - 1, cVacia - 1)).toString(), editada.asig);

      // "Nueva Asig." on the moved line's cell, and another subject typed: a second line.
      QString otra;
      for (int i = 0; i < NumNomAsigs && otra.isEmpty(); ++i)
        if (NomAsigs[i].id != Ninguno && Texto(NomAsigs[i].ABREV) != editada.asig)
          otra = Texto(NomAsigs[i].ABREV);
      QTest::mouseClick(t->BNuevaAsig, Qt::LeftButton);
      QVERIFY(t->wwDBLookupComboDlgAsig2->currentText().isEmpty());
      EscribeEn(t->wwDBLookupComboDlgAsig2->lineEdit(), otra);
      nueva = {otra, grupoDestino, editada.prof};
      QVERIFY(Busca(nueva));
      EscribeEn(t->EdNAlum, QStringLiteral("21"));
      // Two lines in the cell: "Otra Asig." brings up the other.
      QCOMPARE(t->Tabla.Coincidentes(r, cVacia), 2);
      QTest::mouseClick(t->BOtraAsig, Qt::LeftButton);
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), editada.asig);

      // Groups by subject names: the cells show teachers.
      QTest::mouseClick(t->BAsigColum, Qt::LeftButton);
      QVERIFY(t->BAsigColum->isChecked());
      QTest::mouseClick(t->BGrupFilas, Qt::LeftButton);
      QVERIFY(t->BGrupFilas->isChecked());
      QCOMPARE(v->model()->rowCount(), t->Tabla.Cuenta('G'));
      QCOMPARE(v->model()->columnCount(), t->Tabla.Cuenta('A'));
      QVERIFY(t->wwDBLookupComboDlgProf2->isEnabled());
      QVERIFY(!t->wwDBLookupComboDlgAsig2->isEnabled());
      int fila = 0, columna = 0;
      for (int k = 1; k <= t->Tabla.Filas(); ++k)
        if (t->Tabla.Abrev('G', k) == grupoDestino.toStdString()) fila = k;
      for (int k = 1; k <= t->Tabla.Columnas(); ++k)
        if (t->Tabla.Abrev('A', k) == otra.toStdString()) columna = k;
      QVERIFY(fila > 0 && columna > 0);
      QCOMPARE(v->model()->data(v->model()->index(fila - 1, columna - 1)).toString(), editada.prof);
      // Groups on both axes are refused: the row buttons stay on groups.
      QTest::mouseClick(t->BAsigFilas, Qt::LeftButton);
      QVERIFY(t->BGrupFilas->isChecked());

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    QVERIFY2(!Busca(editada), "the dragged line left its group");
    const TLineaAsig* x = Busca(movida);
    QVERIFY(x);
    QCOMPARE(QString::fromLatin1(x->NHORAS), QStringLiteral("7"));
    const TLineaAsig* y = Busca(nueva);
    QVERIFY(y);
    QCOMPARE(int(y->NALUM), 21);
  }

  // The editor beside the cross table follows the current cell: a line's combined grid
  // and its own condition text, nothing for an empty cell. A condition typed for the line
  // is saved with it, and the generation reads it.
  void editorSigueLaCeldaDelCruce() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave clave;
    std::string textoEsperado;
    int slotProhibido = -1;
    {
      Programa p;
      TMarcoDatos* d = AbreEnPGA(p, archivo);
      QVERIFY(d);
      TPestanaPGA* t = d->PestanaPGA;
      QVERIFY(FormPref && FormPref->isVisible());
      QCOMPARE(VentanaLateralVisible(), FormPref);
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      Clic(t, r, c);
      const int32_t linea = t->Tabla.AsigDeCelda(r, c);
      const TLineaAsig* l = LineaAsig(linea);
      QVERIFY(l);
      clave = ClaveDe(*l);
      QCOMPARE(FormPref->Editor().LineaPref, linea);
      QVERIFY(FormPref->windowTitle().endsWith(clave.asig));
      QVERIFY(FormPref->stNombre->text().startsWith(clave.asig + QStringLiteral(" >> ")));
      // The grid shows what the generation allows the line, cell by cell.
      char permitido[CeldasSemana];
      std::memset(permitido, '.', sizeof permitido);
      CuadroPermitido(linea, permitido, 0);
      QTableView* g = FormPref->gridPref;
      for (int h = 0; h < NumHoras; ++h)
        for (int k = 0; k < NumDias * 2; ++k) {
          if (g->isColumnHidden(k)) continue;
          const int s = PosicionCuadro(h, k);
          QCOMPARE(g->model()->index(h, k).data().toString(),
                   QString(QChar::fromLatin1(permitido[s])));
          if (slotProhibido < 0 && permitido[s] == '.' && k % 2 == 0) slotProhibido = s;
        }
      QVERIFY(slotProhibido >= 0);
      // The user adds an entry to the line's condition text: that hour prohibited.
      const int dia = slotProhibido / (NumHoras * 2);
      const int hora = slotProhibido % (NumHoras * 2) / 2;
      const QString entrada =
          QStringLiteral("%1x(%2,%3)").arg(QLatin1Char("LMXJVSD"[dia])).arg(hora).arg(hora + 1);
      char antes[TamTextoCondicion];
      CondicionATexto(l->PREF, antes, sizeof antes);
      QPlainTextEdit* texto = FormPref->EditPref;
      // The box shows one entry a line.
      const auto enCaja = [texto] {
        return plat::fromQString(
            texto->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
      };
      QCOMPARE(enCaja(), std::string(antes));
      Activa(texto);
      QTest::mouseClick(texto->viewport(), Qt::LeftButton);
      if (!texto->hasFocus()) texto->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(texto, Qt::Key_End, Qt::ControlModifier);
      Teclas(texto, QStringLiteral(" ") + entrada);
      char codigo[TamCondicion];
      TextoACondicion(codigo, (std::string(antes) + " " + plat::fromQString(entrada)).c_str());
      char canonico[TamTextoCondicion];
      CondicionATexto(codigo, canonico, sizeof canonico);
      textoEsperado = canonico;
      // Leaving the text for the empty cell stores it; the empty cell shows no owner.
      Clic(t, r, cVacia);
      QCOMPARE(FormPref->Editor().TipoPref, PrefNinguno);
      QCOMPARE(FormPref->windowTitle(), FormPref->TituloPref + QStringLiteral(": "));
      QVERIFY(FormPref->stNombre->text().isEmpty());
      // Back on the line: its text and the prohibited hour.
      Clic(t, r, c);
      QCOMPARE(FormPref->Editor().LineaPref, linea);
      QCOMPARE(enCaja(), textoEsperado);
      QCOMPARE(g->model()->index(hora, dia * 2).data().toString(), QStringLiteral("x"));
      QVERIFY(DatosModificados);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(clave);
    QVERIFY(x);
    char leido[TamTextoCondicion];
    CondicionATexto(x->PREF, leido, sizeof leido);
    QCOMPARE(std::string(leido), textoEsperado);
    char cuadro[CeldasSemana];
    std::memset(cuadro, '.', sizeof cuadro);
    CuadroPermitido(static_cast<int>(x - LineasAsig), cuadro, 0);
    QCOMPARE(cuadro[slotProhibido], 'x');
  }

  // A line made in an empty cell with sessions that do not add up to its hours is reported
  // when the tab is left; a double click on its row shows the line on "Asignaturas" at the
  // field at fault.
  void errorLlevaAlCampo() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Programa p;
    TMarcoDatos* d = AbreEnPGA(p, archivo);
    QVERIFY(d);
    TPestanaPGA* t = d->PestanaPGA;
    int r = 0, c = 0, cVacia = 0;
    QVERIFY(Celdas(t->Tabla, r, c, cVacia));
    // The subject of the row's filled cell, for the empty cell's new line.
    Clic(t, r, c);
    const QString asig = t->wwDBLookupComboDlgAsig2->currentText().trimmed();
    QVERIFY(!asig.isEmpty());
    Clic(t, r, cVacia);
    EscribeEn(t->wwDBLookupComboDlgAsig2->lineEdit(), asig);
    EscribeEn(t->EdNHoras, QStringLiteral("2"));
    EscribeEn(t->EdSesion, QStringLiteral("111"));
    ClicPestana(d->PageControl, d->TabComent);
    // The fault's row in the errors list, by its text: the sessions' total.
    plat::Cursor& e = DataMod->TablaErrores;
    int fila = -1;
    for (int k = 0; k < e.recordCount() && fila < 0; ++k)
      if (e.row(k).field("TABLA").asString() == "ASIG" && e.row(k).field("LINEA").asInt() >= 0 &&
          e.row(k).field("TEXTO").asString().rfind("Total de sesiones", 0) == 0)
        fila = k;
    QVERIFY2(fila >= 0, qPrintable(Errores()));
    const int item = e.row(fila).field("ITEM").asInt();
    const QString campo = QString::fromLatin1(CampoDeItem("ASIG", item).c_str());
    QCOMPARE(campo, QStringLiteral("SESI"));
    QVERIFY(d->gridErrores->isVisible());
    QVERIFY(d->gridErrores->isEnabled());
    QVERIFY(DobleClicError(d, QStringLiteral("Total de sesiones diferente")));

    QCOMPARE(d->PageControl->currentWidget(), d->TabAsig);
    RejillaDatos* a = d->DBGridAsig;
    QVERIFY(a->currentIndex().isValid());
    QCOMPARE(Celda(a, a->currentIndex().row(), QStringLiteral("ASIG")).trimmed(), asig);
    QCOMPARE(Celda(a, a->currentIndex().row(), QStringLiteral("SESI")).trimmed(),
             QStringLiteral("111"));
    // The field at fault is current.
    QCOMPARE(a->currentIndex().column(), Columna(a, campo));
    // The side window follows: the editor shows the line reached.
    QCOMPARE(VentanaLateralVisible(), FormPref);
    QCOMPARE(FormPref->Editor().TipoPref, PrefLinea);
    QCOMPARE(QString::fromStdString(FormPref->Editor().AbrevPref).trimmed(), asig);

    // The rooms sorted by name: the list and its lookups follow.
    ClicPestana(d->PageControl, d->TabAulas);
    auto* nombre = d->findChild<QToolButton*>(QStringLiteral("BNomAula"));
    QVERIFY(nombre);
    QTest::mouseClick(nombre, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(DataMod->TablaAula.indexName()), QStringLiteral("NOMBRE"));
    QCOMPARE(QString::fromStdString(DataMod->TablaAulaList.indexName()), QStringLiteral("NOMBRE"));
    QVERIFY(nombre->isChecked());
  }

  // The tab's hint and the grid font; the first click after the tab shows chooses its
  // cell at once, and the press that leaves an editor drags its line; a cell pressed at the
  // table's right edge, where it shows in part, is made current but not dragged; the
  // current cell is kept when the user comes back to the tab. The edit made on the way
  // comes back from the file.
  void clicTrasEditorBordeYCeldaActual() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    Clave clave;
    {
      Programa p;
      TMarcoDatos* d = AbreEnPGA(p, archivo);
      QVERIFY(d);
      QCOMPARE(d->PageControl->tabToolTip(d->PageControl->indexOf(d->TabPGA)),
               QStringLiteral("Cuadro de Profesores frente a grupos"));
      TPestanaPGA* t = d->PestanaPGA;
      QTableView* v = t->OvcTablePGA;
      // The editors above the table show a whole abbreviation and their whole labels.
      for (QComboBox* c : {t->wwDBLookupComboDlgAsig2, t->wwDBLookupComboDlgProf2,
                           t->wwDBLookupComboDlgGrup2, t->wwDBLookupComboDlgAulas2}) {
        const QLineEdit* e = c->lineEdit();
        QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance(QStringLiteral("A001")),
                 qPrintable(c->objectName()));
      }
      for (QLabel* l : t->findChildren<QLabel*>())
        if (l->buddy()) QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
      QCOMPARE(v->font().family(), FuenteRejillaQt().family());
      QCOMPARE(v->columnWidth(0),
               QFontMetrics(v->font()).horizontalAdvance(QStringLiteral("OOOOO")));
      int r = 0, c = 0, cVacia = 0;
      QVERIFY(Celdas(t->Tabla, r, c, cVacia));
      // The first click chooses its cell: the editors show its line and take typing.
      const int fila0 = t->Tabla.Fila, columna0 = t->Tabla.Columna;
      const int cPrimera = r == fila0 && c == columna0 ? cVacia : c;
      QVERIFY(!t->CeldaElegida());
      Activa(v);
      v->scrollTo(v->model()->index(r - 1, cPrimera - 1));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, cPrimera));
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, cPrimera);
      QVERIFY(t->CeldaElegida());
      QVERIFY(t->EdSesion->isEnabled());
      QVERIFY(v->hasFocus());
      Clic(t, r, c);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, c);
      const TLineaAsig* l = LineaAsig(t->Tabla.AsigDeCelda(r, c));
      QVERIFY(l);
      clave = ClaveDe(*l);
      // Sessions typed; the press that leaves the editor drags as any press does: the line
      // goes to the empty cell, with what was typed, and is dragged back.
      EscribeEn(t->EdSesion, QStringLiteral("11"));
      QVERIFY(t->EdSesion->hasFocus());
      const int32_t linea = static_cast<int32_t>(l - LineasAsig);
      for (const auto& [desde, hasta] : {std::pair(c, cVacia), std::pair(cVacia, c)}) {
        v->scrollTo(v->model()->index(r - 1, desde - 1));
        QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, desde));
        v->scrollTo(v->model()->index(r - 1, hasta - 1));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(v, r, hasta));
        QApplication::processEvents();
        QCOMPARE(t->Tabla.AsigDeCelda(r, hasta), linea);
        QCOMPARE(t->Tabla.AsigDeCelda(r, desde), Ninguno);
        QCOMPARE(t->Tabla.Columna, hasta);
      }
      l = LineaAsig(linea);
      QVERIFY(l);
      QCOMPARE(QString::fromLatin1(l->SESI).trimmed(), QStringLiteral("11"));
      clave = ClaveDe(*l);

      // A filled cell cut by the table's right edge: pressed there and released on an
      // empty cell, it is made current and its line stays where it is.
      QScrollBar* barra = v->horizontalScrollBar();
      int fBorde = 0, cBorde = 0, fVacia = 0, cVaciaBorde = 0;
      for (int paso = barra->minimum(); paso <= barra->maximum() && fBorde == 0; ++paso) {
        barra->setValue(paso);
        QApplication::processEvents();
        const QRect vista = v->viewport()->rect();
        const int k = v->columnAt(vista.width() - 1);
        if (k < 0 || v->columnViewportPosition(k) + v->columnWidth(k) <= vista.width()) continue;
        for (int f = 0; f < v->model()->rowCount(); ++f) {
          const QRect celda = v->visualRect(v->model()->index(f, k));
          if (celda.top() < 0 || celda.bottom() > vista.bottom()) continue;
          if (t->Tabla.AsigDeCelda(f + 1, k + 1) != Ninguno && fBorde == 0) {
            fBorde = f + 1;
            cBorde = k + 1;
          }
        }
        for (int f = 0; f < v->model()->rowCount() && fBorde > 0 && fVacia == 0; ++f)
          for (int j = 0; j < k && fVacia == 0; ++j)
            if (vista.contains(v->visualRect(v->model()->index(f, j))) &&
                t->Tabla.AsigDeCelda(f + 1, j + 1) == Ninguno &&
                t->Tabla.Coincidentes(f + 1, j + 1) == 0)
              fVacia = f + 1, cVaciaBorde = j + 1;
      }
      QVERIFY2(fBorde > 0 && fVacia > 0, "no filled cell cut by the right edge");
      const int32_t lineaBorde = t->Tabla.AsigDeCelda(fBorde, cBorde);
      const QRect cortada = v->visualRect(v->model()->index(fBorde - 1, cBorde - 1));
      const QPoint borde(cortada.left() + 3, cortada.center().y());
      QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, borde);
      QCOMPARE(t->Tabla.Fila, fBorde);
      QCOMPARE(t->Tabla.Columna, cBorde);
      QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v->visualRect(v->model()->index(fVacia - 1, cVaciaBorde - 1)).center());
      QApplication::processEvents();
      QCOMPARE(t->Tabla.AsigDeCelda(fBorde, cBorde), lineaBorde);
      QCOMPARE(t->Tabla.AsigDeCelda(fVacia, cVaciaBorde), Ninguno);
      QCOMPARE(t->Tabla.Fila, fBorde);

      // Back to the edited line's cell.
      Clic(t, r, c);

      // Away to the comments and back: the same cell is current, and on show.
      ClicPestana(d->PageControl, d->TabComent);
      ClicPestana(d->PageControl, d->TabPGA);
      QCOMPARE(t->Tabla.Fila, r);
      QCOMPARE(t->Tabla.Columna, c);
      QCOMPARE(v->currentIndex(), v->model()->index(r - 1, c - 1));
      QVERIFY(v->viewport()->rect().intersects(v->visualRect(v->currentIndex())));
      QCOMPARE(t->wwDBLookupComboDlgAsig2->currentText(), clave.asig);

      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    const TLineaAsig* x = Busca(clave);
    QVERIFY(x);
    QCOMPARE(QString::fromLatin1(x->SESI).trimmed(), QStringLiteral("11"));
  }
};

ESCENARIO_MAIN(TablaPGAEscenario)
#include "TablaPGATest.moc"
