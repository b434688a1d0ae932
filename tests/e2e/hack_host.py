"""What the tests of screen-saver hosts that run the program as a hack check: its processes,
the window each draws on, and the face on each monitor."""

import ctypes
import ctypes.util
import os

from dial import AnalogFace, Screen
from launcher import holds, wait_for_picture

GRAY = (128, 128, 128)
# How long a daemon may take to start its hacks and they to draw: the daemons run hacks at a
# lower priority (MATE's at nice 10), and a busy machine showed a hack's first frame 45 seconds
# after its start, when a screenshot took 15.
HOST_TIMEOUT = 120


def hack_pids(program):
    """Processes running that copy of the program."""
    pids = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and os.readlink(f"/proc/{entry}/exe") == program:
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def host_window(pid):
    """The window a hack draws on: the one its host named in its environment."""
    with open(f"/proc/{pid}/environ", "rb") as environ:
        for entry in environ.read().split(b"\0"):
            name, _, value = entry.partition(b"=")
            if name == b"XSCREENSAVER_WINDOW":
                return int(value, 0)
    raise AssertionError(f"process {pid} has no XSCREENSAVER_WINDOW")


class _ExposeEvent(ctypes.Structure):
    """Xlib's XExposeEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("count", ctypes.c_int)]


class _Event(ctypes.Union):
    """Xlib's XEvent, 24 longs whatever its kind."""
    _fields_ = [("expose", _ExposeEvent), ("pad", ctypes.c_long * 24)]


_EXPOSE = 12


def expose_to_owner(display, window):
    """Tells the client that made a window, and no other, that all of it needs drawing again:
    it paints the window as after a real exposure, while a hack drawing on it learns nothing."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    _, _, width, height = display.geometry(window)
    connection = x11.XOpenDisplay(display.name.encode())
    if not connection:
        raise AssertionError(f"no connection to {display.name}")
    try:
        event = _Event(expose=_ExposeEvent(type=_EXPOSE, send_event=1, display=connection,
                                           window=window, width=width, height=height))
        # No event mask: the event goes to the window's maker alone.
        if not x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise AssertionError(f"no exposure sent to window {window:#x}")
    finally:
        x11.XCloseDisplay(connection)  # flushes the request


def dots_found(shot, monitor):
    """How many of the 60 dots stand where the dial puts them on that monitor."""
    x0, y0, monitor_width, monitor_height = monitor
    face = AnalogFace(monitor_width, monitor_height)
    dots = [face.dot(i) for i in range(1, 61)]
    return 60 - len(Screen(*shot).missing(dots, GRAY, (x0, y0), reach=0))


def gray_parts(shot, monitor):
    """Where a monitor shows the face's gray (its dots, numbers and texts), from its corner."""
    width, _, rgb = shot
    x0, y0, monitor_width, monitor_height = monitor
    pixel = bytes(GRAY)
    found = set()
    for y in range(monitor_height):
        start = ((y0 + y) * width + x0) * 3
        row = rgb[start:start + monitor_width * 3]
        at = row.find(pixel)
        while at >= 0:
            if at % 3 == 0:
                found.add((at // 3, y))
            at = row.find(pixel, at + 1)
    return found


def wait_for_faces(test, display, monitors, name, also=lambda shot, path: None):
    """Waits for the face on each monitor, and for what also checks of the same screenshot
    (given its path); fails naming the screenshot, saved as name."""
    shots = os.environ.get("CHRONAVIA_SHOTS", "screenshots")
    os.makedirs(shots, exist_ok=True)
    path = os.path.join(shots, name)

    def check(shot):
        for monitor in monitors:
            test.assertGreaterEqual(dots_found(shot, monitor), 54,
                                    f"the face on {monitor}, see {path}")
        also(shot, path)

    check(wait_for_picture(lambda: display.screenshot(path), holds(check), HOST_TIMEOUT))
