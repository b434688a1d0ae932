#!/usr/bin/env python3
"""End to end (Linux): the full-screen program, run for ten minutes, ends with no more
resident memory of its own (where a leak grows) than it had after its first minute (5 % more
at most), still drawing. Less is no fault: the kernel takes back pages of a busy machine.

usage: long_run_test.py PROGRAM
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402

MINUTES = 10


def resident_kib(pid):
    """The process's resident memory of its own: its heap and stacks, and the shared memory it
    hands the X server its pictures in; not the mapped files that the kernel may drop and
    read again."""
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            fields[name] = value
    return sum(int(fields[name].split()[0]) for name in ("RssAnon", "RssShmem"))


class LongRunTest(DisplayTest):
    size = (1920, 1080)

    def test_memory_after_ten_minutes_as_after_the_first(self):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE)
        self.addCleanup(run.stop)
        started = time.monotonic()
        time.sleep(60)
        first_minute = resident_kib(run.process.pid)
        screen = self.display.screenshot()
        time.sleep(max(0, MINUTES * 60 - (time.monotonic() - started)))
        self.assertIsNone(run.process.poll(), "ended by itself")
        at_end = resident_kib(run.process.pid)
        print(f"resident: {first_minute} KiB after a minute, {at_end} KiB after {MINUTES}",
              file=sys.stderr)
        self.assertLessEqual(at_end - first_minute, first_minute * 0.05)
        self.assertNotEqual(self.display.screenshot(), screen, "the face stopped")


if __name__ == "__main__":
    run_tests(__doc__)
