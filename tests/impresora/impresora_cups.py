#!/usr/bin/env python3
"""A print on a real printer queue, read back from what the printer produced.

Starts a print system of its own (cupsd with its configuration, spool and socket in a
temporary folder; the system's filters and backends), adds a cups-pdf queue that writes
into that folder, runs the program's print scenario against it (the group timetables of
the example school printed from the preview through the system's print dialog), waits for
the job and checks the PDF that the printer wrote: page count, page size, the group
abbreviations and the product label in its text.

usage: impresora_cups.py <scenario program>
"""
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

COLA = "TavimeroPrueba"
BACKEND = "/usr/lib/cups/backend/cups-pdf"
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"
CONF_PDF = "/etc/cups/cups-pdf.conf"


def falla(texto):
    print("impresora_cups: " + texto, file=sys.stderr)
    sys.exit(1)


def herramienta(nombre):
    ruta = shutil.which(nombre) or shutil.which(nombre, path="/usr/sbin:/usr/bin")
    if not ruta:
        falla(f"'{nombre}' not found: the set-up (tools/install-deps.sh) installs cups, "
              "printer-driver-cups-pdf and poppler-utils")
    return ruta


class InstanciaPdf:
    """A cups-pdf instance of the test's own, writing into a folder of the test's own.

    cups-pdf reads /etc/cups/cups-pdf-NAME.conf for a queue whose device is cups-pdf:/NAME
    (it looks nowhere else), so the test writes one such file, named after its own process,
    the system's settings with Out pointed at its folder: any PDF found there is the job of
    this test, whatever else prints at the same time. The file goes when the test ends."""

    def __init__(self, carpeta):
        self.nombre = f"tavimero{os.getpid()}"
        self.uri = "cups-pdf:/" + self.nombre
        self.salida = os.path.join(carpeta, "pdf")
        self.conf = os.path.join(os.path.dirname(CONF_PDF), f"cups-pdf-{self.nombre}.conf")
        lineas = []
        try:
            with open(CONF_PDF, encoding="latin-1") as f:
                lineas = [l for l in f if not re.match(r"\s*Out\s", l)]
        except OSError:
            pass
        with open(self.conf, "w", encoding="latin-1") as f:
            f.writelines(lineas)
            f.write(f"\nOut {self.salida}\n")

    def quita(self):
        try:
            os.remove(self.conf)
        except FileNotFoundError:
            pass

    def pdfs(self):
        if not os.path.isdir(self.salida):
            return []
        return sorted(os.path.join(self.salida, n) for n in os.listdir(self.salida)
                      if n.lower().endswith(".pdf"))


