#!/usr/bin/env python3
"""Opens and closes tray menus as a user does and reads each program's memory.

    open_menus.py FIRST LAST MARKS TARGET...

Openings FIRST to LAST, numbered so; MARKS: the openings to read the memory
after, e.g. 50,1000 (FIRST - 1: before the first of them). Each TARGET is
NAME:PID:xembed:WINDOW (a click on the icon's window, through XTEST) or
NAME:PID:sni:BUSNAME (the host's Activate call on the item). The targets take
turns, one opening each: the click or call, the menu's window mapped, Escape,
the window gone. Prints "NAME OPENING VmRSS RssAnon heap RssFile RssShmem"
(kB) at each mark, and "NAME rest ..." after the menus have rested 5 s once
LAST is a mark.
"""
import ctypes
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))
from libx11 import x11  # noqa: E402

xtst = ctypes.CDLL("libXtst.so.6")
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY = 19, 18, 17
SUBSTRUCTURE_NOTIFY = 1 << 19

# A window may go between its event and the question about it.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("open_menus: no X display")
x11.XSetErrorHandler(ctypes.cast(ERROR_HANDLER, ctypes.c_void_p))
root = x11.XDefaultRootWindow(display)
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
WINDOW_TYPE = x11.XInternAtom(display, b"_NET_WM_WINDOW_TYPE", 0)
TOOLTIP = x11.XInternAtom(display, b"_NET_WM_WINDOW_TYPE_TOOLTIP", 0)
WM_PID = x11.XInternAtom(display, b"_NET_WM_PID", 0)
ESCAPE = x11.XKeysymToKeycode(display, 0xFF1B)
event = (ctypes.c_long * 24)()


def longs(window, atom):
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, atom, 0, 16, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data.value:
        return []
    values = [ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[i] for i in range(count.value)]
    x11.XFree(data)
    return values


def wait_event(test, seconds):
    """Waits for an event on the root's children that test(type, window) takes."""
    end = time.monotonic() + seconds
    while True:
        while x11.XPending(display):
            x11.XNextEvent(display, event)
            kind = event[0] & 0xFFFFFFFF
            window = event[5]
            if kind in (MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY) and test(kind, window):
                return window
        left = end - time.monotonic()
        if left <= 0:
            return None
        select.select([x11.XConnectionNumber(display)], [], [], left)


def is_menu_of(pid):
    # Qt marks its popups override-redirect of type "normal"; a tooltip
    # says it is one.
    return lambda kind, window: (kind == MAP_NOTIFY and event[6] & 1 and TOOLTIP not in longs(window, WINDOW_TYPE)
                                 and longs(window, WM_PID) == [pid])


def click(window):
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window, root, 8, 8, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
    xtst.XTestFakeMotionEvent(display, -1, x.value, y.value, 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)


def activate(bus_name):
    subprocess.run(["gdbus", "call", "--session", "--dest", bus_name, "--object-path", "/StatusNotifierItem",
                    "--method", "org.kde.StatusNotifierItem.Activate", "0", "0"],
                   check=True, stdout=subprocess.DEVNULL)


def memory(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "RssAnon", "RssFile", "RssShmem"):
                fields[name] = int(value.split()[0])
    heap = 0
    with open("/proc/%d/smaps" % pid) as smaps:
        inside = False
        for line in smaps:
            first = line.split(None, 1)[0]
            if not first.endswith(":"):
                inside = line.rstrip().endswith("[heap]")
            elif inside and first == "Rss:":
                heap += int(line.split()[1])
    return "%d %d %d %d %d" % (fields["VmRSS"], fields["RssAnon"], heap, fields["RssFile"], fields["RssShmem"])


def open_once(name, pid, how, where):
    if how == "xembed":
        click(int(where, 0))
    else:
        activate(where)
    menu = wait_event(is_menu_of(pid), 10)
    if menu is None:
        sys.exit("open_menus: %s showed no menu" % name)
    # Let the menu draw before it goes, as it does on screen.
    time.sleep(0.02)
    xtst.XTestFakeKeyEvent(display, ESCAPE, 1, 0)
    xtst.XTestFakeKeyEvent(display, ESCAPE, 0, 0)
    x11.XFlush(display)
    if wait_event(lambda kind, window: window == menu and kind != MAP_NOTIFY, 10) is None:
        sys.exit("open_menus: the menu of %s did not close" % name)


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    marks = {int(m) for m in sys.argv[3].split(",") if m}
    targets = []
    for spec in sys.argv[4:]:
        name, pid, how, where = spec.split(":", 3)
        targets.append((name, int(pid), how, where))
    for opening in range(first - 1, last + 1):
        if opening >= first:
            for name, pid, how, where in targets:
                open_once(name, pid, how, where)
        if opening in marks:
            time.sleep(0.2)
            for name, pid, _, _ in targets:
                print(name, opening, memory(pid), flush=True)
    if last in marks:
        time.sleep(5)
        for name, pid, _, _ in targets:
            print(name, "rest", memory(pid), flush=True)


main()
