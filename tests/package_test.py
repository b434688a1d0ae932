#!/usr/bin/env python3
"""The Debian package: built as the README says (scripts/build-deb.sh, debhelper), accepted by
lintian, installed with dpkg, the installed saver started by hand and by the desktops' screen
savers (tests/e2e/mate_test.py, xfce_test.py), chronavia-idle's user unit read by systemd
and enabled for no one, and removed and purged again without leftovers. Installing needs root
(as in CI).

usage: package_test.py VERSION
"""

import fcntl
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(PROJECT, "tests", "e2e"))
from x11 import Display  # noqa: E402

VERSION = None
OUT = os.path.join(PROJECT, "build", "deb")
MAN = "/usr/share/man"
UNIT = "/usr/lib/systemd/user/chronavia-idle.service"
EXPECTED = [
    "/usr/bin/chronavia", "/usr/bin/chronavia-snapshot", "/usr/bin/chronavia-idle",
    "/usr/libexec/xscreensaver/chronavia",
    "/usr/share/xscreensaver/config/chronavia.xml", "/usr/share/applications/chronavia.desktop",
    "/usr/share/applications/screensavers/chronavia.desktop", UNIT,
    f"{MAN}/man6/chronavia.6.gz", f"{MAN}/man1/chronavia-snapshot.1.gz",
    f"{MAN}/man1/chronavia-idle.1.gz", f"{MAN}/de/man6/chronavia.6.gz",
    f"{MAN}/de/man1/chronavia-snapshot.1.gz", f"{MAN}/de/man1/chronavia-idle.1.gz",
    "/usr/share/doc/chronavia/copyright", "/usr/share/doc/chronavia/changelog.gz",
]
# Where an enabled user unit would be linked for every user: each user enables it alone.
ENABLED_FOR_ALL = "/etc/systemd/user/graphical-session.target.wants/chronavia-idle.service"
THEME_ENTRY = "/usr/share/applications/screensavers/chronavia.desktop"
# The hosts' tests, with their daemons: MATE's, and Xfce's from Debian 13 on.
HOSTS = [("mate_test.py", "mate-screensaver"), ("xfce_test.py", "xfce4-screensaver")]


def run(*command, env=None):
    return subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout


def shown_in(entry, desktop):
    """Whether GLib, which GNOME's menus use, shows a desktop entry in that desktop."""
    ask = ("import sys; from gi.repository import Gio; "
           "print(Gio.DesktopAppInfo.new_from_filename(sys.argv[1]).get_show_in(sys.argv[2]))")
    # Debian's Python, whose GObject bindings the package python3-gi brings.
    return run("/usr/bin/python3", "-c", ask, entry, desktop).strip() == "True"


