// A session whose room is to be chosen, dragged onto another session of its timetable:
// "Seleccionar aula" asks for its room, and the placement report that follows names that
// room in its "Para poner" line. "&Poner" places it there in that room, and the saved
// school keeps both.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <utility>
#include <vector>

#include "Escenario.h"
#include "editing/forms/TFormInforme.h"
#include "model/Modelo.h"
#include "platform/FixedText.h"
#include "platform/qt/BotonNavegador.h"
#include "platform/qt/QtText.h"
#include "shell/forms/TMainForm.h"
#include "solution/forms/TFormSelecAula.h"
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

QString Abrev(const TEntidad* tabla, int32_t indice) {
  if (!EsReal(indice)) return {};
  return plat::toQString(plat::fieldView(tabla[indice].ABREV)).trimmed();
}

// A one-hour session of no connection whose room the placement asks for.
bool AulaAElegir(const TSesion& s) {
  return s.Aula == Indeterminado && !EsReal(s.AulaReasignada) && s.NumPiezas == 1 &&
         !EnRango(s.NCON, 1000) && !EnRango(s.NCONFLEX, 1000) &&
         !(s.Indicadores & (IndFijada | IndMarcada));
}

// The next timetable, through the navigator's "next" button as the user goes; false at the
// end.
bool SiguienteHorario(TMarcoSoluc* w) {
  const QString siguiente = QString::fromLatin1(plat::SufijoBotonNav(BotonNav::Siguiente));
  for (QToolButton* b : w->findChildren<QToolButton*>())
    if (b->objectName().endsWith(siguiente) && b->isVisible() && b->isEnabled()) {
      QTest::mouseClick(b, Qt::LeftButton);
      return true;
    }
  return false;
}

}  // namespace

class AulaEnInformeTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void elInformeNombraElAulaElegida() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int pieza = -1, destino = -1;
    QString aula, paraPoner;
    {
      Programa p;
      QVERIFY(AbreConHorario(p, archivo, true));
      TMarcoSoluc* w = ListaMarcoSoluc[0];
      TRejillaHorario* g = w->Rejilla();

      // The dialogs of a drop: "Seleccionar aula" with "Cualquiera de las disponibles."
      // unticked and the list's last room taken with End; the report read, and "&Poner"
      // when it may be, else "&No poner".
      bool preguntada = false, puesta = false;
      QStringList informe;
      QTimer reloj;
      QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<TFormSelecAula*>(modal)) {
          if (f->BOK->isHidden()) {  // no room free at that hour
            QTest::mouseClick(f->BCancelar, Qt::LeftButton);
            return;
          }
          preguntada = true;
          if (f->CBCualquiera->isChecked()) QTest::mouseClick(f->CBCualquiera, Qt::LeftButton);
          f->CBAula->setFocus();
          QTest::keyClick(f->CBAula, Qt::Key_End);
          aula = f->CBAula->currentText().trimmed();
          QTest::mouseClick(f->BOK, Qt::LeftButton);
        } else if (auto* f = qobject_cast<TFormInforme*>(modal)) {
          informe.clear();
          for (QListWidget* l : f->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) informe << l->item(i)->text();
          auto* poner = f->findChild<QPushButton*>(QStringLiteral("BPoner"));
          puesta = poner && poner->isEnabled() && preguntada;
          if (puesta)
            poner->click();
          else
            f->findChild<QPushButton*>(QStringLiteral("BNoPoner"))->click();
        }
      });
      reloj.start(0);

      // Such a session dragged onto another session of its timetable (which it would
      // displace, so the report shows), timetable after timetable until one is put.
      for (int vez = 0; vez < 40 && !puesta; ++vez) {
        if (vez > 0 && !SiguienteHorario(w)) break;
        std::vector<std::pair<QPoint, QPoint>> pares;
        for (int f = 1; f < w->NumFilas(); ++f)
          for (int c = 1; c < w->NumColumnas(); ++c) {
            const int q = PiezaEn(w, c, f);
            if (q < 0 || !AulaAElegir(Sesiones[q])) continue;
            for (int f2 = 1; f2 < w->NumFilas(); ++f2)
              for (int c2 = 1; c2 < w->NumColumnas(); ++c2)
                if (c2 != c && PiezaEn(w, c2, f2) >= 0)
                  pares.emplace_back(QPoint(c, f), QPoint(c2, f2));
          }
        for (std::size_t k = 0; k < pares.size() && k < 20 && !puesta; ++k) {
          const QPoint desde = pares[k].first, hasta = pares[k].second;
          const int q = PiezaEn(w, desde.x(), desde.y());
          if (q < 0 || !AulaAElegir(Sesiones[q]) || PiezaEn(w, hasta.x(), hasta.y()) < 0)
            continue;  // an earlier drop moved it
          preguntada = false;
          PulsaCelda(g, desde.x(), desde.y());
          QTest::mousePress(g->viewport(), Qt::LeftButton, {}, Centro(g, desde.x(), desde.y()));
          QTest::mouseMove(g->viewport(), Centro(g, hasta.x(), hasta.y()));
          QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, Centro(g, hasta.x(), hasta.y()));
          QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
          if (puesta) pieza = q;
        }
      }
      reloj.stop();
      QVERIFY(puesta);
      QVERIFY(!aula.isEmpty());
      for (const QString& l : informe)
        if (l.startsWith(QStringLiteral("Para poner "))) paraPoner = l;
      // "Para poner " and the session's description: subject, group, teacher and room in
      // columns of five.
      QVERIFY2(!paraPoner.isEmpty(), qPrintable(informe.join(QLatin1Char('|'))));
      QCOMPARE(paraPoner.mid(11 + 15, 5).trimmed(), aula);
      QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaElegida), aula);
      destino = Sesiones[pieza].Posicion;
      QVERIFY(destino >= 0);
      QVERIFY(GuardaYCierra(p));
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(int(Sesiones[pieza].Posicion), destino);
    QCOMPARE(Abrev(Aulas, Sesiones[pieza].AulaElegida), aula);
  }
};

ESCENARIO_MAIN(AulaEnInformeTest)
#include "AulaEnInformeTest.moc"
