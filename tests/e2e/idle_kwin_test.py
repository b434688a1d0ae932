#!/usr/bin/env python3
"""End to end (Linux): chronavia-idle on KWin (5.27 or 6) on its virtual backend, which counts
the idle time itself (ext-idle-notify-v1, which it offers beside KDE's idle protocol). Keys
come from KWin's fake input; where the clock's window is, from KWin's scripting.

The clock comes after the idle time of no input, not while keys come, and goes on a key.

usage: idle_kwin_test.py CHRONAVIA-IDLE (chronavia beside it)
"""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_protocols  # noqa: E402
from idle_run import IdleRun, wait_for  # noqa: E402
from kwin import SOCKET, Session  # noqa: E402

PROGRAM = None  # from the command line
KEY_A = 30
IDLE = 3  # seconds: --after
# How long past its time the clock may take to show on a busy machine.
LATE = 20
# A start measured from the last input can look this much early: that input went out before
# the test took the time.
EARLY = 0.5


class IdleKWinTest(unittest.TestCase):
    def setUp(self):
        self.session = Session(outputs=1)
        self.addCleanup(self.session.close)
        self.program = self.session.install(PROGRAM)
        # The saver that chronavia-idle starts beside itself.
        self.session.install(os.path.join(os.path.dirname(PROGRAM), "chronavia"))

    def key(self):
        self.session.desk.key(KEY_A)
        self.last_key = time.monotonic()

    def clock_window(self, clock):
        """Whether KWin shows a full-screen window of the clock's process on its output."""
        state = self.session.state() or {"windows": [], "outputs": []}
        return any(w["pid"] == clock and w["fullScreen"] and w["frame"] in state["outputs"]
                   for w in state["windows"])

    def test_clock_after_the_idle_time_and_gone_on_a_key(self):
        # libwayland's log of chronavia-idle's requests tells the protocol it used.
        run = IdleRun(self.program, ("--after", f"{IDLE}s"),
                      dict(self.session.env, WAYLAND_DEBUG="client"), self.session.popen)
        self.addCleanup(run.stop)
        # Input each second for twice the idle time: no clock.
        self.assertTrue(run.no_clock_for(2 * IDLE, during=self.key), "a clock while keys came")
        self.assertIsNone(run.process.poll(), run.report())
        protocol = idle_protocols.offered(os.path.join(self.session.runtime, SOCKET))
        self.assertEqual(idle_protocols.asked(run.errors(), IDLE), {protocol})
        print(f"\n  the idle time through {protocol}", file=sys.stderr)
        clock = run.wait_for_clock(IDLE + LATE)
        self.assertIsNotNone(clock, "no clock after the idle time; " + run.report())
        self.assertGreaterEqual(time.monotonic() - self.last_key, IDLE - EARLY,
                                "the clock came early")
        self.assertTrue(wait_for(lambda: self.clock_window(clock), 30),
                        f"the clock's window did not show full screen: {self.session.state()}")
        self.key()
        self.assertTrue(run.wait_for_no_clock(LATE), "a key did not end the clock")
        self.assertTrue(wait_for(lambda: not self.clock_window(clock), 10),
                        "the clock's window stayed")
        self.assertIsNone(run.process.poll(), run.report())


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) < 1:
        raise SystemExit(__doc__)
    missing = [tool for tool in ("kwin_wayland", "dbus-daemon", "gdbus", "python3")
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"missing tools: {' '.join(missing)}")
    PROGRAM = os.path.abspath(args[0])
    unittest.main(argv=[sys.argv[0], "-v", *args[1:]])
