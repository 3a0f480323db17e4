#!/usr/bin/env python3
"""Another program's window for the desktop tests: maps a normal top-level window titled
"Otro programa" of 1200 x 800 at the screen's top left (a place of the user's, which the
window manager keeps), waits until the window manager has
given it the focus, writes "lista" on its standard output, and stays until its standard
input closes or it is terminated.

It also starts drags, as a program the user drags a text from: each line

    arrastra WINDOW X Y TEXT

on its standard input drags the text (UTF-8) with a move over the point X, Y of the screen
(the top-level window WINDOW beneath it) through the XDND protocol and lets it go there
when the window accepts it, else leaves. It writes one line of JSON: "accion", the action
the drag heard ("ninguna" when nothing was taken, else "mover", "copiar" or another name),
as a source that deletes its text on a move takes it from the window's last answer before
the drop; "final", the window's word after the drop; and "texto", what the source holds
after the drag (nothing after a move)."""

import json
import os
import select
import sys
import time

from Xlib import X, Xatom, Xutil, display
from Xlib.protocol import event


class Arrastre:
    """A drag of a text from this program's window, by the XDND protocol (version 5)."""

    def __init__(self, conexion, ventana):
        self.conexion = conexion
        self.ventana = ventana
        atomo = conexion.intern_atom
        self.atomo = atomo
        self.seleccion = atomo("XdndSelection")
        self.tipos = [atomo("text/plain;charset=utf-8"), atomo("UTF8_STRING"),
                      atomo("text/plain")]
        self.textos = self.tipos + [Xatom.STRING, atomo("TEXT")]
        self.targets = atomo("TARGETS")
        self.nombres = {atomo("XdndActionMove"): "mover", atomo("XdndActionCopy"): "copiar",
                        atomo("XdndActionLink"): "enlazar", atomo("XdndActionPrivate"): "privada",
                        X.NONE: "ninguna"}
        self.texto = b""

    def sirve(self, e):
        """Answers the window's request for the dragged data."""
        propiedad = e.property if e.property != X.NONE else e.target
        if e.target == self.targets:
            e.requestor.change_property(propiedad, Xatom.ATOM, 32, [self.targets, *self.textos])
        elif e.target in self.textos:
            e.requestor.change_property(propiedad, e.target, 8, self.texto)
        else:
            propiedad = X.NONE
        respuesta = event.SelectionNotify(time=e.time, requestor=e.requestor,
                                          selection=e.selection, target=e.target,
                                          property=propiedad)
        e.requestor.send_event(respuesta)
        self.conexion.flush()

    def envia(self, destino, tipo, datos):
        mensaje = event.ClientMessage(window=destino, client_type=self.atomo(tipo),
                                      data=(32, (datos + [0] * 5)[:5]))
        destino.send_event(mensaje)
        self.conexion.flush()

    def espera(self, tipo, segundos=20):
        """The window's next message of this type, serving its requests meanwhile."""
        buscado = self.atomo(tipo)
        limite = time.monotonic() + segundos
        while time.monotonic() < limite:
            while self.conexion.pending_events():
                e = self.conexion.next_event()
                if e.type == X.SelectionRequest:
                    self.sirve(e)
                elif e.type == X.ClientMessage and e.client_type == buscado:
                    return e.data[1]
            select.select([self.conexion.fileno()], [], [], 0.05)
        return None

    def arrastra(self, destino_id, x, y, texto):
        self.texto = texto.encode("utf-8")
        destino = self.conexion.create_resource_object("window", destino_id)
        self.ventana.set_selection_owner(self.seleccion, X.CurrentTime)
        mover = self.atomo("XdndActionMove")
        yo = self.ventana.id
        self.envia(destino, "XdndEnter", [yo, 5 << 24, *self.tipos])
        estado = None
        # It comes in and moves a pixel, as a hand does.
        for paso in range(2):
            self.envia(destino, "XdndPosition", [yo, 0, ((x + paso) << 16) | y, X.CurrentTime,
                                                  mover])
            estado = self.espera("XdndStatus")
            if estado is None:
                break
        aceptado = estado is not None and estado[1] & 1
        oida, final = "ninguna", "ninguno"
        if aceptado:
            self.envia(destino, "XdndDrop", [yo, 0, X.CurrentTime])
            fin = self.espera("XdndFinished")
            oida = self.nombres.get(estado[4], str(estado[4]))
            if fin is None:
                final = "sin respuesta"
            else:
                final = "%s %s" % ("tomado" if fin[1] & 1 else "rechazado",
                                   self.nombres.get(fin[2], str(fin[2])))
        else:
            self.envia(destino, "XdndLeave", [yo, 0])
        if oida == "mover":
            texto = ""
        return {"accion": oida, "final": final, "texto": texto,
                "respondio": estado is not None}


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
    arrastre = Arrastre(conexion, ventana)
    pendiente = b""
    while True:
        listos, _, _ = select.select([sys.stdin, conexion.fileno()], [], [], 1.0)
        if sys.stdin in listos:
            leido = os.read(sys.stdin.fileno(), 4096)
            if not leido:
                break
            pendiente += leido
            while b"\n" in pendiente:
                linea, pendiente = pendiente.split(b"\n", 1)
                partes = linea.decode("utf-8").split(" ", 4)
                if len(partes) == 5 and partes[0] == "arrastra":
                    dicho = arrastre.arrastra(int(partes[1], 0), int(partes[2]), int(partes[3]),
                                              partes[4])
                    print(json.dumps(dicho), flush=True)
        while conexion.pending_events():
            e = conexion.next_event()
            if e.type == X.SelectionRequest:
                arrastre.sirve(e)
    ventana.destroy()
    conexion.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
