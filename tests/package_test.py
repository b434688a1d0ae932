#!/usr/bin/env python3
"""The Debian package: built with CPack, installed with dpkg, the installed saver started, and
removed again without leftovers. Installing needs root (as in CI).

usage: package_test.py BUILD_DIR
"""

import fcntl
import glob
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))
from x11 import Display  # noqa: E402

BUILD = None
EXPECTED = ["/usr/bin/chronavia", "/usr/bin/chronavia-snapshot",
            "/usr/libexec/xscreensaver/chronavia", "/usr/share/xscreensaver/config/chronavia.xml",
            "/usr/share/applications/chronavia.desktop"]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


class PackageTest(unittest.TestCase):
    def test_builds_installs_runs_and_removes_cleanly(self):
        for old in glob.glob(os.path.join(BUILD, "chronavia_*.deb")):
            os.remove(old)
        run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", BUILD)
        package = glob.glob(os.path.join(BUILD, "chronavia_*.deb"))
        self.assertEqual(len(package), 1)
        control = run("dpkg-deb", "-I", package[0])
        self.assertIn("Version: 2.2.10.85", control)
        # Qt's Wayland platform, for Wayland sessions.
        self.assertIn("Recommends: qt6-wayland", control)
        if os.geteuid() != 0:
            self.skipTest("installing needs root")

        # The package goes into the system: a suite running beside this one waits its turn.
        # A lock file in a folder that everyone may write to: never through a planted link.
        lock = os.open("/run/lock/chronavia-package-test.lock",
                       os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW | os.O_CLOEXEC, 0o600)
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.install_run_and_remove(package[0])
        finally:
            os.close(lock)

    def install_run_and_remove(self, package):
        run("dpkg", "-i", package)
        try:
            installed = [path for path in run("dpkg", "-L", "chronavia").split()
                         if os.path.isfile(path)]
            self.assertEqual(sorted(installed), sorted(EXPECTED))
            with Display(800, 600) as display:
                saver = subprocess.Popen(["/usr/bin/chronavia", "/s"], env=display.env,
                                         stderr=subprocess.DEVNULL)
                self.assertTrue(display.wait_for(
                    lambda: display.visible_windows("Chronavia Free"), 20))
                saver.send_signal(signal.SIGTERM)
                self.assertEqual(saver.wait(5), 0)
        finally:
            run("dpkg", "-r", "chronavia")
        self.assertEqual([path for path in EXPECTED if os.path.exists(path)], [])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    BUILD = os.path.abspath(sys.argv.pop())
    unittest.main(argv=[sys.argv[0], "-v"])
