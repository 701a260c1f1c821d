#!/usr/bin/python3
"""What a screen reader finds in the program, through the accessibility bus.

    a11y-reader.py check TITLE LISTING    a window, each page of its tabs in turn: what a
                                          reader says of it, a name for every control,
                                          Tab reaching each control and Shift+Tab coming back
    a11y-reader.py gone TITLE             the window is no longer on the bus
    a11y-reader.py texts TITLE            the window's texts and controls, one a line
    a11y-reader.py traymenu LISTING       the rows the open tray menu says while arrowing down

TITLE is the window's accessible name; "re:..." matches it as a pattern and
"active:WORDS" is the window that has the keyboard, called WORDS in faults
(for a window without a name).
Only nodes with the SHOWING state count: hidden panes stay in the tree, and
a hidden tab can report FOCUSED. Keys are real key presses (xdotool). Prints
one line for each fault, naming the control, and then exits 1.
"""
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

APPLICATION = "Vantrel"
WINDOW_ROLES = {"frame", "dialog", "window", "alert", "file chooser"}
# Controls that take input: a reader must be able to say what each is, and
# Tab must reach each one.
INPUT_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "entry", "combo box", "spin button", "slider", "table", "tree table", "list", "tree",
    "page tab list", "menu button", "link", "document text", "document web",
}
# Trees a reader walks by arrowing, not by Tab: their rows are not controls.
OPAQUE_ROLES = {"table", "tree table", "list", "tree", "menu bar", "combo box", "page tab list"}
# Boxes that only hold others: the listing leaves them out when unnamed.
HOLDERS = {"filler", "layered pane", "panel", "frame", "scroll pane", "viewport"}
TEXT_ROLES = {"text", "password text", "entry", "document text", "document web"}
# Views whose Tab may move from cell to cell inside them.
ITEM_VIEWS = {"table", "tree table", "list", "tree"}

faults = []


def fault(message):
    faults.append(message)
    print("a11y: " + message, file=sys.stderr)


def fail(message):
    fault(message)
    sys.exit(1)


def finish():
    sys.exit(1 if faults else 0)


def safe(call, default=None):
    try:
        return call()
    except (GLib.Error, AttributeError, NotImplementedError, RuntimeError):
        return default


class Node:
    """A showing node as read once: nodes come and go while a window updates."""

    def __init__(self, acc, path, indent):
        self.acc, self.path, self.indent = acc, path, indent
        self.role = safe(acc.getRoleName, "")
        self.name = (safe(lambda: acc.name, "") or "").strip()
        self.description = (safe(lambda: acc.description, "") or "").strip()
        self.states = safe(acc.getState)

    def has(self, state):
        return bool(self.states) and self.states.contains(state)

    def labels(self):
        names = []
        for relation in safe(self.acc.getRelationSet, []) or []:
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for index in range(relation.getNTargets()):
                    target = safe(lambda: relation.getTarget(index))
                    if target is not None and (target.name or "").strip():
                        names.append(target.name.strip())
        return names

    def text(self, limit=80):
        def read():
            t = self.acc.queryText()
            return t.getText(0, min(t.characterCount, limit))
        # Rich text marks its table cells with noncharacters: a reader pauses there.
        return " ".join(re.sub("[\ufdd0-\ufdef\ufffc]", " ", safe(read, "") or "").split())

    def children(self):
        for index in range(safe(lambda: self.acc.childCount, 0)):
            child = safe(lambda: self.acc.getChildAtIndex(index))
            if child is not None:
                yield index, child

    def where(self):
        return ".".join(map(str, self.path)) or "top"

    def __str__(self):
        return "%s %r (at %s)" % (self.role, self.name, self.where())


def showing(acc):
    s = safe(acc.getState)
    return bool(s) and s.contains(pyatspi.STATE_SHOWING)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and safe(lambda: app.name) == APPLICATION:
            return app
    return None


def windows():
    app = application()
    if app is None:
        return []
    found = []
    for index in range(safe(lambda: app.childCount, 0)):
        window = safe(lambda: app.getChildAtIndex(index))
        if window is not None and safe(window.getRoleName) in WINDOW_ROLES and showing(window):
            found.append(window)
    return found


def title_matches(window, title):
    name = safe(lambda: window.name, "") or ""
    if title.partition(":")[0] == "active":
        s = safe(window.getState)
        return bool(s) and s.contains(pyatspi.STATE_ACTIVE)
    if title.startswith("re:"):
        return re.fullmatch(title[3:], name) is not None
    return name == title


def find_window(title):
    return next((w for w in windows() if title_matches(w, title)), None)


