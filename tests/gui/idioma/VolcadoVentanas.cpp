// Writes every window's translatable captions, one line each: section, key and caption
// separated by tabs (UTF-8; a backslash, tab or line break in a caption is written as
// \\, \t or \n). The windows are those registered in the window gallery, made over the
// example school as the gallery makes them. Read by tools/idioma.py. A caption that the
// translation cannot reach (a captioned widget without a name) is listed on the error
// output and the tool ends with 3: no language file can translate it.
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <map>
#include <utility>

#include "files/ArchivoDatos.h"
#include "files/TablasTrabajo.h"
#include "files/modulo.h"
#include "galeria/Galeria.h"
#include "model/Modelo.h"
#include "platform/qt/QtText.h"
#include "shell/Idioma.h"
#include "shell/forms/Traduce.h"
#include "support/ScriptedMessages.h"
#include "support/TempProgramFolder.h"

namespace {

std::string Escapa(const QString& texto) {
  std::string r;
  for (char c : texto.toStdString()) {
    if (c == '\\')
      r += "\\\\";
    else if (c == '\t')
      r += "\\t";
    else if (c == '\n')
      r += "\\n";
    else if (c == '\r')
      r += "\\r";
    else
      r += c;
  }
  return r;
}

// Every caption of the window and of the windows nested in it that the language file
// cannot hold; an unnamed holder of the gallery is no window of the program, but the
// windows it holds are.
void Comprueba(QWidget* w, const std::string& galeria, int& rc) {
  if (!w->objectName().isEmpty()) {
    for (const QString& t : TitulosSinTraduccion(w)) {
      std::cerr << "volcado_ventanas: " << galeria << ": "
                << SeccionVentana(plat::fromQString(w->objectName()))
                << ": a caption outside the language file: " << t.toStdString() << '\n';
      rc = 3;
    }
  }
  for (QWidget* hijo : w->findChildren<QWidget*>())
    if (hijo != w && EsVentanaAnidada(hijo) && !hijo->objectName().isEmpty()) {
      // Only the windows nested directly: deeper ones are reached from theirs.
      QWidget* p = hijo->parentWidget();
      while (p && p != w && !(EsVentanaAnidada(p) && !p->objectName().isEmpty()))
        p = p->parentWidget();
      if (p == w) Comprueba(hijo, galeria, rc);
    }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int rc = 0;
  {
    testing_support::TempProgramFolder carpeta;
    testing_support::ScriptedMessages mensajes;
    TDataMod dataMod;
    if (!dataMod.EstadoBases() || !CreaTablas() || ReservaModelo() != 1) {
      std::cerr << "volcado_ventanas: the program folder could not be prepared\n";
      return 2;
    }
    const auto escuela = carpeta.copyFixture("../examples/escuela.dat", "escuela.dat");
    if (LeeDatos(escuela.string().c_str()) != 1) {
      std::cerr << "volcado_ventanas: the example school could not be read\n";
      return 2;
    }
    // section -> key -> caption, the first window that gives a key wins.
    std::map<std::pair<std::string, std::string>, QString> vistos;
    for (const TVentanaGaleria& v : RegistroGaleria()) {
      std::unique_ptr<QWidget> w = v.crea();
      if (!w) continue;
      w->show();
      QCoreApplication::processEvents();
      Comprueba(w.get(), v.nombre, rc);
      const std::string seccion = SeccionVentana(plat::fromQString(w->objectName()));
      if (w->objectName().isEmpty()) continue;
      RecorreTraducibles(w.get(), [&](const TTraducible& t) {
        const auto clave = std::make_pair(seccion, t.clave.toStdString());
        const QString texto = t.lee();
        auto [it, nuevo] = vistos.emplace(clave, texto);
        if (!nuevo && it->second != texto) {
          std::cerr << "volcado_ventanas: " << seccion << "/" << clave.second
                    << " has two captions; the first is kept\n";
          return;
        }
        if (nuevo) std::cout << seccion << '\t' << clave.second << '\t' << Escapa(texto) << '\n';
      });
      w.reset();
      QCoreApplication::processEvents();
    }
    LiberaModelo();
  }
  std::cout.flush();
  return rc;
}
