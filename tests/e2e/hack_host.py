"""What the tests of screen-saver hosts that run the program as a hack check: its processes,
and the face on each monitor."""

import os

from dial import AnalogFace, Screen
from launcher import holds, wait_for_picture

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

    check(wait_for_picture(lambda: display.screenshot(path), holds(check)))
