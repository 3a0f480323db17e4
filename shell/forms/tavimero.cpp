// The program's entry: the application, Qt's own Spanish texts, then the program as
// TPrograma assembles it.
#include "shell/forms/Programa.h"
#include "shell/forms/TAplicacion.h"
#include "shell/forms/TMainForm.h"

int main(int argc, char* argv[]) {
  TAplicacion app(argc, argv);
  app.Arranca();
  TPrograma programa;
  if (programa.Estado() != 0) return programa.Estado();
  programa.Principal()->showMaximized();
  return app.exec();
}
