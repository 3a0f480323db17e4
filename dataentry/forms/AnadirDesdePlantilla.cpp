#include "dataentry/forms/AnadirDesdePlantilla.h"

#include <QPointer>

#include "dataentry/TablasModelo.h"
#include "dataentry/forms/TFormAnadirGrupo.h"
#include "dataentry/forms/TFormAnadirProfes.h"
#include "dataentry/forms/TMarcoDatos.h"
#include "files/Errores.h"
#include "files/modulo.h"
#include "model/Modelo.h"

namespace {

template <class Dialogo>
void Muestra(TMarcoDatos& marco) {
  // Owned by the data window: a window closed meanwhile takes the dialog with it.
  QPointer<Dialogo> d = new Dialogo(&marco);
  if (marco.Traducir) marco.Traducir(d);
  d->exec();
  delete d.data();
}

// Whatever the dialog did, the data count as changed and the tab is committed again.
void MarcaCambios() {
  DatosModificados = true;
  CambiosPestana = 1;
  CambiosSinComprobar = 1;
}

}  // namespace

void AbreAnadirDesdePlantilla(TMarcoDatos& marco, Pestana pestana) {
  TDataMod& dm = *DataMod;
  switch (pestana) {
    case Pestana::Profes: {
      VuelcaEdicion(dm.TablaProf);
      dm.TablaProf.disableControls();
      LeerProf();
      Muestra<TFormAnadirProfes>(marco);
      dm.TablaProf.enableControls();
      MarcaCambios();
      LeerProf();
      break;
    }
    case Pestana::Aulas: {
      VuelcaEdicion(dm.TablaAula);
      dm.TablaAula.disableControls();
      Muestra<TFormAnadirAulas>(marco);
      dm.TablaAula.enableControls();
      MarcaCambios();
      LeerAula();
      break;
    }
    case Pestana::Grupos: {
      VuelcaEdicion(dm.TablaGrup);
      dm.TablaGrup.disableControls();
      Muestra<TFormAnadirGrupo>(marco);
      dm.TablaGrup.enableControls();
      MarcaCambios();
      LeerNomAsg();
      LeerGrup();
      // Each line is resolved against the groups just read, in the lines' N order, with
      // every line seen whatever the quick filter shows.
      plat::Cursor& asig = dm.TablaAsig;
      if (!asig.isOpen()) {
        LeerAsig();
        break;
      }
      const std::string indice = asig.indexName();
      const bool filtrada = asig.filtered();
      if (filtrada) asig.setFiltered(false);
      asig.setIndexName("N");
      LeerAsig();
      asig.setIndexName(indice);
      if (filtrada) asig.setFiltered(true);
      break;
    }
    default:
      break;
  }
}
