#!/usr/bin/env python3
"""End to end: only one instance runs at a time, whatever the mode of the second start.

usage: single_instance_test.py [--wine] PROGRAM HELPER
  HELPER makes another program's application window: x11_host (Linux) or
  app_window_helper.exe (Windows).
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from map_watch import MapWatch  # noqa: E402



class ApplicationWindow:
    """Another program's hidden "TApplication" window with the given title."""

    def __init__(self, display, title):
        command = ([DisplayTest.helpers[0], "application", title] if not DisplayTest.launcher.wine
                   else ["wine", DisplayTest.helpers[0], title])
        self.process = subprocess.Popen(command, env=DisplayTest.launcher.env(display), text=True,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.id = self.process.stdout.readline().strip()

    def state(self):
        """(visible, in front)"""
        self.process.stdin.write("state\n")
        self.process.stdin.flush()
        fields = dict(pair.split("=") for pair in self.process.stdout.readline().split())
        visible = fields.get("viewable", fields.get("visible"))
        front = fields.get("top", fields.get("foreground"))
        return visible == "1", front == "1"

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class SingleInstanceTest(DisplayTest):
    size = (800, 600)

    def first(self):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE)
        self.addCleanup(run.stop)
        return run

    def refused(self, *args):
        """Starts a second process; returns its exit code and how long it ran."""
        started = time.monotonic()
        process = DisplayTest.launcher.start(self.display, *args)
        try:
            code = process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            code = None
        return code, time.monotonic() - started

    def test_second_start_in_any_mode_ends_at_once_showing_nothing(self):
        run = self.first()
        for args in (["/s"], ["/c"], ["/p", "1234"], []):
            with self.subTest(args=args), MapWatch(self.display) as watch:
                code, seconds = self.refused(*args)
                self.assertEqual(code, 0)
                # By itself and without waiting for anything; on a busy machine the start of
                # Wine itself takes a second or more.
                self.assertLess(seconds, 5.0)
                self.assertEqual(watch.mapped(), [], "the refused start showed a window")
                self.assertEqual(len(self.display.visible_windows(TITLE)), 1)
        self.assertIsNone(run.process.poll())

    def test_next_start_runs_after_the_first_has_ended(self):
        run = self.first()
        self.display.xdotool("key", "a")
        self.assertEqual(run.exit_code_within(5), 0)
        self.first()  # waits for its window

    def test_ten_starts_at_once_leave_one(self):
        processes = [DisplayTest.launcher.start(self.display, "/s") for _ in range(10)]
        self.addCleanup(lambda: [p.kill() for p in processes if p.poll() is None])
        # Nine are refused and end; the one left goes on.
        self.display.wait_for(lambda: sum(p.poll() is None for p in processes) <= 1, 60)
        running = [p for p in processes if p.poll() is None]
        self.assertEqual(len(running), 1)
        self.assertTrue(self.display.wait_for(lambda: self.display.visible_windows(TITLE), 30))
        self.assertIsNone(running[0].poll(), "the one left ended")
        self.assertTrue(all(p.returncode == 0 for p in processes if p not in running))
        running[0].kill()
        running[0].wait()

    def test_killed_instance_leaves_no_lock(self):
        run = self.first()
        os.kill(run.process.pid, signal.SIGKILL)
        run.process.wait()
        self.first()

    def test_refused_start_brings_a_window_with_its_default_title_forward(self):
        default_title = "Chronavia" if DisplayTest.launcher.wine else "chronavia"
        run = self.first()
        other = ApplicationWindow(self.display, default_title)
        self.addCleanup(other.close)
        self.assertFalse(other.state()[0], "visible before")
        code, _ = self.refused("/c")
        self.assertEqual(code, 0)
        self.assertEqual(other.state(), (True, True))
        self.assertIsNone(run.process.poll())

    def test_running_instance_is_not_brought_forward(self):
        run = self.first()
        before = self.display.visible_windows(TITLE)
        code, _ = self.refused("/s")
        self.assertEqual(code, 0)
        # Its application window carries the program's title, not the default one: it stays
        # hidden.
        self.assertEqual(self.display.visible_windows(TITLE), before)


if __name__ == "__main__":
    run_tests(__doc__, helpers=1)