def walk(window):
    """The showing nodes below the window, not into opaque ones; unnamed
    holders do not add to the indent."""
    found = []

    def visit(node, path, indent):
        for index, acc in node.children():
            if not showing(acc):
                continue
            child = Node(acc, path + (index,), indent)
            found.append(child)
            if child.role not in OPAQUE_ROLES:
                held = child.role in HOLDERS and not child.name
                visit(child, child.path, indent if held else indent + 1)

    visit(Node(window, (), 0), (), 1)
    return found


def until(condition, seconds, pause=0.15):
    """Whether the condition came to hold within that many seconds; asked at
    once, then after each pause."""
    deadline = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(pause)


def outline(window):
    """What the window's tree shows: each showing node's place, role and name."""
    return [(n.path, n.role, n.name) for n in walk(window)]


def settle(window, seconds):
    """Waits until two reads of the tree, 0.4 s apart, agree (nodes come and
    go and names change while a window fills); whether they did in time."""
    last = []

    def same():
        now = outline(window)
        agreed = bool(now) and now == last
        last[:] = now
        return agreed
    return until(same, seconds, 0.4)


def wait_window(title, seconds=20.0):
    """The window once it shows, after its tree has stopped changing."""
    deadline = time.monotonic() + seconds
    found = []
    if not until(lambda: found.append(find_window(title)) or found[-1] is not None, seconds, 0.2):
        names = ["%s %r" % (safe(w.getRoleName), safe(lambda: w.name)) for w in windows()]
        fail("no window %r on the accessibility bus; shown: %s" % (title, ", ".join(names) or "none"))
    window = found[-1]
    settle(window, max(deadline - time.monotonic(), 0.0))
    return window


def is_input(node):
    if node.role not in INPUT_ROLES:
        return False
    if node.role in TEXT_ROLES and node.has(pyatspi.STATE_READ_ONLY):
        return node.has(pyatspi.STATE_FOCUSABLE)  # a text a reader reads only when it takes the focus
    return True


def items_of(node, role=None):
    """The names of the node's items of that role (any child for None); a
    combo box holds its items in a list."""
    names = []
    for _, acc in node.children():
        kind = safe(acc.getRoleName)
        if role is None or kind == role:
            names.append((safe(lambda: acc.name, "") or "").strip())
        elif kind == "list":
            names += items_of(Node(acc, (), 0), role)
    return names


def table_cells(node, rows=3):
    """Column headers and the first rows' cell names of a table."""
    table = safe(node.acc.queryTable)
    if table is None:
        return [], [], 0
    columns = safe(lambda: table.nColumns, 0)
    count = safe(lambda: table.nRows, 0)
    headers = []
    for column in range(columns):
        header = safe(lambda: table.getColumnHeader(column))
        headers.append((safe(lambda: header.name, "") or "").strip() if header else "")
    cells = []
    for row in range(min(rows, count)):
        line = []
        for column in range(columns):
            cell = safe(lambda: table.getAccessibleAt(row, column))
            line.append((safe(lambda: cell.name, "") or "").strip() if cell else None)
        cells.append(line)
    return headers, cells, count


def quoted(names):
    return ", ".join("%r" % n for n in names)


def say(node):
    """One line of what a reader says of the node."""
    text = node.role
    if node.name:
        text += " %r" % node.name.replace("\n", " / ")
    labels = node.labels()
    if labels:
        text += " (labelled %s)" % quoted(labels)
    if node.role in TEXT_ROLES or (node.role == "label" and not node.name):
        content = node.text()
        if content:
            text += " holding %r" % content
    if node.description and node.description != node.name:
        text += " — %s" % node.description
    if node.role in ("table", "tree table"):
        headers, cells, count = table_cells(node)
        text += "; columns %s; %d rows" % (quoted(headers), count)
        if cells:
            text += "; first row %s" % " | ".join(repr(c) for c in cells[0])
    elif node.role == "page tab list":
        tabs = items_of(node, "page tab")
        text += "; tabs " + ", ".join("%r%s" % (t, " (shown)" if t == node.name else "") for t in tabs)
    elif node.role in ("combo box", "list", "menu bar"):
        role = {"combo box": "list item", "list": "list item", "menu bar": None}[node.role]
        items = items_of(node, role)
        text += "; items %s%s" % (quoted(items[:8]), ", …" if len(items) > 8 else "") if items else "; no items"
    marks = [word for word, state in (
        ("focusable", pyatspi.STATE_FOCUSABLE), ("checked", pyatspi.STATE_CHECKED),
        ("default", pyatspi.STATE_IS_DEFAULT)) if node.has(state)]
    if not node.has(pyatspi.STATE_ENABLED):
        marks.append("disabled")
    if marks:
        text += " [%s]" % ", ".join(marks)
    return text


