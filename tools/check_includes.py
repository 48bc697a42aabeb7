#!/usr/bin/env python3
"""The include lines of the program's sources read as a drawing of who calls whom: no circle, and
no arrow from a lower room back up into one above it.

A header and its source are one unit (observations.h and observations.cpp); a unit that
includes another calls it. Run as `check_includes.py SOURCE_DIR`; exit status 1, with each
fault named, when the drawing has a circle or an upward arrow.
"""

import os
import re
import sys

# The folders read, and the folders their includes are looked up in after the including file's
# own (the include directories the CMake targets give).
CHECKED = ["model", "station", "chart", "messages", "ui", "app"]
INCLUDE_DIRS = [
    "model",
    "station",
    "station/common",
    "station/record",
    "chart",
    "messages",
    "ui/main_window",
    "ui/widgets",
    "ui/guide",
    "ui/station_dialog",
    "ui/overview",
]

# A room (with the rooms inside it) and the rooms it must not include from: the arrows point
# down only. Below the station's root, which reads a station file and bins its record, lie the
# record layer (formats, encodings, clocks, rows) and below that what both share.
WINDOWS = ["ui/main_window", "ui/overview", "ui/station_dialog", "ui/guide", "ui/widgets"]
STATION = ["station", "station/common", "station/record", "station/daily"]
UPWARD = [
    ("model", STATION + ["chart", "messages"] + WINDOWS),
    ("station", ["chart", "messages"] + WINDOWS),
    ("station/common", ["station", "station/record", "station/daily"]),
    ("station/record", ["station", "station/daily"]),
    ("chart", STATION + WINDOWS),
    ("messages", STATION + ["chart"] + WINDOWS),
    # What the windows share knows none of them.
    ("ui/widgets", ["ui/main_window", "ui/overview", "ui/station_dialog", "ui/guide"]),
]

# Circles that are the shape of the specified program, not a fault of the layering: the
# model's shared state is reset to the built-in station's observed day, whose samples live in
# that state; the main window's form and the parts that work on its fields (the fields'
# handlers, the chart's export).
KNOWN_CIRCLES = [
    {"model/observed_day", "model/state", "model/sun"},
    {"ui/main_window/form1", "ui/main_window/param_edits", "ui/main_window/chart_export"},
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def sources(root):
    for folder in CHECKED:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def resolve(root, source, name):
    for base in [os.path.dirname(source)] + INCLUDE_DIRS:
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None  # a header of another part of the program or of a library


def unit(path):
    return os.path.splitext(path)[0]


def room(path):
    return os.path.dirname(path)


def within(path, folder):
    return room(path) == folder or room(path).startswith(folder + "/")


def circles(graph):
    """The strongly connected parts of more than one unit (Tarjan's algorithm, iteratively)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.add(member)
                    if member == node:
                        break
                if len(part) > 1:
                    found.append(part)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    graph = {}
    for source in sources(root):
        with open(os.path.join(root, source), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, source, match.group(1))
                if target is None:
                    continue
                if unit(target) != unit(source):
                    graph.setdefault(unit(source), set()).add(unit(target))
                for lower, uppers in UPWARD:
                    if within(source, lower) and room(target) in uppers:
                        faults.append(f"{source}:{number}: {lower}/ includes {target}, a room above it")
    for part in circles(graph):
        if part in KNOWN_CIRCLES:
            continue
        arrows = [f"{a} -> {b}" for a in sorted(part) for b in sorted(graph[a]) if b in part]
        faults.append("a circle: " + "; ".join(arrows))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
