"""What a reader finds in the list windows, beyond the checks every window
has: a11y-reader.py calls check() for each window it reads.

- Info: each value shown is reached by Tab and is labelled by its caption;
  the tab container has a name.
- Import Menu: every control Tab stops at has a name a reader can say.
- Processes: no table cell reports the focus while out of sight, and typing
  in the search sends no focus from a cell.
"""
import re
import subprocess
import time

import pyatspi

# The captions of the Info window's values, in both of its views.
INFO_CAPTIONS = {
    "Version:", "Revision:", "Location:", "Menu:", "Process ID:", "Architecture:", "Opened:", "State:",
    "Process ID", "Parent process", "User", "Started",
}


def is_caption(name):
    return name in INFO_CAPTIONS or (name.endswith(" ID:") and len(name) < 20)


def tab_round(reader, window, presses):
    """The controls Tab reaches from the focused one until it is back."""
    start = reader.focused(window) or reader.key(window, "Tab", None)
    reached = [start] if start else []
    now = start
    for _ in range(presses):
        now = reader.key(window, "Tab", now)
        if now is None or (start is not None and now.path == start.path):
            break
        reached.append(now)
    return reached


def check_info(reader, title, window, nodes):
    for node in nodes:
        if node.role == "page tab list":
            holder = reader.safe(lambda: node.acc.parent)
            name = (reader.safe(lambda: holder.name, "") or "").strip() if holder is not None else ""
            if not name:
                reader.fault("%s: the tab container of %s has no name" % (title, node))
    captions = [n for n in nodes if n.role == "label" and is_caption(n.name)]
    if not captions:
        reader.fault("%s: no value caption shows" % title)
        return
    values = []
    for caption in captions:
        labelled = [n for n in nodes if caption.name in n.labels() and n.path != caption.path]
        if not labelled:
            reader.fault("%s: no value is labelled by its caption %r" % (title, caption.name))
            continue
        values += [n for n in labelled if n.role == "label" and (n.name or n.text())]
    reached = {n.path for n in tab_round(reader, window, 2 * len(nodes) + 6)}
    for value in values:
        if not value.has(pyatspi.STATE_FOCUSABLE):
            reader.fault("%s: the value %s takes no focus" % (title, value))
        elif value.path not in reached:
            reader.fault("%s: Tab never reaches the value %s (labelled %r)" % (title, value, value.labels()))
    print("a11y: %s: %d values, each labelled by its caption and reached by Tab" % (title, len(values)),
          file=reader.sys.stderr)


def check_import(reader, title, window, nodes):
    stops = tab_round(reader, window, 2 * len(nodes) + 6)
    for stop in stops:
        if not stop.name and not stop.labels():
            reader.fault("%s: the Tab stop %s has no name a reader can say" % (title, stop))
    print("a11y: %s: Tab stops %s" % (title, reader.chain([None] + stops)), file=reader.sys.stderr)


def selected_cells(reader, table_node):
    table = reader.safe(table_node.acc.queryTable)
    if table is None:
        return []
    cells = []
    columns = reader.safe(lambda: table.nColumns, 0)
    for row in reader.safe(table.getSelectedRows, []) or []:
        for column in range(columns):
            cell = reader.safe(lambda: table.getAccessibleAt(row, column))
            if cell is not None:
                cells.append((row, column, cell))
    return cells


def hidden_focused_cells(reader, title, table):
    """The selected row's cells out of sight; a fault for each that reports
    the focus."""
    hidden = 0
    for row, column, cell in selected_cells(reader, table):
        states = reader.safe(cell.getState)
        if not states or states.contains(pyatspi.STATE_SHOWING):
            continue
        hidden += 1
        if states.contains(pyatspi.STATE_FOCUSED):
            reader.fault("%s: the cell of row %d, column %d is out of sight and reports the focus"
                         % (title, row + 1, column + 1))
    return hidden


# The line under the Processes list: "12 processes", "1 matching process
# · 1 selected"; "matching" while a search narrows the list.
STATUS_LINE = re.compile(r"\d+ (matching )?(process|processes|application|applications)( · \d+ selected)?")


def status_line(reader, window):
    """The Processes window's status line, as it reads now. While events are
    listened to, names come from a cache that a label's changes need not
    clear: each label's is cleared first."""
    for node in reader.walk(window):
        if node.role != "label":
            continue
        reader.safe(node.acc.clear_cache)
        name = (reader.safe(lambda: node.acc.name, "") or "").strip()
        if STATUS_LINE.fullmatch(name):
            return name
    return ""


def searching(reader, window):
    return " matching " in " " + status_line(reader, window)


def whole(reader, window):
    """Whether the status line reads and the search narrows nothing."""
    line = status_line(reader, window)
    return bool(line) and " matching " not in " " + line