def listing(nodes):
    lines = []
    for node in nodes:
        if node.role in HOLDERS and not node.name and not node.description:
            continue
        lines.append("  " * node.indent + say(node))
    return lines


def is_picture(node):
    """A picture meant to be read (a status mark, an icon with a tooltip)."""
    return node.role in ("filler", "image", "icon") and bool(node.description) and \
        safe(lambda: node.acc.childCount, 0) == 0


def check_names(title, nodes):
    for node in nodes:
        if is_picture(node) and not node.name:
            fault("%s: %s, a picture, has no name a reader can say (only the tooltip %r)"
                  % (title, node, node.description))
        if node.role == "menu bar" and not items_of(node):
            fault("%s: the menu bar offers a reader no menus" % title)
        if not is_input(node):
            continue
        labels = node.labels()
        if not node.name and not labels:
            fault("%s: %s has no name a reader can say" % (title, node))
        elif node.role == "combo box" and not labels and node.name in items_of(node, "list item"):
            fault("%s: %s says only its value; no label names it" % (title, node))
        if not node.has(pyatspi.STATE_FOCUSABLE):
            fault("%s: %s takes no keyboard focus" % (title, node))
        if node.role == "page tab list" and "" in items_of(node, "page tab"):
            fault("%s: %s has a tab without a name" % (title, node))
        if node.role in ("table", "tree table"):
            headers, cells, _ = table_cells(node)
            for column, header in enumerate(headers):
                row = next((r for r, line in enumerate(cells) if not line[column]), None)
                if row is not None:
                    fault("%s: %s: the cell of column %r in row %d has no name" % (title, node, header, row + 1))


def focused(window):
    """The control that has the focus: the deepest focused node, or the
    opaque control (a table, a list) that holds the focused row, or the
    control whose inner box (a text view's viewport) holds it."""
    nodes = walk(window)
    by_path = {n.path: n for n in nodes}
    best = None
    for node in nodes:
        if node.has(pyatspi.STATE_FOCUSED) and (best is None or len(node.path) >= len(best.path)):
            best = node
    while best is not None and best.role in HOLDERS and by_path.get(best.path[:-1]):
        parent = by_path[best.path[:-1]]
        if not parent.has(pyatspi.STATE_FOCUSABLE):
            break
        best = parent
    return best


# How long a key has to move the focus before the reader takes it that the
# key leaves the focus where it is: on a busy machine the program may take
# seconds to answer, and a move it makes late would be read as a trap.
KEY_ANSWER_SECONDS = 5.0


