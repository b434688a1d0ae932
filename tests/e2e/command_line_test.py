#!/usr/bin/env python3
"""End to end: the Linux program's command line answers as other programs' do. --help and
--version without a display, and one line with exit code 1 where they cannot be written; one
line and exit code 1 without a display, in every mode; --option=value as --option value; a
warning for an unknown option, and the saver runs; long values cut in a refusal, and no
control character of a value on the terminal.

usage: command_line_test.py PROGRAM X11_HOST VERSION
"""

import datetime
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, holds, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from x11 import SESSION_VARIABLES, HostWindow, end  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
PINNED = datetime.datetime(2005, 3, 7, 10, 8, 30)
LOCALE = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}
GRAY, BLACK = (128, 128, 128), (0, 0, 0)
ELLIPSIS = "\u2026"
# Every mode: full screen, the Info dialog, the preview, the XScreenSaver hack.
MODES = ((["/s"], {}), (["/c"], {}), (["/p", "0x1234"], {}),
         (["--root"], {"XSCREENSAVER_WINDOW": "0x1234"}))


def unserved_display():
    """A display name that no X server serves: no lock file, no socket, none listening in the
    abstract namespace."""
    with open("/proc/net/unix") as sockets:
        listening = sockets.read()
    for number in range(1000, 2000):
        socket = f"/tmp/.X11-unix/X{number}"
        if not (os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(socket)
                or socket + "\n" in listening):
            return f":{number}"
    raise AssertionError("no free display number")


def run(args, env, timeout=30):
    return subprocess.run([DisplayTest.launcher.program, *args], env=env, capture_output=True,
                          text=True, timeout=timeout)


