"""The tray menu's own checks of the accessibility reader (a11y-reader.py):
a running application's mark is heard in words, never as a checked state,
and a row that opens a submenu is heard as a menu that holds it."""

import pyatspi

SUBMENU_ROLES = ("menu", "popup menu")
SUBMENU_ROWS = ("App Actions", "Help and Support")


def check(menus, node, fault):
    """menus: the menus the focus went through, the tray menu first; node:
    the reader's Node class; fault(message) reports."""
    if not menus:
        return
    rows = [node(acc, (index,), 1) for index, acc in node(menus[0], (), 0).children()]
    running = [row for row in rows if row.description.startswith("Running")]
    if not running:
        fault("the tray menu: no row is heard as a running application")
    for row in running:
        if row.has(pyatspi.STATE_CHECKED) or row.has(pyatspi.STATE_CHECKABLE):
            fault("the tray menu: the running %r is heard as a check box's state" % row.name)
    for name in SUBMENU_ROWS:
        found = [row for row in rows if row.name == name]
        if not found:
            fault("the tray menu: no row %r" % name)
            continue
        row = found[0]
        if row.role not in SUBMENU_ROLES:
            fault("the tray menu: %r is heard as a %s, not as a submenu" % (name, row.role))
        if not list(row.children()):
            fault("the tray menu: the submenu %r holds no menu" % name)
