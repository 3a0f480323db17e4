#!/usr/bin/env python3
"""Guards the direction of dependencies between the source folders.

Every folder may include only the folders listed for it below (and itself); no two
folders may include each other; nothing headless includes a Qt header. Run with the
source root as argument; exits 1 and lists every offending #include when a rule breaks.
With --self-test, checks on small made-up trees that the rules catch what they must.
"""
import os
import re
import sys
import tempfile

HEADLESS_BELOW = {
    "platform": [],
    "model": ["platform"],
    "files": ["platform", "model"],
    "engine": ["platform", "model", "files"],
    "editing": ["platform", "model", "files", "engine"],
}
# The subsystem folders stand side by side above the editing layer; they may use one
# another's headless units, but never in both directions.
SUBSYSTEMS = ["shell", "solution", "dataentry", "printing"]
for s in SUBSYSTEMS:
    HEADLESS_BELOW[s] = ["platform", "model", "files", "engine", "editing"] + [
        o for o in SUBSYSTEMS if o != s]

HEADLESS = list(HEADLESS_BELOW)
GUI_FOLDERS = ["platform/qt"] + [f"{s}/forms" for s in ["model", "files", "engine", "editing"] + SUBSYSTEMS]


def allowed_targets(folder):
    if folder in HEADLESS_BELOW:
        return set(HEADLESS_BELOW[folder]) | {folder}
    if folder == "platform/qt":
        return {"platform", "platform/qt"}
    if folder.endswith("/forms"):
        # A window may use any headless unit, the Qt platform side and other windows.
        return set(HEADLESS) | set(GUI_FOLDERS)
    return set()


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The folder a source path belongs to, or None when it is not guarded."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform" and parts[1] == "qt" and len(parts) > 2:
        return "platform/qt"
    if parts[0] in HEADLESS_BELOW:
        if len(parts) > 2 and parts[1] == "forms":
            return f"{parts[0]}/forms"
        return parts[0] if len(parts) == 2 else None
    return None


def check(root):
    faults = []
    edges = {}
    for top in HEADLESS:
        base = os.path.join(root, top)
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                src = folder_of(rel)
                if src is None:
                    faults.append(f"{rel}: not in a known folder")
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, target = m.groups()
                        if kind == "<":
                            if src in HEADLESS and re.match(r"Q[A-Za-z]*(/|$)", target):
                                faults.append(f"{rel}:{n}: headless unit includes Qt header <{target}>")
                            continue
                        dst = folder_of(target)
                        if dst is None or dst == src:
                            continue
                        edges.setdefault((src, dst), f"{rel}:{n}")
                        if dst not in allowed_targets(src):
                            faults.append(f"{rel}:{n}: {src} may not include {target} ({dst})")
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            faults.append(f"{a} and {b} include each other: {where} and {edges[(b, a)]}")
    return faults


def self_test():
    cases = [
        ({"model/A.h": '#include "platform/Text.h"\n'}, 0),
        ({"model/A.h": '#include "files/B.h"\n', "files/B.h": ""}, 1),
        ({"engine/A.cpp": '#include "editing/B.h"\n', "editing/B.h": ""}, 1),
        ({"model/A.cpp": "#include <QString>\n"}, 1),
        ({"files/forms/W.cpp": "#include <QString>\n#include \"engine/X.h\"\n"}, 0),
        ({"shell/A.h": '#include "solution/B.h"\n', "solution/B.h": '#include "shell/A.h"\n'}, 1),
        ({"printing/A.h": '#include "printing/forms/W.h"\n'}, 1),
    ]
    bad = 0
    for i, (tree, expected) in enumerate(cases):
        with tempfile.TemporaryDirectory() as d:
            for path, text in tree.items():
                os.makedirs(os.path.join(d, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(d, path), "w") as f:
                    f.write(text)
            got = 1 if check(d) else 0
            if got != expected:
                print(f"self-test case {i}: expected {'a fault' if expected else 'no fault'}")
                bad += 1
    return bad


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        bad = self_test()
        print("layer rules self-test:", "ok" if not bad else f"{bad} failed")
        return 1 if bad else 0
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = check(root)
    for f in faults:
        print(f)
    print(f"{len(faults)} include faults" if faults else "layers: every include runs downwards")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
