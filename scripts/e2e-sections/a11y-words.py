"""What a screen reader finds in the About and Version History windows.

    a11y-words.py about OUT      Close is a focused default button; the name,
                                 version, description and copyright are texts
                                 that take the focus, each read by Tab
    a11y-words.py history OUT    the page is a named read-only text with the
                                 focus, and Down and Page Down move through it
    a11y-words.py buttons TITLE OUT   every control of the window lies on
                                 the screen and inside the window
"""
import importlib.util
import os
import subprocess
import sys
import time

import pyatspi

_spec = importlib.util.spec_from_file_location(
    "a11y_reader", os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y-reader.py"))
reader = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reader)


def _said(node):
    return node.name or node.text()


def command_about(out):
    window = reader.wait_window("active:About")
    nodes = reader.walk(window)
    lines = ["%s%s %r" % ("  " * n.indent, n.role, _said(n)) for n in nodes]
    closes = [n for n in nodes if n.role == "push button" and n.name == "Close"]
    if not closes:
        reader.fault("About has no button named Close")
    elif not closes[0].has(pyatspi.STATE_FOCUSED):
        reader.fault("About's Close button does not have the focus as it opens")
    # Tab from Close through the texts and back: each says what it shows.
    start = reader.focused(window)
    heard = []
    now = start
    for _ in range(8):
        now = reader.key(window, "Tab", now)
        if now is None or (start is not None and now.path == start.path):
            break
        heard.append(_said(now))
    lines.append("by Tab: " + " | ".join(heard))
    wanted = {"the name": lambda t: t == "Vantrel", "the version": lambda t: t.startswith("Version "),
              "the copyright": lambda t: "©" in t, "the description": lambda t: "system tray" in t}
    for what, test in wanted.items():
        if not any(test(t) for t in heard):
            reader.fault("Tab in About does not reach %s; heard: %s" % (what, heard))
    with open(out, "w", encoding="utf-8") as listing:
        listing.write("\n".join(lines) + "\n")
    reader.finish()


def _position(window, page):
    """Where the page is read: its scroll bar's value and the caret's offset."""
    bar = None
    for node in reader.walk(window):
        if node.role == "scroll bar" and node.path[:len(page.path)] == page.path:
            bar = reader.safe(lambda: node.acc.queryValue().currentValue)
            if bar is not None:
                break
    return (bar, reader.safe(lambda: page.acc.queryText().caretOffset))


def _moved(before, after):
    """The view scrolled, or the caret went down the page."""
    return any(b is not None and a is not None and a > b for b, a in zip(before, after))


def _at_start(position):
    """The caret at the page's start, where Ctrl+Home puts it."""
    return position[1] == 0


def _await_position(window, page, done, seconds=5.0):
    """Where the page is read once done(position) holds and two readings in
    a row agree (the keys pressed have all been taken), or at the bound."""
    deadline = time.monotonic() + seconds
    last = _position(window, page)
    while time.monotonic() < deadline:
        time.sleep(0.15)
        now = _position(window, page)
        if done(now) and now == last:
            return now
        last = now
    return last


def _keys(window, *names):
    """Presses the keys once the window is the one with the keyboard."""
    deadline = time.monotonic() + 20
    while not reader.title_matches(window, "active:"):
        if time.monotonic() > deadline:
            reader.fail("the Version History window does not have the keyboard for %s" % " ".join(names))
        time.sleep(0.1)
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(names), check=True)


def command_history(out):
    window = reader.wait_window("Version History")
    nodes = reader.walk(window)
    pages = [n for n in nodes if n.role in reader.TEXT_ROLES or n.name == "Version history"]
    lines = ["%s%s %r" % ("  " * n.indent, n.role, n.name) for n in nodes]
    if not pages:
        reader.fail("Version History shows no text to read; it shows: %s" % "; ".join(lines))
    page = pages[0]
    if page.name != "Version history":
        reader.fault("the Version History page is named %r, not 'Version history'" % page.name)
    if not page.has(pyatspi.STATE_READ_ONLY):
        reader.fault("the Version History page can be edited")
    focus = reader.focused(window)
    if focus is None or focus.path != page.path:
        reader.fault("the Version History page does not have the focus (it is at %s)" % focus)
    # From the top: Down moves the caret a line, Page Down a page.
    _keys(window, "ctrl+Home")
    before = _await_position(window, page, _at_start)
    if not _at_start(before):
        reader.fail("Ctrl+Home does not take the caret to the start of the Version History page (%s)" % (before,))
    for name in ("Down", "Page_Down"):
        _keys(window, name, name, name)
        after = _await_position(window, page, lambda now: _moved(before, now))
        lines.append("%s: (scroll bar, caret) from %s to %s" % (name, before, after))
        if not _moved(before, after):
            reader.fault("%s does not scroll the Version History page (%s -> %s)" % (name, before, after))
        before = after
    # Left at the start again, where the window's next keys begin.
    _keys(window, "ctrl+Home")
    last = _await_position(window, page, _at_start)
    if not _at_start(last):
        reader.fault("Ctrl+Home does not take the caret back to the start of the Version History page (%s)"
                     % (last,))
    with open(out, "w", encoding="utf-8") as listing:
        listing.write("\n".join(lines) + "\n")
    reader.finish()


def _extents(node):
    box = reader.safe(lambda: node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    return None if box is None else (box.x, box.y, box.width, box.height)


def command_buttons(title, out):
    window = reader.wait_window(title)
    screen = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True)
    screen_w, screen_h = map(int, screen.stdout.split())
    wx, wy, ww, wh = _extents(reader.Node(window, (), 0))
    lines = ["window %dx%d+%d+%d on a %dx%d screen" % (ww, wh, wx, wy, screen_w, screen_h)]
    buttons = 0
    for node in reader.walk(window):
        if node.role not in reader.INPUT_ROLES and node.role != "label":
            continue
        box = _extents(node)
        if box is None:
            continue
        x, y, w, h = box
        lines.append("%s %r %dx%d+%d+%d" % (node.role, _said(node), w, h, x, y))
        if node.role == "push button":
            buttons += 1
        if w <= 0 or h <= 0:
            reader.fault("%s %r has no size" % (node.role, _said(node)))
        elif x < 0 or y < 0 or x + w > screen_w or y + h > screen_h:
            reader.fault("%s %r is off the screen at %dx%d+%d+%d" % (node.role, _said(node), w, h, x, y))
        elif x < wx or y < wy or x + w > wx + ww or y + h > wy + wh:
            reader.fault("%s %r sticks out of the window at %dx%d+%d+%d" % (node.role, _said(node), w, h, x, y))
    if buttons == 0:
        reader.fault("%s shows no push button" % title)
    with open(out, "w", encoding="utf-8") as listing:
        listing.write("\n".join(lines) + "\n")
    reader.finish()


def main():
    commands = {"about": command_about, "history": command_history, "buttons": command_buttons}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        reader.fail(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])


if __name__ == "__main__":
    main()