def control_field(package, field):
    return run("dpkg-deb", "-f", package, field).strip()


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        build = subprocess.run([os.path.join(PROJECT, "scripts", "build-deb.sh")],
                               capture_output=True, text=True)
        if build.returncode != 0:
            raise AssertionError(f"the package build failed:\n{build.stdout[-6000:]}"
                                 f"\n{build.stderr[-6000:]}")
        cls.package = os.path.join(OUT, f"chronavia_{VERSION}_amd64.deb")
        cls.changes = os.path.join(OUT, f"chronavia_{VERSION}_amd64.changes")

    def test_packages_of_the_projects_version(self):
        # The changelog's version is the one that CMake gives the programs.
        self.assertEqual(control_field(self.package, "Version"), VERSION)
        self.assertTrue(os.path.exists(os.path.join(OUT, f"chronavia-dbgsym_{VERSION}_amd64.deb")),
                        "no debug symbols package")
        # Computed from the binaries, not written by hand; the face is laid out for the
        # Liberation fonts; Qt's Wayland platform for Wayland sessions.
        depends = control_field(self.package, "Depends")
        for package in ("libc6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libxcb1",
                        "libxcb-sync1", "fonts-liberation"):
            self.assertRegex(depends, rf"(^|, ){package}\b")
        self.assertEqual(control_field(self.package, "Recommends"), "qt6-wayland")

    def test_lintian_reports_no_error_and_no_warning(self):
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", self.changes],
                                 capture_output=True, text=True)
        self.assertEqual(lintian.returncode, 0, lintian.stdout + lintian.stderr)

    def test_installs_runs_and_removes_cleanly(self):
        if os.geteuid() != 0:
            self.skipTest("installing needs root")
        # The package goes into the system: a suite running beside this one waits its turn.
        # A lock file in a folder that everyone may write to: never through a planted link.
        lock = os.open("/run/lock/chronavia-package-test.lock",
                       os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW | os.O_CLOEXEC, 0o600)
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.install_run_and_remove()
        finally:
            os.close(lock)

    def install_run_and_remove(self):
        run("dpkg", "-i", self.package)
        try:
            installed = [path for path in run("dpkg", "-L", "chronavia").split()
                         if os.path.isfile(path)]
            self.assertEqual(sorted(installed), sorted(EXPECTED))
            # The entries as the desktops read them: valid, and the theme entry only where a
            # screen saver lists it, not in every desktop's menu.
            for entry in ("/usr/share/applications/chronavia.desktop", THEME_ENTRY):
                checked = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                         text=True)
                self.assertEqual((checked.returncode, checked.stdout.count("error:")), (0, 0),
                                 checked.stdout + checked.stderr)
            for desktop, shown in (("MATE", True), ("XFCE", True), ("GNOME", False),
                                   ("KDE", False)):
                self.assertEqual(shown_in(THEME_ENTRY, desktop), shown, desktop)
            # The German pages are the translations of the English ones.
            for page in ("man6/chronavia.6.gz", "man1/chronavia-idle.1.gz"):
                german = run("man", "-l", f"{MAN}/de/{page}",
                             env=dict(os.environ, LANG="de_DE.UTF-8", MANWIDTH="80"))
                self.assertIn("BESCHREIBUNG", german)
            self.check_user_unit()
            # The desktops' screen savers find the theme entry and run the installed hack.
            for test, host in HOSTS:
                with self.subTest(host):
                    if shutil.which(host) is None:
                        self.skipTest(f"{host} is not in this release")
                    run_host = subprocess.run(
                        [sys.executable, os.path.join(PROJECT, "tests", "e2e", test),
                         "/usr/libexec/xscreensaver/chronavia", "/usr/bin/chronavia-snapshot"],
                        capture_output=True, text=True)
                    self.assertEqual(run_host.returncode, 0, run_host.stdout + run_host.stderr)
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
        self.assertFalse(os.path.lexists(ENABLED_FOR_ALL))
        # Purged, dpkg keeps no record of it, and no folder of its own is left.
        run("dpkg", "-P", "chronavia")
        record = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Abbrev}", "chronavia"],
                                capture_output=True, text=True)
        self.assertNotEqual(record.returncode, 0, record.stdout)
        self.assertFalse(os.path.exists("/usr/share/doc/chronavia"))
        # Nor does systemd's packaging helper keep a state of the user unit.
        self.assertEqual(glob.glob("/var/lib/systemd/deb-systemd-user-helper-*/chronavia-idle*"),
                         [])

    def check_user_unit(self):
        """The installed unit as systemd reads it, its program and manual page installed
        beside it; installing switched it on for no one."""
        self.assertFalse(os.path.lexists(ENABLED_FOR_ALL))
        with tempfile.TemporaryDirectory(prefix="chronavia-runtime-") as runtime:
            verified = subprocess.run(["systemd-analyze", "--user", "verify", UNIT],
                                      env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                                      capture_output=True, text=True, timeout=60)
        # systemd reads past a faulty line with a warning: any word is a fault.
        self.assertEqual((verified.returncode, verified.stdout + verified.stderr), (0, ""))
        self.assertEqual(run("/usr/bin/chronavia-idle", "--version").strip(),
                         f"chronavia-idle {VERSION}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    VERSION = sys.argv.pop()
    unittest.main(argv=[sys.argv[0], "-v"])
