#!/usr/bin/env python3
"""End to end (Linux): the wall clock changed under the running saver (libfaketime reading its
offset from a file, time zone Europe/Berlin): across the change to summer time, set back by an
hour, and forward by a day. After each change the screen shows, pixel for pixel, the frame
chronavia-snapshot draws for the new local time, and the drawing goes on. A saver stopped and
continued (SIGSTOP, SIGCONT) shows the time of then in its first frame.

usage: clock_changes_test.py PROGRAM SNAPSHOT
"""

import datetime
import os
import signal
import sys
import tempfile
import time
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from frames import Frames, shown_moment  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402

BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
LOCALE = {"TZ": "Europe/Berlin", "LANG": "de_DE.UTF-8", "LC_ALL": ""}


class ClockChangesTest(DisplayTest):
    size = (1920, 1080)

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.offset_file = os.path.join(self.folder.name, "offset")

    def set_offset(self, seconds):
        """The faked clock runs this many seconds away from the real one."""
        with open(self.offset_file + ".new", "w") as out:
            out.write(f"{seconds:+.3f}\n")
        os.replace(self.offset_file + ".new", self.offset_file)

    def assert_shows_local_time(self, offset, name):
        shot = os.path.join(SHOTS, f"clock-{name}.png")
        os.makedirs(SHOTS, exist_ok=True)

        def candidates():
            now = int(time.time() + offset)
            return [datetime.datetime.fromtimestamp(now + step, BERLIN) for step in (-2, -1, 0)]

        shown = shown_moment(self.display, DisplayTest.helpers[0], candidates, LOCALE, shot)
        if not shown:
            self.fail(f"{name}: the screen is no frame of the seconds just past, see {shot}")
        return shown

    def first_shown(self, offset, name, wanted, timeout=30):
        """The first frame of the seconds just past that is wanted (a predicate of its moment)."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.assert_shows_local_time(offset, name)
            if wanted(shown):
                return shown
            if time.monotonic() > deadline:
                self.fail(f"{name}: still {shown} after {timeout} s, see clock-{name}.png")

    def test_summer_time_an_hour_back_and_a_day_forward(self):
        # Ten seconds before the clocks go from 02:00 CET to 03:00 CEST: time enough to see
        # the winter time first, also on a loaded machine.
        change = datetime.datetime(2026, 3, 29, 2, 0, 0, tzinfo=BERLIN).timestamp()
        offset = change - 10 - time.time()
        self.set_offset(offset)
        env = dict(LOCALE, **fake_time.offset_from_file(self.offset_file))
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, env=env)
        self.addCleanup(run.stop)

        shown = self.assert_shows_local_time(offset, "winter")
        self.assertEqual(shown.utcoffset(), datetime.timedelta(hours=1))
        shown = self.first_shown(offset, "summer", lambda moment: moment.timestamp() >= change)
        self.assertEqual((shown.hour, shown.utcoffset()), (3, datetime.timedelta(hours=2)))

        for name, step in (("hour-back", -3600), ("day-forward", 86400)):
            offset += step
            self.set_offset(offset)
            first = self.assert_shows_local_time(offset, name)
            # The drawing goes on.
            self.first_shown(offset, name + "-later", lambda moment: moment > first)
        self.assertIsNone(run.process.poll())

    def test_first_frame_after_a_stop_shows_the_time_then(self):
        # As MATE's saver stops its hacks while its unlock dialog shows.
        offset = datetime.datetime(2026, 1, 12, 9, 15, 0, tzinfo=BERLIN).timestamp() - time.time()
        self.set_offset(offset)
        env = dict(LOCALE, **fake_time.offset_from_file(self.offset_file))
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, env=env)
        self.addCleanup(run.stop)
        self.assert_shows_local_time(offset, "before-stop")
        os.kill(run.process.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, run.process.pid, signal.SIGCONT)
        _, _, stopped = self.display.screenshot()
        before = [datetime.datetime.fromtimestamp(int(time.time() + offset) + step, BERLIN)
                  for step in range(-1, 4)]
        offset += 90 * 60
        self.set_offset(offset)
        time.sleep(1.5)  # stopped for longer than a tick: the one armed before is due at once
        os.kill(run.process.pid, signal.SIGCONT)

        def new_screen():
            screen = self.display.screenshot()[2]
            return screen if screen != stopped else None

        changed = self.display.wait_for(new_screen, 10)
        self.assertTrue(changed, "nothing drawn after SIGCONT")
        frames = Frames(DisplayTest.helpers[0], LOCALE)
        self.assertIsNone(frames.shown(changed, before), "a frame of the time before the stop")
        self.assert_shows_local_time(offset, "after-stop")


if __name__ == "__main__":
    run_tests(__doc__, helpers=1)
