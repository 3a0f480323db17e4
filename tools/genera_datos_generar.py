#!/usr/bin/env python3
"""Writes the generation window's data files into data/: the options trees nodos1.tvw
(normal generation) and nodos2.tvw (advanced generation), Windows-1252 text, and the two
sounds eureka.wav (a run finished) and nopuedo.wav (a block cannot be placed), small
16-bit mono WAV files made here from sine tones.

    python3 tools/genera_datos_generar.py [DATA_FOLDER]
"""
import math
import struct
import sys
import wave
from pathlib import Path

NO, SI, OBL = 0, 1, 2


def option(caption, children, checked):
    lines = [f"{caption}|{caption}|{children[checked][2]}"]
    for i, (text, key, icon) in enumerate(children):
        mark = "|x" if i == checked else ""
        lines.append(f"  {text}|{key}|{icon}{mark}")
    return lines


def tree(advanced):
    no_si = [("No", "SNo", NO), ("Si", "SSi", SI)]
    levels = no_si + [("Obligatoria", "SObl", OBL)]
    out = ["; Opciones de la generaci\u00f3n " + ("avanzada" if advanced else "normal"),
           "; opci\u00f3n: texto|clave|icono; hijo (sangrado): texto|clave|icono|x si est\u00e1 marcado"]
    out += option("Ponderaci\u00f3n", levels, 0)
    out += option("Alternancia", [("No", "SNo", NO), ("Si", "SSi", SI),
                                  ("Obligatoria", "SObl", OBL), ("Absoluta", "SAbs", 3)], 0)
    out += option("Contig\u00fcidad", levels, 0)
    out += option("Preferencias", levels, 0)
    out += option("Prohibiciones", no_si, 1)
    if advanced:
        out += option("Mostrar Cambios", no_si, 0)
    out += option("Asig. con ponderaci\u00f3n alta",
                  [("??", "SIndiferente", 4), ("Principio", "SPrincipio", 5),
                   ("Final", "SFinal", 6), ("Alternas", "SAlternas", 7)], 0)
    out += option("Sesiones en mitad de una hora", no_si, 0)
    out += option("Cambio de edificio solo en cortes", no_si, 1)
    out += option("M\u00ednimo de sesiones por profesor", no_si, 0)
    return "\r\n".join(out) + "\r\n"


def sound(path, notes, rate=11025):
    frames = bytearray()
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            # a short fade at both ends keeps the tone from clicking
            env = min(1.0, i / (rate * 0.01), (n - i) / (rate * 0.01))
            v = 0.4 * env * math.sin(2 * math.pi * freq * i / rate) if freq else 0.0
            frames += struct.pack("<h", int(v * 32767))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "nodos1.tvw").write_bytes(tree(False).encode("cp1252"))
    (folder / "nodos2.tvw").write_bytes(tree(True).encode("cp1252"))
    # Rising notes for a finished run, a low double tone for a block that will not go in.
    sound(folder / "eureka.wav", [(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.25), (0, 0.4)])
    sound(folder / "nopuedo.wav", [(220, 0.2), (0, 0.08), (196, 0.3), (0, 0.6)])


if __name__ == "__main__":
    main()
