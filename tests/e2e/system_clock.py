"""The machine's own wall clock, as the kernel keeps it."""

import ctypes
import ctypes.util
import os

_ADJ_SETOFFSET, _ADJ_NANO = 0x0100, 0x2000
_CLOCK_REALTIME = 0


class _Timex(ctypes.Structure):
    _fields_ = [(name, ctypes.c_long) for name in (
        "modes", "offset", "freq", "maxerror", "esterror", "status", "constant", "precision",
        "tolerance", "time_sec", "time_nsec", "tick", "ppsfreq", "jitter", "shift", "stabil",
        "jitcnt", "calcnt", "errcnt", "stbcnt", "tai")] + [("padding", ctypes.c_int * 11)]


def _step(seconds, nanoseconds):
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    step = _Timex(modes=_ADJ_SETOFFSET | _ADJ_NANO, time_sec=seconds, time_nsec=nanoseconds)
    if libc.clock_adjtime(_CLOCK_REALTIME, ctypes.byref(step)) < 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error))


def announce_set():
    """Steps the wall clock a nanosecond forward and back: it keeps its time, and the kernel
    tells the timers that asked for it that the clock was set (a zero step it ignores). Raises
    PermissionError without the right to set the clock."""
    _step(0, 1)
    _step(-1, 999_999_999)
