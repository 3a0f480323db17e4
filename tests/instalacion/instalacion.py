#!/usr/bin/env python3
"""The installed program: the tree `cmake --install` makes, the launcher's program folder,
and the Debian package started as a user starts it.

    instalacion.py arbol|lanzador|paquete BUILD_DIR SOURCE_DIR
"""
import filecmp
import os
import pathlib
import random
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

BUILD = pathlib.Path()
SOURCE = pathlib.Path()

LANZADOR = "bin/tavimero"
PROGRAMA = "libexec/tavimero/tavimero"
DATOS = "share/tavimero"
ENTRADA = "share/applications/tavimero.desktop"
ICONO = "share/icons/hicolor/scalable/apps/tavimero.svg"
EJEMPLO = "share/tavimero-ejemplo/escuela.dat"


def archivos(carpeta):
    """Every file under the folder, as paths relative to it."""
    carpeta = pathlib.Path(carpeta)
    return sorted(p.relative_to(carpeta) for p in carpeta.rglob("*") if not p.is_dir())


def bibliotecas_propias():
    """The program's own shared libraries, which a build with them (the test build) installs
    beside the program; the release build links them into it."""
    cache = (BUILD / "CMakeCache.txt").read_text()
    if "TAVIMERO_SHARED_LIBS:BOOL=ON" not in cache:
        return []
    return [str(pathlib.Path(PROGRAMA).parent / f"libtavimero_{n}.so") for n in ("core", "gui")]


def instala(prefijo):
    subprocess.run(["cmake", "--install", str(BUILD), "--prefix", str(prefijo)], check=True,
                   stdout=subprocess.DEVNULL)


