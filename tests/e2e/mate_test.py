#!/usr/bin/env python3
"""End to end with MATE's screen saver (Debian's mate-screensaver) and the installed package,
in a MATE session: its theme entry chosen in the settings, activation shows the clock on each
monitor, in the user's language, one hack per monitor, and deactivation ends them. The
package test runs it while the package is installed.

usage: mate_test.py HACK SNAPSHOT   (the installed hack and snapshot tool)
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_saver import THEME, DesktopSaverTest  # noqa: E402
from launcher import run_tests  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors  # noqa: E402

SETTINGS = [("mode", "single"), ("themes", f"['{THEME}']"), ("lock-enabled", "false")]


class Mate(DesktopSaverTest):
    DAEMON, COMMAND, DESKTOP = (["mate-screensaver", "--no-daemon"], "mate-screensaver-command",
                                "MATE")

    def configure(self):
        for key, value in SETTINGS:
            subprocess.run(["gsettings", "set", "org.mate.screensaver", key, value],
                           env=self.env, check=True)


class MateTest(Mate):
    def test_shows_the_clock_in_the_users_language_and_ends_on_deactivation(self):
        self.assert_clocks_on([(0, 0, self.display.width, self.display.height)], "mate.png")


class TwoMonitorsMateTest(Mate):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def test_a_clock_on_each_monitor(self):
        self.assert_clocks_on([PRIMARY, SECOND], "mate-two-monitors.png")


if __name__ == "__main__":
    run_tests(__doc__, tools=["mate-screensaver", "mate-screensaver-command", "gsettings",
                              "dbus-daemon", "Xorg", "xrandr", "xsetroot", "xlogo"], helpers=1)
