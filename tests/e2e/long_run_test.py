#!/usr/bin/env python3
"""End to end (Linux): the full-screen program, run for ten minutes, ends holding no more
memory of its own (where a leak grows) than it held after its first minute, but for a quarter
of a mebibyte, still drawing. Less is no fault: the kernel takes back pages of a busy machine.

usage: long_run_test.py PROGRAM
"""

import ctypes
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402

MINUTES = 10
# Its own memory stays within a few KiB from the first minute on; a leak of 500 bytes a frame
# (a frame a second) passes this within the nine minutes.
ALLOWANCE_KIB = 256
PR_SET_THP_DISABLE = 41
MAPPING = re.compile(r"[0-9a-f]+-[0-9a-f]+ (\S{4}) ")


def own_kib(pid):
    """What the process holds of its own: the anonymous pages of its private mappings (heap,
    stacks, the pages of its files it wrote to), in memory or swapped out, and the whole of its
    writable shared mappings (the memory it hands the X server its pictures in, the same 8 MB
    at 1920 x 1080 all along); not the pages of mapped files that the kernel may drop and read
    again."""
    total = 0
    perms = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            mapping = MAPPING.match(line)
            if mapping:
                perms = mapping.group(1)
                continue
            name, _, value = line.partition(":")
            if perms[3] == "p" and name in ("Anonymous", "Swap"):
                total += int(value.split()[0])
            elif perms[1] == "w" and perms[3] == "s" and name == "Size":
                total += int(value.split()[0])
    return total


class LongRunTest(DisplayTest):
    size = (1920, 1080)

    @classmethod
    def setUpClass(cls):
        # No huge pages for the program (the setting is inherited): where the kernel uses them
        # always, it may gather the heap's pages into one of 2 MiB at any time, counting the
        # pages never touched too.
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl(PR_SET_THP_DISABLE)")
        super().setUpClass()

    def test_memory_after_ten_minutes_as_after_the_first(self):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE)
        self.addCleanup(run.stop)
        started = time.monotonic()
        time.sleep(60)
        first_minute = own_kib(run.process.pid)
        screen = self.display.screenshot()
        time.sleep(max(0, MINUTES * 60 - (time.monotonic() - started)))
        self.assertIsNone(run.process.poll(), "ended by itself")
        at_end = own_kib(run.process.pid)
        print(f"own memory: {first_minute} KiB after a minute, {at_end} KiB after {MINUTES}",
              file=sys.stderr)
        self.assertLessEqual(at_end - first_minute, ALLOWANCE_KIB,
                             f"grew from {first_minute} KiB to {at_end} KiB")
        self.assertNotEqual(self.display.screenshot(), screen, "the face stopped")


if __name__ == "__main__":
    run_tests(__doc__)
