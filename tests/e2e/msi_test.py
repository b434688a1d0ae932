#!/usr/bin/env python3
"""End to end: the Windows installer under Wine, in a prefix of its own. Installed, the saver
lies in the system folder with an entry among the installed programs and shows its Info dialog;
the same version built again changes nothing, with other bytes it replaces it; a newer
installer replaces it (also the next build, whose version differs in the fourth field
only), an older one is refused with a German message (also the build before), and removing it
leaves nothing behind. The installer's product version for the project's four fields, up to
the highest that Windows Installer holds, and the versions it has none for refused.

usage: msi_test.py --wine SCR PROBE BUILD_DIR VERSION
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialog_test import CAPTION  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
INSTALLED = r"C:\windows\system32\Chronavia.scr"
REFUSAL = ("Eine neuere Version von Chronavia Free ist bereits installiert. "
           "Diese ältere Version kann nicht installiert werden.")
# msiexec's ERROR_INSTALL_FAILURE, as a Unix exit status keeps it (its low byte).
INSTALL_FAILURE = 1603 % 256
# The project's version and the product version of its installer: major.minor.(patch * 1000 +
# build), within Windows Installer's 255.255.65535, each build below the next patch.
PRODUCT_VERSIONS = (
    ("0.0.0.0", "0.0.0"),
    ("2.2.0.999", "2.2.999"),
    ("2.2.1.0", "2.2.1000"),
    ("2.2.10.85", "2.2.10085"),
    ("2.02.010.085", "2.2.10085"),
    ("2.2.64.999", "2.2.64999"),
    ("2.2.65.0", "2.2.65000"),
    ("2.2.65.535", "2.2.65535"),
    ("255.255.65.535", "255.255.65535"),
)
# Versions that have none, and why.
NO_PRODUCT_VERSION = (
    ("2.2.0.1000", "the build is above 999"),
    ("2.2.65.536", "patch * 1000 + build is 65536, above 65535"),
    ("2.2.65.999", "patch * 1000 + build is 65999, above 65535"),
    ("2.2.66.0", "patch * 1000 + build is above 65535"),
    ("2.2.99999999999999999999.0", "patch * 1000 + build is above 65535"),
    ("256.0.0.0", "the major version is above 255"),
    ("2.256.0.0", "the minor version is above 255"),
)
LIMITS = ("each of major and minor at most 255, the build at most 999 and the third field at "
          "most 65535: patch 65 goes up to build 535, and 255.255.65.535 is the highest.")
BUILD_MSI = os.path.join(SOURCE, "packaging", "windows", "build_msi.cmake")


def build_msi(version, saver, output):
    """cmake's run of build_msi.cmake for an installer of that saver with that version."""
    return subprocess.run(["cmake", f"-DVERSION={version}", f"-DTITLE={TITLE}",
                           "-DMAKER=Veltrin Software", f"-DSAVER={saver}", f"-DOUTPUT={output}",
                           "-P", BUILD_MSI], capture_output=True, text=True)


def product_version(installer):
    """The ProductVersion in the installer's Property table."""
    table = subprocess.run(["msiinfo", "export", installer, "Property"], check=True,
                           capture_output=True, text=True).stdout
    return re.search(r"^ProductVersion\t(.*?)\r?$", table, re.MULTILINE)[1]


class InstalledSaver:
    """Starts the installed saver by its Windows path, as the display settings do."""

    wine = True

    def __init__(self, launcher):
        self.launcher = launcher

    def start(self, display, *args, env=None, stderr=subprocess.DEVNULL):
        return subprocess.Popen(["wine", INSTALLED, *args],
                                env=dict(self.launcher.env(display), **(env or {})),
                                stdout=subprocess.DEVNULL, stderr=stderr)


