/*
 * Creates the connection-distribution window for a data window and fills it from the current row
 * of the DataMod connections cursor; the window's first-distribution callback runs that filling
 * again.
 */
#include "dataentry/forms/DistriConexDatos.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>

#include "dataentry/forms/RejillaDatos.h"
#include "dataentry/forms/TFormDistriConex.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/modulo.h"
#include "model/AsignaClav.h"
#include "model/Mensajes.h"
#include "platform/qt/QtText.h"
#include "solution/forms/TRejillaDistribucion.h"

void AbreDistriConex(TMarcoDatos* m) {
  auto* f = new TFormDistriConex();
  f->Traducir = m->Traducir;
  f->TrasPrimeraDistribucion = [m] {
    if (FormDistriConex) MuestraConexionActual(*m, *FormDistriConex);
    if (QAction* a = m->Accion(QStringLiteral("MFiltro"))) a->setEnabled(false);
  };
  // A colour change repaints the connections grid, so its cells show the new colours.
  f->TrasColor = [m] {
    if (m->DBGridConex) m->DBGridConex->viewport()->update();
  };
}

void MuestraConexionActual(TMarcoDatos& m, TFormDistriConex& f) {
  if (m.LFlex) m.LFlex->clear();
  if (!DataMod) return;
  plat::Cursor& t = DataMod->TablaConex;
  // With the cursor closed or empty, or a row with no ABREV, the window is left as it was and only
  // LFlex is cleared.
  const bool fila = t.isOpen() && t.recordCount() > 0;
  const std::string abrev = fila ? t.field("ABREV").asString() : std::string();
  if (abrev.empty()) return;
  // std::atoi reads the leading digits, so "12a" gives 12 and a text with no leading digits gives
  // 0.
  const int32_t n = std::atoi(abrev.c_str());
  for (QWidget* w : {static_cast<QWidget*>(f.BOtra), static_cast<QWidget*>(f.BOtra2),
                     static_cast<QWidget*>(f.CBFijarConex), static_cast<QWidget*>(f.Draw3D8)})
    w->show();
  // A flexible connection needs the Conexiones table, a number EsNumeroConexion accepts and a
  // nonzero Tipo; otherwise three of the four controls just shown are hidden again, and Draw3D8
  // stays.
  const bool flexible = Conexiones && EsNumeroConexion(n) && Conexiones[n].Tipo != 0;
  if (flexible) {
    char buf[TamBufMensaje];
    if (m.LFlex)
      m.LFlex->setText(plat::toQString(TextoMensaje("SFlexible", "Flexible", buf, sizeof buf)));
  } else {
    f.BOtra->hide();
    f.BOtra2->hide();
    f.CBFijarConex->hide();
  }
  const std::string fondo = t.field("COLORFONDO").asString();
  const std::string letra = t.field("COLORFUENT").asString();
  // An empty colour field gives -1 in place of its integer value.
  f.PonMuestra(fondo.empty() ? -1 : t.field("COLORFONDO").asInt(), t.field("ESTILOFOND").asInt(),
               letra.empty() ? -1 : t.field("COLORFUENT").asInt());
  f.MostrarConexion(n);
  f.DGConex->update();
}
