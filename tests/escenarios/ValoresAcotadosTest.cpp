// Numbers the user types are stored only as their boxes allow: the pupils and the
// connection of a subject line take one to three digits, its flexible connection's level a
// blank or one digit (a sign or a digit more is refused with the message of the other entry
// masks and the cell keeps its value); a cut of "Parámetros generales" out of 0..20 is
// refused at OK with a message, the number typed staying for correction.
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Escenario.h"
#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/forms/TFormParaGen.h"
#include "model/Modelo.h"
#include "shell/forms/TMainForm.h"

using namespace escenario;

class ValoresAcotadosTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { AvisosSonFallos(); }

  void laMascaraDeUnaLineaRechazaLoQueNoAdmite() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int id = -1;
    TLineaAsig antes{};
    {
      Programa p;
      TMarcoDatos* d = p.Abre(archivo);
      QVERIFY(d);
      ClicPestana(d->PageControl, d->TabAsig);
      RejillaDatos* g = d->DBGridAsig;
      const int fila = 1;
      id = IdDeFila(g, fila);
      QVERIFY(id >= 0);
      for (int i = 0; i < NumLineasAsig; ++i)
        if (const TLineaAsig* x = LineaAsig(i); x && x->id == id) antes = *x;
      QCOMPARE(antes.id, id);
      const struct {
        const char* campo;
        const char* texto;
        const char* etiqueta;
      } casos[] = {
          {"NALUM", "-5", "N\u00BA Alum"},
          {"NALUM", "1234", "N\u00BA Alum"},
          {"NCON", "-1", "Conex"},
          {"NIVELCON", "12", "Nivel ConFlex"},
          {"NIVELCON", "-1", "Nivel ConFlex"},
      };
      for (const auto& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        QVERIFY2(Columna(g, campo) >= 0, c.campo);
        const QString valor = Celda(g, fila, campo);
        QString aviso;
        Responde(QMessageBox::Ok, &aviso);
        EscribeCelda(g, fila, campo, QString::fromLatin1(c.texto));
        QVERIFY2(Espera([&aviso] { return !aviso.isEmpty(); }, 5000), c.texto);
        QCOMPARE(aviso, QString::fromUtf8("Caracteres inválidos. Campo : ") +
                            QString::fromUtf8(c.etiqueta));
        QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 5000));
        QCOMPARE(Celda(g, fila, campo), valor);
        // The refused cell's editor is open again with the old value: Escape leaves it.
        Activa(g);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
      }
      EscribeCelda(g, fila, QStringLiteral("NALUM"), QStringLiteral("25"));
      QCOMPARE(Celda(g, fila, QStringLiteral("NALUM")).trimmed(), QStringLiteral("25"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    const TLineaAsig* x = nullptr;
    for (int i = 0; i < NumLineasAsig; ++i)
      if (const TLineaAsig* l = LineaAsig(i); l && l->id == id) x = l;
    QVERIFY(x);
    QCOMPARE(x->NALUM, static_cast<int16_t>(25));
    QCOMPARE(x->NCON, antes.NCON);
    QCOMPARE(x->NIVELCON, antes.NIVELCON);
  }

  void unCorteFueraDeRangoSeCorrige() {
    Carpeta carpeta;
    const auto archivo = carpeta.Copia("examples/escuela.dat", "escuela.dat");
    int corte = -1;
    {
      Programa p;
      QVERIFY(p.Abre(archivo));
      corte = Cortes[0] == 4 ? 2 : 4;
      QString aviso, tras;
      bool abierto = false;
      AlAbrirse<TFormParaGen>([&](TFormParaGen* f) {
        QSpinBox* caja = f->EdCorte[0];
        Activa(caja);
        QTest::mouseClick(caja, Qt::LeftButton);
        caja->selectAll();
        EscribeTeclas(QStringLiteral("25"));
        Responde(QMessageBox::Ok, &aviso);
        QTest::mouseClick(f->BOK, Qt::LeftButton);
        Espera([&aviso] { return !aviso.isEmpty(); }, 5000);
        abierto = f->isVisible();
        // The number typed stays, selected, for the correction typed over it.
        Espera([caja] { return caja->hasFocus(); }, 5000);
        tras = caja->text();
        EscribeTeclas(QString::number(corte));
        QTest::mouseClick(f->BOK, Qt::LeftButton);
      });
      p.Orden("MParametrosGenerales");
      QVERIFY(Espera([] { return !QApplication::activeModalWidget(); }, 10000));
      QCOMPARE(aviso, QString::fromUtf8("Cortes: el valor 25 no está entre 0 y 20. "
                                        "Corríjalo, por favor."));
      QVERIFY(abierto);
      QCOMPARE(tras, QStringLiteral("25"));
      p.Orden("MSalvarDatos");
      QVERIFY(p.Cierra());
    }
    Modelo leido(archivo);
    QVERIFY(leido.Leido());
    QCOMPARE(Cortes[0], corte);
  }
};

ESCENARIO_MAIN(ValoresAcotadosTest)
#include "ValoresAcotadosTest.moc"
