// The subject lines' filter dialog: its texts from the language file's keys (with no file,
// with a file in another language, after a change of language), the fields it lists, the
// criteria by value and by range, its summary, and what Cancel puts back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "dataentry/forms/TFiltroDialogo.h"
#include "model/Mensajes.h"
#include "platform/ProfileFile.h"
#include "support/TempProgramFolder.h"

namespace {

QStringList Visibles(const TFiltroDialogo& d) {
  QStringList r;
  for (int i = 0; i < d.RejillaCampos->rowCount(); ++i)
    if (!d.RejillaCampos->isRowHidden(i)) r << d.RejillaCampos->item(i, 0)->text();
  return r;
}

}  // namespace

class TFiltroDialogoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { IniIdioma = nullptr; }
  void cleanup() { IniIdioma = nullptr; }

  void textosSinArchivoDeIdioma() {
    TFiltroDialogo d(Campos(), "ASIG");
    const std::pair<QString, QString> textos[] = {
        {d.LCampos->text(), QStringLiteral("&Buscar caracteres")},
        {d.RBTodos->text(), QStringLiteral("&Todos")},
        {d.RBBuscados->text(), QStringLiteral("&Buscados")},
        {d.GBOrdenCampos->title(), QStringLiteral("Orden de los campos")},
        {d.RBAlfabetico->text(), QString::fromUtf8("&Alfab\xC3\xA9tico")},
        {d.RBLogico->text(), QString::fromUtf8("&L\xC3\xB3gico")},
        {d.LValorCampo->text(), QStringLiteral("&Valor del campo")},
        {d.GBTipoBusqueda->title(), QString::fromUtf8("Tipo de B\xC3\xBAsqueda")},
        {d.CBModo->itemText(0), QStringLiteral("Parcial al comienzo")},
        {d.CBModo->itemText(1), QStringLiteral("coincidencia Exacta")},
        {d.CBModo->itemText(2), QStringLiteral("Parcial cualquier lugar")},
        {d.CBSensible->text(), QString::fromUtf8("Sensible may\xC3\xBAsculas")},
        {d.RBPorValor->text(), QStringLiteral("por &Valor")},
        {d.RBPorRango->text(), QStringLiteral("por &Rango")},
        {d.LComienzo->text(), QStringLiteral("&Comienzo del intervalo")},
        {d.LFinal->text(), QStringLiteral("&Final del intervalo")},
        {d.BVerResumen->text(), QStringLiteral("Ver resumen")},
        {d.BVerResumen->toolTip(), QStringLiteral("Ver resumen")},
        {d.BOtraBusqueda->text(), QString::fromUtf8("Otra b\xC3\xBAsqueda")},
        {d.BOtraBusqueda->toolTip(), QString::fromUtf8("Otra b\xC3\xBAsqueda")},
        {d.BLimpiar->text(), QStringLiteral("Limpiar")},
        {d.BLimpiar->toolTip(), QStringLiteral("Limpiar")},
        {d.BVaciarMin->text(), QStringLiteral("Vaciar")},
        {d.BVaciarMax->text(), QStringLiteral("Vaciar")},
    };
    for (const auto& [actual, esperado] : textos) QCOMPARE(actual, esperado);
    // None of them is a caption the form translation would replace.
    for (QWidget* w : std::initializer_list<QWidget*>{d.LCampos, d.RBTodos, d.GBOrdenCampos,
                                                      d.BLimpiar, d.BVaciarMax, d.CBSensible})
      QVERIFY(w->property("tavimeroSinTraducir").toBool());
    QCOMPARE(d.Resumen(), (QStringList{QString::fromUtf8("Tipo de B\xC3\xBAsqueda: Parcial al "
                                                         "comienzo"),
                                       QString::fromUtf8("No ha seleccionado ning\xC3\xBAn "
                                                         "criterio de b\xC3\xBAsqueda")}));
  }

  // A language file in another language: the dialog follows it when it is made, and again
  // after a change of language; an empty translation keeps the default.
  void textosConOtroIdioma() {
    Idioma(
        "[Otros]\r\nSwwBuscarCar=&Fields\r\nSwwTodos=&All\r\nSwwOrdenCampos=Field order\r\n"
        "SwwValorCampo=Field &value\r\nSwwParcial=Partial &anywhere\r\nSwwPorRango=by &Range\r\n"
        "SwwVaciar=Clear\r\nSwwVerResumen=View summary\r\nSwwLimpiar=\r\n"
        "SwwTipoBusqueda=Search type\r\nSwwNoCriterio=No criteria\r\n");
    TFiltroDialogo d(Campos(), "ASIG");
    QCOMPARE(d.LCampos->text(), QStringLiteral("&Fields"));
    QCOMPARE(d.RBTodos->text(), QStringLiteral("&All"));
    QCOMPARE(d.GBOrdenCampos->title(), QStringLiteral("Field order"));
    QCOMPARE(d.LValorCampo->text(), QStringLiteral("Field &value"));
    QCOMPARE(d.CBModo->itemText(2), QStringLiteral("Partial anywhere"));
    QCOMPARE(d.RBPorRango->text(), QStringLiteral("by &Range"));
    QCOMPARE(d.BVaciarMin->text(), QStringLiteral("Clear"));
    QCOMPARE(d.BVerResumen->toolTip(), QStringLiteral("View summary"));
    QCOMPARE(d.BLimpiar->text(), QStringLiteral("Limpiar"));
    QCOMPARE(d.RBBuscados->text(), QStringLiteral("&Buscados"));  // not in the file
    QCOMPARE(d.Resumen(), (QStringList{QStringLiteral("Search type: Parcial al comienzo"),
                                       QStringLiteral("No criteria")}));
    IniIdioma = nullptr;
    d.TraduceTextos();
    QCOMPARE(d.LCampos->text(), QStringLiteral("&Buscar caracteres"));
    QCOMPARE(d.CBModo->itemText(2), QStringLiteral("Parcial cualquier lugar"));
  }

  // Only the fields searched, or all; in field order or by name.
  void camposListados() {
    TFiltroDialogo d(Campos(), "ASIG");
    QCOMPARE(Visibles(d), (QStringList{"N", "ASIG", "GRUP", "PROF", "NHORAS"}));
    QVERIFY(d.PonCriterio("PROF", "PEP"));
    QVERIFY(d.PonCriterio("ASIG", "MAT"));
    d.RBBuscados->setChecked(true);
    QCOMPARE(Visibles(d), (QStringList{"ASIG", "PROF"}));
    d.RBAlfabetico->setChecked(true);
    d.RBTodos->setChecked(true);
    QCOMPARE(Visibles(d), (QStringList{"ASIG", "GRUP", "N", "NHORAS", "PROF"}));
    // The criteria stay in field order, whatever the list shows.
    QCOMPARE(d.Criterios()[1].campo, std::string("ASIG"));
    QCOMPARE(d.Criterios()[1].texto, std::string("MAT"));
  }

  // With the grid's titles: each field shown by its column's title, a field without a
  // column not offered, the titles sorted by name, the summary in titles; the criteria
  // still by field.
  void titulosDeLasColumnas() {
    TFiltroDialogo d(Campos(), "N");
    d.PonTitulos({{"N", QString::fromUtf8("N\xC2\xBA")},
                  {"ASIG", QStringLiteral("Asig.")},
                  {"PROF", QStringLiteral("Prof.")},
                  {"NHORAS", QString::fromUtf8("N\xC2\xBA Hor")}});
    QCOMPARE(Visibles(d), (QStringList{QString::fromUtf8("N\xC2\xBA"), "Asig.", "Prof.",
                                       QString::fromUtf8("N\xC2\xBA Hor")}));
    d.RBAlfabetico->setChecked(true);
    QCOMPARE(Visibles(d), (QStringList{"Asig.", QString::fromUtf8("N\xC2\xBA"),
                                       QString::fromUtf8("N\xC2\xBA Hor"), "Prof."}));
    // The grid's criterion cell of "Prof." typed into.
    int prof = -1;
    for (int i = 0; i < d.RejillaCampos->rowCount(); ++i)
      if (d.RejillaCampos->item(i, 0)->text() == QLatin1String("Prof.")) prof = i;
    QVERIFY(prof >= 0);
    d.RejillaCampos->setCurrentCell(prof, 1);
    QTest::keyClicks(d.EValor, QStringLiteral("PEP"));
    QCOMPARE(d.Criterios()[3].campo, std::string("PROF"));
    QCOMPARE(d.Criterios()[3].texto, std::string("PEP"));
    d.BVerResumen->click();
    QCOMPARE(d.LBResumen->item(1)->text(), QStringLiteral("Prof.: PEP"));
    // The field selected first has no column: the first listed one is current.
    TFiltroDialogo e(Campos(), "GRUP");
    e.PonTitulos({{"ASIG", QStringLiteral("Asig.")}, {"PROF", QStringLiteral("Prof.")}});
    QCOMPARE(e.RejillaCampos->item(e.RejillaCampos->currentRow(), 0)->text(),
             QStringLiteral("Asig."));
  }

  // A range typed into its edits for the selected field; by value the text filters again.
  void porRango() {
    TFiltroDialogo d(Campos(), "NHORAS");
    QVERIFY(d.PonCriterio("ASIG", "MAT"));
    d.RBPorRango->setChecked(true);
    QVERIFY(d.EComienzo->isEnabled() && !d.EValor->isEnabled());
    QCOMPARE(d.RejillaCampos->item(d.RejillaCampos->currentRow(), 0)->text(),
             QStringLiteral("NHORAS"));
    QTest::keyClicks(d.EComienzo, QStringLiteral("2"));
    QTest::keyClicks(d.EFinal, QStringLiteral("10"));
    QVERIFY(d.TieneCriterios());
    std::vector<CriterioFiltro> c = d.Criterios();
    QCOMPARE(c[4].desde, std::string("2"));
    QCOMPARE(c[4].hasta, std::string("10"));
    QCOMPARE(c[1].texto, std::string());  // the text does not count by range
    QCOMPARE(d.RejillaCampos->item(d.RejillaCampos->currentRow(), 1)->text(),
             QStringLiteral("2 .. 10"));
    d.BVerResumen->click();
    QVERIFY(!d.LBResumen->isHidden());
    QCOMPARE(d.LBResumen->count(), 2);
    QCOMPARE(d.LBResumen->item(1)->text(), QStringLiteral("NHORAS: 2 .. 10"));
    d.BVaciarMax->click();
    QCOMPARE(d.Criterios()[4].hasta, std::string());
    QCOMPARE(d.LBResumen->item(1)->text(), QStringLiteral("NHORAS: 2 .. "));
    // Case counts on request.
    d.RBPorValor->setChecked(true);
    d.CBSensible->setChecked(true);
    QVERIFY(d.Sensible());
    QCOMPARE(d.Criterios()[1].texto, std::string("MAT"));
    QVERIFY(d.LBResumen->item(0)->text().endsWith(QString::fromUtf8("Sensible may\xC3\xBAsculas")));
  }

  // "Limpiar" clears the selected field, "Otra búsqueda" every one; Cancel's state comes
  // back whole.
  void limpiarYReponer() {
    TFiltroDialogo d(Campos(), "ASIG");
    d.PonCriterio("ASIG", "MAT");
    d.PonCriterio("GRUP", "1A");
    d.PonRango("NHORAS", "1", "3");
    const TFiltroDialogo::Estado antes = d.Guarda();
    d.BLimpiar->click();
    QCOMPARE(d.Criterios()[1].texto, std::string());
    QCOMPARE(d.Criterios()[2].texto, std::string("1A"));
    d.CBModo->setCurrentIndex(2);
    d.RBPorRango->setChecked(true);
    d.BOtraBusqueda->click();
    QVERIFY(!d.TieneCriterios());
    d.Repone(antes);
    QVERIFY(!d.PorRango());
    QCOMPARE(d.Modo(), ModoFiltro::Inicio);
    QCOMPARE(d.Criterios()[1].texto, std::string("MAT"));
    QCOMPARE(d.Criterios()[2].texto, std::string("1A"));
    d.RBPorRango->setChecked(true);
    QCOMPARE(d.Criterios()[4].desde, std::string("1"));
    QCOMPARE(d.Criterios()[4].hasta, std::string("3"));
  }

 private:
  static std::vector<std::string> Campos() { return {"N", "ASIG", "GRUP", "PROF", "NHORAS"}; }
  void Idioma(const char* contenido) {
    idioma_ = std::make_unique<plat::ProfileFile>(carpeta_.write("OTRO.IDI", contenido));
    IniIdioma = idioma_.get();
  }
  testing_support::TempProgramFolder carpeta_;
  std::unique_ptr<plat::ProfileFile> idioma_;
};

QTEST_MAIN(TFiltroDialogoTest)
#include "TFiltroDialogoTest.moc"