class InstallerTest(DisplayTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scr = DisplayTest.launcher.program
        cls.probe, cls.build = DisplayTest.helpers
        cls.folder = tempfile.TemporaryDirectory(prefix="chronavia-msi-")
        # The release's installer through the build's own command; older and newer ones from
        # the same description with other versions.
        subprocess.run(["cmake", "--build", cls.build, "--target", "msi"], check=True,
                       capture_output=True)
        cls.release = os.path.join(cls.build, f"Chronavia-{VERSION}.msi")
        major, minor, patch, tweak = (int(part) for part in VERSION.split("."))
        # The newer one the last of the release's minor version, with the third field's highest.
        # Not 255.255.65.535: Wine's installer compares two versions by the difference of their
        # 32-bit forms (major << 24 | minor << 16 | build), which turns over where they lie 2^31
        # or more apart: it finds an installed 2.2.10086 newer than 255.255.65535.
        cls.newer = cls.make_msi(f"{major}.{minor}.65.535")
        cls.newer_shown = f"{major}.{minor}.65535"
        cls.next_build = cls.make_msi(f"{major}.{minor}.{patch}.{tweak + 1}")
        cls.older = cls.make_msi(f"{major}.{minor}.{patch - 1}.{tweak}")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()
        super().tearDownClass()

    @classmethod
    def make_msi(cls, version, saver=None, name=None):
        """(version, path) of an installer of the built saver (or another) with that
        version."""
        output = os.path.join(cls.folder.name, name or f"Chronavia-{version}.msi")
        built = build_msi(version, saver or cls.scr, output)
        if built.returncode != 0:
            raise AssertionError(f"no installer of {version}: {built.stderr}")
        return version, output

    def wine(self, *command, timeout=120):
        """Runs a Wine program to its end, and the Wine server until it has written all."""
        env = self.launcher.env(self.display)
        result = subprocess.run(["wine", *command], env=env, capture_output=True,
                                timeout=timeout)
        subprocess.run(["wineserver", "-w"], env=env, timeout=timeout)
        return result

    def msiexec(self, *args):
        return self.wine("msiexec", *args, "/qn").returncode

    def entries(self):
        """The installed programs' entries named like the saver, as {key: {value: data}}."""
        listing = self.wine("reg", "query", UNINSTALL, "/s").stdout.decode(errors="replace")
        entries, key = {}, None
        for line in listing.splitlines():
            if line.startswith("HKEY_"):
                key = line.strip()
                entries[key] = {}
            elif key and (match := re.match(r"\s+(\S+)\s+REG_\w+\s*(.*)$", line)):
                entries[key][match[1]] = match[2].strip()
        return {key: values for key, values in entries.items()
                if values.get("DisplayName") == TITLE}

    def installed_file(self):
        path = os.path.join(self.launcher._prefix, "drive_c", "windows", "system32",
                            "Chronavia.scr")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as installed:
            return installed.read()

    def user_registry(self):
        with open(os.path.join(self.launcher._prefix, "user.reg"), encoding="utf-8",
                  errors="replace") as registry:
            return registry.read()

    def assert_one_entry(self, shown):
        """One entry among the installed programs, showing that product version."""
        entries = self.entries()
        self.assertEqual(len(entries), 1, f"entries among the installed programs: {entries}")
        entry = next(iter(entries.values()))
        self.assertEqual((entry.get("DisplayVersion"), entry.get("Publisher")),
                         (shown, "Veltrin Software"))

    def refusal_shown(self, installer):
        """The text of the box that refuses the installer, in the installer's own interface,
        closed with its OK button; and msiexec's exit status."""
        process = subprocess.Popen(["wine", "msiexec", "/i", installer],
                                   env=self.launcher.env(self.display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # Wine's caption for an installer's refusal.
            shown = self.display.wait_for(lambda: self.display.visible_windows("Install Failed"),
                                          60)
            self.assertTrue(shown, "no refusal showed")
            box = self.read_window("Install Failed")
            texts = [control["text"] for control in box["controls"]]
            ok = next(control["rect"] for control in box["controls"] if control["text"] == "OK")
            self.display.xdotool("mousemove", str((ok[0] + ok[2]) // 2),
                                 str((ok[1] + ok[3]) // 2), "click", "1")
            return texts, process.wait(60)
        finally:
            if process.poll() is None:
                process.kill()
            subprocess.run(["wineserver", "-w"], env=self.launcher.env(self.display), timeout=60)

    def read_window(self, caption):
        """The controls of the window with that caption, or None; the window stays."""
        read = subprocess.run(["wine", self.probe, caption], env=self.launcher.env(self.display),
                              capture_output=True, timeout=60)
        return json.loads(read.stdout) if read.returncode == 0 else None

    def test_summary_information_in_german(self):
        summary = subprocess.run(["msiinfo", "suminfo", self.release], check=True,
                                 capture_output=True, text=True).stdout
        self.assertIn("Template: x64;1031\n", summary)
        self.assertIn(f"Subject: {TITLE} {VERSION}\n", summary)

    def test_install_upgrade_refuse_and_remove(self):
        with open(self.scr, "rb") as built:
            scr = built.read()

        self.assertEqual(self.msiexec("/i", self.release), 0)
        self.assertEqual(self.installed_file(), scr, "not the built saver in the system folder")
        self.assert_one_entry(product_version(self.release))
        # The same version again, built anew: the same product (its entry is named by the
        # product code), which stays as it is.
        entry = list(self.entries())
        self.assertEqual(self.msiexec("/i", self.make_msi(VERSION)[1]), 0)
        self.assertEqual(list(self.entries()), entry)
        self.assertEqual(self.installed_file(), scr)
        # The same version with other bytes (as a signed saver has): another product, which
        # replaces this one; then the saver as built again.
        other = os.path.join(self.folder.name, "other.scr")
        with open(other, "wb") as file:
            file.write(scr + b"\0" * 8)
        for saver, name, contents in ((other, "other.msi", scr + b"\0" * 8),
                                      (self.scr, "again.msi", scr)):
            installer = self.make_msi(VERSION, saver, name)[1]
            self.assertEqual(self.msiexec("/i", installer), 0)
            self.assert_one_entry(product_version(installer))
            self.assertNotEqual(list(self.entries()), entry)
            entry = list(self.entries())
            self.assertEqual(self.installed_file(), contents)
        # Per machine: the user's part of the registry gets nothing.
        self.assertNotIn("Chronavia", self.user_registry())

        run = ProgramRun(InstalledSaver(self.launcher), self.display, ["/c"], CAPTION)
        try:
            self.assertIn(f"Version {VERSION}", " ".join(
                control["text"] for control in self.read_window(CAPTION)["controls"]))
        finally:
            run.stop()

        # The next build (the fourth field one up) is an upgrade, and the build before it an
        # older version, refused: the newer one and its entry stay.
        self.assertEqual(self.msiexec("/i", self.next_build[1]), 0)
        self.assert_one_entry(product_version(self.next_build[1]))
        self.assertEqual(self.msiexec("/i", self.release), INSTALL_FAILURE)
        self.assert_one_entry(product_version(self.next_build[1]))
        self.assertEqual(self.installed_file(), scr)

        self.assertEqual(self.msiexec("/i", self.newer[1]), 0)
        self.assert_one_entry(self.newer_shown)
        self.assertEqual(self.installed_file(), scr)

        self.assertEqual(self.msiexec("/i", self.older[1]), INSTALL_FAILURE)
        texts, status = self.refusal_shown(self.older[1])
        self.assertIn(REFUSAL, texts)
        self.assertEqual(status, INSTALL_FAILURE)
        self.assert_one_entry(self.newer_shown)

        self.assertEqual(self.msiexec("/x", self.newer[1]), 0)
        self.assertIsNone(self.installed_file(), "the saver stayed in the system folder")
        self.assertEqual(self.entries(), {})
        self.assertNotIn("Chronavia", self.user_registry())


class ProductVersionTest(unittest.TestCase):
    def test_each_version_has_its_product_version_or_is_refused_saying_why(self):
        folder = tempfile.TemporaryDirectory(prefix="chronavia-msi-versions-")
        self.addCleanup(folder.cleanup)
        saver = DisplayTest.launcher.program
        for version, expected in PRODUCT_VERSIONS:
            with self.subTest(version=version):
                output = os.path.join(folder.name, f"{version}.msi")
                built = build_msi(version, saver, output)
                self.assertEqual(built.returncode, 0, built.stderr)
                self.assertEqual(product_version(output), expected)
        for version, reason in NO_PRODUCT_VERSION:
            with self.subTest(version=version):
                output = os.path.join(folder.name, f"{version}.msi")
                built = build_msi(version, saver, output)
                said = " ".join(built.stderr.split())
                self.assertNotEqual(built.returncode, 0)
                self.assertIn(f"build_msi.cmake: {version} has no Windows Installer version: "
                              f"{reason}. ", said)
                self.assertIn(LIMITS, said)
                self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    VERSION = sys.argv.pop()
    run_tests(__doc__, tools=("cmake", "wixl", "msiinfo", "msibuild"), helpers=2)
