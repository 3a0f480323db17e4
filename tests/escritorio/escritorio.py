#!/usr/bin/env python3
"""Runs one test program on a real X desktop of its own: an Xvfb server of 1600 x 1000 and
the openbox window manager, with Qt on the xcb platform. What depends on focus, stacking
and pop-up windows (help, floating windows, lookup lists, another program's window) is
only real there: the offscreen platform has no window manager.

    escritorio.py PROGRAM [ARGUMENTS...]

The screen is 1600 x 1000 unless ESCRITORIO_PANTALLA gives another size ("1366x768"): a
test of what a smaller screen shows runs on a screen of that size, its window maximised
by the window manager as a user's is.

Its exit code is the program's. The display number is drawn at random, away from the low
ones other servers take, so that several tests run side by side."""

import os
import random
import select
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error

ANCHO, ALTO = 1600, 1000


def tamano_pantalla():
    dicho = os.environ.get("ESCRITORIO_PANTALLA", "")
    if not dicho:
        return ANCHO, ALTO
    ancho, alto = dicho.lower().split("x")
    return int(ancho), int(alto)


def arranca_servidor(numero, fallos):
    leer, escribir = os.pipe()
    errores = tempfile.TemporaryFile()
    proceso = subprocess.Popen(
        ["Xvfb", ":%d" % numero, "-displayfd", str(escribir), "-screen", "0",
         "%dx%dx24" % tamano_pantalla(), "-nolisten", "tcp", "-noreset"],
        pass_fds=(escribir,), stdout=subprocess.DEVNULL, stderr=errores)
    os.close(escribir)
    # The server writes its number and a line's end once it takes clients.
    dicho = b""
    while not dicho.endswith(b"\n") and select.select([leer], [], [], 30)[0]:
        parte = os.read(leer, 64)
        if not parte:
            break
        dicho += parte
    os.close(leer)
    nombre = ":%d" % numero
    limite = time.monotonic() + 10
    while dicho.strip() and proceso.poll() is None:
        try:
            return proceso, nombre, display.Display(nombre)
        except (error.DisplayConnectionError, error.ConnectionClosedError):
            if time.monotonic() > limite:
                break
            time.sleep(0.1)
    proceso.kill()
    proceso.wait()
    errores.seek(0)
    fallos.append("%s: %s" % (nombre, errores.read().decode(errors="replace")[-400:]))
    return None


def espera_gestor(conexion, gestor, limite_s=20):
    """Waits until the window manager has announced itself on the root window."""
    raiz = conexion.screen().root
    marca = conexion.intern_atom("_NET_SUPPORTING_WM_CHECK")
    limite = time.monotonic() + limite_s
    while time.monotonic() < limite:
        if gestor.poll() is not None:
            raise RuntimeError("the window manager ended at start (%s)" % gestor.returncode)
        propiedad = raiz.get_full_property(marca, X.AnyPropertyType)
        if propiedad is not None and len(propiedad.value) > 0:
            return
        time.sleep(0.1)
    raise RuntimeError("the window manager did not start")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    fallos = []
    servidor = None
    for _ in range(8):
        servidor = arranca_servidor(random.randrange(100, 1000), fallos)
        if servidor:
            break
    if not servidor:
        print("no X server for the test:\n" + "\n".join(fallos), file=sys.stderr)
        return 1
    proceso, nombre, conexion = servidor
    entorno = dict(os.environ)
    for variable in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        entorno.pop(variable, None)
    entorno["DISPLAY"] = nombre
    # The window manager keeps its settings in a home of its own, so a user's openbox
    # configuration never changes what the test sees.
    casa = tempfile.TemporaryDirectory(prefix="escritorio-")
    gestor = subprocess.Popen(["openbox", "--sm-disable"],
                              env=dict(entorno, HOME=casa.name, XDG_CONFIG_HOME=casa.name),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prueba = None
    try:
        espera_gestor(conexion, gestor)
        entorno["QT_QPA_PLATFORM"] = "xcb"
        prueba = subprocess.Popen(sys.argv[1:], env=entorno)
        return prueba.wait()
    except KeyboardInterrupt:
        return 130
    finally:
        if prueba is not None and prueba.poll() is None:
            prueba.send_signal(signal.SIGTERM)
            try:
                prueba.wait(10)
            except subprocess.TimeoutExpired:
                prueba.kill()
        gestor.terminate()
        try:
            gestor.wait(10)
        except subprocess.TimeoutExpired:
            gestor.kill()
        conexion.close()
        proceso.terminate()
        proceso.wait(10)
        casa.cleanup()


if __name__ == "__main__":
    sys.exit(main())
