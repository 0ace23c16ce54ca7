#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

Each folder is one layer and may include only itself and the layers listed for it.
platform/qt is the only code that includes Qt, and nothing outside it includes
platform/qt. Tests, benchmarks and measurement programs may include any layer.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

BELOW = {
    "platform/core": [],
    "platform/gdi": ["platform/core"],
    "platform/user": ["platform/core", "platform/gdi"],
    "platform/headless": ["platform/core", "platform/gdi", "platform/user"],
    "platform/framework": ["platform/core", "platform/gdi", "platform/user"],
    "platform/qt": ["platform/core", "platform/gdi", "platform/user", "platform/framework"],
    "physics": ["platform/core", "platform/gdi", "platform/user", "platform/framework"],
    "experiment": ["platform/core", "platform/gdi", "platform/user", "platform/framework", "physics"],
    "app": ["platform/core", "platform/gdi", "platform/user", "platform/headless", "platform/framework",
            "physics", "experiment"],
}
QT_HEADER = re.compile(r"#\s*include\s*<Q[A-Za-z]*(/[A-Za-z]+)?>")
OWN_HEADER = re.compile(r'#\s*include\s*"([^"]+)"')


def layer_of(path):
    rel = path.relative_to(ROOT).as_posix()
    for layer in sorted(BELOW, key=len, reverse=True):
        if rel.startswith(layer + "/"):
            return layer
    return None


def main():
    problems = []
    for path in sorted(ROOT.glob("**/*")):
        if path.suffix not in (".h", ".cpp") or any(p.startswith("build") for p in path.relative_to(ROOT).parts):
            continue
        layer = layer_of(path)
        if layer is None:
            continue
        allowed = set(BELOW[layer]) | {layer}
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{path.relative_to(ROOT)}:{number}"
            if QT_HEADER.match(line) and layer != "platform/qt":
                problems.append(f"{where}: Qt header outside platform/qt: {line.strip()}")
            m = OWN_HEADER.match(line)
            if not m or "/" not in m.group(1):
                continue
            target = m.group(1)
            target_layer = next((l for l in sorted(BELOW, key=len, reverse=True) if target.startswith(l + "/")), None)
            if target_layer is not None and target_layer not in allowed:
                problems.append(f"{where}: {layer} includes {target} from {target_layer}")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"layer check: {len(problems)} upward include(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