def check_search_typing(reader, title, window):
    """Typing in the search: the reader hears the field, not a cell, until
    the list shows every process again after the last key."""
    heard = []

    def on_focus(event):
        if not event.detail1:
            return
        source = event.source
        if reader.safe(lambda: source.getApplication().name) != reader.APPLICATION:
            return
        heard.append((reader.safe(source.getRoleName, ""), (reader.safe(lambda: source.name, "") or "")))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # The program's own row stays while the selected fixture's goes: the
    # current row moves to another.
    steps = ["ctrl+f"] + list(reader.APPLICATION.lower()) + ["ctrl+a", "BackSpace"]

    # A key every 0.4 s, as a person types; the search applies 0.15 s after
    # the text last changed. Done once the list, narrowed meanwhile, is whole
    # again: every key's focus has been heard by then.
    narrowed = []

    def press():
        if searching(reader, window):
            narrowed.append(True)
        if steps:
            subprocess.run(["xdotool", "key", steps.pop(0)], check=False)
        elif narrowed and whole(reader, window):
            pyatspi.Registry.stop()
            return False
        return True

    reader.GLib.timeout_add(400, press)
    reader.GLib.timeout_add(30000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    if not narrowed:
        reader.fault("%s: typing %r in the search did not narrow the list" % (title, reader.APPLICATION.lower()))
    elif not whole(reader, window):
        reader.fault("%s: the list stays narrowed after the search was cleared (%r)" % (
            title, status_line(reader, window)))
    cells = [h for h in heard if h[0] in ("table cell", "cell")]
    if cells:
        reader.fault("%s: typing in the search sent focus from %s" % (
            title, ", ".join("%s %r" % h for h in cells[:3])))
    print("a11y: %s: focus while typing in the search from %s" % (
        title, ", ".join("%s %r" % h for h in heard) or "nothing"), file=reader.sys.stderr)


def check_processes(reader, title, window, nodes):
    table = next((n for n in nodes if n.role == "table"), None)
    if table is None:
        reader.fault("%s: no table" % title)
        return
    # The search cleared, the list shows every process before the typing.
    subprocess.run(["xdotool", "key", "ctrl+f", "ctrl+a", "BackSpace"], check=True)
    if not reader.until(lambda: whole(reader, window), 10.0):
        reader.fault("%s: clearing the search left the list narrowed (%r)" % (title, status_line(reader, window)))
        return
    check_search_typing(reader, title, window)
    # A row near the top clicked, then scrolled out of sight with the wheel.
    extent = reader.safe(lambda: table.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    if extent is None:
        reader.fault("%s: the table has no place on the screen" % title)
        return

    def clicked_row_focused():
        cells = selected_cells(reader, table)
        return any(reader.safe(lambda: c.getState().contains(pyatspi.STATE_FOCUSED), False) for _, _, c in cells)

    def row_out_of_sight():
        return any(not reader.safe(lambda: c.getState().contains(pyatspi.STATE_SHOWING), True)
                   for _, _, c in selected_cells(reader, table))

    def wheel(button, steps):
        subprocess.run(["xdotool", "mousemove", str(extent.x + extent.width // 2),
                        str(extent.y + extent.height // 2), "click", "--repeat", str(steps), "--delay", "15",
                        button], check=True)

    # The row clicked may be a process that ends meanwhile (its selection
    # goes with it), and the view follows its top row's process, which on a
    # busy machine may climb the list: then the list goes back to its top and
    # the check runs again.
    for _ in range(3):
        wheel("4", 150)
        subprocess.run(["xdotool", "mousemove", str(extent.x + 80), str(extent.y + 60), "click", "1"], check=True)
        deadline = time.monotonic() + 8
        while not clicked_row_focused() and time.monotonic() < deadline:
            time.sleep(0.3)
        if not clicked_row_focused():
            reader.fault("%s: the row clicked has no cell that reports the focus" % title)
            return
        wheel("5", 60)
        deadline = time.monotonic() + 5
        while not row_out_of_sight() and time.monotonic() < deadline:
            time.sleep(0.3)
        if row_out_of_sight():
            break
    hidden = hidden_focused_cells(reader, title, table)
    if not hidden:
        reader.fault("%s: the wheel did not scroll the selected row out of sight" % title)
    print("a11y: %s: %d cells of the selected row out of sight" % (title, hidden),
          file=reader.sys.stderr)


def check(reader, title, window, nodes):
    if title.endswith(" Info"):
        check_info(reader, title, window, nodes)
    elif title == "Import Menu":
        check_import(reader, title, window, nodes)
    elif title == "Processes":
        check_processes(reader, title, window, nodes)


def debug_log_lines(reader, limit=2000):
    """The lines the Debug Log window lists, as a reader arrows through them."""
    window = reader.wait_window("Debug Log")
    lines = []
    for node in reader.walk(window):
        if node.role not in ("tree", "tree table", "list", "table"):
            continue
        for _, acc in node.children():
            name = (reader.safe(lambda: acc.name, "") or "").strip()
            if name:
                lines.append(name)
            if len(lines) >= limit:
                break
    return lines


if __name__ == "__main__":
    # a11y-lists.py debuglog: the Debug Log's lines, one a line.
    import importlib.util
    import os
    import sys
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location("a11y_reader", os.path.join(here, "a11y-reader.py"))
    reader_module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(reader_module)
    if sys.argv[1:] != ["debuglog"]:
        reader_module.fail("usage: a11y-lists.py debuglog")
    for line in debug_log_lines(reader_module):
        print(line.replace("\n", " "))