class Arbol(unittest.TestCase):
    """What `cmake --install` puts where, and nothing else."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefijo = pathlib.Path(cls.tmp.name)
        instala(cls.prefijo)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_only_the_program_the_launcher_the_data_and_the_desktop_files(self):
        esperados = {pathlib.Path(p) for p in (LANZADOR, PROGRAMA, ENTRADA, ICONO, EJEMPLO)}
        esperados |= {pathlib.Path(p) for p in bibliotecas_propias()}
        esperados |= {pathlib.Path(DATOS) / p for p in archivos(SOURCE / "data")}
        self.assertEqual(set(archivos(self.prefijo)), esperados)

    def test_the_data_folder_is_shipped_whole_and_unchanged(self):
        datos = archivos(SOURCE / "data")
        for nombre in ("Castellano.IDI", "Castellano.INI", "eureka.wav", "nodos1.tvw",
                       "help/indice.html"):
            self.assertIn(pathlib.Path(nombre), datos)
        for p in datos:
            self.assertTrue(filecmp.cmp(SOURCE / "data" / p, self.prefijo / DATOS / p, shallow=False),
                            p)
        self.assertTrue(filecmp.cmp(SOURCE / "examples/escuela.dat", self.prefijo / EJEMPLO,
                                    shallow=False))

    def test_the_launcher_and_the_program_are_executable(self):
        for p in (LANZADOR, PROGRAMA):
            self.assertTrue(os.access(self.prefijo / p, os.X_OK), p)
        self.assertEqual((self.prefijo / PROGRAMA).read_bytes()[:4], b"\x7fELF")
        self.assertTrue((self.prefijo / LANZADOR).read_text().startswith("#!/bin/bash\n"))

    def test_the_desktop_entry_is_valid_and_starts_the_launcher_with_our_icon(self):
        validador = shutil.which("desktop-file-validate")
        self.assertIsNotNone(validador, "desktop-file-validate is missing: run tools/install-deps.sh")
        r = subprocess.run([validador, str(self.prefijo / ENTRADA)], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        lineas = (self.prefijo / ENTRADA).read_text().splitlines()
        for linea in ("Type=Application", "Exec=tavimero", "Icon=tavimero", "Terminal=false"):
            self.assertIn(linea, lineas)

    def test_the_icon_is_a_square_svg(self):
        raiz = ET.parse(self.prefijo / ICONO).getroot()
        self.assertEqual(raiz.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(raiz.get("width"), raiz.get("height"))


STUB = """#!/bin/sh
# Stands in for the program: says where it started and with what.
{ pwd; for a in "$@"; do echo "$a"; done; } > "$TAVIMERO_PRUEBA_SALIDA"
"""


class Lanzador(unittest.TestCase):
    """The launcher makes or completes the program folder and starts the program inside it;
    here the installed program is replaced by a stand-in that reports its folder and arguments."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefijo = pathlib.Path(cls.tmp.name) / "prefijo"
        instala(cls.prefijo)
        programa = cls.prefijo / PROGRAMA
        programa.write_text(STUB)
        programa.chmod(0o755)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.caso = pathlib.Path(tempfile.mkdtemp(dir=self.tmp.name))
        self.home = self.caso / "home"
        self.home.mkdir()
        self.salida = self.caso / "salida"

    def lanza(self, *args, carpeta=None, lanzador=None):
        env = {k: v for k, v in os.environ.items() if k != "TAVIMERO_HOME"}
        env.update(HOME=str(self.home), TAVIMERO_PRUEBA_SALIDA=str(self.salida))
        if carpeta is not None:
            env["TAVIMERO_HOME"] = str(carpeta)
        return subprocess.run([str(lanzador or self.prefijo / LANZADOR), *args], env=env,
                              cwd=self.caso, capture_output=True, text=True)

    def arranque(self):
        """The folder and the arguments the program was started with."""
        lineas = self.salida.read_text().splitlines()
        return pathlib.Path(lineas[0]), lineas[1:]

    def test_first_start_makes_the_home_folder_from_the_shipped_data(self):
        r = self.lanza("una escuela.tvw", "-x")
        self.assertEqual(r.returncode, 0, r.stderr)
        carpeta = self.home / "Tavimero"
        # The data and, for a newcomer to open, the example school.
        self.assertEqual(archivos(carpeta), sorted(archivos(SOURCE / "data") +
                                                   [pathlib.Path("escuela.dat")]))
        for p in archivos(SOURCE / "data"):
            self.assertTrue(filecmp.cmp(SOURCE / "data" / p, carpeta / p, shallow=False), p)
        self.assertTrue(filecmp.cmp(SOURCE / "examples/escuela.dat", carpeta / "escuela.dat",
                                    shallow=False))
        self.assertEqual(self.arranque(), (carpeta, ["una escuela.tvw", "-x"]))
        # Deleted by the user, it does not come back: only a new folder gets it.
        (carpeta / "escuela.dat").unlink()
        r = self.lanza()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertFalse((carpeta / "escuela.dat").exists())

    def test_the_example_school_never_replaces_a_users_file(self):
        # An empty folder made for the program is new; a folder with the user's things is not.
        for antes, esperado in ((None, True), ({}, True), ({"ESCUELA.DAT": b"own"}, False),
                                ({"mi_centro.dat": b"own"}, False)):
            with self.subTest(antes=antes):
                carpeta = self.caso / f"carpeta{random.randrange(10**9)}"
                if antes is not None:
                    carpeta.mkdir()
                    for nombre, contenido in antes.items():
                        (carpeta / nombre).write_bytes(contenido)
                r = self.lanza(carpeta=carpeta)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual((carpeta / "escuela.dat").exists(), esperado)
                for nombre, contenido in (antes or {}).items():
                    self.assertEqual((carpeta / nombre).read_bytes(), contenido)

    def test_tavimero_home_names_the_folder(self):
        for carpeta in (self.caso / "otra" / "carpeta", pathlib.Path("relativa")):
            with self.subTest(carpeta=carpeta):
                r = self.lanza(carpeta=carpeta)
                self.assertEqual(r.returncode, 0, r.stderr)
                real = (self.caso / carpeta).resolve()
                self.assertEqual(self.arranque(), (real, []))
                self.assertEqual(archivos(real), sorted(archivos(SOURCE / "data") +
                                                        [pathlib.Path("escuela.dat")]))
        self.assertFalse((self.home / "Tavimero").exists())

    def test_what_the_user_has_is_kept_and_the_rest_is_completed(self):
        carpeta = self.home / "Tavimero"
        suyos = {
            "Castellano.IDI": b"[Otros]\r\nS001=traducido\r\n",  # the user's own translation
            "NOPUEDO.WAV": b"own sound",  # the shipped nopuedo.wav under another case
            "help/indice.html": b"<html>own</html>",
            "nodos2.tvw/dentro": b"a folder where a file is shipped",
            "escuela.tvw": b"the user's school",
            "Tavimero.ini": b"[Centro]\r\nNombre=Mi centro\r\n",
        }
        for nombre, contenido in suyos.items():
            (carpeta / nombre).parent.mkdir(parents=True, exist_ok=True)
            (carpeta / nombre).write_bytes(contenido)
        # A link of the user's that leads nowhere is the user's too: nothing is written
        # through it, outside the folder.
        fuera = self.caso / "fuera.tvw"
        (carpeta / "nodos1.tvw").symlink_to(fuera)
        for _ in range(2):  # a later start changes nothing either
            r = self.lanza()
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertFalse(fuera.exists())
            self.assertTrue((carpeta / "nodos1.tvw").is_symlink())
            for nombre, contenido in suyos.items():
                self.assertEqual((carpeta / nombre).read_bytes(), contenido, nombre)
            tiene = {p.as_posix().lower() for p in archivos(carpeta)}
            self.assertEqual(len(tiene), len(archivos(carpeta)), "two names of one file")
            for p in archivos(SOURCE / "data"):
                if p.parts[0] != "nodos2.tvw":
                    self.assertIn(p.as_posix().lower(), tiene)
            self.assertTrue(filecmp.cmp(SOURCE / "data/eureka.wav", carpeta / "eureka.wav",
                                        shallow=False))
            self.assertEqual(self.arranque(), (carpeta, []))

    def test_a_launcher_reached_through_a_link_finds_its_data(self):
        enlace = self.caso / "bin" / "tavimero"
        enlace.parent.mkdir()
        enlace.symlink_to(self.prefijo / LANZADOR)
        r = self.lanza(lanzador=enlace)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(archivos(self.home / "Tavimero"),
                         sorted(archivos(SOURCE / "data") + [pathlib.Path("escuela.dat")]))

    def test_a_folder_that_cannot_be_made_stops_before_the_program(self):
        ocupado = self.caso / "archivo"
        ocupado.write_text("not a folder")
        for carpeta in (ocupado, ocupado / "dentro"):
            with self.subTest(carpeta=carpeta):
                r = self.lanza(carpeta=carpeta)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn("cannot make the program folder", r.stderr)
                self.assertFalse(self.salida.exists())

    def test_a_folder_that_cannot_take_the_data_stops_before_the_program(self):
        if os.geteuid() == 0:
            self.skipTest("root writes into a read-only folder")
        carpeta = self.caso / "solo_lectura"
        carpeta.mkdir(mode=0o555)
        r = self.lanza(carpeta=carpeta)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("cannot copy the shipped data", r.stderr)
        self.assertFalse(self.salida.exists())


