#!/usr/bin/env python3
"""End to end (Linux): the full-screen saver on GNOME Shell with two monitors of different
sizes, the desktop in its own colour, as a user of GNOME would run it.

Every monitor is covered, full screen on it: the clock on the primary one and black on the
other (a clock on each with --every-monitor), nothing of the shell's panel left in view, the
pointer hidden over each once the shell tells the window it is there. The first key ends it
with 0; so does a pointer movement of more than 10 pixels on either axis, and smaller ones that
add up to 10 do not.

usage: gnome_shell_test.py PROGRAM
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk_checks import BLACK, output_problem  # noqa: E402
from gnome_shell import Session  # noqa: E402
from shot_colours import only  # noqa: E402
from user_session import BACKGROUND, wait_for  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PROGRAM = None  # from the command line
KEY_A = 30  # its evdev code
# Where the shell's panel shows its menus at the top of the primary monitor; the face leaves
# the corners black.
CORNER = (200, 40)
# The pointer's box around its hot spot, in a part of a monitor that the face leaves black.
POINTER_BOX = (-10, -10, 50, 50)


class GnomeShellTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global PROGRAM
        cls.session = Session()
        cls.addClassCleanup(cls.session.close)
        PROGRAM = cls.session.install(PROGRAM)
        cls.primary, cls.other = cls.session.monitors()
        os.makedirs(SHOTS, exist_ok=True)

    @contextlib.contextmanager
    def saver(self, *args):
        """The full-screen saver with these options, ended when the block is left: the next
        case starts on the desktop."""
        with tempfile.TemporaryFile() as errors:
            saver = self.session.popen([PROGRAM, "/s", *args], stdout=subprocess.DEVNULL,
                                       stderr=errors)
            saver.errors = errors
            try:
                yield saver
            finally:
                if saver.poll() is None:
                    saver.kill()
                    saver.wait()

    def said(self, saver):
        saver.errors.seek(0)
        return saver.errors.read().decode(errors="replace")[-2000:] or "(nothing)"

    def assert_ends_with_zero(self, saver, what, within=10):
        try:
            code = saver.wait(within)
        except subprocess.TimeoutExpired:
            self.fail(f"{what} did not end the run")
        self.assertEqual(code, 0, self.said(saver))

    def place_pointer(self, x, y, name):
        """Moves the pointer to (x, y) of the desktop and waits until the shell draws it there
        on the plain desktop (an earlier run's windows gone); its box in the shots. The pointer
        that a shot with it shows is the one the saver must hide."""
        self.session.move_to(x, y)
        path = os.path.join(SHOTS, f"gnome-{name}-desktop.png")
        box = (x + POINTER_BOX[0], y + POINTER_BOX[1], *POINTER_BOX[2:])

        def shown():
            shot = self.session.screenshot(path, cursor=True)
            return self.session.desktop_shows(shot) and not only(shot, BACKGROUND, *box)
        self.assertTrue(wait_for(shown, 20), f"no pointer at {x},{y} on the desktop, see {path}")
        return box

    def assert_monitors(self, saver, clocks, name, timeout=30):
        """Waits until every monitor shows what it should in one shot: a clock on those in
        clocks, black on the others, the desktop nowhere, the panel's corners black; fails with
        the problems seen last."""
        problems = {}
        path = os.path.join(SHOTS, f"gnome-{name}.png")

        def seen():
            problems.clear()
            shot = self.session.screenshot(path)
            for monitor in (self.primary, self.other):
                width = monitor["rect"][2]
                part = self.session.part(shot, monitor["rect"])
                clock = monitor["name"] in clocks
                problem = output_problem(part, BACKGROUND, clock, monitor["scale"])
                corners = [(0, 0, *CORNER), (width - CORNER[0], 0, *CORNER)]
                if not problem and clock and not all(only(part, BLACK, *c) for c in corners):
                    problem = "a top corner not black"
                if problem:
                    problems[monitor["name"]] = problem
            return not problems
        if not wait_for(seen, timeout):
            state = "running" if saver.poll() is None else f"ended with {saver.returncode}"
            self.fail(f"{problems}, see {path}; the saver {state}, said: {self.said(saver)}")

    def assert_pointer_hidden(self, box, name, timeout=10):
        """Moves the pointer down by a pixel and waits until it is hidden in its box. GNOME
        Shell 43 tells a window that appears under a still pointer that the pointer is there
        only when it next looks again (some 20 s later here, for GTK's windows too), and a
        client may hide the pointer only once told: the movement makes it look."""
        self.session.move_by(0, 1)
        path = os.path.join(SHOTS, f"gnome-{name}-pointer.png")
        self.assertTrue(wait_for(lambda: only(self.session.screenshot(path, cursor=True),
                                              BLACK, *box), timeout),
                        f"the pointer shows in {box}, see {path}")

    def alive_after_frames(self, saver, count=2, timeout=10):
        """Whether the saver still runs once the primary monitor has shown count new pictures
        (a frame a second): it has gone round its loop since, so it has handled the input sent
        before."""
        def picture():
            return self.session.part(self.session.screenshot(), self.primary["rect"])
        for _ in range(count):
            seen = picture()
            wait_for(lambda: picture() != seen, timeout)
        return saver.poll() is None

    def test_every_monitor_covered_the_pointer_hidden_and_a_key_ends_it(self):
        # The pointer over the other monitor, in a corner the face leaves black.
        x, y, _, height = self.other["rect"]
        for args, clocks in (((), {self.primary["name"]}),
                             (("--every-monitor",), {self.primary["name"], self.other["name"]})):
            with self.subTest(args=args):
                name = "covered" + "".join(args)
                box = self.place_pointer(x + 100, y + height - 80, name)
                with self.saver(*args) as saver:
                    self.assert_monitors(saver, clocks, name)
                    self.assert_pointer_hidden(box, name)
                    self.assertIsNone(saver.poll(), self.said(saver))
                    self.session.key(KEY_A)
                    self.assert_ends_with_zero(saver, "a key")

    def test_pointer_hidden_on_the_clock_and_11_pixels_end(self):
        x, y, _, height = self.primary["rect"]
        box = self.place_pointer(x + 100, y + height - 100, "pointer")
        with self.saver() as saver:
            self.assert_monitors(saver, {self.primary["name"]}, "pointer")
            # The first movement fixes the place that later ones are measured from, unless the
            # pointer's entering did: down only, so that x stays where it entered.
            self.assert_pointer_hidden(box, "pointer")
            self.assertTrue(self.alive_after_frames(saver), "the first movement ended the run")
            for step in (3, 3, 4):  # small moves that add up to 10
                self.session.move_by(step, 0)
            self.assertTrue(self.alive_after_frames(saver), "a movement within 10 pixels ended it")
            self.session.move_by(1, 0)  # 11 from where it was first
            self.assert_ends_with_zero(saver, "a movement of 11 pixels")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 1:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("gnome-shell", "dbus-daemon", "dbus-run-session", "convert",
                                 "identify", "/usr/bin/python3") if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM = os.path.abspath(args[0])
    unittest.main(argv=[sys.argv[0], "-v"])
