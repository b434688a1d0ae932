#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver where nothing gives its window the focus, as under
a compositor or window manager that keeps a window started by an idle daemon from taking it.
Being shown activates the window then: the clock shows and goes on.

Weston on its headless backend, which has no seat and so never a focus: the clock covers the
output and its hands move on. X11 under a window manager that turns down every request for the
focus (x11_wm), which keeps it on a window of its own: the clock shows (on two monitors with a
black cover or, with --every-monitor, a clock of its own on the other), and a key sent to the
window or a pointer movement of more than 10 pixels still ends the run.

usage: unfocused_test.py PROGRAM X11_WM
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace, Screen  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, holds, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors, only_black  # noqa: E402
from shot_colours import shows  # noqa: E402
import weston  # noqa: E402

GRAY, BLACK = (128, 128, 128), (0, 0, 0)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))


class ClockChecks:
    """Checks of screenshots for the test cases below."""

    def assert_clock(self, shot, area, path):
        """The dial's dots on the monitor at area (x, y, width, height) of a shot, and its
        corners black."""
        screen = Screen(*shot)
        left, top, width, height = area
        face = AnalogFace(width, height)
        for x, y in [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]:
            self.assertEqual(screen.pixel(left + x, top + y), BLACK,
                             f"corner {x},{y} of {area}, see {path}")
        dots = [face.dot(i) for i in range(0, 60, 5)]
        self.assertEqual(screen.missing(dots, GRAY, (left, top)), [], f"dots, see {path}")


class WestonTest(ClockChecks, unittest.TestCase):
    """Weston's headless backend: no seat, so no focus, no keys and no pointer."""

    @classmethod
    def setUpClass(cls):
        cls.session = weston.Session()
        cls.addClassCleanup(cls.session.close)
        cls.program = cls.session.install(DisplayTest.launcher.program)
        os.makedirs(SHOTS, exist_ok=True)

    def test_the_clock_covers_the_output_and_goes_on(self):
        errors = tempfile.TemporaryFile()
        self.addCleanup(errors.close)
        # Wayland's own window, not one through XWayland (there is no X display either).
        saver = self.session.popen([self.program, "/s"],
                                   env=dict(self.session.env, QT_QPA_PLATFORM="wayland"),
                                   stdout=subprocess.DEVNULL, stderr=errors)

        def stop():
            if saver.poll() is None:
                saver.kill()
                saver.wait()
        self.addCleanup(stop)
        path = os.path.join(SHOTS, "unfocused-weston.png")
        output = (0, 0, self.session.width, self.session.height)

        def check(shot):
            if not shot[2]:
                self.fail(f"no screenshot; Weston's log: {self.session.said()}")
            self.assertFalse(shows(shot, weston.BACKGROUND), f"the desktop shows, see {path}")
            self.assert_clock(shot, output, path)

        first = wait_for_picture(lambda: self.session.screenshot(path), holds(check))
        errors.seek(0)
        said = errors.read().decode(errors="replace")[-2000:]
        self.assertIsNone(saver.poll(), f"the saver ended; it said: {said}")
        check(first)
        # The clock goes on: a later picture, still the clock, has its hands elsewhere.
        later = wait_for_picture(lambda: self.session.screenshot(path),
                                 lambda shot: shot[2] != first[2] and holds(check)(shot))
        self.assertNotEqual(later[2], first[2], f"the clock stands, see {path}")
        check(later)
        self.assertIsNone(saver.poll())


class WindowManager:
    """The x11_wm helper on a display: a window manager that gives no window the focus."""

    def __init__(self, display):
        self._process = subprocess.Popen([DisplayTest.helpers[0]], env=display.env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self._process.stdout.readline().strip() != "ready":
            self.close()
            raise RuntimeError("x11_wm did not start")

    def close(self):
        self._process.stdin.close()
        self._process.wait(5)
        self._process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class X11Test(ClockChecks, DisplayTest):
    """X11 under a window manager that turns down every request for the focus."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.addClassCleanup(WindowManager(cls.display).close)
        os.makedirs(SHOTS, exist_ok=True)

    def start(self, display, *args):
        """The saver once it shows a picture, its window without the focus."""
        run = ProgramRun(DisplayTest.launcher, display, ["/s", *args], TITLE, focused=False)
        self.addCleanup(run.stop)
        # Else this is no test of a window without the focus.
        self.assertNotEqual(display.focused_window(), run.window, "the window has the focus")
        return run

    def test_the_clockshows(self):
        run = self.start(self.display)
        path = os.path.join(SHOTS, "unfocused-x11.png")

        def check(shot):
            self.assert_clock(shot, (0, 0, *self.size), path)

        check(wait_for_picture(lambda: self.display.screenshot(path), holds(check)))
        self.assertIsNone(run.process.poll())

    def test_two_monitors_a_cover_or_a_clock_on_the_other(self):
        with TwoMonitors() as display, WindowManager(display):
            for args, clocks, covers in (((), [PRIMARY], [SECOND]),
                                         (("--every-monitor",), [PRIMARY, SECOND], [])):
                with self.subTest(args=args):
                    path = os.path.join(SHOTS, f"unfocused-x11-{len(clocks)}-clocks.png")

                    def check(shot):
                        for area in clocks:
                            self.assert_clock(shot, area, path)
                        for area in covers:
                            self.assertTrue(only_black(shot, area), f"{area} shows, see {path}")

                    run = self.start(display, *args)
                    try:  # one run at a time: a second one would end at once
                        check(wait_for_picture(lambda: display.screenshot(path), holds(check)))
                        self.assertIsNone(run.process.poll())
                    finally:
                        run.stop()

    def test_a_key_sent_to_the_window_or_the_pointer_ends_it(self):
        cases = [
            # Pressed only: a release would go to a window gone with the run.
            ("a key sent to the window", [("keydown", "--window", "{window}", "a")]),
            # The first movement fixes the place that the next is measured from.
            ("a pointer movement of 11 pixels",
             [("mousemove", "100", "100"), ("mousemove", "111", "100")]),
        ]
        for name, actions in cases:
            with self.subTest(name):
                run = self.start(self.display)
                try:  # one run at a time: a second one would end at once
                    for index, action in enumerate(actions):
                        if index:  # handled before the next is sent, so that the two are not one
                            self.assertTrue(run.alive_after_frames(1),
                                            f"ended after {actions[0]}")
                        self.display.xdotool(*(part.format(window=run.window)
                                               for part in action))
                    self.assertEqual(run.exit_code_within(10), 0)
                finally:
                    run.stop()


if __name__ == "__main__":
    run_tests(__doc__, tools=("weston", "weston-screenshooter", "Xorg", "xrandr", "xsetroot",
                              "xlogo"), helpers=1)
