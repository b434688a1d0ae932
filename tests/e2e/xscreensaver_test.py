#!/usr/bin/env python3
"""End to end: the Linux program as an XScreenSaver hack, drawing into a window the daemon names
(--window-id or XSCREENSAVER_WINDOW) instead of a window of its own; a window that is none
refused in one line with exit code 2.

usage: xscreensaver_test.py PROGRAM X11_HOST
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import AnalogFace  # noqa: E402
from launcher import TITLE, DisplayTest, holds, run_tests, wait_for_picture  # noqa: E402
from x11 import HostWindow  # noqa: E402

GRAY = (128, 128, 128)
HOST_X, HOST_Y = 50, 40
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))


class HackTest(DisplayTest):
    def host(self, width, height):
        host = HostWindow(self.display, DisplayTest.helpers[0], width, height, HOST_X, HOST_Y)
        self.addCleanup(host.close)
        return host

    def start(self, *args, env=None):
        process = self.launcher.start(self.display, *args, env=env)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        return process

    def assert_face(self, hack, width, height, name):
        """Waits for the face of that size in the host window, drawn by the running hack."""
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, name)
        face = AnalogFace(width, height)

        def check(shot):
            shot_width, _, rgb = shot

            def pixel(x, y):
                at = ((HOST_Y + y) * shot_width + HOST_X + x) * 3
                return tuple(rgb[at:at + 3])

            # The hands may cover a few dots; all others stand where this size puts them.
            found = sum(pixel(*face.dot(i)) == GRAY for i in range(1, 61))
            self.assertGreaterEqual(found, 54, f"dots for {width} x {height}, see {path}")
            self.assertEqual(pixel(face.cx, face.cy), GRAY, "centre dot")
            self.assertEqual(pixel(2, 2), (0, 0, 0), f"background, see {path}")

        shot = wait_for_picture(lambda: self.display.screenshot(path), holds(check))
        self.assertIsNone(hack.poll(), "the hack ended by itself")
        check(shot)

    def assert_ends_with_zero(self, process, within):
        try:
            self.assertEqual(process.wait(within), 0)
        except subprocess.TimeoutExpired:
            self.fail(f"still running {within} s later")

    def test_draws_into_the_named_window_follows_its_size_and_ends_with_it(self):
        host = self.host(423, 237)
        hack = self.start("--root", "--window-id", f"0x{host.id:x}")
        self.assert_face(hack, 423, 237, "hack-423x237.png")
        self.assertEqual(self.display.visible_windows(TITLE), [])

        host.tell("resize 640 360", "resized")
        self.assert_face(hack, 640, 360, "hack-640x360.png")

        host.tell("destroy", "destroyed")
        self.assert_ends_with_zero(hack, 1.0)

    def test_window_from_the_environment_and_sigterm(self):
        host = self.host(400, 300)
        hack = self.start("--root", env={"XSCREENSAVER_WINDOW": str(host.id)})
        self.assert_face(hack, 400, 300, "hack-environment.png")
        hack.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(hack, 1.0)

    def test_a_window_that_is_none_refused_in_one_line(self):
        """No X window id (no number, beyond X's 29 bits, a sign, a "$" prefix), or an id that
        names no window on the display: the hack covers nothing and says so."""
        gone = self.host(100, 100)
        gone_id = gone.id
        gone.destroy()
        ids = "(an X window id, decimal or hexadecimal as 0x1a00005, 1-0x1fffffff)"
        missing = "(no such window on the display)"
        # The arguments, XSCREENSAVER_WINDOW, and what the line says of which text.
        cases = [(["--window-id", "0x7fffff01"], None, "--window-id", "0x7fffff01", ids),
                 (["--window-id", "-5"], None, "--window-id", "-5", ids),
                 (["--window-id=$1F"], None, "--window-id", "$1F", ids),
                 (["-window-id", "abc"], None, "-window-id", "abc", ids),
                 (["--window-id", f"0x{gone_id:x}"], None, "--window-id", f"0x{gone_id:x}",
                  missing),
                 (["-window-id", str(gone_id)], None, "-window-id", str(gone_id), missing),
                 ([], "abc", "XSCREENSAVER_WINDOW", "abc", ids),
                 ([], "0x7fffff01", "XSCREENSAVER_WINDOW", "0x7fffff01", ids),
                 ([], f"0x{gone_id:x}", "XSCREENSAVER_WINDOW", f"0x{gone_id:x}", missing)]
        for args, variable, source, text, valid in cases:
            with self.subTest(args=args, XSCREENSAVER_WINDOW=variable):
                env = dict(self.display.env)
                if variable is not None:
                    env["XSCREENSAVER_WINDOW"] = variable
                done = subprocess.run([self.launcher.program, "--root", *args, "--foo"],
                                      env=env, capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stderr.splitlines(),
                                 [f"chronavia: invalid value '{text}' for {source} {valid}"])
                self.assertEqual(self.display.visible_windows(TITLE), [])

    def test_display_options_reach_the_hack(self):
        """What XScreenSaver's settings put behind --root: here the digital face."""
        host = self.host(400, 300)
        hack = self.start("--root", "--face", "digital",
                          env={"XSCREENSAVER_WINDOW": str(host.id)})
        path = os.path.join(SHOTS, "hack-digital.png")
        face = AnalogFace(400, 300)

        def check(shot):
            shot_width, _, rgb = shot

            def pixel(x, y):
                at = ((HOST_Y + y) * shot_width + HOST_X + x) * 3
                return tuple(rgb[at:at + 3])

            digits = [(x, y) for y in range(face.cy - 20, face.cy + 20)
                      for x in range(40, 360) if pixel(x, y) == GRAY]
            self.assertGreater(len(digits), 100, f"no time in digits, see {path}")
            dots = sum(pixel(*face.dot(i)) == GRAY for i in (60, 20, 30, 40))  # free of text
            self.assertEqual(dots, 0, f"the analog face, see {path}")

        os.makedirs(SHOTS, exist_ok=True)
        check(wait_for_picture(lambda: self.display.screenshot(path), holds(check)))
        self.assertIsNone(hack.poll(), "the hack ended by itself")


if __name__ == "__main__":
    run_tests(__doc__, helpers=1)
