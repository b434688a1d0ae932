#!/usr/bin/env python3
"""End to end: the Info dialog, opened with /c, read back from the running program's widgets.

Linux: the widgets are read by a probe loaded into the program (LD_PRELOAD). Windows: by a
probe program that reads the controls' window texts. A recording opener stands first on the
PATH, so a click on a link shows which URL reached the system's opener.

usage: dialog_test.py [--wine] PROGRAM PROBE MAJOR.MINOR.PATCH.TWEAK   (the project's version)
"""

import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import DisplayTest, ProgramRun, run_tests  # noqa: E402

CAPTION = "Einstellungen für Horalux"
VERSION = None  # the project's, from the command line
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
OPENER = """#!/bin/sh
printf '%s\\n' "$1" >> "{log}"
[ ! -e "{fail}" ]
"""


def ok_left(dialog):
    """The OK button's left edge in client coordinates, as it is and as it belongs: centred on
    the outer width, frame included, so right of the client's centre by one side of the frame,
    each half truncated on its own. The page control starts at the client's left edge."""
    window = dialog["window"]
    client_left = next(c["rect"][0] for c in dialog["controls"]
                       if c["class"] in ("QTabWidget", "SysTabControl32"))
    ok = next(c["rect"] for c in dialog["controls"] if c.get("text") == "OK")
    return ok[0] - client_left, (window[2] - window[0]) // 2 - (ok[2] - ok[0]) // 2


def windows_short_date(picture, day):
    """The date as a Windows date picture writes it: d and dd the day, M and MM the month, yy
    and yyyy the year, without and with leading zeros; anything else as it stands."""
    fields = {"d": str(day.day), "dd": f"{day.day:02}", "M": str(day.month),
              "MM": f"{day.month:02}", "yy": f"{day.year % 100:02}", "yyyy": f"{day.year:04}"}
    return re.sub(r"dd?|MM?|yyyy|yy", lambda token: fields[token[0]], picture)


