#!/usr/bin/env python3
"""Another program that owns the clipboard (or the selection), for the paste tests on the
desktop: takes CLIPBOARD (with --primaria, PRIMARY) with the text given (UTF-8), writes
"lista" on its standard output, and serves the text until its standard input closes; then
it exits and nothing owns it any more, as when the user closes the program a text was
copied in.

    dueno_portapapeles.py TEXT [--una-vez] [--primaria]

With --una-vez it serves the text once (the formats it offers do not count) and refuses
every later request, as an owner that serves once does; it keeps the clipboard until it is
closed, so that the test, not a race with the X server, says when it has gone."""

import os
import select
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    texto = sys.argv[1].encode("utf-8")
    una_vez = "--una-vez" in sys.argv[2:]
    conexion = display.Display()
    ventana = conexion.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    atomo = conexion.intern_atom
    targets, utf8 = atomo("TARGETS"), atomo("UTF8_STRING")
    textos = (utf8, Xatom.STRING, atomo("TEXT"), atomo("text/plain;charset=utf-8"),
              atomo("text/plain"))
    seleccion = Xatom.PRIMARY if "--primaria" in sys.argv[2:] else atomo("CLIPBOARD")
    ventana.set_selection_owner(seleccion, X.CurrentTime)
    conexion.sync()
    print("lista", flush=True)
    servido = False
    while True:
        listos, _, _ = select.select([sys.stdin, conexion.fileno()], [], [], 1.0)
        if sys.stdin in listos and not os.read(sys.stdin.fileno(), 64):
            break
        while conexion.pending_events():
            e = conexion.next_event()
            if e.type != X.SelectionRequest:
                continue
            propiedad = e.property if e.property != X.NONE else e.target
            if os.environ.get("DUENO_TRAZA"):
                with open(os.environ["DUENO_TRAZA"], "a") as traza:
                    print(conexion.get_atom_name(e.selection), conexion.get_atom_name(e.target),
                          file=traza)
            if e.target == targets:
                e.requestor.change_property(propiedad, Xatom.ATOM, 32, [targets, *textos])
            elif e.target in textos and not (una_vez and servido):
                e.requestor.change_property(propiedad, e.target, 8, texto)
                servido = True
            else:
                propiedad = X.NONE
            respuesta = event.SelectionNotify(time=e.time, requestor=e.requestor,
                                              selection=e.selection, target=e.target,
                                              property=propiedad)
            e.requestor.send_event(respuesta)
            conexion.flush()
    ventana.destroy()
    conexion.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
