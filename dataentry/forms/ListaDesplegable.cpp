#include "dataentry/forms/ListaDesplegable.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

#include "dataentry/TextosDatos.h"
#include "dataentry/ValorTecleado.h"
#include "dataentry/forms/RejillaDatos.h"
#include "files/TablasTrabajo.h"
#include "model/Utilidades.h"
#include "platform/Text.h"
#include "platform/qt/GuardaCaracteres.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VueltaAlRechazo.h"

QAbstractItemModel* ModeloDeLista(const ListaBusqueda& lista, QObject* padre) {
  QStringList titulos;
  for (const std::string& t : lista.titulos) titulos << plat::toQString(t);
  QList<QStringList> filas;
  for (const std::vector<std::string>& fila : lista.filas) {
    QStringList celdas;
    for (std::size_t c = 0; c < lista.titulos.size(); ++c)
      celdas << plat::toQString(c < fila.size() ? fila[c] : std::string());
    filas << celdas;
  }
  return ModeloDeFilas(titulos, filas, padre);
}

CajaBusqueda::CajaBusqueda(QWidget* parent) : CajaDesplegable(parent) {
  // Judged before anyone else hears that the text was ended: what they read is taken.
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { Juzga(); });
  // An entry chosen from the list is taken: a later refusal gives it back.
  connect(this, &CajaDesplegable::Elegida, this, [this] { entrada_ = currentText(); });
}

void CajaBusqueda::PonLista(const ListaBusqueda& lista, const QString& titulo) {
  abrevs_.clear();
  for (const std::vector<std::string>& fila : lista.filas)
    if (!fila.empty()) abrevs_.push_back(fila[0]);
  PonEntradas(ModeloDeLista(lista, nullptr), titulo);
}

void CajaBusqueda::PideConocido(std::string campo, bool patrones) {
  // The box takes no more than the lines' field holds (its list's longest entry aside).
  plat::PonAncho(this, AnchoCampoTrabajo("asig", campo));
  campo_ = std::move(campo);
  patrones_ = patrones;
  juzga_ = true;
  entrada_ = currentText();
}

std::optional<QString> CajaBusqueda::Conocido(const QString& texto) const {
  const std::string t = plat::fromQString(texto.trimmed());
  if (t.empty()) return texto;
  for (const std::string& a : abrevs_)
    if (a == t || (patrones_ && Coincide(t.c_str(), a.c_str(), 0))) return texto;
  for (const std::string& a : abrevs_)
    if (plat::equalsNoCase1252(a, t)) return plat::toQString(a);
  return std::nullopt;
}

bool CajaBusqueda::Juzga() {
  if (!juzga_ || AvisandoValorRechazado() || !lineEdit()->isModified()) return true;
  // The list still open takes its entry: the text is judged once the list has spoken.
  if (Lista() && Lista()->Completa()->popup()->isVisible()) return true;
  const QString texto = currentText();
  if (const std::optional<QString> propio = Conocido(texto)) {
    if (*propio != texto) {
      setEditText(*propio);
      // Still the user's edit: those who hear that the text was ended take it.
      lineEdit()->setModified(true);
    }
    // A later refusal gives back this text, the last one taken.
    entrada_ = *propio;
    return true;
  }
  std::string por = DesconocidoEnLista(campo_, plat::fromQString(texto.trimmed()));
  if (por.empty()) return true;
  setEditText(entrada_);
  lineEdit()->setModified(false);
  AvisaValorRechazado(por);
  plat::VuelveAlCampo(lineEdit());
  return false;
}

void CajaBusqueda::focusInEvent(QFocusEvent* evento) {
  // Back from the refusal's message or the list, the text is the one being typed.
  if (!AvisandoValorRechazado() && !lineEdit()->isModified()) entrada_ = currentText();
  CajaDesplegable::focusInEvent(evento);
}
