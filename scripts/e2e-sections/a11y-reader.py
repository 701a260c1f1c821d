#!/usr/bin/python3
"""What a screen reader finds in the program, through the accessibility bus.

    a11y-reader.py window TITLE LISTING   names and roles of a window's controls
    a11y-reader.py tab TITLE              Tab reaches every control, Shift+Tab comes back
    a11y-reader.py gone TITLE             the window is no longer on the bus
    a11y-reader.py texts TITLE            the window's texts and controls, one a line
    a11y-reader.py traymenu LISTING       the rows the open tray menu says while arrowing down

TITLE is the window's accessible name; "re:..." matches it as a pattern.
Only nodes with the SHOWING state count: hidden panes stay in the tree, and
a hidden tab can report FOCUSED. Keys are real key presses (xdotool). Exits
1 with a sentence that names each control at fault.
"""
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

APPLICATION = "Vantrel"
WINDOW_ROLES = {"frame", "dialog", "window", "alert", "file chooser"}
# Controls that take input: a reader must be able to say what each is, and
# Tab must reach each one.
INPUT_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "entry", "combo box", "spin button", "slider", "table", "tree table", "list", "tree",
    "page tab list", "menu button", "link", "scroll pane", "document text", "document web",
}
# Trees a reader walks by arrowing, not by Tab: their rows are not controls.
OPAQUE_ROLES = {"table", "tree table", "list", "tree", "menu bar", "combo box", "page tab list"}


def fail(message):
    print("a11y: " + message, file=sys.stderr)
    sys.exit(1)


def role(node):
    return node.getRoleName()


def states(node):
    try:
        return node.getState()
    except GLib.Error:
        return None


def has(node, state):
    s = states(node)
    return bool(s) and s.contains(state)


def showing(node):
    return has(node, pyatspi.STATE_SHOWING)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APPLICATION:
            return app
    return None


def title_matches(name, title):
    if title.startswith("re:"):
        return re.fullmatch(title[3:], name or "") is not None
    return name == title


def find_window(title):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and role(window) in WINDOW_ROLES and showing(window) \
                and title_matches(window.name, title):
            return window
    return None


def wait_window(title, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        window = find_window(title)
        if window is not None:
            return window
        time.sleep(0.2)
    names = []
    app = application()
    if app is not None:
        names = ["%s %r" % (role(w), w.name) for w in app if w is not None and showing(w)]
    fail("no window named %r on the accessibility bus; shown: %s" % (title, ", ".join(names) or "none"))


def walk(node, path=(), depth=0):
    """(node, path, depth) for the showing nodes below node, not into opaque ones."""
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except GLib.Error:
            continue
        if child is None or not showing(child):
            continue
        yield child, path + (index,), depth
        if role(child) not in OPAQUE_ROLES:
            yield from walk(child, path + (index,), depth + 1)


def in_menu_bar(window, path):
    node = window
    for index in path:
        node = node.getChildAtIndex(index)
        if node is None:
            return False
        if role(node) == "menu bar":
            return True
    return False


def describe(node, path):
    return "%s %r (at %s)" % (role(node), node.name or "", ".".join(map(str, path)) or "top")


def input_controls(window):
    found = []
    for node, path, _ in walk(window):
        if role(node) not in INPUT_ROLES or in_menu_bar(window, path):
            continue
        if role(node) == "scroll pane":
            continue  # the frame of a scrolled control; the control inside speaks for it
        if not has(node, pyatspi.STATE_ENABLED):
            continue
        found.append((node, path))
    return found


def listing(window):
    lines = ["%s %r" % (role(window), window.name)]
    for node, path, depth in walk(window):
        if role(node) in ("filler", "layered pane", "panel") and not node.name:
            continue
        marks = []
        if has(node, pyatspi.STATE_FOCUSABLE):
            marks.append("focusable")
        if not has(node, pyatspi.STATE_ENABLED):
            marks.append("disabled")
        text = "  " * (depth + 1) + role(node)
        if node.name:
            text += " %r" % node.name
        if node.description and node.description != node.name:
            text += " — %s" % node.description
        if marks:
            text += " [%s]" % ", ".join(marks)
        lines.append(text)
    return lines


def command_window(title, out):
    window = wait_window(title)
    lines = listing(window)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    faults = []
    if not window.name:
        faults.append("the window has no name")
    for node, path in input_controls(window):
        if not (node.name or "").strip():
            faults.append("%s has no name a reader can say" % describe(node, path))
        if not has(node, pyatspi.STATE_FOCUSABLE):
            faults.append("%s takes no keyboard focus" % describe(node, path))
    if faults:
        fail("%s: %s" % (title, "; ".join(faults)))


def focused(window):
    """The control that has the focus: the deepest focused node, or the
    opaque control (a table, a list) that holds the focused row."""
    best = None
    for node, path, _ in walk(window):
        if has(node, pyatspi.STATE_FOCUSED):
            if best is None or len(path) >= len(best[1]):
                best = (node, path)
    return best


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)
    time.sleep(0.25)


