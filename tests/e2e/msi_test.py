#!/usr/bin/env python3
"""End to end: the Windows installer under Wine, in a prefix of its own. Installed, the saver
lies in the system folder with an entry among the installed programs and shows its Info dialog;
the same version built again changes nothing, with other bytes it replaces it; a newer
installer replaces it (also the next build, whose version differs in the fourth field
only), an older one is refused with a German message (also the build before), and removing it
leaves nothing behind.

usage: msi_test.py --wine SCR PROBE BUILD_DIR VERSION
"""

import json
import os
import re
import subprocess
import sys
import tempfile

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
        cls.newer = cls.make_msi(f"{major}.{minor}.{patch + 1}.0")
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
        subprocess.run(["cmake", f"-DVERSION={version}", f"-DTITLE={TITLE}",
                        "-DMAKER=Veltrin Software", f"-DSAVER={saver or cls.scr}",
                        f"-DOUTPUT={output}",
                        "-P", os.path.join(SOURCE, "packaging", "windows", "build_msi.cmake")],
                       check=True, capture_output=True)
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

    def assert_one_entry(self, version):
        entries = self.entries()
        self.assertEqual(len(entries), 1, f"entries among the installed programs: {entries}")
        entry = next(iter(entries.values()))
        # The product version: the build number goes into the third field, the last that
        # Windows Installer compares.
        major, minor, patch, build = (int(part) for part in version.split("."))
        self.assertEqual((entry.get("DisplayVersion"), entry.get("Publisher")),
                         (f"{major}.{minor}.{patch * 1000 + build}", "Veltrin Software"))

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
        self.assert_one_entry(VERSION)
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
            self.assertEqual(self.msiexec("/i", self.make_msi(VERSION, saver, name)[1]), 0)
            self.assert_one_entry(VERSION)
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
        self.assert_one_entry(self.next_build[0])
        self.assertEqual(self.msiexec("/i", self.release), INSTALL_FAILURE)
        self.assert_one_entry(self.next_build[0])
        self.assertEqual(self.installed_file(), scr)

        self.assertEqual(self.msiexec("/i", self.newer[1]), 0)
        self.assert_one_entry(self.newer[0])
        self.assertEqual(self.installed_file(), scr)

        self.assertEqual(self.msiexec("/i", self.older[1]), INSTALL_FAILURE)
        texts, status = self.refusal_shown(self.older[1])
        self.assertIn(REFUSAL, texts)
        self.assertEqual(status, INSTALL_FAILURE)
        self.assert_one_entry(self.newer[0])

        self.assertEqual(self.msiexec("/x", self.newer[1]), 0)
        self.assertIsNone(self.installed_file(), "the saver stayed in the system folder")
        self.assertEqual(self.entries(), {})
        self.assertNotIn("Chronavia", self.user_registry())


if __name__ == "__main__":
    VERSION = sys.argv.pop()
    run_tests(__doc__, tools=("cmake", "wixl", "msiinfo", "msibuild"), helpers=2)
