#!/usr/bin/env python3
"""End to end on Linux under a standing clock. The second never changes, so whatever the
screen shows must come from the program drawing at once what needs it: the first frame (at a
full hour, whose minute and second match a state that was never drawn), a new layout after a
resize, a part of the face that another window covered, and the time after the wall clock was
set (also by whole hours).

usage: standing_clock_test.py PROGRAM X11_HOST SNAPSHOT
"""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
import system_clock  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from x11 import HostWindow, end  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
ENV = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}
WHITE = b"\xff\xff\xff"


def pinned(moment):
    return dict(ENV, **fake_time.standing(moment))


def whole_frame(moment, width, height):
    """The frame of that moment for that size, as the snapshot tool draws it whole."""
    with tempfile.TemporaryDirectory() as folder:
        frame = os.path.join(folder, "frame.png")
        subprocess.run([DisplayTest.helpers[1], "--time", moment.strftime("%Y-%m-%d %H:%M:%S"),
                        "--size", f"{width}x{height}", "-o", frame],
                       env=dict(os.environ, **ENV), check=True, capture_output=True)
        return subprocess.run(["convert", frame, "-depth", "8", "rgb:-"], check=True,
                              capture_output=True).stdout


class StandingClockTest(DisplayTest):
    size = (1280, 800)
    moment = datetime.datetime(2005, 3, 7, 10, 8, 30)

    def region(self, area, name):
        """The screen's pixels inside area (left, top, right, bottom)."""
        left, top, right, bottom = area
        os.makedirs(SHOTS, exist_ok=True)
        width, _, rgb = self.display.screenshot(os.path.join(SHOTS, f"standing-{name}.png"))
        return b"".join(rgb[(y * width + left) * 3:(y * width + right) * 3]
                        for y in range(top, bottom))

    def assert_shows_whole_frame(self, area, name, why):
        left, top, right, bottom = area
        whole = whole_frame(self.moment, right - left, bottom - top)
        shown = self.display.wait_for(lambda: self.region(area, name) == whole, 30)
        self.assertTrue(shown, f"{why}, see standing-{name}.png")

    def saver(self, moment=None):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE,
                         env=pinned(moment or self.moment))
        self.addCleanup(run.stop)
        return run

    def hack(self, area):
        left, top, right, bottom = area
        host = HostWindow(self.display, DisplayTest.helpers[0], right - left, bottom - top,
                          left, top)
        self.addCleanup(host.close)
        process = DisplayTest.launcher.start(self.display, "--root", "--window-id", hex(host.id),
                                             env=pinned(self.moment))
        self.addCleanup(end, process)
        return host

    def test_first_frame_at_a_full_hour(self):
        self.moment = datetime.datetime(2005, 3, 7, 11, 0, 0)
        self.saver()
        self.assert_shows_whole_frame((0, 0, *self.size), "full-hour", "no face at 11:00:00")

    def test_resized_window_is_laid_out_at_once(self):
        run = self.saver()
        self.assert_shows_whole_frame((0, 0, *self.size), "before-resize", "no face")
        self.display.xdotool("windowsize", str(run.window), "800", "600")
        self.assert_shows_whole_frame((0, 0, 800, 600), "resized",
                                      "the face was not laid out for 800 x 600")

    def test_resized_xscreensaver_window_is_laid_out_at_once(self):
        host = self.hack((100, 50, 900, 650))
        self.assert_shows_whole_frame((100, 50, 900, 650), "hack", "no face")
        host.tell("resize 640 360", "resized")
        self.assert_shows_whole_frame((100, 50, 740, 410), "hack-resized",
                                      "the face was not laid out for 640 x 360")

    def check_uncovered_part_comes_back(self, area, name):
        self.assert_shows_whole_frame(area, name, "no face")
        # Over the dial's centre, where the hands and several dots are.
        cx, cy = (area[0] + area[2]) // 2, (area[1] + area[3]) // 2
        cover = HostWindow(self.display, DisplayTest.helpers[0], 300, 200, cx - 150, cy - 100)
        self.addCleanup(cover.close)
        covered = self.display.wait_for(
            lambda: self.region((cx - 150, cy - 100, cx + 150, cy + 100), name) == WHITE * 60000,
            30)
        self.assertTrue(covered, "the covering window did not show")
        cover.destroy()
        self.assert_shows_whole_frame(area, name, "the uncovered part did not come back")

    def test_clock_set_shows_the_new_time_at_once(self):
        # Every clock stands, the timers' too: only the kernel's word that the wall clock was
        # set can bring the new time to the screen. By whole hours, minute and second stay
        # those of the frame before.
        steps = [("quarter-minute", self.moment, datetime.datetime(2005, 3, 7, 10, 8, 45)),
                 ("hour", self.moment, datetime.datetime(2005, 3, 7, 11, 8, 30)),
                 ("day", self.moment, datetime.datetime(2005, 3, 8, 10, 8, 30)),
                 ("midnight", datetime.datetime(2005, 3, 7, 23, 8, 30),
                  datetime.datetime(2005, 3, 8, 0, 8, 30))]
        for name, before, after in steps:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                moment_file = os.path.join(folder, "moment")
                fake_time.write_moment(moment_file, before)
                self.moment = before
                run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE,
                                 env=dict(ENV, **fake_time.everything_standing_from_file(
                                     moment_file)))
                try:
                    self.assert_shows_whole_frame((0, 0, *self.size), f"before-{name}", "no face")
                    self.moment = after
                    fake_time.write_moment(moment_file, after)
                    try:
                        system_clock.announce_set()
                    except PermissionError:
                        self.skipTest("the wall clock may not be set here")
                    self.assert_shows_whole_frame((0, 0, *self.size), f"after-{name}",
                                                  f"the time set ({after}) was not shown")
                finally:
                    run.stop()

    def test_uncovered_part_of_the_full_screen_comes_back(self):
        self.saver()
        self.check_uncovered_part_comes_back((0, 0, *self.size), "covered")

    def test_uncovered_part_of_the_xscreensaver_window_comes_back(self):
        self.hack((100, 50, 900, 650))
        self.check_uncovered_part_comes_back((100, 50, 900, 650), "covered-hack")


if __name__ == "__main__":
    run_tests(__doc__, helpers=2)
