#!/usr/bin/env python3
"""A client that opens and closes a top-level X window over and over, as a
closing file dialog, a freed menu or a hiding tooltip do: a window lookup
that walks the windows while one goes away must still answer. The window
is override-redirect (no window manager frame, no focus taken) and lies
off the screen, so it takes no click and shows in no screenshot.

Usage: window-churn.py [PERIOD_MS]   (20 by default; runs until ended)

Says once on its standard output that the first window came and went.
"""
import ctypes
import signal
import sys
import time

from libx11 import x11

period = (int(sys.argv[1]) if len(sys.argv) > 1 else 20) / 1000.0


class SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("cursor", ctypes.c_ulong)]


CW_OVERRIDE_REDIRECT = 1 << 9

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("window-churn: no X display")
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
root = x11.XDefaultRootWindow(display)
wm_class_atom = x11.XInternAtom(display, b"WM_CLASS", 0)
string_atom = x11.XInternAtom(display, b"STRING", 0)
wm_class = b"window-churn\0WindowChurn\0"
attributes = SetWindowAttributes(override_redirect=1)
said = False
while True:
    # Mapped for half the period, gone for the other half.
    window = x11.XCreateWindow(display, root, -20, -20, 4, 4, 0, 0, 1, None, CW_OVERRIDE_REDIRECT,
                               ctypes.byref(attributes))
    x11.XStoreName(display, window, b"window-churn")
    x11.XChangeProperty(display, window, wm_class_atom, string_atom, 8, 0, wm_class, len(wm_class))
    x11.XMapWindow(display, window)
    x11.XFlush(display)
    time.sleep(period / 2)
    x11.XDestroyWindow(display, window)
    x11.XSync(display, 0)
    if not said:
        print("window-churn: opening and closing a window every %d ms" % (period * 1000), flush=True)
        said = True
    time.sleep(period / 2)