class WithoutDisplayTest(unittest.TestCase):
    def setUp(self):
        runtime = tempfile.TemporaryDirectory(prefix="chronavia-runtime-")
        self.addCleanup(runtime.cleanup)
        # No display at all, and nothing of the caller's session.
        self.env = {name: value for name, value in os.environ.items()
                    if name not in SESSION_VARIABLES + ("DISPLAY",)}
        self.env["XDG_RUNTIME_DIR"] = runtime.name

    def test_help_and_version_need_no_display(self):
        usage = ["usage: chronavia", "/p WINDOW", "--window-id WINDOW", "--root",
                 "--face analog|digital", "--size PERCENT", "(30-100)", "--no-second-hand",
                 "--sweep", "--no-numbers", "--no-date", "--shift", "--every-monitor",
                 "--option=value", "~/.xscreensaver", "org.mate.screensaver",
                 "/usr/share/applications/screensavers", "XSECURELOCK_XSCREENSAVER_PATH",
                 "swayidle", "Exit status"]
        version = f"Chronavia Free {VERSION}\n"
        # Asked for, they win over a mode, a bad value or an unknown option.
        for args in (["--help"], ["/c", "--help"], ["/s", "--size", "20", "--foo", "--help"],
                     ["--version"], ["/p", "0x1234", "--version"]):
            with self.subTest(args=args):
                done = run(args, self.env)
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                if "--help" in args:
                    missing = [part for part in usage if part not in done.stdout]
                    self.assertEqual(missing, [], done.stdout)
                else:
                    self.assertEqual(done.stdout, version)

    def test_an_answer_that_cannot_be_written_says_so(self):
        for args in (["--help"], ["--version"], ["/s", "--help"]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                done = subprocess.run([DisplayTest.launcher.program, *args], env=self.env,
                                      stdout=full, stderr=subprocess.PIPE, text=True, timeout=30)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(done.stderr.splitlines(),
                                 ["chronavia: cannot write to standard output: "
                                  "No space left on device"])

    def test_one_line_and_exit_code_1_in_every_mode(self):
        for display in ({}, {"DISPLAY": unserved_display()},
                        {"WAYLAND_DISPLAY": "chronavia-no-such-compositor"}):
            for args, extra in MODES:
                with self.subTest(args=args, **display, **extra):
                    done = run(args, dict(self.env, **display, **extra))
                    self.assertEqual(done.returncode, 1, f"stderr: {done.stderr}")
                    lines = done.stderr.splitlines()
                    self.assertEqual(len(lines), 1, done.stderr)
                    self.assertTrue(lines[0].startswith("chronavia: "), lines[0])
                    self.assertIn("DISPLAY", lines[0])
                    self.assertEqual(done.stdout, "")


class CommandLineTest(DisplayTest):
    def shot_path(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        return os.path.join(SHOTS, f"command-line-{name}.png")

    def settled_screen(self, options, name, matches=lambda rgb: True):
        """The screen of the saver with these options under a standing clock, once two grabs
        agree and matches(its pixels)."""
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s", *options], TITLE,
                         env=dict(LOCALE, **fake_time.standing(PINNED)))
        try:
            path = self.shot_path(name)
            shot, _ = wait_for_picture(lambda: self.display.steady_screenshot(path),
                                       lambda s: s[1] and matches(s[0][2]))
        finally:
            run.stop()
        return shot[2], path

    def test_option_value_form_takes_effect(self):
        default, _ = self.settled_screen([], "default")
        for name, joined, spaced in (("digital", ["--face=digital"], ["--face", "digital"]),
                                     ("size", ["--size=50"], ["--size", "50"])):
            with self.subTest(name):
                expected, _ = self.settled_screen(spaced, f"{name}-spaced")
                self.assertNotEqual(expected, default, f"{spaced} changed nothing")
                shown, path = self.settled_screen(joined, name, lambda rgb: rgb == expected)
                self.assertTrue(shown == expected, f"{joined} differs from {spaced}, see {path}")

    def test_window_id_with_a_value_draws_into_that_window(self):
        width, height = 400, 300
        host = HostWindow(self.display, DisplayTest.helpers[0], width, height, 50, 40)
        self.addCleanup(host.close)
        hack = DisplayTest.launcher.start(self.display, "--root", f"--window-id=0x{host.id:x}")
        self.addCleanup(end, hack)
        face = AnalogFace(width, height)

        def check(rgb):
            screen = Screen(width, height, rgb)
            self.assertEqual(len(rgb), width * height * 3, "the host window is gone")
            self.assertLessEqual(len(screen.missing([face.dot(i) for i in range(1, 61)], GRAY)),
                                 6, "the hands cover a few dots at most")
            self.assertEqual(screen.pixel(2, 2), BLACK)

        check(wait_for_picture(lambda: self.display.window_rgb(host.id), holds(check)))
        self.assertIsNone(hack.poll(), "the hack ended by itself")
        self.assertEqual(self.display.visible_windows(TITLE), [], "a window of its own")

    def test_unknown_option_warned_of_and_the_saver_runs(self):
        # The arguments, and the option that one warning names (None: no warning).
        for args, named in ((["/s", "--foo"], "--foo"), (["/s", "--foo=bar"], "--foo"),
                            (["--fps", "30", "--shift"], "--fps"), (["/s", "-foo"], None)):
            with self.subTest(args=args), tempfile.TemporaryFile() as errors:
                process = DisplayTest.launcher.start(self.display, *args, stderr=errors)
                try:
                    windows = self.display.wait_for(
                        lambda: self.display.visible_windows(TITLE), 30)
                    running = process.poll() is None
                finally:
                    end(process)
                errors.seek(0)
                said = errors.read().decode(errors="replace")
                self.assertTrue(windows and running, f"the saver did not run: {said}")
                warnings = [line for line in said.splitlines() if "unknown option" in line]
                if named is None:
                    self.assertEqual(warnings, [])
                    continue
                self.assertEqual(warnings, [f"chronavia: unknown option '{named}', ignored"],
                                 said)
                self.assertEqual(said.splitlines()[0], warnings[0], "said before anything")

    def test_bad_value_refused_in_one_short_line(self):
        long = "9" * 300
        cut = "9" * 40 + ELLIPSIS
        # The arguments, the option the line names, what it quotes, and what it says is valid.
        for args, option, quoted, valid in (
                (["/s", f"--size={long}"], "--size", cut, "30-100"),
                (["/s", "--face", "x" * 300], "--face", "x" * 40 + ELLIPSIS, "analog, digital"),
                (["--root", f"--shift={long}"], "--shift", cut, "takes no value"),
                (["/s", "--size=20"], "--size", "20", "30-100"),
                (["/s", "--no-date=1"], "--no-date", "1", "takes no value")):
            with self.subTest(args=[arg[:20] for arg in args]):
                done = run(args, self.display.env)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stderr.splitlines(),
                                 [f"chronavia: invalid value '{quoted}' for {option} ({valid})"])
                self.assertEqual(self.display.visible_windows(TITLE), [])

    def test_no_control_character_of_a_value_reaches_the_terminal(self):
        """The 8-bit CSI (U+009B in UTF-8), the escape and bytes that are no UTF-8 shown as "?";
        the line is what a terminal may show."""
        for value, shown in ((b"\xc2\x9b2J", "?2J"), (b"\x1b[2J\x9b1m", "?[2J?1m"),
                             (b"\xc0\xaf\xed\xa0\x80\xe2\x82", "???????")):
            with self.subTest(value=value):
                done = subprocess.run([DisplayTest.launcher.program.encode(), b"/s", b"--size",
                                       value], env=self.display.env, capture_output=True,
                                      timeout=30)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(
                    done.stderr, f"chronavia: invalid value '{shown}' for --size (30-100)\n".encode())


if __name__ == "__main__":
    VERSION = sys.argv.pop()
    run_tests(__doc__, helpers=1)