def key(window, name, before):
    """Presses the key; the focus once it has moved from where it was, or
    where it is when the key has not moved it in time."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    seen = []

    def moved():
        now = focused(window)
        seen[:] = [now]
        return now is not None and (before is None or now.path != before.path)
    until(moved, KEY_ANSWER_SECONDS)
    return seen[0]


def focus_events_after(act, seconds):
    """Does the act (a key press) and waits for the program to move the focus
    anywhere (inside a table, too, where no node of the walk changes);
    whether it did in time."""
    heard = []

    def on_focus(event):
        if event.detail1 and safe(lambda: event.source.getApplication().name) == APPLICATION:
            heard.append(event)
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        act()
        context = GLib.MainContext.default()

        def answered():
            while context.iteration(False):
                pass
            return bool(heard)
        return until(answered, seconds, 0.05)
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")


def walk_focus(title, window, name, start, presses):
    """Presses the key until the focus is back at the start: the controls
    reached in turn, and the control the key does not leave, if any (one
    press is enough: a table moves from cell to cell)."""
    order = [start]
    for _ in range(presses):
        now = key(window, name, order[-1])
        if now is None:
            fault("%s: after %s from %s no control has the focus" % (title, name, order[-1]))
            return order, None
        if now.path == order[-1].path:
            if now.role in ITEM_VIEWS:
                # Back to the cell it left: a table's selection steers what
                # else shows. The focus moving back is the answer; none in
                # time leaves the view where it is, which the checks that
                # follow read as they find it.
                back = "shift+Tab" if name == "Tab" else "Tab"
                focus_events_after(lambda: subprocess.run(["xdotool", "key", "--clearmodifiers", back], check=True),
                                   KEY_ANSWER_SECONDS)
            return order, now
        if now.path == start.path:
            return order, None
        order.append(now)
    fault("%s: %s did not come back to %s within %d presses" % (title, name, start, presses))
    return order, None


def give_focus(node, window):
    """Puts the focus on the node the way a reader's review does; the
    control that has it once it is there, or after 3 s."""
    if not safe(lambda: node.acc.queryComponent().grabFocus(), False):
        press(node, "SetFocus")
    seen = []

    def there():
        seen[:] = [focused(window)]
        return seen[0] is not None and seen[0].path == node.path
    until(there, 3.0)
    return seen[0]


def chain(nodes):
    return " → ".join("%s %r" % (n.role, n.name) for n in nodes[1:]) or "nothing"


def check_tab(title, window, nodes, lines):
    """Tab from the focused control round to it again, on past any control
    Tab does not leave; then Shift+Tab the same way back."""
    wanted = {n.path: n for n in nodes if is_input(n) and n.has(pyatspi.STATE_ENABLED)}
    focusable = {path: n for path, n in wanted.items() if n.has(pyatspi.STATE_FOCUSABLE)}
    if not focusable:
        lines.append("Tab: no control takes the focus")
        return
    start = focused(window) or key(window, "Tab", None)
    if start is None:
        fault("%s: no control has the focus, even after Tab" % title)
        return
    presses = 2 * len(wanted) + 6
    reached, traps, origins, origin = set(), set(), [], start
    while origin is not None:
        origins.append(origin)
        forward, trap = walk_focus(title, window, "Tab", origin, presses)
        lines.append("Tab from %s: %s" % (origin, chain(forward)))
        reached |= {n.path for n in forward}
        if trap is None or set(focusable) == {trap.path}:
            break  # round, or the only control Tab can reach
        if trap.path not in traps:
            fault("%s: Tab does not leave %s" % (title, trap))
            traps.add(trap.path)
        # On from the next control the trap hides, as a reader's review
        # moves the focus; a control that cannot take it so is passed over.
        left = [n for path, n in sorted(focusable.items()) if path not in reached]
        origin = None
        for node in [n for n in left if n.path > trap.path] + [n for n in left if n.path < trap.path]:
            now = give_focus(node, window)
            if now is not None and now.path == node.path:
                origin = now
                break
    # A control between a trap and the next origin: Shift+Tab may reach it.
    for origin in origins if set(focusable) - reached else []:
        now = give_focus(origin, window)
        if now is not None and now.path == origin.path:
            backward, _ = walk_focus(title, window, "shift+Tab", now, presses)
            lines.append("Shift+Tab from %s: %s" % (origin, chain(backward)))
            reached |= {n.path for n in backward}
    # Walking a table moves its selection, which can hide or turn off others.
    still = {n.path for n in walk(window) if n.has(pyatspi.STATE_ENABLED)}
    missing = [str(n) for path, n in focusable.items() if path not in reached and path in still]
    if missing:
        fault("%s: Tab never reaches %s" % (title, "; ".join(missing)))
    if traps:
        return
    back = [start]
    for _ in range(len(forward) - 1):
        back.append(key(window, "shift+Tab", back[-1]))
    expected = [forward[0]] + list(reversed(forward[1:]))
    for step, (got, want) in enumerate(zip(back, expected)):
        if got is None or got.path != want.path:
            fault("%s: Shift+Tab from %s goes to %s, not back to %s" % (title, back[step - 1], got or "nothing", want))
            break


def tab_shown(window, tablist, tab):
    """Whether the tab list, named after the tab that shows its page, now
    bears that tab's name."""
    now = next((n for n in walk(window) if n.path == tablist.path), None)
    return now is not None and now.name == tab.name


def pages(window, nodes):
    """Each page tab list showing, with its tabs and the one selected."""
    found = []
    for node in nodes:
        if node.role != "page tab list":
            continue
        tabs = [Node(acc, node.path + (i,), 0) for i, acc in node.children()]
        tabs = [t for t in tabs if t.role == "page tab" and t.has(pyatspi.STATE_SHOWING)]
        # The list is named after the tab that shows its page.
        selected = next((t for t in tabs if t.name == node.name), tabs[0] if tabs else None)
        found.append((node, tabs, selected))
    return found


def press(node, action_name="Press"):
    def run():
        action = node.acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        return action_name in names and action.doAction(names.index(action_name))
    return safe(run, False)


