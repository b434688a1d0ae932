#!/usr/bin/env python3
"""End to end: the preview, started with /p <window> as a screen-saver host starts it.

Linux: a host window of the test's own (x11_host) holds the preview; the preview ends when the
host is destroyed. Both platforms: a missing or malformed handle shows the error box and ends
with 0; a handle that names no window ends with 0.

usage: preview_test.py PROGRAM X11_HOST | preview_test.py --wine PROGRAM
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dial import Screen, preview_dots  # noqa: E402
from launcher import TITLE, DisplayTest, holds, run_tests, wait_for_picture  # noqa: E402
from map_watch import MapWatch  # noqa: E402
from x11 import HostWindow  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
HOST_X, HOST_Y, HOST_W, HOST_H = 100, 80, 152, 112
GRAY, BLACK = (128, 128, 128), (0, 0, 0)


class PreviewTest(DisplayTest):
    size = (640, 480)

    def start(self, *args):
        process = DisplayTest.launcher.start(self.display, *args)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        return process

    def assert_ends_with_zero(self, process, within):
        try:
            self.assertEqual(process.wait(within), 0)
        except subprocess.TimeoutExpired:
            self.fail(f"still running after {within} s")

    def test_draws_inside_the_host_and_ends_when_it_is_destroyed(self):
        if DisplayTest.launcher.wine:
            self.skipTest("Wine shows no child window of another process")
        for form in ("0x{:x}", "{:d}"):
            with self.subTest(handle=form):
                host = HostWindow(self.display, DisplayTest.helpers[0], HOST_W, HOST_H, HOST_X,
                                  HOST_Y)
                self.addCleanup(host.close)
                saver = self.start("/p", form.format(host.id))
                os.makedirs(SHOTS, exist_ok=True)
                path = os.path.join(SHOTS, "preview-linux.png")

                def check(shot):
                    # The preview covers the white host: black background, gray dots.
                    screen = Screen(*shot)
                    corners = [(2, 2), (HOST_W - 3, 2), (2, HOST_H - 3), (HOST_W - 3, HOST_H - 3)]
                    self.assertEqual(screen.missing(corners, BLACK, (HOST_X, HOST_Y), reach=0), [],
                                     f"see {path}")
                    self.assertEqual(screen.missing(preview_dots(HOST_W, HOST_H), GRAY,
                                                    (HOST_X, HOST_Y), reach=0), [],
                                     f"dots, see {path}")

                check(wait_for_picture(lambda: self.display.screenshot(path), holds(check)))
                self.assertIsNone(saver.poll())
                host.destroy()
                self.assert_ends_with_zero(saver, 1.5)

    def test_missing_or_malformed_handle_shows_the_error_box_and_ends_with_zero(self):
        # The box lasts until the preview's first tick finds no host: on a loaded machine a
        # look at the screen can come too late, the map event cannot.
        for args in (["/p"], ["/p", "12ab"], ["/p", "12 "]):
            with self.subTest(args=args), MapWatch(self.display) as watch:
                saver = self.start(*args)
                captioned = []  # windows titled as the box must be, where one was caught

                def ended():
                    captioned.extend(self.display.visible_windows(TITLE))
                    return saver.poll() is not None

                self.display.wait_for(ended, 30)
                shown = watch.mapped()
                self.assertTrue(shown, "no error box shown")
                # Caught while it stood, the box is the window shown, captioned with the title.
                self.assertTrue(set(captioned) <= set(shown), (captioned, shown))
                self.assert_ends_with_zero(saver, 5)

    def test_handle_of_no_window_ends_with_zero(self):
        saver = self.start("/p", "0x3ffffe")
        self.assert_ends_with_zero(saver, 5 if DisplayTest.launcher.wine else 2)


if __name__ == "__main__":
    # Under Wine the host test is skipped: it needs no host program.
    run_tests(__doc__, helpers=0 if "--wine" in sys.argv else 1)
