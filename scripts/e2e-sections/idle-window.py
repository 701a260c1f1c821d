#!/usr/bin/env python3
"""A small idle application window for the idle-cost measurement: one X
window with a class and a process id, as a toolkit would set them, that
sleeps until the window is closed or the process is ended.

Usage: idle-window.py INSTANCE TITLE
"""
import ctypes
import os
import select
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from libx11 import x11  # noqa: E402

instance, title = sys.argv[1].encode(), sys.argv[2].encode()

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 160, 60, 0, 0, 0xffffff)
string = x11.XInternAtom(display, b"STRING", 0)
cardinal = x11.XInternAtom(display, b"CARDINAL", 0)
utf8 = x11.XInternAtom(display, b"UTF8_STRING", 0)
wm_class = instance + b"\0" + instance + b"\0"
x11.XChangeProperty(display, window, x11.XInternAtom(display, b"WM_CLASS", 0), string, 8, 0, wm_class, len(wm_class))
x11.XChangeProperty(display, window, x11.XInternAtom(display, b"WM_NAME", 0), string, 8, 0, title, len(title))
x11.XChangeProperty(display, window, x11.XInternAtom(display, b"_NET_WM_NAME", 0), utf8, 8, 0, title, len(title))
# A process id counts only beside the machine that names it.
host = os.uname().nodename.encode()
x11.XChangeProperty(display, window, x11.XInternAtom(display, b"WM_CLIENT_MACHINE", 0), string, 8, 0, host, len(host))
pid = ctypes.c_ulong(os.getpid())
x11.XChangeProperty(display, window, x11.XInternAtom(display, b"_NET_WM_PID", 0), cardinal, 32, 0,
                    ctypes.byref(pid), 1)
x11.XMapWindow(display, window)
x11.XFlush(display)
event = ctypes.create_string_buffer(192)
fd = x11.XConnectionNumber(display)
while True:
    select.select([fd], [], [])
    while x11.XPending(display):
        x11.XNextEvent(display, event)