def lists_checks(title, window, nodes):
    """The list windows' own checks (a11y-lists.py beside this file)."""
    import importlib.util
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y-lists.py")
    spec = importlib.util.spec_from_file_location("a11y_lists", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.check(sys.modules[__name__], title, window, nodes)


def command_check(title, out):
    window = wait_window(title)
    title = window.name or title.partition(":")[2] or title
    nodes = walk(window)
    lines = ["%s %r" % (safe(window.getRoleName), window.name)] + listing(nodes)
    if not window.name:
        fault("%s: the window has no name" % title)
    check_names(title, nodes)
    default = [n for n in nodes if n.has(pyatspi.STATE_IS_DEFAULT)]
    check_tab(title, window, nodes, lines)
    lists_checks(title, window, nodes)
    known = {n.path for n in nodes}
    for tablist, tabs, selected in pages(window, nodes):
        for tab in tabs:
            if tab is selected:
                continue
            if not press(tab) or not until(lambda: tab_shown(window, tablist, tab), 5.0):
                fault("%s: %s does not show its page when pressed" % (title, tab))
                continue
            settle(window, 5.0)
            shown = walk(window)
            fresh = [n for n in shown if n.path not in known]
            lines.append("-- page %r" % tab.name)
            lines += listing(fresh)
            page = "%s, page %r" % (title, tab.name)
            check_names(page, fresh)
            give_focus(tablist, window)
            check_tab(page, window, shown, lines)
        if selected is not None and not (press(selected) and until(lambda: tab_shown(window, tablist, selected), 5.0)):
            fault("%s: %s does not show its page again when pressed" % (title, selected))
    lines.append("default button: %s" % (", ".join("%r" % n.name for n in default) or "none"))
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    finish()


def command_gone(title):
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if find_window(title) is None:
            return
        time.sleep(0.2)
    fail("the window %r is still shown" % title)


def command_texts(title):
    for node in walk(wait_window(title)):
        enabled = "on" if node.has(pyatspi.STATE_ENABLED) else "off"
        text = node.name or (node.text(10000) if node.role in ("text", "label") else "")
        print("%s\t%s\t%s" % (node.role, enabled, text.replace("\n", " ")))


def tray_menu_checks():
    """The tray menu's own checks, kept in a file of their own."""
    import importlib.util
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y-traymenu.py")
    spec = importlib.util.spec_from_file_location("a11y_traymenu", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def command_traymenu(out):
    """Arrows down the open menu and notes each row the focus reaches: each
    Down once the focus has answered the one before, until the focus is
    back on the first row it reached."""
    rows = []
    menus = []
    # Until one focus has come, a Down unanswered is pressed again: the
    # program starts telling focus only once it has heard that the reader
    # listens, which a loaded machine may tell it after the first key.
    presses = {"left": 40, "waiting": None, "unheard": 3}

    def press_down():
        if presses["waiting"] is not None:
            GLib.source_remove(presses["waiting"])
        if presses["left"] == 0:
            pyatspi.Registry.stop()
            return
        presses["left"] -= 1
        subprocess.run(["xdotool", "key", "Down"], check=False)
        presses["waiting"] = GLib.timeout_add(int(KEY_ANSWER_SECONDS * 1000), unanswered)

    def unanswered():
        presses["waiting"] = None
        if not rows and presses["unheard"] > 0:
            presses["unheard"] -= 1
            press_down()
            return False
        # Down left the focus where it was: the menu does not wrap round.
        pyatspi.Registry.stop()
        return False

    def on_focus(event):
        if not event.detail1:
            return
        source = event.source
        if safe(lambda: source.getApplication().name) != APPLICATION:
            return
        row = (safe(source.getRoleName), source.name or "", source.description or "", safe(source.getIndexInParent))
        if rows and row == rows[0]:
            presses["left"] = 0
        rows.append(row)
        parent = source.parent
        if parent is not None and parent not in menus:
            menus.append(parent)
        GLib.idle_add(lambda: press_down() and False)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.idle_add(lambda: press_down() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if not rows:
        fail("the tray menu sent no focus while arrowing down")
    lines = []
    for menu in menus:
        lines.append("%s %r" % (safe(menu.getRoleName), menu.name or ""))
        for index, acc in Node(menu, (), 0).children():
            item = Node(acc, (index,), 1)
            lines.append("  " + say(item))
            if item.role == "separator":
                if item.has(pyatspi.STATE_FOCUSABLE) or item.has(pyatspi.STATE_ENABLED):
                    fault("the tray menu: separator %d reports itself focusable or enabled" % index)
                continue
            if not item.name:
                fault("the tray menu: %s %d has no name" % (item.role, index))
            if item.description and item.description == item.name:
                fault("the tray menu: %s %r repeats its name as its description" % (item.role, item.name))
    tray_menu_checks().check(menus, Node, fault)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    finish()


def main():
    commands = {"check": command_check, "gone": command_gone, "texts": command_texts,
                "traymenu": command_traymenu}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        fail(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
