// The data window's texts and small helpers as the timetabler meets them: the quick-filter
// bar's labels (translated through the language file of the program folder), the subject
// colour sample following the colours chosen for the current name, the preference summary
// in the grid font chosen on the tool bar, and the department plan's subject lookup listing
// the names of the line's level and course from the converter's list, and the lines grids'
// column titles in sight however far the grid is scrolled. Each change is saved and read
// back.
#include <QComboBox>
#include <QCompleter>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Escenario.h"
#include "dataentry/forms/PaginaResPref.h"
#include "dataentry/forms/PestanaDepart.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormColorNomAsg.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "dataentry/forms/VentanaLateral.h"
#include "files/Config.h"
#include "files/modulo.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Table.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormColor.h"

using namespace escenario;
namespace fs = std::filesystem;

namespace {

QString Texto(const char* campo, std::size_t ancho) {
  return QString::fromLatin1(campo, static_cast<int>(strnlen(campo, ancho))).trimmed();
}

// One caption of the language file changed, as the language editor would write it.
void CambiaTraduccion(const fs::path& archivo, const std::string& de, const std::string& a) {
  std::ifstream in(archivo, std::ios::binary);
  std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::size_t i = texto.find(de);
  QVERIFY2(i != std::string::npos, de.c_str());
  texto.replace(i, de.size(), a);
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << texto;
}

// The labels of a bar in the order it shows them.
QStringList Etiquetas(QWidget* barra) {
  QStringList r;
  for (int i = 0; barra->layout() && i < barra->layout()->count(); ++i)
    if (auto* l = qobject_cast<QLabel*>(barra->layout()->itemAt(i)->widget()); l && !l->isHidden())
      r << l->text();
  return r;
}

// The colour of the sample's middle, away from its text.
QRgb ColorMuestra(QWidget* muestra) {
  const QImage img = muestra->grab().toImage();
  return img.pixel(3, 3);
}

// The titles of the columns in sight of a grid that show no ink in the part of the header
// in sight; `parciales` counts the columns checked that run past an edge of the grid.
QStringList TitulosFueraDeVista(QTableView* rejilla, int& parciales) {
  QHeaderView* h = rejilla->horizontalHeader();
  const QImage img = h->grab().toImage();
  const QRect vista = h->viewport()->geometry();
  QStringList sinTitulo;
  for (int c = 0; c < h->count(); ++c) {
    const QString titulo = rejilla->model()->headerData(c, Qt::Horizontal).toString();
    if (h->isSectionHidden(c) || titulo.trimmed().isEmpty()) continue;
    const QRect seccion(vista.left() + h->sectionViewportPosition(c), vista.top(),
                        h->sectionSize(c), vista.height());
    const QRect enVista = seccion.intersected(vista).adjusted(3, 3, -3, -3);
    // Too little in sight to hold a letter.
    if (enVista.width() < 24) continue;
    if (enVista.width() < seccion.width() - 6) ++parciales;
    bool tinta = false;
    for (int y = enVista.top(); y <= enVista.bottom() && !tinta; ++y)
      for (int x = enVista.left(); x <= enVista.right() && !tinta; ++x)
        tinta = qGray(img.pixel(x, y)) < 100;
    if (!tinta) sinTitulo << titulo.simplified();
  }
  return sinTitulo;
}

}  // namespace

class TextosDatosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  // The quick-filter bar reads "Filtro-->" and its labels in their order; a label
  // translated in the language file shows translated. The subject colour sample follows
  // the colours chosen for the current name, and the file keeps them.
  void etiquetasDelFiltroYMuestraDeColor() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    CambiaTraduccion(carpeta.Ruta() / "Castellano.IDI", "\r\nLAsigFiltro=Asig:\r\n",
                     "\r\nLAsigFiltro=Materia:\r\n");
    QString asig;
    int fondo = -1, fuente = -1;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      QCOMPARE(Etiquetas(d->Draw3D8),
               (QStringList{QStringLiteral("Filtro-->"), QStringLiteral("Materia:"),
                            QStringLiteral("Grupo:"), QStringLiteral("Prof:"),
                            QStringLiteral("Aula:"), QStringLiteral("Conex:")}));
      // Each label names the box beside it.
      for (auto [etiqueta, caja] :
           {std::pair{"LAsigFiltro", d->CBAsigFiltro}, std::pair{"LGrupFiltro", d->CBGrupFiltro},
            std::pair{"LProfFiltro", d->CBProfFiltro}, std::pair{"LAulaFiltro", d->CBAulaFiltro},
            std::pair{"LConexFiltro", d->CBConexFiltro}}) {
        auto* l = d->findChild<QLabel*>(QString::fromLatin1(etiqueta));
        QVERIFY2(l, etiqueta);
        QCOMPARE(l->buddy(), caja);
      }

      // The names tab: the first name's colours chosen in the colour dialog.
      ClicPestana(d->PageControl, d->TabNomAsg);
      QVERIFY(FormColorNomAsg && FormColorNomAsg->isVisible());
      RejillaDatos* g = d->DBGridNomAsg;
      Activa(g);
      g->setCurrentIndex(g->model()->index(0, Columna(g, QStringLiteral("ABREV"))));
      asig = Celda(g, 0, QStringLiteral("ABREV")).trimmed();
      AlAbrirse<TFormColor>([&fondo, &fuente](TFormColor* f) {
        // A double click on a colour of each list, the cross pattern, OK.
        auto elige = [](QListWidget* lista, int fila) {
          QListWidgetItem* item = lista->item(fila);
          lista->scrollToItem(item);
          const QPoint punto = lista->visualItemRect(item).center();
          QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
          QTest::mouseDClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
          return item->data(Qt::UserRole).toInt();
        };
        fondo = elige(f->fcColorListFondo, 3);
        fuente = elige(f->fcColorListLetra, 1);
        f->ComboBoxEstilo->setCurrentIndex(6);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      QTest::mouseClick(FormColorNomAsg->BColorAsig, Qt::LeftButton);
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(FormColorNomAsg->ShapeMuestraSolido->Fondo, static_cast<uint32_t>(fondo));
      QCOMPARE(FormColorNomAsg->ShapeMuestra->Estilo, 6);
      QCOMPARE(FormColorNomAsg->ShapeMuestraSolido->Estilo, 0);
      QCOMPARE(FormColorNomAsg->ShapeMuestra->Fuente, static_cast<uint32_t>(fuente));
      const QColor esperado(fondo & 0xFF, (fondo >> 8) & 0xFF, (fondo >> 16) & 0xFF);
      QCOMPARE(QColor(ColorMuestra(FormColorNomAsg->ShapeMuestraSolido)), esperado);
      // The row holds them, and another row and back shows them again.
      QCOMPARE(DataMod->TablaNomAsg.field("COLORFONDO").asString(), std::to_string(fondo));
      g->setCurrentIndex(g->model()->index(1, Columna(g, QStringLiteral("ABREV"))));
      g->setCurrentIndex(g->model()->index(0, Columna(g, QStringLiteral("ABREV"))));
      QCOMPARE(FormColorNomAsg->ShapeMuestra->Estilo, 6);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int leidos = 0;
    for (int i = 0; i < NumNomAsigs; ++i)
      if (NomAsigs[i].id == i && Texto(NomAsigs[i].ABREV, sizeof NomAsigs[i].ABREV) == asig) {
        QCOMPARE(NomAsigs[i].COLORFONDO, fondo);
        QCOMPARE(NomAsigs[i].ESTILOFOND, 6);
        QCOMPARE(NomAsigs[i].COLORFUENT, fuente);
        ++leidos;
      }
    QCOMPARE(leidos, 1);
  }

  // A font chosen on the tool bar: the summary counts in it, with columns as wide as
  // "O0000000", the status line clear again; the settings the save writes keep the font.
  void resumenEnLaFuenteDeLaRejilla() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    const QString familia = QStringLiteral("DejaVu Serif");
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      QFontComboBox* fuentes = p.Principal().OvcFontComboBox;
      fuentes->setCurrentFont(QFont(familia));
      QCOMPARE(plat::toQString(plat::fieldView(FuenteRejilla.Nombre)), familia);
      ClicPestana(d->PageControl, d->TabResPref);
      QTest::mouseClick(d->PaginaResPref->BPrefProf, Qt::LeftButton);
      QTableWidget* s = d->SGResPref;
      QCOMPARE(s->font().family(), familia);
      QCOMPARE(s->columnWidth(1),
               QFontMetrics(s->font()).horizontalAdvance(QStringLiteral("O0000000")));
      QCOMPARE(s->rowCount(), NumHoras + 3);
      QCOMPARE(p.Principal().StatusPanel0->text(), QStringLiteral(" "));
      QCOMPARE(QApplication::overrideCursor(), nullptr);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    plat::setField(FuenteRejilla.Nombre, "");
    QCOMPARE(LeeConfig(ModoConfigDatos), ConfigLeida);
    QCOMPARE(plat::toQString(plat::fieldView(FuenteRejilla.Nombre)), familia);
  }

  // With the converter's list of names per level and course in the scratch folder, the
  // subject cell of a department plan line lists the names of the line's level and
  // course; the name chosen there is the plan's.
  void planDepartamentoListaLosNombresDelCurso() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    QString nivel, curso;
    QStringList nombres;
    {
      // The level and course of the school's first group and three of its subject names,
      // read from the file.
      Modelo m(archivo);
      QVERIFY(m.Leido());
      const Curso primero = PrimerCurso();
      nivel = primero.nivel;
      curso = primero.curso;
      nombres = NombresAsignatura(3);
    }
    QVERIFY(!nivel.isEmpty() && !curso.isEmpty() && nombres.size() == 3);
    {
      // What a converter leaves: two names of that course, one of another.
      plat::TableSchema esquema;
      esquema.fields = {plat::FieldDef::text("ABREV", 4), plat::FieldDef::text("NOMBRE", 40),
                        plat::FieldDef::text("NIVEL", 5), plat::FieldDef::text("CURSO", 3)};
      fs::create_directories(plat::scratchFolder());
      const auto lista = plat::scratchFolder() / "MATIB.DBF";
      QVERIFY(plat::createTableFile(lista, esquema).ok());
      plat::Cursor c;
      c.setTablePath(lista);
      QVERIFY(c.open().ok());
      const std::string n = nivel.toStdString(), k = curso.toStdString();
      const std::string filas[][3] = {{nombres[2].toStdString(), n, k},
                                      {nombres[1].toStdString(), n, k},
                                      {nombres[0].toStdString(), "ZZ", "9"}};
      for (const auto& f : filas) {
        QVERIFY(c.append().ok());
        c.field("ABREV").setString(f[0]);
        c.field("NIVEL").setString(f[1]);
        c.field("CURSO").setString(f[2]);
        QVERIFY(c.post().ok());
      }
    }
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabDepart);
      RejillaDatos* g = d->DBGridAsigDepart;
      QVERIFY(d->PanelDepart->isVisible());
      QVERIFY(g->model()->rowCount() >= 1);
      const int fila = g->model()->rowCount() - 1;
      EscribeCelda(g, fila, "NIVEL", nivel);
      EscribeCelda(g, fila, "CURSO", curso);
      // The subject cell's editor lists the course's names.
      const QModelIndex i = g->model()->index(fila, Columna(g, QStringLiteral("ASIG")));
      g->scrollTo(i);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
      QTest::keyClick(g, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor && editor->completer());
      QCOMPARE(EntradasLista(editor), (QStringList{nombres[2], nombres[1]}));
      editor->selectAll();
      QTest::keyClicks(editor, nombres[1]);
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      QCOMPARE(Celda(g, fila, QStringLiteral("ASIG")).trimmed(), nombres[1]);
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo m(archivo);
    QVERIFY(m.Leido());
    int planes = 0;
    for (const TAsigDepart& a : PlanesDe(nombres[1])) {
      QCOMPARE(Texto(a.NIVEL, sizeof a.NIVEL), nivel);
      QCOMPARE(Texto(a.CURSO, sizeof a.CURSO), curso);
      ++planes;
    }
    QCOMPARE(planes, 1);
  }

  // The lines grids are wider than the window: whichever way the grid is scrolled, every
  // column in sight shows its title, the one running past the edge too. Looking through
  // the tabs changes nothing: closing asks nothing.
  void titulosDeLasLineasEnVista() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int parciales = 0;
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      // A window narrower than the lines.
      p.Principal().resize(720, 700);
      const std::pair<QWidget*, RejillaDatos*> pestanas[] = {{d->TabProfes, d->DBGridAsigProf},
                                                             {d->TabGrupos, d->DBGridAsigGrup},
                                                             {d->TabAulas, d->DBGridAsigAula},
                                                             {d->TabConex, d->DBGridConex}};
      for (auto [pagina, rejilla] : pestanas) {
        ClicPestana(d->PageControl, pagina);
        QScrollBar* barra = rejilla->horizontalScrollBar();
        QVERIFY2(barra->maximum() > 0, qPrintable(rejilla->objectName()));
        for (int paso = 0; paso <= 4; ++paso) {
          barra->setValue(barra->maximum() * paso / 4);
          QCoreApplication::processEvents();
          const QStringList sin = TitulosFueraDeVista(rejilla, parciales);
          QVERIFY2(sin.isEmpty(),
                   qPrintable(rejilla->objectName() + QStringLiteral(": ") + sin.join(u',')));
        }
      }
      QVERIFY(parciales > 0);
      QVERIFY(!DatosModificados);
      RespondeSiempre respuestas;
      QVERIFY(p.Cierra());
      QVERIFY2(respuestas.Textos().isEmpty(), qPrintable(respuestas.Textos().join(u'\n')));
    }
  }
};

ESCENARIO_MAIN(TextosDatosTest)
#include "TextosDatosTest.moc"
