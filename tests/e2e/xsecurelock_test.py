#!/usr/bin/env python3
"""End to end with xsecurelock (Debian's) and its saver_xscreensaver module, set up as the
README says: the program from XSECURELOCK_XSCREENSAVER_PATH, named in the `programs:` line
of ~/.xscreensaver. Locking shows the clock on each monitor, one hack per monitor, and the
hacks end when the locker ends.

usage: xsecurelock_test.py PROGRAM
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hack_host import hack_pids, wait_for_faces  # noqa: E402
from launcher import DisplayTest, run_tests  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors  # noqa: E402

SETTINGS = 'programs:\t"Chronavia"  chronavia --root \\n\\\n\n'


class Locker(DisplayTest):
    def assert_clocks_on(self, monitors, name):
        # The user's home with the programs line, and a folder with the hack, as installed.
        home = tempfile.mkdtemp(prefix="chronavia-xsl-")
        self.addCleanup(shutil.rmtree, home, True)
        hacks = os.path.join(home, "hacks")
        os.mkdir(hacks)
        program = os.path.join(hacks, "chronavia")
        shutil.copy(self.launcher.program, program)
        with open(os.path.join(home, ".xscreensaver"), "w") as settings:
            settings.write(SETTINGS)
        env = dict(self.display.env, HOME=home, XSECURELOCK_SAVER="saver_xscreensaver",
                   XSECURELOCK_XSCREENSAVER_PATH=hacks)
        locker = subprocess.Popen(["xsecurelock"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.addCleanup(self.end, locker)

        self.assertTrue(
            self.display.wait_for(lambda: len(hack_pids(program)) == len(monitors), 20),
            f"xsecurelock did not start {len(monitors)} hacks: {hack_pids(program)}")
        wait_for_faces(self, self.display, monitors, name)

        # The locker ends its savers when it ends.
        locker.send_signal(signal.SIGTERM)
        locker.wait(10)
        self.assertTrue(self.display.wait_for(lambda: not hack_pids(program), 10),
                        "a hack still runs 10 seconds after the locker ended")

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.kill()
            process.wait()


class LockerTest(Locker):
    def test_shows_the_clock_and_ends_with_the_locker(self):
        self.assert_clocks_on([(0, 0, self.display.width, self.display.height)],
                              "xsecurelock.png")


class TwoMonitorsLockerTest(Locker):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def test_a_clock_on_each_monitor(self):
        self.assert_clocks_on([PRIMARY, SECOND], "xsecurelock-two-monitors.png")


if __name__ == "__main__":
    run_tests(__doc__, tools=["xsecurelock", "Xorg", "xrandr", "xsetroot", "xlogo"])
