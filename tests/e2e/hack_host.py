"""What the tests of screen-saver hosts that run the program as a hack check: its processes,
and the face on each monitor."""

import os

from dial import AnalogFace, Screen

GRAY = (128, 128, 128)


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


def dots_found(shot, monitor):
    """How many of the 60 dots stand where the dial puts them on that monitor."""
    x0, y0, monitor_width, monitor_height = monitor
    face = AnalogFace(monitor_width, monitor_height)
    dots = [face.dot(i) for i in range(1, 61)]
    return 60 - len(Screen(*shot).missing(dots, GRAY, (x0, y0), reach=0))
