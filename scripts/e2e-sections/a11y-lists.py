"""What a reader finds in the list windows, beyond the checks every window
has: a11y-reader.py calls check() for each window it reads.

- Info: each value shown is reached by Tab and is labelled by its caption;
  the tab container has a name.
- Import Menu: every control Tab stops at has a name a reader can say.
- Processes: the row of a process of the run's own, clicked, reports the
  focus; no table cell reports it while out of sight, and typing in the
  search sends no focus from a cell.
"""
import os
import re
import subprocess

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


# The process of the run's own whose row the check clicks: every other row
# of the list may be a process of another program, which can end or move
# at any refresh. The list log tells where the window put its rows.
OWN_PID = os.environ.get("A11Y_PROCESS_PID", "")
LIST_LOG = os.environ.get("VANTREL_PROCESS_LIST_LOG", "")


def logged_list():
    """The newest whole block of the list log: its header's bottom edge and
    its rows as (index, pid, name)."""
    try:
        with open(LIST_LOG, encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
    except OSError:
        return None, []
    block, last = None, None
    for line in lines:
        fields = line.split("\t")
        if fields[0] == "list":
            block = []
        elif fields[0] == "end" and block is not None:
            last, block = block, None
        elif block is not None:
            block.append(fields)
    if last is None:
        return None, []
    header = next((int(f[3]) + int(f[5]) for f in last if f[0] == "column" and f[1] == "name"), None)
    rows = [(int(f[1]), f[6], f[7]) for f in last if f[0] == "row" and len(f) >= 8]
    return header, rows


def column_named(reader, table, name):
    columns = reader.safe(lambda: table.nColumns, 0)
    for column in range(columns):
        header = reader.safe(lambda: table.getColumnHeader(column))
        if header is not None and (reader.safe(lambda: header.name, "") or "").strip() == name:
            return column
    return 0


def fresh_name(reader, cell):
    # A cell of a row whose process changed keeps its place: its name is read anew.
    reader.safe(cell.clear_cache)
    return (reader.safe(lambda: cell.name, "") or "").strip()


def cell_name(reader, table, row, column):
    cell = reader.safe(lambda: table.getAccessibleAt(row, column))
    return (None, "") if cell is None else (cell, fresh_name(reader, cell))


def row_now(reader, table, column, name, hint):
    """The row that shows that name now and its name cell, looked for from
    the row the log gave outwards: other processes may have come or gone
    above it since."""
    count = reader.safe(lambda: table.nRows, 0)
    for distance in range(count):
        for row in ([hint] if distance == 0 else [hint - distance, hint + distance]):
            if 0 <= row < count:
                cell, found = cell_name(reader, table, row, column)
                if found == name:
                    return row, cell
    return None, None


def extents(reader, acc):
    return reader.safe(lambda: acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def check_processes(reader, title, window, nodes):
    table = next((n for n in nodes if n.role == "table"), None)
    if table is None:
        reader.fault("%s: no table" % title)
        return
    if not OWN_PID or not LIST_LOG:
        reader.fault("%s: no process of the run's own to click (A11Y_PROCESS_PID and VANTREL_PROCESS_LIST_LOG)" % title)
        return
    # The search cleared, the list shows every process before the typing.
    subprocess.run(["xdotool", "key", "ctrl+f", "ctrl+a", "BackSpace"], check=True)
    if not reader.until(lambda: whole(reader, window), 10.0):
        reader.fault("%s: clearing the search left the list narrowed (%r)" % (title, status_line(reader, window)))
        return
    check_search_typing(reader, title, window)
    # The run's own row clicked, then scrolled out of sight with the wheel.
    box = extents(reader, table.acc)
    grid = reader.safe(table.acc.queryTable)
    if box is None or grid is None:
        reader.fault("%s: the table has no place on the screen" % title)
        return
    name_column = column_named(reader, grid, "Name")

    def wheel(button, steps):
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                        "click", "--repeat", str(steps), "--delay", "15", button], check=True)

    def in_view(place, header):
        return place.y >= header and place.y + place.height <= box.y + box.height - 2

    def into_view():
        """The run's row, scrolled into the table's view by the wheel: its
        index, name and place on the screen now, or None."""
        header, rows = logged_list()
        logged = next((r for r in rows if r[1] == OWN_PID), None)
        if header is None or logged is None:
            reader.fault("%s: the list log has no row of the run's own process %s" % (title, OWN_PID))
            return None
        index, _, name = logged
        # A notch of the wheel scrolls three rows until a move says otherwise.
        notch = None
        for _ in range(12):
            row, cell = row_now(reader, grid, name_column, name, index)
            place = extents(reader, cell) if cell is not None else None
            if row is None or place is None:
                reader.fault("%s: the table shows no row of %r, the run's own process" % (title, name))
                return None
            if in_view(place, header):
                return row, name, place
            index = row
            notch = notch or 3 * place.height
            offset = place.y + place.height // 2 - (header + box.y + box.height) // 2
            steps = max(1, round(abs(offset) / notch))
            wheel("5" if offset > 0 else "4", steps)
            reader.until(lambda: (extents(reader, cell) or place).y != place.y, 3.0)
            moved = abs((extents(reader, cell) or place).y - place.y)
            if moved:
                notch = moved / steps
        reader.fault("%s: the wheel did not bring the row of %r into view" % (title, name))
        return None

    def selected_names():
        return {fresh_name(reader, cell) for _, column, cell in selected_cells(reader, table) if column == name_column}

    def focused_cell():
        return any(reader.safe(lambda: c.getState().contains(pyatspi.STATE_FOCUSED), False)
                   for _, _, c in selected_cells(reader, table))

    def row_out_of_sight():
        return any(not reader.safe(lambda: c.getState().contains(pyatspi.STATE_SHOWING), True)
                   for _, _, c in selected_cells(reader, table))

    # A process that comes or goes above the row between the reading of its
    # place and the click moves it: the click then lands on another row,
    # whose process may end and take the selection with it. Then the row is
    # clicked again where it is now; only the run's own row, selected, must
    # report the focus. The view follows its top row's process, which on a
    # busy machine may climb the list and bring the row back into sight:
    # then the check runs again.
    for _ in range(3):
        clicked, seen = None, set()
        for _ in range(5):
            found = into_view()
            if found is None:
                return
            row, name, place = found
            subprocess.run(["xdotool", "mousemove", str(place.x + 40), str(place.y + place.height // 2),
                            "click", "1"], check=True)

            def answered():
                names = selected_names()
                seen.update(names)
                return names - {name} or (names == {name} and focused_cell())
            reader.until(answered, 8.0)
            names = selected_names()
            if names == {name} and focused_cell():
                clicked = row
                print("a11y: %s: the row of %r, row %d of %d, clicked at %d,%d reports the focus"
                      % (title, name, row + 1, reader.safe(lambda: grid.nRows, 0), place.x + 40,
                         place.y + place.height // 2), file=reader.sys.stderr)
                break
            if names == {name}:
                reader.fault("%s: the row clicked, of %r, the run's own process, has no cell that reports the focus"
                             % (title, name))
                return
            print("a11y: %s: the click on the row of %r selected %s; the row is clicked again where it is now"
                  % (title, name, ", ".join("%r" % n for n in sorted(names)) or "nothing"), file=reader.sys.stderr)
        if clicked is None:
            reader.fault("%s: five clicks on the row of %r, the run's own process, left no cell of it reporting "
                         "the focus (selected meanwhile: %s)" % (title, name, ", ".join(sorted(seen)) or "nothing"))
            return
        # Out of sight at whichever end of the list lies farther from it.
        count = reader.safe(lambda: grid.nRows, 0)
        wheel("5" if clicked < count / 2 else "4", 150)
        if reader.until(row_out_of_sight, 5.0, 0.3):
            break
    hidden = hidden_focused_cells(reader, title, table)
    if not hidden:
        reader.fault("%s: the wheel did not scroll the selected row out of sight" % title)
    print("a11y: %s: %d cells of the selected row, of the run's own process, out of sight" % (title, hidden),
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
