#!/usr/bin/env python3
"""chronavia-idle's files beside the program: its systemd user unit as systemd reads it, and
its manual pages, English and German, with the options that --help names.

usage: idle_files_test.py CHRONAVIA_IDLE UNIT MANUAL GERMAN_MANUAL
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

PROGRAM = UNIT = MANUAL = GERMAN = None
# A faulty unit of each kind that systemd reads past with no more than a warning.
BROKEN = [
    ("Restart=on-failure", "Restrat=on-failure"),
    ("RestartPreventExitStatus=1 2", "RestartPreventExitStatus=1 two"),
    ("PartOf=graphical-session.target", "PartOf=graphical-session"),
    ("Type=exec", "Type=exe"),
]


def exec_start(text):
    found = re.findall(r"^ExecStart=(.*)$", text, re.MULTILINE)
    if len(found) != 1:
        raise AssertionError(f"not one ExecStart line: {found}")
    return found[0]


def verify(text, manuals):
    """systemd-analyze's verdict on a unit whose program is the built one: (exit code, output).
    Its Documentation= pages are looked up in the folder manuals."""
    with tempfile.TemporaryDirectory(prefix="chronavia-unit-") as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        unit = os.path.join(folder, "chronavia-idle.service")
        with open(unit, "w", encoding="utf-8") as written:
            written.write(text.replace(exec_start(text), PROGRAM))
        done = subprocess.run(["systemd-analyze", "--user", "verify", unit],
                              env=dict(os.environ, XDG_RUNTIME_DIR=runtime, MANPATH=manuals),
                              capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


def options_of_help():
    """The rows of --help that name an option: {name: value word or ''}."""
    usage = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=30,
                           check=True).stdout
    return {name: value for name, value in re.findall(r"^  (--[a-z-]+)(?: (\S+))?", usage,
                                                       re.MULTILINE)}


def options_of_manual(page):
    """The options that a manual page's option section lists, each the tag of a paragraph:
    {name: value word or ''}."""
    with open(page, encoding="utf-8") as source:
        roff = source.read()
    section = re.search(r"^\.SH (?:OPTIONS|OPTIONEN)\n(.*?)^\.SH ", roff, re.MULTILINE | re.DOTALL)
    if not section:
        raise AssertionError(f"{page}: no option section")
    listed = {}
    # A tag as written (.BI \-\-after " duration") or as po4a writes it (\fB\-\-after\fP...).
    for tag in re.findall(r"^\.TP *\n(.*)$", section.group(1), re.MULTILINE):
        plain = re.sub(r"^\.[BIR]+ |\\f[BIRP]", "", tag)
        words = plain.replace("\\-", "-").replace('"', "").split()
        if words[0].startswith("--"):
            listed[words[0]] = words[1] if len(words) > 1 else ""
    return listed


class UnitTest(unittest.TestCase):
    def setUp(self):
        with open(UNIT, encoding="utf-8") as unit:
            self.text = unit.read()
        self.manuals = tempfile.TemporaryDirectory(prefix="chronavia-man-")
        self.addCleanup(self.manuals.cleanup)
        os.mkdir(os.path.join(self.manuals.name, "man1"))
        os.symlink(os.path.abspath(MANUAL), os.path.join(self.manuals.name, "man1",
                                                          "chronavia-idle.1"))

    def test_systemd_reads_it_without_a_word(self):
        self.assertTrue(exec_start(self.text).endswith("/chronavia-idle"))
        self.assertEqual(verify(self.text, self.manuals.name), (0, ""))

    def test_a_faulty_unit_is_told(self):
        for right, wrong in BROKEN:
            with self.subTest(wrong):
                self.assertIn(right, self.text)
                code, said = verify(self.text.replace(right, wrong), self.manuals.name)
                self.assertNotEqual((code, said), (0, ""))
        # Its manual page missing.
        with tempfile.TemporaryDirectory(prefix="chronavia-man-") as none:
            self.assertNotEqual(verify(self.text, none), (0, ""))

    def test_part_of_the_session_and_no_restart_loop(self):
        for line in ("PartOf=graphical-session.target", "After=graphical-session.target",
                     "WantedBy=graphical-session.target", "Restart=on-failure"):
            self.assertRegex(self.text, rf"(?m)^{re.escape(line)}$")
        # Another host or a bad option is found again by each new start.
        prevented = re.search(r"(?m)^RestartPreventExitStatus=(.*)$", self.text)
        self.assertIsNotNone(prevented)
        self.assertEqual(set(prevented.group(1).split()), {"1", "2"})


class ManualTest(unittest.TestCase):
    def test_the_manuals_list_the_options_of_help(self):
        given = options_of_help()
        self.assertIn("--after", given)
        self.assertIn("--every-monitor", given)
        listed = options_of_manual(MANUAL)
        self.assertEqual({name: value.lower() for name, value in listed.items()},
                         {name: value.lower() for name, value in given.items()})
        # The German page names the same options; their value words are German.
        self.assertEqual(set(options_of_manual(GERMAN)), set(given))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    PROGRAM, UNIT, MANUAL, GERMAN = map(os.path.abspath, sys.argv[1:])
    del sys.argv[1:]
    unittest.main(argv=[sys.argv[0], "-v"])