class DialogTest(DisplayTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="chronavia-opener-")
        cls.log = os.path.join(cls.folder, "opened.log")
        cls.failing = os.path.join(cls.folder, "fail")
        for name in ("xdg-open", "xdg-email"):
            path = os.path.join(cls.folder, name)
            with open(path, "w") as script:
                script.write(OPENER.format(log=cls.log, fail=cls.failing))
            os.chmod(path, 0o755)
        cls.probe_file = os.path.join(cls.folder, "widgets.json")
        env = {"PATH": cls.folder + os.pathsep + os.environ["PATH"], "LANG": "de_DE.UTF-8",
               "LC_ALL": ""}
        if not DisplayTest.launcher.wine:
            env.update(LD_PRELOAD=DisplayTest.helpers[0], CHRONAVIA_WIDGET_PROBE=cls.probe_file)
        cls.program_env = env
        cls.run_ = ProgramRun(DisplayTest.launcher, cls.display, ["/c"], CAPTION, env=env)
        cls.dialog = cls.placed_dialog()

    @classmethod
    def tearDownClass(cls):
        cls.run_.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)
        super().tearDownClass()

    @classmethod
    def placed_dialog(cls):
        """The dialog once its OK button stands where it belongs (a window manager frames the
        window only after it shows); the last reading when that takes over 10 seconds."""
        readings = []

        def placed():
            try:
                readings.append(cls.read_dialog())
                actual, wanted = ok_left(readings[-1])
            except (OSError, ValueError, StopIteration, subprocess.CalledProcessError):
                return None  # the probe has not written yet, or not all of the dialog
            return readings[-1] if actual == wanted else None

        return cls.display.wait_for(placed, 10) or (readings[-1] if readings else cls.read_dialog())

    @classmethod
    def read_dialog(cls):
        if DisplayTest.launcher.wine:
            out = subprocess.run(["wine", DisplayTest.helpers[0], CAPTION],
                                 env=cls.launcher.env(cls.display), capture_output=True,
                                 check=True).stdout
            return json.loads(out)
        with open(cls.probe_file, encoding="utf-8") as probe:
            windows = json.load(probe)
        return next(window for window in windows if window["caption"] == CAPTION)

    def control(self, text):
        found = [c for c in self.dialog["controls"] if c.get("text") == text]
        self.assertTrue(found, f"no control with the text {text!r}: {self.dialog['controls']}")
        return found[0]

    def expected_date(self):
        """The file's date in the locale's short date format: German's on Linux; under Wine
        the user's, which Wine 8 writes without leading zeros."""
        stamp = datetime.datetime.fromtimestamp(os.stat(DisplayTest.launcher.program).st_mtime)
        if not DisplayTest.launcher.wine:
            return stamp.strftime("%d.%m.%Y")
        query = subprocess.run(
            ["wine", "reg", "query", r"HKCU\Control Panel\International", "/v", "sShortDate"],
            env=dict(self.launcher.env(self.display), **self.program_env), capture_output=True,
            text=True, check=True).stdout
        picture = re.search(r"sShortDate\s+REG_SZ\s+(\S+)", query)[1]
        return windows_short_date(picture, stamp)

    def test_texts_and_window(self):
        self.assertEqual(self.dialog["caption"], CAPTION)
        self.assertEqual(self.dialog["client"], [470, 356])
        for text in ("Horalux", f"Version {VERSION}   ({self.expected_date()})", "\u00a9",
                     "Veltrin Software", "weitere Infos und neuere Versionen unter :",
                     "http://www.veltrin-software.example/", "OK"):
            self.control(text)
        os.makedirs(SHOTS, exist_ok=True)
        self.display.screenshot(
            os.path.join(SHOTS, f"dialog-{'wine' if DisplayTest.launcher.wine else 'linux'}.png"))

    def test_placement(self):
        def centre(control):
            return (control["rect"][0] + control["rect"][2]) / 2

        middle = centre(self.control("Horalux"))
        for text in (f"Version {VERSION}   ({self.expected_date()})",
                     "weitere Infos und neuere Versionen unter :",
                     "http://www.veltrin-software.example/"):
            self.assertAlmostEqual(centre(self.control(text)), middle, delta=1.5, msg=text)
        copyright_sign, maker = self.control("\u00a9"), self.control("Veltrin Software")
        self.assertLess(copyright_sign["rect"][0], maker["rect"][0])
        self.assertAlmostEqual(centre(maker), middle + 3, delta=1.5)
        self.control("OK")
        actual, wanted = ok_left(self.dialog)
        self.assertEqual(actual, wanted, "the OK button's left edge in the client")

    def click(self, text):
        x0, y0, x1, y1 = self.control(text)["rect"]
        self.display.xdotool("mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2))
        self.display.xdotool("click", "1")

    def opened(self, count):
        """The URLs the opener was given, decoded, once there are count of them (or after ten
        seconds)."""
        def lines():
            if not os.path.exists(self.log):
                return []
            with open(self.log, encoding="utf-8") as log:
                return [urllib.parse.unquote(url) for url in log.read().splitlines()]
        self.display.wait_for(lambda: len(lines()) >= count, 10)
        return lines()

    def test_links_reach_the_opener_and_a_failing_opener_changes_nothing(self):
        mail = ("mailto:info@veltrin-software.example,support@veltrin-software.example"
                f"?subject=ssHoralux [{VERSION}({self.expected_date()})]")
        # One link at a time: the openers run on their own, and two started together may
        # write in either order.
        self.click("Veltrin Software")
        self.assertEqual(self.opened(1), [mail])
        self.click("http://www.veltrin-software.example/")
        self.assertEqual(self.opened(2), [mail, "http://www.veltrin-software.example/"])

        open(self.failing, "w").close()
        time.sleep(1.0)  # a second click at once would be a double click
        self.click("http://www.veltrin-software.example/")
        self.assertEqual(len(self.opened(3)), 3)
        time.sleep(0.5)
        self.assertIsNone(self.run_.process.poll(), "the dialog closed")
        self.assertTrue(self.display.visible_windows(CAPTION))


class DialogUnderWindowManagerTest(DialogTest):
    """The same, framed by a window manager: the frame comes only once the dialog is shown, and
    the OK button is centred on the outer width with it."""

    @classmethod
    def window_manager(cls):
        return "openbox"

    def test_framed_and_centred_on_the_screen(self):
        window = self.dialog["window"]
        self.assertGreater(window[2] - window[0], self.dialog["client"][0], "no frame")
        self.assertAlmostEqual((window[0] + window[2]) / 2, self.display.width / 2, delta=12)
        self.assertAlmostEqual((window[1] + window[3]) / 2, self.display.height / 2, delta=30)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    VERSION = sys.argv.pop()
    run_tests(__doc__, helpers=1)
