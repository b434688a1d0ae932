#!/usr/bin/env python3
"""End to end on two monitors (Xorg's dummy driver): the full-screen saver shows the clock on
the primary monitor and covers every other in black, with the pointer rule in one coordinate
system across them; monitors that come, go or move while it runs are followed. The Info dialog
stands in the middle of the primary monitor.

usage: monitors_test.py [--wine] PROGRAM
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace, Screen  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, holds, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors, only_black  # noqa: E402

CAPTION = "Einstellungen für Horalux"
GRAY, BLACK = (128, 128, 128), (0, 0, 0)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))


class MonitorsTest(DisplayTest):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)

    def start(self, args, title):
        run = ProgramRun(DisplayTest.launcher, self.display, args, title)
        self.addCleanup(run.stop)
        return run

    def tearDown(self):
        # Back to the two monitors for the next test.
        self.display.xrandr("--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0",
                            "--primary")
        self.display.xrandr("--output", "DUMMY1", "--mode", "1280x1024_60", "--right-of",
                            "DUMMY0")

    def assert_clock_here_and_black_elsewhere(self, clock, others, name):
        """The dial's dots on the monitor clock, black on the others, in one screenshot."""
        path = os.path.join(SHOTS, f"monitors-{name}.png")
        x0, y0, width, height = clock
        face = AnalogFace(width, height)

        def check(shot):
            screen = Screen(*shot)
            dots = [face.dot(i) for i in range(0, 60, 5)]
            self.assertEqual(screen.missing(dots, GRAY, (x0, y0)), [], f"dots, see {path}")
            self.assertEqual(screen.pixel(x0 + 1, y0 + 1), BLACK, f"see {path}")
            for other in others:
                self.assertTrue(only_black(shot, other), f"monitor {other} shows, see {path}")

        def shoot():
            # While the monitors change, the root can change size under a grab.
            try:
                return self.display.screenshot(path)
            except subprocess.CalledProcessError:
                return 0, 0, b""

        check(wait_for_picture(shoot, holds(check)))

    def test_clock_on_the_primary_every_other_monitor_black(self):
        saver = self.start(["/s"], TITLE)
        self.assert_clock_here_and_black_elsewhere(PRIMARY, [SECOND], "two")
        self.assertIsNone(saver.process.poll())

    def test_pointer_rule_in_one_coordinate_system_across_monitors(self):
        saver = self.start(["/s"], TITLE)
        # The first movement fixes the place that later ones are measured from; it is handled
        # before the next is sent, so that the two are not taken as one.
        self.display.xdotool("mousemove", "1915", "500")
        self.assertTrue(saver.alive_after_frames(), "the first movement ended the run")
        self.display.xdotool("mousemove", "1925", "500")  # onto the other monitor: 10 pixels
        self.display.xdotool("mousemove", "1925", "510")
        self.assertTrue(saver.alive_after_frames(), "a movement within 10 pixels ended the run")
        self.display.xdotool("mousemove", "1926", "510")  # 11 from where the pointer was first
        self.assertEqual(saver.exit_code_within(10), 0)

    def test_key_on_a_cover_ends_the_run(self):
        saver = self.start(["/s"], TITLE)
        pid = str(saver.process.pid)
        covers = self.display.wait_for(lambda: [
            window for window in map(int, self.display.run(
                "xdotool", "search", "--onlyvisible", "--pid", pid).split())
            if self.display.geometry(window) == SECOND], 10)
        self.assertTrue(covers, "no window of the program covers the second monitor")
        self.display.xdotool("mousemove", "2500", "500")
        self.display.xdotool("windowfocus", "--sync", str(covers[0]))
        if not DisplayTest.launcher.wine:  # Wine keeps the focus with the active window
            self.assertEqual(self.display.focused_window(), covers[0])
        self.display.xdotool("key", "a")
        self.assertEqual(saver.exit_code_within(10), 0)

    def test_monitors_that_go_come_and_move_are_followed(self):
        saver = self.start(["/s"], TITLE)
        self.display.xrandr("--output", "DUMMY1", "--off")
        self.assert_clock_here_and_black_elsewhere(PRIMARY, [], "one")
        if DisplayTest.launcher.wine:
            # Windows keeps the primary monitor's corner at 0,0: only the others move in its
            # coordinates. (Where the primary moves on X, Wine 10 moves the monitors in
            # Windows' coordinates but leaves the windows where they were on X.) The second
            # monitor comes back lower down on the right.
            moved = ("--pos", "1920x56")
            clock, other = PRIMARY, (1920, 56, 1280, 1024)
        else:
            # The second monitor comes back left of the primary, which moves to x = 1280.
            moved = ("--left-of", "DUMMY0")
            clock, other = (1280, 0, 1920, 1080), (0, 0, 1280, 1024)
        self.display.xrandr("--output", "DUMMY1", "--mode", "1280x1024_60", *moved)
        self.assertEqual(sorted(self.display.monitors()), sorted([clock, other]))
        self.assert_clock_here_and_black_elsewhere(clock, [other], "moved")
        self.assertIsNone(saver.process.poll())

    def test_info_dialog_centred_on_the_primary_monitor(self):
        # Not on the desktop's centre, the seam at x = 1600 between the two monitors.
        run = self.start(["/c"], CAPTION)
        x, y, width, height = self.display.geometry(run.window)
        self.assertAlmostEqual(x + width / 2, 960, delta=12)
        self.assertAlmostEqual(y + height / 2, 540, delta=30)


if __name__ == "__main__":
    run_tests(__doc__, tools=["Xorg", "xrandr", "xsetroot", "xlogo"])
