#include "dataentry/forms/ListaDesplegable.h"

#include <QStandardItemModel>

#include "platform/qt/QtText.h"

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

void CajaBusqueda::PonLista(const ListaBusqueda& lista, const QString& titulo) {
  PonEntradas(ModeloDeLista(lista, nullptr), titulo);
}
