#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on Weston 10's headless backend with the desktop
shell, as an idle daemon would start it there (no seat: no focus, no keys, no pointer).

The saver covers the output, the shell's panel and a user's window included, in black with
the clock, and goes on doing so, frame after frame: also at a scale of 2 (the face at twice
the size) and on a turned output (the face laid out for portrait). Weston's headless backend
has one output only (no option for more), so two outputs are left to the other desks' tests.

usage: weston_headless_test.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import BLACK, output_problem  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from shot_colours import only  # noqa: E402
from weston import BACKGROUND, Session  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = None  # from the command line
PANEL_HEIGHT = 32  # the desktop shell's, at a scale of 1


def problem(shot, scale):
    """What is wrong with a shot of the output while the saver runs, or None: see
    output_problem; also the corners, where the panel and a window stand, black."""
    found = output_problem(shot, BACKGROUND, True, scale)
    if found:
        return found
    width, height, _ = shot
    # Beside the dial (as wide as the shorter side) and above or below it on a turned output.
    corner = (width // 6, PANEL_HEIGHT * scale)
    for x, y in ((0, 0), (width - corner[0], 0), (0, height - corner[1]),
                 (width - corner[0], height - corner[1])):
        if not only(shot, BLACK, x, y, *corner):
            return f"the corner at {x},{y} not black"
    return None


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
                                       window)
                finally:
                    self.doCleanups()  # the session goes too

    def check_covered(self, name, session, scale, window):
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
        path = os.path.join(SHOTS, f"weston-headless-{name}.png")
        first = wait_for_picture(lambda: session.screenshot(path),
                                 lambda shot: not problem(shot, scale))
        errors.seek(0)
        said = errors.read().decode(errors="replace")[-2000:]
        self.assertIsNone(saver.poll(), f"the saver ended; it said: {said}")
        self.assertIsNone(problem(first, scale), f"see {path}; Weston's log: {session.said()}")
        # Still so as the hands move on.
        later = wait_for_picture(lambda: session.screenshot(path),
                                 lambda shot: shot[2] != first[2] and not problem(shot, scale))
        self.assertNotEqual(later[2], first[2], f"the clock stands, see {path}")
        self.assertIsNone(problem(later, scale), f"see {path}")
        self.assertIsNone(saver.poll())

if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 1:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("weston", "weston-screenshooter", "weston-simple-shm",
                                 "convert", "identify") if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM = os.path.abspath(args[0])
    os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
