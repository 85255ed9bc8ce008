"""Asks the running program, through the desktop's accessibility bus (as a
screen reader does), for every control on each page of its main window and
each part of the settings page, and prints those that have no name to read.
The exit status is their number; 100 when the program never showed up."""
import sys
import time

import pyatspi

CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "password text", "combo box",
            "spin button", "list", "list item", "page tab", "slider", "menu item", "tree", "table"}


def program():
    deadline = time.time() + 30
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quorvan":
                return app
        time.sleep(0.3)
    return None


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def shown(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_ENABLED)


def find(app, role, name, wait=0.0):
    """The control, waited for up to `wait` seconds (the splash goes first)."""
    deadline = time.time() + wait
    while True:
        for node in walk(app):
            if node.getRoleName() == role and node.name.strip() == name and shown(node):
                return node
        if time.time() >= deadline:
            return None
        time.sleep(0.3)


def unnamed_now(app, where):
    found = []
    for node in walk(app):
        if node.getRoleName() in CONTROLS and shown(node) and not node.name.strip():
            found.append(f"{where}: {node.getRoleName()} in {node.parent.getRoleName()} '{node.parent.name}'")
    return found


def unnamed(app, where):
    """What stays unnamed: a page still being laid out on a busy machine
    is looked at again before anything counts."""
    found = unnamed_now(app, where)
    for _ in range(3):
        if not found:
            break
        time.sleep(1.5)
        found = unnamed_now(app, where)
    return found


def press(node):
    node.queryAction().doAction(0)
    time.sleep(1.0)


def main():
    app = program()
    if app is None:
        print("the program did not show up on the accessibility bus")
        return 100
    found = []
    for page in ("Projekt", "Bildformat", "Inhalt", "Veröffentlichen", "Erste Schritte", "Einstellungen"):
        tab = find(app, "page tab", page, wait=30)
        if tab is None:
            found.append(f"no page tab '{page}'")
            continue
        press(tab)
        found += unnamed(app, page)
    for part in ("Allgemein", "FTP", "Erweitert"):
        item = find(app, "list item", part, wait=10)
        if item is None:
            found.append(f"no part '{part}' of the settings")
            continue
        press(item)
        found += unnamed(app, "Einstellungen/" + part)
    for line in found:
        print(line)
    return len(found)


if __name__ == "__main__":
    sys.exit(main())
