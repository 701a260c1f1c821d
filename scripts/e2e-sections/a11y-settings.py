#!/usr/bin/python3
"""What a screen reader finds in the Settings window, beyond the general check.

    a11y-settings.py switcher TITLE       the pane buttons are a tab list: page tabs, the shown one
                                          selected; pressing another selects it, says so (a
                                          selected-state event) and names the list after it
    a11y-settings.py combos TITLE         each combo box says its current choice (name or value)
    a11y-settings.py nodebug TITLE        no control of the Debug pane, not offered, is in the tree
    a11y-settings.py taborder TITLE       Tab reaches the pane's controls in the screen's order:
                                          top to bottom, left to right in a row
    a11y-settings.py probe TITLE          every node, shown or not, with its states

Prints one line for each fault and exits 1.
"""
import importlib.util
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

_spec = importlib.util.spec_from_file_location(
    "a11y_reader", os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y-reader.py"))
reader = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reader)
safe, Node, fault, finish = reader.safe, reader.Node, reader.fault, reader.finish

# Names the Debug pane's controls carry.
DEBUG_NAMES = {"Live search", "Bypass Heaven", "Disable checking for web notices", "Address:", "Port:"}


def every(acc, path=()):
    """Every node below acc, shown or not."""
    for index, child in Node(acc, path, 0).children():
        node = Node(child, path + (index,), len(path))
        yield node
        yield from every(child, node.path)


def tab_list(window):
    lists = [n for n in reader.walk(window) if n.role == "page tab list"]
    for node in lists:
        tabs = [Node(acc, node.path + (i,), 0) for i, acc in node.children()]
        tabs = [t for t in tabs if t.role == "page tab" and t.has(pyatspi.STATE_SHOWING)]
        if tabs and any(t.name == "General" for t in tabs):
            return node, tabs
    return None, []


def command_switcher(title):
    window = reader.wait_window(title)
    node, tabs = tab_list(window)
    if node is None:
        roles = sorted({n.role for n in reader.walk(window)})
        fail_now("%s: no page tab list holds the pane buttons (roles shown: %s)" % (title, ", ".join(roles)))
    names = [t.name for t in tabs]
    print("pane switcher: %s %r, tabs %s" % (node.role, node.name, ", ".join(
        "%r%s" % (t.name, " (selected)" if t.has(pyatspi.STATE_SELECTED) else "") for t in tabs)))
    selected = [t for t in tabs if t.has(pyatspi.STATE_SELECTED)]
    if [t.name for t in selected] != [title]:
        fault("%s: the selected tab is %s, not %r" % (title, [t.name for t in selected], title))
    if node.name != title:
        fault("%s: the tab list is named %r, not after the pane shown" % (title, node.name))
    for tab in tabs:
        if tab.has(pyatspi.STATE_CHECKABLE) or tab.role == "check box":
            fault("%s: %s reads as something to check" % (title, tab))
    target = next((t for t in tabs if t.name != title), None)
    if target is None:
        fail_now("%s: only one pane tab (%s)" % (title, names))
    heard = []
    kinds = ("object:state-changed:selected", "object:selection-changed")

    def on_change(event):
        source = event.source
        if safe(lambda: source.getApplication().name) != reader.APPLICATION:
            return
        role = safe(source.getRoleName)
        if event.type.startswith("object:state-changed") and event.detail1 and safe(lambda: source.name) == target.name:
            heard.append("%s %r selected" % (role, target.name))
        elif event.type.startswith("object:selection-changed") and role == "page tab list":
            heard.append("the tab list's selection changed")

    # Listens until the reader hears of the change, 10 s at most.
    deadline = time.monotonic() + 10

    def until_heard():
        if heard or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_change, kind)
    GLib.timeout_add(300, lambda: reader.press(target) and False)
    GLib.timeout_add(100, until_heard)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(on_change, kind)
    # The window is named after the pane it shows; its tab list follows once
    # the pane is up: read it until it does, 5 s at most.
    window = reader.wait_window(target.name, 5)
    deadline = time.monotonic() + 5
    while True:
        node, tabs = tab_list(window)
        now = [t.name for t in tabs if t.has(pyatspi.STATE_SELECTED)]
        if (now == [target.name] and node is not None and node.name == target.name) or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    print("after pressing %r: the list is named %r, selected %s, the reader heard %s" % (
        target.name, node.name if node else None, now, "; ".join(heard) or "nothing"))
    if now != [target.name]:
        fault("%s: after pressing %r the selected tab is %s" % (title, target.name, now))
    if node is None or node.name != target.name:
        fault("%s: after pressing %r the list is named %r" % (title, target.name, node.name if node else None))
    if not heard:
        fault("%s: pressing %r told a reader of no change of the selected tab" % (title, target.name))
    finish()


