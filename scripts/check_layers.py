#!/usr/bin/env python3
"""Fails when an include runs against the layers written in scripts/layers.txt.

Three rules, each reported as file:line and the include that breaks it:
  - a file never includes a header of a higher layer;
  - only the folders named on the "widgets" line include Qt Widgets;
  - no two units (a header with its .cpp) include each other, directly or
    around a circle.
"""

import argparse
import os
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
SKIPPED_FOLDERS = {"build", "scripts", "cmake", "assets", "docs"}


def read_rules(path):
    layers, widget_folders = [], []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "layer" and len(words) == 2:
            layers.append(words[1])
        elif words[0] == "widgets":
            widget_folders.extend(words[1:])
        else:
            sys.exit(f"{path}:{number}: cannot read {line!r}")
    return {name: rank for rank, name in enumerate(layers)}, widget_folders


def sources(root):
    for top in sorted(root.iterdir()):
        if not top.is_dir() or top.name.startswith(".") or top.name in SKIPPED_FOLDERS:
            continue
        for path in sorted(top.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path.relative_to(root).as_posix()


def widget_headers(qt_headers):
    folder = Path(qt_headers) / "QtWidgets"
    if not folder.is_dir():
        sys.exit(f"no Qt Widgets headers in {folder}")
    return {entry.name for entry in folder.iterdir()}


def project_header(root, including, name):
    """The repository path of a quoted include, or None for a header from elsewhere."""
    if (root / name).is_file():
        return Path(name).as_posix()
    beside = (root / including).parent / name
    if beside.is_file():
        return beside.resolve().relative_to(root.resolve()).as_posix()
    return None


def unit_of(path):
    return os.path.splitext(path)[0]


def cycles(graph):
    """The strongly connected groups of more than one unit (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for next_unit in graph.get(unit, ()):
            if next_unit not in index:
                visit(next_unit)
                low[unit] = min(low[unit], low[next_unit])
            elif next_unit in on_stack:
                low[unit] = min(low[unit], index[next_unit])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(100000)
    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=Path(__file__).resolve().parent.parent, type=Path)
    parser.add_argument("--qt-headers", required=True, help="Qt's include folder")
    arguments = parser.parse_args()
    root = arguments.root
    ranks, widget_folders = read_rules(root / "scripts" / "layers.txt")
    widgets = widget_headers(arguments.qt_headers)

    faults = []
    graph = {}
    for path in sources(root):
        layer = path.split("/", 1)[0]
        if layer not in ranks:
            faults.append(f"{path}: the folder {layer}/ has no layer in scripts/layers.txt")
            continue
        may_use_widgets = any(path.startswith(folder + "/") for folder in widget_folders)
        lines = (root / path).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f"{path}:{number}"
            if bracket == "<":
                top = name.split("/", 1)[0]
                if (top == "QtWidgets" or name in widgets) and not may_use_widgets:
                    faults.append(f"{where}: includes the Qt Widgets header <{name}>; only "
                                  f"{', '.join(widget_folders)} may")
                continue
            header = project_header(root, path, name)
            if header is None:
                continue
            header_layer = header.split("/", 1)[0]
            if ranks.get(header_layer, -1) > ranks[layer]:
                faults.append(f"{where}: the {layer} layer includes \"{name}\" of the higher "
                              f"{header_layer} layer")
            if unit_of(header) != unit_of(path):
                graph.setdefault(unit_of(path), set()).add(unit_of(header))

    for group in cycles(graph):
        faults.append("these units include each other: " + ", ".join(group))

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
