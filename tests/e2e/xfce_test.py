#!/usr/bin/env python3
"""End to end with Xfce's screen saver (Debian's xfce4-screensaver, from Debian 13 on) and the
installed package, in an Xfce session: its theme entry chosen in the settings (xfconf),
activation shows the clock on each monitor, in the user's language, one hack per monitor, and
deactivation ends them. The package test runs it while the package is installed, where
Debian has the host.

usage: xfce_test.py HACK SNAPSHOT   (the installed hack and snapshot tool)
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_saver import THEME, DesktopSaverTest  # noqa: E402
from launcher import run_tests  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors  # noqa: E402

# One theme (mode 2; 0 blanks, 1 picks at random), and no lock.
SETTINGS = [("/saver/mode", "int", "2"), ("/lock/enabled", "bool", "false")]


class Xfce(DesktopSaverTest):
    DAEMON, COMMAND, DESKTOP = ["xfce4-screensaver"], "xfce4-screensaver-command", "XFCE"

    def configure(self):
        def query(*args):
            subprocess.run(["xfconf-query", "-c", "xfce4-screensaver", "--create", *args],
                           env=self.env, check=True)
        for path, kind, value in SETTINGS:
            query("-p", path, "-t", kind, "-s", value)
        query("-p", "/saver/themes/list", "--force-array", "-t", "string", "-s", THEME)


class XfceTest(Xfce):
    def test_shows_the_clock_in_the_users_language_and_ends_on_deactivation(self):
        self.assert_clocks_on([(0, 0, self.display.width, self.display.height)], "xfce.png")


class TwoMonitorsXfceTest(Xfce):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def test_a_clock_on_each_monitor(self):
        self.assert_clocks_on([PRIMARY, SECOND], "xfce-two-monitors.png")


if __name__ == "__main__":
    run_tests(__doc__, tools=["xfce4-screensaver", "xfce4-screensaver-command", "xfconf-query",
                              "dbus-daemon", "Xorg", "xrandr", "xsetroot", "xlogo"], helpers=1)
