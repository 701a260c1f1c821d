#!/usr/bin/env python3
"""Questions to the X server of $DISPLAY that xdotool and xprop cannot ask.

  xprobe.py wm-manages SECONDS      exit 0 once the window manager frames a
                                    window that this probe maps
  xprobe.py selection-owned NAME    exit 0 when a client owns the selection
  xprobe.py keyboard-grabbed        exit 0 when a client holds the keyboard
"""
import ctypes
import sys
import time

from libx11 import x11


def parent_of(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.c_void_p(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return 0
    if children:
        x11.XFree(children)
    return parent.value


def wm_manages(display, seconds):
    # A window manager frames a window it manages. One that has just taken
    # the screen may still be starting and read a request without handling
    # it until the next one comes: each new window is such a next request.
    root = x11.XDefaultRootWindow(display)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        window = x11.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
        x11.XStoreName(display, window, b"window manager probe")
        x11.XMapWindow(display, window)
        x11.XSync(display, 0)
        framed = False
        for _ in range(20):
            if parent_of(display, window) not in (0, root):
                framed = True
                break
            time.sleep(0.05)
        x11.XDestroyWindow(display, window)
        x11.XSync(display, 0)
        if framed:
            return True
    return False


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit(2)
    question = sys.argv[1] if len(sys.argv) > 1 else ""
    if question == "wm-manages":
        answer = wm_manages(display, float(sys.argv[2]))
    elif question == "selection-owned":
        answer = x11.XGetSelectionOwner(display, x11.XInternAtom(display, sys.argv[2].encode(), 0)) != 0
    elif question == "keyboard-grabbed":
        # Our own grab fails while another client holds the keyboard; when
        # it succeeds, it is let go at once.
        status = x11.XGrabKeyboard(display, x11.XDefaultRootWindow(display), 0, 1, 1, 0)
        if status == 0:
            x11.XUngrabKeyboard(display, 0)
        answer = status == 1  # AlreadyGrabbed
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    x11.XCloseDisplay(display)
    sys.exit(0 if answer else 1)


main()
