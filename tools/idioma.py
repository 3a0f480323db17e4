#!/usr/bin/env python3
"""Writes or checks the shipped language files data/Castellano.IDI and Castellano.INI.

Every window's section holds its caption and the captions of its translatable
components, as the windows are built (the tool volcado_ventanas lists them for every
window registered in the window gallery, tests/gui/galeria). A captioned widget that the
translation cannot reach (no component name) fails both modes. The section "Otros" (and
any section a TextoMensajeSeccion call names) holds every message key with its built-in
Spanish default, found in the sources wherever a key is written beside its default: a
call whose first argument is a key literal ("S" and a letter) followed by its default, as
TextoMensaje and the wrappers around it are called; a key followed by its default as a
later argument of any call or as an entry of a table ({"SSolido", "Sólido"}), the
default written as literals or as the name of a constexpr text of the sources; there
the key is "S", a capital and at least one small letter (or "Sww"), and a literal that
follows another literal in a list, or that is also a name in its file's code, is a
component's name, not a key; the keys a TextoMensajeSeccion call takes through a variable
(given a literal in its file) or a table (an entry {"LTextoAsig", "Escriba ...", ...} of its
file), in the call's section; and the keys of the generation window's options trees
(data/nodos*.tvw), each with the caption the tree file gives it. When the sources give a key several defaults, the file
keeps the one most calls give (one file serves every window that uses the key); on a tie
the one of a source marked "idioma: textos de referencia" (a table of texts that names
each key with the default its window shows), else the first found. The files are
Windows-1252 with CRLF line ends.

  idioma.py --escribe  --volcador build/test/tests/volcado_ventanas <source root>
  idioma.py --comprueba --volcador build/test/tests/volcado_ventanas <source root>
  idioma.py --autoprueba     (the checker's own cases)
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

SOURCE_FOLDERS = ["platform", "model", "files", "engine", "editing", "shell", "solution",
                  "dataentry", "printing"]
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
LITERALS = r'(?:%s\s*)+' % LITERAL
KEY_CALL = re.compile(r'\(\s*"(S[A-Za-z]\w*)"\s*,\s*(%s)' % LITERALS)
# A key beside its default anywhere else: a later argument or a table entry. The default
# is literals or the name of a constexpr text.
KEY_PAIR = re.compile(r'([,{])\s*"(S(?:ww|[A-Z])\w*)"\s*,\s*(%s|[A-Za-z_]\w*)' % LITERALS)
CONSTANT = re.compile(r'constexpr[^;=(){}]*?\b([A-Za-z_]\w*)\s*=\s*(%s)\s*;' % LITERALS)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/|(%s)' % LITERAL, re.S)
SECTION_CALL = re.compile(r'TextoMensajeSeccion\(\s*"(\w+)"\s*,\s*"(\w+)"\s*,\s*(%s)' % LITERALS)
# A section's key that reaches the call through a variable or a table: the key argument is
# a name or an expression (p.clave, kPasos[i].clave), the default literals or another.
SECTION_INDIRECT = re.compile(
    r'TextoMensajeSeccion\(\s*"(\w+)"\s*,\s*([A-Za-z_][\w.\[\]>-]*)\s*,\s*(%s|[A-Za-z_][\w.\[\]>-]*)'
    % LITERALS)
# A table entry that names a key beside its default: {"LTextoAsig", "Escriba ...", ...
SECTION_ENTRY = re.compile(r'\{\s*"([A-Za-z]\w*)"\s*,\s*(%s|[A-Za-z_]\w*)\s*([,}])\s*(%s)?'
                           % (LITERALS, LITERAL))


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


def read_sources(root):
    """(path, text) of every source file, comments blanked out (literals kept)."""
    sources = []
    for folder in SOURCE_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in sorted(os.walk(base)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    src = f.read()
                src = COMMENT.sub(lambda m: m.group(0) if m.group(1) else " ", src)
                sources.append((path, src))
    return sources


def key_pairs(src, constants):
    """(key, default literals) of the keys written beside their default outside a call's
    first argument."""
    names = set(re.findall(r"\b[A-Za-z_]\w*\b", re.sub(LITERAL, " ", src)))
    for m in KEY_PAIR.finditer(src):
        key, default = m.group(2), m.group(3)
        if not key.startswith("Sww") and not re.search("[a-z]", key):
            continue  # all capitals: a field's or a setting's name
        if key in names:
            continue  # a component's name, the same as its member's
        if m.group(1) == "," and src[:m.start()].rstrip().endswith('"'):
            continue  # one of a list of names
        if re.fullmatch(r'"S[A-Z]\w*"', default):
            continue  # one of a list of keys
        if not default.startswith('"'):
            if default not in constants:
                continue
            default = constants[default]
        yield key, default


def section_keys(src, constants):
    """(section, key, default literals) of the keys a TextoMensajeSeccion call of the file
    takes through a variable or a table entry. A key in a plain variable is one given a
    literal in the file (clave = "LTexto"), with the call's literal default; a key read from
    a table (p.clave) is any table entry of the file that holds a key beside its default.
    A name alone that the file never gives a literal is a wrapper's parameter: its callers
    name the key."""
    for m in SECTION_INDIRECT.finditer(src):
        section, key, default = m.group(1), m.group(2), m.group(3)
        if re.fullmatch(r"[A-Za-z_]\w*", key):
            if not default.startswith('"'):
                continue
            for v in re.finditer(r'\b%s\s*=\s*([^;=]*);' % re.escape(key), src):
                for k in re.findall(r'"([A-Za-z]\w*)"', v.group(1)):
                    yield section, k, default
            continue
        for e in SECTION_ENTRY.finditer(src):
            k, d, after, following = e.group(1), e.group(2), e.group(3), e.group(4)
            if not d.startswith('"'):
                if d not in constants:
                    continue
                d = constants[d]
            # A list of names ({"TabNomAsg", "TabProfes", "TabGrupos"}) holds no text.
            if (re.fullmatch(r'"\w+"', d.strip()) and after == ","
                    and following and re.fullmatch(r'"\w+"', following)):
                continue
            yield section, k, d


def scan_messages(root, warnings):
    # Every default each key is given, in the order found, with how often.
    defaults = {}
    pinned = {}
    sources = read_sources(root)
    constants = {}
    for _, src in sources:
        for m in CONSTANT.finditer(src):
            constants.setdefault(m.group(1), m.group(2))
    for path, src in sources:
        items = [("Otros", m.group(1), m.group(2)) for m in KEY_CALL.finditer(src)]
        items += [("Otros", k, d) for k, d in key_pairs(src, constants)]
        items += [(m.group(1), m.group(2), m.group(3)) for m in SECTION_CALL.finditer(src)]
        items += list(section_keys(src, constants))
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
    if res.returncode == 3:
        # Captions that no language file can reach: each must get a component name of
        # its own, or be marked as set at run time.
        sys.stdout.write(res.stderr.decode("utf-8", "replace"))
        raise SystemExit("idioma.py: captions outside the language file; give each widget "
                         "its component name (objectName), or mark a caption set at run time "
                         "with the property tavimeroSinTraducir")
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


def compare(data, targets):
    """The faults of the shipped files against what they must hold, one line each."""
    faults = []
    expected = parse(data)
    for t in targets:
        try:
            with open(t, "rb") as f:
                shipped = f.read()
        except OSError:
            faults.append("missing: %s" % t)
            continue
        if shipped == data:
            continue
        have = parse(shipped)
        differ = ["%s: [%s] %s: file %r, windows and messages %r"
                  % (os.path.basename(t), k[0], k[1], have.get(k), expected.get(k))
                  for k in sorted(set(expected) | set(have)) if expected.get(k) != have.get(k)]
        faults += differ or ["%s: differs in its bytes" % os.path.basename(t)]
    return faults


# The checker's own cases: small source trees, the message keys they must give and
# those they must not.
SELF_TEST_SOURCES = {
    "engine/Falta.cpp": (
        'void f() {\n'
        '  AnadeFalta("NOMASG", linea, 0, "SErrUno",\n'
        '             "Uno en l\\xEDnea %d", linea + 1);\n'
        '  Cargas(Grupos, NumLineaGrup, "SHueHor",\n'
        '         "Huecos: " "en grupo", "GRUPOS");\n'
        '  TextoGen("Sgenerando", "G E N");\n'
        '  // Mensaje("SComen' 'tado", "no");\n'
        '  Texto("SESI", 28);\n'
        '  seccion = {"SErrGrup", "EN GRUPOS:"};\n'
        '}\n'),
    "engine/Opciones.h": 'inline constexpr std::string_view OpPond = "Ponderaci\\xF3n";\n',
    "engine/Opciones.cpp": 'constexpr T kOp[] = {\n    {"SGenParPond", OpPond},\n};\n',
    "solution/forms/Color.cpp": (
        'static const char* const k[2][2] = {{"SSolido", "S\\xF3lido"},\n'
        '                                    {"SCruz", "Cruz"}};\n'
        'const char* const kRejillas[] = {"DBGridUno", "SGRes' 'Pref", "OvcTablePGA"};\n'
        'const char* const kDias[] = {"SLunes", "SMartes"};\n'
        'const char* const kNombres[] = {"VIERNES", "SABADO", "DOMINGO"};\n'
        'Campo c[] = {{&SEAlter, "SE' 'Alter", "ALTER", "Alternancia"}};\n'
        'void g() { SEAlter->setValue(0); }\n'),
    # Keys of a section of their own, reaching the lookup through a table and a variable;
    # a wrapper passing its parameter on names no key.
    "shell/forms/Pasos.cpp": (
        'const TPaso kPasos[2] = {\n'
        '    {"LTextoUno", "Escriba la primera " "l\\xEDnea.", "TabUno", 1032},\n'
        '    {"LTextoDos", TextoDos, "TabDos", 1033},\n'
        '};\n'
        'const char* const kPestanas[] = {"TabUno", "TabDos", "TabTres"};\n'
        'void Paso(int i) {\n'
        '  const TPaso& p = kPasos[i];\n'
        '  TextoMensajeSeccion("Asistente", p.clave, p.defecto, buf, sizeof buf);\n'
        '  const char* clave = i ? "LFinal" : "LInicio";\n'
        '  if (i > 5) clave = "LFinal";\n'
        '  TextoMensajeSeccion("Asistente", clave, "Fin", buf, sizeof buf);\n'
        '}\n'
        'std::string Texto(std::string_view clave, std::string_view defecto) {\n'
        '  return TextoMensajeSeccion("Otros", clave, defecto, buf, 500);\n'
        '}\n'),
    "shell/forms/Pasos.h": 'inline constexpr const char* TextoDos = "Revise las horas.";\n',
}
SELF_TEST_KEYS = {
    "SErrUno": "Uno en l\xednea %d", "SHueHor": "Huecos: en grupo", "Sgenerando": "G E N",
    "SErrGrup": "EN GRUPOS:", "SGenParPond": "Ponderaci\xf3n", "SSolido": "S\xf3lido",
    "SCruz": "Cruz",
}
SELF_TEST_SECTION_KEYS = {
    ("Asistente", "LTextoUno"): "Escriba la primera l\xednea.",
    ("Asistente", "LTextoDos"): "Revise las horas.", ("Asistente", "LFinal"): "Fin",
    ("Asistente", "LInicio"): "Fin",
}


def self_test():
    bad = []
    with tempfile.TemporaryDirectory() as d:
        for path, text in SELF_TEST_SOURCES.items():
            os.makedirs(os.path.join(d, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(d, path), "w") as f:
                f.write(text)
        scanned = scan_messages(d, [])
        found = {k: v for (section, k), v in scanned.items() if section == "Otros"}
        if found != SELF_TEST_KEYS:
            bad.append("keys found %r, expected %r" % (found, SELF_TEST_KEYS))
        found = {k: v for k, v in scanned.items() if k[0] != "Otros"}
        if found != SELF_TEST_SECTION_KEYS:
            bad.append("section keys found %r, expected %r" % (found, SELF_TEST_SECTION_KEYS))
        # A shipped file that lacks one of them fails the check, naming the key.
        entries = {("Otros", k): v for k, v in SELF_TEST_KEYS.items()}
        target = os.path.join(d, "Castellano.IDI")
        with open(target, "wb") as f:
            f.write(compose(entries))
        if compare(compose(entries), [target]):
            bad.append("a complete file fails the check")
        del entries[("Otros", "SCruz")]
        with open(target, "wb") as f:
            f.write(compose(entries))
        faults = compare(compose({("Otros", k): v for k, v in SELF_TEST_KEYS.items()}), [target])
        if not any("SCruz" in x for x in faults):
            bad.append("a file without SCruz passes the check: %r" % faults)
    return bad


def main():
    if sys.argv[1:] == ["--autoprueba"]:
        bad = self_test()
        for b in bad:
            print(b)
        print("idioma.py self-test:", "failed" if bad else "ok")
        return 1 if bad else 0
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
    faults = compare(data, targets)
    for f in faults:
        print(f)
    if faults:
        print("The language files disagree with the windows and messages; regenerate them "
              "with: cmake --build <build folder> --target castellano_idi")
        return 1
    print("language files agree: %d keys" % len(parse(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
