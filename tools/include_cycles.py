#!/usr/bin/env python3
"""Prints the include circles among the units of a source folder, or the
includes that go against the order of its folders.

A unit is a .cpp with its .h (same path, same name). A circle is a group of
two or more units that reach each other through "quoted" includes; each is
printed with its size. The exit status is the number of circles.

    tools/include_cycles.py [src]

With --layers, the file names the folders from the lowest to the highest
("fields/*" stands for every folder below fields/ not named on its own);
a file may include from its own folder and from folders named before it.
Each include that breaks the order is printed; the exit status is their
number.

    tools/include_cycles.py --layers tools/layers.txt [src]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def units_of(root):
    units = defaultdict(list)
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith((".cpp", ".h")):
                path = os.path.relpath(os.path.join(folder, name), root)
                units[os.path.splitext(path)[0]].append(path)
    return units


def includes_of(root, units):
    edges = defaultdict(set)
    for unit, paths in units.items():
        for path in paths:
            with open(os.path.join(root, path), encoding="utf-8", errors="ignore") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    for candidate in (os.path.join(os.path.dirname(path), match.group(1)), match.group(1)):
                        candidate = os.path.normpath(candidate)
                        if os.path.exists(os.path.join(root, candidate)):
                            target = os.path.splitext(candidate)[0]
                            if target != unit:
                                edges[unit].add(target)
                            break
    return edges


def circles(nodes, edges):
    """Tarjan's strongly connected components, without recursion."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = len(index)
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def read_layers(path):
    order = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if line:
                order.append(line)
    return order


def layer_of(folder, order):
    if folder in order:
        return order.index(folder)
    parent = folder.split("/", 1)[0] + "/*"
    return order.index(parent) if "/" in folder and parent in order else None


def wrong_includes(root, order):
    found = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            own = layer_of(os.path.dirname(path), order)
            with open(os.path.join(root, path), encoding="utf-8", errors="ignore") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match or not os.path.exists(os.path.join(root, match.group(1))):
                        continue
                    included = match.group(1)
                    other = layer_of(os.path.dirname(included), order)
                    if own is None or other is None or other <= own:
                        continue
                    found.append(path + " -> " + included)
    return found


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--layers":
        root = sys.argv[3] if len(sys.argv) > 3 else "src"
        found = wrong_includes(root, read_layers(sys.argv[2]))
        for edge in found:
            print(edge)
        return len(found)
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    units = units_of(root)
    found = circles(sorted(units), includes_of(root, units))
    for group in found:
        print(len(group), " ".join(group))
    return len(found)


if __name__ == "__main__":
    sys.exit(main())
