#!/usr/bin/env python3
"""End to end on Linux at several device pixel ratios: at ratio s the screen, and the window
that XScreenSaver hands the hack, show the face of one s times smaller, magnified: the frame
that chronavia-snapshot draws at 96 x s dots per inch; at 1, 1.25 and 2 the preview's window is
exactly its host's pane, to the device pixel, and shows the clock laid out for that pane.

usage: high_dpi_test.py PROGRAM X11_HOST SNAPSHOT
"""

import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen, preview_dots  # noqa: E402
from frames import frame_rgb  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from x11 import Display, HostWindow, end  # noqa: E402

GRAY = (128, 128, 128)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))
MOMENT = datetime.datetime(2005, 3, 7, 10, 8, 30)
ENV = {"TZ": "UTC", "LANG": "de_DE.UTF-8", "LC_ALL": ""}


def children(display, window):
    """(x, y, width, height) of each child of an X window, inside it."""
    out = display.run("xwininfo", "-children", "-id", str(window))
    return [tuple(int(n) for n in (x, y, w, h)) for w, h, x, y in
            re.findall(r"^\s+0x[0-9a-f]+ .*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+-?\d+\+-?\d+$",
                       out, re.MULTILINE)]


class HighDpiTest(DisplayTest):
    def test_the_face_of_a_smaller_screen_magnified(self):
        # 2560 x 1600 at 2 shows the face of 1280 x 800; 1920 x 1080 at 1.5 and 1.25 those of
        # 1280 x 720 and 1536 x 864.
        os.makedirs(SHOTS, exist_ok=True)
        for ratio, width, height in ((2, 2560, 1600), (1.5, 1920, 1080), (1.25, 1920, 1080)):
            with self.subTest(ratio=ratio), Display(width, height) as display:
                dpi = round(96 * ratio)
                whole = frame_rgb(DisplayTest.helpers[1], MOMENT, ENV,
                                  ("--size", f"{width}x{height}", "--dpi", str(dpi)))
                env = dict(ENV, **fake_time.standing(MOMENT), QT_SCALE_FACTOR=str(ratio))
                run = ProgramRun(DisplayTest.launcher, display, ["/s"], TITLE, env=env)
                self.addCleanup(run.stop)
                path = os.path.join(SHOTS, f"ratio-{ratio}.png")
                shot = wait_for_picture(lambda: display.screenshot(path),
                                        lambda taken: taken[2] == whole)
                # Where the face of the smaller screen, magnified, puts them; the hands stop
                # short of the ring.
                face = AnalogFace(width, height, ratio)
                dots = Screen(*shot).missing([face.dot(i) for i in range(1, 61)], GRAY, reach=0)
                self.assertEqual(dots, [], f"dots amiss, see {path}")
                self.assertEqual(shot[2], whole, f"not the frame drawn at {dpi} dpi, see {path}")
                run.stop()

    def test_the_hacks_window_at_each_ratio(self):
        # XScreenSaver's settings pane: 696 x 390 device pixels.
        width, height, left, top = 696, 390, 100, 80
        for ratio in (1.5, 2):
            with self.subTest(ratio=ratio), Display(1280, 800) as display:
                whole = frame_rgb(DisplayTest.helpers[1], MOMENT, ENV,
                                  ("--size", f"{width}x{height}", "--dpi", str(round(96 * ratio))))
                host = HostWindow(display, DisplayTest.helpers[0], width, height, left, top)
                self.addCleanup(host.close)
                hack = DisplayTest.launcher.start(
                    display, "--root", "--window-id", hex(host.id),
                    env=dict(ENV, **fake_time.standing(MOMENT), QT_SCALE_FACTOR=str(ratio)))
                self.addCleanup(end, hack)
                self.assertTrue(display.wait_for(lambda: display.window_rgb(host.id) == whole, 30),
                                f"not the frame drawn at {round(96 * ratio)} dpi")
                end(hack)

    def test_preview_fills_the_pane_at_each_ratio(self):
        # The pane's size counts device pixels: the preview's window takes it to the pixel, and
        # the dots stand where the dial puts them for it.
        width, height, left, top = 152, 112, 100, 80
        dots = preview_dots(width, height)
        os.makedirs(SHOTS, exist_ok=True)
        for ratio in (1, 1.25, 2):
            with self.subTest(ratio=ratio), Display(640, 480) as display:
                host = HostWindow(display, DisplayTest.helpers[0], width, height, left, top)
                self.addCleanup(host.close)
                preview = DisplayTest.launcher.start(display, "/p", str(host.id),
                                                     env={"QT_SCALE_FACTOR": str(ratio)})
                self.addCleanup(end, preview)
                whole = [(0, 0, width, height)]
                display.wait_for(lambda: children(display, host.id) == whole, 30)
                self.assertEqual(children(display, host.id), whole, "the preview in the host")
                path = os.path.join(SHOTS, f"preview-ratio-{ratio}.png")

                def found(shot):
                    return len(dots) - len(Screen(*shot).missing(dots, GRAY, (left, top),
                                                                 reach=0))

                shot = wait_for_picture(lambda: display.screenshot(path),
                                        lambda taken: found(taken) == len(dots))
                self.assertEqual(found(shot), len(dots), f"dots of the whole clock, see {path}")
                end(preview)


if __name__ == "__main__":
    run_tests(__doc__, helpers=2)
