#!/usr/bin/env python3
"""End to end with a real XScreenSaver daemon (Debian's xscreensaver), run as an unprivileged
user since it refuses to run hacks as root: the program in `programs:` draws the face into the
daemon's window, and deactivating the daemon ends it. On two monitors the
daemon starts a hack for each, and each monitor shows its clock.

usage: xscreensaver_daemon_test.py PROGRAM   (as root)
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hack_host import hack_pids, wait_for_faces  # noqa: E402
from launcher import DisplayTest, run_tests  # noqa: E402
from monitors import PRIMARY, SECOND, TwoMonitors  # noqa: E402

SETTINGS = """timeout:\t0:30:00
lock:\t\tFalse
fade:\t\tFalse
unfade:\t\tFalse
splash:\t\tFalse
dpmsEnabled:\tFalse
mode:\t\tone
selected:\t0
programs:\t"Chronavia" {program} --root \\n\\
"""


class Daemon(DisplayTest):
    """The daemon of an unprivileged user on the test's display."""

    def setUp(self):
        user = pwd.getpwnam("nobody")
        # The daemon's home and a copy of the program that its user may run.
        self.home = tempfile.mkdtemp(prefix="chronavia-xss-")
        self.addCleanup(shutil.rmtree, self.home, True)
        os.chmod(self.home, 0o755)
        self.program = os.path.join(self.home, "chronavia")
        shutil.copy(self.launcher.program, self.program)
        os.chmod(self.program, 0o755)
        with open(os.path.join(self.home, ".xscreensaver"), "w") as settings:
            settings.write(SETTINGS.format(program=self.program))
        os.chown(self.home, user.pw_uid, user.pw_gid)
        os.chown(os.path.join(self.home, ".xscreensaver"), user.pw_uid, user.pw_gid)
        # The display's runtime folder is root's: the daemon's user gets one of its own.
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, user.pw_uid, user.pw_gid)
        env = dict(self.display.env, HOME=self.home, USER="nobody", LOGNAME="nobody",
                   XDG_RUNTIME_DIR=runtime)
        self.daemon = subprocess.Popen(
            ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups",
             "xscreensaver", "-no-splash"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop_daemon)
        ready = self.display.wait_for(lambda: self.command("-time").returncode == 0, 20)
        self.assertTrue(ready, "the daemon did not start")

    def command(self, *args):
        return subprocess.run(["xscreensaver-command", *args], env=self.display.env,
                              capture_output=True)

    def stop_daemon(self):
        self.command("-exit")
        try:
            self.daemon.wait(5)
        except subprocess.TimeoutExpired:
            self.daemon.kill()
            self.daemon.wait()

    def assert_clocks_on(self, monitors, hacks, name):
        self.command("-activate")
        self.assertTrue(self.display.wait_for(lambda: len(hack_pids(self.program)) == hacks, 15),
                        f"the daemon did not start {hacks} hacks: {hack_pids(self.program)}")
        wait_for_faces(self, self.display, monitors, name)

        # The hack ends within about 10 ms of the daemon's SIGTERM; the daemon runs it at nice
        # 10, behind every other process of a loaded machine, so the margin is generous.
        self.command("-deactivate")
        self.assertTrue(self.display.wait_for(lambda: not hack_pids(self.program), 10),
                        "the hack still runs 10 seconds after deactivation")


@unittest.skipUnless(os.geteuid() == 0, "starts the daemon as another user")
class DaemonTest(Daemon):
    def test_draws_into_the_daemons_window_and_ends_on_deactivation(self):
        self.assert_clocks_on([(0, 0, self.display.width, self.display.height)], 1,
                              "xscreensaver.png")


@unittest.skipUnless(os.geteuid() == 0, "starts the daemon as another user")
class TwoMonitorsDaemonTest(Daemon):
    @classmethod
    def setUpClass(cls):
        cls.use_display(TwoMonitors())

    def test_one_hack_per_monitor_each_shows_its_clock(self):
        self.assert_clocks_on([PRIMARY, SECOND], 2, "xscreensaver-two-monitors.png")


if __name__ == "__main__":
    run_tests(__doc__, tools=["xscreensaver", "xscreensaver-command", "setpriv", "Xorg", "xrandr",
                              "xsetroot", "xlogo"])
