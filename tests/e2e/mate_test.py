#!/usr/bin/env python3
"""End to end with MATE's screen saver (Debian's mate-screensaver) and the installed package,
in a MATE session: its theme entry chosen in the settings, activation shows the clock on each
monitor, in the user's language, one hack per monitor, each clock whole again after the daemon
painted its windows over, and deactivation ends them. The package test runs it while the
package is installed.

usage: mate_test.py HACK SNAPSHOT   (the installed hack and snapshot tool)
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_saver import LANGUAGE, THEME, DesktopSaverTest, likeness  # noqa: E402
from hack_host import HOST_TIMEOUT, dots_found, expose_to_owner, gray_parts  # noqa: E402
from hack_host import hack_pids, host_window, wait_for_faces  # noqa: E402
from launcher import run_tests, wait_for_picture  # noqa: E402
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

    def test_each_clock_whole_again_after_the_daemon_painted_its_window_black(self):
        # The daemon paints its windows black whenever it gets round to an exposure, telling
        # the hacks nothing: on a busy machine after their first frames (a run beside four
        # others found half a face 30 seconds on). Here the hacks stand meanwhile, so that
        # the paint shows before they go on. A face is whole with all the gray (dots, numbers,
        # texts) that the snapshot tool draws but what the hands cover: the second hand's
        # sweep alone brings back the dots, not the numbers and the date.
        monitors = [PRIMARY, SECOND]
        drawn = {monitor: gray_parts(self.drawn(monitor, LANGUAGE), (0, 0, *monitor[2:]))
                 for monitor in monitors}

        def whole(shot, path):
            for monitor in monitors:
                self.assertGreater(likeness(gray_parts(shot, monitor), drawn[monitor]), 0.9,
                                   f"not the whole face on {monitor}, see {path}")

        self.command("-a")
        self.assertTrue(self.display.wait_for(lambda: len(hack_pids(self.hack)) == 2,
                                              HOST_TIMEOUT),
                        f"the daemon did not start 2 hacks: {hack_pids(self.hack)}")
        wait_for_faces(self, self.display, monitors, "mate-before-the-paint.png", whole)
        hacks = hack_pids(self.hack)
        self.addCleanup(self.signal_all, hacks, signal.SIGCONT)
        self.signal_all(hacks, signal.SIGSTOP)
        for pid in hacks:
            expose_to_owner(self.display, host_window(pid))
        painted = wait_for_picture(
            self.display.screenshot, lambda shot: not any(dots_found(shot, m) for m in monitors),
            HOST_TIMEOUT)
        self.assertEqual([dots_found(painted, m) for m in monitors], [0, 0],
                         "the daemon painted no window black")
        self.signal_all(hacks, signal.SIGCONT)
        wait_for_faces(self, self.display, monitors, "mate-after-the-paint.png", whole)
        self.command("-d")
        self.assertTrue(self.display.wait_for(lambda: not hack_pids(self.hack), 10),
                        "a hack still runs 10 seconds after deactivation")

    @staticmethod
    def signal_all(pids, number):
        for pid in pids:
            try:
                os.kill(pid, number)
            except ProcessLookupError:
                pass


if __name__ == "__main__":
    run_tests(__doc__, tools=["mate-screensaver", "mate-screensaver-command", "gsettings",
                              "dbus-daemon", "Xorg", "xrandr", "xsetroot", "xlogo"], helpers=1)