class Xvfb:
    """A display of its own for one test. The number is drawn at random away from the low
    ones other servers take; a server that cannot have it, or that stops, gives way to
    another try."""

    def __enter__(self):
        fallos = []
        for _ in range(5):
            numero = random.randrange(100, 1000)
            if self.arranca(numero, fallos):
                return self
        raise RuntimeError("no X server for the test:\n" + "\n".join(fallos))

    def arranca(self, numero, fallos):
        from Xlib import display, error
        leer, escribir = os.pipe()
        errores = tempfile.TemporaryFile()
        self.proceso = subprocess.Popen(
            ["Xvfb", ":%d" % numero, "-displayfd", str(escribir), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(escribir,), stdout=subprocess.DEVNULL, stderr=errores)
        os.close(escribir)
        # The server writes its number and then a line's end: the pipe stays open for both.
        dicho = b""
        while not dicho.endswith(b"\n") and select.select([leer], [], [], 30)[0]:
            parte = os.read(leer, 64)
            if not parte:
                break
            dicho += parte
        os.close(leer)
        dicho = dicho.decode().strip()
        self.display = ":%d" % numero
        limite = time.monotonic() + 10
        while dicho and self.proceso.poll() is None:
            try:
                self.conexion = display.Display(self.display)
                return True
            except (error.DisplayConnectionError, error.ConnectionClosedError):
                if time.monotonic() > limite:
                    break
                time.sleep(0.1)
        self.proceso.kill()
        self.proceso.wait()
        errores.seek(0)
        fallos.append("%s (said %r, ended %s): %s" % (self.display, dicho, self.proceso.returncode,
                                                      errores.read().decode(errors="replace")[-400:]))
        return False

    def __exit__(self, *exc):
        self.conexion.close()
        self.proceso.terminate()
        self.proceso.wait(10)


def ventanas_con_nombre(display):
    """The top-level windows of the display and their names."""
    from Xlib import X
    resultado = []
    pendientes = [display.screen().root]
    while pendientes:
        ventana = pendientes.pop()
        try:
            nombre = ventana.get_wm_name()
            atributos = ventana.get_attributes()
            hijos = ventana.query_tree().children
        except Exception:  # a window that went away meanwhile
            continue
        if nombre and atributos.map_state == X.IsViewable:
            resultado.append((ventana, nombre if isinstance(nombre, str) else nombre.decode("latin-1")))
        pendientes.extend(hijos)
    return resultado


class Paquete(unittest.TestCase):
    """The Debian package: its control fields and files, and the program unpacked from it,
    started by its launcher with a fresh home on a display of its own."""

    DEPENDENCIAS = ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6",
                    "libqt6multimedia6", "qt6-qpa-plugins", "qt6-translations-l10n",
                    "fonts-liberation2", "fonts-dejavu-core")

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        tmp = pathlib.Path(cls.tmp.name)
        r = subprocess.run(["cpack", "-G", "DEB", "--config", str(BUILD / "CPackConfig.cmake"),
                            "-B", str(tmp / "paquete")], capture_output=True, text=True)
        if r.returncode != 0:
            cls.tmp.cleanup()
            raise RuntimeError("cpack failed:\n" + r.stdout + r.stderr)
        debs = list((tmp / "paquete").glob("tavimero_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.raiz = tmp / "raiz"
        subprocess.run(["dpkg-deb", "-x", str(cls.deb), str(cls.raiz)], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def campo(self, nombre):
        return subprocess.run(["dpkg-deb", "-f", str(self.deb), nombre], check=True,
                              capture_output=True, text=True).stdout.strip()

    def test_control_fields_declare_what_the_program_needs(self):
        self.assertEqual(self.campo("Package"), "tavimero")
        self.assertEqual(self.campo("Section"), "education")
        self.assertTrue(self.campo("Maintainer"))
        paquetes = {d.strip().split(" ")[0] for d in self.campo("Depends").split(",")}
        for p in self.DEPENDENCIAS:
            self.assertIn(p, paquetes)

    def test_files_go_under_usr(self):
        listado = subprocess.run(["dpkg-deb", "-c", str(self.deb)], check=True,
                                 capture_output=True, text=True).stdout
        nombres = {linea.split()[-1] for linea in listado.splitlines()}
        for p in (LANZADOR, PROGRAMA, ENTRADA, ICONO, DATOS + "/Castellano.IDI"):
            self.assertIn("./usr/" + p, nombres)
        self.assertEqual([p for p in archivos(self.raiz) if p.parts[0] != "usr"], [])

    def test_the_unpacked_program_opens_its_main_window_in_a_new_home_and_quits(self):
        from Xlib import X, protocol
        home = pathlib.Path(self.tmp.name) / "home"
        home.mkdir()
        with Xvfb() as servidor:
            env = {k: v for k, v in os.environ.items()
                   if k not in ("TAVIMERO_HOME", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
            env.update(HOME=str(home), DISPLAY=servidor.display, ASAN_OPTIONS="detect_leaks=0")
            programa = subprocess.Popen([str(self.raiz / "usr" / LANZADOR)], env=env,
                                        cwd=self.tmp.name, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
            try:
                pantalla = servidor.conexion
                principal = None
                limite = time.monotonic() + 120
                while principal is None and time.monotonic() < limite:
                    self.assertIsNone(programa.poll(), "the program ended before its window showed")
                    nombres = ventanas_con_nombre(pantalla)
                    principal = next((v for v, n in nombres if n.startswith("Tavimero")), None)
                    if principal is None:
                        time.sleep(0.2)
                self.assertIsNotNone(principal, "no main window")
                self.assertEqual([n for v, n in nombres if v.id != principal.id], [],
                                 "another window beside the main one")
                # Closed as a window manager closes it.
                protocolos = pantalla.intern_atom("WM_PROTOCOLS")
                cerrar = pantalla.intern_atom("WM_DELETE_WINDOW")
                principal.send_event(protocol.event.ClientMessage(
                    window=principal, client_type=protocolos, data=(32, [cerrar, X.CurrentTime, 0, 0, 0])))
                pantalla.flush()
                salida, _ = programa.communicate(timeout=60)
            finally:
                if programa.poll() is None:
                    programa.kill()
                    programa.wait()
            self.assertEqual(programa.returncode, 0, salida.decode(errors="replace"))
        carpeta = home / "Tavimero"
        tiene = set(archivos(carpeta))
        for p in archivos(SOURCE / "data"):
            self.assertIn(p, tiene)
        self.assertIn(pathlib.Path("escuela.dat"), tiene)
        # The program made its own tables in the folder it was started in.
        self.assertTrue(tiene - set(archivos(SOURCE / "data")) - {pathlib.Path("escuela.dat")},
                        "the program wrote nothing there")


if __name__ == "__main__":
    clases = {"arbol": Arbol, "lanzador": Lanzador, "paquete": Paquete}
    if len(sys.argv) != 4 or sys.argv[1] not in clases:
        sys.exit(__doc__)
    BUILD = pathlib.Path(sys.argv[2]).resolve()
    SOURCE = pathlib.Path(sys.argv[3]).resolve()
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(clases[sys.argv[1]])
    resultado = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if resultado.wasSuccessful() else 1)
