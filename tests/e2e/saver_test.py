#!/usr/bin/env python3
"""End to end: the full-screen saver started with /s, as a screen-saver host starts it.

usage: saver_test.py [--wine] PROGRAM
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher import TITLE, DisplayTest, ProgramRun, run_tests  # noqa: E402
from x11 import non_black_pixels  # noqa: E402

SHOTS = os.environ.get("CHRONAVIA_SHOTS", os.path.join(os.getcwd(), "screenshots"))


def saver_run(display):
    return ProgramRun(DisplayTest.launcher, display, ["/s"], TITLE)


class InputTest(DisplayTest):
    """Input and the window itself. Linux: on a bare X server, as X11 screen savers run.
    Wine: under a window manager, since without one Wine waits two seconds at exit for
    the withdrawal of each window that it treats as managed."""

    size = (1024, 768)

    @classmethod
    def window_manager(cls):
        return "openbox" if cls.launcher.wine else None

    def start(self, pointer=(0, 0)):
        run = ProgramRun(DisplayTest.launcher, self.display, ["/s"], TITLE, pointer=pointer)
        self.addCleanup(run.stop)
        return run

    def test_covers_the_screen_in_black_around_the_face(self):
        run = self.start()
        self.assertEqual(self.display.geometry(run.window), (0, 0, 1024, 768))
        os.makedirs(SHOTS, exist_ok=True)
        shot = os.path.join(SHOTS, f"saver-{'wine' if DisplayTest.launcher.wine else 'linux'}.png")
        width, height, rgb = self.display.screenshot(shot)
        self.assertEqual((width, height), (1024, 768))
        # The face stays within its numbers' ring; everything outside it is black.
        outside = bytearray(rgb)
        for y in range(height):
            for x in range(width):
                if (x - 512) ** 2 + (y - 384) ** 2 <= 400 ** 2:
                    outside[(y * width + x) * 3:(y * width + x) * 3 + 3] = b"\0\0\0"
        self.assertEqual(non_black_pixels(bytes(outside)), 0, f"see {shot}")
        self.assertGreater(non_black_pixels(rgb), 1000, f"no face, see {shot}")

    def test_any_key_ends_with_zero_within_a_second(self):
        for key in ("a", "Shift_L", "Alt_L", "F10"):
            with self.subTest(key=key):
                run = self.start()
                self.display.xdotool("key", key)
                self.assertEqual(run.exit_code_within(1.0), 0)

    def test_mouse_rule(self):
        # The pointer starts at an edge, where no position is remembered, or where the window
        # appears over it: that place is the first movement's, as Windows reports it.
        edge, inside = (0, 0), (200, 200)
        cases = [
            ("ten pixels on both axes stay", edge, [(100, 100), (110, 110), (90, 90)], None),
            ("eleven pixels right end", edge, [(100, 100), (111, 100)], 1),
            ("eleven pixels down end", edge, [(100, 100), (100, 111)], 1),
            ("three 5 px moves end on the third", edge,
             [(100, 100), (105, 100), (110, 100), (115, 100)], 3),
            ("first move from an edge only records", edge, [(700, 500)], None),
            ("one jump from where the window appeared ends", inside, [(900, 700)], 0),
            ("ten pixels from where it appeared stay", inside, [(210, 210), (190, 190)], None),
            ("eleven pixels from where it appeared end", inside, [(200, 211)], 0),
        ]
        for name, pointer, moves, ending_move in cases:
            with self.subTest(name):
                run = self.start(pointer)
                try:
                    for index, (x, y) in enumerate(moves):
                        self.display.xdotool("mousemove", str(x), str(y))
                        if index == ending_move:
                            self.assertEqual(run.exit_code_within(1.0), 0)
                            break
                        # Handled before the next is sent, so that the two are not taken as one.
                        self.assertTrue(run.alive_after_frames(1), f"ended after move {index}")
                finally:
                    # A run that the moves left going ends before the next case starts its own:
                    # the next start would be refused, and its window be this one.
                    run.stop()


class WindowManagerTest(DisplayTest):
    """Stacking is the window manager's job on X11: check it under a common one."""

    size = (1024, 768)

    @classmethod
    def window_manager(cls):
        return "openbox"

    def test_stays_above_a_window_opened_later(self):
        run = saver_run(self.display)
        self.addCleanup(run.stop)
        self.assertEqual(self.display.geometry(run.window), (0, 0, 1024, 768))

        other = subprocess.Popen(["xclock", "-geometry", "300x300+100+100"],
                                 env=self.display.env, stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.assertTrue(self.display.wait_for(lambda: self.display.visible_windows("xclock"), 10))
        time.sleep(1.0)
        os.makedirs(SHOTS, exist_ok=True)
        platform = "wine" if DisplayTest.launcher.wine else "linux"
        shot = os.path.join(SHOTS, f"saver-above-{platform}.png")
        width, _, rgb = self.display.screenshot(shot)
        # xclock has a white background; the saver draws no white.
        white = [(x, y) for y in range(100, 400) for x in range(100, 400)
                 if rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] == b"\xff\xff\xff"]
        self.assertEqual(white, [], f"another window shows through, see {shot}")

        # The pointer is over the saver, not the other window: moving it ends the run.
        self.display.xdotool("mousemove", "200", "200")
        self.assertTrue(run.alive_after_frames(1), "the first movement ended the run")
        self.display.xdotool("mousemove", "400", "400")
        self.assertEqual(run.exit_code_within(1.0), 0)


if __name__ == "__main__":
    run_tests(__doc__, tools=["xclock"])