class Cupsd:
    """A scheduler of our own in a temporary folder, listening on a local socket only."""

    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.socket = os.path.join(carpeta, "cups.sock")
        self.proceso = None
        raiz = os.path.join(carpeta, "etc")
        for sub in ("etc/ppd", "spool/tmp", "cache", "run", "log"):
            os.makedirs(os.path.join(carpeta, sub), exist_ok=True)
        os.chmod(os.path.join(carpeta, "spool"), 0o710)
        with open(os.path.join(raiz, "cupsd.conf"), "w") as f:
            f.write(f"""LogLevel warn
Listen {self.socket}
Browsing No
WebInterface No
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")
        with open(os.path.join(raiz, "cups-files.conf"), "w") as f:
            f.write(f"""ServerRoot {raiz}
RequestRoot {carpeta}/spool
TempDir {carpeta}/spool/tmp
CacheDir {carpeta}/cache
StateDir {carpeta}/run
ErrorLog {carpeta}/log/error_log
AccessLog {carpeta}/log/access_log
PageLog {carpeta}/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
""")
        self.raiz = raiz

    def arranca(self, cupsd):
        self.proceso = subprocess.Popen(
            [cupsd, "-f", "-c", os.path.join(self.raiz, "cupsd.conf"),
             "-s", os.path.join(self.raiz, "cups-files.conf")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        for _ in range(100):
            if self.proceso.poll() is not None:
                salida = self.proceso.stdout.read().decode(errors="replace")
                falla("the print system (cupsd) could not start:\n" + salida + self.registro())
            if os.path.exists(self.socket):
                return
            time.sleep(0.1)
        falla("the print system (cupsd) did not open its socket in 10 s" + self.registro())

    def registro(self):
        ruta = os.path.join(self.carpeta, "log", "error_log")
        if os.path.exists(ruta):
            with open(ruta, errors="replace") as f:
                return "\n--- cupsd error_log ---\n" + f.read()[-4000:]
        return ""

    def para(self):
        if self.proceso and self.proceso.poll() is None:
            self.proceso.send_signal(signal.SIGTERM)
            try:
                self.proceso.wait(10)
            except subprocess.TimeoutExpired:
                self.proceso.kill()


def pdf_info(ruta):
    salida = subprocess.run([herramienta("pdfinfo"), ruta], capture_output=True, text=True,
                            check=True).stdout
    paginas = int(re.search(r"^Pages:\s+(\d+)", salida, re.M).group(1))
    m = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", salida, re.M)
    return paginas, float(m.group(1)), float(m.group(2))


def comprueba(ruta, abrevs):
    """What is wrong with the printed file, and a line that says what it holds."""
    paginas, ancho, alto = pdf_info(ruta)
    texto = subprocess.run([herramienta("pdftotext"), "-layout", ruta, "-"],
                           capture_output=True, text=True, check=True).stdout
    errores = []
    if paginas != len(abrevs):
        errores.append(f"{paginas} pages for {len(abrevs)} groups")
    if abs(ancho - 595.28) > 1.5 or abs(alto - 841.89) > 1.5:
        errores.append(f"page {ancho} x {alto} pt, not A4 portrait")
    if "Tavimero Q10" not in texto:
        errores.append("no 'Tavimero Q10' on paper")
    for g in abrevs:
        if not re.search(r"(^|\s)" + re.escape(g) + r"(\s|$)", texto):
            errores.append(f"group {g} not on paper")
    return errores, f"{paginas} pages of {ancho} x {alto} pt"


def main():
    if len(sys.argv) != 2:
        falla(__doc__)
    programa = sys.argv[1]
    cupsd, lpadmin, lpstat = herramienta("cupsd"), herramienta("lpadmin"), herramienta("lpstat")
    herramienta("pdftotext")
    if not os.path.exists(BACKEND) or not os.path.exists(PPD):
        falla("the cups-pdf printer (printer-driver-cups-pdf) is not installed")
    if os.getuid() != 0:
        falla("the print system of the test runs as root (its cups-pdf backend runs as root)")

    with tempfile.TemporaryDirectory(prefix="tavimero-cups-") as carpeta:
        os.chmod(carpeta, 0o755)
        servidor = Cupsd(carpeta)
        instancia = InstanciaPdf(carpeta)
        entorno = dict(os.environ, CUPS_SERVER=servidor.socket)
        try:
            servidor.arranca(cupsd)
            r = subprocess.run([lpadmin, "-p", COLA, "-v", instancia.uri, "-E", "-P", PPD,
                                "-o", "pdftops-renderer-default=pdftocairo"],
                               env=entorno, capture_output=True, text=True)
            if r.returncode != 0:
                falla("the queue could not be added: " + r.stderr + servidor.registro())

            grupos = os.path.join(carpeta, "grupos.txt")
            r = subprocess.run([programa],
                               env=dict(entorno, TAVIMERO_COLA=COLA, TAVIMERO_GRUPOS=grupos),
                               timeout=600)
            if r.returncode != 0:
                falla("the print scenario failed" + servidor.registro())
            with open(grupos, encoding="utf-8") as f:
                abrevs = [g for g in f.read().split("\n") if g]

            # The job done, and the file the printer wrote.
            nuevo = None
            for _ in range(1200):
                pendientes = subprocess.run([lpstat, "-o", COLA], env=entorno,
                                            capture_output=True, text=True).stdout.strip()
                hechos = instancia.pdfs()
                if not pendientes and hechos:
                    if len(hechos) > 1:
                        falla(f"{len(hechos)} PDFs from one job: {hechos}")
                    nuevo = hechos[0]
                    break
                time.sleep(0.1)
            if not nuevo:
                falla(f"no PDF from the printer in {instancia.salida} after 120 s"
                      + servidor.registro())
            errores, resumen = comprueba(nuevo, abrevs)
            if errores:
                # The test's folder goes with it: the printer's file is kept outside it.
                guardado = os.path.join(tempfile.gettempdir(), "impresora_cups-fallo.pdf")
                shutil.copyfile(nuevo, guardado)
                falla("; ".join(errores) + f" (the printer's file is kept: {guardado})")
        finally:
            servidor.para()
            instancia.quita()
    print(f"impresora_cups: {resumen} printed through {COLA}: " + ", ".join(abrevs))


if __name__ == "__main__":
    main()
