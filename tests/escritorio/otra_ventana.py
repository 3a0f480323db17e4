#!/usr/bin/env python3
"""Another program's window for the desktop tests: maps a normal top-level window titled
"Otro programa" of 1200 x 800 at the screen's top left (a place of the user's, which the
window manager keeps), waits until the window manager has
given it the focus, writes "lista" on its standard output, and stays until its standard
input closes or it is terminated."""

import os
import select
import sys
import time

from Xlib import X, Xatom, Xutil, display


def main():
    conexion = display.Display()
    pantalla = conexion.screen()
    ventana = pantalla.root.create_window(
        0, 0, 1200, 800, 0, pantalla.root_depth, X.InputOutput, X.CopyFromParent,
        background_pixel=pantalla.white_pixel,
        event_mask=X.ExposureMask | X.FocusChangeMask | X.StructureNotifyMask)
    ventana.set_wm_name("Otro programa")
    ventana.change_property(conexion.intern_atom("_NET_WM_NAME"),
                            conexion.intern_atom("UTF8_STRING"), 8, b"Otro programa")
    ventana.set_wm_class("otro", "Otro")
    ventana.set_wm_hints(flags=Xutil.InputHint, input=1)  # it takes the focus
    ventana.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=0, y=0, width=1200,
                                height=800)
    ventana.map()
    conexion.sync()
    activa = conexion.intern_atom("_NET_ACTIVE_WINDOW")
    raiz = pantalla.root
    limite = time.monotonic() + 20
    dicho = False
    while time.monotonic() < limite and not dicho:
        while conexion.pending_events():
            conexion.next_event()
        propiedad = raiz.get_full_property(activa, Xatom.WINDOW)
        # The window manager frames the window: the active one is ours or its frame's client.
        if propiedad is not None and len(propiedad.value) and propiedad.value[0] == ventana.id:
            dicho = True
            break
        foco = conexion.get_input_focus().focus
        if not isinstance(foco, int) and foco.id == ventana.id:
            dicho = True
            break
        time.sleep(0.05)
    print("lista" if dicho else "sin foco", flush=True)
    while True:
        listos, _, _ = select.select([sys.stdin, conexion.fileno()], [], [], 1.0)
        if sys.stdin in listos and not os.read(sys.stdin.fileno(), 64):
            break
        while conexion.pending_events():
            conexion.next_event()
    ventana.destroy()
    conexion.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
