#!/usr/bin/env python3
"""End to end on Linux at several device pixel ratios: the face is laid out in device pixels and
its fonts are twice as tall at ratio 2 as at ratio 1; at 1, 1.25 and 2 the preview's window is
exactly its host's pane, to the device pixel, and shows the clock laid out for that pane.

usage: high_dpi_test.py PROGRAM X11_HOST
"""

import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_time  # noqa: E402
from dial import AnalogFace, Screen, dial_point, preview_dots  # noqa: E402
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from launcher import wait_for_picture  # noqa: E402
from x11 import Display, HostWindow, end  # noqa: E402

GRAY = (128, 128, 128)
SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))


def dots_found(shot):
    """How many of the 60 dots stand where the dial puts them on a screen of this size."""
    face = AnalogFace(shot[0], shot[1])
    return 60 - len(Screen(*shot).missing([face.dot(i) for i in range(1, 61)], GRAY, reach=0))


def shoot(width, height, ratio):
    """The saver's screen at the pinned time, on a display of that size and pixel ratio: the
    first screenshot with the dots that no part of a frame is still on its way to."""
    with Display(width, height) as display:
        env = dict(fake_time.standing(datetime.datetime(2005, 3, 7, 10, 8, 30)),
                   QT_SCALE_FACTOR=str(ratio), TZ="UTC")
        run = ProgramRun(DisplayTest.launcher, display, ["/s"], TITLE, env=env)
        try:
            os.makedirs(SHOTS, exist_ok=True)
            path = os.path.join(SHOTS, f"ratio-{ratio}.png")
            shot, _ = wait_for_picture(lambda: display.steady_screenshot(path),
                                       lambda taken: taken[1] and dots_found(taken[0]) >= 54)
            return shot
        finally:
            run.stop()


def children(display, window):
    """(x, y, width, height) of each child of an X window, inside it."""
    out = display.run("xwininfo", "-children", "-id", str(window))
    return [tuple(int(n) for n in (x, y, w, h)) for w, h, x, y in
            re.findall(r"^\s+0x[0-9a-f]+ .*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+-?\d+\+-?\d+$",
                       out, re.MULTILINE)]


def number_three_height(shot, face, scale):
    """Rows with ink of the "3", in its middle columns: the 3 o'clock dot lies further left."""
    width, _, rgb = shot
    x, y = dial_point(face.diameter + 50, face.cx, face.cy, 15)
    rows = 0
    for row in range(y - 30 * scale, y + 30 * scale):
        if any(rgb[(row * width + column) * 3] > 60
               for column in range(x - 5 * scale, x + 5 * scale)):
            rows += 1
    return rows


class HighDpiTest(DisplayTest):
    def test_device_pixels_and_fonts_twice_as_tall(self):
        single = shoot(1920, 1080, 1)
        double = shoot(3840, 2160, 2)
        self.assertGreaterEqual(dots_found(single), 54, "dots at the positions for 1920 x 1080")
        self.assertGreaterEqual(dots_found(double), 54, "dots at the positions for 3840 x 2160")
        one = number_three_height(single, AnalogFace(1920, 1080), 1)
        two = number_three_height(double, AnalogFace(3840, 2160), 2)
        self.assertGreater(one, 10)
        self.assertAlmostEqual(two / one, 2.0, delta=0.2)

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
    run_tests(__doc__, helpers=1)
