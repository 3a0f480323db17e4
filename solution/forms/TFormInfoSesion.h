// The session information panel (FormInfoSesion): docked in the main window's PanelInfo,
// it describes the session of the cell last pressed (or of the report row last selected)
// and the held session, offers copy, cut, paste with a reassignment, search and
// disaggregation on them, and the free text of the cell on its page "Texto libre".
// One exists at most; the solution windows feed and refresh it.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "solution/EdicionCeldas.h"
#include "solution/InfoSesion.h"
#include "solution/forms/TCajaBusqueda.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TRejillaDistribucion;

class TFormInfoSesion;
// The panel while it exists (null otherwise).
extern TFormInfoSesion* FormInfoSesion;

class TFormInfoSesion : public QWidget {
  Q_OBJECT
 public:
  explicit TFormInfoSesion(QWidget* parent = nullptr);
  ~TFormInfoSesion() override;

  // The view and cell last selected in a solution window.
  void PonCelda(const TEntidad* entidades, int entidad, int dia, int media);
  void PonEntidades(const TEntidad* entidades) { celda_.Entidades = entidades; }
  const TCeldaPanel& Celda() const { return celda_; }
  int PiezaMostrada() const { return mostrada_; }

  // The captions the panel sets in code (lookup titles, the text boxes' "Texto").
  void TraduceTextos();
  // The refresh: the page of the current session or free text, and the grid.
  void Actualiza();
  void MuestraSesion();
  // listas: the lists of lines filled anew too (not while one of them opens).
  void MuestraTexto(bool listas = true);
  // What the form translation of a dialog of the panel (the search) uses.
  std::function<void(QWidget*)> Traduce;

  // --- Handlers ---
  void BLimpiarClick();
  void BBuscaSesionClick();
  void BDisgregarClick();
  void BCopiarClick();
  void BQuitarClick();
  void BPonerClick();
  void BEditarClick();
  void wwDBLookupComboDlgLibChange();
  void DGConexSelectCell(int x, int y);
  void BLimpiarTextoClick();
  void BCopiarTextoClick();
  void BPonerTextoClick();
  void BQuitarTextoClick();

  // --- Components ---
  QLabel* labHoras = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget *TabSesion = nullptr, *TabTextoLibre = nullptr;
  QLabel *LTitSesEditada = nullptr, *LSesEditada = nullptr;
  QPushButton* BEditar = nullptr;
  QLabel *labNomAsg = nullptr, *labProf = nullptr, *labGrup = nullptr, *labAula = nullptr,
         *labProfVar = nullptr, *labAulaVar = nullptr, *labConex = nullptr, *labConexFlex = nullptr,
         *labses = nullptr, *labdh = nullptr;
  QComboBox *wwDBLookupComboDlgLibProf = nullptr, *wwDBLookupComboDlgLibGrupo = nullptr,
            *wwDBLookupComboDlgLibAula = nullptr;
  QPushButton *BLimpiar = nullptr, *BBuscaSesion = nullptr, *BDisgregar = nullptr,
              *BCopiar = nullptr, *BQuitar = nullptr, *BPoner = nullptr;
  TRejillaDistribucion* DGConex = nullptr;
  QWidget* CajaDGConex = nullptr;  // the grid's scrolled place
  // wwDBLookupComboTexto1..5: free text, the lines written before only suggested by the
  // program's lookup list.
  TCajaBusqueda* Textos[5] = {};
  QComboBox *wwDBLookupComboDlgProfTexto = nullptr, *wwDBLookupComboDlgGrupoTexto = nullptr,
            *wwDBLookupComboDlgAulaTexto = nullptr;
  QPushButton *BLimpiarTexto = nullptr, *BCopiarTexto = nullptr, *BPonerTexto = nullptr,
              *BQuitarTexto = nullptr;

 private:
  QWidget* CreaPaginaSesion();
  QWidget* CreaPaginaTexto();
  void LlenaListas();
  void LlenaListaTextos();
  // The distribution grid shown or hidden with its scrolled place: a hidden grid leaves
  // no empty box behind.
  void MuestraDistribucion(bool visible);
  void Reasigna();
  // The three "Reasignar a:" boxes judged (TCajaBusqueda::Juzga): false after a refusal,
  // and the command that reads them changes nothing.
  bool CajasReasignacion();
  void PaginaCambiada(int indice);
  void GuardaTextos();
  void LineasCajas(std::string lineas[5]) const;
  // The active solution window's current cell; false when it has none.
  bool CeldaVentana(TCeldaEdicion& c) const;

  TCeldaPanel celda_;
  int mostrada_ = -1;
  int encontrada_ = -1;
  bool llenando_ = false;
};