def command_tab(title):
    window = wait_window(title)
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(window.name),
                    "windowactivate", "--sync"], check=False, capture_output=True)
    time.sleep(0.3)
    controls = input_controls(window)
    wanted = {path: node for node, path in controls}
    start = focused(window)
    if start is None:
        key("Tab")
        start = focused(window)
        if start is None:
            fail("%s: no control has the focus, even after Tab" % title)
    presses = 2 * len(wanted) + 6
    forward = [start[1]]
    stuck = 0
    for _ in range(presses):
        key("Tab")
        now = focused(window)
        path = now[1] if now else None
        stuck = stuck + 1 if path == forward[-1] else 0
        if stuck >= 3:
            fail("%s: Tab stays in %s" % (title, describe(now[0], path) if now else "nothing"))
        if path == forward[0]:
            break
        forward.append(path)
    else:
        fail("%s: Tab did not come back to %s within %d presses" % (title, describe(start[0], start[1]), presses))
    reached = set(p for p in forward if p is not None)
    missing = [describe(node, path) for path, node in wanted.items() if path not in reached]
    if missing:
        fail("%s: Tab never reaches %s" % (title, "; ".join(missing)))
    backward = [start[1]]
    for _ in range(len(forward) - 1):
        key("shift+Tab")
        now = focused(window)
        backward.append(now[1] if now else None)
    expected = [forward[0]] + list(reversed(forward[1:]))
    if backward != expected:
        at = next(i for i, (a, b) in enumerate(zip(backward, expected)) if a != b)
        node_path = expected[at]
        fail("%s: Shift+Tab did not come back the way Tab went (step %d)" % (title, at)
             + (": it should reach %s" % describe(wanted.get(node_path, window), node_path) if node_path else ""))
    print("a11y: %s: Tab reached %d controls and Shift+Tab came back" % (title, len(reached)))


def command_gone(title):
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if find_window(title) is None:
            return
        time.sleep(0.2)
    fail("the window %r is still shown" % title)


def command_texts(title):
    window = wait_window(title)
    for node, path, _ in walk(window):
        s = states(node)
        enabled = "on" if s and s.contains(pyatspi.STATE_ENABLED) else "off"
        text = node.name or ""
        if not text and role(node) in ("text", "label"):
            try:
                t = node.queryText()
                text = t.getText(0, t.characterCount)
            except (NotImplementedError, GLib.Error):
                pass
        print("%s\t%s\t%s" % (role(node), enabled, text.replace("\n", " ")))


def command_traymenu(out):
    """Arrows down the open menu and notes each row the focus reaches."""
    rows = []
    menus = []

    def on_focus(event):
        if not event.detail1:
            return
        source = event.source
        try:
            if source.getApplication().name != APPLICATION:
                return
        except (GLib.Error, AttributeError):
            return
        rows.append((role(source), source.name or "", source.description or ""))
        parent = source.parent
        if parent is not None and parent not in menus:
            menus.append(parent)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    presses = {"left": 40}

    def press():
        if presses["left"] == 0:
            pyatspi.Registry.stop()
            return False
        presses["left"] -= 1
        subprocess.run(["xdotool", "key", "Down"], check=False)
        return True

    GLib.timeout_add(250, press)
    GLib.timeout_add(15000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    if not rows:
        fail("the tray menu sent no focus while arrowing down")
    faults = []
    lines = []
    for menu in menus:
        lines.append("%s %r" % (role(menu), menu.name or ""))
        for index in range(menu.childCount):
            item = menu.getChildAtIndex(index)
            if item is None:
                continue
            r = role(item)
            name = item.name or ""
            line = "  %s %r" % (r, name)
            if item.description and item.description != name:
                line += " — %s" % item.description
            lines.append(line)
            if r == "separator":
                if has(item, pyatspi.STATE_FOCUSABLE) or has(item, pyatspi.STATE_ENABLED):
                    faults.append("separator %d reports itself focusable or enabled" % index)
                continue
            if not name.strip():
                faults.append("%s %d has no name" % (r, index))
            if item.description and item.description == name:
                faults.append("%s %r repeats its name as its description" % (r, name))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    if faults:
        fail("the tray menu: " + "; ".join(faults))


def main():
    if len(sys.argv) < 2:
        fail(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == "window":
        command_window(*args)
    elif command == "tab":
        command_tab(*args)
    elif command == "gone":
        command_gone(*args)
    elif command == "texts":
        command_texts(*args)
    elif command == "traymenu":
        command_traymenu(*args)
    else:
        fail("no command %r" % command)


if __name__ == "__main__":
    main()
