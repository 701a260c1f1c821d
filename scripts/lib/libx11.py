"""libX11 through ctypes, with the prototypes the harness's X clients call.

Without a prototype ctypes passes and returns C ints, which cuts a 64-bit
display pointer in half: every function used is declared here, once.
"""
import ctypes

_void_p, _char_p, _int, _uint, _long = ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_uint, ctypes.c_long
_ulong, _p = ctypes.c_ulong, ctypes.POINTER

x11 = ctypes.CDLL("libX11.so.6")

_PROTOTYPES = {
    "XOpenDisplay": (_void_p, [_char_p]),
    "XCloseDisplay": (_int, [_void_p]),
    "XDefaultRootWindow": (_ulong, [_void_p]),
    "XConnectionNumber": (_int, [_void_p]),
    "XFlush": (_int, [_void_p]),
    "XSync": (_int, [_void_p, _int]),
    "XPending": (_int, [_void_p]),
    "XNextEvent": (_int, [_void_p, _void_p]),
    "XSelectInput": (_int, [_void_p, _ulong, _long]),
    "XSetErrorHandler": (_void_p, [_void_p]),
    "XFree": (_int, [_void_p]),
    "XInternAtom": (_ulong, [_void_p, _char_p, _int]),
    "XCreateSimpleWindow": (_ulong, [_void_p, _ulong, _int, _int, _uint, _uint, _uint, _ulong, _ulong]),
    "XCreateWindow": (_ulong, [_void_p, _ulong, _int, _int, _uint, _uint, _uint, _int, _uint, _void_p, _ulong,
                               _void_p]),
    "XStoreName": (_int, [_void_p, _ulong, _char_p]),
    "XChangeProperty": (_int, [_void_p, _ulong, _ulong, _ulong, _int, _int, _void_p, _int]),
    "XGetWindowProperty": (_int, [_void_p, _ulong, _ulong, _long, _long, _int, _ulong, _p(_ulong), _p(_int),
                                  _p(_ulong), _p(_ulong), _p(_void_p)]),
    "XMapWindow": (_int, [_void_p, _ulong]),
    "XDestroyWindow": (_int, [_void_p, _ulong]),
    "XQueryTree": (_int, [_void_p, _ulong, _p(_ulong), _p(_ulong), _p(_void_p), _p(_uint)]),
    "XTranslateCoordinates": (_int, [_void_p, _ulong, _ulong, _int, _int, _p(_int), _p(_int), _p(_ulong)]),
    "XGetSelectionOwner": (_ulong, [_void_p, _ulong]),
    "XGrabKeyboard": (_int, [_void_p, _ulong, _int, _int, _int, _ulong]),
    "XUngrabKeyboard": (_int, [_void_p, _ulong]),
    "XKeysymToKeycode": (ctypes.c_ubyte, [_void_p, _ulong]),
}

for _name, (_result, _arguments) in _PROTOTYPES.items():
    _function = getattr(x11, _name)
    _function.restype, _function.argtypes = _result, _arguments
