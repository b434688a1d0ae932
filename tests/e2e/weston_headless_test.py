#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on Weston's headless backend (Weston 10 and 14)
with the desktop shell, as an idle daemon would start it there (no seat: no focus, no keys, no
pointer).

The saver's window is full screen (in Weston's layer of full-screen windows, above the
panel's, as large as the output) and covers the output, the shell's panel and a user's window
included, in black with the clock, and goes on doing so, frame after frame: also at a scale of
2 (the face at twice the size) and on a turned output (the face laid out for portrait).
Weston's headless backend has one output only (no option for more), so two outputs are left
to the other desks' tests.

Weston 14 without a seat leaves a full-screen window where a new window goes, the top left
corner of the area beside the panel, and puts no black behind it (Weston 10, and Weston 14
with a seat as in nested_test.py, lay it on its output): under a top panel the window stands
the panel's height lower, the panel shows above it and the window's last rows are off the
output. There the clock is looked for where the window stands.

usage: weston_headless_test.py PROGRAM
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import BLACK, GRAY  # noqa: E402
from dial import AnalogFace, Screen  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from shot_colours import only, shows  # noqa: E402
from user_session import wait_for  # noqa: E402
from weston import BACKGROUND, FULLSCREEN_LAYER, Session  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = None  # from the command line
PANEL_HEIGHT = 32  # the desktop shell's, at a scale of 1


def problem(shot, scale, top=0):
    """What is wrong with a shot of the output while the saver runs, or None: the desktop's
    colour anywhere; in the saver's window, its top that many device rows down the output (see
    the module's notes), the clock's dots missing, or the corners beside the dial (where the
    panel and a window stand) not black."""
    width, height, rgb = shot
    if not rgb:
        return "no picture"
    if shows(shot, BACKGROUND):
        return "the desktop shows"
    # The window is as large as the output.
    face = AnalogFace(width, height, scale)
    missing = Screen(*shot).missing([face.dot(5 * n) for n in range(12)], GRAY, (0, top))
    if missing:
        return f"the clock's dots missing at {missing} (the window {top} rows down)"
    # Beside the dial (as wide as the shorter side) and above or below it on a turned output.
    corner = (width // 6, PANEL_HEIGHT * scale)
    for x, y in ((0, top), (width - corner[0], top), (0, height - corner[1]),
                 (width - corner[0], height - corner[1])):
        if not only(shot, BLACK, x, y, *corner):
            return f"the corner at {x},{y} not black"
    return None


def saver_window(session):
    """Where Weston shows the saver's window: (layer, rectangle), with the output's rectangle
    (see Session.scene); None while it shows none."""
    outputs, views = session.scene()
    windows = [(layer, rect) for layer, label, rect in views
               if re.match(r"role xdg_toplevel, .* of chronavia, 0x[0-9a-f]+$", label)]
    return (*windows[0], outputs[0]) if windows and outputs else None


class WestonHeadlessTest(unittest.TestCase):
    def start(self, session, command, env=None):
        errors = tempfile.TemporaryFile()
        self.addCleanup(errors.close)
        process = session.popen(command, env=env, stdout=subprocess.DEVNULL, stderr=errors)

        def stop():
            if process.poll() is None:
                process.kill()
                process.wait()
        self.addCleanup(stop)
        return process, errors

    def test_the_output_covered_with_the_clock(self):
        # (name, Weston's options, whether a user's window stands on the desktop)
        for name, options, window in (("panel-and-window", dict(panel="top"), True),
                                      ("panel-at-the-bottom", dict(panel="bottom"), False),
                                      ("scale-2", dict(scale=2), False),
                                      ("turned", dict(transform="rotate-90"), False)):
            with self.subTest(name):
                try:
                    self.check_covered(name, Session(**options), options.get("scale", 1),
                                       window, options.get("panel"))
                finally:
                    self.doCleanups()  # the session goes too

    def check_covered(self, name, session, scale, window, panel):
        self.addCleanup(session.close)
        if window:
            desktop = session.screenshot()
            self.start(session, ["weston-simple-shm"])
            # Shown once the desktop beneath the panel has changed.
            below = PANEL_HEIGHT * desktop[0] * 3
            shown = wait_for_picture(session.screenshot,
                                     lambda shot: shot[2][below:] != desktop[2][below:])
            self.assertNotEqual(shown[2][below:], desktop[2][below:], "no window")
        # Wayland's own window (there is no X display either).
        saver, errors = self.start(session, [session.install(PROGRAM), "/s"],
                                   env=dict(session.env, QT_QPA_PLATFORM="wayland"))
        # On the output, or (Weston 14 without a seat, see the module's notes) beneath a top
        # panel.
        beneath = PANEL_HEIGHT if panel == "top" else 0
        placed = None

        def full_screen():
            nonlocal placed
            placed = saver_window(session)
            if not placed:
                return False
            layer, (left, top, right, bottom), (x, y, x_end, y_end) = placed
            return (layer == FULLSCREEN_LAYER and (right - left, bottom - top) == (
                x_end - x, y_end - y) and (left, top) in ((x, y), (x, y + beneath)))
        fits = wait_for(full_screen, 30, 0.2)
        errors.seek(0)
        said = errors.read().decode(errors="replace")[-2000:]
        self.assertIsNone(saver.poll(), f"the saver ended; it said: {said}")
        self.assertIsNotNone(placed, f"no window of the saver; Weston's log: {session.said()}")
        self.assertTrue(fits, "the saver's window not full screen on the output: (layer, "
                        f"window, output) {placed}")
        top, output_top = placed[1][1], placed[2][1]
        down = (top - output_top) * scale
        path = os.path.join(SHOTS, f"weston-headless-{name}.png")
        first = wait_for_picture(lambda: session.screenshot(path),
                                 lambda shot: not problem(shot, scale, down))
        self.assertIsNone(problem(first, scale, down),
                          f"see {path}; Weston's log: {session.said()}")
        # Still so as the hands move on.
        later = wait_for_picture(lambda: session.screenshot(path),
                                 lambda shot: shot[2] != first[2] and not problem(shot, scale,
                                                                                  down))
        self.assertNotEqual(later[2], first[2], f"the clock stands, see {path}")
        self.assertIsNone(problem(later, scale, down), f"see {path}")
        self.assertIsNone(saver.poll())


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 1:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("weston", "weston-screenshooter", "weston-debug",
                                 "weston-simple-shm", "convert", "identify")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM = os.path.abspath(args[0])
    os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