def command_combos(title):
    window = reader.wait_window(title)
    combos = [n for n in reader.walk(window) if n.role == "combo box"]
    if not combos:
        fail_now("%s: no combo box shown" % title)
    for combo in combos:
        value = safe(lambda: combo.acc.queryValue().currentValue)
        items = reader.items_of(combo, "list item")
        text = combo.name or ""
        print("combo box %r (labelled %s), value %r, items %s" % (text, reader.quoted(combo.labels()), value, items))
        if not text or text not in items:
            fault("%s: %s does not say its current choice (items %s)" % (title, combo, items))
        if not combo.labels():
            fault("%s: %s has no label naming it" % (title, combo))
    finish()


def command_nodebug(title):
    """A reader that walks the whole tree, shown or not (a review mode, a
    search), must not come upon the pane either."""
    window = reader.wait_window(title)
    count = 0
    for node in every(window):
        count += 1
        if node.name in DEBUG_NAMES or (node.role == "page tab" and node.name == "Debug"):
            fault("%s: %s of the Debug pane, not offered, is in the tree%s" % (
                title, node, " and shown" if node.has(pyatspi.STATE_SHOWING) else ""))
    print("%s: %d nodes, none of the Debug pane" % (title, count))
    finish()


def extents(node):
    box = safe(lambda: node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    return (box.y, box.x) if box else (0, 0)


def command_taborder(title):
    window = reader.wait_window(title)
    nodes = reader.walk(window)
    controls = [n for n in nodes if reader.is_input(n) and n.has(pyatspi.STATE_ENABLED)
                and n.has(pyatspi.STATE_FOCUSABLE) and n.role not in ("page tab list", "menu bar")]
    first = min(controls, key=extents)
    start = reader.give_focus(first, window)
    if start is None or start.path != first.path:
        fail_now("%s: %s does not take the focus" % (title, first))
    order, _ = reader.walk_focus(title, window, "Tab", start, 2 * len(controls) + 6)
    mine = {n.path for n in controls}
    reached = [n for n in order if n.path in mine]
    # A row's controls share a line: rows are told apart by their tops.
    screen = sorted(controls, key=lambda n: (extents(n)[0] // 12, extents(n)[1]))
    print("Tab: %s" % reader.chain([start] + reached))
    print("screen: %s" % reader.chain([start] + screen))
    if [n.path for n in reached] != [n.path for n in screen]:
        fault("%s: Tab goes %s; the screen reads %s" % (title, reader.chain([start] + reached),
                                                        reader.chain([start] + screen)))
    finish()


def command_probe(title):
    window = reader.wait_window(title)
    for node in every(window):
        marks = [w for w, s in (("showing", pyatspi.STATE_SHOWING), ("visible", pyatspi.STATE_VISIBLE),
                                ("focusable", pyatspi.STATE_FOCUSABLE), ("selected", pyatspi.STATE_SELECTED),
                                ("checked", pyatspi.STATE_CHECKED), ("checkable", pyatspi.STATE_CHECKABLE))
                 if node.has(s)]
        value = safe(lambda: node.acc.queryValue().currentValue)
        print("%s%s %r%s [%s]" % ("  " * node.indent, node.role, node.name,
                                   " value %r" % value if value is not None else "", ", ".join(marks)))


def fail_now(message):
    fault(message)
    sys.exit(1)


def main():
    commands = {"switcher": command_switcher, "combos": command_combos, "nodebug": command_nodebug,
                "taborder": command_taborder, "probe": command_probe}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        fail_now(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
