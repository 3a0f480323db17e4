#!/usr/bin/env python3
"""Writes or checks the shipped language files data/Castellano.IDI and Castellano.INI.

Every window's section holds its caption and the captions of its translatable
components, as the windows are built (the tool volcado_ventanas lists them for every
window registered in the window gallery, tests/gui/galeria). The section "Otros" (and
any section a TextoMensajeSeccion call names) holds every message key with its built-in
Spanish default, found in the sources: a call whose first argument is a key literal
("S" and a capital letter, or "Sww" for the texts of the data dialogs) followed by a
string literal, as TextoMensaje and the
wrappers around it are called; and the keys of the generation window's options trees
(data/nodos*.tvw), each with the caption the tree file gives it. When the sources give a key several defaults, the file
keeps the one most calls give (one file serves every window that uses the key); on a tie
the one of a source marked "idioma: textos de referencia" (a table of texts that names
each key with the default its window shows), else the first found. The files are
Windows-1252 with CRLF line ends.

  idioma.py --escribe  --volcador build/test/tests/volcado_ventanas <source root>
  idioma.py --comprueba --volcador build/test/tests/volcado_ventanas <source root>
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_FOLDERS = ["platform", "model", "files", "engine", "editing", "shell", "solution",
                  "dataentry", "printing"]
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
LITERALS = r'(?:%s\s*)+' % LITERAL
KEY_CALL = re.compile(r'\(\s*"(S(?:[A-Z]|ww)\w*)"\s*,\s*(%s)' % LITERALS)
SECTION_CALL = re.compile(r'TextoMensajeSeccion\(\s*"(\w+)"\s*,\s*"(\w+)"\s*,\s*(%s)' % LITERALS)


def decode_literals(text):
    """The bytes of adjacent C string literals, as a Windows-1252 str."""
    out = bytearray()
    for lit in re.findall(LITERAL, text):
        body = lit[1:-1]
        i = 0
        while i < len(body):
            c = body[i]
            if c != "\\":
                out += c.encode("cp1252", "replace")
                i += 1
                continue
            n = body[i + 1]
            i += 2
            if n == "x":
                j = i
                while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                    j += 1
                out.append(int(body[i:j], 16) & 0xFF)
                i = j
            elif n in "01234567":
                j = i - 1
                while j < len(body) and j < i + 2 and body[j] in "01234567":
                    j += 1
                out.append(int(body[i - 1:j], 8) & 0xFF)
                i = j
            else:
                out += {"n": b"\n", "t": b"\t", "r": b"\r", "\\": b"\\", '"': b'"',
                        "'": b"'", "?": b"?", "a": b"\a", "0": b"\0"}.get(n, n.encode())
    return out.decode("cp1252")


REFERENCE_MARK = "idioma: textos de referencia"


def scan_messages(root, warnings):
    # Every default each key is given, in the order found, with how often.
    defaults = {}
    pinned = {}
    for folder in SOURCE_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in sorted(os.walk(base)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    src = f.read()
                items = [("Otros", m.group(1), m.group(2)) for m in KEY_CALL.finditer(src)]
                items += [(m.group(1), m.group(2), m.group(3)) for m in SECTION_CALL.finditer(src)]
                reference = REFERENCE_MARK in src
                for section, key, lits in items:
                    value = decode_literals(lits).replace("\n", "\\n")
                    k = (section, key)
                    counts = defaults.setdefault(k, {})
                    if counts and value not in counts:
                        warnings.append("%s/%s has two defaults (%s)"
                                        % (section, key, os.path.relpath(path, root)))
                    counts[value] = counts.get(value, 0) + 1
                    if reference:
                        pinned.setdefault(k, value)
    # The default most calls give is shipped; on a tie the reference table's, else the
    # first found.
    found = {}
    for k, counts in defaults.items():
        most = max(counts.values())
        tied = [v for v, n in counts.items() if n == most]
        found[k] = pinned[k] if k in pinned and pinned[k] in tied else tied[0]
    return found


def scan_trees(root, warnings):
    """The children of the options trees: "text|key|icon[|x]" on an indented line."""
    found = {}
    data = os.path.join(root, "data")
    for name in sorted(os.listdir(data)):
        if not re.fullmatch(r"nodos\d*\.tvw", name, re.IGNORECASE):
            continue
        with open(os.path.join(data, name), "rb") as f:
            lines = f.read().decode("cp1252").splitlines()
        for line in lines:
            if not line[:1].isspace() or line.lstrip().startswith(";"):
                continue
            fields = [x.strip() for x in line.split("|")]
            if len(fields) < 2 or not re.fullmatch(r"S[A-Z]\w*", fields[1]):
                continue
            k = ("Otros", fields[1])
            if k in found and found[k] != fields[0]:
                warnings.append("%s/%s has two captions in the trees" % k)
                continue
            found[k] = fields[0]
    return found


def unescape(v):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)), v)


def dump_windows(dumper, warnings):
    res = subprocess.run([dumper], capture_output=True, check=False)
    if res.returncode != 0:
        sys.stderr.write(res.stderr.decode("utf-8", "replace"))
        raise SystemExit("idioma.py: %s failed" % dumper)
    for line in res.stderr.decode("utf-8", "replace").splitlines():
        if line.startswith("volcado_ventanas:"):
            warnings.append(line)
    found = {}
    for line in res.stdout.decode("utf-8").splitlines():
        section, key, value = line.split("\t")
        value = unescape(value)
        # A line break is held as the two characters "\n"; the form translation turns
        # them back. A lone carriage return has no place in a caption.
        value = value.replace("\r\n", "\n").replace("\r", "")
        value = value.replace("\n", "\\n")
        found[(section, key)] = value
    return found


def ini_value(v):
    # The reader trims blanks and drops one pair of surrounding quotes.
    if v != v.strip() or (len(v) >= 2 and v[0] == v[-1] and v[0] in "\"'"):
        return '"%s"' % v
    return v


def compose(entries):
    sections = {}
    for (section, key), value in entries.items():
        sections.setdefault(section, {})[key] = value
    lines = []
    for section in sorted(sections, key=str.lower):
        lines.append("[%s]" % section)
        for key in sorted(sections[section], key=str.lower):
            lines.append("%s=%s" % (key, ini_value(sections[section][key])))
        lines.append("")
    return ("\r\n".join(lines)).encode("cp1252")


def parse(data):
    entries, section = {}, None
    for line in data.decode("cp1252").split("\r\n"):
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        elif "=" in line and section is not None:
            k, v = line.split("=", 1)
            entries[(section, k)] = v
    return entries


def main():
    ap = argparse.ArgumentParser()
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--escribe", action="store_true")
    mode.add_argument("--comprueba", action="store_true")
    ap.add_argument("--volcador", required=True)
    ap.add_argument("root")
    args = ap.parse_args()

    warnings = []
    entries = dump_windows(args.volcador, warnings)
    messages = scan_trees(args.root, warnings)
    messages.update(scan_messages(args.root, warnings))
    for k, v in messages.items():
        if k in entries and entries[k] != v:
            warnings.append("%s/%s is both a caption and a message" % k)
            continue
        entries[k] = v
    data = compose(entries)
    for w in warnings:
        sys.stderr.write("warning: %s\n" % w)

    targets = [os.path.join(args.root, "data", "Castellano." + e) for e in ("IDI", "INI")]
    if args.escribe:
        os.makedirs(os.path.dirname(targets[0]), exist_ok=True)
        for t in targets:
            with open(t, "wb") as f:
                f.write(data)
        print("written: %d keys in %s" % (len(entries), ", ".join(targets)))
        return 0
    faults = 0
    expected = parse(data)
    for t in targets:
        try:
            with open(t, "rb") as f:
                shipped = f.read()
        except OSError:
            print("missing: %s" % t)
            faults += 1
            continue
        if shipped == data:
            continue
        faults += 1
        have = parse(shipped)
        for k in sorted(set(expected) | set(have)):
            if expected.get(k) != have.get(k):
                print("%s: [%s] %s: file %r, windows and messages %r"
                      % (os.path.basename(t), k[0], k[1], have.get(k), expected.get(k)))
    if faults:
        print("The language files disagree with the windows and messages; regenerate them "
              "with: cmake --build <build folder> --target castellano_idi")
        return 1
    print("language files agree: %d keys" % len(expected))
    return 0


if __name__ == "__main__":
    sys.exit(main())
