#!/usr/bin/env python3
"""End to end on two monitors (Xorg's dummy driver): the full-screen saver shows the clock on
the primary monitor and covers every other in black, with the pointer rule in one coordinate
system across them; monitors that come, go, move or grow while it runs are followed (a monitor
that grows gets the whole face of its new size: on Linux the frame that chronavia-snapshot draws
for it, pixel for pixel). The Info dialog stands in the middle of the primary monitor.

usage: monitors_test.py --wine PROGRAM | monitors_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen  # noqa: E402
from frames import frame_rgb  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, holds, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors, area, only_black  # noqa: E402

CAPTION = "Einstellungen für Horalux"
GRAY, BLACK = (128, 128, 128), (0, 0, 0)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
MOMENT = datetime.datetime(2005, 3, 7, 10, 8, 30)
LOCALE = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}


class MonitorsTest(DisplayTest):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def setUp(self):
        os.makedirs(SHOTS, exist_ok=True)

    def start(self, args, title, env=None, pointer=(0, 0)):
        run = ProgramRun(DisplayTest.launcher, self.display, args, title, env=env,
                         pointer=pointer)
        self.addCleanup(run.stop)
        return run

    def place(self, primary_mode, second_mode):
        """The primary at 0,0 in one mode, the other monitor to its right in another; the
        monitors as RandR then lists them, the primary first."""
        self.display.xrandr("--output", "DUMMY0", "--mode", primary_mode, "--pos", "0x0",
                            "--primary")
        self.display.xrandr("--output", "DUMMY1", "--mode", second_mode, "--right-of",
                            "DUMMY0")
        return sorted(self.display.monitors())

    def tearDown(self):
        # Back to the two monitors for the next test.
        self.display.xrandr("--output", "DUMMY0", "--mode", "1920x1080", "--pos", "0x0",
                            "--primary")
        self.display.xrandr("--output", "DUMMY1", "--mode", "1280x1024_60", "--right-of",
                            "DUMMY0")

    def assert_clock_here_and_black_elsewhere(self, clock, others, name, every_dot=False,
                                              whole=None, scale=1):
        """The dial's dots on the monitor clock (the five-minute ones, or all sixty) at its
        scale, black on the others, in one screenshot; whole: the frame the clock's monitor
        must show, pixel for pixel."""
        path = os.path.join(SHOTS, f"monitors-{name}.png")
        x0, y0, width, height = clock
        face = AnalogFace(width, height, scale)

        def check(shot):
            screen = Screen(*shot)
            dots = [face.dot(i) for i in range(0, 60, 1 if every_dot else 5)]
            self.assertEqual(screen.missing(dots, GRAY, (x0, y0)), [], f"dots, see {path}")
            self.assertEqual(screen.pixel(x0 + 1, y0 + 1), BLACK, f"see {path}")
            for other in others:
                self.assertTrue(only_black(shot, other), f"monitor {other} shows, see {path}")
            if whole:
                self.assertTrue(area(shot, clock) == whole, f"not the whole frame, see {path}")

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

    def test_every_monitor_at_its_own_scale(self):
        # Each monitor's clock is the face of a monitor that many times smaller, magnified: the
        # scaled one is the snapshot's frame at its resolution, pixel for pixel. (Where one
        # screen is scaled Qt renders every font unhinted, so the other's texts differ from
        # the snapshot's at 96 in their edges; its dots are checked.)
        if DisplayTest.launcher.wine:
            self.skipTest("--every-monitor is the Linux program's")
        for factors, scales in (("DUMMY0=1;DUMMY1=2", (1, 2)), ("DUMMY0=2;DUMMY1=1", (2, 1))):
            with self.subTest(factors):
                monitors = self.place("1920x1080", "1280x1024_60")
                env = dict(LOCALE, **fake_time.standing(MOMENT), QT_SCREEN_SCALE_FACTORS=factors)
                run = self.start(["/s", "--every-monitor"], TITLE, env=env)
                try:
                    for monitor, scale in zip(monitors, scales):
                        whole = None
                        if scale != 1:
                            whole = frame_rgb(DisplayTest.helpers[0], MOMENT, LOCALE,
                                              ("--size", f"{monitor[2]}x{monitor[3]}",
                                               "--dpi", str(96 * scale)))
                        self.assert_clock_here_and_black_elsewhere(
                            monitor, [], f"scale-{factors[7]}-{factors[-1]}-{monitor[0]}",
                            every_dot=True, whole=whole, scale=scale)
                finally:
                    run.stop()

    def test_every_monitor_follows_a_zone_change_through_one_watch(self):
        # Two clocks, one process: one watch of the wall clock and one of the zone serve both,
        # and a change of the zone reaches each.
        if DisplayTest.launcher.wine:
            self.skipTest("--every-monitor is the Linux program's")
        monitors = self.place("1920x1080", "1280x1024_60")
        with tempfile.TemporaryDirectory() as folder:
            zone = os.path.join(folder, "localtime")
            shutil.copy("/usr/share/zoneinfo/UTC", zone)
            env = dict(LOCALE, TZ=zone, **fake_time.standing(MOMENT))
            run = self.start(["/s", "--every-monitor"], TITLE, env=env)
            berlin = MOMENT + datetime.timedelta(hours=1)
            for moment, name in ((MOMENT, "utc"), (berlin, "berlin")):
                if moment == berlin:
                    shutil.copy("/usr/share/zoneinfo/Europe/Berlin", zone + ".new")
                    os.replace(zone + ".new", zone)
                for monitor in monitors:
                    whole = frame_rgb(DisplayTest.helpers[0], moment, LOCALE,
                                      ("--size", f"{monitor[2]}x{monitor[3]}"))
                    self.assert_clock_here_and_black_elsewhere(
                        monitor, [], f"zone-{name}-{monitor[0]}", every_dot=True, whole=whole)
            kinds = [os.readlink(os.path.join(f"/proc/{run.process.pid}/fd", fd))
                     for fd in os.listdir(f"/proc/{run.process.pid}/fd")]
            watches = (kinds.count("anon_inode:inotify"), kinds.count("anon_inode:[timerfd]"))
            self.assertEqual(watches, (1, 1), f"the process's watches: {sorted(kinds)}")

    def test_pointer_rule_after_the_primary_switched_to_a_monitor_of_the_same_size(self):
        if DisplayTest.launcher.wine:
            self.skipTest("Wine keeps the primary's corner at 0,0 and its windows where they were")
        first = self.place("1280x1024_60", "1280x1024_60")
        saver = self.start(["/s"], TITLE, pointer=(600, 500))
        self.assert_clock_here_and_black_elsewhere(first[0], [first[1]], "same-size")
        # The clock's window moves without a resize; the pointer's place is where it stood.
        self.display.xrandr("--output", "DUMMY1", "--primary")
        self.assert_clock_here_and_black_elsewhere(first[1], [first[0]], "switched")
        self.display.xdotool("mousemove", "605", "500")
        self.assertTrue(saver.alive_after_frames(), "a movement of 5 pixels ended the run")
        self.display.xdotool("mousemove", "612", "500")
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

    def test_a_monitor_that_grows_gets_the_whole_face_of_its_new_size(self):
        # Wider, taller, and on Linux a clock of its own on the other monitor growing too.
        wine = DisplayTest.launcher.wine
        cases = [("primary wider", [], ("1280x1024_60", "1280x1024_60"),
                  ("1920x1080", "1280x1024_60"), 0),
                 ("primary taller", [], ("1920x1080", "1280x1024_60"),
                  ("1600x1200_60", "1280x1024_60"), 0)]
        if not wine:
            cases.append(("second taller and wider", ["--every-monitor"],
                          ("1920x1080", "1280x1024_60"), ("1920x1080", "1600x1200_60"), 1))
        for name, options, before, after, grown in cases:
            with self.subTest(name):
                first = self.place(*before)
                run = self.start(["/s", *options], TITLE,
                                 env=None if wine else dict(LOCALE, **fake_time.standing(MOMENT)))
                try:
                    others = [] if options else [first[1 - grown]]
                    self.assert_clock_here_and_black_elsewhere(first[grown], others, "before")
                    now = self.place(*after)
                    clock = now[grown]
                    self.assertTrue(clock[2] > first[grown][2] or clock[3] > first[grown][3])
                    whole = None
                    if not wine:
                        whole = frame_rgb(DisplayTest.helpers[0], MOMENT, LOCALE,
                                          ("--size", f"{clock[2]}x{clock[3]}"))
                    self.assert_clock_here_and_black_elsewhere(
                        clock, [] if options else [now[1 - grown]], f"grown-{grown}-{clock[2]}",
                        every_dot=True, whole=whole)
                finally:
                    # The next case's start would be refused while this one runs.
                    run.stop()

    def test_info_dialog_centred_on_the_primary_monitor(self):
        # Not on the desktop's centre, the seam at x = 1600 between the two monitors.
        run = self.start(["/c"], CAPTION)
        x, y, width, height = self.display.geometry(run.window)
        self.assertAlmostEqual(x + width / 2, 960, delta=12)
        self.assertAlmostEqual(y + height / 2, 540, delta=30)


if __name__ == "__main__":
    run_tests(__doc__, tools=["Xorg", "xrandr", "xsetroot", "xlogo"],
              helpers=0 if "--wine" in sys.argv else 1)
